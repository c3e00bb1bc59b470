/*
 * Turns requests to open, edit or set a wallpaper into ShellCommand values and then starts them.
 * The Plan functions see the machine only through the ShellEnvironment they are given; ShellStart
 * and SetDesktopWallpaper supply the real one and pass the result to Start. A command with an
 * empty program is the agreed sign between Opener and Start for the QDesktopServices route.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace lectern {
namespace {

ShellCommand Opener(const QString& file, const QString& workingFolder,
                    const ShellEnvironment& environment)
{
    // An empty program means: hand the file to QDesktopServices.
    const QString xdgOpen = environment.findProgram(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return {QString(), {file}, workingFolder};
    return {xdgOpen, {file}, workingFolder};
}

void Start(const ShellCommand& command)
{
    if (command.program.isEmpty()) {
        if (!command.arguments.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(command.arguments.first()));
        return;
    }
    // The arguments travel as a list, so a file name with spaces needs no quoting.
    QProcess::startDetached(command.program, command.arguments, command.workingFolder);
}

}  // namespace

ShellEnvironment ShellEnvironment::System()
{
    // The lambdas fill the members by position: findProgram, variable, isExecutable.
    return {
        [](const QString& program) { return QStandardPaths::findExecutable(program); },
        [](const char* name) { return qEnvironmentVariable(name); },
        [](const QString& file) {
            const QFileInfo info(file);
            // Folders usually carry the execute permission too, so isFile() is needed to send them
            // to the opener.
            return info.isFile() && info.isExecutable();
        },
    };
}

ShellCommand PlanShellStart(const QString& file, const QString& parameters, const QString& verb,
                            const QString& workingFolder, const ShellEnvironment& environment)
{
    // Any other verb, an empty one included, is treated as "open".
    if (verb.compare(QLatin1String("edit"), Qt::CaseInsensitive) == 0) {
        for (const char* name : {"VISUAL", "EDITOR"}) {
            // The variable may hold options: "code --wait" with a.txt gives program "code" and
            // arguments "--wait", "a.txt". An unset or blank variable splits into an empty list
            // and the next one is tried.
            QStringList editor = QProcess::splitCommand(environment.variable(name));
            if (editor.isEmpty())
                continue;
            const QString program = editor.takeFirst();
            return {program, editor << file, workingFolder};
        }
        return Opener(file, workingFolder, environment);
    }
    // Parameters count only here; the opener and the editors get the file without them.
    if (environment.isExecutable(file))
        return {file, QProcess::splitCommand(parameters), workingFolder};
    return Opener(file, workingFolder, environment);
}

void ShellStart(const QString& file, const QString& parameters, const QString& verb,
                const QString& workingFolder)
{
    Start(PlanShellStart(file, parameters, verb, workingFolder, ShellEnvironment::System()));
}

std::vector<ShellCommand> PlanWallpaper(const QString& picture, bool tile,
                                        const ShellEnvironment& environment)
{
    std::vector<ShellCommand> commands;
    const QString uri = QUrl::fromLocalFile(picture).toString();
    if (const QString gsettings = environment.findProgram(QStringLiteral("gsettings"));
        !gsettings.isEmpty()) {
        // The tile choice reaches only the picture-options keys below.
        const QString options = tile ? QStringLiteral("wallpaper") : QStringLiteral("zoom");
        for (const QString& schema : {QStringLiteral("org.gnome.desktop.background"),
                                      QStringLiteral("org.cinnamon.desktop.background")}) {
            commands.push_back({gsettings, {QStringLiteral("set"), schema,
                                            QStringLiteral("picture-uri"), uri}, {}});
            commands.push_back({gsettings, {QStringLiteral("set"), schema,
                                            QStringLiteral("picture-options"), options}, {}});
        }
        // GNOME reads this key in its dark style, which would otherwise keep the old picture.
        commands.push_back({gsettings, {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"),
                                        QStringLiteral("picture-uri-dark"), uri}, {}});
        commands.push_back({gsettings, {QStringLiteral("set"), QStringLiteral("org.mate.background"),
                                        QStringLiteral("picture-filename"), picture}, {}});
    }
    // The tools are not alternatives: each one found adds its commands, and with none found the
    // list stays empty.
    if (const QString plasma = environment.findProgram(QStringLiteral("plasma-apply-wallpaperimage"));
        !plasma.isEmpty())
        commands.push_back({plasma, {picture}, {}});
    if (const QString xfconf = environment.findProgram(QStringLiteral("xfconf-query"));
        !xfconf.isEmpty())
        commands.push_back({xfconf, {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"),
                                     QStringLiteral("-p"),
                                     QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"),
                                     QStringLiteral("-s"), picture}, {}});
    return commands;
}

void SetDesktopWallpaper(const QString& picture, bool tile)
{
    // Start does not wait, so no command may depend on an earlier one having finished.
    for (const ShellCommand& command : PlanWallpaper(picture, tile, ShellEnvironment::System()))
        Start(command);
}

}  // namespace lectern
