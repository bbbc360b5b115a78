#include "frontend/gui/editor/demand_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Decimals of the effluent fraction a demand from a file and an industry show.
constexpr int kDemandFileDrainDecimals = 2;
constexpr int kIndustryDrainDecimals = 3;

std::string shown(const std::string& line, int decimals, float factor) {
    return FormatForDisplay(line.find_first_not_of(' ') == std::string::npos ? "0" : line, decimals, factor);
}

std::string decimalsOr0(const std::string& text, int decimals) {
    return FormatDecimals(text.find_first_not_of(' ') == std::string::npos ? "0" : text, decimals);
}

// Field i of a list line, "0" when missing or empty.
std::string listField(const std::string& line, std::size_t i) {
    const std::vector<std::string> f = SplitFields(line);
    return i < f.size() && !f[i].empty() ? f[i] : std::string("0");
}

std::vector<std::string> trimmedFields(const std::string& line) {
    std::vector<std::string> f = SplitFields(line);
    for (std::string& s : f) s = std::string(hm::TrimBlanks(s));
    return f;
}

}  // namespace

DemandPage::DemandPage(EditorContext& editor) : EditorPage(editor, "Paneldem", 289, 313) {
    label("Ldds", "Demand Setup", QRect(21, 8, 150, 18));
    button("BBhelp53", "?", QRect(232, 4, 22, 22), [this] {
        editor_.ShowHelpTopic(helpTopicTag == 1 ? 70 : helpTopicTag == 2 ? 69 : 53);
    });
    closeButton = button("BitBtn20", "X", QRect(262, 4, 22, 22), [this] { closePage(); });
    demandTabs = new QTabWidget(this);
    demandTabs->setObjectName("PageControl9");
    demandTabs->setGeometry(4, 28, 281, 251);
    storageTab = tabOn(demandTabs, "Tabdemand", "Storage");
    industryTab = tabOn(demandTabs, "TabIndustry", "Industry");
    fileInputTab = tabOn(demandTabs, "Tabfiledem", "File Input");
    dischargeTab = tabOn(demandTabs, "Tableaving", "Discharge");
    label("Ldss", "Supply sequence", QRect(16, 285, 100, 18));
    supplySequenceEdit = edit("Esequence", "0", QRect(120, 282, 33, 24));
    applyButton = button("BBdemapply", "Apply Changes", QRect(182, 284, 104, 24), [this] { applyDemand(); });

    buildStorageTab();
    buildIndustryTab();
    buildFileInputTab();
    buildDischargeTab();
}

