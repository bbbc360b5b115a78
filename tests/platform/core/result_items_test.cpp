// The result item table: one row per code, names unique and usable in code, every offered
// code named in its group's vocabulary, and docs/result-items.md written from the table.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/build_paths.h"
#include "platform/core/result_items.h"
#include "support/test_support.h"

namespace {

namespace ri = hm::resultitems;

// The document is reached by going two folders up from the HM_FIXTURES folder, so moving that
// folder breaks both the check and the rewriting of the document.
const std::filesystem::path kDocPath = std::filesystem::path(HM_FIXTURES) / ".." / ".." / "docs" / "result-items.md";

// True for a lower-case letter followed by letters and digits only: "co2InHouse" passes, "Volume
// held" fails at its blank, and an underscore fails too. The empty test comes first because
// front() of an empty view is undefined, and the casts are there because the cctype functions are
// undefined for negative char values.
bool isIdentifier(std::string_view name) {
    if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

TEST(ResultItems, CodesRiseOnceEachAndNamesAreUnique) {
    std::set<std::string_view> names;
    // Starting at 0 makes the first code at least 1; the strict comparison then rules out a
    // repeated code as well as one out of order.
    std::int32_t previous = 0;
    for (const ri::ResultItem& row : ri::ResultItems()) {
        SCOPED_TRACE(std::to_string(row.code));
        EXPECT_GT(row.code, previous);
        previous = row.code;
        EXPECT_TRUE(isIdentifier(row.name)) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // Addresses are compared, so the lookup must give the table's own row and not an equal
        // copy.
        EXPECT_EQ(ri::FindResultItem(row.code), &row);
        // A head has a unit, a missing head none.
        EXPECT_EQ(row.head.empty(), row.unit == 0) << row.name;
    }
    // With the codes strictly rising, these two ends hold every code within 1 to 99; gaps between
    // them are allowed.
    EXPECT_EQ(ri::ResultItems().front().code, 1);
    EXPECT_EQ(ri::ResultItems().back().code, 99);
    EXPECT_EQ(ri::FindResultItem(0), nullptr);
    EXPECT_EQ(ri::FindResultItem(100), nullptr);
}

TEST(ResultItems, ItemTwelveHasOneNameAndKeepsEachProgramsTexts) {
    const ri::ResultItem* held = ri::FindResultItem(hm::item::volumeHeld);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->code, 12);
    EXPECT_EQ(held->name, "volumeHeld");
    EXPECT_TRUE(held->head.empty());  // each kind that writes it heads it itself
    EXPECT_EQ(ri::DisplayName(ri::Vocabulary::General, 12), "Volume held");
    EXPECT_EQ(ri::DisplayName(ri::Vocabulary::Urban, 12), "Volume held");
    // An empty text is the answer for a code the vocabulary does not name, and the later tests
    // rely on it.
    EXPECT_EQ(ri::DisplayName(ri::Vocabulary::Power, 12), "");
}

TEST(ResultItems, SecondNamesAreOfNamedCodesAndNeverTheFirstName) {
    struct Case {
        std::int32_t name;
        std::int32_t code;
    };
    // The numbers are written out here so that a changed constant fails even when the table is
    // changed along with it.
    const Case cases[] = {{hm::item::power::batteryStore, 96}, {hm::item::power::solarSupply, 74},
                          {hm::item::urban::roofDrainOut, 20}, {hm::item::urban::co2InHouse, 86},
                          {hm::item::observedData, 39},        {hm::item::recoveredCostPerKl, 28},
                          {hm::item::soilStore, 45}};
    for (const Case& c : cases) EXPECT_EQ(c.name, c.code);
    std::set<std::string> seen;
    for (const ri::ItemAlias& alias : ri::ItemAliases()) {
        SCOPED_TRACE(std::string(alias.name));
        const ri::ResultItem* row = ri::FindResultItem(alias.code);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->name, alias.name);
        EXPECT_TRUE(isIdentifier(alias.name));
        // The vocabulary is part of the key: two vocabularies may share a second name, but one may
        // not hold it twice.
        EXPECT_TRUE(seen.insert(std::string(alias.vocabulary) + "::" + std::string(alias.name)).second);
        // Any vocabulary text other than "power" is looked up as Urban.
        const auto names = alias.vocabulary == "power" ? ri::Vocabulary::Power : ri::Vocabulary::Urban;
        EXPECT_FALSE(ri::DisplayName(names, alias.code).empty());
    }
}

TEST(ResultItems, EveryOfferedCodeIsNamedOnceInItsVocabulary) {
    std::set<std::int32_t> groups;
    for (const ri::ItemOffer& offer : ri::ItemOffers()) {
        SCOPED_TRACE("group " + std::to_string(offer.group));
        EXPECT_TRUE(groups.insert(offer.group).second);
        EXPECT_EQ(ri::OfferOfGroup(offer.group), &offer);
        std::set<std::int32_t> codes(offer.codes.begin(), offer.codes.end());
        // The set drops repeats, so equal sizes mean that no code is offered twice in the group.
        EXPECT_EQ(codes.size(), offer.codes.size());
        for (std::int32_t code : offer.codes) EXPECT_FALSE(ri::DisplayName(offer.names, code).empty()) << code;
    }
    EXPECT_EQ(ri::OfferOfGroup(0), nullptr);
}

// docs/result-items.md is written from the table; the committed file must be the one the
// table writes now.
TEST(ResultItemsDoc, CommittedFileMatchesTheTable) {
    const std::string expected = ri::ResultItemsDocument();
    // Only the variable's presence counts, so even the value 0 rewrites the file. The stream is
    // closed at the end of this block, before the comparison below reads the file back.
    if (std::getenv("HM_WRITE_RESULT_ITEMS_DOC")) {
        std::ofstream out(kDocPath, std::ios::binary | std::ios::trunc);
        out << expected;
        ASSERT_TRUE(out.good()) << "cannot write " << kDocPath;
    }
    ASSERT_TRUE(std::filesystem::exists(kDocPath)) << kDocPath << " is missing";
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole documents.
    EXPECT_TRUE(hmtest::readFile(kDocPath) == expected)
        << "docs/result-items.md differs from the result item table (platform/core/result_items.h). Write it anew "
           "with: HM_WRITE_RESULT_ITEMS_DOC=1 build/tests/core_tests --gtest_filter='ResultItemsDoc.*'";
    for (const ri::ResultItem& row : ri::ResultItems())
        EXPECT_NE(expected.find("| " + std::to_string(row.code) + " | `" + std::string(row.name) + "` |"),
                  std::string::npos);
}
