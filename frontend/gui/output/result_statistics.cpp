// The output window's statistics pages (the statistics of two traces and the daily spell
// statistics), the XY plot with its rainfall-runoff type curves, and the RF/RO panel with
// the month mask.

#include "frontend/gui/output/result_statistics.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/letter_row.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/period_pairing.h"
#include "frontend/gui/output/result_file_lines.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/spell_statistics.h"
#include "frontend/gui/output/trace_statistics.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// Chart2's series: red points, red line, blue points, blue line.
constexpr int kRedPoints = 0, kRedLine = 1, kBluePoints = 2, kBlueLine = 3;

// Turns the curve points of the statistics code into the points the chart takes, in the same order
// and number.
std::vector<QPointF> qtPoints(const std::vector<CurvePoint>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const CurvePoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

// Puts both axes back on automatic scaling and the left one on a linear scale. The bottom axis is
// logarithmic afterwards only if bottomLog says so, so a caller that wants to keep the present
// scale has to read it first and pass it in, as plotXy does.
void setTitles(hm::Chart* chart, const QString& bottom, const QString& left, bool bottomLog) {
    hm::AxisSettings b = chart->axis(hm::AxisSide::Bottom);
    b.automatic = true;
    b.title = bottom;
    b.logarithmic = false;
    chart->setAxis(hm::AxisSide::Bottom, b);
    if (bottomLog) {
        b.logarithmic = true;
        chart->setAxis(hm::AxisSide::Bottom, b);
    }
    hm::AxisSettings l = chart->axis(hm::AxisSide::Left);
    l.automatic = true;
    l.logarithmic = false;
    l.title = left;
    chart->setAxis(hm::AxisSide::Left, l);
}

// Empties the series but does not remove them, so the fixed series indexes stay valid for the next
// setPoints. It goes by the chart's own series count and therefore also serves the monthly bar
// chart, which has two series instead of four.
void clearChart2(hm::Chart* chart) {
    for (int s = 0; s < chart->seriesCount(); ++s) chart->clearSeries(s);
}

// The three arrays are parallel: one index gives a name, its F1 and its F2. Index 2, for example,
// is jacob with 250 and 190. Their length of 8 is repeated in buildRfroPanel as the grid's row
// count and as the spin box range 0 to 7, so a new preset means changing all of them together.
constexpr std::array<const char*, 8> kPresetNames{"inverbrackie", "echunga", "jacob",       "first",
                                                  "lenswood",     "MtPleasant", "Little Para", "Input Own"};
constexpr std::array<int, 8> kPresetF1{190, 220, 250, 150, 80, 250, 100, 250};
constexpr std::array<int, 8> kPresetF2{230, 480, 190, 480, 480, 240, 410, 240};

}  // namespace

// Gives a number for every cell, so that a bad cell never shortens a series. A negative column
// gives 0 without a word, and an empty cell gives 0 with a message. The caller owns nullShown and
// keeps it through its whole loop, so a table with ten empty cells brings up one message and not
// ten.
double ResultStatistics::cellNumber(int column, int row, bool& nullShown) const {
    if (column < 0) return 0.0;
    const std::string text = state_.cellText(column, row);
    if (text.empty()) {
        if (!nullShown) showMessage("Null found in list");
        nullShown = true;
        return 0.0;
    }
    // Read as TextToFloatPlain reads it (its message on a text that is no number), kept in double.
    try {
        // The first reading is used for its check and its message, and a result of 0 ends here.
        // Only a text that gave another number is read again as double, because the float would
        // bring its rounding along: 0.1 would come back as 0.10000000149.
        if (TextToFloatPlain(text) == 0.0f) return 0.0;
        std::string_view t = TrimBlanks(text);
        t = hm::WithoutClosingSeparator(t);
        return hm::strToFloat(t);
    } catch (const hm::ConversionError&) {
        return 0.0;
    }
}

// Used wherever a request for the chart cannot be met. It empties the chart and its titles but
// neither shows nor hides it, so a caller that shows the chart anyway, such as plotXy, leaves an
// empty chart behind the message.
void ResultStatistics::refuseChart(const std::string& text) const {
    // The chart of an earlier request does not stay under the message as if it were this one's.
    clearChart2(xyChart);
    setTitles(xyChart, QString(), QString(), false);
    showMessage(text);
}

// On false the chart has already been emptied and the user told, so a caller has only to return.
// It checks against the columns of the table on screen; the daily statistics read a file instead
// and make their own check against that file's column count.
bool ResultStatistics::columnsInTable(std::initializer_list<int> columns) const {
    const std::optional<std::string> past =
        ColumnPastTheLast(state_.tableFile, state_.resultTable()->table().columnCount, columns);
    if (past) refuseChart(*past);
    return !past;
}

