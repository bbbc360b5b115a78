// The town's row of the node kind table, with its result cells, column heads and water
// summary row ("total_urban").

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/energy_users.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/town_kind.h"
#include "engine/models/power.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "engine/models/town_energy.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"

namespace hm::engine {
namespace {

// Takes a node number and finds that node's record through NodeRecord. The functions further down
// that are given an index instead take a place in the town store, so the two numbers must not be
// swapped. The reference it returns can be written to, and the step, roll-up and routing functions
// use it that way.
TownNode& town(RunContext& ctx, std::int32_t node) { return NodeRecord(TownRecords(ctx), ctx, node); }

// The water the town holds: its tanks', and the used water waiting to drain at the next own
// step (the summary's store change counts both).
float townHeldWater(const TownNode& u) {
    // Starts from the tank volume alone, then adds the used water of every element. With 40 in the
    // tanks and two elements holding 1.5 and 0.5, the result is 42. The volumeHeld result reports
    // only the 40.
    float held = TownTankVolume(u);
    for (const TownElement& e : u.elements) held += e.usedWater;
    return held;
}

// The towns take catch.txt and usedistribution.txt as the run has read them; where either
// is missing, the first town's loading reports it.
std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    // The tables are kept in the town store, not in a town: the first town created fills them, and
    // each later town finds them set and skips the loading.
    std::optional<TownProjectTables>& tables = KindStoreOf<TownKindStore>(ctx).Tables;
    if (!tables) {
        const TextLines* catchSets = SharedCatchSets(ctx);
        const TextLines* useDistribution = SharedUseDistribution(ctx);
        // The shared copies are taken only as a pair. If one of the two pointers is null, both
        // tables come from the project folder, so a shared table is not combined with a separately
        // loaded one.
        tables = catchSets && useDistribution ? TownProjectTables{*catchSets, *useDistribution}
                                              : LoadTownProjectTables(ctx.ProjectFolder);
    }
    // The new record goes to the end of the store, which is why back() on the next line is this
    // town. Nothing may add another town between the two lines, or the wrong record would be
    // initialised and read.
    const std::int32_t index = AddNodeRecord(TownRecords(ctx), kTownKindRow, node);
    TownNode& u = TownRecords(ctx).back();
    InitTownNode(u);
    // The town reads its own copies of the tables: their number fields are named from them.
    const NumberFiles numberFiles({{fileName, &lines, false},
                                   {"catch.txt", &tables->catchSets, true},
                                   {"usedistribution.txt", &tables->useDistribution, false}});
    // InitTownNode has to come first, since this call fills in a record that has already been
    // given its starting state. It gets the record's index, not its node number, and the tables by
    // reference from the store.
    ReadTownNode(u, lines, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations, *tables,
                 SharedCatchSetReader(ctx));
    // The index is the record's place in the town store, the same number that the result, summary
    // and clearing functions later receive.
    return index;
}

// Only hands the town to RollUpTownDay, as the day's close needs nothing from the clock.
void rollUpDay(RunContext& ctx, std::int32_t node, const StepClock&) { RollUpTownDay(town(ctx, node)); }
// The month change comes with the clock of the new month's first day; the month that ended
// is the one before it.
void rollPeriodTotals(RunContext& ctx, std::int32_t node, const StepClock& clock, bool annualDue, bool warmUpOver) {
    // Clock month 5 closes month 4, and month 1 wraps round to 12. A month of 0 would also give
    // 12, so the ended month does not go below 1 for such input.
    const std::int32_t endedMonth = clock.Month <= 1 ? 12 : clock.Month - 1;
    TownNode& u = town(ctx, node);
    RollTownPeriodTotals(u, annualDue, endedMonth, warmUpOver);
    // The water held at the close of an assessed year: the summary's store change runs over
    // the assessed years, as its run totals do.
    if (annualDue && warmUpOver) u.assessedVolume = townHeldWater(u);
}

// A cost of a year beyond any result ends the run, naming the price line: the cost line for
// the water and the energy bought (its energy per kL and per day), the panels' or the
// battery's cost line for the houses' own energy, whichever costs more a day, and the price
// line for the reference cost.
void refuseYearCostBeyondReach(RunContext& ctx, std::int32_t node, const StepClock&) {
    // The list built below pairs each yearly total with the input line to be named in the message,
    // so a new cost total needs its own entry here to be covered. The entry for the houses' energy
    // also carries the summed daily cost of panels and battery.
    const TownNode& u = town(ctx, node);
    namespace nf = hm::nodefile;
    // The first energy source is the panels and the last the battery. Daily costs of 1.20 and 0.90
    // name the panel line; equal costs name it too, because the comparison includes equality.
    const bool panelsCostMore = u.energySources.front().dailyAssetCost >= u.energySources.back().dailyAssetCost;
    const std::size_t houseCapitalLine = panelsCostMore ? nf::town::housePanelCostLine : nf::town::houseBatteryCostLine;
    const PricedTotal priced[] = {
        {&u.waterCost, "cost of water", nf::costs::costLine},
        {&u.energyCost, "cost of energy bought", nf::costs::costLine},
        {&u.intnEnergyCost, "cost of its houses' energy", houseCapitalLine, houseCapitalLine,
         static_cast<double>(u.energySources.front().dailyAssetCost) + u.energySources.back().dailyAssetCost},
        {&u.refEnergy, "reference energy cost", nf::town::housePriceLine}};
    // The entries point into the town's record, so the check sees the totals as they stand at the
    // day's end, not copies made earlier.
    RefuseYearCostBeyondReach(ctx, node, priced);
}

// The water in the tanks when the warm-up ended, for the store change of the water summary.
void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    TownNode& u = town(ctx, node);
    // Measured by the same function as assessedVolume. The summary subtracts one from the other,
    // so a change in what counts as held water must reach both, or the store change would show a
    // gain or loss that never happened.
    u.warmUpVolume = townHeldWater(u);
}

