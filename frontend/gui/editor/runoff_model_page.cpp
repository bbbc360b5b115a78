#include "frontend/gui/editor/runoff_model_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/runoff_models.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

hm::TextLines loadCatch(const EditorContext& editor) {
    hm::TextLines lines;
    if (!lines.load(editor.catchPath())) throw ApplyRefused("Cant open - " + editor.catchPath().string());
    return lines;
}

const std::string& catchRow(const hm::TextLines& lines, int set) {
    if (set < 0 || static_cast<std::size_t>(set) >= lines.size())
        throw ApplyRefused("catch.txt has no set " + std::to_string(set));
    return lines.lines()[static_cast<std::size_t>(set)];
}

}  // namespace

RunoffModelPage::RunoffModelPage(EditorContext& editor) : EditorPage(editor, "Panelrofact", 560, 470) {
    label("Lrofacttitle", "Runoff Model Setup", QRect(8, 4, 200, 20));
    BBmodrfrohelp = button("BBmodrfrohelp", "?", QRect(500, 4, 24, 22), [this] { BBmodrfrohelpClick(); });
    Brofactclose = button("Brofactclose", "X", QRect(528, 4, 24, 22), [this] { BrofactcloseClick(); });
    label("Lcatchset", "Catchment Set", QRect(8, 30, 90, 20));
    Erfroset = edit("Erfroset", "1", QRect(100, 28, 40, 22));
    label("Lsethint", "(value 1 - 15)", QRect(146, 30, 90, 20));
    label("Lparamsreq", "Parameters required", QRect(250, 30, 120, 20));
    Edit21 = edit("Edit21", "12", QRect(372, 28, 40, 22));
    for (int i = 0; i < 15; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int y = 58 + i * 24;
        Lrfrod[at] = label(("Lrfrod" + std::to_string(i + 1)).c_str(), " ", QRect(8, y + 2, 200, 20));
        Erfro[at] = edit(("Erfro" + std::to_string(i + 1)).c_str(), "0", QRect(210, y, 80, 22));
        Lrfro[at] = label(("Lrfro" + std::to_string(i + 1)).c_str(), " ", QRect(294, y + 2, 40, 20));
    }
    const auto& captions = runoffModelCaptions();
    for (int b = 0; b < 15; ++b) {
        const auto at = static_cast<std::size_t>(b);
        CBrfro[at] = checkBox(("CBrfro" + std::to_string(b + 1)).c_str(), captions[at],
                              QRect(350 + (b / 8) * 100, 58 + (b % 8) * 24, 96, 22));
        connectGuarded(CBrfro[at], &QCheckBox::clicked, this, [this, b] {
            if (b < 10) chooseModel(b + 1);
            else ShowRunoffModelChoice();
        });
    }
    label("Linitial", "Initial Conditions", QRect(350, 260, 150, 20));
    label("Lsstore", "Soil Store", QRect(350, 284, 80, 20));
    Esstore = edit("Esstore", "0", QRect(430, 282, 60, 22));
    label("Lgstore", "Ground Store", QRect(350, 310, 80, 20));
    Egstore = edit("Egstore", "0", QRect(430, 308, 60, 22));
    Lstoreunits = label("Lstoreunits", "mm", QRect(494, 296, 50, 20));
    LWarning = label("LWarning", "Warning! you have changed model type in this Set", QRect(8, 422, 300, 20));
    BBwarning = button("BBwarning", "?", QRect(310, 420, 24, 22), [this] { editor_.ShowHelpTopic(516); });
    Prfrofile = new QFrame(this);
    Prfrofile->setObjectName("Prfrofile");
    Prfrofile->setGeometry(350, 340, 200, 56);
    auto* fileLabel = new QLabel("RFRO file", Prfrofile);
    fileLabel->setGeometry(4, 2, 100, 20);
    Erfrofile = new QLineEdit("rfro_local.txt", Prfrofile);
    Erfrofile->setObjectName("Erfrofile");
    Erfrofile->setGeometry(4, 26, 190, 22);
    BBsaveruralpar = button("BBsaveruralpar", "Apply Changes", QRect(400, 430, 120, 28),
                            [this] { BBsaveruralparClick(); });
    connectGuarded(Erfroset, &QLineEdit::textChanged, this, [this] { ErfrosetChange(); });
    ShowRunoffModelChoice();
}

