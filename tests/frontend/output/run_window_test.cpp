// The output window's run commands driven as a person drives them: "RUN" with a stand-in
// engine and with the real one, "update" of the Run Information panel and the Quality
// Code page.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <iterator>

#include "tests/support/build_paths.h"
#include "frontend/gui/output/output_window.h"
#include "platform/qt/string_grid.h"
#include "support/continuity_audit.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

class FrontendRunWindow : public ProjectTest {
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
};

std::string monthlyFile(int rows) {
    std::string text = "HollowmereOutput\r\nMonthlyOutput\r\n3\r\nmonth,1_NodeRain,2_Store\r\nunits,05,03\r\n";
    for (int r = 0; r < rows; ++r) text += std::to_string(r % 12 + 1) + "-1990,1.5,250\r\n";
    return text;
}

std::string waterSummary() {
    std::string text = "Hollowmere-e Output\r\nTotalSummary\r\n3\r\n21,1/1990 - 1/2000,over 10 yrs\r\n";
    for (int i = 1; i <= 3; ++i) {
        text += "N" + std::to_string(i) + "-Reservoir";
        for (int j = 2; j <= 21; ++j) text += ",1";
        text += "\r\n";
    }
    return text;
}

TEST_F(FrontendRunWindow, RunLoadsWhatTheRunWrote) {
    struct Case {
        int monthlyRows;
        const char* graphLength;
    };
    const Case cases[] = {{240, "120"}, {60, "60"}, {12, "20"}};
    fs::path project = openProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthlyRows);
        writeFile(program_ / "monthly.txt", monthlyFile(c.monthlyRows));
        writeFile(program_ / "summary.txt", waterSummary());
        engineScript("sleep 0.01; cp monthly.txt '" + (project / "amonthly.csv").string() + "'; cp summary.txt '" +
                     (project / "asummary_new.csv").string() + "'; exit 0");
        outputWindow->runControl->runAction->trigger();
        std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
        EXPECT_EQ(meta.at(10), "0");
        EXPECT_EQ(meta.at(13), "1");
        EXPECT_EQ(outputWindow->tables->rowCountEdit->text().toStdString(), std::to_string(c.monthlyRows));
        EXPECT_EQ(outputWindow->tables->pageSizeEdit->text().toStdString(), c.graphLength);
        EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), c.monthlyRows);
        EXPECT_EQ(outputWindow->tables->resultGrid->cellText(2, 0), "1.5");  // as the file holds it
        EXPECT_EQ(outputWindow->tables->headGrid->cellText(2, 1), "1_NodeRain");
        EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->rowCount(), 5);
        EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->colCount(), 22);
        EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->cellText(0, 4), "3");
        EXPECT_EQ(outputWindow->tables->traceLabels[0]->text(), "1_NodeRain");
        // The electricity summary was not written by the run: reported, nothing ended.
        ASSERT_FALSE(messages_.texts.empty());
        EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project / "elecsummary.csv").string());
        EXPECT_EQ(programEnds_, 0);
        messages_.texts.clear();
    }
}

// "auto save last run as Set B" ticked: the previous results are kept before the run.
TEST_F(FrontendRunWindow, SetBKeepsThePreviousRun) {
    fs::path project = openProject(true);
    writeFile(project / "amonthly.csv", monthlyFile(2));
    writeFile(project / "asummary.csv", "old summary\r\n");
    auto* savelast = layoutWindow->findChild<QCheckBox*>("CBsavelast");
    ASSERT_NE(savelast, nullptr);
    QTest::mouseClick(savelast, Qt::LeftButton);
    ASSERT_TRUE(savelast->isChecked());
    writeFile(program_ / "monthly.txt", monthlyFile(24));
    engineScript("sleep 0.01; cp monthly.txt '" + (project / "amonthly.csv").string() + "'; exit 0");
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(readFile(project / "bmonthly.csv"), monthlyFile(2));
    EXPECT_EQ(readFile(project / "bsummary.csv"), "old summary\r\n");
    EXPECT_FALSE(fs::exists(project / "bdaily.csv"));
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_EQ(messages_.texts.front(), "Current File can't be found");
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), 24);
}

