/*
 * Edits a junction node as either a splitter or a confluence with routing, with an optional loss
 * model on top. Opening decodes one flags word into ticks, tabs and enabled fields and records
 * what was shown. The click handlers use that record to decide whether a choice may be cleared
 * again, and applying uses it to leave unchanged lines alone. Applying gathers the node kind, the
 * options, the declared number fields and a newly built flags word in one draft, then commits it.
 * Order matters both ways, since later steps build on ticks and texts set by earlier ones.
 */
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

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Method 1's RF1 factor on this page: Conflow x Conflow x (1 / Conflow) ^ RF2.
float rf1Factor(float conflow, float rf2) { return conflow * RoutingRf1Factor(conflow, rf2); }

// The routing method of each routing box.
constexpr int kRoutingMethods[] = {0, 1, 6, 8};

// What the split and loss boxes are called (their captions on the page).
constexpr const char* kSplitCaptions[] = {"Recharge - Store1", "Recharge - Store2", "Discharge Index 1",
                                          "Discharge Index 2", "Discharge Index 3"};
// Matched by index with lossEdits, lossLabels and the line list in declareBoxes, so a change of
// order has to be made in all of them.
constexpr const char* kLossCaptions[] = {"Base recharge BR", "Wetness reducing factor WF",
                                         "Store Draining decay factor k", "Min Daily Loss MR"};

// A value of at least 0, of any size a project holds.
constexpr nf::QuantityBound kNotBelowZero{0.0, 1.0e15, ""};

}  // namespace

LossModifierPage::LossModifierPage(EditorContext& editor) : EditorPage(editor, "Panelldm", 289, 375) {
    label("Label5", "Loss Discharge Modifier", QRect(16, 8, 200, 20));
    closeButton = button("BitBtn1", "X", QRect(264, 6, 20, 20), [this] { closePage(); });
    // The topic is chosen when the button is pressed. That also lets the button be made before the
    // check box it asks about, which is created just below.
    button("BBrouthelp", "?", QRect(232, 6, 20, 20),
           [this] { editor_.ShowHelpTopic(groundwaterSplitCheck->isChecked() ? 64 : 65); });
    groundwaterSplitCheck = checkBox("CBgroundwater1", "Groundwater Split", QRect(10, 30, 130, 20));
    confluenceRoutingCheck = checkBox("CBrouting", "Confluence-Routing", QRect(143, 30, 140, 20));
    label("Label301", "option", QRect(40, 50, 40, 18));
    includeLossCheck = checkBox("CBloss1", "Include loss in node", QRect(80, 50, 180, 20));
    junctionTabs = new QTabWidget(this);
    junctionTabs->setObjectName("PageControl5");
    junctionTabs->setGeometry(6, 72, 275, 240);
    routingTab = tabOn(junctionTabs, "Tabrout", "Routing");
    splitTab = tabOn(junctionTabs, "Tabsplit", "GW split");
    lossModelTab = tabOn(junctionTabs, "Tabloss", "Loss Model");
    salinityTab = tabOn(junctionTabs, "Tabsal", "Salinity");

    // The tabs are built before the key checks and declareBoxes, because both take the edit
    // pointers that the build methods fill in.
    buildRoutingTab();
    buildSplitTab();
    buildLossTab();
    // Routing, split and loss numbers are checked as they are typed; a set text is not. The
    // delay and the area are never below 0.
    std::vector<QLineEdit*> numbers{routingFactor1Edit, routingFactor2Edit, routingFactor3Edit, areaFactorEdit};
    numbers.insert(numbers.end(), splitEdits.begin(), splitEdits.end());
    numbers.insert(numbers.end(), lossEdits.begin(), lossEdits.end());
    for (QLineEdit* e : numbers) editor_.keyCheck().watch(e, kNumberField);
    for (QLineEdit* e : {timeDelayEdit, baseEvapAreaEdit}) editor_.keyCheck().watch(e, kAmountField);
    buildSalinityTab();
    for (QLineEdit* e : {salinityF1Edit, salinityF2Edit, salinityF3Edit}) editor_.keyCheck().watch(e, kNumberField);
    buildIcons();
    declareBoxes();
    acceptButton = pageApply(button("BBldm", "Accept Changes", QRect(180, 348, 104, 24), [this] { applyLossModifier(); }));
    connectGuarded(groundwaterSplitCheck, &QCheckBox::clicked, this, [this] { chooseGroundwaterSplit(); });
    connectGuarded(confluenceRoutingCheck, &QCheckBox::clicked, this, [this] { chooseConfluenceRouting(); });
    connectGuarded(includeLossCheck, &QCheckBox::clicked, this, [this] { toggleLossModel(); });
    // Kept as a replaceable function, so the choice of a file can be made without the dialog. Qt
    // returns an empty name when the dialog is cancelled, which pickFevaFile takes as no change.
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
}

