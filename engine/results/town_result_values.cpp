/*
 * Turns the state of one town into the values of the result lines. TownCell and TownHourly find
 * the town by its index in ctx.Nodes.Towns and hand it to TownNodeCell and TownNodeHourly, which
 * need only the node itself and can serve a caller that already holds one. Plain totals are passed
 * on with their formats, while costs per unit and net energy values are first combined period by
 * period by the small helpers. The hourly values rest partly on sub-step fields, so they must be
 * taken before TownClearStep runs.
 */
#include "engine/results/town_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

// Gives nullptr for a negative index or one past the table, which the callers turn into an empty
// result or 0. The pointer refers into ctx.Nodes.Towns and is not owned by the caller.
const TownNode* townAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Towns.size()) return nullptr;
    return &ctx.Nodes.Towns[static_cast<std::size_t>(index)];
}

// Kilograms held, tonnes written.
ValueCell tonnes(const PeriodTotal& kg, Fmt daily, Fmt monthly, Fmt annual) {
    // The formats are parameters because items 86 and 87 write their tonnes with different ones.
    return ValueCell{{LineValue{daily, kg.Day / 1000.0f}, LineValue{monthly, kg.Month / 1000.0f},
                      LineValue{annual, kg.Year / 1000.0f}}};
}

// The order day, month, year is the order of the lines in a cell; the helpers below pair their
// arrays by position and rely on it.
std::array<float, 3> periods(const PeriodTotal& t) { return {t.Day, t.Month, t.Year}; }

// The result may be negative, as nothing is clamped: a cost of 2 less an export value of 5 gives
// -3.
std::array<float, 3> difference(const PeriodTotal& a, const PeriodTotal& b) {
    return {a.Day - b.Day, a.Month - b.Month, a.Year - b.Year};
}

// For values worked out here, which have no PeriodTotal of their own to give to Totals.
ValueCell threeValues(const std::array<float, 3>& v, Fmt daily, Fmt monthly, Fmt annual) {
    return ValueCell{{LineValue{daily, v[0]}, LineValue{monthly, v[1]}, LineValue{annual, v[2]}}};
}

// Item 78: energy cost plus internal energy value less the export value.
std::array<float, 3> totalEnergyValue(const TownNode& n) {
    // With an energy cost of 10, an internal value of 4 and an export value of 6 the result is 8.
    // It turns negative when the export outweighs the other two. Items 78 and 81 both use it, so a
    // change here moves the total and its ratio together.
    return {n.energyCost.Day + n.intnEnergyCost.Day - n.pvExportValue.Day,
            n.energyCost.Month + n.intnEnergyCost.Month - n.pvExportValue.Month,
            n.energyCost.Year + n.intnEnergyCost.Year - n.pvExportValue.Year};
}

// Applies one threshold to all three periods; `zero` holds the formats used for a period whose
// divisor is too small.
ValueCell ratio(const std::array<float, 3>& numerator, const std::array<float, 3>& divisor, double threshold,
                const std::array<Fmt, 3>& formats, const std::array<Fmt, 3>& zero) {
    return Ratios(numerator, divisor, {threshold, threshold, threshold}, formats, zero);
}

constexpr std::array<Fmt, 3> kZeroTwoOne{Fmt::F2, Fmt::F1, Fmt::F1};
constexpr std::array<Fmt, 3> kZeroOne{Fmt::F1, Fmt::F1, Fmt::F1};

}  // namespace

