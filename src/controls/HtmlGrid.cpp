/*
 * Turns a table of text cells into lines of HTML markup and shows them in an HTML view. Each
 * description key stores its value in the table, the view or the renderer, and the keys that
 * affect the markup then call Rebuild. Rebuild does nothing until building is enabled, so the page
 * is loaded once after the keys are read and again on every later change. Row and column counts
 * limit each other, so the order in which they are set matters.
 */
#include "controls/HtmlGrid.h"

#include "controls/CellTable.h"
#include "controls/SharedKeys.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <cstdint>

namespace lectern {
namespace {

// The attribute of a table size: 0 is the whole width, negative none.
std::string SizeAttribute(const char* name, std::int64_t size)
{
    if (size < 0)
        return {};
    // The leading blank separates the attribute from what stands before it: "height" with 300
    // gives height="300" after one blank.
    return std::string(" ") + name + "=\"" + (size == 0 ? std::string("100%") : std::to_string(size)) + "\"";
}

// How many rows or columns fit the cell limit beside the other count.
int Bounded(int count, int limit, int other)
{
    // Dividing rounds down, so rows times columns stays within the cell limit. A count of 0 on the
    // other side is taken as 1 to avoid dividing by zero.
    return std::clamp(count, 0, std::min(limit, kMaxTableCells / std::max(1, other)));
}

}  // namespace

void HtmlGridTable::SetRowCount(int rows)
{
    // The limit uses the column count in force now, so a wide table accepts fewer rows.
    rows_.resize(static_cast<std::size_t>(Bounded(rows, kMaxTableRows, columns_)));
}

void HtmlGridTable::SetColCount(int columns)
{
    columns_ = Bounded(columns, kMaxTableColumns, RowCount());
    // This also gives cells to rows that had none. Padding is one blank, not an empty string, so
    // BuildTable writes it as it is and not as "&nbsp;".
    for (std::vector<std::string>& row : rows_)
        row.resize(static_cast<std::size_t>(columns_), " ");
}

void HtmlGridTable::ClearCells()
{
    for (std::vector<std::string>& row : rows_)
        std::fill(row.begin(), row.end(), std::string());
}

void HtmlGridTable::LoadCells(const CellTable& table)
{
    // Both counts start from zero; otherwise the old column count would limit the new number of
    // rows.
    rows_.clear();
    columns_ = 0;
    SetRowCount(table.rows);
    SetColCount(table.columns);
    ClearCells();
    // The cells are taken row by row without an end check, so table.cells must hold at least as
    // many as the table takes.
    auto cell = table.cells.begin();
    for (std::vector<std::string>& row : rows_) {
        for (std::string& text : row)
            text = *cell++;
    }
}

// The row must exist; only the column is checked. A negative column becomes a huge index and gives
// the empty string, which is static so that the returned reference stays valid.
const std::string& HtmlGridTable::Cell(int row, int column) const
{
    static const std::string kNone;
    const auto& cells = rows_[static_cast<std::size_t>(row)];
    // Rows added after the column count was set have no cells.
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : kNone;
}

std::vector<std::string> HtmlGridTable::BuildTable() const
{
    std::vector<std::string> lines;
    if (rows_.empty() || columns_ == 0)
        return lines;
    // Computed in 64 bits so that large widths don't overflow. With 4 columns of 100 and a first
    // column of 150 the sum is 3 * 100 + 150 = 450; without a first width it is 400.
    const std::int64_t sum = firstColumnWidth != 0
                                 ? static_cast<std::int64_t>(columns_ - 1) * columnWidth + firstColumnWidth
                                 : static_cast<std::int64_t>(columns_) * columnWidth;
    // The table's own width counts only when the column widths add up to 0.
    const std::string width = sum != 0 ? " width=\"" + std::to_string(sum) + "\"" : SizeAttribute("width", tableWidth);
    lines.push_back("<table" + width + SizeAttribute("height", tableHeight)
                    + " border=\"0\" cellpadding=\"5\" cellspacing=\"" + std::to_string(cellSpacing) + "\">");
    // Rows and columns are counted from 1 here, so index 0 takes the not-even colour.
    const auto colourOf = [this](int index) { return IsEven(index + 1) ? evenColour : notEvenColour; };
    for (int i = 0; i < RowCount(); ++i) {
        lines.push_back("<tr>");
        for (int j = 0; j < columns_; ++j) {
            // The lambda returns a copy, which this reference keeps alive for the rest of the
            // pass.
            const std::string& colour = colourByRows ? colourOf(i) : colourOf(j);
            std::string widthAttribute;
            // Widths are written in the first row alone, as they hold for the whole column.
            // Without a first width, cell 0 falls through to the common width, as in the sum
            // above.
            if (i == 0 && j == 0 && firstColumnWidth != 0)
                widthAttribute = "Width=\"" + std::to_string(firstColumnWidth) + "\" ";
            else if (i == 0 && columnWidth != 0)
                widthAttribute = "Width=\"" + std::to_string(columnWidth) + "\" ";
            const std::string& text = Cell(i, j);
            // Cell text is not escaped, so tags in a cell act as markup.
            lines.push_back("<td " + widthAttribute + "bgcolor=\"" + colour + "\">" + (text.empty() ? "&nbsp;" : text)
                            + "</td>");
        }
        lines.push_back("</tr>");
    }
    lines.push_back("</table>");
    return lines;
}

// A friend of HtmlGrid, so that the key handlers can reach its private table.
struct HtmlGridKeys {
    template <class Setting>
    static void Set(HtmlGrid& grid, Setting HtmlGridTable::*setting, Setting value)
    {
        // Setting is deduced from both the member and the value, so their types must match
        // exactly.
        grid.table_.*setting = std::move(value);
        grid.Rebuild();
    }

