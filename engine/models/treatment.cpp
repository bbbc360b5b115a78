// The treatment plant: its node file, cost line and every phase of the time step.

#include "engine/models/treatment.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/input/line_messages.h"
#include "engine/input/value_bounds.h"
#include "engine/models/node_costs.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/supply_draw.h"
#include "engine/models/use_distribution.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

constexpr float kTiny = 0.00001f;
constexpr float kSmallSpill = 0.0001f;

std::size_t monthIndex(std::int32_t recordMonth) {
    return static_cast<std::size_t>(std::clamp(recordMonth, 1, 12) - 1);
}

// A number truncated toward zero, held within the integer range.
std::int32_t truncated(float value) {
    if (!(value > -2.0e9f && value < 2.0e9f)) return 0;
    return static_cast<std::int32_t>(value);
}

// A percentage of line 30 as a fraction from the plant's least efficiency to 1.
float fractionOf(float percent) {
    const float f = percent / 100.0f;
    if (f > 1.0f) return 1.0f;
    if (f < kLeastPlantEfficiencyPercent / 100.0f) return kLeastPlantEfficiencyPercent / 100.0f;
    return f;
}

// A salinity worked out from a salt balance: the removed salt of water fresher than the
// product would come out below 0, which no water can hold.
float notBelowZero(float salinity) { return salinity > 0.0f ? salinity : 0.0f; }

// The day's mean into the month and year, weighted by an amount whose day is above
// `threshold`; then the amount's day into its month and year.
void rollMean(PeriodTotal& amount, PeriodTotal& mean, float threshold) {
    if (amount.Day > threshold) mean.RollDayMean(amount);
    mean.Day = 0.0f;
    amount.RollDay();
}

// The fraction by which the supply request fills the store: the yield, or in desalination
// the smaller of the recovery and the yield.
float requestFraction(const TreatmentNode& node) {
    return node.desalination ? std::min(node.recoveryFraction, node.yieldFraction) : node.yieldFraction;
}

// An intake of t taken from the day's room.
void useRoom(TreatmentNode& node, float t) {
    node.dayRoomLeft = std::max(node.dayRoomLeft - t, 0.0f);
    node.takenToday += t;
}

// The day's room at a release: at the day's first, the room below capacity / fraction;
// later, that room less what the day took in, plus what the users drew from the store in the
// earlier sub-steps, so that water coming late in a day fills what the users freed. The day
// never takes more than capacity / fraction.
void setDayRoom(TreatmentNode& node, std::int32_t subStep) {
    const float dayMost = node.capacity / requestFraction(node);
    if (subStep == 0) {
        node.dayRoom = std::max(dayMost - std::min(node.storedVolume, node.storeLimit), 0.0f);
        node.dayRoomLeft = node.dayRoom;
        node.takenToday = 0.0f;
        return;
    }
    node.dayRoomLeft = std::max(std::min(node.dayRoom + node.drawnToday, dayMost) - node.takenToday, 0.0f);
}

// The product above `limit` leaves the store for the overflow node; the spill's volume is
// added to `spill` and its salinity mixed into `spillSalinity`.
void overflowAbove(TreatmentNode& node, float limit, float& spill, float& spillSalinity) {
    if (!(node.storedVolume > limit)) return;
    const float x = node.storedVolume - limit;
    node.storedVolume = limit;
    node.overflowOut.Day += x;
    const float salinity = node.desalination ? node.productSalinity : node.storedSalinity;
    if (x >= kSmallSpill) MixInto(spill, spillSalinity, x, salinity);
}

// The slot of a sub-step among the product ages.
std::size_t ageSlot(std::int32_t subStep) {
    return static_cast<std::size_t>(std::clamp(subStep, 0, kHoursPerDay - 1));
}

// The product made within the last 24 hours, by its ages, whether or not the store still
// holds it all.
float productMadeWithinADay(const TreatmentNode& node) {
    float young = 0.0f;
    for (const float made : node.productMade) young += made;
    return young;
}

// The product in the store made within the last 24 hours.
float youngProduct(const TreatmentNode& node) {
    return std::min(productMadeWithinADay(node), std::max(node.storedVolume, 0.0f));
}

// Product made at this sub-step joins the store's young product.
void noteProductMade(TreatmentNode& node, std::int32_t subStep, float made) {
    if (made > 0.0f) node.productMade[ageSlot(subStep)] += made;
}

