/*
 * Turns the lines of a power summary into one page of display texts: a grid of months and a set of
 * annual figures. LoadPowerSummary picks the block for the page, then reads its annual line first,
 * because the annual total decides whether the energies are shown divided by 1000. That one choice
 * governs the figures, the grid values and the unit row, so the three must change together.
 */
#include "frontend/output/power_summary.h"

#include "frontend/main/number_text.h"
#include "frontend/output/output_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

constexpr int kBlockLines = 14;
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// Blank or unreadable text counts as 0, so one bad field does not stop the whole page from
// loading.
float number(const std::string& text) {
    if (TrimBlanks(text).empty()) return 0.0f;
    try {
        return TextToFloatPlain(text);
    } catch (const ConversionError&) {
        return 0.0f;
    }
}

std::string twoDecimals(float v) { return formatPrintf("%0.2f", static_cast<double>(v)); }

// Field columns of the energies (1-based fields of a line): TotalEnergy to $FossilNrg and
// LostNrg; the CO2 (12), cost (13) and days (15) are not energies.
bool isEnergyField(int k) { return (k >= 2 && k <= 11) || k == 14; }

}  // namespace

PowerSummaryPage LoadPowerSummary(const hm::TextLines& lines, int page) {
    PowerSummaryPage out;
    out.grid.resize(15, 16);
    for (int r = 0; r < 12; ++r) out.grid.set(0, r + 2, kMonths[static_cast<std::size_t>(r)]);
    out.grid.set(0, 14, "Annual");
    const int lineCount = static_cast<int>(lines.size());
    // Five heading lines come before the blocks of 14, and a partial last block is not counted: 19
    // lines give 1 page, 18 give none.
    out.pages = lineCount >= 5 ? (lineCount - 5) / kBlockLines : 0;
    if (out.pages < 1) {
        out.pages = 0;
        return out;
    }
    // A page below 1 shows the first block and one past the end shows the last, which keeps the
    // line indexes below within the file.
    if (page < 1) page = 1;
    if (page > out.pages) page = out.pages;
    out.page = page;
    const std::size_t c = static_cast<std::size_t>(kBlockLines * page - 10);
    for (int k = 1; k <= 15; ++k) {
        out.grid.set(k - 1, 0, FormatFieldValue(lines.at(3), k, 1.0f));
        out.grid.set(k - 1, 1, FormatFieldValue(lines.at(4), k, 1.0f));
    }
    const std::string& node = lines.at(c + 1);
    out.viewed = " Node- " + formatPrintf("%0.0f", static_cast<double>(number(GetCsvField(node, 1)))) + "   " +
                 GetCsvField(node, 2);
    out.dateRange = lines.at(2);

    const std::string& annual = lines.at(c + 14);
    auto field = [&annual](int k) { return FormatFieldValue(annual, k, 1.0f); };
    const float total = number(field(2));
    // Exactly 100000 still counts as small; 250000 is large and its total is shown as "250.00".
    out.large = total > 100000.0f;
    out.energyUnit = out.large ? "MW/year" : "kW/year";
    for (int k = 2; k <= 15; ++k) {
        const std::string t = field(k);
        std::string shown = t;
        // Field 12 is divided by 1000 whatever the total, but only here: the grid below keeps it
        // undivided.
        if (k == 12 || (out.large && isEnergyField(k))) shown = twoDecimals(number(t) / 1000.0f);
        out.figures[static_cast<std::size_t>(k - 2)] = shown;
    }
    // These stay undivided even when the page is large, so the costs are per unit as stored in the
    // file. Field 16 is used only for this and has no grid column.
    const float failure = number(field(4));
    const float cost = number(field(13));
    const float generation = number(field(16));
    out.costIncluding = twoDecimals(total > 0.00001f ? cost / total : 0.0f);
    out.costExcluding = twoDecimals(total - failure > 0.00001f ? generation / (total - failure) : 0.0f);

    for (int r = 0; r <= 12; ++r) {
        const std::string& line = lines.at(c + 2 + static_cast<std::size_t>(r));
        // Starting at field 2 leaves the month names and "Annual" in column 0.
        for (int k = 2; k <= 15; ++k) {
            float v = number(FormatFieldValue(line, k, 1.0f));
            if (out.large && isEnergyField(k)) v /= 1000.0f;
            out.grid.set(k - 1, r + 2, twoDecimals(v));
        }
    }
    // The unit row came from the file, so the columns divided above need their unit replaced to
    // match.
    if (out.large)
        for (int k = 2; k <= 15; ++k)
            if (isEnergyField(k)) out.grid.set(k - 1, 1, "MWhr");
    return out;
}

}  // namespace hm::fe
