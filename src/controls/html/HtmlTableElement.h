// The layout engine's table, painted by rows: the engine itself draws every
// cell of a table at every paint, so a long journal would cost all its rows
// per screen. Rows and cells that lie wholly above or below the clip
// rectangle are left out (found by halving); positioned content, which may
// be drawn away from its cell, is still drawn in full.
//
// A long table reaches the engine as several (HtmlFilter); each one after
// the first (kContinuedTable) draws as the rows that follow the one before:
// no margin and no frame between the two, rows one spacing (or one shared
// border) apart, and the column widths of the table before. Where a later
// part needs wider columns than the first took, the page is laid out again
// with the first part's columns as wide as the widest part's
// (WidenFirstParts), as the one table would have them.
#pragma once

#include "controls/html/HtmlPresentation.h"

#include <memory>
#include <vector>

namespace lectern {

class HtmlTableElement final : public HtmlStyledElement<litehtml::el_table> {
public:
    using Parts = std::vector<std::weak_ptr<HtmlTableElement>>;

    // After a layout: gives the first part of each split table (continued:
    // the parts after the first) the widths of the later parts' columns
    // that came out wider. True when any did: the page is laid out again.
    static bool WidenFirstParts(const Parts& continued);
    // After that layout: the next one starts from the parts' own widths.
    static void ForgetWidths(const Parts& continued);
    // The one table's column takes its width from its first cell that has
    // one, and gives it to all its cells: the parts of a split table too.
    static void ShareCellWidths(const Parts& continued);
    // The part of the same long table that this one goes on from, and the
    // one that goes on from it (nullptr: none).
    static litehtml::element::ptr PartBefore(const litehtml::element& table);
    static litehtml::element::ptr PartAfter(const litehtml::element& table);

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

    // The first part of the split table this one belongs to.
    HtmlTableElement& FirstPart();

    // No bottom margin or frame: the next table goes on from this one.
    void JoinNext();

    // The column widths the first part of a split table takes for one
    // layout (0: its own), and the widths its columns had of their own.
    std::vector<int> widest_;
    std::vector<litehtml::css_length> ownWidths_;

    std::weak_ptr<HtmlTableElement> before_;
    bool followed_ = false;
    int rowspanRows_ = -1;
    int longestRowspan_ = 1;
};

}  // namespace lectern
