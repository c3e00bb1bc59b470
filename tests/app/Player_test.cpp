// Runs the real player on fixture courses, as a pupil's session or a course
// author's check would.
#include "PlayerRun.h"

#include "app/Player.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lectern::test {
namespace {

// Drives the built player as a child process and judges a run by its exit status, its output
// lines, its error text and the pictures it saves. Arguments go through Player, or script text
// through Script, and both give back a PlayerRun whose exitCode stays -1 if the process had to be
// killed, so the status checks fail then too. The message box test is the exception: it works
// inside the test process and has to undo what it installs there. The two tests on script line
// names share KnownScriptLines, which gets its list from the player's own error text.
TEST(Player, CheckPrintsEveryDescriptionErrorWithItsLine)
{
    const PlayerRun run = Player({Fixture("broken"), QStringLiteral("--check")});
    // Problems in a course give 1, which keeps them apart from the 2 of a bad command line.
    EXPECT_EQ(run.exitCode, 1);
    // The whole list is compared, so order counts as well as text: eight problems, then the
    // summary that totals them. A missing file named by a line is reported with that line, as at
    // struct_main.txt:4, while the last two problems carry no line number.
    EXPECT_EQ(CheckLines(run, Fixture("broken")),
              (QStringList{
                  QStringLiteral("struct_main.txt:1: GetComponent. Не найден контрол: html"),
                  QStringLiteral("struct_main.txt:1: GetComponent. Не найден контрол: menu_html"),
                  QStringLiteral("struct_main.txt:1: GetComponent. Не найден контрол: label_timer"),
                  QStringLiteral("struct_main.txt:3: SetProperty. Объект main, ключ width: 'abc' is not a valid integer value"),
                  QStringLiteral("struct_main.txt:4: Не найден файл struct_missing.txt"),
                  QStringLiteral("struct_main.txt:7: MakeObject. Объект thing имеет неизвестный тип gizmo"),
                  QStringLiteral("struct_sound.txt: Не найден файл struct_sound.txt"),
                  QStringLiteral("struct_progress.txt: Не найден файл struct_progress.txt"),
                  QStringLiteral("1 description, 0 question files, 0 pages checked: 8 problems found"),
              }));
}

TEST(Player, CheckOfACleanCourseSaysOnlyWhatItChecked)
{
    const PlayerRun run = Player({Fixture("engine"), QStringLiteral("--check")});
    EXPECT_EQ(run.exitCode, 0);
    // Comparing with a list of one line also proves that nothing else was printed.
    EXPECT_EQ(run.output, QStringList{QStringLiteral("4 descriptions, 0 question files, 0 pages checked: 0 problems found")});
}

TEST(Player, BadCommandLinesEndWithStatusTwo)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--bogus")},
                                         QStringList{QStringLiteral("/no/such/course")}}) {
        const PlayerRun run = Player(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // One newline means one line of explanation; a usage text printed along with it would fail
        // here.
        EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << run.errors.toStdString();
    }
}

TEST(Player, WithoutADesktopPlayingSaysSoInOneLineAndTheRestStillRuns)
{
    // The empty platform makes PlayerEnvironment remove QT_QPA_PLATFORM and both display
    // variables, so the player finds neither a screen nor an offscreen setting from the test's
    // caller.
    const PlayerRun play = Player({Fixture("engine")}, nullptr, kPlayerTimeoutMs, {});
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_TRUE(play.errors.contains(QStringLiteral("needs a desktop session"))) << play.errors.toStdString();
    // The message has to name an option that does work without a desktop.
    EXPECT_TRUE(play.errors.contains(QStringLiteral("--screenshot")));
    EXPECT_EQ(play.errors.count(QLatin1Char('\n')), 1) << play.errors.toStdString();

    EXPECT_EQ(Player({Fixture("engine"), QStringLiteral("--check")}, nullptr, kPlayerTimeoutMs, {}).exitCode, 0);
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("shot.png"));
    EXPECT_EQ(Player({Fixture("engine"), QStringLiteral("--screenshot"), shot}, nullptr, kPlayerTimeoutMs, {}).exitCode,
              0);
    // QImage is null for a missing or unreadable file, so this proves that a real picture was
    // written, which the exit status alone would not.
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST(Player, MessageBoxButtonsSpeakRussian)
{
    SpeakRussian(*QCoreApplication::instance());
    // Built after SpeakRussian, because the standard buttons get their texts when they are
    // created.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // The texts are copied while the translators are still installed; removing them sends a
    // language change that could alter the buttons.
    const QStringList texts = {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                               box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
    // Translators act on the whole process, so later tests in it would otherwise see Russian
    // texts. The search finds those that have the application as parent.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(translator);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("OK"),
                                  QStringLiteral("Отмена")}));
}

