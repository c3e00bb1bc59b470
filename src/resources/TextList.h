// An ordered list of texts that joins into one text (the page part lists of
// test generation).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class TextList {
public:
    // Yields the new count.
    int Add(std::string_view text);
    // Empty for an index outside the list.
    const std::string& Text(int index) const;
    int Count() const { return static_cast<int>(texts_.size()); }
    void Clear() { texts_.clear(); }
    // Every text followed by CR LF; the empty list joins to the empty text.
    std::string Join() const;

private:
    std::vector<std::string> texts_;
};

}  // namespace lectern
