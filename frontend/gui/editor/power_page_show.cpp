// The power page's opening, the choice of the source shown and the filling of a source's
// controls from its lines.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/node_types.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/range_list.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/grid_inclusion.h"
#include "platform/core/messages.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kSaleCaption = "Input the sale price of electricity";
constexpr const char* kSaleButton = "update supply price";
constexpr const char* kReferenceCaption = "Input the reference price of electricity";
constexpr const char* kReferenceButton = "Add a reference price";


// Remembers the page as shown when the handler ends, whichever way it returns.
class RememberShownAtEnd {
public:
    explicit RememberShownAtEnd(std::function<void()> remember) : remember_(std::move(remember)) {}
    ~RememberShownAtEnd() { remember_(); }
    RememberShownAtEnd(const RememberShownAtEnd&) = delete;
    RememberShownAtEnd& operator=(const RememberShownAtEnd&) = delete;

private:
    std::function<void()> remember_;
};

}  // namespace

void PowerPage::rememberShown() {
    shownState_.clear();
    for (QLineEdit* e : findChildren<QLineEdit*>()) shownState_.emplace_back(e, e->text());
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable()) shownState_.emplace_back(b, b->isChecked() ? "1" : "0");
    // The cost panel and the source tabs show the source shown; the boxes of the sources
    // and the place are the node's.
    const std::string source = std::to_string(mode) + ":" + std::to_string(sourceShown);
    editor_.contentShown(*costPanel, source);
    showSourceContent(source);
    editor_.panelRefilled(*this);
}

bool PowerPage::unchangedSinceShown() const {
    if (shownState_.empty()) return false;
    for (const auto& [w, text] : shownState_) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != text) return false;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if ((b->isChecked() ? "1" : "0") != text) return false;
        }
    }
    return true;
}

const std::string& PowerPage::line(std::size_t i) const { return editor_.nodeFileLines.at(i); }

bool PowerPage::linesPresent(int pageMode) {
    const std::size_t last = pageMode == kPowerNodePage ? kHydroTailNodeLine : kTownReferencePriceLine;
    if (last < editor_.nodeFileLines.size()) return true;
    hm::showMessage("The node file " + editor_.nodeFilePath + " has no " + hm::LineName(last) +
                    " - the page cannot open");
    return false;
}

void PowerPage::hideSourceView() {
    sourceTabs->hide();
    costPanel->hide();
    saveSourceButton->setEnabled(false);
    for (QFrame* f : {shadePanel, gridTimingPanel, salePricePanel, supplyOrderPanel}) f->hide();
}

void PowerPage::showSourceView() {
    sourceTabs->show();
    costPanel->show();
    saveSourceButton->setEnabled(true);
}

void PowerPage::setSalePriceCaptions(bool byMode) {
    const bool domestic = byMode && mode != kPowerNodePage;
    salePriceLabel->setText(domestic ? kReferenceCaption : kSaleCaption);
    salePriceButton->setText(domestic ? kReferenceButton : kSaleButton);
    if (byMode) supplyOrderButton->setVisible(!domestic);
}

void PowerPage::setShareButtons(int set) {
    int slot = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == set - 1) continue;
        shareTags[static_cast<std::size_t>(slot)] = other;
        shareRadios[static_cast<std::size_t>(slot) + 1]->setText(QString("PV%1").arg(other + 1));
        ++slot;
    }
}

void PowerPage::selectShare(int shareValue, int setShown) {
    if (shareValue == 4) {
        shareRadios[0]->setChecked(true);
        return;
    }
    if (shareValue < 0 || shareValue > 3 || shareValue == setShown) return;
    shareRadios[static_cast<std::size_t>(shareValue < setShown ? shareValue + 1 : shareValue)]->setChecked(true);
}

void PowerPage::readPanelSetTags() {
    for (int set = 0; set < 4; ++set) {
        const std::size_t first = mode == kPowerNodePage ? nf::power::panelSets : nf::town::housePanelSetLines;
        const std::string& text = line(first + static_cast<std::size_t>(set));
        try {
            panelShare[static_cast<std::size_t>(set)] = ReadPanelSetTag(text);
        } catch (const hm::ConversionError& e) {
            hm::showMessage(std::string(e.what()) + " - panel set " + std::to_string(set + 1) +
                            " is taken to have its own inverter");
            panelShare[static_cast<std::size_t>(set)] = 4;
        }
    }
}

void PowerPage::showSourceContent(const std::string& key) {
    editor_.contentShown(*sourceTabs, key);
    // The shade panel's boxes show the entries of the panel set shown.
    if (subPanels) subPanels->shadePanel->showSetContent(key);
}

