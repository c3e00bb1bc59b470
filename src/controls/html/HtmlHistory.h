// The navigation history of an HTML view: newest entry first, index 0 is the
// newest; at most kMaxEntries entries.
#pragma once

#include <string>
#include <vector>

namespace lectern {

enum class HtmlPageKind { Page, Picture };

struct HtmlHistoryEntry {
    std::string file;   // cp1251, full path
    std::string title;  // cp1251
    int position = 0;   // vertical scroll position
    HtmlPageKind kind = HtmlPageKind::Page;
};

class HtmlHistory {
public:
    static constexpr int kMaxEntries = 20;

    // The entry becomes the newest; the entries newer than the current one
    // go, and the oldest beyond kMaxEntries.
    void Add(HtmlHistoryEntry entry);
    // Whether SetIndex would move: in range and not the current index.
    bool CanGo(int index) const;
    void SetIndex(int index);

    int Index() const { return index_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const HtmlHistoryEntry& At(int index) const
    {
        return entries_[static_cast<std::size_t>(index)];
    }
    // The current entry, nullptr when there is none.
    HtmlHistoryEntry* Current();

    std::vector<std::string> Files() const;
    std::vector<std::string> Titles() const;

private:
    std::vector<HtmlHistoryEntry> entries_;
    int index_ = 0;
};

}  // namespace lectern
