// The project list, the project information panel, the About panel, the time-step panel
// and the Tools menu, driven offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <functional>
#include <map>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "tests/support/build_paths.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/output/output_window.h"
#include "support/example_project.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

// Drives the main window through its menus, lists, edits and buttons, then compares the widgets,
// the project model in memory and the project's files on disk, which have to agree. Project
// folders are put under data_ before start(), and the windows are used after it. Choosing a
// project and opening it are separate steps, and several tests check what the first one leaves
// alone. Messages collect in messages_, which is cleared between steps so that a count belongs to
// one action. Line numbers of projectmeta.txt count from zero, like the vectors linesOf returns.
class FrontendProjectInfo : public ProjectTest {};

TEST_F(FrontendProjectInfo, ListHoldsTheVisibleProjectsInOrder) {
    // The first three names are folders that are not projects and have to be left out, also when
    // written in capitals; ".hidden" is left out for its leading dot. The remaining three are made
    // out of order, so the expected order has to come from the list.
    for (const char* folder : {"New", "RAINDATA", "files", ".hidden", "beta", "Alpha", "gamma"})
        std::filesystem::create_directories(data_ / folder);
    // Lies beside the project folders to show that a plain file is not taken for a project.
    writeFile(data_ / "zfile.txt", "not a folder");
    start();
    mainWindow->existingProjectAction->trigger();
    std::vector<std::string> listed;
    for (int i = 0; i < mainWindow->projectList->count(); ++i)
        listed.push_back(mainWindow->projectList->item(i)->text().toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(mainWindow->projectPanelLabel->text(), "Select project");
    EXPECT_EQ(mainWindow->projectPanel->height(), 210);
    EXPECT_EQ(mainWindow->projectPanelMode, 1);
    // A release over the list that selects nothing only resets the menus.
    QTest::mouseClick(mainWindow->projectList->viewport(), Qt::LeftButton, {}, QPoint(100, 140));
    // The click at (100, 140) falls below the three rows, so no project is chosen and no
    // information may appear.
    EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());
    EXPECT_TRUE(messages_.texts.empty());
    // "New Project" hides and empties the list.
    mainWindow->newProjectAction->trigger();
    EXPECT_EQ(mainWindow->projectList->count(), 0);
    EXPECT_EQ(mainWindow->projectPanelLabel->text(), "Input new project name");
    EXPECT_EQ(mainWindow->projectPanel->height(), 90);
}

// Choosing in the list shows the chosen project's information and changes nothing else;
// Accept opens it, and the output list its line 15 names is marked, the file left as it is.
TEST_F(FrontendProjectInfo, ChoosingShowsTheInformationAndOpeningMarksTheOutputPreset) {
    struct Case {
        const char* line15;
        std::size_t lineCount;
        int checked;  // 1 to 5
    };
    // "3:" gives list 3, so text after the digit does no harm. "7" is outside 1 to 5 and leaves
    // the first list marked. "4" would be valid, but the file ends after 19 lines.
    const Case cases[] = {
        {"3:", 21, 3},
        {"7", 21, 1},
        {"4", 19, 1},  // too few lines: the presets are left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line15);
        // Takes the first character alone, giving P3, P7 and P4: each round gets its own folder,
        // and the colon stays out of the folder name.
        const std::string name = "P" + std::string(c.line15).substr(0, 1);
        std::filesystem::path project = addProject("frontend/open_project", name);
        std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
        meta[15] = c.line15;
        meta.resize(c.lineCount);
        writeLines(project / "projectmeta.txt", meta);
        // The whole text is kept, so the comparison after Accept also notices a rewrite that
        // changes just a line end.
        const std::string before = readFile(project / "projectmeta.txt");
        start();
        ASSERT_TRUE(chooseExisting(name));
        EXPECT_TRUE(mainWindow->projectInfoPanel->isVisible());
        EXPECT_EQ(mainWindow->projectInfoPanel->geometry(), QRect(240, 0, 257, 225));
        EXPECT_EQ(mainWindow->projectInfoPanel->nameEdit->text(), "Lakeside");
        EXPECT_EQ(mainWindow->projectInfoPanel->rainFileEdit->text(), "lake.rai");
        EXPECT_FALSE(mainWindow->toLayoutButton->isEnabled());
        EXPECT_FALSE(projectModel->isOpen());
        EXPECT_TRUE(outputWindow->runControl->outputListButtons[0]->isChecked());
        EXPECT_TRUE(layoutWindow->presetRadios[0]->isChecked());
        QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
        ASSERT_EQ(projectModel->name(), name);
        // checked counts from 1 and the buttons from 0, so the case "3:" looks at index 2. The
        // layout window's radios have to follow the same number.
        EXPECT_TRUE(outputWindow->runControl->outputListButtons[static_cast<std::size_t>(c.checked - 1)]->isChecked());
        EXPECT_TRUE(layoutWindow->presetRadios[static_cast<std::size_t>(c.checked - 1)]->isChecked());
        EXPECT_EQ(readFile(project / "projectmeta.txt"), before);
        // The next round again expects the first list to be marked before Accept, which the state
        // left by "3:" would not give.
        stop();
    }
}

