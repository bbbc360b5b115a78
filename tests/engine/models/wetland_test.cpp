// Tests of the wetland: its node file and cost line, its parcel store (water in, spill,
// withdrawal), its inflow and release, its sub-step balance (rain, evaporation, seepage,
// merging, scheduled extraction, energy), its supply request, offer and draw, and its
// daily roll-up and period totals.

#include "engine/models/wetland.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/input/line_messages.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

// Checks the wetland model in two ways. The reader tests build a node file as text, change single
// lines of it and pass it to the real reader, so each expected value traces back to one line. The
// model tests skip files: they set up a node by hand through wetland(), call one or two model
// functions with a StepClock and compare volumes and mixtures with hand-worked numbers. Two rules
// run through them: a node's volume equals the sum of its parcels, which are ordered newest first,
// and water spilled by an inflow waits in stepInflow until ReleaseWetlandOutflow hands it on.
constexpr float kTol = 1e-3f;

// Twelve monthly values, ending with the colon that closes the numeric lists in these files.
const char* kTwelveOnes = "1,1,1,1,1,1,1,1,1,1,1,1:";

// Lines 0 to 49 of a wetland node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    // Lines left out of the map below keep "0", so the file has its full length whatever a test
    // changes.
    std::vector<std::string> lines(50, "0");
    // The base names no climate files, no costs and no distribution sets, so it reads without a
    // message. Tests that expect a message or a station number can therefore put it down to the
    // line they changed.
    const std::map<int, std::string> base{
        {1, "2020"}, {2, "10.5"}, {3, "20"}, {4, "5"}, {5, "Wetland"}, {6, ""}, {7, "107"}, {8, "4"}, {9, "2"},
        {10, "none"}, {11, "none"}, {12, "obs.csv"}, {13, ""}, {14, ""}, {15, "9999"}, {16, "1.5"},
        {17, "4,2:"}, {18, "9"}, {19, "3"}, {20, "50"}, {21, "50"}, {22, "2500"}, {23, "none"},
        {24, kTwelveOnes}, {25, "1,10,10,10,10,10,10,10,10,10,10,10,10:"},
        {26, "1,20,20,20,20,20,20,20,20,20,20,20,20:"}, {27, "3"}, {28, "0.5,1.5,1,1,1,1,1,1,1,1,1,1:"},
        {29, "0,2,1.5,0,0,0,0:"}, {30, "0,0,0,0,0:"}, {31, "0,0,0,0,0:"}, {32, "0:"}, {33, "0.5,1,2:"},
        {35, "10"}, {40, "5000"}, {41, "10"}, {45, "1000"}, {46, "300"}, {49, "2"}};
    for (const auto& [line, text] : base) lines[static_cast<std::size_t>(line)] = text;
    // Applied after the base so that a test's own text wins. The keys are not checked here: they
    // must lie in 0 to 49, as they index the vector directly.
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// usedistribution.txt: set 1 of every kind on its first line, set 2 and 3 on the next.
std::vector<std::string> distributionFile() {
    // Ten lines belong to each kind, so set s of kind k is at index 10 * k + s - 1: kind 2, set 2
    // is at 21 and kind 4, set 3 at 42. The unused sets hold zeros, so a lookup that lands on a
    // wrong line shows up in the expected values.
    std::vector<std::string> lines(50, "0,0,0,0,0,0,0,0,0,0,0,0:");
    lines[0] = "0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.05,0.05,0.05,0.05:";  // kind 0, set 1
    lines[21] = "0,0,0,0,0,0,0.5,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0:";  // kind 2, set 2
    lines[31] = "2,2,2,2,2,2,2,2,2,2,2,2:";                              // kind 3, set 2
    lines[42] = "3,3,3,3,3,3,3,3,3,3,3,3:";                              // kind 4, set 3
    return lines;
}

// Fixture for the tests that go through files. The base class supplies the folder, the recorded
// messages and the climate stations; the stations are shared by the reads of one test, which the
// rain file test depends on.
class WetlandReader : public hmtest::ReaderFixture<WetlandNode> {
protected:
    // Written before each test because reading a node needs this file even when the node names no
    // set from it.
    void SetUp() override { hmtest::writeLines(dir / "usedistribution.txt", distributionFile()); }

    WetlandNode read(const std::vector<std::string>& lines, const char* name = "wet_a.txt") {
        // The node gets its defaults first and its file values second; the other order would wipe
        // what was read. The numbers 7, 3 and 24 come back as nodeNumber, kindIndex and
        // stepsPerDay.
        return readNodeFile(name, lines, [&](WetlandNode& w, const auto& loaded, const auto& folder, const auto& file) {
            InitWetlandNode(w);
            ReadWetlandNode(w, loaded, folder, file, 7, 3, 24, stations);
        });
    }
};

