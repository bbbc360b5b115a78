// The cost page driven offscreen: node cost line 23 of stores, aquifers, wetlands and
// treatment plants on the infrastructure tab, and of towns, industries and text demand
// nodes on the energy demand and heating-cooling tabs. Round trips, the per-volume unit,
// set and day bounds, refused applies, and the engine run on applied lines.

#include <algorithm>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <sstream>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/cost_line.h"
#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/town_page.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// A town (type 1) as the example project holds it, with the kind word "town".
std::vector<std::string> townLines(const std::filesystem::path& examples, const LineChanges& changes = {}) {
    hm::TextLines t;
    EXPECT_TRUE(t.load(examples / "data" / "example" / "twn2_town.txt"));
    LineChanges c{{6, "town"}};
    for (const auto& [k, v] : changes) c[k] = v;
    return withChanges(t.lines(), c);
}

// The cost page made alone with the set editor its buttons open; FrontendCostPageInEditor
// has it in the node editor, for what the window and the other pages show.
class FrontendCostPage : public JunctionEditorTest {
protected:
    FrontendCostPage() { pagesAlone_ = true; }
    void SetUp() override {
        JunctionEditorTest::SetUp();
        if (pageContext_) {
            makePage(&EditorContext::distributionEditor);
            makePage(&EditorContext::costPage);
        }
        unitFactorsOne();
        setFactor(kCostPerVolume, "1.0");
        messages_.texts.clear();
    }
    CostPage* cost() { return context->costPage; }
    // The "Cost" and "Power" buttons.
    void tool(const std::string& name) {
        if (!pageContext_) JunctionEditorTest::tool(name.c_str());
        else if (name == "TBcost") cost()->openInfrastructure();
        else if (name == "TBelec") openEnergyPage(*context);
        else FAIL() << "no page alone for " << name;
    }
    // Writes a node file with line 23 (and others) changed and opens it.
    void openWith(const std::string& file, std::vector<std::string> l, const std::string& line23) {
        l[23] = line23;
        writeLines(project_ / file, l);
        open(file);
    }
    void openCosts(const std::string& file, std::vector<std::string> l, const std::string& line23) {
        openWith(file, std::move(l), line23);
        tool("TBcost");
    }
    void openEnergy(const std::string& file, std::vector<std::string> l, const std::string& line23) {
        openWith(file, std::move(l), line23);
        tool("TBelec");
    }
    void apply() { click(cost()->costApplyButton); }
    std::string line23(const std::string& file) const { return lines(file).at(23); }
    bool tabShown(QWidget* tab) { return cost()->costTabs->isTabVisible(cost()->costTabs->indexOf(tab)); }
    static void typeKeys(QLineEdit* e, const char* text) {
        e->clear();
        QTest::keyClicks(e, text);
    }
    std::vector<std::string> town(const LineChanges& c = {}) { return townLines(HM_EXAMPLES, c); }
};

class FrontendCostPageInEditor : public FrontendCostPage {
protected:
    FrontendCostPageInEditor() { pagesAlone_ = false; }
};

// ---------------------------------------------------------------------------------------
// The line's items

TEST(CostLineItems, ALineWithoutCosts) {
    EXPECT_FALSE(costLineHoldsCosts("n"));
    EXPECT_FALSE(costLineHoldsCosts(" none"));
    EXPECT_FALSE(costLineHoldsCosts("0"));
    EXPECT_FALSE(costLineHoldsCosts(""));
    EXPECT_TRUE(costLineHoldsCosts("sp1:"));
    EXPECT_TRUE(costLineHoldsCosts(" \tSP3.2;;ii5:"));
}

// ---------------------------------------------------------------------------------------
// Each type code: its tabs, its help topic, and an unchanged apply keeps the file

