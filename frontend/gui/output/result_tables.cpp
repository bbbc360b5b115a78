// The output window's result tables and time-series chart: the menu loaders, the grids'
// column widths and colours, the trace panel, the chart's page, axis sides, arrows and bar,
// and the exports.

#include "frontend/gui/output/result_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/axis_panel.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/result_exports.h"
#include "frontend/gui/output/result_file_lines.h"
#include "frontend/gui/output/result_layout.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

constexpr std::array<const char*, 5> kTraceColours{"#5353FF", "#FF1C1C", "#FF00FF", "#00FF40", "#F1A236"};
constexpr std::array<const char*, 5> kTraceEditColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#FF8000"};
constexpr std::array<const char*, 5> kTraceLabelColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#00FFFF"};
constexpr std::array<const char*, 4> kArrowNames{"Gupper", "Glower", "Gupper2", "Glower2"};
constexpr std::array<const char*, 4> kArrowCaptions{"h=>", "L=>", "<=h", "<=L"};

// The column head grid: rows 3 and 4 (means and factors) pink, the others pale blue.
class HeadDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
    int first = wanted;
    if (rows < first + page) first = rows - page;
    return first < 0 ? 0 : first;
}

}  // namespace

ResultTables::ResultTables(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    buildMenus(menus);
    setSaveDialog(central.window());
    buildGrids(central);
    buildChart(central);
    buildChartBar(central);
    buildTracePanel(central);
    for (QWidget* w : std::initializer_list<QWidget*>{Pinputposn, Pchart3axis, Chart3, BBrtos}) fitCaptions(w);
    connectMenus();
    connectTracePanel();
    connectChart();

    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] { clearResults(); });
    hm::connectGuarded(&state_, &OutputState::runStarting, this, [this](bool hourly) {
        Edatapoints->setText("0");
        Daily1->setEnabled(true);
        Monthly1->setEnabled(true);
        Annual1->setEnabled(true);
        Hourly1->setEnabled(hourly);
    });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this](const SingleRunResult& result) {
        runEnded(result.completed, result.monthly);
    });
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this](const TextTable&, bool amalgamated) {
        Hourly1->setEnabled(false);
        Daily1->setEnabled(amalgamated);
        Monthly1->setEnabled(amalgamated);
        Annual1->setEnabled(amalgamated);
        for (QWidget* w : std::initializer_list<QWidget*>{StringGrid1, StringGrid6, StringGrid2}) w->hide();
    });
    hm::connectGuarded(&state_, &OutputState::waterSummaryShown, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{StringGrid1, StringGrid6, StringGrid2}) w->hide();
    });
}

void ResultTables::buildMenus(const OutputMenus& menus) {
    Hourly1 = outputAction(menus.results, "Hourly1", "Hourly");
    Daily1 = outputAction(menus.results, "Daily1", "Daily");
    Monthly1 = outputAction(menus.results, "Monthly1", "Monthly");
    Annual1 = outputAction(menus.results, "Annual1", "Annual");
    QMenu* save = menus.file->addMenu("Save Results to file");
    Annual3 = outputAction(save, "Annual3", "Annual (.csv)");
    Monthly3 = outputAction(save, "Monthly3", "Monthly (.csv)");
    Dailycsv1 = outputAction(save, "Dailycsv1", "Daily (.csv)");
    QMenu* hmFiles = menus.file->addMenu("Create selected hm files");
    hmFiles->setToolTip("The column is selected by the blue Y axis variable");
    hmFiles->setToolTipsVisible(true);
    calibration2 = outputAction(hmFiles, "calibration2", "daily - selected column (.flo)");
    morecolumns1 = outputAction(menus.spreadsheet, "morecolumns1", "decrease column width");
    lesscolumns1 = outputAction(menus.spreadsheet, "lesscolumns1", "increase column width");
}

