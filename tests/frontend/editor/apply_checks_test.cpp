// What an apply may write: a page shows the open node's own values, never the node viewed
// before; a value no store, area, count, cost or demand can have, or a text that is no
// number, is refused with one message naming the field and nothing is written; a read-only
// node file is refused and left as it was; a saved file keeps its mode.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <sys/stat.h>

#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

class FrontendApplyChecks : public EditorTest {
protected:
    void tool(const char* name) { click(nodeEditor->toolButton(name)); }
    std::string said() const {
        std::string all;
        for (const std::string& m : messages_.texts) all += "[" + m + "] ";
        return all;
    }
};

// Viewing a node with values and then one without: the second page shows its own.
TEST_F(FrontendApplyChecks, APageShowsTheOpenNodesOwnValues) {
    NodeEditor& e = *nodeEditor;
    // The sale price of the treatment plant is not the reservoir's or the aquifer's.
    open("tp_works.txt");
    tool("TBcost");
    ASSERT_FALSE(e.costPage->salePriceEdit->text().isEmpty());
    for (const char* file : {"rs_main.txt", "aq_bore.txt"}) {
        SCOPED_TRACE(file);
        open(file);
        tool("TBcost");
        // A line without costs: every item shows 0, as the engine reads it.
        EXPECT_EQ(e.costPage->salePriceEdit->text(), "0.00");
        EXPECT_EQ(e.costPage->infrastructureCapitalEdit->text(), "0");
        const std::string before = bytes(file);
        click(e.costPage->costApplyButton);
        EXPECT_EQ(bytes(file), before);
    }

    // A store without seepage shows its own seepage parameter, not the last store's edit.
    std::vector<std::string> seeping = lines("rs_main.txt");
    seeping[30] = "2,0.004,0.500,1.200,3.000:";
    writeLines(project_ / "rs_seep.txt", seeping);
    open("rs_seep.txt", listedNumber("rs_main.txt"));
    tool("TBvolume");
    type(e.storagePage->seepFactor1Edit, "777");
    open("rs_main.txt");
    tool("TBvolume");
    EXPECT_NE(e.storagePage->seepFactor1Edit->text(), "777");
    click(e.storagePage->applyButton);
    EXPECT_EQ(lines("rs_main.txt")[30].find("777"), std::string::npos) << lines("rs_main.txt")[30];

    // The battery's costs are not shown, nor written, on the hydro tab.
    open("elc_grid.txt");
    tool("TBelec");
    click(e.powerPage->batteryCheck);
    QTabWidget* tabs = e.powerPage->sourceTabs;
    ASSERT_TRUE(tabs->isVisible());
    ASSERT_EQ(e.powerPage->capitalCostEdit->text(), "160000");
    emit tabs->tabBar()->tabBarClicked(3);  // hydro
    EXPECT_NE(e.powerPage->capitalCostEdit->text(), "160000");
    click(e.powerPage->includedCheck);
    click(e.powerPage->saveSourceButton);
    for (const std::string& l : lines("elc_grid.txt")) {
        if (l.rfind("ii5,cc160000", 0) == 0) continue;  // the battery's own cost line
        EXPECT_EQ(l.find("cc160000"), std::string::npos) << l;
    }
}

struct RefusedCase {
    const char* file;
    std::vector<const char*> presses;  // toolbar buttons (and page buttons) to the page
    const char* field;                 // object name of the edit typed into
    const char* text;
    const char* apply;
};

