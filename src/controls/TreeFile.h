// The tree file that both table-of-contents trees read: one item per line,
// placed by its indent, with a caption and an optional link after the first
// ";". Links are file names relative to the course folder.
#pragma once

#include <QList>
#include <QTreeWidgetItem>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// One line of a tree file. A line that holds the ";" but no link after it
// names no file and still asks to be clickable (the simple tree's click flag).
struct TreeLine {
    int indent = 0;
    std::string caption;
    std::string link;
    bool separator = false;
};

TreeLine ParseTreeLine(const std::string& line);

// Builds the items of a tree file apart from any tree. Each line makes an item
// by its indent relative to the item made last: the same level a sibling, one
// deeper a child, shallower a sibling of the ancestor at that level. A line
// indented deeper than one level below adds no item. attach is called for
// every line with the item the line belongs to: the one it made, or the
// current one when it made none. Yields the top-level items.
QList<QTreeWidgetItem*> BuildTreeItems(const std::vector<std::string>& lines,
                                       const std::function<void(QTreeWidgetItem&, const TreeLine&)>& attach);

// Links are written with "\" or "/": they compare without regard to letter
// case or to the separator.
bool SameLink(std::string_view a, std::string_view b);

// The link records of a tree, one per item that has a link, in file order.
// Each such item keeps the index of its record. Record has at least the
// fields link and item.
template <class Record>
class TreeLinks {
public:
    void Clear() { records_.clear(); }
    void Attach(QTreeWidgetItem& item, Record record)
    {
        item.setData(0, kRecordRole, static_cast<int>(records_.size()));
        record.item = &item;
        records_.push_back(std::move(record));
    }
    // The item's record, or none when it has no link.
    Record* Of(const QTreeWidgetItem* item)
    {
        return const_cast<Record*>(static_cast<const TreeLinks&>(*this).Of(item));
    }
    const Record* Of(const QTreeWidgetItem* item) const
    {
        if (item == nullptr)
            return nullptr;
        const QVariant index = item->data(0, kRecordRole);
        return index.isValid() ? &records_[index.toUInt()] : nullptr;
    }
    std::string LinkOf(const QTreeWidgetItem* item) const
    {
        const Record* record = Of(item);
        return record != nullptr ? record->link : std::string();
    }
    // The item of the first record with the same link, or none (an empty
    // link names no node).
    QTreeWidgetItem* Find(std::string_view link) const
    {
        if (link.empty())
            return nullptr;
        for (const Record& record : records_)
            if (SameLink(record.link, link))
                return record.item;
        return nullptr;
    }
    const std::vector<Record>& All() const { return records_; }
    std::vector<Record>& All() { return records_; }

private:
    static constexpr int kRecordRole = Qt::UserRole;
    std::vector<Record> records_;
};

}  // namespace lectern