// Runs the sub-step for the listed records only. Each town looks up its climate and its
// evaporation under separate station numbers, so the two may come from different stations. The
// weekday comes from the run's day, not from the clock.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) {
    ForEachRecord(TownRecords(ctx), records, [&](TownNode& u) {
        StepTownNode(u, clock, ctx.Day.Weekday, ctx.Stations.ClimateAt(u.climateStation),
                      ctx.Stations.EvapAt(u.evapStation));
        // The network values the routing gathers start afresh for the sub-step.
        u.rfroUpstreamArea = 0.0f;
        u.rfroUpstreamRain = 0.0f;
    });
}
// Release and receive both work on the run's shared outflow (ctx.Outflow), which is how water
// passes between nodes without one record reaching into another.
void release(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    ReleaseTownOutflow(town(ctx, node), clock, ctx.Outflow);
}
// The slot says which entry of the shared outflow this delivery concerns; the town receiving it is
// given by the node number.
void receive(RunContext& ctx, std::int32_t node, const StepClock& clock, std::int32_t slot) {
    ReceiveTownInflow(town(ctx, node), clock, slot, ctx.Outflow);
}

// A town asks nothing of its own: its step set each use's demand, which the draw serves.
void requestSupply(RunContext&, std::int32_t, const StepClock&) {}
// Needs the demands that ownStep has set for the same sub-step. The number of sub-steps goes along
// with the supply links, and the node number tells the draw whose links to serve.
void drawSupply(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    DrawTownSupply(town(ctx, node), clock.SubSteps, ctx.SupplyLinks, node);
}

// ---- Result cells, hourly values and water summary row ----

// Kilograms held, tonnes written.
ValueCell tonnes(const PeriodTotal& kg, Fmt daily, Fmt monthly, Fmt annual) {
    // Each period is divided by 1000 on its own, so 2500 kg in a month is written as 2.5. The
    // stored totals stay in kilograms.
    return ValueCell{{LineValue{daily, kg.Day / 1000.0f}, LineValue{monthly, kg.Month / 1000.0f},
                      LineValue{annual, kg.Year / 1000.0f}}};
}

// The order day, month, year is a fixed agreement between this function, difference,
// totalEnergyValue, threeValues and ratio. Changing it in one of them would put values under the
// wrong period.
std::array<float, 3> periods(const PeriodTotal& t) { return {t.Day, t.Month, t.Year}; }

// Subtracts period by period and does not stop at zero, so the result is negative wherever the
// second total is the larger.
std::array<float, 3> difference(const PeriodTotal& a, const PeriodTotal& b) {
    return {a.Day - b.Day, a.Month - b.Month, a.Year - b.Year};
}

// For values worked out at writing time, which have no PeriodTotal of their own to give to Totals.
ValueCell threeValues(const std::array<float, 3>& v, Fmt daily, Fmt monthly, Fmt annual) {
    return ValueCell{{LineValue{daily, v[0]}, LineValue{monthly, v[1]}, LineValue{annual, v[2]}}};
}