// Ties the edits to the node lines they show and write. This runs once, while units, ticks and the
// open node change later, so whatever depends on those is passed as a function.
void LossModifierPage::declareBoxes() {
    namespace j = nf::junction;
    const nf::NodeLine* splitLines[] = {&j::rechargeFraction1, &j::rechargeFraction2, &j::dischargeIndex1,
                                        &j::dischargeIndex2, &j::dischargeIndex3};
    // Edit, caption and line are paired by index: splitEdits[2] is "Discharge Index 1" and goes to
    // dischargeIndex1.
    for (std::size_t i = 0; i < 5; ++i) editor_.declareBox(nodeBox(splitEdits[i], kSplitCaptions[i], *splitLines[i]));
    editor_.declareBox(nodeBox(baseEvapAreaEdit, "Base evaporation area", j::evapAreaBase).within(kNotBelowZero));
    editor_.declareBox(nodeBox(areaFactorEdit, "Factor increase area", j::evapAreaFactor));
    const nf::NodeLine* lossLines[] = {&j::baseRecharge, &j::wetnessFactor, &j::drainDecay, &j::minDailyLoss};
    for (std::size_t i = 0; i < 4; ++i) {
        BoxDeclaration d = nodeBox(lossEdits[i], kLossCaptions[i], *lossLines[i]);
        // The recharge and the least loss are flows a day, shown in the flow unit.
        if (i == 0 || i == 3) d.inUnit(editor_, kConflow).shownWith(3);
        editor_.declareBox(std::move(d));
    }
    QLineEdit* salinityEdits[] = {salinityF1Edit, salinityF2Edit, salinityF3Edit};
    const char* salinityCaptions[] = {"F1", "F2", "F3"};
    // Field 0 of the salinity line is the mode, written by writeSalinityAndRouting, so F1 to F3
    // are fields 1 to 3.
    for (std::size_t i = 0; i < 3; ++i)
        editor_.declareBox(nodeBox(salinityEdits[i], salinityCaptions[i], j::salinity, i + 1).shownWith(3));
    // The routing line is a routing node's with a method ticked: a splitter keeps it.
    const auto routes = [this] { return confluenceRoutingCheck->isChecked() && checkedRoutingBox() >= 0; };
    // The factor for RF1 depends on the method and, for method 1, on RF2 as stored in the open
    // node's line, not as typed. By the formula given at rf1Factor, an RF2 of 1 makes it the flow
    // factor itself and an RF2 of 2 makes it 1.
    const auto rf1 = [this] {
        if (routingMethod() != 1) return 1.0;
        return static_cast<double>(rf1Factor(editor_.unitFactors[kConflow], storedRoutingValue(2)));
    };
    // RF3 is converted with the flow factor for methods 1 and 6; for the others the stored number
    // is shown as it is.
    const auto rf3 = [this] {
        const int method = routingMethod();
        return method == 1 || method == 6 ? DecimalFactor(editor_.unitFactors[kConflow]) : 1.0;
    };
    // On the routing line field 0 is the method, fields 1 to 3 are RF1 to RF3 and field 4 is the
    // delay. The routes condition on all of these boxes makes them written together or not at all.
    editor_.declareBox(
        nodeBox(routingFactor1Edit, "Routing Factor1 (RF1)", j::routing, 1).inFactor(rf1).shownWith(3).writtenWhen(routes));
    editor_.declareBox(nodeBox(routingFactor2Edit, "Routing Factor2 (RF2)", j::routing, 2).shownWith(3).writtenWhen(routes));
    editor_.declareBox(
        nodeBox(routingFactor3Edit, "Routing Factor3 (RF3)", j::routing, 3).inFactor(rf3).shownWith(3).writtenWhen(routes));
    editor_.declareBox(
        nodeBox(timeDelayEdit, "Time delay", j::routing, 4).within(kNotBelowZero).writtenWhen(routes));
    editor_.declareBox(nodeBox(fevaFileEdit, "FEVA file", nf::head::fevaFile).text());
}

// Reads the open node's lines and not a draft, so during an apply it still gives the value from
// before the edit. The values start as zeros; field must lie within ParameterValues.
float LossModifierPage::storedRoutingValue(std::size_t field) const {
    ParameterValues v{};
    SplitParameterLine(editor_.nodeFileLines.at(nf::junction::routing), v);
    return v[field];
}

// A ticked box wins over the stored line, so unit conversion follows the user's choice at once.
int LossModifierPage::routingMethod() const {
    const int box = checkedRoutingBox();
    if (box >= 0) return kRoutingMethods[box];
    // The small addition keeps a float just under a whole number from being cut to the one below:
    // 5.9995 becomes 6.0005 and gives 6.
    return static_cast<int>(static_cast<double>(storedRoutingValue(0)) + 0.001);
}

