#pragma once
// The front end's vocabulary of result series: a display name for every output item code
// in three vocabularies (general, power and urban), and for each group of node types the
// item codes offered when the user picks result series, in display order. The tables are
// constant; nothing is read from or written to a file.
//
// Also the output preset lines (settings lines 16 to 20): reading their fields, building a
// line from the panel's rows, and the display text of one entry. Renumbering the entries
// when nodes move or go is the layout's (renumberPresetLine in renumbering.h).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/node_types.h"
#include "platform/core/project_files.h"

namespace hm::fe {

// Which name array names the items of a list.
enum class ItemVocabulary { General, Power, Urban };

// The offer of one group of node types. `group` is 0 (and `codes` empty) for a node type
// that offers no result series.
struct OutputItemList {
    int group = 0;
    ItemVocabulary names = ItemVocabulary::General;
    std::span<const int> codes;  // in display order
};

// The groups of node types as the offer and the preset texts know them.
constexpr int kUrbanItemGroup = kTypeTown;          // towns and full urban subdivisions
constexpr int kIndustryItemGroup = kTypeIndustry;   // industries
constexpr int kWetlandItemGroup = kTypeWetland;     // wetlands
constexpr int kStoreItemGroup = kStoreOutputGroup;  // tanks, dams and off-stream stores
constexpr int kPowerItemGroup = kTypePower;         // power nodes

// The list that a node of the given type code is offered: the list of its type's
// outputGroup.
OutputItemList ItemListForKind(int nodeKind);

// The name of an item code in one vocabulary; the empty text for a code without a name
// there, and for any code outside 0 to 99.
std::string_view ItemName(ItemVocabulary names, int code);
std::string_view GeneralItemName(int code);
std::string_view PowerItemName(int code);
std::string_view UrbanItemName(int code);

// The vocabulary of a group: urban for group 1, power for 500, general for every other.
ItemVocabulary VocabularyOfGroup(int group);

// The text the offer shows for an item of a group: a few items of industries and wetlands
// read differently from their catalogue name; every other the name in the group's
// vocabulary.
std::string OfferedItemText(int group, int code);

// ---------------------------------------------------------------------------------------
// Output preset lines.

// A preset holds at most this many entries.
constexpr int kMaxPresetEntries = 30;
// The default preset: node 1's item 1.
inline constexpr std::string_view kDefaultPresetLine = "1,101:";
// Settings line of preset 1; preset n (1 to 5) is line kFirstPresetLine + n - 1.
constexpr int kFirstPresetLine = static_cast<int>(hm::projectmeta::kFirstPresetLine);
constexpr int kPresetCount = static_cast<int>(hm::projectmeta::kPresetCount);
// Settings line that says which preset runs use.
constexpr int kPresetSelectorLine = static_cast<int>(hm::projectmeta::kOutputPresetLine);

// The fields of a preset line: a ":" is added when the line is empty or ends in none of
// ",", ";", ":" and "/"; then each field is the text up to the next of those four
// characters. Field 0 is the count, fields 1 to 30 the entry codes; fields after the
// 30th are dropped here.
std::vector<std::string> OutputPresetFields(std::string_view line);

// The display text of one entry: "node ", the node number, then the gap and the item's
// name in the group's vocabulary; a few items of industries and stores have fixed texts.
// The add step uses a three-blank gap, a listing two blanks (three for industries).
std::string PresetEntryText(int node, int item, int group, std::string_view gap);
inline constexpr std::string_view kAddedEntryGap = "   ";
inline constexpr std::string_view kListedEntryGap = "  ";

// The group a listed entry is named by, from its node's type code: its type's presetGroup
// (towns, industries, the stores that divert and power nodes have one), else 0 (general
// names).
int PresetGroupOfKind(int nodeKind);

// A preset line as written in place of `replaced`: `line` with the end mark (",", ";", ":"
// or "/") that `replaced` ends with, where it ends with one.
std::string WithEndMarkOf(std::string line, std::string_view replaced);

// A preset line built from its entry rows as they stand: "0" with no row, else the row
// count and "," before each row's text; it keeps the end mark of the line it replaces.
std::string PresetLineFromRows(const std::vector<std::string>& rows, std::string_view replaced = {});

}  // namespace hm::fe
