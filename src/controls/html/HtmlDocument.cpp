/*
 * Turns page source into a laid-out document and answers questions about it: its size, links,
 * anchors, mouse events and text. The constructor filters the source, lets the engine build the
 * element tree through the container, then drops orphaned fields and limits floats. Layout renders
 * the tree and renews what depends on positions: the control boxes, the links and the cached text.
 * Painting and questions about places therefore need a Layout first, and a new one after the width
 * changes.
 */
#include "controls/html/HtmlDocument.h"

#include "controls/html/HtmlDrawing.h"
#include "controls/html/HtmlFilter.h"
#include "resources/TextCodec.h"

#include <exception>
#include <vector>

namespace lectern {
namespace {

// An inline-block does not count as inline here, because it has a box of its own.
bool IsInline(const litehtml::element& element)
{
    const litehtml::style_display display = element.get_display();
    return display == litehtml::display_inline || display == litehtml::display_inline_text;
}

bool IsTag(const litehtml::element& element, const char* name)
{
    const char* tag = element.get_tagName();
    // An element without a tag name matches nothing, and the comparison is case-sensitive.
    return tag && std::string_view(tag) == name;
}

// Floats beyond this many in one block flow as blocks (each float placed
// looks at all the floats before it).
constexpr int kMaxFloatsPerBlock = 100;

// Walks the tree in page order; a stack entry carries the index of the counter that belongs to the
// nearest float-holding block above it. Must run before the first render to have an effect on it.
void LimitFloats(const litehtml::element::ptr& root)
{
    std::vector<int> counts{0};
    std::vector<std::pair<litehtml::element::ptr, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [element, holder] = stack.back();
        stack.pop_back();
        // A float counts towards the block around it, not towards the counter it may open for its
        // own children. The 101st in one block is the first to be stopped.
        if (element->get_float() != litehtml::float_none && ++counts[holder] > kMaxFloatsPerBlock) {
            if (auto* floatable = dynamic_cast<HtmlFloatable*>(element.get()))
                floatable->StopFloating();
        }
        std::size_t inner = holder;
        // Asked after StopFloating, so the answer fits the element as it will now flow.
        if (element->is_floats_holder()) {
            counts.push_back(0);
            inner = counts.size() - 1;
        }
        // Pushed last to first, so that the first child is popped first: the floats that stay are
        // the earliest on the page.
        for (std::size_t i = element->get_children_count(); i > 0; --i)
            stack.emplace_back(element->get_child(static_cast<int>(i - 1)), inner);
    }
}

// The next element in page order after element's own subtree, or nullptr.
litehtml::element::ptr NextOutside(litehtml::element::ptr element)
{
    while (element) {
        const litehtml::element::ptr parent = element->parent();
        if (!parent)
            return nullptr;
        // The last child is left out of the search since it has no next sibling; for it the loop
        // climbs and looks behind the parent.
        for (std::size_t i = 0; i + 1 < parent->get_children_count(); ++i) {
            if (parent->get_child(static_cast<int>(i)) == element)
                return parent->get_child(static_cast<int>(i + 1));
        }
        element = parent;
    }
    return nullptr;
}

// The first box laid out from element on, in page order: an inline anchor has
// no box of its own, its text (or what follows it) shows where it is.
std::optional<int> FirstTop(litehtml::element::ptr element)
{
    // The step limit bounds the time spent on a long run of elements without boxes; past it the
    // anchor counts as not found.
    for (int steps = 0; element && steps < 100000; ++steps) {
        const bool leaf = element->get_children_count() == 0;
        // An inline element with children is passed over in favour of them, while an inline leaf,
        // such as a piece of text, is asked for its box. For an empty anchor followed by a
        // paragraph, the anchor has no size and the paragraph's top is returned.
        if (element->get_display() != litehtml::display_none && (!IsInline(*element) || leaf)) {
            const litehtml::position box = element->get_placement();
            if (box.width > 0 || box.height > 0)
                return box.y;
        }
        // The children of a hidden element are skipped along with it.
        if (!leaf && element->get_display() != litehtml::display_none)
            element = element->get_child(0);
        else
            element = NextOutside(element);
    }
    return std::nullopt;
}

// The boxes of an inline element are relative to the block that lays out its
// lines.
QPoint LineOrigin(const litehtml::element::ptr& element)
{
    // Inline parents are climbed over: for a link inside bold text inside a paragraph, the
    // paragraph gives the origin.
    litehtml::element::ptr block = element->parent();
    while (block && block->get_display() == litehtml::display_inline)
        block = block->parent();
    if (!block)
        return {};
    const litehtml::position place = block->get_placement();
    return {place.x, place.y};
}

// A link's border boxes in document coordinates: one per line of an inline
// link, the one box of any other.
std::vector<QRect> LinkBoxes(const litehtml::element::ptr& link)
{
    std::vector<QRect> boxes;
    if (link->get_display() == litehtml::display_inline) {
        litehtml::position::vector lines;
        link->get_inline_boxes(lines);
        const QPoint origin = LineOrigin(link);
        // The sums are made in 64 bits, because two large int coordinates could overflow before
        // BoundedRect sees them.
        for (const litehtml::position& line : lines)
            boxes.push_back(BoundedRect(qint64{origin.x()} + line.x, qint64{origin.y()} + line.y, line.width,
                                        line.height));
    } else {
        const litehtml::position place = link->get_placement();
        // The placement is the content box, so padding and border are added around it. Content at
        // x 50, 100 wide, with padding 4 and border 1 on both sides gives a box at 45, 110 wide.
        const qint64 left = qint64{link->padding_left()} + link->border_left();
        const qint64 top = qint64{link->padding_top()} + link->border_top();
        boxes.push_back(BoundedRect(place.x - left, place.y - top,
                                    place.width + left + link->padding_right() + link->border_right(),
                                    place.height + top + link->padding_bottom() + link->border_bottom()));
    }
    // Empty boxes go first, so that a link with nothing but empty lines still reaches the search
    // among its children.
    std::erase_if(boxes, [](const QRect& box) { return box.isEmpty(); });
    // A link around a floated picture has no line of its own: the picture's
    // box is the link's.
    if (boxes.empty()) {
        // Direct children only; a picture nested deeper is not found here.
        for (int i = 0; i < static_cast<int>(link->get_children_count()); ++i) {
            const litehtml::position place = link->get_child(i)->get_placement();
            if (place.width > 0 && place.height > 0)
                boxes.push_back(ToQRect(place));
        }
    }
    return boxes;
}

}  // namespace

