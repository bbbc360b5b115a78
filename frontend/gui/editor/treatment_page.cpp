#include "frontend/gui/editor/treatment_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

std::string shown(const std::string& line, int decimals, float factor) {
    return FormatForDisplay(line.find_first_not_of(' ') == std::string::npos ? "0" : line, decimals, factor);
}

bool lineIsOne(const std::string& line) { return !line.empty() && TextToIntRounded(line, 0) == 1; }

}  // namespace

TreatmentPage::TreatmentPage(EditorContext& editor) : EditorPage(editor, "PanelTreat", 289, 300) {
    label("Label150", "Treatment", QRect(8, 4, 160, 20));
    closeButton = button("BBtreatclose", "X", QRect(262, 2, 24, 22), [this] { closePage(); });
    supplySequenceLabel = label("Lspt", "Supply sequence", QRect(8, 28, 110, 20));
    supplySequenceEdit = edit("Espt", "1", QRect(120, 26, 40, 22));
    treatmentTabs = new QTabWidget(this);
    treatmentTabs->setObjectName("PageControl7");
    treatmentTabs->setGeometry(2, 52, 285, 210);
    limitsTab = tabOn(treatmentTabs, "Tablimit", "limits");
    operationTab = tabOn(treatmentTabs, "Tabtreat", "operation");
    wetlandTab = tabOn(treatmentTabs, "Tabwet", "wetland");

    QWidget* l = limitsTab;
    labelOn(l, "Label151", "Maximum accepted qcode", QRect(6, 8, 160, 20));
    maxIntakeQualityEdit = editOn(l, "Eqsource", "10", QRect(170, 6, 50, 22));
    labelOn(l, "Label152", "Maximum accepted salinity", QRect(6, 34, 160, 20));
    maxIntakeSalinityEdit = editOn(l, "Emaxsal", "2000", QRect(170, 32, 60, 22));
    intakeSalinityUnitLabel = labelOn(l, "Lusalred", "mg/l", QRect(234, 34, 40, 20));
    treatsInflowCheck = checkOn(l, "CBonstream", "Draw water to treat from drainage path", QRect(6, 60, 270, 20));
    passDownCheck = checkOn(l, "CBpassdown", "Pass treated water down diversion path", QRect(6, 84, 270, 20));
    labelOn(l, "Label153", "Fraction retained in Treatment storage", QRect(6, 110, 220, 20));
    retainedFractionEdit = editOn(l, "Efracretain", "1.0", QRect(220, 108, 50, 22));

    QWidget* t = operationTab;
    fromQualityLabel = labelOn(t, "Lqsource2", "Quality Code will be reduced", QRect(6, 8, 170, 20));
    fromQualityEdit = editOn(t, "Eqsource2", "10", QRect(180, 6, 40, 22));
    fromQualityEdit->setEnabled(false);
    toQualityLabel = labelOn(t, "Lqdemand", "to code", QRect(6, 34, 170, 20));
    toQualityEdit = editOn(t, "Eqdemand", "1", QRect(180, 32, 40, 22));
    plantPanel = new QWidget(t);
    plantPanel->setObjectName("Pplant");
    plantPanel->setGeometry(0, 58, 280, 126);
    labelOn(plantPanel, "Label155", "Plant Capacity", QRect(6, 4, 100, 20));
    plantCapacityEdit = editOn(plantPanel, "EPlant", "100", QRect(110, 2, 70, 22));
    capacityUnitLabel = labelOn(plantPanel, "Label156", "kL", QRect(184, 4, 40, 20));
    labelOn(plantPanel, "Label157", "/ day", QRect(226, 4, 40, 20));
    labelOn(plantPanel, "Label158", "efficiency", QRect(6, 30, 100, 20));
    plantEfficiencyEdit = editOn(plantPanel, "Eefficiency2", "1.0", QRect(110, 28, 50, 22));
    desalinationCheck =
        checkOn(plantPanel, "CBdesal", "Turn desalination on to reduce salinity", QRect(6, 54, 270, 20));
    labelOn(plantPanel, "Label159", "from", QRect(6, 78, 30, 20));
    desalinateFromEdit = editOn(plantPanel, "Esaltup", "2000", QRect(40, 76, 60, 22));
    desalinateFromEdit->setEnabled(false);
    labelOn(plantPanel, "Label160", "to", QRect(104, 78, 20, 20));
    desalinateToEdit = editOn(plantPanel, "ESaltdown", "500", QRect(126, 76, 60, 22));
    desalinationUnitLabel = labelOn(plantPanel, "Lusalred2", "mg/l", QRect(190, 78, 40, 20));
    labelOn(plantPanel, "Label161", "desalination efficiency", QRect(6, 102, 140, 20));
    desalinationEfficiencyEdit = editOn(plantPanel, "Eefficiency", "0.9", QRect(150, 100, 50, 22));
    desalinationEfficiencyEdit->setToolTip("a value between 0 and 1 (1 means no loss)");

    QWidget* w = wetlandTab;
    labelOn(w, "Label162", "Reduce the quality code at a rate of", QRect(6, 8, 220, 20));
    qualityImprovementEdit = editOn(w, "Equalred", "0.2", QRect(6, 30, 50, 22));
    labelOn(w, "Label163", "quality units/ day", QRect(60, 32, 120, 20));
    minimumQualityLabel = labelOn(w, "Label164", "To a minimum of ", QRect(6, 58, 110, 20));
    minimumQualityEdit = editOn(w, "Eqcmin", "5", QRect(120, 56, 40, 22));
    // Nothing stores the minimum: it is not offered.
    minimumQualityLabel->hide();
    minimumQualityEdit->hide();
    labelOn(w, "Label165", "Water mixing parameter", QRect(6, 84, 150, 20));
    mixingEdit = editOn(w, "Emix", "0.1", QRect(160, 82, 50, 22));
    labelOn(w, "Label166", "fraction between 0 - 1", QRect(6, 108, 150, 20));

    applyButton = button("BBtreatsave", "Apply Changes", QRect(8, 268, 120, 28), [this] { applyTreatment(); });
    for (QLineEdit* e : {supplySequenceEdit, maxIntakeQualityEdit, maxIntakeSalinityEdit, retainedFractionEdit,
                         fromQualityEdit, toQualityEdit, plantCapacityEdit, plantEfficiencyEdit, desalinateToEdit,
                         desalinationEfficiencyEdit, qualityImprovementEdit, minimumQualityEdit, mixingEdit})
        editor_.keyCheck().watch(e, kNumberField);
    connectGuarded(maxIntakeQualityEdit, &QLineEdit::textChanged, this,
                   [this] { fromQualityEdit->setText(maxIntakeQualityEdit->text()); });
}