// The builders run before observeOtherParts and projectOpened is connected, because those handlers
// use the widget pointers without checking them. From then on the object works by signals:
// OutputState asks for a plot or a page, the handler reads the chosen trace columns from the
// state, and the result goes to the shared XY chart and the edits.
ResultStatistics::ResultStatistics(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    rfroCurveAction = outputAction(menus.additional, "RFROCurve1", "RFRO Curve");
    // The baseflow panel's entry is hidden and disabled, and nothing enables it.
    baseflowAction = outputAction(menus.additional, "StatisticalParameters2", "Calculate Baseflow");
    baseflowAction->setVisible(false);
    baseflowAction->setEnabled(false);
    buildRfroPanel(central);
    buildCharts(central);
    buildStatisticsPages(central);
    buildBaseflowPanel(central);
    for (QWidget* w : std::initializer_list<QWidget*>{xyChart, monthlyBarsPanel, statisticsTabs, rfroPanel, baseflowPanel}) fitCaptions(w);

    hm::connectGuarded(rfroCurveAction, &QAction::triggered, this, [this] {
        // isHidden tells whether the panel itself was hidden, while isVisible would also be false
        // when only a parent is not shown. The toggle therefore turns the panel's own setting
        // round.
        rfroPanel->setVisible(rfroPanel->isHidden());
        rfroPanel->raise();
    });
    hm::connectGuarded(baseflowAction, &QAction::triggered, this, [this] { toggleBaseflowPanel(); });
    observeOtherParts();
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

// The order of the addSeries calls gives the series their indexes, and kRedPoints, kRedLine,
// kBluePoints and kBlueLine rely on it, as do the numbers in setPointSize and setPenWidth here.
// Throughout the class blue holds the first trace and red the second.
void ResultStatistics::buildCharts(QWidget& central) {
    xyChart = new hm::Chart(&central);
    xyChart->setObjectName("Chart2");
    xyChart->addSeries(hm::SeriesKind::Point, "Series8", QColor("#FF0000"));
    xyChart->setPointSize(0, 6);
    xyChart->addSeries(hm::SeriesKind::FastLine, "Series9", QColor("#FF0000"));
    xyChart->setPenWidth(1, 2);
    xyChart->addSeries(hm::SeriesKind::Point, "Series10", QColor("#0000FF"));
    xyChart->setPointSize(2, 4);
    xyChart->addSeries(hm::SeriesKind::FastLine, "Series11", QColor("#0000FF"));
    xyChart->setPenWidth(3, 2);
    xyChart->hide();
    closeXyButton = outputButton(xyChart, "Bchart2close", "X", QRect(0, 4, 18, 18));

    monthlyBarsPanel = new QFrame(&central);
    monthlyBarsPanel->setObjectName("Pchart4");
    monthlyBarsPanel->setAutoFillBackground(true);
    // The rule names the object because QLabel is itself a QFrame: a rule for plain QFrame would
    // colour the caption inside the panel too. The name in the rule has to stay the same as the
    // object name set above.
    monthlyBarsPanel->setStyleSheet("QFrame#Pchart4 { background: white; }");
    outputLabel(monthlyBarsPanel, "Monthly Calibration", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    monthlyBarsChart = new hm::Chart(monthlyBarsPanel);
    monthlyBarsChart->setObjectName("Chart4");
    monthlyBarsChart->setGeometry(2, 20, 317, 211);
    // Series 0 holds the first trace and series 1 the second, in the order showMonthlyBars fills
    // them.
    monthlyBarsChart->addSeries(hm::SeriesKind::Bar, "Series17", QColor("#0000FF"));
    monthlyBarsChart->addSeries(hm::SeriesKind::Bar, "Series18", QColor("#FF0000"));
    closeMonthlyBarsButton = outputButton(monthlyBarsPanel, "Bchart4close", "X", QRect(300, 2, 18, 18));
    monthlyBarsPanel->hide();

    hm::connectGuarded(closeMonthlyBarsButton, &QPushButton::clicked, this, [this] { monthlyBarsPanel->hide(); });
    hm::connectGuarded(closeXyButton, &QPushButton::clicked, this, [this] { xyChart->hide(); });
    hm::connectGuarded(xyChart, &hm::Chart::pressedAt, this, [this](QPoint, Qt::MouseButton b) {
        if (b == Qt::LeftButton) state_.activeChart = ActiveChart::Xy;
        if (b == Qt::RightButton) {
            // Set before the signal goes out, so whoever answers it already finds the XY chart as
            // the active one.
            state_.activeChart = ActiveChart::Xy;
            state_.axisPanelAsked(ActiveChart::Xy);
        }
    });
}

// Ties this class to the rest of the output window. The first four signals ask for something to be
// drawn or placed, and most of the others hide widgets that would cover the view that has just
// taken over.
void ResultStatistics::observeOtherParts() {
    hm::connectGuarded(&state_, &OutputState::xyPlotAsked, this, [this] { plotXyIfChosen(); });
    hm::connectGuarded(&state_, &OutputState::statisticsAsked, this, [this] { showTwoTraceStatistics(); });
    hm::connectGuarded(&state_, &OutputState::spellStatisticsAsked, this, [this] { showSpellPage(); });
    hm::connectGuarded(&state_, &OutputState::xyChartSizeChosen, this, [this](int box) { placeXyChart(box); });
    hm::connectGuarded(&state_, &OutputState::xColumnChanged, this, [this] {
        // Column 1 hides the chart at once. Any column below 2 is also turned away by
        // plotXyIfChosen, so no plot follows from it.
        if (state_.xColumn == 1) xyChart->hide();
    });
    hm::connectGuarded(&state_, &OutputState::tableShown, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{xyChart, monthlyBarsPanel, statisticsTabs}) w->hide();
    });
    // The statistics pages stay open here, unlike on tableShown, which hides them along with the
    // chart and the bars.
    hm::connectGuarded(&state_, &OutputState::waterSummaryShown, this, [this] {
        xyChart->hide();
        monthlyBarsPanel->hide();
    });
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this] { xyChart->hide(); });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this] {
        // A starting value only: showSpellPage replaces these units with those in the heading of a
        // chosen trace.
        for (QLabel* unit : {firstThresholdUnitLabel, thresholdUnitLabel, secondThresholdUnitLabel})
            unit->setText(qs(state_.unitFactors[kDrainageFlow].name));
    });
    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] {
        // The curves are emptied as well as hidden, so showing a chart again after the results are
        // cleared cannot bring back the old ones.
        for (hm::Chart* chart : {xyChart, monthlyBarsChart}) clearChart2(chart);
        for (QWidget* w : std::initializer_list<QWidget*>{xyChart, monthlyBarsPanel, statisticsTabs}) w->hide();
    });
}

// The mask number goes to monthMask, and its text goes to the edit just as the settings hold it.
// The grid is filled from the number: cell 0 is "All" and cells 1 to 12 are the months.
void ResultStatistics::projectOpened() {
    const hm::TextLines& settings = project_.settings();
    monthMask = TextToIntWarnFlag(settings.at(hm::projectmeta::kMonthMaskLine));
    monthMaskEdit->setText(qs(settings.at(hm::projectmeta::kMonthMaskLine)));
    const std::array<bool, 13> months = monthGridRow(monthMask);
    for (int c = 0; c < 13; ++c) setMonthCell(c, 0, months[static_cast<std::size_t>(c)] ? "1" : "0");
}

// Takes the column first, while QTableWidget::item takes the row first. A cell that has no item
// reads as an empty text, which is neither "1" nor "0", so toggleMaskMonth leaves such a cell as
// it is.
QString ResultStatistics::monthCell(int column, int row) const {
    const QTableWidgetItem* item = monthGrid->item(row, column);
    return item ? item->text() : QString();
}

// An existing item is reused, and a new one is made only for a cell that has none. The grid owns
// the item once setItem has taken it, so it is not deleted here.
void ResultStatistics::setMonthCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = monthGrid->item(row, column))
        item->setText(text);
    else {
        auto* cell = new QTableWidgetItem(text);
        cell->setTextAlignment(Qt::AlignCenter);
        monthGrid->setItem(row, column, cell);
    }
}

// Gives the chart the size chosen in the size box, worked out from the screen, the trace panel's
// width and the table's bottom edge. The next call of place puts the layout's own geometry back.
void ResultStatistics::placeXyChart(int box) {
    const ChartPlace place = XyChartPlace(box, state_.screenMetrics[0], state_.screenMetrics[1], state_.tracePanelWidth,
                                          state_.tableBottom);
    xyChart->hide();
    xyChart->setGeometry(place.left, 0, place.width, place.height);
    // The close button is made 18 pixels wide, so starting 20 from the right edge leaves a gap of
    // 2: in a chart 400 wide it runs from 380 to 398.
    closeXyButton->move(place.width - 20, 4);
    xyChart->show();
    xyChart->raise();
}

// Applies a computed layout to the widgets of this class, replacing the sizes they were built
// with. The close buttons are moved along because they sit at the right edge of something whose
// width has changed. The two option panels keep their size and only go to their fixed corner.
void ResultStatistics::place(const OutputLayout& l) {
    statisticsTabs->setGeometry(l.statistics);
    xyChart->setGeometry(l.xyChart);
    closeXyButton->move(l.xyChart.width() - 20, 4);
    monthlyBarsPanel->setGeometry(l.monthlyBars);
    // The bar chart fills its panel below the caption: its twelve month numbers need the
    // room the panel grows by with the font.
    monthlyBarsChart->setGeometry(2, 20, l.monthlyBars.width() - 8, l.monthlyBars.height() - 22);
    closeMonthlyBarsButton->move(l.monthlyBars.width() - 25, 2);
    rfroPanel->move(328, 4);
    baseflowPanel->move(328, 4);
}

// --- the pages ------------------------------------------------------------------------------

