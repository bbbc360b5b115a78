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
#include <cmath>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/spell_statistics.h"
#include "frontend/gui/output/trace_statistics.h"
#include "platform/core/messages.h"
#include "platform/core/project_files.h"
#include "platform/core/numbers.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// Chart2's series: red points, red line, blue points, blue line.
constexpr int kRedPoints = 0, kRedLine = 1, kBluePoints = 2, kBlueLine = 3;

std::vector<QPointF> qtPoints(const std::vector<CurvePoint>& points) {
    std::vector<QPointF> out;
    out.reserve(points.size());
    for (const CurvePoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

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

void clearChart2(hm::Chart* chart) {
    for (int s = 0; s < chart->seriesCount(); ++s) chart->clearSeries(s);
}

constexpr std::array<const char*, 8> kPresetNames{"inverbrackie", "echunga", "jacob",       "first",
                                                  "lenswood",     "MtPleasant", "Little Para", "Input Own"};
constexpr std::array<int, 8> kPresetF1{190, 220, 250, 150, 80, 250, 100, 250};
constexpr std::array<int, 8> kPresetF2{230, 480, 190, 480, 480, 240, 410, 240};

}  // namespace

float ResultStatistics::cellNumber(int column, int row, bool& nullShown) const {
    if (column < 0) return 0.0f;
    const std::string text = state_.cellText(column, row);
    if (text.empty()) {
        if (!nullShown) showMessage("Null found in list");
        nullShown = true;
        return 0.0f;
    }
    try {
        return TextToFloatPlain(text);
    } catch (const hm::ConversionError&) {
        return 0.0f;
    }
}

ResultStatistics::ResultStatistics(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    RFROCurve1 = outputAction(menus.additional, "RFROCurve1", "RFRO Curve");
    // The baseflow panel's entry is hidden and disabled, and nothing enables it.
    StatisticalParameters2 = outputAction(menus.additional, "StatisticalParameters2", "Calculate Baseflow");
    StatisticalParameters2->setVisible(false);
    StatisticalParameters2->setEnabled(false);
    buildRfroPanel(central);
    buildCharts(central);
    buildStatisticsPages(central);
    buildBaseflowPanel(central);
    for (QWidget* w : std::initializer_list<QWidget*>{Chart2, Pchart4, PageControl1, Panelrfro, PanelStat}) fitCaptions(w);

    hm::connectGuarded(RFROCurve1, &QAction::triggered, this, [this] {
        Panelrfro->setVisible(Panelrfro->isHidden());
        Panelrfro->raise();
    });
    hm::connectGuarded(StatisticalParameters2, &QAction::triggered, this, [this] { StatisticalParameters2Click(); });
    observeOtherParts();
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

void ResultStatistics::buildCharts(QWidget& central) {
    Chart2 = new hm::Chart(&central);
    Chart2->setObjectName("Chart2");
    Chart2->addSeries(hm::SeriesKind::Point, "Series8", QColor("#FF0000"));
    Chart2->setPointSize(0, 6);
    Chart2->addSeries(hm::SeriesKind::FastLine, "Series9", QColor("#FF0000"));
    Chart2->setPenWidth(1, 2);
    Chart2->addSeries(hm::SeriesKind::Point, "Series10", QColor("#0000FF"));
    Chart2->setPointSize(2, 4);
    Chart2->addSeries(hm::SeriesKind::FastLine, "Series11", QColor("#0000FF"));
    Chart2->setPenWidth(3, 2);
    Chart2->hide();
    Bchart2close = outputButton(Chart2, "Bchart2close", "X", QRect(0, 4, 18, 18));

    Pchart4 = new QFrame(&central);
    Pchart4->setObjectName("Pchart4");
    Pchart4->setAutoFillBackground(true);
    Pchart4->setStyleSheet("QFrame#Pchart4 { background: white; }");
    outputLabel(Pchart4, "Monthly Calibration", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    Chart4 = new hm::Chart(Pchart4);
    Chart4->setObjectName("Chart4");
    Chart4->setGeometry(2, 20, 317, 211);
    Chart4->addSeries(hm::SeriesKind::Bar, "Series17", QColor("#0000FF"));
    Chart4->addSeries(hm::SeriesKind::Bar, "Series18", QColor("#FF0000"));
    auto* close4 = outputButton(Pchart4, "Bchart4close", "X", QRect(300, 2, 18, 18));
    Pchart4->hide();

    hm::connectGuarded(close4, &QPushButton::clicked, this, [this] { Pchart4->hide(); });
    hm::connectGuarded(Bchart2close, &QPushButton::clicked, this, [this] { Chart2->hide(); });
    hm::connectGuarded(Chart2, &hm::Chart::pressedAt, this, [this](QPoint, Qt::MouseButton b) {
        if (b == Qt::LeftButton) state_.activeChart = ActiveChart::Xy;
        if (b == Qt::RightButton) {
            state_.activeChart = ActiveChart::Xy;
            state_.axisPanelAsked(ActiveChart::Xy);
        }
    });
}

void ResultStatistics::observeOtherParts() {
    hm::connectGuarded(&state_, &OutputState::xyPlotAsked, this, [this] { BBplotxyClick(); });
    hm::connectGuarded(&state_, &OutputState::statisticsAsked, this, [this] { BstatsClick(); });
    hm::connectGuarded(&state_, &OutputState::spellStatisticsAsked, this, [this] { BdailystatsClick(); });
    hm::connectGuarded(&state_, &OutputState::xyChartSizeChosen, this, [this](int box) { placeXyChart(box); });
    hm::connectGuarded(&state_, &OutputState::xColumnChanged, this, [this] {
        if (state_.xColumn == 1) Chart2->hide();
    });
    hm::connectGuarded(&state_, &OutputState::tableShown, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{Chart2, Pchart4, PageControl1}) w->hide();
    });
    hm::connectGuarded(&state_, &OutputState::waterSummaryShown, this, [this] {
        Chart2->hide();
        Pchart4->hide();
    });
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this] { Chart2->hide(); });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this] {
        for (QLabel* unit : {Lthresunit, Lthresunit1a, Lthresunit2})
            unit->setText(qs(state_.unitFactors[kDrainageFlow].name));
    });
    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] {
        for (hm::Chart* chart : {Chart2, Chart4}) clearChart2(chart);
        for (QWidget* w : std::initializer_list<QWidget*>{Chart2, Pchart4, PageControl1}) w->hide();
    });
}

