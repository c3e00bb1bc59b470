/*
 * Plays generated tones and a small video clip through the media player control and checks it
 * against the track bar linked to it. BuildPlayer sets up a panel holding bar and player, and the
 * tests then send media verbs through the engine or mouse and key events to the bar. Playback
 * reports length, position and frames through the event loop, so tests wait with WaitUntil before
 * they compare such values. Tests that need the position to advance or frames to arrive are
 * skipped on machines without audio.
 */
#include "controls/MediaPlayer.h"

#include "ControlWindow.h"
#include "controls/Panel.h"
#include "controls/TrackBar.h"
#include "controls/VideoSurface.h"
#include "resources/Paths.h"
#include "support/MediaSupport.h"

#include <QFile>
#include <QKeyEvent>

namespace lectern::test {
namespace {

// Bar and player share the panel as their master, which the video test needs: it compares the
// stacking order of the bar and the picture inside one parent.
const std::string kForm = "[main]\ntype=form\nwidth=400\nheight=300\n"
                          "[pan]\ntype=panel\nalign=client\n"
                          "[bar]\ntype=track_bar\nmaster=pan\nleft=10\ntop=250\nwidth=380\n";

// LECTERN_FIXTURES must be a string literal, because it is joined to "/media/" at compile time.
// The file is read without text mode, so the bytes of the clip stay unchanged.
std::string Fixture(const char* name)
{
    QFile file(QStringLiteral(LECTERN_FIXTURES "/media/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

class MediaPlayerTest : public ControlWindowTest {
protected:
    // The keys are appended in the order given, and that order matters: track_bar has to precede
    // load for the bar to get the length of that load. Both tones are written for every build, the
    // short one lasting 600 milliseconds.
    MediaPlayer& BuildPlayer(const std::string& keys, int toneMilliseconds = 3000)
    {
        Build(kForm + "[clip]\ntype=media\nmaster=pan\n" + keys,
              {{"sound/tone.wav", ToneWav(toneMilliseconds)}, {"sound/short.wav", ToneWav(600)}});
        Window().show();
        return Get<MediaPlayer>("clip");
    }

    TrackBar& Bar() { return Get<TrackBar>("bar"); }

    void Run(const std::string& action) { Engine().RunAction(action); }
};

TEST_F(MediaPlayerTest, TheLoadKeyPlaysTheFileUnderTheProgramFolderAndSizesTheBar)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\tone.wav\n");
    // The name keeps the backslash from the key, although the file was written with a forward
    // slash.
    EXPECT_EQ(player.MediaName(), ProgramFolder() + "sound\\tone.wav");
    EXPECT_EQ(player.LinkedTrackBar(), &Bar());
    EXPECT_TRUE(player.Following());
    EXPECT_EQ(player.Playback().CurrentState(), MediaPlayback::State::Playing);
    // The length arrives after loading has begun, so the maximum has to be waited for. The bar
    // counts milliseconds: a 3000 ms tone must end up between 2900 and 3100.
    EXPECT_TRUE(WaitUntil([&] { return Bar().maximum() > 2900; }));
    EXPECT_LE(Bar().maximum(), 3100);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(MediaPlayerTest, TheBarFollowsThePlaybackUntilPaused)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\tone.wav\n");
    ASSERT_TRUE(WaitUntil([&] { return Bar().value() >= 300; }));
    Run("media_pause*clip");
    EXPECT_FALSE(player.Following());
    EXPECT_EQ(player.Playback().CurrentState(), MediaPlayback::State::Paused);
    // The first wait lets an update already under way reach the bar; the second then shows that
    // the bar really stands still.
    RunEventsFor(350);
    const int paused = Bar().value();
    RunEventsFor(350);
    EXPECT_EQ(Bar().value(), paused);
    // Pausing again plays on, but the bar waits for the next media_play.
    Run("media_pause*clip");
    EXPECT_EQ(player.Playback().CurrentState(), MediaPlayback::State::Playing);
    EXPECT_FALSE(player.Following());
    Run("media_play*clip");
    EXPECT_TRUE(player.Following());
    EXPECT_TRUE(WaitUntil([&] { return Bar().value() > paused + 100; }));
}

TEST_F(MediaPlayerTest, StopThenPlayStartsFromTheBeginning)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\tone.wav\n");
    // Playing to at least 800 makes the later check meaningful: a position below 700 after
    // media_play can't come from resuming where playback stopped.
    ASSERT_TRUE(WaitUntil([&] { return player.Playback().Position() >= 800; }));
    Run("media_stop*clip");
    EXPECT_FALSE(player.Following());
    EXPECT_EQ(Bar().value(), 0);
    // The position may return to zero later than the bar, which is already at 0 when the verb
    // returns.
    EXPECT_TRUE(WaitUntil([&] { return player.Playback().Position() == 0; }));
    Run("media_play*clip");
    ASSERT_TRUE(WaitUntil([&] { return player.Playback().Position() > 0; }));
    EXPECT_LT(player.Playback().Position(), 700);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(MediaPlayerTest, PressingAndReleasingTheBarJumpsThereAndTellsWhere)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\tone.wav\n");
    // Kept as a reference, so the entries added by the mouse events below can be read from it
    // afterwards.
    auto& handed = HandOvers();
    ASSERT_TRUE(WaitUntil([&] { return Bar().maximum() > 2900; }));
    Mouse(Bar(), QEvent::MouseButtonPress, QPoint(2, Bar().height() / 2));
    EXPECT_FALSE(player.Following());
    EXPECT_EQ(player.Playback().CurrentState(), MediaPlayback::State::Stopped);
    // Stands in for dragging: the value changes between press and release, and the release must
    // jump to 1500 and report it.
    Bar().setValue(1500);
    Mouse(Bar(), QEvent::MouseButtonRelease, QPoint(2, Bar().height() / 2));
    EXPECT_TRUE(player.Following());
    EXPECT_EQ(player.Playback().CurrentState(), MediaPlayback::State::Playing);
    EXPECT_TRUE(WaitUntil([&] { return player.Playback().Position() >= 1500; }));
    ASSERT_EQ(handed.size(), 2u);
    // rfind with position 0 tests for a prefix. The value after it depends on where the press
    // landed, so it is left out of the check.
    EXPECT_EQ(handed[0].action.rfind("media_track_down*", 0), 0u);
    EXPECT_EQ(handed[1].action, "media_track_up*1500");
    EXPECT_EQ(handed[1].x, 0);
    EXPECT_EQ(handed[1].y, 0);
    EXPECT_EQ(handed[1].height, 0);
}

TEST_F(MediaPlayerTest, AKeyThatMovesTheBarJumpsThereToo)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\tone.wav\n");
    auto& handed = HandOvers();
    ASSERT_TRUE(WaitUntil([&] { return Bar().maximum() > 2900; }));
    // Stopping puts the bar at 0, so a value above 0 further down proves that the key moved it.
    Run("media_stop*clip");
    QKeyEvent end(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(&Bar(), &end);
    ASSERT_GT(Bar().value(), 0);
    // One key press gives the same pair of actions as a press and release of the mouse, the second
    // carrying the new value.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].action, "media_track_up*" + std::to_string(Bar().value()));
    EXPECT_TRUE(player.Following());
}

TEST_F(MediaPlayerTest, ABarPastTheEndOfTheMediaStopsAtItsEnd)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\nload=sound\\short.wav\n");
    ASSERT_TRUE(WaitUntil([&] { return player.Playback().Length() > 0; }));
    Run("media_stop*clip");
    // The bar would clamp 90'000 to its maximum of about 600, so the range is widened first to get
    // a target far beyond the end of the media.
    Bar().setMaximum(100'000);
    Bar().setValue(90'000);
    // The release alone sets off the jump; no press comes before it here.
    Mouse(Bar(), QEvent::MouseButtonRelease, QPoint(2, 2));
    RunEventsFor(50);
    EXPECT_LE(player.Playback().Position(), player.Playback().Length());
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(MediaPlayerTest, ABarLinkedAfterTheLoadKeyGetsItsLengthOnlyAtTheNextLoad)
{
    MediaPlayer& player = BuildPlayer("load=sound\\tone.wav\ntrack_bar=bar\n");
    ASSERT_TRUE(WaitUntil([&] { return player.Playback().Length() > 0; }));
    // Gives a late length the chance to reach the bar, so that the unchanged maximum below means
    // something.
    RunEventsFor(50);
    EXPECT_EQ(Bar().maximum(), 10);
    EXPECT_FALSE(player.Following());
    Run("media_load*clip*sound\\short.wav");
    EXPECT_TRUE(WaitUntil([&] { return Bar().maximum() > 500 && Bar().maximum() < 700; }));
    EXPECT_TRUE(player.Following());
}

TEST_F(MediaPlayerTest, ATrackBarKeyNamingNoTrackBarIsReportedAndLinksNothing)
{
    // The name does exist but belongs to a panel, and it is reported just like a missing control.
    MediaPlayer& player = BuildPlayer("track_bar=pan\n");
    EXPECT_EQ(player.LinkedTrackBar(), nullptr);
    EXPECT_EQ(MessagesWith("Не найден контрол: pan"), 1);
}

TEST_F(MediaPlayerTest, VerbsWithNothingOpen)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\n");
    // 5 lies within the bar's initial range up to 10, so the 0 after media_stop is a real change.
    // Stopping with nothing open is silent, whereas pause and play report one message each.
    Bar().setValue(5);
    Run("media_stop*clip");
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_TRUE(Messages().Texts().empty());
    Run("media_pause*clip");
    Run("media_play*clip");
    EXPECT_EQ(Messages().Utf8(), (std::vector<std::string>{"Медиафайл не открыт", "Медиафайл не открыт"}));
    Run("media_load*clip*");
    EXPECT_FALSE(player.Playback().IsOpen());
}

TEST_F(MediaPlayerTest, AMissingFileIsNotFoundAndNothingPlays)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\n");
    Run("media_load*clip*sound\\нет.wav"_cp);
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);
    EXPECT_FALSE(player.Following());
    EXPECT_FALSE(player.Playback().IsOpen());
}

TEST_F(MediaPlayerTest, RapidLoadPlayAndStopFromActionsLeaveItWorking)
{
    MediaPlayer& player = BuildPlayer("track_bar=bar\n");
    // "//" separates the actions of one string, so six verbs run in a row without the test waiting
    // between them, and the next round starts at once.
    for (int i = 0; i < 15; ++i)
        Run("media_load*clip*sound\\tone.wav//media_play*clip//media_stop*clip//media_pause*clip"
            "//media_load*clip*sound\\short.wav//media_play*clip");
    // The last load is the 600 ms tone. A late result from one of the 3000 ms loads would leave
    // the length outside these bounds.
    EXPECT_TRUE(WaitUntil([&] { return player.Playback().Length() > 500 && player.Playback().Length() < 700; }));
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(MediaPlayerTest, VideoIsDrawnOnTheControlThatHoldsThePlayer)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    Build(kForm + "[clip]\ntype=media\nmaster=pan\ntrack_bar=bar\nload=clip.avi\n", {{"clip.avi", Fixture("clip.avi")}});
    Window().show();
    MediaPlayer& player = Get<MediaPlayer>("clip");
    VideoSurface& video = player.Video();
    EXPECT_EQ(video.parentWidget(), &Get<Panel>("pan"));
    ASSERT_TRUE(WaitUntil([&] { return !video.Frame().isNull(); }));
    EXPECT_TRUE(video.isVisible());
    // The video's geometry is in the panel's coordinates, so equality with rect() means that it
    // fills the panel from its top left corner.
    EXPECT_EQ(video.geometry(), Get<Panel>("pan").rect());
    EXPECT_EQ(video.Frame().size(), QSize(64, 48));
    EXPECT_TRUE(video.geometry().contains(video.FrameRect()));
    // The holder's other controls stay above the picture.
    const QObjectList& children = Get<Panel>("pan").children();
    // Qt stacks sibling widgets in the order of the children list, so the lower index puts the
    // picture beneath the bar.
    EXPECT_LT(children.indexOf(&video), children.indexOf(&Bar()));
    EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace lectern::test
