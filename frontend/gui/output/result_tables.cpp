// The output window's result tables and time-series chart: the menu loaders, the grids'
// column widths and colours, the trace panel, the chart's page, axis sides, arrows and bar,
// and the exports.

#include "frontend/gui/output/result_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/axis_panel.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/result_exports.h"
#include "frontend/gui/output/result_file_lines.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/user_file_dialog.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/result_items.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// The three colour tables share one index, the trace number 0 to 4: this one colours the chart
// lines, the next the column boxes and side buttons, the last the captions. Reordering one alone
// would part a line from its box.
constexpr std::array<const char*, 5> kTraceColours{"#5353FF", "#FF1C1C", "#FF00FF", "#00FF40", "#F1A236"};
constexpr std::array<const char*, 5> kTraceEditColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#FF8000"};
constexpr std::array<const char*, 5> kTraceLabelColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#00FFFF"};
// The order of these four is also the order of recordedLimits: left maximum, left minimum, right
// maximum, right minimum. armLimit adds one to the index, so that 0 can stand for no arrow armed.
constexpr std::array<const char*, 4> kArrowNames{"Gupper", "Glower", "Gupper2", "Glower2"};
constexpr std::array<const char*, 4> kArrowCaptions{"h=>", "L=>", "<=h", "<=L"};

// The column head grid: rows 3 and 4 (means and factors) pink, the others pale blue.
class HeadDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the whole cell itself and does not read option.state, so a selected or focused cell
    // looks like its neighbours. The light top and left edges with dark bottom and right ones give
    // it a raised look.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool meanRows = index.row() >= 3;
        painter->fillRect(option.rect, meanRows ? QColor(255, 203, 202) : QColor(220, 236, 250));
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->setPen(meanRows ? QColor(Qt::black) : option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, -1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }
};

// The first row of a chart page: the wanted row, moved back so a whole page fits.
int pageStart(int wanted, int rows, int page) {
    // With 100 rows and a page of 20, a wanted row of 95 becomes 80, so the page shows rows 80 to
    // 99. With 10 rows and a page of 20 the sum gives -10, which the last line turns into 0.
    int first = wanted;
    if (rows < first + page) first = rows - page;
    return first < 0 ? 0 : first;
}

}  // namespace

// Builds the widgets first and connects them afterwards: the connections dereference the widgets,
// and the starting values put into bars and boxes must not run handlers yet. The object is a child
// of the output state, whose signals drive the second half: a run's start and end, the averaging
// of several runs, and the clearing of results. Menu loads and finished runs both end in
// showResultTable.
ResultTables::ResultTables(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    buildMenus(menus);
    setSaveDialog(central.window());
    buildGrids(central);
    buildChart(central);
    buildChartBar(central);
    buildTracePanel(central);
    // The button to the layout is made in buildTracePanel, so this loop has to come after that
    // call.
    for (QWidget* w : std::initializer_list<QWidget*>{tracePanel, chartBar, timeChart, toLayoutButton}) fitCaptions(w);
    connectMenus();
    connectTracePanel();
    connectChart();

    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] { clearResults(); });
    // The daily, monthly and annual menu entries come back with each new run, which undoes what an
    // averaged multiple run switched off; the hourly one follows the run's own flag.
    hm::connectGuarded(&state_, &OutputState::runStarting, this, [this](bool hourly) {
        dailyAction->setEnabled(true);
        monthlyAction->setEnabled(true);
        annualAction->setEnabled(true);
        hourlyAction->setEnabled(hourly);
    });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this](const SingleRunResult& result) {
        runEnded(result.completed, result.monthly);
    });
    // After averaging, hourly results can't be chosen, and the other three steps only if the runs
    // were amalgamated. The grids stay hidden until showResultTable shows the result and head
    // grids again.
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this](const TextTable&, bool amalgamated) {
        hourlyAction->setEnabled(false);
        dailyAction->setEnabled(amalgamated);
        monthlyAction->setEnabled(amalgamated);
        annualAction->setEnabled(amalgamated);
        for (QWidget* w : std::initializer_list<QWidget*>{resultGrid, headGrid, spareGrid}) w->hide();
    });
    hm::connectGuarded(&state_, &OutputState::waterSummaryShown, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{resultGrid, headGrid, spareGrid}) w->hide();
    });
}

// Creates the entries and keeps their pointers; connectMenus gives them their actions later, so it
// relies on this having run.
void ResultTables::buildMenus(const OutputMenus& menus) {
    hourlyAction = outputAction(menus.results, "Hourly1", "Hourly");
    dailyAction = outputAction(menus.results, "Daily1", "Daily");
    monthlyAction = outputAction(menus.results, "Monthly1", "Monthly");
    annualAction = outputAction(menus.results, "Annual1", "Annual");
    QMenu* save = menus.file->addMenu("Save Results to file");
    annualCsvAction = outputAction(save, "Annual3", "Annual (.csv)");
    monthlyCsvAction = outputAction(save, "Monthly3", "Monthly (.csv)");
    dailyCsvAction = outputAction(save, "Dailycsv1", "Daily (.csv)");
    QMenu* hmFiles = menus.file->addMenu("Create selected hm files");
    // The blue variable is the first trace box, traceEdits[0], which is the one exportDailyFlo
    // reads its column from.
    hmFiles->setToolTip("The column is selected by the blue Y axis variable");
    hmFiles->setToolTipsVisible(true);
    dailyFloAction = outputAction(hmFiles, "calibration2", "daily - selected column (.flo)");
    narrowerColumnsAction = outputAction(menus.spreadsheet, "morecolumns1", "decrease column width");
    widerColumnsAction = outputAction(menus.spreadsheet, "lesscolumns1", "increase column width");
}

