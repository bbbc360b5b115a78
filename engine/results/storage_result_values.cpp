/*
 * Turns the state of one store into the text-ready values of the result lines. StorageCell gives
 * the daily, monthly and annual values of an item, and StorageHourly gives its value for the
 * current sub-step. Both look the store up by its index within ctx.Nodes.Stores and then switch on
 * the item code, answering nullopt for an unknown store or item. StorageHourly reads fields that
 * StorageClearStep sets to zero, so the clearing has to come after the hourly values of that
 * sub-step are taken.
 */
#include "engine/results/storage_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"

namespace hm::engine {
namespace {

// The negative test stands before the cast to an unsigned size, so -1 never becomes a huge index.
// The pointer refers into ctx.Nodes.Stores and is not owned by the caller.
const StorageNode* storeAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Stores.size()) return nullptr;
    return &ctx.Nodes.Stores[static_cast<std::size_t>(index)];
}

// Shared by the period ratios and the hourly ones, so both agree on when a divisor is too small to
// divide by.
constexpr double kPerUnitThreshold = 0.00001;

// A quantity per kilolitre supplied from the store (cost, revenue, carbon dioxide): "0.00, "
// in every line when nothing was supplied.
ValueCell perUnitSupplied(const PeriodTotal& numerator, const PeriodTotal& supplied) {
    // Each line divides its own period's sums: a cost of 50 over 200 supplied gives 0.25, while a
    // day without supply takes the zero format even if its month has a ratio.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {supplied.Day, supplied.Month, supplied.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// The volume held in the daily and monthly lines, the year's mean volume in the annual line.
ValueCell volumeCell(const StorageNode& s) {
    ValueCell c = Held(s.volume, Fmt::F1c, Fmt::F1, Fmt::F0);
    // Only the value is replaced; the annual line keeps the Fmt::F0 given to Held. With 120 held
    // now and a year's mean of 95, the lines carry 120, 120 and 95.
    c.Lines[kAnnualLine].Value = s.averageVolume;
    return c;
}

// Carbon dioxide is held in kilograms and written in tonnes.
ValueCell tonnes(const PeriodTotal& kg) {
    // 2500 kg held gives 2.5 in the line; the totals themselves stay in kilograms.
    return ValueCell{{LineValue{Fmt::F3, kg.Day / 1000.0f}, LineValue{Fmt::F3, kg.Month / 1000.0f},
                      LineValue{Fmt::F3, kg.Year / 1000.0f}}};
}

}  // namespace

