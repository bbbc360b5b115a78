#include "engine/models/aquifer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "engine/input/line_messages.h"
#include "engine/input/value_bounds.h"
#include "engine/models/held_water.h"
#include "engine/models/node_costs.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/supply_draw.h"
#include "engine/models/use_distribution.h"
#include "platform/core/line_names.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Amount thresholds: a parcel or an injection at or below kTiny is nothing; a day total at
// or below kSmall is not rolled; own extraction needs more than kWantMin.
constexpr float kTiny = 0.000001f;
constexpr float kSmall = 0.00001f;
constexpr float kWantMin = 0.0001f;
constexpr float kExtractionMin = 0.001f;
constexpr float kDaysPerMonth = 30.42f;
constexpr float kDayStartSalinity = 50.0f;
constexpr float kDefaultHourFraction = 0.0417f;
// Markers written on receive and release that no receiver reads.
constexpr float kMarker1 = 20.0f;
constexpr float kMarker2 = 1.0f;
// The salinity of the aquifer after the roll-up is that of its ten newest parcels.
constexpr std::size_t kSalinityParcels = 10;

std::size_t monthSlot(std::int32_t month) { return static_cast<std::size_t>(std::clamp(month, 1, 12) - 1); }

// The water the volume and its carry hold together: a draw books what it took of it.
double heldWater(const AquiferNode& node) {
    return static_cast<double>(node.volume) + static_cast<double>(node.volumeCarry);
}

const std::string& lineAt(const TextLines& lines, std::size_t i, const std::string& file) {
    if (i >= lines.size()) throw hm::FileError(file + " has no " + hm::LineName(i));
    return lines.at(i);
}

// A usedistribution.txt line named by a number taken from the node file.
const std::string& distributionLine(const TextLines& lines, std::size_t index) {
    if (index >= lines.size()) throw hm::FileError("usedistribution.txt has no " + hm::LineName(index));
    return lines.at(index);
}
const std::string& distributionLine(const TextLines& lines, std::int32_t index) {
    if (index < 0) throw hm::FileError("usedistribution.txt has no line at index " + std::to_string(index));
    return distributionLine(lines, static_cast<std::size_t>(index));
}

std::array<float, 15> readPlainList(const std::string& line) {
    std::array<float, 15> values{};
    float lead = 0.0f;
    ParseNumberList(line, values, lead);
    return values;
}

// A day total and its salinity go into the month and year when the day carried water.
void rollMixed(PeriodTotal& amount, PeriodTotal& salinity) {
    if (amount.Day > kSmall) {
        MixInto(amount.Month, salinity.Month, amount.Day, salinity.Day);
        MixInto(amount.Year, salinity.Year, amount.Day, salinity.Day);
    }
}

void rollPlain(PeriodTotal& t) {
    t.AddToPeriods(t.Day);
}

// The hours a sub-step of `subSteps` a day lasts (1 at the shipped 24).
float hoursOf(std::int32_t subSteps) {
    return static_cast<float>(kHoursPerDay) / static_cast<float>(std::max(subSteps, 1));
}

// Natural recharge works by the hour (TakeByTheHour): a call over `hours` hours (a whole hour
// but where a sub-step starts or ends within one) on the water q it is given takes the recharge
// fraction of q and the base recharge of its hours (an hour's amount), less what the wetness
// `held` holds back, at most q and at least 0; the wetness grows by it and, when the call ends
// an hour, keeps 1 - the storage draining factor of itself. Returns the call's recharge.
[[gnu::always_inline]] inline float naturalRechargeCall(AquiferNode& node, float q, float hours, float held,
                                                        bool endsHour) {
    float r = q * node.rechargeFraction + node.baseRecharge * hours - held * node.wetnessReduction * hours;
    r = std::max(std::min(r, q), 0.0f);
    node.wetness += r;
    if (endsHour) node.wetness *= 1.0f - node.storageDrainingFactor;
    return r;
}

// The natural recharge of sub-step `subStep` of `subSteps` from its inflow b, at most b, so a
// day's calls cover its 24 hours at any sub-step count.
float naturalRecharge(AquiferNode& node, float b, std::int32_t subStep, std::int32_t subSteps) {
    float left = b;
    return TakeByTheHour(left, subStep, subSteps, node.wetness, node.wetnessThisHour,
                         [&node](float q, float hours, float held, std::int32_t endedHour) {
                             return naturalRechargeCall(node, q, hours, held, endedHour >= 0);
                         });
}

