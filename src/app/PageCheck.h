// Checks pages as the HTML view would show them: every link, picture and
// style sheet they name must be there, every "$" link is an action of the
// window that shows the page, and every local page they lead to is checked
// in turn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class CheckRun;
struct PendingPage;
struct SourcePlace;

// One name a page refers to: the attribute's value as written (UTF-8) and
// where it stands (offset in the text).
struct PageReference {
    enum class Kind { Link, Picture, StyleSheet };
    Kind kind;
    std::string value;
    std::size_t offset;
};

// The references of a page or of a piece of one: links (a, area), pictures
// (img, input, background attributes, embed, frames, url() of styles) and
// linked style sheets. Comments are skipped.
std::vector<PageReference> FindPageReferences(std::string_view html);

// A page text (UTF-8) whose relative names resolve against folder (cp1251,
// ending in "/"), shown in the window of description; start is where the
// text begins in its file.
void CheckPageText(CheckRun& run, std::string_view html, std::string_view folder, std::string_view description,
                   const SourcePlace& start);

// A page of the course, read as the view reads it.
void CheckPage(CheckRun& run, const PendingPage& page);

}  // namespace lectern
