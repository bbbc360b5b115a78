// The output window's summaries: the water supply summary grid, and the summary panel with
// the provider cost assessment of each town node and the operation of each power node.

#include "frontend/gui/output/result_summaries.h"

#include <QAction>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSpinBox>
#include <QHeaderView>
#include <QTabWidget>

#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/result_layout.h"
#include "frontend/gui/output/single_run.h"
#include "frontend/gui/output/text_table.h"
#include "platform/core/messages.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// The water summary's colours: each column group its own, whatever the selection.
class WaterSummaryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the cell whole without calling the base class, so the style's selection and focus
    // marks do not appear. Light lines along the top and left and dark ones along the bottom and
    // right give each cell a raised edge. The background goes first, since it would otherwise
    // cover the lines and the text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellColours c = WaterSummaryCellColours(index.column(), index.row());
        painter->fillRect(option.rect, c.background);
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        // A column group without a text colour of its own leaves it invalid, and the palette's
        // button text stands in for it. The pen is set again here because the last one drew the
        // dark edges.
        painter->setPen(c.text.isValid() ? c.text : option.palette.color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }
};

// One edit of the cost page. An empty caption is a mark as well as a text: buildPowerCostPage puts
// such a figure at the end of the row before it instead of starting a new one, so it has to follow
// directly the figure it belongs to.
struct Figure {
    const char* name;
    const char* caption;
    const char* unit;
};

// The provider cost assessment's edits, in the order of ElecSummaryPage's figures.
constexpr std::array<Figure, 13> kElecFigures{{
    {"Esumpowused", "Total energy used in the house", "kWhours"},
    {"Esumpowsupplied", "Energy supplied to the house from energy provider", "kWhours"},
    {"Esumpvdirect", "Energy supplied directly by solar panels", "kWhours"},
    {"Esumbatsupply", "Energy supplied by the battery", "kWhours"},
    {"Esumpvreturn", "Solar panel  energy exported back to grid", "kWhours"},
    {"Esuminternalpow", "Electricity cost of the internal power generators and batteries  $", "per year   ="},
    {"Eintbillkl", "", "$/kWhr"},
    {"Etruepowercost", "True cost of power (includes internal costs)", "$ / kWh"},
    {"Esumpowbill", "Electricity bill from provider  [ a ]  $", "per year   ="},
    {"Epowbillkl", "", "$/kWhr"},
    {"Esumrefbill", "Energy bill from provider if determined by reference cost  [ b ]  $", "per year"},
    {"Esumnorenew", "Electricity bill if no renewables in the supply  $", "per year   ="},
    {"Enorenewkl", "", "$/kWhr"},
}};

// The power node page's edits: fields 2 to 15 of the annual line, then the two costs; the
// energy unit label beside each energy edit (0 for none).
struct PowerFigure {
    const char* name;
    const char* caption;
    // Counted from 1: number n names the label "Lnrg" + n and fills energyUnitLabels[n - 1]. The
    // numbers 1 to 11 each occur once in the table; loadPowerPage writes to each label without a
    // null check, so a number left out would leave it a null pointer there.
    int energyLabel;
    // Read only where energyLabel is 0; the other rows start as "kWh/year" and take their unit
    // from the loaded page.
    const char* unit;
};
// The position in this table is the index into powerEdits. loadPowerPage writes the figures of the
// file from index 0 and the two costs to 14 and 15 by number, so a row added or moved here needs
// the same change there.
constexpr std::array<PowerFigure, 16> kPowerFigures{{
    {"Enrgsought", "Total Energy Sought", 1, ""},
    {"Enrg2store", "Energy from PV and Wind not able to be used directly passed to the storage hardware", 4, ""},
    {"Enrgfailure", "Failure/Network", 10, ""},
    {"Enrgpv", "PV Solar generated", 2, ""},
    {"Enrgwind", "Wind Generation", 3, ""},
    {"Enrgimport", "Energy imported", 11, ""},
    {"Enrgbattery", "Supply from Battery", 6, ""},
    {"Enrghydro", "Supply from Pumped Hydro", 7, ""},
    {"Enrgh2", "Supply from Hydrogen", 8, ""},
    {"Enrgfossil", "Fossil Fuel Generation", 5, ""},
    {"Enrgco2", "Total CO2 Produced", 0, "tonnes/year"},
    {"Enrgcost", "Total Cost of Energy Supply   $", 0, ""},
    {"Enrglost", "Energy not able to be stored is lost to system", 9, ""},
    {"Enrgfailday", "FailDays", 0, "days"},  // the head the power summary gives the figure
    {"Ecostinclude", "Cost of Energy Generation including Network", 0, "$/kWh"},
    {"Ecostexclude", "excluding Network", 0, "$/kWh"},
}};

