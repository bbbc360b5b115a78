// The output window's result views driven as a person drives them: the menu loaders, the
// trace edits and labels, the chart's page, axis sides, arrows and bar, the XY plot with its
// type curve and presets, the month grid, the statistics pages, the summaries, the exports
// and the layout.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableWidget>

#include <cmath>
#include <cstdlib>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/display_units.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/unit_factors.h"
#include "platform/qt/chart.h"
#include "platform/core/text_fields.h"
#include "platform/qt/string_grid.h"
#include "support/continuity_audit.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

// Builds a result file as text: a title line, the kind, the column count, the names and the unit
// codes, then one line per row. The count of 3 takes in the date column. Row r holds r + 1 and a
// half in column 2 and 1000 * (r % 7) in column 3, so a test can tell from a plotted value which
// row it came from: row 8 reads 9.5 and 1000. The blank before the third field and the comma that
// ends the row are part of what the loaders must cope with.
std::string resultFile(const char* kind, const char* word, int rows, const std::string& (*date)(int, std::string&),
                       const char* codes = "19,19") {
    std::string text = std::string("HollowmereOutput\r\n") + kind + "\r\n3\r\n" + word + ",1_NodeRain,2_Store\r\nunits," + codes + "\r\n";
    // The date functions write into this string and return a reference to it, so it has to outlive
    // each use of the returned date.
    std::string scratch;
    for (int r = 0; r < rows; ++r)
        text += date(r, scratch) + "," + std::to_string(r + 1) + ".5, " + std::to_string(1000 * (r % 7)) + ",\r\n";
    return text;
}

// Turns a row number into a month and year, twelve rows to a year from 1990: row 0 gives 1-1990,
// row 11 gives 12-1990 and row 12 gives 1-1991. The result refers to the caller's string and
// changes with the next call on it.
const std::string& monthDate(int r, std::string& s) {
    s = std::to_string(r % 12 + 1) + "-" + std::to_string(1990 + r / 12);
    return s;
}
// Gives every month 28 days, so a year is 336 rows and no date is ever invalid: row 27 gives
// 28-1-1990, row 28 gives 1-2-1990 and row 336 gives 1-1-1991. Tests that count closed years
// depend on this short year.
const std::string& dayDate(int r, std::string& s) {
    s = std::to_string(r % 28 + 1) + "-" + std::to_string(r / 28 % 12 + 1) + "-" + std::to_string(1990 + r / 336);
    return s;
}
// One row per year from 1990, in the same shape as the other two date functions so that resultFile
// can take any of the three.
const std::string& yearDate(int r, std::string& s) {
    s = std::to_string(1990 + r);
    return s;
}

// Adds to the project fixture a window pointer, the open project's folder and a save path that
// stands in for the file dialog. A test calls openProject first, since out is null until then,
// then writes result files into the folder and loads them through the menu actions.
class FrontendResultWindow : public ProjectTest {
protected:
    // The output window alone, or the whole front end for a test of what passes between it
    // and the other windows.
    fs::path openProject(bool wholeFrontEnd = false) {
        // The project is added before the front end starts and is opened after it. Messages raised
        // on the way are dropped below, so that a test can expect an empty list or an exact count
        // from its own actions alone.
        project_ = addProject("frontend/open_project", "P");
        if (wholeFrontEnd)
            start();
        else
            startOutputOnly();
        openExisting("P");
        messages_.texts.clear();
        out = outputWindow;
        // Replaces the save dialog, which would wait for a person. The lambda reads savePath_ when
        // an export runs, not now, so a test can set a new path before each export.
        out->tables->chooseSavePath = [this](const std::string&, const std::string&) { return savePath_; };
        return project_;
    }
    // Writes into the open project's folder, replacing a file of that name. The window does not
    // see the new text until a menu action loads it.
    void write(const char* name, const std::string& text) { writeFile(project_ / name, text); }
    // Points plotted for trace k on the time-series chart. Index k matches traceEdits[k] and
    // traceLabels[k], so trace 0 follows the first box.
    std::vector<QPointF> trace(int k) const { return out->tables->timeChart->points(k); }

    // Taken from the fixture's outputWindow when the project opens.
    hm::fe::OutputWindow* out = nullptr;
    fs::path project_;
    std::string savePath_;
};

// Loads one table of each length through its menu entry and checks the grid, the page size and the
// first trace. It then loads a file that holds nothing but a title and one that is absent, which
// must each give a message and leave the program running.
TEST_F(FrontendResultWindow, MenuLoadsPageSizesAndFailures) {
    openProject();
    // The menu field is a pointer to a member, so the table can be written without a window; the
    // loop applies it to out->tables.
    struct Case {
        const char* file;
        std::string text;
        QAction* hm::fe::ResultTables::*menu;
        int rows;
        const char* graphLength;
        bool annualBar;
    };
    // The page size follows the row count between limits. Three months still give a page of 20,
    // 130 months are held to 120, 3000 days to 2000 and 25 years to 20. The annual case is the one
    // that expects the annual page bar.
    const Case cases[] = {
        {"amonthly.csv", resultFile("MonthlyOutput", "month", 3, monthDate), &hm::fe::ResultTables::monthlyAction, 3, "20", false},
        {"amonthly.csv", resultFile("MonthlyOutput", "month", 130, monthDate), &hm::fe::ResultTables::monthlyAction, 130, "120", false},
        {"adaily.csv", resultFile("DailyOutput", "day", 3000, dayDate), &hm::fe::ResultTables::dailyAction, 3000, "2000", false},
        {"aannual.csv", resultFile("AnnualOutput", "year", 25, yearDate), &hm::fe::ResultTables::annualAction, 25, "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::to_string(c.rows));
        write(c.file, c.text);
        (out->tables->*c.menu)->trigger();
        // No case clears the list, so this also shows that the earlier loads raised nothing, and
        // the exact count asserted after the loop relies on it.
        EXPECT_TRUE(messages_.texts.empty());
        EXPECT_EQ(out->tables->rowCountEdit->text().toInt(), c.rows);
        EXPECT_EQ(out->tables->resultGrid->rowCount(), c.rows);
        // Three columns in the file make four in the grid, because column 0 is counted too and the
        // file's columns are numbered from 1. cellText takes the column first, then the row, so
        // (2, 0) is the first figure of the first data row.
        EXPECT_EQ(out->tables->resultGrid->colCount(), 4);
        EXPECT_EQ(out->tables->pageSizeEdit->text().toStdString(), c.graphLength);
        // The window has not been shown here, so isVisible would be false for everything in it.
        // isVisibleTo asks whether the widget would be seen if out were on screen.
        EXPECT_EQ(out->tables->annualPageBar->isVisibleTo(out), c.annualBar);
        EXPECT_EQ(out->tables->headGrid->cellText(2, 1), "1_NodeRain");
        EXPECT_EQ(out->tables->resultGrid->cellText(2, 0), "1.5");  // as the file holds it
        EXPECT_EQ(out->tables->traceLabels[0]->text(), "1_NodeRain");
        // The trace holds a page of points or the whole table, whichever is shorter: 3 points for
        // 3 rows despite a page of 20, and 120 for 130 rows.
        EXPECT_EQ(trace(0).size(), static_cast<std::size_t>(std::min(c.rows, out->tables->pageSizeEdit->text().toInt())));
        EXPECT_TRUE(out->tables->statisticsButton->isEnabled());
        EXPECT_TRUE(out->tables->frequencyButton->isEnabled());
    }
    // A new project's stub and a missing file: reported, both grids cleared, nothing ended.
    write("aannual.csv", "HollowmereOutput\r\n");
    out->tables->annualAction->trigger();
    // The next line indexes the list, so a wrong count has to stop the test here.
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "No results in - " + (project_ / "aannual.csv").string());
    EXPECT_EQ(out->tables->resultGrid->rowCount(), 0);
    EXPECT_EQ(out->tables->headGrid->colCount(), 0);
    EXPECT_TRUE(trace(0).empty());
    EXPECT_FALSE(out->tables->statisticsButton->isEnabled());
    // Removing a file that is not there is no error for fs::remove, so this works whether or not
    // the project came with hourly results.
    fs::remove(project_ / "ahourly.csv");
    out->tables->hourlyAction->trigger();
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "ahourly.csv").string());
    EXPECT_EQ(programEnds_, 0);
}

// Captions come from the names line of the loaded table, so they have to be refreshed when the
// same file is loaded again with other names, although the column numbers in the boxes have not
// changed.
TEST_F(FrontendResultWindow, ColumnCaptionsNameTheColumnsOfTheTableLoaded) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 30, dayDate));
    out->tables->dailyAction->trigger();
    // Setting the text is enough to update the caption; no plot button is pressed before the
    // caption is read.
    out->tables->xColumnEdit->setText("3");
    out->tables->traceEdits[1]->setText("3");
    EXPECT_EQ(out->tables->xCaptionLabel->text(), "2_Store");
    // The next run's results name their columns otherwise.
    std::string next = resultFile("DailyOutput", "day", 30, dayDate);
    // The name occurs once, in the names line, so replacing the first match changes the heading
    // and no data.
    next.replace(next.find("2_Store"), 7, "2_Weir");
    write("adaily.csv", next);
    out->tables->dailyAction->trigger();
    EXPECT_EQ(out->tables->xCaptionLabel->text(), "2_Weir");
    EXPECT_EQ(out->tables->traceLabels[1]->text(), "2_Weir");
    // Column 1 holds the dates. As the X column it stands for time, and its caption is fixed text
    // in place of the file's heading for that column.
    out->tables->xColumnEdit->setText("1");
    out->tables->dailyAction->trigger();
    EXPECT_EQ(out->tables->xCaptionLabel->text(), "time series");
}

