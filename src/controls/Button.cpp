/*
 * Applies a description's keys to a push button, paints its caption and turns its click into an
 * action record. A static table of setters writes the keys into the widget and its fields;
 * painting later reads the alignment and wrapping, and the click record reads the action. Once
 * ConnectEvents has run, a click goes to the engine's ControlClick. KeysApplied has to come after
 * the keys, since it judges the caption they left.
 */
#include "controls/Button.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ValueForms.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace lectern {

// A button 25 high with its corner at (100, 200) on the screen gives x 100, y 200 and height 25,
// so its lower edge lies at y 225. The place is taken at the call, so a window moved since the
// last click gives the new one.
void FillButtonAction(QWidget& button, const std::string& action, ActionRecord& record)
{
    record.action = action;
    record.height = button.height();
    const QPoint corner = button.mapToGlobal(QPoint(0, 0));
    record.x = corner.x();
    record.y = corner.y();
}

// Button befriends this struct by name, which lets the setters write its private fields.
struct ButtonKeys {
    static const KeyTable<Button>& Table()
    {
        static const KeyTable<Button> kKeys = {
            {"caption", [](Button& b, const std::string& v, DescriptionEngine&) { b.setText(ToQString(v)); }},
            {"action", [](Button& b, const std::string& v, DescriptionEngine&) { b.action_ = v; }},
            {"hint", HintKey<Button>},
            {"font", FontKey<Button>},
            {"text_align", [](Button& b, const std::string& v, DescriptionEngine&) {
                 b.alignment_ = TextToAlignment(v);
                 // Qt knows nothing of this field, so the repaint has to be asked for.
                 b.update();
             }},
            {"transparent", [](Button& b, const std::string& v, DescriptionEngine&) {
                 SetTransparent(b, TextToBool(v, true));
             }},
            {"word_wrap", [](Button& b, const std::string& v, DescriptionEngine&) {
                 b.wordWrap_ = TextToBool(v, false);
                 b.update();
             }},
            {"anchor", AnchorKey<Button>},
            {"skin", SkinFileKey<Button>},
        };
        return kKeys;
    }
};

Button::Button(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QPushButton(&parent), DescribedControl(*this, name)
{
    // Qt makes push buttons in a QDialog auto-default, and Enter could then press one that has no
    // focus.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    SetTransparent(*this, true);
    // As a new button of the window toolkit, it starts with its name.
    setText(ToQString(name));
    resize(75, 25);
}

void Button::ConnectEvents(DescriptionEngine& engine)
{
    connect(this, &QPushButton::clicked, this, [this, &engine] { engine.ControlClick(*this); });
}

void Button::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ButtonKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> Button::KeyNames()
{
    return KeyNamesOf(ButtonKeys::Table());
}

void Button::KeysApplied(DescriptionEngine&)
{
    // Only the texts are compared, so a caption key that repeats the name is cleared too.
    if (FromQString(text()) == Name())
        setText(QString());
}

bool Button::BuildClickAction(ActionRecord& record)
{
    FillButtonAction(*this, action_, record);
    return true;
}

void Button::paintEvent(QPaintEvent*)
{
    // The style draws the button without its caption; the caption follows
    // with the alignment and wrapping of the description.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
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
