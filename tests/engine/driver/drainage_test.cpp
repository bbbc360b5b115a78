#include <gtest/gtest.h>

#include "engine/driver/drainage.h"

using namespace hm::engine;

namespace {

// links[u] = the downstream nodes of node u (9999 = none); node count = links.size().
std::vector<DownstreamLinks> network(const std::vector<std::vector<std::int32_t>>& links) {
    std::vector<DownstreamLinks> out(links.size() + 1);
    for (std::size_t u = 0; u < links.size(); ++u) {
        out[u + 1].Count = static_cast<std::int32_t>(links[u].size());
        for (std::size_t k = 0; k < links[u].size(); ++k) out[u + 1].Node[k] = links[u][k];
    }
    return out;
}

}  // namespace

TEST(Drainage, OrderOfThePasses) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int32_t>> links;
        std::vector<std::int32_t> sequence;
    };
    const Case cases[] = {
        {"no inflows", {{9999}, {9999}, {}}, {1, 2, 3}},
        {"chain with the flow", {{2}, {3}, {4}, {9999}}, {1, 2, 3, 4}},
        {"chain against the flow", {{9999}, {1}, {2}, {3}}, {4, 3, 2, 1}},
        {"repeated subtraction", {{9999}, {1}, {5}, {1}, {4}}, {2, 3, 5, 1, 4}},
        {"loop fed from outside", {{2}, {1}, {1}}, {3, 1, 2}},
        {"two links to one node", {{3, 3}, {3}, {9999}}, {1, 2, 3}},
        // Node 1 names node 3 twice and takes its count from 1 to -1 on the second pass:
        // node 3 is placed all the same, after node 2 that also drains into it.
        {"two links to a node that waits for another inflow", {{3, 3}, {3}, {9999}, {2}, {4}}, {1, 5, 4, 2, 3}},
        // A treatment plant (node 1) whose bypass and overflow both go to node 3.
        {"bypass and overflow to one node", {{3, 3}, {4}, {9999}, {3}}, {1, 2, 4, 3}},
        {"links of 9000 and more are none", {{9000}, {9500}}, {1, 2}},
        {"link outside the project is passed over", {{7}, {0}, {-3}}, {1, 2, 3}},
        {"no nodes", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrainageResult r = OrderDrainage(network(c.links));
        EXPECT_TRUE(r.Complete);
        EXPECT_EQ(r.Sequence, c.sequence);
    }
}

TEST(Drainage, PassesEndWhenNothingMoves) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int32_t>> links;
        std::vector<std::int32_t> placed;
        std::vector<std::int32_t> waiting;
    };
    const Case cases[] = {
        // Two nodes that drain into each other and that nothing else reaches.
        {"true cycle", {{2}, {1}, {9999}}, {3}, {1, 2}},
        {"node draining to itself", {{1}, {9999}}, {2}, {1}},
        // Node 3's count steps over 0 and it is placed; its third inflow comes from node 2,
        // which sits in a cycle with node 4 and stays waiting.
        {"cycle beside a count stepping over zero", {{3, 3}, {3, 4}, {9999}, {2}}, {1, 3}, {2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrainageResult r = OrderDrainage(network(c.links));
        EXPECT_FALSE(r.Complete);
        EXPECT_EQ(r.Sequence, c.placed);
        EXPECT_EQ(r.Waiting, c.waiting);
    }
}
