// The engine run on a text inflow whose flow series holds values of every kind: flows far
// above any rain, in kL and in cumecs; values no flow can have, held at 0 with one message;
// a first record that cannot be read; records a day other than the project's; and a line far
// longer than any record.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/numbers.h"
#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// The catchment fixture's flow.rai: `head` (none when empty), then days from 20-12-1990 to
// the end of 1991, with `first` for the first three days' values and 1 after them.
std::vector<std::string> flowSeries(const std::string& head, const std::vector<std::string>& first) {
    return hmtest::dailyStation(head, {20, 12, 1990}, {31, 12, 1991}, [&](const hmtest::StationDay& d) {
        return d.index < first.size() ? first[d.index] : std::string("1");
    });
}

// The first value of the first daily line: node 1's flow, the series times its factor 2.
double firstDailyFlow(const hmtest::E2eProject& p) {
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    if (daily.empty()) return -1.0;
    const std::string& line = daily.front();
    const std::size_t from = line.find(',') + 1;
    return hm::strToFloat(line.substr(from, line.find(',', from) - from));
}

constexpr const char* kNamedBy = " (named by node 1, ti_flow.txt line 10)";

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
         "flow.rai line 1 (20-12-1990): rate 3e+10 is beyond the largest a project can hold (2e+10 kL a day)"},
        // Millimetres are held to the rain bound whatever node reads them.
        {"mm", "#rain,daily,mm", "50000", 1, -1.0,
         "flow.rai line 1 (20-12-1990): rain 50000 is beyond the largest a project can hold (5000 mm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", flowSeries(c.head, {c.value}));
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
         "flow.rai line 2 (21-12-1990): rain -5 is no value of 0 or more and is held at 0; 4 lines of the file hold "
         "such values, all held at 0"},
        {"text first", {"x1"},
         "flow.rai line 1 (20-12-1990): rain x1 is no value of 0 or more and is held at 0; 1 line of the file holds "
         "such values, all held at 0"},
        {"exponent form", {"5e1", "2.5E+1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", flowSeries("#rain,daily,mm", c.first));
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.status, "Program completed correctly\n");
        if (c.message.empty()) {
            EXPECT_EQ(result.messages.find("held at 0"), std::string::npos) << result.messages;
            EXPECT_NEAR(firstDailyFlow(p), 100.0, 1e-6);
            continue;
        }
        EXPECT_EQ(result.messages, c.message + kNamedBy + "\n");
        EXPECT_TRUE(p.nonFiniteLines().empty());
    }
    // The held values are 0 in the results, the others as read.
    hmtest::E2eProject p("catchment");
    p.write("flow.rai", flowSeries("#rain,daily,mm", {"4", "-5", "nan"}));
    ASSERT_EQ(p.run().exitCode, 0);
    const std::vector<std::string> daily = hmtest::resultLines(p / "adaily.csv");
    ASSERT_GE(daily.size(), 3u);
    EXPECT_EQ(daily[0].substr(0, daily[0].find(',', 11)), "20-12-1990,8.00");
    EXPECT_EQ(daily[1].substr(0, daily[1].find(',', 11)), "21-12-1990,0.00");
    EXPECT_EQ(daily[2].substr(0, daily[2].find(',', 11)), "22-12-1990,0.00");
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
         std::string("flow.rai line 1: Error in first line of rainfall file") + kNamedBy},
        {"first record of no date", {"#rain,daily,kL", "40,13,1990,1"},
         std::string("flow.rai line 1: Error in first line of rainfall file") + kNamedBy},
        {"hourly records in a daily project", hourly,
         std::string("flow.rai line 0: the station gives 24 records a day but the project runs with 1 record a day "
                     "(projectmeta.txt line 8) - the station cannot be used") +
             kNamedBy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        p.write("flow.rai", c.lines);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1) << result.messages;
        EXPECT_EQ(result.status, c.status + "\n");
        EXPECT_EQ(result.messages, c.status + "\n");
    }
}

TEST(StationValues, ADailyStationInAnHourlyProjectIsRefusedByName) {
    hmtest::E2eProject p("catchment");
    p.write("flow.rai", flowSeries("#rain,daily,kL", {}));
    hmtest::setLine(p / "projectmeta.txt", 8, "24");
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.status,
              std::string("flow.rai line 0: the station gives 1 record a day but the project runs with 24 records a "
                          "day (projectmeta.txt line 8) - the station cannot be used") +
                  kNamedBy + "\n");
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
              "flow.rai line 2 is far longer than any valid line (at most 65536 characters) - the file is not read "
              "on\n");
}
