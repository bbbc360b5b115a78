// The result views without a window: the unit-code table's uses, the result loader, the
// exports, the statistics of two traces, the exceedance curves, the spells and the power
// summary pages.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/period_pairing.h"
#include "frontend/gui/output/power_summary.h"
#include "frontend/core/user_file_guard.h"
#include "frontend/gui/output/result_exports.h"
#include "frontend/gui/output/result_table.h"
#include "platform/core/node_layout.h"
#include "frontend/gui/output/spell_statistics.h"
#include "frontend/gui/output/trace_statistics.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/water_summary.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

using namespace hm::fe;
using Units = std::array<UnitTexts, kUnitQuantityCount>;

Units baseUnits() {
    Units u;
    for (int q = 0; q < kUnitQuantityCount; ++q)
        u[static_cast<std::size_t>(q)] = unitQuantities()[static_cast<std::size_t>(q)].initial;
    return u;
}

Units chosenUnits() {
    Units u = baseUnits();
    u[kRainRunoff] = {"millimetres", "mm", "25.4"};
    u[kUrbanUse] = {"kilolitres a day", "kL/d", "0.5"};
    u[kPowerUnit] = {"megawatt hours", "MWh", "0.001"};
    u[kCurrency] = {"thousand dollars", "$k", "0.001"};
    u[kDrainageFlow] = {"megalitres a day", "ML/d", "0.001"};
    u[kDams] = {"megalitres", "ML", "0.001"};
    return u;
}

hm::TextLines lines(const std::vector<std::string>& l) { return hm::TextLines(l); }

TEST(FrontendResultUnits, EachReaderTakesTheCodeItsWay) {
    struct Case {
        int code;
        const char* gridName;
        const char* gridFactorText;
        float gridFactor;
        const char* exportText;
        float exportFactor;
        float floFactor;
    };
    const Case cases[] = {
        {5, "mm", "25.4", 25.4f, ",mm", 25.4f, 25.4f},
        {7, "unknown", "1", 1.0f, ",kL/d", 0.5f, 1.0f},
        {19, "unknown", "1", 1.0f, ",unknown", 1.0f, 1.0f},
        {20, "MWh", "0.001", 0.001f, ",MWh", 0.001f, 1.0f},
        {23, "$", "1", 1.0f, ",$k", 1.0f, 1.0f},
        {21, "Tonnes", "1", 1.0f, ",tonnes", 1.0f, 1.0f},
        {99, "unknown", "1", 1.0f, ",unknown", 1.0f, 1.0f},
        {0, "unknown", "1", 1.0f, ",unknown", 1.0f, 1.0f},
    };
    const Units u = chosenUnits();
    for (const Case& c : cases) {
        ResultUnit grid = UnitFactorForCode(c.code, u);
        EXPECT_EQ(grid.name, c.gridName) << c.code;
        EXPECT_EQ(grid.factorText, c.gridFactorText) << c.code;
        EXPECT_FLOAT_EQ(static_cast<float>(grid.factor), c.gridFactor) << c.code;
        ExportUnit e = ExportUnitHeader(c.code, u);
        EXPECT_EQ(e.text, c.exportText) << c.code;
        EXPECT_FLOAT_EQ(static_cast<float>(e.factor), c.exportFactor) << c.code;
        EXPECT_FLOAT_EQ(static_cast<float>(FloFactorForCode(c.code, u)), c.floFactor) << c.code;
    }
    // A factor that is no number: the grid and the .csv export stop, the .flo export reads 0.
    Units bad = u;
    bad[kRainRunoff].factor = "abc";
    EXPECT_THROW(UnitFactorForCode(5, bad), hm::ConversionError);
    EXPECT_THROW(ExportUnitHeader(5, bad), hm::ConversionError);
    EXPECT_EQ(FloFactorForCode(5, bad), 0.0);
}

TEST(FrontendResultLoad, FormatsMeansAndShortRows) {
    Units u = baseUnits();
    u[kDams].factor = "0.1";
    u[kRainRunoff].factor = "2.0";
    const hm::TextLines file = lines({"HollowmereOutput", "MonthlyOutput", "3", "month,1_Store,2_Rain",
                                      "units,03,05", "1-1990,0.5,0.6,", "2-1990,12345,1.0,", "3-1990,30,"});
    ResultTable t = ReadResultFile(file, u);
    ASSERT_EQ(t.columnCount, 3);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.names[2], "1_Store");
    EXPECT_EQ(t.unitNames[3], u[kRainRunoff].shortName);
    EXPECT_EQ(t.factorTexts[2], "0.1");
    EXPECT_EQ(t.cellText(2, 0), "0.05");    // 0.5 × 0.1, a decimal more
    EXPECT_EQ(t.cellText(3, 0), "1.2");     // 0.6 × 2.0
    EXPECT_EQ(t.cellText(2, 1), "1234.5");
    EXPECT_EQ(t.cellText(2, 2), "3.0");
    EXPECT_FALSE(t.value(3, 2).has_value());  // the short row has no value of its own
    // Column 3's mean leaves the short row out: (1.2 + 2.0) / 2; a mean shows the most
    // decimals of its column's figures.
    EXPECT_EQ(t.meanText(3), "1.6");
    EXPECT_EQ(t.meanText(2), "412.52");

    // An observed-data column's missing observations (-1) are no values of its mean, and the
    // table says how many were left out; a modelled column's -1 is a value.
    const ResultTable observed = ReadResultFile(
        lines({"HollowmereOutput", "DailyOutput", "3", "day,4_DrainOut,4_ObsData", "units,11,19", "1-1-1990,-1,700",
               "2-1-1990,5,-1", "3-1-1990,6,800"}),
        u);
    EXPECT_EQ(observed.missingObservations, 1);
    EXPECT_EQ(observed.meanText(3), "750");
    EXPECT_EQ(observed.meanText(2), "3");  // (-1 + 5 + 6) / 3 at the figures' no decimals

    // Headers only: no row and no mean; a stub of the mark alone is no result file.
    ResultTable head = ReadResultFile(lines({"HollowmereOutput", "MonthlyOutput", "3", "month,a,b", "units,03,05"}), u);
    EXPECT_EQ(head.rowCount(), 0);
    EXPECT_FALSE(head.means[2].has_value());
    EXPECT_THROW(ReadResultFile(lines({"HollowmereOutput"}), u), hm::FileError);

    // The hourly cap.
    std::vector<std::string> hourly{"HollowmereOutput", "HourlyOutput", "1", "hour", "units"};
    for (int r = 0; r < 40000; ++r) hourly.push_back("1-1-1990 h " + std::to_string(r % 24) + ",");
    EXPECT_EQ(ReadResultFile(lines(hourly), u, 37000).rowCount(), 37000);
}

