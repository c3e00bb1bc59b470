// How names written in course files become files on disk. Names may use "\"
// (they were written on Windows) or "/"; on disk the separator is "/", and a
// name is absolute (the counterpart of a name with a drive letter) when it
// begins with "/". Folder paths end in "/". Texts are cp1251.
#pragma once

#include "platform/DriveKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lectern {

// The course folder, which plays the part of the program's own folder. It is
// set once at start-up and ends in "/".
const std::string& ProgramFolder();
void SetProgramFolder(std::string_view folder);

std::string WindowsFolder();

enum class SpecialFolder { ApplicationData };
std::string SpecialFolderPath(SpecialFolder folder);

bool IsAbsolutePath(std::string_view path);
std::string IncludeSlash(std::string_view path);
std::string ExcludeSlash(std::string_view path);
std::string ProgramFilePath(std::string_view name);
std::string ResolvePath(std::string_view path, std::string_view base);

// The pieces of a file name, with "/" or "\" between folders: the folder
// part up to and including its last separator (empty when it has none), the
// name after it, and the extension from the name's last "." on, lower-cased
// (empty when it has none). ChangeExtension puts another extension in its
// place, or appends one.
std::string FolderOf(std::string_view file);
std::string FileNameOf(std::string_view file);
std::string ExtensionOf(std::string_view file);
std::string ChangeExtension(std::string_view file, std::string_view extension);

DriveKind DriveKindOfPath(std::string_view path);
DriveKind ProgramDriveKind();

// The file on disk that a name means. A file that does not exist under its
// exact name is looked for letter-case-insensitively, folder by folder, as
// Windows file names ignore case. Relative names are taken from the working
// folder.
std::optional<std::filesystem::path> FindOnDisk(std::string_view name);
bool FileExists(std::string_view name);
// The whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadDiskFile(std::string_view name);
// The same for a path as it stands, without looking for its letter case.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
// The name as a file system path: "\" becomes "/", cp1251 becomes UTF-8.
std::filesystem::path ToFsPath(std::string_view name);
std::string FromFsPath(const std::filesystem::path& path);

}  // namespace lectern
