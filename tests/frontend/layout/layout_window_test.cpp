// The layout window driven as a person drives it: the palette, presses and releases on the
// canvas, the name panel, the link panels and the delete box, on a project made from the
// new-project template and the node file templates of the data folder.

#include <QApplication>
#include <QBarCategoryAxis>
#include <QLineSeries>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/loss_modifier_page.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_painter.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/core/network_edit.h"
#include "frontend/gui/help/help_window.h"
#include "platform/core/node_layouts/town.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/run_control.h"
#include "frontend/core/project.h"
#include "platform/core/display.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/core/water_summary_columns.h"
#include "platform/qt/chart.h"
#include "platform/qt/process.h"
#include "support/continuity_audit.h"
#include "support/example_project.h"
#include "platform/core/file_limits.h"
#include "platform/core/text_fields.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

class FrontendLayoutWindow : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "files", data_ / "files");
        if (wholeFrontEnd_)
            start();
        else
            startLayoutOnly();
        openNew("proj");
        layoutWindow->show();
        ed_ = layoutWindow->editor;
        ed_->lockCheck->setChecked(false);
    }
    std::filesystem::path project() const { return data_ / "proj"; }

    void press(Qt::MouseButton b, int x, int y) { QTest::mousePress(ed_->canvas, b, {}, QPoint(x, y)); }
    void release(Qt::MouseButton b, int x, int y) { QTest::mouseRelease(ed_->canvas, b, {}, QPoint(x, y)); }
    void drag(Qt::MouseButton b, QPoint from, QPoint to) {
        press(b, from.x(), from.y());
        release(b, to.x(), to.y());
    }
    QPushButton* paletteButton(const char* name) { return layoutWindow->findChild<QPushButton*>(name); }
    // A palette button, a press on empty ground, the name and "ADD".
    void add(const char* button, int x, int y, const char* name, const char* position = nullptr) {
        QTest::mouseClick(paletteButton(button), Qt::LeftButton);
        drag(Qt::LeftButton, {x, y}, {x, y});
        ASSERT_TRUE(ed_->addNodePanel->isVisible()) << name;
        ed_->nodeNameEdit->setText(name);
        if (position) ed_->addPositionEdit->setText(position);
        QTest::mouseClick(ed_->addNodeButton, Qt::LeftButton);
    }
    std::vector<std::string> lines(const std::string& name) { return linesOf(project() / name); }

    hm::fe::LayoutEditor* ed_ = nullptr;
    // The layout window alone; a test of what passes between it and the other windows uses
    // FrontendLayoutAmongWindows.
    bool wholeFrontEnd_ = false;
};

class FrontendLayoutAmongWindows : public FrontendLayoutWindow {
protected:
    FrontendLayoutAmongWindows() { wholeFrontEnd_ = true; }
};

// The palette shows the type rows' buttons in their order, each with its row's tip, offered
// or not as the row says; an offered button places a node of its type from its template,
// drawn with the row's icon and holding the row's storage flag.
TEST_F(FrontendLayoutWindow, EachPaletteButtonPlacesANodeOfItsType) {
    const std::vector<const hm::fe::NodeType*> rows = hm::fe::paletteTypes();
    ASSERT_EQ(ed_->palette.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const hm::fe::NodeType& t = *rows[i];
        SCOPED_TRACE(std::string(t.name));
        const QPushButton* b = ed_->palette[i];
        EXPECT_EQ(b->objectName().toStdString(), t.palette.name);
        EXPECT_EQ(b->toolTip().toStdString(), t.palette.tip);
        EXPECT_EQ(b->isEnabled(), t.palette.enabled);
        if (!t.palette.enabled) continue;
        const std::string name = "n" + std::to_string(i);
        const int count = projectModel->nodeCount();
        add(std::string(t.palette.name).c_str(), 60 + 60 * static_cast<int>(i % 8), 100 + 100 * static_cast<int>(i / 8),
            name.c_str());
        ASSERT_EQ(projectModel->nodeCount(), count + 1);
        const auto& node = projectModel->nodeTable()[static_cast<std::size_t>(projectModel->nodeCount())];
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Kind, t.code);
        EXPECT_EQ(node->IsStorage, t.palette.storageFlag);
        EXPECT_EQ(node->IconIndex, t.icon);
        EXPECT_EQ(node->FileName, std::string(t.prefix) + name + ".txt");
        EXPECT_EQ(lines(node->FileName).at(7), std::to_string(t.code)) << "made from the type's template";
    }
}

TEST_F(FrontendLayoutAmongWindows, AddsNodesFromThePalette) {
    layoutWindow->defaultRainEdit->setText("my rain.rai");
    layoutWindow->defaultEvapEdit->setText(" ");
    const std::vector<std::string> settingsBefore = lines("projectmeta.txt");
    add("BitBtn20", 100, 100, "c1");  // rural catchment
    // The names the new node took show in the layout and in the project information panel;
    // projectmeta.txt is not saved by it.
    EXPECT_EQ(layoutWindow->defaultEvapEdit->text(), "_");
    EXPECT_EQ(mainWindow->projectInfoPanel->rainFileEdit->text(), "my_rain.rai");
    EXPECT_EQ(mainWindow->projectInfoPanel->evapFileEdit->text(), "_");
    EXPECT_EQ(lines("projectmeta.txt"), settingsBefore);
    add("BitBtn7", 200, 100, "t1");   // tank
    add("BitBtn3", 300, 200, "h1");   // town
    EXPECT_FALSE(ed_->addNodePanel->isVisible());
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"3", "cat_c1.txt", "tan_t1.txt", "twn2_h1.txt"}));
    auto c1 = lines("cat_c1.txt");
    EXPECT_EQ(c1[0], "1");
    EXPECT_EQ(c1[2], "5100");
    EXPECT_EQ(c1[3], "5100");
    EXPECT_EQ(c1[10], "my_rain.rai");
    EXPECT_EQ(layoutWindow->defaultRainEdit->text(), "my_rain.rai");
    EXPECT_EQ(lines("tan_t1.txt")[10], "none");
    EXPECT_EQ(projectModel->nodeCount(), 3);
    EXPECT_EQ(projectModel->nodeTable()[3]->Kind, 1);

    // The same name in other letters: the panel turns red and nothing is written.
    add("BitBtn20", 400, 100, "C1");
    EXPECT_EQ(ed_->addNodeLabel->text(), "Duplicate file name");
    EXPECT_TRUE(ed_->addNodePanel->isVisible());
    EXPECT_EQ(projectModel->nodeCount(), 3);
    QTest::mouseClick(ed_->addNodeCancelButton, Qt::LeftButton);
    EXPECT_FALSE(ed_->addNodePanel->isVisible());

    // Inserting a dam at 2 renumbers the tank and the town.
    add("BitBtn1", 150, 250, "Res 1", "2");
    EXPECT_EQ(lines("features.txt"),
              (std::vector<std::string>{"4", "cat_c1.txt", "dam_Res_1.txt", "tan_t1.txt", "twn2_h1.txt"}));
    EXPECT_EQ(lines("tan_t1.txt")[0], "3");
    EXPECT_EQ(lines("twn2_h1.txt")[0], "4");
    EXPECT_EQ(ed_->nodeNameEdit->text(), "Res_1");
}

