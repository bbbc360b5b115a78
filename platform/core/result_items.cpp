/*
 * Holds the table of result items and the lists of items offered to each node-type group, and
 * answers lookups on them. The item and alias rows are expanded from macro lists in the header,
 * while the offer lists are written out here and tied to group numbers by kOffers. Lookups scan
 * these constant tables from the front and hand out pointers or spans into them, so callers own
 * nothing and results stay valid while the program runs. ResultItemsDocument walks the same tables
 * to write them out as one Markdown text.
 */
#include "platform/core/result_items.h"

#include <algorithm>

namespace hm::resultitems {
namespace {

// Turns one header entry into one ResultItem. #name makes the code identifier into text, so the
// name the document prints cannot drift from the identifier in the header list, and value must be
// the bare name of an ItemValue enumerator.
#define HM_ITEM_ROW(code, name, head, unit, general, power, urban, value) \
    {code, #name, head, unit, general, power, urban, ItemValue::value},
// Rows keep the order of the header list, which is also the row order of the document. Were a code
// entered twice, FindResultItem would see only the first row.
constexpr ResultItem kItems[] = {HM_RESULT_ITEMS(HM_ITEM_ROW)};
#undef HM_ITEM_ROW

// The vocabulary word is fixed by the macro. ResultItemsDocument also prints it as the namespace,
// as in item::power::name, so it has to match the namespace the names live in.
#define HM_POWER_ALIAS(code, name) {"power", code, #name},
#define HM_URBAN_ALIAS(code, name) {"urban", code, #name},
// No comma stands between the two expansions because each row already ends in its own. Power names
// come first, then urban ones.
constexpr ItemAlias kAliases[] = {HM_POWER_ITEM_NAMES(HM_POWER_ALIAS) HM_URBAN_ITEM_NAMES(HM_URBAN_ALIAS)};
#undef HM_POWER_ALIAS
#undef HM_URBAN_ALIAS

// The offered codes of each group, in display order.
constexpr std::int32_t kTownList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::urban::roofDrainOut,
    item::urban::greySewerOut, item::urban::blackSewerOut, item::nodeDrainage, item::drainTo, item::volumeHeld,
    item::storeSalinity, item::tank1Volume, item::tank2Volume, item::tank3Volume, item::tank4Volume,
    item::urban::totalWaterDemand, item::urban::externalWaterDemand, item::supplyOut, item::supplyOutSalinity,
    item::supplyTo, item::supplyToSalinity, item::drinkExternalSupply, item::washExternalSupply,
    item::toiletExternalSupply, item::gardenExternalSupply, item::industryExternalSupply,
    item::drinkInternalSupply, item::washInternalSupply, item::toiletInternalSupply, item::gardenInternalSupply,
    item::industryInternalSupply, item::tank1Supply, item::tank2Supply, item::tank3Supply, item::tank4Supply,
    item::trueWaterCost, item::trueCostPerKl, item::urban::totalEnergyUsed, item::energySupply,
    item::urban::co2InHouse, item::urban::pvDirectSupply, item::urban::batterySupply, item::urban::pvExport,
    item::urban::pvTotal, item::urban::importedEnergyCost, item::urban::feedInValue,
    item::urban::internalEnergyCost, item::urban::allEnergyCost, item::urban::importCostPerKwh,
    item::urban::internalCostPerKwh, item::urban::allEnergyCostPerKwh, item::urban::referenceCost,
    item::urban::referenceCostPerKwh, item::urban::supplierCost, item::urban::supplierCostPerKwh,
    item::observedData};
// The order inside a list is what the user sees, so a new code goes where it should be displayed,
// not where its number would sort.
constexpr std::int32_t kDemandFileList[] = {
    item::drainOut, item::drainOutSalinity, item::nodeDrainage, item::nodeSalinity, item::demand, item::supplyTo,
    item::supplyToSalinity, item::drainTo, item::trueWaterCost, item::trueCostPerKl, item::energySupply,
    item::energyCostPerKwh, item::energyCost, item::observedData};
// Each entry is only a number once compiled: a code with no row in kItems would still be offered,
// but DisplayName would give it an empty name.
constexpr std::int32_t kIndustryList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::nodeDrainage,
    item::nodeSalinity, item::supplyTo, item::supplyToSalinity, item::drainTo, item::trueWaterCost,
    item::trueCostPerKl, item::recoveredCostPerKl, item::demand, item::trueDrainOut, item::maxObserved,
    item::trueObserved, item::observedData, item::energySupply, item::co2Produced, item::energyCostPerKwh,
    item::energyCost};
// The flow list with four more items: evaporation, the antecedent index, and the soil and ground
// stores.
constexpr std::int32_t kRuralList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::nodeDrainage,
    item::nodeRunoffDepth, item::nodeSalinity, item::evaporation, item::catchmentRainDepth,
    item::catchmentRunoffDepth, item::drainTo, item::trueDrainOut, item::observedRunoffDepth, item::maxObserved,
    item::trueObserved, item::observedData, item::antecedentIndex, item::soilStore, item::groundStore};