void DemandPage::buildStorageTab() {
    QWidget* tab = storageTab;
    labelOn(tab, "Ldsl", "Attempt to fill store to level", QRect(4, 8, 130, 18));
    fillLevelsButton = new QPushButton("Set monthly fill levels", tab);
    fillLevelsButton->setObjectName("BBdml");
    fillLevelsButton->setGeometry(136, 4, 136, 22);
    labelOn(tab, "Label3", "Maximum inflow per day", QRect(4, 44, 120, 18));
    fillRateButton = new QPushButton("Set filling rate", tab);
    fillRateButton->setObjectName("BBfillrate");
    fillRateButton->setGeometry(125, 40, 148, 22);
    labelOn(tab, "Ldas", "Maximum accepted salinity", QRect(4, 74, 168, 18));
    storeMaxSalinityEdit = editOn(tab, "Eaccsal", "2000", QRect(174, 70, 56, 22));
    storeSalinityUnitLabel = labelOn(tab, "Labcon14", "LC14", QRect(232, 74, 40, 18));
    labelOn(tab, "Ldqc", "Maximum Qcode", QRect(4, 98, 168, 18));
    storeMaxQualityEdit = editOn(tab, "Eaccqcode", "5", QRect(174, 94, 40, 22));
    internalUseLabel = labelOn(tab, "Ldiau", "Internal annual use as a fraction of store", QRect(4, 124, 230, 18));
    internalUseEdit = editOn(tab, "ESd", "0", QRect(234, 120, 40, 22));
    storeDistributionButton = new QPushButton("Demand distribution", tab);
    storeDistributionButton->setObjectName("BBdamdist");
    storeDistributionButton->setGeometry(4, 146, 128, 22);
    connectGuarded(storeDistributionButton, &QPushButton::clicked, this, [this] { showStoreDistribution(); });
    useSetEdit = editOn(tab, "EId", "0", QRect(136, 146, 36, 22));
    useSetSpin = new QSpinBox(tab);
    useSetSpin->setObjectName("UpDown1");
    useSetSpin->setRange(0, 9);
    useSetSpin->setGeometry(172, 146, 18, 22);
    connectGuarded(useSetSpin, &QSpinBox::valueChanged, this,
                   [this] { useSetEdit->setText(QString::number(useSetSpin->value())); });
    // The arrows step from the set the field shows, whether filled or typed.
    connect(useSetEdit, &QLineEdit::textChanged, this, [this] {
        const QSignalBlocker quiet(useSetSpin);
        useSetSpin->setValue(std::clamp(hm::tryStrToInt(bytes(useSetEdit->text())).value_or(0), 0, 9));
    });
    spillInsteadCheck = checkOn(tab, "CBusedivert", "Spill downstream instead of use", QRect(4, 174, 260, 20));
    spillInsteadCheck->hide();
    spillIfSaltyCheck = checkOn(tab, "CBdivertsal", "Spill downstream if salinity >", QRect(4, 198, 176, 20));
    spillSalinityEdit = editOn(tab, "Esalspill", "1000", QRect(180, 196, 50, 22));
    spillSalinityUnitLabel = labelOn(tab, "Labcon15", "LC15", QRect(232, 200, 40, 18));
}

void DemandPage::buildIndustryTab() {
    QWidget* tab = industryTab;
    constantDemandRadio = radioOn(tab, "RBdem0", "Constant Annual", QRect(8, 2, 140, 20));
    constantDemandRadio->setChecked(true);
    labelOn(tab, "Ldem", "Annual Demand", QRect(8, 28, 90, 18));
    annualDemandEdit = editOn(tab, "Edem", "Edem", QRect(100, 24, 70, 22));
    annualDemandUnitLabel = labelOn(tab, "Ldemunit", "kL", QRect(172, 28, 30, 18));
    labelOn(tab, "Label146", "/year", QRect(202, 28, 36, 18));
    industryDistributionButton = new QPushButton("Distribution", tab);
    industryDistributionButton->setObjectName("BBdistribution");
    industryDistributionButton->setGeometry(150, 50, 90, 22);
    connectGuarded(industryDistributionButton, &QPushButton::clicked, this, [this] { showIndustryDistribution(); });
    industryDistributionEdit = editOn(tab, "Einddist", "0", QRect(244, 50, 30, 22));
    varyingDemandRadio = radioOn(tab, "RBdem2", "Varying Annual", QRect(8, 52, 130, 20));
    labelOn(tab, "Lstress", "Crop use =", QRect(4, 92, 64, 18));
    cropFactorsButton = new QPushButton("factor", tab);
    cropFactorsButton->setObjectName("BBstress");
    cropFactorsButton->setGeometry(68, 88, 50, 22);
    connectGuarded(cropFactorsButton, &QPushButton::clicked, this, [this] { showCropFactors(); });
    labelOn(tab, "Label150", "x evap x", QRect(120, 92, 50, 18));
    labelOn(tab, "Lcroparea", "Crop area", QRect(175, 74, 60, 14));
    cropAreaEdit = editOn(tab, "Ecroparea", "Ecroparea", QRect(172, 88, 60, 22));
    cropAreaUnitLabel = labelOn(tab, "Lcropunit", "ha", QRect(236, 92, 36, 18));
    labelOn(tab, "Lsoil", "Soil Capacity", QRect(4, 120, 78, 18));
    soilCapacityEdit = editOn(tab, "Esoil", "Esoil", QRect(84, 116, 50, 22));
    soilCapacityUnitLabel = labelOn(tab, "Lsoilunit", "mm", QRect(136, 120, 28, 18));
    labelOn(tab, "Lerate", "ET factor", QRect(164, 120, 54, 18));
    etFactorEdit = editOn(tab, "Eerate", "1.0", QRect(219, 116, 50, 22));
    constantAndVaryingRadio = radioOn(tab, "RBdem3", "Constant + Variable Annual", QRect(8, 146, 200, 20));
    labelOn(tab, "Label196", "Salinity demanded", QRect(4, 176, 130, 18));
    industrySalinityEdit = editOn(tab, "Esalaccept", "1000", QRect(136, 172, 60, 22));
    labelOn(tab, "Label197", "mg/l", QRect(200, 176, 40, 18));
    labelOn(tab, "Label198", "Quality code demanded", QRect(4, 202, 144, 18));
    industryQualityEdit = editOn(tab, "Eqaccept", "5", QRect(150, 198, 40, 22));
}