void ResultTables::setSaveDialog(QWidget* dialogParent) {
    chooseSavePath = [dialogParent](const std::string& filter, const std::string& folder) {
        const bool csv = filter.find("csv") != std::string::npos;
        const QString name = QString::fromStdString(folder) + (csv ? "/hollow.csv" : "/hollow.flo");
        const QString path = QFileDialog::getSaveFileName(dialogParent, csv ? "Create Excel File" : "Save As", name,
                                                          csv ? "Comma Delimited (*.csv)" : "Flow (*.flo)", nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        return bytes(path);
    };
}

void ResultTables::buildGrids(QWidget& central) {
    auto grid = [&central](const char* name) {
        auto* g = new hm::StringGrid(&central);
        g->setObjectName(name);
        return g;
    };
    StringGrid6 = grid("StringGrid6");
    StringGrid6->setDefaultColWidth(60);
    StringGrid6->setItemDelegate(new HeadDelegate(StringGrid6));
    StringGrid6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1 = grid("StringGrid1");
    StringGrid1->setDefaultColWidth(60);
    StringGrid1->setFont(QFont("Arial Narrow"));
    StringGrid2 = grid("StringGrid2");
    StringGrid2->hide();
    StringGrid1->setCellModel(state_.resultTable());
    // The head's columns stay above their value columns when the table scrolls sideways.
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, StringGrid6->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, StringGrid6,
            [this](int column, int, int width) { StringGrid6->setColWidth(column, width); });
}

void ResultTables::buildChart(QWidget& central) {
    Chart3 = new hm::Chart(&central);
    Chart3->setObjectName("Chart3");
    for (std::size_t k = 0; k < 5; ++k) {
        const int s = Chart3->addSeries(hm::SeriesKind::Line, QString("Series%1").arg(k + 3), QColor(kTraceColours[k]));
        Chart3->setPenWidth(s, 2);
    }
    Edatapoints = outputEdit(Chart3, "Edatapoints", QRect(2, 2, 50, 20), "0");
    Label4 = outputLabel(Chart3, "", QRect(56, 4, 40, 16), "Label4");
    for (std::size_t a = 0; a < 4; ++a) {
        arrows[a] = outputButton(Chart3, kArrowNames[a], kArrowCaptions[a], QRect(5, 30, 40, 20));
        arrows[a]->setFlat(true);
        QFont bold("Arial");
        bold.setPixelSize(16);
        bold.setBold(true);
        arrows[a]->setFont(bold);
    }
    arrows[2]->hide();
    arrows[3]->hide();
}

void ResultTables::buildChartBar(QWidget& central) {
    Pchart3axis = new QFrame(&central);
    Pchart3axis->setObjectName("Pchart3axis");
    outputLabel(Pchart3axis, "Adjust points plotted", QRect(4, 4, 120, 18), "Label28");
    TBmonthly = new QSlider(Qt::Horizontal, Pchart3axis);
    TBmonthly->setObjectName("TBmonthly");
    TBmonthly->setGeometry(128, 2, 200, 22);
    TBmonthly->setRange(20, 5000);
    TBmonthly->setTickInterval(20);
    TBmonthly->setValue(120);
    TBannual = new QSlider(Qt::Horizontal, Pchart3axis);
    TBannual->setObjectName("TBannual");
    TBannual->setGeometry(128, 2, 200, 22);
    TBannual->setRange(4, 100);
    TBannual->setTickInterval(2);
    TBannual->setValue(20);
    TBannual->hide();
    Egraphlen = outputEdit(Pchart3axis, "Egraphlen", QRect(332, 2, 50, 20), "100");
    outputLabel(Pchart3axis, "points", QRect(386, 4, 40, 18), "Label31");
    outputLabel(Pchart3axis, "Left Axis", QRect(434, 4, 56, 18), "Label5");
    CBautoyleft = outputCheck(Pchart3axis, "CBautoyleft", "Auto Y", QRect(492, 2, 64, 20), true);
    CBlog = outputCheck(Pchart3axis, "CBlog", "Log Scale", QRect(558, 2, 84, 20));
    outputLabel(Pchart3axis, "Right Axis", QRect(650, 4, 64, 18), "Label27");
    CBautoyr = outputCheck(Pchart3axis, "CBautoyr", "Auto Y", QRect(716, 2, 64, 20), true);
    CBlog2 = outputCheck(Pchart3axis, "CBlog2", "Log Scale", QRect(782, 2, 84, 20));
    CBautoyr->setEnabled(false);
    CBlog2->setEnabled(false);
    BBcht3redraw = outputButton(Pchart3axis, "BBcht3redraw", "redraw", QRect(872, 1, 64, 22));
}