// The room the summary pages give their parts at the font in use.
struct RowMetrics {
    // All four are pixels. An edit is taller than a text by its frame, which is why the rows
    // centre their parts instead of aligning the tops.
    int editWidth;
    int editHeight;
    int textHeight;
    int gap;
};

// Sizes follow the page's font, so they are worked out anew at each arrangement. With a font 15
// pixels high an edit is 21 high, a text 17 and the gap 5; with one 9 high the gap would be 3 and
// is held at 4.
RowMetrics rowMetrics(const QWidget& page) {
    const QFontMetrics fm = page.fontMetrics();
    return {fm.horizontalAdvance("-00000000.000") + 12, fm.height() + 6, fm.height() + 2, std::max(4, fm.height() / 3)};
}

// The width of the text on one line, whether or not the label wraps it, with 6 pixels to spare.
// The label's own font counts, so a bold label has to be polished before it is measured.
int textWidth(const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()) + 6; }

// Lays rows first to last - 1 out as a column from (left, top): the captions at one width
// (a longer one wrapped), each figure level with the middle of its caption, its unit after
// it and a second figure with its unit after that. Returns the column's right and bottom.
QPoint layFigureColumn(const std::vector<ResultSummaries::FigureRow>& rows, std::size_t first, std::size_t last,
                       QPoint at, const RowMetrics& m) {
    // The range must hold at least one row: at() throws std::out_of_range when `first` is past the
    // end, as it would be with no rows built yet.
    const QFontMetrics fm = rows.at(first).caption->fontMetrics();
    const int limit = fm.averageCharWidth() * 48;
    // The first pass only measures and the second places, because the figures can line up only
    // once the widest caption and unit of the range are known.
    int captionWidth = 0, unitWidth = 0, secondUnitWidth = 0;
    for (std::size_t i = first; i < last; ++i) {
        captionWidth = std::max(captionWidth, std::min(textWidth(rows[i].caption), limit));
        // An energy unit reads "kWh/year" or "MWh/year" by the scale of the page.
        unitWidth = std::max({unitWidth, textWidth(rows[i].unit), fm.horizontalAdvance("MWh/year") + 6});
        if (rows[i].secondUnit) secondUnitWidth = std::max(secondUnitWidth, textWidth(rows[i].secondUnit));
    }
    const int figureLeft = at.x() + captionWidth + m.gap;
    const int unitLeft = figureLeft + m.editWidth + m.gap;
    const int secondLeft = unitLeft + unitWidth + m.gap;
    int right = unitLeft + unitWidth;
    int y = at.y();
    for (std::size_t i = first; i < last; ++i) {
        const ResultSummaries::FigureRow& r = rows[i];
        // captionWidth is already the widest caption up to the limit, so only a caption longer
        // than 48 average characters wraps. The wrap is set before heightForWidth, whose answer
        // depends on it.
        r.caption->setWordWrap(textWidth(r.caption) > captionWidth);
        const int captionHeight = r.caption->wordWrap() ? r.caption->heightForWidth(captionWidth) : m.textHeight;
        const int height = std::max(captionHeight, m.editHeight);
        // Centres a part of height h in the row. A wrapped caption 34 high beside an edit 21 high
        // makes a row of 34, and the edit starts (34 - 21) / 2 = 6 pixels below y.
        auto middle = [&](int h) { return y + (height - h) / 2; };
        r.caption->setGeometry(at.x(), middle(captionHeight), captionWidth, captionHeight);
        r.figure->setGeometry(figureLeft, middle(m.editHeight), m.editWidth, m.editHeight);
        r.unit->setGeometry(unitLeft, middle(m.textHeight), unitWidth, m.textHeight);
        // `second` and `secondUnit` are set together when the rows are built, so the one test
        // covers both.
        if (r.second) {
            r.second->setGeometry(secondLeft, middle(m.editHeight), m.editWidth, m.editHeight);
            r.secondUnit->setGeometry(secondLeft + m.editWidth + m.gap, middle(m.textHeight), secondUnitWidth, m.textHeight);
            right = std::max(right, secondLeft + m.editWidth + m.gap + secondUnitWidth);
        }
        y += height + 2;
    }
    // y already stands 2 pixels below the last row, so a caller can place its next part from
    // there.
    return {right, y};
}

