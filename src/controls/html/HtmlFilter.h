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
// - the layout engine spends a fixed cost on each element (each tag, word and
//   space), and tables without widths lay their content out again at every
//   level of nesting. The filter estimates that cost; where tables nested in
//   tables would make it exceed the budget, the deeper tables become blocks
//   that keep every cell's content (never more than maxTableNesting levels
//   stay). A page still too costly is cut off where the budget ends. Lists
//   are split into lists of at most a thousand items (the engine numbers
//   each item by counting the ones before it), long tables into tables of
//   at most maxTableRows rows in their body (the engine looks at every row
//   above a cell for rowspans); each table after the first carries
//   kContinuedTable and draws as part of the one before (HtmlTableElement);
//   a journal of 20,000 rows stays within the budget;
// - whitespace between table parts, comments, doctypes, scripts and foreign
//   (SVG, MathML) markup go; style text is made safe to parse
//   (SafeStyleText), and the page's style sheets keep only what the page can
//   afford to match (HtmlStyleBudget).
// The filter is pure: the same text always gives the same result.
#pragma once

#include "controls/html/HtmlStyleBudget.h"

#include <string>
#include <string_view>

namespace lectern {

struct HtmlFilterLimits {
    int maxDepth = 512;
    int maxTableNesting = 8;
    int maxTableRows = 400;
    // In units of one word's cost (measured on the layout engine: a tag costs
    // kTagCost words, a list item kListItemCost, a table part kTablePartCost).
    // The budget is what about a megabyte of journal in one table needs.
    double budget = 2200000;
};

inline constexpr double kTagCost = 24;
inline constexpr double kListItemCost = 30;
inline constexpr double kTablePartCost = 40;
// Rows and cells of a table that continues a long one cost the engine this
// share of a table part: it no longer looks at all the rows above them.
inline constexpr double kContinuedPartShare = 0.25;

// The attribute of a table that goes on from the one before it; pages
// cannot set it themselves.
inline constexpr std::string_view kContinuedTable = "lectern-continued";

inline constexpr int kMaxColspan = 1000;
inline constexpr int kMaxRowspan = 65534;
inline constexpr int kMaxAttributeLength = 100000;

// UTF-8 in, UTF-8 out; cut (when given) tells whether the page was cut off or
// lost style rules. styles (when given) learns the page's shape and spends on
// its style elements; what is left of it is for the page's linked sheets.
std::string FilterHtml(std::string_view html, const HtmlFilterLimits& limits = {},
                       bool* cut = nullptr, HtmlStyleBudget* styles = nullptr);

}  // namespace lectern
