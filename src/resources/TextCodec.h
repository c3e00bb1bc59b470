// Course texts are Windows Cyrillic (cp1251) byte strings. This unit converts
// them at the edges (to UTF-8 for Qt, litehtml, pugixml and file names) and
// gives the cp1251 letter-case rules.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lectern {

std::string Cp1251ToUtf8(std::string_view text);
// Characters that cp1251 cannot hold become "?".
std::string Utf8ToCp1251(std::string_view text);

QString ToQString(std::string_view cp1251);
std::string FromQString(const QString& text);

char LowerChar(char c);
char UpperChar(char c);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// The text as HTML character data: & < > " and ' become references (the same
// bytes in cp1251 and in UTF-8).
std::string HtmlEscape(std::string_view text);

// The content of a text file as cp1251: files with a UTF-8 byte order mark,
// or valid UTF-8 holding non-ASCII sequences, are converted; the rest is taken
// as cp1251 already.
std::string DecodeTextFile(std::string_view bytes);
bool LooksLikeUtf8(std::string_view bytes);

// Cyrillic literals in the sources are UTF-8; "Текст"_cp is the cp1251 form.
inline std::string operator""_cp(const char* text, std::size_t size)
{
    return Utf8ToCp1251(std::string_view(text, size));
}

}  // namespace lectern