void RunoffModelPage::ShowRunoffModelChoice() {
    for (int b = 0; b < 15; ++b) {
        const auto at = static_cast<std::size_t>(b);
        CBrfro[at]->setChecked(false);
        CBrfro[at]->setEnabled(b < 10);
    }
    for (auto* l : Lrfro) l->setText(" ");
    for (auto* l : Lrfrod) l->setText(" ");
    for (auto* e : Erfro) e->show();
    LWarning->hide();
    BBwarning->hide();
    ParameterFactors.fill(1.0f);
    Prfrofile->hide();
}

int RunoffModelPage::ShowRunoffParameterSet() {
    const int set = hm::strToInt(editText(Erfroset));
    hm::TextLines lines = loadCatch(editor_);
    CatchSetRow row = ReadCatchSetRow(catchRow(lines, set));
    const RunoffModelRow* model = runoffModel(row.code);
    int count = 14;
    if (model && model->stored) {
        const RunoffModelView& v = *model->stored;
        count = v.count;
        CBrfro[static_cast<std::size_t>(v.box - 1)]->setChecked(true);
        Edit21->setText(QString::number(v.count));
        const QString rain = qs(editor_.unitName(kRainRunoff));
        for (int p : v.rainMarks) {
            ParameterFactors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
            Lrfro[static_cast<std::size_t>(p - 1)]->setText(rain);
        }
        for (int i = 0; i < 15; ++i) {
            const auto at = static_cast<std::size_t>(i);
            Lrfrod[at]->setText(i < v.count ? qs(v.names[at]) : QString(" "));
            Erfro[at]->setVisible(i < v.count);
        }
        Prfrofile->setVisible(v.filePanel);
    }
    for (int i = 1; i <= 15; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QLineEdit* e = Erfro[at - 1];
        if (i <= count) {
            const double value = static_cast<double>(row.values[at] * ParameterFactors[at]);
            const int decimals = runoffParameterDecimals(row.code, i);
            e->setText(qs(hm::formatPrintf(decimals == 5 ? "%0.5f" : decimals == 4 ? "%0.4f" : "%0.3f", value)));
        } else {
            e->setText("0");
        }
    }
    Erfrofile->setText(qs(row.text));
    return set;
}

int RunoffModelPage::LoadCatchmentSet() {
    const int set = hm::strToInt(editText(Erfroset));
    hm::TextLines lines = loadCatch(editor_);
    CatchSetRow row = ReadCatchSetRow(catchRow(lines, set));
    const RunoffModelRow* model = runoffModel(row.code);
    // A stored model's marks count only when its box is the one ticked: parameters the
    // chosen model does not measure in rain are not divided by the rain factor.
    if (model && model->stored && model->stored->box == tickedBox())
        for (int p : model->loadMarks) ParameterFactors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
    return set;
}

void RunoffModelPage::ErfrosetChange() {
    if (!isVisible()) return;
    ShowRunoffModelChoice();
    ShowRunoffParameterSet();
}

void RunoffModelPage::chooseModel(int box) {
    ShowRunoffModelChoice();
    const RunoffModelRow* model = runoffModel(box);
    if (!model || !model->choice) return;
    const RunoffModelView& v = *model->choice;
    const QString rain = qs(editor_.unitName(kRainRunoff));
    for (int p : v.rainMarks) ParameterFactors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
    for (int p : v.rainUnitLabels) Lrfro[static_cast<std::size_t>(p - 1)]->setText(rain);
    Edit21->setText(QString::number(v.count));
    for (int i = 0; i < 15; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Lrfrod[at]->setText(i < v.count ? qs(v.names[at]) : QString(" "));
        if (model->defaults[at]) Erfro[at]->setText(model->defaults[at]);
        Erfro[at]->setVisible(i < v.count);
    }
    Prfrofile->setVisible(v.filePanel);
    LWarning->show();
    BBwarning->show();
    CBrfro[static_cast<std::size_t>(box - 1)]->setChecked(true);
}

int RunoffModelPage::tickedBox() const {
    for (int b = 15; b >= 1; --b)
        if (CBrfro[static_cast<std::size_t>(b - 1)]->isChecked()) return b;
    return 0;
}

