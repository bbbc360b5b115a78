// Opening and creating projects through the main window's project panel, offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/core/link_edit.h"
#include "frontend/core/network_edit.h"
#include "frontend/core/node_files.h"
#include "frontend/core/node_types.h"
#include "frontend/core/project_open.h"
#include "platform/core/file_limits.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/power.h"
#include "support/example_project.h"
#include "frontend/gui/output/output_window.h"
#include "tests/frontend/editor/page_cases.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

class FrontendProjectOpen : public ProjectTest {
protected:
    // After another project was refused, the page still offers the open one.
    void expectOpenProjectOffered(const std::string& name) const {
        EXPECT_TRUE(mainWindow->toLayoutButton->isEnabled());
        EXPECT_TRUE(mainWindow->toLayoutAction->isEnabled());
        EXPECT_EQ(mainWindow->toLayoutAction->text(), "&To Project Layout");
        EXPECT_TRUE(mainWindow->setupMenu->isEnabled());
        EXPECT_FALSE(mainWindow->projectSelectedPanel->isHidden());
        EXPECT_EQ(mainWindow->projectSelectedLabel->text().toStdString(), "Project selected - " + name);
        // The list's current row is the open project's, so that Accept opens what the page shows.
        const QListWidgetItem* current = mainWindow->projectList->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->text().toStdString(), name);
        EXPECT_TRUE(current->isSelected());
        // The project information panel shows the open project's lines, not the refused one's.
        const hm::TextLines& settings = projectModel->settings();
        const hm::fe::ProjectInfoPanel& info = *mainWindow->projectInfoPanel;
        const QLineEdit* shown[] = {info.nameEdit, info.description1Edit, info.description2Edit, info.rainFileEdit,
                                    info.evapFileEdit};
        for (std::size_t i = 0; i < std::size(shown); ++i)
            EXPECT_EQ(shown[i]->text().toStdString(), settings.at(i)) << "line " << i;
    }
};

TEST_F(FrontendProjectOpen, ExistingProjectIsSetIntoEveryWindow) {
    std::filesystem::path project = addProject("frontend/open_project", "Lakeside");
    writeFile(program_ / "raindata" / "lake.rai", "rain\n");
    writeFile(program_ / "nobackground.bmp", "BM");
    start();
    layoutWindow->showAllLinksCheck->setChecked(true);
    openExisting("Lakeside");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    EXPECT_EQ(projectModel->name(), "Lakeside");
    EXPECT_EQ(std::filesystem::path(projectModel->settingsPath()), project / "projectmeta.txt");
    EXPECT_EQ(programInitLines().at(3), "Lakeside");
    EXPECT_EQ(layoutWindow->windowTitle(), "Current project name - Lakeside");
    EXPECT_EQ(outputWindow->windowTitle(), "Current project name - Lakeside");
    EXPECT_EQ(mainWindow->projectSelectedLabel->text(), "Project selected - Lakeside");
    EXPECT_TRUE(mainWindow->projectSelectedPanel->isVisible());
    EXPECT_FALSE(mainWindow->projectPanel->isVisible());
    EXPECT_TRUE(mainWindow->toLayoutButton->isEnabled());
    EXPECT_TRUE(mainWindow->setupMenu->isEnabled());
    EXPECT_EQ(mainWindow->toLayoutAction->text(), "&To Project Layout");
    EXPECT_FALSE(layoutWindow->showAllLinksCheck->isChecked());
    EXPECT_TRUE(layoutWindow->componentsRadio->isChecked());

    // Layout: default files and backgrounds (the second picture exists nowhere).
    EXPECT_EQ(layoutWindow->defaultRainEdit->text(), "lake.rai");
    EXPECT_EQ(layoutWindow->defaultEvapEdit->text(), "lake.evp");
    const hm::fe::LayoutDisplaySettings& d = layoutWindow->displaySettings;
    EXPECT_EQ(d.background1File, "nobackground.bmp");
    EXPECT_EQ(d.background1OffsetX, 12);
    EXPECT_EQ(d.background1OffsetY, -4);
    EXPECT_FLOAT_EQ(d.background1Scale, 1.5f);
    // A picture found nowhere is named in the project folder.
    EXPECT_EQ(std::filesystem::path(d.background2File), project / "missing.bmp");

    // Output window: month mask 5 (January and March), run period, quality codes.
    EXPECT_EQ(outputWindow->statistics->monthMask, 5);
    std::string grid;
    for (int c = 0; c < 13; ++c) grid += outputWindow->statistics->monthCell(c, 0).toStdString();
    EXPECT_EQ(grid, "0101000000000");
    EXPECT_EQ(outputWindow->runControl->startMonthEdit->text(), "01");
    EXPECT_EQ(outputWindow->runControl->startYearEdit->text(), "1990");
    EXPECT_EQ(outputWindow->runControl->assessMonthEdit->text(), "07");
    EXPECT_EQ(outputWindow->runControl->assessYearEdit->text(), "1995");
    EXPECT_EQ(outputWindow->runControl->runYearsEdit->text(), "20");
    EXPECT_EQ(outputWindow->runControl->recordYearsEdit->text(), "20");
    const char* codes[] = {"3", "4", " ", " ", " "};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(outputWindow->runControl->badCodeEdits[static_cast<std::size_t>(n)]->text(), codes[n]) << n;

    // Time step: hourly models, hourly output for 2019, sub-steps 1 held as 24; the file
    // is not written by opening.
    EXPECT_TRUE(mainWindow->hourlyModelsCheck->isChecked());
    EXPECT_TRUE(projectModel->hourlyModels());
    EXPECT_FALSE(mainWindow->dailyModelsCheck->isChecked());
    EXPECT_TRUE(mainWindow->hourlyOutputCheck->isChecked());
    EXPECT_EQ(mainWindow->hourlyOutputYearEdit->text(), "2019");
    EXPECT_EQ(projectModel->settings().at(9), "24");
    std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
    EXPECT_EQ(meta.at(9), "1");
    EXPECT_EQ(meta.at(11), "2019");
    EXPECT_EQ(meta.at(7), "011990071995020");

    // Node list and node table.
    EXPECT_EQ(projectModel->features().lines(), linesOf(project / "features.txt"));
    ASSERT_EQ(projectModel->nodeCount(), 2);
    const hm::fe::LayoutNode& town = *projectModel->nodeTable()[1];
    EXPECT_EQ(town.FileName, "twn2_home.txt");
    EXPECT_EQ(town.Kind, 1);
    EXPECT_EQ(town.IconIndex, 1);
    EXPECT_EQ(town.WorldX, 5100);
    EXPECT_EQ(town.StormwaterTo, 2);
    EXPECT_EQ(town.GreySewerTo, 2);
    EXPECT_EQ(town.PowerFrom, 2);
    const hm::fe::LayoutNode& dam = *projectModel->nodeTable()[2];
    EXPECT_EQ(dam.Kind, 105);
    EXPECT_EQ(dam.IsStorage, 1);
    EXPECT_EQ(dam.IconIndex, 7);
    EXPECT_EQ(dam.DiversionOptions, 1);
    EXPECT_EQ(dam.DrainageTo, 9999);  // a dam reads only its stormwater outlet
    // Its rain file lies in the program's raindata folder: the record says so, and line 17
    // keeps "0;2" until an edit of the dam is saved.
    EXPECT_EQ(dam.DataFiles, 1);
    EXPECT_EQ(linesOf(project / "dam_lake.txt").at(17), "0;2");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(projectModel->nodeTable()[0]->Kind, 0);
    EXPECT_EQ(programEnds_, 0);
}

