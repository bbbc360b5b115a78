#pragma once
// One page of the engine's power summary (powersummary.csv): a power node's block of a node
// line, twelve month lines and an annual line, for the power node operation page. Large
// networks (annual energy sought, TotalEnergy, above 100000 kWh) show their energy in MWh.

#include <array>
#include <string>

#include "frontend/gui/output/summary_page.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The grid is 15 columns wide.
struct PowerSummaryPage : SummaryPageFrame {
    bool large = false;  // energies in MWh
    std::string energyUnit = "kWh/year";  // the eleven energy unit labels
    // The annual figures as shown: fields 2 to 15 of the annual line (index 0 is field 2),
    // then the cost per kWh including the network (the total cost over the energy sought) and
    // excluding it: the generation cost and the battery's grid-charging purchases over the
    // energy the node's own sources supplied, the battery among them (the energy sought less
    // the backup purchases and the energy left unmet, which is the failure less the charging
    // purchases).
    std::array<std::string, 14> figures{};
    std::string costIncluding, costExcluding;
};

// Page `page` (from 1). A page past the last complete block shows the last; a file without
// a complete block gives 0 pages and an empty page with the month labels. No line past the
// file's end is read.
PowerSummaryPage LoadPowerSummary(const hm::TextLines& lines, int page);

}  // namespace hm::fe