// Two groups in kOffers, 8 and 13, share this list, so an edit here changes what both are offered.
// Give one of them its own array if they must differ.
constexpr std::int32_t kFlowList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::nodeDrainage,
    item::nodeRunoffDepth, item::nodeSalinity, item::catchmentRainDepth, item::catchmentRunoffDepth,
    item::drainTo, item::trueDrainOut, item::observedRunoffDepth, item::maxObserved, item::trueObserved,
    item::observedData};
// Offers the catchment rain depth but not the node's own rain, which the flow list has.
constexpr std::int32_t kJunctionList[] = {
    item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::volumeHeld, item::waterLoss,
    item::catchmentRainDepth, item::catchmentRunoffDepth, item::drainTo, item::trueDrainOut,
    item::observedRunoffDepth, item::maxObserved, item::trueObserved, item::observedData};
// Holds both seepage and evaporation beside the overall water loss; the wetland list has seepage
// and loss without evaporation.
constexpr std::int32_t kStoreList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::divertedVolume,
    item::divertedSalinity, item::nodeDrainage, item::volumeHeld, item::storeSalinity, item::supplyOut,
    item::supplyOutSalinity, item::supplyTo, item::supplyToSalinity, item::drainTo, item::trueWaterCost,
    item::recoveredWaterCost, item::trueCostPerKl, item::recoveredCostPerKl, item::energySupply,
    item::co2Produced, item::energyCostPerKwh, item::energyCost, item::co2PerKl, item::catchmentRainDepth,
    item::catchmentRunoffDepth, item::trueDrainOut, item::observedRunoffDepth, item::maxObserved,
    item::trueObserved, item::observedData, item::waterLoss, item::seepage, item::evaporation};
constexpr std::int32_t kAquiferList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::divertedVolume, item::divertedSalinity,
    item::volumeHeld, item::storeSalinity, item::supplyOut, item::supplyOutSalinity, item::supplyTo,
    item::supplyToSalinity, item::waterLoss, item::trueWaterCost, item::recoveredWaterCost, item::trueCostPerKl,
    item::recoveredCostPerKl, item::trueDrainOut, item::maxObserved, item::trueObserved, item::observedData,
    item::energySupply, item::co2Produced, item::energyCostPerKwh, item::energyCost, item::co2PerKl};
// The one list without item::observedData, so a series of observed data is not offered for this
// group.
constexpr std::int32_t kExternalList[] = {
    item::supplyOut, item::supplyOutSalinity, item::trueWaterCost, item::recoveredWaterCost, item::trueCostPerKl,
    item::recoveredCostPerKl};
// The two reference energy items are offered under these names in this list alone.
constexpr std::int32_t kWetlandList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::volumeHeld,
    item::storeSalinity, item::supplyOut, item::supplyOutSalinity, item::supplyTo, item::supplyToSalinity,
    item::waterLoss, item::seepage, item::catchmentRainDepth, item::catchmentRunoffDepth, item::drainTo,
    item::trueWaterCost, item::recoveredWaterCost, item::trueCostPerKl, item::recoveredCostPerKl,
    item::trueDrainOut, item::observedRunoffDepth, item::maxObserved, item::trueObserved, item::observedData,
    item::energySupply, item::co2Produced, item::energyCostPerKwh, item::energyCost, item::referenceEnergyPerKwh,
    item::referenceEnergyCost, item::co2PerKl};
// Adds the diverted quality to the diverted volume and salinity, which the store, aquifer and
// treatment lists offer without it.
constexpr std::int32_t kDiversionList[] = {
    item::nodeRain, item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::divertedVolume,
    item::divertedSalinity, item::divertedQuality, item::volumeHeld, item::catchmentRainDepth,
    item::catchmentRunoffDepth, item::drainTo, item::trueDrainOut, item::observedRunoffDepth, item::maxObserved,
    item::trueObserved, item::observedData};
