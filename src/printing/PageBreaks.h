// Where a laid-out page is broken into printed pages: text lines, pictures,
// form fields and table rows are kept whole on one page where they fit on
// one; whatever is taller than a page is cut.
#pragma once

#include <vector>

namespace lectern {

class HtmlDocument;

// A stretch of the document, in document pixels, that is not to be cut.
struct KeptSpan {
    int top = 0;
    int bottom = 0;  // exclusive
};

// The text lines, pictures, form fields and table rows of the laid-out
// document, in no particular order.
std::vector<KeptSpan> KeptSpans(HtmlDocument& document);

// The top of every page, the first at 0, for a document of that height cut
// into pages of at most pageHeight (at least 1) without cutting a span that
// fits on a page. An empty document still has one page.
std::vector<int> PageTops(std::vector<KeptSpan> spans, int documentHeight, int pageHeight);

}  // namespace lectern
