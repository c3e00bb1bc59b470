/*
 * Turns members into archive bytes and reads them back. Writing goes through WritePack, which
 * builds the directory first, so name and size errors surface before a byte is written, and then
 * hands the pieces to a string or a QSaveFile. CollectFolder gathers members from disk under
 * stored names, which ExtractPath splits into folders again. ArchiveFile reads the directory once,
 * at construction, and keeps the stream open for reading members later.
 */
#include "resources/ArchiveFile.h"

#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <map>
#include <system_error>

namespace lectern {
namespace fs = std::filesystem;
namespace {

// The directory stores a name's length in a single byte.
constexpr std::size_t kMaxNameLength = 255;
// Readers seek with 32-bit positions, so every member and the directory must
// begin below 4 GiB.
constexpr std::uint64_t kMaxPosition = 0xFFFFFFFFu;

// Lowest byte first: 0x0102 in 4 bytes becomes 02 01 00 00. Higher bits that do not fit are
// dropped silently, so WritePack checks the range itself.
void AppendLe(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes the archive piece by piece to write(std::string_view).
template <typename Write>
void WritePack(const std::vector<ArchiveMember>& members, std::uint8_t key, Write&& write)
{
    if (members.empty())
        return;
    std::string directory;
    std::uint64_t position = kPackHeaderSize;
    for (const ArchiveMember& member : members) {
        if (member.name.size() > kMaxNameLength)
            throw ArchiveError("the name " + Cp1251ToUtf8(member.name) + " is longer than 255 bytes");
        directory += static_cast<char>(member.name.size());
        directory += member.name;
        AppendLe(directory, member.bytes.size(), 4);
        AppendLe(directory, position, 4);
        directory += static_cast<char>(member.scrambled ? 1 : 0);
        // Each member starts where the one before it ends: sizes 10 and 5 give kPackHeaderSize and
        // kPackHeaderSize + 10, with the directory at kPackHeaderSize + 15. Testing after the
        // addition covers the directory's start too, and a size too big for its 4 bytes also
        // throws here.
        position += member.bytes.size();
        if (position > kMaxPosition)
            throw ArchiveError("the archive would reach 4 GiB, more than its format can address");
    }
    std::string header(kPackMagic);
    // The magic, these 4 bytes and the 8-byte directory position must add up to kPackHeaderSize,
    // or the stored positions would be off.
    header.append(4, '\0');
    AppendLe(header, position, 8);
    write(std::string_view(header));
    for (const ArchiveMember& member : members) {
        if (!member.scrambled) {
            write(std::string_view(member.bytes));
            continue;
        }
        // Scrambling works in place, so it gets a copy and the caller's member stays plain.
        std::string scrambled = member.bytes;
        Scramble(scrambled, key);
        write(std::string_view(scrambled));
    }
    write(std::string_view(directory));
}

// The stored form of a path relative to the collected folder.
std::string StoredName(const fs::path& relative, const fs::path& file)
{
    // Docs/A.TXT comes out as docs\a.txt.
    std::string name;
    for (const fs::path& part : relative) {
        const std::string utf8 = part.string();
        const std::string cp1251 = Utf8ToCp1251(utf8);
        // Converting back and comparing exposes characters that were lost in cp1251.
        if (Cp1251ToUtf8(cp1251) != utf8)
            throw ArchiveError("cannot store " + file.string()
                               + ": its name has characters that the Windows Cyrillic code page cannot hold");
        if (!name.empty())
            name += '\\';
        name += cp1251;
    }
    return LowerCase(name);
}

std::string ReadWholeFile(const fs::path& file)
{
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        throw ArchiveError("cannot read " + file.string());
    return std::move(*bytes);
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // With the error argument a failed comparison counts as "not the same file" instead of
    // throwing.
    return !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

std::string PackBytes(const std::vector<ArchiveMember>& members, std::uint8_t key)
{
    std::string out;
    WritePack(members, key, [&out](std::string_view piece) { out += piece; });
    return out;
}

void SavePack(const fs::path& file, const std::vector<ArchiveMember>& members, std::uint8_t key)
{
    // QSaveFile writes to a temporary file until commit, so an exception on the way leaves an
    // existing archive as it was.
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(file.string())));
    const auto failed = [&] {
        return ArchiveError("cannot write " + file.string() + ": " + out.errorString().toStdString());
    };
    if (!out.open(QIODevice::WriteOnly))
        throw failed();
    WritePack(members, key, [&](std::string_view piece) {
        if (out.write(piece.data(), static_cast<qint64>(piece.size())) != static_cast<qint64>(piece.size()))
            throw failed();
    });
    if (!out.commit())
        throw failed();
}

std::vector<ArchiveMember> CollectFolder(const fs::path& folder, bool scrambled, const fs::path& skip)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw ArchiveError(folder.string() + " is not a folder");
    // The map sorts the names whatever order the folder is walked in, and exposes clashes such as
    // A.txt with a.txt.
    std::map<std::string, fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Broken links and other things that are not files hold nothing to pack.
        std::error_code notFile;
        if (!it->is_regular_file(notFile) || SameFile(path, skip))
            continue;
        const std::string name = StoredName(path.lexically_relative(folder), path);
        const auto [place, added] = files.emplace(name, path);
        if (!added)
            throw ArchiveError(place->second.string() + " and " + path.string() + " would both be stored as "
                               + Cp1251ToUtf8(name));
    }
    // A failed step also ends the walk, so without this test a partly read folder would pass as
    // complete.
    if (error)
        throw ArchiveError("cannot read the folder " + folder.string() + ": " + error.message());
    std::vector<ArchiveMember> members;
    members.reserve(files.size());
    for (const auto& [name, path] : files)
        members.push_back({name, ReadWholeFile(path), scrambled});
    return members;
}