// After water left the store, the young product is at most what the store holds: the users
// drew the oldest product first, so the young product of the earliest sub-steps goes first
// (the slots after this sub-step's, round the day).
void trimYoungProduct(TreatmentNode& node, std::int32_t subStep, std::int32_t subSteps) {
    float excess = productMadeWithinADay(node) - std::max(node.storedVolume, 0.0f);
    const std::int32_t n = std::clamp(subSteps, 1, kHoursPerDay);
    for (std::int32_t i = 1; i <= n && excess > 0.0f; ++i) {
        float& made = node.productMade[ageSlot((subStep + i) % n)];
        const float gone = std::min(made, excess);
        made -= gone;
        excess -= gone;
    }
}

// Product overflows above the store limit once it is a day old: the product made at this
// sub-step of the day before or earlier, as far as it stands above the limit. Product of the
// last 24 hours waits for the users. With one sub-step a day every product is a day old at
// the next release.
void overflowDayOldAboveLimit(TreatmentNode& node, std::int32_t subStep, float& spill, float& spillSalinity) {
    node.productMade[ageSlot(subStep)] = 0.0f;
    overflowAbove(node, node.storeLimit + youngProduct(node), spill, spillSalinity);
}

// What the product store may keep now: the store limit less what the users drew since the
// day began, so that the users of a day get at most the limit whatever the sub-steps; with a
// store fraction of 1 or more, the whole product.
float storeKeeps(const TreatmentNode& node) {
    if (!node.keepsProduct) return 0.0f;
    if (node.keepsWholeProduct) return std::numeric_limits<float>::max();
    return std::max(node.storeLimit - node.drawnToday, 0.0f);
}

// Drainage taken into the plant in the release, within what is left of the day's room.
void takeInflowIntoPlant(TreatmentNode& node) {
    const float r = node.desalination ? node.recoveryFraction : node.yieldFraction;
    node.retainedFraction = r;
    const float s = node.storedVolume;
    const float v = node.inflow;
    float t = std::min({node.capacity / r - s, v, node.dayRoomLeft});
    if (t < 0.0f) t = 0.0f;
    useRoom(node, t);
    if (!node.desalination) {
        if (s + t > kTiny) node.storedSalinity = (s * node.storedSalinity + t * node.inflowSalinity) / (s + t);
        if (node.hasPowerLink) node.treatmentEnergy += t * node.costs.EnergyPerKl;
        node.storedVolume = s + t;
        node.storedQuality = node.productQuality;
        node.inflow = v - t;
        if (node.inflow < 0.0f) node.inflow = 0.0f;
        return;
    }
    const float b = (1.0f - r) * t;
    if (b > 0.000001f) node.rejectTotal.Day += b;
    float w = v - t;
    if (w < 0.0f) w = 0.0f;
    // The reject and the untreated rest leave together and carry the salt removed from the
    // treated water. Without a reject (full recovery) the treated water has left the inflow
    // all the same: only the rest goes on, so no water is counted twice.
    node.inflow = b + w;
    if (b + w > kTiny)
        node.inflowSalinity =
            notBelowZero(((node.inflowSalinity - node.productSalinity) * t + node.inflowSalinity * w) / (b + w));
    const float p = r * t;
    if (s + p > kTiny) {
        node.storedSalinity = (s * node.storedSalinity + p * node.productSalinity) / (s + p);
        node.storedVolume = s + p;
    }
    if (node.hasPowerLink) node.treatmentEnergy += t * node.costs.EnergyPerKl;
    node.storedQuality = node.productQuality;
}

}  // namespace

// The record keeps its node number.
void InitTreatmentNode(TreatmentNode& node) {
    const std::int32_t number = node.nodeNumber;
    node = TreatmentNode{};
    node.nodeNumber = number;
}

void AnnualiseTreatmentCosts(TreatmentNode& node, const std::string& costLine) {
    node.costs = ReadNodeCosts(costLine, "Treatment - ", "Treat - ");
}

