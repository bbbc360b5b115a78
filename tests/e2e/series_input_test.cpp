// The engine run on a project whose nodes take their weather from two daily station files
// that begin on different days and an evaporation file, with an observed series to compare
// with: the station lines of the set-up trace and the comparison file. Then stations of
// another step than the project's, stations that end at or before the last assessed day, and
// the run period and the records against the example's series files, with a calibration and
// without.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace fs = std::filesystem;

namespace {

// The series project with its second station, which begins on 25 December 1990 and runs
// to 5 January 1992 (a station's records a day are the project's).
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
              "Drainage Path Sequence\r\n2\r\n3\r\n1\r\n"
              "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n"
              "Individual rainfall station 1 daily.rai\r\nIndividual rainfall station 2 hourly.rai\r\n"
              "Calibration file- First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-1  First record\r\ntimestep=1 day=25 month=12 year=1990\r\n"
              "Rainfile file-2  First record\r\n"
              "timestep=1 day=25 month=12 year=1990\r\n");
    // Its first comparison lines, from the first day of the run: the rural catchment's flow
    // beside the observed flow.
    const std::string firstLines = "3\r\nWater Flow passing\r\nkL/d,kL/d\r\n"
              "25,12,1990,8292.440,500.000,1\r\n26,12,1990,10284.805,600.000,1\r\n27,12,1990,9736.578,700.000,1\r\n"
              "28,12,1990,8360.797,-1,9\r\n29,12,1990,6889.392,900.000,1\r\n30,12,1990,5597.091,1000.000,1\r\n"
              "31,12,1990,4555.363,1100.000,1\r\n1,1,1991,3752.762,1200.000,1\r\n2,1,1991,3150.018,1300.000,1\r\n"
              "3,1,1991,2703.739,1400.000,1\r\n";
    EXPECT_EQ(p.read("acalibrate.csv").substr(0, firstLines.size()), firstLines);
}

// A refused run, after a completed one, leaves every file of the folder as that run left
// it, its set-up trace and calibration file among them.
TEST(SeriesInputEnd, InputFailuresEndTheRunWithTheirStatusAndExitCode) {
    struct Case {
        const char* name;
        const char* remove;   // a fixture file to remove, or nullptr
        const char* period;   // projectmeta.txt's run period line, or nullptr
        int exitCode;
        std::string status;   // status line on standard output
        std::string message;  // among the messages on standard error
    };
    const std::string noYear = hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) +
                               ": the run period 011990011990000 assesses no year (000 years)";
    const Case cases[] = {
        // A station or evaporation file that a node names but the project lacks is an error of
        // the project: its status names the node file and the line that names it.
        {"missing station file", "daily.rai", nullptr, 1,
         "Cant open (.rai) daily.rai: No such file or directory (named by node 1, jn_day.txt line 11)\n",
         "Cant open (.rai) daily.rai: No such file or directory (named by node 1, jn_day.txt line 11)"},
        {"missing evaporation file", "example.evp", nullptr, 1,
         "Cant open (evp) example.evp: No such file or directory (named by node 1, jn_day.txt line 12)\n",
         "Cant open (evp) example.evp: No such file or directory (named by node 1, jn_day.txt line 12)"},
        {"no year assessed", nullptr, "011990011990000", 1, "Cannot read the project settings: " + noYear + "\n",
         noYear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesProject p;
        ASSERT_EQ(p.run().exitCode, 0);
        ASSERT_TRUE(fs::exists(p / "asetup.csv"));
        ASSERT_TRUE(fs::exists(p / "acalibrate.csv"));
        if (c.remove) fs::remove(p / c.remove);
        if (c.period) p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, c.period);
        const auto completed = hmtest::folderFiles(p.project());
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
        EXPECT_TRUE(hmtest::folderFiles(p.project()) == completed);
    }
}

namespace {

namespace nf = hm::nodefile;

// 1991 day by day: 12 mm of rain every third day, 3 mm of evaporation every day.
bool seriesWetDay(const hmtest::StationDay& d) { return d.index % 3 == 0; }

// The rain of 1991 as a daily station (head "#rain,daily,mm") or as 24 hourly records a day,
// each a 24th of the day's, up to `last`.
std::vector<std::string> seriesRainStation(bool hourly, hmtest::StationDay last = {31, 12, 1991}) {
    const std::vector<std::string> days =
        hmtest::dailyStation("", {1, 1, 1991}, last, [](const hmtest::StationDay& d) {
            return std::string(seriesWetDay(d) ? "12" : "0");
        });
    if (!hourly) {
        std::vector<std::string> lines{"#rain,daily,mm"};
        lines.insert(lines.end(), days.begin(), days.end());
        return lines;
    }
    std::vector<std::string> lines{"#rain,hourly,mm"};
    for (const std::string& day : days) {
        // "d,m,y,rain" into "d,h,m,y,rain/24"
        const std::size_t first = day.find(','), last_ = day.rfind(',');
        const std::string rain = day.substr(last_ + 1) == "12" ? "0.5" : "0";
        for (int h = 0; h < 24; ++h)
            lines.push_back(day.substr(0, first) + "," + std::to_string(h) + day.substr(first, last_ - first) + "," +
                            rain);
    }
    return lines;
}

// Two rural catchments of 100 ha of model 1 on the catchment fixture, both draining out of the
// project, assessed over 1991: ct_h takes its rain from rain.rai (`hourlyRain`: 24 records a
// day), ct_d its rain and evaporation from the daily clim.rai; the project runs with
// `stepsPerDay` records a day and `subSteps` sub-steps (0: as many as records). Annual
// series: items 1 and 8 of ct_h, items 1, 8 and 21 of ct_d.
void writeRainSteps(const hmtest::E2eProject& p, int stepsPerDay, bool hourlyRain, int subSteps = 0) {
    p.write("catch.txt", {"1", "1,100,5,20,0.05,0.5,1,0,0.5,0.5,0,0.7,0,0,0,0,model set"});
    p.write("rain.rai", seriesRainStation(hourlyRain));
    p.write("clim.rai", hmtest::dailyStation("#rain evap,daily,mm,mm", {1, 1, 1991}, {31, 12, 1991},
                                             [](const hmtest::StationDay& d) {
                                                 return std::string(seriesWetDay(d) ? "12,3" : "0,3");
                                             }));
    int node = 0;
    for (const char* rain : {"rain.rai", "clim.rai"}) {
        ++node;
        p.write(node == 1 ? "ct_h.txt" : "ct_d.txt",
                hmtest::nodeFileLines(37, {{nf::head::nodeNumber, std::to_string(node)},
                                           {nf::head::formatYear, "2020"},
                                           {nf::head::keyword, "rural"},
                                           {nf::head::kindWord, "catchment"},
                                           {nf::head::rainFile, rain},
                                           {nf::head::evapFile, "none"},
                                           {nf::head::calibrationFile, "none"},
                                           {nf::head::fevaFile, "none"},
                                           {nf::head::powerNode, "9999"},
                                           {nf::head::rainFactor, "1.0"},
                                           {nf::head::dataFileFlags, "0,1:"},
                                           {nf::head::drainTo, "9999"},
                                           {nf::rural::secondNode, "9999"},
                                           {nf::catchment::routing, "1,0.5,1.0,0.0,2:"},
                                           {nf::rural::areaHa, "100"},
                                           {nf::rural::parameterSet, "1"},
                                           {nf::rural::salinityCoefficients, "0,0,0:"},
                                           {nf::rural::constantSalinity, "300"},
                                           {nf::rural::qualityCode, "1"},
                                           {nf::rural::soilStore, "20"},
                                           {nf::rural::groundStore, "10"},
                                           {nf::rural::baseflowSalinity, "500"},
                                           {nf::rural::saltFactor, "30"}}));
    }
    p.write("features.txt", {"2", "ct_h.txt", "ct_d.txt"});
    p.write("source.txt", {"0"});
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
    p.setLine("projectmeta.txt", hm::projectmeta::kStepsPerDayLine, std::to_string(stepsPerDay));
    p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(subSteps > 0 ? subSteps : stepsPerDay));
    p.setLine("projectmeta.txt", hm::projectmeta::kOutputPresetLine, "1");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine, "5,101,108,201,208,221:");
}

