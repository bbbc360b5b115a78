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
    BBtreatclose = button("BBtreatclose", "X", QRect(262, 2, 24, 22), [this] { BBtreatcloseClick(); });
    Lspt = label("Lspt", "Supply sequence", QRect(8, 28, 110, 20));
    Espt = edit("Espt", "1", QRect(120, 26, 40, 22));
    PageControl7 = new QTabWidget(this);
    PageControl7->setObjectName("PageControl7");
    PageControl7->setGeometry(2, 52, 285, 210);
    Tablimit = tabOn(PageControl7, "Tablimit", "limits");
    Tabtreat = tabOn(PageControl7, "Tabtreat", "operation");
    Tabwet = tabOn(PageControl7, "Tabwet", "wetland");

    QWidget* l = Tablimit;
    labelOn(l, "Label151", "Maximum accepted qcode", QRect(6, 8, 160, 20));
    Eqsource = editOn(l, "Eqsource", "10", QRect(170, 6, 50, 22));
    labelOn(l, "Label152", "Maximum accepted salinity", QRect(6, 34, 160, 20));
    Emaxsal = editOn(l, "Emaxsal", "2000", QRect(170, 32, 60, 22));
    Lusalred = labelOn(l, "Lusalred", "mg/l", QRect(234, 34, 40, 20));
    CBonstream = checkOn(l, "CBonstream", "Draw water to treat from drainage path", QRect(6, 60, 270, 20));
    CBpassdown = checkOn(l, "CBpassdown", "Pass treated water down diversion path", QRect(6, 84, 270, 20));
    labelOn(l, "Label153", "Fraction retained in Treatment storage", QRect(6, 110, 220, 20));
    Efracretain = editOn(l, "Efracretain", "1.0", QRect(220, 108, 50, 22));

    QWidget* t = Tabtreat;
    Lqsource2 = labelOn(t, "Lqsource2", "Quality Code will be reduced", QRect(6, 8, 170, 20));
    Eqsource2 = editOn(t, "Eqsource2", "10", QRect(180, 6, 40, 22));
    Eqsource2->setEnabled(false);
    Lqdemand = labelOn(t, "Lqdemand", "to code", QRect(6, 34, 170, 20));
    Eqdemand = editOn(t, "Eqdemand", "1", QRect(180, 32, 40, 22));
    Pplant = new QWidget(t);
    Pplant->setObjectName("Pplant");
    Pplant->setGeometry(0, 58, 280, 126);
    labelOn(Pplant, "Label155", "Plant Capacity", QRect(6, 4, 100, 20));
    EPlant = editOn(Pplant, "EPlant", "100", QRect(110, 2, 70, 22));
    Label156 = labelOn(Pplant, "Label156", "kL", QRect(184, 4, 40, 20));
    labelOn(Pplant, "Label157", "/ day", QRect(226, 4, 40, 20));
    labelOn(Pplant, "Label158", "efficiency", QRect(6, 30, 100, 20));
    Eefficiency2 = editOn(Pplant, "Eefficiency2", "1.0", QRect(110, 28, 50, 22));
    CBdesal = checkOn(Pplant, "CBdesal", "Turn desalination on to reduce salinity", QRect(6, 54, 270, 20));
    labelOn(Pplant, "Label159", "from", QRect(6, 78, 30, 20));
    Esaltup = editOn(Pplant, "Esaltup", "2000", QRect(40, 76, 60, 22));
    Esaltup->setEnabled(false);
    labelOn(Pplant, "Label160", "to", QRect(104, 78, 20, 20));
    ESaltdown = editOn(Pplant, "ESaltdown", "500", QRect(126, 76, 60, 22));
    Lusalred2 = labelOn(Pplant, "Lusalred2", "mg/l", QRect(190, 78, 40, 20));
    labelOn(Pplant, "Label161", "desalination efficiency", QRect(6, 102, 140, 20));
    Eefficiency = editOn(Pplant, "Eefficiency", "0.9", QRect(150, 100, 50, 22));
    Eefficiency->setToolTip("a value between 0 and 1 (1 means no loss)");

    QWidget* w = Tabwet;
    labelOn(w, "Label162", "Reduce the quality code at a rate of", QRect(6, 8, 220, 20));
    Equalred = editOn(w, "Equalred", "0.2", QRect(6, 30, 50, 22));
    labelOn(w, "Label163", "quality units/ day", QRect(60, 32, 120, 20));
    Leqcmin = labelOn(w, "Label164", "To a minimum of ", QRect(6, 58, 110, 20));
    Eqcmin = editOn(w, "Eqcmin", "5", QRect(120, 56, 40, 22));
    // Nothing stores the minimum: it is not offered.
    Leqcmin->hide();
    Eqcmin->hide();
    labelOn(w, "Label165", "Water mixing parameter", QRect(6, 84, 150, 20));
    Emix = editOn(w, "Emix", "0.1", QRect(160, 82, 50, 22));
    labelOn(w, "Label166", "fraction between 0 - 1", QRect(6, 108, 150, 20));

    BBtreatsave = button("BBtreatsave", "Apply Changes", QRect(8, 268, 120, 28), [this] { BBtreatsaveClick(); });
    connectGuarded(Eqsource, &QLineEdit::textChanged, this, [this] { Eqsource2->setText(Eqsource->text()); });
}

