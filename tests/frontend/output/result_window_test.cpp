// The output window's result views driven as a person drives them: the menu loaders, the
// trace edits and labels, the chart's page, axis sides, arrows and bar, the XY plot with its
// type curve and presets, the month grid, the statistics pages, the summaries, the exports
// and the layout.

#include <QAction>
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
#include "platform/qt/string_grid.h"
#include "support/continuity_audit.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

std::string resultFile(const char* kind, const char* word, int rows, const std::string& (*date)(int, std::string&),
                       const char* codes = "19,19") {
    std::string text = std::string("HollowmereOutput\r\n") + kind + "\r\n3\r\n" + word + ",1_NodeRain,2_Store\r\nunits," + codes + "\r\n";
    std::string scratch;
    for (int r = 0; r < rows; ++r)
        text += date(r, scratch) + "," + std::to_string(r + 1) + ".5, " + std::to_string(1000 * (r % 7)) + ",\r\n";
    return text;
}

const std::string& monthDate(int r, std::string& s) {
    s = std::to_string(r % 12 + 1) + "-" + std::to_string(1990 + r / 12);
    return s;
}
const std::string& dayDate(int r, std::string& s) {
    s = std::to_string(r % 28 + 1) + "-" + std::to_string(r / 28 % 12 + 1) + "-" + std::to_string(1990 + r / 336);
    return s;
}
const std::string& yearDate(int r, std::string& s) {
    s = std::to_string(1990 + r);
    return s;
}

class FrontendResultWindow : public ProjectTest {
protected:
    // The output window alone, or the whole front end for a test of what passes between it
    // and the other windows.
    fs::path openProject(bool wholeFrontEnd = false) {
        project_ = addProject("frontend/open_project", "P");
        if (wholeFrontEnd)
            start();
        else
            startOutputOnly();
        openExisting("P");
        messages_.texts.clear();
        out = outputWindow;
        out->tables->chooseSavePath = [this](const std::string&, const std::string&) { return savePath_; };
        return project_;
    }
    void write(const char* name, const std::string& text) { writeFile(project_ / name, text); }
    std::vector<QPointF> trace(int k) const { return out->tables->Chart3->points(k); }

    hm::fe::OutputWindow* out = nullptr;
    fs::path project_;
    std::string savePath_;
};

TEST_F(FrontendResultWindow, MenuLoadsPageSizesAndFailures) {
    openProject();
    struct Case {
        const char* file;
        std::string text;
        QAction* hm::fe::ResultTables::*menu;
        int rows;
        const char* graphLength;
        bool annualBar;
    };
    const Case cases[] = {
        {"amonthly.csv", resultFile("MonthlyOutput", "month", 3, monthDate), &hm::fe::ResultTables::Monthly1, 3, "20", false},
        {"amonthly.csv", resultFile("MonthlyOutput", "month", 130, monthDate), &hm::fe::ResultTables::Monthly1, 130, "120", false},
        {"adaily.csv", resultFile("DailyOutput", "day", 3000, dayDate), &hm::fe::ResultTables::Daily1, 3000, "2000", false},
        {"aannual.csv", resultFile("AnnualOutput", "year", 25, yearDate), &hm::fe::ResultTables::Annual1, 25, "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::to_string(c.rows));
        write(c.file, c.text);
        (out->tables->*c.menu)->trigger();
        EXPECT_TRUE(messages_.texts.empty());
        EXPECT_EQ(out->tables->Edatapoints->text().toInt(), c.rows);
        EXPECT_EQ(out->tables->StringGrid1->rowCount(), c.rows);
        EXPECT_EQ(out->tables->StringGrid1->colCount(), 4);
        EXPECT_EQ(out->tables->Egraphlen->text().toStdString(), c.graphLength);
        EXPECT_EQ(out->tables->TBannual->isVisibleTo(out), c.annualBar);
        EXPECT_EQ(out->tables->StringGrid6->cellText(2, 1), "1_NodeRain");
        EXPECT_EQ(out->tables->StringGrid1->cellText(2, 0), "1.500");
        EXPECT_EQ(out->tables->Ltrace[0]->text(), "1_NodeRain");
        EXPECT_EQ(trace(0).size(), static_cast<std::size_t>(std::min(c.rows, out->tables->Egraphlen->text().toInt())));
        EXPECT_TRUE(out->tables->Bstats->isEnabled());
        EXPECT_TRUE(out->tables->Bdailyststs->isEnabled());
    }
    // A new project's stub and a missing file: reported, both grids cleared, nothing ended.
    write("aannual.csv", "HollowmereOutput\r\n");
    out->tables->Annual1->trigger();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "No results in - " + (project_ / "aannual.csv").string());
    EXPECT_EQ(out->tables->StringGrid1->rowCount(), 0);
    EXPECT_EQ(out->tables->StringGrid6->colCount(), 0);
    EXPECT_TRUE(trace(0).empty());
    EXPECT_FALSE(out->tables->Bstats->isEnabled());
    fs::remove(project_ / "ahourly.csv");
    out->tables->Hourly1->trigger();
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "ahourly.csv").string());
    EXPECT_EQ(programEnds_, 0);
}

TEST_F(FrontendResultWindow, ColumnCaptionsNameTheColumnsOfTheTableLoaded) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 30, dayDate));
    out->tables->Daily1->trigger();
    out->tables->Extitle->setText("3");
    out->tables->Etrace[1]->setText("3");
    EXPECT_EQ(out->tables->Lxtitle->text(), "2_Store");
    // The next run's results name their columns otherwise.
    std::string next = resultFile("DailyOutput", "day", 30, dayDate);
    next.replace(next.find("2_Store"), 7, "2_Weir");
    write("adaily.csv", next);
    out->tables->Daily1->trigger();
    EXPECT_EQ(out->tables->Lxtitle->text(), "2_Weir");
    EXPECT_EQ(out->tables->Ltrace[1]->text(), "2_Weir");
    out->tables->Extitle->setText("1");
    out->tables->Daily1->trigger();
    EXPECT_EQ(out->tables->Lxtitle->text(), "time series");
}