TEST(Player, HelpAndVersionAnswerWithoutACourse)
{
    const PlayerRun version = Player({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    // Stops the test here if there is no line, since output[0] is read next.
    ASSERT_EQ(version.output.size(), 1);
    EXPECT_TRUE(version.output[0].startsWith(QStringLiteral("lectern "))) << version.output[0].toStdString();
    const PlayerRun help = Player({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    // Lines are joined with newlines, so an item broken across two lines of the help would not be
    // found.
    const QString usage = help.output.join(QLatin1Char('\n'));
    for (const char* item : {"--check", "--print-to FILE.pdf", "FILE-2.pdf", "@print"})
        EXPECT_TRUE(usage.contains(QLatin1String(item))) << item;
}

TEST(Player, ScriptLinesRunActionsHotKeysAndDialogs)
{
    // The second F2 comes after Esc has closed the dialog and must print nothing. F3 then brings
    // the dialog back, which shows in the third F2 being answered by the dialog again.
    const PlayerRun run = Script("engine", QStringLiteral(
        "test*начало*скрипта\n"
        "@key Ctrl+T\n"
        "form_show*struct_dialog.txt\n"
        "@key F2\n"
        "@key Esc\n"
        "@key F2\n"
        "test*снова*главное\n"
        "@key F3\n"
        "@key F2\n"
        "@close\n"
        "@click ok\n"
        "@click nothing\n"
        "unknown_verb*x\n"));
    // The last two script lines fail, yet the status stays 0: such failures are reported as
    // messages.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Thirteen script lines give eight messages. The doubled backslash stands for a backslash and
    // an n in the output: a line break within a message is printed that way, so one message stays
    // one line.
    EXPECT_EQ(run.output, (QStringList{
                              QStringLiteral("message: начало*скрипта"),
                              QStringLiteral("message: горячая*клавиша"),
                              QStringLiteral("message: клавиша*диалога"),
                              QStringLiteral("message: снова*главное"),
                              QStringLiteral("message: клавиша*диалога"),
                              QStringLiteral("message: кнопка*нажата"),
                              QStringLiteral("message: struct_main.txt\\nGetControl. Не найден контрол: nothing"),
                              QStringLiteral("message: unknown_verb"),
                          }));
}

// The script lines the runner knows, as a line it does not know lists them.
QStringList KnownScriptLines()
{
    // Provokes the error on purpose and cuts the names out of it: "(known: @key, @click)" would
    // give the list @key, @click. The result is empty if the wording of the error no longer
    // matches, so callers must not take an empty list as success.
    const PlayerRun run = Script("engine", QStringLiteral("@no_such_line\n"));
    const QRegularExpressionMatch known =
        QRegularExpression(QStringLiteral("unknown script line: @no_such_line \\(known: ([^)]*)\\)")).match(run.errors);
    return known.hasMatch() ? known.captured(1).split(QStringLiteral(", ")) : QStringList();
}

TEST(Player, AnUnknownScriptLineIsNamedWithTheLinesThereAre)
{
    const QStringList known = KnownScriptLines();
    // A sample, not the full list, so new script lines can be added without a change here.
    for (const char* line : {"@key", "@click", "@wait", "@page", "@form", "@link", "@answer", "@quit"})
        EXPECT_TRUE(known.contains(QLatin1String(line))) << line;
}

TEST(Player, EveryScriptLineIsDescribedInTheReadmeAndTheManualPage)
{
    const QStringList known = KnownScriptLines();
    // With an empty list the loops below would check nothing and the test would pass.
    ASSERT_FALSE(known.isEmpty());
    for (const char* document : {"README.md", "packaging/man/lectern.1"}) {
        const QString text = ReadText(QStringLiteral(LECTERN_SOURCE "/") + QLatin1String(document));
        // ReadText gives an empty text for a file it cannot open, so a moved document is reported
        // here by name.
        ASSERT_FALSE(text.isEmpty()) << document;
        for (const QString& line : known) {
            // The word boundary at the end keeps a longer name from standing in for a shorter one:
            // "@pages" does not count as describing "@page".
            EXPECT_TRUE(text.contains(QRegularExpression(QRegularExpression::escape(line) + QStringLiteral("\\b"))))
                << document << " does not describe " << line.toStdString();
        }
    }
}

TEST(Player, ScreenshotsShowTheBuiltWindow)
{
    QTemporaryDir folder;
    const QString main = folder.filePath(QStringLiteral("main.png"));
    const QString dialog = folder.filePath(QStringLiteral("dialog.png"));
    // The first picture is taken before the dialog opens and the second while it is in front. Both
    // paths go into one arg call, which leaves a percent sign inside a path alone.
    const PlayerRun run = Script("engine", QStringLiteral("@screenshot %1\nform_show*struct_dialog.txt\n@screenshot %2\n@close\n")
                                         .arg(main, dialog));
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The two sizes differ, so they show that a screenshot takes the window in front and not the
    // whole screen. An unwritten file would give a size of 0 x 0 and fail as well.
    EXPECT_EQ(QImage(main).size(), QSize(420, 300));
    EXPECT_EQ(QImage(dialog).size(), QSize(200, 120));
}

TEST(Player, TheScreenshotOptionSavesTheMainWindow)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shot.png"));
    // No script closes the window here: the player must end by itself after saving, or the run
    // times out with exitCode -1.
    const PlayerRun run = Player({Fixture("engine"), QStringLiteral("--screenshot"), file});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(QImage(file).size(), QSize(420, 300));
}

}  // namespace
}  // namespace lectern::test
