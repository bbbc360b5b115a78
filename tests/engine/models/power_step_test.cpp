// Tests of the power node's sub-step: the sun's position at known places and times, PV
// output with shading and tracking, wind, the balance of generation and demand, a surplus
// stored, a deficit supplied by the battery, hydrogen, diesel, gas, pumped hydro and the
// grid, grid prices by hour, grid charging, and the day roll-up and month blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/models/power.h"
#include "engine/models/solar.h"

namespace {

using namespace hm::engine;

constexpr float kDeg = 57.2957795f;

StepClock hourly(std::int32_t hour, std::int32_t month = 6) {
    StepClock c;
    c.SubStep = hour;
    c.SubSteps = 24;
    c.Month = month;
    return c;
}

// A power node with every source off but the grid, the grid in its supply order.
PowerNode gridOnly() {
    PowerNode n;
    n.sourceMask = 256;
    n.sources[kGridSource].on = true;
    n.sourceOrder = {kSupplyGrid};
    return n;
}

void addBattery(PowerNode& n, float size, float stored, float efficiency = 1.0f) {
    EnergySource& b = n.sources[kBatterySource];
    b.on = true;
    b.ratedSize = size;
    b.stored = stored;
    b.inEfficiency = b.outEfficiency = efficiency;
    n.sourceMask |= 8;
    n.storageOrder.insert(n.storageOrder.begin(), kSupplyBattery);
}

// ---- The sun ----

TEST(SolarPosition, NoonElevationAndAzimuthAtTheSolsticesAndEquinox) {
    // Solar noon elevation is 90 - |latitude - declination|; published declinations are
    // +23.44 degrees at the June solstice (day 172), -23.44 at the December solstice (day
    // 355) and 0 at the March equinox (day 81). The sun stands north of a place south of
    // it, and the azimuth at solar noon is taken as 0.
    struct Case {
        float latitude;
        std::int32_t day;
        float elevation;
    };
    const std::vector<Case> cases{
        {-35.0f, 172, 31.56f},  // Adelaide-like latitude, June: low northern sun
        {-35.0f, 355, 78.44f},  // December: nearly overhead
        {51.5f, 172, 61.94f},   // London's latitude, June
        {51.5f, 81, 38.5f},     // equinox: 90 - latitude
        {0.0f, 81, 90.0f},      // equator at the equinox: overhead
    };
    for (const Case& c : cases) {
        const SolarState s = SunAt(c.latitude / kDeg, c.day, 12, false);
        EXPECT_TRUE(s.up) << c.latitude << " " << c.day;
        EXPECT_NEAR(s.elevationDegrees, c.elevation, 0.15f) << c.latitude << " " << c.day;
        EXPECT_FLOAT_EQ(s.azimuthDegrees, 0.0f);
    }
}

TEST(SolarPosition, MorningSunAtMidLatitudeAndDayLength) {
    // 40 degrees north at the equinox, 09:00 solar time: elevation 32.8 and azimuth 122.7
    // degrees, as the published solar position tables give them.
    const SolarState s = SunAt(40.0f / kDeg, 81, 9, false);
    EXPECT_NEAR(s.elevationDegrees, 32.8f, 0.2f);
    EXPECT_NEAR(s.azimuthDegrees, 122.7f, 0.3f);
    // Afternoon mirrors the morning: west of south, written as a negative azimuth.
    const SolarState pm = SunAt(40.0f / kDeg, 81, 15, false);
    EXPECT_NEAR(pm.elevationDegrees, 32.8f, 0.2f);
    EXPECT_NEAR(pm.azimuthDegrees, -122.7f, 0.3f);
    // 60 degrees north on the June solstice: the sun rises at about 02:45 solar time (a day
    // of about 18.5 hours), so it is up at 03:00 and down at 02:00.
    EXPECT_TRUE(SunAt(60.0f / kDeg, 172, 3, false).up);
    EXPECT_FALSE(SunAt(60.0f / kDeg, 172, 2, false).up);
    // The equation of time moves the sun's hour: in early November the sun is about 16
    // minutes ahead, so the clock's 12:00 is past solar noon.
    const SolarState nov = SunAt(-35.0f / kDeg, 307, 12, true);
    EXPECT_NEAR(nov.solarTime, 12.0f + 16.4f / 60.0f, 0.05f);
    EXPECT_LT(nov.azimuthDegrees, 0.0f);
}

TEST(SolarPosition, PolarDayAndNight) {
    // 75 degrees north: the sun never sets in June and never rises in December.
    EXPECT_TRUE(SunAt(75.0f / kDeg, 172, 23, false).up);
    EXPECT_TRUE(SunAt(75.0f / kDeg, 172, 12, false).up);
    for (std::int32_t h = 0; h < 24; ++h) EXPECT_FALSE(SunAt(75.0f / kDeg, 355, h, false).up) << h;
    // Clamped acos: no NaN comes out at any hour.
    for (std::int32_t h = 0; h < 24; ++h) {
        const SolarState s = SunAt(89.0f / kDeg, 172, h, true);
        EXPECT_TRUE(std::isfinite(s.intensity) && std::isfinite(s.elevation) && std::isfinite(s.azimuth)) << h;
    }
}

TEST(SolarPosition, PanelFacingTheSunSeesItsTilt) {
    // 35 south, day 172, noon: a panel facing north tilted 35 degrees sees
    // cos(theta) = sin(elevation + tilt).
    const SolarState s = SunAt(-35.0f / kDeg, 172, 12, false);
    const float c = IncidenceCosine(s.sunVector, PanelNormalFrom(0.0f, 35.0f));
    EXPECT_NEAR(c, std::sin((s.elevationDegrees + 35.0f) / kDeg), 1e-4f);
    EXPECT_NEAR(c, 0.92f, 0.01f);
    // Facing away (south), the sun is behind a steep panel.
    EXPECT_LT(IncidenceCosine(s.sunVector, PanelNormalFrom(180.0f, 80.0f)), 0.0f);
    // The normals of the closed form.
    const SunVector3 east = PanelNormalFrom(90.0f, 90.0f);
    EXPECT_NEAR(east[0], -1000.0f, 0.01f);
    EXPECT_NEAR(east[1], 0.0f, 0.1f);
    EXPECT_NEAR(east[2], 0.0f, 0.1f);
}

TEST(ShadeFactor, SectorsApplyInsideTheirSpanBelowTheirElevation) {
    const std::array<float, 4> az{-90.0f, 40.0f, 0.0f, 0.0f}, arc{40.0f, 0.1f, 0.0f, 0.0f},
        el{30.0f, 90.0f, 0.0f, 0.0f}, tr{0.7f, 0.0f, 1.0f, 1.0f};
    struct Case {
        float azimuth, elevation, factor;
    };
    for (const Case& c : std::vector<Case>{{-100.0f, 20.0f, 0.7f},
                                           {-100.0f, 35.0f, 1.0f},   // above the obstacle
                                           {-130.0f, 20.0f, 1.0f},   // on the sector's start: outside
                                           {-90.0f, 20.0f, 1.0f},    // on its end: outside
                                           {39.95f, 10.0f, 1.0f}})   // an arc of 0.1 never applies
        EXPECT_FLOAT_EQ(ShadeFactor(az, arc, el, tr, c.azimuth, c.elevation), c.factor) << c.azimuth;
}

// ---- PV output in the step ----

PowerNode pvNode(float latitude) {
    PowerNode n = gridOnly();
    n.latitude = latitude / kDeg;
    n.sourceMask |= 1;
    EnergySource& s = n.sources[0];
    s.on = true;
    s.ratedSize = 10.0f;
    s.outEfficiency = 0.2f;
    s.outRate = 100.0f;
    s.tilt = 35.0f;
    n.panelNormal[0] = PanelNormalFrom(0.0f, 35.0f);
    return n;
}

TEST(PvOutput, FixedPanelShadeInverterCloudAndTracking) {
    // The noon output: intensity times cos(theta) times efficiency times area.
    PowerNode n = pvNode(-35.0f);
    StepPowerNode(n, hourly(12), 172, ClimateStation{});
    const SolarState sun = SunAt(-35.0f / kDeg, 172, 12, true);
    const float expected = sun.intensity * IncidenceCosine(sun.sunVector, n.panelNormal[0]) * 0.2f * 10.0f;
    EXPECT_NEAR(n.stepPv, expected, 1e-4f);
    EXPECT_NEAR(n.pvEnergy.Day, expected, 1e-4f);
    EXPECT_GT(expected, 1.0f);

    struct Case {
        const char* what;
        void (*change)(PowerNode&, ClimateStation&);
        float share;  // of the plain output
    };
    const std::vector<Case> cases{
        {"inverter of 1 kW", [](PowerNode& p, ClimateStation&) { p.sources[0].outRate = 1.0f; }, -1.0f},
        {"no inverter", [](PowerNode& p, ClimateStation&) { p.sources[0].outRate = 0.0f; }, 0.0f},
        {"half cloud", [](PowerNode&, ClimateStation& c) { c.HasCloud = true; c.CloudDay = 0.5f; }, 0.5f},
        {"shaded north",
         [](PowerNode& p, ClimateStation&) {
             p.sources[0].shadeAzimuth[0] = 10.0f;
             p.sources[0].shadeArc[0] = 30.0f;
             p.sources[0].shadeElevation[0] = 60.0f;
             p.sources[0].shadeTransmission[0] = 0.3f;
         },
         0.3f},
        {"set off", [](PowerNode& p, ClimateStation&) { p.sources[0].on = false; }, 0.0f},
    };
    for (const Case& c : cases) {
        PowerNode p = pvNode(-35.0f);
        ClimateStation st;
        c.change(p, st);
        StepPowerNode(p, hourly(12), 172, st);
        const float want = c.share < 0.0f ? 1.0f : expected * c.share;
        EXPECT_NEAR(p.stepPv, want, 1e-3f) << c.what;
    }

    // At night nothing.
    PowerNode night = pvNode(-35.0f);
    StepPowerNode(night, hourly(2), 172, ClimateStation{});
    EXPECT_FLOAT_EQ(night.stepPv, 0.0f);
    // A tracking panel follows the sun's azimuth within its range and its tilt follows the
    // sun's elevation within the tilt range.
    struct Track {
        float azimuthRange, tiltRange;
    };
    for (const Track& t : std::vector<Track>{{90.0f, 30.0f}, {10.0f, 5.0f}}) {
        PowerNode tracking = pvNode(-35.0f);
        tracking.sources[0].azimuthTracking = t.azimuthRange;
        tracking.sources[0].tiltTracking = t.tiltRange;
        StepPowerNode(tracking, hourly(9), 172, ClimateStation{});
        const SolarState at9 = SunAt(-35.0f / kDeg, 172, 9, true);
        float a = std::clamp(at9.azimuthDegrees, -t.azimuthRange, t.azimuthRange);
        if (a < 0.0f) a += 360.0f;
        const float low = 35.0f - t.tiltRange, high = 35.0f + t.tiltRange;
        const float tilt = low > at9.elevationDegrees ? low : std::min(at9.elevationDegrees, high);
        const SunVector3 expectedNormal = PanelNormalFrom(a, tilt);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(tracking.panelNormal[0][i], expectedNormal[i], 0.01f) << t.azimuthRange << " " << i;
        EXPECT_GT(tracking.stepPv, 0.0f);
    }
}

// ---- Sub-steps of several hours ----

StepClock subStep(std::int32_t s, std::int32_t n, std::int32_t month = 6) {
    StepClock c;
    c.SubStep = s;
    c.SubSteps = n;
    c.Month = month;
    c.DataSteps = 24;  // the station's cloud is held hour by hour
    return c;
}

TEST(SubStepHours, EveryHourOfTheDayFallsInOneSubStep) {
    for (std::int32_t n = 1; n <= 24; ++n) {
        std::array<int, 24> covered{};
        for (std::int32_t s = 0; s < n; ++s) {
            const StepHours h = HoursOfStep(s, n);
            EXPECT_GE(h.Count, 1) << n << " " << s;
            for (std::int32_t k = 0; k < h.Count; ++k) ++covered[static_cast<std::size_t>(h.First + k)];
        }
        for (std::size_t hour = 0; hour < 24; ++hour) EXPECT_EQ(covered[hour], 1) << n << " " << hour;
    }
    struct Case {
        std::int32_t subStep, subSteps, first, count;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 0, 24}, {1, 4, 6, 6}, {0, 5, 0, 5}, {4, 5, 20, 4}, {13, 24, 13, 1}}) {
        const StepHours h = HoursOfStep(c.subStep, c.subSteps);
        EXPECT_EQ(h.First, c.first) << c.subStep << " of " << c.subSteps;
        EXPECT_EQ(h.Count, c.count) << c.subStep << " of " << c.subSteps;
    }
}

