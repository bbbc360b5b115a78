#include "frontend/gui/editor/salinity_page.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>

#include <cmath>
#include <optional>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/salinity_function.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/gui/editor/urban_runoff_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace nf = hm::nodefile;

// A rural and an urban runoff file keep the groundwater salinity on the same line.
static_assert(nf::rural::baseflowSalinity == nf::urban::groundwaterSalinity);

namespace hm::fe {

namespace {

// The numbers of a list line (fields trimmed, read leniently); missing fields read 0.
std::vector<float> listNumbers(const std::string& line, std::size_t count) {
    std::vector<std::string> fields = SplitFields(line);
    std::vector<float> out(count, 0.0f);
    for (std::size_t i = 0; i < count && i < fields.size(); ++i)
        out[i] = TextToFloatChecked(std::string(hm::TrimBlanks(fields[i])), 0.0f);
    return out;
}

float awayFromZero(float v, double step) {
    return static_cast<float>(static_cast<double>(v) + (v < 0 ? -step : step));
}

std::string printf3(double v) { return hm::formatPrintf("%0.3f", v); }

// A factor edit's number as a line stores it, through a display factor.
std::string stored(const QLineEdit* edit, int decimals, float factor) {
    return FormatForStore(fieldAmountText(edit), decimals, factor);
}

}  // namespace

SalinityPage::SalinityPage(EditorContext& editor) : EditorPage(editor, "PanelSal", 289, 337) {
    label("Label9", "Runoff Salinity", QRect(8, 4, 200, 20));
    closeButton = button("BBsalshut", "X", QRect(258, 4, 24, 22), [this] { closePage(); });
    logFunctionRadio = radio("RBsaltype1", "log(Salinity) = F1 + F2 x log(Flow)", QRect(8, 26, 270, 20));
    mixingFunctionRadio =
        radio("RBsaltype2", "Salinity = Fact1xFact3 + Fact2xflow / (flow+Fact3)", QRect(8, 46, 275, 20));
    constantRadio = radio("RBsaltype3", "Salinity = Factor 3", QRect(8, 66, 200, 20));
    logFunctionRadio->setChecked(true);
    mixingFunctionRadio->hide();
    label("Label48", "Max = F3", QRect(210, 66, 70, 20));

    auto* chart = new QChart;
    chart->setTitle("Salinity of Runoff");
    chart->legend()->hide();
    curve = new QLineSeries;
    curve->setObjectName("Series3");
    curve->setColor(Qt::red);
    chart->addSeries(curve);
    axisX_ = new QValueAxis;
    axisX_->setRange(0.01, 10);
    axisX_->setTitleText("Flow  ");
    axisY_ = new QValueAxis;
    axisY_->setLabelFormat("%.0f");
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    curve->attachAxis(axisX_);
    curve->attachAxis(axisY_);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chartView = new QChartView(chart, this);
    chartView->setObjectName("Chart3");
    chartView->setGeometry(4, 88, 190, 170);
    salinityUnitLabel = label("Label23", "(mg/L)", QRect(8, 258, 60, 16));
    label("Label20", "(Flow", QRect(70, 258, 40, 16));
    flowUnitLabel = label("Label93", "mm", QRect(110, 258, 40, 16));
    label("Label21", "per day)", QRect(150, 258, 50, 16));

    label("Label24", "F1", QRect(200, 96, 20, 20));
    factor1Edit = edit("ESal1", "3.06", QRect(222, 94, 60, 22));
    label("Label43", "F2", QRect(200, 122, 20, 20));
    factor2Edit = edit("ESal2", "-0.142", QRect(222, 120, 60, 22));
    label("Label56", "F3", QRect(200, 148, 20, 20));
    factor3Edit = edit("ESal3", "1200", QRect(222, 146, 60, 22));
    redrawButton = button("BBredraw", "Redraw", QRect(204, 176, 78, 26), [this] { redraw(); });
    label("Label379", "Groundwater Salinity", QRect(8, 280, 130, 20));
    groundwaterSalinityEdit = numericEdit("Egwsal", "2000", QRect(140, 278, 70, 22), kAmountField);
    label("Label380", "mg/l", QRect(214, 280, 40, 20));
    applyButton = button("BitBtn28", "Apply Changes", QRect(8, 304, 120, 28), [this] { applySalinity(); });
}

int SalinityPage::storedType(int type) const {
    return type == shownAsType_ && shownLineType_ >= 0 ? shownLineType_ : type;
}

SalinityPage::RememberType::RememberType(SalinityPage& page, int lineType) : page_(page), lineType_(lineType) {}

SalinityPage::RememberType::~RememberType() {
    page_.shownLineType_ = lineType_;
    page_.shownAsType_ = page_.functionType();
}

int SalinityPage::functionType() const {
    if (logFunctionRadio->isChecked()) return 1;
    if (mixingFunctionRadio->isChecked()) return 2;
    if (constantRadio->isChecked()) return 3;
    return 0;
}

void SalinityPage::showFor(QWidget* caller) {
    if (caller) caller->hide();
    editor_.openPanel(*this);
    salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    flowUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
}

void SalinityPage::drawCurve(int type, double f1, double f2, double f3, double smallF3, bool raiseMinimum) {
    if (type == 1 && f3 < 1e-5) f3 = smallF3;
    curve->clear();
    for (const SalinityPoint& p : salinityCurve(type, f1, f2, f3)) curve->append(p.flow, p.salinity);
    SalinityAxis axis = salinityAxis(type, f1, f2, f3, raiseMinimum && type != 3);
    axisY_->setRange(axis.minimum, axis.maximum);
}

void SalinityPage::openForRural() {
    editor_.contentShown(*this, "rural");
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    int type = functionType();
    float f1 = 0, f2 = 0, f3 = 0;
    const bool rural = lines.at(nf::head::keyword) == "rural";
    if (rural) {
        type = TextToIntRounded(lines.at(nf::rural::salinityMethod), 0);
        std::vector<float> f = listNumbers(lines.at(nf::rural::salinityCoefficients), 3);
        f1 = static_cast<float>(static_cast<double>(f[0]) + 1e-7);
        f2 = awayFromZero(f[1], 1e-7);
        f3 = static_cast<float>(static_cast<double>(f[2]) + 1e-7);
    }
    showFor(editor_.ruralPage);
    groundwaterSalinityEdit->setText(qs(lines.at(nf::rural::baseflowSalinity)));
    if (!rural) return;
    const RememberType remember(*this, type);
    if (type == 1) {
        logFunctionRadio->show();
        logFunctionRadio->setChecked(true);
        float shownF3 = f3 * fs;
        if (shownF3 < 1e-5f) shownF3 = 10000000.0f;
        factor3Edit->setText(qs(hm::formatPrintf("%0.0f", static_cast<double>(shownF3))));
        factor2Edit->setText(qs(printf3(f2)));
        factor1Edit->setText(qs(printf3(displayedF1(f1, f2, fr, fs))));
        drawCurve(1, hm::strToFloat(editText(factor1Edit)), f2, shownF3, 10000, true);
    } else if (type == 2) {
        mixingFunctionRadio->show();
        mixingFunctionRadio->setChecked(true);
        factor1Edit->setText(qs(printf3(static_cast<double>(f1 * fs))));
        factor2Edit->setText(qs(printf3(static_cast<double>(f2 * fs))));
        factor3Edit->setText(qs(hm::formatPrintf("%0.4f", static_cast<double>(f3 * fr))));
        drawCurve(2, f1, f2, f3, 10000, true);
    } else {
        // A constant function (3) or a constant from another line (0): the constant type.
        constantRadio->show();
        constantRadio->setChecked(true);
        factor1Edit->setText(qs(printf3(static_cast<double>(f1 * fs))));
        factor2Edit->setText(qs(printf3(static_cast<double>(f2 * fs))));
        factor3Edit->setText(qs(printf3(static_cast<double>(f3 * fs))));
        drawCurve(3, f1, f2, static_cast<double>(f3 * fs), 10000, true);
    }
}

void SalinityPage::openForUrban() {
    editor_.contentShown(*this, "urban");
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    showFor(editor_.urbanRunoffPage);
    std::vector<std::string> fields = SplitFields(lines.at(nf::urban::salinity));
    groundwaterSalinityEdit->setText(qs(lines.at(nf::urban::groundwaterSalinity)));
    const int type = TextToIntRounded(fields[0], 0);
    const RememberType remember(*this, type);
    std::vector<float> f = listNumbers(lines.at(nf::urban::salinity), 4);
    if ((type == 1 || type == 2) && fields.size() < 4)
        throw ApplyRefused("Line 30 of the node file holds too few salinity factors");
    const float f1 = f[1], f2 = f[2], f3 = f[3];
    if (type == 1) {
        logFunctionRadio->setChecked(true);
        factor2Edit->setText(qs(printf3(f2)));
        factor1Edit->setText(qs(printf3(displayedF1(f1, f2, fr, fs))));
        factor3Edit->setText(qs(hm::formatPrintf("%0.0f", static_cast<double>(f3 * fs))));
        drawCurve(1, f1, f2, static_cast<double>(f3 * fs), f3 * fs < 1e-6f ? 10000 : f3 * fs, false);
    } else if (type == 2) {
        mixingFunctionRadio->setChecked(true);
        factor1Edit->setText(qs(printf3(static_cast<double>(f1 * fs))));
        factor2Edit->setText(qs(printf3(static_cast<double>(f2 * fs))));
        factor3Edit->setText(qs(hm::formatPrintf("%8.0f", static_cast<double>(f3 * fr))));
        drawCurve(2, f1 * fs, f2 * fs, f3 * fr, 10000, false);
    } else {
        constantRadio->show();
        constantRadio->setChecked(true);
        factor1Edit->setText(qs(printf3(static_cast<double>(f1 * fs))));
        factor2Edit->setText(qs(printf3(static_cast<double>(f2 * fs))));
        factor3Edit->setText(qs(printf3(static_cast<double>(f3 * fs))));
        drawCurve(3, 0, 0, static_cast<double>(f3 * fs), 10000, false);
    }
}

void SalinityPage::openForInflow() {
    editor_.contentShown(*this, "inflow");
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    editor_.inflowPage->hide();
    salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    flowUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    double c1 = 1, c2 = 1, c3 = 1;
    int drawn = functionType();
    std::optional<RememberType> remember;
    if (lines.at(nf::head::keyword) == "textinflow") {
        const int type = TextToIntRounded(lines.at(nf::inflow::salinityMethod), 0);
        remember.emplace(*this, type);
        const float l29 = TextToFloatChecked(lines.at(nf::inflow::salinityA), 0.0f);
        const float l30 = TextToFloatChecked(lines.at(nf::inflow::salinityB), 0.0f);
        const float l31 = TextToFloatChecked(lines.at(nf::inflow::salinityC), 0.0f);
        if (type == 2) {
            mixingFunctionRadio->setChecked(true);
            factor1Edit->setText(qs(printf3(static_cast<double>(l29 * fs))));
            factor2Edit->setText(qs(printf3(static_cast<double>(l30 * fs))));
            factor3Edit->setText(qs(hm::formatPrintf("%0.0f", static_cast<double>(l31 * fr))));
            c1 = l29 * fs, c2 = l30 * fs, c3 = l31 * fr;
            drawn = 2;
        } else {
            // Types other than 1 and 2 are offered as type 1, so the page always stores.
            logFunctionRadio->setChecked(true);
            // The 1e-8 nudge is below the 32-bit step at these sizes: F2 shows as stored.
            const float f2 = l30;
            factor2Edit->setText(qs(GeneralNumberText(f2)));
            factor3Edit->setText(qs(hm::formatPrintf("%0.0f", static_cast<double>(l31 * fs))));
            factor1Edit->setText(qs(printf3(displayedF1(l29, f2, fr, fs))));
            c1 = l29, c2 = f2, c3 = l31 * fs;
            drawn = 1;
        }
    }
    constantRadio->hide();
    editor_.openPanel(*this);
    if (drawn == 1 && c3 < 1e-5) c3 = 1000;
    drawCurve(drawn == 0 ? 1 : drawn, c1, c2, c3, 1000, drawn == 1);
}

void SalinityPage::redraw() {
    const double f1 = TextToFloatChecked(editText(factor1Edit), 0.0f);
    const double f2 = TextToFloatChecked(editText(factor2Edit), 0.0f);
    const double f3 = TextToFloatChecked(editText(factor3Edit), 0.0f);
    drawCurve(functionType(), f1, f2, f3, 10000, false);
}

void SalinityPage::applySalinity() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        const int type = functionType();
        if (kind == "rural") applyRural(draft, type);
        else if (kind == "urban_ro") applyUrban(draft, type);
        else if (kind == "textinflow") applyInflow(draft, type);
        else if (kind == "total_urban") applyTown(draft, type);
        else throw ApplyRefused("This page is for rural, urban runoff, inflow and town nodes - nothing was written");
    });
}