TEST_F(WetlandReader, ReadsTheNodeFile) {
    const WetlandNode w = read(nodeFile());
    EXPECT_EQ(w.nodeNumber, 7);
    EXPECT_EQ(w.kindIndex, 3);
    EXPECT_EQ(w.stepsPerDay, 24);
    EXPECT_EQ(w.formatYear, 2020);
    EXPECT_FLOAT_EQ(w.posX, 10.5f);
    EXPECT_EQ(w.outputSubtype, 4);
    EXPECT_EQ(w.iconCode, 4);
    EXPECT_EQ(w.zone, 2);
    EXPECT_EQ(w.calibrationFile, "obs.csv");
    EXPECT_FALSE(w.hasPowerLink);
    EXPECT_FLOAT_EQ(w.rainFactor, 1.5f);
    EXPECT_EQ(w.calibrationCode, 4);
    EXPECT_EQ(w.observedKind, 2);
    EXPECT_EQ(w.drainTo, 9);
    EXPECT_EQ(w.secondOutlet, 3);
    EXPECT_FLOAT_EQ(w.minVolume, 50.0f);
    EXPECT_FLOAT_EQ(w.capacity, 2500.0f);
    EXPECT_FLOAT_EQ(w.supplyInLimit[3], 10.0f);
    EXPECT_FLOAT_EQ(w.supplyOutLimit[3], 20.0f);
    EXPECT_EQ(w.supplyOrder, 3);
    // Line 28 holds fractions of the capacity, at most the whole of it.
    EXPECT_FLOAT_EQ(w.targetVolume[0], 1250.0f);
    // The file gives 1.5 for February, which is cut to 1 and so yields the full capacity of 2500;
    // January's 0.5 gives 1250.
    EXPECT_FLOAT_EQ(w.targetVolume[1], 2500.0f);
    EXPECT_FLOAT_EQ(w.qualityDecayRate, 0.5f);
    EXPECT_FLOAT_EQ(w.maxSupplySalinity, 5000.0f);
    EXPECT_FLOAT_EQ(w.maxSupplyQuality, 10.0f);
    EXPECT_FLOAT_EQ(w.volume, 1000.0f);
    EXPECT_FLOAT_EQ(w.initialSalinity, 300.0f);
    EXPECT_FLOAT_EQ(w.initialQuality, 2.0f);
    // One parcel holds the initial water.
    ASSERT_EQ(w.parcels.size(), 1u);
    EXPECT_FLOAT_EQ(w.parcels[0].volume, 1000.0f);
    EXPECT_FLOAT_EQ(w.parcels[0].salinity, 300.0f);
    EXPECT_FLOAT_EQ(w.parcels[0].qualityCode, 2.0f);
    // A twenty-fifth of the capacity: 2500 / 25 = 100. The size decides when an inflow starts a
    // parcel of its own.
    EXPECT_FLOAT_EQ(w.parcelSize, 100.0f);
    // No sets named: the defaults.
    EXPECT_FLOAT_EQ(w.priceMonthFactor[5], 1.0f);
    EXPECT_FLOAT_EQ(w.energyMonthFactor[5], 1.0f);
    EXPECT_FLOAT_EQ(w.energyHourFraction[5], 0.0417f);
    const float sum = std::accumulate(w.extractionMonthFraction.begin(), w.extractionMonthFraction.end(), 0.0f);
    // The default monthly fractions add up to slightly less than 1. The narrow tolerance pins that
    // sum, so replacing them with exact twelfths would fail here.
    EXPECT_NEAR(sum, 0.9994f, 1e-5f);
    EXPECT_EQ(w.climateStation, 0);
    EXPECT_EQ(w.evapStation, 0);
    EXPECT_TRUE(sink.texts.empty());
}

