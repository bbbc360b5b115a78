// The output window's other run pages driven as a person drives them: the multiple run
// with a stand-in engine, its page's rules, the calibration set-up and hand-over, the
// runoff parameter set bar, Set C and the archive.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <sys/resource.h>

#include <csignal>

#include "tests/support/build_paths.h"
#include "frontend/gui/output/calibration_pages.h"
#include "frontend/gui/output/multiple_run_page.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/result_archive_panel.h"
#include "frontend/gui/output/runoff_set_bar.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;
using namespace hm::fe;

// Waits for real programs, and records a hand-over instead of ending the test.
class RecordingStarter : public hm::ProgramStarter {
public:
    bool startAndHandOver(const fs::path& program, const fs::path& folder) override {
        handedOver.push_back(program.filename().string());
        workingFolder = folder;
        return true;
    }
    std::vector<std::string> handedOver;
    fs::path workingFolder;
};

// Counts the engine runs; while each runs, does what a user does to the window: F9 pressed
// and the window's close asked while the run's loop turns, and F9 pressed once more as the
// engine ends (still queued when it has ended).
class PressingStarter : public hm::ProgramStarter {
public:
    explicit PressingStarter(QWidget& window) : window_(window) {}
    hm::ProgramOutput runAndCapture(const fs::path&, const fs::path&, const std::vector<std::string>&) override {
        hm::ProgramOutput out;
        out.started = true;
        out.normalExit = true;
        out.exitCode = 1;
        out.err = "stopped";
        if (++runs > 1) return out;  // a run that input during the first one made
        QTest::keyClick(&window_, Qt::Key_F9);
        window_.close();
        QCoreApplication::processEvents();
        QWidget* window = &window_;
        QMetaObject::invokeMethod(window, [window] { QTest::keyClick(window, Qt::Key_F9); }, Qt::QueuedConnection);
        return out;
    }
    int runs = 0;

private:
    QWidget& window_;
};

class FrontendRunPages : public ProjectTest {
protected:
    // The output window alone, or the whole front end for a test of what the other windows
    // hand it.
    fs::path openProject(bool wholeFrontEnd = false) {
        fs::path project = addProject("frontend/open_project", "P");
        if (wholeFrontEnd)
            start();
        else
            startOutputOnly();
        openExisting("P");
        return project;
    }
    void engineScript(const std::string& body) {
        writeFile(program_ / "hmmain2h", "#!/bin/sh\n" + body + "\n");
        fs::permissions(program_ / "hmmain2h", fs::perms::owner_all);
    }
    MultipleRunPage& page() { return *outputWindow->runControl->multipleRun; }
    CalibrationPages& calib() { return *outputWindow->runControl->calibration; }
};

std::string summaryFile(const std::string& row) {
    return "HollowmereOutput\r\nTotalSummary\r\n1\r\n" + row + "\r\n";
}

std::string hourlyResultText(const std::vector<int>& values) {
    std::string text = "HollowmereOutput\nHourlyOutput\n3\nhour,1_a,1_b,1_c\nunits,05,05,05\n";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += "1-1-1990 h " + std::to_string(i + 1) + ",0," + std::to_string(values[i]) + ",0,0,\n";
    return text;
}

