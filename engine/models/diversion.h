#pragma once
// The diversion: a weir or off-take on a stream. Of the water that reaches it in a sub-step
// it lets the month's baseflow pass, diverts a share of the flow above it to a second
// destination, and passes the rest on downstream. The diversion stops in masked months and
// for water whose salinity or quality code is above its limits; an optional pumping sump
// between stream and pump lets the pump run at its rate while the stream varies.

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/stations.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kDiversionWeirCode = 13;
inline constexpr std::size_t kDiversionTableSize = 100;

struct DiversionNode : NodeLinks {
    std::int32_t stepsPerDay = 0;
    std::int32_t formatYear = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float elevation = 0.0f;
    std::int32_t weirCode = 0;  // 13 when line 6 says "weir"; nothing reads it
    std::int32_t typeCode = 0;
    std::int32_t iconCode = 0;
    std::int32_t zone = 0;
    std::string rainFile;
    std::string evapFile;
    std::int32_t calibrationCode = 0;
    float keptFactor = 0.0f;  // kept, not used
    std::int32_t divertTo = 0;   // receives the water diverted; 9000 or more is none
    std::int32_t keptCode = 0;   // kept, not used
    std::int32_t options = 0;    // bit flags; the diversion's own steps read none of them

    // The diversion rule. The monthly values are the line's twelve values times its leading
    // value; the mask is 1 for a month in which diversion may happen, else 0.
    float sumpSize = 0.0f;        // pumping sump capacity; no sump at or below 0.000001
    float salinityLimit = 0.0f;   // nothing is diverted from water above it
    float qualityLimit = 0.0f;    // nothing is diverted from water of a higher quality code
    std::array<float, 12> monthMask{};
    float maxDivertRate = 0.0f;   // per day
    std::array<float, 12> monthlyMaxRate{};
    float baseflow = 0.0f;        // per day
    std::array<float, 12> monthlyBaseflow{};
    float divertFraction = 0.0f;
    std::array<float, 12> monthlyDivertFraction{};

    // The sub-step's inflow with its salinity and quality code, and the water in the sump,
    // which carries over from sub-step to sub-step and from day to day.
    float stepInflow = 0.0f;
    float stepSalinity = 0.0f;
    float stepQuality = 0.0f;
    float sumpContent = 0.0f;
    float warmUpVolume = 0.0f;  // sumpContent when the warm-up ended
    float assessedVolume = 0.0f;  // the same water held when the last assessed year closed
    // Network accumulators: the catchment area upstream and the rainfall on it, taken from
    // the inflows of every sub-step, handed on and cleared by the release. areaOfDay is the area
    // kept at the day's first release: the one divisor of the depths of items 22, 23 and 36 on
    // the daily, monthly and annual lines and of the run's summary row. The day roll-up leaves
    // it, so a month's or a year's depth is the sum of its days' depths.
    float contributingArea = 0.0f;
    float contributingRain = 0.0f;
    float areaOfDay = 0.0f;
    // Set to 20 and 10 by every receive, cleared by the release; nothing reads them.
    float receiveMarker1 = 0.0f;
    float receiveMarker2 = 0.0f;
    // The last amount received in the sub-step, for the hourly line.
    float lastInflow = 0.0f;

    // Period totals. Step holds the sub-step's value of the hourly line for the diverted and
    // passed-on water.
    PeriodTotal diverted;
    PeriodTotal divertedSalinity;  // run value: the sum of the yearly means
    PeriodTotal divertedQuality;   // month and year keep the last mean; no run value
    PeriodTotal passedOn;
    PeriodTotal passedOnSalinity;  // run value: the sum of the yearly means
    PeriodTotal passedOnQuality;   // month and year keep the last mean; no run value
    PeriodTotal inflow;
    PeriodTotal contributingRainTotal;
    // Passed on, counted for calibration: Day holds the latest sub-step's pass-on, -1 on a
    // flagged day; Month and Year grow in the release. No run value.
    PeriodTotal trueOutflow;
    // Largest pass-on rate in kilolitres per second; Step and Run are not used.
    PeriodTotal peakFlow;
    // Plain day sums of every sub-step's diversion and pass-on, without threshold.
    float dayDiverted = 0.0f;
    float dayPassedOn = 0.0f;
};

// Empties the file names of a newly made record.
void InitDiversionNode(DiversionNode& node);

// Reads the lines of the node file fileName into the record and registers its rain file.
// Every number is converted strictly: a missing line throws
// hm::FileError, a field that is empty or no number hm::ConversionError. count is not used.
void ReadDiversionNode(DiversionNode& node, const TextLines& lines, const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                       StationTables& stations);

// Day roll-up, once a day before the first sub-step: the day totals go into the month and year
// totals and are cleared, with the day's plain sums, inflow and network values.
void RollUpDiversionDay(DiversionNode& node);

// The diversion's share of the month change: month totals cleared; at the close of an
// accounting year the year totals are added to the run totals once the warm-up is over, and
// cleared.
void RollDiversionPeriodTotals(DiversionNode& node, bool annualDue, bool warmUpOver);

// Release: splits the sub-step's inflow into the diversion (slot 1, to divertTo) and the
// pass-on (slot 0, to drainTo), through the sump when there is one.
void ReleaseDiversionOutflow(DiversionNode& node, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record.
void ReceiveDiversionInflow(DiversionNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record);

// The sump's content: what the driver keeps as warmUpVolume when the warm-up ends.
float DiversionWarmUpVolume(const DiversionNode& node);

}  // namespace hm::engine
