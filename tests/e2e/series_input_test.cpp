// The engine run on a project whose nodes take their weather from two daily station files
// that begin on different days and an evaporation file, with an observed series to compare
// with: the station lines of the set-up trace and the comparison file.

#include <gtest/gtest.h>

#include "support/e2e_project.h"

namespace fs = std::filesystem;

namespace {

// The series project with its second station, which begins on 25 December 1990 and runs
// to 5 January 1991 (a station's records a day are the project's).
struct SeriesProject : hmtest::E2eProject {
    SeriesProject() : hmtest::E2eProject("series_project") {
        write("raindata/hourly.rai", hmtest::seriesProjectLateStation());
    }
};

}  // namespace

TEST(SeriesInputEnd, StationsAlignedAndCompared) {
    const SeriesProject p;
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(result.status, "Program completed correctly\n");
    // The run starts on the later station's first day, 25 December 1990.
    EXPECT_EQ(p.read("asetup.csv"),
              "Drainage Path Sequence\r\n2\r\n1\r\n"
              "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n"
              "Individual rainfall station 1 daily.rai\r\nIndividual rainfall station 2 hourly.rai\r\n"
              "Calibration file- First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-1  First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-2  First record\r\n"
              "timestep=1 day=25 month=12 year=1990\r\n");
    EXPECT_EQ(p.read("acalibrate.csv"),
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
        // A station or evaporation file that a node names but the project lacks is an error of
        // the project: its status names the node file and the line that names it.
        {"missing station file", "daily.rai", 1, "Cant open (.rai) daily.rai (named by node 1, jn_day.txt line 10)\n",
         "Cant open (.rai) daily.rai (named by node 1, jn_day.txt line 10)"},
        {"missing evaporation file", "example.evp", 1,
         "Cant open (evp) example.evp (named by node 1, jn_day.txt line 11)\n",
         "Cant open (evp) example.evp (named by node 1, jn_day.txt line 11)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesProject p;
        fs::remove(p / c.remove);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
    }
}
