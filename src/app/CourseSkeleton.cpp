/*
 * Writes the skeleton course held in the program's resources into a folder, keeping its
 * subfolders. WriteSkeletonCourse refuses a folder in use, then copies file by file and stops at
 * the first failure; files copied before it stay.
 */
#include "app/CourseSkeleton.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

namespace lectern {
namespace {

constexpr const char* kSkeleton = ":/skeleton";

bool CopyFile(const QString& from, const QString& to)
{
    QFile source(from);
    // Writes to a temporary file that commit renames, so a failed copy leaves no partial file
    // under the final name.
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A short write or a failed flush is a lost file: nothing is renamed then.
    const QByteArray bytes = source.readAll();
    if (target.write(bytes) != bytes.size() || target.error() != QFileDevice::NoError) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

}  // namespace

QString WriteSkeletonCourse(const QString& folder)
{
    const QDir target(folder);
    // Hidden entries count as well. A missing folder passes and is made by mkpath below.
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return QStringLiteral("lectern: %1 is not empty; a new course needs a folder of its own").arg(folder);
    QDirIterator files(QString::fromLatin1(kSkeleton), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // ":/skeleton/a/b.txt" becomes "a/b.txt", which is then placed under the target.
        const QString relative = QDir(QString::fromLatin1(kSkeleton)).relativeFilePath(from);
        const QString to = target.filePath(relative);
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !CopyFile(from, to))
            return QStringLiteral("lectern: cannot write %1").arg(to);
    }
    return {};
}

}  // namespace lectern
