// Tests of the catchment node: the readers of its three keywords with catch.txt and the
// SM vs RO file, the step's inputs, inflow types and routing, the release to the
// downstream and second nodes, the receive of upstream water, and the period totals.

#include "engine/models/catchment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;
using hm::TextLines;

// The readers as the tests call them: the node file's lines, the project folder and the file's name.
using CatchmentReaderFn = void (*)(CatchmentNode&, const TextLines&, const std::string&, const std::string&,
                                   std::int32_t, std::int32_t, StationTables&);

// The flow-from-a-file reader, which reads nothing else of the project folder.
void readTextInflow(CatchmentNode& node, const TextLines& lines, const std::string&, const std::string& fileName,
                    std::int32_t count, std::int32_t stepsPerDay, StationTables& stations) {
    ReadTextInflow(node, lines, fileName, count, stepsPerDay, stations);
}

// Lines 0 to 36 of a rural node file, with the given lines replaced.
std::vector<std::string> ruralFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "5", "2020", "10.5", "20.25", "3", "rural", "catchment", "none", "2", "4",
        "rain.rai", "pan.evp", "obs.csv", "0", "none", "0", "1.5", "4,1:", "7", "8",
        "12.5", "1", "0", "0", "1", "1.5,0.25,900:", "300", "2", "0", "0", "0", "0",
        "6,0.4,0,2,2.995:", "55", "123.25", "450", "25"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

std::vector<std::string> urbanFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "6", "2020", "0", "0", "0", "urban_ro", "catchment", "none", "2", "4",
        "rain.rai", "none", "none", "0", "none", "0", "1.0", "0,1:", "6", "8",
        "99", "0", "10", "0", "200", "0.8,1,0.5,0", "100", "0.5,2,0.9,0", "300", "5,0.2,0",
        "1.99995,1,2,3", "0", "1,0.5,1,0,1:", "250", "1.5", "0", "0"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

std::vector<std::string> textInflowFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "7", "2020", "0", "0", "0", "textinflow", "catchment", "none", "2", "3",
        "flow.rai", "none", "none", "0", "none", "0", "2.0", "0,1:", "7", "9",
        "101", "2.7", "40", "0", "350", "1.5", "800", "0", "0", "1", "2", "3",
        "0", "0", "0", "0"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// catch.txt: rural sets on lines 0 to 3, urban sets 1 and 2 on lines 16 and 17.
std::vector<std::string> catchTxt() {
    std::vector<std::string> lines{
        "1,0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.0,1.1,1.2,1.3,1.4,1.5,HM set",
        "8,1,2,0.05,0.4,5,0.6,0.7,8,0.9,0.1,0.11,12,13,14,15,wet.smr",
        "8.4,1,2,0.1,0.4,5,0.6,0.7,8,0.9,0.1,0.11,12,13,14,15,wet.smr",
        "word,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,odd"};
    while (lines.size() < 16) lines.push_back("0");
    lines.push_back("99,50,0.5,1,2,3,60,0.25,4,5,6,70,7,8,9,0");
    lines.push_back("99,100,0.1,1,2,3,100,0.1,4,5,6,100,7,8,9,0");
    return lines;
}

class CatchmentReader : public hmtest::ReaderFixture<CatchmentNode> {
protected:
    void SetUp() override {
        hmtest::writeLines(dir / "catch.txt", catchTxt());
        hmtest::writeLines(dir / "raindata" / "wet.smr", {"*smro", "2", "0,0", "100,0.5"});
    }
    CatchmentNode read(const std::vector<std::string>& lines,
                       CatchmentReaderFn reader = ReadRuralCatchment) {
        return readNodeFile("node.txt", lines, [&](CatchmentNode& node, const auto& loaded, const auto& folder,
                                                   const auto& name) {
            InitCatchmentNode(node);
            reader(node, loaded, folder, name, 3, 1, stations);
        });
    }
};

}  // namespace

