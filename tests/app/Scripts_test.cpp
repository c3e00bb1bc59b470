// The scripts a newcomer runs first: play.sh and test.sh in one build folder,
// with the real CMake configuring it and a build step that builds nothing
// (the player of this build stands in for the one it would build).
#include "PlayerRun.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace lectern::test {
namespace {

class Scripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        ASSERT_FALSE(cmake.isEmpty());
        Stub(QStringLiteral("cmake"), QStringLiteral("if [ \"$1\" = --build ]; then exit 0; fi\nexec %1 \"$@\"\n").arg(cmake));
        // Every package counts as installed and Ruffle as fetched: set-up
        // installs and fetches nothing.
        Stub(QStringLiteral("dpkg-query"), QStringLiteral("echo 'install ok installed'\n"));
        const QString fetch = ReadText(QStringLiteral(LECTERN_FIXTURES "/../../scripts/fetch-ruffle.sh"));
        const QString version = QRegularExpression(QStringLiteral("\nversion=(\\S+)")).match(fetch).captured(1);
        ASSERT_FALSE(version.isEmpty());
        const QString ruffle = folder_.filePath(QStringLiteral("cache/lectern/ruffle-") + version);
        ASSERT_TRUE(QDir().mkpath(ruffle));
        QFile(ruffle + QStringLiteral("/ruffle.js")).open(QIODevice::WriteOnly);
        QDir build(Build());
        ASSERT_TRUE(build.mkpath(QStringLiteral("bin")) && build.mkpath(QStringLiteral("examples")));
        ASSERT_TRUE(QFile::link(QStringLiteral(LECTERN_PLAYER), build.filePath(QStringLiteral("bin/lectern"))));
        ASSERT_TRUE(QFile::link(QStringLiteral(LECTERN_DEMO), build.filePath(QStringLiteral("examples/demo"))));
    }

    QString Build() const { return folder_.filePath(QStringLiteral("build")); }

    void Stub(const QString& name, const QString& body)
    {
        QDir().mkpath(folder_.filePath(QStringLiteral("stubs")));
        QFile file(folder_.filePath(QStringLiteral("stubs/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    // A run of the script without a desktop session.
    PlayerRun Run(const char* script)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("PATH"), folder_.filePath(QStringLiteral("stubs")) + QLatin1Char(':')
                                                       + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("LECTERN_BUILD_DIR"), Build());
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder_.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("bash"),
                      {QStringLiteral(LECTERN_FIXTURES "/../../scripts/") + QLatin1String(script)});
        PlayerRun run;
        if (!process.waitForFinished(120000)) {
            process.kill();
            return run;
        }
        run.exitCode = process.exitCode();
        run.output = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QString Cache() const { return ReadText(Build() + QStringLiteral("/CMakeCache.txt")); }

private:
    QTemporaryDir folder_;
};

TEST_F(Scripts, PlayWithoutADesktopSaysSoAndTestAfterItRunsTheTests)
{
    const PlayerRun play = Run("play.sh");
    EXPECT_EQ(play.exitCode, 1) << play.errors.toStdString();
    EXPECT_TRUE(play.errors.contains(QStringLiteral("lectern: playing a course needs a desktop session")))
        << play.errors.toStdString();
    EXPECT_TRUE(Cache().contains(QStringLiteral("LECTERN_BUILD_TESTS:BOOL=OFF")));

    // Nothing was built, so the tests that the build now has cannot run:
    // that is a failure, not "no tests".
    const PlayerRun test = Run("test.sh");
    EXPECT_TRUE(Cache().contains(QStringLiteral("LECTERN_BUILD_TESTS:BOOL=ON")));
    EXPECT_NE(test.exitCode, 0) << test.output.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(test.errors.contains(QStringLiteral("No tests were found"))) << test.errors.toStdString();
}

}  // namespace
}  // namespace lectern::test
