/*
 * Turns "caption=value" lines into stripes and paints them one below the other. LoadLines first
 * reads the values and fixes the maximum, then adds the stripes and sets the widget's height to
 * fit them. Maximum, width and line height are common to all stripes, so a change is passed on to
 * each through SetMaximum or LayoutStripes. Loading starts with Clear, which drops the maximum
 * too: a "max" key has to follow "load" to count.
 */
#include "controls/Diagram.h"

#include "controls/SharedKeys.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <unordered_map>

namespace lectern {
namespace {

int Pixels(const std::string& value)
{
    // Values outside go to the nearest bound: -5 gives 0, 20000 gives 10000. With a line height of
    // 0, paintEvent draws no stripes.
    return std::clamp(TextToInt(value), 0, Diagram::kMaxPixels);
}

FontSpec StripeFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    return {font, 0xFFFFFF};
}

}  // namespace

struct DiagramKeys {
    static const KeyTable<Diagram>& Table()
    {
        static const KeyTable<Diagram> kKeys = {
            {"anchor", AnchorKey<Diagram>},
            {"hint", HintKey<Diagram>},
            {"max", [](Diagram& d, const std::string& v, DescriptionEngine&) { d.SetMaximum(TextToInt(v)); }},
            {"height_line", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 d.SetLineHeight(Pixels(v));
             }},
            {"color_separat", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 d.look_.separator = ToQColor(TextToColor(v));
             }},
            {"color_polosa", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 d.look_.bar = ToQColor(TextToColor(v));
             }},
            {"font_caption", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 ApplyFontText(d.captionFont_, v);
                 d.update();
             }},
            {"font_number", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 ApplyFontText(d.numberFont_, v);
                 d.update();
             }},
            {"margin", [](Diagram& d, const std::string& v, DescriptionEngine&) { d.look_.margin = Pixels(v); }},
            {"separate", [](Diagram& d, const std::string& v, DescriptionEngine&) {
                 d.look_.separatorHeight = Pixels(v);
             }},
            {"load", [](Diagram& d, const std::string& v, DescriptionEngine&) { d.LoadDiagram(v); }},
        };
        return kKeys;
    }
};

Diagram::Diagram(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name), captionFont_(StripeFont()), numberFont_(StripeFont())
{
    // Skins may give the diagram a background.
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    resize(300, 200);
}

void Diagram::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(DiagramKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> Diagram::KeyNames()
{
    return KeyNamesOf(DiagramKeys::Table());
}

void Diagram::LoadDiagram(const std::string& file)
{
    // Existence is asked separately because an existing empty file must clear the diagram, while a
    // missing one must leave it. The file is read in both cases, as the reading reports a missing
    // file.
    const bool exists = PackFileExists(file);
    const std::vector<std::string> lines = LoadPackStrings(file);
    if (exists)
        LoadLines(lines);
}

void Diagram::LoadLines(const std::vector<std::string>& lines)
{
    Clear();
    const std::size_t count = std::min(lines.size(), kMaxStripes);
    // A caption's value is that of the first line with this caption.
    std::unordered_map<std::string, double> values;
    double largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t equals = lines[i].find('=');
        if (equals == std::string::npos)
            continue;
        // Captions are compared without regard to case. "A=3", "a=7", "B=5" give the first two
        // stripes 3 each, and the largest value is 5, not 7.
        const auto [entry, added] =
            values.try_emplace(LowerCase(std::string_view(lines[i]).substr(0, equals)), 0.0);
        if (added)
            entry->second = ParseStripeValue(std::string_view(lines[i]).substr(equals + 1));
        largest = std::max(largest, entry->second);
    }
    // Set before the stripes are added, so that AddStripe finds the maximum high enough and does
    // not lay out all earlier stripes again at each larger value.
    SetMaximum(largest);
    for (std::size_t i = 0; i < count; ++i) {
        std::string caption = TextBefore(lines[i], "=");
        // A line without "=" still takes up a stripe, with no caption.
        if (lines[i].find('=') == std::string::npos)
            caption.clear();
        const auto found = values.find(LowerCase(caption));
        AddStripe(std::move(caption), found == values.end() ? 0.0 : found->second);
    }
    // Three stripes of 20 pixels make 60. The product can reach 100000 times 10000, far beyond the
    // tallest widget, hence the cap.
    const qint64 height = static_cast<qint64>(stripes_.size()) * lineHeight_;
    SetBounds(QRect(pos(), QSize(width(), static_cast<int>(std::min<qint64>(height, QWIDGETSIZE_MAX)))));
    update();
}

void Diagram::SetMaximum(double maximum)
{
    // An equal maximum changes nothing.
    if (maximum <= maximum_)
        return;
    maximum_ = maximum;
    for (DiagramStripe& stripe : stripes_)
        stripe.SetMaximum(maximum);
    LayoutStripes();
}

void Diagram::SetLineHeight(int height)
{
    // The widget's own height stays as it is; only LoadLines fits it, so "height_line" belongs
    // before "load".
    lineHeight_ = height;
    LayoutStripes();
}

void Diagram::AddStripe(std::string caption, double value)
{
    // Comes first, so that the new stripe is built with a maximum covering its own value.
    SetMaximum(value);
    DiagramStripe& stripe =
        stripes_.emplace_back(std::move(caption), value, maximum_, look_, captionFont_, numberFont_);
    stripe.Layout(width(), lineHeight_);
    update();
}

void Diagram::Clear()
{
    stripes_.clear();
    maximum_ = 0;
    update();
}

void Diagram::LayoutStripes()
{
    for (DiagramStripe& stripe : stripes_)
        stripe.Layout(width(), lineHeight_);
    update();
}

void Diagram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Stripes are laid out by width and line height, so a change of the widget's height alone
    // needs no new layout.
    if (event->oldSize().width() != width())
        LayoutStripes();
}

void Diagram::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A widget with its own paintEvent has to draw its style sheet background itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (lineHeight_ <= 0 || stripes_.empty())
        return;
    // Only the stripes in the region to paint.
    const QRect area = event->rect();
    // With a line height of 20, an area from 35 to 75 gives first 1 and last 4, so stripes 1 to 3
    // are painted. The test above keeps these divisions from dividing by zero.
    const auto first = static_cast<std::size_t>(std::max(0, area.top()) / lineHeight_);
    const auto last = std::min(stripes_.size(), static_cast<std::size_t>(area.bottom() / lineHeight_) + 1);
    const QChar decimalPoint = locale().decimalPoint().front();
    for (std::size_t i = first; i < last; ++i) {
        painter.save();
        painter.translate(0, static_cast<int>(i) * lineHeight_);
        stripes_[i].Paint(painter, decimalPoint);
        painter.restore();
    }
}

}  // namespace lectern
