/*
 * Keeps a list of integers, where an item also carries a kind, a name, a title flag and a first
 * and last number. Add and ReadValues append items and so set the length; the other Read methods
 * walk the existing items from the front and fill one field each, so the values have to be read
 * before them. Lookups by index go through Get and changes through At, and both tolerate an index
 * outside the list.
 */
#include "resources/uArrayInt.h"

#include "resources/uRandom.h"
#include "resources/uUtils.h"

#include <algorithm>

namespace lectern {
namespace {

// Counts bytes, which are characters in a cp1251 text, so the cut never splits a letter.
std::string CutName(std::string_view name)
{
    return std::string(name.substr(0, std::min(name.size(), TArrayInt::kMaxName)));
}

}  // namespace

// Yields the new length, not the index: the item just added stands at the result minus 1.
int TArrayInt::Add(std::int32_t value)
{
    TArrayIntItem& item = items_.emplace_back();
    item.value = value;
    return Count();
}

// Null for an index outside the list, which turns the setters below into no-ops there. The pointer
// leads into items_ and must not be kept across Clear.
TArrayIntItem* TArrayInt::At(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

const TArrayIntItem& TArrayInt::Get(int index) const
{
    // Static because Get and Name hand out references, which have to outlive the call; an index
    // outside the list reads as a default item.
    static const TArrayIntItem kNone;
    if (index < 0 || index >= Count())
        return kNone;
    return items_[static_cast<std::size_t>(index)];
}

std::int32_t TArrayInt::Value(int index) const { return Get(index).value; }
std::int32_t TArrayInt::Kind(int index) const { return Get(index).kind; }
const std::string& TArrayInt::Name(int index) const { return Get(index).name; }
bool TArrayInt::NeedsTitle(int index) const { return Get(index).needsTitle; }
std::int32_t TArrayInt::First(int index) const { return Get(index).first; }
std::int32_t TArrayInt::Last(int index) const { return Get(index).last; }

void TArrayInt::SetKind(int index, std::int32_t kind)
{
    if (TArrayIntItem* item = At(index))
        item->kind = kind;
}

void TArrayInt::SetName(int index, std::string_view name)
{
    if (TArrayIntItem* item = At(index))
        item->name = CutName(name);
}

void TArrayInt::SetNeedsTitle(int index, bool needsTitle)
{
    if (TArrayIntItem* item = At(index))
        item->needsTitle = needsTitle;
}

void TArrayInt::SetFirst(int index, std::int32_t first)
{
    if (TArrayIntItem* item = At(index))
        item->first = first;
}

void TArrayInt::SetLast(int index, std::int32_t last)
{
    if (TArrayIntItem* item = At(index))
        item->last = last;
}

// The first of equal values wins; -1 when there is none.
int TArrayInt::IndexOf(std::int32_t value) const
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [value](const TArrayIntItem& item) { return item.value == value; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// Summed in 64 bits: two items of 2147483647 give 4294967294, which 32 bits could not hold.
std::int64_t TArrayInt::Sum() const
{
    std::int64_t sum = 0;
    for (const TArrayIntItem& item : items_)
        sum += item.value;
    return sum;
}

// Leaves the numbers 0 to n-1, each once, in the order they first turn up: for n = 3 the draws 2,
// 0, 2, 1 give 2, 0, 1. An n of 0 or less returns before Clear and keeps the old items.
void TArrayInt::RandomPermutation(int n, RandomSource& random)
{
    if (n <= 0)
        return;
    random.Reseed();
    Clear();
    // Draw until every value has turned up; n is a handful of answers.
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    while (Count() < n) {
        const int r = random.Below(n);
        if (!taken[static_cast<std::size_t>(r)]) {
            taken[static_cast<std::size_t>(r)] = true;
            Add(r);
        }
    }
}

// Appends without clearing and returns how many were read, not the length. With ";" the text
// "3;5;" gives 2 items, as nothing is left after the last separator; "3;;5" throws ConversionError
// at the empty part, with 3 already added.
int TArrayInt::ReadValues(std::string_view text, std::string_view separator)
{
    std::string rest = Trim(text);
    int read = 0;
    while (!rest.empty()) {
        Add(TextToInt(CutToken(rest, separator)));
        ++read;
    }
    return read;
}

// Stops at the shorter side: surplus parts are ignored, and items without a part keep their field.
// An empty part between two separators still reaches assign, which clears a name but makes a
// number throw.
template <typename Assign>
void TArrayInt::ReadEach(std::string_view text, std::string_view separator, Assign assign)
{
    std::string rest = Trim(text);
    for (std::size_t k = 0; k < items_.size() && !rest.empty(); ++k)
        assign(items_[k], CutToken(rest, separator));
}

void TArrayInt::ReadNames(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](TArrayIntItem& item, const std::string& part) { item.name = CutName(part); });
}

void TArrayInt::ReadKinds(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](TArrayIntItem& item, const std::string& part) { item.kind = TextToInt(part); });
}

// A part of 1 sets the flag, any other integer clears it, and a part that is no integer throws.
void TArrayInt::ReadFlags(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator,
             [](TArrayIntItem& item, const std::string& part) { item.needsTitle = TextToInt(part) == 1; });
}

void TArrayInt::ReadFirsts(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](TArrayIntItem& item, const std::string& part) { item.first = TextToInt(part); });
}

void TArrayInt::ReadLasts(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](TArrayIntItem& item, const std::string& part) { item.last = TextToInt(part); });
}

}  // namespace lectern