TEST_F(FrontendResultWindow, AnotherProjectClearsTheResultViews) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 30, dayDate));
    out->tables->Daily1->trigger();
    ASSERT_EQ(out->tables->StringGrid1->rowCount(), 30);
    ASSERT_FALSE(trace(0).empty());
    out->summaries->SGtotsum->setRowCount(3);
    out->summaries->SGtotsum->setCellText(1, 2, "Dam1-Reservoir");
    addProject("frontend/open_project", "Q");
    openExisting("Q");
    EXPECT_EQ(out->tables->StringGrid1->rowCount(), 0);
    EXPECT_EQ(out->tables->StringGrid6->colCount(), 0);
    EXPECT_EQ(out->tables->Edatapoints->text(), "0");
    EXPECT_TRUE(trace(0).empty());
    EXPECT_EQ(out->summaries->SGtotsum->rowCount(), 0);
    EXPECT_FALSE(out->tables->Bstats->isEnabled());
}

TEST_F(FrontendResultWindow, TraceEditsLabelsAndPaging) {
    openProject();
    write("adaily.csv", resultFile("DailyOutput", "day", 365, dayDate));
    out->tables->Daily1->trigger();
    out->tables->Etrace[1]->setText("7,");
    EXPECT_EQ(out->tables->Etrace[1]->text(), "7");
    EXPECT_EQ(out->tables->Ltrace[1]->text(), "");  // no such column
    out->tables->Etrace[1]->setText("abc");
    EXPECT_EQ(out->tables->Etrace[1]->text(), "0");
    out->tables->Etrace[1]->setText("3");
    EXPECT_EQ(out->tables->Ltrace[1]->text(), "2_Store");
    out->tables->Extitle->setText("3");
    EXPECT_EQ(out->tables->Lxtitle->text(), "2_Store");
    out->tables->Extitle->setText("1");

    // 365 rows, 100 points: a click on row 300 plots rows 265 to 364 at X 0 to 99.
    out->tables->TBmonthly->setValue(100);
    out->tables->StringGrid1Click(300);
    EXPECT_EQ(out->tables->StringGrid1->tag(), 300);
    std::vector<QPointF> blue = trace(0);
    ASSERT_EQ(blue.size(), 100u);
    EXPECT_DOUBLE_EQ(blue.front().x(), 0.0);
    EXPECT_DOUBLE_EQ(blue.front().y(), 266.5);
    EXPECT_DOUBLE_EQ(blue.back().y(), 365.5);
    EXPECT_EQ(trace(1).size(), 100u);  // the red trace: column 3
    EXPECT_TRUE(trace(2).empty());
    out->tables->TBmonthly->setValue(200);
    EXPECT_EQ(out->tables->Egraphlen->text(), "200");
    EXPECT_DOUBLE_EQ(trace(0).front().y(), 166.5);
    // "1" plots no blue trace.
    out->tables->Etrace[0]->setText("1");
    QTest::mouseClick(out->tables->BitBtn12n, Qt::LeftButton);
    EXPECT_TRUE(trace(0).empty());
}

TEST_F(FrontendResultWindow, AxisSidesArrowsAndBarBoxes) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 60, monthDate));
    out->tables->Monthly1->trigger();
    QTest::mouseClick(out->tables->Ltaxis[0], Qt::LeftButton);
    EXPECT_EQ(out->tables->Ltaxis[0]->text(), "  R");
    EXPECT_EQ(out->tables->Chart3->seriesAxis(0), hm::AxisSide::Right);
    EXPECT_TRUE(out->tables->arrows[2]->isVisibleTo(out));
    EXPECT_TRUE(out->tables->CBautoyr->isEnabled());
    QTest::mouseClick(out->tables->Ltaxis[0], Qt::LeftButton);
    EXPECT_EQ(out->tables->Ltaxis[0]->text(), "  L");
    EXPECT_FALSE(out->tables->arrows[2]->isVisibleTo(out));
    EXPECT_FALSE(out->tables->CBlog2->isEnabled());

    // "h=>", then a press on the chart records the value at that height.
    out->resize(1200, 900);
    out->show();
    QTest::mouseClick(out->tables->arrows[0], Qt::LeftButton);
    EXPECT_EQ(out->tables->pendingLimit, 1);
    const QPoint at(out->tables->Chart3->width() / 2, out->tables->Chart3->height() / 3);
    const int expected = static_cast<int>(out->tables->Chart3->valueAt(at, hm::AxisSide::Left).y());
    QTest::mousePress(out->tables->Chart3->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(out->axes->Eymaximum->text().toInt(), expected);
    EXPECT_EQ(out->tables->recordedLimits[0], expected);
    EXPECT_EQ(out->tables->arrows[0]->y(), at.y() - 10);
    EXPECT_EQ(out->tables->pendingLimit, 0);

    // Unticking "Auto Y" applies the recorded range; "redraw" sends the arrows home.
    QTest::mouseClick(out->tables->CBautoyleft, Qt::LeftButton);
    EXPECT_FALSE(out->tables->Chart3->axis(hm::AxisSide::Left).automatic);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMaximum(hm::AxisSide::Left), expected);
    QTest::mouseClick(out->tables->BBcht3redraw, Qt::LeftButton);
    EXPECT_EQ(out->tables->arrows[0]->y(), out->tables->arrowHome[0]);
    // A maximum below its minimum is swapped, not refused.
    out->tables->recordedLimits[0] = 2;
    out->tables->recordedLimits[1] = 10;
    QTest::mouseClick(out->tables->BBcht3redraw, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMinimum(hm::AxisSide::Left), 2.0);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMaximum(hm::AxisSide::Left), 10.0);

    // Log scale: accepted on positive values, refused with a message on negative ones.
    QTest::mouseClick(out->tables->CBlog, Qt::LeftButton);
    EXPECT_TRUE(out->tables->Chart3->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_TRUE(out->tables->CBlog->isChecked());
    QTest::mouseClick(out->tables->CBlog, Qt::LeftButton);
    EXPECT_FALSE(out->tables->Chart3->axis(hm::AxisSide::Left).logarithmic);
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n2\r\nmonth,1_a\r\nunits,05\r\n1-1990,-1,\r\n2-1990,3,\r\n");
    out->tables->Monthly1->trigger();
    messages_.texts.clear();
    QTest::mouseClick(out->tables->CBlog, Qt::LeftButton);
    EXPECT_FALSE(out->tables->Chart3->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->tables->CBlog->isChecked());
    ASSERT_EQ(messages_.texts.size(), 1u);
}