TEST_F(CatchmentReader, RuralLines) {
    const CatchmentNode n = read(ruralFile());
    EXPECT_EQ(n.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(n.OutputSubtype, kRuralCatchment);
    EXPECT_EQ(n.tablePosition, 3);
    EXPECT_EQ(n.zone, 4);
    EXPECT_EQ(n.calibrationCode, 4);
    EXPECT_EQ(n.observedKind, 1);
    EXPECT_EQ(n.drainTo, 7);
    EXPECT_EQ(n.secondNode, 8);
    EXPECT_FLOAT_EQ(n.area, 125000.0f);  // 12.5 ha
    EXPECT_FLOAT_EQ(n.rainMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(n.evapMultiplier, 1.0f);
    EXPECT_EQ(n.salinityMethod, 1);
    EXPECT_FLOAT_EQ(n.salinityC, 900.0f);
    EXPECT_FLOAT_EQ(n.constantSalinity, 300.0f);
    EXPECT_FLOAT_EQ(n.qualityCode, 2.0f);
    EXPECT_EQ(n.routingMethod, 6);
    EXPECT_FLOAT_EQ(n.routingP2, 1.0f);  // a p2 of 0 becomes 1
    EXPECT_EQ(n.lag, 3);                 // 2.995 rounds up by the reader's 0.01
    EXPECT_FLOAT_EQ(n.soilStore, 55.0f);
    EXPECT_DOUBLE_EQ(n.groundStore, 123.25);
    EXPECT_FLOAT_EQ(n.baseflowSalinity, 450.0f);
    EXPECT_FLOAT_EQ(n.saltFactor, 25.0f);
    EXPECT_EQ(n.stepsPerDay, 1);
    EXPECT_EQ(n.RunoffModelType, 8);  // set 1 leads with 8
    EXPECT_FLOAT_EQ(n.parameters[14], 15.0f);
    EXPECT_EQ(n.climateStation, 1);
    EXPECT_EQ(n.evapStation, 1);
}

TEST_F(CatchmentReader, RuralLinksRoutingAndModelTypes) {
    struct Case {
        const char* name;
        std::map<int, std::string> changes;
        std::int32_t drainTo, method, lag, modelType;
    };
    const Case cases[] = {
        // Kept: the drainage loop check refuses it, as for every kind.
        {"a link to line 1's number is kept", {{18, "5"}}, 5, 6, 3, 8},
        {"p1 below 1e-7 turns another method off", {{32, "5,0,0.5,1,3"}}, 7, 0, 3, 8},
        {"table routing keeps p1 0, lag capped at 24", {{32, "8,0,0,0,30"}}, 7, 8, 24, 8},
        {"set 2 leads with 8.4", {{21, "2"}}, 7, 6, 3, 8},
        {"set 0 leads with 1", {{21, "0"}}, 7, 6, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatchmentNode n = read(ruralFile(c.changes));
        EXPECT_EQ(n.drainTo, c.drainTo);
        EXPECT_EQ(n.routingMethod, c.method);
        EXPECT_EQ(n.lag, c.lag);
        EXPECT_EQ(n.RunoffModelType, c.modelType);
    }
    // A set whose model field is a word runs no model: the set-up ends, naming it.
    try {
        read(ruralFile({{21, "3"}}));
        FAIL() << "no error";
    } catch (const hm::ConversionError& e) {
        EXPECT_STREQ(e.what(), "catch.txt line 4: the runoff set has 'word' for its model, which is no number");
    }
}

// Line 32 of a rural or urban runoff catchment: a method other than the table's with a first
// parameter below 1e-7 is no routing (method 0), silently; a method number that is none of
// the methods is no routing too, with one message naming the file, the line and the
// methods there are; the methods there are keep their parameters.
TEST_F(CatchmentReader, RoutingLineMethods) {
    const std::string unknown = " is none of the routing methods (0 no routing, 1, 6 and 8) - the runoff is "
                                "handed on unrouted";
    struct Case {
        const char* line;
        std::int32_t method;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {"0,0.000,1.000,0.000,0.0:", 0, ""},
        {"0,1,1,0,0", 0, ""},
        {"1,0,1,0,0", 0, ""},
        {"6,0,0.5,1,3", 0, ""},
        {"6,-2,0.5,1,3", 0, ""},
        {"3,0,1,0,0", 0, ""},
        {"2,1,1,0,0", 0, "node.txt line 33: routing method 2" + unknown},
        {"7,1,1,0,0", 0, "node.txt line 33: routing method 7" + unknown},
        {"9,1,1,0,0", 0, "node.txt line 33: routing method 9" + unknown},
        {"1,0.5,1,0,0", 1, ""},
        {"6,0.4,0,2,2", 6, ""},
        {"8,0,0,0,30", 8, ""},
    };
    for (const bool urban : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + (urban ? ", urban runoff" : ", rural"));
            sink.texts.clear();
            const CatchmentNode n = urban ? read(urbanFile({{32, c.line}}), ReadUrbanCatchment)
                                          : read(ruralFile({{32, c.line}}));
            EXPECT_EQ(n.routingMethod, c.method);
            EXPECT_EQ(sink.texts, c.message.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.message});
        }
    }
}

TEST_F(CatchmentReader, SmroTableFromTheSetName) {
    {
        SCOPED_TRACE("P3 0.05 from raindata: read and in use");
        const CatchmentNode n = read(ruralFile({{21, "1"}}));
        EXPECT_EQ(n.smro.rowCount, 2);
        EXPECT_FLOAT_EQ(n.smro.runoffCoefficient[1], 0.5f);
        EXPECT_EQ(n.smroInUse, 1);
    }
    {
        SCOPED_TRACE("P3 exactly 0.1: read, not in use");
        const CatchmentNode n = read(ruralFile({{21, "2"}}));
        EXPECT_EQ(n.smro.rowCount, 2);
        EXPECT_EQ(n.smroInUse, 0);
        // Set 2 leads with 8.4, read + 0.5 and cut as model 8: named.
        EXPECT_EQ(sink.texts, std::vector<std::string>{"catch.txt line 3: model 8.4 is read as 8"});
        sink.texts.clear();
    }
    {
        SCOPED_TRACE("the project folder comes first");
        hmtest::writeLines(dir / "wet.smr", {"*smro", "1", "7,0.7"});
        const CatchmentNode n = read(ruralFile({{21, "1"}}));
        EXPECT_EQ(n.smro.rowCount, 1);
    }
    EXPECT_TRUE(sink.texts.empty());
    {
        SCOPED_TRACE("in neither folder: message, out of use");
        std::filesystem::remove(dir / "wet.smr");
        std::filesystem::remove(dir / "raindata" / "wet.smr");
        const CatchmentNode n = read(ruralFile({{21, "1"}}));
        EXPECT_EQ(n.smro.rowCount, 0);
        EXPECT_EQ(n.smroInUse, 0);
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_EQ(sink.texts[0], "Can't find wet.smr, the SM vs RO file of catch.txt set 1 (node.txt line 22) - its SM "
                                 "vs RO coefficients will be set to zero");
    }
    {
        SCOPED_TRACE("in neither folder, for a set whose P3 keeps the table out of use: no message");
        sink.texts.clear();
        const CatchmentNode n = read(ruralFile({{21, "2"}}));
        EXPECT_EQ(n.smro.rowCount, 0);
        EXPECT_EQ(n.smroInUse, 0);
        // No message of the table: only set 2's model read as 8.
        EXPECT_EQ(sink.texts, std::vector<std::string>{"catch.txt line 3: model 8.4 is read as 8"});
    }
}

TEST_F(CatchmentReader, BadLinesEndTheReading) {
    struct Case {
        const char* name;
        std::map<int, std::string> changes;
        bool conversion;  // else a missing line or set
    };
    const Case cases[] = {
        {"a decimal zone", {{9, "4.5"}}, true},
        {"text as the area", {{20, "big"}}, true},
        {"an area beyond the float range", {{20, "4" + std::string(40, '0')}}, true},
        {"an area beyond any catchment", {{20, "3" + std::string(38, '0')}}, true},
        {"a set beyond catch.txt", {{21, "40"}}, false},
        {"a negative set", {{21, "-1"}}, false},
    };
    // Line 1 is not the node's number (its features.txt line is): text there reads on.
    EXPECT_NO_THROW(read(ruralFile({{0, "five"}})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.conversion)
            EXPECT_THROW(read(ruralFile(c.changes)), hm::ConversionError);
        else
            EXPECT_THROW(read(ruralFile(c.changes)), hm::FileError);
    }
    std::vector<std::string> shortFile = ruralFile();
    shortFile.resize(30);
    EXPECT_THROW(read(shortFile), hm::FileError);
    std::filesystem::remove(dir / "catch.txt");
    EXPECT_THROW(read(ruralFile()), hm::FileError);
    EXPECT_THROW(read(urbanFile(), ReadUrbanCatchment), hm::FileError);
    EXPECT_NO_THROW(read(textInflowFile(), readTextInflow));  // reads no catch.txt
}