void ReadTreatmentNode(TreatmentNode& node, const TextLines& lines, const std::string& projectFolder,
                       const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, const TextLines* useDistribution) {
    TextLines ownDist;
    if (!useDistribution) ownDist = LoadProjectFile(projectFolder, "usedistribution.txt");
    const TextLines& dist = useDistribution ? *useDistribution : ownDist;
    // The last line read; a shorter file stops here, before anything else is read.
    (void)lines.at(nf::treatment::desalination);

    node.kindIndex = count;
    node.formatYear = LenientLineInteger(lines, nf::head::formatYear);
    node.posX = LenientLineNumber(lines, nf::head::positionX);
    node.posY = LenientLineNumber(lines, nf::head::positionY);
    node.elevation = LenientLineNumber(lines, nf::head::elevation);
    node.typeCode = LenientLineInteger(lines, nf::head::typeCode);
    node.iconCode = LenientLineInteger(lines, nf::head::iconCode);
    node.zone = LenientLineInteger(lines, nf::head::zone);
    node.powerNode = LenientLineInteger(lines, nf::treatment::powerNode);
    node.hasPowerLink = node.powerNode >= 1 && node.powerNode <= 9998;
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationFlag = codes[0];
    node.observedKind = codes[1];
    node.bypassNode = LenientLineInteger(lines, nf::treatment::bypassNode);
    node.overflowNode = LenientLineInteger(lines, nf::treatment::overflowNode);
    const float storeFraction = std::min(
        HeldToFieldBound(LenientLineNumber(lines, nf::treatment::storeFraction), fileName, nf::treatment::storeFraction),
        1.0f);
    node.capacity =
        HeldNotNegative(LenientLineNumber(lines, nf::treatment::capacity), fileName, nf::treatment::capacity, "capacity");
    node.storeLimit = storeFraction * node.capacity;
    node.keepsProduct = storeFraction > 0.0f;
    node.keepsWholeProduct = storeFraction >= 1.0f;
    const std::string costLine = lines.at(nf::costs::costLine);
    node.maxIntakeSalinity = LenientLineNumber(lines, nf::treatment::maxIntakeSalinity);
    node.productSalinity = LenientLineNumber(lines, nf::treatment::productSalinity);
    node.supplyOrder = truncated(LenientLineNumber(lines, nf::treatment::supplyOrder));
    std::array<float, 15> fractions{};
    float lead = 0.0f;
    ParseNumberList(lines.at(nf::treatment::fractions), fractions, lead);
    node.recoveryFraction = fractionOf(fractions[0]);
    node.yieldFraction = fractionOf(fractions[1]);
    node.maxIntakeQuality = LenientLineNumber(lines, nf::treatment::maxIntakeQuality);
    node.productQuality = LenientLineNumber(lines, nf::treatment::productQuality);
    node.treatsInflow = LenientLineInteger(lines, nf::treatment::treatsInflow) == 1;
    node.desalination = LenientLineInteger(lines, nf::treatment::desalination) == 1;

    node.stepsPerDay = stepsPerDay;
    {
        const LineMessages messages(fileName, nf::costs::costLine);
        AnnualiseTreatmentCosts(node, costLine);
    }

    if (const auto line = UseDistributionLine(kSalePriceLines, node.costs.SalePriceSet))
        node.salePriceFactors = MonthlyValues(dist.at(*line));
    else
        node.salePriceFactors.fill(1.0f);
    if (const auto line = UseDistributionLine(kHourlyEnergyLines, node.costs.DailyEnergySet))
        ParseFloatList(dist.at(*line), node.dailyEnergyPattern);
    else
        node.dailyEnergyPattern.fill(0.0417f);
    if (const auto line = UseDistributionLine(kMonthlyEnergyLines, node.costs.MonthlyEnergySet))
        node.monthlyEnergyFactors = MonthlyValues(dist.at(*line));
    else
        node.monthlyEnergyFactors.fill(1.0f);
}

void RollUpTreatmentDay(TreatmentNode& node) {
    node.received.RollDay();
    node.overflowOut.RollDay();
    rollMean(node.drainOut, node.drainOutSalinity, 0.0f);
    node.waterCost.RollDay();
    node.revenue.RollDay();
    if (node.hasPowerLink) {
        node.energy.RollDay();
        node.energyCost.RollDay();
        node.co2.RollDay();
    }
    rollMean(node.intakeDay, node.intakeDaySalinity, kTiny);
    rollMean(node.supplyOut, node.supplyOutSalinity, kTiny);
    if (node.rejectTotal.Day > kTiny) node.rejectTotal.RollDay();

    // The comparison drain went into its month and year as it was released.
    for (PeriodTotal* t : {&node.energy, &node.energyCost, &node.co2, &node.rejectTotal, &node.comparisonDrain})
        t->Day = 0.0f;
    node.carriedArea = node.carriedRain = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(node.inflow > 0.0f)) node.inflow = node.inflowSalinity = node.inflowQuality = 0.0f;
    if (node.storedVolume <= 0.0f) {
        node.storedVolume = 0.0f;
        node.storedSalinity = 0.0f;
    }
}

