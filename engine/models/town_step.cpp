// The town's day roll-up and month change, its own sub-step (runoff, routing into tanks and
// exits, spill and release, demand), and its release and receive.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/models/step_evaporation.h"
#include "engine/models/step_clock.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

constexpr float kSmall = 0.00001f;  // volumes at or below are not routed, spilled or mixed
constexpr float kTiny = 0.0001f;

std::size_t monthSlot(std::int32_t month) { return static_cast<std::size_t>(std::clamp(month, 1, 12) - 1); }

float hourEntry(const std::array<float, kHoursPerDay>& values, std::int32_t subStep) {
    return subStep >= 0 && subStep < kHoursPerDay ? values[static_cast<std::size_t>(subStep)] : 0.0f;
}

// A volume with its salinity and quality into a tank or an exit (the reader refuses any
// other target of an element whose water is routed).
void routeInto(TownNode& n, std::int32_t target, float volume, float salinity, float quality) {
    if (IsTownTank(target)) {
        TownElement& t = n.elements[static_cast<std::size_t>(target)];
        float v = t.heldVolume;
        MixInto(v, t.heldSalinity, volume, salinity);
        v = t.heldVolume;
        MixInto(v, t.heldQualityCode, volume, quality);
        t.heldVolume = v;
    } else if (IsTownExit(target)) {
        const auto x = static_cast<std::size_t>(target) - kStormExit;
        float v = n.exitVolume[x];
        MixInto(v, n.exitSalinity[x], volume, salinity);
        v = n.exitVolume[x];
        MixInto(v, n.exitQuality[x], volume, quality);
        n.exitVolume[x] = v;
    }
}

// A day's amount into its month and year with its volume-weighted concentrations; a day
// at or below the threshold is not added.
void rollMixed(PeriodTotal& amount, PeriodTotal& c1, PeriodTotal* c2) {
    if (amount.Day > kSmall) {
        for (PeriodTotal* c : {&c1, c2}) {
            if (!c) continue;
            float m = amount.Month;
            MixInto(m, c->Month, amount.Day, c->Day);
            float y = amount.Year;
            MixInto(y, c->Year, amount.Day, c->Day);
        }
        amount.AddToPeriods(amount.Day);
    }
    amount.Day = 0.0f;
    c1.Day = 0.0f;
    if (c2) c2->Day = 0.0f;
}

// The rain excess of an impervious surface for the sub-step's rain. The initial loss is a
// day's: with sub-daily rain the day's first rain fills it, sub-step by sub-step, and every
// day starts it empty, so that a day's excess is the daily form's.
float surfaceRunoff(TownElement& el, float rain, bool dailyRain, bool firstSubStep) {
    float excess = 0.0f;
    if (dailyRain) {
        excess = std::max(0.0f, rain - el.initialLoss) * el.ongoingFraction;
    } else {
        if (firstSubStep) el.lossStore = 0.0f;
        const float room = std::max(el.initialLoss - el.lossStore, 0.0f);
        if (rain <= room) {
            el.lossStore += rain;
        } else {
            el.lossStore = el.initialLoss;
            excess = (rain - room) * el.ongoingFraction;
        }
    }
    return excess * el.connectedFraction * el.area / 1000.0f;
}

const std::array<float, kHoursPerDay>& seasonPattern(std::int32_t month, const std::array<float, kHoursPerDay>& daily,
                                           const std::array<float, kHoursPerDay>& winter, const std::array<float, kHoursPerDay>& summer) {
    if (month == 12 || month == 1 || month == 2) return summer;
    if (month >= 6 && month <= 8) return winter;
    return daily;
}

}  // namespace

float TownTankVolume(const TownNode& n) {
    float v = 0.0f;
    for (std::size_t t = kTank1; t <= kTank4; ++t) v += n.elements[t].heldVolume;
    return v;
}