void LossModifierPage::buildRoutingTab() {
    QWidget* r = routingTab;
    routingFactor1Label = labelOn(r, "Lpar6", "Routing Factor 1 (RF1)", QRect(0, 8, 136, 18));
    routingFactor2Label = labelOn(r, "Lpar7", "Routing factor 2 (RF2)", QRect(0, 33, 136, 18));
    routingFactor3Label = labelOn(r, "Lpar8", "Routing factor 3 (RF3)", QRect(0, 58, 136, 18));
    routingFactor1Edit = editOn(r, "Epar6", "0", QRect(140, 2, 58, 22));
    routingFactor2Edit = editOn(r, "Epar7", "1", QRect(140, 27, 58, 22));
    routingFactor3Edit = editOn(r, "Epar8", "0", QRect(140, 52, 58, 22));
    routingFactor1UnitLabel = labelOn(r, "Lupar6", "Lupar6", QRect(200, 6, 38, 18));
    routingFactor1PerDayLabel = labelOn(r, "Lperday6", "/day", QRect(240, 6, 30, 18));
    routingFactor3UnitLabel = labelOn(r, "Lupar8", "Lupar8", QRect(200, 56, 36, 18));
    routingFactor3PerDayLabel = labelOn(r, "Lperday8", "/day", QRect(236, 56, 30, 18));
    labelOn(r, "Label37", "Time delay", QRect(107, 80, 70, 18));
    timeDelayEdit = editOn(r, "Etdelay", "0", QRect(183, 76, 36, 22));
    labelOn(r, "Label300", "hours", QRect(222, 80, 40, 18));
    const char* boxNames[] = {"CBrout1", "CBrout2", "CBrout3", "CBrout4"};
    const char* boxTexts[] = {"No routing", "Store(t) = F1 x Outflow(t) ^ F2",
                              "Outflow(t) = F1 x (Store(t-1) + Inflow(t)) ^ F2", "Outflow calculated from FEVA file"};
    for (int i = 0; i < 4; ++i) {
        // The index i is also the index into kRoutingMethods, so the third box stands for method
        // 6. The click handler passes this index on, not the method number.
        routingMethodChecks[static_cast<std::size_t>(i)] =
            checkOn(r, boxNames[i], boxTexts[i], QRect(4, 100 + i * 16, 265, 16));
        connectGuarded(routingMethodChecks[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                       [this, i] { chooseRoutingMethod(i); });
    }
    // A starting tick; showSplitAndLossFields clears it each time a node is opened.
    routingMethodChecks[0]->setChecked(true);
    // The button and the file name share this panel, so hiding the panel hides both.
    fevaFilePanel = new QWidget(r);
    fevaFilePanel->setObjectName("Pfevain3");
    fevaFilePanel->setGeometry(4, 166, 260, 51);
    auto* fevaButton = new QPushButton("Select FEVA file", fevaFilePanel);
    fevaButton->setObjectName("Bfevafile3");
    fevaButton->setGeometry(0, 0, 110, 22);
    connectGuarded(fevaButton, &QPushButton::clicked, this, [this] { pickFevaFile(); });
    fevaFileEdit = editOn(fevaFilePanel, "Efevafile3", "none", QRect(0, 25, 250, 22));
}

// Labels and edits are made with their object names as text. The captions come from kSplitCaptions
// and the values from the declared boxes when a node is opened.
void LossModifierPage::buildSplitTab() {
    QWidget* s = splitTab;
    const char* labelNames[] = {"Lpar1", "Lpar2", "Lpar3", "Lpar4", "Lpar5"};
    const char* editNames[] = {"Epar1", "Epar2", "Epar3", "Epar4", "Epar5"};
    for (std::size_t i = 0; i < 5; ++i) {
        // Rows are 26 apart: the fifth starts at 5 + 4 * 26 = 109 and ends at 131, just above the
        // heading at 134. A further row would run into it.
        const int top = 5 + static_cast<int>(i) * 26;
        splitLabels[i] = labelOn(s, labelNames[i], labelNames[i], QRect(6, top + 4, 114, 18));
        splitEdits[i] = editOn(s, editNames[i], editNames[i], QRect(122, top, 70, 22));
    }
    labelOn(s, "Label378", "Automatic loss function", QRect(66, 134, 160, 18));
    labelOn(s, "Label12", "Base evaporation area", QRect(3, 158, 130, 18));
    baseEvapAreaEdit = editOn(s, "Ebasearea", "0", QRect(135, 154, 58, 22));
    labelOn(s, "Label374", "hectares", QRect(197, 158, 60, 18));
    labelOn(s, "Label373", "Factor increase area", QRect(3, 184, 130, 18));
    areaFactorEdit = editOn(s, "Efacarea", "0", QRect(135, 180, 52, 22));
    labelOn(s, "Label377", "m^2 per kl drain", QRect(190, 184, 80, 18));
}

void LossModifierPage::buildLossTab() {
    QWidget* l = lossModelTab;
    const char* labelNames[] = {"Lpar9", "Lpar10", "Lpar11", "Lpar12"};
    const char* editNames[] = {"Epar9", "Epar10", "Epar11", "Epar12"};
    const char* unitNames[] = {"Lupar9", "Lupar10", "Lupar11", "Lupar12"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 6 + static_cast<int>(i) * 29;
        lossLabels[i] = labelOn(l, labelNames[i], labelNames[i], QRect(6, top + 4, 122, 18));
        lossEdits[i] = editOn(l, editNames[i], editNames[i], QRect(130, top, 66, 22));
        lossUnitLabels[i] = labelOn(l, unitNames[i], unitNames[i], QRect(200, top + 8, 32, 18));
    }
    // The two "/day" labels stand beside the first and last rows, at tops 6 and 93, which are the
    // two values shown in the flow unit.
    baseRechargePerDayLabel = labelOn(l, "Lperday9", "/day", QRect(234, 16, 30, 18));
    minLossPerDayLabel = labelOn(l, "Lperday12", "/day", QRect(238, 100, 30, 18));
}

// These radio buttons have the tab as their parent and the icon radios have the page. Qt makes
// radio buttons exclusive among siblings, so the two groups do not clear each other.
void LossModifierPage::buildSalinityTab() {
    QWidget* sal = salinityTab;
    passSalinityRadio = radioOn(sal, "RBldmsal1", "Pass through upstream salinity", QRect(21, 16, 240, 20));
    flowSalinityRadio = radioOn(sal, "RBldmsal2", "log(Salinity) = F1 + F2 x log(Flow)", QRect(21, 39, 240, 20));
    storageSalinityRadio = radioOn(sal, "RBldmsal3", "set salinities of the 3 storages", QRect(21, 62, 240, 20));
    passSalinityRadio->setChecked(true);
    labelOn(sal, "LldmF1", "F1", QRect(24, 94, 20, 18));
    salinityF1Edit = editOn(sal, "EldmF1", "0", QRect(48, 92, 70, 22));
    labelOn(sal, "LldmF2", "F2", QRect(24, 122, 20, 18));
    salinityF2Edit = editOn(sal, "EldmF2", "0", QRect(48, 120, 70, 22));
    labelOn(sal, "LldmF3", "F3", QRect(24, 149, 20, 18));
    salinityF3Edit = editOn(sal, "EldmF3", "0", QRect(48, 147, 70, 22));
}

void LossModifierPage::buildIcons() {
    auto icon = [this](const char* name, const char* text, int left) {
        QLabel* picture = label(name, text, QRect(left, 318, 38, 28));
        picture->setFrameShape(QFrame::Box);
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    };
    splitIconLabel = icon("Iiconsplit", "split", 10);
    dotIconLabel = icon("Iicondot", "dot", 76);
    confluenceIconLabel = icon("Iiconconf", "conf", 146);
    gaugeIconLabel = icon("Iicongauge", "gauge", 210);
    // The four icon radios form one exclusive group, although the splitter icon and the three
    // confluence icons belong to different node kinds. Ticking the splitter icon therefore clears
    // the confluence choice.
    splitIconRadio = radio("RBiconsplit", "", QRect(52, 324, 20, 20));
    dotIconRadio = radio("RBicondot", "", QRect(118, 324, 20, 20));
    confluenceIconRadio = radio("RBiconconf", "", QRect(188, 324, 20, 20));
    gaugeIconRadio = radio("RBicongauge", "", QRect(252, 324, 20, 20));
    dotIconRadio->setChecked(true);
}

// Covers the three factors with their labels. The time delay is left out because it follows
// another rule, so callers set it themselves.
void LossModifierPage::setRoutingFieldsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{routingFactor1Edit, routingFactor1Label, routingFactor2Edit,
                                                      routingFactor2Label, routingFactor3Edit, routingFactor3Label})
        w->setEnabled(on);
}

