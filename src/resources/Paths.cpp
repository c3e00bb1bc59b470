/*
 * Turns course file names, with either separator, into names that can be opened and into the files
 * themselves. The string helpers cut and join names without touching the disk. FindOnDisk converts
 * a name to a path, tries it as spelled and then walks it folder by folder, ignoring case;
 * FileExists and ReadDiskFile go through that search, while ReadFileBytes takes a path already
 * found. One stored folder string backs the program paths, so SetProgramFolder has to run before
 * ProgramFilePath, ProgramDriveKind or ResolvePath with an empty base.
 */
#include "resources/Paths.h"

#include "platform/Folders.h"
#include "resources/TextCodec.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace lectern {
namespace fs = std::filesystem;
namespace {

std::string& ProgramFolderValue()
{
    // Built on first call, so it is ready even for code that runs during static initialization.
    // ProgramFolder hands out a reference to this same string, so a later SetProgramFolder changes
    // what holders of it see.
    static std::string folder;
    return folder;
}

std::string Parent(const std::string& folder)
{
    std::string path = folder;
    // Trailing slashes go first, or "/a/b/" would only lose its slash instead of giving "/a". The
    // size test keeps "/" itself from being emptied.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Counts occurrences that do not overlap. The last start is written only when one is found, so the
// caller sets it beforehand; the part must not be empty, as the search would then never advance.
std::size_t CountFrom(std::string_view text, std::string_view part, std::size_t& lastStart)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos;
         pos = text.find(part, pos + part.size())) {
        ++count;
        lastStart = pos;
    }
    return count;
}

bool IsRegularFile(const fs::path& path)
{
    // With an error code the query does not throw on a failing lookup such as a folder without
    // access; it then yields false.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entry of folder whose name equals wanted without regard to case. The
// folder may be a large one (a relative name is looked for in the current
// folder first), so its names are read as they are, without a path object
// or a copy each; only names beyond ASCII are converted.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& wanted)
{
    const std::string text = Utf8ToCp1251(wanted);
    // An empty folder stands for the working folder. The pointer closes the listing on each way
    // out, and a null one is not passed to closedir.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.empty() ? "." : folder.c_str()), closedir);
    if (listing == nullptr)
        return std::nullopt;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // ASCII bytes are the same in UTF-8 and cp1251, so such names can be compared unconverted.
        // The first match in listing order wins, and that order is up to the file system.
        if (IsAscii(name) ? SameText(name, text) : SameText(Utf8ToCp1251(name), text))
            return folder.empty() ? fs::path(name) : folder / name;
    }
    return std::nullopt;
}

}  // namespace

const std::string& ProgramFolder()
{
    return ProgramFolderValue();
}

void SetProgramFolder(std::string_view folder)
{
    // The closing slash is added here because ProgramFilePath appends names to the folder
    // directly.
    ProgramFolderValue() = IncludeSlash(folder);
}

std::string WindowsFolder()
{
    return IncludeSlash(FromQString(UserDataFolder()));
}

std::string SpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::ApplicationData:
        return FromQString(GenericDataFolder());
    }
    return {};
}

bool IsAbsolutePath(std::string_view path)
{
    return path.starts_with('/');
}

