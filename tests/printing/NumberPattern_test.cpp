/*
 * Runs printf-like patterns through FormatNumbers and compares the text, covering patterns with
 * too few numbers, unknown specifiers and extreme values.
 */
#include "printing/NumberPattern.h"

#include "resources/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lectern::test {
namespace {

struct PatternCase {
    const char* pattern;  // UTF-8
    std::vector<double> numbers;
    const char* expected;
};

class NumberPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberPatternTest, SpecifiersTakeTheNumbersInTurn)
{
    const PatternCase& c = GetParam();
    std::string out;
    // The numbers are passed as braced lists, whose length is fixed in the source, so each count
    // needs its own call. The last branch reads two numbers; a case with more would lose the rest.
    switch (c.numbers.size()) {
    case 0: out = FormatNumbers(Utf8ToCp1251(c.pattern), {}); break;
    case 1: out = FormatNumbers(Utf8ToCp1251(c.pattern), {c.numbers[0]}); break;
    default: out = FormatNumbers(Utf8ToCp1251(c.pattern), {c.numbers[0], c.numbers[1]}); break;
    }
    EXPECT_EQ(Cp1251ToUtf8(out), c.expected);
}

// %d rounds to the nearest whole number (2.6 gives 3), a bare %f writes two decimals, and a
// specifier left without a number stays in the text as it stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPatternTest,
    ::testing::Values(PatternCase{"Страница %d из %d", {3, 12}, "Страница 3 из 12"},
                      PatternCase{"Масштаб: %.0f", {47.4}, "Масштаб: 47"},
                      PatternCase{"%.1f%%", {51.2}, "51.2%"},
                      PatternCase{"%f", {1.5}, "1.50"},
                      PatternCase{"[%5d|%-4d]", {7, 8}, "[    7|8   ]"},
                      PatternCase{"%d", {2.6}, "3"},
                      PatternCase{"%g", {40.96}, "40.96"},
                      // More specifiers than numbers, and ones that take none.
                      PatternCase{"%d и %d", {1}, "1 и %d"},
                      PatternCase{"%s %x %", {5}, "%s %x %"},
                      // No number overflows the output.
                      PatternCase{"%d", {1e300}, "1000000000000000"},
                      PatternCase{"%d", {std::nan("")}, "0"}));

TEST(NumberPatternBounds, WidthsAndPrecisionsAreBounded)
{
    // Width stops at 40: 39 spaces and the digit.
    EXPECT_EQ(FormatNumbers("%999999999d", {1}), std::string(39, ' ') + "1");
    // Precision stops at 40 too: the digit, the point and 40 decimals make 42 characters.
    EXPECT_EQ(FormatNumbers("%.99999f", {1}).size(), 42u);
}

}  // namespace
}  // namespace lectern::test