TEST_F(FrontendProjectOpen, NamesThatAreRefused) {
    std::filesystem::path lake = addProject("frontend/open_project", "Lakeside");
    start();
    openExisting("Lakeside");
    const std::string before = readFile(lake / "projectmeta.txt");
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"New", "This project name is not allowed!  Try another"},
        {"FILES", "This project name is not allowed!  Try another"},
        {"Images", "This project name is not allowed!  Try another"},
        {"..", "This project name is not allowed!  Try another"},
        {"a/b", "This project name is not allowed!  Try another"},
        {"Lakeside", "This project name already taken!  Try another"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages_.texts.clear();
        layoutWindow->showAllLinksCheck->setChecked(true);
        openNew(c.typed);
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(messages_.texts[0], c.message);
        // The open project stays whole and its files untouched.
        EXPECT_EQ(projectModel->name(), "Lakeside");
        EXPECT_EQ(std::filesystem::path(projectModel->folder()), lake);
        EXPECT_EQ(programInitLines().at(3), "Lakeside");
        EXPECT_FALSE(layoutWindow->showAllLinksCheck->isChecked());
    }
    EXPECT_EQ(readFile(lake / "projectmeta.txt"), before);
    EXPECT_FALSE(std::filesystem::exists(data_ / "a"));
    EXPECT_EQ(linesOf(data_ / "new" / "projectmeta.txt"), linesOf(std::filesystem::path(HM_EXAMPLES) / "data/new/projectmeta.txt"));
}

TEST_F(FrontendProjectOpen, NewNameWithABlankIsCreatedFromTheTemplates) {
    start();
    openNew("My Dam");
    EXPECT_TRUE(messages_.texts.empty());
    const std::filesystem::path project = data_ / "My_Dam";
    EXPECT_EQ(mainWindow->projectNameEdit->text(), "My_Dam");
    EXPECT_EQ(programInitLines().at(3), "My_Dam");
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(project)) files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"features.txt", "projectmeta.txt", "catch.txt", "aannual.csv",
                                            "adaily.csv", "amonthly.csv", "ahourly.csv", "elecsummary.csv",
                                            "asummary.csv", "asummary_new.csv", "asetup.csv", "imagedata.txt",
                                            "imagedata2.txt", "usedistribution.txt", "rainfall.rai",
                                            "evaporation.evp"}));
    EXPECT_EQ(readFile(project / "features.txt"), "0");  // one byte, no line end
    // The station files that new nodes name come along byte for byte.
    for (const char* station : {"rainfall.rai", "evaporation.evp"})
        EXPECT_EQ(readFile(project / station), readFile(data_ / "new" / station)) << station;
    EXPECT_EQ(readFile(project / "adaily.csv"), "HollowmereOutput\r\n");
    EXPECT_EQ(readFile(project / "asetup.csv"), "DrainagePath\r\n");
    EXPECT_EQ(linesOf(project / "imagedata2.txt"),
              (std::vector<std::string>{"nobackground.bmp", "793", "1121", "341641", "1764531", "1", "0", "0", "1"}));
    for (const char* copied : {"catch.txt", "usedistribution.txt"})
        EXPECT_EQ(linesOf(project / copied), linesOf(data_ / "new" / copied)) << copied;
    // projectmeta.txt is the template's: opening writes nothing into it.
    EXPECT_EQ(linesOf(project / "projectmeta.txt"), linesOf(data_ / "new" / "projectmeta.txt"));
    EXPECT_EQ(projectModel->nodeCount(), 0);
    ASSERT_NE(projectModel->nodeTable()[0], nullptr);
    EXPECT_EQ(mainWindow->projectPanelLabel->text(), "New project created");
    EXPECT_FALSE(std::filesystem::exists(project / "source.txt"));

    // The same name again is taken, and nothing in the project is written.
    const std::string features = readFile(project / "features.txt");
    openNew("My Dam");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "This project name already taken!  Try another");
    EXPECT_EQ(readFile(project / "features.txt"), features);
    // It is listed the next time; "newer" is not a reserved name.
    openNew("newer");
    EXPECT_EQ(projectModel->name(), "newer");
    mainWindow->existingProjectAction->trigger();
    ASSERT_EQ(mainWindow->projectList->count(), 2);
    EXPECT_EQ(mainWindow->projectList->item(0)->text(), "My_Dam");
}