float TankReleaseOfStep(const TownElement& tank, std::int32_t subSteps) {
    // Judged on the water the tank holds once the sub-step's uses drew: a tank at or above its
    // capacity spills its whole detention space (above capacity x retain fraction); below it, it
    // releases at most its release rate, an hour's, given over the day's sub-steps (24 / N hours a
    // sub-step, so a day of 24 sub-steps releases the rate as read in each). Nothing is carried
    // from one sub-step to the next: a day of one sub-step, which sees the day's water at once,
    // stands full more often than a day of many (docs/node-files.md measures it).
    const float over = tank.heldVolume - tank.capacity * tank.retainFraction;
    if (!(over > kSmall)) return 0.0f;
    if (tank.heldVolume >= tank.capacity) return over;
    const float hoursOfStep = static_cast<float>(kHoursPerDay) / static_cast<float>(std::max(subSteps, 1));
    return std::min(over, tank.releaseRate * hoursOfStep);
}

void RollUpTownDay(TownNode& n) {
    // The sewer's salinity and quality become means over the sewer volume; mixed before the
    // volume's own roll-up, so the month and year volumes are the old weights.
    n.blackDrainSalinity.RollDayMean(n.blackDrain);
    n.blackDrainQuality.RollDayMean(n.blackDrain);
    n.perviousLoss.RollDay();
    for (PeriodTotal* t : {&n.externalDemand, &n.totalDemand, &n.runoff, &n.blackDrain, &n.greyDrain, &n.roofDrain,
                           &n.inflowReceived, &n.rain, &n.rfroRain, &n.losses, &n.energyDemand, &n.waterCost, &n.energyTo,
                           &n.energyCost, &n.pvTotal, &n.pvDirect, &n.battEnergy, &n.solarExport, &n.pvExportValue,
                           &n.refEnergy, &n.intnEnergyCost, &n.houseEmbodied, &n.demandCost, &n.purchaseCo2,
                           &n.refCo2})
        t->RollDay();
    for (std::size_t e = kTank1; e <= kIndustryUse; ++e) {
        n.elements[e].internalSupplied.RollDay();
        n.elements[e].externalSupplied.RollDay();
    }
    rollMixed(n.drainOut, n.drainOutSalinity, &n.drainOutQuality);
    rollMixed(n.internalSupply, n.internalSupplySalinity, nullptr);
    rollMixed(n.supplyTo, n.supplyToSalinity, nullptr);
    n.trueDrain.Day = 0.0f;
    n.drainOutHourly = 0.0f;
    ClearTownStepValues(n);
}

void RollTownPeriodTotals(TownNode& n, bool annualDue, std::int32_t endedMonth, bool warmUpOver) {
    for (std::size_t e = kDrinking; e <= kIndustryUse; ++e) {
        n.elements[e].internalSupplied.RollMonth(annualDue, warmUpOver);
        n.elements[e].externalSupplied.RollMonth(annualDue, warmUpOver);
    }
    for (std::size_t e = kTank1; e <= kTank4; ++e) n.elements[e].internalSupplied.RollMonthNoRun(annualDue);
    for (PeriodTotal* t : {&n.rain, &n.drainOut, &n.drainOutSalinity, &n.blackDrain, &n.runoff, &n.internalSupply,
                           &n.supplyTo, &n.roofDrain, &n.greyDrain, &n.inflowReceived, &n.waterCost, &n.totalDemand,
                           &n.externalDemand, &n.purchaseCo2, &n.refCo2, &n.rfroRain, &n.losses})
        t->RollMonth(annualDue, warmUpOver);
    // The drainage quality and the supply salinities keep their means until the next day
    // with flow replaces them; the sewer's means and the calibration drainage have no run
    // total.
    n.perviousLoss.RollMonthNoRun(annualDue);
    n.blackDrainSalinity.RollMonthNoRun(annualDue);
    n.blackDrainQuality.RollMonthNoRun(annualDue);
    n.trueDrain.RollMonthNoRun(annualDue);

    // The energy quantities: the ended month into its summary block once the warm-up is over.
    const std::array<PeriodTotal*, 11> summary{&n.energyDemand, &n.energyTo, &n.pvDirect, &n.battEnergy,
                                                &n.solarExport, &n.pvTotal, &n.energyCost, &n.demandCost,
                                                &n.pvExportValue, &n.intnEnergyCost, &n.refEnergy};
    if (warmUpOver && endedMonth >= 1 && endedMonth <= 12) {
        TownSummaryBlock& block = n.monthlySummary[static_cast<std::size_t>(endedMonth)];
        block[0] += 1.0f;
        for (std::size_t k = 0; k < summary.size(); ++k) block[k + 1] += summary[k]->Month;
    }
    for (PeriodTotal* t : summary) t->RollMonth(annualDue, warmUpOver);
    n.houseEmbodied.RollMonth(annualDue, warmUpOver);
}

