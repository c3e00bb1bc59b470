/*
 * Builds a flat tool button from its keys, with a picture, a menu and a pressed state that buttons
 * of the same group number share out among themselves. Clicks first pass through nextCheckState,
 * which presses a grouped button, and then reach the engine. SetPressed changes the visible state
 * and releases the rest of the group, while SetDown also remembers the state for ToggleDown.
 * KeysApplied picks the button style last, when text and picture are known.
 */
#include "controls/skSpeedButton.h"

#include "controls/skButton.h"
#include "controls/skKeys.h"
#include "engine/skPopMenu.h"
#include "engine/skUseStract.h"
#include "resources/gPack.h"
#include "resources/uUtils.h"

#include <QIcon>
#include <QPixmap>

namespace lectern {

struct TSpeedButtonKeys {
    static const TKeyTable<TSkSpeedButton>& Table()
    {
        static const TKeyTable<TSkSpeedButton> kKeys = {
            {"caption", [](TSkSpeedButton& b, const std::string& v, TSkStract&) {
                 b.setText(ToQString(v));
             }},
            {"action", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.action_ = v; }},
            {"hint", HintKey<TSkSpeedButton>},
            {"hint_down", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.hintDown_ = v; }},
            {"hint_up", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.hintUp_ = v; }},
            {"bmp", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.LoadPicture(v); }},
            {"transparent", [](TSkSpeedButton& b, const std::string& v, TSkStract&) {
                 SetTransparent(b, TextToBool(v, true));
             }},
            {"group", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.group_ = TextToInt(v); }},
            {"down", [](TSkSpeedButton& b, const std::string& v, TSkStract&) {
                 // A button that reads this key before its group releases no others, since its
                 // group is still 0 then.
                 b.SetDown(TextToBool(v, false));
             }},
            {"font", FontKey<TSkSpeedButton>},
            {"menu", [](TSkSpeedButton& b, const std::string& v, TSkStract& e) {
                 if (TSkPopMenu* menu = e.GetPopMenu(v)) {
                     b.setMenu(menu);
                     // The arrow part opens the menu, while the rest of the button still clicks as
                     // usual.
                     b.setPopupMode(QToolButton::MenuButtonPopup);
                 }
             }},
            {"but_next_tree", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.nextTree_ = v; }},
            {"but_prev_tree", [](TSkSpeedButton& b, const std::string& v, TSkStract&) { b.prevTree_ = v; }},
            {"anchor", AnchorKey<TSkSpeedButton>},
            {"skin", SkinKey<TSkSpeedButton>},
        };
        return kKeys;
    }
};

TSkSpeedButton::TSkSpeedButton(TSkStract& engine, QWidget& parent, const std::string& name)
    : QToolButton(&parent), TSkControl(*this, name), engine_(engine)
{
    setAutoRaise(true);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    SetTransparent(*this, true);
    // The name stands in as the text until KeysApplied removes it.
    setText(ToQString(name));
    resize(23, 22);
}

void TSkSpeedButton::ConnectEvents(TSkStract& engine)
{
    // The engine is captured by reference and must outlive the clicks. With the button as context,
    // the connection ends when the button does.
    connect(this, &QToolButton::clicked, this, [this, &engine] { engine.ControlClick(*this); });
}

void TSkSpeedButton::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TSpeedButtonKeys::Table(), *this, key, value, engine);
}

void TSkSpeedButton::KeysApplied(TSkStract&)
{
    // A caption that equals the control's name is removed as well, as the two cannot be told apart
    // here.
    if (FromQString(text()) == Name())
        setText(QString());
    const bool picture = !icon().isNull();
    const bool caption = !text().isEmpty();
    setToolButtonStyle(picture && caption ? Qt::ToolButtonTextBesideIcon
                       : picture          ? Qt::ToolButtonIconOnly
                                          : Qt::ToolButtonTextOnly);
}

// Returns true even when the action is empty, unlike a label or a panel.
bool TSkSpeedButton::BuildClickAction(RHelpAction& record)
{
    FillButtonAction(*this, action_, record);
    return true;
}

// Replaces Qt's toggling of checkable buttons. Qt calls it before it emits clicked, so the engine
// already sees the new state.
void TSkSpeedButton::nextCheckState()
{
    // A click presses a button of a group and leaves a pressed one down; a
    // button without a group only clicks.
    if (group_ != 0)
        SetPressed(true);
}

void TSkSpeedButton::SetPressed(bool pressed)
{
    setChecked(pressed);
    if (!pressed || group_ == 0)
        return;
    // The group spans all speed buttons registered with the engine, whatever their parent. The
    // others are released with setChecked directly, which leaves their rememberedDown_ alone.
    for (TSkControl* control : engine_.Registry(kTypeWord)) {
        auto* other = dynamic_cast<TSkSpeedButton*>(control);
        if (other != nullptr && other != this && other->group_ == group_)
            other->setChecked(false);
    }
}

void TSkSpeedButton::SetDown(bool pressed)
{
    SetPressed(pressed);
    // Only this method updates the remembered state; a press by click changes just the visible
    // one.
    rememberedDown_ = pressed;
}

// Flips the remembered state rather than the visible one. The hint comes second because it depends
// on the new state.
void TSkSpeedButton::ToggleDown()
{
    SetDown(!rememberedDown_);
    UpdateDownHint();
}

// If the hint for the current state is empty, the tooltip stays as it was.
void TSkSpeedButton::UpdateDownHint()
{
    if (!hintDown_.empty() && Pressed())
        setToolTip(ToQString(hintDown_));
    else if (!hintUp_.empty() && !Pressed())
        setToolTip(ToQString(hintUp_));
}

void TSkSpeedButton::LoadPicture(const std::string& file)
{
    const QImage image = LoadPackBitmap(file);
    // A picture that cannot be loaded leaves the present icon in place.
    if (image.isNull())
        return;
    // A strip of two to four equal squares holds the pictures of the states:
    // released first, then disabled.
    const int height = image.height();
    // A 32 by 16 image gives 2 squares and a 64 by 16 one gives 4. A 40 by 16 image is no whole
    // number of squares and an 80 by 16 one has 5, so both count as a single picture of full
    // width.
    const int count = height > 0 && image.width() % height == 0 ? image.width() / height : 1;
    const int glyphs = count >= 1 && count <= 4 ? count : 1;
    const int width = image.width() / glyphs;
    // The colour of the bottom-left pixel is the picture's transparent colour.
    auto glyph = [&](int index) {
        // The format gives every pixel 32 bits with alpha, which the QRgb access below relies on
        // and which lets a pixel become transparent.
        QImage part = image.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
        // Taken from each square separately, so the states may have different background colours.
        // Every pixel of that exact colour is cleared, also inside the drawing.
        const QRgb clear = part.pixel(0, height - 1);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (line[x] == clear)
                    line[x] = 0;
            }
        }
        return QPixmap::fromImage(part);
    };
    QIcon picture;
    picture.addPixmap(glyph(0), QIcon::Normal);
    // A third or fourth square counts when the width is divided but is not shown. With one
    // picture, Qt makes the disabled look itself.
    if (glyphs >= 2)
        picture.addPixmap(glyph(1), QIcon::Disabled);
    setIcon(picture);
    // Without this the style's icon size would apply and could shrink the picture.
    setIconSize(QSize(width, height));
}

}  // namespace lectern