TEST(SubStepHours, ADayGetsItsWholeSunWindFuelAndGridPriceAtAnySubStepCount) {
    // A day of panels with an inverter limit that cuts the noon hours under a cloudy
    // afternoon, and a turbine, stepped at n sub-steps: the day's PV and wind are those of
    // its 24 hours, each hour with its own sun, cloud and inverter limit.
    ClimateStation st;
    st.HasWind = true;
    st.WindDay = 480.0f;  // 20 km/h all day
    st.HasCloud = true;
    st.FileSteps = 24;
    for (std::size_t h = 0; h < 24; ++h) st.CloudSteps[h] = h < 12 ? 1.0f : 0.5f;  // cloudy afternoon
    auto day = [&st](std::int32_t n) {
        PowerNode p = pvNode(-35.0f);
        p.sources[0].outRate = 1.5f;
        p.sourceMask |= 2;
        EnergySource& w = p.sources[kWindSource];
        w.on = true;
        w.turbineSize = 1.0f;
        w.useCurveFile = true;
        w.curveRows = 2;
        w.curveX1 = {10.0f, 30.0f};
        w.curveY1 = {1.0f, 3.0f};  // 2 kW at 20 km/h
        w.upperLimit = 50.0f;
        for (std::int32_t s = 0; s < n; ++s) StepPowerNode(p, subStep(s, n), 172, st);
        return p;
    };
    const PowerNode hourlyDay = day(24);
    EXPECT_GT(hourlyDay.pvEnergy.Day, 5.0f);
    EXPECT_NEAR(hourlyDay.windEnergy.Day, 48.0f, 1e-3f);
    for (std::int32_t n : {1, 4, 5, 12}) {
        SCOPED_TRACE(n);
        const PowerNode d = day(n);
        EXPECT_NEAR(d.pvEnergy.Day, hourlyDay.pvEnergy.Day, 1e-3f * hourlyDay.pvEnergy.Day);
        EXPECT_NEAR(d.windEnergy.Day, 48.0f, 1e-3f);
    }
    // At night only the fuel and the grid: one sub-step of the whole day buys 24 hours of
    // the generator's rate from it and the rest from the grid at the day's mean price.
    PowerNode night = gridOnly();
    EnergySource& g = night.sources[kDieselSource];
    g.on = g.usable = true;
    g.outRate = 1.0f;
    g.outEfficiency = g.fuelEnergy = 1.0f;
    night.sourceOrder = {kSupplyDiesel, kSupplyGrid};
    for (std::size_t h = 0; h < 24; ++h) night.sources[kGridSource].gridPrice[h] = h >= 17 && h <= 20 ? 0.5f : 0.1f;
    night.chargedDemand = 72.0f;
    StepPowerNode(night, subStep(0, 1), 172, ClimateStation{});
    EXPECT_NEAR(night.fossilOut.Day, 24.0f, 1e-4f);
    EXPECT_NEAR(night.gridBought.Day, 48.0f, 1e-4f);
    EXPECT_NEAR(night.gridCost.Day, 48.0f * (4 * 0.5f + 20 * 0.1f) / 24.0f, 1e-4f);
    for (std::size_t h = 0; h < 24; ++h) EXPECT_EQ(night.gridHourCount[h], 1) << h;
    EXPECT_FLOAT_EQ(night.gridSteps.Day, 1.0f);
}

