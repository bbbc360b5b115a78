/*
 * Turns node type codes and result item codes into the lists and texts a user picks result series
 * from, and reads and builds output preset lines. A type code leads through its row in the node
 * type table to a group; the group finds the offered item codes and the vocabulary that names
 * them. A few items have fixed texts that are tested before the catalogue name. Nothing here keeps
 * state between calls, so the functions may be called in any order.
 */
#include "frontend/core/output_catalogue.h"

#include <algorithm>
#include <utility>

#include "frontend/core/node_types.h"
#include "platform/core/result_items.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Texts the offer shows in place of the catalogue name.
struct OfferedText {
    int group;
    int code;
    std::string_view text;
};
// An entry counts for its pair of group and code: the same code in another group keeps its
// catalogue name.
constexpr OfferedText kOfferedTexts[] = {
    {kIndustryItemGroup, item::recoveredCostPerKl, "Demand NotMet"},
    {kIndustryItemGroup, item::demand, "Demand"},
    {kWetlandItemGroup, item::referenceEnergyPerKwh, "Recovered Cost $"},
    {kWetlandItemGroup, item::referenceEnergyCost, "Cost Produce $"},
};

ItemVocabulary vocabularyOf(resultitems::Vocabulary names) {
    switch (names) {
    case resultitems::Vocabulary::Power: return ItemVocabulary::Power;
    case resultitems::Vocabulary::Urban: return ItemVocabulary::Urban;
    case resultitems::Vocabulary::General: break;
    }
    return ItemVocabulary::General;
}

}  // namespace

OutputItemList ItemListForKind(int nodeKind) {
    const NodeType* type = nodeType(nodeKind);
    // A code that is no type and a type without result series give the same answer: group 0 and no
    // codes.
    if (!type || type->outputGroup == 0) return {};
    const resultitems::ItemOffer* offer = resultitems::OfferOfGroup(type->outputGroup);
    if (!offer) return {};
    // The codes are a span over the offer's own list, so the result owns nothing and depends on
    // that list staying in place.
    return {type->outputGroup, vocabularyOf(offer->names), offer->codes};
}

std::string_view GeneralItemName(int code) { return resultitems::DisplayName(resultitems::Vocabulary::General, code); }
std::string_view PowerItemName(int code) { return resultitems::DisplayName(resultitems::Vocabulary::Power, code); }
std::string_view UrbanItemName(int code) { return resultitems::DisplayName(resultitems::Vocabulary::Urban, code); }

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
    std::vector<std::string> fields;
    for (const LineField& field : FieldsOfLine(line, TrailingSeparator::ClosesTheLine)) {
        fields.emplace_back(field.text);
        // The test follows the add, so up to 31 fields are kept: the count and 30 entries.
        // "2,101,205:" gives "2", "101" and "205".
        if (fields.size() > static_cast<std::size_t>(kMaxPresetEntries)) break;
    }
    return fields;
}

std::string PresetEntryText(int node, int item, int group, std::string_view gap) {
    std::string text = "node " + std::to_string(node);
    // The fixed texts carry their own two blanks and leave out `gap`: the demand item of industry
    // node 12 reads "node 12  Demand" whichever gap is passed.
    if (group == kIndustryItemGroup && item == item::recoveredCostPerKl) return text + "  Demand notmet";
    if (group == kIndustryItemGroup && item == item::demand) return text + "  Demand";
    if (group == kStoreItemGroup && item == item::soilStore) return text + "  Seepage depth";
    text += gap;
    text += ItemName(VocabularyOfGroup(group), item);
    return text;
}

int PresetGroupOfKind(int nodeKind) {
    const NodeType* type = nodeType(nodeKind);
    return type ? type->presetGroup : 0;
}

std::string WithEndMarkOf(std::string line, std::string_view replaced) {
    if (EndsAtSeparator(replaced)) line += replaced.back();
    return line;
}

std::string PresetLineFromRows(const std::vector<std::string>& rows, std::string_view replaced) {
    std::string line = std::to_string(rows.size());
    // Rows "101" and "205" put in place of "1,101:" give "2,101,205:".
    for (const std::string& row : rows) line += "," + row;
    return WithEndMarkOf(std::move(line), replaced);
}

}  // namespace hm::fe