TEST_F(FrontendProjectOpen, MissingTemplateCreatesNothing) {
    start();
    std::filesystem::remove(data_ / "new" / "usedistribution.txt");
    openNew("Fresh");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0].rfind("Cant open - ", 0), 0u);
    EXPECT_NE(messages_.texts[0].find("usedistribution.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data_ / "Fresh"));
    EXPECT_FALSE(mainWindow->toLayoutButton->isEnabled());
    EXPECT_TRUE(projectModel->name().empty());
}

TEST_F(FrontendProjectOpen, ProjectsThatCannotBeOpenedLeaveTheOpenOneAlone) {
    std::filesystem::path lake = addProject("frontend/open_project", "Lakeside");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        std::string messageStart;
    };
    // A file far larger than any file of its kind, named by its path.
    auto farTooLarge = [this](const char* project, const char* file) {
        return hm::fileTooLargeMessage((data_ / project / file).string(), std::uintmax_t{1} << 30,
                                       hm::kLargestNodeFileBytes);
    };
    auto spread = [](const char* file) {
        return [file](const std::filesystem::path& p) { ASSERT_EQ(::truncate((p / file).c_str(), 1LL << 30), 0); };
    };
    const Case cases[] = {
        {"BigMeta", spread("projectmeta.txt"), farTooLarge("BigMeta", "projectmeta.txt")},
        {"BigFeatures", spread("features.txt"), farTooLarge("BigFeatures", "features.txt")},
        {"NoMeta", [](const std::filesystem::path& p) { std::filesystem::remove(p / "projectmeta.txt"); }, "Cant open - "},
        {"ShortMeta", [](const std::filesystem::path& p) { writeLines(p / "projectmeta.txt", {"a", "b", "c", "d", "e", "0"}); },
         "projectmeta.txt has 6 lines, 15 are needed"},
        {"NoFeatures", [](const std::filesystem::path& p) { std::filesystem::remove(p / "features.txt"); }, "Cant open - "},
        {"NoImage", [](const std::filesystem::path& p) { std::filesystem::remove(p / "imagedata2.txt"); }, "Cant open - "},
        // A node file that cannot be opened is named with features.txt's line that names it.
        {"NoNodeFile", [](const std::filesystem::path& p) { std::filesystem::remove(p / "dam_lake.txt"); },
         "features.txt line 3 names dam_lake.txt: Cant open - "},
        // A blank line among the node lines would be a node without a file: refused as the
        // engine refuses it.
        {"BlankLine", [](const std::filesystem::path& p) { writeLines(p / "features.txt", {"2", "twn2_home.txt", "", "dam_lake.txt"}); },
         "features.txt line 3: a blank line among the node file names"},
        {"Escape", [](const std::filesystem::path& p) { writeLines(p / "features.txt", {"1", "../Lakeside/dam_lake.txt"}); },
         "features.txt line 2: Node file name not allowed"},
        {"Huge", [](const std::filesystem::path& p) {
             std::vector<std::string> lines{"1000"};
             for (int k = 1; k <= 1000; ++k) lines.push_back("n" + std::to_string(k) + ".txt");
             writeLines(p / "features.txt", lines);
         }, "Too many nodes"},
    };
    for (const Case& c : cases) c.spoil(addProject("frontend/open_project", c.name));
    start();
    openExisting("Lakeside");
    const std::string damBefore = readFile(lake / "dam_lake.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.texts.clear();
        // A file spread to a gibibyte is compared by its size: reading it whole would take the
        // test most of its time.
        const std::filesystem::path meta = data_ / c.name / "projectmeta.txt";
        const bool grown = std::filesystem::exists(meta) && std::filesystem::file_size(meta) > (1u << 20);
        const std::string metaBefore = std::filesystem::exists(meta) && !grown ? readFile(meta) : "";
        openExisting(c.name);
        ASSERT_FALSE(messages_.texts.empty());
        EXPECT_EQ(messages_.texts.back().rfind(c.messageStart, 0), 0u) << messages_.texts.back();
        EXPECT_EQ(projectModel->name(), "Lakeside");
        EXPECT_EQ(projectModel->nodeCount(), 2);
        EXPECT_EQ(projectModel->nodeTable()[2]->FileName, "dam_lake.txt");
        EXPECT_EQ(programInitLines().at(3), "Lakeside");
        expectOpenProjectOffered("Lakeside");
        if (grown) {
            EXPECT_EQ(std::filesystem::file_size(meta), std::uintmax_t{1} << 30);
        } else if (!metaBefore.empty()) {
            EXPECT_EQ(readFile(meta), metaBefore);
        }
    }
    EXPECT_EQ(readFile(lake / "dam_lake.txt"), damBefore);
}

