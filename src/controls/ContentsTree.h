// The extended tree view: the course's table of contents, read from an
// indented text file in which each line is an item that may carry a link.
// Selecting an item dispatches the tree's action with the item's link; items
// with links can carry check boxes; only one top-level branch is open at a
// time.
#pragma once

#include "controls/TreeFile.h"
#include "engine/DescribedControl.h"

#include <QColor>
#include <QTreeWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class DescriptionEngine;

class ContentsTree final : public QTreeWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "tree_ex";
    static std::vector<std::string_view> KeyNames();

    // One link of the tree file, in file order. The item points back to its
    // record; an item without a link has none.
    struct ItemRecord {
        std::string link;
        QTreeWidgetItem* item = nullptr;
        std::uint8_t check = 0;  // 1 ticked, 0 clear
    };

    ContentsTree(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    bool BuildClickAction(ActionRecord& record) override;
    // The space bar flips the check mark of the selected item; keys never
    // dispatch an action.
    bool BuildKeyAction(int key, ActionRecord& record) override;

    // Replaces every item with those of the tree file.
    void Load(const std::string& fileName);

    const std::string& Action() const { return action_; }
    // The HTML view named by link_html, which follows this tree.
    const std::string& LinkedHtmlName() const { return linkedHtml_; }
    const std::vector<ItemRecord>& Records() const { return links_.All(); }

    // Items loaded while check boxes are shown get one when they have a link;
    // switching them off hides every box, switching back shows them again.
    bool ShowsCheckBoxes() const { return showChecks_; }
    void SetShowCheckBoxes(bool on);
    bool ShowsCheckBox(const QTreeWidgetItem* item) const;
    // Flips the item's check mark when it shows a check box.
    void FlipCheck(QTreeWidgetItem* item);
    // Ticks or clears every item that shows a check box.
    void SetAllChecks(bool checked);

    QTreeWidgetItem* SelectedItem() const;
    // The link of the selected item; empty when nothing is selected or the
    // item has no link.
    std::string SelectedLink() const;
    std::string ItemLink(const QTreeWidgetItem* item) const;
    std::string Caption(const QTreeWidgetItem* item) const;
    // The item of the first record whose link is the same, or none.
    QTreeWidgetItem* FindNodeByLink(std::string_view link) const;
    // Makes the item of the link visible and selects it, which dispatches
    // the action. Without such an item nothing stays selected; false.
    bool SelectByLink(std::string_view link);
    // Focuses the tree, then SelectByLink.
    void GoToLink(std::string_view link);
    // Selects the next or the previous visible item, with automatic
    // expansion off for the step; nothing happens at either end.
    void MoveNext();
    void MovePrevious();
    // Opens the branches above the item, from the top down, and scrolls it
    // into view.
    void MakeVisible(QTreeWidgetItem* item);
    // Opening the branch of the item that becomes selected.
    bool AutoExpand() const { return autoExpand_; }
    void SetAutoExpand(bool on) { autoExpand_ = on; }
    // "caption=link" of the selected item; empty when it has no link.
    std::string FavoriteEntry() const;

    std::optional<QColor> TrackColour() const { return colours_.track; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Neither lines nor expand buttons are drawn.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    friend struct ContentsTreeKeys;

    struct Colours {
        std::optional<QColor> background;
        std::optional<QColor> selectBackground;
        std::optional<QColor> text;
        std::optional<QColor> selectText;
        std::optional<QColor> track;
        std::optional<QColor> scroll;
    };

    void AttachLink(QTreeWidgetItem& item, const std::string& link);
    void ShowCheckBox(QTreeWidgetItem& item);
    void RecordCheck(QTreeWidgetItem* item);
    void SelectionChanged(const QItemSelection& selected);
    void OneBranchOpen(QTreeWidgetItem* expanded);
    void Step(QTreeWidgetItem* target);
    void ApplyColours(bool focused);
    void ApplyScrollColour();

    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    std::string linkedHtml_;
    TreeLinks<ItemRecord> links_;
    bool showChecks_ = false;
    bool autoExpand_ = true;
    // A selection made while the button is down has dispatched the action:
    // the click that the release makes does not dispatch again.
    bool buttonDown_ = false;
    bool pressSelected_ = false;
    Colours colours_;
};

}  // namespace lectern
