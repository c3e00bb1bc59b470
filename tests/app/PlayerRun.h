// Runs the real player on fixture courses, as a pupil's session or a course
// author's check would, with a home folder of its own.
#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lectern::test {

struct PlayerRun {
    int exitCode = -1;
    bool crashed = false;   // ended by a signal
    bool finished = false;  // within the time it was given
    qint64 milliseconds = 0;
    QStringList output;  // standard output, line by line
    QString errors;
};

// A file's text, read as UTF-8 (pages written with @page).
inline QString ReadText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

inline QString Fixture(const char* course)
{
    return QStringLiteral(LECTERN_FIXTURES "/courses/") + QLatin1String(course);
}

// The user's folders of a run: settings, journals.
class PlayerHome {
public:
    QString Path() const { return home_.path(); }
    QString DataFile(const QString& name) const { return home_.path() + QStringLiteral("/data/") + name; }

private:
    QTemporaryDir home_;
};

constexpr int kPlayerTimeoutMs = 60000;

// The environment of a run: the Qt platform, such as an offscreen screen of
// a given size (Screen) (empty: none, and no desktop session either), and a
// home of its own, so that positions and journals of other runs stay out.
inline QProcessEnvironment PlayerEnvironment(const PlayerHome* home = nullptr,
                                             const QString& platform = QStringLiteral("offscreen"))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (platform.isEmpty()) {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    static const PlayerHome shared;
    const QString folder = (home != nullptr ? home : &shared)->Path();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    return environment;
}

// workingFolder: where the player starts (where relative names of a script
// land); the test's own when empty.
inline PlayerRun Player(const QStringList& arguments, const PlayerHome* home = nullptr,
                        int timeoutMs = kPlayerTimeoutMs, const QString& platform = QStringLiteral("offscreen"),
                        const QString& workingFolder = {})
{
    QProcess process;
    process.setProcessEnvironment(PlayerEnvironment(home, platform));
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(LECTERN_PLAYER), arguments);
    PlayerRun run;
    if (!process.waitForFinished(timeoutMs * kSlowdown)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.milliseconds = clock.elapsed();
    run.finished = true;
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What a check printed, with the course folder taken off the file names.
inline QStringList CheckLines(const PlayerRun& run, const QString& folder)
{
    QStringList lines = run.output;
    for (QString& line : lines) {
        if (line.startsWith(folder + QLatin1Char('/')))
            line.remove(0, folder.size() + 1);
    }
    return lines;
}

// Whether the check of a course finds nothing: status 0 and only the
// summary line.
inline ::testing::AssertionResult ChecksClean(const QString& course)
{
    const PlayerRun run = Player({course, QStringLiteral("--check")});
    if (run.exitCode == 0 && run.output.size() == 1 && run.output[0].endsWith(QStringLiteral(": 0 problems found")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "status " << run.exitCode << "\n"
                                         << run.output.join(QLatin1Char('\n')).toStdString();
}

// The offscreen platform with one screen of that size ("800x600"), from
// tests/fixtures/screens.
inline QString Screen(const QString& size)
{
    return QStringLiteral("offscreen:configfile=" LECTERN_FIXTURES "/screens/") + size + QStringLiteral(".json");
}

// A script played on the course in that folder.
inline PlayerRun ScriptOn(const QString& course, const QString& lines, const PlayerHome* home = nullptr,
                          int timeoutMs = kPlayerTimeoutMs, const QString& platform = QStringLiteral("offscreen"))
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("script.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(lines.toUtf8());
    file.close();
    return Player({course, QStringLiteral("--script"), path}, home, timeoutMs, platform);
}

inline PlayerRun Script(const char* course, const QString& lines, const PlayerHome* home = nullptr)
{
    return ScriptOn(Fixture(course), lines, home);
}

}  // namespace lectern::test
