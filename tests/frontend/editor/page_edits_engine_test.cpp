// One value of each kind the engine reads, edited through its page on the example project
// (a store's capacity, a catchment's area, a town's dwellings, an industry's demand, a power
// node's panel area): the real engine ends with exit code 0, the result the value drives
// moves the way the edit says, and the project with every edit keeps its water balance.

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>

#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/town_page.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/engine_run.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendPageEditsEngine : public EditorTest {
protected:
    std::map<std::string, double> annualTotals() { return runEngineAnnual(dir_.path() / "run", data_, "example").totals; }
    void restoreExample() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(HM_EXAMPLES) / "data" / "example"))
            std::filesystem::copy_file(entry.path(), project_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void tool(const char* name) { click(nodeEditor->toolButton(name)); }
    // A number field's value times `factor`, typed back.
    static void scale(QLineEdit* e, double factor) {
        type(e, std::to_string(std::stod(e->text().toStdString()) * factor).c_str());
    }
};

TEST_F(FrontendPageEditsEngine, EachKindsValueMovesItsResultAndTheBalanceHolds) {
    NodeEditor& e = *nodeEditor;
    struct Case {
        const char* what;
        const char* file;
        std::function<void()> edit;  // opens the page, edits, applies
        const char* item;            // the result item of the node that moves
        int direction;
    };
    const std::vector<Case> cases = {
        {"capacity", "rs_main.txt",
         [&] {
             tool("TBvolume");
             scale(e.storagePage->maxVolumeEdit, 0.3);
             scale(e.storagePage->minVolumeEdit, 0.1);  // the minimum stays below the maximum
             click(e.storagePage->applyButton);
         },
         "Store", -1},
        {"area", "ct_rural.txt",
         [&] {
             tool("TBlayout");
             scale(e.ruralPage->areaEdit, 2.0);
             click(e.ruralPage->applyButton);
         },
         "DrainOut", +1},
        {"dwellings", "twn2_town.txt",
         [&] {
             tool("TBlayout");
             scale(e.townPage->dwellingCountEdit, 2.0);
             click(e.townPage->townApplyButton);
         },
         "SupplyTo", +1},
        {"demand", "in_works.txt",
         [&] {
             tool("TBdemand");
             scale(e.demandPage->annualDemandEdit, 2.0);
             click(e.demandPage->applyButton);
         },
         "SupplyTo", +1},
        {"PV size", "elc_grid.txt",
         [&] {
             tool("TBelec");
             click(e.powerPage->solarCheck);
             scale(e.powerPage->panelAreaEdit, 2.0);
             click(e.powerPage->saveSourceButton);
         },
         "SolarSupply", +1},
    };
    const std::map<std::string, double> baseline = annualTotals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        open(c.file);
        c.edit();
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        messages_.texts.clear();
        const std::string column = resultColumn(project_, c.file, c.item);
        ASSERT_TRUE(baseline.count(column)) << column;
        std::map<std::string, double> after = annualTotals();
        ASSERT_TRUE(after.count(column)) << column;
        if (c.direction > 0) {
            EXPECT_GT(after[column], baseline.at(column) * 1.001 + 1) << column;
        } else {
            EXPECT_LT(after[column], baseline.at(column) * 0.999 - 1) << column;
        }
    }

    // Every edit at once: the balance closes for every node and the network.
    restoreExample();
    for (const Case& c : cases) {
        open(c.file);
        c.edit();
    }
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    const std::filesystem::path run = dir_.path() / "audit";
    std::filesystem::create_directories(run);
    writeLines(run / "program_init.txt", {run.string(), data_.string(), data_.string(), "example"});
    const AuditReport report = auditProjectRun(HM_ENGINE_PATH, run, project_);
    EXPECT_GT(report.daysChecked, 0);
    EXPECT_TRUE(report.failures.empty()) << report.failureText();
}

}  // namespace
}  // namespace hmtest
