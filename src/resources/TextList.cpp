/*
 * Keeps the texts in one string, each ended by CR LF, and finds one again from its recorded start
 * offset.
 */
#include "resources/TextList.h"

namespace lectern {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

int TextList::Add(std::string_view text)
{
    starts_.push_back(joined_.size());
    joined_.append(text);
    joined_.append(kLineBreak);
    return Count();
}

std::string_view TextList::Text(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const std::size_t start = starts_[static_cast<std::size_t>(index)];
    const std::size_t end = index + 1 < Count() ? starts_[static_cast<std::size_t>(index) + 1] : joined_.size();
    // The next start lies past this text's CR LF: "ab" then "c" gives starts 0 and 4, so length 4
    // - 0 - 2 = 2.
    return std::string_view(joined_).substr(start, end - start - kLineBreak.size());
}

void TextList::Clear()
{
    joined_.clear();
    starts_.clear();
}

}  // namespace lectern