TEST_F(FrontendResultWindow, XyPlotTypeCurvePresetsAndMonthMask) {
    openProject();
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n4\r\nmonth,1_Rain,2_Flow,3_Other\r\nunits,19,19,19\r\n"
                          "1-1990,100,1,5,\r\n2-1990,420,2,6,\r\n3-1990,190,3,\r\n");
    out->tables->Monthly1->trigger();
    out->tables->Extitle->setText("2");
    out->tables->Etrace[0]->setText("3");
    out->tables->Etrace[1]->setText("0");
    out->statistics->CBtypecurves->setChecked(true);
    out->statistics->Edit14->setText("190");
    out->statistics->Edit15->setText("230");
    QTest::mouseClick(out->tables->BBplotxy, Qt::LeftButton);
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    EXPECT_TRUE(out->statistics->Chart2->isVisibleTo(out));
    EXPECT_EQ(out->statistics->Chart2->points(2).size(), 3u);  // blue points: one per row
    EXPECT_TRUE(out->statistics->Chart2->points(0).empty());   // no red trace
    std::vector<QPointF> curve = out->statistics->Chart2->points(3);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_DOUBLE_EQ(curve[0].x(), 100.0);  // ascending X
    EXPECT_DOUBLE_EQ(curve[0].y(), 0.0);
    EXPECT_DOUBLE_EQ(curve[1].y(), 0.0);    // P = F1
    EXPECT_NEAR(curve[2].y(), 230 - 230 * std::tanh(1.0), 1e-3);
    EXPECT_TRUE(out->axes->sizeBoxes[1]->isChecked());
    // A red trace over a short row: one "Null found in list" for the whole plot.
    out->tables->Etrace[1]->setText("4");
    QTest::mouseClick(out->tables->BBplotxy, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Chart2->points(0).size(), 3u);
    EXPECT_EQ(std::count(messages_.texts.begin(), messages_.texts.end(), "Null found in list"), 1);
    // F2 of 0: the curve is the loss line, never undefined.
    out->statistics->Edit15->setText("0");
    QTest::mouseClick(out->tables->BBplotxy, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->statistics->Chart2->points(3)[2].y(), 230.0);
    // X column 1: "Plot XY graph" does nothing, and the XY chart is hidden.
    out->tables->Extitle->setText("1");
    EXPECT_FALSE(out->statistics->Chart2->isVisibleTo(out));

    out->statistics->UpDown7->setValue(6);
    EXPECT_EQ(out->statistics->Edit16->text(), "Little Para");
    EXPECT_EQ(out->statistics->Edit14->text(), "100");
    EXPECT_EQ(out->statistics->Edit15->text(), "410");

    out->statistics->SGrfseasonClick(0);
    out->statistics->SGrfseasonClick(1);
    out->statistics->SGrfseasonClick(3);
    EXPECT_EQ(out->statistics->Ewinterdef->text(), "5");
    EXPECT_EQ(out->statistics->cell(0, 0), "0");
    EXPECT_EQ(out->statistics->cell(3, 0), "1");
    QTest::mouseClick(out->statistics->Button1, Qt::LeftButton);
    EXPECT_EQ(linesOf(project_ / "projectmeta.txt").at(6), "5");
    out->statistics->SGrfseasonClick(3);
    EXPECT_EQ(out->statistics->Ewinterdef->text(), "1");
    out->statistics->SGrfseasonClick(0);
    EXPECT_EQ(out->statistics->Ewinterdef->text(), "0");
    EXPECT_EQ(out->statistics->cell(0, 0), "1");
}

TEST_F(FrontendResultWindow, StatisticsOfTwoTracesOnTheGrid) {
    openProject();
    // Used rows (2,1), (4,3), (6,5): the figures worked in the function tests.
    write("amonthly.csv", "HollowmereOutput\r\nMonthlyOutput\r\n3\r\nmonth,1_a,2_b\r\nunits,19,19\r\n"
                          "1-1990,2,1,\r\n2-1990,4,3,\r\n3-1990,6,5,\r\n4-1990,8,0,\r\n");
    out->tables->Monthly1->trigger();
    out->tables->Etrace[1]->setText("3");
    QTest::mouseClick(out->tables->Bstats, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Ltimestep->text(), "monthly");
    EXPECT_EQ(out->statistics->Edit18->text(), "3");
    EXPECT_EQ(out->statistics->Edit27->text(), "4.000");
    EXPECT_EQ(out->statistics->Ersquare->text(), "1.000");
    EXPECT_EQ(out->statistics->Ecoeeff->text(), "0.625");
    EXPECT_EQ(out->statistics->Etvol->text(), "33.333");
    EXPECT_TRUE(out->statistics->PageControl1->isVisibleTo(out));
    EXPECT_EQ(out->statistics->PageControl1->currentWidget(), out->statistics->TabSheet4);
    EXPECT_TRUE(out->statistics->Pchart4->isVisibleTo(out));
    EXPECT_EQ(out->statistics->Chart4->bars(0).size(), 12u);
    EXPECT_EQ(out->statistics->Chart2->points(3).size(), 3u);  // ranked exceedance of the first set
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    // Without a second set: "na" where it does not apply.
    out->tables->Etrace[1]->setText("0");
    QTest::mouseClick(out->tables->Bstats, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Edit29->text(), "na");
    EXPECT_EQ(out->statistics->Lunitact->text(), "na");
    EXPECT_EQ(out->statistics->Edit18->text(), "4");
}

