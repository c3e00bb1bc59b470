/*
 * Finds a course's media by name and hands it to the playback, either as a path on disk or as a
 * device over its stretch of the current archive. Both public functions look on disk first, so a
 * loose file takes precedence over a packed one. The device unscrambles only what is read, so a
 * member can be played and searched without being unpacked. When nothing usable is found the user
 * is told here, and callers need no message of their own.
 */
#include "resources/CourseMedia.h"

#include "platform/MediaPlayback.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace lectern {
namespace {

// One archive member as a random-access device over the archive file, its
// scrambling undone as it is read.
class ArchiveMemberDevice final : public QIODevice {
public:
    // Position, size and key are copied, so the device does not depend on the directory entry
    // afterwards. Key 0 stands for a plain member, as XOR with 0 changes nothing.
    ArchiveMemberDevice(const std::string& archivePath, const ArchiveEntry& entry, std::uint8_t key)
        : file_(QString::fromStdString(ToFsPath(archivePath).string())),
          offset_(entry.offset),
          size_(entry.size),
          key_(entry.scrambled == 1 ? key : 0)
    {
    }

    bool open(OpenMode mode) override
    {
        if ((mode & WriteOnly) != 0 || !file_.open(QIODevice::ReadOnly))
            return false;
        // Without QIODevice's own buffer, pos() in readData is exactly where the requested bytes
        // begin.
        return QIODevice::open(mode | Unbuffered);
    }

    void close() override
    {
        file_.close();
        QIODevice::close();
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Keeps a read inside the member: of 100 bytes, a request for 64 at position 90 gets 10,
        // and at the end it gets 0. Without the limit the next member's bytes would follow.
        const qint64 wanted = std::min(maxSize, size_ - pos());
        if (wanted <= 0)
            return 0;
        if (!file_.seek(offset_ + pos()))
            return -1;
        const qint64 got = file_.read(data, wanted);
        // Each byte is changed by the same key wherever it stands, so reading can start at any
        // position. An error from the file, -1, passes through unchanged.
        if (got > 0 && key_ != 0)
            std::for_each(data, data + got, [this](char& byte) {
                byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key_);
            });
        return got;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    qint64 offset_;
    qint64 size_;
    std::uint8_t key_;
};

std::optional<std::filesystem::path> MediaOnDisk(std::string_view name)
{
    std::error_code error;
    // A folder of that name does not count as media, and the error code keeps the check from
    // throwing.
    if (auto path = FindOnDisk(name); path && std::filesystem::is_regular_file(*path, error))
        return path;
    return std::nullopt;
}

void ReportMissingMedia(std::string_view name)
{
    Messages().Show(ToQString("Не найден файл \r\n"_cp + std::string(name)), MessageKind::Information);
}

}  // namespace

bool CourseMediaExists(std::string_view name)
{
    // Only looks the name up; OpenCourseMedia can still fail if the archive file cannot be opened.
    if (MediaOnDisk(name) || FindInPack(PackName(name)) >= 0)
        return true;
    ReportMissingMedia(name);
    return false;
}

bool OpenCourseMedia(MediaPlayback& playback, std::string_view name)
{
    const QString shown = ToQString(name);
    if (const auto path = MediaOnDisk(name)) {
        playback.OpenFile(QString::fromStdString(path->string()), shown);
        return true;
    }
    const ArchiveState& pack = CurrentArchive();
    if (const int found = FindInPack(PackName(name)); found >= 0) {
        auto device = std::make_unique<ArchiveMemberDevice>(pack.archivePath,
                                                            (*pack.directory)[static_cast<std::size_t>(found)],
                                                            pack.key);
        // If the archive cannot be opened, the device is destroyed here and the case ends like a
        // missing file.
        if (device->open(QIODevice::ReadOnly)) {
            playback.OpenDevice(std::move(device), shown);
            return true;
        }
    }
    playback.Close();
    ReportMissingMedia(name);
    return false;
}

}  // namespace lectern
