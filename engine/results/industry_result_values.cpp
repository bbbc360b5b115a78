/*
 * Turns the figures held for one industry into the values its result columns print, chosen by item
 * code. IndustryCell gives the day, month and year values and IndustryHourly the value of one
 * sub-step; both give nullopt for an index outside the table or a code their switch lacks. The
 * hourly side reads some fields that IndustryClearStep sets back to zero, so a sub-step's values
 * must be read before they are cleared.
 */
#include "engine/results/industry_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"

namespace hm::engine {
namespace {

// The index counts from 0. The pointer leads into the run's own table, not to a copy, and callers
// must test it for null.
const IndustryNode* industryAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Industries.size()) return nullptr;
    return &ctx.Nodes.Industries[static_cast<std::size_t>(index)];
}

// IndustryHourly writes this same value out as a literal for item 27, so change both together.
constexpr double kPerUnitThreshold = 0.00001;

// Kilograms held, tonnes written.
ValueCell tonnes(const PeriodTotal& kg, Fmt daily, Fmt monthly, Fmt annual) {
    // A held 2500 is written as 2.5.
    return ValueCell{{LineValue{daily, kg.Day / 1000.0f}, LineValue{monthly, kg.Month / 1000.0f},
                      LineValue{annual, kg.Year / 1000.0f}}};
}

// Pairs each period's numerator with the divisor of the same period, so the monthly ratio comes
// from the monthly figures and is not a mean of daily ratios.
ValueCell perUnit(const PeriodTotal& numerator, const PeriodTotal& divisor, Fmt format,
                  const std::array<Fmt, 3>& zero) {
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {divisor.Day, divisor.Month, divisor.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {format, format, format}, zero);
}

}  // namespace

std::optional<ValueCell> IndustryCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const IndustryNode* n = industryAt(ctx, index);
    if (!n) return std::nullopt;
    switch (item) {
        case 1: return Totals(n->rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(n->drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(n->drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 8: return Totals(n->effluent, Fmt::F1, Fmt::F0, Fmt::F0);
        case 10: return Totals(n->effluentSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(n->supplyDay, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(n->supplyDaySalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 22: return NoAreaRainDepth();
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(n->received, Fmt::F1, Fmt::F0, Fmt::F0);
        case 25: return Totals(n->waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnit(n->waterCost, n->supplyDay, Fmt::F3, {Fmt::F1, Fmt::F1, Fmt::F1});
        case 28: {
            // Supply received less demand, with no test.
            const PeriodTotal& s = n->supplyDay;
            const PeriodTotal& d = n->demand;
            // Negative when supply falls short: 80 supplied against a demand of 100 gives -20.
            return ValueCell{{LineValue{Fmt::F2, s.Day - d.Day}, LineValue{Fmt::F1, s.Month - d.Month},
                              LineValue{Fmt::F1, s.Year - d.Year}}};
        }
        case 29: return Totals(n->demand, Fmt::F1, Fmt::F1, Fmt::F0);
        case 35: return Totals(n->comparisonDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 70: return Totals(n->energy, Fmt::F1, Fmt::F1, Fmt::F0);
        // Two codes share one cell here, as 72 and 87 do below, so a format change reaches both.
        case 71:
        case 86: return tonnes(n->co2, Fmt::F3, Fmt::F3, Fmt::F3);
        case 72:
        case 87: return tonnes(n->refCo2, Fmt::F2, Fmt::F1, Fmt::F1);
        case 74: return perUnit(n->energyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(n->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case 76: return perUnit(n->refEnergyCost, n->energy, Fmt::F2, {Fmt::F2, Fmt::F2, Fmt::F2});
        case 77: return Totals(n->refEnergyCost, Fmt::F2, Fmt::F1, Fmt::F0);
        // The solar and battery quantities: an industry has no panels or battery of its own.
        case 78: return Zeros(Fmt::F2, Fmt::F1, Fmt::F0);
        case 79:
        case 80:
        case 81:
        case 82:
        case 83: return Zeros(Fmt::F1, Fmt::F1, Fmt::F0);
        // Without a cell, AppendSeriesText still writes a 0 if the item has a head, which keeps
        // later values under their names.
        default: return std::nullopt;
    }
}

// Only some items read sub-step fields; the others show a Day figure, which IndustryClearStep
// leaves alone. A code left out here gets no hourly column, because HourlyHeadOf asks for a value
// first.
std::optional<LineValue> IndustryHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const IndustryNode* n = industryAt(ctx, index);
    if (!n) return std::nullopt;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, n->stationStepRain};
        case 2: return LineValue{Fmt::F1c, n->hourDrainOut};
        case 3: return LineValue{Fmt::F0c, n->drainOutSalinity.Day};
        case 8: return LineValue{Fmt::F1, n->effluent.Day};
        case 10: return LineValue{Fmt::F0, n->effluentSalinity.Day};
        case 17: return LineValue{Fmt::F1c, n->supplyRunning};
        case 18: return LineValue{Fmt::F0, n->supplyDaySalinity.Day};
        // A zero keeps the column in the hourly file, where nullopt would drop it.
        case 22:
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, n->hourReceived};
        case 25: return LineValue{Fmt::F1, n->waterCost.Day};
        // Numerator and divisor are handed over apart, with the threshold, because dividing here
        // by a zero supply would give inf or nan.
        case 27: return LineValue{Fmt::F3, n->waterCost.Day, true, n->supplyDay.Day, 0.00001, Fmt::F1};
        case 28: return LineValue{Fmt::F2, n->supplyDay.Day - n->demand.Day};
        // An even share of the day: a demand of 48 shows as 2.
        case 29: return LineValue{Fmt::F1, n->demand.Day / 24.0f};
        case 70: return LineValue{Fmt::F1c, n->energy.Day};
        case 78: return LineValue{Fmt::F2c, 0.0f};
        case 79:
        case 80:
        case 81:
        case 82: return LineValue{Fmt::F1c, 0.0f};
        default: return std::nullopt;
    }
}

// Repeats the bounds test because industryAt gives only a const pointer. WriteHourlyLine clears
// once per series, after the whole row is built, so several series on one industry all see its
// values and the repeated clearing changes nothing.
void IndustryClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Industries.size()) return;
    IndustryNode& n = ctx.Nodes.Industries[static_cast<std::size_t>(index)];
    n.hourDrainOut = 0.0f;
    n.hourReceived = 0.0f;
    n.supplyRunning = 0.0f;
}

std::int32_t IndustryObservedKind(const RunContext& ctx, std::int32_t index) {
    // An index outside the table gives 0, which is none of the observed kinds 1 to 7.
    const IndustryNode* n = industryAt(ctx, index);
    return n ? n->observedKind : 0;
}

}  // namespace hm::engine
