/*
 * Follows the grid control from a cells file to the model, the painted window and the printed
 * page. Tests write cells.txt beside a description, build the window and read the result back;
 * helpers turn printed lines into column groups and the painted picture into cell colours. The
 * control counts row 0 and column 0 as cells, while the item view shows them as headers, so model
 * indexes lie one lower each way.
 */
#include "controls/Grid.h"

#include "controls/CellTable.h"
#include "controls/HtmlScrollView.h"
#include "ControlWindow.h"
#include "resources/TextCodec.h"

#include <QHeaderView>
#include <QImage>

namespace lectern::test {
namespace {

using Lines = std::vector<std::string>;

// A cells file of rows by columns whose cells read "r<row>c<column>".
std::string CellsFile(int rows, int columns)
{
    // The counts come first, then the cells row by row, one a line: 2 rows and 1 column give 2#1,
    // r0c0, r1c0.
    std::string text = std::to_string(rows) + "#" + std::to_string(columns) + "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            text += "r" + std::to_string(r) + "c" + std::to_string(c) + "\n";
    }
    return text;
}

// The columns of row 0 in each table of a printed page.
std::vector<std::vector<int>> PrintedGroups(const Lines& page)
{
    std::vector<std::vector<int>> groups;
    bool firstRow = false;
    for (const std::string& line : page) {
        // A table opens a new group, and a row counts as its first only while that group is empty,
        // so later rows add nothing. In the first row, r0c4 adds 4. A row line needs a table line
        // before it, since groups.back() must exist.
        if (line.starts_with("<table"))
            groups.emplace_back();
        else if (line == "  <tr>")
            firstRow = groups.back().empty();
        else if (line == "  </tr>")
            firstRow = false;
        else if (firstRow && line.starts_with("r0c"))
            groups.back().push_back(std::stoi(line.substr(3)));
    }
    return groups;
}

class GridTest : public ControlWindowTest {
protected:
    // Each call replaces the window, so a grid returned earlier must not be used after it.
    Grid& BuildGrid(const std::string& keys, const std::string& cells = CellsFile(3, 7))
    {
        Build("[main]\ntype=form\nwidth=600\nheight=400\n[grid]\ntype=grid\nwidth=500\nheight=300\n" + keys,
              {{"cells.txt", cells}});
        return Get<Grid>("grid");
    }