TEST(FrontendResultExports, CsvByteForByte) {
    const Units u = chosenUnits();
    const hm::TextLines annual = lines({"HollowmereOutput", "AnnualOutput", "3", "year,1_DrainOut,2_CO2",
                                        "units,11,21", "1990,12345.5, 2.5,", "1991,1000,3,", "1992,5,"});
    EXPECT_EQ(CsvExportLines(annual, true, u),
              (std::vector<std::string>{"HollowmereOutput", "year,1_DrainOut,2_CO2", "units,ML/d,tonnes",
                                        "1990,12.3455,2.5", "1991,1.000,3", "1992,0.005,"}));
    // The monthly export starts with the names row; a source without data rows gives the head.
    EXPECT_EQ(CsvExportLines(lines({"HollowmereOutput", "MonthlyOutput", "4", "month,a,b,c", "units,19,07,05"}), false, u),
              (std::vector<std::string>{"month,a,b,c", "units,unknown,kL/d,mm"}));
    EXPECT_THROW(CsvExportLines(lines({"HollowmereOutput"}), true, u), hm::FileError);

    // Written whole with CRLF; an existing target is asked about once: No keeps it as it was,
    // Yes replaces it whole.
    struct Case {
        hm::MessageAnswer answer;
        bool written;
        const char* kept;  // the target's bytes afterwards
    };
    const Case cases[] = {{hm::MessageAnswer::No, false, "a\r\nb,1\r\n"}, {hm::MessageAnswer::Yes, true, "c\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        hm::RecordingMessageSink messages;
        hm::ScopedMessageSink scoped(messages);
        TempDir dir;
        const std::filesystem::path target = dir.path() / "out.csv";
        ASSERT_TRUE(WriteExport(target, {"a", "b,1"}));
        EXPECT_EQ(readFile(target), "a\r\nb,1\r\n");
        EXPECT_TRUE(messages.texts.empty());
        messages.answers.push_back(c.answer);
        EXPECT_EQ(WriteExport(target, {"c"}), c.written);
        EXPECT_EQ(readFile(target), c.kept);
        EXPECT_EQ(messages.texts,
                  (std::vector<std::string>{target.string() + " already exists - replace it with this export? (No writes nothing)"}));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 1u);  // no temporary file left
    }
}

// An export never writes over a file of the project's runs: the run's result files and their
// numbered and set copies, the project's files, a node file and every file a node names (series,
// observed, FEVA, power curve) are refused naming the file and what reads it, their bytes kept;
// another existing file is asked about as before.
TEST(FrontendResultExports, AnExportNeverWritesOverAFileOfTheRuns) {
    TempDir dir;
    const std::filesystem::path project = dir.path() / "proj";
    std::filesystem::create_directories(project / "raindata");
    std::vector<std::string> node(42, "0");
    node[hm::nodefile::head::rainFile.index] = "gauge.rai";
    node[hm::nodefile::head::evapFile.index] = "none";
    node[hm::nodefile::head::calibrationFile.index] = "C:\\obs\\obs.csv";
    node[hm::nodefile::head::fevaFile.index] = "C:\\tables\\reach.fev";
    node[26] = "tu1;cu turbine.pwr;";
    writeLines(project / "ct_a.txt", node);
    writeLines(project / "features.txt", {"1", "ct_a.txt"});
    writeFile(project / "reach.fev", "table");
    writeFile(project / "raindata" / "turbine.pwr", "curve");
    const RunFilePlaces places = RunFilePlacesOf(project, dir.path() / "program", hm::TextLines({"1", "ct_a.txt"}));
    struct Case {
        std::filesystem::path target;
        const char* role;  // nullptr: no file of the runs
    };
    const Case cases[] = {
        {project / "amonthly.csv", "this run's monthly results, which the Monthly table reads"},
        {project / "AMONTHLY.CSV", "this run's monthly results, which the Monthly table reads"},
        {project / "adaily7.csv", "this run's daily results, which the Daily table reads"},
        {project / "bsummary.csv", "result set B's copy of a run's results"},
        {project / "acalibrate.csv", "this run's calibration comparison"},
        {project / "projectmeta.txt", "the project's settings, which every run reads"},
        {project / "imagedata.txt", "the project's layout settings, which the layout reads"},
        {project / "ct_a.txt", "a node file every run reads"},
        {project / "raindata" / "gauge.rai", "a series file ct_a.txt names, which the runs read"},
        {project / "obs.csv", "the observed file ct_a.txt names, which a calibration run reads"},
        {project / "reach.fev", "a file ct_a.txt names, which the runs read"},
        {project / "raindata" / "turbine.pwr", "a file ct_a.txt names, which the runs read"},
        {project / "raindata" / ".." / "amonthly.csv", "this run's monthly results, which the Monthly table reads"},
        {project / "amonthly_export.csv", nullptr},
        {dir.path() / "amonthly.csv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        const std::optional<std::string> role = RunFileRole(places, c.target);
        EXPECT_EQ(role.value_or(""), c.role ? c.role : "");
    }
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    writeFile(project / "amonthly.csv", "the run's");
    EXPECT_FALSE(WriteExport(project / "amonthly.csv", {"x"}, UserFileGuard{places, {}, {}}));
    EXPECT_EQ(readFile(project / "amonthly.csv"), "the run's");
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"amonthly.csv is this run's monthly results, which the Monthly "
                                                        "table reads - choose another name. Nothing was written"}));
}

