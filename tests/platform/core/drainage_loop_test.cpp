// Loops of drainage links as both programs find them: every loop found, whatever the node
// that starts it or the links fed from outside, and none among links that only meet; the
// loop a new link would close; and the words that refuse a loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/drainage_loop.h"

namespace hm {
namespace {

using Links = std::vector<DrainageLink>;

// Whether `loop` is a closed walk over links of `links`, each link once.
bool closesOver(const Links& loop, const Links& links) {
    if (loop.empty()) return false;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        if (loop[k].to != loop[(k + 1) % loop.size()].from) return false;
        if (std::find(links.begin(), links.end(), loop[k]) == links.end()) return false;
        for (std::size_t j = 0; j < k; ++j)
            if (loop[j] == loop[k]) return false;
    }
    return true;
}

TEST(DrainageLoop, FoundWhereverTheLinksCloseOne) {
    struct Case {
        const char* what;
        Links links;
        Links loop;  // the loop expected; empty for none
    };
    const Case cases[] = {
        {"no links", {}, {}},
        {"a chain", {{1, 18, 2}, {2, 18, 3}}, {}},
        {"two branches meeting", {{1, 18, 3}, {2, 18, 3}, {3, 18, 4}, {1, 19, 4}}, {}},
        {"a node draining to itself", {{1, 18, 2}, {2, 19, 2}}, {{2, 19, 2}}},
        {"two nodes into each other", {{1, 18, 2}, {2, 18, 1}}, {{1, 18, 2}, {2, 18, 1}}},
        {"a loop fed from outside", {{3, 18, 1}, {1, 18, 2}, {2, 18, 1}}, {{1, 18, 2}, {2, 18, 1}}},
        {"a loop entered at a higher node", {{1, 18, 5}, {5, 18, 4}, {4, 19, 5}}, {{5, 18, 4}, {4, 19, 5}}},
        {"a loop through a second outlet", {{7, 18, 11}, {11, 18, 1}, {11, 19, 7}}, {{7, 18, 11}, {11, 19, 7}}},
        {"three nodes, numbered against the flow", {{3, 20, 2}, {2, 18, 1}, {1, 21, 3}},
         {{1, 21, 3}, {3, 20, 2}, {2, 18, 1}}},
        {"a loop below a branch that closes none", {{1, 18, 2}, {1, 19, 3}, {3, 18, 4}, {4, 18, 3}},
         {{3, 18, 4}, {4, 18, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Links found = FindDrainageLoop(c.links);
        EXPECT_EQ(found, c.loop);
        if (!c.loop.empty()) {
            EXPECT_TRUE(closesOver(found, c.links));
        }
    }
}

TEST(DrainageLoop, ALinkClosesALoopWhenItsTargetDrainsBackToItsSource) {
    struct Case {
        const char* what;
        Links links;
        DrainageLink added;
        Links loop;
    };
    const Links chain{{1, 18, 2}, {2, 18, 3}, {3, 19, 4}};
    const Case cases[] = {
        {"down the chain", chain, {1, 19, 4}, {}},
        {"from a node outside", chain, {5, 18, 1}, {}},
        {"to itself", chain, {2, 19, 2}, {{2, 19, 2}}},
        {"back to the top", chain, {4, 18, 1}, {{4, 18, 1}, {1, 18, 2}, {2, 18, 3}, {3, 19, 4}}},
        {"by the fewest links", {{1, 18, 2}, {2, 18, 3}, {1, 19, 3}}, {3, 18, 1}, {{3, 18, 1}, {1, 19, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Links loop = DrainageLoopClosedBy(c.links, c.added);
        EXPECT_EQ(loop, c.loop);
        // Whatever loop the link closes, the links with it hold one.
        Links with = c.links;
        with.push_back(c.added);
        EXPECT_EQ(FindDrainageLoop(with).empty(), c.loop.empty());
    }
}

TEST(DrainageLoop, TheMessageNamesEachNodeItsFileAndItsLine) {
    const auto fileOf = [](std::int32_t node) { return "n" + std::to_string(node) + ".txt"; };
    EXPECT_EQ(DrainageLoopMessage(Links{{2, 19, 2}}, fileOf), "Node 2 drains to itself (n2.txt line 20)");
    // Told from the lowest-numbered node, whichever link the loop was found from.
    const std::string told =
        "Drainage loop: node 3 (n3.txt line 22) drains to node 7 (n7.txt line 19), which drains to node 11 "
        "(n11.txt line 20), which drains to node 3 again - water would go round the loop at every sub-step";
    EXPECT_EQ(DrainageLoopMessage(Links{{7, 18, 11}, {11, 19, 3}, {3, 21, 7}}, fileOf), told);
    EXPECT_EQ(DrainageLoopMessage(Links{{11, 19, 3}, {3, 21, 7}, {7, 18, 11}}, fileOf), told);
}

}  // namespace
}  // namespace hm
