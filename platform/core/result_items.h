#pragma once
// The result items: every output item code (1 to 99) that the engine's result files and the
// front end's result lists know, named once for both programs. A row gives the item's name
// in code (`item::volumeHeld` is 12), the common column head and unit code the engine's
// result files give its series (a kind whose series is headed otherwise names its own head
// beside its cells, engine/kinds/<kind>_kind.cpp), and the front end's display name in its
// three vocabularies (general, power and urban). The codes whose meaning differs in the power
// or the urban vocabulary have a second name there (`item::power::batteryStore` is 96).
// The offer lists give, for each group of node types, the item codes offered in display order.
// docs/result-items.md is written from this table (ResultItemsDocument); a core test fails
// when the two disagree.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// The unit code of an item whose unit depends on the node (item 39, observed data): the front
// end shows it as "unknown" with factor 1.
inline constexpr std::int32_t kUnknownItemUnit = 19;

// X(code, name, head, unit, general name, power name, urban name, value): an empty head is an
// item with no common column head, an empty display name one that vocabulary does not name.
// The value is InUnit for a quantity of what the unit measures, Index for an index headed with
// the unit of what it sums (the antecedent index sums rain in mm, decayed: it holds no depth of
// water, and may grow without any water total growing with it).
#define HM_RESULT_ITEMS(X) \
    X(1, nodeRain, "NodeRain", 5, "Node rainfall", "", "Node rainfall", InUnit) \
    X(2, drainOut, "DrainOut", 11, "Drainage out", "", "Drainage out", InUnit) \
    X(3, drainOutSalinity, "SalDrnOut", 10, "Salinity drain out", "", "Salinity drain out", InUnit) \
    X(4, drainOutQuality, "QCDrnOut", 18, "QCode drain out", "", "QCode drain out", InUnit) \
    X(5, divertedVolume, "VolDivert", 11, "Drainage diverted", "", "Black Sewer out", InUnit) \
    X(6, divertedSalinity, "Sal_Divert", 10, "Salinity diverted", "", "Salinity Sewer out", InUnit) \
    X(7, divertedQuality, "QC_Divert", 18, "QCode diverted", "", "QCode Sewer out", InUnit) \
    X(8, nodeDrainage, "NodeDrain", 11, "Node Drainage", "", "Node Drainage", InUnit) \
    X(9, nodeRunoffDepth, "Node_RO", 5, "Node Drainage mm", "", "", InUnit) \
    X(10, nodeSalinity, "Sal_Node", 10, "Node Salinity", "", "", InUnit) \
    X(11, nodeQuality, "QC_Node", 18, "Node QCode", "", "", InUnit) \
    X(12, volumeHeld, "", 0, "Volume held", "", "Volume held", InUnit) \
    X(13, storeSalinity, "SalStore", 10, "Salinity of storage", "", "Salinity of storage", InUnit) \
    X(14, storeQuality, "QCStore", 18, "QCode of storage", "", "", InUnit) \
    X(15, supplyOut, "SupplyOut", 12, "Supply from node", "", "Supply from node", InUnit) \
    X(16, supplyOutSalinity, "SalSupFrm", 10, "Salinity supply from", "", "Salinity supply from", InUnit) \
    X(17, supplyTo, "SupplyTo", 12, "Supply to node", "", "Supply to node", InUnit) \
    X(18, supplyToSalinity, "SalSupplyTo", 10, "Salinity supply to", "", "Salinity supply to", InUnit) \
    X(19, waterLoss, "Losses", 3, "Water Loss", "", "", InUnit) \
    X(20, seepage, "Seepage", 3, "Seepage volume", "", "Roof DrainOut", InUnit) \
    X(21, evaporation, "Evap", 5, "Evaporation", "", "Grey SewerOut", InUnit) \
    X(22, catchmentRainDepth, "CatchRain", 5, "Catchment Rainfall", "", "Black SewerOut", InUnit) \
    X(23, catchmentRunoffDepth, "CatchRO", 5, "Catchment Runoff mm", "", "", InUnit) \
    X(24, drainTo, "Drain_To", 11, "Drainage to Node", "", "Stormwater DrainTo", InUnit) \
    X(25, trueWaterCost, "TrueCostH2O", 17, "True water cost", "", "Import water cost", InUnit) \
    X(26, recoveredWaterCost, "RecovCostH2O", 17, "Recovered water cost", "", "", InUnit) \
    X(27, trueCostPerKl, "TrueCost_pkL", 24, "True water cost/kl", "", "Import water cost/kl", InUnit) \
    X(28, recoveredCostPerKl, "RecovCost pkL", 24, "Recovered water cost/kl", "", "Total Water Demand", InUnit) \
    X(29, demand, "Demand", 12, "Demand", "", "External Water Demand", InUnit) \
    X(30, unused30, "notused", 11, "", "", "", InUnit) \
    X(31, roofDrainage, "notused", 11, "roof drainage", "", "", InUnit) \
    X(32, greySewerDrain, "notused", 11, "grey sewer drain", "", "", InUnit) \
    X(33, blackSewerDrain, "notused", 11, "black sewer drain", "", "", InUnit) \
    X(34, totalDemand, "notused", 11, "total demand", "", "", InUnit) \
    X(35, trueDrainOut, "TruDrain", 11, "True drain out", "", "True drain out", InUnit) \
    X(36, observedRunoffDepth, "ObsDrain", 5, "Observed runoff", "", "Observed runoff", InUnit) \
    X(37, maxObserved, "MaxObs", 13, "Max observed data", "", "Max observed data", InUnit) \
    X(38, trueObserved, "TrueObs", 11, "True observed data", "", "True observed data", InUnit) \
    X(39, observedData, "ObsData", kUnknownItemUnit, "Observed data", "Observed data", "Observed data", InUnit) \
    X(40, actualFlow, "ObsFlow", 11, "Actual flow", "", "", InUnit) \
    X(41, actualStorage, "ObsStore", 3, "Actual storage", "", "", InUnit) \
    X(42, actualSupplyTo, "ObsSupOut", 12, "Actual supply To", "", "", InUnit) \
    X(43, actualSupplyFrom, "ObsSupIn", 12, "Actual supply From", "", "", InUnit) \
    X(44, antecedentIndex, "Antecedent", 5, "Antecedent Index", "", "", Index) \
    X(45, soilStore, "Soil_Store", 5, "Soil Store", "", "", InUnit) \
    X(46, groundStore, "GroundStore", 5, "Ground Store", "", "", InUnit) \
    X(47, drinkExternalSupply, "", 0, "Drink ext supply", "", "Drink ext supply", InUnit) \
    X(48, washExternalSupply, "", 0, "Wash ext supply", "", "Wash ext supply", InUnit) \
    X(49, toiletExternalSupply, "", 0, "Toilet ext supply", "", "Toilet ext supply", InUnit) \
    X(50, gardenExternalSupply, "", 0, "Garden ext supply", "", "Garden ext supply", InUnit) \
    X(51, industryExternalSupply, "", 0, "Indus ext supply", "", "Indus ext supply", InUnit) \
    X(52, drinkInternalSupply, "", 0, "Drink int supply", "", "Drink int supply", InUnit) \
    X(53, washInternalSupply, "", 0, "Wash int supply", "", "Wash int supply", InUnit) \
    X(54, toiletInternalSupply, "", 0, "Toilet int supply", "", "Toilet int supply", InUnit) \
    X(55, gardenInternalSupply, "", 0, "Garden int supply", "", "Garden int supply", InUnit) \
    X(56, industryInternalSupply, "", 0, "Indus int supply", "", "Indus int supply", InUnit) \
    X(57, tank1Volume, "", 0, "Tank 1 volume", "", "Tank 1 volume", InUnit) \
    X(58, tank2Volume, "", 0, "Tank 2 volume", "", "Tank 2 volume", InUnit) \
    X(59, tank3Volume, "", 0, "Tank 3 volume", "", "Tank 3 volume", InUnit) \
    X(60, tank4Volume, "", 0, "Tank 4 volume", "", "Tank 4 volume", InUnit) \
    X(61, tank1Supply, "", 0, "Tank 1 supply", "", "Tank 1 supply", InUnit) \
    X(62, tank2Supply, "", 0, "Tank 2 supply", "", "Tank 2 supply", InUnit) \
    X(63, tank3Supply, "", 0, "Tank 3 supply", "", "Tank 3 supply", InUnit) \
    X(64, tank4Supply, "", 0, "Tank 4 supply", "", "Tank 4 supply", InUnit) \
    X(65, unused65, "", 0, "", "", "", InUnit) \
    X(66, unused66, "", 0, "", "", "", InUnit) \
    X(67, unused67, "", 0, "", "", "", InUnit) \
    X(68, panelOutput, "", 0, "", "", "", InUnit) \
    X(69, energyUsed, "", 0, "", "Energy Supply Direct", "TotalEnergyUsed kWh", InUnit) \
    X(70, energySupply, "EnergyTo", 20, "Energy supply", "Total Energy supply", "Energy supplied kWh", InUnit) \
    X(71, co2Produced, "CO2_create", 21, "Total CO2 Produced", "Total CO2 Produced T", "PVdirect supply", InUnit) \
    X(72, costRecoveredPerKl, "$recover pkl", 23, "Cost Recovered $/kL", "Cost Recover $/kWh", "Battery Supply", InUnit) \
    X(73, productionCostPerKl, "Solar Xport", 20, "Cost Produce $/kL", "Production Cost $/kWh", "PVSolar export", InUnit) \
    X(74, energyCostPerKwh, "EnergyCost", 22, "Cost of Energy $/kWh", "Solar Panel supply", "Total PVsolar", InUnit) \
    X(75, energyCost, "EnergyCost", 17, "Cost of Energy $", "Solar Panel cost $", "Cost Energy Imported", InUnit) \
    X(76, referenceEnergyPerKwh, "", 0, "Elec Reference $/kWh", "Wind Turbine supply", "Value of FiT returned", InUnit) \
    X(77, referenceEnergyCost, "", 0, "Elec Reference $", "Wind Turbine cost $", "Cost Internal Energy", InUnit) \
    X(78, internalPower, "", 0, "Internal Power", "Battery supply", "Cost of all Energy", InUnit) \
    X(79, internalPowerCost, "", 0, "Internal Power Cost", "Battery cost $", "Import Cost/kWh Energy", InUnit) \
    X(80, co2PerKl, "", 0, "CO2 produced per kL", "Hydrogen supply", "Intern Cost/kWh Energy", InUnit) \
    X(81, hydrogenCost, "", 0, "", "Hydrogen $ cost", "Cost/kW of all Energy", InUnit) \
    X(82, hydroSupply, "", 0, "", "Pump/Hydro supply", "Reference Cost", InUnit) \
    X(83, hydroCost, "", 0, "", "Pump/Hydro cost $", "Reference Cost $/kWh", InUnit) \
    X(84, greenCo2, "", 0, "", "Green CO2", "Supplier cost $ ", InUnit) \
    X(85, fossilSupply, "", 0, "", "Fossil Energy supply", "Supplier Cost $/kWh", InUnit) \
    X(86, co2Out, "CO2_Out", 21, "", "Fossil Energy $ cost", "CO2 produced in house T", InUnit) \
    X(87, co2Reference, "CO2_Ref", 21, "", "Fossil CO2 produced", "CO2 reference supplier T ", InUnit) \
    X(88, backupSupply, "", 0, "", "Backup/Fail supply", "", InUnit) \
    X(89, backupCost, "", 0, "", "Backup/Fail $ cost", "", InUnit) \
    X(90, backupCo2, "", 0, "", "Backup CO2", "", InUnit) \
    X(91, excessPower, "", 0, "", "Excess Power", "", InUnit) \
    X(92, renewableEnergyCost, "", 0, "", "PV+Wind energy cost", "", InUnit) \
    X(93, accumulatedRain, "", 0, "accumulate rain", "Storage energy cost", "", InUnit) \
    X(94, zoneRainfall, "", 0, "zone rainfall", "Fossil energy cost", "", InUnit) \
    X(95, zoneVolume, "", 0, "zone volume", "ExcessFeedIn $", "", InUnit) \
    X(96, zoneSalinity, "", 0, "zone salinity", "Battery store", "", InUnit) \
    X(97, zoneSupplyOut, "", 0, "zone supply out", "Power cost", "", InUnit) \
    X(98, powerReference, "", 0, "Power $ref", "Pump/Hydro store", "", InUnit) \
    X(99, zoneLoss, "", 0, "zone loss", "", "", InUnit)


