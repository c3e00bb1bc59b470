/*
 * Walks a tree's items in the order they appear on screen. The public steps repeat a single move,
 * OpenSuccessor or OpenPredecessor, until they reach an item whose ancestors are all open or run
 * out of items. Visibility here depends on expansion alone, not on scrolling.
 */
#include "controls/TreeOrder.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace lectern {
namespace {

// Past either end the index falls out of range and Qt yields null. A top-level item outside a tree
// has no siblings here.
QTreeWidgetItem* SiblingAt(const QTreeWidgetItem* item, int offset)
{
    auto* self = const_cast<QTreeWidgetItem*>(item);
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(self) + offset);
    QTreeWidget* tree = item->treeWidget();
    return tree == nullptr ? nullptr : tree->topLevelItem(tree->indexOfTopLevelItem(self) + offset);
}

// The following item in tree order, not entering collapsed branches.
QTreeWidgetItem* OpenSuccessor(const QTreeWidgetItem* item)
{
    if (item->isExpanded() && item->childCount() > 0)
        return item->child(0);
    // With no next sibling, the search climbs: after the last child comes the sibling of its
    // parent, or of a higher ancestor.
    for (; item != nullptr; item = item->parent())
        if (QTreeWidgetItem* next = SiblingAt(item, 1))
            return next;
    return nullptr;
}

// The preceding item in tree order, not entering collapsed branches.
QTreeWidgetItem* OpenPredecessor(const QTreeWidgetItem* item)
{
    QTreeWidgetItem* previous = SiblingAt(item, -1);
    if (previous == nullptr)
        return item->parent();
    // The item shown just above is the deepest last child of the previous sibling, as far as
    // branches are open.
    while (previous->isExpanded() && previous->childCount() > 0)
        previous = previous->child(previous->childCount() - 1);
    return previous;
}

}  // namespace

bool IsVisibleItem(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        if (!parent->isExpanded())
            return false;
    return true;
}

QTreeWidgetItem* NextVisibleItem(const QTreeWidgetItem* item)
{
    QTreeWidgetItem* next = OpenSuccessor(item);
    // When the start lies inside a collapsed branch, its neighbours are hidden too, so the walk
    // goes on until it has left the branch.
    while (next != nullptr && !IsVisibleItem(next))
        next = OpenSuccessor(next);
    return next;
}

QTreeWidgetItem* PreviousVisibleItem(const QTreeWidgetItem* item)
{
    QTreeWidgetItem* previous = OpenPredecessor(item);
    while (previous != nullptr && !IsVisibleItem(previous))
        previous = OpenPredecessor(previous);
    return previous;
}

void ExpandAncestors(QTreeWidgetItem* item)
{
    std::vector<QTreeWidgetItem*> ancestors;
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        ancestors.push_back(parent);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        (*it)->setExpanded(true);
}

// Collapsed branches count as well, so opening or closing nodes doesn't change the number.
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it, ++index)
        if (*it == item)
            return index;
    return -1;
}

}  // namespace lectern