TEST_F(FrontendCostPageInEditor, EachTypeCodeOpensItsTabsAndAnUnchangedApplyKeepsTheFile) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
        const char* tool;
        const char* line23;
        int typeCode;
        int helpTag;
        bool costs, energy, heating;
    };
    const Case cases[] = {
        {"c_res.txt", reservoirLines(), "TBcost",
         "sp3.200;ii7.00;sd2;cc25000;cl30.0;rc5000.0;rl10.0;bc800.0;bl5.0;mn150.0;op0.05;wd12.500;hd3;md4;wp0.40:",
         105, 0, true, false, false},
        {"c_aq.txt", aquiferLines({{6, "aquifer"}}), "TBcost",
         "sp0.750;ii4.50;sd0;cc90000;cl40.0;rl1.0;bl1.0;mn900.0;wd3.500;hd0;md0;wp0.80:", 103, 6, true, false, false},
        {"c_wet.txt", wetlandLines({{6, "wetland"}}), "TBcost",
         "sp0.000;ii0.00;sd1;cc5000;cl50.0;rl1.0;bl1.0;wd0.000;hd0;md10;wp0.00:", 107, 5, true, false, false},
        {"c_tp.txt", treatmentLines({{6, "treat"}}), "TBcost",
         "sp1.200;ii5.00;sd0;cc200000;cl25.0;rc15000.0;rl8.0;bl1.0;mn2000.0;op0.30;wd400.000;hd2;md3;wp0.50:", 203, 3,
         true, false, false},
        {"c_town.txt", town(), "TBelec",
         "wd2.50;wh1.25;wc0.75;we3.00;hd1;wf2;sf3;hg4;wg5;sg6;du5;md7;mg8;dh9;dr10;dc1;hm2;cm3;vm4;ev5;tv3:", 1, 2,
         false, true, true},
        {"c_file.txt", fileDemandLines({{6, "industry"}}), "TBelec", "wd0.00;wp0.50;hd2;wf3;sf4:", 5, 1, false, true,
         false},
        {"c_ind.txt", industryLines({{6, "industry"}}), "TBelec", "wd10.00;wp0.50;hd2;wf3;sf4;md5:", 6, 1, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> l = c.lines;
        l[23] = c.line23;
        writeLines(project_ / c.file, l);
        const std::string before = bytes(c.file);
        open(c.file);
        tool(c.tool);
        ASSERT_TRUE(cost()->isVisible());
        EXPECT_EQ(cost()->typeCode, c.typeCode);
        EXPECT_EQ(cost()->helpTag, c.helpTag);
        EXPECT_EQ(tabShown(cost()->infrastructureTab), c.costs);
        EXPECT_EQ(tabShown(cost()->energyTab), c.energy);
        EXPECT_EQ(tabShown(cost()->heatingTab), c.heating);
        EXPECT_EQ(cost()->costTabs->currentWidget(), c.costs ? cost()->infrastructureTab : cost()->energyTab);
        // The window also holds the whole tool bar of the open kind.
        EXPECT_GE(nodeEditor->width(), cost()->width() + nodeEditor->metrics.WidthMargin);
        EXPECT_GE(nodeEditor->width(), nodeEditor->pageToolBar->sizeHint().width() + nodeEditor->metrics.WidthMargin);
        apply();
        expectNoMessages();
        EXPECT_FALSE(cost()->isVisible());
        EXPECT_GE(nodeEditor->width(), nodeEditor->metrics.HomeWidth + nodeEditor->metrics.WidthMargin);
        EXPECT_GE(nodeEditor->width(), nodeEditor->pageToolBar->sizeHint().width() + nodeEditor->metrics.WidthMargin);
        EXPECT_TRUE(bytes(c.file) == before) << line23(c.file);
    }
}