// X(code, name): the second names of the codes the power vocabulary names otherwise.
#define HM_POWER_ITEM_NAMES(X) \
    X(69, directSupply) \
    X(72, costRecoveredPerKwh) \
    X(73, productionCostPerKwh) \
    X(74, solarSupply) \
    X(75, solarCost) \
    X(76, windSupply) \
    X(77, windCost) \
    X(78, batterySupply) \
    X(79, batteryCost) \
    X(80, hydrogenSupply) \
    X(86, fossilCost) \
    X(87, fossilCo2) \
    X(93, storageEnergyCost) \
    X(94, fossilEnergyCost) \
    X(95, excessFeedIn) \
    X(96, batteryStore) \
    X(97, powerCost) \
    X(98, hydroStore)

// X(code, name): the second names of the codes the urban vocabulary names otherwise.
#define HM_URBAN_ITEM_NAMES(X) \
    X(5, sewerOut) \
    X(6, sewerOutSalinity) \
    X(7, sewerOutQuality) \
    X(20, roofDrainOut) \
    X(21, greySewerOut) \
    X(22, blackSewerOut) \
    X(28, totalWaterDemand) \
    X(29, externalWaterDemand) \
    X(69, totalEnergyUsed) \
    X(71, pvDirectSupply) \
    X(72, batterySupply) \
    X(73, pvExport) \
    X(74, pvTotal) \
    X(75, importedEnergyCost) \
    X(76, feedInValue) \
    X(77, internalEnergyCost) \
    X(78, allEnergyCost) \
    X(79, importCostPerKwh) \
    X(80, internalCostPerKwh) \
    X(81, allEnergyCostPerKwh) \
    X(82, referenceCost) \
    X(83, referenceCostPerKwh) \
    X(84, supplierCost) \
    X(85, supplierCostPerKwh) \
    X(86, co2InHouse)

