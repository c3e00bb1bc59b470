/*
 * Turns the text of a tag after its name into a list of attributes, then reduces that list to what
 * may be kept. ReadAttributes only splits: names are lowercased, values stay as written.
 * SanitizedAttributes takes such a list and relies on the lowercase names for its comparisons; it
 * drops some attributes, and rewrites styles, spans and lengths through the helpers above it.
 */
#include "controls/html/HtmlAttribute.h"

#include "controls/html/HtmlFilter.h"
#include "controls/html/HtmlMarkupText.h"
#include "controls/html/HtmlStyleBudget.h"

#include <algorithm>
#include <iterator>

namespace lectern {
namespace {

constexpr std::string_view kLengthAttributes[] = {
    "width",  "height",      "border",       "cellpadding", "cellspacing", "hspace",
    "vspace", "marginwidth", "marginheight", "leftmargin",  "topmargin"};

bool IsLengthAttribute(std::string_view name)
{
    return std::find(std::begin(kLengthAttributes), std::end(kLengthAttributes), name)
        != std::end(kLengthAttributes);
}

// A whole number as the parser reads one (leading digits after blanks and an
// optional sign), kept within 1..max; 0, a negative or a missing number is 1.
std::string ClampSpan(std::string_view value, long max)
{
    std::size_t p = 0;
    while (p < value.size() && IsSpace(value[p]))
        ++p;
    if (p < value.size() && value[p] == '+')
        ++p;
    long number = 0;
    bool any = false;
    while (p < value.size() && IsDigit(value[p])) {
        // Capping at every digit, not once at the end, keeps a long run of digits from
        // overflowing. With "+12abc" the result is 12; "-3" has no leading digit and gives 1.
        number = std::min(number * 10 + (value[p] - '0'), max);
        any = true;
        ++p;
    }
    if (!any || number < 1)
        number = 1;
    return std::to_string(number);
}

// A size in pixels or percent; absurd sizes are cut to kMaxAttributeLength,
// negative ones dropped.
std::optional<std::string> ClampLength(std::string_view value)
{
    std::size_t p = 0;
    while (p < value.size() && IsSpace(value[p]))
        ++p;
    if (p < value.size() && value[p] == '-')
        return std::nullopt;
    if (p < value.size() && value[p] == '+')
        ++p;
    const std::size_t start = p;
    long number = 0;
    while (p < value.size() && IsDigit(value[p])) {
        // Stops one above the limit, which is enough to tell that a value is too large without
        // overflowing.
        number = std::min<long>(number * 10 + (value[p] - '0'), kMaxAttributeLength + 1L);
        ++p;
    }
    // Text without leading digits, such as "*", and sizes within the limit keep their original
    // spelling, suffix included.
    if (p == start || number <= kMaxAttributeLength)
        return std::string(value);
    std::string out = std::to_string(kMaxAttributeLength);
    // Passes over the remaining digits and any fraction to reach the unit, so an oversized "%"
    // value stays a percentage.
    while (p < value.size() && (IsDigit(value[p]) || value[p] == '.'))
        ++p;
    if (p < value.size() && (value[p] == '%' || value[p] == '*'))
        out += value[p];
    return out;
}

}  // namespace

// On entry p stands after the tag name; on true it stands just past the closing '>'. False means
// the text ended first, and the attributes read until then remain in the list.
bool ReadAttributes(std::string_view text, std::size_t& p, std::vector<HtmlAttribute>& attributes)
{
    for (;;) {
        while (p < text.size() && (IsSpace(text[p]) || text[p] == '/'))
            ++p;
        if (p >= text.size())
            return false;
        if (text[p] == '>') {
            ++p;
            return true;
        }
        const std::size_t nameStart = p;
        // The first character is taken whatever it is, even '=', so every round advances and no
        // name is empty.
        ++p;
        while (p < text.size() && !IsSpace(text[p]) && text[p] != '/' && text[p] != '>'
               && text[p] != '=')
            ++p;
        HtmlAttribute attribute{LowerAscii(text.substr(nameStart, p - nameStart)), std::nullopt};
        // Looks ahead with q, so that without a '=' p stays at the end of the name and the next
        // word becomes its own attribute.
        std::size_t q = p;
        while (q < text.size() && IsSpace(text[q]))
            ++q;
        if (q < text.size() && text[q] == '=') {
            ++q;
            while (q < text.size() && IsSpace(text[q]))
                ++q;
            if (q >= text.size())
                return false;
            if (text[q] == '"' || text[q] == '\'') {
                const std::size_t close = text.find(text[q], q + 1);
                if (close == std::string_view::npos)
                    return false;
                attribute.value = std::string(text.substr(q + 1, close - q - 1));
                p = close + 1;
            } else {
                const std::size_t start = q;
                // A slash does not end an unquoted value: href=a/b> yields "a/b".
                while (q < text.size() && !IsSpace(text[q]) && text[q] != '>')
                    ++q;
                attribute.value = std::string(text.substr(start, q - start));
                p = q;
            }
        }
        const bool duplicate =
            std::any_of(attributes.begin(), attributes.end(),
                        [&](const HtmlAttribute& a) { return a.name == attribute.name; });
        // The first of equal names wins: width=1 WIDTH=2 keeps 1.
        if (!duplicate)
            attributes.push_back(std::move(attribute));
    }
}

std::vector<HtmlAttribute> SanitizedAttributes(std::vector<HtmlAttribute> attributes)
{
    std::vector<HtmlAttribute> kept;
    kept.reserve(attributes.size());
    for (HtmlAttribute& attribute : attributes) {
        const std::string& name = attribute.name;
        const bool valid = !name.empty() && std::all_of(name.begin(), name.end(), IsNameChar);
        if (!valid || name.starts_with("on") || name == kContinuedTable)
            continue;
        if (attribute.value && name == "style") {
            // Decoded here, so that no reference can spell what the CSS
            // text must not hold.
            attribute.value = SafeStyleText(DecodeReferences(*attribute.value));
            // Tells this plain text apart from the other values, which still hold their references
            // as written.
            attribute.decoded = true;
        } else if (attribute.value && (name == "colspan" || name == "rowspan")) {
            attribute.value =
                ClampSpan(*attribute.value, name == "colspan" ? kMaxColspan : kMaxRowspan);
        } else if (attribute.value && IsLengthAttribute(name)) {
            attribute.value = ClampLength(*attribute.value);
            // Without this check a negative length would survive as an attribute with no value.
            if (!attribute.value)
                continue;
        }
        kept.push_back(std::move(attribute));
    }
    return kept;
}

}  // namespace lectern