// The sale price, monthly energy and hourly energy factors of the sets the cost line names.
// Set numbers below 0 name no line; they count as no set.
void readCostFactors(AquiferNode& node, const TextLines& use) {
    if (const auto line = UseDistributionLine(kSalePriceLines, node.costs.SalePriceSet))
        node.salePriceFactors = MonthlyValues(distributionLine(use, *line));
    else
        node.salePriceFactors.fill(1.0f);
    if (const auto line = UseDistributionLine(kMonthlyEnergyLines, node.costs.MonthlyEnergySet))
        node.monthlyEnergyFactors = MonthlyValues(distributionLine(use, *line));
    else
        node.monthlyEnergyFactors.fill(1.0f);
    if (const auto line = UseDistributionLine(kHourlyEnergyLines, node.costs.DailyEnergySet))
        ParseFloatList(distributionLine(use, *line), node.hourlyEnergyFractions);
    else
        node.hourlyEnergyFractions.fill(kDefaultHourFraction);
}

}  // namespace

void InitAquiferNode(AquiferNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void AnnualiseAquiferCosts(AquiferNode& node, const std::string& costLine) {
    node.costs = ReadNodeCosts(costLine, "Aquifer - ", "Aquifer - ", kAquiferCostRules);
}

void ReadAquiferNode(AquiferNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, StationTables&,
                     const TextLines* useDistribution) {
    TextLines ownUse;
    if (!useDistribution) ownUse = LoadProjectFile(projectFolder, "usedistribution.txt");
    const TextLines& use = useDistribution ? *useDistribution : ownUse;
    auto L = [&](std::size_t i) -> const std::string& { return lineAt(lines, i, fileName); };
    // A number line, through the layout's field kinds.
    auto number = [&](const nf::NodeLine& line) {
        const std::size_t at = NumberLineIndex(line);
        return LenientNumberOfLine(L(at), at);
    };
    auto integer = [&](const nf::NodeLine& line) {
        const std::size_t at = NumberLineIndex(line);
        return LenientIntegerOfLine(L(at), at);
    };

    node.kindIndex = count;
    node.formatYear = integer(nf::head::formatYear);
    node.posX = number(nf::head::positionX);
    node.posY = number(nf::head::positionY);
    node.elevation = number(nf::head::elevation);
    // Line 5 says "ASR_bore" (or "groundwater"); either way the node is an aquifer.
    node.outputSubtype = kAquiferOutputSubtype;
    node.iconCode = integer(nf::head::iconCode);
    node.zone = integer(nf::head::zone);
    (void)L(nf::head::rainFile);
    (void)L(nf::head::evapFile);
    node.rainFile = "none";
    node.evapFile = "none";
    node.climateStation = 0;
    node.evapStation = 0;
    node.calibrationFile = L(nf::head::calibrationFile);
    node.powerNode = integer(nf::aquifer::powerNode);
    node.hasPowerLink = node.powerNode < kNoNode;
    node.keptFactor = number(nf::aquifer::keptFactor);
    std::array<std::int32_t, 12> observed{};
    ParseIntegerList(L(nf::head::dataFileFlags), observed);
    node.observedKind = observed[1];
    node.drainTo = integer(nf::aquifer::drainTo);
    node.capacity = HeldNotNegative(number(nf::aquifer::capacity), fileName, nf::aquifer::capacity, "capacity");
    node.floorVolume = HeldToMaximum(
        HeldNotNegative(number(nf::aquifer::floorVolume), fileName, nf::aquifer::floorVolume, "floor volume"),
        node.capacity, fileName, nf::aquifer::floorVolume, "floor volume");
    node.parcelSize =
        HeldNotNegative(number(nf::aquifer::parcelSize), fileName, nf::aquifer::parcelSize, "parcel size");
    const std::string costLine = L(nf::costs::costLine);
    // A negative natural recharge would draw water out of the ground: it is held at 0 with a
    // message. (Each step takes only what the aquifer has room for.)
    node.naturalRecharge = HeldToFieldBound(number(nf::aquifer::naturalRecharge), fileName,
                                            nf::aquifer::naturalRecharge);
    node.injectionTarget = MonthlyValuesTimesLead(L(nf::aquifer::injectionTarget), node.injectionLead);
    node.extractionCap = MonthlyValuesTimesLead(L(nf::aquifer::extractionCap), node.offerDepth);
    node.supplyOrder = integer(nf::aquifer::supplyOrder);
    node.monthFractions = MonthlyValues(L(nf::aquifer::monthFractions));
    for (float& v : node.monthFractions) v *= node.capacity;
    node.diffusionRate = std::min(number(nf::aquifer::diffusionRate) / 100.0f, 1.0f);
    node.dailyLossFraction = std::min(number(nf::aquifer::dailyLoss) / 100.0f, 1.0f);
    const std::array<float, 15> extraction = readPlainList(L(nf::aquifer::scheduledExtraction));
    node.extractionAmount = extraction[0];
    node.extractionPattern = MonthlyValues(distributionLine(use, nf::WholeReadingOf(nf::bounds::aquiferExtraction[1], extraction[1])));
    node.naturalRechargeSalinity = number(nf::aquifer::rechargeSalinity);
    const std::array<float, 15> rechargeLine = readPlainList(L(nf::aquifer::rechargeLine));
    node.rechargeMethod = nf::WholeReadingOf(nf::bounds::aquiferRecharge[0], rechargeLine[0]);
    node.baseRecharge = rechargeLine[1];
    node.rechargeFraction = rechargeLine[2];
    node.wetnessReduction = rechargeLine[3];
    node.storageDrainingFactor = rechargeLine[4];
    node.rechargeValue6 = rechargeLine[5];
    node.volume = std::min(HeldNotNegative(number(nf::aquifer::startVolume), fileName, nf::aquifer::startVolume,
                                           "starting volume"),
                           node.capacity);
    node.initialVolume = node.volume;
    const float startSalinity = number(nf::aquifer::startSalinity);
    node.maxSalinityAccepted = number(nf::aquifer::maxSupplySalinity);
    node.maxQualityAccepted = number(nf::aquifer::maxSupplyQuality);
    node.waterQualityCode = std::min(number(nf::aquifer::waterQuality), node.maxQualityAccepted);

    node.stepsPerDay = stepsPerDay;
    {
        const LineMessages messages(fileName, nf::costs::costLine);
        AnnualiseAquiferCosts(node, costLine);
    }
    readCostFactors(node, use);

    node.parcels.assign(1, AquiferParcel{node.volume, startSalinity});
    node.salinity = startSalinity;
}

void AddAquiferParcel(AquiferNode& node, float a, float s) {
    if (!(a > kTiny)) return;
    AddToHeld(node.volume, node.volumeCarry, a);
    if (!node.parcels.empty() && node.parcelSize > node.parcels.front().volume + a) {
        AquiferParcel& newest = node.parcels.front();
        MixInto(newest.volume, newest.salinity, a, s);
        return;
    }
    if (node.parcels.size() >= kMaxAquiferParcels) {
        // The two oldest become one, so the new parcel finds a place and no water is lost.
        AquiferParcel& older = node.parcels[kMaxAquiferParcels - 1];
        const AquiferParcel& younger = node.parcels[kMaxAquiferParcels - 2];
        const float joint = older.volume + younger.volume;
        older.salinity = joint > kTiny ? (older.volume * older.salinity + younger.volume * younger.salinity) / joint
                                       : 0.0f;
        older.volume = joint;
        node.parcels.erase(node.parcels.begin() + static_cast<std::ptrdiff_t>(kMaxAquiferParcels - 2));
    }
    node.parcels.insert(node.parcels.begin(), AquiferParcel{a, s});
}

float WithdrawFromAquifer(AquiferNode& node, float x) {
    float remaining = x;
    float taken = 0.0f;
    float salt = 0.0f;
    auto count = [&](float amount, float salinity) {
        if (amount > kTiny) {
            taken += amount;
            salt += amount * salinity;
            MixInto(node.supplyGiven.Step, node.supplyGivenSalinity.Step, amount, salinity);
        }
    };
    for (AquiferParcel& p : node.parcels) {
        if (p.volume < remaining) {
            remaining -= p.volume;
            if (remaining < kTiny) remaining = 0.0f;
            count(p.volume, p.salinity);
            p.volume = 0.0f;
        } else {
            count(remaining, p.salinity);
            p.volume -= remaining;
            if (p.volume < kTiny) p.volume = 0.0f;
            break;
        }
    }
    std::erase_if(node.parcels, [](const AquiferParcel& p) { return !(p.volume > kTiny); });
    AddToHeld(node.volume, node.volumeCarry, -taken);
    return taken > kSmall ? salt / taken : 0.0f;
}

float OfferedAquiferSalinity(AquiferNode& node) {
    float left = node.offerDepth;
    float sum = 0.0f;
    float salt = 0.0f;
    for (const AquiferParcel& p : node.parcels) {
        if (!(left > 0.0f)) break;
        const float part = std::min(p.volume, left);
        sum += part;
        salt += part * p.salinity;
        left -= part;
    }
    node.salinity = sum > kSmall ? salt / sum : 0.0f;
    return node.salinity;
}

// Never more than the volume, even under a floor below 0, so no draw asks for water that
// is not there.
float AquiferAvailable(const AquiferNode& node) {
    // What a withdrawal can take is what the parcels hold: the trace a nearly empty aquifer
    // keeps in its volume (and any residue its parcels left) is no water to give, or each call
    // would book it again as given.
    float parcels = 0.0f;
    for (const AquiferParcel& p : node.parcels) parcels += p.volume;
    return std::max(std::min({node.volume - node.floorVolume, node.volume, parcels}), 0.0f);
}

void RollUpAquiferDay(AquiferNode& node) {
    rollMixed(node.supplyReceived, node.supplyReceivedSalinity);
    rollMixed(node.supplyGiven, node.supplyGivenSalinity);
    rollMixed(node.recharge, node.rechargeSalinity);
    rollMixed(node.release, node.releaseSalinity);

    float sum = 0.0f;
    float salt = 0.0f;
    for (std::size_t k = 0; k < std::min(kSalinityParcels, node.parcels.size()); ++k) {
        sum += node.parcels[k].volume;
        salt += node.parcels[k].volume * node.parcels[k].salinity;
    }
    node.salinity = sum > kSmall ? salt / sum : 0.0f;

    for (PeriodTotal* t : {&node.loss, &node.secondCarried, &node.inflowTotal, &node.cost, &node.revenue}) rollPlain(*t);
    if (node.hasPowerLink)
        for (PeriodTotal* t : {&node.energyUsed, &node.energyCost, &node.co2}) rollPlain(*t);

    for (PeriodTotal* t :
         {&node.rainfall, &node.release, &node.releaseSalinity, &node.recharge, &node.rechargeSalinity,
          &node.supplyGiven, &node.supplyGivenSalinity, &node.supplyReceived, &node.supplyReceivedSalinity,
          &node.loss, &node.secondCarried, &node.inflowTotal, &node.unflaggedRelease, &node.cost, &node.revenue,
          &node.energyUsed, &node.energyCost, &node.co2})
        t->Day = 0.0f;
    node.stepReleaseSalinity = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(node.inflow > 0.0f)) {
        node.inflow = 0.0f;
        node.inflowSalinity = kDayStartSalinity;
    }
    node.firstCarriedTotal = 0.0f;
    node.secondCarriedTotal = 0.0f;
    node.extractionThisStep = 0.0f;

    // The loss comes off the volume alone; the parcels keep their water.
    if (node.volume > 0.0f) {
        const float lost = std::max(node.volume * node.dailyLossFraction, 0.0f);
        node.loss.Day = lost;
        if (lost > kTiny) AddToHeld(node.volume, node.volumeCarry, -lost);
    }
}

