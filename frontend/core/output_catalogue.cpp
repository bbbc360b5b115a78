#include "frontend/core/output_catalogue.h"

#include <algorithm>

#include "frontend/core/node_types.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Display names by item code. Codes 0, 30 and 65 to 68 have no name anywhere.
constexpr std::array<std::string_view, 100> kGeneralNames = [] {
    std::array<std::string_view, 100> n{};
    n[1] = "Node rainfall";
    n[2] = "Drainage out";
    n[3] = "Salinity drain out";
    n[4] = "QCode drain out";
    n[5] = "Drainage diverted";
    n[6] = "Salinity diverted";
    n[7] = "QCode diverted";
    n[8] = "Node Drainage";
    n[9] = "Node Drainage mm";
    n[10] = "Node Salinity";
    n[11] = "Node QCode";
    n[12] = "Volume held";
    n[13] = "Salinity of storage";
    n[14] = "QCode of storage";
    n[15] = "Supply from node";
    n[16] = "Salinity supply from";
    n[17] = "Supply to node";
    n[18] = "Salinity supply to";
    n[19] = "Water Loss";
    n[20] = "Seepage volume";
    n[21] = "Evaporation";
    n[22] = "Catchment Rainfall";
    n[23] = "Catchment Runoff mm";
    n[24] = "Drainage to Node";
    n[25] = "True water cost";
    n[26] = "Recovered water cost";
    n[27] = "True water cost/kl";
    n[28] = "Recovered water cost/kl";
    n[29] = "Demand";
    n[31] = "roof drainage";
    n[32] = "grey sewer drain";
    n[33] = "black sewer drain";
    n[34] = "total demand";
    n[35] = "True drain out";
    n[36] = "Observed runoff";
    n[37] = "Max observed data";
    n[38] = "True observed data";
    n[39] = "Observed data";
    n[40] = "Actual flow";
    n[41] = "Actual storage";
    n[42] = "Actual supply To";
    n[43] = "Actual supply From";
    n[44] = "Antecedent Index";
    n[45] = "Soil Store";
    n[46] = "Ground Store";
    n[47] = "Drink ext supply";
    n[48] = "Wash ext supply";
    n[49] = "Toilet ext supply";
    n[50] = "Garden ext supply";
    n[51] = "Indus ext supply";
    n[52] = "Drink int supply";
    n[53] = "Wash int supply";
    n[54] = "Toilet int supply";
    n[55] = "Garden int supply";
    n[56] = "Indus int supply";
    n[57] = "Tank 1 volume";
    n[58] = "Tank 2 volume";
    n[59] = "Tank 3 volume";
    n[60] = "Tank 4 volume";
    n[61] = "Tank 1 supply";
    n[62] = "Tank 2 supply";
    n[63] = "Tank 3 supply";
    n[64] = "Tank 4 supply";
    n[70] = "Energy supply";
    n[71] = "Total CO2 Produced";
    n[72] = "Cost Recovered $/kL";
    n[73] = "Cost Produce $/kL";
    n[74] = "Cost of Energy $/kWh";
    n[75] = "Cost of Energy $";
    n[76] = "Elec Reference $/kWh";
    n[77] = "Elec Reference $";
    n[78] = "Internal Power";
    n[79] = "Internal Power Cost";
    n[80] = "CO2 produced per kL";
    n[93] = "accumulate rain";
    n[94] = "zone rainfall";
    n[95] = "zone volume";
    n[96] = "zone salinity";
    n[97] = "zone supply out";
    n[98] = "Power $ref";
    n[99] = "zone loss";
    return n;
}();

constexpr std::array<std::string_view, 100> kPowerNames = [] {
    std::array<std::string_view, 100> n{};
    n[39] = "Observed data";
    n[69] = "Energy Supply Direct";
    n[70] = "Total Energy supply";
    n[71] = "Total CO2 Produced T";
    n[72] = "Cost Recover $/kWh";
    n[73] = "Production Cost $/kWh";
    n[74] = "Solar Panel supply";
    n[75] = "Solar Panel cost $";
    n[76] = "Wind Turbine supply";
    n[77] = "Wind Turbine cost $";
    n[78] = "Battery supply";
    n[79] = "Battery cost $";
    n[80] = "Hydrogen supply";
    n[81] = "Hydrogen $ cost";
    n[82] = "Pump/Hydro supply";
    n[83] = "Pump/Hydro cost $";
    n[84] = "Green CO2";
    n[85] = "Fossil Energy supply";
    n[86] = "Fossil Energy $ cost";
    n[87] = "Fossil CO2 produced";
    n[88] = "Backup/Fail supply";
    n[89] = "Backup/Fail $ cost";
    n[90] = "Backup CO2";
    n[91] = "Excess Power";
    n[92] = "PV+Wind energy cost";
    n[93] = "Storage energy cost";
    n[94] = "Fossil energy cost";
    n[95] = "ExcessFeedIn $";
    n[96] = "Battery store";
    n[97] = "Power cost";
    n[98] = "Pump/Hydro store";
    return n;
}();

