/*
 * Matches the days of the daily result file to the monthly or annual rows of a results table, so a
 * modelled and an observed series can be compared on the days that were measured.
 * PairPeriodsOnGoodDays asks ObservedTraceOf which trace is observed, gives each day a period
 * index, and passes rows and days to PairOnGoodDays. That call takes the modelled value first, so
 * rows in the other order are turned round before it and back after it. A mismatch found on the
 * way gives up the whole pairing, not a single day or row.
 */
#include "frontend/gui/output/period_pairing.h"

#include <string>
#include <string_view>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Whether a column's head names observed data ("4_ObsData"), and its node.
std::optional<std::int32_t> observedNode(std::string_view name) {
    const std::string_view head = resultitems::FindResultItem(item::observedData)->head;
    if (!name.ends_with(head)) return std::nullopt;
    return static_cast<std::int32_t>(leadingInt(name));
}

// A day's date "d-m-yyyy" as its day and month; none for another text.
std::optional<std::pair<int, int>> dayAndMonth(std::string_view date) {
    // All three parts must be there, though the year is not read: "29-2-2004" gives 29 and 2,
    // while "29-2" gives none.
    const std::vector<std::string> parts = SplitTrimmedFields(date, "-/");
    if (parts.size() < 3) return std::nullopt;
    const std::optional<std::int32_t> day = tryStrToInt(parts[0]);
    const std::optional<std::int32_t> month = tryStrToInt(parts[1]);
    if (!day || !month) return std::nullopt;
    return std::pair<int, int>{*day, *month};
}

}  // namespace

std::optional<ObservedTrace> ObservedTraceOf(const ResultTable& table, int t1, int t2) {
    // A column outside 2 to columnCount gets an empty name, which keeps the index into names
    // within the table.
    const auto nameOf = [&table](int c) {
        return c >= 2 && c <= table.columnCount ? table.names[static_cast<std::size_t>(c)] : std::string();
    };
    const std::optional<std::int32_t> first = observedNode(nameOf(t1));
    const std::optional<std::int32_t> second = observedNode(nameOf(t2));
    // Equal flags mean both traces are observed or neither is, so there is no modelled and
    // observed pair to compare.
    if (first.has_value() == second.has_value()) return std::nullopt;
    return ObservedTrace{second.has_value(), second ? *second : *first};
}

PeriodCombine CombineOfObservedKind(int kind) {
    const nodefile::head::ObservedKind* k = nodefile::head::ObservedKindOf(kind);
    if (!k) return PeriodCombine::Last;
    switch (k->combine) {
        case nodefile::head::ObservedCombine::Summed: return PeriodCombine::Summed;
        case nodefile::head::ObservedCombine::Highest: return PeriodCombine::Highest;
        // Sampled kinds share the answer of an unknown kind: the last day stands for the period.
        case nodefile::head::ObservedCombine::Sampled: break;
    }
    return PeriodCombine::Last;
}

std::optional<GoodDayPairing> PairPeriodsOnGoodDays(const std::vector<TraceRow>& rows, const ResultTable& table, int t1,
                                                    int t2, const hm::TextLines& daily, PeriodCombine combine,
                                                    bool monthly, int assessmentMonth) {
    const std::optional<ObservedTrace> observed = ObservedTraceOf(table, t1, t2);
    if (!observed || daily.size() < kResultFirstDataLine) return std::nullopt;
    const int modelledColumn = observed->isSecond ? t1 : t2;
    const int observedColumn = observed->isSecond ? t2 : t1;
    // The daily file must hold the same two series in the same columns.
    const std::string& names = daily.at(kResultNamesLine);
    for (const int c : {modelledColumn, observedColumn})
        if (GetCsvField(names, c) != table.names[static_cast<std::size_t>(c)]) return std::nullopt;
    // Only the modelled day is scaled. The observed figure goes in as read, which leaves the -1 of
    // a missing day intact.
    const double factor = table.factors[static_cast<std::size_t>(modelledColumn)];
    std::vector<TraceRow> days;
    std::vector<int> periodOfDay;
    int period = -1;
    int previousMonth = 0;
    for (std::size_t l = kResultFirstDataLine; l < daily.size(); ++l) {
        const std::vector<std::string> fields = SplitTrimmedFields(daily.at(l), ",;:");
        const std::optional<std::pair<int, int>> date = dayAndMonth(fields.front());
        const auto at = [&fields](int c) {
            // Columns count from 1 and fields from 0, so column 2 reads fields[1]; a line too
            // short for the column gives no value.
            const auto i = static_cast<std::size_t>(c - 1);
            return i < fields.size() ? tryStrToFloat(TrimBlanks(fields[i])) : std::nullopt;
        };
        const std::optional<double> modelled = at(modelledColumn), seen = at(observedColumn);
        if (!date || !modelled || !seen) return std::nullopt;
        const int month = date->second;
        // The first day opens period 0 even in mid-month. With annual periods and assessmentMonth
        // 4, days from 15-6 stay in period 0 until 1-4 opens period 1; 2-4 does not open another,
        // because previousMonth is then 4.
        const bool starts = period < 0 || (monthly ? month != previousMonth
                                                   : month == assessmentMonth && previousMonth != assessmentMonth);
        if (starts) ++period;
        previousMonth = month;
        days.push_back({*modelled * factor, *seen, month});
        periodOfDay.push_back(period);
    }
    // The observed trace in the second place, as the pairing takes it.
    std::vector<TraceRow> periods;
    for (const TraceRow& r : rows) {
        if (!r.second) return std::nullopt;
        periods.push_back(observed->isSecond ? r : TraceRow{*r.second, r.first, r.month});
    }
    // Indexes start at 0, so days ending in period 23 need exactly 24 rows. The empty test comes
    // first because back() needs an element.
    if (periodOfDay.empty() || periodOfDay.back() + 1 != static_cast<int>(periods.size())) return std::nullopt;
    GoodDayPairing paired = PairOnGoodDays(periods, days, periodOfDay, combine);
    if (!observed->isSecond)
        for (TraceRow& r : paired.rows) r = TraceRow{*r.second, r.first, r.month};
    return paired;
}

}  // namespace hm::fe
