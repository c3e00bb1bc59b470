// The cells file of a table, read by the grid and the HTML grid: a header
// line "rows#columns", then one line per cell, row by row, left to right.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A table holds at most this many rows, columns and cells: far more than a
// page or a screen shows, little enough to stay in memory.
inline constexpr int kMaxTableRows = 100000;
inline constexpr int kMaxTableColumns = 1000;
inline constexpr int kMaxTableCells = 1000000;

struct CellTable {
    enum class Status { Read, Short, TooLarge };
    Status status = Status::Short;
    int rows = 0;
    int columns = 0;
    std::vector<std::string> cells;  // row by row
};

// The table of a cells file's lines: Short when the file holds fewer cells
// than its header promises (or no lines at all), TooLarge when the counts
// are negative or beyond the limits. Throws ConversionError when a count is
// no number.
CellTable ParseCellTable(const std::vector<std::string>& lines);
// The table of a cells file read through the archive; none when the file is
// missing (the archive's message), too large (a message) or short.
std::optional<CellTable> LoadCellTable(std::string_view file);

}  // namespace lectern