// One project is open at a time: a project chosen in the list without Accept changes
// nothing of the open one. Its node edits and its runs go to its own files.
TEST_F(FrontendProjectInfo, AChosenProjectStaysClosedUntilAccept) {
    namespace fs = std::filesystem;
    // Both projects start as copies of the same example, so a file written into the wrong folder
    // would look plausible. The snapshots below are what tells them apart.
    for (const char* name : {"alpha", "beta"})
        fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / name, fs::copy_options::recursive);
    std::vector<std::string> betaMeta = linesOf(data_ / "beta" / "projectmeta.txt");
    // Name and preset are made different from alpha's, so that anything of beta reaching the open
    // project would show.
    betaMeta[0] = "Beta project";
    betaMeta[15] = "3";
    writeLines(data_ / "beta" / "projectmeta.txt", betaMeta);
    // Maps each file name to its full content. Comparing two such maps finds added, removed and
    // changed files at once. It reads the folder's own entries and does not go down into
    // subfolders.
    auto snapshot = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = readFile(e.path());
        return files;
    };
    const auto betaBefore = snapshot(data_ / "beta");
    const auto alphaBefore = snapshot(data_ / "alpha");
    // The run near the end of the test needs a program to start, so the engine is linked into the
    // program folder under this name.
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    start();
    openExisting("alpha");
    ASSERT_EQ(projectModel->name(), "alpha");
    const std::vector<std::string> alphaSettings = projectModel->settings().lines();
    layoutWindow->show();

    // From here beta is chosen but not accepted. The information panel may show beta, while name,
    // folder, settings and presets have to stay alpha's.
    ASSERT_TRUE(chooseExisting("beta"));
    EXPECT_EQ(mainWindow->projectInfoPanel->nameEdit->text(), "Beta project");
    EXPECT_EQ(projectModel->name(), "alpha");
    EXPECT_EQ(fs::path(projectModel->folder()), data_ / "alpha");
    EXPECT_EQ(fs::path(projectModel->settingsPath()), data_ / "alpha" / "projectmeta.txt");
    EXPECT_EQ(projectModel->settings().lines(), alphaSettings);
    EXPECT_TRUE(outputWindow->runControl->outputListButtons[0]->isChecked());
    EXPECT_TRUE(layoutWindow->presetRadios[0]->isChecked());

    // Delete the power node of the open project, then run it.
    hm::fe::LayoutEditor* ed = layoutWindow->editor;
    ed->lockCheck->setChecked(false);
    // Derived from the example itself, so the test still holds when a node is added to or removed
    // from the example.
    const int nodesLeft = exampleNodeCount() - 1;
    ASSERT_TRUE(ed->showDeleteBox(exampleNodeNumber("elc_grid.txt"), false));
    QTest::mouseClick(ed->deleteYesButton, Qt::LeftButton);
    EXPECT_EQ(projectModel->nodeCount(), nodesLeft);
    outputWindow->runControl->runAction->trigger();

    const auto alphaAfter = snapshot(data_ / "alpha");
    EXPECT_EQ(linesOf(data_ / "alpha" / "features.txt").at(0), std::to_string(nodesLeft));
    EXPECT_FALSE(fs::exists(data_ / "alpha" / "elc_grid.txt"));
    EXPECT_EQ(linesOf(data_ / "alpha" / "projectmeta.txt").at(0), alphaSettings.at(0));
    // at() throws when the run wrote no adaily.csv. If the example already had one, its content
    // must have changed; if not, the new file must not be empty.
    EXPECT_NE(alphaAfter.at("adaily.csv"), alphaBefore.count("adaily.csv") ? alphaBefore.at("adaily.csv") : "");
    // Covers the deletion and the run together: neither may touch a file of the project that was
    // merely chosen.
    EXPECT_EQ(snapshot(data_ / "beta"), betaBefore);
    EXPECT_EQ(programInitLines().at(3), "alpha");
}