void RollAquiferPeriodTotals(AquiferNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* t :
         {&node.rainfall, &node.release, &node.releaseSalinity, &node.recharge, &node.rechargeSalinity,
          &node.supplyGiven, &node.supplyGivenSalinity, &node.supplyReceived, &node.supplyReceivedSalinity,
          &node.loss, &node.secondCarried, &node.inflowTotal, &node.unflaggedRelease, &node.cost, &node.revenue,
          &node.energyUsed, &node.energyCost, &node.co2})
        t->RollMonth(annualDue, warmUpOver);
}

void StepAquiferNode(AquiferNode& node, const StepClock& clock) {
    const std::int32_t recordMonth = clock.Month;
    const std::int32_t subStep = clock.SubStep;
    if (subStep == 0) {
        node.extractionThisStep = 0.0f;
        node.cost.Day += node.costs.DailyAssetCost;
    }
    // Natural recharge: the day's amount in equal parts at every sub-step, with its
    // salinity, counted with the stream recharge; the aquifer takes no more than it has room
    // for below its capacity, and the rest never enters.
    const float room = std::max(node.capacity - node.volume, 0.0f);
    const float natural =
        std::min(node.naturalRecharge / static_cast<float>(std::max(clock.SubSteps, 1)), room);
    if (natural > kTiny) {
        AddAquiferParcel(node, natural, node.naturalRechargeSalinity);
        MixInto(node.recharge.Day, node.rechargeSalinity.Day, natural, node.naturalRechargeSalinity);
        node.recharge.Step += natural;
    }
    if (!(node.extractionAmount > kExtractionMin)) return;
    // The scheduled extraction: the day's amount in equal parts at every sub-step, as the
    // natural recharge.
    const std::size_t m = monthSlot(recordMonth);
    float want = node.extractionAmount * node.extractionPattern[m] / kDaysPerMonth /
                 static_cast<float>(std::max(clock.SubSteps, 1));
    want = std::min(want, AquiferAvailable(node));
    // The cap is an hour's: a sub-step may take that of the hours it lasts.
    want = std::min(want, node.extractionCap[m] * hoursOf(clock.SubSteps));
    if (want < 0.0f) want = 0.0f;
    if (want > kWantMin) {
        // Book what the parcels gave: they can hold less than wanted only when the floor is
        // below 0, and then the supply given must not count water that was never there.
        const double before = heldWater(node);
        const float s = WithdrawFromAquifer(node, want);
        const auto taken = static_cast<float>(before - heldWater(node));
        MixInto(node.supplyGiven.Day, node.supplyGivenSalinity.Day, taken, s);
        node.extractionThisStep = taken;
    }
}

