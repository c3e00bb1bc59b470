#include "printing/PageBreaks.h"

#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlDrawing.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace lectern {
namespace {

bool IsTag(const litehtml::element& element, std::initializer_list<const char*> tags)
{
    const char* tag = element.get_tagName();
    if (tag == nullptr)
        return false;
    return std::any_of(tags.begin(), tags.end(), [tag](const char* kept) { return std::strcmp(tag, kept) == 0; });
}

// The engine places a table's cells, not its rows: a row is kept whole
// through its cells.
bool IsCell(const litehtml::element& element)
{
    return IsTag(element, {"td", "th"});
}

bool KeptWhole(const litehtml::element& element)
{
    if (dynamic_cast<const litehtml::el_text*>(&element) != nullptr)
        return !element.is_white_space();
    return IsCell(element) || IsTag(element, {"img", "input", "select", "textarea", "hr"});
}

// A cell from the inner edge of its border, so that rows which share a
// border do not overlap (else a break could find no place between them);
// anything else from the outer edge of its border.
KeptSpan SpanOf(const litehtml::element& element)
{
    const litehtml::position place = element.get_placement();
    const bool cell = IsCell(element);
    return {BoundedPixel(qint64{place.y} - element.padding_top() - (cell ? 0 : element.border_top())),
            BoundedPixel(qint64{place.y} + place.height + element.padding_bottom()
                         + (cell ? 0 : element.border_bottom()))};
}

}  // namespace

std::vector<KeptSpan> KeptSpans(HtmlDocument& document)
{
    std::vector<KeptSpan> spans;
    // Deep pages would overflow a recursion: the walk keeps its own stack.
    std::vector<litehtml::element::ptr> stack{document.Root()};
    while (!stack.empty()) {
        const litehtml::element::ptr element = stack.back();
        stack.pop_back();
        if (!element || element->get_display() == litehtml::display_none)
            continue;
        if (KeptWhole(*element)) {
            const KeptSpan span = SpanOf(*element);
            if (span.bottom > span.top)
                spans.push_back(span);
        }
        for (std::size_t i = element->get_children_count(); i > 0; --i)
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
    }
    return spans;
}

std::vector<int> PageTops(std::vector<KeptSpan> spans, int documentHeight, int pageHeight)
{
    pageHeight = std::max(1, pageHeight);
    // A span taller than a page is cut wherever the page ends.
    std::erase_if(spans, [pageHeight](const KeptSpan& span) { return span.bottom - span.top > pageHeight; });
    std::sort(spans.begin(), spans.end(), [](const KeptSpan& a, const KeptSpan& b) { return a.top < b.top; });
    const auto byTop = [](const KeptSpan& span, int top) { return span.top < top; };

    std::vector<int> tops{0};
    int top = 0;
    while (top + pageHeight < documentHeight) {
        const int full = top + pageHeight;
        int end = full;
        // Moving the end up to a span that it cuts may cut another that
        // starts higher still: repeat until no span is cut.
        for (;;) {
            // A span that the end cuts starts less than a page above it.
            auto it = std::lower_bound(spans.begin(), spans.end(), end - pageHeight + 1, byTop);
            int highest = end;
            for (; it != spans.end() && it->top < end; ++it) {
                if (it->bottom > end)
                    highest = std::min(highest, it->top);
            }
            if (highest == end)
                break;
            end = highest;
        }
        // Nothing on this page can be kept whole: cut it where it ends.
        if (end <= top)
            end = full;
        tops.push_back(end);
        top = end;
    }
    return tops;
}

}  // namespace lectern