// A node file listed twice in features.txt is refused on opening with the message the engine
// ends its run with, naming both lines of each such file; the open project stays. The case is
// built from the example's own list: its first file again in capitals and its second again as
// it stands, appended, so the lines the message names follow the list.
TEST_F(FrontendProjectOpen, ANodeFileListedTwiceIsRefusedWithTheEnginesMessage) {
    addProject("frontend/open_project", "Lakeside");
    std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", data_ / "example",
                          std::filesystem::copy_options::recursive);
    const std::vector<std::string> listed = projectNodeFiles(data_ / "example");
    ASSERT_GE(listed.size(), 2u);
    std::string capitals = listed[0];
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    // The message numbers features.txt's lines as a text editor does, the count line 1: line
    // n + 1 lists node n.
    std::vector<std::string> features{std::to_string(listed.size() + 2)};
    features.insert(features.end(), listed.begin(), listed.end());
    features.push_back(capitals);
    features.push_back(listed[1]);
    writeLines(data_ / "example" / "features.txt", features);
    const std::string second = std::to_string(features.size()), first = std::to_string(features.size() - 1);
    start();
    openExisting("Lakeside");
    messages_.texts.clear();
    openExisting("example");
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>{"features.txt lists a node file twice: line 2 (" + listed[0] + ") and line " +
                                       first + " (" + capitals + "), line 3 and line " + second + " (" + listed[1] +
                                       ") - each node needs a node file of its own"});
    EXPECT_EQ(projectModel->name(), "Lakeside");
    EXPECT_EQ(projectModel->nodeCount(), 2);
    expectOpenProjectOffered("Lakeside");
    // "Accept Changes" of the information panel then writes the open project's file.
    hm::fe::ProjectInfoPanel& info = *mainWindow->projectInfoPanel;
    info.description1Edit->setText("Lakeside again");
    QTest::mouseClick(info.acceptButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(std::filesystem::path(projectModel->settingsPath())).at(1), "Lakeside again");
}

// The bytes this process has read so far, from the kernel's count: what a test measures
// to see that a file was not read whole.
std::uintmax_t bytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uintmax_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

// A node file far larger than any node file is named in one message and every other node
// opens; neither the opening nor opening that node later reads it.
TEST_F(FrontendProjectOpen, ANodeFileFarTooLargeIsNamedAndNotRead) {
    const std::filesystem::path project = addProject("frontend/open_project", "Big");
    ASSERT_EQ(::truncate((project / "dam_lake.txt").c_str(), 1LL << 30), 0);
    const std::string named = hm::fileTooLargeMessage("dam_lake.txt", std::uintmax_t{1} << 30, hm::kLargestNodeFileBytes);
    constexpr std::uintmax_t kFarBelowTheFile = 64u << 20;
    start();
    std::uintmax_t before = bytesReadByProcess();
    openExisting("Big");
    EXPECT_LT(bytesReadByProcess() - before, kFarBelowTheFile);
    ASSERT_EQ(projectModel->name(), "Big");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find(named), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(projectModel->nodeCount(), 2);
    EXPECT_EQ(projectModel->nodeTable()[1]->Kind, 1);
    EXPECT_EQ(projectModel->nodeTable()[2]->FileName, "dam_lake.txt");

    messages_.texts.clear();
    before = bytesReadByProcess();
    nodeEditor->openNode(2, QRect());
    EXPECT_LT(bytesReadByProcess() - before, kFarBelowTheFile);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{named});
    EXPECT_FALSE(nodeEditor->isVisible());
    nodeEditor->openNode(1, QRect());
    EXPECT_TRUE(nodeEditor->isVisible());
    EXPECT_EQ(std::filesystem::file_size(project / "dam_lake.txt"), std::uintmax_t{1} << 30);
}

// The project files every node shares, grown far too large: each is named at once where the
// front end reads it (the project's opening for source.txt, a town's distribution view for
// usedistribution.txt, the runoff model page for catch.txt), without reading it whole (the
// time it takes is measured by bench/shared_file_bench).
TEST_F(FrontendProjectOpen, SharedProjectFilesFarTooLargeAreNamedAndNotRead) {
    struct SharedFileCase {
        const char* file;
        std::function<void()> reach;  // what reads the file, once the project is open
    };
    auto openNode = [this](const char* file, const char* tool) {
        const std::optional<int> number = listedNodeNumber(data_ / "Shared", file);
        ASSERT_TRUE(number) << file;
        nodeEditor->openNode(*number, QRect());
        nodeEditor->toolButton(tool)->click();
    };
    const SharedFileCase cases[] = {
        {"source.txt", [] {}},
        {"usedistribution.txt",
         [&] {
             openNode("twn2_town.txt", "TBlayout");
             hm::fe::TownPage* town = nodeEditor->townPage;
             town->drawingPressed(town->elements[11].X, town->elements[11].Y);
             town->demandDistributionButton->click();
         }},
        {"catch.txt",
         [&] {
             openNode("ct_rural.txt", "TBlayout");
             nodeEditor->ruralPage->runoffModelButton->click();
         }},
    };
    constexpr std::uintmax_t kBig = std::uintmax_t{1} << 30;
    constexpr std::uintmax_t kMostRead = 16u << 20;
    for (const SharedFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(data_ / "Shared");
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", data_ / "Shared",
                              std::filesystem::copy_options::recursive);
        ASSERT_EQ(::truncate((data_ / "Shared" / c.file).c_str(), static_cast<off_t>(kBig)), 0);
        const std::string named = hm::fileTooLargeMessage(c.file, kBig, hm::kLargestNodeFileBytes);
        if (!mainWindow) start();
        messages_.texts.clear();

        const std::uintmax_t before = bytesReadByProcess();
        openExisting("Shared");
        c.reach();
        EXPECT_LT(bytesReadByProcess() - before, kMostRead);
        ASSERT_EQ(projectModel->name(), "Shared");
        ASSERT_EQ(std::count_if(messages_.texts.begin(), messages_.texts.end(),
                                [&](const std::string& m) { return m.find(named) != std::string::npos; }),
                  1)
            << (messages_.texts.empty() ? std::string("no message") : messages_.texts.back());
        EXPECT_EQ(std::filesystem::file_size(data_ / "Shared" / c.file), kBig);
        nodeEditor->HideAllPanels();
    }
}