TEST_F(FrontendResultWindow, DailyPageOptionsAndModes) {
    openProject();
    // The first set: spells of 7 days ended by 3 days below the threshold; one year closed.
    std::string daily = "HollowmereOutput\r\nDailyOutput\r\n3\r\nday,1_a,2_b\r\nunits,19,19\r\n";
    std::string date;
    for (int r = 0; r < 700; ++r)
        daily += dayDate(r, date) + "," + (r % 10 < 7 ? "5" : "0") + "," + std::to_string(r % 3) + ",\r\n";
    write("adaily.csv", daily);
    out->tables->Daily1->trigger();
    out->runControl->Ereclength->setText("1");
    out->tables->Etrace[1]->setText("3");
    QTest::mouseClick(out->tables->Bdailyststs, Qt::LeftButton);
    EXPECT_EQ(out->statistics->PageControl1->currentWidget(), out->statistics->TSdailystats);
    EXPECT_FALSE(out->statistics->PageControl1->isTabVisible(out->statistics->PageControl1->indexOf(out->statistics->TabSheet4)));

    auto checked = [this] {
        std::string s;
        for (QCheckBox* b : out->statistics->CB) s += b->isChecked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(checked(), "100000000");
    QTest::mouseClick(out->statistics->CB[7], Qt::LeftButton);
    EXPECT_EQ(checked(), "000100010");
    QTest::mouseClick(out->statistics->CB[8], Qt::LeftButton);
    EXPECT_EQ(checked(), "000000011");
    QTest::mouseClick(out->statistics->CB[6], Qt::LeftButton);
    EXPECT_EQ(checked(), "000000100");
    QTest::mouseClick(out->statistics->CB[6], Qt::LeftButton);  // a checked box stays checked
    EXPECT_EQ(checked(), "000000100");
    QTest::mouseClick(out->statistics->RB2, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->aboveThreshold);
    QTest::mouseClick(out->statistics->RB1, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->aboveThreshold);

    // Exceedance: the chart and the four averages.
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->Chart2->isVisibleTo(out));
    EXPECT_FALSE(out->statistics->Chart2->points(3).empty());
    EXPECT_NE(out->statistics->EAvespellm->text(), "0");
    EXPECT_NE(out->statistics->EDaymod->text(), "0");
    EXPECT_FALSE(out->statistics->Chart2->axis(hm::AxisSide::Bottom).logarithmic);
    // Annual series: one value per closed year (two years read, the last never closed).
    QTest::mouseClick(out->statistics->CB[0], Qt::LeftButton);
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->Chart2->axis(hm::AxisSide::Bottom).logarithmic);
    EXPECT_TRUE(out->axes->CBlogx->isChecked());
    EXPECT_EQ(out->statistics->Chart2->points(3).size(), 1u);
    EXPECT_EQ(out->statistics->Chart2->points(1).size(), 1u);
    // Annual time series of days: points, one per closed year.
    QTest::mouseClick(out->statistics->CB[3], Qt::LeftButton);
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Chart2->points(2).size(), 1u);
    EXPECT_DOUBLE_EQ(out->statistics->Chart2->points(2)[0].x(), 1990.0);
    EXPECT_EQ(out->statistics->EAvespellm->text(), "0");

    // The month grid: a month with All on turns All off.
    out->statistics->SGseason2Click(2);
    EXPECT_EQ(out->statistics->SGseason2->item(0, 0)->text(), "0");
    EXPECT_EQ(out->statistics->SGseason2->item(0, 2)->text(), "1");
    out->statistics->SGseason2Click(0);
    EXPECT_EQ(out->statistics->SGseason2->item(0, 0)->text(), "1");
    EXPECT_EQ(out->statistics->SGseason2->item(0, 2)->text(), "0");
}

TEST_F(FrontendResultWindow, AxisPanelServesEitherChart) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 24, monthDate));
    out->resize(1200, 900);
    out->show();
    out->tables->Monthly1->trigger();
    out->tables->Extitle->setText("3");
    QTest::mouseClick(out->tables->BBplotxy, Qt::LeftButton);
    QTest::mousePress(out->statistics->Chart2->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::Xy);
    EXPECT_TRUE(out->axes->Panelgraf->isVisibleTo(out));
    // Left "Log" on the XY chart; the right "Log" only unticks its "Linear" and ticks itself.
    QTest::mouseClick(out->axes->CBlogy1, Qt::LeftButton);
    EXPECT_TRUE(out->statistics->Chart2->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->axes->CBliny1->isChecked());
    QTest::mouseClick(out->axes->CBlogy2, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->Chart2->axis(hm::AxisSide::Right).logarithmic);
    EXPECT_TRUE(out->axes->CBlogy2->isChecked());
    EXPECT_FALSE(out->axes->CBliny2->isChecked());
    QTest::mouseClick(out->axes->CBliny1, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->Chart2->axis(hm::AxisSide::Left).logarithmic);
    EXPECT_FALSE(out->axes->CBlogy1->isChecked());

    // The time-series chart's panel: no X row, no size boxes; "Large" only unticks the others.
    out->tables->Extitle->setText("1");
    QTest::mousePress(out->tables->Chart3->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(out->state->activeChart, hm::fe::ActiveChart::TimeSeries);
    EXPECT_FALSE(out->axes->CBautox->isEnabled());
    EXPECT_FALSE(out->axes->sizeBoxes[0]->isEnabled());
    EXPECT_EQ(out->axes->Lrhsmax->text(), "Right Y max");
    out->axes->sizeBoxes[0]->setEnabled(true);
    QTest::mouseClick(out->axes->sizeBoxes[0], Qt::LeftButton);
    EXPECT_TRUE(out->axes->sizeBoxes[0]->isChecked());
    EXPECT_FALSE(out->axes->sizeBoxes[1]->isChecked());
    EXPECT_FALSE(out->axes->Panelgraf->isVisibleTo(out));

    // The ticked left "Automatic" pressed with a maximum below the minimum: from the minimum
    // to the largest plotted value.
    out->axes->Eymaximum->setText("50");
    out->axes->Eyminimum->setText("80");
    const double largest = out->tables->Chart3->axisMaximum(hm::AxisSide::Left);
    QTest::mouseClick(out->axes->CBautoy1, Qt::LeftButton);
    EXPECT_FALSE(out->tables->Chart3->axis(hm::AxisSide::Left).automatic);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMinimum(hm::AxisSide::Left), std::min(80.0, largest));
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMaximum(hm::AxisSide::Left), std::max(80.0, largest));
    // "Apply" with the same edits: the minimum becomes the maximum less one.
    QTest::mousePress(out->tables->Chart3->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseClick(out->axes->BitBtn1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMinimum(hm::AxisSide::Left), 49.0);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMaximum(hm::AxisSide::Left), 50.0);
    EXPECT_FALSE(out->axes->Panelgraf->isVisibleTo(out));
}

