#pragma once
// One page of the engine's power summary (powersummary.csv): a power node's block of a node
// line, twelve month lines and an annual line, for the power node operation page. Large
// networks (annual energy sought above 100000 kWh) show their energy in MWh.

#include <array>
#include <string>

#include "frontend/output/text_table.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

struct PowerSummaryPage {
    int pages = 0;         // complete blocks in the file
    int page = 0;          // the page shown, 0 when none
    bool large = false;    // energies in MWh
    std::string viewed;    // " Node- ", the node number, three blanks and its label
    std::string dateRange; // line 2 of the file
    std::string energyUnit = "kW/year";  // the eleven energy unit labels
    // The annual figures as shown: fields 2 to 15 of the annual line (index 0 is field 2),
    // then the cost per kWh including and excluding the network.
    std::array<std::string, 14> figures{};
    std::string costIncluding, costExcluding;
    TextTable grid;  // 15 columns by 16 rows: names, units, 12 months, the annual line
};

// Page `page` (from 1). A page past the last complete block shows the last; a file without
// a complete block gives 0 pages and an empty page with the month labels. No line past the
// file's end is read.
PowerSummaryPage LoadPowerSummary(const hm::TextLines& lines, int page);

}  // namespace hm::fe