TEST_F(FrontendProjectOpen, AcceptInTheListModeNeedsAChoice) {
    addProject("frontend/open_project", "Lakeside");
    start();
    mainWindow->existingProjectAction->trigger();
    mainWindow->projectNameEdit->setText("Lakeside");
    QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Select a project from the list first");
    EXPECT_TRUE(projectModel->name().empty());
    EXPECT_EQ(programInitLines().at(3), "example");
}

TEST_F(FrontendProjectOpen, OldFormatNodeFileEndsTheProgram) {
    std::filesystem::path project = addProject("frontend/open_project", "Old");
    std::vector<std::string> dam = linesOf(project / "dam_lake.txt");
    dam[1] = "2019";
    writeLines(project / "dam_lake.txt", dam);
    start();
    openExisting("Old");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "This dataset is incompatable with current version of hollowmere");
    EXPECT_EQ(programEnds_, 1);
    // Nothing of the old file was rewritten.
    EXPECT_EQ(linesOf(project / "dam_lake.txt"), dam);
}

TEST_F(FrontendProjectOpen, TextWhereANumberBelongsIsReportedAndReadAsZero) {
    std::filesystem::path project = addProject("frontend/open_project", "Texty");
    std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
    meta[6] = "abc";
    meta[11] = "soon";
    meta[7] = "0119";
    writeLines(project / "projectmeta.txt", meta);
    start();
    openExisting("Texty");
    EXPECT_EQ(std::count(messages_.texts.begin(), messages_.texts.end(), "Non-numeric entered - Possible Error!!"), 2);
    EXPECT_EQ(outputWindow->statistics->monthMask, 0);
    EXPECT_EQ(outputWindow->statistics->monthCell(0, 0), "1");
    EXPECT_FALSE(mainWindow->hourlyOutputCheck->isChecked());
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(11), "soon");
    // A short run period: the missing fields are empty and the years 0.
    EXPECT_EQ(outputWindow->runControl->startYearEdit->text(), "19");
    EXPECT_EQ(outputWindow->runControl->assessMonthEdit->text(), "");
    EXPECT_EQ(outputWindow->runControl->runYearsEdit->text(), "0");
    EXPECT_EQ(projectModel->nodeCount(), 2);
}

