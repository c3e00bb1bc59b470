/*
 * Plays small GIFs made in memory through the gif control and checks the frames, delays, size,
 * messages and transparency that result. BuildGif puts the control on a green panel and hands over
 * the files; RunUntilShown then pumps the event loop until the control's own frame counter is high
 * enough, and Colour reads the frame now standing. The counter starts at 1 once a picture is
 * loaded, so the tests wait for frame 2 and up.
 */
#include "controls/AnimatedPicture.h"
#include "ControlWindow.h"
#include "controls/ParentPanel.h"
#include "support/PictureBytes.h"

#include <gmock/gmock.h>

#include <QDeadlineTimer>

namespace lectern::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
// The palette index comes first. Index 0 is left out, and the transparency test uses it as its
// transparent colour.
const std::vector<std::pair<int, QColor>> kColours = {{1, kRed}, {2, kGreen}, {3, kBlue}};

// Three frames, red, green and blue, each 30 ms.
std::string ThreeColours(QSize size = {20, 10})
{
    // GIF delays are in hundredths of a second, so 3 gives 30 ms. The -1 means no palette index is
    // transparent.
    return GifBytes(size, PlainFrames(size, {1, 2, 3}, 3), -1, kColours);
}

class AnimatedPictureTest : public ControlWindowTest {
protected:
    // The keys come last in the text so that they land in the [anim] section; a load key among
    // them is carried out while the window is built.
    AnimatedPicture& BuildGif(const std::string& keys, const std::vector<std::pair<std::string, std::string>>& files)
    {
        Build("[main]\ntype=form\nwidth=400\nheight=300\n[box]\ntype=parent_panel\nwidth=200\nheight=100\ncolor=#00FF00\n"
              "[anim]\ntype=gif\nmaster=box\n" + keys,
              files);
        Window().show();
        return Get<AnimatedPicture>("anim");
    }

