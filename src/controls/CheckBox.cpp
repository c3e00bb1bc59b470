/*
 * Keeps a check box's action and the names of the controls that follow its state. Every toggle
 * goes to the engine's ControlClick; building the click's action puts the state into the action
 * and then enables or disables the listed controls. The names are resolved through the engine only
 * at that moment.
 */
#include "controls/CheckBox.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ValueForms.h"

namespace lectern {

struct CheckBoxKeys {
    static const KeyTable<CheckBox>& Table()
    {
        static const KeyTable<CheckBox> kKeys = {
            {"caption", [](CheckBox& b, const std::string& v, DescriptionEngine&) { b.setText(ToQString(v)); }},
            {"action", [](CheckBox& b, const std::string& v, DescriptionEngine&) { b.action_ = v; }},
            {"hint", HintKey<CheckBox>},
            // A change of state runs the click handling at once, with the keys
            // read so far.
            {"check", [](CheckBox& b, const std::string& v, DescriptionEngine&) {
                 b.setChecked(TextToBool(v, false));
             }},
            {"enable_control", [](CheckBox& b, const std::string& v, DescriptionEngine&) {
                 std::string rest = v;
                 // Each pass cuts one name off the front, and blank ones are dropped: "Edit1;
                 // ;LIST" gives "edit1" and "list". A second enable_control key adds to the names
                 // instead of replacing them.
                 while (!rest.empty()) {
                     const std::string name = Trim(CutToken(rest, ";"));
                     if (!name.empty())
                         b.enableControls_.push_back(LowerCase(name));
                 }
             }},
            {"anchor", AnchorKey<CheckBox>},
        };
        return kKeys;
    }
};

// The engine is kept because SwitchControls looks controls up in it, while BuildClickAction is
// handed only the record; it must outlive the box.
CheckBox::CheckBox(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : QCheckBox(&parent), DescribedControl(*this, name), engine_(engine)
{
    setFocusPolicy(Qt::StrongFocus);
    setText(ToQString(name));
    resize(97, 17);
}

void CheckBox::ConnectEvents(DescriptionEngine& engine)
{
    // Every change of state counts, also one made by the check key.
    connect(this, &QCheckBox::toggled, this, [this, &engine] { engine.ControlClick(*this); });
}

void CheckBox::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(CheckBoxKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> CheckBox::KeyNames()
{
    return KeyNamesOf(CheckBoxKeys::Table());
}

bool CheckBox::BuildClickAction(ActionRecord& record)
{
    record.action = InsertArgument(action_, BoolToText(isChecked()), true);
    SwitchControls();
    return true;
}

void CheckBox::SwitchControls()
{
    // Controls are looked up anew at each switch, so a listed one may be created after the box. A
    // name that is not found gives a message, and the names after it are still switched.
    const bool on = isChecked();
    for (const std::string& name : enableControls_) {
        if (DescribedControl* control = engine_.GetControl(name)) {
            control->Widget().setEnabled(on);
            continue;
        }
        engine_.ShowError("Проверте параметр enable_control для чекьокса "_cp + Name());
    }
}

}  // namespace lectern