void ResultStatistics::projectOpened() {
    const hm::TextLines& settings = project_.settings();
    monthMask = TextToIntWarnFlag(settings.at(hm::projectmeta::kMonthMaskLine));
    Ewinterdef->setText(qs(settings.at(hm::projectmeta::kMonthMaskLine)));
    const std::array<bool, 13> months = monthGridRow(monthMask);
    for (int c = 0; c < 13; ++c) setCell(c, 0, months[static_cast<std::size_t>(c)] ? "1" : "0");
}

QString ResultStatistics::cell(int column, int row) const {
    const QTableWidgetItem* item = SGrfseason->item(row, column);
    return item ? item->text() : QString();
}

void ResultStatistics::setCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = SGrfseason->item(row, column))
        item->setText(text);
    else
        SGrfseason->setItem(row, column, new QTableWidgetItem(text));
}

void ResultStatistics::placeXyChart(int box) {
    const ChartPlace place = XyChartPlace(box, state_.screenMetrics[0], state_.screenMetrics[1], state_.tracePanelWidth,
                                          state_.tableBottom);
    Chart2->hide();
    Chart2->setGeometry(place.left, 0, place.width, place.height);
    Bchart2close->move(place.width - 20, 4);
    Chart2->show();
    Chart2->raise();
}

void ResultStatistics::place(const OutputLayout& l) {
    PageControl1->setGeometry(l.statistics);
    Chart2->setGeometry(l.xyChart);
    Bchart2close->move(l.xyChart.width() - 20, 4);
    Pchart4->setGeometry(l.monthlyBars);
    Panelrfro->move(328, 4);
    PanelStat->move(328, 4);
}

// --- the pages ------------------------------------------------------------------------------

void ResultStatistics::buildStatisticsPages(QWidget& central) {
    PageControl1 = new QTabWidget(&central);
    PageControl1->setObjectName("PageControl1");
    TabSheet4 = new QWidget();
    TabSheet4->setObjectName("TabSheet4");
    TSdailystats = new QWidget();
    TSdailystats->setObjectName("TSdailystats");
    PageControl1->addTab(TabSheet4, "Period Statistics");
    PageControl1->addTab(TSdailystats, "Daily Statistics");
    buildPeriodPage(*TabSheet4);
    buildDailyPage(*TSdailystats);
    PageControl1->hide();
    connectDailyPage();
}

