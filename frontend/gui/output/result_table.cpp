#include "frontend/gui/output/result_table.h"

#include <cmath>
#include <limits>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/numbers.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

std::optional<float> ResultTable::value(int column, int row) const {
    if (column < 2 || column > columnCount || row < 0 || row >= rowCount()) return std::nullopt;
    float v = values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount + 1) +
                     static_cast<std::size_t>(column)];
    if (std::isnan(v)) return std::nullopt;
    return v;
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
    if (n < 0) n = 0;
    t.columnCount = n;
    const std::size_t width = static_cast<std::size_t>(n) + 1;
    t.names.assign(width, std::string());
    t.unitNames.assign(width, std::string());
    t.factorTexts.assign(width, std::string());
    t.factors.assign(width, 1.0f);
    t.means.assign(width, std::nullopt);
    if (n >= 1) {
        const std::string& names = lines.at(kResultNamesLine);
        for (int c = 1; c <= n; ++c) t.names[static_cast<std::size_t>(c)] = GetCsvField(names, c);
    }
    if (n >= 2) {
        const std::string& codes = lines.at(kResultUnitsLine);
        for (int c = 2; c <= n; ++c) {
            int code = 0;
            try {
                code = TextToInt(GetCsvField(codes, c));
            } catch (const hm::ConversionError&) {
                code = 0;
            }
            ResultUnit unit = UnitFactorForCode(code, unitTexts);
            t.unitNames[static_cast<std::size_t>(c)] = unit.name;
            t.factorTexts[static_cast<std::size_t>(c)] = unit.factorText;
            t.factors[static_cast<std::size_t>(c)] = unit.factor;
        }
    }
    std::vector<float> sums(width, 0.0f);
    std::vector<int> counts(width, 0);
    for (std::size_t l = 5; l < lines.size(); ++l) {
        if (maxRows >= 0 && t.rowCount() >= maxRows) break;
        NumericFields row = SplitNumericFields(lines.at(l));
        t.dates.push_back(row.date);
        for (std::size_t c = 0; c < width; ++c) {
            float v = std::numeric_limits<float>::quiet_NaN();
            if (c >= 2 && c - 2 < row.values.size()) {
                v = row.values[c - 2] * t.factors[c];
                sums[c] += v;
                ++counts[c];
            }
            t.values.push_back(v);
        }
    }
    for (std::size_t c = 2; c < width; ++c)
        if (counts[c] > 0) t.means[c] = sums[c] / static_cast<float>(counts[c]);
    return t;
}

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setTable(ResultTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.columnCount + 1;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    if (index.column() == 0) return QString::fromStdString(table_.dates[static_cast<std::size_t>(index.row())]);
    std::optional<float> v = table_.value(index.column(), index.row());
    return v ? QString::fromStdString(ResultValueText(*v)) : QString();
}

void ShowResultHead(hm::StringGrid& head, const ResultTable& table) {
    head.setCellModel(nullptr);
    head.textModel()->clearCells();
    head.setColCount(table.columnCount + 1);
    head.setRowCount(5);
    head.setFixedRows(3);
    head.setCellText(0, 1, "date");
    head.setCellText(0, 2, "units");
    head.setCellText(0, 3, "mean value");
    for (int c = 1; c <= table.columnCount; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        head.setCellText(c, 0, std::to_string(c));
        head.setCellText(c, 1, table.names[i]);
        head.setCellText(c, 2, table.unitNames[i]);
        head.setCellText(c, 4, table.factorTexts[i]);
        if (table.means[i]) head.setCellText(c, 3, ResultValueText(*table.means[i]));
    }
    head.setRowHidden(4, true);
}

}  // namespace hm::fe