TEST_F(FrontendCostPage, TheInfrastructureTabShowsItsItemsAndWritesTheirFormats) {
    CostPage& p = *cost();
    openCosts("c_res.txt", reservoirLines(), "sp3.2;ii7;sd2;cc25000;cl30;rc5000;rl10;mn150;op0.05:");
    EXPECT_EQ(p.salePriceEdit->text(), "3.20");
    EXPECT_EQ(p.costInterestEdit->text(), "7.0");
    EXPECT_EQ(p.salePriceSetEdit->text(), "2");
    EXPECT_EQ(p.infrastructureCapitalEdit->text(), "25000");
    EXPECT_EQ(p.infrastructureLifeEdit->text(), "30.0");
    EXPECT_EQ(p.replacement1CostEdit->text(), "5000");
    EXPECT_EQ(p.replacement1LifeEdit->text(), "10.0");
    // Items the line does not carry show 0, as the engine reads them, never a design value.
    EXPECT_EQ(p.replacement2CostEdit->text(), "0");
    EXPECT_EQ(p.replacement2LifeEdit->text(), "0.0");
    EXPECT_EQ(p.yearlyMaintenanceEdit->text(), "150.00");
    EXPECT_EQ(p.operationCostEdit->text(), "0.05");
    EXPECT_EQ(p.ownElectricityEdit->text(), "0.0");
    EXPECT_EQ(p.infrastructureMonthlySetEdit->text(), "0");
    EXPECT_TRUE(p.costInterestEdit->isVisible());
    EXPECT_TRUE(p.salePriceEdit->isVisible());
    EXPECT_FALSE(p.demandHeaderPanel->isVisible());
    // An apply with no edit writes nothing.
    const std::string stored = bytes("c_res.txt");
    apply();
    EXPECT_EQ(bytes("c_res.txt"), stored);

    // Reading: each item read in double at its box's decimals (capitals, repeats, tiny and
    // negative values, set numbers, empty items, items of no box).
    struct Read {
        const char* line;
        QLineEdit* edit;
        const char* shown;
    };
    const Read reads[] = {
        {"CC25000:", p.infrastructureCapitalEdit, "25000"}, {"cc1;cc2:", p.infrastructureCapitalEdit, "1"},
        {"cc-5:", p.infrastructureCapitalEdit, "-5"},       {"wd0.00005:", p.ownElectricityEdit, "0.0"},
        {"sd2.95:", p.salePriceSetEdit, "3"},               {"SD3:", p.salePriceSetEdit, "3"},
        {"sd12:", p.salePriceSetEdit, "12"},                {"hd-4:", p.infrastructureDailySetEdit, "-4"},
        {"sp3.2;;ii6:", p.costInterestEdit, "6.0"},         {"ii;cl:", p.costInterestEdit, "0.0"},
        {"a;cl7:", p.infrastructureLifeEdit, "7.0"},        {"", p.costInterestEdit, "0.0"},
        {"wh5;mn1:", p.yearlyMaintenanceEdit, "1.00"},      {"n", p.infrastructureLifeEdit, "0.0"},
        {"sp1;op3e-1:", p.operationCostEdit, "0.30"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.line);
        openCosts("c_res.txt", reservoirLines(), r.line);
        EXPECT_EQ(r.edit->text(), r.shown);
    }
    expectNoMessages();

    struct Write {
        const char* line;
        std::function<void()> edit;
        std::string written;
    };
    const Write writes[] = {
        // What is typed is written whole, 0 included (a capital cost with neither life nor
        // interest is refused: the value checks' table); every other byte stays.
        {"sp1;ii5;cc100;cl20:", [&p] {
             type(p.costInterestEdit, "0");
             type(p.infrastructureCapitalEdit, "0");
             type(p.infrastructureLifeEdit, "0");
         },
         "sp1;ii0;cc0;cl0:"},
        // A new item is written whole as typed after the line's last, with no decimals of the page's.
        {"sp1:", [&p] { type(p.ownElectricityEdit, "0.000005"); }, "sp1,wd" + StoredNumberText(0.000005, 1.0) + ":"},
        {"sp1:", [&p] { type(p.ownElectricityEdit, "250"); }, "sp1,wd250:"},
        {"sp1:", [&p] { type(p.ownElectricityEdit, "2.5e2"); }, "sp1,wd250:"},
        {"sp1:", [&p] {
             type(p.salePriceSetEdit, "3");
             type(p.infrastructureMonthlySetEdit, "10");
         },
         "sp1,sd3,md10:"},
        // Exponent items untouched keep their bytes.
        {"uv12;sp2e0;uc3;wh4;cc50;op3E-1;sf2:", [&p] { type(p.infrastructureCapitalEdit, "0"); },
         "uv12;sp2e0;uc3;wh4;cc0;op3E-1;sf2:"},
        // A line that holds no costs keeps none of its old text.
        {"none", [&p] { type(p.salePriceEdit, "3.2"); }, "sp3.2:"},
        {"n", [&p] {
             type(p.salePriceEdit, "3.2");
             type(p.costInterestEdit, "4");
         },
         "sp3.2,ii4:"},
        // An operation cost alone still reads as a line of costs (not as "o..." for none).
        {"n", [&p] { type(p.operationCostEdit, "0.3"); }, ";op0.3:"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.line);
        openCosts("c_res.txt", reservoirLines(), w.line);
        w.edit();
        apply();
        expectNoMessages();
        EXPECT_EQ(line23("c_res.txt"), w.written);
    }

    // Interest 0 reopens as 0, not as the default 5.
    openCosts("c_res.txt", reservoirLines(), "sp1;ii5:");
    type(p.costInterestEdit, "0");
    apply();
    tool("TBcost");
    EXPECT_EQ(p.costInterestEdit->text(), "0.0");

    // Every box keeps every typed character; a set beyond 0-10, a fraction in a set, a word
    // and an emptied box are refused at the apply by the box's caption, nothing written.
    struct Refused {
        QLineEdit* box;
        const char* typed;
        const char* says;
    };
    const Refused refusals[] = {
        {p.salePriceSetEdit, "12", "is beyond the largest a project can hold (10)"},
        {p.infrastructureDailySetEdit, "-3", "cannot be below 0"},
        {p.infrastructureMonthlySetEdit, "2.95", "must be a whole number, not '2.95'"},
        {p.yearlyMaintenanceEdit, "1,5", "must be a number, not '1,5'"},
        {p.infrastructureCapitalEdit, "", "must be a number, not ''"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.typed);
        openCosts("c_res.txt", reservoirLines(), "sp1;ii5;sd2;cc5;cl3;hd1;md1:");
        const std::string before = bytes("c_res.txt");
        typeKeys(r.box, r.typed);
        EXPECT_EQ(r.box->text().toStdString(), r.typed);
        apply();
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0].rfind("\"" + fieldName(r.box) + "\"", 0), 0u) << messages_.texts[0];
        EXPECT_NE(messages_.texts[0].find(r.says), std::string::npos) << messages_.texts[0];
        messages_.texts.clear();
        EXPECT_EQ(bytes("c_res.txt"), before);
    }
}