void ResultStatistics::buildStatisticsPages(QWidget& central) {
    statisticsTabs = new QTabWidget(&central);
    statisticsTabs->setObjectName("PageControl1");
    periodTab = new QWidget();
    periodTab->setObjectName("TabSheet4");
    dailyTab = new QWidget();
    dailyTab->setObjectName("TSdailystats");
    statisticsTabs->addTab(periodTab, "Period Statistics");
    statisticsTabs->addTab(dailyTab, "Daily Statistics");
    // Both pages have to be built before connectDailyPage, which connects the radio buttons, check
    // boxes and grid that buildDailyPage creates.
    buildPeriodPage(*periodTab);
    buildDailyPage(*dailyTab);
    statisticsTabs->hide();
    connectDailyPage();
}

// Builds the page that showTwoTraceStatistics and showTwoTraceTexts fill. The timestep label, the
// note and the two unit labels are kept as members because their texts change with each request;
// the plain captions are not kept.
void ResultStatistics::buildPeriodPage(QWidget& page) {
    QWidget* p = &page;
    outputLabel(p, "Comparison between the first and second datasets  at a", QRect(4, 4, 290, 16));
    timestepLabel = outputLabel(p, "", QRect(296, 4, 50, 16), "Ltimestep");
    outputLabel(p, "timestep", QRect(346, 4, 50, 16));
    periodNoteLabel = outputLabel(p, "(# note - only includes data displayed on spreadsheet)", QRect(4, 22, 390, 16), "Label3");
    outputLabel(p, "samples", QRect(4, 42, 60, 16));
    samplesEdit = outputEdit(p, "Edit18", QRect(66, 40, 60, 20), "0");
    outputLabel(p, "First Data Set", QRect(130, 42, 100, 16));
    outputLabel(p, "Second Data Set", QRect(240, 42, 100, 16));
    outputLabel(p, "Units", QRect(4, 64, 60, 16));
    firstUnitLabel = outputLabel(p, "", QRect(130, 64, 100, 16), "Lunitcal");
    secondUnitLabel = outputLabel(p, "", QRect(240, 64, 100, 16), "Lunitact");
    // The last two fields point to the members that hold the edits, so the loop below can create
    // each edit and store it in its member in one step. The pointers are used only while this
    // method runs.
    struct Row {
        const char* caption;
        const char* first;
        const char* second;
        QLineEdit** firstEdit;
        QLineEdit** secondEdit;
    };
    const Row rows[] = {{"Mean", "Edit27", "Edit29", &firstMeanEdit, &secondMeanEdit},
                        {"Standard Deviation", "Edit28", "Edit30", &firstDeviationEdit, &secondDeviationEdit},
                        {"Coeff Variation   Cv", "Edit32", "Edit33", &firstVariationEdit, &secondVariationEdit},
                        {"Coeff Skewness", "Edit34", "Edit35", &firstSkewEdit, &secondSkewEdit}};
    int top = 84;
    for (const Row& r : rows) {
        outputLabel(p, r.caption, QRect(4, top + 2, 124, 16));
        *r.firstEdit = outputEdit(p, r.first, QRect(130, top, 100, 20), "0");
        *r.secondEdit = outputEdit(p, r.second, QRect(240, top, 100, 20), "0");
        top += 24;
    }
    struct Single {
        const char* caption;
        const char* name;
        QLineEdit** edit;
    };
    const Single singles[] = {{"R squared", "Ersquare", &rSquaredEdit},
                              {"Coeff of Efficiency", "Ecoeeff", &efficiencyEdit},
                              {"Variation of CV", "Ecvcomp", &variationOfCvEdit},
                              {"Standard Error of Estimate", "Edit31", &standardErrorEdit},
                              {"Percentage Volume Difference", "Etvol", &volumeDifferenceEdit}};
    // Kept so that r can go on the same line as R squared after the loop has moved on: four rows
    // of 24 from 84 put it at 180.
    const int rSquaredTop = top;
    for (const Single& s : singles) {
        outputLabel(p, s.caption, QRect(4, top + 2, 180, 16));
        *s.edit = outputEdit(p, s.name, QRect(190, top, 100, 20), "0");
        top += 24;
    }
    // The correlation r beside its square: its sign tells a fit that runs against the data.
    outputLabel(p, "r", QRect(298, rSquaredTop + 2, 12, 16));
    correlationEdit = outputEdit(p, "Ecorrelation", QRect(312, rSquaredTop, 70, 20), "0");
    auto* close = outputButton(p, "BitBtn8", "X", QRect(372, 0, 20, 20));
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { statisticsTabs->hide(); });
}