void LossModifierPage::showLossTab() { setTabShown(junctionTabs, lossModelTab, includeLossCheck->isChecked()); }

// Fills the page from the open node, and returns before anything is shown if the needed lines are
// not there. The first helper resets what the last node left, the second shows salinity and
// routing details, and the third applies the flags word and overrides enabled states set before
// it.
void LossModifierPage::open() {
    if (!pageLinesPresent(editor_, nf::junction::minDailyLoss)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string& wordLine = lines.at(nf::junction::junctionFlags);
    // An empty flags line counts as 0, which shows neither node option.
    const int word = wordLine.empty() ? 0 : TextToIntRounded(wordLine, 0);
    ParameterValues sal{}, rout{};
    SplitParameterLine(lines.at(nf::junction::salinity), sal);
    SplitParameterLine(lines.at(nf::junction::routing), rout);
    editor_.openPanel(*this);
    showSplitAndLossFields();
    showSalinityAndRouting(sal, rout);
    showJunctionFlags(lines, word);
    // The boxes are filled once the routing box ticked gives the unit RF1 and RF3 show in.
    editor_.showDeclaredBoxes(*this);
}

// Puts the page into a neutral state: icons disabled or hidden, routing ticks cleared, and every
// tab but salinity shown. The later steps of open() only add to this, so nothing of the previous
// node shows through.
void LossModifierPage::showSplitAndLossFields() {
    splitIconLabel->setEnabled(false);
    dotIconLabel->setEnabled(false);
    splitIconRadio->setEnabled(false);
    dotIconRadio->setEnabled(false);
    // The two "/day" labels of the loss tab are in this list as well and are shown again further
    // down, next to their unit labels.
    for (QWidget* w :
         std::initializer_list<QWidget*>{gaugeIconLabel, confluenceIconLabel, gaugeIconRadio, confluenceIconRadio,
                                         routingFactor1PerDayLabel, routingFactor3PerDayLabel, baseRechargePerDayLabel,
                                         minLossPerDayLabel, lossUnitLabels[1], lossUnitLabels[2]})
        w->hide();
    for (QWidget* t : {splitTab, lossModelTab, routingTab}) setTabShown(junctionTabs, t, true);
    setTabShown(junctionTabs, salinityTab, false);
    for (std::size_t i = 0; i < 5; ++i) splitLabels[i]->setText(kSplitCaptions[i]);
    for (std::size_t i = 0; i < 4; ++i) lossLabels[i]->setText(kLossCaptions[i]);
    const QString flowUnit = qs(editor_.unitName(kDrainageFlow));
    for (QLabel* u : {lossUnitLabels[0], lossUnitLabels[3]}) {
        u->setText(flowUnit);
        u->show();
    }
    baseRechargePerDayLabel->show();
    minLossPerDayLabel->show();
    // The ticks must be cleared here because showJunctionFlags sets one only when the flags word
    // names a method.
    for (QCheckBox* b : routingMethodChecks) b->setChecked(false);
    setRoutingFieldsEnabled(true);
}

void LossModifierPage::showSalinityAndRouting(const ParameterValues& sal, const ParameterValues& rout) {
    const QString flowUnit = qs(editor_.unitName(kDrainageFlow));
    const int salMode = static_cast<int>(static_cast<double>(sal[0]) + 0.001);
    // Remembered so that a mode with no radio of its own can be given back by tickedChoice and
    // kept when applying.
    shownSalinityMode_ = salMode;
    tickChoice({{passSalinityRadio, 0}, {flowSalinityRadio, 1}, {storageSalinityRadio, 2}}, salMode);
    // The method number on the routing line decides captions and units here; which routing box is
    // ticked comes from the flags word in showJunctionFlags.
    const int method = static_cast<int>(static_cast<double>(rout[0]) + 0.001);
    if (method == 0 || method == 8) {
        setRoutingFieldsEnabled(false);
    } else if (method == 1 || method == 6) {
        routingFactor1Label->setText("Routing Factor1 (RF1)");
        routingFactor2Label->setText("Routing Factor2 (RF2)");
        routingFactor3Label->setText("Routing Factor3 (RF3)");
        routingFactor1UnitLabel->setVisible(method == 1);
        routingFactor1PerDayLabel->setVisible(method == 1);
    }
    routingFactor1UnitLabel->setText(flowUnit);
    routingFactor3UnitLabel->setText(flowUnit);
}

// Decodes the flags word: bit 1 is the groundwater split, 2 confluence routing, 4 the loss model,
// and 8, 16, 32 and 64 the four routing boxes. A word of 22 = 2 + 4 + 16 shows a confluence with
// losses and the second routing box, method 1. The end of the method records the state shown.
void LossModifierPage::showJunctionFlags(const hm::TextLines& lines, int word) {
    groundwaterSplitCheck->setChecked(false);
    includeLossCheck->setChecked(false);
    confluenceRoutingCheck->setChecked(false);
    if (word & 2) {
        confluenceRoutingCheck->setChecked(true);
        junctionTabs->setCurrentWidget(routingTab);
        // The lowest routing bit wins if several are set: 50 = 2 + 16 + 32 ticks box 1. With none
        // set no box is ticked, which chooseRoutingMethod later respects.
        const int box = word & 8 ? 0 : word & 16 ? 1 : word & 32 ? 2 : word & 64 ? 3 : -1;
        if (box >= 0) routingMethodChecks[static_cast<std::size_t>(box)]->setChecked(true);
        splitIconLabel->setEnabled(false);
        splitIconRadio->setEnabled(false);
        dotIconLabel->setEnabled(true);
        dotIconRadio->setEnabled(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{gaugeIconLabel, confluenceIconLabel, gaugeIconRadio, confluenceIconRadio})
            w->show();
        // Choice "2" is the confluence icon and "3" the gauge; any other text, an empty one
        // included, shows the dot.
        const std::string& choice = lines.at(nf::junction::iconChoice);
        (choice == "2" ? confluenceIconRadio : choice == "3" ? gaugeIconRadio : dotIconRadio)->setChecked(true);
    }
    // An apply writes the routing line only for a routing node with a method ticked: until
    // then its fields take no typing, so that no edit of them is lost.
    const int box = checkedRoutingBox();
    const bool routed = confluenceRoutingCheck->isChecked();
    setRoutingFieldsEnabled(routed && (box == 1 || box == 2));
    timeDelayEdit->setEnabled(routed && box >= 0);
    shownWord_ = word;
    // Taken before the splitter branch below ticks its own icon, which would clear the confluence
    // and gauge radios. writeKindLines compares it for nodes that were opened as a confluence.
    shownIconChoice_ = confluenceIconRadio->isChecked() ? 2 : gaugeIconRadio->isChecked() ? 3 : 1;
    if (word & 1) {
        splitIconRadio->setChecked(true);
        setTabShown(junctionTabs, salinityTab, true);
        groundwaterSplitCheck->setChecked(true);
        // A splitter shows "No routing" ticked, in line with junctionWord, which gives a splitter
        // the word 9 = 1 + 8.
        for (QCheckBox* b : routingMethodChecks) b->setChecked(false);
        routingMethodChecks[0]->setChecked(true);
        junctionTabs->setCurrentWidget(splitTab);
        splitIconLabel->setEnabled(true);
        splitIconRadio->setEnabled(true);
        dotIconLabel->setEnabled(false);
        dotIconRadio->setEnabled(false);
    }
    // Runs after the splitter branch, so a splitter with losses ends up without the salinity tab.
    if (word & 4) {
        includeLossCheck->setChecked(true);
        setTabShown(junctionTabs, salinityTab, false);
    }
    showLossTab();
    if (confluenceRoutingCheck->isChecked()) {
        setTabShown(junctionTabs, routingTab, true);
        setTabShown(junctionTabs, splitTab, false);
        junctionTabs->setCurrentWidget(routingTab);
    }
    // Placed after the confluence block, so if the word has both option bits the split tab is the
    // one left in front.
    if (groundwaterSplitCheck->isChecked()) {
        setTabShown(junctionTabs, splitTab, true);
        setTabShown(junctionTabs, routingTab, false);
        junctionTabs->setCurrentWidget(splitTab);
    }
    // What is recorded from here on is what the click handlers return to when a choice is cleared
    // again. It is taken last, once ticks, tabs and icons have settled.
    shownIconRadio_ = nullptr;
    for (QRadioButton* r : {splitIconRadio, dotIconRadio, confluenceIconRadio, gaugeIconRadio})
        if (r->isChecked()) shownIconRadio_ = r;
    shownTab_ = junctionTabs->currentWidget();
    shownRoutingBox_ = checkedRoutingBox();
    // Emptied first, or the entries of earlier nodes would pile up. The look is read with
    // isHidden, since a widget on a tab that is not in front would count as not visible.
    shownRoutingLook_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{fevaFilePanel, routingFactor1UnitLabel, routingFactor1PerDayLabel})
        shownRoutingLook_.emplace_back(w, !w->isHidden());
}