TEST_F(FrontendLayoutAmongWindows, NewJunctionsOpenTheirLossAndDischargePage) {
    add("BitBtn15", 100, 100, "rv1");  // stream path node, from con_base.txt
    add("BitBtn19", 200, 100, "gw1");  // groundwater attenuation node, from env_base.txt
    for (std::int32_t n : {1, 2}) {
        SCOPED_TRACE(n);
        nodeEditor->openNode(n, QRect());
        QTest::mouseClick(nodeEditor->toolButton("TBsurcharge"), Qt::LeftButton);
        EXPECT_TRUE(nodeEditor->lossModifierPage->isVisible());
        EXPECT_FALSE(nodeEditor->routingPage->isVisible());
        nodeEditor->hide();
    }
}

TEST_F(FrontendLayoutWindow, PressesPickNodesAndPlacePanels) {
    add("BitBtn20", 100, 100, "a");
    add("BitBtn20", 150, 100, "b");
    drag(Qt::RightButton, {150, 100}, {110, 100});
    // Both lie within reach: the press takes the higher number, the release the lower.
    press(Qt::MiddleButton, 105, 100);
    EXPECT_EQ(ed_->pickedNode, 2);
    release(Qt::MiddleButton, 105, 100);
    EXPECT_EQ(ed_->pickedNode, 1);
    // The name panel kept inside the canvas.
    layoutWindow->canvasPanel->resize(625, 400);
    ed_->paintExtentWidth = 625;
    ed_->paintExtentHeight = 400;
    QTest::mouseClick(paletteButton("BitBtn1"), Qt::LeftButton);
    drag(Qt::LeftButton, {615, 100}, {615, 100});
    EXPECT_EQ(ed_->addNodePanel->pos(), QPoint(457, 120));
    EXPECT_EQ(ed_->addPositionEdit->text(), "3");
}

TEST_F(FrontendLayoutWindow, PansAndMovesNodes) {
    add("BitBtn20", 100, 100, "a");
    add("BitBtn1", 200, 200, "d");
    drag(Qt::RightButton, {400, 100}, {500, 150});
    EXPECT_EQ(ed_->view.originX, 4900);
    EXPECT_EQ(ed_->view.originY, 4950);
    ed_->recentreAction->trigger();
    EXPECT_EQ(ed_->view.originX, 5000);

    drag(Qt::RightButton, {200, 200}, {120, 80});
    EXPECT_EQ(lines("dam_d.txt")[2], "5120");
    EXPECT_EQ(lines("dam_d.txt")[3], "5080");
    EXPECT_EQ(ed_->linkFromNode, 0);
    // Locked: nothing moves and nothing is written.
    ed_->lockCheck->setChecked(true);
    const std::string before = readFile(project() / "dam_d.txt");
    drag(Qt::RightButton, {120, 80}, {300, 300});
    EXPECT_EQ(readFile(project() / "dam_d.txt"), before);
    EXPECT_EQ(projectModel->nodeTable()[2]->WorldX, 5120);
}

TEST_F(FrontendLayoutWindow, DrainageSupplyAndPowerLinks) {
    add("BitBtn3", 100, 100, "h");   // 1 town
    add("BitBtn1", 300, 100, "d");   // 2 dam
    add("BitBtn13", 300, 300, "p");  // 3 power
    add("BitBtn20", 100, 300, "c");  // 4 rural
    add("BitBtn11", 200, 200, "t");  // 5 treatment plant

    // Drainage: town to dam, the panel as a town has it.
    QTest::mouseClick(ed_->drainagePathsRadio, Qt::LeftButton);
    EXPECT_TRUE(ed_->drainLinkMode);
    drag(Qt::LeftButton, {100, 100}, {300, 100});
    ASSERT_TRUE(ed_->drainagePanel->isVisible());
    EXPECT_EQ(ed_->drainButtons[1]->text(), "Roof Runoff");
    EXPECT_TRUE(ed_->drainButtons[3]->isEnabled());
    QTest::mouseClick(ed_->drainButtons[0], Qt::LeftButton);
    EXPECT_EQ(lines("twn2_h.txt")[18], "2");
    // The popup stays open with its ticks set afresh, so every outlet pressed is made: the
    // grey and the black sewer both lead to the dam, until Accept closes it.
    ASSERT_TRUE(ed_->drainagePanel->isVisible());
    EXPECT_TRUE(ed_->drainBoxes[0]->isChecked());
    QTest::mouseClick(ed_->drainButtons[2], Qt::LeftButton);
    QTest::mouseClick(ed_->drainButtons[3], Qt::LeftButton);
    EXPECT_EQ(lines("twn2_h.txt").at(hm::nodefile::town::greyDestination.index), "2");
    EXPECT_EQ(lines("twn2_h.txt").at(hm::nodefile::town::blackDestination.index), "2");
    EXPECT_TRUE(ed_->drainBoxes[2]->isChecked());
    EXPECT_TRUE(ed_->drainBoxes[3]->isChecked());
    QTest::mouseClick(ed_->drainageAcceptButton, Qt::LeftButton);
    EXPECT_FALSE(ed_->drainagePanel->isVisible());
    // Again: the row comes ticked and the press clears it.
    drag(Qt::LeftButton, {100, 100}, {300, 100});
    EXPECT_TRUE(ed_->drainBoxes[0]->isChecked());
    QTest::mouseClick(ed_->drainButtons[0], Qt::LeftButton);
    EXPECT_EQ(lines("twn2_h.txt")[18], "9999");
    EXPECT_FALSE(ed_->drainBoxes[0]->isChecked());
    QTest::mouseClick(ed_->drainageCloseButton, Qt::LeftButton);
    EXPECT_FALSE(ed_->drainagePanel->isVisible());
    // A rural catchment offers two rows.
    drag(Qt::LeftButton, {100, 300}, {300, 100});
    EXPECT_EQ(ed_->drainButtons[1]->text(), "GW divert");
    EXPECT_FALSE(ed_->drainButtons[2]->isEnabled());
    EXPECT_FALSE(ed_->drainBoxes[2]->isVisible());
    EXPECT_EQ(ed_->drainButtons[0]->text(), "Stormwater");
    QTest::mouseClick(ed_->drainageAcceptButton, Qt::LeftButton);
    // From the treatment plant: the first row is its bypass, and says which line it writes.
    drag(Qt::LeftButton, {200, 200}, {300, 100});
    EXPECT_EQ(ed_->drainButtons[0]->text(), "Bypass");
    EXPECT_EQ(ed_->drainButtons[1]->text(), "TreatedWater");
    EXPECT_NE(ed_->drainButtons[0]->toolTip().toStdString().find("Writes line 19 of the node file: the Bypass"),
              std::string::npos);
    QTest::mouseClick(ed_->drainageAcceptButton, Qt::LeftButton);
    // Onto a power node: refused.
    drag(Qt::LeftButton, {100, 100}, {300, 300});
    EXPECT_EQ(messages_.texts.back(), "No drain connection allowed to this type of node");
    EXPECT_EQ(ed_->linkFromNode, hm::fe::kNoNode);

    // Supply: dam to town is offered, town to dam is not.
    QTest::mouseClick(ed_->waterSupplyRadio, Qt::LeftButton);
    drag(Qt::LeftButton, {300, 100}, {100, 100});
    ASSERT_TRUE(ed_->supplyPanel->isVisible());
    EXPECT_EQ(ed_->sourceInfoLabel->text(), "No source link exists between these nodes. Add one ?");
    QTest::mouseClick(ed_->addLinkButton, Qt::LeftButton);
    EXPECT_EQ(ed_->supplyToLabel->text(), "1");
    EXPECT_EQ(ed_->supplyFromLabel->text(), "2");
    ed_->priorityEdit->setText("2.95");
    ed_->weightEdit->setText("0.5");
    QTest::mouseClick(ed_->addSourceButton, Qt::LeftButton);
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "2,1,3,0.50:"}));
    drag(Qt::LeftButton, {300, 100}, {100, 100});
    EXPECT_EQ(ed_->sourceInfoLabel->text(), "A Source link exists between these nodes. Change or remove ?");
    EXPECT_EQ(ed_->selectedSourceLink, 0);
    QTest::mouseClick(ed_->changeLinkButton, Qt::LeftButton);
    EXPECT_EQ(ed_->weightEdit->text(), "0.50");
    // A weight that is no number is refused by its caption; the link keeps its weight.
    ed_->weightEdit->setText("1,5");
    messages_.texts.clear();
    QTest::mouseClick(ed_->adoptChangesButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "\"Weight\" must be a number, not '1,5' - nothing was changed");
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "2,1,3,0.50:"}));
    // A priority outside 1 to 10 is refused as the run judges it: nothing would be drawn.
    ed_->weightEdit->setText("0.5");
    ed_->priorityEdit->setText("0");
    messages_.texts.clear();
    QTest::mouseClick(ed_->adoptChangesButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"\"Priority\" 0 is outside 1 to 10 - nothing is ever drawn along "
                                                        "the link - nothing was changed"});
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "2,1,3,0.50:"}));
    ed_->priorityEdit->setText("3");
    // A weight below 0 is refused by its domain, naming the value.
    ed_->weightEdit->setText("-1");
    messages_.texts.clear();
    QTest::mouseClick(ed_->adoptChangesButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              "\"Weight\" -1 is below 0 - a weight shares a node's draw among its sources - nothing was changed");
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "2,1,3,0.50:"}));
    ed_->weightEdit->setText("1.75");
    QTest::mouseClick(ed_->adoptChangesButton, Qt::LeftButton);
    EXPECT_EQ(lines("source.txt"), (std::vector<std::string>{"1", "2,1,3,1.75:"}));
    drag(Qt::LeftButton, {100, 100}, {300, 100});
    EXPECT_EQ(ed_->sourceInfoLabel->text(), "A Source Link only possible from a storage");
    EXPECT_FALSE(ed_->addLinkButton->isVisible());
    // Refused with the reason: the catchment and the power node draw no supply.
    drag(Qt::LeftButton, {300, 100}, {100, 300});
    EXPECT_EQ(ed_->sourceInfoLabel->text(), "No source link allowed to this node - rural catchment nodes draw no supply");
    // A plant onto the power node is refused as the dam's link is: a run passes it over.
    drag(Qt::LeftButton, {200, 200}, {300, 300});
    EXPECT_EQ(ed_->sourceInfoLabel->text(), "No source link allowed to this node - power nodes draw no supply");
    EXPECT_FALSE(ed_->addLinkButton->isVisible());

    // Power: from the power node to the town, then again to disconnect.
    QTest::mouseClick(ed_->energyLinksRadio, Qt::LeftButton);
    drag(Qt::LeftButton, {300, 300}, {100, 100});
    EXPECT_EQ(lines("twn2_h.txt")[15], "3");
    drag(Qt::LeftButton, {300, 300}, {100, 100});
    EXPECT_EQ(lines("twn2_h.txt")[15], "9999");
    drag(Qt::LeftButton, {300, 300}, {100, 300});
    EXPECT_EQ(messages_.texts.back(), "No source link allowed to this node");
    drag(Qt::LeftButton, {100, 100}, {300, 100});
    EXPECT_EQ(messages_.texts.back(), "A power connection must come from a power node");
    // A click on one node returns to "Model Components".
    drag(Qt::LeftButton, {300, 100}, {300, 100});
    EXPECT_TRUE(ed_->componentsRadio->isChecked());
    EXPECT_TRUE(ed_->componentsMode);
}

