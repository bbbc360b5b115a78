// What nodes take from their files and stations, run in the example: the evaporation of a
// node whose climate file holds it, a text inflow's area, a wetland's cost line without a
// life, and a node made from each node file template, run as it comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/town_kind.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/water_summary_columns.h"
#include "support/e2e_project.h"
#include "support/engine_setup.h"
#include "support/example_project.h"

namespace fs = std::filesystem;
namespace nf = hm::nodefile;
namespace col = hm::summary;

namespace {

// Index of a water summary column among summaryColumns' values.
std::size_t at(col::Column c) { return col::NumberOf(c) - 1; }

// One assessed year and no warm-up keep the runs short.
void oneYear(const hmtest::E2eProject& p) {
    p.setLine("projectmeta.txt", hm::projectmeta::kRunPeriodLine, "011991011991001");
}

// The messages of a run, one a line.
std::vector<std::string> messageLines(const std::string& messages) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = messages.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(messages.substr(start, end - start));
    return lines;
}

// Messages that say a value was held.
std::vector<std::string> heldMessages(const std::string& messages) {
    std::vector<std::string> held;
    for (const std::string& line : messageLines(messages))
        if (line.find("held") != std::string::npos) held.push_back(line);
    return held;
}

}  // namespace

// A wetland, a town and a store whose evaporation file (line 11) is "none" take their
// evaporation from the example's climate file, which holds it: each loses water to
// evaporation, with one record a day and with 24 alike.
TEST(NodeInputsRun, EvaporationOfTheClimateFileWithoutAnEvaporationFile) {
    std::map<int, std::map<std::string, std::vector<double>>> rows;
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        if (records == 24) hmtest::giveExampleHourlyRecords(p);
        oneYear(p);
        for (const char* file : {"wt_marsh.txt", "twn2_town.txt", "rs_main.txt"})
            p.setLine(file, nf::head::evapFile, "none");
        const hmtest::EngineRunResult result = p.run();
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        for (const char* node : {"wt_marsh", "twn2_town", "rs_main"}) {
            rows[records][node] = hmtest::summaryColumns(p, node);
            ASSERT_EQ(rows[records][node].size(), col::kColumnCount) << node;
        }
        EXPECT_TRUE(hmtest::auditSummaryRows(p / "asummary_new.csv").empty());
    }
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        // The stores' evaporation is their Evap Loss; the town's pervious area's is among
        // its losses.
        EXPECT_GT(rows[records]["wt_marsh"][at(col::Column::evapLoss)], 1000.0);
        EXPECT_GT(rows[records]["rs_main"][at(col::Column::evapLoss)], 1000.0);
        EXPECT_GT(rows[records]["twn2_town"][at(col::Column::lossReuse)], 0.0);
    }
    for (const char* node : {"wt_marsh", "rs_main"}) {
        const double day = rows[1][node][at(col::Column::evapLoss)];
        EXPECT_NEAR(rows[24][node][at(col::Column::evapLoss)], day, 0.05 * day) << node;
    }
}

// A town's pervious area whose runoff salinity falls with its flow (the relation's second
// factor below 0) keeps its factors as written: set-up holds only the fields that cannot be
// below 0, and no value of the line is held.
TEST(NodeInputsRun, ATownsPerviousSalinityFactorsKeepTheirSign) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    oneYear(p);
    p.setLine("twn2_town.txt", nf::town::perviousElementValues, "13,100000,0,2,1,2.46,-0.5,400,1:");
    std::vector<float> factors;
    const hmtest::EngineRunResult result = hmtest::runEngineIn(p.root(), [&](const hm::engine::RunContext& ctx) {
        for (const hm::engine::TownNode& t : hm::engine::TownRecords(ctx)) {
            const hm::engine::TownElement& pervious = t.elements[hm::engine::kPervious];
            factors = {pervious.area, pervious.salinityFactor1, pervious.salinityFactor2, pervious.salinityFactor3};
        }
    });
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(heldMessages(result.messages), std::vector<std::string>{});
    EXPECT_EQ(factors, (std::vector<float>{100000.0f, 2.46f, -0.5f, 400.0f}));
    EXPECT_TRUE(hmtest::auditSummaryRows(p / "asummary_new.csv").empty());
}

