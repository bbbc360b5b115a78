#pragma once
// The head lines of the result and summary files the engine writes and the output window
// reads. Lines are counted from 0.

#include <cstddef>

namespace hm::fe {

// A result file (daily, monthly, annual and hourly series): a file mark, the count of its
// columns, their names and their unit codes, then the rows of values.
inline constexpr std::size_t kResultMarkLine = 0;
inline constexpr std::size_t kResultCountLine = 2;
inline constexpr std::size_t kResultNamesLine = 3;
inline constexpr std::size_t kResultUnitsLine = 4;
inline constexpr std::size_t kResultFirstDataLine = 5;

// The monthly result file, the table a completed run shows.
inline constexpr const char* kMonthlyFile = "amonthly.csv";

// A summary file: two title lines, the count of its rows (or, in a node summary, the period it covers), the
// heads of its columns on the next two lines, then its rows.
inline constexpr std::size_t kSummaryTitleLine = 0;
inline constexpr std::size_t kSummarySecondTitleLine = 1;
inline constexpr std::size_t kSummaryCountLine = 2;
inline constexpr std::size_t kSummaryPeriodLine = 2;
inline constexpr std::size_t kSummaryHeadLine = 3;
inline constexpr std::size_t kSummarySecondHeadLine = 4;

}  // namespace hm::fe
