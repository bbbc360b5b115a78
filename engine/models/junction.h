#pragma once
// The junction: the one node model behind the splitter, confluence and controller kinds.
// Water that drains into it during a sub-step leaves it in the same sub-step towards one
// downstream node, through the stages its flags switch on: a groundwater split into three
// linear stores, storage routing of the reach, a loss that shrinks as the ground wets up,
// and evaporation from a water surface whose area grows with the flow.

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/stations.h"
#include "engine/models/feva.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/routing.h"
#include "engine/models/step_clock.h"
#include "engine/models/node_links.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::size_t kJunctionTableSize = 100;

// Stages of the junction's flags (node file line 24).
inline constexpr std::int32_t kJunctionGroundwaterSplit = 0x01;
inline constexpr std::int32_t kJunctionLoss = 0x04;
inline constexpr std::int32_t kJunctionNoRouting = hm::nodefile::junction::kNoRoutingFlag;
inline constexpr std::int32_t kJunctionImplicitRouting = hm::nodefile::junction::kImplicitRoutingFlag;
inline constexpr std::int32_t kJunctionExplicitRouting = hm::nodefile::junction::kExplicitRoutingFlag;
inline constexpr std::int32_t kJunctionTableRouting = 0x40;

struct JunctionNode : NodeLinks {
    std::int32_t formatYear = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float elevation = 0.0f;
    std::int32_t iconCode = 0;
    std::int32_t zone = 0;
    std::string rainFile;
    std::string evapFile;
    std::string fevaFile;
    float rainMultiplier = 0.0f;
    float evapMultiplier = 0.0f;
    std::int32_t calibrationCode = 0;
    float dayEvaporation = 0.0f;  // mm, set at the day's first sub-step
    std::int32_t stepsPerDay = 0;
    std::int32_t junctionFlags = 0;

    // Groundwater split: shares of the inflow recharging stores 1 and 2 (store 3 takes the
    // rest) and the share of each store that stays in it over a day.
    float rechargeFraction1 = 0.0f;
    float rechargeFraction2 = 0.0f;
    float dischargeIndex1 = 0.0f;
    float dischargeIndex2 = 0.0f;
    float dischargeIndex3 = 0.0f;
    // The share of each store that leaves it in one sub-step (it keeps the index to the
    // power 1/N at N sub-steps a day), worked out at the day's first sub-step for its N.
    std::array<float, 3> subStepLeave{};
    std::int32_t subStepLeaveCount = 0;

    // Routing parameters as read from line 32.
    float routingParam1 = 0.0f;
    float routingParam2 = 0.0f;
    float routingParam3 = 0.0f;

    // Loss model: base recharge, wetness reducing factor, draining decay, minimum daily loss.
    float baseRecharge = 0.0f;
    float wetnessFactor = 0.0f;
    float drainDecay = 0.0f;
    float minDailyLoss = 0.0f;

    // Salinity of the split's outflow: 0 the stores' salinity, 1 a flow-salinity relation,
    // 2 a salinity per store; F1-F3 are that option's coefficients.
    std::int32_t salinityOption = 0;
    float salinityF1 = 0.0f;
    float salinityF2 = 0.0f;
    float salinityF3 = 0.0f;

    // Evaporating area: base in hectares, growth in square metres per kilolitre of flow
    // raised to the exponent.
    float evapAreaBase = 0.0f;
    float evapAreaFactor = 0.0f;
    float evapAreaExponent = 0.0f;

    float reportedStore = 0.0f;       // store volume reported as result item 12
    float warmUpVolume = 0.0f;  // the water held (JunctionWarmUpVolume) when the warm-up ended
    float assessedVolume = 0.0f;  // the same water held when the last assessed year closed
    float groundStore1 = 0.0f;
    float groundSalinity = 0.0f;
    float groundQuality = 0.0f;
    float groundStore2 = 0.0f;
    float groundStore3 = 0.0f;
    float wetnessStore = 0.0f;
    // What the loss has added to the wetness store since the hour now running began, when a
    // sub-step ended within the hour (0 at every hour mark): the rest of the hour is held back
    // by the wetness of the hour's start, as a whole hour is.
    float wetnessThisHour = 0.0f;

