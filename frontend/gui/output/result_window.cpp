// The output window's result tables and time-series chart: the menu loaders, the grids'
// column widths and colours, the trace panel, the chart's page, axis sides, arrows and bar,
// the axis panel, the exports and the window's layout.

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/result_exports.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// Entry k of this palette and of the two below belongs to trace k, counted from 0: this one gives
// the pen of its chart line, the next the background of its column edit and side button, the third
// the colour of its caption. All three need five entries, because the loops that build the widgets
// run over the five traces.
constexpr std::array<const char*, 5> kTraceColours{"#5353FF", "#FF1C1C", "#FF00FF", "#00FF40", "#F1A236"};
constexpr std::array<const char*, 5> kTraceEditColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#FF8000"};
constexpr std::array<const char*, 5> kTraceLabelColours{"#0000FF", "#FF0000", "#FF00FF", "#00FF00", "#00FFFF"};
// The order is left maximum, left minimum, right maximum, right minimum. recordedLimits, arrowHome
// and the edits filled by Chart3MouseDown use the same order, so entries cannot be swapped here
// alone.
constexpr std::array<const char*, 4> kArrowNames{"Gupper", "Glower", "Gupper2", "Glower2"};
constexpr std::array<const char*, 4> kArrowCaptions{"h=>", "L=>", "<=h", "<=L"};

// The widget is a child of `parent`, which deletes it, so the members that keep these pointers own
// nothing. The same goes for the three helpers that follow.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QRect& geometry, const char* text = "") {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QLabel* textLabel(QWidget* parent, const char* caption, const QRect& geometry, const char* name = "") {
    auto* l = new QLabel(caption, parent);
    // An empty name leaves the label without an object name; this suits fixed captions that
    // nothing looks up.
    if (*name) l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, const QRect& geometry, bool ticked = false) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setChecked(ticked);
    return b;
}

QAction* menuAction(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The column head grid: rows 3 and 4 (means and factors) pink, the others pale blue.
class HeadDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The whole cell is drawn here without the base class, so selection and focus leave no mark on
    // the head. Light lines at the top and left and dark ones at the bottom and right give the
    // raised look of a fixed cell. Row numbers count from 0.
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

// The water summary's colours: each column group its own, whatever the selection.
class WaterSummaryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Mind the argument order: the column comes first, then the row.
        const CellColours c = WaterSummaryCellColours(index.column(), index.row());
        painter->fillRect(option.rect, c.background);
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        // An invalid text colour means that the group sets none of its own, and the palette's
        // button text colour is used instead.
        painter->setPen(c.text.isValid() ? c.text : option.palette.color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }
};

// Widens (and heightens) each caption under `root` that its text does not fit at the font in
// use; places stay.
void fitCaptions(QWidget* root) {
    // findChildren goes through all levels below `root` but leaves out `root` itself, which is
    // therefore added by hand.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.push_back(root);
    for (QWidget* w : widgets) {
        QSize need;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapped label may spread over several lines inside its given width, so widening it
            // to its hint would spoil the panel's arrangement.
            if (label->wordWrap() || label->text().isEmpty()) continue;
            need = label->sizeHint();
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            // Push buttons are measured by their text plus 10 pixels, not by their size hint. This
            // test has to come before the one for QAbstractButton, which a QPushButton would also
            // pass; the later branch is for the check boxes.
            need = QSize(push->fontMetrics().horizontalAdvance(push->text()) + 10, push->fontMetrics().height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            need = QSize(button->sizeHint().width(), button->fontMetrics().height());
        } else {
            continue;
        }
        // Sizes grow and do not shrink. A 100 by 20 widget whose text needs 130 by 18 becomes 130
        // by 20: each direction takes the larger of the two.
        if (need.width() > w->width() || need.height() > w->height())
            w->resize(std::max(need.width(), w->width()), std::max(need.height(), w->height()));
    }
}

}  // namespace