// Each case replaces a single line of the base file and checks the fields that line feeds. The
// checks are captureless lambdas, so they convert to plain function pointers and the table can
// hold them.
TEST_F(WetlandReader, LineRules) {
    struct Case {
        int line;
        const char* text;
        void (*check)(const WetlandNode&);
    };
    const Case cases[] = {
        {45, "3000", [](const WetlandNode& w) {
             // The file asks for 3000 in a wetland of 2500, so the stored water and the remembered
             // initial volume are both cut to the capacity.
             EXPECT_FLOAT_EQ(w.volume, 2500.0f);
             EXPECT_FLOAT_EQ(w.initialVolume, 2500.0f);
         }},
        {25, "2,10,10,10,10,10,10,10,10,10,10,10,10:", [](const WetlandNode& w) {
             // The leading 2 multiplies every month: 2 x 10 = 20.
             EXPECT_FLOAT_EQ(w.supplyInLimit[0], 20.0f);
             EXPECT_FLOAT_EQ(w.supplyInLimit[11], 20.0f);
         }},
        {30, "1,0.00005,0.2,-1,0.5:", [](const WetlandNode& w) {
             // The rate 0.00005 is small enough to be read as 0, and the exponent -1 is raised to
             // 0, while the factor and the threshold pass unchanged.
             EXPECT_EQ(w.seepageMethod, 1);
             EXPECT_FLOAT_EQ(w.seepageRate, 0.0f);
             EXPECT_FLOAT_EQ(w.seepageFactor, 0.2f);
             EXPECT_FLOAT_EQ(w.seepageExponent, 0.0f);
             EXPECT_FLOAT_EQ(w.seepageThreshold, 0.5f);
         }},
        {31, "0.1,1,0,0,0:", [](const WetlandNode& w) {
             // The first number is a fraction of the capacity, 0.1 x 2500 = 250 a year. The second
             // picks set 1 of kind 0, the first line of the distribution file.
             EXPECT_FLOAT_EQ(w.annualExtraction, 250.0f);
             EXPECT_FLOAT_EQ(w.extractionMonthFraction[0], 0.1f);
             EXPECT_FLOAT_EQ(w.extractionMonthFraction[11], 0.05f);
         }},
        {15, "13", [](const WetlandNode& w) {
             // The base has 9999 on this line and gives no power link; a node number such as 13
             // sets both the flag and the number.
             EXPECT_TRUE(w.hasPowerLink);
             EXPECT_EQ(w.powerNode, 13);
         }},
        {23, "ii5;cc1000;cl20;sd3;hd2;md2;sp1.5;op0.2;wp0.5;wd24:", [](const WetlandNode& w) {
             // The capital of 1000 is spread as an annuity over 20 years at 5 percent, about 80.24
             // a year, and divided by 365.25 days: 0.21969.
             EXPECT_NEAR(w.costs.DailyAssetCost, 0.21969f, 1e-5f);
             EXPECT_FLOAT_EQ(w.costs.SalePrice, 1.5f);
             EXPECT_FLOAT_EQ(w.costs.OperatingCostPerKl, 0.2f);
             EXPECT_FLOAT_EQ(w.costs.EnergyPerKl, 0.5f);
             EXPECT_FLOAT_EQ(w.costs.DailyEnergy, 24.0f);
             // The sets the cost line names come from usedistribution.txt.
             EXPECT_FLOAT_EQ(w.priceMonthFactor[4], 3.0f);
             EXPECT_FLOAT_EQ(w.energyMonthFactor[4], 2.0f);
             EXPECT_FLOAT_EQ(w.energyHourFraction[6], 0.5f);
             EXPECT_FLOAT_EQ(w.energyHourFraction[5], 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line);
        // A fresh node is read for each case, so one case's changes cannot reach the next.
        c.check(read(nodeFile({{c.line, c.text}})));
    }
}

TEST_F(WetlandReader, PowerFunctionTable) {
    const WetlandNode w = read(nodeFile({{29, "0,2,1.5,0,0,0,0:"}}));
    ASSERT_EQ(w.feva.rowCount, 26);
    EXPECT_FLOAT_EQ(w.feva.volume[1], 110.0f);
    EXPECT_NEAR(w.feva.volume[25], 2750.0f, 0.01f);
    EXPECT_NEAR(w.feva.surfaceArea[10], 2.0f * std::pow(1100.0f, 1.5f), 1.0f);
    // The level rises by each step's volume over the area at its upper point.
    EXPECT_NEAR(w.feva.elevation[1], 110.0f / (2.0f * std::pow(110.0f, 1.5f)), 1e-5f);
    // Between rows the area is interpolated in a straight line. Volume 55 lies halfway between row
    // 0 with no area and row 1, so half of row 1's area is expected, not the power function's own
    // value at 55.
    EXPECT_NEAR(WetlandAreaAt(w, 55.0f), 0.5f * (2.0f * std::pow(110.0f, 1.5f)), 1.0f);
}

TEST_F(WetlandReader, FevaFileTakesFourColumnsSplitAlsoAtSlashes) {
    hmtest::writeLines(dir / "wet.fev", {"*FEVA wetland", "x", "kl/h,m,ML,ha,ml/d", "2", "0/1/0/1/9", "0;2;1;2;9"});
    const WetlandNode w = read(nodeFile({{29, "2:"}, {14, (dir / "wet.fev").string()}}));
    ASSERT_EQ(w.feva.rowCount, 2);
    // The units line has ML and ha, so the values are converted while reading: 1 ML becomes 1000
    // kl and 2 ha become 20000 m2.
    EXPECT_FLOAT_EQ(w.feva.volume[1], 1000.0f);
    EXPECT_FLOAT_EQ(w.feva.surfaceArea[1], 20000.0f);
    // The fifth column holds 9 in both rows; a zero here shows that it is not taken.
    EXPECT_FLOAT_EQ(w.feva.secondFlow[0], 0.0f);
    // Volume 500 is halfway between the rows at 0 and 1000, so the area is the mean of 10000 and
    // 20000.
    EXPECT_FLOAT_EQ(WetlandAreaAt(w, 500.0f), 15000.0f);
}

// A bad header does not throw: reading the node goes on, one message is recorded and the table is
// left with no rows. The ASSERT on the message count guards the indexing after it.
TEST_F(WetlandReader, FevaFileWithoutHeaderIsReportedAndLeavesNoTable) {
    hmtest::writeLines(dir / "bad.fev", {"feva", "x", "kl/h,m,kl,m2", "1", "0,1,2,3"});
    const WetlandNode w = read(nodeFile({{29, "2:"}, {14, (dir / "bad.fev").string()}}));
    EXPECT_EQ(w.feva.rowCount, 0);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("does not have the correct header"), std::string::npos);
}

TEST_F(WetlandReader, StrictLinesAndMissingFiles) {
    // The whole text has to be a number. "13x" throws instead of being read as 13.
    EXPECT_THROW(read(nodeFile({{15, "13x"}})), hm::ConversionError);
    EXPECT_THROW(read(nodeFile({{22, "big"}})), hm::ConversionError);
    // Removed last, because the reads above need the file in place to fail for their own reason.
    // The base node names no set, yet the missing file still ends the read.
    std::filesystem::remove(dir / "usedistribution.txt");
    EXPECT_THROW(read(nodeFile()), hm::FileError);
}

TEST_F(WetlandReader, WetlandsNamingOneRainFileShareItsStation) {
    // Both reads add to the same station list. The second finds rain.csv already there and gets
    // the same number back instead of a new station.
    const WetlandNode a = read(nodeFile({{10, "rain.csv"}}), "wet_a.txt");
    const WetlandNode b = read(nodeFile({{10, "rain.csv"}, {11, "evap.csv"}}), "wet_b.txt");
    EXPECT_GT(a.climateStation, 0);
    EXPECT_EQ(a.climateStation, b.climateStation);
    EXPECT_GT(b.evapStation, 0);
}

// Runs the cost parser on single lines, without a node file. Each case gives the parsed costs, the
// chosen set numbers and how many messages the line causes.
TEST(WetlandCosts, CostLines) {
    hm::RecordingMessageSink sink;
    // Catches the messages of this test for as long as it is in scope; declared after the sink so
    // that it goes first.
    hm::ScopedMessageSink scoped{sink};
    struct Case {
        const char* line;
        float dailyAssetCost, price, operatingCostPerKl;
        std::int32_t priceSet, daySet, monthSet;
        std::size_t messages;
        const char* said = nullptr;  // the first message, where the case names one
    };
    // The second case has capital only: with no life or interest the whole 1000 falls in one year,
    // 1000 / 365.25 = 2.73785, and each missing value is reported.
    const Case cases[] = {
        {"ii5;cc1000;cl20:", 0.21969f, 0, 0, 0, 0, 0, 0},
        {"cc1000:", 2.73785f, 0, 0, 0, 0, 0, 2},  // life and interest missing
        {"none", 0, 0, 0, 0, 0, 0, 0},
        {"sp2;op0.15:", 0, 2.0f, 0.15f, 0, 0, 0, 0},
        // Begins with "o": no costs, and named where it begins with a cost code.
        {"op0.15;sp2:", 0, 0, 0, 0, 0, 0, 1,
         "wl_base.txt line 24: the line begins with the cost code op, so it is read as holding no costs"},
        {"os0.2:", 0, 0, 0, 0, 0, 0, 1,
         "wl_base.txt line 24: the line begins with the cost code os, so it is read as holding no costs"},
        {"off", 0, 0, 0, 0, 0, 0, 0},
        // A set number above 10 takes the default set 0 and is reported.
        {"sd10.85;hd2.9;md10.95:", 0, 0, 0, 10, 3, 0, 1},
        {"sd10.95;xx1:", 0, 0, 0, 0, 0, 0, 2},  // unlisted code and set number reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The sink serves all cases, so it is emptied to make the message count belong to the
        // current one.
        sink.texts.clear();
        WetlandNode w;
        // A leftover price that the parser has to clear. Without it, "none" would pass even if old
        // costs stayed in place.
        w.costs.SalePrice = 9.0f;
        {
            const LineMessages lineMessages("wl_base.txt", hm::nodefile::costs::costLine);
            AnnualiseWetlandCosts(w, c.line);
        }
        EXPECT_NEAR(w.costs.DailyAssetCost, c.dailyAssetCost, 1e-5f);
        EXPECT_FLOAT_EQ(w.costs.SalePrice, c.price);
        EXPECT_FLOAT_EQ(w.costs.OperatingCostPerKl, c.operatingCostPerKl);
        // Set numbers are not rounded in the usual way: 10.85 gives 10, 2.9 gives 3, and 10.95
        // goes past 10 and falls back to 0. The cases sit close on both sides of the step, so a
        // change to ordinary rounding shows here.
        EXPECT_EQ(w.costs.SalePriceSet, c.priceSet);
        EXPECT_EQ(w.costs.DailyEnergySet, c.daySet);
        EXPECT_EQ(w.costs.MonthlyEnergySet, c.monthSet);
        EXPECT_EQ(sink.texts.size(), c.messages);
        // The count above is an EXPECT and does not stop the test, so the emptiness check keeps
        // front() from being called on an empty list.
        if (c.said && !sink.texts.empty()) {
            EXPECT_EQ(sink.texts.front(), c.said);
        }
    }
}

// ---- The model without files ----

// A wetland of the given capacity with a flat surface of 1000 m2 and the given parcels,
// newest first, as (volume, salinity, quality).
WetlandNode wetland(float capacity, const std::vector<std::array<float, 3>>& parcels) {
    WetlandNode w;
    w.capacity = capacity;
    // The same rule as the reader's. Tests choose the capacity partly to set this size: 2500 gives
    // 100 and 300 gives 12.
    w.parcelSize = capacity / 25.0f;
    w.feva.rowCount = 2;
    w.feva.volume[1] = 1.0e6f;
    w.feva.surfaceArea = {};
    // Equal areas at both rows keep the surface at 1000 m2 for any volume up to a million, so 1 mm
    // of rain or evaporation is exactly 1 kl in the tests below.
    w.feva.surfaceArea[0] = w.feva.surfaceArea[1] = 1000.0f;
    w.parcels.clear();
    w.volume = 0.0f;
    for (const auto& p : parcels) {
        w.parcels.push_back(WetlandParcel{p[0], p[1], p[2], 0.0f, 0.0f, 0.0f});
        // The volume is summed from the parcels so that the node starts out consistent.
        w.volume += p[0];
    }
    // An empty wetland still has one parcel of zero volume, the same state that a full withdrawal
    // leaves behind.
    if (w.parcels.empty()) w.parcels.emplace_back();
    w.priceMonthFactor.fill(1.0f);
    w.energyMonthFactor.fill(1.0f);
    w.evapMonthFactor.fill(1.0f);
    w.energyHourFraction.fill(0.0417f);
    return w;
}

std::vector<float> volumes(const WetlandNode& w) {
    std::vector<float> v;
    for (const auto& p : w.parcels) v.push_back(p.volume);
    return v;
}

float parcelSum(const WetlandNode& w) {
    float s = 0.0f;
    for (const auto& p : w.parcels) s += p.volume;
    return s;
}

// Compares parcel volumes newest first. The ASSERT leaves only this helper when the counts differ,
// which prevents reading past the end; the calling test carries on.
void expectVolumes(const WetlandNode& w, const std::vector<float>& expected) {
    const auto got = volumes(w);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], kTol) << "parcel " << i;
}

