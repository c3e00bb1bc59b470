/*
 * Makes the parts of a split table look like one table and paints only what the clip meets.
 * parse_styles links a continued part to the one before it and takes away the borders and the
 * margin where they meet. render then reads the column widths of the part before, which must be
 * laid out first. Between two layouts WidenFirstParts notes in the first part the widths that
 * later parts needed; the next render applies them, and ForgetWidths makes the render after that
 * put the first part's own widths back.
 */
#include "controls/html/HtmlTableElement.h"

#include "controls/html/HtmlFilter.h"

#include <algorithm>
#include <cstring>

namespace lectern {
namespace {

// Whether a box from top to bottom (document coordinates) misses the clip.
bool OutsideClip(int top, int bottom, const litehtml::position& clip)
{
    // A box that only touches the clip still meets it: a bottom of 100 with a clip top of 100 is
    // drawn.
    return bottom < clip.top() || top > clip.bottom();
}

// White space, or inline elements of nothing but white space. A table is
// never nothing: the engine matches the rules, which look for the parts of a
// table too (HtmlRowGroupElement), before it reads any display.
bool ShowsNothing(const litehtml::element& element, int depth = 0)
{
    constexpr int kDeepest = 8;
    if (element.is_white_space())
        return true;
    // Anything but white space found at depth 9 counts as showing something, which ends the
    // recursion.
    if (depth > kDeepest || element.get_display() != litehtml::display_inline
        || element.is_replaced() || std::strcmp(element.get_tagName(), "table") == 0)
        return false;
    for (int i = 0; i < static_cast<int>(element.get_children_count()); ++i) {
        if (!ShowsNothing(*element.get_child(i), depth + 1))
            return false;
    }
    // An inline element without children shows nothing either.
    return true;
}

void Remove(litehtml::css_border& border)
{
    border.width.set_value(0, litehtml::css_units_px);
    border.style = litehtml::border_style_none;
}

litehtml::css_length Pixels(int pixels)
{
    litehtml::css_length length;
    length.set_value(static_cast<float>(pixels), litehtml::css_units_px);
    return length;
}

}  // namespace

HtmlTableElement::HtmlTableElement(const std::shared_ptr<litehtml::document>& doc,
                                   HtmlPresentationStyles& styles, const litehtml::style* defaults,
                                   HtmlPresenter presenter)
    : HtmlStyledElement(doc, styles, defaults, presenter)
{
}

void HtmlTableElement::parse_styles(bool is_reparse)
{
    HtmlStyledElement::parse_styles(is_reparse);
    // The base call has just read the style again, bottom border and margin included, so a part
    // known to be followed must lose them once more.
    if (followed_)
        JoinNext();
    const auto before = std::dynamic_pointer_cast<HtmlTableElement>(PartBefore(*this));
    // Stored even when null, so that a reparse drops a link that no longer holds.
    before_ = before;
    if (!before)
        return;
    Remove(m_css_borders.top);
    m_borders.top = 0;
    // The call changes the part before at once; the flag makes that part's own later reparse do
    // the same.
    before->followed_ = true;
    before->JoinNext();
}

litehtml::element::ptr HtmlTableElement::PartBefore(const litehtml::element& table)
{
    const litehtml::element::ptr parent = table.parent();
    if (!table.get_attr(kContinuedTable.data()) || !parent)
        return nullptr;
    int index = 0;
    const int children = static_cast<int>(parent->get_children_count());
    while (index < children && parent->get_child(index).get() != &table)
        ++index;
    // What the parser moves out of a table lands before it: the elements
    // there that show nothing lie between the table and the one before.
    while (index > 0 && ShowsNothing(*parent->get_child(index - 1)))
        --index;
    // With the children table, space, table, the search for the last one starts at index 2, steps
    // over the space to 1 and finds the first table at 0.
    if (index == 0 || !dynamic_cast<HtmlTableElement*>(parent->get_child(index - 1).get()))
        return nullptr;
    return parent->get_child(index - 1);
}

litehtml::element::ptr HtmlTableElement::PartAfter(const litehtml::element& table)
{
    const litehtml::element::ptr parent = table.parent();
    if (!parent)
        return nullptr;
    const int children = static_cast<int>(parent->get_children_count());
    int index = 0;
    while (index < children && parent->get_child(index).get() != &table)
        ++index;
    for (++index; index < children; ++index) {
        const litehtml::element::ptr next = parent->get_child(index);
        // The link must hold both ways: a marked element is the next part only if its own search
        // backwards ends at this table.
        if (next->get_attr(kContinuedTable.data()))
            return PartBefore(*next).get() == &table ? next : nullptr;
        if (!ShowsNothing(*next))
            return nullptr;
    }
    return nullptr;
}

void HtmlTableElement::JoinNext()
{
    Remove(m_css_borders.bottom);
    m_borders.bottom = 0;
    m_css_margins.bottom = Pixels(0);
}

int HtmlTableElement::render(int x, int y, int max_width, bool second_pass)
{
    if (const auto before = before_.lock(); before && m_grid && before->m_grid) {
        // The negative margin pulls this part up, so that the spacing or border at the seam counts
        // once: a spacing of 2 gives a margin of -2.
        m_css_margins.top = Pixels(-Overlap(*before));
        const int columns = std::min(m_grid->cols_count(), before->m_grid->cols_count());
        // The width is the one laid out, not the one asked for, so the first part's columns pass
        // down the chain from part to part.
        for (int col = 0; col < columns; ++col)
            m_grid->column(col).css_width = Pixels(before->m_grid->column(col).width);
    } else if (m_grid && !widest_.empty()) {
        const int columns = std::min(m_grid->cols_count(), static_cast<int>(widest_.size()));
        // Saved only once: a second render under the same widening would otherwise store the
        // widened values as the table's own.
        if (ownWidths_.empty()) {
            for (int col = 0; col < columns; ++col)
                ownWidths_.push_back(m_grid->column(col).css_width);
        }
        for (int col = 0; col < columns; ++col) {
            // A 0 marks a column that no later part needed wider; it keeps its own width.
            if (widest_[static_cast<std::size_t>(col)] > 0)
                m_grid->column(col).css_width = Pixels(widest_[static_cast<std::size_t>(col)]);
        }
    } else if (m_grid && !ownWidths_.empty()) {
        // The widening has been forgotten: the saved widths go back, and the emptied list lets the
        // next widening save afresh.
        for (std::size_t col = 0; col < ownWidths_.size(); ++col)
            m_grid->column(static_cast<int>(col)).css_width = ownWidths_[col];
        ownWidths_.clear();
    }
    return HtmlStyledElement::render(x, y, max_width, second_pass);
}

HtmlTableElement& HtmlTableElement::FirstPart()
{
    HtmlTableElement* part = this;
    // A part whose link is empty or expired is the first one, which may be this part itself.
    while (const auto before = part->before_.lock())
        part = before.get();
    return *part;
}

bool HtmlTableElement::WidenFirstParts(const Parts& continued)
{
    bool widened = false;
    for (const std::weak_ptr<HtmlTableElement>& weak : continued) {
        const auto part = weak.lock();
        if (!part || !part->m_grid || part->before_.expired())
            continue;
        HtmlTableElement& first = part->FirstPart();
        if (!first.m_grid)
            continue;
        const int columns = std::min(part->m_grid->cols_count(), first.m_grid->cols_count());
        for (int col = 0; col < columns; ++col) {
            const int width = part->m_grid->column(col).width;
            // Equal widths ask for nothing, so a layout in which the first part is already wide
            // enough does not call for another.
            if (width <= first.m_grid->column(col).width)
                continue;
            // New entries start at 0 and earlier ones stay, so the maximum builds up over the
            // parts: with a first column of 80 and later ones of 100 and 120, it ends at 120.
            first.widest_.resize(static_cast<std::size_t>(first.m_grid->cols_count()));
            int& widest = first.widest_[static_cast<std::size_t>(col)];
            widest = std::max(widest, width);
            widened = true;
        }
    }
    return widened;
}

void HtmlTableElement::ForgetWidths(const Parts& continued)
{
    for (const std::weak_ptr<HtmlTableElement>& weak : continued) {
        // Only the wish is cleared here; the columns themselves change back in the next render.
        if (const auto part = weak.lock())
            part->FirstPart().widest_.clear();
    }
}

// Both tables must have a grid, which render checks before it calls.
int HtmlTableElement::Overlap(const HtmlTableElement& before) const
{
    if (m_border_collapse != litehtml::border_collapse_collapse)
        return m_border_spacing_y;
    // Without a row on either side there is no border to share. With a last border of 3 and a
    // first of 1, the overlap is 1.
    if (before.m_grid->rows_count() == 0 || m_grid->rows_count() == 0)
        return 0;
    // Rows share the thinner of their borders, as the engine has them.
    return std::min(before.m_grid->row(before.m_grid->rows_count() - 1).border_bottom,
                    m_grid->row(0).border_top);
}

// The engine's own table painting, captions first, then row by row and cell
// by cell, without the rows and cells the clip leaves out.
void HtmlTableElement::draw_children(litehtml::uint_ptr hdc, int x, int y,
                                     const litehtml::position* clip, litehtml::draw_flag flag,
                                     int zindex)
{
    const bool table =
        m_display == litehtml::display_table || m_display == litehtml::display_inline_table;
    if (!table || !m_grid || !clip || flag == litehtml::draw_positioned) {
        HtmlStyledElement::draw_children(hdc, x, y, clip, flag, zindex);
        return;
    }
    const int left = m_pos.x + x;
    const int top = m_pos.y + y;
    for (const litehtml::element::ptr& caption : m_grid->captions()) {
        // A caption's own box is drawn in the block pass only, its children in each pass that
        // comes here.
        if (flag == litehtml::draw_block)
            caption->draw(hdc, left, top, clip);
        caption->draw_children(hdc, left, top, clip, flag, zindex);
    }
    // The grid's rows keep their places without the captions above them.
    const int rowsTop = top + m_grid->captions_height();
    const int rows = m_grid->rows_count();
    // Rows lie one below the other: the first one the clip meets is found by
    // halving, and the cells of rows above it reach down by their rowspan.
    int first = 0;
    // Finds the first row whose bottom is not above the clip. With eight rows of 20 and a clip top
    // 70 below rowsTop, it tries rows 4, 2 and 3 and stops at 3; if all lie above, first ends
    // equal to rows.
    for (int count = rows; count > 0;) {
        const int half = count / 2;
        if (rowsTop + m_grid->row(first + half).bottom < clip->top()) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // If the longest span is 3, a start at row 3 moves back to row 1, whose cell may still reach
    // into row 3.
    first = std::max(0, first - (LongestRowspan() - 1));
    for (int row = first; row < rows && rowsTop + m_grid->row(row).top <= clip->bottom(); ++row) {
        const litehtml::table_row& line = m_grid->row(row);
        // Rows visited only for their spanning cells get no background of their own.
        if (flag == litehtml::draw_block && line.el_row
            && !OutsideClip(rowsTop + line.top, rowsTop + line.bottom, *clip))
            line.el_row->draw_background(hdc, left, top, clip);
        for (int col = 0; col < m_grid->cols_count(); ++col) {
            const litehtml::table_cell* cell = m_grid->cell(col, row);
            // A cell is tested by its own box, not its row's, since it may reach further down. Its
            // place counts from the table's top, not from rowsTop.
            if (!cell || !cell->el
                || OutsideClip(top + cell->el->top(), top + cell->el->bottom(), *clip))
                continue;
            if (flag == litehtml::draw_block)
                cell->el->draw(hdc, left, top, clip);
            cell->el->draw_children(hdc, left, top, clip, flag, zindex);
        }
    }
}

int HtmlTableElement::LongestRowspan()
{
    // The count starts at -1, so the first call always searches; later ones search again only when
    // the number of rows differs. The result is at least 1, which keeps the step back in
    // draw_children from going negative.
    if (rowspanRows_ != m_grid->rows_count()) {
        rowspanRows_ = m_grid->rows_count();
        longestRowspan_ = 1;
        for (int row = 0; row < m_grid->rows_count(); ++row) {
            for (int col = 0; col < m_grid->cols_count(); ++col) {
                if (const litehtml::table_cell* cell = m_grid->cell(col, row); cell && cell->el)
                    longestRowspan_ = std::max(longestRowspan_, cell->rowspan);
            }
        }
    }
    return longestRowspan_;
}

}  // namespace lectern
