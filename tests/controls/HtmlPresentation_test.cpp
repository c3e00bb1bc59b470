/*
 * Checks that sharing style work between elements changes nothing in the result. The first group
 * compares a rule's declarations, parsed once and merged, with the same text parsed by litehtml
 * straight into the element's style. The second reads the cascade of table cells built from the
 * same rules against written-down values. The third paints one page twice, with and without a mark
 * that keeps elements apart, and compares the pixels. In the first and third groups the expected
 * result comes from the other route, so both routes must start from equal input.
 */
#include "HtmlTestSupport.h"

#include "controls/html/HtmlPresentation.h"

namespace lectern::test {
namespace {

// The properties the cases below touch, longhands of the shorthands included.
std::vector<std::string> PropertyNames()
{
    std::vector<std::string> names = {"color", "white-space", "font-weight", "font-size",
                                      "line-height", "font-family", "font-style"};
    // Each side adds five names, two for the boxes and three for the border, so the list ends with
    // 7 + 4 * 5 + 8 = 35 names. A property missing here is not compared, so a merge case that
    // touches a new one needs its longhands added.
    for (const char* side : {"top", "right", "bottom", "left"}) {
        for (const char* box : {"padding", "margin"})
            names.push_back(std::string(box) + "-" + side);
        for (const char* part : {"width", "style", "color"})
            names.push_back(std::string("border-") + side + "-" + part);
    }
    for (const char* part : {"color", "image", "image-baseurl", "position", "repeat",
                             "attachment", "origin", "clip"})
        names.push_back(std::string("background-") + part);
    return names;
}

std::string Property(const litehtml::style& style, const std::string& name)
{
    // Null and an empty value get texts of their own, so a property that is unset and one that is
    // set to nothing count as different.
    const char* value = style.get_property(name.c_str());
    return value ? std::string(value) + (value[0] ? "" : "(empty)") : "(none)";
}

struct MergeCase {
    const char* element;  // what the element has before the rule
    const char* rule;
};

class RuleDeclarationsTest : public ::testing::TestWithParam<MergeCase> {};

// A rule parsed once and merged into an element's style gives what parsing
// it into that style gives, or is left to the engine.
TEST_P(RuleDeclarationsTest, MergeAsTheEngineParses)
{
    HtmlPresentationStyles styles;
    const std::string rule = GetParam().rule;
    const std::string base = "course/pages/";
    litehtml::style engine;
    engine.add(GetParam().element, base.c_str(), nullptr);
    // The copy is taken before the rule is added, so both styles start from the element's own
    // declarations. Taken after the next line it would already hold the rule.
    litehtml::style merged = engine;
    engine.add(rule.c_str(), base.c_str(), nullptr);
    // Null means the rule is left to the engine. The fallback makes the same call as the engine
    // side, so a declined rule passes as well as a merged one.
    if (const litehtml::style* parsed = styles.RuleDeclarations(rule, base))
        merged.combine(*parsed);
    else
        merged.add(rule.c_str(), base.c_str(), nullptr);
    for (const std::string& name : PropertyNames())
        EXPECT_EQ(Property(merged, name), Property(engine, name)) << name;
    // The second element the rule applies to gets the same.
    EXPECT_EQ(styles.RuleDeclarations(rule, base), styles.RuleDeclarations(rule, base));
}

// The pairs are chosen so that order and priority matter. Padding-left 2px under "padding: 3px
// 14px" has to end as 14px, while a red marked !important has to outlast a plain blue. Others
// repeat a property within one rule, give an unknown keyword alone or before a good one, or let a
// shorthand meet a longhand already set.
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleDeclarationsTest,
    ::testing::Values(
        MergeCase{"", "padding: 3px 14px; border: 1px solid #C9D8E6; white-space: nowrap"},
        MergeCase{"padding-left: 2px; color: red", "padding: 3px 14px; color: blue"},
        MergeCase{"color: red !important", "color: blue"},
        MergeCase{"color: red !important", "color: blue !important; color: green"},
        MergeCase{"color: red", "color: blue !important; color: green"},
        MergeCase{"color: red", "color: blue; color: green; border-left: 2px dotted"},
        MergeCase{"white-space: pre", "white-space: sideways; white-space: nowrap"},
        MergeCase{"white-space: pre", "white-space: sideways"},
        MergeCase{"font-weight: bold !important", "font: italic 12px/20px serif"},
        MergeCase{"background-color: red", "background: url(a.gif) no-repeat"},
        MergeCase{"background-position: 10px 0", "background-image: url(a.gif)"},
        MergeCase{"background-position: 10px 0", "background: url(a.gif) left top"},
        MergeCase{"", "background: blue 5px 5px; margin: 1px 2px 3px"}));

// Walks depth first, so cells come out in document order, which the index arithmetic of the test
// below relies on. The walk goes on inside a cell too, and an element without a tag name is passed
// over but its children are still visited.
void CollectCells(const litehtml::element::ptr& element, std::vector<litehtml::element::ptr>& cells)
{
    const char* tag = element->get_tagName();
    if (tag && std::string_view(tag) == "td")
        cells.push_back(element);
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        CollectCells(element->get_child(static_cast<int>(i)), cells);
}

// Cells made of the same parts share their merged style; each still gets
// the cascade of its own rules, attributes and style attribute.
TEST(HtmlPresentationTest, CellsOfTheSamePartsShareTheirStyleAndKeepTheirOwnCascade)
{
    HtmlMasterSheet master(MasterStyleSheet());
    // Seven cells a row, and the row is used three times, which gives the 21 cells asserted below.
    // Cell i therefore has the markup of cell i % 7.
    const std::string row = "<tr><td>1</td><td class=\"a\">2</td><td class=\"b\">3</td>"
                            "<td class=\"b a\">4</td><td class=\"a\" style=\"color:#00ff00\">5</td>"
                            "<td class=\"a\" bgcolor=\"#ffff00\">6</td><td class=\"f e d c b a\">7</td></tr>";
    HtmlDocument doc(master,
                     Page("<table>" + row + row + "</table><table cellpadding=\"7\">" + row + "</table>",
                          "<style>td { padding: 1px } .a { color: #ff0000; padding-left: 5px }"
                          ".b { color: #0000ff } .c { padding-left: 3px } .d { padding-left: 4px }"
                          ".e { color: #00ffff } .f { padding-left: 6px }</style>"),
                     {}, HtmlAppearance{}, HtmlContainerHooks{});
    std::vector<litehtml::element::ptr> cells;
    CollectCells(doc.Root(), cells);
    ASSERT_EQ(cells.size(), 21u);
    // The false turns inheritance off, so a colour reported here was set on the cell itself and
    // not taken from a parent.
    const auto property = [](const litehtml::element::ptr& cell, const char* name) {
        const char* value = cell->get_style_property(name, false, "(none)");
        return std::string(value);
    };
    // More rules than merges are shared along: the rest merge one by one.
    const char* colours[] = {"(none)", "#ff0000", "#0000ff", "#0000ff", "#00ff00", "#ff0000", "#00ffff"};
    // The classes have equal weight, so the order in the style sheet decides and not the order in
    // the class attribute. "b a" takes its colour from .b, which comes later, and its 5px from .a,
    // since .b sets no padding. "f e d c b a" gets its colour from .e and its 6px from .f.
    const char* lefts[] = {"1px", "5px", "1px", "5px", "5px", "5px", "6px"};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(property(cells[i], "color"), colours[i % 7]) << i;
        EXPECT_EQ(property(cells[i], "padding-left"), lefts[i % 7]) << i;
        // The page's rule comes over the table's cellpadding.
        EXPECT_EQ(property(cells[i], "padding-top"), "1px") << i;
    }
    // Cells 4 and 5 both have class a. The bgcolor of one must not reach the other through a
    // shared style.
    EXPECT_EQ(property(cells[5], "background-color"), "#ffff00");
    EXPECT_EQ(property(cells[4], "background-color"), "(none)");
}