void ResultTables::buildTracePanel(QWidget& central) {
    Pinputposn = new QFrame(&central);
    Pinputposn->setObjectName("Pinputposn");
    Pinputposn->setAutoFillBackground(true);
    Pinputposn->setStyleSheet("QFrame#Pinputposn { background: white; }");
    Pinputposn->resize(178, 322);
    auto* lx = outputLabel(Pinputposn, "X Axis", QRect(4, 4, 50, 18), "Lxaxis");
    lx->setToolTip("If X Axis set > 1 then a XY plot is displayed rather than timeseries");
    Extitle = outputEdit(Pinputposn, "Extitle", QRect(56, 2, 30, 20), "1");
    Lxtitle = outputLabel(Pinputposn, "time series", QRect(90, 4, 86, 18), "Lxtitle");
    Lxtitle->setStyleSheet("font-weight: bold;");
    BBplotxy = outputButton(Pinputposn, "BBplotxy", "Plot XY graph", QRect(4, 26, 100, 20));
    outputLabel(Pinputposn, "If X axis value >1 X becomes the column specified", QRect(4, 48, 172, 30), "Label93")
        ->setWordWrap(true);
    outputLabel(Pinputposn, "Y Axis or Variable Selection", QRect(4, 80, 172, 18), "Label2")
        ->setToolTip("Choose Y axis to display based on column numbers");
    for (std::size_t k = 0; k < 5; ++k) {
        const int top = 100 + 24 * static_cast<int>(k);
        QLineEdit* e = Etrace[k] = outputEdit(Pinputposn, ("Etrace" + std::to_string(k + 1)).c_str(),
                                              QRect(4, top, 30, 20), k == 0 ? "2" : "0");
        e->setStyleSheet(QString("color: white; background: %1;").arg(kTraceEditColours[k]));
        Ltrace[k] = outputLabel(Pinputposn, "_____", QRect(60, top + 2, 116, 18), ("Ltrace" + std::to_string(k + 1)).c_str());
        Ltrace[k]->setStyleSheet(QString("color: %1;").arg(kTraceLabelColours[k]));
        Ltaxis[k] = outputButton(Pinputposn, ("Lt" + std::to_string(k + 1) + "axis").c_str(), "  L", QRect(36, top, 22, 20));
        Ltaxis[k]->setFlat(true);
        Ltaxis[k]->setAutoFillBackground(true);
        Ltaxis[k]->setStyleSheet(QString("color: white; background: %1; font-size: 9px;").arg(kTraceEditColours[k]));
    }
    outputLabel(Pinputposn, "Of the above selections", QRect(4, 222, 172, 14), "Label94");
    BitBtn12n = outputButton(Pinputposn, "BitBtn12n", "Plot selected variables", QRect(4, 235, 170, 20));
    Bstats = outputButton(Pinputposn, "Bstats", "Central tendency and variability", QRect(4, 255, 170, 20));
    Bstats->setToolTip("Calculate and display statistics of the first two variables chosen (red and blue)");
    Bdailyststs = outputButton(Pinputposn, "Bdailyststs", "Frequency Estimates", QRect(4, 275, 170, 20));
    Bstats->setEnabled(false);
    Bdailyststs->setEnabled(false);
    BBcompareruns = outputButton(Pinputposn, "BBcompareruns", "Run compare program", QRect(4, 297, 170, 20));
    BBcompareruns->setEnabled(false);
    BBrtos = outputButton(&central, "BBrtos", "To Project Layout", QRect(0, 0, 160, 24));
}

void ResultTables::setColumnWidth(int width) {
    for (hm::StringGrid* g : {StringGrid1, StringGrid6}) {
        g->setDefaultColWidth(width);
        g->setColWidth(1, 0);
    }
}

