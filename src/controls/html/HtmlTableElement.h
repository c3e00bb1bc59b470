// The layout engine's table, painted by rows: the engine itself draws every
// cell of a table at every paint, so a long journal would cost all its rows
// per screen. Rows and cells that lie wholly above or below the clip
// rectangle are left out (found by halving); positioned content, which may
// be drawn away from its cell, is still drawn in full.
//
// A long table reaches the engine as several (HtmlFilter); each one after
// the first (kContinuedTable) draws as the rows that follow the one before:
// no margin and no frame between the two, rows one spacing (or one shared
// border) apart, and the column widths of the table before.
#pragma once

#include "controls/html/HtmlPresentation.h"

namespace lectern {

class HtmlTableElement final : public HtmlStyledElement<litehtml::el_table> {
public:
    HtmlTableElement(const std::shared_ptr<litehtml::document>& doc, HtmlPresentationStyles& styles,
                     const litehtml::style* defaults, HtmlPresenter presenter);

    void parse_styles(bool is_reparse = false) override;
    int render(int x, int y, int max_width, bool second_pass = false) override;
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                       litehtml::draw_flag flag, int zindex) override;

private:
    // The most rows a cell of the table spans, found once for its rows.
    int LongestRowspan();

    // The overlap with the table before: its last row and this first row
    // are one spacing, or one shared border, apart.
    int Overlap(const HtmlTableElement& before) const;

    // No bottom margin or frame: the next table goes on from this one.
    void JoinNext();

    std::weak_ptr<HtmlTableElement> before_;
    bool followed_ = false;
    int rowspanRows_ = -1;
    int longestRowspan_ = 1;
};

}  // namespace lectern
