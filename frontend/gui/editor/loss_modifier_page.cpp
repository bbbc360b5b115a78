#include "frontend/gui/editor/loss_modifier_page.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

std::string cut3(float v) { return RoundNumberText(GeneralNumberText(v), 3, 0.0f); }

std::string shown(const std::string& line, int decimals, float factor) {
    return FormatForDisplay(line.find_first_not_of(' ') == std::string::npos ? "0" : line, decimals, factor);
}

// Method 1's RF1 factor on this page: Conflow x Conflow x (1 / Conflow) ^ RF2.
float rf1Factor(float conflow, float rf2) { return conflow * RoutingRf1Factor(conflow, rf2); }

}  // namespace

LossModifierPage::LossModifierPage(EditorContext& editor) : EditorPage(editor, "Panelldm", 289, 375) {
    label("Label5", "Loss Discharge Modifier", QRect(16, 8, 200, 20));
    BitBtn1 = button("BitBtn1", "X", QRect(264, 6, 20, 20), [this] { BitBtn1Click(); });
    button("BBrouthelp", "?", QRect(232, 6, 20, 20),
           [this] { editor_.ShowHelpTopic(CBgroundwater1->isChecked() ? 64 : 65); });
    CBgroundwater1 = checkBox("CBgroundwater1", "Groundwater Split", QRect(10, 30, 130, 20));
    CBrouting = checkBox("CBrouting", "Confluence-Routing", QRect(143, 30, 140, 20));
    label("Label301", "option", QRect(40, 50, 40, 18));
    CBloss1 = checkBox("CBloss1", "Include loss in node", QRect(80, 50, 180, 20));
    PageControl5 = new QTabWidget(this);
    PageControl5->setObjectName("PageControl5");
    PageControl5->setGeometry(6, 72, 275, 240);
    Tabrout = tabOn(PageControl5, "Tabrout", "Routing");
    Tabsplit = tabOn(PageControl5, "Tabsplit", "GW split");
    Tabloss = tabOn(PageControl5, "Tabloss", "Loss Model");
    Tabsal = tabOn(PageControl5, "Tabsal", "Salinity");

    buildRoutingTab();
    buildSplitTab();
    buildLossTab();
    // Routing, split and loss numbers are checked as they are typed; a set text is not.
    std::vector<QLineEdit*> checkedWhileTyping{Epar6, Epar7, Epar8, Etdelay, Ebasearea, Efacarea};
    checkedWhileTyping.insert(checkedWhileTyping.end(), EparSplit.begin(), EparSplit.end());
    checkedWhileTyping.insert(checkedWhileTyping.end(), EparLoss.begin(), EparLoss.end());
    for (QLineEdit* e : checkedWhileTyping)
        connectGuarded(e, &QLineEdit::textEdited, this, [e] { CheckEditNumber(editText(e), 1); });
    buildSalinityTab();
    buildIcons();
    BBldm = button("BBldm", "Accept Changes", QRect(180, 348, 104, 24), [this] { BBldmClick(); });
    connectGuarded(CBgroundwater1, &QCheckBox::clicked, this, [this] { CBgroundwater1Click(); });
    connectGuarded(CBrouting, &QCheckBox::clicked, this, [this] { CBroutingClick(); });
    connectGuarded(CBloss1, &QCheckBox::clicked, this, [this] { CBloss1Click(); });
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
}