void ResultStatistics::buildPeriodPage(QWidget& page) {
    QWidget* p = &page;
    outputLabel(p, "Comparison between the first and second datasets  at a", QRect(4, 4, 290, 16));
    Ltimestep = outputLabel(p, "", QRect(296, 4, 50, 16), "Ltimestep");
    outputLabel(p, "timestep", QRect(346, 4, 50, 16));
    Label3 = outputLabel(p, "(# note - only includes data displayed on spreadsheet)", QRect(4, 22, 390, 16), "Label3");
    outputLabel(p, "samples", QRect(4, 42, 60, 16));
    Edit18 = outputEdit(p, "Edit18", QRect(66, 40, 60, 20), "0");
    outputLabel(p, "First Data Set", QRect(130, 42, 100, 16));
    outputLabel(p, "Second Data Set", QRect(240, 42, 100, 16));
    outputLabel(p, "Units", QRect(4, 64, 60, 16));
    Lunitcal = outputLabel(p, "", QRect(130, 64, 100, 16), "Lunitcal");
    Lunitact = outputLabel(p, "", QRect(240, 64, 100, 16), "Lunitact");
    struct Row {
        const char* caption;
        const char* first;
        const char* second;
        QLineEdit** firstEdit;
        QLineEdit** secondEdit;
    };
    const Row rows[] = {{"Mean", "Edit27", "Edit29", &Edit27, &Edit29},
                        {"Standard Deviation", "Edit28", "Edit30", &Edit28, &Edit30},
                        {"Coeff Variation   Cv", "Edit32", "Edit33", &Edit32, &Edit33},
                        {"Coeff Skewness", "Edit34", "Edit35", &Edit34, &Edit35}};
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
    const Single singles[] = {{"R squared", "Ersquare", &Ersquare},
                              {"Coeff of Efficiency", "Ecoeeff", &Ecoeeff},
                              {"Variation of CV", "Ecvcomp", &Ecvcomp},
                              {"Standard Error of Estimate", "Edit31", &Edit31},
                              {"Percentage Volume Difference", "Etvol", &Etvol}};
    for (const Single& s : singles) {
        outputLabel(p, s.caption, QRect(4, top + 2, 180, 16));
        *s.edit = outputEdit(p, s.name, QRect(190, top, 100, 20), "0");
        top += 24;
    }
    auto* close = outputButton(p, "BitBtn8", "X", QRect(372, 0, 20, 20));
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { PageControl1->hide(); });
}