void TreatmentPage::open() {
    if (!pageLinesPresent(editor_, nf::head::keyword)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string kind = lines.at(nf::head::keyword);
    const std::size_t last = kind == "treatment"  ? nf::treatment::desalination
                             : kind == "wetland"  ? nf::wetland::startValueB
                             : kind == "ASR_bore" ? nf::aquifer::waterQuality
                                                  : nf::head::keyword;
    if (!pageLinesPresent(editor_, last)) return;
    editor_.openPanel(*this);
    capacityUnitLabel->setText(qs(editor_.unitName(kTankWetland)));
    for (QWidget* tab : {limitsTab, operationTab, wetlandTab}) setTabShown(treatmentTabs, tab, true);
    maxIntakeQualityEdit->setEnabled(true);
    plantPanel->show();
    if (kind == "treatment") {
        setTabShown(treatmentTabs, wetlandTab, false);
        treatmentTabs->setCurrentWidget(limitsTab);
        intakeSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
        desalinationUnitLabel->setText(qs(editor_.unitName(kSalinity)));
        supplySequenceLabel->show();
        supplySequenceEdit->show();
        fromQualityLabel->setText("Quality Code will be reduced");
        toQualityLabel->setText("to code");
        desalinationCheck->setChecked(lineIsOne(lines.at(nf::treatment::desalination)));
        treatsInflowCheck->setChecked(lineIsOne(lines.at(nf::treatment::treatsInflow)));
        passDownCheck->setChecked(lineIsOne(lines.at(nf::treatment::passDown)));
        const float fs = editor_.unitFactors[kConmgl];
        setEditText(plantCapacityEdit, shown(lines.at(nf::treatment::capacity), 1, editor_.unitFactors[kConkl]));
        setEditText(retainedFractionEdit, lines.at(nf::treatment::storeFraction));
        setEditText(desalinateToEdit, shown(lines.at(nf::treatment::productSalinity), 0, fs));
        setEditText(maxIntakeSalinityEdit, shown(lines.at(nf::treatment::maxIntakeSalinity), 0, fs));
        desalinateFromEdit->setText(maxIntakeSalinityEdit->text());
        setEditText(maxIntakeQualityEdit, lines.at(nf::treatment::maxIntakeQuality));
        fromQualityEdit->setText(maxIntakeQualityEdit->text());
        setEditText(toQualityEdit, lines.at(nf::treatment::productQuality));
        setEditText(supplySequenceEdit, lines.at(nf::treatment::supplyOrder));
        const std::vector<std::string> eff = SplitFields(lines.at(nf::treatment::fractions));
        setEditText(desalinationEfficiencyEdit, eff.size() > 0 ? eff[0] : "0");
        setEditText(plantEfficiencyEdit, eff.size() > 1 ? eff[1] : "0");
        fromQualityEdit->setEnabled(false);
    } else if (kind == "wetland") {
        // A wetland's supply sequence is not stored by this page: it is not offered.
        supplySequenceLabel->hide();
        supplySequenceEdit->hide();
        setTabShown(treatmentTabs, operationTab, false);
        setTabShown(treatmentTabs, limitsTab, false);
        setTabShown(treatmentTabs, wetlandTab, true);
        treatmentTabs->setCurrentWidget(wetlandTab);
        fromQualityEdit->setEnabled(true);
        // The wetland treats from the code of its startValueB line to the code of its startValueA line.
        setEditText(fromQualityEdit, lines.at(nf::wetland::startValueB));
        setEditText(toQualityEdit, lines.at(nf::wetland::startValueA));
        setEditText(mixingEdit, lines.at(nf::wetland::mixingVolume));
        // Line 33 is a list led by the improvement rate; the page shows that value alone.
        const std::vector<std::string> improvement = SplitFields(lines.at(nf::wetland::qualityDecay));
        setEditText(qualityImprovementEdit, improvement.empty() ? std::string() : improvement.front());
    } else if (kind == "ASR_bore") {
        setTabShown(treatmentTabs, wetlandTab, false);
        setTabShown(treatmentTabs, limitsTab, false);
        treatmentTabs->setCurrentWidget(operationTab);
        supplySequenceLabel->hide();
        supplySequenceEdit->hide();
        // A bore stores only its two codes.
        plantPanel->hide();
        fromQualityLabel->setText("Treatment will occur from code");
        fromQualityEdit->setEnabled(true);
        setEditText(fromQualityEdit, lines.at(nf::aquifer::maxSupplyQuality));
        setEditText(toQualityEdit, lines.at(nf::aquifer::waterQuality));
        toQualityLabel->setText("to code");
    }
}

void TreatmentPage::applyTreatment() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        auto whole = [&draft](QLineEdit* e) {
            std::string t = FormatDecimals(fieldNumberText(e), 0);
            draft.setEdit(e, t);
            return t;
        };
        if (kind == "treatment") {
            const float fs = editor_.unitFactors[kConmgl];
            draft.set(nf::treatment::desalination, desalinationCheck->isChecked() ? "1" : "0");
            draft.set(nf::treatment::treatsInflow, treatsInflowCheck->isChecked() ? "1" : "0");
            draft.set(nf::treatment::passDown, passDownCheck->isChecked() ? "1" : "0");
            draft.set(nf::treatment::capacity,
                      FormatForStore(fieldAmountText(plantCapacityEdit), 2, editor_.unitFactors[kConkl]));
            std::string retain = FormatDecimals(fieldNumberText(retainedFractionEdit), 3);
            draft.setEdit(retainedFractionEdit, retain);
            draft.set(nf::treatment::storeFraction, retain);
            draft.set(nf::treatment::productSalinity, FormatForStore(fieldAmountText(desalinateToEdit), 1, fs));
            draft.set(nf::treatment::maxIntakeSalinity, FormatForStore(fieldAmountText(maxIntakeSalinityEdit), 1, fs));
            draft.set(nf::treatment::maxIntakeQuality, whole(maxIntakeQualityEdit));
            draft.set(nf::treatment::productQuality, whole(toQualityEdit));
            draft.set(nf::treatment::supplyOrder, whole(supplySequenceEdit));
            std::string e1 = FormatDecimals(fieldNumberText(desalinationEfficiencyEdit), 1);
            std::string e2 = FormatDecimals(fieldNumberText(plantEfficiencyEdit), 1);
            draft.setEdit(desalinationEfficiencyEdit, e1);
            draft.setEdit(plantEfficiencyEdit, e2);
            draft.set(nf::treatment::fractions, e1 + ";" + e2 + ":");
        } else if (kind == "ASR_bore") {
            // The engine holds the water quality code at or below the highest accepted; both are whole
            // codes 0 to 20.
            std::string from = FormatIntegerInRange(fieldNumberText(fromQualityEdit), 0, 20);
            std::string to = FormatIntegerInRange(fieldNumberText(toQualityEdit), 0, 20);
            if (hm::strToInt(to) > hm::strToInt(from)) to = from;
            draft.setEdit(fromQualityEdit, from);
            draft.setEdit(toQualityEdit, to);
            draft.set(nf::aquifer::maxSupplyQuality, from);
            draft.set(nf::aquifer::waterQuality, to);
        } else if (kind == "wetland") {
            // Fields left as the lines showed them keep the lines as they are.
            if (editText(fromQualityEdit) != draft.get(nf::wetland::startValueB))
                draft.set(nf::wetland::startValueB, whole(fromQualityEdit));
            if (editText(toQualityEdit) != draft.get(nf::wetland::startValueA))
                draft.set(nf::wetland::startValueA, whole(toQualityEdit));
            if (editText(mixingEdit) != draft.get(nf::wetland::mixingVolume)) {
                // Judged at the save by its line's bound (a share, 0 to 1), never cut to it.
                const double mix = fieldNumber(mixingEdit);
                std::string mixText = hm::formatPrintf("%0.3f", mix);
                draft.setEdit(mixingEdit, mixText);
                draft.set(nf::wetland::mixingVolume, mixText);
            }
            // The improvement rate leads the list of the quality decay line; the rest of the list stays.
            const std::vector<std::string> improvement = SplitFields(draft.get(nf::wetland::qualityDecay));
            if (improvement.empty() || editText(qualityImprovementEdit) != improvement.front()) {
                std::string rate = FormatDecimals(fieldNumberText(qualityImprovementEdit), 1);
                draft.setEdit(qualityImprovementEdit, rate);
                draft.set(nf::wetland::qualityDecay, ReplaceFirstField(draft.get(nf::wetland::qualityDecay), rate));
            }
        }
        if (!editor_.commit(draft)) return;
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

void TreatmentPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
