#include "controls/html/HtmlFonts.h"

#include "controls/html/HtmlDrawing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace lectern {
namespace {

// Pages may ask for any size; glyphs beyond this only cost memory.
constexpr int kMaxPixelSize = 2000;
// Words are few; a page of only unique words must not grow the cache unbounded.
constexpr std::size_t kMaxCachedWidths = 200000;
// A shaped run holds its glyphs: fewer are kept than widths.
constexpr std::size_t kMaxShapedRuns = 4000;
// Runs shaped when measured, per font: about a first screen's worth. A long
// page measures far more runs than it paints at a time.
constexpr std::size_t kMaxShapedWhenMeasured = 300;

QFont::StyleHint HintFor(const QString& family)
{
    if (family == QLatin1String("serif"))
        return QFont::Serif;
    if (family == QLatin1String("sans-serif"))
        return QFont::SansSerif;
    if (family == QLatin1String("monospace"))
        return QFont::Monospace;
    if (family == QLatin1String("cursive"))
        return QFont::Cursive;
    if (family == QLatin1String("fantasy"))
        return QFont::Fantasy;
    return QFont::AnyStyle;
}

// A line laid out of the run places a combining mark before further text, and
// breaks at a line or paragraph separator, otherwise than drawText does.
bool KeepsItsLookShaped(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.isMark() || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

}  // namespace

HtmlFont::HtmlFont(const QFont& qfont, HtmlShapedFor screen)
    : font(qfont), metrics(qfont), plain_(WithoutLines(qfont)), screen_(screen)
{
}

const QTextLayout* HtmlFont::Shaped(std::string_view utf8, const QPainter& painter) const
{
    QPaintDevice* device = painter.device();
    return ShapedOn(utf8, device,
                    {device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0,
                     painter.layoutDirection()});
}

const QTextLayout* HtmlFont::ShapedOn(std::string_view utf8, QPaintDevice* device,
                                      HtmlShapedFor shapedFor) const
{
    if (!(shapedFor == shapedFor_) || shaped_.size() >= kMaxShapedRuns) {
        shaped_.clear();
        shapedFor_ = shapedFor;
    }
    if (const auto kept = shaped_.find(utf8); kept != shaped_.end())
        return kept->second.get();
    const auto entry = shaped_.emplace(std::string(utf8), nullptr).first;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (!KeepsItsLookShaped(text))
        return nullptr;
    auto run = std::make_unique<QTextLayout>(text, plain_, device);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(shapedFor.direction);
    run->setTextOption(option);
    run->setCacheEnabled(true);
    run->beginLayout();
    QTextLine line = run->createLine();
    if (line.isValid())
        line.setNumColumns(static_cast<int>(text.size()));
    run->endLayout();
    entry->second = std::move(run);
    return entry->second.get();
}

int HtmlFont::Width(std::string_view utf8)
{
    if (const auto cached = widths_.find(utf8); cached != widths_.end())
        return cached->second;
    // QFontMetrics ends the text at U+009C; a shaped line does not.
    const QTextLayout* run = nullptr;
    if (screen_.dpiY > 0 && shapedWhenMeasured_ < kMaxShapedWhenMeasured
        && (shaped_.empty() || shapedFor_ == screen_) && utf8.find("\xC2\x9C") == std::string_view::npos) {
        ++shapedWhenMeasured_;
        run = ShapedOn(utf8, nullptr, screen_);
    }
    const int width = run && run->lineCount() > 0
        ? qRound(run->lineAt(0).horizontalAdvance())
        : metrics.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (widths_.size() >= kMaxCachedWidths)
        widths_.clear();
    widths_.emplace(std::string(utf8), width);
    return width;
}

HtmlFonts::HtmlFonts(std::string defaultFamily) : defaultFamily_(std::move(defaultFamily))
{
    // A run shaped without a device is shaped for the font's resolution,
    // the screen's: painted on the screen it draws as shaped there.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screen_ = {qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()),
                   Qt::LeftToRight};
}

QStringList HtmlFonts::Families(std::string_view list)
{
    QStringList families;
    for (QString family : QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size()))
                              .split(QLatin1Char(','))) {
        family = family.trimmed();
        // Both ends must carry the same quote, and the size test keeps a lone quote character from
        // passing as a pair. Space inside the quotes goes too, so "' Georgia '" gives Georgia.
        if (family.size() >= 2
            && (family.front() == QLatin1Char('"') || family.front() == QLatin1Char('\''))
            && family.back() == family.front())
            family = family.mid(1, family.size() - 2).trimmed();
        if (!family.isEmpty())
            families << family;
    }
    return families;
}

litehtml::uint_ptr HtmlFonts::Create(const char* familyList, int pixelSize, int weight, bool italic,
                                     unsigned decoration, litehtml::font_metrics* metrics)
{
    QStringList families = Families(familyList ? familyList : "");
    if (families.isEmpty())
        families << QString::fromUtf8(defaultFamily_.c_str());
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(HintFor(families.back()));
    font.setPixelSize(std::clamp(pixelSize, 1, kMaxPixelSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline((decoration & litehtml::font_decoration_underline) != 0);
    font.setStrikeOut((decoration & litehtml::font_decoration_linethrough) != 0);
    font.setOverline((decoration & litehtml::font_decoration_overline) != 0);

    auto entry = std::make_unique<HtmlFont>(font, screen_);
    if (metrics) {
        metrics->ascent = entry->metrics.ascent();
        metrics->descent = entry->metrics.descent();
        metrics->height = entry->metrics.height();
        metrics->x_height = entry->metrics.xHeight();
        // Spaces are drawn only where a line runs through them.
        metrics->draw_spaces = decoration != 0;
    }
    const auto handle = reinterpret_cast<litehtml::uint_ptr>(entry.get());
    fonts_.emplace(handle, std::move(entry));
    return handle;
}

// Frees the font together with its cached widths, so a pointer from Find must not be kept past
// this call. An unknown handle is ignored.
void HtmlFonts::Delete(litehtml::uint_ptr font)
{
    fonts_.erase(font);
}

const HtmlFont* HtmlFonts::Find(litehtml::uint_ptr font) const
{
    const auto it = fonts_.find(font);
    return it == fonts_.end() ? nullptr : it->second.get();
}

int HtmlFonts::TextWidth(std::string_view utf8, litehtml::uint_ptr handle)
{
    const auto it = fonts_.find(handle);
    return it == fonts_.end() ? 0 : it->second->Width(utf8);
}

}  // namespace lectern
