// The push button of a description: a click dispatches its action together
// with the button's place on the screen, so that a menu opens below it.
#pragma once

#include "engine/DescribedControl.h"

#include <QPushButton>

#include <string>

namespace lectern {

class Button final : public QPushButton, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "button";
    static std::vector<std::string_view> KeyNames();

    Button(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void KeysApplied(DescriptionEngine& engine) override;
    bool BuildClickAction(ActionRecord& record) override;

    const std::string& Action() const { return action_; }
    HorizontalAlignment TextAlignment() const { return alignment_; }
    bool WordWrap() const { return wordWrap_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct ButtonKeys;

    std::string action_;
    HorizontalAlignment alignment_ = HorizontalAlignment::Center;
    bool wordWrap_ = false;
};

// The action record of a button's click: its action as written, its height,
// and the screen place of its top-left corner.
void FillButtonAction(QWidget& button, const std::string& action, ActionRecord& record);

}  // namespace lectern
