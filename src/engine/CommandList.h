// An action text split into commands: "verb*arg*arg//verb*arg...". The
// dispatcher and every application handler read actions through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

struct ActionCommand {
    std::string verb;  // lower-cased
    std::string argumentText;  // everything after the verb's "*", unchanged
    std::vector<std::string> arguments;  // the non-empty "*"-parts of argumentText
    std::string rest;  // the unparsed text after this command's "//"
};

class CommandList {
public:
    explicit CommandList(std::string_view actionText);

    int Count() const { return static_cast<int>(commands_.size()); }
    // An index outside the list yields an empty command.
    const ActionCommand& Command(int index) const;
    const std::string& Verb(int index) const { return Command(index).verb; }
    const std::string& ArgumentText(int index) const { return Command(index).argumentText; }
    const std::vector<std::string>& Arguments(int index) const { return Command(index).arguments; }
    const std::string& Rest(int index) const { return Command(index).rest; }
    // The command rebuilt: its verb, then "*" and each argument.
    std::string CommandText(int index) const;

    const std::vector<ActionCommand>& Commands() const { return commands_; }

private:
    std::vector<ActionCommand> commands_;
};

}  // namespace lectern
