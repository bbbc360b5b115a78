#pragma once
// The wetland: a node that holds water up to a capacity as a chain of parcels, newest
// first, so that the water that came in first is the first to leave (plug flow). It gains
// rain on its water surface, loses evaporation and seepage, receives drainage from
// upstream, spills what its inflow pushes over the capacity downstream, gives supply to
// other nodes, draws supply from its own sources towards a monthly target volume, may have
// water extracted on a schedule, and carries costs and an energy demand.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/feva.h"
#include "engine/models/node_costs.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kWetlandOutputSubtype = 4;
inline constexpr std::size_t kWetlandTableSize = 100;
// At most this many parcels are in use; once the chain is this long, every inflow joins
// the newest parcel.
inline constexpr std::size_t kMaxWetlandParcels = 49;

// One parcel of water with its own concentrations.
struct WetlandParcel {
    float volume = 0.0f;              // kL
    float salinity = 0.0f;
    float qualityCode = 0.0f;
    float thirdConcentration = 0.0f;  // 0 for new water; carried, never applied
    float areaShare = 0.0f;           // surface area x the parcel's share of the volume
    float volumeShare = 0.0f;         // parcel volume / wetland volume
};

struct WetlandNode : NodeLinks {
    std::int32_t formatYear = 0;
    std::int32_t stepsPerDay = 1;
    float posX = 0.0f, posY = 0.0f, elevation = 0.0f;
    std::int32_t outputSubtype = 0;
    std::int32_t kindIndex = 0;
    std::int32_t iconCode = 0, zone = 0;
    std::string rainFile, evapFile;

    // Costs and prices, from the cost line.
    NodeCosts costs;  // what the cost line gives, as read
    std::array<float, 12> priceMonthFactor{};
    PeriodTotal costOfWater;   // $: daily cost, operation, supply bought, energy
    PeriodTotal supplyIncome;  // $ received for supply given

    // Energy.
    std::array<float, 12> energyMonthFactor{};
    std::array<float, kHoursPerDay> energyHourFraction{};
    float stepEnergy = 0.0f;  // kWh of the sub-step; the driver charges and clears it
    PeriodTotal energyUsed, energyCost, co2Produced;

    // Node file settings.
    float rainFactor = 1.0f;
    std::int32_t calibrationCode = 0;
    std::int32_t secondOutlet = 0;  // kept, not used
    float minVolume = 0.0f;
    float capacity = 0.0f;
    std::array<float, 12> evapMonthFactor{};
    std::array<float, 12> supplyInLimit{};   // most asked of the sources per day, kL
    std::array<float, 12> supplyOutLimit{};  // most given per day, kL
    std::array<float, 12> targetVolume{};    // kL
    std::int32_t areaMethod = 0;             // 0 power function, 2 FEVA file
    std::array<float, 7> areaFactor{};
    std::array<float, 12> extractionMonthFraction{};
    // The outlet rule's code and three values, kept, not used.
    std::int32_t outletRuleCode = 0;
    std::array<float, 3> outletRuleValues{};
    float qualityDecayRate = 0.0f;  // kept, not applied
    std::array<float, 2> qualityDecayValues{};  // kept, not used
    float keptValue = 0.0f;
    float maxSupplySalinity = 0.0f;
    float maxSupplyQuality = 0.0f;
    std::array<float, 3> keptLimits{};
    float initialVolume = 0.0f;
    float initialSalinity = 0.0f;
    float startValueA = 0.0f, startValueB = 0.0f;  // kept, not used
    float initialQuality = 0.0f;

    // Seepage.
    std::int32_t seepageMethod = 0;
    float seepageRate = 0.0f, seepageFactor = 0.0f, seepageExponent = 0.0f, seepageThreshold = 0.0f;
    float seepageStore = 0.0f;  // state of seepage method 1

    // The parcel store, newest first: always at least one parcel, at most kMaxWetlandParcels.
    std::vector<WetlandParcel> parcels{WetlandParcel{}};
    float parcelSize = 0.0f;  // capacity / 25

    FevaTable feva;

    float supplyRequest = 0.0f;  // the sub-step's request for supply
    // Supply given as a source; the driver clears it at each sub-step's preparation, so it
    // holds what the wetland gave in the current sub-step.
    float suppliedToday = 0.0f;
    float offeredSalinity = 0.0f;  // salinity of the water the wetland would give first

    // Stations.
    float evapFactor = 1.0f;

    // Drainage gathered in the sub-step (and, after AddWetlandParcel, the water spilled).
    float stepInflow = 0.0f, stepInflowSalinity = 0.0f, stepInflowQuality = 0.0f;

    float annualExtraction = 0.0f;  // kL per year
    std::int32_t extractionSet = 0;
    // The three values the scheduled extraction line keeps after the set: two codes and a value.
    std::array<std::int32_t, 2> extractionKeptCodes{};
    float extractionKeptValue = 0.0f;

