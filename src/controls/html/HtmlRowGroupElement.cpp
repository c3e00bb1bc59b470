/*
 * Makes row selectors see the row groups on either side of a break between two parts of a table as
 * one run of rows. GroupBeside finds the group that continues this one in the neighbouring part,
 * and the row counts are added up along that chain. The overridden selector hooks first settle
 * what the neighbouring groups decide, or shift the offset by their rows, and leave the rest to
 * HtmlStyledElement. Counts are kept after they are first taken, so the rows and the links between
 * the parts need to be in place before selectors are matched.
 */
#include "controls/html/HtmlRowGroupElement.h"

#include "controls/html/HtmlTableElement.h"

#include <cstring>
#include <vector>

namespace lectern {
namespace {

// Whether a child of a row group counts among its rows, as the engine
// counts them: every child but text.
bool Counts(const litehtml::element& child, const litehtml::element& el, bool ofType)
{
    return child.get_display() != litehtml::display_inline_text
        && (!ofType || std::strcmp(child.get_tagName(), el.get_tagName()) == 0);
}

// Only a tbody is a group here, so the rows of a thead or tfoot are never joined to a neighbour's.
bool IsGroup(const litehtml::element& element)
{
    return std::strcmp(element.get_tagName(), "tbody") == 0;
}

// The first or last row group of a table.
const HtmlRowGroupElement* EdgeGroup(const litehtml::element& table, bool first)
{
    const int children = static_cast<int>(table.get_children_count());
    for (int n = 0; n < children; ++n) {
        // Counting from the far end when the last group is wanted lets one loop serve both
        // directions.
        const litehtml::element::ptr child = table.get_child(first ? n : children - 1 - n);
        if (IsGroup(*child))
            return dynamic_cast<const HtmlRowGroupElement*>(child.get());
    }
    return nullptr;
}

// Whether a row matches, telling is_pseudo whether a pseudo-class took part.
bool Selected(const litehtml::element::ptr& row, const litehtml::css_selector& selector,
              bool applyPseudo, bool* isPseudo)
{
    const int match = row->select(selector, applyPseudo);
    if (match == litehtml::select_no_match)
        return false;
    // The flag is written only on a match, so a row that fails leaves the caller's value as it
    // was.
    if (isPseudo)
        *isPseudo = (match & litehtml::select_match_pseudo_class) != 0;
    return true;
}

}  // namespace

const HtmlRowGroupElement* HtmlRowGroupElement::GroupBeside(bool before) const
{
    const litehtml::element::ptr table = parent();
    // Only the group at the edge facing the neighbour goes on there: with two tbody groups in a
    // part, the second has nothing before it, since the first stands between.
    if (!table || EdgeGroup(*table, before) != this)
        return nullptr;
    const litehtml::element::ptr beside =
        before ? HtmlTableElement::PartBefore(*table) : HtmlTableElement::PartAfter(*table);
    // The edges face each other: looking back from a first group gives the last group of the part
    // before.
    return beside ? EdgeGroup(*beside, !before) : nullptr;
}

HtmlRowGroupElement::Counted& HtmlRowGroupElement::CountsOf(const litehtml::element& el,
                                                            bool ofType) const
{
    if (!ofType)
        return all_;
    // Counts by type are held for one tag at a time; asking about another tag drops them and
    // starts afresh.
    if (ofTypeTag_ != el.get_tagName()) {
        ofTypeTag_ = el.get_tagName();
        ofType_ = {};
    }
    return ofType_;
}

int HtmlRowGroupElement::Rows(const litehtml::element& el, bool ofType) const
{
    Counted& counted = CountsOf(el, ofType);
    // A negative count means not counted yet; zero is a real result and is not counted again.
    if (counted.rows < 0) {
        counted.rows = 0;
        for (int i = 0; i < static_cast<int>(get_children_count()); ++i)
            counted.rows += Counts(*get_child(i), el, ofType) ? 1 : 0;
    }
    return counted.rows;
}

int HtmlRowGroupElement::RowsBeside(const litehtml::element& el, bool ofType, bool before) const
{
    Counted& counted = CountsOf(el, ofType);
    int& known = before ? counted.before : counted.after;
    if (known < 0) {
        const HtmlRowGroupElement* group = GroupBeside(before);
        // The neighbour adds its own rows to those beyond it in the same direction, so the
        // recursion never turns back to this group, and the reference into its counts stays good.
        // With groups of 10, 10 and 5 rows in three parts, the third gets 10 + (10 + 0) = 20 rows
        // before it.
        known = group ? group->Rows(el, ofType) + group->RowsBeside(el, ofType, before) : 0;
    }
    return known;
}

int HtmlRowGroupElement::RowsBefore(const litehtml::element& el, bool ofType) const
{
    return RowsBeside(el, ofType, true);
}

int HtmlRowGroupElement::RowsAfter(const litehtml::element& el, bool ofType) const
{
    return RowsBeside(el, ofType, false);
}

bool HtmlRowGroupElement::is_first_child_inline(const litehtml::element::ptr& el) const
{
    // A row can be first only when no rows come before the whole group; the base class then checks
    // its place inside the group.
    return RowsBefore(*el, false) == 0 && HtmlStyledElement::is_first_child_inline(el);
}

bool HtmlRowGroupElement::is_last_child_inline(const litehtml::element::ptr& el)
{
    return RowsAfter(*el, false) == 0 && HtmlStyledElement::is_last_child_inline(el);
}

// The engine's count of the place goes from the group's first row: the
// rows of the groups before move the offset instead.
bool HtmlRowGroupElement::is_nth_child(const litehtml::element::ptr& el, int num, int off,
                                       bool of_type) const
{
    // With 20 rows before, 2n+1 becomes 2n-19, which gives place 1 at n = 10: the group's first
    // row, row 21 of the run, matches as an odd one.
    return HtmlStyledElement::is_nth_child(el, num, off - RowsBefore(*el, of_type), of_type);
}

bool HtmlRowGroupElement::is_nth_last_child(const litehtml::element::ptr& el, int num, int off,
                                            bool of_type) const
{
    return HtmlStyledElement::is_nth_last_child(el, num, off - RowsAfter(*el, of_type), of_type);
}

bool HtmlRowGroupElement::is_only_child(const litehtml::element::ptr& el, bool of_type) const
{
    // Neither count is below zero, so a sum of zero means that both sides are empty.
    return RowsBefore(*el, of_type) + RowsAfter(*el, of_type) == 0
        && HtmlStyledElement::is_only_child(el, of_type);
}

litehtml::element::ptr HtmlRowGroupElement::find_adjacent_sibling(
    const litehtml::element::ptr& el, const litehtml::css_selector& selector, bool apply_pseudo,
    bool* is_pseudo)
{
    // An empty result has two causes: el is the first row, or the row just before it did not
    // match. The loop below tells them apart, because only a first row may look into the group
    // before.
    if (auto sibling = HtmlStyledElement::find_adjacent_sibling(el, selector, apply_pseudo, is_pseudo))
        return sibling;
    // The first row's sibling before it is the last row of the group before.
    for (int i = 0; i < static_cast<int>(get_children_count()); ++i) {
        const litehtml::element::ptr child = get_child(i);
        if (Counts(*child, *el, false) && child != el)
            return nullptr;
        if (child == el)
            break;
    }
    const HtmlRowGroupElement* before = GroupBeside(true);
    if (!before)
        return nullptr;
    for (int i = static_cast<int>(before->get_children_count()) - 1; i >= 0; --i) {
        const litehtml::element::ptr row = before->get_child(i);
        // Only the nearest row is tested; when it fails, rows further back must not match in its
        // place.
        if (Counts(*row, *el, false))
            return Selected(row, selector, apply_pseudo, is_pseudo) ? row : nullptr;
    }
    return nullptr;
}

litehtml::element::ptr HtmlRowGroupElement::find_sibling(const litehtml::element::ptr& el,
                                                         const litehtml::css_selector& selector,
                                                         bool apply_pseudo, bool* is_pseudo)
{
    // The engine takes the first row before el that matches: the groups
    // before come first, from the first one on.
    std::vector<const HtmlRowGroupElement*> groups;
    // The walk collects the nearest group first, so the list is read in reverse to try the rows in
    // page order.
    for (const HtmlRowGroupElement* group = GroupBeside(true); group; group = group->GroupBeside(true))
        groups.push_back(group);
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        for (int i = 0; i < static_cast<int>((*group)->get_children_count()); ++i) {
            const litehtml::element::ptr row = (*group)->get_child(i);
            if (Counts(*row, *el, false) && Selected(row, selector, apply_pseudo, is_pseudo))
                return row;
        }
    }
    return HtmlStyledElement::find_sibling(el, selector, apply_pseudo, is_pseudo);
}

}  // namespace lectern