QRect HtmlLink::Bounds() const
{
    // Starts as a null rectangle, which adds nothing to a union; a link without boxes gives a null
    // result. For a link over two lines the result also covers space beside the text, which the
    // single boxes leave out.
    QRect bounds;
    for (const QRect& box : boxes)
        bounds |= box;
    return bounds;
}

HtmlDocument::HtmlDocument(HtmlMasterSheet& master, std::string_view html, std::string baseFolder,
                           HtmlAppearance appearance, HtmlContainerHooks hooks,
                           const HtmlFilterLimits& limits)
    : source_(html),
      container_(std::make_unique<HtmlContainer>(master, std::move(baseFolder),
                                                 std::move(appearance), std::move(hooks)))
{
    litehtml::context& context = master.Context();
    try {
        // Filtering comes before parsing, so the engine sees the filtered text and not the source.
        // The container's style budget is passed in and is the same one that linked sheets spend
        // afterwards.
        const std::string filtered = FilterHtml(html, limits, &cut_, &container_->Styles());
        document_ =
            litehtml::document::createFromUTF8(filtered.c_str(), container_.get(), &context);
        // Linked sheets are read while the page is parsed.
        cut_ = cut_ || container_->Styles().Cut();
    } catch (const std::exception&) {
        parsed_ = false;
    }
    // After a failure an empty page takes the place of the document, so the methods below can use
    // document_ without testing it; parsed_ keeps the failure on record.
    if (!document_ || !document_->root()) {
        parsed_ = false;
        document_ = litehtml::document::createFromUTF8("<html><body></body></html>",
                                                       container_.get(), &context);
    }
    // Only after parsing is it known which controls the engine kept. These three steps change what
    // will be laid out, so they come before any Layout.
    container_->DropOrphanControls();
    LimitFloats(document_->root());
    HtmlTableElement::ShareCellWidths(container_->ContinuedTables());
}

HtmlDocument::~HtmlDocument()
{
    // The elements hold fields of the container: they go first.
    text_.reset();
    document_.reset();
}

void HtmlDocument::Layout(int width, int viewportHeight)
{
    const QSize viewport(width, viewportHeight);
    const bool mediaChanged = viewport != viewport_;
    viewport_ = viewport;
    // Media queries read the viewport from the container, so it is set before media_changed picks
    // the style rules, and that runs before render uses them.
    container_->SetViewport(viewport);
    // Counted up before render; PlaceControls asks the controls afterwards whether they were laid
    // out.
    container_->FormContext().layoutPass++;
    try {
        if (mediaChanged)
            document_->media_changed();
        document_->render(width);
        // A later part of a split table that came out wider than the first
        // widens the parts above it, as the one table's rows would be.
        if (HtmlTableElement::WidenFirstParts(container_->ContinuedTables())) {
            document_->render(width);
            // The widened widths have served the second render and are dropped, so that they do
            // not carry over into the next Layout.
            HtmlTableElement::ForgetWidths(container_->ContinuedTables());
        }
    } catch (const std::exception&) {
        // The steps below still run after a failed render and work with the positions the elements
        // have by then.
        parsed_ = false;
    }
    layoutWidth_ = width;
    container_->PlaceControls();
    // The text layout was built from the old positions; Text makes a new one when next asked.
    text_.reset();
    CollectLinks();
}

