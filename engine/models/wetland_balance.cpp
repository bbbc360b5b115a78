// The wetland's time step: its parcel store, inflow, release, supply given and drawn, the
// daily roll-up and the sub-step's water balance.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/models/step_evaporation.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_draw.h"
#include "engine/models/wetland.h"

namespace hm::engine {
namespace {

// An amount counts in the inflow, the release and the daily roll-up only above this.
constexpr float kSmallFlow = 0.00001f;
// A parcel left with less than this is emptied; a spill or withdrawal stops when less than
// this remains to be taken; a smaller request is none.
constexpr float kTinyAmount = 0.000001f;
// At or below this volume the wetland has no surface: no rain gain, evaporation or seepage.
constexpr float kDryVolume = 0.001f;
// At or below this volume the parcel store is reset to one empty parcel.
constexpr float kEmptyVolume = 0.0000001f;
constexpr float kRainSalinity = 50.0f;
constexpr float kMergeBelow = 100.0f;
constexpr float kSecondsPerDay = 86400.0f;
// February has 28 days in every year.

std::size_t monthIndex(std::int32_t recordMonth) {
    return static_cast<std::size_t>(std::clamp(recordMonth, 1, 12) - 1);
}

// Linear interpolation of one column of the table by volume: the first entry when the
// table is empty or v lies below its first volume, the last row's entry beyond it.
float columnAt(const FevaTable& t, const std::array<float, kFevaRows>& column, float v) {
    const std::int32_t n = std::min(t.rowCount, kFevaRows);
    if (n < 1 || v < t.volume[0]) return column[0];
    for (std::int32_t r = 1; r < n; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (t.volume[i] > v) {
            const float span = t.volume[i] - t.volume[i - 1];
            if (!(span > 0.0f)) return column[i - 1];
            return column[i - 1] + (column[i] - column[i - 1]) * (v - t.volume[i - 1]) / span;
        }
    }
    return column[static_cast<std::size_t>(n - 1)];
}

float levelAt(const WetlandNode& node, float v) { return columnAt(node.feva, node.feva.elevation, v); }

void resetToEmpty(WetlandNode& node) {
    node.parcels.assign(1, WetlandParcel{});
    node.parcels[0].volumeShare = 1.0f;
}

void setShares(WetlandNode& node) {
    if (!(node.volume > 0.0f)) {
        for (WetlandParcel& p : node.parcels) p.areaShare = 0.0f;
        return;
    }
    const float area = WetlandAreaAt(node, node.volume);
    for (WetlandParcel& p : node.parcels) {
        p.areaShare = area * p.volume / node.volume;
        p.volumeShare = p.volume / node.volume;
    }
}

// A day total and its concentrations into the month and year: only a day with flow above
// the small amount counts; the day slots are cleared.
void rollMixedDay(PeriodTotal& amount, PeriodTotal& salinity, PeriodTotal* quality) {
    if (amount.Day > kSmallFlow) {
        salinity.Month = Mixed(amount.Month, salinity.Month, amount.Day, salinity.Day);
        salinity.Year = Mixed(amount.Year, salinity.Year, amount.Day, salinity.Day);
        if (quality) {
            quality->Month = Mixed(amount.Month, quality->Month, amount.Day, quality->Day);
            quality->Year = Mixed(amount.Year, quality->Year, amount.Day, quality->Day);
        }
        amount.AddToPeriods(amount.Day);
    }
    amount.Day = salinity.Day = 0.0f;
    if (quality) quality->Day = 0.0f;
}

// The sub-step's own energy demand: the day's energy spread over the sub-steps, or by the
// hours of the sub-step when there are more than 12 sub-steps.
float ownStepEnergy(const WetlandNode& node, const StepClock& clock) {
    const float base = node.costs.DailyEnergy * node.energyMonthFactor[monthIndex(clock.Month)];
    return OwnEnergyOfStep(base, node.energyHourFraction, clock);
}

// Every parcel's volume times r; the shares stay as they were.
void scaleParcels(WetlandNode& node, float r) {
    for (WetlandParcel& p : node.parcels) p.volume *= r;
}

// Neighbouring parcels that hold less than the merge amount together become one.
void mergeSmallParcels(WetlandNode& node) {
    auto& ps = node.parcels;
    for (std::size_t i = 1; i < ps.size(); ++i) {
        WetlandParcel& newer = ps[i - 1];
        const WetlandParcel& older = ps[i];
        const float sum = newer.volume + older.volume;
        if (!(sum < kMergeBelow)) continue;
        if (sum > 0.0001f) {
            newer.salinity = (newer.volume * newer.salinity + older.volume * older.salinity) / sum;
            newer.qualityCode = (newer.volume * newer.qualityCode + older.volume * older.qualityCode) / sum;
            newer.thirdConcentration =
                (newer.volume * newer.thirdConcentration + older.volume * older.thirdConcentration) / sum;
        }
        newer.volume = sum;
        ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// One portion of a withdrawal, taken from a parcel with its concentrations.
void recordWithdrawal(WetlandNode& node, float q, const WetlandParcel& p) {
    node.supplyOutSalinity.Day = Mixed(node.supplyOut.Day, node.supplyOutSalinity.Day, q, p.salinity);
    node.supplyOutQuality.Day = Mixed(node.supplyOut.Day, node.supplyOutQuality.Day, q, p.qualityCode);
    node.supplyOut.Day += q;
    AddToHeld(node.volume, node.volumeCarry, -q);
    if (!(node.volume > 0.0f)) node.volume = node.volumeCarry = 0.0f;
    node.hourWithdrawalSalinity = Mixed(node.hourWithdrawal, node.hourWithdrawalSalinity, q, p.salinity);
    node.hourWithdrawal += q;
}

}  // namespace

float WetlandAreaAt(const WetlandNode& node, float v) { return columnAt(node.feva, node.feva.surfaceArea, v); }

// ---- Parcels ----

void AddWetlandParcel(WetlandNode& node, float amount, float salinity, float quality) {
    node.stepInflowSalinity = 0.0f;
    node.stepInflowQuality = 0.0f;
    AddToHeld(node.volume, node.volumeCarry, amount);
    const float v = node.volume;

    auto& ps = node.parcels;
    if (ps.empty()) ps.emplace_back();
    WetlandParcel& newest = ps.front();
    if (newest.volume + amount < node.parcelSize || ps.size() >= kMaxWetlandParcels) {
        newest.salinity = Mixed(newest.volume, newest.salinity, amount, salinity);
        newest.qualityCode = Mixed(newest.volume, newest.qualityCode, amount, quality);
        newest.thirdConcentration = 0.0f;
        newest.volume += amount;
    } else {
        for (WetlandParcel& p : ps) p.volumeShare = 0.0f;
        ps.insert(ps.begin(), WetlandParcel{amount, salinity, quality, 0.0f, 0.0f, 0.0f});
    }

    // What exceeds the capacity spills from the oldest parcels towards the newest.
    float spilled = 0.0f, spillSalinity = 0.0f, spillQuality = 0.0f;
    if (v > node.capacity) {
        float x = v - node.capacity;
        while (!ps.empty()) {
            WetlandParcel& oldest = ps.back();
            const float give = std::min(oldest.volume, x);
            spillSalinity = Mixed(spilled, spillSalinity, give, oldest.salinity);
            spillQuality = Mixed(spilled, spillQuality, give, oldest.qualityCode);
            spilled += give;
            if (oldest.volume >= x) {
                oldest.volume -= x;
                if (oldest.volume < kTinyAmount) ps.pop_back();
                break;
            }
            x -= give;
            ps.pop_back();
            if (x < kTinyAmount) break;
        }
        if (ps.empty()) resetToEmpty(node);
    }
    node.stepInflow = spilled;
    node.stepInflowSalinity = spilled > 0.0f ? spillSalinity : 0.0f;
    node.stepInflowQuality = spilled > 0.0f ? spillQuality : 0.0f;
    AddToHeld(node.volume, node.volumeCarry, -spilled);
    setShares(node);
}

void WithdrawFromWetland(WetlandNode& node, float amount) {
    auto& ps = node.parcels;
    if (ps.empty()) return;
    float q = amount;
    bool emptied = false;
    for (std::size_t i = ps.size(); i-- > 0;) {
        WetlandParcel& p = ps[i];
        if (p.volume >= q) {
            p.volume -= q;
            if (q > 0.0f) recordWithdrawal(node, q, p);
            if (p.volume < kTinyAmount) {
                p = WetlandParcel{};
                emptied = true;
            }
            break;
        }
        const float all = p.volume;
        if (all > 0.0f) recordWithdrawal(node, all, p);
        p = WetlandParcel{};
        emptied = true;
        q -= all;
        if (q < kTinyAmount) break;
    }
    if (!emptied) return;
    std::erase_if(ps, [](const WetlandParcel& p) { return !(p.volume > kTinyAmount); });
    if (ps.empty()) ps.emplace_back();
}

// ---- Routing ----

void ReceiveWetlandInflow(WetlandNode& node, const StepClock& clock,
                          std::int32_t slot, const OutflowRecord& record) {
    // The area upstream and its rain are taken at every sub-step and handed on with the
    // sub-step's release, as a join does, so that the nodes below see the area every sub-step.
    const GatheredTotals totals{node.stepUpstreamArea, node.stepUpstreamRain, &node.upstreamRain.Day, true};
    ReceiveAndMix(record, slot, clock.SubStep, kSmallFlow, ReceiveMix::WhenTotalAboveZero,
                  {node.stepInflow, node.stepInflowSalinity, node.stepInflowQuality}, &totals,
                  [&](float a, float s, float) {
                      node.hourInflowSalinity = Mixed(node.hourInflow, node.hourInflowSalinity, a, s);
                      node.hourInflow = a;
                      node.inflow.Day += a;
                  });
}

void ReleaseWetlandOutflow(WetlandNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t subSteps = clock.SubSteps;
    const bool badQualityDay = clock.BadQualityDay;
    if (node.stepInflow > kSmallFlow) {
        AddWetlandParcel(node, node.stepInflow, node.stepInflowSalinity, node.stepInflowQuality);
        const float o = node.stepInflow;
        node.hourOutflowSalinity = Mixed(node.hourOutflow, node.hourOutflowSalinity, o, node.stepInflowSalinity);
        node.hourOutflow = o;
        const float rate = o * static_cast<float>(std::max(subSteps, 1)) / kSecondsPerDay;
        if (rate > node.peakOutflowRate) node.peakOutflowRate = rate;
    }

    record.Count = 1;
    record.Destination.fill(kNoNode);
    record.Destination[0] = node.drainTo;
    record.Amount.fill(0.0f);
    record.Salinity.fill(0.0f);
    record.Quality.fill(0.0f);
    record.NetworkTotal.fill(0.0f);
    record.NetworkTotal[2] = node.stepUpstreamArea;
    record.NetworkTotal[3] = node.stepUpstreamRain;
    if (subStep == 0) node.upstreamArea = node.stepUpstreamArea;

    const float o = node.stepInflow;
    if (o > kSmallFlow) {
        node.outflowSalinity.Day = Mixed(node.outflow.Day, node.outflowSalinity.Day, o, node.stepInflowSalinity);
        node.outflowQuality.Day = Mixed(node.outflow.Day, node.outflowQuality.Day, o, node.stepInflowQuality);
        node.outflow.Day += o;
        if (badQualityDay) {
            node.calibrationOutflow.Day = -1.0f;
        } else {
            node.calibrationOutflow.Day += o;
            node.calibrationOutflow.AddToPeriods(o);
        }
        record.Amount[0] = o;
        record.Salinity[0] = node.stepInflowSalinity;
        record.Quality[0] = node.stepInflowQuality;
        record.NetworkTotal[0] = 20.0f;
        record.NetworkTotal[1] = 1.0f;
    }
    node.stepInflow = node.stepInflowSalinity = node.stepInflowQuality = 0.0f;
    node.stepUpstreamArea = node.stepUpstreamRain = 0.0f;
}

// ---- Supply ----

void RequestWetlandSupply(WetlandNode& node, const StepClock& clock) {
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    float need = node.volume < node.targetVolume[m] ? node.targetVolume[m] - node.volume : 0.0f;
    if (node.supplyInLimit[m] < need) need = node.supplyInLimit[m];
    const float perStep = need / static_cast<float>(std::max(subSteps, 1));
    node.supplyRequest = perStep >= kTinyAmount ? perStep : 0.0f;
}

void DrawWetlandSupply(WetlandNode& node, std::vector<SupplyLink>& links, std::int32_t nodeNumber) {
    float total = 0.0f, salinityMass = 0.0f, qualityMass = 0.0f;
    const SupplyTake take = [&](float amount, float salinity, float quality, float price) {
        node.supplyInSalinity.Day = Mixed(node.supplyIn.Day, node.supplyInSalinity.Day, amount, salinity);
        node.supplyIn.Day += amount;
        node.hourSupplyInSalinity = Mixed(node.hourSupplyIn, node.hourSupplyInSalinity, amount, salinity);
        node.hourSupplyIn += amount;
        node.costOfWater.Day += amount * price;
        total += amount;
        salinityMass += amount * salinity;
        qualityMass += amount * quality;
    };
    SupplyDrawRules rules;
    rules.stopAtOrBelow = 0.00001f;
    DrawBySupplyPriority(links, nodeNumber, node.supplyRequest, node.maxSupplySalinity, node.maxSupplyQuality,
                         rules, take);
    if (total > kTinyAmount) AddWetlandParcel(node, total, salinityMass / total, qualityMass / total);
}

float WetlandOfferedSalinity(const WetlandNode& node, float amount) {
    float left = amount, summed = 0.0f, salt = 0.0f;
    for (auto p = node.parcels.rbegin(); p != node.parcels.rend() && left > 0.0f; ++p) {
        const float part = std::min(p->volume, left);
        summed += part;
        salt += part * p->salinity;
        left -= part;
    }
    return summed > kSmallFlow ? salt / summed : 0.0f;
}

SourceOffer OfferWetlandSupply(WetlandNode& node, const StepClock& clock) {
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    const float above = node.volume - node.minVolume;
    const float limit = node.supplyOutLimit[m] / static_cast<float>(std::max(subSteps, 1)) - node.suppliedToday;
    SourceOffer o;
    o.Available = std::min(above, limit);
    if (o.Available < kTinyAmount) o.Available = 0.0f;
    // The salinity is that of the oldest water, over the amount offered.
    node.offeredSalinity = WetlandOfferedSalinity(node, o.Available);
    o.Salinity = node.offeredSalinity;
    o.Quality = node.parcels.empty() ? 0.0f : node.parcels.front().qualityCode;
    o.Price = node.costs.SalePrice * node.priceMonthFactor[m];
    return o;
}

void DebitWetlandSource(WetlandNode& node, const StepClock& clock, float amount) {
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    WithdrawFromWetland(node, amount);
    node.suppliedToday += amount;
    node.stepEnergy += amount * node.costs.EnergyPerKl;
    node.supplyIncome.Day += amount * node.costs.SalePrice * node.priceMonthFactor[m];
    node.costOfWater.Day += amount * node.costs.OperatingCostPerKl;
}

void RefreshWetlandOfferedSalinity(WetlandNode& node, const StepClock& clock) {
    const std::int32_t subSteps = clock.SubSteps;
    const std::int32_t recordMonth = clock.Month;
    const std::size_t m = monthIndex(recordMonth);
    const float stepLimit = node.supplyOutLimit[m] / static_cast<float>(std::max(subSteps, 1));
    const float amount = std::max(std::min(node.volume - node.minVolume, stepLimit), 0.0f);
    node.offeredSalinity = WetlandOfferedSalinity(node, amount);
}

// ---- Day and period ----

void RollUpWetlandDay(WetlandNode& node) {
    rollMixedDay(node.supplyOut, node.supplyOutSalinity, &node.supplyOutQuality);
    rollMixedDay(node.supplyIn, node.supplyInSalinity, nullptr);
    rollMixedDay(node.outflow, node.outflowSalinity, &node.outflowQuality);

    float salt = 0.0f;
    for (const WetlandParcel& p : node.parcels) salt += p.volume * p.salinity;
    node.storedSalinity = node.volume > kSmallFlow ? salt / node.volume : 0.0f;

    for (PeriodTotal* t : {&node.upstreamRain, &node.inflow, &node.evaporationLoss, &node.seepage, &node.rainGain,
                           &node.rainDepth, &node.evapDepth, &node.costOfWater, &node.supplyIncome, &node.energyUsed,
                           &node.energyCost, &node.co2Produced})
        t->RollDay();

    node.calibrationOutflow.Day = 0.0f;
    node.peakOutflowRate = 0.0f;
    node.stepUpstreamArea = node.stepUpstreamRain = 0.0f;
    // Water that a supply draw pushed over the capacity at the day's last sub-step has left
    // the parcels already: it is kept for the next release instead of being dropped.
    if (!(node.stepInflow > 0.0f)) {
        node.stepInflow = node.stepInflowSalinity = 0.0f;
        node.stepInflowQuality = 1.0f;
    }
}

void RollWetlandPeriodTotals(WetlandNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* t :
         {&node.rainDepth, &node.outflow, &node.outflowSalinity, &node.rainGain, &node.supplyOut,
          &node.supplyOutSalinity, &node.supplyOutQuality, &node.supplyIn, &node.supplyInSalinity, &node.upstreamRain,
          &node.inflow, &node.evaporationLoss, &node.seepage, &node.costOfWater, &node.supplyIncome, &node.energyUsed,
          &node.energyCost, &node.co2Produced})
        t->RollMonth(annualDue, warmUpOver);
    node.calibrationOutflow.RollMonthNoRun(annualDue);
    // The outflow quality mean keeps its last value until a day with flow replaces it.
}

double WetlandWarmUpVolume(const WetlandNode& node) {
    return static_cast<double>(node.volume) + static_cast<double>(node.volumeCarry);
}

// ---- The sub-step's balance ----

void SetWetlandStepEnergy(WetlandNode& node, const StepClock& clock) {
    // Set, not added to: the own step already set this sub-step's demand, and adding it
    // again would charge the power node twice.
    if (node.hasPowerLink) node.stepEnergy = ownStepEnergy(node, clock);
}

float WetlandSeepage(WetlandNode& node, std::int32_t subStep, float area) {
    const float v = node.volume;
    const float r = node.seepageRate, b = node.seepageFactor, x = node.seepageExponent, t = node.seepageThreshold;
    float q = 0.0f;
    switch (node.seepageMethod) {
        case 1: {
            const float rate = (v >= node.capacity || !(node.capacity > 0.0f)) ? r : r * v / node.capacity;
            q = std::clamp(rate - node.seepageStore * b, 0.0f, std::max(v, 0.0f));
            node.seepageStore += q;
            // The store's monthly factor on the day's first sub-step is 1: the store is kept.
            (void)subStep;
            break;
        }
        case 2: {
            const float h = std::max(levelAt(node, v), 0.0f);
            if (!(h > t)) return 0.0f;
            q = std::clamp(r * b * std::pow(h - t, x), 0.0f, std::max(v, 0.0f));
            break;
        }
        case 3: {
            const float h = std::max(levelAt(node, v), 0.0f);
            const float q0 = b >= 0.0001f ? r * std::pow(h * b, x) : r;
            q = std::clamp(q0 * area / 1000.0f, 0.0f, std::max(v, 0.0f));
            break;
        }
        default: return 0.0f;
    }
    return q / static_cast<float>(kHoursPerDay);
}

namespace {

// The parcels kept in step with the volume: emptied with it, or scaled to add up to it.
void keepParcelsWithVolume(WetlandNode& node) {
    if (node.volume <= kEmptyVolume) {
        resetToEmpty(node);
        return;
    }
    float sum = 0.0f;
    for (const WetlandParcel& p : node.parcels) sum += p.volume;
    if (!(sum > 0.0f)) {
        // Parcels that hold nothing while the wetland holds water: the water is the
        // newest parcel's.
        node.parcels.front().volume = node.volume;
        sum = node.volume;
    }
    const float r = node.volume / sum;
    if (r > 1.00001f || r < 0.99999f) scaleParcels(node, r);
    for (WetlandParcel& p : node.parcels) p.volumeShare = p.volume / node.volume;
}

// The climate step's seepage, evaporation and rain on the water surface, and the parcels'
// new volumes and salinities.
void seepEvaporateAndRain(WetlandNode& node, std::int32_t subStep, std::size_t m, float dayShare, float rain,
                          float evaporation) {
    // Surface area and seepage. The seepage methods give an hourly amount; the climate
    // step takes its share of the day's 24, and the seepage leaves the water with its salt.
    float v = node.volume;
    float area = 0.0f;
    if (v > kDryVolume) {
        area = std::max(WetlandAreaAt(node, v), 0.0f);
        const float seep = std::min(WetlandSeepage(node, subStep, area) * static_cast<float>(kHoursPerDay) * dayShare, v);
        node.stepSeepage = seep;
        node.seepage.Day += seep;
        if (seep > 0.0f) {
            scaleParcels(node, (v - seep) / v);
            AddToHeld(node.volume, node.volumeCarry, -seep);
            v = node.volume;
        }
    }

    // Evaporation from and rain on the water surface.
    const float loss = std::min(evaporation * node.evapMonthFactor[m] * area / 1000.0f, v);
    const float gain = rain * area / 1000.0f;
    node.evaporationLoss.Day += loss;
    node.rainGain.Day += gain;

    // The new volume: rain brings salinity 50, evaporation leaves the salt behind.
    if (gain + v - loss < kTinyAmount) {
        resetToEmpty(node);
        node.volume = node.volumeCarry = 0.0f;
    } else {
        AddToHeld(node.volume, node.volumeCarry, gain - loss);
        const float nv = node.volume;
        for (WetlandParcel& p : node.parcels) {
            const float pv = nv * p.volumeShare;
            // A parcel that keeps no water keeps its concentrations: 0/0 has no value.
            if (pv > 0.0f) p.salinity = (p.salinity * p.volume + p.volumeShare * gain * kRainSalinity) / pv;
            p.volume = pv;
        }
        // Small neighbouring parcels merge.
        mergeSmallParcels(node);
    }
}

// Scheduled extraction: the month's share spread over the days and the climate steps of the day.
void extractScheduled(WetlandNode& node, std::size_t m, float days, std::int32_t s, std::int32_t n) {
    if (!(node.annualExtraction > 0.001f)) return;
    const float stepsOfDay = s >= 2 ? static_cast<float>(n) : 1.0f;
    float q = node.annualExtraction * node.extractionMonthFraction[m] / (days * stepsOfDay);
    if (node.volume >= node.minVolume) {
        q = std::min(q, node.volume - node.minVolume);
        if (q > kTinyAmount) WithdrawFromWetland(node, q);
    }
}

}  // namespace

void StepWetlandNode(WetlandNode& node, const StepClock& clock,
                     const ClimateStation& climate, const EvapStation& evap) {
    const std::int32_t subStep = clock.SubStep;
    const std::int32_t recordMonth = clock.Month;
    const std::int32_t subSteps = clock.SubSteps;
    const std::size_t m = monthIndex(recordMonth);
    const float days = kDaysOfMonth[m];
    const std::int32_t s = node.stepsPerDay;
    const std::int32_t n = std::max(subSteps, 1);
    const bool stepRecord = subStep >= 0 && subStep < kHoursPerDay;

    // The sub-step's own energy demand.
    if (node.hasPowerLink) {
        const float own = ownStepEnergy(node, clock);
        node.stepEnergy = n > 12 ? own + node.stepEnergy : own;
    } else {
        node.stepEnergy = 0.0f;
    }

    // Climate: once a day in runs of one record per day, every sub-step otherwise.
    const bool withClimate = (s <= 1 && subStep == 0) || (s >= 2 && stepRecord);
    float rain = 0.0f, evaporation = 0.0f;
    // The climate step's share of the day. With several records a day every sub-step is a
    // climate step, and takes the records in the hours it covers.
    const float dayShare = s >= 2 ? 1.0f / static_cast<float>(n) : 1.0f;
    if (withClimate) {
        node.hourRain = s >= 2 ? SlotsOverStep(climate.RainSteps, s, clock) : climate.RainDay;
        rain = node.rainFactor * node.hourRain;
        evaporation = node.evapFactor * StepEvaporation(climate, evap, clock, s, dayShare);
        node.rainDepth.Day += rain;
        node.evapDepth.Day += evaporation;
    }

    // The day's fixed cost, and the supply given starts again.
    if (subStep == 0) {
        node.costOfWater.Day += node.costs.DailyAssetCost;
        node.suppliedToday = 0.0f;
    }

    keepParcelsWithVolume(node);

    if (!withClimate) return;

    seepEvaporateAndRain(node, subStep, m, dayShare, rain, evaporation);

    extractScheduled(node, m, days, s, n);
}

}  // namespace hm::engine