// Brings back the look open() gave a node with neither option: both tabs, the tab then in front,
// and the splitter and dot icons shown but disabled.
void LossModifierPage::showNeitherOption() {
    groundwaterSplitCheck->setChecked(false);
    confluenceRoutingCheck->setChecked(false);
    setTabShown(junctionTabs, routingTab, true);
    setTabShown(junctionTabs, splitTab, true);
    showLossTab();
    if (shownTab_) junctionTabs->setCurrentWidget(shownTab_);
    for (QWidget* w : std::initializer_list<QWidget*>{splitIconLabel, dotIconLabel, splitIconRadio, dotIconRadio}) {
        w->show();
        w->setEnabled(false);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{gaugeIconLabel, confluenceIconLabel, gaugeIconRadio, confluenceIconRadio})
        w->hide();
    // A click cannot leave an exclusive group without a tick, so the radio ticked on opening is
    // ticked again.
    if (shownIconRadio_) shownIconRadio_->setChecked(true);
}

// Qt flips the box before this runs, so an unticked box here means the user has just cleared it.
// With shownWord_ 4 neither option bit is set and clearing is allowed; with shownWord_ 2 the test
// fails and the box is ticked again below.
void LossModifierPage::chooseGroundwaterSplit() {
    // The two node options are one choice: ticking one clears the other. On a junction shown
    // with neither, clearing the one ticked shows neither again; on one shown with an option,
    // one stays ticked.
    if (!groundwaterSplitCheck->isChecked() && !(shownWord_ & 3)) {
        showNeitherOption();
        return;
    }
    confluenceRoutingCheck->setChecked(false);
    groundwaterSplitCheck->setChecked(true);
    // Hides the other option's tab and shows this one before bringing it to the front, as a hidden
    // tab cannot serve as the current one.
    setTabShown(junctionTabs, routingTab, false);
    setTabShown(junctionTabs, splitTab, true);
    junctionTabs->setCurrentWidget(splitTab);
    showLossTab();
    splitIconLabel->setEnabled(true);
    splitIconRadio->setEnabled(true);
    dotIconLabel->setEnabled(false);
    dotIconRadio->setEnabled(false);
    splitIconRadio->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{splitIconLabel, splitIconRadio, dotIconLabel, dotIconRadio})
        w->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{gaugeIconLabel, confluenceIconLabel, gaugeIconRadio, confluenceIconRadio})
        w->hide();
}

