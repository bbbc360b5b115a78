// The power page's supply order, sale price and grid timing panels: their line and mask
// functions by tables of cases, and the real panels driven offscreen on the example's power
// node and on a town with its domestic lines.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/grid_timing_panel.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/gui/editor/supply_order_panel.h"
#include "platform/core/numbers.h"
#include "tests/support/test_support.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// ---------------------------------------------------------------------------------------
// Supply order line, moves and names.

TEST(SupplyOrderLine, ReadsTheCodesOfItsFirstFifteenFieldsAndWritesWhatItShows) {
    struct Case {
        const char* line;
        std::vector<int> codes;
        const char* written;
    };
    const std::vector<Case> cases{
        {"1,4,9:", {1, 4, 9}, "1,4,9:"},
        {"1;4/9", {1, 4, 9}, "1,4,9:"},          // any separator; none at the end
        {"4.9:", {5}, "5:"},                     // a decimal is rounded up past .9
        {"4.5:", {4}, "4:"},
        {" 4 ,1:", {4, 1}, "4,1:"},              // blanks at the ends of a field
        {"4 4,1:", {0, 1}, "0,1:"},              // a blank inside: the code 0, kept
        {"4,4:", {4, 4}, "4,4:"},                // a repeat is kept
        {"1,4,16:", {1, 4, 16}, "1,4,16:"},      // 16 names no source and is kept in its place
        {"0,3,x,-2:", {0, 3, 0, -2}, "0,3,0,-2:"},
        {"", {}, ":"},                           // the empty list and its written form
        {":", {}, ":"},
        {"   ", {}, ":"},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,6,,", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15:"},  // past the 15th field nothing is read
    };
    for (const Case& c : cases) {
        const std::vector<int> codes = ReadSupplyOrderLine(c.line);
        EXPECT_EQ(codes, c.codes) << c.line;
        EXPECT_EQ(SupplyOrderLineText(codes), c.written) << c.line;
        EXPECT_EQ(ReadSupplyOrderLine(SupplyOrderLineText(codes)), codes) << "reopens: " << c.line;
    }
    for (const char* bad : {"1,,4:", ",1:", "1,+:"})
        EXPECT_THROW(ReadSupplyOrderLine(bad), hm::ConversionError) << bad;
}

TEST(SupplyOrderLine, NamesAndMoves) {
    EXPECT_STREQ(supplyOrderName(1), "PVsolar");
    EXPECT_STREQ(supplyOrderName(7), "NaturalGas");
    EXPECT_STREQ(supplyOrderName(8), "PotentialE");
    EXPECT_STREQ(supplyOrderName(10), "Heat Solar");
    EXPECT_STREQ(supplyOrderName(15), "Nuclear");
    EXPECT_EQ(supplyOrderName(0), nullptr);
    EXPECT_EQ(supplyOrderName(16), nullptr);

    struct Move {
        int row;
        int delta;
        std::vector<int> after;
        int newRow;
    };
    const std::vector<Move> moves{
        {2, -1, {1, 9, 4}, 1}, {1, -1, {4, 1, 9}, 0}, {0, -1, {1, 4, 9}, -1},  // up; row 0 stays
        {0, +1, {4, 1, 9}, 1}, {2, +1, {1, 4, 9}, -1},                         // down; the last stays
        {3, -1, {1, 4, 9}, -1}, {-1, +1, {1, 4, 9}, -1},                        // a row outside the list
    };
    for (const Move& m : moves) {
        std::vector<int> codes{1, 4, 9};
        EXPECT_EQ(MoveSupplyOrderEntry(codes, m.row, m.delta), m.newRow) << m.row << " " << m.delta;
        EXPECT_EQ(codes, m.after) << m.row << " " << m.delta;
    }
    std::vector<int> none;
    EXPECT_EQ(MoveSupplyOrderEntry(none, 0, +1), -1);
    // Codes that name no source keep their places: an entry moves past them; they do not move.
    std::vector<int> kept{4, 0, 16, 9};
    EXPECT_EQ(MoveSupplyOrderEntry(kept, 3, -1), 0);
    EXPECT_EQ(kept, (std::vector<int>{9, 0, 16, 4}));
    EXPECT_EQ(MoveSupplyOrderEntry(kept, 1, +1), -1);
    EXPECT_EQ(kept, (std::vector<int>{9, 0, 16, 4}));
    EXPECT_EQ(SupplyOrderEntryText(16), "not a source");
    EXPECT_EQ(SupplyOrderEntryTip(16), "code 16 (not a source of this node) - kept");
    EXPECT_EQ(SupplyOrderEntryText(9), supplyOrderName(9));

    // A code added goes to its place in the template's order: before the first code the
    // template puts after it, else last; a code already on the line, or one the template does
    // not hold (the panels, the wind, 10-15), is not added.
    struct Addition {
        std::vector<int> codes;
        std::vector<int> added;
        std::vector<int> after;
    };
    const std::vector<Addition> additions{
        {{4, 9}, {6}, {4, 6, 9}},          {{9}, {4}, {4, 9}},
        {{4}, {9}, {4, 9}},                {{}, {8, 3}, {3, 8}},
        {{9, 4}, {6}, {6, 9, 4}},          {{1, 2, 4}, {3}, {1, 2, 4, 3}},
        {{4, 9}, {9, 4}, {4, 9}},          {{4, 9}, {1, 2, 12}, {4, 9}},
        {{}, {9, 8, 7, 6, 5, 3, 4}, {4, 3, 5, 6, 7, 8, 9}},
    };
    for (const Addition& a : additions) EXPECT_EQ(WithSupplyCodesAdded(a.codes, a.added), a.after);
    // The template's order is the new power node's line.
    hm::TextLines base;
    ASSERT_TRUE(base.load(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / "elc_base.txt"));
    const auto& order = hm::nodefile::power::kSupplyOrderTemplate;
    EXPECT_EQ(ReadSupplyOrderLine(base.at(kSupplyOrderLine)), std::vector<int>(order.begin(), order.end()));
}

