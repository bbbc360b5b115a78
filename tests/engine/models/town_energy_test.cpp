// Tests of the town houses' energy in a sub-step: rooftop panels against the house demand,
// the house battery charged from a panel surplus or the grid and discharged in a shortfall,
// the hours and months that bar it, shared inverters and the export.

#include "engine/models/town_energy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/models/solar.h"
#include "engine/models/town.h"

namespace {

using namespace hm::engine;

// A town at 35 south whose panel set 1 (100 m2 at 20 %, facing north, tilted 35) gives well
// over 5 kWh at noon on day 100, with an inverter of 5: so exactly 5.
TownNode town() {
    TownNode u;
    u.latitude = -35.0f * 3.14159265f / 180.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        u.energySources[k].inverterShare = 4;
        u.energySources[k].ratedSize = 100.0f;
        u.energySources[k].outEfficiency = 0.2f;
        u.energySources[k].outRate = 5.0f;
        u.panelNormal[k] = PanelNormalFrom(0.0f, 35.0f);
    }
    u.energySources[0].on = true;
    return u;
}

void battery(TownNode& u, float stored) {
    HouseEnergySource& b = u.energySources[4];
    b.on = true;
    b.ratedSize = 20.0f;
    b.stored = stored;
    b.inRate = 10.0f;
    b.inEfficiency = 0.8f;
    b.outEfficiency = 0.5f;
}

StepClock at(std::int32_t subStep, std::int32_t subSteps = 24) {
    StepClock c;
    c.SubStep = subStep;
    c.SubSteps = subSteps;
    c.Month = 4;
    return c;
}