TEST_F(FrontendRunPages, MultipleRunTotalsAveragesAndEvents) {
    fs::path project = openProject();
    writeFile(program_ / "summary1.txt", summaryFile("Dam1-Reservoir,10, 20,na"));
    writeFile(program_ / "summary2.txt", summaryFile("Dam1-Reservoir,30,40,5"));
    writeFile(program_ / "hourly1.txt", hourlyResultText({5, 7, 3}));
    writeFile(program_ / "hourly2.txt", hourlyResultText({1, 9, 2}));
    const std::string meta = (project / "projectmeta.txt").string();
    engineScript("sleep 0.01; n=$(sed -n 13p '" + meta + "' | tr -d '\\r'); cp summary$n.txt '" +
                 (project / "asummary.csv").string() + "'; cp hourly$n.txt '" + (project / "ahourly.csv").string() +
                 "'");
    writeFile(project / "ahourly.csv", hourlyResultText({}));
    const fs::path events = dir_.path() / "events.csv";
    page().chooseHourlyFile = [&events](const std::string&) { return std::optional<std::string>(events.string()); };

    outputWindow->runControl->runMethodsAction->trigger();
    EXPECT_FALSE(outputWindow->runControl->calibrationTabs->isHidden());
    EXPECT_TRUE(outputWindow->runControl->calibrationTabs->isTabVisible(3));
    EXPECT_FALSE(outputWindow->runControl->calibrationTabs->isTabVisible(0));
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    EXPECT_TRUE(page().trackHourlyCheck->isChecked());
    page().topEventsEdit->setText("1");
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    ASSERT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    std::vector<std::string> lines = linesOf(project / "projectmeta.txt");
    EXPECT_EQ(lines.at(10), "2");
    EXPECT_EQ(lines.at(12), "2");
    EXPECT_EQ(lines.at(13), "1");
    EXPECT_EQ(linesOf(project / "sumry.csv").at(3), "Dam1-Reservoir,40.000,60.000,na");
    EXPECT_EQ(linesOf(project / "asummary.csv").at(3), "Dam1-Reservoir,20.00,30.00,0.00");
    EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->cellText(1, 2), "Dam1-Reservoir");
    EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->cellText(2, 0), "DrainIn");
    EXPECT_FALSE(outputWindow->summaries->waterSummaryGrid->isHidden());
    EXPECT_TRUE(outputWindow->runControl->calibrationTabs->isHidden());
    EXPECT_FALSE(outputWindow->tables->hourlyAction->isEnabled());
    EXPECT_TRUE(outputWindow->tables->dailyAction->isEnabled());
    EXPECT_EQ(readFile(events), "  ,hour,1_a,1_b,1_c\n\n1,1-1-1990 h 2,0,7,0,0,\n\n2,1-1-1990 h 2,0,9,0,0,\n\n");
}

TEST_F(FrontendRunPages, MultipleRunRefusalsAndFailures) {
    fs::path project = openProject();
    const std::string before = readFile(project / "projectmeta.txt");
    page().runCountEdit->setText("0");
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"The number of runs must be 1 or more - nothing run"}));
    EXPECT_EQ(readFile(project / "projectmeta.txt"), before);

    // Numbered files; the second run fails: no averages, the summary left as run 2 left it.
    messages_.texts.clear();
    writeFile(program_ / "summary1.txt", summaryFile("A-Tank,1"));
    engineScript("sleep 0.01; n=$(sed -n 13p '" + (project / "projectmeta.txt").string() +
                 "' | tr -d '\\r'); cp summary1.txt '" + (project / "asummary.csv").string() +
                 "'; [ $n = 1 ] || exit 3");
    page().runCountEdit->setText("3");
    QTest::mouseClick(page().individualFilesCheck, Qt::LeftButton);
    EXPECT_FALSE(page().amalgamateCheck->isChecked());
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "Run 2 failed - the engine ended with code 3; no averages were written");
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(13), "0");
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(12), "2");
    EXPECT_EQ(readFile(project / "asummary.csv"), summaryFile("A-Tank,1"));
    EXPECT_EQ(programEnds_, 0);
}

