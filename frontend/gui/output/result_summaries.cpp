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
    WaterSupplySummary1 = outputAction(menus.summary, "WaterSupplySummary1", "Water Supply Summary");
    powercost1 = outputAction(menus.summary, "powercost1", "Provider cost assessment");
    powereff = outputAction(menus.summary, "powereff", "Power Node Operation");
    buildWaterSummary(central);
    buildSummaryPanel(central);
    fitCaptions(Pelecsummary);
    hm::connectGuarded(WaterSupplySummary1, &QAction::triggered, this, [this] { water1Click(); });
    hm::connectGuarded(powercost1, &QAction::triggered, this, [this] { powercost1Click(); });
    hm::connectGuarded(powereff, &QAction::triggered, this, [this] { powereffClick(); });
    observeOtherParts();
}

void ResultSummaries::buildWaterSummary(QWidget& central) {
    SGtotsum = new hm::StringGrid(&central);
    SGtotsum->setObjectName("SGtotsum");
    SGtotsum->setFixedCols(2);
    SGtotsum->setFixedRows(2);
    SGtotsum->setDefaultColWidth(70);
    SGtotsum->setColCount(22);
    SGtotsum->setRowCount(2);
    SGtotsum->setItemDelegate(new WaterSummaryDelegate(SGtotsum));
    SGtotsum->hide();
}

void ResultSummaries::observeOtherParts() {
    hm::connectGuarded(&state_, &OutputState::runStarting, this, [this] { Ecompnode->setText("1"); });
    hm::connectGuarded(&state_, &OutputState::runEnded, this, [this](const SingleRunResult& result) { runEnded(result); });
    hm::connectGuarded(&state_, &OutputState::multipleRunAveraged, this, [this](const TextTable& averages, bool) {
        showWaterSummary(averages);
        SGtotsum->show();
    });
    hm::connectGuarded(&state_, &OutputState::tableShown, this, [this] {
        SGtotsum->hide();
        Pelecsummary->hide();
    });
    hm::connectGuarded(&state_, &OutputState::resultsCleared, this, [this] { clearResults(); });
}

void ResultSummaries::showWaterSummary(const TextTable& table) {
    ShowTable(*SGtotsum, table);
    SGtotsum->setColWidth(0, 30);
    SGtotsum->setColWidth(1, 100);
}

void ResultSummaries::runEnded(const SingleRunResult& result) {
    // Nothing of an earlier run stays on show as if this run had made it.
    SGtotsum->setCellModel(nullptr);
    SGtotsum->setRowCount(0);
    elecSummary = ElecSummaryPage{};
    if (!result.completed) return;
    if (result.waterSummary) showWaterSummary(*result.waterSummary);
    if (result.elecSummary) elecSummary = *result.elecSummary;
    ShowElecSummary();
}

void ResultSummaries::clearResults() {
    // Nothing of another project's results stays on show.
    SGtotsum->setCellModel(nullptr);
    SGtotsum->setRowCount(0);
    elecSummary = ElecSummaryPage{};
    ShowElecSummary();
    SGtotsum->hide();
    Pelecsummary->hide();
}

void ResultSummaries::place(const OutputLayout& l) {
    Pelecsummary->move(l.summaryPanel);
    SGtotsum->setGeometry(l.waterSummary);
}

void ResultSummaries::buildSummaryPanel(QWidget& central) {
    Pelecsummary = new QFrame(&central);
    Pelecsummary->setObjectName("Pelecsummary");
    Pelecsummary->setAutoFillBackground(true);
    Pelecsummary->setGeometry(0, 0, 910, 330);
    auto* top = new QFrame(Pelecsummary);
    top->setObjectName("Pelectop");
    top->setGeometry(0, 0, 880, 28);
    outputLabel(top, "Power Summary", QRect(4, 6, 110, 16))->setStyleSheet("font-weight: bold;");
    Lpowerviewed = outputLabel(top, "", QRect(120, 6, 300, 16), "Lpowerviewed");
    Ldaterange = outputLabel(top, "", QRect(430, 6, 440, 16), "Ldaterange");
    auto* close = new QPushButton("X", Pelecsummary);
    close->setObjectName("Bpowsumclose");
    close->setGeometry(882, 4, 20, 20);
    PCelecsummary = new QTabWidget(Pelecsummary);
    PCelecsummary->setObjectName("PCelecsummary");
    PCelecsummary->setGeometry(0, 31, 904, 295);
    TSpowercost = new QWidget();
    TSpowercost->setObjectName("TSpowercost");
    TSpowernode = new QWidget();
    TSpowernode->setObjectName("TSpowernode");
    TSelecsummary = new QWidget();
    TSelecsummary->setObjectName("TSelecsummary");
    PCelecsummary->addTab(TSpowercost, "Power Cost Assessment");
    PCelecsummary->addTab(TSpowernode, "Power Node Operation");
    PCelecsummary->addTab(TSelecsummary, "Monthly Summary");
    SGpowercost = new hm::StringGrid(TSelecsummary);
    SGpowercost->setObjectName("SGpowercost");
    SGpowercost->setGeometry(2, 2, 896, 260);
    SGpowercost->setFixedRows(2);
    SGpowercost->setFixedCols(1);

    buildPowerCostPage();
    buildPowerNodePage();
    Pelecsummary->hide();

    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { Pelecsummary->hide(); });
    hm::connectGuarded(BBhelp31, &QPushButton::clicked, this, [this] { state_.showHelp(1); });
    hm::connectGuarded(UDpages, &QSpinBox::valueChanged, this, [this](int v) {
        Ecompnode->setText(QString::number(v));
        UDpagesClick();
    });
    hm::connectGuarded(UDpages2, &QSpinBox::valueChanged, this, [this](int v) {
        Ecompnode2->setText(QString::number(v));
        UDpages2Click();
    });
}

