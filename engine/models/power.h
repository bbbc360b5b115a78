#pragma once
// The power node: the energy network that meets the energy its users (stores, aquifers,
// wetlands, industries, treatment plants and towns) charge to it, from four PV panel sets,
// wind, pumped hydro, a battery, hydrogen, diesel and gas generators and the grid.
//
// Costing: the reader costs each cost line as it reads it (costing.h): 30 the sale price
// line (line 15) into energySalePrice, saleTransmissionCost and saleSolarRebate; 0 the PV
// cost line (23), booked on PV set 1; the cost lines of the sources that are on (4 wind 27,
// 5 hydro 31, 6 battery 25, 7 hydrogen 29, 8 diesel 35, 9 gas 33, 10 potential energy 37)
// into each source's dailyAssetCost, embodiedCharge and unitEnergyCost; and 11 the network
// line (38) always, also into the grid source's co2Factor, gridPrice[24],
// gridTransmissionCost and gridExportPrice. `costLines` keeps the lines costed, as
// (source index, line) in reading order; embodiedTotal sums the charges of the sources on.
// - The power summary reads periodBlocks[1..12] (entry 0 unused): float 0 the months added,
//   1 the energy sought (energySupplied plus unmet), 2 surplus, 3 gridBought, 4 gridSteps,
//   5 pvEnergy, 6 windEnergy, 7 imported, 8 batteryOut, 9 hydroOut, 10 hydrogenOut,
//   11 fossilOut, 12 totalCo2, 13 totalCost, 14 generationCost, 15 surplusLost, 16 chargeBought,
//   17 chargeCost (month totals, filled at each month change after the warm-up). gridBought
//   (the summary's Failure) holds the grid's backup purchases, the battery's grid-charging
//   purchases and what the supply order left unmet where the grid is out of the run or of the
//   order; gridSteps (FailDays) counts the sub-steps of the backup purchases and of the unmet
//   energy. totalCost, totalCo2, gridCost and gridCo2 hold both kinds of purchase,
//   generationCost neither; chargeBought and chargeCost hold the charging purchases alone.
// - Users' energy is priced by the driver's energy charging at energySalePrice of the hour,
//   saleTransmissionCost at the day's first sub-step and saleSolarRebate for town exports;
//   the sum of those charges is userEnergyCost.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kPowerSubtype = 20;
inline constexpr std::size_t kPowerTableSize = 20;

// Energy source codes: the index of a source within its power node.
enum EnergySourceCode : std::int32_t {
    kPvSource0 = 0,  // PV panel sets 1 to 4 are codes 0 to 3
    kWindSource = 4,
    kHydroSource = 5,
    kBatterySource = 6,
    kHydrogenSource = 7,
    kDieselSource = 8,
    kGasSource = 9,
    kPotentialSource = 10,
    kGridSource = 11,
};
inline constexpr std::size_t kEnergySourceCount = 18;
inline constexpr std::size_t kPanelSets = 4;
inline constexpr std::size_t kCurvePoints = 25;
inline constexpr std::size_t kHydroTablePoints = 31;
// The index AnnualiseEnergyCosts takes for the sale price line.
inline constexpr std::int32_t kSalePriceLineIndex = 30;

// Supply codes of the supply and storage orders: code c names source c + 2 for c >= 3.
enum SupplyCode : std::int32_t {
    kSupplyPv = 1,
    kSupplyWind = 2,
    kSupplyHydro = 3,
    kSupplyBattery = 4,
    kSupplyHydrogen = 5,
    kSupplyDiesel = 6,
    kSupplyGas = 7,
    kSupplyPotential = 8,
    kSupplyGrid = 9,
};

using Vector3 = std::array<float, 3>;

