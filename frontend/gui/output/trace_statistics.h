#pragma once
// Statistics of two result series (the blue and red traces): means, standard deviations,
// coefficients of variation and skewness of each, and between them the correlation, the
// coefficient of efficiency, the volume difference, the variation of Cv and the standard
// error of estimate; monthly means for the bars; and the percentage exceedance curves.
// Plain functions: the output window reads the rows and shows the texts.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/display_units.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The sample arrays hold at most this many values; later ones are dropped.
inline constexpr int kMaxSamples = 4999;

// One row of the two series: the first value, the second (none without a second set) and
// the calendar month of a monthly row (0 when unknown). Values are read and summed in double.
struct TraceRow {
    double first = 0.0;
    std::optional<double> second;
    int month = 0;
};

enum class TraceSource { Monthly, Annual, Daily };

// The texts of the page, each "na" where it does not apply or cannot be computed (fewer
// than three samples, a mean of 0.0001 or less, a divisor of 0).
struct TwoTraceTexts {
    std::string samples = "na";
    std::string mean1 = "na", mean2 = "na";
    std::string sd1 = "na", sd2 = "na";
    std::string cv1 = "na", cv2 = "na";
    std::string skew1 = "na", skew2 = "na";
    // The correlation r and its square r² ("R squared"); r's sign tells a fit that runs against
    // the data.
    std::string correlation = "na", rSquared = "na";
    std::string efficiency = "na", cvVariation = "na", stdError = "na", volumeDifference = "na";
};

struct TwoTraceResult {
    int n = 0;  // rows used
    double mean1 = 0.0, mean2 = 0.0;
    float max1 = 0.0f, max2 = 0.0f;
    TwoTraceTexts texts;
    // Monthly rows: the mean of each calendar month (1 to 12 at 0 to 11), 0 for a month
    // without rows; empty for other sources.
    std::vector<double> monthly1, monthly2;
    // The values used, for the exceedance curves (at most kMaxSamples each), as the chart
    // takes them.
    std::vector<float> samples1, samples2;
};

// The statistics of the rows. Rows used: with a second set, monthly and annual rows whose
// second value is above 0.0000001, daily rows whose second value is not negative; without
// one, every row. Both passes use the same rows.
TwoTraceResult TwoTraceStatistics(const std::vector<TraceRow>& rows, TraceSource source);

// The rows of a daily result file for columns t1 and t2 (grid columns; t2 below 2: no second
// set), each value times the factor its unit code takes in the daily statistics. A line that
// lacks a field keeps the value read last for that set. A file without its head gives none.
std::vector<TraceRow> ReadDailyTraceRows(const hm::TextLines& lines, int t1, int t2,
                                         const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The first of `columns` past `last`, the last column a result file's line 3 counts, named with
// that line and the columns to choose from; std::nullopt when every column is within the table.
std::optional<std::string> ColumnPastTheLast(std::string_view file, int last, std::initializer_list<int> columns);

// Ascending order in place.
void SortSamples(std::vector<float>& values);

struct CurvePoint {
    double x;
    double y;
    bool operator==(const CurvePoint&) const = default;
};

// The ranked exceedance curve: each value sorted ascending at (n − 1 − i) × 100 / n per cent.
std::vector<CurvePoint> RankedExceedance(std::vector<float> values);

// The class exceedance curve of daily values: 100 thresholds below the largest value
// (geometric by 0.9), each against the percentage of values above it; percentages met
// while every value still lies above the thresholds lie at 0.001. None without values.
struct ClassCurves {
    std::vector<CurvePoint> first, second;
};
ClassCurves ClassExceedance(const std::vector<TraceRow>& rows, bool second);

// The period statistics of a modelled series against observed data: a month or year whose
// observed value holds missing days (its value is of its good days alone) is paired with the
// modelled value of the same good days, taken from the daily rows by the observed kind's rule
// (added up, the last day's, or the highest), and a period without a good day is left out.
// `periods` are the period rows in order, the observed value in `second`; `days` the daily
// rows in order, the modelled value in `first` (in the periods' display unit) and the observed
// in `second` (below 0 a missing day); `periodOfDay` gives each day's period (0, 1, ...). Rows
// are kept as they are where the days do not make as many periods as there are rows.
enum class PeriodCombine { Summed, Last, Highest };
struct GoodDayPairing {
    std::vector<TraceRow> rows;
    int retaken = 0;  // periods paired over their good days
    int leftOut = 0;  // periods without a good day
};
GoodDayPairing PairOnGoodDays(const std::vector<TraceRow>& periods, const std::vector<TraceRow>& days,
                              const std::vector<int>& periodOfDay, PeriodCombine combine);

}  // namespace hm::fe
