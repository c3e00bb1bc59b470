/*
 * Turns the argument list into launch options and finds the folder to play. The parser walks the
 * arguments once, setting switches, taking the values of options and gathering other words as
 * positional ones; those are looked at after the loop, so an unknown option is reported before a
 * wrong folder. HoldsCourse is the shared test of a course folder, used by the parser and by both
 * folder finders. A failed parse yields no options and leaves its message in error.
 */
#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace lectern {
namespace {

constexpr const char* kArchiveName = "interface.dat";

}  // namespace

std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, LaunchError& error)
{
    LaunchOptions launch;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the word after the option and moves i onto it, so that the loop does not read it
        // again. The word is taken whatever it looks like: "--script --check" makes "--check" the
        // script file and leaves check off.
        auto value = [&](QString& target) {
            if (i + 1 >= arguments.size()) {
                error.message = QStringLiteral("lectern: %1 needs a %2").arg(
                    argument, argument == QLatin1String("--new-course") ? QStringLiteral("folder")
                                                                        : QStringLiteral("file name"));
                return false;
            }
            target = arguments[++i];
            return true;
        };
        if (argument == QLatin1String("--check")) {
            launch.check = true;
        } else if (argument == QLatin1String("--script")) {
            if (!value(launch.scriptFile))
                return std::nullopt;
        } else if (argument == QLatin1String("--screenshot")) {
            if (!value(launch.screenshotFile))
                return std::nullopt;
        } else if (argument == QLatin1String("--print-to")) {
            if (!value(launch.printToFile))
                return std::nullopt;
        } else if (argument == QLatin1String("--new-course")) {
            if (!value(launch.newCourse))
                return std::nullopt;
        } else if (argument == QLatin1String("--reference")) {
            launch.reference = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            launch.help = true;
        } else if (argument == QLatin1String("--version")) {
            launch.version = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            error.message = QStringLiteral("lectern: unknown option %1 (see lectern --help)").arg(argument);
            return std::nullopt;
        } else {
            // A word with a single dash, except -h, lands here too: "-x" in first place is read as
            // the course.
            positional << argument;
        }
    }
    if (positional.size() > 2) {
        error.message = QStringLiteral("lectern: too many arguments (see lectern --help)");
        return std::nullopt;
    }
    if (!positional.isEmpty()) {
        const QFileInfo course(positional[0]);
        // A named archive stands for its folder: "/courses/a/interface.dat" gives "/courses/a". A
        // file of another name is no folder either, so it ends in the error below.
        if (course.isFile() && course.fileName().compare(QLatin1String(kArchiveName), Qt::CaseInsensitive) == 0) {
            launch.courseFolder = course.absolutePath();
        } else if (course.isDir()) {
            launch.courseFolder = positional[0];
        } else {
            error.message = QStringLiteral("lectern: no course folder %1").arg(positional[0]);
            return std::nullopt;
        }
        // An existing folder may still hold no course, so it is refused here, before it is handed
        // on. Without a positional argument courseFolder stays empty and no folder is tested.
        if (!HoldsCourse(launch.courseFolder)) {
            error.message = QStringLiteral("lectern: %1 is not a course folder: no interface.dat or struct_main.txt")
                                .arg(launch.courseFolder);
            return std::nullopt;
        }
    }
    if (positional.size() > 1)
        launch.parentProgram = positional[1];
    // Tested after the loop, so that the order of the two options does not matter.
    if (launch.check && !launch.scriptFile.isEmpty()) {
        error.message = QStringLiteral("lectern: --check and --script exclude each other");
        return std::nullopt;
    }
    return launch;
}

bool HoldsCourse(const QString& folder)
{
    const QDir dir(folder);
    // Either file is enough; a folder that does not exist gives false.
    return dir.exists(QLatin1String(kArchiveName)) || dir.exists(QStringLiteral("struct_main.txt"));
}

QString FindCourseFolder(const QString& programFolder)
{
    return HoldsCourse(programFolder) ? programFolder : QString();
}

QString FindDemoFolder(const QString& programFolder, const QString& buildDemoFolder)
{
    // cleanPath folds the "..": a program in /usr/bin looks in /usr/share/lectern/demo.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/lectern/demo"));
    if (HoldsCourse(installed))
        return installed;
    // The build's folder is tested as well, so the caller gets a folder with a course or an empty
    // string.
    return HoldsCourse(buildDemoFolder) ? buildDemoFolder : QString();
}

bool ShowsWindows(const LaunchOptions& launch)
{
    // A parent program and --print-to do not count here: a launch with just these still shows
    // windows. A new mode that runs without a desktop has to be added to this list.
    return !launch.help && !launch.version && !launch.check && !launch.reference && launch.newCourse.isEmpty()
        && launch.scriptFile.isEmpty() && launch.screenshotFile.isEmpty();
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: lectern [COURSE] [PARENT_PROGRAM] [options]\n"
        "Plays a course: the folder with interface.dat, the description files and options.txt\n"
        "(COURSE may also name its interface.dat). Without COURSE the program's own folder\n"
        "is played when it holds a course; otherwise a chooser offers the recent courses,\n"
        "another course folder and the demo course.\n"
        "\n"
        "  --check            check the course: build every window, follow every action,\n"
        "                     question file and page; print each problem as FILE:LINE: message\n"
        "                     and a summary line; exit status 1 when there was any\n"
        "  --script FILE      drive the player with the lines of FILE\n"
        "  --screenshot PNG   save the main window once it is painted, then quit\n"
        "  --print-to FILE.pdf\n"
        "                     print jobs write PDF files instead of asking: the first\n"
        "                     job writes FILE.pdf, later ones FILE-2.pdf, FILE-3.pdf, ...\n"
        "  --reference        print every type word with its keys and every verb\n"
        "                     (Markdown, as the course authors' guide holds it)\n"
        "  --new-course DIR   write a small complete course into DIR to start from\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "\n"
        "A script line is an action for the active window, or one of @key SHORTCUT,\n"
        "@focus NAME, @type TEXT, @click NAME, @link TARGET, @wait MS, @form ID VALUE,\n"
        "@page PATH, @screenshot PATH, @screen PATH, @geometry, @answer yes|no,\n"
        "@print (the print command of the open print preview), @close, @quit.\n");
}

}  // namespace lectern
