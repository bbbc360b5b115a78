// The node editor's frame and its node identity page, driven offscreen on the example
// project: opening a node, the page convention, Accept changes, Delete Node and Change
// Node No, the raw view and the typing check.

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <set>

#include "tests/support/build_paths.h"
#include "frontend/core/evaporation_file.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/node_types.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/editor/routing_page.h"

#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// What passes between the node editor and the layout and main windows: the whole front end.
class FrontendNodeEditor : public EditorTest {
protected:
    FrontendNodeEditor() { wholeFrontEnd_ = true; }
};

TEST_F(FrontendNodeEditor, OpeningANodeShowsItsKindsButtonsAndTab) {
    struct Case { const char* file; std::vector<std::string> buttons; int tab; };
    const Case cases[] = {
        {"ct_rural.txt", {"TBlayout", "TBcalibrate", "TBsurcharge"}, 0},
        {"ti_creek.txt", {"TBlayout"}, 1},
        {"ur_estate.txt", {"TBlayout", "TBcalibrate", "TBsurcharge"}, 0},
        {"jn_conf.txt", {"TBsurcharge", "TBcalibrate"}, 0},
    };
    for (const auto& c : cases) {
        open(c.file);
        for (const std::string& name : toolbarButtonNames()) {
            bool shown = std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
            EXPECT_EQ(nodeEditor->toolButtonShown(name), shown) << c.file << " " << name;
        }
        EXPECT_TRUE(nodeEditor->isVisible());
        EXPECT_TRUE(nodeEditor->nodePage->isVisible());
        EXPECT_EQ(nodeEditor->nodePage->fileTabs->currentIndex(), c.tab) << c.file;
        EXPECT_EQ(nodeEditor->size(), QSize(290 + 16, 200 + 81));
        EXPECT_EQ(nodeEditor->windowTitle().toStdString(), c.file);
    }
    open("ct_rural.txt");
    EXPECT_EQ(nodeEditor->nodePage->elevationEdit->text(), QString::fromStdString(lines("ct_rural.txt")[4]));
    EXPECT_FALSE(nodeEditor->openNode(project_ / "missing.txt", 9));
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "missing.txt").string() + ": No such file or directory");
    EXPECT_EQ(nodeEditor->nodeFilePath, (project_ / "ct_rural.txt").string());
}

// A window moved low on the screen stays inside it when a taller page opens: it moves up.
TEST_F(FrontendNodeEditor, ATallerPageMovesTheWindowUpInsideTheScreen) {
    struct Case { const char* file; const char* tool; };
    const Case cases[] = {{"twn2_town.txt", "TBlayout"}, {"rs_main.txt", "TBdemand"}, {"elc_grid.txt", "TBelec"},
                          {"in_works.txt", "TBdemand"}};
    const QRect screen = nodeEditor->screen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        open(c.file);
        const int homeHeight = nodeEditor->frameGeometry().height();
        nodeEditor->move(screen.left() + 40, screen.bottom() - homeHeight - 2);
        QApplication::processEvents();
        ASSERT_TRUE(screen.contains(nodeEditor->frameGeometry()));
        click(nodeEditor->toolButton(c.tool));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_GT(nodeEditor->frameGeometry().height(), homeHeight);
        EXPECT_TRUE(screen.contains(nodeEditor->frameGeometry()))
            << nodeEditor->frameGeometry().y() << "+" << nodeEditor->frameGeometry().height() << " on " << screen.height();
        EXPECT_EQ(nodeEditor->x(), screen.left() + 40);
    }
}

// A content taller than the screen scrolls inside a window that stays on the screen; back
// at the home page the window holds its content whole again.
TEST_F(FrontendNodeEditor, AContentTallerThanTheScreenScrolls) {
    open("rs_main.txt");
    const QSize home = nodeEditor->size();
    const QRect screen = nodeEditor->screen()->availableGeometry();
    QWidget tall;
    tall.resize(400, screen.height() + 300);
    nodeEditor->sizeToPanel(tall);
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(nodeEditor->frameGeometry()))
        << nodeEditor->frameGeometry().y() << "+" << nodeEditor->frameGeometry().height() << " on " << screen.height();
    auto* scroller = nodeEditor->findChild<QScrollArea*>("InfoScroll");
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(scroller->widget(), nullptr);
    EXPECT_GE(scroller->widget()->height(), tall.height());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    // The whole content can be scrolled into view.
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), scroller->widget()->height() - scroller->viewport()->height());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    nodeEditor->goHome();
    QApplication::processEvents();
    EXPECT_EQ(nodeEditor->size(), home);
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
}