// ct_h has no evaporation file of its own and its station rain.rai no evap column.
const char* const kCtHWithoutEvaporation =
    "ct_h.txt takes its evaporation from rain.rai, which has no evap column: it runs without evaporation\n";

// Columns 16 (the node's rain, mm a year) and 17 (the rain reaching the catchment, mm a year
// over its area) of the water summary row `label`; empty when there is no such row.
std::vector<double> seriesSummaryRain(const hmtest::E2eProject& p, const std::string& label) {
    for (const std::string& line : p.lines("asummary_new.csv")) {
        if (line.rfind(label + ".  ", 0) != 0) continue;
        std::vector<double> columns;
        for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', comma + 1))
            columns.push_back(std::strtod(line.c_str() + comma + 1, nullptr));
        if (columns.size() < 17) return {};
        return {columns[15], columns[16]};
    }
    return {};
}

}  // namespace

// A station serves a project whose records a day are a multiple or a whole part of its own:
// a daily station in runs of 4 and 24 records a day, an hourly gauge in a daily run, daily
// evaporation beside hourly rain. The rain reaching each catchment, and the daily station's
// evaporation, are those of the daily run, whatever the sub-steps the day's records are
// taken in (fewer than the records: each sub-step takes the records of its hours); every
// balance closes.
TEST(SeriesInputSteps, StationsOfAnyFittingStepCarryTheirWater) {
    struct Case {
        const char* name;
        int stepsPerDay;
        bool hourlyRain;
        int subSteps = 0;
    };
    const Case cases[] = {
        {"hourly gauge in a daily run", 1, true},
        {"daily stations at 4 records a day", 4, false},
        {"daily stations at 4 records a day in 1 sub-step", 4, false, 1},
        {"daily stations at 4 records a day in 2 sub-steps", 4, false, 2},
        {"daily stations at 4 records a day in 12 sub-steps", 4, false, 12},
        {"hourly gauge at 4 records a day in 2 sub-steps", 4, true, 2},
        {"daily stations at 24 records a day", 24, false},
        {"daily evaporation beside hourly rain", 24, true},
    };
    hmtest::E2eProject daily("catchment");
    writeRainSteps(daily, 1, false);
    const hmtest::EngineRunResult reference = daily.run();
    ASSERT_EQ(reference.exitCode, 0) << reference.status << reference.messages;
    const std::vector<hmtest::ResultRow> dailyYear = hmtest::resultRows(daily / "aannual.csv");
    ASSERT_EQ(dailyYear.size(), 1u);
    ASSERT_EQ(dailyYear[0].values.size(), 5u);
    // 122 wet days of 12 mm; 365 days of 3 mm.
    EXPECT_NEAR(dailyYear[0].values[0], 1464.0, 0.1);
    EXPECT_NEAR(dailyYear[0].values[2], 1464.0, 0.1);
    EXPECT_NEAR(dailyYear[0].values[4], 1095.0, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        writeRainSteps(p, c.stepsPerDay, c.hourlyRain, c.subSteps);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        // ct_h has no evaporation file of its own and its station no evap column.
        EXPECT_EQ(result.messages, kCtHWithoutEvaporation);
        const std::vector<hmtest::ResultRow> year = hmtest::resultRows(p / "aannual.csv");
        ASSERT_EQ(year.size(), 1u);
        ASSERT_EQ(year[0].values.size(), 5u);
        EXPECT_NEAR(year[0].values[0], dailyYear[0].values[0], 0.1);  // ct_h's rain
        EXPECT_NEAR(year[0].values[2], dailyYear[0].values[2], 0.1);  // ct_d's rain
        EXPECT_NEAR(year[0].values[4], dailyYear[0].values[4], 0.5);  // ct_d's evaporation
        EXPECT_GT(year[0].values[1], 0.0);                            // both make runoff
        EXPECT_GT(year[0].values[3], 0.0);
        for (const char* label : {"ct_h", "ct_d"}) {
            SCOPED_TRACE(label);
            const std::vector<double> rain = seriesSummaryRain(p, label);
            const std::vector<double> dailyRain = seriesSummaryRain(daily, label);
            ASSERT_EQ(rain.size(), 2u);
            ASSERT_EQ(dailyRain.size(), 2u);
            EXPECT_NEAR(rain[0], dailyRain[0], 0.1);
            EXPECT_NEAR(rain[1], dailyRain[1], 0.1);
            EXPECT_NEAR(rain[1], 1464.0, 0.1);
        }
        const hmtest::AuditReport audit = p.audit();
        EXPECT_EQ(audit.nodesChecked, 2);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

// The stations need to reach only the last assessed day (here 31 December 1991): the days
// the run would go on past it run as far as the records go, and the last assessed year is
// written and counted. A station that ends before that day is refused before the run,
// naming its first and last days and the run period, and leaves no result file.
TEST(SeriesInputEnd, StationsNeedToReachOnlyTheLastAssessedDay) {
    struct Case {
        const char* name;
        hmtest::StationDay last;  // rain.rai's last record
        bool hourly;
        int exitCode;
        const char* status;
    };
    const std::string refusal = "Data sequence rain.rai runs from 1-1-1990 to 30-11-1991 - the run period 1-1-1990 to "
                                "31-12-1991 (" + hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) +
                                ") holds days after its last day\n";
    const char* endsBefore = refusal.c_str();
    const Case cases[] = {
        {"daily, ends on the last assessed day", {31, 12, 1991}, false, 0, "Program completed correctly\n"},
        {"daily, ends two days later", {2, 1, 1992}, false, 0, "Program completed correctly\n"},
        {"hourly, ends on the last assessed day", {31, 12, 1991}, true, 0, "Program completed correctly\n"},
        {"daily, ends a month before", {30, 11, 1991}, false, 1, endsBefore},
        {"hourly, ends a month before", {30, 11, 1991}, true, 1, endsBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("catchment");
        writeRainSteps(p, c.hourly ? 24 : 1, c.hourly);
        // Two assessed years, 1990 and 1991; the evaporation station reaches past them.
        p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011990011990002");
        std::vector<std::string> rain = seriesRainStation(c.hourly, c.last);
        const std::vector<std::string> year1990 =
            hmtest::dailyStation("", {1, 1, 1990}, {31, 12, 1990}, [](const hmtest::StationDay&) { return "1"; });
        std::vector<std::string> lines{rain.front()};
        for (const std::string& d : year1990) {
            if (!c.hourly) {
                lines.push_back(d);
                continue;
            }
            const std::size_t first = d.find(','), last = d.rfind(',');
            for (int h = 0; h < 24; ++h)
                lines.push_back(d.substr(0, first) + "," + std::to_string(h) + d.substr(first, last - first) + ",0.5");
        }
        lines.insert(lines.end(), rain.begin() + 1, rain.end());
        p.write("rain.rai", lines);
        p.write("clim.rai", hmtest::dailyStation("#rain evap,daily,mm,mm", {1, 1, 1990}, {10, 1, 1992},
                                                 [](const hmtest::StationDay&) { return std::string("1,3"); }));
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode) << result.messages;
        EXPECT_EQ(result.status, c.status);
        const std::vector<hmtest::ResultRow> years = hmtest::resultRows(p / "aannual.csv");
        if (c.exitCode != 0) {
            // A run that ends with an error writes no result file of its own.
            EXPECT_TRUE(years.empty());
            continue;
        }
        EXPECT_EQ(result.messages, kCtHWithoutEvaporation);
        ASSERT_EQ(years.size(), 2u);
        EXPECT_NEAR(years[1].values[0], 1464.0, 0.1);  // ct_h's rain of 1991, whole
        const std::vector<std::string> summary = p.lines("asummary_new.csv");
        ASSERT_GE(summary.size(), 4u);
        EXPECT_NE(summary[3].find("over 2 yrs"), std::string::npos) << summary[3];
        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
    }
}

namespace {

// Where a series file of the example ends: its last record's day, and a line after it (an
// empty line, as an editor often leaves one, or a spreadsheet's empty row of separators); or
// the file holds its head line alone (`last` is then not read). Its last record may be
// doubled, its first may come later than the example's, and one record's date may be written
// otherwise (the record whose line begins `typo.first` begins `typo.second` instead).
struct SeriesEnd {
    hmtest::StationDay last;
    std::optional<std::string> lineAfter{};
    bool noRecord = false;
    bool lastDoubled = false;
    std::optional<hmtest::StationDay> first{};
    std::pair<std::string, std::string> typo{};
};

// The inputs of a run of the example.
struct ExampleInputs {
    // The example with a calibration on its rural catchment: obs.csv, daily flows from
    // 1-1-1990 (or 24 hourly records a day) to this end, named on the node's line by a full
    // path that is found in the project folder, its observed data in place of the example's
    // last result series.
    std::optional<SeriesEnd> observed{};
    bool hourlyObserved = false;
    // example.rai cut after this end.
    std::optional<SeriesEnd> rain{};
    // A second station, st2.rai, a copy of example.rai cut after this end, gives the rural
    // catchment its weather.
    std::optional<SeriesEnd> second{};
};

// The records of a series file (after its head) as `end` leaves them.
void endRecords(std::vector<std::string>& records, const SeriesEnd& end) {
    if (!end.typo.first.empty()) {
        const auto at = std::find_if(records.begin(), records.end(),
                                     [&end](const std::string& l) { return l.rfind(end.typo.first, 0) == 0; });
        if (at != records.end()) *at = end.typo.second + at->substr(end.typo.first.size());
    }
    if (end.first) {
        const hmtest::StationDay& d = *end.first;
        const std::string firstRecord =
            std::to_string(d.day) + "," + std::to_string(d.month) + "," + std::to_string(d.year) + ",";
        records.erase(records.begin() + 1, std::find_if(records.begin() + 1, records.end(), [&](const std::string& l) {
                          return l.rfind(firstRecord, 0) == 0;
                      }));
    }
    if (end.noRecord) records.resize(1);
    if (end.lastDoubled) records.push_back(records.back());
    if (end.lineAfter) records.push_back(*end.lineAfter);
}

void writeExampleInputs(const hmtest::E2eProject& p, const ExampleInputs& in) {
    if (in.observed) {
        const std::string value = in.hourlyObserved ? "0.02,1" : "0.5,1";
        std::vector<std::string> days = hmtest::dailyStation(
            "", {1, 1, 1990}, in.observed->last, [&value](const hmtest::StationDay&) { return value; });
        std::vector<std::string> obs{in.hourlyObserved ? "*flow,hourly,Ml,code" : "*flow,daily,Ml,code"};
        for (const std::string& d : days) {
            if (!in.hourlyObserved) {
                obs.push_back(d);
                continue;
            }
            // "d,m,y,v,q" into "d,h,m,y,v,q"
            const std::size_t first = d.find(',');
            for (int h = 0; h < 24; ++h) obs.push_back(d.substr(0, first) + "," + std::to_string(h) + d.substr(first));
        }
        endRecords(obs, *in.observed);
        p.write("obs.csv", obs);
        p.setLine("ct_rural.txt", nf::head::calibrationFile, "C:\\obs\\obs.csv");
        p.setLine("ct_rural.txt", nf::head::dataFileFlags, "1,1:");
        const std::string series = p.lines("projectmeta.txt").at(hm::projectmeta::kFirstPresetLine);
        const std::size_t last = series.find_last_of(',');
        p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine,
                  series.substr(0, last + 1) + std::to_string(hmtest::exampleNodeNumber("ct_rural.txt") * 100 + hm::item::observedData) + ":");
    }
    // A copy of example.rai as `end` leaves it.
    auto rainAsEnded = [&p](const SeriesEnd& end) {
        std::vector<std::string> rain = p.lines("example.rai");
        const hmtest::StationDay& d = end.last;
        const std::string lastRecord =
            std::to_string(d.day) + "," + std::to_string(d.month) + "," + std::to_string(d.year) + ",";
        const auto at = std::find_if(rain.begin(), rain.end(),
                                     [&lastRecord](const std::string& l) { return l.rfind(lastRecord, 0) == 0; });
        if (at != rain.end()) rain.erase(at + 1, rain.end());
        endRecords(rain, end);
        return rain;
    };
    if (in.second) {
        p.write("st2.rai", rainAsEnded(*in.second));
        p.setLine("ct_rural.txt", nf::head::rainFile, "st2.rai");
    }
    if (in.rain) p.write("example.rai", rainAsEnded(*in.rain));
}

// Whether every series file of the inputs holds a record.
bool holdsRecords(const ExampleInputs& in) {
    return !(in.observed && in.observed->noRecord) && !(in.rain && in.rain->noRecord) &&
           !(in.second && in.second->noRecord);
}

// The files of the folder after a run, by name, but for the series files the inputs change.
std::map<std::string, std::string> resultFilesOf(const hmtest::E2eProject& p) {
    std::map<std::string, std::string> files;
    for (const auto& [name, text] : hmtest::folderFiles(p.project()))
        if (name != "obs.csv" && name != "example.rai" && name != "st2.rai") files[name] = text;
    return files;
}

// Every file of a folder with its modification time.
std::map<std::string, fs::file_time_type> folderTimes(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) times[fs::relative(entry.path(), folder).generic_string()] = entry.last_write_time();
    return times;
}

}  // namespace