// Keeps the dialog behind a callable, so the exports ask for a path without knowing the window.
// The filter is merely searched for "csv" to choose between the two file kinds, and the folder
// gets a slash and a default name added, as in "C:/work" giving "C:/work/hollow.csv". The exports
// take an empty answer as a cancelled dialog.
void ResultTables::setSaveDialog(QWidget* dialogParent) {
    chooseSavePath = [dialogParent](const std::string& filter, const std::string& folder) {
        const bool csv = filter.find("csv") != std::string::npos;
        const QString name = QString::fromStdString(folder) + (csv ? "/hollow.csv" : "/hollow.flo");
        return ChooseUserFile(dialogParent, csv ? "Create Excel File" : "Save As", name,
                              csv ? "Comma Delimited (*.csv)" : "Flow (*.flo)");
    };
}

void ResultTables::buildGrids(QWidget& central) {
    // The central widget is the parent of these grids and so deletes them; the pointers kept here
    // don't own them.
    auto grid = [&central](const char* name) {
        auto* g = new hm::StringGrid(&central);
        g->setObjectName(name);
        return g;
    };
    headGrid = grid("StringGrid6");
    headGrid->setDefaultColWidth(60);
    headGrid->setItemDelegate(new HeadDelegate(headGrid));
    // The head has no visible scroll bars, but its horizontal one still exists and is moved by the
    // table's bar through the connection below.
    headGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resultGrid = grid("StringGrid1");
    resultGrid->setDefaultColWidth(60);
    resultGrid->setFont(QFont("Arial Narrow"));
    spareGrid = grid("StringGrid2");
    spareGrid->hide();
    // The grid reads its cells from the table model held by the output state, the same model that
    // showResultTable fills and clearResults empties.
    resultGrid->setCellModel(state_.resultTable());
    // The head's columns stay above their value columns when the table scrolls sideways.
    connect(resultGrid->horizontalScrollBar(), &QScrollBar::valueChanged, headGrid->horizontalScrollBar(),
            &QScrollBar::setValue);
    // A column dragged wider in the table is widened in the head too. The link runs one way, from
    // table to head.
    connect(resultGrid->horizontalHeader(), &QHeaderView::sectionResized, headGrid,
            [this](int column, int, int width) { headGrid->setColWidth(column, width); });
}

void ResultTables::buildChart(QWidget& central) {
    timeChart = new hm::Chart(&central);
    timeChart->setObjectName("Chart3");
    for (std::size_t k = 0; k < 5; ++k) {
        // The series must be added in trace order and before others, because setPoints and
        // setSeriesAxis are later called with the trace number 0 to 4 as the series index.
        const int s = timeChart->addSeries(hm::SeriesKind::Line, QString("Series%1").arg(k + 3), QColor(kTraceColours[k]));
        timeChart->setPenWidth(s, 2);
    }
    // This box is more than a display: the paging and plotting methods read the number of rows
    // back from its text. At "0" they plot empty lines.
    rowCountEdit = outputEdit(timeChart, "Edatapoints", QRect(2, 2, 50, 20), "0");
    hourlyColumnsLabel = outputLabel(timeChart, "", QRect(56, 4, 40, 16), "Label4");
    for (std::size_t a = 0; a < 4; ++a) {
        limitArrows[a] = outputButton(timeChart, kArrowNames[a], kArrowCaptions[a], QRect(5, 30, kLimitArrowWidth, 20));
        limitArrows[a]->setFlat(true);
        QFont bold("Arial");
        bold.setPixelSize(16);
        bold.setBold(true);
        limitArrows[a]->setFont(bold);
    }
    // The right-hand pair stays hidden until a trace is moved to the right axis;
    // refreshRightAxisControls then shows it.
    limitArrows[2]->hide();
    limitArrows[3]->hide();
    // The arrows stand in the side margins, so that they cover none of the axis labels.
    timeChart->chart()->setMargins(QMargins(kLimitArrowMargin, 4, kLimitArrowMargin, 4));
}

void ResultTables::buildChartBar(QWidget& central) {
    chartBar = new QFrame(&central);
    chartBar->setObjectName("Pchart3axis");
    outputLabel(chartBar, "Adjust points plotted", QRect(4, 4, 120, 18), "Label28");
    pageBar = new QSlider(Qt::Horizontal, chartBar);
    pageBar->setObjectName("TBmonthly");
    pageBar->setGeometry(128, 2, 200, 22);
    // The bar's position is the number of points on a page, not a place in the table. Where the
    // page starts is kept apart in chartWindowStart.
    pageBar->setRange(20, 5000);
    pageBar->setTickInterval(20);
    pageBar->setValue(120);
    annualPageBar = new QSlider(Qt::Horizontal, chartBar);
    annualPageBar->setObjectName("TBannual");
    // Both bars take the same rectangle. showResultTable shows the annual one for timestep 3 and
    // the other one for the remaining steps, so exactly one is visible.
    annualPageBar->setGeometry(128, 2, 200, 22);
    annualPageBar->setRange(4, 100);
    annualPageBar->setTickInterval(2);
    annualPageBar->setValue(20);
    annualPageBar->hide();
    // Plotting reads the page size from this box, not from the bars. Until a bar moves or a table
    // is shown it holds 100, whatever the bars' positions.
    pageSizeEdit = outputEdit(chartBar, "Egraphlen", QRect(332, 2, 50, 20), "100");
    outputLabel(chartBar, "points", QRect(386, 4, 40, 18), "Label31");
    outputLabel(chartBar, "Left Axis", QRect(434, 4, 56, 18), "Label5");
    autoLeftCheck = outputCheck(chartBar, "CBautoyleft", "Auto Y", QRect(492, 2, 64, 20), true);
    logLeftCheck = outputCheck(chartBar, "CBlog", "Log Scale", QRect(558, 2, 84, 20));
    outputLabel(chartBar, "Right Axis", QRect(650, 4, 64, 18), "Label27");
    autoRightCheck = outputCheck(chartBar, "CBautoyr", "Auto Y", QRect(716, 2, 64, 20), true);
    logRightCheck = outputCheck(chartBar, "CBlog2", "Log Scale", QRect(782, 2, 84, 20));
    // Off until a trace is on the right axis, in step with the two hidden arrows.
    autoRightCheck->setEnabled(false);
    logRightCheck->setEnabled(false);
    redrawButton = outputButton(chartBar, "BBcht3redraw", "redraw", QRect(872, 1, 64, 22));
}

