// One value of each kind the engine reads, edited through its page on the example project
// (a store's capacity, a catchment's area, a town's dwellings, an industry's demand, a power
// node's panel area): the real engine ends with exit code 0, the result the value drives
// moves the way the edit says, and the project with every edit keeps its water balance. The
// choices of the calibration, volume-area and inflow pages run the engine to its end.

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/observed_data.h"
#include "platform/core/result_items.h"
#include "support/engine_setup.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/engine_run.h"
#include "tests/frontend/editor/editor_fixture.h"
#include "tests/frontend/editor/page_cases.h"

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
    // The node's observed data in place of the last series of the run's list (the example's
    // list is full), written as the layout window writes it.
    void observeNode(int node) {
        const std::size_t line = hm::RunSeriesLine(projectModel->outputList());
        std::string series = fileLinesOf(project_ / "projectmeta.txt").at(line);
        series = series.substr(0, series.find_last_of(',') + 1) + std::to_string(node * 100 + hm::item::observedData) + ":";
        ASSERT_TRUE(projectModel->setSettingsLines(line, {series}));
    }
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

// A daily observed file of `unit` for 1990 and 1991, one record a day (the example's days
// among them).
std::vector<std::string> observedDays(const std::string& unit) {
    std::vector<std::string> lines{"*observed,daily," + unit + ",code"};
    for (int year = 1990; year <= 1991; ++year)
        for (int month = 1; month <= 12; ++month) {
            const int days = month == 2 ? 28 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
            for (int day = 1; day <= days; ++day)
                lines.push_back(std::to_string(day) + "," + std::to_string(month) + "," + std::to_string(year) + ",1.5,1");
        }
    return lines;
}

// The example's shown series with the observed data of node `node` in place of its last
// entry, as a user picks "Observed data" for the node on the output page.

// Each comparison line of acalibrate.csv is a day after the one before it: a line a day.
void expectLineADay(const std::filesystem::path& file) {
    const std::vector<std::string> lines = fileLinesOf(file);
    ASSERT_GT(lines.size(), 3u + 300u) << file;
    int days = 0;
    std::optional<QDate> previous;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        int d = 0, m = 0, y = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d,%d,%d,", &d, &m, &y), 3) << lines[i];
        const QDate date(y, m, d);
        if (previous) {
            EXPECT_EQ(previous->daysTo(date), 1) << lines[i];
        }
        previous = date;
        ++days;
    }
    EXPECT_GE(days, 365);
}

// The pages' own choices the run refused before, each through its page: calibration with an
// observed file on a catchment (a flow) and on a reservoir (a salinity, and a volume chosen as
// a storage), the reservoir's volume-area from a FEVA table, and the flow-salinity relation of
// an inflow node added from its template. Each project runs to "Program completed correctly";
// the calibration runs write acalibrate.csv of the node and the reading chosen, with a line a
// day.
TEST_F(FrontendPageEditsEngine, CalibrationFevaAndInflowChoicesRun) {
    namespace nf = hm::nodefile;
    NodeEditor& e = *nodeEditor;
    const auto runs = [this](const std::string& what) {
        SCOPED_TRACE(what);
        const AnnualRun run = runEngineAnnual(dir_.path() / ("run_" + what), data_, "example");
        EXPECT_NE(run.process.out.find("Program completed correctly"), std::string::npos) << run.process.out;
        return run.process.out + run.process.err;
    };
    // A calibration chosen on the node's page, with the reading the page offers first or the
    // other one, its observed series on the run's list; the confluence keeps an old
    // calibration of a flow (a junction has none to compare) that no series holds, which the
    // run names as not run, and not as a junction without a flow.
    const auto calibrate = [&](const std::string& file, const std::string& observed, const std::string& unit,
                               bool otherReading, const std::string& flags, const std::string& kindLine) {
        SCOPED_TRACE(file + " " + observed);
        restoreExample();
        writeLines(project_ / observed, observedDays(unit));
        writeLines(project_ / "conf_flow.csv", observedDays("ML/d"));
        std::vector<std::string> conf = lines("jn_conf.txt");
        conf[nf::head::calibrationFile] = (project_ / "conf_flow.csv").string();
        conf[nf::head::dataFileFlags] = "4,1:";
        writeLines(project_ / "jn_conf.txt", conf);
        observeNode(projectNodeNumber(project_, file));
        open(file);
        tool("TBcalibrate");
        e.calibrationPage->chooseFile = [this, observed] { return QString::fromStdString((project_ / observed).string()); };
        click(e.calibrationPage->newFileButton);
        if (otherReading) click(e.calibrationPage->alternateReadingRadio);
        click(e.calibrationPage->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        EXPECT_EQ(lines(file)[nf::head::dataFileFlags], flags);
        const std::string said = runs(file);
        EXPECT_NE(said.find(hm::CalibrationWithoutSeriesText("jn_conf.txt")), std::string::npos) << said;
        EXPECT_EQ(said.find("jn_conf.txt line 18: a junction"), std::string::npos) << said;
        expectLineADay(project_ / "acalibrate.csv");
        const std::vector<std::string> calibration = fileLinesOf(project_ / "acalibrate.csv");
        ASSERT_GT(calibration.size(), 1u);
        EXPECT_EQ(calibration[0], std::to_string(projectNodeNumber(project_, file)));
        EXPECT_EQ(calibration[1], kindLine);
    };
    calibrate("ct_rural.txt", "rural_flow.csv", "ML/d", false, "4,1:", "Water Flow passing");
    calibrate("rs_main.txt", "main_salinity.csv", "ppm", false, "4,4:", "water salinity");
    // A volume in Ml may be a flow or a storage: the storage chosen is the one compared.
    calibrate("rs_main.txt", "main_volume.csv", "Ml", true, "4,2:", "Water storage held");

    // The reservoir's surface area from a FEVA table in the project folder.
    restoreExample();
    writeLines(project_ / "main.fev", {"*FEVA store", "store table", "kl/h,m,kL,m2,kl/h", "4", "0,0,0,0,0",
                                        "0,10,2500000,500000,0", "500,12,3000000,600000,0", "5000,15,5000000,800000,0"});
    open("rs_main.txt");
    tool("TBvolarea");
    click(e.volumeAreaPage->fevaRadio);
    type(e.volumeAreaPage->fevaFileEdit, "main.fev");
    click(e.volumeAreaPage->applyButton);
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_EQ(lines("rs_main.txt")[nf::head::dataFileFlags], "8,0:");
    runs("feva");

    // An inflow node placed from its template, reading the example's station, draining to
    // the first node, its salinity calculated by the flow-salinity relation.
    restoreExample();
    std::vector<std::string> inflow = fileLinesOf(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / "txt_base.txt");
    // A text inflow reads its flow a day (kL) from the rain column: the example's days in kL.
    std::vector<std::string> flow = fileLinesOf(project_ / "example.rai");
    flow.at(0) = "#rain evap,daily,kL,mm";
    writeLines(project_ / "inflow.rai", flow);
    inflow[nf::head::rainFile] = "inflow.rai";
    inflow[nf::head::drainTo] = "1";
    writeLines(project_ / "txt_new.txt", inflow);
    addNode(project_, "txt_new.txt");
    open("txt_new.txt");
    tool("TBlayout");
    click(e.inflowPage->salinityModelCheck);
    click(e.inflowPage->applyButton);
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_EQ(lines("txt_new.txt")[nf::inflow::inflowModel], "103");
    runs("inflow");
}

}  // namespace
}  // namespace hmtest