TEST_F(CatchmentReader, ValuesThatGiveNonsenseAreNamedAndHeld) {
    // Sets 4 to 6 of catch.txt: an HM-1 set whose recharge shares lie beyond 0 to 1, a
    // Hydlog set whose groundwater exponent overflows (its negative infiltration exponent
    // gives no nonsense and is kept) and an AWBM set whose baseflow index lies above 1.
    std::vector<std::string> sets = catchTxt();
    sets[4] = "1,100,10,20,0.5,0.1,1,1.5,1,-0.25,0,0.5,0,0,0,0,HM-1 beyond";
    sets[5] = "4,100,5,-2,400,50,0.2,0.3,0.1,0.2,10,0,0,0,0,0,Hydlog beyond";
    sets[6] = "3,10,50,100,0.6,0.5,1,0.5,1.25,0.9,0,0,0,0,0,0,AWBM beyond";
    hmtest::writeLines(dir / "catch.txt", sets);
    struct Held {
        std::size_t parameter;
        float value;
    };
    struct Case {
        const char* name;
        std::vector<std::string> file;
        CatchmentReaderFn reader;
        std::vector<std::string> messages;
        float area;
        std::vector<Held> held;
    };
    const Case cases[] = {
        {"rural area 0", ruralFile({{20, "0"}}), ReadRuralCatchment,
         {"node.txt line 21: the catchment area is 0 ha - the catchment gives no runoff"}, 0.0f, {}},
        {"negative rural area", ruralFile({{20, "-3"}}), ReadRuralCatchment,
         {"node.txt line 21: the catchment area is -3 ha - the catchment gives no runoff"}, 0.0f, {}},
        {"urban runoff of no houses", urbanFile({{22, "0"}}), ReadUrbanCatchment,
         {"node.txt line 23: the catchment area is 0 m2 - the catchment gives no runoff"}, 0.0f, {}},
        {"HM-1 shares beyond 0 to 1", ruralFile({{21, "4"}}), ReadRuralCatchment,
         {"catch.txt line 5: parameter 7 (share of the recharge lost) is 1.5, outside 0 to 1 - a share beyond "
          "them makes or loses water; it is held at 1",
          "catch.txt line 5: parameter 9 (share of the excess that recharges groundwater) is -0.25, outside 0 to 1 "
          "- a share beyond them makes or loses water; it is held at 0"},
         125000.0f, {{6, 1.0f}, {8, 0.0f}}},
        {"Hydlog exponents", ruralFile({{21, "5"}}), ReadRuralCatchment,
         {"catch.txt line 6: parameter 4 (groundwater exponent) is 400, outside 0 to 10 - no model can use a "
          "value beyond them; it is held at 10"},
         125000.0f, {{2, -2.0f}, {3, 10.0f}}},
        // Shares of 0.6 and 0.5 each lie within 0 to 1; the index does not.
        {"AWBM baseflow index above 1", ruralFile({{21, "6"}}), ReadRuralCatchment,
         {"catch.txt line 7: parameter 8 (baseflow index) is 1.25, outside 0 to 1 - a share beyond them makes "
          "or loses water; it is held at 1"},
         125000.0f, {{3, 0.6f}, {7, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.texts.clear();
        const CatchmentNode n = read(c.file, c.reader);
        EXPECT_EQ(sink.texts, c.messages);
        EXPECT_FLOAT_EQ(n.area, c.area);
        for (const Held& h : c.held) EXPECT_FLOAT_EQ(n.parameters[h.parameter], h.value);
    }
}

TEST_F(CatchmentReader, UrbanSurfacesOwnLinesAndSets) {
    const CatchmentNode own = read(urbanFile(), ReadUrbanCatchment);
    EXPECT_EQ(own.OutputSubtype, kUrbanCatchment);
    EXPECT_FLOAT_EQ(own.area, 6000.0f);
    EXPECT_FLOAT_EQ(own.roofArea, 1600.0f);
    EXPECT_FLOAT_EQ(own.pavedArea, 500.0f);
    EXPECT_FLOAT_EQ(own.perviousArea, 3000.0f);
    EXPECT_EQ(own.RunoffModelType, 99);
    EXPECT_FLOAT_EQ(own.parameters[0], 1.0f);
    EXPECT_FLOAT_EQ(own.parameters[4], 0.9f);
    EXPECT_FLOAT_EQ(own.parameters[6], 5.0f);
    EXPECT_EQ(own.salinityMethod, 2);  // 1.99995 + 0.0001
    EXPECT_EQ(own.secondNode, kNoNode);
    EXPECT_EQ(own.drainTo, 6);  // its own number is kept
    EXPECT_EQ(own.zone, 0);
    EXPECT_FLOAT_EQ(own.saltFactor, 30.0f);
    EXPECT_FLOAT_EQ(own.constantSalinity, 250.0f);
    EXPECT_EQ(own.routingMethod, 1);
    EXPECT_EQ(own.lag, 1);

    const CatchmentNode set = read(urbanFile({{21, "2"}}), ReadUrbanCatchment);
    EXPECT_EQ(set.RunoffModelType, 99);
    // The area is the set's surfaces, 10 houses of 100 m2 each of roof, paved and pervious
    // area, not the node's own lines (6000 m2): the depths are those of the water handed on.
    EXPECT_FLOAT_EQ(set.area, 3000.0f);
    EXPECT_FLOAT_EQ(set.roofArea, 100.0f);
    EXPECT_FLOAT_EQ(set.pavedArea, 100.0f);
    EXPECT_FLOAT_EQ(set.perviousArea, 1000.0f);
    EXPECT_FLOAT_EQ(set.parameters[8], 9.0f);

    // The set's model replaces the node's model type and is judged as it: a set of another
    // model than the urban surfaces is refused by its catch.txt line.
    for (const char* model : {"98", "1", "0"}) {
        SCOPED_TRACE(model);
        std::vector<std::string> sets = catchTxt();
        sets[17] = std::string(model) + ",100,0.1,1,2,3,100,0.1,4,5,6,100,7,8,9,0";
        hmtest::writeLines(dir / "catch.txt", sets);
        try {
            read(urbanFile({{21, "2"}}), ReadUrbanCatchment);
            ADD_FAILURE() << "an urban set of model " << model << " was read";
        } catch (const hm::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("catch.txt line 18: the urban runoff set is of model " +
                                                      std::string(model),
                                                  0),
                      0u)
                << e.what();
        }
    }
}

// An urban node's area is its houses times the area per house of the surfaces that run (its
// own lines, or its urban set's in catch.txt). An area beyond the largest a catchment can have
// ends the reading at the line whose value stands nearest the largest its own field holds,
// quoted as the line holds it: the area per house that is a slip, or the houses where a real
// area per house is multiplied by too many of them.
TEST_F(CatchmentReader, UrbanAreaBeyondAnyCatchmentNamesTheLineJudgedTooLarge) {
    std::vector<std::string> sets = catchTxt();
    // Urban set 1: a roof and a paved area per house at their bound.
    sets[16] = "99,1e6,0.5,1,2,3,1e6,0.25,4,5,6,70,7,8,9,0";
    hmtest::writeLines(dir / "catch.txt", sets);
    const std::string beyond = " makes the area of the houses beyond the largest a catchment can have (1e+09 ha)";
    struct Case {
        const char* name;
        std::map<int, std::string> changes;
        std::string message;
    };
    const Case cases[] = {
        {"a pervious area per house of 1e13", {{28, "1e13"}}, "line 29: Other Area 1e13" + beyond},
        {"a roof area per house beyond, as written", {{24, "2E12"}}, "line 25: Roof Area 2E12" + beyond},
        {"too many houses of a real roof", {{22, "1e7"}, {24, "2e6"}}, "line 23: Number of Houses 1e7" + beyond},
        {"too many houses of an urban set", {{21, "1"}, {22, "2e7"}}, "line 23: Number of Houses 2e7" + beyond},
        {"an urban set's surfaces at their bound on nearly the most houses", {{21, "1"}, {22, "9e6"}},
         "catch.txt line 17: roof area per house 1e6" + beyond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read(urbanFile(c.changes), ReadUrbanCatchment);
            ADD_FAILURE() << "read an urban node beyond any catchment";
        } catch (const hm::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The node's own surfaces are not read for their area where its set replaces them.
    EXPECT_FLOAT_EQ(read(urbanFile({{21, "2"}, {28, "1e13"}}), ReadUrbanCatchment).area, 3000.0f);
}

TEST_F(CatchmentReader, TextInflowLinesAndStations) {
    const CatchmentNode n = read(textInflowFile(), readTextInflow);
    EXPECT_EQ(n.OutputSubtype, kTextInflow);
    EXPECT_EQ(n.RunoffModelType, 101);
    EXPECT_EQ(n.salinityMethod, 2);  // 2.7 truncated
    EXPECT_FLOAT_EQ(n.constantInflow, 40.0f);
    EXPECT_FLOAT_EQ(n.constantSalinity, 350.0f);
    EXPECT_FLOAT_EQ(n.baseflowSalinity, 800.0f);
    EXPECT_FLOAT_EQ(n.salinityB, 2.0f);
    EXPECT_FLOAT_EQ(n.area, 100.0f);  // 0 raised to the least area, 0.01 ha, in m2
    EXPECT_EQ(n.drainTo, 7);         // its own number is kept
    EXPECT_EQ(n.secondNode, 9);
    EXPECT_EQ(n.routingMethod, 0);
    EXPECT_EQ(n.climateStation, 1);

    // Two nodes naming the same series share a station; a factor of 0 or "none" registers none.
    EXPECT_EQ(read(textInflowFile(), readTextInflow).climateStation, 1);
    EXPECT_EQ(read(textInflowFile({{16, "0"}, {10, "other.rai"}}), readTextInflow).climateStation, 0);
    EXPECT_EQ(read(textInflowFile({{10, "none"}}), readTextInflow).climateStation, 0);
    EXPECT_EQ(stations.ClimateStationCount, 1);

    // The area is in hectares, as a rural catchment's; a file without the line ends the
    // reading, naming the file and the line.
    EXPECT_FLOAT_EQ(read(textInflowFile({{35, "100"}}), readTextInflow).area, 1.0e6f);
    EXPECT_FLOAT_EQ(read(textInflowFile({{35, "0.004"}}), readTextInflow).area, 100.0f);
    std::vector<std::string> noArea = textInflowFile();
    noArea.pop_back();
    try {
        read(noArea, readTextInflow);
        ADD_FAILURE() << "read a text inflow without its area";
    } catch (const hm::FileError& e) {
        EXPECT_STREQ(e.what(), "node.txt has no line 36 (the area the inflow stands for, ha)");
    }
}

TEST_F(CatchmentReader, FevaTableOfTheRoutingLine) {
    hmtest::writeLines(dir / "reach.fev",
                       {"*FEVA reach", "text", "ML,m,ML,ha", "25", "1,2,3,4"});
    const std::string path = (dir / "reach.fev").string();
    // A table that routes the runoff needs two rows to interpolate between.
    try {
        read(ruralFile({{14, path}, {32, "8,0,0,0,0"}}));
        ADD_FAILURE() << "a one-row routing table was read";
    } catch (const hm::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "FEVA file " + path + " line 4: 1 rows read - the table needs at least 2");
    }
    hmtest::writeLines(dir / "reach.fev",
                       {"*FEVA reach", "text", "ML,m,ML,ha", "25", "1,2,3,4", "2,3,4,5"});
    const CatchmentNode n = read(ruralFile({{14, path}, {32, "8,0,0,0,0"}}));
    EXPECT_EQ(n.feva.rowCount, 2);  // a file shorter than announced holds its rows
    EXPECT_FLOAT_EQ(n.feva.releaseFlow[0], 1000.0f);  // ML an hour
    EXPECT_FLOAT_EQ(n.feva.volume[0], 3000.0f);
    EXPECT_FLOAT_EQ(n.feva.surfaceArea[0], 40000.0f);

    hmtest::writeLines(dir / "reach.fev", {"*feva", "text", "ML/h", "1", "2"});
    EXPECT_FLOAT_EQ(read(ruralFile({{14, path}})).feva.releaseFlow[0], 2.0f);
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(read(ruralFile({{14, "none"}})).feva.rowCount, 0);
    EXPECT_TRUE(sink.texts.empty());
    // A file that the routing does not use is not named when it cannot be found.
    read(ruralFile({{14, (dir / "gone.fev").string()}}));
    EXPECT_TRUE(sink.texts.empty());
}

// ---- Phases ----

namespace {

ClimateStation dailyStation(float rain, float evap, bool hasEvap = true) {
    ClimateStation s;
    s.FileSteps = 1;
    s.RainDay = rain;
    s.RainSteps[0] = rain;
    s.HasEvap = hasEvap;
    s.EvapSteps[0] = evap;
    return s;
}

CatchmentNode textInflow(std::int32_t option) {
    CatchmentNode n;
    n.RunoffModelType = option;
    n.stepsPerDay = 1;
    n.rainMultiplier = 2.0f;
    n.evapMultiplier = 1.0f;
    n.constantSalinity = 400.0f;
    n.constantInflow = 30.0f;
    n.baseflowSalinity = 900.0f;
    n.qualityCode = 3.0f;
    n.area = 10000.0f;  // 1 ha
    n.drainTo = 4;
    n.secondNode = kNoNode;
    return n;
}

}  // namespace

TEST(CatchmentStep, InflowTypesInDailyRuns) {
    struct Case {
        const char* name;
        std::int32_t option;
        float flow;
        std::int32_t salinityMethod;
        float quickFlow, salinity;
    };
    // Flow 50 times the multiplier 2, over 4 sub-steps.
    const Case cases[] = {
        {"100: constant salinity", 100, 50.0f, 0, 25.0f, 400.0f},
        {"100: a flow of nearly 0 carries no salinity", 100, 0.00004f, 0, 0.00002f, 0.0f},
        {"101: salinity from the series' second value", 101, 50.0f, 0, 25.0f, 777.0f},
        {"103: mixing relation of the depth 100/(1 ha * 100)", 103, 50.0f, 2, 25.0f,
         (10.0f * 5.0f + 20.0f * 1.0f) / (1.0f + 5.0f)},
        {"103: other methods give c, at least 10", 103, 50.0f, 0, 25.0f, 10.0f},
        {"104: the constant inflow at the base-flow salinity", 104, 50.0f, 0, 7.5f, 900.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode n = textInflow(c.option);
        n.salinityMethod = c.salinityMethod;
        n.salinityA = 10.0f;
        n.salinityB = 20.0f;
        n.salinityC = 5.0f;
        ClimateStation s = dailyStation(c.flow, 0.0f);
        s.CloudSteps[0] = 777.0f;
        EvapStation e;
        OutflowRecord rec;
        for (std::int32_t k = 0; k < 4; ++k) {
            StepCatchmentNode(n, StepClock{.SubStep = k, .SubSteps = 4, .Month = 3, .MonthIncluded = true}, s, e);
            EXPECT_NEAR(n.quickFlow, c.quickFlow, 1e-6f * std::max(1.0f, c.quickFlow));
            EXPECT_NEAR(n.quickFlowSalinity, c.salinity, 1e-3f);
            EXPECT_FLOAT_EQ(n.quality, n.quickFlow > 0.000001f ? 3.0f : 0.0f);
            ReleaseCatchmentOutflow(n, StepClock{.SubStep = k, .SubSteps = 4, .BadQualityDay = false}, rec);
            EXPECT_EQ(rec.Count, 1);
            EXPECT_EQ(rec.Destination[0], 4);
        }
        EXPECT_NEAR(n.quickFlowOut.Day, 4.0f * c.quickFlow, 1e-4f);
        // The day's total outflow counts the day's flow once.
        EXPECT_NEAR(n.totalOutflow.Day, c.option == 104 ? 30.0f : 2.0f * c.flow, 1e-4f);
        // The station holds the inflow's flow where a rain station holds rain: no rain.
        EXPECT_FLOAT_EQ(n.rain.Day, 0.0f);
    }
}

TEST(CatchmentStep, InflowTypesInSubDailyRunsAndDailyStations) {
    CatchmentNode n = textInflow(100);
    n.stepsPerDay = 2;
    ClimateStation s;
    s.FileSteps = 2;
    s.RainSteps[0] = 0.00004f;
    s.RainSteps[1] = 3.0f;
    EvapStation e;
    e.MonthlyEvap[1] = 56.0f;  // February: 28 days in every year
    StepCatchmentNode(n, StepClock{.SubStep = 0, .SubSteps = 2, .Month = 2, .MonthIncluded = true}, s, e);
    // Below the daily runs' threshold the constant salinity still holds.
    EXPECT_FLOAT_EQ(n.quickFlow, 0.00008f);
    EXPECT_FLOAT_EQ(n.quickFlowSalinity, 400.0f);
    EXPECT_FLOAT_EQ(n.evaporation.Day, 1.0f);  // 56 / (28 * 2)
    EXPECT_FLOAT_EQ(n.ownRain, 0.0f);  // the flow is no rain
    n.quickFlow = 0.0f;  // as the release leaves it
    StepCatchmentNode(n, StepClock{.SubStep = 1, .SubSteps = 2, .Month = 2, .MonthIncluded = true}, s, e);
    EXPECT_FLOAT_EQ(n.quickFlow, 6.0f);  // the step's flow, undivided

    // A daily station, its day shared over the run's steps by the daily reading: each step
    // takes its share, and the day takes the station's whole flow (times the factor 2).
    CatchmentNode m = textInflow(100);
    m.stepsPerDay = 2;
    ClimateStation daily = dailyStation(5.0f, 1.0f);
    daily.RainSteps[0] = daily.RainSteps[1] = 2.5f;
    for (std::int32_t k = 0; k < 2; ++k) {
        m.quickFlow = 0.0f;
        StepCatchmentNode(m, StepClock{.SubStep = k, .SubSteps = 2, .Month = 2, .MonthIncluded = true}, daily, e);
        EXPECT_FLOAT_EQ(m.quickFlow, 5.0f);
    }
    EXPECT_FLOAT_EQ(m.totalOutflow.Day, 10.0f);
    EXPECT_FLOAT_EQ(m.rain.Day, 0.0f);
}

// Every inflow type in a run of several steps a day counts in its runoff made (result item
// 8) what it hands on, and a constant inflow is a flow per day in equal shares over the
// day's sub-steps, whether or not a station of the run's step serves the node.
TEST(CatchmentStep, SubDailyInflowTypesCountWhatTheyHandOn) {
    struct Case {
        const char* name;
        std::int32_t option;
        bool stationOfTheStep;
        float dayFlow;  // handed on over the day
    };
    // Records of 5 a step times the multiplier 2, four steps; a constant inflow of 30 a day.
    const Case cases[] = {
        {"100", 100, true, 40.0f},
        {"101", 101, true, 40.0f},
        {"103", 103, true, 40.0f},
        {"104", 104, true, 30.0f},
        {"104 with a daily station", 104, false, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode n = textInflow(c.option);
        n.stepsPerDay = 4;
        ClimateStation s = dailyStation(5.0f, 0.0f);
        if (c.stationOfTheStep) {
            s.FileSteps = 4;
            s.RainSteps.fill(5.0f);
        }
        EvapStation e;
        OutflowRecord rec;
        float handedOn = 0.0f;
        for (std::int32_t k = 0; k < 4; ++k) {
            const StepClock clock{.SubStep = k, .SubSteps = 4, .Month = 3, .MonthIncluded = true};
            StepCatchmentNode(n, clock, s, e);
            if (c.option == 104) {
                EXPECT_FLOAT_EQ(n.quickFlow, 7.5f);
                EXPECT_FLOAT_EQ(n.quickFlowSalinity, 900.0f);
            }
            ReleaseCatchmentOutflow(n, clock, rec);
            handedOn += rec.Amount[0];
        }
        EXPECT_NEAR(handedOn, c.dayFlow, 1e-4f);
        EXPECT_NEAR(n.totalOutflow.Day, c.dayFlow, 1e-4f);
    }
}

namespace {

// A rural node whose model type runs nothing, so the runoff depth is what the test sets.
CatchmentNode routedNode(std::int32_t method) {
    CatchmentNode n;
    n.RunoffModelType = 0;
    n.stepsPerDay = 1;
    n.rainMultiplier = 1.0f;
    n.evapMultiplier = 1.0f;
    n.area = 100000.0f;
    n.routingMethod = method;
    n.routingP1 = 1.0f;
    n.routingP2 = 1.0f;
    n.salinityMethod = 0;
    n.constantSalinity = 250.0f;
    n.baseflowSalinity = 600.0f;
    n.qualityCode = 2.0f;
    n.drainTo = 3;
    n.secondNode = 8;
    return n;
}

}  // namespace

TEST(CatchmentStep, RoutedRunoffAndBaseFlowOverTheDay) {
    for (std::int32_t method : {0, 1, 6}) {
        SCOPED_TRACE(method);
        CatchmentNode n = routedNode(method);
        ClimateStation s = dailyStation(10.0f, 2.0f);
        EvapStation e;
        OutflowRecord rec;
        float released = 0.0f, base = 0.0f;
        for (std::int32_t k = 0; k < 4; ++k) {
            if (k == 0) {
                n.runoffDepth = 2.0f;       // 200 kL over the area
                n.baseflowVolume = 40.0f;   // what a model hands the second node
            }
            StepCatchmentNode(n, StepClock{.SubStep = k, .SubSteps = 4, .Month = 5, .MonthIncluded = true}, s, e);
            ReleaseCatchmentOutflow(n, StepClock{.SubStep = k, .SubSteps = 4, .BadQualityDay = false}, rec);
            ASSERT_EQ(rec.Count, 2);
            EXPECT_EQ(rec.Destination[1], 8);
            EXPECT_FLOAT_EQ(rec.Amount[1], 10.0f);  // a quarter of the day's base flow
            EXPECT_FLOAT_EQ(rec.Salinity[1], 600.0f);
            if (rec.Amount[0] > 0.0f) {
                EXPECT_FLOAT_EQ(rec.Salinity[0], 250.0f);
            }
            released += rec.Amount[0];
            base += rec.Amount[1];
        }
        EXPECT_FLOAT_EQ(base, 40.0f);
        if (method == 0) {
            EXPECT_FLOAT_EQ(released, 200.0f);  // handed on unrouted
            EXPECT_FLOAT_EQ(n.routing.routingStore, 0.0f);
        } else {
            EXPECT_GT(released, 0.0f);
            EXPECT_LE(released, 200.0f + 1e-3f);
            EXPECT_NEAR(released + n.routing.routingStore, 200.0f, 1e-2f);  // no water lost
        }
        EXPECT_FLOAT_EQ(n.runoffDepthTotal.Day, 2.0f);
        EXPECT_NEAR(n.totalOutflow.Day, released + 40.0f, 1e-3f);
        EXPECT_FLOAT_EQ(n.rainVolume.Day, 10.0f * 100000.0f);  // own rain volume, once
        EXPECT_FLOAT_EQ(n.rain.Day, 10.0f);
        EXPECT_FLOAT_EQ(n.evaporation.Day, 2.0f);
    }
}

TEST(CatchmentStep, RunoffSalinityMethods) {
    struct Case {
        const char* name;
        std::int32_t method;
        float a, b, c;
        float salinity, cAfter;
    };
    // The routed flow of a 1 mm runoff through no lag, one sub-step: q = H*24*1000/area.
    const Case cases[] = {
        {"power law capped by c below 1, then 60000", 1, 2.0f, 0.0f, 0.0f, 0.0f, 60000.0f},
        {"power law under its cap", 1, 2.0f, 0.0f, 500.0f, 100.0f, 500.0f},
        {"method 3 gives c, at least 10", 3, 0.0f, 0.0f, 4.0f, 10.0f, 4.0f},
        {"constant", 0, 0.0f, 0.0f, 0.0f, 250.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatchmentNode n = routedNode(6);
        n.secondNode = kNoNode;
        n.salinityMethod = c.method;
        n.salinityA = c.a;
        n.salinityB = c.b;
        n.salinityC = c.c;
        n.routingP1 = 1000.0f;
        n.runoffDepth = 1.0f;
        ClimateStation s = dailyStation(10.0f, 0.0f);
        EvapStation e;
        StepCatchmentNode(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .MonthIncluded = false}, s, e);
        ASSERT_GT(n.quickFlow, 0.0f);
        EXPECT_FLOAT_EQ(n.quickFlowSalinity, c.salinity);
        EXPECT_FLOAT_EQ(n.salinityC, c.cAfter);
    }
}

TEST(CatchmentRelease, ReceiveMixesAndPassesTheNetworkOn) {
    CatchmentNode up = textInflow(100);
    up.secondNode = 9;
    ClimateStation s = dailyStation(50.0f, 0.0f);
    EvapStation e;
    StepCatchmentNode(up, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .MonthIncluded = true}, s, e);
    up.upstreamRain = 7.0f;
    OutflowRecord rec;
    ReleaseCatchmentOutflow(up, StepClock{.SubStep = 0, .SubSteps = 1, .BadQualityDay = false}, rec);
    EXPECT_EQ(rec.Count, 2);
    EXPECT_FLOAT_EQ(rec.Amount[0], 100.0f);
    EXPECT_FLOAT_EQ(rec.Amount[1], 0.0f);  // no base flow
    EXPECT_FLOAT_EQ(rec.NetworkTotal[2], 10000.0f);
    EXPECT_FLOAT_EQ(rec.NetworkTotal[3], 7.0f);  // an inflow type has no own rain volume
    EXPECT_FLOAT_EQ(up.quickFlow, 0.0f);         // cleared by the release
    EXPECT_FLOAT_EQ(up.firstStepContributingArea, 10000.0f);

    CatchmentNode down = textInflow(104);
    down.constantInflow = 300.0f;
    StepCatchmentNode(down, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .MonthIncluded = true}, s, e);
    // Both slots of a two-slot record add the network totals.
    ReceiveCatchmentInflow(down, StepClock{.SubStep = 0, .SubSteps = 1}, 0, rec);
    ReceiveCatchmentInflow(down, StepClock{.SubStep = 0, .SubSteps = 1}, 1, rec);
    ReceiveCatchmentInflow(down, StepClock{.SubStep = 0, .SubSteps = 1}, 7, rec);  // no such slot: ignored
    EXPECT_FLOAT_EQ(down.quickFlow, 400.0f);
    EXPECT_FLOAT_EQ(down.quickFlowSalinity, (100.0f * 400.0f + 300.0f * 900.0f) / 400.0f);
    EXPECT_FLOAT_EQ(down.quality, 3.0f);
    EXPECT_FLOAT_EQ(down.inflowReceived.Day, 100.0f);
    EXPECT_FLOAT_EQ(down.contributingArea, 20000.0f);
    EXPECT_FLOAT_EQ(down.rainVolume.Day, 14.0f);
    ReleaseCatchmentOutflow(down, StepClock{.SubStep = 0, .SubSteps = 1, .BadQualityDay = true}, rec);
    EXPECT_EQ(rec.Count, 1);
    EXPECT_FLOAT_EQ(rec.Amount[0], 400.0f);
    EXPECT_FLOAT_EQ(rec.NetworkTotal[2], 30000.0f);
    EXPECT_FLOAT_EQ(down.calibrationFlow.Day, -1.0f);  // a flagged day
    EXPECT_FLOAT_EQ(down.peakFlow.Day, 400.0f / 86400.0f);
    // The sub-step's outflow is kept for the calibration's sub-step lines until the day
    // roll-up.
    EXPECT_FLOAT_EQ(down.subStepOutflows[0], 400.0f);
    EXPECT_FLOAT_EQ(up.subStepOutflows[0], 100.0f);
    RollUpCatchmentDay(down);
    EXPECT_FLOAT_EQ(down.subStepOutflows[0], 0.0f);
}

TEST(CatchmentTotals, RollUpAndPeriods) {
    CatchmentNode n = textInflow(100);
    ClimateStation s = dailyStation(50.0f, 0.0f);
    ClimateStation dry = dailyStation(0.0f, 0.0f);
    EvapStation e;
    OutflowRecord rec;
    auto day = [&](const ClimateStation& st, float salinity) {
        n.constantSalinity = salinity;
        RollUpCatchmentDay(n);
        StepCatchmentNode(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .MonthIncluded = true}, st, e);
        ReleaseCatchmentOutflow(n, StepClock{.SubStep = 0, .SubSteps = 1, .BadQualityDay = false}, rec);
    };
    day(s, 400.0f);
    day(dry, 9999.0f);  // no flow: the mean is untouched
    day(s, 800.0f);
    RollUpCatchmentDay(n);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Day, 0.0f);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Month, 200.0f);
    EXPECT_FLOAT_EQ(n.quickFlowOutSalinity.Month, 600.0f);
    EXPECT_FLOAT_EQ(n.quickFlowOutQuality.Year, 3.0f);
    EXPECT_FLOAT_EQ(n.calibrationFlow.Month, 200.0f);
    EXPECT_FLOAT_EQ(n.rain.Year, 0.0f);
    EXPECT_FLOAT_EQ(n.peakFlow.Month, 100.0f / 86400.0f);

    RollCatchmentPeriodTotals(n, false, true);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Month, 0.0f);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Year, 200.0f);
    RollCatchmentPeriodTotals(n, true, true);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Year, 0.0f);
    EXPECT_FLOAT_EQ(n.quickFlowOut.Run, 200.0f);
    EXPECT_FLOAT_EQ(n.calibrationFlow.Run, 0.0f);  // no run total
    EXPECT_FLOAT_EQ(n.calibrationFlow.Year, 0.0f);
}

