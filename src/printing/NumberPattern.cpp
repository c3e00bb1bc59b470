/*
 * Expands a caption pattern in one walk, handing the next number to each conversion it recognises.
 * ReadSpecifier only parses and reports how much text it used; Formatted then builds a fresh
 * format from the parsed parts, so snprintf gets one argument of the matching type. Other text is
 * copied through, and numbers left over at the end are ignored.
 */
#include "printing/NumberPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace lectern {
namespace {

// Widths and precisions beyond this are read as this.
constexpr int kMaxDigits = 40;

struct Specifier {
    bool left = false;
    int width = 0;
    int precision = -1;
    char type = 0;
    std::size_t length = 0;  // from the "%" through the type
};

int ReadNumber(std::string_view text, std::size_t& p)
{
    int value = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        // Clamped at each digit, so a long run cannot overflow: 123 goes 1, 12, 40. The digits
        // past the limit are still consumed.
        value = std::min(kMaxDigits, value * 10 + (text[p] - '0'));
        ++p;
    }
    return value;
}

// The specifier at text[start] == '%'; type 0 when there is none.
Specifier ReadSpecifier(std::string_view text, std::size_t start)
{
    Specifier specifier;
    std::size_t p = start + 1;
    if (p < text.size() && text[p] == '-') {
        specifier.left = true;
        ++p;
    }
    specifier.width = ReadNumber(text, p);
    if (p < text.size() && text[p] == '.') {
        ++p;
        specifier.precision = ReadNumber(text, p);
    }
    if (p < text.size()) {
        // Setting this bit lowers an ASCII capital, so %D is read as %d.
        const char type = static_cast<char>(text[p] | 0x20);
        if (std::string_view("dfeg").find(type) != std::string_view::npos) {
            specifier.type = type;
            specifier.length = p + 1 - start;
        }
    }
    return specifier;
}

std::string Formatted(const Specifier& specifier, double number)
{
    // The format string is built here from checked parts.
    std::string format = "%";
    if (specifier.left)
        format += '-';
    format += std::to_string(specifier.width);
    char buffer[512];
    if (specifier.type == 'd') {
        format += "lld";
        constexpr double kLargest = 1e15;
        // llround has no defined result outside long long, so NaN and the infinities become 0 and
        // other numbers are clamped.
        const double whole = std::isfinite(number) ? std::clamp(number, -kLargest, kLargest) : 0;
        std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<long long>(std::llround(whole)));
    } else {
        const int precision = specifier.precision < 0 ? (specifier.type == 'f' ? 2 : 6) : specifier.precision;
        format += '.' + std::to_string(precision);
        format += specifier.type;
        // The longest %f result, a sign, 309 digits, the point and 40 decimals, takes 351
        // characters and fits the buffer.
        std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    }
    return buffer;
}

}  // namespace

std::string FormatNumbers(std::string_view pattern, std::initializer_list<double> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const Specifier specifier = ReadSpecifier(pattern, i);
        if (specifier.type == 0 || next == numbers.end()) {
            out += '%';
            continue;
        }
        out += Formatted(specifier, *next++);
        // The loop adds the last step itself: %5.1f has length 5, so i moves 4 here.
        i += specifier.length - 1;
    }
    return out;
}

}  // namespace lectern
