/*
 * Gives a test its own surroundings: folders with course files, a small disk that can be filled,
 * recorded messages and a temporary program folder. Paths travel as cp1251 strings and go through
 * ToFsPath just before the file system sees them. The mount and the program folder are undone by
 * destructors, so objects that overlap have to end in the reverse order of their creation.
 */
#include "support/TestSupport.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace lectern::test {

std::string Repeat(std::string_view part, int times)
{
    std::string text;
    // A negative count is clamped first, since its conversion to size_t would ask for an enormous
    // reserve; the loop then yields an empty text.
    text.reserve(part.size() * static_cast<std::size_t>(std::max(0, times)));
    for (int i = 0; i < times; ++i)
        text.append(part);
    return text;
}

TempFolder::TempFolder() = default;

std::string TempFolder::Path() const
{
    return IncludeSlash(FromQString(dir_.path()));
}

std::string TempFolder::Write(std::string_view relativeName, std::string_view bytes) const
{
    const std::string full = Path() + std::string(relativeName);
    // Opening a QFile for writing does not create folders, so the parent of the full path is made
    // first.
    QDir().mkpath(QFileInfo(QString::fromStdString(ToFsPath(full).string())).absolutePath());
    WriteFile(full, bytes);
    return full;
}

void TempFolder::WriteFile(const std::string& path, std::string_view bytes)
{
    QFile file(QString::fromStdString(ToFsPath(path).string()));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TempFolder::CopyFrom(const std::string& folder) const
{
    std::filesystem::copy(ToFsPath(folder), ToFsPath(Path()),
                          std::filesystem::copy_options::recursive
                              | std::filesystem::copy_options::overwrite_existing);
}

void CopyCourse(const TempFolder& target, std::string_view optionsUtf8)
{
    target.CopyFrom(LECTERN_FIXTURES "/course");
    std::string options;
    // The split comes after the conversion to cp1251, and each line gets CR LF, the last one
    // included.
    for (const std::string& line : SplitLines(Utf8ToCp1251(optionsUtf8)))
        options += line + "\r\n";
    target.Write("options.txt", options);
}

SmallDisk::SmallDisk(const std::string& folder, std::size_t bytes) : folder_(folder)
{
    std::error_code error;
    std::filesystem::create_directories(ToFsPath(folder_), error);
    const std::string options = "size=" + std::to_string(bytes);
    // A folder that could not be made shows up here as a failed mount, with its cause in reason_.
    if (::mount("tmpfs", ToFsPath(folder_).c_str(), "tmpfs", 0, options.c_str()) == 0)
        mounted_ = true;
    else
        reason_ = std::string("cannot mount a tmpfs on ") + folder_ + " (root is needed): " + std::strerror(errno);
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open, where a
    // plain unmount would fail as busy.
    if (mounted_)
        ::umount2(ToFsPath(folder_).c_str(), MNT_DETACH);
}

void SmallDisk::Fill(std::size_t free) const
{
    const std::filesystem::path filler = ToFsPath(folder_) / ".filler";
    {
        // Appending lets a second Fill go on from an earlier filler. The inner block closes the
        // stream before the file is measured and cut.
        std::ofstream out(filler, std::ios::binary | std::ios::app);
        const std::vector<char> block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
            out.flush();
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(filler, error);
    // Space is given back in whole pages, rounded up: for 5000 bytes, (5000 + 4095) / 4096 is 2
    // pages, so the filler shrinks by 8192 bytes.
    const std::size_t pages = (free + 4095) / 4096;
    if (!error && size > pages * 4096)
        std::filesystem::resize_file(filler, size - pages * 4096, error);
}

std::vector<std::string> MessageRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const QString& message : sink_.Messages())
        texts.push_back(FromQString(message));
    return texts;
}

std::vector<std::string> MessageRecorder::Utf8() const
{
    std::vector<std::string> texts;
    for (const QString& message : sink_.Messages())
        texts.push_back(message.toStdString());
    return texts;
}

// The old folder is read in the initialiser, before the body replaces it.
ScopedCourse::ScopedCourse(const std::string& folder) : previous_(ProgramFolder())
{
    ClosePack();
    SetProgramFolder(folder);
    // As at start-up, names resolve against the course folder until an
    // archive elsewhere is opened.
    CurrentArchive().archiveFolder = ProgramFolder();
}

ScopedCourse::~ScopedCourse()
{
    // The archive is closed before the folder goes back, mirroring the constructor.
    ClosePack();
    SetProgramFolder(previous_);
    CurrentArchive().archiveFolder = ProgramFolder();
}

}  // namespace lectern::test