// A caption and its edit (and a spin box after it) in a row from (left, y); returns the right.
int layPicker(QLabel* caption, QLineEdit* edit, QSpinBox* spin, int left, int y, const RowMetrics& m) {
    // The edit has room for four digits. A null `spin` is for a number that is only shown, such as
    // the count of pages.
    const int width = edit->fontMetrics().horizontalAdvance("0000") + 12;
    caption->setGeometry(left, y + (m.editHeight - m.textHeight) / 2, textWidth(caption), m.textHeight);
    int x = left + textWidth(caption) + m.gap;
    edit->setGeometry(x, y, width, m.editHeight);
    x += width;
    if (spin) {
        spin->setGeometry(x + 2, y, spin->sizeHint().width(), m.editHeight);
        x += 2 + spin->sizeHint().width();
    }
    return x;
}

}  // namespace

// The state is the QObject parent and so deletes this object with itself. The widgets are built
// before anything is connected, since the handlers use them without null checks, and
// observeOtherParts comes last for the same reason.
ResultSummaries::ResultSummaries(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state) {
    waterSummaryAction = outputAction(menus.summary, "WaterSupplySummary1", "Water Supply Summary");
    providerCostAction = outputAction(menus.summary, "powercost1", "Provider cost assessment");
    powerNodeAction = outputAction(menus.summary, "powereff", "Power Node Operation");
    buildWaterSummary(central);
    buildSummaryPanel(central);
    fitCaptions(summaryPanel);
    hm::connectGuarded(waterSummaryAction, &QAction::triggered, this, [this] { showWaterSummary(); });
    hm::connectGuarded(providerCostAction, &QAction::triggered, this, [this] { showProviderCost(); });
    hm::connectGuarded(powerNodeAction, &QAction::triggered, this, [this] { showPowerNodes(); });
    observeOtherParts();
}

void ResultSummaries::buildWaterSummary(QWidget& central) {
    waterSummaryGrid = new hm::StringGrid(&central);
    waterSummaryGrid->setObjectName("SGtotsum");
    waterSummaryGrid->setFixedCols(2);
    waterSummaryGrid->setFixedRows(2);
    waterSummaryGrid->setDefaultColWidth(70);
    waterSummaryGrid->setColCount(22);
    waterSummaryGrid->setRowCount(2);
    waterSummaryGrid->setItemDelegate(new WaterSummaryDelegate(waterSummaryGrid));
    // A child of the grid's viewport, so the note lies over the cells and is seen only while the
    // grid itself is shown. It can therefore be set while the grid is hidden, as the constructor
    // does.
    waterSummaryNote = new QLabel(waterSummaryGrid->viewport());
    waterSummaryNote->setObjectName("Lsumnote");
    waterSummaryNote->move(8, 8);
    showWaterSummaryNote(kNoRunSummaryNote);
    waterSummaryGrid->hide();
}

void ResultSummaries::showWaterSummaryNote(const char* why) {
    waterSummaryNote->setText(why);
    // No layout manages the note, so it has to be resized by hand after each change of text, or a
    // longer one would be cut off.
    waterSummaryNote->adjustSize();
    waterSummaryNote->show();
}

void ResultSummaries::observeOtherParts() {
    // Only the page number goes back to 1 here; the figures of the last run stay until runEnded
    // knows whether the new run completed.
    hm::connectGuarded(&state_, &OutputState::runStarting, this, [this] { costPageEdit->setText("1"); });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this](const SingleRunResult& result) { runEnded(result); });
    // Averages of a multiple run go straight on show, unlike the summary of a single run, which
    // runEnded fills and the menu entry brings up.
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this](const TextTable& averages, bool) {
        fillWaterSummary(averages);
        waterSummaryGrid->show();
    });
    // Hides both views but keeps their contents, so the water summary can be shown again from the
    // menu without another run.
    hm::connectGuarded(&state_, &OutputState::tableShown, this, [this] {
        waterSummaryGrid->hide();
        summaryPanel->hide();
    });
    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] { clearResults(); });
}

// Used for a single run and for the averages of a multiple run. The note is hidden first because
// it lies over the cells. The widths follow the table: the common width, then the narrower first
// and wider second column, and the fit to the texts last, as it works on the widths set before it.
void ResultSummaries::fillWaterSummary(const TextTable& table) {
    waterSummaryNote->hide();
    ShowTable(*waterSummaryGrid, table);
    state_.summaryLoaded = true;
    waterSummaryGrid->setDefaultColWidth(70);
    waterSummaryGrid->setColWidth(0, 30);
    waterSummaryGrid->setColWidth(1, 100);
    // Heads, names and figures whole: a column wider than its design takes its text's width.
    waterSummaryGrid->fitColumnsToText();
}

