// The engine run on a text inflow whose flow series holds values of every kind: flows far
// above any rain, in kL and in cumecs; rates per day and volumes per record on daily and
// hourly stations; values no flow can have, held at 0 with one message; a first record that
// cannot be read; records a day that fit no step of the project; and a line far longer than
// any record.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "support/e2e_project.h"
#include "support/engine_setup.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace fs = std::filesystem;
namespace nf = hm::nodefile;

namespace {

// The catchment fixture's flow.rai: `head` (none when empty), then days from 20-12-1990 to
// the end of 1991, with `first` for the first three days' values and 1 after them.
std::vector<std::string> flowSeries(const std::string& head, const std::vector<std::string>& first) {
    return hmtest::dailyStation(head, {20, 12, 1990}, {31, 12, 1991}, [&](const hmtest::StationDay& d) {
        return d.index < first.size() ? first[d.index] : std::string("1");
    });
}

// The daily results that firstDailyFlow reads: node 1's flow (its Node Drainage; a text
// inflow's series holds its flow, not rain).
void selectFlowOfNode1(const hmtest::E2eProject& p) {
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, "1," + std::to_string(100 + hm::item::nodeDrainage) + ":");
}

// The first value of the first daily line: node 1's flow, the series times its factor 2.
double firstDailyFlow(const hmtest::E2eProject& p) {
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    if (daily.empty()) return -1.0;
    const std::string& line = daily.front();
    const std::size_t from = line.find(',') + 1;
    return hm::strToFloat(line.substr(from, line.find(',', from) - from));
}

constexpr const char* kNamedBy = " (named by node 1, ti_flow.txt line 11)";

// The fixture's run period starts with December 1990, the series on its 20th: said once, and
// that the first assessed year, from December, holds the series' days from the 20th on.
const std::string kStartsWithTheSeries =
    "The run period starts 1-12-1990, before the first day of flow.rai: the run starts 20-12-1990\n"
    "the first assessed year, 1990, starts on 20-12-1990: its totals are of 346 days\n";

}  // namespace

TEST(StationValues, TextInflowFlowsAreCheckedAsFlowsByTheirUnit) {
    struct Case {
        const char* name;
        std::string head;
        std::string value;
        int exitCode;
        double flow;          // node 1's first daily flow, kL
        const char* message;  // among the messages ("" for none)
    };
    const Case cases[] = {
        {"kL", "#rain,daily,kL", "50000", 0, 100000.0, ""},
        {"ML a day", "#rain,daily,ML/day", "50", 0, 100000.0, ""},
        {"cumecs", "#rain,daily,cumecs", "50", 0, 2.0 * 50.0 / 0.00001157, ""},
        {"no head", "", "50000", 0, 100000.0, ""},
        // Station flows share the node files' flow bound.
        {"kL at the flow bound", "#rain,daily,kL", "20000000000", 0, 4.0e10, ""},
        {"kL beyond the flow bound", "#rain,daily,kL", "30000000000", 1, -1.0,
         "flow.rai line 2 (20-12-1990): rate 3e+10 is beyond the largest a project can hold (2e+10 kL a day)"},
        // The head is judged for what the text inflow reads: a flow or a volume a day from the
        // column headed rain, whatever the letter case.
        {"kL under a capital keyword", "#Rain,daily,KL", "50000", 0, 100000.0, ""},
        {"mm", "#rain,daily,mm", "50", 1, -1.0,
         "ti_flow.txt line 11 names flow.rai, whose line 1 (#rain,daily,mm) gives the rain column the unit mm, which "
         "is no unit of a flow or a volume a day (kL, kL/d, ML, ML/d, GL, GL/d, cumecs, cusecs): a text inflow reads "
         "its flow from the column headed rain"},
        {"no rain column", "#cloud,daily,mgl", "50", 1, -1.0,
         "ti_flow.txt line 11 names flow.rai, whose line 1 (#cloud,daily,mgl) names no rain column: a text inflow "
         "reads its flow from the column headed rain"},
        // A word of no keyword over a value the head names no column for stands over that column.
        {"a head word of no keyword over the flow", "#flow,daily,kl", "50", 1, -1.0,
         "flow.rai line 1: 'flow' is no column keyword (rain, evap, cloud, wind, Tmax, Tmin, PVin, waterdemand, "
         "energydemand) and the records hold 1 value where the head names 0 columns - write the keyword of each "
         "column in the order of the values"},
        {"an unknown unit", "#rain,daily,furlongs", "50", 1, -1.0,
         "ti_flow.txt line 11 names flow.rai, whose line 1 (#rain,daily,furlongs) gives the rain column the unit "
         "furlongs, which is no unit of a flow or a volume a day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", flowSeries(c.head, {c.value}));
        selectFlowOfNode1(p);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.status << result.messages;
        if (c.exitCode == 0) {
            EXPECT_NEAR(firstDailyFlow(p), c.flow, c.flow * 1e-5);
        }
        if (*c.message) {
            EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
        }
    }
}