// The run period against the example's series files: the rain file (1-1-1990 to 10-1-1996) and,
// with a calibration, the observed file. A period with no day of a file, before it or after it,
// or a file with no record, is refused before any result file is opened, naming the file, its
// first and last dates (or that it holds no record), the period and projectmeta.txt's line; a
// period no run can be made of (no year assessed, a month or a year outside its range) is
// refused naming projectmeta.txt's line and the field as written. Either leaves every file of
// the folder as the last completed run left it, the set-up trace and the calibration file among
// them (a file with no record makes no run before it, and its refusal makes no file). A period
// that starts before the file runs from its first day, which is named once. An observed file
// ends a run as the rain file does: one that holds the period's last day gives the years of one
// that holds a day more; one that ends inside the period ends the run there, closing the month
// of its last day, named once. A rain file that ends on the period's last day gives the years
// and the summaries of one that runs past it; one that ends inside the period is refused, and
// so are days that assess no whole year however the files cut them. A file whose last record
// is followed by a line of no record gives the results of the file without it. Every record the
// run reads is judged before the run, its day, month, year and hour: one out of step is refused
// at its line, every file kept; a line after the last day the run reads is not read, whichever
// file ends the days the run reads, and a refusal of the period names the period, whatever the
// file holds after that day. A first record out of step with the records after it is named at
// its own line; a date is quoted as written. The assessed years are counted from the run's first
// day: a period whose first assessment year began before a later first day of the rain file and
// that assesses none after it is refused; a first assessed year that starts after its month's
// first day is named once, with its days.
TEST(SeriesInputEnd, TheRunPeriodAgainstTheSeriesFiles) {
    struct Case {
        const char* name;
        const char* period;  // projectmeta.txt's run period line
        ExampleInputs inputs;
        int exitCode;
        std::string status, messages;
        const char* periodHas = nullptr;  // completed: in the summary's period line
        const char* lastMonth = nullptr;  // completed: the date of amonthly.csv's last row
        // Completed: a run whose result files (those named, or every one) are these.
        std::optional<ExampleInputs> sameAs{};
        std::vector<std::string> compared{};
    };
    auto refusal = [](const std::string& file, const std::string& fileDays, const std::string& period) {
        return "Data sequence " + file + " runs from " + fileDays + " - the run period " + period + " (" +
               hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) + ") holds none of its days\n";
    };
    const std::string before = refusal("example.rai", "1-1-1990 to 10-1-1996", "1-1-1980 to 31-12-1985");
    const std::string afterRain = refusal("example.rai", "1-1-1990 to 10-1-1996", "1-1-2000 to 31-12-2005");
    const std::string afterObserved = refusal("obs.csv", "1-1-1990 to 31-12-1992", "1-1-1993 to 31-12-1995");
    auto noRecord = [](const std::string& file) {
        return "Data sequence " + file + " holds no record - the run period 1-1-1990 to 31-12-1995 (" +
               hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) + ") holds none of its days\n";
    };
    const std::string noRain = noRecord("example.rai");
    const std::string noObserved = noRecord("obs.csv");
    const std::string settings = "Cannot read the project settings: ";
    auto period = [](const std::string& line, const std::string& why) {
        return hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) + ": the run period " + line + " " +
               why + "\n";
    };
    const std::string noYear = period("011990011991000", "assesses no year (000 years)");
    const std::string month13 = period("131988011990005", "starts in month 13, which is no month from 1 to 12");
    const std::string year0 = period("010000010000005", "starts in year 0000, which is no year from 1800 to 9999");
    const std::string assessedMonth0 =
        period("011990001991005", "assesses from month 00, which is no month from 1 to 12");
    const std::string assessedYear =
        period("011990011000005", "assesses from year 1000, which is no year from 1800 to 9999");
    const std::string endsBefore =
        period("011990011985002", "assesses no year: its assessment ends 1-1-1987, before the run starts 1-1-1990");
    const std::string afterTheStart =
        period("061990011990001", "assesses no year: its first assessment year after the run's start 1-6-1990 begins "
                                  "1-1-1991, when the assessment ends");
    // A record out of step, at its editor line, with its date as written and the day expected.
    auto fault = [](const char* lead, const std::string& file, std::size_t line, const std::string& written,
                    const std::string& expected, const char* what = "day") {
        return std::string(lead) + " in " + hm::FileLine(file, line) + ": the record's date " + written +
               " is not the " + what + " that follows the record before (" + expected + " expected)\n";
    };
    // The record of 15-6-1992 stands on the same line of the rain file and the daily observed file.
    const std::size_t june15 = 897;
    const std::string rainMonth = fault("Data sequence problem", "example.rai", june15, "15-7-1992", "15-6-1992");
    const std::string rainYear = fault("Data sequence problem", "example.rai", june15, "15-6-1993", "15-6-1992");
    const std::string observedMonth =
        fault("Calibration sequence problem", "obs.csv", june15, "15-7-1992", "15-6-1992");
    const std::string observedYear = fault("Calibration sequence problem", "obs.csv", june15, "15-6-1993", "15-6-1992");
    const std::string observedHour = fault("Calibration sequence problem", "obs.csv", 1 + 24 * (june15 - 1) + 3,
                                           "15-6-1992 hour 4", "15-6-1992 hour 3", "hour");
    const std::string observedDoubled =
        fault("Calibration sequence problem", "obs.csv", 2192, "31-12-1995", "1-1-1996");
    const std::string observedHour24 = fault("Calibration sequence problem", "obs.csv", 1 + 24 * (june15 - 1) + 23,
                                             "15-6-1992 hour 24", "15-6-1992 hour 23", "hour");
    // A Ctrl-Z inside a field, shown as an editor shows it.
    const std::string observedHourCtrlZ = fault("Calibration sequence problem", "obs.csv", 1 + 24 * (june15 - 1) + 23,
                                                "15-6-1992 hour 2^Z3", "15-6-1992 hour 23", "hour");
    const std::string rainYearCtrlZ = fault("Data sequence problem", "example.rai", june15, "15-6-19^Z92", "15-6-1992");
    const std::string rainWord = "Data sequence problem in " + hm::FileLine("example.rai", june15) +
                                 ": the record's date end is no date of the calendar (15-6-1992 expected)\n";
    // A first record out of step with the two after it, at its own line.
    auto firstFault = [](const char* lead, const std::string& file, const std::string& written,
                         const std::string& expected, const char* what = "day") {
        return std::string(lead) + " in " + hm::FileLine(file, 1) + ": the record's date " + written + " is not the " +
               what + " before the records after it (" + expected + " expected)\n";
    };
    // A first record that can stand before the records after it leaves a gap, named at the
    // record after the gap.
    const std::string rainFirst = "Data sequence problem in " + hm::FileLine("example.rai", 2) +
                                  ": 2-1-1990 follows 1-1-1969 - 2-1-1969 to 1-1-1990 are missing\n";
    const std::string observedFirstHour =
        firstFault("Calibration sequence problem", "obs.csv", "1-1-1990 hour 5", "1-1-1990 hour 0", "hour");
    auto cut = [](const std::string& file, const std::string& fileDays, const std::string& days, const char* how) {
        return "Data sequence " + file + " runs from " + fileDays + " - the run period " + days + " (" +
               hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) + ") " + how + "\n";
    };
    const std::string rainEndsInside =
        cut("example.rai", "1-1-1990 to 30-11-1995", "1-1-1990 to 31-12-1995", "holds days after its last day");
    const std::string assessedAfterObserved =
        cut("obs.csv", "1-1-1990 to 31-12-1995", "1-1-1995 to 31-12-1996", "assesses no whole year of its days");
    const std::string lateRain =
        cut("example.rai", "1-6-1995 to 10-1-1996", "1-6-1995 to 31-12-1995", "assesses no whole year of its days");
    // A word line after the last record is no day.
    const std::string lateRainEnd = lateRain;
    const std::string assessedBeforeRain =
        cut("example.rai", "1-1-1990 to 10-1-1996", "1-1-1990 to 30-6-1990", "assesses no whole year of its days");
    const std::string completed = "Program completed correctly\n";
    const char* example = "011990011991005";
    const ExampleInputs observedToTheEnd{SeriesEnd{{31, 12, 1995}}};
    const ExampleInputs rainToTheEnd{std::nullopt, false, SeriesEnd{{31, 12, 1995}}};
    const ExampleInputs bothToTheEnd{SeriesEnd{{31, 12, 1995}}, false, SeriesEnd{{31, 12, 1995}}};
    // The rain of 4-1-1996, after the other station's last day, written in another year.
    const SeriesEnd rainTypoAfterSecond{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"4,1,1996,", "4,1,1969,"}};
    const SeriesEnd rainToJanuary2{{2, 1, 1996}};
    const ExampleInputs secondToJanuary2{std::nullopt, false, std::nullopt, rainToJanuary2};
    const char* startMoved = "The run period starts 1-1-1990, before the first day of example.rai: the run starts ";
    // A line far too long on 1-1-1996 (line 2193 of the rain file): it is judged where the run
    // reads it, on the days after the last assessed day, and not where the observed series
    // ends the run before it.
    const std::string longLine = "1,1,1996," + std::string(100000, '1') + ",";
    const SeriesEnd rainLongLine{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"1,1,1996,", longLine}};
    const std::string tooLong = hm::FileLine("example.rai", 2192) +
                                " is far longer than any valid line (at most 65536 characters) - the file is not read on\n";
    const Case cases[] = {
        {"a period before the file", "011980011981005", {}, 1, before, before},
        {"a period starting before the file", "011985011990002", {}, 0, completed,
         "The run period starts 1-1-1985, before the first day of example.rai: the run starts 1-1-1990\n",
         "1990-1992"},
        {"a period after the rain file", "012000012001005", {}, 1, afterRain, afterRain},
        {"a period after the observed file", "011993011994002", {SeriesEnd{{31, 12, 1992}}}, 1, afterObserved,
         afterObserved},
        {"a rain file with its head alone, an empty line after it", example,
         {std::nullopt, false, SeriesEnd{{}, "", true}}, 1, noRain, noRain},
        {"an observed file with its head alone", example, {SeriesEnd{{}, std::nullopt, true}}, 1, noObserved,
         noObserved},
        {"no year assessed", "011990011991000", {}, 1, settings + noYear, noYear},
        {"start month 13", "131988011990005", {}, 1, settings + month13, month13},
        {"start year 0", "010000010000005", {}, 1, settings + year0, year0},
        {"assessed from month 0", "011990001991005", {}, 1, settings + assessedMonth0, assessedMonth0},
        {"assessed from year 1000", "011990011000005", {}, 1, settings + assessedYear, assessedYear},
        {"an assessment that ends before the run starts", "011990011985002", {}, 1, settings + endsBefore, endsBefore},
        {"an assessment year that starts before the run", "061990011990001", {}, 1, settings + afterTheStart,
         afterTheStart},
        {"observed to the period's last day", example, observedToTheEnd, 0, completed, "", "over 5 yrs", "12-1995",
         ExampleInputs{SeriesEnd{{1, 1, 1996}}}, {"aannual.csv", "asummary_new.csv", "asummary.csv"}},
        {"hourly observed to the period's last day", example, {SeriesEnd{{31, 12, 1995}}, true}, 0, completed, "",
         "over 5 yrs", "12-1995", ExampleInputs{SeriesEnd{{1, 1, 1996}}, true}, {"aannual.csv"}},
        {"observed to the period's last day, an empty line after it", example, {SeriesEnd{{31, 12, 1995}, ""}}, 0,
         completed, "", "over 5 yrs", "12-1995", observedToTheEnd},
        {"observed ending inside the period", example, {SeriesEnd{{30, 6, 1994}}}, 0, completed,
         "obs.csv ends on 30-6-1994, before the run period's end on 31-12-1995 - the run stops there\n",
         "1991-1994,over 3 yrs", "6-1994"},
        {"rain to the period's last day", example, rainToTheEnd, 0, completed, "", "over 5 yrs", "12-1995",
         ExampleInputs{}, {"aannual.csv", "amonthly.csv", "asummary_new.csv", "asummary.csv"}},
        {"rain to the period's last day, an empty line after it", example,
         {std::nullopt, false, SeriesEnd{{31, 12, 1995}, ""}}, 0, completed, "", "over 5 yrs", "12-1995",
         rainToTheEnd},
        // Records the run reads are judged whole; lines after the last day it reads are not.
        {"a year typo in the rain file's last line, after the period", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"10,1,1996,", "10,1,1969,"}}},
         0, completed, "", "over 5 yrs", "12-1995", ExampleInputs{}},
        {"a month typo in a rain record", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"15,6,1992,", "15,7,1992,"}}},
         1, rainMonth, rainMonth},
        {"a year typo in a rain record", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"15,6,1992,", "15,6,1993,"}}},
         1, rainYear, rainYear},
        {"a month typo in an observed record", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"15,6,1992,", "15,7,1992,"}}}, 1,
         observedMonth, observedMonth},
        {"a year typo in an observed record", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"15,6,1992,", "15,6,1993,"}}}, 1,
         observedYear, observedYear},
        {"an hour typo in an hourly observed record", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"15,3,6,1992,", "15,4,6,1992,"}}, true},
         1, observedHour, observedHour},
        {"the observed file's last record doubled", example, {SeriesEnd{{31, 12, 1995}, std::nullopt, false, true}}, 1,
         observedDoubled, observedDoubled},
        // The day of the doubled record is after the rain file's last day: the run never reads it.
        {"the observed file's last record doubled, the rain file ending with it", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, true}, false, SeriesEnd{{31, 12, 1995}}}, 0, completed, "",
         "over 5 yrs", "12-1995", bothToTheEnd},
        {"a year typo in the rain file after the second station's last day", example,
         {std::nullopt, false, rainTypoAfterSecond, rainToJanuary2}, 0, completed, "", "over 5 yrs", "12-1995",
         secondToJanuary2},
        {"a year typo in the second station after the rain file's last day", example,
         {std::nullopt, false, rainToJanuary2, rainTypoAfterSecond}, 0, completed, "", "over 5 yrs", "12-1995",
         secondToJanuary2},
        {"a year typo in the rain file's first record", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"1,1,1990,", "1,1,1969,"}}},
         1, rainFirst, rainFirst},
        {"an hour typo in an hourly observed file's first record", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"1,0,1,1990,", "1,5,1,1990,"}}, true}, 1,
         observedFirstHour, observedFirstHour},
        {"an hour written 24 in an hourly observed record", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"15,23,6,1992,", "15,24,6,1992,"}}, true},
         1, observedHour24, observedHour24},
        {"a Ctrl-Z inside an hourly observed record's hour", example,
         {SeriesEnd{{31, 12, 1995}, std::nullopt, false, false, std::nullopt, {"15,23,6,1992,", "15,2\x1a" "3,6,1992,"}}, true},
         1, observedHourCtrlZ, observedHourCtrlZ},
        {"a Ctrl-Z inside a rain record's year", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"15,6,1992,", "15,6,19\x1a" "92,"}}},
         1, rainYearCtrlZ, rainYearCtrlZ},
        {"a word line in place of a rain record", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, std::nullopt, {"15,6,1992,0.8,1.2", "end"}}},
         1, rainWord, rainWord},
        {"a spreadsheet's empty row after the observed file's last record", example,
         {SeriesEnd{{31, 12, 1995}, ",,,,"}}, 0, completed, "", "over 5 yrs", "12-1995", observedToTheEnd},
        {"a spreadsheet's empty row after the rain file's last record", example,
         {std::nullopt, false, SeriesEnd{{31, 12, 1995}, ",,,,"}}, 0, completed, "", "over 5 yrs", "12-1995",
         rainToTheEnd},
        // The run's days, cut by the files, are decided before the day loop.
        {"a rain file ending inside the period", example, {std::nullopt, false, SeriesEnd{{30, 11, 1995}}}, 1,
         rainEndsInside, rainEndsInside},
        {"a calibrated period assessed after the observed file's end", "011995011996001", observedToTheEnd, 1,
         assessedAfterObserved, assessedAfterObserved},
        {"a rain file starting after the first assessed year's start", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, hmtest::StationDay{1, 6, 1995}}}, 1,
         lateRain, startMoved + std::string("1-6-1995\n") + lateRain},
        {"a rain file starting after the first assessed year's start, an end line after it", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, "end", false, false, hmtest::StationDay{1, 6, 1995}}}, 1,
         lateRainEnd, startMoved + std::string("1-6-1995\n") + lateRainEnd},
        {"an assessment year begun before the rain file's first day", "011989071989001", {}, 1, assessedBeforeRain,
         "The run period starts 1-1-1989, before the first day of example.rai: the run starts 1-1-1990\n" +
             assessedBeforeRain},
        {"a line far too long in the rain file after the observed file's last day", example,
         {SeriesEnd{{31, 12, 1995}}, false, rainLongLine}, 0, completed, "", "over 5 yrs", "12-1995", observedToTheEnd},
        {"a line far too long in the rain file on a day the run reads", example, {std::nullopt, false, rainLongLine}, 1,
         tooLong, tooLong},
        // Rain from 1-8-1990 under an assessment written from 7-1990: the first July after the
        // rain's first day starts the assessed years, and the year lost is named with them (the
        // last monthly line, June 1995, carries 1994, the year its assessment year began).
        {"a rain file starting after the written assessment month", "011990071990005",
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, hmtest::StationDay{1, 8, 1990}}}, 0,
         completed,
         startMoved + std::string("1-8-1990\n") + hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) +
             " assesses from 7-1990, but example.rai starts 1-8-1990: the assessed years are 7-1991 to 6-1995, 4 of "
             "the 5 written\n",
         "over 4 yrs", "6-1994"},
        {"a rain file starting on the first assessed year's 31st day", example,
         {std::nullopt, false, SeriesEnd{{10, 1, 1996}, std::nullopt, false, false, hmtest::StationDay{31, 1, 1995}}}, 0,
         completed,
         startMoved + std::string("31-1-1995\n") +
             "the first assessed year, 1995, starts on 31-1-1995: its totals are of 335 days\n" +
             hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine) +
             " assesses from 1-1991, but example.rai starts 31-1-1995: the assessed years are 1-1995 to 12-1995, 1 "
             "of the 5 written\n",
         "1995-1996,over 1 yrs", "12-1995"},
    };
    // The files of completed runs of the example's period, by the inputs they ran on.
    std::map<std::string, std::map<std::string, std::string>> results;
    auto key = [](const ExampleInputs& in) {
        auto end = [](const std::optional<SeriesEnd>& e) {
            return e ? std::to_string(e->last.day) + "-" + std::to_string(e->last.month) + "-" +
                           std::to_string(e->last.year) + (e->lineAfter ? "+[" + *e->lineAfter + "]" : "") +
                           (e->lastDoubled ? "+again" : "") + (e->first ? "+late" : "") + "+" + e->typo.second
                     : std::string("-");
        };
        return end(in.observed) + (in.hourlyObserved ? "h" : "d") + "/" + end(in.rain) + "/" + end(in.second);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        // A refused run leaves the files of the completed run before it, made on whole inputs;
        // inputs that hold no record make no run before it, and the refused run makes no file.
        if (c.exitCode != 0 && holdsRecords(c.inputs)) {
            writeExampleInputs(p, ExampleInputs{c.inputs.observed ? std::optional<SeriesEnd>(SeriesEnd{{31, 12, 1995}})
                                                                  : std::nullopt,
                                                c.inputs.hourlyObserved});
            ASSERT_EQ(p.run().exitCode, 0);
            ASSERT_TRUE(fs::exists(p / "asetup.csv"));
            ASSERT_EQ(fs::exists(p / "acalibrate.csv"), c.inputs.observed.has_value());
        }
        writeExampleInputs(p, c.inputs);
        p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, c.period);
        const auto folder = hmtest::folderFiles(p.project());
        const auto times = folderTimes(p.project());
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.messages, c.messages);
        if (c.exitCode != 0) {
            // Nothing of the last completed run is rewritten, and nothing is made.
            EXPECT_TRUE(hmtest::folderFiles(p.project()) == folder);
            EXPECT_TRUE(folderTimes(p.project()) == times);
            continue;
        }
        EXPECT_NE(p.lines("asummary_new.csv").at(3).find(c.periodHas), std::string::npos)
            << p.lines("asummary_new.csv").at(3);
        if (c.lastMonth) {
            const std::vector<hmtest::ResultRow> months = hmtest::resultRows(p / "amonthly.csv");
            ASSERT_FALSE(months.empty());
            EXPECT_EQ(months.back().date, c.lastMonth);
        }
        if (std::string_view(c.period) == example) results[key(c.inputs)] = resultFilesOf(p);
        if (!c.sameAs) continue;
        if (!results.contains(key(*c.sameAs))) {
            const hmtest::E2eProject q = hmtest::E2eProject::example();
            writeExampleInputs(q, *c.sameAs);
            ASSERT_EQ(q.run().exitCode, 0);
            results[key(*c.sameAs)] = resultFilesOf(q);
        }
        const std::map<std::string, std::string>& same = results[key(*c.sameAs)];
        if (c.compared.empty()) {
            EXPECT_TRUE(resultFilesOf(p) == same);
            continue;
        }
        for (const std::string& file : c.compared) EXPECT_EQ(resultFilesOf(p).at(file), same.at(file)) << file;
    }
}

