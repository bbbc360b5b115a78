#pragma once
// The industry and the demand series: a water user known only by its demand. It asks its
// supply sources for water, uses part of it, returns the rest as effluent to one
// downstream node (with whatever drains into it from upstream), and may have its own
// electricity demand. "indust" works its demand out from an annual amount spread over the
// months, the soil-water deficit of an irrigated crop, or both; "textdemand" reads it from
// the "waterdemand" and "energydemand" columns of its climate station file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/node_costs.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kIndustrySubtype = 11;      // "indust"
inline constexpr std::int32_t kDemandSeriesSubtype = 12;  // "textdemand"
inline constexpr std::size_t kIndustryTableSize = 100;

struct IndustryNode : NodeLinks {
    std::int32_t formatYear = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float elevation = 0.0f;
    std::int32_t subtype = 0;  // kIndustrySubtype or kDemandSeriesSubtype
    std::int32_t kindIndex = 0;
    std::int32_t typeCode = 0;
    std::int32_t iconCode = 0;
    std::int32_t zone = 0;
    std::int32_t stepsPerDay = 0;
    std::string rainFile;
    std::string evapFile;
    std::int32_t calibrationCode = 0;
    float rainMultiplier = 0.0f;      // of station rain and of the demand series

    // What the cost line sets.
    NodeCosts costs;  // what the cost line gives, as read
    std::array<float, 12> monthlyEnergyFactors{};
    std::array<float, kHoursPerDay> dailyEnergyPattern{};        // months 3-5 and 9-11
    std::array<float, kHoursPerDay> winterDailyEnergyPattern{};  // months 6-8
    std::array<float, kHoursPerDay> summerDailyEnergyPattern{};  // months 12, 1 and 2

    // Demand.
    std::int32_t demandModel = 0;  // 1 annual, 2 crop, 3 both; any other value asks nothing
    float annualDemand = 0.0f;     // kL per year
    std::array<float, 12> monthlyDemandFractions{};
    std::array<float, 12> cropFactors{};
    float irrigatedArea = 0.0f;    // ha
    float soilEvapFactor = 0.0f;
    float soilCapacity = 0.0f;     // mm
    float soilStore = 0.0f;        // mm; may fall below 0 in months without a crop
    float maxSupplySalinity = 0.0f;
    float maxSupplyQuality = 0.0f;
    float dayDemand = 0.0f;
    float supplyRequest = 0.0f;    // of the current sub-step
    float stepEnergy = 0.0f;       // of the current sub-step

    // Effluent.
    float returnFraction = 0.0f;
    float effluentSalinityAdded = 0.0f;
    float effluentSalinityFactor = 0.0f;
    float effluentQuality = 0.0f;

    float warmUpVolume = 0.0f;    // suppliedWater when the warm-up ended
    float assessedVolume = 0.0f;  // the same when the last assessed year closed
    // Water drawn in this sub-step, used by the next own step.
    float suppliedWater = 0.0f;
    float suppliedWaterSalinity = 0.0f;
    // Effluent (and water passed through from upstream) waiting for the release.
    float stepEffluent = 0.0f;
    float stepEffluentSalinity = 0.0f;
    float stepEffluentQuality = 0.0f;
    // Sub-step values of the hourly line.
    float hourDrainOut = 0.0f;
    float hourReceived = 0.0f;
    float supplyRunning = 0.0f;
    float stationStepRain = 0.0f;  // the station's rain of the sub-step, without the multiplier
    // Network accumulators of the sub-step, and the area handed on at the day's first release.
    float carriedRain = 0.0f;
    float carriedArea = 0.0f;
    float dayCarriedArea = 0.0f;

    // Period totals; a salinity's Month and Year are means weighted by its volume.
    PeriodTotal rain;
    PeriodTotal drainOut;
    PeriodTotal drainOutSalinity;
    PeriodTotal effluent;
    PeriodTotal effluentSalinity;
    PeriodTotal supplyDay;
    PeriodTotal supplyDaySalinity;
    PeriodTotal consumed;
    PeriodTotal carriedRainTotal;
    PeriodTotal received;
    PeriodTotal demand;
    // Effluent released, for the calibration comparison: Day is -1 on a day whose
    // observation is excluded, and such releases do not enter Month and Year. No run value.
    PeriodTotal comparisonDrain;
    PeriodTotal energy;
    PeriodTotal co2;
    PeriodTotal waterCost;
    PeriodTotal energyCost;
    PeriodTotal refEnergyCost;
    PeriodTotal refCo2;
};

// Empties the file names of a newly made record.
void InitIndustryNode(IndustryNode& node);

// The cost line (line 23): energy demand, energy per kL, running cost, the daily asset
// cost and the four energy pattern sets (each taken only when above 0.00001).
void AnnualiseIndustryCosts(IndustryNode& node, const std::string& costLine);

// Reads the lines of the node file fileName and the distribution sets it names from
// usedistribution.txt of projectFolder, and registers its stations. A missing
// usedistribution.txt, a node file of fewer than 43 lines or a missing distribution line
// throws hm::FileError; line 18 is converted strictly (hm::ConversionError).
void ReadIndustryNode(IndustryNode& node, const TextLines& lines, const std::string& projectFolder,
                      const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                      StationTables& stations);

// Day roll-up: the day values go into the month and year values and are cleared.
void RollUpIndustryDay(IndustryNode& node);

// The month change: month totals cleared; at the close of an accounting year the year
// totals go into the run totals once the warm-up is over, and are cleared.
void RollIndustryPeriodTotals(IndustryNode& node, bool annualDue, bool warmUpOver);

// Own step: the sub-step's rain, and the effluent of the water drawn in the last sub-step.
void StepIndustryNode(IndustryNode& n, const StepClock& clock, const ClimateStation& station);

// Release: one slot to drainTo with the waiting effluent.
void ReleaseIndustryOutflow(IndustryNode& n, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record: the water passes through with the effluent.
void ReceiveIndustryInflow(IndustryNode& n, const StepClock& clock, std::int32_t slot, const OutflowRecord& record);

// Supply request: the sub-step's request and own energy. dayRain and dayEvaporation are the station's rain and the evaporation rate of the day.
void RequestIndustrySupply(IndustryNode& n, const StepClock& clock,
                           const ClimateStation& station, float dayRain, float dayEvaporation);

// Supply draw: draws the request from the node's supply links by priority.
void DrawIndustrySupply(IndustryNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber);

}  // namespace hm::engine