void PowerPage::showShadeEntry1(const std::string& shadeText) {
    shadeEntry = 1;
    if (shadeChanged) shadeChanged();
    const std::initializer_list<QLineEdit*> values{shadeStartEdit, shadeArcEdit, sunAngleEdit, shadeReductionEdit};
    RangeValues v{};
    // A line without a shade entry has no shade: nothing to read, nothing to report. A text
    // the reader refuses counts as no shade; otherwise the value boxes show its pieces.
    try {
        if (!hm::TrimBlanks(shadeText).empty()) ParseRangeList(shadeText, v);
        fillDeclared(values);
    } catch (const hm::ConversionError& e) {
        if (badShade_ != shadeText)
            hm::showMessage(std::string(e.what()) + " - shade entry 1 \"" + shadeText + "\" is read as 0");
        badShade_ = shadeText;
        for (QLineEdit* box : values) box->setText("0");
    }
    shadeEntryRadios[0]->setChecked(true);
}

bool PowerPage::showEnergySourceLine(const std::string& text, int code, bool costLine) {
    const auto read = ReadEnergyLine(text);
    // The tabs and the cost panel name the source they now show, so that each declared box
    // is filled from (and writes) this source's line.
    if (code != kSalePriceCode) {
        const std::string key = std::to_string(mode) + ":" + std::to_string(code);
        if (costLine) editor_.contentShown(*costPanel, key);
        if (!costLine || code == kSourceNetwork) showSourceContent(key);
    }
    // A line without items (a template's bare 0, an empty line) shows the 0 each missing
    // item means, its source left out: never what the node or source shown before left.
    const EnergyLineValues v = read.value_or(EnergyLineValues{});
    if (code == kSourceNetwork) {
        // The network's one line holds its tariffs and costs, and its apply writes them all.
        // The network stands ticked where the run keeps the grid: unless its "on" item leaves
        // it out (a line without items, the template's 0, keeps it).
        const bool included = hm::GridLineKeepsTheGrid(text);
        networkCheck->setChecked(included);
        includedCheck->setChecked(included);
        if (costLine) showCostValues(v);
        else showNetworkValues(v);
        return false;
    }
    if (costLine) {
        // A line without costs shows none, so that a save leaves it as it is; the tick
        // "included in system" stays as the source line shows it.
        if (read) {
            showCostValues(v);
        } else {
            for (QLineEdit* e : costEdits()) e->clear();
        }
        return false;
    }
    includedCheck->setChecked(false);
    const bool included = v.included();
    if (code >= 0 && code <= 3) {
        showSolarValues(v, code, included);
        return included;
    }
    if (code >= kSourceWind && code <= kSourcePotential) {
        QCheckBox* b = box(*energySourceByCode(code));
        b->setChecked(false);
        if (included) {
            b->setChecked(true);
            includedCheck->setChecked(true);
        }
    }
    switch (code) {
        case kSourceWind: showWindValues(v); break;
        case kSourceHydro: showHydroValues(v); break;
        case kSourceBattery: showBatteryValues(v); break;
        case kSourceHydrogen:
        case kSourceDiesel:
        case kSourceNatGas: showFuelValues(v, code); break;
        case kSourcePotential: break;
        case kSalePriceCode:
            // The sale price panel shows its own line from its declared boxes; a node whose
            // lines are not read shows the 0 of a line without items.
            if (!linesRead_) {
                showSalePriceValues();
            } else {
                subPanels->salePricePanel->setPageMode(mode);
                subPanels->salePricePanel->showPrices();
            }
            return false;
        default: return false;
    }
    return included;
}

void PowerPage::fillDeclared(std::initializer_list<QLineEdit*> boxes) {
    // A node whose lines the page does not read shows the 0 of a line without items.
    if (!linesRead_) {
        for (QLineEdit* e : boxes) e->setText("0");
        return;
    }
    editor_.showDeclaredBoxes(std::vector<QLineEdit*>(boxes));
}

void PowerPage::showCostValues(const EnergyLineValues&) {
    fillDeclared({interestRateEdit, capitalCostEdit, capitalLifeEdit, replaceCostEdit, replaceLifeEdit,
                  maintenanceEdit, embodiedEnergyEdit});
}