void HtmlDocument::CollectLinks()
{
    links_.clear();
    // Deep pages would overflow a recursion: the walk keeps its own stack.
    std::vector<litehtml::element::ptr> stack{document_->root()};
    while (!stack.empty()) {
        const litehtml::element::ptr element = stack.back();
        stack.pop_back();
        // A hidden element takes its whole subtree with it.
        if (!element || element->get_display() == litehtml::display_none)
            continue;
        const char* href = IsTag(*element, "a") ? element->get_attr("href") : nullptr;
        // Visibility is tested on the link alone and the walk still goes into its children,
        // because CSS lets a child of an invisible element be visible.
        if (href && element->get_visibility() == litehtml::visibility_visible) {
            std::vector<QRect> boxes = LinkBoxes(element);
            // A link that takes up no area is not listed.
            if (!boxes.empty())
                links_.push_back({Utf8ToCp1251(href), std::move(boxes)});
        }
        for (std::size_t i = element->get_children_count(); i > 0; --i)
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
    }
}

int HtmlDocument::Width() const
{
    // A page narrower than the layout fills it: content 500 wide in a layout of 800 gives 800,
    // content 1200 wide gives 1200.
    return std::max(document_->width(), layoutWidth_);
}

int HtmlDocument::Height() const
{
    return document_->height();
}

void HtmlDocument::Paint(QPainter& painter, QPoint origin, const QRect& clip)
{
    container_->BeginPaint(painter);
    // origin is where the document's top left corner lands on the painter: scrolled down by 300,
    // the page has y = -300. The clip is in the painter's coordinates, not the document's.
    const litehtml::position area(clip.x(), clip.y(), clip.width(), clip.height());
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), origin.x(), origin.y(), &area);
    container_->EndPaint();
}

std::string HtmlDocument::LinkAt(QPoint point) const
{
    const litehtml::element::ptr root = document_->root();
    if (!root)
        return {};
    // The deepest element under the point is often text or a picture, so the search climbs from it
    // to the first link that has an address; an anchor with only a name does not stop it.
    for (litehtml::element::ptr el =
             root->get_element_by_point(point.x(), point.y(), point.x(), point.y());
         el; el = el->parent()) {
        if (IsTag(*el, "a")) {
            if (const char* href = el->get_attr("href"))
                return Utf8ToCp1251(href);
        }
    }
    return {};
}

std::optional<int> HtmlDocument::AnchorTop(std::string_view name) const
{
    const litehtml::element::ptr root = document_->root();
    if (!root || name.empty())
        return std::nullopt;
    const std::string wanted = Cp1251ToUtf8(name);
    litehtml::element::ptr exact;
    litehtml::element::ptr loose;
    std::vector<litehtml::element::ptr> stack{root};
    // Stops at the first exact match. The first one differing in case is remembered meanwhile:
    // asked for "top", a page with "Top" early and "top" later gives the later, and without the
    // later one gives "Top".
    while (!stack.empty() && !exact) {
        const litehtml::element::ptr element = stack.back();
        stack.pop_back();
        for (const char* attribute : {"id", "name"}) {
            const char* value = element->get_attr(attribute);
            // An id counts on any element, a name only on an anchor tag, so form fields and the
            // like are not taken for targets by their names.
            if (!value || (std::string_view(attribute) == "name" && !IsTag(*element, "a")))
                continue;
            if (wanted == value)
                exact = element;
            else if (!loose && SameText(Utf8ToCp1251(value), name))
                loose = element;
        }
        for (std::size_t i = element->get_children_count(); i > 0; --i)
            stack.push_back(element->get_child(static_cast<int>(i - 1)));
    }
    const litehtml::element::ptr anchor = exact ? exact : loose;
    if (!anchor)
        return std::nullopt;
    return FirstTop(anchor);
}

bool HtmlDocument::MouseOver(QPoint point, QPoint client)
{
    litehtml::position::vector boxes;
    // point is in document coordinates, client in those of the window, which the engine needs for
    // elements fixed to it. The redraw boxes it fills in are dropped; the result tells whether
    // something has to be redrawn.
    return document_->on_mouse_over(point.x(), point.y(), client.x(), client.y(), boxes);
}

bool HtmlDocument::MouseLeave()
{
    litehtml::position::vector boxes;
    return document_->on_mouse_leave(boxes);
}

bool HtmlDocument::LeftDown(QPoint point, QPoint client)
{
    litehtml::position::vector boxes;
    return document_->on_lbutton_down(point.x(), point.y(), client.x(), client.y(), boxes);
}

bool HtmlDocument::LeftUp(QPoint point, QPoint client)
{
    litehtml::position::vector boxes;
    return document_->on_lbutton_up(point.x(), point.y(), client.x(), client.y(), boxes);
}

const litehtml::element::ptr HtmlDocument::Root() const
{
    return document_->root();
}

const HtmlTextLayout& HtmlDocument::Text()
{
    // Built on first use, so a page whose text is not asked for does not pay for it. The reference
    // returned holds until the next Layout.
    if (!text_)
        text_.emplace(document_->root());
    return *text_;
}

}  // namespace lectern