namespace {

// The example with a text inflow of `hectares` ha (no line 35 when negative) above its
// confluence: 1000 kL a day from a series of `records` records a day, the run of as many.
hmtest::EngineRunResult runWithTextInflow(const hmtest::E2eProject& p, int records, double hectares) {
    if (records == 24) hmtest::giveExampleHourlyRecords(p);
    oneYear(p);
    std::vector<std::string> series{records == 1 ? "#rain,daily,kL" : "#rain,hourly,kL"};
    for (const std::string& day : hmtest::dailyStation("", {1, 1, 1991}, {10, 1, 1992},
                                                       [](const hmtest::StationDay&) { return std::string("0"); })) {
        // "d,m,y,0": the day's date.
        const std::size_t first = day.find(','), last = day.rfind(',');
        if (records == 1)
            series.push_back(day.substr(0, last) + ",1000");
        else
            for (int h = 0; h < 24; ++h)
                series.push_back(day.substr(0, first) + "," + std::to_string(h) +
                                 day.substr(first, last - first) + "," + hm::formatPrintf("%.6g", 1000.0 / 24.0));
    }
    p.write("inflow.rai", series);
    const std::size_t lines = hectares < 0.0 ? nf::inflow::areaHa.index : nf::inflow::areaHa.index + 2;
    std::map<std::size_t, std::string> set{
        {nf::head::formatYear, "2020"}, {nf::head::keyword, "textinflow"}, {nf::head::kindWord, "catchment"},
        {nf::head::iconCode, "1"}, {nf::head::rainFile, "inflow.rai"}, {nf::head::evapFile, "none"},
        {nf::head::calibrationFile, "none"}, {nf::head::fevaFile, "none"}, {nf::head::powerNode, "9999"},
        {nf::head::rainFactor, "1.0"}, {nf::head::dataFileFlags, "0,1:"},
        {nf::head::drainTo, std::to_string(hmtest::exampleNodeNumber("jn_conf.txt"))},
        {nf::inflow::secondNode, "9999"}, {nf::inflow::inflowModel, "100"}, {nf::inflow::salinityMethod, "2"},
        {nf::inflow::constantSalinity, "300"}, {nf::inflow::qualityCode, "1"}};
    if (hectares >= 0.0) set[nf::inflow::areaHa] = hm::formatPrintf("%g", hectares);
    p.write("ti_river.txt", hmtest::nodeFileLines(lines, set));
    hmtest::addNode(p.project(), "ti_river.txt");
    return p.run();
}

}  // namespace

// A text inflow's area is in hectares: 1000 kL a day over 100 ha is 365 mm a year of runoff.
// The inflow has no rain of its own, so its rain columns and those of the confluence below
// it are the same with one record a day and with 24.
TEST(NodeInputsRun, ATextInflowsAreaIsInHectares) {
    std::map<int, std::vector<double>> inflow, confluence;
    for (const int records : {1, 24}) {
        SCOPED_TRACE(std::to_string(records) + " records a day");
        const hmtest::E2eProject p = hmtest::E2eProject::example();
        const hmtest::EngineRunResult result = runWithTextInflow(p, records, 100.0);
        ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
        inflow[records] = hmtest::summaryColumns(p, "ti_river");
        confluence[records] = hmtest::summaryColumns(p, "jn_conf");
        ASSERT_EQ(inflow[records].size(), col::kColumnCount);
        ASSERT_EQ(confluence[records].size(), col::kColumnCount);
        EXPECT_NEAR(inflow[records][at(col::Column::catchArea)], 100.0, 0.05);
        EXPECT_NEAR(inflow[records][at(col::Column::catchRunoff)], 365.0, 0.5);
        EXPECT_NEAR(inflow[records][at(col::Column::waterGain)], 365000.0, 1.0);
        EXPECT_EQ(inflow[records][at(col::Column::localRain)], 0.0);
        EXPECT_EQ(inflow[records][at(col::Column::catchRain)], 0.0);
        EXPECT_GT(confluence[records][at(col::Column::catchRain)], 0.0);
        EXPECT_TRUE(hmtest::auditSummaryRows(p / "asummary_new.csv").empty());
        const hmtest::AuditReport audit = p.audit();
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    }
    for (const col::Column c : {col::Column::localRain, col::Column::catchRain, col::Column::catchArea}) {
        SCOPED_TRACE(std::string(col::HeadOf(c)));
        EXPECT_NEAR(confluence[24][at(c)], confluence[1][at(c)], 0.002 * confluence[1][at(c)] + 0.1);
    }
}

// A text inflow's file without its area line ends the run, naming the file, the line and
// where the line is found.
TEST(NodeInputsRun, ATextInflowWithoutItsAreaLineEndsTheRun) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    const hmtest::EngineRunResult result = runWithTextInflow(p, 1, -1.0);
    EXPECT_EQ(result.exitCode, 1);
    const std::string message = "ti_river.txt has 35 lines, 36 are needed: add line 36 (txt_base.txt in the data "
                                "folder's files folder holds it)";
    EXPECT_NE(result.status.find(message), std::string::npos) << result.status;
    EXPECT_NE(result.messages.find(message), std::string::npos) << result.messages;
}