// Every writer that takes a file's name from the user goes through the one guard: over the
// open project's node file and observed file, another project's node file and observed file,
// and a file of the shared rain folder, each is refused naming the file and what reads it,
// every file keeping its bytes and time; over an unrelated file it asks, and No writes
// nothing. (The layout's picture and the multiple run's events file take the same guard in
// their windows; scripts/check-user-writers holds that no writer goes round it.)
TEST(FrontendUserFileGuard, EveryWriterRefusesAFileAProjectReads) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    // The rain-data folder's raindata folder holds the shared station files; the folder
    // itself may be the data folder, whose projects are no shared files.
    const std::filesystem::path rainData = dir.path() / "data";
    const std::filesystem::path rain = rainData / "raindata";
    std::filesystem::create_directories(rain);
    writeFile(rain / "shared.rai", "rain");
    const auto makeProject = [&](const std::string& name) {
        const std::filesystem::path folder = data / name;
        std::filesystem::create_directories(folder);
        std::vector<std::string> node(20, "0");
        node[hm::nodefile::head::rainFile.index] = "shared.rai";
        node[hm::nodefile::head::evapFile.index] = "none";
        node[hm::nodefile::head::calibrationFile.index] = "C:\\data\\obs.csv";
        writeLines(folder / "ct_rural.txt", node);
        writeLines(folder / "features.txt", {"1", "ct_rural.txt"});
        writeLines(folder / "projectmeta.txt", {"Project " + name});
        writeFile(folder / "obs.csv", "observed");
        return folder;
    };
    const std::filesystem::path open = makeProject("open");
    const std::filesystem::path other = makeProject("other");
    writeFile(open / "mine.csv", "mine");
    hm::TextLines features({"1", "ct_rural.txt"});
    const UserFileGuard guard = GuardOfProject(open, dir.path() / "program", rainData, features);
    struct Writer {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    };
    const Writer writers[] = {
        {"an export", [&](const std::filesystem::path& t) { return WriteExport(t, {"export"}, guard); }},
        {"the layout's picture and the events file (the guard they ask)",
         [&](const std::filesystem::path& t) {
             return MayWriteUserFile(guard, t, "this picture") && WriteUserBytes(t, "BM");
         }},
    };
    struct Target {
        std::filesystem::path path;
        std::string refusal;  // empty: asked
    };
    const Target targets[] = {
        {open / "ct_rural.txt", "ct_rural.txt is a node file every run reads"},
        {open / "obs.csv", "obs.csv is the observed file ct_rural.txt names, which a calibration run reads"},
        {other / "ct_rural.txt", "ct_rural.txt (in the project " + other.string() + ") is a node file every run reads"},
        {open / ".." / "other" / "obs.csv", "obs.csv (in the project " + other.string() +
                                                ") is the observed file ct_rural.txt names, which a calibration run reads"},
        {rain / "shared.rai", "shared.rai lies in the shared rain folder " + rain.string() + ", whose files the projects read"},
        {open / "mine.csv", ""},
    };
    for (const Writer& w : writers)
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(w.name) + " over " + t.path.string());
            hm::RecordingMessageSink messages;
            hm::ScopedMessageSink scoped(messages);
            messages.answers.push_back(hm::MessageAnswer::No);
            const std::string before = readFile(t.path);
            const auto time = std::filesystem::last_write_time(t.path);
            EXPECT_FALSE(w.write(t.path));
            EXPECT_EQ(readFile(t.path), before);
            EXPECT_EQ(std::filesystem::last_write_time(t.path), time);
            ASSERT_EQ(messages.texts.size(), 1u);
            if (t.refusal.empty())
                EXPECT_NE(messages.texts[0].find(" already exists - replace it with "), std::string::npos) << messages.texts[0];
            else
                EXPECT_EQ(messages.texts[0], t.refusal + " - choose another name. Nothing was written");
        }
    // Nothing was left beside the files.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(open)) ++files;
    EXPECT_EQ(files, 5u);
}

// A user's file beside the target is never taken for the new file's name, and a write that
// fails leaves the target as it was and nothing beside it.
TEST(FrontendUserFileGuard, AReplacementIsWrittenBesideUnderAFreshName) {
    TempDir dir;
    const std::filesystem::path target = dir.path() / "out.csv";
    writeFile(target, "old");
    for (const char* neighbour : {"out.csv.new", "out.csv.tmp-save", "out.csv.tmp"}) writeFile(dir.path() / neighbour, "mine");
    ASSERT_TRUE(WriteUserLines(target, {"new"}));
    EXPECT_EQ(readFile(target), "new\r\n");
    for (const char* neighbour : {"out.csv.new", "out.csv.tmp-save", "out.csv.tmp"})
        EXPECT_EQ(readFile(dir.path() / neighbour), "mine") << neighbour;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 4u);
    {
        UserFileWriter writer(target);
        ASSERT_TRUE(writer.write("part"));
    }  // not committed: as a failed write
    EXPECT_EQ(readFile(target), "new\r\n");
    files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 4u);
}

TEST(FrontendResultExports, FlowFileOfOneDailyColumn) {
    const Units u = chosenUnits();
    Units unitOne = u;
    unitOne[kDrainageFlow].factor = "1";
    const hm::TextLines daily = lines({"HollowmereOutput", "DailyOutput", "4", "day,1_X,2_Store,3_Power",
                                       "units,11,03,20", "3-12-1990, 0.05, 2000, 5000,", "4-12-1990,3.5,12,7,",
                                       "5-12-1990,12", "6-12-1990, 12 , x5,"});
    EXPECT_EQ(*FloExportLines(daily, 2, "0.0500", unitOne),
              (std::vector<std::string>{"*calibrate daily 0.0500 code", "3,12,1990,0.0500,2", "4,12,1990,3.500,2",
                                        "5,12,1990,12.00,2", "6,12,1990,12.00,2"}));
    // Conml 0.001: 2000 gives 2 with three decimals; the short row is skipped; "x5" reads 0.
    EXPECT_EQ(*FloExportLines(daily, 3, "h", u),
              (std::vector<std::string>{"*calibrate daily h code", "3,12,1990,2.000,2", "4,12,1990,0.0120,2",
                                        "6,12,1990,0.0000,2"}));
    // Power is written unscaled.
    EXPECT_EQ((*FloExportLines(daily, 4, "h", u))[1], "3,12,1990,5000.00,2");
    EXPECT_FALSE(FloExportLines(daily, 5, "h", u).has_value());
    EXPECT_FALSE(FloExportLines(lines({"HollowmereOutput"}), 2, "h", u).has_value());
}

std::vector<TraceRow> rowsOf(const std::vector<std::array<float, 3>>& values, bool second = true) {
    std::vector<TraceRow> rows;
    for (const auto& v : values) {
        TraceRow r;
        r.month = static_cast<int>(v[0]);
        r.first = v[1];
        if (second) r.second = v[2];
        rows.push_back(r);
    }
    return rows;
}

