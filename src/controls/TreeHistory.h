// The nodes a tree view visited, newest last, with their captions: at most
// 20, the oldest dropped first. A position points at the entry being shown
// (0 = the newest), so that back and forward can walk the entries without
// adding any.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace lectern {

class TreeHistory {
public:
    static constexpr std::size_t kLimit = 20;

    int Count() const { return static_cast<int>(entries_.size()); }
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }

    // A node became selected: the newest entry, shown at position 0.
    void Add(QTreeWidgetItem* node, std::string caption);
    // The node and caption of entry k (0 = newest); none and empty outside
    // 0 .. Count() - 1.
    QTreeWidgetItem* Node(int k) const;
    std::string Caption(int k) const;
    void Clear();

private:
    struct Entry {
        QTreeWidgetItem* node;
        std::string caption;
    };

    const Entry* At(int k) const;

    std::vector<Entry> entries_;  // oldest first
    int position_ = 0;
};

}  // namespace lectern
