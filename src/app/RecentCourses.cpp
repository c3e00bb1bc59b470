/*
 * Keeps the list of recent courses as one string list in the settings; reading filters it, and
 * adding rewrites it whole.
 */
#include "app/RecentCourses.h"

#include "app/CommandLine.h"
#include "platform/SettingsStore.h"

#include <QDir>

namespace lectern {
namespace {

constexpr const char* kGroup = "Lectern";
constexpr const char* kKey = "recent_courses";

QString CleanFolder(const QString& folder)
{
    // A relative folder is resolved against the current directory, so one course gets one
    // spelling.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

}  // namespace

QStringList RecentCourses::Folders() const
{
    QStringList folders;
    for (const QString& folder : settings_.Read(QLatin1String(kGroup), QLatin1String(kKey)).toStringList()) {
        // Folders without a course are only left out of the result; they stay stored and reappear
        // once the course is back.
        if (HoldsCourse(folder) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

void RecentCourses::Add(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    QStringList folders = settings_.Read(QLatin1String(kGroup), QLatin1String(kKey)).toStringList();
    // Removed before it is put in front, so replaying a course moves its entry instead of using up
    // another place.
    folders.removeAll(clean);
    folders.prepend(clean);
    while (folders.size() > kLimit)
        folders.removeLast();
    settings_.Write(QLatin1String(kGroup), QLatin1String(kKey), folders);
    settings_.Sync();
}

}  // namespace lectern
