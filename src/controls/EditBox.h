// The edit box: a one-line text field that may take digits only and
// dispatches its action when Enter is released in it. A numbers-only box can
// raise the lowest number of another (min_link), so that a "to" field never
// stays below its "from" field.
#pragma once

#include "engine/DescribedControl.h"

#include <QLineEdit>
#include <QPointer>

#include <string>

namespace lectern {

class EditBox final : public QLineEdit, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "edit_box";
    static std::vector<std::string_view> KeyNames();

    EditBox(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { keyEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // Enter dispatches the action, with the box's text where the action says
    // "insert"; other keys and an empty action dispatch nothing.
    bool BuildKeyAction(int key, ActionRecord& record) override;
    std::string ActionTemplate() const override { return action_; }

    std::string Text() const;
    // Numbers only: typed or pasted text other than the digits 0-9 is refused.
    bool NumbersOnly() const { return numbersOnly_; }
    void SetNumbersOnly(bool on);
    // The integer the box holds: 0 for an empty or non-numeric text.
    int Number() const;
    int Minimum() const { return minimum_; }
    // Links the box whose lowest number follows this box's number, when that
    // box is numbers-only now; otherwise removes the link.
    void LinkMinimum(EditBox* box);
    EditBox* LinkedBox() const { return linked_; }
    // The number rule, when editing ends: a number below the box's minimum
    // becomes the minimum; the linked box's minimum becomes this number, and
    // the rule goes on from it (each box once).
    void ApplyNumberRule();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend struct EditBoxKeys;

    DescriptionEngine* keyEngine_ = nullptr;
    std::string action_;
    bool numbersOnly_ = false;
    int minimum_ = 0;
    QPointer<EditBox> linked_;
};

}  // namespace lectern
