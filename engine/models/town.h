#pragma once
// The town: a settlement of identical dwellings, each with two roofs, two pavements, four
// rainwater tanks, indoor uses (drinking, washing, toilet), a garden and a pervious area,
// beside a commercial industry and a common pervious area. One node file describes one
// dwelling and the number of dwellings; the model works on the whole town, as 18 elements
// joined by drain and supply links:
//
//   0, 1 roofs; 2, 3 pavements        rain becomes runoff into a tank or an exit
//   4 - 7 tanks                         hold runoff and used water, spill, feed the uses
//   8, 9, 10 drinking, washing, toilet  indoor uses: demand, used water drained
//   11 garden                           outdoor use: demand, nothing drained
//   12 industry                         a use that also has a paved area
//   13 pervious area                    rainfall-runoff model of a catch.txt set
//   14 - 17 exits                       storm, quality, grey and sewer: the four destinations
//
// Each sub-step the town's own step makes runoff, routes the runoff and the used water of
// the last sub-step into tanks and exits and lets the tanks spill; the release hands the
// exits downstream; the draw lets the uses take from their tanks first and then, with the
// tanks' top-ups, from the supply links by priority.
//
// House energy: the houses' electricity demand of each sub-step is worked out here
// (ComputeTownDemand); the panels, battery and costing that meet and price it belong to
// the energy model, which reads the kept house energy lines and fills the fields marked
// "house energy" below.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/catch_sets.h"
#include "engine/models/outflow.h"
#include "engine/models/per_day.h"
#include "engine/models/period.h"
#include "engine/models/runoff_rules.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_costs.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kTownSubtype = 17;
inline constexpr std::size_t kTownTableSize = 400;
inline constexpr std::size_t kTownElementCount = 18;

// Element indexes.
enum TownElementIndex : std::size_t {
    kRoof1 = 0,
    kRoof2 = 1,
    kPave1 = 2,
    kPave2 = 3,
    kTank1 = 4,
    kTank4 = 7,
    kDrinking = 8,
    kWashing = 9,
    kToilet = 10,
    kGarden = 11,
    kIndustryUse = 12,
    kPervious = 13,
    kStormExit = 14,
    kQualityExit = 15,
    kGreyExit = 16,
    kSewerExit = 17,
};

// The elements that take water routed to them: the tanks and the exits.
constexpr bool IsTownTank(std::int32_t e) {
    return e >= static_cast<std::int32_t>(kTank1) && e <= static_cast<std::int32_t>(kTank4);
}
constexpr bool IsTownExit(std::int32_t e) {
    return e >= static_cast<std::int32_t>(kStormExit) && e <= static_cast<std::int32_t>(kSewerExit);
}
// Whether the engine routes an element's water to its drain target: the roofs, paves, tanks,
// the drinking, washing and toilet uses and the industry (the garden's water is used up,
// the pervious area's runoff goes to the quality exit).
constexpr bool TownElementDrains(std::size_t e) {
    return e <= kTank4 || (e >= kDrinking && e <= kToilet) || e == kIndustryUse;
}

// One of the town's 18 elements. Which fields matter depends on the element's group.
struct TownElement {
    std::int32_t index = 0;
    std::string name = "node";
    bool shown = false;
    std::int32_t x = 50;
    std::int32_t y = 50;
    // Elements this one takes its supply from, in order (99 and 999 for none); a use whose
    // first entry is a tank has that tank as its own.
    std::array<std::int32_t, 4> supplyFrom{999, 999, 999, 999};
    // Element that takes this element's water: a tank (4-7) or an exit (14-17).
    std::int32_t drainTarget = 999;

