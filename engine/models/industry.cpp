// The industry and demand-series node: its node file, cost line, demand, own step,
// outflow, inflow, draw and period totals.

#include "engine/models/industry.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/line_messages.h"
#include "engine/input/value_bounds.h"
#include "engine/models/node_costs.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_draw.h"
#include "engine/models/use_distribution.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Water moves through the node in a loop spread over two sub-steps. RequestIndustrySupply sets the
// demand of the sub-step, DrawIndustrySupply fills suppliedWater from the supply links, and the
// next StepIndustryNode splits that water into a consumed part and effluent. The effluent waits in
// stepEffluent, where ReceiveIndustryInflow also mixes upstream water, until
// ReleaseIndustryOutflow hands it on and clears it. The request has to come before the draw, which
// adds to the energy the request set. Day values build up in PeriodTotal fields; RollUpIndustryDay
// moves them into month and year, and RollIndustryPeriodTotals then closes those periods.
constexpr std::array<float, 12> kDefaultMonthShares{0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
                                                    0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};
// Lines are indexed from 0, so a complete file has lastLine + 1 of them.
constexpr std::size_t kNodeFileLines = nf::industry::lastLine + 1;
constexpr float kSmall = 0.00001f;

// Months outside 1 to 12 are clamped, so the result is a valid index into a 12-entry table: 0
// gives slot 0 and 13 gives slot 11.
std::size_t monthSlot(std::int32_t month) { return static_cast<std::size_t>(std::clamp(month, 1, 12) - 1); }

// A sub-step's entry of a 24-entry table; sub-steps past the table have none.
float hourEntry(const std::array<float, kHoursPerDay>& values, std::int32_t subStep) {
    // The index is the sub-step number itself, so entry and hour agree only in a run of 24
    // sub-steps.
    return subStep >= 0 && subStep < kHoursPerDay ? values[static_cast<std::size_t>(subStep)] : 0.0f;
}

// The hourly shares of the day's own energy for the season of the month.
const std::array<float, kHoursPerDay>& seasonPattern(const IndustryNode& n, std::int32_t month) {
    // The seasons are fixed by month number: December to February is summer and June to August
    // winter. Months 3-5 and 9-11 share the general pattern.
    if (month == 12 || month == 1 || month == 2) return n.summerDailyEnergyPattern;
    if (month >= 6 && month <= 8) return n.winterDailyEnergyPattern;
    return n.dailyEnergyPattern;
}

// A day's energy spread over the sub-steps by the month factor and the season's pattern,
// each sub-step taking the shares of the hours it covers.
float ownStepEnergy(const IndustryNode& n, float dayEnergy, const StepClock& clock) {
    const float monthEnergy = dayEnergy * n.monthlyEnergyFactors[monthSlot(clock.Month)];
    // With one step a day the month's amount is used whole, so an hourly pattern that does not sum
    // exactly to 1 cannot change it.
    if (clock.SubSteps <= 1) return monthEnergy;
    return monthEnergy * SumOverStep(seasonPattern(n, clock.Month), clock);
}

// The day's demand of an "indust" node: the crop's soil-water deficit, the month's share
// of the annual demand, or both.
float industryDayDemand(IndustryNode& n, std::int32_t month, float dayRain, float dayEvaporation) {
    // Moves soilStore on by one day as well as returning the demand, so it may run only once a
    // day; a second call would count the day's rain and evaporation twice.
    const std::size_t m = monthSlot(month);
    float total = 0.0f;
    if (n.demandModel == 2 || n.demandModel == 3) {
        float s = n.soilStore + dayRain * n.rainMultiplier;
        // Rain beyond the soil's capacity is dropped here; it reaches neither the outflow nor a
        // later day.
        if (s > n.soilCapacity) s = n.soilCapacity;
        n.soilStore = s;
        const float f = n.cropFactors[m];
        const float e = dayEvaporation;
        const float need = f * e;
        float crop = 0.0f;
        // Without a crop the soil only dries and no irrigation is asked. The store has no floor
        // here, so a dry spell builds up a deficit that later rain must fill first.
        if (f <= 0.000001f) {
            n.soilStore = s - e * n.soilEvapFactor;  // may go below 0
        } else if (need <= s) {
            // The soil covers the crop's need, but bare-soil evaporation may take more, hence the
            // floor. With s = 4, e = 5, f = 0.6 and a soil factor of 1, the need is 3, yet the
            // store would fall to -1 and is held at 0.
            n.soilStore = std::max(s - e * std::max(f, n.soilEvapFactor), 0.0f);
        } else if (s <= 0.0f) {
            // A deficit left from months without a crop is forgiven rather than irrigated: with s
            // = -5 and a need of 4 mm the crop asks for 4 mm, not 9.
            n.soilStore = 0.0f;
            crop = e * f * n.irrigatedArea * 10.0f;
        } else {
            // Only the part the soil cannot give is asked for. One millimetre over one hectare is
            // 10 kL, so a need of 4 mm against 3 mm in store on 2 ha asks for 1 x 2 x 10 = 20 kL.
            crop = (need - s) * n.irrigatedArea * 10.0f;
            n.soilStore = 0.0f;
        }
        total += crop;
    }
    if (n.demandModel == 1 || n.demandModel == 3)
        total += n.annualDemand * n.monthlyDemandFractions[m] / kDaysOfMonth[m];
    // Tiny sums count as no demand.
    return total < kSmall ? 0.0f : total;
}