void ResultStatistics::buildDailyPage(QWidget& page) {
    QWidget* d = &page;
    outputLabel(d, "Calculate Daily Spell Statistics", QRect(4, 2, 190, 16), "Label42")->setStyleSheet("font-weight: bold;");
    outputLabel(d, "Calculate Flow Return Series", QRect(200, 2, 190, 16), "Label62")->setStyleSheet("font-weight: bold;");
    aboveButton = new QRadioButton("Above threshold", d);
    aboveButton->setObjectName("RB1");
    aboveButton->setGeometry(4, 20, 120, 18);
    aboveButton->setChecked(true);
    aboveButton->setToolTip("Calculate the duration of time above or equal to the threshold");
    belowButton = new QRadioButton("Below threshold", d);
    belowButton->setObjectName("RB2");
    belowButton->setGeometry(4, 38, 120, 18);
    belowButton->setToolTip("Calculate the duration of time below or equal to the threshold");
    resetAtYearEndCheck = new QCheckBox("Reset durations at end of year", d);
    resetAtYearEndCheck->setObjectName("CBReset2");
    resetAtYearEndCheck->setGeometry(4, 56, 190, 18);
    resetAtYearEndCheck->setChecked(true);
    outputLabel(d, "Min duration to report on", QRect(4, 76, 130, 16), "Label59");
    minDurationEdit = outputEdit(d, "Eduration", QRect(136, 74, 30, 20), "1");
    outputLabel(d, "days", QRect(168, 76, 30, 16), "Label69");
    // The index is the box's place in spellChecks and not its place in this list, which follows
    // the layout on the page. The object name is one higher, so index 4 becomes CB5.
    // connectDailyPage and calculateSpells use the same indexes.
    struct Option {
        int index;
        const char* caption;
        QRect place;
        const char* hint;
    };
    // Each index from 0 to 8 appears exactly once. One left out would leave its entry in
    // spellChecks without a box, and the later code uses every entry without a check.
    const Option options[] = {
        {0, "Annual Series", QRect(200, 20, 190, 18), "Calculate the annual series for flow variables"},
        {1, "Partial Series", QRect(200, 38, 190, 18), "Calculate the partial series for flow variables"},
        {2, "Annual Time Series", QRect(200, 56, 190, 18), ""},
        {4, "Annual Series total above threshold", QRect(4, 98, 194, 18), "Display the years longest spell in an annual time series"},
        {5, "Annual Series Maximum Spell", QRect(4, 116, 194, 18), "Describe all spells of durations > than set above in partial series"},
        {7, "Annual Time Series", QRect(4, 134, 194, 18), "Displays an annual timeseries of spells"},
        {3, " total above threshold", QRect(14, 152, 130, 18), "Annual time series of total spell days"},
        {8, "maximum spell ", QRect(14, 170, 130, 18), "Annual time series of the maximum spell in the year"},
        {6, "Calculate exceedence", QRect(4, 190, 194, 18), "Calculate days of exceedence and number of spells"},
    };
    for (const Option& o : options) {
        QCheckBox* b = spellChecks[static_cast<std::size_t>(o.index)] = new QCheckBox(o.caption, d);
        b->setObjectName(QString("CB%1").arg(o.index + 1));
        b->setGeometry(o.place);
        if (*o.hint) b->setToolTip(o.hint);
    }
    spellChecks[0]->setChecked(true);
    outputLabel(d, "Number of Spells per year", QRect(4, 212, 160, 16), "Label43");
    outputLabel(d, "First Set", QRect(4, 230, 60, 16), "Label44");
    firstSpellsEdit = outputEdit(d, "EAvespellm", QRect(66, 228, 60, 20), "0");
    outputLabel(d, "Second Set", QRect(130, 230, 64, 16), "Label63");
    secondSpellsEdit = outputEdit(d, "EAvespella", QRect(196, 228, 60, 20), "0");
    outputLabel(d, "Days exceeding threshold / year", QRect(4, 250, 190, 16), "Label64");
    outputLabel(d, "First Set", QRect(4, 268, 60, 16), "Label65");
    firstDaysEdit = outputEdit(d, "EDaymod", QRect(66, 266, 60, 20), "0");
    outputLabel(d, "Second Set", QRect(130, 268, 64, 16), "Label66");
    secondDaysEdit = outputEdit(d, "EDayact", QRect(196, 266, 60, 20), "0");
    for (QLineEdit* e : {firstSpellsEdit, secondSpellsEdit}) e->setToolTip("Average number of spells for period of record");
    for (QLineEdit* e : {firstDaysEdit, secondDaysEdit}) e->setToolTip("Average number of days exceeding threshold for period of record");
    outputLabel(d, "Units", QRect(200, 80, 40, 16), "Label92");
    outputLabel(d, " First Set", QRect(240, 80, 60, 16), "Label9");
    firstThresholdUnitLabel = outputLabel(d, "kL", QRect(300, 80, 40, 16), "Lthresunit");
    firstThresholdUnitLabel->setStyleSheet("color: blue;");
    outputLabel(d, "Second Set", QRect(240, 96, 60, 16), "Label91");
    secondThresholdUnitLabel = outputLabel(d, "kL", QRect(300, 96, 40, 16), "Lthresunit2");
    secondThresholdUnitLabel->setStyleSheet("color: red;");
    outputLabel(d, "Threshold", QRect(200, 116, 60, 16), "Label58");
    thresholdEdit = outputEdit(d, "Espellflo", QRect(262, 114, 60, 20), "1");
    thresholdEdit->setToolTip("Threshold above which exceedence and spell calculated");
    outputLabel(d, "Units", QRect(326, 116, 30, 16), "Label8");
    thresholdUnitLabel = outputLabel(d, "kL", QRect(356, 116, 40, 16), "Lthresunit1a");
    outputLabel(d, "Break", QRect(200, 140, 60, 16), "Label60");
    breakDaysEdit = outputEdit(d, "Edaybreak", QRect(262, 138, 60, 20), "1");
    breakDaysEdit->setToolTip("Duration in days of record above or below threshold to break the spell");
    spellMonthsGrid = new MonthSelector(d);
    spellMonthsGrid->setObjectName("SGseason2");
    spellMonthsGrid->setGeometry(200, 178, 196, 24);
    spellMonthsGrid->setToolTip("Select months in which all options on this page will be calculated");
    // Every one of the 13 cells gets an item here, because toggleSpellMonth and runSpells read the
    // items without testing for null. It starts with "All" on and the single months off.
    for (int c = 0; c < 13; ++c) {
        auto* item = new QTableWidgetItem(c == 0 ? "1" : "0");
        item->setTextAlignment(Qt::AlignCenter);
        spellMonthsGrid->setItem(0, c, item);
    }
    // "All" and each month's initial over its own column.
    auto* initials = new LetterRow(d, "Label61", QString("All J F M A M J J A S O N D").split(' '), spellMonthsGrid);
    initials->setGeometry(200, 162, 196, 16);
    auto* closeDaily = outputButton(d, "BitBtn6", "Close Window", QRect(200, 270, 90, 24));
    hm::connectGuarded(closeDaily, &QPushButton::clicked, this, [this] { statisticsTabs->hide(); });
    calculateSpellsButton = outputButton(d, "BitBtn5", "Calculate Requested Statistic", QRect(200, 244, 190, 24));
}

// The radio buttons only set aboveThreshold, and the boxes only change each other. Nothing is
// calculated until the button is pressed, when runSpells reads all the settings afresh.
void ResultStatistics::connectDailyPage() {
    hm::connectGuarded(aboveButton, &QRadioButton::clicked, this, [this] { aboveThreshold = true; });
    hm::connectGuarded(belowButton, &QRadioButton::clicked, this, [this] { aboveThreshold = false; });
    for (std::size_t i = 0; i < spellChecks.size(); ++i) {
        hm::connectGuarded(spellChecks[i], &QCheckBox::clicked, this, [this, i] {
            // One product at a time; CB8 "Annual Time Series" goes with CB4 and CB9.
            std::array<bool, 9> on{};
            // A click on CB4 or CB8 (index 3 or 7) leaves 3 and 7 on, and a click on CB9 (index 8)
            // leaves 8 and 7 on. Any other box ends up alone. The clicked box is always set, so
            // clicking one that is already on does not turn it off.
            if (i == 3 || i == 7)
                on[3] = on[7] = true;
            else if (i == 8)
                on[8] = on[7] = true;
            else
                on[i] = true;
            // setChecked does not emit clicked, so setting the boxes here does not call this
            // handler again.
            for (std::size_t j = 0; j < spellChecks.size(); ++j) spellChecks[j]->setChecked(on[j]);
        });
    }
    hm::connectGuarded(spellMonthsGrid, &QTableWidget::cellClicked, this, [this](int, int column) { toggleSpellMonth(column); });
    hm::connectGuarded(calculateSpellsButton, &QPushButton::clicked, this, [this] { calculateSpells(); });
}

// --- statistics of two traces -----------------------------------------------------------------

