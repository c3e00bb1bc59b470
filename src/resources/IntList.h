// An ordered list of integer entries with a few extra fields: the question
// file list of the course options and the answer-order permutations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class RandomSource;

struct IntListItem {
    std::int32_t value = 0;
    std::int32_t kind = 0;
    std::string name;  // at most 255 bytes
    bool needsTitle = true;
    std::int32_t first = 1;
    std::int32_t last = 0;
};

class IntList {
public:
    static constexpr std::size_t kMaxName = 255;

    // Appends an entry with the defaults; yields the new count.
    int Add(std::int32_t value);
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

    // Getters of an index outside the list yield the defaults of a new entry
    // (value 0); setters ignore it.
    std::int32_t Value(int index) const;
    std::int32_t Kind(int index) const;
    void SetKind(int index, std::int32_t kind);
    const std::string& Name(int index) const;
    void SetName(int index, std::string_view name);  // cut to 255 bytes
    bool NeedsTitle(int index) const;
    void SetNeedsTitle(int index, bool needsTitle);
    std::int32_t First(int index) const;
    void SetFirst(int index, std::int32_t first);
    std::int32_t Last(int index) const;
    void SetLast(int index, std::int32_t last);

    // First index holding the value, or -1.
    int IndexOf(std::int32_t value) const;
    std::int64_t Sum() const;

    // The list becomes a random order of 0 .. n - 1 (the generator is reseeded
    // first); n <= 0 leaves the list as it was.
    void RandomPermutation(int n, RandomSource& random);

    // The readers of ";"-lists. Each trims the whole text and cuts it at the
    // separator. A malformed number throws ConversionError; the items before it
    // have taken effect.
    // Appends one entry per item; yields the number of items.
    int ReadValues(std::string_view text, std::string_view separator);
    // Assign item k to entry k; items beyond the entries are ignored.
    void ReadNames(std::string_view text, std::string_view separator);
    void ReadKinds(std::string_view text, std::string_view separator);
    // An entry needs a title exactly when its item's number is 1.
    void ReadFlags(std::string_view text, std::string_view separator);
    void ReadFirsts(std::string_view text, std::string_view separator);
    void ReadLasts(std::string_view text, std::string_view separator);

    const std::vector<IntListItem>& Items() const { return items_; }

private:
    IntListItem* At(int index);
    const IntListItem& Get(int index) const;
    template <typename Assign>
    void ReadEach(std::string_view text, std::string_view separator, Assign assign);

    std::vector<IntListItem> items_;
};

}  // namespace lectern
