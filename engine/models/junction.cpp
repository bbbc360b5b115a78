#include "engine/models/junction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/models/float_range.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/readers.h"
#include "engine/models/step_evaporation.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Smallest inflow slot taken in, smallest outflow given a salinity, smallest day outflow
// mixed into the month.
constexpr double kSmallFlow = 0.00001;
// Smallest loss.
constexpr double kSmallLoss = 0.000001;
// Smallest ground store, evaporating area and remaining outflow.
constexpr double kSmallStore = 0.0001;
// Smallest contributing area of the flow-salinity relation.
constexpr double kSmallArea = 0.1;
// Largest salinity of the flow-salinity relation when its F3 is below 1.
constexpr float kDefaultSalinityCap = 60000.0f;
// Markers of the outflow record that no receiver reads.
constexpr float kNetworkMarker0 = 20.0f;
constexpr float kNetworkMarker1 = 5.0f;

// The loss model works by the hour (TakeByTheHour): a call over `hours` hours (a whole hour but
// where a sub-step starts or ends within one) takes hours/24 of the larger of the minimum daily
// loss and the base recharge less what the wetness `held` holds back, at most the water q it is
// given; the loss wets the ground, and once the day's first hour ends the wetness drains by the
// decay factor. Returns the call's loss.
[[gnu::always_inline]] inline float lossCall(JunctionNode& j, float q, float hours, float held, bool endsFirstHour) {
    float L = std::max(j.minDailyLoss, j.baseRecharge - held * j.wetnessFactor) / static_cast<float>(kHoursPerDay) *
              hours;
    L = std::min(L, q);
    if (L < kSmallLoss) L = 0.0f;
    j.wetnessStore += L;
    j.loss.Day += L;
    if (endsFirstHour) j.wetnessStore *= j.drainDecay;
    return L;
}

// The loss model's calls over sub-step `subStep` of `subSteps` on its water Q, so a day's
// calls cover its 24 hours at any sub-step count.
void takeLoss(JunctionNode& j, float& Q, std::int32_t subStep, std::int32_t subSteps) {
    TakeByTheHour(Q, subStep, subSteps, j.wetnessStore, j.wetnessThisHour,
                  [&j](float q, float hours, float held, std::int32_t endedHour) {
                      return lossCall(j, q, hours, held, endedHour == 0);
                  });
}

// The outflow after the flags' routing method in sub-step `subStep` of `subSteps`: the power
// laws and the table make the routing calls of the hours the sub-step covers and hand on the
// outflow of its time (RoutingHandOverOfStep); reportedStore follows the routing store and
// what waits in it.
float routeJunctionFlow(JunctionNode& j, float Q, std::int32_t subStep, std::int32_t subSteps) {
    if (j.junctionFlags & kJunctionNoRouting) {
        j.reportedStore = 0.0f;
        return Q;
    }
    const std::int32_t calls = RoutingCallsOfStep(subStep, subSteps);
    const float handOver = RoutingHandOverOfStep(subStep, subSteps);
    if (j.junctionFlags & kJunctionImplicitRouting)
        Q = RouteImplicitStorageQuality(Q, j.stepSalinity, j.stepQuality, j.routing, j.lag, j.F1,
                                        j.F2, j.F3, calls, handOver);
    else if (j.junctionFlags & kJunctionExplicitRouting)
        Q = RouteExplicitStorageQuality(Q, j.stepSalinity, j.stepQuality, j.routing, j.lag, j.F1,
                                        j.F2, j.F3, calls, handOver);
    else if (j.junctionFlags & kJunctionTableRouting)
        Q = RouteTableStorageQuality(Q, j.stepSalinity, j.stepQuality, j.routing, j.lag,
                                     j.feva.rowCount, j.feva.releaseFlow, j.feva.volume, calls, handOver);
    j.reportedStore = j.routing.handOver > 0.0f ? j.routing.routingStore + j.routing.handOver : j.routing.routingStore;
    return Q;
}

// The calibration outflow: a flagged day, once it has counted a release, stays missing.
void countTrueOutflow(JunctionNode& j, float Q, bool badQualityDay) {
    if (badQualityDay || j.trueOutflow.Day < 0.0f) {
        j.trueOutflow.Day = -1.0f;
    } else {
        j.trueOutflow.Day += Q;  // into the month and year once, at the day's roll-up
    }
}

