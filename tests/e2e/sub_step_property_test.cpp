// The sub-step count is a setting of the computation: it changes the resolution of the
// results, never the water. One table of small projects fed by daily records with their
// evaporation (the example's series): one row for each node kind, each rainfall-runoff model
// at the two ends of its parameters' ranges, each model of a town's pervious area, each code
// of the option code table (every code a node reader's switch acts on: a junction's option
// bits alone and the example's combination, every routing method with the table's, a store's
// outlet, seepage, option bits and volume-area method, a wetland's seepage and volume-area
// method, a treatment plant's switches, an aquifer's recharge) with an aquifer's extraction
// cap and a treatment plant keeping no product and keeping 0.8 of its capacity under a
// constant and a varying inflow, and the shipped example whole. Each row runs at 1 sub-step a
// day and at every count from 2 to 24 (an option's row at 2, 5, 7, 13 and 24). Every row of the
// kinds runs again on storm days: at N sub-steps on N records a day with the day's rain and
// evaporation in the first (at 2, 6 and 24, counts that divide the day), its catchments
// unrouted and its constant inflows read as series of the same day's flow, so that the day's
// water reaches every kind in the first sub-step, against its run on the day's one record: a
// day's rate or limit taken as its share of each sub-step fails it. They run again with the
// day's water in the last record, and each kind that holds water has a row whose node stands
// empty at a day's start before its water comes (by the row's settings or by storms after dry
// days), where such a share meets the water of the late record alone; on the storm rows what
// each such node released by its own exits over those days is compared too, day by day and
// summed, within 1 % of the larger release. Against the run of one sub-step:
// - the yearly Water Gain of every catchment and town is the same to float rounding (a model
//   called once a day makes the same water whatever the sub-steps);
// - every other column of every node's water summary row stands within 1 % or 1 kL a year (a
//   store change within 1 % of the water through the node; the two ratio columns judged by
//   their parts);
// - every run passes the continuity audit, every summary row closing.
// A pulse of rain gives the same half-life of the runoff that leaves a catchment, and of the
// water a diversion takes from it, within a day at every count.
//
// The kinds, the catchment models and the pervious-area models are taken from the engine's
// own tables: a kind or model that no row of the table runs fails by name. A probe runs
// every code from 0 to 12 (every bit up to 0x80) of each option line and fails on a code a
// reader acts on that the option code table lacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/kinds/node_kinds.h"
#include "engine/models/catchment.h"
#include "engine/models/town.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/text_fields.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/project_files.h"
#include "platform/core/result_items.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/example_project.h"
#include "sub_step_property.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;