// The counterpart of chooseGroundwaterSplit, with the same rule for clearing. It leaves the
// routing ticks and fields alone: on a node shown without a method the fields stay disabled until
// chooseRoutingMethod runs.
void LossModifierPage::chooseConfluenceRouting() {
    if (!confluenceRoutingCheck->isChecked() && !(shownWord_ & 3)) {
        showNeitherOption();
        return;
    }
    groundwaterSplitCheck->setChecked(false);
    confluenceRoutingCheck->setChecked(true);
    setTabShown(junctionTabs, routingTab, true);
    setTabShown(junctionTabs, splitTab, false);
    junctionTabs->setCurrentWidget(routingTab);
    showLossTab();
    for (QWidget* w :
         std::initializer_list<QWidget*>{splitIconLabel, dotIconLabel, confluenceIconLabel, gaugeIconLabel,
                                         splitIconRadio, dotIconRadio, confluenceIconRadio, gaugeIconRadio})
        w->show();
    // A newly chosen confluence starts with the dot icon. This tick also clears the splitter icon,
    // which is disabled next.
    dotIconRadio->setChecked(true);
    splitIconRadio->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{dotIconRadio, gaugeIconRadio, confluenceIconRadio})
        w->setEnabled(true);
}

// Changes the view alone: the loss numbers keep their texts when the tab is hidden, and the loss
// bit is worked out from the check box in junctionWord.
void LossModifierPage::toggleLossModel() { showLossTab(); }

