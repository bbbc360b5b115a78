/*
 * Builds one editor page that serves three kinds of node: treatment plant, wetland and aquifer
 * bore. The constructor creates the controls and then declares, for each text box, which line and
 * field of the node file it stands for on each kind. Opening reads the kind from the keyword line,
 * shows the tabs that fit it and fills the boxes from the declarations; applying sends the boxes
 * back through the same declarations into a draft and commits it. Tick boxes are not declared, so
 * they are read and written by hand in both places.
 */
#include "frontend/gui/editor/treatment_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// An empty line counts as not ticked, and so does any number that does not round to 1.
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
    // The unit texts given here are only starting values; open() replaces them with the units the
    // editor names.
    intakeSalinityUnitLabel = labelOn(l, "Lusalred", "mg/l", QRect(234, 34, 40, 20));
    treatsInflowCheck = checkOn(l, "CBonstream", "Draw water to treat from drainage path", QRect(6, 60, 270, 20));
    passDownCheck = checkOn(l, "CBpassdown", "Pass treated water down diversion path", QRect(6, 84, 270, 20));
    labelOn(l, "Label153", "Fraction retained in Treatment storage", QRect(6, 110, 220, 20));
    retainedFractionEdit = editOn(l, "Efracretain", "1.0", QRect(220, 108, 50, 22));

    QWidget* t = operationTab;
    fromQualityLabel = labelOn(t, "Lqsource2", "Quality Code will be reduced", QRect(6, 8, 170, 20));
    fromQualityEdit = editOn(t, "Eqsource2", "10", QRect(180, 6, 40, 22));
    // For a plant this box only repeats the highest accepted code from the limits tab. open()
    // enables it for a wetland or a bore, where it has a line of its own.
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
    // This box stays disabled for every kind, which is why it is missing from the key checks
    // below.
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

    applyButton = pageApply(button("BBtreatsave", "Apply Changes", QRect(8, 268, 120, 28), [this] { applyTreatment(); }));
    for (QLineEdit* e : {supplySequenceEdit, maxIntakeQualityEdit, maxIntakeSalinityEdit, retainedFractionEdit,
                         fromQualityEdit, toQualityEdit, plantCapacityEdit, plantEfficiencyEdit, desalinateToEdit,
                         desalinationEfficiencyEdit, qualityImprovementEdit, minimumQualityEdit, mixingEdit})
        editor_.keyCheck().watch(e, kNumberField);
    // The copy goes one way, from the limits tab to the operation tab. textChanged also fires when
    // code sets the text, so filling the limits box updates the mirror as well as typing does.
    connectGuarded(maxIntakeQualityEdit, &QLineEdit::textChanged, this,
                   [this] { fromQualityEdit->setText(maxIntakeQualityEdit->text()); });
    // This must come last, since the declarations take the box pointers set above.
    declareBoxes();
}

