/*
 * Answers requests for files by name from one archive, with loose files on disk as the fallback.
 * OpenPack reads the header and directory into the shared ArchiveState and builds the name index;
 * ReadPackFile then maps a requested name to an entry, reads its bytes and undoes the scrambling.
 * Text and picture loaders build on that through ResourceFile, which holds the bytes of one
 * request. Member reads share one stream and its position, so they must not run at the same time.
 * After ClosePack, lookups miss and requests go to the disk.
 */
#include "resources/ResourceArchive.h"

#include "platform/MessageSink.h"
#include "platform/SettingsStore.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace lectern {
namespace {

std::uint32_t ReadLe32(const unsigned char* bytes)
{
    // Shifting makes the result independent of the machine's byte order: 01 02 00 00 gives 513.
    // Each byte is widened first, as shifting a high top byte as a signed int would overflow.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool ReadExactly(std::istream& file, void* buffer, std::size_t size)
{
    file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    // A short read is recognized by the count, so callers need not look at the stream's flags. A
    // size of 0 succeeds, which lets an entry with an empty name pass.
    return static_cast<std::size_t>(file.gcount()) == size;
}

}  // namespace

// The stream must stand at the start of the file. Entries are gathered in a local list and handed
// over only on Ok, so a damaged directory does not leave half a list behind; the offset may
// already be set by then.
ArchiveReadResult ReadPackDirectory(std::istream& file, std::uint64_t fileSize, ArchiveDirectory& directory)
{
    unsigned char header[kPackHeaderSize];
    if (!ReadExactly(file, header, kPackHeaderSize))
        return ArchiveReadResult::Damaged;
    if (std::string_view(reinterpret_cast<const char*>(header), kPackMagic.size()) != kPackMagic)
        return ArchiveReadResult::WrongMagic;
    // The low half of the offset is in bytes 7 to 10 and the high half in 11 to 14, behind the
    // magic and the reserved bytes.
    directory.directoryOffset = ReadLe32(header + 7) | (static_cast<std::uint64_t>(ReadLe32(header + 11)) << 32);
    // Only the low 32 bits are used for seeking: archives stay below 4 GiB.
    const std::uint64_t start = directory.directoryOffset & 0xFFFFFFFFu;
    if (start >= fileSize)
        return ArchiveReadResult::Damaged;
    file.seekg(static_cast<std::streamoff>(start));
    std::vector<ArchiveEntry> entries;
    // There is no entry count in what is read: entries follow one another until they reach the end
    // of the file, and one cut short makes the whole directory Damaged.
    for (std::uint64_t position = start; position < fileSize;) {
        unsigned char length = 0;
        if (!ReadExactly(file, &length, 1))
            return ArchiveReadResult::Damaged;
        ArchiveEntry entry;
        entry.name.resize(length);
        unsigned char fields[9];
        if (!ReadExactly(file, entry.name.data(), length) || !ReadExactly(file, fields, 9))
            return ArchiveReadResult::Damaged;
        // The size is stored ahead of the offset, the reverse of their order in ArchiveEntry.
        entry.size = ReadLe32(fields);
        entry.offset = ReadLe32(fields + 4);
        entry.scrambled = fields[8];
        entries.push_back(std::move(entry));
        // The length byte and the 9 field bytes make 10, so an entry with a 5-byte name moves the
        // position by 15.
        position += 10u + length;
    }
    directory.entries = std::move(entries);
    return ArchiveReadResult::Ok;
}

bool EntryInsideFile(const ArchiveEntry& entry, std::uint64_t fileSize)
{
    // Added in 64 bits, since 32 would wrap: offset 0xFFFFFFF0 with size 0x20 would come to 0x10
    // and seem to fit.
    return static_cast<std::uint64_t>(entry.offset) + entry.size <= fileSize;
}

std::unordered_map<std::string, int> IndexPackDirectory(const std::vector<ArchiveEntry>& entries,
                                                        std::uint64_t fileSize)
{
    std::unordered_map<std::string, int> index;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (EntryInsideFile(entries[i], fileSize))
            index[entries[i].name] = static_cast<int>(i);
    }
    return index;
}

bool ReadPackMember(std::istream& file, const ArchiveEntry& entry, std::uint8_t key, std::string& bytes)
{
    // The buffer takes the size the entry states before anything is read, so the entry should have
    // passed EntryInsideFile, as those in the index have.
    bytes.assign(entry.size, '\0');
    // A failed earlier read leaves its flag on the shared stream, and the seek would then fail
    // too.
    file.clear();
    file.seekg(static_cast<std::streamoff>(entry.offset));
    if (!ReadExactly(file, bytes.data(), bytes.size())) {
        bytes.clear();
        return false;
    }
    if (entry.scrambled == 1)
        Scramble(bytes, key);
    return true;
}

ArchiveState& CurrentArchive()
{
    static ArchiveState pack;
    return pack;
}