// Fills both the result table and the water summary from one project, then opens a second one. The
// asserts before the switch prove there was something to clear, without which the later checks
// would pass on an empty window.
TEST_F(FrontendResultWindow, AnotherProjectClearsTheResultViews) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 30, dayDate));
    out->tables->dailyAction->trigger();
    ASSERT_EQ(out->tables->resultGrid->rowCount(), 30);
    ASSERT_FALSE(trace(0).empty());
    // The summary grid is filled by hand, so this test needs no summary file; the row count alone
    // tells whether it was cleared.
    out->summaries->waterSummaryGrid->setRowCount(3);
    out->summaries->waterSummaryGrid->setCellText(1, 2, "Dam1-Reservoir");
    addProject("frontend/open_project", "Q");
    openExisting("Q");
    EXPECT_EQ(out->tables->resultGrid->rowCount(), 0);
    EXPECT_EQ(out->tables->headGrid->colCount(), 0);
    EXPECT_EQ(out->tables->rowCountEdit->text(), "0");
    EXPECT_TRUE(trace(0).empty());
    EXPECT_EQ(out->summaries->waterSummaryGrid->rowCount(), 0);
    EXPECT_FALSE(out->tables->statisticsButton->isEnabled());
}

// A column chosen on one project's results that the next project's table lacks is
// forgotten: its box says 0, its caption is blank and no flat line stands for it; a column
// the table has stays chosen.
TEST_F(FrontendResultWindow, AChartForgetsAColumnItsProjectLacks) {
    // The first project's table has columns up to 3 and the second's stops at 2. With boxes
    // holding 2 and 3, the first choice must survive the load and the second must be dropped.
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 30, dayDate));
    out->tables->dailyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    QTest::mouseClick(out->tables->plotTracesButton, Qt::LeftButton);
    ASSERT_EQ(trace(1).size(), 30u);
    const fs::path other = addProject("frontend/open_project", "Q");
    openExisting("Q");
    // The count is 2 and each row carries one figure, so the grid is expected to have three
    // columns, column 0 among them.
    std::string oneColumn = "HollowmereOutput\r\nDailyOutput\r\n2\r\nday,1_NodeRain\r\nunits,19\r\n";
    std::string scratch;
    for (int r = 0; r < 30; ++r) oneColumn += dayDate(r, scratch) + "," + std::to_string(r) + ".5\r\n";
    writeFile(other / "adaily.csv", oneColumn);
    out->tables->dailyAction->trigger();
    ASSERT_EQ(out->tables->resultGrid->colCount(), 3);
    EXPECT_EQ(out->tables->traceEdits[1]->text(), "0");
    EXPECT_EQ(out->tables->traceLabels[1]->text(), "_____");
    EXPECT_TRUE(trace(1).empty());
    EXPECT_EQ(out->tables->traceEdits[0]->text(), "2");
    EXPECT_EQ(trace(0).size(), 30u);
}

// Covers what the trace boxes make of odd text, then how the page of plotted rows is chosen.
// Column 2 holds the row number plus 1.5, so the first and last plotted values give the page's
// bounds directly.
TEST_F(FrontendResultWindow, TraceEditsLabelsAndPaging) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 365, dayDate));
    out->tables->dailyAction->trigger();
    // The comma is stripped and the 7 kept, although the table ends at column 3. A number past the
    // table gives an empty label, unlike the 0 that unreadable text turns into.
    out->tables->traceEdits[1]->setText("7,");
    EXPECT_EQ(out->tables->traceEdits[1]->text(), "7");
    EXPECT_EQ(out->tables->traceLabels[1]->text(), "");  // no such column
    QTest::mouseClick(out->tables->plotTracesButton, Qt::LeftButton);
    EXPECT_TRUE(trace(1).empty()) << "no flat line for a column that does not exist";
    out->tables->traceEdits[1]->setText("abc");
    EXPECT_EQ(out->tables->traceEdits[1]->text(), "0");
    out->tables->traceEdits[1]->setText("3");
    EXPECT_EQ(out->tables->traceLabels[1]->text(), "2_Store");
    out->tables->xColumnEdit->setText("3");
    EXPECT_EQ(out->tables->xCaptionLabel->text(), "2_Store");
    // Back to time as the X column before the paging checks, which expect X to count from 0 within
    // the page.
    out->tables->xColumnEdit->setText("1");

    // 365 rows, 100 points: a click on row 300 plots rows 265 to 364 at X 0 to 99.
    out->tables->pageBar->setValue(100);
    // A full page of 100 cannot start later than row 365 - 100 = 265. Row 265 holds 266.5 and row
    // 364 holds 365.5, which are the two values checked below.
    out->tables->pageFromRow(300);
    EXPECT_EQ(out->tables->resultGrid->tag(), 300);
    std::vector<QPointF> blue = trace(0);
    ASSERT_EQ(blue.size(), 100u);
    EXPECT_DOUBLE_EQ(blue.front().x(), 0.0);
    EXPECT_DOUBLE_EQ(blue.front().y(), 266.5);
    EXPECT_DOUBLE_EQ(blue.back().y(), 365.5);
    EXPECT_EQ(trace(1).size(), 100u);  // the red trace: column 3
    EXPECT_TRUE(trace(2).empty());
    // The longer page still ends at the last row, so it starts at 365 - 200 = 165, where column 2
    // holds 166.5. The bar also writes its value into the page size box and plots again without a
    // button.
    out->tables->pageBar->setValue(200);
    EXPECT_EQ(out->tables->pageSizeEdit->text(), "200");
    EXPECT_DOUBLE_EQ(trace(0).front().y(), 166.5);
    // "1" plots no blue trace.
    out->tables->traceEdits[0]->setText("1");
    QTest::mouseClick(out->tables->plotTracesButton, Qt::LeftButton);
    EXPECT_TRUE(trace(0).empty());
}

// Follows the controls around the time-series chart in the order a person might use them. The
// steps build on each other: the limit recorded by the press is applied when the automatic box is
// unticked, and the swapped range that follows is the one in force when the log scale is tried.
TEST_F(FrontendResultWindow, AxisSidesArrowsAndBarBoxes) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 60, monthDate));
    out->tables->monthlyAction->trigger();
    // The button flips the trace between the two axes. The right axis's arrow and boxes are usable
    // just while a trace is on that side, so both directions are checked.
    QTest::mouseClick(out->tables->traceSideButtons[0], Qt::LeftButton);
    EXPECT_EQ(out->tables->traceSideButtons[0]->text(), "  R");
    EXPECT_EQ(out->tables->timeChart->seriesAxis(0), hm::AxisSide::Right);
    EXPECT_TRUE(out->tables->limitArrows[2]->isVisibleTo(out));
    EXPECT_TRUE(out->tables->autoRightCheck->isEnabled());
    QTest::mouseClick(out->tables->traceSideButtons[0], Qt::LeftButton);
    EXPECT_EQ(out->tables->traceSideButtons[0]->text(), "  L");
    EXPECT_FALSE(out->tables->limitArrows[2]->isVisibleTo(out));
    EXPECT_FALSE(out->tables->logRightCheck->isEnabled());

    // "h=>", then a press on the chart records the value at that height.
    out->resize(1200, 900);
    out->show();
    QTest::mouseClick(out->tables->limitArrows[0], Qt::LeftButton);
    // The waiting limit is stored as the arrow's index plus one, so 0 can mean that no arrow is
    // waiting for a press.
    EXPECT_EQ(out->tables->pendingLimit, 1);
    const QPoint at(out->tables->timeChart->width() / 2, out->tables->timeChart->height() / 3);
    // Worked out before the press, while the axis is still as the press will find it. The cast
    // drops the fraction because the limit is kept and shown as a whole number.
    const int expected = static_cast<int>(out->tables->timeChart->valueAt(at, hm::AxisSide::Left).y());
    QTest::mousePress(out->tables->timeChart->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(out->axes->leftMaxEdit->text().toInt(), expected);
    EXPECT_EQ(out->tables->recordedLimits[0], expected);
    // The arrow is 20 pixels high, so placing it 10 above the pressed point puts its middle at
    // that height.
    EXPECT_EQ(out->tables->limitArrows[0]->y(), at.y() - 10);
    EXPECT_EQ(out->tables->pendingLimit, 0);

    // Unticking "Auto Y" applies the recorded range; "redraw" sends the arrows home.
    QTest::mouseClick(out->tables->autoLeftCheck, Qt::LeftButton);
    EXPECT_FALSE(out->tables->timeChart->axis(hm::AxisSide::Left).automatic);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMaximum(hm::AxisSide::Left), expected);
    QTest::mouseClick(out->tables->redrawButton, Qt::LeftButton);
    EXPECT_EQ(out->tables->limitArrows[0]->y(), out->tables->arrowHomes[0]);
    // A maximum below its minimum is swapped, not refused.
    out->tables->recordedLimits[0] = 2;
    out->tables->recordedLimits[1] = 10;
    QTest::mouseClick(out->tables->redrawButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMinimum(hm::AxisSide::Left), 2.0);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMaximum(hm::AxisSide::Left), 10.0);

    // Log scale: accepted on positive values, refused with a message on negative ones.
    QTest::mouseClick(out->tables->logLeftCheck, Qt::LeftButton);
    EXPECT_TRUE(out->tables->timeChart->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_TRUE(out->tables->logLeftCheck->isChecked());
    QTest::mouseClick(out->tables->logLeftCheck, Qt::LeftButton);
    EXPECT_FALSE(out->tables->timeChart->axis(hm::AxisSide::Left).logarithmic);
    // One value of -1 is enough for the log scale to be refused, since it has no logarithm. The
    // refusal must also untick the box again, or the box and the axis would disagree.
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n2\r\nmonth,1_a\r\nunits,05\r\n1-1990,-1,\r\n2-1990,3,\r\n");
    out->tables->monthlyAction->trigger();
    // Cleared just before the click so that the count below belongs to the refusal.
    messages_.texts.clear();
    QTest::mouseClick(out->tables->logLeftCheck, Qt::LeftButton);
    EXPECT_FALSE(out->tables->timeChart->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->tables->logLeftCheck->isChecked());
    ASSERT_EQ(messages_.texts.size(), 1u);
}

