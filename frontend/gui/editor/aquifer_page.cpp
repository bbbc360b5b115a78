/*
 * Shows an aquifer node's mixing and recharge values for editing and writes the changed ones back
 * to the node's lines. The constructor builds the controls and then ties the edits to fields of
 * those lines through box declarations, which both showing and saving go through. open() fills the
 * page from the editor's lines, and applyAquifer() gathers changes in a draft that reaches the
 * node only by a commit. The recharge method has no declared box, so open() and applyAquifer()
 * translate between its number and the three check boxes themselves.
 */
#include "frontend/gui/editor/aquifer_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// The recharge line's fields after the method, as a line that lacks them shows them.
constexpr const char* kRechargeDesign[] = {"0", "0", "0", "1", "2"};
// The method and the five fields of kRechargeDesign. Field i of the line has its design text at
// index i - 1, so the two constants and the edit list in open() must keep the same order and
// length.
constexpr std::size_t kRechargeFields = 6;

}  // namespace

AquiferPage::AquiferPage(EditorContext& editor) : EditorPage(editor, "PanelAq", 289, 361) {
    label("Label123", "Aquifer Properties", QRect(8, 4, 145, 20));
    closeButton = button("BitBtn34", "X", QRect(262, 4, 22, 22), [this] { closePage(); });
    label("Label130", "Aquifer Mixing Parameters", QRect(8, 24, 180, 18));
    label("Label90", "Cell layout =", QRect(8, 46, 80, 20));
    cellLayoutEdit = edit("EditAMM", "2", QRect(90, 42, 41, 24));
    // The engine uses no diffusion rate: the value is shown as the file holds it and kept.
    QLabel* diffusionLabel = label("Label125", "Diffusion Rate  per day", QRect(137, 42, 86, 32));
    diffusionLabel->setWordWrap(true);
    diffusionLabel->setEnabled(false);
    diffusionRateEdit = edit("EditDR", "0.03", QRect(224, 42, 47, 24));
    diffusionRateEdit->setEnabled(false);
    label("Label195", "%", QRect(274, 48, 12, 18))->setEnabled(false);
    label("Label140", "Natural Recharge Parameters", QRect(8, 76, 190, 18));
    label("Label124", "Natural Recharge per day", QRect(10, 100, 160, 18));
    naturalRechargeEdit = edit("EditNR", "0", QRect(176, 96, 49, 20));
    // The unit texts given here hold only until open() puts in the names of the units in use.
    naturalRechargeUnitLabel = label("Labcon10", "kL", QRect(228, 100, 24, 18));
    label("Label54", "/day", QRect(254, 100, 30, 18));
    label("Label126", "Natural Recharge salinity", QRect(10, 124, 160, 18));
    rechargeSalinityEdit = edit("EditNRS", "1000", QRect(176, 120, 49, 20));
    salinityUnitLabel = label("Labcon11", "mg/l", QRect(230, 124, 50, 18));
    label("Label11", "Natural Recharge quality2", QRect(10, 148, 160, 18))->setEnabled(false);
    rechargeQuality2Edit = edit("Editqual2", "200", QRect(176, 144, 49, 20));
    rechargeQuality2Edit->setEnabled(false);
    label("Label131", "Stream Recharge Parameters", QRect(8, 176, 190, 18));
    noRechargeCheck = checkBox("CBrechmethodoff", "No recharge", QRect(12, 200, 104, 17));
    managedRechargeCheck = checkBox("CBrechmethod", "Managed Recharge", QRect(118, 200, 149, 17));
    streamRechargeCheck = checkBox("CBrechmethod2", "Stream Natural Recharge", QRect(118, 218, 165, 17));
    // One box is ticked from the start, a state chooseRecharge() and open() keep.
    noRechargeCheck->setChecked(true);
    label("Lbr", "Base Recharge (BR)", QRect(16, 246, 150, 18));
    baseRechargeEdit = edit("EditMCR", "0", QRect(176, 240, 49, 24));
    baseRechargeUnitLabel = label("Labcon12", "kL", QRect(228, 246, 22, 18));
    label("Label55", "/day", QRect(250, 246, 30, 18));
    label("Label133", "Recharge Fraction (RF)", QRect(16, 270, 150, 18));
    rechargeFractionEdit = edit("EditSCR", "0", QRect(176, 264, 49, 24));
    label("Label67", "fraction", QRect(231, 270, 50, 18));
    label("Label134", "Wetness Reduction (WF)", QRect(16, 294, 150, 18));
    wetnessReductionEdit = edit("EditSRR", "0", QRect(176, 288, 49, 24));
    label("Label69", "fraction", QRect(231, 294, 50, 18));
    label("Label135", "Storage Draining Factor (K)", QRect(16, 318, 158, 18));
    drainingFactorEdit = edit("EditDP", "1", QRect(176, 312, 49, 24));
    label("Label143", "/day", QRect(232, 318, 30, 18));
    applyButton = pageApply(button("BBaqusave", "Apply Changes", QRect(177, 337, 104, 22), [this] { applyAquifer(); }));
    // The clicked signal comes from the user's click and not from setChecked(), so
    // chooseRecharge() can set the boxes without calling itself again.
    for (QCheckBox* box : {noRechargeCheck, managedRechargeCheck, streamRechargeCheck})
        connectGuarded(box, &QCheckBox::clicked, this, [this, box] { chooseRecharge(box); });
    // Comes last because a declaration takes the edit's pointer as it is at that moment, and the
    // edits must exist by then.
    declareBoxes();
}

