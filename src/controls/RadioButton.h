// The radio button: radio buttons of one container exclude each other. Its
// click dispatches nothing.
#pragma once

#include "engine/DescribedControl.h"

#include <QRadioButton>

#include <string>

namespace lectern {

class RadioButton final : public QRadioButton, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "r_button";
    static std::vector<std::string_view> KeyNames();

    RadioButton(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // Kept for descriptions that give one; no event of the button uses it.
    const std::string& Action() const { return action_; }

private:
    friend struct RadioButtonKeys;

    std::string action_;
};

}  // namespace lectern
