#include "platform/MediaPlayback.h"

#include "resources/Paths.h"
#include "support/MediaSupport.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>

namespace lectern {
namespace {

using test::RunEventsFor;
using test::WaitUntil;

// Members are destroyed in reverse order, so playback_ goes first, while the folder with its file
// and the message recorder still exist.
class MediaPlaybackTest : public ::testing::Test {
protected:
    QString Write(const std::string& name, const std::string& bytes)
    {
        return QString::fromStdString(ToFsPath(folder_.Write(name, bytes)).string());
    }

    // Opens a tone and waits until the backend knows its length.
    void OpenTone(int milliseconds)
    {
        playback_.OpenFile(Write("tone.wav", test::ToneWav(milliseconds)), QStringLiteral("tone.wav"));
        // A failed ASSERT only leaves this helper, not the test that called it.
        ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    }

    test::TempFolder folder_;
    test::MessageRecorder messages_;
    MediaPlayback playback_;
};

TEST_F(MediaPlaybackTest, OpeningAFileGivesItsLengthInMilliseconds)
{
    OpenTone(1500);
    // The backend may round the length, hence the tolerance.
    EXPECT_NEAR(playback_.Length(), 1500, 20);
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Stopped);
    EXPECT_EQ(playback_.Position(), 0);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(MediaPlaybackTest, PositionAdvancesWhilePlayingAndStandsWhilePaused)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    OpenTone(3000);
    ASSERT_TRUE(playback_.Play());
    ASSERT_TRUE(WaitUntil([&] { return playback_.Position() >= 300; }));
    // Pause is a toggle: called while playing it pauses, and called again below it plays on.
    ASSERT_TRUE(playback_.Pause());
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Paused);
    // The position may still move a little after the pause, so a steady value is taken before
    // checking that it stands.
    const qint64 paused = test::SettledValue([&] { return playback_.Position(); });
    RunEventsFor(300);
    EXPECT_EQ(playback_.Position(), paused);
    // Pause again plays on from there.
    ASSERT_TRUE(playback_.Pause());
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Playing);
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() >= paused + 200; }));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(MediaPlaybackTest, StopHoldsThePositionAndPlayGoesOnFromIt)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    OpenTone(3000);
    playback_.Play();
    ASSERT_TRUE(WaitUntil([&] { return playback_.Position() >= 300; }));
    playback_.Stop();
    // Stop does not rewind. The position reached becomes the place from which Play goes on.
    const qint64 stopped = test::SettledValue([&] { return playback_.Position(); });
    EXPECT_GE(stopped, 300);
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Stopped);
    // Pause does not start a stopped file.
    playback_.Pause();
    // Gives a wrongly started playback time to show itself in the position.
    RunEventsFor(200);
    EXPECT_EQ(playback_.Position(), stopped);
    playback_.Play();
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() >= stopped + 200; }));
}

TEST_F(MediaPlaybackTest, SeekMovesThePositionAndStaysWithinTheLength)
{
    OpenTone(2000);
    playback_.Seek(1200);
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() == 1200; }));
    // Past the end of a 2000 ms tone, so the position stops at the length; a negative one stops at
    // 0.
    playback_.Seek(50'000);
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() == playback_.Length(); }));
    playback_.Seek(-5);
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() == 0; }));
}

TEST_F(MediaPlaybackTest, ASeekBeforeTheLengthIsKnownTakesEffectOnceItIs)
{
    playback_.OpenFile(Write("tone.wav", test::ToneWav(2000)), QStringLiteral("tone.wav"));
    // Called without running events, so the length is not known yet. The position reports the
    // wanted 900 at once, and must still hold it once the length has arrived.
    playback_.Seek(900);
    EXPECT_EQ(playback_.Position(), 900);
    ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() == 900; }));
}

TEST_F(MediaPlaybackTest, PlayingFromTheEndStartsAgainAtTheBeginning)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    OpenTone(400);
    playback_.Play();
    // Nobody calls Stop here: reaching the end of the tone gives the Stopped state by itself.
    ASSERT_TRUE(WaitUntil([&] { return playback_.CurrentState() == MediaPlayback::State::Stopped; }));
    playback_.Play();
    // The upper bound shows the restart, as a position left at the end would be near 400.
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() > 0 && playback_.Position() < 300; }));
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Playing);
}

