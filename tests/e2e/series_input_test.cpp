// The engine run headless on a project whose nodes take their weather from a daily and an
// hourly station file and an evaporation file, with an observed series to compare with:
// the station lines of the set-up trace and the comparison file.

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct SeriesRun {
    hmtest::TempDir dir;
    fs::path project() const { return dir / "data" / "proj"; }

    SeriesRun() {
        hmtest::copyFixture("series_project", project());
        hmtest::writeLines(dir / "program_init.txt",
                           {dir.path().string(), (dir / "data").string(), (dir / "data").string(), "proj"});
        // The hourly station begins at hour 7 of 24 December 1990 and runs to 5 January 1991.
        std::vector<std::string> hourly{"#rain,hourly,mm"};
        for (int day = 24; day <= 36; ++day)
            for (int h = day == 24 ? 7 : 0; h < 24; ++h) {
                const int d = day <= 31 ? day : day - 31;
                const char* my = day <= 31 ? ",12,1990," : ",1,1991,";
                hourly.push_back(std::to_string(d) + "," + std::to_string(h) + my + "0.1");
            }
        hmtest::writeLines(project() / "raindata" / "hourly.rai", hourly);
    }
    hmtest::ProcessResult run() {
        return hmtest::runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 60);
    }
};

}  // namespace

TEST(SeriesInputEnd, StationsAlignedAndCompared) {
    SeriesRun r;
    auto result = r.run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "Program completed correctly\n");
    // The run starts on the hourly station's first whole day, 25 December 1990.
    EXPECT_EQ(hmtest::readFile(r.project() / "asetup.csv"),
              "Drainage Path Sequence\r\n2\r\n1\r\n"
              "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n"
              "Individual rainfall station 1 daily.rai\r\nIndividual rainfall station 2 hourly.rai\r\n"
              "Calibration file- First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-1  First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-2  First record\r\n"
              "timestep=24 day=25.958 hour=23 minute=0 month=12 year=1990\r\n");
    EXPECT_EQ(hmtest::readFile(r.project() / "acalibrate.csv"),
              "1\r\nWater Flow passing\r\nkL/d,kL/d\r\n"
              "25,12,1990,0.000,500.000,1\r\n26,12,1990,0.000,600.000,1\r\n27,12,1990,0.000,700.000,1\r\n"
              "28,12,1990,0.000,-1,9\r\n29,12,1990,0.000,900.000,1\r\n30,12,1990,0.000,1000.000,1\r\n"
              "31,12,1990,0.000,1100.000,1\r\n1,1,1991,0.000,1200.000,1\r\n2,1,1991,0.000,1300.000,1\r\n"
              "3,1,1991,0.000,1400.000,1\r\n4,1,1991,0.000,1500.000,1\r\n");
}

TEST(SeriesInputEnd, InputFailuresEndTheRunWithTheirStatusAndExitCode) {
    struct Case {
        const char* name;
        const char* remove;   // a fixture file to remove
        int exitCode;
        const char* status;   // status line on standard output
        const char* message;  // among the messages on standard error
    };
    const Case cases[] = {
        {"missing station file", "daily.rai", 3, "", "Cant open (.rai) daily.rai"},
        {"missing evaporation file", "example.evp", 1, "Cant open (evp) example.evp\n", "Cant open (evp) example.evp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesRun r;
        fs::remove(r.project() / c.remove);
        auto result = r.run();
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}
