// The main window's test cycle in the process: the count-down and its end.
#include "course/MainWindow.h"

#include "controls/HtmlView.h"
#include "controls/Label.h"
#include "controls/SpeedButton.h"
#include "controls/StandardControls.h"
#include "course/ProgressWindow.h"
#include "course/ReadingWindow.h"
#include "engine/DescriptionEngine.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "support/TestWindow.h"

#include <QFile>

#include <filesystem>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// Opens a real main window on a course folder and drives it through its methods, without waiting
// for the clock. The window is a local of each test, so it is destroyed before the course, the
// recorder and the context it was opened with.
class MainWindowTest : public ::testing::Test {
protected:
    TestContext context{RegisterStandardControls};
    MessageRecorder messages;

    // The fixture course, or a copy of it with other options.
    std::unique_ptr<MainWindow> Open(std::string_view options = {})
    {
        // An empty argument uses the fixture folder itself; any other text becomes the options of
        // a private copy, so the shared fixture is not changed.
        std::string folder = LECTERN_FIXTURES "/course/";
        if (!options.empty()) {
            CopyCourse(copy_, options);
            folder = copy_.Path();
        }
        // The course must be current before the window is made, because the window takes its
        // options from there.
        course_ = std::make_unique<ScopedCourse>(folder);
        return std::make_unique<MainWindow>(context.Get(), "");
    }

    // The label is used without a check, so the window description must contain "label_timer".
    std::string TimerText(MainWindow& window)
    {
        return window.Engine().Get<Label>("label_timer")->Caption();
    }

private:
    // Declared before the course so that it is destroyed after it: the folder still exists while
    // the course is being closed.
    TempFolder copy_;
    std::unique_ptr<ScopedCourse> course_;
};

TEST_F(MainWindowTest, TheTestAndJournalButtonsAreDownExactlyWhileTheirStateLasts)
{
    auto window = Open();
    // Looks the button up anew on each call, so it gives the state after the latest step.
    const auto down = [&window](const char* name) { return window->Engine().Get<SpeedButton>(name)->Pressed(); };
    window->GenerateNewTest();
    EXPECT_TRUE(down("but_examen"));
    // The journal ends the test, whatever asked for it.
    window->ShowJournal();
    EXPECT_FALSE(down("but_examen"));
    EXPECT_TRUE(down("but_diary"));
    // A lesson from the view's history ends the journal.
    window->Html()->LoadPage("start.htm");
    EXPECT_FALSE(down("but_diary"));
    window->ShowJournal();
    window->GenerateNewTest();
    EXPECT_FALSE(down("but_diary"));
    EXPECT_TRUE(down("but_examen"));
}

TEST_F(MainWindowTest, TheCountDownShowsTheLimitAndGradesWhenItEnds)
{
    auto window = Open();
    window->GenerateNewTest();
    EXPECT_TRUE(window->TestOpen());
    EXPECT_EQ(TimerText(*window), "00:01:00");
    // Stands for one second passing. The fixture's limit is one minute: this tick and the 58 below
    // leave one second, and the sixtieth tick grades the test.
    window->TimerTick();
    EXPECT_EQ(TimerText(*window), "00:00:59");
    for (int second = 0; second < 58; ++second)
        window->TimerTick();
    EXPECT_TRUE(window->TestOpen());
    window->TimerTick();
    EXPECT_FALSE(window->TestOpen());
    EXPECT_TRUE(window->Engine().Get<Label>("label_timer")->isHidden());
    // The picture "none.gif" in the source shows that the graded page has taken the place of the
    // test.
    EXPECT_NE(window->Html()->Renderer().PageSource().html.find("none.gif"), std::string::npos);
    EXPECT_EQ(window->PrintMode(), 0);
}

TEST_F(MainWindowTest, GradingStopsTheCountDown)
{
    auto window = Open();
    window->GenerateNewTest();
    window->GradeTest();
    EXPECT_FALSE(window->TestOpen());
    // Kept as text, because a second grading would put a new page into the view and could be seen
    // only by comparison.
    const std::string result = window->Html()->Renderer().PageSource().html;
    // Further seconds neither grade again nor touch the result page.
    window->TimerTick();
    EXPECT_EQ(window->Html()->Renderer().PageSource().html, result);
}

TEST_F(MainWindowTest, ACourseWithoutATimeLimitHasNoCountDown)
{
    // The options have no timer line, so the limit reads as 0, which means no count-down and not a
    // test that ends at once.
    auto window = Open("dir_test=test\\\ndir_journal=LecternNoTimer\nbefore_test=start.htm\n"
                       "count_test=3;1\nfile_test=quizA1.xml;quizB1.xml\n");
    window->GenerateNewTest();
    EXPECT_TRUE(window->TestOpen());
    EXPECT_TRUE(window->Engine().Get<Label>("label_timer")->isHidden());
    window->GradeTest();
    EXPECT_FALSE(window->TestOpen());
}

TEST_F(MainWindowTest, AnAbsurdTimeLimitCountsDownAWeek)
{
    auto window = Open("dir_test=test\\\ndir_journal=LecternLongTimer\nbefore_test=start.htm\n"
                       "count_test=3;1\nfile_test=quizA1.xml;quizB1.xml\ntimer=2147483647\n");
    window->GenerateNewTest();
    EXPECT_TRUE(window->TestOpen());
    // The limit is cut to 10080 minutes, which is 168 hours. Uncut, the number times 60 would not
    // fit into a 32-bit int of seconds.
    EXPECT_EQ(TimerText(*window), "168:00:00");
    window->TimerTick();
    EXPECT_EQ(TimerText(*window), "167:59:59");
    // Opening a test and letting time run leaves no trace on disk; the journal folder is not made
    // before there is a result to write.
    EXPECT_FALSE(std::filesystem::exists(
        ToFsPath(IncludeSlash(SpecialFolderPath(SpecialFolder::ApplicationData)) + "LecternLongTimer")));
}