// ---------------------------------------------------------------------------------------
// Timing masks, hour checks and the sale price line.

TEST(TimingMasks, MaskToBoxesAndBack) {
    struct Case {
        int mask;
        std::vector<int> ticked;
    };
    const std::vector<Case> cases{
        {0, {}}, {5, {0, 2}}, {4095, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {4096, {}},
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, {2049, {0, 11}}, {12, {2, 3}},
    };
    for (const Case& c : cases) {
        const TimingTicks ticks = TimingMaskTicks(c.mask);
        std::vector<int> ticked;
        for (int k = 0; k < kTimingBoxes; ++k)
            if (ticks[static_cast<std::size_t>(k)]) ticked.push_back(k);
        EXPECT_EQ(ticked, c.ticked) << c.mask;
        EXPECT_EQ(TimingTicksMask(ticks), c.mask & 4095) << c.mask;
    }
    EXPECT_STREQ(kTimingHourBoxes[0].caption, "12 - 1 am");
    EXPECT_STREQ(kTimingHourBoxes[6].caption, "12 - 1 pm");
    EXPECT_STREQ(kTimingHourBoxes[11].name, "CB2223");
    EXPECT_STREQ(kTimingMonthBoxes[11], "CBdecgrid");
}

TEST(SalePriceLine, LinesAndCaptions) {
    EXPECT_EQ(SalePriceLine(kPowerNodePage), 15);
    EXPECT_EQ(SalePriceLine(kDomesticPage), 68);
    EXPECT_EQ(SalePriceLine(0), -1);
    EXPECT_STREQ(SalePriceCaptionsFor(kPowerNodePage).openButton, "update supply price");
    EXPECT_STREQ(SalePriceCaptionsFor(kDomesticPage).heading, "Input the reference price of electricity");
    EXPECT_EQ(SalePriceCaptionsFor(kDomesticPage).helpTopic, 60);
}

// The help topics the panels' "?" buttons show are in the help file and name their controls.
TEST(PowerPanelsHelp, TopicsArePresent) {
    const std::string help =
        hmtest::readFile(std::filesystem::path(HM_EXAMPLES) / "program" / "helpfiles" / "inputhelp.rtf");
    struct Topic {
        int number;
        const char* mentions;
    };
    for (const Topic& t : {Topic{47, "set avoid battery use"}, Topic{48, "accept shade"},
                           Topic{49, "Apply Changes writes the prices"}, Topic{60, "Apply Changes writes the prices"}}) {
        const auto topic = editorHelpTopic(t.number);
        ASSERT_TRUE(topic) << t.number;
        const std::size_t at = help.find(topic->marker);
        ASSERT_NE(at, std::string::npos) << topic->marker;
        const std::size_t next = help.find("<>", at + 2);
        EXPECT_NE(help.substr(at, next - at).find(t.mentions), std::string::npos) << t.number;
    }
}

// ---------------------------------------------------------------------------------------
// The panels on the example's power node (line 39 "4,9:", line 15 its sale prices).

class FrontendPowerPanels : public EditorTest {
protected:
    FrontendPowerPanels() { pagesAlone_ = true; }
    void SetUp() override {
        EditorTest::SetUp();
        powerPage_ = new QWidget(context->pageHost());
        powerPage_->setObjectName("Ppower");
        powerPage_->resize(285, 585);
        order_ = new SupplyOrderPanel(*context, powerPage_);
        sale_ = new SalePricePanel(*context, powerPage_);
        grid_ = new GridTimingPanel(*context, powerPage_);
        open("elc_grid.txt");
        powerPage_->show();
    }
    void setLine(std::size_t i, const std::string& text) {
        auto l = lines("elc_grid.txt");
        l[i] = text;
        writeLines(project_ / "elc_grid.txt", l);
        open("elc_grid.txt");
    }
    static std::vector<std::string> rows(const QListWidget* list) {
        std::vector<std::string> r;
        for (int i = 0; i < list->count(); ++i) r.push_back(list->item(i)->text().toStdString());
        return r;
    }
    // The file as it was with line i replaced.
    static std::vector<std::string> with(std::vector<std::string> l, std::size_t i, const std::string& text) {
        l[i] = text;
        return l;
    }

    QWidget* powerPage_ = nullptr;
    SupplyOrderPanel* order_ = nullptr;
    SalePricePanel* sale_ = nullptr;
    GridTimingPanel* grid_ = nullptr;
};

TEST_F(FrontendPowerPanels, SupplyOrderShowsMovesAndWritesLine39) {
    const auto before = lines("elc_grid.txt");
    order_->openOrder();
    ASSERT_FALSE(order_->isHidden());
    EXPECT_EQ(order_->geometry(), QRect(97, 140, 177, 275));
    EXPECT_EQ(rows(order_->codeList), (std::vector<std::string>{"4", "9"}));
    EXPECT_EQ(rows(order_->nameList), (std::vector<std::string>{"Battery", "Network"}));

    order_->nameList->setCurrentRow(1);  // the network chosen
    click(order_->moveUpButton);
    EXPECT_EQ(rows(order_->codeList), (std::vector<std::string>{"9", "4"}));
    EXPECT_EQ(rows(order_->nameList), (std::vector<std::string>{"Network", "Battery"}));
    EXPECT_EQ(order_->nameList->currentRow(), 0);
    click(order_->moveUpButton);  // already first
    EXPECT_EQ(order_->codes(), (std::vector<int>{9, 4}));
    EXPECT_EQ(lines("elc_grid.txt"), before) << "a move writes nothing";

    click(order_->applyButton);
    EXPECT_TRUE(order_->isHidden());
    EXPECT_EQ(lines("elc_grid.txt"), with(before, 39, "9,4:"));
    EXPECT_EQ(context->nodeFileLines.lines(), with(before, 39, "9,4:"));
    EXPECT_TRUE(messages_.texts.empty());

    // "X" writes nothing; reopening reads the line again.
    order_->openOrder();
    order_->nameList->setCurrentRow(0);
    click(order_->moveDownButton);
    EXPECT_EQ(order_->codes(), (std::vector<int>{4, 9}));
    click(order_->closeButton);
    EXPECT_TRUE(order_->isHidden());
    order_->openOrder();
    EXPECT_EQ(order_->codes(), (std::vector<int>{9, 4}));
    EXPECT_EQ(lines("elc_grid.txt"), with(before, 39, "9,4:"));
}

// A move keeps the line's separators; a source the node includes that the line lacks is shown
// at its place, marked as added, and written with the rest; opened and applied with nothing
// added or moved, the line stays as it is. The example's node includes the battery, the grid
// and (line 34 here) the diesel.
TEST_F(FrontendPowerPanels, SupplyOrderWritesItsMovesAndAdditions) {
    struct Case {
        const char* stored;
        bool move;              // the first entry moved down
        const char* diesel;     // line 34
        std::vector<std::string> shown;  // the code list as opened
        const char* written;    // nullptr: nothing written
    };
    const Case cases[] = {
        {"4;9;", true, "on00:", {"4", "9"}, "9;4;"},
        {"4,9", true, "on00:", {"4", "9"}, "9,4"},
        {"4:9,", true, "on00:", {"4", "9"}, "9:4,"},
        // Codes that name no source are shown, kept in their places and written back: the
        // moved entry passes them.
        {"4,0,9:", true, "on00:", {"4", "0", "9"}, "9,0,4:"},
        {"4,0,16,9:", true, "on00:", {"4", "0", "16", "9"}, "9,0,16,4:"},
        {"4,0,16,9:", false, "on01,dr100,eo30,fe10:", {"4", "0", "16", "+6", "9"}, "4,0,16,6,9:"},
        {"4,9:", false, "on01,dr100,eo30,fe10:", {"4", "+6", "9"}, "4,6,9:"},
        {"9:", false, "on00:", {"+4", "9"}, "4,9:"},
        {"9;", true, "on01,dr100,eo30,fe10:", {"+4", "+6", "9"}, "6,4,9:"},
        {"6,4,9:", false, "on01,dr100,eo30,fe10:", {"6", "4", "9"}, nullptr},
        {"4,9:", false, "on00:", {"4", "9"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setLine(34, c.diesel);
        setLine(39, c.stored);
        const auto before = lines("elc_grid.txt");
        const std::string stored = bytes("elc_grid.txt");
        order_->openOrder();
        EXPECT_EQ(rows(order_->codeList), c.shown);
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(order_->added(order_->codes()[i]), c.shown[i].starts_with("+")) << i;
        if (c.move) {
            order_->nameList->setCurrentRow(0);
            click(order_->moveDownButton);
        }
        click(order_->applyButton);
        EXPECT_TRUE(order_->isHidden());
        if (c.written) {
            EXPECT_EQ(lines("elc_grid.txt"), with(before, 39, c.written));
        } else {
            EXPECT_EQ(bytes("elc_grid.txt"), stored);
        }
    }
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(FrontendPowerPanels, SupplyOrderEmptyLineReopensAndBadLinesChangeNothing) {
    // The battery and the grid left out: no source is added to the line.
    setLine(24, "on00:");
    setLine(38, "on00:");
    setLine(39, "");
    order_->openOrder();
    ASSERT_FALSE(order_->isHidden());
    EXPECT_EQ(order_->nameList->count(), 0);
    click(order_->moveDownButton);  // nothing to move
    click(order_->applyButton);
    EXPECT_EQ(lines("elc_grid.txt")[39], "");  // nothing moved, nothing written
    order_->openOrder();
    EXPECT_FALSE(order_->isHidden());
    EXPECT_EQ(order_->nameList->count(), 0);
    EXPECT_TRUE(messages_.texts.empty());

    // A remembered row of a longer list moves nothing in a shorter one.
    setLine(39, "1,2,3,4:");
    order_->openOrder();
    order_->nameList->setCurrentRow(3);
    setLine(39, "1,2:");
    order_->openOrder();
    click(order_->moveDownButton);
    click(order_->moveUpButton);
    EXPECT_EQ(order_->codes(), (std::vector<int>{1, 2}));

    // An empty field: one message, the panel stays hidden with nothing written.
    setLine(39, "1,,4:");
    const std::string bytesBefore = bytes("elc_grid.txt");
    click(order_->closeButton);
    order_->openOrder();
    EXPECT_TRUE(order_->isHidden());
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("line 40"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes("elc_grid.txt"), bytesBefore);

    // A node file without line 39.
    messages_.texts.clear();
    auto l = lines("elc_grid.txt");
    l.resize(39);
    writeLines(project_ / "elc_grid.txt", l);
    open("elc_grid.txt");
    order_->openOrder();
    EXPECT_TRUE(order_->isHidden());
    EXPECT_EQ(messages_.texts.size(), 1u);
}

// The panels are placed in design units whatever the density: the window's fitter scales
// them once (scaling them here too placed them lower and taller twice over).
TEST_F(FrontendPowerPanels, SubPanelsArePlacedInDesignUnitsAtEveryDensity) {
    for (float scale : {1.0f, 1.25f, 1.5f}) {
        context->metrics.DpiScale = scale;
        order_->openOrder();
        EXPECT_EQ(order_->geometry(), QRect(97, 140, 177, 275)) << scale;
        sale_->showPlaced();
        EXPECT_EQ(sale_->geometry(), QRect(25, 140, 249, 225)) << scale;
        grid_->showPlaced();
        EXPECT_EQ(grid_->geometry(), QRect(88, 141, 185, 320)) << scale;
    }
}

TEST_F(FrontendPowerPanels, TimingRulesFillTheBoxesAndTheBoxesWriteTheirRule) {
    grid_->showPlaced();
    grid_->rechargeHoursEdit->setText("5");
    grid_->rechargeMonthsEdit->setText("2049");
    grid_->avoidanceHoursEdit->setText("4095");
    grid_->avoidanceMonthsEdit->setText("0");
    EXPECT_TRUE(grid_->covered());
    for (QCheckBox* box : grid_->hourBoxes) EXPECT_FALSE(box->isEnabled());

    click(grid_->gridRechargeButton);
    EXPECT_FALSE(grid_->covered());
    EXPECT_EQ(grid_->ruleShown, kGridRechargeRule);
    EXPECT_EQ(grid_->ruleHeadingLabel->text(), "Select timing when recharge occurs");
    EXPECT_EQ(grid_->ruleExplanationLabel->text(), "a tick will define when  recharge is atempted from the grid");
    EXPECT_FALSE(grid_->ruleExplanationLabel->isHidden());
    for (int k = 0; k < kTimingBoxes; ++k) {
        EXPECT_EQ(grid_->hourBoxes[k]->isChecked(), k == 0 || k == 2) << k;
        EXPECT_EQ(grid_->monthBoxes[k]->isChecked(), k == 0 || k == 11) << k;
    }

    QTest::mouseClick(grid_->hourBoxes[1], Qt::LeftButton);  // "2 - 3 am"
    EXPECT_EQ(grid_->rechargeHoursEdit->text(), "7");
    EXPECT_EQ(grid_->rechargeMonthsEdit->text(), "2049");
    EXPECT_EQ(grid_->avoidanceHoursEdit->text(), "4095");
    EXPECT_TRUE(grid_->ruleExplanationLabel->isHidden());
    EXPECT_FALSE(grid_->saveWarningLabel->isHidden());
    QTest::mouseClick(grid_->monthBoxes[0], Qt::LeftButton);  // January off
    EXPECT_EQ(grid_->rechargeMonthsEdit->text(), "2048");

    click(grid_->batteryAvoidanceButton);
    EXPECT_EQ(grid_->ruleShown, kBatteryAvoidanceRule);
    EXPECT_TRUE(grid_->saveWarningLabel->isHidden());
    EXPECT_EQ(grid_->ruleHeadingLabel->text(), "Select times to avoid battery use");
    for (QCheckBox* box : grid_->hourBoxes) EXPECT_TRUE(box->isChecked());
    for (QCheckBox* box : grid_->monthBoxes) EXPECT_FALSE(box->isChecked());
    grid_->hourBoxes[11]->click();  // a keyboard or code toggle counts as a change too
    EXPECT_EQ(grid_->avoidanceHoursEdit->text(), "2047");
    EXPECT_EQ(grid_->avoidanceMonthsEdit->text(), "0");
    EXPECT_EQ(grid_->rechargeHoursEdit->text(), "7");

    // Hiding and showing keep everything.
    click(grid_->gridTimingCloseButton);
    EXPECT_TRUE(grid_->isHidden());
    grid_->showPlaced();
    EXPECT_EQ(grid_->ruleShown, kBatteryAvoidanceRule);
    EXPECT_FALSE(grid_->covered());
}

TEST_F(FrontendPowerPanels, BatteryShownThenABoxReleasedWritesTheHourMaskFromHours) {
    // A rule shown for one battery, then another battery line shown: its masks go into the
    // edits and the boxes are covered (a month mask once reached the hour boxes this way).
    grid_->showPlaced();
    grid_->rechargeHoursEdit->setText("1");
    click(grid_->gridRechargeButton);
    grid_->rechargeHoursEdit->setText("3");
    grid_->rechargeMonthsEdit->setText("0");
    grid_->avoidanceHoursEdit->setText("0");
    grid_->avoidanceMonthsEdit->setText("2048");
    grid_->cover();
    EXPECT_TRUE(grid_->covered());
    EXPECT_TRUE(grid_->saveWarningLabel->isHidden());
    grid_->hourBoxes[5]->click();  // covered: no change reaches the edits
    EXPECT_EQ(grid_->rechargeHoursEdit->text(), "3");

    click(grid_->gridRechargeButton);
    for (int k = 0; k < kTimingBoxes; ++k) EXPECT_EQ(grid_->hourBoxes[k]->isChecked(), k < 2) << k;
    QTest::mouseClick(grid_->hourBoxes[4], Qt::LeftButton);
    EXPECT_EQ(grid_->rechargeHoursEdit->text(), "19");
    EXPECT_EQ(grid_->rechargeMonthsEdit->text(), "0");
    EXPECT_EQ(grid_->avoidanceMonthsEdit->text(), "2048");
}

TEST_F(FrontendPowerPanels, TimingRuleWithABadMaskChangesNothing) {
    grid_->showPlaced();
    grid_->rechargeHoursEdit->setText("12");  // typed: "4 - 5 am" and "6 - 7 am"
    grid_->rechargeMonthsEdit->setText("1.5");
    click(grid_->gridRechargeButton);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_TRUE(grid_->covered());
    EXPECT_TRUE(grid_->ruleExplanationLabel->isHidden());
    for (QCheckBox* box : grid_->hourBoxes) EXPECT_FALSE(box->isChecked());
    grid_->rechargeMonthsEdit->setText("0012");
    click(grid_->gridRechargeButton);
    EXPECT_TRUE(grid_->monthBoxes[2]->isChecked());
    EXPECT_TRUE(grid_->monthBoxes[3]->isChecked());
    EXPECT_TRUE(grid_->hourBoxes[2]->isChecked());
    EXPECT_EQ(grid_->rechargeHoursEdit->text(), "12") << "kept as typed until a box is changed";
}

TEST_F(FrontendPowerPanels, SalePriceWritesItsLineInEachMode) {
    const auto before = lines("elc_grid.txt");
    sale_->setPageMode(kPowerNodePage);
    sale_->showPlaced();
    EXPECT_EQ(sale_->salePriceLabel->text(), "Input the sale price of electricity");
    type(sale_->salePeakEdit, " +2 ");
    type(sale_->solarRebateEdit, "5.");
    click(sale_->applySalePriceButton);
    EXPECT_TRUE(sale_->isHidden());
    // Each item typed is written whole in its place; the items the line lacks follow its last.
    const std::string written = "tp2,to0,ts0,of1014,sh105,tm0,xt5,et0,ed1113:";
    EXPECT_EQ(lines("elc_grid.txt"), with(before, 15, written));
    EXPECT_EQ(sale_->salePeakEdit->text(), "2.000");
    EXPECT_EQ(sale_->solarRebateEdit->text(), "5.000");
    click(sale_->applySalePriceButton);  // a second apply writes the same line
    EXPECT_EQ(lines("elc_grid.txt"), with(before, 15, written));
    EXPECT_TRUE(messages_.texts.empty());

    // A town's reference price goes to line 68 and leaves line 15.
    std::vector<std::string> town(70, "0");
    town[5] = "total_urban";
    town[6] = "town";
    town[15] = "keep";
    writeLines(project_ / "tw_test.txt", town);
    open("tw_test.txt", 3);
    sale_->setPageMode(kDomesticPage);
    EXPECT_EQ(sale_->helpTopic, 60);
    type(sale_->saleOffPeakFromEdit, "0");
    type(sale_->saleOffPeakToEdit, "5");
    type(sale_->saleShoulderFromEdit, "22");
    type(sale_->saleShoulderToEdit, "6");
    click(sale_->applySalePriceButton);
    // Only the hours typed: a line of no item takes them as its items.
    EXPECT_EQ(lines("tw_test.txt"), with(town, 68, "of5,sh2206:"));
}

TEST_F(FrontendPowerPanels, SalePriceHoursStayInTheDayAndARefusedApplyChangesNothing) {
    sale_->setPageMode(kPowerNodePage);
    sale_->showPlaced();
    const std::string before = bytes("elc_grid.txt");
    const auto editorLines = context->nodeFileLines.lines();
    // An hour beyond the day stays as typed and is refused by its caption, with its bound.
    for (const char* hour : {"24", "-1"}) {
        messages_.texts.clear();
        type(sale_->saleShoulder2ToEdit, hour);
        EXPECT_EQ(sale_->saleShoulder2ToEdit->text(), hour);
        click(sale_->applySalePriceButton);
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0].rfind("\"shoulder 2 to hour\"", 0), 0u) << messages_.texts[0];
        EXPECT_NE(messages_.texts[0].find(std::string(hour)[0] == '-' ? "below 0" : "23"), std::string::npos)
            << messages_.texts[0];
        EXPECT_EQ(bytes("elc_grid.txt"), before);
    }
    type(sale_->saleShoulder2ToEdit, "13");
    messages_.texts.clear();
    type(sale_->saleOffPeakFromEdit, "");
    EXPECT_TRUE(messages_.texts.empty()) << "an emptied hour is no error while typing";

    type(sale_->salePeakEdit, "1.5");
    click(sale_->applySalePriceButton);  // the empty hour
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_FALSE(sale_->isHidden());
    EXPECT_EQ(sale_->salePeakEdit->text(), "1.5") << "nothing reformatted";
    EXPECT_EQ(bytes("elc_grid.txt"), before);
    EXPECT_EQ(context->nodeFileLines.lines(), editorLines);

    messages_.texts.clear();
    type(sale_->saleOffPeakFromEdit, "10");
    type(sale_->saleOffPeakEdit, "");
    click(sale_->applySalePriceButton);  // an empty price
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(bytes("elc_grid.txt"), before);

    // A price with a stray character is refused, naming the field.
    messages_.texts.clear();
    type(sale_->saleOffPeakEdit, "1,5");
    click(sale_->applySalePriceButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("1,5"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes("elc_grid.txt"), before);
}

// Every hour box shows each character typed into it key by key; the apply then refuses a
// text that is no hour under the box's own name and writes nothing.
TEST_F(FrontendPowerPanels, SalePriceHourBoxesShowEveryTypedCharacterAndARefusalNamesTheBox) {
    struct Box {
        QLineEdit* edit;
        const char* name;
    };
    const Box boxes[] = {{sale_->saleOffPeakFromEdit, "offpeak price from hour"},
                         {sale_->saleOffPeakToEdit, "offpeak price to hour"},
                         {sale_->saleShoulderFromEdit, "shoulder price from hour"},
                         {sale_->saleShoulderToEdit, "shoulder price to hour"},
                         {sale_->saleShoulder2FromEdit, "shoulder 2 from hour"},
                         {sale_->saleShoulder2ToEdit, "shoulder 2 to hour"}};
    sale_->setPageMode(kPowerNodePage);
    sale_->showPlaced();
    const std::string before = bytes("elc_grid.txt");
    for (const Box& box : boxes) {
        for (const char* typed : {"9.5", "-0.25", "1e-3"}) {
            SCOPED_TRACE(std::string(box.name) + " " + typed);
            const QString shown = box.edit->text();
            box.edit->clear();
            box.edit->setFocus();
            QTest::keyClicks(box.edit, typed);
            EXPECT_EQ(box.edit->text().toStdString(), typed);
            EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
            click(sale_->applySalePriceButton);
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_NE(messages_.texts[0].find(std::string("\"") + box.name + "\""), std::string::npos)
                << messages_.texts[0];
            EXPECT_EQ(bytes("elc_grid.txt"), before);
            messages_.texts.clear();
            box.edit->setText(shown);
        }
    }
}

}  // namespace
}  // namespace hmtest