// The item codes are fixed numbers shared with the hourly switch, so a new case here usually needs
// a look there too. The three formats of a case are in the order daily, monthly, annual.
std::optional<ValueCell> StorageCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const StorageNode* s = storeAt(ctx, index);
    if (!s) return std::nullopt;
    const float area = s->contributingArea;
    switch (item) {
        case 1: return Totals(s->rainDepth, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(s->outflow, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(s->outflowSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 4: return Totals(s->outflowQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case 5: return Totals(s->inflowKept, Fmt::F1, Fmt::F1, Fmt::F1c);
        case 6: return Totals(s->inflowKeptSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case 8: return Totals(s->rainGain, Fmt::F1, Fmt::F1, Fmt::F0);
        case 12: return volumeCell(*s);
        case 13: return Held(s->salinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(s->supplyOut, Fmt::F1c, Fmt::F2, Fmt::F0);
        case 16: return Totals(s->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(s->supplyIn, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(s->supplyInSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 19: return Totals(s->losses, Fmt::F1, Fmt::F1, Fmt::F1);
        case 20: return Totals(s->seepage, Fmt::F1, Fmt::F1, Fmt::F1);
        case 21: return Totals(s->evapDepth, Fmt::F1, Fmt::F0, Fmt::F0);
        // Uses the rain on the contributing area, not the rainDepth of item 1, and turns it into a
        // depth with that area.
        case 22: return CatchmentRainDepth(s->contributingRain, area);
        case 23: return CatchmentRunoffDepth(s->outflow, area);
        case 24: return Totals(s->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case 25: return Totals(s->costOfWater, Fmt::F1, Fmt::F0, Fmt::F0);
        case 26: return Totals(s->recoveredCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnitSupplied(s->costOfWater, s->supplyOut);
        case 28: return perUnitSupplied(s->recoveredCost, s->supplyOut);
        case 35: return Totals(s->calibrationOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        // The observed values come from the run's context and not from the store; only the area is
        // the store's own.
        case 36: return ObservedDepth(ctx.CalibrationValues, area);
        case 70: return Totals(s->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71: return tonnes(s->co2Produced);
        case 74:
            // Energy cost per unit of energy used: 30 over 120 gives 0.25. It calls Ratios
            // directly because its value and zero formats differ from those of perUnitSupplied.
            return Ratios({s->energyCost.Day, s->energyCost.Month, s->energyCost.Year},
                          {s->energyUsed.Day, s->energyUsed.Month, s->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(s->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        // Divides the kilograms as held, without the conversion of item 71: 500 kg over 250
        // supplied gives 2, not 0.002.
        case 80: return perUnitSupplied(s->co2Produced, s->supplyOut);
        default: return std::nullopt;
    }
}

// Items with a sub-step field write that field; others, such as 4, 6, 8 and 20, write the Day
// figure as it stands. Items 35, 36, 71, 74, 75 and 80 have a cell in StorageCell but no hourly
// value.
std::optional<LineValue> StorageHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const StorageNode* s = storeAt(ctx, index);
    if (!s) return std::nullopt;
    const float area = s->contributingArea;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, s->stationStepRain};
        case 2: return LineValue{Fmt::F1c, s->stepOutflow};
        case 3: return LineValue{Fmt::F0c, s->stepOutflowSalinity};
        case 4: return LineValue{Fmt::F1, s->outflowQuality.Day};
        case 5: return LineValue{Fmt::F1c, s->stepInflowKept};
        case 6: return LineValue{Fmt::F0, s->inflowKeptSalinity.Day};
        case 8: return LineValue{Fmt::F1, s->rainGain.Day};
        case 12: return LineValue{Fmt::F1c, s->volume};
        case 13: return LineValue{Fmt::F0c, s->salinity};
        case 15: return LineValue{Fmt::F1c, s->stepSupplyOut};
        case 16: return LineValue{Fmt::F0, s->stepSupplyOutSalinity};
        case 17: return LineValue{Fmt::F1c, s->stepSupplyIn};
        case 18: return LineValue{Fmt::F0, s->stepSupplyInSalinity};
        case 19: return LineValue{Fmt::F1c, s->losses.Day};
        case 20: return LineValue{Fmt::F1, s->seepage.Day};
        case 21: return LineValue{Fmt::F1, s->evapDepth.Day};
        case 22: return LineValue{Fmt::F1, s->contributingRain.Day, true, area, 0.0001, Fmt::F1};
        // The ratio is not worked out here: the line value carries the divisor, its threshold and
        // the zero format along. A Day outflow of 2 over an area of 400 stands for 2000 / 400 = 5.
        case 23: return LineValue{Fmt::F3, 1000.0f * s->outflow.Day, true, area, 0.0, Fmt::F1};
        case 24: return LineValue{Fmt::F1c, s->lastInflow};
        case 25: return LineValue{Fmt::F1, s->costOfWater.Day};
        case 26: return LineValue{Fmt::F1, s->recoveredCost.Day};
        case 27: return LineValue{Fmt::F3, s->costOfWater.Day, true, s->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case 28: return LineValue{Fmt::F3, s->recoveredCost.Day, true, s->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case 70: return LineValue{Fmt::F1c, s->energyUsed.Day};
        default: return std::nullopt;
    }
}

void StorageClearStep(RunContext& ctx, std::int32_t index) {
    // Repeats the range check of storeAt because that function returns a pointer to const and this
    // one has to write.
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Stores.size()) return;
    StorageNode& s = ctx.Nodes.Stores[static_cast<std::size_t>(index)];
    // The fields set to zero here feed hourly items 2, 3, 5, 15 to 18 and 24. Period totals,
    // volume and salinity are left alone, since they carry over from one sub-step to the next.
    s.stepOutflow = s.stepOutflowSalinity = 0.0f;
    s.stepInflowKept = 0.0f;
    s.stepSupplyOut = s.stepSupplyOutSalinity = 0.0f;
    s.stepSupplyIn = s.stepSupplyInSalinity = 0.0f;
    s.lastInflow = 0.0f;
}

std::int32_t StorageObservedKind(const RunContext& ctx, std::int32_t index) {
    const StorageNode* s = storeAt(ctx, index);
    // An index outside the table gives 0, so callers need no check of their own.
    return s ? s->observedKind : 0;
}

std::int32_t StorageSubtype(const RunContext& ctx, std::int32_t index) {
    const StorageNode* s = storeAt(ctx, index);
    return s ? s->StorageType : 0;
}

}  // namespace hm::engine