void LossModifierPage::buildRoutingTab() {
    QWidget* r = Tabrout;
    Lpar6 = labelOn(r, "Lpar6", "Routing Factor 1 (RF1)", QRect(0, 8, 136, 18));
    Lpar7 = labelOn(r, "Lpar7", "Routing factor 2 (RF2)", QRect(0, 33, 136, 18));
    Lpar8 = labelOn(r, "Lpar8", "Routing factor 3 (RF3)", QRect(0, 58, 136, 18));
    Epar6 = editOn(r, "Epar6", "0", QRect(140, 2, 58, 22));
    Epar7 = editOn(r, "Epar7", "1", QRect(140, 27, 58, 22));
    Epar8 = editOn(r, "Epar8", "0", QRect(140, 52, 58, 22));
    Lupar6 = labelOn(r, "Lupar6", "Lupar6", QRect(200, 6, 38, 18));
    Lperday6 = labelOn(r, "Lperday6", "/day", QRect(240, 6, 30, 18));
    Lupar8 = labelOn(r, "Lupar8", "Lupar8", QRect(200, 56, 36, 18));
    Lperday8 = labelOn(r, "Lperday8", "/day", QRect(236, 56, 30, 18));
    labelOn(r, "Label37", "Time delay", QRect(107, 80, 70, 18));
    Etdelay = editOn(r, "Etdelay", "0", QRect(183, 76, 36, 22));
    labelOn(r, "Label300", "hours", QRect(222, 80, 40, 18));
    const char* routNames[] = {"CBrout1", "CBrout2", "CBrout3", "CBrout4"};
    const char* routTexts[] = {"No routing", "Store(t) = F1 x Outflow(t) ^ F2",
                               "Outflow(t) = F1 x (Store(t-1) + Inflow(t)) ^ F2", "Outflow calculated from FEVA file"};
    for (int i = 0; i < 4; ++i) {
        CBrout[static_cast<std::size_t>(i)] = checkOn(r, routNames[i], routTexts[i], QRect(4, 100 + i * 16, 265, 16));
        connectGuarded(CBrout[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i] { routingBoxClick(i); });
    }
    CBrout[0]->setChecked(true);
    Pfevain3 = new QWidget(r);
    Pfevain3->setObjectName("Pfevain3");
    Pfevain3->setGeometry(4, 166, 260, 51);
    auto* fevaButton = new QPushButton("Select FEVA file", Pfevain3);
    fevaButton->setObjectName("Bfevafile3");
    fevaButton->setGeometry(0, 0, 110, 22);
    connectGuarded(fevaButton, &QPushButton::clicked, this, [this] { Bfevafile3Click(); });
    Efevafile3 = editOn(Pfevain3, "Efevafile3", "none", QRect(0, 25, 250, 22));
}

void LossModifierPage::buildSplitTab() {
    QWidget* s = Tabsplit;
    const char* splitLabels[] = {"Lpar1", "Lpar2", "Lpar3", "Lpar4", "Lpar5"};
    const char* splitEdits[] = {"Epar1", "Epar2", "Epar3", "Epar4", "Epar5"};
    for (std::size_t i = 0; i < 5; ++i) {
        const int top = 5 + static_cast<int>(i) * 26;
        LparSplit[i] = labelOn(s, splitLabels[i], splitLabels[i], QRect(6, top + 4, 114, 18));
        EparSplit[i] = editOn(s, splitEdits[i], splitEdits[i], QRect(122, top, 70, 22));
    }
    labelOn(s, "Label378", "Automatic loss function", QRect(66, 134, 160, 18));
    labelOn(s, "Label12", "Base evaporation area", QRect(3, 158, 130, 18));
    Ebasearea = editOn(s, "Ebasearea", "0", QRect(135, 154, 58, 22));
    labelOn(s, "Label374", "hectares", QRect(197, 158, 60, 18));
    labelOn(s, "Label373", "Factor increase area", QRect(3, 184, 130, 18));
    Efacarea = editOn(s, "Efacarea", "0", QRect(135, 180, 52, 22));
    labelOn(s, "Label377", "m^2 per kl drain", QRect(190, 184, 80, 18));
}

void LossModifierPage::buildLossTab() {
    QWidget* l = Tabloss;
    const char* lossLabels[] = {"Lpar9", "Lpar10", "Lpar11", "Lpar12"};
    const char* lossEdits[] = {"Epar9", "Epar10", "Epar11", "Epar12"};
    const char* lossUnits[] = {"Lupar9", "Lupar10", "Lupar11", "Lupar12"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 6 + static_cast<int>(i) * 29;
        LparLoss[i] = labelOn(l, lossLabels[i], lossLabels[i], QRect(6, top + 4, 122, 18));
        EparLoss[i] = editOn(l, lossEdits[i], lossEdits[i], QRect(130, top, 66, 22));
        LuparLoss[i] = labelOn(l, lossUnits[i], lossUnits[i], QRect(200, top + 8, 32, 18));
    }
    Lperday9 = labelOn(l, "Lperday9", "/day", QRect(234, 16, 30, 18));
    Lperday12 = labelOn(l, "Lperday12", "/day", QRect(238, 100, 30, 18));
}

