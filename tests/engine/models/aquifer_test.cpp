// Tests of the aquifer node: its node file and cost line, the parcels that water joins and
// leaves with their salinities, stream recharge and release, the own extraction and daily
// loss, the supply request and draw, what it offers as a source and its debit, and its
// day and period totals.

#include "engine/models/aquifer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-3f;

// Lines 0 to 44 of an aquifer node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines(45, "0");
    lines[0] = "7";
    lines[1] = "2021";
    lines[2] = "10.5";
    lines[3] = "20.25";
    lines[4] = "3";
    lines[5] = "ASR_bore";
    lines[6] = "aquifer";
    lines[8] = "4";
    lines[9] = "2";
    lines[10] = "rain.csv";
    lines[11] = "evap.csv";
    lines[12] = "obs.csv";
    lines[15] = "9999";
    lines[17] = "1,2:";
    lines[18] = "12";
    lines[20] = "100";
    lines[21] = "50";
    lines[22] = "5000";
    lines[23] = "sp2;op0.5:";
    lines[25] = "2,1,2,3,4,5,6,7,8,9,10,11,12:";
    lines[26] = "30,5,5,5,5,5,5,5,5,5,5,5,5:";
    lines[27] = "3";
    lines[28] = "0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5:";
    lines[30] = "2.5";
    lines[31] = "500,3:";
    lines[33] = "2,5,0.2,0.1,0.5,9:";
    lines[35] = "1000";
    lines[36] = "250";
    lines[40] = "800";
    lines[41] = "3";
    lines[44] = "2";
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// usedistribution.txt: line i holds twelve values of i + 1 (so each line is told apart),
// and the hourly line 21 holds 24 values.
std::vector<std::string> distributionFile() {
    std::vector<std::string> lines;
    for (int i = 0; i < 50; ++i) {
        std::string l;
        for (int m = 0; m < 12; ++m) l += std::to_string(i + 1) + (m < 11 ? "," : ":");
        lines.push_back(l);
    }
    std::string hours;
    for (int h = 0; h < 24; ++h) hours += std::to_string(h) + (h < 23 ? "," : ":");
    lines[21] = hours;
    return lines;
}

class AquiferReader : public hmtest::ReaderFixture<AquiferNode> {
protected:
    AquiferNode read(const std::vector<std::string>& lines, std::int32_t count = 0,
                     const std::vector<std::string>& use = distributionFile()) {
        hmtest::writeLines(dir / "usedistribution.txt", use);
        return readNodeFile("asr_a.txt", lines, [&](AquiferNode& a, const auto& loaded,
                                                    const auto& folder, const auto& name) {
            InitAquiferNode(a);
            ReadAquiferNode(a, loaded, folder, name, count, 4, stations);
        });
    }
};

TEST_F(AquiferReader, ReadsTheNodeFile) {
    const AquiferNode a = read(nodeFile(), 5);
    EXPECT_EQ(a.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(a.kindIndex, 5);
    EXPECT_EQ(a.outputSubtype, 3);
    EXPECT_EQ(a.formatYear, 2021);
    EXPECT_FLOAT_EQ(a.posY, 20.25f);
    EXPECT_EQ(a.iconCode, 4);
    EXPECT_EQ(a.zone, 2);
    EXPECT_EQ(a.rainFile, "none");
    EXPECT_EQ(a.evapFile, "none");
    EXPECT_EQ(a.calibrationFile, "obs.csv");
    EXPECT_EQ(a.observedKind, 2);
    EXPECT_FALSE(a.hasPowerLink);
    EXPECT_EQ(a.drainTo, 12);
    EXPECT_EQ(a.stepsPerDay, 4);
    EXPECT_FLOAT_EQ(a.floorVolume, 100.0f);
    EXPECT_FLOAT_EQ(a.parcelSize, 50.0f);
    EXPECT_FLOAT_EQ(a.injectionTarget[0], 2.0f);
    EXPECT_FLOAT_EQ(a.injectionTarget[11], 24.0f);
    EXPECT_FLOAT_EQ(a.offerDepth, 30.0f);
    EXPECT_FLOAT_EQ(a.extractionCap[6], 150.0f);
    EXPECT_EQ(a.supplyOrder, 3);
    EXPECT_FLOAT_EQ(a.monthFractions[0], 2500.0f);
    EXPECT_FLOAT_EQ(a.dailyLossFraction, 0.025f);
    EXPECT_FLOAT_EQ(a.extractionAmount, 500.0f);
    EXPECT_FLOAT_EQ(a.extractionPattern[0], 4.0f);  // line 3 of usedistribution.txt
    EXPECT_EQ(a.rechargeMethod, 2);
    EXPECT_FLOAT_EQ(a.baseRecharge, 5.0f);
    EXPECT_FLOAT_EQ(a.storageDrainingFactor, 0.5f);
    EXPECT_FLOAT_EQ(a.volume, 1000.0f);
    EXPECT_DOUBLE_EQ(a.initialVolume, 1000.0);
    ASSERT_EQ(a.parcels.size(), 1u);
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 1000.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].salinity, 250.0f);
    EXPECT_FLOAT_EQ(a.maxSalinityAccepted, 800.0f);
    EXPECT_FLOAT_EQ(a.waterQualityCode, 2.0f);
    EXPECT_FLOAT_EQ(a.costs.SalePrice, 2.0f);
    EXPECT_FLOAT_EQ(a.costs.OperatingCostPerKl, 0.5f);
    EXPECT_FLOAT_EQ(a.salePriceFactors[3], 1.0f);
    EXPECT_FLOAT_EQ(a.monthlyEnergyFactors[3], 1.0f);
    EXPECT_FLOAT_EQ(a.hourlyEnergyFractions[23], 0.0417f);
}