TEST_F(FrontendRunWindow, AFailedRunLoadsNothing) {
    fs::path project = openProject();
    writeFile(project / "amonthly.csv", monthlyFile(24));
    engineScript("exit 1");
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), 0);
    EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->rowCount(), 0);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "The run failed - the engine ended with code 1");

    // An engine that leaves the old monthly file alone: it is not shown as this run's.
    messages_.texts.clear();
    engineScript("exit 0");
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), 0);
    EXPECT_NE(std::find(messages_.texts.begin(), messages_.texts.end(),
                        "Cant open - " + (project / "amonthly.csv").string()),
              messages_.texts.end());
    EXPECT_EQ(programEnds_, 0);
}

// Hands each message on to the test's sink, noting how many rows the result table showed
// as it was said: a run's box stands over that run's results.
class RowsAtEachMessage : public hm::MessageSink {
public:
    RowsAtEachMessage(hm::MessageSink& next, std::function<int()> rows) : next_(next), rows_(std::move(rows)) {}
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons buttons) override {
        rowsShown.push_back(rows_());
        return next_.show(text, buttons);
    }
    std::vector<int> rowsShown;

private:
    hm::MessageSink& next_;
    std::function<int()> rows_;
};

// A run whose phases ended keeps the files it wrote whatever its status: they are shown as
// that run's, its status in its one box, shown over them, and the title says nothing of an
// earlier run. A run that ended early after it leaves them on show, and the title says they
// are the last completed run's. The steps run in order, each after the one before it.
TEST_F(FrontendRunWindow, ARunThatKeptItsFilesWithAnErrorShowsThemWithItsStatus) {
    constexpr const char* kRefusedPeriod =
        "projectmeta.txt line 8: the run period 131990011990002 starts in month 13, which is no month from 1 to 12";
    const std::string nonFinite = "Program completed with results that were not finite numbers, written as 0 - the "
                                  "first: node 2 (jn_hour.txt), item 2";
    struct Step {
        const char* what;
        int monthlyRows;      // 0: the run writes no monthly file
        bool writesSummary;   // the run writes asummary_new.csv
        const char* err;      // what the engine writes on standard error
        std::string status;   // its status line
        std::string box;      // the one message the front end shows
        int rowsShown;
        int summaryRowsShown;
        bool lastCompletedNote;
        const char* summaryNote;  // what the empty summary says; nullptr while it shows one
    };
    const Step steps[] = {
        {"results written as 0", 36, true, "Node 2 item 2: the value is not a finite number and is written as 0",
         nonFinite, "Node 2 item 2: the value is not a finite number and is written as 0\n" + nonFinite, 36, 5, false,
         nullptr},
        {"a summary it could not write", 12, false, "", "Error writing asummary_new.csv",
         "Error writing asummary_new.csv", 12, 0, false, hm::fe::kNoSummaryFileNote},
        {"a run that ended early", 0, false, "", "Data sequence ends example.rai near 11-1-1996",
         "Data sequence ends example.rai near 11-1-1996", 12, 0, true, hm::fe::kNoSummaryFileNote},
        // The refusal the engine says as a message and repeats in its status is said once.
        {"a run period refused", 0, false, kRefusedPeriod, std::string("Cannot read the project settings: ") + kRefusedPeriod,
         std::string("Cannot read the project settings: ") + kRefusedPeriod, 12, 0, true, hm::fe::kNoSummaryFileNote},
    };
    fs::path project = openProject();
    const QLabel* note = outputWindow->summaries->waterSummaryNote;
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), hm::fe::kNoRunSummaryNote) << "before any run";
    writeFile(program_ / "summary.txt", waterSummary());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        messages_.texts.clear();
        writeFile(program_ / "monthly.txt", monthlyFile(s.monthlyRows));
        std::string script = "sleep 0.01";
        if (s.monthlyRows > 0) script += "; cp monthly.txt '" + (project / "amonthly.csv").string() + "'";
        if (s.writesSummary) script += "; cp summary.txt '" + (project / "asummary_new.csv").string() + "'";
        if (*s.err) script += std::string("; echo '") + s.err + "' >&2";
        engineScript(script + "; echo '" + s.status + "'; exit 1");
        RowsAtEachMessage rowsAtBox(messages_, [this] { return outputWindow->tables->resultGrid->rowCount(); });
        {
            const hm::ScopedMessageSink scoped(rowsAtBox);
            outputWindow->runControl->runAction->trigger();
        }
        EXPECT_EQ(messages_.texts, std::vector<std::string>{s.box});
        EXPECT_EQ(rowsAtBox.rowsShown, std::vector<int>{s.rowsShown}) << "the rows on show behind the box";
        EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), s.rowsShown);
        EXPECT_EQ(outputWindow->summaries->waterSummaryGrid->rowCount(), s.summaryRowsShown);
        EXPECT_EQ(outputWindow->windowTitle().endsWith(hm::fe::kLastCompletedRunNote), s.lastCompletedNote)
            << outputWindow->windowTitle().toStdString();
        EXPECT_EQ(note->isHidden(), s.summaryNote == nullptr);
        if (s.summaryNote) {
            EXPECT_EQ(note->text(), s.summaryNote);
        }
    }
    EXPECT_EQ(programEnds_, 0);
}

