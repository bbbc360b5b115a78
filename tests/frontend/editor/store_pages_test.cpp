// What the volume-area, aquifer, demand, routing, loss and discharge modifier, diversion
// and treatment pages show and write for the cases that matter, and that a failed apply
// changes nothing.

#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

#include <fstream>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/aquifer_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/feva_table.h"
#include "frontend/gui/editor/loss_modifier_page.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/gui/editor/treatment_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

TEST(StoreLines, MonthMaskTable) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {4095, "1000000000000"}, {2049, "0100000000001"}, {0, "0000000000000"}, {64, "0000001000000"}};
    for (const auto& [mask, cells] : cases) {
        MonthCells c = MonthCellsFromMask(mask);
        std::string text;
        for (const auto& s : c) text += s;
        EXPECT_EQ(text, cells) << mask;
        EXPECT_EQ(MonthMaskFromCells(c), mask);
    }
    MonthCells all;
    all.fill("1");
    all[0] = "0";
    EXPECT_EQ(MonthMaskFromCells(all), 4095);
}

TEST(StoreLines, AquiferExtraction) {
    EXPECT_DOUBLE_EQ(AquiferFractionShown(500, 1000), 0.5);
    EXPECT_DOUBLE_EQ(AquiferFractionShown(500, 0), 0.0);
    EXPECT_EQ(AquiferExtractionLine(0.5, 1000, 4), "500;3;");
    EXPECT_EQ(AquiferExtractionLine(0, 1000, 4), "0;0;");
    EXPECT_EQ(AquiferExtractionLine(0, 1000, 0), "0;0;");
    EXPECT_THROW(AquiferExtractionLine(0.5, 1000, 11), hm::ConversionError);
    EXPECT_THROW(AquiferExtractionLine(0.5, 1000, 0), hm::ConversionError);
    // A new set keeps the stored kilolitres.
    EXPECT_EQ(AquiferLineWithSet("500;3;", 6), "500;5;");
    EXPECT_EQ(AquiferLineWithSet(" 250 ;0;", 10), "250;9;");
    EXPECT_EQ(AquiferLineWithSet("0;0;", 6), "0;0;");
    EXPECT_EQ(AquiferLineWithSet("", 6), "0;0;");
    EXPECT_THROW(AquiferLineWithSet("500;3;", 0), hm::ConversionError);
}

TEST(FevaDrawing, FilesOfEveryShapeDrawWithoutError) {
    TempDir dir;
    auto write = [&dir](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return dir.path() / name;
    };
    FevaDrawing d = LoadFevaDrawing(write("a.txt", "*FEVA\nx\nml,m,megalitre,ha\n3\n0,1,0,5\n0,1,120.4,6\n0,1,250.6,7\n"));
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.volumeUnit, "megalitre");
    EXPECT_EQ(d.areaUnit, "ha");
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_FLOAT_EQ(d.rows[2].volume, 250.6f);
    // A byte-order mark and CR line ends draw the same table.
    const FevaDrawing marked = LoadFevaDrawing(
        write("m.txt", std::string(hm::kByteOrderMark) + "*FEVA\rx\rml,m,megalitre,ha\r3\r0,1,0,5\r0,1,120.4,6\r0,1,250.6,7\r"));
    EXPECT_EQ(marked.areaUnit, "ha");
    ASSERT_EQ(marked.rows.size(), 3u);
    EXPECT_FLOAT_EQ(marked.rows[2].volume, 250.6f);
    EXPECT_FALSE(LoadFevaDrawing(write("b.txt", "")).found);
    EXPECT_TRUE(LoadFevaDrawing(write("c.txt", "*feva\n")).rows.empty());
    EXPECT_EQ(LoadFevaDrawing(write("d.txt", "*feva\nx\nml,m,ml,ha\n5\n0,1,2,3\n0,1\n")).rows.size(), 1u);
    EXPECT_TRUE(LoadFevaDrawing(write("e.txt", "*feva\nx\nml\n-2\n0,1,2,3\n")).rows.empty());
    EXPECT_TRUE(LoadFevaDrawing(write("f.txt", "*feva\nx\nml\nabc\n0,1,2,3\n")).rows.empty());
    std::string many = "my feva table\nx\nml,m,ml,ha\n30\n";
    for (int i = 0; i < 30; ++i) many += "0,0," + std::to_string(i) + ",1\n";
    EXPECT_EQ(LoadFevaDrawing(write("g.txt", many)).rows.size(), 20u);
    EXPECT_FALSE(LoadFevaDrawing(dir.path() / "missing.txt").found);
}

class FrontendStorePages : public JunctionEditorTest {
protected:
    void openTool(const std::string& file, const char* tool) {
        open(file);
        click(nodeEditor->toolButton(tool));
    }
    std::string line(const std::string& file, std::size_t i) { return lines(file)[i]; }
};

