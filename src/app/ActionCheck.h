// Checks the actions of a course: every verb known to the window that runs
// it, and every control, menu and file that its arguments name, as the verb
// would look them up.
#pragma once

#include <cstddef>
#include <string_view>

namespace lectern {

class CheckRun;
class DescriptionEngine;
struct SourcePlace;
struct VerbGuideRow;

// An action of the window built from description, written at place.
void CheckAction(CheckRun& run, std::string_view action, std::string_view description, const SourcePlace& place);

// Buttons of the window built from description whose clicks click one
// another round without end, which the player stops with its message when
// one of them is clicked: each ring once, at the action of its first button.
void CheckClickRings(CheckRun& run, DescriptionEngine& engine, std::string_view description);

// Where a control's value goes in its action: the argument that holds
// "insert", else one more argument of the last command. No row when the verb
// has none.
struct AddedArgument {
    const VerbGuideRow* row = nullptr;
    std::size_t index = 0;
};
AddedArgument AddedArgumentOf(std::string_view action, std::string_view description);

// The value a tree's item or a list's line puts into its control's action,
// checked as that argument of the verb.
void CheckAddedArgument(CheckRun& run, const AddedArgument& added, std::string_view value,
                        std::string_view description, const SourcePlace& place);

}  // namespace lectern
