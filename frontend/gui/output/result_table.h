#pragma once
// A result file of the engine (daily, monthly, annual or hourly) read for the result
// grids: the column head (names, unit names, factors, means) and the values of every data
// row in display units, kept as numbers and formatted only when a cell is shown.

#include <QAbstractTableModel>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/display_units.h"
#include "platform/core/text_lines.h"

namespace hm {
class StringGrid;
}

namespace hm::fe {

struct ResultTable {
    int columnCount = 0;                 // n, from line 3 (0 when it is no number)
    std::vector<std::string> names;      // by column 0 to n: field c of the names row
    std::vector<std::string> unitNames;  // by column; empty for columns 0 and 1
    std::vector<std::string> factorTexts;
    std::vector<double> factors;
    std::vector<std::string> dates;      // by data row
    // Row-major, n + 1 per row: each field's figure in display units, read as a double; NaN
    // where the row has no field there or the field holds no figure.
    std::vector<double> values;
    // Row-major as values: the decimals a figure shows (the file's, moved by the column's
    // factor as the water summary moves them).
    std::vector<std::int8_t> decimals;
    // The fields that hold no figure (such as "---"), by their index in values: shown as
    // written.
    std::map<std::size_t, std::string> writtenTexts;
    // By column: the mean of the column's figures, summed as doubles, and the decimals it
    // shows (the most of the column's figures); none without a figure.
    std::vector<std::optional<double>> means;
    std::vector<int> meanDecimals;
    // The observed-data columns' missing observations (written -1), left out of their means;
    // the mean row's caption says so where there are any.
    int missingObservations = 0;
    int rowCount() const { return static_cast<int>(dates.size()); }
    std::optional<double> value(int column, int row) const;
    // A cell of a value column as the grid shows it: the figure at its decimals, a field
    // without a figure as written, empty where the row has no field.
    std::string cellText(int column, int row) const;
    // The mean row's text of a column; empty without a mean.
    std::string meanText(int column) const;
};

// Reads the lines of a result file: line 3 (counted from 1) the column count, line 4 the
// names, line 5 the unit codes, data from line 6. Each figure is kept as the file writes
// it, in display units (a factor of 0.001 adds three decimals). At most `maxRows` data rows are kept.
// A file that lacks line 3, or lines 4 and 5 while it counts columns, raises hm::FileError.
ResultTable ReadResultFile(const hm::TextLines& lines, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts,
                           int maxRows = -1);

// The result grid's cells over a ResultTable: column 0 the date, column 1 empty, columns 2
// to n the cells' texts (ResultTable::cellText).
class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultTableModel(QObject* parent = nullptr);
    void setTable(ResultTable table);
    const ResultTable& table() const { return table_; }
    void clear() { setTable({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ResultTable table_;
};

// The column head grid: row 0 the column numbers, row 1 "date" and the names, row 2
// "units" and the unit names, row 3 "mean value" and the means, row 4 the factor texts.
void ShowResultHead(hm::StringGrid& head, const ResultTable& table);

}  // namespace hm::fe
