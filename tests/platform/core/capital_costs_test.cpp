// The capital rule both programs hold costs to: which costs lack a life, and whether the set
// lacks an interest rate, at and beside each threshold.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/capital_costs.h"

namespace hm {
namespace {

// Each entry of costs is an amount and then its life in years. withoutLife holds indices from 0
// into costs, in ascending order: with lives 0, 5 and 0 it is {0, 2}.
struct ShortfallCase {
    const char* what;
    std::vector<CapitalCost> costs;
    double interest;
    std::vector<std::size_t> withoutLife;
    bool withoutInterest;
};

TEST(CapitalCosts, ShortfallAtAndBesideEachThreshold) {
    // The cost limit is exclusive, while the life and interest limits are inclusive. Interest is
    // judged on the sum of the costs: 0.00006 + 0.00004 only reaches 0.0001, and 100 - 100 leaves
    // 0, so neither set needs a rate.
    const ShortfallCase cases[] = {
        {"a complete set", {{250000.0, 40.0}, {5000.0, 10.0}}, 0.05, {}, false},
        {"no costs need nothing", {{0.0, 0.0}, {0.0, 0.0}}, 0.0, {}, false},
        {"a cost of 0.0001 needs no life", {{0.0001, 0.0}}, 0.05, {}, false},
        {"a cost just above 0.0001 does", {{0.00011, 0.0}}, 0.05, {0}, false},
        {"a life of 0.001 years is one", {{100.0, 0.001}}, 0.05, {}, false},
        {"a life below it is none", {{100.0, 0.0009}}, 0.05, {0}, false},
        {"each cost without its life, in place", {{100.0, 0.0}, {50.0, 5.0}, {20.0, 0.0}}, 0.05, {0, 2}, false},
        {"an interest of 0.0001 is one", {{100.0, 5.0}}, 0.0001, {}, false},
        {"an interest below it is none", {{100.0, 5.0}}, 0.00009, {}, true},
        {"costs in all of 0.0001 need no interest", {{0.00006, 1.0}, {0.00004, 1.0}}, 0.0, {}, false},
        {"a refund counts against the costs", {{100.0, 5.0}, {-100.0, 5.0}}, 0.0, {}, false},
        {"no life and no interest", {{100.0, 0.0}}, 0.0, {0}, true},
    };
    for (const ShortfallCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CapitalShortfall s = CapitalCostShortfall(c.costs, c.interest);
        // Compares order as well as content, so the same indices in another order would fail.
        EXPECT_EQ(s.withoutLife, c.withoutLife);
        EXPECT_EQ(s.withoutInterest, c.withoutInterest);
    }
}

}  // namespace
}  // namespace hm