// One energy source of a power node. Which fields a source uses depends on its kind.
struct EnergySource {
    bool on = false;
    // False when a zero or negative efficiency or fuel energy (or a head that cannot drive
    // the turbine) would divide the sub-step's energy by nothing: the source then neither
    // stores nor supplies.
    bool usable = true;
    std::string kindName;
    float co2Factor = 0.0f;       // diesel, gas: CO2 per unit of fuel; grid: per kWh
    float fuelEnergy = 1.0f;      // hydrogen, diesel, gas: energy per unit of fuel; hydro: per m3 over the head
    float energyPerMetre = 0.0f;  // hydro: energy of one m3 per metre of head
    // Costing.
    float embodiedCharge = 0.0f;
    float dailyAssetCost = 0.0f;
    float unitEnergyCost = 0.0f;
    float fuelCost = 0.0f;  // diesel, gas: per unit of fuel
    // Run state: battery energy, hydrogen held, or the pumped hydro's upper store water.
    float stored = 0.0f;
    // Pumped hydro pipeline.
    float pipeLossCoefficient = 0.0f;
    float pipeArea = 0.0f;
    bool pipeLossOn = false;
    float turbineSize = 0.0f;  // wind
    float upperLimit = 0.0f;   // wind: cut-out speed; hydrogen: store capacity; hydro: upper store capacity
    float ratedSize = 0.0f;    // PV area, wind rotor area, hydro generating size, battery size, electrolyser size
    float limitFactor = 0.0f;  // hydro: minimum power share; battery: lowest charge share
    float head = 0.0f;
    float inEfficiency = 0.0f;
    float outEfficiency = 0.0f;
    float inRate = 0.0f;
    float outRate = 0.0f;
    float batteryPriority = 0.0f;
    bool useCurveFile = false;
    std::string curveFileName;
    std::int32_t curveColumns = 2;
    std::int32_t curveRows = 0;
    bool curveRead = true;
    std::array<float, kCurvePoints> curveX1{}, curveX2{}, curveY1{}, curveY2{};
    float unitFactor1 = 0.0f, unitFactor2 = 0.0f;
    std::int32_t unitKind1 = 0, unitKind2 = 0;
    // PV panel set.
    float azimuth = 0.0f;  // degrees from north
    float tilt = 0.0f;     // degrees from horizontal
    float azimuthTracking = 0.0f;
    float tiltTracking = 0.0f;
    std::array<float, 4> shadeAzimuth{}, shadeArc{}, shadeElevation{};
    std::array<float, 4> shadeTransmission{1.0f, 1.0f, 1.0f, 1.0f};
    // Pumped hydro.
    std::int32_t upperStoreNode = 0;
    std::int32_t lowerStoreNode = 0;
    float specificGravity = 1.0f;
    float waterMoved = 1.0f;  // released (+) or pumped up (-) in the sub-step
    float lowerWater = 1.0f;
    // Battery.
    float gridChargeLevel = 0.0f;
    float gridChargeRate = 0.0f;
    std::array<bool, kHoursPerDay> gridChargeHours{};
    float batteryLoss = 1.0f;
    // Grid network tariffs.
    std::array<float, kHoursPerDay> gridPrice{};
    float gridTransmissionCost = 0.0f;
    float gridExportPrice = 0.0f;
};

struct PowerNode : NodeLinks {
    std::int32_t formatYear = 0;
    std::int32_t iconCode = 0;
    std::int32_t calibrationFlag = 0;
    std::int32_t secondKind = 0;  // 11 when line 6 is "power"
    std::int32_t powerIndex = 0;
    float positionX = 0.0f, positionY = 0.0f, elevation = 0.0f;
    std::int32_t upperStoreNode = 0, lowerStoreNode = 0;
    std::int32_t stepsPerDay = 0;
    bool stationFileFlag = false;
    std::string climateFile;
    float climateFactor = 0.0f;
    std::string evapFile;
    float evapFactor = 0.0f;
    float observedFactor = 0.0f;
    // Sale prices to the users.
    std::array<float, kHoursPerDay> energySalePrice{};
    float saleTransmissionCost = 0.0f;
    float saleSolarRebate = 0.0f;
    float embodiedTotal = 0.0f;
    // Supply codes in the order of line 39 (sources that are on only), and the codes that
    // take a surplus (battery first). Each code stands once.
    std::vector<std::int32_t> sourceOrder;
    std::vector<std::int32_t> storageOrder;
    std::int32_t sourceMask = 0;
    float latitude = 0.0f, longitude = 0.0f;  // radians
    std::array<float, kHydroTablePoints> hydroGenPower{}, hydroGenFlow{}, hydroPumpPower{}, hydroPumpFlow{};
    std::array<Vector3, kPanelSets> panelNormal{};
    // Month-of-year blocks of the power summary (see the note at the top); entry 0 unused.
    std::array<std::array<float, 18>, 13> periodBlocks{};
    std::array<EnergySource, kEnergySourceCount> sources{};
    // The cost lines costed, as (source index, line) in reading order.
    std::vector<std::pair<std::int32_t, std::string>> costLines;

    // Run state of the sub-step.
    float stepGeneration = 0.0f;  // credit, PV, wind, generators and grid delivery
    float stepCo2 = 0.0f;
    std::array<std::int32_t, kHoursPerDay> gridHourCount{};
    std::array<std::int32_t, 367> gridDayCount{};
    std::array<std::int32_t, 13> gridMonthCount{};
    float chargedDemand = 0.0f;  // set by the driver's energy charging
    float chargedCredit = 0.0f;
    // Whether a linked user drew or fed in any energy in the run, for the run's word on a
    // power node whose users draw none.
    bool usersDrewEnergy = false;
    float importPrice = 0.0f;  // price of credited energy; nothing sets it, so credit is uncosted
    Vector3 sunVector{};

    // Day values with their month, year and run totals.
    PeriodTotal embodiedCo2, imported, energySupplied, totalCo2, totalCost, generationCost, userEnergyCost, pvEnergy,
        pvDirect, pvCost, directUse, windEnergy, windDirect, windCost, batteryOut, batteryCost, hydrogenOut,
        hydrogenCost, hydroOut, hydroCost, storageOut, energyStored, surplusLost, saleIncome, renewableCo2, fossilOut,
        fossilCost, fossilCo2, gridBought, gridCost, gridCo2, ownSupply, surplus, gridSteps, unmet, chargeBought,
        chargeCost;
    float batteryLevel = 0.0f;  // the battery's energy after its last change