// In the editor, where the page knows what it showed: a line that held no costs keeps none
// of its text, and the items typed make the whole line as the page writes it.
TEST_F(FrontendCostPageInEditor, ALineWithoutCostsBecomesTheItemsTyped) {
    for (const char* none : {"n", "0", "none"}) {
        SCOPED_TRACE(none);
        openCosts("c_res.txt", reservoirLines(), none);
        type(cost()->costInterestEdit, "4");
        apply();
        expectNoMessages();
        EXPECT_EQ(line23("c_res.txt"), "ii4:");
    }
    // A new item joins the stored ones with the line's own separator, written whole as typed.
    openCosts("c_res.txt", reservoirLines(), "sp3.2;ii5.00:");
    type(cost()->ownElectricityEdit, "250");
    apply();
    expectNoMessages();
    EXPECT_EQ(line23("c_res.txt"), "sp3.2;ii5.00;wd250:");
}

TEST_F(FrontendCostPage, SalePriceAndOperationCostAreShownInThePerVolumeUnit) {
    CostPage& p = *cost();
    setFactor(kCostPerVolume, "0.001");
    hm::fe::UnitTexts t = projectModel->unitTexts()[kCostPerVolume];
    t.shortName = "$/ML";
    projectModel->setUnitTexts(kCostPerVolume, t);
    const std::string line = "sp3.200;ii5.00;sd0;cl1.0;rl1.0;bl1.0;op0.30;wd0.000;hd0;md0;wp0.00:";
    openCosts("c_res.txt", reservoirLines(), line);
    EXPECT_EQ(p.salePriceEdit->text(), "3200.00");
    EXPECT_EQ(p.operationCostEdit->text(), "300.00");
    EXPECT_EQ(p.salePriceUnitLabel->text(), "ML");
    EXPECT_EQ(p.operationUnitLabel->text(), "ML");
    EXPECT_EQ(p.energyPerVolumeUnitLabel->text(), "kL");
    // The per-volume items left as shown keep their bytes; typed ones are written whole in
    // the stored unit.
    apply();
    EXPECT_EQ(line23("c_res.txt"), line);
    tool("TBcost");
    type(p.salePriceEdit, "1500");
    type(p.operationCostEdit, "250");
    apply();
    EXPECT_EQ(line23("c_res.txt"), "sp1.5;ii5.00;sd0;cl1.0;rl1.0;bl1.0;op0.25;wd0.000;hd0;md0;wp0.00:");

    // A unit the shown decimals cannot carry: the value left as shown is written back whole.
    setFactor(kCostPerVolume, "264.2");
    openCosts("c_res.txt", reservoirLines(), "sp3.2;op0.3:");
    EXPECT_EQ(p.salePriceEdit->text(), "0.01");
    apply();
    EXPECT_EQ(line23("c_res.txt"), "sp3.2;op0.3:");
    expectNoMessages();

    // A price too large to store in that unit is refused, and the line stays.
    tool("TBcost");
    type(p.salePriceEdit, "300000000000000000000000000000000000000");
    apply();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("is beyond the largest a project can hold"), std::string::npos) << messages_.texts[0];
    messages_.texts.clear();
    EXPECT_EQ(line23("c_res.txt"), "sp3.2;op0.3:");
}

