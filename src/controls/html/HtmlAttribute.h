// The attributes of a tag as the page filter reads them, and what it keeps
// of them: no event handlers, no attribute the system keeps for itself, safe
// style text, spans and sizes within bounds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

struct HtmlAttribute {
    std::string name;
    std::optional<std::string> value;
    bool decoded = false;  // the value holds no character references
};

// Reads the attributes in text from p, after a tag name, up to and including
// ">" (a repeated name keeps its first value); false when the text ends
// inside the tag (the parser drops such a tag).
bool ReadAttributes(std::string_view text, std::size_t& p, std::vector<HtmlAttribute>& attributes);

std::vector<HtmlAttribute> SanitizedAttributes(std::vector<HtmlAttribute> attributes);

}  // namespace lectern