    // Surfaces, industry and pervious area.
    float area = 0.0f;               // m2, for the whole town
    float housePerviousArea = 0.0f;  // pervious area only: m2 per dwelling, not used by the balance
    float connectedFraction = 0.0f;
    float initialLoss = 0.0f;      // mm
    float ongoingFraction = 0.0f;
    float antecedentIndex = 0.0f;  // read and kept; the initial loss is a day's, filled anew every day
    // Tanks, uses and industry: the highest salinity and quality code accepted from a supply.
    float demandedSalinity = 0.0f;
    float demandedQualityCode = 0.0f;
    // Pervious area: runoff salinity = min(10^(f1 + f2 log10 depth), f3).
    float salinityFactor1 = 0.0f;
    float salinityFactor2 = 0.0f;
    float salinityFactor3 = 0.0f;
    // Tanks (kL for the whole town).
    float capacity = 0.0f;
    float fillToFraction = 0.0f;  // outside supply tops the tank up to this share of capacity
    float fillRate = 0.0f;        // kL per day of top-up at most
    float retainFraction = 0.0f;  // the share of capacity kept; above it is detention space
    float releaseRate = 0.0f;     // kL an hour released from detention space
    // Uses: kL per day (indoor uses) or per year (garden, industry), and the monthly
    // factors (indoor) or monthly shares of the year (garden, industry), January first.
    float demand = 0.0f;
    float internalFraction = 0.0f;  // share of the demand asked first of the use's own tank
    std::array<float, 12> monthlyFactors{};
    float outflowSalinityMultiplier = 0.0f;  // on tank water passing through the use
    float lossFraction = 0.0f;               // share of the water used that is lost
    std::int32_t perviousRunoffSet = 0;      // pervious area: catch.txt line, 0 for none

    // The water the element holds: a tank's store, a use's water drawn this sub-step; the
    // pervious area's quality code is that of its runoff.
    float heldVolume = 0.0f;
    float heldSalinity = 0.0f;
    float heldQualityCode = 0.0f;
    // Salinity and quality of the water drained: a surface's runoff as read, a use's used water.
    float generatedSalinity = 0.0f;
    float generatedQualityCode = 0.0f;

    // Run state.
    float runoffStep = 0.0f;      // runoff routed in each sub-step
    float lossStore = 0.0f;       // surfaces: initial loss filled, mm
    float runoffSalinity = 0.0f;  // pervious area
    float stepDemand = 0.0f;      // uses: demand of the sub-step still unmet
    float usedWater = 0.0f;       // uses: waiting to be drained by the next own step
    float drawnStep = 0.0f;       // uses and tanks: drawn from the supply links in this sub-step
    // Uses: taken from the use's tank; tanks: taken from the tank by its uses.
    PeriodTotal internalSupplied;
    float internalSuppliedSalinity = 0.0f;
    // Drawn from the supply links.
    PeriodTotal externalSupplied;
};

// Whether the town's pervious area runs its runoff model: an area the town shows, of more
// than a trace. An area of none runs no model, so its set is never asked to run.
inline bool PerviousAreaRuns(const TownElement& pervious) { return pervious.shown && pervious.area > 0.0001f; }

// A house panel set or the house battery. The energy model fills these from the house
// energy lines (61 to 67) and keeps the battery's store; the water model only names them.
struct HouseEnergySource {
    std::string name;
    bool on = false;
    float dailyAssetCost = 0.0f;  // all dwellings, per day
    float embodiedCharge = 0.0f;  // all dwellings, per day
    float unitEnergyCost = 0.0f;  // per kWh supplied
    float solarRadiation = 0.0f;  // panel sets: the set's solar radiation value
    float ratedSize = 0.0f;  // panel area, or battery capacity
    float inEfficiency = 0.0f;
    float outEfficiency = 0.0f;
    float inRate = 0.0f;
    float outRate = 0.0f;
    std::int32_t inverterShare = 0;  // 4 own inverter, 1-3 the panel set whose inverter it shares
    float azimuth = 0.0f;            // panel facing, degrees from north
    float tilt = 0.0f;               // panel tilt, degrees from horizontal
    std::array<float, 4> shadeAzimuth{};
    std::array<float, 4> shadeArc{};
    std::array<float, 4> shadeElevation{};
    std::array<float, 4> shadeTransmission{1.0f, 1.0f, 1.0f, 1.0f};
    float gridChargeLevel = 0.0f;
    float gridChargeRate = 0.0f;
    std::array<bool, kHoursPerDay> gridChargeHours{};
    std::array<bool, kHoursPerDay> avoidBatteryHours{};
    std::int32_t gridChargeMonths = 0;
    std::int32_t avoidBatteryMonths = 0;
    float batteryLoss = 0.0f;
    float stored = 0.0f;
};

// Monthly summary block: entry 0 the number of months added, entries 1 to 11 the month
// totals of the eleven energy quantities (see FillTownMonthSummary), the rest unused.
using TownSummaryBlock = std::array<float, 15>;

