#pragma once
// Spell, exceedance and recurrence statistics of one or two daily result series against a
// threshold: spells of days at or above (or at or below) it with short breaks tolerated,
// days in the condition, each year's longest spell and extreme, and from them the annual
// and partial series with return periods, the exceedance of spell durations and the annual
// time series. Plain functions: the output window reads the settings and draws the chart.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/display_units.h"
#include "frontend/gui/output/trace_statistics.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// One line of the daily file: its year and month, and the two sets' values in display
// units (0 for a set without a column).
struct SpellDay {
    int year = 0;
    int month = 0;
    float first = 0.0f;
    float second = 0.0f;
};

// The first `maxLines` data lines of a daily result file (grid columns t1 and t2, a column
// below 2 giving 0 every day), each value times the factor its unit code takes in the daily
// statistics. A line that lacks a field keeps the set's value of the line before; a line
// whose date is shorter than seven characters is read but skipped.
std::vector<SpellDay> ReadSpellDays(const hm::TextLines& lines, int t1, int t2, int maxLines,
                                    const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// What is collected into the value series.
enum class SpellMode {
    AnnualDays = 0,     // days in the condition of each closed year
    AnnualLongest = 1,  // each closed year's longest spell (0 when not above the minimum)
    Durations = 2,      // the length of every finished spell above the minimum
    TimeSeries = 3,     // as AnnualDays, for the annual time series
    AnnualExtremes = 4, // each closed year's extreme
    Partial = 5,        // the extreme of every finished spell
};

struct SpellSettings {
    SpellMode mode = SpellMode::AnnualExtremes;
    int recordYears = 0;        // Y: at most Y × 366 lines are read
    float threshold = 1.0f;
    float minDuration = 1.0f;   // D
    float breakDays = 1.0f;     // B
    std::array<bool, 12> months{true, true, true, true, true, true, true, true, true, true, true, true};
    bool above = true;          // in the condition at or above the threshold, else at or below
    bool resetAtYearEnd = true;
    bool tableDayCounts = false;  // the table's set columns hold the day counts, not the longest spells
};

// A closed year as the annual table keeps it.
struct SpellYear {
    int year = 0;
    float first = 0.0f;   // day count or longest spell
    float second = 0.0f;
    float extreme1 = 0.0f;
    float extreme2 = 0.0f;
};

inline constexpr int kSpellTableRows = 120;

struct SpellResult {
    std::vector<float> first, second;  // the value series, sorted ascending (at most kMaxSamples)
    std::vector<SpellYear> years;      // closed years, at most kSpellTableRows
    float recordYears = 0.0f;          // Y × 366 steps of 0.0027378
    float dayCount1 = 0.0f, dayCount2 = 0.0f;
    int firstYear = 0, lastYear = 0;
};

// The year of the last line is never closed and a spell still open at the end never ends.
SpellResult SpellStatistics(const std::vector<SpellDay>& days, const SpellSettings& settings);

// The products of the daily statistics page, each with the mode it runs.
enum class SpellProduct { AnnualSeries, PartialSeries, AnnualDays, AnnualLongest, Exceedance, TimeSeriesDays, TimeSeriesLongest };
SpellMode modeOf(SpellProduct product);

// The chart of a product: titles, the bottom axis's scale, the first and second set's points
// (ascending x), and the four per-year averages (spells and days of each set) where the
// product writes them.
struct SpellChart {
    std::string bottomTitle, leftTitle;
    bool bottomLog = false;
    bool points = false;  // drawn as points (the annual time series), not lines
    std::vector<CurvePoint> first, second;
    std::optional<std::array<std::string, 4>> averages;  // spells 1, spells 2, days 1, days 2
};
SpellChart BuildSpellChart(const SpellResult& result, SpellProduct product, bool above, bool secondSet);

}  // namespace hm::fe