std::string ResultStatistics::pairOnGoodDays(std::vector<TraceRow>& rows, int t1, int t2, bool monthly) const {
    // Replaces the rows by pairs that count only the days with observations, and returns a note
    // about it for the page. An empty note means that the rows were left as they came, whether
    // because no observed trace is among the two, a file could not be read or there was nothing to
    // change.
    const ResultTable& table = state_.resultTable()->table();
    const std::optional<ObservedTrace> observed = ObservedTraceOf(table, t1, t2);
    if (!observed || !project_.isOpen()) return {};
    // The observed kind of the node whose observed data it is (its line 18's second field).
    int kind = 0;
    const hm::TextLines& features = project_.features();
    hm::TextLines node;
    // The order of these tests matters: the node number has to be a valid line of the features
    // before that line is read for the file name, and the node file has to be loaded and long
    // enough before its flags line is read. If any test fails, kind stays 0.
    if (observed->node >= 1 && static_cast<std::size_t>(observed->node) < features.size() &&
        node.load(std::filesystem::path(hm::toSlashes(project_.folder())) /
                  std::string(TrimBlanks(features.at(static_cast<std::size_t>(observed->node))))) &&
        node.size() > hm::nodefile::head::dataFileFlags.index) {
        const std::vector<std::string> flags = SplitTrimmedFields(node.at(hm::nodefile::head::dataFileFlags), ",;:");
        if (flags.size() > 1) kind = static_cast<int>(hm::leadingInt(flags[1]));
    }
    hm::TextLines daily;
    if (!daily.load(state_.resultPath("adaily.csv"))) return {};
    const std::string assessed = runPeriodTexts(project_.settings().at(hm::projectmeta::kRunPeriodLine)).summaryMonth;
    const int assessmentMonth = static_cast<int>(hm::leadingInt(assessed));
    // An assessment month below 1 is passed on as 1.
    const std::optional<GoodDayPairing> paired = PairPeriodsOnGoodDays(
        rows, table, t1, t2, daily, CombineOfObservedKind(kind), monthly, assessmentMonth < 1 ? 1 : assessmentMonth);
    // With nothing retaken and nothing left out the pairing has changed nothing, so the caller's
    // rows stay and no note is made.
    if (!paired || paired->retaken + paired->leftOut == 0) return {};
    rows = paired->rows;
    const auto periods = [monthly](int n) {
        return std::to_string(n) + (monthly ? (n == 1 ? " month" : " months") : (n == 1 ? " year" : " years"));
    };
    // With 3 retaken and 1 left out in a monthly table the note reads "3 months with missing
    // observations paired with the modelled values of their good days; 1 month without a good day
    // left out".
    std::string note = periods(paired->retaken) + " with missing observations paired with the modelled values of "
                       "their good days";
    if (paired->leftOut > 0) note += "; " + periods(paired->leftOut) + " without a good day left out";
    return note;
}

// Gathers rows, works out the statistics and shows them as texts, bars and exceedance curves.
// Timesteps 2 and 3, monthly and annual, take their rows from the table on screen, while timestep
// 1, daily, reads them from adaily.csv. The labels are set before the first return, so they follow
// the chosen traces even when no statistics can be made.
void ResultStatistics::showTwoTraceStatistics() {
    const bool daily = state_.loadedTimestep == 1;
    timestepLabel->setText(daily ? "daily" : state_.loadedTimestep == 2 ? "monthly" : "annual");
    periodNoteLabel->setVisible(daily);
    state_.activeChart = ActiveChart::Xy;
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    // Trace columns start at 2. Anything lower means that no second trace is chosen, and the
    // statistics then run on the first alone, with "na" as the second unit.
    const bool second = t2 >= 2;
    firstUnitLabel->setText(t1 >= 0 ? state_.headText(t1, 2) : QString());
    secondUnitLabel->setText(second ? state_.headText(t2, 2) : QString("na"));
    if (t1 < 2) return;
    const QString leftTitle = state_.traceCaptions[0] + "  " + firstUnitLabel->text();
    // Column 0, the date, stands in for a missing second trace so that the check still gets a
    // column that exists. Daily data is left out here because its columns are checked further down
    // against the file.
    if (!daily && !columnsInTable({t1, second ? t2 : 0})) return;

    std::vector<TraceRow> rows;
    std::string pairingNote;
    TraceSource source = TraceSource::Annual;
    if (state_.loadedTimestep == 2 || state_.loadedTimestep == 3) {
        source = state_.loadedTimestep == 2 ? TraceSource::Monthly : TraceSource::Annual;
        // One flag for both traces and all rows, so that empty cells are reported once for the
        // whole request.
        bool nullShown = false;
        const int count = state_.dataPoints;
        for (int r = 0; r < count; ++r) {
            TraceRow row;
            if (source == TraceSource::Monthly) {
                const std::string date = state_.cellText(0, r);
                const std::vector<std::string> parts = SplitTrimmedFields(date, ",;:/-.");
                const std::string& month = parts.front();
                // The month is the first field of the date, if it is made of digits only: "7/1995"
                // gives 7. A row that starts with a word gets month 0 and keeps its values.
                row.month = !month.empty() && month.find_first_not_of("0123456789") == std::string::npos
                                ? static_cast<int>(hm::leadingInt(month))
                                : 0;
            }
            row.first = cellNumber(t1, r, nullShown);
            if (second) row.second = cellNumber(t2, r, nullShown);
            rows.push_back(row);
        }
        // Only with two traces can one be the observed partner of the other. This may shorten
        // rows, so nothing after it may rely on there being one row for each table line.
        if (second) pairingNote = pairOnGoodDays(rows, t1, t2, source == TraceSource::Monthly);
    } else if (daily) {
        source = TraceSource::Daily;
        const char* file = "adaily.csv";
        const std::string path = state_.resultPath(file);
        hm::TextLines lines;
        if (!std::filesystem::exists(path) || !lines.load(path)) {
            refuseChart("calibration file not found");
            return;
        }
        // Comes before any line is addressed by its number, since a file this short has no results
        // to read.
        if (lines.size() < 5) {
            refuseChart("No results in - " + path);
            return;
        }
        // The file states its own last column. The chosen columns are checked against it, because
        // the table on screen need not hold the same columns as the file.
        const int last = static_cast<int>(hm::leadingInt(TrimBlanks(lines.at(kResultCountLine))));
        if (const std::optional<std::string> past = ColumnPastTheLast(file, last, {t1, second ? t2 : 0})) {
            refuseChart(*past);
            return;
        }
        rows = ReadDailyTraceRows(lines, t1, second ? t2 : 0, project_.unitTexts());
    } else {
        return;
    }

    const TwoTraceResult result = TwoTraceStatistics(rows, source);
    if (daily)
        periodNoteLabel->setText(QString("Statistics on %1 days from 1/").arg(result.n) + state_.summaryYearText);
    // Only monthly and annual requests can have a pairing note, and for those the label was hidden
    // above. It therefore gets its text and is made visible again; the next daily request writes
    // its own text over it.
    if (!pairingNote.empty()) {
        periodNoteLabel->setText(qs(pairingNote));
        periodNoteLabel->setVisible(true);
    }
    showTwoTraceTexts(result);
    if (!daily) showMonthlyBars(result, source == TraceSource::Monthly, second, leftTitle);

    statisticsTabs->show();
    statisticsTabs->raise();
    // The two pages share one tab widget but are shown one at a time. showSpellPage does the same
    // the other way round.
    statisticsTabs->setTabVisible(statisticsTabs->indexOf(periodTab), true);
    statisticsTabs->setTabVisible(statisticsTabs->indexOf(dailyTab), false);
    statisticsTabs->setCurrentWidget(periodTab);
    if (result.n < 3) return;  // no curve of fewer than three samples

    // The exceedance curves.
    clearChart2(xyChart);
    setTitles(xyChart, "Percentage Exceedance", leftTitle, false);
    // Daily rows go through ClassExceedance, while monthly and annual samples are ranked one by
    // one. Either way the first trace gets the blue line and the second the red one.
    if (daily) {
        const ClassCurves curves = ClassExceedance(rows, second);
        xyChart->setPoints(kBlueLine, qtPoints(curves.first));
        if (second) xyChart->setPoints(kRedLine, qtPoints(curves.second));
    } else {
        xyChart->setPoints(kBlueLine, qtPoints(RankedExceedance(result.samples1)));
        if (second) xyChart->setPoints(kRedLine, qtPoints(RankedExceedance(result.samples2)));
    }
    // The largest value as its series holds it: the shortest text of the 32-bit sample.
    std::array<char, 32> largest{};
    // to_chars writes the shortest text that reads back as the same number and adds no closing
    // zero, so the length has to come from the returned end pointer. The 32 characters are more
    // than the shortest form of a float can need.
    const auto written = std::to_chars(largest.data(), largest.data() + largest.size(), result.max1);
    // The second maximum is a fixed "100" because the bottom axis is a percentage.
    state_.axisMaximaShown(QString::fromLatin1(largest.data(), written.ptr - largest.data()), "100");
    xyChart->show();
    xyChart->raise();
}

