#include <gtest/gtest.h>

#include "engine/kinds/records_of_each_kind.h"
#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/storage_kind.h"
#include "engine/run/supply_links.h"
#include "platform/core/kind_words.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "support/test_support.h"

using namespace hm::engine;

TEST(SupplyLinks, SupplySequenceOrder) {
    struct Case {
        const char* name;
        std::vector<SupplyOrderEntry> supplied;  // node and SupplySequenceNumber
        std::vector<SupplyOrderEntry> order;     // node and key
    };
    const Case cases[] = {
        {"ascending numbers, equal ones before", {{2, 3}, {5, 1}, {9, 3}}, {{5, 1}, {9, 3}, {2, 3}}},
        {"zeros last in node order", {{2, 0}, {5, 2}, {9, 0}}, {{5, 2}, {2, 9999}, {9, 9999}}},
        {"first node negative gets 9999", {{2, -1}, {5, 4}}, {{5, 4}, {2, 9999}}},
        {"later negative sorts first", {{2, 4}, {5, -2}}, {{5, -2}, {2, 4}}},
        {"larger than every key appended", {{2, 1}, {5, 7}}, {{2, 1}, {5, 7}}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderSupply(c.supplied), c.order);
    }
}

TEST(SupplyLinks, LinkLines) {
    struct Case {
        const char* line;
        SupplyLinkLine link;
    };
    const Case cases[] = {
        {"3,7,1,1.00:", {3, 7, 1, 1.0f}},
        {"3;7;1;1.00", {3, 7, 1, 1.0f}},
        {"4/7:2,0.50,", {4, 7, 2, 0.5f}},
        {" 5 , 7 , 1 , 2.75 :", {5, 7, 1, 2.75f}},
        {"3.9,7,1,1,99:", {3, 7, 1, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SupplyLinkLine l = ParseSupplyLinkLine(c.line, 1);
        EXPECT_EQ(l.Source, c.link.Source);
        EXPECT_EQ(l.Supplied, c.link.Supplied);
        EXPECT_EQ(l.Priority, c.link.Priority);
        EXPECT_FLOAT_EQ(l.Weight, c.link.Weight);
    }
    EXPECT_THROW(ParseSupplyLinkLine("3,7,1:", 4), std::runtime_error);
    EXPECT_THROW(ParseSupplyLinkLine("3,,1,1:", 1), hm::ConversionError);
    EXPECT_THROW(ParseSupplyLinkLine("3,x,1,1:", 1), hm::ConversionError);
    // Values no whole number or float can hold are refused, never cast.
    for (const char* line : {"99999999999,7,1,1:", "3,-300000000000000000000,1,1:", "3,7,2147483648,1:",
                             "3,7,1,1000000000000000000000000000000000000000:"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(ParseSupplyLinkLine(line, 1), hm::ConversionError);
    }
    EXPECT_EQ(ParseSupplyLinkLine("3,7,2147483647.5,1:", 1).Priority, 2147483647);
    // A weight below 0 is no share of a draw: refused naming it, as the layout window refuses it.
    try {
        ParseSupplyLinkLine("3,7,1,-1.00:", 1);
        ADD_FAILURE() << "a weight below 0 was read";
    } catch (const hm::ConversionError& e) {
        EXPECT_STREQ(e.what(), "the weight -1 is below 0 - a weight shares a node's draw among its sources");
    }
    EXPECT_FLOAT_EQ(ParseSupplyLinkLine("3,7,1,0:", 1).Weight, 0.0f);
}

TEST(SupplyLinks, RecordsPerNodeAndPriority) {
    RunContext ctx;
    ctx.FeatureCount = 7;
    AddSupplyLink(ctx, ParseSupplyLinkLine("3,7,1,1.00:", 1));
    AddSupplyLink(ctx, ParseSupplyLinkLine("4,7,1,2.00:", 2));
    AddSupplyLink(ctx, ParseSupplyLinkLine("5,7,2,1.00:", 3));
    ASSERT_EQ(ctx.SupplyLinks.size(), 2u);
    EXPECT_EQ(ctx.SupplyLinks[0].SourceCount, 2);
    EXPECT_EQ(ctx.SupplyLinks[0].SourceNode[0], 3);
    EXPECT_EQ(ctx.SupplyLinks[0].SourceNode[1], 4);
    EXPECT_FLOAT_EQ(ctx.SupplyLinks[0].SourceWeight[1], 2.0f);
    EXPECT_EQ(ctx.SupplyLinks[1].Priority, 2);

    // An eleventh source of one node and priority is refused, never written past the slots.
    for (int i = 0; i < 8; ++i) AddSupplyLink(ctx, {1, 7, 1, 1.0f});
    EXPECT_EQ(ctx.SupplyLinks[0].SourceCount, 10);
    EXPECT_THROW(AddSupplyLink(ctx, {1, 7, 1, 1.0f}), std::runtime_error);
    // A source outside the project is kept by its number; the supply passes it over, as no
    // kind's row answers for it.
    AddSupplyLink(ctx, {42, 6, 1, 1.0f});
    EXPECT_EQ(ctx.SupplyLinks.back().SourceNode[0], 42);
}

namespace {

// A kind code no row has, as a kind only the node pages open is held.
NodeKind kindCodeWithoutARow() {
    for (std::int32_t code = 0; code <= kMaxNodeKindCode; ++code)
        if (!NodeKindRowOf(static_cast<NodeKind>(code))) return static_cast<NodeKind>(code);
    ADD_FAILURE() << "every kind code has a row";
    return NodeKind{};
}

// Node 1 a store (a_node), node 2 of `kind` (b_node) with its file's kind word `word` (none:
// its row's first), node 3 of a kind code no row has (ops_c).
std::unique_ptr<RunContext> threeNodes(NodeKind kind, std::string_view word = {}) {
    std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind();
    ctx->FeatureCount = 3;
    kStorageKindRow.Links.AddDefault(*ctx);
    ctx->Features.Kind[1] = kStorageKindRow.Kind;
    ctx->Features.KindIndex[1] = static_cast<std::int32_t>(StorageRecords(*ctx).size()) - 1;
    ctx->Features.FileName[1] = "a_node.txt";
    ctx->Features.Kind[2] = kind;
    ctx->Features.KindIndex[2] = 0;
    ctx->Features.FileName[2] = "b_node.txt";
    ctx->Features.Word[2] = std::string(word);
    ctx->Features.Kind[3] = kindCodeWithoutARow();
    ctx->Features.FileName[3] = "ops_c.txt";
    ctx->Features.Word[3] = "operation";
    return ctx;
}

}  // namespace

// A supply link is passed over when its source's kind supplies nothing (a junction, a power
// node, a number of a kind only the pages open, a number outside the project), when its
// supplied node takes no water (a kind whose row has no receive) or draws no supply (a
// junction, a catchment, a diversion, an external store), or when the two are one node; every
// kind word of every row is tried at both ends, judged by the kind-word table the layout
// window asks.
TEST(SupplyLinks, ALinkToANodeThatDrawsNoSupplyOrToItselfIsPassedOver) {
    struct Case {
        std::string name;
        NodeKind kind;          // node 2's
        std::string_view word;  // node 2's kind word
        SupplyLinkLine link;
        std::string why;  // empty: the link is used
    };
    std::vector<Case> cases;
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        const std::string name(row->Name);
        const bool vowel = std::string("aeiou").find(name.front()) != std::string::npos;
        const std::string end = "node 2 (b_node) is " + std::string(vowel ? "an " : "a ") + name + " node";
        for (std::string_view word : row->Keywords) {
            if (word.empty()) continue;
            const std::string shown = word == row->Name ? "" : " (" + std::string(word) + ")";
            const std::string refused = "the supplied " + end + (hm::KindWordReceives(word)
                                                                     ? shown + ", which draws no supply"
                                                                     : ", which takes no water");
            const std::string dry = "the source " + end + ", which supplies no water";
            const bool supplies = hm::KindWordSupplies(word);
            const bool draws = hm::KindWordDrawsSupply(word);
            const std::string what = "a " + name + " node of " + std::string(word);
            cases.push_back({what + " as the source", row->Kind, word, {2, 1, 1, 1.0f}, supplies ? "" : dry});
            cases.push_back({what + " supplied", row->Kind, word, {1, 2, 1, 1.0f}, draws ? "" : refused});
            cases.push_back({what + " as its own source", row->Kind, word, {2, 2, 1, 1.0f},
                             !supplies ? dry : draws ? end + " named as its own source" : refused});
        }
    }
    const NodeKind store = kStorageKindRow.Kind;
    // A store onto a confluence, a splitter, a catchment and a diversion, and onto an external
    // store: each takes the store's water into no draw, and is named.
    cases.push_back({"a store supplying a confluence", kJunctionKindRow.Kind, "confluence", {1, 2, 1, 1.0f},
                     "the supplied node 2 (b_node) is a junction node (confluence), which draws no supply"});
    cases.push_back({"a store supplying a splitter", kJunctionKindRow.Kind, "splitter", {1, 2, 1, 1.0f},
                     "the supplied node 2 (b_node) is a junction node (splitter), which draws no supply"});
    cases.push_back({"a store supplying a rural catchment", kCatchmentKindRow.Kind, "rural", {1, 2, 1, 1.0f},
                     "the supplied node 2 (b_node) is a catchment node (rural), which draws no supply"});
    cases.push_back({"a store supplying a diversion", kDiversionKindRow.Kind, "diversion", {1, 2, 1, 1.0f},
                     "the supplied node 2 (b_node) is a diversion node, which draws no supply"});
    cases.push_back({"a store supplying an external store", store, "external", {1, 2, 1, 1.0f},
                     "the supplied node 2 (b_node) is a storage node (external), which draws no supply"});
    cases.push_back({"a store supplying a tank", store, "tank", {1, 2, 1, 1.0f}, ""});
    // A junction supplies nothing though it takes water: named, not left silent.
    cases.push_back({"a junction as the source", kJunctionKindRow.Kind, "", {2, 1, 1, 1.0f},
                     "the source node 2 (b_node) is a junction node, which supplies no water"});
    cases.push_back({"a number of a kind only the pages open as the source", store, "", {3, 1, 1, 1.0f},
                     "the source node 3 (ops_c) is of a kind only the node pages open, which supplies no water"});
    cases.push_back({"a number of a kind only the pages open supplied", store, "", {1, 3, 1, 1.0f},
                     "the supplied node 3 (ops_c) is of a kind only the node pages open, which takes no water"});
    cases.push_back({"a number past the project supplied", store, "", {1, 9, 1, 1.0f},
                     "the supplied node 9 is not in the project"});
    cases.push_back({"node 0 as the source", store, "", {0, 1, 1, 1.0f}, "the source node 0 is not in the project"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<RunContext> ctx = threeNodes(c.kind, c.word);
        EXPECT_EQ(SupplyLinkPassedOver(*ctx, c.link).value_or(""), c.why);
    }
}

// Set-up names a passed-over line by source.txt and its editor line and leaves it out of the
// link records; the links it keeps are read as before.
TEST(SupplyLinks, SetUpLeavesAPassedOverLineOutOfTheRecords) {
    hmtest::TempDir dir;
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped{messages};
    const std::unique_ptr<RunContext> ctx = threeNodes(kStorageKindRow.Kind);
    ctx->ProjectFolder = dir.path().string();
    hmtest::writeLines(dir / "source.txt", {"3", "1,1,1,1", "2,1,1,1", "3,1,2,1"});
    SetUpSupplyLinks(*ctx);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{
                  "source.txt line 2: node 1 (a_node) is a storage node named as its own source - the link is passed over",
                  "source.txt line 4: the source node 3 (ops_c) is of a kind only the node pages open, which supplies "
                  "no water - the link is passed over"}));
    ASSERT_EQ(ctx->SupplyLinks.size(), 1u);
    EXPECT_EQ(ctx->SupplyLinks[0].SourceNode[0], 2);
    EXPECT_EQ(ctx->SupplyLinks[0].SuppliedNode, 1);
    EXPECT_EQ(ctx->SuppliedCount, 1);
}
