// What every verb of an action takes and does, in the course authors' words:
// the rows of the authors' reference, and what the course check knows of a
// verb's arguments. A test holds it to the verb tables of the engine, the
// controls and the windows, so that no verb is missing and none is stale.
#pragma once

#include <string_view>
#include <vector>

namespace lectern {

// Argument forms, separated by "*" as in an action; "[...]" is optional:
//   a type word ("html", "tree", ...)  the name of a control of that type;
//                                      "button/sp_button" names either
//   control      the name of any control of the window
//   menu         the name of a pop-up menu of the window
//   description  a description file, opened as a dialog
//   page         a page file of the course
//   file         a file of the course
//   program      a program or file that the desktop starts
//   anything else (text, flag, number, ...) is not looked up
struct VerbGuideRow {
    // Empty for the verbs of every window; otherwise the description of the
    // window whose application takes the verb.
    std::string_view window;
    std::string_view verb;
    std::string_view arguments;
    std::string_view effect;
};

const std::vector<VerbGuideRow>& VerbGuide();
// The row of a verb as a window's engine meets it: the engine's own verbs
// first, then the window's. Null when there is none.
const VerbGuideRow* FindVerbGuide(std::string_view window, std::string_view verb);

// The argument forms of a row, one per argument; "[flag]" gives "flag".
std::vector<std::string_view> ArgumentForms(const VerbGuideRow& row);

}  // namespace lectern
