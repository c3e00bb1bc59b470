#include "HtmlTestSupport.h"

namespace lectern::test {
namespace {

using HtmlTableElementTest = HtmlCourseTest;

// A screen scrolled anywhere into a long table shows what the whole page
// painted at once shows there: row backgrounds, borders, a cell that spans
// rows from far above the screen, a nested table and positioned text.
TEST_F(HtmlTableElementTest, AScreenOfALongTableShowsWhatTheWholePageShows)
{
    std::string rows;
    for (int row = 0; row < 400; ++row) {
        rows += "<tr" + std::string(row % 3 == 0 ? " bgcolor=\"#c0e0ff\"" : "") + "><td>row "
            + std::to_string(row) + "</td>";
        if (row % 100 == 0)
            rows += "<td rowspan=\"100\" style=\"background:#ffe0c0\">span "
                + std::to_string(row) + "</td>";
        if (row == 150)
            rows += "<td><table border=\"1\"><tr><td>inner</td></tr><tr><td>table</td></tr>"
                    "</table></td>";
        else if (row == 170)
            rows += "<td><div style=\"position:relative;top:-60px\">moved up</div></td>";
        else
            rows += "<td>" + std::string(row % 7, 'w') + "</td>";
        rows += "</tr>";
    }
    const std::string table = "<table border=\"2\" cellspacing=\"3\">" + rows + "</table>";
    const auto doc = Layout(Page("<h1>Journal</h1>" + table + "<p>end</p>"), 300);
    const int height = doc->Height();
    ASSERT_GT(height, 4000);
    const QImage whole = Painted(*doc, 0, 300, height);
    for (int scroll : {0, 1, 37, 1500, 2999, 3050, height - 200}) {
        const QImage screen = Painted(*doc, scroll, 300, 200);
        EXPECT_EQ(screen, whole.copy(0, scroll, 300, 200)) << "scrolled to " << scroll;
    }
}

// A table split into tables of a few rows lays out and paints as the one
// table, whatever its borders, spacing and widths.
TEST_F(HtmlTableElementTest, ASplitTableLooksAsTheOneTable)
{
    const std::string tables[] = {
        "<table border=\"2\" cellspacing=\"3\" cellpadding=\"2\" bgcolor=\"#ffffc0\">",
        "<table style=\"border-collapse:collapse;border:3px solid red;margin:10px 0 20px 0\">",
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\">",
    };
    std::string rows = "<tr><th width=\"60\">when</th><th>what</th></tr>";
    for (int row = 0; row < 40; ++row)
        rows += "<tr" + std::string(row % 2 ? " bgcolor=\"#d0ffd0\"" : "")
            + "><td style=\"border:1px solid blue\">" + std::to_string(row) + "</td><td>"
            + std::string(1 + row % 5, 'w') + "</td></tr>";
    HtmlFilterLimits fewRows;
    fewRows.maxTableRows = 7;
    for (const std::string& table : tables) {
        const std::string page = Page("<p>before</p>" + table + rows + "</table><p>after</p>");
        HtmlDocument whole(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{});
        HtmlDocument split(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{}, fewRows);
        whole.Layout(300, 300);
        split.Layout(300, 300);
        ASSERT_EQ(split.Height(), whole.Height()) << table;
        EXPECT_EQ(Painted(split, 0, 300, split.Height()), Painted(whole, 0, 300, whole.Height()))
            << table;
    }
}

}  // namespace
}  // namespace lectern::test