void ComputeTownDemand(TownNode& n, const StepClock& clock, std::int32_t dayOfWeek) {
    const std::size_t m = monthSlot(clock.Month);
    const std::int32_t steps = std::max(clock.SubSteps, 1);
    const float f = 1.0f / static_cast<float>(steps);
    for (std::size_t e = kDrinking; e <= kIndustryUse; ++e) {
        TownElement& use = n.elements[e];
        use.stepDemand = 0.0f;
        if (!use.shown) continue;
        use.stepDemand = use.demand * use.monthlyFactors[m] * f;
        if (e == kGarden || e == kIndustryUse) use.stepDemand /= kDaysOfMonth[m];
    }

    n.stepEnergyOut = 0.0f;
    if (n.hasPowerLink) {
        const bool second = dayOfWeek > n.firstSetDaysPerWeek;
        const float base =
            n.costs.DailyEnergy * (second ? n.secondMonthlyEnergyFactors[m] : n.monthlyEnergyFactors[m]);
        float demand = base;
        if (steps >= 2 && steps <= 12) {
            demand = base * f;
        } else if (steps >= 13) {
            const auto& pattern =
                second ? seasonPattern(clock.Month, n.secondDailyEnergyPattern, n.secondWinterDailyEnergyPattern,
                                       n.secondSummerDailyEnergyPattern)
                       : seasonPattern(clock.Month, n.dailyEnergyPattern, n.winterDailyEnergyPattern,
                                       n.summerDailyEnergyPattern);
            demand = base * SumOverStep(pattern, clock);
        }
        const auto add = [&n](float e) {
            n.stepEnergyDemand += e;
            n.energyDemand.Day += e;
            n.stepEnergyOut += e;
        };
        n.stepEnergyDemand = 0.0f;
        add(demand);
        // The heating, cooling and vehicle loads: the day's load shared by its 24-hour
        // pattern, each sub-step taking the hours it covers.
        if (n.houseLoadFlags & 1) {
            const auto& pattern = (clock.Month >= 6 && clock.Month <= 8) ? n.heatingDailyPattern
                                                                         : n.heatingSecondDailyPattern;
            add(n.heatingDailyEnergy * n.heatingMonthlyFactors[m] * SumOverStep(pattern, clock));
        }
        if (n.houseLoadFlags & 2)
            add(n.coolingDailyEnergy * n.coolingMonthlyFactors[m] * SumOverStep(n.coolingDailyPattern, clock));
        if (n.houseLoadFlags & 4)
            add(n.vehicleDailyEnergy * n.vehicleMonthlyFactors[m] * SumOverStep(n.vehicleDailyPattern, clock));
    }
    n.stepEnergyWork = 0.0f;
}