TEST(FrontendTraceStatistics, MonthlyAnnualAndDailyWorkedByHand) {
    // Rows (month, x, y). Monthly and annual: y of 0 is no sample. Used rows (2,1), (4,3), (6,5):
    // m1 4, m2 3; S11 = S22 = 8 so s1 = s2 = 2; Sdd 3; Sxy 44; r = (44 − 36) / (2·2·2) = 1;
    // E = (8 − 3) / 8; SE = sqrt(3/2) / sqrt(3); Cv 0.5 and 0.667; volume (12 − 9)·100 / 9.
    const std::vector<TraceRow> rows = rowsOf({{1, 2, 1}, {2, 4, 3}, {3, 6, 5}, {1, 8, 0}, {13, 8, 0}});
    for (TraceSource source : {TraceSource::Monthly, TraceSource::Annual}) {
        TwoTraceResult r = TwoTraceStatistics(rows, source);
        EXPECT_EQ(r.n, 3);
        const TwoTraceTexts& t = r.texts;
        EXPECT_EQ(t.samples, "3");
        EXPECT_EQ(t.mean1, "4.000");
        EXPECT_EQ(t.mean2, "3.000");
        EXPECT_EQ(t.sd1, "2.000");
        EXPECT_EQ(t.sd2, "2.000");
        EXPECT_EQ(t.correlation, "1.000");
        EXPECT_EQ(t.efficiency, "0.625");
        EXPECT_EQ(t.stdError, "0.707");
        EXPECT_EQ(t.cv1, "0.500");
        EXPECT_EQ(t.cv2, "0.667");
        EXPECT_EQ(t.cvVariation, "-0.250");
        EXPECT_EQ(t.skew1, "0.000");
        EXPECT_EQ(t.volumeDifference, "33.333");
        EXPECT_EQ(r.samples1, (std::vector<float>{2, 4, 6}));
    }
    TwoTraceResult monthly = TwoTraceStatistics(rows, TraceSource::Monthly);
    ASSERT_EQ(monthly.monthly1.size(), 12u);
    EXPECT_EQ(monthly.monthly1[0], 2.0);  // the January row with y = 0 is not in the bar
    EXPECT_EQ(monthly.monthly2[2], 5.0);
    EXPECT_EQ(monthly.monthly1[5], 0.0);  // a month without rows
    EXPECT_TRUE(TwoTraceStatistics(rows, TraceSource::Annual).monthly1.empty());

    // Daily: a second value of 0 is a sample, a negative one is not. Used (1,0), (2,1), (3,2):
    // m1 2, m2 1, S11 = S22 = 2, Sdd 3, Sxy 8: r = (8 − 6) / 2, E = (2 − 3) / 2.
    TwoTraceResult daily = TwoTraceStatistics(rowsOf({{0, 1, 0}, {0, 2, 1}, {0, 3, 2}, {0, 9, -1}}), TraceSource::Daily);
    EXPECT_EQ(daily.n, 3);
    EXPECT_EQ(daily.texts.correlation, "1.000");
    EXPECT_EQ(daily.texts.efficiency, "-0.500");
    EXPECT_EQ(daily.texts.cv2, "1.000");
    EXPECT_EQ(daily.texts.cvVariation, "-0.500");
    EXPECT_EQ(daily.texts.volumeDifference, "100.000");
    EXPECT_FLOAT_EQ(daily.max1, 3.0f);

    // R squared is r²; r keeps its sign. (1,2), (2,3), (3,1): m1 = m2 = 2, S11 = S22 = 2,
    // Sxy 11: r = (11 − 12) / 2 = −0.5, r² = 0.25; (1,1), (2,3), (3,2): r = 0.5.
    const std::pair<std::vector<std::array<float, 3>>, std::array<const char*, 2>> pairs[] = {
        {{{0, 1, 2}, {0, 2, 3}, {0, 3, 1}}, {"0.250", "-0.500"}},
        {{{0, 1, 1}, {0, 2, 3}, {0, 3, 2}}, {"0.250", "0.500"}},
    };
    for (const auto& [values, expected] : pairs) {
        const TwoTraceTexts t = TwoTraceStatistics(rowsOf(values), TraceSource::Daily).texts;
        EXPECT_EQ(t.rSquared, expected[0]) << expected[1];
        EXPECT_EQ(t.correlation, expected[1]);
    }
}

TEST(FrontendTraceStatistics, NotApplicableCases) {
    struct Case {
        const char* what;
        std::vector<TraceRow> rows;
        TwoTraceTexts expected;
    };
    TwoTraceTexts noSecond;
    noSecond.samples = "3";
    noSecond.mean1 = "2.000";
    noSecond.sd1 = "1.000";
    noSecond.cv1 = "0.500";
    noSecond.skew1 = "0.000";
    TwoTraceTexts twoRows;
    twoRows.samples = "2";
    twoRows.mean1 = "1.500";
    twoRows.mean2 = "1.500";
    twoRows.volumeDifference = "0.000";
    TwoTraceTexts constantSecond;
    constantSecond.samples = "3";
    constantSecond.mean1 = "0.000";
    constantSecond.mean2 = "5.000";
    constantSecond.sd1 = "0.000";
    constantSecond.sd2 = "0.000";
    constantSecond.skew1 = "0.000";  // sd not above 0.0001: the sum of cubes itself
    constantSecond.skew2 = "0.000";
    constantSecond.cv2 = "0.000";
    constantSecond.stdError = "3.536";
    constantSecond.volumeDifference = "-100.000";
    TwoTraceTexts none;
    none.samples = "0";
    const Case cases[] = {
        {"no second set", rowsOf({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, false), noSecond},
        {"two rows", rowsOf({{0, 1, 1}, {0, 2, 2}}), twoRows},
        {"constant sets", rowsOf({{0, 0, 5}, {0, 0, 5}, {0, 0, 5}}), constantSecond},
        {"no rows used", rowsOf({{0, 1, 0}, {0, 2, 0}}), none},
    };
    for (const Case& c : cases) {
        const TwoTraceTexts t = TwoTraceStatistics(c.rows, TraceSource::Annual).texts;
        const TwoTraceTexts& e = c.expected;
        EXPECT_EQ(t.samples, e.samples) << c.what;
        EXPECT_EQ(t.mean1, e.mean1) << c.what;
        EXPECT_EQ(t.mean2, e.mean2) << c.what;
        EXPECT_EQ(t.sd1, e.sd1) << c.what;
        EXPECT_EQ(t.sd2, e.sd2) << c.what;
        EXPECT_EQ(t.cv1, e.cv1) << c.what;
        EXPECT_EQ(t.cv2, e.cv2) << c.what;
        EXPECT_EQ(t.skew1, e.skew1) << c.what;
        EXPECT_EQ(t.skew2, e.skew2) << c.what;
        EXPECT_EQ(t.correlation, e.correlation) << c.what;
        EXPECT_EQ(t.rSquared, e.rSquared) << c.what;
        EXPECT_EQ(t.efficiency, e.efficiency) << c.what;
        EXPECT_EQ(t.cvVariation, e.cvVariation) << c.what;
        EXPECT_EQ(t.stdError, e.stdError) << c.what;
        EXPECT_EQ(t.volumeDifference, e.volumeDifference) << c.what;
    }
}

// A month or year whose observed value holds missing days is paired with the modelled value of
// its good days by the observed kind's rule; a period without a good day is left out; the
// others stand as they are. Each period here holds three days; the observed -1 is a missing day.
TEST(FrontendTraceStatistics, APeriodWithMissingDaysPairsTheModelledValueOfItsGoodDays) {
    const std::vector<TraceRow> periods{{30, 5.0, 1}, {60, 7.0, 2}, {90, 9.0, 3}};
    const std::vector<TraceRow> days{{10, 1.0, 1}, {10, 2.0, 1}, {10, 2.0, 1},     // whole
                                     {20, 3.0, 2}, {30, -1.0, 2}, {10, 4.0, 2},    // one day missing
                                     {30, -1.0, 3}, {30, -1.0, 3}, {30, -1.0, 3}};  // none good
    const std::vector<int> periodOf{0, 0, 0, 1, 1, 1, 2, 2, 2};
    struct Case {
        PeriodCombine combine;
        double secondPeriod;  // the modelled value paired with the second period's 7.0
    };
    for (const Case& c : {Case{PeriodCombine::Summed, 30.0}, Case{PeriodCombine::Last, 10.0},
                          Case{PeriodCombine::Highest, 20.0}}) {
        SCOPED_TRACE(static_cast<int>(c.combine));
        const GoodDayPairing p = PairOnGoodDays(periods, days, periodOf, c.combine);
        ASSERT_EQ(p.rows.size(), 2u);
        EXPECT_EQ(p.rows[0].first, 30.0);  // a whole period stands as the table gives it
        EXPECT_EQ(p.rows[1].first, c.secondPeriod);
        EXPECT_EQ(p.rows[1].second, 7.0);
        EXPECT_EQ(p.retaken, 1);
        EXPECT_EQ(p.leftOut, 1);
    }
    // Days that make other periods than the rows leave the rows as they are.
    const GoodDayPairing unmatched = PairOnGoodDays(periods, days, {0, 0, 0, 1, 1, 1, 1, 1, 1}, PeriodCombine::Summed);
    EXPECT_EQ(unmatched.rows.size(), 3u);
    EXPECT_EQ(unmatched.retaken + unmatched.leftOut, 0);
}

// The period rows of a table paired from the daily file: calendar months, or assessment years
// from the assessment month; the observed trace may be either; a daily file of other series
// pairs nothing.
TEST(FrontendTraceStatistics, PeriodsArePairedFromTheDailyFile) {
    const Units u = baseUnits();
    const hm::TextLines daily = lines({"HollowmereOutput", "DailyOutput", "3", "day,4_DrainOut,4_ObsData", "units,11,19",
                                       "30-6-1991,1,1", "1-7-1991,2,-1", "2-7-1991,3,5", "1-8-1991,4,-1", "2-8-1991,5,-1"});
    const ResultTable monthly = ReadResultFile(lines({"HollowmereOutput", "MonthlyOutput", "3", "month,4_DrainOut,4_ObsData",
                                                      "units,11,19", "6-1991,1,1", "7-1991,5,5", "8-1991,9,-1"}),
                                               u);
    const std::vector<TraceRow> rows{{1, 1.0, 6}, {5, 5.0, 7}, {9, -1.0, 8}};
    const std::optional<GoodDayPairing> months =
        PairPeriodsOnGoodDays(rows, monthly, 2, 3, daily, PeriodCombine::Summed, true, 7);
    ASSERT_TRUE(months);
    ASSERT_EQ(months->rows.size(), 2u);
    EXPECT_EQ(months->rows[1].first, 3.0);  // July's good day alone
    EXPECT_EQ(months->retaken, 1);
    EXPECT_EQ(months->leftOut, 1);
    // The observed trace first: the pairing keeps the traces' places.
    const std::vector<TraceRow> swapped{{1, 1.0, 6}, {5, 5.0, 7}, {-1, 9.0, 8}};
    const std::optional<GoodDayPairing> first =
        PairPeriodsOnGoodDays(swapped, monthly, 3, 2, daily, PeriodCombine::Summed, true, 7);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->rows.size(), 2u);
    EXPECT_EQ(first->rows[1].second.value_or(0.0), 3.0);
    // Assessment years from July: the June day is the first year, July and August the second.
    const ResultTable annual = ReadResultFile(lines({"HollowmereOutput", "AnnualOutput", "3", "year,4_DrainOut,4_ObsData",
                                                     "units,11,19", "Jly1990-91,1,1", "Jly1991-92,14,5"}),
                                              u);
    const std::optional<GoodDayPairing> years =
        PairPeriodsOnGoodDays({{1, 1.0, 0}, {14, 5.0, 0}}, annual, 2, 3, daily, PeriodCombine::Summed, false, 7);
    ASSERT_TRUE(years);
    ASSERT_EQ(years->rows.size(), 2u);
    EXPECT_EQ(years->rows[1].first, 3.0);
    // Two modelled traces pair as they are.
    EXPECT_FALSE(PairPeriodsOnGoodDays(rows, monthly, 2, 2, daily, PeriodCombine::Summed, true, 7));
}