TEST_F(AquiferReader, LimitsAndPowerLink) {
    const AquiferNode a = read(nodeFile({{15, "20"}, {35, "9000"}, {44, "7"}, {30, "150"}, {25, "x"}}));
    EXPECT_TRUE(a.hasPowerLink);
    EXPECT_EQ(a.powerNode, 20);
    EXPECT_FLOAT_EQ(a.volume, 5000.0f);  // held at the capacity
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 5000.0f);
    EXPECT_FLOAT_EQ(a.waterQualityCode, 3.0f);  // at most the accepted quality code
    EXPECT_FLOAT_EQ(a.dailyLossFraction, 1.0f);
    EXPECT_FLOAT_EQ(a.injectionLead, 1.0f);
}

TEST_F(AquiferReader, CostLineSetsPickDistributionLines) {
    const AquiferNode a = read(nodeFile({{23, "sp1.5;sd2;hd2;md1;wd24;wp0.3:"}}));
    EXPECT_FLOAT_EQ(a.salePriceFactors[0], 42.0f);     // line 41
    EXPECT_FLOAT_EQ(a.monthlyEnergyFactors[0], 31.0f); // line 30
    EXPECT_FLOAT_EQ(a.hourlyEnergyFractions[5], 5.0f); // line 21
    EXPECT_FLOAT_EQ(a.costs.DailyEnergy, 24.0f);
    EXPECT_FLOAT_EQ(a.costs.EnergyPerKl, 0.3f);
}

TEST_F(AquiferReader, DistributionLineOutsideTheFileIsRefused) {
    EXPECT_THROW(read(nodeFile({{31, "500,80:"}})), hm::FileError);
    EXPECT_THROW(read(nodeFile({{31, "500,-2:"}})), hm::FileError);
    EXPECT_THROW(read(nodeFile({{23, "sd9:"}}), 0, std::vector<std::string>(40, "1:")), hm::FileError);
}

TEST_F(AquiferReader, MissingLineOrFileIsRefused) {
    std::vector<std::string> shortFile = nodeFile();
    shortFile.resize(40);
    EXPECT_THROW(read(shortFile), hm::FileError);
    AquiferNode a;
    std::int32_t count = 0, steps = 1;
    EXPECT_THROW(ReadAquiferNode(a, hm::TextLines{}, dir.path().string(), "empty.txt", count, steps, stations),
                 hm::FileError);
}

struct CostCase {
    const char* line;
    float dailyFixedCost;
    float salePrice;
    std::int32_t salePriceSet;
    std::int32_t hourlySet;
    std::vector<std::string> messages;
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << "cost line \"" << c.line << "\""; }

class AquiferCosts : public ::testing::TestWithParam<CostCase> {};

TEST_P(AquiferCosts, ParsesAndAnnualises) {
    const CostCase& c = GetParam();
    hm::RecordingMessageSink sink;
    hm::setMessageSink(&sink);
    AquiferNode a;
    a.costs.SalePrice = 9.0f;
    AnnualiseAquiferCosts(a, c.line);
    hm::setMessageSink(nullptr);
    EXPECT_NEAR(a.costs.DailyAssetCost, c.dailyFixedCost, 1e-4f) << c.line;
    EXPECT_FLOAT_EQ(a.costs.SalePrice, c.salePrice) << c.line;
    EXPECT_EQ(a.costs.SalePriceSet, c.salePriceSet) << c.line;
    EXPECT_EQ(a.costs.DailyEnergySet, c.hourlySet) << c.line;
    EXPECT_EQ(sink.texts, c.messages) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AquiferCosts,
    ::testing::Values(
        CostCase{"ii5;cc1000;cl20:", 0.21969f, 0.0f, 0, 0, {}},
        CostCase{"cc1000:", 2.73785f, 0.0f, 0, 0,
                 {"Aquifer - Life of capital missing (Error I2)", "Aquifer - Missing interest rate - (error I2)"}},
        CostCase{"ii5;rc100:", 105.0f / 365.25f, 0.0f, 0, 0, {"Aquifer - Life of replacement missing (Error I2)"}},
        CostCase{"none", 0.0f, 0.0f, 0, 0, {}},
        CostCase{"", 0.0f, 0.0f, 0, 0, {}},
        CostCase{"SP2;mn365.25;xx4:", 1.0f, 2.0f, 0, 0, {"Aquifer - Incorrect or Missing Identifier 'xx'"}},
        // A set number above 10 takes the default set 0 and is reported.
        CostCase{"sp0.0000005;sd10.85;hd10.95:", 0.0f, 0.0f, 10, 0,
                 {"Aquifer - Set number 11 of code hd is not 0 to 10 - the default is used"}},
        CostCase{"sd10.95;hd2.9:", 0.0f, 0.0f, 0, 3,
                 {"Aquifer - Set number 11 of code sd is not 0 to 10 - the default is used"}}));