// Plots one column against another with a type curve over the points, then checks the curve
// presets and the month mask. The third row stops after its third field, so column 4 has no value
// there; nothing notices until the red trace asks for that column.
TEST_F(FrontendResultWindow, XyPlotTypeCurvePresetsAndMonthMask) {
    openProject();
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n4\r\nmonth,1_Rain,2_Flow,3_Other\r\nunits,19,19,19\r\n"
                          "1-1990,100,1,5,\r\n2-1990,420,2,6,\r\n3-1990,190,3,\r\n");
    out->tables->monthlyAction->trigger();
    // X comes from column 2, the blue points from column 3, and 0 switches the red trace off. On
    // the XY chart series 2 holds the blue points, series 0 the red and series 3 the curve.
    out->tables->xColumnEdit->setText("2");
    out->tables->traceEdits[0]->setText("3");
    out->tables->traceEdits[1]->setText("0");
    out->statistics->typeCurvesCheck->setChecked(true);
    out->statistics->f1Edit->setText("190");
    out->statistics->f2Edit->setText("230");
    QTest::mouseClick(out->tables->plotXyButton, Qt::LeftButton);
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    EXPECT_TRUE(out->statistics->xyChart->isVisibleTo(out));
    EXPECT_EQ(out->statistics->xyChart->points(2).size(), 3u);  // blue points: one per row
    EXPECT_TRUE(out->statistics->xyChart->points(0).empty());   // no red trace
    // The curve is drawn in order of X, not of rows: the file has 100, 420, 190 and the curve runs
    // 100, 190, 420. Up to F1 = 190 it is 0. At 420 the excess is 230, so it is 230 - 230 *
    // tanh(230 / 230), about 54.83.
    std::vector<QPointF> curve = out->statistics->xyChart->points(3);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_DOUBLE_EQ(curve[0].x(), 100.0);  // ascending X
    EXPECT_DOUBLE_EQ(curve[0].y(), 0.0);
    EXPECT_DOUBLE_EQ(curve[1].y(), 0.0);    // P = F1
    EXPECT_NEAR(curve[2].y(), 230 - 230 * std::tanh(1.0), 1e-3);
    EXPECT_TRUE(out->axes->sizeChecks[1]->isChecked());
    // A red trace over a short row: one "Null found in list" for the whole plot.
    out->tables->traceEdits[1]->setText("4");
    QTest::mouseClick(out->tables->plotXyButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->xyChart->points(0).size(), 3u);
    // The count is taken over the whole list, so it allows no second message, whether from this
    // plot or from the one before.
    EXPECT_EQ(std::count(messages_.texts.begin(), messages_.texts.end(), "Null found in list"), 1);
    // F2 of 0: the curve is the loss line, never undefined.
    out->statistics->f2Edit->setText("0");
    QTest::mouseClick(out->tables->plotXyButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->statistics->xyChart->points(3)[2].y(), 230.0);
    // X column 1: "Plot XY graph" does nothing, and the XY chart is hidden.
    out->tables->xColumnEdit->setText("1");
    EXPECT_FALSE(out->statistics->xyChart->isVisibleTo(out));

    // Choosing a preset fills the name and both factors, overwriting the F1 and F2 typed above.
    out->statistics->presetSpin->setValue(6);
    EXPECT_EQ(out->statistics->presetNameEdit->text(), "Little Para");
    EXPECT_EQ(out->statistics->f1Edit->text(), "100");
    EXPECT_EQ(out->statistics->f2Edit->text(), "410");

    // Cell 0 stands for all months, and month m is worth 2 to the power m - 1. With months 1 and 3
    // on, the mask is 1 + 4 = 5 and cell 0 shows 0.
    out->statistics->toggleMaskMonth(0);
    out->statistics->toggleMaskMonth(1);
    out->statistics->toggleMaskMonth(3);
    EXPECT_EQ(out->statistics->monthMaskEdit->text(), "5");
    EXPECT_EQ(out->statistics->monthCell(0, 0), "0");
    EXPECT_EQ(out->statistics->monthCell(3, 0), "1");
    QTest::mouseClick(out->statistics->acceptMonthsButton, Qt::LeftButton);
    // The accepted mask goes to the seventh line of the project's metadata file, which is index 6
    // here.
    EXPECT_EQ(linesOf(project_ / "projectmeta.txt").at(6), "5");
    out->statistics->toggleMaskMonth(3);
    EXPECT_EQ(out->statistics->monthMaskEdit->text(), "1");
    // Choosing all months writes the mask as 0, not as the sum of twelve bits, so a mask of 0
    // means no restriction.
    out->statistics->toggleMaskMonth(0);
    EXPECT_EQ(out->statistics->monthMaskEdit->text(), "0");
    EXPECT_EQ(out->statistics->monthCell(0, 0), "1");
}

// Compares two columns on the period page, then drops the second one, then asks for columns the
// table does not have. The last part is repeated for both buttons because each reads its own set
// of column boxes.
TEST_F(FrontendResultWindow, StatisticsOfTwoTracesOnTheGrid) {
    openProject();
    // Used rows (2,1), (4,3), (6,5): the figures worked in the function tests.
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n3\r\nmonth,1_a,2_b\r\nunits,19,19\r\n"
                          "1-1990,2,1,\r\n2-1990,4,3,\r\n3-1990,6,5,\r\n4-1990,8,0,\r\n");
    out->tables->monthlyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    // The fourth row has 0 in the second set and is left out, so 3 samples remain. The means are 4
    // and 3 and each pair differs by 1. Efficiency is 1 - 3 / 8 = 0.625, from squared errors of 3
    // against a spread of 8, and the volumes 12 and 9 differ by 3 / 9 = 33.333 percent.
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->timestepLabel->text(), "monthly");
    EXPECT_EQ(out->statistics->samplesEdit->text(), "3");
    EXPECT_EQ(out->statistics->firstMeanEdit->text(), "4.000");
    EXPECT_EQ(out->statistics->rSquaredEdit->text(), "1.000");
    EXPECT_EQ(out->statistics->efficiencyEdit->text(), "0.625");
    EXPECT_EQ(out->statistics->volumeDifferenceEdit->text(), "33.333");
    EXPECT_TRUE(out->statistics->statisticsTabs->isVisibleTo(out));
    EXPECT_EQ(out->statistics->statisticsTabs->currentWidget(), out->statistics->periodTab);
    EXPECT_TRUE(out->statistics->monthlyBarsPanel->isVisibleTo(out));
    EXPECT_EQ(out->statistics->monthlyBarsChart->bars(0).size(), 12u);
    EXPECT_EQ(out->statistics->xyChart->points(3).size(), 3u);  // ranked exceedance of the first set
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    // Without a second set: "na" where it does not apply.
    out->tables->traceEdits[1]->setText("0");
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->secondMeanEdit->text(), "na");
    EXPECT_EQ(out->statistics->secondUnitLabel->text(), "na");
    // With no second set to pair against, the fourth row counts again and the samples rise from 3
    // to 4.
    EXPECT_EQ(out->statistics->samplesEdit->text(), "4");

    // A column past the table's last is named once, with the file's line that counts the
    // columns and what to choose, and nothing is read.
    struct Past {
        const char* what;
        QPushButton* button;
        int x, first, second;
        int named;  // the column the message names
    };
    // Each row puts a single box out of range and leaves the others usable or switched off, so the
    // column named in the message can come from that box alone.
    const Past past[] = {
        {"the first set", out->tables->statisticsButton, 1, 4, 0, 4},
        {"the second set", out->tables->statisticsButton, 1, 2, 9, 9},
        {"the XY plot's X column", out->tables->plotXyButton, 5, 2, 0, 5},
        {"the XY plot's red trace", out->tables->plotXyButton, 2, 3, 4, 4},
    };
    for (const Past& c : past) {
        SCOPED_TRACE(c.what);
        out->tables->xColumnEdit->setText(QString::number(c.x));
        out->tables->traceEdits[0]->setText(QString::number(c.first));
        out->tables->traceEdits[1]->setText(QString::number(c.second));
        // Results left by an earlier request would hide a failure to stop, so the sample count and
        // the blue points are emptied before the click and must still be empty after it.
        out->statistics->samplesEdit->clear();
        out->statistics->xyChart->clearSeries(2);
        messages_.texts.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(messages_.texts, std::vector<std::string>{"amonthly.csv line 3: the table's last column is 3 - column " +
                                                            std::to_string(c.named) + " is past it; choose a column from 2 to 3"});
        EXPECT_TRUE(out->statistics->samplesEdit->text().isEmpty());
        EXPECT_TRUE(out->statistics->xyChart->points(2).empty());
    }
}