// Without the split: routing, the day's release salinity before losses, the loss model.
float releaseThrough(JunctionNode& j, std::int32_t subStep, std::int32_t subSteps, bool badQualityDay) {
    float Q = routeJunctionFlow(j, j.stepInflow, subStep, subSteps);
    if (Q > 0.0f) {
        j.outflowSalinity.Day =
            (j.dayReleased * j.outflowSalinity.Day + Q * j.stepSalinity) / (j.dayReleased + Q);
        j.outflowQuality.Day =
            (j.dayReleased * j.outflowQuality.Day + Q * j.stepQuality) / (j.dayReleased + Q);
        j.dayReleased += Q;
    }
    if (j.junctionFlags & kJunctionLoss) takeLoss(j, Q, subStep, subSteps);
    if (Q > 0.0f) {
        j.outflow.Day += Q;
        j.stepOutflow = Q;
        countTrueOutflow(j, Q, badQualityDay);
    }
    return Q;
}

// Salinity of the split's outflow Q = D1 + D2 + D3 of one of the day's N sub-steps by the
// salinity option.
float splitSalinity(JunctionNode& j, float Q, float N, float D1, float D2, float D3) {
    switch (j.salinityOption) {
        case 0: return Q > kSmallFlow ? j.groundSalinity : 0.0f;
        case 1: {
            if (!(Q > kSmallFlow && j.contributingArea > kSmallArea)) return 0.0f;
            // The outflow as a depth in millimetres a day over the area credited in this
            // sub-step: the relation is one of daily flows, whatever the sub-steps.
            const float x = Q * N * 1000.0f / j.contributingArea;
            const double exponent =
                x > kSmallStore
                    ? static_cast<double>(j.salinityF1) +
                          static_cast<double>(j.salinityF2) * std::log10(static_cast<double>(x))
                    : static_cast<double>(j.salinityF1) - 4.0 * static_cast<double>(j.salinityF2);
            const float s = NarrowToFloat(std::pow(10.0, exponent));
            if (j.salinityF3 < 1.0f) j.salinityF3 = kDefaultSalinityCap;
            return std::min(s, j.salinityF3);
        }
        case 2:
            return Q > kSmallFlow
                       ? (D1 * j.salinityF1 + D2 * j.salinityF2 + D3 * j.salinityF3) / Q
                       : 0.0f;
        default: return 0.0f;
    }
}

// The share of each ground store that leaves it in a sub-step of `subSteps` a day, worked out
// at the day's first sub-step: the store keeps index^(1/N) of itself a sub-step, so a day of
// sub-steps keeps its discharge index, as a day of one.
[[gnu::noinline]] void leavePerSubStep(JunctionNode& j, std::int32_t subSteps) {
    const std::int32_t n = std::max(subSteps, 1);
    const float indices[] = {j.dischargeIndex1, j.dischargeIndex2, j.dischargeIndex3};
    for (std::size_t s = 0; s < j.subStepLeave.size(); ++s)
        j.subStepLeave[s] =
            n == 1 ? 1.0f - indices[s]
                   : NarrowToFloat(-std::expm1(std::log(static_cast<double>(indices[s])) / static_cast<double>(n)));
    j.subStepLeaveCount = subSteps;
}