// ---- Wind ----

TEST(WindOutput, CurveAndCutOut) {
    struct Case {
        float windRun;  // km a day
        float power;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f}, {480.0f, 2.0f * 10.0f}, {720.0f, 2.0f * 30.0f},
                                           {960.0f, 0.0f}, {1200.0f, 0.0f}}) {
        PowerNode n = gridOnly();
        n.sourceMask |= 2;
        EnergySource& w = n.sources[kWindSource];
        w.on = true;
        w.turbineSize = 2.0f;
        w.useCurveFile = true;
        w.curveRows = 3;
        w.curveX1 = {10.0f, 20.0f, 40.0f};  // km/h
        w.curveY1 = {5.0f, 10.0f, 50.0f};
        w.upperLimit = 40.0f;  // cut-out at the last point's speed
        ClimateStation st;
        st.HasWind = true;
        st.WindDay = c.windRun;
        StepPowerNode(n, hourly(3), 100, st);
        EXPECT_NEAR(n.stepWind, c.power, 1e-4f) << c.windRun;
    }
}

// ---- The balance ----

TEST(PowerBalance, GridBuysAWholeDeficitAndCountsIt) {
    PowerNode n = gridOnly();
    n.sources[kGridSource].gridPrice[7] = 0.25f;
    n.sources[kGridSource].co2Factor = 0.8f;
    n.chargedDemand = 10.0f;
    StepPowerNode(n, hourly(7, 3), 70, ClimateStation{});
    EXPECT_FLOAT_EQ(n.gridBought.Day, 10.0f);
    EXPECT_FLOAT_EQ(n.energySupplied.Day, 10.0f);
    EXPECT_FLOAT_EQ(n.gridCost.Day, 2.5f);
    EXPECT_FLOAT_EQ(n.totalCost.Day, 2.5f);
    EXPECT_FLOAT_EQ(n.generationCost.Day, 0.0f);
    EXPECT_FLOAT_EQ(n.gridCo2.Day, 8.0f);
    EXPECT_FLOAT_EQ(n.totalCo2.Day, 8.0f);
    EXPECT_FLOAT_EQ(n.chargeBought.Day, 0.0f);  // no charging purchase
    EXPECT_FLOAT_EQ(n.stepGeneration, 10.0f);
    EXPECT_FLOAT_EQ(n.gridSteps.Day, 1.0f);
    EXPECT_EQ(n.gridHourCount[7], 1);
    EXPECT_EQ(n.gridDayCount[70], 1);
    EXPECT_EQ(n.gridMonthCount[3], 1);

    // Without the grid in the order the deficit stays unmet: a failure where the grid's
    // purchases stand, of one failed sub-step, that nothing supplied, priced or emitted.
    PowerNode none = gridOnly();
    none.sourceOrder.clear();
    none.sources[kGridSource].gridPrice[7] = 0.25f;
    none.sources[kGridSource].co2Factor = 0.8f;
    none.chargedDemand = 10.0f;
    StepPowerNode(none, hourly(7), 70, ClimateStation{});
    EXPECT_FLOAT_EQ(none.energySupplied.Day, 0.0f);
    EXPECT_FLOAT_EQ(none.gridBought.Day, 10.0f);
    EXPECT_FLOAT_EQ(none.stepGridBought, 10.0f);
    EXPECT_FLOAT_EQ(none.gridSteps.Day, 1.0f);
    EXPECT_FLOAT_EQ(none.stepGeneration, 0.0f);
    for (float v : {none.gridCost.Day, none.totalCost.Day, none.gridCo2.Day, none.totalCo2.Day, none.stepCo2})
        EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(none.gridHourCount[7], 0);
}