void AquiferPage::declareBoxes() {
    namespace aq = nf::aquifer;
    // within() does not replace the bound of the line's layout: where both exist, the box holds
    // only what both allow.
    const nf::QuantityBound share = nf::BoundOf(nf::Quantity::Share);
    editor_.declareBox(nodeBox(diffusionRateEdit, "Diffusion Rate  per day", aq::diffusionRate));
    editor_.declareBox(nodeBox(naturalRechargeEdit, "Natural Recharge per day", aq::naturalRecharge)
                           .inUnit(editor_, kCongl)
                           .shownWith(3));
    editor_.declareBox(nodeBox(rechargeSalinityEdit, "Natural Recharge salinity", aq::rechargeSalinity)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0));
    // Boxes on the recharge line start at field 1, as field 0 is the method.
    editor_.declareBox(
        nodeBox(baseRechargeEdit, "Base Recharge (BR)", aq::rechargeLine, 1).inUnit(editor_, kConflow).shownWith(3));
    editor_.declareBox(nodeBox(rechargeFractionEdit, "Recharge Fraction (RF)", aq::rechargeLine, 2).within(share));
    editor_.declareBox(nodeBox(wetnessReductionEdit, "Wetness Reduction (WF)", aq::rechargeLine, 3).within(share));
    editor_.declareBox(nodeBox(drainingFactorEdit, "Storage Draining Factor (K)", aq::rechargeLine, 4).within(share));
    // Shown at the top of the page, yet stored as the last field of the recharge line.
    editor_.declareBox(nodeBox(cellLayoutEdit, "Cell layout =", aq::rechargeLine, 5));
    // Shown disabled, as the file has no field of it.
    editor_.declareBox(nodeBox(rechargeQuality2Edit, "Natural Recharge quality2", aq::rechargeSalinity)
                           .writtenWhen([] { return false; }));
}

// Clearing all three and then ticking the clicked one also covers a click on a box already ticked:
// Qt has just unticked it, and it is ticked again, so a choice always remains.
void AquiferPage::chooseRecharge(QCheckBox* box) {
    for (QCheckBox* b : {noRechargeCheck, managedRechargeCheck, streamRechargeCheck}) b->setChecked(false);
    box->setChecked(true);
}