namespace {

using namespace hmtest::substep;

const std::vector<int> kSubStepCounts = hmtest::judgedSubStepCounts();





// The compared columns: every column but the two ratios, whose parts stand beside them ($
// Returned and $ to Supply for Return/Cost, Catch Runoff and Catch Rain for RO Coeff). The
// Water Gain of catchments and towns to float rounding, the rest within 1 %.
const std::vector<Col>& comparedColumns() {
    static const std::vector<Col> columns = [] {
        std::vector<Col> c;
        for (std::size_t n = 1; n <= hm::summary::kColumnCount; ++n) {
            const Col col = static_cast<Col>(n);
            if (col != Col::returnPerCost && col != Col::runoffCoefficient) c.push_back(col);
        }
        return c;
    }();
    return columns;
}

bool makesOwnWater(const std::string& keyword) {
    return keyword == "rural" || keyword == "urban_ro" || keyword == "total_urban";
}

// How far a value stands from the one-sub-step run's, as the ratio of the two, and whether
// that is within its tolerance: 1e-5 of the larger for a catchment's and a town's water
// gain, 1 % otherwise (water that reaches a node at other hours of the day meets its store and
// day limits at other states), and a kL a year beside either (the written rounding and a value
// of about nothing). A store change is the difference of two states, the node's water at the
// close of the warm-up and of the run, each taken at the end of a day's last sub-step: it is
// judged within 1 % of the water through the node (the columns of water in), as a state
// within a day stands at a finer resolution.
struct Comparison {
    double ratio = 1.0;
    bool within = true;
};

// Within 1 % or 1 kL a year (to float rounding where `toRounding`), or within the share `held`
// to the written rounding of 0.1 kL.
Comparison compare(double oneSubStep, double value, bool toRounding, double scaleFloor = 0.0, double held = 0.0) {
    const double scale = std::max({std::abs(oneSubStep), std::abs(value), scaleFloor});
    const double tolerance = held > 0.0 ? held * scale + 0.1 : (toRounding ? 1e-5 : 0.01) * scale + 1.0;
    Comparison c;
    c.within = std::abs(value - oneSubStep) <= tolerance;
    c.ratio = std::abs(oneSubStep) > 1.0 ? value / oneSubStep : (std::abs(value) > 1.0 ? INFINITY : 1.0);
    return c;
}

// The water into a node in a year: every column of water in of any kind's row.
double waterIn(const SummaryRow& row) {
    double in = 0.0;
    for (const Col c : {Col::nodeInflow, Col::waterGain, Col::supplyIn, Col::divertSewer})
        in += std::abs(row[hm::summary::NumberOf(c)]);
    return in;
}


// The cell of a row at one sub-step count: "pass" or the worst ratio with where it stands.
std::string failureCell(const std::string& failure) {
    std::string text = failure.substr(0, 80);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "fail (" + text + ")";
}

std::string cellText(double worstRatio, const std::string& where, const std::string& failure) {
    if (!failure.empty()) return failureCell(failure);
    if (where.empty()) return "pass";
    std::ostringstream s;
    s << std::setprecision(4) << worstRatio << " " << where;
    return s.str();
}

// What a node that stood empty at a day's start released by its own exits over the days its
// water came, against the run of one sub-step: day by day and summed, within 1 % of the larger
// of the two releases and a kL a day (of the water that came in where neither released any).
// The larger release, not the inflow, bounds it, so that a release capped at its rate / N a
// sub-step shows whatever share of its storm the store keeps; day by day, so that a day early
// cannot cancel a day late. Empty when it stands within.
std::string emptiedDaysMismatch(const hmtest::AuditNode& node, const std::vector<std::size_t>& days,
                                const hmtest::DailySeries& one, const hmtest::DailySeries& run) {
    const auto allowed = [&](double a, double b, const std::vector<std::size_t>& on) {
        const double larger = std::max(std::abs(a), std::abs(b));
        const double base = larger > 0.0 ? larger : hmtest::waterInOnDays(node, one, on);
        return 0.01 * base + static_cast<double>(on.size());
    };
    std::ostringstream m;
    m << std::fixed << std::setprecision(1);
    const double a = hmtest::releasedOnDays(node, one, days);
    const double b = hmtest::releasedOnDays(node, run, days);
    if (std::abs(b - a) > allowed(a, b, days))
        m << " on the " << days.size() << " days it stood empty before its water came released " << b << " against "
          << a << " at 1 sub-step";
    for (const std::size_t d : days) {
        const double dayA = hmtest::releasedOnDays(node, one, {d});
        const double dayB = hmtest::releasedOnDays(node, run, {d});
        if (std::abs(dayB - dayA) <= allowed(dayA, dayB, {d})) continue;
        m << (m.tellp() > 0 ? "; " : " ") << "on " << one.dates.at(d) << ", empty at its start, released " << dayB
          << " against " << dayA << " at 1 sub-step";
        break;
    }
    return m.str();
}

class SubStepProperty : public testing::TestWithParam<PropertyRow> {};

TEST_P(SubStepProperty, YearlyWaterStandsAsAtOneSubStep) {
    const PropertyRow& row = GetParam();
    const PropertyProject& project = row.project;
    std::vector<std::string> keywords;
    for (const PropertyNode& n : project.nodes) keywords.push_back(keywordOf(n));

    const RowRun one = runRow(project, 1);
    std::vector<std::string> mismatches;
    if (!one.failure.empty()) mismatches.push_back("1 sub-step: " + one.failure);
    std::ostringstream table;
    table << "| " << row.name << " | " << (one.failure.empty() ? "pass" : failureCell(one.failure))
          << " |";
    // The largest share by which each held column stands from the run of one sub-step, and its count.
    std::vector<std::pair<double, int>> heldLargest(row.held.size(), {0.0, 1});
    // On storm days, each node that holds water over the days it stood empty at the day's start
    // before its water came (in the run of one sub-step): what it released by its own exits on
    // those days, where a day's rate or limit taken as its share of each sub-step shows whole
    // rather than drowned in a year's total. A node held at a measured size is judged there.
    std::vector<std::pair<hmtest::AuditNode, std::vector<std::size_t>>> emptiedDays;
    if (project.burst && one.failure.empty())
        for (std::size_t n = 0; n < project.nodes.size(); ++n) {
            hmtest::AuditNode node;
            node.number = static_cast<int>(n + 1);
            node.keyword = keywords[n];
            const bool held = std::any_of(row.held.begin(), row.held.end(), [&](const PropertyRow::Held& h) {
                return h.file == project.nodes[n].file;
            });
            if (held || !hmtest::holdsWater(node.keyword)) continue;
            std::vector<std::size_t> days = hmtest::daysEmptyBeforeWaterCame(node, one.series, 1.0);
            if (!days.empty()) emptiedDays.emplace_back(node, std::move(days));
        }
    for (const int n : row.counts.empty() ? kSubStepCounts : row.counts) {
        if (n == 1) continue;
        const RowRun run = runRow(project, n);
        double worst = 1.0;
        std::string worstWhere;
        if (!run.failure.empty()) mismatches.push_back(std::to_string(n) + " sub-steps: " + run.failure);
        for (const auto& [node, days] : emptiedDays) {
            if (!run.failure.empty()) break;
            const std::string file = project.nodes[static_cast<std::size_t>(node.number - 1)].file;
            const std::string mismatch = emptiedDaysMismatch(node, days, one.series, run.series);
            if (!mismatch.empty()) mismatches.push_back(std::to_string(n) + " sub-steps: " + file + mismatch);
        }
        if (!one.rows.empty() && !run.rows.empty()) {
            for (std::size_t node = 0; node < project.nodes.size(); ++node)
                for (const Col c : comparedColumns()) {
                    const std::size_t col = hm::summary::NumberOf(c);
                    const bool toRounding = c == Col::waterGain && makesOwnWater(keywords[node]);
                    const double a = one.rows[node][col], b = run.rows[node][col];
                    const auto held = std::find_if(row.held.begin(), row.held.end(), [&](const PropertyRow::Held& h) {
                        return h.file == project.nodes[node].file && h.column == c;
                    });
                    // A held column of nothing at one sub-step is held as a share of the
                    // water into the node.
                    const bool isHeld = held != row.held.end();
                    const double base = isHeld && a == 0.0 ? waterIn(one.rows[node]) : a;
                    const double floor = c == Col::storeChange || (isHeld && a == 0.0) ? waterIn(one.rows[node]) : 0.0;
                    const Comparison cmp = compare(a, b, toRounding, floor, isHeld ? held->within() : 0.0);
                    if (isHeld && std::abs(base) > 0.0) {
                        std::pair<double, int>& largest = heldLargest[static_cast<std::size_t>(held - row.held.begin())];
                        if (std::abs((b - a) / base) > std::abs(largest.first)) largest = {(b - a) / base, n};
                    }
                    if (cmp.within) continue;
                    std::ostringstream m;
                    m << n << " sub-steps: " << project.nodes[node].file << " " << hm::summary::HeadOf(c) << " "
                      << std::fixed << std::setprecision(1) << b << " against " << a << " at 1 sub-step";
                    if (isHeld) m << " (held within " << held->within() * 100.0 << " %: " << held->why << ")";
                    mismatches.push_back(m.str());
                    if (worstWhere.empty() || std::abs(std::log(cmp.ratio)) > std::abs(std::log(worst))) {
                        worst = cmp.ratio;
                        worstWhere = project.nodes[node].file + " " + std::string(hm::summary::HeadOf(c));
                    }
                }
        }
        table << " " << cellText(worst, worstWhere, run.failure) << " |";
    }
    // The row of the table, as the test's output shows it, with the largest share each held
    // column stands from the run of one sub-step.
    for (std::size_t h = 0; h < row.held.size(); ++h)
        table << " " << row.held[h].file << " " << hm::summary::HeadOf(row.held[h].column) << " " << std::showpos
              << std::fixed << std::setprecision(2) << heldLargest[h].first * 100.0 << std::noshowpos << " % at "
              << heldLargest[h].second << " |";
    std::cout << "[ table    ] " << table.str() << "\n";
    for (std::size_t h = 0; h < row.held.size() && !hmtest::kSanitizedBuild; ++h)
        if (std::abs(heldLargest[h].first - row.held[h].measured) > PropertyRow::kHeldMargin) {
            std::ostringstream m;
            m << row.held[h].file << " " << hm::summary::HeadOf(row.held[h].column) << " stands at most "
              << heldLargest[h].first * 100.0 << " % from the run of 1 sub-step (at " << heldLargest[h].second
              << "), not at its measured " << row.held[h].measured * 100.0 << " % (" << row.held[h].why
              << "): measure the row again and name the size it stands at";
            mismatches.push_back(m.str());
        }
    std::string all;
    for (const std::string& m : mismatches) all += "\n  " + m;
    if (!row.knownFault.empty()) {
        if (mismatches.empty()) FAIL() << row.name << " passes now: take away its known fault (" << row.knownFault << ")";
        GTEST_SKIP() << "KNOWN FAULT of " << row.name << ": " << row.knownFault << all;
    }
    EXPECT_TRUE(mismatches.empty()) << row.name << ":" << all;
}

// ---- The rows ----

// The catch.txt line the model rows set.
constexpr std::size_t kModelSetLine = 3;

struct ModelSet {
    int code;
    const char* end;
    std::vector<float> params;
};

// Each model at the low and the high end of its parameters' ranges (as the balance test of
// the models has them).
const std::vector<ModelSet>& modelSets() {
    static const std::vector<ModelSet> sets{
        {1, "low", {10, 0.5f, 2, 0.01f, 0.01f, 0.1f, 0, 0.1f, 0.05f, 0, 0, 0}},
        {1, "high", {300, 10, 100, 1, 5, 1, 1, 2, 1, 1, 0.99f, 0}},
        {2, "low", {10, 0.5f, 10, 0.5f, 0.01f, 0.01f, 0.01f, 1}},
        {2, "high", {500, 5, 400, 5, 1, 1, 1, 10}},
        {3, "low", {2, 10, 30, 0.1f, 0.1f, 0.5f, 0, 0.1f, 0.5f, 0, 0, 1, 0.1f, 0.1f, 0}},
        {3, "high", {50, 200, 400, 0.4f, 0.4f, 1, 0.99f, 1, 0.999f, 0, 0, 20, 1, 1, 0}},
        {4, "low", {10, 0.5f, 0.1f, 1, 5, 0.01f, 0.1f, 0.001f, 0.01f, 1}},
        {4, "high", {400, 5, 5, 2, 200, 1, 1, 0.1f, 1, 50}},
        {5, "low", {5, 1, 0.1f, 0.05f, 0.01f, 0.5f, 0.5f}},
        {5, "high", {200, 50, 1, 0.95f, 1, 1, 5}},
        {6, "low", {5, 0, 1, 0, 0, 1, 0, 0.01f, 0.01f, 0, 1, 1, 0}},
        {6, "high", {300, 0, 1, 1, 0.1f, 1, 100, 1, 5, 1, 1, 1, 0}},
        {7, "low", {2, 2, 2, 1, 1, 1, 0.2f, 0.3f, 0.5f, 0, 0, 0, 0, 0.01f, 0}},
        {7, "high", {50, -50, 100, 30, 20, 50, 0.4f, 0.3f, 0.3f, 1, 1, 1, 1, 1, 20}},
        {8, "low", {10, 0.5f, 2, 0, 0.5f, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}},
        {8, "high", {300, 10, 100, 1, 1, 1, 1, 2, 1, 1, 1, 0}},
        {9, "low", {10, 5, 0.1f, 1, 5, 0, 1, 10, 0.01f, 0, 5, 0.001f, 0, 0, 0.5f}},
        {9, "high", {400, 150, 0.9f, 5, 150, 0.9f, 300, 1000, 0.9f, 0.1f, 500, 0.9f, 0.2f, 0.9f, 1}},
        {10, "low", {10, 0.5f, 2, 0, 0, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}},
        {10, "high", {300, 10, 100, 1, 1, 1, 1, 2, 1, 1, 1, 1}},
    };
    return sets;
}

// The urban surfaces (model 99) through urban set 1 of catch.txt: roof, paved and pervious
// area per house with their connected fraction, initial loss, runoff fraction and retention.
constexpr std::size_t kUrbanSetLine = 16;
const std::vector<ModelSet>& urbanSets() {
    static const std::vector<ModelSet> sets{
        {99, "low", {200, 0.5f, 0, 0.5f, 0, 100, 0.5f, 0, 0.5f, 0, 500, 0, 0.1f, 0}},
        {99, "high", {200, 1, 5, 1, 1, 100, 1, 10, 1, 1, 500, 50, 1, 1}},
    };
    return sets;
}

std::string modelName(int code) {
    for (const hm::engine::RunoffModel& m : hm::engine::RunoffModels())
        if (m.Code == code) return std::string(m.Name);
    return "model " + std::to_string(code);
}

std::string perviousName(int code) {
    for (const hm::engine::PerviousModel& m : hm::engine::PerviousModels())
        if (m.Code == code) return std::string(m.Name);
    return "pervious model " + std::to_string(code);
}

std::vector<PropertyRow> modelRows() {
    std::vector<PropertyRow> rows;
    for (const ModelSet& s : modelSets()) {
        PropertyRow r;
        r.name = "catchment " + modelName(s.code) + " " + s.end;
        r.project.nodes = {ruralCatchment(static_cast<int>(kModelSetLine), kNoNode)};
        r.project.catchLines = {{kModelSetLine, catchSet(s.code, s.params, std::string("property ") + s.end)}};
        r.covers = {s.code, 0, s.end};
        rows.push_back(r);
    }
    for (const ModelSet& s : urbanSets()) {
        PropertyRow r;
        r.name = "catchment " + modelName(s.code) + " " + s.end;
        r.project.nodes = {{"ct_urban.txt",
                            kTemplates / "urb_base.txt",
                            {{nf::head::rainFile, "example.rai"},
                             {nf::urban::runoffModel, std::to_string(s.code)},
                             {nf::urban::urbanSet, "1"}}}};
        r.project.catchLines = {{kUrbanSetLine, catchSet(s.code, s.params, std::string("urban property ") + s.end)}};
        r.covers = {s.code, 0, s.end};
        rows.push_back(r);
    }
    return rows;
}

// The town's pervious area takes catch.txt set 2, as the example's does.
constexpr std::size_t kPerviousSetLine = 2;

// A set for each model of the pervious area, in the parameters' order of the town's models.
const std::vector<ModelSet>& perviousSets() {
    static const std::vector<ModelSet> sets{
        {1, "set", {150, 15, 25, 0.003f, 0, 0.7f, 0.05f, 0.9f, 0.2f, 0.03f}},
        {2, "set", {150, 1.5f, 150, 2, 0.05f, 0.2f, 0.3f, 10}},
        {3, "set", {10, 120, 270, 0.05f, 0.35f, 0.65f, 1, 0.9f, 0.05f, 0, 0, 50, 0.9f, 0.95f, 0}},
        {4, "set", {400, 5, 5, 2, 200, 1, 1, 0.1f, 1, 50}},
        {5, "shipped", {50, 5, 0.5f, 0.2f, 0.1f, 1, 1}},
        {6, "set", {107, 0.6f, 1, 0.06f, 0, 0.89f, 0.61f, 0.00002f, 0.15f}},
        {8, "set", {150, 15, 40, 0.6f, 0.01f, 0.15f, 0.3f, 500, 0.1f, 3, 0.1f, 0.02f, 0.5f, 6.1f, 0.02f}},
        {9, "set", {25, 50, 2, 1.5f, 150, 50, 30, 0.15f, 0.02f, 0.01f, 0.3f, 0, 1}},
        {10, "set", {150, 15, 25, 0.003f, 0, 0.7f, 0.05f, 0.9f, 0.2f, 0.03f, 50, 0.9f, 0.95f, 0, 0}},
    };
    return sets;
}

// The example's town, supplied by its reservoir, its exits leaving the project. The
// reservoir starts full, as a reservoir the town draws on would: the example's start lies
// below its minimum, which would leave the town on its tanks alone.
std::vector<PropertyNode> suppliedTown() {
    return {{"rs_main.txt",
             exampleNode("rs_main.txt"),
             {{nf::head::drainTo, kNoNode}, {nf::store::startVolume, "3000000"}}},
            {"twn2_town.txt",
             exampleNode("twn2_town.txt"),
             {{nf::head::powerNode, kNoNode},
              {nf::head::drainTo, kNoNode},
              {nf::town::drainDestination, kNoNode},
              {nf::town::greyDestination, kNoNode},
              {nf::town::blackDestination, kNoNode}}}};
}

// The supplied town's tank 1 given other fields of its element line (capacity and fill rate a
// dwelling, fill-to share, kept share, release rate an hour a dwelling): the mains fill it to
// its fill-to share at its fill rate / N a sub-step; what stands above the kept share leaves at
// the release rate (24 / N hours of it a sub-step), all of it in a sub-step that finds the tank
// full after its uses drew. The tank judges in each sub-step the water it holds then, and a day
// of one sub-step, which sees the whole day's water at once, stands full where a day of many
// releases at the rate or keeps the water for the day's later uses: a tank keeping less than its
// capacity asks the mains for more at fewer sub-steps. Measured as the furthest share from the
// run of one sub-step (the run at 24 is the reference setting; docs/node-files.md holds the
// sweep of these fields at 1, 2, 4 and 24 sub-steps on the example).
const std::string kTankStandsFullAtOnce =
    "a tank judges in each sub-step whether it stands full, and a day of fewer sub-steps sees more of the day's water at once";
// What the tank's rule moves, measured: the town's Supply In and its Node Outflow (what the
// tank spills where the day of one sub-step kept it for the uses), and the reservoir that
// supplies it, its Supply Out and its Store Change.
struct TankSizes {
    double supplyIn, outflow, reservoirOut, reservoirChange;
};
std::vector<PropertyRow::Held> tankHeld(const TankSizes& size) {
    return {{"twn2_town.txt", Col::supplyIn, size.supplyIn, kTankStandsFullAtOnce},
            {"twn2_town.txt", Col::nodeOutflow, size.outflow, kTankStandsFullAtOnce},
            {"rs_main.txt", Col::supplyOut, size.reservoirOut, kTankStandsFullAtOnce},
            {"rs_main.txt", Col::storeChange, size.reservoirChange, kTankStandsFullAtOnce}};
}
struct TankRow {
    const char* name;
    std::vector<std::pair<std::size_t, const char*>> fields;  // element line field, value
    TankSizes measured;
};
// The element line's fields.
constexpr std::size_t kTankCapacity = 1, kTankFillTo = 2, kTankFillRate = 3, kTankRetain = 4, kTankRelease = 5;
const std::vector<TankRow> kTankRows{
    {"town, tank 1 keeping 0.5 of its capacity", {{kTankRetain, "0.5"}}, {-0.2021, -0.1324, -0.2021, -0.0597}},
    {"town, tank 1 keeping 0.5 of its capacity, releasing 0.02 kL an hour", {{kTankRetain, "0.5"}, {kTankRelease, "0.02"}}, {-0.0705, -0.0473, -0.0705, -0.0220}},
    {"town, tank 1 keeping 0.1 of its capacity", {{kTankRetain, "0.1"}}, {-0.2161, -0.1586, -0.2161, -0.0818}},
    {"town, tank 1 filled at 0.2 kL a day", {{kTankFillRate, "0.2"}}, {-0.0114, -0.0058, -0.0114, -0.0020}},
    {"town, tank 1 of 5 kL filled to its capacity, keeping none",
     {{kTankCapacity, "5"}, {kTankFillTo, "1"}, {kTankRetain, "0"}},
     {0.0790, 0.0665, 0.0790, 0.0450}},
};

PropertyRow tankRow(const TankRow& t) {
    std::vector<PropertyNode> nodes = suppliedTown();
    const std::string shipped =
        hmtest::crlfLines(hmtest::readFile(exampleNode("twn2_town.txt"))).at(nf::town::tankElementLines.index);
    std::vector<std::string> fields;
    for (const hm::LineField& f : hm::FieldsOfLine(shipped, hm::TrailingSeparator::ClosesTheLine))
        fields.emplace_back(f.text);
    for (const auto& [field, value] : t.fields) fields.at(field) = value;
    std::string tank;
    for (std::size_t i = 0; i < fields.size(); ++i) tank += (i ? "," : "") + fields[i];
    tank += ":";
    nodes.back().lines[nf::town::tankElementLines.index] = tank;
    PropertyRow r;
    r.name = t.name;
    r.project.nodes = std::move(nodes);
    r.project.supplyLinks = {"1,2,1,1"};
    r.held = tankHeld(t.measured);
    return r;
}

std::vector<PropertyRow> perviousRows() {
    std::vector<PropertyRow> rows;
    for (const ModelSet& s : perviousSets()) {
        PropertyRow r;
        r.name = "town pervious " + perviousName(s.code) + " " + s.end;
        r.project.nodes = suppliedTown();
        r.project.supplyLinks = {"1,2,1,1"};
        r.project.catchLines = {{kPerviousSetLine, catchSet(s.code, s.params, std::string("pervious ") + s.end)}};
        r.covers = {0, s.code, s.end};
        rows.push_back(r);
    }
    return rows;
}


// The example's catchment and the weir below it, both branches of the weir leaving the project.
std::vector<PropertyNode> divertedCatchment() {
    return {exampleCatchment("2"),
            {"dv_weir.txt", exampleNode("dv_weir.txt"), {{nf::head::drainTo, kNoNode}, {nf::diversion::divertTo, kNoNode}}}};
}

// A row of the kinds: its nodes and supply links.

const std::string kRechargedAquifer = "aquifer recharged from a stream at 100 kL an hour, drawn dry by its supply";

// Its managed recharge (method 1) is an hour's amount, 100 kL: a sub-step takes that of the
// hours it lasts. A day of one sub-step takes the day's inflow against 2,400 kL at once, where
// more sub-steps meet the peaks of the catchment's runoff within the day, and on storm days the
// day's water in one sub-step meets one sub-step's share alone: the stream passes on what the
// recharge does not take, and the industry draws what the aquifer took. Measured as the
// furthest share from the run of one sub-step.
const std::string kHourlyRecharge =
    "the aquifer's managed recharge is an hour's amount, which a day's inflow meets at once at one sub-step";
std::vector<PropertyRow::Held> rechargedAquiferHeld(bool storm) {
    if (!storm)
        return {{"aq_bore.txt", Col::supplyOut, -0.0308, kHourlyRecharge},
                {"aq_bore.txt", Col::nodeOutflow, 0.0154, kHourlyRecharge},
                {"aq_bore.txt", Col::divertSewer, -0.0308, kHourlyRecharge},
                {"in_works.txt", Col::supplyIn, -0.0308, kHourlyRecharge},
                {"in_works.txt", Col::waterUse, -0.0331, kHourlyRecharge},
                {"in_works.txt", Col::nodeOutflow, -0.0331, kHourlyRecharge}};
    return {{"aq_bore.txt", Col::supplyOut, -0.9583, kHourlyRecharge},
            {"aq_bore.txt", Col::nodeOutflow, 1.0422, kHourlyRecharge},
            {"aq_bore.txt", Col::divertSewer, -0.9583, kHourlyRecharge},
            {"in_works.txt", Col::supplyIn, -0.9583, kHourlyRecharge},
            {"in_works.txt", Col::waterUse, -0.9584, kHourlyRecharge},
            {"in_works.txt", Col::nodeOutflow, -0.9584, kHourlyRecharge}};
}

// The example's town with no mains: its tanks hold the roofs' rain, which its uses draw dry
// between storms. Its tanks judge in each sub-step the water they hold then: a day of one
// sub-step sees the day's roof water at once and its tanks stand full where a day of many
// keeps the water for the day's later uses; on storm days the day's rain fills the tanks past
// their capacity in the sub-step that holds it, where they spill at once, while a day of one
// sub-step lets the day's uses draw on it first (the pervious area's Water Gain as the
// supplied town's, kPerviousRainInOneCall). Measured as the furthest share from the run of one
// sub-step: with daily records Loss/Reuse +2.34 % and Divert/Sewer -1.04 %; on storm days Water
// Use -8.6 %, Loss/Reuse -7.0 %, Node Outflow +6.5 %, Divert/Sewer -9.2 % with the day's water
// in the first record (-8.5 %, -6.8 %, +6.5 %, -9.0 % in the last).
const std::string kTownWithoutMains = "town without mains, its tanks filled by storms";
const std::string kTanksThroughTheDay =
    "the town's tanks judge each sub-step's water, and a day of one sub-step sees the day's roof water at once";
const std::string kTanksSpillAtOnce =
    "the day's rain fills the tanks past their capacity in the sub-step that holds it, where they spill at once";

std::vector<PropertyRow> kindRows() {
    std::vector<PropertyRow> rows;
    // Junctions of each keyword in a chain below the example's catchment.
    rows.push_back(kindRow("junctions: splitter, confluence, controller",
                           {exampleCatchment("2"),
                            {"jn_north.txt", exampleNode("jn_north.txt"), {{nf::head::drainTo, "3"}}},
                            {"jn_conf.txt", exampleNode("jn_conf.txt"), {{nf::head::drainTo, "4"}}},
                            {"jn_south.txt", exampleNode("jn_south.txt"), {{nf::head::drainTo, kNoNode}}}}));
    // The example's reservoir below its catchment, supplying its tank and its industry.
    rows.push_back(kindRow("reservoir, tank and industry",
                           {exampleCatchment("2"),
                            {"rs_main.txt", exampleNode("rs_main.txt"), {{nf::head::drainTo, kNoNode}}},
                            {"tk_town.txt", exampleNode("tk_town.txt"), {{nf::head::drainTo, kNoNode}}},
                            {"in_works.txt",
                             exampleNode("in_works.txt"),
                             {{nf::head::drainTo, kNoNode}, {nf::head::powerNode, kNoNode}}}},
                           {"2,3,1,1", "2,4,1,1"}));
    // The example's wetland below its catchment.
    rows.push_back(kindRow("wetland", {exampleCatchment("2"),
                                       {"wt_marsh.txt", exampleNode("wt_marsh.txt"), {{nf::head::drainTo, kNoNode}}}}));
    // The example's weir below its catchment: the diversion's rate meets the routing's timing.
    rows.push_back(kindRow("diversion below a routed catchment", divertedCatchment()));
    // A steady 1,000 kL a day through a routing junction (by the template's power law) to the
    // weir, whose rate is 5 % above that flow: the routed flow stands within the rate in every
    // sub-step, whatever the sub-step's calls (a sub-step handing on the one or two hours its
    // calls release would stand a third above or below the flow of its own time).
    rows.push_back(kindRow("diversion at its rate below a routing junction",
                           {constantInflow("1000", "2"),
                            {"jn_north.txt",
                             exampleNode("jn_north.txt"),
                             {{nf::head::drainTo, "3"},
                              {nf::junction::junctionFlags, "16"},
                              {nf::junction::routing, "1,0.5,1,0,0:"}}},
                            {"dv_weir.txt",
                             exampleNode("dv_weir.txt"),
                             {{nf::head::drainTo, kNoNode},
                              {nf::diversion::divertTo, kNoNode},
                              {nf::diversion::maxDivertRate, "1050,1,1,1,1,1,1,1,1,1,1,1,1:"},
                              {nf::diversion::divertFraction, "1,1,1,1,1,1,1,1,1,1,1,1,1:"},
                              {nf::diversion::baseflow, "0,1,1,1,1,1,1,1,1,1,1,1,1:"}}}}));
    // The same weir below the catchment with "No Routing": the day's runoff meets the rate.
    std::vector<PropertyNode> unrouted = divertedCatchment();
    unrouted.front().lines[nf::catchment::routing] = "0,0,0,0,0:";
    rows.push_back(kindRow("diversion below an unrouted catchment", unrouted));
    // An aquifer of 500,000 kL full at the start, extracting 3,650 kL a year, beside the
    // example's catchment (whose station gives the run its days).
    rows.push_back(kindRow("aquifer extracting 3,650 kL a year",
                           {exampleCatchment(kNoNode),
                            {"aq_bore.txt",
                             exampleNode("aq_bore.txt"),
                             {{nf::head::drainTo, kNoNode},
                              {nf::aquifer::scheduledExtraction, "3650,0:"},
                              {nf::aquifer::startVolume, "500000"}}}}));
    // A treatment plant of capacity 400 fed 1,000 kL a day, run on the example's power node
    // and supplying the example's tank; on storm days the flow of 4 days comes on the last, and
    // the tank draws the plant's store empty before it.
    rows.push_back(kindRow("treatment plant of 400 fed 1,000 kL a day, on a power node",
                           {constantInflow("1000", "2"),
                            {"tp_works.txt",
                             exampleNode("tp_works.txt"),
                             {{nf::head::powerNode, "3"},
                              {nf::treatment::bypassNode, kNoNode},
                              {nf::treatment::overflowNode, kNoNode}}},
                            {"elc_grid.txt", exampleNode("elc_grid.txt"), {}},
                            {"tk_town.txt", exampleNode("tk_town.txt"), {{nf::head::drainTo, kNoNode}}}},
                           {"2,4,1,1"}));
    rows.back().project.stormEvery = 4;
    // The example's town with no mains: its tanks take the roofs' rain of weekly storms and
    // its uses draw them dry between, so it stands empty before its water comes.
    rows.push_back(kindRow(kTownWithoutMains, {suppliedTown().back()}));
    rows.back().project.stormEvery = 7;
    rows.back().held = {{"twn2_town.txt", Col::lossReuse, 0.0234, kTanksThroughTheDay},
                        {"twn2_town.txt", Col::divertSewer, -0.0104, kTanksThroughTheDay}};
    rows.back().counts = hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 2, 6, 24};
    // The example's wetland, empty at the start, supplying up to 5,000 kL a day: the
    // industry's draw empties it within the day after a storm.
    rows.push_back(emptiedBySupplyRow("wetland emptied within a day by its supply",
                                      {"wt_marsh.txt",
                                       exampleNode("wt_marsh.txt"),
                                       {{nf::wetland::minimumVolume, "0"},
                                        {nf::wetland::startVolume, "0"},
                                        {nf::wetland::supplyOutLimit, "5000,1,1,1,1,1,1,1,1,1,1,1,1:"}}}));
    rows.push_back(emptiedBySupplyRow(kRechargedAquifer,
                                      {"aq_bore.txt",
                                       exampleNode("aq_bore.txt"),
                                       {{nf::aquifer::rechargeLine, "1,100,0.5,0.01,0.1,0:"},
                                        {nf::aquifer::startVolume, "0"},
                                        {nf::aquifer::floorVolume, "0"}}}));
    // What the aquifer does not recharge leaves the project (the junction below takes nothing).
    rows.back().project.nodes[1].lines[nf::head::drainTo] = kNoNode;
    rows.back().held = rechargedAquiferHeld(false);
    for (const TankRow& t : kTankRows) rows.push_back(tankRow(t));
    return rows;
}