// Values no store, area, count, cost or demand can have, and texts that are no numbers:
// one message naming the field, the page open, the file byte for byte as it was.
TEST_F(FrontendApplyChecks, ImpossibleAndUnreadableValuesWriteNothing) {
    const RefusedCase cases[] = {
        {"rs_main.txt", {"TBvolume"}, "E8", "-1000", "BBsac"},
        {"rs_main.txt", {"TBvolume"}, "E9", "999999999", "BBsac"},  // minimum above the maximum
        {"rs_main.txt", {"TBvolume"}, "Einitvol", "-5", "BBsac"},
        {"ct_rural.txt", {"TBlayout"}, "Ecatcharea", "-500", "Bcatchapply"},
        {"ct_rural.txt", {"TBlayout"}, "Ecatcharea", "2,500,000", "Bcatchapply"},
        {"ct_rural.txt", {"TBlayout"}, "Ecatcharea", "abc", "Bcatchapply"},
        {"ct_rural.txt", {"TBlayout"}, "Ecatcharea", "", "Bcatchapply"},
        {"twn2_town.txt", {"TBlayout"}, "Edwell", "-5", "BBtownapply"},
        {"in_works.txt", {"TBdemand"}, "Edem", "-3650", "BBdemapply"},
        {"in_works.txt", {"TBdemand"}, "Edem", "1.2.3", "BBdemapply"},
        {"tp_works.txt", {"TBcost"}, "Ecapcost", "-5000", "BBcostapply"},
        {"tp_works.txt", {"TBcost"}, "Ecostkl", "abc", "BBcostapply"},
        {"tp_works.txt", {"TBcost"}, "Emaintain", "1e", "BBcostapply"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field + " '" + c.text + "'");
        const std::string before = bytes(c.file);
        open(c.file);
        for (const char* p : c.presses) tool(p);
        auto* field = nodeEditor->findChild<QLineEdit*>(c.field);
        auto* apply = nodeEditor->findChild<QPushButton*>(c.apply);
        ASSERT_TRUE(field && apply);
        ASSERT_TRUE(field->isVisible());
        type(field, c.text);
        messages_.texts.clear();
        click(apply);
        ASSERT_EQ(messages_.texts.size(), 1u) << said();
        const std::string name = fieldName(field);
        EXPECT_NE(name, c.field) << "the field is named by its caption";
        EXPECT_NE(messages_.texts[0].find(name), std::string::npos) << messages_.texts[0] << " names " << name;
        EXPECT_TRUE(apply->isVisible()) << "the page stays open";
        EXPECT_EQ(bytes(c.file), before);
        messages_.texts.clear();
    }
}

// Numbers written with an exponent or blanks read as the numbers they are.
TEST_F(FrontendApplyChecks, NumbersWithAnExponentOrBlanksAreRead) {
    NodeEditor& e = *nodeEditor;
    setFactor(kRuralArea, "1");
    for (const char* text : {"1e7", " 3000000", "3000000 "}) {
        SCOPED_TRACE(text);
        open("ct_rural.txt");
        tool("TBlayout");
        type(e.ruralPage->areaEdit, text);
        click(e.ruralPage->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << said();
        const double stored = std::stod(lines("ct_rural.txt")[20]);
        EXPECT_DOUBLE_EQ(stored, std::string(text) == "1e7" ? 1e7 : 3e6);
        messages_.texts.clear();
    }
    open("tp_works.txt");
    tool("TBcost");
    type(e.costPage->infrastructureCapitalEdit, "1e6");
    click(e.costPage->costApplyButton);
    EXPECT_TRUE(messages_.texts.empty()) << said();
    EXPECT_NE(lines("tp_works.txt")[23].find("cc1000000"), std::string::npos) << lines("tp_works.txt")[23];
}

// A node file without a write bit is refused with "Cant save - <file>" and left with its
// bytes and mode (the mode bits decide, so this holds when the tests run as root); a file
// that is saved keeps its mode.
TEST_F(FrontendApplyChecks, ReadOnlyFilesAreRefusedAndSavedFilesKeepTheirMode) {
    NodeEditor& e = *nodeEditor;
    struct Edit {
        const char* file;
        std::function<void()> edit;
        QAbstractButton* apply;
    };
    const Edit edits[] = {
        {"ct_rural.txt", [&] { tool("TBlayout"); type(e.ruralPage->areaEdit, "123"); }, e.ruralPage->applyButton},
        {"twn2_town.txt", [&] { tool("TBlayout"); type(e.townPage->dwellingCountEdit, "321"); }, e.townPage->townApplyButton},
        {"elc_grid.txt",
         [&] {
             tool("TBelec");
             click(e.powerPage->batteryCheck);
             type(e.powerPage->batterySizeEdit, "500");
         },
         e.powerPage->saveSourceButton},
    };
    for (const Edit& c : edits) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = project_ / c.file;
        const std::string before = bytes(c.file);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        open(c.file);
        c.edit();
        messages_.texts.clear();
        click(c.apply);
        ASSERT_EQ(messages_.texts.size(), 1u) << said();
        EXPECT_EQ(messages_.texts[0], "Cant save - " + path.string());
        EXPECT_TRUE(c.apply->isVisible()) << "the page stays open";
        EXPECT_EQ(bytes(c.file), before);
        EXPECT_EQ(modeOf(path), 0444u);
        messages_.texts.clear();

        // Writable again, but only for its owner: the saved file keeps that.
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        click(c.apply);
        EXPECT_TRUE(messages_.texts.empty()) << said();
        EXPECT_NE(bytes(c.file), before);
        EXPECT_EQ(modeOf(path), 0600u);
        messages_.texts.clear();
    }
}

