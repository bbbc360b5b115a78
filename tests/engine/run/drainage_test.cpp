#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

#include "engine/kinds/junction_kind.h"
#include "engine/kinds/records_of_each_kind.h"
#include "engine/run/drainage.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "support/test_support.h"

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

// The nodes that `sequence` places before a node that drains into them, as "u->v".
std::vector<std::string> placedBeforeAnInflow(const std::vector<DownstreamLinks>& links,
                                              const std::vector<std::int32_t>& sequence) {
    const std::size_t n = links.empty() ? 0 : links.size() - 1;
    std::vector<std::size_t> place(n + 1, 0);
    for (std::size_t p = 0; p < sequence.size(); ++p) place[static_cast<std::size_t>(sequence[p])] = p + 1;
    std::vector<std::string> wrong;
    for (std::size_t u = 1; u <= n; ++u)
        for (std::int32_t k = 0; k < links[u].Count; ++k) {
            const std::int32_t v = links[u].Node[static_cast<std::size_t>(k)];
            if (v < 1 || static_cast<std::size_t>(v) > n) continue;
            if (place[static_cast<std::size_t>(v)] <= place[u]) wrong.push_back(std::to_string(u) + "->" + std::to_string(v));
        }
    return wrong;
}

}  // namespace

TEST(Drainage, SmallNetworks) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::int32_t>> links;
        std::vector<std::int32_t> sequence;
    };
    const Case cases[] = {
        {"no inflows", {{9999}, {9999}, {}}, {1, 2, 3}},
        {"chain with the flow", {{2}, {3}, {4}, {9999}}, {1, 2, 3, 4}},
        {"chain against the flow", {{9999}, {1}, {2}, {3}}, {4, 3, 2, 1}},
        // Node 1 takes nodes 2 and 4; node 4 waits for node 5, which waits for node 3.
        {"confluence numbered before a late branch", {{9999}, {1}, {5}, {1}, {4}}, {2, 3, 5, 4, 1}},
        {"two links to one node", {{3, 3}, {3}, {9999}}, {1, 2, 3}},
        {"two links to a node that waits for another inflow", {{3, 3}, {3}, {9999}, {2}, {4}}, {1, 5, 4, 2, 3}},
        // A treatment plant (node 1) whose bypass and overflow both go to node 3.
        {"bypass and overflow to one node", {{3, 3}, {4}, {9999}, {3}}, {1, 2, 4, 3}},
        // Node 3 feeds a cycle of nodes 1 and 2: it is opened at node 1, the node water enters.
        {"cycle fed from outside", {{2}, {1}, {1}}, {3, 1, 2}},
        {"links of 9000 and more are none", {{9000}, {9500}}, {1, 2}},
        {"link outside the project is passed over", {{7}, {0}, {-3}}, {1, 2, 3}},
        {"no nodes", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrainageResult r = OrderDrainage(network(c.links));
        EXPECT_TRUE(r.Complete);
        EXPECT_EQ(r.Sequence, c.sequence);
        EXPECT_TRUE(r.Waiting.empty());
    }
}

TEST(Drainage, CyclesThatNothingFeedsStayWaiting) {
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
        // Node 3 also takes node 2, which sits in a cycle with node 4: it waits below it.
        {"node below a cycle", {{3, 3}, {3, 4}, {9999}, {2}}, {1}, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrainageResult r = OrderDrainage(network(c.links));
        EXPECT_FALSE(r.Complete);
        EXPECT_EQ(r.Sequence, c.placed);
        EXPECT_EQ(r.Waiting, c.waiting);
    }
}

