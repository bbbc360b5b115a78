#pragma once
// The aquifer with its recharge and recovery bores: an underground store that takes water
// injected from its supply sources, takes part of the stream water flowing into it, loses a
// fixed fraction of its volume each day, pumps out its own extraction, serves supplied nodes
// and passes the rest of its inflow on downstream. Its water is held as a stack of parcels,
// newest first, each with its own volume and salinity, so the water taken out first is the
// water stored last.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/held_water.h"
#include "engine/models/node_costs.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kAquiferOutputSubtype = 3;
inline constexpr std::size_t kAquiferTableSize = 100;
// At most this many parcels are held; one more merges the two oldest.
inline constexpr std::size_t kMaxAquiferParcels = 50;

struct AquiferParcel {
    float volume = 0.0f;
    float salinity = 0.0f;
};

struct AquiferNode : NodeLinks {
    // Identity and links.
    std::int32_t outputSubtype = kAquiferOutputSubtype;
    std::int32_t kindIndex = 0;
    float posX = 0.0f;
    float posY = 0.0f;
    float elevation = 0.0f;
    std::int32_t stepsPerDay = 1;
    std::int32_t powerIndex = 0;     // set by the driver once power nodes exist
    std::int32_t formatYear = 0;
    std::int32_t iconCode = 0;
    std::int32_t zone = 0;
    std::string rainFile;            // always "none": an aquifer takes no rain
    std::string evapFile;            // always "none"