struct ValueBoundCase {
    const char* file;
    const char* press;    // the toolbar button to the page
    int element;          // a town element picked first, or -1
    const char* field;    // object name of the edit typed into
    const char* text;     // "" with `fromField`: the text from another field
    const char* named;    // the field the message names, by object name
    const char* says;     // part of the message
    const char* apply;
    const char* fromField = nullptr;  // typed: this field's number times two, plus one
    const char* tick = nullptr;       // a check box clicked first (a power source), or none
};

// Brings the tab that holds `w` to the front in each tab widget it lies in.
void showTabHoldingField(QWidget* w) {
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(child->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(child) >= 0) tabs->setCurrentWidget(child);
    }
}

// Values beyond their node-file field's bounds, and sets the engine reports incomplete: one
// message naming the field, the page open, the file byte for byte as it was.
TEST_F(FrontendApplyChecks, ValuesBeyondTheirFieldsBoundsWriteNothing) {
    const ValueBoundCase cases[] = {
        // A town's use demand and tank values below 0, a tank starting above its size.
        {"twn2_town.txt", "TBlayout", 8, "Edemand", "-1000", "Edemand", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", 11, "Edemand", "-0.5", "Edemand", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", 4, "Ehtank", "-1", "Ehtank", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", 4, "Er1", "-2", "Er1", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", 4, "Esttank", "", "Esttank", "is above", "BBtownapply", "Ehtank"},
        {"twn2_town.txt", "TBlayout", 0, "Eareat", "-5", "Eareat", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", 13, "Epervarea", "-5", "Epervarea", "cannot be below 0", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", -1, "Edwell", "2e7", "Edwell", "beyond the largest", "BBtownapply"},
        {"twn2_town.txt", "TBlayout", -1, "Eppd", "5000", "Eppd", "beyond the largest", "BBtownapply"},
        // A capital cost without its life or an interest rate (the wetland's line holds no
        // costs: its page shows every field empty), and a cost beyond any project's.
        {"wt_marsh.txt", "TBcost", -1, "Ecapcost", "200000", "Ecaplife", "is missing", "BBcostapply"},
        {"tp_works.txt", "TBcost", -1, "Ecaplife", "0", "Ecaplife", "is missing", "BBcostapply"},
        {"tp_works.txt", "TBcost", -1, "Erep1cost", "5000", "Erep1life", "is missing", "BBcostapply"},
        {"tp_works.txt", "TBcost", -1, "Eci", "", "Eci", "is missing", "BBcostapply"},
        {"tp_works.txt", "TBcost", -1, "Ecapcost", "2e12", "Ecapcost", "beyond the largest", "BBcostapply"},
        // Store volumes beyond any project's, a store starting above its full volume.
        {"rs_main.txt", "TBvolume", -1, "E8", "1e20", "E8", "beyond the largest", "BBsac"},
        {"rs_main.txt", "TBvolume", -1, "Einitvol", "", "Einitvol", "is above", "BBsac", "E8"},
        {"wt_marsh.txt", "TBvolume", -1, "Einitvol", "", "Einitvol", "is above", "BBsac", "E8"},
        {"ct_rural.txt", "TBlayout", -1, "Ecatcharea", "1e20", "Ecatcharea", "beyond the largest", "Bcatchapply"},
        {"in_works.txt", "TBdemand", -1, "Edem", "1e20", "Edem", "beyond the largest", "BBdemapply"},
        // An aquifer's volumes, recharge and salinities.
        {"aq_bore.txt", "TBvolume", -1, "E8", "1e20", "E8", "beyond the largest", "BBsac"},
        {"aq_bore.txt", "TBvolume", -1, "E11", "-5", "E11", "cannot be below 0", "BBsac"},
        {"aq_bore.txt", "TBvolume", -1, "Einitvol", "", "Einitvol", "is above", "BBsac", "E8"},
        {"aq_bore.txt", "TBvolarea", -1, "EditNR", "-5", "EditNR", "cannot be below 0", "BBaqusave"},
        {"aq_bore.txt", "TBvolarea", -1, "EditNRS", "2e6", "EditNRS", "beyond the largest", "BBaqusave"},
        // A volume-area power function whose surface area is below 0 at a volume the store
        // holds, refused as the run refuses it (the base, Factor3, of -5 ha: -50,000 m² at 0 kL).
        {"rs_main.txt", "TBvolarea", -1, "MEFac3", "-5", "MEFac3", "at 0 kL: surface area -50000 is below 0", "BBvac"},
        // A treatment plant's capacity, the share it keeps and its salinities.
        {"tp_works.txt", "TBtreat", -1, "EPlant", "-10", "EPlant", "cannot be below 0", "BBtreatsave"},
        {"tp_works.txt", "TBtreat", -1, "Efracretain", "1.5", "Efracretain", "beyond the largest", "BBtreatsave"},
        {"tp_works.txt", "TBtreat", -1, "ESaltdown", "2e6", "ESaltdown", "beyond the largest", "BBtreatsave"},
        // A weir's most diverted, its sump and its salinity limit.
        {"dv_weir.txt", "TBdivert", -1, "Edivrate", "-1", "Edivrate", "cannot be below 0", "BBacceptdiv"},
        {"dv_weir.txt", "TBdivert", -1, "Esump", "1e20", "Esump", "beyond the largest", "BBacceptdiv"},
        {"dv_weir.txt", "TBdivert", -1, "Esallimit", "2e6", "Esallimit", "beyond the largest", "BBacceptdiv"},
        // A routing coefficient below 0 under a power law (the catchment's routing method 1): a
        // store coefficient below 0 has no meaning, and the run refuses it too.
        {"ct_rural.txt", "TBsurcharge", -1, "Esur1", "-0.5", "Esur1", "is below 0 under method 1", "BBrac"},
        // A splitter's share to its first store.
        {"jn_north.txt", "TBsurcharge", -1, "Epar1", "1.5", "Epar1", "beyond the largest", "BBldm"},
        // An urban runoff catchment's houses and their surfaces.
        {"ur_estate.txt", "TBlayout", -1, "Ehouses", "-5", "Ehouses", "cannot be below 0", "BBurosave"},
        {"ur_estate.txt", "TBlayout", -1, "Eroof", "-1", "Eroof", "cannot be below 0", "BBurosave"},
        {"ur_estate.txt", "TBlayout", -1, "Ehouses", "1e20", "Ehouses", "beyond the largest", "BBurosave"},
        // A power source's energy items and costs, and a capital cost without its life.
        {"elc_grid.txt", "TBelec", -1, "Ebatsize", "2e12", "Ebatsize", "beyond the largest", "BBpupdate", nullptr,
         "CBbattery"},
        {"elc_grid.txt", "TBelec", -1, "Epowcap", "2e12", "Epowcap", "beyond the largest", "BBpupdate", nullptr,
         "CBbattery"},
        {"elc_grid.txt", "TBelec", -1, "Epowcaplife", "0", "Epowcaplife", "is missing", "BBpupdate", nullptr,
         "CBbattery"},
        {"elc_grid.txt", "TBelec", -1, "Enettran", "2e9", "Enettran", "beyond the largest", "BBpupdate", nullptr,
         "CBnetwork"},
    };
    for (const ValueBoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.element) + " " + c.field + " '" + c.text + "'");
        const std::string before = bytes(c.file);
        open(c.file);
        tool(c.press);
        if (c.element >= 0) {
            TownPage* town = nodeEditor->townPage;
            town->drawingPressed(town->elements[static_cast<std::size_t>(c.element)].X,
                                 town->elements[static_cast<std::size_t>(c.element)].Y);
            ASSERT_EQ(town->pickedElement, c.element);
        }
        if (c.tick) {
            auto* box = nodeEditor->findChild<QCheckBox*>(c.tick);
            ASSERT_TRUE(box);
            click(box);
        }
        auto* field = nodeEditor->findChild<QLineEdit*>(c.field);
        auto* named = nodeEditor->findChild<QLineEdit*>(c.named);
        auto* apply = nodeEditor->findChild<QPushButton*>(c.apply);
        ASSERT_TRUE(field && named && apply);
        showTabHoldingField(field);
        ASSERT_TRUE(field->isVisible());
        std::string text = c.text;
        if (c.fromField) {
            const double other = nodeEditor->findChild<QLineEdit*>(c.fromField)->text().toDouble();
            text = hm::formatPrintf("%g", other * 2.0 + 1.0);
        }
        type(field, text.c_str());
        messages_.texts.clear();
        click(apply);
        ASSERT_EQ(messages_.texts.size(), 1u) << said();
        const std::string name = fieldName(named);
        EXPECT_NE(name, c.named) << "the field is named by its caption";
        EXPECT_NE(messages_.texts[0].find("\"" + name + "\""), std::string::npos) << messages_.texts[0] << " names " << name;
        EXPECT_NE(messages_.texts[0].find(c.says), std::string::npos) << messages_.texts[0];
        EXPECT_TRUE(apply->isVisible()) << "the page stays open";
        EXPECT_EQ(bytes(c.file), before);
        messages_.texts.clear();
    }
}

