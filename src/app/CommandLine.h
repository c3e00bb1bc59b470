// The command line of the player:
//   lectern [COURSE] [PARENT_PROGRAM] [--check] [--script FILE]
//           [--screenshot PNG] [--print-to PDF] [--reference] [--new-course DIR]
//           [--help] [--version]
// COURSE is the course folder or its interface.dat (what a file manager hands
// over when a course is opened from it).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lectern {

struct LaunchOptions {
    QString courseFolder;   // empty: none given
    QString parentProgram;
    bool check = false;
    QString scriptFile;
    QString screenshotFile;
    QString printToFile;  // every print job writes a PDF, without a dialog
    bool reference = false;
    QString newCourse;  // the folder to write the skeleton course into
    bool help = false;
    bool version = false;
};

struct LaunchError {
    QString message;
};

// arguments without the program name.
std::optional<LaunchOptions> ParseCommandLine(const QStringList& arguments, LaunchError& error);

// Whether a folder holds a course: its archive or its main description.
bool HoldsCourse(const QString& folder);

// The course to play when none is given: the program's own folder when it
// holds one (a course shipped with its player); empty otherwise.
QString FindCourseFolder(const QString& programFolder);

// The demo course: the installed one beside the program (PREFIX/share/lectern/
// demo for PREFIX/bin/lectern), else the one of the build; empty when neither
// holds a course.
QString FindDemoFolder(const QString& programFolder, const QString& buildDemoFolder);

// Whether the launch puts windows in front of the user; checking, scripts,
// screenshots and the texts of --help and --version need no desktop.
bool ShowsWindows(const LaunchOptions& launch);

QString UsageText();

}  // namespace lectern