std::string SalinityPage::storedF1() const {
    // The F2 edit is read before the F1 edit.
    const float f2 = TextToFloatChecked(editText(factor2Edit), 0.0f);
    const float f1 = TextToFloatChecked(editText(factor1Edit), 0.0f);
    return storedF1Text(f1, f2, editor_.unitFactors[kConrain], editor_.unitFactors[kConmgl]);
}

void SalinityPage::applyRural(ApplyDraft& draft, int type) {
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    if (type == 1) {
        std::string f1 = storedF1();
        std::string f2 = FormatDecimals(fieldNumberText(factor2Edit), 3);
        std::string f3 = stored(factor3Edit, 3, fs);
        draft.set(nf::rural::salinityMethod, std::to_string(storedType(1)));
        draft.set(nf::rural::salinityCoefficients, f1 + ";" + f2 + ";" + f3 + ";");
    } else if (type == 2) {
        std::string f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs), f3 = stored(factor3Edit, 3, fr);
        draft.set(nf::rural::salinityMethod, std::to_string(storedType(2)));
        draft.set(nf::rural::salinityCoefficients, f1 + ";" + f2 + ";" + f3 + ";");
    } else if (type == 3) {
        std::string f3 = stored(factor3Edit, 3, fs), f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs);
        draft.set(nf::rural::salinityMethod, std::to_string(storedType(3)));
        draft.set(nf::rural::salinityCoefficients, f1 + ";" + f2 + ";" + f3 + ";");
    }
    // The groundwater salinity as its line holds it, or the number typed.
    draft.set(nf::rural::baseflowSalinity,
              keptLineOrNumber(draft.get(nf::rural::baseflowSalinity), groundwaterSalinityEdit));
    if (!editor_.commit(draft)) return;
    hide();
    editor_.ruralPage->move(0, editor_.metrics.PanelTop);
    editor_.ruralPage->show();
    editor_.goHome();
}