void ResultTables::connectMenus() {
    hm::connectGuarded(Hourly1, &QAction::triggered, this, [this] { Hourly1Click(); });
    hm::connectGuarded(Daily1, &QAction::triggered, this, [this] { Daily1Click(); });
    hm::connectGuarded(Monthly1, &QAction::triggered, this, [this] { Monthly1Click(); });
    hm::connectGuarded(Annual1, &QAction::triggered, this, [this] { Annual1Click(); });
    hm::connectGuarded(Annual3, &QAction::triggered, this, [this] { ExportCsv("aannual.csv", true); });
    hm::connectGuarded(Monthly3, &QAction::triggered, this, [this] { ExportCsv("amonthly.csv", false); });
    hm::connectGuarded(Dailycsv1, &QAction::triggered, this, [this] { ExportCsv("adaily.csv", true); });
    hm::connectGuarded(calibration2, &QAction::triggered, this, [this] { calibration2Click(); });
    hm::connectGuarded(morecolumns1, &QAction::triggered, this, [this] {
        const int w = StringGrid1->defaultColWidth();
        setColumnWidth(w < 40 ? 40 : w - 10);
    });
    hm::connectGuarded(lesscolumns1, &QAction::triggered, this, [this] {
        const int w = StringGrid1->defaultColWidth();
        setColumnWidth(w > 100 ? 120 : w + 20);
    });
}

void ResultTables::connectTracePanel() {
    QLineEdit* columnEdits[6] = {Extitle, Etrace[0], Etrace[1], Etrace[2], Etrace[3], Etrace[4]};
    QLabel* columnLabels[6] = {Lxtitle, Ltrace[0], Ltrace[1], Ltrace[2], Ltrace[3], Ltrace[4]};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* e = columnEdits[i];
        QLabel* l = columnLabels[i];
        hm::connectGuarded(e, &QLineEdit::textChanged, this, [this, e, l, i] {
            const int n = TextToInt(bytes(e->text()));
            const QString text = QString::number(n);
            if (e->text() != text) e->setText(text);  // the change handler runs again, with nothing to do
            if (i == 0)
                state_.xColumn = n;
            else
                state_.traceColumns[static_cast<std::size_t>(i - 1)] = n;
            l->setText(n >= 0 ? StringGrid6->cell(n, 1) : QString());
            showTraceCaptions();
            if (i == 0) state_.xColumnChanged();
        });
    }
    for (int k = 0; k < 5; ++k)
        hm::connectGuarded(Ltaxis[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] { LtaxisClick(k); });
    hm::connectGuarded(BitBtn12n, &QPushButton::clicked, this, [this] { BitBtn12nClick(); });
    hm::connectGuarded(BBplotxy, &QPushButton::clicked, this, [this] { state_.xyPlotAsked(); });
    hm::connectGuarded(Bstats, &QPushButton::clicked, this, [this] { state_.statisticsAsked(); });
    hm::connectGuarded(Bdailyststs, &QPushButton::clicked, this, [this] { state_.spellStatisticsAsked(); });
    hm::connectGuarded(BBcompareruns, &QPushButton::clicked, this, [this] { BBcomparerunsClick(); });
    hm::connectGuarded(BBrtos, &QPushButton::clicked, this, [this] { BBrtos->window()->close(); });
    hm::connectGuarded(Edatapoints, &QLineEdit::textChanged, this,
                       [this](const QString& text) { state_.dataPoints = TextToInt(bytes(text)); });
}