void LossModifierPage::buildSalinityTab() {
    QWidget* sal = Tabsal;
    RBldmsal1 = radioOn(sal, "RBldmsal1", "Pass through upstream salinity", QRect(21, 16, 240, 20));
    RBldmsal2 = radioOn(sal, "RBldmsal2", "log(Salinity) = F1 + F2 x log(Flow)", QRect(21, 39, 240, 20));
    RBldmsal3 = radioOn(sal, "RBldmsal3", "set salinities of the 3 storages", QRect(21, 62, 240, 20));
    RBldmsal1->setChecked(true);
    labelOn(sal, "LldmF1", "F1", QRect(24, 94, 20, 18));
    EldmF1 = editOn(sal, "EldmF1", "0", QRect(48, 92, 70, 22));
    labelOn(sal, "LldmF2", "F2", QRect(24, 122, 20, 18));
    EldmF2 = editOn(sal, "EldmF2", "0", QRect(48, 120, 70, 22));
    labelOn(sal, "LldmF3", "F3", QRect(24, 149, 20, 18));
    EldmF3 = editOn(sal, "EldmF3", "0", QRect(48, 147, 70, 22));
}

void LossModifierPage::buildIcons() {
    auto icon = [this](const char* name, const char* text, int left) {
        QLabel* picture = label(name, text, QRect(left, 318, 38, 28));
        picture->setFrameShape(QFrame::Box);
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    };
    Iiconsplit = icon("Iiconsplit", "split", 10);
    Iicondot = icon("Iicondot", "dot", 76);
    Iiconconf = icon("Iiconconf", "conf", 146);
    Iicongauge = icon("Iicongauge", "gauge", 210);
    RBiconsplit = radio("RBiconsplit", "", QRect(52, 324, 20, 20));
    RBicondot = radio("RBicondot", "", QRect(118, 324, 20, 20));
    RBiconconf = radio("RBiconconf", "", QRect(188, 324, 20, 20));
    RBicongauge = radio("RBicongauge", "", QRect(252, 324, 20, 20));
    RBicondot->setChecked(true);
}

void LossModifierPage::setRoutingFieldsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Epar6, Lpar6, Epar7, Lpar7, Epar8, Lpar8}) w->setEnabled(on);
}

void LossModifierPage::showLossTab() { setTabShown(PageControl5, Tabloss, CBloss1->isChecked()); }

void LossModifierPage::open() {
    if (!pageLinesPresent(editor_, nf::junction::minDailyLoss)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string& wordLine = lines.at(nf::junction::junctionFlags);
    const int word = wordLine.empty() ? 0 : TextToIntRounded(wordLine, 0);
    ParameterValues sal{}, rout{};
    SplitParameterLine(lines.at(nf::junction::salinity), sal);
    SplitParameterLine(lines.at(nf::junction::routing), rout);
    editor_.openPanel(*this);
    showSplitAndLossFields(lines);
    showSalinityAndRouting(lines, sal, rout);
    showJunctionFlags(lines, word);
}

void LossModifierPage::showSplitAndLossFields(const hm::TextLines& lines) {
    Iiconsplit->setEnabled(false);
    Iicondot->setEnabled(false);
    RBiconsplit->setEnabled(false);
    RBicondot->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Iicongauge, Iiconconf, RBicongauge, RBiconconf, Lperday6,
                                                      Lperday8, Lperday9, Lperday12, LuparLoss[1], LuparLoss[2]})
        w->hide();
    for (QWidget* t : {Tabsplit, Tabloss, Tabrout}) setTabShown(PageControl5, t, true);
    setTabShown(PageControl5, Tabsal, false);
    const char* splitCaptions[] = {"Recharge - Store1", "Recharge - Store2", "Discharge Index 1", "Discharge Index 2",
                                   "Discharge Index 3"};
    for (std::size_t i = 0; i < 5; ++i) {
        LparSplit[i]->setText(splitCaptions[i]);
        setEditText(EparSplit[i], lines.at(nf::junction::rechargeFraction1 + i));
    }
    setEditText(Ebasearea, lines.at(nf::junction::evapAreaBase));
    setEditText(Efacarea, lines.at(nf::junction::evapAreaFactor));
    const float conflow = editor_.unitFactors[kConflow];
    const char* lossCaptions[] = {"Base recharge BR", "Wetness reducing factor WF", "Store Draining decay factor k",
                                  "Min Daily Loss MR"};
    for (std::size_t i = 0; i < 4; ++i) LparLoss[i]->setText(lossCaptions[i]);
    setEditText(EparLoss[0], shown(lines.at(nf::junction::baseRecharge), 3, conflow));
    setEditText(EparLoss[1], lines.at(nf::junction::wetnessFactor));
    setEditText(EparLoss[2], lines.at(nf::junction::drainDecay));
    setEditText(EparLoss[3], shown(lines.at(nf::junction::minDailyLoss), 3, conflow));
    const QString flowUnit = qs(editor_.unitName(kDrainageFlow));
    for (QLabel* u : {LuparLoss[0], LuparLoss[3]}) {
        u->setText(flowUnit);
        u->show();
    }
    Lperday9->show();
    Lperday12->show();
    for (QCheckBox* b : CBrout) b->setChecked(false);
    setRoutingFieldsEnabled(true);
}