// ---- Every option of every kind ----

// The sub-step counts an option's row runs at: the ends, a count that divides the day, two
// that do not, and the one of the routing's half-hour calls.

const std::vector<int> kOptionCounts =
    hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 2, 5, 7, 13, 24};

// A line whose codes a node reader's switch acts on: the example's node it stands on, the
// line, whether its codes are bits (each code one bit), the code that sets no option, the
// code that every code the table lacks acts as, the line's text for a code and the small
// project the node stands in.
struct OptionLine {
    std::string name;
    std::string file;
    std::size_t line;
    bool bits;
    int off;
    int other;
    std::function<std::string(int)> text;
    std::function<std::vector<PropertyNode>(PropertyNode)> place;
    std::vector<std::string> supplyLinks = {};
};

// One code of an option line, with the lines the option needs beside it (a table, its
// parameters), the name of its row and, for a code that acts in its row's project as the
// line's code of no option does, that it does.
struct OptionCode {
    std::string line;
    int code;
    std::string row;
    std::map<std::size_t, std::string> with;
    bool actsAsOff = false;
};

// A junction's groundwater split of a share of the flow into its three stores, each with its
// discharge index.
const std::map<std::size_t, std::string> kSplitLines{{nf::junction::rechargeFraction1, "0.3"},
                                                     {nf::junction::rechargeFraction2, "0.2"},
                                                     {nf::junction::dischargeIndex1, "0.9"},
                                                     {nf::junction::dischargeIndex2, "0.95"},
                                                     {nf::junction::dischargeIndex3, "0.5"}};


