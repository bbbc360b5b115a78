/*
 * Turns the lines of an electricity summary into one page of display texts. LoadElecSummary counts
 * the complete blocks, brings the asked page into range, then fills the grid and the annual
 * figures from that block. The per kWh figures are divided out of the annual texts already
 * formatted for the page.
 */
#include "frontend/output/elec_summary.h"

#include "frontend/output/output_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

constexpr int kBlockLines = 14;
constexpr std::array<const char*, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A shown figure read back as a number; a blank or a text that is no number counts 0.
float number(const std::string& text) {
    if (TrimBlanks(text).empty()) return 0.0f;
    try {
        return TextToFloatPlain(text);
    } catch (const ConversionError&) {
        return 0.0f;
    }
}

// A denominator of 0.0001 or less, negative ones included, gives "0.000"; "12.5" over 50 gives
// "0.250".
std::string quotient(const std::string& numerator, float denominator) {
    float v = denominator > 0.0001f ? number(numerator) / denominator : 0.0f;
    return formatPrintf("%0.3f", static_cast<double>(v));
}

}  // namespace

ElecSummaryPage LoadElecSummary(const hm::TextLines& lines, int page) {
    ElecSummaryPage out;
    out.grid.resize(14, 16);
    for (int r = 0; r < 12; ++r) out.grid.set(0, r + 2, kShortMonths[static_cast<std::size_t>(r)]);
    out.grid.set(0, 14, "Annual");
    const int lineCount = static_cast<int>(lines.size());
    out.pages = lineCount >= 5 ? (lineCount - 5) / kBlockLines : 0;
    if (out.pages < 1) {
        out.pages = 0;
        return out;
    }
    if (page < 1) page = 1;
    if (page > out.pages) page = out.pages;
    out.page = page;
    const std::size_t c = static_cast<std::size_t>(kBlockLines * page - 10);
    for (int k = 1; k <= 14; ++k) {
        out.grid.set(k - 1, 0, FormatFieldValue(lines.at(3), k, 1.0f));
        out.grid.set(k - 1, 1, FormatFieldValue(lines.at(4), k, 1.0f));
    }
    const std::string& node = lines.at(c + 1);
    out.viewed = " Node- " + formatPrintf("%0.0f", static_cast<double>(number(GetCsvField(node, 1)))) +
                 "   " + GetCsvField(node, 2);
    out.dateRange = lines.at(2);

    const std::string& annual = lines.at(c + 14);
    auto field = [&annual](int k) { return FormatFieldValue(annual, k, 1.0f); };
    out.used = field(2);
    out.supplied = field(3);
    const float total = number(out.used);
    const float provider = number(out.supplied);
    out.pvDirect = field(4);
    out.batterySupply = field(5);
    out.pvReturn = field(6);
    out.internalCost = field(10);
    // The divisor is the total less the provider's part: 500 used, 300 supplied and a cost of 40
    // give 40 / 200 = "0.200".
    out.internalPerKwh = quotient(out.internalCost, total - provider);
    out.truePowerCost = quotient(field(11), total);
    out.bill = field(12);
    out.billPerKwh = quotient(out.bill, provider);
    out.referenceBill = field(13);
    out.noRenew = field(14);
    out.noRenewPerKwh = quotient(out.noRenew, total);
    // r = 12 is the annual line. Column 0 is filled from field 1 as well, which replaces the month
    // labels set at the top.
    for (int r = 0; r <= 12; ++r) {
        const std::string& line = lines.at(c + 2 + static_cast<std::size_t>(r));
        for (int k = 1; k <= 14; ++k) out.grid.set(k - 1, r + 2, FormatFieldValue(line, k, 1.0f));
    }
    return out;
}

}  // namespace hm::fe