    // The colour in the middle of a cell, as the window paints it.
    QColor CellColour(Grid& grid, const QImage& shot, int row, int column)
    {
        // The headings are widgets of their own, so each point is mapped to the grid and then to
        // the window in the picture. Grid column 2 is header section 1, hence the minus 1. Other
        // cells are read 3 pixels in from their lower right corner, not in the middle.
        QPoint middle;
        if (row == 0 && column == 0)
            middle = QPoint(grid.verticalHeader()->width() / 2, grid.horizontalHeader()->height() / 2);
        else if (row == 0)
            middle = grid.horizontalHeader()->mapTo(&grid, QPoint(grid.horizontalHeader()->sectionViewportPosition(column - 1) + 40, 20));
        else if (column == 0)
            middle = grid.verticalHeader()->mapTo(&grid, QPoint(40, grid.verticalHeader()->sectionViewportPosition(row - 1) + 20));
        else
            middle = grid.viewport()->mapTo(&grid, grid.visualRect(grid.model()->index(row - 1, column - 1)).bottomRight() - QPoint(3, 3));
        return shot.pixelColor(grid.mapTo(&Window(), middle));
    }
};

TEST_F(GridTest, ACellsFileFillsTheGridWithItsFirstRowAndColumnAsHeadings)
{
    Grid& grid = BuildGrid("load=cells.txt\n", "3#2\nМесяц\nОсадки\nЯнварь\n31\nФевраль\n28\n"_cp);
    ASSERT_EQ(grid.RowCount(), 3);
    ASSERT_EQ(grid.ColCount(), 2);
    // Three rows of two cells leave 2 by 1 for the model: its index (1, 0) is grid cell (2, 1),
    // the sixth text of the file.
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->columnCount(), 1);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Осадки"));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Февраль"));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("28"));
    EXPECT_EQ(grid.Cell(0, 0), "Месяц"_cp);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(GridTest, PrintedTablesGroupTheColumnsAndRepeatColumnZero)
{
    // print_column is the number of columns a table takes beside column 0. Of the 6 others, 4
    // leaves 2 for a second table; 0, a negative number or one above 6 puts them all in one.
    const std::pair<const char*, std::vector<std::vector<int>>> cases[] = {
        {"3", {{0, 1, 2, 3}, {0, 4, 5, 6}}},
        {"0", {{0, 1, 2, 3, 4, 5, 6}}},
        {"4", {{0, 1, 2, 3, 4}, {0, 5, 6}}},
        {"1", {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
        {"100", {{0, 1, 2, 3, 4, 5, 6}}},
        {"-3", {{0, 1, 2, 3, 4, 5, 6}}},
    };
    for (const auto& [perTable, groups] : cases) {
        Grid& grid = BuildGrid(std::string("load=cells.txt\nprint_column=") + perTable + "\n");
        EXPECT_EQ(PrintedGroups(grid.PrintPage()), groups) << perTable;
    }
    Grid& single = BuildGrid("load=cells.txt\nprint_column=2\n", CellsFile(2, 1));
    EXPECT_EQ(PrintedGroups(single.PrintPage()), (std::vector<std::vector<int>>{{0}}));
}

TEST_F(GridTest, ThePrintedPageColoursAsTheScreenDoes)
{
    // The empty second cell prints as a blank entity. Row 2 is even and turns E red, while C in
    // row 1 gets no colour, as color_noteven is not given.
    Grid& grid = BuildGrid("load=cells.txt\ncolor_even=#FF0000\ncolor_fix=#00a0ff\n", "3#2\nA\n\nB\nC\nD\nE\n");
    const Lines expected{
        "<html>", "<head></head>", "<body >",
        "<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">",
        "  <tr>",
        "     <td bgcolor=\"#00A0FF\">", "A", "      </td>",
        "     <td bgcolor=\"#00A0FF\">", "&nbsp", "      </td>",
        "  </tr>",
        "  <tr>",
        "     <td bgcolor=\"#00A0FF\">", "B", "      </td>",
        "     <td>", "C", "      </td>",
        "  </tr>",
        "  <tr>",
        "     <td bgcolor=\"#00A0FF\">", "D", "      </td>",
        "     <td bgcolor=\"#FF0000\">", "E", "      </td>",
        "  </tr>",
        "</table><p>", "</body>", "</html>"};
    EXPECT_EQ(grid.PrintPage(), expected);
}

TEST_F(GridTest, GridPrintHandsThePageToThePreviewAndRefusesLargeGrids)
{
    std::string shown;
    int previews = 0;
    // Counts the previews and keeps the page source for the checks below; the reference cast
    // throws when the view is of another type.
    context_.Get().previewPrint = [&](QWidget& owner, QWidget& view) {
        ++previews;
        EXPECT_EQ(&owner, Get<Grid>("grid").parentWidget());
        shown = dynamic_cast<HtmlScrollView&>(view).Renderer().PageSource().html;
    };
    BuildGrid("load=cells.txt\nprint_column=3\nfont_cell=Arial*14\n");
    Engine().RunAction("grid_print*grid");
    EXPECT_EQ(previews, 1);
    EXPECT_NE(shown.find("r2c6"), std::string::npos);
    EXPECT_EQ(Messages().Texts().size(), 0u);

    // One count too large is enough for a refusal, and no refused grid may reach the preview.
    for (const std::string& cells : {CellsFile(501, 2), CellsFile(2, 501)}) {
        BuildGrid("load=cells.txt\n", cells);
        Engine().RunAction("grid_print*grid");
        EXPECT_EQ(Messages().Utf8(), Lines{"Слишком большая таблица"});
    }
    EXPECT_EQ(previews, 1);
}

TEST_F(GridTest, TheFirstColumnKeepsItsWidthWhenAllColumnsGetOne)
{
    Grid& both = BuildGrid("load=cells.txt\nwidth_fix=100\nwidth_cell=50\n");
    EXPECT_EQ(both.ColumnWidth(0), 100);
    EXPECT_EQ(both.ColumnWidth(1), 50);
    EXPECT_EQ(both.ColumnWidth(6), 50);
    Grid& cells = BuildGrid("load=cells.txt\nwidth_cell=40\n");
    EXPECT_EQ(cells.ColumnWidth(0), 40);
    EXPECT_EQ(cells.ColumnWidth(3), 40);
    // A negative width_fix counts as not given, so column 0 takes width_cell, which is cut to
    // 10000.
    Grid& odd = BuildGrid("load=cells.txt\nwidth_fix=-20\nwidth_cell=99999999\n");
    EXPECT_EQ(odd.ColumnWidth(0), 10000);
    EXPECT_EQ(odd.ColumnWidth(2), 10000);
}

TEST_F(GridTest, OwnDrawingColoursAlternateRowsOrColumnsAndTheFixedCells)
{
    const std::string colours = "color_even=#FF0000\ncolor_noteven=#0000FF\ncolor_fix=#00FF00\n";
    for (const bool byRows : {true, false}) {
        Grid& grid = BuildGrid(colours + (byRows ? "" : "draw_line=false\n") + "load=cells.txt\n", CellsFile(4, 4));
        ASSERT_TRUE(grid.Look().ownDrawing);
        Window().show();
        const QImage shot = Window().grab().toImage();
        const QColor red(255, 0, 0);
        const QColor blue(0, 0, 255);
        const QColor green(0, 255, 0);
        EXPECT_EQ(CellColour(grid, shot, 0, 0), green);
        // The fixed colour wins over the alternation: row 0 and column 2 are both even, yet the
        // cell is not red.
        EXPECT_EQ(CellColour(grid, shot, 0, 2), green);
        EXPECT_EQ(CellColour(grid, shot, 3, 0), green);
        EXPECT_EQ(CellColour(grid, shot, 1, 1), blue);
        EXPECT_EQ(CellColour(grid, shot, 2, 2), red);
        // This cell and the next tell the modes apart: (1, 2) is blue for its odd row, but red for
        // its even column.
        EXPECT_EQ(CellColour(grid, shot, 1, 2), byRows ? blue : red);
        EXPECT_EQ(CellColour(grid, shot, 2, 3), byRows ? red : blue);
    }
}

TEST_F(GridTest, WithoutColourKeysTheGridDrawsInTheStandardWay)
{
    Grid& grid = BuildGrid("font_cell=*12*#FF0000\nload=cells.txt\n");
    EXPECT_FALSE(grid.Look().ownDrawing);
    // Red sits in the lowest byte, so #FF0000 becomes 0x0000FF. A font colour alone does not
    // switch on own drawing.
    EXPECT_EQ(grid.Look().cellFont.color, 0x0000FFu);
}

TEST_F(GridTest, TheActionKeyIsKeptWithTheGrid)
{
    Grid& grid = BuildGrid("action=html_load*page.htm\nload=cells.txt\n");
    EXPECT_EQ(grid.Action(), "html_load*page.htm");
    EXPECT_TRUE(Messages().Utf8().empty());
}

TEST_F(GridTest, AFileBeyondTheLimitsIsReportedAndTheGridStays)
{
    Grid& grid = BuildGrid("load=cells.txt\n", "100001#2\n");
    // The refused load leaves the 5 rows the grid had before it.
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(MessagesWith("Слишком большая таблица\r\ncells.txt"), 1);
    Grid& empty = BuildGrid("load=cells.txt\n", "0#0\n");
    EXPECT_EQ(empty.RowCount(), 0);
    // The window is not shown yet, so this asks whether the header would appear along with the
    // grid.
    EXPECT_FALSE(empty.horizontalHeader()->isVisibleTo(&empty));
    EXPECT_EQ(PrintedGroups(empty.PrintPage()), std::vector<std::vector<int>>{});
    Window().show();
    // No result is compared: painting a grid without cells only has to get through.
    Window().grab();
}

}  // namespace
}  // namespace lectern::test
