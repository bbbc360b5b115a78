// The catchment pages of the node editor driven offscreen: rural catchment, runoff model
// and catch.txt, runoff salinity, urban runoff, inflow and calibration.

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineSeries>

#include <memory>
#include <set>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_page.h"
#include "platform/core/line_names.h"
#include "platform/core/observed_data.h"
#include "support/engine_setup.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

class FrontendCatchmentPages : public EditorTest {
protected:
    void openLayout(const std::string& file, int number = kListedNumber) {
        open(file, number);
        click(nodeEditor->toolButton("TBlayout"));
    }
    void unitsToBase() {
        for (int q : {kRuralArea, kRainRunoff, kSalinity, kUrbanArea, kDrainageFlow}) setFactor(q, "1");
    }
    std::vector<std::string> catchLines() const { return lines("catch.txt"); }
    void setCatchRow(std::size_t row, const std::string& text) {
        auto c = catchLines();
        c[row] = text;
        writeLines(project_ / "catch.txt", c);
    }
    void expectRefusedUnchanged(const std::string& file, const std::string& fragment) {
        ASSERT_FALSE(messages_.texts.empty());
        EXPECT_NE(messages_.texts.back().find(fragment), std::string::npos) << messages_.texts.back();
        EXPECT_EQ(bytes(file), before_);
    }
    std::string before_;
};

// A node without an observed file shows no kind of reading; a file chosen names one. The
// apply writes the file's line and the flags line's two numbers, each in the flags line as
// it is stored.
TEST_F(FrontendCatchmentPages, ChoosingAnObservedFileKeepsTheFlagsLinesSeparators) {
    writeLines(project_ / "gauge.flo", {"*Gauge;daily;ML/D;", "1,1,1990,5,1"});
    // Each node's observed series is the run's first: no word of a calibration left unrun, and
    // none held by another node.
    const std::size_t seriesLine = hm::RunSeriesLine(projectModel->outputList());
    const std::string gauge = (project_ / "gauge.flo").string();
    struct Case {
        const char* file;
        const char* flags;
        const char* written;
    };
    for (const Case& c : {Case{"dv_weir.txt", "0,0:", "4,1:"}, Case{"ct_rural.txt", "0,1:", "4,1:"},
                          Case{"rs_main.txt", "8;0", "12;1"}}) {
        std::vector<std::string> node = lines(c.file);
        node[17] = c.flags;
        writeLines(project_ / c.file, node);
        ASSERT_TRUE(projectModel->setSettingsLines(seriesLine, {"1," + std::to_string(listedNumber(c.file)) + "39:"}));
        open(c.file);
        click(nodeEditor->toolButton("TBcalibrate"));
        CalibrationPage* page = nodeEditor->calibrationPage;
        EXPECT_FALSE(page->waterRadio->isChecked()) << c.file;
        page->chooseFile = [&gauge] { return QString::fromStdString(gauge); };
        click(page->newFileButton);
        click(page->applyButton);
        node[12] = gauge;
        node[17] = c.written;
        EXPECT_EQ(lines(c.file), node) << c.file;
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// The rural, urban runoff and calibration pages, each made alone over a page context.
class FrontendCatchmentPageAlone : public FrontendCatchmentPages {
protected:
    FrontendCatchmentPageAlone() { pagesAlone_ = true; }
    // Opens a node and the page as the page's button does: the unit factors read again, then
    // the page's opener.
    template <typename P>
    void openOn(P* page, const std::string& file, int number = kListedNumber) {
        open(file, number);
        context->RefreshUnitFactors();
        page->open();
    }
};

TEST_F(FrontendCatchmentPages, RunoffModelPageShowsASet) {
    unitsToBase();
    setCatchRow(3, "2,150,1.5,150,2,0.05,0.2,0.3,10,rfro_local.txt:");
    setCatchRow(4, "6,50,5,2,10,20,1,10,0.9,0.5,0.5,1,1,0,0,0,sdi set:");
    std::vector<std::string> rural = lines("ct_rural.txt");
    rural[21] = "3";
    writeLines(project_ / "ct_rural.txt", rural);
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->runoffModelButton);
    RunoffModelPage* page = nodeEditor->runoffModelPage;
    ASSERT_TRUE(page->isVisible());
    for (int b = 0; b < 15; ++b) EXPECT_EQ(page->modelChecks[static_cast<std::size_t>(b)]->isChecked(), b == 1) << b;
    EXPECT_EQ(page->parameterCountEdit->text(), "8");
    EXPECT_EQ(page->parameterEdits[0]->text(), "150.000");
    EXPECT_EQ(page->parameterEdits[1]->text(), "1.500");
    EXPECT_EQ(page->parameterEdits[7]->text(), "10.000");
    EXPECT_EQ(page->parameterEdits[8]->text(), "0");
    EXPECT_TRUE(page->parameterEdits[8]->isHidden());
    EXPECT_EQ(page->runoffFileEdit->text(), "rfro_local.txt");
    EXPECT_EQ(page->parameterNameLabels[0]->text(), "Soil Moisture Store");

    // A rain factor of 0.5 halves the rain-depth parameters only.
    setFactor(kRainRunoff, "0.5");
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->runoffModelButton);
    EXPECT_EQ(page->parameterEdits[0]->text(), "75.000");
    EXPECT_EQ(page->parameterEdits[2]->text(), "150.000");
    EXPECT_EQ(page->parameterUnitLabels[0]->text().toStdString(), projectModel->unitTexts()[kRainRunoff].shortName);
    EXPECT_EQ(page->parameterUnitLabels[2]->text(), " ");

    // SDI's soil store is a deficit: the starting store's caption says so under SDI alone,
    // for its set shown and for the model picked.
    EXPECT_EQ(page->soilStoreLabel->text(), "Soil Store");
    type(page->setNumberEdit, "4");
    EXPECT_EQ(page->soilStoreLabel->text(), "Soil Deficit");
    click(page->modelChecks[1]);
    EXPECT_EQ(page->soilStoreLabel->text(), "Soil Store");
    type(page->setNumberEdit, "3");
    click(page->modelChecks[5]);
    EXPECT_EQ(page->soilStoreLabel->text(), "Soil Deficit");

    // Typing another set number shows it; the urban set 16 ticks no box.
    type(page->setNumberEdit, "16");
    EXPECT_EQ(page->soilStoreLabel->text(), "Soil Store");
    for (auto* box : page->modelChecks) EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(page->parameterEdits[14]->isHidden());

    // Typed key by key, text on its way to a number (or none) stays as typed, no message.
    for (const char* typed : {"9.5", "-0.25", "1e-3"}) {
        messages_.texts.clear();
        page->setNumberEdit->clear();
        QTest::keyClicks(page->setNumberEdit, typed);
        EXPECT_EQ(page->setNumberEdit->text().toStdString(), typed);
        EXPECT_TRUE(messages_.texts.empty()) << typed << ": " << messages_.texts.front();
    }
}