// An aquifer with the given parcels (newest first) and a volume that matches them.
AquiferNode withParcels(std::vector<AquiferParcel> parcels, float parcelSize = 50.0f) {
    AquiferNode a;
    a.parcels = std::move(parcels);
    for (const AquiferParcel& p : a.parcels) a.volume += p.volume;
    a.parcelSize = parcelSize;
    return a;
}

TEST(AquiferParcels, InjectionJoinsTheNewestParcelBelowTheParcelSize) {
    AquiferNode a = withParcels({{30, 100}});
    AddAquiferParcel(a, 10, 200);
    ASSERT_EQ(a.parcels.size(), 1u);
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 40.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].salinity, 125.0f);
    EXPECT_FLOAT_EQ(a.volume, 40.0f);
}

TEST(AquiferParcels, InjectionOpensANewParcelAtTheParcelSize) {
    AquiferNode a = withParcels({{30, 100}}, 40.0f);
    AddAquiferParcel(a, 10, 200);
    ASSERT_EQ(a.parcels.size(), 2u);
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 10.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].salinity, 200.0f);
    EXPECT_FLOAT_EQ(a.parcels[1].volume, 30.0f);
}

TEST(AquiferParcels, TinyInjectionIsNothing) {
    AquiferNode a = withParcels({{30, 100}});
    AddAquiferParcel(a, 0.000001f, 900);
    EXPECT_FLOAT_EQ(a.volume, 30.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].salinity, 100.0f);
}

TEST(AquiferParcels, FullTableMergesTheTwoOldestAndKeepsTheWater) {
    std::vector<AquiferParcel> parcels;
    for (int i = 0; i < 50; ++i) parcels.push_back({10.0f, static_cast<float>(i)});
    AquiferNode a = withParcels(parcels, 5.0f);
    AddAquiferParcel(a, 7, 999);
    ASSERT_EQ(a.parcels.size(), 50u);
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 7.0f);
    EXPECT_FLOAT_EQ(a.parcels[1].salinity, 0.0f);  // the old newest moved one older
    EXPECT_FLOAT_EQ(a.parcels[49].volume, 20.0f);
    EXPECT_FLOAT_EQ(a.parcels[49].salinity, 48.5f);
    float held = 0.0f;
    for (const AquiferParcel& p : a.parcels) held += p.volume;
    EXPECT_FLOAT_EQ(held, 507.0f);
    EXPECT_FLOAT_EQ(a.volume, 507.0f);
}

struct WithdrawCase {
    float amount;
    float salinity;
    std::size_t parcelsLeft;
    float volumeLeft;
};

void PrintTo(const WithdrawCase& c, std::ostream* os) { *os << "withdraw " << c.amount; }

class AquiferWithdraw : public ::testing::TestWithParam<WithdrawCase> {};

