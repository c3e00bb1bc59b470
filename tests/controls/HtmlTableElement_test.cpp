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
// table, whatever its borders, spacing and widths (a row far down that is
// wider than those above widens them too), and the rules that name it by
// its id reach all its rows.
TEST_F(HtmlTableElementTest, ASplitTableLooksAsTheOneTable)
{
    const std::string tables[] = {
        "<table border=\"2\" cellspacing=\"3\" cellpadding=\"2\" bgcolor=\"#ffffc0\">",
        "<table style=\"border-collapse:collapse;border:3px solid red;margin:10px 0 20px 0\">",
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\">",
        "<table id=\"marks\">",
    };
    std::string rows = "<tr><th width=\"60\">when</th><th>what</th></tr>";
    for (int row = 0; row < 40; ++row)
        rows += "<tr" + std::string(row % 2 ? " bgcolor=\"#d0ffd0\"" : "")
            + "><td style=\"border:1px solid blue\">" + std::to_string(row) + "</td><td>"
            + std::string(row == 30 ? 12 : 1 + row % 5, 'w') + "</td></tr>";
    HtmlFilterLimits fewRows;
    fewRows.maxTableRows = 7;
    for (const std::string& table : tables) {
        const std::string page = Page("<p>before</p>" + table + rows + "</table><p>after</p>",
                                      "<style>#marks td { background: #ffe0c0 }</style>");
        HtmlDocument whole(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{});
        HtmlDocument split(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{}, fewRows);
        whole.Layout(300, 300);
        split.Layout(300, 300);
        ASSERT_EQ(split.Height(), whole.Height()) << table;
        EXPECT_EQ(Painted(split, 0, 300, split.Height()), Painted(whole, 0, 300, whole.Height()))
            << table;
    }
}

// A table's caption is painted above its rows, in a table of a few rows and
// in a long one, on the whole page and on a screen of it.
TEST_F(HtmlTableElementTest, ATablesCaptionIsPainted)
{
    const QRgb captionColour = qRgb(255, 0, 0);
    for (const int rows : {3, 30}) {
        std::string page = "<table><caption style=\"background:#ff0000\">caption</caption>";
        for (int row = 0; row < rows; ++row)
            page += "<tr><td>row " + std::to_string(row) + "</td></tr>";
        HtmlFilterLimits fewRows;
        fewRows.maxTableRows = 7;
        HtmlDocument document(master_, Page(page + "</table>"), {}, HtmlAppearance{},
                              HtmlContainerHooks{}, fewRows);
        document.Layout(300, 300);
        const QImage whole = Painted(document, 0, 300, document.Height());
        EXPECT_EQ(whole.pixel(2, 2), captionColour) << rows << " rows";
        EXPECT_EQ(Painted(document, 0, 300, 50), whole.copy(0, 0, 300, 50)) << rows << " rows";
    }
}

// A screen whose edge cuts through a row shows that row as the whole page
// does, below a caption too (the engine moves the cells and rows down by
// the captions, not the rows of its grid).
TEST_F(HtmlTableElementTest, AScreenEdgeThroughARowShowsIt)
{
    const std::string tables[] = {
        "<table style=\"border-collapse:collapse\">",
        "<table style=\"border-collapse:collapse\"><caption style=\"height:40px\">c</caption>"
        "<thead><tr><td>h</td></tr></thead><tfoot><tr><td colspan=\"2\">f</td></tr></tfoot>",
    };
    std::string rows;
    for (int row = 0; row < 12; ++row)
        rows += "<tr><td>row " + std::to_string(row) + "</td><td>cell</td></tr>";
    for (const std::string& table : tables) {
        const auto doc = Layout(Page(table + rows + "</table>",
                                     "<style>td{border:3px solid #888;padding:2px 5px}</style>"),
                                300);
        const QImage whole = Painted(*doc, 0, 300, doc->Height());
        for (int scroll = 1; scroll + 30 < doc->Height(); ++scroll) {
            ASSERT_EQ(Painted(*doc, scroll, 300, 30), whole.copy(0, scroll, 300, 30))
                << table << " scrolled to " << scroll;
        }
    }
}
// The rows of a table: a row marked at 12, rows from emptyFrom on (if any)
// of empty cells.
std::string PlacedRows(int first, int count, int emptyFrom = -1)
{
    std::string rows;
    for (int row = first; row < first + count; ++row) {
        rows += row == 12 ? "<tr class=\"mark\">" : "<tr>";
        rows += emptyFrom >= 0 && row >= emptyFrom && row < emptyFrom + 7
            ? std::string("<td></td><td></td>")
            : "<td>" + std::to_string(row) + "</td><td>cell</td>";
        rows += "</tr>";
    }
    return rows;
}

// The rules that pick rows by their place among the rows of the table pick
// the same rows when the table is split: in one body, in several bodies,
// and across a part of empty rows.
TEST_F(HtmlTableElementTest, RowsOfASplitTableKeepTheirPlaces)
{
    const char* const rules[] = {
        "tr:nth-child(3n) td { background: #ffd0d0 }",
        "tr:nth-last-child(4n+1) td { background: #d0ffd0 }",
        "tr:nth-of-type(9) td { background: #d0d0ff }",
        "tr:nth-last-of-type(6n+3) td { background: #d0d0ff }",
        "tr:first-child td { font-weight: bold }",
        "tr:last-child td { background: #ffd0d0 }",
        "tr:first-of-type td { border-top: 3px solid #008000 }",
        "tr:last-of-type td { border-bottom: 4px solid #800000 }",
        "tr:only-child td { background: #ffd0d0 }",
        "tr:only-of-type td { padding: 6px }",
        "tr + tr td { border-top: 2px solid #008000 }",
        "tr:first-child + tr td { background: #ffd0d0 }",
        "tr.mark ~ tr td { background: #ffffa0 }",
    };
    const std::pair<const char*, std::string> bodies[] = {
        {"one body", PlacedRows(0, 40)},
        {"a part of empty rows", PlacedRows(0, 40, 7)},
        {"several bodies", "<thead><tr><td>head</td></tr></thead><tbody class=\"a\">" + PlacedRows(0, 20)
            + "</tbody><tbody>" + PlacedRows(20, 22) + "</tbody><tbody>" + PlacedRows(42, 1)
            + "</tbody><tbody>" + PlacedRows(43, 6) + "</tbody>"},
    };
    HtmlFilterLimits fewRows;
    fewRows.maxTableRows = 7;
    for (const auto& [what, body] : bodies) {
        for (const char* rule : rules) {
            const std::string page = Page("<table cellspacing=\"0\">" + body + "</table>",
                                          std::string("<style>") + rule + "</style>");
            HtmlDocument whole(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{});
            HtmlDocument split(master_, page, {}, HtmlAppearance{}, HtmlContainerHooks{}, fewRows);
            whole.Layout(300, 300);
            split.Layout(300, 300);
            ASSERT_EQ(split.Height(), whole.Height()) << rule << ", " << what;
            EXPECT_EQ(Painted(split, 0, 300, split.Height()),
                      Painted(whole, 0, 300, whole.Height()))
                << rule << ", " << what;
        }
    }
}

}  // namespace
}  // namespace lectern::test
