/*
 * Builds a small page of two declared boxes and leaves moving their values to the editor: opening
 * fills the boxes from the open node, and applying writes them to a draft of the node file and
 * commits it. The two model buttons lead to separate pages that this apply does not write.
 */
#include "frontend/gui/editor/rural_page.h"

#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"

namespace nf = hm::nodefile;

namespace hm::fe {

RuralPage::RuralPage(EditorContext& editor) : EditorPage(editor, "Panelcatch", 289, 200) {
    label("Lcatchtitle", "Rural Catchment Areas", QRect(8, 4, 200, 20));
    helpButton = button("BitBtn5", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(500); });
    closeButton = button("Bcatchclose", "X", QRect(258, 4, 24, 22), [this] { closePage(); });
    label("Lcatcharea", "Area of Catchment", QRect(8, 34, 130, 20));
    areaEdit = edit("Ecatcharea", "100", QRect(140, 32, 80, 22));
    areaUnitLabel = label("Lcatchuarea", "ha", QRect(226, 34, 50, 20));
    label("Lquc", "Qualcode leaving  catchment", QRect(8, 62, 130, 20));
    qualityCodeEdit = edit("EQuc", "5", QRect(140, 60, 80, 22));
    // The target page is looked up at the click, not here, so it may be created after this one.
    runoffModelButton = button("BBtorfromodel", "RFRO model parameters", QRect(8, 96, 170, 26),
                               [this] { editor_.runoffModelPage->open(); });
    salinityModelButton = button("BBsalmodel", "Salinity model values", QRect(8, 126, 170, 26),
                                 [this] { editor_.salinityPage->openForRural(); });
    applyButton = pageApply(button("Bcatchapply", "Apply Changes", QRect(8, 164, 120, 28), [this] { applyCatchment(); }));
    editor_.declareBox(nodeBox(areaEdit, "Area of Catchment", nf::rural::areaHa).inUnit(editor_, kConha).shownWith(1));
    editor_.declareBox(nodeBox(qualityCodeEdit, "Qualcode leaving  catchment", nf::rural::qualityCode).wholeNumber());
}

void RuralPage::open() {
    editor_.openPanel(*this);
    // The label is built with "ha"; each opening replaces that with the unit name now in use for
    // rural areas.
    areaUnitLabel->setText(qs(editor_.unitName(kRuralArea)));
    editor_.showDeclaredBoxes(*this);
}

void RuralPage::applyCatchment() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        // Tested before any box is written, so a node of another type is refused with its draft
        // unchanged.
        if (draft.get(nf::head::keyword) != "rural")
            throw ApplyRefused("This page is for rural catchment nodes - nothing was written");
        editor_.writeDeclaredBoxes(*this, draft);
        // When the commit fails the page stays open and the typed values remain in the boxes.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

// Leaves without a commit, so values typed but not applied do not reach the node file.
void RuralPage::closePage() {
    hide();
    editor_.goHome();
}

void makeRuralMainPage(EditorContext& editor, MainPageOpeners& openers) {
    editor.ruralPage = &addMainPage<RuralPage>(editor, openers);
}

}  // namespace hm::fe
