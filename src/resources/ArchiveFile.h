// Writing resource archives, and reading one archive file apart from the
// player's own archive state (for listing and extracting).
#pragma once

#include "resources/ResourceArchive.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

// A failure to write, collect or read an archive, worded for the user in UTF-8.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArchiveMember {
    std::string name;  // stored as given: cp1251, "\" between folders
    std::string bytes;
    bool scrambled = false;
};

// The archive file's bytes: the header, the members in list order, then the
// directory. No members give an empty file, which opens as an empty archive
// (a header with an empty directory would not open). Throws ArchiveError for a
// name longer than 255 bytes or an archive that would reach 4 GiB.
std::string PackBytes(const std::vector<ArchiveMember>& members, std::uint8_t key);
// The same, written to file; the file is replaced only once it is complete.
void SavePack(const std::filesystem::path& file, const std::vector<ArchiveMember>& members,
              std::uint8_t key);

// Every file under folder as a member, sorted by name: the relative path,
// cp1251, lower-cased, "\" between folders. The file skip (the archive being
// written, when it lies inside the folder) is left out. Throws ArchiveError when
// the folder cannot be read, a name has characters that cp1251 cannot hold,
// or two files would get the same stored name.
std::vector<ArchiveMember> CollectFolder(const std::filesystem::path& folder, bool scrambled,
                                         const std::filesystem::path& skip = {});

// Where a stored name is extracted to under folder; nullopt when the name
// would leave the folder or names no file ("..", an absolute or empty name).
std::optional<std::filesystem::path> ExtractPath(const std::filesystem::path& folder,
                                                 std::string_view storedName);

// An archive file opened for reading on its own. Throws ArchiveError when the
// file cannot be read or is not an archive.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::filesystem::path& file);

    const std::vector<ArchiveEntry>& Entries() const { return directory_.entries; }
    std::uint64_t FileSize() const { return fileSize_; }
    // Index of the entry that a lookup of the stored name (byte for byte)
    // finds: the last of that name that lies inside the file; -1 when none.
    int Find(const std::string& storedName) const;
    // The member's plain bytes; throws ArchiveError when they cannot be read.
    std::string Read(const ArchiveEntry& entry, std::uint8_t key);

private:
    std::ifstream file_;
    std::uint64_t fileSize_ = 0;
    ArchiveDirectory directory_;
    std::unordered_map<std::string, int> index_;
};

}  // namespace lectern
