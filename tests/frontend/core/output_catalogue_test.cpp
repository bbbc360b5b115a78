// The output item catalogue and the preset line rules: offers per node type, names per
// vocabulary, entry texts and the renumbering of presets when nodes go.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/core/output_catalogue.h"
#include "frontend/core/renumbering.h"

namespace {

using namespace hm::fe;

// Copies the offered codes into a vector, in the order of the list, so that tests can compare
// whole lists and step through them with iterators. The group and vocabulary are dropped.
std::vector<int> codesOf(int kind) {
    OutputItemList list = ItemListForKind(kind);
    return {list.codes.begin(), list.codes.end()};
}

// What one node type is offered. The count with the first and last code pins the ends of a list
// without writing it out; the order between them is checked for a few lists in
// DisplayOrderIsTheListsOwn.
struct OfferCase {
    int kind;
    int group;
    ItemVocabulary names;
    std::size_t count;
    int first;
    int last;
};

// Several types may share a group: 102, 105 and 153 all answer with group 100 and its 33 codes,
// and 31 answers with group 30. The group is therefore not always the type's own code.
TEST(FrontendOutputCatalogue, EachKindGetsItsGroupVocabularyAndCount) {
    const OfferCase cases[] = {
        {1, 1, ItemVocabulary::Urban, 56, 1, 39},      {2, 1, ItemVocabulary::Urban, 56, 1, 39},
        {5, 5, ItemVocabulary::General, 14, 2, 39},    {6, 6, ItemVocabulary::General, 21, 1, 75},
        {7, 7, ItemVocabulary::General, 19, 1, 46},    {8, 8, ItemVocabulary::General, 15, 1, 39},
        {13, 13, ItemVocabulary::General, 15, 1, 39},  {30, 30, ItemVocabulary::General, 13, 2, 39},
        {31, 30, ItemVocabulary::General, 13, 2, 39},  {102, 100, ItemVocabulary::General, 33, 1, 21},
        {105, 100, ItemVocabulary::General, 33, 1, 21}, {153, 100, ItemVocabulary::General, 33, 1, 21},
        {103, 103, ItemVocabulary::General, 25, 1, 80}, {106, 106, ItemVocabulary::General, 6, 15, 28},
        {107, 107, ItemVocabulary::General, 31, 1, 80}, {155, 155, ItemVocabulary::General, 16, 1, 39},
        {203, 203, ItemVocabulary::General, 25, 2, 80}, {500, 500, ItemVocabulary::Power, 31, 70, 39},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        OutputItemList list = ItemListForKind(c.kind);
        EXPECT_EQ(list.group, c.group);
        EXPECT_EQ(list.names, c.names);
        // Asserted before front() and back(), which are undefined on an empty list.
        ASSERT_EQ(list.codes.size(), c.count);
        EXPECT_EQ(list.codes.front(), c.first);
        EXPECT_EQ(list.codes.back(), c.last);
        // No code twice, every code named in the list's vocabulary.
        std::set<int> seen(list.codes.begin(), list.codes.end());
        // A set drops repeats, so the sizes match only when no code is listed twice.
        EXPECT_EQ(seen.size(), list.codes.size());
        // The name is looked up in the vocabulary the list itself carries, since a code named in
        // one vocabulary can be blank in another.
        for (int code : list.codes) EXPECT_FALSE(ItemName(list.names, code).empty()) << code;
    }
}

// Group 0 and an empty list go together as the answer for a type with no offer, and codes outside
// the type table, such as -1 and 9999, get the same answer rather than an error.
TEST(FrontendOutputCatalogue, KindsWithoutAListOfferNothing) {
    for (int kind : {0, 10, 154, 302, 401, -1, 9999}) {
        OutputItemList list = ItemListForKind(kind);
        EXPECT_EQ(list.group, 0) << kind;
        EXPECT_TRUE(list.codes.empty()) << kind;
    }
}

// Users see the codes in list order, which is not numeric, so sorting a list would break these
// expectations even though its contents stayed the same.
TEST(FrontendOutputCatalogue, DisplayOrderIsTheListsOwn) {
    // The last eleven codes of the store list; the subtraction needs at least that many, and this
    // group offers 33.
    std::vector<int> store = codesOf(105);
    EXPECT_EQ(std::vector<int>(store.end() - 11, store.end()),
              (std::vector<int>{80, 22, 23, 35, 36, 37, 38, 39, 19, 20, 21}));
    std::vector<int> power = codesOf(500);
    EXPECT_EQ(std::vector<int>(power.begin(), power.begin() + 5), (std::vector<int>{70, 71, 72, 73, 69}));
    // Code 91 stands between 77 and 78. The search result is asserted first, because stepping on
    // from end() would be undefined.
    auto at77 = std::find(power.begin(), power.end(), 77);
    ASSERT_NE(at77, power.end());
    EXPECT_EQ(*(at77 + 1), 91);
    EXPECT_EQ(*(at77 + 2), 78);
    EXPECT_EQ(codesOf(106), (std::vector<int>{15, 16, 25, 26, 27, 28}));
    // Groups 8 and 13 are separate groups that offer the same codes in the same order.
    EXPECT_EQ(codesOf(8), codesOf(13));
}

// Names are compared exactly, including the trailing blank of some urban ones such as "Supplier
// cost $ ".
TEST(FrontendOutputCatalogue, NamesByVocabulary) {
    struct Case {
        ItemVocabulary names;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {ItemVocabulary::General, 1, "Node rainfall"},
        {ItemVocabulary::General, 57, "Tank 1 volume"},
        {ItemVocabulary::General, 64, "Tank 4 supply"},
        {ItemVocabulary::General, 99, "zone loss"},
        {ItemVocabulary::Urban, 5, "Black Sewer out"},
        {ItemVocabulary::Urban, 84, "Supplier cost $ "},
        {ItemVocabulary::Urban, 87, "CO2 reference supplier T "},
        {ItemVocabulary::Power, 39, "Observed data"},
        {ItemVocabulary::Power, 95, "ExcessFeedIn $"},
        {ItemVocabulary::Power, 69, "Energy Supply Direct"},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemName(c.names, c.code), c.text) << c.code;

    // Empty everywhere, and for codes outside the table.
    for (int code : {0, 30, 65, 66, 67, 68, -5, 100, 12345})
        for (ItemVocabulary v : {ItemVocabulary::General, ItemVocabulary::Power, ItemVocabulary::Urban})
            EXPECT_TRUE(ItemName(v, code).empty()) << code;
    // These codes are blank in the urban vocabulary only; the general one does name 99, as "zone
    // loss".
    for (int code : {9, 10, 11, 14, 19, 23, 26, 31, 34, 40, 46, 88, 99}) EXPECT_TRUE(UrbanItemName(code).empty()) << code;
    // The power vocabulary may name just 39 and 69 to 98. The loop proves the rest blank, but does
    // not require a name for every code inside that range.
    for (int code = 0; code < 100; ++code) {
        if (code != 39 && (code < 69 || code > 98)) {
            EXPECT_TRUE(PowerItemName(code).empty()) << code;
        }
    }
}

// The first argument is an item group, and it decides the text: code 28 reads "Demand NotMet" in
// group 6, "Recovered water cost/kl" in group 100 and "Total Water Demand" in group 1.
TEST(FrontendOutputCatalogue, OfferedTextsReplaceAFewNames) {
    EXPECT_EQ(OfferedItemText(6, 28), "Demand NotMet");
    EXPECT_EQ(OfferedItemText(6, 29), "Demand");
    EXPECT_EQ(OfferedItemText(107, 76), "Recovered Cost $");
    EXPECT_EQ(OfferedItemText(107, 77), "Cost Produce $");
    // Elsewhere the catalogue names.
    EXPECT_EQ(OfferedItemText(100, 28), "Recovered water cost/kl");
    EXPECT_EQ(OfferedItemText(1, 28), "Total Water Demand");
    EXPECT_EQ(OfferedItemText(500, 76), "Wind Turbine supply");
    EXPECT_EQ(OfferedItemText(103, 76), "Elec Reference $/kWh");
}

// The first field is the count and the others are entries. A mark at the end closes the last field
// without opening another, so "1,101:" gives two fields, while two marks in a row enclose an empty
// one. Empty text still gives one empty field.
TEST(FrontendOutputPresets, FieldsOfALine) {
    EXPECT_EQ(OutputPresetFields("1,101:"), (std::vector<std::string>{"1", "101"}));
    EXPECT_EQ(OutputPresetFields("0"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(OutputPresetFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(OutputPresetFields("2,101;;305/"), (std::vector<std::string>{"2", "101", "", "305"}));
    // Builds a count of 35 followed by entries 101 to 135, which is 36 fields. Reading stops after
    // the count and 30 entries, so the last field is 130 and the final five are dropped.
    std::string many = "35";
    for (int i = 1; i <= 35; ++i) many += "," + std::to_string(100 + i);
    std::vector<std::string> fields = OutputPresetFields(many);
    ASSERT_EQ(fields.size(), 31u);
    EXPECT_EQ(fields.back(), "130");
}

// The arguments are node, item code, item group and gap. The added gap shows as three blanks in
// the first row, yet code 29 of group 6 has two with the same gap.
TEST(FrontendOutputPresets, EntryTexts) {
    EXPECT_EQ(PresetEntryText(3, 2, 0, kAddedEntryGap), "node 3   Drainage out");
    EXPECT_EQ(PresetEntryText(3, 2, 0, kListedEntryGap), "node 3  Drainage out");
    // Written "notmet" here but "NotMet" by OfferedItemText for the same group and code, so the
    // two texts cannot be swapped or compared with each other.
    EXPECT_EQ(PresetEntryText(4, 28, 6, kListedEntryGap), "node 4  Demand notmet");
    EXPECT_EQ(PresetEntryText(4, 29, 6, kAddedEntryGap), "node 4  Demand");
    // One code, two names: 45 is "Seepage depth" in group 100 and "Soil Store" in group 7.
    EXPECT_EQ(PresetEntryText(7, 45, 100, kListedEntryGap), "node 7  Seepage depth");
    EXPECT_EQ(PresetEntryText(7, 45, 7, kListedEntryGap), "node 7  Soil Store");
    EXPECT_EQ(PresetEntryText(2, 20, 1, kListedEntryGap), "node 2  Roof DrainOut");
    EXPECT_EQ(PresetEntryText(9, 95, 500, kListedEntryGap), "node 9  ExcessFeedIn $");
    // A code with no name still gives an entry, made of the node number and the gap alone.
    EXPECT_EQ(PresetEntryText(0, -5, 0, kListedEntryGap), "node 0  ");
    for (int kind : {kTypeTown, kTypeFullUrban}) EXPECT_EQ(PresetGroupOfKind(kind), kUrbanItemGroup);
    EXPECT_EQ(PresetGroupOfKind(kTypeIndustry), kIndustryItemGroup);
    for (int kind : {kTypeTank, kTypeDam, kTypeOffstream}) EXPECT_EQ(PresetGroupOfKind(kind), kStoreItemGroup);
    EXPECT_EQ(PresetGroupOfKind(kTypePower), kPowerItemGroup);
    // Group 0 is the answer for types without a preset group of their own, and for no type at all.
    for (int kind : {kTypeRuralCatchment, kTypeWetland, kTypeAquifer, kNoType}) EXPECT_EQ(PresetGroupOfKind(kind), 0);
}

// The count is taken from the rows and never from the replaced line: three rows over "2,101,1217:"
// give "3,101,305,1227:". Only the closing mark is carried over, and no rows give a count of 0.
TEST(FrontendOutputPresets, LineFromRowsKeepsTheReplacedLinesEndMark) {
    struct Case {
        std::vector<std::string> rows;
        const char* replaced;
        const char* line;
    };
    const Case cases[] = {
        {{}, "", "0"},
        {{"101"}, "", "1,101"},
        {{"101", "305", "1227"}, "2,101,305", "3,101,305,1227"},
        {{"101", "305", "1227"}, "2,101,1217:", "3,101,305,1227:"},
        {{"1217", "101"}, "2,101,1217;", "2,1217,101;"},
        {{"101"}, "0/", "1,101/"},
        {{}, "1,101:", "0:"},
    };
    for (const Case& c : cases) EXPECT_EQ(PresetLineFromRows(c.rows, c.replaced), c.line) << c.replaced;
}

// An entry is the node number times 100 plus the item code. With node 2 deleted from
// "4,101,205,1199,310", 205 goes, 1199 (node 11) becomes 1099, 310 becomes 210, 101 stays, and the
// count falls to 3.
TEST(FrontendOutputPresets, RenumberingAfterADeletion) {
    // The layout's renumbering, on the lines the presets are read from.
    struct Case {
        const char* stored;
        int deleted;
        const char* after;
    };
    // When every entry belonged to the deleted node, as in "2,205,206" without node 2, the line
    // becomes "1,101:" rather than an empty preset, and gains an end mark it did not have.
    const Case cases[] = {
        {"4,101,205,1199,310", 2, "3,101,1099,210"},
        {"4,101,205,1199,310", 1, "3,105,1099,210"},
        {"2,205,206", 2, "1,101:"},
        {"2,101,203", 1, "1,103"},
        {"2,1305,1105", 12, "2,1205,1105"},
        // A line that ends with an end mark keeps it.
        {"4,101,205,1199,310:", 2, "3,101,1099,210:"},
        {"2,101,203;", 1, "1,103;"},
    };
    // A line none of whose codes changes is not rewritten.
    for (const char* kept : {"1,101:", "0", "2,101,105:"})
        EXPECT_FALSE(renumberPresetLine(kept, NodeNumberMap::deletion(15, 12))) << kept;
    for (const Case& c : cases) {
        // An empty result means that the line needs no rewriting. Each row here loses or renumbers
        // at least one entry, so a value is required before it is read.
        std::optional<std::string> after = renumberPresetLine(c.stored, NodeNumberMap::deletion(15, c.deleted));
        ASSERT_TRUE(after.has_value()) << c.stored;
        EXPECT_EQ(*after, c.after) << c.stored << " minus " << c.deleted;
        // What the listing then reads back: at most 30 entry fields.
        EXPECT_LE(OutputPresetFields(*after).size(), 31u);
    }
}

}  // namespace
