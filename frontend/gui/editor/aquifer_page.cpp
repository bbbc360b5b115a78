#include "frontend/gui/editor/aquifer_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/core/display_units.h"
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

}  // namespace

AquiferPage::AquiferPage(EditorContext& editor) : EditorPage(editor, "PanelAq", 289, 361) {
    label("Label123", "Aquifer Properties", QRect(8, 4, 145, 20));
    BitBtn34 = button("BitBtn34", "X", QRect(262, 4, 22, 22), [this] { BitBtn34Click(); });
    label("Label130", "Aquifer Mixing Parameters", QRect(8, 24, 180, 18));
    label("Label90", "Cell layout =", QRect(8, 46, 80, 20));
    EditAMM = edit("EditAMM", "2", QRect(90, 42, 41, 24));
    // The engine uses no diffusion rate: the value is shown as the file holds it and kept.
    QLabel* diffusionLabel = label("Label125", "Diffusion Rate  per day", QRect(137, 42, 86, 32));
    diffusionLabel->setWordWrap(true);
    diffusionLabel->setEnabled(false);
    EditDR = edit("EditDR", "0.03", QRect(224, 42, 47, 24));
    EditDR->setEnabled(false);
    label("Label195", "%", QRect(274, 48, 12, 18))->setEnabled(false);
    label("Label140", "Natural Recharge Parameters", QRect(8, 76, 190, 18));
    label("Label124", "Natural Recharge per day", QRect(10, 100, 160, 18));
    EditNR = edit("EditNR", "0", QRect(176, 96, 49, 20));
    Labcon10 = label("Labcon10", "kL", QRect(228, 100, 24, 18));
    label("Label54", "/day", QRect(254, 100, 30, 18));
    label("Label126", "Natural Recharge salinity", QRect(10, 124, 160, 18));
    EditNRS = edit("EditNRS", "1000", QRect(176, 120, 49, 20));
    Labcon11 = label("Labcon11", "mg/l", QRect(230, 124, 50, 18));
    label("Label11", "Natural Recharge quality2", QRect(10, 148, 160, 18))->setEnabled(false);
    Editqual2 = edit("Editqual2", "200", QRect(176, 144, 49, 20));
    Editqual2->setEnabled(false);
    label("Label131", "Stream Recharge Parameters", QRect(8, 176, 190, 18));
    CBrechmethodoff = checkBox("CBrechmethodoff", "No recharge", QRect(12, 200, 104, 17));
    CBrechmethod = checkBox("CBrechmethod", "Managed Recharge", QRect(118, 200, 149, 17));
    CBrechmethod2 = checkBox("CBrechmethod2", "Stream Natural Recharge", QRect(118, 218, 165, 17));
    CBrechmethodoff->setChecked(true);
    label("Lbr", "Base Recharge (BR)", QRect(16, 246, 150, 18));
    EditMCR = edit("EditMCR", "0", QRect(176, 240, 49, 24));
    Labcon12 = label("Labcon12", "kL", QRect(228, 246, 22, 18));
    label("Label55", "/day", QRect(250, 246, 30, 18));
    label("Label133", "Recharge Fraction (RF)", QRect(16, 270, 150, 18));
    EditSCR = edit("EditSCR", "0", QRect(176, 264, 49, 24));
    label("Label67", "fraction", QRect(231, 270, 50, 18));
    label("Label134", "Wetness Reduction (WF)", QRect(16, 294, 150, 18));
    EditSRR = edit("EditSRR", "0", QRect(176, 288, 49, 24));
    label("Label69", "fraction", QRect(231, 294, 50, 18));
    label("Label135", "Storage Draining Factor (K)", QRect(16, 318, 158, 18));
    EditDP = edit("EditDP", "1", QRect(176, 312, 49, 24));
    label("Label143", "/day", QRect(232, 318, 30, 18));
    BBaqusave = button("BBaqusave", "Apply Changes", QRect(177, 337, 104, 22), [this] { BBaqusaveClick(); });
    for (QCheckBox* box : {CBrechmethodoff, CBrechmethod, CBrechmethod2})
        connectGuarded(box, &QCheckBox::clicked, this, [this, box] { rechargeClick(box); });
}

void AquiferPage::rechargeClick(QCheckBox* box) {
    for (QCheckBox* b : {CBrechmethodoff, CBrechmethod, CBrechmethod2}) b->setChecked(false);
    box->setChecked(true);
}

void AquiferPage::open() {
    if (!pageLinesPresent(editor_, nf::aquifer::rechargeLine)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::vector<std::string> fields = SplitFields(lines.at(nf::aquifer::rechargeLine));
    const std::int32_t method = hm::strToInt(fields[0]);
    editor_.openPanel(*this);
    setEditText(EditDR, lines.at(nf::aquifer::diffusionRate));
    setEditText(EditNR, shown(lines.at(nf::aquifer::naturalRecharge), 3, editor_.unitFactors[kCongl]));
    Labcon10->setText(qs(editor_.unitName(kAquifer)));
    setEditText(EditNRS, shown(lines.at(nf::aquifer::rechargeSalinity), 0, editor_.unitFactors[kConmgl]));
    Labcon11->setText(qs(editor_.unitName(kSalinity)));
    for (QCheckBox* b : {CBrechmethodoff, CBrechmethod, CBrechmethod2}) b->setChecked(false);
    (method == 2 ? CBrechmethod2 : method == 1 ? CBrechmethod : CBrechmethodoff)->setChecked(true);
    // Fields the line lacks show the design texts, never another node's values.
    auto field = [&fields](std::size_t i, const char* design) {
        return i < fields.size() && !fields[i].empty() ? fields[i] : std::string(design);
    };
    setEditText(EditMCR, shown(field(1, "0"), 3, editor_.unitFactors[kConflow]));
    setEditText(EditSCR, field(2, "0"));
    setEditText(EditSRR, field(3, "0"));
    setEditText(EditDP, field(4, "1"));
    setEditText(EditAMM, field(5, "2"));
    Labcon12->setText(qs(editor_.unitName(kDrainageFlow)));
}

void AquiferPage::BBaqusaveClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string cells = FormatDecimals(fieldNumberText(EditAMM), 3);
        draft.setEdit(EditAMM, cells);
        draft.set(nf::aquifer::naturalRecharge,
                  FormatForStore(fieldAmountText(EditNR), 3, editor_.unitFactors[kCongl]));
        draft.set(nf::aquifer::rechargeSalinity,
                  FormatForStore(fieldAmountText(EditNRS), 0, editor_.unitFactors[kConmgl]));
        const int method = CBrechmethod->isChecked() ? 1 : CBrechmethod2->isChecked() ? 2 : 0;
        const std::string base = FormatForStore(fieldAmountText(EditMCR), 3, editor_.unitFactors[kConflow]);
        std::string line = std::to_string(method) + "," + base;
        for (QLineEdit* e : {EditSCR, EditSRR, EditDP}) {
            const std::string t = FormatDecimalsClamped(fieldNumberText(e), 3, 1.0f, 0.0f);
            draft.setEdit(e, t);
            line += "," + t;
        }
        line += "," + cells;
        draft.set(nf::aquifer::rechargeLine, line);
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void AquiferPage::BitBtn34Click() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