    // Costing, from the cost line.
    NodeCosts costs;  // what the cost line gives, as read
    std::array<float, 12> salePriceFactors{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<float, 12> monthlyEnergyFactors{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<float, kHoursPerDay> hourlyEnergyFractions{};  // 0.0417 each when no set is named

    // Storage and parcels. The parcels hold slot 0 as the newest water; the daily loss
    // lowers the volume alone, so the parcels may hold more than the volume.
    float volume = 0.0f;
    HeldCarry volumeCarry;  // what the volume's rounding left out of its changes (AddToHeld)
    float capacity = 0.0f;
    float floorVolume = 0.0f;    // neither own extraction nor supplied nodes go below it
    float parcelSize = 0.0f;     // injected water joins the newest parcel below this size
    // The water held (the volume with its carry, in double) when the warm-up ended, and when
    // the last assessed year closed.
    double initialVolume = 0.0;
    double assessedVolume = 0.0;
    float salinity = 0.0f;       // of the newest water (roll-up) or the offered water (supply)
    float waterQualityCode = 0.0f;
    float dailyLossFraction = 0.0f;
    std::vector<AquiferParcel> parcels;

    // Own extraction.
    float extractionAmount = 0.0f;  // none at or below 0.001
    std::array<float, 12> extractionPattern{};
    std::array<float, 12> extractionCap{};  // largest own extraction in an hour (24 a day)
    float offerDepth = 0.0f;  // the salinity offered is that of this much of the newest water

    // Injection from supply sources.
    float injectionLead = 1.0f;
    std::array<float, 12> injectionTarget{};  // per day
    float request = 0.0f;
    float maxSalinityAccepted = 0.0f;
    float maxQualityAccepted = 0.0f;

    // Stream recharge: 1 managed, 2 natural, anything else none.
    std::int32_t rechargeMethod = 0;
    float baseRecharge = 0.0f;
    float rechargeFraction = 0.0f;
    float wetnessReduction = 0.0f;
    float storageDrainingFactor = 0.0f;
    float wetness = 0.0f;
    // What the recharge has added to the wetness since the hour now running began, when a
    // sub-step ended within the hour (0 at every hour mark): the rest of the hour is held back
    // by the wetness of the hour's start, as a whole hour is.
    float wetnessThisHour = 0.0f;

    // Read and held; no step of the aquifer uses them.
    float keptFactor = 0.0f;
    float naturalRecharge = 0.0f;            // line 24, kL a day into the aquifer
    std::array<float, 12> monthFractions{};  // times the capacity
    float diffusionRate = 0.0f;            // line 29 / 100, at most 1; read, not used
    float naturalRechargeSalinity = 0.0f;  // line 32
    float rechargeValue6 = 0.0f;           // sixth value of line 33

    // Step state.
    float inflow = 0.0f;
    float inflowSalinity = 0.0f;
    float inflowQuality = 0.0f;
    float firstCarriedTotal = 0.0f;   // catchment area upstream, gathered at sub-step 0
    float secondCarriedTotal = 0.0f;  // rainfall upstream, gathered at every receive
    float firstCarriedCopy = 0.0f;    // the area as the day's first release handed it on
    float extractionThisStep = 0.0f;
    float energyDemand = 0.0f;
    float receiveMarker1 = 0.0f;
    float receiveMarker2 = 0.0f;
    float lastInflow = 0.0f;          // the latest slot received, for the hourly line
    float lastInflowSalinity = 0.0f;

    // Period totals. Step holds the sub-step values of the hourly line.
    PeriodTotal rainfall;  // an aquifer takes no rain: stays 0
    PeriodTotal release;   // Step holds the latest sub-step's release
    float stepReleaseSalinity = 0.0f;  // salinity of the latest sub-step's release of the day
    PeriodTotal releaseSalinity;
    PeriodTotal recharge;
    PeriodTotal rechargeSalinity;
    PeriodTotal supplyGiven;
    PeriodTotal supplyGivenSalinity;
    PeriodTotal supplyReceived;
    PeriodTotal supplyReceivedSalinity;
    PeriodTotal loss;
    PeriodTotal secondCarried;
    PeriodTotal inflowTotal;
    PeriodTotal unflaggedRelease;  // -1 as the day value of a flagged day
    PeriodTotal cost;
    PeriodTotal revenue;
    PeriodTotal energyUsed;
    PeriodTotal energyCost;
    PeriodTotal co2;
};

// Empties the text fields of a newly made record.
void InitAquiferNode(AquiferNode& node);

// Reads the lines of the node file fileName (as set-up loaded them) and usedistribution.txt
// of projectFolder. Numbers are read leniently. A missing line, or a usedistribution.txt line
// that the node names and the file lacks, throws hm::FileError. count is the node's index
// among the aquifers. No station is registered: an aquifer takes no rain or evaporation.
// useDistribution: usedistribution.txt as the run has already read it, or nullptr to read it.
void ReadAquiferNode(AquiferNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                     StationTables& stations, const TextLines* useDistribution = nullptr);

// Parses the cost line: sale price, sale-price set, running cost, daily fixed cost, energy
// per day and per unit, and the hourly and monthly energy sets.
void AnnualiseAquiferCosts(AquiferNode& node, const std::string& line);

// Day roll-up: the day's totals into the month and year, the salinity of the newest water,
// day values cleared, then the new day's loss taken from the volume.
void RollUpAquiferDay(AquiferNode& node);

// The aquifer's share of the month change.
void RollAquiferPeriodTotals(AquiferNode& node, bool annualDue, bool warmUpOver);

// Own step: the daily fixed cost at the day's first sub-step, the natural recharge
// (line 24, in equal parts at every sub-step) and the own extraction.
void StepAquiferNode(AquiferNode& node, const StepClock& clock);

// Release: takes the stream recharge from the sub-step's inflow and hands the rest on.
void ReleaseAquiferOutflow(AquiferNode& node, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record.
void ReceiveAquiferInflow(AquiferNode& node, const StepClock& clock, std::int32_t slot, const OutflowRecord& record);

// Step energy, for a powered aquifer: its own energy demand of the sub-step.
void SetAquiferStepEnergy(AquiferNode& node, const StepClock& clock);

// Supply request: the injection sought in the sub-step.
void RequestAquiferSupply(AquiferNode& node, const StepClock& clock);

// Supply draw: draws the request from the aquifer's supply links and injects what was drawn as
// one parcel.
void DrawAquiferSupply(AquiferNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber);

// Stores amount a of salinity s: joins the newest parcel while it stays below the parcel
// size, else opens a new parcel (merging the two oldest when all are in use).
void AddAquiferParcel(AquiferNode& node, float a, float s);

// Takes x from the parcels, newest first, and from the volume; counts what was taken into
// the supply given in the sub-step. Returns the salinity of the water taken (0 when almost
// nothing was taken).
float WithdrawFromAquifer(AquiferNode& node, float x);

// The salinity of the first offerDepth units of the parcels, newest first; also written
// into the aquifer's salinity.
float OfferedAquiferSalinity(AquiferNode& node);

// What the aquifer offers a supplied node now: its volume above the floor, at least 0.
float AquiferAvailable(const AquiferNode& node);

// The aquifer as a supply source now: what is available, the salinity of the newest water
// over the offer depth, its quality code and the month's sale price.
SourceOffer OfferAquiferSupply(AquiferNode& node, const StepClock& clock);

// The driver's debit after a draw: takes amount from the aquifer and books the supply
// given, the extraction, the pumping energy, the revenue and the running cost.
void DebitAquiferSource(AquiferNode& node, const StepClock& clock, float amount);

// Day end: the offered salinity is worked out again.
void RefreshAquiferAtDayEnd(AquiferNode& node);

// The volume the driver keeps as the initial volume when the warm-up ends.
double AquiferWarmUpVolume(const AquiferNode& node);

}  // namespace hm::engine
