/*
 * Turns rows of one or two result series into summary texts, sample arrays and exceedance curves.
 * The statistics and the class curve share one row filter, so both drop the same daily rows. The
 * statistics take two passes: the first gathers totals, maxima, monthly sums and samples, the
 * second sums deviations from the means that the first one gave. Pairing on good days returns
 * period rows of the same type, so its result can go straight into the statistics. No state is
 * kept between calls.
 */
#include "frontend/gui/output/trace_statistics.h"

#include <algorithm>
#include <cmath>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/line_names.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

std::string three(double v) { return formatPrintf("%0.3f", v); }

// A daily second value of 0 counts and only a negative one drops the row, while a monthly or
// annual 0 drops it too.
bool used(const TraceRow& row, TraceSource source) {
    if (!row.second) return true;
    return source == TraceSource::Daily ? *row.second >= 0.0 : *row.second > 0.0000001;
}

// The coefficient of skewness, or the sum of cubed deviations itself when the standard
// deviation is too small to divide by.
std::string skewness(int n, double sd, double cubes) {
    // The divisor holds n - 2, so callers must bring at least three values. For 1, 2 and 6 the
    // cubes sum to 18 and sd is 2.646, giving 3 × 18 / (18.52 × 2 × 1) = 1.458.
    if (!(sd > 0.0001)) return three(cubes);
    const double nd = n;
    const double sd3 = sd * sd * sd;
    return three(nd * cubes / (sd3 * (nd - 1.0) * (nd - 2.0)));
}

void sortByX(std::vector<CurvePoint>& points) {
    std::stable_sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
}

}  // namespace

TwoTraceResult TwoTraceStatistics(const std::vector<TraceRow>& rows, TraceSource source) {
    TwoTraceResult out;
    // The first row decides for the whole series, and the second value is then read without a
    // check, so either every row carries one or none does.
    const bool second = !rows.empty() && rows.front().second.has_value();
    const bool monthly = source == TraceSource::Monthly;
    std::vector<const TraceRow*> take;
    for (const TraceRow& r : rows)
        if (used(r, source)) take.push_back(&r);
    const int n = static_cast<int>(take.size());
    out.n = n;

    double total1 = 0.0, total2 = 0.0;
    std::array<double, 12> month1{}, month2{};
    std::array<int, 12> monthRows{};
    for (const TraceRow* r : take) {
        const double x = r->first;
        const double y = second ? *r->second : 0.0;
        total1 += x;
        // The maxima start at 0, so a series with only negative values reports 0.
        out.max1 = std::max(out.max1, static_cast<float>(x));
        if (second) {
            total2 += y;
            out.max2 = std::max(out.max2, static_cast<float>(y));
        }
        if (monthly && r->month >= 1 && r->month <= 12) {
            const std::size_t m = static_cast<std::size_t>(r->month - 1);
            month1[m] += x;
            month2[m] += y;
            ++monthRows[m];
        }
        // The cap limits the samples alone; totals, means and deviations still cover every used
        // row.
        if (static_cast<int>(out.samples1.size()) < kMaxSamples) {
            out.samples1.push_back(static_cast<float>(x));
            if (second) out.samples2.push_back(static_cast<float>(y));
        }
    }
    if (monthly) {
        for (std::size_t m = 0; m < 12; ++m) {
            const double rowsInMonth = monthRows[m];
            out.monthly1.push_back(monthRows[m] ? month1[m] / rowsInMonth : 0.0);
            if (second) out.monthly2.push_back(monthRows[m] ? month2[m] / rowsInMonth : 0.0);
        }
    }

    TwoTraceTexts& t = out.texts;
    t.samples = formatPrintf("%i", n);
    // Leaves before the division by n; the monthly means are already filled with zeros by then.
    if (n == 0) return out;
    const double m1 = total1 / n;
    const double m2 = total2 / n;
    out.mean1 = m1;
    out.mean2 = m2;
    t.mean1 = three(m1);
    if (second) {
        t.mean2 = three(m2);
        // Relative to the second set: totals of 110 and 100 give 10.000 per cent.
        if (total2 != 0.0) t.volumeDifference = three((total1 - total2) * 100.0 / total2);
    }

    double s11 = 0.0, s22 = 0.0, sdd = 0.0, s31 = 0.0, s32 = 0.0, sxy = 0.0;
    for (const TraceRow* r : take) {
        const double x = r->first;
        const double dx = x - m1;
        s11 += dx * dx;
        s31 += dx * dx * dx;
        if (second) {
            const double y = *r->second;
            const double dy = y - m2;
            s22 += dy * dy;
            s32 += dy * dy * dy;
            sdd += (x - y) * (x - y);
            sxy += x * y;
        }
    }
    // With one or two rows the means and the volume difference stand and the other texts stay
    // "na", since skewness would divide by n - 2.
    if (n < 3) return out;
    const double nd = n;
    const double sd1 = std::sqrt(s11 / (nd - 1.0));
    t.sd1 = three(sd1);
    const bool cv1Shown = m1 > 0.0001;
    const double cv1 = cv1Shown ? sd1 / m1 : 0.0;
    if (cv1Shown) t.cv1 = three(cv1);
    t.skew1 = skewness(n, sd1, s31);
    if (!second) return out;

    // One minus the squared differences over the second set's own scatter: s22 = 8 and sdd = 2
    // give 0.750. It turns negative once the differences outweigh that scatter.
    if (s22 != 0.0) t.efficiency = three((s22 - sdd) / s22);
    const double sd2 = std::sqrt(s22 / (nd - 1.0));
    t.sd2 = three(sd2);
    const double spread = (nd - 1.0) * sd1 * sd2;
    if (spread != 0.0) {
        // The sum of products less n times both means equals the sum of dx × dy, so dividing by (n
        // - 1) × sd1 × sd2 gives r.
        const double r = (sxy - nd * m1 * m2) / spread;
        t.correlation = three(r);
        t.rSquared = three(r * r);
    }
    const double rootMeanDiff = std::sqrt(sdd / (nd - 1.0));
    t.stdError = three(rootMeanDiff / std::sqrt(nd));
    if (m2 > 0.0001) {
        const double cv2 = sd2 / m2;
        t.cv2 = three(cv2);
        // Needs both coefficients, so a first mean of 0.0001 or less leaves this text "na"
        // although cv2 is shown.
        if (cv1Shown && cv2 != 0.0) t.cvVariation = three((cv1 - cv2) / cv2);
    }
    t.skew2 = skewness(n, sd2, s32);
    return out;
}

