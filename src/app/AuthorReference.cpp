/*
 * Builds the reference as one Markdown string to which the helpers append in turn: first the table
 * of type words, then a verb table for all windows and one for each course window with verbs of
 * its own. The rows come from the context's registrations, the key name functions, the verb guide
 * and the list of course windows. The context must therefore be fully registered beforehand; a
 * verb or type added later is simply absent from the text.
 */
#include "app/AuthorReference.h"

#include "app/CourseWindows.h"
#include "app/VerbGuide.h"
#include "engine/DescribedControl.h"
#include "engine/DescribedWindow.h"
#include "engine/EngineContext.h"
#include "engine/Menus.h"
#include "resources/TextCodec.h"

#include <algorithm>
#include <set>

namespace lectern {
namespace {

std::string Code(std::string_view text)
{
    return "`" + std::string(text) + "`";
}

// An empty list becomes a dash, so that a table cell is not left blank; two names become "`a`,
// `b`".
std::string CodeList(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::string_view name : names)
        text += (text.empty() ? "" : ", ") + Code(name);
    return text.empty() ? "—" : text;
}

// Keeps the order of names. The result holds views, so the strings behind them must outlive it.
std::vector<std::string_view> Without(const std::vector<std::string_view>& names,
                                      const std::vector<std::string_view>& left)
{
    std::vector<std::string_view> kept;
    for (std::string_view name : names) {
        if (std::find(left.begin(), left.end(), name) == left.end())
            kept.push_back(name);
    }
    return kept;
}

void TypeWords(const EngineContext& context, std::string& out)
{
    // Listed once in the introduction and then taken out of each control's row, which leaves the
    // row with the keys peculiar to that type.
    const std::vector<std::string_view> common = CommonKeyNames();
    out += "### Type words and their keys\n\n"
           "Every section takes `type` (its type word) and `master` (the section it is built in). "
           "Every control also takes the common keys: "
        + CodeList(common) + ".\n\n";
    out += "| Type word | Holds controls | Keys |\n|---|---|---|\n";
    // These four rows are written by hand, not taken from ControlTypeWords, so a change to how one
    // of these words works has to be made here as well.
    out += "| `form` | the window's own | " + CodeList(DescribedWindow::KeyNames()) + " |\n";
    out += "| `pop_menu` | no | " + CodeList(MenuKeyNames()) + " |\n";
    out += "| `hot_key` | no | any key: each value is a shortcut, `*` and an action |\n";
    out += "| `none` | no | — (nothing is built) |\n";
    for (std::string_view word : context.ControlTypeWords()) {
        // The words come from this same context, and the code relies on finding a type for each.
        // Its keyNames may be null, which gives an empty list and so a dash.
        const ControlType* type = context.FindControlType(word);
        const std::vector<std::string_view> keys = type->keyNames != nullptr ? type->keyNames()
                                                                              : std::vector<std::string_view>();
        out += "| " + Code(word) + " | " + (type->holdsChildren ? "yes" : "no") + " | "
            + CodeList(Without(keys, common)) + " |\n";
    }
    out += "\n";
}

// A null row means the guide lacks the verb; it still gets a line, so the gap shows in the printed
// reference.
void VerbRow(std::string_view verb, const VerbGuideRow* row, std::string& out)
{
    const std::string arguments = row == nullptr || row->arguments.empty() ? "—" : Code(row->arguments);
    out += "| " + Code(verb) + " | " + arguments + " | "
        + (row == nullptr ? std::string("(not described)") : std::string(row->effect)) + " |\n";
}

// The rows of the guide that the verbs have, in the guide's order, then any
// verb the guide lacks.
void VerbTable(std::string_view window, const std::vector<std::string_view>& verbs, std::string& out)
{
    out += "| Verb | Arguments | What it does |\n|---|---|---|\n";
    // Holds the verbs not yet printed. Erasing succeeds once per verb, so a second guide row for
    // the same verb and window adds no line, and rows for verbs the window lacks are passed over.
    // What remains at the end comes out in the set's alphabetical order.
    std::set<std::string_view> left(verbs.begin(), verbs.end());
    for (const VerbGuideRow& row : VerbGuide()) {
        if (SameText(row.window, window) && left.erase(row.verb) > 0)
            VerbRow(row.verb, &row, out);
    }
    for (std::string_view verb : left)
        VerbRow(verb, nullptr, out);
    out += "\n";
}

void Verbs(const EngineContext& context, std::string& out)
{
    out += "### Verbs\n\n"
           "Arguments follow the verb, each after a `*`; `[...]` may be left out. A type word "
           "(`html`, `tree`, ...) stands for the name of a control of that type, `control` for "
           "any control, `menu` for a pop-up menu; `description`, `page` and `file` are files "
           "of the course; `flag` is `true` or `false`, `number` a whole number.\n\n"
           "Every window knows these:\n\n";
    // The empty window name selects the guide rows that belong to no particular window.
    VerbTable({}, context.VerbNames(), out);
    for (const CourseWindow& window : CourseWindows()) {
        // Otherwise the window would get an introduction followed by a table without rows.
        if (window.verbs.empty())
            continue;
        out += "Besides, " + std::string(window.title) + " (" + Code(window.description) + ") knows:\n\n";
        VerbTable(window.description, window.verbs, out);
    }
}

}  // namespace

std::string AuthorReference(const EngineContext& context)
{
    std::string out;
    TypeWords(context, out);
    Verbs(context, out);
    return out;
}

}  // namespace lectern
