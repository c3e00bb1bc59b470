// The check box: its action carries its state, and ticking it enables the
// controls that its description lists (clearing it disables them).
#pragma once

#include "engine/skControl.h"

#include <QCheckBox>

#include <string>
#include <vector>

namespace lectern {

class TSkCheckBox final : public QCheckBox, public TSkControl {
public:
    static constexpr const char* kTypeWord = "check_box";

    TSkCheckBox(TSkStract& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(TSkStract& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    // The click of a check box also switches the controls that follow it,
    // before its action goes out.
    bool BuildClickAction(RHelpAction& record) override;

    const std::string& Action() const { return action_; }
    // Lower-cased names, in the order the description gives them.
    const std::vector<std::string>& EnabledControls() const { return enableControls_; }

private:
    friend struct TCheckBoxKeys;

    void SwitchControls();

    TSkStract& engine_;
    std::string action_;
    std::vector<std::string> enableControls_;
};

}  // namespace lectern