TEST_F(MediaPlaybackTest, PlayAndPauseWithNothingOpenSayNoFileIsOpen)
{
    EXPECT_FALSE(playback_.Play());
    EXPECT_FALSE(playback_.Pause());
    playback_.Stop();
    playback_.Seek(100);
    // One message each from Play and Pause. Stop and Seek do nothing without a file, and say
    // nothing.
    EXPECT_EQ(messages_.Utf8(), (std::vector<std::string>{"Медиафайл не открыт", "Медиафайл не открыт"}));
    EXPECT_FALSE(playback_.IsOpen());
}

// Files the backend cannot play: one message with the backend's text and
// the file's name, and the file counts as not open.
TEST_F(MediaPlaybackTest, AFileThatIsNotMediaIsReportedOnce)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A file without content, readable text under a sound name, and 4096 equal bytes under a video
    // name.
    const Case cases[] = {
        {"empty.wav", ""},
        {"text.wav", "This is a lesson text, not a sound."},
        {"noise.avi", std::string(4096, '\x7F')},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The recorder is shared by all cases, so the count of one message needs a fresh start.
        messages_.Clear();
        playback_.OpenFile(Write(bad.name, bad.bytes), QString::fromUtf8(bad.name));
        // Play follows at once, before the backend has judged the file, so opening and playing
        // could each cause a report.
        playback_.Play();
        ASSERT_TRUE(WaitUntil([&] { return !messages_.Texts().empty(); }));
        // Waits on after the first message, to catch a second one for the same file.
        RunEventsFor(100);
        ASSERT_EQ(messages_.Texts().size(), 1u);
        // The backend's own wording varies, so only the line break and the file name at the end
        // are compared.
        EXPECT_TRUE(QString::fromStdString(messages_.Utf8()[0]).endsWith(QStringLiteral("\r\n") + bad.name));
        EXPECT_FALSE(playback_.IsOpen());
    }
}

TEST_F(MediaPlaybackTest, AHugeFileOfNoMediaIsReportedWithoutReadingItWhole)
{
    const QString path = Write("huge.wav", "");
    // Grows the empty file to 1 GiB (2 to the power of 30 bytes) without writing the content out.
    // All of it reads as zeros.
    std::filesystem::resize_file(path.toStdString(), std::uintmax_t{1} << 30);
    playback_.OpenFile(path, QStringLiteral("huge.wav"));
    playback_.Play();
    EXPECT_TRUE(WaitUntil([&] { return !messages_.Texts().empty(); }));
    EXPECT_FALSE(playback_.IsOpen());
}

TEST_F(MediaPlaybackTest, ATruncatedFilePlaysWhatIsThere)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    const std::string whole = test::ToneWav(2000);
    // Only the first 2000 bytes of the tone are kept, far fewer than its full length needs.
    playback_.OpenFile(Write("cut.wav", whole.substr(0, 2000)), QStringLiteral("cut.wav"));
    playback_.Play();
    // How playback ends is left open; it just must not stay in the Playing state for data that
    // never comes.
    EXPECT_TRUE(WaitUntil([&] { return playback_.CurrentState() != MediaPlayback::State::Playing; }));
}

