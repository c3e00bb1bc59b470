// Listening to a sound: the budget of each file, the sound window's prompt
// and the main window's "play".
#include "course/SoundWindow.h"

#include "controls/Label.h"
#include "controls/SpeedButton.h"
#include "controls/StandardControls.h"
#include "course/ListeningBudget.h"
#include "course/MainWindow.h"
#include "engine/DescriptionEngine.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/MediaSupport.h"
#include "support/TestWindow.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// A name that was never stored counts as two left, and storing one name leaves the others at that
// default.
TEST(ListeningBudget, EveryFileStartsWithTwoListenings)
{
    ListeningBudget budget;
    EXPECT_EQ(budget.Left("a.wav"), 2);
    budget.Store("a.wav", 1);
    EXPECT_EQ(budget.Left("a.wav"), 1);
    EXPECT_EQ(budget.Left("b.wav"), 2);
}

// Names are compared trimmed and without letter case on both sides, in Store as well as in Left,
// and this holds for Cyrillic in the page encoding too.
TEST(ListeningBudget, OneBudgetWhateverTheLetterCaseAndSurroundingBlanks)
{
    ListeningBudget budget;
    budget.Store("Sound\\Drops.WAV"_cp, 1);
    for (const char* name : {"sound\\drops.wav", "SOUND\\DROPS.WAV", "  sound\\Drops.wav "})
        EXPECT_EQ(budget.Left(name), 1) << name;
    budget.Store(" Звук.wav"_cp, 0);
    EXPECT_EQ(budget.Left("звук.wav"_cp), 0);
}

TEST(ListeningBudget, NeverBelowNothing)
{
    ListeningBudget budget;
    budget.Store("a.wav", -1);
    EXPECT_EQ(budget.Left("a.wav"), 0);
}

// Only exactly 1 takes the singular; the larger counts tried here share one form. Zero and
// negative counts give an empty word, which leaves a bare blank in the label.
TEST(ListeningsWord, OneTimeAndSeveralTimes)
{
    const std::pair<int, const char*> cases[] = {{1, "раз"}, {2, "раза"}, {4, "раза"}, {5, "раза"},
                                                 {7, "раза"}, {0, ""}, {-1, ""}};
    for (const auto& [count, word] : cases)
        EXPECT_EQ(ListeningsWord(count), Utf8ToCp1251(word)) << count;
}

// The fixture course with a sound of its own, in a folder of the test.
class ListeningTest : public ::testing::Test {
protected:
    // The tone is written after the copy so that it lands in the finished course tree. Both happen
    // after the members are built, so course_ already points at the folder while it is still being
    // filled.
    ListeningTest()
    {
        folder_.CopyFrom(LECTERN_FIXTURES "/course");
        folder_.Write("sound/tone.wav", ToneWav(2000));
    }

    // The control is looked up by name and dereferenced at once, so the fixture course's sound
    // window must define label_sound.
    std::string LabelText(SoundWindow& window)
    {
        return Cp1251ToUtf8(window.Engine().Get<Label>("label_sound")->Caption());
    }

    bool PlayEnabled(SoundWindow& window)
    {
        return window.Engine().Get<SpeedButton>("but_play")->isEnabled();
    }

    TestContext context_{RegisterStandardControls};
    TempFolder folder_;
    ScopedCourse course_{folder_.Path()};
    MessageRecorder messages_;
};

// Several updates on one window matter here: the second can only show 1 if the label is rebuilt
// from its pattern and not from the text that the first update left.
TEST_F(ListeningTest, TheLabelShowsTheCountWithItsWordAndKeepsThePattern)
{
    SoundWindow window(nullptr, context_.Get());
    window.SetCount(2);
    window.Update();
    EXPECT_EQ(LabelText(window), "Осталось 2 раза.");
    EXPECT_TRUE(PlayEnabled(window));
    window.SetCount(1);
    window.Update();
    EXPECT_EQ(LabelText(window), "Осталось 1 раз.");
    window.SetCount(7);
    window.Update();
    EXPECT_EQ(LabelText(window), "Осталось 7 раза.");
    window.SetCount(0);
    window.Update();
    EXPECT_EQ(LabelText(window), "Осталось 0 .");
    EXPECT_FALSE(PlayEnabled(window));
    EXPECT_TRUE(messages_.Texts().empty());
}

// The click goes through the button's own action, so this also covers the layout's link from
// but_play to the play verb. The path differs from the written file in letter case and slashes and
// is still found.
TEST_F(ListeningTest, PlayCountsOneDownStartsTheSoundAndClosesThePrompt)
{
    SoundWindow window(nullptr, context_.Get());
    window.SetFile(ProgramFolder() + "Sound\\Tone.wav");
    window.SetCount(2);
    window.Update();
    window.show();
    window.Engine().ControlClick(*window.Engine().Get<SpeedButton>("but_play"));
    EXPECT_EQ(window.Count(), 1);
    EXPECT_EQ(LabelText(window), "Осталось 1 раз.");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Playback().CurrentState(), MediaPlayback::State::Playing);
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(ListeningTest, TheSoundPlaysOnAfterThePromptHasClosed)
{
    LECTERN_SKIP_WITHOUT_AUDIO();
    SoundWindow window(nullptr, context_.Get());
    window.SetFile(ProgramFolder() + "sound\\tone.wav");
    window.SetCount(2);
    window.show();
    window.Engine().RunAction("play");
    ASSERT_FALSE(window.isVisible());
    // A state of Playing alone would not prove that sound runs on after closing, so the test waits
    // for the position to advance.
    EXPECT_TRUE(WaitUntil([&] { return window.Playback().Position() > 300; }));
}