// Opening a project writes nothing into it, whatever shape its files are in: shifted,
// cut short or damaged node files are named and left as they are, and projectmeta.txt is
// not rewritten (a symlinked one stays a symlink).
TEST_F(FrontendProjectOpen, OpeningChangesNoFile) {
    namespace fs = std::filesystem;
    namespace nf = hm::nodefile;
    using Lines = std::vector<std::string>;
    auto edit = [](const fs::path& file, const std::function<void(Lines&)>& change) {
        hm::TextLines lines;
        ASSERT_TRUE(lines.load(file)) << file;
        Lines l = lines.lines();
        change(l);
        writeLines(file, l);
    };
    struct Mutation {
        const char* name;
        std::function<void(const fs::path&)> apply;
        bool opens;
        // A message the opening shows (empty: not checked here).
        std::string said{};
        // A node file whose page does not open.
        const char* noPage = nullptr;
        // Nothing is said.
        bool quiet = false;
        // The Layout window opens on the first press of To Project Layout, and every file stays
        // as the opening left it but for a source.txt made where none was (it holds "0").
        bool layoutShown = false;
        // How many messages the opening shows (-1: not checked here).
        int messageCount = -1;
        // A node file that fits though it may lack lines its pages keep: its pages show them
        // from its kind's template, and an apply (among the presses after the node opens, which
        // open its pages with no word) writes the file whole: its own lines, then those.
        const char* completed = nullptr;
        std::vector<std::string> presses{};
    };
    // Every text file of the project converted once more: its lines end in CR CR LF.
    const auto convertOnceMore = [](const fs::path& p) {
        for (const auto& e : fs::directory_iterator(p)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".txt" && ext != ".rai" && ext != ".evp") continue;
            std::string text = readFile(e.path()), converted;
            text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
            for (const char c : text) converted += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
            writeFile(e.path(), converted);
        }
    };
    // The example's node count, read from its features.txt, so that a node added to the
    // example leaves these cases as they are.
    const std::string listed = std::to_string(exampleNodeCount());
    const std::string countAbove = std::to_string(exampleNodeCount() + 1);
    const Mutation mutations[] = {
        {"as shipped", [](const fs::path&) {}, true},
        {"town line removed", [&](const fs::path& p) { edit(p / "twn2_town.txt", [](Lines& l) { l.erase(l.begin() + 16); }); }, true},
        {"dam line added", [&](const fs::path& p) { edit(p / "rs_main.txt", [](Lines& l) { l.insert(l.begin() + 10, "x"); }); }, true},
        {"catchment cut short", [&](const fs::path& p) { edit(p / "ct_rural.txt", [](Lines& l) { l.resize(20); }); }, true},
        {"text for a link", [&](const fs::path& p) { edit(p / "jn_conf.txt", [](Lines& l) { l[18] = "six"; }); }, true},
        {"empty link", [&](const fs::path& p) { edit(p / "tk_town.txt", [](Lines& l) { l[18] = ""; }); }, true},
        {"empty type", [&](const fs::path& p) { edit(p / "elc_grid.txt", [](Lines& l) { l[7] = ""; }); }, true},
        {"stale calibration flag", [&](const fs::path& p) { edit(p / "in_works.txt", [](Lines& l) { l[17] = "4,1:"; }); }, true},
        {"flags of one field", [&](const fs::path& p) { edit(p / "dv_weir.txt", [](Lines& l) { l[17] = "1"; }); }, true},
        {"empty flags", [&](const fs::path& p) { edit(p / "rs_main.txt", [](Lines& l) { l[17] = ""; }); }, true},
        {"line ends of LF", [](const fs::path& p) {
             std::string t = readFile(p / "twn2_town.txt");
             t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
             writeFile(p / "twn2_town.txt", t);
         }, true},
        {"sub-steps 1", [&](const fs::path& p) { edit(p / "projectmeta.txt", [](Lines& l) { l[9] = "1"; }); }, true},
        // A slip in a layout file: the value is read as 0 and named with its file and line.
        {"layout x offset empty", [&](const fs::path& p) { edit(p / "imagedata.txt", [](Lines& l) { l[6] = ""; }); }, true,
         "imagedata.txt line 7: \"\" is no number - the layout reads 0"},
        {"second layout y offset 0.5.1", [&](const fs::path& p) { edit(p / "imagedata2.txt", [](Lines& l) { l[7] = "0.5.1"; }); },
         true, "imagedata2.txt line 8: \"0.5.1\" is no number - the layout reads 0"},
        {"hourly year as text", [&](const fs::path& p) { edit(p / "projectmeta.txt", [](Lines& l) { l[11] = "soon"; }); }, true},
        {"hourly year below 1", [&](const fs::path& p) { edit(p / "projectmeta.txt", [](Lines& l) { l[11] = "-4"; }); }, true},
        {"preset out of range", [&](const fs::path& p) { edit(p / "projectmeta.txt", [](Lines& l) { l[15] = "9:"; }); }, true},
        {"symlinked settings", [&](const fs::path& p) {
             edit(p / "projectmeta.txt", [](Lines& l) { l[9] = "1"; l[11] = "2"; });
             fs::rename(p / "projectmeta.txt", p.parent_path() / (p.filename().string() + "_meta.txt"));
             fs::create_symlink(fs::path("..") / (p.filename().string() + "_meta.txt"), p / "projectmeta.txt");
         }, true},
        // A kind word neither program knows is named from the kind-word table, and the page
        // of line 7's type does not open over it.
        {"unknown kind word", [&](const fs::path& p) { edit(p / "rs_main.txt", [](Lines& l) { l[5] = "Reservoir"; }); }, true,
         "rs_main.txt line 6: the kind word 'Reservoir' is no kind of node - the word is one of these, exactly as "
         "written here: total_urban,", "rs_main.txt"},
        // features.txt as the engine reads it: the node lines hold whatever the count says, blank
        // lines after the last are no node lines, a blank line among them is refused.
        {"count above the list", [&](const fs::path& p) { edit(p / "features.txt", [&](Lines& l) { l[0] = countAbove; }); }, true,
         "features.txt line 1: the count of node files is " + countAbove + " but " + listed + " node files stand below it"},
        {"blank lines after the last", [&](const fs::path& p) { edit(p / "features.txt", [](Lines& l) { l.insert(l.end(), {"", " "}); }); },
         true},
        {"blank line among the nodes", [&](const fs::path& p) { edit(p / "features.txt", [](Lines& l) { l.insert(l.begin() + 5, ""); }); },
         false, "features.txt line 6: a blank line among the node file names"},
        {"old format year", [&](const fs::path& p) { edit(p / "aq_bore.txt", [](Lines& l) { l[1] = "2019"; }); }, false},
        {"node file missing", [](const fs::path& p) { fs::remove(p / "wt_marsh.txt"); }, false},
        // An operation node keeps its operation file where other kinds keep a power link: its
        // line 16 ("none") is no link to read.
        {"operation node added", [&](const fs::path& p) {
             const std::string added = std::to_string(exampleNodeCount() + 1);
             fs::copy_file(fs::path(HM_EXAMPLES) / "data" / "files" / "ops_base.txt", p / "op_a.txt");
             edit(p / "op_a.txt", [&](Lines& l) { l[0] = added; });
             edit(p / "features.txt", [&](Lines& l) { l[0] = added; l.push_back("op_a.txt"); });
         }, true, "", nullptr, true, true},
        // A source.txt the opening does not read (a pasted line run into the next, over 65,536
        // characters) is named, and kept byte for byte by the Layout window; a project without
        // one gets one holding "0".
        {"source links line far too long", [&](const fs::path& p) {
             edit(p / "source.txt", [](Lines& l) { l.insert(l.begin() + 2, std::string(70000, '7')); });
         }, true, "source.txt line 3 is far longer than any valid line", nullptr, false, true},
        {"no source links", [](const fs::path& p) { fs::remove(p / "source.txt"); }, true, "", nullptr, true, true},
        // A power node's and an external store's file of the lines their engine readers read.
        {"power node of the engine's lines", [&](const fs::path& p) {
             edit(p / "elc_grid.txt", [](Lines& l) { l.resize(nf::LinesTheEngineReads(nf::power::kLayout)); });
         }, true, "", nullptr, true, false, -1, "elc_grid.txt", {"BBacceptnodeinfo", "TBelec"}},
        {"external store of the engine's lines added", [&](const fs::path& p) {
             const std::string added = std::to_string(exampleNodeCount() + 1);
             fs::copy_file(fs::path(HM_EXAMPLES) / "data" / "files" / "ext_base.txt", p / "ex_a.txt");
             edit(p / "ex_a.txt", [&](Lines& l) { l[0] = added; l.resize(nf::LinesTheEngineReads(nf::external::kLayout)); });
             edit(p / "features.txt", [&](Lines& l) { l[0] = added; l.push_back("ex_a.txt"); });
         }, true, "", nullptr, true, false, -1, "ex_a.txt", {"TBvolume", "BBsac"}},
        // A project converted once more opens with one message naming its files, not one a file.
        {"line ends of CR CR LF", convertOnceMore, true,
         ": their lines end in CR CR LF (CR LF files converted once more) - each run of CRs before an LF is read as "
         "one line end", nullptr, false, false, 1},
    };

    auto snapshot = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            const std::string key = e.path().filename().string() + (e.is_symlink() ? " -> " + fs::read_symlink(e.path()).string() : "");
            files[key] = readFile(e.path());
        }
        return files;
    };
    int index = 0;
    for (const Mutation& m : mutations) {
        const std::string name = "m" + std::to_string(index++);
        fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / name, fs::copy_options::recursive);
        m.apply(data_ / name);
    }
    // The node templates, from which a page shows the lines a file lacks.
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "files", data_ / "files", fs::copy_options::recursive);
    // A button of the node editor shown: a tool button, or one of the page shown.
    auto press = [this](const std::string& name) {
        if (name.starts_with("TB")) {
            if (!nodeEditor->toolButtonShown(name)) return false;
            nodeEditor->toolButton(name)->click();
            return true;
        }
        for (QAbstractButton* b : nodeEditor->findChildren<QAbstractButton*>(QString::fromStdString(name)))
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        return false;
    };
    start();
    index = 0;
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        const std::string name = "m" + std::to_string(index++);
        const fs::path project = data_ / name;
        const auto before = snapshot(project);
        const std::string shared = fs::exists(data_ / (name + "_meta.txt")) ? readFile(data_ / (name + "_meta.txt")) : "";
        messages_.texts.clear();
        openExisting(name);
        EXPECT_EQ(projectModel->name() == name, m.opens);
        EXPECT_EQ(snapshot(project), before);
        if (!shared.empty()) {
            EXPECT_TRUE(fs::is_symlink(project / "projectmeta.txt"));
            EXPECT_EQ(readFile(data_ / (name + "_meta.txt")), shared);
        }
        // A node file that does not fit its kind is named in one message; stale or odd
        // data-file flags are no fault of the file.
        if (index >= 2 && index <= 7) {
            EXPECT_EQ(messages_.texts.size(), 1u) << (messages_.texts.empty() ? "" : messages_.texts.back());
        }
        if (index == 1 || (index >= 8 && index <= 11)) {
            EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        }
        if (m.messageCount >= 0) {
            EXPECT_EQ(messages_.texts.size(), static_cast<std::size_t>(m.messageCount))
                << ::testing::PrintToString(messages_.texts);
        }
        if (!m.said.empty()) {
            const std::string& said = m.said;
            EXPECT_TRUE(std::any_of(messages_.texts.begin(), messages_.texts.end(),
                                    [&said](const std::string& t) { return t.find(said) != std::string::npos; }))
                << (messages_.texts.empty() ? "nothing said" : messages_.texts.back());
        }
        if (m.quiet) {
            EXPECT_EQ(messages_.texts, std::vector<std::string>{});
        }
        if (m.layoutShown) {
            messages_.texts.clear();
            QTest::mouseClick(mainWindow->toLayoutButton, Qt::LeftButton);
            EXPECT_TRUE(layoutWindow->isVisible());
            EXPECT_EQ(messages_.texts, std::vector<std::string>{});
            auto after = snapshot(project);
            if (!before.contains("source.txt")) {
                EXPECT_EQ(linesOf(project / "source.txt"), std::vector<std::string>{"0"});
                after.erase("source.txt");
            }
            EXPECT_EQ(after, before);
            layoutWindow->hide();
        }
        if (m.completed) {
            const fs::path file = project / m.completed;
            std::vector<std::string> whole = linesOf(file);
            const hm::fe::NodeType* type = hm::fe::nodeTypeForKeyword(whole.at(nf::head::keyword));
            const nf::KindLayout* layout = nf::LayoutForKeyword(whole.at(nf::head::keyword));
            ASSERT_TRUE(type && layout);
            const std::vector<std::string> shipped = linesOf(data_ / "files" / std::string(type->templateName()));
            const std::size_t held = std::min(shipped.size(), nf::LinesTheLayoutHolds(*layout));
            for (std::size_t i = whole.size(); i < held; ++i) whole.push_back(shipped.at(i));
            messages_.texts.clear();
            nodeEditor->openNode(projectNodeNumber(project, m.completed), QRect());
            for (const std::string& p : m.presses) ASSERT_TRUE(press(p)) << p << ": " << ::testing::PrintToString(messages_.texts);
            EXPECT_EQ(messages_.texts, std::vector<std::string>{});
            EXPECT_EQ(linesOf(file), whole) << joined(lineChanges(whole, linesOf(file)));
            nodeEditor->hide();
        }
        if (m.noPage) {
            EXPECT_EQ(projectModel->nodeTable()[static_cast<std::size_t>(projectNodeNumber(project, m.noPage))]->Kind,
                      hm::fe::kNoType);
            nodeEditor->hide();
            messages_.texts.clear();
            nodeEditor->openNode(projectNodeNumber(project, m.noPage), QRect());
            EXPECT_FALSE(nodeEditor->isVisible());
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_NE(messages_.texts[0].find("its page does not open"), std::string::npos) << messages_.texts[0];
        }
    }
    EXPECT_EQ(programEnds_, 1);
}

