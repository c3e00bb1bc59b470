// The radio button: radio buttons of one container exclude each other. Its
// click dispatches nothing.
#pragma once

#include "engine/skControl.h"

#include <QRadioButton>

#include <string>

namespace lectern {

class TSkRadioButton final : public QRadioButton, public TSkControl {
public:
    static constexpr const char* kTypeWord = "r_button";

    TSkRadioButton(TSkStract& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;

    // Kept for descriptions that give one; no event of the button uses it.
    const std::string& Action() const { return action_; }

private:
    friend struct TRadioButtonKeys;

    std::string action_;
};

}  // namespace lectern
