/*
 * Turns a wetland's state into formatted values chosen by item number. WetlandCell gives day,
 * month and year values together, and WetlandHourly gives one value from a sub-step amount, the
 * day's total or the present store. Both look the wetland up by index and give nothing for a bad
 * index or an item without a case. Depth items also need the upstream area, and parcel items rely
 * on the parcels being ordered newest first. WetlandClearStep zeroes the sub-step amounts, so
 * hourly values have to be read before it runs.
 */
#include "engine/results/wetland_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"

namespace hm::engine {
namespace {

// Null stands for an index outside the table. The pointer refers into ctx.Nodes.Wetlands and must
// not outlive a change in that table's size.
const WetlandNode* wetlandAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Wetlands.size()) return nullptr;
    return &ctx.Nodes.Wetlands[static_cast<std::size_t>(index)];
}

// The least divisor for a ratio. WetlandHourly writes the same number out in items 27 and 28, so a
// change here has to be made there too, or the daily and hourly ratios fall back at different
// points.
constexpr double kPerUnitThreshold = 0.00001;

// A value per kilolitre given: "0.00, " in every line when nothing was given.
ValueCell perUnitGiven(const PeriodTotal& numerator, const PeriodTotal& given) {
    // Day, month and year are each tested and divided on their own, so a day with nothing given
    // shows the fallback while its month can still show a ratio.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {given.Day, given.Month, given.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// Items 57 to 59: the volume of the newest, second and third newest parcel; a parcel that
// is not in use holds nothing.
ValueCell parcelVolume(const WetlandNode& w, std::size_t slot) {
    // The size test keeps a wetland with few parcels from being read past its end: with two
    // parcels, slots 0 and 1 give their volumes and slot 2 gives 0.
    const float v = slot < w.parcels.size() ? w.parcels[slot].volume : 0.0f;
    return Held(v, Fmt::F0, Fmt::W6, Fmt::W6);
}

// Item 7: the quality code of the water the wetland gives as a source, its newest parcel's.
float heldQuality(const WetlandNode& w) { return w.parcels.empty() ? 0.0f : w.parcels.front().qualityCode; }

}  // namespace