// The file is read as soon as a project is chosen, so a bad one is reported then, without waiting
// for Accept.
TEST_F(FrontendProjectInfo, UnreadableChoicesAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> meta;  // empty: no projectmeta.txt
        const char* messageStart;
    };
    // "nometa" has no file to open, and "short" has 3 lines where 5 are needed. "badpreset" has 21
    // lines, enough for the preset to be read, with "x3" at index 15 where a number belongs.
    const Case cases[] = {
        {"nometa", {}, "Cant open - "},
        {"short", {"a", "b", "c"}, "projectmeta.txt has 3 lines, 5 are needed"},
        {"badpreset", {"a", "b", "c", "d", "e", "", "", "", "", "", "", "", "", "", "", "x3",
                       "", "", "", "", ""}, "'x3' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(data_ / c.name);
        if (!c.meta.empty()) writeLines(data_ / c.name / "projectmeta.txt", c.meta);
    }
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each choice has to give exactly one message, so those of the case before are dropped.
        messages_.texts.clear();
        ASSERT_TRUE(chooseExisting(c.name));
        ASSERT_EQ(messages_.texts.size(), 1u);
        // rfind with position 0 tests how the text starts. What follows, such as a path in the
        // temporary folder, is left open.
        EXPECT_EQ(messages_.texts[0].rfind(c.messageStart, 0), 0u) << messages_.texts[0];
        EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());
    }
}

