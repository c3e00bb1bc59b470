// The player's entry: the command line, then checking a course, driving it by
// script, or playing it; without a course, the course chooser first.
#include "app/AfterFirstPaint.h"
#include "app/AuthorReference.h"
#include "app/CommandLine.h"
#include "app/CourseCheck.h"
#include "app/CourseChooser.h"
#include "app/CourseSkeleton.h"
#include "app/Player.h"
#include "app/RecentCourses.h"
#include "app/ScriptRunner.h"
#include "course/MainWindow.h"
#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "platform/ProcessEnd.h"
#include "platform/SettingsStore.h"
#include "printing/PrintServices.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return 2;
}

void OpenCourseFolder(const QString& course)
{
    lectern::SetProgramFolder(lectern::FromQString(QDir(course).absolutePath()));
}

bool HasDesktopSession()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The offscreen platform cannot raise a window and says so each time; that
// is how it is, not a fault of the player.
QtMessageHandler qtMessages = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& where, const QString& text)
{
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    qtMessages(type, where, text);
}

// Everything the run makes lives here and is gone when it returns: the
// settings synced, the journal and any printed file closed.
int RunPlayer(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    lectern::LaunchError error;
    const auto launch = lectern::ParseCommandLine(arguments, error);
    if (!launch)
        return Fail(error.message);
    if (launch->help) {
        std::fputs(lectern::UsageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (launch->version) {
        std::printf("lectern %s\n", LECTERN_VERSION);
        return 0;
    }
    if (!launch->newCourse.isEmpty()) {
        const QString problem = lectern::WriteSkeletonCourse(launch->newCourse);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toUtf8().constData());
            return 1;
        }
        std::printf("lectern: a new course is in %s; play it with: lectern %s\n", qPrintable(launch->newCourse),
                    qPrintable(launch->newCourse));
        return 0;
    }
    // Without a desktop Qt would abort at once; checks, scripts and
    // screenshots show no window to anyone and get on without one.
    if (!HasDesktopSession()) {
        if (lectern::ShowsWindows(*launch)) {
            std::fputs("lectern: playing a course needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is "
                       "set); without one, save a picture of it: lectern COURSE_DIR --screenshot FILE.png\n",
                       stderr);
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Checking and the reference show no window, so they need no display.
    if ((launch->check || launch->reference) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The Flash plugin's web engine shares OpenGL contexts with the player's
    // windows; the attribute must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lectern"));
    QApplication::setApplicationVersion(QStringLiteral(LECTERN_VERSION));
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qtMessages = qInstallMessageHandler(QuietOffscreen);
    lectern::SpeakRussian(app);

    QString course = launch->courseFolder.isEmpty()
        ? lectern::FindCourseFolder(QApplication::applicationDirPath())
        : launch->courseFolder;

    lectern::EngineContext context;
    lectern::PrintServices printing(launch->printToFile);
    lectern::RegisterPlayer(context, printing);

    if (launch->reference) {
        std::fputs(lectern::AuthorReference(context).c_str(), stdout);
        return 0;
    }

    if (launch->check) {
        if (course.isEmpty())
            return Fail(QStringLiteral("lectern: no course to check (see lectern --help)"));
        OpenCourseFolder(course);
        const lectern::CheckReport report = lectern::CheckCourse(context);
        // File names are written behind the folder as it was given, so that
        // editors find them from where the check was started.
        const QString shown = QDir::cleanPath(course);
        std::fputs(report.Text(shown == QLatin1String(".") ? std::string() : shown.toStdString()).c_str(), stdout);
        return report.Problems().empty() ? 0 : 1;
    }

    // Scripts and screenshots print the messages instead of showing them.
    lectern::RecordingSink recorder(stdout);
    std::unique_ptr<lectern::MessageSink> courseSink;
    if (launch->scriptFile.isEmpty() && launch->screenshotFile.isEmpty())
        courseSink = lectern::MakeCourseMessageSink(context);
    lectern::ScopedMessageSink scoped(courseSink != nullptr ? *courseSink : recorder);

    QStringList script;
    if (!launch->scriptFile.isEmpty()) {
        QFile file(launch->scriptFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return Fail(QStringLiteral("lectern: cannot read the script %1").arg(launch->scriptFile));
        script = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    lectern::SettingsStore settings;
    lectern::RecentCourses recent(settings);
    if (course.isEmpty()) {
        lectern::CourseChooser chooser(
            recent.Folders(),
            lectern::FindDemoFolder(QApplication::applicationDirPath(), QStringLiteral(LECTERN_DEMO_DIR)));
        lectern::PlayChooserScript(chooser, script);
        if (chooser.exec() != QDialog::Accepted)
            return 0;
        course = chooser.ChosenFolder();
    }
    OpenCourseFolder(course);

    lectern::MainWindow mainWindow(context, lectern::FromQString(launch->parentProgram));
    if (mainWindow.WantsVisible())
        mainWindow.show();
    // Writing the settings syncs the disk twice: the window comes first.
    const lectern::AfterFirstPaint remember(mainWindow, [&recent, &course] { recent.Add(course); });

    if (!launch->screenshotFile.isEmpty()) {
        QTimer::singleShot(0, &mainWindow, [&mainWindow, file = launch->screenshotFile] {
            if (!mainWindow.grab().save(file))
                std::fprintf(stderr, "lectern: cannot write the screenshot %s\n", qPrintable(file));
            QApplication::exit(0);
        });
    }
    std::unique_ptr<lectern::ScriptRunner> runner;
    if (!script.isEmpty()) {
        runner = std::make_unique<lectern::ScriptRunner>(script, mainWindow, recorder);
        lectern::RegisterScriptCommands(*runner);
        runner->Start();
    }
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    lectern::EndProcess(RunPlayer(argc, argv));
}
