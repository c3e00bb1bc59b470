/*
 * Keeps visited nodes and their captions in a vector with the newest at the back, while callers
 * count from the newest.
 */
#include "controls/TreeHistory.h"

namespace lectern {

void TreeHistory::Add(QTreeWidgetItem* node, std::string caption)
{
    position_ = 0;
    entries_.push_back({node, std::move(caption)});
    if (entries_.size() > kLimit)
        entries_.erase(entries_.begin());
}

const TreeHistory::Entry* TreeHistory::At(int k) const
{
    if (k < 0 || k >= Count())
        return nullptr;
    // With three entries, k = 0 reads index 2 and k = 2 reads index 0.
    return &entries_[entries_.size() - 1 - static_cast<std::size_t>(k)];
}

QTreeWidgetItem* TreeHistory::Node(int k) const
{
    const Entry* entry = At(k);
    return entry != nullptr ? entry->node : nullptr;
}

std::string TreeHistory::Caption(int k) const
{
    const Entry* entry = At(k);
    return entry != nullptr ? entry->caption : std::string();
}

void TreeHistory::Clear()
{
    entries_.clear();
    position_ = 0;
}

}  // namespace lectern