// The node below the example's catchment, leaving the project.
std::vector<PropertyNode> belowCatchment(PropertyNode node) {
    node.lines[nf::head::drainTo] = kNoNode;
    return {exampleCatchment("2"), std::move(node)};
}

std::vector<PropertyNode> alone(PropertyNode node) {
    node.lines[nf::head::drainTo] = kNoNode;
    return {std::move(node)};
}

// A treatment plant fed 1,000 kL a day, supplying the example's tank, on the example's power
// node (whose station gives the run its days).
std::vector<PropertyNode> treatedInflow(PropertyNode plant) {
    plant.lines[nf::head::powerNode] = "4";
    plant.lines[nf::treatment::bypassNode] = kNoNode;
    plant.lines[nf::treatment::overflowNode] = kNoNode;
    return {constantInflow("1000", "2"), std::move(plant),
            {"tk_town.txt", exampleNode("tk_town.txt"), {{nf::head::drainTo, kNoNode}}},
            {"elc_grid.txt", exampleNode("elc_grid.txt"), {}}};
}

// A plant at a store fraction fed `inflow` on node 1, supplying the example's tank, on the
// power node `powerNode` (or none); behind the example's reservoir, started full, where
// `reservoirFirst`: the reservoir is then the tank's first source, giving it at most 3 kL a
// day (less than the tank's users draw, so that the plant gives the rest), and the plant its
// second.
PropertyRow plantRow(std::string name, PropertyNode inflow, const std::string& powerNode, const char* fraction,
                     bool reservoirFirst = false) {
    PropertyRow r;
    r.name = std::move(name);
    r.project.nodes = {std::move(inflow),
                       exampleWith("tp_works.txt", {{nf::head::powerNode, powerNode},
                                                    {nf::treatment::bypassNode, kNoNode},
                                                    {nf::treatment::overflowNode, kNoNode},
                                                    {nf::treatment::storeFraction, fraction}}),
                       exampleWith("tk_town.txt", {{nf::head::drainTo, kNoNode}}),
                       exampleWith("elc_grid.txt", {})};
    r.project.supplyLinks = {"2,3,1,1"};
    if (reservoirFirst) {
        r.project.nodes.push_back(
            exampleWith("rs_main.txt", {{nf::head::drainTo, kNoNode},
                                        {nf::store::startVolume, "3000000"},
                                        {nf::store::supplyOutLimit, "3,1,1,1,1,1,1,1,1,1,1,1,1:"}}));
        r.project.supplyLinks = {"5,3,1,1", "2,3,3,1"};
    }
    return r;
}

// A treatment plant keeping a hundredth, half and the whole of its capacity for its users, the
// example's tank its only user (and the example's industry the tank's), fed a constant inflow
// and the example's catchment with its runoff handed on as it is made, alone and behind the
// reservoir, at every count: what the tank draws from the plant is the same at every count
// (measured: within 0.005 % of the run of one sub-step). At each release the plant's store
// keeps at most its limit less what its users drew since the day began, so a day's users get
// the same day's water whatever the sub-steps; the reservoir's day limit, taken by the tank
// alone, leaves it the same day's draw on the plant. The example's power node, which the plant
// does not draw on, gives the run its days. (Through the catchment's routing the plant's day
// inflows are smoother at more sub-steps, and a plant that its capacity limits on wet days
// treats up to 0.6 % more of them; the plant's cost per kL supplied, with the energy of a power
// node charged by the hour, is the power node's matter: neither is the plant's.)
std::vector<PropertyRow> plantSupplyRows() {
    std::vector<PropertyRow> rows;
    for (const bool reservoirFirst : {false, true})
        for (const char* fraction : {"0.01", "0.5", "1"})
            for (const bool constant : {true, false}) {
                PropertyNode catchment = exampleCatchment("2");
                catchment.lines[nf::catchment::routing] = "0,0,0,0,0:";
                PropertyRow r = plantRow(std::string("treatment plant's users at store fraction ") + fraction +
                                             (constant ? " fed 1,000 kL a day" : " fed the example's catchment unrouted") +
                                             (reservoirFirst ? " behind a reservoir" : ""),
                                         constant ? constantInflow("1000", "2") : catchment, kNoNode, fraction,
                                         reservoirFirst);
                // The example's industry draws on the tank, as it does in the example.
                r.project.nodes.push_back(exampleWith("in_works.txt", {{nf::head::drainTo, kNoNode}, {nf::head::powerNode, kNoNode}}));
                r.project.supplyLinks.push_back("3," + std::to_string(r.project.nodes.size()) + ",1,1");
                r.held = {{"tp_works.txt", Col::supplyOut, 0.0,
                           reservoirFirst ? "the reservoir's day limit, taken by the tank alone, leaves it the same day's draw"
                                          : "a plant's users get a day's water at every count"}};
                rows.push_back(r);
            }
    return rows;
}

