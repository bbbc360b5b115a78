#include "engine/results/output_items.h"

#include <array>

#include "engine/models/node_kind.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// Kinds as bits of a mask, by kind code.
constexpr std::uint16_t bit(NodeKind kind) { return static_cast<std::uint16_t>(1u << KindCode(kind)); }
constexpr std::uint16_t S = bit(NodeKind::Store);
constexpr std::uint16_t A = bit(NodeKind::Aquifer);
constexpr std::uint16_t W = bit(NodeKind::Wetland);
constexpr std::uint16_t C = bit(NodeKind::Catchment);
constexpr std::uint16_t I = bit(NodeKind::Industry);
constexpr std::uint16_t T = bit(NodeKind::Treatment);
constexpr std::uint16_t D = bit(NodeKind::Diversion);
constexpr std::uint16_t J = bit(NodeKind::Junction);
constexpr std::uint16_t U = bit(NodeKind::Town);
constexpr std::uint16_t P = bit(NodeKind::Power);
constexpr std::uint16_t ALL = S | A | W | C | I | T | D | J | U | P;
// A row for every kind that no other row of the same code names.
constexpr std::uint16_t OTHER = 0;

struct Row {
    std::int16_t Code;
    const char* Name;
    std::int16_t Unit;
    std::uint16_t Kinds;
};