void ResultStatistics::buildDailyPage(QWidget& page) {
    QWidget* d = &page;
    outputLabel(d, "Calculate Daily Spell Statistics", QRect(4, 2, 190, 16), "Label42")->setStyleSheet("font-weight: bold;");
    outputLabel(d, "Calculate Flow Return Series", QRect(200, 2, 190, 16), "Label62")->setStyleSheet("font-weight: bold;");
    RB1 = new QRadioButton("Above threshold", d);
    RB1->setObjectName("RB1");
    RB1->setGeometry(4, 20, 120, 18);
    RB1->setChecked(true);
    RB1->setToolTip("Calculate the duration of time above or equal to the threshold");
    RB2 = new QRadioButton("Below threshold", d);
    RB2->setObjectName("RB2");
    RB2->setGeometry(4, 38, 120, 18);
    RB2->setToolTip("Calculate the duration of time below or equal to the threshold");
    CBReset2 = new QCheckBox("Reset durations at end of year", d);
    CBReset2->setObjectName("CBReset2");
    CBReset2->setGeometry(4, 56, 190, 18);
    CBReset2->setChecked(true);
    outputLabel(d, "Min duration to report on", QRect(4, 76, 130, 16), "Label59");
    Eduration = outputEdit(d, "Eduration", QRect(136, 74, 30, 20), "1");
    outputLabel(d, "days", QRect(168, 76, 30, 16), "Label69");
    struct Option {
        int index;
        const char* caption;
        QRect place;
        const char* hint;
    };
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
        QCheckBox* b = CB[static_cast<std::size_t>(o.index)] = new QCheckBox(o.caption, d);
        b->setObjectName(QString("CB%1").arg(o.index + 1));
        b->setGeometry(o.place);
        if (*o.hint) b->setToolTip(o.hint);
    }
    CB[0]->setChecked(true);
    outputLabel(d, "Number of Spells per year", QRect(4, 212, 160, 16), "Label43");
    outputLabel(d, "First Set", QRect(4, 230, 60, 16), "Label44");
    EAvespellm = outputEdit(d, "EAvespellm", QRect(66, 228, 60, 20), "0");
    outputLabel(d, "Second Set", QRect(130, 230, 64, 16), "Label63");
    EAvespella = outputEdit(d, "EAvespella", QRect(196, 228, 60, 20), "0");
    outputLabel(d, "Days exceeding threshold / year", QRect(4, 250, 190, 16), "Label64");
    outputLabel(d, "First Set", QRect(4, 268, 60, 16), "Label65");
    EDaymod = outputEdit(d, "EDaymod", QRect(66, 266, 60, 20), "0");
    outputLabel(d, "Second Set", QRect(130, 268, 64, 16), "Label66");
    EDayact = outputEdit(d, "EDayact", QRect(196, 266, 60, 20), "0");
    for (QLineEdit* e : {EAvespellm, EAvespella}) e->setToolTip("Average number of spells for period of record");
    for (QLineEdit* e : {EDaymod, EDayact}) e->setToolTip("Average number of days exceeding threshold for period of record");
    outputLabel(d, "Units", QRect(200, 80, 40, 16), "Label92");
    outputLabel(d, " First Set", QRect(240, 80, 60, 16), "Label9");
    Lthresunit = outputLabel(d, "kL", QRect(300, 80, 40, 16), "Lthresunit");
    Lthresunit->setStyleSheet("color: blue;");
    outputLabel(d, "Second Set", QRect(240, 96, 60, 16), "Label91");
    Lthresunit2 = outputLabel(d, "kL", QRect(300, 96, 40, 16), "Lthresunit2");
    Lthresunit2->setStyleSheet("color: red;");
    outputLabel(d, "Threshold", QRect(200, 116, 60, 16), "Label58");
    Espellflo = outputEdit(d, "Espellflo", QRect(262, 114, 60, 20), "1");
    Espellflo->setToolTip("Threshold above which exceedence and spell calculated");
    outputLabel(d, "Units", QRect(326, 116, 30, 16), "Label8");
    Lthresunit1a = outputLabel(d, "kL", QRect(356, 116, 40, 16), "Lthresunit1a");
    outputLabel(d, "Break", QRect(200, 140, 60, 16), "Label60");
    Edaybreak = outputEdit(d, "Edaybreak", QRect(262, 138, 60, 20), "1");
    Edaybreak->setToolTip("Duration in days of record above or below threshold to break the spell");
    outputLabel(d, "All  J  F  M  A  M  J  J  A  S  O  N  D", QRect(200, 162, 196, 16), "Label61");
    SGseason2 = new QTableWidget(1, 13, d);
    SGseason2->setObjectName("SGseason2");
    SGseason2->setGeometry(200, 178, 196, 24);
    SGseason2->setToolTip("Select months in which all options on this page will be calculated");
    for (int c = 0; c < 13; ++c) {
        SGseason2->setColumnWidth(c, 15);
        SGseason2->setItem(0, c, new QTableWidgetItem(c == 0 ? "1" : "0"));
    }
    auto* closeDaily = outputButton(d, "BitBtn6", "Close Window", QRect(200, 270, 90, 24));
    hm::connectGuarded(closeDaily, &QPushButton::clicked, this, [this] { PageControl1->hide(); });
    BitBtn5 = outputButton(d, "BitBtn5", "Calculate Requested Statistic", QRect(200, 244, 190, 24));
}

