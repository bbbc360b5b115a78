// Tests of the store: its node-file readers and cost line, the external store, the water
// balance of its own step (rain, evaporation, seepage, area lookups), the release (spill,
// diversion, scheduled release), receiving, the supply request, the draw into the store,
// the store as a source, and its daily and period roll-ups.

#include "engine/models/storage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/models/held_water.h"
#include "engine/models/node_costs.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-3f;

// Lines 0 to 49 of a reservoir's node file, with the given lines replaced.
std::vector<std::string> storeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> l(50, "0");
    l[0] = "7";
    l[1] = "2020";
    l[2] = "10";
    l[3] = "20";
    l[4] = "5";
    l[5] = "Reservoir";
    l[10] = "rain.rai";
    l[11] = "none";
    l[12] = "obs.csv";
    l[14] = "none";
    l[15] = "9999";
    l[16] = "1";
    l[17] = "1,2:";
    l[18] = "9";
    l[20] = "100";
    l[21] = "0";
    l[22] = "10000";
    l[23] = "n";
    l[24] = "1,1,1,1,1,1,1,1,1,1,1,1:";
    l[25] = "240,1,1,1,1,1,1,1,1,1,1,1,1:";
    l[26] = "500,1,1,1,1,1,1,1,1,1,1,1,1:";
    l[27] = "3";
    l[28] = "0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,2:";
    l[29] = "0,0,0,1000,0,0,0:";
    l[30] = "0,0,0,0,0:";
    l[31] = "0,0,0,0,0:";
    l[32] = "0,0,0,0:";
    l[34] = "4095";
    l[35] = "0,1,1,1,1,1,1,1,1,1,1,1,1:";
    l[36] = "0,1,1,1,1,1,1,1,1,1,1,1,1:";
    l[37] = "1,1,1,1,1,1,1,1,1,1,1,1,1:";
    l[40] = "1000";
    l[41] = "5";
    l[45] = "4000";
    l[46] = "200";
    for (const auto& [line, text] : changes) l[static_cast<std::size_t>(line)] = text;
    return l;
}

// usedistribution.txt: set s of kind k on line 10k + s - 1; set 2 of each kind is marked.
std::vector<std::string> useFile() {
    std::vector<std::string> l(50, "1,1,1,1,1,1,1,1,1,1,1,1:");
    l[1] = "0.5,0.5,0,0,0,0,0,0,0,0,0,0:";
    l[21] = "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23:";
    l[31] = "2,2,2,2,2,2,2,2,2,2,2,2:";
    l[41] = "3,1:";  // fewer values than the set needs
    return l;
}

class StoreReader : public hmtest::ReaderFixture<StorageNode> {
protected:
    StorageNode read(const std::vector<std::string>& lines, std::int32_t steps = 1) {
        hmtest::writeLines(dir / "usedistribution.txt", useFile());
        return readNodeFile("st_a.txt", lines, [&](StorageNode& s, const auto& loaded,
                                                   const auto& folder, const auto& name) {
            InitStorageNode(s);
            ReadStorageNode(s, loaded, folder, name, 7, 2, steps, stations);
        });
    }
    StorageNode readExternal(const std::vector<std::string>& lines) {
        hmtest::writeLines(dir / "usedistribution.txt", useFile());
        return readNodeFile("ex_a.txt", lines, [](StorageNode& s, const auto& loaded,
                                                  const auto& folder, const auto& name) {
            InitStorageNode(s);
            ReadExternalStore(s, loaded, folder, name, 4, 1);
        });
    }
};

TEST_F(StoreReader, ReadsTheNodeFile) {
    const StorageNode s = read(storeFile({{5, "TANK"}, {15, "12"}, {45, "25000"}}));
    EXPECT_EQ(s.nodeNumber, 7);
    EXPECT_EQ(s.indexInKind, 2);
    EXPECT_EQ(s.StorageType, kStorageTank);
    EXPECT_TRUE(s.hasPowerLink);
    EXPECT_EQ(s.calibrationSwitch, 1);
    EXPECT_EQ(s.observedKind, 2);
    EXPECT_EQ(s.drainTo, 9);
    EXPECT_EQ(s.supplyOrder, 3);
    EXPECT_FLOAT_EQ(s.volume, 10000.0f);  // line 45 above full: starts exactly full
    EXPECT_FLOAT_EQ(s.startVolume, 10000.0f);
    EXPECT_FLOAT_EQ(s.salinity, 200.0f);
    EXPECT_FLOAT_EQ(s.qualityCode, 1.0f);
    EXPECT_FLOAT_EQ(s.targetVolume[0], 5000.0f);
    EXPECT_FLOAT_EQ(s.targetVolume[11], 10000.0f);  // a fraction of 2 is capped at full
    EXPECT_FLOAT_EQ(s.supplyRateLimit[3], 240.0f);
    EXPECT_FLOAT_EQ(s.supplyFromDayLimit, 500.0f);
    EXPECT_EQ(s.climateStation, 1);
    EXPECT_EQ(s.evapStation, 0);
}

TEST_F(StoreReader, AStoreNamingAKnownRainFileSharesItsStation) {
    RegisterClimateStationFile(stations, "other.rai");
    RegisterClimateStationFile(stations, "rain.rai");
    EXPECT_EQ(read(storeFile()).climateStation, 2);
}