TEST_F(FrontendProjectInfo, AcceptChangesWritesLinesZeroToFour) {
    std::filesystem::path project = addProject("frontend/open_project", "Lakeside");
    start();
    openExisting("Lakeside");
    // Every line not typed keeps its bytes: line 9's sub-steps 1, which opening holds as 24,
    // too.
    const std::vector<std::string> before = linesOf(project / "projectmeta.txt");
    // Guards the check further down: if the fixture held another value here, the test would no
    // longer show that 1 stays in the file while memory holds 24.
    ASSERT_EQ(before.at(9), "1");
    mainWindow->projectInfoAction->trigger();
    EXPECT_TRUE(mainWindow->projectInfoPanel->isVisible());
    // A rain file the run would not find is refused, naming where it was looked for, and
    // nothing is saved.
    mainWindow->projectInfoPanel->rainFileEdit->setText("nofile.rai");
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0].rfind("\"Set rainfall gauge\" nofile.rai is not found (looked for in ", 0), 0u)
        << messages_.texts[0];
    EXPECT_EQ(linesOf(project / "projectmeta.txt"), before);
    messages_.texts.clear();
    // The file is put in the project's raindata folder, so this name passes the check that refused
    // nofile.rai. No other.evp is made, and the save still has to succeed.
    writeFile(project / "raindata" / "other.rai", "#rain,daily,mm\n");
    const char* typed[] = {"Lake town", "", "  second; line:", "other.rai", "other.evp"};
    QLineEdit* edits[] = {mainWindow->projectInfoPanel->nameEdit, mainWindow->projectInfoPanel->description1Edit, mainWindow->projectInfoPanel->description2Edit, mainWindow->projectInfoPanel->rainFileEdit, mainWindow->projectInfoPanel->evapFileEdit};
    for (int i = 0; i < 5; ++i) edits[i]->setText(typed[i]);
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    std::vector<std::string> after = linesOf(project / "projectmeta.txt");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i < 5 ? typed[i] : before[i]) << i;
    // The accepted file names also become the defaults in the layout window, so both windows agree
    // without the project being opened again.
    EXPECT_EQ(layoutWindow->defaultRainEdit->text(), "other.rai");
    EXPECT_EQ(layoutWindow->defaultEvapEdit->text(), "other.evp");
    EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());

    // A save that fails is reported; the panel stays and the layout's edits keep theirs.
    std::filesystem::remove_all(project);
    mainWindow->projectInfoAction->trigger();
    mainWindow->projectInfoPanel->nameEdit->setText("third");
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    // The rain file went away with the folder, yet the single message is about saving: the rain
    // name was not typed anew, so it is not refused here.
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0].rfind("Cant save - ", 0), 0u);
    EXPECT_TRUE(mainWindow->projectInfoPanel->isVisible());
    EXPECT_EQ(layoutWindow->defaultRainEdit->text(), "other.rai");
    // A failed save must not bring the removed folder back.
    EXPECT_FALSE(std::filesystem::exists(project));
}

// "Accept Changes" with nothing typed saves nothing: a read-only projectmeta.txt is not
// even tried. A typed line is, and its save is refused.
TEST_F(FrontendProjectInfo, AcceptChangesWithNothingTypedSavesNothing) {
    namespace fs = std::filesystem;
    const fs::path project = addProject("frontend/open_project", "Lakeside");
    start();
    openExisting("Lakeside");
    // Without write permission an unneeded save would fail and leave a message. On a writable file
    // it would pass unnoticed.
    fs::permissions(project / "projectmeta.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = readFile(project / "projectmeta.txt");
    mainWindow->projectInfoAction->trigger();
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    // The text after << is evaluated when the check fails, and then the list is not empty, so
    // front() has an element to return.
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());
    mainWindow->projectInfoAction->trigger();
    // One changed line is enough to make the form save, and the file still has its write
    // permission removed.
    mainWindow->projectInfoPanel->description1Edit->setText("typed");
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Cant save - " + (project / "projectmeta.txt").string());
    EXPECT_EQ(readFile(project / "projectmeta.txt"), before);
}