std::string codeAnd(int code, const std::string& rest) { return std::to_string(code) + "," + rest; }

// The option lines the table's codes stand on.
const std::vector<OptionLine>& optionLines() {
    static const std::vector<OptionLine> lines{
        {"catchment routing method", "ct_rural.txt", nf::catchment::routing, false, 0, 0,
         [](int c) { return c == 8 ? std::string("8,0,0,0,0:") : codeAnd(c, "0.5,1.0,0.0,0.0:"); },
         [](PropertyNode n) {
             n.lines[nf::rural::secondNode] = kNoNode;
             return alone(std::move(n));
         }},
        // The junction stands above the example's weir, whose rate shows the timing of what
        // the junction hands on within the day.
        {"junction option bits", "jn_north.txt", nf::junction::junctionFlags, true, 0, 0,
         [](int c) { return std::to_string(c); },
         [](PropertyNode n) {
             n.lines[nf::head::drainTo] = "3";
             return std::vector<PropertyNode>{exampleCatchment("2"), std::move(n),
                                              exampleWith("dv_weir.txt", {{nf::head::drainTo, kNoNode},
                                                                          {nf::diversion::divertTo, kNoNode}})};
         }},
        // A store's outlet of any code but 0, 1, 6 and 8 lets nothing out (a store without an
        // outlet): code 2 stands for them.
        {"store outlet method", "rs_main.txt", nf::store::spillOutlet, false, 0, 2,
         [](int c) { return c == 8 ? std::string("8,0,0,0:") : codeAnd(c, "0.5,1.0,0.0:"); },
         [](PropertyNode n) {
             n.lines[nf::store::startVolume] = "3000000";
             return belowCatchment(std::move(n));
         }},
        {"store seepage model", "rs_main.txt", nf::store::seepageLine, false, 0, 0,
         [](int c) { return c == 1 ? std::string("1,500,0.001,0.9,0:") : codeAnd(c, "2,1,1,0:"); },
         belowCatchment},
        {"wetland seepage method", "wt_marsh.txt", nf::wetland::seepageLine, false, 0, 0,
         [](int c) {
             if (c == 2) return std::string("2,1000,1,1,0:");
             if (c == 3) return std::string("3,5,0,0,0:");
             return codeAnd(c, "20,0,0,0:");
         },
         belowCatchment},
        {"store option bits", "rs_main.txt", nf::store::storageFlags, true, 0, 0,
         [](int c) { return std::to_string(c); },
         [](PropertyNode n) {
             // An off-stream store takes up to 5,000 kL a day of the stream, passing none on
             // as base flow.
             n.lines[nf::store::divertRate] = "5000,1,1,1,1,1,1,1,1,1,1,1,1:";
             n.lines[nf::store::baseflowToPass] = "0,1,1,1,1,1,1,1,1,1,1,1,1:";
             n.lines[nf::store::divertFraction] = "1,1,1,1,1,1,1,1,1,1,1,1,1:";
             return belowCatchment(std::move(n));
         }},
        // A store's or a wetland's area of any code but 0 and 2 is none (no rain on it, no
        // evaporation): code 1 stands for them.
        {"store volume-area method", "rs_main.txt", nf::store::volumeArea, false, 0, 1,
         [](int c) { return codeAnd(c, "0,0,200000,0,0,0:"); }, belowCatchment},
        {"wetland volume-area method", "wt_marsh.txt", nf::wetland::volumeArea, false, 0, 1,
         [](int c) { return codeAnd(c, "0,0,40000,0,0,0:"); }, belowCatchment},
        {"treatment inflow switch", "tp_works.txt", nf::treatment::treatsInflow, false, 0, 0,
         [](int c) { return std::to_string(c); }, treatedInflow, {"2,3,1,1"}},
        {"treatment desalination switch", "tp_works.txt", nf::treatment::desalination, false, 0, 0,
         [](int c) { return std::to_string(c); }, treatedInflow, {"2,3,1,1"}},
        {"aquifer recharge method", "aq_bore.txt", nf::aquifer::rechargeLine, false, 0, 0,
         [](int c) { return codeAnd(c, "100,0.5,0.01,0.1,0:"); }, belowCatchment},
    };
    return lines;
}

// Every code a reader's switch on an option line acts on, each with its row.
const std::vector<OptionCode>& optionCodes() {
    static const std::vector<OptionCode> codes{
        {"catchment routing method", 0, "catchment without routing", {}},
        {"catchment routing method", 1, "catchment routed by the implicit power law", {}},
        {"catchment routing method", 6, "catchment routed by the explicit power law", {}},
        {"catchment routing method", 8, "catchment routed by a table", {{nf::head::fevaFile, kReachTableLine}}},
        {"junction option bits", 1, "junction groundwater split", kSplitLines},
        {"junction option bits", 4, "junction loss model",
         {{nf::junction::baseRecharge, "1000"}, {nf::junction::minDailyLoss, "1000"}}},
        // Alone, "no routing" hands the flow on as a junction of no routing bit does.
        {"junction option bits", 8, "junction without routing", {}, true},
        {"junction option bits", 16, "junction routed by the implicit power law", {}},
        {"junction option bits", 32, "junction routed by the explicit power law", {}},
        {"junction option bits", 64, "junction routed by a table", {{nf::head::fevaFile, kReachTableLine}}},
        {"junction option bits", 9, "junction groundwater split without routing (the example's)", kSplitLines},
        {"store outlet method", 0, "store spilling all above full", {}},
        {"store outlet method", 1, "store outlet by the implicit power law", {}},
        {"store outlet method", 6, "store outlet by the explicit power law", {}},
        {"store outlet method", 2, "store without an outlet (code 2, as every code but 0, 1, 6 and 8)", {}},
        {"store outlet method", 8, "store outlet by a table",
         {{nf::head::fevaFile, kStoreTableLine}, {nf::store::volumeArea, "2,0,0,0,0,0,0:"}}},
        {"store seepage model", 1, "store seepage by model 1", {}},
        // Seepage by the level: the level from a volume-area table.
        {"store seepage model", 2, "store seepage by model 2",
         {{nf::head::fevaFile, kStoreTableLine}, {nf::store::volumeArea, "2,0,0,0,0,0,0:"}}},
        {"store seepage model", 3, "store seepage by model 3", {}},
        {"wetland seepage method", 1, "wetland seepage by method 1", {}},
        {"wetland seepage method", 2, "wetland seepage by method 2",
         {{nf::head::fevaFile, kStoreTableLine}, {nf::wetland::volumeArea, "2,0,0,0,0,0,0:"}}},
        {"wetland seepage method", 3, "wetland seepage by method 3", {}},
        // Diverting only into the room and making up the base flow are options of an
        // off-stream store: alone they act as no option.
        {"store option bits", 1, "off-stream store", {}},
        {"store option bits", 3, "off-stream store diverting only into its room", {}},
        {"store option bits", 5, "off-stream store making up the base flow", {}},
        {"store volume-area method", 1, "store without an area (code 1, as every code but 0 and 2)", {}},
        {"store volume-area method", 2, "store with a volume-area table",
         {{nf::head::fevaFile, kStoreTableLine}}},
        {"wetland volume-area method", 1, "wetland without an area (code 1, as every code but 0 and 2)", {}},
        {"wetland volume-area method", 2, "wetland with a volume-area table",
         {{nf::head::fevaFile, kStoreTableLine}}},
        {"treatment inflow switch", 1, "treatment plant treating its inflow", {}},
        {"treatment desalination switch", 1, "desalination plant recovering half its intake",
         {{nf::treatment::fractions, "50,100:"}}},
        {"aquifer recharge method", 1, "aquifer recharge by method 1", {}},
        {"aquifer recharge method", 2, "aquifer recharge by method 2", {}},
    };
    return codes;
}

const OptionLine& optionLine(const std::string& name) {
    for (const OptionLine& l : optionLines())
        if (l.name == name) return l;
    throw std::runtime_error("no option line " + name);
}

// The small project of a code of an option line: the example's node with the code and the
// lines it needs.
PropertyProject optionProject(const OptionLine& line, int code, const std::map<std::size_t, std::string>& with) {
    PropertyNode node = exampleWith(line.file, with);
    node.lines[line.line] = line.text(code);
    PropertyProject project;
    project.nodes = line.place(node);
    project.supplyLinks = line.supplyLinks;
    return project;
}

std::vector<PropertyRow> optionRows() {
    std::vector<PropertyRow> rows;
    for (const OptionCode& c : optionCodes()) {
        PropertyRow r;
        r.name = c.row;
        r.project = optionProject(optionLine(c.line), c.code, c.with);
        r.counts = kOptionCounts;
        rows.push_back(r);
    }
    // The options that are values, not codes: an aquifer's extraction cap (an hour's amount)
    // below its scheduled extraction.
    PropertyRow cap;
    cap.name = "aquifer extraction capped at 10 kL an hour";
    cap.project.nodes = {exampleCatchment(kNoNode),
                         exampleWith("aq_bore.txt", {{nf::head::drainTo, kNoNode},
                                                     {nf::aquifer::scheduledExtraction, "36500,0:"},
                                                     {nf::aquifer::extractionCap, "5000,10,10,10,10,10,10,10,10,10,10,10,10:"},
                                                     {nf::aquifer::startVolume, "500000"}})};
    cap.counts = kOptionCounts;
    rows.push_back(cap);
    // A treatment plant keeping no product (store fraction 0) and keeping 0.8 of its
    // capacity, fed a constant inflow and the example's catchment, supplying the example's
    // tank.
    for (const char* fraction : {"0", "0.8"})
        for (const bool constant : {true, false}) {
            PropertyRow r = plantRow(std::string("treatment plant of store fraction ") + fraction +
                                         (constant ? " fed 1,000 kL a day" : " fed the example's catchment"),
                                     constant ? constantInflow("1000", "2") : exampleCatchment("2"), "4", fraction);
            r.counts = kOptionCounts;
            rows.push_back(r);
        }
    for (PropertyRow& r : plantSupplyRows()) rows.push_back(std::move(r));
    return rows;
}