// ---------------------------------------------------------------------------------------
// Energy demand

TEST_F(FrontendCostPageInEditor, EnergyDemandArrangementsByKind) {
    CostPage& p = *cost();
    // A town: two distributions, the vehicle row, the heating tab and the dwellings.
    openEnergy("c_town.txt", town({{22, "250"}}), "wd2;du5;wp0.7;tv2:");
    EXPECT_EQ(p.days1Edit->text(), "5");
    EXPECT_EQ(p.days2Edit->text(), "2");
    EXPECT_FALSE(p.heatingTemperatureCheck->isChecked());
    EXPECT_TRUE(p.coolingTemperatureCheck->isChecked());
    EXPECT_EQ(p.costDwellingsEdit->text(), "250");
    EXPECT_EQ(nodeEditor->townPage->dwellingCountEdit->text(), "250");
    EXPECT_EQ(p.demandHeadingLabel->text(), "City power demands");
    EXPECT_TRUE(p.costDwellingsEdit->isVisible());
    EXPECT_FALSE(p.costDwellingsEdit->isEnabled());
    EXPECT_TRUE(p.summerSet2Edit->isVisible());
    EXPECT_TRUE(p.days2Edit->isVisible());
    EXPECT_TRUE(p.vehicleDemandEdit->isVisible());
    EXPECT_FALSE(p.industryEnergyPanel->isVisible());
    EXPECT_FALSE(p.costInterestEdit->isVisible());
    // The energy pages write no sale price: its fields take no typing there.
    for (QWidget* w : std::initializer_list<QWidget*>{p.salePriceEdit, p.salePriceSetEdit, p.salePriceSetButton})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_LT(p.summerSet1Edit->x() + p.summerSet1Edit->width(), p.summerSet2Edit->x());
    // A press in an edit of the second distribution points every update button at it; the
    // set editor opens over the page and returns to it.
    type(p.summerSet1Edit, "2");
    type(p.summerSet2Edit, "3");
    QTest::mouseClick(p.winterSet2Edit, Qt::LeftButton);
    p.openElectricitySummerSet();
    EXPECT_EQ(nodeEditor->distributionEditor->setNumberEdit->text(), "3");
    ASSERT_TRUE(nodeEditor->distributionEditor->isVisible());
    click(nodeEditor->distributionEditor->closeButton);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(nodeEditor->height(), p.height() + nodeEditor->metrics.HeightMargin);
    type(p.summerSet1Edit, "1");
    type(p.summerSet2Edit, "0");
    apply();
    // Items keep their places, items no tab of the town shows ("wp") stay, typed ones follow
    // with the line's own separator; a box typed back to what it showed writes nothing.
    EXPECT_EQ(line23("c_town.txt"), "wd2;du5;wp0.7;tv2;sf1:");

    // Without "du" the days show the engine's reading (none of the week on the first
    // distribution) and none are written.
    openEnergy("c_town.txt", town(), "wd2:");
    EXPECT_EQ(p.days1Edit->text(), "0");
    EXPECT_EQ(p.days2Edit->text(), "7");
    apply();
    EXPECT_EQ(line23("c_town.txt"), "wd2:");  // applied as shown: kept as stored

    // An industry: one distribution, its energy per volume in its own panel, no "du".
    openEnergy("c_ind.txt", industryLines({{6, "industry"}}), "sp0;wp0.5;wd10;du4;uc1:");
    EXPECT_EQ(p.demandHeadingLabel->text(), "Industry power demands");
    EXPECT_EQ(p.industryEnergyPerVolumeEdit->text(), "0.50");
    EXPECT_EQ(p.baseDemandEdit->text(), "10.00");
    EXPECT_TRUE(p.industryEnergyPanel->isVisible());
    EXPECT_FALSE(p.summerSet2Edit->isVisible());
    EXPECT_FALSE(p.days1Edit->isVisible());
    EXPECT_FALSE(p.vehicleDemandEdit->isVisible());
    EXPECT_FALSE(p.costDwellingsEdit->isVisible());
    EXPECT_TRUE(p.monthlySet1Edit->isEnabled());
    type(p.industryEnergyPerVolumeEdit, "0.75");
    apply();
    // Only the edited item changes; the stored "du", which the page neither shows nor writes,
    // stays as it was.
    EXPECT_EQ(line23("c_ind.txt"), "sp0;wp0.75;wd10;du4;uc1:");
    EXPECT_EQ(p.industryEnergyPerVolumeEdit->text(), "0.75");

    // A text demand node reads its demand from its file: its wd and monthly set stay.
    openEnergy("c_file.txt", fileDemandLines({{6, "industry"}}), "wd7;md3:");
    EXPECT_EQ(p.typeCode, 5);
    EXPECT_EQ(p.demandHeadingLabel->text(), "Daily demand read from file");
    EXPECT_EQ(p.baseDemandLabel->text(), "Daily demand read from file");
    EXPECT_EQ(p.monthlyVariationLabel->text(), "Month variation disabled");
    EXPECT_FALSE(p.baseDemandEdit->isVisible());
    EXPECT_FALSE(p.monthlySet1Edit->isEnabled());
    EXPECT_FALSE(p.monthlySetButton->isEnabled());
    apply();
    EXPECT_EQ(line23("c_file.txt"), "wd7;md3:");

    // The industry after the text demand node has its base demand back.
    openEnergy("c_ind.txt", industryLines({{6, "industry"}}), "wd1:");
    EXPECT_TRUE(p.baseDemandEdit->isVisible());
    EXPECT_TRUE(p.monthlySet1Edit->isEnabled());
    EXPECT_EQ(p.baseDemandLabel->text(), "Base energy demand");

    // A kind word other than "town" and "industry" opens nothing.
    openWith("c_ind2.txt", industryLines(), "wd1:");
    tool("TBelec");
    EXPECT_FALSE(p.isVisible());
    expectNoMessages();
}