// The page with each "@" in it replaced.
std::string WithEach(std::string page, const std::string& mark)
{
    // The search resumes at the replaced spot, not after it, so an empty mark skips no character.
    // The mark itself must hold no "@", or the loop would find it again without end.
    for (std::size_t at = page.find('@'); at != std::string::npos; at = page.find('@', at))
        page.replace(at, 1, mark);
    return page;
}

// Elements of the same parts under parents alike copy the first one's
// reading of the style: the page looks as when each element reads its own
// (a style attribute, here one that shows nothing, keeps an element's
// reading its own).
TEST(HtmlPresentationTest, ElementsThatCopyTheirReadingLookAsThoseThatReadTheirOwn)
{
    // Many of these values depend on the parent: percentages, em lengths and inherit. A reading
    // copied between elements whose parents differ would show in the picture.
    const std::string head =
        "<style>.big { font-size: 120% } .em { padding: 0.4em; margin-left: 1em }"
        "td.mark { color: #c00000; text-align: right } tr.odd td { background: #e0e0ff }"
        ".right { float: right; width: 30px; border: 1px solid green } .moved { position: relative;"
        "left: 3px; top: -2px } .keep { text-align: inherit; color: inherit; font-size: 0.8em }"
        "ul.x li { list-style-type: square } h2 { border-bottom: 2px dotted blue }"
        ".joined { border-collapse: collapse } .line { display: table-row }"
        ".cell { display: table-cell; border: 1px solid red; padding: 2px }</style>";
    std::string rows;
    for (int row = 0; row < 24; ++row) {
        rows += row % 2 ? "<tr@ class=\"odd\" align=\"center\">" : "<tr@ align=\"right\" bgcolor=\"#e0ffe0\">";
        rows += "<td@ class=\"mark\">" + std::to_string(row % 5) + "/6</td><td@ class=\"em\">x</td>"
                "<td@><span@ class=\"right\">f</span>text " + std::to_string(row) + "</td>"
                "<td@ nowrap>a b c</td><td@ valign=\"top\" bgcolor=\"#ffe0c0\"><font@ size=\"2\">"
                "small</font><br@><a@ href=\"x.htm\">link</a></td></tr>";
    }
    // The same rows stand in two tables, one with separate borders and one with collapsed borders
    // inside a block of smaller, centred text, so equal markup meets unlike parents.
    std::string body =
        "<div@ class=\"big\"><h2@>Results</h2><p@>para <b@>bold <i@>it</i></b></p>"
        "<table@ border=\"1\" cellpadding=\"3\" cellspacing=\"2\">" + rows + "</table>"
        "<ul@ class=\"x\"><li>one</li><li>two <span@ class=\"keep\">kept</span></li></ul>"
        "<div@ align=\"center\" class=\"keep\"><span@ class=\"moved\">moved</span>"
        "<table@ class=\"joined\" border=\"2\">" + rows + "</table></div>"
        "<p@ class=\"em\"><span@ class=\"keep\">a</span> <span@ class=\"keep\">b</span></p></div>";
    // Rows and cells made by display alone, with no table around them. The first cells hold 1, 4,
    // 7, 10 and 13 letters, so their widths differ, and the paragraph between keeps one line's row
    // from standing next to another's.
    for (int line = 0; line < 5; ++line)
        body += "<div@ class=\"line\"><span@ class=\"cell\">" + std::string(1 + line * 3, 'a')
            + "</span><span@ class=\"cell\">b</span></div><p@>-</p>";
    HtmlMasterSheet master(MasterStyleSheet());
    // Each call builds a fresh document, so no reading passes from one picture to the other
    // through its elements. Layout has to come first, because the height to paint is known only
    // after it.
    const auto painted = [&](const std::string& mark) {
        HtmlDocument doc(master, Page(WithEach(body, mark), head), {}, HtmlAppearance{},
                         HtmlContainerHooks{});
        doc.Layout(500, 300);
        return Painted(doc, 0, 500, doc.Height());
    };
    const QImage copied = painted("");
    const QImage own = painted(" style=\"cursor:auto\"");
    // Guards against two pictures that are equal because little or nothing was laid out.
    ASSERT_GT(copied.height(), 1000);
    EXPECT_EQ(copied, own);
}

}  // namespace
}  // namespace lectern::test