TEST_F(FrontendResultWindow, AxisPanelIncrementsSetTheTickSteps) {
    openProject();
    write("amonthly.csv", resultFile("MonthlyOutput", "month", 24, monthDate));
    out->resize(1200, 900);
    out->show();
    out->tables->Monthly1->trigger();
    QTest::mousePress(out->tables->Chart3->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    struct Case {
        const char *max, *min, *inc;
        double step;  // 0: the chart chooses its ticks
    };
    const Case cases[] = {
        {"100", "0", "10", 10.0},
        {"100", "0", "0", 0.0},
        {"100", "0", "-5", 0.0},
        {"1000000", "0", "1", 0.0},  // a million ticks would not be drawn
        {"50", "80", "2", 2.0},      // the minimum lowered below the maximum
    };
    // Left axis from Eyinc; the bottom axis, its box unticked, from Exinc.
    out->axes->CBautox->setEnabled(true);
    QTest::mouseClick(out->axes->CBautoy1, Qt::LeftButton);
    QTest::mouseClick(out->axes->CBautox, Qt::LeftButton);
    ASSERT_FALSE(out->axes->CBautoy1->isChecked());
    ASSERT_FALSE(out->axes->CBautox->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.max) + " " + c.min + " " + c.inc);
        out->axes->Eymaximum->setText(c.max);
        out->axes->Eyminimum->setText(c.min);
        out->axes->Eyinc->setText(c.inc);
        out->axes->Exmaximum->setText(c.max);
        out->axes->Exminimum->setText(c.min);
        out->axes->Exinc->setText(c.inc);
        QTest::mousePress(out->tables->Chart3->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QTest::mouseClick(out->axes->BitBtn1, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(out->tables->Chart3->axisTickStep(hm::AxisSide::Left), c.step);
        EXPECT_DOUBLE_EQ(out->tables->Chart3->axisTickStep(hm::AxisSide::Bottom), c.step);
        EXPECT_DOUBLE_EQ(out->tables->Chart3->axisMaximum(hm::AxisSide::Left), std::atof(c.max));
    }
    // An automatic axis draws the chart's own ticks.
    QTest::mouseClick(out->axes->CBautoy1, Qt::LeftButton);
    QTest::mousePress(out->tables->Chart3->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseClick(out->axes->BitBtn1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(out->tables->Chart3->axisTickStep(hm::AxisSide::Left), 0.0);
}

TEST_F(FrontendResultWindow, HourlyCountLabelBaseflowPanelHelpAndEditorClosing) {
    openProject(true);
    // The hourly table shows line 3 of its file in Label4; a file whose head counts one
    // column shows the dates only.
    write("ahourly.csv", "HollowmereOutput\r\nHourlyOutput\r\n1\r\nhour\r\nunits\r\n1-1-1990 h 0,2.5,\r\n1-1-1990 h 1,3.5,\r\n");
    out->tables->Hourly1->trigger();
    EXPECT_EQ(out->tables->Label4->text(), "1");
    EXPECT_EQ(out->tables->StringGrid1->colCount(), 2);
    EXPECT_EQ(out->tables->Edatapoints->text(), "2");
    write("ahourly.csv", "HollowmereOutput\r\nHourlyOutput\r\n3\r\nhour,1_NodeRain,2_Store\r\nunits,05,11\r\n1-1-1990 h 0,2.50,7.0,\r\n");
    out->tables->Hourly1->trigger();
    EXPECT_EQ(out->tables->Label4->text(), "3");
    EXPECT_EQ(out->tables->StringGrid1->colCount(), 4);
    EXPECT_EQ(out->tables->StringGrid6->cellText(3, 1), "2_Store");
    fs::remove(project_ / "ahourly.csv");
    out->tables->Hourly1->trigger();
    EXPECT_EQ(out->tables->Label4->text(), "");
    messages_.texts.clear();

    // The baseflow panel is built but closed: its menu entry hidden and disabled.
    ASSERT_NE(out->statistics->PanelStat, nullptr);
    EXPECT_FALSE(out->statistics->PanelStat->isVisibleTo(out));
    EXPECT_FALSE(out->statistics->StatisticalParameters2->isVisible());
    EXPECT_FALSE(out->statistics->StatisticalParameters2->isEnabled());
    out->statistics->StatisticalParameters2->trigger();
    EXPECT_FALSE(out->statistics->PanelStat->isVisibleTo(out));
    out->statistics->StatisticalParameters2Click();
    EXPECT_TRUE(out->statistics->PanelStat->isVisibleTo(out));
    EXPECT_EQ(out->statistics->PanelStat->pos(), QPoint(328, 4));
    EXPECT_EQ(out->statistics->ELandH->text(), "0.925");
    EXPECT_EQ(out->statistics->EYears->text(), "10");
    EXPECT_TRUE(out->statistics->CBbaseselect->isChecked());
    EXPECT_FALSE(out->statistics->CBbasecalib->isChecked());
    QTest::mouseClick(out->statistics->Blynehollick, Qt::LeftButton);
    EXPECT_EQ(out->statistics->EBFImod->text(), "calculated");
    EXPECT_TRUE(messages_.texts.empty());
    QTest::mouseClick(out->statistics->PanelStat->findChild<QPushButton*>("Bclosestat"), Qt::LeftButton);
    EXPECT_FALSE(out->statistics->PanelStat->isVisibleTo(out));

    // "?" on the provider cost page shows the power summary topic.
    write("elecsummary.csv", "Hollowmere-e Output\r\nElectricalSummary\r\n\r\n");
    out->summaries->powercost1->trigger();
    QTest::mouseClick(out->summaries->BBhelp31, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Power Summary"));

    // The output window coming to the front closes the node editor.
    nodeEditor->show();
    out->show();
    out->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(out));
    EXPECT_FALSE(nodeEditor->isVisible());
}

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

TEST_F(FrontendResultWindow, SummariesPagesAndColours) {
    openProject();
    write("elecsummary.csv", summaryFile("ElectricalSummary", 3, 14));
    out->summaries->powercost1->trigger();
    EXPECT_TRUE(out->summaries->Pelecsummary->isVisibleTo(out));
    EXPECT_EQ(out->summaries->Epages->text(), "3");
    EXPECT_EQ(out->summaries->Lpowerviewed->text(), " Node- 1   Node1");
    EXPECT_EQ(out->findChild<QLineEdit*>("Esumpowused")->text(), "102.0");
    out->summaries->Ecompnode->setText("9");
    out->summaries->UDpagesClick();
    EXPECT_EQ(out->summaries->Ecompnode->text(), "3");
    EXPECT_EQ(out->summaries->Lpowerviewed->text(), " Node- 3   Node3");
    EXPECT_EQ(out->summaries->SGpowercost->cellText(0, 14), "Annual");

    write("powersummary.csv", summaryFile("PowerSummary", 2, 16));
    out->summaries->powereff->trigger();
    EXPECT_EQ(out->summaries->Epages2->text(), "2");
    EXPECT_FALSE(out->summaries->PCelecsummary->isTabVisible(out->summaries->PCelecsummary->indexOf(out->summaries->TSpowercost)));
    EXPECT_EQ(out->findChild<QLineEdit*>("Enrgsought")->text(), "102.0");
    EXPECT_EQ(out->findChild<QLabel*>("Lnrg1")->text(), "kW/year");
    out->summaries->UDpages2->setValue(2);
    EXPECT_EQ(out->summaries->Lpowerviewed->text(), " Node- 2   Node2");
    // A file without a complete block clears the page: no other node's figures stay.
    write("powersummary.csv", summaryFile("PowerSummary", 0, 16));
    out->summaries->powereff->trigger();
    EXPECT_EQ(out->summaries->Epages2->text(), "0");
    EXPECT_EQ(out->summaries->Lpowerviewed->text(), "");
    EXPECT_EQ(out->findChild<QLineEdit*>("Enrgsought")->text(), "");
    fs::remove(project_ / "elecsummary.csv");
    out->summaries->powercost1->trigger();
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "elecsummary.csv").string());
    EXPECT_EQ(programEnds_, 0);

    out->summaries->WaterSupplySummary1->trigger();
    EXPECT_TRUE(out->summaries->SGtotsum->isVisibleTo(out));
    EXPECT_FALSE(out->tables->StringGrid1->isVisibleTo(out));
    struct Colour {
        int column, row;
        QColor background;
    };
    const Colour colours[] = {{1, 0, Qt::white},           {1, 1, Qt::white},         {1, 2, QColor(188, 220, 245)},
                              {0, 5, QColor(188, 220, 245)}, {2, 3, QColor(255, 119, 117)}, {11, 0, QColor(255, 119, 117)},
                              {12, 4, QColor(255, 255, 136)}, {16, 2, QColor(128, 255, 128)}, {17, 2, QColor(188, 220, 245)}};
    for (const Colour& c : colours)
        EXPECT_EQ(hm::fe::WaterSummaryCellColours(c.column, c.row).background, c.background) << c.column << "," << c.row;
}

TEST_F(FrontendResultWindow, ExportsWrittenAtomicallyOrRefused) {
    openProject();
    write("aannual.csv", "HollowmereOutput\r\nAnnualOutput\r\n3\r\nyear,1_a,2_b\r\nunits,21,19\r\n1990,2.5,4000,\r\n");
    write("adaily.csv", resultFile("DailyOutput", "day", 3, dayDate, "11,19"));
    savePath_ = (project_ / "out.csv").string();
    out->tables->Annual3->trigger();
    EXPECT_EQ(readFile(project_ / "out.csv"), "HollowmereOutput\r\nyear,1_a,2_b\r\nunits,tonnes,unknown\r\n1990,2.5000,4000.0000\r\n");
    out->tables->Dailycsv1->trigger();  // the target exists now
    EXPECT_EQ(messages_.texts.back(), "File already in use - " + savePath_);
    fs::remove(project_ / "amonthly.csv");
    savePath_ = (project_ / "m.csv").string();
    out->tables->Monthly3->trigger();
    EXPECT_FALSE(fs::exists(project_ / "m.csv"));
    EXPECT_EQ(messages_.texts.back(), "Cant open - " + (project_ / "amonthly.csv").string());

    out->tables->Daily1->trigger();
    savePath_ = (project_ / "day.flo").string();
    out->tables->Etrace[0]->setText("3");
    out->tables->calibration2->trigger();
    EXPECT_EQ(readFile(project_ / "day.flo"),
              "*calibrate daily 0.0000 code\r\n1,1,1990,0.0000,2\r\n2,1,1990,1000.00,2\r\n3,1,1990,2000.00,2\r\n");
    out->tables->Etrace[0]->setText("5");
    savePath_ = (project_ / "other.flo").string();
    out->tables->calibration2->trigger();
    EXPECT_FALSE(fs::exists(project_ / "other.flo"));
    EXPECT_EQ(messages_.texts.back(), "Column 5 is not in the daily results");
}

TEST(FrontendResultLayout, ScreensAndDensities) {
    using hm::fe::ComputeOutputLayout;
    const hm::fe::OutputLayout big = ComputeOutputLayout(1920, 1080, 96);
    EXPECT_EQ(big.window, QSize(1910, 1040));
    EXPECT_EQ(big.chart3, QRect(185, 470, 1700, 470));
    EXPECT_EQ(big.chartBar, QRect(185, 444, 940, 26));
    EXPECT_EQ(big.table.height(), 376);  // ends where the chart's bar begins
    EXPECT_EQ(big.waterSummary.height(), 460);
    EXPECT_EQ(big.xyChart, QRect(940, 4, 950, 444));
    EXPECT_EQ(big.monthlyBars.left(), 620);
    EXPECT_EQ(big.runoffSetBar, QRect(2, 950, 1213, 44));
    EXPECT_EQ(big.runoffEditWidth, 70);
    EXPECT_EQ(big.returnButton, QPoint(1725, 950));
    EXPECT_TRUE(big.returnButtonShown);
    const hm::fe::OutputLayout dense = ComputeOutputLayout(1920, 1080, 120);
    EXPECT_EQ(dense.window, QSize(1908, 1030));
    EXPECT_EQ(dense.chart3.height(), 453);
    EXPECT_EQ(dense.chart3.top(), 465);
    const hm::fe::OutputLayout small = ComputeOutputLayout(800, 600, 96);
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
            EXPECT_FALSE(l.table.intersects(l.chartBar)) << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_FALSE(l.chartBar.intersects(l.chart3)) << screen.width() << "x" << screen.height() << " " << dpi;
            EXPECT_GT(l.table.height(), 100);
        }
}