void ResultStatistics::connectDailyPage() {
    hm::connectGuarded(RB1, &QRadioButton::clicked, this, [this] { aboveThreshold = true; });
    hm::connectGuarded(RB2, &QRadioButton::clicked, this, [this] { aboveThreshold = false; });
    for (std::size_t i = 0; i < CB.size(); ++i) {
        hm::connectGuarded(CB[i], &QCheckBox::clicked, this, [this, i] {
            // One product at a time; CB8 "Annual Time Series" goes with CB4 and CB9.
            std::array<bool, 9> on{};
            if (i == 3 || i == 7)
                on[3] = on[7] = true;
            else if (i == 8)
                on[8] = on[7] = true;
            else
                on[i] = true;
            for (std::size_t j = 0; j < CB.size(); ++j) CB[j]->setChecked(on[j]);
        });
    }
    hm::connectGuarded(SGseason2, &QTableWidget::cellClicked, this, [this](int, int column) { SGseason2Click(column); });
    hm::connectGuarded(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

// --- statistics of two traces -----------------------------------------------------------------

void ResultStatistics::BstatsClick() {
    const bool daily = state_.loadedTimestep == 1;
    Ltimestep->setText(daily ? "daily" : state_.loadedTimestep == 2 ? "monthly" : "annual");
    Label3->setVisible(daily);
    state_.activeChart = ActiveChart::Xy;
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    const bool second = t2 >= 2;
    Lunitcal->setText(t1 >= 0 ? state_.headText(t1, 2) : QString());
    Lunitact->setText(second ? state_.headText(t2, 2) : QString("na"));
    if (t1 < 2) return;
    const QString leftTitle = state_.traceCaptions[0] + "  " + Lunitcal->text();

    std::vector<TraceRow> rows;
    TraceSource source = TraceSource::Annual;
    if (state_.loadedTimestep == 2 || state_.loadedTimestep == 3) {
        source = state_.loadedTimestep == 2 ? TraceSource::Monthly : TraceSource::Annual;
        bool nullShown = false;
        const int count = state_.dataPoints;
        for (int r = 0; r < count; ++r) {
            TraceRow row;
            if (source == TraceSource::Monthly) {
                const std::string date = state_.cellText(0, r);
                const std::vector<std::string> parts = SplitTrimmedFields(date, ",;:/-.");
                const std::string& month = parts.front();
                row.month = !month.empty() && month.find_first_not_of("0123456789") == std::string::npos
                                ? static_cast<int>(hm::leadingInt(month))
                                : 0;
            }
            row.first = cellNumber(t1, r, nullShown);
            if (second) row.second = cellNumber(t2, r, nullShown);
            rows.push_back(row);
        }
    } else if (daily) {
        source = TraceSource::Daily;
        const std::string path = state_.resultPath("adaily.csv");
        hm::TextLines lines;
        if (!std::filesystem::exists(path) || !lines.load(path)) {
            showMessage("calibration file not found");
            return;
        }
        if (lines.size() < 5) {
            showMessage("No results in - " + path);
            return;
        }
        rows = ReadDailyTraceRows(lines, t1, second ? t2 : 0, project_.unitTexts());
    } else {
        return;
    }

    const TwoTraceResult result = TwoTraceStatistics(rows, source);
    if (daily)
        Label3->setText(QString("Statistics on %1 days from 1/").arg(result.n) + state_.summaryYearText);
    showTwoTraceTexts(result);
    if (!daily) showMonthlyBars(result, source == TraceSource::Monthly, second, leftTitle);

    PageControl1->show();
    PageControl1->raise();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), true);
    PageControl1->setTabVisible(PageControl1->indexOf(TSdailystats), false);
    PageControl1->setCurrentWidget(TabSheet4);
    if (result.n < 3) return;  // no curve of fewer than three samples

    // The exceedance curves.
    clearChart2(Chart2);
    setTitles(Chart2, "Percentage Exceedance", leftTitle, false);
    if (daily) {
        const ClassCurves curves = ClassExceedance(rows, second);
        Chart2->setPoints(kBlueLine, qtPoints(curves.first));
        if (second) Chart2->setPoints(kRedLine, qtPoints(curves.second));
    } else {
        Chart2->setPoints(kBlueLine, qtPoints(RankedExceedance(result.samples1)));
        if (second) Chart2->setPoints(kRedLine, qtPoints(RankedExceedance(result.samples2)));
    }
    state_.axisMaximaShown(qs(formatPrintf("%.15g", static_cast<double>(result.max1))), "100");
    Chart2->show();
    Chart2->raise();
}

void ResultStatistics::showTwoTraceTexts(const TwoTraceResult& result) {
    const TwoTraceTexts& t = result.texts;
    Edit27->setText(qs(t.mean1));
    Edit29->setText(qs(t.mean2));
    Edit18->setText(qs(t.samples));
    Edit28->setText(qs(t.sd1));
    Edit30->setText(qs(t.sd2));
    Ersquare->setText(qs(t.correlation));
    Edit31->setText(qs(t.stdError));
    Edit32->setText(qs(t.cv1));
    Edit33->setText(qs(t.cv2));
    Ecvcomp->setText(qs(t.cvVariation));
    Edit34->setText(qs(t.skew1));
    Edit35->setText(qs(t.skew2));
    Ecoeeff->setText(qs(t.efficiency));
    Etvol->setText(qs(t.volumeDifference));
}

void ResultStatistics::showMonthlyBars(const TwoTraceResult& result, bool monthly, bool second, const QString& leftTitle) {
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << QString::number(m);
    Chart4->clearSeries(0);
    Chart4->clearSeries(1);
    if (monthly) {
        Chart4->setBars(0, result.monthly1, months);
        if (second) Chart4->setBars(1, result.monthly2, months);
    }
    hm::AxisSettings left = Chart4->axis(hm::AxisSide::Left);
    left.title = leftTitle;
    Chart4->setAxis(hm::AxisSide::Left, left);
    Pchart4->setVisible(monthly);
    if (Pchart4->isVisible()) Pchart4->raise();
}

// --- daily spell statistics --------------------------------------------------------------------