void ResultTables::buildTracePanel(QWidget& central) {
    tracePanel = new QFrame(&central);
    tracePanel->setObjectName("Pinputposn");
    tracePanel->setAutoFillBackground(true);
    tracePanel->setStyleSheet("QFrame#Pinputposn { background: white; }");
    // The panel has a fixed size, as place only moves it; the last button ends at 317 of the 322
    // pixels. A further row needs a larger height here.
    tracePanel->resize(178, 322);
    auto* lx = outputLabel(tracePanel, "X Axis", QRect(4, 4, 50, 18), "Lxaxis");
    lx->setToolTip("If X Axis set > 1 then a XY plot is displayed rather than timeseries");
    // Column 1 stands for the time series. plotSelectedTraces does nothing for another value, and
    // plotTraces then asks for the XY plot instead.
    xColumnEdit = outputEdit(tracePanel, "Extitle", QRect(56, 2, 30, 20), "1");
    xCaptionLabel = outputLabel(tracePanel, "time series", QRect(90, 4, 86, 18), "Lxtitle");
    xCaptionLabel->setStyleSheet("font-weight: bold;");
    plotXyButton = outputButton(tracePanel, "BBplotxy", "Plot XY graph", QRect(4, 26, 100, 20));
    outputLabel(tracePanel, "If X axis value >1 X becomes the column specified", QRect(4, 48, 172, 30), "Label93")
        ->setWordWrap(true);
    outputLabel(tracePanel, "Y Axis or Variable Selection", QRect(4, 80, 172, 18), "Label2")
        ->setToolTip("Choose Y axis to display based on column numbers");
    for (std::size_t k = 0; k < 5; ++k) {
        // The rows are 24 pixels apart: the fifth starts at 100 + 24 * 4 = 196 and ends at 216,
        // just above the caption at 222.
        const int top = 100 + 24 * static_cast<int>(k);
        // The first trace starts on column 2, the first one that can be plotted; the others start
        // at 0, meaning no trace. These texts are set before connectTracePanel runs, so its
        // handler doesn't carry them into state_.traceColumns.
        QLineEdit* e = traceEdits[k] = outputEdit(tracePanel, ("Etrace" + std::to_string(k + 1)).c_str(),
                                              QRect(4, top, 30, 20), k == 0 ? "2" : "0");
        e->setStyleSheet(QString("color: white; background: %1;").arg(kTraceEditColours[k]));
        traceLabels[k] = outputLabel(tracePanel, "_____", QRect(60, top + 2, 116, 18), ("Ltrace" + std::to_string(k + 1)).c_str());
        traceLabels[k]->setStyleSheet(QString("color: %1;").arg(kTraceLabelColours[k]));
        traceSideButtons[k] = outputButton(tracePanel, ("Lt" + std::to_string(k + 1) + "axis").c_str(), "  L", QRect(36, top, 22, 20));
        traceSideButtons[k]->setFlat(true);
        traceSideButtons[k]->setAutoFillBackground(true);
        traceSideButtons[k]->setStyleSheet(QString("color: white; background: %1; font-size: 9px;").arg(kTraceEditColours[k]));
    }
    outputLabel(tracePanel, "Of the above selections", QRect(4, 222, 172, 14), "Label94");
    plotTracesButton = outputButton(tracePanel, "BitBtn12n", "Plot selected variables", QRect(4, 235, 170, 20));
    statisticsButton = outputButton(tracePanel, "Bstats", "Central tendency and variability", QRect(4, 255, 170, 20));
    statisticsButton->setToolTip("Calculate and display statistics of the first two variables chosen (red and blue)");
    frequencyButton = outputButton(tracePanel, "Bdailyststs", "Frequency Estimates", QRect(4, 275, 170, 20));
    // Statistics and frequencies need a table; showResultTable enables both buttons when one is
    // loaded, and clearResults disables them again.
    statisticsButton->setEnabled(false);
    frequencyButton->setEnabled(false);
    compareRunsButton = outputButton(tracePanel, "BBcompareruns", "Run compare program", QRect(4, 297, 170, 20));
    compareRunsButton->setEnabled(false);
    toLayoutButton = outputButton(&central, "BBrtos", "To Project Layout", QRect(0, 0, 160, 24));
}

// Gives both grids the new default and hides column 1 by a width of zero, then lets
// fitColumnsToTexts widen what the texts need. The width asked for is therefore a starting point,
// and a column with long texts ends up wider.
void ResultTables::setColumnWidth(int width) {
    for (hm::StringGrid* g : {resultGrid, headGrid}) {
        g->setDefaultColWidth(width);
        g->setColWidth(1, 0);
    }
    fitColumnsToTexts();
}