std::optional<fs::path> ExtractPath(const fs::path& folder, std::string_view storedName)
{
    fs::path path = folder;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = storedName.find_first_of("\\/", start);
        const std::string_view part = storedName.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos)
            return std::nullopt;
        path /= Cp1251ToUtf8(part);
        if (end == std::string_view::npos)
            return path;
        start = end + 1;
    }
}

ArchiveFile::ArchiveFile(const fs::path& file) : file_(file, std::ios::binary)
{
    std::error_code error;
    // On some systems a folder opens as a stream without an error, hence the second test.
    if (!file_ || !fs::is_regular_file(file, error))
        throw ArchiveError("cannot read " + file.string());
    file_.seekg(0, std::ios::end);
    fileSize_ = static_cast<std::uint64_t>(file_.tellg());
    file_.seekg(0);
    // An empty file is an archive without members: the directory and the index stay empty, and
    // Find gives -1.
    if (fileSize_ == 0)
        return;
    switch (ReadPackDirectory(file_, fileSize_, directory_)) {
    case ArchiveReadResult::Ok:
        break;
    case ArchiveReadResult::WrongMagic:
        throw ArchiveError(file.string() + " is not an archive: it does not begin with BMA");
    case ArchiveReadResult::Damaged:
        throw ArchiveError(file.string() + " is damaged: its header or directory is cut short");
    }
    index_ = IndexPackDirectory(directory_.entries, fileSize_);
}

int ArchiveFile::Find(const std::string& storedName) const
{
    const auto it = index_.find(storedName);
    return it == index_.end() ? -1 : it->second;
}

std::string ArchiveFile::Read(const ArchiveEntry& entry, std::uint8_t key)
{
    std::string bytes;
    // A directory entry can claim more bytes than the file holds, so its bounds are tested before
    // the read.
    if (!EntryInsideFile(entry, fileSize_))
        throw ArchiveError(Cp1251ToUtf8(entry.name) + " runs past the end of the archive");
    if (!ReadPackMember(file_, entry, key, bytes))
        throw ArchiveError("cannot read " + Cp1251ToUtf8(entry.name) + " from the archive");
    return bytes;
}

}  // namespace lectern