TEST_F(FrontendCatchmentPages, RunoffModelApplyWritesTheSetAndTheNode) {
    unitsToBase();
    setFactor(kRainRunoff, "2");
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->runoffModelButton);
    RunoffModelPage* page = nodeEditor->runoffModelPage;
    type(page->setNumberEdit, "3");
    click(page->modelChecks[0]);  // HM-1 with its defaults
    EXPECT_TRUE(page->modelChangedLabel->isVisible());
    EXPECT_EQ(page->parameterCountEdit->text(), "12");
    EXPECT_TRUE(page->parameterEdits[12]->isHidden());
    type(page->parameterEdits[0], "300");
    type(page->soilStoreEdit, "26");
    type(page->groundStoreEdit, "10");
    const auto catchBefore = catchLines();
    click(page->applyButton);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    auto c = catchLines();
    // Each value written whole in the file's unit; the parameters the model hides keep theirs.
    EXPECT_EQ(c[3], "1,150,7.5,12.5,0.003,0,0.7,0.05,0.9,0.2,0.015,0,0,0,0,0,rural set 3:");
    for (std::size_t r = 0; r < c.size(); ++r)
        if (r != 3) {
            EXPECT_EQ(c[r], catchBefore[r]) << r;
        }
    auto l = lines("ct_rural.txt");
    EXPECT_EQ(l[21], "3");
    EXPECT_EQ(l[33], "13");
    EXPECT_EQ(l[34], "5");
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(nodeEditor->ruralPage->isVisible());

    // Beyond the parameter table's bound (AWBM's area share A1 of 1.5, V-arid's antecedent
    // switch of 3) the apply is refused under the parameter's caption, nothing written; at
    // the bound it is written; an empty file name writes "none".
    setFactor(kRainRunoff, "1");
    struct Bounded {
        int box;
        std::size_t beyond;  // the parameter typed beyond its bound, from 0
        const char* text;
        const char* atBound;
        std::size_t other;   // another parameter typed beside it
        const char* otherText;
    };
    for (const Bounded& b : {Bounded{3, 3, "1.5", "1", 2, "270"}, Bounded{7, 10, "3", "1", 11, "3"}}) {
        SCOPED_TRACE(b.box);
        openLayout("ct_rural.txt");
        click(nodeEditor->ruralPage->runoffModelButton);
        click(page->modelChecks[static_cast<std::size_t>(b.box - 1)]);
        type(page->parameterEdits[b.beyond], b.text);
        type(page->parameterEdits[b.other], b.otherText);
        page->runoffFileEdit->clear();
        const std::string catchStored = bytes("catch.txt");
        messages_.texts.clear();
        click(page->applyButton);
        ASSERT_EQ(messages_.texts.size(), 1u);
        const std::string caption = fieldName(page->parameterEdits[b.beyond]);
        EXPECT_NE(messages_.texts[0].find("\"" + caption + "\""), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(bytes("catch.txt"), catchStored);
        messages_.texts.clear();
        type(page->parameterEdits[b.beyond], b.atBound);
        click(page->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        const CatchSetRow row = ReadCatchSetRow(catchLines()[3]);
        EXPECT_EQ(row.code, b.box);
        EXPECT_EQ(row.values[b.beyond + 1], std::stof(b.atBound));
        EXPECT_EQ(row.values[b.other + 1], std::stof(b.otherText));
        EXPECT_EQ(row.text, "none");
    }
}

// Every parameter of the runoff model page edited alone and applied: where the apply
// changes catch.txt, the node file, none of whose lines change, is not written again.
TEST_F(FrontendCatchmentPages, RunoffModelApplyOfTheSetAloneLeavesTheNodeFile) {
    const std::string node = bytes("ct_rural.txt");
    const std::string catchText = bytes("catch.txt");
    const auto time = std::filesystem::last_write_time(project_ / "ct_rural.txt");
    int judged = 0;
    for (std::size_t k = 0; k < 15; ++k) {
        writeFile(project_ / "catch.txt", catchText);
        messages_.texts.clear();
        openLayout("ct_rural.txt");
        click(nodeEditor->ruralPage->runoffModelButton);
        QLineEdit* edit = nodeEditor->runoffModelPage->parameterEdits[k];
        if (!edit->isVisible()) continue;
        SCOPED_TRACE(edit->objectName().toStdString() + " '" + edit->text().toStdString() + "'");
        const double shown = edit->text().toDouble();
        type(edit, QString::number(shown == 0.0 ? 0.5 : shown * 0.9, 'g', 6).toStdString().c_str());
        click(nodeEditor->runoffModelPage->applyButton);
        if (!messages_.texts.empty() || bytes("catch.txt") == catchText) continue;
        EXPECT_EQ(bytes("ct_rural.txt"), node);
        EXPECT_EQ(std::filesystem::last_write_time(project_ / "ct_rural.txt"), time);
        ++judged;
    }
    EXPECT_GT(judged, 0);
}

TEST_F(FrontendCatchmentPages, RunoffModelApplyRefusesWhatItMustNotWrite) {
    unitsToBase();
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->runoffModelButton);
    RunoffModelPage* page = nodeEditor->runoffModelPage;
    const std::string catchBefore = bytes("catch.txt");
    before_ = bytes("ct_rural.txt");
    struct Case { const char* set; const char* file; const char* message; };
    const Case cases[] = {{"0", "x", "not a rural runoff set"},  {"16", "x", "not a rural runoff set"},
                          {"20", "x", "not a rural runoff set"}, {"1", "a,b", "RFRO file name"},
                          {"1", "../up:x", "RFRO file name"},
                          {"9.5", "x", "\"Catchment Set\" must be a whole number, not '9.5'"},
                          {"1e-3", "x", "\"Catchment Set\" must be a whole number, not '1e-3'"}};
    for (const auto& c : cases) {
        messages_.texts.clear();
        type(page->setNumberEdit, c.set);
        page->runoffFileEdit->setText(c.file);
        click(page->applyButton);
        expectRefusedUnchanged("ct_rural.txt", c.message);
        EXPECT_EQ(bytes("catch.txt"), catchBefore) << c.set;
        EXPECT_TRUE(page->isVisible());
    }
    // catch.txt and the node file are written together or not at all (an apply that
    // changes both: the set's file name and the soil store).
    type(page->setNumberEdit, "1");
    page->runoffFileEdit->setText("none");
    type(page->soilStoreEdit, "7");
    std::filesystem::create_directory(project_ / "ct_rural.txt.tmp-save");
    messages_.texts.clear();
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "Cant save - ");
    EXPECT_EQ(bytes("catch.txt"), catchBefore);
    EXPECT_FALSE(std::filesystem::exists(project_ / "catch.txt.tmp-save"));
    EXPECT_TRUE(page->isVisible());
}