// A day's amount into its month and year with its volume-weighted concentration.
void rollMixed(PeriodTotal& amount, PeriodTotal& concentration) {
    // The volume is tested first because a mean weighted by almost no water is meaningless. The
    // concentration must be the one that belongs to this amount, since both are mixed and cleared
    // together.
    if (amount.Day > kSmall) {
        MixInto(amount.Month, concentration.Month, amount.Day, concentration.Day);
        MixInto(amount.Year, concentration.Year, amount.Day, concentration.Day);
    }
    amount.Day = 0.0f;
    concentration.Day = 0.0f;
}

}  // namespace

void InitIndustryNode(IndustryNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void AnnualiseIndustryCosts(IndustryNode& node, const std::string& costLine) {
    node.costs = ReadNodeCosts(costLine, "Industry - ", "Industry - ");
}

void ReadIndustryNode(IndustryNode& node, const TextLines& lines, const std::string& projectFolder,
                      const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                      StationTables& stations) {
    // This load and the length check below come before the first assignment, so a failure in
    // either leaves the node as it was. Errors in later lines can leave it partly filled.
    const TextLines dist = LoadProjectFile(projectFolder, "usedistribution.txt");
    if (lines.lines().size() < kNodeFileLines) (void)lines.at(kNodeFileLines - 1);  // throws, naming the line

    node.kindIndex = count;
    node.stepsPerDay = stepsPerDay;
    node.formatYear = LenientLineInteger(lines, nf::head::formatYear);
    node.positionX = LenientLineNumber(lines, nf::head::positionX);
    node.positionY = LenientLineNumber(lines, nf::head::positionY);
    node.elevation = LenientLineNumber(lines, nf::head::elevation);
    if (IsKeyword(lines.at(nf::head::keyword), "indust"))
        node.subtype = kIndustrySubtype;
    else if (IsKeyword(lines.at(nf::head::keyword), "textdemand"))
        node.subtype = kDemandSeriesSubtype;
    node.typeCode = LenientLineInteger(lines, nf::head::typeCode);
    node.iconCode = LenientLineInteger(lines, nf::head::iconCode);
    node.zone = LenientLineInteger(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.powerNode = LenientLineInteger(lines, nf::industry::powerNode);
    // The number is kept as read; only this flag decides whether the request works out energy from
    // the hourly patterns.
    node.hasPowerLink = node.powerNode >= 1 && node.powerNode <= 9998;
    node.rainMultiplier = LenientLineNumber(lines, nf::head::rainFactor);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);

    // A demand series takes its water from the station's columns, so the demand model, crop and
    // soil lines are not read for it.
    if (node.subtype == kDemandSeriesSubtype) {
        node.annualDemand = 0.0f;
    } else {
        node.demandModel = LenientLineInteger(lines, nf::industry::demandModel);
        const std::int32_t shareSet = LenientLineInteger(lines, nf::industry::shareSet);
        node.annualDemand = HeldNotNegative(LenientLineNumber(lines, nf::industry::annualDemand), fileName,
                                            nf::industry::annualDemand, "demand");
        node.cropFactors = MonthlyValues(lines.at(nf::industry::cropFactors));
        node.irrigatedArea = HeldNotNegative(LenientLineNumber(lines, nf::industry::irrigatedArea), fileName,
                                             nf::industry::irrigatedArea, "irrigated area");
        node.soilEvapFactor = LenientLineNumber(lines, nf::industry::soilEvapFactor);
        node.soilCapacity = LenientLineNumber(lines, nf::industry::soilCapacity);
        // The default shares are each month's days over 365, so an unknown set gives an almost
        // even daily demand: 3650 kL a year is 3650 x 0.0849 / 31, about 10 kL a day in January,
        // and 3650 x 0.0767 / 28, again about 10, in February.
        if (const auto line = UseDistributionLine(kMonthlyUseLines, shareSet))
            node.monthlyDemandFractions = MonthlyValues(dist.at(*line));
        else
            node.monthlyDemandFractions = kDefaultMonthShares;
    }
    const std::string costLine = lines.at(nf::costs::costLine);
    node.supplyOrder = LenientLineInteger(lines, nf::industry::supplyOrder);
    // A share returned above 1 would make water, one below 0 a negative use.
    node.returnFraction = std::min(
        HeldToFieldBound(LenientLineNumber(lines, nf::industry::returnFraction), fileName, nf::industry::returnFraction),
        1.0f);
    const std::string& effluentLine = lines.at(nf::industry::effluent);
    // The own step gives effluent the supply salinity times the factor plus the added part: a
    // supply of 500 with factor 1.2 and 100 added leaves at 700.
    node.effluentSalinityAdded = ParseNumber(ListField(effluentLine, 1));
    node.effluentSalinityFactor = ParseNumber(ListField(effluentLine, 2));
    node.effluentQuality = LenientLineNumber(lines, nf::industry::effluentQuality);
    node.maxSupplySalinity = LenientLineNumber(lines, nf::industry::maxSupplySalinity);
    node.maxSupplyQuality = LenientLineNumber(lines, nf::industry::maxSupplyQuality);

    {
        // The inner block ends this object's life once the cost line is read, so it does not span
        // the distribution lines below.
        const LineMessages messages(fileName, nf::costs::costLine);
        AnnualiseIndustryCosts(node, costLine);
    }
    // A set without a line gets an even spread: 0.0417 is about 1/24, and 24 of them make 1.0008.
    const auto hourly = [&dist](std::int32_t set, std::array<float, kHoursPerDay>& pattern) {
        if (const auto line = UseDistributionLine(kHourlyEnergyLines, set))
            ParseFloatList(dist.at(*line), pattern);
        else
            pattern.fill(0.0417f);
    };
    // The set numbers come out of the cost line, so these calls must follow
    // AnnualiseIndustryCosts.
    hourly(node.costs.DailyEnergySet, node.dailyEnergyPattern);
    hourly(node.costs.WinterDailyEnergySet, node.winterDailyEnergyPattern);
    hourly(node.costs.SummerDailyEnergySet, node.summerDailyEnergyPattern);
    const auto monthLine = UseDistributionLine(kMonthlyEnergyLines, node.costs.MonthlyEnergySet);
    // A demand series keeps a factor of 1 in every month, so its energy column is not scaled a
    // second time by season.
    if (node.subtype != kDemandSeriesSubtype && monthLine)
        node.monthlyEnergyFactors = MonthlyValues(dist.at(*monthLine));
    else
        node.monthlyEnergyFactors.fill(1.0f);

    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
}

void RollUpIndustryDay(IndustryNode& n) {
    // The sums go into the month and year every day, also on a day without supply or
    // energy (the water cost carries the day's electricity charge); only the means wait
    // for a day with water.
    for (PeriodTotal* t : {&n.waterCost, &n.energy, &n.co2, &n.energyCost, &n.refEnergyCost, &n.refCo2}) {
        t->AddToPeriods(t->Day);
    }
    // Each volume is paired with its own salinity, and both day values are cleared by the call.
    rollMixed(n.supplyDay, n.supplyDaySalinity);
    rollMixed(n.drainOut, n.drainOutSalinity);
    n.carriedRainTotal.RollDay();
    n.rain.RollDay();
    n.received.RollDay();
    rollMixed(n.effluent, n.effluentSalinity);
    n.consumed.RollDay();
    n.demand.RollDay();
    // comparisonDrain is only cleared here: its releases already went into month and year as they
    // happened, and adding Day again would count them twice.
    for (PeriodTotal* t : {&n.waterCost, &n.comparisonDrain, &n.energy, &n.co2, &n.energyCost, &n.refEnergyCost,
                           &n.refCo2})
        t->Day = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(n.stepEffluent > 0.0f)) n.stepEffluent = n.stepEffluentSalinity = n.stepEffluentQuality = 0.0f;
    // Area still held here would otherwise be added to the area the next day's first release takes
    // in.
    n.carriedArea = 0.0f;
    // supplyRunning and hourDrainOut are added to at each sub-step and start again only here, so
    // they are running sums of the day.
    n.supplyRunning = n.hourDrainOut = n.hourReceived = 0.0f;
}

