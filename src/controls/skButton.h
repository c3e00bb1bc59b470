// The push button of a description: a click dispatches its action together
// with the button's place on the screen, so that a menu opens below it.
#pragma once

#include "engine/skControl.h"

#include <QPushButton>

#include <string>

namespace lectern {

class TSkButton final : public QPushButton, public TSkControl {
public:
    static constexpr const char* kTypeWord = "button";

    TSkButton(TSkStract& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(TSkStract& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void KeysApplied(TSkStract& engine) override;
    bool BuildClickAction(RHelpAction& record) override;

    const std::string& Action() const { return action_; }
    TAlignment TextAlignment() const { return alignment_; }
    bool WordWrap() const { return wordWrap_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend struct TButtonKeys;

    std::string action_;
    TAlignment alignment_ = TAlignment::Center;
    bool wordWrap_ = false;
};

// The action record of a button's click: its action as written, its height,
// and the screen place of its top-left corner.
void FillButtonAction(QWidget& button, const std::string& action, RHelpAction& record);

}  // namespace lectern
