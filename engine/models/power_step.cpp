// The power node's sub-step: the sources' daily costs spread over the sub-steps, the energy
// credited by users, PV and wind output, the balance against the charged demand, a surplus
// stored in storage order, a deficit covered by the battery and then in supply order, and
// the battery's charging from the grid; with the day roll-up and the month change.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

#include "engine/models/power.h"
#include "engine/models/solar.h"
#include "engine/models/step_clock.h"

namespace hm::engine {
namespace {

constexpr float kTiny = 0.00001f;
constexpr float kSmall = 0.0001f;

EnergySource& source(PowerNode& node, std::int32_t code) { return node.sources[static_cast<std::size_t>(code)]; }

// The hours of the sub-step as a float, for rates given per hour.
float hoursIn(const StepHours& hours) { return static_cast<float>(hours.Count); }

std::array<PeriodTotal*, 37> dayValues(PowerNode& n) {
    return {&n.embodiedCo2, &n.imported,     &n.energySupplied, &n.totalCo2,    &n.totalCost,    &n.generationCost,
            &n.userEnergyCost, &n.pvEnergy,  &n.pvDirect,       &n.pvCost,      &n.directUse,    &n.windEnergy,
            &n.windDirect,  &n.windCost,     &n.batteryOut,     &n.batteryCost, &n.hydrogenOut,  &n.hydrogenCost,
            &n.hydroOut,    &n.hydroCost,    &n.storageOut,     &n.energyStored, &n.surplusLost, &n.saleIncome,
            &n.renewableCo2, &n.fossilOut,   &n.fossilCost,     &n.fossilCo2,   &n.gridBought,   &n.gridCost,
            &n.gridCo2,     &n.ownSupply,    &n.surplus,        &n.gridSteps,   &n.unmet,        &n.chargeBought,
            &n.chargeCost};
}

void clearStepValues(PowerNode& n, bool keepImported) {
    const float imported = n.stepImported;
    n.stepDirectUse = n.stepSupplied = n.stepPv = n.stepWind = n.stepBattery = n.stepImported = n.stepHydrogen =
        n.stepHydro = n.stepFossilAndGrid = n.stepGridBought = n.stepSurplusLost = n.stepStored =
            n.stepBatteryLevel = n.stepSurplus = 0.0f;
    if (keepImported) n.stepImported = imported;
}

// A source's daily asset cost and embodied charge spread over the day's sub-steps.
void spreadDailyAmounts(PowerNode& n, float k) {
    struct Spread {
        std::int32_t code;
        PeriodTotal* cost;
        PeriodTotal* co2;
    };
    const Spread spreads[] = {
        {kPvSource0, &n.pvCost, &n.renewableCo2},     {kWindSource, &n.windCost, &n.renewableCo2},
        {kHydroSource, &n.hydroCost, &n.renewableCo2}, {kBatterySource, &n.batteryCost, &n.renewableCo2},
        {kHydrogenSource, &n.hydrogenCost, &n.renewableCo2}, {kDieselSource, &n.fossilCost, &n.fossilCo2},
        {kGasSource, &n.fossilCost, &n.fossilCo2},
    };
    for (const Spread& s : spreads) {
        const EnergySource& src = source(n, s.code);
        if (!src.on) continue;
        const float cost = k * src.dailyAssetCost;
        const float co2 = k * src.embodiedCharge;
        n.totalCost.Day += cost;
        n.generationCost.Day += cost;
        n.embodiedCo2.Day += co2;
        n.totalCo2.Day += co2;
        s.cost->Day += cost;
        s.co2->Day += co2;
    }
}

// The output of one panel set (kWh in the sub-step).
float panelOutput(PowerNode& n, std::size_t set, const SolarState& sun, float cloud) {
    EnergySource& s = n.sources[set];
    if (s.azimuthTracking > kSmall || s.tiltTracking > kSmall) {
        float facing = s.azimuth;
        if (facing > 180.0f) facing -= 360.0f;
        const float upper = facing + s.azimuthTracking;
        const float lower = facing - s.azimuthTracking;
        float a = sun.azimuthDegrees > upper ? upper : (sun.azimuthDegrees < lower ? lower : sun.azimuthDegrees);
        if (a < 0.0f) a += 360.0f;
        const float low = s.tilt - s.tiltTracking;
        const float high = s.tilt + s.tiltTracking;
        const float t = low > sun.elevationDegrees ? low : (sun.elevationDegrees <= high ? sun.elevationDegrees : high);
        n.panelNormal[set] = PanelNormalFrom(a, t);
    }
    const float c = IncidenceCosine(sun.sunVector, n.panelNormal[set]);
    if (!(c > 0.0f)) return 0.0f;  // the sun is behind the panel
    const float f = ShadeFactor(s.shadeAzimuth, s.shadeArc, s.shadeElevation, s.shadeTransmission,
                                sun.azimuthDegrees, sun.elevationDegrees);
    float p = cloud * sun.intensity * c * s.outEfficiency * s.ratedSize * f;
    if (p > s.outRate) p = s.outRate;
    return p > 0.0f ? p : 0.0f;
}

// The panels' output over the hours of the sub-step: each hour with the sun and cloud of
// that hour, each set's inverter limit holding hour by hour.
float stepPv(PowerNode& n, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station) {
    const StepHours hours = HoursOfStep(clock);
    std::array<float, kPanelSets> output{};
    bool sunUp = false;
    for (std::int32_t k = 0; k < hours.Count; ++k) {
        const std::int32_t hour = hours.First + k;
        const SolarState sun = SunAt(n.latitude, dayOfYear, hour, true);
        if (k == 0) n.sunVector = sun.sunVector;
        if (!sun.up) continue;
        sunUp = true;
        const float cloud = CloudAtHour(station, clock, hour);
        for (std::size_t set = 0; set < kPanelSets; ++set)
            if (n.sources[set].on) output[set] += panelOutput(n, set, sun, cloud);
    }
    if (!sunUp) return 0.0f;
    float sum = 0.0f, cost = 0.0f, co2 = 0.0f;
    for (std::size_t set = 0; set < kPanelSets; ++set) {
        const EnergySource& s = n.sources[set];
        if (!s.on) continue;
        const float p = output[set];
        if (!(p > kTiny)) continue;
        n.stepGeneration += p;
        n.stepCo2 += p * s.co2Factor;
        sum += p;
        cost += p * s.unitEnergyCost;
        co2 += p * s.co2Factor;
    }
    n.pvEnergy.Day += sum;
    n.stepPv = sum;
    n.pvCost.Day += cost;
    n.renewableCo2.Day += co2;
    const float price = sum * n.sources[kPvSource0].unitEnergyCost;
    n.totalCost.Day += price;
    n.generationCost.Day += price;
    return sum;
}

float stepWind(PowerNode& n, const StepClock& clock, const ClimateStation& station) {
    EnergySource& w = source(n, kWindSource);
    // A daily wind run in km becomes a mean speed in km/h (24 hours a day); the turbine's
    // power at that speed runs for every hour of the sub-step.
    const float v = station.HasWind ? station.WindDay / static_cast<float>(kHoursPerDay) : 0.0f;
    float curve = 0.0f;
    if (v < w.upperLimit && w.useCurveFile) curve = SourceCurveValue(w, false, v);
    const float p = std::max(curve * w.turbineSize, 0.0f) * hoursIn(HoursOfStep(clock));
    n.windEnergy.Day += p;
    n.stepWind = p;
    n.windCost.Day += p * w.unitEnergyCost;
    n.renewableCo2.Day += p * w.co2Factor;
    n.stepGeneration += p;
    n.totalCost.Day += p * w.unitEnergyCost;
    n.generationCost.Day += p * w.unitEnergyCost;
    return p;
}

// A purchase from the grid, a backup purchase or the battery's charging alike: its energy
// in the purchases (the power summary's Failure and the backup supply), its cost in the
// grid's cost and the node's total cost, its CO2 in the grid's CO2 and the node's CO2.
void bookGridPurchase(PowerNode& n, float energy, float price, float co2Factor) {
    n.gridBought.Day += energy;
    n.stepGridBought += energy;
    n.gridCost.Day += energy * price;
    n.totalCost.Day += energy * price;
    n.gridCo2.Day += energy * co2Factor;
    n.totalCo2.Day += energy * co2Factor;
}

// The battery charged from the grid in the sub-step's charging hours, at the charging rate
// for each of them and the mean grid price of them. The purchase is booked as a backup
// purchase is, but it delivers nothing to the users: no supplied energy, no grid hours and
// no failed sub-step. Its energy and cost are kept apart as well, for the power summary.
void chargeBatteryFromGrid(PowerNode& n, const StepHours& hours) {
    EnergySource& b = source(n, kBatterySource);
    const EnergySource& grid = source(n, kGridSource);
    if (!BatteryChargesFromGrid(n)) return;
    std::int32_t chargeHours = 0;
    float priceSum = 0.0f;
    for (std::int32_t k = 0; k < hours.Count; ++k) {
        const auto h = static_cast<std::size_t>(hours.First + k);
        if (!b.gridChargeHours[h]) continue;
        ++chargeHours;
        priceSum += grid.gridPrice[h];
    }
    if (chargeHours == 0) return;
    const float room = b.gridChargeLevel * b.ratedSize - b.stored;
    if (!(room > kTiny)) return;
    const float c = std::min(room, b.gridChargeRate * static_cast<float>(chargeHours));
    if (!(c > 0.0f)) return;
    const float bought = c / b.inEfficiency;
    const float p = priceSum / static_cast<float>(chargeHours);
    b.stored += c;
    n.batteryLevel = n.stepBatteryLevel = b.stored;
    bookGridPurchase(n, bought, p, grid.co2Factor);
    n.chargeBought.Day += bought;
    n.chargeCost.Day += bought * p;
}

}  // namespace

float LookupSourceCurve(const PowerNode& node, std::int32_t table, float x) {
    const std::array<float, kHydroTablePoints>* X = nullptr;
    const std::array<float, kHydroTablePoints>* Y = nullptr;
    switch (table) {
        case 3: X = &node.hydroGenPower, Y = &node.hydroGenFlow; break;
        case 4: X = &node.hydroGenFlow, Y = &node.hydroGenPower; break;
        case 5: X = &node.hydroPumpPower, Y = &node.hydroPumpFlow; break;
        case 6: X = &node.hydroPumpFlow, Y = &node.hydroPumpPower; break;
        default: return 0.0f;
    }
    for (std::size_t h = 1; h < kHydroTablePoints; ++h) {
        if (!(x < (*X)[h])) continue;
        const float w = (*X)[h] - (*X)[h - 1];
        const float f = w > kSmall ? (x - (*X)[h - 1]) / w : 0.0f;
        return (*Y)[h - 1] + ((*Y)[h] - (*Y)[h - 1]) * f;
    }
    return (*Y)[kHydroTablePoints - 1];
}

float StoreSurplus(PowerNode& n, float surplus, std::int32_t code, std::int32_t hours) {
    const float stepHours = static_cast<float>(std::max(hours, 1));
    float s = surplus;
    if (!(s > kTiny)) return s;
    switch (code) {
        case kSupplyBattery: {
            EnergySource& b = source(n, kBatterySource);
            if (!b.on || !b.usable) return s;
            // A battery already above its size (grid charging past it) takes nothing more.
            const float room = b.ratedSize - b.stored;
            const float x = room >= 0.0f ? room : 0.0f;
            float stored = 0.0f, used = 0.0f;
            if (s * b.inEfficiency <= x) {
                stored = s * b.inEfficiency;
                used = s;
            } else {
                stored = x;
                used = x / b.inEfficiency;
            }
            b.stored += stored;
            n.energyStored.Day += stored;
            n.stepStored += stored;
            n.batteryLevel = b.stored;
            s = std::max(s - used, 0.0f);
            return s;
        }
        case kSupplyHydro: {
            EnergySource& h = source(n, kHydroSource);
            if (!h.on || !h.usable) return s;
            h.waterMoved = 0.0f;
            // The pump's tables hold power and flow an hour: the surplus is taken as the power
            // of each hour of the sub-step, and the room above and the water below are shared
            // over those hours.
            const float m = std::min({(h.upperLimit - h.stored) / stepHours, h.lowerWater / stepHours, h.inRate});
            if (!(m > kSmall)) return s;
            const float power = s / stepHours;
            // The pump takes the energy of the water it moves: at most its size, and no more
            // than the room above and the water below allow.
            const float w = std::min(LookupSourceCurve(n, 5, power), m) * stepHours;
            const float e = std::min(LookupSourceCurve(n, 6, w / stepHours), power) * stepHours;
            n.energyStored.Day += e;
            n.stepStored += e;
            h.waterMoved = -w;
            return std::max(s - e, 0.0f);
        }
        case kSupplyHydrogen: {
            EnergySource& g = source(n, kHydrogenSource);
            if (!g.on || !g.usable) return s;
            float m = std::min(s * g.inEfficiency / g.fuelEnergy, g.upperLimit - g.stored);
            if (!(m > 0.0f)) return s;
            // The electrolyser takes at most its size in each hour of the sub-step.
            const float size = g.ratedSize * stepHours;
            float u = g.fuelEnergy * m / g.inEfficiency;
            if (u > size) {
                u = size;
                m = g.inEfficiency * size / g.fuelEnergy;
            }
            g.stored += m;
            n.energyStored.Day += g.fuelEnergy * m;
            n.stepStored += g.fuelEnergy * m;
            return std::max(s - u, 0.0f);
        }
        default: return s;
    }
}

namespace {

// Amounts below the smallest kept are taken as none.
float remaining(float v) { return v < kTiny ? 0.0f : v; }

// Energy a source delivers to the node's users in this sub-step, counted in the day's and the
// sub-step's supplied totals.
void countSupplied(PowerNode& n, float energy) {
    n.energySupplied.Day += energy;
    n.stepSupplied += energy;
}

// The turbine's power and water an hour for the deficit's power: as much as the upper store's
// water an hour allows, within the generating size; returned as {water, energy} an hour.
std::pair<float, float> hydroHourRelease(const PowerNode& n, const EnergySource& h, float power, float water) {
    const float p0 = h.ratedSize * h.limitFactor;
    float r = 0.0f, e = 0.0f;
    if (power <= p0) {
        const float q = LookupSourceCurve(n, 3, p0) * power / p0;
        if (q <= water) {
            r = q;
            e = power;
        } else {
            r = water;
            e = q > 0.0f ? power * water / q : 0.0f;
        }
    } else {
        // The turbine gives at most its generating size.
        const float want = std::min(power, h.ratedSize);
        const float q = LookupSourceCurve(n, 3, want);
        if (q <= water) {
            r = q;
            e = want;
        } else {
            const float all = LookupSourceCurve(n, 4, water);
            r = water;
            if (all >= p0) {
                e = all;
            } else {
                const float q2 = p0 > 0.0f ? LookupSourceCurve(n, 3, p0) * want / p0 : 0.0f;
                if (q2 <= water) {
                    e = want;
                    r = q2;
                } else {
                    e = q2 > 0.0f ? want * water / q2 : 0.0f;
                }
            }
        }
    }
    return {r, e};
}

float supplyFromHydro(PowerNode& n, const StepHours& hours, float deficit) {
    EnergySource& h = source(n, kHydroSource);
    if (!h.on || !h.usable) return deficit;
    h.waterMoved = 0.0f;
    // The turbine's tables hold power and flow an hour: the deficit is taken as the
    // power of each hour of the sub-step and the upper store's water is shared over
    // those hours; the energy and water of an hour are then those of the sub-step's.
    const float stepHours = hoursIn(hours);
    const float power = deficit / stepHours;
    const float water = h.stored / stepHours;
    auto [r, e] = hydroHourRelease(n, h, power, water);
    r *= stepHours;
    e *= stepHours;
    // Water is released only for energy delivered.
    if (!(e > kSmall)) return deficit;
    h.waterMoved = r;
    n.hydroOut.Day += e;
    n.stepHydro = e;
    n.storageOut.Day += e;
    countSupplied(n, e);
    h.stored = remaining(h.stored - r);
    return remaining(deficit - e);
}

float supplyFromBattery(PowerNode& n, float d) {
    EnergySource& b = source(n, kBatterySource);
    if (!b.on || !b.usable) return d;
    const float take = std::min(d / b.outEfficiency, b.stored);
    if (!(take > kTiny)) return d;
    const float out = b.outEfficiency * take;
    n.batteryOut.Day += out;
    countSupplied(n, out);
    n.stepBattery = out;
    b.stored = remaining(b.stored - take);
    n.batteryLevel = b.stored;
    return remaining(d - out);
}

float supplyFromHydrogen(PowerNode& n, const StepHours& hours, float d) {
    EnergySource& g = source(n, kHydrogenSource);
    if (!g.on || !g.usable || !(g.stored > kSmall)) return d;
    // The fuel cell gives at most its size in each hour of the sub-step.
    const float x = std::min(d / g.outEfficiency, g.ratedSize * hoursIn(hours));
    const float m = x / g.fuelEnergy;
    float taken = x, used = m;
    if (m > g.stored) {
        taken = g.fuelEnergy * g.stored;
        used = g.stored;
    }
    if (!(used > 0.0f)) return d;
    const float out = taken * g.outEfficiency;
    n.hydrogenOut.Day += out;
    n.stepHydrogen = out;
    n.storageOut.Day += out;
    countSupplied(n, out);
    g.stored = remaining(g.stored - used);
    return remaining(d - out);
}

// A diesel or gas generator, the source of the given code.
float supplyFromGenerator(PowerNode& n, const StepHours& hours, float d, std::int32_t sourceCode) {
    EnergySource& g = source(n, sourceCode);
    if (!g.on || !g.usable) return d;
    // The generator runs at most at its rate in each hour of the sub-step.
    const float p = std::min(d, g.outRate * hoursIn(hours));
    if (!(p > kTiny)) return d;
    const float fuel = p / (g.fuelEnergy * g.outEfficiency);
    const float co2 = fuel * g.co2Factor;
    const float cost = fuel * g.fuelCost;
    n.stepGeneration += p;
    n.stepCo2 += co2;
    n.fossilCo2.Day += co2;
    n.totalCo2.Day += co2;
    n.fossilOut.Day += p;
    n.stepFossilAndGrid += p;
    countSupplied(n, p);
    n.fossilCost.Day += cost;
    n.totalCost.Day += cost;
    n.generationCost.Day += cost;
    return remaining(d - p);
}

// The grid covers the whole deficit; its hours, day and month are counted as grid-supplied.
float supplyFromGrid(PowerNode& n, const StepClock& clock, const StepHours& hours, std::int32_t dayOfYear,
                     float d) {
    const EnergySource& grid = source(n, kGridSource);
    // The grid's price over the sub-step's hours.
    const float p = MeanOverStep(grid.gridPrice, clock);
    const float f = grid.co2Factor;
    n.stepGeneration += d;
    n.stepCo2 += f * d;
    countSupplied(n, d);
    bookGridPurchase(n, d, p, f);
    n.stepFossilAndGrid += d;
    for (std::int32_t k = 0; k < hours.Count; ++k) n.gridHourCount[static_cast<std::size_t>(hours.First + k)] += 1;
    n.gridDayCount[static_cast<std::size_t>(std::clamp(dayOfYear, 0, 366))] += 1;
    n.gridMonthCount[static_cast<std::size_t>(std::clamp(clock.Month, 0, 12))] += 1;
    n.gridSteps.Day += 1.0f;
    return 0.0f;
}

// What the supply order left unmet (the grid left out of the run or out of the order) is a
// failure: it stands where the grid's purchases stand (the failure and its sub-steps, the
// backup supply) but nothing supplied it, so it is no energy delivered and has no cost or CO2.
// It is energy sought all the same, which the power summary counts.
void bookUnmet(PowerNode& n, float d) {
    n.unmet.Day += d;
    n.gridBought.Day += d;
    n.stepGridBought += d;
    n.gridSteps.Day += 1.0f;
}

}  // namespace

float SupplyFromSource(PowerNode& n, const StepClock& clock, std::int32_t dayOfYear, float deficit,
                       std::int32_t code) {
    const StepHours hours = HoursOfStep(clock);
    switch (code) {
        case kSupplyHydro: return supplyFromHydro(n, hours, deficit);
        case kSupplyBattery: return supplyFromBattery(n, deficit);
        case kSupplyHydrogen: return supplyFromHydrogen(n, hours, deficit);
        case kSupplyDiesel:
        case kSupplyGas: return supplyFromGenerator(n, hours, deficit, code + 2);
        case kSupplyGrid: return supplyFromGrid(n, clock, hours, dayOfYear, deficit);
        default: return deficit;
    }
}

bool BatteryHasPriority(const EnergySource& battery) { return battery.batteryPriority > kSmall; }

bool BatteryChargesFromGrid(const PowerNode& node) {
    const EnergySource& b = node.sources[kBatterySource];
    // A grid left out of the run sells nothing, to the battery neither.
    return b.on && b.usable && node.sources[kGridSource].on && b.gridChargeLevel > kSmall && b.gridChargeRate > 0.0f &&
           std::find(b.gridChargeHours.begin(), b.gridChargeHours.end(), true) != b.gridChargeHours.end();
}

void StepPowerNode(PowerNode& n, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station) {
    const float k = 1.0f / static_cast<float>(std::max(clock.SubSteps, 1));
    const StepHours hours = HoursOfStep(clock);
    spreadDailyAmounts(n, k);

    // Energy credited by the users (town exports, users feeding energy in).
    n.imported.Day += n.chargedCredit;
    n.stepGeneration = n.chargedCredit;
    n.totalCost.Day += n.chargedCredit * n.importPrice;
    n.generationCost.Day += n.chargedCredit * n.importPrice;
    n.stepImported = n.chargedCredit;

    const float pv = (n.sourceMask & 1) ? stepPv(n, clock, dayOfYear, station) : 0.0f;
    const float wind = (n.sourceMask & 2) ? stepWind(n, clock, station) : 0.0f;

    const float demand = n.chargedDemand;
    const float generated = n.stepGeneration;
    float d = demand - generated;
    if (generated <= demand) {
        n.directUse.Day += generated;
        n.pvDirect.Day += pv;
        n.windDirect.Day += wind;
        n.stepDirectUse = generated;
    } else {
        n.directUse.Day += demand;
        n.stepDirectUse = demand;
        n.surplus.Day += generated - demand;
        n.stepSurplus = generated - demand;
        if (generated > kSmall) {
            n.pvDirect.Day += pv * demand / generated;
            n.windDirect.Day += wind * demand / generated;
        }
    }

    if (d < kTiny) {
        float s = -d;
        if (s < 0.0f) s = 0.0f;
        n.energySupplied.Day += demand;
        n.ownSupply.Day += demand;
        n.stepSupplied = demand;
        if (!n.storageOrder.empty() && s > kSmall) {
            for (std::size_t i = 0; i < n.storageOrder.size(); ++i) {
                s = StoreSurplus(n, s, n.storageOrder[i], hours.Count);
                if (!(s > kSmall)) break;
            }
        }
        // The surplus is sold to the grid where the grid is in the run.
        const EnergySource& grid = source(n, kGridSource);
        const float price = grid.on ? grid.gridExportPrice : 0.0f;
        n.surplusLost.Day += s;
        n.stepSurplusLost = s;
        n.saleIncome.Day += s * price;
        n.totalCost.Day -= s * price;
        n.generationCost.Day -= s * price;
    } else if (d > kSmall) {
        n.energySupplied.Day += generated;
        n.ownSupply.Day += generated;
        n.stepSupplied = generated;
        EnergySource& b = source(n, kBatterySource);
        if (b.on && b.usable && b.batteryPriority > d && BatteryHasPriority(b)) {
            const float take = std::min(d / b.outEfficiency, b.stored);
            if (take > kTiny) {
                const float out = b.outEfficiency * take;
                n.batteryOut.Day += out;
                n.energySupplied.Day += out;
                n.stepSupplied = generated + out;
                n.stepBattery = out;
                b.stored = b.stored - take < kTiny ? 0.0f : b.stored - take;
                n.batteryLevel = b.stored;
                d = d - out < kTiny ? 0.0f : d - out;
            }
        }
        if (!n.sourceOrder.empty() && d > kSmall) {
            for (std::size_t i = 0; i < n.sourceOrder.size(); ++i) {
                d = SupplyFromSource(n, clock, dayOfYear, d, n.sourceOrder[i]);
                if (!(d > kSmall)) break;
            }
        }
        if (d > kSmall) bookUnmet(n, d);
    }
    // A deficit above 1e-05 but not above 0.0001 is left unbooked.

    for (std::int32_t code : n.storageOrder)
        if (code == kSupplyBattery) chargeBatteryFromGrid(n, hours);
}

void RollUpPowerDay(PowerNode& node) {
    for (PeriodTotal* t : dayValues(node)) t->RollDay();
    clearStepValues(node, false);
}

void RollPowerPeriodTotals(PowerNode& node, bool annualDue, std::int32_t endedMonth, bool warmUpOver) {
    if (warmUpOver && endedMonth >= 1 && endedMonth <= 12) {
        auto& b = node.periodBlocks[static_cast<std::size_t>(endedMonth)];
        const PeriodTotal* totals[17] = {&node.energySupplied, &node.surplus,    &node.gridBought, &node.gridSteps,
                                         &node.pvEnergy,       &node.windEnergy, &node.imported,   &node.batteryOut,
                                         &node.hydroOut,       &node.hydrogenOut, &node.fossilOut, &node.totalCo2,
                                         &node.totalCost,      &node.generationCost, &node.surplusLost,
                                         &node.chargeBought,   &node.chargeCost};
        static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(b)>> == std::size(totals) + 1);
        b[0] += 1.0f;
        for (std::size_t i = 0; i < std::size(totals); ++i) b[i + 1] += totals[i]->Month;
        // The summary's total is the energy sought: the supply and what was left unmet.
        b[1] += node.unmet.Month;
    }
    for (PeriodTotal* t : dayValues(node)) {
        if (t == &node.pvDirect || t == &node.windDirect)
            t->RollMonthNoRun(annualDue);
        else
            t->RollMonth(annualDue, warmUpOver);
    }
}

void ClearPowerStepValues(PowerNode& node) { clearStepValues(node, true); }

float HydroStoredEnergy(const PowerNode& node) {
    const EnergySource& h = node.sources[kHydroSource];
    return h.stored * h.fuelEnergy;
}

}  // namespace hm::engine