// A stored set of a model the page shows but the run does not know (12 to 14) is named as the
// page opens; an apply that writes the set with it is refused, and one with a model ticked
// writes that model.
TEST_F(FrontendCatchmentPages, RunoffModelPageNamesAStoredModelTheRunDoesNotKnow) {
    unitsToBase();
    std::vector<std::string> rural = lines("ct_rural.txt");
    rural[21] = "3";
    writeLines(project_ / "ct_rural.txt", rural);
    RunoffModelPage* page = nodeEditor->runoffModelPage;
    for (const int model : {12, 13, 14}) {
        SCOPED_TRACE(model);
        setCatchRow(3, std::to_string(model) + ",150,1.5,150,2,0.05,0.2,0.3,10,0,0,0,0,0,0,0,rfro_local.txt:");
        const std::string catchBefore = bytes("catch.txt");
        before_ = bytes("ct_rural.txt");
        openLayout("ct_rural.txt");
        messages_.texts.clear();
        click(nodeEditor->ruralPage->runoffModelButton);
        const std::string named = "model " + std::to_string(model) + " is no model the run knows - tick a model";
        EXPECT_EQ(messages_.texts, std::vector<std::string>{named});
        messages_.texts.clear();
        type(page->parameterEdits[0], "160");
        click(page->applyButton);
        expectRefusedUnchanged("ct_rural.txt", named);
        EXPECT_EQ(bytes("catch.txt"), catchBefore);
        messages_.texts.clear();
        click(page->modelChecks[1]);
        click(page->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        EXPECT_EQ(ReadCatchSetRow(lines("catch.txt")[3]).code, 2);
    }
}

TEST_F(FrontendCatchmentPages, SalinityPageOfARuralNode) {
    unitsToBase();
    std::vector<std::string> rural = lines("ct_rural.txt");
    rural[24] = "1";
    rural[25] = "3.06;-0.142;1200";
    rural[35] = "2000";
    writeLines(project_ / "ct_rural.txt", rural);
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->salinityModelButton);
    SalinityPage* page = nodeEditor->salinityPage;
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(page->logFunctionRadio->isChecked());
    EXPECT_EQ(page->factor1Edit->text(), "3.060");
    EXPECT_EQ(page->factor2Edit->text(), "-0.142");
    EXPECT_EQ(page->factor3Edit->text(), "1200");
    EXPECT_EQ(page->groundwaterSalinityEdit->text(), "2000");
    EXPECT_EQ(page->curve->count(), 50);
    click(page->applyButton);
    auto l = lines("ct_rural.txt");
    EXPECT_EQ(l[24], "1");
    EXPECT_EQ(l[25], "3.06;-0.142;1200");  // applied as shown: kept as stored
    EXPECT_TRUE(nodeEditor->ruralPage->isVisible());
    EXPECT_FALSE(page->isVisible());

    // Salinity shown ten times finer, depth ten times coarser.
    setFactor(kSalinity, "10");
    setFactor(kRainRunoff, "0.1");
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->salinityModelButton);
    type(page->factor1Edit, "3");
    type(page->factor2Edit, "-0.5");
    type(page->factor3Edit, "12000");
    click(page->applyButton);
    // The stored line has no terminator, and its third field keeps its value: both stay;
    // F1 is written whole, less the offset of the units' log scale.
    EXPECT_EQ(lines("ct_rural.txt")[25], "2.5;-0.5;1200");

    // The constant type stores each factor in the base salinity unit.
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->salinityModelButton);
    page->constantRadio->show();
    page->constantRadio->setChecked(true);
    type(page->factor1Edit, "10");
    type(page->factor2Edit, "20");
    type(page->factor3Edit, "5000");
    click(page->applyButton);
    EXPECT_EQ(lines("ct_rural.txt")[24], "3");
    EXPECT_EQ(lines("ct_rural.txt")[25], "1;2;500");
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->salinityModelButton);
    EXPECT_TRUE(page->constantRadio->isChecked());  // a stored type 3 shows as type 3
    EXPECT_EQ(page->factor3Edit->text(), "5000.000");
}