namespace {

// The flow columns of a result file's head (a day's flow summed into the month and the year).
std::vector<std::size_t> flowColumns(const std::string& head) {
    std::vector<std::size_t> columns;
    std::size_t column = 0, from = 0;
    while (from <= head.size()) {
        const std::size_t comma = std::min(head.find(',', from), head.size());
        const std::string name = head.substr(from, comma - from);
        if (column > 0 && (name.find("DrainOut") != std::string::npos || name.find("SupplyOut") != std::string::npos))
            columns.push_back(column - 1);
        ++column;
        from = comma + 1;
    }
    return columns;
}

}  // namespace

// A first assessed year is the twelve months from the assessment's start, whatever month of
// the run's first calendar year the warm-up ends in: the first annual line is its twelve
// monthly lines summed and every summary row closes. An assessment written to start before the
// run's first day is named once with the years the run assesses.
TEST(SeriesInputEnd, TheFirstAssessedYearIsTheTwelveMonthsFromItsStart) {
    struct Case {
        const char* period;
        const char* firstYear;  // the first annual line's date
        std::string messages;
    };
    const std::string line8 = hm::FileLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine);
    const Case cases[] = {
        {"011990071990005", "Jly1990-91", ""},
        {"011990031990005", "Mar1990-91", ""},
        {"011990071989005", "Jly1990-91",
         line8 + " assesses from 7-1989, before the run's first day 1-1-1990: the assessed years are 7-1990 to "
                 "6-1994, 4 of the 5 written\n"},
        {"011990011991005", "1991", ""},
        {"071990011991004", "1991", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, c.period);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.messages;
        EXPECT_EQ(result.messages, c.messages);
        const std::vector<hmtest::ResultRow> months = hmtest::resultRows(p / "amonthly.csv");
        const std::vector<hmtest::ResultRow> years = hmtest::resultRows(p / "aannual.csv");
        ASSERT_GE(months.size(), 12u);
        ASSERT_FALSE(years.empty());
        EXPECT_EQ(years.front().date, c.firstYear);
        const std::vector<std::size_t> flows = flowColumns(p.lines("aannual.csv").at(3));
        ASSERT_FALSE(flows.empty());
        for (const std::size_t column : flows) {
            double summed = 0.0;
            for (std::size_t m = 0; m < 12; ++m) summed += months[m].values.at(column);
            const double year = years.front().values.at(column);
            EXPECT_NEAR(summed, year, 1.0 + 1e-5 * std::abs(year)) << p.lines("aannual.csv").at(3) << " column " << column;
        }
        EXPECT_TRUE(hmtest::auditSummaryRows(p / "asummary_new.csv").empty());
    }
}

