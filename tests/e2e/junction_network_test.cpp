// The engine run on a small network of junctions: the drainage order it finds and the
// set-up trace it writes.

#include <gtest/gtest.h>

#include "support/e2e_project.h"

namespace {

// Node 1 receives nodes 2 and 3, so it comes after them.
const std::string kJunctionsTrace = "Drainage Path Sequence\r\n2\r\n3\r\n1\r\n"
                                    "Supply Path Sequence\r\nnumber of nodes being supplied = 0\r\nnodesupplied,weight\r\n";

}  // namespace

TEST(JunctionNetwork, RunsAndWritesTheSetUpTrace) {
    struct Case {
        const char* name;
        std::vector<std::string> source;  // source.txt, none when empty
    };
    // A junction can neither supply nor be supplied: a supply link between two is kept, its
    // node never enters the supply sequence, and the run completes.
    const Case cases[] = {{"no supply links", {}}, {"a supply link between junctions", {"1", "2,1,1,1.00:"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("junctions");
        if (!c.source.empty()) p.write("source.txt", c.source);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 0) << result.status << result.messages;
        EXPECT_EQ(result.status, "Program completed correctly\n");
        EXPECT_EQ(p.read("asetup.csv"), kJunctionsTrace);
    }
}

TEST(JunctionNetwork, RefusesWhatItCannotRunYet) {
    struct Case {
        const char* name;
        const char* northTo;  // line 18 of jn_north.txt
        const char* southTo;  // line 18 of jn_south.txt, unchanged when null
        const char* status;
    };
    const Case cases[] = {
        // Two junctions that drain into each other and nothing else.
        {"a cycle", "2", "1", "Drainage path cannot be ordered - nodes still waiting: 1 2\n"},
        {"a node draining to itself", "1", nullptr, "Node 1 drains to itself\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::E2eProject p("junctions");
        p.write("features.txt", {"2", "jn_north.txt", "jn_south.txt"});
        p.setLine("jn_north.txt", 18, c.northTo);
        if (c.southTo) p.setLine("jn_south.txt", 18, c.southTo);
        const hmtest::EngineRunResult result = p.run();
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.status, c.status);
    }
}