void ResultSummaries::runEnded(const SingleRunResult& result) {
    // A run that wrote no result file leaves the last completed run's summaries on show;
    // after one that did, nothing of an earlier run stays on show as if this run had made it.
    if (!result.completed) return;
    // Everything is emptied before the new results are looked at, so a run that wrote only one of
    // the two summaries leaves the other blank. summaryLoaded turns false here and true again only
    // in fillWaterSummary.
    waterSummaryGrid->setCellModel(nullptr);
    waterSummaryGrid->setRowCount(0);
    state_.summaryLoaded = false;
    elecSummary = ElecSummaryPage{};
    if (result.waterSummary) fillWaterSummary(*result.waterSummary);
    else showWaterSummaryNote(kNoSummaryFileNote);
    if (result.elecSummary) elecSummary = *result.elecSummary;
    // Called with or without an electricity summary: the default page made above then clears the
    // edits and the monthly grid. It fills the panel but does not open it.
    showCostPage();
}

// Returns to the state before any run, with the note that says so, and closes both views. runEnded
// by contrast leaves them as they are, open or hidden.
void ResultSummaries::clearResults() {
    // Nothing of another project's results stays on show.
    waterSummaryGrid->setCellModel(nullptr);
    waterSummaryGrid->setRowCount(0);
    state_.summaryLoaded = false;
    showWaterSummaryNote(kNoRunSummaryNote);
    elecSummary = ElecSummaryPage{};
    showCostPage();
    waterSummaryGrid->hide();
    summaryPanel->hide();
}

void ResultSummaries::place(const OutputLayout& l) {
    // The window size and the chart bar are kept because arrangePanel also runs after each page
    // load, when no layout is at hand. They must be set before the call below, which reads them.
    window_ = l.window;
    chartBar_ = l.chartBar;
    arrangePanel();
    waterSummaryGrid->setGeometry(l.waterSummary);
}

void ResultSummaries::buildSummaryPanel(QWidget& central) {
    summaryPanel = new QFrame(&central);
    summaryPanel->setObjectName("Pelecsummary");
    summaryPanel->setAutoFillBackground(true);
    // A first size only; arrangePanel sets the real one. The empty rectangles given to the labels
    // and edits are likewise filled in by the arrange methods.
    summaryPanel->setGeometry(0, 0, 910, 330);
    topBar_ = new QFrame(summaryPanel);
    topBar_->setObjectName("Pelectop");
    panelTitle_ = outputLabel(topBar_, "Power Summary", QRect());
    panelTitle_->setStyleSheet("font-weight: bold;");
    viewedLabel = outputLabel(topBar_, "", QRect(), "Lpowerviewed");
    dateRangeLabel = outputLabel(topBar_, "", QRect(), "Ldaterange");
    auto* close = closeButton_ = new QPushButton("X", summaryPanel);
    close->setObjectName("Bpowsumclose");
    summaryTabs = new QTabWidget(summaryPanel);
    summaryTabs->setObjectName("PCelecsummary");
    // Made without a parent: addTab hands each page to the tab widget, which then owns it.
    providerCostTab = new QWidget();
    providerCostTab->setObjectName("TSpowercost");
    powerNodeTab = new QWidget();
    powerNodeTab->setObjectName("TSpowernode");
    monthlyTab = new QWidget();
    monthlyTab->setObjectName("TSelecsummary");
    summaryTabs->addTab(providerCostTab, "Power Cost Assessment");
    summaryTabs->addTab(powerNodeTab, "Power Node Operation");
    summaryTabs->addTab(monthlyTab, "Monthly Summary");
    // One grid serves both summaries: showCostPage and loadPowerPage each refill it, so it shows
    // the months of the page loaded last.
    monthlyGrid = new hm::StringGrid(monthlyTab);
    monthlyGrid->setObjectName("SGpowercost");
    monthlyGrid->setFixedRows(2);
    // Its rows with a text all show (the sixteenth stays empty and out of view).
    monthlyGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    monthlyGrid->setFixedCols(1);

    // Both pages have to be built before arrangePanel, which measures their rows and would throw
    // on an empty list.
    buildPowerCostPage();
    buildPowerNodePage();
    arrangePanel();
    summaryPanel->hide();

    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { summaryPanel->hide(); });
    hm::connectGuarded(costHelpButton, &QPushButton::clicked, this, [this] { state_.showHelp(1); });
    // The page number passes through the edit: the spin box writes it there and turnCostPage reads
    // it back, caps it and loads the page. The power page's spin box works the same way.
    hm::connectGuarded(costPageSpin, &QSpinBox::valueChanged, this, [this](int v) {
        costPageEdit->setText(QString::number(v));
        turnCostPage();
    });
    hm::connectGuarded(powerPageSpin, &QSpinBox::valueChanged, this, [this](int v) {
        powerPageEdit->setText(QString::number(v));
        turnPowerPage();
    });
}

