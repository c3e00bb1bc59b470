/*
 * Builds a check box whose every change of state goes to the engine as a click. ApplyKey fills the
 * action and the list of dependent controls from the description, and BuildClickAction later puts
 * the state into the action and switches those controls through SwitchControls. The engine is kept
 * by reference, so it must outlive the box.
 */
#include "controls/skCheckBox.h"

#include "controls/skKeys.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

namespace lectern {

struct TCheckBoxKeys {
    static const TKeyTable<TSkCheckBox>& Table()
    {
        static const TKeyTable<TSkCheckBox> kKeys = {
            {"caption", [](TSkCheckBox& b, const std::string& v, TSkStract&) { b.setText(ToQString(v)); }},
            {"action", [](TSkCheckBox& b, const std::string& v, TSkStract&) { b.action_ = v; }},
            {"hint", HintKey<TSkCheckBox>},
            // A change of state runs the click handling at once, with the keys
            // read so far.
            {"check", [](TSkCheckBox& b, const std::string& v, TSkStract&) {
                 // A new box is unchecked, so a false value changes nothing and no toggled signal
                 // follows; the listed controls then stay as they are.
                 b.setChecked(TextToBool(v, false));
             }},
            {"enable_control", [](TSkCheckBox& b, const std::string& v, TSkStract&) {
                 std::string rest = v;
                 while (!rest.empty()) {
                     const std::string name = Trim(CutToken(rest, ";"));
                     // Empty pieces are dropped and names lower-cased: "Panel1; ;Edit2" adds
                     // "panel1" and "edit2". A repeated key adds to the list.
                     if (!name.empty())
                         b.enableControls_.push_back(LowerCase(name));
                 }
             }},
            {"anchor", AnchorKey<TSkCheckBox>},
        };
        return kKeys;
    }
};

TSkCheckBox::TSkCheckBox(TSkStract& engine, QWidget& parent, const std::string& name)
    : QCheckBox(&parent), TSkControl(*this, name), engine_(engine)
{
    setFocusPolicy(Qt::StrongFocus);
    setText(ToQString(name));
    resize(97, 17);
}

void TSkCheckBox::ConnectEvents(TSkStract& engine)
{
    // Every change of state counts, also one made by the check key.
    connect(this, &QCheckBox::toggled, this, [this, &engine] { engine.ControlClick(*this); });
}

void TSkCheckBox::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TCheckBoxKeys::Table(), *this, key, value, engine);
}

bool TSkCheckBox::BuildClickAction(RHelpAction& record)
{
    // The toggled signal comes after the change, so isChecked already gives the new state.
    record.action = InsertArgument(action_, BoolToText(isChecked()), true);
    SwitchControls();
    return true;
}

void TSkCheckBox::SwitchControls()
{
    const bool on = isChecked();
    // Names are looked up at each switch, so a listed control may be created after the box. An
    // unknown name is reported and the rest are still switched.
    for (const std::string& name : enableControls_) {
        if (TSkControl* control = engine_.GetControl(name)) {
            control->Widget().setEnabled(on);
            continue;
        }
        engine_.ShowError("Проверте параметр enable_control для чекьокса "_cp + Name());
    }
}

}  // namespace lectern
