// The store's sub-step phases: its own step (rain, evaporation, seepage), the release (spill
// of an on-stream store, diversion of an off-stream store, scheduled release), the receive,
// the energy use, the supply request and the draw, and the store as a supply source.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/models/held_water.h"
#include "engine/models/routing.h"
#include "engine/models/step_clock.h"
#include "engine/models/step_evaporation.h"
#include "engine/models/storage.h"
#include "engine/models/supply_draw.h"

namespace hm::engine {
namespace {

constexpr float kEmptyStore = 0.001f;    // at or below: no area, no rain, no losses
constexpr float kSmallFlow = 0.00001f;   // at or below: nothing mixed or handed on
constexpr float kSmallRequest = 0.000001f;
constexpr float kEmptySource = 0.0001f;  // a source drawn down to this is empty


// Month 1..12 as an index 0..11; a month outside the year is taken as January.
std::size_t monthIndex(std::int32_t month) {
    return (month >= 1 && month <= 12) ? static_cast<std::size_t>(month - 1) : 0;
}

// A value of the station for a sub-step it holds; 0 for one beyond them.
float stationStep(const std::array<float, kHoursPerDay>& values, std::int32_t k) {
    return (k >= 0 && k < kHoursPerDay) ? values[static_cast<std::size_t>(k)] : 0.0f;
}

// Water joining the store's volume with its salinity and quality code.
void addToStore(StorageNode& n, float amount, float s, float q) {
    n.salinity = Mixed(n.volume, n.salinity, amount, s);
    n.qualityCode = Mixed(n.volume, n.qualityCode, amount, q);
    AddToHeld(n.volume, n.volumeCarry, amount);
}

// A non-finite or negative seepage counts as none, and it can never be more than the volume.
float boundedSeepage(float s, float volume) {
    if (!(s > 0.0f)) return 0.0f;
    return std::min(s, volume);
}

// Water the release sends downstream, apart from what is left in stepInflow.
struct Downstream {
    float amount = 0.0f;
    float salt = 0.0f;
    float quality = 0.0f;
    void add(float a, float s, float q) {
        if (a <= 0.0f) return;
        amount += a;
        salt += a * s;
        quality += a * q;
    }
};

// The scheduled release of the sub-step: downstream (mode 1, or while salty) or as supply.
void scheduledRelease(StorageNode& n, std::size_t m, std::int32_t subSteps, Downstream& down) {
    if (n.releaseVolume <= kEmptyStore) return;
    const float share = n.releaseVolume * n.releaseDistribution[m] / kDaysOfMonth[m] / static_cast<float>(subSteps);
    const float room = n.volume - n.minimumVolume;
    float release = 0.0f;
    if (n.releaseMode == 1 || n.releaseOnSalinity == 1) {
        if (n.releaseMode == 1 || n.salinity > n.releaseSalinity) release = std::max(std::min(share, room), 0.0f);
        down.add(release, n.salinity, n.qualityCode);
    } else if (n.releaseMode == 0) {
        release = n.volume >= n.minimumVolume ? share : 0.0f;
        release = std::max(std::min(release, room), 0.0f);
        if (release > 0.0f) {
            n.scheduledRelease.Day += release;
            n.supplyOutSalinity.Day = Mixed(n.supplyOut.Day, n.supplyOutSalinity.Day, release, n.salinity);
            n.supplyOut.Day += release;
            n.stepSupplyOut = release;
            n.stepSupplyOutSalinity = n.salinity;
        }
    }
    AddToHeld(n.volume, n.volumeCarry, -release);
    if (n.volume <= 0.0f) n.volume = n.volumeCarry = 0.0f;
}

void releaseOnStream(StorageNode& n, const StepClock& clock) {
    const float arrived = n.stepInflow;
    if (n.volume + arrived > kSmallFlow) {
        addToStore(n, arrived, n.stepInflowSalinity, n.stepInflowQuality);
    } else {
        AddToHeld(n.volume, n.volumeCarry, arrived);  // a trace: kept without mixing, so no water is lost
    }
    n.stepInflow = 0.0f;
    SpillStorageExcess(n, clock);
    n.inflowKept.Day += arrived - n.stepInflow;
    n.inflowKeptSalinity.Day = n.salinity;
    // The spill leaves with the store's water.
    n.stepInflowSalinity = n.salinity;
    n.stepInflowQuality = n.qualityCode;
}

void releaseOffStream(StorageNode& n, std::size_t m, std::int32_t subSteps, Downstream& down) {
    const auto steps = static_cast<float>(subSteps);
    float excess = 0.0f;
    if (n.volume > n.fullVolume) {
        excess = n.volume - n.fullVolume;
        down.add(excess, n.salinity, n.qualityCode);
        n.volume = n.fullVolume;
    }
    // Stream and sump water mix before the pump takes from them.
    if (n.stepInflow > kSmallFlow && n.sumpCapacity > 0.0001f) {
        const float both = n.stepInflow + n.sumpVolume;
        const float s = (n.stepInflow * n.stepInflowSalinity + n.sumpVolume * n.sumpSalinity) / both;
        const float q = (n.stepInflow * n.stepInflowQuality + n.sumpVolume * n.sumpQuality) / both;
        n.stepInflowSalinity = n.sumpSalinity = s;
        n.stepInflowQuality = n.sumpQuality = q;
    }
    if (n.stepInflow + n.sumpVolume <= kSmallFlow) return;

    float cap = n.divertRate[m] / steps;
    if ((n.storageFlags & kStorageFlagRoomOnly) != 0) cap = std::min(cap, std::max(n.fullVolume - n.volume, 0.0f));

    const float need = n.baseflowToPass[m];
    float avail = n.stepInflow;
    if (need > kSmallFlow) avail = n.stepInflow - std::max(need / steps - excess, 0.0f);

    if ((n.storageFlags & kStorageFlagMakeUpBase) != 0 && avail < kSmallRequest) {
        const float shortfall = -avail;
        if (n.sumpVolume >= shortfall) {
            down.add(shortfall, n.sumpSalinity, n.sumpQuality);
            n.sumpVolume -= shortfall;
            if (n.sumpVolume < kSmallFlow) n.sumpVolume = 0.0f;
        } else {
            down.add(n.sumpVolume, n.sumpSalinity, n.sumpQuality);
            const float rest = shortfall - n.sumpVolume;
            n.sumpVolume = 0.0f;
            if (rest > kSmallRequest) {
                const float take = std::min(rest, n.volume);
                down.add(take, n.salinity, n.qualityCode);
                AddToHeld(n.volume, n.volumeCarry, -take);
            }
        }
    }
    avail = std::max(avail, 0.0f);

    float divertible = 0.0f;
    if (n.stepInflowSalinity > n.maxSupplySalinity || n.stepInflowQuality > n.maxSupplyQuality) {
        down.add(n.sumpVolume, n.sumpSalinity, n.sumpQuality);
        n.sumpVolume = 0.0f;
    } else {
        divertible = avail * n.divertFraction[m] * n.monthOn[m];
    }

    float diverted = 0.0f;
    if (divertible > kSmallFlow) {
        const float limit = std::max(std::min(cap, n.maxDiversionRate / steps), 0.0f);
        if (n.sumpCapacity <= kSmallFlow) {
            diverted = std::min(limit, divertible);
            n.stepInflow -= diverted;
        } else {
            const float intake = std::min(n.sumpCapacity + limit - n.sumpVolume, divertible);
            n.stepInflow -= intake;
            if (limit <= intake) {
                diverted = limit;
                n.sumpVolume += intake - limit;
            } else if (n.sumpVolume > limit - intake) {
                diverted = limit;
                n.sumpVolume -= limit - intake;
            } else {
                diverted = n.sumpVolume + intake;
                n.sumpVolume = 0.0f;
            }
        }
    }
    if (diverted > kSmallFlow) {
        addToStore(n, diverted, n.stepInflowSalinity, n.stepInflowQuality);
        n.inflowKeptSalinity.Day = Mixed(n.inflowKept.Day, n.inflowKeptSalinity.Day, diverted, n.stepInflowSalinity);
        n.inflowKept.Day += diverted;
        n.stepInflowKept += diverted;
    } else if (diverted > 0.0f) {
        AddToHeld(n.volume, n.volumeCarry, diverted);  // a trace taken from the stream still belongs to the store
    }
}

}  // namespace

// Each model gives the seepage of an hour, a 24th (kHoursPerDay) of its day's.
float StorageSeepage(StorageNode& n, std::int32_t subStep, std::int32_t model, float area) {
    switch (model) {
        case 1: {
            float g = n.volume >= n.fullVolume ? n.seepP1 : n.seepP1 * n.volume / n.fullVolume;
            g = std::max(g - n.seepStore * n.seepP2, 0.0f);
            const float s = boundedSeepage(g, n.volume);
            n.seepStore += s;
            if (subStep == 0) n.seepStore *= n.seepP3;
            return s / static_cast<float>(kHoursPerDay);
        }
        case 2: {
            const float level = std::max(StorageLevel(n, n.volume), 0.0f);
            if (level <= n.seepP4) return 0.0f;
            const float s = std::pow(level - n.seepP4, n.seepP3) * n.seepP1 * n.seepP2;
            return boundedSeepage(s, n.volume) / static_cast<float>(kHoursPerDay);
        }
        case 3: {
            float g = n.seepP1;
            if (n.seepP4 >= 0.0001f) {
                const float level = std::max(StorageLevel(n, n.volume), 0.0f);
                g = n.seepP1 * std::pow(level * n.seepP2, n.seepP3);
            }
            return boundedSeepage(area * g / 1000.0f, n.volume) / static_cast<float>(kHoursPerDay);
        }
        case 0: n.stepSeepage = 0.0f; return 0.0f;
        default: return 0.0f;
    }
}

void StepStorageNode(StorageNode& n, const StepClock& clock,
                     const ClimateStation& climate, const EvapStation& evap) {
    const std::int32_t k = clock.SubStep;
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    if (n.StorageType == kStorageExternal) {
        // An external store has no rain, evaporation or seepage: only its daily cost, and
        // its day's supply limit starts again.
        if (k == 0) {
            n.costOfWater.Day += n.costs.DailyAssetCost;
            n.suppliedToday = 0.0f;
        }
        return;
    }
    const bool daily = n.stepsPerDay == 1;
    // With several records a day a sub-step takes the records in the hours it covers.
    n.stationStepRain =
        daily ? stationStep(climate.RainSteps, k) : SlotsOverStep(climate.RainSteps, n.stepsPerDay, clock);
    const bool workedOut = !daily || k == 0;
    float rain = 0.0f;
    float evaporation = 0.0f;
    if (workedOut) {
        // With one record a day the day is worked out at once; with several each sub-step
        // takes its own part.
        const float dayShare = daily ? 1.0f : 1.0f / static_cast<float>(std::max(clock.SubSteps, 1));
        rain = daily ? n.rainFactor * climate.RainDay : n.stationStepRain * n.rainFactor;
        evaporation = n.evapFactor * StepEvaporation(climate, evap, clock, n.stepsPerDay, dayShare);
        n.rainDepth.Day += rain;
        n.evapDepth.Day += evaporation;
    }
    if (k == 0) {
        n.suppliedToday = 0.0f;
        n.costOfWater.Day += n.costs.DailyAssetCost;
    }
    if (workedOut) {
        // With one climate record a day, the day's rain, evaporation and seepage are worked
        // out at the first sub-step and reach the volume in equal parts over the day's
        // sub-steps, so the volume gets what the totals report whatever their number. With
        // several records a day each sub-step takes the records of its hours, and the
        // seepage models' 24th of a day becomes the sub-step's share of the day.
        const float parts = static_cast<float>(std::max(clock.SubSteps, 1));
        const float seepShare = static_cast<float>(kHoursPerDay) / parts;
        n.stepSeepage = n.stepEvaporation = n.stepRain = n.stepLoss = 0.0f;
        float area = 0.0f;
        if (n.volume > kEmptyStore) {
            area = StorageSurfaceArea(n, n.volume);
            float seep = StorageSeepage(n, k, n.seepageModel, area);
            float daySeep = 0.0f;
            if (daily) {
                const float hours = static_cast<float>(kHoursPerDay);
                if (hours * seep > n.volume) seep = n.volume / hours;
                daySeep = hours * seep;
                seep *= seepShare;
            } else {
                seep *= seepShare;
                if (seep > n.volume) seep = n.volume;
                daySeep = seep;
            }
            n.stepSeepage = seep;
            float evapVolume = n.evapMonthFactor[m] * evaporation * area / 1000.0f;
            evapVolume = std::max(std::min(evapVolume, n.volume - daySeep), 0.0f);
            n.stepEvaporation = daily ? evapVolume / parts : evapVolume;
            n.stepLoss = n.stepSeepage + n.stepEvaporation;
        }
        const float rainVolume = area * rain / 1000.0f;
        n.rainGain.Day += rainVolume;
        n.stepRain = daily ? rainVolume / parts : rainVolume;
    }
    // The sub-step's part of the day's rain always reaches the volume; its parts of the day's
    // seepage and evaporation leave it, and are booked, only as far as the volume and that
    // rain hold them: a supply that emptied the store earlier in the day leaves nothing for
    // them to take. With one sub-step (or a record a sub-step) they are never cut.
    const float held = n.volume + n.stepRain;
    const float seepTaken = std::min(n.stepSeepage, std::max(held, 0.0f));
    const float evapTaken = std::min(n.stepEvaporation, std::max(held - seepTaken, 0.0f));
    n.seepage.Day += seepTaken;
    n.losses.Day += seepTaken + evapTaken;
    const float w = n.volume + n.stepRain - evapTaken - seepTaken;
    if (w > kEmptyStore) {
        n.salinity = ((n.volume - seepTaken) * n.salinity + n.stepRain * n.rainSalinity) / w;
        // The day's rain and losses come in equal small parts: the carry keeps their sum.
        AddToHeld(n.volume, n.volumeCarry, n.stepRain - evapTaken - seepTaken);
    } else {
        n.volume = n.volumeCarry = 0.0f;
        n.salinity = 0.0f;
    }
}

void SpillStorageExcess(StorageNode& n, const StepClock& clock) {
    float spill = 0.0f;
    if (n.volume > n.fullVolume) {
        const float excess = n.volume - n.fullVolume;
        // The power laws give a day's outflow and the table an hour's, worked off in the
        // routing calls of the sub-step.
        const std::int32_t calls = RoutingCallsOfStep(clock.SubStep, clock.SubSteps);
        const float handOver = RoutingHandOverOfStep(clock.SubStep, clock.SubSteps);
        switch (n.RoutingMethodCode) {
            case 0: spill = excess; break;
            case 1:
                spill = StorageOutflowImplicit(excess, n.outletF1, n.outletF2, n.outletF3, calls, handOver,
                                               &n.spillWaiting);
                break;
            case 6:
                spill = StorageOutflowPower(excess, n.outletF1, n.outletF2, n.outletF3, calls, handOver,
                                            &n.spillWaiting);
                break;
            case 8: {
                const FevaTable& t = n.fevaTable;
                spill = StorageOutflowTable(n.volume, excess, std::min(t.rowCount, kFevaRows), t.releaseFlow,
                                            t.volume, calls, handOver, &n.spillWaiting);
                break;
            }
            default: spill = 0.0f; break;
        }
        // No outflow method may take more than lies above the full volume.
        spill = std::clamp(std::isfinite(spill) ? spill : 0.0f, 0.0f, excess);
    } else {
        // Nothing above the outlet: nothing of the last outflow is still on its way out.
        n.spillWaiting = 0.0f;
    }
    AddToHeld(n.volume, n.volumeCarry, -spill);
    n.stepInflow = spill;
    n.stepOutflow = spill;
}

void ReleaseStorageOutflow(StorageNode& n, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t k = clock.SubStep;
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const bool badQualityDay = clock.BadQualityDay;
    const std::size_t m = monthIndex(recordMonth);
    const std::int32_t steps = subSteps > 0 ? subSteps : 1;
    Downstream down;
    if (n.StorageType != kStorageExternal) {
        scheduledRelease(n, m, steps, down);
        if ((n.storageFlags & kStorageFlagOffstream) == 0)
            releaseOnStream(n, clock);
        else
            releaseOffStream(n, m, steps, down);
    }

    record.Count = 1;
    record.Destination = {n.drainTo, 0, 0, 0};
    record.Amount.fill(0.0f);
    record.Salinity.fill(0.0f);
    record.Quality.fill(0.0f);
    // The area upstream is taken in at the day's first sub-step and handed on at every one,
    // so a node below sees the same area whatever the sub-steps.
    if (k == 0) n.contributingArea = n.stepContributingArea;
    record.NetworkTotal = {20.0f, 1.0f, n.contributingArea, n.stepContributingRain};

    const float total = down.amount + n.stepInflow;
    if (total > kSmallFlow) {
        const float salt = down.salt + n.stepInflow * n.stepInflowSalinity;
        const float quality = down.quality + n.stepInflow * n.stepInflowQuality;
        n.outflowSalinity.Day = Mixed(n.outflow.Day, n.outflowSalinity.Day, total, salt / total);
        n.outflowQuality.Day = Mixed(n.outflow.Day, n.outflowQuality.Day, total, quality / total);
        n.outflow.Day += total;
        n.stepOutflowSalinity = (salt + n.stepOutflow * n.stepOutflowSalinity) / (total + n.stepOutflow);
        n.stepOutflow = total;
        if (!badQualityDay) {
            n.calibrationOutflow.Day += total;
            n.calibrationOutflow.AddToPeriods(total);
        } else {
            n.calibrationOutflow.Day = -1.0f;
        }
        record.Amount[0] = total;
        record.Salinity[0] = salt / total;
        record.Quality[0] = quality / total;
    }
    if (k >= 0 && k < kHoursPerDay) {
        n.subStepOutflows[static_cast<std::size_t>(k)] = total > kSmallFlow ? total : 0.0f;
        n.subStepVolumes[static_cast<std::size_t>(k)] = n.volume;
    }
    n.stepInflow = n.stepInflowSalinity = n.stepInflowQuality = 0.0f;
    n.stepContributingArea = n.stepContributingRain = 0.0f;
}

void ReceiveStorageInflow(StorageNode& n, const StepClock& clock, std::int32_t slot, const OutflowRecord& r) {
    const GatheredTotals totals{n.stepContributingArea, n.stepContributingRain, &n.contributingRain.Day};
    ReceiveAndMix(r, slot, clock.SubStep, kSmallFlow, ReceiveMix::WhenTotalAboveZero,
                  {n.stepInflow, n.stepInflowSalinity, n.stepInflowQuality},
                  &totals, [&](float a, float s, float) {
                      n.lastInflowSalinity = Mixed(n.lastInflow, n.lastInflowSalinity, a, s);
                      n.lastInflow = a;
                      n.inflow.Day += a;
                  });
}

void SetStorageStepEnergy(StorageNode& n, const StepClock& clock) {
    if (!n.hasPowerLink) return;
    const float e = n.costs.DailyEnergy * n.monthEnergyFactor[monthIndex(clock.Month)];
    const float own = OwnEnergyOfStep(e, n.hourEnergyShare, clock);
    // Up to 12 sub-steps the share replaces the step's energy; from 13 on it is added to it.
    n.stepEnergy = clock.SubSteps <= 12 ? own : n.stepEnergy + own;
}

void RequestStorageSupply(StorageNode& n, const StepClock& clock) {
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    const float target = n.targetVolume[m];
    float request = target > n.volume ? target - n.volume : 0.0f;
    request = std::min(request, n.supplyRateLimit[m] / static_cast<float>(subSteps > 0 ? subSteps : 1));
    n.supplyRequest = request < kSmallRequest ? 0.0f : request;
}

void DrawStorageSupply(StorageNode& n, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    const SupplyDrawRules rules{false, false, 0.0001f};
    DrawBySupplyPriority(links, nodeNumber, n.supplyRequest, n.maxSupplySalinity, n.maxSupplyQuality, rules,
                         [&n](float amount, float s, float q, float price) {
                             addToStore(n, amount, s, q);
                             n.supplyInSalinity.Day = Mixed(n.supplyIn.Day, n.supplyInSalinity.Day, amount, s);
                             n.supplyIn.Day += amount;
                             n.stepSupplyInSalinity = Mixed(n.stepSupplyIn, n.stepSupplyInSalinity, amount, s);
                             n.stepSupplyIn += amount;
                             n.costOfWater.Day += amount * price;
                         });
}

SourceOffer OfferStorageSupply(const StorageNode& n, const StepClock& clock) {
    const std::int32_t recordMonth = clock.Month;
    SourceOffer o;
    const float aboveMinimum = std::max(n.volume - n.minimumVolume, 0.0f);
    const float leftToday = std::max(n.supplyFromDayLimit - n.suppliedToday, 0.0f);
    o.Available = std::min(aboveMinimum, leftToday);
    o.Salinity = n.salinity;
    o.Quality = n.qualityCode;
    o.Price = n.costs.SalePrice * n.salePriceFactor[monthIndex(recordMonth)];
    return o;
}

void DebitStorageSource(StorageNode& n, const StepClock& clock, float a, float s) {
    const std::int32_t recordMonth = clock.Month;
    AddToHeld(n.volume, n.volumeCarry, -a);
    if (n.volume <= kEmptySource) {
        n.volume = n.volumeCarry = 0.0f;
        n.salinity = 0.0f;
    }
    n.supplyOutSalinity.Day = Mixed(n.supplyOut.Day, n.supplyOutSalinity.Day, a, s);
    n.supplyOut.Day += a;
    n.stepSupplyOutSalinity = Mixed(n.stepSupplyOut, n.stepSupplyOutSalinity, a, s);
    n.stepSupplyOut += a;
    n.suppliedToday += a;
    n.suppliedThisStep += a;
    n.stepEnergy += a * n.costs.EnergyPerKl;
    n.recoveredCost.Day += a * n.costs.SalePrice * n.salePriceFactor[monthIndex(recordMonth)];
    n.costOfWater.Day += a * n.costs.OperatingCostPerKl;
}

}  // namespace hm::engine