void SalinityPage::applyUrban(ApplyDraft& draft, int type) {
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    if (type == 1) {
        std::string f1 = storedF1();
        const double f2 = static_cast<double>(TextToFloatChecked(editText(factor2Edit), 0.0f)) + 0.0000001;
        std::string f3 = stored(factor3Edit, 3, fs);
        draft.set(nf::urban::salinity, std::to_string(storedType(1)) + "," + f1 + "," + printf3(f2) + "," + f3 + ";");
    } else if (type == 2) {
        std::string f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs), f3 = stored(factor3Edit, 3, fr);
        draft.set(nf::urban::salinity, std::to_string(storedType(2)) + "," + f1 + ";" + f2 + ";" + f3 + ";");
    } else if (type == 3) {
        std::string f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs), f3 = stored(factor3Edit, 3, fs);
        draft.set(nf::urban::salinity, std::to_string(storedType(3)) + "," + f1 + ";" + f2 + ";" + f3 + ";");
    }
    // The groundwater salinity as its line holds it, or the number typed.
    draft.set(nf::urban::groundwaterSalinity,
              keptLineOrNumber(draft.get(nf::urban::groundwaterSalinity), groundwaterSalinityEdit));
    if (!editor_.commit(draft)) return;
    hide();
    editor_.openPanel(*editor_.urbanRunoffPage);
}

