/*
 * Turns one node's block of the electricity summary into a page of text: LoadSummaryFrame finds
 * the block, its annual line gives the totals and the costs per unit, and its month and annual
 * lines fill the grid.
 */
#include "frontend/gui/output/elec_summary.h"

#include "frontend/gui/output/output_text.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

// A denominator of 0.0001 or less, negative ones included, gives "0.000"; with 500 used and 500
// supplied the internal cost is not divided at all.
std::string quotient(const std::string& numerator, float denominator) {
    float v = denominator > 0.0001f ? SummaryNumber(numerator) / denominator : 0.0f;
    return formatPrintf("%0.3f", static_cast<double>(v));
}

}  // namespace

ElecSummaryPage LoadElecSummary(const hm::TextLines& lines, int page) {
    ElecSummaryPage out;
    const std::optional<std::size_t> start = LoadSummaryFrame(lines, page, 14, kShortMonthNames, out);
    if (!start) return out;
    const std::size_t c = *start;
    const std::string& annual = lines.at(c + 14);
    auto field = [&annual](int k) { return FormatFieldValue(annual, k, 1.0f); };
    out.used = field(2);
    out.supplied = field(3);
    const float total = SummaryNumber(out.used);
    const float provider = SummaryNumber(out.supplied);
    out.pvDirect = field(4);
    out.batterySupply = field(5);
    out.pvReturn = field(6);
    out.internalCost = field(10);
    out.internalPerKwh = quotient(out.internalCost, total - provider);
    out.truePowerCost = quotient(field(11), total);
    out.bill = field(12);
    out.billPerKwh = quotient(out.bill, provider);
    out.referenceBill = field(13);
    out.noRenew = field(14);
    out.noRenewPerKwh = quotient(out.noRenew, total);
    // The month rows write column 0 too: the file's own period words replace the labels.
    for (int r = 0; r <= 12; ++r) {
        // Rows 0 to 11 are the month lines c + 2 to c + 13; row 12 is the annual line c + 14 and
        // lands in grid row 14.
        const std::string& line = lines.at(c + 2 + static_cast<std::size_t>(r));
        for (int k = 1; k <= 14; ++k) out.grid.set(k - 1, r + 2, FormatFieldValue(line, k, 1.0f));
    }
    return out;
}

}  // namespace hm::fe