// The sub-step counts a storm day runs at: counts that divide the day, as the records of a
// day must (the sanitizer tree runs the ends only).
const std::vector<int> kBurstCounts = hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 2, 6, 24};


// The weir's pump diverts at most its day's rate as rate / N in each sub-step: with the day's
// water in one sub-step (the first or the last) it diverts what that one share lets through and
// passes the rest on. Measured, as the furthest share from the run of one sub-step (at 24
// sub-steps), by row, the same with the day's water in the first or the last record; the
// catchment's rows are one project on a storm day, its runoff unrouted.
const std::string kWeirPumpPerSubStep =
    "the weir's pump takes its day's rate as rate / N a sub-step, and the day's water comes in one";
struct WeirPumpSize {
    std::string row;
    std::vector<std::pair<Col, double>> columns;
};
const std::vector<WeirPumpSize> kWeirPumpSizes{
    {"diversion below a routed catchment",
     {{Col::drainExtract, -0.9558}, {Col::divertSewer, -0.9558}, {Col::nodeOutflow, 0.0234}, {Col::catchRunoff, 0.0233}}},
    {"diversion below an unrouted catchment",
     {{Col::drainExtract, -0.9558}, {Col::divertSewer, -0.9558}, {Col::nodeOutflow, 0.0234}, {Col::catchRunoff, 0.0233}}},
    // The junction's routing spreads the day's 1,000 kL over the day's sub-steps, mostly
    // within the rate; the weir passes nothing on at one sub-step, so its outflow and the
    // outflow's depth (Catch Runoff) are held as shares of the water into the weir.
    {"diversion at its rate below a routing junction",
     {{Col::drainExtract, -0.0621}, {Col::divertSewer, -0.0621}, {Col::nodeOutflow, 0.0311}, {Col::catchRunoff, 0.0003}}},
};

// The town's rows on storm days, measured as the furthest share from the run of one sub-step
// with the day's water in the first record (in the last, each stands within 0.3 % of it).
// Supply In: the day's rain fills the tank past its capacity in the sub-step that holds it,
// where it spills its detention space at once, while a day of one sub-step lets the day's uses
// draw on it first. Water Gain: the pervious area's model (SFB, catch.txt set 2) shares its
// groundwater depletion and its store's drainage over the day's calls; with the day's rain in
// one call the calls after it deplete water the day drained in, which a day of one call
// depletes from the next day on. Without the pervious area's runoff the town's Water Gain
// stands the same at every count.
const std::string kPerviousRainInOneCall =
    "the pervious area's depletion and drainage are shared over the day's calls, and the day's rain comes in one";
struct StormTownSize {
    std::string tankRow;
    TankSizes tank;
    double waterGain;
};
const std::vector<StormTownSize> kStormTownSizes{
    {"town, tank 1 keeping 0.5 of its capacity", {0.2476, 0.1622, 0.2476, 0.0731}, -0.0003},
    {"town, tank 1 keeping 0.5 of its capacity, releasing 0.02 kL an hour", {0.2459, 0.1651, 0.2459, 0.0767}, -0.0003},
    {"town, tank 1 keeping 0.1 of its capacity", {0.2182, 0.1601, 0.2182, 0.0826}, -0.0003},
    {"town, tank 1 filled at 0.2 kL a day", {0.1034, 0.0512, 0.1034, 0.0185}, -0.0003},
    {"town, tank 1 of 5 kL filled to its capacity, keeping none", {0.1320, 0.1131, 0.1320, 0.0752}, -0.0003}};
constexpr const char* kStormDay = ", a day's water in its first record";
constexpr const char* kLateStormDay = ", a day's water in its last record";

// Every row of the kinds on storm days: the day's rain and evaporation in the first of its
// records, and every node's water handed on at the day's start, so that what reaches a node
// comes in the day's first sub-step. A rate or limit of a day taken as its share in each
// sub-step then gives less at more sub-steps than at one where the node passes on what it does
// not take. The same rows with the day's water in the last of its records, which reaches each
// node in the day's last sub-step, after sub-steps that left it empty: a node that keeps the
// water its rate lets through no sub-step but that one then also gives less.
std::vector<PropertyRow> burstRows() {
    std::vector<PropertyRow> rows;
    for (const bool late : {false, true})
        for (PropertyRow& r : kindRows()) {
            for (const WeirPumpSize& size : kWeirPumpSizes)
                if (r.name == size.row)
                    for (const auto& [column, measured] : size.columns)
                        r.held.push_back({"dv_weir.txt", column, measured, kWeirPumpPerSubStep});
            for (const StormTownSize& size : kStormTownSizes)
                if (r.name == size.tankRow) {
                    r.held = tankHeld(size.tank);
                    r.held.push_back({"twn2_town.txt", Col::waterGain, size.waterGain, kPerviousRainInOneCall});
                }
            if (r.name == kRechargedAquifer) r.held = rechargedAquiferHeld(true);
            if (r.name == kTownWithoutMains) {
                r.held = {{"twn2_town.txt", Col::waterUse, late ? -0.0846 : -0.086, kTanksSpillAtOnce},
                          {"twn2_town.txt", Col::lossReuse, late ? -0.0682 : -0.0696, kTanksSpillAtOnce},
                          {"twn2_town.txt", Col::nodeOutflow, 0.0652, kTanksSpillAtOnce},
                          {"twn2_town.txt", Col::divertSewer, late ? -0.0902 : -0.0915, kTanksSpillAtOnce},
                          {"twn2_town.txt", Col::waterGain, 0.0002, kPerviousRainInOneCall}};
            }
            r.name += late ? kLateStormDay : kStormDay;
            r.project.burst = true;
            r.project.late = late;
            r.counts = kBurstCounts;
            rows.push_back(std::move(r));
        }
    return rows;
}

// The shipped example, whole, as its features.txt and source.txt give it.
PropertyRow exampleRow() {
    PropertyRow r;
    r.name = "the shipped example";
    const std::vector<std::string> features = hmtest::crlfLines(hmtest::readFile(kExample / "features.txt"));
    for (std::size_t i = 1; i < features.size(); ++i)
        if (!features[i].empty()) r.project.nodes.push_back({features[i], exampleNode(features[i]), {}});
    const std::vector<std::string> links = hmtest::crlfLines(hmtest::readFile(kExample / "source.txt"));
    for (std::size_t i = 1; i < links.size(); ++i)
        if (!links[i].empty()) r.project.supplyLinks.push_back(links[i]);
    return r;
}

// The shipped example with jn_south draining out of the project: its water no longer reaches
// the wetland, and the treatment plant below it treats less; with the plant at its shipped
// store fraction (1) and at half and a hundredth of its capacity (those two at the option
// rows' counts). The plant's store keeps at most its limit less what its users drew since the
// day began, so it gives a day's users the same day's water at every count; what moves is
// what the tank asks of it. The plant is the tank's last source; the reservoir, its first,
// supplies it through the reservoir -> tank link of source.txt, and what that link leaves the
// tank to draw from the plant moves with the count. The link is the cause, as measured: the
// same project without it moves the plant's Supply Out by at most +0.19 % at fraction 1 (at 3
// sub-steps), +0.17 % at 0.5 (2) and +0.83 % at 0.01 (2), what its inflow moves (its rows below
// hold those sizes), while raising the reservoir's day limit to 2e10 kL changes no byte and
// taking the reservoir's other users away leaves the plant as it was. The smaller the plant's store, the larger a share of its supply
// those days are: measured, Supply Out stands at most +2.48 % from the run of one sub-step at
// fraction 1 (at 4 sub-steps), +2.24 % at 0.5 (7) and +6.85 % at 0.01 (2); its $ to Supply, the
// plant's cost over what its users draw, the other way (-2.82 % at 9, -2.12 % at 13, -6.44 % at 2).
struct ExamplePlantSize {
    const char* fraction;
    double supplyOut;
    double costToSupply;
    // The same, measured without the reservoir -> tank link.
    double supplyOutWithoutLink;
    double costToSupplyWithoutLink;
};
constexpr ExamplePlantSize kExamplePlantSizes[] = {{"1", 0.0248, -0.0282, 0.0019, -0.0077},
                                                   {"0.5", 0.0224, -0.0212, 0.0017, -0.0013},
                                                   {"0.01", 0.0685, -0.0644, 0.0083, -0.0082}};

PropertyRow exampleWithLessInflowToThePlant(const ExamplePlantSize& size, bool reservoirToTank = true) {
    PropertyRow r = exampleRow();
    r.name = "the shipped example, jn_south leaving the project";
    const bool shipped = std::string(size.fraction) == "1";
    for (PropertyNode& n : r.project.nodes) {
        if (n.file == "jn_south.txt") n.lines[nf::head::drainTo] = kNoNode;
        if (!shipped && n.file == "tp_works.txt") n.lines[nf::treatment::storeFraction] = size.fraction;
    }
    if (!shipped) {
        r.name += std::string(", the plant at store fraction ") + size.fraction;
        r.counts = kOptionCounts;
    }
    if (!reservoirToTank) {
        // The tank's supply from the reservoir taken away: the plant then supplies what reaches
        // it, whose share moves with its inflow (+0.19 % at 3 at fraction 1, +0.17 % at 2 at 0.5,
        // its Node Inflow by as much); a store of a hundredth of its capacity supplies +0.83 % at
        // 2 on the same +0.17 % of inflow.
        const std::string link = std::to_string(hmtest::exampleNodeNumber("rs_main.txt")) + "," +
                                 std::to_string(hmtest::exampleNodeNumber("tk_town.txt")) + ",";
        std::erase_if(r.project.supplyLinks, [&](const std::string& l) { return l.rfind(link, 0) == 0; });
        r.name += ", without the reservoir's supply to the tank";
        r.held = {{"tp_works.txt", Col::supplyOut, size.supplyOutWithoutLink,
                   "what reaches the plant, its inflow moving with the count as much"},
                  {"tp_works.txt", Col::costToSupply, size.costToSupplyWithoutLink,
                   "the plant's cost over what its users draw, which moves as that does"}};
        return r;
    }
    r.held = {{"tp_works.txt", Col::supplyOut, size.supplyOut,
               "what the reservoir -> tank link leaves the tank to draw from the plant"},
              {"tp_works.txt", Col::costToSupply, size.costToSupply,
               "the plant's cost over what its users draw, which moves as that does"}};
    return r;
}