// Ties each text box to its place in the node file. open() and applyTreatment() both work from
// these declarations, so a box moved to another line is changed here once and not in each of them.
void TreatmentPage::declareBoxes() {
    // A box shows its field on the kinds that store it, each kind its own line.
    const auto onKinds = [this](std::initializer_list<std::pair<const char*, const nf::NodeLine*>> kinds,
                                std::size_t field = 0) {
        // The pairs are copied into a vector because the returned function outlives the
        // initializer list. The line pointers can be kept, as they point to layout constants at
        // namespace scope.
        std::vector<std::pair<std::string, const nf::NodeLine*>> by(kinds.begin(), kinds.end());
        // Looks up the kind at each call and not once at declaration, because the page is built
        // once and then serves whichever node is open. A file too short to hold the keyword, or a
        // kind not in the list, gives no field.
        return [this, by, field](const std::string&) -> std::optional<BoxField> {
            const hm::TextLines& lines = editor_.nodeFileLines;
            if (lines.size() <= nf::head::keyword.index) return std::nullopt;
            for (const auto& [kind, line] : by)
                if (lines.at(nf::head::keyword) == kind) {
                    // The engine holds a bore's codes to 0 to 20.
                    BoxField at{BoxFile::Node, line->index, field, {}, line};
                    if (kind == "ASR_bore") at.kindBound = nf::QuantityBound{0.0, 20.0, ""};
                    return at;
                }
            return std::nullopt;
        };
    };
    namespace tr = nf::treatment;
    namespace wl = nf::wetland;
    // Shorthand for the boxes that only a plant stores; field picks the value within a line that
    // holds several.
    const auto treatment = [&onKinds](const nf::NodeLine& line, std::size_t field = 0) {
        return onKinds({{"treatment", &line}}, field);
    };
    // Joins a box and its caption to the function that finds its field. The line passed here is
    // the box's general one, while the function may name a different line for each kind.
    const auto declare = [this](QLineEdit* box, const char* caption, const nf::NodeLine& line,
                                std::function<std::optional<BoxField>(const std::string&)> where) {
        return nodeBox(box, caption, line).forContent(std::move(where));
    };
    editor_.declareBox(declare(supplySequenceEdit, "Supply sequence", tr::supplyOrder, treatment(tr::supplyOrder)).wholeNumber());
    editor_.declareBox(
        declare(maxIntakeQualityEdit, "Maximum accepted qcode", tr::maxIntakeQuality, treatment(tr::maxIntakeQuality))
            .wholeNumber());
    editor_.declareBox(declare(maxIntakeSalinityEdit, "Maximum accepted salinity", tr::maxIntakeSalinity,
                               treatment(tr::maxIntakeSalinity))
                           .inUnit(editor_, kConmgl)
                           .shownWith(0));
    editor_.declareBox(declare(retainedFractionEdit, "Fraction retained in Treatment storage", tr::storeFraction,
                               treatment(tr::storeFraction)));
    // "Quality Code will be reduced" mirrors the highest accepted code of a plant.
    editor_.declareBox(declare(fromQualityEdit, "Quality Code will be reduced", wl::startValueB,
                               onKinds({{"wetland", &wl::startValueB}, {"ASR_bore", &nf::aquifer::maxSupplyQuality}}))
                           .wholeNumber());
    // One box stands for three different lines: a plant's productQuality, a wetland's startValueA
    // or a bore's waterQuality.
    editor_.declareBox(declare(toQualityEdit, "to code", tr::productQuality,
                               onKinds({{"treatment", &tr::productQuality},
                                        {"wetland", &wl::startValueA},
                                        {"ASR_bore", &nf::aquifer::waterQuality}}))
                           .wholeNumber());
    editor_.declareBox(declare(plantCapacityEdit, "Plant Capacity", tr::capacity, treatment(tr::capacity))
                           .inUnit(editor_, kConkl)
                           .shownWith(1));
    // Both efficiencies share the fractions line: the plant's is field 1 and the desalination's,
    // declared next, is field 0. Swapping the numbers would exchange the two values in the file.
    editor_.declareBox(declare(plantEfficiencyEdit, "efficiency", tr::fractions, treatment(tr::fractions, 1)));
    editor_.declareBox(
        declare(desalinationEfficiencyEdit, "desalination efficiency", tr::fractions, treatment(tr::fractions, 0)));
    // "from" mirrors the highest accepted salinity.
    editor_.declareBox(declare(desalinateFromEdit, "from", tr::maxIntakeSalinity, treatment(tr::maxIntakeSalinity))
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .writtenWhen([] { return false; }));
    editor_.declareBox(declare(desalinateToEdit, "to", tr::productSalinity, treatment(tr::productSalinity))
                           .inUnit(editor_, kConmgl)
                           .shownWith(0));
    editor_.declareBox(declare(qualityImprovementEdit, "Reduce the quality code at a rate of", wl::qualityDecay,
                               onKinds({{"wetland", &wl::qualityDecay}})));
    editor_.declareBox(declare(mixingEdit, "Water mixing parameter", wl::mixingVolume,
                               onKinds({{"wetland", &wl::mixingVolume}})));
    // Nothing stores the minimum: it is not offered.
    editor_.declareBox(nodeBox(minimumQualityEdit, "To a minimum of", wl::startValueA)
                           .forContent([](const std::string&) { return std::optional<BoxField>(); }));
}