// Finds widths that suit both grids by measuring a few texts per column instead of each cell,
// which matters for tables of many thousand rows. The head and the state's table must already be
// filled: the number of widths comes from the head, and with a cleared head there are none to set.
void ResultTables::fitColumnsToTexts() {
    // The head's texts (number, name, unit, mean) whole.
    headGrid->fitColumnsToText();
    const ResultTable& table = state_.resultTable()->table();
    std::vector<int> widths(static_cast<std::size_t>(headGrid->colCount()), 0);
    for (int c = 0; c < headGrid->colCount(); ++c) widths[static_cast<std::size_t>(c)] = headGrid->colWidth(c);
    // The widest date, and of each column the texts of its largest and smallest value.
    std::size_t longest = 0;
    // Compares lengths in characters and measures just the winner. With no dates the loop doesn't
    // run and the index stays 0, which is why the next test checks for an empty list before using
    // it.
    for (std::size_t r = 0; r < table.dates.size(); ++r)
        if (table.dates[r].size() > table.dates[longest].size()) longest = r;
    if (!table.dates.empty() && !widths.empty())
        widths[0] = std::max(widths[0], resultGrid->cellTextWidth(QString::fromStdString(table.dates[longest])));
    // Columns are numbered up to and including columnCount, hence the <=. The second bound keeps
    // the index inside widths if the head has fewer columns than the table.
    for (int c = 2; c <= table.columnCount && c < static_cast<int>(widths.size()); ++c) {
        // The texts of its largest and smallest figure, and of its longest written text.
        std::optional<int> low, high;
        std::size_t longestText = 0;
        int longestRow = -1;
        for (int r = 0; r < table.rowCount(); ++r) {
            const std::optional<double> v = table.value(c, r);
            // A cell without a number takes part through the length of its text and then skips the
            // comparison, which needs a value.
            if (!v) {
                const std::size_t size = table.cellText(c, r).size();
                if (size > longestText) longestText = size, longestRow = r;
                continue;
            }
            // These hold row numbers, not values, so that the text of the same cell can be
            // measured later. The smallest value counts because of its minus sign: of 3, -120.5
            // and 40 the rows kept are 1 and 2, and "-120.5" is likely the widest text. A row gets
            // in only if it has a value, so the inner dereference holds.
            if (!low || *v < *table.value(c, *low)) low = r;
            if (!high || *v > *table.value(c, *high)) high = r;
        }
        // A longestRow of -1 means that the column had no written text, and becomes an empty
        // optional which the test below passes over.
        for (const std::optional<int>& r : {low, high, longestRow < 0 ? std::nullopt : std::optional<int>(longestRow)})
            if (r) widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)],
                                                                 resultGrid->cellTextWidth(QString::fromStdString(table.cellText(c, *r))));
    }
    // Head and table get the same width, or the captions would drift away from their values.
    // Column 1 is left out so that its zero width stays.
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (c != 1) {
            headGrid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
            resultGrid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
        }
    // The row height only grows here; a taller default is left as it is.
    if (resultGrid->verticalHeader()->defaultSectionSize() < resultGrid->textRowHeight())
        resultGrid->setDefaultRowHeight(resultGrid->textRowHeight());
}

void ResultTables::connectMenus() {
    hm::connectGuarded(hourlyAction, &QAction::triggered, this, [this] { loadHourly(); });
    hm::connectGuarded(dailyAction, &QAction::triggered, this, [this] { loadDaily(); });
    hm::connectGuarded(monthlyAction, &QAction::triggered, this, [this] { loadMonthly(); });
    hm::connectGuarded(annualAction, &QAction::triggered, this, [this] { loadAnnual(); });
    // The last argument reaches CsvExportLines as withFileMark: true for the annual and daily
    // files, false for the monthly one.
    hm::connectGuarded(annualCsvAction, &QAction::triggered, this, [this] { exportCsv("aannual.csv", true); });
    hm::connectGuarded(monthlyCsvAction, &QAction::triggered, this, [this] { exportCsv("amonthly.csv", false); });
    hm::connectGuarded(dailyCsvAction, &QAction::triggered, this, [this] { exportCsv("adaily.csv", true); });
    hm::connectGuarded(dailyFloAction, &QAction::triggered, this, [this] { exportDailyFlo(); });
    hm::connectGuarded(narrowerColumnsAction, &QAction::triggered, this, [this] {
        // Steps by 10, so 60 becomes 50; a default width already under 40 is put back to 40.
        const int w = resultGrid->defaultColWidth();
        setColumnWidth(w < 40 ? 40 : w - 10);
    });
    hm::connectGuarded(widerColumnsAction, &QAction::triggered, this, [this] {
        // Steps by 20, as in 60, 80, 100, 120, and a width above 100 goes to 120, where it stays.
        const int w = resultGrid->defaultColWidth();
        setColumnWidth(w > 100 ? 120 : w + 20);
    });
}

// Ties the six column boxes to the state. Position 0 is the X column and positions 1 to 5 are the
// traces, hence the i - 1 below. Typing a column updates state and caption but draws nothing for a
// trace; the next plot or page change picks it up.
void ResultTables::connectTracePanel() {
    QLineEdit* columnEdits[6] = {xColumnEdit, traceEdits[0], traceEdits[1], traceEdits[2], traceEdits[3], traceEdits[4]};
    QLabel* columnLabels[6] = {xCaptionLabel, traceLabels[0], traceLabels[1], traceLabels[2], traceLabels[3], traceLabels[4]};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* e = columnEdits[i];
        QLabel* l = columnLabels[i];
        hm::connectGuarded(e, &QLineEdit::textChanged, this, [this, e, l, i] {
            // The box is rewritten as the plain number that was read. If "07" reads as 7,
            // setText("7") calls this handler again, which finds the text already right and goes
            // on to store it; the outer call then stores the same number once more.
            const int n = TextToInt(bytes(e->text()));
            const QString text = QString::number(n);
            if (e->text() != text) e->setText(text);  // the change handler runs again, with nothing to do
            if (i == 0)
                state_.xColumn = n;
            else
                state_.traceColumns[static_cast<std::size_t>(i - 1)] = n;
            // Row 1 of the head holds the column names. A negative number has no column, so its
            // caption is emptied.
            l->setText(n >= 0 ? headGrid->cell(n, 1) : QString());
            showTraceCaptions();
            // Sent last, when the state already has the new column and captions, so that listeners
            // read matching values.
            if (i == 0) state_.xColumnChanged();
        });
    }
    for (int k = 0; k < 5; ++k)
        hm::connectGuarded(traceSideButtons[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] { switchTraceSide(k); });
    hm::connectGuarded(plotTracesButton, &QPushButton::clicked, this, [this] { plotTraces(); });
    hm::connectGuarded(plotXyButton, &QPushButton::clicked, this, [this] { state_.xyPlotAsked(); });
    hm::connectGuarded(statisticsButton, &QPushButton::clicked, this, [this] { state_.statisticsAsked(); });
    hm::connectGuarded(frequencyButton, &QPushButton::clicked, this, [this] { state_.spellStatisticsAsked(); });
    hm::connectGuarded(compareRunsButton, &QPushButton::clicked, this, [this] { compareRuns(); });
    hm::connectGuarded(toLayoutButton, &QPushButton::clicked, this, [this] { toLayoutButton->window()->close(); });
    // textChanged also fires when the code sets the text, so the row count that showResultTable or
    // clearResults writes reaches dataPoints without another call.
    hm::connectGuarded(rowCountEdit, &QLineEdit::textChanged, this,
                       [this](const QString& text) { state_.dataPoints = TextToInt(bytes(text)); });
}

