/*
 * Table-driven checks that feed ParseOutputSeriesLine one text line at a time and compare the
 * count, the node and item pairs, the overflow past 30 entries and the thrown ConversionError.
 */
#include <gtest/gtest.h>

#include "engine/run/output_series.h"
#include "platform/core/numbers.h"

using namespace hm::engine;

TEST(OutputSeries, ListLines) {
    struct Case {
        const char* line;
        std::int32_t count;
        std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // node, item
    };
    // An entry packs node and item as node * 100 + item, so 1239 is node 12, item 39. An empty
    // field or one closed by a slash still fills its place with 0, 0.
    const Case cases[] = {
        {"3,101,205,1239", 3, {{1, 1}, {2, 5}, {12, 39}}},
        {"0,101:", 0, {}},
        {"2,101,205,307:", 2, {{1, 1}, {2, 5}}},
        {"3,101,,305:", 3, {{1, 1}, {0, 0}, {3, 5}}},
        {"3,101,205,307/", 3, {{1, 1}, {2, 5}, {0, 0}}},
        {" 1;101 ", 1, {{1, 1}}},
        {"-2,101:", -2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        OutputSeriesList l = ParseOutputSeriesLine(c.line);
        EXPECT_EQ(l.Count, c.count);
        ASSERT_EQ(l.Entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(l.Entries[i].Node, c.entries[i].first);
            EXPECT_EQ(l.Entries[i].Item, c.entries[i].second);
        }
    }
    std::string many = "35";
    // Codes run from 102 at i = 1 to 136 at i = 35, so the first beyond 30 is 132.
    for (int i = 1; i <= 35; ++i) many += "," + std::to_string(100 + i % 50 + 1);
    OutputSeriesList l = ParseOutputSeriesLine(many);
    EXPECT_EQ(l.Count, 30);
    EXPECT_EQ(l.Entries.size(), 30u);
    // The five beyond 30 are kept apart to be named; entries the count does not reach are not.
    ASSERT_EQ(l.Beyond.size(), 5u);
    EXPECT_EQ(l.Beyond[0].Node * 100 + l.Beyond[0].Item, 100 + 31 % 50 + 1);
    // substr(2) drops the two-digit count "35", so only the count changes while all 35 entries
    // stay.
    EXPECT_EQ(ParseOutputSeriesLine("31" + many.substr(2)).Beyond.size(), 1u);
    EXPECT_TRUE(ParseOutputSeriesLine("30" + many.substr(2)).Beyond.empty());
    for (const char* bad : {"", ":", "2,1.5,101:", "x,101:", "2,10a:"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseOutputSeriesLine(bad), hm::ConversionError);
    }
}
