#include "frontend/gui/editor/routing_page.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/core/display_units.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

// A store's outlet, a catchment's routing and a confluence's routing share one line.
static_assert(nf::catchment::routing == nf::store::spillOutlet && nf::catchment::routing == nf::junction::routing);

namespace hm::fe {

float RoutingRf1Factor(float conflow, float rf2) {
    return conflow * std::pow(1.0f / conflow, rf2);
}

namespace {

std::string cut3(float v) { return RoundNumberText(GeneralNumberText(v), 3, 0.0f); }

}  // namespace

RoutingPage::RoutingPage(EditorContext& editor) : EditorPage(editor, "Panelrout", 289, 305) {
    label("Lrsrf", "Stream Routing Functions", QRect(16, 8, 200, 20));
    BitBtn36 = button("BitBtn36", "X", QRect(262, 6, 22, 22), [this] { BitBtn36Click(); });
    button("BitBtn3", "?", QRect(232, 6, 22, 22), [this] { editor_.ShowHelpTopic(66); });
    Lsur1 = label("Lsur1", "Routing factor1  RF1", QRect(8, 36, 128, 20));
    Lsur1->setToolTip("Routing parameter 1, refer to information below");
    Lsur2 = label("Lsur2", "Routing factor2  RF2", QRect(8, 59, 128, 20));
    Lsur2->setToolTip("Routing parameter 2, refer to information below");
    Lsur3 = label("Lsur3", "Routing factor3  RF3", QRect(8, 83, 128, 20));
    Lsur3->setToolTip("Typically where used, a value greater than zero sets the upper limit of flow from the outlet "
                      "structure. Units are per timestep.");
    Esur1 = edit("Esur1", "0", QRect(138, 32, 70, 24));
    Esur2 = edit("Esur2", "1", QRect(138, 56, 70, 24));
    Esur3 = edit("Esur3", "0", QRect(138, 80, 70, 24));
    auto* l4 = label("Lsur4", "Time Delay", QRect(212, 32, 70, 18));
    l4->setToolTip("With no other routing this simply translates to outflow by the number of hours requested.");
    Etimeconc = edit("Etimeconc", "0", QRect(216, 51, 35, 24));
    Ltimedelay = label("Ltimedelay", "hours", QRect(254, 56, 34, 18));
    RBnosur = radio("RBnosur", "No Routing", QRect(16, 106, 200, 20));
    RBsur1 = radio("RBsur1", "", QRect(16, 130, 25, 20));
    auto* lrse = label("Lrse", "Store(t) = RF1 x Outflow(t) ^RF2", QRect(48, 130, 230, 20));
    lrse->setToolTip("exit flow is calculated by proprotioning the storage and flow for each period");
    RBsur6 = radio("RBsur6", "", QRect(16, 155, 25, 20));
    label("Lroe", "Outflow(t) = RF1 x ( Store(t-1) + Inflow(t) ) ^ RF2", QRect(48, 150, 230, 32))->setWordWrap(true);
    RBsur8 = radio("RBsur8", "Outflow calculated from FEVA file", QRect(17, 180, 250, 20));
    RBsur1->setChecked(true);
    Pfevain = new QWidget(this);
    Pfevain->setObjectName("Pfevain");
    Pfevain->setGeometry(10, 200, 270, 51);
    Bfevafile2 = new QPushButton("Select FEVA file", Pfevain);
    Bfevafile2->setObjectName("Bfevafile2");
    Bfevafile2->setGeometry(0, 2, 110, 22);
    connectGuarded(Bfevafile2, &QPushButton::clicked, this, [this] { Bfevafile2Click(); });
    Lfevanote = labelOn(Pfevain, "Lfevanote", "Note this is same FEVA as vol/area", QRect(114, 6, 150, 16));
    Efevafile2 = editOn(Pfevain, "Efevafile2", "Efevafile2", QRect(8, 26, 241, 24));
    label("Lrfas", "Flow and Store", QRect(16, 252, 80, 18));
    Labconsur2 = label("Labconsur2", "kL", QRect(98, 252, 40, 18));
    Lrt = label("Lrt", "(/timestep)", QRect(130, 252, 60, 18));
    label("Lrfe", "Elevation", QRect(192, 252, 50, 18));
    Labconsur3 = label("Labconsur3", "m", QRect(244, 252, 40, 18));
    BBrac = button("BBrac", "Apply Changes", QRect(180, 278, 104, 24), [this] { BBracClick(); });
    connectGuarded(RBnosur, &QRadioButton::clicked, this, [this] { RBnosurClick(); });
    connectGuarded(RBsur8, &QRadioButton::clicked, this, [this] { RBnosurClick(); });
    connectGuarded(RBsur1, &QRadioButton::clicked, this, [this] { RBsur1Click(); });
    connectGuarded(RBsur6, &QRadioButton::clicked, this, [this] { RBsur1Click(); });
    for (QLineEdit* e : {Esur1, Esur2, Esur3, Etimeconc})
        connectGuarded(e, &QLineEdit::textEdited, this, [e] { CheckEditNumber(editText(e), 1); });
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
}

void RoutingPage::RBnosurClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{Esur1, Lsur1, Esur2, Lsur2, Esur3, Lsur3}) w->setEnabled(false);
}

void RoutingPage::RBsur1Click() {
    Lsur1->setText("Routing Factor1 (RF1)");
    Lsur2->setText("Routing Factor2 (RF2)");
    for (QWidget* w : std::initializer_list<QWidget*>{Esur1, Lsur1, Esur2, Lsur2}) w->setEnabled(true);
    Esur3->setEnabled(false);
    Lsur3->setEnabled(false);
}

