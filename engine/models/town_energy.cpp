// The town houses' rooftop panels and battery in each sub-step.

#include "engine/models/town_energy.h"

#include <algorithm>

#include "engine/models/solar.h"
#include "engine/models/town.h"

namespace hm::engine {
namespace {

constexpr std::size_t kHouseBattery = 4;

std::int32_t hourOf(const StepClock& clock) {
    const std::int32_t n = std::max(clock.SubSteps, 1);
    return std::clamp(clock.SubStep * 24 / n, 0, 23);
}

float cloudFactor(const ClimateStation& station, std::int32_t subStep) {
    if (!station.HasCloud) return 1.0f;
    if (station.FileSteps > 1 && subStep >= 0 && subStep < 24) return station.CloudSteps[static_cast<std::size_t>(subStep)];
    return station.CloudDay;
}

bool monthBit(std::int32_t bits, std::int32_t month) {
    return month >= 1 && month <= 12 && ((bits >> (month - 1)) & 1);
}

}  // namespace

void UrbanStepEnergy(UrbanNode& n, const StepClock& clock, std::int32_t dayOfYear, const ClimateStation& station,
                     float& demand) {
    auto& sources = n.energySources;
    HouseEnergySource& battery = sources[kHouseBattery];
    if (clock.SubStep == 0) {
        n.intnEnergyCost.Day += sources[0].dailyAssetCost + battery.dailyAssetCost;
        n.houseEmbodied.Day += sources[0].embodiedCharge + battery.embodiedCharge;
    }
    const float cloud = cloudFactor(station, clock.SubStep);
    n.stepEnergyWork = 0.0f;
    n.exportCredit = 0.0f;
    const std::int32_t hour = hourOf(clock);

    // The panels (the town's hour, without the equation of time).
    std::array<float, 4> output{};
    const SolarState sun = SunAt(n.latitude, dayOfYear, hour, false);
    if (sun.up) {
        for (std::size_t k = 0; k < 4; ++k) {
            const HouseEnergySource& s = sources[k];
            if (!s.on) continue;
            const float c = IncidenceCosine(sun.sunVector, n.panelNormal[k]);
            if (!(c > 0.0f)) continue;
            const float f = ShadeFactor(s.shadeAzimuth, s.shadeArc, s.shadeElevation, s.shadeTransmission,
                                        sun.azimuthDegrees, sun.elevationDegrees);
            output[k] = std::max(cloud * sun.intensity * c * s.outEfficiency * s.ratedSize * f, 0.0f);
        }
    }
    if (output[0] + output[1] + output[2] + output[3] > 0.00001f) {
        // A set that shares another set's inverter hands its output over; a set naming itself
        // (or no set) keeps its own inverter.
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t share = sources[k].inverterShare;
            if (!sources[k].on || share < 0 || share > 3 || static_cast<std::size_t>(share) == k) continue;
            output[static_cast<std::size_t>(share)] += output[k];
            output[k] = 0.0f;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (!(output[k] > 0.0f)) continue;
            const float p = std::min(output[k], sources[k].outRate);
            n.stepEnergyWork += p;
            n.pvTotal.Day += p;
            n.pvTotalStep += p;
        }
    }
    const float pv = n.stepEnergyWork;
    const float d0 = demand;

    if (pv > d0) {
        n.pvDirect.Day += d0;
        n.pvDirectStep = d0;
        n.stepEnergyWork = d0;
        float e = pv - d0;
        if (battery.on && battery.inEfficiency > 0.0f) {
            const float c = std::max(std::min({e, battery.inRate, battery.ratedSize - battery.stored}), 0.0f);
            battery.stored += c;
            e = std::max(e - c / battery.inEfficiency, 0.0f);
        }
        n.exportCredit = e;
        n.solarExport.Day += e;
        n.solarExportStep = e;
        return;
    }

    n.pvDirect.Day += pv;
    n.pvDirectStep = pv;
    n.exportCredit = 0.0f;
    if (!battery.on) return;
    const auto h = static_cast<std::size_t>(hour);
    if (monthBit(battery.gridChargeMonths, clock.Month) && battery.gridChargeHours[h]) {
        const float room = std::max(battery.ratedSize * battery.gridChargeLevel - battery.stored, 0.0f);
        const float g = std::min(room, battery.gridChargeRate);
        if (g > 0.00001f) {
            demand += g;
            battery.stored += g * battery.inEfficiency;
            return;
        }
    }
    const float shortfall = d0 - pv;
    if (shortfall <= 0.001f) return;
    if (monthBit(battery.avoidBatteryMonths, clock.Month) && battery.avoidBatteryHours[h]) return;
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

}  // namespace hm::engine