// Builds the widgets first and connects most handlers at the end, so the starting texts and slider
// positions set on the way run no handler. The actions used below but not created here, such as
// Hourly1, Daily1 and WaterSupplySummary1, must exist before the call. The places given here are
// provisional for the widgets that ApplyLayout moves.
void OutputWindow::buildResultViews(QWidget* central) {
    // Menus: File first, then the others after the run control's.
    QMenu* file = new QMenu("File", this);
    // On an empty menu bar value(0) gives a null action, and insertMenu then appends the menu
    // instead of failing.
    menuBar()->insertMenu(menuBar()->actions().value(0), file);
    QMenu* save = file->addMenu("Save Results to file");
    Annual3 = menuAction(save, "Annual3", "Annual (.csv)");
    Monthly3 = menuAction(save, "Monthly3", "Monthly (.csv)");
    Dailycsv1 = menuAction(save, "Dailycsv1", "Daily (.csv)");
    QMenu* hmFiles = file->addMenu("Create selected hm files");
    hmFiles->setToolTip("The column is selected by the blue Y axis variable");
    hmFiles->setToolTipsVisible(true);
    calibration2 = menuAction(hmFiles, "calibration2", "daily - selected column (.flo)");
    chooseSavePath = [this](const std::string& filter, const std::string& folder) {
        // The filter text decides between the two dialogs: one that contains "csv" gets the CSV
        // title, pattern and default name, and another the .flo ones. The dialog asks no question
        // before an existing file is chosen. Cancelling gives a null string, and both exports stop
        // on an empty path.
        const bool csv = filter.find("csv") != std::string::npos;
        const QString name = QString::fromStdString(folder) + (csv ? "/hollow.csv" : "/hollow.flo");
        const QString path = QFileDialog::getSaveFileName(this, csv ? "Create Excel File" : "Save As", name,
                                                          csv ? "Comma Delimited (*.csv)" : "Flow (*.flo)", nullptr,
                                                          QFileDialog::DontConfirmOverwrite);
        return bytes(path);
    };
    // The menu is found by its caption, so the text "Summary" must stay the same here and where
    // that menu is made; otherwise powereff gets no action for the connection at the end of this
    // method.
    for (QAction* a : menuBar()->actions())
        if (a->text() == "Summary") powereff = menuAction(a->menu(), "powereff", "Power Node Operation");
    QMenu* graph = menuBar()->addMenu("Graph");
    GraphView1 = menuAction(graph, "GraphView1", "Adjust Graph Layout");
    // The result commands join the run side's "Additional" menu: the window has one.
    QMenu* additional = menuBar()->findChild<QMenu*>("Additional1");
    // A menu created here gets the object name that the search above looks for, so a later search
    // finds it instead of adding a second one.
    if (!additional) {
        additional = menuBar()->addMenu("Additional");
        additional->setObjectName("Additional1");
    }
    RFROCurve1 = menuAction(additional, "RFROCurve1", "RFRO Curve");
    // The baseflow panel's entry is hidden and disabled, and nothing enables it.
    StatisticalParameters2 = menuAction(additional, "StatisticalParameters2", "Calculate Baseflow");
    StatisticalParameters2->setVisible(false);
    StatisticalParameters2->setEnabled(false);
    QMenu* sheet = menuBar()->addMenu("spreadsheet");
    // Go by the captions, not the member names: morecolumns1 narrows the columns and lesscolumns1
    // widens them.
    morecolumns1 = menuAction(sheet, "morecolumns1", "decrease column width");
    lesscolumns1 = menuAction(sheet, "lesscolumns1", "increase column width");

    // Grids.
    auto grid = [central](const char* name) {
        auto* g = new hm::StringGrid(central);
        g->setObjectName(name);
        return g;
    };
    SGtotsum = grid("SGtotsum");
    SGtotsum->setFixedCols(2);
    SGtotsum->setFixedRows(2);
    SGtotsum->setDefaultColWidth(70);
    SGtotsum->setColCount(22);
    SGtotsum->setRowCount(2);
    SGtotsum->setItemDelegate(new WaterSummaryDelegate(SGtotsum));
    SGtotsum->hide();
    StringGrid6 = grid("StringGrid6");
    StringGrid6->setDefaultColWidth(60);
    StringGrid6->setItemDelegate(new HeadDelegate(StringGrid6));
    // The head has no visible scroll bars, but its horizontal bar still works: the connection
    // below drives it from the bar of StringGrid1.
    StringGrid6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1 = grid("StringGrid1");
    StringGrid1->setDefaultColWidth(60);
    StringGrid1->setFont(QFont("Arial Narrow"));
    StringGrid2 = grid("StringGrid2");
    StringGrid2->hide();
    // One model serves for the life of the window. Loading a table replaces the model's contents,
    // and plotting reads the cells back through StringGrid1.
    resultModel_ = new ResultTableModel(this);
    StringGrid1->setCellModel(resultModel_);
    // The head's columns stay above their value columns when the table scrolls sideways.
    connect(StringGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, StringGrid6->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Widths travel one way, from the table to the head. Both grids must therefore number their
    // columns alike, with a caption in the same column as its values.
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionResized, StringGrid6,
            [this](int column, int, int width) { StringGrid6->setColWidth(column, width); });

    // Charts.
    Chart3 = new hm::Chart(central);
    Chart3->setObjectName("Chart3");
    for (std::size_t k = 0; k < 5; ++k) {
        // The series are numbered in the order they are added, so trace k must be series k:
        // PlotSelectedTraces and LtaxisClick pass the trace number straight to the chart. The
        // object names run from Series3 to Series7.
        const int s = Chart3->addSeries(hm::SeriesKind::Line, QString("Series%1").arg(k + 3), QColor(kTraceColours[k]));
        Chart3->setPenWidth(s, 2);
    }
    Chart2 = new hm::Chart(central);
    Chart2->setObjectName("Chart2");
    // The size and pen calls below name the series by number, 0 to 3 in the order added, so a
    // series inserted between them would shift the styles of those after it.
    Chart2->addSeries(hm::SeriesKind::Point, "Series8", QColor("#FF0000"));
    Chart2->setPointSize(0, 6);
    Chart2->addSeries(hm::SeriesKind::FastLine, "Series9", QColor("#FF0000"));
    Chart2->setPenWidth(1, 2);
    Chart2->addSeries(hm::SeriesKind::Point, "Series10", QColor("#0000FF"));
    Chart2->setPointSize(2, 4);
    Chart2->addSeries(hm::SeriesKind::FastLine, "Series11", QColor("#0000FF"));
    Chart2->setPenWidth(3, 2);
    Chart2->hide();
    Bchart2close = pushButton(Chart2, "Bchart2close", "X", QRect(0, 4, 18, 18));
    // This edit is more than a display: the plotting and paging methods read the number of loaded
    // rows back from its text. Whoever changes the table must update it before the chart is paged.
    Edatapoints = lineEdit(Chart3, "Edatapoints", QRect(2, 2, 50, 20), "0");
    Label4 = textLabel(Chart3, "", QRect(56, 4, 40, 16), "Label4");

    // The chart's bar.
    Pchart3axis = new QFrame(central);
    Pchart3axis->setObjectName("Pchart3axis");
    textLabel(Pchart3axis, "Adjust points plotted", QRect(4, 4, 120, 18), "Label28");
    TBmonthly = new QSlider(Qt::Horizontal, Pchart3axis);
    TBmonthly->setObjectName("TBmonthly");
    TBmonthly->setGeometry(128, 2, 200, 22);
    TBmonthly->setRange(20, 5000);
    TBmonthly->setTickInterval(20);
    TBmonthly->setValue(120);
    // Lies exactly over TBmonthly. ShowResultTable shows one of the two, this one for annual
    // tables, whose pages are far shorter, and the other for the rest.
    TBannual = new QSlider(Qt::Horizontal, Pchart3axis);
    TBannual->setObjectName("TBannual");
    TBannual->setGeometry(128, 2, 200, 22);
    TBannual->setRange(4, 100);
    TBannual->setTickInterval(2);
    TBannual->setValue(20);
    TBannual->hide();
    // Holds the page size in rows, and PlotSelectedTraces takes it from this text. The sliders
    // write their position here.
    Egraphlen = lineEdit(Pchart3axis, "Egraphlen", QRect(332, 2, 50, 20), "100");
    textLabel(Pchart3axis, "points", QRect(386, 4, 40, 18), "Label31");
    textLabel(Pchart3axis, "Left Axis", QRect(434, 4, 56, 18), "Label5");
    CBautoyleft = checkBox(Pchart3axis, "CBautoyleft", "Auto Y", QRect(492, 2, 64, 20), true);
    CBlog = checkBox(Pchart3axis, "CBlog", "Log Scale", QRect(558, 2, 84, 20));
    textLabel(Pchart3axis, "Right Axis", QRect(650, 4, 64, 18), "Label27");
    CBautoyr = checkBox(Pchart3axis, "CBautoyr", "Auto Y", QRect(716, 2, 64, 20), true);
    CBlog2 = checkBox(Pchart3axis, "CBlog2", "Log Scale", QRect(782, 2, 84, 20));
    // The five traces start on the left axis, so the right axis has nothing to scale yet.
    // refreshRightAxisControls enables these boxes when a trace moves over.
    CBautoyr->setEnabled(false);
    CBlog2->setEnabled(false);
    BBcht3redraw = pushButton(Pchart3axis, "BBcht3redraw", "redraw", QRect(872, 1, 64, 22));
    for (std::size_t a = 0; a < 4; ++a) {
        // The four arrows share a placeholder position until ApplyLayout spreads them out and
        // notes their home heights.
        arrows[a] = pushButton(Chart3, kArrowNames[a], kArrowCaptions[a], QRect(5, 30, 40, 20));
        arrows[a]->setFlat(true);
        QFont bold("Arial");
        bold.setPixelSize(16);
        bold.setBold(true);
        arrows[a]->setFont(bold);
    }
    arrows[2]->hide();
    arrows[3]->hide();

    // The trace panel.
    Pinputposn = new QFrame(central);
    Pinputposn->setObjectName("Pinputposn");
    Pinputposn->setAutoFillBackground(true);
    Pinputposn->setStyleSheet("QFrame#Pinputposn { background: white; }");
    Pinputposn->resize(178, 322);
    auto* lx = textLabel(Pinputposn, "X Axis", QRect(4, 4, 50, 18), "Lxaxis");
    lx->setToolTip("If X Axis set > 1 then a XY plot is displayed rather than timeseries");
    // Column 1 stands for the time series; with another number PlotSelectedTraces does nothing and
    // the plot button draws the XY graph instead.
    Extitle = lineEdit(Pinputposn, "Extitle", QRect(56, 2, 30, 20), "1");
    Lxtitle = textLabel(Pinputposn, "time series", QRect(90, 4, 86, 18), "Lxtitle");
    Lxtitle->setStyleSheet("font-weight: bold;");
    BBplotxy = pushButton(Pinputposn, "BBplotxy", "Plot XY graph", QRect(4, 26, 100, 20));
    textLabel(Pinputposn, "If X axis value >1 X becomes the column specified", QRect(4, 48, 172, 30), "Label93")
        ->setWordWrap(true);
    textLabel(Pinputposn, "Y Axis or Variable Selection", QRect(4, 80, 172, 18), "Label2")
        ->setToolTip("Choose Y axis to display based on column numbers");
    for (std::size_t k = 0; k < 5; ++k) {
        // The rows are 24 pixels apart: the first starts at 100 and the fifth at 100 + 24 * 4 =
        // 196. That one ends at 216, just above the label at 222.
        const int top = 100 + 24 * static_cast<int>(k);
        // The first trace starts on column 2, the lowest number that is charted. The others start
        // at 0, which means no column.
        QLineEdit* e = Etrace[k] = lineEdit(Pinputposn, ("Etrace" + std::to_string(k + 1)).c_str(), QRect(4, top, 30, 20),
                                            k == 0 ? "2" : "0");
        e->setStyleSheet(QString("color: white; background: %1;").arg(kTraceEditColours[k]));
        Ltrace[k] = textLabel(Pinputposn, "_____", QRect(60, top + 2, 116, 18), ("Ltrace" + std::to_string(k + 1)).c_str());
        Ltrace[k]->setStyleSheet(QString("color: %1;").arg(kTraceLabelColours[k]));
        Ltaxis[k] = pushButton(Pinputposn, ("Lt" + std::to_string(k + 1) + "axis").c_str(), "  L", QRect(36, top, 22, 20));
        Ltaxis[k]->setFlat(true);
        Ltaxis[k]->setAutoFillBackground(true);
        Ltaxis[k]->setStyleSheet(QString("color: white; background: %1; font-size: 9px;").arg(kTraceEditColours[k]));
    }
    textLabel(Pinputposn, "Of the above selections", QRect(4, 222, 172, 14), "Label94");
    BitBtn12n = pushButton(Pinputposn, "BitBtn12n", "Plot selected variables", QRect(4, 235, 170, 20));
    Bstats = pushButton(Pinputposn, "Bstats", "Central tendency and variability", QRect(4, 255, 170, 20));
    Bstats->setToolTip("Calculate and display statistics of the first two variables chosen (red and blue)");
    Bdailyststs = pushButton(Pinputposn, "Bdailyststs", "Frequency Estimates", QRect(4, 275, 170, 20));
    // Both need a loaded table; ShowResultTable enables them and clearResults disables them again.
    Bstats->setEnabled(false);
    Bdailyststs->setEnabled(false);
    BBcompareruns = pushButton(Pinputposn, "BBcompareruns", "Run compare program", QRect(4, 297, 170, 20));
    BBcompareruns->setEnabled(false);
    hm::connectGuarded(BBcompareruns, &QPushButton::clicked, this, [this] { BBcomparerunsClick(); });
    BBrtos = pushButton(central, "BBrtos", "To Project Layout", QRect(0, 0, 160, 24));

    buildAxisPanel(central);
    buildStatisticsPages(central);
    buildRfroPanel(central);
    buildBaseflowPanel(central);
    buildSummaryPanel(central);
    // This must follow the build calls above, since they create panels named in this list:
    // Panelgraf and Pchart4, for instance, come from buildAxisPanel.
    for (QWidget* w : std::initializer_list<QWidget*>{Pinputposn, Pchart3axis, Chart3, Chart2, BBrtos, Panelgraf, Pchart4,
                                                      PageControl1, Panelrfro, PanelStat, Pelecsummary})
        fitCaptions(w);

    // Handlers.
    hm::connectGuarded(Hourly1, &QAction::triggered, this, [this] { Hourly1Click(); });
    hm::connectGuarded(Daily1, &QAction::triggered, this, [this] { Daily1Click(); });
    hm::connectGuarded(Monthly1, &QAction::triggered, this, [this] { Monthly1Click(); });
    hm::connectGuarded(Annual1, &QAction::triggered, this, [this] { Annual1Click(); });
    // The flag is handed on to CsvExportLines as withFileMark; the annual and daily exports ask
    // for the mark and the monthly one does not.
    hm::connectGuarded(Annual3, &QAction::triggered, this, [this] { ExportCsv("aannual.csv", true); });
    hm::connectGuarded(Monthly3, &QAction::triggered, this, [this] { ExportCsv("amonthly.csv", false); });
    hm::connectGuarded(Dailycsv1, &QAction::triggered, this, [this] { ExportCsv("adaily.csv", true); });
    hm::connectGuarded(calibration2, &QAction::triggered, this, [this] { calibration2Click(); });
    hm::connectGuarded(morecolumns1, &QAction::triggered, this, [this] {
        // One step takes 10 pixels off, so 60 becomes 50. Both grids get the same width to keep
        // captions above their values, and column 1 is set back to zero width after the default so
        // that it stays hidden.
        const int w = StringGrid1->defaultColWidth();
        const int width = w < 40 ? 40 : w - 10;
        for (hm::StringGrid* g : {StringGrid1, StringGrid6}) {
            g->setDefaultColWidth(width);
            g->setColWidth(1, 0);
        }
    });
    hm::connectGuarded(lesscolumns1, &QAction::triggered, this, [this] {
        // The steps from 60 are 80, 100 and 120, and there the width stays, because a width above
        // 100 gives 120. Column 1 is hidden again as in the command above.
        const int w = StringGrid1->defaultColWidth();
        const int width = w > 100 ? 120 : w + 20;
        for (hm::StringGrid* g : {StringGrid1, StringGrid6}) {
            g->setDefaultColWidth(width);
            g->setColWidth(1, 0);
        }
    });
    hm::connectGuarded(TBmonthly, &QSlider::valueChanged, this, [this](int v) { TBmonthlyChange(v); });
    hm::connectGuarded(TBannual, &QSlider::valueChanged, this, [this](int v) { TBannualChange(v); });
    hm::connectGuarded(StringGrid1, &hm::StringGrid::cellClicked, this, [this](int, int row) { StringGrid1Click(row); });
    // Entry 0 is the X column and entries 1 to 5 are the traces. The two arrays must stay in step,
    // since an edit's handler writes to the label at the same index.
    QLineEdit* columnEdits[6] = {Extitle, Etrace[0], Etrace[1], Etrace[2], Etrace[3], Etrace[4]};
    QLabel* columnLabels[6] = {Lxtitle, Ltrace[0], Ltrace[1], Ltrace[2], Ltrace[3], Ltrace[4]};
    for (int i = 0; i < 6; ++i) {
        QLineEdit* e = columnEdits[i];
        QLabel* l = columnLabels[i];
        hm::connectGuarded(e, &QLineEdit::textChanged, this, [this, e, l, i] {
            // The typed text is reduced to its number and written back if it differs, so that "07"
            // becomes "7". The caption then comes from row 1 of the head; a negative number has no
            // column and empties it. An X column of 1 returns to the time series, which is why the
            // XY chart goes away.
            const int n = TextToInt(bytes(e->text()));
            const QString text = QString::number(n);
            if (e->text() != text) e->setText(text);  // the change handler runs again, with nothing to do
            l->setText(n >= 0 ? StringGrid6->cell(n, 1) : QString());
            if (i == 0 && n == 1) Chart2->hide();
        });
    }
    for (int k = 0; k < 5; ++k)
        hm::connectGuarded(Ltaxis[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] { LtaxisClick(k); });
    // The arrows are passed on as 1 to 4 because 0 in pendingLimit means that none is armed.
    for (int a = 0; a < 4; ++a)
        hm::connectGuarded(arrows[static_cast<std::size_t>(a)], &QPushButton::clicked, this, [this, a] { ArrowClick(a + 1); });
    hm::connectGuarded(Chart3, &hm::Chart::pressedAt, this,
                       [this](QPoint p, Qt::MouseButton b) { Chart3MouseDown(p, b); });
    hm::connectGuarded(Chart2, &hm::Chart::pressedAt, this, [this](QPoint, Qt::MouseButton b) {
        // ActiveChart tells the axis panel which chart its boxes act on: 3 is Chart3 and 4 is
        // Chart2. The right button also opens the panel and undoes the disabling done by a right
        // click on Chart3.
        if (b == Qt::LeftButton) ActiveChart = 4;
        if (b == Qt::RightButton) {
            Panelgraf->resize(265, 233);
            Panelgraf->show();
            Panelgraf->raise();
            ActiveChart = 4;
            // The X row and the size boxes serve the XY chart again.
            for (QWidget* w : std::initializer_list<QWidget*>{CBautox, CBlinx, CBlogx, sizeBoxes[0], sizeBoxes[1],
                                                              sizeBoxes[2], sizeBoxes[3]})
                w->setEnabled(true);
        }
    });
    // The signal is clicked, not toggled, so it reports the user's clicks but not setChecked calls
    // from the code. The handlers that correct their own box rely on this to avoid running again.
    hm::connectGuarded(CBautoyleft, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setTimeAxis(hm::AxisSide::Left, true, 0, 0);
        } else {
            // `max` is a reference, so the replacement is also recorded for a later redraw. With
            // nothing recorded and an axis reaching 87.6, the maximum becomes 87 and the axis runs
            // from the recorded minimum, 0 at first, to 87.
            int& max = recordedLimits[0];
            if (max <= 0) max = static_cast<int>(Chart3->axisMaximum(hm::AxisSide::Left));
            setTimeAxis(hm::AxisSide::Left, false, recordedLimits[1], max);
        }
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(CBautoyr, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            setTimeAxis(hm::AxisSide::Right, true, 0, 0);
            return;
        }
        // The same rule as on the left, with the right-hand pair: entry 2 is the maximum and entry
        // 3 the minimum.
        int& max = recordedLimits[2];
        if (max <= 0) max = static_cast<int>(Chart3->axisMaximum(hm::AxisSide::Right));
        setTimeAxis(hm::AxisSide::Right, false, recordedLimits[3], max);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(CBlog, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(Chart3, hm::AxisSide::Left, ticked);
        // The axis can refuse a log scale, so the box is set from what the axis really has, not
        // from the click.
        CBlog->setChecked(Chart3->axis(hm::AxisSide::Left).logarithmic);
        sendArrowsHome(true, false);
    });
    hm::connectGuarded(CBlog2, &QCheckBox::clicked, this, [this](bool ticked) {
        setChartLog(Chart3, hm::AxisSide::Right, ticked);
        CBlog2->setChecked(Chart3->axis(hm::AxisSide::Right).logarithmic);
        sendArrowsHome(false, true);
    });
    hm::connectGuarded(BBcht3redraw, &QPushButton::clicked, this, [this] { BBcht3redrawClick(); });
    hm::connectGuarded(BitBtn12n, &QPushButton::clicked, this, [this] { BitBtn12nClick(); });
    hm::connectGuarded(BBplotxy, &QPushButton::clicked, this, [this] { BBplotxyClick(); });
    hm::connectGuarded(Bstats, &QPushButton::clicked, this, [this] { BstatsClick(); });
    hm::connectGuarded(Bdailyststs, &QPushButton::clicked, this, [this] { BdailystatsClick(); });
    hm::connectGuarded(BBrtos, &QPushButton::clicked, this, [this] { close(); });
    hm::connectGuarded(Bchart2close, &QPushButton::clicked, this, [this] { Chart2->hide(); });
    hm::connectGuarded(WaterSupplySummary1, &QAction::triggered, this, [this] { water1Click(); });
    hm::connectGuarded(powercost1, &QAction::triggered, this, [this] { powercost1Click(); });
    hm::connectGuarded(powereff, &QAction::triggered, this, [this] { powereffClick(); });
}

