/*
 * Shows and edits how a node routes its flow: the method, three factors, a delay and the FEVA
 * file. open() reads the node's routing line, ticks the method's radio button and then lets the
 * declared boxes fill themselves; applyRouting() puts the method and the boxes into a draft and
 * commits it as the last step. The factor boxes convert units according to the radio that is
 * ticked at that moment, so the radios must be right before boxes are shown or written. The stored
 * method and delay kept by open() tell the apply what has changed.
 */
#include "frontend/gui/editor/routing_page.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

// A store's outlet, a catchment's routing and a confluence's routing share one line.
static_assert(nf::catchment::routing == nf::store::spillOutlet && nf::catchment::routing == nf::junction::routing);

namespace hm::fe {

// Scaling store and outflow both by c keeps Store = RF1 x Outflow^RF2 true only if RF1 is scaled
// by c x (1/c)^RF2. With c = 4 and RF2 = 0.5 that is 4 x 0.5 = 2; with RF2 = 1 it is 1, as the
// units cancel. The flow unit must be above 0.
float RoutingRf1Factor(float conflow, float rf2) {
    return conflow * std::pow(1.0f / conflow, rf2);
}

namespace {

// The nodes whose routing line the page shows and writes.
bool routedNode(const hm::TextLines& lines) {
    const std::string& word = lines.at(nf::head::kindWord);
    // Stores and catchments are known by the kind word, a confluence by the keyword on another
    // line.
    return word == "dam" || word == "catchment" || lines.at(nf::head::keyword) == "confluence";
}

// Field `field` of the routing line, where the open node has one the page writes.
std::function<std::optional<BoxField>(const std::string&)> routingField(const EditorContext& editor, std::size_t field) {
    // The node is examined when the returned function is called, not when the box is declared, so
    // one declaration made in the constructor serves whichever node is open later. It holds the
    // editor by reference, which must therefore outlive it.
    return [&editor, field](const std::string&) -> std::optional<BoxField> {
        if (editor.nodeFileLines.size() <= nf::catchment::routing.index || !routedNode(editor.nodeFileLines))
            return std::nullopt;
        return BoxField{BoxFile::Node, nf::catchment::routing, field, {}, &nf::catchment::routing};
    };
}

// The line with a field added before its terminator.
std::string withFieldAdded(const std::string& line, const std::string& field) {
    // The new field goes in front of the closing delimiters and blanks: "1,0.5,2,0:" with "0"
    // added becomes "1,0.5,2,0,0:". A line of nothing but those characters gets it at the start.
    const std::size_t end = line.find_last_not_of(":; ");
    const std::size_t at = end == std::string::npos ? 0 : end + 1;
    return line.substr(0, at) + "," + field + line.substr(at);
}

}  // namespace

RoutingPage::RoutingPage(EditorContext& editor) : EditorPage(editor, "Panelrout", 289, 305) {
    label("Lrsrf", "Stream Routing Functions", QRect(16, 8, 200, 20));
    closeButton = button("BitBtn36", "X", QRect(262, 6, 22, 22), [this] { closePage(); });
    button("BitBtn3", "?", QRect(232, 6, 22, 22), [this] { editor_.ShowHelpTopic(66); });
    rf1Label = label("Lsur1", "Routing factor1  RF1", QRect(8, 36, 128, 20));
    rf1Label->setToolTip("Routing parameter 1, refer to information below");
    rf2Label = label("Lsur2", "Routing factor2  RF2", QRect(8, 59, 128, 20));
    rf2Label->setToolTip("Routing parameter 2, refer to information below");
    rf3Label = label("Lsur3", "Routing factor3  RF3", QRect(8, 83, 128, 20));
    rf3Label->setToolTip(
        "Typically where used, a value greater than zero sets the upper limit of flow from the outlet "
        "structure. Units are per timestep.");
    rf1Edit = edit("Esur1", "0", QRect(138, 32, 70, 24));
    rf2Edit = edit("Esur2", "1", QRect(138, 56, 70, 24));
    rf3Edit = edit("Esur3", "0", QRect(138, 80, 70, 24));
    auto* l4 = label("Lsur4", "Time Delay", QRect(212, 32, 70, 18));
    l4->setToolTip("With no other routing this simply translates to outflow by the number of hours requested.");
    delayEdit = edit("Etimeconc", "0", QRect(216, 51, 35, 24));
    delayUnitLabel = label("Ltimedelay", "hours", QRect(254, 56, 34, 18));
    noRoutingRadio = radio("RBnosur", "No Routing", QRect(16, 106, 200, 20));
    storeFunctionRadio = radio("RBsur1", "", QRect(16, 130, 25, 20));
    auto* lrse = label("Lrse", "Store(t) = RF1 x Outflow(t) ^RF2", QRect(48, 130, 230, 20));
    lrse->setToolTip("exit flow is calculated by proprotioning the storage and flow for each period");
    outflowFunctionRadio = radio("RBsur6", "", QRect(16, 155, 25, 20));
    label("Lroe", "Outflow(t) = RF1 x ( Store(t-1) + Inflow(t) ) ^ RF2", QRect(48, 150, 230, 32))->setWordWrap(true);
    fevaRoutingRadio = radio("RBsur8", "Outflow calculated from FEVA file", QRect(17, 180, 250, 20));
    storeFunctionRadio->setChecked(true);
    fevaPanel = new QWidget(this);
    fevaPanel->setObjectName("Pfevain");
    fevaPanel->setGeometry(10, 200, 270, 51);
    fevaFileButton = new QPushButton("Select FEVA file", fevaPanel);
    fevaFileButton->setObjectName("Bfevafile2");
    fevaFileButton->setGeometry(0, 2, 110, 22);
    connectGuarded(fevaFileButton, &QPushButton::clicked, this, [this] { pickFevaFile(); });
    fevaNoteLabel = labelOn(fevaPanel, "Lfevanote", "Note this is same FEVA as vol/area", QRect(114, 6, 150, 16));
    fevaFileEdit = editOn(fevaPanel, "Efevafile2", "Efevafile2", QRect(8, 26, 241, 24));
    label("Lrfas", "Flow and Store", QRect(16, 252, 80, 18));
    flowUnitLabel = label("Labconsur2", "kL", QRect(98, 252, 40, 18));
    timeStepLabel = label("Lrt", "(/timestep)", QRect(130, 252, 60, 18));
    label("Lrfe", "Elevation", QRect(192, 252, 50, 18));
    elevationUnitLabel = label("Labconsur3", "m", QRect(244, 252, 40, 18));
    applyButton = pageApply(button("BBrac", "Apply Changes", QRect(180, 278, 104, 24), [this] { applyRouting(); }));
    // clicked comes from the user alone, not from setChecked, so open() has to call
    // disableFactors() or enableFunctionFactors() itself after it ticks a radio.
    connectGuarded(noRoutingRadio, &QRadioButton::clicked, this, [this] { disableFactors(); });
    connectGuarded(fevaRoutingRadio, &QRadioButton::clicked, this, [this] { disableFactors(); });
    connectGuarded(storeFunctionRadio, &QRadioButton::clicked, this, [this] { enableFunctionFactors(); });
    connectGuarded(outflowFunctionRadio, &QRadioButton::clicked, this, [this] { enableFunctionFactors(); });
    for (QLineEdit* e : {rf1Edit, rf2Edit, rf3Edit}) editor_.keyCheck().watch(e, kNumberField);
    editor_.keyCheck().watch(delayEdit, kAmountField);  // a delay is never below 0
    // This has to follow the creation of the edits, whose pointers the declarations take.
    declareBoxes();
    // The chooser is held in a member, so another function can take the dialog's place. A
    // cancelled dialog gives an empty name, which pickFevaFile() ignores.
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
}

void RoutingPage::declareBoxes() {
    namespace r = nf::catchment;
    // Method 1 shows RF1 through the flow unit raised by RF2 (the one typed, where the user
    // typed one); methods 1 and 6 show RF3 in the flow unit.
    const auto rf1Factor = [this] {
        // Under the other methods RF1 is shown as it is stored, without a unit.
        if (!storeFunctionRadio->isChecked()) return 1.0;
        const std::optional<double> typed = ReadNumberText(editText(rf2Edit));
        // A retyped RF2 counts at once, so RF1 and RF2 changed together are converted
        // consistently. If RF2 was not retyped, or its text is no number, the value in the stored
        // line is used rather than the text on screen.
        const float rf2 = editor_.boxRetyped(rf2Edit) && typed ? static_cast<float>(*typed) : storedRf2();
        return static_cast<double>(RoutingRf1Factor(editor_.unitFactors[kConflow], rf2));
    };
    const auto rf3Factor = [this] {
        const bool function = storeFunctionRadio->isChecked() || outflowFunctionRadio->isChecked();
        return function ? DecimalFactor(editor_.unitFactors[kConflow]) : 1.0;
    };
    // RF2 first: the page fills RF1 through it.
    editor_.declareBox(
        nodeBox(rf2Edit, "Routing Factor2 (RF2)", r::routing, 2).shownWith(3).forContent(routingField(editor_, 2)));
    editor_.declareBox(nodeBox(rf1Edit, "Routing Factor1 (RF1)", r::routing, 1)
                           .inFactor(rf1Factor)
                           .shownWith(3)
                           .forContent(routingField(editor_, 1)));
    editor_.declareBox(nodeBox(rf3Edit, "Routing factor3  RF3", r::routing, 3)
                           .inFactor(rf3Factor)
                           .shownWith(3)
                           .forContent(routingField(editor_, 3)));
    // A delay beyond a day's 23 hours is refused by its caption at the apply, never replaced.
    editor_.declareBox(nodeBox(delayEdit, "Time Delay", r::routing, 4)
                           .shownWith(0)
                           .wholeNumber()
                           .forContent(routingField(editor_, 4))
                           .within({0.0, 23.0, "hours"}));
    // This box belongs to a line of its own and not to the routing line, so it has no routingField
    // condition and also serves nodes without routing.
    editor_.declareBox(nodeBox(fevaFileEdit, "FEVA file", nf::head::fevaFile).text());
}

float RoutingPage::storedRf2() const {
    ParameterValues v{};
    // With a file too short for the line the values stay 0, and an RF2 of 0 makes the RF1 factor
    // the flow unit itself.
    if (editor_.nodeFileLines.size() > nf::catchment::routing.index)
        SplitParameterLine(editor_.nodeFileLines.at(nf::catchment::routing), v);
    return v[2];
}

void RoutingPage::disableFactors() {
    for (QWidget* w : std::initializer_list<QWidget*>{rf1Edit, rf1Label, rf2Edit, rf2Label, rf3Edit, rf3Label})
        w->setEnabled(false);
}

void RoutingPage::enableFunctionFactors() {
    rf1Label->setText("Routing Factor1 (RF1)");
    rf2Label->setText("Routing Factor2 (RF2)");
    for (QWidget* w : std::initializer_list<QWidget*>{rf1Edit, rf1Label, rf2Edit, rf2Label}) w->setEnabled(true);
    // RF3 is greyed here, so open() enables it again after this call when the stored method is 1
    // or 6.
    rf3Edit->setEnabled(false);
    rf3Label->setEnabled(false);
}

void RoutingPage::open() {
    // The kind word is read next, so the lines up to the type code are asked for first; the larger
    // demand follows once the kind of node is known.
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string word = lines.at(nf::head::kindWord);
    // An environment node is handed to the loss page, and this page is not opened for it.
    if (word == "environment") {
        if (openLossPage) openLossPage();
        return;
    }
    // The nodes whose routing line the apply writes: their own line fills the page.
    const bool routed = word == "dam" || word == "catchment" || lines.at(nf::head::keyword) == "confluence";
    // A node without routing needs lines only as far as the FEVA file name, the one box it can
    // still use here.
    if (!pageLinesPresent(editor_, routed ? nf::catchment::routing : nf::head::fevaFile)) return;
    ParameterValues v{};
    if (routed) SplitParameterLine(lines.at(nf::catchment::routing), v);
    editor_.openPanel(*this);
    fevaPanel->show();
    timeStepLabel->setText(editor_.project().hourlyModels() ? "/ hour" : "/ day");
    // Qt does not let the ticked button of an exclusive group be cleared, so exclusiveness is
    // lifted while all four are unticked and then restored. Otherwise the last node's method could
    // stay ticked.
    for (QRadioButton* r : {noRoutingRadio, storeFunctionRadio, outflowFunctionRadio, fevaRoutingRadio})
        r->setAutoExclusive(false);
    for (QRadioButton* r : {noRoutingRadio, storeFunctionRadio, outflowFunctionRadio, fevaRoutingRadio})
        r->setChecked(false);
    for (QRadioButton* r : {noRoutingRadio, storeFunctionRadio, outflowFunctionRadio, fevaRoutingRadio})
        r->setAutoExclusive(true);
    for (QRadioButton* r : {storeFunctionRadio, outflowFunctionRadio, fevaRoutingRadio}) r->setEnabled(true);
    fevaNoteLabel->hide();
    // These starting texts replace what the last node left, and must be set before
    // showDeclaredBoxes() or they would overwrite the stored values.
    rf1Edit->setText("0");
    rf2Edit->setText("1");
    rf3Edit->setText("0");
    elevationUnitLabel->setText(qs(editor_.unitName(kLengthElev)));
    delayEdit->setText("0");
    delayUnitLabel->setText("hours");
    if (word == "dam") {
        fevaNoteLabel->show();
        delayEdit->setEnabled(false);
    } else if (word == "catchment") {
        delayEdit->setEnabled(true);
    }
    // The small addition keeps a value just below a whole number from being cut to the one before:
    // 5.9995 becomes 6.0005 and reads as method 6.
    const int method = static_cast<int>(static_cast<double>(v[0]) + 0.001);
    shownDelay_ = v[4];
    // The delay is field 4 counted from 0, so a line holds one only when it has at least five
    // fields.
    delayStored_ = routed && SplitFields(lines.at(nf::catchment::routing)).size() > 4;
    // A method with no button, such as 3, leaves all four radios clear; its number is kept so that
    // the apply can hand it to tickedChoice().
    storedMethod_ = method;
    if (method == 0 || method == 8) {
        (method == 0 ? noRoutingRadio : fevaRoutingRadio)->setChecked(true);
        disableFactors();
    } else if (method == 1 || method == 6) {
        (method == 1 ? storeFunctionRadio : outflowFunctionRadio)->setChecked(true);
        enableFunctionFactors();
        rf3Edit->setEnabled(true);
    }
    // This must come after a radio is ticked, because the factors of RF1 and RF3 look at the
    // ticked method to choose their unit.
    editor_.showDeclaredBoxes(*this);
    flowUnitLabel->setText(qs(editor_.unitName(kDrainageFlow)));
}

void RoutingPage::pickFevaFile() {
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (!chosen.empty()) setEditText(fevaFileEdit, chosen);
}

void RoutingPage::applyRouting() {
    editor_.runApply(*this, [this] {
        // Changes are gathered in the draft and commit() comes last, so a refusal thrown on the
        // way ends the apply before anything is committed.
        ApplyDraft draft(editor_.nodeFileLines);
        if (routedNode(draft.lines())) {
            const std::string stored = draft.get(nf::catchment::routing);
            std::string line = stored;
            const int method = tickedChoice(
                {{noRoutingRadio, 0}, {storeFunctionRadio, 1}, {outflowFunctionRadio, 6}, {fevaRoutingRadio, 8}},
                storedMethod_);
            // The method field is rewritten only for a different method, so the stored text of an
            // unchanged one is kept as it was.
            if (method != storedMethod_)
                line = WithBoxField(line, {BoxFile::Node, nf::catchment::routing, 0, {}, nullptr}, std::to_string(method));
            // A line stored without a delay (a store's template line) gains one only when the
            // delay changes.
            const std::optional<double> delay = ReadNumberText(editText(delayEdit));
            // The "0" only makes room: with four stored fields and a typed delay of 6, the line
            // gains field 4 here and writeDeclaredBoxes() has a place to put the 6. A store's
            // delay box is disabled, so its line does not grow.
            if (delayEdit->isEnabled() && !delayStored_ && delay && *delay != static_cast<double>(shownDelay_))
                line = withFieldAdded(line, "0");
            if (line != stored) draft.setWhole(nf::catchment::routing, line);
            refuseWrittenOutsideDomain(draft, stored, nf::catchment::routing, methodCaption(method));
        }
        // Routing from a FEVA table reads the table the file box names, where the run looks for it.
        if (fevaRoutingRadio->isChecked())
            refuseFevaTableFoundNowhere(editor_.projectFolder(), editText(fevaFileEdit), methodCaption(8));
        // The boxes are written after the method line, since setWhole() replaces the whole line
        // and would undo their fields.
        editor_.writeDeclaredBoxes(*this, draft);
        // A junction routed by a power law (its option flags) takes no first parameter of 0 or
        // below, as the run refuses it.
        if (draft.get(nf::head::keyword) == "confluence") {
            // The line is read back from the draft after the boxes are written, so the test sees
            // the new method and RF1 together. A missing or unreadable number counts as 0.
            const std::vector<std::string> fields = SplitFields(draft.get(nf::junction::routing));
            const auto number = [](const std::string& text) { return ReadNumberText(text).value_or(0.0); };
            const int flags = static_cast<int>(number(draft.get(nf::junction::junctionFlags)));
            const int method = fields.empty() ? 0 : static_cast<int>(number(fields[0]));
            if (const std::optional<std::string> refusal =
                    nf::junction::PowerLawRoutingRefusal(flags, method, fields.size() > 1 ? number(fields[1]) : 0.0))
                throw ApplyRefused("\"Routing Factor1 (RF1)\": " + hm::FileLine(editor_.boxFileName(BoxFile::Node), nf::junction::routing) +
                                   ": " + *refusal + " - nothing was changed");
        }
        // When the commit does not go through, the page stays open with the typed values still in
        // it.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

std::string RoutingPage::methodCaption(int method) const {
    // The buttons of methods 1 and 6 have no text of their own, as separate labels show their
    // formulas, so messages name the page's heading instead.
    switch (method) {
        case 0: return bytes(noRoutingRadio->text());
        case 8: return bytes(fevaRoutingRadio->text());
        default: return "Stream Routing Functions";
    }
}

void RoutingPage::closePage() {
    // No draft is made here, so values typed but not applied are not written to the node.
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
