/*
 * Cleans, escapes and decodes markup text in single passes from left to right. CopyReference is
 * the centre: SafeText copies its output, and DecodeReferences reads that output back to tell
 * numeric, named and bare "&" cases apart, so the forms it writes are a contract between them. It
 * uses at least one character at each call, which keeps both loops moving. LowerAscii and TagName
 * work on bytes and change ASCII letters only, apart from the characters TagName replaces.
 */
#include "controls/html/HtmlMarkupText.h"

#include "resources/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lectern {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::size_t kMaxEntityName = 32;

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Length of the well-formed UTF-8 sequence at text[pos], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t pos)
{
    char32_t codePoint = 0;
    return DecodeUtf8(text, pos, codePoint);
}

}  // namespace

// Only one byte is skipped for each replacement, so a broken sequence of several bytes can give
// several U+FFFD, and a valid character right after it is still found. A replacement takes three
// bytes, so the result can outgrow the space reserved.
std::string CleanUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\0') {
            ++pos;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++pos;
        } else if (const std::size_t length = Utf8Length(text, pos); length > 0) {
            out.append(text.substr(pos, length));
            pos += length;
        } else {
            out += kReplacement;
            ++pos;
        }
    }
    return out;
}

// text[pos] must be the "&". Numeric references come out in decimal with a ";": "&#x41 b" gives
// "&#65;" and 5 characters used. Named ones are copied without their ";", which stays in the
// input: "&lt;" gives "&lt" and 3 used.
std::size_t CopyReference(std::string_view text, std::size_t pos, std::string& out)
{
    std::size_t p = pos + 1;
    if (p < text.size() && text[p] == '#') {
        ++p;
        const bool hex = p < text.size() && (text[p] == 'x' || text[p] == 'X');
        if (hex)
            ++p;
        const std::size_t digitsStart = p;
        std::uint32_t value = 0;
        bool tooLarge = false;
        while (p < text.size() && (hex ? IsHexDigit(text[p]) : IsDigit(text[p]))) {
            const char c = text[p];
            const std::uint32_t digit = IsDigit(c)
                ? static_cast<std::uint32_t>(c - '0')
                : static_cast<std::uint32_t>(AsciiLower(c) - 'a' + 10);
            // Adding stops once the value passes 0x10FFFF, so it reaches at most 0x10FFFF * 16 +
            // 15 and cannot overflow 32 bits. The remaining digits are still read, as part of the
            // same reference.
            if (!tooLarge)
                value = value * (hex ? 16u : 10u) + digit;
            tooLarge = tooLarge || value > 0x10FFFF;
            ++p;
        }
        // Without digits only "&#" is used; an "x" after it is left for the caller to copy as
        // text.
        if (p == digitsStart) {
            out += "&amp;#";
            return 2;
        }
        if (p < text.size() && text[p] == ';')
            ++p;
        // Zero, surrogates and values above 0x10FFFF are no characters; the whole reference
        // becomes one U+FFFD.
        const bool valid = !tooLarge && value != 0 && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid)
            out += "&#" + std::to_string(value) + ";";
        else
            out += kReplacement;
        return p - pos;
    }
    std::size_t end = p;
    // The loop may take 33 characters, one more than allowed, so that the test below can tell an
    // overlong name from one of exactly 32.
    while (end < text.size() && end - p <= kMaxEntityName
           && (IsAsciiLetter(text[end]) || IsDigit(text[end])))
        ++end;
    if (end == p || !IsAsciiLetter(text[p]) || end - p > kMaxEntityName) {
        out += "&amp;";
        return 1;
    }
    // The name is not checked against a list, so unknown names are copied too.
    out.append(text.substr(pos, end - pos));
    return end - pos;
}

std::string SafeText(std::string_view text, bool quote)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] == '&') {
            pos += CopyReference(text, pos, out);
        } else if (quote && text[pos] == '"') {
            out += "&quot;";
            ++pos;
        } else {
            out += text[pos++];
        }
    }
    return out;
}

// Named references match in their exact case and also without a ";": "&lt;" and "&lt" both give
// "<", while "&LT;" and "&copy;" stay as written.
std::string DecodeReferences(std::string_view text)
{
    constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"},   {"lt", "<"},   {"gt", ">"},
        {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] != '&') {
            out += text[pos++];
            continue;
        }
        std::string safe;
        const std::size_t used = CopyReference(text, pos, safe);
        bool decoded = false;
        // Cuts the digits out of "&#65;": from index 2, size - 3 characters, here "65".
        // CopyReference has limited the value, so std::stoul cannot fail on it.
        if (safe.starts_with("&#") && safe.size() > 3) {
            AppendUtf8(out,
                       static_cast<std::uint32_t>(std::stoul(safe.substr(2, safe.size() - 3))));
            // "&amp;" with its ";" can only mean a bare "&" here, since a written "&amp;" comes
            // back from CopyReference as "&amp" and is decoded.
            decoded = true;
        } else if (safe.size() > 1 && safe[0] == '&' && safe != "&amp;" && safe != "&amp;#") {
            std::string_view name = std::string_view(safe).substr(1);
            const bool terminated = pos + used < text.size() && text[pos + used] == ';';
            for (const auto& [entity, value] : kNamed) {
                if (name == entity) {
                    out += value;
                    decoded = true;
                }
            }
            // CopyReference did not count the ";", so it is skipped here; otherwise "&lt;" would
            // give "<;".
            if (decoded && terminated) {
                pos += used + 1;
                continue;
            }
        }
        // A bare "&" or "&#" goes out as it stood in the input, not in its escaped form. U+FFFD
        // and unknown names go out as CopyReference gave them.
        if (!decoded)
            out += safe == "&amp;" || safe == "&amp;#" ? std::string(text.substr(pos, used)) : safe;
        pos += used;
    }
    return out;
}

// Unlike SafeText, this takes no "&" for a reference: "&lt;" becomes "&amp;lt;" and so reads back
// as the same text.
std::string EscapedValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

// Lower case comes first, so that "SVG" is matched as well as "svg".
std::string TagName(std::string_view raw)
{
    std::string name = LowerAscii(raw);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !IsNameChar(c); }, '_');
    if (name == "template")
        return "div";
    if (name == "svg" || name == "math")
        return "span";
    if (name == "image")
        return "img";
    return name;
}

}  // namespace lectern