constexpr std::array<std::string_view, 100> kUrbanNames = [] {
    std::array<std::string_view, 100> n{};
    n[1] = "Node rainfall";
    n[2] = "Drainage out";
    n[3] = "Salinity drain out";
    n[4] = "QCode drain out";
    n[5] = "Black Sewer out";
    n[6] = "Salinity Sewer out";
    n[7] = "QCode Sewer out";
    n[8] = "Node Drainage";
    n[12] = "Volume held";
    n[13] = "Salinity of storage";
    n[15] = "Supply from node";
    n[16] = "Salinity supply from";
    n[17] = "Supply to node";
    n[18] = "Salinity supply to";
    n[20] = "Roof DrainOut";
    n[21] = "Grey SewerOut";
    n[22] = "Black SewerOut";
    n[24] = "Stormwater DrainTo";
    n[25] = "Import water cost";
    n[27] = "Import water cost/kl";
    n[28] = "Total Water Demand";
    n[29] = "External Water Demand";
    n[35] = "True drain out";
    n[36] = "Observed runoff";
    n[37] = "Max observed data";
    n[38] = "True observed data";
    n[39] = "Observed data";
    n[47] = "Drink ext supply";
    n[48] = "Wash ext supply";
    n[49] = "Toilet ext supply";
    n[50] = "Garden ext supply";
    n[51] = "Indus ext supply";
    n[52] = "Drink int supply";
    n[53] = "Wash int supply";
    n[54] = "Toilet int supply";
    n[55] = "Garden int supply";
    n[56] = "Indus int supply";
    n[57] = "Tank 1 volume";
    n[58] = "Tank 2 volume";
    n[59] = "Tank 3 volume";
    n[60] = "Tank 4 volume";
    n[61] = "Tank 1 supply";
    n[62] = "Tank 2 supply";
    n[63] = "Tank 3 supply";
    n[64] = "Tank 4 supply";
    n[69] = "TotalEnergyUsed kWh";
    n[70] = "Energy supplied kWh";
    n[71] = "PVdirect supply";
    n[72] = "Battery Supply";
    n[73] = "PVSolar export";
    n[74] = "Total PVsolar";
    n[75] = "Cost Energy Imported";
    n[76] = "Value of FiT returned";
    n[77] = "Cost Internal Energy";
    n[78] = "Cost of all Energy";
    n[79] = "Import Cost/kWh Energy";
    n[80] = "Intern Cost/kWh Energy";
    n[81] = "Cost/kW of all Energy";
    n[82] = "Reference Cost";
    n[83] = "Reference Cost $/kWh";
    n[84] = "Supplier cost $ ";
    n[85] = "Supplier Cost $/kWh";
    n[86] = "CO2 produced in house T";
    n[87] = "CO2 reference supplier T ";
    return n;
}();

// Offered item codes per group of node types (the group of each type is its row's
// outputGroup), in display order.
// towns and full urban subdivisions
constexpr int kTownList[] = {1, 2, 3, 4, 20, 21, 22, 8, 24, 12, 13, 57, 58, 59, 60, 28, 29, 15, 16, 17, 18, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 61, 62, 63, 64, 25, 27, 69, 70, 86, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 39};
// demand from file
constexpr int kDemandFileList[] = {2, 3, 8, 10, 29, 17, 18, 24, 25, 27, 70, 74, 75, 39};
constexpr int kIndustryList[] = {1, 2, 3, 4, 8, 10, 17, 18, 24, 25, 27, 28, 29, 35, 37, 38, 39, 70, 71, 74, 75};
constexpr int kRuralList[] = {1, 2, 3, 4, 8, 9, 10, 21, 22, 23, 24, 35, 36, 37, 38, 39, 44, 45, 46};
// flow file and urban runoff (the same offer)
constexpr int kFlowList[] = {1, 2, 3, 4, 8, 9, 10, 22, 23, 24, 35, 36, 37, 38, 39};
// confluence and splitter
constexpr int kJunctionList[] = {2, 3, 4, 12, 19, 22, 23, 24, 35, 36, 37, 38, 39};
// tank, dam and off-stream store
constexpr int kStoreList[] = {1, 2, 3, 4, 5, 6, 8, 12, 13, 15, 16, 17, 18, 24, 25, 26, 27, 28, 70, 71, 74, 75, 80, 22, 23, 35, 36, 37, 38, 39, 19, 20, 21};
constexpr int kAquiferList[] = {1, 2, 3, 5, 6, 12, 13, 15, 16, 17, 18, 19, 25, 26, 27, 28, 35, 37, 38, 39, 70, 71, 74, 75, 80};
constexpr int kExternalList[] = {15, 16, 25, 26, 27, 28};
constexpr int kWetlandList[] = {1, 2, 3, 4, 12, 13, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 35, 36, 37, 38, 39, 70, 71, 74, 75, 76, 77, 80};
constexpr int kDiversionList[] = {1, 2, 3, 4, 5, 6, 7, 12, 22, 23, 24, 35, 36, 37, 38, 39};
constexpr int kTreatmentList[] = {2, 3, 4, 5, 6, 12, 13, 15, 16, 17, 18, 24, 25, 26, 27, 28, 35, 37, 38, 39, 70, 71, 74, 75, 80};
constexpr int kPowerList[] = {70, 71, 72, 73, 69, 74, 75, 76, 77, 91, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 92, 93, 94, 95, 96, 97, 98, 39};

