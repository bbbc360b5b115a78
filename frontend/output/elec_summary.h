#pragma once
// One page of the engine's electricity summary (elecsummary.csv): a town node's block of
// a node line, twelve month lines and an annual line, for the provider cost assessment.

#include <array>
#include <string>

#include "frontend/output/text_table.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

struct ElecSummaryPage {
    int pages = 0;         // complete blocks in the file
    int page = 0;          // the page shown, 0 when none
    std::string viewed;    // " Node- ", the node number, three blanks and its label
    std::string dateRange; // line 2 of the file
    // The annual figures as shown: TotalEnergy, EnergyTo, PVdirect, BattEnergy,
    // SolarXport, $Intnenergy, $Intnenergy per internal kWh, $Totalenergy per kWh, $Paid,
    // $Paid per provider kWh, $Refprice, $NoRenew, $NoRenew per kWh.
    std::string used, supplied, pvDirect, batterySupply, pvReturn;
    std::string internalCost, internalPerKwh, truePowerCost, bill, billPerKwh, referenceBill, noRenew,
        noRenewPerKwh;
    TextTable grid;  // 14 columns by 16 rows: names, units, 12 months, the annual line
};

// Page `page` (from 1) of the summary's lines. A page past the last complete block shows
// the last; a file without a complete block gives 0 pages and an empty page, with the
// short month labels in the grid. No line past the file's end is read.
ElecSummaryPage LoadElecSummary(const hm::TextLines& lines, int page);

}  // namespace hm::fe
