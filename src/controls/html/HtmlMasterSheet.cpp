/*
 * Splits a style sheet into rules on bare element types, which are parsed once into types_, and
 * all others, which are written back as text for the layout engine. The split works on plain text:
 * comments go first, then each rule is cut at its braces and its selectors at their commas.
 * CreateElement later fetches the per-type styles through TypeStyle.
 */
#include "controls/html/HtmlMasterSheet.h"

#include "controls/html/HtmlPresentation.h"

#include <algorithm>

namespace lectern {
namespace {

// Comments must go before the split, as a brace or comma inside one would be taken for syntax. An
// unclosed comment swallows the rest.
std::string WithoutComments(std::string_view css)
{
    std::string out;
    for (std::size_t pos = 0; pos < css.size();) {
        const std::size_t open = css.find("/*", pos);
        if (open == std::string_view::npos) {
            out.append(css.substr(pos));
            break;
        }
        out.append(css.substr(pos, open - pos));
        const std::size_t close = css.find("*/", open + 2);
        pos = close == std::string_view::npos ? css.size() : close + 2;
    }
    return out;
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Accepts "td" and "h1"; anything with a class, pseudo-class, space, "*" or capital letter goes to
// the engine.
bool IsTypeSelector(const std::string& selector)
{
    return !selector.empty() && std::all_of(selector.begin(), selector.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

}  // namespace

HtmlMasterSheet::HtmlMasterSheet(std::string_view css)
{
    const std::string text = WithoutComments(css);
    std::unordered_map<std::string, std::string> declarations;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t open = text.find('{', pos);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : text.find('}', open);
        // A rule without its closing brace ends the reading. Blocks end at the first "}", so the
        // sheet has to be flat, without nested blocks.
        if (close == std::string::npos)
            break;
        const std::string body = text.substr(open + 1, close - open - 1);
        const std::string selectors = text.substr(pos, open - pos);
        // Each selector of a group is placed on its own: "td, th.x {...}" gives the body to the
        // type td and a rule "th.x {...}" to the engine.
        for (std::size_t start = 0; start <= selectors.size();) {
            const std::size_t comma = std::min(selectors.find(',', start), selectors.size());
            const std::string selector =
                Trimmed(std::string_view(selectors).substr(start, comma - start));
            // A type whose elements are not made by CreateElement, such as "li", must stay with
            // the engine, or its rule would reach no element. The added ";" keeps a body without a
            // final semicolon from running into the next one; bodies join in sheet order, so later
            // declarations win.
            if (IsTypeSelector(selector) && CreatesElementOfType(selector))
                declarations[selector] += body + ";";
            else if (!selector.empty())
                engineRules_ += selector + " {" + body + "}\n";
            start = comma + 1;
        }
        pos = close + 1;
    }
    for (const auto& [type, body] : declarations)
        types_[type].add(body.c_str(), nullptr, nullptr);
    context_.load_master_stylesheet(engineRules_.c_str());
}

// The pointer is into types_, which is filled only by the constructor, so it is good for the life
// of the sheet.
const litehtml::style* HtmlMasterSheet::TypeStyle(std::string_view tag) const
{
    const auto it = types_.find(std::string(tag));
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace lectern
