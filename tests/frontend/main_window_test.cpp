// The main window's start-up, folder panel and units panel, driven through the real
// widgets offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QScreen>
#include <QTreeView>

#include "frontend/gui/main/screen_fit.h"

#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/output/output_window.h"
#include "tests/frontend/frontend_fixture.h"

using hm::fe::UnitRow;

namespace hmtest {
namespace {

// The class adds nothing of its own; googletest takes the suite name from the fixture class, so an
// empty subclass gives the start-up tests their own name over the shared FrontEndTest set-up.
class FrontendStartUp : public FrontEndTest {};

// The state right after a normal start with no project open: captions, sizes and places are set,
// the way to the layout and the set-up menu are still disabled, and no message has been shown.
TEST_F(FrontendStartUp, WindowsExistInOrderWithTheirCaptionsAndSizes) {
    start();
    // The node editor took its factors from the initial unit texts.
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[0], 1.0f);    // Conkl
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[7], 0.001f);  // Conml
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[13], 0.001f); // Congl
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[14], 0.0001f); // Conda

    EXPECT_EQ(mainWindow->windowTitle(), "Hollowmere-E   Version 2025-06  (Jly 2025)");
    // The client area is reached by its object name. findChild returns null when no child has that
    // name, so the name set in the window and the one here must change together.
    EXPECT_EQ(mainWindow->findChild<QWidget*>("ClientArea")->size(), QSize(849, 550));
    EXPECT_EQ(layoutWindow->windowTitle(), "DI2022 Project Layout");
    EXPECT_EQ(helpWindow->windowTitle(), "Help Window");
    // Its designed place (224, 699), brought inside the screen's free area.
    const QRect free = helpWindow->screen()->availableGeometry();
    // The expected corner is computed with the same fitWithin call instead of being written as
    // numbers, because the free area depends on the screen the test runs on. The containment check
    // below is the independent one: it does not rely on fitWithin being right.
    EXPECT_EQ(helpWindow->pos(), hm::fe::fitWithin(QRect(QPoint(224, 699), helpWindow->size()), free, true).topLeft());
    // The list type is spelled out because the pointers have different window classes, from which
    // a plain braced list could not deduce one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{helpWindow, nodeEditor, layoutWindow, outputWindow})
        EXPECT_TRUE(free.contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_EQ(nodeEditor->windowTitle(), "DI2022 Component Information");
    EXPECT_EQ(nodeEditor->size(), QSize(306, 281));
    EXPECT_EQ(outputWindow->windowTitle(), "DI2022 Output Information");
    EXPECT_FALSE(helpWindow->isVisible());
    EXPECT_FALSE(mainWindow->toLayoutButton->isEnabled());
    EXPECT_FALSE(mainWindow->setupMenu->isEnabled());
    EXPECT_EQ(mainWindow->toLayoutAction->text(), "Waiting");
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(FrontendStartUp, StartFolderNamesAnotherProgramFolder) {
    // Started elsewhere: the program folder of line 0 becomes current and later saves go
    // to its program_init.txt, not to the start folder's.
    std::filesystem::path elsewhere = dir_.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(program_ / "program_init.txt", elsewhere / "program_init.txt");
    start(elsewhere);
    // canonical is needed because the current directory may be reported with symbolic links
    // resolved, while program_ may be spelled through one, as temporary folders sometimes are.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(program_));
    EXPECT_EQ(projectModel->folders().program, program_.string());
    EXPECT_EQ(projectModel->folders().launch, program_.string());
    // Compared as paths, not as strings, so a difference such as a doubled separator does not fail
    // the test.
    EXPECT_EQ(std::filesystem::path(projectModel->folders().programInitPath), program_ / "program_init.txt");
    EXPECT_EQ(projectModel->folders().data, data_.string());
    EXPECT_EQ(projectModel->folders().rain, rain_.string());
    EXPECT_EQ(mainWindow->bottomFolderLabel->text().toStdString(), "File Folder - " + data_.string());
}

// Both a missing file and one with too few lines must end the same way: one message naming
// program_init.txt, empty folder settings with their stand-by labels, and the two change buttons
// disabled.
TEST_F(FrontendStartUp, MissingOrShortProgramInitIsReportedAndDisablesTheFolderCommands) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // empty: no file at all
    };
    for (const Case& c : {Case{"missing", {}}, Case{"two lines", {"a", "b"}}}) {
        SCOPED_TRACE(c.name);
        // The line count keeps the cases in separate folders, start_0 and start_2, so the file
        // written for one cannot be found by the other.
        std::filesystem::path empty = dir_.path() / ("start_" + std::to_string(c.lines.size()));
        std::filesystem::create_directories(empty);
        if (!c.lines.empty()) writeLines(empty / "program_init.txt", c.lines);
        // Cleared before the start, because the count of one below is for this case alone; the
        // message of the first case would otherwise make it two.
        messages_.texts.clear();
        start(empty);
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find("program_init.txt"), std::string::npos);
        EXPECT_FALSE(projectModel->programInitLoaded());
        EXPECT_EQ(mainWindow->programFolderLabel->text(), "none");
        EXPECT_EQ(mainWindow->rainFolderLabel->text(), "as for program file");
        EXPECT_TRUE(projectModel->folders().programInitPath.empty());
        EXPECT_FALSE(mainWindow->changeProjectFolderButton->isEnabled());
        EXPECT_FALSE(mainWindow->changeRainFolderButton->isEnabled());
        // Accept Change has nowhere to save: nothing may appear at the file-system root
        // or in the start folder.
        mainWindow->folderChooserTarget = 1;
        // The disabled change buttons cannot open the chooser, so the target was set directly on
        // the window to reach the accept step with an empty programInitPath. Joining an empty
        // folder and the file name is what could produce /program_init.txt.
        QTest::mouseClick(mainWindow->acceptFolderButton, Qt::LeftButton);
        EXPECT_FALSE(std::filesystem::exists("/program_init.txt"));
        // The file must exist exactly when the case wrote it: absent for "missing", present for
        // "two lines".
        EXPECT_EQ(std::filesystem::exists(empty / "program_init.txt"), !c.lines.empty());
        // The windows and model must be gone before the next pass calls start again with another
        // folder.
        stop();
    }
}

