// Lessons played by script: the demo course's pages, its table of contents and
// history, a link followed from the keyboard, and a hostile page that must not
// bring the player down.
#include "PlayerRun.h"

#include <QImage>

namespace lectern::test {
namespace {

// Leads the player through lessons by commands and keys and looks at what it shows. The scripts
// save the page in view, or a picture of the window, under names in a temporary folder, and the
// tests read them back once the player has ended. Pages are recognised by a title or a sentence of
// theirs, and steps through the history by comparing whole saved pages.
class LessonRun : public ::testing::Test {
protected:
    QTemporaryDir pages;
    QString PagePath(const char* name) const { return pages.filePath(QLatin1String(name)); }
    static QString Demo() { return QStringLiteral(LECTERN_DEMO); }
};

TEST_F(LessonRun, TheDemoCourseChecksClean)
{
    EXPECT_TRUE(ChecksClean(Demo()));
}

TEST_F(LessonRun, TheTableOfContentsAndTheHistoryLeadThroughTheLessons)
{
    // The first lesson is opened from the table of contents and the second by a direct load. Both
    // have to enter the same history, or the step back would not find the first.
    const PlayerRun run = ScriptOn(Demo(), QStringLiteral(
        "treeex_go*tree*content\\lesson01.htm\n"
        "@page %1\n"
        "@screenshot %2\n"
        "html_load*html*content\\lesson02.htm\n"
        "@page %3\n"
        "html_back*html\n"
        "@page %4\n"
        "html_forward*html\n"
        "@page %5\n").arg(PagePath("1.htm"), PagePath("1.png"), PagePath("2.htm"), PagePath("back.htm"),
                           PagePath("forward.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("1.htm")).contains(QStringLiteral("<title>Урок 1. Вода на Земле</title>")));
    EXPECT_TRUE(ReadText(PagePath("2.htm")).contains(QStringLiteral("<title>Урок 2. Три состояния воды</title>")));
    // The whole text is compared, so a step through the history must give the very page that was
    // shown before.
    EXPECT_EQ(ReadText(PagePath("back.htm")), ReadText(PagePath("1.htm")));
    EXPECT_EQ(ReadText(PagePath("forward.htm")), ReadText(PagePath("2.htm")));
    const QImage shot(PagePath("1.png"));
    // A picture that could not be read has the width 0, so this also proves that the screenshot
    // was written.
    EXPECT_GE(shot.width(), 640);
    EXPECT_GE(shot.height(), 480);
}

TEST_F(LessonRun, CtrlDownAndCtrlUpStepOneLessonAtATime)
{
    // From the first lesson two steps down and one up lead to lessons 2, 3 and 2. The last step
    // ends on a lesson already seen, which tells a step up from a jump back to the start.
    const PlayerRun run = ScriptOn(Demo(), QStringLiteral(
        "treeex_go*tree*content\\lesson01.htm\n"
        "@key Ctrl+Down\n"
        "@page %1\n"
        "@key Ctrl+Down\n"
        "@page %2\n"
        "@key Ctrl+Up\n"
        "@page %3\n").arg(PagePath("next.htm"), PagePath("next2.htm"), PagePath("prev.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadText(PagePath("next.htm")).contains(QStringLiteral("<title>Урок 2.")));
    EXPECT_TRUE(ReadText(PagePath("next2.htm")).contains(QStringLiteral("<title>Урок 3.")));
    EXPECT_TRUE(ReadText(PagePath("prev.htm")).contains(QStringLiteral("<title>Урок 2.")));
}

TEST_F(LessonRun, TabAndEnterFollowTheFirstLinkOfThePage)
{
    // Tab moves the focus to the first link and Enter follows it, so the saved page must be the
    // link's target and no longer page.htm.
    const PlayerRun run = Script("links", QStringLiteral("html_load*html*page.htm\n@key Tab\n@key Enter\n@page %1\n")
                                              .arg(PagePath("shown.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("shown.htm")).contains(QStringLiteral("The second page.")));
}

TEST_F(LessonRun, AHostilePageGivesAPageAndNotACrash)
{
    const PlayerRun run = Script("hostile", QStringLiteral("html_load*html*bad.htm\n@page %1\n@screenshot %2\n")
                                                .arg(PagePath("bad.htm"), PagePath("bad.png")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    // The sentence stands at the end of the page, so finding it shows that the page was not cut
    // off at one of its bad places.
    EXPECT_TRUE(ReadText(PagePath("bad.htm")).contains(QStringLiteral("end of the hostile page")));
    // The window keeps its size whatever the page asks for. An unwritten picture would have an
    // empty size and fail as well.
    EXPECT_EQ(QImage(PagePath("bad.png")).size(), QSize(500, 400));
}

}  // namespace
}  // namespace lectern::test
