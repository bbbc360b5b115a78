/*
 * Turns a treatment plant's state into formatted values chosen by item number. TreatmentCell gives
 * the day, month and year values together; TreatmentHourly gives one value, taken from a sub-step
 * amount, the day's total, the present store or a fixed 0. A bad index or an item without a case
 * gives no value, which a caller can tell from a real 0. TreatmentClearStep zeroes the sub-step
 * amounts, so hourly values have to be read before it runs.
 */
#include "engine/results/treatment_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"

namespace hm::engine {
namespace {

// Null stands for an index outside the table, and the callers test for it before reading. The
// pointer refers into ctx.Nodes.Treatments, so it must not be kept while that table changes size.
const TreatmentNode* plantAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Treatments.size()) return nullptr;
    return &ctx.Nodes.Treatments[static_cast<std::size_t>(index)];
}

// Compared with the divisor, not the result, so that a tiny supply or energy total does not blow
// up a ratio. The hourly ratios share it, which keeps both views falling back at the same point.
constexpr double kPerUnitThreshold = 0.00001;

// A quantity per kilolitre supplied from the plant (cost, revenue, carbon dioxide): "0.00, "
// in every line when nothing was supplied.
ValueCell perUnitSupplied(const PeriodTotal& numerator, const PeriodTotal& supplied) {
    // Each period is divided by its own total, so the month is not a mean of daily ratios: costs
    // of 10 and 20 over supplies of 5 and 20 give 30 / 25 = 1.2, not 1.5.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {supplied.Day, supplied.Month, supplied.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// Carbon dioxide is held in kilograms and written in tonnes.
ValueCell tonnes(const PeriodTotal& kg) {
    // 2500 kg is written as 2.5 in each period; the stored totals stay in kilograms.
    return ValueCell{{LineValue{Fmt::F3, kg.Day / 1000.0f}, LineValue{Fmt::F3, kg.Month / 1000.0f},
                      LineValue{Fmt::F3, kg.Year / 1000.0f}}};
}

}  // namespace

std::optional<ValueCell> TreatmentCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TreatmentNode* t = plantAt(ctx, index);
    if (!t) return std::nullopt;
    switch (item) {
        case 2: return Totals(t->drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(t->drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        // The quality code of the product water, as it stands.
        case 4: return Held(t->storedQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        // The plant diverts nothing: its diverted volume and salinity stay 0.
        case 5: return Zeros(Fmt::F1, Fmt::F1, Fmt::F1);
        case 6: return Zeros(Fmt::F0, Fmt::F1, Fmt::F1);
        // A store is a state and not a sum, so one present value serves the day, month and year,
        // unlike the Totals items.
        case 12: return Held(t->storedVolume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 13: return Held(t->storedSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(t->supplyOut, Fmt::F1, Fmt::F2, Fmt::F0);
        case 16: return Totals(t->supplyOutSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(t->intakeDay, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(t->intakeDaySalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        // Items 22, 23 and 36 are depths over a catchment area, which a plant lacks, so nothing of
        // the plant is passed in.
        case 22: return NoAreaRainDepth();
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(t->received, Fmt::F1, Fmt::F1, Fmt::F1);
        case 25: return Totals(t->waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 26: return Totals(t->revenue, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnitSupplied(t->waterCost, t->supplyOut);
        case 28: return perUnitSupplied(t->revenue, t->supplyOut);
        case 35: return Totals(t->comparisonDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 70: return Totals(t->energy, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71: return tonnes(t->co2);
        case 74:
            // Cost per unit of energy, so the divisor is the energy used and not the supply. It is
            // spelled out because its formats differ from those of perUnitSupplied.
            return Ratios({t->energyCost.Day, t->energyCost.Month, t->energyCost.Year},
                          {t->energy.Day, t->energy.Month, t->energy.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(t->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        // Uses the kilograms as held: 500 kg over a supply of 250 gives 2.0, while item 71 shows
        // the same gas as 0.5 tonnes.
        case 80: return perUnitSupplied(t->co2, t->supplyOut);
        default: return std::nullopt;
    }
}

// Covers fewer items than TreatmentCell: 35, 36, 71, 74, 75 and 80 have no hourly value and give
// nothing.
std::optional<LineValue> TreatmentHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TreatmentNode* t = plantAt(ctx, index);
    if (!t) return std::nullopt;
    switch (item) {
        case 2: return LineValue{Fmt::F1c, t->hourOutflow};
        // Salinities come from the day's figure, even beside a volume of the sub-step such as item
        // 2.
        case 3: return LineValue{Fmt::F0c, t->drainOutSalinity.Day};
        case 4: return LineValue{Fmt::F1, t->storedQuality};
        case 5: return LineValue{Fmt::F1c, 0.0f};
        case 6: return LineValue{Fmt::F0, 0.0f};
        case 12: return LineValue{Fmt::F1c, t->storedVolume};
        case 13: return LineValue{Fmt::F0c, t->storedSalinity};
        case 15: return LineValue{Fmt::F1c, t->hourSupplyOut};
        case 16: return LineValue{Fmt::F0, t->supplyOutSalinity.Day};
        case 17: return LineValue{Fmt::F1c, t->intakeStep};
        case 18: return LineValue{Fmt::F0, t->intakeDaySalinity.Day};
        case 22: return LineValue{Fmt::F1, 0.0f};
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, t->lastInflow};
        case 25: return LineValue{Fmt::F1, t->waterCost.Day};
        case 26: return LineValue{Fmt::F1, t->revenue.Day};
        // The division is not done here: the value carries its divisor, threshold and fallback
        // format along with the numerator. Both amounts are the day's, so this is not a ratio of
        // the sub-step.
        case 27: return LineValue{Fmt::F3, t->waterCost.Day, true, t->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case 28: return LineValue{Fmt::F3, t->revenue.Day, true, t->supplyOut.Day, kPerUnitThreshold, Fmt::F2};
        case 70: return LineValue{Fmt::F1c, t->energy.Day};
        default: return std::nullopt;
    }
}

// Repeats the bounds test because plantAt hands out a const pointer. Stores and period totals are
// left alone, since they must carry over from one sub-step to the next.
void TreatmentClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Treatments.size()) return;
    TreatmentNode& t = ctx.Nodes.Treatments[static_cast<std::size_t>(index)];
    t.hourInflow = t.hourInflowSalinity = 0.0f;
    t.hourOutflow = t.hourOutflowSalinity = 0.0f;
    t.intakeStep = 0.0f;
    t.hourSupplyOut = 0.0f;
    t.lastInflow = 0.0f;
}

// An index outside the table gives 0, the same answer as a plant whose observedKind is 0.
std::int32_t TreatmentObservedKind(const RunContext& ctx, std::int32_t index) {
    const TreatmentNode* t = plantAt(ctx, index);
    return t ? t->observedKind : 0;
}

}  // namespace hm::engine