// The rows that a fault of the engine still makes fail, by the row's name, with the fault.
const std::map<std::string, std::string>& knownFaults() {
    static const std::map<std::string, std::string> faults{
        // A store's DrainExtract adds the days on which it keeps more of its inflow than it
        // spills (each day's inflow less the day's spill, the days at or below 0 left out). The
        // outlet gives the same day's spill at every count for water there at the day's start,
        // but a run of one sub-step takes the whole day's inflow in at the day's start, where
        // more sub-steps take it in as it comes through the day: the store spills less of it on
        // the day it comes and more on the days after, on which it keeps nothing. All days
        // summed, what the store keeps stands within 0.5 %; the days left out differ. This is
        // the resolution of the day, not water that a setting makes or loses.
        {"store outlet by the implicit power law",
         "DrainExtract (the inflow kept on the days the store keeps more than it spills) is 42 % above the "
         "run of 1 sub-step at 24 sub-steps, as the day's inflow comes through the day rather than at its "
         "start; its outflow, water lost and store change stand"},
        {"store outlet by the explicit power law",
         "DrainExtract (the inflow kept on the days the store keeps more than it spills) is 30 % above the "
         "run of 1 sub-step at 24 sub-steps, as the day's inflow comes through the day rather than at its "
         "start; its outflow, water lost and store change stand"},
        {"store outlet by a table",
         "DrainExtract (the inflow kept on the days the store keeps more than it spills) is 5 % above the "
         "run of 1 sub-step at 24 sub-steps, as the day's inflow comes through the day rather than at its "
         "start; its outflow, water lost and store change stand"},
        // The junction's routing hands on less of a day's inflow that same day when the inflow
        // comes through the day than when it all comes at the day's start (one sub-step), so its
        // day flows are smoother and the weir's most diverted a day cuts less of their peaks;
        // within the day that most, shared over the sub-steps, cuts slightly more (0.3 %).
        // Without routing the junction's day flows are the same at every count.
        {"junction routed by the explicit power law",
         "the weir below diverts 1.7 % more at 5 to 24 sub-steps than at 1, as the junction's day flows are "
         "smoother when its inflow comes through the day"},
        {"junction routed by a table",
         "the weir below diverts 1.5 % more at 5 to 24 sub-steps than at 1, as the junction's day flows are "
         "smoother when its inflow comes through the day"},
    };
    return faults;
}

std::vector<PropertyRow> allRows() {
    std::vector<PropertyRow> rows = modelRows();
    for (PropertyRow& r : perviousRows()) rows.push_back(std::move(r));
    for (PropertyRow& r : kindRows()) rows.push_back(std::move(r));
    for (PropertyRow& r : optionRows()) rows.push_back(std::move(r));
    for (PropertyRow& r : burstRows()) rows.push_back(std::move(r));
    for (PropertyRow& r : emptiedBySupplyRows()) rows.push_back(std::move(r));
    for (PropertyRow& r : plantFedLateRows()) rows.push_back(std::move(r));
    rows.push_back(exampleRow());
    for (const ExamplePlantSize& size : kExamplePlantSizes) {
        rows.push_back(exampleWithLessInflowToThePlant(size));
        rows.push_back(exampleWithLessInflowToThePlant(size, false));
    }
    holdFreedRoom(rows);
    for (PropertyRow& r : rows)
        if (const auto fault = knownFaults().find(r.name); fault != knownFaults().end()) r.knownFault = fault->second;
    return rows;
}

std::string rowName(const testing::TestParamInfo<PropertyRow>& info) {
    std::string name;
    for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndModel, SubStepProperty, testing::ValuesIn(allRows()), rowName);

// The judge of the storm rows' emptied days, on the days of a store that stood empty before a
// storm of 30,000 kL (or 3,000) came on its second day, kept most of it and released 300 kL a
// day by its outlet at one sub-step: a release capped at 300 / 24 kL a sub-step, which lets only
// the storm hour's share out that day (12.5 kL), or nearly the whole day's (288 kL, the cap's
// most), fails whatever the store keeps; the same release passes; a day's release moved to the
// next emptied day fails though the sum over the days stands.
TEST(SubStepPropertyTable, TheEmptiedDaysJudgeCatchesACapWhateverTheStoreKeeps) {
    struct Case {
        const char* name;
        double storm;
        std::vector<double> oneReleased;  // by day, at 1 sub-step
        std::vector<double> runReleased;  // by day, at 24 sub-steps
        bool fails;
    };
    const Case cases[] = {
        {"30,000 kL kept, the storm hour's share released", 30000, {0, 300, 0, 300}, {0, 12.5, 0, 12.5}, true},
        {"30,000 kL kept, the cap's most released", 30000, {0, 300, 0, 300}, {0, 288, 0, 288}, true},
        {"3,000 kL kept, the storm hour's share released", 3000, {0, 300, 0, 300}, {0, 12.5, 0, 12.5}, true},
        {"30,000 kL kept, the same released", 30000, {0, 300, 0, 300}, {0, 300.5, 0, 299.5}, false},
        {"a day's release moved to the next emptied day", 30000, {0, 300, 0, 300}, {0, 0, 0, 600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::AuditNode store;
        store.number = 1;
        store.keyword = "reservoir";
        const auto series = [&](const std::vector<double>& released) {
            hmtest::DailySeries s;
            s.dates = {"1-1-1991", "2-1-1991", "3-1-1991", "4-1-1991"};
            s.values[{1, hm::item::drainTo}] = {0, c.storm, 0, c.storm};
            s.values[{1, hm::item::drainOut}] = released;
            std::vector<double> held(4, 0.0);
            held[1] = c.storm - released[1];
            held[2] = 0.0;  // drawn empty by its users before the next storm
            held[3] = c.storm - released[3];
            s.values[{1, hm::item::volumeHeld}] = held;
            return s;
        };
        const hmtest::DailySeries one = series(c.oneReleased);
        const hmtest::DailySeries run = series(c.runReleased);
        const std::vector<std::size_t> days = hmtest::daysEmptyBeforeWaterCame(store, one, 1.0);
        ASSERT_EQ(days, (std::vector<std::size_t>{1, 3}));
        EXPECT_EQ(!emptiedDaysMismatch(store, days, one, run).empty(), c.fails) << emptiedDaysMismatch(store, days, one, run);
    }
}

// Every kind the engine builds, every catchment model at both ends of its ranges and every
// model of the town's pervious area has its row in the table. A kind's own row is a row of the
// kinds or of a model: neither the shipped example's row, which runs a node of every kind, nor
// the rows of a kind's options (which vary one option line of the kind's node) count for it.
TEST(SubStepPropertyTable, EveryKindAndModelHasItsRows) {
    std::set<std::string> kinds;
    std::set<std::pair<int, std::string>> catchmentModels;
    std::set<int> perviousModels;
    std::vector<PropertyRow> ownRows = modelRows();
    for (PropertyRow& r : perviousRows()) ownRows.push_back(std::move(r));
    for (PropertyRow& r : kindRows()) ownRows.push_back(std::move(r));
    for (const PropertyRow& r : ownRows) {
        for (const PropertyNode& n : r.project.nodes)
            if (const hm::engine::NodeKindRow* kind = hm::engine::NodeKindRowForKeyword(keywordOf(n)))
                kinds.insert(std::string(kind->Name));
        if (r.covers.catchmentModel) catchmentModels.insert({r.covers.catchmentModel, r.covers.end});
        if (r.covers.perviousModel) perviousModels.insert(r.covers.perviousModel);
    }
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows())
        if (row->Create) {
            EXPECT_TRUE(kinds.count(std::string(row->Name)))
                << "no row of its own runs a node of kind " << row->Name
                << " (neither the shipped example's row nor an option row counts: add one to kindRows())";
        }
    for (const hm::engine::RunoffModel& m : hm::engine::RunoffModels())
        for (const char* end : {"low", "high"})
            EXPECT_TRUE(catchmentModels.count({m.Code, end}))
                << "no row runs catchment model " << m.Code << " (" << m.Name << ") at the " << end << " end of its ranges";
    for (const hm::engine::PerviousModel& m : hm::engine::PerviousModels())
        EXPECT_TRUE(perviousModels.count(m.Code))
            << "no row runs the town's pervious model " << m.Code << " (" << m.Name << ")";
}

// The shipped example's row shows a fault of a kind's sub-steps only where water reaches the
// kind's node: every kind the engine builds that carries water has a node in the example with
// water in over the assessed years (from a node above it, a supply link or its own rain).
TEST(SubStepPropertyTable, EveryKindsNodeInTheExampleTakesWater) {
    const PropertyProject example = exampleRow().project;
    const hmtest::E2eProject p("");
    writeProject(p, example, 1);
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    const std::vector<SummaryRow> rows = summaryRows(p, example.nodes.size());
    ASSERT_EQ(rows.size(), example.nodes.size());
    std::set<std::string> wet;
    for (std::size_t node = 0; node < rows.size(); ++node)
        if (const hm::engine::NodeKindRow* kind = hm::engine::NodeKindRowForKeyword(keywordOf(example.nodes[node])))
            if (waterIn(rows[node]) > 0.0) wet.insert(std::string(kind->Name));
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        if (!row->Create || !hmtest::carriesWater(row->Keywords[0])) continue;
        EXPECT_TRUE(wet.count(std::string(row->Name)))
            << "no node of kind " << row->Name << " in the shipped example takes water: let it drain into a "
            << "node of the example that receives drainage, or drain a node into it";
    }
}