TEST(WetlandParcels, WaterJoinsOrStartsAParcelAndSpillsFromTheOldest) {
    struct Case {
        const char* name;
        float capacity;
        std::vector<std::array<float, 3>> parcels;
        float amount, salinity;
        // Parcel volumes after the inflow, newest first.
        std::vector<float> after;
        float spill, spillSalinity;
    };
    // With a parcel size of 100, 40 joins a parcel of 40 because 80 stays below it, while 80 + 40
    // = 120 starts a new parcel. In the last case 150 must leave a full wetland: the oldest 100 at
    // 30 and 50 of the next at 20, which mixes to 26.67.
    const Case cases[] = {
        {"joins while the newest stays below a parcel size", 2500, {{40, 0, 1}}, 40, 0, {80}, 0, 0},
        {"starts a new parcel", 2500, {{80, 0, 1}}, 40, 0, {40, 80}, 0, 0},
        // A parcel size of 12: the inflow starts a parcel, and as much of the oldest leaves.
        {"at capacity the oldest water leaves", 300, {{100, 10, 1}, {100, 20, 1}, {100, 30, 1}}, 10, 500,
         {10, 100, 100, 90}, 10, 30},
        {"a large spill empties the oldest parcel", 300, {{100, 10, 1}, {100, 20, 1}, {100, 30, 1}}, 150, 500,
         {150, 100, 50}, 150, (100.0f * 30 + 50.0f * 20) / 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WetlandNode w = wetland(c.capacity, c.parcels);
        AddWetlandParcel(w, c.amount, c.salinity, 1.0f);
        expectVolumes(w, c.after);
        // Despite its name, stepInflow holds the spill here: the water pushed out at the old end,
        // not the water that came in.
        EXPECT_NEAR(w.stepInflow, c.spill, kTol);
        EXPECT_NEAR(w.stepInflowSalinity, c.spillSalinity, kTol);
        EXPECT_NEAR(w.volume, parcelSum(w), kTol);
        EXPECT_LE(w.volume, c.capacity + kTol);
    }
}

TEST(WetlandParcels, AtTheParcelLimitEveryInflowJoinsTheNewest) {
    // The parcel size is 4000, so 5000 would normally start a parcel. With the list at its limit
    // it mixes into the newest instead, and the salt of 10 x 100 thins out over 5010.
    WetlandNode w = wetland(100000, std::vector<std::array<float, 3>>(kMaxWetlandParcels, {10, 100, 1}));
    AddWetlandParcel(w, 5000, 0, 1);
    EXPECT_EQ(w.parcels.size(), kMaxWetlandParcels);
    EXPECT_NEAR(w.parcels[0].volume, 5010.0f, kTol);
    EXPECT_NEAR(w.parcels[0].salinity, 1000.0f / 5010.0f, 1e-4f);
}

TEST(WetlandParcels, WithdrawalTakesTheOldestWater) {
    WetlandNode w = wetland(1000, {{100, 10, 1}, {100, 20, 2}, {100, 30, 3}});
    WithdrawFromWetland(w, 150);
    // The oldest parcel is used up and removed, and the next one gives 50. The day's mixture is
    // weighted by those volumes: (3000 + 1000) / 150 = 26.67.
    expectVolumes(w, {100, 50});
    EXPECT_NEAR(w.volume, 150.0f, kTol);
    EXPECT_NEAR(w.supplyOut.Day, 150.0f, kTol);
    EXPECT_NEAR(w.supplyOutSalinity.Day, (100.0f * 30 + 50.0f * 20) / 150, kTol);
    EXPECT_NEAR(w.supplyOutQuality.Day, (100.0f * 3 + 50.0f * 2) / 150, kTol);
    EXPECT_NEAR(w.hourWithdrawal, 150.0f, kTol);

    // More is asked for than the 150 left. Only that is taken, so the day's total ends at 300, and
    // one empty parcel stays in the list.
    WithdrawFromWetland(w, 500);
    expectVolumes(w, {0});
    EXPECT_FLOAT_EQ(w.volume, 0.0f);
    EXPECT_NEAR(w.supplyOut.Day, 300.0f, kTol);
}

TEST(WetlandRouting, FullWetlandReleasesItsOldestWaterAndPassesTheAreaOn) {
    WetlandNode w = wetland(300, {{100, 10, 1}, {100, 20, 1}, {100, 30, 4}});
    w.drainTo = 12;
    OutflowRecord in;
    in.Amount[1] = 10.0f;
    in.Salinity[1] = 500.0f;
    in.Quality[1] = 1.0f;
    in.NetworkTotal = {0, 0, 5000.0f, 7.0f};
    // The index 1 picks the entry of the record that flows here. The wetland is already full, so
    // storing the 10 pushes out 10 of the oldest water, which waits for the release below.
    ReceiveWetlandInflow(w, StepClock{.SubStep = 0}, 1, in);
    EXPECT_NEAR(w.inflow.Day, 10.0f, kTol);
    EXPECT_NEAR(w.hourInflow, 10.0f, kTol);

    OutflowRecord out;
    ReleaseWetlandOutflow(w, StepClock{.SubStep = 0, .SubSteps = 1, .BadQualityDay = false}, out);
    EXPECT_EQ(out.Destination[0], 12);
    // What leaves is the oldest parcel's water, salinity 30 and quality 4, not the inflow at 500
    // that displaced it.
    EXPECT_NEAR(out.Amount[0], 10.0f, kTol);
    EXPECT_NEAR(out.Salinity[0], 30.0f, kTol);
    EXPECT_NEAR(out.Quality[0], 4.0f, kTol);
    EXPECT_FLOAT_EQ(out.NetworkTotal[0], 20.0f);
    EXPECT_FLOAT_EQ(out.NetworkTotal[2], 5000.0f);
    EXPECT_FLOAT_EQ(out.NetworkTotal[3], 7.0f);
    EXPECT_FLOAT_EQ(w.upstreamArea, 5000.0f);
    EXPECT_NEAR(w.outflow.Day, 10.0f, kTol);
    EXPECT_NEAR(w.calibrationOutflow.Day, 10.0f, kTol);
    EXPECT_NEAR(w.volume, 300.0f, kTol);
    // Cleared once released; otherwise the next sub-step would send the same water again.
    EXPECT_FLOAT_EQ(w.stepInflow, 0.0f);
    // With one sub-step a day the 10 kl are spread over 86400 seconds.
    EXPECT_NEAR(w.peakOutflowRate, 10.0f / 86400.0f, 1e-9f);
}

// On a day flagged for bad quality the water still flows out, but the day's calibration value
// becomes -1 as a marker instead of the released amount.
TEST(WetlandRouting, SmallInflowsAndFlaggedDays) {
    struct Case {
        float amount;
        bool flagged;
        float released, calibrationDay, volume;
    };
    const Case cases[] = {
        {0.00001f, false, 0, 0, 300},  // neither stored nor released
        {5, true, 5, -1, 300},
        {5, false, 5, 5, 300},
    };
    for (const Case& c : cases) {
        WetlandNode w = wetland(300, {{300, 10, 1}});
        OutflowRecord in;
        in.Amount[0] = c.amount;
        in.NetworkTotal = {0, 0, 5000.0f, 7.0f};
        ReceiveWetlandInflow(w, StepClock{.SubStep = 2}, 0, in);
        OutflowRecord out;
        ReleaseWetlandOutflow(w, StepClock{.SubStep = 2, .SubSteps = 24, .BadQualityDay = c.flagged}, out);
        // The tolerance is finer than kTol because the smallest inflow is 0.00001; kTol would
        // accept it even if it were passed on.
        EXPECT_NEAR(out.Amount[0], c.released, 1e-6f);
        // The area above is handed on at every sub-step, not only the day's first.
        EXPECT_FLOAT_EQ(out.NetworkTotal[2], 5000.0f);
        EXPECT_FLOAT_EQ(w.calibrationOutflow.Day, c.calibrationDay);
        EXPECT_NEAR(w.volume, c.volume, kTol);
    }
}

// ---- The sub-step's balance ----

struct Climate {
    ClimateStation station;
    EvapStation evap;
};

// Sets only the day's rain total and a monthly evaporation that is equal in all months. Tests that
// need records within the day or station evaporation fill those in themselves.
Climate dayClimate(float rain, float monthlyEvap) {
    Climate c;
    c.station.RainDay = rain;
    c.evap.MonthlyEvap.fill(monthlyEvap);
    return c;
}

TEST(WetlandStep, RainBringsSalinityAndEvaporationConcentratesIt) {
    struct Case {
        const char* name;
        float rain, monthlyEvap;
        float volume, salinity;  // expected
    };
    // 1000 m2 of surface; January has 31 days.
    const Case cases[] = {
        {"rain on fresh water", 10, 0, 110, 50.0f * 10 / 110},
        {"evaporation keeps the salt", 0, 310, 90, 100.0f * 100 / 90},
        {"no evaporation station", 0, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rain case starts with fresh water, so the salinity it ends with comes from the rain
        // alone.
        WetlandNode w = wetland(1000, {{100, c.rain > 0 ? 0.0f : 100.0f, 1}});
        const Climate cl = dayClimate(c.rain, c.monthlyEvap);
        StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
        EXPECT_NEAR(w.volume, c.volume, kTol);
        EXPECT_NEAR(w.parcels[0].salinity, c.salinity, kTol);
        // The water balance: the change in volume has to match the gains and losses booked for the
        // day.
        EXPECT_NEAR(w.volume, 100.0f + w.rainGain.Day - w.evaporationLoss.Day, kTol);
        EXPECT_NEAR(parcelSum(w), w.volume, kTol);
    }
}

TEST(WetlandStep, EvaporationLargerThanTheWaterEmptiesTheWetland) {
    WetlandNode w = wetland(1000, {{3, 10, 1}, {2, 10, 1}});
    // 3100 mm over 31 days would take 100 kl, but only 5 are stored. The booked loss is what was
    // really there, not the demand.
    const Climate cl = dayClimate(0, 3100);
    StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
    EXPECT_FLOAT_EQ(w.volume, 0.0f);
    expectVolumes(w, {0});
    EXPECT_NEAR(w.evaporationLoss.Day, 5.0f, kTol);
}

// With no rain or evaporation only merging changes the parcels. 30 + 50 = 80 merges and 60 + 50 =
// 110 does not, although the parcel size is 400, so the limit for merging is lower than the one
// for starting a parcel.
TEST(WetlandStep, SmallNeighbouringParcelsMerge) {
    struct Case {
        std::vector<std::array<float, 3>> parcels;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{{30, 10, 1}, {50, 20, 1}}, {80}},
        {{{60, 10, 1}, {50, 20, 1}}, {60, 50}},
        // After a merge the next pair is looked at, not the merged parcel again.
        {{{30, 10, 1}, {50, 20, 1}, {10, 20, 1}}, {80, 10}},
    };
    for (const Case& c : cases) {
        WetlandNode w = wetland(10000, c.parcels);
        const Climate cl = dayClimate(0, 0);
        StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
        expectVolumes(w, c.after);
    }
    WetlandNode w = wetland(10000, {{30, 10, 1}, {50, 20, 3}});
    const Climate cl = dayClimate(0, 0);
    StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
    // Salinity and quality are both weighted by volume: 1300 / 80 = 16.25 and 180 / 80 = 2.25.
    EXPECT_NEAR(w.parcels[0].salinity, (30.0f * 10 + 50.0f * 20) / 80, kTol);
    EXPECT_NEAR(w.parcels[0].qualityCode, (30.0f + 150.0f) / 80, kTol);
}

// Mixing rain into a parcel divides by its volume, which for an empty parcel could give NaN. The
// rain is 10 mm on 100 m2, so 1 kl joins the 100.
TEST(WetlandStep, AnEmptyParcelInTheChainTakesNoRainSalinity) {
    WetlandNode w = wetland(1000, {{0, 5, 1}, {100, 0, 1}});
    w.feva.surfaceArea[0] = w.feva.surfaceArea[1] = 100.0f;  // parcels stay apart: 100 + 0
    const Climate cl = dayClimate(10, 0);
    StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
    for (const auto& p : w.parcels) EXPECT_FALSE(std::isnan(p.salinity));
    EXPECT_NEAR(w.volume, 101.0f, kTol);
    EXPECT_NEAR(parcelSum(w), 101.0f, kTol);
}

TEST(WetlandStep, SeepageLeavesTheWaterWithItsSalt) {
    struct Case {
        std::int32_t stepsPerDay;
        float seepage;
    };
    // Method 3 without a factor: rate x area / 1000 a day, in the climate step's share.
    const Case cases[] = {{1, 24}, {24, 1}, {4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsPerDay);
        WetlandNode w = wetland(1000, {{100, 200, 1}});
        w.stepsPerDay = c.stepsPerDay;
        w.seepageMethod = 3;
        w.seepageRate = 24.0f;
        const Climate cl = dayClimate(0, 0);
        StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = c.stepsPerDay, .Month = 1}, cl.station, cl.evap);
        EXPECT_NEAR(w.seepage.Day, c.seepage, kTol);
        EXPECT_NEAR(w.volume, 100.0f - c.seepage, kTol);
        EXPECT_NEAR(parcelSum(w), w.volume, kTol);
        // Seepage carries its salt along, so the salinity stays at 200, unlike under evaporation.
        EXPECT_NEAR(w.parcels[0].salinity, 200.0f, kTol);
    }
}

