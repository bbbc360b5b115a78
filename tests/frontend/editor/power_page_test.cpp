// The power page driven offscreen on a power node with every energy source and on a town's
// domestic lines: opening, the source shown by box, tab and panel set, the inverter share
// check, and "Save page showing" with its formats, bitmask, head-loss messages and refusals.
// Last, the page opened on one node after another through the node editor's tool buttons:
// every box and field shows the node opened (or the 0 a line without items means), never
// what the node before it showed, and a save writes nothing of that node.

#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/power_sub_panels.h"
#include "platform/core/grid_inclusion.h"
#include "platform/core/node_layouts/power.h"
#include "tests/frontend/editor/power_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// An edit of the page, picked when the page exists.
using EditOf = std::function<QLineEdit*(PowerPage&)>;
EditOf field(QLineEdit* PowerPage::*member) {
    return [member](PowerPage& p) { return p.*member; };
}
EditOf shade(std::size_t i) {
    return [i](PowerPage& p) { return p.panelShadeEdits[i]; };
}

class FrontendPowerPage : public PowerEditorTest {
protected:
    FrontendPowerPage() { pagesAlone_ = true; }
    std::vector<std::string> saved() { return lines("elc_all.txt"); }
    void expectNoMessages() {
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        messages_.texts.clear();
    }
};

TEST_F(FrontendPowerPage, OpensAPowerNodeWithEverySourceRead) {
    openPower();
    PowerPage& p = page();
    expectNoMessages();
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.sourceTabs->isVisible());
    EXPECT_FALSE(p.costPanel->isVisible());
    EXPECT_FALSE(p.saveSourceButton->isEnabled());
    for (QFrame* f : {p.shadePanel, p.gridTimingPanel, p.salePricePanel, p.supplyOrderPanel}) EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(p.mode, kPowerNodePage);
    EXPECT_EQ(p.powerHelpTopic, 30);
    EXPECT_EQ(p.salePriceHelpTopic, 49);
    EXPECT_EQ(p.salePriceLabel->text(), "Input the sale price of electricity");
    EXPECT_EQ(p.salePriceButton->text(), "update supply price");
    const std::pair<QCheckBox*, bool> ticks[] = {
        {p.solarCheck, true},   {p.batteryCheck, true}, {p.windCheck, true},    {p.hydroCheck, true},      {p.networkCheck, true},
        {p.hydrogenCheck, false}, {p.dieselCheck, false}, {p.naturalGasCheck, false}, {p.potentialEnergyCheck, false}};
    for (const auto& [b, ticked] : ticks) {
        EXPECT_EQ(b->isChecked(), ticked) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled());
    }
    const std::pair<QLineEdit*, const char*> shown[] = {
        {p.latitudeEdit, "-33.900"},   {p.longitudeEdit, "151.200"},  {p.salePeakEdit, "0.280"},      {p.saleOffPeakFromEdit, "22"},
        {p.saleOffPeakToEdit, "7"},            {p.saleShoulderFromEdit, "7"},          {p.saleShoulderToEdit, "17"},          {p.solarRadiationEdit, "1.00"},
        {p.panelAreaEdit, "1000"},       {p.inverterEdit, "150"},       {p.panelEfficiencyEdit, "18.5"},     {p.panelFacingEdit, "15.0"},
        {p.interestRateEdit, "5.0"},    {p.capitalCostEdit, "250000"},      {p.embodiedEnergyEdit, "300.00"},     {p.gridPeakPriceEdit, "0.300"},
        {p.offPeakFromEdit, "22"},          {p.offPeakToEdit, "7"},             {p.shoulderFromEdit, "7"},          {p.shoulderToEdit, "17"},
        {p.turbineCountEdit, "2"},       {p.windEfficiencyEdit, "35.500"},      {p.powerCurveFileEdit, "pow_turbine.txt"},
        {p.minimumRateEdit, "10.0"},      {p.generatorSizeEdit, "50.0"},        {p.hydroSourceNodeEdit, "3"},          {p.specificGravityEdit, "1.00"},
        {p.batterySizeEdit, "400"},        {p.rechargeHoursEdit, "7"},         {p.avoidanceHoursEdit, "2048"},    {p.rechargeMonthsEdit, "4095"},
        {p.electrolyserEfficiencyEdit, "70.0"},         {p.dieselEnergyEdit, "10.70"},     {p.gasGeneratorEdit, "200"},     {p.shadeStartEdit, "30"},
        {p.shadeArcEdit, "45"},        {p.sunAngleEdit, "20"},        {p.shadeReductionEdit, "5"}};
    for (const auto& [e, want] : shown) EXPECT_EQ(text(e), want) << e->objectName().toStdString();
    EXPECT_EQ(text(p.panelShadeEdits[0]), "1-30-45-20-5");
    EXPECT_TRUE(p.shareRadios[0]->isChecked());
    EXPECT_TRUE(p.panelSetRadios[0]->isChecked());
    EXPECT_EQ(p.sourceShown, 0);
    EXPECT_EQ(p.shadeEntry, 1);
    // The share buttons name sets 2-4 and every set's inverter sharing is read already.
    EXPECT_EQ(p.shareRadios[1]->text(), "PV2");
    EXPECT_EQ(p.shareRadios[3]->text(), "PV4");
    EXPECT_EQ(p.panelShare, (std::array<int, 4>{4, 0, 4, 4}));
}

TEST_F(FrontendPowerPage, SetOneNotIncludedOpensWithZeroedSolarEdits) {
    writeLines(project_ / "elc_all.txt", powerNodeLines({{19, "on00,sw1.00,eo18.5,dr150.00,is4,sa0,sb0,sc0,sd0:"},
                                                         {18, "-33.5"}}));
    openPower();
    PowerPage& p = page();
    EXPECT_FALSE(p.solarCheck->isChecked());
    for (QLineEdit* e : {p.panelEfficiencyEdit, p.capitalCostEdit, p.inverterEdit, p.panelAreaEdit, p.interestRateEdit}) EXPECT_EQ(text(e), "0");
    EXPECT_EQ(text(p.latitudeEdit), "-33.5");
    EXPECT_EQ(text(p.longitudeEdit), "0");
}

