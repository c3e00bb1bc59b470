// The navigation history of an HTML view: newest entry first, index 0 is the
// newest; at most kMaxEntries entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lectern {

class HtmlDocument;

// Text: a page made in memory (a test), which its entry keeps whole.
enum class HtmlPageKind { Page, Picture, Text };

struct HtmlHistoryEntry {
    std::string file;   // cp1251, full path; for a text, the folder of its base
    std::string title;  // cp1251
    int position = 0;   // vertical scroll position
    HtmlPageKind kind = HtmlPageKind::Page;
    // A text's page itself, with what was typed and chosen in its form
    // controls.
    std::shared_ptr<HtmlDocument> kept;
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
    // Takes an entry out; the current one stays current unless it is the one
    // taken, when the entry after it (older) becomes current.
    void Remove(int index);
    // The entry that keeps that page; -1 when none does.
    int IndexOfKept(const HtmlDocument& page) const;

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
