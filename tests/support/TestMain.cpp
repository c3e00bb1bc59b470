// Shared entry of the test programs: an offscreen application whose settings
// and data folders are private to the run, and a sink that keeps any message
// a test did not ask for from opening a box.
#include "platform/MessageSink.h"
#include "platform/ProcessEnd.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int RunTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lectern"));
    lectern::RecordingSink quiet;
    lectern::ScopedMessageSink scoped(quiet);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv)
{
    // Ends before the multimedia library's teardown, once the tests' own
    // objects are gone; leaks are still checked in the sanitized build.
    lectern::EndProcess(RunTests(argc, argv));
}
