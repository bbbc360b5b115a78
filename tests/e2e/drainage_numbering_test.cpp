// One generated network of catchments draining into a chain of confluence junctions, numbered
// once with the flow and once against it: the drainage sequence puts every node after the
// nodes that drain into it whatever the numbering, so the outlet passes on the same water, and
// every balance closes in both.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bench/network_project.h"
#include "support/e2e_project.h"

namespace {

constexpr int kOutflowItem = 2;

struct NumberedRun {
    hmtest::AuditReport report;
    double outletTotal = 0.0;
    double junctionTotals = 0.0;  // every junction's outflow, summed
};

NumberedRun runNumbered(hm::bench::NetworkShape shape, bool againstFlow) {
    shape.AgainstFlow = againstFlow;
    // The generated project is the fixture's project folder: data/proj.
    const hmtest::E2eProject p("");
    hm::bench::WriteNetworkProject(p.root() / "data", shape);
    hmtest::DailySeries series;
    NumberedRun run;
    run.report = p.audit(&series);
    for (std::int32_t k = 1; k <= shape.Junctions; ++k) {
        const int node = hm::bench::JunctionNodeNumber(shape, k);
        double total = 0.0;
        for (double v : series.values.at({node, kOutflowItem})) total += v;
        run.junctionTotals += total;
        if (k == shape.Junctions) run.outletTotal = total;
    }
    return run;
}

TEST(DrainageNumbering, OutletTotalsAgreeWithAndAgainstTheFlow) {
    struct Case {
        const char* name;
        std::int32_t catchments, junctions, subSteps;
    };
    const Case cases[] = {{"one sub-step", 30, 10, 1}, {"24 sub-steps", 12, 6, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hm::bench::NetworkShape shape;
        shape.Catchments = c.catchments;
        shape.Junctions = c.junctions;
        shape.Years = 1;
        shape.SubSteps = c.subSteps;
        const NumberedRun with = runNumbered(shape, false);
        const NumberedRun against = runNumbered(shape, true);
        for (const NumberedRun* run : {&with, &against}) {
            EXPECT_EQ(run->report.nodesChecked, c.catchments + c.junctions);
            EXPECT_GT(run->report.daysChecked, 300);
            EXPECT_TRUE(run->report.failures.empty()) << run->report.failureText();
            EXPECT_EQ(run->report.rulesSeen(), std::vector<std::string>{});
        }
        ASSERT_GT(with.outletTotal, 0.0);
        // The same water in a different order of 32-bit additions.
        EXPECT_NEAR(against.outletTotal, with.outletTotal, 1e-5 * with.outletTotal);
        EXPECT_NEAR(against.junctionTotals, with.junctionTotals, 1e-5 * with.junctionTotals);
    }
}

}  // namespace
