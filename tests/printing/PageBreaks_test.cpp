/*
 * Checks how a document is cut into pages. KeptSpans lists the vertical stretches of a laid-out
 * document that should stay whole, and PageTops turns such spans, the document height and the page
 * height into the top of each page, moving a break up when it would cut a span. The table-driven
 * cases feed PageTops made-up spans; most later tests run both on real HTML.
 */
#include "printing/PageBreaks.h"

#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lectern::test {
namespace {

struct BreakCase {
    // Becomes the gtest case name, so it must be unique and hold no spaces.
    const char* name;
    std::vector<KeptSpan> spans;
    int height;
    int page;
    std::vector<int> tops;
};

class PageTopsTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PageTopsTest, BreaksWhereNoKeptSpanIsCut)
{
    const BreakCase& c = GetParam();
    EXPECT_EQ(PageTops(c.spans, c.height, c.page), c.tops);
}

std::vector<KeptSpan> Lines(int count, int height, int from = 0)
{
    std::vector<KeptSpan> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({from + i * height, from + (i + 1) * height});
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageTopsTest,
    ::testing::Values(
        BreakCase{"EmptyDocumentHasOnePage", {}, 0, 100, {0}},
        BreakCase{"ShortDocumentHasOnePage", Lines(3, 20), 60, 100, {0}},
        BreakCase{"NothingKeptIsCutAtFullPages", {}, 250, 100, {0, 100, 200}},
        BreakCase{"LineAcrossTheEndMovesToTheNextPage", Lines(12, 30), 360, 100, {0, 90, 180, 270}},
        BreakCase{"SpansInAnyOrder", {{60, 90}, {0, 30}, {90, 120}, {30, 60}}, 120, 100, {0, 90}},
        BreakCase{"SpanTallerThanAPageIsCut", {{10, 260}}, 260, 100, {0, 100, 200}},
        // The row that holds the line is the one kept whole.
        BreakCase{"RowAroundALineMovesAsAWhole", {{0, 60}, {60, 130}, {70, 90}, {95, 115}}, 130, 100, {0, 60}},
        // A tall row is cut, but not through one of its lines.
        BreakCase{"TallRowIsCutBetweenItsLines", {{0, 300}, {80, 95}, {95, 110}}, 300, 100, {0, 95, 195, 295}},
        BreakCase{"ZeroPageHeightCountsAsOnePixel", {}, 3, 0, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The body has no margin, so the heights in the markup add up to the expected offsets directly.
std::unique_ptr<HtmlDocument> Laid(HtmlMasterSheet& master, const std::string& body, int width)
{
    auto document = std::make_unique<HtmlDocument>(
        master, "<html><body style=\"margin:0\">" + body + "</body></html>", "", HtmlAppearance{},
        HtmlContainerHooks{});
    document->Layout(width, 600);
    return document;
}

// The span may be up to 4 pixels taller than asked. Without that limit the whole table, 0 to 90,
// would pass for its first row, 0 to 40.
bool Covers(const std::vector<KeptSpan>& spans, int top, int bottom)
{
    return std::any_of(spans.begin(), spans.end(),
                       [&](const KeptSpan& s) { return s.top <= top && s.bottom >= bottom && s.bottom - s.top <= bottom - top + 4; });
}

TEST(KeptSpansTest, TableRowsPicturesAndLinesAreKept)
{
    HtmlMasterSheet master(MasterStyleSheet());
    const auto document = Laid(master,
                               "<table cellspacing=0 cellpadding=0><tr><td style=\"height:40px\">one</td></tr>"
                               "<tr><td style=\"height:50px\">two</td></tr></table>"
                               "<img width=30 height=70 style=\"display:block\">"
                               "<p style=\"margin:0\">words</p>",
                               400);
    const std::vector<KeptSpan> spans = KeptSpans(*document);
    EXPECT_TRUE(Covers(spans, 0, 40));
    EXPECT_TRUE(Covers(spans, 40, 90));
    EXPECT_TRUE(Covers(spans, 90, 160));
    // The paragraph's line below the picture.
    EXPECT_TRUE(std::any_of(spans.begin(), spans.end(), [](const KeptSpan& s) { return s.top >= 160; }));
}

TEST(KeptSpansTest, WrappedTextGivesALineOfSpans)
{
    HtmlMasterSheet master(MasterStyleSheet());
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "слово ";
    const auto document = Laid(master, "<p>" + words + "</p>", 300);
    const std::vector<KeptSpan> spans = KeptSpans(*document);
    // Breaking at every page height keeps each word's line on one page.
    const std::vector<int> tops = PageTops(spans, document->Height(), 100);
    ASSERT_GT(tops.size(), 2u);
    // Both comparisons are strict: a span that starts or ends exactly at the break is not cut.
    for (const int top : tops) {
        for (const KeptSpan& span : spans)
            EXPECT_FALSE(span.top < top && span.bottom > top) << "cut at " << top;
    }
}

// Rows that share a border touch; each break still falls between two rows
// near the end of its page, not at the top of the table.
TEST(KeptSpansTest, RowsSharingABorderBreakBetweenThem)
{
    HtmlMasterSheet master(MasterStyleSheet());
    std::string rows;
    for (int i = 0; i < 60; ++i)
        rows += "<tr><td style=\"border:1px solid black; padding:3px\">" + std::to_string(i)
            + "</td><td style=\"border:1px solid black\">row</td></tr>";
    const auto document = Laid(master,
                               "<p>Title</p><table style=\"border-collapse:collapse\">" + rows + "</table>",
                               400);
    const std::vector<int> tops = PageTops(KeptSpans(*document), document->Height(), 300);
    ASSERT_GT(tops.size(), 3u);
    // On pages of 300, a break may give up less than 50 pixels. The last page is left out, as its
    // end is not among the tops.
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i] - tops[i - 1], 250) << "page " << i;
}

}  // namespace
}  // namespace lectern::test