TEST_F(FrontendCatchmentPages, SalinityApplyChecksEveryNumberFirst) {
    unitsToBase();
    openLayout("ct_rural.txt");
    click(nodeEditor->ruralPage->salinityModelButton);
    SalinityPage* page = nodeEditor->salinityPage;
    before_ = bytes("ct_rural.txt");
    type(page->factor3Edit, "");
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "nothing was changed");
    EXPECT_TRUE(page->isVisible());
    type(page->factor3Edit, "1200");
    type(page->groundwaterSalinityEdit, "");
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "nothing was changed");
    messages_.texts.clear();
    // A text that is no number is refused, naming the field.
    type(page->groundwaterSalinityEdit, "2,000");
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "2,000");

    // A node of no catchment kind: a message and nothing written.
    open("jn_conf.txt");
    nodeEditor->openPanel(*page);
    before_ = bytes("jn_conf.txt");
    click(page->applyButton);
    expectRefusedUnchanged("jn_conf.txt", "nothing was written");
}

TEST_F(FrontendCatchmentPages, SalinityPageOfUrbanAndInflowNodes) {
    unitsToBase();
    std::vector<std::string> urban = urbanNodeLines({{30, "2,500;100;2;"}});
    writeLines(project_ / "ur_estate.txt", urban);
    openLayout("ur_estate.txt", 12);
    click(nodeEditor->urbanRunoffPage->salinityModelButton);
    SalinityPage* page = nodeEditor->salinityPage;
    EXPECT_TRUE(page->mixingFunctionRadio->isChecked());
    EXPECT_EQ(page->factor3Edit->text(), "2");
    click(page->applyButton);
    EXPECT_EQ(lines("ur_estate.txt")[30], "2,500;100;2;");  // applied as shown: kept as stored
    EXPECT_TRUE(nodeEditor->urbanRunoffPage->isVisible());

    // An inflow whose line 21 holds the source 103 is offered type 1; left so, line 21 keeps
    // the code the node had.
    writeLines(project_ / "ti_creek.txt", inflowNodeLines({{21, "103"}}));
    openLayout("ti_creek.txt", 13);
    click(nodeEditor->inflowPage->salinityModelButton);
    EXPECT_TRUE(page->logFunctionRadio->isChecked());
    EXPECT_TRUE(page->constantRadio->isHidden());
    EXPECT_EQ(page->factor1Edit->text(), "3.060");
    EXPECT_EQ(page->factor2Edit->text(), "-0.142");  // read in double
    EXPECT_EQ(page->factor3Edit->text(), "1200");
    click(page->applyButton);
    auto t = lines("ti_creek.txt");
    EXPECT_EQ(t[21], "103");
    EXPECT_EQ(t[29], "3.060");
    EXPECT_EQ(t[30], "-0.142");
    EXPECT_EQ(t[31], "1200.000");
    EXPECT_EQ(t[35], "100.00");  // the inflow's area, never the groundwater salinity
}

TEST_F(FrontendCatchmentPages, SalinityApplyOfATownRewritesLine60Whole) {
    unitsToBase();
    std::vector<std::string> town(61, "0");
    town[5] = "total_urban";
    town[7] = "1";
    town[60] = "13;100;50;2;1;3.06;-0.142;1200;5;10,20,pset:";
    writeLines(project_ / "twn2_home.txt", town);
    open("twn2_home.txt", 14);
    SalinityPage* page = nodeEditor->salinityPage;
    page->townModel = [] { return 3; };
    std::array<std::string, 3> shown;
    page->townFactorsShown = [&shown](const std::array<std::string, 3>& f) { shown = f; };
    nodeEditor->openPanel(*page);
    // As the town page opens it: its model's boxes, the town's pervious line shown.
    page->declareBoxesFor("town", 3);
    nodeEditor->contentShown(*page, "town");
    type(page->factor1Edit, "1");
    type(page->factor2Edit, "2");
    type(page->factor3Edit, "500");
    click(page->applyButton);
    EXPECT_EQ(lines("twn2_home.txt")[60], "13;100;50;2;3;1;2;500;5;10,20,pset:");
    EXPECT_EQ(shown, (std::array<std::string, 3>{"1", "2", "500"}));
    page->townModel = [] { return 0; };  // no model chosen: the factors stay
    nodeEditor->openPanel(*page);
    type(page->factor3Edit, "900");
    click(page->applyButton);
    EXPECT_EQ(lines("twn2_home.txt")[60], "13;100;50;2;3;1;2;500;5;10,20,pset:");
}

TEST_F(FrontendCatchmentPages, SalinityCurveFromRedraw) {
    open("ct_rural.txt");
    SalinityPage* page = nodeEditor->salinityPage;
    nodeEditor->openPanel(*page);
    page->constantRadio->show();
    page->constantRadio->setChecked(true);
    type(page->factor3Edit, "-100");  // the chart keeps an ordered range
    click(page->redrawButton);
    EXPECT_EQ(page->curve->count(), 50);
    page->logFunctionRadio->setChecked(true);
    type(page->factor1Edit, "3.06");
    type(page->factor2Edit, "-0.142");
    type(page->factor3Edit, "1200");
    click(page->redrawButton);
    EXPECT_EQ(page->curve->at(0).y(), 1200.0);
    EXPECT_NEAR(page->curve->at(49).y(), 828.0, 1.0);
}

TEST_F(FrontendCatchmentPages, InflowSources) {
    unitsToBase();
    openLayout("ti_creek.txt", 13);
    InflowPage* page = nodeEditor->inflowPage;
    EXPECT_TRUE(page->flowAndSalinityCheck->isChecked());
    EXPECT_EQ(page->catchmentAreaEdit->text(), "100.00");
    EXPECT_EQ(page->inflowSalinityEdit->text(), "20000");
    EXPECT_EQ(page->constantFlowEdit->text(), "1.00");
    click(page->salinityModelCheck);
    int ticked = 0;
    for (QCheckBox* b : {page->flowOnlyCheck, page->flowAndSalinityCheck, page->flowSalinityRainCheck,
                         page->salinityModelCheck, page->constantInflowCheck})
        ticked += b->isChecked() ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    type(page->qualityCodeEdit, "5");
    click(page->applyButton);
    auto t = lines("ti_creek.txt");
    EXPECT_EQ(t[20], "103");
    EXPECT_EQ(t[21], "103");
    EXPECT_EQ(t[25], "5");
    EXPECT_EQ(t[27], "10");
    EXPECT_EQ(t[28], "1");
    EXPECT_EQ(t[35], "100.00");

    // A salinity function type on line 21 stays whatever the source.
    writeLines(project_ / "ti_creek.txt", inflowNodeLines({{21, "2"}}));
    openLayout("ti_creek.txt", 13);
    click(page->flowOnlyCheck);
    click(page->applyButton);
    t = lines("ti_creek.txt");
    EXPECT_EQ(t[20], "100");
    EXPECT_EQ(t[21], "2");
    EXPECT_EQ(t[24], "20000");

    // No source ticked (a code the page does not offer): the source lines stay as they are.
    writeLines(project_ / "ti_creek.txt", inflowNodeLines({{20, " 100"}}));
    openLayout("ti_creek.txt", 13);
    type(page->constantFlowEdit, "2.5");
    click(page->applyButton);
    t = lines("ti_creek.txt");
    EXPECT_EQ(t[20], " 100");
    EXPECT_EQ(t[22], inflowNodeLines()[22]);
    EXPECT_EQ(t[26], inflowNodeLines()[26]);
}

