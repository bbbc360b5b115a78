/*
 * Converts between the text of stored node lines and the numbers, ticks and fractions that the
 * editor's pages show, keeping no state between calls. Text that cannot be read or stored raises
 * hm::ConversionError, so a caller gets no partial line back. The aquifer functions share one
 * formatter, which holds the checks on amount and set.
 */
#include "frontend/gui/editor/store_lines.h"

#include <cmath>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/line_names.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

int SplitIntegerFields(std::string_view line, std::array<float, 15>& values) {
    const std::vector<std::string> fields = SplitFields(line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (f.empty()) throw hm::ConversionError("The seepage line: " + hm::LineItem(i) + " is empty");
        float v = 0.0f;
        if (PassesNumberTest(f)) v = static_cast<float>(hm::strToFloat(f));
        // Fields past the fifteenth are still checked and counted, just not stored, so the
        // returned count can exceed the array's size.
        if (i < values.size()) values[i] = v;
    }
    return static_cast<int>(fields.size());
}

std::string LineWithFields(std::string_view line, const std::vector<std::string>& design, char separatorIfNone) {
    // End marks come off before counting so they don't pass for a field, and go back on last:
    // "1,2:" grown to four fields of "0" becomes "1,2,0,0:".
    const std::size_t end = line.find_last_not_of(":; ");
    const std::string_view body = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
    const std::size_t have = body.empty() ? 0 : SplitFields(body).size();
    if (have >= design.size()) return std::string(line);
    const std::size_t at = line.find_first_of(hm::kFieldSeparators);
    const char separator = at == std::string_view::npos ? separatorIfNone : line[at];
    std::string grown(body);
    for (std::size_t n = have; n < design.size(); ++n) grown += (grown.empty() ? "" : std::string(1, separator)) + design[n];
    return grown + std::string(line.substr(body.size()));
}

std::string PlainSignificant(double value) {
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Rounded to four significant digits as "%0.4g" rounds, then written without exponent.
    const double rounded = hm::leadingFloat(hm::formatPrintf("%.3e", value));
    // The exponent comes from the rounded value because rounding can add a digit: 0.99996 becomes
    // 1.000, exponent 0, three decimals, then "1".
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = std::max(0, 3 - exponent);
    std::string text = hm::formatPrintf("%.*f", decimals, rounded);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

MonthCells MonthCellsFromMask(std::int32_t mask) {
    MonthCells cells;
    cells.fill("0");
    if (mask == 4095) {
        cells[0] = "1";
        return cells;
    }
    // January is bit 2048 and December bit 1, so 2049 ticks those two.
    for (int c = 1; c <= 12; ++c)
        if (mask & (1 << (12 - c))) cells[static_cast<std::size_t>(c)] = "1";
    return cells;
}

std::int32_t MonthMaskFromCells(const MonthCells& cells) {
    if (cells[0] == "1") return 4095;
    std::int32_t mask = 0;
    for (int c = 1; c <= 12; ++c)
        if (cells[static_cast<std::size_t>(c)] == "1") mask += 1 << (12 - c);
    return mask;
}

double AquiferFractionShown(std::int32_t kilolitres, double capacity) {
    return capacity > 0 ? kilolitres / capacity : 0.0;
}

std::string AquiferExtractionLine(double fraction, double capacity, std::int32_t set) {
    const double kl = std::round(fraction * capacity);
    // Tested before the set, so a line without extraction accepts any set; the negated comparison
    // also catches NaN.
    if (!(kl > 0) || !std::isfinite(kl)) return "0;0;";
    // Keeps the cast to a 32-bit integer below in range.
    if (kl > 2.0e9) throw hm::ConversionError("The aquifer's own extraction is too large");
    if (set < 1 || set > 10)
        throw hm::ConversionError("Distribution set " + std::to_string(set) + " is not one of 1 to 10");
    return hm::formatPrintf("%i;%i;", static_cast<std::int32_t>(kl), set - 1);
}

std::string AquiferLineWithSet(std::string_view line, std::int32_t set) {
    const std::vector<std::string> fields = SplitFields(line);
    const std::string kept = fields.empty() ? std::string() : std::string(hm::TrimBlanks(fields[0]));
    const std::int32_t kl = kept.empty() ? 0 : TextToIntRounded(kept, 0);
    // A fraction of 1 of the stored kilolitres hands them through unchanged: "250;2;" with set 5
    // gives "250;4;".
    return AquiferExtractionLine(kl > 0 ? 1.0 : 0.0, kl, set);
}

}  // namespace hm::fe
