/*
 * Adapts Qt's radio button to descriptions. ApplyKey finds the handler for a key in a single
 * table, built on first use and also read by KeyNames, and the handlers set the caption, action,
 * hint, checked state and anchor.
 */
#include "controls/RadioButton.h"

#include "controls/SharedKeys.h"
#include "resources/ValueForms.h"

namespace lectern {

struct RadioButtonKeys {
    static const KeyTable<RadioButton>& Table()
    {
        static const KeyTable<RadioButton> kKeys = {
            {"caption", [](RadioButton& b, const std::string& v, DescriptionEngine&) {
                 b.setText(ToQString(v));
             }},
            {"action", [](RadioButton& b, const std::string& v, DescriptionEngine&) { b.action_ = v; }},
            {"hint", HintKey<RadioButton>},
            {"check", [](RadioButton& b, const std::string& v, DescriptionEngine&) {
                 // Checking needs no detour: Qt clears the other auto-exclusive buttons of the
                 // same parent by itself.
                 if (TextToBool(v, false)) {
                     b.setChecked(true);
                     return;
                 }
                 // A checked radio button of a group can only be cleared
                 // while it stands outside its group.
                 b.setAutoExclusive(false);
                 b.setChecked(false);
                 // Exclusivity must come back, or later clicks could leave two buttons of the
                 // group checked.
                 b.setAutoExclusive(true);
             }},
            {"anchor", AnchorKey<RadioButton>},
        };
        return kKeys;
    }
};

RadioButton::RadioButton(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QRadioButton(&parent), DescribedControl(*this, name)
{
    // Strong focus lets the button be reached by Tab as well as by a click.
    setFocusPolicy(Qt::StrongFocus);
    SetTransparent(*this, true);
    resize(113, 17);
}

void RadioButton::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(RadioButtonKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> RadioButton::KeyNames()
{
    return KeyNamesOf(RadioButtonKeys::Table());
}

}  // namespace lectern