void RunoffModelPage::BBsaveruralparClick() {
    editor_.runApply([this] {
        const int set = hm::strToInt(editText(Erfroset));
        if (set < kFirstRuralSet || set > kLastRuralSet)
            throw ApplyRefused("Set " + std::to_string(set) +
                               " is not a rural runoff set (1 - 15) - nothing was written");
        LoadCatchmentSet();
        hm::TextLines catchLines = loadCatch(editor_);
        catchRow(catchLines, set);
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        const float rain = editor_.unitFactors[kConrain];
        if (kind == "rural") {
            draft.set(nf::rural::parameterSet, hm::formatPrintf("%i", set));
            draft.set(nf::rural::soilStore, FormatForStore(fieldAmountText(Esstore), 0, rain));
            draft.set(nf::rural::groundStore, FormatForStore(fieldAmountText(Egstore), 0, rain));
        } else if (kind == "total_urban") {
            const float soil = TextToFloatChecked(editText(Esstore), 0.0f);
            const float ground = TextToFloatChecked(editText(Egstore), 0.0f);
            draft.set(nf::town::perviousElementLine,
                      RebuildPerviousLine(draft.get(nf::town::perviousElementLine),
                                          {{3, hm::formatPrintf("%i", set)},
                                           {9, hm::formatPrintf("%0.3f", static_cast<double>(soil))},
                                           {10, hm::formatPrintf("%0.3f", static_cast<double>(ground))}}));
        }
        int code = 1;
        for (int b = 15; b >= 2; --b)
            if (CBrfro[static_cast<std::size_t>(b - 1)]->isChecked()) {
                code = b;
                break;
            }
        std::array<float, 15> p{};
        for (std::size_t i = 0; i < 15; ++i)
            p[i] = TextToFloatChecked(editText(Erfro[i]), 0.0f) / ParameterFactors[i + 1];
        auto limit = [&p](int position, float most) {
            float& v = p[static_cast<std::size_t>(position - 1)];
            if (v > most) v = most;
        };
        if (CBrfro[2]->isChecked())
            for (int i : {4, 6, 7, 8}) limit(i, 1.0f);
        if (CBrfro[4]->isChecked())
            for (int i : {2, 3}) limit(i, 1.0f);
        if (CBrfro[6]->isChecked()) {
            for (int i : {7, 8, 9, 13, 14}) limit(i, 1.0f);
            limit(11, 2.0f);
        }
        std::optional<std::string> file = RunoffFileText(editText(Erfrofile));
        if (!file)
            throw ApplyRefused("The RFRO file name cannot hold \",\", \";\", \":\", \"/\" or a line break - "
                               "nothing was written");
        catchLines.lines()[static_cast<std::size_t>(set)] = FormatRuralSetRow(code, p, *file);
        if (!editor_.commitWithCatch(draft, catchLines)) return;
        LWarning->hide();
        BBwarning->hide();
        hide();
        if (kind == "rural") {
            editor_.openPanel(*editor_.ruralPage);
        } else if (kind == "total_urban" && showTownPage) {
            showTownPage();
        } else {
            editor_.goHome();
        }
    });
}

void RunoffModelPage::BBtorfromodelClick() {
    BrofactcloseTag = 0;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const int set = TextToIntRounded(lines.at(nf::rural::parameterSet), 0);
    {
        const QSignalBlocker quiet(Erfroset);
        Erfroset->setText(QString::number(set));
    }
    const float rain = editor_.unitFactors[kConrain];
    Esstore->setText(qs(FormatForDisplay(lines.at(nf::rural::soilStore), 0, rain)));
    Egstore->setText(qs(FormatForDisplay(lines.at(nf::rural::groundStore), 0, rain)));
    Lstoreunits->setText(qs(editor_.unitName(kRainRunoff)));
    ShowRunoffModelChoice();
    ShowRunoffParameterSet();
    editor_.openPanel(*this);
}

void RunoffModelPage::BrofactcloseClick() {
    hide();
    if (BrofactcloseTag == 2 && showTownPage) {
        showTownPage();
        return;
    }
    editor_.openPanel(*editor_.ruralPage);
}

void RunoffModelPage::BBmodrfrohelpClick() {
    int first = 0;
    for (int b = 1; b <= 10 && !first; ++b)
        if (CBrfro[static_cast<std::size_t>(b - 1)]->isChecked()) first = b;
    editor_.ShowHelpTopic(runoffModelHelpTopic(first));
}

}  // namespace hm::fe