TEST_F(FrontendCostPage, SetAndDayEditsKeepTheirBounds) {
    CostPage& p = *cost();
    openEnergy("c_town.txt", town(), "hd12;du9:");
    // The file's values as they stand; an apply with no edit writes nothing.
    EXPECT_EQ(p.shoulderSet1Edit->text(), "12");
    EXPECT_EQ(p.days1Edit->text(), "9");
    EXPECT_EQ(p.days2Edit->text(), "-2");
    const std::string asStored = bytes("c_town.txt");
    apply();
    expectNoMessages();
    EXPECT_EQ(bytes("c_town.txt"), asStored);
    tool("TBelec");

    // Every set box keeps every typed character: a set beyond 0-10 is refused at the apply
    // by the box's caption, with nothing written.
    for (QLineEdit* e : {p.coolingMonthlySetEdit, p.summerSet1Edit, p.monthlySet2Edit, p.heatingWinterSetEdit,
                         p.vehicleDailySetEdit}) {
        SCOPED_TRACE(e->objectName().toStdString());
        for (const char* typed : {"12", "-3"}) {
            typeKeys(e, typed);
            EXPECT_EQ(e->text().toStdString(), typed);
            apply();
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(messages_.texts[0].rfind("\"" + fieldName(e) + "\"", 0), 0u) << messages_.texts[0];
            messages_.texts.clear();
            EXPECT_EQ(bytes("c_town.txt"), asStored);
        }
        type(e, "7");
    }
    type(p.monthlySet1Edit, "5");
    type(p.shoulderSet1Edit, "4");

    // Days per week: a whole number of days typed into one box gives the other the rest of
    // the week; every typed character stays, and what is no day count of a week is refused
    // at the apply by the box's caption with nothing written.
    struct Days {
        QLineEdit* typed;
        const char* text;
        const char* day1;
        const char* day2;
    };
    const Days days[] = {{p.days1Edit, "5", "5", "2"},   {p.days2Edit, "3", "4", "3"},   {p.days1Edit, "8", "8", "3"},
                         {p.days1Edit, "-2", "-2", "3"}, {p.days2Edit, "9.5", "-2", "9.5"}, {p.days2Edit, "0", "7", "0"}};
    for (const Days& d : days) {
        SCOPED_TRACE(d.text);
        typeKeys(d.typed, d.text);
        EXPECT_EQ(p.days1Edit->text(), d.day1);
        EXPECT_EQ(p.days2Edit->text(), d.day2);
    }
    for (const char* typed : {"8", "-2", "2.5", "1e-3", "abc"}) {
        SCOPED_TRACE(typed);
        const std::string stored = bytes("c_town.txt");
        typeKeys(p.days1Edit, typed);
        EXPECT_EQ(p.days1Edit->text().toStdString(), typed);
        messages_.texts.clear();
        apply();
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0], "\"" + fieldName(p.days1Edit) + "\" must be a whole number of days from 0 to 7, not '" +
                                          typed + "' - nothing was changed");
        EXPECT_EQ(bytes("c_town.txt"), stored);
        EXPECT_EQ(p.days1Edit->text().toStdString(), typed);
    }
    messages_.texts.clear();
    // An apply writes the days of the first distribution and sets the second to the rest.
    type(p.days1Edit, "3");
    type(p.days2Edit, "3");
    apply();
    EXPECT_NE(line23("c_town.txt").find(";du3;"), std::string::npos) << line23("c_town.txt");
    EXPECT_EQ(p.days2Edit->text(), "4");
    expectNoMessages();
}