void DemandPage::buildFileInputTab() {
    QWidget* tab = fileInputTab;
    labelOn(tab, "Ldcd", "This component  draws its demand from a  file ", QRect(4, 4, 260, 18));
    labelOn(tab, "Label161", "Input File Name", QRect(4, 30, 96, 18));
    demandFileEdit = editOn(tab, "Edemandfile", "Edemandfile", QRect(102, 26, 170, 22));
    labelOn(tab, "Label60", "Value multiplier", QRect(4, 60, 110, 18));
    demandMultiplierEdit = editOn(tab, "Edemandfrac", "1.0", QRect(120, 56, 60, 22));
    labelOn(tab, "Label164", "Maximum accepted salinity", QRect(4, 92, 158, 18));
    fileMaxSalinityEdit = editOn(tab, "Etextsal", "10000", QRect(165, 88, 60, 22));
    fileSalinityUnitLabel = labelOn(tab, "LC15", "LC15", QRect(228, 92, 40, 18));
    labelOn(tab, "Label165", "Maximum Qcode", QRect(4, 122, 140, 18));
    fileMaxQualityEdit = editOn(tab, "Etextqcode", "5", QRect(155, 118, 40, 22));
}

void DemandPage::buildDischargeTab() {
    QWidget* tab = dischargeTab;
    labelOn(tab, "Label28", "Set Outflow Fraction", QRect(4, 4, 200, 18));
    labelOn(tab, "Label80",
            "A fraction of the water supplied as demand can then be released  at the next timestep as drainage",
            QRect(4, 20, 265, 32))
        ->setWordWrap(true);
    labelOn(tab, "Label29", "Fraction of demand to drainage", QRect(4, 60, 200, 18));
    drainageFractionEdit = editOn(tab, "Etextdrain", "0.0", QRect(210, 56, 56, 22));
    labelOn(tab, "Label39", "Set Outflow Quality", QRect(4, 84, 200, 18));
    labelOn(tab, "Label35", "Salinity calculation function", QRect(4, 106, 160, 18));
    salinityFunction1Radio = radioOn(tab, "RBf1", " 1", QRect(168, 104, 36, 20));
    salinityFunction2Radio = radioOn(tab, "RBf2", " 2", QRect(205, 104, 36, 20));
    salinityFunction3Radio = radioOn(tab, "RBf3", " 3", QRect(240, 104, 36, 20));
    salinityFunction1Radio->setChecked(true);
    labelOn(tab, "Label44", "Salinity multiplier 1", QRect(4, 132, 130, 18));
    salinityMultiplier1Edit = editOn(tab, "Esalmult1", "300", QRect(136, 128, 60, 22));
    labelOn(tab, "Label163", "Salinity multiplier 2", QRect(4, 160, 130, 18));
    salinityMultiplier2Edit = editOn(tab, "Esalmult2", "1.5", QRect(136, 156, 60, 22));
    labelOn(tab, "Label166", "Quality code of drainage water", QRect(4, 188, 190, 18));
    drainageQualityEdit = editOn(tab, "Eqleaving", "10", QRect(195, 184, 40, 22));
}

