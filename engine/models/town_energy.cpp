// The town houses' rooftop panels and battery in each sub-step.

#include "engine/models/town_energy.h"

#include <algorithm>
#include <array>

#include "engine/models/solar.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

constexpr std::size_t kHouseBattery = 4;

bool monthBit(std::int32_t bits, std::int32_t month) {
    return month >= 1 && month <= 12 && ((bits >> (month - 1)) & 1);
}

// The panels' energy over the hours of the sub-step (each hour the town's clock hour, without
// the equation of time), set by set, each inverter's limit holding hour by hour.
std::array<float, 4> panelsOverStep(const TownNode& n, const StepClock& clock, const StepHours& hours,
                                    std::int32_t dayOfYear, const ClimateStation& station) {
    const auto& sources = n.energySources;
    std::array<float, 4> delivered{};
    for (std::int32_t hk = 0; hk < hours.Count; ++hk) {
        const std::int32_t hour = hours.First + hk;
        const SolarState sun = SunAt(n.latitude, dayOfYear, hour, false);
        if (!sun.up) continue;
        const float cloud = CloudAtHour(station, clock, hour);
        std::array<float, 4> output{};
        for (std::size_t k = 0; k < 4; ++k) {
            const HouseEnergySource& s = sources[k];
            if (!s.on) continue;
            const float c = IncidenceCosine(sun.sunVector, n.panelNormal[k]);
            if (!(c > 0.0f)) continue;
            const float f = ShadeFactor(s.shadeAzimuth, s.shadeArc, s.shadeElevation, s.shadeTransmission,
                                        sun.azimuthDegrees, sun.elevationDegrees);
            output[k] = std::max(cloud * sun.intensity * c * s.outEfficiency * s.ratedSize * f, 0.0f);
        }
        if (!(output[0] + output[1] + output[2] + output[3] > 0.00001f)) continue;
        // A set that shares another set's inverter hands its output over; a set naming itself
        // (or no set) keeps its own inverter.
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t share = sources[k].inverterShare;
            if (!sources[k].on || share < 0 || share > 3 || static_cast<std::size_t>(share) == k) continue;
            output[static_cast<std::size_t>(share)] += output[k];
            output[k] = 0.0f;
        }
        for (std::size_t k = 0; k < 4; ++k)
            if (output[k] > 0.0f) delivered[k] += std::min(output[k], sources[k].outRate);
    }
    return delivered;
}

// Panel output above the demand: the battery keeps what it can and the rest is exported.
void storeSurplus(TownNode& n, const StepHours& hours, float pv, float d0) {
    HouseEnergySource& battery = n.energySources[kHouseBattery];
    n.pvDirect.Day += d0;
    n.pvDirectStep = d0;
    n.stepEnergyWork = d0;
    float e = pv - d0;
    if (battery.on && battery.inEfficiency > 0.0f) {
        // The battery keeps the surplus times its charging efficiency, as from the grid,
        // at most its charging rate in each hour of the sub-step and its room; what it
        // keeps costs that over the efficiency of the surplus.
        const float rate = battery.inRate * static_cast<float>(hours.Count);
        const float limit = std::min(rate, battery.ratedSize - battery.stored);
        const float kept = e * battery.inEfficiency;
        if (kept <= limit) {
            battery.stored += std::max(kept, 0.0f);
            e = 0.0f;
        } else {
            const float c = std::max(limit, 0.0f);
            battery.stored += c;
            e = std::max(e - c / battery.inEfficiency, 0.0f);
        }
    }
    n.exportCredit = e;
    n.solarExport.Day += e;
    n.solarExportStep = e;
}

// Demand above the panel output: the battery charges from the grid in its hours and months
// (raising the demand), or else covers the shortfall outside its avoided hours.
void coverShortfall(TownNode& n, const StepClock& clock, const StepHours& hours, float pv, float d0,
                    float& demand) {
    HouseEnergySource& battery = n.energySources[kHouseBattery];
    // The hours of the sub-step in which the battery may charge from the grid, and those in
    // which it is kept from covering demand.
    std::int32_t chargeHours = 0;
    std::int32_t avoidHours = 0;
    for (std::int32_t hk = 0; hk < hours.Count; ++hk) {
        const auto h = static_cast<std::size_t>(hours.First + hk);
        if (battery.gridChargeHours[h]) ++chargeHours;
        if (battery.avoidBatteryHours[h]) ++avoidHours;
    }
    if (monthBit(battery.gridChargeMonths, clock.Month) && chargeHours > 0) {
        const float room = std::max(battery.ratedSize * battery.gridChargeLevel - battery.stored, 0.0f);
        const float g = std::min(room, battery.gridChargeRate * static_cast<float>(chargeHours));
        if (g > 0.00001f) {
            demand += g;
            battery.stored += g * battery.inEfficiency;
            return;
        }
    }
    float shortfall = d0 - pv;
    if (shortfall <= 0.001f) return;
    // The demand of the avoided hours is left to the power node.
    if (monthBit(battery.avoidBatteryMonths, clock.Month) && avoidHours > 0) {
        if (avoidHours >= hours.Count) return;
        shortfall *= static_cast<float>(hours.Count - avoidHours) / static_cast<float>(hours.Count);
    }
    if (!(battery.outEfficiency > 0.0f)) return;
    const float take = std::min(shortfall / battery.outEfficiency, battery.stored);
    if (!(take > 0.00001f)) return;
    const float out = take * battery.outEfficiency;
    n.battEnergy.Day += out;
    n.battEnergyStep = out;
    battery.stored -= take;
    if (battery.stored < 0.00001f) battery.stored = 0.0f;
    n.stepEnergyWork = pv + out;
}

}  // namespace

void TownStepEnergy(TownNode& n, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station,
                     float& demand) {
    auto& sources = n.energySources;
    const HouseEnergySource& battery = sources[kHouseBattery];
    if (clock.SubStep == 0) {
        n.intnEnergyCost.Day += sources[0].dailyAssetCost + battery.dailyAssetCost;
        n.houseEmbodied.Day += sources[0].embodiedCharge + battery.embodiedCharge;
    }
    n.stepEnergyWork = 0.0f;
    n.exportCredit = 0.0f;
    const StepHours hours = HoursOfStep(clock);

    const std::array<float, 4> delivered = panelsOverStep(n, clock, hours, dayOfYear, station);
    for (std::size_t k = 0; k < 4; ++k) {
        if (!(delivered[k] > 0.0f)) continue;
        n.stepEnergyWork += delivered[k];
        n.pvTotal.Day += delivered[k];
        n.pvTotalStep += delivered[k];
    }
    const float pv = n.stepEnergyWork;
    const float d0 = demand;

    if (pv > d0) {
        storeSurplus(n, hours, pv, d0);
        return;
    }

    n.pvDirect.Day += pv;
    n.pvDirectStep = pv;
    n.exportCredit = 0.0f;
    if (!battery.on) return;
    coverShortfall(n, clock, hours, pv, d0, demand);
}
}  // namespace hm::engine
