/*
 * Turns the lines of a cells file into a table, checking the header's counts before any cell is
 * copied, and tells the user when the table is too large.
 */
#include "controls/CellTable.h"

#include "engine/EngineUtilities.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <cstdint>

namespace lectern {

CellTable ParseCellTable(const std::vector<std::string>& lines)
{
    CellTable table;
    if (lines.empty())
        return table;
    std::string header = lines.front();
    const std::int32_t rows = TextToInt(CutToken(header, "#"));
    const std::int32_t columns = TextToInt(TextBefore(header, "#"));
    // Both counts can be within their limits and the product still beyond: 2000 rows of 1000
    // columns make 2000000 cells. Negative counts must go here, before the casts to size_t.
    if (rows < 0 || columns < 0 || rows > kMaxTableRows || columns > kMaxTableColumns
        || static_cast<std::int64_t>(rows) * columns > kMaxTableCells) {
        table.status = CellTable::Status::TooLarge;
        return table;
    }
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // A header "2#3" needs 7 lines, itself included; lines after those are ignored.
    if (lines.size() < count + 1)
        return table;
    table.status = CellTable::Status::Read;
    table.rows = rows;
    table.columns = columns;
    table.cells.assign(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(count));
    return table;
}

std::optional<CellTable> LoadCellTable(std::string_view file)
{
    CellTable table = ParseCellTable(LoadPackStrings(file));
    if (table.status == CellTable::Status::TooLarge)
        ShowMessageWindow("Слишком большая таблица"_cp + "\r\n" + std::string(file));
    if (table.status != CellTable::Status::Read)
        return std::nullopt;
    return table;
}

}  // namespace lectern