// With the split: the inflow recharges three linear stores, whose discharges are the
// outflow; then evaporation from the water surface and the loss model. Kept out of line,
// so that the release without the split saves and restores few registers.
[[gnu::noinline]] float releaseThroughGround(JunctionNode& j, std::int32_t subStep, std::int32_t subSteps,
                           bool badQualityDay) {
    const float N = static_cast<float>(std::max(subSteps, 1));
    float Q = j.stepInflow;

    const float r3 = std::clamp(1.0f - j.rechargeFraction1 - j.rechargeFraction2, 0.0f, 1.0f);
    if (Q > 0.0f) {
        const float T = j.groundStore1 + j.groundStore2 + j.groundStore3;
        j.groundSalinity = (Q * j.stepSalinity + T * j.groundSalinity) / (Q + T);
        j.groundQuality = (Q * j.stepQuality + T * j.groundQuality) / (Q + T);
        j.groundStore1 += j.rechargeFraction1 * Q;
        j.groundStore2 += j.rechargeFraction2 * Q;
        j.groundStore3 += r3 * Q;
    }

    // Each store keeps its discharge index of a day: index^(1/N) of it a sub-step.
    if (subStep == 0 || j.subStepLeaveCount != subSteps) leavePerSubStep(j, subSteps);
    const float D1 = j.subStepLeave[0] * j.groundStore1;
    const float D2 = j.subStepLeave[1] * j.groundStore2;
    const float D3 = j.subStepLeave[2] * j.groundStore3;
    Q = D1 + D2 + D3;

    const float s = splitSalinity(j, Q, N, D1, D2, D3);

    j.groundStore1 -= D1;
    j.groundStore2 -= D2;
    j.groundStore3 -= D3;
    for (float* store : {&j.groundStore1, &j.groundStore2, &j.groundStore3})
        if (*store < kSmallStore) *store = 0.0f;
    j.reportedStore = j.groundStore1 + j.groundStore2 + j.groundStore3;
    if (j.reportedStore < kSmallStore) {
        j.groundSalinity = 0.0f;
        j.groundQuality = 0.0f;
    }

    // Evaporation from a surface of A hectares: A x 10 x depth in mm is kilolitres.
    const float A = j.evapAreaBase + j.evapAreaFactor * FloatPower(Q, j.evapAreaExponent) / 10000.0f;
    float E = A >= kSmallStore ? A * 10.0f * j.dayEvaporation / N : 0.0f;
    if (std::isnan(E)) E = 0.0f;  // an infinite area over a day without evaporation
    float evaporated = 0.0f;
    if (!(E > Q)) {
        Q -= E;
        evaporated = E;
    } else {
        evaporated = Q;
        Q = 0.0f;
    }
    if (Q < kSmallStore) Q = 0.0f;
    j.loss.Day += evaporated;

    if (j.junctionFlags & kJunctionLoss) takeLoss(j, Q, subStep, subSteps);

    if (Q > 0.0f) {
        j.outflowSalinity.Day = (j.outflow.Day * j.outflowSalinity.Day + Q * s) / (Q + j.outflow.Day);
        j.outflowQuality.Day =
            (j.outflow.Day * j.outflowQuality.Day + Q * j.groundQuality) / (Q + j.outflow.Day);
        j.outflow.Day += Q;
        j.stepOutflow = Q;
    } else {
        j.stepOutflow = 0.0f;
    }
    countTrueOutflow(j, Q, badQualityDay);

    j.stepSalinity = s;
    j.stepQuality = j.groundQuality;
    return Q;
}

// Daily roll-up of the outflow with its salinity and quality into one period: a day with
// flow is mixed by volume, using the period's outflow before it grows as the old weight.
void rollOutflowInto(float day, float daySalinity, float dayQuality, float& amount,
                     float& salinity, float& quality) {
    salinity = (day * daySalinity + amount * salinity) / (day + amount);
    quality = (day * dayQuality + amount * quality) / (day + amount);
    amount += day;
}

}  // namespace

void InitJunctionNode(JunctionNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
    node.fevaFile.clear();
}

namespace {

// The split's shares and the loss model's values held within their ranges.
void holdSharesAndLosses(JunctionNode& node) {
    // The split's shares. A negative share would take water out of one store to put it
    // into another, and a negative discharge index would release more than a store holds,
    // so both count as 0.
    for (float* share : {&node.rechargeFraction1, &node.rechargeFraction2, &node.dischargeIndex1,
                         &node.dischargeIndex2, &node.dischargeIndex3})
        *share = std::max(*share, 0.0f);
    if (node.rechargeFraction1 > 1.0f) node.rechargeFraction1 = 1.0f;
    if (node.rechargeFraction1 + node.rechargeFraction2 > 1.0f)
        node.rechargeFraction2 = 1.0f - node.rechargeFraction1;
    for (float* index : {&node.dischargeIndex1, &node.dischargeIndex2, &node.dischargeIndex3})
        if (*index > 1.0f) *index = 1.0f;

    // The loss model's range.
    if (node.baseRecharge < 0.0f) node.baseRecharge = 0.0f;
    if (node.wetnessFactor < 0.0f) node.wetnessFactor = 0.0f;
    if (node.drainDecay < 0.0f) node.drainDecay = 0.5f;
    if (node.minDailyLoss < 0.0f) node.minDailyLoss = 0.0f;
    if (node.minDailyLoss > node.baseRecharge) node.minDailyLoss = node.baseRecharge;
}

// The run starts with every store, line and total empty.
void clearStoresAndTotals(JunctionNode& node) {
    // The run starts with every store, line and total empty.
    node.reportedStore = 0.0f;
    node.groundStore1 = node.groundStore2 = node.groundStore3 = 0.0f;
    node.subStepLeaveCount = 0;
    node.groundSalinity = node.groundQuality = 0.0f;
    node.wetnessStore = 0.0f;
    node.wetnessThisHour = 0.0f;
    node.routing = QualityRoutingState{};
    node.stepInflow = node.stepSalinity = node.stepQuality = 0.0f;
    node.contributingArea = 0.0f;
    node.contributingRain = 0.0f;
    node.lastContributingArea = 0.0f;
    node.stepOutflow = node.lastInflow = 0.0f;
    for (PeriodTotal* total : {&node.contributingRainTotal, &node.outflow, &node.outflowSalinity,
                               &node.outflowQuality, &node.loss, &node.inflow, &node.trueOutflow})
        *total = PeriodTotal{};
}

}  // namespace

