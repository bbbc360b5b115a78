/*
 * Finds spells, runs of days at or beyond a threshold, in up to two columns of a daily result file
 * and turns them into chart points. ReadSpellDays extracts dated values in display units,
 * SpellStatistics walks them once in file order and collects samples and yearly rows, and
 * BuildSpellChart gives the samples their plotting positions. The mode decides what counts as a
 * sample, so the statistics must be run with the mode that modeOf gives for the product charted.
 * Both columns go through the same steps, each with its own SetState.
 */
#include "frontend/gui/output/spell_statistics.h"

#include <algorithm>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Running state of one column. length counts the days of the current spell, while longest and
// extreme cover the year so far and are cleared by closeYear.
struct SetState {
    float length = 0.0f;
    bool inSpell = false;
    // Share of the allowed break used up since the last day in condition; the spell ends once it
    // passes 1.
    float breakSum = 0.0f;
    float longest = 0.0f;
    // Cleared yearly only in the AnnualDays and TimeSeries modes; in the others it runs on over
    // the whole record.
    float dayCount = 0.0f;
    float extreme = 0.0f;
};

// Samples beyond kMaxSamples are dropped without notice, so the earliest ones are kept.
void append(std::vector<float>& series, float value) {
    if (static_cast<int>(series.size()) < kMaxSamples) series.push_back(value);
}

// Spells and days per year: averages of whole counts, shown with two decimals.
std::string perYear(double v) { return formatPrintf("%0.2f", v); }

}  // namespace

// Columns count from 1 and column 1 is the date, so a t1 or t2 below 2 means no column, and its
// value is 0 on each day.
std::vector<SpellDay> ReadSpellDays(const hm::TextLines& lines, int t1, int t2, int maxLines,
                                    const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    std::vector<SpellDay> days;
    if (lines.size() < 5) return days;
    const std::vector<std::string> units = SplitTrimmedFields(lines.at(kResultUnitsLine), ",");
    auto factorOf = [&](int column) {
        if (column < 2 || static_cast<std::size_t>(column) > units.size()) return 1.0f;
        const int code = static_cast<int>(leadingInt(units[static_cast<std::size_t>(column - 1)]));
        return static_cast<float>(FloFactorForCode(code, unitTexts));
    };
    const float factor1 = factorOf(t1), factor2 = factorOf(t2);
    // Declared outside the loop on purpose: a line too short to hold the column keeps the value of
    // the line before.
    float v1 = 0.0f, v2 = 0.0f;
    int read = 0;
    // Data starts after five head lines. Lines skipped below for a short date still count towards
    // maxLines.
    for (std::size_t l = 5; l < lines.size() && read < maxLines; ++l, ++read) {
        const std::vector<std::string> fields = SplitTrimmedFields(lines.at(l), ",");
        auto valueOf = [&fields](int column, float factor, float& value) {
            if (column < 2 || static_cast<std::size_t>(column) > fields.size()) return;
            value = static_cast<float>(leadingFloat(fields[static_cast<std::size_t>(column - 1)])) * factor;
        };
        valueOf(t1, factor1, v1);
        valueOf(t2, factor2, v2);
        const std::string date(TrimBlanks(fields[0]));
        if (date.size() < 7) continue;
        const std::size_t end = date.size();
        SpellDay day;
        day.year = static_cast<int>(leadingInt(date.substr(end - 4)));
        // The date is read from its end, so the day's width does not matter: "5-7-1990" has "-"
        // seven characters from the end and gives month 7, "15-12-1990" has "1" there and gives
        // 12.
        const std::string month = date[end - 7] == '-' ? date.substr(end - 6, 1) : date.substr(end - 7, 2);
        day.month = static_cast<int>(leadingInt(month));
        day.first = t1 >= 2 ? v1 : 0.0f;
        day.second = t2 >= 2 ? v2 : 0.0f;
        days.push_back(day);
    }
    return days;
}

