/*
 * Converts text between cp1251 bytes, UTF-8 and QString, and applies cp1251 letter case by table.
 * The conversions share kHighHalf: ToUnicode reads it forwards, while FromUnicodeTable inverts it
 * once, on first use, for Utf8ToCp1251. FromQString and DecodeTextFile convert through
 * Utf8ToCp1251, so its "?" for what cp1251 lacks applies to them too. The case functions and
 * SameText read one pair of tables, built on the first call to Cases.
 */
#include "resources/TextCodec.h"

#include "resources/Utf8.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace lectern {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF. Byte 0x98 has no character in
// cp1251; like Windows, it maps to U+0098 so that every byte survives a round trip.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// ASCII bytes are their own code points; the others index the table from 0, so 0xC0 reads entry
// 64, U+0410.
char32_t ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

// Holds the upper 128 bytes only, so a caller must deal with code points below 0x80 itself.
const std::unordered_map<char32_t, unsigned char>& FromUnicodeTable()
{
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (unsigned i = 0; i < kHighHalf.size(); ++i)
            map.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

// Both arrays are indexed by the byte value; a byte with no counterpart maps to itself.
struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
};

const CaseTables& Cases()
{
    static const CaseTables tables = [] {
        CaseTables t;
        // Identity comes first, so the pairs below need to overwrite only the bytes that change.
        for (unsigned i = 0; i < 256; ++i) {
            t.lower[i] = static_cast<unsigned char>(i);
            t.upper[i] = static_cast<unsigned char>(i);
        }
        auto pair = [&t](unsigned up, unsigned low) {
            t.lower[up] = static_cast<unsigned char>(low);
            t.upper[low] = static_cast<unsigned char>(up);
        };
        for (unsigned c = 'A'; c <= 'Z'; ++c)
            pair(c, c + 32);
        // The main Cyrillic block keeps capitals 32 below small letters, as ASCII does: 0xC0 pairs
        // with 0xE0.
        for (unsigned c = 0xC0; c <= 0xDF; ++c)
            pair(c, c + 32);
        // Letters outside the two contiguous blocks: Ё, and the Serbian,
        // Macedonian, Ukrainian and Belarusian letters of the code page.
        constexpr std::pair<unsigned, unsigned> kScattered[] = {
            {0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
            {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC},
            {0xA5, 0xB4}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
        };
        for (auto [up, low] : kScattered)
            pair(up, low);
        return t;
    }();
    return tables;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text)
{
    std::string out;
    // Most of the upper half takes two bytes in UTF-8; the few that take three, such as U+20AC,
    // may make the string grow.
    out.reserve(text.size() * 2);
    for (char c : text)
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1251(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto& table = FromUnicodeTable();
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8(text, pos, cp);
        if (length == 0) {
            out += '?';
            ++pos;
            continue;
        }
        pos += length;
        // ASCII is not in the table, so without this branch plain letters would come out as "?".
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (auto it = table.find(cp); it != table.end()) {
            out += static_cast<char>(it->second);
        } else {
            out += '?';
        }
    }
    return out;
}

// Every code point in the table fits one UTF-16 unit, so the result has as many QChars as the
// input has bytes.
QString ToQString(std::string_view cp1251)
{
    QString out;
    out.reserve(static_cast<qsizetype>(cp1251.size()));
    for (char c : cp1251)
        out += QChar(static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string FromQString(const QString& text)
{
    // The array has to be a named local: the view passed on points into its buffer.
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

char LowerChar(char c)
{
    // Where char is signed, 0xC0 is -64; the cast brings the index back into 0 to 255.
    return static_cast<char>(Cases().lower[static_cast<unsigned char>(c)]);
}

char UpperChar(char c)
{
    return static_cast<char>(Cases().upper[static_cast<unsigned char>(c)]);
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerChar);
    return out;
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperChar);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because std::equal reads as many characters from b as a
    // has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

// Pure ASCII and empty input yield false, as they need no conversion. One malformed sequence
// settles the matter: in cp1251 "Да" is C4 E0, where C4 announces a continuation byte and E0 is
// not one.
bool LooksLikeUtf8(std::string_view bytes)
{
    bool multibyte = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8(bytes, pos, cp);
        if (length == 0)
            return false;
        multibyte = multibyte || length > 1;
        pos += length;
    }
    return multibyte;
}

std::string DecodeTextFile(std::string_view bytes)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // The mark is cut off before converting, since U+FEFF is not in cp1251 and would leave a "?"
    // at the start. With a mark the bytes are converted even if some are malformed.
    if (bytes.starts_with(kBom))
        return Utf8ToCp1251(bytes.substr(kBom.size()));
    if (LooksLikeUtf8(bytes))
        return Utf8ToCp1251(bytes);
    return std::string(bytes);
}

// Goes over the source once, so the "&" of an added reference is not escaped again; calling it on
// text already escaped would do that.
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace lectern