TEST_P(AquiferWithdraw, TakesNewestWaterFirst) {
    const WithdrawCase& c = GetParam();
    AquiferNode a = withParcels({{10, 100}, {50, 400}});
    const float s = WithdrawFromAquifer(a, c.amount);
    EXPECT_NEAR(s, c.salinity, 0.01f);
    EXPECT_EQ(a.parcels.size(), c.parcelsLeft);
    EXPECT_NEAR(a.volume, c.volumeLeft, kTol);
    // The sub-step's supply given counts what was taken, at the same salinity.
    EXPECT_NEAR(a.supplyGiven.Step, 60.0f - c.volumeLeft, kTol);
    EXPECT_NEAR(a.supplyGivenSalinity.Step, c.amount > 0.00001f ? c.salinity : 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AquiferWithdraw,
                         ::testing::Values(WithdrawCase{35, 314.29f, 1, 25}, WithdrawCase{10, 100, 1, 50},
                                           WithdrawCase{5, 100, 2, 55}, WithdrawCase{100, 350, 0, 0},
                                           WithdrawCase{0, 0, 2, 60}),
                         [](const ::testing::TestParamInfo<WithdrawCase>& p) {
                             return "Take" + std::to_string(static_cast<int>(p.param.amount));
                         });

TEST(AquiferSource, OfferedSalinityWalksTheOfferDepthNewestFirst) {
    AquiferNode a = withParcels({{10, 100}, {50, 400}});
    a.offerDepth = 30;
    EXPECT_NEAR(OfferedAquiferSalinity(a), (10 * 100 + 20 * 400) / 30.0f, 0.01f);
    EXPECT_NEAR(a.salinity, 300.0f, 0.01f);
    a.offerDepth = 0;
    EXPECT_FLOAT_EQ(OfferedAquiferSalinity(a), 0.0f);
    a.offerDepth = 1000;
    EXPECT_NEAR(OfferedAquiferSalinity(a), 350.0f, 0.01f);
}

TEST(AquiferSource, AvailableIsTheVolumeAboveTheFloor) {
    AquiferNode a = withParcels({{60, 100}});
    a.floorVolume = 20;
    EXPECT_FLOAT_EQ(AquiferAvailable(a), 40.0f);
    a.floorVolume = 80;
    EXPECT_FLOAT_EQ(AquiferAvailable(a), 0.0f);
    a.floorVolume = -50;  // a floor below 0 never offers more than is held
    EXPECT_FLOAT_EQ(AquiferAvailable(a), 60.0f);
    // The trace a nearly empty aquifer keeps at the day's end, in its volume and no parcel, is
    // not offered: a draw on it would take nothing and be booked as given, call after call.
    AquiferNode empty = withParcels({});
    empty.floorVolume = 0;
    for (int day = 0; day < 730; ++day) RefreshAquiferAtDayEnd(empty);
    EXPECT_GT(empty.volume, 0.0f);
    EXPECT_FLOAT_EQ(AquiferAvailable(empty), 0.0f);
    EXPECT_FLOAT_EQ(OfferAquiferSupply(empty, StepClock{.Month = 1}).Available, 0.0f);
}

TEST(AquiferSource, DebitBooksSupplyEnergyRevenueAndCost) {
    AquiferNode a = withParcels({{10, 100}, {50, 400}});
    a.costs.EnergyPerKl = 0.5f;
    a.costs.SalePrice = 2.0f;
    a.salePriceFactors[2] = 1.5f;
    a.costs.OperatingCostPerKl = 0.1f;
    DebitAquiferSource(a, StepClock{.Month = 3}, 20);
    EXPECT_FLOAT_EQ(a.volume, 40.0f);
    EXPECT_FLOAT_EQ(a.supplyGiven.Day, 20.0f);
    EXPECT_FLOAT_EQ(a.supplyGivenSalinity.Day, 250.0f);
    EXPECT_FLOAT_EQ(a.extractionThisStep, 20.0f);
    EXPECT_FLOAT_EQ(a.energyDemand, 10.0f);
    EXPECT_FLOAT_EQ(a.revenue.Day, 60.0f);
    EXPECT_FLOAT_EQ(a.cost.Day, 2.0f);
}

// A year of small injections and draws at 24 sub-steps a day into an aquifer of 400,000 kL
// (where a 32-bit volume holds steps of 0.03 kL): its volume changes by what was injected less
// the supply it booked.
TEST(AquiferSource, ALargeAquiferKeepsTheYearsSmallInjectionsAndDraws) {
    struct Case {
        float injected;  // each sub-step
        float drawn;     // each sub-step
    };
    for (const Case c : {Case{0.76f, 0.0f}, Case{0.76f, 0.17f}, Case{0.0f, 0.17f}}) {
        SCOPED_TRACE(std::to_string(c.injected) + " in, " + std::to_string(c.drawn) + " out");
        AquiferNode a = withParcels({{400000.0f, 100.0f}}, 5000.0f);
        double injected = 0.0, given = 0.0;
        for (int step = 0; step < 365 * 24; ++step) {
            AddAquiferParcel(a, c.injected, 200.0f);
            injected += c.injected;
            DebitAquiferSource(a, StepClock{.Month = 3}, c.drawn);
            given += a.supplyGiven.Day;
            a.supplyGiven.Day = 0.0f;
        }
        EXPECT_NEAR(given, 365.0 * 24.0 * c.drawn, 1e-3 * 365 * 24 * c.drawn);
        EXPECT_NEAR(static_cast<double>(a.volume) - 400000.0, injected - given, 1e-4 * (injected + given));
    }
}

TEST(AquiferSource, DayEndRefreshKeepsATraceAndRecomputesTheOffer) {
    AquiferNode a = withParcels({});
    a.offerDepth = 10;
    a.salinity = 500;
    RefreshAquiferAtDayEnd(a);
    EXPECT_FLOAT_EQ(a.volume, 0.00001f);  // an empty aquifer holds 0.00001 after the refresh
    EXPECT_FLOAT_EQ(a.salinity, 0.0f);
    AquiferNode full = withParcels({});
    full.volume = 200000.0f;
    RefreshAquiferAtDayEnd(full);
    EXPECT_FLOAT_EQ(full.volume, 200000.0f);
}

struct RechargeCase {
    const char* name;
    std::int32_t method;
    float inflowSalinity;
    float recharged;
    float wetnessAfter;
};

void PrintTo(const RechargeCase& c, std::ostream* os) { *os << c.name << " recharge"; }

class AquiferRecharge : public ::testing::TestWithParam<RechargeCase> {};

TEST_P(AquiferRecharge, SplitsTheInflow) {
    const RechargeCase& c = GetParam();
    AquiferNode a = withParcels({{100, 100}}, 1.0f);
    a.rechargeMethod = c.method;
    a.baseRecharge = 5;
    a.rechargeFraction = 0.2f;
    a.wetnessReduction = 0.1f;
    a.storageDrainingFactor = 0.5f;
    a.wetness = 10;
    a.maxSalinityAccepted = 500;
    a.maxQualityAccepted = 5;
    a.drainTo = 12;
    a.inflow = 100;
    a.inflowSalinity = c.inflowSalinity;
    a.inflowQuality = 2;
    OutflowRecord r;
    // The base recharge and the draining factor are an hour's: one sub-step of 24 a day.
    ReleaseAquiferOutflow(a, StepClock{.SubStep = 0, .SubSteps = 24, .BadQualityDay = false}, r);
    EXPECT_NEAR(a.volume, 100.0f + c.recharged, kTol) << c.name;
    EXPECT_NEAR(a.recharge.Day, c.recharged, kTol) << c.name;
    EXPECT_NEAR(r.Amount[0], 100.0f - c.recharged, kTol) << c.name;
    EXPECT_NEAR(a.release.Day, 100.0f - c.recharged, kTol) << c.name;
    EXPECT_NEAR(a.unflaggedRelease.Month, 100.0f - c.recharged, kTol) << c.name;
    EXPECT_NEAR(a.wetness, c.wetnessAfter, kTol) << c.name;
    EXPECT_EQ(r.Destination[0], 12);
    EXPECT_FLOAT_EQ(r.Salinity[0], c.inflowSalinity);
    EXPECT_FLOAT_EQ(r.Quality[0], 2.0f);
    EXPECT_FLOAT_EQ(a.inflow, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Methods, AquiferRecharge,
                         ::testing::Values(RechargeCase{"natural", 2, 300, 24, 17},
                                           RechargeCase{"managed", 1, 300, 5, 10},
                                           RechargeCase{"managed too salty", 1, 600, 0, 10},
                                           RechargeCase{"none", 0, 300, 0, 10}),
                         [](const ::testing::TestParamInfo<RechargeCase>& p) {
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The base recharge of both methods is an hour's amount and method 2's draining factor an
// hour's share; method 2 works by the hour, so its wetness grows within the day and holds back
// the day's later hours. Two days of 100 kL an hour recharge, and the wetness drains, alike at
// every sub-step count: at 24 as the hours give them, at every other count as at 24 (an hour
// that a sub-step starts or ends within worked in two parts, held back by the wetness of the
// hour's start and drained once).
TEST(AquiferRecharge, ADayRechargesAlikeAtEverySubStepCount) {
    struct Case {
        const char* name;
        std::int32_t method;
        float base, fraction, reduction, drain;
        float recharged;     // of 4,800 kL in two days; a negative value: not in closed form
        float wetnessAfter;  // from 10 at the first day's start
    };
    const Case cases[] = {
        // 5 kL an hour, at most the inflow.
        {"managed", 1, 5.0f, 0.0f, 0.0f, 0.0f, 240.0f, 10.0f},
        // A fifth of the inflow and 5 kL an hour, all of which wets the ground.
        {"natural, no wetness", 2, 5.0f, 0.2f, 0.0f, 0.0f, 1200.0f, 10.0f + 1200.0f},
        // Nothing recharged; the wetness keeps 0.95 an hour.
        {"natural, wetness draining", 2, 0.0f, 0.0f, 0.0f, 0.05f, 0.0f, 10.0f * static_cast<float>(std::pow(0.95, 48))},
        // 25 kL an hour less a twentieth of the wetness, which keeps 0.9 of itself an hour: the
        // hour's recharge falls from 24.5 kL towards 17 (a sub-step of a day held back by the
        // day's first wetness alone took 1,131 kL in the two days against 878 by the hour).
        {"natural, held back by the wetness", 2, 5.0f, 0.2f, 0.05f, 0.1f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        const auto run = [&](std::int32_t n) {
            AquiferNode a = withParcels({{100, 100}}, 1.0f);
            a.rechargeMethod = c.method;
            a.baseRecharge = c.base;
            a.rechargeFraction = c.fraction;
            a.wetnessReduction = c.reduction;
            a.storageDrainingFactor = c.drain;
            a.wetness = 10;
            a.maxSalinityAccepted = 500;
            a.maxQualityAccepted = 5;
            OutflowRecord r;
            for (int day = 0; day < 2; ++day)
                for (std::int32_t k = 0; k < n; ++k) {
                    a.inflow = 2400.0f / static_cast<float>(n);
                    a.inflowSalinity = 300;
                    ReleaseAquiferOutflow(a, StepClock{.SubStep = k, .SubSteps = n}, r);
                }
            EXPECT_NEAR(a.recharge.Day + a.release.Day, 4800.0f, 1e-2f) << "the water";
            return std::pair{a.recharge.Day, a.wetness};
        };
        const auto [hourlyRecharge, hourlyWetness] = run(24);
        if (c.recharged >= 0.0f) {
            EXPECT_NEAR(hourlyRecharge, c.recharged, 1e-3f) << c.name;
            EXPECT_NEAR(hourlyWetness, c.wetnessAfter, 1e-3f * std::max(c.wetnessAfter, 1.0f)) << c.name;
        }
        for (const std::int32_t n : hmtest::everySubStepCount()) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " sub-steps");
            const auto [recharged, wetness] = run(n);
            EXPECT_NEAR(recharged, hourlyRecharge, 1e-4f * hourlyRecharge + 1e-3f);
            EXPECT_NEAR(wetness, hourlyWetness, 1e-4f * hourlyWetness + 1e-3f);
        }
    }
}

// The day's release and its calibration value are the sums of the day's sub-steps, the
// release salinity their volume-weighted mean; a flagged day's calibration value is missing.
TEST(AquiferRelease, TheDaysReleaseIsTheSumOfItsSubSteps) {
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged ? "flagged day" : "day");
        AquiferNode a = withParcels({{100, 100}});
        a.drainTo = 12;
        OutflowRecord r;
        const float inflows[] = {60.0f, 0.0f, 20.0f};
        const float salinities[] = {100.0f, 0.0f, 500.0f};
        for (std::int32_t k = 0; k < 3; ++k) {
            a.inflow = inflows[k];
            a.inflowSalinity = salinities[k];
            ReleaseAquiferOutflow(a, StepClock{.SubStep = k, .SubSteps = 3, .BadQualityDay = flagged}, r);
        }
        EXPECT_NEAR(a.release.Day, 80.0f, kTol);
        EXPECT_NEAR(a.releaseSalinity.Day, (60.0f * 100.0f + 20.0f * 500.0f) / 80.0f, 0.01f);
        EXPECT_NEAR(a.release.Step, 20.0f, kTol);
        EXPECT_NEAR(a.unflaggedRelease.Day, flagged ? -1.0f : 80.0f, kTol);
        EXPECT_NEAR(a.unflaggedRelease.Month, flagged ? 0.0f : 80.0f, kTol);
    }
}

TEST(AquiferRelease, ManagedRechargeIsAtMostTheInflow) {
    AquiferNode a = withParcels({{100, 100}});
    a.rechargeMethod = 1;
    a.baseRecharge = 30;
    a.maxSalinityAccepted = 1000;
    a.maxQualityAccepted = 5;
    a.inflow = 20;
    OutflowRecord r;
    ReleaseAquiferOutflow(a, StepClock{.SubStep = 0, .BadQualityDay = false}, r);
    EXPECT_FLOAT_EQ(a.volume, 120.0f);
    EXPECT_FLOAT_EQ(r.Amount[0], 0.0f);
}

TEST(AquiferRelease, NoInflowStillSendsTheCarriedTotals) {
    AquiferNode a;
    a.drainTo = 9;
    a.firstCarriedTotal = 400;
    a.secondCarriedTotal = 3;
    OutflowRecord r;
    r.Count = 3;
    r.Amount = {5, 5, 5, 5};
    ReleaseAquiferOutflow(a, StepClock{.SubStep = 0, .BadQualityDay = true}, r);
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.Destination[0], 9);
    EXPECT_FLOAT_EQ(r.Amount[0], 0.0f);
    EXPECT_FLOAT_EQ(r.Amount[1], 0.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[0], 20.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[1], 1.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[2], 400.0f);
    EXPECT_FLOAT_EQ(r.NetworkTotal[3], 3.0f);
    EXPECT_FLOAT_EQ(a.firstCarriedCopy, 400.0f);
    EXPECT_FLOAT_EQ(a.unflaggedRelease.Day, -1.0f);  // a flagged day
    EXPECT_FLOAT_EQ(a.firstCarriedTotal, 0.0f);
}

