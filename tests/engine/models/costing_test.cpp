// The costing read at set-up beyond the common cost line: the annualising shared by every
// kind, the town's cost line, the town houses' energy lines, tariff windows and a power
// node's energy cost lines.

#include "engine/models/costing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/models/node_costs.h"
#include "engine/models/town.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using namespace hm::engine;

// The functions under test take no sink argument, so their reports are caught by installing a
// recording sink for as long as this object lives. Each table case makes its own, so its texts
// start empty and can be compared as a whole list, order included.
struct Messages {
    hm::RecordingMessageSink sink;
    // Declared after the sink it refers to: members are built in order and destroyed in reverse,
    // so the recording sink exists for the whole life of this one.
    hm::ScopedMessageSink scoped{sink};
};

// Gives the marked hours in ascending order. An expected list must therefore be ascending too: a
// window running from 22 to 1 is written 0, 1, 22, 23.
std::vector<std::int32_t> hoursOf(const std::array<bool, 24>& hours) {
    std::vector<std::int32_t> out;
    for (std::int32_t h = 0; h < 24; ++h)
        if (hours[static_cast<std::size_t>(h)]) out.push_back(h);
    return out;
}

// ---- The annualising every kind shares ----

TEST(Annualising, CapitalRecoveryAndItsRepairs) {
    // The three texts are the messages themselves, so a case can tell which repair was reported
    // and in which order.
    const AnnualisingRules rules{"capital", "replacement", "interest", false, false};
    struct Case {
        const char* name;
        std::vector<CapitalItem> items;
        double interest;
        double annual;
        std::vector<std::string> messages;
    };
    // A missing life is repaired to one year: 1000 x 0.05 / (1 - 1/1.05) = 1050. Without interest
    // the cost is spread evenly: 1000 / 10 = 100, or 100 + 50 = 150 for two replacements of one
    // year each. Each costed item without a life is reported first and the missing interest last;
    // an item that costs nothing is not reported.
    const Case cases[] = {
        // 1000 x 0.05 / (1 - 1.05^-20)
        {"recovery factor", {{1000.0f, 20.0f, true}}, 0.05, 80.2426, {}},
        {"missing capital life", {{1000.0f, 0.0f, true}}, 0.05, 1050.0, {"capital"}},
        {"missing interest", {{1000.0f, 10.0f, true}}, 0.0, 100.0, {"interest"}},
        {"both replacements lack a life", {{0.0f, 0.0f, true}, {100.0f, 0.0f, false}, {50.0f, 0.0f, false}}, 0.0,
         150.0, {"replacement", "replacement", "interest"}},
        // Interest 0 and life 0 with a cost too small for the missing-interest path:
        // spread over the repaired life of one year, never 0/0.
        {"interest and life 0", {{0.00005f, 0.0f, true}}, 0.0, 0.00005, {}},
        {"nothing", {{0.0f, 0.0f, true}}, 0.05, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages m;
        // A working copy, because the call repairs lives in place and the case is const.
        std::vector<CapitalItem> items = c.items;
        const double a = AnnualCapitalCharge(items, c.interest, rules);
        EXPECT_TRUE(std::isfinite(a));
        // The tolerance is 1e-5 of the expected charge, with 1 as the smallest base: about 0.0008
        // for 80.2426, and 0.00001 for the tiny charge of 0.00005.
        EXPECT_NEAR(a, c.annual, 1e-3 * std::max(1.0, c.annual) * 1e-2);
        EXPECT_EQ(m.sink.texts, c.messages);
        // The repaired life must be left in the item, even for one that costs nothing and raises
        // no message.
        for (const CapitalItem& item : items) EXPECT_GE(item.Life, 0.001f);
    }
}

// Set numbers are written as decimals, and the expected values fit adding 0.1 and dropping the
// fraction: 2.9 gives 3, 2.89 gives 2, 10.85 gives 10, 10.95 gives 11 and -3 gives -2. The range
// test applies to the result, which is also the number shown in the message.
TEST(NodeCostSets, OutOfRangeSetNumbersAreReportedAndTakeTheDefault) {
    struct Case {
        const char* line;
        std::int32_t daily, monthly, sale;
        std::vector<std::string> messages;
    };
    // 1e9 still fits a 32-bit integer and is quoted in its message; 40000000000 does not, so the
    // message says "out of range" in place of a number.
    const Case cases[] = {
        {"hd2.9;md2.89;sd10.85:", 3, 2, 10, {}},
        {"hd10.95:", 0, 0, 0, {"Storage - Set number 11 of code hd is not 0 to 10 - the default is used"}},
        {"md-3:", 0, 0, 0, {"Storage - Set number -2 of code md is not 0 to 10 - the default is used"}},
        // A set number in exponent form is read as its number: 1e9 is no set.
        {"sd1e9:", 0, 0, 0, {"Storage - Set number 1000000000 of code sd is not 0 to 10 - the default is used"}},
        {"sd3e0;hd2E0;md1.0e1:", 2, 10, 3, {}},
        // A value that is no number is held at 0 with one message; "uc" holds a text.
        {"sdnan;ucdollars:", 0, 0, 0, {"the value of item sd 'nan' is no number - it is held at 0"}},
        {"sd40000000000:", 0, 0, 0, {"Storage - Set number out of range of code sd is not 0 to 10 - the default is used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        const NodeCosts n = ReadNodeCosts(c.line, "Storage - ", "Dam - ");
        EXPECT_EQ(n.DailyEnergySet, c.daily);
        EXPECT_EQ(n.MonthlyEnergySet, c.monthly);
        EXPECT_EQ(n.SalePriceSet, c.sale);
        EXPECT_EQ(m.sink.texts, c.messages);
    }
}

// ---- The town's cost line ----

TEST(TownCosting, CostLineGivesCostsEnergiesAndSets) {
    struct Case {
        const char* line;
        float dwellings;
        float dailyAssetCost, salePrice, dailyEnergy, heating, cooling, vehicle;
        std::int32_t flags, firstGroupDays, dailySet, secondDailySet, monthlySet, temperatureFlags;
        std::vector<std::string> messages;
    };
    // House loads are per dwelling and scaled by the count: in the first case wd8 gives 8 x 200 =
    // 1600 and wh3 gives 3 x 200 = 600. The load flags add 1 for heating, 2 for cooling and 4 for
    // vehicles, so wc2 with we1 gives 6. The days of the first group go through the same rounding
    // as set numbers, 6.95 becoming 7, while 8 is more than a week has and leaves 0.
    const Case cases[] = {
        // 80.2426 a year per dwelling, for 200 dwellings per day: 80.2426 x 200 / 365.25.
        {"sp2.5;ii5;cc1000;cl20;wd8;wh3;du5;hd2;hg4:", 200, 43.938f, 2.5f, 1600, 600, 0, 0, 1, 5, 2, 4, 0, 0, {}},
        // Too short once ":" is appended: nothing, no message.
        {"", 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"0", 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"sp:", 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"sp1", 200, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        // No test on the first character: "none" is parsed and "no" is unlisted.
        {"none", 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {"House - Incorrect or Missing cost Identifier (no)"}},
        {"du8;tv3:", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, {}},
        {"du6.95;wc2;we1:", 10, 0, 0, 0, 0, 20, 10, 6, 7, 0, 0, 0, 0, {}},
        // No dwellings: no asset cost and no house loads; the prices stay.
        {"sp2;cc1000;cl10;ii5;wd8;wh3:", 0, 0, 2.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
        {"cc1000:", 1, 1000.0f / 365.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
         {"Life of capital missing (Error I2)", "Missing interest rate - (error I2)"}},
        {"md12;hd3:", 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
         {"House - Set number 12 of code md is not 0 to 10 - the default is used"}},
        // A store's code list does not know the house codes; the town's does, and "sd" is
        // accepted and unused.
        {"sd3;mg2:", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        TownNode n;
        n.dwellingCount = c.dwellings;
        AnnualiseTownCosts(n, c.line);
        // The expected 43.938 is itself rounded to three decimals, hence a tolerance in place of
        // the float comparison used for the other values.
        EXPECT_NEAR(n.costs.DailyAssetCost, c.dailyAssetCost, 1e-3f);
        EXPECT_FLOAT_EQ(n.costs.SalePrice, c.salePrice);
        EXPECT_FLOAT_EQ(n.costs.DailyEnergy, c.dailyEnergy);
        EXPECT_FLOAT_EQ(n.heatingDailyEnergy, c.heating);
        EXPECT_FLOAT_EQ(n.coolingDailyEnergy, c.cooling);
        EXPECT_FLOAT_EQ(n.vehicleDailyEnergy, c.vehicle);
        EXPECT_EQ(n.houseLoadFlags, c.flags);
        EXPECT_EQ(n.firstSetDaysPerWeek, c.firstGroupDays);
        EXPECT_EQ(n.costs.DailyEnergySet, c.dailySet);
        EXPECT_EQ(n.secondDailyPatternSet, c.secondDailySet);
        EXPECT_EQ(n.costs.MonthlyEnergySet, c.monthlySet);
        EXPECT_EQ(n.temperatureVariationFlags, c.temperatureFlags);
        EXPECT_EQ(m.sink.texts, c.messages);
    }
}

TEST(TownCosting, EveryHouseCodeHasItsSlot) {
    // The order matters: the code at position k must have slot 22 + k, so the list runs from "hg"
    // at 22 to "vm" at 37. Moving or inserting a code here changes what is expected of every code
    // after it.
    const char* codes[] = {"hg", "wg", "sg", "du", "mg", "dh", "dc", "ev", "hm", "cm", "tv", "wh", "wc", "we", "dr", "vm"};
    Messages m;
    for (std::size_t k = 0; k < 16; ++k) EXPECT_EQ(HouseCostCodeSlot(codes[k]), 22 + k) << codes[k];
    // Upper case finds the same list of codes.
    EXPECT_EQ(HouseCostCodeSlot("MD"), 18u);
    // An unlisted code gets 38, one past the last house slot, and is the one lookup here that
    // reports a message.
    EXPECT_EQ(HouseCostCodeSlot("xx"), 38u);
    EXPECT_EQ(m.sink.texts, std::vector<std::string>{"House - Incorrect or Missing cost Identifier (xx)"});
}

// ---- The town houses' energy lines ----

TownNode townOf(float dwellings) {
    TownNode n;
    n.dwellingCount = dwellings;
    return n;
}

// The last argument of the call selects what a line describes: 0 to 3 are the panel sets and also
// their index, 4 is the battery, 5 the panels' costs, 6 the battery's costs and 7 the prices.
TEST(HouseEnergy, PanelLinesGiveSizesNormalsAndShades) {
    struct Case {
        const char* line;
        std::int32_t set;
        std::array<float, 3> normal;
    };
    // The normals have length 1000 and follow from ag and tl as (-sin ag x sin tl, cos ag x sin
    // tl, -cos tl) x 1000. For ag0 and tl20 that is (0, 342.02, -939.69); for ag180 and tl30 it is
    // (0, -500, -866.03).
    const Case normals[] = {
        {"on01,ar20,eo20,ag0,tl20,dr5,sw1,is4,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:", 0,
         {0.0f, 342.02f, -939.69f}},
        {"on01,ag90,tl90,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:", 1, {-1000.0f, 0.0f, 0.0f}},
        {"on01,ag180,tl30,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:", 3, {0.0f, -500.0f, -866.03f}},
    };
    for (const Case& c : normals) {
        SCOPED_TRACE(c.line);
        Messages m;
        TownNode n = townOf(10);
        EXPECT_EQ(AnnualiseHouseEnergyCosts(n, c.line, c.set), 1);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(n.panelNormal[static_cast<std::size_t>(c.set)][k], c.normal[k], 0.05f);
    }

    Messages m;
    TownNode n = townOf(10);
    AnnualiseHouseEnergyCosts(n, normals[0].line, 0);
    // A reference into the node, so the checks after the second call below see the updated fields.
    const HouseEnergySource& s = n.energySources[0];
    EXPECT_TRUE(s.on);
    // 20 per dwelling x 10 dwellings; the rate below is likewise 5 x 10. The efficiency is given
    // in percent and kept as a fraction.
    EXPECT_FLOAT_EQ(s.ratedSize, 200.0f);
    EXPECT_FLOAT_EQ(s.outEfficiency, 0.2f);
    EXPECT_FLOAT_EQ(s.outRate, 50.0f);
    EXPECT_FLOAT_EQ(s.azimuth, 0.0f);
    EXPECT_EQ(s.inverterShare, 4);
    EXPECT_FLOAT_EQ(s.solarRadiation, 1.0f);
    for (float t : s.shadeTransmission) EXPECT_FLOAT_EQ(t, 1.0f);

    // After the first number, a shade text holds azimuth, arc, elevation and tenths of light
    // withheld. An azimuth of 270 is kept as -90. Transmission is 1 - tenths / 10, so 3 gives 0.7,
    // and 12 is held at 0 rather than going negative.
    AnnualiseHouseEnergyCosts(n, "on01,sa1-270-40-30-3,sb1-10-20-5-12,sc0-0-0-0-0,sd0-0-0-0-0:", 0);
    EXPECT_FLOAT_EQ(s.shadeAzimuth[0], -90.0f);
    EXPECT_FLOAT_EQ(s.shadeArc[0], 40.0f);
    EXPECT_FLOAT_EQ(s.shadeElevation[0], 30.0f);
    EXPECT_FLOAT_EQ(s.shadeTransmission[0], 0.7f);
    EXPECT_FLOAT_EQ(s.shadeTransmission[1], 0.0f);
    // A value not above 0.00001 leaves the field as it was.
    EXPECT_FLOAT_EQ(s.ratedSize, 200.0f);
    EXPECT_TRUE(m.sink.texts.empty());
}

TEST(HouseEnergy, CostLinesOfPanelsAndBattery) {
    // 1000 x 0.05 / (1 - 1.05^-10) = 129.5046 a year per dwelling.
    const double batteryYear = 1000.0 * 0.05 / (1.0 - std::pow(1.05, -10.0));
    struct Case {
        const char* name;
        // The lines are applied in this order. The line that switches an asset on comes before its
        // cost line, because a panel cost line leaves a set that is off without cost.
        std::vector<std::pair<std::int32_t, const char*>> lines;
        std::size_t asset;
        bool on;
        float dailyAssetCost, embodied, unitCost;
        std::vector<std::string> messages;
    };
    // With ii5, bc500 and bl0 add 500 x 0.05 / (1 - 1/1.05) = 525 a year to the panels, together
    // with a message for the missing life. The battery takes neither the cost nor the message from
    // the same items. Both totals are then multiplied by 10 dwellings and divided by 365.25 days.
    const Case cases[] = {
        {"battery ignores its second replacement",
         {{4, "on01,ti10:"}, {6, "ii5,cc1000,cl10,bc500,bl0:"}}, 4, true,
         static_cast<float>(batteryYear * 10.0 / 365.25), 0, 0, {}},
        {"panels count the second replacement",
         {{0, "on01,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:"}, {5, "ii5,cc1000,cl10,bc500,bl0,em365.25,dk0.1:"}},
         0, true, static_cast<float>((batteryYear + 525.0) * 10.0 / 365.25), 1.0f, 0.1f,
         {"Life of replacement missing (Error I2)"}},
        {"a panel cost line for a set that is off costs nothing",
         {{5, "ii5,cc1000,cl10,mn50:"}}, 0, false, 0, 0, 0, {}},
        {"an empty panel cost line switches panel set 1 off",
         {{0, "on01,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:"}, {5, ""}}, 0, false, 0, 0, 0, {}},
        {"missing interest", {{4, "on01:"}, {6, "cc1000,cl10:"}}, 4, true, 100.0f * 10.0f / 365.25f, 0, 0,
         {"Energy - Missing interest rate - (error I2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages m;
        TownNode n = townOf(10);
        for (const auto& [kind, line] : c.lines) AnnualiseHouseEnergyCosts(n, line, kind);
        const HouseEnergySource& a = n.energySources[c.asset];
        EXPECT_EQ(a.on, c.on);
        EXPECT_NEAR(a.dailyAssetCost, c.dailyAssetCost, 1e-3f);
        EXPECT_NEAR(a.embodiedCharge, c.embodied, 1e-4f);
        EXPECT_FLOAT_EQ(a.unitEnergyCost, c.unitCost);
        EXPECT_EQ(m.sink.texts, c.messages);
    }
}

TEST(HouseEnergy, BatteryLine) {
    Messages m;
    TownNode n = townOf(10);
    // Size and the three rates are scaled by the ten dwellings: ti5 gives 50, dr2 gives 20, rr3
    // gives 30 and gr1 gives 10. The percentages of ei and eo become fractions, while gi is kept
    // as written.
    AnnualiseHouseEnergyCosts(n, "on01,ti5,ei80,eo90,dr2,rr3,li0.3,gi0.5,gr1,gt5,gm4:", 4);
    const HouseEnergySource& b = n.energySources[4];
    EXPECT_TRUE(b.on);
    EXPECT_FLOAT_EQ(b.ratedSize, 50.0f);
    EXPECT_FLOAT_EQ(b.inEfficiency, 0.8f);
    EXPECT_FLOAT_EQ(b.outEfficiency, 0.9f);
    EXPECT_FLOAT_EQ(b.outRate, 20.0f);
    EXPECT_FLOAT_EQ(b.inRate, 30.0f);
    EXPECT_FLOAT_EQ(b.batteryLoss, 1.0f);  // below 0.5
    EXPECT_FLOAT_EQ(b.gridChargeLevel, 0.5f);
    EXPECT_FLOAT_EQ(b.gridChargeRate, 10.0f);
    EXPECT_EQ(b.gridChargeMonths, 4);
    // The node's hours are copied one by one into plain arrays, the form hoursOf takes.
    std::array<bool, 24> charge{}, avoid{};
    for (std::size_t h = 0; h < 24; ++h) {
        charge[h] = b.gridChargeHours[h];
        avoid[h] = b.avoidBatteryHours[h];
    }
    // The number after gt acts as bits, each standing for two hours: 5 is 1 + 4, so the first pair
    // (0, 1) and the third pair (4, 5) are marked.
    EXPECT_EQ(hoursOf(charge), (std::vector<std::int32_t>{0, 1, 4, 5}));
    EXPECT_EQ(hoursOf(avoid), (std::vector<std::int32_t>{0, 1, 4, 5}));  // no bn: as gt

    // With bn given, the hours to avoid come from it and no longer follow gt: 2 is the second bit,
    // hours 2 and 3. A loss value of 0.95 is above the 0.5 limit and is kept, where 0.3 was
    // replaced by 1.
    AnnualiseHouseEnergyCosts(n, "on01,li0.95,bn2:", 4);
    EXPECT_FLOAT_EQ(b.batteryLoss, 0.95f);
    for (std::size_t h = 0; h < 24; ++h) avoid[h] = b.avoidBatteryHours[h];
    EXPECT_EQ(hoursOf(avoid), (std::vector<std::int32_t>{2, 3}));
}

TEST(HouseEnergy, PriceLine) {
    Messages m;
    TownNode n = townOf(10);
    // A window is written as first and last hour, both included: of2207 runs over midnight from 22
    // to 7, and ed1113 covers 11, 12 and 13. The zero price of ts0 puts no shoulder on any hour.
    AnnualiseHouseEnergyCosts(n, "tp0.3,to0.15,of2207,ts0,et0.25,ed1113,tm1.2,xt0.08:", 7);
    for (std::size_t h = 0; h < 24; ++h) {
        const float expected = (h >= 22 || h <= 7) ? 0.15f : (h >= 11 && h <= 13) ? 0.25f : 0.3f;
        EXPECT_FLOAT_EQ(n.houseEnergyPrice[h], expected) << h;
    }
    EXPECT_FLOAT_EQ(n.houseTransmissionCost, 1.2f);
    EXPECT_FLOAT_EQ(n.houseSolarRebate, 0.08f);
    // A price line shorter than four characters leaves everything as it was.
    AnnualiseHouseEnergyCosts(n, "tp1", 7);
    EXPECT_FLOAT_EQ(n.houseEnergyPrice[15], 0.3f);
    EXPECT_FLOAT_EQ(n.houseTransmissionCost, 1.2f);
    // An empty item reads as an unlisted code with an empty value.
    AnnualiseHouseEnergyCosts(n, "tp0.2,,xt0:", 7);
    // On a house line the empty item gives this single message; the power node's cost line below
    // also reports the empty identifier.
    EXPECT_EQ(m.sink.texts, std::vector<std::string>{"Null found in list"});
    // Hour 3 was off-peak at 0.15 after the first line. A new line without an off-peak price
    // brings it to the new peak price, so old windows do not linger, and the empty item does not
    // stop the rest from being read.
    EXPECT_FLOAT_EQ(n.houseEnergyPrice[3], 0.2f);
}

TEST(HouseEnergy, ShadeTextsReadAsTheirWholeNumbersAndABadFieldAsZeroWithOneMessage) {
    // The message quotes the shade text without its code letters. The 7 must match the node number
    // set in the loop below.
    const auto bad = [](const std::string& text) {
        return "Town node 7: PV shade text \"" + text + "\" holds a field that is not a whole number - read as 0";
    };
    struct Case {
        const char* name;
        const char* line;
        float azimuth, arc, elevation, transmission;
        std::vector<std::string> messages;
    };
    // A bad field becomes 0 without shifting the others: in x-y-10-20-3 the azimuth is 0, but arc
    // 10, elevation 20 and transmission 0.7 are still read. Fields left out count as 0, which for
    // the last one means full transmission of 1.
    const Case cases[] = {
        {"no shade text", "on00:", 0, 0, 0, 1, {}},
        {"empty shade texts", "on01,sa,sb,sc,sd:", 0, 0, 0, 1, {}},
        {"whole numbers", "on01,sa1-270-40-30-3,sb0-0-0-0-0:", -90, 40, 30, 0.7f, {}},
        {"fewer fields", "on01,sa1-90-20:", 90, 20, 0, 1, {}},
        {"a decimal reads as 0", "on01,sa1-2.5-3-4-5,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:", 0, 3, 4, 0.5f,
         {bad("1-2.5-3-4-5")}},
        {"two bad fields, one message", "on01,sax-y-10-20-3:", 0, 10, 20, 0.7f, {bad("x-y-10-20-3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages m;
        TownNode n = townOf(10);
        n.nodeNumber = 7;
        // A field that is not a number must end in a message, not in an exception from the
        // conversion.
        EXPECT_NO_THROW(AnnualiseHouseEnergyCosts(n, c.line, 2));
        const HouseEnergySource& s = n.energySources[2];
        EXPECT_FLOAT_EQ(s.shadeAzimuth[0], c.azimuth);
        EXPECT_FLOAT_EQ(s.shadeArc[0], c.arc);
        EXPECT_FLOAT_EQ(s.shadeElevation[0], c.elevation);
        EXPECT_NEAR(s.shadeTransmission[0], c.transmission, 1e-6f);
        // The other shades of the line have none.
        for (std::size_t j = 1; j < 4; ++j) EXPECT_FLOAT_EQ(s.shadeTransmission[j], 1.0f) << j;
        EXPECT_EQ(m.sink.texts, c.messages);
    }
}

// ---- Tariff windows ----

TEST(Tariffs, WindowHours) {
    struct Case {
        double window;
        std::vector<std::int32_t> hours;
    };
    // The number is first hour x 100 + last hour, both included. A first hour later than the last
    // runs over midnight, as 2206 does. Equal hours mean no window, not one hour: this gives
    // nothing for 1010 and 0, and also for 2324 once its end is taken as 23. 5 reads as 0 to 5.
    const Case cases[] = {
        {2206, {0, 1, 2, 3, 4, 5, 6, 22, 23}},
        {1014, {10, 11, 12, 13, 14}},
        {1010, {}},
        {2324, {}},  // to 24 is taken as 23
        {0, {}},
        {5, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(hoursOf(WindowHours(c.window)), c.hours) << c.window;
}

// ---- A power node's energy cost lines ----

TEST(EnergyCosting, SourceCostLines) {
    struct Case {
        const char* line;
        float dailyAssetCost, embodied, unitCost;
        std::vector<std::string> messages;
    };
    // Costs here are for the whole source, with no dwelling count: 1000 over a repaired life of
    // one year at 5% is 1050 a year, divided by 365.25. Upkeep alone, as in mn365.25, needs no
    // interest rate and raises no message. An unlisted or empty item is reported while the other
    // items of the line still count.
    const Case cases[] = {
        {"ii5,cc1000,cl0:", 1050.0f / 365.25f, 0, 0, {"Life of capital missing (Error I2)"}},
        {"cc1000,cl10:", 100.0f / 365.25f, 0, 0, {"Energy - Missing interest rate - (error I2)"}},
        {"mn365.25:", 1.0f, 0, 0, {}},
        // 5 tonnes over 10 years, in kg a day; without a life, over one year.
        {"em5,cl10,dk0.12:", 0, static_cast<float>(5000.0 / (10 * 365.25)), 0.12f, {}},
        {"em5:", 0, static_cast<float>(5000.0 / 365.25), 0, {}},
        {"II5,CC1000,CL0:", 1050.0f / 365.25f, 0, 0, {"Life of capital missing (Error I2)"}},
        {"zz3,mn365.25:", 1.0f, 0, 0, {"Incorrect or Missing Identifier 'zz'"}},
        {"mn365.25,:", 1.0f, 0, 0, {"Incorrect or Missing Identifier ''", "Null found in list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        EnergySourceCosts costs;
        // These lines hold no tariff codes, so no grid tariff is passed.
        CostEnergySourceLine(c.line, costs, nullptr);
        EXPECT_NEAR(costs.DailyAssetCost, c.dailyAssetCost, 1e-4f);
        EXPECT_FLOAT_EQ(costs.EmbodiedCharge, c.embodied);
        EXPECT_FLOAT_EQ(costs.UnitEnergyCost, c.unitCost);
        EXPECT_EQ(m.sink.texts, c.messages);
    }
    // A cost line of two characters changes nothing.
    EnergySourceCosts kept{2.0f, 3.0f, 4.0f};
    CostEnergySourceLine("mn", kept, nullptr);
    EXPECT_FLOAT_EQ(kept.DailyAssetCost, 2.0f);
    EXPECT_FLOAT_EQ(kept.UnitEnergyCost, 4.0f);
}

TEST(EnergyCosting, NetworkAndSaleLines) {
    Messages m;
    EnergySourceCosts costs;
    GridTariff grid;
    // Set beforehand to tell a value that is kept from one that is written when the line lacks its
    // code.
    grid.Co2Factor = 0.9f;
    grid.ExportPrice = 0.07f;
    CostEnergySourceLine("tp0.38,to0.2,of2206,ts0.3,sh617,tm1.1,et0.5,ed1819:", costs, &grid);
    // Off-peak covers 22 to 6 and the shoulder 6 to 17. The second shoulder, et0.5 over ed1819,
    // has no effect on this tariff: hours 18 and 19 stay at the peak price of 0.38.
    for (std::size_t h = 0; h < 24; ++h) {
        // Hour 6 is in both windows: the shoulder, laid later, holds it.
        const float expected = (h <= 5 || h >= 22) ? 0.2f : (h <= 17) ? 0.3f : 0.38f;
        EXPECT_FLOAT_EQ(grid.Price[h], expected) << h;
    }
    EXPECT_FLOAT_EQ(grid.TransmissionCost, 1.1f);
    EXPECT_FLOAT_EQ(grid.Co2Factor, 0.9f);     // no gg: kept
    EXPECT_FLOAT_EQ(grid.ExportPrice, 0.07f);  // no xt: kept
    CostEnergySourceLine("gg0.8,xt0.05,tp0.3:", costs, &grid);
    EXPECT_FLOAT_EQ(grid.Co2Factor, 0.8f);
    EXPECT_FLOAT_EQ(grid.ExportPrice, 0.05f);
    // Unlike the emission factor and export price, the transmission cost does not survive a line
    // without its code: the earlier 1.1 becomes 0.
    EXPECT_FLOAT_EQ(grid.TransmissionCost, 0.0f);

    SaleTariff sale;
    // The second shoulder needs an off-peak or shoulder price.
    ReadSaleTariffLine("tp0.4,et0.2,ed1014,xt0.06,tm2:", sale);
    // Hours 10 to 14 stay at 0.4 too, since et0.2 stands without the price it depends on.
    for (float p : sale.Price) EXPECT_FLOAT_EQ(p, 0.4f);
    EXPECT_FLOAT_EQ(sale.SolarRebate, 0.06f);
    // With an off-peak price present the second shoulder counts: hour 0 lies in 23 to 6, hour 12
    // in 10 to 14, and hour 20 in neither, so it keeps the peak price.
    ReadSaleTariffLine("tp0.4,to0.1,of2306,et0.2,ed1014:", sale);
    EXPECT_FLOAT_EQ(sale.Price[0], 0.1f);
    EXPECT_FLOAT_EQ(sale.Price[12], 0.2f);
    EXPECT_FLOAT_EQ(sale.Price[20], 0.4f);
    EXPECT_FLOAT_EQ(sale.SolarRebate, 0.0f);  // absent: 0
    // Given a value again so that the next call can show it being kept.
    sale.SolarRebate = 0.06f;
    // A sale line this short clears the prices and the transmission cost but keeps the solar
    // rebate, whereas a power node's cost line of the same length changes nothing.
    ReadSaleTariffLine("tp", sale);
    for (float p : sale.Price) EXPECT_FLOAT_EQ(p, 0.0f);
    EXPECT_FLOAT_EQ(sale.TransmissionCost, 0.0f);
    EXPECT_FLOAT_EQ(sale.SolarRebate, 0.06f);
    EXPECT_TRUE(m.sink.texts.empty());
}

}  // namespace