void ResultTables::connectChart() {
    // valueChanged fires for moves made by the code as well. showResultTable relies on that to
    // draw the first page, and clearResults blocks it.
    hm::connectGuarded(pageBar, &QSlider::valueChanged, this, [this](int v) { setPageSize(v); });
    hm::connectGuarded(annualPageBar, &QSlider::valueChanged, this, [this](int v) { setPageSize(v); });
    hm::connectGuarded(resultGrid, &hm::StringGrid::cellClicked, this, [this](int, int row) { pageFromRow(row); });
    for (int a = 0; a < 4; ++a)
        hm::connectGuarded(limitArrows[static_cast<std::size_t>(a)], &QPushButton::clicked, this, [this, a] { armLimit(a + 1); });
    hm::connectGuarded(timeChart, &hm::Chart::pressedAt, this,
                       [this](QPoint p, Qt::MouseButton b) { timeChartPressed(p, b); });
    // Uses clicked, which setChecked does not emit, so a box changed by the code doesn't run these
    // handlers.
    hm::connectGuarded(autoLeftCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setChartRange(*timeChart, hm::AxisSide::Left, true, 0, 0);
        } else {
            // A reference, so the fallback is stored: with no positive maximum recorded, the
            // axis's current one, cut to a whole number (12.7 gives 12), becomes the recorded
            // limit and redrawTimeChart later uses the same figure.
            int& max = recordedLimits[0];
            if (max <= 0) max = static_cast<int>(timeChart->axisMaximum(hm::AxisSide::Left));
            setChartRange(*timeChart, hm::AxisSide::Left, false, recordedLimits[1], max);
        }
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(autoRightCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setChartRange(*timeChart, hm::AxisSide::Right, true, 0, 0);
            return;
        }
        int& max = recordedLimits[2];
        if (max <= 0) max = static_cast<int>(timeChart->axisMaximum(hm::AxisSide::Right));
        setChartRange(*timeChart, hm::AxisSide::Right, false, recordedLimits[3], max);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(logLeftCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(*timeChart, hm::AxisSide::Left, ticked);
        // The tick is read back from the axis after the request, so the box shows the scale the
        // axis really has, even if it did not take the logarithmic one.
        logLeftCheck->setChecked(timeChart->axis(hm::AxisSide::Left).logarithmic);
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(logRightCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(*timeChart, hm::AxisSide::Right, ticked);
        logRightCheck->setChecked(timeChart->axis(hm::AxisSide::Right).logarithmic);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(redrawButton, &QPushButton::clicked, this, [this] { redrawTimeChart(); });
}

void ResultTables::compareRuns() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "runcompare");
}

// Copies the six captions from the labels into the state. Methods that change a label directly
// call this afterwards, or the state would keep the old names.
void ResultTables::showTraceCaptions() {
    state_.xCaption = xCaptionLabel->text();
    for (std::size_t k = 0; k < traceLabels.size(); ++k) state_.traceCaptions[k] = traceLabels[k]->text();
}

// Leaves the head without rows or columns. The outside cell model is detached first, so that the
// clearing works on the grid's own texts. With no columns left, fitColumnsToTexts finds nothing to
// widen.
void ResultTables::clearHead() {
    headGrid->setCellModel(nullptr);
    headGrid->textModel()->clearCells();
    headGrid->setColCount(0);
    headGrid->setRowCount(0);
}

// Puts a table on show, or an empty display if there is none, and draws its first page. The order
// matters: the head and model are filled before widths are measured, missing columns are dropped
// before captions are read, and the row count is written before paging reads it. Timestep is 1 for
// hourly and daily, 2 for monthly and 3 for annual; pageLimit caps the first page.
void ResultTables::showResultTable(std::optional<ResultTable> table, int timestep, int pageLimit) {
    state_.loadedTimestep = timestep;
    state_.activeChart = ActiveChart::TimeSeries;
    resultGrid->show();
    headGrid->show();
    spareGrid->hide();
    // Counted before the table is moved into the model below, after which its contents can't be
    // relied on. The head is filled before the move for the same reason.
    const int rows = table ? table->rowCount() : 0;
    state_.tableLoaded = table.has_value();
    if (table) {
        ShowResultHead(*headGrid, *table);
        state_.resultTable()->setTable(std::move(*table));
    } else {
        state_.resultTable()->clear();
        clearHead();
    }
    resultGrid->setCellModel(state_.resultTable());
    setColumnWidth(resultGrid->defaultColWidth());
    // Runs before the captions are set: a dropped column becomes 0 and so fails the c > 1 test in
    // the loop, which leaves its placeholder caption alone.
    forgetMissingColumns();
    rowCountEdit->setText(QString::number(rows));
    // The column captions name the columns of the table now loaded.
    xCaptionLabel->setText(state_.xColumn > 1 ? headGrid->cell(state_.xColumn, 1) : QString("time series"));
    for (std::size_t k = 0; k < traceEdits.size(); ++k) {
        const int c = state_.traceColumns[k];
        if (c > 1) traceLabels[k]->setText(headGrid->cell(c, 1));
    }
    showTraceCaptions();
    statisticsButton->setEnabled(state_.tableLoaded);
    frequencyButton->setEnabled(state_.tableLoaded);
    // Listeners are told once the table, the row count and the captions in the state belong
    // together.
    state_.tableShown();
    // The smaller of the two: 360 monthly rows with a limit of 120 give a page of 120, while 50
    // rows give 50.
    const int page = rows >= pageLimit ? pageLimit : rows;
    pageSizeEdit->setText(QString::number(page));
    const bool annual = timestep == 3;
    annualPageBar->setVisible(annual);
    pageBar->setVisible(!annual);
    // The tag remembers the row last clicked, which setPageSize uses as the wanted start. Without
    // the reset, a new table could open at a row chosen in the old one.
    resultGrid->setTag(0);
    chartWindowStart = 0;
    // The bar takes the page size; when that moves it, its change handler pages the chart
    // (a page below the bar's lowest position shows that position in Egraphlen).
    QSlider* bar = annual ? annualPageBar : pageBar;
    // A slider set to the value it has sends no signal, so the chart is then plotted directly. The
    // clamp foresees where the bar will stop: for 3 annual rows it stops at 4, and if it stood at
    // 20 the handler writes 4 into the box and still plots 3 points.
    if (bar->value() != std::clamp(page, bar->minimum(), bar->maximum()))
        bar->setValue(page);
    else
        plotSelectedTraces();
}

