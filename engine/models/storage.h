#pragma once
// The store: a reservoir, tank or off-stream store (and the external store, a bulk supply
// from outside the modelled system). A body of water with a volume, a surface area that
// follows the volume, rain and evaporation on that surface, seepage, a spill, releases to
// the node below it, and supply to and from other nodes. Off-stream stores divert from the
// stream that reaches them, after passing a baseflow, through an optional pumping sump.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/feva.h"
#include "engine/models/held_water.h"
#include "engine/models/node_costs.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kStorageReservoir = 0;
inline constexpr std::int32_t kStorageTank = 1;
inline constexpr std::int32_t kStorageOffstream = 2;
inline constexpr std::int32_t kStorageExternal = 6;
inline constexpr std::size_t kStorageTableSize = 400;

// Bits of storageFlags.
inline constexpr std::int32_t kStorageFlagOffstream = 1;    // divert from the stream
inline constexpr std::int32_t kStorageFlagRoomOnly = 2;     // divert only into the room below full
inline constexpr std::int32_t kStorageFlagMakeUpBase = 4;   // make up a baseflow shortfall

struct StorageNode : NodeLinks {
    // Identity and links.
    std::int32_t formatYear = 0;
    float x = 0.0f;
    float y = 0.0f;
    float elevation = 0.0f;
    std::int32_t StorageType = 0;  // 0 reservoir, 1 tank, 2 offstream, 6 external
    std::int32_t indexInKind = 0;
    std::int32_t iconCode = 0;
    std::int32_t summaryGroup = 0;
    std::string rainFile;
    std::string evapFile;
    std::string fevaFile;
    float rainFactor = 0.0f;
    std::int32_t calibrationSwitch = 0;
    std::int32_t stepsPerDay = 0;
    float evapFactor = 1.0f;

    // Volumes and operation.
    float minimumVolume = 0.0f;
    float sumpCapacity = 0.0f;
    float fullVolume = 0.0f;
    std::array<float, 12> evapMonthFactor{};
    std::array<float, 12> supplyRateLimit{};   // most supplied into the store per day, by month
    float supplyFromDayLimit = 0.0f;           // most taken from the store per day
    std::array<float, 12> supplyFromMonthly{}; // line 26's monthly values; nothing uses them
    std::array<float, 12> targetVolume{};
    std::int32_t volumeAreaMethod = 0;  // 0 power function, 2 FEVA file
    float areaCoeff = 0.0f, areaExp = 0.0f, areaBase = 0.0f, areaCoeff2 = 0.0f, areaExp2 = 0.0f,
          breakVolume = 0.0f;
    FevaTable fevaTable;
    std::int32_t seepageModel = 0;
    float seepP1 = 0.0f, seepP2 = 0.0f, seepP3 = 0.0f, seepP4 = 0.0f;
    float seepStore = 0.0f;
    float releaseVolume = 0.0f;  // yearly scheduled release, kL
    std::array<float, 12> releaseDistribution{};
    std::int32_t releaseMode = 0;  // 0 as supply to users, 1 downstream
    std::int32_t releaseOnSalinity = 0;
    float releaseSalinity = 0.0f;
    std::int32_t RoutingMethodCode = 0;  // spill: 0 all at once, 1, 6, 8 outflow methods
    float outletF1 = 0.0f, outletF2 = 0.0f, outletF3 = 0.0f;
    // What of the outlet's last sub-step outflow waits in the store for the next sub-step
    // (StorageOutflowImplicit), at a sub-step count that does not divide 24.
    float spillWaiting = 0.0f;
    std::int32_t storageFlags = 0;
    std::int32_t monthMask = 0;
    std::array<float, 12> monthOn{};
    float maxDiversionRate = 0.0f;
    std::array<float, 12> divertRate{};
    std::array<float, 12> baseflowToPass{};
    std::array<float, 12> divertFraction{};
    float maxSupplySalinity = 0.0f;
    float maxSupplyQuality = 0.0f;
    std::array<float, 3> keptLimits{};  // kept, not used
    float volume = 0.0f;
    HeldCarry volumeCarry;  // what the volume's rounding left out of its changes (AddToHeld)
    float startVolume = 0.0f;
    float salinity = 0.0f;
    // An external store's water salinity as read: its water comes back each day at it.
    float externalSalinity = 0.0f;
    float qualityCode = 0.0f;
    float startValueA = 0.0f, startValueB = 0.0f;  // kept; nothing uses them
    float rainSalinity = 50.0f;
    float sumpVolume = 0.0f, sumpSalinity = 0.0f, sumpQuality = 0.0f;
    // The water held (the volume with its carry, in double: the summary's store change of a
    // store of 1e11 kL closes to a kL, where the 32-bit volume alone is 8,000 kL apart)
    // when the warm-up ended, and when the last assessed year closed.
    double warmUpVolume = 0.0;
    double assessedVolume = 0.0;

    // Costs and energy.
    NodeCosts costs;  // what the cost line gives, as read
    std::array<float, 12> salePriceFactor{};
    std::array<float, 12> monthEnergyFactor{};
    std::array<float, kHoursPerDay> hourEnergyShare{};