void ResultTables::connectChart() {
    hm::connectGuarded(TBmonthly, &QSlider::valueChanged, this, [this](int v) { TBmonthlyChange(v); });
    hm::connectGuarded(TBannual, &QSlider::valueChanged, this, [this](int v) { TBmonthlyChange(v); });
    hm::connectGuarded(StringGrid1, &hm::StringGrid::cellClicked, this, [this](int, int row) { StringGrid1Click(row); });
    for (int a = 0; a < 4; ++a)
        hm::connectGuarded(arrows[static_cast<std::size_t>(a)], &QPushButton::clicked, this, [this, a] { ArrowClick(a + 1); });
    hm::connectGuarded(Chart3, &hm::Chart::pressedAt, this,
                       [this](QPoint p, Qt::MouseButton b) { Chart3MouseDown(p, b); });
    hm::connectGuarded(CBautoyleft, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setChartRange(*Chart3, hm::AxisSide::Left, true, 0, 0);
        } else {
            int& max = recordedLimits[0];
            if (max <= 0) max = static_cast<int>(Chart3->axisMaximum(hm::AxisSide::Left));
            setChartRange(*Chart3, hm::AxisSide::Left, false, recordedLimits[1], max);
        }
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(CBautoyr, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setChartRange(*Chart3, hm::AxisSide::Right, true, 0, 0);
            return;
        }
        int& max = recordedLimits[2];
        if (max <= 0) max = static_cast<int>(Chart3->axisMaximum(hm::AxisSide::Right));
        setChartRange(*Chart3, hm::AxisSide::Right, false, recordedLimits[3], max);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(CBlog, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(*Chart3, hm::AxisSide::Left, ticked);
        CBlog->setChecked(Chart3->axis(hm::AxisSide::Left).logarithmic);
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(CBlog2, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(*Chart3, hm::AxisSide::Right, ticked);
        CBlog2->setChecked(Chart3->axis(hm::AxisSide::Right).logarithmic);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(BBcht3redraw, &QPushButton::clicked, this, [this] { BBcht3redrawClick(); });
}

void ResultTables::BBcomparerunsClick() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "runcompare");
}

void ResultTables::showTraceCaptions() {
    state_.xCaption = Lxtitle->text();
    for (std::size_t k = 0; k < Ltrace.size(); ++k) state_.traceCaptions[k] = Ltrace[k]->text();
}

void ResultTables::clearHead() {
    StringGrid6->setCellModel(nullptr);
    StringGrid6->textModel()->clearCells();
    StringGrid6->setColCount(0);
    StringGrid6->setRowCount(0);
}

void ResultTables::ShowResultTable(std::optional<ResultTable> table, int timestep, int pageLimit) {
    state_.loadedTimestep = timestep;
    state_.activeChart = ActiveChart::TimeSeries;
    StringGrid1->show();
    StringGrid6->show();
    StringGrid2->hide();
    const int rows = table ? table->rowCount() : 0;
    state_.tableLoaded = table.has_value();
    if (table) {
        ShowResultHead(*StringGrid6, *table);
        state_.resultTable()->setTable(std::move(*table));
    } else {
        state_.resultTable()->clear();
        clearHead();
    }
    StringGrid1->setCellModel(state_.resultTable());
    setColumnWidth(StringGrid1->defaultColWidth());
    Edatapoints->setText(QString::number(rows));
    // The column captions name the columns of the table now loaded.
    Lxtitle->setText(state_.xColumn > 1 ? StringGrid6->cell(state_.xColumn, 1) : QString("time series"));
    for (std::size_t k = 0; k < Etrace.size(); ++k) {
        const int c = state_.traceColumns[k];
        if (c > 1) Ltrace[k]->setText(StringGrid6->cell(c, 1));
    }
    showTraceCaptions();
    Bstats->setEnabled(state_.tableLoaded);
    Bdailyststs->setEnabled(state_.tableLoaded);
    state_.tableShown();
    const int page = rows >= pageLimit ? pageLimit : rows;
    Egraphlen->setText(QString::number(page));
    const bool annual = timestep == 3;
    TBannual->setVisible(annual);
    TBmonthly->setVisible(!annual);
    StringGrid1->setTag(0);
    chartWindowStart = 0;
    // The bar takes the page size; when that moves it, its change handler pages the chart
    // (a page below the bar's lowest position shows that position in Egraphlen).
    QSlider* bar = annual ? TBannual : TBmonthly;
    if (bar->value() != std::clamp(page, bar->minimum(), bar->maximum()))
        bar->setValue(page);
    else
        PlotSelectedTraces();
}

void ResultTables::runEnded(bool completed, const std::optional<ResultTable>& monthly) {
    ShowResultTable(completed ? monthly : std::nullopt, 2, 120);
}

void ResultTables::clearResults() {
    // Nothing of another project's results stays on show.
    StringGrid2->setCellModel(nullptr);
    StringGrid2->textModel()->clearCells();
    for (int s = 0; s < Chart3->seriesCount(); ++s) Chart3->clearSeries(s);
    StringGrid2->hide();
    state_.resultTable()->clear();
    state_.tableLoaded = false;
    clearHead();
    Edatapoints->setText("0");
    Bstats->setEnabled(false);
    Bdailyststs->setEnabled(false);
}

