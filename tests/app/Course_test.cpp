// A pupil's test cycle played by script over small fixture courses: start a
// test, answer, hand in, read the marks on the page and in the journal.
#include "PlayerRun.h"

#include <QRegularExpression>

namespace lectern::test {
namespace {

// Plays whole test sessions in a separate player process and judges them from outside. A script
// starts a test, fills in answers by their ids and hands in; the page texts it saves go to the
// pages folder, and the grade goes to a journal in the player's data folder. The tests then check
// the exit code, the messages printed and those two records. The fixture object lives for one
// test, so several runs within a test share one home and with it the journal.
class CourseRun : public ::testing::Test {
protected:
    PlayerHome home;
    QTemporaryDir pages;

    QString PagePath(const char* name) const { return pages.filePath(QLatin1String(name)); }
    // The fixture course "course".
    PlayerRun Run(const QString& lines) { return ScriptOn(QStringLiteral(LECTERN_FIXTURES "/course"), lines, &home); }
    // Gives an empty text when the journal cannot be opened. The test of aborting relies on this:
    // there an empty text means that nothing was recorded.
    QString Journal(const char* folder) const
    {
        QFile file(home.DataFile(QLatin1String(folder) + QStringLiteral("/Journal.htm")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text;
        // Each byte becomes the character of the same number, so the ASCII markup can be searched
        // whatever encoding the rest has. The cast keeps bytes above 127 from turning negative
        // where char is signed.
        for (char byte : file.readAll())
            text += QChar(static_cast<unsigned char>(byte));
        return text;
    }
};

// In the fixture course the right option of question k of kind A has the id
// 3k - 2 (ids follow the stored order, the right option is stored first); the
// typed field of kind B has the id 11, its right answer "Париж".
TEST_F(CourseRun, AnswersAreGradedMarkedAndWrittenToTheJournal)
{
    // By the rule 3k - 2 the right ids are 1, 4 and 7. Ids 1 and 7 are therefore right and 5 is a
    // wrong option of the second question; the typed answer counts although it is in lower case
    // with a space after it. That makes three points of four.
    const PlayerRun run = Run(QStringLiteral(
        "go_examen\n"
        "@page %1\n"
        "@form 1 1\n"
        "@form 5 1\n"
        "@form 7 1\n"
        "@form 11 париж \n"
        "test_examen\n"
        "@page %2\n"
        "go_diary\n"
        "@page %3\n").arg(PagePath("test.htm"), PagePath("result.htm"), PagePath("journal.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The offscreen platform's complaint that it cannot raise the progress
    // window is not the player's to print.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("raise()"))) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();

    const QString test = ReadText(PagePath("test.htm"));
    EXPECT_TRUE(test.contains(QStringLiteral("HEADER")));
    // Three questions of kind A with three options each; the typed field is not a radio button.
    EXPECT_EQ(test.count(QStringLiteral("type=\"radio\"")), 9);
    EXPECT_TRUE(test.contains(QStringLiteral("T1. Столица Франции?")));

    const QString result = ReadText(PagePath("result.htm"));
    // Each option gets its mark picture in place of its input: the three
    // right options and the typed answer the right mark, the chosen wrong
    // option the wrong mark, the other five the neutral one.
    EXPECT_EQ(result.count(QStringLiteral("ok.gif")), 4);
    EXPECT_EQ(result.count(QStringLiteral("bad.gif")), 1);
    // 4 + 1 + 5 = 10, the nine options and the typed field, so no input is left without a picture
    // and none gets two.
    EXPECT_EQ(result.count(QStringLiteral("none.gif")), 5);
    EXPECT_FALSE(result.contains(QStringLiteral("type=\"radio\"")));
    EXPECT_TRUE(result.contains(QStringLiteral("париж")));

    const QString journal = ReadText(PagePath("journal.htm"));
    // Three points of four give the mark 4. The third cell need only be filled, but the last must
    // show less than ten seconds, so a very slow run fails here.
    EXPECT_TRUE(journal.contains(QRegularExpression(QStringLiteral("<td>3/4</td> <td>4</td> <td>[^<]+</td> <td>00:00:0\\d</td>"))))
        << journal.toStdString();
}

TEST_F(CourseRun, TheReadingWindowOpensFromItsLinkAndClosesWithoutAMessage)
{
    // The same page command is given twice: before the close it saves the text opened by the link,
    // after it the page that held the link.
    const PlayerRun run = Run(QStringLiteral(
        "html_load*html*reading.htm\n"
        "@key Tab\n"
        "@key Enter\n"
        "@page %1\n"
        "@close\n"
        "@page %2\n").arg(PagePath("read.htm"), PagePath("after.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("read.htm")).contains(QStringLiteral("narrow")));
    EXPECT_TRUE(ReadText(PagePath("after.htm")).contains(QStringLiteral("Read the text")));
}

// Answers of the fixture test that earn all four points.
const char* const kAllRight = "@form 1 1\n@form 4 1\n@form 7 1\n@form 11 Париж\n";

// The placeholders are filled in the last piece of the script alone, because the call of arg binds
// tighter than the plus signs. The answers come from a plain char string with Cyrillic in it and
// so have to be read as UTF-8.
TEST_F(CourseRun, ALookAtAnotherPageDuringATestKeepsEveryAnswer)
{
    // Back on the test page the pupil changes the first answer to a wrong
    // one: the grade shows that the page shown is the one that holds the
    // answers.
    const PlayerRun run = Run(QStringLiteral("go_examen\n") + QString::fromUtf8(kAllRight) + QStringLiteral(
        "html_load*html*reading.htm\n"
        "html_back*html\n"
        "@page %1\n"
        "@form 2 1\n"
        "test_examen\n").arg(PagePath("back.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("back.htm")).contains(QStringLiteral("T1. Столица Франции?")));
    // Option 2 replaces option 1 in the first question, which leaves three points. Lost answers
    // would give 0/4, and a change made on a mere copy of the page would leave 4/4.
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<td>3/4</td>"))) << Journal("LecternQuiz").toStdString();
}

TEST_F(CourseRun, HandingInFromAnotherPageGradesTheAnswersGiven)
{
    // The hand-in comes while the reading page is shown, so the grade has to come from the answers
    // given earlier and not from the page in view.
    const PlayerRun run = Run(QStringLiteral("go_examen\n") + QString::fromUtf8(kAllRight)
                              + QStringLiteral("html_load*html*reading.htm\ntest_examen\n@page %1\n")
                                    .arg(PagePath("result.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<td>4/4</td> <td>5</td>")))
        << Journal("LecternQuiz").toStdString();
    EXPECT_EQ(ReadText(PagePath("result.htm")).count(QStringLiteral("ok.gif")), 4);
}

TEST_F(CourseRun, TheDemoTestSurvivesALessonFromTheTableOfContents)
{
    // Ctrl+O fills in the right answers, so a full score after the detour through a lesson proves
    // that they were kept. The home is passed on because Journal looks for its file there.
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "go_examen\n@key Ctrl+O\ntreeex_go*tree*content\\lesson01.htm\nhtml_back*html\n@page %1\ntest_examen\n")
        .arg(PagePath("back.htm")), &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadText(PagePath("back.htm")).contains(QStringLiteral("type=\"radio\"")));
    EXPECT_TRUE(Journal("Lectern/DemoWater").contains(QStringLiteral("<td>6/6</td> <td>5</td>")))
        << Journal("Lectern/DemoWater").toStdString();
}

// The run ends without the libraries' teardown at exit: what it writes last
// (the window's position as it closes, the course among the recent ones, the
// journal) is on the disk by then.
TEST_F(CourseRun, WhatTheDemoKeepsIsWrittenWhenTheRunEnds)
{
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral("go_examen\n@key Ctrl+O\ntest_examen\n"), &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString settings = ReadText(home.Path() + QStringLiteral("/config/lectern/lectern.ini"));
    EXPECT_TRUE(settings.contains(QStringLiteral("DemoWater\\pos_frmMain="))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("recent_courses="))) << settings.toStdString();
    EXPECT_TRUE(Journal("Lectern/DemoWater").contains(QStringLiteral("<td>6/6</td> <td>5</td>")))
        << Journal("Lectern/DemoWater").toStdString();
}

TEST_F(CourseRun, TheDemoTestCycleRunsFromTheKeyboard)
{
    // F5 starts a test, Ctrl+O fills it in and F6 hands it in. Shift+F5 starts the second one, F8
    // aborts it and F9 opens the journal. No answer to the question is scripted, and the start
    // page checked below shows that the abort then goes ahead.
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "@key F5\n@key Ctrl+O\n@key F6\n@page %1\n"
        "@key Shift+F5\n@key Ctrl+O\n@key F8\n@page %2\n"
        "@key F9\n@page %3\n").arg(PagePath("result.htm"), PagePath("start.htm"), PagePath("journal.htm")),
        &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Aborting the second test, which has answers, asks first.
    EXPECT_EQ(run.output.size(), 1) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("result.htm")).contains(QStringLiteral("true.gif")));
    EXPECT_TRUE(ReadText(PagePath("start.htm")).contains(QStringLiteral("Как проходить тест")));
    const QString journal = ReadText(PagePath("journal.htm"));
    // The second test was filled in as well, so grading it instead of dropping it would add
    // another 6/6.
    EXPECT_EQ(journal.count(QStringLiteral("<td>6/6</td>")), 1) << journal.toStdString();
}

TEST_F(CourseRun, TheDemoTestIsHandedInByItsKeyWhileAFieldOfThePageHasTheFocus)
{
    // The keys walk into the page's fields and choose there; the hand-in key
    // then replaces the page and the field that has the focus.
    const PlayerRun run = ScriptOn(QStringLiteral(LECTERN_DEMO), QStringLiteral(
        "@key Ctrl+1\n@focus html\n@key Tab\n@key Tab\n@key Tab\n@key Tab\n@key Down\n@key F6\n"
        "@page %1\n@key F9\n@page %2\n").arg(PagePath("result.htm"), PagePath("journal.htm")),
        &home);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(ReadText(PagePath("result.htm")).contains(QStringLiteral("true.gif")));
    // The score is left open, since the keys choose by position; what counts is that one record
    // was written.
    EXPECT_EQ(ReadText(PagePath("journal.htm")).count(QRegularExpression(QStringLiteral("<td>\\d/6</td>"))), 1);
}

TEST_F(CourseRun, TheTestButtonLeadsBackToTheOpenTest)
{
    // The second go_examen must return to the open test. Answers 1 and 4 then add up to 2/4; had
    // it started a new test, only the answer given after it would count, and the score would be
    // 1/4.
    const PlayerRun run = Run(QStringLiteral("go_examen\n@form 1 1\nhtml_load*html*reading.htm\ngo_examen\n"
                                             "@page %1\n@form 4 1\ntest_examen\n").arg(PagePath("test.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadText(PagePath("test.htm")).contains(QStringLiteral("T1. Столица Франции?")));
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<td>2/4</td>"))) << Journal("LecternQuiz").toStdString();
}

TEST_F(CourseRun, AbortingATestWithAnswersAsksFirst)
{
    const QString question = QStringLiteral("message: Прервать тест? Ответы, которые вы уже дали, не сохранятся.");
    // Three aborts, two questions: the first test has no answers and is dropped silently. The
    // second is kept after "no", which lets the same test be asked about again, and is left after
    // "yes". Each reply is scripted ahead of the command that raises the question.
    const PlayerRun run = Run(QStringLiteral(
        "go_examen\nact_instruction\n"
        "go_examen\n@form 1 1\n@answer no\nact_instruction\n@page %1\n"
        "@answer yes\nact_instruction\n@page %2\n").arg(PagePath("kept.htm"), PagePath("start.htm")));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, (QStringList{question, question}));
    EXPECT_TRUE(ReadText(PagePath("kept.htm")).contains(QStringLiteral("T1. Столица Франции?")));
    EXPECT_TRUE(ReadText(PagePath("start.htm")).contains(QStringLiteral("<h1>Start</h1>")));
    // Neither the silent abort nor the confirmed one may leave a record.
    EXPECT_TRUE(Journal("LecternQuiz").isEmpty());
}

TEST_F(CourseRun, RevealedAnswersGiveTheFullMark)
{
    const PlayerRun run = Run(QStringLiteral("go_examen\n@key Ctrl+O\ntest_examen\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<td>4/4</td> <td>5</td>")))
        << Journal("LecternQuiz").toStdString();
}

TEST_F(CourseRun, RevealingOutsideATestDoesNothing)
{
    // The key is pressed once before the test opens and once after it is graded. The test between
    // them is handed in empty, so any effect of the first press would raise the score above 0/4.
    const PlayerRun run = Run(QStringLiteral("@key Ctrl+O\ngo_examen\ntest_examen\n@key Ctrl+O\n"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<td>0/4</td> <td>2</td>")))
        << Journal("LecternQuiz").toStdString();
}

TEST_F(CourseRun, HandingInGradesOnlyATestThatIsOpen)
{
    // Of the four hand-ins only the second meets an open test. The others come before the start,
    // after the grading and from the journal page, and must add no record.
    const PlayerRun run = Run(QStringLiteral("test_examen\ngo_examen\n@key Ctrl+O\ntest_examen\ntest_examen\n"
                                             "go_diary\ntest_examen\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString journal = Journal("LecternQuiz");
    EXPECT_EQ(journal.count(QStringLiteral("<tr align")), 1) << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("<td>4/4</td>"))) << journal.toStdString();
}

TEST_F(CourseRun, ThreeGradingsStandInOrderAndClearingEmptiesTheJournal)
{
    // The three tests are left empty, filled in fully and answered in one question. Their scores
    // 0/4, 4/4 and 1/4 differ, so the place of each in the journal tells the order.
    const PlayerRun run = Run(QStringLiteral(
        "go_examen\ntest_examen\n"
        "test_rep\n@key Ctrl+O\ntest_examen\n"
        "test_rep\n@form 1 1\ntest_examen\n"));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString journal = Journal("LecternQuiz");
    const qsizetype first = journal.indexOf(QStringLiteral("<td>0/4</td>"));
    const qsizetype second = journal.indexOf(QStringLiteral("<td>4/4</td>"));
    const qsizetype third = journal.indexOf(QStringLiteral("<td>1/4</td>"));
    // A score that is not found has the position -1. The chain of comparisons therefore also
    // proves that all three are there.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << journal.toStdString();
    EXPECT_LT(third, journal.indexOf(QStringLiteral("<insert>")));

    // A new player process over the same home, so it clears what the first run left on disk.
    Run(QStringLiteral("clear_diary\n"));
    EXPECT_FALSE(Journal("LecternQuiz").contains(QStringLiteral("<tr")));
    // The marker that follows the records has to outlive the clearing. Finding it also shows that
    // the check above did not pass merely because the journal could not be read.
    EXPECT_TRUE(Journal("LecternQuiz").contains(QStringLiteral("<insert>")));
}

TEST_F(CourseRun, AVariantTakesItsGroupInStoredOrderAndTheNextTestIsRandomAgain)
{
    TempFolder course;
    // The settings ask for two questions, yet the variant below shows the five of its group:
    // count_test holds for the random test alone.
    CopyCourse(course, "dir_test=test\\\ndir_journal=LecternVariants\nbefore_test=start.htm\n"
                       "count_test=2\nfile_test=varsA.xml\ntimer=5\n");
    const PlayerRun run = ScriptOn(QString::fromStdString(course.Path()),
                                   QStringLiteral("@key Ctrl+2\n@page %1\ntest_rep\n@page %2\n")
                                       .arg(PagePath("variant.htm"), PagePath("random.htm")),
                                   &home);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString variant = ReadText(PagePath("variant.htm"));
    // Starting at -1 accepts a question at the very start of the page and still rejects a missing
    // one, whose position is -1 and so not greater.
    qsizetype last = -1;
    for (const char* question : {"two1", "two2", "two3", "two4", "two5"}) {
        const qsizetype at = variant.indexOf(QLatin1String(question));
        EXPECT_GT(at, last) << question;
        last = at;
    }
    EXPECT_FALSE(variant.contains(QStringLiteral("one1")));
    // Two questions drawn at random from the groups of the file.
    EXPECT_EQ(ReadText(PagePath("random.htm")).count(QRegularExpression(QStringLiteral("Q\\d\\. "))), 2);
}

}  // namespace
}  // namespace lectern::test