void PowerPage::showSolarValues(const EnergyLineValues& v, int code, bool included) {
    solarCheck->setChecked(false);
    if (included) {
        solarCheck->setChecked(true);
        includedCheck->setChecked(true);
    }
    fillDeclared({solarRadiationEdit, panelAreaEdit, inverterEdit, panelEfficiencyEdit, panelFacingEdit,
                  panelTiltEdit, horizontalTrackingEdit, verticalTrackingEdit});
    // A line without "is" has its own inverter.
    const int share = v.present[kTagIS] ? static_cast<int>(std::trunc(v[kTagIS] + 0.1)) : 4;
    selectShare(share, code);
    for (std::size_t i = 0; i < 4; ++i) panelShadeEdits[i]->setText(qs(v.shade[i]));
    if (linesRead_) fillDeclared({panelShadeEdits[0], panelShadeEdits[1], panelShadeEdits[2], panelShadeEdits[3]});
    showShadeEntry1(v.shade[0]);
}

void PowerPage::showWindValues(const EnergyLineValues& v) {
    fillDeclared({turbineCountEdit, windPowerEdit, sweptAreaEdit, windEfficiencyEdit, cutoutSpeedEdit,
                  optimumTipSpeedEdit, maximumTipSpeedEdit});
    powerCurveCheck->setChecked(v[kTagDS] > 0.5);
    powerCurveFileEdit->setText(qs(v.fileName));
}

void PowerPage::showHydroValues(const EnergyLineValues& v) {
    fillDeclared({hydroSourceNodeEdit, tailwaterNodeEdit, generatorSizeEdit, generatorEfficiencyEdit, pumpSizeEdit,
                  minimumRateEdit, pumpEfficiencyEdit, storageHeadEdit, specificGravityEdit, hazenWilliamsEdit,
                  pipeDiameterEdit, pipeLengthEdit});
    hydroFileCheck->setChecked(v[kTagDS] > 0.2);
    hydroFileEdit->setText(qs(v.fileName));
}

void PowerPage::showBatteryValues(const EnergyLineValues&) {
    // The timing boxes are covered until a rule button of the timing panel fills them
    // from the masks shown here: ticks left from another line are never written back.
    if (subPanels) subPanels->gridTimingPanel->cover();
    fillDeclared({batterySizeEdit, rechargeEfficiencyEdit, batteryLossEdit, rechargeRateEdit, dischargeRateEdit,
                  dischargeEfficiencyEdit, lowerLimitEdit, batteryPriorityEdit, storeFractionEdit, maxRechargeEdit,
                  rechargeHoursEdit, avoidanceHoursEdit, rechargeMonthsEdit, avoidanceMonthsEdit});
}

void PowerPage::showFuelValues(const EnergyLineValues&, int code) {
    switch (code) {
        case kSourceHydrogen:
            fillDeclared({electrolyserSizeEdit, hydrogenStorageEdit, electrolyserEfficiencyEdit, fuelCellSizeEdit,
                          fuelCellEfficiencyEdit, fuelEnergyEdit});
            break;
        case kSourceDiesel:
            fillDeclared({dieselGeneratorEdit, dieselEfficiencyEdit, dieselEnergyEdit, dieselCo2Edit, dieselCostEdit});
            break;
        default:
            fillDeclared({gasGeneratorEdit, gasEfficiencyEdit, gasEnergyEdit, gasCo2Edit, gasCostEdit});
            break;
    }
}

void PowerPage::showNetworkValues(const EnergyLineValues& v) {
    showCostValues(v);
    fillDeclared({gridPeakPriceEdit, gridShoulderPriceEdit, gridOffPeakPriceEdit, gridTransmissionEdit,
                  exportTariffEdit, gridCo2Edit, offPeakFromEdit, offPeakToEdit, shoulderFromEdit, shoulderToEdit});
}

void PowerPage::showSalePriceValues() {
    // A node whose lines the page does not read: the 0 of a line without items.
    for (QLineEdit* e : {salePeakEdit, saleShoulderEdit, saleOffPeakEdit, saleShoulder2Edit, saleTransmissionEdit,
                         solarRebateEdit})
        e->setText("0.000");
    for (QLineEdit* e : {saleOffPeakFromEdit, saleOffPeakToEdit, saleShoulderFromEdit, saleShoulderToEdit,
                         saleShoulder2FromEdit, saleShoulder2ToEdit})
        e->setText("0");
}

// --- opening ---------------------------------------------------------------------------------