TEST(CatchmentTotals, BaseFlowIsCountedOncePerDay) {
    CatchmentNode n = routedNode(0);
    ClimateStation s = dailyStation(0.0f, 0.0f);
    EvapStation e;
    OutflowRecord rec;
    for (int d = 0; d < 3; ++d) {
        RollUpCatchmentDay(n);
        n.baseflowVolume = 12.0f;
        StepCatchmentNode(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1, .MonthIncluded = false}, s, e);
        ReleaseCatchmentOutflow(n, StepClock{.SubStep = 0, .SubSteps = 1, .BadQualityDay = false}, rec);
    }
    RollUpCatchmentDay(n);
    EXPECT_FLOAT_EQ(n.baseflowOut.Month, 36.0f);
    EXPECT_FLOAT_EQ(n.baseflowOut.Year, 36.0f);
}

namespace {

// A rural node of 100 ha of the model `type` in a run of `steps` records a day, with urban
// surfaces for model 99, base flow to node 8 and implicit routing.
CatchmentNode subDailyNode(std::int32_t type, const std::vector<float>& parameters, std::int32_t steps) {
    CatchmentNode n;
    n.RunoffModelType = type;
    for (std::size_t i = 0; i < parameters.size(); ++i) n.parameters[i] = parameters[i];
    n.stepsPerDay = steps;
    n.rainMultiplier = 1.0f;
    n.evapMultiplier = 1.0f;
    n.area = 1.0e6f;
    n.roofArea = 2.0e5f;
    n.pavedArea = 1.0e5f;
    n.perviousArea = 5.0e5f;
    n.drainTo = 4;
    n.secondNode = 8;
    n.saltFactor = 30.0f;
    n.routingMethod = kCatchmentImplicitRouting;
    n.routingP1 = 1.0f;
    n.routingP2 = 1.0f;
    return n;
}

}  // namespace