    // Lets the animation run until it has shown that many frames.
    static bool RunUntilShown(const AnimatedPicture& picture, int frames)
    {
        // An animation that stops short makes the test fail after five seconds instead of hanging
        // it.
        const QDeadlineTimer deadline(5000);
        while (picture.FramesShown() < frames && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The loop also ends on the deadline, so the count decides the result.
        return picture.FramesShown() >= frames;
    }

    // One pixel is enough, as PlainFrames fills a frame with a single palette index.
    static QColor Colour(const AnimatedPicture& picture) { return picture.Frame().pixelColor(0, 0); }
};

TEST_F(AnimatedPictureTest, PlaysItsFramesInOrderOverAndOverAtThePicturesSize)
{
    AnimatedPicture& picture = BuildGif("left=5\nload=anim.gif\n", {{"anim.gif", ThreeColours()}});
    EXPECT_EQ(picture.geometry(), QRect(5, 0, 20, 10));
    EXPECT_EQ(Colour(picture), kRed);
    EXPECT_EQ(picture.FrameDelay(), 30);
    std::vector<QColor> seen{Colour(picture)};
    // Loading already showed frame 1. Seven frames make two full rounds and the start of a third:
    // frame 4 is red again, and so is frame 7.
    for (int frame = 2; frame <= 7; ++frame) {
        ASSERT_TRUE(RunUntilShown(picture, frame));
        seen.push_back(Colour(picture));
    }
    EXPECT_THAT(seen, ElementsAre(kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed));
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(AnimatedPictureTest, TheSameNameDoesNothingAndAnotherReplacesTheAnimationAndTheSize)
{
    AnimatedPicture& picture = BuildGif("load=anim.gif\n", {{"anim.gif", ThreeColours()},
                                                             {"small.gif", ThreeColours({6, 4})}});
    // The file changes to 50 by 50 under the same name. A size still at 20 by 10 shows that it was
    // not read again.
    Folder().Write("anim.gif", ThreeColours({50, 50}));
    picture.LoadPicture("anim.gif");
    EXPECT_EQ(picture.size(), QSize(20, 10));
    picture.LoadPicture("small.gif");
    EXPECT_EQ(picture.size(), QSize(6, 4));
    // The counter starts afresh with the new animation.
    EXPECT_EQ(picture.FramesShown(), 1);
    EXPECT_EQ(picture.PictureName(), "small.gif");
}

TEST_F(AnimatedPictureTest, DelaysOfTenMillisecondsOrLessAreShownAsBrowsersShowThem)
{
    // Hundredths of a second in the file, then the milliseconds expected: 1 means 10 ms and is
    // raised to 100, while 2 means 20 ms and is kept.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 100}, {2, 20}, {50, 500}};
    for (const auto& [centiseconds, shown] : cases) {
        AnimatedPicture& picture =
            BuildGif("load=anim.gif\n", {{"anim.gif", GifBytes({4, 4}, PlainFrames({4, 4}, {1, 2}, centiseconds))}});
        EXPECT_EQ(picture.FrameDelay(), shown) << centiseconds;
    }
}

TEST_F(AnimatedPictureTest, ThousandsOfFramesAreReadOneAtATime)
{
    std::vector<std::uint8_t> indices(5000);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>(1 + i % 3);
    // The indices run 1, 2, 3, 1 and so on, so the fourth frame is red again.
    AnimatedPicture& picture =
        BuildGif("load=anim.gif\n", {{"anim.gif", GifBytes({4, 4}, PlainFrames({4, 4}, indices, 2), -1, kColours)}});
    EXPECT_EQ(picture.FramesShown(), 1);
    EXPECT_EQ(picture.FrameDelay(), 20);
    ASSERT_TRUE(RunUntilShown(picture, 4));
    EXPECT_EQ(Colour(picture), kRed);
}

TEST_F(AnimatedPictureTest, APictureOfOneFrameStandsStill)
{
    AnimatedPicture& picture =
        BuildGif("load=still.gif\n", {{"still.gif", GifBytes({8, 8}, PlainFrames({8, 8}, {2}, 0), -1, kColours)}});
    // With nothing to follow, the delay is 0 and not the 100 ms that a zero delay gets in a
    // picture of several frames.
    EXPECT_EQ(picture.FrameDelay(), 0);
    EXPECT_EQ(Colour(picture), kGreen);
}

TEST_F(AnimatedPictureTest, AnAnimationCutShortPlaysWhatItHas)
{
    const std::string whole = ThreeColours();
    // The last frame breaks off in the middle of its data.
    const std::string cut = whole.substr(0, whole.size() - 150);
    AnimatedPicture& picture = BuildGif("load=cut.gif\n", {{"cut.gif", cut}});
    EXPECT_EQ(Colour(picture), kRed);
    // The file holds three frames at most, so a fourth one shown means that playing went on past
    // the break.
    ASSERT_TRUE(RunUntilShown(picture, 4));
    EXPECT_GE(picture.FrameDelay(), 30);
    EXPECT_THAT(Messages().Texts(), IsEmpty());
}

TEST_F(AnimatedPictureTest, WhatIsNoGifOrTooLargeSaysSoAndTheOldAnimationStays)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The content decides, not the name: a sound PNG called .gif is refused too. A huge frame and
    // a small frame on a huge screen end in different messages.
    const Case cases[] = {
        {"text.gif", "GIF? no", "Рисунок не может быть показан: text.gif"},
        {"png.gif", PictureBytes({10, 10}, Qt::green, "PNG"), "Рисунок не может быть показан: png.gif"},
        {"huge.gif", GifBytes({30000, 30000}, {{{1}, 10, {30000, 30000}}}), "Рисунок слишком велик: huge.gif"},
        // A small frame on a huge screen: Qt refuses to draw the screen.
        {"screen.gif", GifBytes({30000, 30000}, {{{1}, 10, {1, 1}}}), "Рисунок не может быть показан: screen.gif"},
        {"empty.gif", GifBytes({0, 0}, {{{}, 10, {0, 0}}}), "Рисунок не может быть показан: empty.gif"},
        {"header.gif", ThreeColours().substr(0, 30), "Рисунок не может быть показан: header.gif"},
    };
    for (const Case& c : cases) {
        AnimatedPicture& picture = BuildGif("load=anim.gif\n", {{"anim.gif", ThreeColours()}, {c.name, c.bytes}});
        // Only what the second load reports may count.
        Messages().Clear();
        picture.LoadPicture(c.name);
        EXPECT_THAT(Messages().Utf8(), ElementsAre(c.message));
        EXPECT_EQ(picture.size(), QSize(20, 10)) << c.name;
        EXPECT_FALSE(picture.Frame().isNull()) << c.name;
    }
    // Without an earlier animation there is nothing to keep, so the frame stays null.
    AnimatedPicture& picture = BuildGif("load=missing.gif\n", {});
    EXPECT_EQ(Messages().Utf8().size(), 1u);
    EXPECT_TRUE(picture.Frame().isNull());
}

// The look is the behaviour: the transparent colour shows the container.
TEST_F(AnimatedPictureTest, TheTransparentColourShowsTheContainerBehind)
{
    // The left half keeps index 0, the right half gets index 1. Pixel (15, 5) is entry 5 * 20 + 15
    // = 115 and thus red.
    std::vector<std::uint8_t> pixels(20 * 10, 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            pixels[static_cast<std::size_t>(y * 20 + x)] = 1;
    }
    BuildGif("load=half.gif\n", {{"half.gif", GifBytes({20, 10}, {{pixels, 0, {}}}, 0, kColours)}});
    // The panel is grabbed, not the control, because its green can only be seen through the
    // control when both are painted together.
    const QImage shot = Get<ParentPanel>("box").grab().toImage();
    EXPECT_EQ(shot.pixelColor(3, 5), kGreen);
    EXPECT_EQ(shot.pixelColor(15, 5), kRed);
}

}  // namespace
}  // namespace lectern::test