TEST_F(StoreReader, LineValuesThatAreRoundedOrCut) {
    struct Case {
        int line;
        std::string text;
        void (*check)(const StorageNode&);
    };
    const std::vector<Case> cases{
        {30, "1,0.00005,3,-2,4:",
         [](const StorageNode& s) {
             EXPECT_EQ(s.seepageModel, 1);
             EXPECT_FLOAT_EQ(s.seepP1, 0.0f);
             EXPECT_FLOAT_EQ(s.seepP2, 3.0f);
             EXPECT_FLOAT_EQ(s.seepP3, 0.0f);
         }},
        {34, "2048",
         [](const StorageNode& s) {
             EXPECT_FLOAT_EQ(s.monthOn[0], 1.0f);
             for (std::size_t m = 1; m < 12; ++m) EXPECT_FLOAT_EQ(s.monthOn[m], 0.0f);
         }},
        {34, "1",
         [](const StorageNode& s) {
             EXPECT_FLOAT_EQ(s.monthOn[11], 1.0f);
             EXPECT_FLOAT_EQ(s.monthOn[0], 0.0f);
         }},
        {31, "0.5,0,0,0,0:",
         [](const StorageNode& s) {
             EXPECT_FLOAT_EQ(s.releaseVolume, 5000.0f);
             EXPECT_EQ(s.releaseMode, 0);
             EXPECT_FLOAT_EQ(s.releaseDistribution[1], 0.0767f);
         }},
        {31, "1,2,1,1,300:",
         [](const StorageNode& s) {
             EXPECT_FLOAT_EQ(s.releaseDistribution[0], 0.5f);
             EXPECT_FLOAT_EQ(s.releaseDistribution[2], 0.0f);
             EXPECT_EQ(s.releaseOnSalinity, 1);
             EXPECT_FLOAT_EQ(s.releaseSalinity, 300.0f);
         }},
        {32, "0.99995,2,3,4:", [](const StorageNode& s) { EXPECT_EQ(s.RoutingMethodCode, 1); }},
        // Codes far beyond the whole numbers are held at the largest one: no method.
        {29, "3" + std::string(38, '0') + ",1,1:",
         [](const StorageNode& s) { EXPECT_EQ(s.volumeAreaMethod, std::numeric_limits<std::int32_t>::max()); }},
        {30, "-3" + std::string(38, '0') + ",1,1:",
         [](const StorageNode& s) { EXPECT_EQ(s.seepageModel, std::numeric_limits<std::int32_t>::min()); }},
        {32, "3" + std::string(38, '0') + ",2,3,4:",
         [](const StorageNode& s) { EXPECT_EQ(s.RoutingMethodCode, std::numeric_limits<std::int32_t>::max()); }},
        {36, "4,0.5,1,1,1,1,1,1,1,1,1,1,2:",
         [](const StorageNode& s) {
             EXPECT_FLOAT_EQ(s.baseflowToPass[0], 2.0f);
             EXPECT_FLOAT_EQ(s.baseflowToPass[11], 8.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(read(storeFile({{c.line, c.text}})));
    }
}

TEST_F(StoreReader, PowerFunctionTable) {
    const StorageNode s = read(storeFile({{22, "25000"}, {29, "0,1000,0.6,500,0,0,0:"}}));
    ASSERT_EQ(s.fevaTable.rowCount, 26);
    EXPECT_FLOAT_EQ(s.fevaTable.volume[0], 0.0f);
    EXPECT_FLOAT_EQ(s.fevaTable.surfaceArea[0], 500.0f);
    EXPECT_NEAR(s.fevaTable.volume[1], 1100.0f, kTol);
    EXPECT_NEAR(s.fevaTable.volume[25], 27500.0f, 0.01f);
    EXPECT_NEAR(s.fevaTable.surfaceArea[25], 1000.0f * std::pow(27500.0f, 0.6f) + 500.0f, 1.0f);
    const float level1 = 1100.0f / s.fevaTable.surfaceArea[1];
    EXPECT_NEAR(s.fevaTable.elevation[1], level1, 1e-5f);
    // The area between rows is interpolated; beyond the last row it is the last row's.
    EXPECT_NEAR(StorageSurfaceArea(s, 550.0f), (500.0f + s.fevaTable.surfaceArea[1]) / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(StorageSurfaceArea(s, 1e9f), s.fevaTable.surfaceArea[25]);
}

TEST_F(StoreReader, FevaMethodReadsTheTableFile) {
    hmtest::writeLines(dir / "st.fev", {"*feva", "flow level volume area flow2", "kl/h,m,kl,m2,kl/h", "3", "0,0,0,100,0", "0,1,1000,300,0",
                                        "5,2,3000,700,0"});
    const StorageNode s = read(storeFile({{14, (dir / "st.fev").string()}, {29, "1.99995,0,0,0,0,0,0:"}}));
    EXPECT_EQ(s.volumeAreaMethod, 2);
    ASSERT_EQ(s.fevaTable.rowCount, 3);
    EXPECT_FLOAT_EQ(StorageSurfaceArea(s, 2000.0f), 500.0f);
    EXPECT_FLOAT_EQ(StorageLevel(s, 500.0f), 0.5f);
    // A method without a table leaves no area and no level.
    const StorageNode none = read(storeFile({{29, "1,5,5,5,0,0,0:"}}));
    EXPECT_FLOAT_EQ(StorageSurfaceArea(none, 500.0f), 0.0f);
    EXPECT_FLOAT_EQ(StorageLevel(none, 500.0f), 0.0f);
}

// A volume-area table needs two rows to interpolate between: one of fewer is refused at
// set-up, naming the table's file and its row-count line; a table file that cannot be read
// keeps its message and the run goes on.
TEST_F(StoreReader, AFevaTableOfFewerThanTwoRowsIsRefused) {
    for (const char* count : {"1", "0"}) {
        SCOPED_TRACE(count);
        const std::string fev = (dir / "one.fev").string();
        hmtest::writeLines(dir / "one.fev", {"*feva", "flow level volume area flow2", "kl/h,m,kl,m2,kl/h", count,
                                             "0,0,0,100,0"});
        try {
            read(storeFile({{14, fev}, {29, "2,0,0,0,0,0,0:"}}));
            ADD_FAILURE() << "a one-row table was accepted";
        } catch (const hm::FileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "FEVA file " + fev + " line 4: " + count + " rows read - the table needs at least 2");
        }
    }
    // A table that cannot be found is refused, naming the file.
    const std::string none = (dir / "none.fev").string();
    EXPECT_THROW((void)read(storeFile({{14, none}, {29, "2,0,0,0,0,0,0:"}})), FevaFileMissing);
}

TEST_F(StoreReader, CostLineAndItsSets) {
    const StorageNode s = read(storeFile({{23, "sp3.2;ii5;cc1000;cl20;op0.15;wd12.5;wp0.4;sd2;hd2;md2;OS1:"}}));
    EXPECT_NEAR(s.costs.DailyAssetCost, 0.21969f, 1e-5f);
    EXPECT_FLOAT_EQ(s.costs.SalePrice, 3.2f);
    EXPECT_FLOAT_EQ(s.costs.OperatingCostPerKl, 0.15f);
    EXPECT_FLOAT_EQ(s.costs.DailyEnergy, 12.5f);
    EXPECT_FLOAT_EQ(s.costs.EnergyPerKl, 0.4f);
    EXPECT_FLOAT_EQ(s.salePriceFactor[0], 3.0f);
    EXPECT_FLOAT_EQ(s.salePriceFactor[1], 1.0f);
    EXPECT_FLOAT_EQ(s.salePriceFactor[2], 0.0f);  // the set's line ends early
    EXPECT_FLOAT_EQ(s.monthEnergyFactor[5], 2.0f);
    EXPECT_FLOAT_EQ(s.hourEnergyShare[23], 23.0f);
    EXPECT_TRUE(sink.texts.empty());

    const StorageNode d = read(storeFile({{23, "n"}}));
    EXPECT_FLOAT_EQ(d.costs.DailyAssetCost, 0.0f);
    EXPECT_FLOAT_EQ(d.salePriceFactor[4], 1.0f);
    EXPECT_FLOAT_EQ(d.hourEnergyShare[7], 0.0417f);
}

TEST_F(StoreReader, CostLineMessages) {
    const StorageNode s = read(storeFile({{23, "cc1000;xx5:"}}));
    EXPECT_NEAR(s.costs.DailyAssetCost, 1000.0f / 365.25f, 1e-4f);
    const std::vector<std::string> expected{"st_a.txt line 24: Storage - Incorrect or Missing Identifier 'xx'",
                                            "st_a.txt line 24: Dam - Life of capital missing (Error I2)",
                                            "st_a.txt line 24: Dam - Missing interest rate - (error I2)"};
    EXPECT_EQ(sink.texts, expected);
    EXPECT_EQ(CostSetNumber(11.0f), 0);
    EXPECT_EQ(CostSetNumber(9.95f), 10);
}

TEST_F(StoreReader, MissingFilesAndBadSupplyOrderThrow) {
    // No usedistribution.txt in the project folder.
    StorageNode s;
    EXPECT_THROW(ReadStorageNode(s, hm::TextLines(storeFile()), dir.path().string(), "st_b.txt", 1, 0, 1, stations),
                 hm::FileError);
    EXPECT_THROW(read(storeFile({{27, "x"}})), hm::ConversionError);
    EXPECT_THROW(read(std::vector<std::string>(30, "1")), hm::FileError);
}

TEST_F(StoreReader, ExternalStore) {
    std::vector<std::string> l(31, "0");
    l[0] = "15";
    l[5] = "External";
    l[9] = "4";
    l[10] = "rain.rai";
    l[11] = "evap.evp";
    l[15] = "9999";
    l[16] = "3";
    l[17] = "0,0:";
    l[18] = "2";
    l[20] = "300";
    l[22] = "5000";
    l[23] = "sp1.5:";
    l[24] = "4";
    l[26] = "0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1:";
    l[27] = "120";
    l[28] = "2";
    const StorageNode s = readExternal(l);
    EXPECT_EQ(s.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(s.indexInKind, 4);
    EXPECT_EQ(s.StorageType, kStorageExternal);
    EXPECT_FLOAT_EQ(s.volume, 5000.0f);
    EXPECT_FLOAT_EQ(s.minimumVolume, 0.0f);
    EXPECT_FLOAT_EQ(s.supplyFromDayLimit, 5000.0f);
    EXPECT_FLOAT_EQ(s.targetVolume[6], 0.0f);
    // It never asks for water: full each day, its request is 0 in every month, so a supply
    // link to it is passed over (the kind-word table's `drawsSupply` of "external").
    for (std::int32_t month = 1; month <= 12; ++month) {
        StorageNode asking = s;
        asking.volume = 0.0f;
        RequestStorageSupply(asking, StepClock{.SubSteps = 24, .Month = month});
        EXPECT_FLOAT_EQ(asking.supplyRequest, 0.0f) << "month " << month;
    }
    EXPECT_EQ(s.supplyOrder, 4);
    EXPECT_FLOAT_EQ(s.salinity, 120.0f);
    EXPECT_FLOAT_EQ(s.qualityCode, 2.0f);
    EXPECT_FLOAT_EQ(s.rainFactor, 0.0f);
    EXPECT_EQ(s.summaryGroup, 0);
    EXPECT_EQ(s.climateStation, 0);
    EXPECT_EQ(stations.ClimateStationCount, 0);  // its files are not registered
    EXPECT_FLOAT_EQ(s.costs.SalePrice, 1.5f);
}

// ---- The step, the release and the supply ----

// A store with a flat table: 1000 m2 of surface at every volume, level = volume / 1000.
StorageNode flatStore(float volume, float full = 10000.0f) {
    StorageNode s;
    s.fullVolume = full;
    s.volume = volume;
    s.salinity = 100.0f;
    s.qualityCode = 1.0f;
    s.stepsPerDay = 1;
    s.rainFactor = 1.0f;
    s.evapMonthFactor.fill(1.0f);
    s.drainTo = 9;
    s.fevaTable.rowCount = 2;
    s.fevaTable.volume = {0.0f, 1e6f};
    s.fevaTable.surfaceArea = {1000.0f, 1000.0f};
    s.fevaTable.elevation = {0.0f, 1000.0f};
    s.maxSupplySalinity = 1e6f;
    s.maxSupplyQuality = 1e6f;
    return s;
}

ClimateStation dailyRain(float mm, float evapMm = -1.0f) {
    ClimateStation c;
    c.RainDay = mm;
    c.RainSteps.fill(mm / 24.0f);
    if (evapMm >= 0.0f) {
        c.HasEvap = true;
        c.EvapDay = evapMm;
        c.EvapSteps.fill(evapMm);
    }
    return c;
}

TEST(StoreStep, OneStepPerDaySpreadsTheDayOver24SubSteps) {
    StorageNode s = flatStore(5000.0f);
    const ClimateStation c = dailyRain(10.0f, 4.0f);
    const EvapStation e;
    for (std::int32_t k = 0; k < 24; ++k) StepStorageNode(s, StepClock{.SubStep = k, .SubSteps = 24, .Month = 3}, c, e);
    // 10 mm on 1000 m2 is 10 kL; 4 mm of evaporation takes 4 kL.
    EXPECT_NEAR(s.volume, 5006.0f, kTol);
    EXPECT_NEAR(s.rainGain.Day, 10.0f, kTol);
    EXPECT_NEAR(s.losses.Day, 4.0f, kTol);
    EXPECT_NEAR(s.rainDepth.Day, 10.0f, kTol);
    EXPECT_NEAR(s.evapDepth.Day, 4.0f, kTol);
    // Rain comes at salinity 50; evaporation takes no salt.
    EXPECT_NEAR(s.salinity, (5000.0f * 100.0f + 10.0f * 50.0f) / 5006.0f, 0.01f);
}

// The volume gets the whole day's rain, evaporation and seepage that the totals report,
// whatever the number of sub-steps: with one climate record a day in equal parts over the
// sub-steps, with several records a day the records of the hours each sub-step covers.
TEST(StoreStep, TheVolumeGetsTheDaysAmountsAtEveryNumberOfSubSteps) {
    struct Case {
        std::int32_t records;  // climate records a day
        std::int32_t subSteps;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2}, Case{1, 5}, Case{1, 24}, Case{4, 4}, Case{24, 24}, Case{4, 1},
                         Case{4, 2}, Case{4, 12}, Case{12, 5}}) {
        SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.subSteps) + " sub-steps");
        StorageNode s = flatStore(5000.0f);
        s.stepsPerDay = c.records;
        s.seepageModel = 3;
        s.seepP1 = 20.0f;  // 20 mm a day over 1000 m2
        // 10 mm of rain, over the records of the day, and 4 mm of evaporation a day in March.
        ClimateStation climate = dailyRain(10.0f);
        if (c.records > 1) climate.RainSteps.fill(10.0f / static_cast<float>(c.records));
        EvapStation evap;
        evap.MonthlyEvap[2] = 124.0f;
        for (std::int32_t k = 0; k < c.subSteps; ++k)
            StepStorageNode(s, StepClock{.SubStep = k, .SubSteps = c.subSteps, .Month = 3}, climate, evap);
        // 10 kL of rain in, 4 kL evaporated and 20 kL seeped out.
        EXPECT_NEAR(s.rainGain.Day, 10.0f, 0.01f);
        EXPECT_NEAR(s.seepage.Day, 20.0f, 0.01f);
        EXPECT_NEAR(s.losses.Day, 24.0f, 0.01f);
        EXPECT_NEAR(s.volume, 5000.0f + s.rainGain.Day - s.losses.Day, 0.01f);
    }
}

