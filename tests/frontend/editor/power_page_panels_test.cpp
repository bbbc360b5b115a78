// The four sub-panels on the real power page: opened by the page's buttons, filled by the
// page's openers, writing their lines or leaving their edits for "Save page showing".

#include <QListWidget>

#include "frontend/gui/editor/power_sub_panels.h"
#include "tests/frontend/editor/power_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendPowerPageSubPanels : public PowerEditorTest {
protected:
    FrontendPowerPageSubPanels() { pagesAlone_ = true; }
    PowerSubPanels& panels() { return *page().subPanels; }
};

TEST_F(FrontendPowerPageSubPanels, SupplyOrderAndSalePriceWriteTheirLines) {
    openPower();
    const auto before = lines("elc_all.txt");
    click(page().supplyOrderButton);
    ASSERT_FALSE(panels().supplyOrderPanel->isHidden());
    // The hydro, included and not on the line, is shown at its place, added.
    EXPECT_EQ(panels().supplyOrderPanel->codes(), (std::vector<int>{4, 3, 9}));
    EXPECT_TRUE(panels().supplyOrderPanel->added(3));
    panels().supplyOrderPanel->nameList->setCurrentRow(1);
    click(panels().supplyOrderPanel->moveUpButton);
    click(panels().supplyOrderPanel->applyButton);
    auto expected = before;
    expected[39] = "3,4,9:";
    EXPECT_EQ(lines("elc_all.txt"), expected);

    click(page().salePriceButton);
    ASSERT_FALSE(panels().salePricePanel->isHidden());
    EXPECT_TRUE(panels().supplyOrderPanel->isHidden());
    EXPECT_EQ(panels().salePricePanel->salePeakEdit->text(), "0.280");
    EXPECT_EQ(panels().salePricePanel->saleOffPeakFromEdit->text(), "22");
    // Applied as shown, the sale price line stays as it is; an edit writes the edited item.
    click(panels().salePricePanel->applySalePriceButton);
    EXPECT_EQ(lines("elc_all.txt"), expected);
    click(page().salePriceButton);
    type(panels().salePricePanel->salePeakEdit, "0.3");
    click(panels().salePricePanel->applySalePriceButton);
    expected[15] = "tp0.3" + expected[15].substr(expected[15].find(','));
    EXPECT_EQ(lines("elc_all.txt"), expected);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    // The town's reference price goes to line 68 with the town's help topic.
    openTown();
    const auto town = lines("twn2_power.txt");
    click(page().salePriceButton);
    EXPECT_EQ(panels().salePricePanel->salePriceLabel->text(), "Input the reference price of electricity");
    EXPECT_EQ(panels().salePricePanel->helpTopic, 60);
    type(panels().salePricePanel->salePeakEdit, "0.4");
    click(panels().salePricePanel->applySalePriceButton);
    // Only the edited price changes: the other items keep their stored text and order.
    auto townExpected = town;
    townExpected[68] = "tp0.4,ts0.200,to0.100,et0.000,tm1.000,xt0.050,of2207,sh717,ed0:";
    EXPECT_EQ(lines("twn2_power.txt"), townExpected);
}

TEST_F(FrontendPowerPageSubPanels, BatteryShownThenABoxReleasedWritesTheHourMaskFromHours) {
    openPower();
    box(page().batteryCheck);
    click(page().cheapEnergyButton);
    GridTimingPanel& grid = *panels().gridTimingPanel;
    ASSERT_FALSE(grid.isHidden());
    EXPECT_TRUE(grid.covered());
    click(grid.gridRechargeButton);
    for (int k = 0; k < kTimingBoxes; ++k) {
        EXPECT_EQ(grid.hourBoxes[k]->isChecked(), k < 3) << k;  // gt7
        EXPECT_TRUE(grid.monthBoxes[k]->isChecked()) << k;        // gm4095
    }
    QTest::mouseClick(grid.hourBoxes[3], Qt::LeftButton);
    EXPECT_EQ(grid.rechargeHoursEdit->text(), "15");

    // Showing the battery again reads its line: the masks come back and the boxes are
    // covered until a rule button fills them from the masks.
    box(page().batteryCheck);
    EXPECT_EQ(grid.rechargeHoursEdit->text(), "7");
    EXPECT_TRUE(grid.covered());
    grid.hourBoxes[6]->click();
    EXPECT_EQ(grid.rechargeHoursEdit->text(), "7");
    click(page().cheapEnergyButton);
    if (grid.isHidden()) click(page().cheapEnergyButton);
    click(grid.batteryAvoidanceButton);
    QTest::mouseClick(grid.hourBoxes[0], Qt::LeftButton);
    EXPECT_EQ(grid.avoidanceHoursEdit->text(), "2049");
    EXPECT_EQ(grid.avoidanceMonthsEdit->text(), "0");
    EXPECT_EQ(grid.rechargeHoursEdit->text(), "7");
    save();
    EXPECT_TRUE(grid.covered());
    EXPECT_NE(lines("elc_all.txt")[24].find("gt7,bn2049"), std::string::npos) << lines("elc_all.txt")[24];
}

TEST_F(FrontendPowerPageSubPanels, ShadeAcceptedIsSavedWithThePanelSet) {
    openPower();
    box(page().solarCheck);
    click(page().shadingButton);
    ShadePanel& shade = *panels().shadePanel;
    ASSERT_FALSE(shade.isHidden());
    EXPECT_EQ(shade.entryEdited, 1);
    EXPECT_EQ(shade.shadeStartEdit->text(), "30");
    shade.shadeEntryRadios[2]->click();
    type(shade.shadeStartEdit, "100");
    type(shade.shadeArcEdit, "40");
    type(shade.sunAngleEdit, "25");
    type(shade.shadeReductionEdit, "6");
    click(shade.acceptShadeButton);
    EXPECT_EQ(shade.panelShadeEdits[2]->text(), "1-100-40-25-6");
    save();
    EXPECT_NE(lines("elc_all.txt")[19].find("sa1-30-45-20-5,sb0,sc1-100-40-25-6,sd0"), std::string::npos)
        << lines("elc_all.txt")[19];
    EXPECT_TRUE(shade.isHidden());
}

}  // namespace
}  // namespace hmtest