void ReadJunctionNode(JunctionNode& node, const TextLines& lines, const std::string& projectFolder,
                      const std::string& fileName, std::int32_t nodeNumber, std::int32_t /*count*/,
                      std::int32_t stepsPerDay, StationTables& stations) {
    node.nodeNumber = nodeNumber;

    node.formatYear = LenientLineInteger(lines, nf::head::formatYear);
    node.positionX = LenientLineNumber(lines, nf::head::positionX);
    node.positionY = LenientLineNumber(lines, nf::head::positionY);
    node.elevation = LenientLineNumber(lines, nf::head::elevation);
    node.iconCode = LenientLineInteger(lines, nf::head::iconCode);
    node.zone = LenientLineInteger(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.stationRain = true;

    node.fevaFile = lines.at(nf::head::fevaFile);
    node.rainMultiplier = LenientLineNumber(lines, nf::head::rainFactor);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = nf::WholeReadingOf(nf::junction::drainTo.bounds[0], LenientLineNumber(lines, nf::junction::drainTo));
    node.evapAreaBase = LenientLineNumber(lines, nf::junction::evapAreaBase);
    node.evapAreaFactor = LenientLineNumber(lines, nf::junction::evapAreaFactor);
    node.evapAreaExponent = LenientLineNumber(lines, nf::junction::evapAreaExponent);
    node.junctionFlags = LenientLineInteger(lines, nf::junction::junctionFlags);
    node.rechargeFraction1 = HeldToFieldBound(LenientLineNumber(lines, nf::junction::rechargeFraction1), fileName,
                                              nf::junction::rechargeFraction1);
    node.rechargeFraction2 = HeldToFieldBound(LenientLineNumber(lines, nf::junction::rechargeFraction2), fileName,
                                              nf::junction::rechargeFraction2);
    node.dischargeIndex1 = LenientLineNumber(lines, nf::junction::dischargeIndex1);
    node.dischargeIndex2 = LenientLineNumber(lines, nf::junction::dischargeIndex2);
    node.dischargeIndex3 = LenientLineNumber(lines, nf::junction::dischargeIndex3);
    node.baseRecharge = LenientLineNumber(lines, nf::junction::baseRecharge);
    node.wetnessFactor = LenientLineNumber(lines, nf::junction::wetnessFactor);
    node.drainDecay = LenientLineNumber(lines, nf::junction::drainDecay);
    node.minDailyLoss = LenientLineNumber(lines, nf::junction::minDailyLoss);
    node.evapMultiplier = 1.0f;

    // Line 32: routing method, three parameters and the delay in sub-steps.
    std::array<float, 12> values{};
    float lead = 0.0f;
    ParseMonthlyList(lines.at(nf::junction::routing), values, lead);
    node.routingMethod = HeldWhole(static_cast<double>(values[0]) + 0.001);
    node.routingParam1 = values[1];
    node.routingParam2 = values[2];
    node.routingParam3 = values[3];
    node.lag = nf::WholeReadingOf(nf::junction::routingDomains[4], values[4]);

    // Line 31: salinity option and its three coefficients.
    values.fill(0.0f);
    ParseMonthlyList(lines.at(nf::junction::salinity), values, lead);
    node.salinityOption = nf::WholeReadingOf(nf::junction::salinityDomain[0], values[0]);
    node.salinityF1 = values[1];
    node.salinityF2 = values[2];
    node.salinityF3 = values[3];

    node.stepsPerDay = stepsPerDay;

    holdSharesAndLosses(node);

    // Working routing parameters; an exponent below 0.01 is taken as 1.
    node.F1 = node.routingParam1;
    // The power laws pass nothing with a first parameter of 0 or below: such a line is
    // refused by name, as the routing page refuses it.
    if (const std::optional<std::string> refusal =
            nf::junction::PowerLawRoutingRefusal(node.junctionFlags, node.routingMethod, static_cast<double>(node.F1)))
        throw LineConversionError({}, nf::junction::routing, *refusal);
    if (node.routingParam2 < 0.01f) node.routingParam2 = 1.0f;
    node.F2 = node.routingParam2;
    node.F3 = node.routingParam3;

    if (node.junctionFlags & kJunctionTableRouting) {
        if (node.fevaFile.find("none") != std::string::npos) {
            hm::showMessage("feva file not provided in routing node \n routing model turned off");
            node.junctionFlags &= ~kJunctionTableRouting;
            node.junctionFlags |= kJunctionNoRouting;
        } else {
            if (ReadJunctionFeva(node.feva, node.fevaFile, projectFolder))
                RequireFevaRows(node.feva, node.fevaFile);
        }
    }

    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
    node.gridCell = 0;

    clearStoresAndTotals(node);
}

void RollUpJunctionDay(JunctionNode& node) {
    node.inflow.RollDay();
    node.loss.RollDay();
    node.contributingRainTotal.RollDay();

    if (node.outflow.Day > kSmallFlow) {
        rollOutflowInto(node.outflow.Day, node.outflowSalinity.Day, node.outflowQuality.Day,
                        node.outflow.Month, node.outflowSalinity.Month, node.outflowQuality.Month);
        rollOutflowInto(node.outflow.Day, node.outflowSalinity.Day, node.outflowQuality.Day,
                        node.outflow.Year, node.outflowSalinity.Year, node.outflowQuality.Year);
    }
    node.outflow.Day = 0.0f;
    node.outflowSalinity.Day = 0.0f;
    node.outflowQuality.Day = 0.0f;
    node.trueOutflow.RollDayUnlessMissing();
    // Water that arrived after the day's last release (from a node placed after this one,
    // round a cycle) stays in stepInflow with its salinity and leaves at the next release.
    node.lastInflow = 0.0f;
    node.stepOutflow = 0.0f;
}

void RollJunctionPeriodTotals(JunctionNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* total : {&node.contributingRainTotal, &node.outflow, &node.outflowSalinity,
                               &node.outflowQuality, &node.loss, &node.inflow})
        total->RollMonth(annualDue, warmUpOver);
    node.trueOutflow.RollMonthNoRun(annualDue);
}