void TreatmentPage::TBtreatClick() {
    if (!pageLinesPresent(editor_, nf::head::keyword)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string kind = lines.at(nf::head::keyword);
    const std::size_t last = kind == "treatment"  ? nf::treatment::desalination
                             : kind == "wetland"  ? nf::wetland::startValueB
                             : kind == "ASR_bore" ? nf::aquifer::waterQuality
                                                  : nf::head::keyword;
    if (!pageLinesPresent(editor_, last)) return;
    editor_.openPanel(*this);
    Label156->setText(qs(editor_.unitName(kTankWetland)));
    for (QWidget* tab : {Tablimit, Tabtreat, Tabwet}) setTabShown(PageControl7, tab, true);
    Eqsource->setEnabled(true);
    Pplant->show();
    if (kind == "treatment") {
        setTabShown(PageControl7, Tabwet, false);
        PageControl7->setCurrentWidget(Tablimit);
        Lusalred->setText(qs(editor_.unitName(kSalinity)));
        Lusalred2->setText(qs(editor_.unitName(kSalinity)));
        Lspt->show();
        Espt->show();
        Lqsource2->setText("Quality Code will be reduced");
        Lqdemand->setText("to code");
        CBdesal->setChecked(lineIsOne(lines.at(nf::treatment::desalination)));
        CBonstream->setChecked(lineIsOne(lines.at(nf::treatment::treatsInflow)));
        CBpassdown->setChecked(lineIsOne(lines.at(nf::treatment::passDown)));
        const float fs = editor_.unitFactors[kConmgl];
        setEditText(EPlant, shown(lines.at(nf::treatment::capacity), 1, editor_.unitFactors[kConkl]));
        setEditText(Efracretain, lines.at(nf::treatment::storeFraction));
        setEditText(ESaltdown, shown(lines.at(nf::treatment::productSalinity), 0, fs));
        setEditText(Emaxsal, shown(lines.at(nf::treatment::maxIntakeSalinity), 0, fs));
        Esaltup->setText(Emaxsal->text());
        setEditText(Eqsource, lines.at(nf::treatment::maxIntakeQuality));
        Eqsource2->setText(Eqsource->text());
        setEditText(Eqdemand, lines.at(nf::treatment::productQuality));
        setEditText(Espt, lines.at(nf::treatment::supplyOrder));
        const std::vector<std::string> eff = SplitFields(lines.at(nf::treatment::fractions));
        setEditText(Eefficiency, eff.size() > 0 ? eff[0] : "0");
        setEditText(Eefficiency2, eff.size() > 1 ? eff[1] : "0");
        Eqsource2->setEnabled(false);
    } else if (kind == "wetland") {
        // A wetland's supply sequence is not stored by this page: it is not offered.
        Lspt->hide();
        Espt->hide();
        setTabShown(PageControl7, Tabtreat, false);
        setTabShown(PageControl7, Tablimit, false);
        setTabShown(PageControl7, Tabwet, true);
        PageControl7->setCurrentWidget(Tabwet);
        Eqsource2->setEnabled(true);
        // The wetland treats from the code of its startValueB line to the code of its startValueA line.
        setEditText(Eqsource2, lines.at(nf::wetland::startValueB));
        setEditText(Eqdemand, lines.at(nf::wetland::startValueA));
        setEditText(Emix, lines.at(nf::wetland::mixingVolume));
        // Line 33 is a list led by the improvement rate; the page shows that value alone.
        const std::vector<std::string> improvement = SplitFields(lines.at(nf::wetland::qualityDecay));
        setEditText(Equalred, improvement.empty() ? std::string() : improvement.front());
    } else if (kind == "ASR_bore") {
        setTabShown(PageControl7, Tabwet, false);
        setTabShown(PageControl7, Tablimit, false);
        PageControl7->setCurrentWidget(Tabtreat);
        Lspt->hide();
        Espt->hide();
        // A bore stores only its two codes.
        Pplant->hide();
        Lqsource2->setText("Treatment will occur from code");
        Eqsource2->setEnabled(true);
        setEditText(Eqsource2, lines.at(nf::aquifer::maxSupplyQuality));
        setEditText(Eqdemand, lines.at(nf::aquifer::waterQuality));
        Lqdemand->setText("to code");
    }
}

void TreatmentPage::BBtreatsaveClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        auto whole = [&draft](QLineEdit* e) {
            std::string t = FormatDecimals(fieldNumberText(e), 0);
            draft.setEdit(e, t);
            return t;
        };
        if (kind == "treatment") {
            draft.set(nf::treatment::desalination, CBdesal->isChecked() ? "1" : "0");
            draft.set(nf::treatment::treatsInflow, CBonstream->isChecked() ? "1" : "0");
            draft.set(nf::treatment::passDown, CBpassdown->isChecked() ? "1" : "0");
            draft.set(nf::treatment::capacity, FormatForStore(fieldAmountText(EPlant), 2, editor_.unitFactors[kConkl]));
            std::string retain = FormatDecimals(fieldNumberText(Efracretain), 3);
            draft.setEdit(Efracretain, retain);
            draft.set(nf::treatment::storeFraction, retain);
            const float fs = editor_.unitFactors[kConmgl];
            draft.set(nf::treatment::productSalinity, FormatForStore(fieldAmountText(ESaltdown), 1, fs));
            draft.set(nf::treatment::maxIntakeSalinity, FormatForStore(fieldAmountText(Emaxsal), 1, fs));
            draft.set(nf::treatment::maxIntakeQuality, whole(Eqsource));
            draft.set(nf::treatment::productQuality, whole(Eqdemand));
            draft.set(nf::treatment::supplyOrder, whole(Espt));
            std::string e1 = FormatDecimals(fieldNumberText(Eefficiency), 1);
            std::string e2 = FormatDecimals(fieldNumberText(Eefficiency2), 1);
            draft.setEdit(Eefficiency, e1);
            draft.setEdit(Eefficiency2, e2);
            draft.set(nf::treatment::fractions, e1 + ";" + e2 + ":");
        } else if (kind == "ASR_bore") {
            // The engine holds the water quality code at or below the highest accepted; both are whole
            // codes 0 to 20.
            std::string from = FormatIntegerInRange(fieldNumberText(Eqsource2), 0, 20);
            std::string to = FormatIntegerInRange(fieldNumberText(Eqdemand), 0, 20);
            if (hm::strToInt(to) > hm::strToInt(from)) to = from;
            draft.setEdit(Eqsource2, from);
            draft.setEdit(Eqdemand, to);
            draft.set(nf::aquifer::maxSupplyQuality, from);
            draft.set(nf::aquifer::waterQuality, to);
        } else if (kind == "wetland") {
            // Fields left as the lines showed them keep the lines as they are.
            if (editText(Eqsource2) != draft.get(nf::wetland::startValueB))
                draft.set(nf::wetland::startValueB, whole(Eqsource2));
            if (editText(Eqdemand) != draft.get(nf::wetland::startValueA))
                draft.set(nf::wetland::startValueA, whole(Eqdemand));
            if (editText(Emix) != draft.get(nf::wetland::mixingVolume)) {
                const double mix = std::clamp(fieldNumber(Emix), 0.0, 1.0);
                std::string mixText = hm::formatPrintf("%0.3f", mix);
                draft.setEdit(Emix, mixText);
                draft.set(nf::wetland::mixingVolume, mixText);
            }
            // The improvement rate leads the list of the quality decay line; the rest of the list stays.
            const std::vector<std::string> improvement = SplitFields(draft.get(nf::wetland::qualityDecay));
            if (improvement.empty() || editText(Equalred) != improvement.front()) {
                std::string rate = FormatDecimals(fieldNumberText(Equalred), 1);
                draft.setEdit(Equalred, rate);
                draft.set(nf::wetland::qualityDecay, ReplaceFirstField(draft.get(nf::wetland::qualityDecay), rate));
            }
        }
        if (!editor_.commit(draft)) return;
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

void TreatmentPage::BBtreatcloseClick() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