TEST_F(MediaPlaybackTest, RapidOpenPlayStopAndCloseLeaveAPlayableFile)
{
    const QString first = Write("one.wav", test::ToneWav(1000));
    const QString second = Write("two.wav", test::ToneWav(2000));
    // The three remainders mix the calls differently each round: stop every third, close every
    // fifth, events every seventh. In most rounds no events run, so news about an earlier file can
    // arrive when another is already open.
    for (int i = 0; i < 30; ++i) {
        playback_.OpenFile(i % 2 == 0 ? first : second, QStringLiteral("x.wav"));
        playback_.Play();
        if (i % 3 == 0)
            playback_.Stop();
        if (i % 5 == 0)
            playback_.Close();
        if (i % 7 == 0)
            RunEventsFor(5);
    }
    playback_.OpenFile(second, QStringLiteral("two.wav"));
    // Only the two-second tone can exceed 1900, so a late length from the one-second file would
    // not pass.
    EXPECT_TRUE(WaitUntil([&] { return playback_.Length() > 1900; }));
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(MediaPlaybackTest, AnMp3WithTagsOpensFromTheDiskAndThroughADevice)
{
    const QString path = QStringLiteral(LECTERN_FIXTURES "/media/tone.mp3");
    playback_.OpenFile(path, QStringLiteral("tone.mp3"));
    ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    EXPECT_NEAR(playback_.Length(), 2090, 50);
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    playback_.OpenDevice(std::move(file), QStringLiteral("tone.mp3"));
    ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    EXPECT_NEAR(playback_.Length(), 2090, 50);
    EXPECT_TRUE(messages_.Texts().empty());
}

// Play before the backend has loaded the file waits for the load; stop and
// pause in between hold it back.
TEST_F(MediaPlaybackTest, PlayAskedForWhileLoadingStartsOnceLoaded)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    const QString tone = Write("tone.wav", test::ToneWav(3000));
    playback_.OpenFile(tone, QStringLiteral("tone.wav"));
    ASSERT_TRUE(playback_.Play());
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Playing);
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() >= 200; }));

    playback_.OpenFile(tone, QStringLiteral("tone.wav"));
    playback_.Play();
    playback_.Stop();
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Stopped);
    ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    RunEventsFor(300);
    EXPECT_EQ(playback_.Position(), 0);

    playback_.OpenFile(tone, QStringLiteral("tone.wav"));
    playback_.Play();
    playback_.Pause();
    EXPECT_EQ(playback_.CurrentState(), MediaPlayback::State::Paused);
    ASSERT_TRUE(WaitUntil([&] { return playback_.Length() > 0; }));
    RunEventsFor(300);
    EXPECT_EQ(playback_.Position(), 0);
    playback_.Pause();
    EXPECT_TRUE(WaitUntil([&] { return playback_.Position() >= 200; }));
    EXPECT_TRUE(messages_.Texts().empty());
}

// Several players opening, playing, stopping and replacing sounds and a video
// from the disk and through devices as fast as they can: the backend used to
// deadlock now and then while it set up or tore down a pipeline.
TEST_F(MediaPlaybackTest, ReplacingMediaQuicklyNeverHangs)
{
    const QString sources[] = {
        Write("tone.wav", test::ToneWav(1500)),
        QStringLiteral(LECTERN_FIXTURES "/media/tone.mp3"),
        QStringLiteral(LECTERN_SOURCE "/examples/demo/test/sound/drops.wav"),
        QStringLiteral(LECTERN_FIXTURES "/media/clip.avi"),
    };
    std::array<MediaPlayback, 3> players;
    players[0].SetVideoFrames([](const QImage&) {});
    std::mt19937 random(7);
    for (int i = 0; i < 150; ++i) {
        MediaPlayback& playback = players[random() % players.size()];
        const QString& source = sources[random() % std::size(sources)];
        if (random() % 2 == 0) {
            auto file = std::make_unique<QFile>(source);
            ASSERT_TRUE(file->open(QIODevice::ReadOnly));
            playback.OpenDevice(std::move(file), QStringLiteral("x"));
        } else {
            playback.OpenFile(source, QStringLiteral("x"));
        }
        switch (random() % 4) {
        case 0:
            playback.Play();
            break;
        case 1:
            playback.Play();
            playback.Stop();
            break;
        case 2:
            playback.Seek(300);
            playback.Play();
            break;
        default:
            break;
        }
        RunEventsFor(static_cast<int>(random() % 4));
    }
    players[1].OpenFile(sources[0], QStringLiteral("tone.wav"));
    EXPECT_TRUE(WaitUntil([&] { return players[1].Length() > 1400; }));
    EXPECT_EQ(messages_.Utf8(), std::vector<std::string>{});
}

TEST_F(MediaPlaybackTest, CloseForgetsTheFile)
{
    OpenTone(1000);
    playback_.Close();
    EXPECT_FALSE(playback_.IsOpen());
    // After Close, Pause fails just as it does when no file was ever opened.
    EXPECT_FALSE(playback_.Pause());
}

}  // namespace
}  // namespace lectern
