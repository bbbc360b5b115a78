/*
 * Turns the lines of an engine result file into a ResultTable and shows that table in two grids.
 * ReadResultFile sizes the per-column vectors from the column count, has readHeads fill names and
 * units, then scales each figure by its column's factor and gathers the means in the same pass
 * over the rows. The factors must therefore be known before the first data row is read.
 * ResultTableModel owns a table and formats a cell only when the view asks for it, while
 * ShowResultHead writes the heads and means into a separate grid.
 */
#include "frontend/gui/output/result_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"
#include "platform/core/text_fields.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

// Each row takes columnCount + 1 places, since column 0 is stored too: with columnCount 4, column
// 2 of row 3 is at 3 * 5 + 2 = 17.
std::size_t cellIndex(const ResultTable& t, int column, int row) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(t.columnCount + 1) + static_cast<std::size_t>(column);
}

// The column heads: names, unit names, factor texts and factors.
void readHeads(ResultTable& t, const hm::TextLines& lines, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    const int n = t.columnCount;
    if (n >= 1) {
        const std::string& names = lines.at(kResultNamesLine);
        for (int c = 1; c <= n; ++c) t.names[static_cast<std::size_t>(c)] = GetCsvField(names, c);
    }
    // Value columns start at 2, so with fewer columns the units line is not read at all.
    if (n < 2) return;
    const std::string& codes = lines.at(kResultUnitsLine);
    for (int c = 2; c <= n; ++c) {
        int code = 0;
        try {
            code = TextToInt(GetCsvField(codes, c));
        } catch (const hm::ConversionError&) {
            // A code that is no number is looked up as code 0, so one bad field doesn't stop the
            // file from loading.
            code = 0;
        }
        ResultUnit unit = UnitFactorForCode(code, unitTexts);
        t.unitNames[static_cast<std::size_t>(c)] = unit.name;
        t.factorTexts[static_cast<std::size_t>(c)] = unit.factorText;
        t.factors[static_cast<std::size_t>(c)] = unit.factor;
    }
}

}  // namespace

std::optional<double> ResultTable::value(int column, int row) const {
    // Columns 0 and 1 hold no figures, so they are refused along with places outside the table.
    if (column < 2 || column > columnCount || row < 0 || row >= rowCount()) return std::nullopt;
    const double v = values[cellIndex(*this, column, row)];
    if (std::isnan(v)) return std::nullopt;
    return v;
}

std::string ResultTable::cellText(int column, int row) const {
    if (column < 2 || column > columnCount || row < 0 || row >= rowCount()) return {};
    const std::size_t i = cellIndex(*this, column, row);
    if (!std::isnan(values[i])) return FigureText(values[i], decimals[i]);
    // A NaN has two causes: a field with other text, which is found here, or an empty or absent
    // field, which shows as an empty cell.
    const auto written = writtenTexts.find(i);
    return written == writtenTexts.end() ? std::string() : written->second;
}

std::string ResultTable::meanText(int column) const {
    if (column < 0 || column > columnCount) return {};
    const std::size_t c = static_cast<std::size_t>(column);
    return means[c] ? FigureText(*means[c], meanDecimals[c]) : std::string();
}

