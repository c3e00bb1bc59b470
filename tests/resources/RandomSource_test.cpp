/*
 * Checks that Below(n) gives numbers from 0 to n - 1, and 0 when n is zero or less.
 */
#include "resources/RandomSource.h"

#include <gtest/gtest.h>

#include <set>

namespace lectern {
namespace {

TEST(RandomSource, BelowStaysInRange)
{
    // With a fixed seed the 500 draws do not change from run to run.
    RandomSource random = RandomSource::Seeded(3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int r = random.Below(6);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 6);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-5), 0);
}

}  // namespace
}  // namespace lectern
