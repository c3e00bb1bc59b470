// The master style sheet of every page, split for speed: the layout engine
// tests every element against every rule of its master sheet, so rules on a
// bare element type ("td", "h1") are kept per type and given to the elements
// of that type when they are made; only the other rules go to the engine.
// The cascade stays: type defaults, then the remaining master rules, then the
// page's presentational attributes, style sheets and style attributes.
#pragma once

#include "controls/html/HtmlLitehtml.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace lectern {

class HtmlMasterSheet {
public:
    explicit HtmlMasterSheet(std::string_view css);

    litehtml::context& Context() { return context_; }
    // The declarations for elements of that type, or nullptr.
    const litehtml::style* TypeStyle(std::string_view tag) const;
    // The rules the engine matches itself.
    const std::string& EngineRules() const { return engineRules_; }

private:
    litehtml::context context_;
    std::unordered_map<std::string, litehtml::style> types_;
    std::string engineRules_;
};

}  // namespace lectern
