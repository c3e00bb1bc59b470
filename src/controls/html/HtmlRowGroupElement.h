// A table's row group (tbody). The body of a long table reaches the engine
// split over several tables (HtmlFilter, HtmlTableElement); the group that
// goes on from the last group of the table before counts that group's rows
// as its own, so that the rules that pick rows by their place among the
// rows (:nth-child, :first-child, :last-child, "tr + tr", ...) pick the
// rows they would pick in the one table.
#pragma once

#include "controls/html/HtmlPresentation.h"

#include <string>

namespace lectern {

class HtmlRowGroupElement final : public HtmlStyledElement<litehtml::html_tag> {
public:
    using HtmlStyledElement::HtmlStyledElement;

    bool is_first_child_inline(const litehtml::element::ptr& el) const override;
    bool is_last_child_inline(const litehtml::element::ptr& el) override;
    bool is_nth_child(const litehtml::element::ptr& el, int num, int off,
                      bool of_type) const override;
    bool is_nth_last_child(const litehtml::element::ptr& el, int num, int off,
                           bool of_type) const override;
    bool is_only_child(const litehtml::element::ptr& el, bool of_type) const override;
    litehtml::element::ptr find_adjacent_sibling(const litehtml::element::ptr& el,
                                                 const litehtml::css_selector& selector,
                                                 bool apply_pseudo = true,
                                                 bool* is_pseudo = nullptr) override;
    litehtml::element::ptr find_sibling(const litehtml::element::ptr& el,
                                        const litehtml::css_selector& selector,
                                        bool apply_pseudo = true, bool* is_pseudo = nullptr) override;

private:
    // The group of the table before that this one goes on from (before), or
    // the group of the table after that goes on from this one.
    const HtmlRowGroupElement* GroupBeside(bool before) const;
    // The rows (of the type of el, when ofType) in the groups before this
    // one and after it.
    int RowsBefore(const litehtml::element& el, bool ofType) const;
    int RowsAfter(const litehtml::element& el, bool ofType) const;
    int RowsBeside(const litehtml::element& el, bool ofType, bool before) const;
    // The rows of this group (of the type of el, when ofType).
    int Rows(const litehtml::element& el, bool ofType) const;

    // Counted once: the page does not change after it is parsed, and every
    // row of a long table asks.
    struct Counted {
        int rows = -1;
        int before = -1;
        int after = -1;
    };
    // The counts of all rows, or of the rows of el's type.
    Counted& CountsOf(const litehtml::element& el, bool ofType) const;

    mutable Counted all_;
    mutable Counted ofType_;  // of the rows of type ofTypeTag_
    mutable std::string ofTypeTag_;
};

}  // namespace lectern
