// The result files: names and modes, heads, period labels, warm-up and hourly lines, run
// in-process on junction nodes with dates fed day by day.

#include <gtest/gtest.h>

#include <limits>

#include "engine/input/calendar.h"
#include "engine/kinds/junction_kind.h"
#include "engine/results/result_lines.h"
#include "engine/run/day_loop.h"
#include "engine/run/node_setup.h"
#include "engine/run/output_series.h"
#include "engine/run/run.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "support/test_support.h"

using namespace hm::engine;
using hm::formatPrintf;
namespace fs = std::filesystem;

namespace {

// Lines of a file written with CRLF; fails the test on a bare LF.
std::vector<std::string> linesOf(const fs::path& p) {
    // The whole file is read at once and cut at every LF. "a\r\nb\r\n" gives "a" and "b": the
    // first LF is at 2, so one character is kept from 0, and the next search starts at 3. An empty
    // file gives no lines and passes both checks.
    std::string t = hmtest::readFile(p);
    std::vector<std::string> lines;
    std::size_t start = 0, nl;
    while ((nl = t.find('\n', start)) != std::string::npos) {
        // EXPECT rather than ASSERT: the function returns a value, which ASSERT does not allow,
        // and the remaining lines are still collected after a failure.
        EXPECT_TRUE(nl > start && t[nl - 1] == '\r') << p << " line " << lines.size() + 1;
        // The character before the LF is dropped as the CR without being looked at again. When the
        // LF is the first character of its line, the length is 0, because nl - start - 1 would
        // wrap round as an unsigned number.
        lines.push_back(t.substr(start, nl > start ? nl - start - 1 : 0));
        start = nl + 1;
    }
    // After the last LF, start is one past it, so it equals the size only when no text follows the
    // final line end.
    EXPECT_EQ(start, t.size()) << p << " ends without a line end";
    return lines;
}

// A context over junction nodes 1..n whose result files go to `folder`.
RunContext context(const fs::path& folder, std::int32_t n) {
    // Run number, series, sub-steps and hourly year are left for the test to set, and this has to
    // happen before OpenResultFiles, which writes the heads from them.
    RunContext ctx;
    ctx.ProjectFolder = folder.string();
    ctx.FeatureCount = n;
    for (std::int32_t i = 0; i < n; ++i) {
        // Node numbers count from 1 and record indexes from 0: node 3 has KindIndex 2, so a test
        // reaches it as JunctionRecords(ctx)[2].
        ctx.Features.Kind[static_cast<std::size_t>(i + 1)] = JunctionKindStore::kKind;
        ctx.Features.KindIndex[static_cast<std::size_t>(i + 1)] = i;
        JunctionRecords(ctx).emplace_back();
    }
    return ctx;
}

// Makes the count agree with the entries. Tests that need the two to differ set OutputSeries
// themselves.
void select(RunContext& ctx, std::vector<SeriesEntry> series) {
    // The count is taken before the move, since the vector can no longer be relied on to hold its
    // entries afterwards.
    ctx.OutputSeries.Count = static_cast<std::int32_t>(series.size());
    ctx.OutputSeries.Entries = std::move(series);
}

// Input records that follow the calendar from a start date.
struct CalendarInputs : DayInputs {
    // The day the next ReadDay hands out; it moves on by one with every call. Going through day
    // numbers carries month ends and leap days without any date logic here.
    std::int32_t dayNumber;
    explicit CalendarInputs(Date start) : dayNumber(DateToDayNumber(start.day, start.month, start.year)) {}
    // Input never runs out here, as the result is true on every call, so the day loop has to stop
    // by RunDayLimit.
    bool ReadDay(RunContext& ctx) override {
        Date d = DayNumberToDate(dayNumber++);
        ctx.Day.RecordDay = d.day;
        ctx.Day.RecordMonth = d.month;
        ctx.Day.RecordYear = d.year;
        return true;
    }
};

// Runs the day loop from `start` through `last` (inclusive) with the assessment period
// starting on the 1st of assessMonth of assessYear, writing the result files.
void runDays(RunContext& ctx, Date start, Date last, std::int32_t assessMonth, std::int32_t assessYear) {
    RunSettings& s = ctx.Settings;
    s.RunDate = start;
    s.AssessmentMonth = assessMonth;
    s.AssessmentYear = assessYear;
    s.RunStartDayNumber = DateToDayNumber(start.day, start.month, start.year);
    s.AssessmentStartDayNumber = DateToDayNumber(1, assessMonth, assessYear);
    // The limit is one more than the number of days run: 30 December 2000 to 2 January 2001 is
    // four days, the day numbers differ by 3, and the limit is 5.
    s.RunDayLimit = DateToDayNumber(last.day, last.month, last.year) - s.RunStartDayNumber + 2;
    // A sub-step count the test has set is kept; only 0 is replaced, by one sub-step a day.
    if (s.SubSteps == 0) s.SubSteps = 1;
    s.StepsPerDay = 1;
    // Counted from 31 December of the year before, so 1 January is day 1 and 30 December 2000, in
    // a leap year, is day 365.
    ctx.Day.DayOfYear = DateToDayNumber(start.day, start.month, start.year) - DateToDayNumber(31, 12, start.year - 1);
    OpenResultFiles(ctx);
    CalendarInputs inputs(start);
    RunDayLoop(ctx, inputs);
    // CloseAll returns an empty text on success. The files are closed here so that the tests read
    // back everything that was written.
    EXPECT_EQ(ctx.Files.CloseAll(), "");
}

}  // namespace