// One row per name; a code has one or more rows. Rows of one code stand together.
constexpr Row kRows[] = {
    {1, "NodeRain", 5, ALL},
    {2, "DrainOut", 11, ALL},
    {3, "SalDrnOut", 10, ALL},
    {4, "QCDrnOut", 18, ALL},
    {5, "SewageOut", 11, U}, {5, "VolDivert", 11, OTHER},
    {6, "Sal_Sewer", 10, U}, {6, "Sal_Divert", 10, OTHER},
    {7, "QC_Sewer", 18, U}, {7, "QC_Divert", 18, OTHER},
    {8, "NodeDrain", 11, ALL},
    {9, "Node_RO", 5, ALL},
    {10, "Sal_Node", 10, ALL},
    {11, "QC_Node", 18, ALL},
    {12, "Store", 3, S | J}, {12, "Store", 4, A}, {12, "Store", 2, W}, {12, "TankVol", 1, U},
    {13, "TankSal", 10, U}, {13, "SalStore", 10, OTHER},
    {14, "QCStore", 18, ALL},
    {15, "InternalSup", 12, U}, {15, "SupplyOut", 12, OTHER},
    {16, "SalInternal", 10, U}, {16, "SalSupFrm", 10, OTHER},
    {17, "SupplyTo", 12, ALL},
    {18, "SalSupplyTo", 10, ALL},
    {19, "Losses", 3, ALL},
    {20, "DrainRoof", 11, U}, {20, "Seepage", 3, OTHER},
    {21, "GreyDrain", 11, U}, {21, "Evap", 5, OTHER},
    {22, "BlackDrain", 11, U}, {22, "CatchRain", 5, OTHER},
    {23, "CatchRO", 5, ALL},
    {24, "Drain_To", 11, ALL},
    {25, "TrueCostH2O", 17, ALL},
    {26, "RecovCostH2O", 17, ALL},
    {27, "TrueCost_pkL", 24, ALL},
    {28, "DemdNotMet", 12, I}, {28, "Tot_Demand", 12, U}, {28, "RecovCost pkL", 24, OTHER},
    {29, "Ext_Demand", 12, U}, {29, "Demand", 12, OTHER},
    {30, "notused", 11, ALL},
    {31, "notused", 11, ALL},
    {32, "notused", 11, ALL},
    {33, "notused", 11, ALL},
    {34, "notused", 11, ALL},
    {35, "TruDrain", 11, ALL},
    {36, "ObsDrain", 5, ALL},
    {37, "MaxObs", 13, ALL},
    {38, "TrueObs", 11, ALL},
    {39, "ObsData", kUnknownUnit, ALL},
    {40, "ObsFlow", 11, ALL},
    {41, "ObsStore", 3, ALL},
    {42, "ObsSupOut", 12, ALL},
    {43, "ObsSupIn", 12, ALL},
    {44, "Antecedent", 5, ALL},
    {45, "Seep_depth", 5, S}, {45, "Soil_Store", 5, OTHER},
    {46, "GroundStore", 5, ALL},
    {47, "ExtSupDrink", 12, U},
    {48, "ExtSupWash", 12, U},
    {49, "ExtSupTlet", 12, U},
    {50, "ExtSupGden", 12, U}, {50, "Sal(0)", 12, A}, {50, "Qc(0)", 18, W},
    {51, "ExtSupInd", 12, U}, {51, "Sal(1)", 10, A}, {51, "Qc(1)", 18, W},
    {52, "IntSupDrnk", 12, U}, {52, "Sal(2)", 10, A}, {52, "Qc(2)", 18, W},
    {53, "IntSupWash", 12, U}, {53, "Sal(3)", 10, A}, {53, "Qc(3)", 18, W},
    {54, "IntSupTlet", 12, U}, {54, "Sal(4)", 10, A}, {54, "Qc(4)", 18, W},
    {55, "IntSupGar", 12, U}, {55, "Sal(5)", 10, A}, {55, "Vol(0)", 2, W},
    {56, "IntSupInd", 12, U}, {56, "Sal(6)", 10, A}, {56, "Vol(1)", 2, W},
    {57, "VolTank1", 1, U}, {57, "Sal(7)", 10, A}, {57, "Vol(2)", 2, W},
    {58, "VolTank2", 1, U}, {58, "Sal(8)", 10, A}, {58, "Vol(3)", 2, W},
    {59, "VolTank3", 1, U}, {59, "Sal(9)", 10, A}, {59, "Vol(4)", 2, W},
    {60, "VolTank4", 1, U},
    {61, "Sup_Tank1", 12, U},
    {62, "Sup_Tank2", 12, U},
    {63, "Sup_Tank3", 12, U},
    {64, "Sup_Tank4", 12, U},
    {68, "PanelOut", 20, P},
    {69, "TotalEnergy", 20, U}, {69, "NRGdirect", 20, P},
    {70, "EnergyFrm", 20, P}, {70, "EnergyTo", 20, OTHER},
    {71, "PVdirect", 20, U}, {71, "CO2_total", 21, P}, {71, "CO2_create", 21, OTHER},
    {72, "CO2_Ref", 21, I}, {72, "BattEnergy", 20, U}, {72, "Recovered", 22, P}, {72, "$recover pkl", 23, OTHER},
    {73, "Production", 22, P}, {73, "Solar Xport", 20, OTHER},
    {74, "PVtotal", 20, U}, {74, "SolarSupply", 20, P}, {74, "EnergyCost", 22, OTHER},
    {75, "SolarCost", 22, P}, {75, "EnergyCost", 17, OTHER},
    {76, "EnergyRef", 22, I}, {76, "PV Xport", 17, U}, {76, "WindSupply", 20, P},
    {77, "EnergyRef$", 17, I}, {77, "IntnEnergy", 17, U}, {77, "WindCost", 22, P},
    {78, "PVTotalkWh", 20, I}, {78, "TotalNRG", 17, U}, {78, "BattSupply", 20, P},
    {79, "PVsupply", 20, I}, {79, "EnergyTo", 22, U}, {79, "BattCost", 22, P},
    {80, "BattSupply", 20, I}, {80, "IntnEnergy", 22, U}, {80, "H2supply", 20, P},
    {81, "SolrExport", 20, I}, {81, "EnergyCost", 22, U}, {81, "H2cost", 22, P},
    {82, "ExtElec_kWh", 20, I}, {82, "RefEnergy", 17, U}, {82, "HydroSupply", 20, P},
    {83, "BattStore", 20, I}, {83, "RefEnergy", 22, U}, {83, "Hydro Cost", 22, P},
    {84, "NRGsupply", 17, U}, {84, "greenCO2", 21, P},
    {85, "NRGsupply", 22, U}, {85, "FossilSupply", 20, P},
    {86, "FossilCost", 22, P}, {86, "CO2_Out", 21, OTHER},
    {87, "FossilCO2", 21, P}, {87, "CO2_Ref", 21, OTHER},
    {88, "BkupSupply", 20, P},
    {89, "BkupCost", 22, P},
    {90, "BkupCO2", 21, P},
    {91, "NonDirectGen", 20, P},
    {92, "PV+WindEnergy $", 17, P},
    {93, "EnergyStorage $", 17, P},
    {94, "FossilEnergy $", 17, P},
    {95, "PV+WindDirect", 20, P},
    {96, "BattStore", 20, P},
    {97, "ElecCost_$", 17, P},
    {98, "HydroStore", 20, P},
};

bool isNodeKind(std::int32_t kind) { return kind >= 0 && kind <= 15 && ((ALL >> kind) & 1u); }

}  // namespace

std::optional<ItemHead> LookUpItemHead(std::int32_t code, std::int32_t kind) {
    if (!isNodeKind(kind)) return std::nullopt;
    const Row* other = nullptr;
    for (const Row& r : kRows) {
        if (r.Code != code) continue;
        if (r.Kinds == OTHER) {
            other = &r;
        } else if ((r.Kinds >> kind) & 1u) {
            return ItemHead{r.Name, r.Unit};
        }
    }
    if (other) return ItemHead{other->Name, other->Unit};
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

std::optional<ItemHead> FirstItemHead(std::int32_t code) {
    for (const Row& r : kRows)
        if (r.Code == code) return ItemHead{r.Name, r.Unit};
    return std::nullopt;
}

std::string UnitText(std::int32_t unit) { return formatPrintf("%02i", unit); }

}  // namespace hm::engine