// A routing coefficient is judged by the rule of the node's own kind: a junction routed by a
// power law (its option flags, 16) takes no first parameter of 0 or below, as its run refuses
// it, whatever its kept method number reads; with routing off (flags 8) any value is written.
// A catchment's routing method 1 refuses a coefficient below 0 (the table above).
TEST_F(FrontendApplyChecks, AJunctionsRoutingIsJudgedByItsFlags) {
    struct Case {
        const char* flags;
        const char* typed;
        bool refused;
    };
    for (const Case& c : {Case{"16", "-0.5", true}, Case{"16", "0", true}, Case{"8", "-0.5", false}}) {
        SCOPED_TRACE(std::string(c.flags) + " " + c.typed);
        std::vector<std::string> junction = lines("jn_conf.txt");
        junction.at(hm::nodefile::junction::junctionFlags.index) = c.flags;
        writeLines(project_ / "jn_conf.txt", junction);
        const std::string before = bytes("jn_conf.txt");
        open("jn_conf.txt");
        tool("TBsurcharge");
        auto* rf1 = nodeEditor->findChild<QLineEdit*>("Esur1");
        auto* apply = nodeEditor->findChild<QPushButton*>("BBrac");
        ASSERT_TRUE(rf1 && apply);
        showTabHoldingField(rf1);
        type(rf1, c.typed);
        messages_.texts.clear();
        click(apply);
        if (c.refused) {
            ASSERT_EQ(messages_.texts.size(), 1u) << said();
            EXPECT_NE(messages_.texts[0].find("passes no water - parameter 1 must be above 0"), std::string::npos)
                << messages_.texts[0];
            EXPECT_EQ(bytes("jn_conf.txt"), before);
        } else {
            EXPECT_TRUE(messages_.texts.empty()) << said();
            EXPECT_NE(bytes("jn_conf.txt"), before);
        }
        messages_.texts.clear();
    }
}