struct TownNode : NodeLinks {
    std::int32_t kindWordCode = 0;  // 4 when line 6 is "town"
    std::int32_t kindIndex = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float elevation = 0.0f;
    std::int32_t typeCode = 0;
    std::int32_t stepsPerDay = 0;  // 1: daily rain; 2 or more: one rain value per sub-step
    std::int32_t formatYear = 0;
    std::int32_t iconCode = 0;
    std::int32_t zone = 0;
    float latitude = 0.0f;      // radians
    float longitude = 0.0f;
    std::string rainFile;
    std::string evapFile;
    float rainMultiplier = 0.0f;
    std::int32_t calibrationFlag = 0;
    // Destinations of the storm, quality, grey and sewer exits (above 9000: none).
    std::int32_t stormDestination = kNoNode;
    std::int32_t drainDestination = kNoNode;
    std::int32_t greyDestination = kNoNode;
    std::int32_t blackDestination = kNoNode;
    float dwellingCount = 0.0f;
    float personsPerDwelling = 0.0f;
    std::array<TownElement, kTownElementCount> elements{};

    // Pervious area model (catch.txt set): type, parameters P1..P15, stores S0..S6 (mm) and
    // the multiplier of the sub-step evaporation that the models take as their pan factor.
    std::int32_t perviousModelType = 0;
    std::array<float, 15> perviousModelParams{};
    CallParameters<15> perviousCallParameters;  // the parameters as a call of the model takes them
    std::array<float, 7> perviousStores{};
    float perviousCaughtToday = 0.0f;     // of the day's rain the interception store took so far, mm
    float perviousCanopyCaughtToday = 0.0f;  // of the day's rain the canopy took so far, mm
    DrainageDay perviousDrainage;           // HM-1's day's interception drainage and soil discharge
    ContributingDay perviousContributing;  // HM-1's, HMfile's and HMln's day's wetness and contributing excess
    RunoffCallReport perviousReport;      // what the model's last call evaporated and lost
    float panFactor = 1.0f;

    // Lines kept for the energy model and the costing: the node cost line (23) and the
    // house energy lines 61 to 68 (panel sets 1-4, their cost, battery, its cost, price).
    std::string costLine;
    std::array<std::string, 8> houseEnergyLines;
    std::array<HouseEnergySource, 5> energySources;
    // From the house price line (68): the houses' electricity price by hour, the daily
    // transmission cost and the rebate per kWh exported; and each panel set's normal
    // (length 1000; x east, y north, z up) from its facing and tilt.
    std::array<float, kHoursPerDay> houseEnergyPrice{};
    float houseTransmissionCost = 0.0f;
    float houseSolarRebate = 0.0f;
    std::array<std::array<float, 3>, 4> panelNormal{};

    // What the cost line (23) gives in the common form, set by the town's costing (0 until
    // then): the asset cost and the house energy demand per day are for all dwellings; the
    // energy pattern sets are those of the first days of the week (the second set's below);
    // a town has no sale-price variation set.
    NodeCosts costs;

    // The rest of the house energy demand from the cost line; the patterns are loaded by
    // LoadTownEnergyPatterns from the pattern set numbers.
    std::int32_t firstSetDaysPerWeek = 7;  // days numbered above it use the second set
    std::int32_t temperatureVariationFlags = 0;  // 1 heating, 2 cooling follow the temperature
    std::int32_t houseLoadFlags = 0;       // 1 heating, 2 cooling, 4 hot water or vehicle
    float heatingDailyEnergy = 0.0f;
    float coolingDailyEnergy = 0.0f;
    float vehicleDailyEnergy = 0.0f;
    std::int32_t secondDailyPatternSet = 0, secondWinterDailyPatternSet = 0, secondSummerDailyPatternSet = 0,
                 heatingPatternSet = 0, heatingSecondPatternSet = 0, coolingPatternSet = 0, vehiclePatternSet = 0,
                 secondMonthlyPatternSet = 0, heatingMonthlySet = 0, coolingMonthlySet = 0, vehicleMonthlySet = 0;
    std::array<float, 12> monthlyEnergyFactors{};
    std::array<float, kHoursPerDay> dailyEnergyPattern{};        // March-May, September-November
    std::array<float, kHoursPerDay> winterDailyEnergyPattern{};  // June-August
    std::array<float, kHoursPerDay> summerDailyEnergyPattern{};  // December-February
    std::array<float, 12> secondMonthlyEnergyFactors{};
    std::array<float, kHoursPerDay> secondDailyEnergyPattern{};
    std::array<float, kHoursPerDay> secondWinterDailyEnergyPattern{};
    std::array<float, kHoursPerDay> secondSummerDailyEnergyPattern{};
    std::array<float, kHoursPerDay> heatingDailyPattern{};        // June-August
    std::array<float, kHoursPerDay> heatingSecondDailyPattern{};  // the other months
    std::array<float, 12> heatingMonthlyFactors{};
    std::array<float, kHoursPerDay> coolingDailyPattern{};
    std::array<float, 12> coolingMonthlyFactors{};
    std::array<float, 12> vehicleMonthlyFactors{};
    std::array<float, kHoursPerDay> vehicleDailyPattern{};

