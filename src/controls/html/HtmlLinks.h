// Where a link leads when the view does not handle the click itself: an
// anchor of the page shown, a page file, a picture, or nowhere.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace lectern {

struct HtmlLinkTarget {
    enum class Kind { None, Anchor, Page, Picture };
    Kind kind = Kind::None;
    std::string file;    // full path, cp1251
    std::string anchor;  // after the "#"
};

// link and currentFile are cp1251.
HtmlLinkTarget DefaultLinkTarget(std::string_view link, std::string_view currentFile);

// A picture the renderer shows as a page of its own: BMP, GIF, JPEG, PNG.
bool IsPictureFile(std::string_view file);

// The file part of a link and its anchor, split at the first "#".
std::pair<std::string, std::string> SplitAnchor(std::string_view link);

}  // namespace lectern
