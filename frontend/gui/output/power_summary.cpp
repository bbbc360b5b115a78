#include "frontend/gui/output/power_summary.h"

#include "frontend/gui/output/output_text.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

std::string twoDecimals(float v) { return formatPrintf("%0.2f", static_cast<double>(v)); }

// Field columns of the energies (1-based fields of a line): TotalEnergy to $FossilNrg and
// LostNrg; the CO2 (12, in tonnes as the file holds it), cost (13) and days (15) are not
// energies.
bool isEnergyField(int k) { return (k >= 2 && k <= 11) || k == 14; }

}  // namespace

PowerSummaryPage LoadPowerSummary(const hm::TextLines& lines, int page) {
    PowerSummaryPage out;
    const std::optional<std::size_t> start = LoadSummaryFrame(lines, page, 15, kFullMonthNames, out);
    if (!start) return out;
    const std::size_t c = *start;
    const std::string& annual = lines.at(c + 14);
    auto field = [&annual](int k) { return FormatFieldValue(annual, k, 1.0f); };
    const float total = SummaryNumber(field(2));
    out.large = total > 100000.0f;
    out.energyUnit = out.large ? "MWh/year" : "kWh/year";
    for (int k = 2; k <= 15; ++k) {
        const std::string t = field(k);
        std::string shown = t;
        if (out.large && isEnergyField(k)) shown = twoDecimals(SummaryNumber(t) / 1000.0f);
        out.figures[static_cast<std::size_t>(k - 2)] = shown;
    }
    const float failure = SummaryNumber(field(4));
    const float cost = SummaryNumber(field(13));
    const float generation = SummaryNumber(field(16));
    // The battery's grid-charging purchases: its energy is in the failure and its cost in the
    // total cost, but the battery gives that energy out as an own source. A file without
    // these columns (a run in which no battery bought from the grid, or a file written before
    // them) holds none: they are 0, never another column read in their place.
    const bool holdsCharging = SplitTrimmedFields(annual, ",;:").size() >= 18;
    const float chargeEnergy = holdsCharging ? SummaryNumber(field(17)) : 0.0f;
    const float chargeCost = holdsCharging ? SummaryNumber(field(18)) : 0.0f;
    out.costIncluding = twoDecimals(total > 0.00001f ? cost / total : 0.0f);
    const float own = total - failure + chargeEnergy;
    out.costExcluding = twoDecimals(own > 0.00001f ? (generation + chargeCost) / own : 0.0f);

    // The month rows leave column 0 alone: the full month names stay. A figure shows as the
    // file writes it; in the large scale the energies show in MWh with two decimals.
    for (int r = 0; r <= 12; ++r) {
        const std::string& line = lines.at(c + 2 + static_cast<std::size_t>(r));
        for (int k = 2; k <= 15; ++k) {
            const std::string t = FormatFieldValue(line, k, 1.0f);
            out.grid.set(k - 1, r + 2, out.large && isEnergyField(k) ? twoDecimals(SummaryNumber(t) / 1000.0f) : t);
        }
    }
    if (out.large)
        for (int k = 2; k <= 15; ++k)
            if (isEnergyField(k)) out.grid.set(k - 1, 1, "MWhr");
    return out;
}

}  // namespace hm::fe
