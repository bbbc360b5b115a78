/*
 * Cuts a summary file into pages of one node block each and fills the head rows of the grid for
 * the chosen page. The returned line index lets the caller find the month and annual rows, which
 * stay empty here. The node number goes through the tolerant number reader, so unreadable text
 * shows as 0.
 */
#include "frontend/gui/output/summary_page.h"

#include "frontend/core/number_text.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

std::optional<std::size_t> LoadSummaryFrame(const hm::TextLines& lines, int page, int columns,
                                            const std::array<const char*, 12>& monthLabels, SummaryPageFrame& out) {
    out.grid.resize(columns, 16);
    for (int r = 0; r < 12; ++r) out.grid.set(0, r + 2, monthLabels[static_cast<std::size_t>(r)]);
    out.grid.set(0, 14, "Annual");
    const int lineCount = static_cast<int>(lines.size());
    // Whole-number division drops an unfinished last block: 32 lines give 27 / 14 = 1 page.
    out.pages = lineCount >= 5 ? (lineCount - 5) / kSummaryBlockLines : 0;
    if (out.pages < 1) {
        out.pages = 0;
        out.page = 0;
        return std::nullopt;
    }
    if (page < 1) page = 1;
    if (page > out.pages) page = out.pages;
    out.page = page;
    // Page 1 gives 4 and page 2 gives 18, so the node line c + 1 falls on 5 and 19.
    const std::size_t c = static_cast<std::size_t>(kSummaryBlockLines * page - 10);
    for (int k = 1; k <= columns; ++k) {
        out.grid.set(k - 1, 0, FormatFieldValue(lines.at(kSummaryHeadLine), k, 1.0f));
        out.grid.set(k - 1, 1, FormatFieldValue(lines.at(kSummarySecondHeadLine), k, 1.0f));
    }
    const std::string& node = lines.at(c + 1);
    out.viewed = " Node- " + formatPrintf("%0.0f", static_cast<double>(SummaryNumber(GetCsvField(node, 1)))) +
                 "   " + GetCsvField(node, 2);
    out.dateRange = lines.at(kSummaryPeriodLine);
    return c;
}

float SummaryNumber(const std::string& text) {
    if (TrimBlanks(text).empty()) return 0.0f;
    try {
        return TextToFloatPlain(text);
    } catch (const ConversionError&) {
        return 0.0f;
    }
}

}  // namespace hm::fe