void ReleaseAquiferOutflow(AquiferNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const bool badQualityDay = clock.BadQualityDay;
    const float b = node.inflow;
    float pass = b;
    if (b > 0.0f) {
        // The managed recharge is an hour's amount: a sub-step takes that of the hours it lasts.
        // The natural recharge makes the calls of the sub-step's hours.
        float r = 0.0f;
        if (node.rechargeMethod == 1) {
            r = std::min(b, std::max(node.baseRecharge, 0.0f) * hoursOf(clock.SubSteps));
            if (node.inflowSalinity > node.maxSalinityAccepted || node.inflowQuality > node.maxQualityAccepted)
                r = 0.0f;
        } else if (node.rechargeMethod == 2) {
            r = naturalRecharge(node, b, subStep, clock.SubSteps);
        }
        AddAquiferParcel(node, r, node.inflowSalinity);
        pass = b - r;
        if (r > 0.0f) {
            MixInto(node.recharge.Day, node.rechargeSalinity.Day, r, node.inflowSalinity);
            node.recharge.Step += r;
        }
    }

    // The day's release and its calibration value are the sums of the sub-steps' releases;
    // a flagged day's calibration value is missing.
    if (badQualityDay) node.unflaggedRelease.Day = -1.0f;
    if (pass > 0.0f) {
        MixInto(node.release.Day, node.releaseSalinity.Day, pass, node.inflowSalinity);
        node.stepReleaseSalinity = node.inflowSalinity;
        float stepAmount = node.release.Step;
        MixInto(stepAmount, node.releaseSalinity.Step, pass, node.inflowSalinity);
        node.release.Step = pass;
        if (!badQualityDay) {
            node.unflaggedRelease.Day += pass;
            node.unflaggedRelease.AddToPeriods(pass);
        }
    }

    if (subStep == 0) node.firstCarriedCopy = node.firstCarriedTotal;
    record.Count = 1;
    record.Destination = {node.drainTo, 0, 0, 0};
    record.Amount = {pass, 0.0f, 0.0f, 0.0f};
    record.Salinity = {node.inflowSalinity, 0.0f, 0.0f, 0.0f};
    record.Quality = {node.inflowQuality, 0.0f, 0.0f, 0.0f};
    // The area upstream, taken in at the day's first sub-step, is handed on at every one.
    record.NetworkTotal = {kMarker1, kMarker2, node.firstCarriedCopy, node.secondCarriedTotal};

    node.inflow = 0.0f;
    node.inflowSalinity = 0.0f;
    node.inflowQuality = 0.0f;
    node.receiveMarker1 = 0.0f;
    node.receiveMarker2 = 0.0f;
    node.firstCarriedTotal = 0.0f;
    node.secondCarriedTotal = 0.0f;
}

