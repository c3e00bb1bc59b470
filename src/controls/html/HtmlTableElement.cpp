#include "controls/html/HtmlTableElement.h"

#include <algorithm>

namespace lectern {
namespace {

// Whether a box from top to bottom (document coordinates) misses the clip.
bool OutsideClip(int top, int bottom, const litehtml::position& clip)
{
    return bottom < clip.top() || top > clip.bottom();
}

}  // namespace

HtmlTableElement::HtmlTableElement(const std::shared_ptr<litehtml::document>& doc,
                                   HtmlPresentationStyles& styles, const litehtml::style* defaults,
                                   HtmlPresenter presenter)
    : HtmlStyledElement(doc, styles, defaults, presenter)
{
}

// The engine's own table painting, row by row and cell by cell, without the
// rows and cells the clip leaves out.
void HtmlTableElement::draw_children(litehtml::uint_ptr hdc, int x, int y,
                                     const litehtml::position* clip, litehtml::draw_flag flag,
                                     int zindex)
{
    const bool table = m_display == litehtml::display_table || m_display == litehtml::display_inline_table;
    if (!table || !m_grid || !clip || flag == litehtml::draw_positioned) {
        HtmlStyledElement::draw_children(hdc, x, y, clip, flag, zindex);
        return;
    }
    const int left = m_pos.x + x;
    const int top = m_pos.y + y;
    const int rows = m_grid->rows_count();
    // Rows lie one below the other: the first one the clip meets is found by
    // halving, and the cells of rows above it reach down by their rowspan.
    int first = 0;
    for (int count = rows; count > 0;) {
        const int half = count / 2;
        if (top + m_grid->row(first + half).bottom < clip->top()) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    first = std::max(0, first - (LongestRowspan() - 1));
    for (int row = first; row < rows && top + m_grid->row(row).top <= clip->bottom(); ++row) {
        const litehtml::table_row& line = m_grid->row(row);
        if (flag == litehtml::draw_block && line.el_row
            && !OutsideClip(top + line.top, top + line.bottom, *clip))
            line.el_row->draw_background(hdc, left, top, clip);
        for (int col = 0; col < m_grid->cols_count(); ++col) {
            const litehtml::table_cell* cell = m_grid->cell(col, row);
            if (!cell || !cell->el || OutsideClip(top + cell->el->top(), top + cell->el->bottom(), *clip))
                continue;
            if (flag == litehtml::draw_block)
                cell->el->draw(hdc, left, top, clip);
            cell->el->draw_children(hdc, left, top, clip, flag, zindex);
        }
    }
}

int HtmlTableElement::LongestRowspan()
{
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