// A run that kept its files but could not write adaily.csv: the daily table then read is an
// earlier run's, and the window's title says so while it is on show; the monthly table this
// run wrote has no such note, nor does a daily table a later run wrote.
TEST_F(FrontendRunWindow, ATableReadFromAFileTheRunCouldNotWriteIsMarkedAsAnEarlierRuns) {
    fs::path project = openProject();
    writeFile(project / "adaily.csv", monthlyFile(5));
    writeFile(program_ / "monthly.txt", monthlyFile(12));
    const std::string status = "adaily.csv cannot be written - Operation not permitted";
    engineScript("sleep 0.01; cp monthly.txt '" + (project / "amonthly.csv").string() + "'; echo '" + status +
                 "'; exit 1");
    outputWindow->runControl->runAction->trigger();
    EXPECT_EQ(messages_.texts, std::vector<std::string>{status});
    const QString note = " - from an earlier run: adaily.csv could not be written";
    EXPECT_FALSE(outputWindow->windowTitle().contains(note));
    outputWindow->tables->dailyAction->trigger();
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), 5);
    EXPECT_TRUE(outputWindow->windowTitle().endsWith(note)) << outputWindow->windowTitle().toStdString();
    outputWindow->tables->monthlyAction->trigger();
    EXPECT_FALSE(outputWindow->windowTitle().contains(note)) << outputWindow->windowTitle().toStdString();

    engineScript("sleep 0.01; cp monthly.txt '" + (project / "amonthly.csv").string() + "'; cp monthly.txt '" +
                 (project / "adaily.csv").string() + "'; exit 0");
    messages_.texts.clear();
    outputWindow->runControl->runAction->trigger();
    outputWindow->tables->dailyAction->trigger();
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), 12);
    EXPECT_FALSE(outputWindow->windowTitle().contains(note)) << outputWindow->windowTitle().toStdString();
}

TEST_F(FrontendRunWindow, OneAdditionalMenuHoldsAllItsCommands) {
    openProject();
    std::vector<QMenu*> additional;
    for (QAction* a : outputWindow->menuBar()->actions())
        if (a->menu() && a->text() == "Additional") additional.push_back(a->menu());
    ASSERT_EQ(additional.size(), 1u);
    std::vector<std::string> names;
    for (QAction* a : additional[0]->actions()) names.push_back(a->objectName().toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{"RFROinput1", "summarisehourly1", "RFROCurve1", "StatisticalParameters2"}));
}

TEST_F(FrontendRunWindow, RunInformationEditsCarryTheirCaptions) {
    openProject();
    outputWindow->runControl->runInformationAction->trigger();
    QWidget* panel = outputWindow->runControl->runInfoPanel;
    ASSERT_FALSE(panel->isHidden());
    struct Case { QLineEdit* edit; const char* before; const char* after; };
    const Case cases[] = {
        {outputWindow->runControl->startMonthEdit, "Start run at", "/"}, {outputWindow->runControl->startYearEdit, "/", nullptr},
        {outputWindow->runControl->runYearsEdit, "over", "years"},    {outputWindow->runControl->assessMonthEdit, "Assess Data from", "/"},
        {outputWindow->runControl->assessYearEdit, "/", nullptr},       {outputWindow->runControl->recordYearsEdit, "over", "years"},
    };
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    // The caption on the edit's row that ends nearest before it (or starts nearest after it).
    auto neighbour = [&labels](const QRect& e, bool before) -> QLabel* {
        QLabel* best = nullptr;
        for (QLabel* l : labels) {
            const QRect g = l->geometry();
            if (l->isHidden() || g.center().y() < e.top() || g.center().y() > e.bottom()) continue;
            if (before ? g.right() >= e.left() : g.left() <= e.right()) continue;
            if (!best || (before ? g.right() > best->geometry().right() : g.left() < best->geometry().left())) best = l;
        }
        return best;
    };
    for (const Case& c : cases) {
        const QRect e = c.edit->geometry();
        SCOPED_TRACE(c.edit->objectName().toStdString());
        QLabel* before = neighbour(e, true);
        ASSERT_TRUE(before);
        EXPECT_EQ(before->text().toStdString(), c.before);
        if (c.after) {
            QLabel* after = neighbour(e, false);
            ASSERT_TRUE(after);
            EXPECT_EQ(after->text().toStdString(), c.after);
        }
        EXPECT_TRUE(panel->rect().contains(e));
        EXPECT_GE(e.width(), c.edit->fontMetrics().horizontalAdvance(c.edit == outputWindow->runControl->startYearEdit ? "1974" : "12"));
    }
    QLabel* preset = panel->findChild<QLabel*>("Lselectpreset");
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->text(), "Selection Preset");
    EXPECT_LE(preset->geometry().bottom(), outputWindow->runControl->outputListButtons[0]->geometry().top());
    EXPECT_TRUE(panel->rect().contains(outputWindow->runControl->updateRunInfoButton->geometry()));
    EXPECT_TRUE(panel->rect().contains(outputWindow->runControl->closeRunInfoButton->geometry()));
}