void ResultStatistics::BdailystatsClick() {
    state_.activeChart = ActiveChart::Xy;
    for (const char* name : {"Label44", "Label65"}) TSdailystats->findChild<QLabel*>(name)->setText("First Set");
    for (const char* name : {"Label63", "Label66"}) TSdailystats->findChild<QLabel*>(name)->setText("Second Set");
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    if (t1 >= 2) {
        Lthresunit->setText(state_.headText(t1, 2));
        Lthresunit1a->setText(state_.headText(t1, 2));
    }
    if (t2 >= 2) Lthresunit2->setText(state_.headText(t2, 2));
    PageControl1->show();
    PageControl1->raise();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TSdailystats), true);
    PageControl1->setCurrentWidget(TSdailystats);
}

void ResultStatistics::SGseason2Click(int column) {
    auto cell = [this](int c) -> QTableWidgetItem* { return SGseason2->item(0, c); };
    if (column == 0) {
        for (int c = 1; c <= 12; ++c) cell(c)->setText("0");
        cell(0)->setText("1");
        return;
    }
    if (column < 1 || column > 12) return;
    cell(0)->setText("0");
    if (cell(column)->text() == "1")
        cell(column)->setText("0");
    else if (cell(column)->text() == "0")
        cell(column)->setText("1");
}

void ResultStatistics::BitBtn5Click() {
    // The boxes in the order their calculations run: CB1, CB2, CB5, CB6, CB7, then CB4 or CB9.
    const std::pair<std::size_t, SpellProduct> runs[] = {{0, SpellProduct::AnnualSeries},
                                                         {1, SpellProduct::PartialSeries},
                                                         {4, SpellProduct::AnnualDays},
                                                         {5, SpellProduct::AnnualLongest},
                                                         {6, SpellProduct::Exceedance}};
    for (const auto& [box, product] : runs)
        if (CB[box]->isChecked()) runSpells(static_cast<int>(product));
    if (CB[3]->isChecked())
        runSpells(static_cast<int>(SpellProduct::TimeSeriesDays));
    else if (CB[8]->isChecked())
        runSpells(static_cast<int>(SpellProduct::TimeSeriesLongest));
    Chart2->show();
    Chart2->raise();
}

void ResultStatistics::runSpells(int productNumber) {
    const SpellProduct product = static_cast<SpellProduct>(productNumber);
    SpellSettings s;
    s.mode = modeOf(product);
    s.recordYears = TextToInt(bytes(state_.recordYearsText));
    const int t1 = state_.traceColumns[0], t2 = state_.traceColumns[1];
    const std::string path = state_.resultPath("adaily.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("No Daily Information");
        return;
    }
    s.threshold = TextToFloatPlain(bytes(Espellflo->text()));
    s.minDuration = TextToFloatPlain(bytes(Eduration->text()));
    s.breakDays = TextToFloatPlain(bytes(Edaybreak->text()));
    const bool all = SGseason2->item(0, 0)->text() == "1";
    for (int m = 1; m <= 12; ++m) s.months[static_cast<std::size_t>(m - 1)] = all || SGseason2->item(0, m)->text() == "1";
    s.above = aboveThreshold;
    s.resetAtYearEnd = CBReset2->isChecked();
    s.tableDayCounts = CB[3]->isChecked();
    const int maxLines = s.recordYears > 0 ? s.recordYears * 366 : 0;
    const std::vector<SpellDay> days = ReadSpellDays(lines, t1, t2, maxLines, project_.unitTexts());
    const SpellResult result = SpellStatistics(days, s);
    const bool second = t2 >= 2;
    const SpellChart chart = BuildSpellChart(result, product, s.above, second);

    clearChart2(Chart2);
    setTitles(Chart2, qs(chart.bottomTitle), qs(chart.leftTitle), chart.bottomLog);
    state_.xyScalesShown(chart.bottomLog);
    Chart2->setPoints(chart.points ? kBluePoints : kBlueLine, qtPoints(chart.first));
    if (second) Chart2->setPoints(chart.points ? kRedPoints : kRedLine, qtPoints(chart.second));
    if (chart.averages) {
        const auto& a = *chart.averages;
        EAvespellm->setText(qs(a[0]));
        EAvespella->setText(qs(a[1]));
        EDaymod->setText(qs(a[2]));
        EDayact->setText(qs(a[3]));
    }
}

// --- the XY plot and the RF/RO panel -------------------------------------------------------------

void ResultStatistics::BBplotxyClick() {
    if (state_.xColumn < 2) return;
    plotXy();
}