void ResultSummaries::buildPowerCostPage() {
    int y = 4;
    for (std::size_t i = 0; i < kElecFigures.size(); ++i) {
        const Figure& f = kElecFigures[i];
        const bool quotient = *f.caption == '\0';
        if (quotient) y -= 20;  // a cost per kWh stands beside its figure
        if (!quotient) outputLabel(TSpowercost, f.caption, QRect(4, y + 2, 420, 16));
        elecEdits[i] = outputEdit(TSpowercost, f.name, QRect(quotient ? 600 : 430, y, 80, 18));
        outputLabel(TSpowercost, f.unit, QRect(quotient ? 684 : 514, y + 2, 80, 16));
        y += 20;
    }
    outputLabel(TSpowercost, "[ a ]  This is the cost based on the power cost set in the power node", QRect(4, y + 2, 600, 16));
    outputLabel(TSpowercost, "[ b ]  This is the cost based on the reference power costs placed in the house (or town) node",
              QRect(4, y + 18, 600, 16));
    outputLabel(TSpowercost, "Number of pages", QRect(700, 4, 100, 16));
    Epages = outputEdit(TSpowercost, "Epages", QRect(810, 2, 40, 18));
    Epages->setEnabled(false);
    outputLabel(TSpowercost, "Select page", QRect(700, 26, 100, 16));
    Ecompnode = outputEdit(TSpowercost, "Ecompnode", QRect(810, 24, 40, 18));
    Ecompnode->setText("1");
    UDpages = new QSpinBox(TSpowercost);
    UDpages->setObjectName("UDpages");
    UDpages->setGeometry(852, 24, 40, 18);
    UDpages->setRange(1, 1);
    BBhelp31 = new QPushButton("?", TSpowercost);
    BBhelp31->setObjectName("BBhelp31");
    BBhelp31->setGeometry(870, 50, 22, 22);
}

void ResultSummaries::buildPowerNodePage() {
    int y = 4;
    for (std::size_t i = 0; i < kPowerFigures.size(); ++i) {
        const PowerFigure& f = kPowerFigures[i];
        outputLabel(TSpowernode, f.caption, QRect(4, y + 2, 470, 16));
        powerEdits[i] = outputEdit(TSpowernode, f.name, QRect(480, y, 80, 18));
        if (f.energyLabel > 0) {
            Lnrg[static_cast<std::size_t>(f.energyLabel - 1)] =
                outputLabel(TSpowernode, "kW/year", QRect(564, y + 2, 70, 16), ("Lnrg" + std::to_string(f.energyLabel)).c_str());
        } else {
            outputLabel(TSpowernode, f.unit, QRect(564, y + 2, 70, 16));
        }
        y += 16;
    }
    outputLabel(TSpowernode, "Failure is defined when the node is required to import energy from network", QRect(640, 40, 250, 32))
        ->setWordWrap(true);
    outputLabel(TSpowernode, "Number of power nodes", QRect(640, 4, 140, 16));
    Epages2 = outputEdit(TSpowernode, "Epages2", QRect(790, 2, 40, 18));
    Epages2->setEnabled(false);
    outputLabel(TSpowernode, "Select node", QRect(640, 22, 140, 16));
    Ecompnode2 = outputEdit(TSpowernode, "Ecompnode2", QRect(790, 20, 40, 18));
    Ecompnode2->setText("1");
    UDpages2 = new QSpinBox(TSpowernode);
    UDpages2->setObjectName("UDpages2");
    UDpages2->setGeometry(832, 20, 40, 18);
    UDpages2->setRange(1, 1);
}