TEST_F(FrontendStartUp, HelpButtonTopFollowsTheScreenDensity) {
    // From 96 to 168 dpi each step of 24 moves the button up 15 pixels: 450, 435, 420, 405. At 192
    // the value is 450 again and not 390, so the rule is no straight line over the whole range.
    // The first entry names std::pair and fixes the element type for the others.
    for (auto [dpi, top] : {std::pair{96, 450}, {120, 435}, {144, 420}, {168, 405}, {192, 450}})
        EXPECT_EQ(hm::fe::MainWindow::mainHelpTop(dpi), top) << dpi;
}

class FrontendFolderPanel : public FrontEndTest {
protected:
    // Picks a folder through the tree's current index, as a selection in the view does. The folder
    // must already exist on disk, or the model gives an invalid index. ASSERT_TRUE leaves only
    // this helper, so a calling test carries on after the failure.
    void chooseFolder(const std::filesystem::path& folder) {
        QModelIndex index = mainWindow->folderModel->index(QString::fromStdString(folder.string()));
        ASSERT_TRUE(index.isValid());
        mainWindow->folderTree->setCurrentIndex(index);
    }
};

TEST_F(FrontendFolderPanel, AcceptChangeWritesTheChosenLineOnly) {
    startMainOnly();
    std::filesystem::path newData = dir_.path() / "newdata";
    std::filesystem::path newRain = dir_.path() / "newrain";
    std::filesystem::create_directories(newData);
    std::filesystem::create_directories(newRain);
    mainWindow->manageFoldersAction->trigger();
    EXPECT_TRUE(mainWindow->folderPanel->isVisible());

    QTest::mouseClick(mainWindow->changeProjectFolderButton, Qt::LeftButton);
    EXPECT_TRUE(mainWindow->folderChooserPanel->isVisible());
    EXPECT_EQ(mainWindow->folderPanel->height(), 185);
    chooseFolder(newData);
    EXPECT_EQ(mainWindow->pickedFolderLabel->text().toStdString(), newData.string());
    QTest::mouseClick(mainWindow->acceptFolderButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->folderChooserPanel->isVisible());
    EXPECT_EQ(mainWindow->folderPanel->height(), 120);
    EXPECT_EQ(projectModel->folders().data, newData.string());
    EXPECT_EQ(mainWindow->projectFolderLabel->text().toStdString(), newData.string());
    // The whole file is compared, so a change that also touched the program folder, the rain
    // folder or the last line would be caught.
    EXPECT_EQ(programInitLines(),
              (std::vector<std::string>{program_.string(), newData.string(), rain_.string(), "example"}));

    // The rain-data folder changes line 2 and leaves the data folder alone.
    QTest::mouseClick(mainWindow->changeRainFolderButton, Qt::LeftButton);
    chooseFolder(newRain);
    QTest::mouseClick(mainWindow->acceptFolderButton, Qt::LeftButton);
    EXPECT_EQ(projectModel->folders().rain, newRain.string());
    EXPECT_EQ(projectModel->folders().data, newData.string());
    EXPECT_EQ(programInitLines(),
              (std::vector<std::string>{program_.string(), newData.string(), newRain.string(), "example"}));

    // The next start reads the new folders.
    stop();
    startMainOnly();
    EXPECT_EQ(projectModel->folders().data, newData.string());
    EXPECT_EQ(projectModel->folders().rain, newRain.string());
}