TEST(WetlandStep, ScheduledExtractionTakesTheDaysShareOnce) {
    struct Case {
        std::int32_t stepsPerDay, subSteps;
    };
    // The day's share is 3650 x 0.31 / 31 = 36.5 kl. The first case, one climate record against 24
    // sub-steps, would show the full share being taken again at each sub-step.
    for (const Case& c : {Case{1, 24}, Case{1, 1}, Case{24, 24}}) {
        SCOPED_TRACE(testing::Message() << c.stepsPerDay << " records, " << c.subSteps << " sub-steps");
        WetlandNode w = wetland(1000, {{500, 100, 1}});
        w.stepsPerDay = c.stepsPerDay;
        w.annualExtraction = 3650.0f;
        w.extractionMonthFraction.fill(0.31f);
        const Climate cl = dayClimate(0, 0);
        for (std::int32_t k = 0; k < c.subSteps; ++k) StepWetlandNode(w, StepClock{.SubStep = k, .SubSteps = c.subSteps, .Month = 1}, cl.station, cl.evap);
        EXPECT_NEAR(w.supplyOut.Day, 36.5f, 0.01f);
        EXPECT_NEAR(w.volume, 463.5f, 0.01f);
    }
    // Nothing below the minimum volume.
    WetlandNode w = wetland(1000, {{40, 100, 1}});
    w.minVolume = 50.0f;
    w.annualExtraction = 3650.0f;
    w.extractionMonthFraction.fill(0.31f);
    const Climate cl = dayClimate(0, 0);
    StepWetlandNode(w, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, cl.station, cl.evap);
    EXPECT_FLOAT_EQ(w.supplyOut.Day, 0.0f);
}

