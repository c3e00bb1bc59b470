/*
 * Both functions grow a tree on demand, so that the same steps from the same node reach the same
 * shared object.
 */
#include "controls/html/HtmlStyleMerge.h"

namespace lectern {

HtmlStyleMerge& HtmlStyleMerge::Then(const litehtml::style& rule)
{
    // The key is the rule's address: an equal rule in another object starts another branch.
    std::unique_ptr<HtmlStyleMerge>& next = next_[&rule];
    if (!next) {
        next = std::make_unique<HtmlStyleMerge>(style_, rules_ + 1);
        next->style_.combine(rule);
    }
    return *next;
}

HtmlStyleContext& HtmlStyleContext::Child(const std::type_info& kind, const HtmlStyleMerge& style)
{
    std::unique_ptr<HtmlStyleContext>& child = children_[{&kind, &style}];
    if (!child)
        child = std::make_unique<HtmlStyleContext>();
    return *child;
}

}  // namespace lectern