// A chosen hourly file that exists is replaced only when the user says so: No runs nothing and
// writes nothing; Yes with a first run that fails leaves the file as it was.
TEST_F(FrontendRunPages, MultipleRunAsksBeforeItReplacesTheChosenFile) {
    fs::path project = openProject();
    writeFile(project / "ahourly.csv", hourlyResultText({}));
    const fs::path events = dir_.path() / "events.csv";
    writeFile(events, "an earlier file of 55 bytes the user wants to keep, ok?\n");
    const std::string kept = readFile(events);
    page().chooseHourlyFile = [&events](const std::string&) { return std::optional<std::string>(events.string()); };
    // The engine leaves a result file's temporary, as one killed before it closed its files
    // does: the front end removes it once the run has ended.
    engineScript("touch '" + (project / "amonthly.csv.tmp-Kil001").string() + "'; exit 3");
    outputWindow->runControl->runMethodsAction->trigger();
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    ASSERT_TRUE(page().trackHourlyCheck->isChecked());
    const std::string meta = readFile(project / "projectmeta.txt");

    messages_.texts.clear();
    messages_.answers = {hm::MessageAnswer::No};
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              events.string() + " already exists - replace it with the hourly data of these runs? (No runs nothing)");
    EXPECT_EQ(readFile(events), kept);
    EXPECT_EQ(readFile(project / "projectmeta.txt"), meta);

    // The user's own file beside the chosen one is never taken for the runs' work.
    writeFile(events.string() + ".new", "mine");
    messages_.texts.clear();
    messages_.answers = {hm::MessageAnswer::Yes};
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    ASSERT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(messages_.texts[1], "Run 1 failed - the engine ended with code 3; no averages were written");
    EXPECT_EQ(readFile(events), kept);
    EXPECT_EQ(readFile(events.string() + ".new"), "mine");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path())) files += e.path().filename().string().starts_with("events.csv");
    EXPECT_EQ(files, 2u);

    // A file the project reads is refused as the events file, naming it; nothing runs.
    const fs::path settings = project / "projectmeta.txt";
    page().chooseHourlyFile = [&settings](const std::string&) { return std::optional<std::string>(settings.string()); };
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    messages_.texts.clear();
    const std::string metaNow = readFile(settings);
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"projectmeta.txt is the project's settings, which every run "
                                                         "reads - choose another name. Nothing was written"}));
    EXPECT_EQ(readFile(settings), metaNow);
    EXPECT_FALSE(fs::exists(project / "amonthly.csv.tmp-Kil001"));
}