void LossModifierPage::showSalinityAndRouting(const hm::TextLines& lines, const ParameterValues& sal,
                                              const ParameterValues& rout) {
    const float conflow = editor_.unitFactors[kConflow];
    const QString flowUnit = qs(editor_.unitName(kDrainageFlow));
    const int salMode = static_cast<int>(static_cast<double>(sal[0]) + 0.001);
    shownSalinityMode_ = salMode;
    tickChoice({{RBldmsal1, 0}, {RBldmsal2, 1}, {RBldmsal3, 2}}, salMode);
    setEditText(EldmF1, cut3(sal[1]));
    setEditText(EldmF2, cut3(sal[2]));
    setEditText(EldmF3, cut3(sal[3]));

    const float rf1 = rout[1], rf2 = rout[2], rf3 = rout[3];
    setEditText(Epar7, cut3(rf2));
    setEditText(Etdelay, GeneralNumberText(std::min(rout[4], 23.0f)));
    setEditText(Efevafile3, lines.at(nf::head::fevaFile));
    const int method = static_cast<int>(static_cast<double>(rout[0]) + 0.001);
    if (method == 0 || method == 8) {
        setEditText(Epar6, cut3(rf1));
        setEditText(Epar8, cut3(rf3));
        setRoutingFieldsEnabled(false);
    } else if (method == 1 || method == 6) {
        Lpar6->setText("Routing Factor1 (RF1)");
        Lpar7->setText("Routing Factor2 (RF2)");
        Lpar8->setText("Routing Factor3 (RF3)");
        Lupar6->setVisible(method == 1);
        Lperday6->setVisible(method == 1);
        if (method == 1)
            setEditText(Epar6, FormatForDisplay(GeneralNumberText(rf1), 3, rf1Factor(conflow, rf2)));
        else
            setEditText(Epar6, cut3(rf1));
        setEditText(Epar8, FormatForDisplay(GeneralNumberText(rf3), 3, conflow));
    }
    Lupar6->setText(flowUnit);
    Lupar8->setText(flowUnit);
}

void LossModifierPage::showJunctionFlags(const hm::TextLines& lines, int word) {
    CBgroundwater1->setChecked(false);
    CBloss1->setChecked(false);
    CBrouting->setChecked(false);
    if (word & 2) {
        CBrouting->setChecked(true);
        PageControl5->setCurrentWidget(Tabrout);
        const int box = word & 8 ? 0 : word & 16 ? 1 : word & 32 ? 2 : word & 64 ? 3 : -1;
        if (box >= 0) CBrout[static_cast<std::size_t>(box)]->setChecked(true);
        Iiconsplit->setEnabled(false);
        RBiconsplit->setEnabled(false);
        Iicondot->setEnabled(true);
        RBicondot->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{Iicongauge, Iiconconf, RBicongauge, RBiconconf}) w->show();
        const std::string& choice = lines.at(nf::junction::iconChoice);
        (choice == "2" ? RBiconconf : choice == "3" ? RBicongauge : RBicondot)->setChecked(true);
    }
    shownWord_ = word;
    shownIconChoice_ = RBiconconf->isChecked() ? 2 : RBicongauge->isChecked() ? 3 : 1;
    if (word & 1) {
        RBiconsplit->setChecked(true);
        setTabShown(PageControl5, Tabsal, true);
        CBgroundwater1->setChecked(true);
        for (QCheckBox* b : CBrout) b->setChecked(false);
        CBrout[0]->setChecked(true);
        PageControl5->setCurrentWidget(Tabsplit);
        Iiconsplit->setEnabled(true);
        RBiconsplit->setEnabled(true);
        Iicondot->setEnabled(false);
        RBicondot->setEnabled(false);
    }
    if (word & 4) {
        CBloss1->setChecked(true);
        setTabShown(PageControl5, Tabsal, false);
    }
    showLossTab();
    if (CBrouting->isChecked()) {
        setTabShown(PageControl5, Tabrout, true);
        setTabShown(PageControl5, Tabsplit, false);
        PageControl5->setCurrentWidget(Tabrout);
    }
    if (CBgroundwater1->isChecked()) {
        setTabShown(PageControl5, Tabsplit, true);
        setTabShown(PageControl5, Tabrout, false);
        PageControl5->setCurrentWidget(Tabsplit);
    }
}

