// Tests of the town node: its node file, its demand, runoff and routing into tanks and
// exits, tank spill and salinity, release and receive, and its daily roll-up.

#include "engine/models/town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/models/town_files.h"
#include "platform/core/messages.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;
namespace town = hmtest::town;

constexpr float kTol = 1e-4f;

class TownReader : public hmtest::ReaderFixture<TownNode> {
protected:
    void SetUp() override {
        hmtest::writeLines(dir / "catch.txt", town::catchFile());
        hmtest::writeLines(dir / "usedistribution.txt", town::distributionFile());
    }

    TownNode read(const std::vector<std::string>& lines, const char* name = "twn2_a.txt") {
        return readNodeFile(name, lines, [&](TownNode& n, const auto& loaded, const auto& folder, const auto& file) {
            InitTownNode(n);
            ReadTownNode(n, loaded, file, 3, 1, stations, LoadTownProjectTables(folder));
        });
    }
};

TEST_F(TownReader, ReadsTheScalarsAndElements) {
    const TownNode n = read(town::nodeFile());
    EXPECT_EQ(n.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(n.kindIndex, 3);
    EXPECT_EQ(n.kindWordCode, 4);  // "TOWN" in capitals
    EXPECT_EQ(n.typeCode, 1);
    EXPECT_EQ(n.stepsPerDay, 1);
    EXPECT_FALSE(n.hasPowerLink);
    EXPECT_EQ(n.calibrationFlag, 4);
    EXPECT_EQ(n.observedKind, 2);
    EXPECT_EQ(n.stormDestination, 9);
    EXPECT_FLOAT_EQ(n.latitude, 30.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(n.longitude, 150.0f * 3.14159265f / 180.0f);
    EXPECT_EQ(n.climateStation, 0);
    EXPECT_EQ(n.evapStation, 0);

    const TownElement& roof = n.elements[kRoof1];
    EXPECT_EQ(roof.name, "roof 1");
    EXPECT_TRUE(roof.shown);
    EXPECT_FLOAT_EQ(roof.area, 2000.0f);  // per dwelling times 10
    EXPECT_FLOAT_EQ(roof.initialLoss, 2.0f);
    EXPECT_FLOAT_EQ(roof.ongoingFraction, 0.9f);
    EXPECT_FLOAT_EQ(roof.generatedSalinity, 10.0f);
    EXPECT_EQ(roof.drainTarget, 4);

    const TownElement& tank = n.elements[kTank1];
    EXPECT_FLOAT_EQ(tank.capacity, 50.0f);
    EXPECT_FLOAT_EQ(tank.fillRate, 10.0f);
    EXPECT_FLOAT_EQ(tank.heldVolume, 20.0f);
    EXPECT_FLOAT_EQ(tank.demandedSalinity, 500.0f);

    EXPECT_FLOAT_EQ(n.elements[kDrinking].demand, 0.25f);  // per person per day x 2.5 x 10
    EXPECT_EQ(n.elements[kDrinking].supplyFrom[0], 4);
    EXPECT_FLOAT_EQ(n.elements[kGarden].demand, 365.25f);  // per dwelling per year x 10
    EXPECT_FLOAT_EQ(n.elements[kGarden].monthlyFactors[0], 0.2f);
    EXPECT_FLOAT_EQ(n.elements[kWashing].lossFraction, 0.1f);

    const TownElement& pervious = n.elements[kPervious];
    EXPECT_EQ(pervious.name, "communal");
    EXPECT_FLOAT_EQ(pervious.area, 1000.0f);  // not multiplied by the dwellings
    EXPECT_FLOAT_EQ(pervious.housePerviousArea, 50.0f);
    EXPECT_FLOAT_EQ(pervious.heldQualityCode, 3.0f);
    EXPECT_EQ(n.perviousModelType, 5);
    EXPECT_FLOAT_EQ(n.perviousModelParams[0], 50.0f);
    EXPECT_EQ(n.elements[kStormExit].name, "node");
    EXPECT_EQ(n.energySources[4].name, "battery");
    EXPECT_EQ(n.houseEnergyLines[7], "tp0:");
}

TEST_F(TownReader, DrainTargetsAndElementsLeftOut) {
    const TownNode n = read(town::nodeFile({{29, "0;1;10;10;17;99;99;99;99:"}}));
    struct Case {
        std::size_t element;
        std::int32_t target;
    };
    for (const Case& c : {Case{kRoof1, 17}, Case{kRoof2, 14}, Case{kPave1, 14}, Case{kTank1, 14},
                          Case{kTank1 + 2, 14}, Case{kDrinking, 17}, Case{kWashing, 16}, Case{kPervious, 17},
                          Case{kStormExit, 99}, Case{kSewerExit, 99}})
        EXPECT_EQ(n.elements[c.element].drainTarget, c.target) << "element " << c.element;

    // Not shown (field 1 is 2 or 0): no area, capacity or demand; a tank keeps its start
    // volume, limited to its size.
    EXPECT_FALSE(n.elements[kRoof2].shown);
    EXPECT_FLOAT_EQ(n.elements[kRoof2].area, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kTank1 + 1].capacity, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kTank1 + 1].heldVolume, 100.0f);  // 15 per dwelling, size 10
    EXPECT_FLOAT_EQ(n.elements[kTank1 + 2].heldVolume, 0.0f);    // a negative start volume
    EXPECT_FLOAT_EQ(n.elements[kIndustryUse].demand, 0.0f);
}