// A write of the hourly data that fails after a run completed (here past the largest file the
// process may write) leaves the chosen file as it was: the data written may stop part way.
TEST_F(FrontendRunPages, MultipleRunKeepsTheChosenFileWhenItsWriteFails) {
    fs::path project = openProject();
    writeFile(program_ / "summary1.txt", summaryFile("Dam1-Reservoir,10, 20,na"));
    writeFile(program_ / "hourly1.txt", hourlyResultText({5, 7, 3}));
    // The second run's hours, 400 columns wide, give more events than the file may hold; they
    // are moved into place, not copied, so that the engine's stand-in writes nothing past the
    // limit.
    std::string wide = "HollowmereOutput\nHourlyOutput\n400\nhour";
    for (int c = 1; c <= 400; ++c) wide += "," + std::to_string(c) + "_a";
    wide += "\nunits";
    for (int c = 1; c <= 400; ++c) wide += ",05";
    wide += "\n";
    for (int h = 1; h <= 40; ++h) {
        wide += "1-1-1990 h " + std::to_string(h) + ",0," + std::to_string(h % 2 == 0 ? 4 : 0);
        for (int c = 2; c <= 400; ++c) wide += ",123456";
        wide += ",\n";
    }
    writeFile(program_ / "hourly2.txt", wide);
    const std::string meta = (project / "projectmeta.txt").string();
    engineScript("n=$(sed -n 13p '" + meta + "' | tr -d '\\r'); cp summary1.txt '" +
                 (project / "asummary.csv").string() + "'; if [ $n = 1 ]; then cp hourly1.txt '" +
                 (project / "ahourly.csv").string() + "'; else mv hourly2.txt '" + (project / "ahourly.csv").string() +
                 "'; fi");
    writeFile(project / "ahourly.csv", hourlyResultText({}));
    const fs::path events = dir_.path() / "events.csv";
    writeFile(events, "an earlier file the user keeps\n");
    const std::string kept = readFile(events);
    page().chooseHourlyFile = [&events](const std::string&) { return std::optional<std::string>(events.string()); };
    outputWindow->runControl->runMethodsAction->trigger();
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    page().runCountEdit->setText("2");
    page().topEventsEdit->setText("30000");
    page().eventGapEdit->setText("1");
    messages_.answers = {hm::MessageAnswer::Yes};
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const rlimit limit{16 * 1024, was.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
    std::signal(SIGXFSZ, handler);
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_EQ(messages_.texts.back(), "Cant save - " + events.string()) << messages_.texts.front();
    EXPECT_EQ(readFile(events), kept);
    EXPECT_FALSE(fs::exists(events.string() + ".new"));
}

TEST_F(FrontendRunPages, PageRulesMonthsAndHourlyColumns) {
    fs::path project = openProject();
    outputWindow->runControl->runMethodsAction->trigger();
    // Months: "All" shown for the whole year; March, then December; "All" again.
    EXPECT_EQ(page().monthsGrid->cellText(0, 0), "1");
    struct Click {
        int column, mask;
    };
    for (const Click c : {Click{3, 4}, Click{12, 2052}, Click{0, 4095}}) {
        const QRect cell = page().monthsGrid->visualRect(page().monthsGrid->model()->index(0, c.column));
        QTest::mouseClick(page().monthsGrid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(page().monthsMask, c.mask) << c.column;
    }
    page().monthsMask = 5;
    outputWindow->runControl->calibrationTabs->hide();
    outputWindow->runControl->runMethodsAction->trigger();
    EXPECT_EQ(page().monthsGrid->cellText(1, 0), "1");
    EXPECT_EQ(page().monthsGrid->cellText(2, 0), "0");
    EXPECT_EQ(page().monthsGrid->cellText(3, 0), "1");
    EXPECT_EQ(page().monthsGrid->cellText(0, 0), "0");

    // One "use" box stays checked; the two accumulation modes are never both on.
    QTest::mouseClick(page().valueFieldChecks[1], Qt::LeftButton);
    EXPECT_FALSE(page().valueFieldChecks[0]->isChecked());
    QTest::mouseClick(page().valueFieldChecks[1], Qt::LeftButton);
    EXPECT_TRUE(page().valueFieldChecks[1]->isChecked());
    QTest::mouseClick(page().annualSeriesCheck, Qt::LeftButton);
    EXPECT_FALSE(page().topEventsCheck->isChecked());
    QTest::mouseClick(page().annualSeriesCheck, Qt::LeftButton);
    EXPECT_FALSE(page().topEventsCheck->isChecked());
    QTest::mouseClick(page().topEventsCheck, Qt::LeftButton);
    EXPECT_FALSE(page().annualSeriesCheck->isChecked());
    // More than ten top events are not kept.
    page().topEventsEdit->clear();
    QTest::keyClicks(page().topEventsEdit, "25");
    EXPECT_EQ(page().topEventsEdit->text(), "10");

    // The hourly file's first line names the columns; a cancelled choice still reads it.
    page().chooseHourlyFile = [](const std::string&) { return std::optional<std::string>(); };
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"hourly output file not found"}));
    EXPECT_EQ(programEnds_, 0);
    writeFile(project / "ahourly.csv", "a,b,c,d,e\n1,2\n");
    QTest::mouseClick(page().hourlyFileButton, Qt::LeftButton);
    EXPECT_EQ(page().valueFieldEdits[0]->text(), "c");
    EXPECT_EQ(page().valueFieldEdits[2]->text(), "e");
    EXPECT_FALSE(page().trackHourlyCheck->isChecked());
    // Opening the quality codes switches the gathering off again.
    outputWindow->runControl->calibrationTabs->hide();
    outputWindow->runControl->qualityCodesAction->trigger();
    EXPECT_EQ(page().valueFieldEdits[0]->text(), " ");
    EXPECT_EQ(page().trackHourlyCheck->text(), "Currently no accumulation of hourly data");
}

