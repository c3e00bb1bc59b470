// The command line of the player:
//   lectern [COURSE_DIR] [PARENT_PROGRAM] [--check] [--script FILE]
//           [--screenshot PNG] [--help] [--version]
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lectern {

struct LaunchOptions {
    QString courseFolder;   // empty: decided by FindCourseFolder
    QString parentProgram;
    bool check = false;
    QString scriptFile;
    QString screenshotFile;
    bool help = false;
    bool version = false;
};

struct LaunchError {
    QString message;
};

// arguments without the program name.
std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, LaunchError& error);

// A folder with the course's archive or its main description.
bool IsCourseFolder(const QString& folder);

// The course to play without COURSE_DIR: the program's own folder when it
// holds a course, otherwise the demo course of the build.
QString FindCourseFolder(const QString& programFolder, const QString& demoFolder);

// Whether the launch puts windows in front of the user; checking, scripts,
// screenshots and the texts of --help and --version need no desktop.
bool ShowsWindows(const LaunchOptions& launch);

QString UsageText();

}  // namespace lectern
