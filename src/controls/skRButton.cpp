/*
 * Builds a radio button from its keys, looking each one up in a table shared by all radio buttons.
 * Qt keeps the buttons of one parent exclusive; the code steps in only to clear a checked one.
 */
#include "controls/skRButton.h"

#include "controls/skKeys.h"
#include "resources/uUtils.h"

namespace lectern {

struct TRadioButtonKeys {
    static const TKeyTable<TSkRadioButton>& Table()
    {
        // Built on the first call and reused after that, so handlers must keep no state of a
        // single button.
        static const TKeyTable<TSkRadioButton> kKeys = {
            {"caption", [](TSkRadioButton& b, const std::string& v, TSkStract&) {
                 b.setText(ToQString(v));
             }},
            {"action", [](TSkRadioButton& b, const std::string& v, TSkStract&) { b.action_ = v; }},
            {"hint", HintKey<TSkRadioButton>},
            {"check", [](TSkRadioButton& b, const std::string& v, TSkStract&) {
                 // Checking a button clears its siblings, so of several checked in a description
                 // the last one read stays on.
                 if (TextToBool(v, false)) {
                     b.setChecked(true);
                     return;
                 }
                 // A checked radio button of a group can only be cleared
                 // while it stands outside its group.
                 b.setAutoExclusive(false);
                 b.setChecked(false);
                 // Exclusion has to return, or a later click would leave two buttons of the group
                 // checked.
                 b.setAutoExclusive(true);
             }},
            {"anchor", AnchorKey<TSkRadioButton>},
        };
        return kKeys;
    }
};

TSkRadioButton::TSkRadioButton(TSkStract&, QWidget& parent, const std::string& name)
    : QRadioButton(&parent), TSkControl(*this, name)
{
    setFocusPolicy(Qt::StrongFocus);
    SetTransparent(*this, true);
    resize(113, 17);
}

void TSkRadioButton::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TRadioButtonKeys::Table(), *this, key, value, engine);
}

}  // namespace lectern