TEST_F(FrontendCatchmentPageAlone, RuralPageShowsAndStoresAreaInDisplayUnits) {
    unitsToBase();
    setFactor(kRuralArea, "100");
    RuralPage* page = makePage(&EditorContext::ruralPage);
    openOn(page, "ct_rural.txt");
    EXPECT_EQ(page->areaEdit->text(), "25000.0");
    EXPECT_EQ(page->qualityCodeEdit->text().toStdString(), lines("ct_rural.txt")[27]);
    EXPECT_EQ(page->areaUnitLabel->text().toStdString(), projectModel->unitTexts()[kRuralArea].shortName);
    type(page->areaEdit, "250");
    // A quality code is a whole number: a fraction is refused by the box's caption.
    type(page->qualityCodeEdit, "7.6");
    click(page->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Qualcode leaving  catchment\" must be a whole number"), std::string::npos)
        << messages_.texts[0];
    messages_.texts.clear();
    type(page->qualityCodeEdit, "7");
    click(page->applyButton);
    EXPECT_EQ(lines("ct_rural.txt")[20], "2.5");
    EXPECT_EQ(lines("ct_rural.txt")[27], "7");
    EXPECT_EQ(page->qualityCodeEdit->text(), "7");
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(messages_.texts.empty());

    // A typed value is written whole, whatever decimals the page shows.
    setFactor(kRuralArea, "1");
    openOn(page, "ct_rural.txt");
    type(page->areaEdit, "12.34");
    click(page->applyButton);
    EXPECT_EQ(lines("ct_rural.txt")[20], "12.34");

    // An empty edit, and a node of another kind: one message, nothing written.
    openOn(page, "ct_rural.txt");
    before_ = bytes("ct_rural.txt");
    type(page->areaEdit, "99");
    type(page->qualityCodeEdit, "-");
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "nothing was changed");
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(messages_.texts.size(), 1u);
    context->nodeFileLines.at(5) = "urban_ro";
    type(page->qualityCodeEdit, "3");
    click(page->applyButton);
    expectRefusedUnchanged("ct_rural.txt", "rural catchment nodes");
}

TEST_F(FrontendCatchmentPageAlone, UrbanRunoffOwnValues) {
    unitsToBase();
    UrbanRunoffPage* page = makePage(&EditorContext::urbanRunoffPage);
    openOn(page, "ur_estate.txt", 12);
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(page->localCheck->isChecked());
    EXPECT_EQ(page->roofAreaEdit->text(), "150.0");
    EXPECT_EQ(page->roofConnectionEdit->text(), "0.90");
    EXPECT_EQ(page->roofAntecedentEdit->text(), "0.000");
    EXPECT_EQ(page->housesEdit->text(), "100.0");
    // A connected fraction above 1 is refused by its box, nothing written.
    const std::string stored = bytes("ur_estate.txt");
    type(page->roofConnectionEdit, "1.5");
    click(page->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Roof Connection\""), std::string::npos) << messages_.texts[0];
    messages_.texts.clear();
    EXPECT_EQ(bytes("ur_estate.txt"), stored);
    // The typed values written whole; every other field keeps its stored text.
    type(page->roofConnectionEdit, "1");
    type(page->imperviousConnectionEdit, "0.875");
    type(page->otherInitialLossEdit, "1");
    type(page->otherOngoingEdit, "0.5");
    type(page->housesEdit, "12.34");
    click(page->applyButton);
    auto l = lines("ur_estate.txt");
    EXPECT_EQ(l[21], "0");
    EXPECT_EQ(l[22], "12.34");
    EXPECT_EQ(l[24], "150.0");
    EXPECT_EQ(l[25], "1;2.00;0.95;0.00;");
    EXPECT_EQ(l[27], "0.875;2.00;0.90;0.00;");
    EXPECT_EQ(l[29], "1;0.5;0.00;");
    EXPECT_EQ(page->roofConnectionEdit->text(), "1.00");  // the value written, at the box's decimals
    EXPECT_FALSE(page->isVisible());

    // Only a type 13 node is served.
    writeLines(project_ / "ur_estate.txt", urbanNodeLines({{7, "13 "}}));
    openOn(page, "ur_estate.txt", 12);
    before_ = bytes("ur_estate.txt");
    click(page->applyButton);
    expectRefusedUnchanged("ur_estate.txt", "urban runoff nodes");
}