void ResultTables::loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel) {
    const std::string path = state_.resultPath(fileName);
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        if (countLabel) countLabel->clear();
        ShowResultTable(std::nullopt, timestep, pageLimit);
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
        ShowResultTable(std::nullopt, timestep, pageLimit);
        showMessage("No results in - " + path);
        return;
    } catch (...) {
        ShowResultTable(std::nullopt, timestep, pageLimit);
        throw;
    }
    ShowResultTable(std::move(table), timestep, pageLimit);
}

void ResultTables::Hourly1Click() { loadResultMenu("ahourly.csv", 1, 365, 37000, Label4); }
void ResultTables::Daily1Click() { loadResultMenu("adaily.csv", 1, 2000, -1); }
void ResultTables::Monthly1Click() { loadResultMenu("amonthly.csv", 2, 120, -1); }
void ResultTables::Annual1Click() { loadResultMenu("aannual.csv", 3, 20, -1); }

// --- the time-series chart ----------------------------------------------------------------

void ResultTables::PlotSelectedTraces() {
    if (TextToInt(bytes(Extitle->text())) != 1) return;
    const int points = TextToInt(bytes(Egraphlen->text()));
    state_.activeChart = ActiveChart::TimeSeries;
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int first = chartWindowStart;
    const int count = std::max(0, std::min(points, rows - first));
    for (int k = 0; k < 5; ++k) {
        const int c = state_.traceColumns[static_cast<std::size_t>(k)];
        std::vector<QPointF> plotted;
        if (c >= 2) {
            plotted.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const std::string cell = StringGrid1->cellText(c, first + i);
                float v = 0.0f;
                if (!cell.empty()) {
                    try {
                        v = TextToFloatPlain(cell);
                    } catch (const hm::ConversionError&) {
                        v = 0.0f;
                    }
                }
                plotted.emplace_back(i, static_cast<double>(v));
            }
        }
        Chart3->setPoints(k, plotted);
    }
}

void ResultTables::StringGrid1Click(int row) {
    StringGrid1->setTag(row);
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int page = std::min(rows, TextToInt(bytes(Egraphlen->text())));
    chartWindowStart = pageStart(row, rows, page);
    PlotSelectedTraces();
}

void ResultTables::TBmonthlyChange(int position) {
    Egraphlen->setText(QString::number(position));
    const int rows = TextToInt(bytes(Edatapoints->text()));
    chartWindowStart = pageStart(StringGrid1->tag(), rows, std::min(rows, position));
    PlotSelectedTraces();
}

void ResultTables::BitBtn12nClick() {
    const int x = TextToInt(bytes(Extitle->text()));
    if (x != 1) {
        if (state_.leftAxisAutomatic) sendArrowsHome(true, false);
        if (state_.rightAxisAutomatic) sendArrowsHome(false, true);
        state_.xyPlotAsked();
        return;
    }
    state_.activeChart = ActiveChart::TimeSeries;
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int page = std::min(rows, TextToInt(bytes(Egraphlen->text())));
    const int current = std::max(0, StringGrid1->currentIndex().row());
    chartWindowStart = pageStart(current, rows, page);
    PlotSelectedTraces();
}

void ResultTables::refreshRightAxisControls() {
    const bool anyRight = std::find(traceOnRight.begin(), traceOnRight.end(), true) != traceOnRight.end();
    arrows[2]->setVisible(anyRight);
    arrows[3]->setVisible(anyRight);
    CBautoyr->setEnabled(anyRight);
    CBlog2->setEnabled(anyRight);
}

void ResultTables::LtaxisClick(int trace) {
    const std::size_t k = static_cast<std::size_t>(trace);
    traceOnRight[k] = !traceOnRight[k];
    Chart3->setSeriesAxis(trace, traceOnRight[k] ? hm::AxisSide::Right : hm::AxisSide::Left);
    Ltaxis[k]->setText(traceOnRight[k] ? "  R" : "  L");
    refreshRightAxisControls();
}