// Monthly statistics of a modelled drainage against observed data whose months hold missing
// days (-1 in adaily.csv): February pairs its good days' modelled flow (the observed node's
// kind is a flow, whose days add up), March, without a good day, is left out, and the page says
// so.
TEST_F(FrontendResultWindow, StatisticsPairAPeriodsObservedValueWithItsGoodDays) {
    // The monthly file alone cannot show which days were missing, so the page has to go back to
    // the daily file. Both files are written here to agree with each other: February's modelled
    // days 4 and 5 sum to the monthly 9, while its observed 6 comes from the second day alone.
    openProject();
    // The second line of features.txt names the node's file. That file's data flags decide whether
    // days are summed or treated otherwise, so they are set before any results are loaded.
    const std::vector<std::string> features = linesOf(project_ / "features.txt");
    std::vector<std::string> node = linesOf(project_ / features.at(1));
    node.at(hm::nodefile::head::dataFileFlags.index) = "4,1:";  // a flow
    writeLines(project_ / features.at(1), node);
    write("adaily.csv", "HollowmereOutput\r\nDailyOutput\r\n3\r\nday,1_DrainOut,1_ObsData\r\nunits,11,19\r\n"
                        "1-1-1990,2,2,\r\n2-1-1990,2,3,\r\n1-2-1990,4,-1,\r\n2-2-1990,5,6,\r\n1-3-1990,7,-1,\r\n"
                        "2-3-1990,8,-1,\r\n1-4-1990,9,9,\r\n2-4-1990,1,1,\r\n");
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n3\r\nmonth,1_DrainOut,1_ObsData\r\nunits,11,19\r\n"
                          "1-1990,4,5,\r\n2-1990,9,6,\r\n3-1990,15,-1,\r\n4-1990,10,10,\r\n");
    out->tables->monthlyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    // January, February and April remain. Pairing February's full 9 with the observed 6 would have
    // given a mean of 23 / 3 = 7.667.
    EXPECT_EQ(out->statistics->samplesEdit->text(), "3");
    EXPECT_EQ(out->statistics->firstMeanEdit->text(), "6.333");  // (4 + 5 + 10) / 3: February's good day alone
    EXPECT_EQ(out->statistics->periodNoteLabel->text().toStdString(),
              "1 month with missing observations paired with the modelled values of their good days; 1 month without "
              "a good day left out");
    EXPECT_TRUE(out->statistics->periodNoteLabel->isVisibleTo(out));
    // The chart draws the missing observation (March's -1) as a gap, and says so.
    QTest::mouseClick(out->tables->plotTracesButton, Qt::LeftButton);
    ASSERT_EQ(trace(1).size(), 4u);
    // A gap is stored as a point whose Y is not a number. It never compares equal, not even to
    // itself, so isnan is the test to use. The point stays in the list, which keeps April at index
    // 3.
    EXPECT_TRUE(std::isnan(trace(1)[2].y()));
    EXPECT_EQ(trace(1)[3].y(), 10.0);
    EXPECT_EQ(out->tables->timeChart->title(), "missing observations are gaps in their line");

    // A request the page refuses leaves no chart of the last request under its message.
    ASSERT_FALSE(out->statistics->xyChart->axis(hm::AxisSide::Bottom).title.isEmpty());
    out->tables->dailyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    // The daily table is already loaded in the grid. Removing its file now makes the statistics
    // request fail, because that request reads the file again.
    fs::remove(project_ / "adaily.csv");
    messages_.texts.clear();
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"calibration file not found"});
    EXPECT_TRUE(out->statistics->xyChart->axis(hm::AxisSide::Bottom).title.isEmpty());
    EXPECT_TRUE(out->statistics->xyChart->points(3).empty());
}

// Runs the daily statistics page on 700 days of a repeating ten-day pattern, first checking how
// the option boxes exclude one another and then calculating in three modes. The results of each
// mode depend on the boxes left ticked by the clicks before it.
TEST_F(FrontendResultWindow, DailyPageOptionsAndModes) {
    openProject();
    // The first set: spells of 7 days ended by 3 days below the threshold; one year closed.
    std::string daily = "HollowmereOutput\r\nDailyOutput\r\n3\r\nday,1_a,2_b\r\nunits,19,19\r\n";
    std::string date;
    // 700 rows at 336 days a year cover 1990, 1991 and 28 days of 1992. The second set cycles
    // through 0, 1 and 2.
    for (int r = 0; r < 700; ++r)
        daily += dayDate(r, date) + "," + (r % 10 < 7 ? "5" : "0") + "," + std::to_string(r % 3) + ",\r\n";
    write("adaily.csv", daily);
    out->tables->dailyAction->trigger();
    // With one record year, reading 366 rows reaches 30 days into 1991. The change of year closes
    // 1990 and nothing closes 1991, so the annual modes below yield a single value.
    out->runControl->recordYearsEdit->setText("1");
    out->tables->traceEdits[1]->setText("3");
    QTest::mouseClick(out->tables->frequencyButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->statisticsTabs->currentWidget(), out->statistics->dailyTab);
    EXPECT_FALSE(out->statistics->statisticsTabs->isTabVisible(out->statistics->statisticsTabs->indexOf(out->statistics->periodTab)));

    // Writes the nine boxes as a string of ones and zeros in index order, so one comparison
    // catches a box that should have changed and one that should not.
    auto checked = [this] {
        std::string s;
        for (QCheckBox* b : out->statistics->spellChecks) s += b->isChecked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(checked(), "100000000");
    // Box 7 does not stand alone: ticking it from the starting state clears box 0 and brings box 3
    // with it. Box 8 then replaces box 3 but leaves 7 ticked, and box 6 clears all the others.
    QTest::mouseClick(out->statistics->spellChecks[7], Qt::LeftButton);
    EXPECT_EQ(checked(), "000100010");
    QTest::mouseClick(out->statistics->spellChecks[8], Qt::LeftButton);
    EXPECT_EQ(checked(), "000000011");
    QTest::mouseClick(out->statistics->spellChecks[6], Qt::LeftButton);
    EXPECT_EQ(checked(), "000000100");
    // Clicking a check box would normally untick it. The page keeps it ticked, so some mode is
    // always chosen.
    QTest::mouseClick(out->statistics->spellChecks[6], Qt::LeftButton);  // a checked box stays checked
    EXPECT_EQ(checked(), "000000100");
    QTest::mouseClick(out->statistics->belowButton, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->aboveThreshold);
    QTest::mouseClick(out->statistics->aboveButton, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->aboveThreshold);

    // Exceedance: the chart and the four averages.
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->xyChart->isVisibleTo(out));
    EXPECT_FALSE(out->statistics->xyChart->points(3).empty());
    EXPECT_NE(out->statistics->firstSpellsEdit->text(), "0");
    EXPECT_NE(out->statistics->firstDaysEdit->text(), "0");
    EXPECT_FALSE(out->statistics->xyChart->axis(hm::AxisSide::Bottom).logarithmic);
    // Annual series: one value per closed year (two years read, the last never closed).
    QTest::mouseClick(out->statistics->spellChecks[0], Qt::LeftButton);
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->xyChart->axis(hm::AxisSide::Bottom).logarithmic);
    EXPECT_TRUE(out->axes->xLogCheck->isChecked());
    // Series 3 belongs to the first set and series 1 to the second; each has its one closed year.
    EXPECT_EQ(out->statistics->xyChart->points(3).size(), 1u);
    EXPECT_EQ(out->statistics->xyChart->points(1).size(), 1u);
    // Annual time series of days: points, one per closed year.
    QTest::mouseClick(out->statistics->spellChecks[3], Qt::LeftButton);
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->xyChart->points(2).size(), 1u);
    EXPECT_DOUBLE_EQ(out->statistics->xyChart->points(2)[0].x(), 1990.0);
    // In this mode the average number of spells reads 0, where the exceedance run above had filled
    // it.
    EXPECT_EQ(out->statistics->firstSpellsEdit->text(), "0");

    // The month grid: a month with All on turns All off.
    out->statistics->toggleSpellMonth(2);
    EXPECT_EQ(out->statistics->spellMonthsGrid->item(0, 0)->text(), "0");
    EXPECT_EQ(out->statistics->spellMonthsGrid->item(0, 2)->text(), "1");
    out->statistics->toggleSpellMonth(0);
    EXPECT_EQ(out->statistics->spellMonthsGrid->item(0, 0)->text(), "1");
    EXPECT_EQ(out->statistics->spellMonthsGrid->item(0, 2)->text(), "0");
}

// One panel sets the axes of whichever chart was last pressed with the right button. The test
// opens it on the XY chart, then on the time-series chart, and checks which boxes act at once,
// which are disabled and what happens when the limits are the wrong way round.
TEST_F(FrontendResultWindow, AxisPanelServesEitherChart) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 24, monthDate));
    out->resize(1200, 900);
    out->show();
    out->tables->monthlyAction->trigger();
    out->tables->xColumnEdit->setText("3");
    QTest::mouseClick(out->tables->plotXyButton, Qt::LeftButton);
    // A right press on the chart both makes it the active one and opens the panel; the clicks that
    // follow act on that chart.
    QTest::mousePress(out->statistics->xyChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    EXPECT_TRUE(out->axes->axisPanel->isVisibleTo(out));
    // Left "Log" on the XY chart; the right "Log" only unticks its "Linear" and ticks itself.
    QTest::mouseClick(out->axes->leftLogCheck, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->xyChart->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->axes->leftLinearCheck->isChecked());
    QTest::mouseClick(out->axes->rightLogCheck, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->xyChart->axis(hm::AxisSide::Right).logarithmic);
    EXPECT_TRUE(out->axes->rightLogCheck->isChecked());
    EXPECT_FALSE(out->axes->rightLinearCheck->isChecked());
    QTest::mouseClick(out->axes->leftLinearCheck, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->xyChart->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->axes->leftLogCheck->isChecked());

    // The time-series chart's panel: no X row, no size boxes; "Large" only unticks the others.
    out->tables->xColumnEdit->setText("1");
    QTest::mousePress(out->tables->timeChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::TimeSeries);
    EXPECT_FALSE(out->axes->xAutomaticCheck->isEnabled());
    EXPECT_FALSE(out->axes->sizeChecks[0]->isEnabled());
    EXPECT_EQ(out->axes->rightMaxLabel->text(), "Right Y max");
    // A disabled box ignores mouse clicks, so it is enabled by hand to reach what its click does.
    out->axes->sizeChecks[0]->setEnabled(true);
    QTest::mouseClick(out->axes->sizeChecks[0], Qt::LeftButton);
    EXPECT_TRUE(out->axes->sizeChecks[0]->isChecked());
    EXPECT_FALSE(out->axes->sizeChecks[1]->isChecked());
    EXPECT_FALSE(out->axes->axisPanel->isVisibleTo(out));

    // The ticked left "Automatic" pressed with a maximum below the minimum: from the minimum
    // to the largest plotted value.
    out->axes->leftMaxEdit->setText("50");
    out->axes->leftMinEdit->setText("80");
    // Read while the axis is still automatic, because the click replaces the range. The
    // expectations use min and max since 80 may lie on either side of the largest plotted value.
    const double largest = out->tables->timeChart->axisMaximum(hm::AxisSide::Left);
    QTest::mouseClick(out->axes->leftAutomaticCheck, Qt::LeftButton);
    EXPECT_FALSE(out->tables->timeChart->axis(hm::AxisSide::Left).automatic);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMinimum(hm::AxisSide::Left), std::min(80.0, largest));
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMaximum(hm::AxisSide::Left), std::max(80.0, largest));
    // "Apply" with the same edits: the minimum becomes the maximum less one.
    QTest::mousePress(out->tables->timeChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseClick(out->axes->applyButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMinimum(hm::AxisSide::Left), 49.0);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMaximum(hm::AxisSide::Left), 50.0);
    EXPECT_FALSE(out->axes->axisPanel->isVisibleTo(out));
}