TEST_F(FrontendPowerPage, BoxesTabsAndPanelSetsShowTheirLines) {
    openPower();
    PowerPage& p = page();
    struct Case { QCheckBox* b; int tab; const char* header; int code; bool included; };
    const Case cases[] = {
        {p.batteryCheck, 1, "Battery storage", 6, true},      {p.windCheck, 2, "Wind Generation", 4, true},
        {p.hydroCheck, 3, "Hydroelectricity", 5, true},       {p.hydrogenCheck, 4, "Hydrogen storage", 7, false},
        {p.dieselCheck, 5, "Diesel generation", 8, false},    {p.naturalGasCheck, 6, "NatGas generation", 9, false},
        {p.potentialEnergyCheck, 7, "Potential Energy", 10, false}, {p.networkCheck, 8, "Network supply", 11, true},
        {p.solarCheck, 0, "PVSolar cells", 0, true}};
    for (const Case& c : cases) {
        c.b->setChecked(!c.included);  // the click turns it to the line's state anyway
        box(c.b);
        EXPECT_TRUE(p.sourceTabs->isVisible());
        EXPECT_TRUE(p.saveSourceButton->isEnabled());
        EXPECT_EQ(p.sourceTabs->currentIndex(), c.tab) << c.header;
        EXPECT_EQ(p.costHeadingLabel->text().toStdString(), c.header);
        EXPECT_EQ(p.sourceShown, c.code) << c.header;
        EXPECT_EQ(p.includedCheck->isChecked(), c.included) << c.header;
        EXPECT_EQ(c.b->isChecked(), c.included) << c.header;
    }
    expectNoMessages();
    // Tabs: their own headers; the cost panel follows the source.
    tab(2);
    EXPECT_EQ(p.costHeadingLabel->text(), "Wind generator");
    EXPECT_EQ(text(p.capitalCostEdit), "300000");
    tab(7);
    EXPECT_EQ(p.costHeadingLabel->text(), "Potential energy");
    tab(8);
    EXPECT_EQ(p.costHeadingLabel->text(), "Network Supply");
    EXPECT_TRUE(p.networkCheck->isChecked());
    // Panel set 2 shares set 1's inverter; the solar tab goes back to set 1 with its buttons.
    p.panelSetRadios[1]->click();
    EXPECT_EQ(p.sourceShown, 1);
    EXPECT_EQ(p.shareRadios[1]->text(), "PV1");
    EXPECT_TRUE(p.shareRadios[1]->isChecked());
    EXPECT_EQ(text(p.panelAreaEdit), "200");
    EXPECT_EQ(text(p.panelShadeEdits[1]), "1-90-30-10-2");
    EXPECT_TRUE(p.solarCheck->isChecked());
    tab(0);
    EXPECT_EQ(p.sourceShown, 0);
    EXPECT_TRUE(p.panelSetRadios[0]->isChecked());
    EXPECT_EQ(p.shareRadios[1]->text(), "PV2");
    EXPECT_EQ(text(p.panelAreaEdit), "1000");
    // A sale price panel left open stays over a tab click, a box click closes it.
    p.salePricePanel->show();
    tab(1);
    EXPECT_TRUE(p.salePricePanel->isVisible());
    box(p.windCheck);
    EXPECT_FALSE(p.salePricePanel->isVisible());
    p.powerCloseButton->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.saveSourceButton->isEnabled());
    expectNoMessages();
}

TEST_F(FrontendPowerPage, SolarBoxShowsTheFirstIncludedSet) {
    writeLines(project_ / "elc_all.txt",
               powerNodeLines({{19, "on00,sw1.00,is4,sa0,sb0,sc0,sd0:"}, {20, "on00,sw1.00,is4,sa0,sb0,sc0,sd0:"},
                               {21, "on01,sw0.50,ar300.00,is4,sa0,sb0,sc0,sd0:"}}));
    openPower();
    PowerPage& p = page();
    box(p.solarCheck);
    EXPECT_EQ(p.sourceShown, 2);
    EXPECT_TRUE(p.panelSetRadios[2]->isChecked());
    EXPECT_EQ(p.shareRadios[1]->text(), "PV1");
    EXPECT_EQ(p.shareRadios[2]->text(), "PV2");
    EXPECT_EQ(p.shareRadios[3]->text(), "PV4");
    EXPECT_EQ(text(p.panelAreaEdit), "300");
    EXPECT_TRUE(p.solarCheck->isChecked());
    // With none included set 1 is shown and the box ends unticked.
    writeLines(project_ / "elc_all.txt",
               powerNodeLines({{19, "on00,sw1.00,is4,sa0,sb0,sc0,sd0:"}, {20, "on00,is4,sa0,sb0,sc0,sd0:"}}));
    openPower();
    box(p.solarCheck);
    EXPECT_EQ(p.sourceShown, 0);
    EXPECT_TRUE(p.panelSetRadios[0]->isChecked());
    EXPECT_FALSE(p.solarCheck->isChecked());
}

TEST_F(FrontendPowerPage, ShareButtonsRefuseChainsRightAfterOpening) {
    openPower();
    PowerPage& p = page();
    p.panelSetRadios[0]->click();  // set 1: the buttons name sets 2, 3, 4
    p.shareRadios[1]->click();  // set 2 shares set 1's inverter: refused
    EXPECT_TRUE(p.shareRadios[0]->isChecked());
    p.shareRadios[2]->click();  // set 3 has its own: taken
    EXPECT_TRUE(p.shareRadios[2]->isChecked());
    p.panelSetRadios[2]->click();  // set 3: PV1, PV2, PV4
    p.shareRadios[2]->click();  // PV2 shares: refused
    EXPECT_TRUE(p.shareRadios[0]->isChecked());
}