// In runs of several steps a day every model's step runoff leaves the catchment: SDI,
// HMfile, Sacramento and HMln as the quick flow they set themselves, the others routed as a
// day's runoff is in a daily run. Each counts its runoff made in result item 8, so that over
// a wet and two dry days the node hands on (quick flow and base flow) its runoff made less
// what its routing store and lag line still hold.
TEST(CatchmentStep, SubDailyModelsHandOnTheirRunoffMade) {
    struct Model {
        const char* name;
        std::int32_t type;
        std::vector<float> parameters;
        bool routed;  // the routing carries its runoff
    };
    const Model models[] = {
        {"HM-1", 1, {100, 5, 20, 0.05f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0.7f, 0}, true},
        {"Simhyd", 2, {100, 2, 200, 1.5f, 0.3f, 0.2f, 0.1f, 5}, true},
        {"AWBM", 3, {10, 50, 100, 0.2f, 0.3f, 1, 0.5f, 0.4f, 0.9f, 0, 0, 5, 0.5f, 0.9f, 0}, true},
        {"Hydlog", 4, {100, 2, 1, 1.5f, 50, 0.1f, 0.5f, 0.01f, 0.05f, 4}, true},
        {"SFB", 5, {20, 10, 1, 0.25f, 0.1f, 0.8f, 2}, true},
        {"SDI", 6, {50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0}, false},
        {"V-arid", 7, {10, 0, 0, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0}, true},
        {"HMfile", 8, {50, 2, 10, 0.6f, 0.9f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f}, false},
        {"Sacramento", 9, {100, 40, 0.3f, 2, 50, 0.2f, 10, 200, 0.1f, 0.02f, 50, 0.01f, 0.1f, 0.3f, 1}, false},
        {"HMln", 10, {60, 2, 10, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f}, false},
        {"urban surfaces", 99, {1, 0.9f, 0.7f, 2, 0.8f, 0.5f, 10, 0.3f, 0.5f}, true},
    };
    auto routingHeld = [](const CatchmentNode& n) {
        double held = n.routing.routingStore;
        for (float slot : n.routing.lagSlots) held += slot;
        return held;
    };
    for (const std::int32_t steps : {4, 24}) {
        for (const std::int32_t lag : {0, 3}) {
            for (const Model& m : models) {
                SCOPED_TRACE(std::string(m.name) + ", " + std::to_string(steps) + " steps, lag " + std::to_string(lag));
                CatchmentNode n = subDailyNode(m.type, m.parameters, steps);
                n.lag = lag;
                ClimateStation s;
                s.FileSteps = steps;
                s.HasEvap = true;
                EvapStation e;
                OutflowRecord rec;
                double made = 0.0, handedOn = 0.0;
                for (const float dayRain : {60.0f, 0.0f, 0.0f}) {
                    s.RainSteps.fill(dayRain / static_cast<float>(steps));
                    s.EvapSteps.fill(4.0f / static_cast<float>(steps));
                    RollUpCatchmentDay(n);
                    for (std::int32_t k = 0; k < steps; ++k) {
                        const StepClock clock{.SubStep = k, .SubSteps = steps, .Month = 2, .MonthIncluded = true};
                        StepCatchmentNode(n, clock, s, e);
                        ReleaseCatchmentOutflow(n, clock, rec);
                        handedOn += static_cast<double>(rec.Amount[0]) + rec.Amount[1];
                    }
                    if (dayRain > 0.0f) {
                        EXPECT_GT(n.totalOutflow.Day, 0.0f);
                    }
                    made += n.totalOutflow.Day;
                }
                EXPECT_GT(handedOn, 0.0);
                if (m.routed) {
                    EXPECT_GT(routingHeld(n), 0.0);  // the routing spreads the runoff past the days
                } else {
                    EXPECT_EQ(routingHeld(n), 0.0);  // their own quick flow is not routed
                }
                EXPECT_NEAR(handedOn, made - routingHeld(n), 1e-4 * made + 1e-3);
            }
        }
    }
}

