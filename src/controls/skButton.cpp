/*
 * Builds a push button from the keys of a description and paints its caption itself, because
 * alignment and wrapping live in fields that QPushButton does not know. ApplyKey sends each key
 * through one shared table whose entries write to the button, and KeysApplied then clears a text
 * that is still the name. A click reaches the engine through ConnectEvents, and BuildClickAction
 * fills the record with the action and the button's place.
 */
#include "controls/skButton.h"

#include "controls/skKeys.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace lectern {

void FillButtonAction(QWidget& button, const std::string& action, RHelpAction& record)
{
    record.action = action;
    record.height = button.height();
    // The place is taken in screen coordinates, not in those of the parent: with y at 200 and a
    // height of 25, the lower edge lies at 225.
    const QPoint corner = button.mapToGlobal(QPoint(0, 0));
    record.x = corner.x();
    record.y = corner.y();
}

struct TButtonKeys {
    static const TKeyTable<TSkButton>& Table()
    {
        // Built on the first call and shared by all buttons. The entries can write private fields
        // because TSkButton names this struct a friend.
        static const TKeyTable<TSkButton> kKeys = {
            {"caption", [](TSkButton& b, const std::string& v, TSkStract&) { b.setText(ToQString(v)); }},
            {"action", [](TSkButton& b, const std::string& v, TSkStract&) { b.action_ = v; }},
            {"hint", HintKey<TSkButton>},
            {"font", FontKey<TSkButton>},
            {"text_align", [](TSkButton& b, const std::string& v, TSkStract&) {
                 b.alignment_ = TextToAlignment(v);
                 // QPushButton does not see this field change, so the repaint has to be requested
                 // here.
                 b.update();
             }},
            {"transparent", [](TSkButton& b, const std::string& v, TSkStract&) {
                 SetTransparent(b, TextToBool(v, true));
             }},
            {"word_wrap", [](TSkButton& b, const std::string& v, TSkStract&) {
                 b.wordWrap_ = TextToBool(v, false);
                 b.update();
             }},
            {"anchor", AnchorKey<TSkButton>},
            {"skin", SkinKey<TSkButton>},
        };
        return kKeys;
    }
};

TSkButton::TSkButton(TSkStract&, QWidget& parent, const std::string& name)
    : QPushButton(&parent), TSkControl(*this, name)
{
    // Keeps Enter in a dialog from pressing this button merely because it has the focus.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    SetTransparent(*this, true);
    // As a new button of the window toolkit, it starts with its name.
    setText(ToQString(name));
    resize(75, 25);
}

void TSkButton::ConnectEvents(TSkStract& engine)
{
    connect(this, &QPushButton::clicked, this, [this, &engine] { engine.ControlClick(*this); });
}

void TSkButton::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TButtonKeys::Table(), *this, key, value, engine);
}

void TSkButton::KeysApplied(TSkStract&)
{
    // Clears any text equal to the name, whether it is left from the constructor or came from a
    // caption key.
    if (FromQString(text()) == Name())
        setText(QString());
}

bool TSkButton::BuildClickAction(RHelpAction& record)
{
    FillButtonAction(*this, action_, record);
    return true;
}

void TSkButton::paintEvent(QPaintEvent*)
{
    // The style draws the button without its caption; the caption follows
    // with the alignment and wrapping of the description.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is saved before the option's text is cleared, or the style would draw it a
    // second time.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (caption.isEmpty())
        return;
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    int flags = static_cast<int>(ToQtAlignment(alignment_)) | Qt::TextShowMnemonic;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace lectern