void StepTownNode(TownNode& n, const StepClock& clock, std::int32_t dayOfWeek, const ClimateStation& climate,
                   const EvapStation& evap) {
    const std::int32_t s = clock.SubStep;
    const std::int32_t steps = std::max(clock.SubSteps, 1);
    const float r = 1.0f / static_cast<float>(steps);
    const bool dailyRain = n.stepsPerDay <= 1;
    const bool rainStep = dailyRain ? s == 0 : true;

    float rain = 0.0f;
    // With sub-daily rain the station's day is held in its records-a-day slots; a sub-step
    // takes what falls in the hours it covers.
    n.stationStepRain =
        dailyRain ? hourEntry(climate.RainSteps, s) : SlotsOverStep(climate.RainSteps, n.stepsPerDay, clock);
    if (rainStep) {
        rain = (dailyRain ? climate.RainDay : n.stationStepRain) * n.rainMultiplier;
        n.rain.Day += rain;
    }
    if (s == 0) n.rfroNodeRain = clock.MonthIncluded ? climate.RainDay * n.rfroArea : 0.0f;

    if (rainStep) {
        // The pervious model's evaporation: with daily records it runs once a day, on the
        // day's; otherwise the sub-step's share r of a daily figure, or a station's sub-daily
        // slots, which are already shares of the day.
        const float evaporation = StepEvaporation(climate, evap, clock, n.stepsPerDay, dailyRain ? 1.0f : r);
        // What the surfaces make is routed whole: at once with sub-daily rain, in equal parts
        // over the day's sub-steps with daily rain.
        const float share = dailyRain ? r : 1.0f;
        for (std::size_t e : {std::size_t{kRoof1}, std::size_t{kRoof2}, std::size_t{kPave1}, std::size_t{kPave2},
                              std::size_t{kIndustryUse}}) {
            TownElement& el = n.elements[e];
            if (!el.shown) continue;
            const float v = surfaceRunoff(el, rain, dailyRain, s == 0);
            n.runoff.Day += v;
            el.runoffStep = v * share;
        }
        TownElement& pervious = n.elements[kPervious];
        if (PerviousAreaRuns(pervious)) {
            // Only the runoff enters the town's water: what the pervious model evaporates or
            // loses from its stores never left the rain, which no column of the town counts,
            // so it stays out of the losses, as with every pervious model.
            const float depth = PerviousRunoff(n, s, rain, evaporation, ModelCallsPerDay(n.stepsPerDay, steps));
            const float v = depth * pervious.area / 1000.0f;
            n.runoff.Day += v;
            pervious.runoffStep = v * share;
            const float x = depth > kTiny ? pervious.salinityFactor1 + pervious.salinityFactor2 * std::log10(depth)
                                          : pervious.salinityFactor1 - 4.0f * pervious.salinityFactor2;
            pervious.runoffSalinity = std::min(std::pow(10.0f, x), pervious.salinityFactor3);
        }
    }

    ComputeTownDemand(n, clock, dayOfWeek);

    for (std::size_t e : {std::size_t{kRoof1}, std::size_t{kRoof2}, std::size_t{kPave1}, std::size_t{kPave2},
                          std::size_t{kIndustryUse}}) {
        const TownElement& el = n.elements[e];
        if (el.shown && el.runoffStep > kSmall)
            routeInto(n, el.drainTarget, el.runoffStep, el.generatedSalinity, el.generatedQualityCode);
    }
    const TownElement& pervious = n.elements[kPervious];
    if (pervious.shown && pervious.runoffStep > kSmall)
        routeInto(n, kQualityExit, pervious.runoffStep, pervious.runoffSalinity, pervious.heldQualityCode);

    for (std::size_t e : {std::size_t{kDrinking}, std::size_t{kWashing}, std::size_t{kToilet},
                          std::size_t{kIndustryUse}}) {
        TownElement& use = n.elements[e];
        if (!use.shown || !(use.usedWater > kSmall)) continue;
        routeInto(n, use.drainTarget, use.usedWater, use.generatedSalinity, use.generatedQualityCode);
        use.usedWater = 0.0f;
    }

    // The uses draw on their own tanks before the tanks spill: a step's roof water and the
    // step's uses meet in the tank, so that what spills is what the tank cannot hold after
    // the step's uses, the same whether a day is one step or many.
    FillUsesFromTanks(n);

    for (std::size_t t = kTank1; t <= kTank4; ++t) {
        TownElement& tank = n.elements[t];
        if (!tank.shown) continue;
        const float spill = TankReleaseOfStep(tank, steps);
        tank.heldVolume -= spill;
        if (spill > kSmall) routeInto(n, tank.drainTarget, spill, tank.heldSalinity, tank.heldQualityCode);
    }

    float salt = 0.0f;
    float volume = 0.0f;
    for (std::size_t t = kTank1; t <= kTank4; ++t) {
        const TownElement& tank = n.elements[t];
        if (!tank.shown || !(tank.heldVolume > kTiny)) continue;
        salt += tank.heldVolume * tank.heldSalinity;
        volume += tank.heldVolume;
    }
    n.tankSalinity = volume > 0.0f ? salt / volume : 0.0f;
}

