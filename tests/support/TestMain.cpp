// Shared entry of the test programs: an offscreen application whose settings
// and data folders are private to the run, and a sink that keeps any message
// a test did not ask for from opening a box.
#include "platform/MessageSink.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define LECTERN_CHECK_LEAKS_NOW() __lsan_do_leak_check()
#endif
#endif
#ifndef LECTERN_CHECK_LEAKS_NOW
#define LECTERN_CHECK_LEAKS_NOW() ((void)0)
#endif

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
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));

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
    const int result = RunTests(argc, argv);
    // Qt's PulseAudio client, a static of the multimedia library, can abort
    // while it is torn down at exit, after every test has passed. The run
    // ends once its own objects are gone, without the statics' teardown; the
    // leak check of the sanitized build, which would run at exit, runs here.
    LECTERN_CHECK_LEAKS_NOW();
    std::fflush(nullptr);
    std::_Exit(result);
}
