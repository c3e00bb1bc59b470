/*
 * Shows a text on a label and keeps the caption in step with the label's width. Description keys
 * arrive through ApplyKey, which finds their handlers in one table. FitText picks the caption from
 * fullText_, SetCaption shows it, and AdjustToText may then resize the label, which brings
 * resizeEvent back to FitText; fitting_ breaks that circle. A left click goes to the engine that
 * ConnectEvents has set.
 */
#include "controls/Label.h"

#include "controls/HtmlView.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

namespace lectern {

struct LabelKeys {
    static const KeyTable<Label>& Table()
    {
        static const KeyTable<Label> kKeys = {
            {"caption", [](Label& l, const std::string& v, DescriptionEngine&) { l.SetFullText(v); }},
            {"action", [](Label& l, const std::string& v, DescriptionEngine&) { l.action_ = v; }},
            {"hint", HintKey<Label>},
            {"font", FontKey<Label>},
            {"text_align", [](Label& l, const std::string& v, DescriptionEngine&) {
                 // Only the horizontal part of the value counts; the text stays at the top
                 // whatever vertical alignment the value carries.
                 l.setAlignment((ToQtAlignment(TextToAlignment(v)) & Qt::AlignHorizontal_Mask)
                                | Qt::AlignTop);
             }},
            {"word_wrap", [](Label& l, const std::string& v, DescriptionEngine&) {
                 l.setWordWrap(TextToBool(v, false));
                 // Wrapping changes how the size is worked out, so an auto-sized label is measured
                 // again at once.
                 l.AdjustToText();
             }},
            {"auto_size", [](Label& l, const std::string& v, DescriptionEngine&) {
                 l.SetAutoSize(TextToBool(v, false));
             }},
            {"cut_length", [](Label& l, const std::string& v, DescriptionEngine&) {
                 l.SetCutToWidth(TextToBool(v, false));
             }},
            {"url", [](Label& l, const std::string& v, DescriptionEngine&) { l.SetUrl(TextToBool(v, false)); }},
            {"html_title", [](Label& l, const std::string& v, DescriptionEngine& engine) {
                 l.SetHtmlTitle(v);
                 // The name is stored first, so HtmlTitle() can still give it when no such view
                 // exists yet; a view that does exist is bound here.
                 if (auto* view = engine.Get<HtmlView>(v))
                     view->SetTitleLabel(&l);
             }},
            {"anchor", AnchorKey<Label>},
            {"skin", SkinKey<Label>},
        };
        return kKeys;
    }
};

Label::Label(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QLabel(&parent), DescribedControl(*this, name)
{
    // Plain text keeps Qt from reading a caption that contains tags as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized to its empty text, as one blank.
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
}

void Label::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(LabelKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> Label::KeyNames()
{
    return KeyNamesOf(LabelKeys::Table());
}

bool Label::BuildClickAction(ActionRecord& record)
{
    record.action = action_;
    return !action_.empty();
}

void Label::SetFullText(const std::string& text)
{
    fullText_ = text;
    FitText();
}

int Label::TextWidth(const std::string& text) const
{
    return QFontMetrics(font()).horizontalAdvance(ToQString(text));
}

void Label::FitText()
{
    // SetCaption below can resize the label and so call this method again through resizeEvent; the
    // nested call must not choose a caption while the outer one is still at work.
    if (fitting_)
        return;
    fitting_ = true;
    if (fullText_.empty() || !cutToWidth_ || TextWidth(fullText_) <= width()) {
        SetCaption(fullText_);
    } else {
        // Whole words are dropped from the end until the rest and "..." fit;
        // a text that cannot fit even as "..." keeps the caption it had.
        std::string rest = fullText_;
        std::string candidate;
        bool fits = false;
        // For "one two three" the captions tried are "one two...", "one..." and "...". The loop
        // ends at the first that fits, or once no word is left.
        do {
            CutLastToken(rest, " ");
            candidate = rest + "...";
            fits = TextWidth(candidate) <= width();
        } while (!fits && !rest.empty());
        if (fits)
            SetCaption(candidate);
    }
    fitting_ = false;
}

std::string Label::Caption() const
{
    return FromQString(text());
}

// Leaves fullText_ alone, so a caption set directly lasts until the next FitText, for example
// after a resize.
void Label::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
    AdjustToText();
}

// Switching the cutting off brings the whole text back, because fullText_ is never shortened
// itself.
void Label::SetCutToWidth(bool on)
{
    cutToWidth_ = on;
    FitText();
}

void Label::SetAutoSize(bool on)
{
    autoSize_ = on;
    AdjustToText();
}

void Label::AdjustToText()
{
    if (!autoSize_)
        return;
    // A wrapped label keeps its width and takes the height its lines need; an unwrapped one takes
    // both measures from the size hint.
    const QSize size = wordWrap() ? QSize(width(), heightForWidth(width())) : sizeHint();
    if (size != this->size())
        SetBounds(QRect(pos(), size));
}

void Label::SetUrl(bool on)
{
    QFont plain = font();
    QPalette palette = this->palette();
    if (on) {
        plain.setUnderline(true);
        palette.setColor(QPalette::WindowText, QColor(Qt::blue));
        setCursor(Qt::PointingHandCursor);
    } else {
        // Starting from the current font keeps its family and size, but bold, italic and
        // strike-out set earlier, as by the font key, are cleared along with the underline.
        plain.setBold(false);
        plain.setItalic(false);
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        palette.setColor(QPalette::WindowText, QApplication::palette(this).color(QPalette::WindowText));
        unsetCursor();
    }
    setFont(plain);
    setPalette(palette);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    DragWindow(*this, event->button());
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Moving off the label before letting go cancels the click, and without ConnectEvents there is
    // no engine to receive it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void Label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FitText();
}

}  // namespace lectern