// Item 78: energy cost plus internal energy value less the export value.
std::array<float, 3> totalEnergyValue(const TownNode& n) {
    // Each period is netted separately and may fall below zero: a bought cost of 3, an internal
    // cost of 1 and an export value of 5 give -1.
    return {n.energyCost.Day + n.intnEnergyCost.Day - n.pvExportValue.Day,
            n.energyCost.Month + n.intnEnergyCost.Month - n.pvExportValue.Month,
            n.energyCost.Year + n.intnEnergyCost.Year - n.pvExportValue.Year};
}

// One threshold serves all three periods, while the formats and the zero formats are given for
// each period. The callers choose the threshold to suit the divisor: 0.00001 or 0.01.
ValueCell ratio(const std::array<float, 3>& numerator, const std::array<float, 3>& divisor, double threshold,
                const std::array<Fmt, 3>& formats, const std::array<Fmt, 3>& zero) {
    return Ratios(numerator, divisor, {threshold, threshold, threshold}, formats, zero);
}

// The zero formats for the import cost and the reference cost per kWh, where the daily value
// differs from the other two.
constexpr std::array<Fmt, 3> kZeroTwoOne{Fmt::F2, Fmt::F1, Fmt::F1};
// The zero formats for the other ratios of the town, the cost per kL among them.
constexpr std::array<Fmt, 3> kZeroOne{Fmt::F1, Fmt::F1, Fmt::F1};


