/*
 * Pins the arithmetic behind the preview: zoom from a list entry, page size in pixels from paper
 * inches, and placement of one or two pages in the scroll box.
 */
#include "printing/PreviewLayout.h"

#include "resources/TextCodec.h"

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// An A4 sheet in a scroll box of 880 x 540 at 96 pixels per inch.
const QSizeF kA4(8.27, 11.69);
const QSize kClient(880, 540);

struct ZoomCase {
    int entry;
    double expected;
};

class ZoomEntryTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomEntryTest, EachEntryGivesItsZoom)
{
    EXPECT_NEAR(ZoomForEntry(GetParam().entry, 0.7, kA4, kClient, 96), GetParam().expected, 1e-9);
}

// Fitting leaves ten pixels on each side: 540 - 20 over 96 over 11.69 for the height, 880 - 20
// over 96 over 8.27 for the width. Entry 2 keeps the zoom passed in, and an index outside the list
// gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomEntryTest,
                         ::testing::Values(ZoomCase{0, 520 / 96.0 / 11.69}, ZoomCase{1, 860 / 96.0 / 8.27},
                                           ZoomCase{2, 0.7}, ZoomCase{3, 0.25}, ZoomCase{6, 1.0},
                                           ZoomCase{8, 1.5}, ZoomCase{11, 4.0}, ZoomCase{12, 1.0},
                                           ZoomCase{-1, 1.0}));

TEST(PreviewLayoutTest, TheEntriesAreTheTwelveOfTheZoomBox)
{
    const auto& entries = ZoomEntries();
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(Cp1251ToUtf8(entries[0]), "Страница целиком");
    EXPECT_EQ(Cp1251ToUtf8(entries[1]), "По ширине страницы");
    EXPECT_EQ(Cp1251ToUtf8(entries[2]), "Вручную");
    EXPECT_EQ(entries[8], "150%");
    EXPECT_EQ(entries[11], "400%");
}

TEST(PreviewLayoutTest, APageWithoutSizeKeepsTheZoom)
{
    // A default QSizeF measures -1 by -1, which no zoom can be fitted to.
    EXPECT_DOUBLE_EQ(ZoomForEntry(kZoomWholePage, 0.7, QSizeF(), kClient, 96), 0.7);
    EXPECT_DOUBLE_EQ(ZoomForEntry(kZoomPageWidth, 0.7, QSizeF(), kClient, 96), 0.7);
}

TEST(PreviewLayoutTest, PageSizesAreRoundedAtTheScreensResolution)
{
    EXPECT_EQ(PageBoxSize(kA4, 96, 1.5), QSize(1191, 1683));
    EXPECT_EQ(PageBoxSize(kA4, 120, 0.5), QSize(496, 701));
}

TEST(PreviewLayoutTest, SmallPagesAreCentredAndLargeOnesStartTenPixelsIn)
{
    const PreviewPlacement small = PlacePages({200, 300}, false, {800, 500});
    EXPECT_EQ(small.background, QRect(0, 0, 799, 499));
    // Centred in the 799 by 499 background: (799 - 200) / 2 and (499 - 300) / 2, rounded down.
    EXPECT_EQ(small.first, QRect(299, 99, 200, 300));

    const PreviewPlacement two = PlacePages({200, 300}, true, {800, 500});
    // Two pages with a gap of 20 take 420, so the first starts at (799 - 420) / 2, rounded down to
    // 189, and the second 220 further on.
    EXPECT_EQ(two.first.topLeft(), QPoint(189, 99));
    EXPECT_EQ(two.second.topLeft(), QPoint(409, 99));

    const PreviewPlacement large = PlacePages({1000, 1400}, true, {800, 500});
    // 10 + 1000 + 20 + 1000 + 10 across and 10 + 1400 + 10 down: the background outgrows the
    // client area.
    EXPECT_EQ(large.background, QRect(0, 0, 2040, 1420));
    EXPECT_EQ(large.first.topLeft(), QPoint(10, 10));
    EXPECT_EQ(large.second.topLeft(), QPoint(1030, 10));
}

}  // namespace
}  // namespace lectern::test