// The typed increment is used as the tick step when it is above zero and does not ask for too many
// ticks. Otherwise the step reads 0 and the chart picks its own.
TEST_F(FrontendResultWindow, AxisPanelIncrementsSetTheTickSteps) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 24, monthDate));
    out->resize(1200, 900);
    out->show();
    out->tables->monthlyAction->trigger();
    QTest::mousePress(out->tables->timeChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    struct Case {
        const char *max, *min, *inc;
        double step;  // 0: the chart chooses its ticks
    };
    // In the last row the minimum of 80 is lowered to 49, and the step of 2 is kept although it is
    // wider than the range of 1.
    const Case cases[] = {
        {"100", "0", "10", 10.0},
        {"100", "0", "0", 0.0},
        {"100", "0", "-5", 0.0},
        {"1000000", "0", "1", 0.0},  // a million ticks would not be drawn
        {"50", "80", "2", 2.0},      // the minimum lowered below the maximum
    };
    // Left axis from Eyinc; the bottom axis, its box unticked, from Exinc.
    out->axes->xAutomaticCheck->setEnabled(true);
    QTest::mouseClick(out->axes->leftAutomaticCheck, Qt::LeftButton);
    QTest::mouseClick(out->axes->xAutomaticCheck, Qt::LeftButton);
    // Typed limits and steps are ignored on an automatic axis, so the loop would mean nothing
    // unless both boxes are really unticked.
    ASSERT_FALSE(out->axes->leftAutomaticCheck->isChecked());
    ASSERT_FALSE(out->axes->xAutomaticCheck->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.max) + " " + c.min + " " + c.inc);
        out->axes->leftMaxEdit->setText(c.max);
        out->axes->leftMinEdit->setText(c.min);
        out->axes->leftStepEdit->setText(c.inc);
        // The same figures go into both rows of the panel, so the left and bottom axes can be held
        // to one expected step.
        out->axes->rightMaxEdit->setText(c.max);
        out->axes->rightMinEdit->setText(c.min);
        out->axes->rightStepEdit->setText(c.inc);
        // Applying closes the panel, so each pass opens it again. Opening keeps what was typed,
        // which is why the boxes can be filled first.
        QTest::mousePress(out->tables->timeChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QTest::mouseClick(out->axes->applyButton, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(out->tables->timeChart->axisTickStep(hm::AxisSide::Left), c.step);
        EXPECT_DOUBLE_EQ(out->tables->timeChart->axisTickStep(hm::AxisSide::Bottom), c.step);
        EXPECT_DOUBLE_EQ(out->tables->timeChart->axisMaximum(hm::AxisSide::Left), std::atof(c.max));
    }
    // An automatic axis draws the chart's own ticks.
    QTest::mouseClick(out->axes->leftAutomaticCheck, Qt::LeftButton);
    QTest::mousePress(out->tables->timeChart->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseClick(out->axes->applyButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->timeChart->axisTickStep(hm::AxisSide::Left), 0.0);
}

// Collects behaviour that crosses window borders, which is why it starts the whole front end: the
// help window and the node editor have to exist beside the output window.
TEST_F(FrontendResultWindow, HourlyCountLabelBaseflowPanelHelpAndEditorClosing) {
    openProject(true);
    // The hourly table shows line 3 of its file in Label4; a file whose head counts one
    // column shows the dates only.
    write("ahourly.csv", "HollowmereOutput\r\nHourlyOutput\r\n1\r\nhour\r\nunits\r\n1-1-1990 h 0,2.5,\r\n1-1-1990 h 1,3.5,\r\n");
    out->tables->hourlyAction->trigger();
    EXPECT_EQ(out->tables->hourlyColumnsLabel->text(), "1");
    EXPECT_EQ(out->tables->resultGrid->colCount(), 2);
    EXPECT_EQ(out->tables->rowCountEdit->text(), "2");
    write("ahourly.csv", "HollowmereOutput\r\nHourlyOutput\r\n3\r\nhour,1_NodeRain,2_Store\r\nunits,05,11\r\n1-1-1990 h 0,2.50,7.0,\r\n");
    out->tables->hourlyAction->trigger();
    EXPECT_EQ(out->tables->hourlyColumnsLabel->text(), "3");
    EXPECT_EQ(out->tables->resultGrid->colCount(), 4);
    EXPECT_EQ(out->tables->headGrid->cellText(3, 1), "2_Store");
    fs::remove(project_ / "ahourly.csv");
    out->tables->hourlyAction->trigger();
    // When the file cannot be opened, the label must not keep the 3 of the last table.
    EXPECT_EQ(out->tables->hourlyColumnsLabel->text(), "");
    messages_.texts.clear();

    // The baseflow panel is built but closed: its menu entry hidden and disabled.
    ASSERT_NE(out->statistics->baseflowPanel, nullptr);
    EXPECT_FALSE(out->statistics->baseflowPanel->isVisibleTo(out));
    EXPECT_FALSE(out->statistics->baseflowAction->isVisible());
    EXPECT_FALSE(out->statistics->baseflowAction->isEnabled());
    // Triggering a disabled action does nothing, so the panel stays shut. The method called next
    // opens it directly, which lets its contents be checked.
    out->statistics->baseflowAction->trigger();
    EXPECT_FALSE(out->statistics->baseflowPanel->isVisibleTo(out));
    out->statistics->toggleBaseflowPanel();
    EXPECT_TRUE(out->statistics->baseflowPanel->isVisibleTo(out));
    EXPECT_EQ(out->statistics->baseflowPanel->pos(), QPoint(328, 4));
    EXPECT_EQ(out->statistics->alphaEdit->text(), "0.925");
    EXPECT_EQ(out->statistics->baseflowYearsEdit->text(), "10");
    EXPECT_TRUE(out->statistics->selectedVariablesCheck->isChecked());
    EXPECT_FALSE(out->statistics->calibrationVariablesCheck->isChecked());
    QTest::mouseClick(out->statistics->calculateBaseflowButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->modelledIndexEdit->text(), "calculated");
    EXPECT_TRUE(messages_.texts.empty());
    // The button is looked up inside the panel, so a button of the same name elsewhere in the
    // window could not be clicked by mistake.
    QTest::mouseClick(out->statistics->baseflowPanel->findChild<QPushButton*>("Bclosestat"), Qt::LeftButton);
    EXPECT_FALSE(out->statistics->baseflowPanel->isVisibleTo(out));

    // "?" on the provider cost page shows the power summary topic.
    write("elecsummary.csv", "Hollowmere-e Output\r\nElectricalSummary\r\n\r\n");
    out->summaries->providerCostAction->trigger();
    QTest::mouseClick(out->summaries->costHelpButton, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Power Summary"));

    // The output window coming to the front closes the node editor.
    nodeEditor->show();
    out->show();
    out->activateWindow();
    // A window is activated by an event that arrives later. Waiting for it keeps the next check
    // from running before the editor has been closed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(out));
    EXPECT_FALSE(nodeEditor->isVisible());
}

// Builds a summary file: five head lines, then for each block a node line, twelve monthly lines
// and an annual one. Field k of block b holds 100 * b + k in all thirteen lines, so a figure on
// the page names its source: 102.0 is field 2 of block 1 and 316.0 would be field 16 of block 3.
std::string summaryFile(const char* kind, int blocks, int fields) {
    std::string text = std::string("Hollowmere-e Output\r\n") + kind + "\r\n1/1990 - 1/2000,over 10 yrs\r\nnames";
    for (int k = 2; k <= fields; ++k) text += ",n" + std::to_string(k);
    text += "\r\nperiod";
    for (int k = 2; k <= fields; ++k) text += ",kWh";
    text += "\r\n";
    for (int b = 1; b <= blocks; ++b) {
        text += std::to_string(b) + ",Node" + std::to_string(b) + "\r\n";
        for (int m = 0; m < 13; ++m) {
            text += m < 12 ? "M" + std::to_string(m + 1) : std::string("Annual");
            for (int k = 2; k <= fields; ++k) text += "," + std::to_string(100 * b + k) + ".0";
            text += "\r\n";
        }
    }
    return text;
}

// Moves between the cost page, the power page and the water summary, which share one area of the
// window, and checks paging, a file with no node and a file that is gone.
TEST_F(FrontendResultWindow, SummariesPagesAndColours) {
    openProject();
    write("elecsummary.csv", summaryFile("ElectricalSummary", 3, 14));
    out->summaries->providerCostAction->trigger();
    EXPECT_TRUE(out->summaries->summaryPanel->isVisibleTo(out));
    EXPECT_EQ(out->summaries->costPagesEdit->text(), "3");
    EXPECT_EQ(out->summaries->viewedLabel->text(), " Node- 1   Node1");
    EXPECT_EQ(out->findChild<QLineEdit*>("Esumpowused")->text(), "102.0");
    // Typing the page number does not turn the page; the call does. A number past the end is
    // brought back to the last page, so 9 becomes 3.
    out->summaries->costPageEdit->setText("9");
    out->summaries->turnCostPage();
    EXPECT_EQ(out->summaries->costPageEdit->text(), "3");
    EXPECT_EQ(out->summaries->viewedLabel->text(), " Node- 3   Node3");
    EXPECT_EQ(out->summaries->monthlyGrid->cellText(0, 14), "Annual");

    write("powersummary.csv", summaryFile("PowerSummary", 2, 16));
    out->summaries->powerNodeAction->trigger();
    EXPECT_EQ(out->summaries->powerPagesEdit->text(), "2");
    // Opening the power page hides the cost page's tab, so just one of the two can be chosen at a
    // time.
    EXPECT_FALSE(out->summaries->summaryTabs->isTabVisible(out->summaries->summaryTabs->indexOf(out->summaries->providerCostTab)));
    EXPECT_EQ(out->findChild<QLineEdit*>("Enrgsought")->text(), "102.0");
    EXPECT_EQ(out->findChild<QLabel*>("Lnrg1")->text(), "kWh/year");
    out->summaries->powerPageSpin->setValue(2);
    EXPECT_EQ(out->summaries->viewedLabel->text(), " Node- 2   Node2");
    // A file without a complete block clears the page: no other node's figures stay.
    write("powersummary.csv", summaryFile("PowerSummary", 0, 16));
    out->summaries->powerNodeAction->trigger();
    EXPECT_EQ(out->summaries->powerPagesEdit->text(), "0");
    EXPECT_EQ(out->summaries->viewedLabel->text(), "");
    EXPECT_EQ(out->findChild<QLineEdit*>("Enrgsought")->text(), "");
    fs::remove(project_ / "elecsummary.csv");
    out->summaries->providerCostAction->trigger();
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "elecsummary.csv").string());
    EXPECT_EQ(programEnds_, 0);

    out->summaries->waterSummaryAction->trigger();
    EXPECT_TRUE(out->summaries->waterSummaryGrid->isVisibleTo(out));
    EXPECT_FALSE(out->tables->resultGrid->isVisibleTo(out));
    struct Colour {
        int column, row;
        QColor background;
    };
    // Column comes first, then row. The first rows are headings and plain cells, and the rest pick
    // cells from differently coloured column groups.
    const Colour colours[] = {{1, 0, Qt::white},           {1, 1, Qt::white},         {1, 2, QColor(188, 220, 245)},
                              {0, 5, QColor(188, 220, 245)}, {2, 3, QColor(255, 119, 117)}, {11, 0, QColor(255, 119, 117)},
                              {12, 4, QColor(255, 255, 136)}, {16, 2, QColor(128, 255, 128)}, {17, 2, QColor(188, 220, 245)}};
    for (const Colour& c : colours)
        EXPECT_EQ(hm::fe::WaterSummaryCellColours(c.column, c.row).background, c.background) << c.column << "," << c.row;
}