// A day's rain and evaporation reach the wetland whole whatever the records a day of its
// station and the sub-steps: a sub-step takes the records of the hours it covers, and a
// monthly evaporation is shared over the sub-steps.
TEST(WetlandStep, TheDaysRainAndEvaporationAtEveryRecordAndSubStepCount) {
    struct Case {
        std::int32_t stepsPerDay, subSteps;
        bool stationEvap;
    };
    for (const Case& c : {Case{1, 1, true}, Case{4, 4, true}, Case{4, 1, true}, Case{4, 2, true},
                          Case{24, 24, true}, Case{4, 1, false}, Case{4, 12, false}}) {
        SCOPED_TRACE(testing::Message() << c.stepsPerDay << " records, " << c.subSteps << " sub-steps, "
                                        << (c.stationEvap ? "station" : "monthly") << " evaporation");
        WetlandNode w = wetland(1000, {{500, 100, 1}});
        w.stepsPerDay = c.stepsPerDay;
        // 10 mm of rain and 3 mm of evaporation, shared over the station's records of the
        // day as the daily reading shares a daily record; or 93 mm in January.
        Climate cl = dayClimate(10.0f, c.stationEvap ? 0.0f : 93.0f);
        cl.station.EvapDay = 3.0f;
        // Decides which evaporation counts: the station's own records, or the monthly value when
        // it has none.
        cl.station.HasEvap = c.stationEvap;
        const auto records = static_cast<std::size_t>(c.stepsPerDay);
        if (records == 1) {
            cl.station.RainSteps[0] = 10.0f;
            cl.station.EvapSteps[0] = 3.0f;
        } else {
            // Equal shares that add up to the day's total, such as four records of 2.5 mm of rain.
            // A sub-step covering several records has to add them all up.
            std::fill_n(cl.station.RainSteps.begin(), records, 10.0f / static_cast<float>(records));
            std::fill_n(cl.station.EvapSteps.begin(), records, 3.0f / static_cast<float>(records));
        }
        for (std::int32_t k = 0; k < c.subSteps; ++k)
            StepWetlandNode(w, StepClock{.SubStep = k, .SubSteps = c.subSteps, .Month = 1}, cl.station, cl.evap);
        // The day totals are checked only after the last sub-step, so both a skipped record and
        // one counted twice would show.
        EXPECT_NEAR(w.rainDepth.Day, 10.0f, 1e-4f);
        EXPECT_NEAR(w.evapDepth.Day, 3.0f, 1e-4f);
    }
}

