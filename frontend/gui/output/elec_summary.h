#pragma once
// One page of the engine's electricity summary (elecsummary.csv): a town node's block of
// a node line, twelve month lines and an annual line, for the provider cost assessment.

#include <array>
#include <string>

#include "frontend/gui/output/summary_page.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The grid is 14 columns wide.
struct ElecSummaryPage : SummaryPageFrame {
    // The annual figures as shown: TotalEnergy, EnergyTo, PVdirect, BattEnergy,
    // SolarXport, $Intnenergy, $Intnenergy per internal kWh, $Totalenergy per kWh, $Paid,
    // $Paid per provider kWh, $Refprice, $NoRenew, $NoRenew per kWh.
    std::string used, supplied, pvDirect, batterySupply, pvReturn;
    std::string internalCost, internalPerKwh, truePowerCost, bill, billPerKwh, referenceBill, noRenew,
        noRenewPerKwh;
};

// Page `page` (from 1) of the summary's lines. A page past the last complete block shows
// the last; a file without a complete block gives 0 pages and an empty page, with the
// short month labels in the grid. No line past the file's end is read.
ElecSummaryPage LoadElecSummary(const hm::TextLines& lines, int page);

}  // namespace hm::fe