// A day whose observation is missing, by a bad quality code (a -9999 marker), a value that is
// no number ("NA" for a season, "0.5.1") or below 0, is missing in every result: -1 in the
// daily observed data, nothing in its month's and year's totals, and a month without a good
// day -1; the days left are the good days' sum. The statistics window leaves out what is below
// 0, so it compares the good days only.
TEST(SeriesInputEnd, AMissingObservationIsMissingInEveryResult) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    writeExampleInputs(p, ExampleInputs{SeriesEnd{{31, 12, 1995}}});
    std::vector<std::string> obs = p.lines("obs.csv");
    for (std::string& line : obs) {
        if (line.rfind("3,1,1991,", 0) == 0) line = "3,1,1991,-9999,0";
        if (line.rfind("10,1,1991,", 0) == 0) line = "10,1,1991,0.5.1,1";
        if (line.rfind("11,1,1991,", 0) == 0) line = "11,1,1991,-2,1";
        if (line.find(",6,1992,") != std::string::npos) line = line.substr(0, line.find(",6,1992,") + 8) + "NA,1";
    }
    p.write("obs.csv", obs);
    p.setLine("projectmeta.txt", hm::projectmeta::kQualityCodesLine, "0,0,0,0,0:");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_NE(result.messages.find(hm::FileLine("obs.csv", 375) + " (10-1-1991): flow 0.5.1 is no value of 0 or more"),
              std::string::npos)
        << result.messages;
    const std::string column = std::to_string(hmtest::exampleNodeNumber("ct_rural.txt")) + "_ObsData";
    auto valueOf = [&](const char* file, const std::string& date) {
        const std::string head = "," + p.lines(file).at(3) + ",";
        const std::size_t at = head.find("," + column + ",");
        EXPECT_NE(at, std::string::npos) << head;
        // The head's first field is the date's, which a row keeps apart from its values.
        const auto index = static_cast<std::size_t>(std::count(head.begin(), head.begin() + static_cast<long>(at), ',') - 1);
        for (const hmtest::ResultRow& row : hmtest::resultRows(p / file))
            if (row.date == date && index < row.values.size()) return row.values[index];
        ADD_FAILURE() << file << " holds no line of " << date;
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(valueOf("adaily.csv", "3-1-1991"), -1.0);
    EXPECT_DOUBLE_EQ(valueOf("adaily.csv", "10-1-1991"), -1.0);
    EXPECT_DOUBLE_EQ(valueOf("adaily.csv", "11-1-1991"), -1.0);
    EXPECT_DOUBLE_EQ(valueOf("adaily.csv", "4-1-1991"), 500.0);
    // Sums of 32-bit floats of 0.5 ML read as kL.
    EXPECT_NEAR(valueOf("amonthly.csv", "1-1991"), 28 * 500.0, 0.1);
    EXPECT_DOUBLE_EQ(valueOf("amonthly.csv", "6-1992"), -1.0);
    EXPECT_NEAR(valueOf("amonthly.csv", "7-1992"), 31 * 500.0, 0.1);
    EXPECT_NEAR(valueOf("aannual.csv", "1991"), (365 - 3) * 500.0, 0.1);
    EXPECT_NEAR(valueOf("aannual.csv", "1992"), (366 - 30) * 500.0, 0.1);
}

