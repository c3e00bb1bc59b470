// How the files a page names are found: pictures and style sheets are read
// through the archive (PackFileExists, then ResourceFile); relative names resolve
// against the folder of the page's file or the base of a text load. Names are
// cp1251; page and style sheet texts are handed to the layout engine as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lectern {

// A reference written in a page (UTF-8) as a full name (cp1251).
std::string ResolveReference(std::string_view reference, std::string_view baseFolder);

// The bytes of a referenced file; nullopt when the archive and the disk do not
// have it (no message: a missing picture only shows as missing).
std::optional<std::string> ReadReferencedFile(std::string_view name);

// A style sheet by its resolved name; one that is not found there is taken
// from the program folder by its file name alone.
struct StyleSheetFile {
    std::string name;  // where it was found
    std::string bytes;
};
std::optional<StyleSheetFile> ReadStyleSheet(std::string_view name);

// Page and style sheet bytes (cp1251 or UTF-8) as UTF-8.
std::string DecodePageText(std::string_view bytes);

// The default style sheet of every page.
std::string MasterStyleSheet();

}  // namespace lectern
