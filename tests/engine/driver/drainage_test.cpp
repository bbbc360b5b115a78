#include <gtest/gtest.h>

#include <random>
#include <string>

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

namespace {

// The passes as first written: every waiting node goes through the whole sequence placed so
// far on every pass, link by link. Quadratic in the sequence per pass; kept here as the
// reference the engine's ordering must match exactly.
DrainageResult orderByScanningPasses(const std::vector<DownstreamLinks>& links) {
    DrainageResult r;
    const std::size_t n = links.empty() ? 0 : links.size() - 1;
    auto valid = [n](std::int32_t v) { return v >= 1 && static_cast<std::size_t>(v) <= n; };
    std::vector<std::int32_t> inflow(n + 1, 0);
    for (std::size_t u = 1; u <= n; ++u)
        for (std::int32_t k = 0; k < links[u].Count; ++k)
            if (valid(links[u].Node[static_cast<std::size_t>(k)]))
                ++inflow[static_cast<std::size_t>(links[u].Node[static_cast<std::size_t>(k)])];
    std::vector<std::int32_t> waiting;
    for (std::size_t w = 1; w <= n; ++w)
        (inflow[w] == 0 ? r.Sequence : waiting).push_back(static_cast<std::int32_t>(w));
    std::vector<bool> placed(waiting.size(), false);
    std::size_t left = waiting.size();
    while (left > 0) {
        bool progress = false;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (placed[i]) continue;
            std::int32_t& count = inflow[static_cast<std::size_t>(waiting[i])];
            for (std::size_t p = 0; p < r.Sequence.size(); ++p) {
                const DownstreamLinks& l = links[static_cast<std::size_t>(r.Sequence[p])];
                for (std::int32_t k = 0; k < l.Count; ++k) {
                    if (l.Node[static_cast<std::size_t>(k)] != waiting[i]) continue;
                    if (count > 0) progress = true;
                    --count;
                }
                if (count <= 0) {
                    r.Sequence.push_back(waiting[i]);
                    placed[i] = true;
                    --left;
                    progress = true;
                    break;
                }
            }
        }
        if (!progress) break;
    }
    for (std::size_t i = 0; i < waiting.size(); ++i)
        if (!placed[i]) r.Waiting.push_back(waiting[i]);
    r.Complete = r.Waiting.empty();
    return r;
}

}  // namespace

// Generated networks of every shape the passes meet: trees numbered against the flow, nodes
// named twice by one upstream node, splits to two or more nodes, cycles, links to no node or
// outside the project, up to the 799 nodes a project may hold.
TEST(Drainage, SameOrderAsScanningPassesOnGeneratedNetworks) {
    std::mt19937 gen(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = trial < 390 ? 1 + static_cast<int>(gen() % 60) : 799;
        std::vector<DownstreamLinks> links(static_cast<std::size_t>(n) + 1);
        const int shape = trial % 4;
        for (int u = 1; u <= n; ++u) {
            DownstreamLinks& l = links[static_cast<std::size_t>(u)];
            l.Count = 1 + static_cast<std::int32_t>(gen() % 4);
            for (std::int32_t k = 0; k < l.Count; ++k) {
                std::int32_t v = 9999;
                const auto pick = static_cast<unsigned>(gen() % 10);
                if (shape == 0 && pick < 7 && u > 1) v = 1 + static_cast<std::int32_t>(gen() % (u - 1));  // against the flow
                else if (shape == 1 && pick < 6 && u < n) v = u + 1 + static_cast<std::int32_t>(gen() % (n - u));
                else if (shape == 2 && pick < 8) v = 1 + static_cast<std::int32_t>(gen() % n);  // cycles likely
                else if (shape == 3 && pick < 5) v = k > 0 ? l.Node[static_cast<std::size_t>(k - 1)] : 1 + static_cast<std::int32_t>(gen() % n);
                else if (pick == 9) v = gen() % 2 ? n + 1 + static_cast<std::int32_t>(gen() % 5) : -1;
                if (v == u) v = 9999;
                l.Node[static_cast<std::size_t>(k)] = v;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const DrainageResult expected = orderByScanningPasses(links);
        const DrainageResult got = OrderDrainage(links);
        EXPECT_EQ(got.Sequence, expected.Sequence);
        EXPECT_EQ(got.Waiting, expected.Waiting);
        EXPECT_EQ(got.Complete, expected.Complete);
    }
}