// The nearest caption on a box's left that takes in the box's middle.
QLabel* captionBeside(const QLineEdit* box) {
    // Looks through labels that share the box's parent, so all positions are in the same
    // coordinates. A label counts if it is shown, has text, ends before the box starts and spans
    // the height of the box's middle. The one reaching furthest right wins, and the result is null
    // when none qualifies.
    QLabel* nearest = nullptr;
    const int middle = box->geometry().center().y();
    for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = label->geometry();
        if (!label->isVisible() || label->text().isEmpty() || r.right() >= box->x() || middle < r.top() || middle > r.bottom())
            continue;
        if (!nearest || r.right() > nearest->geometry().right()) nearest = label;
    }
    return nearest;
}

// Each figure of the power node and provider cost pages stands beside its own caption and
// shows its own field of the annual line; a cost per kWh stands in the row of the figure it
// is worked out from.
TEST_F(FrontendResultWindow, SummaryFiguresBesideTheirCaptions) {
    openProject();
    write("elecsummary.csv", summaryFile("ElectricalSummary", 1, 14));
    write("powersummary.csv", summaryFile("PowerSummary", 1, 16));
    // captionBeside skips labels that are not visible, so the window really has to be on screen
    // here.
    out->show();
    // A row with three values leaves beside null. The rows that do set it have no caption, and
    // check takes the other branch for them.
    struct Case {
        const char* box;
        const char* caption;  // none: a cost per kWh, in the row of `beside`
        const char* figure;   // none: worked out, not a field
        const char* beside = nullptr;
    };
    // Field k of the annual line is 100 + k, so the expected figures run from 102.0 for field 2 to
    // 115.0 for field 15. The cost of 1.11 is worked out: 113.0 / 102.0 = 1.108, shown to two
    // decimals.
    const Case power[] = {
        {"Enrgsought", "Total Energy Sought", "102.0"},
        {"Enrg2store", "Energy from PV and Wind not able to be used directly passed to the storage hardware", "103.0"},
        {"Enrgfailure", "Failure/Network", "104.0"},
        {"Enrgpv", "PV Solar generated", "105.0"},
        {"Enrgwind", "Wind Generation", "106.0"},
        {"Enrgimport", "Energy imported", "107.0"},
        {"Enrgbattery", "Supply from Battery", "108.0"},
        {"Enrghydro", "Supply from Pumped Hydro", "109.0"},
        {"Enrgh2", "Supply from Hydrogen", "110.0"},
        {"Enrgfossil", "Fossil Fuel Generation", "111.0"},
        {"Enrgco2", "Total CO2 Produced", "112.0"},  // tonnes, as the file holds them
        {"Enrgcost", "Total Cost of Energy Supply   $", "113.0"},
        {"Enrglost", "Energy not able to be stored is lost to system", "114.0"},
        {"Enrgfailday", "FailDays", "115.0"},
        {"Ecostinclude", "Cost of Energy Generation including Network", "1.11"},
        {"Ecostexclude", "excluding Network", nullptr},
    };
    // The figures do not follow the file without gaps: field 6 gives 106.0 and the next one
    // checked is field 10 with 110.0. Rows without a figure are worked out by the page and are
    // tested for position alone.
    const Case cost[] = {
        {"Esumpowused", "Total energy used in the house", "102.0"},
        {"Esumpowsupplied", "Energy supplied to the house from energy provider", "103.0"},
        {"Esumpvdirect", "Energy supplied directly by solar panels", "104.0"},
        {"Esumbatsupply", "Energy supplied by the battery", "105.0"},
        {"Esumpvreturn", "Solar panel  energy exported back to grid", "106.0"},
        {"Esuminternalpow", "Electricity cost of the internal power generators and batteries  $", "110.0"},
        {"Eintbillkl", nullptr, nullptr, "Esuminternalpow"},
        {"Etruepowercost", "True cost of power (includes internal costs)", nullptr},
        {"Esumpowbill", "Electricity bill from provider  [ a ]  $", "112.0"},
        {"Epowbillkl", nullptr, nullptr, "Esumpowbill"},
        {"Esumrefbill", "Energy bill from provider if determined by reference cost  [ b ]  $", "113.0"},
        {"Esumnorenew", "Electricity bill if no renewables in the supply  $", "114.0"},
        {"Enorenewkl", nullptr, nullptr, "Esumnorenew"},
    };
    // An ASSERT inside the lambda leaves just the lambda, so a missing box is reported and the
    // remaining rows are still checked.
    auto check = [this](const Case& c) {
        SCOPED_TRACE(c.box);
        auto* box = out->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        if (c.figure) {
            EXPECT_EQ(box->text().toStdString(), c.figure);
        }
        if (c.caption) {
            QLabel* caption = captionBeside(box);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text().toStdString(), c.caption);
        } else {
            auto* figure = out->findChild<QLineEdit*>(c.beside);
            // The two boxes are compared by their middles, so they may differ in height and still
            // count as one row.
            EXPECT_EQ(box->geometry().center().y(), figure->geometry().center().y());
            EXPECT_GT(box->x(), figure->x());
        }
    };
    out->summaries->powerNodeAction->trigger();
    // Lets pending show and layout events run, so that the positions read by check are final.
    QApplication::processEvents();
    for (const Case& c : power) check(c);
    // The note under the figures says what Failure holds.
    bool noted = false;
    for (const QLabel* label : out->summaries->powerNodeTab->findChildren<QLabel*>())
        noted = noted || (label->isVisible() && label->text() ==
                                                   "Failure holds the energy bought from the network, the battery's charging from the grid among it, and the energy left unmet");
    EXPECT_TRUE(noted);
    out->summaries->providerCostAction->trigger();
    QApplication::processEvents();
    for (const Case& c : cost) check(c);
}