// Makes 13 edits in 10 rows, as three figures have no caption of their own. costEdits keeps the
// order of kElecFigures whatever the row, and showCostPage relies on that order.
void ResultSummaries::buildPowerCostPage() {
    for (std::size_t i = 0; i < kElecFigures.size(); ++i) {
        const Figure& f = kElecFigures[i];
        costEdits[i] = outputEdit(providerCostTab, f.name, QRect());
        QLabel* unit = outputLabel(providerCostTab, f.unit, QRect());
        // "Eintbillkl" with its "$/kWhr" thus joins the row of "Esuminternalpow". The test for an
        // empty list keeps back() from being called before there is a row.
        if (*f.caption == '\0' && !costRows.empty()) {
            // A cost per kWh stands beside the figure it is worked out from.
            costRows.back().second = costEdits[i];
            costRows.back().secondUnit = unit;
        } else {
            costRows.push_back({outputLabel(providerCostTab, f.caption, QRect()), costEdits[i], unit});
        }
    }
    costNotes_ = {outputLabel(providerCostTab, "[ a ]  This is the cost based on the power cost set in the power node", QRect()),
                 outputLabel(providerCostTab,
                             "[ b ]  This is the cost based on the reference power costs placed in the house (or town) node",
                             QRect())};
    costPagesLabel_ = outputLabel(providerCostTab, "Number of pages", QRect());
    costPageLabel_ = outputLabel(providerCostTab, "Select page", QRect());
    costPagesEdit = outputEdit(providerCostTab, "Epages", QRect());
    costPagesEdit->setEnabled(false);
    costPageEdit = outputEdit(providerCostTab, "Ecompnode", QRect());
    costPageEdit->setText("1");
    costPageSpin = new QSpinBox(providerCostTab);
    costPageSpin->setObjectName("UDpages");
    // One page until a file has been read; showCostPage then sets the range from the page count.
    costPageSpin->setRange(1, 1);
    costHelpButton = new QPushButton("?", providerCostTab);
    costHelpButton->setObjectName("BBhelp31");
}

void ResultSummaries::buildPowerNodePage() {
    for (std::size_t i = 0; i < kPowerFigures.size(); ++i) {
        const PowerFigure& f = kPowerFigures[i];
        QLabel* caption = outputLabel(powerNodeTab, f.caption, QRect());
        powerEdits[i] = outputEdit(powerNodeTab, f.name, QRect());
        QLabel* unit = nullptr;
        if (f.energyLabel > 0) {
            // The temporary string lives to the end of the whole call, so its c_str() is valid
            // while outputLabel runs.
            unit = outputLabel(powerNodeTab, "kWh/year", QRect(), ("Lnrg" + std::to_string(f.energyLabel)).c_str());
            energyUnitLabels[static_cast<std::size_t>(f.energyLabel - 1)] = unit;
        } else {
            unit = outputLabel(powerNodeTab, f.unit, QRect());
        }
        powerRows.push_back({caption, powerEdits[i], unit});
    }
    failureNote_ = outputLabel(powerNodeTab, "Failure holds the energy bought from the network, the battery's charging from the grid among it, and the energy left unmet", QRect());
    powerPagesLabel_ = outputLabel(powerNodeTab, "Number of power nodes", QRect());
    powerPageLabel_ = outputLabel(powerNodeTab, "Select node", QRect());
    powerPagesEdit = outputEdit(powerNodeTab, "Epages2", QRect());
    powerPagesEdit->setEnabled(false);
    powerPageEdit = outputEdit(powerNodeTab, "Ecompnode2", QRect());
    powerPageEdit->setText("1");
    powerPageSpin = new QSpinBox(powerNodeTab);
    powerPageSpin->setObjectName("UDpages2");
    powerPageSpin->setRange(1, 1);
}