void ReceiveAquiferInflow(AquiferNode& node, const StepClock& clock,
                          std::int32_t slot, const OutflowRecord& record) {
    const GatheredTotals totals{node.firstCarriedTotal, node.secondCarriedTotal, &node.secondCarried.Day};
    ReceiveAndMix(record, slot, clock.SubStep, kSmall, ReceiveMix::WhenTotalAboveZero,
                  {node.inflow, node.inflowSalinity, node.inflowQuality}, &totals,
                  [&](float b, float s, float) {
                      node.lastInflowSalinity = Mixed(node.lastInflow, node.lastInflowSalinity, b, s);
                      node.lastInflow = b;
                      node.receiveMarker1 = kMarker1;
                      node.receiveMarker2 = kMarker2;
                      node.inflowTotal.Day += b;
                  });
}

void SetAquiferStepEnergy(AquiferNode& node, const StepClock& clock) {
    const float x = node.costs.DailyEnergy * node.monthlyEnergyFactors[monthSlot(clock.Month)];
    const float own = OwnEnergyOfStep(x, node.hourlyEnergyFractions, clock);
    // Up to 12 sub-steps the share replaces the demand; from 13 on it is added to it.
    node.energyDemand = clock.SubSteps <= 12 ? own : node.energyDemand + own;
}

