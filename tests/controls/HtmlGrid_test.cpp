/*
 * Follows a table of cells from the text of its file to the page shown. ParseCellTable reads a
 * header of rows and columns and then the cells row by row, HtmlGridTable loads them, BuildTable
 * turns them into lines of markup, and the HtmlGrid control shows the table in its renderer.
 * BuildTable gives the table tag first and then, for each row, a row tag, one line per cell and an
 * end tag; the indexes in the tests rest on this.
 */
#include "controls/HtmlGrid.h"

#include "controls/CellTable.h"
#include "ControlWindow.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

namespace lectern::test {
namespace {

using Lines = std::vector<std::string>;

HtmlGridTable TableOf(int rows, int columns)
{
    HtmlGridTable table;
    // The order matters: columns added to existing rows fill them with a single space, while rows
    // added later get empty cells, which are written as non-breaking spaces.
    table.SetRowCount(rows);
    table.SetColCount(columns);
    return table;
}

TEST(HtmlGridTable, BuildsTheMarkupRowByRowWithTheFirstRowAndColumnNotEven)
{
    CellTable cells = ParseCellTable({"2#2", "Месяц"_cp, "", "Май"_cp, "<b>61</b>"});
    ASSERT_EQ(cells.status, CellTable::Status::Read);
    HtmlGridTable table;
    table.LoadCells(cells);
    // Rows count from one for the colours, so the first is odd and the second even. An empty cell
    // becomes a non-breaking space, and markup in a cell goes out unescaped.
    EXPECT_EQ(table.BuildTable(),
              (Lines{"<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">",
                     "<tr>", "<td bgcolor=\"#CCCCCC\">" + "Месяц"_cp + "</td>", "<td bgcolor=\"#CCCCCC\">&nbsp;</td>",
                     "</tr>", "<tr>", "<td bgcolor=\"#FFFFFF\">" + "Май"_cp + "</td>",
                     "<td bgcolor=\"#FFFFFF\"><b>61</b></td>", "</tr>", "</table>"}));
}

TEST(HtmlGridTable, ColumnWidthsGoToTheFirstRowAndSumToTheTableWidth)
{
    HtmlGridTable table = TableOf(2, 4);
    table.firstColumnWidth = 100;
    table.columnWidth = 50;
    table.tableWidth = 700;
    table.tableHeight = -1;
    const Lines lines = table.BuildTable();
    // The width is 100 + 3 * 50 = 250 and wins over tableWidth, while -1 leaves the height out.
    // Index 8 is the first cell of the second row, after the table tag, six entries for the first
    // row and a row tag.
    EXPECT_EQ(lines[0], "<table width=\"250\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">");
    EXPECT_EQ(lines[2], "<td Width=\"100\" bgcolor=\"#CCCCCC\"> </td>");
    EXPECT_EQ(lines[3], "<td Width=\"50\" bgcolor=\"#CCCCCC\"> </td>");
    EXPECT_EQ(lines[8], "<td bgcolor=\"#FFFFFF\"> </td>");

    HtmlGridTable plain = TableOf(1, 1);
    plain.tableWidth = -1;
    plain.tableHeight = 300;
    EXPECT_EQ(plain.BuildTable()[0], "<table height=\"300\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">");
}

TEST(HtmlGridTable, ColouringByColumnsAlternatesAcrossARow)
{
    HtmlGridTable table = TableOf(2, 3);
    table.colourByRows = false;
    table.evenColour = "#00FF00";
    const Lines lines = table.BuildTable();
    EXPECT_EQ(lines[2], "<td bgcolor=\"#CCCCCC\"> </td>");
    EXPECT_EQ(lines[3], "<td bgcolor=\"#00FF00\"> </td>");
    EXPECT_EQ(lines[4], "<td bgcolor=\"#CCCCCC\"> </td>");
    // Index 7 is the first cell of the second row; it has the colour of the cell above it, so the
    // row plays no part.
    EXPECT_EQ(lines[7], "<td bgcolor=\"#CCCCCC\"> </td>");
}

TEST(HtmlGridTable, SizesCutAndPadAndRowsAddedLaterHaveEmptyCells)
{
    HtmlGridTable table = TableOf(5, 2);
    table.SetRowCount(3);
    EXPECT_EQ(table.RowCount(), 3);
    table.SetColCount(1);
    table.SetRowCount(4);
    EXPECT_EQ(table.Cell(0, 0), " ");
    EXPECT_EQ(table.Cell(3, 0), "");
    // With one column each row takes three entries, so the fourth row starts at index 10 and its
    // cell is at 11.
    EXPECT_EQ(table.BuildTable()[11], "<td bgcolor=\"#FFFFFF\">&nbsp;</td>");
    EXPECT_TRUE(TableOf(0, 3).BuildTable().empty());
    EXPECT_TRUE(TableOf(3, 0).BuildTable().empty());
}

TEST(HtmlGridTable, CountsStayWithinTheLimits)
{
    HtmlGridTable table = TableOf(-5, 2000000000);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColCount(), kMaxTableColumns);
    table.SetRowCount(2000000000);
    EXPECT_EQ(table.RowCount(), kMaxTableCells / kMaxTableColumns);
    table.SetRowCount(1);
    table.firstColumnWidth = 2000000000;
    table.columnWidth = 2000000000;
    // A width of 2000000000 for each of 1000 columns gives 2000000000000, which needs a 64-bit
    // sum.
    EXPECT_EQ(table.BuildTable()[0].substr(0, 28), "<table width=\"2000000000000\"");
}

TEST(CellTableFile, TheHeaderPromisesTheCells)
{
    const Lines six{"2#3", "a", "b", "c", "d", "e", "f"};
    const CellTable full = ParseCellTable(six);
    EXPECT_EQ(full.status, CellTable::Status::Read);
    EXPECT_EQ(full.rows, 2);
    EXPECT_EQ(full.columns, 3);
    EXPECT_EQ(full.cells, (Lines{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(ParseCellTable({"2#3#notes", "a", "b", "c", "d", "e", "f", "extra"}).cells.size(), 6u);

    // The sides have to be checked as well as the product: -1 times -1 is 1, 100001 times 0 is 0,
    // and the largest ints would overflow. A table of no rows is complete without any cells.
    const std::pair<Lines, CellTable::Status> cases[] = {
        {{"2#3", "a", "b", "c", "d", "e"}, CellTable::Status::Short},
        {{}, CellTable::Status::Short},
        {{"0#4"}, CellTable::Status::Read},
        {{"-1#-1", "a", "b"}, CellTable::Status::TooLarge},
        {{"3#-2", "a"}, CellTable::Status::TooLarge},
        {{"100001#0"}, CellTable::Status::TooLarge},
        {{"1#1001"}, CellTable::Status::TooLarge},
        {{"2000#1000"}, CellTable::Status::TooLarge},
        {{"2147483647#2147483647"}, CellTable::Status::TooLarge},
    };
    for (const auto& [lines, status] : cases)
        EXPECT_EQ(ParseCellTable(lines).status, status) << (lines.empty() ? "(none)" : lines[0]);
    // Text, a missing column count and a number too big for an int throw instead of giving a
    // status.
    for (const char* header : {"x#2", "2#", "7", "99999999999#1"})
        EXPECT_THROW(ParseCellTable({header, "a"}), ConversionError) << header;
}

class HtmlGridTest : public ControlWindowTest {
protected:
    HtmlGrid& BuildGrid(const std::string& keys, const std::string& cells = "2#2\nA\nB\nC\nD\n")
    {
        Build("[main]\ntype=form\nwidth=600\nheight=400\n[grid]\ntype=html_grid\n" + keys, {{"cells.txt", cells}});
        return Get<HtmlGrid>("grid");
    }

    static std::string Shown(HtmlGrid& grid) { return grid.Renderer().PageSource().html; }
};

TEST_F(HtmlGridTest, TheTableIsBuiltOnceAllKeysAreRead)
{
    // The colour comes after load yet reaches cell D in the second row, so the markup must not be
    // fixed while load is read.
    HtmlGrid& grid = BuildGrid("width_one_row=80\nload=cells.txt\ncolor_even=#E0F0FF\nfont_size=14\n");
    const std::string page = Shown(grid);
    EXPECT_NE(page.find("<td Width=\"80\" bgcolor=\"#CCCCCC\">A</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td bgcolor=\"#E0F0FF\">D</td>"), std::string::npos) << page;
    EXPECT_EQ(grid.Renderer().DefaultFontSize(), 14);
    EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(HtmlGridTest, ACentredTableStandsInTheMiddleOfTheView)
{
    HtmlGrid& grid = BuildGrid("center=true\nload=cells.txt\n");
    const std::string page = Shown(grid);
    const std::size_t centre = page.find("<div align=\"center\">");
    ASSERT_NE(centre, std::string::npos) << page;
    EXPECT_LT(centre, page.find("<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding")) << page;
}

TEST_F(HtmlGridTest, AShortFileKeepsTheTableAndBadFilesAreReported)
{
    // The header asks for six cells and the file has five, so the table keeps its one row and no
    // message appears.
    HtmlGrid& grid = BuildGrid("line=1\nrow=1\nload=cells.txt\n", "2#3\na\nb\nc\nd\ne\n");
    EXPECT_EQ(grid.Table().RowCount(), 1);
    EXPECT_TRUE(Messages().Texts().empty());

    grid.ApplyKey("load", "missing.txt", Engine());
    EXPECT_EQ(MessagesWith("Не найден файл"), 1);

    // The oversized header gets a message of its own, while the header that is not a number gives
    // one naming the object and the key.
    Build("[main]\ntype=form\n[grid]\ntype=html_grid\nload=huge.txt\n[words]\ntype=html_grid\nload=words.txt\n",
          {{"huge.txt", "5000000#5000\na\n"}, {"words.txt", "two#three\na\n"}});
    EXPECT_EQ(MessagesWith("Слишком большая таблица\r\nhuge.txt"), 1);
    EXPECT_EQ(MessagesWith("SetProperty. Объект words, ключ load"), 1);
    EXPECT_EQ(Get<HtmlGrid>("grid").Table().RowCount(), 0);
}

TEST_F(HtmlGridTest, ActionLinksInCellsDoNothing)
{
    HtmlGrid& grid = BuildGrid("load=cells.txt\n", "1#1\n<a href=\"$test*x\">go</a>\n");
    HandOvers();
    // The links are applied directly, without a click; neither the action nor the file name may be
    // handed over.
    grid.ApplyLinkPolicy("$test*x");
    grid.ApplyLinkPolicy("movie.swf");
    EXPECT_TRUE(HandOvers().empty());
    EXPECT_TRUE(Messages().Texts().empty());
}

}  // namespace
}  // namespace lectern::test
