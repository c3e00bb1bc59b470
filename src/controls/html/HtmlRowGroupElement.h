// A table's row group (tbody). The body of a long table reaches the engine
// split over several tables (HtmlFilter, HtmlTableElement); the group that
// goes on from the last group of the table before counts that group's rows
// as its own, so that the rules that pick rows by their place among the
// rows (:nth-child, :first-child, :last-child, "tr + tr", ...) pick the
// rows they would pick in the one table.
#pragma once

#include "controls/html/HtmlPresentation.h"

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
    // The group of the table before that this one goes on from, and the
    // group of the table after that goes on from this one.
    const HtmlRowGroupElement* GroupBefore() const;
    const HtmlRowGroupElement* GroupAfter() const;
    // The rows (of the type of el, when ofType) in the groups before this
    // one and after it.
    int RowsBefore(const litehtml::element& el, bool ofType) const;
    int RowsAfter(const litehtml::element& el, bool ofType) const;
    // The rows of this group (of the type of el, when ofType).
    int Rows(const litehtml::element& el, bool ofType) const;

    // Counted once: the page does not change after it is parsed, and every
    // row of a long table asks.
    mutable int rows_ = -1;
    mutable int rowsBefore_ = -1;
    mutable int rowsAfter_ = -1;
};

}  // namespace lectern