    std::int32_t routingMethod = 0;  // stored only: the flags choose the routing
    float F1 = 0.0f;                 // working routing parameters
    float F2 = 0.0f;
    float F3 = 0.0f;
    // routingStore with its salinity and quality, and the three lag lines.
    QualityRoutingState routing;
    std::int32_t lag = 0;  // delay in routing calls (hours)
    float dayReleased = 0.0f;  // released so far in the day, before losses
    FevaTable feva;            // at most 20 rows; flows in kilolitres per routing call (an hour)

    // What the current sub-step received; it becomes the sub-step's outflow.
    float stepInflow = 0.0f;
    float stepSalinity = 0.0f;
    float stepQuality = 0.0f;
    // Network accumulators: the catchment area (square metres) and rainfall (depth times
    // area) upstream, added up by the receives of a sub-step and handed on, then cleared,
    // by the release. The driver clears them before each sub-step's routing.
    float contributingArea = 0.0f;
    float lastContributingArea = 0.0f;
    float contributingRain = 0.0f;
    // Sub-step values of the hourly line.
    float stepOutflow = 0.0f;
    float lastInflow = 0.0f;

    // Period totals (Day, Month, Year, Run; the Step member is not used).
    PeriodTotal contributingRainTotal;
    PeriodTotal outflow;
    PeriodTotal outflowSalinity;  // run value: the sum of the yearly means
    PeriodTotal outflowQuality;   // run value: the sum of the yearly means
    PeriodTotal loss;             // loss model and evaporation
    PeriodTotal inflow;
    PeriodTotal trueOutflow;  // outflow counted for calibration; Day -1 on a flagged day; no run
};

// Empties the file names of a newly made record.
void InitJunctionNode(JunctionNode& node);

// Reads the lines of the node file fileName into the record, reads its FEVA table (found
// from projectFolder) when table routing is chosen, and registers its stations. count is not
// used. A missing line throws hm::FileError; text in a single-number line that is no number
// reads as 0.
void ReadJunctionNode(JunctionNode& node, const TextLines& lines, const std::string& projectFolder,
                      const std::string& fileName, std::int32_t nodeNumber, std::int32_t count,
                      std::int32_t stepsPerDay, StationTables& stations);

// Day roll-up, once a day before the first sub-step: the day totals go into the month and year
// totals and are cleared, as are the sub-step values. Inflow still waiting for a release is
// kept for the next one.
void RollUpJunctionDay(JunctionNode& node);

// The junction's share of the month change: month totals cleared; at the close of an
// accounting year the year totals are added to the run totals once the warm-up is over, and
// cleared.
void RollJunctionPeriodTotals(JunctionNode& node, bool annualDue, bool warmUpOver);

// Own step: at the day's first sub-step, the day's evaporation from the climate station's
// evaporation column, or else from the evaporation station's monthly total.
void StepJunctionNode(JunctionNode& node, const StepClock& clock,
                      const ClimateStation& climate, const EvapStation& evap);

// Release: passes the sub-step's inflow through the junction's stages and hands it to the
// downstream node in slot 0 of the record, with the network accumulators.
void ReleaseJunctionOutflow(JunctionNode& node, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record.
void ReceiveJunctionInflow(JunctionNode& node, const StepClock& clock,
                           std::int32_t slot, const OutflowRecord& record);

// The water the junction holds: its three ground stores, its routing store and its lag
// line. The driver keeps it as warmUpVolume when the warm-up ends; the summary's store
// change is what it holds at the last assessed year's end less that.
float JunctionWarmUpVolume(const JunctionNode& node);

}  // namespace hm::engine
