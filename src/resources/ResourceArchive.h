// The resource archive "interface.dat": one per process, opened at start-up
// and closed at shutdown. Every file the player reads is asked for by name and
// answered from the archive when it holds a member of that name, otherwise
// from the disk.
#pragma once

#include <QImage>

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

// The file begins with the magic, 4 reserved bytes and the 64-bit position of
// the directory; the directory runs from there to the end of the file.
inline constexpr std::string_view kPackMagic = "BMA";
inline constexpr std::size_t kPackHeaderSize = 15;

struct ArchiveEntry {
    std::string name;  // as stored, cp1251, "\" between folders
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint8_t scrambled = 0;  // 1: scrambled; any other value: plain
};

struct ArchiveDirectory {
    std::uint64_t directoryOffset = 0;
    std::vector<ArchiveEntry> entries;
};

enum class ArchiveReadResult { Ok, WrongMagic, Damaged };

// Reads the header and the directory of an archive file of fileSize bytes
// (more than 0) from its start. Damaged: cut short, or a directory offset at or
// past the end of the file.
ArchiveReadResult ReadPackDirectory(std::istream& file, std::uint64_t fileSize, ArchiveDirectory& directory);
// Whether the member's bytes lie wholly inside a file of that size.
bool EntryInsideFile(const ArchiveEntry& entry, std::uint64_t fileSize);
// Stored name -> index of the last entry of that name that lies wholly inside
// the file: the entry a lookup finds.
std::unordered_map<std::string, int> IndexPackDirectory(const std::vector<ArchiveEntry>& entries,
                                                        std::uint64_t fileSize);
// One member's bytes with the scrambling undone; false when they cannot be read.
bool ReadPackMember(std::istream& file, const ArchiveEntry& entry, std::uint8_t key, std::string& bytes);

// The process-wide archive state.
struct ArchiveState {
    std::uint64_t directoryOffset = 0;
    std::ifstream file;
    std::uint64_t fileSize = 0;
    std::optional<std::vector<ArchiveEntry>> directory;
    // Stored name -> index of the last entry of that name that lies wholly
    // inside the file.
    std::unordered_map<std::string, int> index;
    std::string archivePath;
    std::string archiveFolder;
    std::uint8_t key = 0;
};

ArchiveState& CurrentArchive();

// The key that scrambled members are combined with, from the setting
// "archive/scramble_key".
inline constexpr std::uint8_t kDefaultScrambleKey = 0xA7;
std::uint8_t ScrambleKey();
void Scramble(std::string& bytes, std::uint8_t key);

bool OpenPack(std::string_view path);
void ClosePack();
int FindInPack(std::string_view name);
// The stored names a request may mean, in the order they are tried: the name
// lower-cased, then, when it holds "/", the same with "\" between folders
// (names written on Linux).
std::vector<std::string> MemberNames(std::string_view name);
void ReadPackFile(std::string& stream, std::string_view name);
bool PackFileExists(std::string_view name);
std::string LoadPackText(std::string_view name);
std::vector<std::string> LoadPackStrings(std::string_view name);
// Pictures are decoded up to this many pixels, as many as Qt's image readers
// allocate by default (128 MB): larger ones would take gigabytes.
inline constexpr std::int64_t kMaxPicturePixels = 128LL * 1024 * 1024 / 4;
// A size that names a picture at all (neither side 0) and is within the bound.
bool PictureSizeAllowed(QSize size);

enum class PictureProblem { None, Missing, NotAPicture, TooLarge };
struct PackPicture {
    QImage image;  // null unless problem is None
    PictureProblem problem = PictureProblem::None;
};
// The member decoded by its extension: ".bmp" as a Windows bitmap, any other
// as JPEG. A missing member is reported by the archive; the other problems
// are left to the caller.
PackPicture ReadPackBitmap(std::string_view name);
// A null image when the member is missing or not a picture of its kind.
QImage LoadPackBitmap(std::string_view name);
// Tells the user why the picture of that name is not shown; a missing file
// was reported when it was read.
void ReportPictureProblem(PictureProblem problem, std::string_view name);

// The archive name of a requested name: an absolute path inside the archive
// folder loses the folder.
std::string PackName(std::string_view name);

// The lines of a text, split at CR, LF or CR LF; the text ends at its first NUL.
std::vector<std::string> SplitLines(std::string_view text);
// The lines joined into one text, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// One member's bytes, or the loose file's, read whole.
class ResourceFile {
public:
    explicit ResourceFile(std::string_view name);
    const std::string& Bytes() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }
    std::size_t Size() const { return bytes_.size(); }
    // The bytes as text, accepting UTF-8 files (converted to cp1251).
    std::string Text() const;

private:
    std::string bytes_;
};

}  // namespace lectern
