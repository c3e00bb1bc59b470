// Course pages are data and may be hostile. Every page passes this filter
// before the HTML parser and the layout engine see it; the filter rewrites the
// markup into a form they survive in bounded time:
// - invalid UTF-8 becomes U+FFFD, NUL bytes are dropped;
// - numeric character references that are malformed or out of range become
//   U+FFFD, a bare "&" becomes "&amp;";
// - colspan and rowspan are whole numbers within 1..kMaxColspan/kMaxRowspan,
//   other sizes in attributes are at most kMaxAttributeLength pixels;
// - elements are closed explicitly, so the parser builds the tree the filter
//   counted; nesting deeper than maxDepth is dropped (the text stays);
// - tables nested inside more than maxTableNesting tables become blocks that
//   keep every cell's content;
// - comments, doctypes, scripts and foreign (SVG, MathML) markup go.
// The filter is pure: the same text always gives the same result.
#pragma once

#include <string>
#include <string_view>

namespace lectern {

struct HtmlFilterLimits {
    int maxDepth = 512;
    int maxTableNesting = 4;
};

inline constexpr int kMaxColspan = 1000;
inline constexpr int kMaxRowspan = 65534;
inline constexpr int kMaxAttributeLength = 100000;

// UTF-8 in, UTF-8 out.
std::string FilterHtml(std::string_view html, const HtmlFilterLimits& limits = {});

}  // namespace lectern