TEST_F(FrontendResultWindow, LayoutAppliedToTheWindow) {
    openProject();
    out->ApplyLayout(1920, 1080, 96);
    EXPECT_EQ(out->size(), QSize(1910, 1040));
    EXPECT_EQ(out->tables->Chart3->geometry(), QRect(185, 470, 1700, 470));
    EXPECT_EQ(out->tables->StringGrid1->geometry().height(), 376);
    EXPECT_EQ(out->tables->Pchart3axis->geometry(), QRect(185, 444, 940, 26));
    EXPECT_EQ(out->tables->arrows[3]->pos(), QPoint(1680, 420));
    EXPECT_FALSE(out->tables->BBrtos->isHidden());
    out->ApplyLayout(800, 600, 96);
    EXPECT_TRUE(out->tables->BBrtos->isHidden());
    EXPECT_EQ(out->tables->Pinputposn->y(), 210);
}

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

// The real engine on the shipped example (five years of catchment, store, junction, town
// and supply series): its tables load as the files hold them, in two unit choices; the
// statistics, spells and exports run on its output.
TEST_F(FrontendResultWindow, RealEngineOutputLoadsAnalysesAndExports) {
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    project_ = data_ / "example";
    // Hourly output for the run's second year.
    std::vector<std::string> meta = linesOf(project_ / "projectmeta.txt");
    meta[11] = "1991";
    writeLines(project_ / "projectmeta.txt", meta);
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    startOutputOnly();
    openExisting("example");
    out = outputWindow;
    out->tables->chooseSavePath = [this](const std::string&, const std::string&) { return savePath_; };
    out->runControl->RUN2->trigger();
    messages_.texts.clear();
    {
        const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, project_);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
    }

    // The hourly table: the engine's head names every column its rows carry.
    {
        const std::vector<std::string> lines = linesOf(project_ / "ahourly.csv");
        ASSERT_GT(lines.size(), 5u);
        const int n = hm::fe::TextToInt(lines[2]);
        ASSERT_GE(n, 3);
        out->tables->Hourly1->trigger();
        EXPECT_TRUE(messages_.texts.empty());
        EXPECT_EQ(out->tables->Label4->text().toStdString(), lines[2]);
        EXPECT_EQ(out->tables->StringGrid1->colCount(), n + 1);
        EXPECT_EQ(out->tables->StringGrid1->rowCount(), std::min(static_cast<int>(lines.size()) - 5, 37000));
        for (int c = 2; c <= n; ++c) EXPECT_EQ(out->tables->StringGrid6->cellText(c, 1), hm::fe::GetCsvField(lines[3], c));
        for (std::size_t row = 5; row < lines.size(); row += 997)
            EXPECT_EQ(hm::fe::SplitNumericFields(lines[row]).values.size(), static_cast<std::size_t>(n - 1)) << lines[row];
    }

    struct Table {
        const char* file;
        QAction* hm::fe::ResultTables::*menu;
    };
    const Table tables[] = {{"adaily.csv", &hm::fe::ResultTables::Daily1},
                            {"amonthly.csv", &hm::fe::ResultTables::Monthly1},
                            {"aannual.csv", &hm::fe::ResultTables::Annual1}};
    auto checkTables = [&] {
        for (const Table& t : tables) {
            SCOPED_TRACE(t.file);
            const std::vector<std::string> lines = linesOf(project_ / t.file);
            ASSERT_GT(lines.size(), 5u);
            const int n = hm::fe::TextToInt(lines[2]);
            ASSERT_GE(n, 3);
            (out->tables->*t.menu)->trigger();
            EXPECT_TRUE(messages_.texts.empty());
            EXPECT_EQ(out->tables->StringGrid1->colCount(), n + 1);
            EXPECT_EQ(out->tables->StringGrid1->rowCount(), static_cast<int>(lines.size()) - 5);
            for (int c = 2; c <= n; ++c) {
                EXPECT_EQ(out->tables->StringGrid6->cellText(c, 1), hm::fe::GetCsvField(lines[3], c));
                const int code = hm::fe::TextToInt(hm::fe::GetCsvField(lines[4], c));
                const hm::fe::ResultUnit unit = hm::fe::UnitFactorForCode(code, projectModel->unitTexts());
                EXPECT_EQ(out->tables->StringGrid6->cellText(c, 2), unit.name);
                for (std::size_t row : {std::size_t{5}, lines.size() / 2, lines.size() - 1}) {
                    const hm::fe::NumericFields fields = hm::fe::SplitNumericFields(lines[row]);
                    ASSERT_GE(fields.values.size(), static_cast<std::size_t>(c - 1));
                    EXPECT_EQ(out->tables->StringGrid1->cellText(c, static_cast<int>(row) - 5),
                              hm::fe::ResultValueText(fields.values[static_cast<std::size_t>(c - 2)] * unit.factor))
                        << "column " << c << " line " << row;
                }
            }
        }
    };
    checkTables();
    const std::string firstChoice = out->tables->StringGrid1->cellText(2, 0);
    // The other unit of every quantity that offers one.
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const hm::fe::UnitQuantity& uq = hm::fe::unitQuantities()[static_cast<std::size_t>(q)];
        if (uq.units.size() < 2) continue;
        const auto& now = projectModel->unitTexts()[static_cast<std::size_t>(q)];
        projectModel->setUnitTexts(q, now == uq.units[1] ? uq.units[0] : uq.units[1]);
    }
    checkTables();

    // The statistics of two traces and the spells on adaily.csv.
    const std::vector<std::string> daily = linesOf(project_ / "adaily.csv");
    out->tables->Daily1->trigger();
    out->tables->Etrace[0]->setText("2");
    out->tables->Etrace[1]->setText("3");
    QTest::mouseClick(out->tables->Bstats, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Ltimestep->text(), "daily");
    EXPECT_GT(out->statistics->Edit18->text().toInt(), 0);
    EXPECT_TRUE(out->statistics->Label3->text().startsWith("Statistics on "));
    for (QLineEdit* e : {out->statistics->Edit27, out->statistics->Edit28, out->statistics->Ersquare, out->statistics->Ecoeeff, out->statistics->Etvol}) {
        EXPECT_FALSE(e->text().contains("nan")) << e->objectName().toStdString();
        EXPECT_FALSE(e->text().contains("inf")) << e->objectName().toStdString();
    }
    const int years = hm::fe::TextToInt(hm::fe::bytes(out->runControl->Ereclength->text()));
    ASSERT_GT(years, 1);
    int yearChanges = 0;
    std::string lastYear;
    for (std::size_t l = 5; l < daily.size() && l < 5 + static_cast<std::size_t>(years) * 366; ++l) {
        const std::string date = daily[l].substr(0, daily[l].find(','));
        const std::string year = date.substr(date.size() - 4);
        if (!lastYear.empty() && year > lastYear) ++yearChanges;
        lastYear = year;
    }
    QTest::mouseClick(out->tables->Bdailyststs, Qt::LeftButton);
    QTest::mouseClick(out->statistics->CB[4], Qt::LeftButton);  // annual days above the threshold
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(out->statistics->Chart2->points(3).size(), static_cast<std::size_t>(yearChanges));  // the last year never closed
    QTest::mouseClick(out->statistics->CB[6], Qt::LeftButton);
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    EXPECT_FALSE(out->statistics->EAvespellm->text().contains("nan"));

    // Each .csv export has a row per data row.
    const std::pair<QAction* hm::fe::ResultTables::*, const char*> exports[] = {
        {&hm::fe::ResultTables::Annual3, "aannual.csv"},
        {&hm::fe::ResultTables::Monthly3, "amonthly.csv"},
        {&hm::fe::ResultTables::Dailycsv1, "adaily.csv"}};
    int k = 0;
    for (const auto& [menu, source] : exports) {
        savePath_ = (dir_.path() / ("export" + std::to_string(k++) + ".csv")).string();
        (out->tables->*menu)->trigger();
        const std::size_t head = std::string(source) == "amonthly.csv" ? 2 : 3;
        EXPECT_EQ(linesOf(savePath_).size(), linesOf(project_ / source).size() - 5 + head) << source;
    }
    EXPECT_EQ(programEnds_, 0);
    EXPECT_FALSE(firstChoice.empty());
}