// Places the parts of the cost page and returns the room they need, with a margin of 4 pixels.
// arrangePanel uses that size for the whole tab area, so a part added here must be counted in the
// result too.
QSize ResultSummaries::arrangeCostPage() {
    const RowMetrics m = rowMetrics(*providerCostTab);
    const QPoint column = layFigureColumn(costRows, 0, costRows.size(), QPoint(4, 4), m);
    int y = column.y() + m.gap;
    int right = column.x();
    for (QLabel* note : costNotes_) {
        note->setGeometry(4, y, textWidth(note), m.textHeight);
        right = std::max(right, 4 + textWidth(note));
        y += m.textHeight;
    }
    // The page selector and the help button to the right of the figures.
    const int left = column.x() + 3 * m.gap;
    int selectorRight = layPicker(costPagesLabel_, costPagesEdit, nullptr, left, 4, m);
    selectorRight = std::max(selectorRight, layPicker(costPageLabel_, costPageEdit, costPageSpin, left, 4 + m.editHeight + 4, m));
    // The button is at least 22 pixels square and ends level with the wider selector. With edits
    // 21 high the selectors start at 4 and 29 and the button at 4 + 2 * 25 + 4 = 58.
    const int help = std::max(22, m.editHeight);
    costHelpButton->setGeometry(selectorRight - help, 4 + 2 * (m.editHeight + 4) + 4, help, help);
    return {std::max(right, selectorRight) + 4, std::max(y, 4 + 2 * (m.editHeight + 4) + 4 + help) + 4};
}

QSize ResultSummaries::arrangePowerPage() {
    const RowMetrics m = rowMetrics(*powerNodeTab);
    // Two columns of eight figures each.
    const std::size_t half = (powerRows.size() + 1) / 2;
    // The right column starts from the edge the left one returns, so it has to be laid out second.
    // An odd number of rows would put the extra one on the left, as the half is rounded up.
    const QPoint left = layFigureColumn(powerRows, 0, half, QPoint(4, 4), m);
    const QPoint right = layFigureColumn(powerRows, half, powerRows.size(), QPoint(left.x() + 3 * m.gap, 4), m);
    int y = std::max(left.y(), right.y()) + m.gap;
    int x = layPicker(powerPagesLabel_, powerPagesEdit, nullptr, 4, y, m);
    x = layPicker(powerPageLabel_, powerPageEdit, powerPageSpin, x + 3 * m.gap, y, m);
    y += m.editHeight + m.gap;
    failureNote_->setGeometry(4, y, textWidth(failureNote_), m.textHeight);
    return {std::max({right.x(), x, 4 + textWidth(failureNote_)}) + 4, y + m.textHeight + 4};
}

QSize ResultSummaries::arrangeMonthlyGrid(int widest) {
    // Every row with a text in view, the annual row included; columns as wide as their texts, scrolled
    // sideways only when the window has no room for them.
    const int frame = 2 * monthlyGrid->frameWidth();
    int columns = 0;
    // Sums the widths as they stand, so the columns must have been fitted to their texts before
    // the panel is arranged; both page loads do it in that order.
    for (int c = 0; c < monthlyGrid->colCount(); ++c) columns += monthlyGrid->colWidth(c);
    const int rowHeight = std::max(monthlyGrid->verticalHeader()->defaultSectionSize(), monthlyGrid->textRowHeight());
    monthlyGrid->setDefaultRowHeight(rowHeight);
    // The rows down to the annual one (the sixteenth stays empty).
    const int height = 15 * rowHeight + frame + 2;
    const int width = std::min(columns + frame, widest);
    // The scroll bar takes its height from inside the grid, so that much is added or it would
    // cover the last row. With columns of 900, a frame of 2 and 800 to spare, the width is 800 and
    // the bar is counted.
    const int bar = width < columns + frame ? monthlyGrid->horizontalScrollBar()->sizeHint().height() : 0;
    monthlyGrid->setGeometry(2, 2, width, height + bar);
    return {width + 4, height + bar + 4};
}

