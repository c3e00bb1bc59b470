/*
 * Splits an action text into commands once, at construction, so that readers can then ask for the
 * parts by index. "Open*a**b//close" gives verb "open", argument text "a**b", arguments "a" and
 * "b", and rest "close".
 */
#include "engine/CommandList.h"

#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

namespace lectern {

CommandList::CommandList(std::string_view actionText)
{
    std::string remaining(actionText);
    while (!remaining.empty()) {
        std::string text = CutToken(remaining, "//");
        const std::size_t star = text.find('*');
        const std::string verb = text.substr(0, star);
        // A part without a verb, such as "*x", takes no index.
        if (verb.empty())
            continue;
        ActionCommand& command = commands_.emplace_back();
        command.verb = LowerCase(verb);
        if (star != std::string::npos)
            command.argumentText = text.substr(star + 1);
        command.rest = remaining;
        std::string arguments = command.argumentText;
        while (!arguments.empty()) {
            std::string argument = CutToken(arguments, "*");
            if (!argument.empty())
                command.arguments.push_back(std::move(argument));
        }
    }
}

const ActionCommand& CommandList::Command(int index) const
{
    // Static, because callers keep references into the command returned here.
    static const ActionCommand kNone;
    if (index < 0 || index >= Count())
        return kNone;
    return commands_[static_cast<std::size_t>(index)];
}

std::string CommandList::CommandText(int index) const
{
    const ActionCommand& command = Command(index);
    std::string text = command.verb;
    for (const std::string& argument : command.arguments)
        text += "*" + argument;
    // Empty arguments are lost: "Open*a**b" comes back as "open*a*b".
    return text;
}

}  // namespace lectern