    // Working values of the sub-step.
    float stepInflow = 0.0f, stepInflowSalinity = 0.0f, stepInflowQuality = 0.0f;
    float lastInflow = 0.0f, lastInflowSalinity = 0.0f;
    float stepSeepage = 0.0f, stepEvaporation = 0.0f, stepRain = 0.0f, stepLoss = 0.0f;
    float stepOutflow = 0.0f, stepOutflowSalinity = 0.0f;
    // The day's outflow and volume held at each sub-step's release (the calibration's
    // sub-step comparison); cleared by the day roll-up.
    std::array<float, kHoursPerDay> subStepOutflows{};
    std::array<float, kHoursPerDay> subStepVolumes{};
    float stepInflowKept = 0.0f;
    float stepSupplyOut = 0.0f, stepSupplyOutSalinity = 0.0f;
    float stepSupplyIn = 0.0f, stepSupplyInSalinity = 0.0f;
    float supplyRequest = 0.0f;
    float suppliedToday = 0.0f;
    float suppliedThisStep = 0.0f;
    float stepEnergy = 0.0f;
    float stepContributingArea = 0.0f, stepContributingRain = 0.0f;
    float contributingArea = 0.0f;
    float averageVolume = 0.0f;  // the year's mean volume, grown each day by volume / 365.25
    float stationStepRain = 0.0f;  // the station's rain of the sub-step, for the hourly line

    // Period totals (Day, Month, Year, Run).
    PeriodTotal rainDepth, rainGain, evapDepth, seepage, losses, inflow;
    PeriodTotal inflowKept, inflowKeptSalinity;
    PeriodTotal outflow, outflowSalinity, outflowQuality;
    PeriodTotal supplyOut, supplyOutSalinity, scheduledRelease;
    PeriodTotal supplyIn, supplyInSalinity;
    PeriodTotal contributingRain, costOfWater, recoveredCost;
    PeriodTotal energyUsed, energyCost, co2Produced;
    PeriodTotal calibrationOutflow;
};

// Empties the texts of a newly made record.
void InitStorageNode(StorageNode& node);

// Reads a reservoir, tank or off-stream store from the lines of its node file fileName (and
// usedistribution.txt of projectFolder); count is its index in the store table. Registers its
// rain and evaporation files. A missing file or line throws hm::FileError, a bad strict
// conversion hm::ConversionError. useDistribution: usedistribution.txt as the run has already
// read it, or nullptr to read it from projectFolder (as for ReadExternalStore).
void ReadStorageNode(StorageNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t nodeNumber, std::int32_t count,
                     std::int32_t stepsPerDay, StationTables& stations, const TextLines* useDistribution = nullptr);

// Reads an external store: full at the start of every day, a supply of at most its full
// volume a day, passing on whatever drains into it. Its node number is its line 0.
void ReadExternalStore(StorageNode& node, const TextLines& lines, const std::string& projectFolder,
                       const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                       const TextLines* useDistribution = nullptr);

// The surface area (m2, never below 0) and the level of the FEVA table at a volume.
float StorageSurfaceArea(const StorageNode& node, float volume);
float StorageLevel(const StorageNode& node, float volume);

// Day roll-up: the day's totals go into the month and year; an external store is refilled.
void RollUpStorageDay(StorageNode& node);

// The store's share of the month change.
void RollStoragePeriodTotals(StorageNode& node, bool annualDue, bool warmUpOver);

// Own step: rain, evaporation and seepage of the sub-step.
void StepStorageNode(StorageNode& n, const StepClock& clock, const ClimateStation& climate, const EvapStation& evap);

// The seepage of one twenty-fourth of a day at the store's volume.
float StorageSeepage(StorageNode& node, std::int32_t subStep, std::int32_t model, float area);

// Release: inflow, diversion, spill and releases of the sub-step into the outflow record.
void ReleaseStorageOutflow(StorageNode& n, const StepClock& clock, OutflowRecord& record);

// The spill of an on-stream store above its full volume in the sub-step, left in
// stepInflow: an outlet by a power law works off the day's law in the sub-step's routing
// calls.
void SpillStorageExcess(StorageNode& node, const StepClock& clock);

// Receive: slot `slot` (0..3) of the record.
void ReceiveStorageInflow(StorageNode& n, const StepClock& clock, std::int32_t slot, const OutflowRecord& r);

// Step energy: the store's own energy use of the sub-step (power-linked stores only).
void SetStorageStepEnergy(StorageNode& n, const StepClock& clock);

// Supply request: how much the store asks for in the sub-step.
void RequestStorageSupply(StorageNode& n, const StepClock& clock);

// Supply draw: draws the request from the store's supply links into the store.
void DrawStorageSupply(StorageNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber);

// What the store offers as a supply source now, and the debit of what was drawn from it.
SourceOffer OfferStorageSupply(const StorageNode& n, const StepClock& clock);
void DebitStorageSource(StorageNode& n, const StepClock& clock, float a, float s);

// The volume the driver keeps when the warm-up ends.
double StorageWarmUpVolume(const StorageNode& node);

}  // namespace hm::engine