// Only the first column past the end is reported, in the order given; columns below 2 pass
// unremarked.
std::optional<std::string> ColumnPastTheLast(std::string_view file, int last, std::initializer_list<int> columns) {
    for (const int column : columns) {
        if (column <= last) continue;
        const std::string lastText = std::to_string(last);
        return hm::FileLine(file, kResultCountLine) + ": the table's last column is " + lastText + " - column " +
               std::to_string(column) + " is past it; choose a column from 2 to " + lastText;
    }
    return std::nullopt;
}

std::vector<TraceRow> ReadDailyTraceRows(const hm::TextLines& lines, int t1, int t2,
                                         const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    std::vector<TraceRow> rows;
    if (lines.size() < 5 || t1 < 2) return rows;
    const bool second = t2 >= 2;
    // Columns count from 1, so column 2 is fields[1]; a null result means that the line is too
    // short.
    auto fieldOf = [](const std::vector<std::string>& fields, int column) -> const std::string* {
        const std::size_t i = static_cast<std::size_t>(column - 1);
        return i < fields.size() ? &fields[i] : nullptr;
    };
    const std::vector<std::string> units = SplitTrimmedFields(lines.at(kResultUnitsLine), ",");
    auto factorOf = [&](int column) {
        const std::string* f = fieldOf(units, column);
        const int code = f ? static_cast<int>(hm::leadingInt(*f)) : 0;
        return FloFactorForCode(code, unitTexts);
    };
    const double factor1 = factorOf(t1);
    const double factor2 = second ? factorOf(t2) : 0.0;
    // Declared outside the loop so that a short line repeats the last value, already multiplied by
    // its factor; before any value is read they give 0.
    double x = 0.0, y = 0.0;
    for (std::size_t l = 5; l < lines.size(); ++l) {
        const std::vector<std::string> fields = SplitTrimmedFields(lines.at(l), ",");
        if (const std::string* f = fieldOf(fields, t1)) x = hm::leadingFloat(*f) * factor1;
        if (second)
            if (const std::string* f = fieldOf(fields, t2)) y = hm::leadingFloat(*f) * factor2;
        TraceRow row;
        row.first = x;
        if (second) row.second = y;
        rows.push_back(row);
    }
    return rows;
}

void SortSamples(std::vector<float>& values) { std::sort(values.begin(), values.end()); }

// Four values get 75, 50, 25 and 0 per cent from smallest to largest, so the final sort by x puts
// the largest value first.
std::vector<CurvePoint> RankedExceedance(std::vector<float> values) {
    SortSamples(values);
    const double n = static_cast<double>(values.size());
    std::vector<CurvePoint> points;
    for (std::size_t i = 0; i < values.size(); ++i)
        points.push_back({(n - 1.0 - static_cast<double>(i)) * 100.0 / n, static_cast<double>(values[i])});
    sortByX(points);
    return points;
}

