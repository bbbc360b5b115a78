#pragma once
// The multiple run without its window: the running totals of the runs' summaries
// (sumry.csv), their averages written back into asummary.csv and shown in the summary
// grid, and the gathering of each run's highest hourly events.
//
// Summary files are read in the engine's layout: line 0 and line 1 heads, line 2 the row
// count, then one row per node (its name, then its values separated by commas). Rows are
// split with blanks dropped; a value that is no number (such as "na") reads 0.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/output/text_table.h"
#include "frontend/gui/output/unit_factors.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// A summary row split at commas, blanks dropped: field 0 the name, then the values. An
// empty field after the last comma is no value.
std::vector<std::string> SplitSummaryRow(std::string_view row);

// The decimal number at the start of a field (32-bit); 0 when it starts with none.
float SummaryNumber(std::string_view field);

// The row count of a summary head line: the whole number at its start (leading blanks
// skipped, one sign); 0 when there is none.
int SummaryRowCount(std::string_view line);

// sumry.csv after one more run. Run 1 (no totals yet): the run's summary as it stands.
// Later runs: the run's heads and row count, and for each row the run's name and the
// totals so far plus the run's values, each written ",%6.3f"; a total that reads "na"
// stays ",na". A value missing on one side counts 0.
hm::TextLines AccumulateRunSummary(const hm::TextLines* totals, const hm::TextLines& runSummary);

// The averages of `runCount` runs: the lines of the new asummary.csv (heads, row count,
// each row's name and its averages ",%0.2f") and the summary grid (row 0 the headings,
// row 1 the units, then one row per node: its number, its name and each average times its
// column's display factor, "%0.2f"). Values past the 20th go in unnamed columns with the
// factor 1.
struct RunAverages {
    hm::TextLines summary;
    TextTable grid;
};
RunAverages AverageRunSummaries(const hm::TextLines& totals, int runCount, const OutputUnitFactors& units);

// Heading, unit and factor of the grid column of value k (1 to 20, the engine's order of a
// node row's values); an empty heading and factor 1 for any other k.
struct SummaryColumn {
    std::string heading;
    std::string unit;
    float factor = 1.0f;
};
SummaryColumn MultipleRunColumn(int k, const OutputUnitFactors& units);

// --- hourly events -----------------------------------------------------------------------

struct HourlyEventSettings {
    enum class Mode { None, TopN, Annual };
    Mode mode = Mode::TopN;
    int count = 3;         // highest events kept per run (capped at 10; below 1 none)
    int gap = 84;          // time steps between events
    int monthMask = 4095;  // bit m - 1 for month m
    int valueField = 2;    // the field (2, 3 or 4, counted from 0) whose value counts; 0 none
};

// What carries from one run to the next: the last three column values and the last line
// value (a line lacking a field keeps the earlier one).
struct HourlyCarry {
    std::array<float, 3> columns{};
    float value = 0.0f;
};

// The text one run adds to the hourly event file. `hourlyLines` are the lines of the run's
// ahourly.csv; lines before the first dated line (its first field day-month-year) are its
// heads and are skipped; the dated lines are steps 1, 2, ... . Run 1 first writes "  ," and
// the column name line (the last head line, or the one before it when that is the unit
// line) and an empty line. Top-N: the lines of the run's highest events, an event starting
// once `gap` steps have passed since the last and moving to a higher line within the gap,
// each written "run,line" and an empty line, in file order. Annual: the highest line of
// each year, "run,line".
std::string GatherHourlyEvents(const std::vector<std::string>& hourlyLines, const HourlyEventSettings& settings,
                               int run, HourlyCarry& carry);

// The column names the "use" boxes offer: fields 2, 3 and 4 of the first line, split at
// commas and tabs (blanks kept); an entry stays empty where the line has no such field.
std::array<std::optional<std::string>, 3> HourlyColumnNames(std::string_view firstLine);

// Months: the mask shown in the month grid's 13 cells (cell 0 "All"), and the mask a click
// on cell c gives.
std::array<bool, 13> MonthCells(int mask);
int MonthMaskAfterClick(const std::array<bool, 13>& cells, int column, std::array<bool, 13>& after);

}  // namespace hm::fe