void AquiferPage::open() {
    // Leaves before the panel opens, and before the recharge line is read with at().
    if (!pageLinesPresent(editor_, nf::aquifer::rechargeLine)) return;
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(nf::aquifer::rechargeLine));
    // 2 ticks the stream box and 1 the managed one; any other number shows as no recharge.
    const std::int32_t method = hm::strToInt(fields[0]);
    editor_.openPanel(*this);
    naturalRechargeUnitLabel->setText(qs(editor_.unitName(kAquifer)));
    salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    for (QCheckBox* b : {noRechargeCheck, managedRechargeCheck, streamRechargeCheck}) b->setChecked(false);
    (method == 2 ? streamRechargeCheck : method == 1 ? managedRechargeCheck : noRechargeCheck)->setChecked(true);
    // Fields the line lacks show the design texts, never another node's values.
    QLineEdit* const recharge[] = {baseRechargeEdit, rechargeFractionEdit, wetnessReductionEdit, drainingFactorEdit,
                                   cellLayoutEdit};
    // The design texts go in before the declared boxes, which then overwrite those the line has
    // fields for. In the other order the file's values would be lost from view.
    for (std::size_t i = 0; i < std::size(recharge); ++i) recharge[i]->setText(kRechargeDesign[i]);
    editor_.showDeclaredBoxes(*this);
    // This box is declared on the salinity line, so its fixed text is set after the declared boxes
    // are shown.
    rechargeQuality2Edit->setText("200");
    baseRechargeUnitLabel->setText(qs(editor_.unitName(kDrainageFlow)));
}

void AquiferPage::applyAquifer() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        // The method where another is ticked; a line that lacks fields gains them, as the page
        // shows them, once anything on it is written.
        const std::string stored = draft.get(nf::aquifer::rechargeLine);
        // Trailing blank fields are dropped so that they count as lacking; the loop stops at one
        // field because fields[0] is read below.
        std::vector<std::string> fields = SplitFields(stored);
        while (fields.size() > 1 && hm::TrimBlanks(fields.back()).empty()) fields.pop_back();
        const int method = managedRechargeCheck->isChecked() ? 1 : streamRechargeCheck->isChecked() ? 2 : 0;
        // A changed method or an edit in any of the five boxes counts, since either one writes to
        // this line.
        bool edited = hm::strToInt(fields[0]) != method;
        for (QLineEdit* e : {baseRechargeEdit, rechargeFractionEdit, wetnessReductionEdit, drainingFactorEdit,
                             cellLayoutEdit})
            edited = edited || editor_.controlEdited(e);
        std::string line = stored;
        // A short line is rebuilt with commas, its empty fields taking their design texts. With
        // "1,5" stored and the wetness box edited, it becomes "1,5,0,0,1,2", and the edited value
        // goes into field 3 afterwards.
        if (edited && fields.size() < kRechargeFields) {
            line = fields[0];
            for (std::size_t i = 1; i < kRechargeFields; ++i)
                line += "," + (i < fields.size() && !fields[i].empty() ? fields[i] : std::string(kRechargeDesign[i - 1]));
        }
        // Replaces field 0 alone, leaving the rest of the text and its separators as they are:
        // "0,5,0,0,1,2" with the managed box ticked becomes "1,5,0,0,1,2".
        if (hm::strToInt(fields[0]) != method)
            line = WithBoxField(line, {BoxFile::Node, nf::aquifer::rechargeLine, 0, {}, nullptr}, std::to_string(method));
        if (line != stored) draft.setWhole(nf::aquifer::rechargeLine, line);
        // Must follow setWhole(): the line above was built from the stored text, and setting it
        // later would wipe out the values the boxes write.
        editor_.writeDeclaredBoxes(*this, draft);
        // When the commit does not go through, the page stays open with what was typed.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

// Leaves without a draft or commit, so what was typed is not written to the node's lines.
void AquiferPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