std::optional<ValueCell> WetlandCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const WetlandNode* w = wetlandAt(ctx, index);
    if (!w) return std::nullopt;
    // Turns volumes into depths for items 22, 23 and 36. It is the area upstream, not the surface
    // of the wetland itself.
    const float area = w->upstreamArea;
    switch (item) {
        case 1: return Totals(w->rainDepth, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(w->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(w->outflowSalinity, Fmt::F0c, Fmt::F0c, Fmt::F0c);
        case 4: return Totals(w->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        // A wetland without parcels shows code 0. Older parcels do not count, even when they hold
        // more water than the newest.
        case 7: return Held(heldQuality(*w), Fmt::F1, Fmt::F1, Fmt::F1);
        case 12: return Held(w->volume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 13: return Held(w->storedSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(w->supplyOut, Fmt::F1, Fmt::F2, Fmt::F0);
        case 16: return Totals(w->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(w->supplyIn, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(w->supplyInSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 19: return Totals(w->evaporationLoss, Fmt::F1, Fmt::F1, Fmt::F1);
        case 20: return Totals(w->seepage, Fmt::F1, Fmt::F1, Fmt::F1);
        case 22: return CatchmentRainDepth(w->upstreamRain, area);
        case 23: return CatchmentRunoffDepth(w->outflow, area);
        case 24: return Totals(w->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case 25: return Totals(w->costOfWater, Fmt::F1, Fmt::F0, Fmt::F0);
        case 26: return Totals(w->supplyIncome, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnitGiven(w->costOfWater, w->supplyOut);
        case 28: return perUnitGiven(w->supplyIncome, w->supplyOut);
        case 35: return Totals(w->calibrationOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        // The observed values belong to the run's one calibration and not to this wetland; only
        // the area used to make a depth of them is its own.
        case 36: return ObservedDepth(ctx.CalibrationValues, area);
        case 57: return parcelVolume(*w, 0);
        case 58: return parcelVolume(*w, 1);
        case 59: return parcelVolume(*w, 2);
        case 70: return Totals(w->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71: {
            // Kilograms held, tonnes written.
            const PeriodTotal& c = w->co2Produced;
            // 750 kg is written as 0.75; the division is made on the way out and the held totals
            // are unchanged.
            return ValueCell{{LineValue{Fmt::F3, c.Day / 1000.0f}, LineValue{Fmt::F3, c.Month / 1000.0f},
                              LineValue{Fmt::F3, c.Year / 1000.0f}}};
        }
        case 74:
            // Energy cost over energy used, with the energy total as the tested divisor, so a
            // period without energy use takes the fallback format.
            return Ratios({w->energyCost.Day, w->energyCost.Month, w->energyCost.Year},
                          {w->energyUsed.Day, w->energyUsed.Month, w->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(w->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        // Items 76 and 77 show the totals of items 26 and 25 again in other formats. The order is
        // reversed: income comes first here, while cost comes first in the earlier pair.
        case 76: return Totals(w->supplyIncome, Fmt::F0, Fmt::F0, Fmt::F0);
        case 77: return Totals(w->costOfWater, Fmt::F0, Fmt::F02, Fmt::F2);
        // Kilograms per unit given, without the division by 1000 that item 71 makes.
        case 80: return perUnitGiven(w->co2Produced, w->supplyOut);
        default: return std::nullopt;
    }
}

// Parcel volumes, the calibration items and several energy and cost items have no case here, so
// they give nothing although WetlandCell answers them.
std::optional<LineValue> WetlandHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const WetlandNode* w = wetlandAt(ctx, index);
    if (!w) return std::nullopt;
    const float area = w->upstreamArea;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, w->hourRain};
        case 2: return LineValue{Fmt::F1c, w->hourOutflow};
        // The day's salinity stands beside the sub-step outflow of item 2; salinities and quality
        // are not taken per sub-step.
        case 3: return LineValue{Fmt::F0c, w->outflowSalinity.Day};
        case 4: return LineValue{Fmt::F1, w->outflowQuality.Day};
        case 7: return LineValue{Fmt::F1, heldQuality(*w)};
        case 12: return LineValue{Fmt::F1c, w->volume};
        case 13: return LineValue{Fmt::F0c, w->storedSalinity};
        case 15: return LineValue{Fmt::F1c, w->hourWithdrawal};
        case 16: return LineValue{Fmt::F0, w->supplyOutSalinity.Day};
        case 17: return LineValue{Fmt::F1c, w->hourSupplyIn};
        case 18: return LineValue{Fmt::F0, w->supplyInSalinity.Day};
        case 19: return LineValue{Fmt::F1c, w->evaporationLoss.Day};
        case 20: return LineValue{Fmt::F1, w->seepage.Day};
        // Both depths use the day's amounts, with the area as divisor. Rain is tested against an
        // area of 0.0001 and runoff against 0, so the two thresholds are not interchangeable.
        case 22: return LineValue{Fmt::F1, w->upstreamRain.Day, true, area, 0.0001, Fmt::F1};
        // The factor of 1000 turns volume over area into a depth: an outflow of 2 over an area of
        // 4000 gives 2000 / 4000 = 0.5.
        case 23: return LineValue{Fmt::F3, 1000.0f * w->outflow.Day, true, area, 0.0, Fmt::F1};
        case 24: return LineValue{Fmt::F1c, w->hourInflow};
        case 25: return LineValue{Fmt::F1, w->costOfWater.Day};
        case 26: return LineValue{Fmt::F1, w->supplyIncome.Day};
        case 27: return LineValue{Fmt::F3, w->costOfWater.Day, true, w->supplyOut.Day, 0.00001, Fmt::F2};
        case 28: return LineValue{Fmt::F3, w->supplyIncome.Day, true, w->supplyOut.Day, 0.00001, Fmt::F2};
        case 70: return LineValue{Fmt::F1c, w->energyUsed.Day};
        default: return std::nullopt;
    }
}

// Needs a writable node, so it does its own bounds test instead of using wetlandAt. The volume,
// parcels and period totals are not touched, because they carry the water balance on to the next
// sub-step.
void WetlandClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Wetlands.size()) return;
    WetlandNode& w = ctx.Nodes.Wetlands[static_cast<std::size_t>(index)];
    w.hourRain = 0.0f;
    w.hourInflow = w.hourInflowSalinity = 0.0f;
    w.hourOutflow = w.hourOutflowSalinity = 0.0f;
    w.hourSupplyIn = w.hourSupplyInSalinity = 0.0f;
    w.hourWithdrawal = w.hourWithdrawalSalinity = 0.0f;
    // Cleared with the rest, though hourly item 20 reports the day's seepage and does not read it.
    w.stepSeepage = 0.0f;
}

// Gives 0 for an index outside the table, which a caller cannot tell from a wetland whose
// observedKind is 0.
std::int32_t WetlandObservedKind(const RunContext& ctx, std::int32_t index) {
    const WetlandNode* w = wetlandAt(ctx, index);
    return w ? w->observedKind : 0;
}

}  // namespace hm::engine
