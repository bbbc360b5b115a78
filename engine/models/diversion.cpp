#include "engine/models/diversion.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/input/value_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/readers.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Smallest diversion or pass-on counted in the totals, smallest day mixed into the month.
constexpr float kSmallFlow = 0.00001f;
// Smallest sump capacity that counts as a sump.
constexpr float kSmallSump = 0.000001f;
// Salinity the inflow takes at the start of each day, before anything arrives.
constexpr float kDayStartSalinity = 50.0f;
// Markers every receive sets.
constexpr float kReceiveMarker1 = 20.0f;
constexpr float kReceiveMarker2 = 10.0f;
constexpr float kSecondsPerDay = 86400.0f;

// A line of a leading value and twelve monthly factors: the leading value (1 when the line
// has none) and the twelve products.
void readMonthlyLine(const TextLines& lines, std::size_t line, float& lead,
                     std::array<float, 12>& monthly) {
    monthly = MonthlyValuesTimesLead(lines.at(line), lead);
}

// The day's amount and its two means go into one period's: the means by volume with the
// period's amount as the old weight.
void rollInto(float dayAmount, float daySalinity, float dayQuality, float& amount, float& salinity,
              float& quality) {
    const float total = amount + dayAmount;
    salinity = (amount * salinity + dayAmount * daySalinity) / total;
    quality = (amount * quality + dayAmount * dayQuality) / total;
    amount = total;
}

void rollMixedDay(PeriodTotal& amount, PeriodTotal& salinity, PeriodTotal& quality) {
    if (amount.Day > kSmallFlow) {
        rollInto(amount.Day, salinity.Day, quality.Day, amount.Month, salinity.Month, quality.Month);
        rollInto(amount.Day, salinity.Day, quality.Day, amount.Year, salinity.Year, quality.Year);
    }
    amount.Day = salinity.Day = quality.Day = 0.0f;
}

// A day total joined by an amount at a salinity and quality code.
void addMixed(PeriodTotal& amount, PeriodTotal& salinity, PeriodTotal& quality, float added, float s,
              float q) {
    const float total = amount.Day + added;
    salinity.Day = (amount.Day * salinity.Day + added * s) / total;
    quality.Day = (amount.Day * quality.Day + added * q) / total;
    amount.Day = total;
}

// What the pump delivers in the sub-step out of the wanted diversion W at pump rate f,
// and what the stream gives up for it (the sump, if any, takes up the difference).
struct PumpResult {
    float fromStream = 0.0f;
    float delivered = 0.0f;
};

PumpResult pump(DiversionNode& node, float W, float f) {
    PumpResult r;
    if (node.sumpSize > kSmallSump) {
        float& e = node.sumpContent;
        // The stream gives what the sump can take while the pump draws f.
        const float C = std::min(W, f + node.sumpSize - e);
        r.fromStream = C;
        if (C >= f) {
            e += C - f;
            r.delivered = f;
        } else if (e >= f - C) {
            e -= f - C;
            r.delivered = f;
        } else {
            r.delivered = e + C;
            e = 0.0f;
        }
    } else {
        r.fromStream = std::min(W, f);
        r.delivered = r.fromStream;
    }
    return r;
}

}  // namespace

