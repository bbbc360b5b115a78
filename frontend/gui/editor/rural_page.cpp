#include "frontend/gui/editor/rural_page.h"

#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

RuralPage::RuralPage(EditorContext& editor) : EditorPage(editor, "Panelcatch", 289, 200) {
    label("Lcatchtitle", "Rural Catchment Areas", QRect(8, 4, 200, 20));
    BitBtn5 = button("BitBtn5", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(500); });
    Bcatchclose = button("Bcatchclose", "X", QRect(258, 4, 24, 22), [this] { BcatchcloseClick(); });
    label("Lcatcharea", "Area of Catchment", QRect(8, 34, 130, 20));
    Ecatcharea = edit("Ecatcharea", "100", QRect(140, 32, 80, 22));
    Lcatchuarea = label("Lcatchuarea", "ha", QRect(226, 34, 50, 20));
    label("Lquc", "Qualcode leaving  catchment", QRect(8, 62, 130, 20));
    EQuc = edit("EQuc", "5", QRect(140, 60, 80, 22));
    BBtorfromodel = button("BBtorfromodel", "RFRO model parameters", QRect(8, 96, 170, 26),
                           [this] { editor_.runoffModelPage->BBtorfromodelClick(); });
    BBsalmodel = button("BBsalmodel", "Salinity model values", QRect(8, 126, 170, 26),
                        [this] { editor_.salinityPage->openForRural(); });
    Bcatchapply = button("Bcatchapply", "Apply Changes", QRect(8, 164, 120, 28), [this] { BcatchapplyClick(); });
}

void RuralPage::open() {
    editor_.openPanel(*this);
    Lcatchuarea->setText(qs(editor_.unitName(kRuralArea)));
    const hm::TextLines& lines = editor_.nodeFileLines;
    Ecatcharea->setText(qs(FormatForDisplay(lines.at(nf::rural::areaHa), 1, editor_.unitFactors[kConha])));
    EQuc->setText(qs(lines.at(nf::rural::qualityCode)));
}

void RuralPage::BcatchapplyClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        if (draft.get(nf::head::keyword) != "rural")
            throw ApplyRefused("This page is for rural catchment nodes - nothing was written");
        std::string area = FormatDecimals(fieldAmountText(Ecatcharea), 1);
        draft.setEdit(Ecatcharea, area);
        draft.set(nf::rural::areaHa, FormatForStore(area, 1, editor_.unitFactors[kConha]));
        std::string quality = FormatDecimals(fieldAmountText(EQuc), 0);
        draft.setEdit(EQuc, quality);
        draft.set(nf::rural::qualityCode, quality);
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void RuralPage::BcatchcloseClick() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
