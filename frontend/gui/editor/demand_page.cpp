#include "frontend/gui/editor/demand_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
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
    BitBtn20 = button("BitBtn20", "X", QRect(262, 4, 22, 22), [this] { BitBtn20Click(); });
    PageControl9 = new QTabWidget(this);
    PageControl9->setObjectName("PageControl9");
    PageControl9->setGeometry(4, 28, 281, 251);
    Tabdemand = tabOn(PageControl9, "Tabdemand", "Storage");
    TabIndustry = tabOn(PageControl9, "TabIndustry", "Industry");
    Tabfiledem = tabOn(PageControl9, "Tabfiledem", "File Input");
    Tableaving = tabOn(PageControl9, "Tableaving", "Discharge");
    label("Ldss", "Supply sequence", QRect(16, 285, 100, 18));
    Esequence = edit("Esequence", "0", QRect(120, 282, 33, 24));
    BBdemapply = button("BBdemapply", "Apply Changes", QRect(182, 284, 104, 24), [this] { BBdemapplyClick(); });

    QWidget* d = Tabdemand;
    labelOn(d, "Ldsl", "Attempt to fill store to level", QRect(4, 8, 130, 18));
    BBdml = new QPushButton("Set monthly fill levels", d);
    BBdml->setObjectName("BBdml");
    BBdml->setGeometry(136, 4, 136, 22);
    labelOn(d, "Label3", "Maximum inflow per day", QRect(4, 44, 120, 18));
    BBfillrate = new QPushButton("Set filling rate", d);
    BBfillrate->setObjectName("BBfillrate");
    BBfillrate->setGeometry(125, 40, 148, 22);
    labelOn(d, "Ldas", "Maximum accepted salinity", QRect(4, 74, 168, 18));
    Eaccsal = editOn(d, "Eaccsal", "2000", QRect(174, 70, 56, 22));
    Labcon14 = labelOn(d, "Labcon14", "LC14", QRect(232, 74, 40, 18));
    labelOn(d, "Ldqc", "Maximum Qcode", QRect(4, 98, 168, 18));
    Eaccqcode = editOn(d, "Eaccqcode", "5", QRect(174, 94, 40, 22));
    Ldiau = labelOn(d, "Ldiau", "Internal annual use as a fraction of store", QRect(4, 124, 230, 18));
    ESd = editOn(d, "ESd", "0", QRect(234, 120, 40, 22));
    BBdamdist = new QPushButton("Demand distribution", d);
    BBdamdist->setObjectName("BBdamdist");
    BBdamdist->setGeometry(4, 146, 128, 22);
    connectGuarded(BBdamdist, &QPushButton::clicked, this, [this] { BBdamdistClick(); });
    EId = editOn(d, "EId", "0", QRect(136, 146, 36, 22));
    UpDown1 = new QSpinBox(d);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(0, 9);
    UpDown1->setGeometry(172, 146, 18, 22);
    connectGuarded(UpDown1, &QSpinBox::valueChanged, this, [this] { EId->setText(QString::number(UpDown1->value())); });
    CBusedivert = checkOn(d, "CBusedivert", "Spill downstream instead of use", QRect(4, 174, 260, 20));
    CBusedivert->hide();
    CBdivertsal = checkOn(d, "CBdivertsal", "Spill downstream if salinity >", QRect(4, 198, 176, 20));
    Esalspill = editOn(d, "Esalspill", "1000", QRect(180, 196, 50, 22));
    Labcon15 = labelOn(d, "Labcon15", "LC15", QRect(232, 200, 40, 18));

    QWidget* i = TabIndustry;
    RBdem0 = radioOn(i, "RBdem0", "Constant Annual", QRect(8, 2, 140, 20));
    RBdem0->setChecked(true);
    labelOn(i, "Ldem", "Annual Demand", QRect(8, 28, 90, 18));
    Edem = editOn(i, "Edem", "Edem", QRect(100, 24, 70, 22));
    Ldemunit = labelOn(i, "Ldemunit", "kL", QRect(172, 28, 30, 18));
    labelOn(i, "Label146", "/year", QRect(202, 28, 36, 18));
    BBdistribution = new QPushButton("Distribution", i);
    BBdistribution->setObjectName("BBdistribution");
    BBdistribution->setGeometry(150, 50, 90, 22);
    connectGuarded(BBdistribution, &QPushButton::clicked, this, [this] { BBdistributionClick(); });
    Einddist = editOn(i, "Einddist", "0", QRect(244, 50, 30, 22));
    RBdem2 = radioOn(i, "RBdem2", "Varying Annual", QRect(8, 52, 130, 20));
    labelOn(i, "Lstress", "Crop use =", QRect(4, 92, 64, 18));
    BBstress = new QPushButton("factor", i);
    BBstress->setObjectName("BBstress");
    BBstress->setGeometry(68, 88, 50, 22);
    connectGuarded(BBstress, &QPushButton::clicked, this, [this] { BBstressClick(); });
    labelOn(i, "Label150", "x evap x", QRect(120, 92, 50, 18));
    labelOn(i, "Lcroparea", "Crop area", QRect(175, 74, 60, 14));
    Ecroparea = editOn(i, "Ecroparea", "Ecroparea", QRect(172, 88, 60, 22));
    Lcropunit = labelOn(i, "Lcropunit", "ha", QRect(236, 92, 36, 18));
    labelOn(i, "Lsoil", "Soil Capacity", QRect(4, 120, 78, 18));
    Esoil = editOn(i, "Esoil", "Esoil", QRect(84, 116, 50, 22));
    Lsoilunit = labelOn(i, "Lsoilunit", "mm", QRect(136, 120, 28, 18));
    labelOn(i, "Lerate", "ET factor", QRect(164, 120, 54, 18));
    Eerate = editOn(i, "Eerate", "1.0", QRect(219, 116, 50, 22));
    RBdem3 = radioOn(i, "RBdem3", "Constant + Variable Annual", QRect(8, 146, 200, 20));
    labelOn(i, "Label196", "Salinity demanded", QRect(4, 176, 130, 18));
    Esalaccept = editOn(i, "Esalaccept", "1000", QRect(136, 172, 60, 22));
    labelOn(i, "Label197", "mg/l", QRect(200, 176, 40, 18));
    labelOn(i, "Label198", "Quality code demanded", QRect(4, 202, 144, 18));
    Eqaccept = editOn(i, "Eqaccept", "5", QRect(150, 198, 40, 22));

    QWidget* f = Tabfiledem;
    labelOn(f, "Ldcd", "This component  draws its demand from a  file ", QRect(4, 4, 260, 18));
    labelOn(f, "Label161", "Input File Name", QRect(4, 30, 96, 18));
    Edemandfile = editOn(f, "Edemandfile", "Edemandfile", QRect(102, 26, 170, 22));
    labelOn(f, "Label60", "Value multiplier", QRect(4, 60, 110, 18));
    Edemandfrac = editOn(f, "Edemandfrac", "1.0", QRect(120, 56, 60, 22));
    labelOn(f, "Label164", "Maximum accepted salinity", QRect(4, 92, 158, 18));
    Etextsal = editOn(f, "Etextsal", "10000", QRect(165, 88, 60, 22));
    LC15 = labelOn(f, "LC15", "LC15", QRect(228, 92, 40, 18));
    labelOn(f, "Label165", "Maximum Qcode", QRect(4, 122, 140, 18));
    Etextqcode = editOn(f, "Etextqcode", "5", QRect(155, 118, 40, 22));

    QWidget* l = Tableaving;
    labelOn(l, "Label28", "Set Outflow Fraction", QRect(4, 4, 200, 18));
    labelOn(l, "Label80", "A fraction of the water supplied as demand can then be released  at the next timestep as drainage",
            QRect(4, 20, 265, 32))
        ->setWordWrap(true);
    labelOn(l, "Label29", "Fraction of demand to drainage", QRect(4, 60, 200, 18));
    Etextdrain = editOn(l, "Etextdrain", "0.0", QRect(210, 56, 56, 22));
    labelOn(l, "Label39", "Set Outflow Quality", QRect(4, 84, 200, 18));
    labelOn(l, "Label35", "Salinity calculation function", QRect(4, 106, 160, 18));
    RBf1 = radioOn(l, "RBf1", " 1", QRect(168, 104, 36, 20));
    RBf2 = radioOn(l, "RBf2", " 2", QRect(205, 104, 36, 20));
    RBf3 = radioOn(l, "RBf3", " 3", QRect(240, 104, 36, 20));
    RBf1->setChecked(true);
    labelOn(l, "Label44", "Salinity multiplier 1", QRect(4, 132, 130, 18));
    Esalmult1 = editOn(l, "Esalmult1", "300", QRect(136, 128, 60, 22));
    labelOn(l, "Label163", "Salinity multiplier 2", QRect(4, 160, 130, 18));
    Esalmult2 = editOn(l, "Esalmult2", "1.5", QRect(136, 156, 60, 22));
    labelOn(l, "Label166", "Quality code of drainage water", QRect(4, 188, 190, 18));
    Eqleaving = editOn(l, "Eqleaving", "10", QRect(195, 184, 40, 22));
}

