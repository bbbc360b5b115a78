/*
 * Copies a table of texts into a grid, detaching its cell model, clearing old texts and matching
 * its size before writing cell by cell.
 */
#include "frontend/gui/output/text_table.h"

#include "platform/qt/string_grid.h"

namespace hm::fe {

void ShowTable(hm::StringGrid& grid, const TextTable& table) {
    grid.setCellModel(nullptr);
    grid.textModel()->clearCells();
    grid.setColCount(table.columns());
    grid.setRowCount(table.rows());
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c) grid.setCellText(c, r, table.cell(c, r));
}

}  // namespace hm::fe
