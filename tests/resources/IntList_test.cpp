/*
 * Checks a list of integers whose entries each carry a kind, a name, a title flag and a first and
 * last number. The tests fill their lists through Add, ReadValues or RandomPermutation and read
 * the entries back by zero-based index. The other Read calls only fill in entries that are already
 * there, so values have to be added before them. Random orders are drawn from a RandomSource that
 * the caller passes in and whose state moves on from call to call.
 */
#include "resources/IntList.h"
#include "resources/RandomSource.h"
#include "resources/ValueForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lectern {
namespace {

// Copies the values into a vector, so that a whole list, order included, can be compared in one
// expectation.
std::vector<int> Values(const IntList& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list.Value(i));
    return values;
}

TEST(IntList, AppendsEntriesWithTheirDefaults)
{
    IntList list;
    EXPECT_EQ(list.IndexOf(5), -1);
    // Add returns the count after adding, not the new index: the first 5 gives 1 but lies at index
    // 0. Of the two fives, IndexOf finds the earlier.
    EXPECT_EQ(list.Add(5), 1);
    EXPECT_EQ(list.Add(3), 2);
    EXPECT_EQ(list.Add(5), 3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Sum(), 13);
    EXPECT_EQ(list.IndexOf(5), 0);
    EXPECT_EQ(list.IndexOf(3), 1);
    EXPECT_EQ(list.IndexOf(7), -1);
    EXPECT_EQ(list.Kind(1), 0);
    EXPECT_EQ(list.Name(1), "");
    EXPECT_TRUE(list.NeedsTitle(1));
    EXPECT_EQ(list.First(1), 1);
    EXPECT_EQ(list.Last(1), 0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Sum(), 0);
}

TEST(IntList, SettersIgnoreIndicesOutsideTheList)
{
    IntList list;
    list.Add(1);
    // In a list of one entry, -1 lies before it, 1 is the first index past the end and 5 is
    // further out. Setters must neither grow the list nor touch entry 0, and getters answer with 0
    // or an empty name.
    for (int index : {-1, 1, 5}) {
        list.SetKind(index, 9);
        list.SetName(index, "x");
        list.SetNeedsTitle(index, false);
        list.SetFirst(index, 9);
        list.SetLast(index, 9);
        EXPECT_EQ(list.Value(index), 0);
        EXPECT_EQ(list.Name(index), "");
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Kind(0), 0);
    EXPECT_TRUE(list.NeedsTitle(0));
    list.SetKind(0, 5);
    list.SetFirst(0, 2);
    list.SetLast(0, 4);
    list.SetNeedsTitle(0, false);
    EXPECT_EQ(list.Kind(0), 5);
    EXPECT_EQ(list.First(0), 2);
    EXPECT_EQ(list.Last(0), 4);
    EXPECT_FALSE(list.NeedsTitle(0));
}

TEST(IntList, NamesAreCutTo255Bytes)
{
    IntList list;
    list.Add(1);
    list.SetName(0, std::string(300, 'n'));
    EXPECT_EQ(list.Name(0), std::string(255, 'n'));
    // The first item loses its 256th byte; x has no entry to go to, as the list holds only one.
    list.ReadNames(std::string(256, 'm') + ";x", ";");
    EXPECT_EQ(list.Name(0), std::string(255, 'm'));
}

TEST(IntList, RandomPermutationHoldsEveryValueOnce)
{
    RandomSource random;
    for (int n : {1, 4, 9}) {
        IntList list;
        list.Add(77);
        list.RandomPermutation(n, random);
        std::vector<int> values = Values(list);
        std::sort(values.begin(), values.end());
        // For n = 4 the sorted values must be 0, 1, 2, 3. The 77 added before is gone, because the
        // permutation replaces the list.
        std::vector<int> expected(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(values, expected) << n;
    }
}

TEST(IntList, RandomPermutationOfNothingKeepsTheList)
{
    RandomSource random = RandomSource::Seeded(1);
    IntList list;
    list.Add(7);
    list.Add(8);
    list.Add(9);
    list.RandomPermutation(0, random);
    list.RandomPermutation(-2, random);
    EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 9}));
}