// Over a year of 24 sub-steps a day, a large store's volume changes by the rain in less the
// losses the totals count: the day's small equal parts are not lost to the rounding of the
// volume (at 1.5 million kL a 32-bit volume holds steps of 0.125 kL).
TEST(StoreStep, ALargeStoreKeepsTheYearsSmallPartsOfRainAndLosses) {
    for (const float start : {50000.0f, 1500000.0f, 2500000.0f}) {
        SCOPED_TRACE(start);
        StorageNode s = flatStore(start, 3000000.0f);
        s.seepageModel = 3;
        s.seepP1 = 17.0f;  // 17 kL a day over 1000 m2
        const ClimateStation climate = dailyRain(3.3f, 6.1f);
        const EvapStation evap;
        double rain = 0.0, losses = 0.0;
        for (int day = 0; day < 365; ++day) {
            for (std::int32_t k = 0; k < 24; ++k)
                StepStorageNode(s, StepClock{.SubStep = k, .SubSteps = 24, .Month = 3}, climate, evap);
            rain += s.rainGain.Day;
            losses += s.losses.Day;
            s.rainGain.Day = s.losses.Day = 0.0f;
        }
        ASSERT_GT(losses, 8000.0);
        EXPECT_NEAR(static_cast<double>(s.volume) - start, rain - losses, 1e-4 * (rain + losses));
    }
}