namespace item {
#define HM_ITEM_CONSTANT(code, name, ...) inline constexpr std::int32_t name = code;
HM_RESULT_ITEMS(HM_ITEM_CONSTANT)
namespace power {
HM_POWER_ITEM_NAMES(HM_ITEM_CONSTANT)
}  // namespace power
namespace urban {
HM_URBAN_ITEM_NAMES(HM_ITEM_CONSTANT)
}  // namespace urban
#undef HM_ITEM_CONSTANT
}  // namespace item

namespace resultitems {

// What an item's value is: a quantity in its unit, or an index headed with a unit it does not hold.
enum class ItemValue { InUnit, Index };

struct ResultItem {
    std::int32_t code;
    std::string_view name;
    std::string_view head;  // empty: no common head
    std::int32_t unit;
    std::string_view generalName;
    std::string_view powerName;
    std::string_view urbanName;
    ItemValue value;
};

// The second name of a code in one vocabulary.
struct ItemAlias {
    std::string_view vocabulary;  // "power" or "urban"
    std::int32_t code;
    std::string_view name;
};

// The vocabulary in which a group's list is named.
enum class Vocabulary { General, Power, Urban };

// The items offered to one group of node types (the front end's NodeType::outputGroup), in
// display order.
struct ItemOffer {
    std::int32_t group;
    Vocabulary names;
    std::span<const std::int32_t> codes;
};

// What a result unit code measures: water (a volume held, or a flow or supply over the
// period, kL), a depth of water (mm), money ($, or $ a kL or a kWh), energy (kWh), or
// something else (a salinity, a quality code, an area, a length, tonnes of CO2, no unit).
enum class UnitMeasure { Volume, Depth, Money, Energy, Other };
UnitMeasure MeasureOfUnit(std::int32_t unit);
// What an item's value measures under the unit it is headed with: Other for an index, whatever
// its unit; otherwise what the unit measures.
UnitMeasure MeasureOfItem(std::int32_t code, std::int32_t unit);

// Every item, in code order.
std::span<const ResultItem> ResultItems();
// The row of a code; nullptr for a code without a row.
const ResultItem* FindResultItem(std::int32_t code);
// Every second name, power ones first.
std::span<const ItemAlias> ItemAliases();
// Every group's offer.
std::span<const ItemOffer> ItemOffers();
// The offer of a group; nullptr for a group without one.
const ItemOffer* OfferOfGroup(std::int32_t group);
// The display name of a code in one vocabulary; empty for a code it does not name.
std::string_view DisplayName(Vocabulary names, std::int32_t code);

// docs/result-items.md as this table writes it.
std::string ResultItemsDocument();

}  // namespace resultitems
}  // namespace hm
