/*
 * Feeds markup to FilterHtml and checks the rewritten text: elements closed explicitly, attribute
 * values quoted, numbers and nesting held within bounds, and overly costly pages cut off. Short
 * inputs are mostly compared with their exact output. Long ones are built with Repeat and checked
 * by counting tags through Count and MaxDepth, which works because the output spells its tags
 * uniformly. The limits and the flag that reports a cut are optional arguments, passed where a
 * test needs other bounds or has to know whether content was dropped.
 */
#include "controls/html/HtmlFilter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lectern {
namespace {

// Steps past each match, so matches do not overlap. The part must not be empty, since the search
// would then find the same place again without end.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

using test::Repeat;

// The deepest nesting of elements in well-formed filter output.
int MaxDepth(const std::string& html)
{
    int depth = 0;
    int deepest = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        // End tags are tested first, as they begin with an angle bracket too. The elements br, img
        // and input have no end tag and would raise the depth for good if they were counted.
        if (html.compare(at, 2, "</") == 0) {
            --depth;
        } else if (html.compare(at, 3, "<br") != 0 && html.compare(at, 4, "<img") != 0
                   && html.compare(at, 6, "<input") != 0) {
            deepest = std::max(deepest, ++depth);
        }
    }
    return deepest;
}

TEST(HtmlFilter, SpansBecomeWholeNumbersWithinBounds)
{
    struct Case {
        const char* cell;
        const char* expected;
    };
    // The leading whole number counts, after spaces and up to the first other character, so " 3x"
    // gives 3. No number, zero and negatives give 1, and values above the cap give the cap, even
    // one too long for a 64-bit integer.
    const Case cases[] = {
        {"<td colspan=0>", "<td colspan=\"1\">"},
        {"<td colspan=\"-5\">", "<td colspan=\"1\">"},
        {"<td colspan=abc>", "<td colspan=\"1\">"},
        {"<td colspan=\" 3x\">", "<td colspan=\"3\">"},
        {"<td colspan=99999999999999999999>", "<td colspan=\"1000\">"},
        {"<td rowspan=0>", "<td rowspan=\"1\">"},
        {"<td rowspan=123456789>", "<td rowspan=\"65534\">"},
        {"<td colspan=7 rowspan=2>", "<td colspan=\"7\" rowspan=\"2\">"},
    };
    for (const Case& c : cases) {
        const std::string out = FilterHtml(std::string("<table><tr>") + c.cell + "x</table>");
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.cell << " -> " << out;
    }
}

TEST(HtmlFilter, AbsurdSizesAreCutAndNegativeOnesDropped)
{
    const std::string out =
        FilterHtml("<table width=\"99999999999%\" height=-4 cellpadding=\"3\"><tr><td>x</table>");
    EXPECT_NE(out.find("width=\"100000%\""), std::string::npos) << out;
    EXPECT_EQ(out.find("height"), std::string::npos) << out;
    EXPECT_NE(out.find("cellpadding=\"3\""), std::string::npos) << out;
}