TEST(PowerBalance, EdgesOfTheBalance) {
    struct Case {
        const char* what;
        float demand, credit;
        float supplied, surplus, lost, grid;
    };
    const std::vector<Case> cases{
        {"generation equals demand", 5.0f, 5.0f, 5.0f, 0.0f, 0.0f, 0.0f},
        {"a tiny deficit is left unbooked", 5.00005f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"a surplus without stores is exported", 2.0f, 5.0f, 2.0f, 3.0f, 3.0f, 0.0f},
        {"a deficit is bought", 8.0f, 5.0f, 8.0f, 0.0f, 0.0f, 3.0f},
    };
    for (const Case& c : cases) {
        PowerNode n = gridOnly();
        n.sources[kGridSource].gridExportPrice = 0.1f;
        n.chargedDemand = c.demand;
        n.chargedCredit = c.credit;
        StepPowerNode(n, hourly(1), 10, ClimateStation{});
        EXPECT_NEAR(n.energySupplied.Day, c.supplied, 1e-5f) << c.what;
        EXPECT_NEAR(n.surplus.Day, c.surplus, 1e-5f) << c.what;
        EXPECT_NEAR(n.surplusLost.Day, c.lost, 1e-5f) << c.what;
        EXPECT_NEAR(n.saleIncome.Day, c.lost * 0.1f, 1e-6f) << c.what;
        EXPECT_NEAR(n.gridBought.Day, c.grid, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(n.imported.Day, c.credit) << c.what;
    }
}

TEST(PowerBalance, BatteryStoresASurplusAndServesADeficit) {
    // Surplus 10 into a battery of 90 % charging efficiency with room 5: it takes 5 and
    // uses 5 / 0.9 of the surplus; the rest is exported.
    PowerNode n = gridOnly();
    addBattery(n, 20.0f, 15.0f, 0.9f);
    n.chargedCredit = 10.0f;
    StepPowerNode(n, hourly(12), 100, ClimateStation{});
    EXPECT_NEAR(n.sources[kBatterySource].stored, 20.0f, 1e-5f);
    EXPECT_NEAR(n.energyStored.Day, 5.0f, 1e-5f);
    EXPECT_NEAR(n.surplusLost.Day, 10.0f - 5.0f / 0.9f, 1e-4f);

    // A deficit of 4 at its place in the supply order, discharging at 80 %.
    PowerNode d = gridOnly();
    addBattery(d, 20.0f, 10.0f, 0.8f);
    d.sourceOrder = {kSupplyBattery, kSupplyGrid};
    d.chargedDemand = 4.0f;
    StepPowerNode(d, hourly(20), 100, ClimateStation{});
    EXPECT_NEAR(d.batteryOut.Day, 4.0f, 1e-5f);
    EXPECT_NEAR(d.sources[kBatterySource].stored, 10.0f - 4.0f / 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(d.gridBought.Day, 0.0f);
    // An empty battery passes the deficit on to the grid.
    PowerNode e = gridOnly();
    addBattery(e, 20.0f, 0.0f);
    e.sourceOrder = {kSupplyBattery, kSupplyGrid};
    e.chargedDemand = 4.0f;
    StepPowerNode(e, hourly(20), 100, ClimateStation{});
    EXPECT_FLOAT_EQ(e.gridBought.Day, 4.0f);

    // With its priority at 0 the battery serves only at its place in the order; a priority
    // above the deficit lets it serve first, before the grid.
    struct Case {
        float priority;
        float battery;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f}, {5.0f, 4.0f}, {3.0f, 0.0f}}) {
        PowerNode p = gridOnly();
        addBattery(p, 20.0f, 10.0f);
        p.sources[kBatterySource].batteryPriority = c.priority;
        p.chargedDemand = 4.0f;
        StepPowerNode(p, hourly(20), 100, ClimateStation{});
        EXPECT_FLOAT_EQ(p.batteryOut.Day, c.battery) << c.priority;
        EXPECT_FLOAT_EQ(p.gridBought.Day, 4.0f - c.battery) << c.priority;
    }
}

