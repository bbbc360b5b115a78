// The town's pages end to end with the real engine: an edit through the town set strip, the
// distribution set editor, the town page and the 12-month value panel on the example
// project, each followed by a run whose result moves the way the edit says; and a town made from the new-node
// template in a new project, run and audited for continuity.

#include <QLabel>
#include <QListWidget>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "frontend/core/network_edit.h"
#include "frontend/core/project_new.h"
#include "platform/core/numbers.h"
#include "platform/qt/string_grid.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/editor_fixture.h"
#include "tests/frontend/editor/engine_run.h"

namespace hmtest {
namespace {

using namespace hm::fe;
namespace fs = std::filesystem;

constexpr const char* kUnknownIdentifier = "Incorrect or Missing Identifier";

class FrontendTownEngine : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int q = 0; q < kUnitQuantityCount; ++q) setFactor(q, "1");
        // The annual series the edits move: the tank's supply received, the town's supply
        // received, its total and external demand and its runoff.
        std::vector<std::string> meta = lines("projectmeta.txt");
        meta.at(16) = "5,817,1217,1228,1229,1208:";
        writeLines(project_ / "projectmeta.txt", meta);
    }
    // Runs the engine on the example; the annual totals. Its messages never name a line
    // it could not read.
    std::map<std::string, double> run() {
        AnnualRun r = runEngineAnnual(dir_.path() / "run", data_, "example");
        EXPECT_EQ(r.process.err.find(kUnknownIdentifier), std::string::npos) << r.process.err;
        EXPECT_EQ(r.process.out.find(kUnknownIdentifier), std::string::npos) << r.process.out;
        return r.totals;
    }
    static double total(const std::map<std::string, double>& totals, const std::string& column) {
        const auto it = totals.find(column);
        EXPECT_NE(it, totals.end()) << column;
        return it == totals.end() ? 0.0 : it->second;
    }
    TownPage* openTown() {
        open("twn2_town.txt");
        click(nodeEditor->toolButton("TBlayout"));
        TownPage* page = nodeEditor->townPage;
        EXPECT_TRUE(page->isVisible());
        return page;
    }
    // The town's Water Gain over the run, from its row of the water summary (the row's second
    // figure, after Node Inflow).
    double townWaterGain() const {
        for (const std::string& row : lines("asummary_new.csv")) {
            if (row.rfind("twn2_town.", 0) != 0) continue;
            std::vector<std::string> fields;
            std::stringstream cut(row);
            for (std::string f; std::getline(cut, f, ',');) fields.push_back(f);
            EXPECT_GT(fields.size(), 2u) << row;
            return fields.size() > 2 ? std::stod(fields[2]) : 0.0;
        }
        ADD_FAILURE() << "no row of twn2_town in asummary_new.csv";
        return 0.0;
    }
    void expectNoMessages() {
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        messages_.texts.clear();
    }
};

TEST_F(FrontendTownEngine, EditsOfTheTownsPanelsMoveTheResultsTheyDrive) {
    const std::map<std::string, double> base = run();
    const double baseDemand = total(base, "12_Tot_Demand");
    ASSERT_GT(baseDemand, 0.0);

    // A town set with twice the persons per dwelling, loaded through the strip: the indoor
    // uses, per person, double.
    {
        const fs::path files = fs::path(projectModel->folders().program) / "files";
        fs::create_directories(files);
        std::vector<std::string> set = lines("twn2_town.txt");
        set[28] = "5";
        writeLines(files / "twn2_crowded.txt", set);
        TownPage* page = openTown();
        click(page->setPanel->showSetsButton);
        // A set shorter than a town node file is refused, naming it, and nothing changes.
        set.resize(68);
        writeLines(files / "twn2_short.txt", set);
        const std::vector<std::string> before = lines("twn2_town.txt");
        type(page->setPanel->setNameEdit, "short");
        click(page->setPanel->loadSetButton);
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0], (files / "twn2_short.txt").string() + " has 68 lines, 69 are needed - nothing was loaded");
        messages_.texts.clear();
        EXPECT_EQ(lines("twn2_town.txt"), before);
        type(page->setPanel->setNameEdit, "crowded");
        click(page->setPanel->loadSetButton);
        EXPECT_EQ(page->setPanel->confirmLabel->text(), "File Loaded");
        expectNoMessages();
        EXPECT_EQ(lines("twn2_town.txt")[28], "5");
    }
    const std::map<std::string, double> crowded = run();
    EXPECT_GT(total(crowded, "12_Tot_Demand"), baseDemand * 1.2);

    // The garden's set 1 of the monthly water use, edited in the set editor to twice its
    // shares: the garden's yearly demand doubles.
    {
        TownPage* page = openTown();
        const TownElement& garden = page->elements[11];
        page->drawingPressed(garden.X, garden.Y);
        ASSERT_EQ(page->field("Edistrib")->text(), "1");
        click(page->demandDistributionButton);
        DistributionView* view = nodeEditor->distributionView;
        ASSERT_TRUE(view->isVisible());
        click(view->modifyButton);
        DistributionEditor* ed = nodeEditor->distributionEditor;
        ASSERT_TRUE(ed->isVisible());
        ASSERT_EQ(ed->valueTable->rowCount(), 12);
        const std::vector<std::string> before = lines("usedistribution.txt");
        for (int m = 0; m < 12; ++m) {
            const double shown = std::stod(ed->valueTable->cellText(1, m));
            ed->valueTable->setCellText(1, m, hm::formatPrintf("%0.2f", shown * 2.0));
        }
        click(ed->applyButton);
        expectNoMessages();
        const std::vector<std::string> after = lines("usedistribution.txt");
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
        EXPECT_EQ(after[0].substr(0, 7), "0.1698,");
    }
    const std::map<std::string, double> watered = run();
    EXPECT_GT(total(watered, "12_Tot_Demand"), total(crowded, "12_Tot_Demand") * 1.05);

    // The pervious area tripled on the town page: line 60 keeps the form it is stored in
    // (its older nine fields and their separators) with the area alone changed, the engine
    // reads it, and the town's runoff grows.
    {
        TownPage* page = openTown();
        const TownElement& pervious = page->elements[13];
        page->drawingPressed(pervious.X, pervious.Y);
        ASSERT_EQ(page->pickedElement, 13);
        type(page->field("Epervarea"), "3000");
        click(page->townApplyButton);
        expectNoMessages();
        EXPECT_EQ(lines("twn2_town.txt")[60], "13,3000,50,2,1,2,0.5,500,3:");
    }
    const double wateredGain = townWaterGain();
    const std::map<std::string, double> wider = run();
    // 2000 m2 more of pervious ground shed a tenth of a metre or so of the rain a year: the
    // town's Water Gain grows by that, not by what a day's rates taken at every sub-step made.
    EXPECT_GT(townWaterGain(), wateredGain + 100.0);
    EXPECT_LT(townWaterGain(), wateredGain + 1000.0);

    // The town's rainwater tank node kept empty: fill levels of 0 in the 12-month panel, so
    // it asks its source for nothing.
    const double baseTankSupply = total(base, "8_SupplyTo");
    ASSERT_GT(baseTankSupply, 0.0);
    {
        open("tk_town.txt");
        click(nodeEditor->toolButton("TBdemand"));
        click(nodeEditor->demandPage->fillLevelsButton);
        MonthlyValuePanel* panel = nodeEditor->monthlyValuePanel;
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->currentUse, kFillLevelUse);
        type(panel->allMonthsEdit, "0");
        panel->copyAllToMonths();
        click(panel->applyButton);
        expectNoMessages();
        EXPECT_EQ(lines("tk_town.txt")[28], "0,0,0,0,0,0,0,0,0,0,0,0:");  // the stored terminator stays
    }
    const std::map<std::string, double> kept = run();
    EXPECT_LT(total(kept, "8_SupplyTo"), baseTankSupply * 0.5);
}

