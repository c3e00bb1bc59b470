// The markup text as the page filter reads and writes it: UTF-8 made valid,
// character references made safe for the parser or decoded, attribute values
// escaped, tag names as the parser reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lectern {

inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool IsNameChar(char c)
{
    return IsAsciiLetter(c) || IsDigit(c) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The text with NUL bytes dropped and invalid UTF-8 as U+FFFD.
std::string CleanUtf8(std::string_view text);

// Copies a character reference that starts at text[pos] ("&"), made safe for
// the parser; yields the number of input characters used.
std::size_t CopyReference(std::string_view text, std::size_t pos, std::string& out);

// Text with every character reference made safe; quotes escaped for use
// inside a quoted attribute value.
std::string SafeText(std::string_view text, bool quote);

// The text with its numeric references and the common named ones decoded;
// other named references stay as they are written.
std::string DecodeReferences(std::string_view text);

// Plain text as a quoted attribute value.
std::string EscapedValue(std::string_view text);

std::string LowerAscii(std::string_view text);

// A tag name as the parser reads it; foreign and template elements become
// ordinary ones.
std::string TagName(std::string_view raw);

}  // namespace lectern