void ResultTables::forgetMissingColumns() {
    // A column chosen on another project's results that the table loaded lacks: no trace
    // is drawn from a column that does not exist, and its box says so.
    if (!state_.tableLoaded) return;
    for (std::size_t k = 0; k < traceEdits.size(); ++k) {
        if (state_.traceColumns[k] < resultGrid->colCount()) continue;
        // Blocked because the box's own handler would replace the placeholder with a name read
        // from the head. State, text and caption are therefore set by hand; showResultTable copies
        // the captions to the state afterwards.
        const QSignalBlocker quiet(traceEdits[k]);
        traceEdits[k]->setText("0");
        state_.traceColumns[k] = 0;
        traceLabels[k]->setText("_____");
    }
}

// An unfinished run leaves the present table on show. A finished one hands over its monthly table
// from memory, so no file is read, and a note about an earlier run's file is taken off the title.
void ResultTables::runEnded(bool completed, const std::optional<ResultTable>& monthly) {
    if (!completed) return;
    // Set before the table is shown, because showResultTable sends tableShown and listeners should
    // find the matching file name.
    state_.tableFile = kMonthlyFile;
    showResultTable(monthly, 2, 120);
    markEarlierRunTable({});
}

void ResultTables::markEarlierRunTable(const std::string& fileName) {
    QWidget* window = resultGrid->window();
    QString title = window->windowTitle();
    // This pattern must match the wording added below, or old notes would pile up in the title.
    // The \S+ stands for the file name, which therefore may not contain spaces.
    static const QRegularExpression note(" - from an earlier run: \\S+ could not be written");
    title.remove(note);
    // An empty name just removes the note. The old one is gone by now, so loading two such files
    // in turn leaves a single note, for the second.
    if (!fileName.empty()) title += qs(" - from an earlier run: " + fileName + " could not be written");
    window->setWindowTitle(title);
}

void ResultTables::clearResults() {
    // Nothing of another project's results stays on show.
    spareGrid->setCellModel(nullptr);
    spareGrid->textModel()->clearCells();
    // Empties the lines directly, since the plotting path would read the grid and the boxes that
    // are being reset here.
    for (int s = 0; s < timeChart->seriesCount(); ++s) timeChart->clearSeries(s);
    spareGrid->hide();
    state_.resultTable()->clear();
    state_.tableLoaded = false;
    // The list belongs to the results being cleared; kept, it would put the earlier-run note on
    // files of the next project.
    state_.unwrittenFiles.clear();
    markEarlierRunTable({});
    clearHead();
    rowCountEdit->setText("0");
    statisticsButton->setEnabled(false);
    frequencyButton->setEnabled(false);
    // The captions and the page size go back to what they were before any result.
    xCaptionLabel->setText("time series");
    for (QLabel* label : traceLabels) label->setText("_____");
    showTraceCaptions();
    for (QSlider* bar : {pageBar, annualPageBar}) {
        // Without the block, moving a bar would run setPageSize, which writes the bar's position
        // into the page box and plots. The box gets its own starting value just below.
        const QSignalBlocker quiet(bar);
        bar->setValue(bar == pageBar ? 120 : 20);
    }
    pageSizeEdit->setText("100");
    sendArrowsHome(true, true);
}

// The common path of the four menu loaders. Failures also end in showResultTable, with no table,
// so that figures from the previous file don't stay on show under the new file's name. The count
// label is optional and only the hourly loader passes one.
void ResultTables::loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel) {
    const std::string path = state_.resultPath(fileName);
    state_.tableFile = fileName;
    // A table read from a file the last run could not write is an earlier run's: the title says so.
    markEarlierRunTable(state_.unwrittenFiles.count(fileName) ? std::string(fileName) : std::string());
    hm::TextLines lines;
    // A missing file and one that can't be read are treated alike. The display is emptied before
    // the message appears.
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        if (countLabel) countLabel->clear();
        showResultTable(std::nullopt, timestep, pageLimit);
        showMessage("Cant open - " + path);
        return;
    }
    // The file's column count as written.
    if (countLabel)
        countLabel->setText(qs(lines.size() > kResultCountLine ? lines.at(kResultCountLine) : std::string()));
    std::optional<ResultTable> table;
    try {
        table = ReadResultFile(lines, project_.unitTexts(), maxRows);
    } catch (const hm::FileError&) {
        // A file that opens but can't be read as results gets its own message. Other exceptions
        // below also empty the display, but are passed on to the caller.
        showResultTable(std::nullopt, timestep, pageLimit);
        showMessage("No results in - " + path);
        return;
    } catch (...) {
        showResultTable(std::nullopt, timestep, pageLimit);
        throw;
    }
    showResultTable(std::move(table), timestep, pageLimit);
}

// Hourly results share timestep 1 with the daily ones but start with at most 365 points, and pass
// a row limit of 37000 to the reader.
void ResultTables::loadHourly() { loadResultMenu("ahourly.csv", 1, 365, 37000, hourlyColumnsLabel); }
void ResultTables::loadDaily() { loadResultMenu("adaily.csv", 1, 2000, -1); }
void ResultTables::loadMonthly() { loadResultMenu(kMonthlyFile, 2, 120, -1); }
void ResultTables::loadAnnual() { loadResultMenu("aannual.csv", 3, 20, -1); }

// --- the time-series chart ----------------------------------------------------------------