// The path is put together on each call from the project's folder at that moment, so the loaders
// and exports follow a change of folder.
std::string OutputWindow::resultPath(const char* fileName) const {
    return (std::filesystem::path(hm::toSlashes(project_.folder())) / fileName).string();
}

// `trace` counts from 0 to 4 and is not checked. The number comes from the edit's text at the time
// of the call, so a column typed since the last plot already counts.
int OutputWindow::traceColumn(int trace) const { return TextToInt(bytes(Etrace[static_cast<std::size_t>(trace)]->text())); }

// Puts a table, or the lack of one, into the grids and then draws its first page. The row count,
// the page size, the clicked row and the window start must all be set before the slider moves at
// the end, because the slider's handler reads them.
void OutputWindow::ShowResultTable(std::optional<ResultTable> table, int timestep, int pageLimit) {
    loadedTimestep = timestep;
    ActiveChart = 3;
    StringGrid1->show();
    StringGrid6->show();
    for (QWidget* w : std::initializer_list<QWidget*>{StringGrid2, Chart2, Pchart4, SGtotsum, Pelecsummary, PageControl1})
        w->hide();
    // The row count is taken now because the table is moved into the model a few lines below. The
    // head is filled before that move for the same reason.
    const int rows = table ? table->rowCount() : 0;
    if (table) {
        ShowResultHead(*StringGrid6, *table);
        resultModel_->setTable(std::move(*table));
    } else {
        resultModel_->clear();
        StringGrid6->setCellModel(nullptr);
        StringGrid6->textModel()->clearCells();
        StringGrid6->setColCount(0);
        StringGrid6->setRowCount(0);
    }
    // Attached on each load, so the grid shows the result table whatever model it had before.
    StringGrid1->setCellModel(resultModel_);
    for (hm::StringGrid* g : {StringGrid1, StringGrid6}) {
        g->setDefaultColWidth(StringGrid1->defaultColWidth());
        g->setColWidth(1, 0);
    }
    // The paging methods read this text, so it has to hold the new count before the slider or the
    // plot call below.
    Edatapoints->setText(QString::number(rows));
    // The column captions name the columns of the table now loaded.
    const int x = TextToInt(bytes(Extitle->text()));
    Lxtitle->setText(x > 1 ? StringGrid6->cell(x, 1) : QString("time series"));
    for (std::size_t k = 0; k < Etrace.size(); ++k) {
        const int c = traceColumn(static_cast<int>(k));
        // Edits with 0 or 1 choose no charted column, and their captions are left as they are.
        if (c > 1) Ltrace[k]->setText(StringGrid6->cell(c, 1));
    }
    // This still works after the move above: the table inside the optional was moved, not the
    // optional itself, so has_value() keeps telling whether a table came in.
    Bstats->setEnabled(table.has_value());
    Bdailyststs->setEnabled(table.has_value());
    // The page is the smaller of the two numbers: with a limit of 2000, a table of 730 rows gets a
    // page of 730 and one of 5000 rows a page of 2000.
    const int page = rows >= pageLimit ? pageLimit : rows;
    Egraphlen->setText(QString::number(page));
    const bool annual = timestep == 3;
    TBannual->setVisible(annual);
    TBmonthly->setVisible(!annual);
    // The tag holds the last row clicked, and the slider's handler starts its page there. Without
    // this reset a new table would open at a row clicked in the previous one.
    StringGrid1->setTag(0);
    chartWindowStart = 0;
    // The bar takes the page size; when that moves it, its change handler pages the chart
    // (a page below the bar's lowest position shows that position in Egraphlen).
    QSlider* bar = annual ? TBannual : TBmonthly;
    // A slider signals only real changes, so a bar already in place needs the direct plot call.
    // Take 12 monthly rows: a bar at 120 moves to its minimum of 20 and its handler plots, while a
    // bar already at 20 stays and the else branch plots with Egraphlen at 12.
    if (bar->value() != std::clamp(page, bar->minimum(), bar->maximum()))
        bar->setValue(page);
    else
        PlotSelectedTraces();
}