// The value of a node's result column `column` ("5_ObsData") on the line of `date` in a result
// file of the project; a failure where there is none.
double resultValue(const hmtest::E2eProject& p, const char* file, const std::string& column, const std::string& date) {
    const std::string head = "," + p.lines(file).at(3) + ",";
    const std::size_t at = head.find("," + column + ",");
    EXPECT_NE(at, std::string::npos) << head;
    const auto index = static_cast<std::size_t>(std::count(head.begin(), head.begin() + static_cast<long>(at), ',') - 1);
    for (const hmtest::ResultRow& row : hmtest::resultRows(p / file))
        if (row.date == date && index < row.values.size()) return row.values[index];
    ADD_FAILURE() << file << " holds no line of " << date;
    return 0.0;
}

// The quality code of an observed record is read by the rule of the values: a number in
// exponent form is its number (1e0 is a good 1, 1.51e2 the bad code 151); a code that is no
// number makes its day missing, named once for the file at its first line with the count. A
// calibration whose every day carries a bad code says that no day is compared.
TEST(SeriesInputEnd, AQualityCodeIsReadAsTheValuesAre) {
    struct Case {
        const char* name;
        const char* code;         // the code of 4-1-1991 ("" for every day's code)
        const char* badCodes;     // projectmeta.txt line 15
        double observed;          // adaily.csv's observed data of 4-1-1991
        std::string message;      // "" for none
        bool hourly = false;      // 24 records a day of 0.02 Ml, each of 4-1-1991 with the code
    };
    const std::string line = hm::FileLine("obs.csv", 369);
    const std::string hourLine = hm::FileLine("obs.csv", 1 + 368 * 24);
    const Case cases[] = {
        {"a letter", "A", "0,0,0,0,0:", -1.0,
         line + " (4-1-1991): quality code A is no number and is taken as missing; 1 line of the file holds such "
                "values, all taken as missing\n"},
        {"a sign after the number", "1-", "0,0,0,0,0:", -1.0,
         line + " (4-1-1991): quality code 1- is no number and is taken as missing; 1 line of the file holds such "
                "values, all taken as missing\n"},
        {"nan", "nan", "0,0,0,0,0:", -1.0,
         line + " (4-1-1991): quality code nan is no number and is taken as missing; 1 line of the file holds such "
                "values, all taken as missing\n"},
        {"a good code in exponent form", "1e0", "0,0,0,0,0:", 500.0, ""},
        {"a bad code in exponent form", "1.51e2", "151,160,170,180,255:", -1.0, ""},
        {"an empty code", "", "0,0,0,0,0:", 500.0, ""},
        {"every day a bad code", nullptr, "0,0,0,0,0:", -1.0,
         "obs.csv: all 2,191 days carry quality code 0, a bad code of projectmeta.txt line 15 - no day is "
         "compared\n"},
        // The records of a sub-daily file are read by the same rule.
        {"a letter in every hour", "A", "0,0,0,0,0:", -1.0,
         hourLine + " (4-1-1991): quality code A is no number and is taken as missing; 24 lines of the file hold "
                    "such values, all taken as missing\n",
         true},
        {"a good code in exponent form in every hour", "1e0", "0,0,0,0,0:", 480.0, "", true},
        {"a bad code in exponent form in every hour", "1.51e2", "151,160,170,180,255:", -1.0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        writeExampleInputs(p, ExampleInputs{SeriesEnd{{31, 12, 1995}}, c.hourly});
        std::vector<std::string> obs = p.lines("obs.csv");
        for (std::size_t i = 1; i < obs.size(); ++i) {
            if (!c.code) obs[i] = obs[i].substr(0, obs[i].rfind(',')) + ",0";
            else if (!c.hourly && obs[i].rfind("4,1,1991,", 0) == 0) obs[i] = std::string("4,1,1991,0.5,") + c.code;
            else if (c.hourly && obs[i].rfind("4,", 0) == 0 && obs[i].find(",1,1991,") != std::string::npos)
                obs[i] = obs[i].substr(0, obs[i].rfind(',') + 1) + c.code;
        }
        p.write("obs.csv", obs);
        p.setLine("projectmeta.txt", hm::projectmeta::kQualityCodesLine, c.badCodes);
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.messages;
        EXPECT_EQ(result.messages, c.message);
        const std::string column = std::to_string(hmtest::exampleNodeNumber("ct_rural.txt")) + "_ObsData";
        EXPECT_DOUBLE_EQ(resultValue(p, "adaily.csv", column, "4-1-1991"), c.observed);
    }
}

// The output window's flow export (one head field, "*calibrate daily <value> code", records
// "d,m,y,flow,code" in kL a day) is read back as an observed file: daily flows in kL a day,
// said once.
TEST(SeriesInputEnd, TheFlowExportIsReadAsDailyFlowsInKilolitres) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    writeExampleInputs(p, ExampleInputs{SeriesEnd{{31, 12, 1995}}});
    std::vector<std::string> obs = p.lines("obs.csv");
    obs.at(0) = "*calibrate daily 194072.8 code";
    for (std::size_t i = 1; i < obs.size(); ++i) obs[i] = obs[i].substr(0, obs[i].rfind(',', obs[i].rfind(',') - 1)) + ",116.90,2";
    p.write("obs.csv", obs);
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_EQ(result.messages, "obs.csv line 1 has no time step or unit field: read as daily flows in kL a day\n");
    const std::string column = std::to_string(hmtest::exampleNodeNumber("ct_rural.txt")) + "_ObsData";
    EXPECT_NEAR(resultValue(p, "adaily.csv", column, "4-1-1991"), 116.9, 0.001);
}