void InitDiversionNode(DiversionNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void ReadDiversionNode(DiversionNode& node, const TextLines& lines, const std::string& fileName,
                       std::int32_t /*count*/, std::int32_t stepsPerDay, StationTables& stations) {
    node.formatYear = StrictLineInteger(lines, nf::head::formatYear);
    node.positionX = StrictLineNumber(lines, nf::head::positionX);
    node.positionY = StrictLineNumber(lines, nf::head::positionY);
    node.elevation = StrictLineNumber(lines, nf::head::elevation);
    if (IsKeyword(lines.at(nf::head::kindWord), "weir")) node.weirCode = kDiversionWeirCode;
    node.typeCode = StrictLineInteger(lines, nf::head::typeCode);
    node.iconCode = StrictLineInteger(lines, nf::head::iconCode);
    node.zone = StrictLineInteger(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.keptFactor = StrictLineNumber(lines, nf::diversion::keptFactor);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);
    node.divertTo = StrictLineInteger(lines, nf::diversion::divertTo);
    node.keptCode = StrictLineInteger(lines, nf::diversion::keptCode);
    node.sumpSize = HeldNotNegative(StrictLineNumber(lines, nf::diversion::sumpSize), fileName, nf::diversion::sumpSize,
                                    "sump size");
    (void)lines.at(nf::diversion::unusedCostLine);  // read and not kept: the file must still have it
    node.salinityLimit = StrictLineNumber(lines, nf::diversion::salinityLimit);
    node.qualityLimit = StrictLineNumber(lines, nf::diversion::qualityLimit);
    node.options = StrictLineInteger(lines, nf::diversion::options);

    // Line 34: bit 11 (2048) is January, down to bit 0 for December.
    const std::int32_t mask = StrictLineInteger(lines, nf::diversion::monthMask);
    for (std::size_t m = 0; m < 12; ++m)
        node.monthMask[m] = (mask & (1 << (11 - m))) != 0 ? 1.0f : 0.0f;

    readMonthlyLine(lines, nf::diversion::maxDivertRate, node.maxDivertRate, node.monthlyMaxRate);
    readMonthlyLine(lines, nf::diversion::baseflow, node.baseflow, node.monthlyBaseflow);
    readMonthlyLine(lines, nf::diversion::divertFraction, node.divertFraction, node.monthlyDivertFraction);

    node.stepsPerDay = stepsPerDay;
    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);

    // The run starts with an empty sump, no inflow and every total at 0.
    node.sumpContent = 0.0f;
    node.stepInflow = node.stepSalinity = node.stepQuality = 0.0f;
    node.contributingArea = node.contributingRain = node.areaOfDay = 0.0f;
    node.lastInflow = 0.0f;
    for (PeriodTotal* total :
         {&node.diverted, &node.divertedSalinity, &node.divertedQuality, &node.passedOn,
          &node.passedOnSalinity, &node.passedOnQuality, &node.inflow, &node.contributingRainTotal,
          &node.trueOutflow, &node.peakFlow})
        *total = PeriodTotal{};
    node.dayDiverted = node.dayPassedOn = 0.0f;
}

void RollUpDiversionDay(DiversionNode& node) {
    rollMixedDay(node.diverted, node.divertedSalinity, node.divertedQuality);
    rollMixedDay(node.passedOn, node.passedOnSalinity, node.passedOnQuality);
    node.contributingRainTotal.RollDay();
    node.inflow.RollDay();

    node.trueOutflow.RollDayUnlessMissing();
    node.peakFlow.Day = 0.0f;
    node.dayDiverted = node.dayPassedOn = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(node.stepInflow > 0.0f)) {
        node.stepInflow = 0.0f;
        node.stepQuality = 0.0f;
        node.stepSalinity = kDayStartSalinity;
    }
    node.contributingArea = node.contributingRain = 0.0f;
    node.diverted.Step = node.passedOn.Step = 0.0f;
    node.lastInflow = 0.0f;
}

void RollDiversionPeriodTotals(DiversionNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* total : {&node.passedOn, &node.passedOnSalinity, &node.diverted,
                               &node.divertedSalinity, &node.contributingRainTotal, &node.inflow})
        total->RollMonth(annualDue, warmUpOver);
    node.trueOutflow.RollMonthNoRun(annualDue);
    // The quality means and the peak rates are not rolled over: the quality means keep
    // their last value until a day with flow replaces it.
}

