/*
 * Keeps the entries in one vector and reads their fields from separated texts. ReadValues creates
 * entries, while ReadNames, ReadKinds, ReadFlags, ReadFirsts and ReadLasts only fill entries that
 * exist, matched by position, so ReadValues or Add has to come first. Access by index goes through
 * At for writing and Get for reading, which hold the range checks. RandomPermutation replaces the
 * whole contents with plain entries.
 */
#include "resources/IntList.h"

#include "resources/RandomSource.h"
#include "resources/ValueForms.h"

#include <algorithm>

namespace lectern {
namespace {

std::string CutName(std::string_view name)
{
    return std::string(name.substr(0, std::min(name.size(), IntList::kMaxName)));
}

}  // namespace

int IntList::Add(std::int32_t value)
{
    IntListItem& item = items_.emplace_back();
    item.value = value;
    return Count();
}

// The pointer is good only until the list grows or is cleared; the setters use it at once.
IntListItem* IntList::At(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

const IntListItem& IntList::Get(int index) const
{
    // A static entry, so that Name can return a reference that outlives the call even for an index
    // outside the list.
    static const IntListItem kNone;
    if (index < 0 || index >= Count())
        return kNone;
    return items_[static_cast<std::size_t>(index)];
}

std::int32_t IntList::Value(int index) const { return Get(index).value; }
std::int32_t IntList::Kind(int index) const { return Get(index).kind; }
const std::string& IntList::Name(int index) const { return Get(index).name; }
bool IntList::NeedsTitle(int index) const { return Get(index).needsTitle; }
std::int32_t IntList::First(int index) const { return Get(index).first; }
std::int32_t IntList::Last(int index) const { return Get(index).last; }

void IntList::SetKind(int index, std::int32_t kind)
{
    if (IntListItem* item = At(index))
        item->kind = kind;
}

void IntList::SetName(int index, std::string_view name)
{
    if (IntListItem* item = At(index))
        item->name = CutName(name);
}

void IntList::SetNeedsTitle(int index, bool needsTitle)
{
    if (IntListItem* item = At(index))
        item->needsTitle = needsTitle;
}

void IntList::SetFirst(int index, std::int32_t first)
{
    if (IntListItem* item = At(index))
        item->first = first;
}

void IntList::SetLast(int index, std::int32_t last)
{
    if (IntListItem* item = At(index))
        item->last = last;
}

int IntList::IndexOf(std::int32_t value) const
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [value](const IntListItem& item) { return item.value == value; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

std::int64_t IntList::Sum() const
{
    // 64 bits, because two values of 2000000000 already add up to more than a 32-bit integer
    // holds.
    std::int64_t sum = 0;
    for (const IntListItem& item : items_)
        sum += item.value;
    return sum;
}

void IntList::RandomPermutation(int n, RandomSource& random)
{
    // Tested before Reseed and Clear, so a refused n changes neither the generator nor the list.
    if (n <= 0)
        return;
    random.Reseed();
    Clear();
    // Draw until every value has turned up; n is a handful of answers.
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    // Count() doubles as the number of values found, which works only because the list was
    // cleared. With n = 3, draws of 1, 1, 0, 2 give the order 1, 0, 2; the second 1 is discarded.
    while (Count() < n) {
        const int r = random.Below(n);
        if (!taken[static_cast<std::size_t>(r)]) {
            taken[static_cast<std::size_t>(r)] = true;
            Add(r);
        }
    }
}

int IntList::ReadValues(std::string_view text, std::string_view separator)
{
    std::string rest = Trim(text);
    int read = 0;
    while (!rest.empty()) {
        // Each call takes the next item off the front of rest, which is what ends the loop. "3;5"
        // cut at ";" appends 3 and 5 after any entries already there and yields 2.
        Add(TextToInt(CutToken(rest, separator)));
        ++read;
    }
    return read;
}

template <typename Assign>
void IntList::ReadEach(std::string_view text, std::string_view separator, Assign assign)
{
    std::string rest = Trim(text);
    // Stops at the shorter of the two: surplus items are never converted, so a malformed one among
    // them does not throw, and entries without an item keep their old field.
    for (std::size_t k = 0; k < items_.size() && !rest.empty(); ++k)
        assign(items_[k], CutToken(rest, separator));
}

void IntList::ReadNames(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](IntListItem& item, const std::string& part) { item.name = CutName(part); });
}

void IntList::ReadKinds(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](IntListItem& item, const std::string& part) { item.kind = TextToInt(part); });
}

void IntList::ReadFlags(std::string_view text, std::string_view separator)
{
    // "1;0;2" gives true, false, false: numbers other than 1 all mean no title.
    ReadEach(text, separator,
             [](IntListItem& item, const std::string& part) { item.needsTitle = TextToInt(part) == 1; });
}

void IntList::ReadFirsts(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](IntListItem& item, const std::string& part) { item.first = TextToInt(part); });
}

void IntList::ReadLasts(std::string_view text, std::string_view separator)
{
    ReadEach(text, separator, [](IntListItem& item, const std::string& part) { item.last = TextToInt(part); });
}

}  // namespace lectern