TEST(FrontendTraceStatistics, DailyRowsFromTheFile) {
    Units u = chosenUnits();
    const hm::TextLines daily = lines({"HollowmereOutput", "DailyOutput", "4", "day,a,b,c", "units,11,20,07",
                                       "1-1-1990,1000,5,2,", "2-1-1990,3000", "3-1-1990,,7,"});
    std::vector<TraceRow> rows = ReadDailyTraceRows(daily, 2, 3, u);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].first, 1.0);  // Conflow 0.001
    EXPECT_DOUBLE_EQ(*rows[0].second, 5.0);  // power unscaled
    EXPECT_DOUBLE_EQ(*rows[1].second, 5.0);  // a missing field keeps the value before
    EXPECT_DOUBLE_EQ(rows[2].first, 0.0);   // an empty field reads 0
    EXPECT_FALSE(ReadDailyTraceRows(daily, 2, 0, u)[0].second.has_value());
    EXPECT_DOUBLE_EQ(ReadDailyTraceRows(daily, 4, 0, u)[0].first, 2.0);  // code 7: factor 1
}

// Figures in a display unit are scaled and summed in double: a volume of 2028850.8 kL is
// 2028.8508 ML in the export (a float factor of 0.001 gave 2028.8509), and the statistics
// panel's mean of a daily store column is the grid's mean row at the panel's decimals over
// ten years of figures near 2.9 million (a float sum was 10 kL off).
TEST(FrontendResultExports, FiguresInADisplayUnitAreScaledAndSummedInDouble) {
    Units u = chosenUnits();
    u[kDams].factor = "0.001";
    u[kDams].shortName = "ML";
    const hm::TextLines one =
        lines({"HollowmereOutput", "DailyOutput", "2", "day,6_Store", "units,03", "1-1-1990,2028850.8,"});
    EXPECT_EQ(CsvExportLines(one, false, u).back(), "1-1-1990,2028.8508");
    EXPECT_EQ((*FloExportLines(one, 2, "store", u)).back(), "1,1,1990,2028.85,2");

    for (const char* factor : {"1", "0.001"}) {
        SCOPED_TRACE(factor);
        u[kDams].factor = factor;
        std::vector<std::string> daily{"HollowmereOutput", "DailyOutput", "2", "day,6_Store", "units,03"};
        for (int d = 0; d < 3653; ++d)
            daily.push_back("d" + std::to_string(d) + "," + std::to_string(2918000 + (d * 37) % 1200) + "." +
                            std::to_string(d % 10) + ",");
        const hm::TextLines file = lines(daily);
        const ResultTable grid = ReadResultFile(file, u);
        ASSERT_TRUE(grid.means[2].has_value());
        const TwoTraceResult panel = TwoTraceStatistics(ReadDailyTraceRows(file, 2, 0, u), TraceSource::Daily);
        EXPECT_EQ(panel.texts.mean1, hm::formatPrintf("%0.3f", *grid.means[2])) << grid.meanText(2);
    }
}