void RequestAquiferSupply(AquiferNode& node, const StepClock& clock) {
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const float n = static_cast<float>(std::max(subSteps, 1));
    node.request = std::max(node.injectionTarget[monthSlot(recordMonth)] / n, 0.0f);
}

void DrawAquiferSupply(AquiferNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    const SupplyDrawRules rules{true, true, 0.00001f};
    float total = 0.0f;
    float salt = 0.0f;
    DrawBySupplyPriority(links, nodeNumber, node.request, node.maxSalinityAccepted, node.maxQualityAccepted, rules,
                         [&](float amount, float salinity, float, float price) {
                             total += amount;
                             salt += amount * salinity;
                             node.cost.Day += amount * price;
                         });
    if (total > kTiny) {
        const float s = salt / total;
        MixInto(node.supplyReceived.Day, node.supplyReceivedSalinity.Day, total, s);
        MixInto(node.supplyReceived.Step, node.supplyReceivedSalinity.Step, total, s);
        AddAquiferParcel(node, total, s);
    }
}

SourceOffer OfferAquiferSupply(AquiferNode& node, const StepClock& clock) {
    SourceOffer o;
    o.Available = AquiferAvailable(node);
    o.Salinity = OfferedAquiferSalinity(node);
    o.Quality = node.waterQualityCode;
    o.Price = node.costs.SalePrice * node.salePriceFactors[monthSlot(clock.Month)];
    return o;
}

void DebitAquiferSource(AquiferNode& node, const StepClock& clock, float amount) {
    const std::int32_t recordMonth = clock.Month;
    const double before = heldWater(node);
    const float s = WithdrawFromAquifer(node, amount);
    const auto taken = static_cast<float>(before - heldWater(node));
    MixInto(node.supplyGiven.Day, node.supplyGivenSalinity.Day, taken, s);
    node.extractionThisStep += taken;
    node.energyDemand += taken * node.costs.EnergyPerKl;
    node.revenue.Day += taken * node.costs.SalePrice * node.salePriceFactors[monthSlot(recordMonth)];
    node.cost.Day += taken * node.costs.OperatingCostPerKl;
}

void RefreshAquiferAtDayEnd(AquiferNode& node) {
    // A nearly empty aquifer keeps a trace of water, so that it never offers from nothing.
    if (node.volume < 100000.0f) AddToHeld(node.volume, node.volumeCarry, 0.00001f);
    OfferedAquiferSalinity(node);
}

double AquiferWarmUpVolume(const AquiferNode& node) { return heldWater(node); }

}  // namespace hm::engine
