#pragma once
// The frame shared by the summary pages of elecsummary.csv and powersummary.csv: five head
// lines (file mark, kind, period, column names, units), then one block of 14 lines per node
// (the node line, twelve month lines and the annual line), one block a page.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "frontend/gui/output/text_table.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

inline constexpr int kSummaryBlockLines = 14;

inline constexpr std::array<const char*, 12> kFullMonthNames{"January", "February", "March",     "April",
                                                              "May",     "June",     "July",      "August",
                                                              "September", "October", "November", "December"};
inline constexpr std::array<const char*, 12> kShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct SummaryPageFrame {
    int pages = 0;          // complete blocks in the file
    int page = 0;           // the page shown, 0 when none
    std::string viewed;     // " Node- ", the node number, three blanks and its label
    std::string dateRange;  // line 2 of the file
    TextTable grid;         // `columns` by 16: names, units, 12 months, the annual line
};

// Lays the grid out (`columns` by 16 rows, the month labels in column 0 of rows 2 to 13 and
// "Annual" in row 14) and counts the complete blocks. With at least one, takes page `page`
// (below 1 the first, past the last the last), fills the names and units rows from fields
// 1 to `columns` of lines 3 and 4, the node text and the period, and returns the line c
// before the block (node line c + 1, January c + 2, annual line c + 14). Without a
// complete block returns nothing and leaves 0 pages. No line past the file's end is read.
std::optional<std::size_t> LoadSummaryFrame(const hm::TextLines& lines, int page, int columns,
                                            const std::array<const char*, 12>& monthLabels, SummaryPageFrame& out);

// A figure as shown read back as a number; a blank or a text that is no number counts 0.
float SummaryNumber(const std::string& text);

}  // namespace hm::fe