// The rounding carry of a 32-bit volume: ten years of a day's change added in 24 equal parts
// keep the volume and its carry within a hundredth of a kL of the sum in double, where the
// plain 32-bit sum drifts by kL; a volume that is no longer finite carries nothing.
TEST(HeldWater, TheCarryKeepsWhatTheVolumesRoundingLeavesOut) {
    struct Case {
        float start;
        float dayChange;   // added in 24 equal parts every day, its sign changing every 3 days
        double plainDrift;  // the least the plain 32-bit sum drifts over the ten years
    };
    const Case cases[] = {{1.5e6f, 37.3f, 5.0}, {2.5e7f, 613.7f, 50.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        float held = c.start, carry = 0.0f, plain = c.start;
        double exact = c.start;
        for (int day = 0; day < 3653; ++day) {
            const float part = (day / 3 % 2 == 0 ? c.dayChange : -0.9f * c.dayChange) / 24.0f;
            for (int k = 0; k < 24; ++k) {
                AddToHeld(held, carry, part);
                plain += part;
                exact += static_cast<double>(part);
            }
        }
        EXPECT_NEAR(static_cast<double>(held) + static_cast<double>(carry), exact, 0.01);
        // What the volume alone shows is within its own float spacing of the sum.
        EXPECT_NEAR(static_cast<double>(held), exact, std::nextafter(held, 2.0f * held) - held);
        EXPECT_GT(std::abs(static_cast<double>(plain) - exact), c.plainDrift);
    }

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Odd {
        float volume;
        float change;
    };
    for (const Odd& o : {Odd{inf, 1.0f}, Odd{1.0e6f, inf}, Odd{-inf, 5.0f}, Odd{nan, 1.0f}, Odd{3.4e38f, 3.4e38f}}) {
        SCOPED_TRACE(std::to_string(o.volume) + " + " + std::to_string(o.change));
        float volume = o.volume, carry = 0.25f;
        AddToHeld(volume, carry, o.change);
        EXPECT_FALSE(std::isfinite(volume));
        EXPECT_EQ(carry, 0.0f);
        // The next change leaves the carry a number, never nan.
        AddToHeld(volume, carry, 1.0f);
        EXPECT_EQ(carry, 0.0f);
    }
}

TEST(StoreStep, MonthlyEvaporationAndSeveralStepsPerDay) {
    StorageNode s = flatStore(5000.0f);
    s.stepsPerDay = 4;
    EvapStation e;
    e.MonthlyEvap[1] = 112.0f;  // February: 28 days, 4 mm a day
    const ClimateStation c = dailyRain(0.0f);
    for (std::int32_t k = 0; k < 4; ++k) StepStorageNode(s, StepClock{.SubStep = k, .SubSteps = 4, .Month = 2}, c, e);
    EXPECT_NEAR(s.volume, 4996.0f, kTol);
    EXPECT_NEAR(s.evapDepth.Day, 4.0f, kTol);
}

TEST(StoreStep, AnAlmostEmptyStoreHasNoRainOrLosses) {
    StorageNode s = flatStore(0.0005f);
    s.seepageModel = 3;
    s.seepP1 = 10.0f;
    StepStorageNode(s, StepClock{.SubStep = 0, .Month = 1}, dailyRain(50.0f, 5.0f), EvapStation{});
    EXPECT_FLOAT_EQ(s.rainGain.Day, 0.0f);
    EXPECT_FLOAT_EQ(s.losses.Day, 0.0f);
    EXPECT_FLOAT_EQ(s.volume, 0.0f);  // below the smallest store it counts as empty
}

TEST(StoreStep, SeepageModels) {
    struct Case {
        std::int32_t model;
        float p1, p2, p3, p4;
        float daySeepage;
    };
    // Volume 5000 of 10000, area 1000, level 5.
    const std::vector<Case> cases{
        {0, 10, 0, 0, 0, 0.0f},
        {1, 48, 0, 1, 0, 24.0f},      // half of p1 below full
        {2, 2, 3, 2, 3, 24.0f},       // (5 - 3)^2 x 2 x 3
        {2, 2, 3, 2, 6, 0.0f},        // threshold above the level
        {3, 20, 0, 0, 0, 20.0f},      // 20 mm over 1000 m2
        {3, 2, 2, 1, 1, 20.0f},       // 2 x (5 x 2)^1 mm
        {7, 20, 0, 0, 0, 0.0f},       // no such model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        StorageNode s = flatStore(5000.0f);
        s.seepageModel = c.model;
        s.seepP1 = c.p1;
        s.seepP2 = c.p2;
        s.seepP3 = c.p3;
        s.seepP4 = c.p4;
        const float before = s.volume;
        for (std::int32_t k = 0; k < 24; ++k)
            StepStorageNode(s, StepClock{.SubStep = k, .SubSteps = 24, .Month = 5}, dailyRain(0.0f), EvapStation{});
        EXPECT_NEAR(s.seepage.Day, c.daySeepage, kTol);
        EXPECT_NEAR(before - s.volume, c.daySeepage, 0.01f);  // 24 float steps at 5000 kL
        EXPECT_NEAR(s.salinity, 100.0f, 0.01f);  // seepage takes salt with the water
    }
}

TEST(StoreStep, ExternalStoreOnlyCosts) {
    StorageNode s = flatStore(5000.0f);
    s.StorageType = kStorageExternal;
    s.costs.DailyAssetCost = 2.5f;
    s.suppliedToday = 80.0f;
    StepStorageNode(s, StepClock{.SubStep = 0, .Month = 1}, dailyRain(30.0f, 5.0f), EvapStation{});
    StepStorageNode(s, StepClock{.SubStep = 1, .Month = 1}, dailyRain(30.0f, 5.0f), EvapStation{});
    EXPECT_FLOAT_EQ(s.volume, 5000.0f);
    EXPECT_FLOAT_EQ(s.costOfWater.Day, 2.5f);
    EXPECT_FLOAT_EQ(s.suppliedToday, 0.0f);
}

OutflowRecord inflowRecord(float amount, float salinity, float quality = 1.0f) {
    OutflowRecord r;
    r.Amount[0] = amount;
    r.Salinity[0] = salinity;
    r.Quality[0] = quality;
    r.NetworkTotal = {0.0f, 0.0f, 2e6f, 500.0f};
    return r;
}

TEST(StoreRelease, OnStreamStoreAtFullSpillsTheInflow) {
    StorageNode s = flatStore(10000.0f);
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(100.0f, 300.0f));
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    EXPECT_FLOAT_EQ(s.volume, 10000.0f);
    EXPECT_NEAR(out.Amount[0], 100.0f, kTol);
    EXPECT_EQ(out.Destination[0], 9);
    EXPECT_NEAR(s.inflowKept.Day, 0.0f, kTol);
    EXPECT_NEAR(s.inflow.Day, 100.0f, kTol);
    // The spill leaves with the mixed water of the store.
    const float mixed = (10000.0f * 100.0f + 100.0f * 300.0f) / 10100.0f;
    EXPECT_NEAR(out.Salinity[0], mixed, 0.01f);
    EXPECT_NEAR(s.outflowSalinity.Day, mixed, 0.01f);
    EXPECT_FLOAT_EQ(out.NetworkTotal[2], 2e6f);
    EXPECT_FLOAT_EQ(s.contributingArea, 2e6f);
    EXPECT_FLOAT_EQ(s.contributingRain.Day, 500.0f);
    EXPECT_NEAR(s.calibrationOutflow.Day, 100.0f, kTol);
}

