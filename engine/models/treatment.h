#pragma once
// The treatment plant: takes in drainage from upstream and water drawn from its own supply
// sources, treats it (plain treatment keeps the salinity of what it takes in; desalination
// makes product water of a fixed salinity and sends the removed salt on in reject water)
// into a product store, and serves that store as a supply source to other nodes. Each
// sub-step it releases the untreated inflow and the reject to its bypass node and the
// product above the store limit to its overflow node.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/models/node_costs.h"
#include "engine/models/outflow.h"
#include "engine/models/period.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::size_t kTreatmentTableSize = 100;

struct TreatmentNode : NodeLinks {
    std::int32_t stepsPerDay = 1;
    std::int32_t formatYear = 0;
    float posX = 0.0f, posY = 0.0f, elevation = 0.0f;
    std::int32_t kindIndex = 0;
    std::int32_t typeCode = 0;
    std::int32_t calibrationFlag = 0;  // kept as the editor writes it; the run does not use it
    std::int32_t iconCode = 0, zone = 0;

    std::int32_t bypassNode = kNoNode;    // untreated inflow and reject water
    std::int32_t overflowNode = kNoNode;  // product above the store limit
    // What the product store keeps for the plant's users a day: at each release the store
    // keeps at most storeLimit less what the users drew from it since the day began, and the
    // product above overflows in that release. A store fraction of 0 keeps no product (all the
    // plant treats overflows in the release that treats it, and its users find none); a
    // fraction of 1 or more keeps the whole product through the day, and the day starts with
    // at most storeLimit (the capacity).
    float storeLimit = 0.0f;              // kL
    bool keepsProduct = true;
    bool keepsWholeProduct = false;
    float drawnToday = 0.0f;  // drawn by the users since the day's first release
    // The product made at each sub-step of the last 24 hours that is still in the store (the
    // users draw the oldest first): it waits for the users before any of it overflows above
    // the store limit.
    std::array<float, kHoursPerDay> productMade{};
    std::int32_t subStepNow = 0;  // the sub-step of the last release, for the supply phase after it
    float capacity = 0.0f;                // kL
    float maxIntakeSalinity = 0.0f;
    float productSalinity = 0.0f;
    float recoveryFraction = 0.05f;  // desalination: share of the treated intake that becomes product
    float yieldFraction = 0.05f;     // plain treatment
    float retainedFraction = 0.0f;   // the fraction in force for the current sub-step
    float maxIntakeQuality = 0.0f;
    float productQuality = 0.0f;
    bool treatsInflow = false;
    bool desalination = false;

    // Costs and prices, from the cost line.
    NodeCosts costs;  // what the cost line gives, as read
    std::array<float, 12> salePriceFactors{};
    float treatmentEnergy = 0.0f;  // kWh of the sub-step, for the power node
    std::array<float, 12> monthlyEnergyFactors{};
    std::array<float, kHoursPerDay> dailyEnergyPattern{};

    // The product store: the plant's supply to other nodes.
    float storedVolume = 0.0f;
    float storedAtStart = 0.0f;
    float assessedVolume = 0.0f;  // storedVolume when the last assessed year closed
    float storedSalinity = 0.0f;
    float storedQuality = 0.0f;
    // The product above the store limit that left for the overflow node (or out of the
    // project when the overflow link names no node).
    PeriodTotal overflowOut;

    // The water the plant may take in a day (drainage intake and supply intake together):
    // worked out at the day's first release as the room below capacity / fraction; any
    // sub-step may take all of it the day has not taken yet, and what the users drew in the
    // day's earlier sub-steps gives its room back (the day never takes more than
    // capacity / fraction).
    float dayRoom = 0.0f;
    float dayRoomLeft = 0.0f;  // what the day may still take
    float takenToday = 0.0f;   // taken in since the day's first release

    float supplyRequest = 0.0f;
    // Drainage received in the sub-step and not yet released.
    float inflow = 0.0f, inflowSalinity = 0.0f, inflowQuality = 0.0f;
    // Reject of the last supply intake, waiting for the next release.
    float rejectVolume = 0.0f, rejectSalinity = 0.0f, rejectQuality = 0.0f;

