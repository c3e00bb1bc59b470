// The HTML grid: a table whose cells come from a cells file in the archive,
// shown as HTML table markup in an HTML view. HtmlGridTable holds the cells
// and the look and writes the markup; HtmlGrid is the control that shows it.
#pragma once

#include "controls/HtmlView.h"

#include <string>
#include <vector>

namespace lectern {

struct CellTable;

class HtmlGridTable {
public:
    // Missing rows are added without cells; surplus rows go.
    void SetRowCount(int rows);
    // Every row is cut or padded with cells of one blank.
    void SetColCount(int columns);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColCount() const { return columns_; }
    void ClearCells();
    // The table takes the size and the cells of the file.
    void LoadCells(const CellTable& table);
    const std::string& Cell(int row, int column) const;

    // The table markup, one line per row and cell; empty without rows or
    // columns.
    std::vector<std::string> BuildTable() const;

    // 0: "100%"; negative: no attribute; positive: pixels.
    int tableWidth = 0;
    int tableHeight = 0;
    // Kept for the description; the markup has no border colour.
    std::string borderColour = "#FFFFFF";
    int cellSpacing = 1;
    std::string notEvenColour = "#CCCCCC";
    std::string evenColour = "#FFFFFF";
    bool colourByRows = true;
    int firstColumnWidth = 0;
    int columnWidth = 0;

private:
    std::vector<std::vector<std::string>> rows_;
    int columns_ = 0;
};

class HtmlGrid final : public HtmlView {
    Q_OBJECT
public:
    static constexpr const char* kTypeWord = "html_grid";
    static std::vector<std::string_view> KeyNames();

    HtmlGrid(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    // No action handler: "$" and movie links in cells do nothing.
    void ConnectEvents(DescriptionEngine&) override {}
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    // The table is built once, after all keys were read.
    void KeysApplied(DescriptionEngine&) override { SetBuildEnabled(true); }

    void SetBuildEnabled(bool enabled);
    void SetCentred(bool centred);
    HtmlGridTable& Table() { return table_; }
    // Shows the table again (while building is enabled).
    void Rebuild();

private:
    friend struct HtmlGridKeys;

    HtmlGridTable table_;
    bool buildEnabled_ = false;
    bool centred_ = false;
};

}  // namespace lectern
