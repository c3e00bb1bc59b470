/*
 * Keeps texts in order and yields them singly or joined.
 */
#include "resources/TextList.h"

namespace lectern {

int TextList::Add(std::string_view text)
{
    texts_.emplace_back(text);
    return Count();
}

const std::string& TextList::Text(int index) const
{
    // Static, so the reference returned for a bad index outlives the call.
    static const std::string kNone;
    if (index < 0 || index >= Count())
        return kNone;
    return texts_[static_cast<std::size_t>(index)];
}

std::string TextList::Join() const
{
    std::string joined;
    for (const std::string& text : texts_)
        joined += text + "\r\n";
    return joined;
}

}  // namespace lectern