// A source.txt the opening did not read (a pasted line over 65,536 characters) is named once
// and kept byte for byte: the water supply view says why no link is shown, the supply panel
// offers no link, and every save that would write the file is refused with the reason.
TEST_F(FrontendLayoutWindow, ASupplyFileNotReadIsShownAndNeverWrittenOver) {
    add("BitBtn3", 100, 100, "h");  // 1 town
    add("BitBtn1", 300, 100, "d");  // 2 dam
    writeFile(project() / "source.txt", "1\r\n2,1,1,1.00:" + std::string(70000, '7') + "\r\n");
    const std::string kept = readFile(project() / "source.txt");
    const std::string refusal = hm::lineTooLongMessage("source.txt", 1, hm::kLongestLine);
    messages_.texts.clear();
    layoutWindow->hide();
    openExisting("proj");
    EXPECT_EQ(messages_.texts, std::vector<std::string>{refusal});
    layoutWindow->show();
    EXPECT_EQ(readFile(project() / "source.txt"), kept);
    EXPECT_FALSE(ed_->supplyRefusalLabel->isVisible());
    QTest::mouseClick(ed_->waterSupplyRadio, Qt::LeftButton);
    ASSERT_TRUE(ed_->supplyRefusalLabel->isVisible());
    EXPECT_NE(ed_->supplyRefusalLabel->text().toStdString().find(refusal), std::string::npos);
    drag(Qt::LeftButton, {300, 100}, {100, 100});
    ASSERT_TRUE(ed_->supplyPanel->isVisible());
    EXPECT_EQ(ed_->sourceInfoLabel->text().toStdString(), refusal);
    EXPECT_FALSE(ed_->addLinkButton->isVisible());
    // A node inserted before the others would renumber the file's links: refused, nothing written.
    messages_.texts.clear();
    add("BitBtn20", 200, 300, "c", "1");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find(refusal), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(projectModel->nodeCount(), 2);
    EXPECT_FALSE(projectModel->setSupplyLinks(hm::TextLines({"0"})));
    EXPECT_EQ(readFile(project() / "source.txt"), kept);
    QTest::mouseClick(ed_->componentsRadio, Qt::LeftButton);
    EXPECT_FALSE(ed_->supplyRefusalLabel->isVisible());
}

TEST_F(FrontendLayoutWindow, DeleteBoxDeletesAndRenumbers) {
    add("BitBtn20", 100, 100, "a");
    add("BitBtn20", 200, 100, "b");
    add("BitBtn20", 300, 100, "c");
    ed_->lockCheck->setChecked(true);
    EXPECT_FALSE(ed_->showDeleteBox(2, false));
    EXPECT_FALSE(ed_->deleteBox->isVisible());
    ed_->lockCheck->setChecked(false);
    ASSERT_TRUE(ed_->showDeleteBox(3, true));
    EXPECT_EQ(ed_->deleteBoxTitle->text(), "Change the node number");
    EXPECT_TRUE(ed_->newNumberEdit->isVisible());
    ed_->newNumberEdit->setText("1");
    QTest::mouseClick(ed_->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"3", "cat_c.txt", "cat_a.txt", "cat_b.txt"}));
    ASSERT_TRUE(ed_->showDeleteBox(2, false));
    EXPECT_EQ(ed_->deleteNodeEdit->text(), "2");
    QTest::mouseClick(ed_->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"2", "cat_c.txt", "cat_b.txt"}));
    EXPECT_FALSE(std::filesystem::exists(project() / "cat_a.txt"));
    EXPECT_EQ(lines("cat_b.txt")[0], "2");
    // A number of no node is refused before anything is written.
    ASSERT_TRUE(ed_->showDeleteBox(2, false));
    ed_->deleteNodeEdit->setText("7");
    QTest::mouseClick(ed_->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(projectModel->nodeCount(), 2);
    EXPECT_NE(messages_.texts.back().find("no node 7"), std::string::npos);
}