void ResultStatistics::plotXy() {
    const int x = state_.xColumn;
    const int rows = state_.dataPoints;
    const int c1 = state_.traceColumns[0], c2 = state_.traceColumns[1];
    state_.activeChart = ActiveChart::Xy;
    clearChart2(Chart2);
    setTitles(Chart2, state_.xCaption, state_.traceCaptions[0], Chart2->axis(hm::AxisSide::Bottom).logarithmic);
    state_.xySizeBoxShown(1);
    Chart2->show();
    Chart2->raise();
    if (x < 0) return;  // a negative column plots nothing
    bool nullShown = false;
    std::vector<float> xs;
    xs.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    for (int r = 0; r < rows; ++r) xs.push_back(cellNumber(x, r, nullShown));
    auto trace = [&](int column) {
        std::vector<QPointF> points;
        for (int r = 0; r < rows; ++r)
            points.emplace_back(static_cast<double>(xs[static_cast<std::size_t>(r)]),
                                static_cast<double>(cellNumber(column, r, nullShown)));
        return points;
    };
    if (c1 >= 0) Chart2->setPoints(kBluePoints, trace(c1));
    if (c2 >= 2) Chart2->setPoints(kRedPoints, trace(c2));
    if (CBtypecurves->isChecked()) {
        const float f1 = TextToFloatPlain(bytes(Edit14->text()));
        const float f2 = TextToFloatPlain(bytes(Edit15->text()));
        std::vector<QPointF> curve;
        for (float p : xs) {
            const float e = std::max(p - f1, 0.0f);
            // Q tends to e as F2 tends to 0, so an F2 of 0 draws the loss line itself.
            const float q = f2 != 0.0f ? static_cast<float>(e - f2 * std::tanh(e / f2)) : e;
            curve.emplace_back(static_cast<double>(p), static_cast<double>(q));
        }
        std::stable_sort(curve.begin(), curve.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        Chart2->setPoints(kBlueLine, curve);
    }
}

void ResultStatistics::buildRfroPanel(QWidget& central) {
    Panelrfro = new QFrame(&central);
    Panelrfro->setObjectName("Panelrfro");
    Panelrfro->setGeometry(328, 4, 420, 240);
    Ewinterdef = outputEdit(Panelrfro, "Ewinterdef", QRect(8, 8, 60, 20));
    SGrfseason = new QTableWidget(1, 13, Panelrfro);
    SGrfseason->setObjectName("SGrfseason");
    SGrfseason->setGeometry(8, 32, 400, 40);
    for (int c = 0; c < 13; ++c) setCell(c, 0, "0");
    Panelrfro->setAutoFillBackground(true);
    Panelrfro->setStyleSheet("QFrame#Panelrfro { background: #ffffe1; border: 1px solid gray; }");
    Panelrfro->resize(240, 170);
    CBtypecurves = new QCheckBox("Plot RF/RO type curves", Panelrfro);
    CBtypecurves->setObjectName("CBtypecurves");
    CBtypecurves->setGeometry(4, 4, 180, 18);
    Edit16 = outputEdit(Panelrfro, "Edit16", QRect(4, 26, 110, 20), "Edit16");
    Edit17 = outputEdit(Panelrfro, "Edit17", QRect(118, 26, 30, 20), "0");
    Edit17->hide();
    UpDown7 = new QSpinBox(Panelrfro);
    UpDown7->setObjectName("UpDown7");
    UpDown7->setGeometry(118, 26, 40, 20);
    UpDown7->setRange(0, 7);
    outputLabel(Panelrfro, "F1", QRect(4, 50, 20, 16), "Label24");
    Edit14 = outputEdit(Panelrfro, "Edit14", QRect(26, 48, 50, 20), "170");
    outputLabel(Panelrfro, "F2", QRect(84, 50, 20, 16), "Label25");
    Edit15 = outputEdit(Panelrfro, "Edit15", QRect(106, 48, 50, 20), "280");
    StringGrid5 = new hm::StringGrid(Panelrfro);
    StringGrid5->setObjectName("StringGrid5");
    StringGrid5->setColCount(3);
    StringGrid5->setRowCount(8);
    for (int r = 0; r < 8; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        StringGrid5->setCellText(0, r, kPresetNames[i]);
        StringGrid5->setCellText(1, r, std::to_string(kPresetF1[i]));
        StringGrid5->setCellText(2, r, std::to_string(kPresetF2[i]));
    }
    StringGrid5->hide();
    outputLabel(Panelrfro, "Definition of months to accumulate", QRect(4, 76, 220, 16), "Label20");
    outputLabel(Panelrfro, "All  J   F  M  A  M  J  J  A  S  O  N  D", QRect(4, 92, 220, 16), "Label18");
    SGrfseason->setGeometry(4, 108, 13 * 16 + 4, 24);
    for (int c = 0; c < 13; ++c) SGrfseason->setColumnWidth(c, 16);
    Ewinterdef->hide();
    Button1 = outputButton(Panelrfro, "Button1", "Accept", QRect(4, 140, 60, 22));
    auto* close = outputButton(Panelrfro, "Bcloserfro", "X", QRect(218, 2, 18, 18));
    Panelrfro->hide();

    hm::connectGuarded(UpDown7, &QSpinBox::valueChanged, this, [this](int v) { Edit17->setText(QString::number(v)); });
    hm::connectGuarded(Edit17, &QLineEdit::textChanged, this, [this] { Edit17Change(); });
    hm::connectGuarded(SGrfseason, &QTableWidget::cellClicked, this, [this](int, int column) { SGrfseasonClick(column); });
    hm::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { Panelrfro->hide(); });
}

