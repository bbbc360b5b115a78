// The multiple run without its window: totals and averages of the runs' summaries, the
// hourly event gathering, the month grid and the hourly column names.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/output/multiple_run.h"
#include "platform/core/text_lines.h"

namespace hmtest {
namespace {

using namespace hm::fe;

hm::TextLines summary(const std::vector<std::string>& rows) {
    hm::TextLines l({"HollowmereOutput", "TotalSummary", std::to_string(rows.size())});
    for (const std::string& r : rows) l.add(r);
    return l;
}

// Only the drainage factor differs from 1 here, so a drainage figure that missed its conversion
// shows at once: 20 must become 0.02.
OutputUnitFactors units() {
    OutputUnitFactors u;
    auto set = [&u](UnitRow q, float f, const char* name) { u.quantities[static_cast<std::size_t>(q)] = {f, name}; };
    set(kDrainageFlow, 0.001f, "ML");
    set(kSupplyFlow, 1.0f, "kL");
    set(kCurrency, 1.0f, "$");
    set(kRainRunoff, 1.0f, "mm");
    set(kRuralArea, 1.0f, "ha");
    return u;
}

// The sums are 10 + 30 = 40 and 20 + 40 = 60. The third value is "na" in run 1 only, and that is
// enough to keep its total at "na" although run 2 has 5. Over two runs the averages are 20 and 30,
// while the "na" total becomes 0.00 in the summary lines but stays "na" in the grid.
TEST(FrontendMultipleRun, TotalsKeepNaAndAverageOverTheRuns) {
    const hm::TextLines run1 = summary({"Dam1-Reservoir,10, 20,na"});
    const hm::TextLines run2 = summary({"Dam1-Reservoir,30,40,5"});
    hm::TextLines totals = AccumulateRunSummary(nullptr, run1);
    EXPECT_EQ(totals.lines(), run1.lines());  // run 1: a copy as it stands
    // The old totals are both input and target: the call finishes reading them before the
    // assignment replaces them.
    totals = AccumulateRunSummary(&totals, run2);
    EXPECT_EQ(totals.at(3), "Dam1-Reservoir,40.000,60.000,na");
    EXPECT_EQ(totals.at(2), "1");
    const RunAverages a = AverageRunSummaries(totals, 2, units());
    EXPECT_EQ(a.summary.lines(),
              (std::vector<std::string>{"HollowmereOutput", "TotalSummary", "1", "Dam1-Reservoir,20.00,30.00,0.00"}));
    // Two heading rows (names, then units) come before the one node row. The columns are the
    // node's number, its name and twenty values, even though this row carries only three, so value
    // k stands in column k + 1.
    EXPECT_EQ(a.grid.rows(), 3);
    EXPECT_EQ(a.grid.columns(), 22);
    EXPECT_EQ(a.grid.cell(0, 2), "1");
    EXPECT_EQ(a.grid.cell(1, 2), "Dam1-Reservoir");
    EXPECT_EQ(a.grid.cell(2, 0), "DrainIn");
    EXPECT_EQ(a.grid.cell(2, 1), "ML");
    EXPECT_EQ(a.grid.cell(2, 2), "0.02");  // 20 ML-factor 0.001
    EXPECT_EQ(a.grid.cell(4, 2), "na");  // no figure: shown as written
    // Value 13 is a cost per supplied volume, so its unit joins the currency name and the supply
    // flow name.
    EXPECT_EQ(a.grid.cell(14, 1), "$/kL");
    EXPECT_EQ(a.grid.cell(20, 1), " ");  // a fraction: no unit
}

// Each quantity gets its own factor so that a column using the wrong one is caught. Costs per
// volume multiply by the currency factor and divide by the supply factor: 3 * 2 / 4 = 1.50 and 5 *
// 2 / 4 = 2.50. Rain and runoff multiply by 10 (80 gives 800) and the area by 100 (2.5 gives 250).
// Values 15 and 19 are plain ratios and stay unscaled.
TEST(FrontendMultipleRun, EachOfTheEnginesTwentyValuesUnderItsHeadingAndFactor) {
    OutputUnitFactors u = units();
    u.quantities[static_cast<std::size_t>(kCurrency)] = {2.0f, "c"};
    u.quantities[static_cast<std::size_t>(kSupplyFlow)] = {4.0f, "ML"};
    u.quantities[static_cast<std::size_t>(kRainRunoff)] = {10.0f, "cm"};
    u.quantities[static_cast<std::size_t>(kRuralArea)] = {100.0f, "km2"};
    // A node row as the engine writes it: the twenty values in its order.
    const char* row = "C1-RuralCatch,1,1,1,1,1,1,1,1,1,1,1,1,3,5,0.25,600,700,80,0.87,2.5";
    const RunAverages a = AverageRunSummaries(summary({row}), 1, u);
    struct Column { int k; const char* heading; const char* unit; const char* shown; };
    const Column columns[] = {
        {1, "DrainIn", "ML", "0.00"},       {4, "SupplyIn", "ML", "4.00"},    {8, "DrainOut", "ML", "0.00"},
        {13, "CostSupFrom", "c/ML", "1.50"}, {14, "CostSupTo", "c/ML", "2.50"}, {15, "Return/Cost", " ", "0.25"},
        {16, "LocalRain", "cm", "6000.00"}, {17, "CatchRain", "cm", "7000.00"}, {18, "CatchRunoff", "cm", "800.00"},
        {19, "ROCoeff", " ", "0.87"},       {20, "CatchArea", "km2", "250.00"},
    };
    ASSERT_EQ(a.grid.columns(), 22);
    for (const Column& c : columns) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(a.grid.cell(c.k + 1, 0), c.heading);
        EXPECT_EQ(a.grid.cell(c.k + 1, 1), c.unit);
        EXPECT_EQ(a.grid.cell(c.k + 1, 2), c.shown);
        EXPECT_EQ(MultipleRunColumn(c.k, u).heading, c.heading);
    }
    // Past the twentieth value there is no heading, and a factor of 1 leaves the figure as it is.
    EXPECT_EQ(MultipleRunColumn(21, u).heading, "");
    EXPECT_EQ(MultipleRunColumn(21, u).factor, 1.0f);
}

// 1 + 2 + 6 = 9, and 9 / 3 = 3.00. The name loses its inner blank once totals are added up. The
// total is padded on the left to six characters, hence " 9.000", and the averaged line drops that
// padding.
TEST(FrontendMultipleRun, ThreeRunsSumAndAverage) {
    hm::TextLines totals;
    const char* values[] = {"1", "2", "6"};
    for (int r = 0; r < 3; ++r)
        totals = AccumulateRunSummary(r == 0 ? nullptr : &totals, summary({std::string("N a-Tank,") + values[r]}));
    EXPECT_EQ(totals.at(3), "Na-Tank, 9.000");
    const RunAverages a = AverageRunSummaries(totals, 3, units());
    EXPECT_EQ(a.summary.at(3), "Na-Tank,3.00");
    EXPECT_EQ(a.grid.cell(2, 2), "0.00");  // 3 times the drainage factor 0.001

    // A single run: the name without blanks and each value over 1.
    const RunAverages one = AverageRunSummaries(AccumulateRunSummary(nullptr, summary({"N a-Tank, 4, na"})), 1, units());
    EXPECT_EQ(one.summary.at(3), "Na-Tank,4.00,0.00");
}

// The grid widens with the row: 23 values plus number and name make 25 columns. Value 23 sums to
// 46 and averages back to 23. The averaged summary gives the number of rows found, 2, in place of
// the announced 3.
TEST(FrontendMultipleRun, AnyCountOfValuesAndRowsPresent) {
    std::string wide = "W-City";
    for (int k = 1; k <= 23; ++k) wide += "," + std::to_string(k);
    // Line 2 announces three rows; two are present.
    hm::TextLines s({"H", "T", "3", wide, "X-Tank,1,2"});
    hm::TextLines totals = AccumulateRunSummary(nullptr, s);
    totals = AccumulateRunSummary(&totals, s);
    ASSERT_EQ(totals.size(), 5u);
    const RunAverages a = AverageRunSummaries(totals, 2, units());
    EXPECT_EQ(a.grid.columns(), 25);
    EXPECT_EQ(a.grid.cell(24, 2), "23.00");  // past the named columns: factor 1
    EXPECT_EQ(a.grid.cell(24, 0), "");
    EXPECT_EQ(a.summary.at(2), "2");
}

// Text that is no number, and a number too large for a float such as 1e99, both read as 0.
// Splitting removes blanks even inside a name, and a trailing comma adds no empty field.
TEST(FrontendMultipleRun, NumbersAndCounts) {
    // The multiple run's reading of a summary field (the summary page has its own).
    const auto number = [](std::string_view field) { return SummaryNumber(field); };
    EXPECT_EQ(number("12.5"), 12.5f);
    EXPECT_EQ(number("na"), 0.0f);
    EXPECT_EQ(number("nan"), 0.0f);
    EXPECT_EQ(number("-3"), -3.0f);
    EXPECT_EQ(number("1e99"), 0.0f);
    EXPECT_EQ(SummaryRowCount("  12 nodes"), 12);
    EXPECT_EQ(SummaryRowCount("x"), 0);
    EXPECT_EQ(SplitSummaryRow("a b , 1 ,2,"), (std::vector<std::string>{"ab", "1", "2"}));
}

// An hourly file in the engine's layout: five head lines, then one line per step.
std::vector<std::string> hourlyFile(const std::vector<float>& values, const std::vector<int>& months = {}) {
    std::vector<std::string> lines = {"HollowmereOutput", "HourlyOutput", "3", "hour,1_a,1_b,1_c", "units,05,05,05"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int month = months.empty() ? 1 : months[i];
        // Counting from 0, field 0 is the date with the step number, field 2 the varying value,
        // and fields 3 and 4 the constants 7 and 8. The number after "h" is the line's position,
        // which lets a test tell which line was picked.
        lines.push_back("1-" + std::to_string(month) + "-1990 h " + std::to_string(i + 1) + ",0," +
                        std::to_string(static_cast<int>(values[i])) + ",7,8");
    }
    return lines;
}

// Collects the step numbers of the event lines of one run. A line is found by the newline before
// its run number, so an event at the very start of the text is not seen; run 1's head line makes
// sure there is a newline before its first event.
std::vector<std::string> eventSteps(const std::string& out, int run) {
    std::vector<std::string> steps;
    std::size_t at = 0;
    const std::string lead = std::to_string(run) + ",";
    while ((at = out.find("\n" + lead, at)) != std::string::npos) {
        at += 1 + lead.size();
        std::size_t h = out.find(" h ", at);
        steps.push_back(out.substr(h + 3, out.find(',', h) - h - 3));
    }
    return steps;
}

TEST(FrontendHourlyEvents, TopEventsKeptApartByTheGap) {
    struct Case {
        int count, gap;
        std::vector<float> values;
        std::vector<std::string> steps;
    };
    // In the first case 9 at step 6 is the highest, and 7 at step 2 lies far enough away to be the
    // second event. The third case asks for 25 events but gets ten, steps 3 to 12, so the two
    // lowest values drop out. A count of 0 gives none.
    const Case cases[] = {
        {2, 3, {5, 7, 3, 2, 2, 9, 1}, {"2", "6"}},
        {2, 1, {3, 0, 5, 0, 4, 0, 6}, {"3", "7"}},
        {25, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {0, 3, {5, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        HourlyEventSettings s;
        s.count = c.count;
        s.gap = c.gap;
        HourlyCarry carry;
        const std::string out = GatherHourlyEvents(hourlyFile(c.values), s, 1, carry);
        EXPECT_EQ(out.rfind("  ,hour,1_a,1_b,1_c\n\n", 0), 0u) << out;
        EXPECT_EQ(eventSteps(out, 1), c.steps) << out;
    }
    // Run 2 writes no head; each event line is followed by an empty line.
    HourlyEventSettings s;
    // The whole text is compared because, without a head, `eventSteps` would miss this first line.
    s.count = 1;
    HourlyCarry carry;
    const std::string out = GatherHourlyEvents(hourlyFile({4, 9, 2}), s, 2, carry);
    EXPECT_EQ(out, "2,1-1-1990 h 2,0,9,7,8\n\n");
}

TEST(FrontendHourlyEvents, MonthMaskValueColumnAndAnnualSeries) {
    // January only: the high February line is no event.
    HourlyEventSettings s;
    s.count = 1;
    // Bit 0 stands for January, so 4095 (twelve bits set) admits every month. With February's 9
    // masked out, the 4 at step 3 is the highest.
    s.monthMask = 1;
    HourlyCarry carry;
    std::string out = GatherHourlyEvents(hourlyFile({3, 9, 4}, {1, 2, 1}), s, 1, carry);
    EXPECT_EQ(eventSteps(out, 1), (std::vector<std::string>{"3"}));

    // The third "use" column (field 4) holds 8 on every line: the first line is the event.
    s.monthMask = 4095;
    s.valueField = 4;
    out = GatherHourlyEvents(hourlyFile({3, 9, 4}), s, 1, carry);
    EXPECT_EQ(eventSteps(out, 1), (std::vector<std::string>{"1"}));

    // Annual series: the highest line of each year, the year's last line ending it.
    std::vector<std::string> lines = {"HollowmereOutput", "HourlyOutput", "1", "hour,1_a", "units,05",
                                      "1-1-1990 h 1,0,5",  "2-1-1990 h 1,0,8", "1-1-1991 h 1,0,9",
                                      "2-1-1991 h 1,0,2"};
    // The count is still 1, yet two lines come out: annual mode gives one per year whatever the
    // count. Its lines also have no empty line after them. The value field goes back to 2 because
    // these lines end at field 2.
    s.mode = HourlyEventSettings::Mode::Annual;
    s.valueField = 2;
    out = GatherHourlyEvents(lines, s, 3, carry);
    EXPECT_EQ(out, "3,2-1-1990 h 1,0,8\n3,1-1-1991 h 1,0,9\n");
    // One year: one line, at the end.
    lines.resize(7);
    // Seven lines leave the five head lines and the two steps of 1990, so the end of the file has
    // to close the year.
    EXPECT_EQ(GatherHourlyEvents(lines, s, 3, carry), "3,2-1-1990 h 1,0,8\n");
    // Neither mode: only run 1's head line.
    s.mode = HourlyEventSettings::Mode::None;
    EXPECT_EQ(GatherHourlyEvents(lines, s, 1, carry), "  ,hour,1_a\n\n");
}

// Cell 0 is "All" and cells 1 to 12 are the months; month m is bit m - 1 of the mask. A click
// returns the new mask and fills `after`, which must be copied back into `cells` before the next
// click.
TEST(FrontendMultipleRunPage, MonthClicksAndColumnNames) {
    std::array<bool, 13> cells = MonthCells(4095), after{};
    EXPECT_TRUE(cells[0]);
    // With "All" on, a click on March selects March alone, 1 << 2 = 4, rather than taking it out
    // of the twelve. A second click clears it.
    EXPECT_EQ(MonthMaskAfterClick(cells, 3, after), 4);  // March turns "All" off
    EXPECT_FALSE(after[0]);
    cells = after;
    EXPECT_EQ(MonthMaskAfterClick(cells, 3, after), 0);
    cells = after;
    int mask = 0;
    for (int m = 1; m <= 12; ++m) {
        mask = MonthMaskAfterClick(cells, m, after);
        cells = after;
    }
    // Twelve single clicks add up to the full mask, which is then shown as "All" alone with the
    // month cells off.
    EXPECT_EQ(mask, 4095);
    EXPECT_TRUE(MonthCells(mask)[0]);
    EXPECT_FALSE(MonthCells(mask)[1]);
    EXPECT_EQ(MonthMaskAfterClick(MonthCells(0), 0, after), 4095);
    // 5 = 1 + 4, January and March.
    const std::array<bool, 13> five = MonthCells(5);
    EXPECT_TRUE(five[1] && five[3]);
    EXPECT_FALSE(five[0] || five[2]);

    // The first two columns are passed over, so name 0 is the third column. Tabs separate as well
    // as commas, while a blank inside a name stays. Names beyond the end of the line have no
    // value.
    auto names = HourlyColumnNames("a,b,c,d,e");
    EXPECT_EQ(names[0], "c");
    EXPECT_EQ(names[2], "e");
    names = HourlyColumnNames("a\tb\tc two");
    EXPECT_EQ(names[0], "c two");
    EXPECT_FALSE(names[1].has_value());
    EXPECT_FALSE(HourlyColumnNames("HollowmereOutput")[0].has_value());
}

}  // namespace
}  // namespace hmtest
