// The tree view that descriptions build with the type "tree": a table of
// contents read from a tree file, whose click or key dispatches the tree's
// action with the selected node's link. It keeps the last 20 nodes visited
// for back, forward and the history menus, drives a next and a previous
// speed button, and follows the pages that a linked HTML view shows.
#pragma once

#include "controls/SpeedButton.h"
#include "controls/TreeFile.h"
#include "controls/TreeHistory.h"
#include "engine/DescribedControl.h"
#include "resources/ValueForms.h"

#include <QColor>
#include <QPointer>
#include <QTreeWidget>

#include <string>
#include <string_view>

namespace lectern {

class DescriptionEngine;

class TreeView final : public QTreeWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "tree";
    static std::vector<std::string_view> KeyNames();

    // One node that has a link or may be clicked without one.
    struct LinkRecord {
        std::string link;
        QTreeWidgetItem* item = nullptr;
        bool click = false;
    };

    TreeView(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ConnectEvents(DescriptionEngine& engine) override { clickEngine_ = &engine; }
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The action with the selected node's link appended, when the node has a
    // link or its click flag.
    bool BuildClickAction(ActionRecord& record) override;
    bool FillHistoryMenu(DescribedMenu& menu, DescriptionEngine& engine) override;

    // Replaces every node with those of the tree file; the history goes with
    // the nodes it named.
    void Load(const std::string& fileName);
    const std::vector<LinkRecord>& Records() const { return links_.All(); }

    QTreeWidgetItem* SelectedItem() const;
    std::string SelectedLink() const;
    std::string ItemLink(const QTreeWidgetItem* item) const { return links_.LinkOf(item); }
    std::string Caption(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* FindNodeByLink(std::string_view link) const { return links_.Find(link); }
    // Selects the node of the link, opening the branches above it, or clears
    // the selection when no node has it. Dispatches nothing; the history
    // takes the node.
    void SelectByLink(std::string_view link);
    // Focuses the tree, then SelectByLink (the verb tree_go).
    void GoToLink(std::string_view link);

    const TreeHistory& History() const { return history_; }
    // Shows history entry k (0 = newest) and dispatches its action, without
    // adding an entry; nothing when k is no entry or the tree is empty.
    void GoHistory(int k);
    void GoBack() { GoHistory(history_.Position() + 1); }
    void GoForward() { GoHistory(history_.Position() - 1); }

    // Selects the next or previous visible node and dispatches its action;
    // nothing at either end or with nothing selected.
    void MoveNext();
    void MovePrevious();
    // Every node opened (the selected one scrolled into view), or closed.
    void ExpandEverything();
    void CollapseEverything();

    // "caption=action*index" and "action*index" of the selected node, where
    // index is its place among all nodes; empty with nothing selected.
    std::string FavoriteEntry() const;
    std::string FavoriteValue() const;

    // The speed buttons that follow the selection: enabled exactly when there
    // is a visible node after (before) the selected one. Buttons that name
    // this tree in but_next_tree or but_prev_tree are found by themselves.
    void SetNextButton(SpeedButton* button) { nextButton_ = button; }
    void SetPrevButton(SpeedButton* button) { prevButton_ = button; }
    SpeedButton* NextButton();
    SpeedButton* PrevButton();

    bool ShowsButtons() const { return showButtons_; }
    const QColor& SelectionColour() const { return selectionColour_; }
    const QFont& SelectionFont() const { return selectionFont_.font; }
    QColor SelectionTextColour() const { return ToQColor(selectionFont_.color); }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    friend struct TreeViewKeys;

    void Click();
    void SelectionChanged();
    void UpdateButtons();
    void SelectNode(QTreeWidgetItem* item);
    void SetOpenBlock(bool on);
    void ApplySelectionColours();
    SpeedButton* BoundButton(QPointer<SpeedButton>& bound, bool next);

    DescriptionEngine& engine_;
    DescriptionEngine* clickEngine_ = nullptr;
    std::string action_;
    TreeLinks<LinkRecord> links_;
    TreeHistory history_;
    bool recording_ = true;
    bool showButtons_ = true;
    bool afterDoubleClick_ = false;
    QPointer<SpeedButton> nextButton_;
    QPointer<SpeedButton> prevButton_;
    QColor selectionColour_;
    FontSpec selectionFont_;
};

}  // namespace lectern