void DemandPage::fillSalinityFunction(const std::string& line) {
    const std::vector<std::string> f = trimmedFields(line);
    const int function = TextToIntRounded(f.empty() || f[0].empty() ? "0" : f[0], 0);
    // Missing multipliers show the design texts, never another node's.
    setEditText(Esalmult1, decimalsOr0(f.size() > 1 ? f[1] : "300", 2));
    setEditText(Esalmult2, decimalsOr0(f.size() > 2 ? f[2] : "1.5", 2));
    // A function the page does not offer (0: none) ticks no choice and is kept.
    shownSalinityFunction_ = function;
    tickChoice({{RBf1, 1}, {RBf2, 2}, {RBf3, 3}}, function);
}

void DemandPage::fillDischarge(const hm::TextLines& lines, int drainDecimals) {
    setEditText(Etextdrain, decimalsOr0(lines.at(nf::industry::returnFraction), drainDecimals));
    fillSalinityFunction(lines.at(nf::industry::effluent));
    setEditText(Eqleaving, decimalsOr0(lines.at(nf::industry::effluentQuality), 0));
    setEditText(Esequence, lines.at(nf::industry::supplyOrder));
}

void DemandPage::TBdemandClick() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const int type = lines.at(nf::head::typeCode).empty() ? 0 : TextToIntRounded(lines.at(nf::head::typeCode), 0);
    const bool file = type == kTypeDemandFile, industry = type == kTypeIndustry, aquifer = type == kTypeAquifer;
    const bool store = type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream;
    if (!file && !industry && !aquifer && !store) return;
    if (!pageLinesPresent(editor_, store || aquifer ? nf::store::maxSupplyQuality : nf::industry::maxSupplyQuality))
        return;
    editor_.openPanel(*this);
    PageControl9->show();
    BBdml->setEnabled(true);
    BBfillrate->setText("Set maximum filling rate");
    const float fs = editor_.unitFactors[kConmgl];
    const QString salUnit = qs(editor_.unitName(kSalinity));
    NodePage& base = *editor_.nodePage;
    auto tabs = [this](bool d, bool i, bool f, bool l) {
        setTabShown(PageControl9, Tabdemand, d);
        setTabShown(PageControl9, TabIndustry, i);
        setTabShown(PageControl9, Tabfiledem, f);
        setTabShown(PageControl9, Tableaving, l);
    };
    if (file) {
        helpTopicTag = 2;
        tabs(false, false, true, true);
        RBf2->hide();
        RBf3->hide();
        RBf1->setChecked(true);
        PageControl9->setCurrentWidget(Tabfiledem);
        setTabShown(base.fileTabs, base.rainTab, false);
        setTabShown(base.fileTabs, base.dataFileTab, true);
        base.fileTabs->setCurrentWidget(base.dataFileTab);
        setEditText(Edemandfile, lines.at(nf::head::rainFile));
        setEditText(base.dataFileEdit, lines.at(nf::head::rainFile));
        setEditText(Edemandfrac, decimalsOr0(lines.at(nf::head::rainFactor), 3));
        base.multiplierEdit->setText(Edemandfrac->text());
        setEditText(Etextqcode, lines.at(nf::industry::maxSupplyQuality));
        setEditText(Etextsal, shown(lines.at(nf::industry::maxSupplySalinity), 1, fs));
        LC15->setText(salUnit);
        fillDischarge(lines, kDemandFileDrainDecimals);
    } else if (industry) {
        helpTopicTag = 1;
        tabs(false, true, false, true);
        PageControl9->setCurrentWidget(TabIndustry);
        for (QRadioButton* r : {RBf1, RBf2, RBf3}) r->show();
        setTabShown(base.fileTabs, base.rainTab, true);
        setTabShown(base.fileTabs, base.dataFileTab, false);
        base.fileTabs->setCurrentWidget(base.rainTab);
        const int option =
            lines.at(nf::industry::demandModel).empty() ? 0 : TextToIntRounded(lines.at(nf::industry::demandModel), 0);
        tickChoice({{RBdem0, 1}, {RBdem2, 2}, {RBdem3, 3}}, option);
        setEditText(Edem, shown(lines.at(nf::industry::annualDemand), 2, editor_.unitFactors[kConsupply]));
        Ldemunit->setText(qs(editor_.unitName(kSupplyFlow)));
        setEditText(Einddist, decimalsOr0(lines.at(nf::industry::shareSet), 0));
        setEditText(Ecroparea, shown(lines.at(nf::industry::irrigatedArea), 1, editor_.unitFactors[kConha]));
        Lcropunit->setText(qs(editor_.unitName(kRuralArea)));
        setEditText(Esoil, shown(lines.at(nf::industry::soilCapacity), 0, editor_.unitFactors[kConrain]));
        Lsoilunit->setText(qs(editor_.unitName(kRainRunoff)));
        setEditText(Eerate, decimalsOr0(lines.at(nf::industry::soilEvapFactor), 2));
        setEditText(Eqaccept, lines.at(nf::industry::maxSupplyQuality));
        setEditText(Esalaccept, shown(lines.at(nf::industry::maxSupplySalinity), 1, fs));
        fillDischarge(lines, kIndustryDrainDecimals);
    } else {
        helpTopicTag = 3;
        tabs(true, false, false, false);
        PageControl9->setCurrentWidget(Tabdemand);
        setEditText(Eaccsal, shown(lines.at(nf::store::maxSupplySalinity), 0, fs));
        Labcon14->setText(salUnit);
        Labcon15->setText(salUnit);
        setEditText(Eaccqcode, lines.at(nf::store::maxSupplyQuality));
        setEditText(Esequence, lines.at(nf::store::supplyOrder));
        if (store) {
            CBusedivert->show();
            Ldiau->setText("Internal annual use as a fraction of store");
            const std::string& use = lines.at(nf::store::scheduledRelease);
            setEditText(ESd, listField(use, 0));
            setEditText(EId, listField(use, 1));
            CBusedivert->setChecked(TextToIntRounded(listField(use, 2), 0) != 0);
            CBdivertsal->setChecked(TextToIntRounded(listField(use, 3), 0) != 0);
            // The node's own spill salinity; a line without one shows none.
            const std::vector<std::string> useFields = SplitFields(use);
            setEditText(Esalspill, useFields.size() > 4 ? shown(listField(use, 4), 0, fs) : std::string());
        } else {
            CBusedivert->hide();
            BBdml->setEnabled(false);
            BBfillrate->setText("Aquifer Recharge Rate");
            // Line 31 holds the yearly own extraction in kL and the line of its monthly
            // pattern in usedistribution.txt; the page shows the fraction of the capacity
            // and the set number.
            const std::vector<std::string> f = trimmedFields(lines.at(nf::aquifer::scheduledExtraction));
            aquiferStoredKl_ = f.size() > 0 && !f[0].empty() ? TextToIntRounded(f[0], 0) : 0;
            const std::int32_t setLine = f.size() > 1 && !f[1].empty() ? TextToIntRounded(f[1], 0) : 0;
            const double capacity = TextToFloatChecked(
                lines.at(nf::aquifer::capacity).empty() ? "0" : lines.at(nf::aquifer::capacity), 0.0f);
            aquiferShownFraction_ =
                hm::formatPrintf("%0.2f", AquiferFractionShown(aquiferStoredKl_, capacity));
            setEditText(ESd, aquiferShownFraction_);
            setEditText(EId, std::to_string(setLine + 1));
        }
    }
}