// Renders the result views for scripts/screenshots.
TEST_F(FrontendResultWindow, FrontendScreenshotsResultViews) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    const fs::path shots = dir;
    fs::create_directories(shots);
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    project_ = data_ / "example";
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    start();
    openExisting("example");
    out = outputWindow;
    out->runControl->RUN2->trigger();
    out->ApplyLayout(1920, 1080, 96);
    out->show();
    auto shoot = [&](const char* name) { EXPECT_TRUE(out->grab().save(QString::fromStdString((shots / name).string()), "PNG")); };
    out->tables->Daily1->trigger();
    out->tables->Etrace[1]->setText("3");
    out->tables->TBmonthly->setValue(365);
    shoot("output_table_and_time_series.png");
    out->tables->Monthly1->trigger();
    out->tables->Extitle->setText("2");
    out->tables->Etrace[0]->setText("3");
    out->statistics->CBtypecurves->setChecked(true);
    out->statistics->RFROCurve1->trigger();
    QTest::mouseClick(out->tables->BBplotxy, Qt::LeftButton);
    shoot("output_xy_type_curve.png");
    out->statistics->RFROCurve1->trigger();
    out->tables->Extitle->setText("1");
    out->tables->Etrace[0]->setText("2");
    QTest::mouseClick(out->tables->Bstats, Qt::LeftButton);
    shoot("output_period_statistics.png");
    out->tables->Daily1->trigger();
    QTest::mouseClick(out->tables->Bdailyststs, Qt::LeftButton);
    QTest::mouseClick(out->statistics->CB[1], Qt::LeftButton);
    QTest::mouseClick(out->statistics->BitBtn5, Qt::LeftButton);
    shoot("output_daily_statistics.png");
    out->summaries->WaterSupplySummary1->trigger();
    shoot("output_water_summary.png");
    out->summaries->powercost1->trigger();
    shoot("output_provider_costs.png");
    out->summaries->powereff->trigger();
    shoot("output_power_nodes.png");
}

}  // namespace
}  // namespace hmtest
