#include <gtest/gtest.h>

#include "engine/run/supply_links.h"
#include "platform/core/numbers.h"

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