// A text inflow at the flow bound every day of the year, taken as it is: every result,
// a year's total too, stays below 1e13 (run() checks it). The inflow stands for an area
// (its runoff depth is its flow over that area) of a large river's basin.
TEST(StationValues, AFlowAtItsBoundEveryDayKeepsEveryResultWithinReach) {
    hmtest::E2eProject p("catchment");
    p.write("flow.rai", flowSeries("#rain,daily,kL", std::vector<std::string>(400, "20000000000")));
    p.setLine("ti_flow.txt", 16, "1");
    p.setLine("ti_flow.txt", 35, "100000000");
    selectFlowOfNode1(p);
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_NEAR(firstDailyFlow(p), 2.0e10, 2.0e10 * 1e-6);
    EXPECT_TRUE(p.nonFiniteLines().empty());
}

TEST(StationValues, UnusableValuesAreHeldAtZeroWithOneMessagePerFile) {
    struct Case {
        const char* name;
        std::vector<std::string> first;  // the first days' values
        std::string message;             // the one message ("" for none)
    };
    const Case cases[] = {
        {"negative, nan, inf and text", {"4", "-5", "nan", "inf", "abc", "6"},
         "flow.rai line 3 (21-12-1990): flow -5 is no value of 0 or more and is held at 0; 4 lines of the file hold "
         "such values, all held at 0"},
        {"text first", {"x1"},
         "flow.rai line 2 (20-12-1990): flow x1 is no value of 0 or more and is held at 0; 1 line of the file holds "
         "such values, all held at 0"},
        {"exponent form", {"5e1", "2.5E+1"}, ""},
        // Marks of missing records of any size are held as -99 is.
        {"missing-record marks", {"-9999", "-99", "-0.5", "3"},
         "flow.rai line 2 (20-12-1990): flow -9999 is no value of 0 or more and is held at 0; 3 lines of the file "
         "hold such values, all held at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", flowSeries("#rain,daily,kL", c.first));
        selectFlowOfNode1(p);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.status, "Program completed correctly\n");
        if (c.message.empty()) {
            EXPECT_EQ(result.messages.find("held at 0"), std::string::npos) << result.messages;
            EXPECT_NEAR(firstDailyFlow(p), 100.0, 1e-6);
            continue;
        }
        EXPECT_EQ(result.messages, kStartsWithTheSeries + c.message + kNamedBy + "\n");
        EXPECT_TRUE(p.nonFiniteLines().empty());
    }
    // The held values are 0 in the results, the others as read.
    hmtest::E2eProject p("catchment");
    p.write("flow.rai", flowSeries("#rain,daily,kL", {"4", "-5", "nan"}));
    selectFlowOfNode1(p);
    ASSERT_EQ(p.run().exitCode, 0);
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    ASSERT_GE(daily.size(), 3u);
    EXPECT_EQ(daily[0].substr(0, daily[0].find(',', 11)), "20-12-1990,8.0");
    EXPECT_EQ(daily[1].substr(0, daily[1].find(',', 11)), "21-12-1990,0.0");
    EXPECT_EQ(daily[2].substr(0, daily[2].find(',', 11)), "22-12-1990,0.0");
}