// Only places the texts in their edits. TwoTraceStatistics has already formatted them, so a change
// to their digits or rounding belongs there and not here.
void ResultStatistics::showTwoTraceTexts(const TwoTraceResult& result) {
    const TwoTraceTexts& t = result.texts;
    firstMeanEdit->setText(qs(t.mean1));
    secondMeanEdit->setText(qs(t.mean2));
    samplesEdit->setText(qs(t.samples));
    firstDeviationEdit->setText(qs(t.sd1));
    secondDeviationEdit->setText(qs(t.sd2));
    rSquaredEdit->setText(qs(t.rSquared));
    correlationEdit->setText(qs(t.correlation));
    standardErrorEdit->setText(qs(t.stdError));
    firstVariationEdit->setText(qs(t.cv1));
    secondVariationEdit->setText(qs(t.cv2));
    variationOfCvEdit->setText(qs(t.cvVariation));
    firstSkewEdit->setText(qs(t.skew1));
    secondSkewEdit->setText(qs(t.skew2));
    efficiencyEdit->setText(qs(t.efficiency));
    volumeDifferenceEdit->setText(qs(t.volumeDifference));
}

// Called for annual data too: then monthly is false, both series are left empty and the panel is
// hidden, so the bars of an earlier monthly request do not stay on screen.
void ResultStatistics::showMonthlyBars(const TwoTraceResult& result, bool monthly, bool second, const QString& leftTitle) {
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    // Both series are emptied first, because the second is filled only when there is a second
    // trace and would otherwise keep the bars of the last one.
    monthlyBarsChart->clearSeries(0);
    monthlyBarsChart->clearSeries(1);
    if (monthly) {
        monthlyBarsChart->setBars(0, result.monthly1, months);
        if (second) monthlyBarsChart->setBars(1, result.monthly2, months);
    }
    hm::AxisSettings left = monthlyBarsChart->axis(hm::AxisSide::Left);
    left.title = leftTitle;
    monthlyBarsChart->setAxis(hm::AxisSide::Left, left);
    monthlyBarsPanel->setVisible(monthly);
    if (monthlyBarsPanel->isVisible()) monthlyBarsPanel->raise();
}

// --- daily spell statistics --------------------------------------------------------------------

void ResultStatistics::showSpellPage() {
    state_.activeChart = ActiveChart::Xy;
    // The labels are found by the object names given in buildDailyPage, and the result is used
    // without a check. A label renamed there has to be renamed here as well.
    for (const char* name : {"Label44", "Label65"}) dailyTab->findChild<QLabel*>(name)->setText("First Set");
    for (const char* name : {"Label63", "Label66"}) dailyTab->findChild<QLabel*>(name)->setText("Second Set");
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    // A unit label changes only when its trace is chosen. Otherwise it keeps what it had, which is
    // "kL" at first or the drainage flow unit after a run.
    if (t1 >= 2) {
        firstThresholdUnitLabel->setText(state_.headText(t1, 2));
        thresholdUnitLabel->setText(state_.headText(t1, 2));
    }
    if (t2 >= 2) secondThresholdUnitLabel->setText(state_.headText(t2, 2));
    statisticsTabs->show();
    statisticsTabs->raise();
    statisticsTabs->setTabVisible(statisticsTabs->indexOf(periodTab), false);
    statisticsTabs->setTabVisible(statisticsTabs->indexOf(dailyTab), true);
    statisticsTabs->setCurrentWidget(dailyTab);
}

// "All" and the single months exclude each other. With "All" on, a click on column 3 turns "All"
// off and March on; a second click turns March off and leaves no cell on, and "All" does not come
// back by itself.
void ResultStatistics::toggleSpellMonth(int column) {
    auto cell = [this](int c) -> QTableWidgetItem* { return spellMonthsGrid->item(0, c); };
    if (column == 0) {
        for (int c = 1; c <= 12; ++c) cell(c)->setText("0");
        cell(0)->setText("1");
        return;
    }
    // Outside columns 0 to 12 there is no item to read, so such a click is ignored before any cell
    // is changed.
    if (column < 1 || column > 12) return;
    cell(0)->setText("0");
    if (cell(column)->text() == "1")
        cell(column)->setText("0");
    else if (cell(column)->text() == "0")
        cell(column)->setText("1");
}

// Each run empties the chart before it draws, so if several boxes were on, only the last curves
// would remain. The click handler in connectDailyPage keeps it to one product.
void ResultStatistics::calculateSpells() {
    // The boxes in the order their calculations run: CB1, CB2, CB5, CB6, CB7, then CB4 or CB9.
    const std::pair<std::size_t, SpellProduct> runs[] = {{0, SpellProduct::AnnualSeries},
                                                         {1, SpellProduct::PartialSeries},
                                                         {4, SpellProduct::AnnualDays},
                                                         {5, SpellProduct::AnnualLongest},
                                                         {6, SpellProduct::Exceedance}};
    for (const auto& [box, product] : runs)
        if (spellChecks[box]->isChecked()) runSpells(static_cast<int>(product));
    // Boxes 3 and 8 are two forms of the annual time series. The click handler never leaves both
    // on, and the else keeps to the first should that happen.
    if (spellChecks[3]->isChecked())
        runSpells(static_cast<int>(SpellProduct::TimeSeriesDays));
    else if (spellChecks[8]->isChecked())
        runSpells(static_cast<int>(SpellProduct::TimeSeriesLongest));
    // Reached even when runSpells refused for want of daily data; the chart then comes up empty
    // and without titles, as refuseChart left it.
    xyChart->show();
    xyChart->raise();
}