TEST_F(FrontendRunWindow, UpdateWritesThePeriodAndPreset) {
    fs::path project = openProject();
    outputWindow->runControl->runInformationAction->trigger();
    EXPECT_TRUE(!outputWindow->runControl->runInfoPanel->isHidden());
    hm::fe::RunControl& run = *outputWindow->runControl;
    // The run's own length is the assessment's: shown, never typed.
    EXPECT_TRUE(run.runYearsEdit->isReadOnly());
    // What is typed, the line stored, and what the boxes show after the update: what is stored.
    struct Case {
        const char *startMonth, *startYear, *assessMonth, *assessYear, *assessYears;
        const char* line;
        const char *shownAssessMonth, *shownAssessYear, *shownYears;
    };
    const Case cases[] = {
        {"1", "1990", "1", "1990", "0", "011990011990001", "1", "1990", "1"},  // 0 assessed years
        {"7", "1990", "3", "1985", "25", "071990071990025", "7", "1990", "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run.startMonthEdit->setText(c.startMonth);
        run.startYearEdit->setText(c.startYear);
        run.assessMonthEdit->setText(c.assessMonth);
        run.assessYearEdit->setText(c.assessYear);
        run.recordYearsEdit->setText(c.assessYears);
        QTest::mouseClick(run.outputListButtons[2], Qt::LeftButton);
        QTest::mouseClick(run.updateRunInfoButton, Qt::LeftButton);
        std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
        EXPECT_EQ(meta.at(7), c.line);
        EXPECT_EQ(meta.at(15), "3");
        EXPECT_EQ(run.assessMonthEdit->text(), c.shownAssessMonth);
        EXPECT_EQ(run.assessYearEdit->text(), c.shownAssessYear);
        EXPECT_EQ(run.recordYearsEdit->text(), c.shownYears);
        EXPECT_EQ(run.runYearsEdit->text(), c.shownYears);
    }

    // A year outside its range is refused under its caption, and nothing is written.
    messages_.texts.clear();
    outputWindow->runControl->startYearEdit->setText("0");
    QTest::mouseClick(outputWindow->runControl->updateRunInfoButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>{"\"Start run at\" year 0 is outside 1800 to 9999 - nothing was changed"});
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(7), "071990071990025");
    EXPECT_EQ(outputWindow->runControl->startYearEdit->text(), "0");
}

TEST_F(FrontendRunWindow, QualityCodesAcceptedOrRefused) {
    fs::path project = openProject();
    outputWindow->runControl->qualityCodesAction->trigger();
    ASSERT_TRUE(!outputWindow->runControl->calibrationTabs->isHidden());
    EXPECT_TRUE(outputWindow->runControl->calibrationTabs->isTabVisible(0));
    EXPECT_FALSE(outputWindow->runControl->calibrationTabs->isTabVisible(3));
    const char* typed[] = {"9", "8", "0", "0", "0"};
    for (std::size_t k = 0; k < 5; ++k) outputWindow->runControl->badCodeEdits[k]->setText(typed[k]);
    QTest::mouseClick(outputWindow->runControl->acceptCodesButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(14), "9,8,0,0,0:");
    EXPECT_FALSE(!outputWindow->runControl->calibrationTabs->isHidden());

    outputWindow->runControl->qualityCodesAction->trigger();
    outputWindow->runControl->badCodeEdits[1]->setText("x");
    const std::string before = readFile(project / "projectmeta.txt");
    QTest::mouseClick(outputWindow->runControl->acceptCodesButton, Qt::LeftButton);
    EXPECT_EQ(readFile(project / "projectmeta.txt"), before);
    EXPECT_TRUE(!outputWindow->runControl->calibrationTabs->isHidden());
}

