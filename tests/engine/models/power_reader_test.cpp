// Tests of the power node's file: the energy source lines (every code, the defaults and
// the bad fields), the reader's source mask, orders and hydro tables, the number lists of
// lines 16 to 18, and the turbine and hydro curve files.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/input/line_messages.h"
#include "engine/input/stations.h"
#include "engine/models/power.h"
#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

constexpr float kTol = 1e-3f;

// Shows nothing on screen; keeps the texts.
struct Messages {
    hm::RecordingMessageSink sink;
    Messages() { hm::setMessageSink(&sink); }
    ~Messages() { hm::setMessageSink(nullptr); }
    bool has(const std::string& part) const {
        for (const auto& t : sink.texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// Lines 0 to 39 of a power node file with PV set 1, a battery and the grid, with the given
// lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines(40, "");
    const std::map<int, std::string> base{
        {0, "7"},       {1, "2020"},  {2, "100.5"}, {3, "200"},  {4, "12"},  {5, "power"},     {6, "power"},
        {7, "500"},     {8, "3"},     {9, "265"},   {10, "none"}, {11, "none"}, {12, "obs.csv"}, {15, "tp0.3:"},
        {16, "1.5"},    {17, "4;6;"}, {18, "-35,150:"},
        {19, "on01,ar10,eo15,dr2,ag0,tl30,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:"},
        {20, "on00,ar5:"}, {21, "on00:"}, {22, "on00:"}, {23, "ii5,cc1000,cl10,em5:"},
        {24, "on01,ti100,ei90,eo90,dr20,rr20,bf5,gi0.5,gr10,gt5:"}, {25, "mn365.25,em2,cl4:"},
        {26, "on00:"}, {28, "on00:"}, {30, "on00:"}, {32, "on00:"}, {34, "on00:"}, {36, "on00:"},
        {38, "tp0.3,gg0.8:"}, {39, "9,4,3,2:"}};
    for (const auto& [line, text] : base) lines[static_cast<std::size_t>(line)] = text;
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

PowerNode readNode(const std::vector<std::string>& lines, const std::map<std::string, std::vector<std::string>>& files = {}) {
    hmtest::TempDir dir;
    for (const auto& [name, text] : files) hmtest::writeLines(dir / name, text);
    PowerNode node;
    InitPowerNode(node);
    StationTables stations;
    ReadPowerNode(node, hm::TextLines(lines), dir.path().string(), "pwr_node.txt", 2, 24, stations);
    return node;
}

PowerNode parsed(std::int32_t code, const std::string& line) {
    PowerNode node;
    for (std::size_t i = 0; i < kEnergySourceCount; ++i) node.sources[i] = EnergySource{};
    ParseEnergySourceLine(node, line, code);
    return node;
}

TEST(EnergyParamCode, EveryCodeHasItsSlot) {
    const std::vector<std::string> codes{"ti", "ap", "ei", "eo", "ar", "ag", "tl", "sa", "sb", "sc", "sd", "ht",
                                         "vt", "dr", "rr", "hd", "sg", "gg", "li", "fe", "hw", "tw", "fc", "gi",
                                         "gr", "gt", "*f", "mf", "ds", "mx", "on", "bf", "hc", "pd", "pl"};
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(EnergyParamCode(codes[i]), static_cast<int>(i)) << codes[i];
    struct Case {
        std::string code;
        int slot;
    };
    for (const Case& c : std::vector<Case>{{"TI", 0}, {"On", 30}, {" o", 35}, {"fn", 35}, {"x", 35}, {"", 35}, {"tix", 35}})
        EXPECT_EQ(EnergyParamCode(c.code), c.slot) << c.code;
}

TEST(EnergySourceLine, PanelSetTakesItsValuesAndNormal) {
    const PowerNode n = parsed(0, "on01,ar10,eo15,dr2,ag0,tl30,sa0-0-0-0-0,sb0-0-0-0-0,sc0-0-0-0-0,sd0-0-0-0-0:");
    const EnergySource& s = n.sources[0];
    EXPECT_TRUE(s.on);
    EXPECT_FLOAT_EQ(s.ratedSize, 10.0f);
    EXPECT_NEAR(s.outEfficiency, 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(s.outRate, 2.0f);
    EXPECT_FLOAT_EQ(s.tilt, 30.0f);
    EXPECT_FLOAT_EQ(s.azimuth, 0.0f);
    for (float t : s.shadeTransmission) EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_NEAR(n.panelNormal[0][0], 0.0f, kTol);
    EXPECT_NEAR(n.panelNormal[0][1], 500.0f, 0.01f);
    EXPECT_NEAR(n.panelNormal[0][2], -866.03f, 0.01f);
}

TEST(EnergySourceLine, OnFlagShortLinesAndLetterCase) {
    struct Case {
        std::string line;
        bool result;
        bool on;
    };
    const std::vector<Case> cases{
        {"on01,ar10:", true, true},
        {"on00,ar10:", false, false},  // off, but the values are still stored
        {"ON01,AR10:", true, true},    // codes ignore case
        {" on01, ar10 :", true, true}, // blanks around an item are no part of its tag or value
        {"on1", false, false},         // three characters: the source stays off
        {"", false, false},
    };
    for (const Case& c : cases) {
        PowerNode n;
        n.sources[0].on = true;  // a short line clears it; an off line leaves it
        const bool r = ParseEnergySourceLine(n, c.line, 0);
        EXPECT_EQ(r, c.result) << c.line;
        if (c.line.size() <= 3) {
            EXPECT_FALSE(n.sources[0].on) << c.line;
        } else if (c.result) {
            EXPECT_TRUE(n.sources[0].on) << c.line;
        }
        if (c.line.size() > 3) {
            EXPECT_FLOAT_EQ(n.sources[0].ratedSize, 10.0f) << c.line;
        }
    }
}

// A tag that neither a model nor the power page knows is named once for its line, led by the
// file and the line; the tags the page alone keeps (the radiation share, the inverter
// sharing, the battery's avoidance hours and months) are no fault.
TEST(EnergySourceLine, AnUnknownTagIsNamedOnceWithItsFileAndLine) {
    struct Case {
        const char* line;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"on01,sw1,eo18,is4,ar1000,bn0,gm0,bm0:", {}},
        {"on01, xx1000, ar10:", {"elc_a.txt line 20: Incorrect or Missing Identifier 'xx'"}},
        {"on01,xx1,ar10,Yy2:", {"elc_a.txt line 20: Incorrect or Missing Identifier 'xx' (and 1 more on this line)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        PowerNode n;
        {
            const LineMessages messages("elc_a.txt", 19);
            EXPECT_TRUE(ParseEnergySourceLine(n, c.line, 0));
        }
        EXPECT_EQ(m.sink.texts, c.messages);
        EXPECT_FLOAT_EQ(n.sources[0].ratedSize, c.messages.empty() ? 1000.0f : 10.0f);
    }
}

TEST(EnergySourceLine, KindsTakeTheirCodesAndDerivedValues) {
    struct Case {
        const char* what;
        std::int32_t code;
        std::string line;
        float EnergySource::*field;
        float expected;
    };
    const std::vector<Case> cases{
        {"battery li 0.3 floors to 1", kBatterySource, "on01,li0.3:", &EnergySource::batteryLoss, 1.0f},
        {"battery li 0.8", kBatterySource, "on01,li0.8:", &EnergySource::batteryLoss, 0.8f},
        {"battery without li", kBatterySource, "on01,ti5:", &EnergySource::batteryLoss, 1.0f},
        {"battery mf in percent", kBatterySource, "on01,mf20:", &EnergySource::limitFactor, 0.2f},
        {"battery ei in percent", kBatterySource, "on01,ei80:", &EnergySource::inEfficiency, 0.8f},
        {"battery bf", kBatterySource, "on01,bf3:", &EnergySource::batteryPriority, 3.0f},
        {"hydro head", kHydroSource, "on01,hd100:", &EnergySource::head, 100.0f},
        {"hydro sg default", kHydroSource, "on01,hd100:", &EnergySource::specificGravity, 1.0f},
        {"hydro fuel energy", kHydroSource, "on01,hd100:", &EnergySource::fuelEnergy, 100.0f * 9.8f / 3600.0f},
        {"hydro energy per metre", kHydroSource, "on01,hd100,sg1.1:", &EnergySource::energyPerMetre,
         1.1f * 9.8f / 3600.0f},
        {"hydrogen ti is the store", kHydrogenSource, "on01,ti0,rr5:", &EnergySource::upperLimit, 0.0f},
        {"hydrogen rr is the electrolyser", kHydrogenSource, "on01,ti0,rr5:", &EnergySource::ratedSize, 5.0f},
        {"hydrogen fe", kHydrogenSource, "on01,fe33:", &EnergySource::fuelEnergy, 33.0f},
        {"diesel gg", kDieselSource, "on01,gg2.7:", &EnergySource::co2Factor, 2.7f},
        {"gas fc", kGasSource, "on01,fc0.9:", &EnergySource::fuelCost, 0.9f},
        {"gas fe default", kGasSource, "on01:", &EnergySource::fuelEnergy, 1.0f},
        {"wind ti is the turbine size", kWindSource, "on01,ti3:", &EnergySource::turbineSize, 3.0f},
        {"wind mx is the cut-out", kWindSource, "on01,mx90:", &EnergySource::upperLimit, 90.0f},
        {"a zero keeps the default", kBatterySource, "on01,li0:", &EnergySource::batteryLoss, 1.0f},
        {"a negative keeps the default", kHydrogenSource, "on01,fe-4:", &EnergySource::fuelEnergy, 1.0f},
        {"a word reads as 0", kDieselSource, "on01,drten:", &EnergySource::outRate, 0.0f},
        {"the last of two wins", kDieselSource, "on01,dr5,dr7:", &EnergySource::outRate, 7.0f},
    };
    for (const Case& c : cases) {
        const PowerNode n = parsed(c.code, c.line);
        EXPECT_NEAR(n.sources[static_cast<std::size_t>(c.code)].*c.field, c.expected, 1e-4f) << c.what;
    }
}

TEST(EnergySourceLine, BatteryGridHoursAndHydroPipeline) {
    const PowerNode b = parsed(kBatterySource, "on01,gt5:");
    for (std::size_t h = 0; h < 24; ++h)
        EXPECT_EQ(b.sources[kBatterySource].gridChargeHours[h], h == 0 || h == 1 || h == 4 || h == 5) << h;

    const PowerNode h = parsed(kHydroSource, "on01,hd100,pl500,pd200,hw3,tw4:");
    const EnergySource& s = h.sources[kHydroSource];
    EXPECT_TRUE(s.pipeLossOn);
    const double c = 10.67 * 500 / (std::pow(140.0, 1.852) * std::pow(0.2, 4.8655));  // C taken as 140
    EXPECT_NEAR(s.pipeLossCoefficient, c, c * 1e-5);
    EXPECT_NEAR(s.pipeArea, 0.2f * 0.2f * 3.142f * 0.25f, 1e-6f);
    EXPECT_EQ(s.upperStoreNode, 3);
    EXPECT_EQ(h.upperStoreNode, 3);
    EXPECT_EQ(h.lowerStoreNode, 4);
    EXPECT_FALSE(parsed(kHydroSource, "on01,hd100,pl500:").sources[kHydroSource].pipeLossOn);

    EXPECT_FALSE(parsed(kWindSource, "on01,ti3:").sources[kWindSource].useCurveFile);
    const PowerNode w = parsed(kWindSource, "on01,ds1,fnturbine.csv:");
    EXPECT_TRUE(w.sources[kWindSource].useCurveFile);
    EXPECT_EQ(w.sources[kWindSource].curveFileName, "turbine.csv");
}

TEST(EnergySourceLine, ShadeSectorsAndFacings) {
    Messages m;
    const PowerNode n = parsed(0, "on01,ag180,tl30,sa1-270-40-30-3,sb1-10-20-15-12,sc1-x-5-5-5:");
    const EnergySource& s = n.sources[0];
    EXPECT_FLOAT_EQ(s.shadeAzimuth[0], -90.0f);
    EXPECT_FLOAT_EQ(s.shadeArc[0], 40.0f);
    EXPECT_FLOAT_EQ(s.shadeElevation[0], 30.0f);
    EXPECT_NEAR(s.shadeTransmission[0], 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(s.shadeTransmission[1], 0.0f);  // a reduction of 12 leaves nothing
    // A field that is no whole number: a message and 0; the others stand.
    EXPECT_TRUE(m.has("shade item sc field \"x\" is not a whole number - read as 0"));
    EXPECT_FLOAT_EQ(s.shadeAzimuth[2], 0.0f);
    EXPECT_FLOAT_EQ(s.shadeArc[2], 5.0f);
    // No shade item: no shade.
    EXPECT_FLOAT_EQ(s.shadeArc[3], 0.0f);
    EXPECT_FLOAT_EQ(s.shadeTransmission[3], 1.0f);
    // Facing exactly 180.
    EXPECT_NEAR(n.panelNormal[0][0], 0.0f, 0.01f);
    EXPECT_NEAR(n.panelNormal[0][1], -500.0f, 0.01f);
    EXPECT_NEAR(n.panelNormal[0][2], -866.03f, 0.01f);
    // A PV line without shade items reads without a message.
    Messages quiet;
    (void)parsed(0, "on01,ar5:");
    EXPECT_TRUE(quiet.sink.texts.empty());
}

// The power node's numbers are read as every node-file number: exponent form as its number,
// a text held at 0 with one message naming the file, the line and the field or tag.
TEST(PowerNodeReader, NumbersReadAsEveryNodeFileNumber) {
    struct Case {
        const char* name;
        int line;
        std::string text;
        float latitudeDegrees;
        float panelArea;
        float batterySize;
        std::string message;  // "" for none
    };
    const Case cases[] = {
        {"latitude in exponent form", 18, "-3.39e1,151.2:", -33.9f, 10.0f, 100.0f, ""},
        {"small latitude in exponent form", 18, "1E-3,151.2:", 0.001f, 10.0f, 100.0f, ""},
        {"latitude that is a word", 18, "x,151.2:", 0.0f, 10.0f, 100.0f,
         "pwr_node.txt line 19, item 1 of the line: 'x' is no number - it is held at 0"},
        {"latitude nan", 18, "nan,151.2:", 0.0f, 10.0f, 100.0f,
         "pwr_node.txt line 19, item 1 of the line: 'nan' is no number - it is held at 0"},
        {"panel area that is a word", 19, "on01,arx,eo15,dr2,ag0,tl30:", -35.0f, 0.0f, 100.0f,
         "pwr_node.txt line 20: the value of item ar 'x' is no number - it is held at 0"},
        {"battery size nan", 24, "on01,tinan,ei90,eo90,dr20,rr20,bf5,gi0.5,gr10,gt5:", -35.0f, 10.0f, 0.0f,
         "pwr_node.txt line 25: the value of item ti 'nan' is no number - it is held at 0"},
        {"battery size in exponent form", 24, "on01,ti1e2,ei90,eo90,dr20,rr20,bf5,gi0.5,gr10,gt5:", -35.0f, 10.0f,
         100.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages m;
        hmtest::TempDir dir;
        const hm::TextLines lines(nodeFile({{c.line, c.text}}));
        PowerNode node;
        InitPowerNode(node);
        StationTables stations;
        {
            const NumberFiles files({{"pwr_node.txt", &lines, false}});
            ReadPowerNode(node, lines, dir.path().string(), "pwr_node.txt", 2, 24, stations);
        }
        EXPECT_NEAR(node.latitude, c.latitudeDegrees * 3.14159265f / 180.0f, 1e-6f);
        EXPECT_FLOAT_EQ(node.sources[0].ratedSize, c.panelArea);
        EXPECT_FLOAT_EQ(node.sources[kBatterySource].ratedSize, c.batterySize);
        std::vector<std::string> shown;
        for (const std::string& t : m.sink.texts)
            if (t.find("no number") != std::string::npos) shown.push_back(t);
        EXPECT_EQ(shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST(PowerNodeReader, LinesMaskOrdersAndCostLines) {
    Messages m;
    const PowerNode n = readNode(nodeFile({{6, "POWER"}, {17, "3.995;6;"}}));
    EXPECT_EQ(n.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(n.secondKind, 11);
    EXPECT_EQ(n.powerIndex, 2);
    EXPECT_FLOAT_EQ(n.climateFactor, 1.5f);
    EXPECT_EQ(n.calibrationFlag, 4);
    EXPECT_EQ(n.observedKind, 6);
    EXPECT_NEAR(n.latitude, -35.0f * 3.14159265f / 180.0f, 1e-6f);
    EXPECT_NEAR(n.longitude, 150.0f * 3.14159265f / 180.0f, 1e-6f);
    EXPECT_EQ(n.sourceMask, 1 | 8 | 256);
    EXPECT_EQ(n.sourceOrder, (std::vector<std::int32_t>{9, 4}));  // hydro off: 3 is not entered; 2 skipped
    EXPECT_EQ(n.storageOrder, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(n.sources[kGridSource].on);
    const std::vector<std::pair<std::int32_t, std::string>> costs{
        {30, "tp0.3:"}, {0, "ii5,cc1000,cl10,em5:"}, {6, "mn365.25,em2,cl4:"}, {11, "tp0.3,gg0.8:"}};
    EXPECT_EQ(n.costLines, costs);
    // Each line is costed as it is read.
    EXPECT_NEAR(n.sources[0].dailyAssetCost, 1000.0 * 0.05 / (1.0 - std::pow(1.05, -10.0)) / 365.25, 1e-4);
    EXPECT_FLOAT_EQ(n.sources[kBatterySource].dailyAssetCost, 1.0f);
    EXPECT_NEAR(n.embodiedTotal, (5.0 * 1000.0 / 10.0 + 2.0 * 1000.0 / 4.0) / 365.25, 1e-4);
    EXPECT_FLOAT_EQ(n.sources[kGridSource].gridPrice[13], 0.3f);
    EXPECT_FLOAT_EQ(n.sources[kGridSource].co2Factor, 0.8f);
    EXPECT_FLOAT_EQ(n.energySalePrice[3], 0.3f);
    EXPECT_TRUE(m.sink.texts.empty());
}

// The supply order takes the codes of the sources that are on, each once. A source that is on
// and off the order supplies nothing and is named, the potential energy too; the battery only
// where it has no priority (item bf), with which it supplies off the order.
TEST(PowerNodeReader, SupplyOrderLines) {
    struct Case {
        std::string line;
        std::vector<std::int32_t> supply;
        std::vector<std::int32_t> storage;
        bool twice;                      // a repeat named
        std::vector<std::string> named;  // the sources named as off the order, in code order
        std::map<int, std::string> on{};  // sources turned on besides the battery, hydro and grid
        // What the grid off the order is named as supplying: the file's battery charges from it.
        const char* gridSupplies = "only the battery's charging";
    };
    const std::string hydro = "on01,ti300,hd100,eo85,rr100:";
    const std::map<int, std::string> everySource{
        {28, "on01,ti10,rr5,ei70,eo50:"}, {32, "on01,dr10,eo30:"}, {34, "on01,dr10,eo30:"}, {36, "on01,ti10:"}};
    const std::vector<Case> cases{
        {"9,4,3,2:", {9, 4, 3}, {4, 3}, false, {}},
        {"4,3", {4, 3}, {4, 3}, false, {"Network"}},  // no separator after the last code
        {":", {}, {4}, false, {"Hydro", "Network"}},   // an empty order names nothing
        {"", {}, {4}, false, {"Hydro", "Network"}},
        {"0", {}, {4}, false, {"Hydro", "Network"}},
        {"4,4,9,4:", {4, 9}, {4}, true, {"Hydro"}},   // a repeat is refused with a message
        {"9,7,6,10,15:", {9}, {4}, false, {"Hydro"}},  // sources that are off are not entered
        {"3:", {3}, {4, 3}, false, {"Hydrogen", "Diesel", "NaturalGas", "PotentialE", "Network"}, everySource},
        // The battery with no priority stores and never supplies off the order.
        {"9:", {9}, {4}, false, {"Hydro", "Battery"}, {{24, "on01,ti100,ei90,eo90,dr20,rr20,bf0:"}}},
        {"9:", {9}, {4}, false, {"Hydro", "Battery"}, {{24, "on01,ti100,ei90,eo90,dr20,rr20,bf0.0001:"}}},
        {"3,9:", {3, 9}, {4, 3}, false, {}, {{24, "on01,ti100,ei90,eo90,dr20,rr20,bf0.001:"}}},
        {"4,3,5,6,7,8,9:", {4, 3, 5, 6, 7, 8, 9}, {4, 3, 5, 8}, false, {}, everySource},
        // A battery that does not charge from the grid: the grid off the order supplies nothing.
        {"4,3:", {4, 3}, {4, 3}, false, {"Network"}, {{24, "on01,ti100,ei90,eo90,dr20,rr20,bf5:"}}, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        std::map<int, std::string> lines = c.on;
        lines[30] = hydro;
        lines[39] = c.line;
        const PowerNode n = readNode(nodeFile(lines));
        EXPECT_EQ(n.sourceOrder, c.supply);
        EXPECT_EQ(n.storageOrder, c.storage);
        std::vector<std::string> expected;
        if (c.twice) expected.push_back(m.sink.texts.empty() ? std::string() : m.sink.texts.front());
        for (const std::string& name : c.named)
            expected.push_back("pwr_node.txt line 40: the " + name + " is included but on no supply order - it supplies " +
                               (name == "Network" ? c.gridSupplies : "nothing"));
        EXPECT_EQ(m.sink.texts, expected);
        EXPECT_EQ(m.has("stands twice"), c.twice);
    }
    EXPECT_THROW(readNode(nodeFile({{39, "9,x.5:"}})), hm::ConversionError);
}

// The network's line keeps the grid in the run unless its "on" item (written where the user
// unticks the network on the power page) is at or below 0.5: left out, the grid has no bit,
// no place in the supply order and no sale; its tariff is read either way, the "on" item
// with no message.
TEST(PowerNodeReader, TheNetworkLinesOnItemTakesTheGridInOrOut) {
    struct Case {
        const char* line;
        bool on;
    };
    const Case cases[] = {
        {"tp0.3,gg0.8:", true},      {"tp0.3,gg0.8,on01:", true}, {"on00,tp0.3,gg0.8:", false},
        {"tp0.3,gg0.8,ON0:", false}, {"tp0.3,on00,gg0.8,on1:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        const PowerNode n = readNode(nodeFile({{38, c.line}}));
        EXPECT_EQ(n.sources[kGridSource].on, c.on);
        EXPECT_EQ((n.sourceMask & 256) != 0, c.on);
        EXPECT_EQ(n.sourceOrder, c.on ? (std::vector<std::int32_t>{9, 4}) : (std::vector<std::int32_t>{4}));
        EXPECT_FLOAT_EQ(n.sources[kGridSource].gridPrice[13], 0.3f);
        EXPECT_FLOAT_EQ(n.sources[kGridSource].co2Factor, 0.8f);
        EXPECT_TRUE(m.sink.texts.empty()) << m.sink.texts.front();
    }
    // The template's network line, a bare 0, holds no "on" item: the grid stays in the run.
    Messages m;
    const PowerNode n = readNode(nodeFile({{38, "0"}}));
    EXPECT_TRUE(n.sources[kGridSource].on);
    EXPECT_EQ(n.sourceOrder, (std::vector<std::int32_t>{9, 4}));
}

TEST(PowerNodeReader, BadFilesStopWithAnError) {
    EXPECT_THROW(readNode(std::vector<std::string>(39, "0")), hm::FileError);
    // Line 1 is not the node's number (its features.txt line is): text there reads on.
    EXPECT_NO_THROW(readNode(nodeFile({{0, "seven"}})));
    // A source line too short to be on leaves it off and its cost line unread.
    const PowerNode n = readNode(nodeFile({{24, "on1"}}));
    EXPECT_EQ(n.sourceMask, 1 | 256);
    EXPECT_TRUE(n.storageOrder.empty());
    for (const auto& [index, line] : n.costLines) EXPECT_NE(index, kBatterySource);
}

TEST(PowerNodeReader, SourcesThatWouldDivideByZeroAreKeptOut) {
    Messages m;
    const PowerNode n = readNode(nodeFile({{24, "on01,ti100,ei0,eo90:"}, {34, "on01,dr10,eo30:"},
                                           {28, "on01,ti10,rr5,ei70,eo50,fe0:"}, {39, "9,4,5,6:"}}));
    EXPECT_FALSE(n.sources[kBatterySource].usable);
    EXPECT_TRUE(n.sources[kDieselSource].usable);   // fuel energy keeps its default 1
    EXPECT_TRUE(n.sources[kHydrogenSource].usable); // fe 0 keeps the default 1
    EXPECT_EQ(m.sink.texts.size(), 1u);
    EXPECT_TRUE(m.has("battery"));
}

TEST(PowerNodeReader, HydroTablesWithAndWithoutPipeLoss) {
    const PowerNode n = readNode(nodeFile({{30, "on01,ti300,hd100,eo85,rr90:"}}));
    EXPECT_EQ(n.sourceMask & 4, 4);
    EXPECT_FLOAT_EQ(n.hydroGenPower[1], 10.0f);
    EXPECT_NEAR(n.hydroGenFlow[1], 10.0f * 367.35f / (100.0f - 0.85f), 1e-3f);
    EXPECT_FLOAT_EQ(n.hydroPumpFlow[30], 90.0f);
    EXPECT_NEAR(n.hydroPumpPower[30], 90.0f * 0.002722f * (100.0f - 0.85f), 1e-3f);

    // With a pipeline the loss raises the flow a power needs, and the pump's head.
    const PowerNode p = readNode(nodeFile({{30, "on01,ti300,hd100,eo85,rr90,pl500,pd600:"}}));
    for (std::size_t k = 1; k <= 30; ++k) EXPECT_GT(p.hydroGenFlow[k], n.hydroGenFlow[k]) << k;
    EXPECT_GT(p.hydroPumpPower[30], n.hydroPumpPower[30]);
    // The iterated flow delivers the power over the head left after the loss.
    const EnergySource& s = p.sources[kHydroSource];
    const float f = p.hydroGenFlow[30];
    const float he = 100.0f - 0.85f - s.pipeLossCoefficient * std::pow(f / 3600.0f, 1.852f);
    EXPECT_NEAR(300.0f, 0.002722f * f * he, 300.0f * 0.02f);
}

TEST(PowerNodeReader, ClimateStationIsRegistered) {
    hmtest::TempDir dir;
    const hm::TextLines lines(nodeFile({{10, "rain.rai"}}));
    StationTables stations;
    PowerNode a, b;
    ReadPowerNode(a, lines, dir.path().string(), "pwr_a.txt", 0, 24, stations);
    ReadPowerNode(b, lines, dir.path().string(), "pwr_b.txt", 1, 24, stations);
    EXPECT_EQ(a.climateStation, 1);
    EXPECT_EQ(b.climateStation, 1);
    EXPECT_EQ(stations.ClimateStationCount, 1);
    EXPECT_EQ(readNode(nodeFile()).climateStation, 0);
}

// ---- Curve files ----

std::vector<std::string> turbineFile(const std::string& units, const std::vector<std::string>& points,
                                     const std::string& count = "") {
    std::vector<std::string> f{"*wind turbine", units, count.empty() ? std::to_string(points.size()) : count};
    f.insert(f.end(), points.begin(), points.end());
    return f;
}

TEST(EnergyCurveFiles, TurbineUnitsAndCutOut) {
    struct Case {
        std::string units;
        float speedFactor;
        float powerFactor;
    };
    const std::vector<Case> cases{{"2,kmwindrun,kW", 0.04167f, 1.0f}, {"2,KPH,W", 1.0f, 0.001f},
                                  {"2,mps,MW", 3.6f, 1000.0f},       {"2,knots,hp", 1.0f, 1.0f},
                                  {"2", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const PowerNode n = readNode(nodeFile({{26, "on01,ti2,ds1,fnturbine.csv:"}}),
                                     {{"turbine.csv", turbineFile(c.units, {"0,0", "240,100", "480,400"})}});
        const EnergySource& w = n.sources[kWindSource];
        EXPECT_EQ(w.curveRows, 3) << c.units;
        EXPECT_FLOAT_EQ(w.curveX1[1], 240.0f * c.speedFactor) << c.units;
        EXPECT_FLOAT_EQ(w.curveY1[2], 400.0f * c.powerFactor) << c.units;
        EXPECT_FLOAT_EQ(w.upperLimit, 480.0f * c.speedFactor) << c.units;  // the last point's speed
    }
}

TEST(EnergyCurveFiles, SearchOrderAndMissingFile) {
    hmtest::TempDir dir;
    const auto project = dir / "data" / "proj";
    const hm::TextLines lines(nodeFile({{26, "on01,ti2,ds1,fnturbine.csv:"}}));
    // Beside the project, in the data folder's raindata folder.
    hmtest::writeLines(dir / "data" / "raindata" / "turbine.csv", turbineFile("2,kph,kW", {"0,0", "30,2"}));
    StationTables stations;
    PowerNode n;
    ReadPowerNode(n, lines, project.string(), "pwr_node.txt", 0, 24, stations);
    EXPECT_FLOAT_EQ(n.sources[kWindSource].curveY1[1], 2.0f);
    // The project's raindata folder comes first.
    hmtest::writeLines(project / "raindata" / "turbine.csv", turbineFile("2,kph,kW", {"0,0", "30,5"}));
    ReadPowerNode(n, lines, project.string(), "pwr_node.txt", 0, 24, stations);
    EXPECT_FLOAT_EQ(n.sources[kWindSource].curveY1[1], 5.0f);
    // Then the project folder itself.
    hmtest::writeLines(project / "turbine.csv", turbineFile("2,kph,kW", {"0,0", "30,7"}));
    ReadPowerNode(n, lines, project.string(), "pwr_node.txt", 0, 24, stations);
    EXPECT_FLOAT_EQ(n.sources[kWindSource].curveY1[1], 7.0f);

    // A missing file ends the reading with an error naming it; so does a hydro curve.
    try {
        readNode(nodeFile({{26, "on01,ti2,ds1,fnnone.csv:"}}));
        ADD_FAILURE() << "no error";
    } catch (const hm::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Energy: turbine power curve file can't be found none.csv"),
                  std::string::npos);
    }
    EXPECT_THROW(readNode(nodeFile({{30, "on00,ds1,fnhydro.csv:"}})), hm::FileError);
}

TEST(EnergyCurveFiles, BadCurveFilesNeverWritePastTheTable) {
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back(std::to_string(i) + "," + std::to_string(i * 10));
    struct Case {
        const char* what;
        std::vector<std::string> file;
        std::int32_t rows;
        std::string message;
    };
    const std::vector<Case> cases{
        {"too many points", turbineFile("2,kph,kW", many), 25, "only the first 25"},
        {"fewer lines than the count", turbineFile("2,kph,kW", {"0,0", "10,1"}, "6"), 2, "announces 6"},
        {"a wrong header", {"*Wind", "2,kph,kW", "1", "5,5"}, 1, "does not have the correct header"},
        {"three columns", {"*wind", "3,kph,kW", "1", "5,5"}, 1, "Incorrect number of columns in Wind turbine file"},
        {"a count of 0", turbineFile("2,kph,kW", {"5,5"}, "0"), 0, ""},
    };
    for (const Case& c : cases) {
        Messages m;
        const PowerNode n =
            readNode(nodeFile({{26, "on01,ti2,ds1,fnt.csv:"}}), {{"t.csv", c.file}});
        EXPECT_EQ(n.sources[kWindSource].curveRows, c.rows) << c.what;
        if (!c.message.empty()) {
            EXPECT_TRUE(m.has(c.message)) << c.what;
        }
    }
    EXPECT_THROW(readNode(nodeFile({{26, "on01,ti2,ds1,fnt.csv:"}}),
                          {{"t.csv", turbineFile("2,kph,kW", {"5,5"}, "1.5")}}),
                 hm::ConversionError);
}

TEST(EnergyCurveFiles, HydroColumnsAndUnits) {
    Messages m;
    const PowerNode n = readNode(nodeFile({{30, "on01,ti300,hd100,eo85,rr90,ds1,fnhydro.csv:"}}),
                                 {{"hydro.csv", {"*hydro", "3,x,m,percent", "3", "0,1,90", "0.5,2,85", "1.2,3,80"}}});
    const EnergySource& h = n.sources[kHydroSource];
    EXPECT_EQ(h.curveRows, 3);
    EXPECT_FLOAT_EQ(h.curveX1[1], 150.0f);  // a fraction of the generating size
    EXPECT_FLOAT_EQ(h.curveX2[1], 45.0f);   // and of the pump size
    EXPECT_FLOAT_EQ(h.curveY1[1], 2.0f);
    EXPECT_NEAR(h.curveY2[1], 0.85f, 1e-6f);
    EXPECT_EQ(h.unitKind1, 0);
    EXPECT_EQ(h.unitKind2, 1);
    EXPECT_TRUE(m.has("First column of hydro lookup file should be a value less than 1"));
    // The generating table takes its head loss from the curve.
    EXPECT_NEAR(n.hydroGenFlow[15], 150.0f * 367.35f / (100.0f - 2.0f), 1e-2f);
}

TEST(SourceCurveValue, LinearBetweenPointsZeroBelowTheLowestUsefulPoint) {
    EnergySource s;
    s.curveRows = 3;
    s.curveX1 = {10, 20, 30};
    s.curveY1 = {0, 100, 300};
    struct Case {
        float x;
        float y;
    };
    for (const Case& c : std::vector<Case>{{5, 0}, {15, 0}, {20, 100}, {25, 200}, {30, 300}, {40, 300}})
        EXPECT_FLOAT_EQ(SourceCurveValue(s, false, c.x), c.y) << c.x;
    s.curveRows = 0;
    EXPECT_FLOAT_EQ(SourceCurveValue(s, false, 25), 0.0f);
}

}  // namespace

// The battery's grid charging hours: bit b of the value charges hours 2b and 2b + 1. A value
// beyond the twelve bits is held to them with a message naming the line.
TEST(ParseEnergySourceLine, BatteryGridHoursHeldToTheirTwelveBits) {
    struct Case {
        std::string line;
        std::vector<int> hours;  // the hours that charge from the grid
        std::string message;     // "" for none
    };
    std::vector<int> all(24);
    for (int h = 0; h < 24; ++h) all[static_cast<std::size_t>(h)] = h;
    const Case cases[] = {
        {"on01,gt0:", {}, ""},
        {"on01,gt5:", {0, 1, 4, 5}, ""},
        {"on01,gt4095:", all, ""},
        {"on01,gt4096:", {}, "g.txt line 25: the battery's grid charging hours (gt) 4096 lie outside 0 to 4095, one "
                             "bit for each two hours of the day - only its lowest 12 bits are used (0)"},
        {"on01,gt99999999999:", all, "(gt) 1e+11 lie outside 0 to 4095"},
        // -3 + 0.1 cuts to -2, whose twelve low bits are all but bit 0.
        {"on01,gt-3:", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
         "(gt) -3 lie outside 0 to 4095, one bit for each two hours of the day - only its lowest 12 bits are used "
         "(4094)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Messages m;
        PowerNode node;
        for (std::size_t i = 0; i < kEnergySourceCount; ++i) node.sources[i] = EnergySource{};
        ParseEnergySourceLine(node, c.line, kBatterySource, "g.txt line 25");
        std::vector<int> hours;
        for (int h = 0; h < 24; ++h)
            if (node.sources[kBatterySource].gridChargeHours[static_cast<std::size_t>(h)]) hours.push_back(h);
        EXPECT_EQ(hours, c.hours);
        if (c.message.empty()) {
            EXPECT_TRUE(m.sink.texts.empty());
        } else {
            EXPECT_TRUE(m.has(c.message)) << (m.sink.texts.empty() ? "" : m.sink.texts[0]);
        }
    }
}