TEST(PowerBalance, GridChargingOfTheBattery) {
    struct Case {
        const char* what;
        std::int32_t hour;
        float stored, level;
        float bought;
    };
    const std::vector<Case> cases{
        {"allowed hour, room 5, rate 3", 4, 5.0f, 0.5f, 3.0f / 0.9f},
        {"hour not allowed", 6, 5.0f, 0.5f, 0.0f},
        {"full to its level", 4, 10.0f, 0.5f, 0.0f},
        {"level 0", 4, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PowerNode n = gridOnly();
        addBattery(n, 20.0f, c.stored, 0.9f);
        EnergySource& b = n.sources[kBatterySource];
        b.gridChargeLevel = c.level;
        b.gridChargeRate = 3.0f;
        b.gridChargeHours[4] = b.gridChargeHours[5] = true;
        n.sources[kGridSource].gridPrice[4] = 0.1f;
        n.sources[kGridSource].co2Factor = 0.8f;
        n.chargedCredit = 2.0f;  // a surplus that the battery stores first
        StepPowerNode(n, hourly(c.hour), 100, ClimateStation{});
        EXPECT_NEAR(n.gridBought.Day, c.bought, 1e-5f) << c.what;
        EXPECT_NEAR(n.gridCost.Day, c.bought * (c.hour == 4 ? 0.1f : 0.0f), 1e-6f) << c.what;
        // The purchase is in the node's total cost and CO2, as a backup purchase is, and no
        // generation cost.
        EXPECT_NEAR(n.totalCost.Day, n.gridCost.Day, 1e-6f) << c.what;
        EXPECT_FLOAT_EQ(n.generationCost.Day, 0.0f) << c.what;
        EXPECT_NEAR(n.gridCo2.Day, c.bought * 0.8f, 1e-5f) << c.what;
        EXPECT_NEAR(n.totalCo2.Day, n.gridCo2.Day, 1e-6f) << c.what;
        // It delivers nothing to the users: no supplied energy, no failed sub-step, no grid
        // hour.
        EXPECT_FLOAT_EQ(n.energySupplied.Day, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(n.gridSteps.Day, 0.0f) << c.what;
        EXPECT_EQ(n.gridHourCount[static_cast<std::size_t>(c.hour)], 0) << c.what;
        // The month block keeps it in the failure and the total cost, and apart as the
        // charging purchases.
        RollUpPowerDay(n);
        RollPowerPeriodTotals(n, false, 6, true);
        const std::array<float, 18>& block = n.periodBlocks[6];
        EXPECT_NEAR(block[3], c.bought, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(block[4], 0.0f) << c.what;
        EXPECT_NEAR(block[12], c.bought * 0.8f, 1e-5f) << c.what;
        EXPECT_NEAR(block[13], block[17], 1e-6f) << c.what;
        EXPECT_NEAR(block[16], c.bought, 1e-5f) << c.what;
        EXPECT_NEAR(block[17], c.bought * (c.hour == 4 ? 0.1f : 0.0f), 1e-6f) << c.what;
    }
    // A battery charged past its size (level above 1) stores no surplus, and gives nothing
    // back: no energy is made.
    PowerNode over = gridOnly();
    addBattery(over, 10.0f, 12.0f);
    over.chargedCredit = 3.0f;
    StepPowerNode(over, hourly(12), 100, ClimateStation{});
    EXPECT_FLOAT_EQ(over.sources[kBatterySource].stored, 12.0f);
    EXPECT_FLOAT_EQ(over.energyStored.Day, 0.0f);
    EXPECT_FLOAT_EQ(over.surplusLost.Day, 3.0f);
}

TEST(PowerBalance, HydrogenDieselAndGas) {
    // Hydrogen: 10 of surplus at 50 % electrolysis, fuel energy 2, electrolyser of 8, store
    // of 100: it takes 8 and makes 2 units.
    PowerNode h = gridOnly();
    EnergySource& g = h.sources[kHydrogenSource];
    g.on = true;
    g.inEfficiency = 0.5f;
    g.outEfficiency = 0.5f;
    g.fuelEnergy = 2.0f;
    g.ratedSize = 8.0f;
    g.upperLimit = 100.0f;
    h.sourceMask |= 16;
    h.storageOrder = {kSupplyHydrogen};
    h.sourceOrder = {kSupplyHydrogen, kSupplyGrid};
    h.chargedCredit = 10.0f;
    StepPowerNode(h, hourly(12), 100, ClimateStation{});
    EXPECT_NEAR(g.stored, 2.0f, 1e-5f);
    EXPECT_NEAR(h.energyStored.Day, 4.0f, 1e-5f);
    EXPECT_NEAR(h.surplusLost.Day, 2.0f, 1e-5f);
    // A deficit of 1.5: the fuel cell takes 3 (1.5 of hydrogen) and gives 1.5.
    h.chargedCredit = 0.0f;
    h.chargedDemand = 1.5f;
    StepPowerNode(h, hourly(20), 100, ClimateStation{});
    EXPECT_NEAR(h.hydrogenOut.Day, 1.5f, 1e-5f);
    EXPECT_NEAR(g.stored, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(h.gridBought.Day, 0.0f);
    // Empty: the deficit passes to the grid.
    g.stored = 0.00005f;
    StepPowerNode(h, hourly(21), 100, ClimateStation{});
    EXPECT_NEAR(h.gridBought.Day, 1.5f, 1e-5f);

    // Diesel then gas: diesel of 3 kW at 30 % with fuel energy 10, CO2 2.7 and fuel cost
    // 1.5 per unit; the gas covers the rest.
    PowerNode f = gridOnly();
    EnergySource& d = f.sources[kDieselSource];
    d.on = true;
    d.outRate = 3.0f;
    d.outEfficiency = 0.3f;
    d.fuelEnergy = 10.0f;
    d.co2Factor = 2.7f;
    d.fuelCost = 1.5f;
    EnergySource& gas = f.sources[kGasSource];
    gas.on = true;
    gas.outRate = 10.0f;
    gas.outEfficiency = 0.5f;
    gas.fuelEnergy = 10.0f;
    f.sourceMask |= 32 | 64;
    f.sourceOrder = {kSupplyDiesel, kSupplyGas, kSupplyGrid};
    f.chargedDemand = 5.0f;
    StepPowerNode(f, hourly(20), 100, ClimateStation{});
    const float fuel = 3.0f / (10.0f * 0.3f);
    EXPECT_NEAR(f.fossilOut.Day, 5.0f, 1e-5f);
    EXPECT_NEAR(f.fossilCo2.Day, fuel * 2.7f, 1e-5f);
    EXPECT_NEAR(f.fossilCost.Day, fuel * 1.5f, 1e-5f);
    EXPECT_NEAR(f.generationCost.Day, fuel * 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(f.gridBought.Day, 0.0f);
    EXPECT_NEAR(f.stepGeneration, 5.0f, 1e-5f);
}

// A power node with a pumped hydro of 300 kW generating size and a pump of 90 m3 an hour
// on a head of 100 m (0.85 m lost), then the grid.
PowerNode pumpedHydro() {
    PowerNode n = gridOnly();
    EnergySource& h = n.sources[kHydroSource];
    h.on = true;
    h.ratedSize = 300.0f;
    h.inRate = 90.0f;
    h.head = 100.0f;
    h.outEfficiency = 0.85f;
    h.limitFactor = 0.1f;
    n.sourceMask |= 4;
    BuildHydroTables(n);
    n.sourceOrder = {kSupplyHydro, kSupplyGrid};
    n.storageOrder = {kSupplyHydro};
    return n;
}

TEST(PowerBalance, PumpedHydroReleasesAndPumps) {
    PowerNode n = pumpedHydro();
    EnergySource& h = n.sources[kHydroSource];
    // A deficit of 100 with plenty of water: the table's flow for 100 is released.
    h.stored = 10000.0f;
    h.upperLimit = 20000.0f;
    h.lowerWater = 5000.0f;
    n.chargedDemand = 100.0f;
    StepPowerNode(n, hourly(20), 100, ClimateStation{});
    EXPECT_NEAR(n.hydroOut.Day, 100.0f, 1e-3f);
    EXPECT_NEAR(h.waterMoved, LookupSourceCurve(n, 3, 100.0f), 1e-3f);
    EXPECT_NEAR(h.waterMoved, 100.0f * 367.35f / (100.0f - 0.85f), 0.5f);
    // A surplus of 50: pumped up, water moved negative.
    n.chargedDemand = 0.0f;
    n.chargedCredit = 50.0f;
    StepPowerNode(n, hourly(12), 100, ClimateStation{});
    EXPECT_LT(h.waterMoved, 0.0f);
    EXPECT_NEAR(-h.waterMoved, LookupSourceCurve(n, 5, 50.0f), 1e-3f);
    // The pump runs at its size (90 a sub-step) and takes only the energy that needs; the
    // rest of the surplus is exported.
    EXPECT_NEAR(n.energyStored.Day, 90.0f * 0.002722f * (100.0f - 0.85f), 1e-2f);
    EXPECT_NEAR(n.surplusLost.Day, 50.0f - n.energyStored.Day, 1e-2f);
    // A deficit above the generating size delivers at most that size.
    n.chargedCredit = 0.0f;
    n.chargedDemand = 400.0f;
    const float before = n.hydroOut.Day;
    StepPowerNode(n, hourly(21), 100, ClimateStation{});
    EXPECT_NEAR(n.hydroOut.Day - before, 300.0f, 1e-2f);
    EXPECT_NEAR(h.waterMoved, n.hydroGenFlow[30], 1e-2f);
    // A full upper store takes nothing.
    n.chargedDemand = 0.0f;
    n.chargedCredit = 50.0f;
    h.stored = h.upperLimit;
    StepPowerNode(n, hourly(13), 100, ClimateStation{});
    EXPECT_FLOAT_EQ(h.waterMoved, 0.0f);
}

TEST(PowerBalance, PumpedHydroGivesAndPumpsTheSameDayAtAnySubStepCount) {
    // A day's demand of 2,400 kWh (100 kW in every hour, within the 300 kW turbine), and on
    // another day a surplus of 1,200 kWh (50 kW, above the pump's 90 m3 an hour), at n
    // sub-steps: the day's energy, water released and water pumped are those of its 24 hours.
    struct Day {
        float hydro = 0.0f, released = 0.0f, stored = 0.0f, pumped = 0.0f;
    };
    auto day = [](std::int32_t subSteps) {
        PowerNode n = pumpedHydro();
        EnergySource& h = n.sources[kHydroSource];
        h.stored = 100000.0f;
        h.upperLimit = 200000.0f;
        h.lowerWater = 50000.0f;
        Day d;
        for (std::int32_t s = 0; s < subSteps; ++s) {
            StepClock c = hourly(s);
            c.SubSteps = subSteps;
            const auto hours = static_cast<float>(HoursOfStep(c).Count);
            n.chargedDemand = 100.0f * hours;
            n.chargedCredit = 0.0f;
            StepPowerNode(n, c, 100, ClimateStation{});
            d.released += h.waterMoved;
            n.chargedDemand = 0.0f;
            n.chargedCredit = 50.0f * hours;
            StepPowerNode(n, c, 101, ClimateStation{});
            d.pumped -= h.waterMoved;
        }
        d.hydro = n.hydroOut.Day;
        d.stored = n.energyStored.Day;
        return d;
    };
    const Day hourlyDay = day(24);
    EXPECT_NEAR(hourlyDay.hydro, 2400.0f, 0.5f);
    EXPECT_NEAR(hourlyDay.pumped, 24.0f * 90.0f, 0.5f);
    for (std::int32_t n : {1, 3, 4, 13}) {
        const Day d = day(n);
        EXPECT_NEAR(d.hydro, hourlyDay.hydro, 1e-3f * hourlyDay.hydro) << n << " sub-steps";
        EXPECT_NEAR(d.released, hourlyDay.released, 1e-3f * hourlyDay.released) << n << " sub-steps";
        EXPECT_NEAR(d.stored, hourlyDay.stored, 1e-3f * hourlyDay.stored) << n << " sub-steps";
        EXPECT_NEAR(d.pumped, hourlyDay.pumped, 1e-3f * hourlyDay.pumped) << n << " sub-steps";
    }
}

TEST(PowerBalance, DailyCostsSpreadOverTheSubSteps) {
    PowerNode n = pvNode(-35.0f);
    n.sources[0].dailyAssetCost = 24.0f;
    n.sources[0].embodiedCharge = 48.0f;
    n.sources[kWindSource].dailyAssetCost = 100.0f;  // off: spreads nothing
    for (std::int32_t h = 0; h < 24; ++h) StepPowerNode(n, hourly(h), 172, ClimateStation{});
    EXPECT_NEAR(n.pvCost.Day, 24.0f, 1e-4f);
    EXPECT_NEAR(n.embodiedCo2.Day, 48.0f, 1e-4f);
    EXPECT_NEAR(n.generationCost.Day, 24.0f, 1e-4f);
}

TEST(PowerRollUp, DayMonthYearAndMonthBlocks) {
    PowerNode n = gridOnly();
    n.chargedDemand = 2.0f;
    StepPowerNode(n, hourly(3), 10, ClimateStation{});
    EXPECT_FLOAT_EQ(n.stepSupplied, 2.0f);
    RollUpPowerDay(n);
    EXPECT_FLOAT_EQ(n.energySupplied.Day, 0.0f);
    EXPECT_FLOAT_EQ(n.energySupplied.Month, 2.0f);
    EXPECT_FLOAT_EQ(n.stepSupplied, 0.0f);
    RollPowerPeriodTotals(n, false, 1, true);
    EXPECT_FLOAT_EQ(n.periodBlocks[1][0], 1.0f);
    EXPECT_FLOAT_EQ(n.periodBlocks[1][1], 2.0f);  // energy supplied
    EXPECT_FLOAT_EQ(n.periodBlocks[1][3], 2.0f);  // grid bought
    EXPECT_FLOAT_EQ(n.periodBlocks[1][4], 1.0f);  // sub-steps the grid supplied
    EXPECT_FLOAT_EQ(n.energySupplied.Month, 0.0f);
    EXPECT_FLOAT_EQ(n.energySupplied.Year, 2.0f);
    // During the warm-up no block is filled; at the year's close the year goes to the run.
    RollPowerPeriodTotals(n, true, 2, false);
    EXPECT_FLOAT_EQ(n.periodBlocks[2][0], 0.0f);
    EXPECT_FLOAT_EQ(n.energySupplied.Run, 0.0f);
    n.energySupplied.Year = 5.0f;
    RollPowerPeriodTotals(n, true, 3, true);
    EXPECT_FLOAT_EQ(n.energySupplied.Run, 5.0f);

    // What the supply order leaves unmet is energy sought: the block's total holds it beside
    // the supply, and the failure holds it too.
    PowerNode lacking = gridOnly();
    lacking.sourceOrder.clear();
    lacking.chargedDemand = 3.0f;
    lacking.chargedCredit = 1.0f;
    StepPowerNode(lacking, hourly(3), 10, ClimateStation{});
    RollUpPowerDay(lacking);
    RollPowerPeriodTotals(lacking, false, 4, true);
    EXPECT_FLOAT_EQ(lacking.periodBlocks[4][1], 3.0f);  // 1 supplied, 2 unmet
    EXPECT_FLOAT_EQ(lacking.periodBlocks[4][3], 2.0f);
}

}  // namespace
