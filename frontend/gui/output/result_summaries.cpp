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
#include <QSpinBox>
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
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CellColours c = WaterSummaryCellColours(index.column(), index.row());
        painter->fillRect(option.rect, c.background);
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->setPen(c.text.isValid() ? c.text : option.palette.color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }
};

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
    int energyLabel;
    const char* unit;
};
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
    {"Enrgfailday", "", 0, "days"},
    {"Ecostinclude", "Cost of Energy Generation including Network", 0, "$/kWh"},
    {"Ecostexclude", "excluding Network", 0, "$/kWh"},
}};

}  // namespace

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
    waterSummaryGrid->hide();
}

void ResultSummaries::observeOtherParts() {
    hm::connectGuarded(&state_, &OutputState::runStarting, this, [this] { costPageEdit->setText("1"); });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this](const SingleRunResult& result) { runEnded(result); });
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this](const TextTable& averages, bool) {
        fillWaterSummary(averages);
        waterSummaryGrid->show();
    });
    hm::connectGuarded(&state_, &OutputState::tableShown, this, [this] {
        waterSummaryGrid->hide();
        summaryPanel->hide();
    });
    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] { clearResults(); });
}

void ResultSummaries::fillWaterSummary(const TextTable& table) {
    ShowTable(*waterSummaryGrid, table);
    waterSummaryGrid->setColWidth(0, 30);
    waterSummaryGrid->setColWidth(1, 100);
}

void ResultSummaries::runEnded(const SingleRunResult& result) {
    // Nothing of an earlier run stays on show as if this run had made it.
    waterSummaryGrid->setCellModel(nullptr);
    waterSummaryGrid->setRowCount(0);
    elecSummary = ElecSummaryPage{};
    if (!result.completed) return;
    if (result.waterSummary) fillWaterSummary(*result.waterSummary);
    if (result.elecSummary) elecSummary = *result.elecSummary;
    showCostPage();
}

void ResultSummaries::clearResults() {
    // Nothing of another project's results stays on show.
    waterSummaryGrid->setCellModel(nullptr);
    waterSummaryGrid->setRowCount(0);
    elecSummary = ElecSummaryPage{};
    showCostPage();
    waterSummaryGrid->hide();
    summaryPanel->hide();
}

void ResultSummaries::place(const OutputLayout& l) {
    summaryPanel->move(l.summaryPanel);
    waterSummaryGrid->setGeometry(l.waterSummary);
}

void ResultSummaries::buildSummaryPanel(QWidget& central) {
    summaryPanel = new QFrame(&central);
    summaryPanel->setObjectName("Pelecsummary");
    summaryPanel->setAutoFillBackground(true);
    summaryPanel->setGeometry(0, 0, 910, 330);
    auto* top = new QFrame(summaryPanel);
    top->setObjectName("Pelectop");
    top->setGeometry(0, 0, 880, 28);
    outputLabel(top, "Power Summary", QRect(4, 6, 110, 16))->setStyleSheet("font-weight: bold;");
    viewedLabel = outputLabel(top, "", QRect(120, 6, 300, 16), "Lpowerviewed");
    dateRangeLabel = outputLabel(top, "", QRect(430, 6, 440, 16), "Ldaterange");
    auto* close = new QPushButton("X", summaryPanel);
    close->setObjectName("Bpowsumclose");
    close->setGeometry(882, 4, 20, 20);
    summaryTabs = new QTabWidget(summaryPanel);
    summaryTabs->setObjectName("PCelecsummary");
    summaryTabs->setGeometry(0, 31, 904, 295);
    providerCostTab = new QWidget();
    providerCostTab->setObjectName("TSpowercost");
    powerNodeTab = new QWidget();
    powerNodeTab->setObjectName("TSpowernode");
    monthlyTab = new QWidget();
    monthlyTab->setObjectName("TSelecsummary");
    summaryTabs->addTab(providerCostTab, "Power Cost Assessment");
    summaryTabs->addTab(powerNodeTab, "Power Node Operation");
    summaryTabs->addTab(monthlyTab, "Monthly Summary");
    monthlyGrid = new hm::StringGrid(monthlyTab);
    monthlyGrid->setObjectName("SGpowercost");
    monthlyGrid->setGeometry(2, 2, 896, 260);
    monthlyGrid->setFixedRows(2);
    monthlyGrid->setFixedCols(1);

    buildPowerCostPage();
    buildPowerNodePage();
    summaryPanel->hide();

    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { summaryPanel->hide(); });
    hm::connectGuarded(costHelpButton, &QPushButton::clicked, this, [this] { state_.showHelp(1); });
    hm::connectGuarded(costPageSpin, &QSpinBox::valueChanged, this, [this](int v) {
        costPageEdit->setText(QString::number(v));
        turnCostPage();
    });
    hm::connectGuarded(powerPageSpin, &QSpinBox::valueChanged, this, [this](int v) {
        powerPageEdit->setText(QString::number(v));
        turnPowerPage();
    });
}

