/*
 * Checks how arguments become a launch description or a single refusing message, and how a course
 * or demo folder is found when none is named. ParseCommandLine returns an optional: on success its
 * fields are compared, on refusal the text left in the LaunchError. Folders are built in a
 * temporary place, where an empty file is enough to make a course, since interface.dat or
 * struct_main.txt is recognised by its presence.
 */
#include "app/CommandLine.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lectern {
namespace {

// The two arguments without dashes are told apart by order: first the course folder, then the
// parent program. An option that takes a value uses up the argument after it, so run.txt does not
// count as a third.
TEST(CommandLine, ReadsTheCourseTheParentAndTheOptions)
{
    test::TempFolder folder;
    folder.Write("interface.dat", "");
    const QString course = QString::fromStdString(folder.Path());
    LaunchError error;
    const auto launch = ParseCommandLine({course, QStringLiteral("/opt/shell"), QStringLiteral("--script"),
                                          QStringLiteral("run.txt"), QStringLiteral("--screenshot"),
                                          QStringLiteral("a.png"), QStringLiteral("--print-to"),
                                          QStringLiteral("jobs.pdf")},
                                         error);
    ASSERT_TRUE(launch.has_value()) << error.message.toStdString();
    EXPECT_EQ(launch->courseFolder, course);
    EXPECT_EQ(launch->parentProgram, QStringLiteral("/opt/shell"));
    EXPECT_EQ(launch->scriptFile, QStringLiteral("run.txt"));
    EXPECT_EQ(launch->screenshotFile, QStringLiteral("a.png"));
    EXPECT_EQ(launch->printToFile, QStringLiteral("jobs.pdf"));
    EXPECT_FALSE(launch->check);
    EXPECT_FALSE(launch->reference);
    EXPECT_TRUE(launch->newCourse.isEmpty());
}

// No course is named here, and parsing succeeds all the same.
TEST(CommandLine, ReadsTheAuthorsOptions)
{
    LaunchError error;
    const auto launch = ParseCommandLine({QStringLiteral("--reference"), QStringLiteral("--new-course"),
                                          QStringLiteral("my course")},
                                         error);
    ASSERT_TRUE(launch.has_value()) << error.message.toStdString();
    EXPECT_TRUE(launch->reference);
    EXPECT_EQ(launch->newCourse, QStringLiteral("my course"));
}

// Messages are compared in full, so a change of wording has to be made here too.
TEST(CommandLine, RefusesWhatItCannotPlay)
{
    struct Case {
        QStringList arguments;
        // Serves as the expected text and also names the case when it fails.
        const char* message;
    };
    // The --script of the exclusion case has its value x, so that the missing file name is not
    // what gets reported. In the last case "/" is the course and b the parent, which makes c one
    // too many; the number of arguments is complained about rather than the folder "/".
    const Case cases[] = {
        {{QStringLiteral("--fast")}, "lectern: unknown option --fast (see lectern --help)"},
        {{QStringLiteral("/no/such/course")}, "lectern: no course folder /no/such/course"},
        {{QStringLiteral("--script")}, "lectern: --script needs a file name"},
        {{QStringLiteral("--new-course")}, "lectern: --new-course needs a folder"},
        {{QStringLiteral("--print-to")}, "lectern: --print-to needs a file name"},
        {{QStringLiteral("--check"), QStringLiteral("--script"), QStringLiteral("x")},
         "lectern: --check and --script exclude each other"},
        {{QStringLiteral("/"), QStringLiteral("b"), QStringLiteral("c")},
         "lectern: too many arguments (see lectern --help)"},
    };
    for (const Case& c : cases) {
        LaunchError error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, error).has_value()) << c.message;
        EXPECT_EQ(error.message.toStdString(), c.message);
    }
}

TEST(CommandLine, AFolderWithoutACourseIsRefusedInOneMessage)
{
    test::TempFolder folder;
    folder.Write("notes.txt", "not a course");
    const QString path = QString::fromStdString(folder.Path());
    LaunchError error;
    EXPECT_FALSE(ParseCommandLine({path}, error).has_value());
    EXPECT_EQ(error.message, QStringLiteral("lectern: %1 is not a course folder: no interface.dat or struct_main.txt")
                                 .arg(path));
}