void SalinityPage::applyInflow(ApplyDraft& draft, int type) {
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    if (type == 1) {
        std::string f1 = storedF1();
        std::string f2 = FormatDecimals(fieldNumberText(factor2Edit), 3);
        draft.setEdit(factor2Edit, f2);
        std::string f3 = stored(factor3Edit, 3, fs);
        draft.set(nf::inflow::salinityMethod, std::to_string(storedType(1)));
        draft.set(nf::inflow::salinityA, f1);
        draft.set(nf::inflow::salinityB, f2);
        draft.set(nf::inflow::salinityC, f3);
    } else if (type == 2) {
        std::string f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs), f3 = stored(factor3Edit, 3, fr);
        draft.set(nf::inflow::salinityMethod, std::to_string(storedType(2)));
        draft.set(nf::inflow::salinityA, f1);
        draft.set(nf::inflow::salinityB, f2);
        draft.set(nf::inflow::salinityC, f3);
    }
    if (!editor_.commit(draft)) return;
    hide();
    editor_.goHome();
}

void SalinityPage::applyTown(ApplyDraft& draft, int type) {
    const float fs = editor_.unitFactors[kConmgl];
    const float fr = editor_.unitFactors[kConrain];
    const int model = townModel ? townModel() : type;
    std::array<std::string, 3> shown{editText(factor1Edit), editText(factor2Edit), editText(factor3Edit)};
    if (model >= 1 && model <= 3) {
        std::string f1, f2, f3;
        if (model == 1) {
            f1 = storedF1();
            f2 = FormatDecimals(fieldNumberText(factor2Edit), 3);
            f3 = stored(factor3Edit, 0, fs);
        } else if (model == 2) {
            f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs), f3 = stored(factor3Edit, 0, fr);
        } else {
            f3 = stored(factor3Edit, 0, fs), f1 = stored(factor1Edit, 3, fs), f2 = stored(factor2Edit, 3, fs);
        }
        draft.set(nf::town::perviousElementLine,
                  RebuildPerviousLine(draft.get(nf::town::perviousElementLine),
                                      {{4, std::to_string(model)}, {5, f1}, {6, f2}, {7, f3}}));
    }
    if (!editor_.commit(draft)) return;
    if (model >= 1 && model <= 3 && townFactorsShown) townFactorsShown(shown);
    hide();
    if (showTownPage) showTownPage();
    else editor_.fixWindowSize(350, 545);
}

void SalinityPage::closePage() {
    hide();
    if (closeTarget == 2 && showTownPage)
        showTownPage();
    else editor_.goHome();
    closeTarget = 1;
}

}  // namespace hm::fe
