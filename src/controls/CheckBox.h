// The check box: its action carries its state, and ticking it enables the
// controls that its description lists (clearing it disables them).
#pragma once

#include "engine/DescribedControl.h"

#include <QCheckBox>

#include <string>
#include <vector>

namespace lectern {

class CheckBox final : public QCheckBox, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "check_box";
    static std::vector<std::string_view> KeyNames();

    CheckBox(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The click of a check box also switches the controls that follow it,
    // before its action goes out.
    bool BuildClickAction(ActionRecord& record) override;

    const std::string& Action() const { return action_; }
    // Lower-cased names, in the order the description gives them.
    const std::vector<std::string>& EnabledControls() const { return enableControls_; }

private:
    friend struct CheckBoxKeys;

    void SwitchControls();

    DescriptionEngine& engine_;
    std::string action_;
    std::vector<std::string> enableControls_;
};

}  // namespace lectern
