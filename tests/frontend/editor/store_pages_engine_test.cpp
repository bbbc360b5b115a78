// One edit through each page on a node of the example project, applied, then the real
// engine run on the project: it ends with exit code 0 and the annual result that depends on
// the edited line moves the way the edit says.

#include <QCheckBox>
#include <QPushButton>

#include <map>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/aquifer_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/loss_modifier_page.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/treatment_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "tests/frontend/editor/engine_run.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendStorePagesEngine : public StoreEditorTest {
protected:
    // Runs the engine on the project; each column's sum over the years of aannual.csv.
    std::map<std::string, double> annualTotals() {
        return runEngineAnnual(dir_.path() / "run", data_, "example").totals;
    }
    // The example project's node files as shipped.
    void restoreExample() {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HM_EXAMPLES) / "data" / "example"))
            std::filesystem::copy_file(entry.path(), project_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    struct Case {
        const char* file;
        const char* tool;
        std::function<void()> edit;
        QPushButton* apply;
        const char* item;  // the result item that moves, of this node or of `resultOf`
        int direction;     // +1: the total grows, -1: it shrinks
        const char* resultOf = nullptr;
    };
    // Each case from the project as `restore` lays it out: the edit applied through its page,
    // then the engine run; the column's total moves against the unedited run.
    void expectEditsMoveResults(const std::vector<Case>& cases, const std::function<void()>& restore) {
        restore();
        std::map<std::string, double> baseline = annualTotals();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            restore();
            open(c.file);
            click(nodeEditor->toolButton(c.tool));
            c.edit();
            click(c.apply);
            EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
            messages_.texts.clear();
            const std::string column = resultColumn(project_, c.resultOf ? c.resultOf : c.file, c.item);
            ASSERT_TRUE(baseline.count(column)) << column;
            std::map<std::string, double> after = annualTotals();
            ASSERT_TRUE(after.count(column)) << column;
            if (c.direction > 0) {
                EXPECT_GT(after[column], baseline[column] * 1.001 + 1) << column;
            } else {
                EXPECT_LT(after[column], baseline[column] * 0.999 - 1) << column;
            }
        }
    }
};

TEST_F(FrontendStorePagesEngine, AnEditThroughEachPageMovesTheResultItDrives) {
    unitFactorsOne();
    NodeEditor& e = *nodeEditor;
    const std::vector<Case> cases = {
        {"rs_main.txt", "TBvolume",
         [&e] {
             type(e.storagePage->maxVolumeEdit, "1000000");
             type(e.storagePage->minVolumeEdit, "500000");  // the minimum stays below the maximum
         },
         e.storagePage->applyButton, "Store", -1},
        {"tk_town.txt", "TBvolume", [&e] { type(e.storagePage->maxVolumeEdit, "200"); },
         e.storagePage->applyButton, "Store", -1},
        {"wt_marsh.txt", "TBvolume", [&e] { type(e.storagePage->maxVolumeEdit, "5000"); },
         e.storagePage->applyButton, "Store", -1},
        {"aq_bore.txt", "TBvolume", [&e] { type(e.storagePage->initialVolumeEdit, "400000"); },
         e.storagePage->applyButton, "Store", +1},
        {"dv_weir.txt", "TBdivert", [&e] { type(e.diversionPage->maxRateEdit, "50"); }, e.diversionPage->applyButton,
         "VolDivert", -1},
        {"in_works.txt", "TBdemand", [&e] { type(e.demandPage->annualDemandEdit, "36500"); },
         e.demandPage->applyButton, "SupplyTo", +1},
        {"tp_works.txt", "TBtreat", [&e] { type(e.treatmentPage->plantCapacityEdit, "10"); },
         e.treatmentPage->applyButton, "EnergyTo", -1},
        // A routing cap of 5 a day holds the rural catchment's runoff back.
        {"ct_rural.txt", "TBsurcharge", [&e] { type(e.routingPage->rf3Edit, "5"); }, e.routingPage->applyButton,
         "DrainOut", -1},
        {"jn_north.txt", "TBsurcharge",
         [&e] {
             click(e.lossModifierPage->includeLossCheck);
             type(e.lossModifierPage->lossEdits[0], "2000");
         },
         e.lossModifierPage->acceptButton, "DrainOut", -1},
        {"jn_conf.txt", "TBsurcharge",
         [&e] {
             click(e.lossModifierPage->confluenceRoutingCheck);
             click(e.lossModifierPage->includeLossCheck);
             type(e.lossModifierPage->lossEdits[0], "2000");
         },
         e.lossModifierPage->acceptButton, "DrainOut", -1},
    };
    expectEditsMoveResults(cases, [this] { restoreExample(); });
}

TEST_F(FrontendStorePagesEngine, AnEditOnEachKindTheExampleLacksMovesItsResult) {
    unitFactorsOne();
    NodeEditor& e = *nodeEditor;
    const std::vector<Case> cases = {
        // More water held at the start keeps the off-stream store fuller.
        {"st_off.txt", "TBvolume", [&e] { type(e.storagePage->initialVolumeEdit, "1500000"); },
         e.storagePage->applyButton, "Store", +1},
        // An external store's daily limit below the demand cuts what the file demand gets.
        {"st_ext.txt", "TBvolume", [&e] { type(e.storagePage->maxVolumeEdit, "1"); },
         e.storagePage->applyButton, "SupplyTo", -1, "fd_demand.txt"},
        // A routing cap of 5 a day holds the urban runoff back.
        {"ur_run.txt", "TBsurcharge", [&e] { type(e.routingPage->rf3Edit, "5"); }, e.routingPage->applyButton,
         "DrainOut", -1},
        // Half the series asked for halves the supply.
        {"fd_demand.txt", "TBdemand", [&e] { type(e.demandPage->demandMultiplierEdit, "0.5"); },
         e.demandPage->applyButton, "SupplyTo", -1},
    };
    expectEditsMoveResults(cases, [this] {
        restoreExample();
        addRunnableKinds(project_);
    });
}

}  // namespace
}  // namespace hmtest
