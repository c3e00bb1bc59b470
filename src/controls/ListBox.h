// The list box: items read from a list file, each a text shown and a hidden
// value after "#;#". A double click (or Enter) dispatches the action with the
// value of the item that has the focus. An item too wide for the box shows
// its whole text as a hint laid over it.
#pragma once

#include "engine/DescribedControl.h"

#include <QListWidget>

#include <string>
#include <vector>

namespace lectern {

// One line of a list file: the text before the first "#;#" and the value after
// it; a line without "#;#" is shown whole and has no value.
struct ListLine {
    std::string text;
    std::string value;
};
ListLine ParseListLine(std::string line);

// The hint rule of list boxes: an item whose text is wider than the box less
// 25 pixels shows its whole text over the item.
bool NeedsItemHint(int textWidth, int boxWidth);

class ListBox final : public QListWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "list_box";
    static std::vector<std::string_view> KeyNames();

    ListBox(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The action with the focused item's value appended; nothing without a
    // focused item or for an item without a value.
    bool BuildClickAction(ActionRecord& record) override;

    // Replaces the items with those of the list file; a file without lines
    // leaves the list as it was.
    void Load(const std::string& fileName);
    // The value of item row; empty outside the items.
    std::string Value(int row) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend struct ListBoxKeys;

    void Click();
    bool ShowItemHint(const QPoint& place);

    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    std::vector<std::string> values_;
};

}  // namespace lectern