void ResultSummaries::water1Click() {
    Pelecsummary->hide();
    state_.waterSummaryShown();
    SGtotsum->show();
    SGtotsum->raise();
}

void ResultSummaries::powercost1Click() {
    Pelecsummary->show();
    Pelecsummary->raise();
    PCelecsummary->setTabVisible(PCelecsummary->indexOf(TSpowercost), true);
    PCelecsummary->setTabVisible(PCelecsummary->indexOf(TSpowernode), false);
    PCelecsummary->setCurrentWidget(TSpowercost);
    SGtotsum->hide();
    Ecompnode->setText("1");
    LoadElecSummaryPage(1);
}

void ResultSummaries::powereffClick() {
    Pelecsummary->show();
    Pelecsummary->raise();
    PCelecsummary->setTabVisible(PCelecsummary->indexOf(TSpowercost), false);
    PCelecsummary->setTabVisible(PCelecsummary->indexOf(TSpowernode), true);
    PCelecsummary->setCurrentWidget(TSpowernode);
    SGtotsum->hide();
    Ecompnode2->setText("1");
    LoadPowerSummaryPage(1);
}

void ResultSummaries::LoadElecSummaryPage(int page) {
    Pelecsummary->resize(910, Pelecsummary->height());
    PCelecsummary->setGeometry(0, 31, 904, 295);
    const std::string path = state_.resultPath("elecsummary.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("Cant open - " + path);
        return;
    }
    elecSummary = LoadElecSummary(lines, page);
    ShowElecSummary();
}

void ResultSummaries::ShowElecSummary() {
    const ElecSummaryPage& p = elecSummary;
    // A file without a complete block clears the page: no other run's figures stay.
    elecPages = p.pages;
    Epages->setText(QString::number(p.pages));
    {
        const QSignalBlocker block(UDpages);
        UDpages->setRange(1, std::max(p.pages, 1));
    }
    UDpages->setEnabled(p.pages > 1);
    Lpowerviewed->setText(qs(p.viewed));
    Ldaterange->setText(qs(p.dateRange));
    const std::array<const std::string*, 13> figures{&p.used,         &p.supplied,       &p.pvDirect,      &p.batterySupply,
                                                     &p.pvReturn,     &p.internalCost,   &p.internalPerKwh, &p.truePowerCost,
                                                     &p.bill,         &p.billPerKwh,     &p.referenceBill, &p.noRenew,
                                                     &p.noRenewPerKwh};
    for (std::size_t i = 0; i < figures.size(); ++i) elecEdits[i]->setText(qs(*figures[i]));
    ShowTable(*SGpowercost, p.grid);
    SGpowercost->setDefaultColWidth(62);
}

void ResultSummaries::LoadPowerSummaryPage(int page) {
    Pelecsummary->resize(910, Pelecsummary->height());
    PCelecsummary->setGeometry(0, 31, 904, 300);
    const std::string path = state_.resultPath("powersummary.csv");
    hm::TextLines lines;
    if (!std::filesystem::exists(path) || !lines.load(path)) {
        showMessage("Cant open - " + path);
        return;
    }
    powerSummary = LoadPowerSummary(lines, page);
    const PowerSummaryPage& p = powerSummary;
    powerPages = p.pages;
    Epages2->setText(QString::number(p.pages));
    {
        const QSignalBlocker block(UDpages2);
        UDpages2->setRange(1, std::max(p.pages, 1));
    }
    UDpages2->setEnabled(p.pages > 1);
    Lpowerviewed->setText(qs(p.viewed));
    Ldaterange->setText(qs(p.dateRange));
    for (QLabel* l : Lnrg) l->setText(qs(p.energyUnit));
    for (std::size_t i = 0; i < p.figures.size(); ++i) powerEdits[i]->setText(qs(p.figures[i]));
    powerEdits[14]->setText(qs(p.costIncluding));
    powerEdits[15]->setText(qs(p.costExcluding));
    ShowTable(*SGpowercost, p.grid);
    SGpowercost->setDefaultColWidth(57);
}

void ResultSummaries::UDpagesClick() {
    int page = TextToInt(bytes(Ecompnode->text()));
    if (page > elecPages) page = elecPages;
    Ecompnode->setText(QString::number(page));
    UDpages->setEnabled(elecPages > 1);
    LoadElecSummaryPage(page);
}

void ResultSummaries::UDpages2Click() {
    int page = TextToInt(bytes(Ecompnode2->text()));
    if (page > powerPages) page = powerPages;
    Ecompnode2->setText(QString::number(page));
    UDpages2->setEnabled(powerPages > 1);
    LoadPowerSummaryPage(page);
}

}  // namespace hm::fe
