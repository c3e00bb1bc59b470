// Style text of a page (its <style> elements, its linked sheets and what they
// import, its style attributes) passes here before the layout engine parses
// it. The engine parses a selector in time and memory that grow with the
// square of its parts; it tries each descendant combinator of a selector at
// every element above the one it matched, again for each further combinator,
// so that a short selector over a deep page costs minutes; and it copies every
// declaration of a rule into every element the rule matches. SafeStyleText
// makes any style text safe to parse; a page's HtmlStyleBudget leaves out of
// its style sheets what the page cannot afford.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

// What the engine's style matching meets on one page, as the page filter
// writes it: names are lower case.
struct HtmlPageShape {
    std::vector<double> elementsAtDepth;
    double elements = 0;
    int mostChildren = 0;
    std::unordered_map<std::string, double> tags;
    std::unordered_map<std::string, double> classes;
    std::unordered_map<std::string, double> ids;

    // classList: the class attribute as written.
    void AddElement(int depth, std::string_view tag, std::string_view classList, std::string_view id);
};

inline constexpr int kMaxSelectorParts = 32;
inline constexpr std::size_t kMaxSelectorLength = 512;
// Of one rule; no real rule has a tenth of them.
inline constexpr int kMaxDeclarations = 1000;
// Of one page, whatever their cost.
inline constexpr int kMaxSelectors = 10000;
// In tests of one selector against one element (about 6 ns each here): about
// half a second of the two a page may take.
inline constexpr double kStyleBudget = 8e7;

class HtmlStyleBudget {
public:
    explicit HtmlStyleBudget(double budget = kStyleBudget) : left_(budget) {}

    void SetShape(HtmlPageShape shape) { shape_ = std::move(shape); }
    const HtmlPageShape& Shape() const { return shape_; }

    // The style sheet without what the page cannot afford: a selector of too
    // many parts or characters, one past kMaxSelectors, one whose matching on
    // this page would cost more than is left, and a rule's declarations past
    // kMaxDeclarations. A rule left without selectors goes whole.
    std::string Bound(std::string_view sheet);
    // The estimated cost of matching a selector on the page and of giving
    // that many declarations to the elements it matches.
    double SelectorCost(std::string_view selector, int declarations) const;
    // Something was left out.
    bool Cut() const { return cut_; }

private:
    void BoundRules(std::string_view css, std::string& out, int depth);
    std::string KeptSelectors(std::string_view prelude, int declarations);

    HtmlPageShape shape_;
    double left_;
    int selectors_ = 0;
    bool cut_ = false;
};

// CSS text (a style sheet or a style attribute) that the engine's CSS parser
// survives: no var() (a self-referencing custom property never ends), no
// braces or brackets nested deeper than a few levels.
std::string SafeStyleText(std::string_view css);

} // namespace lectern