void RollIndustryPeriodTotals(IndustryNode& n, bool annualDue, bool warmUpOver) {
    // The month's last day must have been rolled up before this call, or its amounts would fall
    // into the new month.
    for (PeriodTotal* t : {&n.rain, &n.drainOut, &n.drainOutSalinity, &n.effluent, &n.supplyDay,
                           &n.supplyDaySalinity, &n.carriedRainTotal, &n.received, &n.demand, &n.energy, &n.co2,
                           &n.waterCost, &n.energyCost, &n.refEnergyCost, &n.refCo2, &n.consumed})
        t->RollMonth(annualDue, warmUpOver);
    // The true drainage keeps no run total; the effluent's mean salinity is left to the
    // next day with effluent.
    n.comparisonDrain.RollMonthNoRun(annualDue);
}

void StepIndustryNode(IndustryNode& n, const StepClock& clock, const ClimateStation& station) {
    const std::int32_t subStep = clock.SubStep;
    // With several records a day a sub-step takes the records in the hours it covers.
    n.stationStepRain = clock.DataSteps >= 2 ? SlotsOverStep(station.RainSteps, clock.DataSteps, clock)
                                             : hourEntry(station.RainSteps, subStep);
    // The multiplier is left out for a grid cell. stationStepRain itself stays unmultiplied in
    // both cases.
    const float r = station.IsGridCell ? n.stationStepRain : n.stationStepRain * n.rainMultiplier;
    n.rain.Day += r;

    // The effluent of the last sub-step's supply joins any inflow still waiting from after
    // the last release (there is none unless the node sits in a cycle).
    const float e = n.suppliedWater * n.returnFraction;
    // This and e together make up the water drawn: 10 kL with a return fraction of 0.3 gives 3 kL
    // of effluent and 7 kL consumed.
    n.consumed.Day += n.suppliedWater * (1.0f - n.returnFraction);
    // Cleared once both parts are taken, so the water is used only once. Its salinity is left
    // standing because the effluent's salinity is worked out from it just below.
    n.suppliedWater = 0.0f;
    if (e > 0.0f) {
        const float l = n.effluentSalinityFactor * n.suppliedWaterSalinity + n.effluentSalinityAdded;
        const float w = n.stepEffluent;
        // Weighted by volume: 2 kL waiting at 400 and 3 kL of effluent at 700 give (800 + 2100) /
        // 5 = 580. The test on e keeps the divisor above zero, and w holds the old volume until
        // both means are done.
        n.stepEffluentSalinity = (w * n.stepEffluentSalinity + e * l) / (w + e);
        n.stepEffluentQuality = (w * n.stepEffluentQuality + e * n.effluentQuality) / (w + e);
        n.stepEffluent = w + e;
        // Counts only the node's own effluent; water passed through from upstream shows up in
        // drainOut.
        MixInto(n.effluent.Day, n.effluentSalinity.Day, e, l);
    }
}