TEST(WetlandStep, EnergyOfTheSubStepIsChargedOnce) {
    struct Case {
        std::int32_t subSteps, subStep;
        float energy;
    };
    // The hour fractions apply only with 24 sub-steps: hour 6 takes 0.5 x 24 = 12 and hour 5 takes
    // nothing. With fewer sub-steps the day is split evenly, 24 / 4 = 6, whatever the fractions
    // say.
    const Case cases[] = {{1, 0, 24}, {4, 2, 6}, {24, 6, 12}, {24, 5, 0}};
    for (const Case& c : cases) {
        WetlandNode w = wetland(1000, {{500, 0, 1}});
        w.hasPowerLink = true;
        w.costs.DailyEnergy = 24.0f;
        w.energyHourFraction.fill(0.0f);
        w.energyHourFraction[6] = 0.5f;
        const Climate cl = dayClimate(0, 0);
        StepWetlandNode(w, StepClock{.SubStep = c.subStep, .SubSteps = c.subSteps, .Month = 1}, cl.station, cl.evap);
        EXPECT_NEAR(w.stepEnergy, c.energy, kTol);
        // A second call for the same sub-step must leave the energy as it is, since the step above
        // has already set it.
        SetWetlandStepEnergy(w, StepClock{.SubStep = c.subStep, .SubSteps = c.subSteps, .Month = 1});
        EXPECT_NEAR(w.stepEnergy, c.energy, kTol) << "phase E adds nothing more";
    }
}

// ---- Supply ----

TEST(WetlandSupply, RequestTowardsTheMonthsTarget) {
    struct Case {
        float target, volume, limit;
        std::int32_t subSteps;
        float request;
    };
    // The request is the smaller of the missing volume and the day's limit, divided by the
    // sub-steps. First case: 600 missing, limit 100, so 100 / 4 = 25. Second: 100 missing, limit
    // 500, so 100 / 2 = 50.
    const Case cases[] = {
        {1000, 400, 100, 4, 25},          // the day's limit spread over the sub-steps
        {1000, 900, 500, 2, 50},          // the need itself
        {1000, 1000, 100, 1, 0},          // at the target
        {1000, 999.99999f, 100, 24, 0},   // below the smallest request
    };
    for (const Case& c : cases) {
        WetlandNode w = wetland(2000, {{c.volume, 0, 1}});
        w.targetVolume.fill(c.target);
        w.supplyInLimit.fill(c.limit);
        RequestWetlandSupply(w, StepClock{.SubSteps = c.subSteps, .Month = 6});
        EXPECT_NEAR(w.supplyRequest, c.request, 1e-4f);
    }
}

TEST(WetlandSupply, OfferedSalinityWalksTheOldestWater) {
    const WetlandNode w = wetland(1000, {{100, 10, 1}, {100, 20, 1}, {100, 30, 1}});
    struct Case {
        float amount, salinity;
    };
    // An amount of 150 mixes the oldest 100 at 30 with 50 at 20. Asking for 1000, more than is
    // stored, gives the mean of all the water, and asking for nothing gives 0. The node is const,
    // so no water is taken.
    for (const Case& c : {Case{150, (100.0f * 30 + 50.0f * 20) / 150}, Case{0, 0}, Case{1000, 20}, Case{50, 30}})
        EXPECT_NEAR(WetlandOfferedSalinity(w, c.amount), c.salinity, kTol) << c.amount;
}

TEST(WetlandSupply, OfferIsCappedByTheLimitAndTheDebitCarriesIncomeCostAndEnergy) {
    WetlandNode w = wetland(1000, {{100, 10, 2}, {100, 20, 2}, {100, 30, 5}});
    w.minVolume = 50.0f;
    w.supplyOutLimit.fill(240.0f);
    w.suppliedToday = 5.0f;
    w.costs.SalePrice = 2.0f;
    w.priceMonthFactor[2] = 1.5f;
    w.costs.OperatingCostPerKl = 0.5f;
    w.costs.EnergyPerKl = 0.25f;
    SourceOffer o = OfferWetlandSupply(w, StepClock{.SubSteps = 24, .Month = 3});
    // The limit of 240 a day allows 240 / 24 = 10 in a sub-step, and 5 are already counted in
    // suppliedToday, so 5 remain.
    EXPECT_NEAR(o.Available, 5.0f, kTol);
    EXPECT_NEAR(o.Salinity, 30.0f, kTol);
    EXPECT_FLOAT_EQ(o.Quality, 2.0f);
    // The sale price of 2 times March's factor of 1.5. Months count from 1 in the clock and from 0
    // in the factor array, hence index 2 for month 3.
    EXPECT_FLOAT_EQ(o.Price, 3.0f);

    // Taking 5 kl books 5 x 0.25 = 1.25 of energy, 5 x 3 = 15 of income and 5 x 0.5 = 2.5 of cost.
    // It also raises suppliedToday, so the next offer has nothing left.
    DebitWetlandSource(w, StepClock{.Month = 3}, 5.0f);
    EXPECT_NEAR(w.volume, 295.0f, kTol);
    EXPECT_NEAR(w.suppliedToday, 10.0f, kTol);
    EXPECT_NEAR(w.stepEnergy, 1.25f, kTol);
    EXPECT_NEAR(w.supplyIncome.Day, 15.0f, kTol);
    EXPECT_NEAR(w.costOfWater.Day, 2.5f, kTol);
    // The limit is used up; below the minimum there is nothing to give either.
    EXPECT_FLOAT_EQ(OfferWetlandSupply(w, StepClock{.SubSteps = 24, .Month = 3}).Available, 0.0f);
    w.suppliedToday = 0.0f;
    // With the limit free again, the minimum of 400 above the stored 295 is what now stops the
    // offer.
    w.minVolume = 400.0f;
    EXPECT_FLOAT_EQ(OfferWetlandSupply(w, StepClock{.SubSteps = 24, .Month = 3}).Available, 0.0f);
}