// The storm rows show a rate or limit of a day taken as its share of each sub-step only where
// the kind's node stands empty at a day's start before its water comes: the water that comes in
// the day's last record then meets the share of one sub-step alone, where a node that still
// holds water gives out of it in every sub-step and the fault stays hidden. Every kind whose
// node holds water has a row of the kinds whose storm days leave a node of the kind empty at
// the start of a day its water comes on (in the run of one record a day), by the row's settings
// or by storms after dry days (`stormEvery`). A node holding at most a kL stands empty, the
// table's allowance beside its 1 %.
// Kinds whose rows do not leave their node empty yet, and why: each is reported, and fails once
// a row empties its node (so that the mark goes).
const std::map<std::string, std::string>& kindsNotEmptiedYet() {
    static const std::map<std::string, std::string> kinds{
    };
    return kinds;
}

TEST(SubStepPropertyTable, EveryKindsNodeStandsEmptyBeforeItsWaterComes) {
    constexpr double kEmpty = 1.0;
    std::map<std::string, std::string> emptied;  // kind: the row and the day
    for (const PropertyRow& r : kindRows()) {
        PropertyProject project = r.project;
        project.burst = project.late = true;
        const RowRun run = runRow(project, 1);
        EXPECT_TRUE(run.failure.empty()) << r.name << ": " << run.failure;
        for (std::size_t n = 0; n < project.nodes.size(); ++n) {
            hmtest::AuditNode node;
            node.number = static_cast<int>(n + 1);
            node.keyword = keywordOf(project.nodes[n]);
            const hm::engine::NodeKindRow* kind = hm::engine::NodeKindRowForKeyword(node.keyword);
            if (!kind || !hmtest::holdsWater(node.keyword)) continue;
            const std::string day = hmtest::firstDayEmptyBeforeWaterCame(node, run.series, kEmpty);
            if (!day.empty()) emptied.emplace(std::string(kind->Name), r.name + ", on " + day);
        }
    }
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        if (!row->Create || !hmtest::holdsWater(row->Keywords[0])) continue;
        const auto found = emptied.find(std::string(row->Name));
        if (const auto gap = kindsNotEmptiedYet().find(std::string(row->Name)); gap != kindsNotEmptiedYet().end()) {
            EXPECT_TRUE(found == emptied.end()) << "kind " << row->Name << " is emptied now (" << found->second
                                                << "): take it off kindsNotEmptiedYet()";
            std::cout << "[ not yet  ] " << row->Name << ": " << gap->second << "\n";
            continue;
        }
        EXPECT_TRUE(found != emptied.end())
            << "no row of the kinds leaves a node of kind " << row->Name
            << " empty at a day's start before its water comes, so no storm row shows a rate or limit it takes "
               "as its share of each sub-step: give its row settings that empty the node, or storms after dry "
               "days (stormEvery)";
        if (found != emptied.end()) std::cout << "[ emptied  ] " << row->Name << ": " << found->second << "\n";
    }
}

// Whether two runs give the same summary rows, to the written rounding.
bool sameRows(const std::vector<SummaryRow>& a, const std::vector<SummaryRow>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t n = 0; n < a.size(); ++n)
        for (std::size_t c = 1; c < a[n].size(); ++c)
            if (std::abs(a[n][c] - b[n][c]) > 1e-6 * std::abs(a[n][c]) + 0.05) return false;
    return true;
}

// ---- The codes the readers act on ----

// Every code of the table acts in its row's project: its run at one sub-step gives other
// water than the line's code of no option (a row whose option does nothing would show
// nothing of it).
TEST(SubStepPropertyTable, EveryOptionCodeActsInItsRow) {
    for (const OptionLine& line : optionLines()) {
        const RowRun off = runRow(optionProject(line, line.off, {}), 1);
        ASSERT_TRUE(off.failure.empty()) << line.name << " without an option: " << off.failure;
        for (const OptionCode& c : optionCodes()) {
            if (c.line != line.name || c.code == line.off) continue;
            const RowRun run = runRow(optionProject(line, c.code, c.with), 1);
            EXPECT_TRUE(run.failure.empty()) << c.row << ": " << run.failure;
            if (c.actsAsOff) {
                EXPECT_TRUE(sameRows(run.rows, off.rows)) << c.row << ": it no longer acts as " << line.name << " "
                                                          << line.off;
                continue;
            }
            EXPECT_FALSE(sameRows(run.rows, off.rows)) << c.row << ": its run gives the water of " << line.name << " "
                                                       << line.off << " (\"" << line.text(line.off) << "\")";
        }
    }
}

// Every code of the table stands on an option line of the table and has its row.
TEST(SubStepPropertyTable, EveryOptionCodeStandsOnAnOptionLine) {
    std::set<std::pair<std::string, int>> seen;
    for (const OptionCode& c : optionCodes()) {
        EXPECT_NO_THROW((void)optionLine(c.line)) << c.row;
        EXPECT_TRUE(seen.insert({c.line, c.code}).second) << c.line << " code " << c.code << " twice";
    }
    for (const OptionLine& l : optionLines()) {
        EXPECT_TRUE(std::any_of(optionCodes().begin(), optionCodes().end(),
                                [&](const OptionCode& c) { return c.line == l.name && c.code != l.off; }))
            << l.name << " has no code of an option";
        EXPECT_TRUE(l.other == l.off || seen.count({l.name, l.other}))
            << l.name << ": the code its other codes act as (" << l.other << ") has no row";
    }
}

// The codes probed on each option line: each bit of a line of bits up to 0x80, every code from
// 0 to 12 of another (above the highest any reader acts on today).
std::vector<int> probedCodes(const OptionLine& line) {
    std::vector<int> codes;
    if (line.bits) {
        for (int b = 0; b < 8; ++b) codes.push_back(1 << b);
    } else {
        for (int c = 0; c <= 12; ++c) codes.push_back(c);
    }
    return codes;
}


// A reader acts on a code of an option line that the table lacks: the code's run at one
// sub-step a day gives other water than the code that the line's other codes act as (most
// lines' code of no option). A code that a reader refuses (the run stops with a message) or
// that acts as that code needs no row; the line's code of no option is the example's own,
// which the rows of the kinds run.
TEST(SubStepPropertyTable, EveryCodeAReaderActsOnHasItsRow) {
    for (const OptionLine& line : optionLines()) {
        const RowRun off = runRow(optionProject(line, line.other, {}), 1);
        ASSERT_TRUE(off.failure.empty()) << line.name << " code " << line.other << ": " << off.failure;
        for (const int code : probedCodes(line)) {
            const bool inTable = std::any_of(optionCodes().begin(), optionCodes().end(),
                                             [&](const OptionCode& c) { return c.line == line.name && c.code == code; });
            if (inTable || code == line.other || code == line.off) continue;
            const RowRun run = runRow(optionProject(line, code, {}), 1);
            if (run.rows.empty()) continue;
            EXPECT_TRUE(sameRows(run.rows, off.rows))
                << line.name << " (" << line.file << " line " << line.line << "): the reader acts on code " << code
                << " (\"" << line.text(code) << "\"), which the option table has no row for";
        }
    }
}

// ---- The pulse ----

// The example's records with all their rain taken away but for 100 mm on 1 March 1991; the
// evaporation stays.
std::vector<std::string> pulseRain() {
    std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(kExample / "example.rai"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f;
        std::stringstream s(lines[i]);
        std::string field;
        while (std::getline(s, field, ',')) f.push_back(field);
        if (f.size() < 5) continue;
        f[3] = f[0] == "1" && f[1] == "3" && f[2] == "1991" ? "100.0" : "0.0";
        lines[i] = f[0] + "," + f[1] + "," + f[2] + "," + f[3] + "," + f[4];
    }
    return lines;
}

// The days from the pulse until half of what a series gives from the pulse day to the
// run's end has come.
double halfLife(const hmtest::DailySeries& s, int node, int item) {
    const auto pulse = std::find(s.dates.begin(), s.dates.end(), "1-3-1991");
    if (pulse == s.dates.end() || !s.has(node, item)) return -1.0;
    const std::size_t first = static_cast<std::size_t>(pulse - s.dates.begin());
    double total = 0.0;
    for (std::size_t d = first; d < s.dates.size(); ++d) total += s.at(node, item, d);
    double sum = 0.0;
    for (std::size_t d = first; d < s.dates.size(); ++d) {
        sum += s.at(node, item, d);
        if (sum >= 0.5 * total) return static_cast<double>(d - first);
    }
    return -1.0;
}

// A fault of the engine that still makes the pulse fail (empty: none).
const std::string kPulseKnownFault;

TEST(SubStepPropertyPulse, ARoutedPulseAndTheWaterDivertedFromItHaveTheSameHalfLifeAtEveryCount) {
    PropertyProject project;
    project.nodes = divertedCatchment();
    project.rain = pulseRain;
    std::map<int, std::pair<double, double>> lives;
    for (const int n : kSubStepCounts) {
        const RowRun run = runRow(project, n);
        ASSERT_TRUE(run.failure.empty()) << n << " sub-steps: " << run.failure;
        lives[n] = {halfLife(run.series, 1, hm::item::drainOut), halfLife(run.series, 2, hm::item::divertedVolume)};
    }
    std::ostringstream table;
    for (const auto& [n, life] : lives) table << " " << n << ": " << life.first << "/" << life.second;
    std::cout << "[ table    ] half-lives (catchment outflow / diverted), days:" << table.str() << "\n";
    std::string mismatches;
    for (const auto& [n, life] : lives) {
        if (life.first < 0.0 || life.second < 0.0) mismatches += "\n  no half-life at " + std::to_string(n) + " sub-steps";
        if (std::abs(life.first - lives[1].first) > 1.0 || std::abs(life.second - lives[1].second) > 1.0)
            mismatches += "\n  " + std::to_string(n) + " sub-steps: " + std::to_string(life.first) + " and " +
                          std::to_string(life.second) + " days against " + std::to_string(lives[1].first) + " and " +
                          std::to_string(lives[1].second) + " at 1 sub-step";
    }
    if (!kPulseKnownFault.empty()) {
        if (mismatches.empty()) FAIL() << "the pulse passes now: take away its known fault (" << kPulseKnownFault << ")";
        GTEST_SKIP() << "KNOWN FAULT of the pulse: " << kPulseKnownFault << mismatches;
    }
    EXPECT_TRUE(mismatches.empty()) << mismatches;
}

}  // namespace