void ReleaseDiversionOutflow(DiversionNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const bool badQualityDay = clock.BadQualityDay;
    const float c = node.stepInflow;
    const float s = node.stepSalinity;
    const float q = node.stepQuality;
    float pass = 0.0f;
    float delivered = 0.0f;

    if (c + node.sumpContent > 0.0f) {
        const float n = static_cast<float>(std::max(subSteps, 1));
        float W = 0.0f;
        float f = 0.0f;
        // A month outside the calendar diverts nothing.
        if (recordMonth >= 1 && recordMonth <= 12) {
            const auto m = static_cast<std::size_t>(recordMonth - 1);
            W = std::max(c - node.monthlyBaseflow[m] / n, 0.0f) * node.monthlyDivertFraction[m] *
                node.monthMask[m];
            f = node.monthlyMaxRate[m] / n;
        }
        if (s > node.salinityLimit || q > node.qualityLimit) W = 0.0f;
        // A negative fraction or rate would send water upstream, and a fraction above 1 or
        // a negative baseflow would divert more than arrived: the stream gives between
        // nothing and all it carries, and the pump never runs backwards.
        W = std::clamp(W, 0.0f, c);
        f = std::max(f, 0.0f);

        const PumpResult r = pump(node, W, f);
        delivered = r.delivered;
        pass = c - r.fromStream;

        node.dayDiverted += delivered;
        node.dayPassedOn += pass;
        node.diverted.Step += delivered;
        node.passedOn.Step += pass;
        const float rate = pass * n / kSecondsPerDay;
        for (float* peak : {&node.peakFlow.Day, &node.peakFlow.Month, &node.peakFlow.Year})
            if (rate > *peak) *peak = rate;
        if (delivered > kSmallFlow)
            addMixed(node.diverted, node.divertedSalinity, node.divertedQuality, delivered, s, q);
        if (pass > kSmallFlow) {
            addMixed(node.passedOn, node.passedOnSalinity, node.passedOnQuality, pass, s, q);
            // The day's value is the sum of its sub-steps' pass-on; a flagged day, once it
            // has counted a release, stays missing.
            if (badQualityDay || node.trueOutflow.Day < 0.0f) {
                node.trueOutflow.Day = -1.0f;
            } else {
                node.trueOutflow.Day += pass;  // into the month and year once, at the day's roll-up
            }
        }
    }

    record.Count = 2;
    record.Destination.fill(kNoNode);
    record.Destination[0] = node.drainTo;
    record.Destination[1] = node.divertTo;
    record.Amount.fill(0.0f);
    if (pass > 0.0f) {
        record.Amount[0] = pass;
        record.Salinity[0] = s;
        record.Quality[0] = q;
    }
    if (delivered > 0.0f) {
        record.Amount[1] = delivered;
        record.Salinity[1] = s;
        record.Quality[1] = q;
    }
    if (subStep == 0) node.areaOfDay = node.contributingArea;
    record.NetworkTotal[0] = 0.0f;
    record.NetworkTotal[1] = 0.0f;
    record.NetworkTotal[2] = node.contributingArea;
    record.NetworkTotal[3] = node.contributingRain;

    node.stepInflow = node.stepSalinity = node.stepQuality = 0.0f;
    node.receiveMarker1 = node.receiveMarker2 = 0.0f;
    node.contributingArea = node.contributingRain = 0.0f;
}

void ReceiveDiversionInflow(DiversionNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record) {
    // The area upstream and its rain are taken at every sub-step and handed on with the
    // sub-step's release, as a join does, so that the nodes below see the area every sub-step.
    const GatheredTotals totals{node.contributingArea, node.contributingRain, &node.contributingRainTotal.Day, true};
    ReceiveAndMix(record, slot, clock.SubStep, 0.0, ReceiveMix::Always,
                  {node.stepInflow, node.stepSalinity, node.stepQuality}, &totals,
                  [&](float b, float, float) {
                      node.receiveMarker1 = kReceiveMarker1;
                      node.receiveMarker2 = kReceiveMarker2;
                      node.inflow.Day += b;
                      node.lastInflow = b;
                  });
}

float DiversionWarmUpVolume(const DiversionNode& node) { return node.sumpContent; }

}  // namespace hm::engine