    // Sub-step values of the hourly line.
    float stepDirectUse = 0.0f, stepSupplied = 0.0f, stepPv = 0.0f, stepWind = 0.0f, stepBattery = 0.0f,
          stepImported = 0.0f, stepHydrogen = 0.0f, stepHydro = 0.0f, stepFossilAndGrid = 0.0f,
          stepGridBought = 0.0f, stepSurplusLost = 0.0f, stepStored = 0.0f, stepBatteryLevel = 0.0f;
    float stepSurplus = 0.0f;  // generation above the charged demand
};

// ---- Reader (power_reader.cpp) ----

// Empties the file names of a newly made record.
void InitPowerNode(PowerNode& node);

// Reads the lines of the node file fileName: the sources, the orders, the hydro tables, the
// curve files (found from projectFolder), and registers the climate station. A missing line
// throws hm::FileError, a strict conversion hm::ConversionError; a missing curve file throws
// hm::FileError naming it.
void ReadPowerNode(PowerNode& node, const hm::TextLines& lines, const std::string& projectFolder,
                   const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                   StationTables& stations);


// Reads the supply order line into sourceOrder and storageOrder (battery first when on). Each
// code is read strictly, its blanks dropped and a number in exponent form read as its number
// ("9e0" is 9); any other text is refused naming the line.
void ReadSupplyOrder(PowerNode& node, const std::string& line);

// Builds the pumped hydro's generating and pumping tables from its source.
void BuildHydroTables(PowerNode& node);

// The sum of the embodied charges of the costed sources that are on (PV on set 0; the grid
// is not counted).
float SumEmbodiedCharges(const PowerNode& node);

// ---- Source lines (power_sources.cpp) ----

// The slot of an energy parameter code (letter case ignored): 0 to 34, 35 for no code.
std::int32_t EnergyParamCode(std::string_view code);

// Reads an energy source line into source `code` (0 to 17); true when the line turns the
// source on. origin ("file line N") leads the line's messages.
bool ParseEnergySourceLine(PowerNode& node, const std::string& line, std::int32_t code,
                           std::string_view origin = "energy source line");

// The outward normal (length 1000) of a panel facing `azimuth` degrees from north, tilted
// `tilt` degrees from horizontal.
Vector3 PanelNormalOf(float azimuth, float tilt);

// ---- Curve files (power_curves.cpp) ----

// Reads the wind turbine (sourceIndex 4) or hydro efficiency (5) curve file of the source.
void ReadEnergyCurveFiles(PowerNode& node, const std::string& projectFolder, const std::string& fileName,
                          std::int32_t sourceIndex);

// Reads one line of a curve file: lineKind 0 header, 1 columns and units, 2 count, 3 data
// line `row`.
void ReadEnergyCurveFile(PowerNode& node, std::int32_t sourceIndex, std::int32_t lineKind, const std::string& text,
                         std::int32_t row);

// The value of a source's curve (x column 1, y column 1 or 2) at x: linear between points,
// 0 where the lower point is below 0.01, the last value beyond the last point.
float SourceCurveValue(const EnergySource& source, bool secondColumn, float x);

// ---- Time step (power_step.cpp) ----

// Daily roll-up: day values into month and year totals; step values cleared.
void RollUpPowerDay(PowerNode& node);

// Month change: the ended month's totals into its block (after the warm-up), month totals
// cleared; at an accounting year's close the year totals into the run totals.
void RollPowerPeriodTotals(PowerNode& node, bool annualDue, std::int32_t endedMonth, bool warmUpOver);

// The sub-step of one power node: costs, credit, PV, wind, balance, stores, supply and grid
// charging. dayOfYear is 1 to 366.
void StepPowerNode(PowerNode& node, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station);

// Whether the battery meets a deficit below its priority (item bf) before the supply order:
// a priority at or below 0.0001 meets none, so off the order the battery never supplies.
bool BatteryHasPriority(const EnergySource& battery);

// Whether the battery charges from the grid in its charging hours: the battery and the grid
// in the run, a charging level and rate above 0 and at least one charging hour.
bool BatteryChargesFromGrid(const PowerNode& node);

// Puts a surplus into the store of supply code `code` (3 hydro, 4 battery, 5 hydrogen) in a
// sub-step of `hours` hours; returns the surplus left.
float StoreSurplus(PowerNode& node, float surplus, std::int32_t code, std::int32_t hours);

// Covers a deficit of the sub-step from the source of supply code `code`; the deficit left
// comes back.
float SupplyFromSource(PowerNode& node, const StepClock& clock, std::int32_t dayOfYear, float deficit,
                       std::int32_t code);

// Hydro tables: 3 flow for a generating power, 4 generating power for a flow, 5 pumped
// flow for a pumping power, 6 pumping power for a flow.
float LookupSourceCurve(const PowerNode& node, std::int32_t table, float x);

// Clears the sub-step values of the hourly line (all but stepImported).
void ClearPowerStepValues(PowerNode& node);

// The energy held in the pumped hydro's upper store.
float HydroStoredEnergy(const PowerNode& node);

}  // namespace hm::engine