// Starts each case with old content in the files, so that what is left after opening and closing
// shows whether a file was emptied, kept or not touched.
TEST(ResultFiles, NamesAndModesOfRuns) {
    struct Case {
        const char* name;
        std::int32_t runMode, appendFlag, runNumber;
        const char* periodFile;     // where the monthly lines go
        bool periodHead;            // the monthly, annual and daily heads written
        bool appended;              // the old content of the file kept
        // Whether the hourly head is written. The hourly file loses its old content either way.
        bool hourlyHead;
        // Only run mode 2 keeps the run number it was given; in the single and calibration cases
        // it becomes 1.
        std::int32_t runNumberAfter;
    };
    // In a gathered multiple run, run 1 starts the period files afresh and the other numbers, 0
    // included, add to them without a head. Any append flag but 0 gathers, as the 5 shows. With
    // flag 0 the run number goes into the file names instead, even for run 1. The hourly head
    // comes just where the run number ends up as 1.
    const Case cases[] = {
        {"single run, run number 5", 0, 0, 5, "amonthly.csv", true, false, true, 1},
        {"calibration run", 1, 1, 3, "amonthly.csv", true, false, true, 1},
        {"multiple, gathered, run 1", 2, 1, 1, "amonthly.csv", true, false, true, 1},
        {"multiple, gathered, run 2", 2, 1, 2, "amonthly.csv", false, true, false, 2},
        {"multiple, gathered, run 0", 2, 1, 0, "amonthly.csv", false, true, false, 0},
        {"multiple, append flag 5 read as 1", 2, 5, 2, "amonthly.csv", false, true, false, 2},
        {"multiple, numbered, run 3", 2, 0, 3, "amonthly3.csv", true, false, false, 3},
        {"multiple, numbered, run 1", 2, 0, 1, "amonthly1.csv", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        // The files numbered 3 get old content too, so the numbered run 3 has to prove that it
        // replaces it.
        for (const char* f : {"amonthly.csv", "aannual.csv", "adaily.csv", "ahourly.csv", "asummary.csv",
                              "amonthly3.csv", "aannual3.csv", "adaily3.csv"})
            hmtest::writeFile(dir / f, "old\r\n");
        RunContext ctx = context(dir.path(), 2);
        ctx.Settings.RunMode = c.runMode;
        ctx.Settings.AppendFlag = c.appendFlag;
        ctx.Settings.RunNumber = c.runNumber;
        // One series, node 1 item 2, gives the "1_DrainOut" column with unit 11. The third head
        // line is the count plus one, hence the "2" expected below.
        select(ctx, {{1, 2}});
        OpenResultFiles(ctx);
        EXPECT_EQ(ctx.Settings.RunNumber, c.runNumberAfter);
        EXPECT_EQ(ctx.Colour, StatusColour::TealOnWhite);
        ASSERT_EQ(ctx.Files.CloseAll(), "");

        // Despite its name this is the tail of the file name: "amonthly3.csv" without its first 8
        // characters leaves "3.csv", and "amonthly.csv" leaves ".csv". The annual and daily files
        // must carry the same tail.
        std::string prefix = std::string(c.periodFile).substr(std::string("amonthly").size());  // "3.csv"
        struct File {
            const char* base;
            const char* kindWord;
            const char* periodWord;
        };
        for (const File& f : {File{"amonthly", "MonthlyOutput", "month"}, File{"aannual", "AnnualOutput", "year"},
                              File{"adaily", "DailyOutput", "day"}}) {
            // No case both keeps the old content and writes a head, so a later gathered run must
            // leave exactly "old" after opening: its first addition is a result line.
            std::string expected = c.appended ? "old\r\n" : "";
            if (c.periodHead)
                expected += std::string("HollowmereOutput\r\n") + f.kindWord + "\r\n2\r\n" + f.periodWord +
                            ",1_DrainOut\r\nunits,11\r\n";
            EXPECT_EQ(hmtest::readFile(dir / (std::string(f.base) + prefix)), expected) << f.base;
        }
        // An empty text is expected where no head is due, not "old": the hourly file is emptied in
        // every case, including the gathered runs that add to the period files.
        EXPECT_EQ(hmtest::readFile(dir / "ahourly.csv"),
                  c.hourlyHead ? "HollowmereOutput\r\nHourlyOutput\r\n2\r\nhour,1_DrainOut\r\nunits,11\r\n" : "");
        // The summary keeps its plain name even in a numbered run and is started afresh in every
        // case. Its head stops after the count line, with no names or units.
        EXPECT_EQ(hmtest::readFile(dir / "asummary.csv"), "HollowmereOutput\r\nTotalSummary\r\n2\r\n");
        // A numbered run leaves the plain files alone.
        if (prefix != ".csv") { EXPECT_EQ(hmtest::readFile(dir / "amonthly.csv"), "old\r\n"); }
    }
}

TEST(ResultFiles, AFileThatCannotBeOpenedEndsTheSetUpNamingIt) {
    struct Case {
        const char* file;
        StatusColour colour;
    };
    // Only a failure on the hourly file leaves the colour of a normal start; the other four turn
    // it to white on red.
    const Case cases[] = {
        {"amonthly.csv", StatusColour::WhiteOnRed},
        {"aannual.csv", StatusColour::WhiteOnRed},
        {"asummary.csv", StatusColour::WhiteOnRed},
        {"adaily.csv", StatusColour::WhiteOnRed},
        {"ahourly.csv", StatusColour::TealOnWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        hmtest::TempDir dir;
        fs::create_directory(dir / c.file);  // a folder in the file's place cannot be opened for writing
        RunContext ctx = context(dir.path(), 1);
        ctx.Settings.RunNumber = 1;
        try {
            // Has to throw. ADD_FAILURE is reached only if it returns, and an exception of another
            // type than RunFailure would fail the test as uncaught.
            OpenResultFiles(ctx);
            ADD_FAILURE() << "no failure";
        } catch (const RunFailure& e) {
            EXPECT_EQ(e.status(),
                      std::string(c.file) + " cannot be written - a folder of that name is in the project folder");
        }
        EXPECT_EQ(ctx.Colour, c.colour);
        // The closing result is not checked, since the set-up has already failed. Closing comes
        // before the read below so that a head still held in a buffer would reach the file and be
        // noticed.
        ctx.Files.CloseAll();
        // No head is written before every file is open.
        if (std::string(c.file) != "amonthly.csv") { EXPECT_EQ(hmtest::readFile(dir / "amonthly.csv"), ""); }
    }
}

// The period files and the hourly file follow different rules: the first name every series with a
// column, the hourly file only those whose node also has an hourly value.
TEST(ResultFiles, HeadsNameEverySeriesWithAColumn) {
    struct Case {
        const char* name;
        std::vector<SeriesEntry> series;
        // Kept apart from the size of `series`, because the third head line of the period files is
        // this number plus one, whatever the entries hold: 0 gives "1" and -3 gives "-2".
        std::int32_t count;  // as read
        // Decides the unit of item 39: in the cases below, 1 gives unit 11, 3 gives 14, and 0,
        // which is no known kind, gives 19.
        std::int32_t observedKind;  // of node 3
        const char* line3;
        const char* names;
        const char* units;
        // The hourly head: only the series whose node writes an hourly value.
        const char* hourlyLine3;
        const char* hourlyNames;
        const char* hourlyUnits;
    };
    // The hourly count is made from the columns written, not from the count as read. With items 2,
    // 65 and 24 the period files say 3 + 1 = 4, though 65 has no name, while the hourly file says
    // 2 + 1 = 3. With items 1, 12 and 46 only 12 has an hourly value, so the hourly file says 2.
    const Case cases[] = {
        {"no series", {}, 0, 0, "1", "", "", "1", "", ""},
        {"count read as negative", {}, -3, 0, "-2", "", "", "1", "", ""},
        {"a code without a column counts but has no name", {{1, 2}, {2, 65}, {3, 24}}, 3, 0, "4",
         ",1_DrainOut,3_Drain_To", ",11,11", "3", ",1_DrainOut,3_Drain_To", ",11,11"},
        {"a column without a value keeps its name", {{2, 1}, {1, 12}, {3, 46}}, 3, 0, "4",
         ",2_NodeRain,1_Store,3_GroundStore", ",05,03,05", "2", ",1_Store", ",03"},
        {"observed data of flow", {{3, 39}, {3, 36}}, 2, 1, "3", ",3_ObsData,3_ObsDrain", ",11,05", "2", ",3_ObsData",
         ",11"},
        {"observed data of a level", {{3, 39}}, 1, 3, "2", ",3_ObsData", ",14", "2", ",3_ObsData", ",14"},
        {"observed data of no known kind", {{3, 39}}, 1, 0, "2", ",3_ObsData", ",19", "2", ",3_ObsData", ",19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        RunContext ctx = context(dir.path(), 3);
        JunctionRecords(ctx)[2].observedKind = c.observedKind;
        // Set directly rather than through select(), which would force the count to the number of
        // entries and lose the negative case.
        ctx.OutputSeries.Count = c.count;
        ctx.OutputSeries.Entries = c.series;
        OpenResultFiles(ctx);
        ASSERT_EQ(ctx.Files.CloseAll(), "");
        for (auto [file, kind, word] : {std::tuple{"amonthly.csv", "MonthlyOutput", "month"},
                                        std::tuple{"aannual.csv", "AnnualOutput", "year"},
                                        std::tuple{"adaily.csv", "DailyOutput", "day"}}) {
            // The whole file is compared, so a sixth line, or a blank one after the units, would
            // fail as well.
            EXPECT_EQ(linesOf(dir / file),
                      (std::vector<std::string>{"HollowmereOutput", kind, c.line3, std::string(word) + c.names,
                                                std::string("units") + c.units}))
                << file;
        }
        EXPECT_EQ(linesOf(dir / "ahourly.csv"),
                  (std::vector<std::string>{"HollowmereOutput", "HourlyOutput", c.hourlyLine3,
                                            std::string("hour") + c.hourlyNames, std::string("units") + c.hourlyUnits}));
    }
}

TEST(ResultFiles, TheSelectorPicksTheListOfTheHeads) {
    // Lines 16 to 20 hold five lists; the selector on line 15 picks one, anything else line 16.
    struct Case {
        std::int32_t selector;
        const char* names;
    };
    // Selector 4 picks "0,101:", whose count of 0 wins over the entry after it, so the head has no
    // names. Selectors 0 and 6 give the same names as 1.
    const Case cases[] = {{1, "day,1_DrainOut"}, {2, "day,2_Drain_To"}, {3, "day,1_Losses,2_Losses"},
                          {4, "day"},            {5, "day,2_Store"},     {0, "day,1_DrainOut"},
                          {6, "day,1_DrainOut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        hmtest::TempDir dir;
        RunContext ctx = context(dir.path(), 2);
        // 21 elements so that index 20 exists; the index is the line number itself, with element 0
        // as filler.
        std::vector<std::string> meta(21, "0");
        // A list is its count, then entries of node times 100 plus item: 102 is node 1 item 2, and
        // 224 is node 2 item 24.
        meta[16] = "1,102:";
        meta[17] = "1,224:";
        meta[18] = "2,119,219:";
        meta[19] = "0,101:";
        meta[20] = "1,212:";
        ctx.ProjectMetaLines = hm::TextLines(meta);
        ctx.Settings.PresetSelector = c.selector;
        // Has to come before the files are opened, because the heads are written from the series
        // it picks.
        SelectOutputSeries(ctx);
        OpenResultFiles(ctx);
        ASSERT_EQ(ctx.Files.CloseAll(), "");
        // Index 3 is the fourth head line, the one with the names.
        EXPECT_EQ(linesOf(dir / "adaily.csv").at(3), c.names);
    }
}

// Calls the line writers directly with a hand-made day, so that values, formats and labels can be
// checked without a day loop.
TEST(ResultFiles, LinesCarryOneValueUnderEachName) {
    hmtest::TempDir dir;
    RunContext ctx = context(dir.path(), 1);
    ctx.Settings.RunNumber = 1;
    ctx.Settings.AssessmentMonth = 7;
    JunctionNode& j = JunctionRecords(ctx)[0];
    // The second, third and fourth numbers are the day, month and year totals. They come out as
    // 12.3, 123.4 and 1234: the decimals shrink with the period, and the tie 1234.5 goes to the
    // even number.
    j.outflow = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    // The observed data column shows entries 0, 3 and 6 of these: 0.500 in the daily line, 10.0000
    // in the monthly and 100.0000 in the annual.
    ctx.CalibrationValues = {0.5f, 0.75f, -1.0f, 10.0f, 7.5f, 9.25f, 100.0f, 70.0f, 90.5f};
    // Item 1 names a column the junction has no value for; item 65 has neither.
    select(ctx, {{1, 2}, {1, 1}, {1, 65}, {1, 39}});
    OpenResultFiles(ctx);
    ctx.Day = DayState{};
    ctx.Day.RecordDay = 3;
    ctx.Day.RecordMonth = 7;
    ctx.Day.RecordYear = 2001;
    // The month just ended gives the label, not the month of the record. The year is that of the
    // assessment year's start, so June 2001, in the year begun in July 2000, is labelled "6-2000".
    ctx.Day.PreviousMonth = 6;
    ctx.Day.CurrentAssessmentYear = 2000;
    WriteDailyLine(ctx);
    // The flag says whether the month change also closes a year. The two calls therefore leave two
    // equal monthly lines but a single annual one.
    WriteMonthAndYearLines(ctx, false);
    WriteMonthAndYearLines(ctx, true);
    ASSERT_EQ(ctx.Files.CloseAll(), "");
    auto daily = linesOf(dir / "adaily.csv");
    auto monthly = linesOf(dir / "amonthly.csv");
    auto annual = linesOf(dir / "aannual.csv");
    EXPECT_EQ(daily.at(3), "day,1_DrainOut,1_NodeRain,1_ObsData");
    // Item 1 is filled with 0.00 to keep the later values under their names; item 65 has no name
    // and so gets no value either.
    EXPECT_EQ(daily.at(5), "3-7-2001,12.3,0.00,0.500, ");
    EXPECT_EQ(monthly, (std::vector<std::string>{"HollowmereOutput", "MonthlyOutput", "5",
                                                 "month,1_DrainOut,1_NodeRain,1_ObsData", "units,11,05,19",
                                                 "6-2000,123.4, 0.0, 10.0000, ", "6-2000,123.4, 0.0, 10.0000, "}));
    // A month change that closes no year writes nothing to the annual file, not even a line end.
    EXPECT_EQ(annual.size(), 6u);
    EXPECT_EQ(annual.at(5), "Jly2000- 1,1234, 0.0, 100.0000, ");
}

TEST(ResultFiles, AnnualLabels) {
    struct Case {
        std::int32_t month, year;
        const char* label;
    };
    // January gives the plain year. Other months give the month, the year in four places and the
    // last two digits of the next year in two places, padded with blanks: 2010 gives "10-11",
    // while 1999 gives "- 0" because 2000 ends in 00.
    const Case cases[] = {{1, 2000, "2000,"},     {2, 2000, "Feb2000- 1,"}, {3, 1999, "Mar1999- 0,"},
                          {4, 2000, "Apr2000- 1,"}, {5, 2000, "May2000- 1,"}, {6, 2000, "Jun2000- 1,"},
                          {7, 2000, "Jly2000- 1,"}, {8, 2000, "Aug2000- 1,"}, {9, 2010, "Sep2010-11,"},
                          {10, 2000, "Oct2000- 1,"}, {11, 2000, "Nov2000- 1,"}, {12, 2098, "Dec2098-99,"},
                          {7, 999, "Jly 999- 0,"}};
    for (const Case& c : cases) EXPECT_EQ(AnnualLabel(c.month, c.year), c.label) << c.month;
}

TEST(ResultFiles, PeriodLabelsAndWarmUpByAssessmentMonth) {
    // A run from 1 January 2000 to a few days past the second assessment year, whose
    // assessment period starts on the 1st of each month of 2000 in turn.
    struct Case {
        std::int32_t month;
        const char* firstMonthly;
        const char* january2001;  // the monthly line of January 2001
        const char* annual1;
        const char* annual2;
    };
    // For a start in any month but January, January 2001 still carries the year 2000, because a
    // monthly label takes the year its assessment year began in. Only the January case reads
    // "1-2001,".
    const Case cases[] = {
        {1, "1-2000,", "1-2001,", "2000,", "2001,"},           {2, "2-2000,", "1-2000,", "Feb2000- 1,", "Feb2001- 2,"},
        {3, "3-2000,", "1-2000,", "Mar2000- 1,", "Mar2001- 2,"}, {4, "4-2000,", "1-2000,", "Apr2000- 1,", "Apr2001- 2,"},
        {5, "5-2000,", "1-2000,", "May2000- 1,", "May2001- 2,"}, {6, "6-2000,", "1-2000,", "Jun2000- 1,", "Jun2001- 2,"},
        {7, "7-2000,", "1-2000,", "Jly2000- 1,", "Jly2001- 2,"}, {8, "8-2000,", "1-2000,", "Aug2000- 1,", "Aug2001- 2,"},
        {9, "9-2000,", "1-2000,", "Sep2000- 1,", "Sep2001- 2,"}, {10, "10-2000,", "1-2000,", "Oct2000- 1,", "Oct2001- 2,"},
        {11, "11-2000,", "1-2000,", "Nov2000- 1,", "Nov2001- 2,"}, {12, "12-2000,", "1-2000,", "Dec2000- 1,", "Dec2001- 2,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "assessment month " << c.month);
        hmtest::TempDir dir;
        // No nodes and no series, so each result line is just its label.
        RunContext ctx = context(dir.path(), 0);
        ctx.Settings.RunNumber = 1;
        // Ends on the 4th of the assessment month of 2002, past the month change that closes the
        // second year. With month 1 the run starts on the assessment start itself and has no
        // warm-up.
        runDays(ctx, {1, 1, 2000}, {4, c.month, 2002}, c.month, 2000);
        auto monthly = linesOf(dir / "amonthly.csv");
        auto annual = linesOf(dir / "aannual.csv");
        auto daily = linesOf(dir / "adaily.csv");
        // No line before the warm-up ends: the first daily line is the assessment start.
        ASSERT_GT(daily.size(), 5u);
        EXPECT_EQ(daily[5], formatPrintf("1-%i-2000,", c.month));
        EXPECT_EQ(daily.back(), formatPrintf("4-%i-2002,", c.month));
        // Both end days count, hence the + 1. For month 1 that is 366 + 365 + 3 + 1 = 735 daily
        // lines after the five head lines.
        EXPECT_EQ(daily.size() - 5,
                  static_cast<std::size_t>(DateToDayNumber(4, c.month, 2002) - DateToDayNumber(1, c.month, 2000) + 1));
        // 24 months from the first assessment month; the last month change is into the
        // assessment month of 2002.
        ASSERT_EQ(monthly.size(), 5u + 24u);
        EXPECT_EQ(monthly[5], c.firstMonthly);
        // January 2001 is month 13 counted from January 2000. For July the monthly lines start at
        // index 5 with July 2000, six more months lead to January 2001, and 5 + 13 - 7 = 11.
        EXPECT_EQ(monthly[5 + static_cast<std::size_t>(13 - c.month)], c.january2001);
        // Exactly two annual lines: the few days of the third assessment year must not produce
        // one.
        EXPECT_EQ(annual, (std::vector<std::string>{"HollowmereOutput", "AnnualOutput", "1", "year", "units",
                                                    c.annual1, c.annual2}));
        EXPECT_FLOAT_EQ(ctx.YearCount, 2.0f);
    }
}

TEST(ResultFiles, HourlyYearAndItsLabels) {
    struct Case {
        std::int32_t hourlyYear, subSteps;
        std::size_t lines;
        const char* first;
        const char* last;
    };
    // The run covers two days of 2000 and two of 2001, so the lines are two days times the
    // sub-steps: 48 for 24, 2 for 1 and 6 for 3. Years 1 and 0 mean no hourly output.
    const Case cases[] = {
        {2001, 24, 48, "1-1-2001 h 0,0.0,", "2-1-2001 h 23,0.0,"},
        {2001, 1, 2, "1-1-2001 h 0,0.0,", "2-1-2001 h 0,0.0,"},
        {2000, 3, 6, "30-12-2000 h 0,0.0,", "31-12-2000 h 2,0.0,"},
        {1, 24, 0, "", ""},
        {0, 24, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "year " << c.hourlyYear << " sub-steps " << c.subSteps);
        hmtest::TempDir dir;
        RunContext ctx = context(dir.path(), 1);
        ctx.Settings.RunNumber = 1;
        ctx.Settings.HourlyYear = c.hourlyYear;
        ctx.Settings.HourlyOn = c.hourlyYear > 1;
        ctx.Settings.SubSteps = c.subSteps;
        // Item 24 has an hourly value for a junction, item 1 none.
        select(ctx, {{1, 24}, {1, 1}});
        // The whole run is warm-up: the hourly lines come all the same.
        runDays(ctx, {30, 12, 2000}, {2, 1, 2001}, 7, 2001);
        auto hourly = linesOf(dir / "ahourly.csv");
        ASSERT_EQ(hourly.size(), 5u + c.lines);
        if (c.lines) {
            EXPECT_EQ(hourly[5], c.first);
            EXPECT_EQ(hourly.back(), c.last);
            // Index 28 is the last sub-step of the first day. Together with the last line it shows
            // that the hour starts again from 0 on the second day.
            if (c.subSteps == 24) { EXPECT_EQ(hourly[5 + 23], "1-1-2001 h 23,0.0,"); }
        }
        // Only the five head lines: the run ends before the assessment period starts on 1 July
        // 2001.
        EXPECT_EQ(linesOf(dir / "adaily.csv").size(), 5u);
    }
}

TEST(ResultFiles, SubStepValuesOfSelectedNodesAreCleared) {
    hmtest::TempDir dir;
    RunContext ctx = context(dir.path(), 2);
    ctx.Settings.RunNumber = 1;
    ctx.Settings.HourlyYear = 2001;
    ctx.Settings.HourlyOn = true;
    ctx.Day.RecordYear = 2001;
    ctx.Day.RecordMonth = 3;
    ctx.Day.RecordDay = 9;
    // Both series belong to node 1, so node 2 is the unselected node whose values have to stay.
    select(ctx, {{1, 2}, {1, 24}});
    OpenResultFiles(ctx);
    // The two step values sit behind the two columns: stepOutflow is item 2 and lastInflow is item
    // 24. Both nodes get the same numbers, so that only the selection can make them differ later.
    for (JunctionNode& j : JunctionRecords(ctx)) {
        j.stepOutflow = 6.0f;
        j.lastInflow = 4.0f;
    }
    WriteHourlyLine(ctx, 5);
    // The line shows the values of the sub-step; then the selected node's are cleared.
    WriteHourlyLine(ctx, 6);
    // The record's year is 2001, so from here on no hourly line is due.
    ctx.Settings.HourlyYear = 2002;
    // The earlier lines have already cleared this to 0; a fresh value is needed to see that the
    // next call clears it again.
    JunctionRecords(ctx)[0].stepOutflow = 1.0f;
    WriteHourlyLine(ctx, 7);  // no line, but still cleared
    ASSERT_EQ(ctx.Files.CloseAll(), "");
    auto hourly = linesOf(dir / "ahourly.csv");
    // Hour 5 shows 6.0 and 4.0, so clearing comes after both columns are written; hour 6 shows the
    // zeros it left. There is no line for hour 7.
    EXPECT_EQ(hourly, (std::vector<std::string>{"HollowmereOutput", "HourlyOutput", "3", "hour,1_DrainOut,1_Drain_To",
                                                "units,11,11", "9-3-2001 h 5,6.0,4.0,", "9-3-2001 h 6,0.0,0.0,"}));
    EXPECT_EQ(JunctionRecords(ctx)[0].stepOutflow, 0.0f);
    EXPECT_EQ(JunctionRecords(ctx)[1].stepOutflow, 6.0f);
    EXPECT_EQ(JunctionRecords(ctx)[1].lastInflow, 4.0f);
}

TEST(ResultFiles, NoValueThatIsNotFiniteIsWritten) {
    hmtest::TempDir dir;
    RunContext ctx = context(dir.path(), 2);
    ctx.Settings.RunNumber = 1;
    ctx.Settings.HourlyYear = 2001;
    ctx.Settings.HourlyOn = true;
    ctx.Settings.AssessmentMonth = 7;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad value per period: not a number for the day, plus infinity for the month and minus
    // infinity for the year, with another for the sub-step below.
    JunctionRecords(ctx)[0].outflow = {0.0f, nan, inf, -inf, 0.0f};
    JunctionRecords(ctx)[0].stepOutflow = nan;
    // The finite neighbour shows that a bad value neither shifts nor spoils the column after it.
    JunctionRecords(ctx)[1].outflow = {0.0f, 1.0f, 2.0f, 3.0f, 0.0f};
    select(ctx, {{1, 2}, {2, 2}});
    hm::RecordingMessageSink sink;
    // Put in place before the files are opened and left until the test ends, so that every message
    // of the writers lands in sink.texts.
    hm::ScopedMessageSink scoped(sink);
    OpenResultFiles(ctx);
    ctx.Day = DayState{};
    ctx.Day.RecordDay = 3;
    ctx.Day.RecordMonth = 7;
    ctx.Day.RecordYear = 2001;
    ctx.Day.PreviousMonth = 6;
    ctx.Day.CurrentAssessmentYear = 2000;
    // The hourly, daily, monthly and annual lines each meet a bad value of node 1 item 2, and the
    // daily line is written a second time below. A message per value or per file would therefore
    // show up as more than one text.
    WriteHourlyLine(ctx, 0);
    WriteDailyLine(ctx);
    WriteMonthAndYearLines(ctx, true);
    WriteDailyLine(ctx);
    ASSERT_EQ(ctx.Files.CloseAll(), "");
    // Each value that is not finite is held as 0 in its own format ...
    EXPECT_EQ(linesOf(dir / "ahourly.csv").at(5), "3-7-2001 h 0,0.0,0.0,");
    EXPECT_EQ(linesOf(dir / "adaily.csv").at(5), "3-7-2001,0.0,1.0,");
    EXPECT_EQ(linesOf(dir / "amonthly.csv").at(5), "6-2000,0.0, 2.0, ");
    EXPECT_EQ(linesOf(dir / "aannual.csv").at(5), "Jly2000- 1,0, 3, ");
    // ... and named once, by node and item.
    EXPECT_EQ(sink.texts,
              (std::vector<std::string>{"Node 1 item 2: the value is not a finite number and is written as 0"}));
}