void ResultStatistics::buildBaseflowPanel(QWidget& central) {
    PanelStat = new QFrame(&central);
    PanelStat->setObjectName("PanelStat");
    PanelStat->setAutoFillBackground(true);
    PanelStat->setStyleSheet("QFrame#PanelStat { background: #ffffe1; border: 1px solid gray; }");
    PanelStat->setGeometry(328, 4, 300, 170);
    outputLabel(PanelStat, "Coefficients for Calculating baseflow", QRect(4, 4, 240, 16))
        ->setStyleSheet("font-weight: bold;");
    auto* close = outputButton(PanelStat, "Bclosestat", "X", QRect(278, 2, 18, 18));
    outputLabel(PanelStat, "Alpha", QRect(4, 26, 60, 16));
    ELandH = outputEdit(PanelStat, "ELandH", QRect(4, 42, 60, 20), "0.925");
    outputLabel(PanelStat, "Number of Years", QRect(72, 26, 100, 16));
    EYears = outputEdit(PanelStat, "EYears", QRect(72, 42, 60, 20), "10");
    outputLabel(PanelStat, "Start Date", QRect(180, 26, 80, 16));
    Edit38 = outputEdit(PanelStat, "Edit38", QRect(180, 42, 80, 20), "not in use");
    CBbaseselect = new QCheckBox("of selected variables", PanelStat);
    CBbaseselect->setObjectName("CBbaseselect");
    CBbaseselect->setGeometry(4, 70, 160, 18);
    CBbaseselect->setChecked(true);
    CBbasecalib = new QCheckBox("of calibration variables", PanelStat);
    CBbasecalib->setObjectName("CBbasecalib");
    CBbasecalib->setGeometry(4, 90, 170, 18);
    outputLabel(PanelStat, "Baseflow Index", QRect(180, 70, 100, 16));
    outputLabel(PanelStat, "Modelled", QRect(180, 90, 56, 16));
    EBFImod = outputEdit(PanelStat, "EBFImod", QRect(238, 88, 58, 20), "calculated");
    outputLabel(PanelStat, "Actual", QRect(180, 112, 56, 16));
    EBFIact = outputEdit(PanelStat, "EBFIact", QRect(238, 110, 58, 20), "Calculated");
    Blynehollick = outputButton(PanelStat, "Blynehollick", "Calculate baseflow", QRect(4, 140, 130, 22));
    PanelStat->hide();

    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { PanelStat->hide(); });
}

void ResultStatistics::StatisticalParameters2Click() {
    PanelStat->setVisible(PanelStat->isHidden());
    PanelStat->raise();
}

void ResultStatistics::Edit17Change() {
    const int n = TextToInt(bytes(Edit17->text()));
    Edit16->setText(StringGrid5->cell(0, n));
    Edit15->setText(StringGrid5->cell(2, n));
    Edit14->setText(StringGrid5->cell(1, n));
}

void ResultStatistics::SGrfseasonClick(int column) {
    if (column != 0) {
        setCell(0, 0, "0");
        if (cell(column, 0) == "1")
            setCell(column, 0, "0");
        else if (cell(column, 0) == "0")
            setCell(column, 0, "1");
    } else {
        for (int c = 1; c <= 12; ++c) setCell(c, 0, "0");
        setCell(0, 0, "1");
    }
    int mask = 0;
    for (int m = 1; m <= 12; ++m)
        if (cell(m, 0) == "1") mask += 1 << (m - 1);
    monthMask = mask;
    Ewinterdef->setText(QString::number(mask));
}

void ResultStatistics::Button1Click() {
    int mask = 0;
    try {
        mask = TextToInt(bytes(Ewinterdef->text()));
    } catch (const hm::ConversionError&) {
        mask = 0;
    }
    monthMask = mask;
    if (!project_.isOpen()) return;
    project_.setSettingsLines(6, {std::to_string(mask)});
}

}  // namespace hm::fe
