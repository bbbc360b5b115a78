// The table of node kinds: every row is complete for the roles it declares, keywords and
// kinds are found once, and the completeness check itself catches a missing phase.

#include "engine/kinds/node_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/kinds/junction_kind.h"
#include "engine/kinds/records_of_each_kind.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "platform/core/drainage_lines.h"
#include "platform/core/kind_words.h"
#include "platform/core/node_layout.h"

using namespace hm::engine;

namespace {

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& p : v) s += p + "; ";
    return s;
}

}  // namespace

// No two kind files take one kind code (each takes its own in its store, which the run
// context holds by code): every code has one row at most.
TEST(NodeKindTable, EveryKindCodeHasAtMostOneRow) {
    for (std::int32_t code = 0; code <= kMaxNodeKindCode; ++code) {
        std::string rows;
        int count = 0;
        for (const NodeKindRow* row : NodeKindRows())
            if (KindCode(row->Kind) == code) rows += (count++ ? ", " : "") + std::string(row->Name);
        EXPECT_LE(count, 1) << "kind code " << code << " is taken by the rows " << rows
                            << " (a kind's code is its store's kKind, engine/kinds/<kind>_kind.h)";
    }
}

TEST(NodeKindTable, EveryRowIsCompleteForItsRoles) {
    for (const NodeKindRow* row : NodeKindRows()) {
        SCOPED_TRACE(std::string(row->Name));
        const std::vector<std::string> problems = NodeKindRowProblems(*row);
        EXPECT_TRUE(problems.empty()) << joined(problems);
    }
}

// The kind-word table both programs share names exactly the rows' keywords as the engine's
// models, and the node-file layouts' keywords with the same use: set-up skips only the words
// the table gives to the pages and refuses every other word.
TEST(NodeKindTable, TheKindWordTableIsTheRowsAndTheLayouts) {
    std::set<std::string_view> rowWords;
    for (const NodeKindRow* row : NodeKindRows())
        for (std::string_view k : row->Keywords)
            if (!k.empty()) rowWords.insert(k);
    std::set<std::string_view> engineWords;
    for (const hm::KindWord& k : hm::kKindWords) {
        EXPECT_EQ(hm::FindKindWord(k.word), &k) << k.word << " is in the table twice";
        if (k.use == hm::KindWordUse::EngineModel) engineWords.insert(k.word);
        EXPECT_EQ(NodeKindRowForKeyword(k.word) != nullptr, k.use == hm::KindWordUse::EngineModel) << k.word;
    }
    EXPECT_EQ(rowWords, engineWords);
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts())
        for (std::string_view k : layout.keywords) {
            const hm::KindWord* known = hm::FindKindWord(k);
            ASSERT_NE(known, nullptr) << k;
            EXPECT_EQ(known->use == hm::KindWordUse::EngineModel, layout.engineModel) << k;
        }
}

// A word draws supply in the kind-word table (the layout window offers a supply link to it and
// source.txt's reading keeps one) exactly where its row draws supply: every word of a row with
// a supply draw but the external store's, which never asks for water (its request is 0 in
// every month, StoreReader.ExternalStore).
TEST(NodeKindTable, EveryKindWordDrawsSupplyAsItsRowDraws) {
    for (const NodeKindRow* row : NodeKindRows())
        for (std::string_view k : row->Keywords) {
            if (k.empty()) continue;
            const hm::KindWord* known = hm::FindKindWord(k);
            ASSERT_NE(known, nullptr) << k;
            const bool asks = k != "external";
            EXPECT_EQ(known->drawsSupply, row->DrawSupply != nullptr && asks) << row->Name << ": " << k;
        }
    // A word only the pages open makes no node and draws nothing.
    for (const hm::KindWord& k : hm::kKindWords) {
        if (k.use == hm::KindWordUse::PagesOnly) {
            EXPECT_FALSE(k.drawsSupply) << k.word;
        }
    }
}