TEST_F(FrontendRunPages, CalibrationListsAndHandOver) {
    fs::path project = openProject();
    std::string catchText = "20\r\n";
    for (int s = 1; s <= 20; ++s) catchText += s == 3 ? "1,0.3,2,3,4,5,6,7,8,9,10,11,12,13,14,15:\r\n" : "2,0.8,1:\r\n";
    writeFile(project / "catch.txt", catchText);
    outputWindow->runControl->runMethodsAction->trigger();
    EXPECT_FALSE(outputWindow->runControl->calibrationCover->isHidden());
    QTest::mouseClick(calib().chooseParametersButton, Qt::LeftButton);
    EXPECT_TRUE(outputWindow->runControl->calibrationCover->isHidden());
    calib().setSpin->setValue(3);
    EXPECT_EQ(calib().parameterLabel->text(), "MSM_SoilMoisture");
    EXPECT_EQ(calib().modelLabel->text(), "model - HM1");
    EXPECT_EQ(calib().maxValueEdit->text(), "0.45000");
    calib().maxValueEdit->setText("150");
    QTest::mouseClick(calib().addToListButton, Qt::LeftButton);
    calib().setSpin->setValue(1);
    calib().parameterSpin->setValue(9);
    EXPECT_EQ(calib().parameterLabel->text(), "none");
    EXPECT_EQ(calib().modelLabel->text(), "model - simhyd");
    QTest::mouseClick(calib().listRadios[2], Qt::LeftButton);
    QTest::mouseClick(calib().saveListButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(project / "caldef3.txt"), (std::vector<std::string>{"1", " MSM_SoilMoisture 3 1  0.15000 150.00000"}));
    EXPECT_FALSE(outputWindow->runControl->calibrationCover->isHidden());
    // Cleared and loaded again: the saved entry comes back.
    QTest::mouseClick(calib().clearListButton, Qt::LeftButton);
    EXPECT_EQ(calib().listedParameters, 0);
    QTest::mouseClick(calib().chooseParametersButton, Qt::LeftButton);
    ASSERT_EQ(calib().listedParameters, 1);
    EXPECT_EQ(calib().parameterGrid->cellText(5, 0), "150.00000");

    // "Tabular Search": calibsetup.txt, line 10 "1", the engine run, then tuneplan.
    RecordingStarter starter;
    hm::ScopedProgramStarter scoped(starter);
    writeFile(program_ / "tuneplan", "");
    engineScript("exit 0");
    QTest::mouseClick(calib().tableSearchButton, Qt::LeftButton);
    QTest::mouseClick(calib().calibrateButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(program_ / "calibsetup.txt"), (std::vector<std::string>{program_.string(), "P", "caldef3.txt"}));
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(10), "1");
    EXPECT_EQ(starter.handedOver, (std::vector<std::string>{"tuneplan"}));
    EXPECT_EQ(starter.workingFolder, program_);
    // A failing engine hands nothing over.
    engineScript("exit 2");
    QTest::mouseClick(calib().calibrateButton, Qt::LeftButton);
    EXPECT_EQ(starter.handedOver.size(), 1u);
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_EQ(messages_.texts.back(), "The run failed - the engine ended with code 2; the calibration was not started");
}

// What the user does while the engine runs acts neither during nor after it: F9 pressed
// twice during a run makes one run, and the window asked to close stays open. F9 pressed
// once the run has ended runs again.
TEST_F(FrontendRunPages, InputDuringARunIsDropped) {
    openProject();
    engineScript("exit 0");  // found by its path; the stand-in starter runs in its place
    outputWindow->show();
    outputWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(outputWindow));
    PressingStarter starter(*outputWindow);
    hm::ScopedProgramStarter scoped(starter);
    outputWindow->runControl->runAction->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(starter.runs, 1);
    EXPECT_TRUE(outputWindow->isVisible());
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"stopped"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QTest::keyClick(outputWindow, Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_EQ(starter.runs, 2);
}

