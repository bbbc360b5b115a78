#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/input/value_bounds.h"
#include "engine/models/node_file_bounds.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"
#include "platform/core/value_bounds.h"

using namespace hm::engine;

// Each measure at its bound passes and just beyond it (either sign) is named; a value that
// is no number is beyond every bound.
TEST(ValueBounds, EveryMeasureHasItsBound) {
    struct Case {
        Measure q;
        double largest;
        const char* beyond;  // the message for twice the bound
    };
    const Case cases[] = {
        {Measure::RainDay, 5000.0, "f line 3: rain 10000 is beyond the largest a project can hold (5000 mm)"},
        {Measure::EvapDay, 1000.0, "f line 3: evaporation 2000 is beyond the largest a project can hold (1000 mm)"},
        {Measure::EvapMonth, 30000.0,
         "f line 3: monthly evaporation 60000 is beyond the largest a project can hold (30000 mm)"},
        {Measure::Area, 1e13, "f line 3: area 2e+13 is beyond the largest a project can hold (1e+13)"},
        {Measure::Volume, 1e13, "f line 3: volume 2e+13 is beyond the largest a project can hold (1e+13 kL)"},
        {Measure::Flow, 2e10, "f line 3: rate 4e+10 is beyond the largest a project can hold (2e+10 kL a day)"},
        {Measure::Dwellings, 1e7,
         "f line 3: number of dwellings 2e+07 is beyond the largest a project can hold (1e+07)"},
        {Measure::Persons, 1000.0,
         "f line 3: number of persons per dwelling 2000 is beyond the largest a project can hold (1000)"},
        {Measure::PerDwelling, 1e6,
         "f line 3: value per dwelling 2e+06 is beyond the largest a project can hold (1e+06)"},
        {Measure::Money, 1e12, "f line 3: price or cost 2e+12 is beyond the largest a project can hold (1e+12 $)"},
        {Measure::Energy, 1e12, "f line 3: energy value 2e+12 is beyond the largest a project can hold (1e+12)"},
        {Measure::Salinity, 1e6, "f line 3: salinity 2e+06 is beyond the largest a project can hold (1e+06 mg/L)"},
        {Measure::Factor, 1000.0, "f line 3: factor 2000 is beyond the largest a project can hold (1000)"},
        {Measure::SurfaceArea, 1e10,
         "f line 3: surface area 2e+10 is beyond the largest a project can hold (1e+10 m2)"},
        {Measure::AnyValue, 1e15, "f line 3: value 2e+15 is beyond the largest a project can hold (1e+15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beyond);
        EXPECT_EQ(BoundOf(c.q).What, c.q);
        EXPECT_EQ(BoundOf(c.q).Largest, c.largest);
        EXPECT_FALSE(BeyondBound(c.largest, c.q, "f line 3"));
        EXPECT_FALSE(BeyondBound(-c.largest, c.q, "f line 3"));
        EXPECT_FALSE(BeyondBound(0.0, c.q, "f line 3"));
        EXPECT_EQ(BeyondBound(2.0 * c.largest, c.q, "f line 3").value_or(""), c.beyond);
        EXPECT_TRUE(BeyondBound(-2.0 * c.largest, c.q, "f line 3"));
        EXPECT_TRUE(BeyondBound(std::numeric_limits<double>::quiet_NaN(), c.q, "f line 3"));
        EXPECT_TRUE(BeyondBound(std::numeric_limits<double>::infinity(), c.q, "f line 3"));
    }
}

// For every row of the shared table of bounds, each station-record measure and each
// node-file quantity that takes it holds the row's largest value and unit, so a bound
// written again on either side apart from the table shows here; every row is taken.
TEST(ValueBounds, StationAndNodeFileBoundsOfAMeasureAgree) {
    namespace nf = hm::nodefile;
    constexpr auto lastMeasure = static_cast<int>(Measure::AnyValue);
    constexpr auto lastQuantity = static_cast<int>(nf::Quantity::StoreDepth);
    for (const hm::ValueBound& row : hm::kValueBounds) {
        SCOPED_TRACE(static_cast<int>(row.what));
        int takers = 0;
        for (int m = 0; m <= lastMeasure; ++m) {
            const MeasureBound& station = BoundOf(static_cast<Measure>(m));
            if (station.Takes != row.what) continue;
            ++takers;
            EXPECT_EQ(station.Largest, row.largest) << station.Name;
            EXPECT_STREQ(station.Unit, row.unit) << station.Name;
        }
        for (int q = 0; q <= lastQuantity; ++q) {
            const auto quantity = static_cast<nf::Quantity>(q);
            if (nf::QuantityRowOf(quantity).largest != row.what) continue;
            ++takers;
            EXPECT_EQ(nf::BoundOf(quantity).largest, row.largest) << "quantity " << q;
            EXPECT_EQ(nf::BoundOf(quantity).unit, row.unit) << "quantity " << q;
        }
        EXPECT_GT(takers, 0) << "a row no bound takes";
    }
    EXPECT_EQ(nf::kAnyValueBound.largest, BoundOf(Measure::AnyValue).Largest);
}

// The first number of a node file beyond its line's bound, with its file and line; codes of
// letters before a number are read past, and text that is no number is left to the readers.
TEST(ValueBounds, NodeFileLinesAgainstTheirBounds) {
    struct Case {
        std::vector<std::string> lines;
        const char* message;  // "" when every value lies within its bound
    };
    std::vector<std::string> town(70, "0");
    town[5] = "total_urban";
    town[10] = "example.rai";
    std::vector<std::string> manyDwellings = town;
    manyDwellings[22] = "20000000";
    std::vector<std::string> costlyTown = town;
    costlyTown[23] = "ii5,cc3" + std::string(38, '0');
    // The town's element lines, field by field after the element's index: values per
    // dwelling or person, but the industry's and the pervious area's whole areas.
    namespace nf = hm::nodefile;
    auto townWith = [&town](std::size_t line, const char* text) {
        std::vector<std::string> lines = town;
        lines[line] = text;
        return lines;
    };
    // A file of a kind with one line set.
    auto kindWith = [](const char* keyword, std::size_t line, const char* text) {
        std::vector<std::string> lines(50, "0");
        lines[5] = keyword;
        // A rural catchment names a set of catch.txt: 0 is none.
        if (std::string_view(keyword) == "rural") lines[nf::rural::parameterSet] = "1";
        lines[line] = text;
        return lines;
    };
    std::vector<std::string> store(50, "0");
    store[5] = "reservoir";
    store[22] = "2e13";
    std::vector<std::string> power(43, "on00:");
    // The head's node number, year and observed-data flags are numbers of their own domains.
    power[nf::head::nodeNumber] = "1";
    power[nf::head::formatYear] = "2020";
    power[nf::head::dataFileFlags] = "0,0:";
    power[5] = "power";
    power[24] = "on01,ti400,gt99999999999";
    power[nf::power::supplyOrder] = "4,9:";
    std::vector<std::string> costlyPower = power;
    costlyPower[15] = "tp0.28,of2207,sh1e13:";
    const Case cases[] = {
        {town, ""},
        {manyDwellings,
         "n.txt line 23: number of dwellings 20000000 is beyond the largest a project can hold (1e+07)"},
        {costlyTown,
         "n.txt line 24: cost item cc 300000000000000000000000000000000000000 is beyond the largest a project can hold (1e+12 $)"},
        {store,
         "n.txt line 23: full supply volume 2e13 is beyond the largest a project can hold (1e+13 kL)"},
        // A grid timing of 1e11 is within the energy values' bound: its reader holds it.
        {power, ""},
        {costlyPower,
         "n.txt line 16: cost item sh 1e13 is beyond the largest a project can hold (1e+12 $)"},
        {townWith(nf::town::elementLines, "0,2e6"),
         "n.txt line 48: area per dwelling 2e6 is beyond the largest a project can hold (1e+06)"},
        {townWith(nf::town::useElementLines.last(), "11,0,2e6"),
         "n.txt line 59: demand per dwelling or person 2e6 is beyond the largest a project can hold (1e+06)"},
        {townWith(nf::town::industryElementLine, "12,0,2e6,0"), ""},
        {townWith(nf::town::perviousElementLine, "13,2e12"), ""},
        {townWith(nf::town::perviousElementLine, "13,2e13"),
         "n.txt line 61: pervious area 2e13 is beyond the largest a project can hold (1e+13)"},
        // A salinity, a fraction, an initial loss, a quality code and a salinity factor each
        // have their own bound; a set number is a whole number of its range.
        {townWith(nf::town::elementLines, "0,200,1,2,0.9,0.5,2e6,1:"),
         "n.txt line 48: runoff salinity 2e6 is beyond the largest a project can hold (1e+06 mg/L)"},
        {townWith(nf::town::elementLines, "0,200,1.5,2,0.9,0.5,10,1:"),
         "n.txt line 48: fraction of the area connected 1.5 is beyond the largest a project can hold (1)"},
        {townWith(nf::town::elementLines, "0,200,1,6000,0.9,0.5,10,1:"),
         "n.txt line 48: initial loss 6000 is beyond the largest a project can hold (5000 mm)"},
        // A quality code of 1500 (a file that ran before codes had a bound) runs; one beyond
        // any scale is refused.
        {townWith(nf::town::tankElementLines.index, "4,2,0.5,1,1,0,500,1500,2:"), ""},
        {townWith(nf::town::tankElementLines.index, "4,2,0.5,1,1,0,500,2e6,2:"),
         "n.txt line 52: quality code of the water asked for 2e6 is beyond the largest a project can hold "
         "(1e+06)"},
        {townWith(nf::town::perviousElementLine, "13,1000,50,2,1,2e6,-2e6,500,2:"),
         "n.txt line 61: runoff salinity factor 1: 2e6 is beyond the largest a project can hold (1000)"},
        {townWith(nf::town::useElementLines.last(), "11,0,36.525,2e6,1000,10,1,0,0,1:"),
         "n.txt line 59: distribution set 2e6 is no whole number from 0 to 10"},
        {townWith(nf::town::perviousElementLine, "13,1000,50,2e6,1,2,-0.5,500,3:"),
         "n.txt line 61: runoff set 2e6 is no whole number from 0 to 9999"},
        // Lines with quantities of their own: the elevation, routing RF2, the seepage line,
        // a plant's efficiencies and an aquifer's loss in percent, an industry's demanded
        // salinity and quality code.
        {kindWith("reservoir", nf::head::elevation, "1e20"),
         "n.txt line 5: elevation 1e20 is beyond the largest a project can hold (100000 m)"},
        {kindWith("reservoir", nf::store::seepageLine, "1,1e20,0,0,0:"),
         "n.txt line 31: seepage parameter 1: 1e20 is beyond the largest a project can hold (2e+10 kL a day)"},
        {kindWith("rural", nf::catchment::routing, "1,0.5,200,0,0:"),
         "n.txt line 33: routing factor RF2: 200 is beyond the largest a project can hold (100)"},
        {kindWith("treatment", nf::treatment::fractions, "90;120:"),
         "n.txt line 31: yield efficiency 120 is beyond the largest a project can hold (100 %)"},
        {kindWith("ASR_bore", nf::aquifer::dailyLoss, "150"),
         "n.txt line 31: loss 150 is beyond the largest a project can hold (100 %)"},
        // A line only the pages read (a wetland's mixing share) is theirs to judge.
        {kindWith("wetland", nf::wetland::mixingVolume, "5"), ""},
        {kindWith("wetland", nf::wetland::mixingVolume, "1e300"), ""},
        {kindWith("indust", nf::industry::maxSupplySalinity, "2000000"),
         "n.txt line 40: highest salinity accepted from sources 2000000 is beyond the largest a project can hold "
         "(1e+06 mg/L)"},
        {kindWith("indust", nf::industry::maxSupplyQuality, "2e6"),
         "n.txt line 41: highest quality code accepted from sources 2e6 is beyond the largest a project can "
         "hold (1e+06)"},
        {kindWith("indust", nf::industry::maxSupplyQuality, "1500"), ""},
        // Any other line: the bound of any value.
        {{"1", "2020", "3" + std::string(20, '0')},
         "n.txt line 3: value 300000000000000000000 is beyond the largest a project can hold (1e+15)"},
        {{"1", "x1e99.rai", "sa0-0-0-0-0", "1e99x", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(NodeFileValueBeyondBound("n.txt", hm::TextLines(c.lines)).value_or(""), c.message);
    }
}

TEST(ValueBounds, FilesAndLinesFarBeyondAnyProjectFile) {
    EXPECT_FALSE(FileTooLarge("n.txt", kLargestNodeFileBytes, kLargestNodeFileBytes));
    EXPECT_EQ(FileTooLarge("n.txt", 1u << 30, kLargestNodeFileBytes).value_or(""),
              "n.txt is 1073741824 bytes, far larger than any file of its kind (at most 4194304) - it is not read");
    hm::TextLines lines({"1", std::string(kLongestLine, ','), std::string(kLongestLine + 1, ',')});
    EXPECT_EQ(LineTooLong("n.txt", lines).value_or(""),
              "n.txt line 3 is 65537 characters long, far longer than any valid line (at most 65536) - the file is "
              "not read");
}

// An impossible value is named with its file and line and held at the nearest possible one.
TEST(ValueBounds, ImpossibleValuesAreHeld) {
    hm::RecordingMessageSink recorder;
    hm::ScopedMessageSink scoped(recorder);
    EXPECT_EQ(HeldNotNegative(5.0f, "rs.txt", 22, "full volume"), 5.0f);
    EXPECT_EQ(HeldNotNegative(0.0f, "rs.txt", 22, "full volume"), 0.0f);
    EXPECT_EQ(HeldNotNegative(-1000.0f, "rs.txt", 22, "full volume"), 0.0f);
    EXPECT_EQ(HeldNotNegative(std::numeric_limits<float>::quiet_NaN(), "rs.txt", 22, "full volume"), 0.0f);
    EXPECT_EQ(HeldToMaximum(5.0f, 10.0f, "rs.txt", 20, "minimum volume"), 5.0f);
    EXPECT_EQ(HeldToMaximum(10.0f, 10.0f, "rs.txt", 20, "minimum volume"), 10.0f);
    EXPECT_EQ(HeldToMaximum(12.0f, 10.0f, "rs.txt", 20, "minimum volume"), 10.0f);
    EXPECT_EQ(recorder.texts,
              (std::vector<std::string>{
                  "rs.txt line 23: the full volume is -1000 - it cannot be below 0 and is held at 0",
                  "rs.txt line 23: the full volume is nan - it cannot be below 0 and is held at 0",
                  "rs.txt line 21: the minimum volume 12 lies above the maximum 10 - it is held at the maximum"}));
}

// Every quantity of a field at both ends: beyond its largest the run ends naming the file, the
// line, the field and the bound; below its lowest the reader holds it there with a message
// naming the file, the line and the field; a field of either sign keeps its sign.
TEST(ValueBounds, FieldBoundsAtBothEnds) {
    namespace nf = hm::nodefile;
    struct Case {
        const char* keyword;
        std::size_t line;
        std::string text;
        const char* message;
    };
    const Case top[] = {
        {"treatment", nf::treatment::storeFraction, "1.5",
         "n.txt line 21: store limit 1.5 is beyond the largest a project can hold (1)"},
        {"splitter", nf::junction::rechargeFraction2, "1.5",
         "n.txt line 27: share of the split to store 2: 1.5 is beyond the largest a project can hold (1)"},
        // A discharge index is the share of a store that stays in it over a day.
        {"splitter", nf::junction::dischargeIndex1, "2",
         "n.txt line 28: discharge index of store 1: 2 is beyond the largest a project can hold (1)"},
        {"splitter", nf::junction::dischargeIndex2, "2",
         "n.txt line 29: discharge index of store 2: 2 is beyond the largest a project can hold (1)"},
        {"splitter", nf::junction::dischargeIndex3, "2",
         "n.txt line 30: discharge index of store 3: 2 is beyond the largest a project can hold (1)"},
        {"ASR_bore", nf::aquifer::capacity, "2e13",
         "n.txt line 23: capacity 2e13 is beyond the largest a project can hold (1e+13 kL)"},
        {"indust", nf::industry::irrigatedArea, "2e13",
         "n.txt line 27: irrigated area (industry only) 2e13 is beyond the largest a project can hold (1e+13)"},
        {"ASR_bore", nf::aquifer::naturalRecharge, "1e11",
         "n.txt line 25: natural recharge per day 1e11 is beyond the largest a project can hold (2e+10 kL a day)"},
        {"diversion", nf::diversion::maxDivertRate, "3e10,1,1:",
         "n.txt line 36: most per day 3e10 is beyond the largest a project can hold (2e+10 kL a day)"},
        {"diversion", nf::diversion::maxDivertRate, "100,1,2000:",
         "n.txt line 36: monthly factor 2000 is beyond the largest a project can hold (1000)"},
        {"power", nf::power::gridCosts, "tp0.3,TM1e11:",
         "n.txt line 39: transmission cost per day TM 1e11 is beyond the largest a project can hold (1e+09 $ a "
         "day)"},
        {"reservoir", nf::costs::costLine, "ii5,cc2e12:",
         "n.txt line 24: cost item cc 2e12 is beyond the largest a project can hold (1e+12 $)"},
        {"treatment", nf::costs::costLine, "sp1.2,wp101,wd400:",
         "n.txt line 24: energy per kL wp 101 is beyond the largest a project can hold (100 kWh a kL)"},
        {"treatment", nf::costs::costLine, "sp1.2,wp0.5,WD2e10:",
         "n.txt line 24: daily energy WD 2e10 is beyond the largest a project can hold (1e+10 kWh a day)"},
        {"indust", nf::costs::costLine, "sp0;wp-1e3;wd10:",
         "n.txt line 24: energy per kL wp -1e3 is beyond the largest a project can hold (100 kWh a kL)"},
        {"ASR_bore", nf::aquifer::rechargeSalinity, "2e6",
         "n.txt line 33: salinity of the natural recharge 2e6 is beyond the largest a project can hold (1e+06 "
         "mg/L)"},
        {"power", nf::power::battery, "on01,ca2e12:",
         "n.txt line 25: energy item ca 2e12 is beyond the largest a project can hold (1e+12)"},
        {"total_urban", nf::town::personsPerDwelling, "2000",
         "n.txt line 29: number of persons per dwelling 2000 is beyond the largest a project can hold (1000)"},
        // A refused value is quoted as written, not rounded to six digits.
        {"reservoir", nf::head::rainFactor, "1000.001",
         "n.txt line 17: multiplier of the station rainfall 1000.001 is beyond the largest a project can hold "
         "(1000)"},
        {"splitter", nf::junction::routing, "1,0.5,100.0001,0,0:",
         "n.txt line 33: routing factor RF2: 100.0001 is beyond the largest a project can hold (100)"},
        // A code refused by its reading: moved into no code of its set.
        {"reservoir", nf::store::volumeArea, "2.9999",
         "n.txt line 30: volume-area method 2.9999 is read as 3, which is none of its codes (0, 1 or 2)"},
        // A wetland's second outlet, kept and read by no model, takes what every link line takes.
        {"wetland", nf::wetland::secondOutlet, "10000", ""},
        {"wetland", nf::wetland::secondOutlet, "-1", ""},
        // Within their bounds: the largest and the lowest themselves.
        {"ASR_bore", nf::aquifer::naturalRecharge, "2e10", ""},
        {"treatment", nf::treatment::storeFraction, "1", ""},
        {"power", nf::power::gridCosts, "tp0.3,tm1e9:", ""},
        {"treatment", nf::costs::costLine, "sp1.2,wp100,wd1e10:", ""},
    };
    for (const Case& c : top) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> lines(70, "0");
        lines[nf::head::keyword] = c.keyword;
        lines[c.line] = c.text;
        EXPECT_EQ(NodeFileValueBeyondBound("n.txt", hm::TextLines(lines)).value_or(""), c.message);
    }

    struct Low {
        nf::NodeLine line;
        std::size_t field;
        float value;
        float held;
        const char* message;
    };
    const Low low[] = {
        {nf::treatment::storeFraction, 0, -0.5f, 0.0f,
         "n.txt line 21: the store limit is -0.5 - it cannot be below 0 and is held at 0"},
        {nf::junction::rechargeFraction2, 0, -0.1f, 0.0f,
         "n.txt line 27: the share of the split to store 2 is -0.1 - it cannot be below 0 and is held at 0"},
        {nf::junction::dischargeIndex1, 0, -1.0f, 0.0f,
         "n.txt line 28: the discharge index of store 1 is -1 - it cannot be below 0 and is held at 0"},
        {nf::junction::dischargeIndex2, 0, -1.0f, 0.0f,
         "n.txt line 29: the discharge index of store 2 is -1 - it cannot be below 0 and is held at 0"},
        {nf::junction::dischargeIndex3, 0, -1.0f, 0.0f,
         "n.txt line 30: the discharge index of store 3 is -1 - it cannot be below 0 and is held at 0"},
        {nf::aquifer::capacity, 0, -1.0f, 0.0f, "n.txt line 23: the capacity is -1 - it cannot be below 0 and is held at 0"},
        {nf::industry::irrigatedArea, 0, -3.0f, 0.0f,
         "n.txt line 27: the irrigated area (industry only) is -3 - it cannot be below 0 and is held at 0"},
        {nf::aquifer::naturalRecharge, 0, -50.0f, 0.0f,
         "n.txt line 25: the natural recharge per day is -50 - it cannot be below 0 and is held at 0"},
        {nf::town::dwellings, 0, -2.0f, 0.0f,
         "n.txt line 23: the number of dwellings is -2 - it cannot be below 0 and is held at 0"},
        {nf::aquifer::naturalRecharge, 0, std::numeric_limits<float>::quiet_NaN(), 0.0f,
         "n.txt line 25: the natural recharge per day is nan - it cannot be below 0 and is held at 0"},
        // Within their bounds, and fields of either sign, keep their value.
        {nf::aquifer::naturalRecharge, 0, 0.0f, 0.0f, ""},
        {nf::treatment::storeFraction, 0, 1.0f, 1.0f, ""},
        {nf::aquifer::rechargeSalinity, 0, -5.0f, -5.0f, ""},
        {nf::store::seepageLine, 2, -2.0f, -2.0f, ""},
        // A rain multiplier below 0 would take water out of the node.
        {nf::head::rainFactor, 0, -2.0f, 0.0f,
         "n.txt line 17: the multiplier of the station rainfall is -2 - it cannot be below 0 and is held at 0"},
    };
    for (const Low& c : low) {
        SCOPED_TRACE(c.message);
        hm::RecordingMessageSink recorder;
        hm::ScopedMessageSink scoped(recorder);
        EXPECT_EQ(HeldToFieldBound(c.value, "n.txt", c.line, c.field), c.held);
        EXPECT_EQ(recorder.texts, std::string(c.message).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.message});
    }
}

// Set-up holds every bounded field of the loaded lines at its lowest before a reader reads
// them, whether or not the reader holds it itself; every other line keeps its text.
TEST(ValueBounds, SetUpHoldsEveryFieldAtItsLowest) {
    namespace nf = hm::nodefile;
    struct Case {
        const nf::NodeLine& line;
        const char* text;
        const char* held;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {nf::store::fullVolume, "-5", "0", "n.txt line 23: the full supply volume is -5 - it cannot be below 0 and is held at 0"},
        {nf::store::fullVolume, " -3e6 ", " 0 ", "n.txt line 23: the full supply volume is -3e+06 - it cannot be below 0 and is held at 0"},
        {nf::store::fullVolume, "3e6", "3e6", ""},
        {nf::town::dwellings, "-2", "0", "n.txt line 23: the number of dwellings is -2 - it cannot be below 0 and is held at 0"},
        // A pervious area's salinity factors of a runoff salinity that falls with the flow
        // keep their sign; its area cannot be below 0.
        {nf::town::perviousElementValues, "13,100000,0,4,1,2.46,-0.5,400,1:", "13,100000,0,4,1,2.46,-0.5,400,1:", ""},
        {nf::town::perviousElementValues, "13,-5,0,4,1,2.46,-0.5,400,1:", "13,0,0,4,1,2.46,-0.5,400,1:",
         "n.txt line 61: the pervious area is -5 - it cannot be below 0 and is held at 0"},
        {nf::town::industryElementLine, "12,0,100,-365,0,1000,10,1,0.8,0.5,0,1,0:",
         "12,0,100,0,0,1000,10,1,0.8,0.5,0,1,0:",
         "n.txt line 60: the industry demand is -365 - it cannot be below 0 and is held at 0"},
        // A roof's fraction and a tank's quality code cannot be below 0; a tank's start volume
        // below 0 starts it empty and keeps its sign.
        {nf::town::surfaceElementLines, "0,200,-0.5,2,0.9,0.5,10,1:", "0,200,0,2,0.9,0.5,10,1:",
         "n.txt line 48: the fraction of the area connected is -0.5 - it cannot be below 0 and is held at 0"},
        {nf::town::tankElementLines, "4,2,0.5,1,1,0,500,-5,2:", "4,2,0.5,1,1,0,500,0,2:",
         "n.txt line 52: the quality code of the water asked for is -5 - it cannot be below 0 and is held at 0"},
        {nf::town::tankElementLines, "6,1,0,0,1,0,0,0,-1:", "6,1,0,0,1,0,0,0,-1:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " on line " + std::to_string(c.line.index));
        const bool town = &c.line != &nf::store::fullVolume;
        std::vector<std::string> lines(town ? 70 : 50, "0");
        lines[nf::head::keyword] = town ? "total_urban" : "reservoir";
        lines[c.line.index] = c.text;
        hm::TextLines loaded(lines);
        hm::RecordingMessageSink recorder;
        hm::ScopedMessageSink scoped(recorder);
        HoldNodeFileValuesToLowest("n.txt", loaded);
        EXPECT_EQ(loaded.at(c.line.index), c.held);
        EXPECT_EQ(recorder.texts, std::string(c.message).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.message});
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i != c.line.index) {
                EXPECT_EQ(loaded.at(i), lines[i]) << "line " << i;
            }
        }
    }
}

