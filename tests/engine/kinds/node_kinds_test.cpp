// The table of node kinds: every row is complete for the roles it declares, keywords and
// kinds are found once, and the completeness check itself catches a missing phase.

#include "engine/kinds/node_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/node_layout.h"

using namespace hm::engine;

namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& p : v) s += p + "; ";
    return s;
}

}  // namespace

TEST(NodeKindTable, EveryRowIsCompleteForItsRoles) {
    for (const NodeKindRow* row : NodeKindRows()) {
        SCOPED_TRACE(std::string(row->Name));
        const std::vector<std::string> problems = NodeKindRowProblems(*row);
        EXPECT_TRUE(problems.empty()) << joined(problems);
    }
}

TEST(NodeKindTable, EveryKindHasOneRowAndEveryKeywordOneKind) {
    using K = NodeKind;
    for (NodeKind kind : {K::Store, K::Aquifer, K::Wetland, K::Catchment, K::Industry, K::Treatment, K::Diversion,
                          K::Junction, K::Town, K::Power}) {
        const NodeKindRow* row = NodeKindRowOf(kind);
        ASSERT_NE(row, nullptr) << "kind code " << KindCode(kind);
        EXPECT_EQ(row->Kind, kind);
    }
    std::set<NodeKind> kinds;
    std::set<std::string_view> keywords;
    for (const NodeKindRow* row : NodeKindRows()) {
        EXPECT_TRUE(kinds.insert(row->Kind).second) << row->Name << " has two rows";
        for (std::string_view k : row->Keywords) {
            if (k.empty()) continue;
            EXPECT_TRUE(keywords.insert(k).second) << k << " names two kinds";
            EXPECT_EQ(NodeKindRowForKeyword(k), row) << k;
        }
    }
    EXPECT_EQ(NodeKindRowForKeyword(""), nullptr);
    EXPECT_EQ(NodeKindRowForKeyword("Reservoir"), nullptr);
}

// Every keyword the engine builds a node from has a node-file layout, and the layout's
// keywords are exactly the engine's: a kind added to one table and not the other fails here.
TEST(NodeKindTable, EveryKeywordHasANodeFileLayout) {
    std::set<std::string_view> engineKeywords;
    for (const NodeKindRow* row : NodeKindRows())
        for (std::string_view k : row->Keywords) {
            if (k.empty()) continue;
            engineKeywords.insert(k);
            EXPECT_NE(hm::nodefile::LayoutForKeyword(k), nullptr) << k << " has no node-file layout";
        }
    // A kind only the front end opens is no engine keyword, and none of its own lines is read
    // by the engine.
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts()) {
        for (std::string_view k : layout.keywords)
            EXPECT_EQ(engineKeywords.count(k) == 1, layout.engineModel)
                << layout.title << ": " << k
                << (layout.engineModel ? " is no engine keyword" : " is an engine keyword");
        if (layout.engineModel) continue;
        for (const hm::nodefile::NodeLine& line : layout.lines) {
            if (line.index > hm::nodefile::head::iconCode.index) {
                EXPECT_FALSE(line.readByEngine) << layout.title << ": " << line.name;
            }
        }
    }
}

// Each role asks for its phases: a row that drops one of them, or fills one its roles do
// not ask for, is reported.
TEST(NodeKindTable, TheCheckFindsAMissingPhase) {
    struct Case {
        const char* name;
        void (*change)(NodeKindRow&);
    };
    const Case cases[] = {
        {"supplied kind without its draw", [](NodeKindRow& r) { r.DrawSupply = nullptr; }},
        {"supplied kind without its request", [](NodeKindRow& r) { r.RequestSupply = nullptr; }},
        {"supplied kind without its link count", [](NodeKindRow& r) { r.SupplyLinkCount = nullptr; }},
        {"supplying kind without its debit", [](NodeKindRow& r) { r.DebitSupply = nullptr; }},
        {"supplying kind without its offer", [](NodeKindRow& r) { r.OfferSupply = nullptr; }},
        {"powered kind without its energy user phases", [](NodeKindRow& r) { r.EnergyUser = nullptr; }},
        {"step energy without the powered role", [](NodeKindRow& r) { r.Roles &= ~kRolePowered; }},
        {"kind taking rain without its station shift", [](NodeKindRow& r) { r.ShiftClimateStation = nullptr; }},
        {"calibrated kind without its modelled value", [](NodeKindRow& r) { r.CalibrationValue = nullptr; }},
        {"kind without its receive", [](NodeKindRow& r) { r.Receive = nullptr; }},
        {"kind without its release", [](NodeKindRow& r) { r.Release = nullptr; }},
        {"kind without its day roll-up", [](NodeKindRow& r) { r.RollUpDay = nullptr; }},
        {"kind without its month change", [](NodeKindRow& r) { r.RollPeriodTotals = nullptr; }},
        {"kind without its downstream links", [](NodeKindRow& r) { r.Downstream = nullptr; }},
        {"kind without a table limit", [](NodeKindRow& r) { r.TableLimit = 0; }},
        {"a supply phase without the role", [](NodeKindRow& r) { r.Roles &= ~kRoleSupplied; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeKindRow row = kStoreKindRow;
        ASSERT_TRUE(NodeKindRowProblems(row).empty());
        c.change(row);
        EXPECT_FALSE(NodeKindRowProblems(row).empty());
    }
    // A kind not built yet declares no roles.
    NodeKindRow town = kTownKindRow;
    town.Roles = kRoleSupplied;
    EXPECT_FALSE(NodeKindRowProblems(town).empty());
}