std::uint8_t ScrambleKey()
{
    bool ok = false;
    const int key = SettingsStore().Read(QStringLiteral("archive"), QStringLiteral("scramble_key"),
                                         kDefaultScrambleKey).toInt(&ok);
    // A setting that is not a number gives the default. A number outside 0 to 255 keeps only its
    // low 8 bits, so 300 becomes 44.
    return ok ? static_cast<std::uint8_t>(key) : kDefaultScrambleKey;
}

void Scramble(std::string& bytes, std::uint8_t key)
{
    // XOR with the same key undoes itself, so this one function both scrambles and restores; key 0
    // changes nothing.
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key);
}

bool OpenPack(std::string_view path)
{
    ArchiveState& pack = CurrentArchive();
    // Set before the file is looked for, so that ReadPackFile can resolve loose files against the
    // course folder even when there is no archive.
    pack.archiveFolder = ProgramFolder();
    const auto diskPath = FindOnDisk(path);
    if (!diskPath || !FileExists(path))
        return false;
    // ClosePack clears the stored path, so the new one may be assigned only after this.
    if (!pack.archivePath.empty() && pack.archivePath != path)
        ClosePack();
    pack.archivePath = std::string(path);
    if (const auto slash = pack.archivePath.rfind('/'); slash != std::string::npos)
        pack.archiveFolder = pack.archivePath.substr(0, slash + 1);

    // Opening a stream that is already open fails, so the same archive can be reopened only after
    // a close; clear then removes flags left from earlier use.
    pack.file.close();
    pack.file.clear();
    pack.file.open(*diskPath, std::ios::binary);
    pack.directory.reset();
    pack.index.clear();
    if (!pack.file) {
        ClosePack();
        return false;
    }
    pack.key = ScrambleKey();
    pack.file.seekg(0, std::ios::end);
    pack.fileSize = static_cast<std::uint64_t>(pack.file.tellg());
    pack.file.seekg(0);
    if (pack.fileSize == 0) {
        // An empty file counts as an open archive without members: the directory is present but
        // has no entries, and each lookup misses.
        pack.directory.emplace();
        return true;
    }
    ArchiveDirectory directory;
    const ArchiveReadResult result = ReadPackDirectory(pack.file, pack.fileSize, directory);
    if (result == ArchiveReadResult::Ok) {
        pack.directoryOffset = directory.directoryOffset;
        // The index is built while the entries are still in the local directory, as the next line
        // moves them away. Its numbers stay valid because the move keeps their order.
        pack.index = IndexPackDirectory(directory.entries, pack.fileSize);
        pack.directory = std::move(directory.entries);
        return true;
    }
    ClosePack();
    Messages().Show(ToQString(result == ArchiveReadResult::WrongMagic ? "Неверная сигнатура архива"_cp
                                                              : "Ошибка иницилизации архива"_cp),
                    MessageKind::Information);
    return false;
}

// Resets what lookups depend on but leaves archiveFolder and key, so PackName goes on shortening
// names by the last folder.
void ClosePack()
{
    ArchiveState& pack = CurrentArchive();
    pack.directory.reset();
    pack.index.clear();
    pack.file.close();
    // Closing a stream that is not open sets its fail flag, so it is cleared to keep a repeated
    // ClosePack harmless to the next open.
    pack.file.clear();
    pack.fileSize = 0;
    pack.directoryOffset = 0;
    pack.archivePath.clear();
}

int FindInPack(std::string_view name)
{
    const ArchiveState& pack = CurrentArchive();
    if (!pack.directory)
        return -1;
    // The request is lower-cased but the index keys are names as stored, so a member can be found
    // only if its name was stored in lower case.
    const auto it = pack.index.find(LowerCase(name));
    return it == pack.index.end() ? -1 : it->second;
}

std::vector<std::string> MemberNames(std::string_view name)
{
    std::vector<std::string> names{LowerCase(name)};
    if (name.find('/') != std::string_view::npos) {
        std::string withBackslashes = names.front();
        std::replace(withBackslashes.begin(), withBackslashes.end(), '/', '\\');
        names.push_back(std::move(withBackslashes));
    }
    return names;
}

namespace {

// The member a request names, by the first of its stored names the archive has.
int FindMember(std::string_view name)
{
    for (const std::string& stored : MemberNames(name)) {
        if (const int found = FindInPack(stored); found >= 0)
            return found;
    }
    return -1;
}

}  // namespace

std::string PackName(std::string_view name)
{
    // With the folder "/course/", the name "/course/Pics/a.bmp" becomes "Pics\a.bmp". Relative
    // names come back unchanged, slashes included; MemberNames supplies their backslash form.
    const std::string& folder = CurrentArchive().archiveFolder;
    // Before the first OpenPack there is no folder to drop.
    if (folder.empty() || !IsAbsolutePath(name) || name.size() < folder.size())
        return std::string(name);
    // On Windows the remainder already had "\" between folders; members keep it.
    std::string relative(name.substr(folder.size()));
    std::replace(relative.begin(), relative.end(), '/', '\\');
    return relative;
}