// Takes the box index from 0 to 3, not the method number; kRoutingMethods translates it when the
// line is written.
void LossModifierPage::chooseRoutingMethod(int box) {
    // One method at most: ticking one clears the others. On a page shown with none, clearing
    // the one ticked leaves none, as shown; on one shown with a method, one stays ticked.
    if (!routingMethodChecks[static_cast<std::size_t>(box)]->isChecked() && shownRoutingBox_ < 0) {
        setRoutingFieldsEnabled(false);
        timeDelayEdit->setEnabled(false);
        // Restores the file panel and the RF1 unit labels to what open() recorded, since an
        // earlier click may have changed them.
        for (const auto& [w, shown] : shownRoutingLook_) w->setVisible(shown);
        return;
    }
    for (QCheckBox* b : routingMethodChecks) b->setChecked(false);
    routingMethodChecks[static_cast<std::size_t>(box)]->setChecked(true);
    // The file panel belongs to the FEVA box, and the three factors to the two formula boxes, so
    // at most one of these groups can be used at a time.
    fevaFilePanel->setVisible(box == 3);
    setRoutingFieldsEnabled(box == 1 || box == 2);
    // The delay is open to typing for all four boxes, "No routing" included, because a ticked box
    // is what lets the routing line be written.
    timeDelayEdit->setEnabled(true);
    if (box == 1 || box == 2) {
        routingFactor1UnitLabel->setVisible(box == 1);
        routingFactor1PerDayLabel->setVisible(box == 1);
    }
}

void LossModifierPage::pickFevaFile() {
    // An unset chooser is treated like a cancelled one: the name stays as it is.
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (!chosen.empty()) setEditText(fevaFileEdit, chosen);
}