TEST(HtmlFilter, CharacterReferencesAreMadeSafe)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Numbers beyond U+10FFFF, surrogates and zero become U+FFFD, which is EF BF BD in UTF-8. A
    // number without its semicolon is still read. An ampersand with no digits or name behind it is
    // escaped and so stays text.
    const Case cases[] = {
        {"&#3000000000;", "\xEF\xBF\xBD"},
        {"&#x110000;", "\xEF\xBF\xBD"},
        {"&#xD800;", "\xEF\xBF\xBD"},
        {"&#0;", "\xEF\xBF\xBD"},
        {"&#99999999999999999999999999", "\xEF\xBF\xBD"},
        {"&#65", "&#65;"},
        {"&#x41;", "&#65;"},
        {"&#;", "&amp;#;"},
        {"&#x;", "&amp;#x;"},
        {"a & b", "a &amp; b"},
        {"&amp;&nbsp;&copy", "&amp;&nbsp;&copy"},
        {"&", "&amp;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterHtml(c.in), c.out) << c.in;
    const std::string longName = "&" + std::string(40, 'a') + ";";
    EXPECT_EQ(FilterHtml(longName), "&amp;" + longName.substr(1));
}

TEST(HtmlFilter, AttributeValuesAreQuotedAndTheirReferencesMadeSafe)
{
    EXPECT_EQ(FilterHtml("<a href=x.htm?a=1&#3000000000;&b=\"2\">t</a>"),
              "<a href=\"x.htm?a=1\xEF\xBF\xBD&b=&quot;2&quot;\">t</a>");
    // Values come out in double quotes whatever the page used, so a quote inside has to become a
    // reference or it would end the value early.
    EXPECT_EQ(FilterHtml("<input checked value='a \"b\"'>"),
              "<input checked value=\"a &quot;b&quot;\">");
}

TEST(HtmlFilter, InvalidUtf8AndNulBytesAreRepaired)
{
    // The length of 6 keeps the zero byte in the string. The filter drops that byte and replaces
    // 0xC3, because the 0x28 after it is no continuation byte and survives as a parenthesis. The
    // last two bytes form a valid letter and pass through.
    const std::string in = std::string("a\0b\xC3\x28\xFF", 6) + "\xD0\x96";
    EXPECT_EQ(FilterHtml(in), "ab\xEF\xBF\xBD(\xEF\xBF\xBD\xD0\x96");
}

TEST(HtmlFilter, ElementsAreClosedExplicitly)
{
    // A new paragraph closes the one before, but what is open at the end of the input stays open.
    EXPECT_EQ(FilterHtml("<p>a<p>b"), "<p>a</p><p>b");
    EXPECT_EQ(FilterHtml("<ul><li>a<li>b</ul>"), "<ul><li>a</li><li>b</li></ul>");
    EXPECT_EQ(FilterHtml("<b><i>x</b>y</i>"), "<b><i>x</i></b>y");
    EXPECT_EQ(FilterHtml("<select><option>a<option>b</select>"),
              "<select><option>a</option><option>b</option></select>");
    // A cell straight inside a table gets the missing tbody and tr, while a cell outside a table
    // loses its tags and keeps its text.
    EXPECT_EQ(FilterHtml("<table><td>x"), "<table><tbody><tr><td>x");
    EXPECT_EQ(FilterHtml("<td>lost</td>"), "lost");
}

TEST(HtmlFilter, ScriptsCommentsDoctypesAndForeignMarkupGo)
{
    EXPECT_EQ(FilterHtml("<!DOCTYPE html><!-- c --><script>if (a < b) x();</script><p>t</p>"),
              "<p>t</p>");
    EXPECT_EQ(FilterHtml("<svg><circle/></svg>"), "<span><circle></circle></span>");
    EXPECT_EQ(FilterHtml("<div onclick=\"x()\" id=a>t</div>"), "<div id=\"a\">t</div>");
}

TEST(HtmlFilter, RawTextKeepsItsMarkupAsText)
{
    EXPECT_EQ(FilterHtml("<style>p > a { color: red }</style>"),
              "<style>p > a { color: red }</style>");
    EXPECT_EQ(FilterHtml("<textarea><b>&#3000000000;</textarea>"),
              "<textarea><b>\xEF\xBF\xBD</textarea>");
}

TEST(HtmlFilter, WhiteSpaceBetweenTablePartsGoes)
{
    EXPECT_EQ(FilterHtml("<table>\r\n <tr>\n  <td> a b </td>\n </tr>\n</table>"),
              "<table><tbody><tr><td> a b </td></tr></tbody></table>");
}

TEST(HtmlFilter, NestingIsCappedWithoutLosingText)
{
    const std::string page = Repeat("<div>", 10000) + "deep" + Repeat("</div>", 10000) + "after";
    const std::string out = FilterHtml(page);
    // The two bounds hold the cap from both sides: some 500 of the 10000 levels stay, and those
    // beyond are dropped with both their tags, so starts and ends still pair up.
    EXPECT_LT(MaxDepth(out), 512);
    EXPECT_GT(MaxDepth(out), 500);
    EXPECT_NE(out.find("deep"), std::string::npos);
    EXPECT_EQ(Count(out, "<div>"), Count(out, "</div>"));
    EXPECT_NE(out.find("</div>after"), std::string::npos);
}

TEST(HtmlFilter, DeeplyNestedTablesBecomeBlocksThatKeepTheirCells)
{
    std::string page;
    for (int i = 0; i < 12; ++i)
        page += "<table><tr><td>a" + std::to_string(i) + "</td><td>";
    page += "core";
    for (int i = 0; i < 12; ++i)
        page += "</td></tr></table>";
    const std::string out = FilterHtml(page);
    const HtmlFilterLimits limits;
    EXPECT_LE(Count(out, "<table>"), static_cast<std::size_t>(limits.maxTableNesting));
    EXPECT_GE(Count(out, "<table>"), 4u);
    EXPECT_EQ(Count(out, "<table>"), Count(out, "</table>"));
    EXPECT_EQ(Count(out, "<div>"), Count(out, "</div>"));
    for (int i = 0; i < 12; ++i)
        EXPECT_NE(out.find("a" + std::to_string(i)), std::string::npos) << i;
    EXPECT_NE(out.find("core"), std::string::npos);
}

TEST(HtmlFilter, BigContentDeepInTablesKeepsFewerLevels)
{
    // Twenty thousand repeats of 24 bytes make 480000 bytes, which must come through in one piece
    // although some of the six table levels are given up.
    const std::string words = Repeat("слово другое ", 20000);
    std::string page;
    for (int i = 0; i < 6; ++i)
        page += "<table><tr><td>";
    page += words;
    const std::string out = FilterHtml(page);
    EXPECT_LT(Count(out, "<table>"), 6u);
    EXPECT_GE(Count(out, "<table>"), 1u);
    EXPECT_NE(out.find(words), std::string::npos);
}

TEST(HtmlFilter, LongListsAreSplitAndStrayItemsBecomeBlocks)
{
    const std::string out = FilterHtml("<ol type=\"a\">" + Repeat("<li>x", 2500) + "</ol><div>"
                                       + Repeat("<li>y", 1200) + "</div>");
    // The 2500 items come out as three lists, each with the type of the first. Of the 1200 stray
    // items 1000 stay li and 200 become blocks; either way the text follows a closing bracket, so
    // counting ">y" finds them all.
    EXPECT_EQ(Count(out, "<ol type=\"a\">"), 3u);
    EXPECT_EQ(Count(out, "</ol>"), 3u);
    EXPECT_EQ(Count(out, "<li>"), 2500u + 1000u);
    EXPECT_EQ(Count(out, ">x"), 2500u);
    EXPECT_EQ(Count(out, ">y"), 1200u);
    EXPECT_EQ(Count(out, "<div>"), Count(out, "</div>"));
}

// Each table after the first goes on from the one before: it has the rows
// that follow, the attributes of the first (its id too, which the page's
// rules may name), and the mark.
TEST(HtmlFilter, LongTablesAreSplitIntoTablesThatGoOn)
{
    // The page carries the mark itself, yet the first table comes out without it, so the mark is
    // found only on tables the filter split off.
    const std::string out =
        FilterHtml("<table id=\"j\" class=\"journal\" lectern-continued><tr><th>a</th></tr>"
                   + Repeat("<tr><td>x</td></tr>", 899) + "</table><p>after</p>");
    EXPECT_EQ(Count(out, "<table"), 3u);
    EXPECT_EQ(Count(out, "</table>"), 3u);
    EXPECT_EQ(Count(out, "<table id=\"j\" class=\"journal\">"), 1u);
    EXPECT_EQ(Count(out, "<table id=\"j\" class=\"journal\" lectern-continued=\"\">"), 2u);
    EXPECT_EQ(Count(out, "<tr>"), 900u);
    EXPECT_EQ(Count(out, "<tbody>"), 3u);
    EXPECT_LT(out.find("<th>"), out.find("lectern-continued"));
    EXPECT_LT(out.rfind("</table>"), out.find("<p>after"));
}

// Rows a cell spans stay in one table, and so do head and foot rows.
TEST(HtmlFilter, TablesAreNotSplitAcrossSpannedRows)
{
    HtmlFilterLimits limits;
    limits.maxTableRows = 10;
    const std::string spanned =
        FilterHtml("<table>" + Repeat("<tr><td>x</td></tr>", 8)
                       + "<tr><td rowspan=\"5\">s</td><td>y</td></tr>"
                       + Repeat("<tr><td>z</td></tr>", 10) + "</table>",
                   limits);
    // The spanning row is the ninth and covers rows 9 to 13, so the break due after row 10 waits
    // until 13. The other six of the 19 rows go to the second table.
    EXPECT_EQ(Count(spanned, "<table"), 2u);
    const std::size_t second = spanned.find("<table", 1);
    EXPECT_EQ(Count(spanned.substr(0, second), "<tr>"), 13u);
    const std::string head = FilterHtml(
        "<table><thead>" + Repeat("<tr><th>h</th></tr>", 30) + "</thead></table>", limits);
    EXPECT_EQ(Count(head, "<table"), 1u);
}

// A journal of 20,000 rows stays within the budget; the same rows in one
// table the engine could not lay out in time do not.
TEST(HtmlFilter, ATwentyThousandRowJournalIsKeptWhole)
{
    const std::string rows = Repeat("<tr align=\"center\"> <td>1/6</td> <td>3</td> "
                                    "<td>24.12.2024</td> <td>00:00:01</td> </tr>\r\n",
                                    20000);
    // Starts as true, so the check shows that FilterHtml also writes the flag when nothing is cut.
    bool cut = true;
    FilterHtml("<table class=\"journal\">" + rows + "</table>", {}, &cut);
    EXPECT_FALSE(cut);
    HtmlFilterLimits oneTable;
    oneTable.maxTableRows = 1000000;
    FilterHtml("<table class=\"journal\">" + rows + "</table>", oneTable, &cut);
    EXPECT_TRUE(cut);
}

TEST(HtmlFilter, AnOverlyCostlyPageIsCutOff)
{
    const std::string out = FilterHtml(Repeat("<br>", 400000));
    // The lower bound shows that the start of a costly page is kept, not the whole page refused.
    EXPECT_GT(Count(out, "<br>"), 10000u);
    EXPECT_LT(Count(out, "<br>"), 400000u);
    const std::string text = FilterHtml(Repeat("a ", 2000000));
    EXPECT_LT(text.size(), 4000000u);
    EXPECT_TRUE(text.ends_with("a ") || text.ends_with("a"));
}

TEST(HtmlFilter, ATypicalPageStaysAsItIs)
{
    // Already has its tbody, quotes and end tags written out, so there is nothing to add and the
    // output must equal the input byte for byte.
    const std::string page =
        "<html><head><title>Урок</title><style>td { color: red }</style></head>"
        "<body bgcolor=\"#ffffe0\"><h1 align=\"center\">Тема</h1><p>Текст &laquo;урока&raquo;.</p>"
        "<table border=\"1\"><tbody><tr><td>1</td><td><a "
        "href=\"l2.htm#a\">дальше</a></td></tr></tbody></table>"
        "<form><input type=\"radio\" name=\"q\" id=\"1\"><select "
        "id=\"2\"><option>один</option></select></form>"
        "</body></html>";
    EXPECT_EQ(FilterHtml(page), page);
}

TEST(HtmlFilter, TheSameTextGivesTheSameResult)
{
    const std::string page = "<table><tr><td colspan=0>" + Repeat("<div>x", 700) + "&#99999999;";
    EXPECT_EQ(FilterHtml(page), FilterHtml(page));
}

}  // namespace
}  // namespace lectern