void ResultSummaries::buildPowerCostPage() {
    int y = 4;
    for (std::size_t i = 0; i < kElecFigures.size(); ++i) {
        const Figure& f = kElecFigures[i];
        const bool quotient = *f.caption == '\0';
        if (quotient) y -= 20;  // a cost per kWh stands beside its figure
        if (!quotient) outputLabel(providerCostTab, f.caption, QRect(4, y + 2, 420, 16));
        costEdits[i] = outputEdit(providerCostTab, f.name, QRect(quotient ? 600 : 430, y, 80, 18));
        outputLabel(providerCostTab, f.unit, QRect(quotient ? 684 : 514, y + 2, 80, 16));
        y += 20;
    }
    outputLabel(providerCostTab, "[ a ]  This is the cost based on the power cost set in the power node", QRect(4, y + 2, 600, 16));
    outputLabel(providerCostTab, "[ b ]  This is the cost based on the reference power costs placed in the house (or town) node",
              QRect(4, y + 18, 600, 16));
    outputLabel(providerCostTab, "Number of pages", QRect(700, 4, 100, 16));
    costPagesEdit = outputEdit(providerCostTab, "Epages", QRect(810, 2, 40, 18));
    costPagesEdit->setEnabled(false);
    outputLabel(providerCostTab, "Select page", QRect(700, 26, 100, 16));
    costPageEdit = outputEdit(providerCostTab, "Ecompnode", QRect(810, 24, 40, 18));
    costPageEdit->setText("1");
    costPageSpin = new QSpinBox(providerCostTab);
    costPageSpin->setObjectName("UDpages");
    costPageSpin->setGeometry(852, 24, 40, 18);
    costPageSpin->setRange(1, 1);
    costHelpButton = new QPushButton("?", providerCostTab);
    costHelpButton->setObjectName("BBhelp31");
    costHelpButton->setGeometry(870, 50, 22, 22);
}

void ResultSummaries::buildPowerNodePage() {
    int y = 4;
    for (std::size_t i = 0; i < kPowerFigures.size(); ++i) {
        const PowerFigure& f = kPowerFigures[i];
        outputLabel(powerNodeTab, f.caption, QRect(4, y + 2, 470, 16));
        powerEdits[i] = outputEdit(powerNodeTab, f.name, QRect(480, y, 80, 18));
        if (f.energyLabel > 0) {
            energyUnitLabels[static_cast<std::size_t>(f.energyLabel - 1)] =
                outputLabel(powerNodeTab, "kW/year", QRect(564, y + 2, 70, 16), ("Lnrg" + std::to_string(f.energyLabel)).c_str());
        } else {
            outputLabel(powerNodeTab, f.unit, QRect(564, y + 2, 70, 16));
        }
        y += 16;
    }
    outputLabel(powerNodeTab, "Failure is defined when the node is required to import energy from network", QRect(640, 40, 250, 32))
        ->setWordWrap(true);
    outputLabel(powerNodeTab, "Number of power nodes", QRect(640, 4, 140, 16));
    powerPagesEdit = outputEdit(powerNodeTab, "Epages2", QRect(790, 2, 40, 18));
    powerPagesEdit->setEnabled(false);
    outputLabel(powerNodeTab, "Select node", QRect(640, 22, 140, 16));
    powerPageEdit = outputEdit(powerNodeTab, "Ecompnode2", QRect(790, 20, 40, 18));
    powerPageEdit->setText("1");
    powerPageSpin = new QSpinBox(powerNodeTab);
    powerPageSpin->setObjectName("UDpages2");
    powerPageSpin->setGeometry(832, 20, 40, 18);
    powerPageSpin->setRange(1, 1);
}