TEST_F(FrontendStorePages, DiversionOptionsMonthsAndLimits) {
    unitFactorsOne();
    DiversionPage* p = nodeEditor->diversionPage;
    struct Case {
        const char* file;
        std::function<void()> edit;
        std::map<int, std::string> expected;
    };
    const Case cases[] = {
        {"st_res.txt", [p] { click(p->offStreamRadio); click(p->downstreamLimitCheck); },
         {{7, "153"}, {33, "3"}, {38, "0"}}},
        {"st_off.txt", [p] { click(p->onStreamRadio); click(p->downstreamLimitCheck); }, {{7, "105"}, {33, "2"}}},
        {"st_tank.txt", [p] { click(p->offStreamRadio); }, {{7, "102"}, {33, "1"}}},
        {"dv_w.txt",
         [p] { click(p->downstreamLimitCheck); type(p->salinityLimitEdit, "700"); type(p->qualityLimitEdit, "12"); },
         {{33, "3"}, {24, "700"}, {25, "12"}, {40, ""}, {7, "155"}}},
        // A fraction in a whole-number field is refused: nothing is written.
        {"dv_w.txt", [p] { type(p->salinityLimitEdit, "800"); type(p->qualityLimitEdit, "12.7"); },
         {{24, "5000"}, {25, "5"}}},
        {"st_res.txt", [p] { type(p->fractionEdit, "1.7"); },
         {{37, "1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;"}}},
        // Texts that are no numbers refuse the apply: the line stays as it was.
        {"st_res.txt", [p] { type(p->fractionEdit, "0.45;"); type(p->fractionMonths[0], "x"); },
         {{37, "1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;"}}},
        // A rate typed with more decimals than the page writes is written as typed.
        {"st_tank.txt", [p] { type(p->maxRateEdit, "2.46"); },
         {{35, "2.46;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;1.000;"}}},
        {"st_res.txt", [p] { p->toggleMonth(1); p->toggleMonth(12); }, {{34, "2049"}}},
        {"st_res.txt", [p] { p->toggleMonth(3); p->toggleMonth(3); }, {{34, "0"}}},
        {"st_res.txt", [p] { p->toggleMonth(5); p->toggleMonth(0); }, {{34, "4095"}}},
        // A month cell takes 0 or 1: another value typed in it refuses the apply.
        {"st_res.txt",
         [p] {
             p->toggleMonth(1);
             p->monthTable->item(0, 2)->setText("2");
         },
         {{34, "4095"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeLines(project_ / "st_res.txt", reservoirLines());
        writeLines(project_ / "st_off.txt", offstreamLines());
        writeLines(project_ / "st_tank.txt", tankLines());
        writeLines(project_ / "dv_w.txt", weirLines());
        openTool(c.file, "TBdivert");
        c.edit();
        click(p->applyButton);
        for (const auto& [l, text] : c.expected)
            if (static_cast<std::size_t>(l) < lines(c.file).size()) {
                EXPECT_EQ(line(c.file, l), text) << "line " << l;
            }
        messages_.texts.clear();
    }
    // The weir's own line 40 does not exist: nothing was written past its lines.
    EXPECT_EQ(lines("dv_w.txt").size(), weirLines().size());
}

TEST_F(FrontendStorePages, TreatmentPlantWetlandAndBore) {
    unitFactorsOne();
    TreatmentPage* p = nodeEditor->treatmentPage;
    openTool("tp_t.txt", "TBtreat");
    EXPECT_EQ(p->plantCapacityEdit->text(), "400.0");
    EXPECT_EQ(p->desalinateFromEdit->text(), "3000");
    type(p->maxIntakeQualityEdit, "18");
    EXPECT_EQ(p->fromQualityEdit->text(), "18");
    click(p->desalinationCheck);
    type(p->desalinationEfficiencyEdit, "0.9");
    type(p->plantEfficiencyEdit, "1");
    click(p->applyButton);
    EXPECT_EQ(line("tp_t.txt", 31), "18");
    EXPECT_EQ(p->maxIntakeQualityEdit->text(), "18");
    EXPECT_EQ(line("tp_t.txt", 35), "1");
    EXPECT_EQ(line("tp_t.txt", 8), "21");  // the icon is the node's own, not written
    EXPECT_EQ(line("tp_t.txt", 30), "0.9;1:");

    const std::vector<std::string> wet = lines("st_wet.txt");
    openTool("st_wet.txt", "TBtreat");
    EXPECT_EQ(p->fromQualityEdit->text(), "8");
    EXPECT_EQ(p->toQualityEdit->text(), "2");
    EXPECT_TRUE(p->supplySequenceEdit->isHidden());
    // A mixing share beyond 1 (or below 0) is refused under its caption, never cut to it.
    type(p->mixingEdit, "1.5");
    click(p->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Water mixing parameter\""), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(lines("st_wet.txt"), wet);
    messages_.texts.clear();
    type(p->mixingEdit, "0.25");
    type(p->fromQualityEdit, "9");
    click(p->applyButton);
    std::vector<std::string> after = lines("st_wet.txt");
    EXPECT_EQ(after[35], "0.25");
    EXPECT_EQ(after[48], "9");
    EXPECT_EQ(after[46], wet[46]);  // the initial salinity stays
    for (std::size_t i = 0; i < wet.size(); ++i)
        if (i != 35 && i != 48) {
            EXPECT_EQ(after[i], wet[i]) << "line " << i;
        }
    openTool("st_wet.txt", "TBtreat");
    type(p->mixingEdit, "-0.3");
    click(p->applyButton);
    EXPECT_EQ(line("st_wet.txt", 35), "0.25");
    EXPECT_EQ(messages_.texts.size(), 1u);
    messages_.texts.clear();

    openTool("st_aq.txt", "TBtreat");
    EXPECT_TRUE(p->plantPanel->isHidden());
    EXPECT_EQ(p->fromQualityLabel->text(), "Treatment will occur from code");
    // A bore's codes beyond 0..20, and a water code above the highest accepted, are refused
    // under their captions, never cut to the bound.
    const std::vector<std::string> bore = lines("st_aq.txt");
    type(p->fromQualityEdit, "25");
    type(p->toQualityEdit, "2");
    click(p->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("beyond the largest"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(lines("st_aq.txt"), bore);
    messages_.texts.clear();
    type(p->fromQualityEdit, "6");
    type(p->toQualityEdit, "9");
    click(p->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(lines("st_aq.txt"), bore);
    messages_.texts.clear();
    type(p->toQualityEdit, "5");
    click(p->applyButton);
    EXPECT_EQ(line("st_aq.txt", 41), "6");
    EXPECT_EQ(line("st_aq.txt", 44), "5");

    openTool("tp_t.txt", "TBtreat");
    EXPECT_EQ(p->fromQualityLabel->text(), "Quality Code will be reduced");
    EXPECT_FALSE(p->supplySequenceEdit->isHidden());
    messages_.texts.clear();
}

TEST_F(FrontendStorePages, RoutingLinesAndFactors) {
    unitFactorsOne();
    RoutingPage* p = nodeEditor->routingPage;
    // The rate's caption follows the project's hourly models (the main window's "Run 1
    // hour models").
    for (bool hourly : {true, false}) {
        projectModel->setHourlyModels(hourly);
        openTool("ct_r.txt", "TBsurcharge");
        EXPECT_EQ(p->timeStepLabel->text(), hourly ? "/ hour" : "/ day");
    }
    openTool("ct_r.txt", "TBsurcharge");
    EXPECT_TRUE(p->storeFunctionRadio->isChecked());
    click(p->outflowFunctionRadio);
    type(p->rf1Edit, "0.5");
    type(p->rf2Edit, "1.2");
    p->rf3Edit->setText("10");
    type(p->delayEdit, "3");
    click(p->applyButton);
    // Each field typed is written as typed; RF1 typed as stored keeps its stored text.
    EXPECT_EQ(line("ct_r.txt", 32), "6,0.500,1.2,10,3:");

    // A delay beyond a day's 23 hours stays as typed and is refused by its caption.
    openTool("ct_r.txt", "TBsurcharge");
    type(p->delayEdit, "30");
    messages_.texts.clear();
    click(p->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0].rfind("\"Time Delay\" (30) is beyond", 0), 0u) << messages_.texts[0];
    EXPECT_EQ(line("ct_r.txt", 32), "6,0.500,1.2,10,3:");
    EXPECT_EQ(p->delayEdit->text(), "30");
    messages_.texts.clear();
    type(p->delayEdit, "23");
    click(p->applyButton);
    // A typed value is written whole, with no trailing zeros.
    EXPECT_EQ(line("ct_r.txt", 32), "6,0.500,1.2,10,23:");

    setFactor(kDrainageFlow, "4");
    openTool("ct_r.txt", "TBsurcharge");
    click(p->storeFunctionRadio);
    type(p->rf2Edit, "0.5");
    type(p->rf1Edit, "3");
    p->rf3Edit->setText("8");
    click(p->applyButton);
    EXPECT_EQ(line("ct_r.txt", 32), "1,1.5,0.5,2,23:");
    // RF3 of method 1 survives repeated opening and applying at any flow factor.
    setFactor(kDrainageFlow, "10");
    for (int i = 0; i < 3; ++i) {
        openTool("ct_r.txt", "TBsurcharge");
        EXPECT_EQ(p->rf3Edit->text(), "20.000");
        click(p->applyButton);
    }
    EXPECT_EQ(line("ct_r.txt", 32), "1,1.5,0.5,2,23:");

    // A dam: delay not shown, FEVA note shown.
    openTool("st_res.txt", "TBsurcharge");
    EXPECT_FALSE(p->fevaNoteLabel->isHidden());
    EXPECT_FALSE(p->delayEdit->isEnabled());
    const std::string damRouting = line("st_res.txt", 32);
    click(p->noRoutingRadio);
    click(p->applyButton);
    // The method alone changes: the factors nobody typed keep their stored text.
    EXPECT_EQ(line("st_res.txt", 32), "0" + damRouting.substr(damRouting.find(',')));
    // A line stored without a delay gains none: choosing a method changes the method alone.
    writeLines(project_ / "st_res.txt", reservoirLines({{32, "0,0,0,0:"}}));
    openTool("st_res.txt", "TBsurcharge");
    click(p->storeFunctionRadio);
    click(p->applyButton);
    EXPECT_EQ(line("st_res.txt", 32), "1,0,0,0:");
    // "environment" opens the loss and discharge modifier page.
    openTool("jn_split.txt", "TBsurcharge");
    EXPECT_TRUE(nodeEditor->lossModifierPage->isVisible());
    EXPECT_FALSE(p->isVisible());
    messages_.texts.clear();
}

TEST_F(FrontendStorePages, LossAndDischargeModifierOptions) {
    unitFactorsOne();
    LossModifierPage* p = nodeEditor->lossModifierPage;
    openTool("jn_split.txt", "TBsurcharge");
    EXPECT_TRUE(p->groundwaterSplitCheck->isChecked());
    EXPECT_TRUE(p->routingMethodChecks[0]->isChecked());
    EXPECT_TRUE(p->splitIconRadio->isChecked());
    click(p->includeLossCheck);
    // A loss factor takes a sign as it is typed; a letter beeps and is typed, with no box.
    const QString shownLoss = p->lossEdits[3]->text();
    p->lossEdits[3]->clear();
    QTest::keyClicks(p->lossEdits[3], "-3x");
    EXPECT_EQ(p->lossEdits[3]->text(), "-3x");
    EXPECT_EQ(p->lossEdits[3]->toolTip(), "Non-numeric input!!");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    p->lossEdits[3]->setText(shownLoss);
    type(p->baseEvapAreaEdit, "3.14");
    click(p->acceptButton);
    EXPECT_EQ(line("jn_split.txt", 24), "13");
    EXPECT_EQ(line("jn_split.txt", 21), "3.14");  // as typed, though the page shows one decimal
    EXPECT_EQ(line("jn_split.txt", 8), "18");

    openTool("jn_conf2.txt", "TBsurcharge");
    EXPECT_TRUE(p->confluenceRoutingCheck->isChecked());
    EXPECT_TRUE(p->routingMethodChecks[1]->isChecked());
    click(p->routingMethodChecks[2]);
    type(p->routingFactor2Edit, "0.005");
    click(p->gaugeIconRadio);
    click(p->acceptButton);
    EXPECT_EQ(line("jn_conf2.txt", 24), "34");
    EXPECT_EQ(line("jn_conf2.txt", 32).substr(0, 2), "6,");
    EXPECT_NE(line("jn_conf2.txt", 32).find(",1.000,"), std::string::npos) << line("jn_conf2.txt", 32);
    EXPECT_EQ(line("jn_conf2.txt", 8), "22");
    EXPECT_EQ(line("jn_conf2.txt", 19), "3");
    EXPECT_EQ(projectModel->nodeTable()[4]->IconIndex, 22);

    // Neither node option: the old word stays and only the loss bit follows the box.
    writeLines(project_ / "jn_x.txt", splitterLines({{24, "64"}, {32, "8,1.000,2.000,3.000,0.0:"}}));
    openTool("jn_x.txt", "TBsurcharge");
    EXPECT_FALSE(p->groundwaterSplitCheck->isChecked());
    EXPECT_FALSE(p->confluenceRoutingCheck->isChecked());
    for (QCheckBox* b : p->routingMethodChecks) b->setChecked(false);
    click(p->includeLossCheck);
    click(p->acceptButton);
    EXPECT_EQ(line("jn_x.txt", 24), "68");
    EXPECT_EQ(line("jn_x.txt", 32), "8,1.000,2.000,3.000,0.0:");
    EXPECT_EQ(line("jn_x.txt", 5), "splitter");
    messages_.texts.clear();

    // A node that routes nothing (or ticks no method) writes no routing line: its routing
    // fields take no typing until routing and a method using them are ticked, and then an
    // edit reaches the file.
    for (const char* word : {"8", "2"}) {
        SCOPED_TRACE(word);
        writeLines(project_ / "jn_y.txt", splitterLines({{24, word}, {32, "1,1.000,2.000,3.000,0.0:"}}));
        openTool("jn_y.txt", "TBsurcharge");
        for (QLineEdit* e : {p->routingFactor1Edit, p->routingFactor2Edit, p->routingFactor3Edit, p->timeDelayEdit})
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        click(p->confluenceRoutingCheck);
        click(p->routingMethodChecks[2]);
        ASSERT_TRUE(p->routingFactor2Edit->isEnabled());
        ASSERT_TRUE(p->timeDelayEdit->isEnabled());
        type(p->routingFactor2Edit, "4");
        click(p->acceptButton);
        EXPECT_EQ(line("jn_y.txt", 32), "6,1.000,4,3.000,0.0:");  // the typed RF2 whole, the rest as stored
    }
    messages_.texts.clear();
}

TEST_F(FrontendStorePages, ListLinesOfTheTemplatesAreReadAsTheirPagesAndTheEngineReadThem) {
    unitFactorsOne();
    const std::filesystem::path templates = std::filesystem::path(HM_EXAMPLES) / "data" / "files";
    struct Case {
        const char* file;
        const char* templateFile;
        const char* tool;
        QPushButton* apply;
    };
    const Case cases[] = {
        {"st_wet.txt", "wet_base.txt", "TBtreat", nodeEditor->treatmentPage->applyButton},
        {"st_ext.txt", "ext_base.txt", "TBvolume", nodeEditor->storagePage->applyButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateFile);
        std::vector<std::string> node = linesOf(templates / c.templateFile);
        node[0] = lines(c.file)[0];
        writeLines(project_ / c.file, node);
        openTool(c.file, c.tool);
        click(c.apply);
        // No field of the template is a list where the page reads one number.
        expectNoMessages();
        const std::vector<std::string> after = lines(c.file);
        ASSERT_EQ(after.size(), node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            if (after[i] == node[i]) continue;
            // A number may be rewritten in another form; no value may change.
            const std::vector<std::string> was = SplitFields(node[i]);
            const std::vector<std::string> now = SplitFields(after[i]);
            ASSERT_EQ(now.size(), was.size()) << "line " << i << ": " << node[i] << " became " << after[i];
            for (std::size_t k = 0; k < was.size(); ++k) {
                if (now[k] == was[k]) continue;
                const auto a = hm::tryStrToFloat(was[k]);
                const auto b = hm::tryStrToFloat(now[k]);
                ASSERT_TRUE(a && b) << "line " << i << ": " << node[i] << " became " << after[i];
                EXPECT_DOUBLE_EQ(*b, *a) << "line " << i;
            }
        }
    }
    // The wetland's improvement rate leads its list; the further values stay.
    writeLines(project_ / "st_wet.txt", wetlandLines({{33, "0.3,4,5:"}}));
    openTool("st_wet.txt", "TBtreat");
    EXPECT_EQ(nodeEditor->treatmentPage->qualityImprovementEdit->text(), "0.3");
    type(nodeEditor->treatmentPage->qualityImprovementEdit, "0.5");
    click(nodeEditor->treatmentPage->applyButton);
    EXPECT_EQ(line("st_wet.txt", 33), "0.5,4,5:");
}

TEST_F(FrontendStorePages, LossPageNumbersAreCheckedAsTheyAreTyped) {
    unitFactorsOne();
    LossModifierPage* p = nodeEditor->lossModifierPage;
    openTool("jn_split.txt", "TBsurcharge");
    messages_.texts.clear();
    std::vector<QLineEdit*> edits{p->routingFactor1Edit, p->routingFactor2Edit, p->routingFactor3Edit,
                                  p->timeDelayEdit,      p->baseEvapAreaEdit,   p->areaFactorEdit};
    edits.insert(edits.end(), p->splitEdits.begin(), p->splitEdits.end());
    edits.insert(edits.end(), p->lossEdits.begin(), p->lossEdits.end());
    click(p->routingMethodChecks[1]);  // the routing factors take typing only when a method uses them
    ASSERT_TRUE(p->routingFactor1Edit->isEnabled());
    QSignalSpy refused(&nodeEditor->keyCheck(), &NumericKeyCheck::refused);
    for (QLineEdit* e : edits) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->clear();
        // A text set by the page is not checked; a typed character that is no digit beeps
        // and is typed, with its reason in the tip and no message box.
        e->setText("x");
        EXPECT_EQ(refused.count(), 0);
        e->clear();
        QTest::keyClicks(e, "1.5");
        EXPECT_EQ(refused.count(), 0);
        QTest::keyClicks(e, "x.");
        EXPECT_EQ(e->text(), "1.5x.");
        EXPECT_EQ(refused.count(), 2);
        EXPECT_EQ(e->toolTip(), "Too many decimal points!!");
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        refused.clear();
    }
}

TEST_F(FrontendStorePages, VolumeAreaFactorsAndFevaTables) {
    unitFactorsOne();
    setFactor(kDams, "0.001");
    setFactor(kStoreArea, "0.0001");
    VolumeAreaPage* p = nodeEditor->volumeAreaPage;
    writeLines(project_ / "st_res.txt", reservoirLines({{29, "0;1000;1;500;0;1;2000;"}, {22, "5000"}}));
    openTool("st_res.txt", "TBvolarea");
    const char* shown[] = {"100.0000", "1.0000", "0.0500", "0.0000", "1.0000", "2.0000"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p->factorEdits[static_cast<std::size_t>(i)]->text(), shown[i]) << i;
    }
    EXPECT_EQ(p->xRangeEdit->text(), "5.00");
    EXPECT_TRUE(p->powerFunctionRadio->isChecked());
    EXPECT_EQ(p->curve->count(), 21);
    click(p->applyButton);
    EXPECT_EQ(line("st_res.txt", 29), "0;1000;1;500;0;1;2000;");

    // A factor of 30000 is written in plain decimals.
    unitFactorsOne();
    openTool("st_res.txt", "TBvolarea");
    type(p->factorEdits[0], "30000");
    click(p->applyButton);
    EXPECT_EQ(line("st_res.txt", 29), "0;30000;1;500;0;1;2000;");
    expectNoMessages();

    // A tank's third factor is not converted; its curve is drawn in square metres.
    setFactor(kStoreArea, "0.0001");
    writeLines(project_ / "st_tank.txt", tankLines({{29, "0;1000;1;500;0;1;2000;"}, {22, "5000"}}));
    openTool("st_tank.txt", "TBvolarea");
    EXPECT_EQ(p->factorEdits[0]->text(), "0.1000");
    EXPECT_EQ(p->factorEdits[2]->text(), "500.0000");
    EXPECT_EQ(p->xRangeEdit->text(), "5000.00");

    // FEVA tables: the choice writes line 14, line 29 from its first separator on, and
    // bit 8 of line 17; every shape of file draws without a message. A table found nowhere is
    // refused under the choice's caption: nothing is written and the page stays open.
    unitFactorsOne();
    std::ofstream(project_ / "table.fev", std::ios::binary) << "*FEVA\nx\nml,m,kl,m2\n3\n0,1,0,5\n0,1,120.4,6\n0,1,250.6,7\n";
    std::ofstream(project_ / "empty.fev", std::ios::binary) << "";
    std::ofstream(project_ / "short.fev", std::ios::binary) << "*feva\nx\nml,m,kl,m2\n9\n0,1,2,3\n";
    for (const char* f : {"missing.fev", "table.fev", "empty.fev", "short.fev"}) {
        SCOPED_TRACE(f);
        writeLines(project_ / "st_res.txt", reservoirLines());
        openTool("st_res.txt", "TBvolarea");
        p->chooseFevaFile = [this, f] { return (project_ / f).string(); };
        click(p->findChild<QPushButton*>("Binfeva"));
        EXPECT_EQ(nodeEditor->routingPage->fevaFileEdit->text().toStdString(), (project_ / f).string());
        click(p->fevaRadio);
        if (std::string(f) == "table.fev") {
            EXPECT_EQ(p->curve->count(), 3);
            EXPECT_EQ(p->xRangeEdit->text(), "251.00");
        }
        click(p->applyButton);
        if (std::string(f) == "missing.fev") {
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(messages_.texts[0], "\"FEVA file\" needs a FEVA file, and \"" + (project_ / f).string() +
                                              "\" is found in neither the project folder nor the run folder - nothing "
                                              "was changed");
            EXPECT_EQ(lines("st_res.txt"), reservoirLines());
            EXPECT_TRUE(p->isVisible());
            messages_.texts.clear();
            continue;
        }
        EXPECT_EQ(line("st_res.txt", 14), (project_ / f).string());
        EXPECT_EQ(line("st_res.txt", 29), "2;2;0.5;0;0;1;0;");
        EXPECT_EQ(line("st_res.txt", 17), "8;0;");
        messages_.texts.clear();
    }
    // Back to the power function: bit 8 leaves line 17.
    openTool("st_res.txt", "TBvolarea");
    EXPECT_TRUE(p->fevaRadio->isChecked());
    click(p->powerFunctionRadio);
    click(p->applyButton);
    EXPECT_EQ(line("st_res.txt", 17), "0;0;");
    messages_.texts.clear();
}

// An edited factor of the power function is stored converted with the exponents the file
// holds after the apply: an exponent left as shown keeps its bytes, a stored 0 (shown as
// stored) included, and the edited factor is converted with that 0.
TEST_F(FrontendStorePages, VolumeAreaEditConvertsWithTheFileExponent) {
    unitFactorsOne();
    setFactor(kDams, "0.001");
    setFactor(kHouseTanks, "0.01");
    setFactor(kStoreArea, "0.0001");
    VolumeAreaPage* p = nodeEditor->volumeAreaPage;
    struct Case {
        const char* file;
        std::vector<std::string> lines;
        std::size_t factor;     // the factor typed into, 0 to 5
        std::size_t exponent;   // the exponent it is converted with, stored as 0
        const char* typed;
        LineChanges expected;   // the lines the apply changes
    };
    const Case cases[] = {
        // 50 / 0.0001 (an exponent of 1 would give 50 x 0.001 / 0.0001 = 500).
        {"st_res.txt", reservoirLines({{29, "0;1000;0;500;0;1;2000;"}}), 0, 1, "50",
         {{29, "0;500000;0;500;0;1;2000;"}}},
        {"st_res.txt", reservoirLines({{29, "0;1000;1;500;2;0;2000;"}}), 3, 4, "3",
         {{29, "0;1000;1;500;30000;0;2000;"}}},
        {"st_wet.txt", wetlandLines({{29, "0;0.5;0;100;0;1;0;"}}), 0, 1, "4", {{29, "0;40000;0;100;0;1;0;"}}},
        // Each factor of an in-stream reach has a line of its own.
        {"is_stream.txt", instreamLines({{27, "0"}}), 0, 1, "5", {{26, "50000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " factor " + std::to_string(c.factor + 1));
        writeLines(project_ / c.file, c.lines);
        openTool(c.file, "TBvolarea");
        ASSERT_TRUE(p->powerFunctionRadio->isChecked());
        EXPECT_EQ(p->factorEdits[c.exponent]->text(), "0.0000");
        type(p->factorEdits[c.factor], c.typed);
        click(p->applyButton);
        expectNoMessages();
        EXPECT_EQ(lines(c.file), withChanges(c.lines, c.expected));
        // Every other line keeps its bytes, the exponent's with them.
        writeLines(project_ / "expected.txt", withChanges(c.lines, c.expected));
        EXPECT_EQ(bytes(c.file), bytes("expected.txt"));
    }
}

TEST_F(FrontendStorePages, AquiferPagesKeepTheExtractionLine) {
    unitFactorsOne();
    setFactor(kAquifer, "0.001");
    writeLines(project_ / "st_aq.txt", aquiferLines({{22, "1000"}, {31, "500;3;"}}));
    DemandPage* d = nodeEditor->demandPage;
    for (int i = 0; i < 3; ++i) {
        openTool("st_aq.txt", "TBdemand");
        EXPECT_EQ(d->internalUseEdit->text(), "0.50");
        EXPECT_EQ(d->useSetEdit->text(), "4");
        // The aquifer's line holds no spill: neither spill choice nor the spill salinity shows.
        for (QWidget* w : std::initializer_list<QWidget*>{d->spillInsteadCheck, d->spillIfSaltyCheck, d->spillSalinityEdit})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(d->fillRateButton->text(), "Aquifer Recharge Rate");
        click(d->applyButton);
        EXPECT_EQ(line("st_aq.txt", 31), "500;3;");
    }
    // The set's arrows step from the set shown.
    openTool("st_aq.txt", "TBdemand");
    d->useSetSpin->stepUp();
    EXPECT_EQ(d->useSetEdit->text(), "5");
    click(d->applyButton);
    EXPECT_EQ(line("st_aq.txt", 31), "500;4;");
    openTool("st_aq.txt", "TBdemand");
    type(d->internalUseEdit, "0.25");
    type(d->useSetEdit, "2");
    click(d->applyButton);
    EXPECT_EQ(line("st_aq.txt", 31), "250;1;");
    openTool("st_aq.txt", "TBdemand");
    type(d->internalUseEdit, "0.25");
    type(d->useSetEdit, "12");
    click(d->applyButton);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(line("st_aq.txt", 31), "250;1;");
    messages_.texts.clear();
    // A store opened afterwards shows its own filling-rate caption again.
    openTool("st_res.txt", "TBdemand");
    EXPECT_EQ(d->fillRateButton->text(), "Set maximum filling rate");
    EXPECT_TRUE(d->fillLevelsButton->isEnabled());

    // The aquifer page: recharge boxes act as one choice; fractions held to 0..1.
    AquiferPage* a = nodeEditor->aquiferPage;
    openTool("st_aq.txt", "TBvolarea");
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(a->noRechargeCheck->isChecked());
    click(a->managedRechargeCheck);
    EXPECT_FALSE(a->noRechargeCheck->isChecked());
    // A fraction beyond 0..1 is refused under its caption, never cut to it.
    const std::vector<std::string> storedAquifer = lines("st_aq.txt");
    type(a->rechargeFractionEdit, "1.5");
    type(a->naturalRechargeEdit, "2");
    click(a->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Recharge Fraction (RF)\""), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(lines("st_aq.txt"), storedAquifer);
    messages_.texts.clear();
    type(a->rechargeFractionEdit, "1");
    type(a->wetnessReductionEdit, "0");
    click(a->applyButton);
    EXPECT_EQ(line("st_aq.txt", 33), "1,0.000,1,0.000,1.000,2.000");
    EXPECT_EQ(line("st_aq.txt", 24), "2000");
    expectNoMessages();
}

TEST_F(FrontendStorePages, DemandArrangements) {
    unitFactorsOne();
    DemandPage* d = nodeEditor->demandPage;
    // An aquifer's page first, which hides the spill controls a store's shows.
    writeLines(project_ / "st_aq.txt", aquiferLines({}));
    openTool("st_aq.txt", "TBdemand");
    writeLines(project_ / "st_res.txt", reservoirLines({{31, "0.25,3,1,0,0"}}));
    openTool("st_res.txt", "TBdemand");
    EXPECT_EQ(d->internalUseEdit->text(), "0.25");
    EXPECT_EQ(d->useSetEdit->text(), "3");
    d->useSetSpin->stepDown();  // from the set shown
    EXPECT_EQ(d->useSetEdit->text(), "2");
    EXPECT_TRUE(d->spillInsteadCheck->isChecked());
    EXPECT_FALSE(d->spillIfSaltyCheck->isChecked());
    EXPECT_EQ(d->spillSalinityEdit->text(), "0");  // the node's own spill salinity
    for (QWidget* w : std::initializer_list<QWidget*>{d->spillInsteadCheck, d->spillIfSaltyCheck, d->spillSalinityEdit})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // A line without a spill salinity shows none and writes none.
    writeLines(project_ / "st_res.txt", reservoirLines({{31, "0.1"}}));
    openTool("st_res.txt", "TBdemand");
    EXPECT_EQ(d->useSetEdit->text(), "0");
    EXPECT_EQ(d->spillSalinityEdit->text(), "");
    EXPECT_FALSE(d->spillInsteadCheck->isChecked());
    click(d->applyButton);
    EXPECT_EQ(line("st_res.txt", 31), "0.1");  // applied as shown: kept as stored

    writeLines(project_ / "in_ind.txt", industryLines({{30, "2,300,1.5"}}));
    openTool("in_ind.txt", "TBdemand");
    EXPECT_TRUE(d->salinityFunction2Radio->isChecked());
    EXPECT_EQ(d->salinityMultiplier1Edit->text(), "300.00");
    EXPECT_TRUE(d->constantAndVaryingRadio->isChecked());
    click(d->varyingDemandRadio);
    click(d->applyButton);
    EXPECT_EQ(line("in_ind.txt", 30), "2,300,1.5");  // its values unchanged: kept as stored
    EXPECT_EQ(line("in_ind.txt", 20), "2");

    openTool("fd_file.txt", "TBdemand");
    EXPECT_TRUE(d->salinityFunction2Radio->isHidden());
    EXPECT_EQ(nodeEditor->nodePage->dataFileEdit->text(), "demand.csv");
    EXPECT_EQ(nodeEditor->nodePage->multiplierEdit->text(), "1.000");
    EXPECT_EQ(d->demandFileEdit->text(), "demand.csv");
    // The page's own file name edit is what the apply stores; the identity page follows it.
    d->demandFileEdit->setText(" my demand.csv ");
    click(d->applyButton);
    EXPECT_EQ(line("fd_file.txt", 10), "my_demand.csv");
    EXPECT_EQ(d->demandFileEdit->text(), "my_demand.csv");
    EXPECT_EQ(nodeEditor->nodePage->dataFileEdit->text(), "my_demand.csv");

    // A type code the page does not serve leaves it shut.
    open("tp_t.txt");
    d->open();
    EXPECT_FALSE(d->isVisible());
    expectNoMessages();
}

TEST_F(FrontendStorePages, AConversionErrorInAnyApplyChangesNothing) {
    unitFactorsOne();
    NodeEditor& e = *nodeEditor;
    struct Case {
        const char* file;
        const char* tool;
        QLineEdit* field;
        QPushButton* apply;
    };
    const Case cases[] = {
        {"st_res.txt", "TBvolarea", e.volumeAreaPage->factorEdits[0], e.volumeAreaPage->applyButton},
        {"st_aq.txt", "TBvolarea", e.aquiferPage->drainingFactorEdit, e.aquiferPage->applyButton},
        {"st_res.txt", "TBdemand", e.demandPage->supplySequenceEdit, e.demandPage->applyButton},
        {"in_ind.txt", "TBdemand", e.demandPage->drainageQualityEdit, e.demandPage->applyButton},
        {"st_res.txt", "TBdivert", e.diversionPage->sumpSizeEdit, e.diversionPage->applyButton},
        {"ct_r.txt", "TBsurcharge", e.routingPage->rf2Edit, e.routingPage->applyButton},
        {"jn_split.txt", "TBsurcharge", e.lossModifierPage->areaFactorEdit, e.lossModifierPage->acceptButton},
        {"tp_t.txt", "TBtreat", e.treatmentPage->supplySequenceEdit, e.treatmentPage->applyButton},
        {"st_wet.txt", "TBvolume", e.storagePage->initialSalinityEdit, e.storagePage->applyButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.tool);
        const std::string before = bytes(c.file);
        openTool(c.file, c.tool);
        const std::vector<std::string> held = e.nodeFileLines.lines();
        type(c.field, ".");
        click(c.apply);
        EXPECT_GE(messages_.texts.size(), 1u);
        EXPECT_EQ(bytes(c.file), before);
        EXPECT_EQ(e.nodeFileLines.lines(), held);
        messages_.texts.clear();
    }
}

TEST_F(FrontendStorePages, NodeBAfterNodeAWritesNothingOfA) {
    unitFactorsOne();
    // B's lines are short of fields: the pages show design values or 0 for them.
    writeLines(project_ / "st_b.txt",
               reservoirLines({{35, "7"}, {36, ""}, {37, "0.5"}, {31, ""}, {30, "1;2"}, {29, "0"}}));
    writeLines(project_ / "st_a.txt",
               reservoirLines({{35, "9.000;2;2;2;2;2;2;2;2;2;2;2;2;"}, {31, "0.5,4,1,1,900"},
                               {30, "2;500;0.7;1.4;0.6;"}, {29, "0;5;0.7;9;0.1;1.5;3;"}}));
    for (const char* tool : {"TBdivert", "TBdemand", "TBvolume", "TBvolarea"}) {
        SCOPED_TRACE(tool);
        openTool("st_a.txt", tool);
        openTool("st_b.txt", tool);
        NodeEditor& e = *nodeEditor;
        QPushButton* apply = std::string(tool) == "TBdivert"   ? e.diversionPage->applyButton
                             : std::string(tool) == "TBdemand" ? e.demandPage->applyButton
                             : std::string(tool) == "TBvolume" ? e.storagePage->applyButton
                                                               : e.volumeAreaPage->applyButton;
        click(apply);
        const std::vector<std::string> b = lines("st_b.txt");
        EXPECT_EQ(b[35], "7");  // applied as shown: kept as stored
        for (const char* a : {"9.000", "0.5,4", "500", ";5;", "0.7"})
            for (std::size_t l : {29, 30, 31, 35}) {
                EXPECT_EQ(b[l].find(a), std::string::npos) << l << ": " << b[l];
            }
        messages_.texts.clear();
    }
}

TEST_F(FrontendStorePages, IndustryFactorAndDistributionButtons) {
    unitFactorsOne();
    DemandPage* d = nodeEditor->demandPage;
    writeLines(project_ / "in_ind.txt",
               industryLines({{24, "0.5,0.6,0.7,0.8,0.9,1.0,1.0,0.9,0.8,0.7,0.6,0.5"}, {21, "3"}}));
    openTool("in_ind.txt", "TBdemand");
    click(d->cropFactorsButton);
    MonthlyValuePanel* months = nodeEditor->monthlyValuePanel;
    EXPECT_TRUE(months->isVisible());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(months->titleLabel->text(), "Crop Usage Factors");
    EXPECT_EQ(months->currentUse, 2);
    EXPECT_TRUE(months->baseEdit->isHidden());
    EXPECT_EQ(months->monthEdits[0]->text(), "0.5");
    EXPECT_EQ(months->monthEdits[11]->text(), "0.5");
    EXPECT_EQ(months->monthEdits[5]->text(), "1.0");

    openTool("in_ind.txt", "TBdemand");
    click(d->industryDistributionButton);
    DistributionView* dist = nodeEditor->distributionView;
    EXPECT_TRUE(dist->isVisible());
    EXPECT_EQ(dist->setNumberEdit->text(), "3");
    expectNoMessages();
}

TEST_F(FrontendStorePages, StoreAndAquiferDemandDistribution) {
    unitFactorsOne();
    DemandPage* d = nodeEditor->demandPage;
    DistributionView* dist = nodeEditor->distributionView;
    struct Case {
        const char* file;
        const char* lineBefore;
        const char* shownSet;
        const char* chosen;
        const char* lineAfter;  // nullptr: refused, the line stays
    };
    const Case cases[] = {
        {"st_res.txt", "0.10,0,0,0,1000", "0", "4", "0.10,4,0,0,1000"},
        {"st_off.txt", "0.20,2,1", "2", "7", "0.20,7,1"},
        {"st_wet.txt", "0.05", "0", "3", "0.05,3,0"},
        {"st_aq.txt", "500;3;", "4", "6", "500;5;"},
        {"st_aq.txt", "0;0;", "1", "6", "0;0;"},
        {"st_aq.txt", "500;3;", "4", "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.lineBefore + " set " + c.chosen);
        std::vector<std::string> before = lines(c.file);
        before[31] = c.lineBefore;
        writeLines(project_ / c.file, before);
        openTool(c.file, "TBdemand");
        EXPECT_EQ(d->useSetEdit->text().toStdString(), c.shownSet);
        click(d->storeDistributionButton);
        EXPECT_TRUE(dist->isVisible());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(dist->kind(), 0);
        EXPECT_EQ(dist->setNumberEdit->text().toStdString(), c.shownSet);
        type(dist->setNumberEdit, c.chosen);
        click(dist->acceptButton);
        if (c.lineAfter) {
            expectNoMessages();
            EXPECT_EQ(line(c.file, 31), c.lineAfter);
            EXPECT_FALSE(dist->isVisible());
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->useSetEdit->text().toStdString(), c.chosen);
            // The other lines are as they were.
            std::vector<std::string> after = lines(c.file);
            after[31] = c.lineBefore;
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(messages_.texts.size(), 1u);
            messages_.texts.clear();
            EXPECT_EQ(lines(c.file), before);
            EXPECT_TRUE(dist->isVisible());
        }
    }
    // "X" goes back to the page and writes nothing.
    const std::vector<std::string> before = lines("st_res.txt");
    openTool("st_res.txt", "TBdemand");
    click(d->storeDistributionButton);
    type(dist->setNumberEdit, "9");
    click(dist->closeButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(lines("st_res.txt"), before);
    expectNoMessages();

    // Accept takes the use fraction and the spill tick as they stand on the page, not as
    // the file held them, and shows the fraction with two decimals.
    std::vector<std::string> dam = lines("st_res.txt");
    dam[31] = "0.25,2,0,1,800";
    writeLines(project_ / "st_res.txt", dam);
    openTool("st_res.txt", "TBdemand");
    type(d->internalUseEdit, "0.5");
    d->spillInsteadCheck->setChecked(true);
    click(d->storeDistributionButton);
    type(dist->setNumberEdit, "3");
    click(dist->acceptButton);
    expectNoMessages();
    EXPECT_EQ(line("st_res.txt", 31), "0.5,3,1,1,800");
    EXPECT_EQ(d->internalUseEdit->text(), "0.50");
}

}  // namespace
}  // namespace hmtest