// Close to the aquifer list, but with drainage quality and the drainage destination in place of
// node rain and water loss.
constexpr std::int32_t kTreatmentList[] = {
    item::drainOut, item::drainOutSalinity, item::drainOutQuality, item::divertedVolume, item::divertedSalinity,
    item::volumeHeld, item::storeSalinity, item::supplyOut, item::supplyOutSalinity, item::supplyTo,
    item::supplyToSalinity, item::drainTo, item::trueWaterCost, item::recoveredWaterCost, item::trueCostPerKl,
    item::recoveredCostPerKl, item::trueDrainOut, item::maxObserved, item::trueObserved, item::observedData,
    item::energySupply, item::co2Produced, item::energyCostPerKwh, item::energyCost, item::co2PerKl};
// Names under item::power are second names for codes, so a number here can also stand in another
// group's list under its general name. offeringGroups compares numbers and then reports both
// groups.
constexpr std::int32_t kPowerList[] = {
    item::energySupply, item::co2Produced, item::power::costRecoveredPerKwh, item::power::productionCostPerKwh,
    item::power::directSupply, item::power::solarSupply, item::power::solarCost, item::power::windSupply,
    item::power::windCost, item::excessPower, item::power::batterySupply, item::power::batteryCost,
    item::power::hydrogenSupply, item::hydrogenCost, item::hydroSupply, item::hydroCost, item::greenCo2,
    item::fossilSupply, item::power::fossilCost, item::power::fossilCo2, item::backupSupply, item::backupCost, item::backupCo2,
    item::renewableEnergyCost, item::power::storageEnergyCost, item::power::fossilEnergyCost,
    item::power::excessFeedIn, item::power::batteryStore, item::power::powerCost, item::power::hydroStore,
    item::observedData};
// Ties a group number to its vocabulary and its list. Group numbers are matched exactly, so a
// number between two rows, such as 2, has no offer. The row order here is the order of the group
// column and of the Offers table in the document.
constexpr ItemOffer kOffers[] = {
    {1, Vocabulary::Urban, kTownList},            // towns and full urban subdivisions
    {5, Vocabulary::General, kDemandFileList},    // demand from a file
    {6, Vocabulary::General, kIndustryList},      // industries
    {7, Vocabulary::General, kRuralList},         // rural catchments
    {8, Vocabulary::General, kFlowList},          // flow files
    {13, Vocabulary::General, kFlowList},         // urban runoff: the flow files' offer
    {30, Vocabulary::General, kJunctionList},     // confluences and splitters
    {100, Vocabulary::General, kStoreList},       // tanks, dams and off-stream stores
    {103, Vocabulary::General, kAquiferList},     // aquifers
    {106, Vocabulary::General, kExternalList},    // external sources
    {107, Vocabulary::General, kWetlandList},     // wetlands
    {155, Vocabulary::General, kDiversionList},   // diversions
    {203, Vocabulary::General, kTreatmentList},   // treatment plants
    {500, Vocabulary::Power, kPowerList},         // power nodes
};

// The words for power and urban are the same ones the alias rows carry, so both document tables
// name a vocabulary alike. General leaves the switch and takes the return at the end.
const char* vocabularyWord(Vocabulary names) {
    switch (names) {
        case Vocabulary::Power: return "power";
        case Vocabulary::Urban: return "urban";
        case Vocabulary::General: break;
    }
    return "general";
}

// The groups whose offer holds the code, as "7, 100".
std::string offeringGroups(std::int32_t code) {
    // Stays empty when no group offers the code, which cell then shows as "-". A separator is put
    // only before the second and later groups; a code of the flow list yields both 8 and 13, since
    // each row of kOffers is checked by itself.
    std::string text;
    for (const ItemOffer& offer : kOffers) {
        if (std::find(offer.codes.begin(), offer.codes.end(), code) == offer.codes.end()) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(offer.group);
    }
    return text;
}

// Keeps a table cell from being blank; the document's introduction tells the reader that "-" means
// none.
std::string cell(std::string_view text) { return text.empty() ? std::string("-") : std::string(text); }

}  // namespace

// Unit codes of one measure are not one unbroken range: 5 is a depth between the volumes 4 and 7,
// while 6 and 14 are not listed and give Other. Any number is accepted, and a new unit code counts
// as Other until it is added here.
UnitMeasure MeasureOfUnit(std::int32_t unit) {
    switch (unit) {
        // House tanks, tanks and wetlands, dams, aquifers, urban use, drainage, supply and
        // instantaneous flows, and the second drainage flow.
        case 1: case 2: case 3: case 4: case 7: case 11: case 12: case 13: case 15: return UnitMeasure::Volume;
        case 5: return UnitMeasure::Depth;  // rain and runoff
        case 16: case 17: case 22: case 23: case 24: return UnitMeasure::Money;
        case 20: return UnitMeasure::Energy;
        default: return UnitMeasure::Other;
    }
}