TEST_F(FrontendPowerPage, EachSourceShownAndSavedUnchangedKeepsTheFile) {
    const std::string before = bytes("elc_all.txt");
    openPower();
    PowerPage& p = page();
    for (QCheckBox* b : {p.solarCheck, p.batteryCheck, p.windCheck, p.hydroCheck, p.hydrogenCheck, p.dieselCheck, p.naturalGasCheck,
                         p.potentialEnergyCheck, p.networkCheck}) {
        box(b);
        save();
        EXPECT_EQ(bytes("elc_all.txt"), before) << b->objectName().toStdString();
    }
    p.panelSetRadios[1]->click();
    save();
    EXPECT_EQ(bytes("elc_all.txt"), before) << "set 2";
    // Showing a set that is not included unticks the solar box on the page; saved without an
    // edit, nothing is written.
    for (std::size_t set : {2u, 3u}) {
        p.panelSetRadios[set]->click();
        save();
        EXPECT_EQ(bytes("elc_all.txt"), before) << "set " << set + 1;
    }
    // Nothing was saved: not even the hydro source's head-loss message was shown.
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

// The tick "included in system" shows the source line's "on" item, whatever its cost line
// holds, and a value typed on an included source leaves it in the system: a source included
// before any cost was typed (its cost line empty) keeps its "on" item and its bit through an
// edit of its values, and still shows ticked when shown again.
TEST_F(FrontendPowerPage, AnIncludedSourceWithoutCostsStaysIncludedWhenEdited) {
    struct Case {
        const char* name;
        bool town;                    // the town's domestic page, else the power node's
        int sourceLine, costLine;     // the source's lines; the cost line is made empty
        QCheckBox* PowerPage::*box;   // the source's box
        QLineEdit* PowerPage::*typed;  // a value of the source typed over
    };
    const Case cases[] = {
        {"hydro", false, 30, 31, &PowerPage::hydroCheck, &PowerPage::generatorSizeEdit},
        {"battery", false, 24, 25, &PowerPage::batteryCheck, &PowerPage::batterySizeEdit},
        {"panel set 1", false, 19, 23, &PowerPage::solarCheck, &PowerPage::panelAreaEdit},
        {"house battery", true, 66, 67, &PowerPage::batteryCheck, &PowerPage::batterySizeEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.town ? "twn2_power.txt" : "elc_all.txt";
        const std::vector<std::string> stored =
            c.town ? townPowerLines({{c.costLine, ""}}) : powerNodeLines({{c.costLine, ""}});
        writeLines(project_ / file, stored);
        if (c.town) openTown();
        else openPower();
        PowerPage& p = page();
        box(p.*(c.box));
        EXPECT_TRUE(p.includedCheck->isChecked());
        EXPECT_TRUE((p.*(c.box))->isChecked());
        (p.*(c.typed))->setText("100");
        save();
        std::erase_if(messages_.texts, [](const std::string& m) { return m.starts_with("Pipeline Headloss"); });
        expectNoMessages();
        const std::vector<std::string> now = lines(file);
        const auto at = static_cast<std::size_t>(c.sourceLine);
        ASSERT_TRUE(ReadEnergyLine(now.at(at)));
        EXPECT_TRUE(ReadEnergyLine(now.at(at))->included()) << now.at(at);
        EXPECT_EQ(now.at(at).substr(0, 5), stored.at(at).substr(0, 5));
        EXPECT_NE(now.at(at), stored.at(at));
        EXPECT_EQ(now.at(static_cast<std::size_t>(c.costLine)), "");
        EXPECT_EQ(now.at(kBitmaskLine), stored.at(kBitmaskLine));
        box(p.*(c.box));
        EXPECT_TRUE(p.includedCheck->isChecked());
    }
}

// Unticking the Network takes the grid out of the run as unticking any source does: its own
// (one) line takes "on00", its bit goes, and the tick shows it the next time its tab is
// shown; ticked again, "on01" and the bit come back. Every other byte of the line is kept.
// The tick is the engine's reading of the line: a line without an "on" item (the template's
// 0) keeps the grid in the run and shows ticked; unticked, it becomes the item alone.
TEST_F(FrontendPowerPage, TheNetworkUntickedIsLeftOutOnItsOwnLine) {
    const std::size_t at = hm::nodefile::power::gridCosts;
    const std::string tariff = powerNodeLines().at(at);
    struct Case {
        std::string stored, unticked, ticked;
    };
    const Case cases[] = {
        {tariff, tariff.substr(0, tariff.size() - 1) + ",on00:", tariff.substr(0, tariff.size() - 1) + ",on01:"},
        {"0", "on00:", "on01:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeLines(project_ / "elc_all.txt", powerNodeLines({{static_cast<int>(at), c.stored}}));
        openPower();
        PowerPage& p = page();
        ASSERT_TRUE(hm::GridLineKeepsTheGrid(c.stored));
        EXPECT_TRUE(p.networkCheck->isChecked());
        box(p.networkCheck);
        ASSERT_TRUE(p.includedCheck->isChecked());
        p.includedCheck->click();
        save();
        expectNoMessages();
        EXPECT_EQ(saved().at(at), c.unticked);
        EXPECT_EQ(saved().at(kBitmaskLine), "15");
        EXPECT_FALSE(hm::GridLineKeepsTheGrid(saved().at(at)));
        box(p.batteryCheck);
        box(p.networkCheck);
        EXPECT_FALSE(p.includedCheck->isChecked());
        EXPECT_FALSE(p.networkCheck->isChecked());
        p.includedCheck->click();
        save();
        expectNoMessages();
        EXPECT_EQ(saved().at(at), c.ticked);
        EXPECT_EQ(saved().at(kBitmaskLine), "271");
        EXPECT_TRUE(p.networkCheck->isChecked());
        EXPECT_TRUE(hm::GridLineKeepsTheGrid(saved().at(at)));
    }
}

TEST_F(FrontendPowerPage, SavedItemsFollowTheirFormats) {
    struct Case {
        QCheckBox* PowerPage::*box;
        EditOf edit;
        const char* typed;
        int line;
        const char* want;      // found in the saved line
        const char* absent;    // not found in it ("" for none)
        const char* editAfter;
    };
    const Case cases[] = {
        {&PowerPage::batteryCheck, field(&PowerPage::rechargeEfficiencyEdit), "0.15", 24, ",ei0.15,", "", "0.1"},
        {&PowerPage::batteryCheck, field(&PowerPage::dischargeEfficiencyEdit), "150", 24, ",eo150,", "", "150.0"},
        {&PowerPage::batteryCheck, field(&PowerPage::lowerLimitEdit), "20", 24, ",mf20,", "", "20.0"},
        {&PowerPage::batteryCheck, field(&PowerPage::batterySizeEdit), "12", 24, "on01,ti12,", "", "12"},
        {&PowerPage::hydroCheck, field(&PowerPage::minimumRateEdit), "10", 30, ",mf0.1,", "", "10"},
        {&PowerPage::hydroCheck, field(&PowerPage::generatorEfficiencyEdit), "2.50", 30, ",eo2.5,", "", "2.5"},
        {&PowerPage::hydroCheck, field(&PowerPage::pumpEfficiencyEdit), "0", 30, ",rr300,ei0,hd", "", "0.0"},
        {&PowerPage::hydrogenCheck, field(&PowerPage::electrolyserEfficiencyEdit), "120", 28, ",ei120,", "", "120.0"},
        {&PowerPage::solarCheck, field(&PowerPage::panelEfficiencyEdit), "0", 19, "on01,sw1.00,eo0,dr150.00,", "", "0.0"},
        {&PowerPage::solarCheck, field(&PowerPage::panelAreaEdit), "-5", 19, ",is4,ar-5,ag15.0,", "", "-5"},
        {&PowerPage::solarCheck, shade(1), "", 19, ",sa1-30-45-20-5,sb,sc0,", "", ""},
        {&PowerPage::windCheck, field(&PowerPage::powerCurveFileEdit), "", 26, ",mf10.0,fn:", "", ""},
        {&PowerPage::windCheck, field(&PowerPage::turbineCountEdit), "-3", 26, "on01,ds00,ti-3,ap95.5,", "", "-3"},
        {&PowerPage::potentialEnergyCheck, field(&PowerPage::interestRateEdit), "0", 37, "ii0,cc0,", "", "0.0"},
        {&PowerPage::networkCheck, field(&PowerPage::interestRateEdit), "0", 38, ",sh717,ii0,cc0,", "", "0.0"},
        {&PowerPage::networkCheck, field(&PowerPage::offPeakFromEdit), "6", 38, ",of607,sh717,", "", "6"},
    };
    for (const Case& c : cases) {
        writeLines(project_ / "elc_all.txt", powerNodeLines());
        openPower();
        PowerPage& p = page();
        box(p.*(c.box));
        QLineEdit* e = c.edit(p);
        type(e, c.typed);
        messages_.texts.clear();
        save();
        const std::string line = saved()[static_cast<std::size_t>(c.line)];
        EXPECT_NE(line.find(c.want), std::string::npos) << c.typed << " -> " << line;
        if (*c.absent) {
            EXPECT_EQ(line.find(c.absent), std::string::npos) << c.typed << " -> " << line;
        }
        EXPECT_EQ(text(e), c.editAfter) << c.typed;
        EXPECT_EQ(line.back(), ':');
    }
    // A capital cost left without an interest rate is refused, as the run would report it.
    writeLines(project_ / "elc_all.txt", powerNodeLines());
    openPower();
    box(page().batteryCheck);
    type(page().interestRateEdit, "0");
    messages_.texts.clear();
    save();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("is missing"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(saved()[25], "ii5.00,cc160000,cl12,rc80000,rl12,mn1000,em0.00:");
}

// The sources bitmask (stored 271: network, battery, hydro, wind, panels) changes only the
// bits of the sources whose inclusion was changed and saved; a box that stands otherwise with
// its source's line unchanged is no change of it.
TEST_F(FrontendPowerPage, BitmaskFollowsTheInclusionsChanged) {
    openPower();
    PowerPage& p = page();
    box(p.batteryCheck);
    for (QCheckBox* b : {p.hydroCheck, p.networkCheck}) b->setChecked(false);
    save();
    EXPECT_EQ(saved()[9], "271");
    // Panel set 1 saved unticked keeps the panels' bit while set 2 stays included; its line
    // takes the flipped "on" item alone.
    p.panelSetRadios[0]->click();
    p.includedCheck->setChecked(false);
    save();
    EXPECT_EQ(saved()[9], "271");
    EXPECT_FALSE(p.solarCheck->isChecked());
    EXPECT_EQ(saved()[19], "on00,sw1.00,eo18.5,dr150.00,is4,ar1000.00,ag15.0,tl30.0,sa1-30-45-20-5,sb0,sc0,sd0:");
    // Set 2 saved with CBpvsolar unticked but its inclusion as stored changes nothing.
    p.panelSetRadios[1]->click();
    p.solarCheck->setChecked(false);
    save();
    EXPECT_EQ(saved()[9], "271");
    // Set 2 left out too: no panel set stands included, the panels' 1 goes.
    p.panelSetRadios[1]->click();
    p.includedCheck->setChecked(false);
    save();
    EXPECT_EQ(saved()[9], "270");
    // Potential energy saved included writes its line and adds 128.
    box(p.potentialEnergyCheck);
    p.includedCheck->setChecked(true);
    save();
    EXPECT_EQ(saved()[36], "on01:");
    EXPECT_EQ(saved()[9], "398");
}

// A source included on a power node's page goes on the supply order (line 40) where the line
// lacks it, at its place in the template's order, and the page says so once; a source left
// out keeps the line as it is (the run passes over a code whose source is out), and the
// town's domestic page, which has no supply order, writes no line 40.
TEST_F(FrontendPowerPage, ASourceIncludedGoesOnTheSupplyOrder) {
    struct Case {
        const char* name;
        bool town;
        std::map<int, std::string> stored;  // lines changed before the node opens
        QCheckBox* PowerPage::*box;         // the source whose "included in system" is flipped
        const char* order;                  // line 40 after the save; nullptr: as stored
        const char* said;                   // the page's word; nullptr: none
    };
    const std::string battery = "on00,ti400,ei95.0,eo95.0,li0.010,rr100.0,dr100.0,mf10.000:";
    const Case cases[] = {
        {"the diesel included", false, {}, &PowerPage::dieselCheck, "4,6,9:",
         "elc_all.txt line 40: the Diesel is put on the supply order at its place (4,6,9:) - it supplies from the next run"},
        {"the battery included", false, {{24, battery}, {39, "9:"}}, &PowerPage::batteryCheck, "4,9:",
         "elc_all.txt line 40: the Battery is put on the supply order at its place (4,9:) - it supplies from the next run"},
        {"the network included", false, {{38, "on00,tp0.30:"}, {39, "4:"}}, &PowerPage::networkCheck, "4,9:",
         "elc_all.txt line 40: the Network is put on the supply order at its place (4,9:) - it supplies from the next run"},
        {"the diesel included, codes no source has kept", false, {{39, "4,0,16,9:"}}, &PowerPage::dieselCheck,
         "4,0,16,6,9:",
         "elc_all.txt line 40: the Diesel is put on the supply order at its place (4,0,16,6,9:) - it supplies from the next run"},
        {"the diesel included, on the line already", false, {{39, "6,4,9:"}}, &PowerPage::dieselCheck, nullptr, nullptr},
        {"the battery left out", false, {}, &PowerPage::batteryCheck, nullptr, nullptr},
        {"the hydro left out, off the line", false, {}, &PowerPage::hydroCheck, nullptr, nullptr},
        {"the house battery included", true, {{66, "on00,ti10,ei90.0,eo90.0:"}}, &PowerPage::batteryCheck, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.town ? "twn2_power.txt" : "elc_all.txt";
        const std::vector<std::string> stored = c.town ? townPowerLines(c.stored) : powerNodeLines(c.stored);
        writeLines(project_ / file, stored);
        if (c.town) openTown();
        else openPower();
        PowerPage& p = page();
        box(p.*(c.box));
        p.includedCheck->click();
        save();
        std::erase_if(messages_.texts, [](const std::string& m) { return m.starts_with("Pipeline Headloss"); });
        const std::vector<std::string> now = lines(file);
        EXPECT_NE(now, stored) << "the inclusion is written";
        EXPECT_EQ(now.at(kSupplyOrderLine), c.order ? c.order : stored.at(kSupplyOrderLine));
        EXPECT_EQ(messages_.texts, c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{});
        messages_.texts.clear();
    }
}

TEST_F(FrontendPowerPage, HydroSavesNodeLinesAndReportsHeadLoss) {
    openPower();
    PowerPage& p = page();
    box(p.hydroCheck);
    type(p.hydroSourceNodeEdit, "7");
    type(p.tailwaterNodeEdit, "8");
    type(p.pipeDiameterEdit, "200");
    messages_.texts.clear();
    save();
    const auto l = saved();
    EXPECT_EQ(l[41], "7");
    EXPECT_EQ(l[42], "8");
    ASSERT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(messages_.texts[0],
              "Pipeline Headloss\nGenerating headloss = 13.2 m  Recharging headloss = 32.8 m\n Maximum pipeline loss "
              "is 33 percent of the available head");
    EXPECT_EQ(messages_.texts[1],
              "Pipeline Headloss Warning!\ngenerating headloss = 13.2 m  recharging headloss = 32.8 m\n Maximum "
              "pipeline loss is 33 percent of the available head\nEither reduce length or increase diameter ");
    // A diameter of 0 skips the check without a message; the save goes on.
    type(p.pipeDiameterEdit, "0");
    type(p.tailwaterNodeEdit, "9");
    messages_.texts.clear();
    save();
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(saved()[42], "9");
}

TEST_F(FrontendPowerPage, HeadLossByHand) {
    struct Case { float p, q, h, c, d, l; float gen, rech, pct; bool none; };
    const Case cases[] = {
        {50, 300, 100, 130, 300, 1000, 1.8f, 4.6f, 4.6f, false},
        {50, 300, 100, 130, 200, 1000, 13.2f, 32.8f, 32.8f, false},
        {50, 0, 100, 130, 300, 1000, 1.8f, 0.0f, 1.8f, false},
        {50, 300, 0, 130, 300, 1000, 0, 0, 0, true},
        {50, 300, 100, 0, 300, 1000, 0, 0, 0, true},
        {50, 300, 100, 130, -1, 1000, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto r = PipelineHeadLoss(c.p, c.q, c.h, c.c, c.d, c.l);
        ASSERT_EQ(!r, c.none);
        if (!r) continue;
        EXPECT_NEAR(r->generating, c.gen, 0.05f);
        EXPECT_NEAR(r->recharging, c.rech, 0.05f);
        EXPECT_NEAR(r->percent, c.pct, 0.05f);
    }
    // Equal flows take the generating loss: P = Q * 9.8 * H / 3600.
    const auto eq = PipelineHeadLoss(9.8f * 100.0f * 360.0f / 3600.0f, 360.0f, 100.0f, 130.0f, 300.0f, 1000.0f);
    ASSERT_TRUE(eq);
    EXPECT_NEAR(eq->percent, eq->generating, 1e-4f);
}

TEST_F(FrontendPowerPage, RefusedSavesChangeNothing) {
    struct Case {
        QCheckBox* PowerPage::*box;
        EditOf edit;
        const char* typed;
    };
    const Case cases[] = {
        {&PowerPage::windCheck, field(&PowerPage::powerCurveFileEdit), "C:\\curves\\t.txt"},
        {&PowerPage::hydroCheck, field(&PowerPage::hydroFileEdit), "a,b"},
        {&PowerPage::solarCheck, shade(1), "1-2-3;4"},
        {&PowerPage::solarCheck, field(&PowerPage::latitudeEdit), ""},
        {&PowerPage::solarCheck, field(&PowerPage::horizontalTrackingEdit), ""},
        {&PowerPage::batteryCheck, field(&PowerPage::batterySizeEdit), "-"},
        {&PowerPage::hydroCheck, field(&PowerPage::pipeLengthEdit), "."},
        {&PowerPage::networkCheck, field(&PowerPage::offPeakFromEdit), ""},
        {&PowerPage::networkCheck, field(&PowerPage::shoulderToEdit), ""},
        {&PowerPage::dieselCheck, field(&PowerPage::embodiedEnergyEdit), ""},
        {&PowerPage::dieselCheck, field(&PowerPage::capitalCostEdit), "1e400"},
    };
    const std::string before = bytes("elc_all.txt");
    for (const Case& c : cases) {
        openPower();
        PowerPage& p = page();
        const auto heldLines = context->nodeFileLines.lines();
        box(p.*(c.box));
        p.includedCheck->setChecked(!p.includedCheck->isChecked());
        const bool tick = (p.*(c.box))->isChecked();
        QLineEdit* e = c.edit(p);
        type(e, c.typed);
        messages_.texts.clear();
        save();
        EXPECT_EQ(messages_.texts.size(), 1u) << c.typed;
        EXPECT_EQ(bytes("elc_all.txt"), before) << c.typed;
        EXPECT_EQ(context->nodeFileLines.lines(), heldLines) << c.typed;
        EXPECT_EQ((p.*(c.box))->isChecked(), tick) << c.typed;
    }
}

TEST_F(FrontendPowerPage, ShadeTextThatCannotBeReadCountsAsZero) {
    writeLines(project_ / "elc_all.txt",
               powerNodeLines({{19, "on01,sw1.00,is4,sa1-2.5-3-4-5,sb0,sc0,sd0:"}}));
    openPower();
    PowerPage& p = page();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("1-2.5-3-4-5"), std::string::npos);
    for (QLineEdit* e : {p.shadeStartEdit, p.shadeArcEdit, p.sunAngleEdit, p.shadeReductionEdit}) EXPECT_EQ(text(e), "0");
    // The opening went on: set 1's cost line is shown.
    EXPECT_EQ(text(p.capitalCostEdit), "250000");
}

TEST_F(FrontendPowerPage, ATownWithoutAShadeEntryHasNoShade) {
    // The example town and every new town hold "on00:" for panel set 1.
    for (const char* set1 : {"on00:", "on01,sw1.00,is4,sb0,sc0,sd0:", "  "}) {
        SCOPED_TRACE(set1);
        writeLines(project_ / "twn2_power.txt", townPowerLines({{61, set1}}));
        openTown();
        PowerPage& p = page();
        expectNoMessages();
        for (QLineEdit* e : {p.shadeStartEdit, p.shadeArcEdit, p.sunAngleEdit, p.shadeReductionEdit}) EXPECT_EQ(text(e), "0");
    }
    // A shade entry that is not a number still says so, once.
    writeLines(project_ / "twn2_power.txt", townPowerLines({{61, "on01,sw1.00,is4,sa1-2.5-3-4-5,sb0,sc0,sd0:"}}));
    openTown();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("read as 0"), std::string::npos);
}

TEST_F(FrontendPowerPage, PowerNodeAfterATownShowsItsSupplyOrderButton) {
    openTown();
    EXPECT_TRUE(page().supplyOrderButton->isHidden());
    openPower();
    EXPECT_FALSE(page().supplyOrderButton->isHidden());
    EXPECT_EQ(page().mode, kPowerNodePage);
}

TEST_F(FrontendPowerPage, DomesticPageOfATown) {
    const std::string before = bytes("twn2_power.txt");
    openTown();
    PowerPage& p = page();
    expectNoMessages();
    EXPECT_EQ(p.mode, kDomesticPage);
    EXPECT_EQ(p.powerHelpTopic, 29);
    EXPECT_EQ(p.salePriceHelpTopic, 60);
    EXPECT_EQ(p.salePriceLabel->text(), "Input the reference price of electricity");
    EXPECT_EQ(p.salePriceButton->text(), "Add a reference price");
    EXPECT_TRUE(p.supplyOrderButton->isHidden());
    EXPECT_EQ(text(p.dwellingsEdit), "200");
    EXPECT_EQ(text(context->townPage->dwellingCountEdit), "200");
    EXPECT_TRUE(p.perDwellingLabel->isVisibleTo(p.costPanel));
    EXPECT_FALSE(p.totalCostLabel->isVisibleTo(p.costPanel));
    EXPECT_EQ(text(p.latitudeEdit), "-34.900");
    EXPECT_EQ(text(p.salePeakEdit), "0.300");
    for (QCheckBox* b : {p.windCheck, p.hydroCheck, p.hydrogenCheck, p.dieselCheck, p.naturalGasCheck, p.potentialEnergyCheck, p.networkCheck})
        EXPECT_FALSE(b->isEnabled());
    for (int t = 2; t < 9; ++t) EXPECT_FALSE(p.sourceTabs->isTabVisible(t));
    EXPECT_TRUE(p.solarCheck->isChecked());
    EXPECT_TRUE(p.batteryCheck->isChecked());
    // Set 3 reads lines 63 and 65; the saves of set 1, set 3 and the battery keep the file.
    p.panelSetRadios[2]->click();
    EXPECT_EQ(text(p.panelAreaEdit), "10");
    EXPECT_TRUE(p.shareRadios[1]->isChecked());
    save();
    box(p.solarCheck);
    save();
    box(p.batteryCheck);
    EXPECT_EQ(text(p.lowerLimitEdit), "20.0");
    save();
    EXPECT_EQ(bytes("twn2_power.txt"), before);
    expectNoMessages();
    // A changed location goes to line 26; line 9 is left alone.
    box(p.solarCheck);
    type(p.latitudeEdit, "-35");
    save();
    const auto l = lines("twn2_power.txt");
    EXPECT_EQ(l[26], "-35,138.600:");
    EXPECT_EQ(l[9], "0");
    // The persons-per-dwelling edit shows the dwellings again.
    context->townPage->dwellingCountEdit->setText("250");
    context->townPage->personsPerDwellingEdit->setText("2.6");
    EXPECT_EQ(text(p.dwellingsEdit), "250");
    // Opening a power node afterwards brings the other sources back.
    openPower();
    EXPECT_TRUE(p.windCheck->isEnabled());
    EXPECT_TRUE(p.sourceTabs->isTabVisible(8));
}

TEST_F(FrontendPowerPage, OtherKindsAndShortFiles) {
    // A town's kind word other than "town" opens the domestic page with nothing read: after
    // a power node, its sources show as lines without items would.
    writeLines(project_ / "twn2_power.txt", townPowerLines({{6, "TOWN"}, {22, "999"}}));
    openPower();
    openTown();
    EXPECT_TRUE(page().isVisible());
    EXPECT_NE(text(page().dwellingsEdit), "999");
    for (QCheckBox* b : page().sourceChecks) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    for (QLineEdit* e : {page().batterySizeEdit, page().panelAreaEdit, page().latitudeEdit})
        EXPECT_EQ(text(e), "0") << e->objectName().toStdString();
    // A short power node file does not open the page.
    std::vector<std::string> shortFile = powerNodeLines();
    shortFile.resize(40);
    writeLines(project_ / "elc_short.txt", shortFile);
    messages_.texts.clear();
    openPower("elc_short.txt");
    EXPECT_FALSE(page().isVisible());
    EXPECT_EQ(messages_.texts.size(), 1u);
}

// The power node with every energy source included.
std::vector<std::string> reopenEveryIncluded() {
    std::vector<std::string> l = powerNodeLines({{9, "511"}});
    for (std::size_t n : {28u, 32u, 34u, 36u}) l[n] = "on01" + l[n].substr(4);
    return l;
}

// A source whose line the second node holds without items: the second node's line changes
// (its bitmask follows), a field of the source with the text such a line shows, and the
// line the page writes once that field is typed into.
struct ReopenedSource {
    QCheckBox* PowerPage::*box;
    std::map<int, std::string> changes;
    int bit;
    QLineEdit* PowerPage::*field;  // nullptr: the source has no settings
    const char* emptyText;
    const char* typed;
    const char* written;
};

// The source the edits go to, other than the one without items: its box, line and bit,
// and a number field typed into with the item it changes.
struct ReopenEdited {
    QCheckBox* PowerPage::*box;
    std::size_t line;
    int bit;
    QLineEdit* PowerPage::*field;
    const char* typed;
    const char* itemBefore;
    const char* itemAfter;
};

class FrontendPowerPageReopen : public PowerEditorTest {
protected:
    // The file's lines against `want`, line by line.
    void expectLines(const std::string& file, const std::vector<std::string>& want) {
        const std::vector<std::string> got = lines(file);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << file << " line " << i;
    }
    // The power node's file as first placed, with each item text `from` of its line replaced
    // by `to`, against the file.
    struct ItemChange {
        std::size_t line;
        std::string from, to;
    };
    void expectItemsChanged(const std::vector<ItemChange>& changes) {
        std::vector<std::string> want = powerNodeLines();
        for (const ItemChange& c : changes) want[c.line].replace(want[c.line].find(c.from), c.from.size(), c.to);
        expectLines("elc_all.txt", want);
    }
    void expectNoMessages(const std::string& where) {
        EXPECT_TRUE(messages_.texts.empty()) << where << ": " << messages_.texts.front();
        messages_.texts.clear();
    }
};

TEST_F(FrontendPowerPageReopen, APowerNodeShowsItsOwnSourcesAfterAnother) {
    const ReopenedSource cases[] = {
        {&PowerPage::solarCheck, {{19, "0"}, {20, "0"}}, 1, &PowerPage::solarRadiationEdit, "0.00", "0.5",
         "on00,sw0.5,is4,sa,sb,sc,sd:"},
        {&PowerPage::batteryCheck, {{24, ""}}, 8, &PowerPage::batterySizeEdit, "0", "500",
         "on00,ti500,gt0,bn0,gm0,bm0:"},
        {&PowerPage::windCheck, {{26, "on00"}}, 2, &PowerPage::turbineCountEdit, "0", "3", "on00,ti3"},
        {&PowerPage::hydroCheck, {{30, "0"}, {41, "0"}, {42, "0"}}, 4, &PowerPage::storageHeadEdit, "0.0", "80",
         "on00,ds00,hw0,tw0,ti0,rr0,hd80,fnnone:"},
        {&PowerPage::hydrogenCheck, {{28, "0"}}, 16, &PowerPage::electrolyserEfficiencyEdit, "0.0", "60",
         "on00,rr0,ti0,ei60,dr0:"},
        {&PowerPage::dieselCheck, {{34, ""}}, 32, &PowerPage::dieselEnergyEdit, "0.00", "9", "on00,dr0,fe9:"},
        {&PowerPage::naturalGasCheck, {{32, "on00"}}, 64, &PowerPage::gasGeneratorEdit, "0", "120", "on00,dr120"},
        {&PowerPage::potentialEnergyCheck, {{36, "0"}}, 128, nullptr, "", "", ""},
        {&PowerPage::networkCheck, {{38, "0"}}, 256, &PowerPage::gridPeakPriceEdit, "0.000", "0.4",
         "tp0.4,ts0,to0,tm0,xt0,gg0,of0,sh0,ii0,cc0,cl0,rc0,rl0,mn0,em0:"},
    };
    const ReopenEdited battery{&PowerPage::batteryCheck, 24, 8, &PowerPage::batterySizeEdit, "500", "ti400", "ti500"};
    const ReopenEdited wind{&PowerPage::windCheck, 26, 2, &PowerPage::turbineCountEdit, "3", ",ti2,", ",ti3,"};
    writeLines(project_ / "elc_a.txt", reopenEveryIncluded());
    for (const ReopenedSource& c : cases) {
        const auto& [sourceLine, sourceText] = *c.changes.begin();
        const std::string name = "line " + std::to_string(sourceLine) + " \"" + sourceText + "\"";
        SCOPED_TRACE(name);
        const int bitmask = 271 & ~c.bit;
        std::map<int, std::string> changes = c.changes;
        changes[9] = std::to_string(bitmask);
        const std::vector<std::string> b = powerNodeLines(changes);
        writeLines(project_ / "elc_b.txt", b);
        openPower("elc_a.txt");
        PowerPage& p = page();
        ASSERT_TRUE((p.*c.box)->isChecked());
        openPower("elc_b.txt");
        expectNoMessages(name);
        // Each box as the bitmask holds it; the network's as the run reads its line (a line
        // without items keeps the grid in).
        for (const EnergySource& s : kEnergySources)
            EXPECT_EQ(p.box(s)->isChecked(), s.code == kSourceNetwork
                                                 ? hm::GridLineKeepsTheGrid(b.at(hm::nodefile::power::gridCosts))
                                                 : (bitmask & s.bitmask) != 0)
                << s.box;
        if (c.field) {
            EXPECT_EQ(text(p.*c.field), c.emptyText);
        }

        // Another source saved as shown, then with its tick and then a number changed.
        const ReopenEdited& other = c.bit == battery.bit ? wind : battery;
        const std::string before = bytes("elc_b.txt");
        box(p.*other.box);
        save();
        EXPECT_EQ(bytes("elc_b.txt"), before);
        std::vector<std::string> want = b;
        p.includedCheck->setChecked(false);
        save();
        want[9] = std::to_string(bitmask & ~other.bit);
        want[other.line] = "on00" + want[other.line].substr(4);
        expectLines("elc_b.txt", want);
        type(p.*other.field, other.typed);
        save();
        std::string& edited = want[other.line];
        edited.replace(edited.find(other.itemBefore), std::string(other.itemBefore).size(), other.itemAfter);
        expectLines("elc_b.txt", want);

        // The source without items shown and one of its fields typed into: its line holds
        // that field and the 0 of the others, nothing of the node opened before.
        if (c.field) {
            box(p.*c.box);
            EXPECT_EQ(text(p.*c.field), c.emptyText);
            type(p.*c.field, c.typed);
            save();
            want[static_cast<std::size_t>(sourceLine)] = c.written;
            expectLines("elc_b.txt", want);
        }
        expectNoMessages(name);
    }
}

TEST_F(FrontendPowerPageReopen, ATownAfterAPowerNodeShowsOnlyItsOwnSources) {
    writeLines(project_ / "elc_a.txt", reopenEveryIncluded());
    const std::vector<std::string> town = townPowerLines({{66, "0"}, {68, "0"}});
    writeLines(project_ / "twn2_power.txt", town);
    openPower("elc_a.txt");
    PowerPage& p = page();
    openTown();
    for (const EnergySource& s : kEnergySources)
        EXPECT_EQ(p.box(s)->isChecked(), s.code == kSourceSolar) << s.box;
    for (QLineEdit* e : {p.batterySizeEdit, p.rechargeHoursEdit})
        EXPECT_EQ(text(e), "0") << e->objectName().toStdString();
    EXPECT_EQ(text(p.lowerLimitEdit), "0.0");
    EXPECT_EQ(text(p.salePeakEdit), "0.000");
    EXPECT_EQ(text(p.saleOffPeakFromEdit), "0");

    const std::string before = bytes("twn2_power.txt");
    box(p.batteryCheck);
    EXPECT_FALSE(p.batteryCheck->isChecked());
    save();
    EXPECT_EQ(bytes("twn2_power.txt"), before);
    type(p.rechargeRateEdit, "7");
    save();
    std::vector<std::string> want = town;
    want[66] = "on00,ti0,rr7,gt0,bn0,gm0,bm0:";
    expectLines("twn2_power.txt", want);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

TEST(FrontendPowerPageHelp, TopicsThePageShowsAreInTheHelpFile) {
    const std::string help = readFile(std::filesystem::path(HM_EXAMPLES) / "program" / "helpfiles" / "inputhelp.rtf");
    for (int topic : {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 47, 48, 49, 60}) {
        const auto t = hm::fe::editorHelpTopic(topic);
        ASSERT_TRUE(t) << topic;
        EXPECT_EQ(t->file, "inputhelp.rtf");
        EXPECT_NE(help.find(t->marker), std::string::npos) << topic;
    }
    for (const hm::fe::EnergySource& s : hm::fe::kEnergySources) EXPECT_TRUE(hm::fe::editorHelpTopic(s.helpTopic));
}

// The shade panel's value boxes write their pieces of the entry they show; an arc typed
// sets the entry's flag; a value beyond its bound is refused by its caption.
TEST_F(FrontendPowerPageReopen, ShadeValuesAreWrittenAsTheirPiecesOfTheEntry) {
    struct Case {
        QLineEdit* PowerPage::*box;
        const char* typed;
        const char* item;  // the entry's item written; empty: refused, nothing written
    };
    const Case cases[] = {
        {&PowerPage::shadeStartEdit, "100", "sa1-100-45-20-5"},
        {&PowerPage::shadeArcEdit, "0", "sa0-30-0-20-5"},
        {&PowerPage::sunAngleEdit, "25.0", "sa1-30-45-25-5"},
        {&PowerPage::shadeReductionEdit, "7", "sa1-30-45-20-7"},
        {&PowerPage::shadeStartEdit, "360", ""},
        {&PowerPage::sunAngleEdit, "12.5", ""},
        {&PowerPage::shadeReductionEdit, "35", ""},
    };
    const std::vector<std::string> stored = powerNodeLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        writeLines(project_ / "elc_all.txt", stored);
        openPower();
        box(page().solarCheck);
        click(page().shadingButton);
        QLineEdit* e = page().*(c.box);
        ASSERT_TRUE(e->isVisible());
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, c.typed);
        messages_.texts.clear();
        save();
        std::vector<std::string> want = stored;
        if (*c.item) {
            const std::size_t at = want[19].find("sa1-30-45-20-5");
            want[19].replace(at, std::string("sa1-30-45-20-5").size(), c.item);
            expectNoMessages(c.typed);
        } else {
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(text(e), c.typed) << "the box keeps what was typed";
            const hm::fe::BoxDeclaration* d = nodeEditor->boxDeclarations().of(e);
            EXPECT_NE(messages_.texts[0].find("\"" + d->caption + "\""), std::string::npos) << messages_.texts[0];
            // A value beyond the bound: the message gives the bound, as every declared box's does.
            if (std::string(c.typed).find('.') == std::string::npos) {
                const hm::nodefile::QuantityBound b = d->bound(*d->fieldFor(nodeEditor->contentShownBy(e)));
                EXPECT_NE(messages_.texts[0].find(hm::formatPrintf("%g", b.largest)), std::string::npos)
                    << messages_.texts[0];
            }
            messages_.texts.clear();
        }
        expectLines("elc_all.txt", want);
    }
}

// A value typed on each of three sources (a panel set among them), another source shown,
// one save: every typed value is written in its own line's item; a word typed on one source
// is refused by the source and the box's caption with nothing written.
TEST_F(FrontendPowerPageReopen, TypingOnEverySourceIsSaved) {
    openPower();
    PowerPage& p = page();
    tab(2);
    type(p.windPowerEdit, "96.25");
    tab(1);
    type(p.batterySizeEdit, "450");
    tab(0);
    p.panelSetRadios[1]->click();
    type(p.panelAreaEdit, "250.5");
    tab(5);
    messages_.texts.clear();
    save();
    expectNoMessages("save");
    expectItemsChanged({{26, "ap95.5", "ap96.25"}, {24, "ti400", "ti450"}, {20, "ar200.00", "ar250.5"}});

    writeLines(project_ / "elc_all.txt", powerNodeLines());
    openPower();
    tab(2);
    type(p.windPowerEdit, "9,5");
    EXPECT_EQ(text(p.windPowerEdit), "9,5");
    box(p.batteryCheck);
    const std::string before = bytes("elc_all.txt");
    messages_.texts.clear();
    save();
    EXPECT_EQ(bytes("elc_all.txt"), before);
    ASSERT_EQ(messages_.texts.size(), 1u);
    const std::string caption = nodeEditor->boxDeclarations().of(p.windPowerEdit)->caption;
    EXPECT_NE(messages_.texts[0].find("\"" + caption + "\" of \"Wind\" must be a number, not '9,5'"),
              std::string::npos)
        << messages_.texts[0];
    EXPECT_EQ(bytes("elc_all.txt"), before);
}

// The shade panel, a panel of entries on each panel set: values typed on two entries of set
// 1 and one of set 2, set 1 shown again, one save: every typed piece is
// written into its own entry, the entry's flag following its arc; a word typed on one entry
// is refused by the entry, its set and the box's caption with nothing written.
TEST_F(FrontendPowerPageReopen, TypingOnEveryShadeEntryIsSaved) {
    openPower();
    PowerPage& p = page();
    ShadePanel& shade = *p.subPanels->shadePanel;
    const auto showShade = [&] {
        if (shade.isHidden()) click(p.shadingButton);
        ASSERT_FALSE(shade.isHidden());
    };
    box(p.solarCheck);
    showShade();
    type(p.shadeStartEdit, "100");
    shade.shadeEntryRadios[1]->click();
    type(p.shadeArcEdit, "40");
    p.panelSetRadios[1]->click();
    showShade();
    shade.shadeEntryRadios[1]->click();
    EXPECT_EQ(text(p.shadeStartEdit), "90");
    type(p.shadeReductionEdit, "8");
    shade.shadeEntryRadios[2]->click();
    p.panelSetRadios[0]->click();
    showShade();
    shade.shadeEntryRadios[1]->click();
    EXPECT_EQ(text(p.shadeArcEdit), "40");  // the entry's typing shown again
    shade.shadeEntryRadios[0]->click();
    EXPECT_EQ(text(p.shadeStartEdit), "100");
    messages_.texts.clear();
    save();
    expectNoMessages("save");
    expectItemsChanged({{19, "sa1-30-45-20-5,sb0", "sa1-100-45-20-5,sb1-0-40"}, {20, "sb1-90-30-10-2", "sb1-90-30-10-8"}});

    writeLines(project_ / "elc_all.txt", powerNodeLines());
    openPower();
    box(p.solarCheck);
    showShade();
    shade.shadeEntryRadios[1]->click();
    type(p.sunAngleEdit, "abc");
    shade.shadeEntryRadios[2]->click();
    const std::string before = bytes("elc_all.txt");
    messages_.texts.clear();
    save();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find(
                  "\"sun angle blocked\" of \"shade entry 2 of panel set 1\" must be a number, not 'abc'"),
              std::string::npos)
        << messages_.texts[0];
    EXPECT_EQ(bytes("elc_all.txt"), before);

    // An entry's text typed whole on set 1, set 2 shown: a "," would split the line.
    openPower();
    box(p.solarCheck);
    showShade();
    click(shade.seeButton);
    type(p.panelShadeEdits[1], "1-20,30");
    p.panelSetRadios[1]->click();
    messages_.texts.clear();
    save();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "\"Shade entry 2\" of \"panel set 1\" \"1-20,30\" holds a \",\", \";\", \":\" or "
                                  "\"/\", which would split the node line - nothing was changed");
    EXPECT_EQ(bytes("elc_all.txt"), before);
}

}  // namespace
}  // namespace hmtest
