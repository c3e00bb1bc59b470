// An ordered list of texts that joins into one text (the page part lists of
// test generation). The joined text grows with every text added, so reading
// it copies nothing: a thousand-question page is joined once, not at each use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class TextList {
public:
    // Yields the new count.
    int Add(std::string_view text);
    // Empty for an index outside the list.
    std::string_view Text(int index) const;
    int Count() const { return static_cast<int>(starts_.size()); }
    void Clear();
    // Every text followed by CR LF; the empty list joins to the empty text.
    const std::string& Join() const { return joined_; }

private:
    std::string joined_;
    std::vector<std::size_t> starts_;
};

}  // namespace lectern
