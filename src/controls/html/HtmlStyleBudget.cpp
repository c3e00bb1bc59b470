#include "controls/html/HtmlStyleBudget.h"

#include "controls/html/HtmlFilter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace lectern {
namespace {

constexpr int kMaxCssNesting = 16;
// Giving one declaration to one element costs about as much as this many
// tests of a selector (measured on the layout engine).
constexpr double kDeclarationCost = 80;

bool IsCssSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsCssSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsCssSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Past the quoted string that starts at css[at]; a string ends at its quote
// or at the end of its line.
std::size_t PastString(std::string_view css, std::size_t at)
{
    const char quote = css[at];
    std::size_t end = at + 1;
    while (end < css.size() && css[end] != quote && css[end] != '\n')
        end += css[end] == '\\' ? 2 : 1;
    return std::min(end + 1, css.size());
}

// Calls visit(position) for each character from `from` on that stands outside
// quoted strings, until it yields true; that position, or npos.
template <class Visit> std::size_t Scan(std::string_view css, std::size_t from, Visit visit)
{
    for (std::size_t i = from; i < css.size();) {
        if (css[i] == '"' || css[i] == '\'') {
            i = PastString(css, i);
            continue;
        }
        if (visit(i))
            return i;
        ++i;
    }
    return std::string_view::npos;
}

// The first of the stop characters from `from` on that stands outside strings,
// parentheses and brackets; npos when there is none.
std::size_t FindOutside(std::string_view css, std::size_t from, std::string_view stops)
{
    int depth = 0;
    return Scan(css, from, [&](std::size_t i) {
        const char c = css[i];
        if (depth == 0 && stops.find(c) != std::string_view::npos)
            return true;
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        return false;
    });
}

// The "}" that closes the block opened at css[open], or the end of the text.
std::size_t BlockEnd(std::string_view css, std::size_t open)
{
    int depth = 0;
    const std::size_t end = Scan(css, open, [&](std::size_t i) {
        if (css[i] == '{')
            ++depth;
        return css[i] == '}' && --depth == 0;
    });
    return end == std::string_view::npos ? css.size() : end;
}

// Splits at the separator where it stands outside strings, parentheses and
// brackets.
std::vector<std::string_view> SplitOutside(std::string_view css, char separator)
{
    std::vector<std::string_view> parts;
    const std::string_view stop(&separator, 1);
    std::size_t from = 0;
    for (std::size_t at = FindOutside(css, 0, stop); at != std::string_view::npos;
         at = FindOutside(css, from, stop)) {
        parts.push_back(css.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(css.substr(from));
    return parts;
}

// A declaration block with at most kMaxDeclarations declarations; the
// count of those it keeps.
std::pair<std::string_view, int> KeptDeclarations(std::string_view block)
{
    int count = 0;
    std::size_t from = 0;
    for (std::size_t at = FindOutside(block, 0, ";"); at != std::string_view::npos;
         at = FindOutside(block, from, ";")) {
        if (!Trimmed(block.substr(from, at - from)).empty() && ++count == kMaxDeclarations)
            return {block.substr(0, at + 1), count};
        from = at + 1;
    }
    if (!Trimmed(block.substr(from)).empty())
        ++count;
    return {block, count};
}

// How a selector is put together: its compound parts and the combinators
// between them.
struct SelectorForm {
    int parts = 0;
    int descendants = 0;     // " "
    int laterSiblings = 0;   // "~"
    bool structural = false; // a pseudo-class that counts siblings
    // What testing one element against every part costs: a type test 1, a
    // class, id, attribute or pseudo-class test 3 (measured).
    double weight = 0;
    std::string_view last; // the last compound part
    double lastWeight = 0; // of the last part alone
};

SelectorForm FormOf(std::string_view selector)
{
    SelectorForm form;
    int depth = 0;
    bool inPart = false;
    char combinator = 0; // since the last part: " ", ">", "+" or "~"
    for (std::size_t i = 0; i < selector.size();) {
        const char c = selector[i];
        if (depth == 0 && (IsCssSpace(c) || c == '>' || c == '+' || c == '~')) {
            if (!IsCssSpace(c))
                combinator = c;
            else if (combinator == 0)
                combinator = ' ';
            inPart = false;
            ++i;
            continue;
        }
        if (!inPart) {
            if (form.parts > 0) {
                form.descendants += combinator == ' ';
                form.laterSiblings += combinator == '~';
            }
            ++form.parts;
            form.weight += 1;
            form.last = selector.substr(i);
            form.lastWeight = 1;
            inPart = true;
            combinator = 0;
        }
        if (c == '"' || c == '\'') {
            i = PastString(selector, i);
            continue;
        }
        if (depth == 0 && (c == '.' || c == '#' || c == '[' || c == ':')) {
            form.weight += 3;
            form.lastWeight += 3;
        }
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        ++i;
    }
    const std::string lowered = Lowered(selector);
    form.structural = lowered.find("nth-") != std::string::npos || lowered.find("-child") != std::string::npos
                      || lowered.find("-of-type") != std::string::npos;
    return form;
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || static_cast<unsigned char>(c) >= 0x80;
}

// The name that starts at text[from], lower case.
std::string NameAt(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    return Lowered(text.substr(from, end - from));
}

double Count(const std::unordered_map<std::string, double>& counts, const std::string& name)
{
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

// n choose k, as a real number.
double Choose(double n, int k)
{
    if (n < k)
        return 0;
    double result = 1;
    for (int i = 0; i < k; ++i)
        result = result * (n - i) / (i + 1);
    return result;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Past the number that starts at css[at] (a sign, digits with a fraction, an
// exponent); at itself when none starts there. A digit inside a name (a class
// "c12", a colour "#123", an escape) starts none.
std::size_t NumberEnd(std::string_view css, std::size_t at)
{
    if (at > 0 && (IsNameChar(css[at - 1]) || css[at - 1] == '#' || css[at - 1] == '\\' || css[at - 1] == '.'))
        return at;
    std::size_t end = at;
    if (end < css.size() && (css[end] == '+' || css[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < css.size() && IsDigit(css[end]))
        ++end;
    if (end + 1 < css.size() && css[end] == '.' && IsDigit(css[end + 1])) {
        end += 2;
        while (end < css.size() && IsDigit(css[end]))
            ++end;
    }
    if (end == digits)
        return at;
    std::size_t exponent = end + 1;
    if (end < css.size() && (css[end] == 'e' || css[end] == 'E')) {
        if (exponent < css.size() && (css[exponent] == '+' || css[exponent] == '-'))
            ++exponent;
        if (exponent < css.size() && IsDigit(css[exponent])) {
            end = exponent;
            while (end < css.size() && IsDigit(css[end]))
                ++end;
        }
    }
    return end;
}

// A number of style text within what a page can need, as sizes in attributes
// are: the layout engine adds and scales lengths in plain integers.
std::string BoundedNumber(std::string_view number)
{
    const bool negative = number.front() == '-';
    if (number.front() == '+' || negative)
        number.remove_prefix(1);
    double value = 0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range is too small only with a negative exponent.
    const bool huge = read.ec == std::errc::result_out_of_range
                          ? number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos
                          : std::fabs(value) > kMaxAttributeLength;
    return (negative ? "-" : "") + (huge ? std::to_string(kMaxAttributeLength) : std::string(number));
}

// Past the unquoted url(...) that starts at css[at] (a file name keeps its
// digits); at itself when none does.
std::size_t UrlEnd(std::string_view css, std::size_t at)
{
    if (css.size() - at < 4 || Lowered(css.substr(at, 4)) != "url(" || (at > 0 && IsNameChar(css[at - 1])))
        return at;
    const std::size_t first = css.find_first_not_of(" \t\r\n\f", at + 4);
    if (first != std::string_view::npos && (css[first] == '"' || css[first] == '\''))
        return at;
    const std::size_t close = css.find(')', at + 4);
    return close == std::string_view::npos ? css.size() : close + 1;
}

} // namespace

void HtmlPageShape::AddElement(int depth, std::string_view tag, std::string_view classList,
                               std::string_view id)
{
    const auto index = static_cast<std::size_t>(std::max(0, depth));
    if (elementsAtDepth.size() <= index)
        elementsAtDepth.resize(index + 1, 0.0);
    elementsAtDepth[index] += 1;
    elements += 1;
    tags[Lowered(tag)] += 1;
    for (std::size_t at = 0; at < classList.size();) {
        while (at < classList.size() && IsCssSpace(classList[at]))
            ++at;
        std::size_t end = at;
        while (end < classList.size() && !IsCssSpace(classList[end]))
            ++end;
        if (end > at)
            classes[Lowered(classList.substr(at, end - at))] += 1;
        at = end;
    }
    if (!id.empty())
        ids[Lowered(id)] += 1;
}

// A selector is tried against every element: its last part's type first,
// then, for the elements of that type, the rest of that part. Where the
// whole last part matches, each descendant combinator looks at every element
// above, each "~" at every sibling before, and the declarations go to the
// element.
double HtmlStyleBudget::SelectorCost(std::string_view selector, int declarations) const
{
    const double elements = shape_.elements;
    if (elements <= 0)
        return 0;
    const SelectorForm form = FormOf(selector);
    // The elements of the last part's type, and those it can match: of its
    // tag, class and id.
    double typed = elements;
    const std::string_view last = form.last;
    if (const std::string tag = NameAt(last, 0); !tag.empty())
        typed = Count(shape_.tags, tag);
    double candidates = typed;
    for (std::size_t at = FindOutside(last, 0, ".#"); at != std::string_view::npos;
         at = FindOutside(last, at + 1, ".#")) {
        const auto& counts = last[at] == '.' ? shape_.classes : shape_.ids;
        candidates = std::min(candidates, Count(counts, NameAt(last, at + 1)));
    }
    double above = 0;
    for (std::size_t depth = 0; depth < shape_.elementsAtDepth.size(); ++depth)
        above += shape_.elementsAtDepth[depth]
                 * std::max(1.0, Choose(static_cast<double>(depth), form.descendants));
    double perCandidate = above / elements * form.weight;
    if (form.laterSiblings > 0)
        perCandidate *= std::max(1.0, Choose(shape_.mostChildren, form.laterSiblings));
    if (form.structural)
        perCandidate *= std::max(1, shape_.mostChildren);
    return elements + typed * (form.lastWeight - 1) + candidates * (perCandidate + declarations * kDeclarationCost);
}

std::string HtmlStyleBudget::KeptSelectors(std::string_view prelude, int declarations)
{
    std::string kept;
    bool whole = true;
    for (std::string_view selector : SplitOutside(prelude, ',')) {
        selector = Trimmed(selector);
        if (selector.empty())
            continue;
        bool affordable = selector.size() <= kMaxSelectorLength && selectors_ < kMaxSelectors
                          && FormOf(selector).parts <= kMaxSelectorParts;
        if (affordable) {
            const double cost = SelectorCost(selector, declarations);
            affordable = cost <= left_;
            if (affordable)
                left_ -= cost;
        }
        if (!affordable) {
            cut_ = true;
            whole = false;
            continue;
        }
        ++selectors_;
        if (!kept.empty())
            kept += ", ";
        kept.append(selector);
    }
    return whole ? std::string(prelude) : kept;
}

void HtmlStyleBudget::BoundRules(std::string_view css, std::string& out, int depth)
{
    std::size_t pos = 0;
    while (pos < css.size()) {
        const std::size_t stop = FindOutside(css, pos, "{;}");
        if (stop == std::string_view::npos) {
            out.append(css.substr(pos));
            return;
        }
        if (css[stop] != '{') {
            // A statement such as @import, or a stray "}".
            out.append(css.substr(pos, stop + 1 - pos));
            pos = stop + 1;
            continue;
        }
        const std::size_t end = BlockEnd(css, stop);
        // A rule is its prelude with the blanks before it, and its block.
        const std::string_view head = css.substr(pos, stop - pos);
        const std::string_view rule = css.substr(pos, std::min(end + 1, css.size()) - pos);
        const std::string_view prelude = Trimmed(head);
        const std::string_view body = css.substr(stop + 1, end - stop - 1);
        pos = end + 1;
        if (prelude.starts_with('@')) {
            const std::string name = Lowered(prelude.substr(0, prelude.find_first_of(" \t\r\n\f(")));
            if ((name == "@media" || name == "@supports" || name == "@document") && depth < kMaxCssNesting) {
                out.append(head);
                out += '{';
                BoundRules(body, out, depth + 1);
                out += '}';
            } else {
                // Other at-rules hold no selectors the engine matches.
                out.append(rule);
            }
            continue;
        }
        const auto [declarations, count] = KeptDeclarations(body);
        const std::string selectors = KeptSelectors(prelude, count);
        if (selectors.empty())
            continue;
        if (selectors == prelude && declarations.size() == body.size()) {
            out.append(rule);
            continue;
        }
        cut_ = true;
        out.append(head.substr(0, std::min(head.find_first_not_of(" \t\r\n\f"), head.size())));
        out += selectors;
        out += " {";
        out.append(declarations);
        out += '}';
    }
}

std::string HtmlStyleBudget::Bound(std::string_view sheet)
{
    std::string out;
    out.reserve(sheet.size());
    BoundRules(sheet, out, 0);
    return out;
}

std::string SafeStyleText(std::string_view css)
{
    std::string out;
    out.reserve(css.size());
    int depth = 0;
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (c == '"' || c == '\'') {
            // A quoted string, copied whole unless it lies too deep.
            const std::size_t end = PastString(css, i);
            if (depth <= kMaxCssNesting)
                out.append(css.substr(i, end - i));
            i = end - 1;
            continue;
        }
        if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            const std::size_t close = css.find("*/", i + 2);
            i = close == std::string_view::npos ? css.size() : close + 1;
            continue;
        }
        if (const std::size_t end = UrlEnd(css, i); end > i) {
            if (depth < kMaxCssNesting)
                out.append(css.substr(i, end - i));
            i = end - 1;
            continue;
        }
        if (const std::size_t end = NumberEnd(css, i); end > i) {
            if (depth <= kMaxCssNesting)
                out += BoundedNumber(css.substr(i, end - i));
            i = end - 1;
            continue;
        }
        if (c == '{' || c == '(' || c == '[')
            ++depth;
        const bool kept = depth <= kMaxCssNesting;
        if (c == '}' || c == ')' || c == ']')
            depth = std::max(0, depth - 1);
        if (kept)
            out += c;
    }
    for (std::size_t at = out.find("var("); at != std::string::npos; at = out.find("var(", at))
        out.replace(at, 4, "var_(");
    return out;
}

} // namespace lectern