TEST(HouseEnergy, PanelsBatteryAndExport) {
    struct Case {
        const char* what;
        float demand;
        void (*setUp)(TownNode&);
        float work, exported, stored, demandAfter;
    };
    const std::vector<Case> cases{
        {"output equals demand: a shortfall of 0", 5.0f, [](TownNode&) {}, 5.0f, 0.0f, 0.0f, 5.0f},
        {"surplus exported", 2.0f, [](TownNode&) {}, 2.0f, 3.0f, 0.0f, 2.0f},
        // The battery keeps the surplus of 3 times its charging efficiency, as from the grid.
        {"surplus into the battery", 2.0f, [](TownNode& u) { battery(u, 0.0f); }, 2.0f, 0.0f, 3.0f * 0.8f, 2.0f},
        // Held to its charging rate, it keeps 1 for 1 / 0.8 of the surplus; the rest goes out.
        {"surplus beyond the charging rate", 2.0f,
         [](TownNode& u) {
             battery(u, 0.0f);
             u.energySources[4].inRate = 1.0f;
         },
         2.0f, 3.0f - 1.0f / 0.8f, 1.0f, 2.0f},
        // Held to its room of 0.5, it takes 0.5 / 0.8 of the surplus.
        {"surplus beyond the battery's room", 2.0f, [](TownNode& u) { battery(u, 19.5f); }, 2.0f,
         3.0f - 0.5f / 0.8f, 20.0f, 2.0f},
        {"shortfall from the battery", 8.0f, [](TownNode& u) { battery(u, 10.0f); }, 8.0f, 0.0f, 4.0f, 8.0f},
        {"battery barred in this hour and month", 8.0f,
         [](TownNode& u) {
             battery(u, 10.0f);
             u.energySources[4].avoidBatteryMonths = 1 << 3;
             u.energySources[4].avoidBatteryHours[12] = true;
         },
         5.0f, 0.0f, 10.0f, 8.0f},
        // Grid charging raises the demand and stops the discharge in this sub-step.
        {"battery charged from the grid", 8.0f,
         [](TownNode& u) {
             battery(u, 2.0f);
             HouseEnergySource& b = u.energySources[4];
             b.gridChargeMonths = 1 << 3;
             b.gridChargeHours[12] = true;
             b.gridChargeLevel = 0.5f;
             b.gridChargeRate = 4.0f;
         },
         5.0f, 0.0f, 2.0f + 4.0f * 0.8f, 12.0f},
        // Set 2 hands its output to set 1's inverter, which caps the two together; set 1
        // naming itself keeps its own inverter.
        {"shared inverter", 0.0f,
         [](TownNode& u) {
             u.energySources[1].on = true;
             u.energySources[1].inverterShare = 0;
             u.energySources[0].inverterShare = 0;
         },
         0.0f, 5.0f, 0.0f, 0.0f},
        {"own inverters", 0.0f, [](TownNode& u) { u.energySources[1].on = true; }, 0.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        TownNode u = town();
        c.setUp(u);
        float demand = c.demand;
        TownStepEnergy(u, at(12), 100, ClimateStation{}, demand);
        EXPECT_NEAR(u.stepEnergyWork, c.work, 1e-4f) << c.what;
        EXPECT_NEAR(u.exportCredit, c.exported, 1e-4f) << c.what;
        EXPECT_NEAR(u.energySources[4].stored, c.stored, 1e-4f) << c.what;
        EXPECT_NEAR(demand, c.demandAfter, 1e-4f) << c.what;
        EXPECT_NEAR(u.pvTotal.Day, c.what == std::string("own inverters") ? 10.0f : 5.0f, 1e-4f) << c.what;
    }
}

TEST(HouseEnergy, NoSunNoOutput) {
    TownNode u = town();
    float demand = 3.0f;
    TownStepEnergy(u, at(2), 100, ClimateStation{}, demand);
    EXPECT_FLOAT_EQ(u.pvTotal.Day, 0.0f);
    EXPECT_FLOAT_EQ(u.stepEnergyWork, 0.0f);
    EXPECT_FLOAT_EQ(u.exportCredit, 0.0f);
}

TEST(HouseEnergy, ADaysSunshineBatteryChargingAndBarredHoursAtAnySubStepCount) {
    // The panels' day (each hour capped by the inverter) at n sub-steps is their 24 hours'.
    auto pvDay = [](std::int32_t n) {
        TownNode u = town();
        for (std::int32_t s = 0; s < n; ++s) {
            float demand = 0.0f;
            TownStepEnergy(u, at(s, n), 100, ClimateStation{}, demand);
        }
        return u.pvTotal.Day;
    };
    const float hourly = pvDay(24);
    EXPECT_GT(hourly, 20.0f);
    for (std::int32_t n : {1, 3, 4, 5, 12}) EXPECT_NEAR(pvDay(n), hourly, 1e-4f * hourly) << n;

    // One sub-step a day that covers two grid-charging hours charges at the rate for each.
    TownNode charged = town();
    charged.energySources[0].on = false;
    battery(charged, 0.0f);
    HouseEnergySource& b = charged.energySources[4];
    b.gridChargeMonths = 1 << 3;
    b.gridChargeHours[2] = b.gridChargeHours[3] = true;
    b.gridChargeLevel = 1.0f;
    b.gridChargeRate = 4.0f;
    float demand = 10.0f;
    TownStepEnergy(charged, at(0, 1), 100, ClimateStation{}, demand);
    EXPECT_NEAR(demand, 18.0f, 1e-4f);
    EXPECT_NEAR(b.stored, 8.0f * 0.8f, 1e-4f);

    // The demand of barred hours stays with the power node: of a six-hour sub-step with
    // three barred hours the battery covers half.
    TownNode barred = town();
    barred.energySources[0].on = false;
    battery(barred, 20.0f);
    HouseEnergySource& c = barred.energySources[4];
    c.avoidBatteryMonths = 1 << 3;
    for (std::size_t h = 0; h < 3; ++h) c.avoidBatteryHours[h] = true;  // half of hours 0-5
    float need = 6.0f;
    TownStepEnergy(barred, at(0, 4), 100, ClimateStation{}, need);
    EXPECT_NEAR(barred.battEnergy.Day, 3.0f, 1e-4f);
    EXPECT_NEAR(barred.stepEnergyWork, 3.0f, 1e-4f);
}

TEST(HouseEnergy, ADaysPanelSurplusIsExportedOrKeptAtTheChargingEfficiency) {
    // Over a sunny day without demand every kWh of the panels is exported or charged, and the
    // battery keeps 0.8 of what it is charged, whether its rate, its room or the surplus holds
    // the charge.
    struct Case {
        const char* what;
        float inRate, ratedSize;
    };
    const std::vector<Case> cases{
        {"the surplus holds it", 100.0f, 1000.0f},
        {"the rate holds it", 1.0f, 1000.0f},
        {"the room holds it", 100.0f, 10.0f},
    };
    for (const Case& c : cases) {
        for (std::int32_t n : {1, 4, 13, 24}) {
            TownNode u = town();
            battery(u, 0.0f);
            u.energySources[4].inRate = c.inRate;
            u.energySources[4].ratedSize = c.ratedSize;
            float exported = 0.0f;
            for (std::int32_t s = 0; s < n; ++s) {
                float demand = 0.0f;
                TownStepEnergy(u, at(s, n), 100, ClimateStation{}, demand);
                exported += u.exportCredit;
            }
            const float pv = u.pvTotal.Day;
            const float stored = u.energySources[4].stored;
            ASSERT_GT(pv, 20.0f) << c.what << " at " << n;
            EXPECT_GT(stored, 0.0f) << c.what << " at " << n;
            EXPECT_LE(stored, std::min(c.ratedSize, 0.8f * pv) + 1e-4f) << c.what << " at " << n;
            EXPECT_NEAR(pv, exported + stored / 0.8f, 1e-4f * pv) << c.what << " at " << n;
        }
    }
}

TEST(HouseEnergy, DailyCostsAtTheDaysFirstSubStep) {
    TownNode u = town();
    u.energySources[0].dailyAssetCost = 2.0f;
    u.energySources[4].dailyAssetCost = 1.0f;
    u.energySources[0].embodiedCharge = 0.5f;
    for (std::int32_t s = 0; s < 24; ++s) {
        float demand = 0.0f;
        TownStepEnergy(u, at(s), 100, ClimateStation{}, demand);
    }
    EXPECT_FLOAT_EQ(u.intnEnergyCost.Day, 3.0f);
    EXPECT_FLOAT_EQ(u.houseEmbodied.Day, 0.5f);
}

}  // namespace