void ResultTables::ArrowClick(int arrow) { pendingLimit = arrow; }

void ResultTables::Chart3MouseDown(const QPoint& point, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        state_.activeChart = ActiveChart::TimeSeries;
        state_.axisPanelAsked(ActiveChart::TimeSeries);
        TBmonthly->setEnabled(true);
        TBannual->setEnabled(true);
        return;
    }
    if (button != Qt::LeftButton) return;
    state_.activeChart = ActiveChart::TimeSeries;
    if (pendingLimit == 0) return;
    const bool left = pendingLimit <= 2;
    bool sideHasTrace = false;
    for (bool right : traceOnRight)
        if (right != left) sideHasTrace = true;
    double value = 0.0;
    if (sideHasTrace) value = Chart3->valueAt(point, left ? hm::AxisSide::Left : hm::AxisSide::Right).y();
    const int v = std::isfinite(value) ? static_cast<int>(value) : 0;
    const std::size_t i = static_cast<std::size_t>(pendingLimit - 1);
    recordedLimits[i] = v;
    state_.limitPicked(static_cast<int>(i), v);
    arrows[i]->move(arrows[i]->x(), point.y() - 10);
    pendingLimit = 0;
}

void ResultTables::sendArrowsHome(bool left, bool right) {
    for (std::size_t a = 0; a < 4; ++a)
        if ((a < 2 && left) || (a >= 2 && right)) arrows[a]->move(arrows[a]->x(), arrowHome[a]);
}

void ResultTables::BBcht3redrawClick() {
    // A recorded maximum below its minimum is taken as the other end of the range.
    if (CBautoyleft->isChecked())
        setChartRange(*Chart3, hm::AxisSide::Left, true, 0, 0);
    else
        setChartRange(*Chart3, hm::AxisSide::Left, false, recordedLimits[1], recordedLimits[0]);
    if (CBautoyr->isChecked())
        setChartRange(*Chart3, hm::AxisSide::Right, true, 0, 0);
    else
        setChartRange(*Chart3, hm::AxisSide::Right, false, recordedLimits[3], recordedLimits[2]);
    sendArrowsHome(true, true);
}

// --- exports ------------------------------------------------------------------------------

void ResultTables::ExportCsv(const char* fileName, bool withFileMark) {
    const std::string source = state_.resultPath(fileName);
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("Cant open - " + source);
        return;
    }
    if (lines.size() < 5) {
        showMessage("No results in - " + source);
        return;
    }
    const std::string target = chooseSavePath("Comma Delimited(*.csv)|*.csv", hm::toSlashes(project_.folder()));
    if (target.empty()) return;
    WriteExport(target, CsvExportLines(lines, withFileMark, project_.unitTexts()));
}

void ResultTables::calibration2Click() {
    const std::string source = state_.resultPath("adaily.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("No daily information");
        return;
    }
    int column = TextToInt(bytes(Etrace[0]->text()));
    if (column <= 1) column = 2;
    std::optional<std::vector<std::string>> flo =
        FloExportLines(lines, column, StringGrid1->cellText(column, 0), project_.unitTexts());
    if (!flo) {
        showMessage(lines.size() < 5 ? "No daily information"
                                     : "Column " + std::to_string(column) + " is not in the daily results");
        return;
    }
    const std::string target = chooseSavePath("Flow(*.flo)|*.flo", hm::toSlashes(project_.folder()));
    if (target.empty()) return;
    WriteExport(target, *flo);
}

void ResultTables::place(const OutputLayout& l) {
    Chart3->setGeometry(l.chart3);
    Pinputposn->move(l.traces);
    Pchart3axis->setGeometry(l.chartBar);
    BBrtos->setVisible(l.returnButtonShown);
    BBrtos->move(l.returnButton);
    for (std::size_t a = 0; a < 4; ++a) {
        arrows[a]->move(l.arrows[a]);
        arrowHome[a] = l.arrows[a].y();
    }
    StringGrid6->setGeometry(l.head);
    StringGrid1->setGeometry(l.table);
    state_.tracePanelWidth = Pinputposn->width();
    state_.tableBottom = StringGrid1->y() + StringGrid1->height();
}

}  // namespace hm::fe