TEST_F(TownReader, AnElementInUseDrainsToATankInUseOrAnExit) {
    // The elements whose water the step routes to their drain target: the roofs, paves and
    // tanks, the drinking, washing and toilet uses and the industry. In the file tank 1 is in
    // use and tanks 2 to 4 are not; the element under test is put in use.
    const std::vector<std::size_t> routed{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    for (std::size_t e = 0; e < kTownElementCount; ++e) {
        const bool isRouted = std::find(routed.begin(), routed.end(), e) != routed.end();
        const auto self = static_cast<std::int32_t>(e);
        for (const std::int32_t target : {-9999, -1, 0, 3, 8, 11, 13, self, 4, 5, 7, 14, 17, 99}) {
            const bool tankInUse = target == 4 && self != 4;
            const bool lost = !tankInUse && !(target >= 14 && target <= 17) && target < 18;
            SCOPED_TRACE("element " + std::to_string(e) + " to " + std::to_string(target));
            const std::string layout = std::to_string(e) + ";1;10;10;" + std::to_string(target) + ";99;99;99;99:";
            const auto lines = town::nodeFile({{static_cast<int>(hm::nodefile::town::layoutLines + e), layout}});
            if (isRouted && lost) {
                EXPECT_THROW(read(lines), hm::ConversionError);
            } else {
                EXPECT_NO_THROW(read(lines));
            }
        }
        // An element left out of the town routes nothing: its target is not judged, a tank
        // not in use among them. Tank 1 out of use while roof 1 drains into it is refused.
        for (const char* target : {"-1", "5"}) {
            const std::string hidden = std::to_string(e) + ";0;10;10;" + target + ";99;99;99;99:";
            const auto lines = town::nodeFile({{static_cast<int>(hm::nodefile::town::layoutLines + e), hidden}});
            if (e == kTank1) {
                EXPECT_THROW(read(lines), hm::ConversionError);
            } else {
                EXPECT_NO_THROW(read(lines));
            }
        }
    }
    // Each refusal names the file, the element's layout line and the elements by the town
    // page's names.
    const std::size_t roof1 = hm::nodefile::town::layoutLines.index;
    const std::size_t tank1 = roof1 + kTank1;
    const std::size_t tank4 = roof1 + kTank4;
    const std::string rule = "an element in use drains to a tank in use or an exit (14 to 17, or 18 and above)";
    const std::map<int, std::string> loop12{{static_cast<int>(tank1), "4;1;10;10;5;99;99;99;99:"},
                                            {static_cast<int>(tank1 + 1), "5;1;10;10;6;99;99;99;99:"},
                                            {static_cast<int>(tank1 + 2), "6;1;10;10;4;99;99;99;99:"}};
    const struct {
        std::map<int, std::string> changes;
        std::string message;
    } refused[] = {
        {{{static_cast<int>(roof1), "0;1;10;10;0;99;99;99;99:"}}, "twn2_a.txt line 30: roof 1 drains to itself - " + rule},
        {{{static_cast<int>(roof1), "0;1;10;10;13;99;99;99;99:"}},
         "twn2_a.txt line 30: roof 1 drains to element 13 (communal) - " + rule},
        {{{static_cast<int>(roof1), "0;1;10;10;7;99;99;99;99:"}},
         "twn2_a.txt line 30: roof 1 drains to element 7 (tank 4), which is not in use - " + rule},
        {{{static_cast<int>(tank1), "4;1;10;10;7;99;99;99;99:"}, {static_cast<int>(tank4), "7;1;10;10;4;99;99;99;99:"}},
         "twn2_a.txt line 34: tank 1 drains round to itself (tank 1, tank 4, tank 1) - " + rule +
             ", and tanks do not drain round to themselves"},
        {loop12, "twn2_a.txt line 34: tank 1 drains round to itself (tank 1, tank 2, tank 3, tank 1) - " + rule +
                     ", and tanks do not drain round to themselves"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        try {
            read(town::nodeFile(r.changes));
            ADD_FAILURE() << "no error";
        } catch (const hm::ConversionError& e) {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

TEST_F(TownReader, MonthlyFactorsBySetNumber) {
    struct Case {
        std::size_t element;
        int line;
        std::string text;
        float january;
        float february;
        bool message;
    };
    const std::vector<Case> cases{
        {kGarden, 58, "11,0,36.525,0,1000,10,1,0,0,1:", 31.0f / 365.25f, 28.0f / 365.25f, false},
        {kGarden, 58, "11,0,36.525,2,1000,10,1,0,0,1:", 0.5f, 0.5f, false},
        {kDrinking, 55, "8,0,0.01,0,1000,10,1,0,0,0.5:", 1.0f, 1.0f, false},
        {kDrinking, 55, "8,0,0.01,1,1000,10,1,0,0,0.5:", 2.0f, 2.0f, false},
        {kDrinking, 55, "8,0,0.01,2.85,1000,10,1,0,0,0.5:", 3.0f, 3.0f, false},  // set 2
        {kDrinking, 55, "8,0,0.01,1.95,1000,10,1,0,0,0.5:", 3.0f, 3.0f, false},  // set 2
        // Outside 0..10: the default, with a message naming the town and the line.
        {kGarden, 58, "11,0,36.525,12,1000,10,1,0,0,1:", 31.0f / 365.25f, 28.0f / 365.25f, true},
        {kGarden, 58, "11,0,36.525,-3,1000,10,1,0,0,1:", 31.0f / 365.25f, 28.0f / 365.25f, true},
        {kToilet, 57, "10,0,0.03,11,1000,10,1,0,0,1:", 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        sink.texts.clear();
        const TownNode n = read(town::nodeFile({{c.line, c.text}}));
        EXPECT_NEAR(n.elements[c.element].monthlyFactors[0], c.january, 1e-6f) << c.text;
        EXPECT_NEAR(n.elements[c.element].monthlyFactors[1], c.february, 1e-6f) << c.text;
        ASSERT_EQ(sink.texts.size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_NE(sink.texts[0].find("twn2_a.txt"), std::string::npos);
            // The message names the line as a text editor numbers it.
            EXPECT_NE(sink.texts[0].find("twn2_a.txt line " + std::to_string(c.line + 1)), std::string::npos);
        }
    }
}

TEST_F(TownReader, ListLinesAndThePerviousSet) {
    // A short line starts from zeros, not from the numbers of the line read before it; a
    // field's number is read with the blanks around it trimmed, and a blank inside a field
    // makes it text, which gives 0.
    TownNode n = read(town::nodeFile({{49, "2,50:"}, {51, "4, 5,0.2,1,1,0,500,5, 2:"}, {52, "5,1 0,0,0,1,0,0,0,0:"}}));
    EXPECT_FLOAT_EQ(n.elements[kPave1].area, 500.0f);
    EXPECT_FLOAT_EQ(n.elements[kPave1].initialLoss, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kPave1].generatedSalinity, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kTank1].capacity, 5.0f * n.elements[kTank1].heldVolume / 2.0f);
    EXPECT_GT(n.elements[kTank1].heldVolume, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kTank1 + 1].capacity, 0.0f);

    struct Case {
        std::string line60;
        std::int32_t type;
    };
    for (const Case& c : {Case{"13,1000,50,0,1,2,0.5,500,3:", 0}, Case{"13,1000,50,3,1,2,0.5,500,3:", 3},
                          Case{"13,1000,50,4,1,2,0.5,500,3:", 2}, Case{"13,1000,50,0.95,1,2,0.5,500,3:", 5}}) {
        n = read(town::nodeFile({{60, c.line60}}));
        EXPECT_EQ(n.perviousModelType, c.type) << c.line60;
    }
}

TEST_F(TownReader, StationsAndPowerLink) {
    struct Case {
        std::string line15;
        bool hasPower;
    };
    for (const Case& c : {Case{"0", false}, Case{"9999", false}, Case{"9998", true}, Case{"12", true}})
        EXPECT_EQ(read(town::nodeFile({{15, c.line15}})).hasPowerLink, c.hasPower) << c.line15;

    const TownNode a = read(town::nodeFile({{10, "rain.csv"}, {11, "none "}}));
    const TownNode b = read(town::nodeFile({{10, "rain.csv"}, {11, "NONE"}}), "twn2_b.txt");
    EXPECT_EQ(a.climateStation, 1);
    EXPECT_EQ(b.climateStation, 1);  // the same file shares its entry
    EXPECT_EQ(a.evapStation, 1);     // "none " with a blank is a file name
    EXPECT_EQ(b.evapStation, 2);
}

TEST_F(TownReader, EnergyPatternDefaults) {
    const TownNode n = read(town::nodeFile());
    float day = 0.0f;
    for (float v : n.dailyEnergyPattern) day += v;
    EXPECT_NEAR(day, 1.0008f, 1e-5f);
    EXPECT_FLOAT_EQ(n.vehicleDailyPattern[5], 0.0417f);
    EXPECT_FLOAT_EQ(n.monthlyEnergyFactors[3], 1.0f);
    // Without a set the heating, cooling and vehicle loads take the day's load as given.
    for (const auto* factors : {&n.heatingMonthlyFactors, &n.coolingMonthlyFactors, &n.vehicleMonthlyFactors})
        for (float f : *factors) EXPECT_FLOAT_EQ(f, 1.0f);

    // A costing that sets a pattern set number loads that set again.
    TownNode m = n;
    m.costs.DailyEnergySet = 1;
    std::string text;
    for (const std::string& line : town::distributionFile()) text += line + "\n";
    LoadTownEnergyPatterns(m, hm::TextLines::fromText(text));
    EXPECT_FLOAT_EQ(m.dailyEnergyPattern[12], 0.5f);
    EXPECT_FLOAT_EQ(m.dailyEnergyPattern[0], 0.0f);
}

TEST_F(TownReader, Failures) {
    // A pervious set whose model divides by a zero capacity runs: the model guards its
    // division as the catchment's form does.
    const TownNode noSoil = read(town::nodeFile({{60, "13,1000,50,2,1,2,0.5,500,3:"}}), "twn2_z.txt");
    EXPECT_EQ(noSoil.perviousModelType, 2);
    EXPECT_EQ(noSoil.perviousModelParams[0], 0.0f);
    // A set of a model the town's pervious area does not run is refused, naming catch.txt and
    // its line (the set-up names the town's file after them).
    std::vector<std::string> sets = town::catchFile();
    sets.push_back("7,10,10,10,5,5,5,0.3,0.3,0.4,1,0,0,0.5,0,0,varne:");
    hmtest::writeLines(dir / "catch.txt", sets);
    try {
        read(town::nodeFile({{60, "13,1000,50,5,1,2,0.5,500,3:"}}), "twn2_v.txt");
        FAIL() << "no error";
    } catch (const hm::ConversionError& e) {
        EXPECT_STREQ(e.what(), "catch.txt line 6: the pervious runoff set is of model 7 (V-arid), which a town's "
                               "pervious area does not run");
    }
    hmtest::writeLines(dir / "catch.txt", town::catchFile());
    std::vector<std::string> shortFile = town::nodeFile();
    shortFile.pop_back();
    EXPECT_THROW(read(shortFile), hm::FileError);
    EXPECT_THROW(read(town::nodeFile({{60, "13,1000,50,7,1,2,0.5,500,3:"}})), hm::FileError);  // no such set
    EXPECT_THROW(read(town::nodeFile({{18, "nine"}})), hm::ConversionError);
    EXPECT_THROW(read(town::nodeFile({{33, "4;1.5;10;10;99;99;99;99;99:"}})), hm::ConversionError);
}

// A value below 0 on an element's line is held at 0, naming the element as the town page
// does ("drink", "communal"), the editor line and what the value is.
TEST_F(TownReader, AValueBelowZeroIsHeldNamingTheElementAsThePageDoes) {
    struct Case {
        std::size_t line;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {47, "0,-200,1,2,0.9,0.5,10,1:",
         "twn2_a.txt line 48: the roof 1 area is -200 - it cannot be below 0 and is held at 0"},
        {51, "4,-5,0.2,1,1,0,500,5,2:",
         "twn2_a.txt line 52: the tank 1 capacity is -5 - it cannot be below 0 and is held at 0"},
        {55, "8,0,-0.01,0,1000,10,1,0,0,0.5:",
         "twn2_a.txt line 56: the drink demand is -0.01 - it cannot be below 0 and is held at 0"},
        {60, "13,-1000,50,1,1,2,0.5,500,3:",
         "twn2_a.txt line 61: the communal area is -1000 - it cannot be below 0 and is held at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sink.texts.clear();
        read(town::nodeFile({{c.line, c.text}}));
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_EQ(sink.texts[0], c.message);
    }
}

// ---- The sub-step ----

// A town of one roof into tank 1, with everything else switched off.
TownNode roofAndTank() {
    TownNode n;
    for (std::size_t e = 0; e < kTownElementCount; ++e) n.elements[e].index = static_cast<std::int32_t>(e);
    n.stepsPerDay = 1;
    n.rainMultiplier = 1.0f;
    TownElement& roof = n.elements[kRoof1];
    roof.shown = true;
    roof.area = 2000.0f;
    roof.connectedFraction = 1.0f;
    roof.initialLoss = 2.0f;
    roof.ongoingFraction = 0.9f;
    roof.antecedentIndex = 0.5f;
    roof.generatedSalinity = 10.0f;
    roof.drainTarget = kTank1;
    TownElement& tank = n.elements[kTank1];
    tank.shown = true;
    tank.capacity = 50.0f;
    tank.retainFraction = 1.0f;
    tank.drainTarget = kStormExit;
    return n;
}

StepClock clockAt(std::int32_t s, std::int32_t steps, std::int32_t month = 1) {
    StepClock c;
    c.SubStep = s;
    c.SubSteps = steps;
    c.Month = month;
    return c;
}

TEST(TownStep, DailyRainIsRoutedInEqualPartsOverTheDay) {
    TownNode n = roofAndTank();
    ClimateStation climate;
    climate.RainDay = 10.0f;
    const EvapStation evap;
    // 8 mm past the initial loss, 0.9 of it off 2000 m2: 14.4 kL, a quarter per sub-step.
    for (std::int32_t s = 0; s < 4; ++s) {
        StepTownNode(n, clockAt(s, 4), 1, climate, evap);
        EXPECT_NEAR(n.elements[kTank1].heldVolume, 3.6f * static_cast<float>(s + 1), kTol) << s;
    }
    EXPECT_NEAR(n.runoff.Day, 14.4f, kTol);
    EXPECT_NEAR(n.rain.Day, 10.0f, kTol);
    EXPECT_NEAR(n.elements[kTank1].heldSalinity, 10.0f, kTol);

    // The next day is dry: sub-step 0 makes no runoff and nothing more is routed.
    climate.RainDay = 0.0f;
    for (std::int32_t s = 0; s < 4; ++s) StepTownNode(n, clockAt(s, 4), 1, climate, evap);
    EXPECT_NEAR(n.elements[kTank1].heldVolume, 14.4f, kTol);
}

// What the pervious model loses from its stores (the HM-1 and HMfile models tally their
// groundwater loss, creek loss and evapotranspiration) stays within the model, as the rain it
// comes from does: the town's losses hold none of it.
TEST(TownStep, PerviousLossesStayOutOfTheTownsLosses) {
    struct Case {
        const char* name;
        std::int32_t type;
        std::array<float, 15> params;
    };
    // HM-1: all the saturated excess recharges and half of it is lost; HMfile likewise.
    const Case cases[] = {
        {"HM-1", 1, {10, 0, 5, 0, 0, 0.5f, 0.5f, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"HMfile", 8, {10, 0, 5, 0.5f, 0, 0.5f, 0.2f, 0.5f, 1, 1, 0.5f, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TownNode n;
        for (std::size_t e = 0; e < kTownElementCount; ++e) n.elements[e].index = static_cast<std::int32_t>(e);
        n.stepsPerDay = 1;
        n.rainMultiplier = 1.0f;
        n.panFactor = 1.0f;
        TownElement& pervious = n.elements[kPervious];
        pervious.shown = true;
        pervious.area = 4000.0f;
        n.perviousModelType = c.type;
        n.perviousModelParams = c.params;
        ClimateStation climate;
        climate.RainDay = 20.0f;
        EvapStation evap;
        evap.MonthlyEvap.fill(62.0f);
        StepTownNode(n, clockAt(0, 1), 1, climate, evap);
        EXPECT_GT(n.perviousLoss.Day, 0.0f);
        EXPECT_EQ(n.losses.Day, 0.0f);
    }
}

// A daily station's rain and evaporation reach the town whole at any records a day and any
// sub-steps: a sub-step takes the station's records of the hours it covers, which are
// already shares of the day. HM-1 over a deep wet soil evaporates exactly what it is given.
TEST(TownStep, TheDaysRainAndEvaporationAtEveryRecordAndSubStepCount) {
    struct Case {
        std::int32_t records, subSteps;
    };
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{4, 1}, Case{4, 2}, Case{24, 24}, Case{12, 5}}) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.subSteps << " sub-steps");
        TownNode n;
        for (std::size_t e = 0; e < kTownElementCount; ++e) n.elements[e].index = static_cast<std::int32_t>(e);
        n.stepsPerDay = c.records;
        n.rainMultiplier = 1.0f;
        n.panFactor = 1.0f;
        TownElement& pervious = n.elements[kPervious];
        pervious.shown = true;
        pervious.area = 4000.0f;
        n.perviousModelType = 1;
        n.perviousModelParams = {10, 0, 5, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
        n.perviousStores[2] = 1000.0f;
        // 8 mm of rain and 6 mm of evaporation, shared over the records as the daily reading
        // shares a daily record.
        ClimateStation climate;
        climate.RainDay = 8.0f;
        climate.EvapDay = 6.0f;
        climate.HasEvap = true;
        const auto records = static_cast<std::size_t>(c.records);
        std::fill_n(climate.RainSteps.begin(), records, 8.0f / static_cast<float>(records));
        std::fill_n(climate.EvapSteps.begin(), records, 6.0f / static_cast<float>(records));
        EvapStation evap;
        for (std::int32_t s = 0; s < c.subSteps; ++s) StepTownNode(n, clockAt(s, c.subSteps), 1, climate, evap);
        EXPECT_NEAR(n.rain.Day, 8.0f, 1e-4f);
        EXPECT_NEAR(n.perviousLoss.Day, 6.0f, 1e-3f);
    }
}

// Each pervious model, on sets from both ends of its ranges, fed by daily records with
// evaporation, runs once a day on the day's rain and evaporation whatever the sub-steps:
// a year's runoff and losses at 2 to 24 sub-steps are those of one sub-step.
TEST(TownStep, PerviousModelsGiveTheirYearAtEverySubStepCount) {
    struct Set {
        std::int32_t type;
        std::array<float, 15> params;
    };
    const Set sets[] = {
        {1, {10, 0.5f, 2, 0.01f, 0.01f, 0.1f, 0, 0.1f, 0.05f, 0, 0, 0.5f, 0, 0, 0}},
        {1, {300, 10, 100, 1, 5, 1, 1, 2, 1, 1, 0.99f, 5, 0, 0, 0}},
        {2, {10, 0.5f, 10, 0.5f, 0.01f, 0.01f, 0.01f, 1, 0, 0, 0, 0, 0, 0, 0}},
        {2, {500, 5, 400, 5, 1, 1, 1, 10, 0, 0, 0, 0, 0, 0, 0}},
        {3, {2, 10, 30, 0.1f, 0.1f, 0.5f, 0, 0.1f, 0.5f, 0.5f, 0, 1, 0.1f, 0.1f, 0}},
        {3, {50, 200, 400, 0.4f, 0.4f, 1, 0, 1, 0.999f, 5, 0, 20, 1, 1, 0.5f}},
        {4, {10, 0.5f, 0.1f, 1, 5, 0.01f, 0.1f, 0.001f, 0.01f, 1, 0, 0, 0, 0, 0}},
        {4, {400, 5, 5, 2, 200, 1, 1, 0.1f, 1, 50, 0, 0, 0, 0, 0}},
        {5, {5, 1, 0.1f, 0.05f, 0.01f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, {200, 50, 1, 0.95f, 1, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
        {6, {5, 0, 1, 0, 0, 1, 0, 0.01f, 0.01f, 0, 0, 0, 0, 0, 0}},
        {6, {300, 0, 1, 1, 0.1f, 1, 1, 1, 5, 0, 0, 0, 0, 0, 0}},
        {8, {10, 0.5f, 2, 0, 0, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0, 0, 0, 0}},
        {8, {300, 10, 100, 1, 0, 1, 1, 2, 1, 1, 0.5f, 1, 0, 0, 0}},
        {9, {10, 5, 0.1f, 1, 5, 5, 5, 0.01f, 0.01f, 0.01f, 0.1f, 0, 1, 0, 0}},
        {9, {100, 50, 5, 3, 200, 200, 200, 0.9f, 0.5f, 0.5f, 0.9f, 0, 1, 0, 0}},
        {10, {10, 0.5f, 2, 0.01f, 0.01f, 0.1f, 0, 0.1f, 0, 0, 0, 0, 0, 0, 0}},
        {10, {300, 10, 100, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 5}},
    };
    // A year of days: showers to storms every few days, 2 mm of evaporation a day (62 in
    // January's 31 days, and as much in every month).
    const float rains[] = {0, 12, 45, 3, 0, 0, 120, 8, 0, 30, 0, 0, 2};
    struct Year {
        double runoff = 0.0, losses = 0.0;
    };
    const auto yearOf = [&](const Set& set, std::int32_t subSteps) {
        TownNode n;
        for (std::size_t e = 0; e < kTownElementCount; ++e) n.elements[e].index = static_cast<std::int32_t>(e);
        n.stepsPerDay = 1;
        n.rainMultiplier = 1.0f;
        n.panFactor = 1.0f;
        TownElement& pervious = n.elements[kPervious];
        pervious.shown = true;
        pervious.area = 4000.0f;
        n.perviousModelType = set.type;
        n.perviousModelParams = set.params;
        EvapStation evap;
        evap.MonthlyEvap.fill(62.0f);
        Year year;
        for (std::size_t day = 0; day < 365; ++day) {
            ClimateStation climate;
            climate.RainDay = rains[day % std::size(rains)];
            climate.RainSteps[0] = climate.RainDay;
            n.runoff.Day = n.losses.Day = 0.0f;
            for (std::int32_t s = 0; s < subSteps; ++s) StepTownNode(n, clockAt(s, subSteps), 1, climate, evap);
            year.runoff += n.runoff.Day;
            year.losses += n.losses.Day;
        }
        return year;
    };
    for (const Set& set : sets) {
        const Year one = yearOf(set, 1);
        EXPECT_GT(one.runoff, 0.0) << "model " << set.type;
        for (const std::int32_t subSteps : {2, 3, 4, 5, 6, 8, 12, 13, 24}) {
            SCOPED_TRACE(testing::Message() << "model " << set.type << " P1 " << set.params[0] << ", " << subSteps
                                            << " sub-steps");
            const Year year = yearOf(set, subSteps);
            EXPECT_NEAR(year.runoff, one.runoff, 1e-5 * one.runoff);
            EXPECT_NEAR(year.losses, one.losses, 1e-5 * one.losses + 1e-6);
        }
    }
}

TEST(TownStep, RunoffMixesIntoTheTanksWater) {
    struct Case {
        float held, salinity, quality, expectedSalinity, expectedQuality;
    };
    // 14.4 kL of roof water at 10 mg/L and quality 1 joins what the tank holds.
    for (const Case& c : {Case{10.0f, 500.0f, 4.0f, (10.0f * 500.0f + 14.4f * 10.0f) / 24.4f,
                               (10.0f * 4.0f + 14.4f * 1.0f) / 24.4f},
                          Case{0.0f, 500.0f, 4.0f, 10.0f, 1.0f}}) {
        TownNode n = roofAndTank();
        n.elements[kRoof1].generatedQualityCode = 1.0f;
        TownElement& tank = n.elements[kTank1];
        tank.heldVolume = c.held;
        tank.heldSalinity = c.salinity;
        tank.heldQualityCode = c.quality;
        ClimateStation climate;
        climate.RainDay = 10.0f;
        StepTownNode(n, clockAt(0, 1), 1, climate, EvapStation{});
        EXPECT_NEAR(tank.heldVolume, c.held + 14.4f, kTol);
        EXPECT_NEAR(tank.heldSalinity, c.expectedSalinity, 1e-3f);
        EXPECT_NEAR(tank.heldQualityCode, c.expectedQuality, 1e-5f);
        EXPECT_NEAR(n.tankSalinity, c.expectedSalinity, 1e-3f);
    }
}

TEST(TownStep, SubDailyRainFillsTheInitialLossFirst) {
    TownNode n = roofAndTank();
    n.stepsPerDay = 24;
    ClimateStation climate;
    climate.RainSteps[0] = 1.0f;
    climate.RainSteps[1] = 3.0f;
    climate.RainDay = 4.0f;
    const EvapStation evap;
    StepTownNode(n, clockAt(0, 24), 1, climate, evap);
    EXPECT_FLOAT_EQ(n.elements[kTank1].heldVolume, 0.0f);
    // 1 mm of the day's 2 mm initial loss filled; it stays filled through the day.
    EXPECT_NEAR(n.elements[kRoof1].lossStore, 1.0f, kTol);
    StepTownNode(n, clockAt(1, 24), 1, climate, evap);
    // Room 1 mm: 2 mm past it, 0.9 of it off 2000 m2; the sub-step's runoff is routed whole:
    // the day's runoff is the daily form's (4 - 2) x 0.9 x 2000 / 1000.
    EXPECT_NEAR(n.elements[kTank1].heldVolume, 3.6f, kTol);
    EXPECT_NEAR(n.runoff.Day, 3.6f, kTol);
    EXPECT_NEAR(n.elements[kRoof1].lossStore, 2.0f, kTol);
    // The next day starts with the whole initial loss again.
    StepTownNode(n, clockAt(0, 24), 1, climate, evap);
    EXPECT_NEAR(n.elements[kRoof1].lossStore, 1.0f, kTol);
    EXPECT_NEAR(n.elements[kTank1].heldVolume, 3.6f, kTol);
}

TEST(TownStep, TankSpillAndDetentionRelease) {
    struct Case {
        float held, retain, release;
        std::int32_t subSteps;
        float left, spilled;
    };
    const std::vector<Case> cases{
        {60.0f, 1.0f, 0.0f, 24, 50.0f, 10.0f},  // over capacity: down to capacity
        {40.0f, 0.5f, 3.0f, 24, 37.0f, 3.0f},   // in the detention space: the release rate, an hour's
        {40.0f, 0.5f, 0.5f, 2, 34.0f, 6.0f},    // 12 hours of the rate in each of 2 sub-steps
        {40.0f, 0.5f, 0.5f, 1, 28.0f, 12.0f},   // a day's 24 hours of it in one
        {50.0f, 0.5f, 3.0f, 24, 25.0f, 25.0f},  // full: down to the kept share at once
        {50.0f, 0.5f, 3.0f, 1, 25.0f, 25.0f},
        {20.0f, 0.5f, 3.0f, 1, 20.0f, 0.0f},    // below the kept share
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " kL, retain " << c.retain << ", " << c.subSteps << " sub-steps");
        TownNode n = roofAndTank();
        TownElement& tank = n.elements[kTank1];
        tank.heldVolume = c.held;
        tank.heldSalinity = 300.0f;
        tank.retainFraction = c.retain;
        tank.releaseRate = c.release;
        StepTownNode(n, clockAt(0, c.subSteps), 1, ClimateStation{}, EvapStation{});
        EXPECT_NEAR(tank.heldVolume, c.left, kTol);
        EXPECT_NEAR(n.exitVolume[0], c.spilled, kTol);
        if (c.spilled > 0.0f) {
            EXPECT_NEAR(n.exitSalinity[0], 300.0f, kTol);
        }
    }
}

// A tank keeping part of its capacity, a roof draining into it, a drinking use asking its
// 8 kL a day of it first and the mains topping it up to half its capacity at 10 kL a day at
// most: a storm day and the dry day after, the storm's rain in the day's first record or in a
// daily record. The tank never ends a sub-step above its capacity and each day's water
// balances at every count. The day of 24 sub-steps is the reference; a tank judges whether it
// stands full and releases in each sub-step on the water it holds then, so a day of fewer
// sub-steps, which sees more of the day's water at once, stands full and spills its detention
// space where a day of 24 releases at its rate or keeps the water for the day's later uses:
// each case's day at 1 and 2 sub-steps stands from the day at 24 by its measured size.
TEST(TownStep, ATanksStormDayAtEachSubStepCountStandsFromTheReferenceDayByItsMeasuredSize) {
    struct Case {
        const char* name;
        float rain, held, retain, releaseRate;
        // Measured: the largest difference from the day of 24 sub-steps, over both days and
        // both record forms, of the tank's release and its mains fill, at 1 and at 2 sub-steps
        // (kL).
        std::array<float, 2> released, mains;
    };
    // 40 mm make 68.4 kL of runoff, 10 mm 14.4 kL; the tank holds 50. It starts the day at
    // its fill-to share or above, as a day's mains fill leaves it.
    const Case cases[] = {
        {"filled past its capacity after the day's uses, keeping half", 40.0f, 25.0f, 0.5f, 0.0f,
         {10.067f, 10.067f}, {8.0f, 8.0f}},
        {"filled past its capacity, keeping a tenth, the mains filling it", 40.0f, 25.0f, 0.1f, 0.2f,
         {30.117f, 4.583f}, {10.0f, 1.667f}},
        {"not filled, its detention space released at its rate", 10.0f, 30.0f, 0.1f, 2.0f,
         {8.533f, 3.533f}, {3.333f, 3.333f}},
    };
    struct Day {
        float held = 0.0f, released = 0.0f, mains = 0.0f, tankDraw = 0.0f;
    };
    const auto runDays = [](const Case& c, std::int32_t steps, bool firstRecord) {
        TownNode n = roofAndTank();
        n.stepsPerDay = firstRecord ? steps : 1;
        TownElement& tank = n.elements[kTank1];
        tank.heldVolume = c.held;
        tank.retainFraction = c.retain;
        tank.releaseRate = c.releaseRate;
        tank.fillToFraction = 0.5f;
        tank.fillRate = 10.0f;
        tank.demandedSalinity = 1000.0f;
        tank.demandedQualityCode = 10.0f;
        TownElement& use = n.elements[kDrinking];
        use.shown = true;
        use.demand = 8.0f;
        use.monthlyFactors.fill(1.0f);
        use.supplyFrom[0] = kTank1;
        use.internalFraction = 1.0f;
        use.demandedSalinity = 1000.0f;
        use.demandedQualityCode = 10.0f;
        use.drainTarget = kGreyExit;
        std::vector<Day> days;
        for (const float rain : {c.rain, 0.0f}) {
            ClimateStation climate;
            climate.RainDay = rain;
            climate.RainSteps[0] = rain;
            const float start = tank.heldVolume;
            Day day;
            for (std::int32_t s = 0; s < steps; ++s) {
                StepTownNode(n, clockAt(s, steps), 1, climate, EvapStation{});
                day.released += n.exitVolume[0];
                n.exitVolume.fill(0.0f);
                SupplyLink mains;
                mains.SuppliedNode = 5;
                mains.Priority = 1;
                mains.SourceCount = 1;
                mains.SourceNode[0] = 9;
                mains.SourceWeight[0] = 1.0f;
                mains.Available[0] = 1000.0f;
                std::vector<SupplyLink> links{mains};
                DrawTownSupply(n, steps, links, 5);
                EXPECT_LE(tank.heldVolume, tank.capacity + kTol) << s;
            }
            day.held = tank.heldVolume;
            day.mains = n.supplyTo.Day;
            day.tankDraw = tank.internalSupplied.Day;
            EXPECT_NEAR(start + n.runoff.Day + tank.externalSupplied.Day, day.held + day.released + day.tankDraw, 1e-3f);
            days.push_back(day);
            RollUpTownDay(n);
        }
        return days;
    };
    constexpr std::array<std::int32_t, 2> kCounts{1, 2};
    for (const Case& c : cases) {
        std::array<float, 2> released{}, mains{};
        for (const bool firstRecord : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (firstRecord ? ", in the first record" : ", a daily record"));
            const std::vector<Day> reference = runDays(c, 24, firstRecord);
            EXPECT_GT(reference[0].released, 1.0f);
            for (std::size_t k = 0; k < kCounts.size(); ++k) {
                const std::vector<Day> fewer = runDays(c, kCounts[k], firstRecord);
                for (std::size_t d = 0; d < fewer.size(); ++d) {
                    released[k] = std::max(released[k], std::abs(fewer[d].released - reference[d].released));
                    mains[k] = std::max(mains[k], std::abs(fewer[d].mains - reference[d].mains));
                }
            }
        }
        for (std::size_t k = 0; k < kCounts.size(); ++k) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << kCounts[k] << " sub-steps");
            EXPECT_NEAR(released[k], c.released[k], 0.01f);
            EXPECT_NEAR(mains[k], c.mains[k], 0.01f);
        }
    }
}

TEST(TownStep, MeanTankSalinity) {
    struct Case {
        float volume2;
        bool shown2;
        float expected;
    };
    for (const Case& c : {Case{3.0f, true, 175.0f}, Case{3.0f, false, 100.0f}, Case{0.0001f, true, 100.0f}}) {
        TownNode n = roofAndTank();
        n.elements[kTank1].heldVolume = 1.0f;
        n.elements[kTank1].heldSalinity = 100.0f;
        TownElement& second = n.elements[kTank1 + 1];
        second.shown = c.shown2;
        second.capacity = 10.0f;
        second.retainFraction = 1.0f;
        second.heldVolume = c.volume2;
        second.heldSalinity = 200.0f;
        StepTownNode(n, clockAt(0, 1), 1, ClimateStation{}, EvapStation{});
        EXPECT_NEAR(n.tankSalinity, c.expected, 1e-3f);
    }
    TownNode empty = roofAndTank();
    StepTownNode(empty, clockAt(0, 1), 1, ClimateStation{}, EvapStation{});
    EXPECT_FLOAT_EQ(empty.tankSalinity, 0.0f);
}

TEST(TownStep, UsedWaterIsDrainedByTheNextStepExceptTheGardens) {
    TownNode n = roofAndTank();
    for (std::size_t e : {std::size_t{kWashing}, std::size_t{kGarden}}) {
        TownElement& use = n.elements[e];
        use.shown = true;
        use.drainTarget = kGreyExit;
        use.usedWater = 2.0f;
        use.generatedSalinity = 400.0f;
    }
    StepTownNode(n, clockAt(0, 1), 1, ClimateStation{}, EvapStation{});
    EXPECT_NEAR(n.exitVolume[2], 2.0f, kTol);
    EXPECT_NEAR(n.exitSalinity[2], 400.0f, kTol);
    EXPECT_FLOAT_EQ(n.elements[kWashing].usedWater, 0.0f);
    EXPECT_FLOAT_EQ(n.elements[kGarden].usedWater, 2.0f);
}

TEST(TownDemand, PerSubStepByMonthAndDayGroup) {
    TownNode n;
    TownElement& drinking = n.elements[kDrinking];
    drinking.shown = true;
    drinking.demand = 0.24f;
    drinking.monthlyFactors.fill(1.0f);
    drinking.monthlyFactors[6] = 2.0f;
    TownElement& garden = n.elements[kGarden];
    garden.shown = true;
    garden.demand = 365.25f;
    garden.monthlyFactors.fill(0.1f);
    TownElement& toilet = n.elements[kToilet];
    toilet.demand = 5.0f;  // not shown
    toilet.monthlyFactors.fill(1.0f);
    struct Case {
        std::int32_t month, steps;
        float drinking, garden;
    };
    for (const Case& c : {Case{1, 24, 0.01f, 36.525f / 31.0f / 24.0f}, Case{7, 24, 0.02f, 36.525f / 31.0f / 24.0f},
                          Case{2, 1, 0.24f, 36.525f / 28.0f}, Case{4, 4, 0.06f, 36.525f / 30.0f / 4.0f}}) {
        ComputeTownDemand(n, clockAt(0, c.steps, c.month), 1);
        EXPECT_NEAR(drinking.stepDemand, c.drinking, 1e-6f) << c.month;
        EXPECT_NEAR(garden.stepDemand, c.garden, 1e-5f) << c.month;
        EXPECT_FLOAT_EQ(toilet.stepDemand, 0.0f);
    }

    // House energy: the second set on days numbered above FirstSetDaysPerWeek.
    n.hasPowerLink = true;
    n.costs.DailyEnergy = 24.0f;
    n.firstSetDaysPerWeek = 5;
    n.monthlyEnergyFactors.fill(1.0f);
    n.secondMonthlyEnergyFactors.fill(2.0f);
    n.dailyEnergyPattern.fill(0.0f);
    n.summerDailyEnergyPattern.fill(0.0f);
    n.summerDailyEnergyPattern[3] = 0.5f;
    n.secondSummerDailyEnergyPattern.fill(0.25f);
    struct EnergyCase {
        std::int32_t day, steps, subStep;
        float expected;
    };
    for (const EnergyCase& c : {EnergyCase{1, 24, 3, 12.0f}, EnergyCase{6, 24, 3, 12.0f}, EnergyCase{5, 24, 2, 0.0f},
                                EnergyCase{7, 1, 0, 48.0f}, EnergyCase{1, 4, 1, 6.0f}}) {
        ComputeTownDemand(n, clockAt(c.subStep, c.steps, 1), c.day);
        EXPECT_NEAR(n.stepEnergyDemand, c.expected, 1e-5f) << c.day << " " << c.steps;
        EXPECT_NEAR(n.stepEnergyOut, c.expected, 1e-5f);
    }
}

TEST(TownDemand, HouseLoadsGiveTheirWholeDayAtAnySubStepCount) {
    // Heating of 30 kWh a day with the default hourly shares, cooling of 12 kWh all in
    // hour 7 and a vehicle of 6 kWh over hours 18 to 23; and, beyond 12 sub-steps, the
    // houses' own 24 kWh a day shared by their pattern.
    TownNode n;
    n.hasPowerLink = true;
    n.houseLoadFlags = 1 | 2 | 4;
    n.heatingDailyEnergy = 30.0f;
    n.coolingDailyEnergy = 12.0f;
    n.vehicleDailyEnergy = 6.0f;
    n.heatingMonthlyFactors.fill(1.0f);
    n.coolingMonthlyFactors.fill(1.0f);
    n.vehicleMonthlyFactors.fill(1.0f);
    n.heatingDailyPattern.fill(0.0417f);
    n.heatingSecondDailyPattern.fill(0.0417f);
    n.coolingDailyPattern[7] = 1.0f;
    for (std::size_t h = 18; h < 24; ++h) n.vehicleDailyPattern[h] = 1.0f / 6.0f;
    n.costs.DailyEnergy = 24.0f;
    n.monthlyEnergyFactors.fill(1.0f);
    n.secondMonthlyEnergyFactors.fill(1.0f);
    for (auto* pattern : {&n.dailyEnergyPattern, &n.winterDailyEnergyPattern, &n.summerDailyEnergyPattern})
        pattern->fill(1.0f / 24.0f);
    const float day = 24.0f + 30.0f * 24.0f * 0.0417f + 12.0f + 6.0f;
    for (std::int32_t steps : {1, 2, 4, 5, 16, 24}) {
        float sum = 0.0f, cooling = 0.0f;
        for (std::int32_t s = 0; s < steps; ++s) {
            ComputeTownDemand(n, clockAt(s, steps, 1), 1);
            sum += n.stepEnergyDemand;
            // The cooling's hour 7 lies in the sub-step that covers it.
            const StepHours h = HoursOfStep(s, steps);
            if (h.First <= 7 && 7 < h.First + h.Count) cooling = n.stepEnergyDemand;
        }
        EXPECT_NEAR(sum, day, 1e-3f) << steps;
        EXPECT_GT(cooling, 12.0f) << steps;
    }
}

// ---- Release and receive ----

TEST(TownRelease, TheFourExitsToTheFourDestinations) {
    TownNode n;
    n.stormDestination = 7;
    n.drainDestination = 9999;
    n.greyDestination = 8;
    n.blackDestination = 9;
    n.exitVolume = {2.0f, 0.000005f, 3.0f, 4.0f};
    n.exitSalinity = {100.0f, 1.0f, 50.0f, 200.0f};
    n.exitQuality = {1.0f, 0.0f, 0.0f, 2.0f};
    OutflowRecord r;
    ReleaseTownOutflow(n, clockAt(0, 24), r);
    EXPECT_EQ(r.Count, 4);
    EXPECT_EQ(r.Destination[0], 7);
    EXPECT_EQ(r.Destination[1], 9999);
    EXPECT_EQ(r.Destination[3], 9);
    EXPECT_FLOAT_EQ(r.Amount[0], 2.0f);
    EXPECT_FLOAT_EQ(r.Amount[1], 0.000005f);  // sent on, not counted
    EXPECT_FLOAT_EQ(r.Salinity[3], 200.0f);
    EXPECT_FLOAT_EQ(n.drainOut.Day, 2.0f);
    EXPECT_FLOAT_EQ(n.drainOutSalinity.Day, 100.0f);
    EXPECT_FLOAT_EQ(n.roofDrain.Day, 0.0f);
    EXPECT_FLOAT_EQ(n.greyDrain.Day, 3.0f);
    EXPECT_FLOAT_EQ(n.blackDrain.Day, 4.0f);
    EXPECT_FLOAT_EQ(n.blackDrainSalinity.Day, 200.0f);
    EXPECT_FLOAT_EQ(n.trueDrain.Day, 2.0f);
    EXPECT_FLOAT_EQ(n.drainOutHourly, 2.0f);
    for (float v : n.exitVolume) EXPECT_FLOAT_EQ(v, 0.0f);

    // A day whose observation is excluded ends with -1 and adds nothing more.
    StepClock badDay = clockAt(1, 24);
    badDay.BadQualityDay = true;
    n.exitVolume[0] = 1.0f;
    ReleaseTownOutflow(n, badDay, r);
    n.exitVolume[0] = 1.0f;
    ReleaseTownOutflow(n, clockAt(2, 24), r);
    EXPECT_FLOAT_EQ(n.trueDrain.Day, -1.0f);
    EXPECT_FLOAT_EQ(n.trueDrain.Month, 2.0f);
    EXPECT_FLOAT_EQ(n.drainOut.Day, 4.0f);
}

TEST(TownReceive, EachSlotPassesThroughItsExit) {
    TownNode n;
    n.stepsPerDay = 24;
    n.rfroArea = 5.0f;
    OutflowRecord in;
    in.Amount = {1.0f, 2.0f, 3.0f, 4.0f};
    in.Salinity = {10.0f, 20.0f, 30.0f, 40.0f};
    in.NetworkTotal = {20.0f, 1.0f, 100.0f, 7.0f};
    for (std::int32_t d = 0; d < 4; ++d) ReceiveTownInflow(n, clockAt(0, 24), d, in);
    for (std::size_t x = 0; x < 4; ++x) {
        EXPECT_FLOAT_EQ(n.exitVolume[x], in.Amount[x]);
        EXPECT_FLOAT_EQ(n.exitSalinity[x], in.Salinity[x]);
    }
    EXPECT_FLOAT_EQ(n.inflowReceived.Day, 10.0f);  // every slot
    EXPECT_FLOAT_EQ(n.drainToStep, 2.0f);  // the last slot 0 or 1 amount
    EXPECT_FLOAT_EQ(n.rfroUpstreamArea, 100.0f);
    EXPECT_FLOAT_EQ(n.rfroRain.Day, 7.0f);

    OutflowRecord out;
    ReleaseTownOutflow(n, clockAt(0, 24), out);
    EXPECT_FLOAT_EQ(out.NetworkTotal[2], 105.0f);
    EXPECT_FLOAT_EQ(out.Amount[2], 3.0f);  // another town's grey water leaves by the grey exit
    // At a later sub-step the town takes no area, and hands on the day's: its own and what it
    // took at the day's first sub-step, so that a node below sees the same area at every count.
    ReceiveTownInflow(n, clockAt(1, 24), 0, in);
    EXPECT_FLOAT_EQ(n.rfroUpstreamArea, 0.0f);
    ReleaseTownOutflow(n, clockAt(1, 24), out);
    EXPECT_FLOAT_EQ(out.NetworkTotal[2], 105.0f);

    // Daily data: slot 0 at the first sub-step leaves the sub-step inflow alone.
    TownNode daily;
    daily.stepsPerDay = 1;
    ReceiveTownInflow(daily, clockAt(0, 24), 0, in);
    EXPECT_FLOAT_EQ(daily.drainToStep, 0.0f);
}

// ---- Day roll-up and month change ----

TEST(TownRollUp, MeansByVolumeAndTheMonthSummary) {
    TownNode n;
    struct Day {
        float volume, salinity;
    };
    for (const Day& d : {Day{2.0f, 100.0f}, Day{0.000005f, 9000.0f}, Day{6.0f, 200.0f}}) {
        n.drainOut.Day = d.volume;
        n.drainOutSalinity.Day = d.salinity;
        n.blackDrain.Day = d.volume;
        n.blackDrainSalinity.Day = d.salinity;
        n.energyDemand.Day = 3.0f;
        RollUpTownDay(n);
    }
    EXPECT_NEAR(n.drainOut.Month, 8.0f, kTol);  // the tiny day is not added
    EXPECT_NEAR(n.drainOutSalinity.Month, 175.0f, 1e-3f);
    EXPECT_NEAR(n.blackDrainSalinity.Month, 175.0f, 0.1f);
    EXPECT_FLOAT_EQ(n.drainOut.Day, 0.0f);

    RollTownPeriodTotals(n, false, 3, false);  // warm-up: no summary
    EXPECT_FLOAT_EQ(n.monthlySummary[3][0], 0.0f);
    n.energyDemand.Day = 5.0f;
    RollUpTownDay(n);
    RollTownPeriodTotals(n, true, 4, true);
    EXPECT_FLOAT_EQ(n.monthlySummary[4][0], 1.0f);
    EXPECT_FLOAT_EQ(n.monthlySummary[4][1], 5.0f);
    EXPECT_FLOAT_EQ(n.energyDemand.Month, 0.0f);
    EXPECT_FLOAT_EQ(n.energyDemand.Run, 14.0f);
}

}  // namespace
