/*
 * Turns a checkable QToolButton into a button whose pressed state is set by its keys, by verbs and
 * by its group rather than by Qt's own toggling. Keys fill the fields through the table,
 * KeysApplied then settles the text and style, and a click goes to the engine, which can ask
 * BuildClickAction for the action. Two states live side by side: the checked state that is shown,
 * and rememberedDown_, which only SetDown writes and ToggleDown flips.
 */
#include "controls/SpeedButton.h"

#include "controls/Button.h"
#include "controls/SharedKeys.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/ValueForms.h"

#include <QIcon>
#include <QPixmap>

namespace lectern {

struct SpeedButtonKeys {
    static const KeyTable<SpeedButton>& Table()
    {
        static const KeyTable<SpeedButton> kKeys = {
            {"caption", [](SpeedButton& b, const std::string& v, DescriptionEngine&) {
                 b.setText(ToQString(v));
             }},
            {"action", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.action_ = v; }},
            {"hint", HintKey<SpeedButton>},
            {"hint_down", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.hintDown_ = v; }},
            {"hint_up", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.hintUp_ = v; }},
            {"bmp", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.LoadPicture(v); }},
            {"transparent", [](SpeedButton& b, const std::string& v, DescriptionEngine&) {
                 SetTransparent(b, TextToBool(v, true));
             }},
            {"group", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.group_ = TextToInt(v); }},
            {"down", [](SpeedButton& b, const std::string& v, DescriptionEngine&) {
                 b.SetDown(TextToBool(v, false));
             }},
            {"font", FontKey<SpeedButton>},
            {"menu", [](SpeedButton& b, const std::string& v, DescriptionEngine& e) {
                 // A name that yields no menu leaves a plain button. With MenuButtonPopup only the
                 // arrow part opens the menu, and the rest of the button still clicks.
                 if (DescribedMenu* menu = e.GetMenu(v)) {
                     b.setMenu(menu);
                     b.setPopupMode(QToolButton::MenuButtonPopup);
                 }
             }},
            {"but_next_tree", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.nextTree_ = v; }},
            {"but_prev_tree", [](SpeedButton& b, const std::string& v, DescriptionEngine&) { b.prevTree_ = v; }},
            {"anchor", AnchorKey<SpeedButton>},
            {"skin", SkinKey<SpeedButton>},
        };
        return kKeys;
    }
};

// The name serves as a provisional text until KeysApplied. The button is checkable from the start
// because setChecked has no effect on one that is not.
SpeedButton::SpeedButton(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : QToolButton(&parent), DescribedControl(*this, name), engine_(engine)
{
    setAutoRaise(true);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    SetTransparent(*this, true);
    setText(ToQString(name));
    resize(23, 22);
}

void SpeedButton::ConnectEvents(DescriptionEngine& engine)
{
    // Qt calls nextCheckState before it emits clicked, so the engine already sees the new pressed
    // state.
    connect(this, &QToolButton::clicked, this, [this, &engine] { engine.ControlClick(*this); });
}

void SpeedButton::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(SpeedButtonKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> SpeedButton::KeyNames()
{
    return KeyNamesOf(SpeedButtonKeys::Table());
}

// A text still equal to the name counts as no caption and is cleared, so a caption key that
// repeats the name shows nothing either. The style is chosen after that, because it depends on
// whether any text is left.
void SpeedButton::KeysApplied(DescriptionEngine&)
{
    if (FromQString(text()) == Name())
        setText(QString());
    const bool picture = !icon().isNull();
    const bool caption = !text().isEmpty();
    setToolButtonStyle(picture && caption ? Qt::ToolButtonTextBesideIcon
                       : picture          ? Qt::ToolButtonIconOnly
                                          : Qt::ToolButtonTextOnly);
}

bool SpeedButton::BuildClickAction(ActionRecord& record)
{
    FillButtonAction(*this, action_, record);
    return true;
}

void SpeedButton::nextCheckState()
{
    // A click presses a button of a group and leaves a pressed one down; a
    // button without a group only clicks.
    if (group_ != 0)
        SetPressed(true);
}

// Group 0 means no group, so nothing else is released. Otherwise the engine's registry is
// searched, not the parent's children, so a group can span containers. The others are only
// unchecked; their remembered state stays as it was.
void SpeedButton::SetPressed(bool pressed)
{
    setChecked(pressed);
    if (!pressed || group_ == 0)
        return;
    for (DescribedControl* control : engine_.Registry(kTypeWord)) {
        auto* other = dynamic_cast<SpeedButton*>(control);
        if (other != nullptr && other != this && other->group_ == group_)
            other->setChecked(false);
    }
}

void SpeedButton::SetDown(bool pressed)
{
    SetPressed(pressed);
    rememberedDown_ = pressed;
}

// Starts from the remembered state, not the shown one. A click on a grouped button changes only
// the shown one, so the two can differ, and a toggle may then leave the button looking the same.
void SpeedButton::ToggleDown()
{
    SetDown(!rememberedDown_);
    UpdateDownHint();
}

void SpeedButton::UpdateDownHint()
{
    if (!hintDown_.empty() && Pressed())
        setToolTip(ToQString(hintDown_));
    else if (!hintUp_.empty() && !Pressed())
        setToolTip(ToQString(hintUp_));
}

void SpeedButton::LoadPicture(const std::string& file)
{
    const QImage image = LoadPackBitmap(file);
    if (image.isNull())
        return;
    // A strip of two to four equal squares holds the pictures of the states:
    // released first, then disabled.
    const int height = image.height();
    // A 64 by 16 strip gives 64 / 16 = 4 pictures of 16 by 16. An 80 by 16 one gives 5, which is
    // out of range, so it is taken as a single picture 80 wide; so is 40 by 16, whose width is no
    // multiple of the height.
    const int count = height > 0 && image.width() % height == 0 ? image.width() / height : 1;
    const int glyphs = count >= 1 && count <= 4 ? count : 1;
    const int width = image.width() / glyphs;
    // The colour of the bottom-left pixel is the picture's transparent colour.
    auto glyph = [&](int index) {
        // ARGB32 makes each pixel one QRgb with an alpha channel, so writing 0 below makes it
        // fully transparent.
        QImage part = image.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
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
    // A third or fourth picture counts towards the width of a glyph but is not shown.
    if (glyphs >= 2)
        picture.addPixmap(glyph(1), QIcon::Disabled);
    setIcon(picture);
    setIconSize(QSize(width, height));
}

}  // namespace lectern