// Sizes the panel from its contents and places it in the window. It runs when the panel is built,
// on each new layout and after each page load, since a new page can change the widths of the texts
// and the grid.
void ResultSummaries::arrangePanel() {
    const QFontMetrics fm = summaryPanel->fontMetrics();
    const QWidget* client = summaryPanel->parentWidget();
    // A window not yet shown may not have its final size, so the size from the layout is used
    // until then.
    const QSize room = client->isVisible() ? client->size() : window_ - QSize(0, 30);
    // The lower bound of 300 also keeps the upper limit of the clamp below above its lower limit
    // of 0, as std::clamp requires.
    const int widest = std::max(room.width() - 10, 300);

    // The top bar: the title, the node shown and the period, the close button at the right.
    const int bar = std::max(28, fm.height() + 10);
    const int close = std::max(20, fm.height() + 6);
    int x = 4;
    for (QLabel* label : {panelTitle_, viewedLabel, dateRangeLabel}) {
        label->ensurePolished();  // the title's bold face
        // An empty label, as the node and the period are before a page is loaded, still takes 40
        // pixels.
        const int width = std::max({textWidth(label), label->sizeHint().width(), 40});
        label->setGeometry(x, (bar - fm.height() - 2) / 2, width, fm.height() + 2);
        x += label->width() + 10;
    }
    const int tabBar = summaryTabs->tabBar()->sizeHint().height();
    const QSize cost = arrangeCostPage(), power = arrangePowerPage();
    // 16 less than the panel's limit: the grid returns its width plus 4 and the panel adds 12, so
    // even the widest grid gives exactly `widest`.
    const QSize grid = arrangeMonthlyGrid(widest - 16);
    // The largest of the three pages in each direction, hidden tabs included, so the panel keeps
    // its size when the user changes tabs.
    const QSize pages(std::max({cost.width(), power.width(), grid.width()}), std::max({cost.height(), power.height(), grid.height()}));
    // At least 910 wide unless the window is narrower. In a room of 1200, pages 960 wide give 972;
    // in a room of 800 the limit is 790 and the panel is cut to that.
    const int width = std::clamp(std::max({910, pages.width() + 12, x + close + 12}), 0, widest);
    const int height = bar + 3 + tabBar + pages.height() + 8;
    summaryPanel->resize(width, height + 4);
    // The bar ends 6 pixels short of the close button, which is a child of the panel and not of
    // the bar.
    topBar_->setGeometry(0, 0, width - close - 12, bar);
    closeButton_->setGeometry(width - close - 6, (bar - close) / 2, close, close);
    summaryTabs->setGeometry(0, bar + 3, width - 4, tabBar + pages.height() + 8);

    // At the top right of the window, above the chart's control bar where it fits there,
    // else below it.
    const int left = std::max(room.width() - width - 10, 0);
    // With the chart bar's top at 400, a panel 380 high goes to the top of the window, while one
    // 420 high goes 3 pixels below the bar. Before the first layout the bar is a null rectangle
    // and the panel goes to the top.
    const int top = summaryPanel->height() <= chartBar_.top() - 2 || chartBar_.isNull() ? 0 : chartBar_.bottom() + 3;
    summaryPanel->move(left, top);
}

// Reads no file: the grid shows what the last completed run or averaging put there, or the note.
// It is raised because it shares the central widget with other views.
void ResultSummaries::showWaterSummary() {
    summaryPanel->hide();
    state_.waterSummaryShown();
    waterSummaryGrid->show();
    waterSummaryGrid->raise();
}

// Opens on page 1 and reads the file again, even if runEnded has already filled the page. The
// power node tab is hidden because the title labels and the monthly grid are shared and hold one
// summary at a time; the monthly tab is left as it is.
void ResultSummaries::showProviderCost() {
    summaryPanel->show();
    summaryPanel->raise();
    summaryTabs->setTabVisible(summaryTabs->indexOf(providerCostTab), true);
    summaryTabs->setTabVisible(summaryTabs->indexOf(powerNodeTab), false);
    summaryTabs->setCurrentWidget(providerCostTab);
    waterSummaryGrid->hide();
    costPageEdit->setText("1");
    loadCostPage(1);
}

// The counterpart of showProviderCost for the node page. Its figures are read only here and on a
// page turn, not at the end of a run.
void ResultSummaries::showPowerNodes() {
    summaryPanel->show();
    summaryPanel->raise();
    summaryTabs->setTabVisible(summaryTabs->indexOf(providerCostTab), false);
    summaryTabs->setTabVisible(summaryTabs->indexOf(powerNodeTab), true);
    summaryTabs->setCurrentWidget(powerNodeTab);
    waterSummaryGrid->hide();
    powerPageEdit->setText("1");
    loadPowerPage(1);
}

// The whole file is read again for each page and LoadElecSummary takes the asked page from it. A
// file that cannot be read gives a message and returns before elecSummary is replaced.
void ResultSummaries::loadCostPage(int page) {
    const std::string path = state_.resultPath("elecsummary.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("Cant open - " + path);
        return;
    }
    elecSummary = LoadElecSummary(lines, page);
    showCostPage();
}