void OutputWindow::clearResults() {
    // Nothing of another project's results stays on show.
    SGtotsum->setCellModel(nullptr);
    SGtotsum->setRowCount(0);
    // The summary's data are replaced by an empty page before ShowElecSummary runs, so the panel
    // is refreshed without the old figures.
    elecSummary = ElecSummaryPage{};
    ShowElecSummary();
    StringGrid2->setCellModel(nullptr);
    StringGrid2->textModel()->clearCells();
    // The series are emptied, not removed, because plotting addresses them by fixed numbers.
    for (hm::Chart* chart : {Chart2, Chart3, Chart4})
        for (int s = 0; s < chart->seriesCount(); ++s) chart->clearSeries(s);
    for (QWidget* w : std::initializer_list<QWidget*>{StringGrid2, Chart2, Pchart4, SGtotsum, Pelecsummary, PageControl1})
        w->hide();
    resultModel_->clear();
    StringGrid6->setCellModel(nullptr);
    StringGrid6->textModel()->clearCells();
    StringGrid6->setColCount(0);
    StringGrid6->setRowCount(0);
    // With no rows on record, PlotSelectedTraces works out a count of 0, so moving a slider before
    // the next load draws empty lines, whatever chartWindowStart still holds.
    Edatapoints->setText("0");
    Bstats->setEnabled(false);
    Bdailyststs->setEnabled(false);
}