void ReleaseTownOutflow(TownNode& n, const StepClock& clock, OutflowRecord& record) {
    const float storm = n.exitVolume[0];
    if (storm > kSmall) {
        float v = n.drainOut.Day;
        MixInto(v, n.drainOutSalinity.Day, storm, n.exitSalinity[0]);
        v = n.drainOut.Day;
        MixInto(v, n.drainOutQuality.Day, storm, n.exitQuality[0]);
        n.drainOut.Day = v;
        n.drainOutHourly += storm;
    }
    if (n.exitVolume[1] > kSmall) n.roofDrain.Day += n.exitVolume[1];
    if (n.exitVolume[2] > kSmall) n.greyDrain.Day += n.exitVolume[2];
    const float sewer = n.exitVolume[3];
    if (sewer > kSmall) {
        float v = n.blackDrain.Day;
        MixInto(v, n.blackDrainSalinity.Day, sewer, n.exitSalinity[3]);
        v = n.blackDrain.Day;
        MixInto(v, n.blackDrainQuality.Day, sewer, n.exitQuality[3]);
        n.blackDrain.Day = v;
    }
    if (clock.BadQualityDay || n.trueDrain.Day < 0.0f) {
        n.trueDrain.Day = -1.0f;
    } else {
        n.trueDrain.Day += storm;
        n.trueDrain.AddToPeriods(storm);
    }

    record.ResetForRelease();
    record.Salinity.fill(0.0f);
    record.Quality.fill(0.0f);
    record.Count = 4;
    record.Destination = {n.stormDestination, n.drainDestination, n.greyDestination, n.blackDestination};
    for (std::size_t x = 0; x < 4; ++x) {
        if (!(n.exitVolume[x] > 0.0f)) continue;
        record.Amount[x] = n.exitVolume[x];
        record.Salinity[x] = n.exitSalinity[x];
        record.Quality[x] = n.exitQuality[x];
    }
    // The area upstream is taken in at the day's first sub-step; the town hands on that area
    // with its own at every one.
    n.rfroRain.Day += n.rfroNodeRain;
    if (clock.SubStep == 0) n.rfroTotalArea = n.rfroUpstreamArea + n.rfroArea;
    record.NetworkTotal = {20.0f, 1.0f, n.rfroTotalArea, n.rfroNodeRain + n.rfroUpstreamRain};

    n.exitVolume.fill(0.0f);
    n.exitSalinity.fill(0.0f);
    n.exitQuality.fill(0.0f);
    n.rfroUpstreamArea = n.rfroUpstreamRain = n.rfroNodeRain = 0.0f;
}

void ReceiveTownInflow(TownNode& n, const StepClock& clock, std::int32_t slot, const OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    if (slot < 0 || slot > 3) return;
    // The water joins exit 14 + slot; only slot 0 carries the network totals on.
    const auto x = static_cast<std::size_t>(slot);
    const GatheredTotals totals{n.rfroUpstreamArea, n.rfroUpstreamRain, &n.rfroRain.Day};
    const std::optional<float> v =
        ReceiveAndMix(record, slot, subStep, 0.0, ReceiveMix::WhenTotalAboveZero,
                      {n.exitVolume[x], n.exitSalinity[x], n.exitQuality[x]},
                      slot == 0 ? &totals : nullptr, [&](float taken, float, float) { n.inflowReceived.Day += taken; });
    if (slot == 0) {
        if (!(subStep == 0 && n.stepsPerDay == 1)) n.drainToStep = *v;
    } else if (slot == 1) {
        n.drainToStep = *v;
    }
}

void ClearTownStepValues(TownNode& n) {
    n.drainToStep = 0.0f;
    n.stepEnergyOut = 0.0f;
    n.purchaseStep = 0.0f;
    n.pvDirectStep = 0.0f;
    n.battEnergyStep = 0.0f;
    n.solarExportStep = 0.0f;
    n.pvTotalStep = 0.0f;
}

}  // namespace hm::engine
