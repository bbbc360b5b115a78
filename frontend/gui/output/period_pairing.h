#pragma once
// The period statistics of a modelled series against observed data over the same days: the
// months or years whose observed value holds missing days are paired with the modelled value
// of their good days, read from the daily result file (adaily.csv), where missing days are
// marked -1.

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/trace_statistics.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// Which of the two traces (table columns t1 and t2) is observed data, and whose: the other
// then is the modelled series it is compared with. None unless exactly one is.
struct ObservedTrace {
    bool isSecond = true;
    std::int32_t node = 0;
};
std::optional<ObservedTrace> ObservedTraceOf(const ResultTable& table, int t1, int t2);

// How a period combines the days of an observed kind (line 18's): added up, the last day's, or
// the highest.
PeriodCombine CombineOfObservedKind(int kind);

// The period rows of `table` (t1 and t2, in `rows`) paired on good days from the daily file's
// lines: monthly periods are calendar months, annual ones assessment years from
// `assessmentMonth`. None where the daily file does not hold the same two series, or its days
// do not make as many periods as there are rows (the rows are then taken as they are).
std::optional<GoodDayPairing> PairPeriodsOnGoodDays(const std::vector<TraceRow>& rows, const ResultTable& table, int t1,
                                                    int t2, const hm::TextLines& daily, PeriodCombine combine,
                                                    bool monthly, int assessmentMonth);

}  // namespace hm::fe