// The common path of the four loaders: find the file, read its lines, parse them and show the
// table. Each way of failing still calls ShowResultTable, without a table, so an old result does
// not stay on show under the new command.
void OutputWindow::loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel) {
    const std::string path = resultPath(fileName);
    hm::TextLines lines;
    // The existence test comes first and spares a load of a missing file. The views are cleared
    // before the message is shown.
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
        // A FileError means a file without usable results and ends in a message. Other exceptions
        // also clear the views, but are then thrown on to the caller.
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

// The hourly loader is the one that passes its own row maximum and the label for the column count.
// Hourly and daily tables share timestep 1; step 3 is what brings up the annual slider.
void OutputWindow::Hourly1Click() { loadResultMenu("ahourly.csv", 1, 365, 37000, Label4); }
void OutputWindow::Daily1Click() { loadResultMenu("adaily.csv", 1, 2000, -1); }
void OutputWindow::Monthly1Click() { loadResultMenu("amonthly.csv", 2, 120, -1); }
void OutputWindow::Annual1Click() { loadResultMenu("aannual.csv", 3, 20, -1); }

// --- the time-series chart ----------------------------------------------------------------

void OutputWindow::PlotSelectedTraces() {
    // Draws the page that starts at chartWindowStart, which the callers set first. With an X
    // column other than 1 it leaves the lines and ActiveChart untouched, since the XY graph is
    // then the one in use.
    if (TextToInt(bytes(Extitle->text())) != 1) return;
    const int points = TextToInt(bytes(Egraphlen->text()));
    ActiveChart = 3;
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int first = chartWindowStart;
    // The page is cut at the end of the table: 120 points wanted from row 100 of 130 gives 30. A
    // start beyond the last row would give a negative number, which becomes 0.
    const int count = std::max(0, std::min(points, rows - first));
    for (int k = 0; k < 5; ++k) {
        const int c = traceColumn(k);
        std::vector<QPointF> plotted;
        // A column below 2 leaves the vector empty, and setting it below wipes the line that the
        // trace drew before.
        if (c >= 2) {
            plotted.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                const std::string cell = StringGrid1->cellText(c, first + i);
                // A blank cell or one that is not a number counts as 0, so a line keeps one point
                // for each row of the page and the five lines stay aligned.
                float v = 0.0f;
                if (!cell.empty()) {
                    try {
                        v = TextToFloatPlain(cell);
                    } catch (const hm::ConversionError&) {
                        v = 0.0f;
                    }
                }
                // X is the position within the page, from 0, not the row in the table.
                plotted.emplace_back(i, static_cast<double>(v));
            }
        }
        Chart3->setPoints(k, plotted);
    }
}

namespace {

// The first row of a chart page: the wanted row, moved back so a whole page fits.
int pageStart(int wanted, int rows, int page) {
    // For row 100 of 130 with a page of 120 the start moves back to 130 - 120 = 10, so the page
    // stays full. When the page is longer than the table the result would be negative, and 0 is
    // returned.
    int first = wanted;
    if (rows < first + page) first = rows - page;
    return first < 0 ? 0 : first;
}

}  // namespace

void OutputWindow::StringGrid1Click(int row) {
    // The row is also kept as the grid's tag, so that a later move of the slider resizes the page
    // from this same row.
    StringGrid1->setTag(row);
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int page = std::min(rows, TextToInt(bytes(Egraphlen->text())));
    chartWindowStart = pageStart(row, rows, page);
    PlotSelectedTraces();
}

void OutputWindow::TBmonthlyChange(int position) {
    Egraphlen->setText(QString::number(position));
    const int rows = TextToInt(bytes(Edatapoints->text()));
    // The start is worked out afresh from the clicked row, not from the current window. A page
    // that was moved back to fit therefore returns towards the clicked row when the slider makes
    // it shorter.
    chartWindowStart = pageStart(StringGrid1->tag(), rows, std::min(rows, position));
    PlotSelectedTraces();
}

void OutputWindow::TBannualChange(int position) { TBmonthlyChange(position); }

void OutputWindow::BitBtn12nClick() {
    const int x = TextToInt(bytes(Extitle->text()));
    // An X column other than 1 asks for the XY graph. The arrows of an axis whose Automatic box is
    // ticked in the axis panel go home first.
    if (x != 1) {
        if (CBautoy1->isChecked()) sendArrowsHome(true, false);
        if (CBautoy2->isChecked()) sendArrowsHome(false, true);
        BBplotxyClick();
        return;
    }
    ActiveChart = 3;
    const int rows = TextToInt(bytes(Edatapoints->text()));
    const int page = std::min(rows, TextToInt(bytes(Egraphlen->text())));
    // The page starts at the grid's current cell, not at the tag. Without a current cell the row
    // is -1, which is raised to 0.
    const int current = std::max(0, StringGrid1->currentIndex().row());
    chartWindowStart = pageStart(current, rows, page);
    PlotSelectedTraces();
}

