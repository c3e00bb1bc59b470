/*
 * Measures text in one pass over its UTF-8 bytes, stopping before the first unit that would exceed
 * the limit.
 */
#include "controls/html/HtmlFilterCost.h"

#include "controls/html/HtmlMarkupText.h"

namespace lectern {

double TextUnits(std::string_view text, double limit, std::size_t* end)
{
    double units = 0;
    bool inWord = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool space = IsSpace(static_cast<char>(c));
        // Three-byte sequences from U+4E00: ideographs stand alone.
        const bool ideograph = c >= 0xE4 && c <= 0xE9;
        // A word counts once, at its first byte: "ab c" is three units.
        const bool starts = space || ideograph || (!inWord && (c & 0xC0) != 0x80);
        if (starts && units + 1 > limit)
            break;
        if (starts)
            units += 1;
        inWord = !space && !ideograph;
        if (ideograph)
            i += 2;
    }
    // An ideograph cut short at the end carries i past the text.
    if (end)
        *end = std::min(i, text.size());
    return units;
}

}  // namespace lectern