void ReleaseIndustryOutflow(IndustryNode& n, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const bool observationExcluded = clock.BadQualityDay;
    const float v = n.stepEffluent;
    if (v > kSmall) {
        MixInto(n.drainOut.Day, n.drainOutSalinity.Day, v, n.stepEffluentSalinity);
        n.hourDrainOut += v;
        if (observationExcluded) {
            n.comparisonDrain.Day = -1.0f;
        } else {
            n.comparisonDrain.Day += v;
            // Month and year are filled at the release rather than at the roll-up, so the -1 of an
            // excluded day never enters them.
            n.comparisonDrain.AddToPeriods(v);
        }
    }
    record.ResetForRelease();
    // Without water the slot then shows zero concentrations, not those of an earlier release.
    record.Salinity.fill(0.0f);
    record.Quality.fill(0.0f);
    record.Destination[0] = n.drainTo;
    // The bar is lower than for the totals above: a trace of water is still handed downstream even
    // when it is too small to be counted.
    if (v > 0.0f) {
        record.Amount[0] = v;
        record.Salinity[0] = n.stepEffluentSalinity;
        record.Quality[0] = n.stepEffluentQuality;
    }
    // The area upstream, taken in at the day's first sub-step, is handed on at every one.
    if (subStep == 0) n.dayCarriedArea = n.carriedArea;
    // The area is the day's held value, repeated at each sub-step, while the rain is what has
    // gathered since the last release. Both must be read before the next line clears them.
    record.NetworkTotal = {20.0f, 1.0f, n.dayCarriedArea, n.carriedRain};
    n.carriedArea = n.carriedRain = 0.0f;
    n.stepEffluent = n.stepEffluentSalinity = n.stepEffluentQuality = 0.0f;
}