TEST(AquiferReceive, MixesTheInflowAndGathersTheCarriedTotals) {
    AquiferNode a;
    a.inflowSalinity = 50;  // as every day starts
    OutflowRecord r;
    r.Amount = {10, 30, 0.00001f, 0};
    r.Salinity = {100, 500, 9999, 0};
    r.Quality = {1, 3, 9, 0};
    r.NetworkTotal = {20, 1, 1000, 2};
    ReceiveAquiferInflow(a, StepClock{.SubStep = 0}, 0, r);
    ReceiveAquiferInflow(a, StepClock{.SubStep = 0}, 1, r);
    ReceiveAquiferInflow(a, StepClock{.SubStep = 1}, 2, r);  // too small to count; carried totals still gathered
    ReceiveAquiferInflow(a, StepClock{.SubStep = 1}, 7, r);  // no such slot
    EXPECT_FLOAT_EQ(a.inflow, 40.0f);
    EXPECT_FLOAT_EQ(a.inflowSalinity, 400.0f);
    EXPECT_FLOAT_EQ(a.inflowQuality, 2.5f);
    EXPECT_FLOAT_EQ(a.inflowTotal.Day, 40.0f);
    EXPECT_FLOAT_EQ(a.lastInflow, 30.0f);
    EXPECT_FLOAT_EQ(a.firstCarriedTotal, 2000.0f);  // sub-step 0 only
    EXPECT_FLOAT_EQ(a.secondCarriedTotal, 6.0f);
    EXPECT_FLOAT_EQ(a.secondCarried.Day, 6.0f);
}