// 1999 to 2011, around the new project's run period: rain every fifth and thirteenth day,
// 5 mm of evaporation every day.
void writeRainAndEvaporation(const fs::path& file) {
    std::vector<std::string> lines{"#rain evap,daily,mm,mm"};
    int day = 0;
    for (int year = 1999; year <= 2011; ++year)
        for (int m = 1; m <= 12; ++m) {
            const int days = m == 2 ? (year % 4 == 0 ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
            for (int d = 1; d <= days; ++d, ++day) {
                const int mm = day % 13 == 0 ? 40 : day % 5 == 0 ? 12 : 0;
                lines.push_back(hm::formatPrintf("%i,%i,%i,%i,5", d, m, year, mm));
            }
        }
    writeLines(file, lines);
}

TEST_F(FrontendTownEngine, ATownFromTheTemplateRunsInANewProjectAndItsWaterBalances) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data / "files");
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "new", data / "new", fs::copy_options::recursive);
    fs::copy_file(fs::path(HM_EXAMPLES) / "data" / "files" / "twn2_base.txt", data / "files" / "twn2_base.txt");
    const fs::path project = data / "fresh";
    CreateProjectFiles(project.string(), data.string());
    writeRainAndEvaporation(project / "adel.rai");
    writeLines(project / "adel.evp", std::vector<std::string>(12, "150"));

    // The town added as the layout window adds a node: from the template, with the
    // project's default rain and evaporation files.
    const std::string folder = project.string();
    hm::TextLines features, meta;
    ASSERT_TRUE(features.load(project / "features.txt"));
    ASSERT_TRUE(meta.load(project / "projectmeta.txt"));
    NodeTableEntries table;
    std::int32_t count = 0;
    std::vector<SourceLink> links;
    ASSERT_EQ(BuildNodeTable(table, count, features, {folder, folder, folder}).result, NodeTableResult::Built);
    AddNodeRequest request;
    request.dataFolder = data.string();
    request.kind = 1;
    request.typedName = "new town";
    request.positionValue = 1;
    request.worldX = 5000;
    request.worldY = 5000;
    request.defaultRain = "adel.rai";
    request.defaultEvap = "adel.evp";
    const AddResult added = addNode({folder, features, table, count, links, meta}, request);
    ASSERT_EQ(added.outcome, AddOutcome::Added) << added.message;
    EXPECT_EQ(added.fileName, "twn2_new_town.txt");
    hm::TextLines town;
    ASSERT_TRUE(town.load(project / added.fileName));
    EXPECT_EQ(town.size(), 69u);

    writeLines(dir.path() / "program_init.txt", {dir.path().string(), data.string(), data.string(), "fresh"});
    const ProcessResult plain = runProgram(HM_ENGINE_PATH, dir.path(), {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_EQ(plain.exitCode, 0) << plain.out << plain.err;
    EXPECT_EQ(plain.err.find(kUnknownIdentifier), std::string::npos) << plain.err;

    const AuditReport report = auditProjectRun(HM_ENGINE_PATH, dir.path(), project);
    EXPECT_EQ(report.nodesChecked, 1);
    EXPECT_GT(report.daysChecked, 0);
    EXPECT_TRUE(report.failures.empty()) << report.failureText();
}

}  // namespace
}  // namespace hmtest