    static const KeyTable<HtmlGrid>& Table()
    {
        using T = HtmlGridTable;
        static const KeyTable<HtmlGrid> kKeys = {
            {"anchor", AnchorKey<HtmlGrid>},
            {"width_table", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::tableWidth, TextToInt(v));
             }},
            {"height_table", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::tableHeight, TextToInt(v));
             }},
            {"center", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) { g.SetCentred(TextToBool(v, false)); }},
            {"load", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 // If no table can be loaded, the present cells and page stay.
                 if (const auto table = LoadCellTable(v)) {
                     g.table_.LoadCells(*table);
                     g.Rebuild();
                 }
             }},
            {"line", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 // "line" sets the number of rows and "row" the number of columns. With "row" 3
                 // before "line" 2, the two new rows have no cells and show as six "&nbsp;"; in
                 // the other order they hold blanks.
                 g.table_.SetRowCount(TextToInt(v));
                 g.Rebuild();
             }},
            {"row", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 g.table_.SetColCount(TextToInt(v));
                 g.Rebuild();
             }},
            {"color_bordur", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) { Set(g, &T::borderColour, v); }},
            {"color_even", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) { Set(g, &T::evenColour, v); }},
            {"color_noteven", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::notEvenColour, v);
             }},
            {"color_line", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::colourByRows, TextToBool(v, true));
             }},
            {"size_bordur", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::cellSpacing, TextToInt(v));
             }},
            {"font_name", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 // The font belongs to the renderer and is not in the markup, so neither font key
                 // rebuilds the table.
                 g.Renderer().SetDefaultFontName(v);
             }},
            {"font_size", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 g.Renderer().SetDefaultFontSize(TextToInt(v));
             }},
            {"width_one_row", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 // As with "row", the word means a column in this key and the next.
                 Set(g, &T::firstColumnWidth, TextToInt(v));
             }},
            {"width_row", [](HtmlGrid& g, const std::string& v, DescriptionEngine&) {
                 Set(g, &T::columnWidth, TextToInt(v));
             }},
        };
        return kKeys;
    }
};

HtmlGrid::HtmlGrid(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : HtmlView(engine, parent, name)
{
}

void HtmlGrid::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(HtmlGridKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> HtmlGrid::KeyNames()
{
    return KeyNamesOf(HtmlGridKeys::Table());
}

void HtmlGrid::SetBuildEnabled(bool enabled)
{
    // Disabling leaves the shown page alone, since Rebuild then returns at once.
    buildEnabled_ = enabled;
    Rebuild();
}

void HtmlGrid::SetCentred(bool centred)
{
    centred_ = centred;
    Rebuild();
}

void HtmlGrid::Rebuild()
{
    if (!buildEnabled_)
        return;
    const std::vector<std::string> lines = table_.BuildTable();
    if (!centred_) {
        LoadPageLines(lines);
        return;
    }
    // LoadCentred takes a single fragment, so the lines are joined first.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    LoadCentred(text, "center");
}

}  // namespace lectern