// Each release keeps the sub-step's outflow and the volume held for the calibration's
// sub-step lines; the day roll-up clears them.
TEST(StoreRelease, KeepsEachSubStepsOutflowAndVolumeForTheDay) {
    StorageNode s = flatStore(9950.0f);
    const float inflows[] = {20.0f, 100.0f, 0.0f};
    for (std::int32_t k = 0; k < 3; ++k) {
        ReceiveStorageInflow(s, StepClock{.SubStep = k, .SubSteps = 24}, 0, inflowRecord(inflows[k], 100.0f));
        OutflowRecord out;
        ReleaseStorageOutflow(s, StepClock{.SubStep = k, .SubSteps = 24, .Month = 1}, out);
    }
    // 9970 after the first inflow, then 10070 spills 70 to full.
    EXPECT_NEAR(s.subStepOutflows[0], 0.0f, kTol);
    EXPECT_NEAR(s.subStepVolumes[0], 9970.0f, kTol);
    EXPECT_NEAR(s.subStepOutflows[1], 70.0f, kTol);
    EXPECT_NEAR(s.subStepVolumes[1], 10000.0f, kTol);
    EXPECT_NEAR(s.subStepOutflows[2], 0.0f, kTol);
    EXPECT_NEAR(s.subStepVolumes[2], 10000.0f, kTol);
    RollUpStorageDay(s);
    for (std::size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(s.subStepOutflows[k], 0.0f);
        EXPECT_EQ(s.subStepVolumes[k], 0.0f);
    }
}