// The list of a group, by the type whose row names the group.
struct GroupOffer {
    std::int32_t type;
    ItemVocabulary names;
    std::span<const int> codes;
};

constexpr GroupOffer kOffers[] = {
    {kTypeTown, ItemVocabulary::Urban, kTownList},
    {kTypeDemandFile, ItemVocabulary::General, kDemandFileList},
    {kTypeIndustry, ItemVocabulary::General, kIndustryList},
    {kTypeRuralCatchment, ItemVocabulary::General, kRuralList},
    {kTypeFlowFile, ItemVocabulary::General, kFlowList},
    {kTypeUrbanRunoff, ItemVocabulary::General, kFlowList},
    {kTypeConfluence, ItemVocabulary::General, kJunctionList},
    {kTypeDam, ItemVocabulary::General, kStoreList},
    {kTypeAquifer, ItemVocabulary::General, kAquiferList},
    {kTypeExternal, ItemVocabulary::General, kExternalList},
    {kTypeWetland, ItemVocabulary::General, kWetlandList},
    {kTypeDiversion, ItemVocabulary::General, kDiversionList},
    {kTypeTreatment, ItemVocabulary::General, kTreatmentList},
    {kTypePower, ItemVocabulary::Power, kPowerList},
};

// Texts the offer shows in place of the catalogue name.
struct OfferedText {
    int group;
    int code;
    std::string_view text;
};
constexpr OfferedText kOfferedTexts[] = {
    {kIndustryItemGroup, 28, "Demand NotMet"},
    {kIndustryItemGroup, 29, "Demand"},
    {kWetlandItemGroup, 76, "Recovered Cost $"},
    {kWetlandItemGroup, 77, "Cost Produce $"},
};

std::string_view nameIn(const std::array<std::string_view, 100>& names, int code) {
    if (code < 0 || code >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(code)];
}

}  // namespace

OutputItemList ItemListForKind(int nodeKind) {
    const NodeType* type = nodeType(nodeKind);
    if (!type || type->outputGroup == 0) return {};
    for (const GroupOffer& offer : kOffers) {
        const NodeType* owner = nodeType(offer.type);
        if (owner && owner->outputGroup == type->outputGroup) return {type->outputGroup, offer.names, offer.codes};
    }
    return {};
}

std::string_view GeneralItemName(int code) { return nameIn(kGeneralNames, code); }
std::string_view PowerItemName(int code) { return nameIn(kPowerNames, code); }
std::string_view UrbanItemName(int code) { return nameIn(kUrbanNames, code); }

std::string_view ItemName(ItemVocabulary names, int code) {
    switch (names) {
    case ItemVocabulary::Power: return PowerItemName(code);
    case ItemVocabulary::Urban: return UrbanItemName(code);
    case ItemVocabulary::General: break;
    }
    return GeneralItemName(code);
}

ItemVocabulary VocabularyOfGroup(int group) {
    if (group == kUrbanItemGroup) return ItemVocabulary::Urban;
    if (group == kPowerItemGroup) return ItemVocabulary::Power;
    return ItemVocabulary::General;
}

std::string OfferedItemText(int group, int code) {
    for (const OfferedText& t : kOfferedTexts)
        if (t.group == group && t.code == code) return std::string(t.text);
    return std::string(ItemName(VocabularyOfGroup(group), code));
}

std::vector<std::string> OutputPresetFields(std::string_view line) {
    std::string text(line);
    if (text.empty() || !IsFieldSeparator(text.back())) text += ':';
    std::vector<std::string> fields;
    std::string current;
    for (char c : text) {
        if (IsFieldSeparator(c)) {
            fields.push_back(std::move(current));
            current.clear();
            if (fields.size() > static_cast<std::size_t>(kMaxPresetEntries)) break;
        } else {
            current += c;
        }
    }
    return fields;
}

std::string PresetEntryText(int node, int item, int group, std::string_view gap) {
    std::string text = "node " + std::to_string(node);
    if (group == kIndustryItemGroup && item == 28) return text + "  Demand notmet";
    if (group == kIndustryItemGroup && item == 29) return text + "  Demand";
    if (group == kStoreItemGroup && item == 45) return text + "  Seepage depth";
    text += gap;
    text += ItemName(VocabularyOfGroup(group), item);
    return text;
}

int PresetGroupOfKind(int nodeKind) {
    const NodeType* type = nodeType(nodeKind);
    return type ? type->presetGroup : 0;
}

std::string PresetLineFromRows(const std::vector<std::string>& rows) {
    if (rows.empty()) return "0";
    std::string line = std::to_string(rows.size());
    for (const std::string& row : rows) line += "," + row;
    return line;
}

}  // namespace hm::fe