// Routing method 0 in a run of several steps a day hands each step's runoff on unrouted once
// it has passed the lag line, counts it as made, and keeps the day's runoff depth (result
// item 9) as the runoff made over the area.
TEST(CatchmentStep, SubDailyRunoffWithoutRoutingIsHandedOnUnrouted) {
    for (const std::int32_t lag : {0, 2}) {
        SCOPED_TRACE("lag " + std::to_string(lag));
        CatchmentNode n = subDailyNode(2, {100, 2, 200, 1.5f, 0.3f, 0.2f, 0.1f, 5}, 4);
        n.routingMethod = kCatchmentNoRouting;
        n.lag = lag;
        n.secondNode = kNoNode;
        ClimateStation s;
        s.FileSteps = 4;
        s.RainSteps.fill(20.0f);
        EvapStation e;
        OutflowRecord rec;
        std::vector<float> runoff, handedOn;
        for (std::int32_t k = 0; k < 4; ++k) {
            const StepClock clock{.SubStep = k, .SubSteps = 4, .Month = 2, .MonthIncluded = true};
            StepCatchmentNode(n, clock, s, e);
            runoff.push_back(n.runoffVolume);
            ReleaseCatchmentOutflow(n, clock, rec);
            handedOn.push_back(rec.Amount[0]);
        }
        float made = 0.0f;
        for (std::size_t k = 0; k < 4; ++k) {
            // What step k made leaves at step k + lag, whole.
            EXPECT_FLOAT_EQ(handedOn[k], k >= static_cast<std::size_t>(lag) ? runoff[k - static_cast<std::size_t>(lag)]
                                                                             : 0.0f);
            made += runoff[k];
        }
        EXPECT_GT(made, 0.0f);
        EXPECT_FLOAT_EQ(n.routing.routingStore, 0.0f);
        EXPECT_NEAR(n.totalOutflow.Day, made, 1e-3f);
        EXPECT_NEAR(n.runoffDepthTotal.Day * n.area / 1000.0f, made, 1e-3f * made);
    }
}
