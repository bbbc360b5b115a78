// The engine run headless on two text inflow nodes: one releases a series' flow at a
// constant salinity, the other a constant inflow into the first, which mixes the two.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Lines of a result file from the first data line on (after the five head lines).
std::vector<std::string> dataLines(const fs::path& file, std::size_t count) {
    const std::string text = hmtest::readFile(file);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t i = 0; pos < text.size() && lines.size() < count; ++i) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) break;
        if (i >= 5) lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

}  // namespace

TEST(CatchmentRun, TextInflowsReleaseAndMix) {
    hmtest::TempDir dir;
    const fs::path project = dir / "data" / "proj";
    hmtest::copyFixture("catchment", project);
    hmtest::writeLines(dir / "program_init.txt",
                       {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
    // The flow series: 100, 0 and 25 on the first three days, then 50 a day to the end of 1991.
    std::vector<std::string> flow{"#rain,daily,mm"};
    const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int d = 20; d <= 31; ++d)
        flow.push_back(std::to_string(d) + ",12,1990," + (d == 20 ? "100" : d == 21 ? "0" : d == 22 ? "25" : "50"));
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= monthDays[m - 1]; ++d)
            flow.push_back(std::to_string(d) + "," + std::to_string(m) + ",1991,50");
    hmtest::writeLines(project / "flow.rai", flow);

    auto result = hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    EXPECT_FALSE(result.timedOut);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    // Series: node 1 items 1, 2, 3 and 24, node 2 item 2. Node 1 takes the series times 2
    // at 400 mg/L; node 2 adds 50 kL at 1000 mg/L. A day without series flow carries the
    // constant inflow's salinity alone.
    EXPECT_EQ(dataLines(project / "adaily.csv", 3),
              (std::vector<std::string>{"20-12-1990,200.00,250.0,520,50.0, 50.0,",
                                        "21-12-1990,0.00,50.0,1000,50.0, 50.0,",
                                        "22-12-1990,50.00,100.0,700,50.0, 50.0,"}));
    // The month mixes the days by their flow: 1060000 / 1750 = 605.7.
    EXPECT_EQ(dataLines(project / "amonthly.csv", 1),
              (std::vector<std::string>{"12-1990,1150.0, 1750.0, 606, 600.0, 600.0, "}));
}