// ---------------------------------------------------------------------------------------
// Refused applies and short files

TEST_F(FrontendCostPageInEditor, ARefusedApplyChangesNeitherTheLinesNorTheFile) {
    CostPage& p = *cost();
    struct Case {
        const char* file;
        std::vector<std::string> lines;
        const char* tool;
        QLineEdit* emptied;
    };
    const Case cases[] = {
        {"c_res.txt", reservoirLines(), "TBcost", p.salePriceSetEdit},
        {"c_res.txt", reservoirLines(), "TBcost", p.infrastructureDailySetEdit},
        {"c_town.txt", town(), "TBelec", p.days1Edit},
        {"c_town.txt", town(), "TBelec", p.coolingMonthlySetEdit},
        {"c_ind.txt", industryLines({{6, "industry"}}), "TBelec", p.winterSet1Edit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied->objectName().toStdString());
        openWith(c.file, c.lines, "sp1;wd2;hd1:");
        tool(c.tool);
        const std::string before = bytes(c.file);
        const std::vector<std::string> editorLines = nodeEditor->nodeFileLines.lines();
        type(p.costInterestEdit, "9");
        type(c.emptied, "x");
        apply();
        ASSERT_EQ(messages_.texts.size(), 1u);
        messages_.texts.clear();
        EXPECT_TRUE(bytes(c.file) == before);
        EXPECT_EQ(nodeEditor->nodeFileLines.lines(), editorLines);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.costInterestEdit->text(), "9");  // no edit was rewritten
        // The raw line view shows the lines as they were.
        nodeEditor->showNodeFileLines();
        ASSERT_NE(nodeEditor->nodeLinesList->item(23), nullptr);
        EXPECT_EQ(nodeEditor->nodeLinesList->item(23)->text().toStdString(), "sp1;wd2;hd1:");
    }

    // A node file without line 23: the page does not open.
    std::vector<std::string> shortFile = reservoirLines();
    shortFile.resize(23);
    writeLines(project_ / "c_short.txt", shortFile);
    open("c_short.txt");
    tool("TBcost");
    EXPECT_FALSE(p.isVisible());
    ASSERT_EQ(messages_.texts.size(), 1u);
    messages_.texts.clear();
}