TEST_F(FrontendCatchmentPageAlone, UrbanRunoffSets) {
    unitsToBase();
    setCatchRow(18, "99,300,0.5,1,0.9,0,500,0.8,1,0.9,0,200,5,0.1,0,0");
    writeLines(project_ / "ur_estate.txt", urbanNodeLines({{21, "3"}}));
    UrbanRunoffPage* page = makePage(&EditorContext::urbanRunoffPage);
    openOn(page, "ur_estate.txt", 12);
    EXPECT_TRUE(page->setChecks[2]->isChecked());
    EXPECT_FALSE(page->localCheck->isChecked());
    EXPECT_EQ(page->roofAreaEdit->text(), "300.0");
    EXPECT_EQ(page->imperviousAreaEdit->text(), "500.0");
    EXPECT_EQ(page->roofAntecedentEdit->text(), "0.000");
    EXPECT_EQ(page->otherInitialLossEdit->text(), "5.00");
    // Local shows the node's own values again; the set comes back with its box.
    click(page->localCheck);
    EXPECT_EQ(page->roofAreaEdit->text(), "150.0");
    EXPECT_FALSE(page->setChecks[2]->isChecked());
    click(page->setChecks[2]);
    EXPECT_TRUE(page->setChecks[2]->isChecked());
    EXPECT_FALSE(page->localCheck->isChecked());
    type(page->roofConnectionEdit, "0.75");
    const auto catchBefore = catchLines();
    const auto nodeBefore = lines("ur_estate.txt");
    click(page->applyButton);
    auto c = catchLines();
    // The typed value in its place in the set's row, every other byte of the row kept.
    EXPECT_EQ(c[18], "99,300,0.75,1,0.9,0,500,0.8,1,0.9,0,200,5,0.1,0,0");
    for (std::size_t r = 0; r < c.size(); ++r)
        if (r != 18) {
            EXPECT_EQ(c[r], catchBefore[r]) << r;
        }
    auto l = lines("ur_estate.txt");
    EXPECT_EQ(l[21], "3");
    for (int i = 24; i <= 29; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)], nodeBefore[static_cast<std::size_t>(i)]);

    // An area factor of 2: stored 150 shows as 300.
    setFactor(kUrbanArea, "2");
    setCatchRow(16, "99,150,0.5,1,0.9,0.25,150,0.8,1,0.9,0,150,5,0.1,0,0");
    openOn(page, "ur_estate.txt", 12);
    click(page->setChecks[0]);
    EXPECT_EQ(page->roofAreaEdit->text(), "300.0");
    EXPECT_EQ(page->otherAreaEdit->text(), "300.0");
    EXPECT_EQ(page->roofAntecedentEdit->text(), "0.250");  // the set's value, as the node's own show

    // Line 21 "3:" is no set: the node's own values.
    writeLines(project_ / "ur_estate.txt", urbanNodeLines({{21, "3:"}}));
    openOn(page, "ur_estate.txt", 12);
    EXPECT_TRUE(page->localCheck->isChecked());
}

TEST_F(FrontendCatchmentPageAlone, CalibrationPage) {
    writeLines(project_ / "gauge.flo", {"*Gauge;daily;ML/D;", "1,1,1990,5"});
    writeLines(project_ / "power.flo", {"#Date,daily,kWh"});
    writeLines(project_ / "salt.flo", {"#Date,daily,EC"});
    ASSERT_TRUE(projectModel->setSettingsLines(hm::RunSeriesLine(projectModel->outputList()), {"1,439:"}));
    writeFile(project_ / "empty.flo", "");
    std::vector<std::string> rural = lines("ct_rural.txt");
    rural[12] = (project_ / "gauge.flo").string();
    rural[17] = "8;2;";
    writeLines(project_ / "ct_rural.txt", rural);
    CalibrationPage* page = makePage(&EditorContext::calibrationPage);
    open("ct_rural.txt");
    page->open();
    EXPECT_TRUE(page->waterRadio->isChecked());
    EXPECT_EQ(page->unitsEdit->text(), "ML/D");
    EXPECT_TRUE(page->alternateReadingRadio->isChecked());  // stored kind 2: volume in storage
    EXPECT_FALSE(page->assumedReadingRadio->isChecked());
    EXPECT_TRUE(page->assumedReadingRadio->isEnabled());
    EXPECT_FALSE(page->ambiguousLabel->isVisible());
    // The reading is one choice of two: flow passing takes the tick from volume in storage.
    click(page->assumedReadingRadio);
    EXPECT_FALSE(page->alternateReadingRadio->isChecked());
    click(page->applyButton);
    EXPECT_EQ(lines("ct_rural.txt")[17], "12;1;");
    EXPECT_EQ(setUpNamesOf(project_, "ct_rural.txt"), std::vector<std::string>{}) << "the run refuses what the page wrote";
    EXPECT_FALSE(page->isVisible());

    // A new file of energy: the ambiguity note, and the kind follows the reading chosen; a
    // catchment has no stored energy to compare, so the apply is refused and nothing written.
    open("ct_rural.txt");
    page->open();
    page->chooseFile = [this] { return QString::fromStdString((project_ / "power.flo").string()); };
    click(page->newFileButton);
    EXPECT_TRUE(page->powerRadio->isChecked());
    EXPECT_TRUE(page->ambiguousLabel->isVisible());
    EXPECT_EQ(page->assumedReadingRadio->text(), "power used/generated");
    EXPECT_TRUE(page->assumedReadingRadio->isChecked());
    click(page->alternateReadingRadio);
    EXPECT_FALSE(page->assumedReadingRadio->isChecked());
    const std::string calibrated = bytes("ct_rural.txt");
    click(page->applyButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"\"Calibration File\" of ct_rural.txt: " +
                                                        (project_ / "power.flo").string() +
                                                        " line 1 gives kWh, and a catchment has no stored energy - "
                                                        "nothing was changed"});
    EXPECT_EQ(bytes("ct_rural.txt"), calibrated);
    messages_.texts.clear();

    page->chooseFile = [this] { return QString::fromStdString((project_ / "salt.flo").string()); };
    open("ct_rural.txt");
    page->open();
    click(page->newFileButton);
    EXPECT_TRUE(page->salinityRadio->isChecked());
    EXPECT_FALSE(page->alternateReadingRadio->isVisible());
    // An empty observed file: no class and no error until Apply.
    page->chooseFile = [this] { return QString::fromStdString((project_ / "empty.flo").string()); };
    click(page->newFileButton);
    EXPECT_TRUE(messages_.texts.empty());

    // A file gone at Apply is refused, naming where it was looked for: every byte kept, the
    // page open with the name as typed.
    const std::string gone = (project_ / "gone.flo").string();
    const std::string calibratedBefore = bytes("ct_rural.txt");
    page->calibrationFileEdit->setText(QString::fromStdString(gone));
    click(page->applyButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"\"Calibration File\" of ct_rural.txt: " + gone +
                                                        " is not found (looked for: " + gone + ") - nothing was changed"});
    EXPECT_EQ(bytes("ct_rural.txt"), calibratedBefore);
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->calibrationFileEdit->text().toStdString(), gone);
    messages_.texts.clear();

    // "None" reads no file; the flag is cleared at Apply.
    rural = lines("ct_rural.txt");
    rural[12] = "None";
    rural[17] = "5;1;";
    writeLines(project_ / "ct_rural.txt", rural);
    open("ct_rural.txt");
    page->open();
    EXPECT_EQ(page->dataFileFlags, 5);
    // No file to read: the kind of reading stays the node's, and its choice takes no tick.
    EXPECT_FALSE(page->assumedReadingRadio->isEnabled());
    EXPECT_FALSE(page->alternateReadingRadio->isEnabled());
    click(page->applyButton);
    EXPECT_EQ(lines("ct_rural.txt")[12], "None");
    EXPECT_EQ(lines("ct_rural.txt")[17], "1;1;");
    EXPECT_EQ(setUpNamesOf(project_, "ct_rural.txt"), std::vector<std::string>{}) << "the run refuses what the page wrote";
}