// The count drops from 2 to 1 even though nothing could be opened, while the window closes only
// after a successful start.
TEST_F(ListeningTest, AMissingSoundIsReportedTheListeningIsSpentAndThePromptStays)
{
    SoundWindow window(nullptr, context_.Get());
    window.SetFile(ProgramFolder() + "sound\\missing.wav");
    window.SetCount(2);
    window.show();
    window.Engine().RunAction("play");
    EXPECT_EQ(window.Count(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Не найден файл \r\n"_cp + ProgramFolder()
                                                          + "sound\\missing.wav"});
}

// The file is a good one, so a player that is still closed at the end proves that neither verb got
// as far as opening it.
TEST_F(ListeningTest, OtherVerbsAndPlayWithoutListeningsLeftDoNothing)
{
    SoundWindow window(nullptr, context_.Get());
    window.SetFile(ProgramFolder() + "sound\\tone.wav");
    window.SetCount(1);
    window.Engine().RunAction("stop");
    EXPECT_EQ(window.Count(), 1);
    window.SetCount(0);
    window.Engine().RunAction("play");
    EXPECT_EQ(window.Count(), 0);
    EXPECT_FALSE(window.Playback().IsOpen());
    EXPECT_TRUE(messages_.Texts().empty());
}

// The main window shows the prompt modally; here the pupil's answer comes
// from a timer that runs inside the prompt's loop (or, when no prompt opened,
// right after the verb, finding none to answer).
class MainWindowListeningTest : public ListeningTest {
protected:
    MainWindowListeningTest()
    {
        // Has to be set before the main window is used, because these tests need the prompt to
        // open as a real modal window. Messages from building the window are dropped afterwards so
        // that each test sees only its own.
        context_.Get().headless = false;
        window_ = std::make_unique<MainWindow>(context_.Get(), "");
        messages_.Clear();
    }

    // One "play" of the main window, answered with the play button or with
    // the close button; yields whether the prompt opened.
    bool Listen(const std::string& file, bool press)
    {
        bool opened = false;
        SoundWindow& sound = window_->Sound();
        // Queued before the verb runs, since the verb does not return while the modal prompt is
        // open. With press set the file must exist: a failed start leaves the prompt up, and the
        // verb would then never come back.
        QTimer::singleShot(0, &sound, [&] {
            opened = sound.isVisible();
            if (press)
                sound.Engine().RunAction("play");
            else
                sound.close();
        });
        window_->Engine().RunAction("play*" + file);
        // Lets the answer run should the prompt not have opened at all.
        RunEventsFor(1);
        return opened;
    }

    // Declared in the derived fixture, so it is destroyed before the context it was built from.
    std::unique_ptr<MainWindow> window_;
};

// The count goes 2, 1, 0. On the third call no prompt opens and the late timer runs play with
// nothing left, which adds no message, so the warning stands alone.
TEST_F(MainWindowListeningTest, TwoListeningsPerFileThenTheWarning)
{
    EXPECT_TRUE(Listen("sound\\tone.wav", true));
    EXPECT_EQ(window_->Sound().File(), ProgramFolder() + "sound\\tone.wav");
    // Another letter case is the same file.
    EXPECT_TRUE(Listen("SOUND\\Tone.wav", true));
    EXPECT_TRUE(messages_.Texts().empty());
    EXPECT_FALSE(Listen("sound\\tone.wav", true));
    EXPECT_EQ(messages_.Utf8(), std::vector<std::string>{"Количество прослушиваний закончилось"});
}

// The count is spent by play and not by opening the prompt: two closings leave it at 2, and the
// press that follows brings it to 1.
TEST_F(MainWindowListeningTest, ClosingThePromptWithoutPlayKeepsTheCount)
{
    EXPECT_TRUE(Listen("sound\\tone.wav", false));
    EXPECT_EQ(window_->Sound().Count(), 2);
    EXPECT_TRUE(Listen("sound\\tone.wav", false));
    EXPECT_EQ(window_->Sound().Count(), 2);
    EXPECT_TRUE(Listen("sound\\tone.wav", true));
    EXPECT_EQ(window_->Sound().Count(), 1);
    EXPECT_EQ(window_->Sound().Playback().CurrentState(), MediaPlayback::State::Playing);
}

// The budget lives with the main window. Both listenings are used up first, so the 2 seen
// afterwards can only come from the new window.
TEST_F(MainWindowListeningTest, EveryStartOfThePlayerGrantsAFreshBudget)
{
    Listen("sound\\tone.wav", true);
    Listen("sound\\tone.wav", true);
    window_ = std::make_unique<MainWindow>(context_.Get(), "");
    EXPECT_TRUE(Listen("sound\\tone.wav", false));
    EXPECT_EQ(window_->Sound().Count(), 2);
}

// One action string can carry two verbs joined by a double slash. Both track bar verbs, alone or
// joined, must be accepted without being reported.
TEST_F(MainWindowListeningTest, TrackBarNewsNeedsNoMessage)
{
    window_->Engine().RunAction("media_track_down*120//media_track_up*300");
    window_->Engine().RunAction("media_track_up*300");
    EXPECT_TRUE(messages_.Texts().empty());
}

}  // namespace
}  // namespace lectern::test