TEST(StoreRelease, OnStreamStoreBelowFullKeepsTheInflow) {
    StorageNode s = flatStore(5000.0f);
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(100.0f, 300.0f, 3.0f));
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = true}, out);
    EXPECT_NEAR(s.volume, 5100.0f, kTol);
    EXPECT_NEAR(s.inflowKept.Day, 100.0f, kTol);
    EXPECT_NEAR(s.salinity, (5000.0f * 100.0f + 100.0f * 300.0f) / 5100.0f, 0.01f);
    EXPECT_NEAR(s.qualityCode, (5000.0f + 300.0f) / 5100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(out.Amount[0], 0.0f);
}

TEST(StoreRelease, FlaggedDayMarksTheCalibrationOutflow) {
    StorageNode s = flatStore(10000.0f);
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(50.0f, 100.0f));
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = true}, out);
    EXPECT_FLOAT_EQ(s.calibrationOutflow.Day, -1.0f);
    EXPECT_NEAR(s.outflow.Day, 50.0f, kTol);
}

TEST(StoreRelease, ScheduledReleaseByMode) {
    struct Case {
        std::int32_t mode, onSalinity;
        float volume, threshold;
        float downstream, asSupply;
    };
    // 3100 kL a year, all in January: 100 kL a day.
    const std::vector<Case> cases{
        {1, 0, 5000, 0, 100, 0},
        {0, 0, 5000, 0, 0, 100},
        {0, 0, 50, 0, 0, 0},       // below the minimum volume of 100: no release
        {0, 1, 5000, 50, 100, 0},  // store salinity 100 above 50: released downstream
        {0, 1, 5000, 500, 0, 0},
        {1, 0, 150, 0, 50, 0},     // at most down to the minimum
        {3, 0, 5000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.onSalinity);
        StorageNode s = flatStore(c.volume);
        s.minimumVolume = 100.0f;
        s.releaseVolume = 3100.0f;
        s.releaseDistribution[0] = 1.0f;
        s.releaseMode = c.mode;
        s.releaseOnSalinity = c.onSalinity;
        s.releaseSalinity = c.threshold;
        OutflowRecord out;
        ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
        EXPECT_NEAR(out.Amount[0], c.downstream, kTol);
        EXPECT_NEAR(s.supplyOut.Day, c.asSupply, kTol);
        EXPECT_NEAR(s.scheduledRelease.Day, c.asSupply, kTol);
        EXPECT_NEAR(s.volume, c.volume - c.downstream - c.asSupply, kTol);
    }
}

// An off-stream store receiving `stream` kL of water at `salinity`.
StorageNode offStream(float stream, float salinity) {
    StorageNode s = flatStore(5000.0f);
    s.storageFlags = kStorageFlagOffstream;
    s.divertFraction.fill(1.0f);
    s.monthOn.fill(1.0f);
    s.maxDiversionRate = 300.0f;
    s.divertRate.fill(300.0f);
    s.maxSupplySalinity = 1000.0f;
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(stream, salinity));
    return s;
}