// The month's cap is an hour's extraction: a day takes at most 24 times it, shared over its
// sub-steps, at every sub-step count.
TEST(AquiferStep, OwnExtractionIsCappedByTheMonth) {
    for (const std::int32_t n : {1, 4, 5, 24}) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        AquiferNode a = withParcels({{1000, 300}});
        a.extractionAmount = 30420.0f;  // 1,000 kL a day wanted
        a.extractionPattern.fill(1.0f);
        a.extractionCap.fill(5.0f);
        a.costs.DailyAssetCost = 3;
        for (std::int32_t k = 0; k < n; ++k) {
            StepAquiferNode(a, StepClock{.SubStep = k, .SubSteps = n, .Month = 6});
            EXPECT_NEAR(a.extractionThisStep, 120.0f / static_cast<float>(n), kTol) << k;
        }
        EXPECT_NEAR(a.supplyGiven.Day, 120.0f, kTol);
        EXPECT_FLOAT_EQ(a.supplyGivenSalinity.Day, 300.0f);
        EXPECT_NEAR(a.volume, 880.0f, kTol);
        EXPECT_FLOAT_EQ(a.cost.Day, 3.0f);  // the fixed cost is charged once a day
    }
}

// Natural recharge enters in equal parts, each no more than the room left below the
// capacity: what the aquifer has no room for never enters and is counted nowhere.
TEST(AquiferStep, NaturalRechargeEntersInEqualPartsWithItsSalinity) {
    struct Case {
        std::int32_t subSteps;
        float perDay;
        float capacity;
        float taken;             // the recharge of the day
        float volume, salinity;  // the whole aquifer at the day's end
    };
    // 100 kL at 300 mg/l and 48 kL a day at 50 mg/l: 148 kL at (30000 + 2400) / 148; with
    // room for 20 kL, 120 kL at (30000 + 1000) / 120.
    for (const Case& c : {Case{1, 48, 1000, 48, 148, 32400.0f / 148}, Case{24, 48, 1000, 48, 148, 32400.0f / 148},
                          Case{24, -5, 1000, 0, 100, 300}, Case{4, 0, 1000, 0, 100, 300},
                          Case{1, 48, 120, 20, 120, 31000.0f / 120}, Case{24, 48, 120, 20, 120, 31000.0f / 120},
                          Case{24, 48, 90, 0, 100, 300}, Case{24, 2.0e10f, 100, 0, 100, 300}}) {
        SCOPED_TRACE(std::to_string(c.subSteps) + " sub-steps, " + std::to_string(c.perDay) + " a day into " +
                     std::to_string(c.capacity));
        AquiferNode a = withParcels({{100, 300}});
        a.parcelSize = 1000;
        a.capacity = c.capacity;
        a.naturalRecharge = c.perDay;
        a.naturalRechargeSalinity = 50;
        for (std::int32_t k = 0; k < c.subSteps; ++k) {
            a.recharge.Step = 0;
            StepAquiferNode(a, StepClock{.SubStep = k, .SubSteps = c.subSteps, .Month = 3});
            EXPECT_LE(a.recharge.Step, std::max(c.perDay, 0.0f) / static_cast<float>(c.subSteps) + kTol);
        }
        EXPECT_NEAR(a.volume, c.volume, kTol);
        EXPECT_NEAR(a.recharge.Day, c.taken, kTol);
        if (c.taken > 0) {
            EXPECT_NEAR(a.rechargeSalinity.Day, 50.0f, 1e-3);
        }
        float held = 0, salt = 0;
        for (const AquiferParcel& p : a.parcels) {
            held += p.volume;
            salt += p.volume * p.salinity;
        }
        EXPECT_NEAR(held, c.volume, kTol);
        EXPECT_NEAR(salt / held, c.salinity, 0.01);
    }
}

