// The spin edit: a number field with up and down arrows, kept between its
// own minimum and maximum, that dispatches its action with the value at every
// change. Dialogs built without a description (the go-to-page dialog) use it
// too, through its bounds and QSpinBox's value.
#pragma once

#include "engine/DescribedControl.h"

#include <QSpinBox>

#include <string>

namespace lectern {

class SpinEdit final : public QSpinBox, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "spin_edit";
    static std::vector<std::string_view> KeyNames();
    static constexpr int kDefaultMinimum = -1;
    static constexpr int kDefaultMaximum = 1000000;

    explicit SpinEdit(QWidget& parent, const std::string& name = {});
    SpinEdit(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The action with the value shown put in place of "insert".
    bool BuildClickAction(ActionRecord& record) override;
    std::string ActionTemplate() const override { return action_; }

    // The bounds; a value outside them is brought inside at once, without
    // dispatching. With the minimum above the maximum the value rests at the
    // maximum.
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);

protected:
    StepEnabled stepEnabled() const override;

private:
    friend struct SpinEditKeys;

    void Changed();
    // Brings the value inside the bounds.
    void Clamp();

    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    int minimum_ = kDefaultMinimum;
    int maximum_ = kDefaultMaximum;
    int taken_ = 0;  // the value of the last change
};

}  // namespace lectern