    // Period totals.
    PeriodTotal rainDepth;  // mm
    PeriodTotal outflow, outflowSalinity, outflowQuality;
    PeriodTotal rainGain;  // kL
    float volume = 0.0f;
    HeldCarry volumeCarry;  // what the volume's rounding left out of its changes (AddToHeld)
    float storedSalinity = 0.0f;
    PeriodTotal supplyOut, supplyOutSalinity, supplyOutQuality;
    PeriodTotal supplyIn, supplyInSalinity;
    PeriodTotal upstreamRain;
    float upstreamArea = 0.0f;  // m2, from the day's first sub-step
    float stepUpstreamArea = 0.0f, stepUpstreamRain = 0.0f;
    PeriodTotal inflow, evaporationLoss, seepage;
    float peakOutflowRate = 0.0f;  // m3/s, highest of the day
    PeriodTotal evapDepth;         // mm
    // Outflow counted for calibration: the day is -1 on a day without a usable
    // observation; no run value.
    PeriodTotal calibrationOutflow;

    // Sub-step values for the hourly line, cleared by the driver for the series' nodes.
    float hourRain = 0.0f;  // station rain of the sub-step, without the rain factor
    float hourInflow = 0.0f, hourInflowSalinity = 0.0f;
    float hourOutflow = 0.0f, hourOutflowSalinity = 0.0f;
    float hourSupplyIn = 0.0f, hourSupplyInSalinity = 0.0f;
    float hourWithdrawal = 0.0f, hourWithdrawalSalinity = 0.0f;
    float stepSeepage = 0.0f;

    // The water held (the volume with its carry, in double) when the warm-up ended, and when
    // the last assessed year closed.
    double warmUpVolume = 0.0;
    double assessedVolume = 0.0;
};

// Empties the file names of a newly made record.
void InitWetlandNode(WetlandNode& node);

// Reads usedistribution.txt of projectFolder and the lines of the node file fileName into
// the record, builds its volume-area table, costs it and registers its stations. count is
// its index in the wetland table. A missing file or line throws hm::FileError; a strict line
// that is no number throws hm::ConversionError.
void ReadWetlandNode(WetlandNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t nodeNumber, std::int32_t count,
                     std::int32_t stepsPerDay, StationTables& stations);

// The wetland's reader of a FEVA file: the first four columns only, with the store's unit
// words, and rows also split at "/". A file that cannot be found throws FevaFileMissing; a
// wrong header shows a message and leaves the table as it was.
bool ReadWetlandFeva(FevaTable& table, const std::string& path, const std::string& projectFolder);

// Parses the cost line (line 23) into the prices, costs, energies and set numbers.
void AnnualiseWetlandCosts(WetlandNode& node, const std::string& line);

// The surface area at volume v from the node's table (the first area when the table is
// empty or v is below its first volume; the last row's area beyond it).
float WetlandAreaAt(const WetlandNode& node, float v);

// Day roll-up: day totals into the month and year totals, the salinity of the water held.
void RollUpWetlandDay(WetlandNode& node);

// The wetland's share of the month change.
void RollWetlandPeriodTotals(WetlandNode& node, bool annualDue, bool warmUpOver);

// Own step: energy, rain, evaporation, seepage, parcel upkeep and scheduled extraction.
void StepWetlandNode(WetlandNode& node, const StepClock& clock,
                     const ClimateStation& climate, const EvapStation& evap);

// Seepage of the sub-step (kL) by the node's method at the area given.
float WetlandSeepage(WetlandNode& node, std::int32_t subStep, float area);

// Step energy: the sub-step's own energy demand of a power-linked wetland.
void SetWetlandStepEnergy(WetlandNode& node, const StepClock& clock);

// Puts amount into the parcel store and spills what exceeds the capacity; the spill is
// left in stepInflow with its concentrations.
void AddWetlandParcel(WetlandNode& node, float amount, float salinity, float quality);

// Receive: slot `slot` of the record.
void ReceiveWetlandInflow(WetlandNode& node, const StepClock& clock, std::int32_t slot, const OutflowRecord& record);

// Release: stores the sub-step's inflow and hands on what it pushed over the capacity.
void ReleaseWetlandOutflow(WetlandNode& node, const StepClock& clock, OutflowRecord& record);

// Takes up to amount from the oldest parcels, as supply given.
void WithdrawFromWetland(WetlandNode& node, float amount);

// Supply request: the request for the sub-step towards the month's target volume.
void RequestWetlandSupply(WetlandNode& node, const StepClock& clock);

// Supply draw: draws the request from the node's supply links and adds what came as one parcel.
void DrawWetlandSupply(WetlandNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber);

// The volume-weighted salinity of the oldest `amount` of water (0 when it sums to nothing).
float WetlandOfferedSalinity(const WetlandNode& node, float amount);

// What the wetland offers as a source now.
SourceOffer OfferWetlandSupply(WetlandNode& node, const StepClock& clock);

// Takes an amount drawn from the wetland as a source, with its income, cost and energy.
void DebitWetlandSource(WetlandNode& node, const StepClock& clock, float amount);

// Day end: the offered salinity over a sub-step's supply at the month's limit.
void RefreshWetlandOfferedSalinity(WetlandNode& node, const StepClock& clock);

// The volume kept as warmUpVolume when the warm-up ends.
double WetlandWarmUpVolume(const WetlandNode& node);

}  // namespace hm::engine