TEST(AquiferStep, OwnExtractionStopsAtTheFloor) {
    AquiferNode a = withParcels({{1000, 300}});
    a.extractionAmount = 304.2f;
    a.extractionPattern.fill(1.0f);
    a.extractionCap.fill(50.0f);
    a.floorVolume = 996;
    StepAquiferNode(a, StepClock{.SubStep = 0, .Month = 1});
    EXPECT_NEAR(a.volume, 996.0f, kTol);
    a.extractionAmount = 0.001f;  // at or below 0.001: no extraction
    StepAquiferNode(a, StepClock{.SubStep = 0, .Month = 1});
    EXPECT_NEAR(a.volume, 996.0f, kTol);
}

TEST(AquiferSupply, RequestAndEnergyFollowTheSubSteps) {
    AquiferNode a;
    a.injectionTarget[1] = 20;
    a.injectionTarget[2] = -5;
    a.costs.DailyEnergy = 12;
    a.monthlyEnergyFactors[1] = 2;
    a.hourlyEnergyFractions.fill(0.5f);
    RequestAquiferSupply(a, StepClock{.SubSteps = 2, .Month = 2});
    EXPECT_FLOAT_EQ(a.request, 10.0f);
    RequestAquiferSupply(a, StepClock{.SubSteps = 1, .Month = 3});
    EXPECT_FLOAT_EQ(a.request, 0.0f);
    SetAquiferStepEnergy(a, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 2});
    EXPECT_FLOAT_EQ(a.energyDemand, 24.0f);
    SetAquiferStepEnergy(a, StepClock{.SubStep = 0, .SubSteps = 2, .Month = 2});
    EXPECT_FLOAT_EQ(a.energyDemand, 12.0f);
    a.energyDemand = 1;
    SetAquiferStepEnergy(a, StepClock{.SubStep = 5, .SubSteps = 24, .Month = 2});
    EXPECT_FLOAT_EQ(a.energyDemand, 13.0f);
}