// No node file the project ships (the example, the node file templates and the new-project
// template of examples/data, the test fixtures) has a value that set-up would hold at its
// lowest or refuse as beyond its bound.
TEST(ValueBounds, NoShippedNodeFileHasAValueHeldOrBeyondItsBound) {
    namespace fs = std::filesystem;
    std::size_t checked = 0;
    for (const fs::path& root : {fs::path(HM_EXAMPLES) / "data", fs::path(HM_FIXTURES)})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
            hm::TextLines lines;
            ASSERT_TRUE(lines.load(entry.path())) << entry.path();
            if (lines.size() <= hm::nodefile::head::keyword) continue;
            if (!hm::nodefile::LayoutForKeyword(hm::TrimBlanks(lines.at(hm::nodefile::head::keyword)))) continue;
            SCOPED_TRACE(entry.path().string());
            ++checked;
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(NodeFileValueBeyondBound(name, lines).value_or(""), "");
            hm::RecordingMessageSink recorder;
            hm::ScopedMessageSink scoped(recorder);
            HoldNodeFileValuesToLowest(name, lines);
            EXPECT_EQ(recorder.texts, std::vector<std::string>{});
        }
    // The example's nodes, the templates and the fixtures' nodes.
    EXPECT_GT(checked, 40u);
}