TEST_F(FrontendFolderPanel, ClosingTheChooserChangesNothing) {
    startMainOnly();
    std::string before = readFile(program_ / "program_init.txt");
    QTest::mouseClick(mainWindow->changeProjectFolderButton, Qt::LeftButton);
    // rain_ is a valid folder that differs from the current data folder, so a choice applied by
    // mistake on closing would show in both the file and the model.
    chooseFolder(rain_);
    QTest::mouseClick(mainWindow->folderChooserCloseButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->folderChooserPanel->isVisible());
    EXPECT_EQ(mainWindow->folderPanel->height(), 120);
    EXPECT_EQ(readFile(program_ / "program_init.txt"), before);
    EXPECT_EQ(projectModel->folders().data, data_.string());
}

// The units panel on an open project.
class FrontendUnitsPanel : public FrontEndTest {
protected:
    // Works on a copy of the fixture under data_, so accepting units does not alter the source
    // files. Call it after start or startMainOnly, since reopen needs the model and the main
    // window.
    void openProject() {
        project_ = data_ / "units_project";
        copyFixture("frontend/units_project", project_);
        reopen();
    }
    // Opens the project again, as the next opening reads line 5.
    void reopen() {
        ASSERT_TRUE(projectModel->open("units_project", project_.string()));
        EXPECT_TRUE(mainWindow->setupMenu->isEnabled());
    }
    QString longName(int q) const { return mainWindow->unitLongNameEdits[static_cast<std::size_t>(q)]->text(); }
    QString shortName(int q) const { return mainWindow->unitShortNameEdits[static_cast<std::size_t>(q)]->text(); }
    QString factor(int q) const { return mainWindow->unitFactorEdits[static_cast<std::size_t>(q)]->text(); }
    // Clicks the row's real step button, one list entry per click, going back to the first entry
    // after the last.
    void press(int q, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(mainWindow->unitStepButtons[static_cast<std::size_t>(q)], Qt::LeftButton);
    }
    std::string line5() const {
        hm::TextLines lines;
        EXPECT_TRUE(lines.load(project_ / "projectmeta.txt"));
        return lines.size() > 5 ? lines.at(5) : std::string();
    }
    // Empty until openProject or a test sets it; reopen and line5 both depend on it.
    std::filesystem::path project_;
};

TEST_F(FrontendUnitsPanel, OpeningAppliesValidIndexesAndKeepsTheRest) {
    start();
    openProject();
    // "0102050100010100000304050607080910": house tanks 1, tank 2, dams 5, ... length 5
    // (past its list), store area 6, instn flow 7, power 8, currency 9, cost 10: all past.
    EXPECT_EQ(longName(UnitRow::kDams), "Million gallons");
    EXPECT_EQ(shortName(UnitRow::kDams), "Mgal");
    EXPECT_EQ(factor(UnitRow::kDams), "0.00022");
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[7], 0.00022f);
    EXPECT_EQ(longName(UnitRow::kHouseTanks), "megalitres");
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[10], 0.001f);
    EXPECT_EQ(longName(UnitRow::kRuralArea), "sqmetre");
    EXPECT_EQ(factor(UnitRow::kRuralArea), "10000");
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[2], 10000.0f);
    EXPECT_EQ(shortName(UnitRow::kDrainageFlow), "gallons");  // the list's own text
    // Out of range: the initial texts and factors stay, the index keeps its value.
    EXPECT_EQ(shortName(UnitRow::kLengthElev), "metre");
    EXPECT_EQ(projectModel->unitIndexes()[UnitRow::kLengthElev], 5);
    EXPECT_EQ(longName(UnitRow::kCurrency), "$A");
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[6], 1.0f);
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[14], 0.0001f);
}