TEST(AquiferSupply, DrawInjectsWhatWasDrawnAsOneParcel) {
    AquiferNode a = withParcels({{100, 50}}, 10.0f);
    a.request = 100;
    a.maxSalinityAccepted = 1000;
    a.maxQualityAccepted = 5;
    std::vector<SupplyLink> links(1);
    SupplyLink& l = links[0];
    l.SuppliedNode = 4;
    l.Priority = 1;
    l.SourceCount = 2;
    l.SourceNode = {1, 2};
    l.SourceWeight = {1, 1};
    l.Available = {10, 30};
    l.SourceSalinity = {100, 500};
    l.SourcePrice = {1, 2};
    DrawAquiferSupply(a, links, 4);
    ASSERT_TRUE(links[0].Used) << "the draw took nothing from the link";
    EXPECT_FLOAT_EQ(a.supplyReceived.Day, 40.0f);
    EXPECT_FLOAT_EQ(a.supplyReceivedSalinity.Day, 400.0f);
    EXPECT_FLOAT_EQ(a.supplyReceived.Step, 40.0f);
    EXPECT_FLOAT_EQ(a.cost.Day, 70.0f);
    ASSERT_EQ(a.parcels.size(), 2u);
    EXPECT_FLOAT_EQ(a.parcels[0].volume, 40.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].salinity, 400.0f);
    EXPECT_FLOAT_EQ(a.volume, 140.0f);
}

TEST(AquiferSupply, ZeroWeightSourceGivesNothingInTheTakeAll) {
    AquiferNode a = withParcels({{100, 50}});
    a.request = 100;
    a.maxSalinityAccepted = 1000;
    a.maxQualityAccepted = 5;
    std::vector<SupplyLink> links(1);
    links[0].SuppliedNode = 4;
    links[0].Priority = 1;
    links[0].SourceCount = 2;
    links[0].SourceNode = {1, 2};
    links[0].SourceWeight = {0, 1};
    links[0].Available = {10, 30};
    DrawAquiferSupply(a, links, 4);
    ASSERT_TRUE(links[0].Used) << "the draw took nothing from the link";
    EXPECT_FLOAT_EQ(links[0].Taken[0], 0.0f);
    EXPECT_FLOAT_EQ(a.supplyReceived.Day, 30.0f);
}

TEST(AquiferDay, RollUpMixesTotalsSetsSalinityAndTakesTheLoss) {
    AquiferNode a = withParcels({{100, 100}, {300, 500}});
    a.dailyLossFraction = 0.01f;
    a.supplyGiven.Month = 10;
    a.supplyGivenSalinity.Month = 100;
    a.supplyGiven.Day = 30;
    a.supplyGivenSalinity.Day = 500;
    a.recharge.Day = 0.00001f;  // too small to roll
    a.recharge.Month = 7;
    a.cost.Day = 4;
    a.energyUsed.Day = 9;  // not powered: not rolled
    a.inflow = 5;
    a.inflowSalinity = 70;
    RollUpAquiferDay(a);
    EXPECT_FLOAT_EQ(a.supplyGiven.Month, 40.0f);
    EXPECT_FLOAT_EQ(a.supplyGivenSalinity.Month, 400.0f);
    EXPECT_FLOAT_EQ(a.supplyGiven.Year, 30.0f);
    EXPECT_FLOAT_EQ(a.supplyGiven.Day, 0.0f);
    EXPECT_FLOAT_EQ(a.recharge.Month, 7.0f);
    EXPECT_FLOAT_EQ(a.cost.Month, 4.0f);
    EXPECT_FLOAT_EQ(a.energyUsed.Month, 0.0f);
    EXPECT_FLOAT_EQ(a.salinity, 400.0f);
    // Inflow that came after the day's last release waits for the next one.
    EXPECT_FLOAT_EQ(a.inflow, 5.0f);
    EXPECT_FLOAT_EQ(a.inflowSalinity, 70.0f);
    EXPECT_FLOAT_EQ(a.loss.Day, 4.0f);
    EXPECT_FLOAT_EQ(a.volume, 396.0f);
    EXPECT_FLOAT_EQ(a.parcels[0].volume + a.parcels[1].volume, 400.0f);  // parcels keep their water
}

TEST(AquiferDay, PoweredAquiferRollsItsEnergy) {
    AquiferNode a;
    a.hasPowerLink = true;
    a.energyUsed.Day = 9;
    a.co2.Day = 2;
    RollUpAquiferDay(a);
    EXPECT_FLOAT_EQ(a.energyUsed.Month, 9.0f);
    EXPECT_FLOAT_EQ(a.co2.Year, 2.0f);
}

TEST(AquiferDay, PeriodTotalsCarryYearsAfterTheWarmUp) {
    AquiferNode a;
    a.release.Month = 5;
    a.release.Year = 50;
    a.co2.Year = 3;
    a.secondCarried.Year = 7;
    RollAquiferPeriodTotals(a, false, true);
    EXPECT_FLOAT_EQ(a.release.Month, 0.0f);
    EXPECT_FLOAT_EQ(a.release.Year, 50.0f);
    RollAquiferPeriodTotals(a, true, false);  // warm-up: cleared, not carried
    EXPECT_FLOAT_EQ(a.release.Run, 0.0f);
    EXPECT_FLOAT_EQ(a.co2.Year, 0.0f);
    a.release.Year = 50;
    a.co2.Year = 3;
    a.secondCarried.Year = 7;
    RollAquiferPeriodTotals(a, true, true);
    EXPECT_FLOAT_EQ(a.release.Run, 50.0f);
    EXPECT_FLOAT_EQ(a.co2.Run, 3.0f);
    EXPECT_FLOAT_EQ(a.secondCarried.Run, 7.0f);
    EXPECT_FLOAT_EQ(a.secondCarried.Year, 0.0f);
}

}  // namespace