SpellResult SpellStatistics(const std::vector<SpellDay>& days, const SpellSettings& settings) {
    SpellResult out;
    const SpellMode mode = settings.mode;
    // The margin of 0.1 lets a plain greater-than accept the minimum itself: for 3 days the limit
    // is 2.9, so a spell of 3 counts and one of 2 does not.
    const float limit = settings.minDuration >= 0.99f ? settings.minDuration - 0.1f : 0.9f;
    // With 2 break days the step is 0.34: two days out of condition reach 0.68 and the spell goes
    // on, the third reaches 1.02 and ends it. The extra 0.02 carries the sum clearly past 1
    // despite rounding.
    const float step = settings.breakDays + 1.0f >= 0.99f ? static_cast<float>(1.02 / (settings.breakDays + 1.0f)) : 1.1f;
    // Ten years add 3660 steps of 0.0027378, about 10.02 years, the divisor of the chart's yearly
    // averages.
    for (int i = 0; i < settings.recordYears * 366; ++i) out.recordYears += 0.0027378f;

    std::array<SetState, 2> sets{};
    std::array<std::vector<float>*, 2> series{&out.first, &out.second};
    auto closeYear = [&](int year) {
        SpellYear row;
        row.year = year;
        for (std::size_t s = 0; s < 2; ++s) {
            SetState& st = sets[s];
            // Counts a spell still running at the year's end towards this year. Unless
            // resetAtYearEnd is set, its length also carries on into the next.
            st.longest = std::max(st.longest, st.length);
            // Taken before the switch, which clears dayCount in two of the modes.
            const float shown = settings.tableDayCounts ? st.dayCount : st.longest;
            (s == 0 ? row.first : row.second) = shown;
            (s == 0 ? row.extreme1 : row.extreme2) = st.extreme;
            switch (mode) {
            case SpellMode::AnnualDays:
            case SpellMode::TimeSeries:
                append(*series[s], st.dayCount);
                st.dayCount = 0.0f;
                break;
            // A year without a long enough spell adds a 0, so the series keeps one sample per
            // closed year.
            case SpellMode::AnnualLongest: append(*series[s], st.longest > limit ? st.longest : 0.0f); break;
            case SpellMode::AnnualExtremes: append(*series[s], st.extreme); break;
            default: break;
            }
            if (settings.resetAtYearEnd) st.length = 0.0f;
        }
        for (SetState& st : sets) {
            st.longest = 0.0f;
            st.extreme = 0.0f;
        }
        if (static_cast<int>(out.years.size()) < kSpellTableRows) out.years.push_back(row);
    };

    int previousYear = 0;
    bool firstLine = true;
    for (const SpellDay& day : days) {
        if (firstLine) {
            previousYear = out.firstYear = day.year;
            firstLine = false;
        }
        out.lastYear = day.year;
        // Stands before the month and value checks, so a year is closed by the first day of a
        // later one even when that day itself is left out. Years absent from the data get no row.
        if (day.year > previousYear) {
            closeYear(previousYear);
            previousYear = day.year;
        }
        // Days of unselected months neither lengthen a spell nor count as a break, so a spell can
        // span the months left out.
        if (day.month < 1 || day.month > 12 || !settings.months[static_cast<std::size_t>(day.month - 1)]) continue;
        // A negative value in either column leaves the day out for both; the tolerance lets a
        // rounded zero through.
        if (day.first < -0.001f || day.second < -0.001f) continue;
        const std::array<float, 2> values{day.first, day.second};
        for (std::size_t s = 0; s < 2; ++s) {
            SetState& st = sets[s];
            const float v = values[s];
            st.extreme = settings.above ? std::max(st.extreme, v) : std::min(st.extreme, v);
            const bool inCondition = settings.above ? v >= settings.threshold : v <= settings.threshold;
            if (inCondition) {
                st.length += 1.0f;
                st.dayCount += 1.0f;
                st.breakSum = 0.0f;
                st.inSpell = true;
                continue;
            }
            // Bridged break days are not added to length: 3 days, a break of 2 that is allowed,
            // and 4 more days make a spell of 7.
            st.breakSum += step;
            if (!st.inSpell || !(st.breakSum > 1.0f)) continue;
            // Partial takes one extreme from each ended spell, however short, while Durations
            // keeps only lengths above the limit.
            if (mode == SpellMode::Partial) {
                append(*series[s], st.extreme);
                st.extreme = 0.0f;
            } else if (mode == SpellMode::Durations && st.length > limit) {
                append(*series[s], st.length);
            }
            st.longest = std::max(st.longest, st.length);
            st.length = 0.0f;
            st.inSpell = false;
        }
    }
    // In Durations mode these are totals over the record, including days of spells too short to be
    // samples; the Exceedance averages rely on that.
    out.dayCount1 = sets[0].dayCount;
    out.dayCount2 = sets[1].dayCount;
    SortSamples(out.first);
    SortSamples(out.second);
    return out;
}