TEST_F(FrontendNodeEditor, AcceptChangesWritesTheCommonLines) {
    open("ct_rural.txt");
    NodePage* page = nodeEditor->nodePage;
    type(page->elevationEdit, "12.34");
    type(page->zoneEdit, "2");
    type(page->rainFileEdit, "my rain file.txt");
    type(page->evapFileEdit, "abcdefghijklmno p");
    // A factor that is no number refuses the whole apply, naming the field.
    const std::string before = bytes("ct_rural.txt");
    const std::string line13 = lines("ct_rural.txt")[13];
    type(page->rainFactorEdit, "abc");
    click(page->acceptButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("abc"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes("ct_rural.txt"), before);
    messages_.texts.clear();
    type(page->rainFactorEdit, "0");
    click(page->acceptButton);
    auto l = lines("ct_rural.txt");
    EXPECT_EQ(l[4], "12.34");  // as typed, though the page writes one decimal
    EXPECT_EQ(l[9], "2");
    EXPECT_EQ(l[10], "my_rain_file.txt");
    EXPECT_EQ(l[11], "abcdefghijklmno p");
    EXPECT_EQ(l[13], line13);  // not shown, not written
    EXPECT_EQ(l[16], "0");
    EXPECT_EQ(page->elevationEdit->text(), "12.34");  // the value written, as the file holds it
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(nodeEditor->nodeFileLines.lines(), l);

    // The data-file tab writes lines 10 and 16 and leaves 11 and 13.
    open("ti_creek.txt", 13);
    type(nodeEditor->nodePage->dataFileEdit, "creek flow.flo");
    type(nodeEditor->nodePage->multiplierEdit, "2");
    click(nodeEditor->nodePage->acceptButton);
    auto t = lines("ti_creek.txt");
    EXPECT_EQ(t[10], "creek_flow.flo");
    EXPECT_EQ(t[16], "2");
    EXPECT_EQ(t[11], "none");
    EXPECT_EQ(t[13], "none");
}

// A station file typed as the monthly evaporation file is refused with the add-node box's
// message and nothing is written; a file of monthly values is taken.
TEST_F(FrontendNodeEditor, AStationFileIsRefusedAsTheMonthlyEvaporationFile) {
    open("ct_rural.txt");
    const std::string before = bytes("ct_rural.txt");
    type(nodeEditor->nodePage->evapFileEdit, "example.rai");
    click(nodeEditor->nodePage->acceptButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], hm::fe::StationFileAsEvaporation(project_.string(), "", "example.rai").value_or(""));
    EXPECT_TRUE(messages_.texts[0].starts_with("example.rai is a station file")) << messages_.texts[0];
    EXPECT_EQ(bytes("ct_rural.txt"), before);
    messages_.texts.clear();
    type(nodeEditor->nodePage->evapFileEdit, "example.evp");
    click(nodeEditor->nodePage->acceptButton);
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(lines("ct_rural.txt")[hm::nodefile::head::evapFile], "example.evp");
}