void RollTreatmentPeriodTotals(TreatmentNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* t : {&node.drainOut, &node.drainOutSalinity, &node.received, &node.supplyOut,
                           &node.supplyOutSalinity, &node.intakeDay, &node.intakeDaySalinity, &node.energy, &node.co2,
                           &node.revenue, &node.waterCost, &node.energyCost, &node.overflowOut})
        t->RollMonth(annualDue, warmUpOver);
    node.rejectTotal.RollMonthNoRun(annualDue);
    node.comparisonDrain.RollMonthNoRun(annualDue);
}

void StepTreatmentNode(TreatmentNode& node, const StepClock& clock) {
    const std::int32_t subStep = clock.SubStep;
    if (subStep == 0) node.waterCost.Day += node.costs.DailyAssetCost;
}

void ReceiveTreatmentInflow(TreatmentNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record) {
    const GatheredTotals totals{node.carriedArea, node.carriedRain};
    const std::optional<float> a =
        ReceiveAndMix(record, slot, clock.SubStep, kTiny, ReceiveMix::Always,
                      {node.inflow, node.inflowSalinity, node.inflowQuality},
                      &totals, [&](float taken, float s, float) {
                          const float h = node.hourInflow;
                          node.hourInflowSalinity = MixedOver(h + taken, h, node.hourInflowSalinity, taken, s);
                          node.hourInflow = h + taken;
                          node.received.Day += taken;
                      });
    if (a) node.lastInflow = *a > kTiny ? *a : 0.0f;
}

void ReleaseTreatmentOutflow(TreatmentNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const bool observationExcluded = clock.BadQualityDay;
    // The product above what the store keeps overflows in the release that makes it, before
    // the supply phase draws from the store. A new day's first release first spills what the
    // last day left above the store limit (a store that keeps the whole product through the
    // day starts it at most at the capacity).
    float spill = 0.0f;
    float spillSalinity = 0.0f;
    if (subStep == 0) node.drawnToday = 0.0f;
    node.subStepNow = subStep;
    overflowDayOldAboveLimit(node, subStep, spill, spillSalinity);
    // A day treats what the room below capacity / fraction holds once the day's first
    // overflow has left, whatever the sub-steps: each sub-step may take all the day has not
    // taken yet, so an inflow that comes in part of the day fills what a day of one sub-step
    // fills.
    // Product of the last 24 hours kept above the store limit for its users takes no room of
    // the day: the day treats what a day of one sub-step, whose product above the limit has
    // overflowed by then, treats.
    setDayRoom(node, subStep);
    if (node.treatsInflow) {
        const float before = node.storedVolume;
        takeInflowIntoPlant(node);
        noteProductMade(node, subStep, node.storedVolume - before);
    }

    if (node.rejectVolume > kSmallSpill) {
        const float v = node.inflow;
        const float r = node.rejectVolume;
        node.inflowSalinity = (v * node.inflowSalinity + r * node.rejectSalinity) / (v + r);
        node.inflow = v + r;
        node.inflowQuality = node.rejectQuality;
        node.rejectVolume = 0.0f;
        node.rejectSalinity = 0.0f;
    }
    overflowAbove(node, storeKeeps(node), spill, spillSalinity);
    trimYoungProduct(node, subStep, clock.SubSteps);

    if (node.inflow > kTiny) {
        MixInto(node.drainOut.Day, node.drainOutSalinity.Day, node.inflow, node.inflowSalinity);
        node.hourOutflow = node.inflow;
        node.hourOutflowSalinity = node.inflowSalinity;
        if (observationExcluded) {
            node.comparisonDrain.Day = -1.0f;
        } else {
            node.comparisonDrain.Day += node.inflow;
            node.comparisonDrain.AddToPeriods(node.inflow);
        }
    }

    record = OutflowRecord{};
    record.Count = 2;
    record.Destination = {node.bypassNode, node.overflowNode, kNoNode, kNoNode};
    if (node.inflow > kSmallSpill) {
        record.Amount[0] = node.inflow;
        record.Salinity[0] = node.inflowSalinity;
        record.Quality[0] = node.inflowQuality;
    }
    if (spill > kSmallSpill) {
        record.Amount[1] = spill;
        record.Salinity[1] = spillSalinity;
        record.Quality[1] = node.storedQuality;
    }
    // The area upstream, taken in at the day's first sub-step, is handed on at every one.
    if (subStep == 0) node.dayCarriedArea = node.carriedArea;
    record.NetworkTotal[2] = node.dayCarriedArea;
    record.NetworkTotal[3] = node.carriedRain;

    node.carriedArea = node.carriedRain = 0.0f;
    node.inflow = node.inflowSalinity = node.inflowQuality = 0.0f;
}