// A message names a field by its own caption, the one nearest its left on its row, not the
// row's first: a tank's start volume and fill fraction, a house's pervious area (on the
// rows of the tank's release rate and the commercial pervious area).
TEST_F(FrontendApplyChecks, MessagesNameEachFieldByItsOwnCaption) {
    struct CaptionCase {
        int element;
        const char* field;
        const char* text;
        const char* says;
    };
    const CaptionCase cases[] = {
        {4, "Esttank", "5000", "\"Start Volume\" (5000) is above \"Tank size\""},
        {4, "Efillto", "5", "\"FractionTank fill to\" (5) is beyond the largest a project can hold (1)"},
        {13, "Ehousepervarea", "-5", "\"House pervious area\" cannot be below 0 (-5)"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string before = bytes("twn2_town.txt");
        open("twn2_town.txt");
        tool("TBlayout");
        TownPage* town = nodeEditor->townPage;
        const auto e = static_cast<std::size_t>(c.element);
        town->drawingPressed(town->elements[e].X, town->elements[e].Y);
        auto* field = nodeEditor->findChild<QLineEdit*>(c.field);
        ASSERT_TRUE(field);
        showTabHoldingField(field);
        type(field, c.text);
        messages_.texts.clear();
        click(town->townApplyButton);
        ASSERT_EQ(messages_.texts.size(), 1u) << said();
        EXPECT_NE(messages_.texts[0].find(c.says), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(bytes("twn2_town.txt"), before);
    }
}

// A network price typed with more decimals than the page writes is stored as typed.
TEST_F(FrontendApplyChecks, ANetworkPriceIsStoredAsTyped) {
    NodeEditor& e = *nodeEditor;
    open("elc_grid.txt");
    tool("TBelec");
    click(nodeEditor->findChild<QCheckBox*>("CBnetwork"));
    showTabHoldingField(e.powerPage->gridPeakPriceEdit);
    type(e.powerPage->gridPeakPriceEdit, "0.345");
    click(e.powerPage->saveSourceButton);
    EXPECT_TRUE(messages_.texts.empty()) << said();
    const std::string line = lines("elc_grid.txt")[hm::nodefile::power::gridCosts];
    EXPECT_NE(line.find("tp0.345,"), std::string::npos) << line;
}

// A stored value beyond what the page takes is not judged while the user leaves it alone:
// another field's edit is saved and the stored value stands as it is.
TEST_F(FrontendApplyChecks, UntouchedStoredValuesAreNotJudged) {
    NodeEditor& e = *nodeEditor;
    std::vector<std::string> fuller = lines("rs_main.txt");
    fuller[45] = "9000000";  // above the full volume of line 22
    writeLines(project_ / "rs_main.txt", fuller);
    std::vector<std::string> costly = lines("tp_works.txt");
    costly[23] = "sp1.2;op0.3;cc200000;mn2000;wd400;wp0.5:";  // a capital cost without life or interest
    writeLines(project_ / "tp_works.txt", costly);

    open("rs_main.txt");
    tool("TBvolume");
    type(e.storagePage->initialSalinityEdit, "250");
    click(e.storagePage->applyButton);
    EXPECT_TRUE(messages_.texts.empty()) << said();
    EXPECT_EQ(lines("rs_main.txt")[45], "9000000");
    EXPECT_NE(lines("rs_main.txt")[46], fuller[46]);

    messages_.texts.clear();
    open("tp_works.txt");
    tool("TBcost");
    type(e.costPage->yearlyMaintenanceEdit, "3000");
    click(e.costPage->costApplyButton);
    EXPECT_TRUE(messages_.texts.empty()) << said();
    EXPECT_NE(lines("tp_works.txt")[23].find("cc200000"), std::string::npos) << lines("tp_works.txt")[23];
    EXPECT_NE(lines("tp_works.txt")[23].find("mn3000"), std::string::npos) << lines("tp_works.txt")[23];
}

}  // namespace
}  // namespace hmtest
