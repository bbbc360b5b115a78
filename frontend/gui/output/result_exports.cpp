/*
 * Turns the lines of a result file into export rows in display units. Both exporters look up a
 * factor from the codes on the units line, then walk the data lines from kResultFirstDataLine and
 * return the finished text; only WriteExport touches the disk. They treat a missing head
 * differently: CsvExportLines throws, while FloExportLines returns nothing.
 */
#include "frontend/gui/output/result_exports.h"

#include <algorithm>

#include "frontend/core/number_text.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// A count that is not a number reads as 0, which leaves the export with its dates and no series.
int headCount(const hm::TextLines& source) {
    try {
        return TextToInt(source.at(kResultCountLine));
    } catch (const hm::ConversionError&) {
        return 0;
    }
}


// A value of a result file in display units, with the decimals the file gives it (shifted
// by the unit's factor); a field that holds no figure is written as it stands.
std::string exportFigure(std::string_view field, double factor) {
    const std::string_view t = TrimBlanks(field);
    // Text that is no figure, a blank cell included, passes through trimmed and unscaled.
    if (!IsFigureText(t)) return std::string(t);
    try {
        return ScaledFigureText(t, factor);
    } catch (const hm::ConversionError&) {
        return std::string(t);
    }
}

}  // namespace

std::vector<std::string> CsvExportLines(const hm::TextLines& source, bool withFileMark,
                                        const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    if (source.size() < kResultFirstDataLine) throw hm::FileError("no result head");
    const int n = headCount(source);
    // The count includes the date column: 5 columns make 4 series, and a count of 0 or 1 makes
    // none.
    const int series = n > 1 ? n - 1 : 0;
    std::vector<std::string> out;
    if (withFileMark) out.push_back(source.at(kResultMarkLine));
    out.push_back(source.at(kResultNamesLine));
    std::vector<double> factors;
    std::string units = "units";
    for (int s = 1; s <= series; ++s) {
        int code = 0;
        try {
            // Field 1 belongs to the date, so series s has its code in field s + 1. An unreadable
            // code becomes 0 instead of ending the export, and factors still gets one entry for
            // each series.
            code = TextToInt(GetCsvField(source.at(kResultUnitsLine), s + 1));
        } catch (const hm::ConversionError&) {
            code = 0;
        }
        ExportUnit unit = ExportUnitHeader(code, unitTexts);
        // The unit's text is joined as it comes; no separator is added here.
        units += unit.text;
        factors.push_back(unit.factor);
    }
    out.push_back(units);
    for (std::size_t l = kResultFirstDataLine; l < source.size(); ++l) {
        const std::vector<std::string> fields = SplitTrimmedFields(source.at(l), ",;:");
        const std::string_view date = TrimBlanks(fields[0]);
        std::string text = date.empty() ? std::string("0") : std::string(date);
        for (int s = 1; s <= series; ++s) {
            // The comma goes in before the field is looked for, so a short row keeps its columns:
            // with 3 series, a row holding a date and one figure ends in two bare commas.
            text += ",";
            if (static_cast<std::size_t>(s) < fields.size()) text += exportFigure(fields[static_cast<std::size_t>(s)], factors[static_cast<std::size_t>(s - 1)]);
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::string FloValueText(double value) {
    const double v = value;
    // Both limits belong to the finer format: 0.1 gives "0.1000", 5.0 gives "5.000" and 12.5 gives
    // "12.50". Zero and negative values also take four decimals.
    if (v <= 0.1) return formatPrintf("%0.4f", v);
    if (v <= 5.0) return formatPrintf("%0.3f", v);
    return formatPrintf("%0.2f", v);
}

std::optional<std::vector<std::string>> FloExportLines(const hm::TextLines& source, int column,
                                                       const std::string& heading,
                                                       const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    if (source.size() < kResultFirstDataLine) return std::nullopt;
    const int n = static_cast<int>(hm::leadingInt(TrimBlanks(source.at(kResultCountLine))));
    if (column < 2 || column > n) return std::nullopt;
    int code = 0;
    {
        std::vector<std::string> units = SplitTrimmedFields(source.at(kResultUnitsLine), ",");
        // Column 2 reads units[1]; a units line too short for the column leaves the code at 0.
        if (static_cast<std::size_t>(column) <= units.size())
            code = static_cast<int>(hm::leadingInt(units[static_cast<std::size_t>(column - 1)]));
    }
    const double factor = FloFactorForCode(code, unitTexts);
    std::vector<std::string> out;
    out.push_back("*calibrate daily " + heading + " code");
    for (std::size_t l = kResultFirstDataLine; l < source.size(); ++l) {
        // Fields end at "," or a tab; blanks are dropped wherever they stand.
        std::vector<std::string> fields(1);
        // The list starts with one empty field, so back() is valid at the first character and an
        // empty line still has a fields[0].
        for (char c : source.at(l)) {
            if (c == ',' || c == '\t')
                fields.emplace_back();
            else if (c != ' ')
                fields.back() += c;
        }
        if (fields.size() <= static_cast<std::size_t>(column - 1)) continue;  // ran short of the column
        // The date's parts become fields of their own: "5-3-2001" with a scaled value of 0.25 is
        // written as "5,3,2001,0.250,2".
        std::string date = fields[0];
        for (char& c : date)
            if (c == '-') c = ',';
        // The field's leading number as the C library reads it (none reads 0), in double.
        const double v = hm::leadingFloat(fields[static_cast<std::size_t>(column - 1)]) * factor;
        out.push_back(date + "," + FloValueText(v) + ",2");
    }
    return out;
}

bool WriteExport(const std::filesystem::path& target, const std::vector<std::string>& lines,
                 const UserFileGuard& guard) {
    // The guard is asked first, and a refusal stops the expression before anything is written.
    return MayWriteUserFile(guard, target, "this export") && WriteUserLines(target, lines);
}

}  // namespace hm::fe