TEST(StoreRelease, OffStreamDiversion) {
    struct Case {
        const char* name;
        float stream, salinity;
        void (*setup)(StorageNode&);
        float diverted;
    };
    const std::vector<Case> cases{
        {"under the limit", 200, 100, [](StorageNode&) {}, 200},
        {"over the limit", 500, 100, [](StorageNode&) {}, 300},
        {"too salty", 500, 2000, [](StorageNode&) {}, 0},
        {"month off", 500, 100, [](StorageNode& s) { s.monthOn[0] = 0.0f; }, 0},
        {"baseflow passed", 500, 100, [](StorageNode& s) { s.baseflowToPass.fill(400.0f); }, 100},
        {"room only", 500, 100, [](StorageNode& s) {
             s.storageFlags |= kStorageFlagRoomOnly;
             s.volume = 9950.0f;
         }, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorageNode s = offStream(c.stream, c.salinity);
        c.setup(s);
        const float before = s.volume;
        OutflowRecord out;
        ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
        EXPECT_NEAR(s.volume - before, c.diverted, kTol);
        EXPECT_NEAR(out.Amount[0], c.stream - c.diverted, kTol);
        EXPECT_NEAR(s.inflowKept.Day, c.diverted, kTol);
        EXPECT_NEAR(s.stepInflowKept, c.diverted, kTol);
    }
}

TEST(StoreRelease, OffStreamSumpEvensOutThePump) {
    StorageNode s = offStream(500.0f, 100.0f);
    s.sumpCapacity = 150.0f;
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    // The stream fills the sump while the pump takes its 300.
    EXPECT_NEAR(s.volume, 5300.0f, kTol);
    EXPECT_NEAR(s.sumpVolume, 150.0f, kTol);
    EXPECT_NEAR(out.Amount[0], 50.0f, kTol);
    // With no stream, the pump keeps drawing on the sump.
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(0.0f, 0.0f));
    ReleaseStorageOutflow(s, StepClock{.SubStep = 1, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    EXPECT_NEAR(s.volume, 5300.0f, kTol);  // nothing diverted: no stream water to divert
    // Salty stream water empties the sump downstream.
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(100.0f, 5000.0f));
    ReleaseStorageOutflow(s, StepClock{.SubStep = 2, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    EXPECT_FLOAT_EQ(s.sumpVolume, 0.0f);
    EXPECT_NEAR(out.Amount[0], 250.0f, kTol);
}

TEST(StoreRelease, OffStreamMakesUpTheBaseflow) {
    StorageNode s = offStream(30.0f, 100.0f);
    s.storageFlags |= kStorageFlagMakeUpBase;
    s.baseflowToPass.fill(100.0f);
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    EXPECT_NEAR(out.Amount[0], 100.0f, kTol);
    EXPECT_NEAR(s.volume, 4930.0f, kTol);
}

TEST(StoreRelease, ExternalStorePassesEverythingOn) {
    StorageNode s = flatStore(5000.0f);
    s.StorageType = kStorageExternal;
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 0, inflowRecord(40.0f, 250.0f, 2.0f));
    OutflowRecord out;
    ReleaseStorageOutflow(s, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .BadQualityDay = false}, out);
    EXPECT_FLOAT_EQ(s.volume, 5000.0f);
    EXPECT_NEAR(out.Amount[0], 40.0f, kTol);
    EXPECT_NEAR(out.Salinity[0], 250.0f, kTol);
    EXPECT_NEAR(out.Quality[0], 2.0f, kTol);
}

TEST(StoreRelease, SpillByOutflowMethodNeverExceedsTheExcess) {
    for (std::int32_t code : {0, 1, 6, 8, 5}) {
        SCOPED_TRACE(code);
        StorageNode s = flatStore(10500.0f);
        s.RoutingMethodCode = code;
        s.outletF1 = 100.0f;
        s.outletF2 = 2.0f;
        s.fevaTable.releaseFlow = {0.0f, 1e9f};
        SpillStorageExcess(s, StepClock{.SubStep = 0, .SubSteps = 1});
        EXPECT_GE(s.stepInflow, 0.0f);
        EXPECT_LE(s.stepInflow, 500.0f);
        EXPECT_NEAR(s.volume + s.stepInflow, 10500.0f, kTol);
        if (code == 0) {
            EXPECT_FLOAT_EQ(s.stepInflow, 500.0f);
        }
        if (code == 5) {
            EXPECT_FLOAT_EQ(s.stepInflow, 0.0f);
        }
    }
}

TEST(StoreReceive, TraceAmountsAreNotInflowButNetworkValuesCount) {
    StorageNode s = flatStore(10.0f);
    OutflowRecord r = inflowRecord(0.000005f, 100.0f);
    ReceiveStorageInflow(s, StepClock{.SubStep = 1}, 0, r);
    EXPECT_FLOAT_EQ(s.inflow.Day, 0.0f);
    EXPECT_FLOAT_EQ(s.stepContributingArea, 0.0f);  // the area counts at sub-step 0 only
    EXPECT_FLOAT_EQ(s.contributingRain.Day, 500.0f);
    ReceiveStorageInflow(s, StepClock{.SubStep = 0}, 4, r);  // a slot outside the record is ignored
    EXPECT_FLOAT_EQ(s.contributingRain.Day, 500.0f);
}

TEST(StoreSupply, RequestAndEnergy) {
    StorageNode s = flatStore(4000.0f);
    s.targetVolume.fill(5000.0f);
    s.supplyRateLimit.fill(400.0f);
    RequestStorageSupply(s, StepClock{.SubSteps = 4, .Month = 1});
    EXPECT_FLOAT_EQ(s.supplyRequest, 100.0f);
    RequestStorageSupply(s, StepClock{.SubSteps = 1, .Month = 1});
    EXPECT_FLOAT_EQ(s.supplyRequest, 400.0f);
    s.volume = 6000.0f;
    RequestStorageSupply(s, StepClock{.SubSteps = 1, .Month = 1});
    EXPECT_FLOAT_EQ(s.supplyRequest, 0.0f);

    s.hasPowerLink = true;
    s.costs.DailyEnergy = 24.0f;
    s.monthEnergyFactor.fill(1.0f);
    s.hourEnergyShare.fill(0.5f);
    SetStorageStepEnergy(s, StepClock{.SubStep = 0, .SubSteps = 4, .Month = 1});
    EXPECT_FLOAT_EQ(s.stepEnergy, 6.0f);
    s.stepEnergy = 1.0f;
    SetStorageStepEnergy(s, StepClock{.SubStep = 3, .SubSteps = 24, .Month = 1});
    EXPECT_FLOAT_EQ(s.stepEnergy, 13.0f);
    SetStorageStepEnergy(s, StepClock{.SubStep = 30, .SubSteps = 48, .Month = 1});  // no share for sub-steps beyond the 24 hours
    EXPECT_FLOAT_EQ(s.stepEnergy, 13.0f);
}

TEST(StoreSupply, DrawMixesTheWaterIntoTheStore) {
    StorageNode s = flatStore(90.0f);
    s.salinity = 100.0f;
    s.supplyRequest = 10.0f;
    std::vector<SupplyLink> links(1);
    SupplyLink& l = links[0];
    l.SuppliedNode = 7;
    l.Priority = 1;
    l.SourceCount = 1;
    l.SourceWeight[0] = 1.0f;
    l.Available[0] = 50.0f;
    l.SourceSalinity[0] = 500.0f;
    l.SourceQuality[0] = 3.0f;
    l.SourcePrice[0] = 2.0f;
    DrawStorageSupply(s, links, 7);
    EXPECT_NEAR(s.volume, 100.0f, kTol);
    EXPECT_NEAR(s.salinity, 140.0f, 0.01f);
    EXPECT_NEAR(s.qualityCode, 1.2f, 1e-4f);
    EXPECT_NEAR(s.supplyIn.Day, 10.0f, kTol);
    EXPECT_NEAR(s.supplyInSalinity.Day, 500.0f, 0.01f);
    EXPECT_NEAR(s.stepSupplyIn, 10.0f, kTol);
    EXPECT_NEAR(s.costOfWater.Day, 20.0f, kTol);
    EXPECT_NEAR(l.Taken[0], 10.0f, kTol);
    EXPECT_TRUE(l.Used);
}

TEST(StoreSupply, OfferAndDebitAsASource) {
    StorageNode s = flatStore(1000.0f);
    s.minimumVolume = 200.0f;
    s.supplyFromDayLimit = 500.0f;
    s.costs.SalePrice = 2.0f;
    s.salePriceFactor.fill(1.0f);
    s.salePriceFactor[2] = 1.5f;
    s.costs.EnergyPerKl = 0.5f;
    s.costs.OperatingCostPerKl = 0.1f;
    SourceOffer o = OfferStorageSupply(s, StepClock{.Month = 3});
    EXPECT_FLOAT_EQ(o.Available, 500.0f);  // the day's limit, below the 800 above the minimum
    EXPECT_FLOAT_EQ(o.Price, 3.0f);
    DebitStorageSource(s, StepClock{.Month = 3}, 400.0f, o.Salinity);
    EXPECT_FLOAT_EQ(s.volume, 600.0f);
    EXPECT_FLOAT_EQ(OfferStorageSupply(s, StepClock{.Month = 3}).Available, 100.0f);
    EXPECT_FLOAT_EQ(s.stepEnergy, 200.0f);
    EXPECT_FLOAT_EQ(s.recoveredCost.Day, 1200.0f);
    EXPECT_FLOAT_EQ(s.costOfWater.Day, 40.0f);
    EXPECT_FLOAT_EQ(s.supplyOut.Day, 400.0f);
    // A store drawn down to a trace is empty, salt and all.
    DebitStorageSource(s, StepClock{.Month = 3}, 599.99995f, o.Salinity);
    EXPECT_FLOAT_EQ(s.volume, 0.0f);
    EXPECT_FLOAT_EQ(s.salinity, 0.0f);
    s.volume = 100.0f;
    EXPECT_FLOAT_EQ(OfferStorageSupply(s, StepClock{.Month = 3}).Available, 0.0f);  // below the minimum
}

TEST(StoreSupply, ExternalStoreSuppliesItsFullVolumeADay) {
    StorageNode s = flatStore(5000.0f, 5000.0f);
    s.StorageType = kStorageExternal;
    s.supplyFromDayLimit = 5000.0f;
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        RollUpStorageDay(s);
        StepStorageNode(s, StepClock{.SubStep = 0, .Month = 1}, ClimateStation{}, EvapStation{});
        EXPECT_FLOAT_EQ(s.volume, 5000.0f);
        const SourceOffer o = OfferStorageSupply(s, StepClock{.Month = 1});
        EXPECT_FLOAT_EQ(o.Available, 5000.0f);
        DebitStorageSource(s, StepClock{.Month = 1}, o.Available, o.Salinity);
        EXPECT_FLOAT_EQ(OfferStorageSupply(s, StepClock{.Month = 1}).Available, 0.0f);
    }
}