// A period's observed peak is the largest of all its days: the first day of a month enters the
// year's peak as every other day does.
TEST(SeriesInputEnd, TheFirstDayOfAMonthEntersTheYearsObservedPeak) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    writeExampleInputs(p, ExampleInputs{SeriesEnd{{31, 12, 1995}}});
    std::vector<std::string> obs = p.lines("obs.csv");
    for (std::string& l : obs)
        if (l.rfind("1,3,1991,", 0) == 0) l = "1,3,1991,900,1";
    p.write("obs.csv", obs);
    // The node's observed data, which the calibration needs, and its observed peak.
    const int node = hmtest::exampleNodeNumber("ct_rural.txt");
    p.setLine("projectmeta.txt", hm::projectmeta::kFirstPresetLine,
              "2," + std::to_string(node * 100 + hm::item::observedData) + "," +
                  std::to_string(node * 100 + hm::item::maxObserved) + ":");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.messages;
    EXPECT_EQ(result.messages, "");
    const std::string column = std::to_string(node) + "_MaxObs";
    const double march = resultValue(p, "amonthly.csv", column, "3-1991");
    EXPECT_NEAR(march, 900000.0 / 86400.0, 0.001);  // 900 Ml a day as kL a second
    EXPECT_DOUBLE_EQ(resultValue(p, "aannual.csv", column, "1991"), march);
}

