/*
 * Keeps the visited pages in a vector with the newest in front, and moves index_ along it; index_
 * stays within the entries, or 0 when there are none.
 */
#include "controls/html/HtmlHistory.h"

#include <algorithm>

namespace lectern {

void HtmlHistory::Add(HtmlHistoryEntry entry)
{
    // Drops everything newer than the current entry: with index_ 2 in D, C, B, A, the entries D
    // and C go and the new one lands before B.
    if (!entries_.empty())
        entries_.erase(entries_.begin(), entries_.begin() + index_);
    entries_.insert(entries_.begin(), std::move(entry));
    if (entries_.size() > static_cast<std::size_t>(kMaxEntries))
        entries_.resize(kMaxEntries);
    index_ = 0;
}

bool HtmlHistory::CanGo(int index) const
{
    return index >= 0 && index < Count() && index != index_;
}

void HtmlHistory::SetIndex(int index)
{
    if (CanGo(index))
        index_ = index;
}

void HtmlHistory::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    entries_.erase(entries_.begin() + index);
    // Removing a newer entry shifts the current one down by one. Removing the oldest while it is
    // current leaves index_ past the end, so it steps back to the newer neighbour: of three
    // entries at index 2, it becomes 1.
    if (index < index_ || index_ >= Count())
        index_ = std::max(0, index_ - 1);
}

// Compares addresses, not contents.
int HtmlHistory::IndexOfKept(const HtmlDocument& page) const
{
    for (int i = 0; i < Count(); ++i) {
        if (At(i).kept.get() == &page)
            return i;
    }
    return -1;
}

// The pointer is into the vector, so Add and Remove invalidate it.
HtmlHistoryEntry* HtmlHistory::Current()
{
    return entries_.empty() ? nullptr : &entries_[static_cast<std::size_t>(index_)];
}

std::vector<std::string> HtmlHistory::Files() const
{
    std::vector<std::string> files;
    for (const HtmlHistoryEntry& entry : entries_)
        files.push_back(entry.file);
    return files;
}

std::vector<std::string> HtmlHistory::Titles() const
{
    std::vector<std::string> titles;
    for (const HtmlHistoryEntry& entry : entries_)
        titles.push_back(entry.title);
    return titles;
}

}  // namespace lectern