// Collects the settings from the page, reads the daily rows, calculates and draws one product. The
// number has to be that of a SpellProduct, since it is cast without a check. The edits are read on
// each call, so a changed threshold takes effect at the next press of the button.
void ResultStatistics::runSpells(int productNumber) {
    const SpellProduct product = static_cast<SpellProduct>(productNumber);
    SpellSettings s;
    s.mode = modeOf(product);
    s.recordYears = TextToInt(bytes(state_.recordYearsText));
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    const std::string path = state_.resultPath("adaily.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        refuseChart("No Daily Information");
        return;
    }
    s.threshold = TextToFloatPlain(bytes(thresholdEdit->text()));
    s.minDuration = TextToFloatPlain(bytes(minDurationEdit->text()));
    s.breakDays = TextToFloatPlain(bytes(breakDaysEdit->text()));
    const bool all = spellMonthsGrid->item(0, 0)->text() == "1";
    // Column 1 is January and goes to months[0]. With "All" on every month is taken, whatever the
    // single cells hold.
    for (int m = 1; m <= 12; ++m) s.months[static_cast<std::size_t>(m - 1)] = all || spellMonthsGrid->item(0, m)->text() == "1";
    s.above = aboveThreshold;
    s.resetAtYearEnd = resetAtYearEndCheck->isChecked();
    s.tableDayCounts = spellChecks[3]->isChecked();
    // Counting 366 days for each year is never too few: ten years give 3660 lines, while they hold
    // at most 3653 days. A record length of 0 or less gives 0.
    const int maxLines = s.recordYears > 0 ? s.recordYears * 366 : 0;
    const std::vector<SpellDay> days = ReadSpellDays(lines, t1, t2, maxLines, project_.unitTexts());
    const SpellResult result = SpellStatistics(days, s);
    const bool second = t2 >= 2;
    const SpellChart chart = BuildSpellChart(result, product, s.above, second);

    clearChart2(xyChart);
    setTitles(xyChart, qs(chart.bottomTitle), qs(chart.leftTitle), chart.bottomLog);
    // Tells the rest of the window which scale the bottom axis now has, since setTitles has just
    // changed it.
    state_.xyScalesShown(chart.bottomLog);
    // A product is drawn either as points or as lines. All four series were emptied above, so the
    // kind not used here shows nothing from an earlier product.
    xyChart->setPoints(chart.points ? kBluePoints : kBlueLine, qtPoints(chart.first));
    if (second) xyChart->setPoints(chart.points ? kRedPoints : kRedLine, qtPoints(chart.second));
    if (chart.averages) {
        // The order is spells of the first and second set, then days of the first and second set.
        // A product without averages leaves the four boxes as they were.
        const auto& a = *chart.averages;
        firstSpellsEdit->setText(qs(a[0]));
        secondSpellsEdit->setText(qs(a[1]));
        firstDaysEdit->setText(qs(a[2]));
        secondDaysEdit->setText(qs(a[3]));
    }
}

// --- the XY plot and the RF/RO panel -------------------------------------------------------------

void ResultStatistics::plotXyIfChosen() {
    if (state_.xColumn < 2) return;
    plotXy();
}

// Plots the traces against the x column, point for point by table row, and adds the type curve if
// its box is ticked. The chart is emptied, titled and shown before the columns are checked, so a
// refused request leaves an empty chart in view.
void ResultStatistics::plotXy() {
    const int x = state_.xColumn;
    const int rows = state_.dataPoints;
    const int c1 = state_.traceColumns[0], c2 = state_.traceColumns[1];
    state_.activeChart = ActiveChart::Xy;
    clearChart2(xyChart);
    // setTitles would make the bottom axis linear, so its present scale is read and passed back
    // in. A logarithmic scale thus outlives a new plot.
    setTitles(xyChart, state_.xCaption, state_.traceCaptions[0], xyChart->axis(hm::AxisSide::Bottom).logarithmic);
    state_.xySizeBoxShown(1);
    xyChart->show();
    xyChart->raise();
    if (x < 0) return;  // a negative column plots nothing
    if (!columnsInTable({x, c1, c2})) return;
    // Shared by the x values and both traces, so one plot reports empty cells once at most.
    bool nullShown = false;
    std::vector<float> xs;
    // A negative row count turned into size_t would become a huge number and make reserve fail, so
    // it is raised to 0 first.
    xs.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    // The chart's points, as the series holds them.
    for (int r = 0; r < rows; ++r) xs.push_back(static_cast<float>(cellNumber(x, r, nullShown)));
    // Reads one column and pairs each value with the x of the same row. The values go through
    // float on their way, as the x values do, so both coordinates have the same precision.
    auto trace = [&](int column) {
        std::vector<QPointF> points;
        for (int r = 0; r < rows; ++r)
            points.emplace_back(static_cast<double>(xs[static_cast<std::size_t>(r)]),
                                static_cast<double>(static_cast<float>(cellNumber(column, r, nullShown))));
        return points;
    };
    if (c1 >= 0) xyChart->setPoints(kBluePoints, trace(c1));
    if (c2 >= 2) xyChart->setPoints(kRedPoints, trace(c2));
    if (typeCurvesCheck->isChecked()) {
        // F1 is the loss taken off before anything runs off, and F2 bends the curve above it: e =
        // P - F1, but not below 0, and Q = e - F2 * tanh(e / F2). With 170 and 280, a P of 450
        // gives e = 280 and Q = 280 - 280 * 0.7616, about 66.8. A P of 170 or less gives 0.
        const float f1 = TextToFloatPlain(bytes(f1Edit->text()));
        const float f2 = TextToFloatPlain(bytes(f2Edit->text()));
        std::vector<QPointF> curve;
        for (float p : xs) {
            const float e = std::max(p - f1, 0.0f);
            // Q tends to e as F2 tends to 0, so an F2 of 0 draws the loss line itself.
            const float q = f2 != 0.0f ? static_cast<float>(e - f2 * std::tanh(e / f2)) : e;
            curve.emplace_back(static_cast<double>(p), static_cast<double>(q));
        }
        // The curve has one point for each table row, in the order of the record. Sorted by x, the
        // line runs from left to right instead of jumping back and forth.
        std::stable_sort(curve.begin(), curve.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        xyChart->setPoints(kBlueLine, curve);
    }
}

// Builds the panel for two separate jobs: the type curve with its presets, which plotXy reads, and
// the month mask, which goes to the project settings. Some widgets get their final place only
// further down, where a second geometry replaces the first.
void ResultStatistics::buildRfroPanel(QWidget& central) {
    rfroPanel = new QFrame(&central);
    rfroPanel->setObjectName("Panelrfro");
    rfroPanel->setGeometry(328, 4, 420, 240);
    monthMaskEdit = outputEdit(rfroPanel, "Ewinterdef", QRect(8, 8, 60, 20));
    monthGrid = new MonthSelector(rfroPanel);
    monthGrid->setObjectName("SGrfseason");
    monthGrid->setGeometry(8, 32, 400, 40);
    for (int c = 0; c < 13; ++c) setMonthCell(c, 0, "0");
    rfroPanel->setAutoFillBackground(true);
    rfroPanel->setStyleSheet("QFrame#Panelrfro { background: #ffffe1; border: 1px solid gray; }");
    rfroPanel->resize(240, 170);
    typeCurvesCheck = new QCheckBox("Plot RF/RO type curves", rfroPanel);
    typeCurvesCheck->setObjectName("CBtypecurves");
    typeCurvesCheck->setGeometry(4, 4, 180, 18);
    presetNameEdit = outputEdit(rfroPanel, "Edit16", QRect(4, 26, 110, 20), "Edit16");
    presetIndexEdit = outputEdit(rfroPanel, "Edit17", QRect(118, 26, 30, 20), "0");
    // Hidden but still in use: the spin box writes its number here, and the change of text is what
    // calls choosePreset.
    presetIndexEdit->hide();
    presetSpin = new QSpinBox(rfroPanel);
    presetSpin->setObjectName("UpDown7");
    presetSpin->setGeometry(118, 26, 40, 20);
    // Keeps the index within the eight preset rows, which choosePreset relies on when it reads the
    // grid.
    presetSpin->setRange(0, 7);
    outputLabel(rfroPanel, "F1", QRect(4, 50, 20, 16), "Label24");
    f1Edit = outputEdit(rfroPanel, "Edit14", QRect(26, 48, 50, 20), "170");
    outputLabel(rfroPanel, "F2", QRect(84, 50, 20, 16), "Label25");
    f2Edit = outputEdit(rfroPanel, "Edit15", QRect(106, 48, 50, 20), "280");
    presetGrid = new hm::StringGrid(rfroPanel);
    presetGrid->setObjectName("StringGrid5");
    presetGrid->setColCount(3);
    presetGrid->setRowCount(8);
    for (int r = 0; r < 8; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        presetGrid->setCellText(0, r, kPresetNames[i]);
        presetGrid->setCellText(1, r, std::to_string(kPresetF1[i]));
        presetGrid->setCellText(2, r, std::to_string(kPresetF2[i]));
    }
    // Never shown; it serves as the table from which choosePreset reads a name and its two
    // numbers.
    presetGrid->hide();
    outputLabel(rfroPanel, "Definition of months to accumulate", QRect(4, 76, 220, 16), "Label20");
    // 16 pixels for each of the 13 columns and 4 more make a width of 212. The row of letters
    // below gets the same left edge and width, so that each letter stands over its cell.
    monthGrid->setGeometry(4, 108, 13 * 16 + 4, 24);
    // "All" and each month's initial over its own cell.
    auto* initials = new LetterRow(rfroPanel, "Label18", QString("All J F M A M J J A S O N D").split(' '), monthGrid);
    initials->setGeometry(4, 92, 13 * 16 + 4, 16);
    // Hidden, yet it carries the mask: projectOpened and toggleMaskMonth write it, and
    // acceptMonthMask reads it back.
    monthMaskEdit->hide();
    acceptMonthsButton = outputButton(rfroPanel, "Button1", "Accept", QRect(4, 140, 60, 22));
    auto* close = outputButton(rfroPanel, "Bcloserfro", "X", QRect(218, 2, 18, 18));
    rfroPanel->hide();

    // Spin box, hidden edit and choosePreset form a chain that starts only when a value changes.
    // Spin box and edit both begin at 0, so F1 and F2 show 170 and 280 at first and not the
    // numbers of preset 0, which are 190 and 230.
    hm::connectGuarded(presetSpin, &QSpinBox::valueChanged, this, [this](int v) { presetIndexEdit->setText(QString::number(v)); });
    hm::connectGuarded(presetIndexEdit, &QLineEdit::textChanged, this, [this] { choosePreset(); });
    hm::connectGuarded(monthGrid, &QTableWidget::cellClicked, this, [this](int, int column) { toggleMaskMonth(column); });
    hm::connectGuarded(acceptMonthsButton, &QPushButton::clicked, this, [this] { acceptMonthMask(); });
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { rfroPanel->hide(); });
}