void DemandPage::BBdemapplyClick() {
    editor_.runApply([this] {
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
            const int function = tickedChoice({{RBf1, 1}, {RBf2, 2}, {RBf3, 3}}, shownSalinityFunction_);
            const std::string m1 = number(Esalmult1, 2);
            const std::string m2 = number(Esalmult2, 2);
            return std::to_string(function) + "," + m1 + "," + m2;
        };
        if (type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream) {
            draft.set(nf::store::maxSupplySalinity, FormatForStore(fieldAmountText(Eaccsal), 0, fs));
            draft.set(nf::store::maxSupplyQuality, formatted(Eaccqcode, 0));
            const std::string use = formatted(ESd, 2);
            const std::string set = formatted(EId, 0);
            // An empty spill salinity writes none.
            const std::string spill = Esalspill->text().trimmed().isEmpty()
                                          ? std::string()
                                          : "," + FormatForStore(fieldAmountText(Esalspill), 0, fs);
            draft.set(nf::store::scheduledRelease, use + "," + set + "," + (CBusedivert->isChecked() ? "1" : "0") +
                                                       "," + (CBdivertsal->isChecked() ? "1" : "0") + spill);
            draft.set(nf::store::supplyOrder, formatted(Esequence, 0));
        } else if (type == kTypeIndustry) {
            const int option = tickedChoice({{RBdem0, 1}, {RBdem2, 2}, {RBdem3, 3}}, 0);
            if (option != 0) draft.set(nf::industry::demandModel, std::to_string(option));
            draft.set(nf::industry::annualDemand,
                      FormatForStore(fieldAmountText(Edem), 2, editor_.unitFactors[kConsupply]));
            draft.set(nf::industry::shareSet, formatted(Einddist, 0));
            draft.set(nf::industry::irrigatedArea,
                      FormatForStore(fieldAmountText(Ecroparea), 1, editor_.unitFactors[kConha]));
            draft.set(nf::industry::soilCapacity,
                      FormatForStore(fieldAmountText(Esoil), 0, editor_.unitFactors[kConrain]));
            draft.set(nf::industry::soilEvapFactor, formatted(Eerate, 2));
            draft.set(nf::industry::returnFraction, formatted(Etextdrain, 3));
            draft.set(nf::industry::maxSupplyQuality, formatted(Eqaccept, 0));
            draft.set(nf::industry::maxSupplySalinity, FormatForStore(fieldAmountText(Esalaccept), 1, fs));
            draft.set(nf::industry::effluent, salinityFunctionLine());
            draft.set(nf::industry::effluentQuality, formatted(Eqleaving, 0));
            draft.set(nf::industry::supplyOrder, formatted(Esequence, 0));
        } else if (type == kTypeDemandFile) {
            // The page's own file name; the demand line (not shown) stays as it is.
            const std::string name = SpacesToUnderscores(editText(Edemandfile));
            draft.setEdit(editor_.nodePage->dataFileEdit, name);
            draft.setEdit(Edemandfile, name);
            draft.set(nf::head::rainFile, name);
            const std::string multiplier = formatted(Edemandfrac, 3);
            draft.setEdit(editor_.nodePage->multiplierEdit, multiplier);
            draft.set(nf::head::rainFactor, multiplier);
            draft.set(nf::industry::maxSupplySalinity, FormatForStore(fieldAmountText(Etextsal), 1, fs));
            draft.set(nf::industry::maxSupplyQuality, formatted(Etextqcode, 0));
            draft.set(nf::industry::returnFraction, formatted(Etextdrain, 2));
            draft.set(nf::industry::effluent, salinityFunctionLine());
            draft.set(nf::industry::effluentQuality, formatted(Eqleaving, 0));
            draft.set(nf::industry::supplyOrder, formatted(Esequence, 0));
        } else if (draft.get(nf::head::keyword) == "ASR_bore") {
            const std::string code = FormatIntegerInRange(fieldNumberText(Eaccqcode), 0, 20);
            draft.setEdit(Eaccqcode, code);
            draft.set(nf::aquifer::maxSupplyQuality, code);
            draft.set(nf::aquifer::maxSupplySalinity, FormatForStore(fieldAmountText(Eaccsal), 0, fs));
            const std::string fraction = editText(ESd);
            const std::int32_t set = TextToIntRounded(editText(EId), 0);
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
            draft.set(nf::aquifer::supplyOrder, formatted(Esequence, 0));
        }
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void DemandPage::BitBtn20Click() {
    hide();
    editor_.goHome();
}

void DemandPage::BBdistributionClick() {
    if (!openDistribution) return;
    hide();
    openDistribution(editText(Einddist));
}

void DemandPage::BBdamdistClick() {
    if (!openStoreDistribution) return;
    hide();
    openStoreDistribution(editText(EId));
}

void DemandPage::BBstressClick() {
    if (!openCropFactors) return;
    hide();
    openCropFactors();
}

}  // namespace hm::fe