    // Sub-step state of the water balance.
    std::array<float, 4> exitVolume{};  // storm, quality, grey, sewer
    std::array<float, 4> exitSalinity{};
    std::array<float, 4> exitQuality{};
    float tankSalinity = 0.0f;  // volume-weighted over the shown tanks holding water
    float warmUpVolume = 0.0f;  // the tanks' water when the warm-up ended
    float assessedVolume = 0.0f;  // the same water held when the last assessed year closed
    float stationStepRain = 0.0f;  // the station's rain of the sub-step, without the multiplier
    float drainOutHourly = 0.0f;   // storm exit since the day's start
    float drainToStep = 0.0f;      // last slot 0 or 1 inflow of the sub-step
    // Area and rain volume handed downstream with the water.
    float rfroArea = 0.0f;
    float rfroNodeRain = 0.0f;
    float rfroUpstreamArea = 0.0f;
    float rfroUpstreamRain = 0.0f;
    float rfroTotalArea = 0.0f;

    // House energy of the sub-step: the demand (kWh), the same for the hourly line, the
    // part the panels and battery met, and the panel output exported.
    float stepEnergyDemand = 0.0f;
    float stepEnergyOut = 0.0f;
    float stepEnergyWork = 0.0f;
    float exportCredit = 0.0f;
    // House energy sub-step values of the hourly line, filled by the energy model.
    float purchaseStep = 0.0f;
    float pvDirectStep = 0.0f;
    float battEnergyStep = 0.0f;
    float solarExportStep = 0.0f;
    float pvTotalStep = 0.0f;

    // Period totals (a salinity's or quality's Month and Year are means weighted by the
    // volume beside it).
    PeriodTotal rain;    // mm
    PeriodTotal runoff;  // kL made by the surfaces and the pervious area
    PeriodTotal drainOut;
    PeriodTotal drainOutSalinity;
    PeriodTotal drainOutQuality;
    PeriodTotal roofDrain;   // quality exit
    PeriodTotal greyDrain;   // grey exit
    PeriodTotal blackDrain;  // sewer exit
    PeriodTotal blackDrainSalinity;
    PeriodTotal blackDrainQuality;
    PeriodTotal inflowReceived;  // received on every slot
    PeriodTotal rfroRain;
    // Storm exit for the calibration comparison: Day is -1 on a day whose observation is
    // excluded; the release adds to Month and Year itself. No run value.
    PeriodTotal trueDrain;
    PeriodTotal internalSupply;
    PeriodTotal internalSupplySalinity;
    PeriodTotal supplyTo;
    PeriodTotal supplyToSalinity;
    PeriodTotal totalDemand;
    PeriodTotal externalDemand;
    PeriodTotal losses;        // kL lost by the uses and from the pervious model's stores
    PeriodTotal perviousLoss;  // mm the pervious model evaporated and lost, within the model
    PeriodTotal energyDemand;
    PeriodTotal waterCost;
    // House energy day values (the energy model and the driver's energy charge fill them).
    PeriodTotal energyTo, energyCost, pvTotal, pvDirect, battEnergy, solarExport, pvExportValue, refEnergy,
        intnEnergyCost, houseEmbodied, demandCost, purchaseCo2, refCo2;

    // Block 0, then January to December.
    std::array<TownSummaryBlock, 13> monthlySummary{};
};

// The project tables a town reads: catch.txt and usedistribution.txt, loaded once per run.
struct TownProjectTables {
    TextLines catchSets;
    TextLines useDistribution;
};

// Loads catch.txt and usedistribution.txt of the project folder; a missing file throws
// hm::FileError.
TownProjectTables LoadTownProjectTables(const std::string& projectFolder);

// Empties the file names of a newly made record.
void InitTownNode(TownNode& node);