TEST(StationValues, StationsThatCannotBeUsedAreRefusedByName) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string status;
    };
    std::vector<std::string> hourly{"#rain,hourly,kL"};
    for (int h = 0; h < 24; ++h) hourly.push_back("20," + std::to_string(h) + ",12,1990,1");
    const Case cases[] = {
        {"first record without its date", {"#rain,daily,kL", "20,12"},
         std::string("flow.rai line 2: Error in first line of rainfall file - its date 20-12 is no date of the "
                     "calendar") + kNamedBy},
        {"first record of no date", {"#rain,daily,kL", "40,13,1990,1"},
         std::string("flow.rai line 2: Error in first line of rainfall file - its date 40-13-1990 is no date of the "
                     "calendar") + kNamedBy},
        {"hourly records in a project of 5 records a day", hourly,
         std::string("flow.rai line 1: the station gives 24 records a day but the project runs with 5 records a day "
                     "(projectmeta.txt line 9) - the station cannot be used") +
             kNamedBy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", c.lines);
        p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, "5");
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        EXPECT_EQ(result.status, c.status + "\n");
        EXPECT_EQ(result.messages, c.status + "\n");
    }
}

namespace {

// flow.rai as 24 records a day from 20-12-1990 to the end of 1991, each `value`.
std::vector<std::string> hourlyFlowSeries(const std::string& head, const std::string& value) {
    std::vector<std::string> lines{head};
    for (const std::string& day : flowSeries("", {})) {
        const std::size_t first = day.find(','), last = day.rfind(',');
        for (int h = 0; h < 24; ++h)
            lines.push_back(day.substr(0, first) + "," + std::to_string(h) + day.substr(first, last - first) + "," +
                            value);
    }
    return lines;
}

}  // namespace

// A unit per day is a rate: on a station of 24 records a day each record delivers a 24th of
// it, told once for the file; a bare volume is what each record delivers; cumecs are a rate
// on any station. Daily and hourly stations in daily and hourly runs; every balance closes.
TEST(StationValues, FlowUnitsPerDayAndPerRecord) {
    struct Case {
        const char* name;
        bool hourlyFile;
        int stepsPerDay;
        const char* unit;
        const char* value;
        double flow;  // node 1's first daily flow, kL: the day's flow times the factor 2
    };
    const double cumecsDay = 1.0 / 0.00001157;  // kL in a day of 1 m3/s
    const Case cases[] = {
        {"daily ML/d", false, 1, "ML/d", "50", 100000.0},
        {"daily kL/day", false, 1, "kL/day", "50000", 100000.0},
        {"daily kL", false, 1, "kL", "50000", 100000.0},
        {"daily cumecs", false, 1, "cumecs", "1", 2.0 * cumecsDay},
        {"daily ML/d in an hourly run", false, 24, "ML/d", "50", 100000.0},
        {"hourly ML/d", true, 24, "ML/d", "50", 100000.0},
        {"hourly kL/day", true, 24, "kL/day", "50000", 100000.0},
        {"hourly kL", true, 24, "kL", "50000", 24.0 * 100000.0},
        {"hourly cumecs", true, 24, "cumecs", "1", 2.0 * cumecsDay},
        {"hourly ML/d in a daily run", true, 1, "ML/d", "50", 100000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("features.txt", {"1", "ti_flow.txt"});
        selectFlowOfNode1(p);
        p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(c.stepsPerDay));
        const std::string head = std::string("#rain,") + (c.hourlyFile ? "hourly," : "daily,") + c.unit;
        p.write("flow.rai", c.hourlyFile ? hourlyFlowSeries(head, c.value)
                                         : flowSeries(head, std::vector<std::string>(400, c.value)));
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_NEAR(firstDailyFlow(p), c.flow, c.flow * 1e-5);
        const bool rate = c.hourlyFile && std::string(c.unit).find("/d") != std::string::npos;
        EXPECT_EQ(result.messages, (rate ? std::string("Rainfall file flow.rai: ") + c.unit +
                                               " is a rate per day - each of the file's 24 records a day delivers "
                                               "the rate divided by 24\n"
                                         : std::string()) +
                                       kStartsWithTheSeries);
        const hmtest::AuditReport audit = p.audit();
        EXPECT_EQ(audit.nodesChecked, 1);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    }
}

