/*
 * Lets the user pick one of five water sources for a node and edit the numbers that go with them.
 * Opening ticks the box whose code the node's source line holds and remembers it; applying
 * compares the ticked box with that memory and writes the source lines into a draft when a
 * different one was chosen. The numbers travel separately, through box declarations made once in
 * the constructor. The draft reaches the node through a commit at the end, after the checks.
 */
#include "frontend/gui/editor/inflow_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

InflowPage::InflowPage(EditorContext& editor) : EditorPage(editor, "Panelflowin", 289, 289) {
    label("Laasi", "Alternate Flow / Salinity Input ", QRect(8, 4, 220, 20));
    closeButton = button("BitBtn18", "X", QRect(258, 4, 24, 22), [this] { closePage(); });
    label("Lawg", "Water generated with assumed Qcode =", QRect(8, 28, 220, 20));
    qualityCodeEdit = edit("Etqcode", "5", QRect(230, 26, 50, 22));
    label("Label40", "Area of catchment", QRect(8, 52, 120, 20));
    catchmentAreaEdit = edit("Ecatarea", "100", QRect(130, 50, 80, 22));
    areaUnitLabel = label("Lcatarea", "ha", QRect(214, 52, 60, 20));
    flowOnlyCheck = checkBox("CBflow", "Only flow read from file", QRect(8, 78, 270, 20));
    label("Laais", "assuming inflowing salinity =", QRect(24, 98, 160, 20));
    inflowSalinityEdit = edit("Einsal", "20000", QRect(186, 96, 60, 22));
    // The unit labels made here with their own names as captions get the real unit names in
    // open().
    inflowSalinityUnitLabel = label("Linsal", "Linsal", QRect(250, 98, 36, 20));
    label("Label36", "OR", QRect(130, 118, 30, 16));
    flowAndSalinityCheck = checkBox("CBfilin", "Both flow and salinity read from the file", QRect(8, 132, 270, 20));
    label("Laor1", "OR", QRect(130, 150, 30, 16));
    flowSalinityRainCheck = checkBox("CBflowsalrain", "Flow salinity and rain read from file", QRect(8, 164, 270, 20));
    label("Laor2", "OR", QRect(130, 182, 30, 16));
    salinityModelCheck = checkBox("CBusm", "Flow read from file", QRect(8, 196, 130, 20));
    label("Label15", "and salinity calculated by", QRect(24, 216, 150, 20));
    // The salinity page is looked up when the button is pressed, not now, so it may be made after
    // this page.
    salinityModelButton = button("BitBtn26", "Salinity Model", QRect(176, 212, 104, 24),
                                 [this] { editor_.salinityPage->openForInflow(); });
    label("Laor3", "OR", QRect(130, 236, 30, 16));
    constantInflowCheck = checkBox("CBconst", "Constant inflow assumed equal to", QRect(8, 250, 200, 20));
    label("Laflow", "Flow", QRect(8, 272, 30, 14));
    constantFlowEdit = edit("Etflow", "1", QRect(40, 268, 50, 20));
    constantFlowUnitLabel = label("Ltflow", "Ltflow", QRect(92, 272, 30, 14));
    label("Lasal", "at Salinity", QRect(124, 272, 56, 14));
    constantSalinityEdit = edit("Etsal", "500", QRect(180, 268, 50, 20));
    constantSalinityUnitLabel = label("Ltsal", "Ltsal", QRect(232, 272, 40, 14));
    applyButton = pageApply(button("BBaac", "Apply Changes", QRect(180, 244, 104, 22), [this] { applyInflow(); }));
    // The handler gets the box that was clicked. Because clicked is not emitted by setChecked, the
    // handler and open() can change the ticks without calling it again.
    for (QCheckBox* box : sources()) connectGuarded(box, &QCheckBox::clicked, this, [this, box] { chooseSource(box); });
    namespace in = nf::inflow;
    editor_.declareBox(nodeBox(qualityCodeEdit, "Water generated with assumed Qcode =", in::qualityCode).wholeNumber());
    editor_.declareBox(nodeBox(catchmentAreaEdit, "Area of catchment", in::areaHa).inUnit(editor_, kConha).shownWith(2));
    // The salinity assumed for a flow-only file, and the constant inflow with its salinity,
    // are written only with their source ticked.
    editor_.declareBox(nodeBox(inflowSalinityEdit, "assuming inflowing salinity =", in::constantSalinity)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .writtenWhen([this] { return flowOnlyCheck->isChecked(); }));
    editor_.declareBox(nodeBox(constantFlowEdit, "Flow", in::constantInflow)
                           .inUnit(editor_, kConflow)
                           .shownWith(2)
                           .writtenWhen([this] { return constantInflowCheck->isChecked(); }));
    editor_.declareBox(nodeBox(constantSalinityEdit, "at Salinity", in::baseflowSalinity)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .writtenWhen([this] { return constantInflowCheck->isChecked(); }));
}

