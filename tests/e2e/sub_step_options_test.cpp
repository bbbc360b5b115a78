// The options of the kinds that act by the hour or by the day hand on the same water at every
// sub-step count: the example with one option set, run at 1, 4 and 24 sub-steps a day of its
// daily records. A junction's groundwater split keeps each store's discharge index over a day;
// a junction's loss model takes its day over the day's sub-steps, by the hour, so its wetness
// holds back a day's later hours alike; routing by a table (a catchment's reach, a junction's
// reach, a store's outlet) makes a call of the table's hourly flow for every hour; an aquifer's
// extraction cap and base recharge are an hour's amount and its natural recharge works by the
// hour, its wetness holding back the later hours and draining by the hour. Each case's column
// stands at 4 and 24 sub-steps within 1 % or 1 kL a year of the same project at 1 sub-step;
// where a case's option sets the figure apart from the rest of the example, the column also
// stands at 24 sub-steps at the figure the case gives (within 0.1 %). Every run's balances close
// under the continuity audit.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/project_files.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/example_project.h"

namespace {

namespace nf = hm::nodefile;
using Col = hm::summary::Column;

// A line of a node file of the example and the text it is given. A text naming a FEVA file
// of the project (ending ".fev") becomes the file's full path.
struct Edit {
    std::string file;
    std::size_t line;
    std::string text;
};

// A node's summary column and, where the case's option sets it apart from the rest of the
// example, the figure it gives at 24 sub-steps (a year of the example's assessed years). A
// column that a node upstream moves has no such figure: it is judged against the same project
// at 1 sub-step alone, so a node fed into the example leaves the case standing.
struct Figure {
    std::string node;
    Col column;
    std::optional<double> at24 = std::nullopt;
};

struct OptionCase {
    std::string name;
    std::vector<Edit> edits;
    std::vector<Figure> figures;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// The FEVA files the cases route by: a reach table whose hourly flow rises to 200 kL at
// 2,000 kL held and stays there, the same capped at 0.01 cumecs (36 kL an hour), a reach table of an hour's flow of 2 % of what it holds,
// and a store's table whose hourly outlet flow rises above the full volume (2,500,000 kL).
void writeTables(const hmtest::E2eProject& p) {
    p.write("reach_capped.fev",
            {"*FEVA reach", "routing table", "kL,m,kL,m2", "3", "0,0,0,0", "200,1,2000,0", "200,2,1000000,0"});
    p.write("reach_cumecs.fev",
            {"*FEVA reach", "routing table", "cumecs,m,kL,m2", "3", "0,0,0,0", "0.01,1,2000,0", "0.01,2,1000000,0"});
    p.write("reach_linear.fev", {"*FEVA reach", "routing table", "kL,m,kL,m2", "2", "0,0,0,0", "1000,1,50000,0"});
    p.write("store.fev", {"*FEVA store", "store table", "kl/h,m,kL,m2,kl/h", "4", "0,0,0,0,0", "0,10,2500000,500000,0",
                          "500,12,3000000,600000,0", "5000,15,5000000,800000,0"});
}

// An extraction limit of 2 kL an hour in every month.
const std::string kCapOf2 = "2,1,1,1,1,1,1,1,1,1,1,1,1:";

std::vector<OptionCase> optionCases() {
    const std::string aquifer = std::to_string(hmtest::exampleNodeNumber("aq_bore.txt"));
    return {
        // The example as shipped: jn_north's split (discharge indices 0) hands on each day's
        // inflow whole, so the weir's diverted branch and the wetland below it stand alike.
        {"the example", {}, {{"jn_south", Col::nodeInflow}, {"wt_marsh", Col::nodeOutflow}}},
        // jn_north's split keeping 0.5, 0.8 and 0.95 of its stores a day.
        {"a junction's split keeping part of its stores",
         {{"jn_north.txt", nf::junction::rechargeFraction1, "0.3"},
          {"jn_north.txt", nf::junction::rechargeFraction2, "0.3"},
          {"jn_north.txt", nf::junction::dischargeIndex1, "0.5"},
          {"jn_north.txt", nf::junction::dischargeIndex2, "0.8"},
          {"jn_north.txt", nf::junction::dischargeIndex3, "0.95"}},
         {{"jn_north", Col::nodeOutflow, 2134468.5}, {"jn_south", Col::nodeInflow, 175521.5}}},
        // jn_north's loss model alone, 1,000 kL a day.
        {"a junction's loss model",
         {{"jn_north.txt", nf::junction::junctionFlags, "4"},
          {"jn_north.txt", nf::junction::baseRecharge, "1000"},
          {"jn_north.txt", nf::junction::minDailyLoss, "1000"}},
         {{"jn_north", Col::lossReuse, 273778.1}, {"jn_north", Col::nodeOutflow, 1868484.0}}},
        // The loss model with its wetness: 2,000 kL a day less half of what the ground holds,
        // at least 100, the ground draining by half a day. Within a day the wetness grows by
        // the hour and holds back the later hours.
        {"a junction's loss model held back by its wetness",
         {{"jn_north.txt", nf::junction::junctionFlags, "12"},
          {"jn_north.txt", nf::junction::baseRecharge, "2000"},
          {"jn_north.txt", nf::junction::wetnessFactor, "0.5"},
          {"jn_north.txt", nf::junction::drainDecay, "0.5"},
          {"jn_north.txt", nf::junction::minDailyLoss, "100"}},
         {{"jn_north", Col::lossReuse, 316258.0}, {"jn_north", Col::nodeOutflow, 1826003.7}}},
        // ct_rural's reach by a table that lets 200 kL an hour out: 24 x 200 a day.
        {"a catchment's reach by a capped table",
         {{"ct_rural.txt", nf::head::fevaFile, "reach_capped.fev"}, {"ct_rural.txt", nf::catchment::routing, "8,0,0,0,0:"}},
         {{"ct_rural", Col::nodeOutflow, 1752960.0}}},
        {"a catchment's reach by a linear table",
         {{"ct_rural.txt", nf::head::fevaFile, "reach_linear.fev"}, {"ct_rural.txt", nf::catchment::routing, "8,0,0,0,0:"}},
         {{"ct_rural", Col::nodeOutflow, 2140454.4}, {"ct_rural", Col::storeChange, 8223.8}}},
        {"a junction's reach by a linear table",
         {{"jn_north.txt", nf::head::fevaFile, "reach_linear.fev"}, {"jn_north.txt", nf::junction::junctionFlags, "64"}},
         {{"jn_north", Col::nodeOutflow, 2137293.7}}},
        // The same table in cumecs on a run of daily records: 0.01 cumecs is 36 kL an hour.
        {"a junction's reach by a table in cumecs",
         {{"jn_north.txt", nf::head::fevaFile, "reach_cumecs.fev"}, {"jn_north.txt", nf::junction::junctionFlags, "64"}},
         {{"jn_north", Col::nodeOutflow, 36.0 * 24.0 * 365.2}}},
        {"a store's outlet by its table",
         {{"rs_main.txt", nf::head::fevaFile, "store.fev"},
          {"rs_main.txt", nf::store::volumeArea, "2,0,0,0,0,0,0:"},
          {"rs_main.txt", nf::store::spillOutlet, "8,0,0,0:"}},
         {{"rs_main", Col::nodeOutflow}, {"rs_main", Col::storeChange}}},
        // aq_bore wanting 100 kL a day, at most 2 kL an hour. Its supply out holds what the
        // example's supply links draw from it besides, which the water reaching the nodes they
        // feed moves: it is judged against 1 sub-step alone (the cap's amount at each count is
        // the aquifer model's test, AquiferStep.OwnExtractionIsCappedByTheMonth).
        {"an aquifer's extraction cap",
         {{"aq_bore.txt", nf::aquifer::scheduledExtraction, "36500,0:"}, {"aq_bore.txt", nf::aquifer::extractionCap, kCapOf2}},
         {{"aq_bore", Col::supplyOut}}},
        // ct_rural draining into aq_bore, which recharges 100 kL an hour of it.
        {"an aquifer's managed recharge",
         {{"ct_rural.txt", nf::head::drainTo, aquifer}, {"aq_bore.txt", nf::aquifer::rechargeLine, "1,100,0,0,0,0:"}},
         {{"aq_bore", Col::storeChange, 493713.5}, {"aq_bore", Col::nodeOutflow, 1568552.9}}},
        // The same with natural recharge: a fifth of the inflow and 100 kL an hour.
        {"an aquifer's natural recharge",
         {{"ct_rural.txt", nf::head::drainTo, aquifer}, {"aq_bore.txt", nf::aquifer::rechargeLine, "2,100,0.2,0,0.1,0:"}},
         {{"aq_bore", Col::storeChange, 895033.4}, {"aq_bore", Col::nodeOutflow, 1167232.7}}},
        // The same with the wetness holding back a hundredth of itself an hour.
        {"an aquifer's natural recharge held back by its wetness",
         {{"ct_rural.txt", nf::head::drainTo, aquifer}, {"aq_bore.txt", nf::aquifer::rechargeLine, "2,100,0.2,0.01,0.1,0:"}},
         {{"aq_bore", Col::storeChange, 829340.0}, {"aq_bore", Col::nodeOutflow, 1232926.1}}},
    };
}

class SubStepOption : public testing::TestWithParam<OptionCase> {};

TEST_P(SubStepOption, HandsOnTheSameWaterAtEverySubStepCount) {
    const OptionCase& c = GetParam();
    std::vector<std::vector<double>> at;  // at[run][figure]
    // The sanitizer tree runs the two ends (support/test_support.h).
    const std::vector<int> counts = hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 4, 24};
    for (const int n : counts) {
        SCOPED_TRACE(std::to_string(n) + " sub-steps");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        writeTables(p);
        p.setLine("projectmeta.txt", hm::projectmeta::kSubStepsLine, std::to_string(n));
        for (const Edit& e : c.edits) {
            const bool table = e.text.size() > 4 && e.text.compare(e.text.size() - 4, 4, ".fev") == 0;
            p.setLine(e.file, e.line, table ? (p / e.text).string() : e.text);
        }
        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
        std::vector<double> values;
        for (const Figure& f : c.figures) {
            const std::vector<double> row = hmtest::summaryColumns(p, f.node);
            values.push_back(row.size() == hm::summary::kColumnCount ? row[hm::summary::NumberOf(f.column) - 1] : NAN);
        }
        at.push_back(values);
    }
    std::ostringstream table;
    table << std::fixed << std::setprecision(1);
    for (std::size_t i = 0; i < c.figures.size(); ++i) {
        const Figure& f = c.figures[i];
        const double daily = at.front()[i];
        table << " | " << f.node << " " << hm::summary::HeadOf(f.column) << ":";
        for (std::size_t run = 0; run < at.size(); ++run) table << (run == 0 ? " " : " / ") << at[run][i];
        if (f.at24) {
            EXPECT_NEAR(at.back()[i], *f.at24, 1e-3 * std::abs(*f.at24) + 1.0) << f.node << " at 24 sub-steps";
        }
        // 1 %: water that reaches a node at other hours of the day meets the node's store and
        // its day limits at other states (a spill, a release by level, a limit reached sooner or
        // later); 1 kL a year: the written rounding and a value of about nothing.
        for (std::size_t run = 1; run < at.size(); ++run)
            EXPECT_NEAR(at[run][i], daily, 0.01 * std::abs(daily) + 1.0)
                << f.node << " " << hm::summary::HeadOf(f.column) << " at " << counts[run] << " sub-steps";
    }
    std::string heads;
    for (const int n : counts) heads += (heads.empty() ? "" : " / ") + std::to_string(n);
    std::cout << "[ table    ] " << c.name << " (" << heads << " sub-steps)" << table.str() << "\n";
}

std::string caseName(const testing::TestParamInfo<OptionCase>& info) {
    std::string name;
    for (const char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(KindOptions, SubStepOption, testing::ValuesIn(optionCases()), caseName);

}  // namespace