// A gap after a file's first record is named at the record after the gap, daily and hourly;
// the run is refused before anything is written.
TEST(SeriesInputEnd, AGapAfterTheFirstRecordIsNamedAtTheRecordAfterIt) {
    struct Case {
        const char* name;
        bool hourlyObserved;
        const char* file;
        std::size_t erased;  // the line taken out, counted from 0
        std::string said;
    };
    const Case cases[] = {
        {"the rain file's second record", false, "example.rai", 2,
         "Data sequence problem in " + hm::FileLine("example.rai", 2) + ": 3-1-1990 follows 1-1-1990 - 2-1-1990 is missing\n"},
        {"the hourly observed file's second hour", true, "obs.csv", 2,
         "Calibration sequence problem in " + hm::FileLine("obs.csv", 2) +
             ": 1-1-1990 hour 2 follows 1-1-1990 hour 0 - 1-1-1990 hour 1 is missing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        writeExampleInputs(p, ExampleInputs{SeriesEnd{{31, 12, 1995}}, c.hourlyObserved});
        std::vector<std::string> lines = p.lines(c.file);
        lines.erase(lines.begin() + static_cast<long>(c.erased));
        p.write(c.file, lines);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.messages, c.said);
        EXPECT_FALSE(fs::exists(p / "amonthly.csv"));
    }
}

// A step word that differs from the records the file holds is named at the line that holds it,
// line 1, with the first record's date as written.
TEST(SeriesInputEnd, AStepWordThatDiffersFromTheRecordsIsNamedAtItsLine) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    std::vector<std::string> rain = p.lines("example.rai");
    rain.at(0) = "#rain evap,hourly,mm,mm";
    p.write("example.rai", rain);
    const hmtest::EngineRunResult result = p.run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.messages, hm::FileLine("example.rai", 0) +
                                   ": its step word gives 24 records a day, but line 2 holds a record of one a day "
                                   "(1-1-1990) - the step word and the records differ (named by node 1, " +
                                   hm::FileLine("jn_conf.txt", 10) + ")\n");
    EXPECT_FALSE(fs::exists(p / "amonthly.csv"));
}