// A line typed on Project Information and not accepted is asked about on every way out, as the
// node editor asks: Yes writes it, No drops it (the form shows the stored line again), Cancel
// stays on the form with the typing kept.
TEST_F(FrontendProjectInfo, TypingLeftIsAskedAboutOnEveryWayOut) {
    const std::filesystem::path project = addProject("frontend/open_project", "Lakeside");
    // A second project is needed for the way out that picks another one in the list.
    addProject("frontend/open_project", "Other");
    start();
    openExisting("Lakeside");
    // The name as first stored. Each round puts it back into the file and compares with it.
    const std::string stored = linesOf(project / "projectmeta.txt").at(0);
    const std::string question = "projectmeta.txt: \"Name of Project\" is typed and not applied - Yes applies it, No "
                                 "drops it, Cancel stays on Project Information";
    // One way to leave the form. The name labels failures and also singles out the list case
    // below.
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // The actions capture by reference and run later, inside the loop, so they use the windows as
    // they are then.
    const Way ways[] = {
        {"To Project Layout", [&] { QTest::mouseClick(mainWindow->toLayoutButton, Qt::LeftButton); }},
        {"another panel of the menu", [&] { mainWindow->aboutAction->trigger(); }},
        {"the form's X", [&] { QTest::mouseClick(mainWindow->projectInfoPanel->closeButton, Qt::LeftButton); }},
        {"a project picked in the list",
         [&] {
             // The list as the user left it open: a click on another project.
             QListWidget* list = mainWindow->projectList;
             for (int i = 0; i < list->count(); ++i)
                 if (list->item(i)->text() == "Other")
                     QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
         }},
        {"Existing Project", [&] { mainWindow->existingProjectAction->trigger(); }},
        {"New Project", [&] { mainWindow->newProjectAction->trigger(); }},
    };
    // Six ways with three answers each give 18 rounds. All of them work on the same front end, so
    // each round has to restore what the one before changed.
    for (const Way& w : ways)
        for (const hm::MessageAnswer answer : {hm::MessageAnswer::Cancel, hm::MessageAnswer::No, hm::MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(w.name) + ", answered " + std::to_string(static_cast<int>(answer)));
            writeLines(project / "projectmeta.txt", [&] {
                std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
                meta.at(0) = stored;
                return meta;
            }());
            openExisting("Lakeside");
            layoutWindow->hide();
            // The project list stays open beside the form, as opening left it.
            mainWindow->existingProjectAction->trigger();
            mainWindow->projectInfoAction->trigger();
            mainWindow->projectInfoPanel->nameEdit->setText("Typed name");
            messages_.texts.clear();
            // The answer is queued just before leaving, after the messages of the preparation are
            // cleared, so it goes to the question under test.
            messages_.answers = {answer};
            w.leave();
            // Comparing the whole list demands exactly one question. Asking twice for one way out
            // would fail as well.
            EXPECT_EQ(messages_.texts, std::vector<std::string>{question});
            EXPECT_EQ(linesOf(project / "projectmeta.txt").at(0), answer == hm::MessageAnswer::Yes ? "Typed name" : stored);
            if (answer == hm::MessageAnswer::Cancel) {
                EXPECT_TRUE(mainWindow->projectInfoPanel->isVisible());
                EXPECT_EQ(mainWindow->projectInfoPanel->nameEdit->text(), "Typed name");
                // Cancel keeps the typing, which would make the next round's opening ask again.
                // With the stored text back, the form has nothing left to apply.
                mainWindow->projectInfoPanel->nameEdit->setText(QString::fromStdString(stored));
            } else if (answer == hm::MessageAnswer::No && std::string(w.name) != "a project picked in the list") {
                // The list case is left out, because after No the form moves on to the project
                // that was clicked.
                EXPECT_EQ(mainWindow->projectInfoPanel->nameEdit->text().toStdString(), stored);
            }
        }
    // Closing the window with typing left asks too; Cancel keeps the window.
    std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
    // The last round was answered Yes and left the typed name in the file, so it is reset once
    // more.
    meta.at(0) = stored;
    writeLines(project / "projectmeta.txt", meta);
    openExisting("Lakeside");
    mainWindow->projectInfoAction->trigger();
    mainWindow->projectInfoPanel->nameEdit->setText("Typed name");
    messages_.texts.clear();
    messages_.answers = {hm::MessageAnswer::Cancel};
    // Sent by hand so that its state can be read afterwards. A QCloseEvent starts out accepted, so
    // false below means that the window refused to close.
    QCloseEvent close;
    QApplication::sendEvent(mainWindow, &close);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{question});
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(0), stored);
    // Takes the typing back, so that nothing unapplied is left when the test is taken down.
    mainWindow->projectInfoPanel->nameEdit->setText(QString::fromStdString(stored));
}