void OutputWindow::refreshRightAxisControls() {
    // The right-hand arrows and boxes are of use while at least one trace is drawn against that
    // axis; when the last one goes back to the left they are hidden or disabled again.
    const bool anyRight = std::find(traceOnRight.begin(), traceOnRight.end(), true) != traceOnRight.end();
    arrows[2]->setVisible(anyRight);
    arrows[3]->setVisible(anyRight);
    CBautoyr->setEnabled(anyRight);
    CBlog2->setEnabled(anyRight);
}

void OutputWindow::LtaxisClick(int trace) {
    // `trace` counts from 0 to 4 and serves both as the array index and as the series number. The
    // flag is flipped before the controls are refreshed, because they are worked out from the
    // flags.
    const std::size_t k = static_cast<std::size_t>(trace);
    traceOnRight[k] = !traceOnRight[k];
    Chart3->setSeriesAxis(trace, traceOnRight[k] ? hm::AxisSide::Right : hm::AxisSide::Left);
    Ltaxis[k]->setText(traceOnRight[k] ? "  R" : "  L");
    refreshRightAxisControls();
}

// The arrow stays armed until a left click on Chart3 records its limit; clicking another arrow in
// between replaces it.
void OutputWindow::ArrowClick(int arrow) { pendingLimit = arrow; }

void OutputWindow::Chart3MouseDown(const QPoint& point, Qt::MouseButton button) {
    // The right button opens the axis panel for this chart and leaves an armed arrow armed, since
    // it returns before pendingLimit is looked at.
    if (button == Qt::RightButton) {
        Panelgraf->resize(265, 233);
        Panelgraf->show();
        Panelgraf->raise();
        ActiveChart = 3;
        // The panel serves the time-series chart: no X row and no size boxes.
        for (QWidget* w : std::initializer_list<QWidget*>{CBautox, CBlinx, CBlogx, sizeBoxes[0], sizeBoxes[1],
                                                          sizeBoxes[2], sizeBoxes[3]})
            w->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{CBautoy2, CBliny2, CBlogy2}) w->setEnabled(true);
        Lrhsmax->setText("Right Y max");
        Lrhsmin->setText("Right Y min");
        Lrhsinc->setText("Right Y inc");
        TBmonthly->setEnabled(true);
        TBannual->setEnabled(true);
        return;
    }
    if (button != Qt::LeftButton) return;
    ActiveChart = 3;
    if (pendingLimit == 0) return;
    // Limits 1 and 2 belong to the left axis, 3 and 4 to the right. In the loop below, a trace is
    // on the wanted side when its flag differs from `left`: for the left axis that is a flag of
    // false.
    const bool left = pendingLimit <= 2;
    bool sideHasTrace = false;
    for (bool right : traceOnRight)
        if (right != left) sideHasTrace = true;
    double value = 0.0;
    // An axis without traces gives no reading, and the limit is then recorded as 0.
    if (sideHasTrace) value = Chart3->valueAt(point, left ? hm::AxisSide::Left : hm::AxisSide::Right).y();
    // Limits are whole numbers cut towards zero: 12.9 gives 12 and -3.7 gives -3. A reading that
    // is not finite becomes 0, as it cannot be converted to an int.
    const int v = std::isfinite(value) ? static_cast<int>(value) : 0;
    const std::size_t i = static_cast<std::size_t>(pendingLimit - 1);
    recordedLimits[i] = v;
    // Despite their names, Exmaximum and Exminimum stand here for the right axis, in the order of
    // recordedLimits.
    QLineEdit* edits[4] = {Eymaximum, Eyminimum, Exmaximum, Exminimum};
    edits[i]->setText(QString::number(v));
    // Ten pixels is half the height the arrow was built with, so its middle points at the click.
    // The axis itself does not change yet: the recorded limits are applied by "redraw" or by
    // unticking Auto Y.
    arrows[i]->move(arrows[i]->x(), point.y() - 10);
    pendingLimit = 0;
}

void OutputWindow::sendArrowsHome(bool left, bool right) {
    // Arrows 0 and 1 are the left pair, 2 and 3 the right. Just the height is restored, to the
    // value noted by ApplyLayout.
    for (std::size_t a = 0; a < 4; ++a)
        if ((a < 2 && left) || (a >= 2 && right)) arrows[a]->move(arrows[a]->x(), arrowHome[a]);
}

void OutputWindow::setTimeAxis(hm::AxisSide side, bool automatic, double low, double high, bool keepLog) {
    // Works on a copy of the axis settings, so what is not set here, such as the tick increment,
    // is kept. For an automatic axis `low` and `high` are ignored, which is why callers pass
    // zeros.
    hm::AxisSettings s = Chart3->axis(side);
    s.automatic = automatic;
    if (!automatic) {
        // The ends may come in either order: 50 and 20 give an axis from 20 to 50.
        s.minimum = std::min(low, high);
        s.maximum = std::max(low, high);
    }
    // Unless the caller asks to keep it, a log scale goes back to linear when the range is set.
    if (!keepLog) s.logarithmic = false;
    Chart3->setAxis(side, s);
}

void OutputWindow::setChartLog(hm::Chart* chart, hm::AxisSide side, bool logarithmic) {
    hm::AxisSettings s = chart->axis(side);
    s.logarithmic = logarithmic;
    // A logarithm needs a positive lower end, so a fixed range that starts at 0 starts at 0.000001
    // instead. An automatic range is left to the chart.
    if (logarithmic && !s.automatic && s.minimum <= 0.0) s.minimum = 0.000001;
    // The chart can turn the settings down. The caller is not told by a return value, so the
    // handlers read the axis back to set their boxes.
    if (!chart->setAxis(side, s)) showMessage("A log scale cannot show the negative values of this axis");
}

void OutputWindow::BBcht3redrawClick() {
    // A recorded maximum below its minimum is taken as the other end of the range.
    if (CBautoyleft->isChecked())
        setTimeAxis(hm::AxisSide::Left, true, 0, 0);
    else
        setTimeAxis(hm::AxisSide::Left, false, recordedLimits[1], recordedLimits[0]);
    // The Auto Y boxes of the bar decide here, not the Automatic boxes of the axis panel. Once the
    // limits are applied, all four arrows return home.
    if (CBautoyr->isChecked())
        setTimeAxis(hm::AxisSide::Right, true, 0, 0);
    else
        setTimeAxis(hm::AxisSide::Right, false, recordedLimits[3], recordedLimits[2]);
    sendArrowsHome(true, true);
}

// --- the axis panel -------------------------------------------------------------------------