void PowerPage::openPowerNode() {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (!linesPresent(kPowerNodePage)) return;
    editor_.openPanel(*this);
    if (setCostPageTag) setCostPageTag(kTypePower);
    costHelpTag = 4;
    for (QWidget* w : std::initializer_list<QWidget*>{perDwellingLabel, dwellingsLabel, dwellingsEdit}) w->hide();
    totalCostLabel->show();
    salePriceHelpTopic = 49;
    mode = kPowerNodePage;
    setSalePriceCaptions(false);
    supplyOrderButton->show();  // a power node orders its sources, whatever page was open before
    hideSourceView();
    tabChangeByCode_ = true;  // a tab made current by showing or hiding tabs shows nothing
    for (std::size_t row = 2; row < kEnergySources.size(); ++row) {
        sourceChecks[row]->setEnabled(true);
        setTabShown(sourceTabs, tabs[static_cast<std::size_t>(kEnergySources[row].tabIndex)], true);
    }
    tabChangeByCode_ = false;
    powerHelpTopic = 30;
    const std::pair<std::size_t, int> firstLines[] = {{kSalePriceLine, kSalePriceCode}, {19, 0}, {24, 6}, {26, 4},
                                                      {28, 7}, {30, 5}, {32, 9}, {34, 8}, {36, 10}, {38, 11}};
    for (const auto& [n, code] : firstLines) showEnergySourceLine(line(n), code, false);
    panelSetRadios[0]->setChecked(true);
    for (QLineEdit* e : {latitudeEdit, longitudeEdit, interestRateEdit, panelEfficiencyEdit, capitalCostEdit,
                         capitalLifeEdit, replaceCostEdit, replaceLifeEdit, maintenanceEdit, embodiedEnergyEdit,
                         inverterEdit, panelAreaEdit, panelFacingEdit, panelTiltEdit, panelShadeEdits[0],
                         panelShadeEdits[1], horizontalTrackingEdit, verticalTrackingEdit})
        e->setText("0");
    fillDeclared({latitudeEdit, longitudeEdit});
    // Every panel set's inverter sharing is read now, so the share check uses this node's.
    readPanelSetTags();
    setShareButtons(1);
    if (solarCheck->isChecked()) {
        sourceShown = 0;
        showEnergySourceLine(line(nf::power::panelSets), 0, false);
        showEnergySourceLine(line(nf::power::panelCosts), 0, true);
    }
}

void PowerPage::openHouseSolar() {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (!linesPresent(kDomesticPage)) return;
    editor_.openPanel(*this);
    mode = kDomesticPage;
    salePriceLabel->setText(kReferenceCaption);
    salePriceButton->setText(kReferenceButton);
    salePriceHelpTopic = 60;
    hideSourceView();
    supplyOrderButton->hide();
    salePricePanel->resize(salePricePanel->width(), 200);
    gridTimingPanel->resize(gridTimingPanel->width(), 320);
    shadePanel->resize(shadePanel->width(), 250);
    supplyOrderPanel->resize(supplyOrderPanel->width(), 270);
    tabChangeByCode_ = true;
    // A town has no source but its panel sets and battery: the others stand out of it.
    for (std::size_t row = 2; row < kEnergySources.size(); ++row) {
        sourceChecks[row]->setChecked(false);
        sourceChecks[row]->setEnabled(false);
        setTabShown(sourceTabs, tabs[static_cast<std::size_t>(kEnergySources[row].tabIndex)], false);
    }
    tabChangeByCode_ = false;
    perDwellingLabel->show();
    totalCostLabel->hide();
    dwellingsLabel->show();
    dwellingsEdit->show();
    powerHelpTopic = 29;
    if (line(kTownKindLine) != "town") {
        // Nothing of the node is read: its domestic lines show as lines without items.
        linesRead_ = false;
        for (int code : {kSourceSolar, kSourceBattery, kSalePriceCode}) showEnergySourceLine({}, code, false);
        linesRead_ = true;
        for (QLineEdit* e : {latitudeEdit, longitudeEdit}) e->setText("0");
        dwellingsEdit->clear();
        return;
    }
    const QString dwellings = qs(line(kTownDwellingsLine));
    fillDeclared({dwellingsEdit});
    if (setDwellings) setDwellings(dwellings);
    showEnergySourceLine(line(nf::town::housePanelSetLines), 0, false);
    showEnergySourceLine(line(nf::town::houseBatteryLine), kSourceBattery, false);
    showEnergySourceLine(line(kTownReferencePriceLine), kSalePriceCode, false);
    fillDeclared({latitudeEdit, longitudeEdit});
    panelSetRadios[0]->setChecked(true);
    readPanelSetTags();
    setShareButtons(1);
}

void PowerPage::showDwellings(const QString& dwellings) {
    dwellingsEdit->setText(dwellings);
    if (setDwellings) setDwellings(dwellings);
}

