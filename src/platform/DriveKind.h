// The kind of drive a course is played from, told by the file system that
// holds it.
#pragma once

#include <QString>

namespace lectern {

enum class DriveKind { Fixed = 0, CdRom = 1, Removable = 2, Remote = 3, RamDisk = 4 };

// Reads /proc/self/mountinfo and the block devices under /sys.
DriveKind DriveKindOf(const QString& path);

// The decision itself, on a mountinfo text; isRemovable answers for a block
// device name such as "sdb1".
DriveKind DriveKindFromMountInfo(const QString& mountInfo, const QString& path,
                                 bool (*isRemovable)(const QString& device));

}  // namespace lectern