// A wetland's capital cost without its life is said once, naming the wetland's file and line.
TEST(NodeInputsRun, AWetlandsCostWithoutALifeIsSaidOnce) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    oneYear(p);
    p.setLine("wt_marsh.txt", nf::costs::costLine, "ii5,cc1000:");
    const hmtest::EngineRunResult result = p.run();
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(messageLines(result.messages),
              std::vector<std::string>{"wt_marsh.txt line 24: Dam - Life of capital missing (Error I2)"});
}

// The rain and evaporation files of the example's node of the keyword, or else of its node of
// the same kind ("none" and "none" where it has neither).
std::pair<std::string, std::string> exampleStationFiles(const std::string& keyword) {
    const hm::engine::NodeKindRow* kind = hm::engine::NodeKindRowForKeyword(keyword);
    std::optional<std::pair<std::string, std::string>> ofKind;
    for (const std::string& file : hmtest::projectNodeFiles(hmtest::exampleFolder())) {
        const std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(hmtest::exampleFolder() / file));
        const std::pair<std::string, std::string> files{lines.at(nf::head::rainFile), lines.at(nf::head::evapFile)};
        if (lines.at(nf::head::keyword) == keyword) return files;
        if (!ofKind && kind && hm::engine::NodeKindRowForKeyword(lines.at(nf::head::keyword)) == kind) ofKind = files;
    }
    return ofKind.value_or(std::pair<std::string, std::string>{"none", "none"});
}

// A node made from each node file template of the data folder (but the operation rule's,
// which the engine does not read), as the layout window makes it (its number, no links), with
// the rain and evaporation files of the example's node of its keyword (or kind),
// runs unedited in the example: the run ends well with no value held, the node's summary row
// closes, and every balance of the network closes. The urban runoff template's node runs the
// urban surface model.
TEST(NodeInputsRun, ANodeFromEachTemplateRunsInTheExample) {
    const hmtest::E2eProject p = hmtest::E2eProject::example();
    oneYear(p);
    const fs::path templates = hmtest::exampleFolder().parent_path() / "files";
    std::vector<std::string> made;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(templates)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& t : files) {
        const std::string name = t.filename().string();
        SCOPED_TRACE(name);
        std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(t));
        ASSERT_GT(lines.size(), nf::head::drainTo.index);
        // An operation rule's template makes no node of the engine: it skips such a file.
        const nf::KindLayout* layout = nf::LayoutForKeyword(lines[nf::head::keyword]);
        if (!layout || !layout->engineModel) continue;
        const auto [rainFile, evapFile] = exampleStationFiles(lines[nf::head::keyword]);
        lines[nf::head::positionX] = "5000";
        lines[nf::head::positionY] = "5000";
        lines[nf::head::evapFile] = evapFile;
        if (lines[nf::head::keyword] == "textinflow") {
            // A text inflow reads a flow a day from the rain column of the file its template
            // names: the example's days, headed in kL.
            std::vector<std::string> flow = p.lines("example.rai");
            flow.at(0) = "#rain evap,daily,kL,mm";
            p.write(lines[nf::head::rainFile], flow);
        } else if (lines[nf::head::keyword] == "textdemand") {
            // A demand series reads its water demand from a column of its station: the
            // example's days with 100 kL a day.
            std::vector<std::string> demand = p.lines("example.rai");
            demand.at(0) = "#rain evap waterdemand,daily,mm,mm,kL";
            for (std::size_t i = 1; i < demand.size(); ++i) demand[i] += ",100";
            p.write("demand.rai", demand);
            lines[nf::head::rainFile] = "demand.rai";
        } else {
            lines[nf::head::rainFile] = rainFile;
        }
        const std::string file = name.substr(0, name.find("base.txt")) + "new.txt";
        p.write(file, lines);
        hmtest::addNode(p.project(), file);
        made.push_back(file.substr(0, file.size() - 4));
    }

    std::vector<std::int32_t> urbanModels;
    const hmtest::EngineRunResult result = hmtest::runEngineIn(p.root(), [&](const hm::engine::RunContext& ctx) {
        for (const hm::engine::CatchmentNode& c : hm::engine::CatchmentRecords(ctx))
            if (c.OutputSubtype == hm::engine::kUrbanCatchment) urbanModels.push_back(c.RunoffModelType);
    });
    ASSERT_EQ(result.exitCode, 0) << result.status << result.messages;
    EXPECT_EQ(heldMessages(result.messages), std::vector<std::string>{});
    EXPECT_EQ(urbanModels, std::vector<std::int32_t>{99});
    EXPECT_FALSE(made.empty());
    for (const std::string& node : made) {
        EXPECT_EQ(hmtest::summaryColumns(p, node).size(), col::kColumnCount) << node << " has no summary row";
    }
    EXPECT_TRUE(hmtest::auditSummaryRows(p / "asummary_new.csv").empty());
    const hmtest::AuditReport audit = p.audit();
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    EXPECT_EQ(p.nonFiniteLines(), std::vector<std::string>{});
}