TEST(StoreTotals, RollUpAndPeriods) {
    StorageNode s = flatStore(1000.0f);
    s.outflow.Day = 100.0f;
    s.outflowSalinity.Day = 200.0f;
    s.outflowQuality.Day = 2.0f;
    s.outflow.Month = 100.0f;
    s.outflowSalinity.Month = 100.0f;
    s.outflow.Year = 300.0f;
    s.outflowSalinity.Year = 100.0f;
    s.rainGain.Day = 5.0f;
    s.scheduledRelease.Day = 7.0f;
    RollUpStorageDay(s);
    EXPECT_FLOAT_EQ(s.outflow.Month, 200.0f);
    EXPECT_FLOAT_EQ(s.outflowSalinity.Month, 150.0f);
    EXPECT_FLOAT_EQ(s.outflowSalinity.Year, 125.0f);
    EXPECT_FLOAT_EQ(s.rainGain.Month, 5.0f);
    EXPECT_FLOAT_EQ(s.scheduledRelease.Year, 7.0f);
    EXPECT_FLOAT_EQ(s.outflow.Day, 0.0f);
    EXPECT_NEAR(s.averageVolume, 1000.0f / 365.25f, 1e-4f);

    // A day with only a trace of outflow leaves the means as they are.
    s.outflow.Day = 0.00001f;
    s.outflowSalinity.Day = 9999.0f;
    RollUpStorageDay(s);
    EXPECT_FLOAT_EQ(s.outflowSalinity.Month, 150.0f);
    EXPECT_FLOAT_EQ(s.outflow.Month, 200.0f);

    s.evapDepth.Year = 3.0f;
    RollStoragePeriodTotals(s, false, true);
    EXPECT_FLOAT_EQ(s.outflow.Month, 0.0f);
    EXPECT_FLOAT_EQ(s.outflow.Year, 400.0f);
    RollStoragePeriodTotals(s, true, true);
    EXPECT_FLOAT_EQ(s.outflow.Run, 400.0f);
    EXPECT_FLOAT_EQ(s.outflowSalinity.Run, 125.0f);
    EXPECT_FLOAT_EQ(s.evapDepth.Year, 0.0f);
    EXPECT_FLOAT_EQ(s.evapDepth.Run, 0.0f);
    EXPECT_FLOAT_EQ(s.averageVolume, 0.0f);
    RollStoragePeriodTotals(s, true, false);  // during the warm-up nothing reaches the run
    EXPECT_FLOAT_EQ(s.outflow.Run, 400.0f);

    s.volume = 1234.0f;
    EXPECT_DOUBLE_EQ(StorageWarmUpVolume(s), 1234.0);
    // The water held: the volume with what its carry keeps.
    s.volume = 1.5e11f;
    s.volumeCarry = 3000.25f;
    EXPECT_DOUBLE_EQ(StorageWarmUpVolume(s), static_cast<double>(1.5e11f) + 3000.25);
}

TEST(StoreTotals, AFullYearGivesTheMeanVolume) {
    StorageNode s = flatStore(1000.0f);
    for (int d = 0; d < 365; ++d) RollUpStorageDay(s);
    EXPECT_NEAR(s.averageVolume, 999.3f, 0.05f);
}

}  // namespace

TEST(ExternalStore, RefillsEachDayWithItsOwnSalinityAfterBeingDrawnEmpty) {
    StorageNode n;
    n.StorageType = kStorageExternal;
    n.fullVolume = 50.0f;
    n.volume = 50.0f;
    n.salinity = 200.0f;
    n.externalSalinity = 200.0f;
    DebitStorageSource(n, StepClock{.Month = 1}, 50.0f, 200.0f);  // drawn empty: the emptied store's salinity is cleared
    EXPECT_FLOAT_EQ(n.volume, 0.0f);
    EXPECT_FLOAT_EQ(n.salinity, 0.0f);
    RollUpStorageDay(n);
    EXPECT_FLOAT_EQ(n.volume, 50.0f);
    EXPECT_FLOAT_EQ(n.salinity, 200.0f);
}