void RequestTreatmentSupply(TreatmentNode& node, const StepClock&) {
    node.supplyRequest = 0.0f;
    if (node.storedVolume > node.capacity) return;
    const float r = requestFraction(node);
    node.retainedFraction = r;
    node.supplyRequest = std::min(node.capacity / r - node.storedVolume, node.dayRoomLeft);
    if (node.supplyRequest < 0.000001f) node.supplyRequest = 0.0f;
}

void DrawTreatmentSupply(TreatmentNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    float total = 0.0f, saltLoad = 0.0f, qualityLoad = 0.0f;
    const SupplyTake take = [&](float amount, float salinity, float quality, float price) {
        node.waterCost.Day += amount * price;
        node.intakeStep += amount;
        total += amount;
        saltLoad += amount * salinity;
        qualityLoad += amount * quality;
    };
    SupplyDrawRules rules;
    rules.maxPasses = 5;
    DrawBySupplyPriority(links, nodeNumber, node.supplyRequest, node.maxIntakeSalinity, node.maxIntakeQuality, rules,
                         take);
    if (total > kTiny) {
        MixInto(node.intakeDay.Day, node.intakeDaySalinity.Day, total, saltLoad / total);
        const float before = node.storedVolume;
        TakeTreatmentIntake(node, total, saltLoad / total, qualityLoad / total);
        noteProductMade(node, node.subStepNow, node.storedVolume - before);
        useRoom(node, total);
    }
}

void TakeTreatmentIntake(TreatmentNode& node, float v, float s, float q) {
    node.storedQuality = node.productQuality;
    node.rejectVolume = 0.0f;
    node.rejectSalinity = 0.0f;
    node.rejectQuality = q;
    const float r = node.retainedFraction;
    if (node.desalination) {
        const float reject = r <= 1.000001f ? (1.0f - r) * v : 0.0f;
        if (reject > 0.000001f) {
            node.rejectVolume = reject;
            node.rejectSalinity = notBelowZero((s - node.productSalinity) * v / reject);
            node.rejectTotal.Day += reject;
        }
        if (node.storedVolume + r * v > kTiny) MixInto(node.storedVolume, node.storedSalinity, r * v, node.productSalinity);
        return;
    }
    node.treatmentEnergy += node.costs.EnergyPerKl * v;
    node.rejectVolume = (1.0f - r) * v;
    if (node.rejectVolume > kSmallSpill) {
        node.rejectSalinity = notBelowZero((s - node.productSalinity) * v / node.rejectVolume);
        node.rejectTotal.Day += node.rejectVolume;
    }
    if (node.storedVolume + v > kTiny) MixInto(node.storedVolume, node.storedSalinity, r * v, s);
}

void SetTreatmentStepEnergy(TreatmentNode& node, const StepClock& clock) {
    if (!node.hasPowerLink) return;
    const float m = node.monthlyEnergyFactors[monthIndex(clock.Month)];
    node.treatmentEnergy += OwnEnergyOfStep(node.costs.DailyEnergy * m, node.dailyEnergyPattern, clock);
}

SourceOffer OfferTreatmentSupply(const TreatmentNode& node, const StepClock& clock) {
    const std::int32_t recordMonth = clock.Month;
    SourceOffer o;
    // What the store keeps for the rest of the day: an intake of this supply phase above it
    // waits for the next release's overflow.
    o.Available = node.storedVolume > 0.0f ? std::min(node.storedVolume, storeKeeps(node)) : 0.0f;
    o.Salinity = node.storedSalinity;
    o.Quality = node.storedQuality;
    o.Price = node.costs.SalePrice * node.salePriceFactors[monthIndex(recordMonth)];
    return o;
}

void DebitTreatmentSource(TreatmentNode& node, const StepClock& clock, float amount, float salinity) {
    const std::int32_t recordMonth = clock.Month;
    node.storedVolume -= amount;
    node.drawnToday += amount;
    if (node.storedVolume <= kSmallSpill) {
        node.storedVolume = 0.0f;
        node.storedSalinity = 0.0f;
    }
    trimYoungProduct(node, clock.SubStep, clock.SubSteps);
    MixInto(node.supplyOut.Day, node.supplyOutSalinity.Day, amount, salinity);
    node.hourSupplyOut += amount;
    node.treatmentEnergy += amount * node.costs.EnergyPerKl;
    node.revenue.Day += amount * node.costs.SalePrice * node.salePriceFactors[monthIndex(recordMonth)];
    node.waterCost.Day += amount * node.costs.OperatingCostPerKl;
}

}  // namespace hm::engine