// Whatever line 13 names is classed by its head line, typed or stored, and found as the run
// finds it; the kind written is the pair of the file's class and the reading ticked. A file
// the run could not compare, a name the lookup does not find, or no reading ticked, is
// refused with nothing written and the page left open with the name as it stands. A stored
// name not found is shown as stored and named on opening; leaving the node writes nothing.
// A junction takes a flow, which the run shows but compares nowhere, and says so.
TEST_F(FrontendCatchmentPages, CalibrationPageClassesTheFileLine13Names) {
    writeLines(project_ / "flow.csv", {"*flow,daily,ML/day,code", "1,1,1990,5,1"});
    writeLines(project_ / "salt.csv", {"*salt,daily,ppm", "1,1,1990,300,1"});
    writeLines(project_ / "obs.csv", {"*gauge,daily,ML/day", "1,1,1990,5,1"});
    const int junction = listedNumber("jn_north.txt");
    const std::size_t seriesLine = hm::RunSeriesLine(projectModel->outputList());
    // ct_rural's observed data first: ct_rural holds the project's calibration; or the
    // junction's first.
    const std::string ruralFirst = "2,439," + std::to_string(junction * 100 + 39) + ":";
    const std::string junctionFirst = "2," + std::to_string(junction * 100 + 39) + ",439:";
    // ct_rural's page shows no calibration, but its observed-data series still comes first on
    // the run's line: the refusal says where to take it off.
    const std::string secondCalibration = "\"Calibration File\" of jn_north.txt: ct_rural's series 439 is still on " +
                                          hm::FileLine("projectmeta.txt", seriesLine) +
                                          " - take \"Observed data\" off ct_rural in Output Options - nothing was changed";
    const std::string flow = (project_ / "flow.csv").string();
    const std::string salt = (project_ / "salt.csv").string();
    // A name of another system, whose file is in the project folder.
    const std::string elsewhere = "C:\\obs\\obs.csv";
    const std::string program = projectModel->folders().program;
    // Said of a name not found, with the places it was looked for.
    const auto notFound = [](const std::string& file, const std::string& named, const std::string& places) {
        return "\"Calibration File\" of " + file + ": " + named + " is not found (looked for: " + places +
               ") - nothing was changed";
    };
    const std::string goneStored = "C:\\obs\\gone.csv";
    const std::string goneStoredSaid =
        notFound("ct_rural.txt", goneStored, "C:/obs/gone.csv, " + (project_ / "gone.csv").string());
    // What follows the apply.
    enum class Then { Writes, StaysRefused, WritesOnceTicked };
    struct Row {
        const char* what;
        std::string file;            // the node file
        std::string line13, line17;  // as stored
        std::string typed;           // typed over line 13's text on the page; empty: none
        bool readingTicked;          // a reading ticked once the file is shown
        Then then;
        std::string refusal;               // the apply's; empty: it writes
        std::string written13 = {}, written17 = {};  // once written
        std::string opening = {};          // said on opening the page
        std::vector<std::string> said = {};  // said once the apply wrote
        bool junctionFirst = false;  // the junction's observed data first on the run's series line
    };
    // What the run says of a stored kind that calibrates nothing while its series is listed.
    const std::string withoutKind = hm::CalibrationWithoutKindText("ct_rural.txt");
    const std::string chooseReading =
        "\"Calibration File\" of ct_rural.txt: choose what the file measures - nothing was changed";
    const Row rows[] = {
        {"an ML/day path typed over none", "ct_rural.txt", "none", "0,0:", flow, true, Then::Writes, "", flow, "4,1:"},
        {"a ppm path typed over a stored flow", "ct_rural.txt", flow, "5,1:", salt, true, Then::StaysRefused,
         "\"Calibration File\" of ct_rural.txt: " + salt +
             " line 1 gives ppm, and a catchment has no salinity - nothing was changed"},
        {"a calibration stored with no observed kind", "ct_rural.txt", flow, "4,0:", "", false, Then::WritesOnceTicked,
         chooseReading, flow, "4,1:", withoutKind},
        {"no observed kind, the calibration flag off", "ct_rural.txt", flow, "1,0:", "", false, Then::WritesOnceTicked,
         chooseReading, flow, "1,1:", withoutKind},
        {"a drive-letter name stored", "ct_rural.txt", elsewhere, "4,1:", "", true, Then::Writes, "", elsewhere, "4,1:"},
        {"a drive-letter name typed", "ct_rural.txt", "none", "0,0:", elsewhere, true, Then::Writes, "", elsewhere,
         "4,1:"},
        {"a drive-letter name not found, typed over a stored calibration", "ct_rural.txt", elsewhere, "4,1:",
         "C:\\obs\\obs2.csv", false, Then::StaysRefused,
         notFound("ct_rural.txt", "C:\\obs\\obs2.csv", "C:/obs/obs2.csv, " + (project_ / "obs2.csv").string())},
        // A bare name is looked for from the program folder, as the run looks for it; one in the
        // project folder is said to be there, with the ways to name it.
        {"a bare name of the project folder typed over a stored calibration", "ct_rural.txt", flow, "4,1:", "obs.csv",
         false, Then::StaysRefused,
         "\"Calibration File\" of ct_rural.txt: obs.csv is not found (looked for: " +
             (std::filesystem::path(program) / "obs.csv").string() +
             ") - it is in the project folder: type its full path, or choose it with New Calibration File - nothing "
             "was changed"},
        {"a stored name not found", "ct_rural.txt", goneStored, "4,1:", "", false, Then::StaysRefused, goneStoredSaid,
         "", "", goneStoredSaid},
        // Turned off while the run's list holds its observed data: where to take it off is said.
        {"the calibration turned off while its series is listed", "ct_rural.txt", flow, "4,1:", "none", false,
         Then::Writes, "", "none", "0,1:", "",
         {"ct_rural.txt line 13 names no observed file now, but the run's result series still hold the node's "
          "observed data, and each run will say its calibration is removed: take it off in the layout window's "
          "Output Options (the node, \"Observed data\")"}},
        // A run compares one node: a second node's calibration is refused while another holds it.
        {"a flow file on a junction while ct_rural holds the calibration", "jn_north.txt", "none", "0,0:", flow, true,
         Then::StaysRefused, secondCalibration},
        {"a flow file on a junction", "jn_north.txt", "none", "0,0:", flow, true, Then::Writes, "", flow, "4,1:", "",
         {"jn_north.txt line 18: a junction's flow is not compared in acalibrate.csv; its observed data and counted "
          "outflow show in the results"},
         true},
        {"a salinity file on a junction", "jn_north.txt", "none", "0,0:", salt, true, Then::StaysRefused,
         "\"Calibration File\" of jn_north.txt: " + salt +
             " line 1 gives ppm, and a junction has no salinity - nothing was changed"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(projectModel->setSettingsLines(seriesLine, {r.junctionFirst ? junctionFirst : ruralFirst}));
        std::vector<std::string> node = lines(r.file);
        node[12] = r.line13;
        node[17] = r.line17;
        writeLines(project_ / r.file, node);
        const std::string stored = bytes(r.file);
        messages_.texts.clear();
        open(r.file);
        click(nodeEditor->toolButton("TBcalibrate"));
        CalibrationPage* page = nodeEditor->calibrationPage;
        EXPECT_EQ(messages_.texts, r.opening.empty() ? std::vector<std::string>{} : std::vector{r.opening});
        messages_.texts.clear();
        EXPECT_EQ(page->calibrationFileEdit->text().toStdString(), r.line13) << "shown as stored";
        if (!r.typed.empty()) {
            page->calibrationFileEdit->selectAll();
            QTest::keyClicks(page->calibrationFileEdit, QString::fromStdString(r.typed));
        }
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        EXPECT_EQ(page->assumedReadingRadio->isChecked() || page->alternateReadingRadio->isChecked(), r.readingTicked);
        click(page->applyButton);
        if (r.then != Then::Writes) {
            EXPECT_EQ(messages_.texts, std::vector<std::string>{r.refusal});
            EXPECT_EQ(bytes(r.file), stored) << "a refused apply writes nothing";
            EXPECT_FALSE(page->isHidden()) << "a refused apply leaves the page open";
            EXPECT_EQ(page->calibrationFileEdit->text().toStdString(), r.typed.empty() ? r.line13 : r.typed);
            messages_.texts.clear();
            if (r.then == Then::StaysRefused) {
                if (r.typed.empty()) {
                    // Nothing typed, nothing is asked nor written on leaving.
                    EXPECT_TRUE(nodeEditor->leaveNode());
                    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
                    EXPECT_EQ(bytes(r.file), stored);
                }
                continue;
            }
            click(page->assumedReadingRadio);
            click(page->applyButton);
        }
        EXPECT_EQ(messages_.texts, r.said);
        EXPECT_EQ(lines(r.file)[12], r.written13);
        EXPECT_EQ(lines(r.file)[17], r.written17);
        EXPECT_EQ(setUpNamesOf(project_, r.file), std::vector<std::string>{}) << "the run refuses what the page wrote";
    }
}

// The file chooser opens in the project folder and offers the observed files the page reads,
// .csv and .flo, before every file.
TEST_F(FrontendCatchmentPages, CalibrationFileDialogOffersTheObservedFiles) {
    writeLines(project_ / "gauge.flo", {"*Gauge;daily;ML/D;", "1,1,1990,5,1"});
    writeLines(project_ / "obs.csv", {"*gauge,daily,ML/day", "1,1,1990,5,1"});
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBcalibrate"));
    const std::unique_ptr<QFileDialog> dialog = nodeEditor->calibrationPage->fileDialog();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(std::filesystem::path(dialog->directory().absolutePath().toStdString()),
              std::filesystem::path(project_).lexically_normal());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The files each filter lists in the project folder, as the dialog's model filters them;
    // the first is the one shown.
    const QStringList filters = dialog->nameFilters();
    ASSERT_EQ(filters.size(), 2);
    const QDir folder(QString::fromStdString(project_.string()));
    std::vector<std::set<std::string>> shown;
    for (const QString& filter : filters) {
        dialog->selectNameFilter(filter);
        std::set<std::string> names;
        for (const QString& name : folder.entryList(model->nameFilters(), QDir::Files)) names.insert(name.toStdString());
        shown.push_back(names);
    }
    EXPECT_TRUE(shown[0].contains("gauge.flo"));
    EXPECT_TRUE(shown[0].contains("obs.csv"));
    EXPECT_FALSE(shown[0].contains("ct_rural.txt"));
    EXPECT_TRUE(shown[1].contains("ct_rural.txt")) << "the last filter lists every file";
    EXPECT_TRUE(shown[1].contains("obs.csv"));
}

}  // namespace
}  // namespace hmtest