// Generated networks without cycles, up to the 799 nodes a project may hold, numbered at
// random (and so often against the flow): every node is placed once, after every node that
// drains into it. Trees, chains of confluences, splits to up to four nodes, two links to one
// node, links to no node and outside the project.
TEST(Drainage, UpstreamFirstForAnyNumberingOfGeneratedNetworks) {
    std::mt19937 gen(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = trial < 290 ? 1 + static_cast<int>(gen() % 80) : 799;
        // Node rank r drains only to higher ranks; rank r gets the number number[r].
        std::vector<std::int32_t> number(static_cast<std::size_t>(n));
        std::iota(number.begin(), number.end(), 1);
        if (trial % 3 == 1) std::reverse(number.begin(), number.end());  // against the flow
        if (trial % 3 == 2) std::shuffle(number.begin(), number.end(), gen);
        std::vector<DownstreamLinks> links(static_cast<std::size_t>(n) + 1);
        for (int r = 0; r < n; ++r) {
            DownstreamLinks& l = links[static_cast<std::size_t>(number[static_cast<std::size_t>(r)])];
            l.Count = 1 + static_cast<std::int32_t>(gen() % 4);
            for (std::int32_t k = 0; k < l.Count; ++k) {
                std::int32_t v = 9999;
                const auto pick = gen() % 10;
                if (r + 1 < n && pick < 5) {
                    // Mostly a near rank, so long chains form.
                    const int span = pick < 3 ? std::min(3, n - r - 1) : n - r - 1;
                    v = number[static_cast<std::size_t>(r + 1 + static_cast<int>(gen() % static_cast<unsigned>(span)))];
                } else if (pick == 5 && k > 0) {
                    v = l.Node[static_cast<std::size_t>(k - 1)];
                } else if (pick == 6) {
                    v = gen() % 2 ? n + 1 + static_cast<std::int32_t>(gen() % 5) : -1;
                }
                l.Node[static_cast<std::size_t>(k)] = v;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " nodes");
        const DrainageResult r = OrderDrainage(links);
        ASSERT_TRUE(r.Complete);
        std::vector<std::int32_t> sorted = r.Sequence;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::int32_t> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(sorted, all);
        EXPECT_EQ(placedBeforeAnInflow(links, r.Sequence), std::vector<std::string>{});
    }
}

// Generated networks with cycles: every node is placed or waits, once; a placed node is
// never placed before a node outside any cycle that drains into it.
TEST(Drainage, GeneratedNetworksWithCyclesPlaceEveryNodeOnce) {
    std::mt19937 gen(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 1 + static_cast<int>(gen() % 60);
        std::vector<DownstreamLinks> links(static_cast<std::size_t>(n) + 1);
        for (int u = 1; u <= n; ++u) {
            DownstreamLinks& l = links[static_cast<std::size_t>(u)];
            l.Count = 1 + static_cast<std::int32_t>(gen() % 3);
            for (std::int32_t k = 0; k < l.Count; ++k) {
                std::int32_t v = gen() % 3 == 0 ? 9999 : 1 + static_cast<std::int32_t>(gen() % static_cast<unsigned>(n));
                if (v == u) v = 9999;
                l.Node[static_cast<std::size_t>(k)] = v;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const DrainageResult r = OrderDrainage(links);
        std::vector<std::int32_t> every = r.Sequence;
        every.insert(every.end(), r.Waiting.begin(), r.Waiting.end());
        std::sort(every.begin(), every.end());
        std::vector<std::int32_t> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(every, all);
        EXPECT_EQ(r.Complete, r.Waiting.empty());
        // Nodes that nothing drains into come first.
        for (std::size_t p = 1; p < r.Sequence.size(); ++p) {
            bool fed = false, prevFed = false;
            for (int u = 1; u <= n; ++u)
                for (std::int32_t k = 0; k < links[static_cast<std::size_t>(u)].Count; ++k) {
                    const std::int32_t v = links[static_cast<std::size_t>(u)].Node[static_cast<std::size_t>(k)];
                    fed = fed || v == r.Sequence[p];
                    prevFed = prevFed || v == r.Sequence[p - 1];
                }
            EXPECT_FALSE(prevFed && !fed) << "node " << r.Sequence[p] << " after a fed node";
        }
    }
}

// A drain, bypass, spill or diversion ends only at a node that takes water: a link to a node
// whose kind's row has no receive, to a number that makes no node, or to a number outside the
// project is named with its node file and editor line, and passed over; a link to a node that
// takes water, or to 9999 (no node), says nothing. The kinds are every kind row.
TEST(Drainage, ALinkToANodeThatTakesNoWaterIsNamed) {
    // A kind code no row has, as a kind only the node pages open is held.
    NodeKind noRow{};
    for (std::int32_t code = 0; code <= kMaxNodeKindCode; ++code)
        if (!NodeKindRowOf(static_cast<NodeKind>(code))) {
            noRow = static_cast<NodeKind>(code);
            break;
        }
    ASSERT_EQ(NodeKindRowOf(noRow), nullptr);
    struct Case {
        std::string name;
        NodeKind targetKind;      // the kind of node 2
        std::int32_t drainTo;     // node 1's drain
        std::string message;      // empty: none
    };
    const std::string where = "jn_a.txt " + hm::LineName(hm::nodefile::head::drainTo) + ": ";
    std::vector<Case> cases;
    for (const NodeKindRow* row : NodeKindRows()) {
        if (!row->Create) continue;
        const std::string name(row->Name);
        const bool vowel = std::string("aeiou").find(name.front()) != std::string::npos;
        cases.push_back({"to a " + name + " node", row->Kind, 2,
                         KindTakesWater(*row) ? std::string()
                                              : where + "node 2 (b_node) is " + (vowel ? "an " : "a ") + name +
                                                    " node, which takes no water - the link is passed over"});
    }
    cases.push_back({"to a number of a kind only the pages open", noRow, 3,
                     where + "node 3 (ops_c) is of a kind only the node pages open, which takes no water - the "
                             "link is passed over"});
    cases.push_back({"to a number past the project", noRow, 4,
                     where + "node 4 is not in the project - the link is passed over"});
    cases.push_back({"to node 0", noRow, 0, where + "node 0 is not in the project - the link is passed over"});
    cases.push_back({"to no node", noRow, kNoNode, ""});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        hm::RecordingMessageSink messages;
        hm::ScopedMessageSink scoped{messages};
        std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind();
        ctx->ProjectFolder = dir.path().string();
        ctx->FeatureCount = 3;
        // Node 1: a second junction record, draining to the case's node.
        kJunctionKindRow.Links.AddDefault(*ctx);
        JunctionRecords(*ctx).back().drainTo = c.drainTo;
        ctx->Features.Kind[1] = kJunctionKindRow.Kind;
        ctx->Features.KindIndex[1] = static_cast<std::int32_t>(JunctionRecords(*ctx).size()) - 1;
        ctx->Features.FileName[1] = "jn_a.txt";
        ctx->Features.Kind[2] = c.targetKind;
        ctx->Features.KindIndex[2] = 0;
        ctx->Features.FileName[2] = "b_node.txt";
        ctx->Features.Kind[3] = noRow;
        ctx->Features.FileName[3] = "ops_c.txt";
        BuildPhaseNodeLists(*ctx);
        ASSERT_NO_THROW(BuildDrainageSequence(*ctx));
        std::vector<std::string> expected;
        if (!c.message.empty()) expected.push_back(c.message);
        // Node 2's own default links are no part of the case.
        std::vector<std::string> said;
        for (const std::string& t : messages.texts)
            if (t.starts_with("jn_a.txt")) said.push_back(t);
        EXPECT_EQ(said, expected);
    }
}
