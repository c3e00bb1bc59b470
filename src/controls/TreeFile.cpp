/*
 * Turns the lines of a tree file into linked items that belong to no tree yet. BuildTreeItems
 * parses each line, places it and hands it to the caller's attach.
 */
#include "controls/TreeFile.h"

#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QTreeWidgetItem>

namespace lectern {

TreeLine ParseTreeLine(const std::string& line)
{
    TreeLine parsed;
    const std::size_t start = line.find_first_not_of(" \t");
    // A line of blanks alone counts in full as indent, which keeps substr within the string and
    // leaves caption and link empty.
    const std::size_t indent = start == std::string::npos ? line.size() : start;
    parsed.indent = static_cast<int>(indent);
    std::string rest = line.substr(indent);
    // Looked up before CutToken takes the caption off rest, since what remains of rest becomes the
    // link.
    parsed.separator = rest.find(';') != std::string::npos;
    parsed.caption = CutToken(rest, ";");
    parsed.link = std::move(rest);
    return parsed;
}

QList<QTreeWidgetItem*> BuildTreeItems(const std::vector<std::string>& lines,
                                       const std::function<void(QTreeWidgetItem&, const TreeLine&)>& attach)
{
    QList<QTreeWidgetItem*> topLevel;
    QTreeWidgetItem* current = nullptr;
    // The depth of current. The first line sets it to 0 whatever its own indent.
    int level = 0;
    auto sibling = [&topLevel](QTreeWidgetItem* of) {
        if (QTreeWidgetItem* parent = of->parent())
            return new QTreeWidgetItem(parent);
        topLevel.append(new QTreeWidgetItem());
        return topLevel.back();
    };
    for (const std::string& line : lines) {
        const TreeLine parsed = ParseTreeLine(line);
        QTreeWidgetItem* added = nullptr;
        if (current == nullptr) {
            topLevel.append(new QTreeWidgetItem());
            added = topLevel.back();
            level = 0;
        } else if (parsed.indent == level) {
            added = sibling(current);
        } else if (parsed.indent == level + 1) {
            added = new QTreeWidgetItem(current);
            ++level;
        } else if (parsed.indent < level) {
            // As level is the depth of current, the walk can't pass the top: from level 2 to
            // indent 0 it goes up two parents and adds a top-level item.
            QTreeWidgetItem* ancestor = current->parent();
            --level;
            while (level > parsed.indent) {
                ancestor = ancestor->parent();
                --level;
            }
            added = sibling(ancestor);
        }
        if (added != nullptr) {
            added->setText(0, ToQString(parsed.caption));
            current = added;
        }
        // The first line makes an item, so current is set by now.
        attach(*current, parsed);
    }
    return topLevel;
}

bool SameLink(std::string_view a, std::string_view b)
{
    // Characters are compared one for one, so links of different lengths can't match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char left = a[i] == '\\' ? '/' : LowerChar(a[i]);
        const char right = b[i] == '\\' ? '/' : LowerChar(b[i]);
        if (left != right)
            return false;
    }
    return true;
}

}  // namespace lectern