// The folder panel is opened first so that showing the units panel has something to hide. The same
// menu action then closes the panel it opened, and the panel's own close button does so too.
TEST_F(FrontendUnitsPanel, ChangeUnitsShowsAndHidesThePanel) {
    startMainOnly();
    openProject();
    mainWindow->manageFoldersAction->trigger();
    mainWindow->changeUnitsAction->trigger();
    EXPECT_TRUE(mainWindow->unitsPanel->isVisible());
    EXPECT_FALSE(mainWindow->folderPanel->isVisible());
    EXPECT_EQ(mainWindow->unitsPanel->geometry(), QRect(240, 0, 273, 440));
    mainWindow->changeUnitsAction->trigger();
    EXPECT_FALSE(mainWindow->unitsPanel->isVisible());
    mainWindow->changeUnitsAction->trigger();
    QTest::mouseClick(mainWindow->unitsCloseButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->unitsPanel->isVisible());
}

// The step buttons carry texts that differ from those shown on opening: drainage flow reads
// "gallons" after opening but "gals" after a step. The full start is used because the node
// editor's factors are checked at the end.
TEST_F(FrontendUnitsPanel, SteppingButtonsWalkTheirListsWithTheirOwnTexts) {
    start();
    openProject();
    mainWindow->changeUnitsAction->trigger();
    struct Step {
        int quantity;
        int startIndex;
        std::vector<std::array<const char*, 3>> seen;  // texts after each press
    };
    // Each row sets an index and lists the three texts expected after each press. Dams from 4 go
    // to 5, "Million gallons", and then wrap to 0, "kilolitres". Rows starting at 9 or -1 both
    // land on the first entry.
    const std::vector<Step> table{
        {UnitRow::kRainRunoff, 0, {{"inch", "inch", "0.0394"}, {"mm", "mm", "1.0"}}},
        {UnitRow::kPowerUnit, 0, {{"MWh", "MWh", "0.001"}, {"GWh", "GWh", "0.000001"}, {"kWh", "kWh", "1"}}},
        {UnitRow::kCurrency, 0, {{"US $", "$US", "1"}, {"ENG pound", "pound", "1"}, {"Aus $", "$Au", "1"}}},
        {UnitRow::kCurrency, 3, {{"Aus $", "$Au", "1"}}},  // Euro is not offered
        {UnitRow::kDrainageFlow, 2, {{"gals/day", "gals", "220"}, {"kL/day", "kL", "1.0"}}},
        {UnitRow::kSupplyFlow, 2, {{"gals/day", "gals", "220"}, {"L/day", "L", "1000"}}},
        {UnitRow::kCostPerVolume, 3, {{"$/US gallon", "USgal", "264.2"}, {"$/kilolitre", "kL", "1.0"}}},
        {UnitRow::kDams, 4, {{"Million gallons", "Mgal", "0.00022"}, {"kilolitres", "kL", "1.0"}}},
        {UnitRow::kRainRunoff, 9, {{"mm", "mm", "1.0"}}},  // past the list: back to the first
        {UnitRow::kUrbanArea, -1, {{"sqmetre", "sqm", "1.0"}}},
    };
    for (const Step& s : table) {
        SCOPED_TRACE(s.quantity);
        // The press steps from the index in the model, not from the texts on the panel, so setting
        // it here is enough to begin anywhere in a list.
        projectModel->setUnitIndex(s.quantity, s.startIndex);
        for (const auto& texts : s.seen) {
            press(s.quantity);
            EXPECT_EQ(longName(s.quantity), texts[0]);
            EXPECT_EQ(shortName(s.quantity), texts[1]);
            EXPECT_EQ(factor(s.quantity), texts[2]);
        }
    }
    // An index of minus three steps to minus two and writes nothing.
    QString before = longName(UnitRow::kSalinity);
    projectModel->setUnitIndex(UnitRow::kSalinity, -3);
    press(UnitRow::kSalinity);
    EXPECT_EQ(projectModel->unitIndexes()[UnitRow::kSalinity], -2);
    EXPECT_EQ(longName(UnitRow::kSalinity), before);
    // Stepping neither saves nor changes the node editor's factors.
    EXPECT_FLOAT_EQ(nodeEditor->unitFactors[7], 0.00022f);
    EXPECT_EQ(line5(), "0102050100010100000304050607080910");
}

