// Every text the front end shows for result items, for every node type: the offered list
// (group, vocabulary, codes in display order and each item's offered text), the entry texts
// of the preset panel, and the three vocabularies' names of every code. The listing must stay
// the one pinned in tests/fixtures/frontend/output_item_lists.txt, byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/build_paths.h"
#include "frontend/core/node_types.h"
#include "frontend/core/output_catalogue.h"
#include "support/test_support.h"

namespace {

using namespace hm::fe;

const std::string kPinnedPath = std::string(HM_FIXTURES) + "/frontend/output_item_lists.txt";

const char* vocabularyText(ItemVocabulary names) {
    switch (names) {
        case ItemVocabulary::General: return "general";
        case ItemVocabulary::Power: return "power";
        case ItemVocabulary::Urban: return "urban";
    }
    return "?";
}

std::string typeListing(const NodeType& type) {
    const OutputItemList list = ItemListForKind(type.code);
    const int presetGroup = PresetGroupOfKind(type.code);
    std::string out = "type " + std::to_string(type.code) + " group " + std::to_string(list.group) + " " +
                      vocabularyText(list.names) + " preset group " + std::to_string(presetGroup) + "\n";
    for (int code : list.codes) {
        out += "  " + std::to_string(code) + " | " + OfferedItemText(list.group, code) + " | " +
               PresetEntryText(7, code, presetGroup, kAddedEntryGap) + " | " +
               PresetEntryText(7, code, presetGroup, kListedEntryGap) + "\n";
    }
    return out;
}

std::string listing() {
    std::string out;
    for (const NodeType& type : nodeTypes()) out += typeListing(type);
    for (int code = -1; code <= 100; ++code) {
        out += "code " + std::to_string(code) + " | " + std::string(GeneralItemName(code)) + " | " +
               std::string(PowerItemName(code)) + " | " + std::string(UrbanItemName(code)) + "\n";
    }
    return out;
}

// Where two listings first part: the line of each, and the type whose block holds it in
// `now` (its code and name), for the failure's message.
std::string firstDifference(const std::string& now, const std::string& pinned) {
    std::istringstream a(now), b(pinned);
    std::string lineA, lineB, type = "no type";
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA)), moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (moreA && lineA.rfind("type ", 0) == 0) {
            const int code = std::atoi(lineA.c_str() + 5);
            const NodeType* t = nodeType(code);
            type = "type " + std::to_string(code) + " (" + (t ? std::string(t->name) : "no row") + ")";
        }
        if (!moreA) lineA = "<none>";
        if (!moreB) lineB = "<none>";
        if (lineA != lineB)
            return "line " + std::to_string(n) + " of " + type + ": '" + lineA + "', pinned '" + lineB + "'";
    }
}

}  // namespace

// HM_WRITE_OUTPUT_ITEM_LISTS=1 writes the listing as the pinned file (only ever on a tree whose
// lists are known to be right).
TEST(FrontendOutputItemLists, EveryTypesListsAndTextsStayAsPinned) {
    const std::string now = listing();
    if (std::getenv("HM_WRITE_OUTPUT_ITEM_LISTS")) {
        std::ofstream out(kPinnedPath, std::ios::binary | std::ios::trunc);
        out << now;
        ASSERT_TRUE(out.good()) << "cannot write " << kPinnedPath;
    }
    const std::string pinned = hmtest::readFile(kPinnedPath);
    ASSERT_FALSE(pinned.empty()) << kPinnedPath;
    EXPECT_TRUE(now == pinned) << "the front end's result item lists or texts differ from " << kPinnedPath << " at "
                               << firstDifference(now, pinned)
                               << "; where the change is meant (a new type's offer), write it anew with "
                                  "HM_WRITE_OUTPUT_ITEM_LISTS=1 build/tests/frontend_core_tests "
                                  "--gtest_filter='FrontendOutputItemLists.*'";
}
