// The grid: a table of text cells on a Qt item view, its first row and first
// column fixed as headings. It can colour alternate rows or columns and the
// fixed cells itself, and prints as HTML tables in groups of columns, each
// group headed by the first column.
#pragma once

#include "engine/DescribedControl.h"
#include "resources/ValueForms.h"

#include <QTableView>

#include <optional>
#include <string>
#include <vector>

namespace lectern {

struct CellTable;
struct EngineContext;
class GridModel;

// How the grid draws its cells when it draws them itself.
struct GridLook {
    bool ownDrawing = false;
    std::optional<QColor> notEven;
    std::optional<QColor> even;
    std::optional<QColor> fixed;
    bool colourByRows = true;
    FontSpec fixedFont;
    FontSpec cellFont;
};

class Grid final : public QTableView, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "grid";
    static std::vector<std::string_view> KeyNames();
    // "grid_print" refuses grids with more rows or columns.
    static constexpr int kMaxPrintedCells = 500;

    Grid(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // The cells, the fixed row 0 and column 0 included.
    int RowCount() const;
    int ColCount() const;
    const std::string& Cell(int row, int column) const;
    void LoadCells(const CellTable& table);

    const GridLook& Look() const { return look_; }
    void SetOwnDrawing(bool on);
    // Column 0's width, kept when all columns get another width.
    void SetFirstColumnWidth(int width);
    void SetColumnWidth(int width);
    int ColumnWidth(int column) const;
    void SetPrintColumns(int columns) { printColumns_ = columns; }
    // Kept with the grid for the course; no event of the grid runs it.
    const std::string& Action() const { return action_; }

    // The page that "grid_print" previews: one table per group of columns.
    std::vector<std::string> PrintPage() const;
    // Previews the page, or says the grid is too large to print.
    void PrintGrid(const EngineContext& context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct GridKeys;

    void PaintCorner(QWidget& corner);
    void ShowHeadings();

    GridModel* model_;
    GridLook look_;
    int firstColumnWidth_ = 0;
    int printColumns_ = 0;
    std::string action_;
};

// The fill colour of a cell that the grid draws itself: fixed cells take the
// fixed colour, the others the even or not-even one by the index of their row
// (or column); none where the description gave no colour.
std::optional<QColor> GridCellColour(const GridLook& look, int row, int column);

}  // namespace lectern
