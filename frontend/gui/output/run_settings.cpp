#include "frontend/gui/output/run_settings.h"

#include <algorithm>

#include "frontend/core/number_text.h"
#include "frontend/gui/output/output_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {
namespace {

// A year outside the years a run period can hold is refused under its caption, as the pages
// refuse a value beyond its bounds; nothing is saved.
void refuseYearOutsideItsRange(int year, const char* caption, const std::string& typed) {
    if (year >= kFirstRunYear && year <= kLastRunYear) return;
    throw hm::ConversionError(formatPrintf("\"%s\" year %s is outside %i to %i - nothing was changed", caption,
                                           std::string(hm::TrimBlanks(typed)).c_str(), kFirstRunYear, kLastRunYear));
}

}  // namespace

RunPeriod UpdateRunPeriod(const RunPeriodEdits& edits) {
    int startMonth = TextToInt(edits.startMonth);
    int startYear = TextToInt(edits.startYear);
    (void)TextToInt(edits.runYears);  // shown only; a text that is no number still stops the update
    int assessMonth = TextToInt(edits.assessMonth);
    int assessYear = TextToInt(edits.assessYear);
    int years = TextToInt(edits.assessYears);

    RunPeriod p;
    p.startMonth = std::clamp(startMonth, 1, 12);
    refuseYearOutsideItsRange(startYear, "Start run at", edits.startYear);
    refuseYearOutsideItsRange(assessYear, "Assess Data from", edits.assessYear);
    p.startYear = startYear;
    p.assessMonth = std::clamp(assessMonth, 1, 12);
    p.assessYear = assessYear;
    // The assessment does not start before the run: an earlier year is moved to the start
    // year, and an earlier month of a year not after the start to the start month.
    const int yearAsRead = p.assessYear;
    if (p.assessYear < p.startYear) p.assessYear = p.startYear;
    if (p.assessMonth < p.startMonth && yearAsRead <= p.startYear) p.assessMonth = p.startMonth;
    const int monthAsRead = std::clamp(assessMonth, 1, 12);
    if (p.assessYear != yearAsRead || p.assessMonth != monthAsRead)
        p.moved = formatPrintf("%i-%i is before the run's first day 1-%i-%i: the assessment starts %i-%i", monthAsRead,
                               yearAsRead, p.startMonth, p.startYear, p.assessMonth, p.assessYear);
    p.years = std::clamp(years, 1, 999);
    p.line = formatPrintf("%2i%4i%2i%4i%3i", p.startMonth, p.startYear, p.assessMonth, p.assessYear, p.years);
    std::replace(p.line.begin(), p.line.end(), ' ', '0');
    return p;
}

std::array<std::string, 5> QualityCodeFields(std::string_view line) {
    std::array<std::string, 5> out;
    for (int k = 0; k < 5; ++k) out[static_cast<std::size_t>(k)] = FormatFieldValue(line, k + 1, 0.0f);
    return out;
}

std::array<std::string, 5> QualityCodeFieldsAsOpened(std::string_view line) {
    const std::size_t fields = SplitTrimmedFields(line, ",;:").size();
    std::array<std::string, 5> out = QualityCodeFields(line);
    for (std::size_t k = fields; k < out.size(); ++k) out[k].assign(1, ' ');
    return out;
}

std::optional<std::string> QualityCodesLine(const std::array<std::string, 5>& codes) {
    std::string line;
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (!tryStrToInt(TrimBlanks(codes[k]))) return std::nullopt;
        if (k > 0) line += ",";
        line += codes[k];
    }
    return line + ":";
}

}  // namespace hm::fe