// A node file the opening names as not fitting its kind (here a line short) is left as it
// is: the apply of every page of its node, with its first number edited, and a layout edit
// of it are refused with the opening's reason, and no file of the project changes by a byte. One test a file of the
// example, each with the line of its rain factor deleted, and cut one short of the lines its
// engine reader reads where it still holds them (a power node's file holds lines only its page keeps).
class FrontendUnfitNodeFile : public NoOpPageDriver, public ::testing::WithParamInterface<FileCases> {};

std::vector<FileCases> exampleFileCases() {
    std::vector<FileCases> out;
    for (FileCases& f : casesByFile(true))
        if (!f.cases.empty() && !f.cases.front().fromTemplate) out.push_back(std::move(f));
    return out;
}

TEST_P(FrontendUnfitNodeFile, EverySaveOfItIsRefused) {
    namespace nf = hm::nodefile;
    const FileCases& f = GetParam();
    std::vector<std::string> lines = fileLinesOf(project_ / f.file);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(nf::head::rainFactor.index));
    const std::size_t needed = hm::fe::nodeFileLinesNeeded(lines.at(nf::head::keyword));
    if (lines.size() >= needed) lines.resize(needed - 1);
    writeLines(project_ / f.file, lines);
    messages_.texts.clear();
    ASSERT_TRUE(projectModel->open("example", project_.string()));
    const std::string named = f.file + " has " + std::to_string(lines.size()) + " lines, ";
    EXPECT_TRUE(std::any_of(messages_.texts.begin(), messages_.texts.end(), [&named](const std::string& t) {
        return t.starts_with("These node files do not fit their kind and were left as they are:") &&
               t.find(named) != std::string::npos;
    })) << ::testing::PrintToString(messages_.texts);
    const std::filesystem::path path = hm::fe::projectFilePath(project_.string(), f.file);
    const std::optional<std::string> refusal = projectModel->refusedFiles().saveRefusal(path);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("does not fit its kind"), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find(named), std::string::npos) << *refusal;
    const std::map<std::string, std::string> before = projectFiles(project_);

    int refused = 0;
    for (const NoOpCase& c : f.cases) {
        SCOPED_TRACE(caseName(c));
        messages_.texts.clear();
        if (!openPage(c)) continue;
        // The page's first number the user can change, edited, so that its apply writes.
        if (QWidget* page = pageOf(c.presses.back()))
            for (QLineEdit* box : page->findChildren<QLineEdit*>())
                if (QLineEdit* e = typedField(box); e && e->isVisible() && e->isEnabled() && isNumber(e->text())) {
                    e->setText(editedNumber(e->text()));
                    break;
                }
        if (!press(c.presses.back())) continue;
        EXPECT_EQ(changedFiles(before, projectFiles(project_)), "");
        for (const std::string& m : messages_.texts) {
            if (!m.starts_with("Cant save")) continue;
            EXPECT_EQ(m, *refusal);
            ++refused;
        }
    }
    // An edited apply of one page at least reached the save.
    EXPECT_GT(refused, 0);

    // The layout window's edits of the node's file.
    hm::TextLines features = projectModel->features();
    hm::TextLines meta = projectModel->settings();
    std::int32_t count = projectModel->nodeCount();
    std::vector<hm::fe::SourceLink> links;
    const std::string folder = project_.string();
    const hm::fe::NetworkRefs net{folder, features, projectModel->nodeTable(), count, links, meta,
                                  &projectModel->refusedFiles()};
    const hm::fe::EditResult moved = hm::fe::moveNode(net, f.cases.front().number, 100, 200);
    EXPECT_FALSE(moved.ok);
    EXPECT_EQ(moved.message, *refusal);
    EXPECT_EQ(changedFiles(before, projectFiles(project_)), "");
}