std::string IncludeSlash(std::string_view path)
{
    std::string out(path);
    // An empty path stays empty; adding a slash would turn "no folder" into the root.
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

std::string ExcludeSlash(std::string_view path)
{
    // Only one slash goes: "a//" becomes "a/", and "/" becomes empty.
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return std::string(path);
}

std::string ProgramFilePath(std::string_view name)
{
    if (name.empty())
        return {};
    if (IsAbsolutePath(name))
        return std::string(name);
    // A leading backslash would otherwise follow the folder's own slash. Those further in stay,
    // and ToFsPath converts them when the file is looked for.
    if (name.starts_with('\\'))
        name.remove_prefix(1);
    return ProgramFolder() + std::string(name);
}

// Climbs the base one level for each "../" and appends what follows the last one: "../../a.bmp" on
// "/c/d/e/" climbs to "/c/" and gives "/c/a.bmp". An empty or absolute path is returned as it is,
// backslashes included.
std::string ResolvePath(std::string_view pathIn, std::string_view baseIn)
{
    std::string base(baseIn.empty() ? std::string_view(ProgramFolder()) : baseIn);
    if (pathIn.empty() || IsAbsolutePath(pathIn))
        return std::string(pathIn);
    std::string path(pathIn);
    std::replace(path.begin(), path.end(), '\\', '/');
    base = IncludeSlash(base);

    constexpr std::string_view kUp = "../";
    std::size_t lastStart = 0;
    const std::size_t count = CountFrom(path, kUp, lastStart);
    std::size_t levels = count;
    std::string kept = path;
    if (count > 0) {
        if (path.ends_with(kUp)) {
            // The final "../" only closes the kept piece; it climbs nothing.
            levels = count - 1;
            // For "../a/../" the last "../" starts at 5, so the head is "../a/" and the kept piece
            // runs from 3 to 5, "a/". With one level climbed, the base "/c/d/" gives "/c/a/".
            const std::string_view head = std::string_view(path).substr(0, lastStart);
            std::size_t previous = 0;
            const std::size_t before = CountFrom(head, kUp, previous);
            const std::size_t start = before > 0 ? previous + kUp.size() : 0;
            kept = path.substr(start, lastStart - start);
        } else {
            kept = path.substr(lastStart + kUp.size());
        }
    }
    // Parent leaves "/" unchanged, so surplus levels on an absolute base stop at the root.
    for (std::size_t i = 0; i < levels; ++i)
        base = IncludeSlash(Parent(base));
    return base + kept;
}

std::string FolderOf(std::string_view file)
{
    const auto slash = file.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

std::string FileNameOf(std::string_view file)
{
    const auto slash = file.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

std::string ExtensionOf(std::string_view file)
{
    // The folder part is cut off first, so the dot in "v1.2/readme" is not taken for an extension.
    const std::string name = FileNameOf(file);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : LowerCase(std::string_view(name).substr(dot));
}

std::string ChangeExtension(std::string_view file, std::string_view extension)
{
    const std::size_t nameLength = FileNameOf(file).size();
    const std::string_view name = file.substr(file.size() - nameLength);
    const auto dot = name.rfind('.');
    // For "pics/a.bmp" the name is 5 of 10 bytes and its dot is at 1, so 10 - 5 + 1 = 6 bytes,
    // "pics/a", are kept. The new extension has to bring its own dot.
    const std::size_t keep = dot == std::string_view::npos ? file.size() : file.size() - nameLength + dot;
    return std::string(file.substr(0, keep)) + std::string(extension);
}

DriveKind DriveKindOfPath(std::string_view path)
{
    return DriveKindOf(ToQString(path));
}

DriveKind ProgramDriveKind()
{
    return DriveKindOfPath(ProgramFolder());
}

fs::path ToFsPath(std::string_view name)
{
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(Cp1251ToUtf8(path));
}

std::string FromFsPath(const fs::path& path)
{
    return Utf8ToCp1251(path.string());
}

// May also yield a folder; FileExists and ReadDiskFile test for a regular file themselves.
std::optional<fs::path> FindOnDisk(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    const fs::path exact = ToFsPath(name);
    if (Exists(exact))
        return exact;
    // A relative name starts from an empty path, which FindEntry lists as ".".
    fs::path found = exact.has_root_directory() ? exact.root_path() : fs::path();
    for (const fs::path& part : exact.relative_path()) {
        const std::string piece = part.string();
        // These pieces are not names to search for; an empty one comes from a trailing slash.
        if (piece.empty() || piece == "." || piece == "..") {
            found /= part;
            continue;
        }
        const fs::path direct = found / part;
        // A piece spelled as on disk is taken without reading the folder, so only misspelled
        // levels cost a listing. Each level is settled once: if the chosen folder lacks the next
        // piece, the search does not go back to another spelling.
        if (Exists(direct)) {
            found = direct;
            continue;
        }
        auto entry = FindEntry(found, piece);
        if (!entry)
            return std::nullopt;
        found = *entry;
    }
    return found;
}

bool FileExists(std::string_view name)
{
    const auto path = FindOnDisk(name);
    return path && IsRegularFile(*path);
}

std::optional<std::string> ReadDiskFile(std::string_view name)
{
    const auto path = FindOnDisk(name);
    if (!path || !IsRegularFile(*path))
        return std::nullopt;
    return ReadFileBytes(*path);
}

std::optional<std::string> ReadFileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Read in one piece: byte by byte through a stream iterator costs
    // several instructions a byte.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Copying an empty file sets the fail flag of the output stream, which is not tested, so an
    // empty file gives an empty string and not nullopt.
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace lectern