void ResultStatistics::buildBaseflowPanel(QWidget& central) {
    baseflowPanel = new QFrame(&central);
    baseflowPanel->setObjectName("PanelStat");
    baseflowPanel->setAutoFillBackground(true);
    baseflowPanel->setStyleSheet("QFrame#PanelStat { background: #ffffe1; border: 1px solid gray; }");
    baseflowPanel->setGeometry(328, 4, 300, 170);
    outputLabel(baseflowPanel, "Coefficients for Calculating baseflow", QRect(4, 4, 240, 16))
        ->setStyleSheet("font-weight: bold;");
    auto* close = outputButton(baseflowPanel, "Bclosestat", "X", QRect(278, 2, 18, 18));
    outputLabel(baseflowPanel, "Alpha", QRect(4, 26, 60, 16));
    alphaEdit = outputEdit(baseflowPanel, "ELandH", QRect(4, 42, 60, 20), "0.925");
    outputLabel(baseflowPanel, "Number of Years", QRect(72, 26, 100, 16));
    baseflowYearsEdit = outputEdit(baseflowPanel, "EYears", QRect(72, 42, 60, 20), "10");
    outputLabel(baseflowPanel, "Start Date", QRect(180, 26, 80, 16));
    baseflowStartEdit = outputEdit(baseflowPanel, "Edit38", QRect(180, 42, 80, 20), "not in use");
    selectedVariablesCheck = new QCheckBox("of selected variables", baseflowPanel);
    selectedVariablesCheck->setObjectName("CBbaseselect");
    selectedVariablesCheck->setGeometry(4, 70, 160, 18);
    selectedVariablesCheck->setChecked(true);
    calibrationVariablesCheck = new QCheckBox("of calibration variables", baseflowPanel);
    calibrationVariablesCheck->setObjectName("CBbasecalib");
    calibrationVariablesCheck->setGeometry(4, 90, 170, 18);
    outputLabel(baseflowPanel, "Baseflow Index", QRect(180, 70, 100, 16));
    outputLabel(baseflowPanel, "Modelled", QRect(180, 90, 56, 16));
    modelledIndexEdit = outputEdit(baseflowPanel, "EBFImod", QRect(238, 88, 58, 20), "calculated");
    outputLabel(baseflowPanel, "Actual", QRect(180, 112, 56, 16));
    actualIndexEdit = outputEdit(baseflowPanel, "EBFIact", QRect(238, 110, 58, 20), "Calculated");
    calculateBaseflowButton = outputButton(baseflowPanel, "Blynehollick", "Calculate baseflow", QRect(4, 140, 130, 22));
    // Built hidden, and toggleBaseflowPanel is the one place that shows it.
    baseflowPanel->hide();

    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { baseflowPanel->hide(); });
}

void ResultStatistics::toggleBaseflowPanel() {
    baseflowPanel->setVisible(baseflowPanel->isHidden());
    baseflowPanel->raise();
}

// The number is the row in the preset grid: 3 gives "first" with F1 150 and F2 480. plotXy reads
// the two edits and not the grid, so the numbers on the panel are the ones the curve uses. The
// plot itself is not redrawn here.
void ResultStatistics::choosePreset() {
    const int n = TextToInt(bytes(presetIndexEdit->text()));
    presetNameEdit->setText(presetGrid->cell(0, n));
    f2Edit->setText(presetGrid->cell(2, n));
    f1Edit->setText(presetGrid->cell(1, n));
}

// Changes the grid first and then works out the mask from all twelve cells, so the number cannot
// drift from what the grid shows. The new mask holds at once in monthMask, but the project gets it
// only through acceptMonthMask.
void ResultStatistics::toggleMaskMonth(int column) {
    if (column != 0) {
        setMonthCell(0, 0, "0");
        if (monthCell(column, 0) == "1")
            setMonthCell(column, 0, "0");
        else if (monthCell(column, 0) == "0")
            setMonthCell(column, 0, "1");
    } else {
        for (int c = 1; c <= 12; ++c) setMonthCell(c, 0, "0");
        setMonthCell(0, 0, "1");
    }
    // Month m is bit m - 1: March and December give 4 + 2048 = 2052. Cell 0 is not counted, so
    // "All" gives 0, the same number as no month at all.
    int mask = 0;
    for (int m = 1; m <= 12; ++m)
        if (monthCell(m, 0) == "1") mask += 1 << (m - 1);
    monthMask = mask;
    monthMaskEdit->setText(QString::number(mask));
}

// Takes the mask from the hidden edit and not from the grid; a text that is no whole number
// becomes 0.
void ResultStatistics::acceptMonthMask() {
    int mask = 0;
    try {
        mask = TextToInt(bytes(monthMaskEdit->text()));
    } catch (const hm::ConversionError&) {
        mask = 0;
    }
    monthMask = mask;
    // Without an open project there are no settings to write to, so the mask then holds in this
    // object only, until projectOpened reads another.
    if (!project_.isOpen()) return;
    project_.setSettingsLines(6, {std::to_string(mask)});
}

}  // namespace hm::fe
