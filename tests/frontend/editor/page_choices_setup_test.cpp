// What the pages write, sent through the engine's set-up (run in-process on the project the
// page wrote into): nothing a page writes is refused or named by the run, and a choice the run
// cannot take is refused on the page by its caption with nothing written.
//
// Two tables: the declared boxes and choices of every page of every example node and node
// template (each box at the ends of its bound, a fraction in each whole-number box, each
// declared choice's other state); and the pages' own writers (the calibration page's file
// classes with and without calibration, the volume-area page's methods on a store and a
// wetland, the inflow page's sources, the routing page's methods and delays, the confluence's
// routing methods, icons and options, the runoff page's models, the aquifer's recharge methods,
// an industry's demand models and drainage salinity functions), each on the example's node of
// its kind or its template added to the example. That table is guarded over every page of
// every node file: every radio and check box of a page is one of its rows' controls, a choice
// the page declares, or named as writing nothing, so a new control fails the test until a row
// takes it.
//
// The guard over every input of the editor: a table or list, a spin box, a combo, a slider, a
// text edit, a button that holds a state or a widget class of our own that takes input is asked
// about when the node is left with it changed, sets a declared box and nothing else (a proxy),
// picks the content a part shows or how a page works, or is named as writing nothing; every
// widget class of our own met in the editor is classified as an input (judged so) or a
// container, so that a new class fails until it is classified. The editor is judged with every
// page of each node file opened in turn, as a person opens it, so that a panel that makes its
// widgets only when it opens is judged open. The judging is a function over a tree of widgets,
// which a table of planted widgets (each input no declaration covers, and some that need none)
// checks.

#include <gtest/gtest.h>

#include <iostream>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/node_layout.h"
#include "platform/core/observed_data.h"
#include "platform/core/node_layouts/industry.h"
#include "support/engine_setup.h"
#include "tests/frontend/editor/page_cases.h"
#include "tests/frontend/editor/panel_openers.h"