TEST_F(FrontendProjectInfo, AcceptChangesWithoutAProjectWritesNothing) {
    start();
    // Called directly, without the menu, to have the form on screen while no project is open.
    mainWindow->showProjectInfo();
    QTest::mouseClick(mainWindow->projectInfoPanel->acceptButton, Qt::LeftButton);
    // A message is required but its text is left open. What matters is that no file or folder
    // appears in the data folder.
    ASSERT_EQ(messages_.texts.size(), 1u);
    // Only the template folder is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data_), std::filesystem::directory_iterator()), 1);
}

TEST_F(FrontendProjectInfo, AboutTogglesAndPanelsClose) {
    start();
    mainWindow->aboutAction->trigger();
    EXPECT_TRUE(mainWindow->aboutPanel->isVisible());
    EXPECT_EQ(mainWindow->aboutPanel->pos(), QPoint(240, 0));
    // The same menu entry hides the panel when it is already shown, so the panel has two ways to
    // close: this one and its own button.
    mainWindow->aboutAction->trigger();
    EXPECT_FALSE(mainWindow->aboutPanel->isVisible());
    mainWindow->aboutAction->trigger();
    QTest::mouseClick(mainWindow->aboutCloseButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->aboutPanel->isVisible());
    mainWindow->showProjectInfo();
    QTest::mouseClick(mainWindow->projectInfoPanel->closeButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());
    mainWindow->manageFoldersAction->trigger();
    EXPECT_TRUE(mainWindow->folderPanel->isVisible());
    EXPECT_FALSE(mainWindow->projectInfoPanel->isVisible());
}

// Each panel of the window's middle hides the others as it is shown, the folder chooser too.
TEST_F(FrontendProjectInfo, EachMiddlePanelHidesTheOthers) {
    addProject("frontend/open_project", "Lakeside");
    start();
    openExisting("Lakeside");
    // show makes one panel appear, and shown is the panel that must then be visible.
    struct Step {
        const char* name;
        std::function<void()> show;
        QWidget* shown;
    };
    // The steps run on the same window, each starting from what the last one left. The final two
    // return to panels shown earlier, so hiding is tested in both directions, such as units before
    // and after about.
    const Step steps[] = {
        {"folders", [this] { mainWindow->manageFoldersAction->trigger(); QTest::mouseClick(mainWindow->changeProjectFolderButton, Qt::LeftButton); },
         mainWindow->folderChooserPanel},
        {"units", [this] { mainWindow->changeUnitsAction->trigger(); }, mainWindow->unitsPanel},
        {"information", [this] { mainWindow->projectInfoAction->trigger(); }, mainWindow->projectInfoPanel},
        {"about", [this] { mainWindow->aboutAction->trigger(); }, mainWindow->aboutPanel},
        {"units after about", [this] { mainWindow->changeUnitsAction->trigger(); }, mainWindow->unitsPanel},
        {"folders again", [this] { mainWindow->manageFoldersAction->trigger(); }, mainWindow->folderPanel},
    };
    QWidget* middle[] = {mainWindow->folderPanel, mainWindow->folderChooserPanel, mainWindow->unitsPanel, mainWindow->projectInfoPanel,
                         mainWindow->aboutPanel};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.show();
        EXPECT_TRUE(step.shown->isVisible());
        for (QWidget* w : middle) {
            // The chooser is shown inside the folder panel's task.
            if (w == step.shown || (step.shown == mainWindow->folderChooserPanel && w == mainWindow->folderPanel)) continue;
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
    }
    // Closing the folder panel closes its chooser with it.
    QTest::mouseClick(mainWindow->changeProjectFolderButton, Qt::LeftButton);
    QTest::mouseClick(mainWindow->folderPanelCloseButton, Qt::LeftButton);
    EXPECT_FALSE(mainWindow->folderChooserPanel->isVisible());
}