void DemandPage::fillSalinityFunction(const std::string& line) {
    const std::vector<std::string> f = trimmedFields(line);
    const int function = TextToIntRounded(f.empty() || f[0].empty() ? "0" : f[0], 0);
    // Missing multipliers show the design texts, never another node's.
    setEditText(salinityMultiplier1Edit, decimalsOr0(f.size() > 1 ? f[1] : "300", 2));
    setEditText(salinityMultiplier2Edit, decimalsOr0(f.size() > 2 ? f[2] : "1.5", 2));
    // A function the page does not offer (0: none) ticks no choice and is kept.
    shownSalinityFunction_ = function;
    tickChoice({{salinityFunction1Radio, 1}, {salinityFunction2Radio, 2}, {salinityFunction3Radio, 3}}, function);
}

void DemandPage::fillDischarge(const hm::TextLines& lines, int drainDecimals) {
    setEditText(drainageFractionEdit, decimalsOr0(lines.at(nf::industry::returnFraction), drainDecimals));
    fillSalinityFunction(lines.at(nf::industry::effluent));
    setEditText(drainageQualityEdit, decimalsOr0(lines.at(nf::industry::effluentQuality), 0));
    setEditText(supplySequenceEdit, lines.at(nf::industry::supplyOrder));
}

void DemandPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const int type = lines.at(nf::head::typeCode).empty() ? 0 : TextToIntRounded(lines.at(nf::head::typeCode), 0);
    const bool file = type == kTypeDemandFile, industry = type == kTypeIndustry, aquifer = type == kTypeAquifer;
    const bool store = type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream;
    if (!file && !industry && !aquifer && !store) return;
    if (!pageLinesPresent(editor_, store || aquifer ? nf::store::maxSupplyQuality : nf::industry::maxSupplyQuality))
        return;
    editor_.openPanel(*this);
    demandTabs->show();
    fillLevelsButton->setEnabled(true);
    fillRateButton->setText("Set maximum filling rate");
    if (file) showFileDemand(lines);
    else if (industry) showIndustry(lines);
    else showStorageUse(lines, store);
}

void DemandPage::showTabs(bool storage, bool industry, bool fileInput, bool discharge) {
    setTabShown(demandTabs, storageTab, storage);
    setTabShown(demandTabs, industryTab, industry);
    setTabShown(demandTabs, fileInputTab, fileInput);
    setTabShown(demandTabs, dischargeTab, discharge);
}

void DemandPage::showFileDemand(const hm::TextLines& lines) {
    const float fs = editor_.unitFactors[kConmgl];
    NodePage& base = *editor_.nodePage;
    helpTopicTag = 2;
    showTabs(false, false, true, true);
    salinityFunction2Radio->hide();
    salinityFunction3Radio->hide();
    salinityFunction1Radio->setChecked(true);
    demandTabs->setCurrentWidget(fileInputTab);
    setTabShown(base.fileTabs, base.rainTab, false);
    setTabShown(base.fileTabs, base.dataFileTab, true);
    base.fileTabs->setCurrentWidget(base.dataFileTab);
    setEditText(demandFileEdit, lines.at(nf::head::rainFile));
    setEditText(base.dataFileEdit, lines.at(nf::head::rainFile));
    setEditText(demandMultiplierEdit, decimalsOr0(lines.at(nf::head::rainFactor), 3));
    base.multiplierEdit->setText(demandMultiplierEdit->text());
    setEditText(fileMaxQualityEdit, lines.at(nf::industry::maxSupplyQuality));
    setEditText(fileMaxSalinityEdit, shown(lines.at(nf::industry::maxSupplySalinity), 1, fs));
    fileSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    fillDischarge(lines, kDemandFileDrainDecimals);
}