// Of the runs listed, the one without arguments shows windows; checking, scripted, screenshot and
// information runs do not.
TEST(CommandLine, OnlyPlayingPutsWindowsInFrontOfTheUser)
{
    const std::pair<QStringList, bool> cases[] = {
        {{}, true},
        {{QStringLiteral("--check")}, false},
        {{QStringLiteral("--script"), QStringLiteral("s.txt")}, false},
        {{QStringLiteral("--screenshot"), QStringLiteral("a.png")}, false},
        {{QStringLiteral("--help")}, false},
        {{QStringLiteral("--version")}, false},
    };
    for (const auto& [arguments, shows] : cases) {
        LaunchError error;
        // The dereference below needs a value, hence the ASSERT: the first list that fails to
        // parse ends the test.
        const auto launch = ParseCommandLine(arguments, error);
        ASSERT_TRUE(launch.has_value()) << error.message.toStdString();
        EXPECT_EQ(ShowsWindows(*launch), shows) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

// A path to interface.dat is replaced by the folder holding it. Another file is refused even
// though its folder does hold a course: notes.txt lies right beside the archive.
TEST(CommandLine, ACoursesArchiveStandsForItsFolder)
{
    test::TempFolder course;
    course.Write("interface.dat", "");
    course.Write("notes.txt", "");
    // Cleaned of the trailing slash, so that it equals the parsed folder as a string and a file
    // name can be joined with "/".
    const QString folder = QDir::cleanPath(QString::fromStdString(course.Path()));
    LaunchError error;
    const auto launch = ParseCommandLine({folder + QStringLiteral("/interface.dat")}, error);
    ASSERT_TRUE(launch.has_value()) << error.message.toStdString();
    EXPECT_EQ(launch->courseFolder, folder);
    EXPECT_FALSE(ParseCommandLine({folder + QStringLiteral("/notes.txt")}, error).has_value());
    EXPECT_EQ(error.message, QStringLiteral("lectern: no course folder ") + folder + QStringLiteral("/notes.txt"));
}

// The same folder is asked twice: empty at first, so the answer is empty, then with a
// struct_main.txt, which alone is enough without an archive.
TEST(CommandLine, WithoutACourseOnlyTheProgramFolderCanHoldOne)
{
    test::TempFolder program;
    const QString folder = QString::fromStdString(program.Path());
    EXPECT_TRUE(FindCourseFolder(folder).isEmpty());
    program.Write("struct_main.txt", "[f]\ntype=form\n");
    EXPECT_EQ(FindCourseFolder(folder), folder);
}

// The installed demo is looked for from the program's folder: with the program in bin, it lies in
// share/lectern/demo next to bin. The build's demo stays in place throughout, so the second answer
// shows precedence and not mere absence.
TEST(CommandLine, TheInstalledDemoComesBeforeTheBuildsOne)
{
    test::TempFolder prefix;
    const QString root = QString::fromStdString(prefix.Path());
    prefix.Write("bin/lectern", "");
    prefix.Write("build/demo/interface.dat", "");
    // The temporary path ends in a slash, so names are appended without one.
    const QString bin = root + QStringLiteral("bin");
    const QString build = QDir::cleanPath(root + QStringLiteral("build/demo"));
    EXPECT_EQ(FindDemoFolder(bin, build), build);
    prefix.Write("share/lectern/demo/interface.dat", "");
    EXPECT_EQ(FindDemoFolder(bin, build), QDir::cleanPath(root + QStringLiteral("share/lectern/demo")));
    // Neither place exists for these two arguments, and the result is empty rather than a path
    // that leads nowhere.
    EXPECT_TRUE(FindDemoFolder(root + QStringLiteral("other/bin"), root + QStringLiteral("none")).isEmpty());
}

}  // namespace
}  // namespace lectern