// The real engine on the shipped example: the run's own daily and monthly files, and the
// monthly table holds the monthly file's rows.
TEST_F(FrontendRunWindow, RealEngineRunsTheExample) {
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    fs::path project = data_ / "example";
    writeFile(project / "adaily.csv", "stale\r\n");
    writeFile(project / "amonthly.csv", "stale\r\n");
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    startOutputOnly();
    openExisting("example");
    outputWindow->runControl->runAction->trigger();
    std::vector<std::string> meta = linesOf(project / "projectmeta.txt");
    EXPECT_EQ(meta.at(10), "0");
    EXPECT_EQ(meta.at(13), "1");
    EXPECT_NE(readFile(project / "adaily.csv"), "stale\r\n");
    std::vector<std::string> monthly = linesOf(project / "amonthly.csv");
    ASSERT_GT(monthly.size(), 5u);
    EXPECT_EQ(outputWindow->tables->resultGrid->rowCount(), static_cast<int>(monthly.size()) - 5);
    EXPECT_EQ(outputWindow->tables->resultGrid->cellText(0, 0), monthly[5].substr(0, monthly[5].find(',')));
    EXPECT_EQ(programEnds_, 0);
    const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, project);
    EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
}

// A run that fails after one that completed: the result files keep the completed run's
// bytes, the windows go on showing its results with the title saying so, and one box gives
// the engine's own message (not an exit code).
TEST_F(FrontendRunWindow, AFailedRunKeepsTheLastCompletedRunsResults) {
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    fs::path project = data_ / "example";
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    startOutputOnly();
    openExisting("example");
    outputWindow->runControl->runAction->trigger();
    ASSERT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    const char* const results[] = {"amonthly.csv", "aannual.csv", "adaily.csv", "asummary.csv",
                                   "asummary_new.csv", "elecsummary.csv", "powersummary.csv"};
    std::vector<std::string> completed;
    for (const char* file : results) completed.push_back(readFile(project / file));
    hm::StringGrid& grid = *outputWindow->tables->resultGrid;
    hm::StringGrid& summary = *outputWindow->summaries->waterSummaryGrid;
    const int rows = grid.rowCount(), summaryRows = summary.rowCount();
    ASSERT_GT(rows, 0);
    ASSERT_GT(summaryRows, 2);
    const std::string firstCell = grid.cellText(2, 0), summaryCell = summary.cellText(2, 2);
    EXPECT_FALSE(outputWindow->windowTitle().contains(hm::fe::kLastCompletedRunNote));

    // Ten years where the rain file holds seven: the run is refused, the rain file named.
    ASSERT_TRUE(projectModel->setSettingsLines(7, {"011990011991010"}));
    outputWindow->runControl->runAction->trigger();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("Data sequence example.rai runs from "), std::string::npos) << messages_.texts[0];
    for (std::size_t k = 0; k < std::size(results); ++k) EXPECT_EQ(readFile(project / results[k]), completed[k]) << results[k];
    EXPECT_EQ(grid.rowCount(), rows);
    EXPECT_EQ(grid.cellText(2, 0), firstCell);
    EXPECT_EQ(summary.rowCount(), summaryRows);
    EXPECT_EQ(summary.cellText(2, 2), summaryCell);
    EXPECT_TRUE(outputWindow->windowTitle().endsWith(hm::fe::kLastCompletedRunNote))
        << outputWindow->windowTitle().toStdString();
    // The results loaded again from the files are the completed run's.
    outputWindow->tables->monthlyAction->trigger();
    EXPECT_EQ(grid.rowCount(), rows);
    EXPECT_EQ(grid.cellText(2, 0), firstCell);
    for (const std::string name : {"amonthly", "adaily", "aannual"})
        for (const fs::directory_entry& e : fs::directory_iterator(project))
            EXPECT_FALSE(e.path().filename().string().starts_with(name + ".csv.")) << e.path();
}

}  // namespace
}  // namespace hmtest