namespace hmtest {
namespace {

namespace nf = hm::nodefile;

// One row of a page's table: what the user sets on the page before its apply.
struct Choice {
    std::string what;
    // Radios and check boxes clicked in order, by object name.
    std::vector<std::string> clicks;
    // Boxes typed, by object name.
    std::map<std::string, std::string> typed;
    // An observed file's unit the calibration page is given through its "New Calibration
    // File" button ("ML/d", "kWh", ...), empty for none.
    std::string observedUnit;
    // Controls the page sets itself for the row (the calibration page's kind of reading follows
    // the file's unit), by object name.
    std::vector<std::string> shows;
    // A text of the page's refusal; empty where the apply writes.
    std::string refusedBy;
    // Messages of the set-up the row's choice brings, each with its cause in the row's table.
    std::vector<std::string> held = {};
    // Lines of the node file as the apply writes them, by index; those not named are only
    // judged by the set-up.
    std::map<std::size_t, std::string> written = {};
    // The message of an apply that writes; empty for none.
    std::string said = {};
    // The observed file's first line where it is not the head line made from observedUnit.
    std::string observedHead = {};
};

// A page of the table: the node it is opened on and the rows made on it.
struct ChoicePage {
    std::string name;
    std::string file;
    bool fromTemplate = false;
    // Lines the node file is given before it is opened (a template's station), by index.
    std::map<std::size_t, std::string> lines;
    std::vector<std::string> presses;  // to reach the page from the node page
    std::string apply;
    // Radios and check boxes of the page that write nothing, with why.
    std::map<std::string, std::string> writeNothing;
    std::vector<Choice> choices;
};

void PrintTo(const ChoicePage& p, std::ostream* out) { *out << p.name; }

// The calibration page's rows on a node: each class of observed file with the reading the
// page ticks and the other one chosen, a file the run could not compare (refused), and a node
// left with no file. The observed kind is written with the calibration flag (4) on line 17, in
// the separators the node's line has; a kind the node has no modelled value for (`holds` lists
// those it has) is refused, naming the node's kind. No series of the run's list holds the
// node's observed data: the page and the set-up say that its calibration is not run.
ChoicePage calibrationPage(const std::string& name, const std::string& file, const std::string& nodeKind,
                           std::set<int> holds) {
    const std::vector<std::string> water{"RBcalwater", "CBassumed"};
    const std::vector<std::string> power{"RBcalpower", "CBassumed"};
    const std::vector<std::string> salinity{"RBcalsalinity", "CBassumed"};
    const std::string unrun = hm::CalibrationWithoutSeriesText(file);
    const auto calibrated = [&unrun, &nodeKind, &holds](std::string what, std::vector<std::string> clicks,
                                                         std::string unit, std::vector<std::string> shows, int kind,
                                                         const std::string& quantity) {
        if (!holds.contains(kind))
            return Choice{std::move(what), std::move(clicks), {}, std::move(unit), std::move(shows),
                          nodeKind + " has no " + quantity};
        return Choice{std::move(what),
                      std::move(clicks),
                      {},
                      std::move(unit),
                      std::move(shows),
                      "",
                      {unrun},
                      {{nf::head::dataFileFlags.index, "4," + std::to_string(kind) + ":"}},
                      unrun};
    };
    return {name,
            file,
            false,
            {},
            {"TBcalibrate"},
            "BBcalaccept",
            {},
            {calibrated("a flow, passing", {}, "ML/d", water, 1, "flow"),
             calibrated("a flow, as a volume held", {"CBalternate"}, "ML/d", water, 2, "volume"),
             calibrated("a flow in ML/day", {}, "ML/day", water, 1, "flow"),
             calibrated("a volume, flow passing", {}, "Ml", water, 1, "flow"),
             calibrated("a volume, held", {"CBalternate"}, "Ml", water, 2, "volume"),
             calibrated("an energy, generated", {}, "kWh", power, 6, "energy"),
             calibrated("an energy, stored", {"CBalternate"}, "kWh", power, 7, "stored energy"),
             calibrated("a salinity", {}, "EC", salinity, 4, "salinity"),
             calibrated("a salinity in ppm", {}, "ppm", salinity, 4, "salinity"),
             calibrated("a depth", {}, "m", {"RBcaldepth", "CBassumed"}, 3, "depth"),
             {"a unit of no table", {}, {}, "litres", {}, "gives the unit 'litres'"},
             {"a file without a head line", {}, {}, "ML/d", {}, "is no head line", {}, {}, "",
              "observed,daily,ML/d,code"},
             // The run compares day by day.
             {"a monthly file", {}, {}, "ML/d", {}, "observed.csv line 1: a monthly file cannot be compared day by day",
              {}, {}, "", "*observed,monthly,ML/d,code"},
             {"a step of no table", {}, {}, "ML/d", {}, "observed.csv line 1 gives the time step 'weekly'", {}, {}, "",
              "*observed,weekly,ML/d,code"},
             {"no calibration", {}, {{"Ecalib", "none"}}, "", {}, ""}}};
}

std::vector<ChoicePage> choicePages() {
    std::vector<ChoicePage> pages{calibrationPage("CalibrationOfACatchment", "ct_rural.txt", "a catchment", {1}),
                                  calibrationPage("CalibrationOfAReservoir", "rs_main.txt", "a store", {1, 2, 4})};
    // The FEVA choice of a page with its file box at none, and naming a table found in neither
    // the project folder nor the run folder: refused under the choice's caption.
    const auto fevaFoundNowhere = [](const std::string& radio, const std::string& box, const std::string& caption) {
        return std::vector<Choice>{
            {"the FEVA table with no file", {radio}, {{box, "none"}}, "", {}, "\"" + caption + "\" needs a FEVA file"},
            {"the FEVA table found nowhere", {radio}, {{box, "rs3.fev"}}, "", {},
             "\"" + caption + "\" needs a FEVA file, and \"rs3.fev\" is found in neither the project folder nor the run "
             "folder"}};
    };
    for (const auto& [name, file] : {std::pair{"VolumeAreaOfAReservoir", "rs_main.txt"}, {"VolumeAreaOfAWetland", "wt_marsh.txt"}}) {
        std::vector<Choice> relations{
            {"the FEVA table", {"RBfevava"}, {{"Eevafile", "main.fev"}}, "", {}, ""},
            {"the power function", {"RBfevava", "RBvolarea0"}, {{"MEFac1", "1500"}}, "", {}, ""}};
        for (Choice& c : fevaFoundNowhere("RBfevava", "Eevafile", "FEVA file")) relations.push_back(std::move(c));
        pages.push_back({name, file, false, {}, {"TBvolarea"}, "BBvac", {}, relations});
    }
    // A text inflow reads its flow from the node's station.
    pages.push_back({"SourcesOfAnInflow",
                     "txt_base.txt",
                     true,
                     {{nf::head::rainFile.index, "example.rai"}, {nf::head::drainTo.index, "1"}},
                     {"TBlayout"},
                     "BBaac",
                     {},
                     {{"flow only", {"CBflow"}, {}, "", {}, ""},
                      {"flow and salinity", {"CBfilin"}, {}, "", {}, ""},
                      {"flow, salinity and rain", {"CBflowsalrain"}, {}, "", {}, "Flow salinity and rain read from file"},
                      {"the flow-salinity relation", {"CBusm"}, {}, "", {}, ""},
                      {"a constant inflow", {"CBconst"}, {}, "", {}, ""}}});
    std::vector<Choice> routing{
        {"no routing", {"RBnosur"}, {}, "", {}, ""},
        {"store by outflow", {"RBsur1"}, {{"Esur1", "2"}}, "", {}, ""},
        {"outflow by store", {"RBsur6"}, {{"Esur1", "0.5"}}, "", {}, ""},
        {"the FEVA table", {"RBsur8"}, {{"Efevafile2", "reach.fev"}}, "", {}, ""},
        {"a delay of a day's last hour", {}, {{"Etimeconc", "23"}}, "", {}, ""},
        {"a delay of a fraction", {}, {{"Etimeconc", "1.5"}}, "", {}, "Time Delay"}};
    for (Choice& c : fevaFoundNowhere("RBsur8", "Efevafile2", "Outflow calculated from FEVA file")) routing.push_back(std::move(c));
    pages.push_back({"RoutingOfACatchment", "ct_rural.txt", false, {}, {"TBsurcharge"}, "BBrac", {}, routing});
    // A junction opened as a confluence (neither node option ticked): its routing methods
    // once it routes, its icons, the groundwater split and the loss in the node.
    std::vector<Choice> junction{
        {"routing, none", {"CBrouting", "RBicondot", "CBrout1"}, {}, "", {}, ""},
        {"routing, store by outflow", {"CBrouting", "CBrout2"}, {{"Epar6", "2"}}, "", {}, ""},
        {"routing, outflow by store", {"CBrouting", "CBrout3"}, {{"Epar6", "0.5"}}, "", {}, ""},
        {"routing, the FEVA table", {"CBrouting", "CBrout4"}, {{"Efevafile3", "reach.fev"}}, "", {}, ""},
        {"routing, a gauge", {"CBrouting", "RBicongauge", "CBrout1"}, {}, "", {}, ""},
        {"routing, a confluence", {"CBrouting", "RBiconconf", "CBrout1"}, {}, "", {}, ""},
        {"the groundwater split", {"CBgroundwater1"}, {}, "", {}, ""},
        {"the loss in the node", {"CBloss1"}, {}, "", {}, ""}};
    for (Choice& c : fevaFoundNowhere("CBrout4", "Efevafile3", "Outflow calculated from FEVA file")) {
        c.clicks.insert(c.clicks.begin(), "CBrouting");
        junction.push_back(std::move(c));
    }
    const std::string salinityTab = "on the salinity tab, which a junction opened as a confluence does not show";
    pages.push_back({"LossOfAConfluence", "jn_conf.txt", false, {}, {"TBsurcharge"}, "BBldm",
                     {{"RBiconsplit", "ticked by the page with the groundwater split; never enabled for a click"},
                      {"RBldmsal1", salinityTab}, {"RBldmsal2", salinityTab}, {"RBldmsal3", salinityTab}},
                     junction});
    std::vector<Choice> models;
    // The defaults the page puts up for two models lie beyond the run's bounds of those
    // parameters, where the page's model view and the run's table name them differently; the
    // run holds each, named once: HMfile's P8 500 and P10 3, HMln's P11 50.
    const std::map<int, std::vector<std::string>> heldDefaults{
        {8,
         {"catch.txt line 2: parameter 8 (evaporation factor) is 500, outside 0 to 100 - no model can use a value "
          "beyond them; it is held at 100",
          "catch.txt line 2: parameter 10 (share of the excess that recharges groundwater) is 3, outside 0 to 1 - a "
          "share beyond them makes or loses water; it is held at 1"}},
        {10,
         {"catch.txt line 2: parameter 11 (share of the recharge lost) is 50, outside 0 to 1 - a share beyond them "
          "makes or loses water; it is held at 1"}}};
    for (int box = 1; box <= 10; ++box) {
        const auto held = heldDefaults.find(box);
        models.push_back({"model box " + std::to_string(box), {"CBrfro" + std::to_string(box)}, {}, "", {}, "",
                          held == heldDefaults.end() ? std::vector<std::string>{} : held->second});
    }
    std::map<std::string, std::string> shownOnly;
    for (int box = 11; box <= 15; ++box)
        shownOnly["CBrfro" + std::to_string(box)] = "never enabled: it shows a stored model, the apply keeps its code";
    pages.push_back(
        {"ModelsOfACatchment", "ct_rural.txt", false, {}, {"TBlayout", "BBtorfromodel"}, "BBsaveruralpar", shownOnly, models});
    // The aquifer's stream recharge method, from none (as the example's aquifer has it).
    pages.push_back({"RechargeOfAnAquifer",
                     "aq_bore.txt",
                     false,
                     {},
                     {"TBvolarea"},
                     "BBaqusave",
                     {},
                     {{"managed recharge", {"CBrechmethod"}, {}, "", {"CBrechmethodoff"}, ""},
                      {"stream natural recharge", {"CBrechmethod2"}, {}, "", {}, ""}}});
    // An industry's demand model, from a constant annual demand, and the salinity function of
    // its drainage, from none (as the example's industry has it).
    pages.push_back({"DemandOfAnIndustry",
                     "in_works.txt",
                     false,
                     {{nf::industry::demandModel.index, "1"}},
                     {"TBdemand"},
                     "BBdemapply",
                     {},
                     {{"a varying annual demand", {"RBdem2"}, {}, "", {"RBdem0"}, ""},
                      {"a constant and a varying demand", {"RBdem3"}, {}, "", {}, ""},
                      {"salinity function 1", {"RBf1"}, {}, "", {}, ""},
                      {"salinity function 2", {"RBf2"}, {}, "", {}, ""},
                      {"salinity function 3", {"RBf3"}, {}, "", {}, ""}}});
    // A treatment plant's ticks, each flipped from the example's.
    pages.push_back({"TreatmentOfAPlant",
                     "tp_works.txt",
                     false,
                     {},
                     {"TBtreat"},
                     "BBtreatsave",
                     {},
                     {{"water drawn from the drainage path", {"CBonstream"}, {}, "", {}, ""},
                      {"treated water passed down the diversion path", {"CBpassdown"}, {}, "", {}, ""},
                      {"desalination", {"CBdesal"}, {}, "", {}, ""}}});
    return pages;
}

std::string pageName(const ::testing::TestParamInfo<ChoicePage>& info) { return info.param.name; }

// The project's files but the trace the engine's set-up writes (asetup.csv): what pages write.
std::map<std::string, std::string> pageFiles(const std::filesystem::path& project) {
    std::map<std::string, std::string> files = projectFiles(project);
    files.erase("asetup.csv");
    return files;
}

// The FEVA tables the rows name: a store's and a reach's.
void writeFevaTables(const std::filesystem::path& project) {
    writeLines(project / "main.fev", {"*FEVA store", "store table", "kl/h,m,kL,m2,kl/h", "4", "0,0,0,0,0",
                                      "0,10,2500000,500000,0", "500,12,3000000,600000,0", "5000,15,5000000,800000,0"});
    writeLines(project / "reach.fev",
               {"*FEVA reach", "routing table", "kL,m,kL,m2", "3", "0,0,0,0", "50,1,2000,0", "5000,2,100000,0"});
}

class FrontendPageChoicesSetUp : public NoOpPageDriver, public ::testing::WithParamInterface<ChoicePage> {
protected:
    // The node file in place (a template added to features.txt) and the tables it may name.
    void placeNode(const ChoicePage& p) {
        const std::filesystem::path source = (p.fromTemplate ? nodeTemplatesFolder() : project_) / p.file;
        std::vector<std::string> l = fileLinesOf(source);
        for (const auto& [index, text] : p.lines) l.at(index) = text;
        writeLines(project_ / p.file, l);
        if (p.fromTemplate) addNode(project_, p.file);
        writeFevaTables(project_);
    }
    QLineEdit* shownEdit(const std::string& name) {
        for (QLineEdit* e : nodeEditor->findChildren<QLineEdit*>(QString::fromStdString(name)))
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Makes the row's choice on the page and applies it.
    void choose(const ChoicePage& p, const Choice& c) {
        open(p.file);
        for (const std::string& name : p.presses) ASSERT_TRUE(press(name)) << name;
        if (!c.observedUnit.empty()) {
            const std::filesystem::path observed = project_ / "observed.csv";
            const std::string head =
                c.observedHead.empty() ? "*observed,daily," + c.observedUnit + ",code" : c.observedHead;
            writeLines(observed, {head, "1,1,1990,1.5,1"});
            nodeEditor->calibrationPage->chooseFile = [observed] { return QString::fromStdString(observed.string()); };
            ASSERT_TRUE(press("BBnewcalib"));
        }
        for (const std::string& name : c.clicks) ASSERT_TRUE(press(name)) << name;
        for (const auto& [name, text] : c.typed) {
            QLineEdit* e = shownEdit(name);
            ASSERT_TRUE(e) << name;
            type(e, text.c_str());
        }
        ASSERT_TRUE(press(p.apply)) << p.apply;
    }
};

TEST_P(FrontendPageChoicesSetUp, EveryChoiceRunsOrIsRefusedOnThePage) {
    const ChoicePage& p = GetParam();
    placeNode(p);
    // The project as placed, with the trace the set-up writes (asetup.csv) in it.
    const std::vector<std::string> shipped = engineSetUpSays(project_);
    const std::map<std::string, std::string> first = pageFiles(project_);
    ASSERT_FALSE(std::any_of(shipped.begin(), shipped.end(),
                             [&p](const std::string& m) { return m.find(p.file) != std::string::npos; }))
        << joined(shipped);

    for (const Choice& c : p.choices) {
        SCOPED_TRACE(p.name + ": " + c.what);
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        messages_.texts.clear();
        choose(p, c);
        if (!c.refusedBy.empty()) {
            ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
            EXPECT_NE(messages_.texts.front().find(c.refusedBy), std::string::npos) << messages_.texts.front();
            std::map<std::string, std::string> now = pageFiles(project_);
            if (!first.contains("observed.csv")) now.erase("observed.csv");  // the row's own, which the page reads
            EXPECT_EQ(changedFiles(first, now), "") << "a refused choice writes nothing";
            EXPECT_TRUE(pageOf(p.apply)) << "a refused choice leaves its page open to be corrected";
            continue;
        }
        EXPECT_EQ(messages_.texts, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_NE(changedFiles(first, pageFiles(project_)), "") << "the choice wrote nothing";
        const std::vector<std::string> node = fileLinesOf(project_ / p.file);
        for (const auto& [index, text] : c.written) {
            ASSERT_LT(index, node.size());
            EXPECT_EQ(node[index], text) << p.file << " line " << index;
        }
        std::vector<std::string> said = engineSetUpSays(project_);
        std::erase_if(said, [&shipped, &c](const std::string& m) {
            return std::find(shipped.begin(), shipped.end(), m) != shipped.end() ||
                   std::find(c.held.begin(), c.held.end(), m) != c.held.end();
        });
        EXPECT_TRUE(said.empty()) << joined(said);
    }
}

INSTANTIATE_TEST_SUITE_P(PageWriters, FrontendPageChoicesSetUp, ::testing::ValuesIn(choicePages()), pageName);

// Radios and check boxes that no row of the table above takes through the set-up yet, by the
// apply button of their page: gaps reported for mending, pinned so that the guard below fails
// on any other choice a page gains until a row takes it (or the page declares it).
const std::map<std::string, std::set<std::string>>& choicesInNoRowYet() {
    static const std::map<std::string, std::set<std::string>> pages = [] {
        // The power page, its supply price and energy order panels: sources, the grid's months
        // and hours.
        const std::set<std::string> power{
            "CB01",      "CB1011",    "CB1213",    "CB1415",     "CB1617",    "CB1819",    "CB2021",    "CB2223",
            "CB23",      "CB45",      "CB67",      "CB89",       "CBaprgrid", "CBauggrid", "CBbattery", "CBdecgrid",
            "CBdiesel",  "CBfebgrid", "CBhydro",   "CBhydrogen", "CBjangrid", "CBjlygrid", "CBjungrid", "CBmargrid",
            "CBmaygrid", "CBnatgas",  "CBnetwork", "CBnovgrid",  "CBoctgrid", "CBpotenergy", "CBpvsolar", "CBsepgrid",
            "CBwind"};
        return std::map<std::string, std::set<std::string>>{
            {"BBpupdate", power},
            {"BBspsave", power},
            {"BBeord", power},
            {"BBsac", {"RBicondam", "RBiconmagic", "RBiconmagic2", "RBicontank", "RBiconwaste"}},
            {"BBdemapply", {"CBdivertsal", "CBusedivert"}},
            {"BBacceptdiv", {"CBdivlimit", "CBforcerelease", "RBdivert", "RBoffstream", "RBonstream"}},
            {"BBurosave", {"CBlocaldata", "CBset1", "CBset2", "CBset3", "CBset4", "CBset5"}},
            {"BitBtn28", {"RBsaltype1", "RBsaltype2", "RBsaltype3"}},
            {"BBcostapply", {"CBtemcool", "CBtemheat"}}};
    }();
    return pages;
}

// The names of "A|B" (an apply either of whose buttons the page shows).
std::set<std::string> applyNames(const std::string& names) {
    std::set<std::string> out;
    std::stringstream cut(names);
    for (std::string name; std::getline(cut, name, '|');) out.insert(name);
    return out;
}

// The table is guarded over every page of every node file (the example's and each template's):
// every radio and check box of a page is a control of a row of the page-writers table on that
// page (or named there as writing nothing), a choice the page declares (checked by
// FrontendDeclaredSetUp), a tool of the page it declares writing nothing (a mode) or a pick of
// the content a part shows (which writes nothing itself), or one of the gaps pinned above; a choice on no table fails here,
// whichever kind's page it is on.
class FrontendPageChoicesGuard : public NoOpPageDriver, public ::testing::WithParamInterface<FileCases> {
protected:
    std::set<std::string> coveredOn(const std::string& apply) {
        const std::set<std::string> names = applyNames(apply);
        std::set<std::string> covered;
        for (const ChoicePage& p : choicePages()) {
            const std::set<std::string> own = applyNames(p.apply);
            if (std::none_of(own.begin(), own.end(), [&names](const std::string& n) { return names.contains(n); }))
                continue;
            for (const Choice& c : p.choices) {
                covered.insert(c.clicks.begin(), c.clicks.end());
                covered.insert(c.shows.begin(), c.shows.end());
            }
            for (const auto& [control, why] : p.writeNothing) covered.insert(control);
        }
        for (const std::string& name : names)
            if (const auto gaps = choicesInNoRowYet().find(name); gaps != choicesInNoRowYet().end())
                covered.insert(gaps->second.begin(), gaps->second.end());
        return covered;
    }
};

TEST_P(FrontendPageChoicesGuard, EveryChoiceOfEveryPageIsInATable) {
    for (const NoOpCase& c : GetParam().cases) {
        SCOPED_TRACE(caseName(c));
        placeFile(c);
        if (!openPage(c)) continue;
        QWidget* page = pageOf(c.presses.back());
        if (!page) continue;
        const std::set<std::string> covered = coveredOn(c.presses.back());
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) continue;
            if (nodeEditor->boxDeclarations().choiceOf(b) || nodeEditor->isMode(b) || nodeEditor->choosesContent(b))
                continue;
            EXPECT_TRUE(covered.contains(b->objectName().toStdString()))
                << b->objectName().toStdString() << " on the page of " << c.presses.back()
                << " is in no row of the page-writers table, declared as no choice and not named as writing nothing"
                << " (add a row of its page to choicePages())";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendPageChoicesGuard, ::testing::ValuesIn(casesByFile(true)), fileCasesName);

// What a widget class of our own is to the guard: an input, whose every widget is judged as
// Qt's inputs are, or a container (a frame of other widgets, or a picture that takes no input
// of its own), whose widgets within are judged by their own classes.
enum class OwnWidgetRole { Input, Container };

struct OwnWidgetClass {
    OwnWidgetRole role;
    const char* why;
};

// Every widget class of our own the node editor holds, by its C++ name. A class missing here
// fails the guard, naming it, until it is added as an input or a container.
const std::map<std::string, OwnWidgetClass, std::less<>>& ownWidgetClasses() {
    using enum OwnWidgetRole;
    static const std::map<std::string, OwnWidgetClass, std::less<>> classes{
        {"hm::fe::NodeEditor", {Container, "the editor's window: its tool bar, the raw line view and the pages"}},
        {"hm::fe::EditorPage", {Container, "a page's frame: its boxes, choices and buttons"}},
        {"hm::fe::AquiferPage", {Container, "a page"}},
        {"hm::fe::CalibrationPage", {Container, "a page"}},
        {"hm::fe::CostPage", {Container, "a page"}},
        {"hm::fe::DemandPage", {Container, "a page"}},
        {"hm::fe::DistributionEditor", {Container, "a page: its table of values, chart and list of sets"}},
        {"hm::fe::DistributionView", {Container, "a page"}},
        {"hm::fe::DiversionPage", {Container, "a page"}},
        {"hm::fe::InflowPage", {Container, "a page"}},
        {"hm::fe::LossModifierPage", {Container, "a page"}},
        {"hm::fe::MonthlyValuePanel", {Container, "the 12-month panel"}},
        {"hm::fe::NodePage", {Container, "a page"}},
        {"hm::fe::PowerPage", {Container, "a page"}},
        {"hm::fe::RoutingPage", {Container, "a page"}},
        {"hm::fe::RunoffModelPage", {Container, "a page"}},
        {"hm::fe::RuralPage", {Container, "a page"}},
        {"hm::fe::SalinityPage", {Container, "a page"}},
        {"hm::fe::StoragePage", {Container, "a page"}},
        {"hm::fe::TownPage", {Container, "a page: the drawing, the component list and the element tabs"}},
        {"hm::fe::TownSetPanel", {Container, "the town's set strip"}},
        {"hm::fe::TreatmentPage", {Container, "a page"}},
        {"hm::fe::UrbanRunoffPage", {Container, "a page"}},
        {"hm::fe::VolumeAreaPage", {Container, "a page"}},
        {"hm::fe::SubPanelFrame", {Container, "a power page's panel frame"}},
        {"hm::fe::GridTimingPanel", {Container, "a power page's panel"}},
        {"hm::fe::SalePricePanel", {Container, "a power page's panel"}},
        {"hm::fe::ShadePanel", {Container, "a power page's panel"}},
        {"hm::fe::SupplyOrderPanel", {Container, "a power page's panel, asked about as one with its list and buttons"}},
        {"hm::fe::ShadeDial", {Container, "paints the shade entries' wedges; takes no input"}},
        {"hm::fe::LetterRow", {Container, "the months' initials over a row of cells; takes no input"}},
        {"hm::fe::TownDrawing", {Input, "the town's elements are dragged and linked on it"}},
        {"hm::fe::MonthSelector", {Input, "the months a diversion page's values hold are clicked on it"}},
        {"hm::StringGrid", {Input, "a grid whose cells are typed into"}},
        {"hm::Chart", {Input, "a chart, which reports the presses on it"}},
    };
    return classes;
}

// The inputs of the editor that write nothing, with why, by object name.
const std::map<std::string, std::string>& inputsWritingNothing() {
    static const std::map<std::string, std::string> inputs{
        {"Chart2", "the distribution view's chart of the month values; no page takes its presses"},
        {"Chart6", "the set editor's chart of the values; no page takes its presses"},
        {"LBdistupdate", "shows the lines of usedistribution.txt as the set editor read or wrote them"},
        {"LBnodedata", "shows the node file's lines as read"},
        {"qt_toolbar_ext_button", "Qt's button of the tool bar that shows the buttons it has no room for"}};
    return inputs;
}

// Inputs whose changes the apply writes and leaving the node does not ask about yet, by
// object name: gaps pinned so that the guard fails on any other input. A pinned input the
// question now asks about fails too, so that its pin goes.
const std::map<std::string, std::string>& inputsNotAskedYet() {
    static const std::map<std::string, std::string> inputs{};
    return inputs;
}

// The C++ name of a widget's class ("hm::fe::TownDrawing"), found from its type at run time,
// so that a class declared without Q_OBJECT (whose meta-object is its base's) is named too.
std::string widgetClassName(const QWidget& w) {
    const char* mangled = typeid(w).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Qt's classes, its private parts among them, are named from Q in no namespace; every other
// widget class is one of our own.
bool qtWidgetClass(const std::string& name) { return name.starts_with('Q'); }

// What the guard found: a text for each fault, and the pinned inputs met.
struct InputVerdict {
    std::set<std::string> faults;
    std::set<std::string> pinsMet;
};

// Judges every widget under `root` (itself included) by what `editor` declares of it.
class InputJudge {
public:
    explicit InputJudge(const hm::fe::EditorContext& editor) : editor_(editor) {}

    void judge(const QWidget& root, InputVerdict& verdict) {
        QList<const QWidget*> widgets = root.findChildren<const QWidget*>();
        widgets.prepend(&root);
        for (const QWidget* w : widgets) {
            const std::string& cls = classOf(*w);
            const std::string name = w->objectName().toStdString();
            if (!qtWidgetClass(cls) && !ownWidgetClasses().contains(cls))
                verdict.faults.insert(cls + " (" + name + ") is a widget class of our own the guard does not "
                                      "classify (add it to ownWidgetClasses() as an input or a container)");
            if (!takesInput(*w) || partOfInput(*w)) continue;
            const QLineEdit* box = editor_.proxiedBox(w);
            const bool asked = editor_.askedAbout(w);
            if (inputsNotAskedYet().contains(name)) {
                verdict.pinsMet.insert(name);
                if (asked) verdict.faults.insert(name + " is asked about now: drop its pin from inputsNotAskedYet()");
                continue;
            }
            if (box) {
                if (!editor_.boxDeclarations().of(box))
                    verdict.faults.insert(name + " sets " + box->objectName().toStdString() +
                                          ", which is no declared box");
                continue;
            }
            if (!asked && !editor_.isMode(w) && !editor_.choosesContent(w) && !inputsWritingNothing().contains(name))
                verdict.faults.insert(name + " (" + cls + ") is not asked about when the node is left, sets no "
                                      "declared box and is not named as writing nothing (declare it to the "
                                      "question, as a proxy, or add it to inputsWritingNothing())");
        }
    }

private:
    const std::string& classOf(const QWidget& w) {
        const std::type_index type(typeid(w));
        auto known = classNames_.find(type);
        if (known == classNames_.end()) known = classNames_.emplace(type, widgetClassName(w)).first;
        return known->second;
    }
    // An input: a table or list, a spin box, a combo, a slider (not a scroll bar, which only
    // moves a view), a text edit, a button that holds a state (a radio, a check box, a
    // checkable push or tool button), or a widget of a class of our own classified as one.
    bool takesInput(const QWidget& w) {
        if (qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
            qobject_cast<const QComboBox*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
            qobject_cast<const QPlainTextEdit*>(&w) ||
            (qobject_cast<const QAbstractSlider*>(&w) && !qobject_cast<const QScrollBar*>(&w)))
            return true;
        if (const auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->isCheckable();
        const auto own = ownWidgetClasses().find(classOf(w));
        return own != ownWidgetClasses().end() && own->second.role == OwnWidgetRole::Input;
    }
    // A part of another input (a combo's list, a table's headers, a spin box's edit: widgets Qt
    // makes, without a name or named "qt_...") is that input's; a widget of ours placed inside an
    // input (named) is an input of its own and judged as one.
    bool partOfInput(const QWidget& w) {
        const QString name = w.objectName();
        if (!name.isEmpty() && !name.startsWith("qt_")) return false;
        for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
            if (takesInput(*p)) return true;
        return false;
    }

    const hm::fe::EditorContext& editor_;
    std::map<std::type_index, std::string> classNames_;
};

// The nearest tab widget that holds `w` below `root`; nullptr where none does.
const QTabWidget* holdingTabs(const QWidget& w, const QWidget& root) {
    for (const QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
        if (const auto* t = qobject_cast<const QTabWidget*>(p)) return t;
    return nullptr;
}

// Turns to every tab of `tabs` that the user can turn to, and to every tab of the tab widgets
// each tab shows, calling `judge` after each turn; each tab widget is left on the tab it showed.
void turnEveryTab(QTabWidget& tabs, const QWidget& root, const std::function<void()>& judge) {
    const int was = tabs.currentIndex();
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.isTabVisible(i) || !tabs.isTabEnabled(i)) continue;
        if (i != was) {
            tabs.setCurrentIndex(i);
            judge();
        }
        for (QTabWidget* inner : tabs.widget(i)->findChildren<QTabWidget*>())
            if (holdingTabs(*inner, root) == &tabs && inner->isVisibleTo(&root)) turnEveryTab(*inner, root, judge);
    }
    tabs.setCurrentIndex(was);
}

// Runs each opener in turn (one that gives false shows nothing) and judges the widgets under
// `root` after each, and again after each tab of the widgets then shown is turned to (the tabs
// within a tab as well): a panel, dialog or tab that makes its widgets only when it is shown is
// judged shown.
InputVerdict judgedOpened(const hm::fe::EditorContext& editor, const QWidget& root,
                          const std::vector<std::function<bool()>>& openers) {
    InputJudge judge(editor);
    InputVerdict verdict;
    const std::function<void()> judgeRoot = [&] { judge.judge(root, verdict); };
    for (const std::function<bool()>& open : openers) {
        if (!open()) continue;
        judgeRoot();
        for (QTabWidget* tabs : root.findChildren<QTabWidget*>())
            if (!holdingTabs(*tabs, root) && tabs->isVisibleTo(&root)) turnEveryTab(*tabs, root, judgeRoot);
    }
    return verdict;
}

// The editor on every page of each node file (the example's and each template's), each opened
// as a person opens it.
class FrontendInputGuard : public NoOpPageDriver, public ::testing::WithParamInterface<FileCases> {};

TEST_P(FrontendInputGuard, EveryInputOfEveryPageOpenedIsAskedAboutOrWritesNothing) {
    std::vector<std::function<bool()>> openers;
    for (const NoOpCase& c : GetParam().cases)
        openers.emplace_back([this, c] {
            placeFile(c);
            return openPage(c);
        });
    // The panels the node's pages open beyond their applies, judged after each step.
    for (const PanelOpener& panel : panelOpeners()) {
        if (panel.file != GetParam().file || GetParam().cases.front().fromTemplate) continue;
        for (std::size_t step = 0; step < panel.steps.size(); ++step)
            openers.emplace_back([this, panel, step] {
                if (step == 0) open(panel.file);
                const bool taken = takeStep(*nodeEditor, panel.steps[step], [this](const std::string& n) { return press(n); });
                EXPECT_TRUE(taken) << panel.name << ": " << panel.steps[step];
                return taken;
            });
    }
    const InputVerdict verdict = judgedOpened(*nodeEditor, *nodeEditor, openers);
    for (const std::string& fault : verdict.faults) ADD_FAILURE() << fault;
    // A pin no input answers to (its input gone, or now part of another input) goes too.
    for (const auto& [name, why] : inputsNotAskedYet())
        EXPECT_TRUE(verdict.pinsMet.contains(name)) << name << " is no input of the editor: drop its pin from inputsNotAskedYet()";
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendInputGuard, ::testing::ValuesIn(casesByFile(true)), fileCasesName);

// A widget class of our own that the guard does not classify: a paint box that takes clicks.
class PlantedPaintBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// A widget planted among the editor's: `plant` makes it, named "planted", under the root it is
// given, and gives what opens it (nothing where it is there at once); `fails` is whether the
// guard must name it.
struct PlantedInput {
    std::string what;
    std::function<std::function<bool()>(QWidget& root, hm::fe::NodeEditor& editor)> plant;
    bool fails;
};

template <class W>
W& plantedWidget(QWidget& root) {
    auto* w = new W(&root);
    w->setObjectName("planted");
    return *w;
}

template <class W>
std::function<std::function<bool()>(QWidget&, hm::fe::NodeEditor&)> plantedOf(bool checkable = false) {
    return [checkable](QWidget& root, hm::fe::NodeEditor&) -> std::function<bool()> {
        W& w = plantedWidget<W>(root);
        if constexpr (std::is_base_of_v<QAbstractButton, W>) w.setCheckable(checkable);
        return {};
    };
}

const std::vector<PlantedInput>& plantedInputs() {
    static const std::vector<PlantedInput> rows{
        {"a widget class of our own no table classifies", plantedOf<PlantedPaintBox>(), true},
        {"a town drawing not declared to the question",
         [](QWidget& root, hm::fe::NodeEditor& editor) -> std::function<bool()> {
             (new hm::fe::TownDrawing(*editor.townPage, &root))->setObjectName("planted");
             return {};
         },
         true},
        {"a plain text edit", plantedOf<QPlainTextEdit>(), true},
        {"a text edit", plantedOf<QTextEdit>(), true},
        {"a checkable push button", plantedOf<QPushButton>(true), true},
        {"a checkable tool button", plantedOf<QToolButton>(true), true},
        {"a spin box", plantedOf<QSpinBox>(), true},
        {"a list", plantedOf<QListWidget>(), true},
        {"a slider", plantedOf<QSlider>(), true},
        {"a spin box made only when its panel's button is pressed",
         [](QWidget& root, hm::fe::NodeEditor&) -> std::function<bool()> {
             auto* opener = new QPushButton(&root);
             QObject::connect(opener, &QPushButton::clicked, &root, [&root] { plantedWidget<QSpinBox>(root); });
             return [opener] {
                 opener->click();
                 return true;
             };
         },
         true},
        {"a spin box made only when its tab is turned to",
         [](QWidget& root, hm::fe::NodeEditor&) -> std::function<bool()> {
             auto* tabs = new QTabWidget(&root);
             tabs->addTab(new QWidget, "first");
             auto* later = new QWidget;
             tabs->addTab(later, "second");
             QObject::connect(tabs, &QTabWidget::currentChanged, later, [later](int at) {
                 if (at == 1 && !later->findChild<QSpinBox*>()) plantedWidget<QSpinBox>(*later);
             });
             // Nothing opens it but the tab: the walk turns to it.
             return [] { return true; };
         },
         true},
        {"a spin box made only when a tab within another tab's second page is turned to",
         [](QWidget& root, hm::fe::NodeEditor&) -> std::function<bool()> {
             auto* outer = new QTabWidget(&root);
             outer->addTab(new QWidget, "first");
             auto* holder = new QWidget;
             outer->addTab(holder, "second");
             auto* inner = new QTabWidget(holder);
             inner->addTab(new QWidget, "inner first");
             auto* later = new QWidget;
             inner->addTab(later, "inner second");
             QObject::connect(inner, &QTabWidget::currentChanged, later, [later](int at) {
                 if (at == 1 && !later->findChild<QSpinBox*>()) plantedWidget<QSpinBox>(*later);
             });
             return [] { return true; };
         },
         true},
        {"a checkable tool button declared as a mode",
         [](QWidget& root, hm::fe::NodeEditor& editor) -> std::function<bool()> {
             auto& tool = plantedWidget<QToolButton>(root);
             tool.setCheckable(true);
             editor.declareMode(tool);
             return {};
         },
         false},
        {"a spin box inside a combo: an input inside an input",
         [](QWidget& root, hm::fe::NodeEditor&) -> std::function<bool()> {
             auto* holder = new QComboBox(&root);
             holder->setObjectName("holder");
             plantedWidget<QSpinBox>(*holder);
             return {};
         },
         true},
        {"a combo, asked about by its kind", plantedOf<QComboBox>(), false},
        {"a push button that holds no state", plantedOf<QPushButton>(false), false},
        {"a scroll bar", plantedOf<QScrollBar>(), false},
    };
    return rows;
}

class FrontendInputGuardPlanted : public EditorTest {};

TEST_F(FrontendInputGuardPlanted, EachPlantedInputNoDeclarationCoversFailsTheGuard) {
    open("ct_rural.txt");
    for (const PlantedInput& row : plantedInputs()) {
        SCOPED_TRACE(row.what);
        QWidget root;
        std::function<bool()> opens = row.plant(root, *nodeEditor);
        if (opens) {
            // Made only when its panel opens, it is not there before.
            InputVerdict before;
            InputJudge(*nodeEditor).judge(root, before);
            EXPECT_TRUE(before.faults.empty()) << joined({before.faults.begin(), before.faults.end()});
        } else {
            opens = [] { return true; };
        }
        const InputVerdict verdict = judgedOpened(*nodeEditor, root, {opens});
        const std::string faults = joined({verdict.faults.begin(), verdict.faults.end()});
        EXPECT_EQ(!verdict.faults.empty(), row.fails) << faults;
        for (const std::string& fault : verdict.faults)
            EXPECT_NE(fault.find("planted"), std::string::npos) << "a fault on no planted widget: " << fault;
    }
}


// What the run, or a page, refuses today at the ends of a box's bound: faults reported for
// mending (a domain wider than the run can use, a page's own check narrower than its box's
// bound), each named with its cause; the table keeps the test to every other box and choice,
// so a new fault fails it.
struct KnownFault {
    const char* fragment;  // of the message
    const char* cause;
};
const KnownFault kKnownFaults[] = {
    {"is not a valid integer value",
     "the node page's Zone (line 10) is declared any value, kept; the engine reads it as a 32-bit whole number "
     "and refuses 1e15 and -1e15"},
    {"the catchment area is beyond the largest a catchment can have (1e+09 ha)",
     "the area boxes take an area to 1e15 ha; a catchment's own limit is 1e9 ha"},
    {"makes the area of the houses beyond the largest a catchment can have (1e+09 ha)",
     "an urban node's boxes each take their largest; the houses times the areas a house pass a catchment's own "
     "limit of 1e9 ha"},
    {"- the catchment gives no runoff", "a notice of an area of 0, no refusal"},
    {"at 0 kL: surface area",
     "the volume-area factors are declared any value; at 1e15 or -1e15 the surface area leaves its bound"},
    {"catch.txt has no parameter set 9999", "the town's set field is a count to 9999; catch.txt holds 15 sets"},
    {"cannot be below 0 (-999.999999)",
     "a 12-month panel's cells are declared of either sign (to 1000); the panel refuses below 0"},
    {"hydro efficiency curve file can't be found none",
     "the power page's pipe choice needs the efficiency curve file and is taken while its file box reads none"},
    {"- it neither stores nor supplies energy",
     "a notice of an energy source included without its efficiency or head, no refusal"},
};

bool knownFault(const std::string& message) {
    return std::any_of(std::begin(kKnownFaults), std::end(kKnownFaults),
                       [&message](const KnownFault& f) { return message.find(f.fragment) != std::string::npos; });
}

// The declared boxes and choices of every page of each node file (the example's and each
// template's), through the page and then the engine's set-up: every box at the lowest and at
// the largest of its bound (all of a page's boxes at once), a fraction in each whole-number box
// (which the page refuses by the box's caption, writing nothing), and each declared choice's
// other state.
class FrontendDeclaredSetUp : public NoOpPageDriver, public ::testing::WithParamInterface<FileCases> {
protected:
    std::vector<const hm::fe::BoxDeclaration*> declaredOn(const NoOpCase& c) {
        QWidget* page = pageOf(c.presses.back());
        return page ? nodeEditor->boxDeclarations().on(*page) : std::vector<const hm::fe::BoxDeclaration*>{};
    }
    std::vector<const hm::fe::ChoiceDeclaration*> choicesOn(const NoOpCase& c) {
        QWidget* page = pageOf(c.presses.back());
        return page ? nodeEditor->boxDeclarations().choicesOn(*page) : std::vector<const hm::fe::ChoiceDeclaration*>{};
    }
    // The number boxes of the case's page the user can type into now, with the field each writes.
    std::vector<std::pair<const hm::fe::BoxDeclaration*, hm::fe::BoxField>> typedBoxes(const NoOpCase& c) {
        std::vector<std::pair<const hm::fe::BoxDeclaration*, hm::fe::BoxField>> out;
        for (const hm::fe::BoxDeclaration* d : declaredOn(c)) {
            if (d->isText || !d->names.empty() || (d->shows && !d->shows()) || (d->writes && !d->writes())) continue;
            if (!d->box || !turnToTab(d->box)) continue;
            if (const std::optional<hm::fe::BoxField> where = d->fieldFor(nodeEditor->contentShownBy(d->box)))
                out.emplace_back(d, *where);
        }
        return out;
    }
    // Puts the project back as first placed and opens the case's page again.
    bool reopen(const NoOpCase& c, const std::map<std::string, std::string>& first) {
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        placeFile(c);
        // A template's node is one more node of the project, for the set-up to read.
        if (c.fromTemplate) addNode(project_, c.file);
        messages_.texts.clear();
        return openPage(c);
    }
    // Applies the case's page and runs the set-up: the page says nothing, and the set-up
    // neither ends nor names a line of a file the apply changed beyond what it said of the
    // project as first placed.
    void expectAppliedAndSetUp(const NoOpCase& c, const std::map<std::string, std::string>& first,
                               const SetUpSaid& shipped, const std::string& what) {
        SCOPED_TRACE(caseName(c) + ": " + what);
        ASSERT_TRUE(press(c.presses.back()));
        // The page's reports of what it saved: the hydro's head loss, a source put on the supply order.
        std::erase_if(messages_.texts, [](const std::string& m) {
            return m.starts_with("Pipeline Headloss") || m.find(" put on the supply order at ") != std::string::npos ||
                   knownFault(m);
        });
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        const std::map<std::string, std::string> after = pageFiles(project_);
        std::vector<std::string> changed;
        for (const auto& [name, bytes] : after)
            if (const auto was = first.find(name); was == first.end() || was->second != bytes) changed.push_back(name);
        if (changed.empty()) return;
        const SetUpSaid said = engineSetUp(project_);
        if (said.refusal != shipped.refusal && !knownFault(said.refusal.value_or("")))
            ADD_FAILURE() << said.refusal.value_or("no refusal");
        for (const std::string& m : said.messages) {
            if (knownFault(m) ||
                std::find(shipped.messages.begin(), shipped.messages.end(), m) != shipped.messages.end())
                continue;
            for (const std::string& file : changed)
                EXPECT_EQ(m.find(file + " line"), std::string::npos) << m;
        }
    }
};

// The text a box is typed at an end of its field's bound, in its display unit: a whole-number
// box's end made whole inward, another's end a hair inside so that the display unit's factor
// cannot carry it over.
std::string endText(const hm::fe::BoxDeclaration& d, const hm::fe::BoxField& where, bool largest) {
    const nf::QuantityBound b = d.bound(where);
    double stored = largest ? b.largest : b.lowest > nf::kAnySign ? b.lowest : -b.largest;
    // A box of a whole field of codes, counts or years: the ends of its domain.
    const nf::FieldBound* domain = where.layout && d.partScale == 0.0 && d.pieceSeparator == 0
                                       ? nf::FieldBoundOf(*where.layout, where.field, where.tag)
                                       : nullptr;
    if (domain && (domain->domain == nf::Domain::Count || domain->domain == nf::Domain::Year))
        stored = largest ? std::min(domain->to, b.largest) : std::max(domain->from, b.lowest);
    // A value whose domain takes nothing below 0 under some methods (a routing coefficient
    // under a power law): 0, the lowest it takes under every method.
    if (domain && !domain->notBelowZeroUnder.empty() && !largest) stored = std::max(stored, 0.0);
    if (domain && domain->domain == nf::Domain::Code && !domain->codes.empty())
        stored = largest ? *std::max_element(domain->codes.begin(), domain->codes.end())
                         : *std::min_element(domain->codes.begin(), domain->codes.end());
    if (d.whole) stored = largest ? std::floor(stored) : std::ceil(stored);
    else if (stored != 0.0) stored *= 1.0 - 1e-9;
    return hm::formatPrintf("%.15g", stored * d.unitFactor() + d.unitOffset());
}

// A number's text in another form, so that typing it is an edit: a whole number with a zero
// before its digits, another with a zero more after its point (a point and a zero where it has
// none); a number in exponent form as it is.
std::string anotherForm(const std::string& text, bool whole) {
    if (text.find_first_of("eE") != std::string::npos) return text;
    if (whole) {
        const std::size_t digits = text.find_first_of("0123456789");
        return digits == std::string::npos ? text : text.substr(0, digits) + "0" + text.substr(digits);
    }
    return text.find('.') == std::string::npos ? text + ".0" : text + "0";
}

TEST_P(FrontendDeclaredSetUp, EveryBoxAtItsEndsAndEveryChoiceSetsUp) {
    // The project as first placed, with the trace the set-up writes (asetup.csv) in it.
    engineSetUp(project_);
    const std::map<std::string, std::string> first = pageFiles(project_);
    for (const NoOpCase& c : GetParam().cases) {
        if (!c.problem.empty() || !reopen(c, first)) continue;
        if (declaredOn(c).empty() && choicesOn(c).empty()) continue;
        const SetUpSaid shipped = engineSetUp(project_);
        const std::map<std::string, std::string> placed = pageFiles(project_);
        for (const bool largest : {false, true}) {
            if (!reopen(c, first)) break;
            for (const auto& [d, where] : typedBoxes(c)) d->box->setText(QString::fromStdString(endText(*d, where, largest)));
            expectAppliedAndSetUp(c, placed, shipped, largest ? "every box at its largest" : "every box at its lowest");
        }
        // The shipped values as the boxes show them, typed anew in another form.
        if (reopen(c, first)) {
            for (const auto& [d, where] : typedBoxes(c)) {
                const std::string shown = d->box->text().toStdString();
                if (!hm::fe::ReadNumberText(shown)) continue;
                d->box->setText(QString::fromStdString(anotherForm(shown, d->whole)));
            }
            expectAppliedAndSetUp(c, placed, shipped, "every box at its shipped value");
        }
        // A fraction in a whole-number box is refused by the box's caption; nothing is written.
        reopen(c, first);
        std::vector<std::pair<std::string, std::size_t>> wholeBoxes;
        const auto boxes = typedBoxes(c);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].first->whole) wholeBoxes.emplace_back(boxes[i].first->shownCaption(), i);
        for (const auto& [caption, i] : wholeBoxes) {
            SCOPED_TRACE(caseName(c) + ": a fraction in " + caption);
            if (!reopen(c, first)) break;
            const auto now = typedBoxes(c);
            if (i >= now.size()) break;
            const nf::QuantityBound b = now[i].first->bound(now[i].second);
            const double inside = std::max(b.lowest, 0.0) + 0.5;
            now[i].first->box->setText(QString::fromStdString(hm::formatPrintf("%g", inside * now[i].first->unitFactor())));
            ASSERT_TRUE(press(c.presses.back()));
            // A box of another content's panel (the power page's boxes of the sources not on
            // show) is left by the apply of the content on show: unwritten, it needs no refusal.
            EXPECT_LE(messages_.texts.size(), 1u) << joined(messages_.texts);
            if (!messages_.texts.empty()) {
                EXPECT_NE(messages_.texts.front().find(caption), std::string::npos) << messages_.texts.front();
            }
            EXPECT_EQ(changedFiles(placed, pageFiles(project_)), "");
        }
        // Each declared choice in its other state.
        const std::size_t choiceCount = choicesOn(c).size();
        for (std::size_t k = 0; k < choiceCount; ++k) {
            if (!reopen(c, first)) break;
            const auto choices = choicesOn(c);
            if (k >= choices.size() || !choices[k]->control || !turnToTab(choices[k]->control)) continue;
            choices[k]->control->click();
            expectAppliedAndSetUp(c, placed, shipped, "the choice " + choices[k]->caption);
        }
    }
}

// A value just outside its field's domain, in the box's display unit: below a quantity's
// lowest (beyond its largest where any sign is taken), past a count's or year's range, a code
// past the last; none for a field of any value.
std::optional<std::string> outsideText(const hm::fe::BoxDeclaration& d, const hm::fe::BoxField& where) {
    const nf::QuantityBound b = d.bound(where);
    const nf::FieldBound* domain = where.layout && d.partScale == 0.0 && d.pieceSeparator == 0
                                       ? nf::FieldBoundOf(*where.layout, where.field, where.tag)
                                       : nullptr;
    double stored = 0.0;
    if (domain && domain->domain == nf::Domain::AnyValue) return std::nullopt;
    if (domain && (domain->domain == nf::Domain::Count || domain->domain == nf::Domain::Year)) {
        if (domain->to < nf::kMostWhole) stored = domain->to + 1.0;
        else if (domain->from > nf::kLeastWhole) stored = domain->from - 1.0;
        else return std::nullopt;
    } else if (domain && domain->domain == nf::Domain::Code && !domain->codes.empty()) {
        stored = *std::max_element(domain->codes.begin(), domain->codes.end()) + 1.0;
    } else if (domain && domain->domain != nf::Domain::Quantity) {
        return std::nullopt;
    } else if (b.lowest > nf::kAnySign) {
        stored = b.lowest - (std::abs(b.lowest) * 0.01 + 1.0);
    } else {
        stored = b.largest * 10.0;
    }
    return hm::formatPrintf("%.15g", stored * d.unitFactor() + d.unitOffset());
}

// Every declared box of every page, typed a value just outside its field's domain (the
// domain the run reads the field with), is refused at Apply: nothing is written.
TEST_P(FrontendDeclaredSetUp, EveryBoxJustOutsideItsDomainWritesNothing) {
    engineSetUp(project_);
    const std::map<std::string, std::string> first = pageFiles(project_);
    std::size_t typed = 0, refused = 0;
    for (const NoOpCase& c : GetParam().cases) {
        if (!c.problem.empty() || !reopen(c, first)) continue;
        const std::map<std::string, std::string> placed = pageFiles(project_);
        const std::size_t count = typedBoxes(c).size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!reopen(c, first)) break;
            const auto now = typedBoxes(c);
            if (i >= now.size()) break;
            const std::optional<std::string> text = outsideText(*now[i].first, now[i].second);
            if (!text) continue;
            SCOPED_TRACE(caseName(c) + ": " + now[i].first->shownCaption() + " typed " + *text);
            now[i].first->box->setText(QString::fromStdString(*text));
            ASSERT_TRUE(press(c.presses.back()));
            EXPECT_EQ(changedFiles(placed, pageFiles(project_)), "") << joined(messages_.texts);
            ++typed;
            refused += messages_.texts.empty() ? 0 : 1;
        }
    }
    // A box of another content's panel (a power source not on show) is left by the apply of
    // the content on show: unwritten, it needs no refusal.
    std::cout << "[ outside  ] " << GetParam().file << ": " << typed << " boxes typed outside their domain, " << refused
              << " refused by name\n";
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendDeclaredSetUp, ::testing::ValuesIn(casesByFile(true)), fileCasesName);

}  // namespace
}  // namespace hmtest
