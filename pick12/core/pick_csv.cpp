/*
 * Lays out the product strip and the grid as rows of text fields for the csv writer, asking the
 * caller for each grid cell.
 */
#include "pick12/core/pick_csv.h"

namespace PickCsv {

CsvRows Rows(const PickStrip& strip, int gridRows, int gridColumns,
             const std::function<std::string(int column, int row)>& cellText) {
    CsvRows rows;
    for (const PickStripRow& product : strip.rows) {
        const auto& cells = product.cells;
        // The four values land in fields 0, 4, 8 and 11 of twelve, so a product needs at least
        // four cells.
        rows.push_back({cells[0], "", "", "", cells[1], "", "", "", cells[2], "", "", cells[3]});
    }
    rows.emplace_back();
    for (int row = 0; row < gridRows; ++row) {
        std::vector<std::string> line;
        for (int column = 0; column < gridColumns; ++column) line.push_back(cellText(column, row));
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace PickCsv
