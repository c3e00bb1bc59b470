#include "controls/html/HtmlFilter.h"
#include "controls/html/HtmlStyleBudget.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lectern {
namespace {

using test::Repeat;

// A selector of that many parts: "p p p ...".
std::string Parts(int parts)
{
    // The first part has no space before it, so parts must be at least 1: 3 gives "p p p".
    return "p" + Repeat(" p", parts - 1);
}

// A page of a few hundred paragraphs, nested as deep as asked.
HtmlPageShape Shape(int depth)
{
    // The paragraphs sit one level below the innermost div, so depth is also the number of
    // elements above each of them. Just one of the 300 has an id, which makes "#first" rarer than
    // ".note".
    HtmlPageShape shape;
    for (int level = 0; level < depth; ++level)
        shape.AddElement(level, "div", "box", "");
    for (int paragraph = 0; paragraph < 300; ++paragraph)
        shape.AddElement(depth, "p", "note", paragraph == 0 ? "first" : "");
    shape.mostChildren = 300;
    return shape;
}

// Each call starts with a fresh budget, so cases in a table cannot use up each other's allowance.
std::string Bounded(const std::string& sheet, int depth = 3, bool* cut = nullptr)
{
    HtmlStyleBudget budget;
    budget.SetShape(Shape(depth));
    std::string out = budget.Bound(sheet);
    if (cut)
        *cut = budget.Cut();
    return out;
}

TEST(HtmlStyleBudget, ATypicalSheetStaysAsItIs)
{
    const std::string sheet =
        "body { margin: 0; font-family: \"Times New Roman\", serif }\n"
        "h1{color:#003366}  table.grid td > p, .note a:hover { color: red; background: url(img/a{b}.gif) }\n"
        "@media print { .menu, #first { display: none } }\n"
        "@font-face { font-family: x; src: url(x.ttf) }\n"
        "@import \"more.css\";\n"
        "ul li:first-child + li ~ li { margin-left: 2em }";
    // Starts at the opposite of the expected answer, so the check fails if the budget's answer is
    // never written.
    bool cut = true;
    EXPECT_EQ(Bounded(sheet, 12, &cut), sheet);
    EXPECT_FALSE(cut);
}

TEST(HtmlStyleBudget, SelectorsOfTooManyPartsOrCharactersGo)
{
    struct Case {
        std::string sheet;
        std::string kept;
    };
    // "p." takes two characters, so the whole selector is exactly kMaxSelectorLength long; the
    // case with one more "x" is the first one over.
    const std::string longest = "p." + std::string(kMaxSelectorLength - 2, 'x');
    const Case cases[] = {
        {Parts(kMaxSelectorParts) + " { color: red }", Parts(kMaxSelectorParts) + " { color: red }"},
        {Parts(kMaxSelectorParts + 1) + " { color: red }", ""},
        {Parts(6000) + " { color: red } p { margin: 0 }", " p { margin: 0 }"},
        {"p>p>p" + Repeat(" > p", kMaxSelectorParts) + " {x:1}", ""},
        {longest + " {x:1}", longest + " {x:1}"},
        {longest + "x {x:1}", ""},
        {"a, " + Parts(40) + ", b.c {x:1}", "a, b.c {x:1}"},
        {"@media screen { " + Parts(40) + " {x:1} p {y:2} }", "@media screen { p {y:2} }"},
    };
    for (const Case& c : cases) {
        bool cut = false;
        EXPECT_EQ(Bounded(c.sheet, 3, &cut), c.kept) << c.sheet.substr(0, 60);
        // The flag must be set exactly when the text changed: a case whose kept text equals its
        // sheet expects false, the others true.
        EXPECT_NE(cut, c.kept == c.sheet) << c.sheet.substr(0, 60);
    }
}

// Each descendant combinator looks at every element above: what a shallow
// page affords, a deep one does not.
TEST(HtmlStyleBudget, DescendantCombinatorsCostTheDepthOfThePage)
{
    const std::string sheet = "span div div div { color: red }";
    EXPECT_EQ(Bounded(sheet, 10), sheet);
    // The same rule passes under 10 levels and goes under 510, so the depth of the page decides,
    // not the length of the selector.
    EXPECT_EQ(Bounded(sheet, 510), "");
    HtmlStyleBudget budget;
    budget.SetShape(Shape(510));
    EXPECT_GT(budget.SelectorCost("span div div div", 1),
              100 * budget.SelectorCost("span > div > div > div", 1));
    // Only the paragraphs can match "p": a rule for them costs less than one
    // for every element.
    EXPECT_LT(budget.SelectorCost("p.note", 50), budget.SelectorCost("*", 50));
    EXPECT_LT(budget.SelectorCost("#first", 50), budget.SelectorCost(".note", 50));
}

// The engine tests a selector's last part against every element: its type
// first, the classes, ids and attributes after that only for elements of the
// type, but each of those tests costs about three of a type test.
TEST(HtmlStyleBudget, ClassAndIdTestsCostEveryElementOfTheirType)
{
    HtmlStyleBudget budget;
    HtmlPageShape shape;
    for (int paragraph = 0; paragraph < 20000; ++paragraph)
        shape.AddElement(1, "p", "d" + std::to_string(paragraph), "");
    budget.SetShape(shape);
    const double typeTest = budget.SelectorCost("q", 1);
    EXPECT_GT(budget.SelectorCost(".c1", 1), 3 * typeTest);
    EXPECT_GT(budget.SelectorCost("p#c1", 1), 3 * typeTest);
    EXPECT_GT(budget.SelectorCost(":hover", 1), 3 * typeTest);
    EXPECT_LT(budget.SelectorCost("q.c1", 1), 1.5 * typeTest);
    // A sheet of such rules keeps only what the budget affords.
    std::string sheet;
    for (int rule = 0; rule < 10000; ++rule)
        sheet += ".c" + std::to_string(rule) + "{color:red}";
    const std::string kept = budget.Bound(sheet);
    EXPECT_LT(std::count(kept.begin(), kept.end(), '{'), 1001);
}

TEST(HtmlStyleBudget, EverySheetOfAPageSpendsOneBudget)
{
    // An allowance this small lets ten copies of the rule through whole but not a thousand more,
    // so the second sheet runs out partway.
    HtmlStyleBudget budget(1e6);
    budget.SetShape(Shape(3));
    const std::string rule = "p.note { color: red; margin: 0 }\n";
    const std::string first = budget.Bound(Repeat(rule, 10));
    EXPECT_EQ(first, Repeat(rule, 10));
    EXPECT_FALSE(budget.Cut());
    const std::string second = budget.Bound(Repeat(rule, 1000));
    EXPECT_TRUE(budget.Cut());
    // Running out keeps the rules already paid for: more than one rule survives, but less than
    // half of the thousand.
    EXPECT_GT(second.size(), rule.size());
    EXPECT_LT(second.size(), 1000 * rule.size() / 2);
}

TEST(HtmlStyleBudget, RulesKeepAThousandDeclarationsAndAPageTenThousandSelectors)
{
    HtmlStyleBudget budget;
    const std::string block = Repeat("color: red; ", kMaxDeclarations + 500);
    const std::string one = budget.Bound("p {" + block + "}");
    // The last declaration kept loses its trailing space, hence one repeat fewer plus a bare
    // "color: red;".
    EXPECT_EQ(one, "p {" + Repeat("color: red; ", kMaxDeclarations - 1) + "color: red;}");
    EXPECT_TRUE(budget.Cut());

    HtmlStyleBudget many;
    const std::string list = many.Bound(Repeat("a, ", kMaxSelectors + 10) + "a {x:1}");
    EXPECT_EQ(list, Repeat("a, ", kMaxSelectors - 1) + "a {x:1}");
    // The list before it used up the page's selectors, so even a single cheap rule in a later
    // sheet is dropped.
    EXPECT_EQ(many.Bound("b {y:2}"), "");
}

TEST(HtmlStyleBudget, StyleElementsOfAPageAreBoundedByTheWholePage)
{
    const std::string page = "<html><head><style>p { color: red } " + Parts(100)
                             + " { color: blue }</style></head><body>" + Repeat("<p>text</p>", 20)
                             + "</body></html>";
    bool cut = false;
    HtmlStyleBudget budget;
    const std::string out = FilterHtml(page, {}, &cut, &budget);
    EXPECT_TRUE(cut);
    EXPECT_NE(out.find("<style>p { color: red }</style>"), std::string::npos) << out.substr(0, 200);
    // The style stands in the head, ahead of the paragraphs, yet the shape held by the budget
    // counts all 20 of them.
    EXPECT_EQ(budget.Shape().tags.at("p"), 20);
    EXPECT_NE(out.find(Repeat("<p>text</p>", 20)), std::string::npos);
    bool clean = true;
    FilterHtml("<style>p { color: red }</style><p>x</p>", {}, &clean);
    EXPECT_FALSE(clean);
}

TEST(HtmlStyleBudget, StyleTextLosesVariablesAndDeepNesting)
{
    EXPECT_EQ(SafeStyleText("color: var(--a); --a: var(--a)"), "color: var_(--a); --a: var_(--a)");
    // A variable is defused inside a quoted string too, and the brace in that string must not be
    // taken for the end of the block.
    EXPECT_EQ(SafeStyleText("p { content: \"var(--x) }\" }"), "p { content: \"var_(--x) }\" }");
    const std::string deep = Repeat("@media screen {", 100) + "p { color: red }" + Repeat("}", 100);
    const std::string safe = SafeStyleText(deep);
    // Of 100 nested openings 16 are left, and the closings are cut to match so the sheet stays
    // balanced.
    EXPECT_EQ(std::count(safe.begin(), safe.end(), '{'), 16);
    EXPECT_EQ(std::count(safe.begin(), safe.end(), '{'), std::count(safe.begin(), safe.end(), '}'));
    // A reference cannot spell what the style attribute must not hold.
    EXPECT_EQ(FilterHtml("<p style=\"color:&#118;ar(--a)\">t</p>"), "<p style=\"color:var_(--a)\">t</p>");
}

// The layout engine adds and scales lengths in plain integers: style text
// holds no number past what a page needs, whatever else it spells with digits.
TEST(HtmlStyleBudget, StyleNumbersStayWithinWhatAPageNeeds)
{
    struct Case {
        const char* css;
        const char* safe;
    };
    const Case cases[] = {
        {"p{margin-left:2147483647px}", "p{margin-left:100000px}"},
        {"p { border: -99999999999.5em solid; z-index: 2147483647 }", "p { border: -100000em solid; z-index: 100000 }"},
        {"p{width:1e39px;height:+1E400%;top:1e-400px}", "p{width:100000px;height:100000%;top:1e-400px}"},
        {"div{margin:0 12.5px -3em .25in 100000px}", "div{margin:0 12.5px -3em .25in 100000px}"},
        {"p{font-size:100001pt}", "p{font-size:100000pt}"},
        // Names, colours, escapes, file names and strings keep their digits.
        {".c12345678, #i99999999, h2000000, a-3000000 { color: #1234567 }",
         ".c12345678, #i99999999, h2000000, a-3000000 { color: #1234567 }"},
        {"p { background: url(img/20000000.png); content: \"99999999\" }",
         "p { background: url(img/20000000.png); content: \"99999999\" }"},
        {"p { background: url( \"a)99999999.png\" ) }", "p { background: url( \"a)99999999.png\" ) }"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeStyleText(c.css), c.safe) << c.css;
    EXPECT_EQ(FilterHtml("<p style=\"margin-left:2147483647px\">t</p>"), "<p style=\"margin-left:100000px\">t</p>");
}

} // namespace
} // namespace lectern