void ResultSummaries::showWaterSummary() {
    summaryPanel->hide();
    state_.waterSummaryShown();
    waterSummaryGrid->show();
    waterSummaryGrid->raise();
}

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

void ResultSummaries::loadCostPage(int page) {
    summaryPanel->resize(910, summaryPanel->height());
    summaryTabs->setGeometry(0, 31, 904, 295);
    const std::string path = state_.resultPath("elecsummary.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("Cant open - " + path);
        return;
    }
    elecSummary = LoadElecSummary(lines, page);
    showCostPage();
}

void ResultSummaries::showCostPage() {
    const ElecSummaryPage& p = elecSummary;
    // A file without a complete block clears the page: no other run's figures stay.
    elecPages = p.pages;
    costPagesEdit->setText(QString::number(p.pages));
    {
        const QSignalBlocker block(costPageSpin);
        costPageSpin->setRange(1, std::max(p.pages, 1));
    }
    costPageSpin->setEnabled(p.pages > 1);
    viewedLabel->setText(qs(p.viewed));
    dateRangeLabel->setText(qs(p.dateRange));
    const std::array<const std::string*, 13> figures{&p.used,         &p.supplied,       &p.pvDirect,      &p.batterySupply,
                                                     &p.pvReturn,     &p.internalCost,   &p.internalPerKwh, &p.truePowerCost,
                                                     &p.bill,         &p.billPerKwh,     &p.referenceBill, &p.noRenew,
                                                     &p.noRenewPerKwh};
    for (std::size_t i = 0; i < figures.size(); ++i) costEdits[i]->setText(qs(*figures[i]));
    ShowTable(*monthlyGrid, p.grid);
    monthlyGrid->setDefaultColWidth(62);
}

void ResultSummaries::loadPowerPage(int page) {
    summaryPanel->resize(910, summaryPanel->height());
    summaryTabs->setGeometry(0, 31, 904, 300);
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
        const QSignalBlocker block(powerPageSpin);
        powerPageSpin->setRange(1, std::max(p.pages, 1));
    }
    powerPageSpin->setEnabled(p.pages > 1);
    viewedLabel->setText(qs(p.viewed));
    dateRangeLabel->setText(qs(p.dateRange));
    for (QLabel* l : energyUnitLabels) l->setText(qs(p.energyUnit));
    for (std::size_t i = 0; i < p.figures.size(); ++i) powerEdits[i]->setText(qs(p.figures[i]));
    powerEdits[14]->setText(qs(p.costIncluding));
    powerEdits[15]->setText(qs(p.costExcluding));
    ShowTable(*monthlyGrid, p.grid);
    monthlyGrid->setDefaultColWidth(57);
}

void ResultSummaries::turnCostPage() {
    int page = TextToInt(bytes(costPageEdit->text()));
    if (page > elecPages) page = elecPages;
    costPageEdit->setText(QString::number(page));
    costPageSpin->setEnabled(elecPages > 1);
    loadCostPage(page);
}

void ResultSummaries::turnPowerPage() {
    int page = TextToInt(bytes(powerPageEdit->text()));
    if (page > powerPages) page = powerPages;
    powerPageEdit->setText(QString::number(page));
    powerPageSpin->setEnabled(powerPages > 1);
    loadPowerPage(page);
}

}  // namespace hm::fe
