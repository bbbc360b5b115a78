// Station set-up, start-date alignment and the daily reading of the input series, on
// small projects written into a temporary folder and run in-process.

#include <gtest/gtest.h>

#include "engine/kinds/junction_kind.h"
#include "engine/run/calibration.h"
#include "engine/run/daily_input.h"
#include "engine/run/node_setup.h"
#include "engine/run/run.h"
#include "engine/run/station_setup.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

using namespace hm::engine;
namespace fs = std::filesystem;

namespace {

struct Project {
    hmtest::TempDir dir;
    RunContext ctx;
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scope{sink};

    Project() {
        fs::create_directories(dir / "proj");
        ctx.ProjectFolder = (dir / "proj").string();
        ctx.RainFolder = (dir / "shared").string();
        Settings(1, 1, 1990, 5);
        ctx.Files.Setup.open(dir / "proj" / "asetup.csv");
    }
    // Run start day 1 of the month, assessment from the start, for the given years.
    void Settings(int day, int month, int year, int years) {
        RunSettings& s = ctx.Settings;
        s.RunDate = Date{day, month, year};
        s.AssessmentMonth = month;
        s.AssessmentYear = year;
        s.EndYear = year + years;
        s.RunStartDayNumber = DateToDayNumber(day, month, year);
        s.EndDayNumber = DateToDayNumber(1, month, year + years);
        s.AssessmentStartDayNumber = s.RunStartDayNumber;
        s.RunDayLimit = s.EndDayNumber - s.RunStartDayNumber + 5;
        s.StepsPerDay = 1;
        s.SubSteps = 1;
        s.BadQualityCodes = {9, 9, 9, 9, 9};
    }
    void Write(const std::string& name, const std::vector<std::string>& lines) { hmtest::writeLines(dir / name, lines); }
    std::string Trace() {
        ctx.Files.Setup.close();
        return hmtest::readFile(dir / "proj" / "asetup.csv");
    }
    // A junction node that takes its rain from the station of the given entry.
    void Junction(std::int32_t climateStation) {
        JunctionNode j;
        j.stationRain = true;
        j.climateStation = climateStation;
        JunctionRecords(ctx).push_back(j);
        ctx.FeatureCount += 1;
        ctx.Features.Kind[static_cast<std::size_t>(ctx.FeatureCount)] = JunctionKindStore::kKind;
        ctx.Features.KindIndex[static_cast<std::size_t>(ctx.FeatureCount)] =
            static_cast<std::int32_t>(JunctionRecords(ctx).size()) - 1;
    }
    // Set-up, alignment and then days of the day loop's reading; stops when the reading
    // stops. Returns the number of days read.
    int Days(int count) {
        SetUpEvapStations(ctx);
        SetUpClimateStations(ctx);
        if (!AlignInputs(ctx)) return -1;
        SeriesDayInputs in;
        ctx.Day.ExpectedDay = 999;
        ctx.Day.SequenceFailed = false;
        for (int i = 1; i <= count; ++i) {
            ctx.Day.DayIndex = i;
            if (!in.ReadDay(ctx) || ctx.Day.SequenceFailed) return i - 1;
        }
        return count;
    }
};

std::vector<std::string> DailyLines(int fromDay, int month, int year, int days, float rain = 1.0f) {
    std::vector<std::string> lines;
    Date d{fromDay, month, year};
    for (int i = 0; i < days; ++i) {
        Date x = DayNumberToDate(DateToDayNumber(d.day, d.month, d.year) + i);
        lines.push_back(std::to_string(x.day) + "," + std::to_string(x.month) + "," + std::to_string(x.year) + "," +
                        std::to_string(rain + static_cast<float>(i)));
    }
    return lines;
}

}  // namespace

TEST(StationSearch, EachKindLooksInItsOwnFoldersInOrder) {
    struct Case {
        SeriesKind kind;
        std::vector<std::string> present;  // folders under the temp folder holding the file
        std::string expected;              // "" when not found
    };
    const Case cases[] = {
        {SeriesKind::ClimateStation, {"proj", "proj/raindata"}, "proj"},
        {SeriesKind::ClimateStation, {"proj/raindata", "shared/datafiles"}, "proj/raindata"},
        {SeriesKind::ClimateStation, {"shared/datafiles", "shared/raindata"}, "shared/datafiles"},
        {SeriesKind::ClimateStation, {"shared/raindata"}, "shared/raindata"},
        {SeriesKind::Evaporation, {"proj/raindata", "shared/raindata"}, "proj/raindata"},
        {SeriesKind::Evaporation, {"shared/raindata"}, "shared/raindata"},
        {SeriesKind::Evaporation, {"shared/datafiles"}, ""},
        {SeriesKind::Grid, {"proj/raindata"}, "proj/raindata"},
        {SeriesKind::Grid, {"shared/raindata"}, ""},
    };
    for (const Case& c : cases) {
        Project p;
        for (const std::string& f : c.present) p.Write(f + "/Rain.RAI", {"1,1,1990,1"});
        SCOPED_TRACE(c.present.front() + " -> " + c.expected);
        auto found = FindSeriesFile(p.ctx, c.kind, "rain.rai");
        if (c.expected.empty()) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(found->parent_path(), (p.dir / c.expected).lexically_normal());
        }
    }
}

TEST(StationSearch, MultipleRunNames) {
    EXPECT_EQ(MultipleRunName("rain.rai", 3), "rain3.rai");
    EXPECT_EQ(MultipleRunName("a.b.rai", 12), "a12.b.rai");
    EXPECT_EQ(MultipleRunName("rainfall", 4), "rainfall");
    EXPECT_EQ(MultipleRunName("..\\data\\rain.rai", 5), "..\\data\\rain5.rai");
}