void OutputWindow::buildAxisPanel(QWidget* central) {
    Panelgraf = new QFrame(central);
    Panelgraf->setObjectName("Panelgraf");
    Panelgraf->setAutoFillBackground(true);
    Panelgraf->setStyleSheet("QFrame#Panelgraf { background: #ffffe1; border: 1px solid gray; }");
    Panelgraf->setGeometry(300, 0, 265, 233);
    textLabel(Panelgraf, "Modify Axis Properties", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    // No member keeps this button; the connection further down finds it by its object name, so the
    // name must match there.
    pushButton(Panelgraf, "BitBtn9", "X", QRect(243, 2, 18, 18));
    textLabel(Panelgraf, "X axis", QRect(4, 22, 70, 16), "Lxax");
    CBautox = checkBox(Panelgraf, "CBautox", "Automatic", QRect(76, 20, 80, 18), true);
    CBlinx = checkBox(Panelgraf, "CBlinx", "Linear", QRect(158, 20, 56, 18), true);
    CBlogx = checkBox(Panelgraf, "CBlogx", "Log", QRect(216, 20, 44, 18));
    textLabel(Panelgraf, "Left Y axis", QRect(4, 42, 70, 16), "Ly1axis");
    CBautoy1 = checkBox(Panelgraf, "CBautoy1", "Automatic", QRect(76, 40, 80, 18), true);
    CBliny1 = checkBox(Panelgraf, "CBliny1", "Linear", QRect(158, 40, 56, 18), true);
    CBlogy1 = checkBox(Panelgraf, "CBlogy1", "Log", QRect(216, 40, 44, 18));
    textLabel(Panelgraf, "Left Y Max", QRect(4, 62, 64, 16), "Label11");
    Eymaximum = lineEdit(Panelgraf, "Eymaximum", QRect(70, 60, 50, 18), "100");
    textLabel(Panelgraf, "Left Y Min", QRect(124, 62, 64, 16), "Label26");
    Eyminimum = lineEdit(Panelgraf, "Eyminimum", QRect(190, 60, 50, 18), "0");
    textLabel(Panelgraf, "Left Y inc", QRect(4, 82, 64, 16), "Label29");
    Eyinc = lineEdit(Panelgraf, "Eyinc", QRect(70, 80, 50, 18), "1");
    textLabel(Panelgraf, "Right Y axis", QRect(4, 104, 70, 16), "Ly2axis");
    CBautoy2 = checkBox(Panelgraf, "CBautoy2", "Automatic", QRect(76, 102, 80, 18), true);
    CBliny2 = checkBox(Panelgraf, "CBliny2", "Linear", QRect(158, 102, 56, 18), true);
    CBlogy2 = checkBox(Panelgraf, "CBlogy2", "Log", QRect(216, 102, 44, 18));
    Lrhsmax = textLabel(Panelgraf, "Right Y Max", QRect(4, 124, 64, 16), "Lrhsmax");
    // This pair and Exinc serve two axes: the right axis and, through the X row's Automatic box
    // and the Apply button, the bottom one.
    Exmaximum = lineEdit(Panelgraf, "Exmaximum", QRect(70, 122, 50, 18), "100");
    Lrhsmin = textLabel(Panelgraf, "Right Y Min", QRect(124, 124, 64, 16), "Lrhsmin");
    Exminimum = lineEdit(Panelgraf, "Exminimum", QRect(190, 122, 50, 18), "0");
    Lrhsinc = textLabel(Panelgraf, "Right Y inc", QRect(4, 144, 64, 16), "Lrhsinc");
    Exinc = lineEdit(Panelgraf, "Exinc", QRect(70, 142, 50, 18), "1");
    textLabel(Panelgraf, "Position and size of", QRect(4, 166, 120, 16), "Linfo3");
    textLabel(Panelgraf, "XY plots", QRect(4, 182, 60, 16), "Linfo4");
    textLabel(Panelgraf, "Calibration plots", QRect(64, 182, 100, 16), "Linfo5")->setStyleSheet("background: #ffffc0;");
    constexpr std::array<const char*, 4> sizeNames{"CBxylarge", "CBxylong", "CBxymedium", "CBxysmall"};
    constexpr std::array<const char*, 4> sizeCaptions{"Large", "Long", "Medium", "Small"};
    // The boxes stand 62 pixels apart, at 4, 66, 128 and 190, and the last one, "Small", starts
    // ticked.
    for (std::size_t i = 0; i < 4; ++i)
        sizeBoxes[i] = checkBox(Panelgraf, sizeNames[i], sizeCaptions[i], QRect(4 + 62 * static_cast<int>(i), 200, 60, 18), i == 3);
    BitBtn1 = pushButton(Panelgraf, "BitBtn1", "Apply", QRect(200, 164, 60, 22));
    Panelgraf->hide();

    Pchart4 = new QFrame(central);
    Pchart4->setObjectName("Pchart4");
    Pchart4->setAutoFillBackground(true);
    Pchart4->setStyleSheet("QFrame#Pchart4 { background: white; }");
    textLabel(Pchart4, "Monthly Calibration", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    Chart4 = new hm::Chart(Pchart4);
    Chart4->setObjectName("Chart4");
    Chart4->setGeometry(2, 20, 317, 211);
    Chart4->addSeries(hm::SeriesKind::Bar, "Series17", QColor("#0000FF"));
    Chart4->addSeries(hm::SeriesKind::Bar, "Series18", QColor("#FF0000"));
    auto* close4 = pushButton(Pchart4, "Bchart4close", "X", QRect(300, 2, 18, 18));
    Pchart4->hide();

    hm::connectGuarded(GraphView1, &QAction::triggered, this, [this] {
        Panelgraf->setGeometry(328, 0, 265, 233);
        // isHidden tells whether the panel itself was hidden, whatever the state of its parents,
        // so the command switches between shown and hidden.
        Panelgraf->setVisible(Panelgraf->isHidden());
        Panelgraf->raise();
    });
    hm::connectGuarded(Panelgraf->findChild<QPushButton*>("BitBtn9"), &QPushButton::clicked, this, [this] { Panelgraf->hide(); });
    hm::connectGuarded(close4, &QPushButton::clicked, this, [this] { Pchart4->hide(); });
    hm::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The Automatic boxes act on the time-series chart, whichever chart the panel serves.
    auto automatic = [this](QCheckBox* box, hm::AxisSide side, QLineEdit* maxEdit, QLineEdit* minEdit) {
        // The inner handler copies the side and the pointers because it outlives this call and the
        // lambda's own arguments.
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, side, maxEdit, minEdit](bool ticked) {
            if (ticked) {
                setTimeAxis(side, true, 0, 0);
                return;
            }
            const float max = TextToFloatPlain(bytes(maxEdit->text()));
            const float min = TextToFloatPlain(bytes(minEdit->text()));
            // If the typed minimum lies above the typed maximum, the axis's current maximum takes
            // the place of the typed one; setTimeAxis then puts the two ends in order.
            if (min > max)
                setTimeAxis(side, false, min, static_cast<float>(Chart3->axisMaximum(side)));
            else
                setTimeAxis(side, false, min, max);
        });
    };
    automatic(CBautoy1, hm::AxisSide::Left, Eymaximum, Eyminimum);
    automatic(CBautoy2, hm::AxisSide::Right, Exmaximum, Exminimum);
    automatic(CBautox, hm::AxisSide::Bottom, Exmaximum, Exminimum);
    // The scale boxes act on the chart the panel serves.
    auto scale = [this](QCheckBox* box, QCheckBox* partner, hm::AxisSide side, bool logarithmic) {
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, box, partner, side, logarithmic] {
            partner->setChecked(false);
            // The chart is looked up at the time of the click, so the same boxes serve either
            // chart. Chart2 is given no right axis here, so a right-hand box then changes no
            // chart.
            hm::Chart* chart = ActiveChart == 3 ? Chart3 : ActiveChart == 4 ? Chart2 : nullptr;
            if (side == hm::AxisSide::Right && ActiveChart != 3) chart = nullptr;
            if (chart) setChartLog(chart, side, logarithmic);
            // A click on a box that is already ticked would untick it; reading the axis back ticks
            // it again, because the axis still has that scale. With no chart to act on, the box
            // keeps the state the click gave it.
            box->setChecked(chart ? chart->axis(side).logarithmic == logarithmic : box->isChecked());
        });
    };
    scale(CBlogy1, CBliny1, hm::AxisSide::Left, true);
    scale(CBliny1, CBlogy1, hm::AxisSide::Left, false);
    scale(CBlogx, CBlinx, hm::AxisSide::Bottom, true);
    scale(CBlinx, CBlogx, hm::AxisSide::Bottom, false);
    scale(CBlogy2, CBliny2, hm::AxisSide::Right, true);
    scale(CBliny2, CBlogy2, hm::AxisSide::Right, false);
    for (std::size_t i = 0; i < 4; ++i) {
        hm::connectGuarded(sizeBoxes[i], &QCheckBox::clicked, this, [this, i] {
            // Makes the four boxes act as one choice: the one clicked ends up ticked even if the
            // click had just unticked it.
            for (std::size_t j = 0; j < 4; ++j) sizeBoxes[j]->setChecked(j == i);
            if (ActiveChart == 4) {
                // The place depends on screenMetrics_, which ApplyLayout fills, and on the current
                // size of the trace panel and lower edge of the table. The chart is hidden while
                // it is resized, and its close button moves to the new right-hand corner.
                const ChartPlace place = XyChartPlace(static_cast<int>(i), screenMetrics_[0], screenMetrics_[1],
                                                      Pinputposn->width(), StringGrid1->y() + StringGrid1->height());
                Chart2->hide();
                Chart2->setGeometry(place.left, 0, place.width, place.height);
                Bchart2close->move(place.width - 20, 4);
                Chart2->show();
                Chart2->raise();
            }
            Panelgraf->hide();
        });
    }
}