UnitMeasure MeasureOfItem(std::int32_t code, std::int32_t unit) {
    const ResultItem* row = FindResultItem(code);
    // An index has no physical measure, whatever unit its column carries: with unit 5 it would
    // otherwise pass for a depth. A code without a row skips this test and is judged by its unit
    // alone.
    if (row && row->value == ItemValue::Index) return UnitMeasure::Other;
    return MeasureOfUnit(unit);
}

std::span<const ResultItem> ResultItems() { return kItems; }

// Returns a pointer into kItems, or null for an unknown code, which callers have to check before
// use.
const ResultItem* FindResultItem(std::int32_t code) {
    for (const ResultItem& row : kItems)
        if (row.code == code) return &row;
    return nullptr;
}

std::span<const ItemAlias> ItemAliases() { return kAliases; }

std::span<const ItemOffer> ItemOffers() { return kOffers; }

// Expects the group number itself, not a node type within the group; null means that nothing is
// offered.
const ItemOffer* OfferOfGroup(std::int32_t group) {
    for (const ItemOffer& offer : kOffers)
        if (offer.group == group) return &offer;
    return nullptr;
}

std::string_view DisplayName(Vocabulary names, std::int32_t code) {
    const ResultItem* row = FindResultItem(code);
    // An unknown code gives an empty view rather than an error. A known item without a name in the
    // chosen vocabulary does not fall back to its general name either.
    if (!row) return {};
    switch (names) {
        case Vocabulary::Power: return row->powerName;
        case Vocabulary::Urban: return row->urbanName;
        case Vocabulary::General: break;
    }
    return row->generalName;
}

// Only builds and returns the text; writing it to a file is left to the caller. The introduction,
// row order and separators are part of the result, so changing them changes the document even when
// no item does.
std::string ResultItemsDocument() {
    std::string doc =
        "# Result items\n\n"
        "Written from the result item table (platform/core/result_items.h); a core test fails when this file\n"
        "and the table disagree. Write it anew with\n"
        "`HM_WRITE_RESULT_ITEMS_DOC=1 build/tests/core_tests --gtest_filter='ResultItemsDoc.*'`.\n\n"
        "Each item has one name in code (`item::volumeHeld`). The head is the column name the engine's daily,\n"
        "monthly and annual result files give a series of the item, with its two-digit unit code; a kind\n"
        "whose series is headed otherwise names its own head beside its cells\n"
        "(`engine/kinds/<kind>_kind.cpp`, `kItemHeads`). The display names are the front end's, in its\n"
        "general, power and urban vocabularies; the groups are the node-type groups whose result list\n"
        "offers the item. \"-\" is none.\n\n"
        "| code | name | head | unit | general name | power name | urban name | offered to groups |\n"
        "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const ResultItem& row : kItems) {
        // The unit belongs to the column head, so an item without a head shows "-" for both
        // instead of a unit number that heads nothing. The views are turned into std::string
        // because the + operator does not join a string and a string_view in C++20.
        doc += "| " + std::to_string(row.code) + " | `" + std::string(row.name) + "` | " + cell(row.head) + " | " +
               (row.head.empty() ? std::string("-") : std::to_string(row.unit)) + " | " + cell(row.generalName) +
               " | " + cell(row.powerName) + " | " + cell(row.urbanName) + " | " + cell(offeringGroups(row.code)) +
               " |\n";
    }
    doc += "\n## Second names\n\nThe codes the power or the urban vocabulary names otherwise have a second name "
           "there.\n\n| vocabulary | name | code |\n| --- | --- | --- |\n";
    // The vocabulary appears twice in a row, once as its own column and once as the namespace
    // inside the code name.
    for (const ItemAlias& alias : kAliases)
        doc += "| " + std::string(alias.vocabulary) + " | `item::" + std::string(alias.vocabulary) +
               "::" + std::string(alias.name) + "` | " + std::to_string(alias.code) + " |\n";
    doc += "\n## Offers\n\nThe codes each group of node types is offered, in display order.\n\n"
           "| group | vocabulary | codes |\n| --- | --- | --- |\n";
    for (const ItemOffer& offer : kOffers) {
        std::string codes;
        // The separator depends on what has been gathered so far, so the first code gets none: the
        // six codes of kExternalList are joined by five commas. Codes keep their display order and
        // are not sorted.
        for (std::int32_t code : offer.codes) codes += (codes.empty() ? "" : ", ") + std::to_string(code);
        doc += "| " + std::to_string(offer.group) + " | " + vocabularyWord(offer.names) + " | " + codes + " |\n";
    }
    return doc;
}

}  // namespace hm::resultitems