TEST(StationValues, ALineFarAboveTheLimitIsRefused) {
    hmtest::E2eProject p("catchment");
    p.write("flow.rai", {"#rain,daily,kL", "20,12,1990,1"});
    // A sparse line of a gigabyte after the first record.
    {
        std::FILE* f = std::fopen((p / "flow.rai").c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs("21,12,1990,", f);
        std::fclose(f);
        fs::resize_file(p / "flow.rai", fs::file_size(p / "flow.rai") + (std::uintmax_t{1} << 30));
    }
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.status,
              "flow.rai line 3 is far longer than any valid line (at most 65536 characters) - the file is not read "
              "on\n");
}

// A rain file's head is judged for what the nodes naming it read, before anything is written:
// keywords and unit words whatever their letter case and the blanks around them; each column a
// node reads headed by a unit of its quantity (a catchment's, store's, wetland's or town's rain
// and evaporation a depth, a junction's evaporation); a head without the rain column a
// catchment reads, an observed-data file named as a wetland's rain file, and one column read
// as a depth and as a flow are refused, naming the node file's line and the head as written. A
// head names what its records hold: a word of no keyword over a column is refused, more values
// than columns without such a word named and read on, and a node left without evaporation
// named once.
TEST(StationValues, ARainHeadIsJudgedForWhatItsNodesRead) {
    struct Case {
        const char* name;
        std::string head;  // example.rai's line 1
        std::string refusal;  // empty: the run goes on
        void (*prepare)(const hmtest::E2eProject& p) = nullptr;
        std::string messages = {};     // of a run that goes on
        bool asTheExample = true;      // a run that goes on gives the example's water summary
    };
    const auto lead = [](const std::string& node, const std::string& file, const std::string& head) {
        return node + " line 11 names " + file + ", whose line 1 (" + head + ")";
    };
    const std::string depth = ", which is no unit of a depth (mm, inch): ";
    const std::string catchment = "a catchment reads its rain as a depth from the column headed rain";
    const std::string keywords = "(rain, evap, cloud, wind, Tmax, Tmin, PVin, waterdemand, energydemand)";
    const std::string noEvaporation =
        "jn_north.txt takes its evaporation from example.rai, which has no evap column: it runs without evaporation\n";
    // Each record's values with a third between them: "d,m,y,rain,0,evap".
    const auto snowColumn = [](const hmtest::E2eProject& p) {
        std::vector<std::string> rain = p.lines("example.rai");
        for (std::size_t i = 1; i < rain.size(); ++i) rain[i].insert(rain[i].rfind(','), ",0");
        p.write("example.rai", rain);
    };
    const auto rainOnly = [](const hmtest::E2eProject& p) {
        std::vector<std::string> rain = p.lines("example.rai");
        for (std::size_t i = 1; i < rain.size(); ++i) rain[i].erase(rain[i].rfind(','));
        p.write("example.rai", rain);
    };
    const Case cases[] = {
        {"capitals", "#Rain Evap,daily,mm,mm", ""},
        {"capitals throughout", "#RAIN EVAP,DAILY,MM,MM", ""},
        {"a capital evap", "#rain Evap,daily,mm,mm", ""},
        {"a blank after each comma", "#rain evap, daily, mm, mm", ""},
        {"a blank after a unit", "#rain evap,daily,mm ,mm", ""},
        {"an empty unit field", "#rain evap,daily,,mm", ""},
        {"free text beside the keywords", "#gauge rain evap,daily,mm,mm", ""},
        {"a flow export's unit on the rain column", "#rain evap,daily,ML,mm",
         lead("ct_rural.txt", "example.rai", "#rain evap,daily,ML,mm") + " gives the rain column the unit ML" + depth +
             catchment},
        {"cumecs on the rain column", "#rain evap,daily,cumecs,mm",
         lead("ct_rural.txt", "example.rai", "#rain evap,daily,cumecs,mm") + " gives the rain column the unit cumecs" +
             depth + catchment},
        // The first node to read the evaporation column is the junction.
        {"a volume on the evaporation column", "#rain evap,daily,mm,ML",
         lead("jn_conf.txt", "example.rai", "#rain evap,daily,mm,ML") + " gives the evap column the unit ML" + depth +
             "a junction reads its evaporation as a depth from the column headed evap"},
        {"no rain column", "#evap,daily,mm",
         lead("ct_rural.txt", "example.rai", "#evap,daily,mm") + " names no rain column: " + catchment, rainOnly},
        {"a misspelt keyword over a column", "#rain egap,daily,mm,mm",
         "example.rai line 1: 'egap' is no column keyword " + keywords +
             " and the records hold 2 values where the head names 1 column - write the keyword of each column in the "
             "order of the values"},
        {"a word of no keyword before the rain", "#precip evap,daily,mm,mm",
         "example.rai line 1: 'precip' is no column keyword " + keywords +
             " and the records hold 2 values where the head names 1 column - write the keyword of each column in the "
             "order of the values"},
        {"a column no keyword names between two", "#rain snow evap,daily,mm,mm,mm",
         "example.rai line 1: 'snow' is no column keyword " + keywords +
             " and the records hold 3 values where the head names 2 columns - write the keyword of each column in the "
             "order of the values",
         snowColumn},
        {"a head naming fewer columns than the records hold", "#rain,daily,mm", "", nullptr,
         "example.rai's records hold 2 values; its line 1 names 1 column - the 2nd is read by no node\n" + noEvaporation,
         false},
        {"a rain-only station", "#rain,daily,mm", "", rainOnly, noEvaporation, false},
        {"an observed-data file as a wetland's rain file", "#rain evap,daily,mm,mm",
         lead("wt_marsh.txt", "obs.csv", "*flow,daily,Ml,code") + " gives the rain column the unit Ml" + depth +
             "a wetland reads its rain and evaporation as depths from the columns headed rain and evap",
         [](const hmtest::E2eProject& p) {
             p.write("obs.csv", {"*flow,daily,Ml,code", "1,1,1990,0.5,1"});
             p.setLine("wt_marsh.txt", nf::head::rainFile, "obs.csv");
         }},
        {"one column read as a depth and as a flow", "#rain evap,daily",
         "example.rai line 1 (#rain evap,daily): ct_rural.txt line 11 reads its rain column as a depth and "
         "txt_new.txt line 11 as a flow or a volume a day - one column cannot be both: give each its own file",
         [](const hmtest::E2eProject& p) {
             std::vector<std::string> inflow =
                 hmtest::crlfLines(hmtest::readFile(hmtest::exampleFolder().parent_path() / "files" / "txt_base.txt"));
             inflow.at(nf::head::rainFile) = "example.rai";
             p.write("txt_new.txt", inflow);
             hmtest::addNode(p.project(), "txt_new.txt");
         }},
    };
    const hmtest::E2eProject example = hmtest::E2eProject::example();
    ASSERT_EQ(example.run().exitCode, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        if (c.prepare) c.prepare(p);
        std::vector<std::string> rain = p.lines("example.rai");
        rain.at(0) = c.head;
        p.write("example.rai", rain);
        const auto before = fs::last_write_time(p / "example.rai");
        const hmtest::EngineRunResult result = p.run();
        if (c.refusal.empty()) {
            EXPECT_EQ(result.exitCode, 0) << result.messages;
            EXPECT_EQ(result.messages, c.messages);
            if (c.asTheExample) {
                EXPECT_EQ(p.read("asummary_new.csv"), example.read("asummary_new.csv"));
            }
            continue;
        }
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.messages, c.refusal + "\n");
        EXPECT_FALSE(fs::exists(p / "amonthly.csv"));
        EXPECT_EQ(fs::last_write_time(p / "example.rai"), before);
    }
}