TEST(WetlandSupply, DrawAddsWhatCameAsOneParcel) {
    std::vector<SupplyLink> links(2);
    links[0].SuppliedNode = 7;
    links[0].Priority = 1;
    links[0].SourceCount = 2;
    links[0].SourceNode = {1, 2};
    links[0].SourceWeight = {1, 1};
    links[0].Available = {30, 50};
    links[0].SourceSalinity = {100, 500};
    links[0].SourceQuality = {1, 3};
    links[0].SourcePrice = {1, 2};
    links[1].SuppliedNode = 8;
    // This link supplies another node, and its flag starts out set. Drawing for node 7 has to
    // clear it as well.
    links[1].Used = true;

    struct Case {
        float maxSalinity, total, salinity, quality, cost;
    };
    // The request of 100 exceeds the 80 on offer, so both sources give all they have: cost 30 x 1
    // + 50 x 2 = 130. With the salinity limit at 400 the source at 500 drops out, and 30 at a cost
    // of 30 remain.
    const Case cases[] = {
        {1000, 80, (30.0f * 100 + 50.0f * 500) / 80, (30.0f + 150.0f) / 80, 130},
        {400, 30, 100, 1, 30},  // the salty source is screened out
    };
    for (const Case& c : cases) {
        // A copy for each case, since the draw changes the links.
        auto l = links;
        WetlandNode w = wetland(1000, {});
        w.supplyRequest = 100.0f;
        w.maxSupplySalinity = c.maxSalinity;
        w.maxSupplyQuality = 10.0f;
        DrawWetlandSupply(w, l, 7);
        EXPECT_FALSE(l[1].Used);
        EXPECT_NEAR(w.volume, c.total, kTol);
        EXPECT_NEAR(w.parcels[0].volume, c.total, kTol);
        EXPECT_NEAR(w.parcels[0].salinity, c.salinity, kTol);
        EXPECT_NEAR(w.parcels[0].qualityCode, c.quality, kTol);
        EXPECT_NEAR(w.supplyIn.Day, c.total, kTol);
        EXPECT_NEAR(w.supplyInSalinity.Day, c.salinity, kTol);
        EXPECT_NEAR(w.hourSupplyIn, c.total, kTol);
        EXPECT_NEAR(w.costOfWater.Day, c.cost, kTol);
    }
}

// ---- Day and period ----

TEST(WetlandPeriods, RollUpMixesFlowDaysAndKeepsAPendingSpill) {
    WetlandNode w = wetland(1000, {{100, 200, 1}, {100, 400, 1}});
    // The second to fifth values are Day, Month, Year and Run. The day's 10 at 100 joins a month
    // of 30 at 200: (1000 + 6000) / 40 = 175.
    w.outflow = {0, 10, 30, 30, 0};
    w.outflowSalinity = {0, 100, 200, 200, 0};
    // Only 0.000005 was supplied today, at salinity 900. Too little to count, it must leave the
    // month's mean at 50.
    w.supplyOut = {0, 0.000005f, 10, 10, 0};
    w.supplyOutSalinity = {0, 900, 50, 50, 0};
    w.seepage.Day = 2.0f;
    w.costOfWater.Day = 3.0f;
    w.calibrationOutflow.Day = -1.0f;
    w.stepInflow = 4.0f;  // spilled by the day's last supply draw
    w.stepInflowSalinity = 60.0f;
    RollUpWetlandDay(w);
    EXPECT_NEAR(w.outflow.Month, 40.0f, kTol);
    EXPECT_NEAR(w.outflowSalinity.Month, 175.0f, kTol);
    EXPECT_FLOAT_EQ(w.outflow.Day, 0.0f);
    // A day of almost nothing does not count.
    EXPECT_NEAR(w.supplyOut.Month, 10.0f, kTol);
    EXPECT_NEAR(w.supplyOutSalinity.Month, 50.0f, kTol);
    // Averaged over the parcels by volume: (100 x 200 + 100 x 400) / 200 = 300.
    EXPECT_NEAR(w.storedSalinity, 300.0f, kTol);
    EXPECT_NEAR(w.seepage.Year, 2.0f, kTol);
    EXPECT_NEAR(w.costOfWater.Month, 3.0f, kTol);
    // The -1 of a flagged day is cleared, so the marker does not carry over into the next day.
    EXPECT_FLOAT_EQ(w.calibrationOutflow.Day, 0.0f);
    // The roll-up must not clear a waiting spill: this water has left the store but has not been
    // released yet, and dropping it would lose it from the balance.
    EXPECT_FLOAT_EQ(w.stepInflow, 4.0f);
    EXPECT_FLOAT_EQ(w.stepInflowSalinity, 60.0f);

    w.stepInflow = 0.0f;
    RollUpWetlandDay(w);
    // With no spill waiting, the quality goes back to its starting value of 1.
    EXPECT_FLOAT_EQ(w.stepInflowQuality, 1.0f);
}

TEST(WetlandPeriods, MonthChangeClearsMonthsAndCarriesClosedYears) {
    struct Case {
        bool annualDue, warmUpOver;
        float seepageRun, seepageYear, calibrationYear;
    };
    // The year closes only when annualDue is set. It is then added to the run if the warm-up is
    // over and dropped if it is not; otherwise the 5 stays in the year.
    const Case cases[] = {{false, true, 0, 5, 7}, {true, false, 0, 0, 0}, {true, true, 5, 0, 0}};
    for (const Case& c : cases) {
        WetlandNode w;
        w.seepage = {0, 0, 2, 5, 0};
        w.calibrationOutflow = {0, 0, 3, 7, 0};
        w.outflowQuality = {0, 0, 2, 2, 0};
        RollWetlandPeriodTotals(w, c.annualDue, c.warmUpOver);
        EXPECT_FLOAT_EQ(w.seepage.Month, 0.0f);
        EXPECT_FLOAT_EQ(w.seepage.Year, c.seepageYear);
        EXPECT_FLOAT_EQ(w.seepage.Run, c.seepageRun);
        EXPECT_FLOAT_EQ(w.calibrationOutflow.Year, c.calibrationYear);
        // Calibration outflow is cleared with the year but not carried into the run, unlike
        // seepage.
        EXPECT_FLOAT_EQ(w.calibrationOutflow.Run, 0.0f);
        EXPECT_FLOAT_EQ(w.outflowQuality.Month, 2.0f);  // keeps its last mean
    }
}

}  // namespace