// Writes exports through the replaced save dialog and compares whole files. It covers a plain
// export, a target that already exists, a source that is missing and a column that is not in the
// table; the last three must leave nothing new on disk.
TEST_F(FrontendResultWindow, ExportsWrittenAtomicallyOrRefused) {
    openProject();
    write("aannual.csv", "HollowmereOutput\r\nAnnualOutput\r\n3\r\nyear,1_a,2_b\r\nunits,21,19\r\n1990,2.5,4000,\r\n");
    write("adaily.csv", resultFile("DailyOutput", "day", 3, dayDate, "11,19"));
    savePath_ = (project_ / "out.csv").string();
    out->tables->annualCsvAction->trigger();
    // The export drops the kind and count lines, turns unit codes into names and removes the comma
    // that ends each row. Code 19 has no known unit here and is written as unknown.
    const std::string annual = "HollowmereOutput\r\nyear,1_a,2_b\r\nunits,tonnes,unknown\r\n1990,2.5,4000\r\n";
    EXPECT_EQ(readFile(project_ / "out.csv"), annual);  // the figures as the file holds them
    // The target exists now: asked about, No keeps it as it was.
    messages_.answers.push_back(hm::MessageAnswer::No);
    out->tables->dailyCsvAction->trigger();
    EXPECT_EQ(messages_.texts.back(), savePath_ + " already exists - replace it with this export? (No writes nothing)");
    EXPECT_EQ(readFile(project_ / "out.csv"), annual);
    fs::remove(project_ / "amonthly.csv");
    savePath_ = (project_ / "m.csv").string();
    out->tables->monthlyCsvAction->trigger();
    EXPECT_FALSE(fs::exists(project_ / "m.csv"));
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "amonthly.csv").string());

    out->tables->dailyAction->trigger();
    savePath_ = (project_ / "day.flo").string();
    // This export takes its column from the first trace box. Column 3 holds 0, 1000 and 2000 for
    // the three days, and the date's dashes become commas in the file.
    out->tables->traceEdits[0]->setText("3");
    out->tables->dailyFloAction->trigger();
    EXPECT_EQ(readFile(project_ / "day.flo"),
              "*calibrate daily 0 code\r\n1,1,1990,0.0000,2\r\n2,1,1990,1000.00,2\r\n3,1,1990,2000.00,2\r\n");
    out->tables->traceEdits[0]->setText("5");
    savePath_ = (project_ / "other.flo").string();
    out->tables->dailyFloAction->trigger();
    EXPECT_FALSE(fs::exists(project_ / "other.flo"));
    EXPECT_EQ(messages_.texts.back(), "Column 5 is not in the daily results");
}

// Once another project is opened, nothing of the first one's results stays on show: no
// trace or X caption, no row count or page size, no plotted point.
TEST_F(FrontendResultWindow, AnotherProjectShowsNoCaptionOrPointsOfTheFirst) {
    // Looks at what surrounds the chart, where captions and sizes could outlive the table. Sixty
    // months fit inside the monthly limits, so the page size is 60 and differs from the 100 that
    // must come back.
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 60, monthDate));
    out->tables->monthlyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    ASSERT_EQ(out->tables->traceLabels[0]->text(), "1_NodeRain");
    ASSERT_EQ(out->tables->traceLabels[1]->text(), "2_Store");
    ASSERT_EQ(out->tables->pageSizeEdit->text(), "60");
    ASSERT_FALSE(trace(0).empty());
    addProject("frontend/open_project", "Q");
    openExisting("Q");
    EXPECT_EQ(out->tables->xCaptionLabel->text(), "time series");
    for (QLabel* label : out->tables->traceLabels) EXPECT_EQ(label->text(), "_____") << label->objectName().toStdString();
    for (const QString& caption : out->state->traceCaptions) EXPECT_EQ(caption, "_____");
    EXPECT_EQ(out->tables->rowCountEdit->text(), "0");
    EXPECT_EQ(out->tables->pageSizeEdit->text(), "100");
    // The bar returns to its own starting value, which is not the number in the page size box.
    EXPECT_EQ(out->tables->pageBar->value(), 120);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(trace(k).empty()) << k;
}

// Checks the layout as plain numbers, with no window. Exact rectangles are given for a few
// screens, followed by rules that must hold on a range of screens and densities.
TEST(FrontendResultLayout, ScreensAndDensities) {
    using hm::fe::ComputeOutputLayout;
    const hm::fe::OutputLayout big = ComputeOutputLayout(1920, 1080, 96);
    EXPECT_EQ(big.window, QSize(1910, 1040));
    // The parts are stacked without gaps: the bar starts at 444 and is 26 high, so the chart
    // starts at 470 and, being 470 high, ends at 940, above the row of controls at 950.
    EXPECT_EQ(big.chart3, QRect(185, 470, 1700, 470));
    EXPECT_EQ(big.chartBar, QRect(185, 444, 940, 26));
    EXPECT_EQ(big.table.height(), 376);  // ends where the chart's bar begins
    EXPECT_EQ(big.waterSummary.height(), 444);  // ends where the chart's bar begins
    EXPECT_EQ(big.xyChart, QRect(940, 4, 950, 440));
    EXPECT_EQ(big.monthlyBars, QRect(607, 0, 325, 233));  // apart from the XY chart
    // At 144 dots per inch the panel is half as large again, 325 by 233 becoming 487 by 349 with
    // fractions dropped. Its right edge stays at 932, since 607 + 325 and 445 + 487 are equal, so
    // it keeps its distance from the XY chart at 940.
    EXPECT_EQ(ComputeOutputLayout(1920, 1080, 144).monthlyBars, QRect(445, 0, 487, 349));
    EXPECT_EQ(big.runoffSetBar, QRect(2, 950, 1213, 44));
    EXPECT_EQ(big.runoffEditWidth, 70);
    EXPECT_EQ(big.returnButton, QPoint(1725, 950));
    EXPECT_TRUE(big.returnButtonShown);
    const hm::fe::OutputLayout dense = ComputeOutputLayout(1920, 1080, 120);
    EXPECT_EQ(dense.window, QSize(1908, 1030));
    EXPECT_EQ(dense.chart3.height(), 453);
    EXPECT_EQ(dense.chart3.top(), 465);
    const hm::fe::OutputLayout small = ComputeOutputLayout(800, 600, 96);
    // On the smallest screen the button has no place and is reported as not shown.
    EXPECT_FALSE(small.returnButtonShown);
    EXPECT_EQ(small.chart3.height(), 250);
    EXPECT_EQ(small.chart3.top(), 240);
    EXPECT_EQ(small.traces.y(), 210);
    EXPECT_EQ(small.table.height(), 146);
    EXPECT_EQ(small.runoffEditWidth, 41);
    // On every screen the results table and the chart's bar lie apart.
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 720), QSize(1366, 768),
                               QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)})
        for (int dpi : {96, 120, 144, 168}) {
            const hm::fe::OutputLayout l = ComputeOutputLayout(screen.width(), screen.height(), dpi);
            // Rectangles that merely touch do not intersect, so a table that ends exactly where
            // the bar begins passes. The message names the screen and density that failed.
            EXPECT_FALSE(l.table.intersects(l.chartBar)) << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_FALSE(l.chartBar.intersects(l.chart3)) << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_FALSE(l.waterSummary.intersects(l.chartBar)) << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_FALSE(l.xyChart.intersects(l.chartBar)) << screen.width() << "x" << screen.height() << " " << dpi;
            // The limit arrows stand inside the chart, in its side margins.
            for (const QPoint& arrow : l.limitArrows)
                EXPECT_TRUE(QRect(QPoint(0, 0), l.chart3.size()).contains(QRect(arrow, QSize(hm::fe::kLimitArrowWidth, 20))))
                    << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_GT(l.table.height(), 100);
            // Where the screen has room for both, the monthly bars lie beside the XY chart.
            if (l.monthlyBars.left() > 0) {
                EXPECT_FALSE(l.monthlyBars.intersects(l.xyChart)) << screen.width() << "x" << screen.height() << " " << dpi;
            }
        }
}

// Checks that the computed layout reaches the real widgets, then applies a small one on top to
// show that a second call moves and hides parts that the first had placed.
TEST_F(FrontendResultWindow, LayoutAppliedToTheWindow) {
    openProject();
    out->applyLayout(1920, 1080, 96);
    EXPECT_EQ(out->size(), QSize(1910, 1040));
    EXPECT_EQ(out->tables->timeChart->geometry(), QRect(185, 470, 1700, 470));
    // The results grid ends where the layout's table ends and starts just below its head
    // grid, which is as tall as its four rows of text need.
    const QRect grid = out->tables->resultGrid->geometry();
    // Written as top plus height because QRect::bottom is one less than that sum. The result is
    // the 444 at which the chart's bar starts.
    EXPECT_EQ(grid.y() + grid.height(), 444);
    EXPECT_EQ(grid.y(), out->tables->headGrid->geometry().y() + out->tables->headGrid->geometry().height());
    EXPECT_EQ(out->tables->chartBar->geometry(), QRect(185, 444, 940, 26));
    EXPECT_EQ(out->tables->limitArrows[3]->pos(), QPoint(1655, 420));
    // The window has not been shown, so isVisible would be false either way; isHidden tells
    // whether the button itself was hidden.
    EXPECT_FALSE(out->tables->toLayoutButton->isHidden());
    out->applyLayout(800, 600, 96);
    EXPECT_TRUE(out->tables->toLayoutButton->isHidden());
    EXPECT_EQ(out->tables->tracePanel->y(), 210);
}

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