TEST_F(FrontendLayoutAmongWindows, EditorOpensNodesAndTheDeleteBox) {
    add("BitBtn20", 100, 100, "a");
    add("BitBtn1", 200, 100, "d");
    drag(Qt::LeftButton, {200, 100}, {200, 100});
    EXPECT_TRUE(nodeEditor->isVisible());
    EXPECT_EQ(nodeEditor->nodeNumber, 2);
    EXPECT_EQ(nodeEditor->nodeFileLines.at(5), "reservoir");
    EXPECT_EQ(nodeEditor->windowTitle(), "dam_d.txt");
    EXPECT_EQ(ed_->nodeSelectedLabel->text(), "Node Selected :- 2");
    // Locked: "Delete Node" hides the editor and says why; "Change Node No" opens no box.
    ed_->lockCheck->setChecked(true);
    nodeEditor->askRenumberNode();
    EXPECT_FALSE(ed_->deleteBox->isVisible());
    nodeEditor->askDeleteNode();
    EXPECT_FALSE(nodeEditor->isVisible());
    EXPECT_EQ(messages_.texts.back(), "Can't Delete Node as Layout is Locked");
    ed_->lockCheck->setChecked(false);
    drag(Qt::LeftButton, {200, 100}, {200, 100});
    nodeEditor->askRenumberNode();
    EXPECT_TRUE(ed_->deleteBox->isVisible());
    EXPECT_TRUE(nodeEditor->isVisible());
    EXPECT_EQ(ed_->deleteNodeEdit->text(), "2");
    ed_->newNumberEdit->setText("1");
    QTest::mouseClick(ed_->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"2", "dam_d.txt", "cat_a.txt"}));
    EXPECT_FALSE(nodeEditor->isVisible());
    drag(Qt::LeftButton, {100, 100}, {100, 100});
    EXPECT_EQ(nodeEditor->nodeNumber, 2);
    nodeEditor->askDeleteNode();
    EXPECT_FALSE(nodeEditor->isVisible());
    EXPECT_TRUE(ed_->deleteBox->isVisible());
    QTest::mouseClick(ed_->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(lines("features.txt"), (std::vector<std::string>{"1", "dam_d.txt"}));
}

TEST_F(FrontendLayoutWindow, DisplayCommandsAndPicture) {
    add("BitBtn20", 100, 100, "a");
    add("BitBtn1", 300, 200, "d");
    ed_->gridSpacingEdit->setText("0");
    EXPECT_EQ(ed_->gridSpacing, 1);
    EXPECT_EQ(ed_->gridSpacingEdit->text(), "1");
    ed_->searchNodeEdit->setText("2");
    QTest::mouseClick(ed_->searchButton, Qt::LeftButton);
    EXPECT_EQ(ed_->view.originX, 5300 - 600);
    EXPECT_EQ(ed_->view.originY, 5200 - 300);
    ed_->searchNodeEdit->setText("9");
    QTest::mouseClick(ed_->searchButton, Qt::LeftButton);
    EXPECT_EQ(ed_->view.originX, 4700);  // no node 9: the view stays
    QTest::mouseClick(ed_->linkWidthButton, Qt::LeftButton);
    EXPECT_EQ(ed_->supplyLinkWidth, 2);
    QTest::mouseClick(ed_->linkWidthButton, Qt::LeftButton);
    EXPECT_EQ(ed_->powerLinkWidth, 1);
    QTest::mouseClick(ed_->statusButton, Qt::LeftButton);
    EXPECT_TRUE(ed_->waterSupplyRadio->isChecked());
    EXPECT_EQ(ed_->supplyLabelsShown, 1);

    const std::filesystem::path file = dir_.path() / "layout.bmp";
    auto picture = ed_->printLayout(file.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 200 + 32 + 90);
    EXPECT_EQ(picture->height(), 100 + 32 + 90);
    EXPECT_TRUE(std::filesystem::exists(file));
    // Over a node file of the project the picture is refused, naming the file and what reads
    // it; the file keeps its bytes.
    const std::string nodeFile = lines("features.txt").at(1);
    const std::string before = readFile(project() / nodeFile);
    messages_.texts.clear();
    ASSERT_TRUE(ed_->printLayout((project() / nodeFile).string()));
    EXPECT_EQ(readFile(project() / nodeFile), before);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{nodeFile + " is a node file every run reads - choose another "
                                                                    "name. Nothing was written"}));

    // The background: scale limits on update.
    QTest::mousePress(ed_->background1Radio, Qt::LeftButton);
    EXPECT_TRUE(ed_->backgroundPanel->isVisible());
    ed_->backgroundScaleEdit->setText("7");
    QTest::mouseClick(ed_->backgroundUpdateButton, Qt::LeftButton);
    EXPECT_EQ(lines("imagedata.txt")[8], "5.00");
    for (const char* text : {"0.05", "abc"}) {
        ed_->backgroundScaleEdit->setText(text);
        QTest::mouseClick(ed_->backgroundUpdateButton, Qt::LeftButton);
        EXPECT_EQ(lines("imagedata.txt")[8], "0.10") << text;
    }
}

TEST_F(FrontendLayoutWindow, AnotherProjectDropsTheBackgroundPicture) {
    QTest::mousePress(ed_->background1Radio, Qt::LeftButton);
    ASSERT_TRUE(ed_->backgroundShown());
    ed_->backgroundPicture = QImage(8, 8, QImage::Format_RGB32);  // the first project's picture
    openNew("second");
    EXPECT_FALSE(ed_->backgroundShown());
    EXPECT_TRUE(ed_->backgroundPicture.isNull());
    EXPECT_TRUE(ed_->noBackgroundRadio->isChecked());
    EXPECT_FALSE(ed_->backgroundPanel->isVisible());
}