TEST_F(MainWindowTest, StatesShowTheirButtons)
{
    auto window = Open();
    DescriptionEngine& engine = window->Engine();
    // Asks for the widget's own hidden flag. The window is never shown here, so isVisible would be
    // false for every button.
    auto hidden = [&engine](const char* name) { return engine.GetControl(name)->Widget().isHidden(); };
    EXPECT_FALSE(hidden("but_test_go"));
    EXPECT_TRUE(hidden("but_test_examen"));
    // Mode 2 belongs to the start page and the journal, where printing goes ahead; the result page
    // after a count-down has mode 0.
    EXPECT_EQ(window->PrintMode(), 2);
    window->GenerateNewTest();
    EXPECT_TRUE(hidden("but_test_go"));
    EXPECT_FALSE(hidden("but_test_examen"));
    EXPECT_FALSE(hidden("but_no_test"));
    window->GradeTest();
    EXPECT_FALSE(hidden("but_rep_test"));
    EXPECT_TRUE(hidden("but_test_examen"));
    EXPECT_TRUE(engine.GetControl("but_diary")->Widget().isEnabled());
    window->ShowJournal();
    EXPECT_EQ(window->PrintMode(), 2);
    // The journal template has no table row of its own, so a "<tr" can come only from the result
    // just graded.
    EXPECT_NE(window->Html()->Renderer().PageSource().html.find("<tr"), std::string::npos);
}

TEST_F(MainWindowTest, PrintingIsAllowedOnTheStartPageAndTheJournalOnly)
{
    int previews = 0;
    // Counts the previews in place of opening one, so the test can tell a print that was carried
    // out from one that was ignored.
    context.Get().previewPrint = [&previews](QWidget&, QWidget&) { ++previews; };
    auto window = Open();
    window->Engine().RunAction("print");
    EXPECT_EQ(previews, 1);
    window->GenerateNewTest();
    window->GradeTest();
    window->Engine().RunAction("print");
    // Still one: on the result page the print action does nothing.
    EXPECT_EQ(previews, 1);
    window->ShowJournal();
    window->Engine().RunAction("print");
    EXPECT_EQ(previews, 2);
}

TEST_F(MainWindowTest, TheReadingWindowWidensUntilThePageFits)
{
    auto window = Open();
    struct Case {
        const char* page;
        int minimum;
        int maximum;
    };
    // A page of 700 pixels (and the body's margins) fits to within 20 pixels.
    const Case cases[] = {{"read_narrow.htm", 400, 400}, {"read_wide.htm", 680, 760}};
    for (const Case& c : cases) {
        ReadingWindow reading(window.get(), context.Get(), c.page);
        ASSERT_TRUE(reading.Loaded()) << c.page;
        const int width = reading.Window().width();
        EXPECT_GE(width, c.minimum) << c.page;
        EXPECT_LE(width, c.maximum) << c.page;
        // The window grows from 400 in steps of 5, so a width such as 723 would mean that it was
        // set in some other way.
        EXPECT_EQ((width - 400) % 5, 0) << c.page;
    }
    EXPECT_TRUE(messages.Texts().empty());
}

// Without "options.txt" there is no course: grading and clearing write no
// journal into the data folder.
TEST_F(MainWindowTest, WithoutCourseOptionsNoJournalIsWritten)
{
    TempFolder course;
    course.CopyFrom(LECTERN_FIXTURES "/course");
    std::filesystem::remove(ToFsPath(course.Path() + "options.txt"));
    const std::filesystem::path data = ToFsPath(SpecialFolderPath(SpecialFolder::ApplicationData));
    // An empty journal folder name leads to this very file in the data folder, so one left from
    // earlier would make the check below fail for no reason.
    std::filesystem::remove(data / "Journal.htm");
    const ScopedCourse scoped(course.Path());
    MainWindow window(context.Get(), "");
    window.GenerateNewTest();
    window.GradeTest();
    window.ClearJournal();
    EXPECT_FALSE(std::filesystem::exists(data / "Journal.htm"));
    // The journal button is disabled too, so the pupil cannot open a journal that has no place.
    EXPECT_FALSE(window.Engine().GetControl("but_diary")->Widget().isEnabled());
    // Stops the test here if nothing was reported, since the next line reads the first message.
    // Later messages are left open.
    ASSERT_FALSE(messages.Utf8().empty());
    EXPECT_EQ(messages.Utf8()[0], "Не найден файл \r\noptions.txt");
}

TEST_F(MainWindowTest, UnknownVerbsAreShownAsTheyAre)
{
    auto window = Open();
    // Forgets whatever opening the window reported, as the whole list is compared below.
    messages.Clear();
    // The verb ends at the first asterisk. Only "goto" is shown, and the arguments after it do not
    // appear in the message.
    window->Engine().RunAction("goto*1//test*x*y");
    EXPECT_EQ(messages.Utf8(), std::vector<std::string>{"goto"});
}

}  // namespace
}  // namespace lectern::test