void ReceiveIndustryInflow(IndustryNode& n, const StepClock& clock, std::int32_t slot, const OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const GatheredTotals totals{n.carriedArea, n.carriedRain, &n.carriedRainTotal.Day};
    const std::optional<float> a =
        ReceiveAndMix(record, slot, subStep, kSmall, ReceiveMix::Always,
                      {n.stepEffluent, n.stepEffluentSalinity, n.stepEffluentQuality},
                      &totals, [&](float taken, float, float) { n.received.Day += taken; });
    // Holds the latest slot taken in, not a sum over slots. A run of one step a day leaves it
    // alone.
    if (a && !(subStep == 0 && n.stepsPerDay == 1)) n.hourReceived = *a;
}

void RequestIndustrySupply(IndustryNode& n, const StepClock& clock,
                           const ClimateStation& station, float dayRain, float dayEvaporation) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t month = clock.Month;
    // Keeps the divisions below from dividing by zero.
    const std::int32_t steps = std::max(subSteps, 1);
    if (n.subtype == kDemandSeriesSubtype) {
        // One record a day is split evenly over the sub-steps: 24 kL in 24 sub-steps asks for 1 kL
        // each. rainMultiplier scales the series here, not rain.
        if (station.FileSteps == 1) {
            n.dayDemand = station.HasWaterDemand ? station.WaterDemandDay * n.rainMultiplier : 0.0f;
            const float dayEnergy = station.HasEnergyDemand ? station.EnergyDemandDay * n.rainMultiplier : 0.0f;
            n.supplyRequest = n.dayDemand / static_cast<float>(steps);
            n.demand.Day += n.supplyRequest;
            if (n.hasPowerLink) n.stepEnergy = ownStepEnergy(n, dayEnergy, clock);
        } else if (station.FileSteps >= 2) {
            // The station's columns hold the run's records a day, which need not be its
            // sub-steps: each sub-step asks the demand of the hours it covers.
            n.supplyRequest = station.HasWaterDemand
                                  ? SlotsOverStep(station.WaterDemandSteps, clock.DataSteps, clock) * n.rainMultiplier
                                  : 0.0f;
            n.demand.Day += n.supplyRequest;
            n.stepEnergy = station.HasEnergyDemand
                               ? SlotsOverStep(station.EnergyDemandSteps, clock.DataSteps, clock) * n.rainMultiplier
                               : 0.0f;
        } else {
            // A station without records asks for no water.
            n.supplyRequest = 0.0f;
        }
        return;
    }
    // Worked out once and held in dayDemand for the later sub-steps, because the calculation also
    // moves the soil store on.
    if (subStep == 0) n.dayDemand = industryDayDemand(n, month, dayRain, dayEvaporation);
    n.supplyRequest = n.dayDemand / static_cast<float>(steps);
    n.demand.Day += n.supplyRequest;
    // Sets the value afresh, and the draw then adds the energy of the water it takes; in the other
    // order that part would be lost.
    if (n.hasPowerLink) n.stepEnergy = ownStepEnergy(n, n.costs.DailyEnergy, clock);
}

void DrawIndustrySupply(IndustryNode& n, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    SupplyDrawRules rules;
    rules.stopAtOrBelow = 0.0001f;
    rules.maxPasses = 10;
    // The function given here runs for an amount drawn and books it with the salinity and price
    // that came with it; the quality is not used.
    DrawBySupplyPriority(links, nodeNumber, n.supplyRequest, n.maxSupplySalinity, n.maxSupplyQuality, rules,
                         [&n](float amount, float salinity, float, float price) {
                             MixInto(n.supplyDay.Day, n.supplyDaySalinity.Day, amount, salinity);
                             // Kept apart from the day's total because the next own step uses up
                             // this amount and clears it.
                             MixInto(n.suppliedWater, n.suppliedWaterSalinity, amount, salinity);
                             n.stepEnergy += amount * n.costs.EnergyPerKl;
                             n.waterCost.Day += amount * price;
                             n.supplyRunning += amount;
                         });
}

}  // namespace hm::engine
