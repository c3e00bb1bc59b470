/*
 * Tells what kind of drive holds a path, using the Linux mount table. DriveKindOf resolves the
 * path and reads the table; DriveKindFromMountInfo picks the deepest mount holding the path and
 * judges it by file system type, then by the device's removable flag. That flag is asked for
 * through a function pointer, so the decision can run on any text without sysfs. An unreadable
 * table or an unrecognised mount gives Fixed.
 */
#include "platform/DriveKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace lectern {
namespace {

struct Mount {
    QString point;
    QString fsType;
    QString source;
};

// mountinfo escapes blanks and a few other bytes as octal "\040".
QString Unescape(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Needs three characters after the backslash. In "My\040Disk" the digits 040 are octal for
        // 32, a blank, and the index skips them; anything that is not octal is copied unchanged.
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool ParseLine(const QString& line, Mount& mount)
{
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The number of optional fields before the lone "-" varies, so type and source are counted
    // from the dash, while the mount point is always the fifth field.
    const qsizetype dash = fields.indexOf(QStringLiteral("-"));
    if (fields.size() < 5 || dash < 0 || dash + 2 >= fields.size())
        return false;
    mount.point = Unescape(fields[4]);
    mount.fsType = fields[dash + 1];
    mount.source = fields[dash + 2];
    return true;
}

bool Contains(const QString& mountPoint, const QString& path)
{
    if (mountPoint == QLatin1String("/"))
        return true;
    // The added slash keeps "/mnt/cd" from claiming "/mnt/cdrom". The root is handled above
    // because "//" would match no path.
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

bool SysfsRemovable(const QString& device)
{
    // A partition's flag lives on its disk: /sys/class/block/sdb1/../removable.
    for (const QString& candidate : {QStringLiteral("/sys/class/block/%1/removable"),
                                     QStringLiteral("/sys/class/block/%1/../removable")}) {
        // The first file that opens decides. The class entry is a symbolic link, so ".." leads
        // from a partition's real folder to its disk.
        QFile flag(candidate.arg(device));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

}  // namespace

DriveKind DriveKindFromMountInfo(const QString& mountInfo, const QString& path,
                                 bool (*isRemovable)(const QString& device))
{
    Mount best;
    for (const QString& line : mountInfo.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        Mount mount;
        // The longest mount point wins, and ">=" lets a later line replace an equal one, since a
        // later mount covers the earlier.
        if (ParseLine(line, mount) && Contains(mount.point, path)
            && mount.point.size() >= best.point.size())
            best = mount;
    }
    const QString type = best.fsType.toLower();
    // The type is tested before the removable flag, so a disc in a removable drive is still CdRom.
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf"))
        return DriveKind::CdRom;
    if (type == QLatin1String("nfs") || type == QLatin1String("nfs4") || type == QLatin1String("cifs")
        || type == QLatin1String("smb3") || type == QLatin1String("smbfs")
        || type == QLatin1String("fuse.sshfs"))
        return DriveKind::Remote;
    if (type == QLatin1String("tmpfs") || type == QLatin1String("ramfs"))
        return DriveKind::RamDisk;
    if (best.source.startsWith(QLatin1String("/dev/"))
        && isRemovable(best.source.mid(5)))
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

DriveKind DriveKindOf(const QString& path)
{
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (!mountInfo.open(QIODevice::ReadOnly))
        return DriveKind::Fixed;
    // Mount points are real paths, so links must be resolved first. A path that does not exist has
    // no canonical form and is only made absolute and cleaned.
    QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return DriveKindFromMountInfo(QString::fromUtf8(mountInfo.readAll()), canonical,
                                  SysfsRemovable);
}

}  // namespace lectern