TEST_F(FrontendLayoutAmongWindows, ListsTheOutputItemsOfANode) {
    add("BitBtn1", 100, 100, "d");  // 1 dam
    for (int k = 2; k <= 5; ++k) add("BitBtn20", 60 * k, 300, ("c" + std::to_string(k)).c_str());
    add("BitBtn4", 500, 100, "w");  // 6 industry
    ASSERT_TRUE(projectModel->setSettingsLines(16, {"3,628,629,103:"}));
    QTest::mouseClick(ed_->outputOptionsRadio, Qt::LeftButton);
    layoutWindow->canvasPanel->resize(625, 400);
    ed_->paintExtentWidth = 625;
    ed_->paintExtentHeight = 400;
    drag(Qt::LeftButton, {500, 100}, {500, 100});
    ASSERT_TRUE(ed_->outputItemsPanel->isVisible());
    EXPECT_EQ(ed_->outputItemsPanel->x(), 405);
    EXPECT_EQ(ed_->outputItemsGroup, 6);
    std::vector<std::string> ticked;
    for (int i = 0; i < ed_->outputItemsList->count(); ++i)
        if (ed_->outputItemsList->item(i)->checkState() == Qt::Checked)
            ticked.push_back(ed_->outputItemsList->item(i)->text().toStdString());
    EXPECT_EQ(ticked, (std::vector<std::string>{"Demand NotMet", "Demand"}));
    drag(Qt::LeftButton, {100, 100}, {100, 100});
    EXPECT_EQ(ed_->outputItemsGroup, 100);
    EXPECT_EQ(ed_->outputItemsList->count(), 33);
    EXPECT_EQ(ed_->outputItemCodes.front(), 1);
    EXPECT_EQ(ed_->outputItemsList->item(2)->checkState(), Qt::Checked);  // 103: node 1, item 3

    // The "?" of the panel shows the storage topic.
    QTest::mouseClick(ed_->outputHelpButton, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Storage"));
    QTest::mouseClick(ed_->optionsHelpButton, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Lower Menu"));
}

TEST(FrontendLayoutHelp, TopicsAndGroups) {
    EXPECT_EQ(hm::fe::layoutHelpMarker(14), hm::fe::layoutHelpMarker(20));
    EXPECT_EQ(hm::fe::layoutHelpMarker(18).value(), "<>Out");
    EXPECT_FALSE(hm::fe::layoutHelpMarker(19));
    const std::pair<int, int> groups[] = {{1, 101}, {100, 91}, {103, 95}, {500, 90}, {0, 90}, {155, 103}};
    for (auto [group, topic] : groups) EXPECT_EQ(hm::fe::outputGroupHelpTopic(group), topic) << group;
}

TEST_F(FrontendLayoutWindow, ProjectMadeInTheWindowRuns) {
    // Every kind the engine runs, laid out and linked through the window's handlers.
    layoutWindow->defaultRainEdit->setText("example.rai");
    layoutWindow->defaultEvapEdit->setText("example.evp");
    add("BitBtn20", 100, 100, "rural");  // 1
    add("BitBtn15", 200, 100, "conf");   // 2
    add("BitBtn1", 300, 100, "res");     // 3
    add("BitBtn4", 300, 200, "works");   // 4
    add("BitBtn11", 400, 200, "treat");  // 5
    add("BitBtn9", 200, 200, "weir");    // 6
    add("BitBtn7", 400, 100, "tank");    // 7
    add("BitBtn12", 500, 100, "marsh");  // 8
    add("BitBtn19", 500, 200, "split");  // 9
    QTest::mouseClick(ed_->drainagePathsRadio, Qt::LeftButton);
    auto drain = [&](QPoint a, QPoint b) {
        drag(Qt::LeftButton, a, b);
        ASSERT_TRUE(ed_->drainagePanel->isVisible());
        QTest::mouseClick(ed_->drainButtons[0], Qt::LeftButton);
    };
    drain({100, 100}, {200, 100});
    drain({200, 100}, {200, 200});
    drain({200, 200}, {300, 100});
    drain({300, 100}, {400, 100});
    drain({400, 100}, {500, 100});
    drain({500, 100}, {500, 200});
    drain({300, 200}, {400, 200});
    QTest::mouseClick(ed_->waterSupplyRadio, Qt::LeftButton);
    drag(Qt::LeftButton, {300, 100}, {300, 200});
    QTest::mouseClick(ed_->addLinkButton, Qt::LeftButton);
    ed_->priorityEdit->setText("1");
    ed_->weightEdit->setText("1");
    QTest::mouseClick(ed_->addSourceButton, Qt::LeftButton);
    ASSERT_EQ(lines("source.txt").size(), 2u);

    // The series files a run reads.
    for (const char* f : {"example.rai", "example.evp"})
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example" / f, project() / f);
    auto meta = lines("projectmeta.txt");
    meta[7] = "011990011990002";
    writeLines(project() / "projectmeta.txt", meta);
    TempDir run;
    writeLines(run / "program_init.txt", {run.path().string(), data_.string(), rain_.string(), "proj"});
    auto result = runProgram(HM_ENGINE_PATH, run.path(), {"QT_QPA_PLATFORM=offscreen"}, 90);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Program completed correctly"), std::string::npos) << result.out << result.err;
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, project());
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

// Starts the programs the front end asks for as real processes and keeps what they wrote.
class RecordingStarter : public hm::ProgramStarter {
public:
    hm::ProgramOutput runAndCapture(const std::filesystem::path& program, const std::filesystem::path& folder,
                                    const std::vector<std::string>& arguments) override {
        EXPECT_EQ(arguments, std::vector<std::string>{hm::kNoWindowsSwitch});
        ProcessResult r = runProgram(program, folder, {"QT_QPA_PLATFORM=offscreen"}, 90);
        output += r.out + r.err;
        ++runs;
        hm::ProgramOutput exit;
        exit.started = true;
        exit.normalExit = r.exitCode >= 0;
        exit.exitCode = r.exitCode;
        exit.out = r.out;
        exit.err = r.err;
        return exit;
    }
    std::string output;
    int runs = 0;
};

// A new project as a newcomer makes one: the templates alone, a catchment draining to a
// junction, RUN from the output window, and the engine's own word that it completed.
TEST_F(FrontendLayoutAmongWindows, NewProjectRunsFromTheOutputWindow) {
    add("BitBtn20", 100, 100, "hills");  // rural catchment
    add("BitBtn15", 250, 150, "outlet");  // junction
    QTest::mouseClick(ed_->drainagePathsRadio, Qt::LeftButton);
    drag(Qt::LeftButton, {100, 100}, {250, 150});
    ASSERT_TRUE(ed_->drainagePanel->isVisible());
    QTest::mouseClick(ed_->drainButtons[0], Qt::LeftButton);
    EXPECT_EQ(lines("cat_hills.txt").at(18), "2");
    // The nodes name the station files the new project holds.
    const std::vector<std::string> nodes = lines("features.txt");
    ASSERT_EQ(nodes.size(), 3u);
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const std::string& node = nodes[k];
        for (std::size_t line : {std::size_t{10}, std::size_t{11}}) {
            const std::string station = lines(node).at(line);
            if (station == "none") continue;
            EXPECT_TRUE(std::filesystem::is_regular_file(project() / station)) << node << " " << station;
        }
    }
    EXPECT_EQ(lines("cat_hills.txt").at(10), "rainfall.rai");

    std::filesystem::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    RecordingStarter starter;
    hm::ScopedProgramStarter scopedStarter(starter);
    messages_.texts.clear();
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(starter.runs, 1);
    EXPECT_NE(starter.output.find("Program completed correctly"), std::string::npos) << starter.output;
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_GT(lines("amonthly.csv").size(), 5u);
    // The template's catchment loses water to evaporation: it runs off less than its rain.
    const std::vector<std::string> summary = lines("asummary_new.csv");
    const auto hills = std::find_if(summary.begin(), summary.end(),
                                    [](const std::string& l) { return l.find("hills") != std::string::npos; });
    ASSERT_NE(hills, summary.end());
    const std::vector<std::string> fields = hm::fe::SplitTrimmedFields(*hills, ",");
    const std::size_t coefficient = hm::summary::NumberOf(hm::summary::Column::runoffCoefficient);
    ASSERT_GT(fields.size(), coefficient) << *hills;
    const double runoff = hm::strToFloat(fields[coefficient]);
    EXPECT_GT(runoff, 0.0) << *hills;
    EXPECT_LT(runoff, 1.0) << *hills;
}

// A double-click on a node opens the editor beside the node; the second click, on whatever
// lies under the pointer, presses none of the editor's buttons, also where the editor is
// put over the node with its "Change Node No" under the pointer.
TEST_F(FrontendLayoutAmongWindows, ADoubleClickOnANodePressesNothingInTheEditor) {
    struct Case {
        const char* where;
        QPoint at;
        bool editorOverNode;
    };
    const Case cases[] = {
        {"near the canvas's top-left corner", {40, 40}, false},
        {"at the canvas's middle", {300, 200}, false},
        {"near the canvas's right edge", {580, 120}, false},
        {"the editor's Change Node No moved under the pointer", {200, 100}, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string name = "d" + std::to_string(++made);
        add("BitBtn1", c.at.x(), c.at.y(), name.c_str());
        nodeEditor->hide();
        messages_.texts.clear();
        drag(Qt::LeftButton, c.at, c.at);  // the first click opens the editor
        ASSERT_TRUE(nodeEditor->isVisible());
        const QPoint pointer = ed_->canvas->mapToGlobal(c.at);
        if (c.editorOverNode) {
            QPushButton* change = nodeEditor->nodePage->changeNumberButton;
            nodeEditor->move(nodeEditor->pos() + pointer - change->mapToGlobal(change->rect().center()));
        } else {
            EXPECT_FALSE(nodeEditor->frameGeometry().contains(pointer));
        }
        // The editor lies over the layout where it covers the pointer.
        QWidget* under = nodeEditor->frameGeometry().contains(pointer)
                             ? nodeEditor->childAt(nodeEditor->mapFromGlobal(pointer))
                             : ed_->canvas;
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(pointer));
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        EXPECT_FALSE(ed_->deleteBox->isVisible());
    }
}

// The new-project templates start a store at no less than its minimum volume.
TEST(FrontendProjectTemplates, StoresStartAtOrAboveTheirMinimum) {
    namespace nf = hm::nodefile;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HM_EXAMPLES) / "data" / "files")) {
        hm::TextLines t;
        ASSERT_TRUE(t.load(entry.path()));
        const std::string kind = t.size() > nf::head::keyword ? t.at(nf::head::keyword) : std::string();
        if (kind != "reservoir" && kind != "tank" && kind != "offstream") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_GT(t.size(), nf::store::startVolume.index);
        EXPECT_GE(hm::strToFloat(t.at(nf::store::startVolume)), hm::strToFloat(t.at(nf::store::minimumVolume)));
    }
}