// Items in the numbered ranges are worked out from their code first; the others go through the
// switch. An item the town does not report gives an empty result, which is different from a cell
// holding zero.
std::optional<ValueCell> recordCell(const TownNode& n, std::int32_t item) {
    // Relies on the ten codes being consecutive: five external supplies, then five internal ones
    // in the same order of uses. Inserting a code among them would shift the uses behind it.
    if (item >= item::drinkExternalSupply && item <= item::industryInternalSupply) {
        // The remainder by 5 gives the use whichever group the item is in. An offset of 7 gives 2,
        // the third use after kDrinking counted from zero, and as it lies past the external group
        // the internal supply is written.
        const std::size_t use = kDrinking + static_cast<std::size_t>((item - item::drinkExternalSupply) % 5);
        const TownElement& el = n.elements[use];
        return Totals(item <= item::industryExternalSupply ? el.externalSupplied : el.internalSupplied, Fmt::F2, Fmt::F2, Fmt::F2);
    }
    // Tank items and tank elements run in step: tank3Volume has offset 2 and so reads element
    // kTank1 + 2. Both the codes and the elements must stay consecutive.
    if (item >= item::tank1Volume && item <= item::tank4Volume)
        return Held(n.elements[kTank1 + static_cast<std::size_t>(item - item::tank1Volume)].heldVolume, Fmt::F2, Fmt::F2, Fmt::F2);
    // What a tank has supplied is kept in the internalSupplied total of the tank's own element,
    // the field that serves the internal supply of the uses above.
    if (item >= item::tank1Supply && item <= item::tank4Supply)
        return Totals(n.elements[kTank1 + static_cast<std::size_t>(item - item::tank1Supply)].internalSupplied, Fmt::F2, Fmt::F2,
                      Fmt::F1);
    switch (item) {
        case item::nodeRain: return Totals(n.rain, Fmt::F2c, Fmt::F1, Fmt::F1);
        case item::drainOut: return Totals(n.drainOut, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(n.drainOutSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::drainOutQuality: return Totals(n.drainOutQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        // Two items share one total, the black drain, so their cells are identical. They differ in
        // the hourly values, where only blackSewerOut has a case.
        case item::urban::sewerOut:
        case item::urban::blackSewerOut: return Totals(n.blackDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::urban::sewerOutSalinity: return Totals(n.blackDrainSalinity, Fmt::F0, Fmt::F0, Fmt::F0);
        case item::urban::sewerOutQuality: return Totals(n.blackDrainQuality, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::nodeDrainage: return Totals(n.runoff, Fmt::F1, Fmt::F1, Fmt::F0);
        // Counts the tanks only. Used water still waiting to drain is left out here, though the
        // summary's store change includes it.
        case item::volumeHeld: return Held(TownTankVolume(n), Fmt::F1c, Fmt::F2, Fmt::F1);
        case item::storeSalinity: return Held(n.tankSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::supplyOut: return Totals(n.internalSupply, Fmt::F1, Fmt::F2, Fmt::F0);
        case item::supplyOutSalinity: return Totals(n.internalSupplySalinity, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::supplyTo: return Totals(n.supplyTo, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::supplyToSalinity: return Totals(n.supplyToSalinity, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::urban::roofDrainOut: return Totals(n.roofDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::urban::greySewerOut: return Totals(n.greyDrain, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::catchmentRunoffDepth: return NoAreaRunoffDepth();
        case item::drainTo: return Totals(n.inflowReceived, Fmt::F1, Fmt::F0, Fmt::F0);
        case item::trueWaterCost: return Totals(n.waterCost, Fmt::F1, Fmt::F0, Fmt::F0);
        // Divides the water cost by the water supplied to the town: a cost of 12 for 4 kL gives 3
        // per kL. The water cost includes the energy bookings made in townBook.
        case item::trueCostPerKl:
            return ratio(periods(n.waterCost), periods(n.supplyTo), 0.00001, {Fmt::F3, Fmt::F3, Fmt::F3}, kZeroOne);
        case item::urban::totalWaterDemand: return Totals(n.totalDemand, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::urban::externalWaterDemand: return Totals(n.externalDemand, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueDrainOut: return Totals(n.trueDrain, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return NoAreaObservedDepth();
        case item::urban::totalEnergyUsed: return Totals(n.energyDemand, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::energySupply: return Totals(n.energyTo, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::urban::pvDirectSupply: return Totals(n.pvDirect, Fmt::F3, Fmt::F3, Fmt::F3);
        case item::urban::batterySupply: return Totals(n.battEnergy, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::urban::pvExport: return Totals(n.solarExport, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::urban::pvTotal: return Totals(n.pvTotal, Fmt::F2, Fmt::F1, Fmt::F0);
        case item::urban::importedEnergyCost: return Totals(n.energyCost, Fmt::F2, Fmt::F0, Fmt::F0);
        case item::urban::feedInValue: return Totals(n.pvExportValue, Fmt::F2, Fmt::F2, Fmt::F2);
        case item::urban::internalEnergyCost: return Totals(n.intnEnergyCost, Fmt::F2, Fmt::F2, Fmt::F1);
        case item::urban::allEnergyCost: return threeValues(totalEnergyValue(n), Fmt::F2, Fmt::F1, Fmt::F1);
        case item::urban::importCostPerKwh:
            return ratio(periods(n.energyCost), periods(n.energyTo), 0.01, {Fmt::F3, Fmt::F2, Fmt::F2}, kZeroTwoOne);
        // The divisor is the energy used less the energy bought, that is, what the houses' own
        // sources covered. With 20 used and 15 bought, the internal cost is spread over 5.
        case item::urban::internalCostPerKwh:
            return ratio(periods(n.intnEnergyCost), difference(n.energyDemand, n.energyTo), 0.01,
                         {Fmt::F2, Fmt::F3, Fmt::F3}, kZeroOne);
        case item::urban::allEnergyCostPerKwh:
            return ratio(totalEnergyValue(n), periods(n.energyDemand), 0.00001, {Fmt::F2, Fmt::F3, Fmt::F3},
                         kZeroOne);
        case item::urban::referenceCost: return Totals(n.refEnergy, Fmt::F2, Fmt::F1, Fmt::F0);
        case item::urban::referenceCostPerKwh:
            return ratio(periods(n.refEnergy), periods(n.energyTo), 0.01, {Fmt::F2, Fmt::F3, Fmt::F3}, kZeroTwoOne);
        // What is paid for bought energy less the export value, so a period that exports enough
        // comes out negative.
        case item::urban::supplierCost: return threeValues(difference(n.energyCost, n.pvExportValue), Fmt::F1, Fmt::F1, Fmt::F1);
        case item::urban::supplierCostPerKwh: {
            // The daily line divides by the energy not drawn, the monthly and annual lines by
            // the whole energy used.
            const auto d = difference(n.energyDemand, n.energyTo);
            // With 20 used and 15 bought in a day the daily divisor is 5, while a month with 600
            // used divides by 600 whatever was bought. The daily figure therefore cannot be
            // compared directly with the other two.
            return ratio(difference(n.energyCost, n.pvExportValue), {d[0], n.energyDemand.Month, n.energyDemand.Year},
                         0.01, {Fmt::F3, Fmt::F3, Fmt::F3}, kZeroOne);
        }
        case item::urban::co2InHouse: return tonnes(n.purchaseCo2, Fmt::F3, Fmt::F3, Fmt::F3);
        case item::co2Reference: return tonnes(n.refCo2, Fmt::F2, Fmt::F1, Fmt::F1);
        default: return std::nullopt;
    }
}

// Where the town keeps a value for the sub-step, that is written; for the other items the Day part
// of the period total is given as it stands at the time. An item without a case gives no hourly
// value, even if recordCell has a cell for it.
std::optional<LineValue> recordHourly(const TownNode& n, std::int32_t item) {
    switch (item) {
        case item::nodeRain: return LineValue{Fmt::F2c, n.stationStepRain};
        case item::drainOut: return LineValue{Fmt::F1c, n.drainOutHourly};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, n.drainOutSalinity.Day};
        case item::drainOutQuality: return LineValue{Fmt::F1, n.drainOutQuality.Day};
        case item::urban::sewerOutSalinity: return LineValue{Fmt::F0, n.blackDrainSalinity.Day};
        case item::urban::sewerOutQuality: return LineValue{Fmt::F1, n.blackDrainQuality.Day};
        case item::nodeDrainage: return LineValue{Fmt::F1, n.runoff.Day};
        case item::volumeHeld: return LineValue{Fmt::F1c, TownTankVolume(n)};
        case item::storeSalinity: return LineValue{Fmt::F0c, n.tankSalinity};
        case item::supplyOutSalinity: return LineValue{Fmt::F1, n.internalSupplySalinity.Day};
        case item::supplyTo: return LineValue{Fmt::F1c, n.supplyTo.Day};
        case item::supplyToSalinity: return LineValue{Fmt::F1, n.supplyToSalinity.Day};
        case item::urban::roofDrainOut: return LineValue{Fmt::F1, n.roofDrain.Day};
        case item::urban::greySewerOut: return LineValue{Fmt::F1, n.greyDrain.Day};
        case item::urban::blackSewerOut: return LineValue{Fmt::F1, n.blackDrain.Day};
        // A town has no catchment depth to report, so the hourly value is a fixed zero and the
        // column stays filled.
        case item::catchmentRunoffDepth: return LineValue{Fmt::F1, 0.0f};
        case item::drainTo: return LineValue{Fmt::F1c, n.drainToStep};
        case item::trueWaterCost: return LineValue{Fmt::F1, n.waterCost.Day};
        // Carries the cost and its divisor unsolved, with the threshold and formats that the daily
        // cell uses in recordCell, so that the hourly and daily ratios follow one rule. The two
        // places should be changed together.
        case item::trueCostPerKl: return LineValue{Fmt::F3, n.waterCost.Day, true, n.supplyTo.Day, 0.00001, Fmt::F1};
        case item::urban::totalWaterDemand: return LineValue{Fmt::F1, n.totalDemand.Day};
        // The external demand is held for the day and is spread evenly over its hours: 48 in a day
        // is written as 2 an hour. The total demand in the case above is not divided.
        case item::urban::externalWaterDemand: return LineValue{Fmt::F1, n.externalDemand.Day / static_cast<float>(kHoursPerDay)};
        case item::urban::totalEnergyUsed: return LineValue{Fmt::F1c, n.stepEnergyOut};
        // The amount townCharge settled for this sub-step, after its small cut-off, so it agrees
        // with what townBook prices.
        case item::energySupply: return LineValue{Fmt::F1c, n.purchaseStep};
        case item::urban::pvDirectSupply: return LineValue{Fmt::F1c, n.pvDirectStep};
        case item::urban::batterySupply: return LineValue{Fmt::F1c, n.battEnergyStep};
        case item::urban::pvExport: return LineValue{Fmt::F1c, n.solarExportStep};
        case item::urban::pvTotal: return LineValue{Fmt::F2c, n.pvTotalStep};
        default: return std::nullopt;
    }
}

// An index without a record gives an empty cell through the null test, so callers need not check
// the index first.
std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TownNode* n = ResultRecord<TownKindStore>(ctx, index);
    return n ? recordCell(*n, item) : std::nullopt;
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const TownNode* n = ResultRecord<TownKindStore>(ctx, index);
    return n ? recordHourly(*n, item) : std::nullopt;
}

// An index outside the store is passed over without any effect. The sign is tested before the
// cast, because a negative number turned into an unsigned one becomes very large.
void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= TownRecords(ctx).size()) return;
    ClearTownStepValues(TownRecords(ctx)[static_cast<std::size_t>(index)]);
}

// How the summary writes its catchment columns.
constexpr SummaryCatchmentRule kTownRule{0.0, ",%0.1f", 1.0};

// Fills the caller's row and returns only its heading. Without a record it returns before writing
// anything, so the row is left as it was.
std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const TownNode* u = ResultRecord<TownKindStore>(ctx, index);
    if (!u) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(u->inflowReceived));
    r.perYear(Col::waterGain, RunTotal(u->runoff));
    r.perYear(Col::supplyIn, RunTotal(u->supplyTo));
    r.perYear(Col::waterUse, RunTotal(u->internalSupply));
    r.perYear(Col::lossReuse, RunTotal(u->losses));
    // Water held at the last assessed year's close less that at the end of the warm-up: 120
    // against 150 gives -30, a loss from store. Both are widened before subtracting, so the
    // difference is taken in double precision.
    r.perYear(Col::storeChange, static_cast<double>(u->assessedVolume) - static_cast<double>(u->warmUpVolume));
    r.perYear(Col::nodeOutflow, RunTotal(u->drainOut));
    // The three drains are added into one column. The drain outflow stays out of it, having the
    // nodeOutflow column to itself.
    r.perYear(Col::divertSewer, RunTotal(u->greyDrain) + RunTotal(u->blackDrain) + RunTotal(u->roofDrain));
    r.perYear(Col::localRain, RunTotal(u->rain));
    // Area and rain are the network totals, not just the town's own share, and they are set
    // against the run's drain outflow under the town's column rule.
    r.catchment(static_cast<double>(u->rfroTotalArea), RunTotal(u->rfroRain), RunTotal(u->drainOut), kTownRule);
    return SummaryRowHead{"City", "-City,"};
}

// The town's block of the electricity summary: its summary blocks 1 to 12.
std::optional<ElectricityMonths> electricitySummary(const RunContext& ctx, std::int32_t index) {
    const TownNode* u = ResultRecord<TownKindStore>(ctx, index);
    if (!u) return std::nullopt;
    ElectricityMonths t{};
    // The town's blocks are counted from 1 and the result from 0, so block 1 goes to place 0 and
    // block 12 to place 11. Block 0 is not part of the summary.
    for (std::size_t m = 0; m < 12; ++m) t[m] = u->monthlySummary[m + 1];
    return t;
}

// The column heads of the town's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::urban::sewerOut, {"SewageOut", 11}},
    {item::urban::sewerOutSalinity, {"Sal_Sewer", 10}},
    {item::urban::sewerOutQuality, {"QC_Sewer", 18}},
    {item::volumeHeld, {"TankVol", 1}},
    {item::storeSalinity, {"TankSal", 10}},
    {item::supplyOut, {"InternalSup", 12}},
    {item::supplyOutSalinity, {"SalInternal", 10}},
    {item::urban::roofDrainOut, {"DrainRoof", 11}},
    {item::urban::greySewerOut, {"GreyDrain", 11}},
    {item::urban::blackSewerOut, {"BlackDrain", 11}},
    {item::urban::totalWaterDemand, {"Tot_Demand", 12}},
    {item::urban::externalWaterDemand, {"Ext_Demand", 12}},
    {item::drinkExternalSupply, {"ExtSupDrink", 12}},
    {item::washExternalSupply, {"ExtSupWash", 12}},
    {item::toiletExternalSupply, {"ExtSupTlet", 12}},
    {item::gardenExternalSupply, {"ExtSupGden", 12}},
    {item::industryExternalSupply, {"ExtSupInd", 12}},
    {item::drinkInternalSupply, {"IntSupDrnk", 12}},
    {item::washInternalSupply, {"IntSupWash", 12}},
    {item::toiletInternalSupply, {"IntSupTlet", 12}},
    {item::gardenInternalSupply, {"IntSupGar", 12}},
    {item::industryInternalSupply, {"IntSupInd", 12}},
    {item::tank1Volume, {"VolTank1", 1}},
    {item::tank2Volume, {"VolTank2", 1}},
    {item::tank3Volume, {"VolTank3", 1}},
    {item::tank4Volume, {"VolTank4", 1}},
    {item::tank1Supply, {"Sup_Tank1", 12}},
    {item::tank2Supply, {"Sup_Tank2", 12}},
    {item::tank3Supply, {"Sup_Tank3", 12}},
    {item::tank4Supply, {"Sup_Tank4", 12}},
    {item::urban::totalEnergyUsed, {"TotalEnergy", 20}},
    {item::urban::pvDirectSupply, {"PVdirect", 20}},
    {item::urban::batterySupply, {"BattEnergy", 20}},
    {item::urban::pvTotal, {"PVtotal", 20}},
    {item::urban::feedInValue, {"PV Xport", 17}},
    {item::urban::internalEnergyCost, {"IntnEnergy", 17}},
    {item::urban::allEnergyCost, {"TotalNRG", 17}},
    {item::urban::importCostPerKwh, {"EnergyTo", 22}},
    {item::urban::internalCostPerKwh, {"IntnEnergy", 22}},
    {item::urban::allEnergyCostPerKwh, {"EnergyCost", 22}},
    {item::urban::referenceCost, {"RefEnergy", 17}},
    {item::urban::referenceCostPerKwh, {"RefEnergy", 22}},
    {item::urban::supplierCost, {"NRGsupply", 17}},
    {item::urban::supplierCostPerKwh, {"NRGsupply", 22}},
};

// The town's own runoff area and the rainfall volume on it in the sub-step.
std::array<float, 2> ownNetworkShare(const RunContext& ctx, std::int32_t node) {
    const TownNode& u = NodeRecord(TownRecords(ctx), ctx, node);
    // Area first, rain second: the array has no names to tell them apart. These are the town's own
    // values, kept separate from the upstream sums that ownStep resets.
    return {u.rfroArea, u.rfroNodeRain};
}

// The town's energy: the houses' panels and battery first; the rest is bought from its
// power node, a panel surplus exported.
constexpr float kTownCharged = 0.0001f;

// The first half of the energy step. It settles what the town buys and adds that to the power
// node; townBook prices it afterwards. Between the two calls purchaseStep, exportCredit and
// stepEnergyDemand must stay unchanged.
void townCharge(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p) {
    TownNode& u = NodeRecord(TownRecords(ctx), ctx, node);
    // Works on a local copy because the town's own figure is needed again: below for the reference
    // emissions, and in townBook for the demand cost.
    float demand = u.stepEnergyDemand;
    TownStepEnergy(u, clock, ctx.Day.DayOfYear, ctx.Stations.ClimateAt(u.climateStation), demand);
    // What the town's own sources did not cover. A demand of 5 with 3 covered leaves 2 to buy;
    // with 6 covered the -1 is raised to zero, as a surplus is handled through the export credit,
    // not as a negative purchase.
    float purchase = demand - u.stepEnergyWork;
    if (purchase < 0.0f) purchase = 0.0f;
    // What the town buys in the sub-step (a grid charge of its battery included); its
    // booking prices exactly this.
    u.purchaseStep = purchase > kTownCharged ? purchase : 0.0f;
    // Added, not assigned, so the power node gathers the charges of its users. A value set
    // outright would wipe out what another user had charged before.
    p.chargedDemand += u.purchaseStep;
    p.chargedCredit += u.exportCredit;
    // The reference cost uses the houses' own price and rebate, not the power node's. Buying 4 at
    // 0.30 with a credit of 1 at 0.10 adds 1.10. It takes the purchase before the small cut-off.
    u.refEnergy.Day += purchase * MeanOverStep(u.houseEnergyPrice, clock) - u.exportCredit * u.houseSolarRebate;
    // The fixed charge belongs to the day, so it is added in the first sub-step only; otherwise it
    // would grow with the number of sub-steps.
    if (clock.SubStep == 0) u.refEnergy.Day += u.houseTransmissionCost;
    // Takes the whole demand at the grid source's factor, as though the panels and battery
    // supplied nothing. The sum is in kilograms and is turned into tonnes on writing.
    u.refCo2.Day += u.stepEnergyDemand * p.sources[kGridSource].co2Factor;
}
// Must follow townCharge in the same sub-step. It books at the power node's sale price and rebate,
// and writes to both the town's totals and the power node's.
void townBook(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& p, const EnergyShares& shares) {
    TownNode& u = NodeRecord(TownRecords(ctx), ctx, node);
    // The mean price over the sub-step, so a tariff that changes within it is not charged at one
    // end's rate.
    const float price = MeanOverStep(p.energySalePrice, clock);
    const float rebate = u.exportCredit * p.saleSolarRebate;
    // The cost of the whole demand, including the part met by the houses' own sources; the amount
    // bought is booked separately below.
    u.demandCost.Day += u.stepEnergyDemand * price;
    // Cleared once it is priced, so the same demand cannot be charged again. This is why
    // townCharge has to read it earlier.
    u.stepEnergyDemand = 0.0f;
    const float e = u.purchaseStep;
    // Separates a sub-step with energy bought from one without. The limit lies above zero, so a
    // tiny remainder does not count as a purchase.
    if (e > kEnergyBooked) {
        u.energyTo.Day += e;
        // Both emission shares apply to each kWh bought: 10 kWh at 0.7 and 0.1 add 8 kg.
        u.purchaseCo2.Day += e * (shares.co2PerKwh + shares.embodiedPerKwh);
        u.energyCost.Day += e * price;
        u.waterCost.Day += e * price - rebate;
        p.userEnergyCost.Day += e * price;
    } else {
        u.intnEnergyCost.Day -= rebate;
        u.waterCost.Day -= rebate;
        p.userEnergyCost.Day -= rebate;
        u.pvExportValue.Day += rebate;
    }
    // Stands outside the branch, so the day's fixed charge is booked even when nothing is bought
    // in the first sub-step. Later sub-steps add none.
    if (clock.SubStep == 0) {
        u.energyCost.Day += p.saleTransmissionCost;
        u.waterCost.Day += p.saleTransmissionCost;
        u.demandCost.Day += p.saleTransmissionCost;
        p.userEnergyCost.Day += p.saleTransmissionCost;
    }
}

}  // namespace

// The houses' energy demand is worked out in the town's own step; the panels, battery and
// the charge to the power node run in the driver's energy charging (townCharge).

namespace {

// The node reads its rain and evaporation as depths from the columns headed rain and evap.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) {
    // States what each station column must contain for a town. The node number and the text
    // argument are not used, so every town gives the same answer.
    StationColumnsRead r;
    r.quantity[kRainColumn] = r.quantity[kEvapColumn] = ColumnQuantity::Depth;
    // Set for rain and evaporation but not for cloud, which below gets only its quantity and its
    // text.
    r.oneOf[kRainColumn] = r.oneOf[kEvapColumn] = true;
    r.what[kRainColumn] = r.what[kEvapColumn] =
        "a town reads its rain and evaporation as depths from the columns headed rain and evap";
    // The panels on its roofs read the cloud cover.
    r.quantity[kCloudColumn] = ColumnQuantity::Fraction;
    // This text and the one above tell the user what the column should hold, so they must be kept
    // in line with the quantities set here.
    r.what[kCloudColumn] = "a town's panels read the cloud cover as a fraction from the column headed cloud";
    return r;
}

}  // namespace

// The driver reaches the functions above through this row, so one that is not entered here is
// never called by it. Entries set to null are steps in which a town takes no part. The named
// entries must keep the order of the struct's members, as the language requires, and EnergyUser
// lists charging before booking. create uses the row ahead of this definition, which relies on its
// declaration in a header.
const NodeKindRow kTownKindRow{
    .Kind = TownKindStore::kKind,
    .Name = "town",
    .Keywords = {"total_urban"},
    .TableLimit = kTownTableSize,
    .Roles = kRoleTakesRain | kRoleSupplied | kRolePowered,
    .MakeStore = MakeKindStore<TownKindStore>,
    .Create = create,
    .Links = RecordLinks<TownKindStore>,
    .StationColumns = stationColumns,
    // The exits in record order: grey, sewer, storm, quality.
    .Downstream = RecordDownstream<TownKindStore, Outlet<&TownNode::greyDestination, hm::nodefile::town::greyDestination>,
                                   Outlet<&TownNode::blackDestination, hm::nodefile::town::blackDestination>,
                                   Outlet<&TownNode::stormDestination, hm::nodefile::head::drainTo>,
                                   Outlet<&TownNode::drainDestination, hm::nodefile::town::drainDestination>>,
    .CalibrationValue = nullptr,
    .RollUpDay = rollUpDay,
    .RollPeriodTotals = rollPeriodTotals,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .DayEnd = refuseYearCostBeyondReach,
    .OwnStep = ownStep,
    .Release = release,
    .Receive = receive,
    .OwnNetworkShare = ownNetworkShare,
    .StartSupplyStep = nullptr,
    .StepEnergy = nullptr,
    .RequestSupply = requestSupply,
    .DrawSupply = drawSupply,
    .OfferSupply = nullptr,
    .DebitSupply = nullptr,
    .EnergyUser = {townCharge, townBook},
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<TownKindStore>,
                .ObservedVolumeUnit = 1,
                .Summary = summaryRow,
                .ElectricitySummary = electricitySummary,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