TEST(IntList, ASeededSourceGivesRepeatableOrdersThatVary)
{
    RandomSource first = RandomSource::Seeded(42);
    RandomSource second = RandomSource::Seeded(42);
    std::set<std::vector<int>> orders;
    // Both sources make the same draws in step, so the two lists must match in each round, while
    // the 20 rounds together must show at least two different orders.
    for (int round = 0; round < 20; ++round) {
        IntList a;
        IntList b;
        a.RandomPermutation(5, first);
        b.RandomPermutation(5, second);
        EXPECT_EQ(Values(a), Values(b));
        orders.insert(Values(a));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(IntList, ReadValuesAppendsOneEntryPerItem)
{
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    // A separator at the end adds no empty item, and blanks around the text or after a separator
    // are ignored.
    const Case cases[] = {
        {"3;5;", {3, 5}}, {" 3;5 ", {3, 5}}, {"", {}}, {"  ", {}}, {"7", {7}}, {"1; 2", {1, 2}},
    };
    for (const Case& c : cases) {
        IntList list;
        EXPECT_EQ(list.ReadValues(c.text, ";"), static_cast<int>(c.values.size())) << c.text;
        EXPECT_EQ(Values(list), c.values) << c.text;
    }
}

TEST(IntList, AMalformedItemThrowsAfterTheItemsBeforeIt)
{
    IntList list;
    EXPECT_THROW(list.ReadValues("3;x;5", ";"), ConversionError);
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
    list.Clear();
    // An empty item between two separators is malformed, unlike the nothing after a trailing one.
    // The 3 read before it stays.
    EXPECT_THROW(list.ReadValues("3;;5", ";"), ConversionError);
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
    list.Add(4);
    // The list is now 3, 4. The 2 reaches entry 0 before y throws, so entry 1 keeps its default
    // first of 1.
    EXPECT_THROW(list.ReadFirsts("2;y", ";"), ConversionError);
    EXPECT_EQ(list.First(0), 2);
    EXPECT_EQ(list.First(1), 1);
}

TEST(IntList, ReadersAssignItemsToEntriesInOrder)
{
    IntList list;
    list.ReadValues("2;2;2", ";");
    // Blanks are trimmed at the ends of the whole text but not before a separator, so the second
    // name keeps its blank. The fourth name has no entry and is dropped.
    list.ReadNames(" a.xml;b.xml ;c.xml;d.xml ", ";");
    list.ReadKinds("5", ";");
    // Only 1 gives true: both 0 and 7 turn off the flag, which is true by default.
    list.ReadFlags("0;1;7", ";");
    list.ReadFirsts("2;3", ";");
    list.ReadLasts("0;9", ";");
    EXPECT_EQ(list.Name(0), "a.xml");
    EXPECT_EQ(list.Name(1), "b.xml ");
    EXPECT_EQ(list.Name(2), "c.xml");
    EXPECT_EQ(list.Kind(0), 5);
    EXPECT_EQ(list.Kind(1), 0);
    EXPECT_FALSE(list.NeedsTitle(0));
    EXPECT_TRUE(list.NeedsTitle(1));
    EXPECT_FALSE(list.NeedsTitle(2));
    EXPECT_EQ(list.First(0), 2);
    EXPECT_EQ(list.First(1), 3);
    EXPECT_EQ(list.First(2), 1);
    EXPECT_EQ(list.Last(1), 9);
    EXPECT_EQ(list.Last(2), 0);
    EXPECT_EQ(list.Count(), 3);
}

TEST(IntList, ReadersDoNothingOnAnEmptyListOrText)
{
    IntList empty;
    empty.ReadNames("a;b", ";");
    // The x is no number, yet nothing is thrown, as there is no entry to fill.
    empty.ReadKinds("x", ";");
    EXPECT_EQ(empty.Count(), 0);
    IntList list;
    list.Add(1);
    list.ReadKinds("   ", ";");
    list.ReadNames("", ";");
    EXPECT_EQ(list.Kind(0), 0);
    EXPECT_EQ(list.Name(0), "");
}

}  // namespace
}  // namespace lectern
