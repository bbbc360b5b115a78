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
    PowerSubPanels& panels() { return *page().subPanels; }
};

TEST_F(FrontendPowerPageSubPanels, SupplyOrderAndSalePriceWriteTheirLines) {
    openPower();
    const auto before = lines("elc_all.txt");
    click(page().BBeorder);
    ASSERT_FALSE(panels().Peorder->isHidden());
    EXPECT_EQ(panels().Peorder->codes(), (std::vector<int>{4, 9}));
    panels().Peorder->LBeorder->setCurrentRow(1);
    click(panels().Peorder->BBmoveup);
    click(panels().Peorder->BBeord);
    auto expected = before;
    expected[39] = "9,4:";
    EXPECT_EQ(lines("elc_all.txt"), expected);

    click(page().BBaddsupplyprice);
    ASSERT_FALSE(panels().Psaleprice->isHidden());
    EXPECT_TRUE(panels().Peorder->isHidden());
    EXPECT_EQ(panels().Psaleprice->Esppeak->text(), "0.280");
    EXPECT_EQ(panels().Psaleprice->Esopfrom->text(), "22");
    // Applied as shown, the sale price line stays as it is; an edit writes it whole.
    click(panels().Psaleprice->BBspsave);
    EXPECT_EQ(lines("elc_all.txt"), expected);
    click(page().BBaddsupplyprice);
    type(panels().Psaleprice->Esppeak, "0.28");
    click(panels().Psaleprice->BBspsave);
    expected[15] = "tp0.280,to0.150,ts0.220,et0.000,tm1.200,xt0.080,of2207,sh717,ed0:";
    EXPECT_EQ(lines("elc_all.txt"), expected);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    // The town's reference price goes to line 68 with the town's help topic.
    openTown();
    const auto town = lines("twn2_power.txt");
    click(page().BBaddsupplyprice);
    EXPECT_EQ(panels().Psaleprice->Lsaleprice->text(), "Input the reference price of electricity");
    EXPECT_EQ(panels().Psaleprice->helpTopic, 60);
    type(panels().Psaleprice->Esppeak, "0.3");
    click(panels().Psaleprice->BBspsave);
    auto townExpected = town;
    townExpected[68] = "tp0.300,to0.100,ts0.200,et0.000,tm1.000,xt0.050,of2207,sh717,ed0:";
    EXPECT_EQ(lines("twn2_power.txt"), townExpected);
}

TEST_F(FrontendPowerPageSubPanels, BatteryShownThenABoxReleasedWritesTheHourMaskFromHours) {
    openPower();
    box(page().CBbattery);
    click(page().BBcheapnrg);
    GridTimingPanel& grid = *panels().Pgridsupply;
    ASSERT_FALSE(grid.isHidden());
    EXPECT_TRUE(grid.covered());
    click(grid.BBsetrecharge);
    for (int k = 0; k < kTimingBoxes; ++k) {
        EXPECT_EQ(grid.hourBoxes[k]->isChecked(), k < 3) << k;  // gt7
        EXPECT_TRUE(grid.monthBoxes[k]->isChecked()) << k;        // gm4095
    }
    QTest::mouseClick(grid.hourBoxes[3], Qt::LeftButton);
    EXPECT_EQ(grid.Egridtime->text(), "15");

    // Showing the battery again reads its line: the masks come back and the boxes are
    // covered until a rule button fills them from the masks.
    box(page().CBbattery);
    EXPECT_EQ(grid.Egridtime->text(), "7");
    EXPECT_TRUE(grid.covered());
    grid.hourBoxes[6]->click();
    EXPECT_EQ(grid.Egridtime->text(), "7");
    click(page().BBcheapnrg);
    if (grid.isHidden()) click(page().BBcheapnrg);
    click(grid.BBnobattery);
    QTest::mouseClick(grid.hourBoxes[0], Qt::LeftButton);
    EXPECT_EQ(grid.Enobattery->text(), "2049");
    EXPECT_EQ(grid.Enobatmth->text(), "0");
    EXPECT_EQ(grid.Egridtime->text(), "7");
    save();
    EXPECT_TRUE(grid.covered());
    EXPECT_NE(lines("elc_all.txt")[24].find("gt7,bn2049"), std::string::npos) << lines("elc_all.txt")[24];
}

TEST_F(FrontendPowerPageSubPanels, ShadeAcceptedIsSavedWithThePanelSet) {
    openPower();
    box(page().CBpvsolar);
    click(page().BBshadeinput);
    ShadePanel& shade = *panels().Pshade;
    ASSERT_FALSE(shade.isHidden());
    EXPECT_EQ(shade.Tag, 1);
    EXPECT_EQ(shade.Estartshade->text(), "30");
    shade.RBshade[2]->click();
    type(shade.Estartshade, "100");
    type(shade.Eshadearc, "40");
    type(shade.Esunblock, "25");
    type(shade.Eshadereduce, "6");
    click(shade.BBsaveshade);
    EXPECT_EQ(shade.Epanshade[2]->text(), "1-100-40-25-6");
    save();
    EXPECT_NE(lines("elc_all.txt")[19].find("sa1-30-45-20-5,sb0,sc1-100-40-25-6,sd0"), std::string::npos)
        << lines("elc_all.txt")[19];
    EXPECT_TRUE(shade.isHidden());
}

}  // namespace
}  // namespace hmtest
