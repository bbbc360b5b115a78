/*
 * Turns an aquifer node's stored state into formatted output values, picked by node index and item
 * number. The daily, monthly and annual lines come from AquiferCell, the sub-step line from
 * AquiferHourly, and both give an empty optional for an unknown node or item. Each reads the node
 * through a const lookup and changes nothing. AquiferClearStep is the one writer: it zeroes the
 * per-step amounts that AquiferHourly reads, so it has to run after those values are taken and
 * before the next step adds to them.
 */
#include "engine/results/aquifer_result_values.h"

#include <cstddef>

#include "engine/kinds/run_context.h"

namespace hm::engine {
namespace {

// The sign is tested before the cast, because a negative index converted to size_t becomes a huge
// number. The pointer refers into the run's own storage, so it is for immediate use and not for
// keeping.
const AquiferNode* aquiferAt(const RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Aquifers.size()) return nullptr;
    return &ctx.Nodes.Aquifers[static_cast<std::size_t>(index)];
}

constexpr double kPerUnitThreshold = 0.00001;

// Cost or revenue per kilolitre given: "0.00, " in every line when nothing was given.
ValueCell perUnitGiven(const PeriodTotal& numerator, const PeriodTotal& given) {
    // Each line divides its own period's totals, so the monthly figure is weighted by amount: days
    // of 10 for 5 kl and 30 for 15 kl give 40 / 20 = 2.
    return Ratios({numerator.Day, numerator.Month, numerator.Year}, {given.Day, given.Month, given.Year},
                  {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                  {Fmt::F2, Fmt::F2, Fmt::F2});
}

// Items 57 to 59: the second to fourth newest parcel, its salinity in the daily line and its
// volume in the monthly and annual lines; a parcel that is not there writes 0.
ValueCell parcelCell(const AquiferNode& a, std::size_t slot) {
    // With two parcels, slot 1 is copied and slots 2 and 3 fall back to a default parcel, so no
    // read goes past the end.
    const AquiferParcel p = slot < a.parcels.size() ? a.parcels[slot] : AquiferParcel{};
    ValueCell c;
    c.Lines[kDailyLine] = {Fmt::F0, p.salinity};
    c.Lines[kMonthlyLine] = {Fmt::W6, p.volume};
    c.Lines[kAnnualLine] = {Fmt::W6, p.volume};
    return c;
}

}  // namespace

std::optional<ValueCell> AquiferCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = aquiferAt(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case 1: return Totals(a->rainfall, Fmt::F2c, Fmt::F1, Fmt::F1);
        case 2: return Totals(a->release, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 3: return Totals(a->releaseSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 5: return Totals(a->recharge, Fmt::F1, Fmt::F1, Fmt::F1);
        case 6: return Totals(a->rechargeSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        // Volume and salinity are single current values with no day, month and year slots, hence
        // Held in place of Totals.
        case 12: return Held(a->volume, Fmt::F1c, Fmt::F1, Fmt::F0);
        case 13: return Held(a->salinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case 15: return Totals(a->supplyGiven, Fmt::F1, Fmt::F2, Fmt::F0);
        case 16: return Totals(a->supplyGivenSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 17: return Totals(a->supplyReceived, Fmt::F1, Fmt::F1, Fmt::F0);
        case 18: return Totals(a->supplyReceivedSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case 19: return Totals(a->loss, Fmt::F1, Fmt::F1, Fmt::F0);
        case 22: return NoAreaRainDepth();
        case 23: return NoAreaRunoffDepth();
        case 24: return Totals(a->inflowTotal, Fmt::F1, Fmt::F1, Fmt::F1);
        case 25: return Totals(a->cost, Fmt::F1, Fmt::F0, Fmt::F0);
        case 26: return Totals(a->revenue, Fmt::F1, Fmt::F0, Fmt::F0);
        case 27: return perUnitGiven(a->cost, a->supplyGiven);
        case 28: return perUnitGiven(a->revenue, a->supplyGiven);
        case 35: return Totals(a->unflaggedRelease, Fmt::F1, Fmt::F1, Fmt::F0);
        case 36: return NoAreaObservedDepth();
        case 57:
        case 58:
        // Item 57 gives slot 1 and item 59 slot 3; slot 0, the newest parcel, has no item here.
        case 59: return parcelCell(*a, static_cast<std::size_t>(item - 56));
        case 70: return Totals(a->energyUsed, Fmt::F1, Fmt::F1, Fmt::F0);
        case 71:
            // Divided by 1000 here but not in item 80: a stored 2500 shows as 2.500, while item 80
            // over 1000 kl given still starts from 2500 and gives 2.5.
            return ValueCell{{LineValue{Fmt::F3, a->co2.Day / 1000.0f}, LineValue{Fmt::F3, a->co2.Month / 1000.0f},
                              LineValue{Fmt::F3, a->co2.Year / 1000.0f}}};
        case 74:
            return Ratios({a->energyCost.Day, a->energyCost.Month, a->energyCost.Year},
                          {a->energyUsed.Day, a->energyUsed.Month, a->energyUsed.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F2, Fmt::F2, Fmt::F2},
                          {Fmt::F2, Fmt::F1, Fmt::F1});
        case 75: return Totals(a->energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case 80:
            return Ratios({a->co2.Day, a->co2.Month, a->co2.Year},
                          {a->supplyGiven.Day, a->supplyGiven.Month, a->supplyGiven.Year},
                          {kPerUnitThreshold, kPerUnitThreshold, kPerUnitThreshold}, {Fmt::F3, Fmt::F3, Fmt::F3},
                          {Fmt::F2, Fmt::F2, Fmt::F2});
        default: return std::nullopt;
    }
}

// Amounts with a Step slot show the sub-step alone; items read from Day, such as costs, loss and
// energy, show the day's running figure. Fewer items are answered than in AquiferCell.
std::optional<LineValue> AquiferHourly(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const AquiferNode* a = aquiferAt(ctx, index);
    if (!a) return std::nullopt;
    switch (item) {
        case 1: return LineValue{Fmt::F2c, 0.0f};  // station 0: an aquifer takes no rain
        case 2: return LineValue{Fmt::F1c, a->release.Step};
        case 3: return LineValue{Fmt::F0c, a->stepReleaseSalinity};
        case 5: return LineValue{Fmt::F1c, a->recharge.Step};
        case 6: return LineValue{Fmt::F0, a->rechargeSalinity.Day};
        case 12: return LineValue{Fmt::F1c, a->volume};
        case 13: return LineValue{Fmt::F0c, a->salinity};
        case 15: return LineValue{Fmt::F1c, a->supplyGiven.Step};
        case 16: return LineValue{Fmt::F0, a->supplyGivenSalinity.Day};
        case 17: return LineValue{Fmt::F1c, a->supplyReceived.Step};
        case 18: return LineValue{Fmt::F0, a->supplyReceivedSalinity.Day};
        case 19: return LineValue{Fmt::F1c, a->loss.Day};
        case 22: return LineValue{Fmt::F1, 0.0f};
        case 23: return LineValue{Fmt::F1, 0.0f};
        case 24: return LineValue{Fmt::F1c, a->lastInflow};
        case 25: return LineValue{Fmt::F1, a->cost.Day};
        case 26: return LineValue{Fmt::F1, a->revenue.Day};
        // Numerator and denominator are handed over undivided, with the threshold and a second
        // format, so a day with nothing given causes no division here.
        case 27: return LineValue{Fmt::F3, a->cost.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case 28: return LineValue{Fmt::F3, a->revenue.Day, true, a->supplyGiven.Day, kPerUnitThreshold, Fmt::F2};
        case 70: return LineValue{Fmt::F1c, a->energyUsed.Day};
        default: return std::nullopt;
    }
}

// Day, Month and Year slots stay untouched, so running totals survive the clearing. The bounds
// test is repeated because aquiferAt returns a const node.
void AquiferClearStep(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.Nodes.Aquifers.size()) return;
    AquiferNode& a = ctx.Nodes.Aquifers[static_cast<std::size_t>(index)];
    // A total whose Step is shown by AquiferHourly belongs in this list, or an old amount could
    // carry into a later step.
    for (PeriodTotal* t : {&a.release, &a.releaseSalinity, &a.recharge, &a.supplyGiven, &a.supplyGivenSalinity,
                           &a.supplyReceived, &a.supplyReceivedSalinity})
        t->Step = 0.0f;
    a.lastInflow = 0.0f;
    a.lastInflowSalinity = 0.0f;
}

// A result of 0 can mean an index out of range as well as a node whose own kind is 0.
std::int32_t AquiferObservedKind(const RunContext& ctx, std::int32_t index) {
    const AquiferNode* a = aquiferAt(ctx, index);
    return a ? a->observedKind : 0;
}

}  // namespace hm::engine