TEST_F(FrontendUnitsPanel, AcceptRecordsTheIndexesInLineFive) {
    startMainOnly();
    openProject();
    // Taken from the model before anything is stepped, as the reference for the lines that
    // accepting must leave alone.
    std::vector<std::string> before = projectModel->settings().lines();
    mainWindow->changeUnitsAction->trigger();
    press(UnitRow::kDams);  // 5 -> 0
    press(UnitRow::kLengthElev);  // 5 -> 0
    // A negative index is written as "-1", which fills its two characters exactly, so the fields
    // after it keep their places.
    projectModel->setUnitIndex(UnitRow::kInstnFlow, -1);
    QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
    // Against the opened line, three fields differ: dams, the third, 05 to 00; length, the
    // twelfth, 05 to 00; and instn flow, the fourteenth, 07 to -1.
    EXPECT_EQ(line5(), "01020001000101000003040006-1080910");
    EXPECT_TRUE(mainWindow->unitsPanel->isVisible());
    // The other lines are written as they were, with CRLF ends.
    hm::TextLines after;
    ASSERT_TRUE(after.load(project_ / "projectmeta.txt"));
    // Equal sizes are asserted first, since the loop indexes both lists by the same number.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i != 5) {
            EXPECT_EQ(after.at(i), before[i]) << i;
        }
    }
    EXPECT_NE(readFile(project_ / "projectmeta.txt").find("\r\n"), std::string::npos);
}

// A preset fills the first twelve fields, 24 characters, and leaves the last five, 06 to 10, as
// opened. The cases run one after another on the same project, so a quantity that a preset failed
// to set would keep the value of the one before.
TEST_F(FrontendUnitsPanel, PresetsSetTwelveQuantitiesAndAcceptRecordsThem) {
    startMainOnly();
    openProject();
    struct Case {
        QPushButton* hm::fe::MainWindow::*button;
        const char* line;
        const char* urbanShort;
    };
    // Store area (06) onwards keep what the project held.
    const Case cases[] = {
        {&hm::fe::MainWindow::smallUnitsButton, "0000000100000101000000000607080910", "litres"},
        {&hm::fe::MainWindow::mediumUnitsButton, "0000010100000001000000000607080910", "kilolitres"},
        {&hm::fe::MainWindow::largeUnitsButton, "0001020200000002000101000607080910", "kiloitres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The table holds pointers to members, so the button is looked up in the current main
        // window at the moment of the click.
        QTest::mouseClick(mainWindow->*c.button, Qt::LeftButton);
        EXPECT_EQ(shortName(UnitRow::kUrbanUse), c.urbanShort);
        QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
        EXPECT_EQ(line5(), c.line);
        EXPECT_EQ(line5().size(), 34u);
    }
    // "Medium" writes urban use as "1"; the next opening shows the list's "1.0".
    QTest::mouseClick(mainWindow->mediumUnitsButton, Qt::LeftButton);
    EXPECT_EQ(factor(UnitRow::kUrbanUse), "1");
    QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
    reopen();
    EXPECT_EQ(longName(UnitRow::kUrbanUse), "kilolitres");
    EXPECT_EQ(factor(UnitRow::kUrbanUse), "1.0");
}

TEST_F(FrontendUnitsPanel, AcceptWithoutAProjectLineFiveIsRefusedAndWritesNothing) {
    startMainOnly();
    // No project open.
    QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    // A projectmeta.txt too short to hold line 5 stays as it was.
    project_ = data_ / "short";
    // Five lines, numbered 0 to 4, so the file ends just before the one that accepting would
    // replace.
    writeLines(project_ / "projectmeta.txt", {"title", "two", "three", "rain.rai", "evap.evp"});
    std::string before = readFile(project_ / "projectmeta.txt");
    ASSERT_TRUE(projectModel->choose("short", project_.string()));
    QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
    // The count runs on from the first press: one message for no project and one for the short
    // file, with none from choosing the project.
    EXPECT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(readFile(project_ / "projectmeta.txt"), before);
}

TEST_F(FrontendUnitsPanel, DamsAtMillionGallonsSurvivesAcceptAndReopening) {
    startMainOnly();
    openProject();
    press(UnitRow::kDams);  // 5 -> 0
    // Five presses from 0 reach 5, the last dams entry, so the highest valid index is what gets
    // saved and read back.
    press(UnitRow::kDams, 5);
    EXPECT_EQ(longName(UnitRow::kDams), "Million gallons");
    QTest::mouseClick(mainWindow->acceptUnitsButton, Qt::LeftButton);
    // Dams are field 2 counting from 0, at two characters a field, so they start at character 4.
    EXPECT_EQ(line5().substr(4, 2), "05");
    // Steps off the saved entry without accepting, so the panel no longer shows it. Reopening must
    // then bring 5 back from the file and cannot pass on leftover state.
    press(UnitRow::kDams);
    reopen();
    EXPECT_EQ(longName(UnitRow::kDams), "Million gallons");
    EXPECT_EQ(projectModel->unitIndexes()[UnitRow::kDams], 5);
}

}  // namespace
}  // namespace hmtest