// Reads the lines of the town's node file fileName into the record, with the pervious
// area's catch.txt set and the use distributions it names, and registers its stations. A
// missing line throws hm::FileError, a bad number hm::ConversionError; a pervious set whose
// model would divide by a zero parameter throws hm::FileError naming the town. A
// distribution set number outside 0..10 takes the default with a message. catchSets:
// catch.txt's sets as the run reads them, or nullptr to read them from tables.catchSets.
void ReadTownNode(TownNode& node, const TextLines& lines, const std::string& fileName, std::int32_t count,
                  std::int32_t stepsPerDay, StationTables& stations, const TownProjectTables& tables,
                  CatchSetReader* catchSets = nullptr);

// Fills the fifteen house energy patterns from usedistribution.txt by the pattern set
// numbers (0: the built-in pattern). The reader calls it once the set numbers are known;
// a costing that changes them calls it again.
void LoadTownEnergyPatterns(TownNode& node, const TextLines& useDistribution);

// What a tank releases in a sub-step, after the sub-step's uses drew on it: its whole detention
// space (above capacity x retain fraction) when it holds its capacity or more, else at most its
// release rate (kL an hour) times the sub-step's hours (24 / `subSteps`).
float TankReleaseOfStep(const TownElement& tank, std::int32_t subSteps);

// Day roll-up: the day values go into the month and year values and are cleared.
void RollUpTownDay(TownNode& node);

// The month change: month totals cleared (after the ended month's energy totals went into
// its summary block, once the warm-up is over); at the close of an accounting year the
// year totals go into the run totals once the warm-up is over, and are cleared.
void RollTownPeriodTotals(TownNode& node, bool annualDue, std::int32_t endedMonth, bool warmUpOver);

// Own step: rain and runoff, the routing of runoff and used water into tanks and exits, the
// tanks' spill and release, and the sub-step's demand. dayOfWeek is the run's day number
// 1 to 7, which picks the house energy set.
void StepTownNode(TownNode& node, const StepClock& clock, std::int32_t dayOfWeek, const ClimateStation& climate,
                   const EvapStation& evap);

// The water demand of each use and the house energy demand of the sub-step.
void ComputeTownDemand(TownNode& node, const StepClock& clock, std::int32_t dayOfWeek);

// A rainfall-runoff model of the town's pervious area: its code (the lead number of the
// area's catch.txt set), its name, its call: the node, the parameters as a call takes them,
// the call of the day (0 starts the day), the call's rain and evaporation (mm) and the
// model's calls a day; it returns the runoff depth, mm, and fills the node's perviousReport;
// and what the model's stores hold, mm.
struct PerviousModel {
    std::int32_t Code = 0;
    std::string_view Name;
    float (*Run)(TownNode& node, const std::array<float, 15>& parameters, std::int32_t call, float rain,
                 float evaporation, std::int32_t calls) = nullptr;
    double (*Stores)(const TownNode& node) = nullptr;
};

// Every model the pervious area runs, by code; a code outside it makes no runoff.
std::span<const PerviousModel> PerviousModels();

// The pervious area's runoff depth (mm, never negative) for one call's rain and evaporation
// (mm), the model called `callsPerDay` times a day (ModelCallsPerDay), `call` the call of the
// day (0 starts the day); updates the model's stores, reports the call (perviousReport) and
// adds what it evaporated and lost to perviousLoss.
float PerviousRunoff(TownNode& node, std::int32_t call, float rain, float evaporation, std::int32_t callsPerDay);

// Release: the four exits to the four destinations.
// The clock's bad-quality day ends the day's comparison drainage at -1.
void ReleaseTownOutflow(TownNode& node, const StepClock& clock, OutflowRecord& record);

// Receive for slot `slot` of the record: the water joins exit 14 + slot.
void ReceiveTownInflow(TownNode& node, const StepClock& clock, std::int32_t slot, const OutflowRecord& record);

// The uses take what they may from their own tanks: in the town's own step, after the
// step's runoff has entered the tanks and before they spill, linked to a supply or not.
void FillUsesFromTanks(TownNode& node);

// Supply draw: each use's and each tank's draw on the supply links, after the uses took
// their tanks' water in the own step.
void DrawTownSupply(TownNode& node, std::int32_t subSteps, std::vector<SupplyLink>& links,
                    std::int32_t nodeNumber);

// The volume held in the four tanks.
float TownTankVolume(const TownNode& node);

// Clears the sub-step values of the hourly line.
void ClearTownStepValues(TownNode& node);

}  // namespace hm::engine