// The item ranges 47 to 64 are answered by index arithmetic and return before the switch, so a
// case for one of those codes in the switch would not be reached.
std::optional<ValueCell> TownNodeCell(const TownNode& n, std::int32_t item) {
    if (item >= 47 && item <= 56) {
        // Items 47 to 51 are the external supply of five uses and 52 to 56 the internal supply of
        // the same five, in the same order. Item 53 gives (53 - 47) % 5 = 1, the element after
        // kDrinking, with its internal supply. This needs the five uses to stay next to each other
        // in `elements`.
        const std::size_t use = kDrinking + static_cast<std::size_t>((item - 47) % 5);
        const TownElement& el = n.elements[use];
        return Totals(item <= 51 ? el.externalSupplied : el.internalSupplied, Fmt::F2, Fmt::F2, Fmt::F2);
    }
    // Four tanks in a row from kTank1: item 59 reads kTank1 + 2. The volume is a state and not a
    // sum, hence Held.
    if (item >= 57 && item <= 60)
        return Held(n.elements[kTank1 + static_cast<std::size_t>(item - 57)].heldVolume, Fmt::F2, Fmt::F2, Fmt::F2);
    // The same four tanks as items 57 to 60, four codes later: items 58 and 62 both belong to
    // kTank1 + 1, the first with its volume, the second with what it supplied.
    if (item >= 61 && item <= 64)
        return Totals(n.elements[kTank1 + static_cast<std::size_t>(item - 61)].internalSupplied, Fmt::F2, Fmt::F2,
                      Fmt::F1);
    switch (item) {
        case 1: return Totals(n.rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(n.drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(n.drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 4: return Totals(n.drainOutQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        // Two item codes share one total, so they write the same numbers. TownNodeHourly answers
        // only 22 of the two.
        case 5:
        case 22: return Totals(n.blackDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        case 6: return Totals(n.blackDrainSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 7: return Totals(n.blackDrainQuality, Fmt::F1, Fmt::F0, Fmt::F0);
        case 8: return Totals(n.runoff, Fmt::F1, Fmt::F1, Fmt::F0);
        // The volume is worked out from the node on each call; the hourly line uses the same
        // function, so both follow one definition.
        case 12: return Held(TownTankVolume(n), Fmt::F1c, Fmt::F2, Fmt::F1);
        case 13: return Held(n.tankSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(n.internalSupply, Fmt::F1, Fmt::F2, Fmt::F0);
        case 16: return Totals(n.internalSupplySalinity, Fmt::F1, Fmt::F0, Fmt::F0);
        case 17: return Totals(n.supplyTo, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(n.supplyToSalinity, Fmt::F1, Fmt::F0, Fmt::F0);
        case 20: return Totals(n.roofDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        case 21: return Totals(n.greyDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        // Nothing of the node goes into this depth or into item 36; the hourly line of item 23
        // writes a plain 0 to match.
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(n.inflowReceived, Fmt::F1, Fmt::F0, Fmt::F0);
        case 25: return Totals(n.waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27:
            return ratio(periods(n.waterCost), periods(n.supplyTo), 0.00001, {Fmt::F3, Fmt::F3, Fmt::F3}, kZeroOne);
        case 28: return Totals(n.totalDemand, Fmt::F1, Fmt::F1, Fmt::F1);
        case 29: return Totals(n.externalDemand, Fmt::F1, Fmt::F1, Fmt::F1);
        case 35: return Totals(n.trueDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 69: return Totals(n.energyDemand, Fmt::F1, Fmt::F1, Fmt::F0);
        case 70: return Totals(n.energyTo, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71: return Totals(n.pvDirect, Fmt::F3, Fmt::F3, Fmt::F3);
        case 72: return Totals(n.battEnergy, Fmt::F1, Fmt::F1, Fmt::F0);
        case 73: return Totals(n.solarExport, Fmt::F1, Fmt::F1, Fmt::F0);
        case 74: return Totals(n.pvTotal, Fmt::F2, Fmt::F1, Fmt::F0);
        case 75: return Totals(n.energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case 76: return Totals(n.pvExportValue, Fmt::F2, Fmt::F2, Fmt::F2);
        case 77: return Totals(n.intnEnergyCost, Fmt::F2, Fmt::F2, Fmt::F1);
        case 78: return threeValues(totalEnergyValue(n), Fmt::F2, Fmt::F1, Fmt::F1);
        case 79:
            // The divisor is an energy here, and the threshold of 0.01 is coarser than the 0.00001
            // of the water ratio in item 27.
            return ratio(periods(n.energyCost), periods(n.energyTo), 0.01, {Fmt::F3, Fmt::F2, Fmt::F2}, kZeroTwoOne);
        case 80:
            // Divides by the energy the town used but did not draw from outside. A demand of 12
            // with 9 drawn leaves 3, so an internal value of 0.6 gives 0.2. A town that drew its
            // whole demand has a divisor of 0 and gets the zero formats.
            return ratio(periods(n.intnEnergyCost), difference(n.energyDemand, n.energyTo), 0.01,
                         {Fmt::F2, Fmt::F3, Fmt::F3}, kZeroOne);
        case 81:
            // The net value of item 78 spread over the whole demand: 8 over a demand of 40 gives
            // 0.2.
            return ratio(totalEnergyValue(n), periods(n.energyDemand), 0.00001, {Fmt::F2, Fmt::F3, Fmt::F3},
                         kZeroOne);
        case 82: return Totals(n.refEnergy, Fmt::F2, Fmt::F1, Fmt::F0);
        case 83:
            return ratio(periods(n.refEnergy), periods(n.energyTo), 0.01, {Fmt::F2, Fmt::F3, Fmt::F3}, kZeroTwoOne);
        // Unlike item 78, this leaves out the internal energy value: cost 10 less export 6 gives
        // 4.
        case 84: return threeValues(difference(n.energyCost, n.pvExportValue), Fmt::F1, Fmt::F1, Fmt::F1);
        case 85: {
            // The daily line divides by the energy not drawn, the monthly and annual lines by
            // the whole energy used.
            const auto d = difference(n.energyDemand, n.energyTo);
            // For a day with a net cost of 3, a demand of 12 and 9 drawn, the divisor is 3 and the
            // result 1. For a month with a net cost of 30 and a demand of 120, the result is 0.25.
            // Daily and monthly figures of this item are therefore not comparable.
            return ratio(difference(n.energyCost, n.pvExportValue), {d[0], n.energyDemand.Month, n.energyDemand.Year},
                         0.01, {Fmt::F3, Fmt::F3, Fmt::F3}, kZeroOne);
        }
        case 86: return tonnes(n.purchaseCo2, Fmt::F3, Fmt::F3, Fmt::F3);
        case 87: return tonnes(n.refCo2, Fmt::F2, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

// Items with a sub-step field write it, the others the Day figure as it stands. The per-use and
// tank items 47 to 64 and the cost and carbon items from 75 on have no hourly value and end in the
// default.
std::optional<LineValue> TownNodeHourly(const TownNode& n, std::int32_t item) {
    switch (item) {
        case 1: return LineValue{Fmt::F2c, n.stationStepRain};
        case 2: return LineValue{Fmt::F1c, n.drainOutHourly};
        case 3: return LineValue{Fmt::F0c, n.drainOutSalinity.Day};
        case 4: return LineValue{Fmt::F1, n.drainOutQuality.Day};
        case 6: return LineValue{Fmt::F0, n.blackDrainSalinity.Day};
        case 7: return LineValue{Fmt::F1, n.blackDrainQuality.Day};
        case 8: return LineValue{Fmt::F1, n.runoff.Day};
        case 12: return LineValue{Fmt::F1c, TownTankVolume(n)};
        case 13: return LineValue{Fmt::F0c, n.tankSalinity};
        case 16: return LineValue{Fmt::F1, n.internalSupplySalinity.Day};
        case 17: return LineValue{Fmt::F1c, n.supplyTo.Day};
        case 18: return LineValue{Fmt::F1, n.supplyToSalinity.Day};
        case 20: return LineValue{Fmt::F1, n.roofDrain.Day};
        case 21: return LineValue{Fmt::F1, n.greyDrain.Day};
        case 22: return LineValue{Fmt::F1, n.blackDrain.Day};
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, n.drainToStep};
        case 25: return LineValue{Fmt::F1, n.waterCost.Day};
        // Carries cost and divisor separately with the threshold of item 27's cell, so the
        // division is left to the writing of the line.
        case 27: return LineValue{Fmt::F3, n.waterCost.Day, true, n.supplyTo.Day, 0.00001, Fmt::F1};
        case 28: return LineValue{Fmt::F1, n.totalDemand.Day};
        // The day's external demand spread evenly over 24 hours: 48 gives 2 in every hourly line
        // that reads the same Day figure.
        case 29: return LineValue{Fmt::F1, n.externalDemand.Day / 24.0f};
        case 69: return LineValue{Fmt::F1c, n.stepEnergyOut};
        case 70: return LineValue{Fmt::F1c, n.purchaseStep};
        case 71: return LineValue{Fmt::F1c, n.pvDirectStep};
        case 72: return LineValue{Fmt::F1c, n.battEnergyStep};
        case 73: return LineValue{Fmt::F1c, n.solarExportStep};
        case 74: return LineValue{Fmt::F2c, n.pvTotalStep};
        default: return std::nullopt;
    }
}

std::optional<ValueCell> TownCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TownNode* n = townAt(ctx, index);
    // A missing town and an item without a value both end as nullopt, so the caller cannot tell
    // them apart.
    return n ? TownNodeCell(*n, item) : std::nullopt;
}

std::optional<LineValue> TownHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TownNode* n = townAt(ctx, index);
    return n ? TownNodeHourly(*n, item) : std::nullopt;
}

void TownClearStep(RunContext& ctx, std::int32_t index) {
    // Checks the range itself because townAt returns a pointer to const, while the clearing has to
    // change the node.
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Towns.size()) return;
    ClearTownStepValues(ctx.Nodes.Towns[static_cast<std::size_t>(index)]);
}

std::int32_t TownObservedKind(const RunContext& ctx, std::int32_t index) {
    const TownNode* n = townAt(ctx, index);
    // A town outside the table counts as observed kind 0.
    return n ? n->observedKind : 0;
}

}  // namespace hm::engine
