#include "engine/results/output_items.h"

#include <array>

#include "engine/models/node_kind.h"
#include "engine/results/result_values.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

struct Row {
    std::int16_t Code;
    const char* Name;
    std::int16_t Unit;
};

// The items' common heads, one per code: a series gets it unless its kind names the item
// otherwise (KindResults::ItemHeads). An item without a row here has a column only where a
// kind names it.
constexpr Row kRows[] = {
    {1, "NodeRain", 5},
    {2, "DrainOut", 11},
    {3, "SalDrnOut", 10},
    {4, "QCDrnOut", 18},
    {5, "VolDivert", 11},
    {6, "Sal_Divert", 10},
    {7, "QC_Divert", 18},
    {8, "NodeDrain", 11},
    {9, "Node_RO", 5},
    {10, "Sal_Node", 10},
    {11, "QC_Node", 18},
    {13, "SalStore", 10},
    {14, "QCStore", 18},
    {15, "SupplyOut", 12},
    {16, "SalSupFrm", 10},
    {17, "SupplyTo", 12},
    {18, "SalSupplyTo", 10},
    {19, "Losses", 3},
    {20, "Seepage", 3},
    {21, "Evap", 5},
    {22, "CatchRain", 5},
    {23, "CatchRO", 5},
    {24, "Drain_To", 11},
    {25, "TrueCostH2O", 17},
    {26, "RecovCostH2O", 17},
    {27, "TrueCost_pkL", 24},
    {28, "RecovCost pkL", 24},
    {29, "Demand", 12},
    {30, "notused", 11},
    {31, "notused", 11},
    {32, "notused", 11},
    {33, "notused", 11},
    {34, "notused", 11},
    {35, "TruDrain", 11},
    {36, "ObsDrain", 5},
    {37, "MaxObs", 13},
    {38, "TrueObs", 11},
    {39, "ObsData", kUnknownUnit},
    {40, "ObsFlow", 11},
    {41, "ObsStore", 3},
    {42, "ObsSupOut", 12},
    {43, "ObsSupIn", 12},
    {44, "Antecedent", 5},
    {45, "Soil_Store", 5},
    {46, "GroundStore", 5},
    {70, "EnergyTo", 20},
    {71, "CO2_create", 21},
    {72, "$recover pkl", 23},
    {73, "Solar Xport", 20},
    {74, "EnergyCost", 22},
    {75, "EnergyCost", 17},
    {86, "CO2_Out", 21},
    {87, "CO2_Ref", 21},
};

}  // namespace

std::optional<ItemHead> LookUpItemHead(std::int32_t code, std::int32_t kind) {
    if (kind < 0 || kind > kMaxNodeKindCode) return std::nullopt;
    const KindResults* results = ResultsOfKind(static_cast<NodeKind>(kind));
    if (!results) return std::nullopt;
    for (const KindItemHead& own : results->ItemHeads)
        if (own.Code == code) return own.Head;
    for (const Row& r : kRows)
        if (r.Code == code) return ItemHead{r.Name, r.Unit};
    return std::nullopt;
}

std::int32_t ObservedDataUnit(std::int32_t observedKind, std::int32_t flowUnit, std::int32_t volumeUnit) {
    switch (observedKind) {
        case kObservedFlow: return flowUnit;
        case kObservedVolume: return volumeUnit;
        case kObservedDepth: return 14;
        case kObservedSalinity: return 10;
        case kObservedNothing: return 4;
        case kObservedEnergy:
        case kObservedStoredEnergy: return 20;
        default: return kUnknownUnit;
    }
}

std::string UnitText(std::int32_t unit) { return formatPrintf("%02i", unit); }

}  // namespace hm::engine