TEST(StationSetUp, GridCellsFirstThenStationFilesAndIndicesShifted) {
    Project p;
    RegisterGridCell(p.ctx.Stations, 12, 34);
    RegisterGridCell(p.ctx.Stations, 13, 34);
    RegisterClimateStationFile(p.ctx.Stations, "rain.rai");
    p.Junction(1);  // the station file
    p.Junction(0);  // no rain
    p.Write("proj/regionalrain.csv", {"*grid,daily,inch,13E34N,99E9N,12E34N", "1,1,1990,1,2,3"});
    p.Write("proj/rain.rai", {"#rain,daily,mm", "1,1,1990,5"});
    SetUpClimateStations(p.ctx);
    const StationTables& t = p.ctx.Stations;
    ASSERT_EQ(t.Climate.size(), 4u);
    EXPECT_EQ(t.Climate[1].Name, "12E34N");
    EXPECT_TRUE(t.Climate[1].IsGridCell);
    EXPECT_FLOAT_EQ(t.Climate[2].RainDivisor, 0.03937008f);
    EXPECT_EQ(t.Climate[3].Name, "rain.rai");
    EXPECT_EQ(p.ctx.GridColumnStation, (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_EQ(JunctionRecords(p.ctx)[0].climateStation, 3);
    EXPECT_EQ(JunctionRecords(p.ctx)[1].climateStation, 0);
    EXPECT_EQ(p.Trace(),
              "Grid rainfall station 1 12E34N\r\nGrid rainfall station 2 13E34N\r\n"
              "Individual rainfall station 3 rain.rai\r\n");
}

TEST(StationSetUp, FailuresAndTheirEnds) {
    struct Case {
        const char* name;
        std::function<void(Project&)> prepare;
        bool abnormal;        // else a RunFailure at the common end
        std::string message;  // the message shown
        std::string status;   // RunFailure's status ("" for abnormal)
    };
    const Case cases[] = {
        {"missing station file in a multiple run",
         [](Project& p) {
             p.ctx.Settings.RunMode = 2;
             p.ctx.Settings.RunNumber = 12;
             RegisterClimateStationFile(p.ctx.Stations, "a.b.rai");
             p.Write("proj/a.b.rai", {"1,1,1990,1"});
         },
         false, "Cant open (.rai) a12.b.rai: No such file or directory", "Cant open (.rai) a12.b.rai: No such file or directory"},
        {"missing station file named by a node",
         [](Project& p) {
             p.ctx.Stations.CurrentNamer = StationNamer{3, "wt_marsh.txt", false, {}};
             RegisterClimateStationFile(p.ctx.Stations, "marsh.rai");
         },
         false, "Cant open (.rai) marsh.rai: No such file or directory (named by node 3, wt_marsh.txt line 11)",
         "Cant open (.rai) marsh.rai: No such file or directory (named by node 3, wt_marsh.txt line 11)"},
        // A step word other than day or hour is the project's error: named by file and node.
        {"refused time step",
         [](Project& p) {
             p.ctx.Stations.CurrentNamer = StationNamer{5, "ct_w.txt", false, {}};
             RegisterClimateStationFile(p.ctx.Stations, "w.rai");
             p.Write("proj/w.rai", {"#rain evap,weekly,mm,mm", "1,1,1990,1,1"});
         },
         false, "w.rai line 1: timestep must be day or hour (named by node 5, ct_w.txt line 11)",
         "w.rai line 1: timestep must be day or hour (named by node 5, ct_w.txt line 11)"},
        {"missing grid",
         [](Project& p) { RegisterGridCell(p.ctx.Stations, 1, 1); }, false, "Cant open regionalrain.csv: No such file or directory",
         "Cant open regionalrain.csv: No such file or directory"},
        // 24 records a day fit no run of 5 or 7 records a day: neither count divides the other.
        {"hourly station in a run of 5 records a day",
         [](Project& p) {
             p.ctx.Settings.StepsPerDay = 5;
             p.ctx.Stations.CurrentNamer = StationNamer{4, "ct_a.txt", false, {}};
             RegisterClimateStationFile(p.ctx.Stations, "h.rai");
             p.Write("proj/h.rai", {"#rain,hourly,mm", "1,0,1,1990,1"});
         },
         false,
         "h.rai line 1: the station gives 24 records a day but the project runs with 5 records a day "
         "(projectmeta.txt line 9) - the station cannot be used (named by node 4, ct_a.txt line 11)",
         "h.rai line 1: the station gives 24 records a day but the project runs with 5 records a day "
         "(projectmeta.txt line 9) - the station cannot be used (named by node 4, ct_a.txt line 11)"},
        {"hourly station after a daily one in a run of 7 records a day",
         [](Project& p) {
             p.ctx.Settings.StepsPerDay = 7;
             RegisterClimateStationFile(p.ctx.Stations, "d.rai");
             RegisterClimateStationFile(p.ctx.Stations, "h.rai");
             p.Write("proj/d.rai", {"1,1,1990,1"});
             p.Write("proj/h.rai", {"#rain,hourly,mm", "1,0,1,1990,1"});
         },
         false,
         "h.rai line 1: the station gives 24 records a day but the project runs with 7 records a day "
         "(projectmeta.txt line 9) - the station cannot be used",
         "h.rai line 1: the station gives 24 records a day but the project runs with 7 records a day "
         "(projectmeta.txt line 9) - the station cannot be used"},
        {"grid without its mark",
         [](Project& p) {
             RegisterGridCell(p.ctx.Stations, 1, 1);
             p.Write("proj/raindata/regionalrain.csv", {"grid,daily,mm,1E1N"});
         },
         false, "lead *grid not shown on top line of regionalrain",
         "lead *grid not shown on top line of regionalrain"},
        {"node cell not in the grid",
         [](Project& p) {
             RegisterGridCell(p.ctx.Stations, 1, 1);
             p.Write("proj/regionalrain.csv", {"*grid,daily,mm,2E2N"});
         },
         false, "Grid cell 1E1N not found in regionalrain.csv", "Grid cell 1E1N not found in regionalrain.csv"},
        {"too many stations and cells together",
         [](Project& p) {
             for (int i = 0; i < 20; ++i) RegisterGridCell(p.ctx.Stations, i, 0);
             for (int i = 0; i < 15; ++i) RegisterClimateStationFile(p.ctx.Stations, std::to_string(i) + ".rai");
         },
         false, "Too many rainfall stations and grid cells - maximum of 34",
         "Too many rainfall stations and grid cells - maximum of 34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.ctx.StatusText = kStatusWaiting;
        c.prepare(p);
        try {
            SetUpClimateStations(p.ctx);
            ADD_FAILURE() << "no failure";
        } catch (const AbnormalTermination&) {
            EXPECT_TRUE(c.abnormal);
            EXPECT_EQ(p.sink.texts, std::vector<std::string>{c.message});
        } catch (const RunFailure& e) {
            EXPECT_FALSE(c.abnormal);
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.status(), c.status);
        }
    }
}

TEST(StationSetUp, EvaporationStations) {
    Project p;
    RegisterEvapStation(p.ctx.Stations, "a.evp");
    p.ctx.Stations.CurrentNamer = StationNamer{2, "wt_marsh.txt", false, {}};
    RegisterEvapStation(p.ctx.Stations, "b.evp");
    RegisterEvapStation(p.ctx.Stations, "a.evp");  // a later namer of a known file is not its namer
    p.Write("shared/raindata/a.evp", {"62", "56", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    try {
        SetUpEvapStations(p.ctx);
        ADD_FAILURE();
    } catch (const RunFailure& e) {
        EXPECT_STREQ(e.what(), "Cant open (evp) b.evp: No such file or directory (named by node 2, wt_marsh.txt line 12)");
        EXPECT_EQ(e.status(), "Cant open (evp) b.evp: No such file or directory (named by node 2, wt_marsh.txt line 12)");
    }
    p.Write("proj/b.evp", {"31", "28", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    SetUpEvapStations(p.ctx);
    ASSERT_EQ(p.ctx.Stations.Evap.size(), 3u);
    EXPECT_FLOAT_EQ(p.ctx.Stations.Evap[1].DailyEvap[0], 2.0f);
    EXPECT_FLOAT_EQ(p.ctx.Stations.Evap[1].DailyEvap[1], 2.0f);
    EXPECT_EQ(p.ctx.Stations.Evap[2].Name, "b.evp");
    EXPECT_FLOAT_EQ(p.ctx.Stations.Evap[2].DailyEvap[1], 1.0f);
}

// A monthly evaporation file's values as the run takes them: a negative month (a mark of a
// missing one, or a slip) held at 0 with one message for the file, exponent form read as its
// number, text refused; every message names the file as the project names it (never where
// it was found), its line from 0 and the node that names it.
TEST(StationSetUp, MonthlyEvaporationValuesHeldReadOrRefusedByName) {
    struct Case {
        const char* name;
        std::vector<std::string> months;  // August and September
        float august;
        std::string message;              // shown, "" for none
        std::string refusal;              // the failure, "" for none
    };
    const std::string namedBy = " (named by node 4, wt_marsh.txt line 12)";
    const Case cases[] = {
        {"missing-month mark", {"-9999", "50"}, 0.0f,
         "example.evp line 8: monthly evaporation -9999 is no value of 0 or more and is held at 0; 1 line of the file "
         "holds such values, all held at 0" + namedBy, ""},
        {"two negative months", {"-1", "-2"}, 0.0f,
         "example.evp line 8: monthly evaporation -1 is no value of 0 or more and is held at 0; 2 lines of the file "
         "hold such values, all held at 0" + namedBy, ""},
        {"exponent form", {"4.5E1", "50"}, 45.0f, "", ""},
        {"text", {"4.5x", "50"}, 0.0f, "", "example.evp line 8: '4.5x' is not a number" + namedBy},
        {"beyond any", {"99999999", "50"}, 0.0f, "",
         "example.evp line 8: monthly evaporation 1e+08 is beyond the largest a project can hold (30000 mm)" +
             namedBy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.ctx.Stations.CurrentNamer = StationNamer{4, "wt_marsh.txt", false, {}};
        RegisterEvapStation(p.ctx.Stations, "example.evp");
        std::vector<std::string> lines{"31", "28", "31", "30", "31", "30", "31"};
        lines.insert(lines.end(), c.months.begin(), c.months.end());
        lines.insert(lines.end(), {"31", "30", "31"});
        p.Write("proj/raindata/example.evp", lines);
        try {
            SetUpEvapStations(p.ctx);
            EXPECT_EQ(c.refusal, "");
            EXPECT_FLOAT_EQ(p.ctx.Stations.Evap[1].MonthlyEvap[7], c.august);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.refusal);
        }
        EXPECT_EQ(p.sink.texts, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}


// Writes each input of a case into the project: "grid" the regional rain grid, "obs" the
// observed series of a calibration (set up at once), any other name a climate station file.
template <class Inputs>
void placeInputs(Project& p, const Inputs& inputs) {
    for (const auto& in : inputs) {
        if (in.file == "grid") {
            RegisterGridCell(p.ctx.Stations, 1, 1);
            p.Write("proj/regionalrain.csv", in.lines);
        } else if (in.file == "obs") {
            p.Write("proj/obs.csv", in.lines);
            p.ctx.Calibration = CalibrationSeries{true, 1, 1, (p.dir / "proj" / "obs.csv").string(), "obs.csv"};
            SetUpCalibration(p.ctx);
        } else {
            RegisterClimateStationFile(p.ctx.Stations, in.file);
            p.Write("proj/" + in.file, in.lines);
        }
    }
}

TEST(Alignment, StartIsTheLatestFirstWholeDay) {
    struct Input {
        std::string file;  // "grid", "obs" or a station file name
        std::vector<std::string> lines;
    };
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        Date start;
        int dayOfYear;
        std::string firstRain;  // the value of the first day's first input record
    };
    const Case cases[] = {
        {"settings start", {{"a.rai", {"#rain,daily,mm", "31,12,1989,7", "1,1,1990,8"}}}, {1, 1, 1990}, 1, "8"},
        // The grid from 1 February to the station's first day.
        {"daily station and daily grid",
         {{"grid", [] {
              std::vector<std::string> l{"*grid,daily,mm,1E1N"};
              for (int d = 1; d <= 28; ++d) l.push_back(std::to_string(d) + ",2,1990,3");
              for (int d = 1; d <= 15; ++d) l.push_back(std::to_string(d) + ",3,1990,3");
              return l;
          }()},
          {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         {15, 3, 1990}, 74, "9"},
        {"hourly station from hour 7", {{"h.rai", [] {
              std::vector<std::string> l{"#rain,hourly,mm"};
              for (int h = 7; h < 24; ++h) l.push_back("3," + std::to_string(h) + ",5,1995,0");
              for (int h = 0; h < 24; ++h) l.push_back("4," + std::to_string(h) + ",5,1995,1");
              return l;
          }()}},
         {4, 5, 1995}, 124, ""},
        {"hourly station at hour 0 stays on its day",
         {{"h.rai", {"#rain,hourly,mm", "3,0,5,1995,1"}}}, {3, 5, 1995}, 123, ""},
        {"sub-daily grid from hour 5 of the last day of 1999",
         {{"grid", [] {
              std::vector<std::string> l{"*grid,hourly,mm,1E1N"};
              for (int h = 5; h < 24; ++h) l.push_back("31," + std::to_string(h) + ",12,1999,0");
              l.push_back("1,0,1,2000,0");
              return l;
          }()}},
         {1, 1, 2000}, 1, ""},
        {"observed series", {{"obs", {"*,daily,kl", "10,6,1991,4,1"}}}, {10, 6, 1991}, 161, ""},
        {"two-hourly observed series", {{"obs", {"*,2hr,kl", "10,20,6,1991,4,1", "10,22,6,1991,4,1", "11,0,6,1991,4,1"}}}, {11, 6, 1991}, 162, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        // To the end of 2000: every case's first whole day lies in the run period.
        p.Settings(1, 1, 1990, 11);
        placeInputs(p, c.inputs);
        // An hourly station runs in an hourly run.
        for (const Input& in : c.inputs)
            if (in.file.ends_with(".rai") && in.lines[0].find("hourly") != std::string::npos)
                p.ctx.Settings.StepsPerDay = 24;
        SetUpClimateStations(p.ctx);
        ASSERT_TRUE(AlignInputs(p.ctx));
        EXPECT_EQ(p.ctx.Settings.RunDate, c.start);
        EXPECT_EQ(p.ctx.Day.DayOfYear, c.dayOfYear);
        const std::int32_t startDay = DateToDayNumber(c.start.day, c.start.month, c.start.year);
        EXPECT_EQ(p.ctx.Settings.RunDayLimit,
                  p.ctx.Settings.EndDayNumber - (startDay > p.ctx.Settings.RunStartDayNumber
                                                     ? startDay
                                                     : p.ctx.Settings.RunStartDayNumber) + 5);
        // Every file is on its record for the first day.
        std::string line;
        SeriesFile* f = p.ctx.Stations.ClimateStationCount > 0 ? &p.ctx.Files.StationFiles[1]
                        : p.ctx.Stations.GridCellCount > 0      ? &p.ctx.Files.Grid
                                                                 : &p.ctx.Files.Observed;
        ASSERT_TRUE(f->readLine(line));
        const std::string day = std::to_string(c.start.day) + ",";
        EXPECT_EQ(line.rfind(day, 0), 0u) << line;
        if (!c.firstRain.empty()) {
            EXPECT_EQ(line.substr(line.rfind(',') + 1), c.firstRain);
        }
    }
}

// The first assessed year is the first whose assessment month is not before the month of the
// start a later input moved it to (15 March 1990), the written one when it is later.
TEST(Alignment, AssessmentStartMovesWithALaterStart) {
    struct Case {
        int month, written, first;
    };
    const Case cases[] = {{1, 1990, 1991}, {7, 1990, 1990}, {7, 1989, 1990}, {3, 1989, 1990}, {2, 1992, 1992}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.written));
        Project p;
        p.ctx.Settings.AssessmentMonth = c.month;
        p.ctx.Settings.AssessmentYear = c.written;
        p.ctx.Settings.AssessmentStartDayNumber = DateToDayNumber(1, c.month, c.written);
        RegisterClimateStationFile(p.ctx.Stations, "a.rai");
        p.Write("proj/a.rai", {"#rain,daily,mm", "15,3,1990,9"});
        SetUpClimateStations(p.ctx);
        ASSERT_TRUE(AlignInputs(p.ctx));
        EXPECT_EQ(p.ctx.Settings.AssessmentYear, c.first);
        EXPECT_EQ(p.ctx.Settings.AssessmentStartDayNumber, DateToDayNumber(1, c.month, c.first));
    }
}

// An input whose last record comes before the run's first day (the period's, or the day a
// later input moved it to) holds no day of the run: the run is refused before its day loop,
// naming the file, its first and last days (the last record's, whatever lines of no record
// follow it) and the period. Read ahead of the day loop, every record the run reads is judged:
// a line of no record before a record, a word or an hour out of step is refused at its line,
// and so are days that assess no whole year and a station that ends inside the period.
TEST(Alignment, AnInputWithNoDayOfTheRunIsRefusedNamingIt) {
    struct Input {
        std::string file;  // "grid", "obs" or a station file name
        std::vector<std::string> lines;
    };
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        std::string refusal;  // "" for none
        std::vector<std::string> messages;
        int years = 11;  // assessed from 1-1-1990
    };
    auto refusal = [](const std::string& file, const std::string& days, const std::string& from) {
        return "Data sequence " + file + " runs from " + days + " - the run period " + from +
               " to 31-12-2000 (projectmeta.txt line 8) holds none of its days";
    };
    const std::string lateStart = "The run period starts 1-1-1990, before the first day of a.rai: the run starts 15-3-1990";
    const Case cases[] = {
        {"a station before the period", {{"a.rai", {"#rain,daily,mm", "30,12,1989,1", "31,12,1989,1"}}},
         refusal("a.rai", "30-12-1989 to 31-12-1989", "1-1-1990"), {}},
        {"a station ending before the day a later one starts",
         {{"b.rai", {"#rain,daily,mm", "1,2,1990,1", "2,2,1990,1"}}, {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         refusal("b.rai", "1-2-1990 to 2-2-1990", "15-3-1990"), {lateStart}},
        {"a grid ending before the day a station starts",
         {{"grid", {"*grid,daily,mm,1E1N", "1,2,1990,3"}}, {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         refusal("regionalrain.csv", "1-2-1990 to 1-2-1990", "15-3-1990"), {lateStart}},
        {"an hourly observed series ending before a station starts, blank lines after it",
         {{"obs", [] {
              std::vector<std::string> l{"*,hourly,kl"};
              for (int h = 0; h < 24; ++h) l.push_back("14," + std::to_string(h) + ",3,1990,1,1");
              l.insert(l.end(), {"", " "});
              return l;
          }()},
          {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         refusal("obs.csv", "14-3-1990 to 14-3-1990", "15-3-1990"), {lateStart}},
        {"an observed series holding the station's first day",
         {{"obs", {"*,daily,kl", "14,3,1990,1,1", "15,3,1990,1,1"}}, {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         "Data sequence obs.csv runs from 14-3-1990 to 15-3-1990 - the run period 15-3-1990 to 31-12-2000 "
         "(projectmeta.txt line 8) assesses no whole year of its days",
         {lateStart}},
        // The run reads no day of b.rai: its word line after its last record is no day.
        {"a last line that holds no date",
         {{"b.rai", {"#rain,daily,mm", "1,2,1990,1", "end"}}, {"a.rai", {"#rain,daily,mm", "15,3,1990,9"}}},
         refusal("b.rai", "1-2-1990 to 1-2-1990", "15-3-1990"), {lateStart}},

        {"a station ending inside the period, a spreadsheet's empty row after it",
         {{"a.rai", {"#rain,daily,mm", "1,1,1990,1", "2,1,1990,1", ",,,,"}}},
         "Data sequence a.rai runs from 1-1-1990 to 2-1-1990 - the run period 1-1-1990 to 31-12-2000 "
         "(projectmeta.txt line 8) holds days after its last day",
         {}},
        // Over 1990, which the station holds every day of.
        {"a line of no record before a record",
         {{"a.rai", [] {
              std::vector<std::string> l{"#rain,daily,mm"};
              for (std::int32_t day = DateToDayNumber(1, 1, 1990); day < DateToDayNumber(1, 1, 1991); ++day) {
                  const Date d = DayNumberToDate(day);
                  l.push_back(std::to_string(d.day) + "," + std::to_string(d.month) + ",1990,1");
              }
              l.insert(l.begin() + 2, " ,, ");
              return l;
          }()}},
         "Data sequence problem in a.rai line 3: the line holds no record, yet records follow it (2-1-1990 expected)",
         {}, 1},
        // Over 1990, which the station holds every hour of.
        {"an hourly station whose hour is out of step",
         {{"a.rai", [] {
              std::vector<std::string> l{"#rain,hourly,mm"};
              for (std::int32_t day = DateToDayNumber(1, 1, 1990); day < DateToDayNumber(1, 1, 1991); ++day) {
                  const Date d = DayNumberToDate(day);
                  for (int h = 0; h < 24; ++h)
                      l.push_back(std::to_string(d.day) + "," + std::to_string(h) + "," + std::to_string(d.month) +
                                  ",1990,1");
              }
              l[2] = "1,2,1,1990,1";
              return l;
          }()}},
         "Data sequence problem in a.rai line 3: the record's date 1-1-1990 hour 2 is not the hour that follows the "
         "record before (1-1-1990 hour 1 expected)",
         {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.Settings(1, 1, 1990, c.years);
        placeInputs(p, c.inputs);
        SetUpClimateStations(p.ctx);
        try {
            EXPECT_TRUE(AlignInputs(p.ctx));
            ReadInputsAhead(p.ctx);
            EXPECT_EQ(c.refusal, "");
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.what(), c.refusal);
            EXPECT_EQ(e.status(), c.refusal);
        }
        EXPECT_EQ(p.sink.texts, c.messages);
    }
}

TEST(Alignment, UnusableFirstRecordsEndTheRunNamingTheFileAndItsNode) {
    // Each named at its line with its date as written.
    const std::pair<const char*, const char*> records[] = {
        {"1,1", "1-1"}, {"1,13,1990,4", "1-13-1990"}, {"1,1,99999,4", "1-1-99999"}, {"x,y,z,4", "x-y-z"},
        // A doubled comma is a fault inside the record, not a record of another step.
        {"1,,1,1990", "1--1"}};
    for (const auto& [first, date] : records) {
        SCOPED_TRACE(first);
        Project p;
        p.ctx.StatusText = kStatusWaiting;
        RegisterClimateStationFile(p.ctx.Stations, "b.rai");
        p.Write("proj/b.rai", {"#rain,daily,mm", "1,1,1990,1"});
        p.ctx.Stations.CurrentNamer = StationNamer{7, "st_a.txt", false, {}};
        RegisterClimateStationFile(p.ctx.Stations, "a.rai");
        p.Write("proj/a.rai", {"#rain,daily,mm", first});
        SetUpClimateStations(p.ctx);
        const std::string text = std::string("a.rai line 2: Error in first line of rainfall file - its date ") + date +
                                 " is no date of the calendar (named by node 7, st_a.txt line 11)";
        try {
            AlignInputs(p.ctx);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.what(), text);
            EXPECT_EQ(e.status(), text);
        }
        // The failure is told once, by the run's end.
        EXPECT_TRUE(p.sink.texts.empty());
    }
    // A file without a head names its line 0.
    Project p;
    p.ctx.Stations.CurrentNamer = StationNamer{2, "jn.txt", false, {}};
    RegisterClimateStationFile(p.ctx.Stations, "n.rai");
    p.Write("proj/n.rai", {"1,1"});
    SetUpClimateStations(p.ctx);
    EXPECT_THROW(
        {
            try {
                AlignInputs(p.ctx);
            } catch (const RunFailure& e) {
                EXPECT_STREQ(e.what(), "n.rai line 1: Error in first line of rainfall file - its date 1-1 is no date of the calendar "
                             "(named by node 2, jn.txt line 11)");
                throw;
            }
        },
        RunFailure);
}

TEST(DailyReading, UnusableRainAndFlowValuesAreHeldAtZeroAndToldOnce) {
    Project p;
    p.ctx.Stations.CurrentNamer = StationNamer{3, "ct_a.txt", false, {}};
    RegisterClimateStationFile(p.ctx.Stations, "s.rai");
    p.Write("proj/s.rai", {"#rain evap Tmin,daily,mm,mm,degC", "1,1,1990,2,1,-3", "2,1,1990,-4,1,-3",
                           "3,1,1990,1,nan,-3", "4,1,1990,1e1,1,-3", "5,1,1990,abc,-1,-3"});
    std::vector<std::pair<float, float>> days;  // rain and evaporation of each day
    ASSERT_EQ(p.Days(1), 1);
    SeriesDayInputs in;
    const ClimateStation& st = p.ctx.Stations.Climate[1];
    days.emplace_back(st.RainDay, st.EvapDay);
    EXPECT_FLOAT_EQ(st.Tmin, -3.0f);  // a signed column keeps its sign
    for (int i = 2; i <= 5; ++i) {
        p.ctx.Day.DayIndex = i;
        ASSERT_TRUE(in.ReadDay(p.ctx));
        days.emplace_back(st.RainDay, st.EvapDay);
        EXPECT_FLOAT_EQ(st.Tmin, -3.0f);
    }
    EXPECT_EQ(days, (std::vector<std::pair<float, float>>{{2, 1}, {0, 1}, {1, 0}, {10, 1}, {0, 0}}));
    EXPECT_TRUE(p.sink.texts.empty());  // nothing is told while the run reads
    ReportHeldStationValues(p.ctx);
    EXPECT_EQ(p.sink.texts, std::vector<std::string>{
                                "s.rai line 3 (2-1-1990): rain -4 is no value of 0 or more and is held at 0; 3 lines "
                                "of the file hold such values, all held at 0 (named by node 3, ct_a.txt line 11)"});
}

TEST(DailyReading, ExpectedDateAndDayOfYear) {
    struct Case {
        int day, month, year, nextDay, nextMonth;
    };
    // The run's calendar: 2100 has no 29 February, 2200 has one.
    const Case cases[] = {{28, 2, 2000, 29, 2}, {28, 2, 1900, 1, 3}, {29, 2, 2000, 1, 3},
                          {31, 12, 1999, 1, 1}, {30, 4, 1995, 1, 5}, {12, 6, 1993, 13, 6},
                          {28, 2, 2100, 1, 3},  {28, 2, 2200, 29, 2}, {29, 2, 2200, 1, 3}};
    for (const Case& c : cases) {
        DayState d;
        d.ExpectedDay = c.day;
        d.RecordMonth = c.month;
        d.RecordYear = c.year;
        AdvanceExpectedDate(d);
        EXPECT_EQ(d.ExpectedDay, c.nextDay) << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(d.ExpectedMonth, c.nextMonth) << c.day << "/" << c.month << "/" << c.year;
    }
    EXPECT_EQ(DayOfYear({1, 3, 1992}), 61);
    EXPECT_EQ(DayOfYear({1, 3, 1991}), 60);
    EXPECT_EQ(DayOfYear({15, 3, 1990}), 74);
    EXPECT_EQ(DayOfYear({1, 3, 2100}), 60);
    EXPECT_EQ(DayOfYear({1, 3, 2200}), 61);
}

// A station file's dates are judged by the run's calendar, the one its day numbers count by:
// 29 February 2200 is a day of it and 29 February 2100 none, so a file that follows the
// calendar runs through and one that follows another leap rule is a sequence fault there.
TEST(DailyReading, RecordDatesFollowTheRunCalendar) {
    struct Case {
        const char* name;
        int year;
        std::vector<std::string> records;  // from 27 February
        int daysRead;
        const char* status;  // "" for none
    };
    const Case cases[] = {
        {"2200 with its 29 February", 2200, {"27,2,2200,1", "28,2,2200,1", "29,2,2200,1", "1,3,2200,1"}, 4, ""},
        {"2200 without it", 2200, {"27,2,2200,1", "28,2,2200,1", "1,3,2200,1", "2,3,2200,1"}, 2,
         "Data sequence problem in b.rai line 4: the record's date 1-3-2200 is not the day that follows the record "
         "before (29-2-2200 expected)"},
        {"2100 without one", 2100, {"27,2,2100,1", "28,2,2100,1", "1,3,2100,1", "2,3,2100,1"}, 4, ""},
        {"2100 with one", 2100, {"27,2,2100,1", "28,2,2100,1", "29,2,2100,1", "1,3,2100,1"}, 2,
         "Data sequence problem in b.rai line 4: the record's date 29-2-2100 is no date of the calendar (1-3-2100 "
         "expected)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.Settings(27, 2, c.year, 1);
        std::vector<std::string> a{"#rain,daily,mm"};
        for (const std::string& l : DailyLines(27, 2, c.year, 10)) a.push_back(l);
        std::vector<std::string> b{"#rain,daily,mm"};
        b.insert(b.end(), c.records.begin(), c.records.end());
        RegisterClimateStationFile(p.ctx.Stations, "a.rai");
        RegisterClimateStationFile(p.ctx.Stations, "b.rai");
        p.Write("proj/a.rai", a);
        p.Write("proj/b.rai", b);
        p.ctx.StatusText = kStatusCompleted;
        EXPECT_EQ(p.Days(4), c.daysRead);
        EXPECT_EQ(p.ctx.StatusText, *c.status ? c.status : kStatusCompleted);
    }
}

// A date fault names the file, the record's line as a text editor numbers it and the date
// as written, in the status and as a message; a day, month or year that is not a whole
// number is a date fault.
TEST(DailyReading, DateChecksAndTheirMessages) {
    struct Case {
        const char* name;
        std::vector<std::string> second;  // lines of the second station file b.rai
        int daysRead;
        std::string status;
        bool inputEnded;
    };
    std::vector<std::string> gap{"#rain,daily,mm"};
    for (const std::string& l : DailyLines(10, 6, 1993, 2)) gap.push_back(l);
    for (const std::string& l : DailyLines(13, 6, 1993, 5)) gap.push_back(l);
    std::vector<std::string> shortFile{"#rain,daily,mm"};
    for (const std::string& l : DailyLines(10, 6, 1993, 3)) shortFile.push_back(l);
    std::vector<std::string> whole{"#rain,daily,mm"};
    for (const std::string& l : DailyLines(10, 6, 1993, 6)) whole.push_back(l);
    // A file that ends on 31 December: its message names the first day without a record,
    // in the next year.
    std::vector<std::string> yearEnd{"#rain,daily,mm"};
    for (const std::string& l : DailyLines(10, 6, 1993, 205)) yearEnd.push_back(l);
    // The third record's date made one no calendar holds, or of another year.
    auto thirdRecordDated = [&whole](const std::string& date) {
        std::vector<std::string> lines = whole;
        lines[3] = date + ",1";
        return lines;
    };
    // The third record stands on editor line 4, after the head.
    const auto fault = [](const std::string& date, const std::string& what) {
        return "Data sequence problem in b.rai line 4: the record's date " + date + " " + what + " (12-6-1993 expected)";
    };
    const std::string noCalendar = "is no date of the calendar";
    const std::string notNext = "is not the day that follows the record before";
    const std::string notWhole = "is no date: its day, month and year must be whole numbers";
    const Case cases[] = {
        {"all in step", whole, 5, "", false},
        {"a day missing", gap, 2, fault("13-6-1993", notNext), false},
        {"month 13", thirdRecordDated("12,13,1993"), 2, fault("12-13-1993", noCalendar), false},
        {"month 0", thirdRecordDated("12,0,1993"), 2, fault("12-0-1993", noCalendar), false},
        {"month a word", thirdRecordDated("12,x,1993"), 2, fault("12-x-1993", noCalendar), false},
        {"month nan", thirdRecordDated("12,nan,1993"), 2, fault("12-nan-1993", noCalendar), false},
        {"month empty", thirdRecordDated("12,,1993"), 2, fault("12--1993", noCalendar), false},
        {"year a word", thirdRecordDated("12,6,x"), 2, fault("12-6-x", notNext), false},
        {"year out of sequence", thirdRecordDated("12,6,1994"), 2, fault("12-6-1994", notNext), false},
        {"month not whole", thirdRecordDated("12,6.5,1993"), 2, fault("12-6.5-1993", notWhole), false},
        {"day not whole", thirdRecordDated("12.5,6,1993"), 2, fault("12.5-6-1993", notWhole), false},
        {"year not whole", thirdRecordDated("12,6,1993.5"), 2, fault("12-6-1993.5", notWhole), false},
        {"a file too short", shortFile, 3, "Data sequence ends b.rai near 13-6-1993", true},
        {"a file ending with a year", yearEnd, 205, "Data sequence ends b.rai near 1-1-1994", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        // The run starts on the stations' first day.
        p.Settings(10, 6, 1993, 2);
        if (c.daysRead > 5) {
            std::vector<std::string> a{"#rain,daily,mm"};
            for (const std::string& l : DailyLines(10, 6, 1993, 300)) a.push_back(l);
            p.Write("proj/a.rai", a);
        }
        RegisterClimateStationFile(p.ctx.Stations, "a.rai");
        RegisterClimateStationFile(p.ctx.Stations, "b.rai");
        if (c.daysRead <= 5) p.Write("proj/a.rai", whole);
        p.Write("proj/b.rai", c.second);
        p.ctx.StatusText = kStatusCompleted;
        EXPECT_EQ(p.Days(c.daysRead > 5 ? c.daysRead + 1 : 5), c.daysRead);
        if (!c.status.empty()) {
            EXPECT_EQ(p.ctx.StatusText, c.status);
            EXPECT_EQ(p.ctx.Colour, StatusColour::WhiteOnRed);
            EXPECT_EQ(p.ctx.Day.SequenceFailed, !c.inputEnded);
            // A date fault is a message too (on standard error without a display).
            if (!c.inputEnded) {
                EXPECT_EQ(p.sink.texts, std::vector<std::string>{c.status});
            }
        } else {
            EXPECT_EQ(p.ctx.StatusText, kStatusCompleted);
            EXPECT_EQ(p.ctx.Day.RecordDay, 14);
            EXPECT_EQ(p.ctx.Day.RecordMonth, 6);
        }
    }
}

TEST(DailyReading, AnInputEndingAfterTheLastAssessedDayEndsTheRunWithoutAMessage) {
    struct Case {
        int days;            // records from 1 January 1993
        const char* status;  // "" for none
    };
    // The run assesses 1993: its last assessed day is 31 December 1993.
    const Case cases[] = {{365, ""}, {367, ""}, {364, "Data sequence ends s.rai near 31-12-1993"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Project p;
        p.Settings(1, 1, 1993, 1);
        RegisterClimateStationFile(p.ctx.Stations, "s.rai");
        std::vector<std::string> lines{"#rain,daily,mm"};
        for (const std::string& l : DailyLines(1, 1, 1993, c.days)) lines.push_back(l);
        p.Write("proj/s.rai", lines);
        p.ctx.StatusText = kStatusCompleted;
        EXPECT_EQ(p.Days(c.days + 1), c.days);
        EXPECT_EQ(p.ctx.StatusText, *c.status ? c.status : kStatusCompleted);
        EXPECT_EQ(p.ctx.Day.InputsEndWithoutFault, *c.status == '\0');
    }
}

TEST(DailyReading, ValuesReachTheirSubStepSlots) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int stepsPerDay;
        float rainDay;
        std::vector<std::pair<int, float>> slots;
    };
    std::vector<std::string> hourly{"#rain cloud,hourly,mm,percent"};
    for (int h = 0; h < 24; ++h)
        hourly.push_back("1," + std::to_string(h) + ",1,1990," + std::to_string(h) + "," + (h < 6 ? "100" : "0"));
    // A station serves a run whose records a day are a multiple or a whole part of its own: a
    // daily record is shared equally over the day's steps, several records make up a step.
    const Case cases[] = {
        {"daily with a head", {"#rain cloud,daily,mm,fraction", "1,1,1990,24,0.48"}, 1, 24.0f, {{0, 24.0f}}},
        {"daily without a head", {"1,1,1990,24"}, 1, 24.0f, {{0, 24.0f}, {1, 0.0f}}},
        {"hourly, 24 steps", hourly, 24, 276.0f, {{0, 0.0f}, {5, 5.0f}, {23, 23.0f}}},
        {"daily with a head, 4 steps", {"#rain cloud,daily,mm,fraction", "1,1,1990,24,0.48"}, 4, 24.0f,
         {{0, 6.0f}, {3, 6.0f}, {4, 0.0f}}},
        {"daily without a head, 24 steps", {"1,1,1990,24"}, 24, 24.0f, {{0, 1.0f}, {23, 1.0f}}},
        {"hourly, 1 step", hourly, 1, 276.0f, {{0, 276.0f}, {1, 0.0f}}},
        // Records 0-5 make step 0, 18-23 step 3: 15 and 123 mm.
        {"hourly, 4 steps", hourly, 4, 276.0f, {{0, 15.0f}, {3, 123.0f}, {4, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.ctx.Settings.StepsPerDay = c.stepsPerDay;
        RegisterClimateStationFile(p.ctx.Stations, "s.rai");
        p.Write("proj/s.rai", c.lines);
        ASSERT_EQ(p.Days(1), 1);
        const ClimateStation& st = p.ctx.Stations.Climate[1];
        EXPECT_FLOAT_EQ(st.RainDay, c.rainDay);
        for (auto [slot, v] : c.slots) EXPECT_FLOAT_EQ(st.RainSteps[static_cast<std::size_t>(slot)], v) << slot;
    }
    Project p;
    p.ctx.Settings.StepsPerDay = 24;
    RegisterClimateStationFile(p.ctx.Stations, "s.rai");
    p.Write("proj/s.rai", hourly);
    ASSERT_EQ(p.Days(1), 1);
    EXPECT_FLOAT_EQ(p.ctx.Stations.Climate[1].CloudDay, 0.25f);
    EXPECT_FLOAT_EQ(p.ctx.Stations.Climate[1].CloudSteps[3], 1.0f);
    // Daily evaporation beside hourly rain in an hourly run: each hour takes a 24th of the
    // day's evaporation, and the evaporation of the day is the record's.
    Project both;
    both.ctx.Settings.StepsPerDay = 24;
    RegisterClimateStationFile(both.ctx.Stations, "h.rai");
    RegisterClimateStationFile(both.ctx.Stations, "e.rai");
    both.Write("proj/h.rai", hourly);
    both.Write("proj/e.rai", {"#evap,daily,mm", "1,1,1990,4.8"});
    ASSERT_EQ(both.Days(1), 1);
    const ClimateStation& e = both.ctx.Stations.Climate[2];
    float evaporation = 0.0f;
    for (float v : e.EvapSteps) evaporation += v;
    EXPECT_NEAR(evaporation, 4.8f, 1e-5);
    EXPECT_FLOAT_EQ(e.EvapSteps[23], 0.2f);
    EXPECT_FLOAT_EQ(both.ctx.Stations.Climate[1].RainSteps[23], 23.0f);
}

TEST(DailyReading, GridRainReachesTheNodesCellsByName) {
    for (int steps : {1, 24}) {
        SCOPED_TRACE(steps);
        Project p;
        p.ctx.Settings.StepsPerDay = steps;
        RegisterGridCell(p.ctx.Stations, 2, 2);
        RegisterGridCell(p.ctx.Stations, 1, 1);
        // A field is read without the blanks at its ends: the second day's date and rains too.
        p.Write("proj/regionalrain.csv", {"*grid,daily,inch,1E1N,9E9N,2E2N", "1,1,1990,1,7,2", "2, 1, 1990, 3,7, 4"});
        ASSERT_EQ(p.Days(2), 2);
        const auto& c = p.ctx.Stations.Climate;
        EXPECT_NEAR(c[1].RainDay, 101.6f, 1e-3);  // 2E2N: 4 inches
        EXPECT_NEAR(c[2].RainDay, 76.2f, 1e-3);   // 1E1N: 3 inches
        EXPECT_NEAR(c[2].RainSteps[0], steps == 1 ? 76.2f : 76.2f / 24.0f, 1e-3);
        EXPECT_EQ(p.ctx.Day.RecordDay, 2);
        EXPECT_EQ(p.Trace(),
                  "Grid rainfall station 1 2E2N\r\nGrid rainfall station 2 1E1N\r\nGrid rainfall file read\r\n"
                  "initial data day=1 month=1 year=1990\r\nGrid file- First record\r\n"
                  "timestep=1 day=1 month=1 year=1990\r\n");
    }
}

TEST(DailyReading, FirstDayTraceOfStationFiles) {
    // A station's records a day are the run's: a daily station in a daily run, an hourly one
    // in an hourly run.
    std::vector<std::string> hourly{"#rain,hourly,mm"};
    for (int d = 1; d <= 2; ++d)
        for (int h = 0; h < 24; ++h) hourly.push_back(std::to_string(d) + "," + std::to_string(h) + ",1,1990,0.5");
    struct Case {
        std::vector<std::string> lines;
        int stepsPerDay;
        float rainDay;
        std::string trace;
    };
    const Case cases[] = {
        {{"#rain,daily,mm", "1,1,1990,1", "2,1,1990,1"}, 1, 1.0f,
         "Individual rainfall station 1 s.rai\r\nRainfile file-1  First record\r\n"
         "timestep=1 day=1 month=1 year=1990\r\n"},
        {hourly, 24, 12.0f,
         "Individual rainfall station 1 s.rai\r\nRainfile file-1  First record\r\n"
         "timestep=24 day=1.958 hour=23 minute=0 month=1 year=1990\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsPerDay);
        Project p;
        p.ctx.Settings.StepsPerDay = c.stepsPerDay;
        RegisterClimateStationFile(p.ctx.Stations, "s.rai");
        p.Write("proj/s.rai", c.lines);
        ASSERT_EQ(p.Days(2), 2);
        EXPECT_FLOAT_EQ(p.ctx.Stations.Climate[1].RainDay, c.rainDay);
        EXPECT_EQ(p.Trace(), c.trace);
    }
}