TEST(FrontendExceedance, SortRankedAndClassCurves) {
    std::vector<float> one{5};
    SortSamples(one);
    EXPECT_EQ(one, std::vector<float>{5});
    std::vector<float> two{2, 1};
    SortSamples(two);
    EXPECT_EQ(two, (std::vector<float>{1, 2}));
    EXPECT_EQ(RankedExceedance({3, 1, 4, 2}),
              (std::vector<CurvePoint>{{0, 4}, {25, 3}, {50, 2}, {75, 1}}));
    EXPECT_TRUE(RankedExceedance({}).empty());

    // Every value 0: one point at 0 per cent, at the chart's floor.
    ClassCurves zeros = ClassExceedance(rowsOf({{0, 0, 0}, {0, 0, 0}}, false), false);
    EXPECT_EQ(zeros.first, (std::vector<CurvePoint>{{0, 0.001}}));
    EXPECT_TRUE(zeros.second.empty());
    EXPECT_TRUE(ClassExceedance({}, true).first.empty());

    // Values 10 and 1: thresholds 10 × 0.9^(101 − k). 100 % until a threshold passes 1, then
    // 50 % at the floor (the marker is still set there), then on the thresholds; 0 % at 10.
    ClassCurves two2 = ClassExceedance(rowsOf({{0, 10, 1}, {0, 1, 10}}), true);
    ASSERT_EQ(two2.first.size(), 3u);
    EXPECT_DOUBLE_EQ(two2.first[0].x, 0.0);
    EXPECT_NEAR(two2.first[0].y, 10.0, 1e-5);
    EXPECT_EQ(two2.first[1], (CurvePoint{50, 0.001}));
    EXPECT_EQ(two2.first[2], (CurvePoint{100, 0.001}));
    EXPECT_EQ(two2.second.size(), 3u);
    for (const auto& p : two2.first) EXPECT_TRUE(std::isfinite(p.y));
}

SpellDay day(int year, float first, float second = 0.0f, int month = 1) { return {year, month, first, second}; }

std::vector<SpellDay> spellDays() {
    // 1990: in, in, out, in, in, out, out (the spell of 4 ends), in; 1991: out, out; 1992: in.
    return {day(1990, 2), day(1990, 2), day(1990, 0), day(1990, 2), day(1990, 2), day(1990, 0),
            day(1990, 0), day(1990, 2), day(1991, 0), day(1991, 0), day(1992, 3)};
}

TEST(FrontendSpellStatistics, ModesBreaksAndYears) {
    struct Case {
        const char* what;
        SpellMode mode;
        float minDuration;
        float breakDays;
        bool reset;
        std::vector<float> first;
        std::size_t years;
    };
    const Case cases[] = {
        {"annual days", SpellMode::AnnualDays, 1, 1, true, {0, 5}, 2},
        {"annual longest", SpellMode::AnnualLongest, 1, 1, true, {0, 4}, 2},
        {"longest below the minimum", SpellMode::AnnualLongest, 5, 1, true, {0, 0}, 2},
        {"durations, reset", SpellMode::Durations, 1, 1, true, {4}, 2},
        {"durations, no reset", SpellMode::Durations, 1, 1, false, {1, 4}, 2},
        {"durations, minimum 2", SpellMode::Durations, 2, 1, false, {4}, 2},
        {"break 0 ends at the first day out", SpellMode::Durations, 1, 0, true, {2, 2}, 2},
        {"break 2 joins the runs", SpellMode::AnnualLongest, 1, 2, false, {5, 5}, 2},
        {"annual extremes", SpellMode::AnnualExtremes, 1, 1, true, {0, 2}, 2},
        {"partial series", SpellMode::Partial, 1, 1, true, {0, 2}, 2},
        {"time series", SpellMode::TimeSeries, 1, 1, true, {0, 5}, 2},
    };
    for (const Case& c : cases) {
        SpellSettings s;
        s.mode = c.mode;
        s.minDuration = c.minDuration;
        s.breakDays = c.breakDays;
        s.resetAtYearEnd = c.reset;
        s.recordYears = 3;
        SpellResult r = SpellStatistics(spellDays(), s);
        EXPECT_EQ(r.first, c.first) << c.what;
        EXPECT_EQ(r.years.size(), c.years) << c.what;  // 1992, the last year, is never closed
        EXPECT_EQ(r.firstYear, 1990);
        EXPECT_EQ(r.lastYear, 1992);
    }
}

TEST(FrontendSpellStatistics, DirectionMonthsSkippedDaysAndAverages) {
    SpellSettings s;
    s.mode = SpellMode::AnnualDays;
    s.recordYears = 1;
    // A value equal to the threshold is in the condition in both directions.
    const std::vector<SpellDay> days{day(1990, 1), day(1990, 0.5f), day(1990, 1), day(1991, 0)};
    EXPECT_EQ(SpellStatistics(days, s).first, std::vector<float>{2});
    s.above = false;
    EXPECT_EQ(SpellStatistics(days, s).first, std::vector<float>{3});
    // Below: the extreme starts at 0 and keeps the smaller value.
    s.mode = SpellMode::AnnualExtremes;
    EXPECT_EQ(SpellStatistics(days, s).first, std::vector<float>{0});
    s.above = true;

    // Only March: the January days are not processed, but a year still closes.
    s.mode = SpellMode::AnnualDays;
    s.months.fill(false);
    s.months[2] = true;
    std::vector<SpellDay> months{day(1990, 5, 0, 1), day(1990, 5, 0, 3), day(1991, 5, 0, 1)};
    EXPECT_EQ(SpellStatistics(months, s).first, std::vector<float>{1});
    s.months.fill(true);

    // A day where either set lies below −0.001 counts for neither; −0.0005 is processed.
    std::vector<SpellDay> skipped{day(1990, 5, -1), day(1990, 5, -0.0005f), day(1991, 0)};
    EXPECT_EQ(SpellStatistics(skipped, s).first, std::vector<float>{1});
    EXPECT_EQ(SpellStatistics(skipped, s).second, std::vector<float>{0});

    // Exceedance averages per record year (366 steps of 0.0027378 for a year).
    s.mode = SpellMode::Durations;
    SpellResult r = SpellStatistics(spellDays(), s);
    EXPECT_NEAR(r.recordYears, 366 * 0.0027378, 1e-4);
    SpellChart chart = BuildSpellChart(r, SpellProduct::Exceedance, true, false);
    ASSERT_TRUE(chart.averages.has_value());
    // Counts per year at two decimals (a count has none, its average two more).
    EXPECT_EQ((*chart.averages)[0], hm::formatPrintf("%0.2f", 1.0 / static_cast<double>(r.recordYears)));
    EXPECT_EQ((*chart.averages)[2], hm::formatPrintf("%0.2f", 6.0 / static_cast<double>(r.recordYears)));  // days in the condition
    EXPECT_EQ(chart.first, (std::vector<CurvePoint>{{0, 4}}));
    s.recordYears = 0;
    EXPECT_FALSE(BuildSpellChart(SpellStatistics(spellDays(), s), SpellProduct::Exceedance, true, false).averages);
}