ResultTable ReadResultFile(const hm::TextLines& lines, const std::array<UnitTexts, kUnitQuantityCount>& unitTexts,
                           int maxRows) {
    ResultTable t;
    int n = 0;
    try {
        n = TextToInt(lines.at(kResultCountLine));
    } catch (const hm::ConversionError&) {
        n = 0;
    }
    // A negative count would wrap to a huge size in the cast below.
    if (n < 0) n = 0;
    t.columnCount = n;
    const std::size_t width = static_cast<std::size_t>(n) + 1;
    t.names.assign(width, std::string());
    t.unitNames.assign(width, std::string());
    t.factorTexts.assign(width, std::string());
    t.factors.assign(width, 1.0);
    t.means.assign(width, std::nullopt);
    t.meanDecimals.assign(width, 0);
    readHeads(t, lines, unitTexts);
    std::vector<int> shifts(width, 0);
    for (std::size_t c = 2; c < width; ++c) shifts[c] = FactorDecimalShift(t.factors[c]);
    std::vector<double> sums(width, 0.0);
    std::vector<int> counts(width, 0);
    // An observed-data column marks a missing observation -1: it is no value of the mean.
    std::vector<bool> observed(width, false);
    const std::string_view observedHead = hm::resultitems::FindResultItem(hm::item::observedData)->head;
    for (std::size_t c = 2; c < width; ++c) observed[c] = std::string_view(t.names[c]).ends_with(observedHead);
    for (std::size_t l = kResultFirstDataLine; l < lines.size(); ++l) {
        // A negative maxRows, the default, sets no limit.
        if (maxRows >= 0 && t.rowCount() >= maxRows) break;
        const std::vector<std::string> fields = SplitTrimmedFields(lines.at(l), ",;:");
        const std::string_view date = TrimBlanks(fields[0]);
        t.dates.push_back(date.empty() ? std::string(1, '0') : std::string(date));
        // Every row appends exactly `width` entries to values and decimals, even when the line is
        // short; cellIndex depends on this.
        for (std::size_t c = 0; c < width; ++c) {
            double v = kNoFigure;
            int decimals = 0;
            // The date is fields[0] and column 1 has no field in the row, so column 2 reads
            // fields[1].
            if (c >= 2 && c - 1 < fields.size()) {
                const std::string_view text = TrimBlanks(fields[c - 1]);
                if (IsFigureText(text)) {
                    v = strToFloat(text) * t.factors[c];
                    // For example, "12.5" with a factor of 0.001 becomes 0.0125 and shows 1 + 3 =
                    // 4 decimals, if the upper limit allows it.
                    decimals = std::clamp(DecimalsOf(text) + shifts[c], 0, kMostFigureDecimals);
                    // Any negative figure in an observed column counts as missing. It stays in
                    // values and is still shown, but enters neither the sum nor the count.
                    if (observed[c] && v < 0.0) {
                        ++t.missingObservations;
                    } else {
                        sums[c] += v;
                        ++counts[c];
                    }
                    t.meanDecimals[c] = std::max(t.meanDecimals[c], decimals);
                } else if (!text.empty()) {
                    // The size of values before the push below is this cell's own index, so the
                    // text must be stored first.
                    t.writtenTexts.emplace(t.values.size(), std::string(text));
                }
            }
            t.values.push_back(v);
            t.decimals.push_back(static_cast<std::int8_t>(decimals));
        }
    }
    // The divisor is the number of figures, not of rows: 2, 4 and "---" give 6 / 2 = 3.
    for (std::size_t c = 2; c < width; ++c)
        if (counts[c] > 0) t.means[c] = sums[c] / static_cast<double>(counts[c]);
    return t;
}

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setTable(ResultTable table) {
    // The table is replaced between the two reset calls, so attached views drop their old indexes
    // and ask for the row and column counts again.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

// The model is flat: a valid parent is a cell, and cells have no children.
int ResultTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount + 1;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    if (index.column() == 0) return QString::fromStdString(table_.dates[static_cast<std::size_t>(index.row())]);
    return QString::fromStdString(table_.cellText(index.column(), index.row()));
}

void ShowResultHead(hm::StringGrid& head, const ResultTable& table) {
    head.setCellModel(nullptr);
    // Columns without a mean are not written below, so an earlier table's text has to be cleared
    // first.
    head.textModel()->clearCells();
    head.setColCount(table.columnCount + 1);
    head.setRowCount(5);
    head.setFixedRows(3);
    head.setCellText(0, 1, "date");
    head.setCellText(0, 2, "units");
    head.setCellText(0, 3, table.missingObservations > 0 ? "mean value (no missing obs.)" : "mean value");
    for (int c = 1; c <= table.columnCount; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        head.setCellText(c, 0, std::to_string(c));
        head.setCellText(c, 1, table.names[i]);
        head.setCellText(c, 2, table.unitNames[i]);
        head.setCellText(c, 4, table.factorTexts[i]);
        if (table.means[i]) head.setCellText(c, 3, table.meanText(c));
    }
    head.setRowHidden(4, true);
}

}  // namespace hm::fe