void DemandPage::showIndustry(const hm::TextLines& lines) {
    const float fs = editor_.unitFactors[kConmgl];
    NodePage& base = *editor_.nodePage;
    helpTopicTag = 1;
    showTabs(false, true, false, true);
    demandTabs->setCurrentWidget(industryTab);
    for (QRadioButton* r : {salinityFunction1Radio, salinityFunction2Radio, salinityFunction3Radio}) r->show();
    setTabShown(base.fileTabs, base.rainTab, true);
    setTabShown(base.fileTabs, base.dataFileTab, false);
    base.fileTabs->setCurrentWidget(base.rainTab);
    const int option =
        lines.at(nf::industry::demandModel).empty() ? 0 : TextToIntRounded(lines.at(nf::industry::demandModel), 0);
    tickChoice({{constantDemandRadio, 1}, {varyingDemandRadio, 2}, {constantAndVaryingRadio, 3}}, option);
    setEditText(annualDemandEdit, shown(lines.at(nf::industry::annualDemand), 2, editor_.unitFactors[kConsupply]));
    annualDemandUnitLabel->setText(qs(editor_.unitName(kSupplyFlow)));
    setEditText(industryDistributionEdit, decimalsOr0(lines.at(nf::industry::shareSet), 0));
    setEditText(cropAreaEdit, shown(lines.at(nf::industry::irrigatedArea), 1, editor_.unitFactors[kConha]));
    cropAreaUnitLabel->setText(qs(editor_.unitName(kRuralArea)));
    setEditText(soilCapacityEdit, shown(lines.at(nf::industry::soilCapacity), 0, editor_.unitFactors[kConrain]));
    soilCapacityUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    setEditText(etFactorEdit, decimalsOr0(lines.at(nf::industry::soilEvapFactor), 2));
    setEditText(industryQualityEdit, lines.at(nf::industry::maxSupplyQuality));
    setEditText(industrySalinityEdit, shown(lines.at(nf::industry::maxSupplySalinity), 1, fs));
    fillDischarge(lines, kIndustryDrainDecimals);
}

void DemandPage::showStorageUse(const hm::TextLines& lines, bool store) {
    const float fs = editor_.unitFactors[kConmgl];
    const QString salUnit = qs(editor_.unitName(kSalinity));
    helpTopicTag = 3;
    showTabs(true, false, false, false);
    demandTabs->setCurrentWidget(storageTab);
    setEditText(storeMaxSalinityEdit, shown(lines.at(nf::store::maxSupplySalinity), 0, fs));
    storeSalinityUnitLabel->setText(salUnit);
    spillSalinityUnitLabel->setText(salUnit);
    setEditText(storeMaxQualityEdit, lines.at(nf::store::maxSupplyQuality));
    setEditText(supplySequenceEdit, lines.at(nf::store::supplyOrder));
    if (store) showStoreRelease(lines);
    else showAquiferExtraction(lines);
}

void DemandPage::showStoreRelease(const hm::TextLines& lines) {
    const float fs = editor_.unitFactors[kConmgl];
    spillInsteadCheck->show();
    internalUseLabel->setText("Internal annual use as a fraction of store");
    const std::string& use = lines.at(nf::store::scheduledRelease);
    setEditText(internalUseEdit, listField(use, 0));
    setEditText(useSetEdit, listField(use, 1));
    spillInsteadCheck->setChecked(TextToIntRounded(listField(use, 2), 0) != 0);
    spillIfSaltyCheck->setChecked(TextToIntRounded(listField(use, 3), 0) != 0);
    // The node's own spill salinity; a line without one shows none.
    const std::vector<std::string> useFields = SplitFields(use);
    setEditText(spillSalinityEdit, useFields.size() > 4 ? shown(listField(use, 4), 0, fs) : std::string());
}

