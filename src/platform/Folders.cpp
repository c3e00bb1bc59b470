/*
 * Returns per-user data folders from Qt's standard locations, ready for a file name to be
 * appended.
 */
#include "platform/Folders.h"

#include <QDir>
#include <QStandardPaths>

namespace lectern {
namespace {

QString WithSlash(QString path)
{
    // An empty path stays empty; a slash alone would name the file system root.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

}  // namespace

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return WithSlash(folder);
}

QString GenericDataFolder()
{
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

}  // namespace lectern
