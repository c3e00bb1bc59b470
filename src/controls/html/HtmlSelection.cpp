/*
 * Flattens the text of a laid-out element tree into runs_, with index_ leading from a text element
 * back to its run. HitTest turns a point into a run and a byte offset; PlainText, Html and
 * Highlight take two such positions as a range, in either order. Part cuts a run's text to that
 * range for both text outputs, while XOf turns offsets into pixels for hit testing and the
 * highlight. Runs hold plain element pointers and boxes read at construction, so a layout is built
 * after the page is laid out, rebuilt when that changes, and must not outlive the tree.
 */
#include "controls/html/HtmlSelection.h"

#include "controls/html/HtmlDrawing.h"
#include "resources/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lectern {
namespace {

// Inline-block and table cells are not inline here, so BlockOf stops at them.
bool IsInline(litehtml::style_display display)
{
    return display == litehtml::display_inline || display == litehtml::display_inline_text;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9, A9 is a
// continuation and C3 is not.
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Overlap is enough, so words of different heights can share a line. QRect::bottom() is the last
// row inside the box: a box over rows 0 to 19 and one that starts at row 19 count as different
// lines.
bool SameLine(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// The result is not owned, and is null when no ancestor is a block. PlainText compares these
// pointers to see where one block ends and another begins.
const litehtml::element* BlockOf(const litehtml::element::ptr& element)
{
    for (litehtml::element::ptr el = element->parent(); el; el = el->parent()) {
        if (!IsInline(el->get_display()))
            return el.get();
    }
    return nullptr;
}

}  // namespace

HtmlTextLayout::HtmlTextLayout(const litehtml::element::ptr& root)
{
    if (!root)
        return;
    // Depth-first in page order without recursion: (element, next child).
    std::vector<std::pair<litehtml::element::ptr, std::size_t>> stack;
    stack.emplace_back(root, 0);
    bool pendingBreak = false;
    while (!stack.empty()) {
        auto& [element, next] = stack.back();
        // next is 0 only on the first visit, so an element is handled once, before its children.
        if (next == 0) {
            if (element->is_break() && !dynamic_cast<const litehtml::el_text*>(element.get()))
                pendingBreak = true;
            if (const auto* text = dynamic_cast<const litehtml::el_text*>(element.get());
                text && !element->skip()) {
                HtmlTextRun run;
                run.element = element.get();
                run.block = BlockOf(element);
                const litehtml::position placement = element->get_placement();
                run.box = ToQRect(placement);
                element->get_text(run.text);
                // Collapsible white space counts as one space whatever the source held; other
                // modes keep their characters.
                if (element->is_white_space()) {
                    const litehtml::white_space ws = element->get_white_space();
                    if (ws == litehtml::white_space_normal || ws == litehtml::white_space_nowrap)
                        run.text = " ";
                }
                run.font = element->get_font();
                // A run without text or area could be neither hit nor marked. pendingBreak stays
                // set past it and goes to the next run kept, so several <br> in a row give one
                // break.
                if (!run.text.empty() && !run.box.isEmpty()) {
                    run.breakBefore = pendingBreak;
                    pendingBreak = false;
                    // Goes before push_back, while runs_.size() is still the index this run will
                    // get.
                    index_.emplace(run.element, static_cast<int>(runs_.size()));
                    runs_.push_back(std::move(run));
                }
            }
        }
        if (next < element->get_children_count()) {
            litehtml::element::ptr child = element->get_child(static_cast<int>(next));
            // Must come before emplace_back, which may move the stack's storage and leave element
            // and next dangling.
            ++next;
            if (child && child->get_display() != litehtml::display_none)
                stack.emplace_back(std::move(child), 0);
        } else {
            stack.pop_back();
        }
    }
}

HtmlTextPosition HtmlTextLayout::End() const
{
    if (runs_.empty())
        return {};
    return {static_cast<int>(runs_.size()) - 1, static_cast<int>(runs_.back().text.size())};
}

// Pixels from the left edge of the run's box. The end of the text gives the box width rather than
// a measured one, so a fully marked run fills its box.
int HtmlTextLayout::XOf(const HtmlTextRun& run, int offset, HtmlFonts& fonts) const
{
    if (offset <= 0)
        return 0;
    if (offset >= static_cast<int>(run.text.size()))
        return run.box.width();
    return fonts.TextWidth(std::string_view(run.text).substr(0, static_cast<std::size_t>(offset)),
                           run.font);
}

// Measures the text up to each character boundary and takes the nearest. With boundaries at 0, 10
// and 20, x = 14 inside the box gives the second; at 15 the tie keeps the earlier one.
int HtmlTextLayout::OffsetAt(const HtmlTextRun& run, int x, HtmlFonts& fonts) const
{
    const int local = x - run.box.left();
    if (local <= 0)
        return 0;
    if (local >= run.box.width())
        return static_cast<int>(run.text.size());
    int best = 0;
    int bestDistance = std::abs(local);
    for (std::size_t i = 1; i <= run.text.size(); ++i) {
        if (i < run.text.size() && IsContinuation(static_cast<unsigned char>(run.text[i])))
            continue;
        const int distance = std::abs(XOf(run, static_cast<int>(i), fonts) - local);
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

HtmlTextPosition HtmlTextLayout::HitTest(QPoint point, HtmlFonts& fonts) const
{
    if (runs_.empty())
        return {};
    long long bestScore = std::numeric_limits<long long>::max();
    int best = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const QRect& box = runs_[i].box;
        const int dy =
            point.y() < box.top() ? box.top() - point.y() : std::max(0, point.y() - box.bottom());
        const int dx =
            point.x() < box.left() ? box.left() - point.x() : std::max(0, point.x() - box.right());
        // Lines first: a point beside a line belongs to that line.
        const long long score = static_cast<long long>(dy) * 100000 + dx;
        // One pixel of vertical distance outweighs 99999 across: a run 300 pixels to the side on
        // the same line scores 300, one a pixel below scores 100000. Equal scores keep the earlier
        // run.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return {best, OffsetAt(runs_[static_cast<std::size_t>(best)], point.x(), fonts)};
}

std::pair<HtmlTextPosition, HtmlTextPosition> HtmlTextLayout::WordAt(QPoint point,
                                                                     HtmlFonts& fonts) const
{
    const HtmlTextPosition at = HitTest(point, fonts);
    if (runs_.empty())
        return {at, at};
    return {{at.run, 0},
            {at.run, static_cast<int>(runs_[static_cast<std::size_t>(at.run)].text.size())}};
}

// index must be a valid run within the range, which the callers check. For "hello" as run 2, the
// range {2,1} to {2,4} gives "ell"; a run strictly between the ends comes back whole.
std::string HtmlTextLayout::Part(int index, HtmlTextPosition from, HtmlTextPosition to) const
{
    const std::string& text = runs_[static_cast<std::size_t>(index)].text;
    const std::size_t begin =
        index == from.run ? static_cast<std::size_t>(std::max(0, from.offset)) : 0;
    const std::size_t end =
        index == to.run ? static_cast<std::size_t>(std::max(0, to.offset)) : text.size();
    if (begin >= end || begin >= text.size())
        return {};
    return text.substr(begin, std::min(end, text.size()) - begin);
}

std::string HtmlTextLayout::PlainText(HtmlTextPosition from, HtmlTextPosition to) const
{
    // Positions compare by run, then by offset, so a backward selection only needs its ends
    // exchanged.
    if (to < from)
        std::swap(from, to);
    std::string out;
    const HtmlTextRun* previous = nullptr;
    const int last = std::min(to.run, static_cast<int>(runs_.size()) - 1);
    for (int i = std::max(0, from.run); i <= last; ++i) {
        const HtmlTextRun& run = runs_[static_cast<std::size_t>(i)];
        const std::string part = Part(i, from, to);
        // A range that ends at offset 0 of a run adds nothing for it, not even a separator.
        if (part.empty())
            continue;
        if (previous) {
            if (run.breakBefore) {
                out += '\n';
            } else if (run.block != previous->block) {
                // Neighbouring cells on one line are parted by a tab, other blocks on one line by
                // a space. Runs of the same block need nothing, as the spaces between words are
                // runs themselves.
                const bool cells = run.block && previous->block
                    && run.block->get_display() == litehtml::display_table_cell
                    && previous->block->get_display() == litehtml::display_table_cell;
                if (!SameLine(run.box, previous->box))
                    out += '\n';
                else
                    out += cells ? '\t' : ' ';
            }
        }
        out += part;
        previous = &run;
    }
    return out;
}

// lastRun is the last run passed in page order, inside the range or not. Images and line breaks
// have no run, so it tells where they stand: for runs 3 to 5, an image after run 4 is kept, one
// after run 2 or run 5 is not.
void HtmlTextLayout::Serialize(const litehtml::element::ptr& element, HtmlTextPosition from,
                               HtmlTextPosition to, int& lastRun, std::string& out) const
{
    if (const auto it = index_.find(element.get()); it != index_.end()) {
        lastRun = it->second;
        if (it->second >= from.run && it->second <= to.run)
            out += HtmlEscape(Part(it->second, from, to));
        return;
    }
    if (element->get_display() == litehtml::display_none)
        return;
    const std::string tag = element->get_tagName() ? element->get_tagName() : "";
    if (tag == "img") {
        const char* src = element->get_attr("src");
        if (src && lastRun >= from.run && lastRun < to.run)
            out += "<img src=\"" + HtmlEscape(src) + "\">";
        return;
    }
    if (tag == "br") {
        if (lastRun >= from.run && lastRun < to.run)
            out += "<br>";
        return;
    }
    std::string inner;
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        Serialize(element->get_child(static_cast<int>(i)), from, to, lastRun, inner);
    // Children are written to a buffer first, so an element with nothing selected inside leaves no
    // empty tags.
    if (inner.empty())
        return;
    // Html adds its own html and body tags, so only the content of these goes out.
    if (tag.empty() || tag == "html" || tag == "body" || tag == "head") {
        out += inner;
        return;
    }
    constexpr std::array<const char*, 14> kKept = {
        "href",   "colspan", "rowspan", "align", "valign", "width", "height",
        "border", "bgcolor", "color",   "face",  "size",   "style", "cellpadding"};
    out += '<' + tag;
    for (const char* name : kKept) {
        if (const char* value = element->get_attr(name))
            out += std::string(" ") + name + "=\"" + HtmlEscape(value) + '"';
    }
    out += '>' + inner + "</" + tag + '>';
}

// root must belong to the tree the layout was built from, since Serialize finds runs by element
// address. A null root gives an empty body.
std::string HtmlTextLayout::Html(HtmlTextPosition from, HtmlTextPosition to,
                                 const litehtml::element::ptr& root) const
{
    if (to < from)
        std::swap(from, to);
    std::string body;
    int lastRun = -1;
    if (root)
        Serialize(root, from, to, lastRun, body);
    return "<html><body>" + body + "</body></html>";
}

void HtmlTextLayout::Highlight(QPainter& painter, HtmlTextPosition from, HtmlTextPosition to,
                               QPoint origin, const QRect& clip, HtmlFonts& fonts,
                               const QColor& color) const
{
    if (to < from)
        std::swap(from, to);
    if (from == to)
        return;
    const int last = std::min(to.run, static_cast<int>(runs_.size()) - 1);
    for (int i = std::max(0, from.run); i <= last; ++i) {
        const HtmlTextRun& run = runs_[static_cast<std::size_t>(i)];
        QRect box = run.box.translated(origin);
        if (!box.intersects(clip))
            continue;
        // Only the end runs are cut. For {4,2} to {6,1}, run 4 is marked from offset 2 to its
        // right edge, run 5 whole, and run 6 up to offset 1.
        const int left = i == from.run ? XOf(run, from.offset, fonts) : 0;
        const int right = i == to.run ? XOf(run, to.offset, fonts) : run.box.width();
        if (right <= left)
            continue;
        painter.fillRect(QRect(box.left() + left, box.top(), right - left, box.height()), color);
    }
}

}  // namespace lectern