// The page object serves one node after another, so ticks and the remembered source are reset
// before the node's own code is looked up. A line holding "102" ticks box 2 and sets shownSource_
// to 2; text that is none of the five codes leaves every box clear and shownSource_ at -1.
void InflowPage::open() {
    editor_.openPanel(*this);
    const hm::TextLines& lines = editor_.nodeFileLines;
    for (QCheckBox* box : sources()) box->setChecked(false);
    static const char* codes[] = {"100", "101", "102", "103", "104"};
    shownSource_ = -1;
    for (std::size_t i = 0; i < 5; ++i)
        if (lines.at(nf::inflow::inflowModel) == codes[i]) {
            sources()[i]->setChecked(true);
            shownSource_ = static_cast<int>(i);
        }
    areaUnitLabel->setText(qs(editor_.unitName(kRuralArea)));
    inflowSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    constantFlowUnitLabel->setText(qs(editor_.unitName(kDrainageFlow)));
    constantSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    editor_.showDeclaredBoxes(*this);
}

void InflowPage::chooseSource(QCheckBox* box) {
    // One source at most: ticking one clears the others. On a node shown with none, clearing
    // the one ticked leaves none; on one shown with a source, one stays ticked.
    const bool cleared = !box->isChecked();
    for (QCheckBox* b : sources()) b->setChecked(false);
    // Qt has already flipped the box when this runs, so a click on the ticked box arrives here as
    // cleared. With shownSource_ 2 it is ticked again; with -1 it stays clear.
    box->setChecked(!cleared || shownSource_ >= 0);
}

// Works on a draft made from the node's lines. Source lines go in first, then the declared
// numbers, then the check of the new source, and the commit last.
void InflowPage::applyInflow() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        int source = -1;
        for (std::size_t i = 0; i < 5; ++i)
            if (sources()[i]->isChecked()) source = static_cast<int>(i);
        // The source kind, and the lines that go with it, are written when a source is
        // chosen other than the one the node had; a node left with its own (or with none
        // ticked) keeps them.
        const bool newSource = source >= 0 && source != shownSource_;
        // A node shown with no source has shownSource_ -1, so whichever box is ticked counts as
        // new. Going from box 1 to box 3 writes "103"; ticking box 1 again leaves these lines
        // untouched. The condition also guarantees that source is a usable index into codes.
        if (newSource) {
            draft.set(nf::inflow::sourceValueA, "10");
            draft.set(nf::inflow::sourceValueB, "1");
            static const char* codes[] = {"100", "101", "102", "103", "104"};
            draft.set(nf::inflow::inflowModel, codes[source]);
        }
        // A salinity method line holding a salinity function type (1 or 2) keeps it: only source 103 reads
        // it, and its function would otherwise be lost.
        const std::string function(hm::TrimBlanks(draft.get(nf::inflow::salinityMethod)));
        const bool keepFunction = function == "1" || function == "2";
        // Holds both conditions for writing the method line in one place, so the branches below
        // just name the value their source wants.
        auto setFunction = [&](const char* text) {
            if (newSource && !keepFunction) draft.set(nf::inflow::salinityMethod, text);
        };
        // The constant inflow source has no branch here, so choosing it keeps the stored method
        // line.
        if (flowOnlyCheck->isChecked()) {
            setFunction("0");
        } else if (flowAndSalinityCheck->isChecked() || flowSalinityRainCheck->isChecked()) {
            setFunction("0");
        } else if (salinityModelCheck->isChecked()) {
            setFunction("103");
        }
        // The conditions given to writtenWhen look at the ticks as they stand now, so a constant
        // flow typed earlier is not written once another source is ticked.
        editor_.writeDeclaredBoxes(*this, draft);
        // The source and salinity method the ticked source writes, judged as the run reads them.
        if (newSource) {
            const std::string caption = bytes(sources()[static_cast<std::size_t>(source)]->text());
            // Comes after all writing, so the finished draft is judged. The old text of the line
            // goes along for comparison, and the caption names the source the user ticked.
            for (const nf::NodeLine* line : {&nf::inflow::inflowModel, &nf::inflow::salinityMethod})
                refuseWrittenOutsideDomain(draft, editor_.nodeFileLines.at(*line), *line, caption);
        }
        // When the commit does not succeed the page stays open with the entries still in it.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

// Leaves without making a draft, so what was typed or ticked is not written; the next open() sets
// the ticks from the node again.
void InflowPage::closePage() {
    hide();
    editor_.nodePage->show();
    editor_.goHome();
}

void makeInflowMainPage(EditorContext& editor, MainPageOpeners& openers) {
    // The editor keeps the address of the page that addMainPage returns by reference, so the page
    // has to stay where it was made for as long as that pointer is used.
    editor.inflowPage = &addMainPage<InflowPage>(editor, openers);
}

}  // namespace hm::fe