// A project made current in the list with the arrow keys is the one Accept opens.
TEST_F(FrontendProjectInfo, AcceptOpensTheProjectChosenWithTheKeys) {
    // Both folders are copies of one fixture, so the name and the folder are what shows which
    // project was opened.
    addProject("frontend/open_project", "Alpha");
    addProject("frontend/open_project", "Beta");
    start();
    ASSERT_TRUE(chooseExisting("Alpha"));
    QListWidget* list = mainWindow->projectList;
    list->setFocus();
    // The click made Alpha current, and Key_Down moves to the next row without a mouse release.
    // Accept therefore has to go by the current row, not by the last click.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentItem()->text(), "Beta");
    QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(projectModel->name(), "Beta");
    EXPECT_EQ(std::filesystem::path(projectModel->folder()), data_ / "Beta");
    EXPECT_EQ(programInitLines().at(3), "Beta");
    EXPECT_EQ(mainWindow->projectNameEdit->text(), "Beta");
}

// "New Project" selects the name the box still holds, so that typing replaces it.
TEST_F(FrontendProjectInfo, NewProjectNameReplacesTheOldOne) {
    addProject("frontend/open_project", "example");
    start();
    openExisting("example");
    mainWindow->newProjectAction->trigger();
    EXPECT_EQ(mainWindow->projectNameEdit->selectedText(), "example");
    // The keys go to the cursor and replace a selection. Without one, the typed text would be
    // added to "example".
    QTest::keyClicks(mainWindow->projectNameEdit, "My Dam");
    QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    // The blank turns into an underscore, in the model's name and in the folder that is made: "My
    // Dam" becomes "My_Dam".
    EXPECT_EQ(projectModel->name(), "My_Dam");
    EXPECT_TRUE(std::filesystem::is_directory(data_ / "My_Dam"));
    // Back in the box by a click, the name is selected again.
    mainWindow->newProjectAction->trigger();
    // Removes the selection that "New Project" has just made, so the one checked at the end can
    // come from the focus event alone.
    mainWindow->projectNameEdit->deselect();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(mainWindow->projectNameEdit, &focusIn);
    // Lets queued work run first, so a selection made after the event itself is also seen.
    QApplication::processEvents();
    EXPECT_EQ(mainWindow->projectNameEdit->selectedText(), "My_Dam");
}

class FrontendTimeStep : public ProjectTest {};

// Opening shows lines 8, 9 and 11 in the time-step panel and holds sub-steps 1 as 24;
// the file is written only when the settings are next saved.
TEST_F(FrontendTimeStep, OpeningShowsTheTimeStepAndWritesNothing) {
    struct Case {
        const char* line8;
        const char* line9;
        const char* line11;
        bool hourly;
        const char* saved9;
        const char* saved11;
        bool hourOut;
        const char* year;
    };
    const Case cases[] = {
        {"24", "1", "2019", true, "24", "2019", true, "2019"},
        {"1", "24", "0", false, "24", "0", false, "0"},
        {"0", "12", "2015", false, "12", "2015", true, "2015"},
        {"1", "1", "-4", false, "24", "0", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line8) + "/" + c.line9 + "/" + c.line11);
        std::filesystem::path project = addProject("frontend/open_project", "T");
        std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
        meta[8] = c.line8;
        meta[9] = c.line9;
        meta[11] = c.line11;
        writeLines(project / "projectmeta.txt", meta);
        const std::string before = readFile(project / "projectmeta.txt");
        start();
        openExisting("T");
        EXPECT_EQ(readFile(project / "projectmeta.txt"), before);
        EXPECT_EQ(projectModel->settings().at(9), c.saved9);
        EXPECT_EQ(mainWindow->hourlyModelsCheck->isChecked(), c.hourly);
        EXPECT_EQ(mainWindow->dailyModelsCheck->isChecked(), !c.hourly);
        // Checked in all four cases, also for 12 sub-steps and for the daily ones.
        EXPECT_TRUE(mainWindow->hourlyStepsRadio->isChecked());
        EXPECT_EQ(mainWindow->hourlyOutputCheck->isChecked(), c.hourOut);
        EXPECT_EQ(mainWindow->hourlyOutputYearEdit->text(), c.year);
        // The next save of the settings writes what the panel shows.
        mainWindow->hourlyOutputYearEdit->setText(QString(c.year) + "1");
        // QLineEdit reports a change only when the text differs, so setting the year it already
        // shows would save nothing. Going from 2019 to 20191 and back causes the save and ends on
        // the wanted value.
        mainWindow->hourlyOutputYearEdit->setText(c.year);
        std::vector<std::string> saved = linesOf(project / "projectmeta.txt");
        EXPECT_EQ(saved.at(8), c.line8);
        EXPECT_EQ(saved.at(9), c.saved9);
        EXPECT_EQ(saved.at(11), c.saved11);
        stop();
        // The next case uses the name "T" again and has to start from a new copy of the fixture.
        std::filesystem::remove_all(project);
    }
}