void ResultTables::plotSelectedTraces() {
    // With an X column other than 1 the lines are left untouched, so moving a page bar doesn't
    // draw a time series over an XY choice.
    if (TextToInt(bytes(xColumnEdit->text())) != 1) return;
    const int points = TextToInt(bytes(pageSizeEdit->text()));
    state_.activeChart = ActiveChart::TimeSeries;
    const int rows = TextToInt(bytes(rowCountEdit->text()));
    const int first = chartWindowStart;
    // The points left from the page's start: with 100 rows, a start of 95 and 20 points asked for,
    // 5. A start beyond the last row would give a negative count, which becomes 0.
    const int count = std::max(0, std::min(points, rows - first));
    // An observed-data column marks a missing observation -1: it is drawn as a gap, and the
    // chart's title says so.
    const ResultTable& table = state_.resultTable()->table();
    const std::string_view observedHead = hm::resultitems::FindResultItem(hm::item::observedData)->head;
    bool gaps = false;
    for (int k = 0; k < 5; ++k) {
        const int c = state_.traceColumns[static_cast<std::size_t>(k)];
        std::vector<QPointF> plotted;
        // Column 0 holds the dates and column 1 is hidden, so neither is plotted. The point list
        // then stays empty, and passing it on below wipes the line drawn earlier for that trace.
        if (c >= 2 && c < resultGrid->colCount()) {
            // An observed column is recognised by the end of its name. The column number is
            // checked first, as it indexes the list of names.
            const bool observed = c <= table.columnCount &&
                                  std::string_view(table.names[static_cast<std::size_t>(c)]).ends_with(observedHead);
            plotted.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const std::string cell = resultGrid->cellText(c, first + i);
                // An empty cell, or one that isn't a number, is plotted as 0 and not as a gap.
                float v = 0.0f;
                if (!cell.empty()) {
                    try {
                        v = TextToFloatPlain(cell);
                    } catch (const hm::ConversionError&) {
                        v = 0.0f;
                    }
                }
                // The test takes each negative value of an observed column as missing, not just
                // -1. In other columns negative values are plotted as they are.
                const bool missing = observed && v < 0.0f;
                gaps = gaps || missing;
                // X counts from 0 at the start of the page, so table row 240 on a page starting
                // there is drawn at 0. A value that is not a number breaks the line.
                plotted.emplace_back(i, missing ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(v));
            }
        }
        timeChart->setPoints(k, plotted);
    }
    // Set on each plot, so the note disappears when the next page has no missing observations.
    timeChart->setTitle(gaps ? QString("missing observations are gaps in their line") : QString());
}

// The clicked row is remembered even if the page has to start earlier. With 360 rows and a page of
// 120, row 300 starts the page at 240; if the bar then shortens the page to 60, setPageSize starts
// it at 300.
void ResultTables::pageFromRow(int row) {
    resultGrid->setTag(row);
    const int rows = TextToInt(bytes(rowCountEdit->text()));
    const int page = std::min(rows, TextToInt(bytes(pageSizeEdit->text())));
    chartWindowStart = pageStart(row, rows, page);
    plotSelectedTraces();
}

// Runs for both bars. The page is cut to the rows there are: 90 rows with the bar at 120 make a
// page of 90, which starts at 0.
void ResultTables::setPageSize(int position) {
    pageSizeEdit->setText(QString::number(position));
    const int rows = TextToInt(bytes(rowCountEdit->text()));
    chartWindowStart = pageStart(resultGrid->tag(), rows, std::min(rows, position));
    plotSelectedTraces();
}

// Starts the page at the grid's current row, not at the remembered one that the bars use.
void ResultTables::plotTraces() {
    const int x = TextToInt(bytes(xColumnEdit->text()));
    if (x != 1) {
        // Before an XY plot the arrows go home on automatic axes alone; on an axis with fixed
        // limits they stay at the heights where those were picked.
        if (state_.leftAxisAutomatic) sendArrowsHome(true, false);
        if (state_.rightAxisAutomatic) sendArrowsHome(false, true);
        state_.xyPlotAsked();
        return;
    }
    state_.activeChart = ActiveChart::TimeSeries;
    const int rows = TextToInt(bytes(rowCountEdit->text()));
    const int page = std::min(rows, TextToInt(bytes(pageSizeEdit->text())));
    // Without a current cell the row is -1, which becomes the first row.
    const int current = std::max(0, resultGrid->currentIndex().row());
    chartWindowStart = pageStart(current, rows, page);
    plotSelectedTraces();
}

// The right axis can be adjusted only while a trace uses it, so the two arrows and two boxes
// follow the flags together.
void ResultTables::refreshRightAxisControls() {
    const bool anyRight = std::find(traceOnRight.begin(), traceOnRight.end(), true) != traceOnRight.end();
    limitArrows[2]->setVisible(anyRight);
    limitArrows[3]->setVisible(anyRight);
    autoRightCheck->setEnabled(anyRight);
    logRightCheck->setEnabled(anyRight);
}

// The flag, the chart series and the letter on the button change together; the trace number
// doubles as the series index.
void ResultTables::switchTraceSide(int trace) {
    const std::size_t k = static_cast<std::size_t>(trace);
    traceOnRight[k] = !traceOnRight[k];
    timeChart->setSeriesAxis(trace, traceOnRight[k] ? hm::AxisSide::Right : hm::AxisSide::Left);
    traceSideButtons[k]->setText(traceOnRight[k] ? "  R" : "  L");
    refreshRightAxisControls();
}

// Takes 1 to 4, as 0 means that none is armed. The next left press on the chart uses it up, and
// arming another arrow before that replaces it.
void ResultTables::armLimit(int arrow) { pendingLimit = arrow; }

