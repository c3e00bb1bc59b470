/*
 * Edits and formats byte strings by plain scanning, with no state kept between calls. The searches
 * yield byte offsets, and RemoveSection cuts between two offsets that FindNoCase supplies. The
 * functions that edit change the caller's string in place and leave it untouched when they return
 * false.
 */
#include "course/PageText.h"

#include "resources/TextCodec.h"

#include <cstdio>

namespace lectern {

bool ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern would match at every position without moving start forward, and the loop
    // below would never end.
    if (from.empty())
        return false;
    std::size_t pos = text.find(from);
    if (pos == std::string::npos)
        return false;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search runs over the original text, so inserted text is not scanned again: "a" replaced
    // by "aa" turns "aba" into "aabaa".
    for (; pos != std::string::npos; pos = text.find(from, start)) {
        out.append(text, start, pos - start);
        out.append(to);
        start = pos + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view what, std::size_t from)
{
    if (what.empty() || from > text.size())
        return std::string_view::npos;
    const std::string lowered = LowerCase(what);
    const char first = lowered.front();
    for (std::size_t i = from; i + lowered.size() <= text.size(); ++i) {
        if (LowerChar(text[i]) != first)
            continue;
        std::size_t k = 1;
        while (k < lowered.size() && LowerChar(text[i + k]) == lowered[k])
            ++k;
        if (k == lowered.size())
            return i;
    }
    return std::string_view::npos;
}

bool RemoveSection(std::string& text, std::string_view open, std::string_view close)
{
    const std::size_t start = FindNoCase(text, open);
    if (start == std::string::npos)
        return false;
    // Searching from behind the open marker keeps the two from overlapping, even when both are the
    // same text.
    const std::size_t end = FindNoCase(text, close, start + open.size());
    if (end == std::string::npos)
        return false;
    text.erase(start, end + close.size() - start);
    return true;
}

std::string FormatPattern(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size() + 64);
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 's' || pattern[i + 1] == 'd') {
                // Arguments are appended unscanned, so a "%" inside one stays literal; "%d%%" with
                // "75" gives "75%".
                if (next != args.end())
                    out.append(*next++);
                ++i;
                continue;
            }
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string FormatClock(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // 3725 gives "01:02:05"; hours are not wrapped at a day, so 360000 gives "100:00:00".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

}  // namespace lectern