// Puts elecSummary on the page, whether it came from the file, from a run or is the empty default.
// It ends with arrangePanel, because the new texts can need other widths.
void ResultSummaries::showCostPage() {
    const ElecSummaryPage& p = elecSummary;
    // A file without a complete block clears the page: no other run's figures stay.
    elecPages = p.pages;
    costPagesEdit->setText(QString::number(p.pages));
    {
        // A smaller range can move the spin box's value: at page 5, a file of 3 pages sets it to
        // 3. Without the blocker that would call turnCostPage and load a page from inside this
        // method.
        const QSignalBlocker block(costPageSpin);
        // With no pages the range is kept at 1 to 1, as an upper end of 0 would lie below the
        // lower one.
        costPageSpin->setRange(1, std::max(p.pages, 1));
    }
    costPageSpin->setEnabled(p.pages > 1);
    viewedLabel->setText(qs(p.viewed));
    dateRangeLabel->setText(qs(p.dateRange));
    // In the order of kElecFigures, since the loop below pairs them with costEdits by index alone.
    const std::array<const std::string*, 13> figures{&p.used,         &p.supplied,       &p.pvDirect,      &p.batterySupply,
                                                     &p.pvReturn,     &p.internalCost,   &p.internalPerKwh, &p.truePowerCost,
                                                     &p.bill,         &p.billPerKwh,     &p.referenceBill, &p.noRenew,
                                                     &p.noRenewPerKwh};
    for (std::size_t i = 0; i < figures.size(); ++i) costEdits[i]->setText(qs(*figures[i]));
    ShowTable(*monthlyGrid, p.grid);
    monthlyGrid->setDefaultColWidth(62);
    monthlyGrid->fitColumnsToText();
    arrangePanel();
}

// Does for the power nodes what loadCostPage and showCostPage do together. It also overwrites the
// title labels and the monthly grid that the cost page uses.
void ResultSummaries::loadPowerPage(int page) {
    const std::string path = state_.resultPath("powersummary.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("Cant open - " + path);
        return;
    }
    powerSummary = LoadPowerSummary(lines, page);
    const PowerSummaryPage& p = powerSummary;
    powerPages = p.pages;
    powerPagesEdit->setText(QString::number(p.pages));
    {
        // Blocked as in showCostPage, so that a shorter range does not start another page load
        // from within this one.
        const QSignalBlocker block(powerPageSpin);
        powerPageSpin->setRange(1, std::max(p.pages, 1));
    }
    powerPageSpin->setEnabled(p.pages > 1);
    viewedLabel->setText(qs(p.viewed));
    dateRangeLabel->setText(qs(p.dateRange));
    // The unit comes with the page, so the labels change together with the figures they stand
    // beside.
    for (QLabel* l : energyUnitLabels) l->setText(qs(p.energyUnit));
    for (std::size_t i = 0; i < p.figures.size(); ++i) powerEdits[i]->setText(qs(p.figures[i]));
    // The costs are separate fields of the page and take the two places after the energy figures,
    // the last two rows of kPowerFigures.
    powerEdits[14]->setText(qs(p.costIncluding));
    powerEdits[15]->setText(qs(p.costExcluding));
    ShowTable(*monthlyGrid, p.grid);
    monthlyGrid->setDefaultColWidth(57);
    monthlyGrid->fitColumnsToText();
    arrangePanel();
}

// Takes the page from the edit, not from the spin box, and writes it back after the cap: with 3
// pages a 5 becomes 3 in the edit and page 3 is loaded. elecPages is the count of the page shown
// last, and loading sets it again.
void ResultSummaries::turnCostPage() {
    int page = TextToInt(bytes(costPageEdit->text()));
    if (page > elecPages) page = elecPages;
    costPageEdit->setText(QString::number(page));
    costPageSpin->setEnabled(elecPages > 1);
    loadCostPage(page);
}

// As turnCostPage, but capped by powerPages, which loadPowerPage sets from the node summary; the
// two counts are independent.
void ResultSummaries::turnPowerPage() {
    int page = TextToInt(bytes(powerPageEdit->text()));
    if (page > powerPages) page = powerPages;
    powerPageEdit->setText(QString::number(page));
    powerPageSpin->setEnabled(powerPages > 1);
    loadPowerPage(page);
}

}  // namespace hm::fe
