// The order in which a tree shows its items: the item after or before another
// among the visible ones (those whose parents are all expanded), opening the
// branches above an item, and an item's place among all items.
#pragma once

class QTreeWidget;
class QTreeWidgetItem;

namespace lectern {

bool IsVisibleItem(const QTreeWidgetItem* item);
// The next or the previous visible item, or none at either end.
QTreeWidgetItem* NextVisibleItem(const QTreeWidgetItem* item);
QTreeWidgetItem* PreviousVisibleItem(const QTreeWidgetItem* item);
// Opens the branches above the item, from the top down.
void ExpandAncestors(QTreeWidgetItem* item);
// The item's position when every item is counted from the first, depth first,
// from 0; -1 when the tree does not hold it.
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item);

}  // namespace lectern