TEST(FrontendSpellStatistics, PlottingPositions) {
    SpellResult r;
    r.first = {1, 2, 3};
    r.second = {4, 5, 6};
    r.firstYear = 1990;
    r.lastYear = 1999;
    SpellChart annual = BuildSpellChart(r, SpellProduct::AnnualSeries, true, true);
    EXPECT_TRUE(annual.bottomLog);
    EXPECT_EQ(annual.bottomTitle, "Annual Series Recurrence (years)");
    ASSERT_EQ(annual.first.size(), 3u);
    EXPECT_DOUBLE_EQ(annual.first[0].x, 3.2 / 2.6);  // Cunnane: (n + 0.2) / (n + 1 − k − 0.4)
    EXPECT_DOUBLE_EQ(annual.first[2].x, 3.2 / 0.6);
    EXPECT_DOUBLE_EQ(annual.first[2].y, 3.0);
    SpellChart partial = BuildSpellChart(r, SpellProduct::PartialSeries, true, true);
    EXPECT_DOUBLE_EQ(partial.first[2].x, 10.2 / 0.6);  // ten years spanned
    EXPECT_DOUBLE_EQ(partial.second[2].x, 10.21 / 0.6);
    EXPECT_TRUE(BuildSpellChart(r, SpellProduct::PartialSeries, true, false).second.empty());
    SpellChart exceed = BuildSpellChart(r, SpellProduct::Exceedance, false, true);
    EXPECT_EQ(exceed.leftTitle, "Days below threshold");
    EXPECT_FALSE(exceed.bottomLog);
    EXPECT_DOUBLE_EQ(exceed.first[1].x, 100.0 / 3.0);
}

TEST(FrontendSpellStatistics, DaysFromTheDailyFile) {
    Units u = chosenUnits();
    const hm::TextLines daily = lines({"HollowmereOutput", "DailyOutput", "3", "day,a,b", "units,11,03",
                                       "1-1-1990,1000,2000,", "12-11-1990,3000,", "bad,5,5,", "2-3-1991,,1,"});
    std::vector<SpellDay> days = ReadSpellDays(daily, 2, 3, 100, u);
    ASSERT_EQ(days.size(), 3u);  // the short date is skipped
    EXPECT_EQ(days[0].year, 1990);
    EXPECT_EQ(days[0].month, 1);
    EXPECT_EQ(days[1].month, 11);
    EXPECT_FLOAT_EQ(days[1].first, 3.0f);
    EXPECT_FLOAT_EQ(days[1].second, 2.0f);  // kept from the line before
    EXPECT_EQ(days[2].month, 3);
    EXPECT_EQ(ReadSpellDays(daily, 2, 0, 2, u).size(), 2u);  // the read limit
    EXPECT_FLOAT_EQ(ReadSpellDays(daily, 2, 0, 2, u)[0].second, 0.0f);
}

std::vector<std::string> powerFile(const std::vector<double>& totals, bool truncateLast = false) {
    std::vector<std::string> l{"Hollowmere-e Output", "PowerSummary", "1/1990 - 1/2000,over 10 yrs",
                               " ,TotalEnergy,ToStore,Failure,PVSolar,WindEnergy,ImportNrg,BatteryNrg,HydroNrg,"
                               "HydrogenNrg,$FossilNrg,$TotalCO2,$TotalCost,LostNrg,FailDays,$Gencost",
                               "period,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,tonnes,$,kWh,days,$"};
    int node = 1;
    for (double total : totals) {
        l.push_back(std::to_string(node) + ",Pwr" + std::to_string(node));
        for (int m = 1; m <= 12; ++m) l.push_back("M" + std::to_string(m) + ",1200.0,1,2,3,4,5,6,7,8,9,10,11,12,1.25,13");
        char annual[256];
        std::snprintf(annual, sizeof annual, "Annual,%0.1f,10.0,%0.1f,1.0,2.0,3.0,4.0,5.0,6.0,7.0,2500.0,%0.1f,8.0,3.50,%0.1f",
                      total, total / 4, total * 2, total);
        l.push_back(annual);
        ++node;
    }
    if (truncateLast) l.pop_back();
    return l;
}

TEST(FrontendPowerSummary, PagesScalesAndGuards) {
    struct Case {
        const char* what;
        std::vector<double> totals;
        bool truncate;
        int page;
        int pages;
        const char* viewed;
        const char* sought;
        const char* unit;
    };
    const Case cases[] = {
        {"one block", {5000}, false, 1, 1, " Node- 1   Pwr1", "5000.0", "kWh/year"},
        {"three blocks, page 3", {5000, 6000, 7000}, false, 3, 3, " Node- 3   Pwr3", "7000.0", "kWh/year"},
        {"page past the last", {5000, 6000}, false, 9, 2, " Node- 2   Pwr2", "6000.0", "kWh/year"},
        {"incomplete block not counted", {5000, 6000}, true, 2, 1, " Node- 1   Pwr1", "5000.0", "kWh/year"},
        {"exactly 100000", {100000}, false, 1, 1, " Node- 1   Pwr1", "100000.0", "kWh/year"},
        {"above 100000", {100000.1}, false, 1, 1, " Node- 1   Pwr1", "100.00", "MWh/year"},
    };
    for (const Case& c : cases) {
        PowerSummaryPage p = LoadPowerSummary(lines(powerFile(c.totals, c.truncate)), c.page);
        EXPECT_EQ(p.pages, c.pages) << c.what;
        EXPECT_EQ(p.viewed, c.viewed) << c.what;
        EXPECT_EQ(p.figures[0], c.sought) << c.what;
        EXPECT_EQ(p.energyUnit, c.unit) << c.what;
        EXPECT_EQ(p.dateRange, "1/1990 - 1/2000,over 10 yrs");
        EXPECT_EQ(p.figures[10], "2500.0") << c.what;  // CO2 in tonnes as the file holds it
        EXPECT_EQ(p.figures[13], "3.50") << c.what;  // fail days as written
        EXPECT_EQ(p.grid.cell(0, 2), "January");
        EXPECT_EQ(p.grid.cell(14, 2), "1.25");
    }
    PowerSummaryPage large = LoadPowerSummary(lines(powerFile({200000})), 1);
    EXPECT_EQ(large.figures[1], "0.01");        // ToStore 10 kWh in MWh
    EXPECT_EQ(large.figures[11], "400000.0");   // cost as written
    EXPECT_EQ(large.costIncluding, "2.00");     // 400000 / 200000
    EXPECT_EQ(large.costExcluding, "1.33");     // 200000 / (200000 − 50000)
    EXPECT_EQ(large.grid.cell(1, 2), "1.20");   // month energy in MWh
    EXPECT_EQ(large.grid.cell(1, 1), "MWhr");
    EXPECT_EQ(large.grid.cell(11, 1), "tonnes");
    EXPECT_EQ(large.grid.cell(11, 2), "10");  // CO2 not scaled in the grid, as the file writes it

    // The costs per kWh of a node from the engine's lines (each month the same, and the year):
    // - a node whose supply order leaves 15330 kWh a year unmet beside the 17520 its diesel
    //   supplies at $1752, in a file written before the grid-charging columns (read as 0): the
    //   total is the energy sought, so excluding the network is the diesel's $0.10 a kWh,
    //   including it $1752 over 32850;
    // - a battery of 80 % in and out that the grid charges: the failure holds its 9125 kWh of
    //   purchases beside the 9498 the order left unmet, and GridCharge and $GridCharge hold them
    //   apart. Excluding the network is the own sources' cost, the diesel's $1752 and the
    //   battery's purchases of $1825, over their energy, the diesel's 17520 and the battery's
    //   5832 kWh: (1752 + 1825) / (32850 - 18623 + 9125); including it $3577 over 32850.
    struct CostCase {
        const char* what;
        const char* month;
        const char* annual;
        const char* excluding;
        const char* including;
    };
    const CostCase costCases[] = {
        {"the supply order leaves energy unmet", "2790.0,0,1302.0,0,0,0,0,0,0,1488.0,0.4,148.8,0,31.00,148.8",
         "32850.0,0.0,15330.0,0.0,0.0,0.0,0.0,0.0,0.0,17520.0,4.4,1752.0,0.0,365.00,1752.0", "0.10", "0.05"},
        {"the grid charges a battery of 80 %",
         "2790.0,0,1589.0,0,0,0,488.0,0,0,1488.0,1.0,303.8,0,31.00,148.8,775.0,155.0",
         "32850.0,0.0,18623.0,0.0,0.0,0.0,5832.0,0.0,0.0,17520.0,11.7,3577.0,0.0,365.00,1752.0,9125.0,1825.0", "0.15",
         "0.11"},
    };
    for (const CostCase& c : costCases) {
        std::vector<std::string> file = powerFile({});
        file.push_back("1,Pwr1");
        for (int m = 1; m <= 12; ++m) file.push_back("M" + std::to_string(m) + "," + c.month);
        file.push_back(std::string("Annual,") + c.annual);
        const PowerSummaryPage page = LoadPowerSummary(lines(file), 1);
        EXPECT_EQ(page.costExcluding, c.excluding) << c.what;
        EXPECT_EQ(page.costIncluding, c.including) << c.what;
        EXPECT_EQ(page.energyUnit, "kWh/year") << c.what;
    }

    // Quotient guards and the file without a block.
    PowerSummaryPage zero = LoadPowerSummary(lines(powerFile({0})), 1);
    EXPECT_EQ(zero.costIncluding, "0.00");
    EXPECT_EQ(zero.costExcluding, "0.00");
    PowerSummaryPage none = LoadPowerSummary(lines(powerFile({})), 1);
    EXPECT_EQ(none.pages, 0);
    EXPECT_EQ(none.viewed, "");
    EXPECT_EQ(none.grid.cell(0, 14), "Annual");
}