TEST_F(FrontendRunPages, RunoffSetBarGetsAndSavesASet) {
    fs::path project = openProject();
    UnitTexts rain = projectModel->unitTexts()[kRainRunoff];
    rain.factor = "0.0394";
    projectModel->setUnitTexts(kRainRunoff, rain);
    const std::string catchText = "20\r\n1,1:\r\n2,100,50,0.25,1,1,1,1,1,1,1,1,1,1,1,1\r\n8,101.5,1,1,1,1,1,1,1,1,1,1,1,1,1,1,r8.txt:\r\n";
    writeFile(project / "catch.txt", catchText);
    RunoffSetBar& bar = *outputWindow->runControl->runoffSetBar;
    EXPECT_FALSE(outputWindow->runControl->runoffSetsAction->isEnabled());

    // Before "Get Set": refused, catch.txt unchanged.
    bar.setEdit->setText("2");
    QTest::mouseClick(bar.saveSetButton, Qt::LeftButton);
    EXPECT_EQ(readFile(project / "catch.txt"), catchText);
    EXPECT_FALSE(fs::exists(project / "catch.bak"));

    QTest::mouseClick(bar.getSetButton, Qt::LeftButton);
    EXPECT_EQ(bar.valueEdits[0]->text(), "3.940");
    EXPECT_EQ(bar.valueEdits[1]->text(), "1.970");
    EXPECT_EQ(bar.valueEdits[2]->text(), "0.250");
    EXPECT_EQ(bar.valueLabels[0]->text(), "SMS");
    EXPECT_TRUE(bar.valueEdits[6]->isEnabled());
    for (std::size_t k = 7; k < 15; ++k) EXPECT_FALSE(bar.valueEdits[k]->isEnabled()) << k;

    // A set that catch.txt lacks: refused.
    bar.setEdit->setText("9");
    QTest::mouseClick(bar.saveSetButton, Qt::LeftButton);
    EXPECT_EQ(readFile(project / "catch.txt"), catchText);

    bar.setEdit->setText("3");
    QTest::mouseClick(bar.getSetButton, Qt::LeftButton);
    EXPECT_EQ(bar.valueEdits[0]->text(), "3.999");
    QTest::mouseClick(bar.saveSetButton, Qt::LeftButton);
    EXPECT_EQ(readFile(project / "catch.bak"), catchText);
    const std::string saved = linesOf(project / "catch.txt").at(3);
    EXPECT_EQ(saved.substr(0, 10), "8,101.497,");
    EXPECT_EQ(saved.substr(saved.size() - 8), ",r8.txt:");
}

TEST_F(FrontendRunPages, SetCAndTheArchive) {
    fs::path project = openProject(true);
    writeFile(project / "amonthly.csv", "m\r\n");
    writeFile(project / "ahourly.csv", "h\r\n");
    auto* saveRun = layoutWindow->findChild<QPushButton*>("BBsaverun");
    ASSERT_NE(saveRun, nullptr);
    QTest::mouseClick(saveRun, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{"Current File can't be found"}));
    EXPECT_EQ(readFile(project / "cmonthly.csv"), "m\r\n");
    EXPECT_FALSE(fs::exists(project / "cdaily.csv"));

    ArchivePanel& archive = *outputWindow->runControl->archivePanel;
    const fs::path folder = dir_.path() / "archive";
    fs::create_directories(folder);
    archive.setArchiveFolder(folder.string());
    archive.leaderEdit->setText("Run 1");
    QTest::mouseClick(archive.saveOutputsButton, Qt::LeftButton);
    EXPECT_EQ(readFile(folder / "Run 1_amonthly.csv"), "m\r\n");
    EXPECT_EQ(readFile(folder / "Run 1_ahourly.csv"), "h\r\n");
    messages_.texts.clear();
    archive.leaderEdit->setText("../x");
    QTest::mouseClick(archive.saveOutputsButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_FALSE(fs::exists(dir_.path() / "x_amonthly.csv"));
}

// The real engine run twice into numbered files.
TEST_F(FrontendRunPages, RealEngineRunsTwiceIntoNumberedFiles) {
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    fs::path project = data_ / "example";
    // A multiple run reads one generated rain file per run.
    fs::copy_file(project / "example.rai", project / "example1.rai");
    fs::copy_file(project / "example.rai", project / "example2.rai");
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    startOutputOnly();
    openExisting("example");
    QTest::mouseClick(page().individualFilesCheck, Qt::LeftButton);
    page().runCountEdit->setText("2");
    QTest::mouseClick(page().startRunsButton, Qt::LeftButton);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
    EXPECT_EQ(meta.at(10), "2");
    EXPECT_EQ(meta.at(12), "2");
    EXPECT_EQ(meta.at(13), "0");
    EXPECT_TRUE(fs::exists(project / "adaily1.csv"));
    EXPECT_TRUE(fs::exists(project / "adaily2.csv"));
    EXPECT_TRUE(fs::exists(project / "sumry.csv"));
    EXPECT_FALSE(outputWindow->tables->dailyAction->isEnabled());
    EXPECT_EQ(programEnds_, 0);
}

}  // namespace
}  // namespace hmtest
