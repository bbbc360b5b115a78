#pragma once
// A table of texts addressed column first, then row, as the plain result functions build
// it for a grid to show.

#include <string>
#include <vector>

namespace hm {
class StringGrid;
}

namespace hm::fe {

class TextTable {
public:
    TextTable() = default;
    TextTable(int columns, int rows) { resize(columns, rows); }
    void resize(int columns, int rows) {
        columns_ = columns < 0 ? 0 : columns;
        rows_ = rows < 0 ? 0 : rows;
        cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), std::string());
    }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    // A cell outside the table reads empty and is not written.
    const std::string& cell(int column, int row) const {
        static const std::string empty;
        return inside(column, row) ? cells_[index(column, row)] : empty;
    }
    void set(int column, int row, std::string text) {
        if (inside(column, row)) cells_[index(column, row)] = std::move(text);
    }

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;
};

// Sizes the grid to the table and writes every cell.
void ShowTable(hm::StringGrid& grid, const TextTable& table);

}  // namespace hm::fe