void StepJunctionNode(JunctionNode& node, const StepClock& clock,
                      const ClimateStation& climate, const EvapStation& evap) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t recordMonth = clock.Month;
    if (subStep != 0) return;
    // The station's day, however many steps its records are held in.
    node.dayEvaporation = DayEvaporation(climate, evap, recordMonth) * node.evapMultiplier;
}

void ReleaseJunctionOutflow(JunctionNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t subSteps = clock.SubSteps;
    const bool badQualityDay = clock.BadQualityDay;
    if (subStep == 0) node.dayReleased = 0.0f;
    const float Q = (node.junctionFlags & kJunctionGroundwaterSplit)
                        ? releaseThroughGround(node, subStep, subSteps, badQualityDay)
                        : releaseThrough(node, subStep, subSteps, badQualityDay);

    record.Count = 1;
    record.Destination.fill(kNoNode);
    record.Destination[0] = node.drainTo;
    record.Amount.fill(0.0f);
    record.NetworkTotal[0] = kNetworkMarker0;
    record.NetworkTotal[1] = kNetworkMarker1;
    record.NetworkTotal[2] = node.contributingArea;
    record.NetworkTotal[3] = node.contributingRain;
    node.lastContributingArea = node.contributingArea;
    if (Q > 0.0f) {
        record.Amount[0] = Q;
        record.Salinity[0] = node.stepSalinity;
        record.Quality[0] = node.stepQuality;
    }

    node.contributingArea = 0.0f;
    node.contributingRain = 0.0f;
    node.stepInflow = 0.0f;
    node.stepSalinity = 0.0f;
    node.stepQuality = 0.0f;
}

void ReceiveJunctionInflow(JunctionNode& node, const StepClock& clock,
                           std::int32_t slot, const OutflowRecord& record) {
    const GatheredTotals totals{node.contributingArea, node.contributingRain, &node.contributingRainTotal.Day, true};
    ReceiveAndMix(record, slot, clock.SubStep, kSmallFlow, ReceiveMix::Always,
                  {node.stepInflow, node.stepSalinity, node.stepQuality},
                  &totals, [&](float a, float, float) {
                      node.inflow.Day += a;
                      node.lastInflow = a;
                  });
}

float JunctionWarmUpVolume(const JunctionNode& node) {
    float held = node.groundStore1 + node.groundStore2 + node.groundStore3 + node.routing.routingStore +
                 node.routing.handOver;
    for (float slot : node.routing.lagSlots) held += slot;
    return held;
}

}  // namespace hm::engine