INSTANTIATE_TEST_SUITE_P(ExampleNodeFiles, FrontendUnfitNodeFile, ::testing::ValuesIn(exampleFileCases()),
                         fileCasesName);

TEST(FrontendProjectRules, MonthGridAndRunPeriod) {
    struct Mask {
        int mask;
        const char* row;
    };
    for (const Mask& m : {Mask{0, "1000000000000"}, Mask{4095, "0111111111111"}, Mask{5, "0101000000000"},
                          Mask{-3, "1000000000000"}, Mask{2048, "0000000000001"}}) {
        std::string row;
        for (bool b : hm::fe::monthGridRow(m.mask)) row += b ? '1' : '0';
        EXPECT_EQ(row, m.row) << m.mask;
    }
    for (const char* line : {"012022012023010", " 012022012023010 "}) {
        const hm::fe::RunPeriodTexts t = hm::fe::runPeriodTexts(line);
        EXPECT_EQ(t.startMonth + "|" + t.startYear + "|" + t.summaryMonth + "|" + t.summaryYear + "|" + t.years,
                  "01|2022|01|2023|10")
            << "'" << line << "'";
    }
    for (const char* name : {"files", "HelpFiles", "BUTTONS", "new", "raindata", "null", "analysis", "flowdata",
                             "subdivs", "calibrate", "images"})
        EXPECT_TRUE(hm::fe::isReservedFolderName(name)) << name;
    for (const char* name : {"newer", "file", "images2", ""}) EXPECT_FALSE(hm::fe::isReservedFolderName(name)) << name;
}

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

class FrontendExampleProject : public ProjectTest {};

// The shipped example opens in the front end without a message and without changing any
// of its files, so that a run after opening it gives the same results as before.
TEST_F(FrontendExampleProject, OpensWholeAndLeavesEveryFileAsItWas) {
    const std::filesystem::path example = std::filesystem::path(HM_EXAMPLES) / "data" / "example";
    std::filesystem::copy(example, data_ / "example", std::filesystem::copy_options::recursive);
    start();
    openExisting("example");
    for (const std::string& m : messages_.texts) ADD_FAILURE() << m;
    EXPECT_EQ(projectModel->name(), "example");
    const hm::TextLines& features = projectModel->features();
    ASSERT_EQ(projectModel->nodeCount(), exampleNodeCount());
    for (std::int32_t k = 1; k <= projectModel->nodeCount(); ++k) {
        const hm::fe::LayoutNode& node = *projectModel->nodeTable()[static_cast<std::size_t>(k)];
        SCOPED_TRACE(node.FileName);
        EXPECT_EQ(node.FileName, features.at(static_cast<std::size_t>(k)));
        EXPECT_NE(node.Kind, 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(example)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(readFile(data_ / "example" / entry.path().filename()), readFile(entry.path()));
    }
}

}  // namespace
}  // namespace hmtest