// The real engine on the shipped example (five years of catchment, store, junction, town
// and supply series): its tables load as the files hold them, in two unit choices; the
// statistics, spells and exports run on its output.
TEST_F(FrontendResultWindow, RealEngineOutputLoadsAnalysesAndExports) {
    // Works on a copy, so the run cannot change the shipped example. The fixture's own openProject
    // is not used because the project comes from that copy, and so the save dialog has to be
    // replaced again here.
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    project_ = data_ / "example";
    // Hourly output for the run's second year.
    std::vector<std::string> meta = linesOf(project_ / "projectmeta.txt");
    // Written before the project is opened, so that the run picks up the hourly year.
    meta[11] = "1991";
    writeLines(project_ / "projectmeta.txt", meta);
    // Puts the engine in the program folder under the name hmmain2h, so that the run started from
    // the window finds it.
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    startOutputOnly();
    openExisting("example");
    out = outputWindow;
    out->tables->chooseSavePath = [this](const std::string&, const std::string&) { return savePath_; };
    out->runControl->runAction->trigger();
    // Messages from the run are dropped so that the table checks can demand an empty list.
    messages_.texts.clear();
    {
        const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, project_);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    }

    // The hourly table: the engine's head names every column its rows carry.
    {
        // The engine's own file supplies the expected values: index 2 is the column count, 3 the
        // names and 4 the unit codes, with data from index 5.
        const std::vector<std::string> lines = linesOf(project_ / "ahourly.csv");
        ASSERT_GT(lines.size(), 5u);
        const int n = hm::fe::TextToInt(lines[2]);
        ASSERT_GE(n, 3);
        out->tables->hourlyAction->trigger();
        EXPECT_TRUE(messages_.texts.empty());
        EXPECT_EQ(out->tables->hourlyColumnsLabel->text().toStdString(), lines[2]);
        EXPECT_EQ(out->tables->resultGrid->colCount(), n + 1);
        // The grid stops at 37000 rows; a longer file is cut there, so the expected count is the
        // smaller of the two.
        EXPECT_EQ(out->tables->resultGrid->rowCount(), std::min(static_cast<int>(lines.size()) - 5, 37000));
        for (int c = 2; c <= n; ++c) EXPECT_EQ(out->tables->headGrid->cellText(c, 1), hm::fe::GetCsvField(lines[3], c));
        // Samples about one row in a thousand, since a full year of hours would be slow to check.
        // Each has one figure for every column but the date, hence n - 1.
        for (std::size_t row = 5; row < lines.size(); row += 997)
            EXPECT_EQ(hm::fe::SplitNumericFields(lines[row]).values.size(), static_cast<std::size_t>(n - 1)) << lines[row];
    }

    struct Table {
        const char* file;
        QAction* hm::fe::ResultTables::*menu;
    };
    const Table tables[] = {{"adaily.csv", &hm::fe::ResultTables::dailyAction},
                            {"amonthly.csv", &hm::fe::ResultTables::monthlyAction},
                            {"aannual.csv", &hm::fe::ResultTables::annualAction}};
    // Compares the loaded grids with the files and the unit choices in force at the time of the
    // call. That is why it can run twice: after the units change, the files are the same but the
    // factors and names it expects are new ones.
    auto checkTables = [&] {
        for (const Table& t : tables) {
            SCOPED_TRACE(t.file);
            const std::vector<std::string> lines = linesOf(project_ / t.file);
            ASSERT_GT(lines.size(), 5u);
            const int n = hm::fe::TextToInt(lines[2]);
            ASSERT_GE(n, 3);
            (out->tables->*t.menu)->trigger();
            EXPECT_TRUE(messages_.texts.empty());
            EXPECT_EQ(out->tables->resultGrid->colCount(), n + 1);
            EXPECT_EQ(out->tables->resultGrid->rowCount(), static_cast<int>(lines.size()) - 5);
            for (int c = 2; c <= n; ++c) {
                EXPECT_EQ(out->tables->headGrid->cellText(c, 1), hm::fe::GetCsvField(lines[3], c));
                const int code = hm::fe::TextToInt(hm::fe::GetCsvField(lines[4], c));
                const hm::fe::ResultUnit unit = hm::fe::UnitFactorForCode(code, projectModel->unitTexts());
                EXPECT_EQ(out->tables->headGrid->cellText(c, 2), unit.name);
                // The first, middle and last data lines are enough to catch a shift of rows.
                // Taking 5 off the line index gives the grid row.
                for (std::size_t row : {std::size_t{5}, lines.size() / 2, lines.size() - 1}) {
                    // The figure as the water summary shows a file's figure.
                    EXPECT_EQ(out->tables->resultGrid->cellText(c, static_cast<int>(row) - 5),
                              hm::fe::ScaledFigureText(hm::TrimBlanks(hm::fe::GetCsvField(lines[row], c)), unit.factor))
                        << "column " << c << " line " << row;
                }
            }
        }
    };
    checkTables();
    // The last table loaded by checkTables is the annual one, so this is its first figure under
    // the project's original units.
    const std::string firstChoice = out->tables->resultGrid->cellText(2, 0);
    // The other unit of every quantity that offers one.
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const hm::fe::UnitQuantity& uq = hm::fe::unitQuantities()[static_cast<std::size_t>(q)];
        // A quantity with a single unit has nothing to switch to. For the rest the second unit is
        // taken, or the first if the second is already in use, so the choice does change.
        if (uq.units.size() < 2) continue;
        const auto& now = projectModel->unitTexts()[static_cast<std::size_t>(q)];
        projectModel->setUnitTexts(q, now == uq.units[1] ? uq.units[0] : uq.units[1]);
    }
    checkTables();

    // The statistics of two traces and the spells on adaily.csv.
    const std::vector<std::string> daily = linesOf(project_ / "adaily.csv");
    out->tables->dailyAction->trigger();
    out->tables->traceEdits[0]->setText("2");
    out->tables->traceEdits[1]->setText("3");
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->timestepLabel->text(), "daily");
    EXPECT_GT(out->statistics->samplesEdit->text().toInt(), 0);
    EXPECT_TRUE(out->statistics->periodNoteLabel->text().startsWith("Statistics on "));
    for (QLineEdit* e : {out->statistics->firstMeanEdit, out->statistics->firstDeviationEdit, out->statistics->rSquaredEdit, out->statistics->efficiencyEdit, out->statistics->volumeDifferenceEdit}) {
        EXPECT_FALSE(e->text().contains("nan")) << e->objectName().toStdString();
        EXPECT_FALSE(e->text().contains("inf")) << e->objectName().toStdString();
    }
    // The number of years that the spell calculation may read; the count below is limited by it in
    // the same way.
    const int years = hm::fe::TextToInt(hm::fe::bytes(out->runControl->recordYearsEdit->text()));
    ASSERT_GT(years, 1);
    int yearChanges = 0;
    std::string lastYear;
    // Counts how often the year changes in the rows that can be read, at most 366 for each record
    // year after the five head lines. A year is closed when the next one begins, so this is the
    // number of annual values to expect. The year is the date's last four characters, and strings
    // of equal length compare in number order.
    for (std::size_t l = 5; l < daily.size() && l < 5 + static_cast<std::size_t>(years) * 366; ++l) {
        const std::string date = daily[l].substr(0, daily[l].find(','));
        const std::string year = date.substr(date.size() - 4);
        if (!lastYear.empty() && year > lastYear) ++yearChanges;
        lastYear = year;
    }
    QTest::mouseClick(out->tables->frequencyButton, Qt::LeftButton);
    QTest::mouseClick(out->statistics->spellChecks[4], Qt::LeftButton);  // annual days above the threshold
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    EXPECT_EQ(out->statistics->xyChart->points(3).size(), static_cast<std::size_t>(yearChanges));  // the last year never closed
    QTest::mouseClick(out->statistics->spellChecks[6], Qt::LeftButton);
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->firstSpellsEdit->text().contains("nan"));

    // Each .csv export has a row per data row.
    const std::pair<QAction* hm::fe::ResultTables::*, const char*> exports[] = {
        {&hm::fe::ResultTables::annualCsvAction, "aannual.csv"},
        {&hm::fe::ResultTables::monthlyCsvAction, "amonthly.csv"},
        {&hm::fe::ResultTables::dailyCsvAction, "adaily.csv"}};
    int k = 0;
    for (const auto& [menu, source] : exports) {
        // A new name for each export, in the temporary folder, so that none of them meets an
        // existing file and asks about replacing it.
        savePath_ = (dir_.path() / ("export" + std::to_string(k++) + ".csv")).string();
        (out->tables->*menu)->trigger();
        // A result file has five head lines; the export has two for the monthly table and three
        // for the others. Taking off 5 and adding the export's own head gives the expected length.
        const std::size_t head = std::string(source) == "amonthly.csv" ? 2 : 3;
        EXPECT_EQ(linesOf(savePath_).size(), linesOf(project_ / source).size() - 5 + head) << source;
    }
    EXPECT_EQ(programEnds_, 0);
    EXPECT_FALSE(firstChoice.empty());
}

// Renders the result views for scripts/screenshots.
TEST_F(FrontendResultWindow, FrontendScreenshotsResultViews) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    // An empty value counts as unset, so a normal test run skips the pictures and writes no files.
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const fs::path shots = dir;
    fs::create_directories(shots);
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    project_ = data_ / "example";
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    // The engine link is made before the front end starts, and the run comes before the first
    // picture, since the views have nothing to show until results exist.
    start();
    openExisting("example");
    out = outputWindow;
    out->runControl->runAction->trigger();
    out->applyLayout(1920, 1080, 96);
    out->show();
    auto shoot = [&](const char* name) { EXPECT_TRUE(saveWindowPicture(out, shots / name)) << name; };
    out->tables->dailyAction->trigger();
    out->tables->traceEdits[1]->setText("3");
    // Widens the page to 365 points, so the picture shows about a year of days.
    out->tables->pageBar->setValue(365);
    shoot("output_table_and_time_series.png");
    out->tables->monthlyAction->trigger();
    out->tables->xColumnEdit->setText("2");
    out->tables->traceEdits[0]->setText("3");
    out->statistics->typeCurvesCheck->setChecked(true);
    out->statistics->rfroCurveAction->trigger();
    QTest::mouseClick(out->tables->plotXyButton, Qt::LeftButton);
    shoot("output_xy_type_curve.png");
    out->statistics->rfroCurveAction->trigger();
    // Returns to time as X and to column 2 as the first trace, so the statistics picture is not
    // made with the XY plot's choices.
    out->tables->xColumnEdit->setText("1");
    out->tables->traceEdits[0]->setText("2");
    QTest::mouseClick(out->tables->statisticsButton, Qt::LeftButton);
    shoot("output_period_statistics.png");
    out->tables->dailyAction->trigger();
    QTest::mouseClick(out->tables->frequencyButton, Qt::LeftButton);
    QTest::mouseClick(out->statistics->spellChecks[1], Qt::LeftButton);
    QTest::mouseClick(out->statistics->calculateSpellsButton, Qt::LeftButton);
    shoot("output_daily_statistics.png");
    out->summaries->waterSummaryAction->trigger();
    shoot("output_water_summary.png");
    out->summaries->providerCostAction->trigger();
    shoot("output_provider_costs.png");
    out->summaries->powerNodeAction->trigger();
    shoot("output_power_nodes.png");
}

}  // namespace
}  // namespace hmtest