void DemandPage::showAquiferExtraction(const hm::TextLines& lines) {
    spillInsteadCheck->hide();
    fillLevelsButton->setEnabled(false);
    fillRateButton->setText("Aquifer Recharge Rate");
    // Line 31 holds the yearly own extraction in kL and the line of its monthly pattern in
    // usedistribution.txt; the page shows the fraction of the capacity and the set number.
    const std::vector<std::string> f = trimmedFields(lines.at(nf::aquifer::scheduledExtraction));
    aquiferStoredKl_ = f.size() > 0 && !f[0].empty() ? TextToIntRounded(f[0], 0) : 0;
    const std::int32_t setLine = f.size() > 1 && !f[1].empty() ? TextToIntRounded(f[1], 0) : 0;
    const double capacity =
        TextToFloatChecked(lines.at(nf::aquifer::capacity).empty() ? "0" : lines.at(nf::aquifer::capacity), 0.0f);
    aquiferShownFraction_ = hm::formatPrintf("%0.2f", AquiferFractionShown(aquiferStoredKl_, capacity));
    setEditText(internalUseEdit, aquiferShownFraction_);
    setEditText(useSetEdit, std::to_string(setLine + 1));
}

void DemandPage::applyDemand() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string& typeLine = draft.get(nf::head::typeCode);
        const int type = typeLine.empty() ? 0 : TextToIntRounded(typeLine, 0);
        const float fs = editor_.unitFactors[kConmgl];
        auto formatted = [&draft](QLineEdit* e, int decimals) {
            std::string t = FormatDecimals(fieldAmountText(e), decimals);
            draft.setEdit(e, t);
            return t;
        };
        // A number that may lie below 0 (a multiplier).
        auto number = [&draft](QLineEdit* e, int decimals) {
            std::string t = FormatDecimals(fieldNumberText(e), decimals);
            draft.setEdit(e, t);
            return t;
        };
        auto salinityFunctionLine = [&] {
            const int function =
                tickedChoice({{salinityFunction1Radio, 1}, {salinityFunction2Radio, 2}, {salinityFunction3Radio, 3}},
                             shownSalinityFunction_);
            const std::string m1 = number(salinityMultiplier1Edit, 2);
            const std::string m2 = number(salinityMultiplier2Edit, 2);
            return std::to_string(function) + "," + m1 + "," + m2;
        };
        if (type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream) {
            draft.set(nf::store::maxSupplySalinity, FormatForStore(fieldAmountText(storeMaxSalinityEdit), 0, fs));
            draft.set(nf::store::maxSupplyQuality, formatted(storeMaxQualityEdit, 0));
            const std::string use = formatted(internalUseEdit, 2);
            const std::string set = formatted(useSetEdit, 0);
            // An empty spill salinity writes none.
            const std::string spill = spillSalinityEdit->text().trimmed().isEmpty()
                                          ? std::string()
                                          : "," + FormatForStore(fieldAmountText(spillSalinityEdit), 0, fs);
            draft.set(nf::store::scheduledRelease, use + "," + set + "," +
                                                       (spillInsteadCheck->isChecked() ? "1" : "0") + "," +
                                                       (spillIfSaltyCheck->isChecked() ? "1" : "0") + spill);
            draft.set(nf::store::supplyOrder, formatted(supplySequenceEdit, 0));
        } else if (type == kTypeIndustry) {
            refuseUnknownDistributionSet(editor_, industryDistributionEdit, 0);
            const int option =
                tickedChoice({{constantDemandRadio, 1}, {varyingDemandRadio, 2}, {constantAndVaryingRadio, 3}}, 0);
            if (option != 0) draft.set(nf::industry::demandModel, std::to_string(option));
            draft.set(nf::industry::annualDemand,
                      FormatForStore(fieldAmountText(annualDemandEdit), 2, editor_.unitFactors[kConsupply]));
            draft.set(nf::industry::shareSet, formatted(industryDistributionEdit, 0));
            draft.set(nf::industry::irrigatedArea,
                      FormatForStore(fieldAmountText(cropAreaEdit), 1, editor_.unitFactors[kConha]));
            draft.set(nf::industry::soilCapacity,
                      FormatForStore(fieldAmountText(soilCapacityEdit), 0, editor_.unitFactors[kConrain]));
            draft.set(nf::industry::soilEvapFactor, formatted(etFactorEdit, 2));
            draft.set(nf::industry::returnFraction, formatted(drainageFractionEdit, 3));
            draft.set(nf::industry::maxSupplyQuality, formatted(industryQualityEdit, 0));
            draft.set(nf::industry::maxSupplySalinity, FormatForStore(fieldAmountText(industrySalinityEdit), 1, fs));
            draft.set(nf::industry::effluent, salinityFunctionLine());
            draft.set(nf::industry::effluentQuality, formatted(drainageQualityEdit, 0));
            draft.set(nf::industry::supplyOrder, formatted(supplySequenceEdit, 0));
        } else if (type == kTypeDemandFile) {
            // The page's own file name; the demand line (not shown) stays as it is.
            const std::string name = SpacesToUnderscores(editText(demandFileEdit));
            draft.setEdit(editor_.nodePage->dataFileEdit, name);
            draft.setEdit(demandFileEdit, name);
            draft.set(nf::head::rainFile, name);
            const std::string multiplier = formatted(demandMultiplierEdit, 3);
            draft.setEdit(editor_.nodePage->multiplierEdit, multiplier);
            draft.set(nf::head::rainFactor, multiplier);
            draft.set(nf::industry::maxSupplySalinity, FormatForStore(fieldAmountText(fileMaxSalinityEdit), 1, fs));
            draft.set(nf::industry::maxSupplyQuality, formatted(fileMaxQualityEdit, 0));
            draft.set(nf::industry::returnFraction, formatted(drainageFractionEdit, 2));
            draft.set(nf::industry::effluent, salinityFunctionLine());
            draft.set(nf::industry::effluentQuality, formatted(drainageQualityEdit, 0));
            draft.set(nf::industry::supplyOrder, formatted(supplySequenceEdit, 0));
        } else if (draft.get(nf::head::keyword) == "ASR_bore") {
            const std::string code = FormatIntegerInRange(fieldNumberText(storeMaxQualityEdit), 0, 20);
            draft.setEdit(storeMaxQualityEdit, code);
            draft.set(nf::aquifer::maxSupplyQuality, code);
            draft.set(nf::aquifer::maxSupplySalinity, FormatForStore(fieldAmountText(storeMaxSalinityEdit), 0, fs));
            const std::string fraction = editText(internalUseEdit);
            const std::int32_t set = TextToIntRounded(editText(useSetEdit), 0);
            const double capacity = TextToFloatChecked(
                draft.get(nf::aquifer::capacity).empty() ? "0" : draft.get(nf::aquifer::capacity), 0.0f);
            std::string line;
            if (fraction == aquiferShownFraction_) {
                // The fraction left as shown keeps the stored kilolitres exactly.
                line = AquiferExtractionLine(aquiferStoredKl_ > 0 ? 1.0 : 0.0, aquiferStoredKl_, set);
            } else {
                line = AquiferExtractionLine(TextToFloatChecked(FormatDecimals(fraction, 2), 0.0f), capacity, set);
            }
            draft.set(nf::aquifer::scheduledExtraction, line);
            draft.set(nf::aquifer::supplyOrder, formatted(supplySequenceEdit, 0));
        }
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void DemandPage::closePage() {
    hide();
    editor_.goHome();
}

void DemandPage::showIndustryDistribution() {
    if (!openDistribution) return;
    hide();
    openDistribution(editText(industryDistributionEdit));
}

void DemandPage::showStoreDistribution() {
    if (!openStoreDistribution) return;
    hide();
    openStoreDistribution(editText(useSetEdit));
}

void DemandPage::showCropFactors() {
    if (!openCropFactors) return;
    hide();
    openCropFactors();
}

}  // namespace hm::fe
