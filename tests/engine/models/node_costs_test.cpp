// The cost line read into one node's costs: the values each kind maps onto its record.

#include "engine/models/node_costs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/messages.h"

using namespace hm::engine;

// Each line is read with a sink installed, then both the costs and the exact list of messages are
// compared, so a value dropped in silence is told apart from one refused with a report.
TEST(NodeCosts, ReadsEveryValueWithItsThresholds) {
    struct Case {
        const char* line;
        // Filled by position in the rows below, so a change in the order of the fields of
        // NodeCosts shifts the expected values.
        NodeCosts expected;
        std::vector<std::string> messages;
    };
    // Yearly amounts become daily ones over 365.25 days: 365.25 gives 1, and 1000 with neither
    // life nor interest is charged whole to one year, 1000 / 365.25 = 2.73785.
    const Case cases[] = {
        {"none", {}, {}},
        {"0", {}, {}},
        {"sp2.5;sd3;op0.4;wp1.5;wd12;hd2;sf4;wf5;md6:", {0.0f, 2.5f, 3, 0.4f, 1.5f, 12.0f, 2, 4, 5, 6}, {}},
        // Below the smallest meaningful sizes: nothing; set numbers outside 0 to 10: none,
        // each reported.
        {"sp0.0000005;op0.000005;wp0.000005;wd0.000005;sd11;hd10.95;md-3:", {},
         {"Code - Set number 11 of code sd is not 0 to 10 - the default is used",
          "Code - Set number 11 of code hd is not 0 to 10 - the default is used",
          "Code - Set number -2 of code md is not 0 to 10 - the default is used"}},
        {"mn365.25:", {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"cc1000:", {2.73785f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {"Life - Life of capital missing (Error I2)", "Life - Missing interest rate - (error I2)"}},
        {"xx4;sp1:", {0, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0}, {"Code - Incorrect or Missing Identifier 'xx'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        hm::RecordingMessageSink sink;
        hm::setMessageSink(&sink);
        const NodeCosts n = ReadNodeCosts(c.line, "Code - ", "Life - ");
        // The sink is a local of this pass, so it is taken out before it goes out of scope.
        hm::setMessageSink(nullptr);
        EXPECT_NEAR(n.DailyAssetCost, c.expected.DailyAssetCost, 1e-4f);
        EXPECT_FLOAT_EQ(n.SalePrice, c.expected.SalePrice);
        EXPECT_EQ(n.SalePriceSet, c.expected.SalePriceSet);
        EXPECT_FLOAT_EQ(n.OperatingCostPerKl, c.expected.OperatingCostPerKl);
        EXPECT_FLOAT_EQ(n.EnergyPerKl, c.expected.EnergyPerKl);
        EXPECT_FLOAT_EQ(n.DailyEnergy, c.expected.DailyEnergy);
        EXPECT_EQ(n.DailyEnergySet, c.expected.DailyEnergySet);
        EXPECT_EQ(n.SummerDailyEnergySet, c.expected.SummerDailyEnergySet);
        EXPECT_EQ(n.WinterDailyEnergySet, c.expected.WinterDailyEnergySet);
        EXPECT_EQ(n.MonthlyEnergySet, c.expected.MonthlyEnergySet);
        // Compares the whole list: an extra message, a missing one or another order fails.
        EXPECT_EQ(sink.texts, c.messages);
    }
}

TEST(NodeCosts, AnnualisedWithoutInterestIsNeverNaN) {
    // Costs too small for the missing-interest path used to meet a recovery factor of 0/0.
    for (CostRules rules : {CostRules{}, kAquiferCostRules}) {
        // The interest is left out, given as 0 and given as 0.005, each with a tiny cost.
        for (const char* line : {"cc0.00005;cl10:", "ii0;cc0.00005;cl10:", "ii0.005;rc0.00004;rl4:"}) {
            SCOPED_TRACE(line);
            hm::RecordingMessageSink sink;
            hm::setMessageSink(&sink);
            const NodeCosts n = ReadNodeCosts(line, "Code - ", "Life - ", rules);
            hm::setMessageSink(nullptr);
            EXPECT_TRUE(std::isfinite(n.DailyAssetCost));
            EXPECT_GE(n.DailyAssetCost, 0.0f);
            // Tight enough to show the spreading over the life: 0.00005 charged to a single year
            // would be 1.37e-7 a day and fail, while a tenth of it, 1.37e-8, passes.
            EXPECT_LT(n.DailyAssetCost, 1e-7f);
        }
    }
}