TEST(NodeKindTable, EveryKindHasOneRowAndEveryKeywordOneKind) {
    for (const NodeKindRow* row : NodeKindRows()) {
        const NodeKindRow* found = NodeKindRowOf(row->Kind);
        ASSERT_NE(found, nullptr) << row->Name << ", kind code " << KindCode(row->Kind);
        EXPECT_EQ(found, row) << row->Name << ", kind code " << KindCode(row->Kind);
    }
    // The rows' keyword sets are disjoint: the order the rows are listed in then makes no
    // difference to the kind a node file's keyword names.
    std::set<NodeKind> kinds;
    std::map<std::string_view, std::string_view> kindOfKeyword;
    for (const NodeKindRow* row : NodeKindRows()) {
        EXPECT_TRUE(kinds.insert(row->Kind).second) << row->Name << " has two rows";
        for (std::string_view k : row->Keywords) {
            if (k.empty()) continue;
            const auto [first, fresh] = kindOfKeyword.emplace(k, row->Name);
            EXPECT_TRUE(fresh) << k << " names two kinds: " << first->second << " and " << row->Name;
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
        {"kind without its links", [](NodeKindRow& r) { r.Links = LinkAccess{}; }},
        {"supplying kind without its debit", [](NodeKindRow& r) { r.DebitSupply = nullptr; }},
        {"supplying kind without its offer", [](NodeKindRow& r) { r.OfferSupply = nullptr; }},
        {"powered kind without its energy user phases", [](NodeKindRow& r) { r.EnergyUser = {}; }},
        {"powered kind with only its charging", [](NodeKindRow& r) { r.EnergyUser.Book = nullptr; }},
        {"step energy without the powered role", [](NodeKindRow& r) { r.Roles &= ~kRolePowered; }},
        {"kind without its read-only links", [](NodeKindRow& r) { r.Links.OfConst = nullptr; }},
        {"calibrated kind without its modelled value", [](NodeKindRow& r) { r.CalibrationValue = nullptr; }},
        {"a receive by record without the receive", [](NodeKindRow& r) {
             r.ReceiveRecord = kJunctionKindRow.ReceiveRecord;
             r.RecordCount = kJunctionKindRow.RecordCount;
             r.Receive = nullptr;
         }},
        {"kind without its release", [](NodeKindRow& r) { r.Release = nullptr; }},
        {"kind without its day roll-up", [](NodeKindRow& r) { r.RollUpDay = nullptr; }},
        {"kind without its month change", [](NodeKindRow& r) { r.RollPeriodTotals = nullptr; }},
        {"kind without its downstream links", [](NodeKindRow& r) { r.Downstream = nullptr; }},
        {"kind without a table limit", [](NodeKindRow& r) { r.TableLimit = 0; }},
        {"a supply phase without the role", [](NodeKindRow& r) { r.Roles &= ~kRoleSupplied; }},
        {"kind without its result cells", [](NodeKindRow& r) { r.Results.Cell = nullptr; }},
        {"kind without its hourly values", [](NodeKindRow& r) { r.Results.Hourly = nullptr; }},
        {"kind without the clearing of its sub-step values", [](NodeKindRow& r) { r.Results.ClearStepValues = nullptr; }},
        {"kind without its observed-data kind", [](NodeKindRow& r) { r.Results.ObservedDataKind = nullptr; }},
        {"kind without its water summary row", [](NodeKindRow& r) { r.Results.Summary = nullptr; }},
        {"kind without any results", [](NodeKindRow& r) { r.Results = KindResults{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeKindRow row = kStorageKindRow;
        ASSERT_TRUE(NodeKindRowProblems(row).empty());
        c.change(row);
        EXPECT_FALSE(NodeKindRowProblems(row).empty());
    }
    // A kind not built yet declares no roles.
    NodeKindRow town = kTownKindRow;
    town.Roles = kRoleSupplied;
    EXPECT_FALSE(NodeKindRowProblems(town).empty());
}

// Every built row's results read the record of its own kind's table (the observed-data kind
// of node 1's record, not of another kind's), and give nothing, or leave the run alone, for
// an index outside the table (the sanitizer tree sees a read outside it).
TEST(NodeKindTable, EveryRowsResultsReadItsOwnRecord) {
    std::map<NodeKind, const NodeLinks*> records;
    std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind(&records);
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        SCOPED_TRACE(std::string(row->Name));
        ASSERT_EQ(records.count(row->Kind), 1u) << row->Name << " made no record";
        ctx->Features.Kind[1] = row->Kind;
        NodeLinks& links = row->Links.Of(*ctx, 1);
        links.observedKind = 5;
        const KindResults& results = row->Results;
        EXPECT_EQ(results.ObservedDataKind(*ctx, 0), 5);
        links.observedKind = 0;
        EXPECT_EQ(results.ObservedDataKind(*ctx, 0), 0);
        for (const std::int32_t outside : {-1, 1}) {
            EXPECT_EQ(results.ObservedDataKind(*ctx, outside), 0);
            results.ClearStepValues(*ctx, outside);
            // A summary row may stand without a record (a power node's is all zeros), but
            // reads nothing outside the table.
            SummaryRow summary(1.0f);
            results.Summary(*ctx, outside, summary);
            for (std::int32_t item = 1; item <= 98; ++item) {
                EXPECT_FALSE(results.Cell(*ctx, outside, item).has_value()) << "item " << item;
                EXPECT_FALSE(results.Hourly(*ctx, outside, item).has_value()) << "item " << item;
            }
        }
    }
}

// The drainage lines each row follows are the ones the layouts of its keywords mark with
// DrainLine (the layout window's loop rule takes them): no loop is refused on a line the engine
// keeps but does not follow, and none is missed on one it follows. A row shared by several
// keywords follows the lines any of them marks; a line a keyword does not mark is one its file
// does not hold (an urban catchment has no second node), so its reader leaves it at no node.
// A keyword the engine builds no node of marks none.
TEST(NodeKindTable, EveryRowFollowsTheDrainLinesItsLayoutsMark) {
    std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind();
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        SCOPED_TRACE(std::string(row->Name));
        ctx->Features.Kind[1] = row->Kind;
        const DownstreamLinks links = row->Downstream(*ctx, 1);
        const std::set<std::size_t> followed(links.Line.begin(), links.Line.begin() + links.Count);
        std::set<std::size_t> marked;
        for (const std::string_view keyword : row->Keywords) {
            if (keyword.empty()) continue;
            const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(keyword);
            ASSERT_NE(layout, nullptr) << keyword;
            const std::span<const std::size_t> own = hm::DrainageLinesOf(keyword);
            marked.insert(own.begin(), own.end());
            for (const std::size_t line : followed) {
                if (std::find(own.begin(), own.end(), line) != own.end()) continue;
                EXPECT_EQ(hm::nodefile::LineAt(*layout, line), nullptr)
                    << keyword << " holds line " << line << ", which the engine follows: mark it with DrainLine";
            }
        }
        EXPECT_EQ(marked, followed) << "the lines the row's layouts mark with DrainLine";
    }
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts())
        for (const std::string_view keyword : layout.keywords)
            if (!NodeKindRowForKeyword(keyword)) {
                EXPECT_TRUE(hm::DrainageLinesOf(keyword).empty()) << keyword;
            }
}

// Every built row finds a node's links in the record of its own kind's table, and the
// driver's uses of the links follow the row's roles: the climate station of a node that
// takes rain from a station file moves past the grid cells, and only a calibrated kind has
// an observed-data file.
TEST(NodeKindTable, EveryRowFindsTheLinksOfItsOwnRecord) {
    std::map<NodeKind, const NodeLinks*> records;
    const std::unique_ptr<RunContext> run = hmtest::OneRecordOfEachKind(&records);
    RunContext& ctx = *run;
    std::set<const NodeLinks*> distinct;
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        SCOPED_TRACE(std::string(row->Name));
        ASSERT_EQ(records.count(row->Kind), 1u) << row->Name << " made no record";
        const NodeLinks* own = records[row->Kind];
        EXPECT_TRUE(distinct.insert(own).second) << row->Name << " made its record in another kind's table";
        ctx.Features.Kind[1] = row->Kind;
        NodeLinks& links = row->Links.Of(ctx, 1);
        EXPECT_EQ(&links, own);
        EXPECT_EQ(&row->Links.OfConst(ctx, 1), own);

        links.stationRain = true;
        links.climateStation = 2;
        ShiftClimateStation(ctx, *row, 1, 5);
        EXPECT_EQ(links.climateStation, (row->Roles & kRoleTakesRain) ? 7 : 2);
        links.stationRain = false;
        links.climateStation = 2;
        ShiftClimateStation(ctx, *row, 1, 5);
        EXPECT_EQ(links.climateStation, 2) << "a grid cell keeps its entry";

        links.calibrationFile = "observed.csv";
        links.observedKind = 3;
        const ObservedData observed = ObservedOfNode(ctx, *row, 1);
        EXPECT_EQ(observed.HasPath, (row->Roles & kRoleCalibrated) != 0);
        EXPECT_EQ(observed.Path, observed.HasPath ? "observed.csv" : "");
        EXPECT_EQ(observed.Kind, 3);
    }
}
