// The combo box: items read from a combo file, each a text shown and a hidden
// value after the first ";". Every change of the choice dispatches the action,
// with the chosen item's value where the action says "insert". Read-only,
// it is a drop-down list that ignores typing; the mouse wheel never scrolls
// its choice.
#pragma once

#include "engine/DescribedControl.h"

#include <QComboBox>

#include <string>
#include <vector>

namespace lectern {

// One line of a combo file: the text before the first ";" and the value after
// it (which may hold further ";").
struct ComboLine {
    std::string text;
    std::string value;
};
ComboLine ParseComboLine(std::string line);

class ComboBox final : public QComboBox, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "combo_box";
    static std::vector<std::string_view> KeyNames();

    ComboBox(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The action with the chosen item's value (empty with none chosen) put
    // in place of "insert"; nothing while read-only with nothing chosen.
    bool BuildClickAction(ActionRecord& record) override;
    std::string ActionTemplate() const override { return action_; }

    // Fills the box from the combo file (lines without a text add no item),
    // then chooses the first item; a file without lines leaves it as it was.
    void Load(const std::string& fileName);
    // Replaces the items, each with its value; no item is chosen and nothing
    // is dispatched. Choosing one (setCurrentIndex) dispatches as a pupil's
    // choice does.
    void SetItems(const std::vector<std::string>& texts, const std::vector<std::string>& values = {});

    bool ReadOnly() const { return !isEditable(); }
    void SetReadOnly(bool on);
    // The value of item index; empty outside the items.
    std::string Value(int index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend struct ComboBoxKeys;

    void Click();

    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    std::vector<std::string> values_;
};

}  // namespace lectern
