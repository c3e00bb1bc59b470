// The shell verbs "open" and "edit" on a Linux desktop, and the desktop
// wallpaper. Each is planned as a command first, so that the choice can be
// checked without starting anything.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace lectern {

struct ShellCommand {
    QString program;
    QStringList arguments;
    QString workingFolder;
    friend bool operator==(const ShellCommand&, const ShellCommand&) = default;
};

// Answers where a program lies on PATH (empty when nowhere) and what an
// environment variable holds; the defaults ask the system.
struct ShellEnvironment {
    std::function<QString(const QString& program)> findProgram;
    std::function<QString(const char* name)> variable;
    std::function<bool(const QString& file)> isExecutable;
    static ShellEnvironment System();
};

// "open": an executable file is started with its parameters; anything else
// goes to the desktop's opener. "edit": $VISUAL, then $EDITOR, then the opener.
ShellCommand PlanShellStart(const QString& file, const QString& parameters, const QString& verb,
                            const QString& workingFolder, const ShellEnvironment& environment);

// Starts the planned command detached; the outcome is not reported.
void ShellStart(const QString& file, const QString& parameters, const QString& verb,
                const QString& workingFolder = {});

// The commands that set the wallpaper on the desktops that are installed:
// GNOME, Cinnamon and MATE through gsettings, KDE, XFCE.
std::vector<ShellCommand> PlanWallpaper(const QString& picture, bool tile,
                                        const ShellEnvironment& environment);
void SetDesktopWallpaper(const QString& picture, bool tile);

}  // namespace lectern
