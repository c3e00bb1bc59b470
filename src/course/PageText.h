// Text operations on test pages and their pieces: placeholders, marked
// sections, patterns and escaping. Texts are cp1251 byte strings.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lectern {

// Replaces every occurrence (matched with case); yields whether there was one.
bool ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// Position of the first occurrence at or after from, without regard to case;
// npos when there is none.
std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from = 0);

// Removes the first stretch from an open marker through the close marker
// after it (both found without regard to case); yields whether there was one.
bool RemoveSection(std::string& text, std::string_view open, std::string_view close);

// The pattern with each "%s" or "%d" replaced by the next argument (an empty
// text when the arguments are used up) and "%%" by "%"; any other "%" stays as
// written.
std::string FormatPattern(std::string_view pattern, std::initializer_list<std::string_view> args);

// Seconds as "hh:nn:ss"; a negative count reads as 0.
std::string FormatClock(long long seconds);

}  // namespace lectern