// A right press asks for the axis panel and leaves an armed arrow armed. A left press marks the
// chart as active and, with an arrow armed, records the value at that height. The axis doesn't
// change yet: the limit takes effect with the redraw button, or when the automatic box is
// unticked.
void ResultTables::timeChartPressed(const QPoint& point, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        state_.activeChart = ActiveChart::TimeSeries;
        state_.axisPanelAsked(ActiveChart::TimeSeries);
        pageBar->setEnabled(true);
        annualPageBar->setEnabled(true);
        return;
    }
    if (button != Qt::LeftButton) return;
    state_.activeChart = ActiveChart::TimeSeries;
    if (pendingLimit == 0) return;
    const bool left = pendingLimit <= 2;
    bool sideHasTrace = false;
    // A trace is on the wanted side when the two flags differ: for a left arrow, left is true and
    // a trace on the left has right as false.
    for (bool right : traceOnRight)
        if (right != left) sideHasTrace = true;
    double value = 0.0;
    // An axis without a trace is not asked for a value; its limit is recorded as 0.
    if (sideHasTrace) value = timeChart->valueAt(point, left ? hm::AxisSide::Left : hm::AxisSide::Right).y();
    // Limits are whole numbers and the fraction is cut off, so 12.7 gives 12 and -3.6 gives -3. A
    // value that isn't finite is recorded as 0, since converting it to int is undefined.
    const int v = std::isfinite(value) ? static_cast<int>(value) : 0;
    const std::size_t i = static_cast<std::size_t>(pendingLimit - 1);
    recordedLimits[i] = v;
    state_.limitPicked(static_cast<int>(i), v);
    // The button is 20 pixels high, so taking off 10 centres it on the pressed point. It keeps its
    // place in the side margin.
    limitArrows[i]->move(limitArrows[i]->x(), point.y() - 10);
    pendingLimit = 0;
}

// Moves arrows 0 and 1 for the left side and 2 and 3 for the right back to the heights that place
// stored. The recorded limits are kept.
void ResultTables::sendArrowsHome(bool left, bool right) {
    for (std::size_t a = 0; a < 4; ++a)
        if ((a < 2 && left) || (a >= 2 && right)) limitArrows[a]->move(limitArrows[a]->x(), arrowHomes[a]);
}

// Applies the recorded limits to the axes that aren't automatic, passing the minimum before the
// maximum although they are stored the other way round. The plotted points stay as they are.
void ResultTables::redrawTimeChart() {
    // A recorded maximum below its minimum is taken as the other end of the range.
    if (autoLeftCheck->isChecked())
        setChartRange(*timeChart, hm::AxisSide::Left, true, 0, 0);
    else
        setChartRange(*timeChart, hm::AxisSide::Left, false, recordedLimits[1], recordedLimits[0]);
    if (autoRightCheck->isChecked())
        setChartRange(*timeChart, hm::AxisSide::Right, true, 0, 0);
    else
        setChartRange(*timeChart, hm::AxisSide::Right, false, recordedLimits[3], recordedLimits[2]);
    sendArrowsHome(true, true);
}

// --- exports ------------------------------------------------------------------------------

void ResultTables::exportCsv(const char* fileName, bool withFileMark) {
    // The export reads the result file again and doesn't use the table on show, so it works
    // whatever step is loaded.
    const std::string source = state_.resultPath(fileName);
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("Cant open - " + source);
        return;
    }
    // Checked before the dialog opens, so the user isn't asked for a name when there is nothing to
    // write.
    if (lines.size() < 5) {
        showMessage("No results in - " + source);
        return;
    }
    const std::string target = chooseSavePath("Comma Delimited(*.csv)|*.csv", hm::toSlashes(project_.folder()));
    if (target.empty()) return;
    WriteExport(target, CsvExportLines(lines, withFileMark, project_.unitTexts()), project_.fileGuard());
}

void ResultTables::exportDailyFlo() {
    const std::string source = state_.resultPath("adaily.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("No daily information");
        return;
    }
    // The column comes from the first trace box. Dates and the hidden column can't be exported, so
    // 0 or 1 is replaced by 2, the first value column.
    int column = TextToInt(bytes(traceEdits[0]->text()));
    if (column <= 1) column = 2;
    std::optional<std::vector<std::string>> flo =
        FloExportLines(lines, column, resultGrid->cellText(column, 0), project_.unitTexts());
    // No lines come back when the export can't be made; the length of the file then decides
    // whether the message blames missing results or the column number.
    if (!flo) {
        showMessage(lines.size() < 5 ? "No daily information"
                                     : "Column " + std::to_string(column) + " is not in the daily results");
        return;
    }
    const std::string target = chooseSavePath("Flow(*.flo)|*.flo", hm::toSlashes(project_.folder()));
    if (target.empty()) return;
    WriteExport(target, *flo, project_.fileGuard());
}

// Puts the widgets where the layout wants them and reports the resulting panel width and table
// bottom to the state, which is why those two are set last.
void ResultTables::place(const OutputLayout& l) {
    timeChart->setGeometry(l.chart3);
    tracePanel->move(l.traces);
    chartBar->setGeometry(l.chartBar);
    toLayoutButton->setVisible(l.returnButtonShown);
    toLayoutButton->move(l.returnButton);
    // The layout's heights are stored as the homes that sendArrowsHome returns to. A new layout
    // therefore also moves arrows away from heights picked on the chart.
    for (std::size_t a = 0; a < 4; ++a) {
        limitArrows[a]->move(l.limitArrows[a]);
        arrowHomes[a] = l.limitArrows[a].y();
    }
    // The head shows its four rows (number, name, unit, mean) whole; the table starts below it.
    const int headRow = std::max(18, headGrid->textRowHeight());
    headGrid->setDefaultRowHeight(headRow);
    // The head may need more than the layout gives: rows of 20 and a frame of 1 need 4 * 20 + 2 =
    // 82, so a planned height of 70 becomes 82.
    const int headHeight = std::max(l.head.height(), 4 * headRow + 2 * headGrid->frameWidth());
    headGrid->setGeometry(QRect(l.head.topLeft(), QSize(l.head.width(), headHeight)));
    const int lower = headHeight - l.head.height();
    // Only the table's top edge moves, by those 12 pixels in the example, and its bottom stays
    // where the layout put it. The shift can't be negative, as the head is never made lower than
    // planned.
    resultGrid->setGeometry(l.table.adjusted(0, lower, 0, 0));
    state_.tracePanelWidth = tracePanel->width();
    state_.tableBottom = resultGrid->y() + resultGrid->height();
}

}  // namespace hm::fe