void RoutingPage::TBsurchargeClick() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string word = lines.at(nf::head::kindWord);
    if (word == "environment") {
        if (openLossPage) openLossPage();
        return;
    }
    // The nodes whose routing line the apply writes: their own line fills the page.
    const bool routed = word == "dam" || word == "catchment" || lines.at(nf::head::keyword) == "confluence";
    if (!pageLinesPresent(editor_, routed ? nf::catchment::routing : nf::head::fevaFile)) return;
    ParameterValues v{};
    if (routed) SplitParameterLine(lines.at(nf::catchment::routing), v);
    editor_.openPanel(*this);
    Pfevain->show();
    Lrt->setText(editor_.project().hourlyModels() ? "/ hour" : "/ day");
    for (QRadioButton* r : {RBnosur, RBsur1, RBsur6, RBsur8}) r->setAutoExclusive(false);
    for (QRadioButton* r : {RBnosur, RBsur1, RBsur6, RBsur8}) r->setChecked(false);
    for (QRadioButton* r : {RBnosur, RBsur1, RBsur6, RBsur8}) r->setAutoExclusive(true);
    for (QRadioButton* r : {RBsur1, RBsur6, RBsur8}) r->setEnabled(true);
    Lfevanote->hide();
    Esur1->setText("0");
    Esur2->setText("1");
    Esur3->setText("0");
    Labconsur3->setText(qs(editor_.unitName(kLengthElev)));
    Etimeconc->setText("0");
    Ltimedelay->setText("hours");
    if (word == "dam") {
        Lfevanote->show();
        Etimeconc->setEnabled(false);
    } else if (word == "catchment") {
        Etimeconc->setEnabled(true);
    }
    const int method = static_cast<int>(static_cast<double>(v[0]) + 0.001);
    const float rf1 = v[1], rf2 = v[2], rf3 = v[3], delay = v[4];
    shownDelay_ = delay;
    setEditText(Esur2, cut3(rf2));
    if (word != "dam") setEditText(Etimeconc, RoundNumberText(GeneralNumberText(std::min(delay, 24.0f)), 0, 0.0f));
    setEditText(Efevafile2, lines.at(nf::head::fevaFile));
    const float conflow = editor_.unitFactors[kConflow];
    if (method == 0 || method == 8) {
        (method == 0 ? RBnosur : RBsur8)->setChecked(true);
        setEditText(Esur1, cut3(rf1));
        setEditText(Esur2, cut3(rf2));
        setEditText(Esur3, cut3(rf3));
        RBnosurClick();
    } else if (method == 1 || method == 6) {
        (method == 1 ? RBsur1 : RBsur6)->setChecked(true);
        RBsur1Click();
        Esur3->setEnabled(true);
        if (method == 1)
            setEditText(Esur1, FormatForDisplay(GeneralNumberText(rf1), 3, RoutingRf1Factor(conflow, rf2)));
        else
            setEditText(Esur1, cut3(rf1));
        // The stored RF3 is shown, so that an apply without an edit keeps it.
        setEditText(Esur3, FormatForDisplay(GeneralNumberText(rf3), 3, conflow));
    }
    Labconsur2->setText(qs(editor_.unitName(kDrainageFlow)));
}

void RoutingPage::Bfevafile2Click() {
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (!chosen.empty()) setEditText(Efevafile2, chosen);
}

void RoutingPage::BBracClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        draft.set(nf::head::fevaFile, editText(Efevafile2));
        // A store's delay is not shown: it keeps its own.
        float delay = Etimeconc->isEnabled() ? static_cast<float>(fieldAmount(Etimeconc)) : shownDelay_;
        if (delay > 23.0f) {
            delay = 23.0f;
            draft.setEdit(Etimeconc, "23");
        }
        const std::string rf2Text = FormatDecimals(fieldNumberText(Esur2), 3);
        draft.setEdit(Esur2, rf2Text);
        const float rf2 = TextToFloatChecked(rf2Text, 0.0f);
        const float conflow = editor_.unitFactors[kConflow];
        int method = 0;
        float rf1 = 0, rf3 = 0;
        if (RBnosur->isChecked() || RBsur8->isChecked()) {
            method = RBnosur->isChecked() ? 0 : 8;
            rf1 = static_cast<float>(fieldNumber(Esur1));
            rf3 = static_cast<float>(fieldNumber(Esur3));
        } else if (RBsur1->isChecked() || RBsur6->isChecked()) {
            method = RBsur1->isChecked() ? 1 : 6;
            const float k = method == 1 ? RoutingRf1Factor(conflow, rf2) : 1.0f;
            rf1 = TextToFloatChecked(FormatForStore(fieldAmountText(Esur1), 3, k), 0.0f);
            rf3 = TextToFloatChecked(FormatForStore(fieldAmountText(Esur3), 3, conflow), 0.0f);
        } else {
            // A method the page does not offer: the routing line stays as it is.
            if (!editor_.commit(draft)) return;
            hide();
            editor_.goHome();
            return;
        }
        const std::string line =
            hm::formatPrintf("%i,%0.3f,%0.3f,%0.3f,%0.1f:", method, static_cast<double>(rf1),
                             static_cast<double>(rf2), static_cast<double>(rf3), static_cast<double>(delay));
        const std::string word = draft.get(nf::head::kindWord);
        if (word == "dam" || word == "catchment" || draft.get(nf::head::keyword) == "confluence")
            draft.set(nf::catchment::routing, line);
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void RoutingPage::BitBtn36Click() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
