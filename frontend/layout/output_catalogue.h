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
constexpr int kUrbanItemGroup = 1;      // towns (type 1) and full urban nodes (type 2)
constexpr int kIndustryItemGroup = 6;   // industries (type 6)
constexpr int kWetlandItemGroup = 107;  // wetlands (type 107)
constexpr int kStoreItemGroup = 100;    // tanks, dams and off-stream stores (102, 105, 153)
constexpr int kPowerItemGroup = 500;    // power nodes (type 500)

// The list that a node of the given type code is offered.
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
constexpr int kFirstPresetLine = 16;
constexpr int kPresetCount = 5;
// Settings line that says which preset runs use.
constexpr int kPresetSelectorLine = 15;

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

// The group a listed entry is named by, from its node's type code: 1 for types 1 and 2, 6
// for 6, 100 for 102, 105 and 153, 500 for 500, and 0 (general names) for every other.
int PresetGroupOfKind(int nodeKind);

// A preset line built from its entry rows as they stand: "0" with no row, else the row
// count and "," before each row's text.
std::string PresetLineFromRows(const std::vector<std::string>& rows);

}  // namespace hm::fe
