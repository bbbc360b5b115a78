#include "frontend/gui/editor/inflow_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

InflowPage::InflowPage(EditorContext& editor) : EditorPage(editor, "Panelflowin", 289, 289) {
    label("Laasi", "Alternate Flow / Salinity Input ", QRect(8, 4, 220, 20));
    BitBtn18 = button("BitBtn18", "X", QRect(258, 4, 24, 22), [this] { BitBtn18Click(); });
    label("Lawg", "Water generated with assumed Qcode =", QRect(8, 28, 220, 20));
    Etqcode = edit("Etqcode", "5", QRect(230, 26, 50, 22));
    label("Label40", "Area of catchment", QRect(8, 52, 120, 20));
    Ecatarea = edit("Ecatarea", "100", QRect(130, 50, 80, 22));
    Lcatarea = label("Lcatarea", "ha", QRect(214, 52, 60, 20));
    CBflow = checkBox("CBflow", "Only flow read from file", QRect(8, 78, 270, 20));
    label("Laais", "assuming inflowing salinity =", QRect(24, 98, 160, 20));
    Einsal = edit("Einsal", "20000", QRect(186, 96, 60, 22));
    Linsal = label("Linsal", "Linsal", QRect(250, 98, 36, 20));
    label("Label36", "OR", QRect(130, 118, 30, 16));
    CBfilin = checkBox("CBfilin", "Both flow and salinity read from the file", QRect(8, 132, 270, 20));
    label("Laor1", "OR", QRect(130, 150, 30, 16));
    CBflowsalrain = checkBox("CBflowsalrain", "Flow salinity and rain read from file", QRect(8, 164, 270, 20));
    label("Laor2", "OR", QRect(130, 182, 30, 16));
    CBusm = checkBox("CBusm", "Flow read from file", QRect(8, 196, 130, 20));
    label("Label15", "and salinity calculated by", QRect(24, 216, 150, 20));
    BitBtn26 = button("BitBtn26", "Salinity Model", QRect(176, 212, 104, 24),
                      [this] { editor_.salinityPage->BitBtn26Click(); });
    label("Laor3", "OR", QRect(130, 236, 30, 16));
    CBconst = checkBox("CBconst", "Constant inflow assumed equal to", QRect(8, 250, 200, 20));
    label("Laflow", "Flow", QRect(8, 272, 30, 14));
    Etflow = edit("Etflow", "1", QRect(40, 268, 50, 20));
    Ltflow = label("Ltflow", "Ltflow", QRect(92, 272, 30, 14));
    label("Lasal", "at Salinity", QRect(124, 272, 56, 14));
    Etsal = edit("Etsal", "500", QRect(180, 268, 50, 20));
    Ltsal = label("Ltsal", "Ltsal", QRect(232, 272, 40, 14));
    BBaac = button("BBaac", "Apply Changes", QRect(180, 244, 104, 22), [this] { BBaacClick(); });
    for (QCheckBox* box : sources())
        connectGuarded(box, &QCheckBox::clicked, this, [this, box] { sourceClick(box); });
}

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
    Etqcode->setText(qs(lines.at(nf::inflow::qualityCode)));
    Ecatarea->setText(qs(FormatForDisplay(lines.at(nf::inflow::areaHa), 2, editor_.unitFactors[kConha])));
    Lcatarea->setText(qs(editor_.unitName(kRuralArea)));
    Linsal->setText(qs(editor_.unitName(kSalinity)));
    Einsal->setText(qs(FormatForDisplay(lines.at(nf::inflow::constantSalinity), 0, editor_.unitFactors[kConmgl])));
    Ltflow->setText(qs(editor_.unitName(kDrainageFlow)));
    Etflow->setText(qs(FormatForDisplay(lines.at(nf::inflow::constantInflow), 2, editor_.unitFactors[kConflow])));
    Ltsal->setText(qs(editor_.unitName(kSalinity)));
    Etsal->setText(qs(FormatForDisplay(lines.at(nf::inflow::baseflowSalinity), 0, editor_.unitFactors[kConmgl])));
}

void InflowPage::sourceClick(QCheckBox* box) {
    for (QCheckBox* b : sources()) b->setChecked(false);
    box->setChecked(true);
}

void InflowPage::BBaacClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        std::string quality = FormatDecimals(fieldNumberText(Etqcode), 0);
        draft.setEdit(Etqcode, quality);
        draft.set(nf::inflow::qualityCode, quality);
        draft.set(nf::inflow::areaHa, FormatForStore(fieldAmountText(Ecatarea), 2, editor_.unitFactors[kConha]));
        int source = -1;
        for (std::size_t i = 0; i < 5; ++i)
            if (sources()[i]->isChecked()) source = static_cast<int>(i);
        // The source kind, and the lines that go with it, are written when a source is
        // chosen other than the one the node had; a node left with its own (or with none
        // ticked) keeps them.
        const bool newSource = source >= 0 && source != shownSource_;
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
        auto setFunction = [&](const char* text) {
            if (newSource && !keepFunction) draft.set(nf::inflow::salinityMethod, text);
        };
        if (CBflow->isChecked()) {
            setFunction("0");
            draft.set(nf::inflow::constantSalinity,
                      FormatForStore(fieldAmountText(Einsal), 0, editor_.unitFactors[kConmgl]));
        } else if (CBfilin->isChecked() || CBflowsalrain->isChecked()) {
            setFunction("0");
        } else if (CBusm->isChecked()) {
            setFunction("103");
        } else if (source >= 0) {
            draft.set(nf::inflow::constantInflow,
                      FormatForStore(fieldAmountText(Etflow), 2, editor_.unitFactors[kConflow]));
            draft.set(nf::inflow::baseflowSalinity,
                      FormatForStore(fieldAmountText(Etsal), 0, editor_.unitFactors[kConmgl]));
        }
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void InflowPage::BitBtn18Click() {
    hide();
    editor_.nodePage->show();
    editor_.goHome();
}

}  // namespace hm::fe