// Tries the archive, then the disk under the name as given, then the archive folder, and shows a
// message only when all three fail. An empty name gives an empty stream without a message.
void ReadPackFile(std::string& stream, std::string_view name)
{
    stream.clear();
    if (name.empty())
        return;
    ArchiveState& pack = CurrentArchive();
    const std::string archiveName = LowerCase(PackName(name));
    if (const int found = FindMember(archiveName); found >= 0) {
        // A member that cannot be read is treated like an absent one and the search goes on to the
        // disk. An empty member counts as found and ends it.
        if (ReadPackMember(pack.file, (*pack.directory)[static_cast<std::size_t>(found)], pack.key, stream))
            return;
    }
    if (auto bytes = ReadDiskFile(name)) {
        stream = std::move(*bytes);
        return;
    }
    // The name is lower-cased here, which still reaches a file with capitals because FindOnDisk
    // ignores case.
    if (auto bytes = ReadDiskFile(ResolvePath(archiveName, pack.archiveFolder))) {
        stream = std::move(*bytes);
        return;
    }
    Messages().Show(ToQString("Не найден файл \r\n"_cp + std::string(name)), MessageKind::Information);
}

// Answers without reading contents or showing a message. A relative name missing from the archive
// is looked for in the program folder.
bool PackFileExists(std::string_view name)
{
    if (IsAbsolutePath(name))
        return FileExists(name) || FindMember(PackName(name)) >= 0;
    return FindMember(name) >= 0 || FileExists(ProgramFilePath(name));
}

std::vector<std::string> SplitLines(std::string_view text)
{
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skipping the LF keeps CR LF one line end; otherwise each Windows line would be followed
        // by an empty one.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A line end at the close of the text starts no further line: "a\r\n" and "a" both give the
    // single line "a".
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string LoadPackText(std::string_view name)
{
    // Splitting and joining again makes line ends uniform: "a\nb" comes back as "a\r\nb\r\n", the
    // last line ended too.
    return JoinLines(LoadPackStrings(name));
}

std::vector<std::string> LoadPackStrings(std::string_view name)
{
    return SplitLines(ResourceFile(name).Text());
}

bool PictureSizeAllowed(QSize size)
{
    return size.width() > 0 && size.height() > 0
        && static_cast<std::int64_t>(size.width()) * size.height() <= kMaxPicturePixels;
}

PackPicture ReadPackBitmap(std::string_view name)
{
    const ResourceFile pack(name);
    // An empty member looks the same as a missing one here, since ResourceFile keeps only bytes.
    if (pack.Empty())
        return {{}, PictureProblem::Missing};
    // The array points into the bytes of pack without copying them, so pack has to outlive the
    // buffer and the reader.
    QByteArray bytes = QByteArray::fromRawData(pack.Bytes().data(), static_cast<qsizetype>(pack.Size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ExtensionOf(name) == ".bmp" ? "bmp" : "jpeg");
    reader.setDecideFormatFromContent(false);
    // The name decides the format: asking every image plugin whether it
    // reads it would load them all.
    reader.setAutoDetectImageFormat(false);
    // The header tells the size before any pixel is decoded.
    const QSize size = reader.size();
    // A size the header does not yield is let through, so that a broken file ends as NotAPicture
    // after read and not as TooLarge.
    if (size.isValid() && !size.isEmpty() && !PictureSizeAllowed(size))
        return {{}, PictureProblem::TooLarge};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, PictureProblem::NotAPicture};
    // Converting gives callers one 32-bit pixel layout whatever the file's colour depth.
    return {image.convertToFormat(QImage::Format_RGB32), PictureProblem::None};
}

QImage LoadPackBitmap(std::string_view name)
{
    // The reason for a null image is lost here; a caller that wants to pass it to
    // ReportPictureProblem needs ReadPackBitmap.
    return ReadPackBitmap(name).image;
}

void ReportPictureProblem(PictureProblem problem, std::string_view name)
{
    std::string text;
    switch (problem) {
    case PictureProblem::None:
    case PictureProblem::Missing:
        return;
    case PictureProblem::NotAPicture:
        text = "Рисунок не может быть показан: "_cp;
        break;
    case PictureProblem::TooLarge:
        text = "Рисунок слишком велик: "_cp;
        break;
    }
    Messages().Show(ToQString(text + std::string(name)), MessageKind::Error);
}

ResourceFile::ResourceFile(std::string_view name)
{
    // The read, with any message, happens during construction; afterwards the object needs neither
    // the archive nor the file.
    ReadPackFile(bytes_, name);
}

std::string ResourceFile::Text() const
{
    std::string_view text(bytes_);
    // Cut before decoding, so that bytes behind the first NUL play no part in how the text is
    // decoded. Bytes and Size still cover them.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);
    return DecodeTextFile(text);
}

}  // namespace lectern