void LossModifierPage::CBgroundwater1Click() {
    CBrouting->setChecked(false);
    CBgroundwater1->setChecked(true);
    setTabShown(PageControl5, Tabrout, false);
    setTabShown(PageControl5, Tabsplit, true);
    PageControl5->setCurrentWidget(Tabsplit);
    showLossTab();
    Iiconsplit->setEnabled(true);
    RBiconsplit->setEnabled(true);
    Iicondot->setEnabled(false);
    RBicondot->setEnabled(false);
    RBiconsplit->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Iiconsplit, RBiconsplit, Iicondot, RBicondot}) w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Iicongauge, Iiconconf, RBicongauge, RBiconconf}) w->hide();
}

void LossModifierPage::CBroutingClick() {
    CBgroundwater1->setChecked(false);
    CBrouting->setChecked(true);
    setTabShown(PageControl5, Tabrout, true);
    setTabShown(PageControl5, Tabsplit, false);
    PageControl5->setCurrentWidget(Tabrout);
    showLossTab();
    for (QWidget* w : std::initializer_list<QWidget*>{Iiconsplit, Iicondot, Iiconconf, Iicongauge, RBiconsplit,
                                                      RBicondot, RBiconconf, RBicongauge})
        w->show();
    RBicondot->setChecked(true);
    RBiconsplit->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{RBicondot, RBicongauge, RBiconconf}) w->setEnabled(true);
}

void LossModifierPage::CBloss1Click() { showLossTab(); }

void LossModifierPage::routingBoxClick(int box) {
    for (QCheckBox* b : CBrout) b->setChecked(false);
    CBrout[static_cast<std::size_t>(box)]->setChecked(true);
    Pfevain3->setVisible(box == 3);
    setRoutingFieldsEnabled(box == 1 || box == 2);
    if (box == 1 || box == 2) {
        Lupar6->setVisible(box == 1);
        Lperday6->setVisible(box == 1);
    }
}

void LossModifierPage::Bfevafile3Click() {
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (!chosen.empty()) setEditText(Efevafile3, chosen);
}