// Checks the file in two steps, since the kind can only be read once the keyword line is known to
// exist, and the kind then decides how many lines are needed. Both checks come before openPanel,
// so a file that is too short leaves the page unopened.
void TreatmentPage::open() {
    if (!pageLinesPresent(editor_, nf::head::keyword)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string kind = lines.at(nf::head::keyword);
    // The highest line index that must exist for this kind. Code that reads or declares a line
    // further down for a kind has to raise its index here too.
    const std::size_t last = kind == "treatment"  ? nf::treatment::desalination
                             : kind == "wetland"  ? nf::wetland::startValueB
                             : kind == "ASR_bore" ? nf::aquifer::waterQuality
                                                  : nf::head::keyword;
    if (!pageLinesPresent(editor_, last)) return;
    editor_.openPanel(*this);
    capacityUnitLabel->setText(qs(editor_.unitName(kTankWetland)));
    // Undoes what an earlier node's kind hid. The page object is reused, so without this a plant
    // opened after a bore would have no limits tab and no plant panel. The branches below then
    // hide only what their kind lacks.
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
        // These zeros must go in before showDeclaredBoxes; afterwards they would wipe the
        // efficiencies read from the file.
        desalinationEfficiencyEdit->setText("0");
        plantEfficiencyEdit->setText("0");
        editor_.showDeclaredBoxes(*this);
        // The mirror connection alone is not enough here, because textChanged stays silent when
        // the text is the same. If the limits box already holds 10 and a wetland has since put 6
        // in this box, a plant that also accepts 10 would go on showing 6.
        fromQualityEdit->setText(maxIntakeQualityEdit->text());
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
        // The wetland treats from the code of its startValueB line to the code of its
        // startValueA line; the quality decay line is a list led by the improvement rate.
        qualityImprovementEdit->clear();
        editor_.showDeclaredBoxes(*this);
    } else if (kind == "ASR_bore") {
        setTabShown(treatmentTabs, wetlandTab, false);
        setTabShown(treatmentTabs, limitsTab, false);
        treatmentTabs->setCurrentWidget(operationTab);
        supplySequenceLabel->hide();
        supplySequenceEdit->hide();
        // A bore stores only its two codes.
        plantPanel->hide();
        // Unlike a plant's, a bore's first code is stored in its own line and can be edited, so
        // the label is reworded and the box enabled.
        fromQualityLabel->setText("Treatment will occur from code");
        fromQualityEdit->setEnabled(true);
        editor_.showDeclaredBoxes(*this);
        toQualityLabel->setText("to code");
    }
}

// Collects the changes in a draft copy of the node's lines, so the open node's lines stay as they
// are until commit takes the whole draft. The kind comes from the draft's keyword line, as in
// open(), and not from the tab in front.
void TreatmentPage::applyTreatment() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        if (kind == "treatment") {
            // "1" and "0" are the forms lineIsOne reads back when the page opens. A wetland or
            // bore skips these lines, since the same indices belong to other values in its layout.
            draft.set(nf::treatment::desalination, desalinationCheck->isChecked() ? "1" : "0");
            draft.set(nf::treatment::treatsInflow, treatsInflowCheck->isChecked() ? "1" : "0");
            draft.set(nf::treatment::passDown, passDownCheck->isChecked() ? "1" : "0");
        } else if (kind == "ASR_bore") {
            // The water's code at or below the highest accepted.
            refuseAbove(editor_, toQualityEdit, fromQualityEdit);
        }
        editor_.writeDeclaredBoxes(*this, draft);
        // When the commit fails, the page stays open with the typed values and nobody is notified.
        // The order matters: listeners must hear of the change only once the new lines are in
        // place.
        if (!editor_.commit(draft)) return;
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

// Leaves the page without building a draft, so values typed since the last apply do not reach the
// node's lines from here.
void TreatmentPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