    // Sub-step values for the hourly line, cleared by the driver after every sub-step.
    float hourInflow = 0.0f, hourInflowSalinity = 0.0f;
    float hourOutflow = 0.0f, hourOutflowSalinity = 0.0f;
    float intakeStep = 0.0f;     // drawn from the plant's sources
    float hourSupplyOut = 0.0f;  // drawn from the plant by other nodes
    float lastInflow = 0.0f;     // the amount of the latest receive

    // Period totals.
    PeriodTotal drainOut, drainOutSalinity;
    PeriodTotal received;
    PeriodTotal rejectTotal;  // no run total
    PeriodTotal supplyOut, supplyOutSalinity;
    PeriodTotal intakeDay, intakeDaySalinity;
    PeriodTotal comparisonDrain;  // no run total; the day is -1 on an excluded day
    PeriodTotal energy, co2;
    PeriodTotal revenue;
    PeriodTotal waterCost;
    PeriodTotal energyCost;

    // Network totals carried through the plant in the current sub-step.
    float carriedArea = 0.0f, carriedRain = 0.0f;
    float dayCarriedArea = 0.0f;

};

// Readies a newly made record; the reader sets every field the run uses.
void InitTreatmentNode(TreatmentNode& node);

// Reads the lines of the node file fileName and usedistribution.txt of projectFolder into the
// record and costs it. count is its index in the plant table. A missing file or line throws
// hm::FileError. useDistribution: usedistribution.txt as the run has already read it, or
// nullptr to read it.
void ReadTreatmentNode(TreatmentNode& node, const TextLines& lines, const std::string& projectFolder,
                       const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                       const TextLines* useDistribution = nullptr);

// Parses the cost line (line 23) into the prices, costs, energies and set numbers.
void AnnualiseTreatmentCosts(TreatmentNode& node, const std::string& line);

// Day roll-up: day totals into the month and year totals.
void RollUpTreatmentDay(TreatmentNode& node);

// The plant's share of the month change.
void RollTreatmentPeriodTotals(TreatmentNode& node, bool annualDue, bool warmUpOver);
// The water the plant holds: its product store.
inline float TreatmentStoredVolume(const TreatmentNode& node) { return node.storedVolume; }

// Own step: the day's asset cost at the first sub-step.
void StepTreatmentNode(TreatmentNode& node, const StepClock& clock);

// Release: at the day's first sub-step spills the product the last day left above the store
// limit and sets the day's room; treats the inflow (when the plant takes it in)
// within what the day has left of it, adds the reject of the last intake, spills the product
// above what the store keeps for the rest of the day and fills the record.
void ReleaseTreatmentOutflow(TreatmentNode& node, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record.
void ReceiveTreatmentInflow(TreatmentNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record);

// Supply request: the request of the sub-step towards the capacity, within what is left of
// the day's room.
void RequestTreatmentSupply(TreatmentNode& node, const StepClock& clock);

// Supply draw: draws the request from the plant's supply links and takes what came in.
void DrawTreatmentSupply(TreatmentNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber);

// Puts an intake of volume v at salinity s and quality q into the product store, keeping
// the reject for the next release.
void TakeTreatmentIntake(TreatmentNode& node, float v, float s, float q);

// Step energy: the plant's own electricity of the sub-step, for a plant with a power link.
void SetTreatmentStepEnergy(TreatmentNode& node, const StepClock& clock);

// What the plant offers as a source now: its product store up to what the store keeps for
// the rest of the day (none when it keeps no product).
SourceOffer OfferTreatmentSupply(const TreatmentNode& node, const StepClock& clock);

// Takes an amount drawn from the plant, offered at `salinity`, with its revenue, cost and
// energy.
void DebitTreatmentSource(TreatmentNode& node, const StepClock& clock, float amount, float salinity);

}  // namespace hm::engine