// ---------------------------------------------------------------------------------------
// Help topics of the page

TEST_F(FrontendCostPage, HelpTopicsOfThePageAreInTheHelpFile) {
    const std::string help = readFile(std::filesystem::path(HM_EXAMPLES) / "program" / "helpfiles" / "inputhelp.rtf");
    for (int topic : {55, 57, 58, 59, 61, 68, 69}) {
        SCOPED_TRACE(topic);
        auto t = editorHelpTopic(topic, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->file, "inputhelp.rtf");
        EXPECT_NE(help.find(t->marker), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------
// The engine reads what the page wrote

TEST_F(FrontendCostPage, TheEngineRunsOnAppliedCostLinesWithoutIdentifierMessages) {
    CostPage& p = *cost();
    // The example project's industry and town with their kind words.
    auto setKind = [this](const char* file, const char* kind) {
        std::vector<std::string> l = lines(file);
        l[6] = kind;
        writeLines(project_ / file, l);
    };
    setKind("in_works.txt", "industry");
    setKind("twn2_town.txt", "town");
    struct Case {
        const char* file;
        const char* tool;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"rs_main.txt", "TBcost", [&p] {
             type(p.infrastructureCapitalEdit, "2500000");
             type(p.infrastructureLifeEdit, "50");
             type(p.costInterestEdit, "5");
             type(p.ownElectricityEdit, "20");
             type(p.infrastructureDailySetEdit, "1");
         }},
        {"aq_bore.txt", "TBcost", [&p] { type(p.operationCostEdit, "0.2"); }},
        {"wt_marsh.txt", "TBcost", [&p] { type(p.yearlyMaintenanceEdit, "500"); }},
        {"tp_works.txt", "TBcost", [&p] { type(p.energyPerVolumeEdit, "0.9"); }},
        {"in_works.txt", "TBelec", [&p] { type(p.baseDemandEdit, "50"); }},
        {"twn2_town.txt", "TBelec", [&p] {
             type(p.baseDemandEdit, "5");
             type(p.heatingDemandEdit, "2");
             type(p.days1Edit, "5");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        open(c.file);
        tool(c.tool);
        ASSERT_TRUE(p.isVisible());
        c.edit();
        apply();
        expectNoMessages();
    }
    const std::filesystem::path run = dir_.path() / "run";
    std::filesystem::create_directories(run);
    writeLines(run / "program_init.txt", {run.string(), data_.string(), data_.string(), "example"});
    ProcessResult result = runProgram(HM_ENGINE_PATH, run, {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.err.find("Incorrect or Missing"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Incorrect or Missing"), std::string::npos) << result.out;
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, data_ / "example");
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

}  // namespace
}  // namespace hmtest