// Builds the whole change in a draft and commits it once. The FEVA table is looked for before the
// draft is made, and the icon and the notice to the project follow only after a successful commit.
void LossModifierPage::applyLossModifier() {
    editor_.runApply(*this, [this] {
        // A confluence routing from a FEVA table reads the table the file box names, where the
        // run looks for it.
        if (confluenceRoutingCheck->isChecked() && routingMethodChecks[3]->isChecked())
            refuseFevaTableFoundNowhere(editor_.projectFolder(), editText(fevaFileEdit),
                                        bytes(routingMethodChecks[3]->text()));
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string& oldLine = draft.get(nf::junction::junctionFlags);
        const int oldWord = oldLine.empty() ? 1 : TextToIntRounded(oldLine, 1);
        const int icon = writeKindLines(draft);
        // Has to run before writeDeclaredBoxes: it may correct the RF2 text, which is then written
        // from the edit, and it puts the method into the line that receives the factors.
        writeSalinityAndRouting(draft);
        editor_.writeDeclaredBoxes(*this, draft);
        draft.set(nf::junction::junctionFlags, std::to_string(junctionWord(oldWord)));
        if (!editor_.commit(draft)) return;
        // -1 means the kind lines were kept, so the icon on the map stays too.
        if (icon >= 0) {
            editor_.setOpenNodeIcon(icon);
            // The icon written can differ from the radio ticked, as with a stored choice of 0,
            // which gives 17 whatever was ticked. The radios are brought into line with it. The
            // splitter's 18 has no part in this.
            if (icon == 17 || icon == 22 || icon == 24) {
                dotIconRadio->setChecked(icon == 17);
                gaugeIconRadio->setChecked(icon == 22);
                confluenceIconRadio->setChecked(icon == 24);
            }
        }
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

// Writes type, keyword and icon when the node changes kind or icon, and returns the icon code, or
// -1 if nothing was written. Example: a node opened with word 18 and the dot, now with the gauge
// ticked, gets icon choice "3" and icon code 22.
int LossModifierPage::writeKindLines(ApplyDraft& draft) const {
    // A node that stays the kind it was opened as, with the icon choice it showed, keeps
    // its kind lines and icon as they are.
    const int iconChoice = confluenceIconRadio->isChecked() ? 2 : gaugeIconRadio->isChecked() ? 3 : 1;
    const bool keptSplitter = groundwaterSplitCheck->isChecked() && (shownWord_ & 1);
    // A word with both option bits was opened as a splitter, so it does not count as a kept
    // confluence and its kind lines are written anew.
    const bool keptRouting =
        confluenceRoutingCheck->isChecked() && (shownWord_ & 2) && !(shownWord_ & 1) && iconChoice == shownIconChoice_;
    if (keptSplitter || keptRouting) return -1;
    if (groundwaterSplitCheck->isChecked()) {
        draft.set(nf::head::typeCode, std::to_string(kTypeSplitter));
        draft.set(nf::head::iconCode, "18");
        draft.set(nf::head::keyword, "splitter");
        return 18;
    }
    // With neither option ticked there is no kind to write, and the node keeps the one it has.
    if (!confluenceRoutingCheck->isChecked()) return -1;
    draft.set(nf::head::typeCode, std::to_string(kTypeConfluence));
    draft.set(nf::head::keyword, "confluence");
    // A stored icon choice of 0 stays, with the dot icon.
    int icon = 17;
    if (draft.get(nf::junction::iconChoice) != "0") {
        icon = iconChoice == 2 ? 24 : iconChoice == 3 ? 22 : 17;
        draft.set(nf::junction::iconChoice, std::to_string(iconChoice));
    }
    draft.set(nf::head::iconCode, std::to_string(icon));
    return icon;
}

// Returns the index of the first ticked box, or -1 for none. Callers must test for -1 before using
// it as an index into kRoutingMethods.
int LossModifierPage::checkedRoutingBox() const {
    for (std::size_t b = 0; b < routingMethodChecks.size(); ++b)
        if (routingMethodChecks[b]->isChecked()) return static_cast<int>(b);
    return -1;
}

// Writes the mode and method fields, each into the existing line so that its other fields stay. A
// field that already holds the wanted value is not rewritten, which keeps the text of the line as
// it was.
void LossModifierPage::writeSalinityAndRouting(ApplyDraft& draft) {
    // The options of the salinity and routing lines; their values are the declared boxes'.
    const BoxField salinityOption{BoxFile::Node, nf::junction::salinity, 0, {}, &nf::junction::salinity};
    // The last argument is the mode found on opening, given back when no radio is ticked, so an
    // unlisted mode compares equal below and stays.
    const int salMode =
        tickedChoice({{passSalinityRadio, 0}, {flowSalinityRadio, 1}, {storageSalinityRadio, 2}}, shownSalinityMode_);
    if (salMode != shownSalinityMode_)
        draft.setWhole(nf::junction::salinity,
                       WithBoxField(draft.get(nf::junction::salinity), salinityOption, std::to_string(salMode)));
    const int box = checkedRoutingBox();
    // The routing line is a routing node's: a splitter, or no routing box checked, keeps it
    // as it is.
    if (box < 0 || !confluenceRoutingCheck->isChecked()) return;
    const BoxField method{BoxFile::Node, nf::junction::routing, 0, {}, &nf::junction::routing};
    const std::string stored = draft.get(nf::junction::routing);
    // Compared as numbers, so a stored "6.0" is left alone for method 6. An unreadable or absent
    // field gives an empty optional, which differs from every number and is therefore replaced.
    if (ReadNumberText(FieldTextOf(stored, method).value_or("")) != static_cast<double>(kRoutingMethods[box]))
        draft.setWhole(nf::junction::routing, WithBoxField(stored, method, std::to_string(kRoutingMethods[box])));
    // An RF2 below 0.01 is taken as 1.
    const std::optional<double> rf2 = ReadNumberText(editText(routingFactor2Edit));
    if (rf2 && *rf2 < 0.01) routingFactor2Edit->setText("1");
}

// Builds the flags word from the ticks, the reverse of showJunctionFlags. A confluence routed from
// a FEVA file with losses gives 2 + 64 + 4 = 70. The stored word matters only when neither option
// is ticked, and other bits of it are dropped otherwise.
int LossModifierPage::junctionWord(int oldWord) const {
    int word;
    if (groundwaterSplitCheck->isChecked()) {
        // The split bit 1 plus 8 for "No routing".
        word = 9;
    } else if (confluenceRoutingCheck->isChecked()) {
        word = 2;
        if (routingMethodChecks[0]->isChecked()) word += 8;
        if (routingMethodChecks[1]->isChecked()) word += 16;
        else if (routingMethodChecks[2]->isChecked()) word += 32;
        else if (routingMethodChecks[3]->isChecked()) word += 64;
    } else {
        // Neither node option: the stored word stays, the loss bit follows the box.
        word = oldWord & ~4;
    }
    // Adding is the same as setting the bit here, because each of the three branches above leaves
    // bit 4 clear.
    if (includeLossCheck->isChecked()) word += 4;
    return word;
}

// Makes no draft, so changes on the page are dropped; the next open() fills it from the node's
// lines.
void LossModifierPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