void LossModifierPage::BBldmClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string& oldLine = draft.get(nf::junction::junctionFlags);
        const int oldWord = oldLine.empty() ? 1 : TextToIntRounded(oldLine, 1);
        int icon = -1;
        // A node that stays the kind it was opened as, with the icon choice it showed,
        // keeps its kind lines and icon as they are.
        const int iconChoice = RBiconconf->isChecked() ? 2 : RBicongauge->isChecked() ? 3 : 1;
        const bool keptSplitter = CBgroundwater1->isChecked() && (shownWord_ & 1);
        const bool keptRouting = CBrouting->isChecked() && (shownWord_ & 2) && !(shownWord_ & 1) &&
                                 iconChoice == shownIconChoice_;
        const bool kept = keptSplitter || keptRouting;
        if (!kept && CBgroundwater1->isChecked()) {
            draft.set(nf::head::typeCode, std::to_string(kTypeSplitter));
            draft.set(nf::head::iconCode, "18");
            draft.set(nf::head::keyword, "splitter");
            icon = 18;
        } else if (!kept && CBrouting->isChecked()) {
            draft.set(nf::head::typeCode, std::to_string(kTypeConfluence));
            draft.set(nf::head::keyword, "confluence");
            if (draft.get(nf::junction::iconChoice) == "0") {
                icon = 17;
            } else if (RBiconconf->isChecked()) {
                icon = 24;
                draft.set(nf::junction::iconChoice, "2");
            } else if (RBicongauge->isChecked()) {
                icon = 22;
                draft.set(nf::junction::iconChoice, "3");
            } else {
                icon = 17;
                draft.set(nf::junction::iconChoice, "1");
            }
            draft.set(nf::head::iconCode, std::to_string(icon));
        }
        const float conflow = editor_.unitFactors[kConflow];
        draft.set(nf::junction::baseRecharge, FormatForStore(fieldNumberText(EparLoss[0]), 2, conflow));
        draft.set(nf::junction::wetnessFactor, FormatDecimals(fieldNumberText(EparLoss[1]), 3));
        draft.set(nf::junction::drainDecay, FormatDecimals(fieldNumberText(EparLoss[2]), 3));
        draft.set(nf::junction::minDailyLoss, FormatForStore(fieldNumberText(EparLoss[3]), 3, conflow));
        const int splitDecimals[] = {3, 3, 5, 5, 5};
        for (std::size_t i = 0; i < 5; ++i) {
            std::string t = FormatDecimals(fieldNumberText(EparSplit[i]), splitDecimals[i]);
            draft.setEdit(EparSplit[i], t);
            draft.set(nf::junction::rechargeFraction1 + i, t);
        }
        std::string area = FormatDecimals(fieldAmountText(Ebasearea), 1);
        draft.setEdit(Ebasearea, area);
        draft.set(nf::junction::evapAreaBase, area);
        std::string factor = FormatDecimals(fieldNumberText(Efacarea), 3);
        draft.setEdit(Efacarea, factor);
        draft.set(nf::junction::evapAreaFactor, factor);
        const int salMode = tickedChoice({{RBldmsal1, 0}, {RBldmsal2, 1}, {RBldmsal3, 2}}, shownSalinityMode_);
        draft.set(nf::junction::salinity, hm::formatPrintf("%i,%0.3f,%0.3f,%0.3f:", salMode, fieldNumber(EldmF1),
                                                           fieldNumber(EldmF2), fieldNumber(EldmF3)));
        draft.set(nf::head::fevaFile, editText(Efevafile3));
        const int box = CBrout[0]->isChecked()   ? 0
                        : CBrout[1]->isChecked() ? 1
                        : CBrout[2]->isChecked() ? 2
                        : CBrout[3]->isChecked() ? 3
                                                 : -1;
        // The routing line is a routing node's: a splitter, or no routing box checked,
        // keeps it as it is.
        if (box >= 0 && CBrouting->isChecked()) {
            const float delay = static_cast<float>(fieldAmount(Etdelay));
            const std::string rf2Text = FormatDecimals(fieldNumberText(Epar7), 3);
            float rf2 = TextToFloatChecked(rf2Text, 0.0f);
            const bool tooSmall = rf2 < 0.01f;
            if (tooSmall) rf2 = 1.0f;
            draft.setEdit(Epar7, tooSmall ? std::string(1, '1') : rf2Text);
            static const int methods[] = {0, 1, 6, 8};
            float rf1 = static_cast<float>(fieldNumber(Epar6));
            float rf3 = static_cast<float>(fieldNumber(Epar8));
            if (box == 1)
                rf1 = TextToFloatChecked(FormatForStore(fieldNumberText(Epar6), 3, rf1Factor(conflow, rf2)), 0.0f);
            if (box == 2) rf1 = TextToFloatChecked(FormatDecimals(fieldNumberText(Epar6), 3), 0.0f);
            if (box == 1 || box == 2) rf3 = TextToFloatChecked(FormatForStore(fieldNumberText(Epar8), 3, conflow), 0.0f);
            draft.set(nf::junction::routing,
                      hm::formatPrintf("%i,%0.3f,%0.3f,%0.3f,%0.1f:", methods[box], static_cast<double>(rf1),
                                       static_cast<double>(rf2), static_cast<double>(rf3), static_cast<double>(delay)));
        }
        int word;
        if (CBgroundwater1->isChecked()) {
            word = 9;
        } else if (CBrouting->isChecked()) {
            word = 2;
            if (CBrout[0]->isChecked()) word += 8;
            if (CBrout[1]->isChecked()) word += 16;
            else if (CBrout[2]->isChecked()) word += 32;
            else if (CBrout[3]->isChecked()) word += 64;
        } else {
            // Neither node option: the stored word stays, the loss bit follows the box.
            word = oldWord & ~4;
        }
        if (CBloss1->isChecked()) word += 4;
        draft.set(nf::junction::junctionFlags, std::to_string(word));
        if (!editor_.commit(draft)) return;
        if (icon >= 0) {
            editor_.setOpenNodeIcon(icon);
            if (icon == 17 || icon == 22 || icon == 24) {
                RBicondot->setChecked(icon == 17);
                RBicongauge->setChecked(icon == 22);
                RBiconconf->setChecked(icon == 24);
            }
        }
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

void LossModifierPage::BitBtn1Click() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