ClassCurves ClassExceedance(const std::vector<TraceRow>& rows, bool second) {
    ClassCurves out;
    std::vector<const TraceRow*> take;
    for (const TraceRow& r : rows)
        if (used(r, TraceSource::Daily)) take.push_back(&r);
    const double cnt = static_cast<double>(take.size());
    if (take.empty()) return out;
    float max1 = 0.0f, max2 = 0.0f;
    for (const TraceRow* r : take) {
        max1 = std::max(max1, static_cast<float>(r->first));
        if (r->second) max2 = std::max(max2, static_cast<float>(*r->second));
    }
    std::array<float, 102> th1{}, th2{};
    std::array<float, 102> c1{}, c2{};
    // Thresholds shrink downwards from index 100: a maximum of 50 gives 45 at 100, 40.5 at 99 and
    // so on.
    float f = 1.0f;
    for (int k = 100; k >= 1; --k) {
        f = static_cast<float>(f * 0.9);
        th1[static_cast<std::size_t>(k)] = max1 * f;
        th2[static_cast<std::size_t>(k)] = max2 * f;
    }
    th1[1] = th2[1] = -0.00001f;
    // The top entry is the maximum itself. The counting loop stops at 100, and the count of 0 left
    // here is right because no value exceeds the maximum.
    th1[101] = max1;
    th2[101] = max2;
    for (const TraceRow* r : take) {
        const float x = static_cast<float>(r->first);
        const float y = r->second ? static_cast<float>(*r->second) : 0.0f;
        for (std::size_t k = 1; k <= 100; ++k) {
            if (x > th1[k]) c1[k] += 1.0f;
            if (y > th2[k]) c2[k] += 1.0f;
        }
    }
    // 101 lies above any percentage, so the first threshold of the loop yields a point.
    float previous1 = 101.0f, previous2 = 101.0f;
    bool below1 = true, below2 = true;  // every value still above the thresholds met
    for (std::size_t k = 2; k <= 101; ++k) {
        // Done after counting, so it moves only the plotted position off 0, as when the maximum is
        // 0, and leaves the counts alone.
        if (th1[k] == 0.0f) th1[k] = 0.000001f;
        if (th2[k] == 0.0f) th2[k] = 0.000001f;
        const double p2 = 100.0 * static_cast<double>(c2[k]) / cnt;
        const double p1 = 100.0 * static_cast<double>(c1[k]) / cnt;
        if (second && p2 != static_cast<double>(previous2))
            out.second.push_back({p2, below2 ? 0.001 : static_cast<double>(th2[k])});
        if (p1 != static_cast<double>(previous1)) out.first.push_back({p1, below1 ? 0.001 : static_cast<double>(th1[k])});
        previous1 = static_cast<float>(p1);
        previous2 = static_cast<float>(p2);
        // The flags change after the points are added, so the first percentage below 100 is still
        // placed at 0.001 and the real thresholds start with the next one. Moving these lines up
        // would shift that point.
        if (static_cast<double>(c2[k]) + 0.000001 < cnt) below2 = false;
        if (static_cast<double>(c1[k]) + 0.000001 < cnt) below1 = false;
    }
    sortByX(out.first);
    sortByX(out.second);
    return out;
}

GoodDayPairing PairOnGoodDays(const std::vector<TraceRow>& periods, const std::vector<TraceRow>& days,
                              const std::vector<int>& periodOfDay, PeriodCombine combine) {
    // Starts as a copy of the periods, so the early return below hands them back unchanged with
    // both counts at 0.
    GoodDayPairing out{periods, 0, 0};
    // Takes the period count from the last day alone, which relies on the days being in period
    // order.
    const int periodCount = periodOfDay.empty() ? 0 : periodOfDay.back() + 1;
    if (periodOfDay.size() != days.size() || periodCount != static_cast<int>(periods.size())) return out;
    struct Goods {
        bool missing = false;
        int good = 0;
        double value = 0.0;
    };
    std::vector<Goods> goods(periods.size());
    for (std::size_t d = 0; d < days.size(); ++d) {
        const int p = periodOfDay[d];
        if (p < 0 || p >= periodCount || !days[d].second) continue;
        Goods& g = goods[static_cast<std::size_t>(p)];
        if (*days[d].second < 0.0) {
            g.missing = true;
            continue;
        }
        const double v = days[d].first;
        // Modelled values 10, 20 and 5 with the second day missing give 15 summed, 5 for the last
        // and 10 for the highest. The first good day seeds the highest, so negative values are not
        // lifted to 0.
        g.value = combine == PeriodCombine::Summed ? g.value + v
                  : combine == PeriodCombine::Highest ? (g.good == 0 ? v : std::max(g.value, v))
                                                      : v;
        ++g.good;
    }
    std::vector<TraceRow> kept;
    for (std::size_t p = 0; p < periods.size(); ++p) {
        TraceRow row = periods[p];
        // Periods without a missing day keep their own modelled value, even if their days would
        // combine to something else. A retaken row changes only that value; its observed value and
        // month stay.
        if (goods[p].missing) {
            if (goods[p].good == 0) {
                ++out.leftOut;
                continue;
            }
            row.first = goods[p].value;
            ++out.retaken;
        }
        kept.push_back(row);
    }
    out.rows = std::move(kept);
    return out;
}

}  // namespace hm::fe
