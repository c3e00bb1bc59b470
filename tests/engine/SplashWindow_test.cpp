/*
 * Checks that the splash text, fields split by asterisks, gives the progress bar its step, left,
 * top, width and height after the picture name, and that extreme numbers are limited.
 */
#include "engine/SplashWindow.h"

#include "resources/ValueForms.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

TEST(SplashWindow, TheBarTakesItsStepAndPlaceFromTheText)
{
    const SplashWindow splash("none.bmp*25*4*6*80*10");
    ASSERT_NE(splash.Bar(), nullptr);
    EXPECT_EQ(splash.Step(), 25);
    EXPECT_EQ(splash.Bar()->geometry(), QRect(4, 6, 80, 10));
}

TEST(SplashWindow, AbsurdNumbersStayWithinWhatAScreenShows)
{
    // The largest and smallest 32-bit values are cut to plus or minus kMaxScreenPixels.
    SplashWindow splash("none.bmp*2147483647*2147483647*-2147483648*2147483647*2147483647");
    EXPECT_EQ(splash.Step(), kMaxScreenPixels);
    EXPECT_EQ(splash.Bar()->geometry(),
              QRect(kMaxScreenPixels, -kMaxScreenPixels, kMaxScreenPixels, kMaxScreenPixels));
    // Advancing twice with so large a step must still leave the bar within 0 to 100.
    splash.Advance();
    splash.Advance();
    EXPECT_GE(splash.Bar()->value(), 0);
    EXPECT_LE(splash.Bar()->value(), 100);
}

}  // namespace
}  // namespace lectern::test