TEST_F(FrontendNodeEditor, AnEmptyEditChangesNothing) {
    open("ct_rural.txt");
    const std::string before = bytes("ct_rural.txt");
    type(nodeEditor->nodePage->zoneEdit, "7");
    type(nodeEditor->nodePage->rainFactorEdit, "");
    click(nodeEditor->nodePage->acceptButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("nothing was changed"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes("ct_rural.txt"), before);
    EXPECT_EQ(nodeEditor->nodeFileLines.at(9), lines("ct_rural.txt")[9]);
    EXPECT_EQ(nodeEditor->nodePage->zoneEdit->text(), "7");  // the typed text stays for mending
}

TEST_F(FrontendNodeEditor, AFailedSaveIsReportedAndChangesNothing) {
    open("ct_rural.txt");
    const std::string before = bytes("ct_rural.txt");
    // A folder where the temporary file would go makes the save fail, also for root.
    std::filesystem::create_directory(project_ / "ct_rural.txt.tmp-save");
    type(nodeEditor->nodePage->elevationEdit, "99");
    click(nodeEditor->nodePage->acceptButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Cant save - " + (project_ / "ct_rural.txt").string());
    EXPECT_EQ(bytes("ct_rural.txt"), before);
    EXPECT_EQ(nodeEditor->nodeFileLines.at(4), lines("ct_rural.txt")[4]);
}

TEST_F(FrontendNodeEditor, DeleteAndChangeNumberHandTheNodeToTheLayout) {
    projectModel->setLayoutLocked(true);
    projectModel->setDefaultRainFile("default.rai");
    QSignalSpy spy(nodeEditor, &NodeEditor::deleteBoxRequested);
    open("ct_rural.txt");
    type(nodeEditor->nodePage->rainFileEdit, "own.rai");
    QTest::mouseDClick(nodeEditor->nodePage->rainFileEdit, Qt::LeftButton);
    EXPECT_EQ(nodeEditor->nodePage->rainFileEdit->text(), "own.rai");
    click(nodeEditor->nodePage->changeNumberButton);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(nodeEditor->isVisible());
    EXPECT_EQ(messages_.texts, std::vector<std::string>{
                                   "Can't Change Node No as Layout is Locked - untick \"Lock the Layout\" to change it"});
    messages_.texts.clear();
    click(nodeEditor->nodePage->deleteButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Can't Delete Node as Layout is Locked"});
    EXPECT_FALSE(nodeEditor->isVisible());
    EXPECT_EQ(spy.count(), 0);

    projectModel->setLayoutLocked(false);
    open("ct_rural.txt");
    QTest::mouseDClick(nodeEditor->nodePage->rainFileEdit, Qt::LeftButton);
    EXPECT_EQ(nodeEditor->nodePage->rainFileEdit->text(), "default.rai");
    // The request carries the editor's frame, which the layout's box is placed clear of, and
    // the screen area it may use.
    struct Case { int top; bool remove; };
    for (const Case& c : {Case{420, true}, Case{419, true}, Case{420, false}, Case{300, false}}) {
        open("ct_rural.txt");
        nodeEditor->move(50, c.top);
        const QRect frame = nodeEditor->frameGeometry();
        click(c.remove ? nodeEditor->nodePage->deleteButton : nodeEditor->nodePage->changeNumberButton);
        ASSERT_EQ(spy.count(), 1);
        auto request = spy.takeFirst().at(0).value<DeleteBoxRequest>();
        EXPECT_EQ(request.mode, c.remove ? DeleteBoxRequest::Mode::Delete : DeleteBoxRequest::Mode::ChangeNumber);
        EXPECT_EQ(request.nodeNumber, 4);
        EXPECT_EQ(request.editorFrame, frame) << c.top;
        EXPECT_EQ(request.screenArea, nodeEditor->screen()->availableGeometry());
        EXPECT_EQ(nodeEditor->isVisible(), !c.remove);
    }
}

TEST_F(FrontendNodeEditor, DeleteNodeThroughTheLayoutsBox) {
    LayoutEditor* layout = layoutWindow->editor;
    ASSERT_NE(layout, nullptr);
    layout->lockCheck->setChecked(false);
    // The node page's default rain file is the one the layout window shows.
    layoutWindow->defaultRainEdit->setText("layout.rai");
    open("ct_rural.txt");
    QTest::mouseDClick(nodeEditor->nodePage->rainFileEdit, Qt::LeftButton);
    EXPECT_EQ(nodeEditor->nodePage->rainFileEdit->text(), "layout.rai");
    click(nodeEditor->nodePage->changeNumberButton);
    EXPECT_FALSE(layout->deleteBox->isHidden());
    EXPECT_FALSE(layout->newNumberEdit->isHidden());
    EXPECT_EQ(layout->deleteNodeEdit->text(), "4");
    EXPECT_TRUE(nodeEditor->isVisible());
    open("ct_rural.txt");
    click(nodeEditor->nodePage->deleteButton);
    EXPECT_FALSE(nodeEditor->isVisible());
    EXPECT_FALSE(layout->deleteBox->isHidden());
    EXPECT_TRUE(layout->newNumberEdit->isHidden());
    EXPECT_EQ(layout->deleteNodeEdit->text(), "4");
    // Closing the editor hides the box.
    open("jn_conf.txt");
    click(nodeEditor->nodePage->changeNumberButton);
    EXPECT_FALSE(layout->deleteBox->isHidden());
    nodeEditor->close();
    EXPECT_TRUE(layout->deleteBox->isHidden());
}

// The routing page's rate caption follows the main window's "Run 1 hour models".
TEST_F(FrontendNodeEditor, RoutingRateFollowsTheMainWindowsHourlyModels) {
    for (bool hourly : {true, false, true}) {
        mainWindow->hourlyModelsCheck->setChecked(hourly);
        open("ct_rural.txt");
        ASSERT_TRUE(nodeEditor->toolButtonShown("TBsurcharge"));
        click(nodeEditor->toolButton("TBsurcharge"));
        EXPECT_EQ(nodeEditor->routingPage->timeStepLabel->text(), hourly ? "/ hour" : "/ day");
    }
}

TEST_F(FrontendNodeEditor, PagesFollowTheConvention) {
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBlayout"));
    RuralPage* rural = nodeEditor->ruralPage;
    EXPECT_TRUE(rural->isVisible());
    EXPECT_EQ(rural->pos(), QPoint(0, nodeEditor->metrics.PanelTop));
    // As wide as the page or the whole tool bar, whichever is wider.
    EXPECT_GE(nodeEditor->width(), rural->width() + 16);
    EXPECT_GE(nodeEditor->width(), nodeEditor->pageToolBar->sizeHint().width() + 16);
    EXPECT_EQ(nodeEditor->height(), rural->height() + 81);
    click(nodeEditor->toolButton("TBcalibrate"));
    EXPECT_FALSE(rural->isVisible());
    EXPECT_TRUE(nodeEditor->calibrationPage->isVisible());
    EXPECT_TRUE(nodeEditor->nodePage->isVisible());  // the node page stays under the pages
    nodeEditor->showNodeFileLines();
    ASSERT_EQ(nodeEditor->nodeLinesList->count(), static_cast<int>(lines("ct_rural.txt").size()));
    EXPECT_EQ(nodeEditor->nodeLinesList->item(5)->text(), "rural");
    nodeEditor->HideAllPanels();
    EXPECT_FALSE(nodeEditor->nodeLinesList->isVisible());
    EXPECT_FALSE(nodeEditor->calibrationPage->isVisible());
    EXPECT_TRUE(nodeEditor->nodePage->isVisible());
    // A type code without a main page leaves the editor as it was.
    open("jn_conf.txt");
    click(nodeEditor->ruralPage->salinityModelButton);  // some page open
    const bool salinityShown = nodeEditor->salinityPage->isVisible();
    nodeEditor->openKindPage();
    EXPECT_EQ(nodeEditor->salinityPage->isVisible(), salinityShown);
}

// The node editor alone, on the example project.
class FrontendMainPages : public EditorTest {};

// The "Layout" button of a node made from each template opens the page its type row names;
// every main page the editor makes is some row's.
TEST_F(FrontendMainPages, TheLayoutButtonOpensThePageTheTypeRowNames) {
    std::set<std::string, std::less<>> named;
    for (const NodeType& t : nodeTypes()) {
        if (t.mainPage.empty()) continue;
        SCOPED_TRACE(std::string(t.name));
        named.emplace(t.mainPage);
        EXPECT_NE(nodeEditor->mainPages().openerOf(t.mainPage), nullptr);
        if (t.templateName().empty()) continue;
        const std::string file(t.templateName());
        std::filesystem::copy_file(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / file, project_ / file,
                                   std::filesystem::copy_options::overwrite_existing);
        open(file, 40);
        ASSERT_TRUE(nodeEditor->toolButtonShown("TBlayout"));
        click(nodeEditor->toolButton("TBlayout"));
        const auto* page = nodeEditor->findChild<QWidget*>(QString::fromStdString(std::string(t.mainPage)));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->pos(), QPoint(0, nodeEditor->metrics.PanelTop));
    }
    for (const std::string& name : nodeEditor->mainPages().pageNames()) EXPECT_TRUE(named.count(name)) << name;
}

TEST_F(FrontendNodeEditor, UnitFactorsFollowTheProjectWhenTheLayoutPageOpens) {
    open("ct_rural.txt");
    const float before = nodeEditor->unitFactors[kConha];
    setFactor(kRuralArea, "100");
    setFactor(kSalinity, "");
    setFactor(kDams, "abc");
    EXPECT_EQ(nodeEditor->unitFactors[kConha], before);  // not before the layout page opens
    click(nodeEditor->toolButton("TBlayout"));
    EXPECT_EQ(nodeEditor->unitFactors[kConha], 100.0f);
    EXPECT_EQ(nodeEditor->unitFactors[kConmgl], 1.0f);
    EXPECT_EQ(nodeEditor->unitFactors[kConml], 1.0f);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Null found in list"});
    EXPECT_EQ(nodeEditor->ruralPage->areaEdit->text(), "25000.0");
}

TEST_F(FrontendNodeEditor, TypingDropsOnlyCharactersTheFieldCannotHoldAndNeverOpensABox) {
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBlayout"));
    click(nodeEditor->ruralPage->salinityModelButton);
    QLineEdit* gw = nodeEditor->salinityPage->groundwaterSalinityEdit;
    QSignalSpy refused(&nodeEditor->keyCheck(), &NumericKeyCheck::refused);
    struct Key { Qt::Key key; Qt::KeyboardModifiers mods; };
    const Key silent[] = {
        {Qt::Key_Tab, {}},      {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, {}}, {Qt::Key_Enter, {}},
        {Qt::Key_Escape, {}},   {Qt::Key_Left, {}},    {Qt::Key_Right, {}},  {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},     {Qt::Key_Home, {}},    {Qt::Key_End, {}},    {Qt::Key_F1, {}},
        {Qt::Key_F2, {}},       {Qt::Key_F12, {}},     {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},             {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Control, {}},  {Qt::Key_Alt, {}},     {Qt::Key_Shift, {}},  {Qt::Key_F, Qt::AltModifier},
    };
    for (const Key& k : silent) {
        QTest::keyClick(gw, k.key, k.mods);
        EXPECT_TRUE(messages_.texts.empty()) << QKeySequence(k.key | k.mods).toString().toStdString();
        EXPECT_EQ(refused.count(), 0) << QKeySequence(k.key | k.mods).toString().toStdString();
        messages_.texts.clear();
    }
    // A salinity is never below 0: the blank and the sign beep; every key is typed, from the
    // number pad too; a second exponent and a letter beep.
    gw->clear();
    QTest::keyClicks(gw, " -1.5e+3");
    QTest::keyClick(gw, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(gw, Qt::Key_E, Qt::ShiftModifier);
    QTest::keyClick(gw, Qt::Key_X);
    EXPECT_EQ(gw->text(), " -1.5e+35ex");
    EXPECT_EQ(refused.count(), 4);
    EXPECT_EQ(gw->toolTip(), "Non-numeric input!!");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    // Keys that reach the window itself are no typing into a field.
    QTest::keyClick(nodeEditor, Qt::Key_X);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

TEST_F(FrontendNodeEditor, CtrlAOnTheRunoffModelPageSelectsAndTypingReplaces) {
    open("ct_rural.txt");
    click(nodeEditor->toolButton("TBlayout"));
    click(nodeEditor->ruralPage->runoffModelButton);
    RunoffModelPage* page = nodeEditor->runoffModelPage;
    ASSERT_TRUE(page->isVisible());
    QLineEdit* e = page->parameterEdits[0];
    e->setText("150.000");
    e->setFocus();
    QTest::keyPress(e, Qt::Key_Control);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(e, Qt::Key_Control);
    QTest::keyClicks(e, "42.5");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(e->text(), "42.5");
}

TEST_F(FrontendNodeEditor, CloseHandsBackTheDeleteBox) {
    QSignalSpy spy(nodeEditor, &NodeEditor::closed);
    open("ct_rural.txt");
    nodeEditor->close();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(nodeEditor->isVisible());
}

// The layout window's delete and renumber box beside the node editor, which stays in front
// of it: on a screen of 1920 by 1080 (set before the application starts, see
// tests/CMakeLists.txt), with the editor at its largest page at the top, middle and bottom
// of the screen, the box lies inside the screen and the editor's frame leaves it uncovered.

class FrontendDeleteBoxFullHd : public EditorTest {
protected:
    FrontendDeleteBoxFullHd() { wholeFrontEnd_ = true; }

    // The node and the toolbar page that make the editor largest.
    struct LargestPage {
        std::string file;
        std::string button;
        int area = 0;
    };
    LargestPage largestPage() {
        LargestPage largest;
        const hm::TextLines& features = projectModel->features();
        for (std::size_t k = 1; k < features.size(); ++k) {
            open(features.at(k), static_cast<int>(k));
            for (const std::string& name : hm::fe::toolbarButtonNames()) {
                if (!nodeEditor->toolButtonShown(name)) continue;
                open(features.at(k), static_cast<int>(k));
                nodeEditor->toolButton(name)->click();
                const QSize size = nodeEditor->frameGeometry().size();
                if (size.width() * size.height() > largest.area) largest = {features.at(k), name, size.width() * size.height()};
            }
        }
        messages_.texts.clear();
        return largest;
    }
};

TEST_F(FrontendDeleteBoxFullHd, TheBoxIsNeverUnderTheEditor) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1920, 1080)) << "run with the screen of screen_1920x1080.json";
    const QRect usable = screen->availableGeometry();
    hm::fe::LayoutEditor* layout = layoutWindow->editor;
    layout->lockCheck->setChecked(false);
    layoutWindow->show();
    const LargestPage page = largestPage();
    ASSERT_FALSE(page.file.empty());
    SCOPED_TRACE(page.file + " " + page.button);
    QSignalSpy requests(nodeEditor, &hm::fe::NodeEditor::deleteBoxRequested);

    struct Place {
        const char* name;
        double down;  // share of the free height above the editor
    };
    for (const Place& place : {Place{"top", 0.0}, Place{"middle", 0.5}, Place{"bottom", 1.0}}) {
        for (const bool renumber : {true, false}) {
            SCOPED_TRACE(std::string(place.name) + (renumber ? " change number" : " delete"));
            open(page.file, 3);
            nodeEditor->toolButton(page.button)->click();
            const QSize size = nodeEditor->frameGeometry().size();
            nodeEditor->move(usable.left() + 100,
                             usable.top() + static_cast<int>(place.down * std::max(0, usable.height() - size.height())));
            ASSERT_TRUE(usable.contains(nodeEditor->frameGeometry())) << place.name;
            if (renumber)
                nodeEditor->askRenumberNode();
            else
                nodeEditor->askDeleteNode();
            ASSERT_EQ(requests.count(), 1);
            const auto request = requests.takeFirst().at(0).value<hm::fe::DeleteBoxRequest>();
            ASSERT_TRUE(layout->deleteBox->isVisible());
            const QRect box(layout->deleteBox->mapToGlobal(QPoint(0, 0)), layout->deleteBox->size());
            EXPECT_TRUE(usable.contains(box)) << box.x() << "," << box.y();
            EXPECT_FALSE(box.intersects(request.editorFrame)) << box.x() << "," << box.y();
            if (renumber) {
                EXPECT_FALSE(box.intersects(nodeEditor->frameGeometry())) << box.x() << "," << box.y();
            }
            EXPECT_EQ(nodeEditor->isVisible(), renumber);
            // Only a delete warns that it cannot be undone.
            EXPECT_EQ(layout->deletionWarningLabel->isVisible(), !renumber);
            layout->deleteNoButton->click();
        }
    }
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
}

}  // namespace
}  // namespace hmtest
