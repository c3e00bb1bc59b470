/*
 * Sets up a text label from its keys and keeps its caption, size and look in step. The text given
 * to it is stored whole in fullText_, and FitText derives from it the caption to show, whole or
 * cut to the width. SetCaption passes that on to Qt and lets AdjustToText size the label. A resize
 * comes back to FitText, so fitting_ breaks the circle. A left click released over the label goes
 * to the engine, which can ask BuildClickAction for the action.
 */
#include "controls/skLabel.h"

#include "controls/skHTML.h"

#include "controls/skKeys.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

namespace lectern {

// A struct of its own, so that the key handlers can reach the label's private members.
struct TLabelKeys {
    static const TKeyTable<TSkLabel>& Table()
    {
        static const TKeyTable<TSkLabel> kKeys = {
            {"caption", [](TSkLabel& l, const std::string& v, TSkStract&) { l.SetFullText(v); }},
            {"action", [](TSkLabel& l, const std::string& v, TSkStract&) { l.action_ = v; }},
            {"hint", HintKey<TSkLabel>},
            {"font", FontKey<TSkLabel>},
            {"text_align", [](TSkLabel& l, const std::string& v, TSkStract&) {
                 // Only the horizontal part of the value is used; the text stays at the top
                 // whatever the key says.
                 l.setAlignment((ToQtAlignment(TextToAlignment(v)) & Qt::AlignHorizontal_Mask)
                                | Qt::AlignTop);
             }},
            {"word_wrap", [](TSkLabel& l, const std::string& v, TSkStract&) {
                 l.setWordWrap(TextToBool(v, false));
                 // Wrapping changes which size AdjustToText works out, so the label is measured
                 // again at once.
                 l.AdjustToText();
             }},
            {"auto_size", [](TSkLabel& l, const std::string& v, TSkStract&) {
                 l.SetAutoSize(TextToBool(v, false));
             }},
            {"cut_length", [](TSkLabel& l, const std::string& v, TSkStract&) {
                 l.SetCutToWidth(TextToBool(v, false));
             }},
            {"url", [](TSkLabel& l, const std::string& v, TSkStract&) { l.SetUrl(TextToBool(v, false)); }},
            {"html_title", [](TSkLabel& l, const std::string& v, TSkStract& engine) {
                 // The name is stored even when the engine finds no such view; the view is linked
                 // here only if it already exists.
                 l.SetHtmlTitle(v);
                 if (auto* view = engine.Get<TSkHtml>(v))
                     view->SetTitleLabel(&l);
             }},
            {"anchor", AnchorKey<TSkLabel>},
            {"skin", SkinKey<TSkLabel>},
        };
        return kKeys;
    }
};

TSkLabel::TSkLabel(TSkStract&, QWidget& parent, const std::string& name)
    : QLabel(&parent), TSkControl(*this, name)
{
    // Markup in a caption is shown as typed, because QLabel would otherwise guess the format from
    // the text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sized to its empty text, as one blank.
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
}

void TSkLabel::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TLabelKeys::Table(), *this, key, value, engine);
}

// Returns false for a label without an action, leaving an empty action in the record.
bool TSkLabel::BuildClickAction(RHelpAction& record)
{
    record.action = action_;
    return !action_.empty();
}

void TSkLabel::SetFullText(const std::string& text)
{
    fullText_ = text;
    FitText();
}

int TSkLabel::TextWidth(const std::string& text) const
{
    return QFontMetrics(font()).horizontalAdvance(ToQString(text));
}

// Nested calls return at once: SetCaption may resize the label, and resizeEvent calls this method
// again. Without cutting, the whole text becomes the caption whatever the width.
void TSkLabel::FitText()
{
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
        // The whole text is already known to be too wide, so a word is cut before the first
        // measurement. The last attempt, with nothing left of the text, is "..." alone.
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

std::string TSkLabel::Caption() const
{
    return FromQString(text());
}

// Leaves fullText_ as it is, so a caption set here lasts only until the next FitText.
void TSkLabel::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
    AdjustToText();
}

void TSkLabel::SetCutToWidth(bool on)
{
    cutToWidth_ = on;
    FitText();
}

void TSkLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    AdjustToText();
}

void TSkLabel::AdjustToText()
{
    if (!autoSize_)
        return;
    // A wrapped label keeps its width and takes the height its lines need; an unwrapped one takes
    // both from its text.
    const QSize size = wordWrap() ? QSize(width(), heightForWidth(width())) : sizeHint();
    if (size != this->size())
        SetBounds(QRect(pos(), size));
}

void TSkLabel::SetUrl(bool on)
{
    QFont plain = font();
    QPalette palette = this->palette();
    if (on) {
        plain.setUnderline(true);
        palette.setColor(QPalette::WindowText, QColor(Qt::blue));
        setCursor(Qt::PointingHandCursor);
    } else {
        // Switching off clears bold and italic too, not just the underline, so a style set by the
        // font key is lost. The text colour returns to the application's default for labels.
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

// Accepting the event keeps it from the parent, which could otherwise start a drag of its own.
void TSkLabel::mousePressEvent(QMouseEvent* event)
{
    DragWindow(*this, event->button());
    event->accept();
}

void TSkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The release counts as a click only inside the label, so moving off it before letting go
    // cancels the click. Without a connected engine nothing is dispatched.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

// The text is fitted from fullText_ again, so words that were cut can return when the label grows.
void TSkLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    FitText();
}

}  // namespace lectern