// --- panel sets and inverter sharing --------------------------------------------------------

void PowerPage::showPanelSet(int set) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (set < 1 || set > 4) return;
    showSourceView();
    tabChangeByCode_ = true;
    sourceTabs->setCurrentWidget(tabs[0]);
    tabChangeByCode_ = false;
    costHeadingLabel->setText(kEnergySources[0].boxHeader);
    sourceShown = set - 1;
    panelSetRadios[static_cast<std::size_t>(set - 1)]->setChecked(true);
    setShareButtons(set);
    showEnergySourceLine(line(static_cast<std::size_t>(sourceLine(sourceShown, mode))), sourceShown, false);
    showEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(sourceShown, mode))), sourceShown, true);
    solarCheck->setChecked(includedCheck->isChecked());
}

void PowerPage::shareInverter(QRadioButton* share) {
    std::size_t slot = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (shareRadios[i] == share) slot = i;
    if (slot == 0) return;
    const int named = shareTags[slot - 1];
    if (named < 0 || named > 3) return;
    if (panelShare[static_cast<std::size_t>(named)] <= 3) shareRadios[0]->setChecked(true);
}

// --- choosing the source shown ---------------------------------------------------------------

void PowerPage::sourceBoxClicked(const EnergySource& s) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    for (QFrame* f : {shadePanel, gridTimingPanel, salePricePanel}) f->hide();
    const bool ownPair = s.code == kSourceSolar || s.code == kSourceBattery;
    setSalePriceCaptions(ownPair);
    showSourceView();
    tabChangeByCode_ = true;
    sourceTabs->setCurrentIndex(s.tabIndex);
    tabChangeByCode_ = false;
    costHeadingLabel->setText(s.boxHeader);
    if (s.code == kSourceSolar) {
        sourceShown = 0;
        panelSetRadios[0]->setChecked(true);
        readPanelSetTags();
        bool found = false;
        for (int set = 0; set < 4 && !found; ++set) {
            sourceShown = set;
            panelSetRadios[static_cast<std::size_t>(set)]->setChecked(true);
            found = showEnergySourceLine(line(static_cast<std::size_t>(sourceLine(set, mode))), set, false);
            setShareButtons(set + 1);
        }
        if (!found) {
            sourceShown = 0;
            panelSetRadios[0]->setChecked(true);
            showEnergySourceLine(line(static_cast<std::size_t>(sourceLine(0, mode))), 0, false);
            setShareButtons(1);
        }
        showEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(sourceShown, mode))), sourceShown, true);
        solarCheck->setChecked(includedCheck->isChecked());
        shadeEntry = 1;
        if (shadeChanged) shadeChanged();
        shadePanel->update();
        return;
    }
    sourceShown = s.code;
    if (s.code == kSourceNetwork) {
        // The box stands as the run reads the network line: in unless its "on" item leaves it out.
        showEnergySourceLine(line(static_cast<std::size_t>(s.powerCostLine)), s.code, true);
        box(s)->setChecked(includedCheck->isChecked());
        return;
    }
    showEnergySourceLine(line(static_cast<std::size_t>(sourceLine(s.code, mode))), s.code, false);
    showEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(s.code, mode))), s.code, true);
    box(s)->setChecked(includedCheck->isChecked());
}

void PowerPage::tabClicked(int tabIndex) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    shadePanel->hide();
    gridTimingPanel->hide();
    const EnergySource* s = energySourceByTab(tabIndex);
    if (s == nullptr) return;
    if (s->code == kSourceSolar || s->code == kSourceBattery) setSalePriceCaptions(true);
    sourceShown = s->code;
    costHeadingLabel->setText(s->tabHeader);
    if (s->code == kSourceNetwork) {
        showEnergySourceLine(line(static_cast<std::size_t>(s->powerCostLine)), s->code, true);
        return;
    }
    if (s->code == kSourceSolar) {
        // Set 1 is shown, with its own button and share buttons.
        panelSetRadios[0]->setChecked(true);
        setShareButtons(1);
    }
    showEnergySourceLine(line(static_cast<std::size_t>(sourceLine(s->code, mode))), s->code, false);
    showEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(s->code, mode))), s->code, true);
}

void PowerPage::closePage() {
    hide();
    sourceTabs->hide();
    costPanel->hide();
    saveSourceButton->setEnabled(false);
    for (QFrame* f : {shadePanel, gridTimingPanel, salePricePanel}) f->hide();
    editor_.goHome();
}

}  // namespace hm::fe