TEST_F(FrontendTimeStep, YearEditWritesLineElevenByTheBox) {
    std::filesystem::path project = addProject("frontend/open_project", "T");
    start();
    openExisting("T");
    mainWindow->hourlyOutputYearEdit->setText("2021");
    // The year reaches the file with the edit itself; no button is pressed.
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(11), "2021");
    mainWindow->hourlyOutputCheck->setChecked(false);
    mainWindow->hourlyOutputYearEdit->setText("2022");
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(11), "0");
}

// Built on the plain front-end fixture, since these tests open no project and need no project
// templates.
class FrontendToolsMenu : public FrontEndTest {};

TEST_F(FrontendToolsMenu, StartsTheSiblingInTheProgramFolderAndDisablesAMissingOne) {
    // The fake comparison program notes the folder it was started in.
    writeFile(program_ / "runcompare", "#!/bin/sh\npwd > \"$(dirname \"$0\")/started_in.txt\"\n");
    std::filesystem::permissions(program_ / "runcompare", std::filesystem::perms::owner_all);
    start();
    EXPECT_EQ(mainWindow->toolsMenu->title(), "Tools");
    EXPECT_EQ(mainWindow->conversionAction->text(), "HM200 to DI2022 conversion");
    EXPECT_EQ(mainWindow->comparisonAction->text(), "Comparison of data runs");
    EXPECT_TRUE(mainWindow->comparisonAction->isEnabled());
    EXPECT_FALSE(mainWindow->conversionAction->isEnabled());  // no hmconvert in the program folder

    // Moves away from the program folder first. Otherwise the checks below would pass even if
    // starting a program left the current folder alone.
    std::filesystem::current_path(rain_);
    mainWindow->comparisonAction->trigger();
    EXPECT_TRUE(messages_.texts.empty());
    // Read right after the trigger, so the action has to return after the script has ended.
    const std::string startedIn = readFile(program_ / "started_in.txt");
    // pwd ends its output with a newline, which is cut off here. The expected side is made
    // canonical because the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(std::filesystem::path(startedIn.substr(0, startedIn.size() - 1)), std::filesystem::canonical(program_));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(program_));

    // A program that appears later is offered the next time the menu opens; one that went
    // away meanwhile is reported by its name, without ".exe".
    writeFile(program_ / "hmconvert", "#!/bin/sh\n");
    std::filesystem::permissions(program_ / "hmconvert", std::filesystem::perms::owner_all);
    // Sent by hand in place of opening the menu; this signal is what makes the entries look at the
    // program folder again.
    emit mainWindow->toolsMenu->aboutToShow();
    EXPECT_TRUE(mainWindow->conversionAction->isEnabled());
    // Removed after the entry was enabled. It stays enabled until the menu opens again, so the
    // trigger still reaches the start, which then has to report the failure.
    std::filesystem::remove(program_ / "hmconvert");
    mainWindow->conversionAction->trigger();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Cant start - " + (program_ / "hmconvert").string());
    emit mainWindow->toolsMenu->aboutToShow();
    EXPECT_FALSE(mainWindow->conversionAction->isEnabled());
}

}  // namespace
}  // namespace hmtest