SpellMode modeOf(SpellProduct product) {
    switch (product) {
    case SpellProduct::AnnualSeries: return SpellMode::AnnualExtremes;
    case SpellProduct::PartialSeries: return SpellMode::Partial;
    case SpellProduct::AnnualDays: return SpellMode::AnnualDays;
    case SpellProduct::AnnualLongest: return SpellMode::AnnualLongest;
    case SpellProduct::Exceedance: return SpellMode::Durations;
    // Both time series products share this mode. They differ in settings.tableDayCounts, which the
    // caller has to set to match, since it decides what the yearly rows hold.
    default: return SpellMode::TimeSeries;
    }
}

SpellChart BuildSpellChart(const SpellResult& result, SpellProduct product, bool above, bool secondSet) {
    SpellChart chart;
    // Gives later samples longer recurrences, so it expects ascending values. For 10 samples and a
    // span of 10.2 the first lands at 10.2 / 9.6, about 1.06 years, and the last at 10.2 / 0.6 =
    // 17.
    auto recurrence = [](const std::vector<float>& values, double span) {
        std::vector<CurvePoint> points;
        const double n = static_cast<double>(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double k = static_cast<double>(i + 1);
            points.push_back({span / (n + 1.0 - k - 0.4), static_cast<double>(values[i])});
        }
        return points;
    };
    switch (product) {
    case SpellProduct::PartialSeries: {
        chart.bottomLog = true;
        chart.bottomTitle = "Partial Series Recurrence (years)";
        chart.leftTitle = "Daily Flow ";
        // Counts both end years: 1990 to 1999 is 10. The span is years here, not samples, as a
        // year may give several spells or none.
        const double years = static_cast<double>(result.lastYear + 1 - result.firstYear);
        chart.first = recurrence(result.first, years + 0.2);
        if (secondSet) chart.second = recurrence(result.second, years + 0.21);
        break;
    }
    case SpellProduct::AnnualSeries:
    case SpellProduct::AnnualDays:
    case SpellProduct::AnnualLongest:
        chart.bottomLog = true;
        chart.bottomTitle = "Annual Series Recurrence (years)";
        chart.leftTitle = product == SpellProduct::AnnualSeries ? "Daily Flow"
                          : product == SpellProduct::AnnualDays  ? "Number of Days above Threshold"
                                                                 : "Maximum Spell - Days";
        chart.first = recurrence(result.first, static_cast<double>(result.first.size()) + 0.2);
        if (secondSet) chart.second = recurrence(result.second, static_cast<double>(result.second.size()) + 0.2);
        break;
    case SpellProduct::Exceedance: {
        chart.bottomTitle = "Percentile exceedence";
        chart.leftTitle = above ? "Days above threshold" : "Days below threshold";
        // Positions start at 0 and stay below 100: four samples stand at 0, 25, 50 and 75 percent.
        // An empty series gives no points and no division.
        auto percent = [](const std::vector<float>& values) {
            std::vector<CurvePoint> points;
            const double n = static_cast<double>(values.size());
            for (std::size_t i = 0; i < values.size(); ++i)
                points.push_back({100.0 * static_cast<double>(i) / n, static_cast<double>(values[i])});
            return points;
        };
        chart.first = percent(result.first);
        if (secondSet) chart.second = percent(result.second);
        // Guards the divisions below. Thirty spells in a ten-year record give 30 / 10.02, shown as
        // "2.99".
        if (result.recordYears > 0.0f) {
            const double years = static_cast<double>(result.recordYears);
            chart.averages = std::array<std::string, 4>{perYear(static_cast<double>(result.first.size()) / years),
                                                        perYear(static_cast<double>(result.second.size()) / years),
                                                        perYear(static_cast<double>(result.dayCount1) / years),
                                                        perYear(static_cast<double>(result.dayCount2) / years)};
        }
        break;
    }
    case SpellProduct::TimeSeriesDays:
    case SpellProduct::TimeSeriesLongest: {
        chart.points = true;
        chart.bottomTitle = "Year";
        chart.leftTitle = product == SpellProduct::TimeSeriesDays ? "total days in year" : "maximum break in year";
        // Each closed year adds one sample and one row, but the two have separate caps, so the
        // shorter one sets the number of points. Values come from the rows because only they carry
        // their year.
        const std::size_t rows = std::min(result.first.size(), result.years.size());
        for (std::size_t r = 0; r < rows; ++r) {
            const SpellYear& y = result.years[r];
            chart.first.push_back({static_cast<double>(y.year), static_cast<double>(y.first)});
            if (secondSet) chart.second.push_back({static_cast<double>(y.year), static_cast<double>(y.second)});
        }
        chart.averages = std::array<std::string, 4>{"0", "0", "0", "0"};
        break;
    }
    }
    return chart;
}

}  // namespace hm::fe
