// Shared by the tests of the two trees: a tree as text, its items found by
// caption, and clicks on them.
#pragma once

#include "ControlWindow.h"

#include <QTreeWidget>

#include <stdexcept>
#include <string>

namespace lectern::test {

// The tree as text: caption, [link] when the item has one, {children};
// siblings separated by ",".
template <class Tree>
void AppendOutline(const Tree& tree, const QTreeWidgetItem* item, std::string& out)
{
    out += tree.Caption(item);
    if (const std::string link = tree.ItemLink(item); !link.empty())
        out += "[" + link + "]";
    if (item->childCount() == 0)
        return;
    out += "{";
    for (int i = 0; i < item->childCount(); ++i) {
        if (i > 0)
            out += ",";
        AppendOutline(tree, item->child(i), out);
    }
    out += "}";
}

template <class Tree>
std::string Outline(const Tree& tree)
{
    std::string out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (i > 0)
            out += ",";
        AppendOutline(tree, tree.topLevelItem(i), out);
    }
    return out;
}

// The first item of that caption (UTF-8), anywhere in the tree.
inline QTreeWidgetItem* Item(const QTreeWidget& tree, const char* caption)
{
    const QList<QTreeWidgetItem*> found =
        tree.findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        throw std::runtime_error(std::string("no item ") + caption);
    return found.front();
}

inline void ClickRow(QTreeWidget& tree, QTreeWidgetItem* item, bool doubleClick = false)
{
    ClickRow(tree, tree.visualItemRect(item), doubleClick);
}

}  // namespace lectern::test
