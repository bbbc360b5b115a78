// The engine run headless on a supply network: a text inflow fills a reservoir (node 2), and
// a tank (node 3) draws 200 kL a day from the reservoir at priority 1 and from an external
// store (node 4, up to 1000 kL a day) at priority 2. Every kilolitre the tank receives must have
// left one of its sources on the same day.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The series of projectmeta.txt line 16, in the order they stand in adaily.csv.
struct Day {
    std::string date;
    double reservoirVolume;     // 212
    double reservoirInflow;     // 224
    double reservoirSupplied;   // 215, supply from
    double tankSalinity;        // 313
    double tankReceived;        // 317, supply to
    double tankReceivedSalt;    // 318
    double tankVolume;          // 312
    double externalSupplied;    // 415, supply from
};

std::vector<Day> dailyRows(const fs::path& file) {
    std::vector<Day> days;
    const std::vector<std::string> lines = crlfLines(hmtest::readFile(file));
    for (std::size_t i = 5; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t comma = line.find(',');
        // Every field after the date is a number; the line ends with a comma.
        std::vector<double> v;
        for (std::size_t start = comma + 1, end; (end = line.find(',', start)) != std::string::npos;
             start = end + 1)
            v.push_back(std::strtod(line.substr(start, end - start).c_str(), nullptr));
        EXPECT_EQ(v.size(), 8u) << line;
        if (v.size() < 8) break;
        days.push_back({line.substr(0, comma), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    return days;
}

// The flow series: 100, 0 and 400 kL on the first three days of December 1990, then
// 150 kL a day to the end of 1991.
void writeFlowSeries(const fs::path& file) {
    std::vector<std::string> flow{"#rain,daily,mm"};
    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int d = 1; d <= 31; ++d)
        flow.push_back(std::to_string(d) + ",12,1990," + (d == 1 ? "100" : d == 2 ? "0" : d == 3 ? "400" : "150"));
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= monthDays[m - 1]; ++d)
            flow.push_back(std::to_string(d) + "," + std::to_string(m) + ",1991,150");
    hmtest::writeLines(file, flow);
}

}  // namespace

TEST(SupplyRun, TankDrawsFromReservoirThenExternalStore) {
    hmtest::TempDir dir;
    const fs::path project = dir / "data" / "proj";
    hmtest::copyFixture("supply", project);
    hmtest::writeLines(dir / "program_init.txt",
                       {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    writeFlowSeries(project / "flow.rai");

    auto result = hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    EXPECT_FALSE(result.timedOut);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Program completed correctly"), std::string::npos) << result.out;

    // Only the tank has supply links; its sequence number is 1.
    const std::vector<std::string> setup = crlfLines(hmtest::readFile(project / "asetup.csv"));
    const std::vector<std::string> expectedTrace{"Supply Path Sequence", "number of nodes being supplied = 1",
                                                 "nodesupplied,weight", "3,1"};
    auto at = std::find(setup.begin(), setup.end(), expectedTrace[0]);
    ASSERT_NE(at, setup.end());
    ASSERT_GE(setup.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at, at + 4), expectedTrace);

    const std::vector<Day> days = dailyRows(project / "adaily.csv");
    ASSERT_GE(days.size(), 365u);

    // The first eight days worked by hand. The tank asks 200 kL a day. Day 1: the
    // reservoir holds the 100 kL that arrived, too little, so it gives all and the external
    // store the other 100. Day 2: the reservoir is empty; the external store gives all 200.
    // From day 3 the reservoir can meet the request alone and priority 2 is not visited,
    // until day 8 when it holds only the day's 150 again. Salinities: inflow 400 mg/L,
    // external 200.
    struct Expected {
        const char* date;
        double resVolume, resIn, resOut, tankIn, tankVolume, extOut;
    };
    const Expected hand[] = {
        {"1-12-1990", 0, 100, 100, 200, 200, 100}, {"2-12-1990", 0, 0, 0, 200, 400, 200},
        {"3-12-1990", 200, 400, 200, 200, 600, 0}, {"4-12-1990", 150, 150, 200, 200, 800, 0},
        {"5-12-1990", 100, 150, 200, 200, 1000, 0}, {"6-12-1990", 50, 150, 200, 200, 1200, 0},
        {"7-12-1990", 0, 150, 200, 200, 1400, 0},  {"8-12-1990", 0, 150, 150, 200, 1600, 50},
    };
    for (std::size_t i = 0; i < std::size(hand); ++i) {
        const Expected& e = hand[i];
        const Day& d = days[i];
        SCOPED_TRACE(e.date);
        EXPECT_EQ(d.date, e.date);
        EXPECT_DOUBLE_EQ(d.reservoirVolume, e.resVolume);
        EXPECT_DOUBLE_EQ(d.reservoirInflow, e.resIn);
        EXPECT_DOUBLE_EQ(d.reservoirSupplied, e.resOut);
        EXPECT_DOUBLE_EQ(d.tankReceived, e.tankIn);
        EXPECT_DOUBLE_EQ(d.tankVolume, e.tankVolume);
        EXPECT_DOUBLE_EQ(d.externalSupplied, e.extOut);
    }
    // Mixed salinities: day 1 half and half, 300; day 2 the external water alone joins
    // 200 kL at 300; day 3 the reservoir's water joins 400 kL at 250; day 8 the two sources
    // again, (150 x 400 + 50 x 200) / 200. The external store keeps its salinity from day
    // to day.
    const double received[][2] = {{300, 300}, {200, 250}, {400, 300}};
    for (std::size_t i = 0; i < std::size(received); ++i) {
        EXPECT_EQ(days[i].tankReceivedSalt, received[i][0]) << days[i].date;
        EXPECT_EQ(days[i].tankSalinity, received[i][1]) << days[i].date;
    }
    EXPECT_EQ(days[7].tankReceivedSalt, 350);
    EXPECT_EQ(days.back().tankReceivedSalt, 350);

    // Every day of the run: what the tank received left its two sources that day, the
    // reservoir's volume moves by its inflow less its supply, the tank's by what it received.
    for (std::size_t i = 1; i < days.size(); ++i) {
        const Day& d = days[i];
        const Day& before = days[i - 1];
        SCOPED_TRACE(d.date);
        EXPECT_NEAR(d.tankReceived, d.reservoirSupplied + d.externalSupplied, 0.15);
        EXPECT_NEAR(d.reservoirVolume, before.reservoirVolume + d.reservoirInflow - d.reservoirSupplied, 0.15);
        EXPECT_NEAR(d.tankVolume, before.tankVolume + d.tankReceived, 0.15);
        EXPECT_NEAR(d.tankReceived, 200, 0.05);
    }
}