void OutputWindow::BitBtn1Click() {
    Panelgraf->hide();
    // The typed ranges are meant for the time-series chart, so with another active chart the
    // button just closes the panel.
    if (ActiveChart != 3) return;
    // A typed range with the step between its ticks.
    auto typed = [this](QLineEdit* maxEdit, QLineEdit* minEdit, QLineEdit* incEdit, hm::AxisSide side) {
        const float max = TextToFloatPlain(bytes(maxEdit->text()));
        float min = TextToFloatPlain(bytes(minEdit->text()));
        // A minimum above the maximum is replaced by one unit below it: 50 and 10 give an axis
        // from 9 to 10. The settings are a copy of the axis's own, so a log scale set earlier is
        // asked for again with the new range.
        if (min > max) min = max - 1.0f;
        const float increment = TextToFloatPlain(bytes(incEdit->text()));
        hm::AxisSettings s = Chart3->axis(side);
        s.automatic = false;
        s.minimum = min;
        s.maximum = max;
        s.increment = increment;
        Chart3->setAxis(side, s);
    };
    if (CBautoy1->isChecked())
        setTimeAxis(hm::AxisSide::Left, true, 0, 0);
    else
        typed(Eymaximum, Eyminimum, Eyinc, hm::AxisSide::Left);
    // The bottom axis follows the same edits as its Automatic box.
    if (CBautox->isChecked())
        setTimeAxis(hm::AxisSide::Bottom, true, 0, 0);
    else
        typed(Exmaximum, Exminimum, Exinc, hm::AxisSide::Bottom);
}

// --- exports ------------------------------------------------------------------------------

void OutputWindow::ExportCsv(const char* fileName, bool withFileMark) {
    // The export reads the result file on disk, not the grid, so it does not matter which table is
    // on show or whether one is loaded.
    const std::string source = resultPath(fileName);
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("Cant open - " + source);
        return;
    }
    // A file with fewer than five lines is taken to hold no results. This is checked before the
    // save dialog opens, so the user is not asked for a name in vain.
    if (lines.size() < 5) {
        showMessage("No results in - " + source);
        return;
    }
    const std::string target = chooseSavePath("Comma Delimited(*.csv)|*.csv", hm::toSlashes(project_.folder()));
    // An empty path means that the dialog was cancelled, and nothing is written.
    if (target.empty()) return;
    WriteExport(target, CsvExportLines(lines, withFileMark, project_.unitTexts()));
}

void OutputWindow::calibration2Click() {
    const std::string source = resultPath("adaily.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(source) || !lines.load(source)) {
        showMessage("No daily information");
        return;
    }
    // The column comes from the first trace's edit. Numbers up to 1 are not charted columns, so
    // they fall back to column 2.
    int column = TextToInt(bytes(Etrace[0]->text()));
    if (column <= 1) column = 2;
    std::optional<std::vector<std::string>> flo =
        FloExportLines(lines, column, StringGrid1->cellText(column, 0), project_.unitTexts());
    // No lines came back, for one of two reasons, and the length of the file tells which message
    // fits: too short to hold results, or without the chosen column.
    if (!flo) {
        showMessage(lines.size() < 5 ? "No daily information"
                                     : "Column " + std::to_string(column) + " is not in the daily results");
        return;
    }
    const std::string target = chooseSavePath("Flow(*.flo)|*.flo", hm::toSlashes(project_.folder()));
    if (target.empty()) return;
    WriteExport(target, *flo);
}

// --- layout ---------------------------------------------------------------------------------

void OutputWindow::ApplyLayout(int screenWidth, int screenHeight, int dotsPerInch) {
    // The metrics are kept because the size boxes of the axis panel need them later to place the
    // XY chart.
    screenMetrics_ = {screenWidth, screenHeight, dotsPerInch};
    const OutputLayout l = ComputeOutputLayout(screenWidth, screenHeight, dotsPerInch);
    resize(l.window);
    Chart3->setGeometry(l.chart3);
    Pinputposn->move(l.traces);
    Pchart3axis->setGeometry(l.chartBar);
    BBrtos->setVisible(l.returnButtonShown);
    BBrtos->move(l.returnButton);
    for (std::size_t a = 0; a < 4; ++a) {
        arrows[a]->move(l.arrows[a]);
        // The home height is noted together with the move, so that sendArrowsHome brings the arrow
        // back to its place in the current layout.
        arrowHome[a] = l.arrows[a].y();
    }
    Pelecsummary->move(l.summaryPanel);
    StringGrid6->setGeometry(l.head);
    StringGrid1->setGeometry(l.table);
    SGtotsum->setGeometry(l.waterSummary);
    PageControl1->setGeometry(l.statistics);
    Chart2->setGeometry(l.xyChart);
    Bchart2close->move(l.xyChart.width() - 20, 4);
    Pchart4->setGeometry(l.monthlyBars);
    // The panel keeps its height on the window; its left edge and size are put back to the
    // standard values.
    Panelgraf->setGeometry(300, Panelgraf->y(), 265, 233);
    Panelrfro->move(328, 4);
    PanelStat->move(328, 4);
}

}  // namespace hm::fe