// What the output window shows and exports of a file is the file's own figure: read as a
// double, with the decimals the file writes, a field that holds no figure as written;
// statistics of whole counts at two decimals.
TEST(FrontendShownFigures, AsTheFilesHoldThem) {
    Units u = baseUnits();
    u[kDrainageFlow] = {"kilolitres a day", "kL/d", "1"};
    const OutputUnitFactors factors = LoadUnitFactors(u);
    std::string row = "rs_main-Reservoir,2224194.6";
    for (int j = 3; j <= 21; ++j) row += j == 16 ? ",---" : j == 20 ? ",0.7" : ",1.25";
    const TextTable water =
        BuildWaterSummary(lines({"Hollowmere-e Output", "TotalSummary", "1", "21,1/1990 - 1/2000,over 10 yrs", row}), factors);
    const hm::TextLines annual = lines({"HollowmereOutput", "AnnualOutput", "4", "year,1_DrainOut,2_Coeff,3_Note",
                                        "units,23,23,23", "1990,19905.6,0.7,---"});
    // The results grid: an annual table of large figures, a fraction and a field with no
    // figure; a monthly column of 7-digit volumes whose mean a 32-bit sum would put off.
    const ResultTable grid = ReadResultFile(lines({"HollowmereOutput", "AnnualOutput", "5", "year,1_In,2_Out,3_Coeff,4_Note",
                                                   "units,23,23,23,23", "1990,2075007.9,2224194.6,0.7,---"}),
                                            u);
    std::vector<std::string> monthly{"HollowmereOutput", "MonthlyOutput", "2", "month,6_Store", "units,23"};
    const char* const volumes[] = {"2075007.9", "2224194.6", "1870166.3", "1999999.9", "2100000.1", "1234567.8",
                                   "2345678.9", "1987654.3", "2012345.6", "1765432.1", "2222222.2", "1999888.7"};
    for (int m = 0; m < 12; ++m) monthly.push_back(std::to_string(m + 1) + "-1990," + volumes[m]);
    const ResultTable year = ReadResultFile(lines(monthly), u);
    Units megalitres = u;
    megalitres[kDrainageFlow] = {"Megalitres", "ML", "0.001"};
    const TextTable inMegalitres = BuildWaterSummary(
        lines({"Hollowmere-e Output", "TotalSummary", "1", "21,1/1990 - 1/2000,over 10 yrs", "jn_conf-Junction,2004866.2"}),
        LoadUnitFactors(megalitres));
    SpellResult counted;
    counted.first = {3.0f, 5.0f};
    counted.recordYears = 3.0f;
    counted.dayCount1 = 1054.0f;
    const auto averages = [&counted] { return *BuildSpellChart(counted, SpellProduct::Exceedance, true, false).averages; };
    struct Case {
        const char* what;
        std::function<std::string()> shown;
        const char* expected;
    };
    const Case cases[] = {
        {"a runoff coefficient as the summary writes it", [&] { return water.cell(20, 2); }, "0.7"},
        {"a large figure read as a double", [&] { return water.cell(2, 2); }, "2224194.6"},
        {"a field that holds no figure", [&] { return water.cell(16, 2); }, "---"},
        {"the runoff coefficient is a fraction: no unit", [&] { return water.cell(20, 1); }, " "},
        {"a figure of two decimals", [&] { return water.cell(3, 2); }, "1.25"},
        {"an export writes the file's figures", [&] { return CsvExportLines(annual, true, u).back(); }, "1990,19905.6,0.7,---"},
        {"a grid cell of seven digits and one decimal", [&] { return grid.cellText(2, 0); }, "2075007.9"},
        {"another grid cell of seven digits", [&] { return grid.cellText(3, 0); }, "2224194.6"},
        {"a grid cell of a fraction", [&] { return grid.cellText(4, 0); }, "0.7"},
        {"a grid cell that holds no figure", [&] { return grid.cellText(5, 0); }, "---"},
        {"a field without a figure has no mean", [&] { return grid.meanText(5); }, ""},
        {"the mean of a year of volumes, summed as doubles", [&] { return year.meanText(2); }, "1986429.9"},
        {"a figure in ML is the file's kL / 1000", [&] { return inMegalitres.cell(2, 2); }, "2004.8662"},
        {"the CO2 as the power summary holds it, in tonnes",
         [&] { return LoadPowerSummary(lines(powerFile({5000})), 1).figures[10]; }, "2500.0"},
        {"a power month figure as written", [&] { return LoadPowerSummary(lines(powerFile({5000})), 1).grid.cell(1, 2); }, "1200.0"},
        {"spells a year: counts at two decimals", [&] { return averages()[0]; }, "0.67"},
        {"days a year: counts at two decimals", [&] { return averages()[2]; }, "351.33"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown(), c.expected) << c.what;
}

}  // namespace
}  // namespace hmtest
