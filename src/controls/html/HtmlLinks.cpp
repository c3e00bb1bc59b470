/*
 * Sorts a link by its form alone: a leading "#" is an anchor of the current page, and otherwise
 * the extension of the resolved path decides between page, picture and nothing.
 */
#include "controls/html/HtmlLinks.h"

#include "controls/html/HtmlResources.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <array>

namespace lectern {
bool IsPictureFile(std::string_view file)
{
    constexpr std::array<std::string_view, 5> kPictures = {".bmp", ".gif", ".jpg", ".jpeg", ".png"};
    const std::string extension = ExtensionOf(file);
    for (std::string_view picture : kPictures) {
        if (extension == picture)
            return true;
    }
    return false;
}

// Without a "#" the anchor is empty, just as for a link that ends in one. Later "#" signs stay in
// the anchor: "a.htm#x#y" gives "a.htm" and "x#y".
std::pair<std::string, std::string> SplitAnchor(std::string_view link)
{
    const auto hash = link.find('#');
    if (hash == std::string_view::npos)
        return {std::string(link), std::string()};
    return {std::string(link.substr(0, hash)), std::string(link.substr(hash + 1))};
}

HtmlLinkTarget DefaultLinkTarget(std::string_view link, std::string_view currentFile)
{
    HtmlLinkTarget target;
    // The file is left empty here, since the page does not change.
    if (link.starts_with('#')) {
        target.kind = HtmlLinkTarget::Kind::Anchor;
        target.anchor = std::string(link.substr(1));
        return target;
    }
    auto [file, anchor] = SplitAnchor(link);
    // Relative links count from the folder of the current file. The anchor is already cut off, or
    // "b.htm#top" would not be known as a page by its extension.
    target.file = IsAbsolutePath(file) ? file : ResolvePath(file, FolderOf(currentFile));
    target.anchor = std::move(anchor);
    constexpr std::array<std::string_view, 2> kPages = {".htm", ".html"};
    const std::string extension = ExtensionOf(target.file);
    for (std::string_view page : kPages) {
        if (extension == page)
            target.kind = HtmlLinkTarget::Kind::Page;
    }
    if (IsPictureFile(target.file))
        target.kind = HtmlLinkTarget::Kind::Picture;
    // With any other extension the kind stays None, though file and anchor are filled in.
    return target;
}

}  // namespace lectern