// A station file named as the evaporation file is refused by name on each page that names
// it, and nothing is written.
TEST_F(FrontendLayoutAmongWindows, AStationFileIsRefusedAsTheEvaporationFile) {
    hm::fe::ProjectInfoPanel* panel = mainWindow->projectInfoPanel;
    const std::string metaBefore = readFile(project() / "projectmeta.txt");
    struct Case {
        const char* page;
        std::function<void()> name;
    };
    const Case cases[] = {
        {"Set Evaporation",
         [&] {
             mainWindow->showProjectInfo();
             panel->evapFileEdit->setText("rainfall.rai");
             QTest::mouseClick(panel->acceptButton, Qt::LeftButton);
         }},
        {"Evaporation File",
         [&] {
             layoutWindow->defaultEvapEdit->setText("rainfall.rai");
             add("BitBtn20", 100, 100, "hills");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        messages_.texts.clear();
        c.name();
        ASSERT_EQ(messages_.texts.size(), 1u);
        const std::string& refusal = messages_.texts[0];
        EXPECT_TRUE(refusal.starts_with("rainfall.rai is a station file")) << refusal;
        EXPECT_NE(refusal.find("holds twelve values"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("daily evaporation is a column of the climate file"), std::string::npos) << refusal;
        EXPECT_EQ(readFile(project() / "projectmeta.txt"), metaBefore);
        EXPECT_EQ(projectModel->nodeCount(), 0);
    }
}

// Each node drawn with the picture of its icon index, and no picture at all for an index
// the set has none for: the icon's square keeps the canvas's colour.
TEST(FrontendLayoutPainter, AnIconIndexWithoutAPictureDrawsNoIcon) {
    hm::fe::LayoutIcons icons;
    for (int i = 0; i < 12; ++i) {
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(QColor(10 * i, 200, 255 - 10 * i));
        icons.pictures.push_back(picture);
    }
    struct Case {
        int index;
        QColor drawn;  // at the icon's centre
    };
    const Case cases[] = {
        {3, QColor(30, 200, 225)},
        {11, QColor(110, 200, 145)},
        {12, Qt::white},  // one past the set
        {40, Qt::white},
        {-1, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        hm::fe::NodeTableEntries table;
        table[0] = std::make_unique<hm::fe::LayoutNode>();
        table[1] = std::make_unique<hm::fe::LayoutNode>();
        table[1]->Kind = 7;
        table[1]->WorldX = 5100;
        table[1]->WorldY = 5100;
        table[1]->IconIndex = c.index;
        hm::fe::LayoutScene scene;
        scene.table = &table;
        scene.nodeCount = 1;
        scene.icons = &icons;
        QImage canvas(200, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        hm::fe::paintLayout(p, scene);
        p.end();
        EXPECT_EQ(canvas.pixelColor(100, 108), c.drawn);
    }
}

// A project made after the example shows its own information in the panel; "Accept
// Changes" without a typed change writes nothing, and the project's nodes name its own
// stations and run.
TEST_F(FrontendLayoutAmongWindows, NewProjectAfterTheExampleKeepsItsOwnInformation) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    hm::fe::ProjectInfoPanel* panel = mainWindow->projectInfoPanel;
    openExisting("example");
    ASSERT_EQ(projectModel->name(), "example");
    EXPECT_EQ(panel->rainFileEdit->text(), "example.rai");
    mainWindow->showProjectInfo();
    QTest::mouseClick(panel->acceptButton, Qt::LeftButton);

    openNew("fresh");
    ASSERT_EQ(projectModel->name(), "fresh");
    const fs::path fresh = data_ / "fresh";
    const std::vector<std::string> meta = linesOf(fresh / "projectmeta.txt");
    QLineEdit* edits[] = {panel->nameEdit, panel->description1Edit, panel->description2Edit, panel->rainFileEdit,
                          panel->evapFileEdit};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(edits[i]->text().toStdString(), meta.at(i)) << i;
    const std::string metaBefore = readFile(fresh / "projectmeta.txt");
    mainWindow->showProjectInfo();
    QTest::mouseClick(panel->acceptButton, Qt::LeftButton);
    EXPECT_EQ(readFile(fresh / "projectmeta.txt"), metaBefore);

    add("BitBtn20", 100, 100, "hills");
    add("BitBtn15", 250, 150, "outlet");
    QTest::mouseClick(ed_->drainagePathsRadio, Qt::LeftButton);
    drag(Qt::LeftButton, {100, 100}, {250, 150});
    ASSERT_TRUE(ed_->drainagePanel->isVisible());
    QTest::mouseClick(ed_->drainButtons[0], Qt::LeftButton);
    const std::vector<std::string> hills = linesOf(fresh / "cat_hills.txt");
    EXPECT_EQ(hills.at(10), meta.at(3));
    EXPECT_EQ(hills.at(11), meta.at(4));
    EXPECT_EQ(readFile(fresh / "projectmeta.txt"), metaBefore);

    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    RecordingStarter starter;
    hm::ScopedProgramStarter scopedStarter(starter);
    messages_.texts.clear();
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(starter.runs, 1);
    EXPECT_NE(starter.output.find("Program completed correctly"), std::string::npos) << starter.output;
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

// The panel writes only the project it shows, and in it only the lines typed in the panel:
// with another project chosen in the list (not opened), a node added to the open project
// leaves the chosen project's stations in the panel, and "Accept Changes" changes no byte of
// either project.
TEST_F(FrontendLayoutAmongWindows, InformationPanelWritesOnlyWhatWasTypedIntoTheProjectItShows) {
    copyFixture("frontend/open_project", data_ / "other");
    const std::filesystem::path other = data_ / "other" / "projectmeta.txt";
    const std::string otherBefore = readFile(other);
    const std::string ownBefore = readFile(project() / "projectmeta.txt");
    hm::fe::ProjectInfoPanel* panel = mainWindow->projectInfoPanel;
    layoutWindow->defaultRainEdit->setText("own rain.rai");
    ASSERT_TRUE(chooseExisting("other"));
    EXPECT_EQ(panel->nameEdit->text(), "Lakeside");
    add("BitBtn20", 100, 100, "c1");
    EXPECT_EQ(lines("cat_c1.txt").at(10), "own_rain.rai");
    EXPECT_EQ(panel->rainFileEdit->text(), "lake.rai");
    EXPECT_EQ(panel->evapFileEdit->text(), "lake.evp");
    QTest::mouseClick(panel->acceptButton, Qt::LeftButton);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(readFile(other), otherBefore);
    EXPECT_EQ(readFile(project() / "projectmeta.txt"), ownBefore);

    // One line typed: that line alone changes, in the project shown.
    struct Typed {
        QLineEdit* edit;
        std::size_t line;
        const char* text;
    };
    const Typed typed[] = {{panel->description2Edit, 2, "typed; here:"}, {panel->nameEdit, 0, "Lake two"},
                           {panel->evapFileEdit, 4, "two.evp"}};
    std::vector<std::string> expected = linesOf(other);
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        mainWindow->showProjectInfo();
        t.edit->setText(t.text);
        QTest::mouseClick(panel->acceptButton, Qt::LeftButton);
        expected.at(t.line) = t.text;
        std::string bytes;
        for (const std::string& l : expected) bytes += l + "\r\n";
        EXPECT_EQ(readFile(other), bytes);
        EXPECT_EQ(readFile(project() / "projectmeta.txt"), ownBefore);
        EXPECT_FALSE(panel->isVisible());
    }

    // Opened, the project's own lines come back into the panel, and the layout's stations
    // reach it again.
    QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    ASSERT_EQ(projectModel->name(), "other");
    EXPECT_EQ(panel->nameEdit->text(), "Lake two");
    layoutWindow->defaultRainEdit->setText("new.rai");
    add("BitBtn20", 300, 100, "c2");
    EXPECT_EQ(panel->rainFileEdit->text(), "new.rai");
}

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

// The traps a new user met, each in one case with what it now gives.
TEST_F(FrontendLayoutAmongWindows, SmallTrapsGiveWhatTheUserNeeds) {
    const std::string lockMessage = "Can't Change Node No as Layout is Locked - untick \"Lock the Layout\" to change it";
    auto engineExits = [this](int code) {
        writeFile(program_ / "hmmain2h", "#!/bin/sh\nexit " + std::to_string(code) + "\n");
        std::filesystem::permissions(program_ / "hmmain2h", std::filesystem::perms::owner_all);
    };
    auto monthLabels = [](const hm::Chart& chart) {
        QStringList out;
        for (QAbstractAxis* axis : chart.chart()->axes(Qt::Horizontal))
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) out = categories->categories();
        return out;
    };
    struct TrapCase {
        const char* trap;
        std::function<void()> check;
    };
    const TrapCase cases[] = {
        {"a project switch puts the view at its origin and selects no node",
         [&] {
             add("BitBtn1", 200, 100, "d");
             drag(Qt::LeftButton, {200, 100}, {200, 100});
             ASSERT_EQ(ed_->nodeSelectedLabel->text(), "Node Selected :- 1");
             ed_->view.originX += 700;
             ed_->view.originY -= 300;
             openNew("other");
             EXPECT_EQ(ed_->view.originX, hm::fe::ViewTransform{}.originX);
             EXPECT_EQ(ed_->view.originY, hm::fe::ViewTransform{}.originY);
             EXPECT_EQ(ed_->nodeSelectedLabel->text(), "Node Selected :-");
         }},
        {"\"Change Node No\" on a locked layout says to unlock it",
         [&] {
             add("BitBtn1", 200, 100, "d");
             drag(Qt::LeftButton, {200, 100}, {200, 100});
             ed_->lockCheck->setChecked(true);
             messages_.texts.clear();
             nodeEditor->askRenumberNode();
             EXPECT_EQ(messages_.texts, std::vector<std::string>{lockMessage});
             EXPECT_FALSE(ed_->deleteBox->isVisible());
             ed_->lockCheck->setChecked(false);
         }},
        {"the name box of a new node starts empty",
         [&] {
             QTest::mouseClick(paletteButton("BitBtn20"), Qt::LeftButton);
             drag(Qt::LeftButton, {100, 100}, {100, 100});
             ed_->nodeNameEdit->setText("rural");
             QTest::mouseClick(ed_->addNodeCancelButton, Qt::LeftButton);
             QTest::mouseClick(paletteButton("BitBtn1"), Qt::LeftButton);
             drag(Qt::LeftButton, {300, 100}, {300, 100});
             ASSERT_TRUE(ed_->addNodePanel->isVisible());
             EXPECT_EQ(ed_->nodeNameEdit->text(), "");
             QTest::mouseClick(ed_->addNodeCancelButton, Qt::LeftButton);
         }},
        {"a failed run gives one message; with no completed run's results on show the title claims none",
         [&] {
             engineExits(1);
             messages_.texts.clear();
             outputWindow->runControl->runAction->trigger();
             EXPECT_EQ(messages_.texts.size(), 1u);
             EXPECT_FALSE(outputWindow->windowTitle().contains(hm::fe::kLastCompletedRunNote))
                 << outputWindow->windowTitle().toStdString();
             outputWindow->runControl->runAction->trigger();
             EXPECT_FALSE(outputWindow->windowTitle().contains(hm::fe::kLastCompletedRunNote));
         }},
        {"the volume-area chart of a stored exponent 0 is flat, as the engine's area",
         [&] {
             add("BitBtn1", 200, 100, "v");
             for (const char* exponent : {"0", "1"}) {
                 const std::filesystem::path file = std::filesystem::path(projectModel->folder()) / "dam_v.txt";
                 std::vector<std::string> dam = linesOf(file);
                 ASSERT_GT(dam.size(), 29u);
                 dam[22] = "1000000";
                 dam[29] = std::string("0;2;") + exponent + ";0;0;0;0;";
                 writeLines(file, dam);
                 drag(Qt::LeftButton, {200, 100}, {200, 100});
                 nodeEditor->toolButton("TBvolarea")->click();
                 const QList<QPointF> points = nodeEditor->volumeAreaPage->curve->points();
                 ASSERT_EQ(points.size(), 21);
                 if (std::string(exponent) == "0") {
                     EXPECT_GT(points.front().y(), 0.0);
                     for (const QPointF& p : points) EXPECT_DOUBLE_EQ(p.y(), points.front().y());
                 } else {
                     EXPECT_GT(points.back().y(), points.front().y());
                 }
             }
         }},
        {"month names under the distribution chart's bars",
         [&] {
             hm::fe::DistributionCaller caller;
             caller.kind = 0;
             nodeEditor->distributionView->open(caller, "1");
             EXPECT_EQ(monthLabels(*nodeEditor->distributionView->monthChart).join(" "),
                       "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
         }},
    };
    int made = 0;
    for (const TrapCase& c : cases) {
        SCOPED_TRACE(c.trap);
        openNew("trap" + std::to_string(++made));
        ASSERT_EQ(projectModel->name(), "trap" + std::to_string(made));
        messages_.texts.clear();
        c.check();
    }
}


// The shipped example as a newcomer first meets it: its background picture loads and lies
// under every node, every node is drawn inside the canvas with the icon of its kind, the
// town's supply links are held on both sides, and no calibration line is left empty.
// The example project in the layout window, for people to look at (scripts/screenshots).
class FrontendLayoutScreens : public ProjectTest {};

TEST_F(FrontendLayoutScreens, ExampleFirstSight) {
    // The test screen of 1920x1080 device pixels (1280x720 at a scale of 1.5).
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ((QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize(), QSize(1920, 1080));
    const std::filesystem::path example = data_ / "example";
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", example);
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "files", data_ / "files");
    start();
    openExisting("example");
    ASSERT_EQ(projectModel->name(), "example");
    layoutWindow->show();
    hm::fe::LayoutEditor* ed = layoutWindow->editor;
    ed->background1Radio->pressed();
    QApplication::processEvents();
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_FALSE(ed->updateRequiredPanel->isVisible());
    ASSERT_FALSE(ed->backgroundPicture.isNull());
    const hm::fe::LayoutDisplaySettings& shown = layoutWindow->displaySettings;
    EXPECT_EQ(std::filesystem::path(shown.background1File).filename(), "catchment.bmp");
    EXPECT_EQ(ed->backgroundPicture.size(), QImage(QString::fromStdString(shown.background1File)).size());

    const QRect canvas = ed->canvas->rect();
    const int a = shown.iconHalfSize;
    const auto& table = projectModel->nodeTable();
    ASSERT_EQ(projectModel->nodeCount(), exampleNodeCount());
    for (int n = 1; n <= projectModel->nodeCount(); ++n) {
        const hm::fe::LayoutNode& node = *table[static_cast<std::size_t>(n)];
        SCOPED_TRACE(node.FileName);
        // The icon square and the name above it lie inside the canvas (one world unit a
        // pixel, from the view's origin).
        const int sx = node.WorldX - ed->view.originX, sy = node.WorldY - ed->view.originY;
        EXPECT_TRUE(canvas.contains(QRect(sx - a - 2, sy - a - 18, 2 * a + 4, 2 * a + 18)))
            << sx << "," << sy << " in " << canvas.width() << "x" << canvas.height();
        // The picture lies under the node: its pixel there exists.
        const int px = shown.background1OffsetX +
                       static_cast<int>(static_cast<float>(node.WorldX - 5000) / shown.background1Scale);
        const int py = shown.background1OffsetY +
                       static_cast<int>(static_cast<float>(node.WorldY - 5000) / shown.background1Scale);
        EXPECT_TRUE(ed->backgroundPicture.rect().contains(px, py)) << px << "," << py;
        // The icon is the one a node of its kind is placed with, so no store is drawn as a
        // town.
        EXPECT_EQ(node.IconIndex, hm::fe::newNodeIconIndex(node.Kind, -1)) << "kind " << node.Kind;
        const std::vector<std::string> lines = linesOf(example / node.FileName);
        EXPECT_FALSE(lines.at(12).empty()) << "line 12";
    }

    // Each use of the town names its tank, and that tank names the use back.
    const std::vector<std::string> town = linesOf(example / "twn2_town.txt");
    auto fields = [&town](int element) {
        std::vector<int> out;
        const std::string& line = town.at(static_cast<std::size_t>(29 + element));
        for (const hm::LineField& f : hm::FieldsOfLine(line, hm::TrailingSeparator::ClosesTheLine))
            out.push_back(std::stoi(std::string(f.text)));
        return out;
    };
    int supplied = 0;
    for (int use = 8; use <= 12; ++use) {
        const int tank = fields(use).at(5);
        if (tank > 17) continue;
        ++supplied;
        const std::vector<int> tankFields = fields(tank);
        EXPECT_NE(std::find(tankFields.begin() + 5, tankFields.end(), use), tankFields.end()) << "use " << use << " tank " << tank;
    }
    EXPECT_EQ(supplied, 4);
}

// Drawing the example's treatment plant's bypass back to the wetland that feeds it closes a
// loop of drainage links: the layout refuses it with the engine's words and writes nothing.
TEST_F(FrontendLayoutScreens, ADrainageLinkThatClosesALoopIsRefused) {
    const std::filesystem::path example = data_ / "example";
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", example);
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "files", data_ / "files");
    start();
    openExisting("example");
    layoutWindow->show();
    hm::fe::LayoutEditor* ed = layoutWindow->editor;
    const int plant = exampleNodeNumber("tp_works.txt"), wetland = exampleNodeNumber("wt_marsh.txt");
    const auto at = [&](int n) {
        const hm::fe::LayoutNode& node = *projectModel->nodeTable()[static_cast<std::size_t>(n)];
        const hm::fe::LayoutPoint p = ed->view.toScreen(node.WorldX, node.WorldY);
        return QPoint(p.x, p.y);
    };
    const std::string before = readFile(example / "tp_works.txt");
    QTest::mouseClick(ed->drainagePathsRadio, Qt::LeftButton);
    QTest::mousePress(ed->canvas, Qt::LeftButton, {}, at(plant));
    QTest::mouseRelease(ed->canvas, Qt::LeftButton, {}, at(wetland));
    ASSERT_TRUE(ed->drainagePanel->isVisible());
    messages_.texts.clear();
    QTest::mouseClick(ed->drainButtons[0], Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Drainage loop: node " + std::to_string(wetland) +
                                      " (wt_marsh.txt line 19) drains to node " + std::to_string(plant) +
                                      " (tp_works.txt line 19), which drains to node " + std::to_string(wetland) +
                                      " again - water would go round the loop at every sub-step");
    EXPECT_EQ(readFile(example / "tp_works.txt"), before);
}

TEST_F(FrontendLayoutScreens, ExampleInEachView) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const std::filesystem::path out = dir;
    std::filesystem::create_directories(out);
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", data_ / "example");
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "files", data_ / "files");
    start();
    openExisting("example");
    layoutWindow->show();
    hm::fe::LayoutEditor* ed = layoutWindow->editor;
    auto shoot = [&](const char* name) {
        EXPECT_TRUE(saveWindowPicture(layoutWindow, out / name)) << name;
    };
    ed->namesAction->trigger();
    shoot("layout_components.png");
    QTest::mouseClick(ed->drainagePathsRadio, Qt::LeftButton);
    shoot("layout_drainage.png");
    QTest::mouseClick(ed->statusButton, Qt::LeftButton);
    shoot("layout_supply.png");
    QTest::mouseClick(ed->energyLinksRadio, Qt::LeftButton);
    shoot("layout_energy.png");
    QTest::mouseClick(ed->drainagePathsRadio, Qt::LeftButton);
    // A drag from the rural catchment to the north junction opens the drainage panel.
    const hm::fe::LayoutPoint a = ed->view.toScreen(5050, 5150), b = ed->view.toScreen(5100, 5100);
    QTest::mousePress(ed->canvas, Qt::LeftButton, {}, QPoint(a.x, a.y));
    QTest::mouseRelease(ed->canvas, Qt::LeftButton, {}, QPoint(b.x, b.y));
    shoot("layout_drainage_panel.png");
    ed->componentsRadio->setChecked(true);
    ed->showComponents();
    ed->gridShown = true;
    ed->lockCheck->setChecked(false);
    QTest::mouseClick(layoutWindow->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    QTest::mousePress(ed->canvas, Qt::LeftButton, {}, QPoint(520, 120));
    QTest::mouseRelease(ed->canvas, Qt::LeftButton, {}, QPoint(520, 120));
    shoot("layout_name_panel.png");
    QTest::mouseClick(ed->drainagePathsRadio, Qt::LeftButton);
    auto picture = ed->printLayout((out / "layout_picture.bmp").string());
    ASSERT_TRUE(picture);
    picture->save(QString::fromStdString((out / "layout_picture.png").string()), "PNG");
}

}  // namespace
}  // namespace hmtest
