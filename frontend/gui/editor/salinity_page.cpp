/*
 * Moves the salinity function between a node's lines, the factor boxes and the chart. An opener
 * first registers the kind of node with the editor, then ticks the radio for the stored type,
 * declares and fills the boxes and, except for a town, draws the curve. Applying runs the other
 * way: the type and the declared boxes go into a draft, which is committed before another page is
 * shown. The box declarations hold callbacks that look up the kind, type and units when they run,
 * so the registered kind and the ticked radio must be right before boxes are filled or written.
 */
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

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/salinity_function.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/gui/editor/urban_runoff_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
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
    // Fields beyond `count` are ignored and the result has exactly `count` entries, so callers
    // index it without a check.
    for (std::size_t i = 0; i < count && i < fields.size(); ++i)
        out[i] = TextToFloatChecked(std::string(hm::TrimBlanks(fields[i])), 0.0f);
    return out;
}

// Zero counts as positive and moves up. The sum is formed in double and then narrowed: with a step
// of 1e-7, -0.142 becomes about -0.1420001, while from a magnitude of 2 upwards the step is lost
// in the rounding to float.
float awayFromZero(float v, double step) {
    return static_cast<float>(static_cast<double>(v) + (v < 0 ? -step : step));
}

// The field factor `i` (0-2) of the salinity function is stored in, for each kind of node
// the page shows: a rural node's coefficient list, after the type on an urban runoff node's
// line, an inflow's line each, and after the model on the town's pervious line.
std::optional<BoxField> factorField(const std::string& kind, std::size_t i) {
    if (kind == "rural") return BoxField{BoxFile::Node, nf::rural::salinityCoefficients.index, i, {}, &nf::rural::salinityCoefficients};
    // Field 0 of this line is the type, so F1 to F3 are fields 1 to 3.
    if (kind == "urban") return BoxField{BoxFile::Node, nf::urban::salinity.index, i + 1, {}, &nf::urban::salinity};
    if (kind == "inflow") {
        // `i` indexes this array unchecked and must be 0 to 2.
        const nf::NodeLine* const lines[] = {&nf::inflow::salinityA, &nf::inflow::salinityB, &nf::inflow::salinityC};
        return BoxField{BoxFile::Node, lines[i]->index, 0, {}, lines[i]};
    }
    if (kind == "town")
        return BoxField{BoxFile::Node, nf::town::perviousElementLine, i + 5, {}, &nf::town::perviousElementValues};
    // An unknown kind has no field. slopeNow then takes a slope of 0, while openForTown
    // dereferences the result and relies on "town" being handled above.
    return std::nullopt;
}

// The groundwater salinity's field: rural and urban runoff nodes only.
std::optional<BoxField> groundwaterField(const std::string& kind) {
    if (kind == "rural") return BoxField{BoxFile::Node, nf::rural::baseflowSalinity.index, 0, {}, &nf::rural::baseflowSalinity};
    if (kind == "urban")
        return BoxField{BoxFile::Node, nf::urban::groundwaterSalinity.index, 0, {}, &nf::urban::groundwaterSalinity};
    return std::nullopt;
}

// The decimals factor `i` shows for a kind of node and function type.
int factorDecimals(const std::string& kind, int type, std::size_t i) {
    if (i == 1 && type == 1 && kind == "inflow") return -1;
    if (i < 2) return 3;
    // Only F3 is left here, and its meaning follows the type: a salinity cap for type 1, a flow
    // for type 2, the salinity itself otherwise. That is why its decimals depend on the type.
    if (type == 1) return 0;
    if (type == 2) return kind == "rural" || kind == "town" ? 4 : 0;
    return kind == "town" ? 0 : 3;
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
    // The flow axis is fixed, so the first three points of the curve, at 0.001, 0.002 and 0.005,
    // lie left of what is visible.
    axisX_->setRange(0.01, 10);
    axisX_->setTitleText("Flow  ");
    axisY_ = new QValueAxis;
    axisY_->setLabelFormat("%.0f");
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    // A series can only be attached to an axis of the chart it belongs to, so addSeries and
    // addAxis have to come first.
    curve->attachAxis(axisX_);
    curve->attachAxis(axisY_);
    chart->setMargins(QMargins(0, 0, 0, 0));
    // The view takes ownership of the chart, which already owns the series and the axes, so none
    // of them is deleted here.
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
    applyButton = pageApply(button("BitBtn28", "Apply Changes", QRect(8, 304, 120, 28), [this] { applySalinity(); }));
    // Needs the factor and groundwater boxes built above. Rural and type 1 are a starting state;
    // showFactors declares the boxes again for the node that is opened.
    declareBoxesFor("rural", 1);
}

// The decimals are fixed by the `kind` and `type` passed in, whereas field, unit factor and offset
// are asked for through callbacks. Ticking another radio therefore changes the conversion at once
// but not the decimals, until the boxes are declared again.
void SalinityPage::declareBoxesFor(const std::string& kind, int type) {
    QLineEdit* const boxes[] = {factor1Edit, factor2Edit, factor3Edit};
    const char* const captions[] = {"F1", "F2", "F3"};
    // A town writes only a model of 1 to 3, an inflow only types 1 and 2.
    const auto writes = [this] {
        const int t = typeWritten();
        return t >= 1 && (t <= 2 || (t == 3 && editor_.contentShownBy(factor1Edit) != "inflow"));
    };
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        // The callbacks capture `i` by value because they outlive this loop.
        BoxDeclaration d = nodeBox(boxes[i], captions[i], nf::rural::salinityCoefficients, i)
                               .forContent([i](const std::string& content) { return factorField(content, i); })
                               .inFactor([this, i] { return factorShown(i); })
                               .shownWith(factorDecimals(kind, type, i))
                               .writtenWhen(writes);
        // For type 1, F1 is an exponent, so a change of units shifts it rather than scaling it.
        // factorShown returns 1.0 for it in that case, which leaves this offset as its whole
        // conversion.
        if (i == 0) d.withOffset([this] { return firstFactorOffset(); });
        editor_.declareBox(std::move(d));
    }
    editor_.declareBox(nodeBox(groundwaterSalinityEdit, "Groundwater Salinity", nf::rural::baseflowSalinity)
                           .forContent(groundwaterField));
}

// The kind of node is taken from the content registered for the F1 box, so contentShown must have
// run for the node before this is asked. A town's model can be 0, and then neither model nor
// factors are written.
int SalinityPage::typeWritten() const {
    return editor_.contentShownBy(factor1Edit) == "town" && townModel ? townModel() : functionType();
}

double SalinityPage::factorShown(std::size_t i) const {
    const int type = typeWritten();
    const double salinity = DecimalFactor(editor_.unitFactors[kConmgl]);
    // In type 2, F3 is added to the flow and so converts like a flow, while F1 and F2 are
    // salinities. In type 1, F3 is a salinity cap and F2 a slope between logarithms, which is the
    // same number in any unit.
    if (i == 2) return type == 2 ? DecimalFactor(editor_.unitFactors[kConrain]) : salinity;
    return type == 1 ? 1.0 : salinity;
}

double SalinityPage::firstFactorOffset() const {
    // In the other types F1 is not an exponent, and scaling by factorShown is enough.
    if (typeWritten() != 1) return 0.0;
    return salinityF1Offset(slopeNow(), DecimalFactor(editor_.unitFactors[kConrain]),
                            DecimalFactor(editor_.unitFactors[kConmgl]));
}

double SalinityPage::slopeNow() const {
    // While the page fills, the F2 box may still show the previous node's slope, so the stored one
    // is used. Typed text that is not a number also falls through to the stored slope.
    if (!filling_ && editor_.controlEdited(factor2Edit, editor_.boxRetyped(factor2Edit)))
        if (const std::optional<double> typed = ReadNumberText(hm::TrimBlanks(editText(factor2Edit)))) return *typed;
    const std::optional<BoxField> at = factorField(editor_.contentShownBy(factor2Edit), 1);
    const hm::TextLines& lines = editor_.nodeFileLines;
    // The line number is checked before it is used as an index, so a file that is too short gives
    // a slope of 0.
    if (!at || at->line >= lines.size()) return 0.0;
    const std::optional<std::string> text = FieldTextOf(lines.lines()[at->line], *at);
    return text ? ReadNumberText(*text).value_or(0.0) : 0.0;
}

// A line of type 0 is shown as the constant, which makes shownLineType_ 0 and shownAsType_ 3.
// storedType(3) then gives 0 and storedType(1) gives 1. A shownLineType_ of -1 means that no type
// has been remembered yet.
int SalinityPage::storedType(int type) const {
    return type == shownAsType_ && shownLineType_ >= 0 ? shownLineType_ : type;
}

SalinityPage::RememberType::RememberType(SalinityPage& page, int lineType) : page_(page), lineType_(lineType) {}

// Recording waits until the opener is left, because functionType() has to see the radio the opener
// ticks after creating this object. Until then the members still describe the node opened before.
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

// `caller` may be null. openForInflow goes through these steps itself, since it opens the panel
// only after its radios are set.
void SalinityPage::showFor(QWidget* caller) {
    if (caller) caller->hide();
    editor_.openPanel(*this);
    salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    flowUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
}

void SalinityPage::drawCurve(int type, double f1, double f2, double f3, double smallF3, bool raiseMinimum) {
    // salinityAt never returns more than F3 for type 1, so a missing cap of 0 would press the
    // whole curve down to 0. The substitute keeps its shape visible.
    if (type == 1 && f3 < 1e-5) f3 = smallF3;
    curve->clear();
    for (const SalinityPoint& p : salinityCurve(type, f1, f2, f3)) curve->append(p.flow, p.salinity);
    SalinityAxis axis = salinityAxis(type, f1, f2, f3, raiseMinimum && type != 3);
    axisY_->setRange(axis.minimum, axis.maximum);
}

// The radio must be ticked before this is called, because the unit factors and the F1 offset are
// worked out from it, not from `type`, unless a town's model applies.
void SalinityPage::showFactors(const std::string& kind, int type) {
    declareBoxesFor(kind, type);
    // Makes slopeNow use the stored F2, so the F1 offset does not depend on the order in which the
    // boxes are filled.
    filling_ = true;
    editor_.showDeclaredBoxes(*this);
    filling_ = false;
}

void SalinityPage::openForRural() {
    // Comes first because typeWritten, slopeNow and the box callbacks look the kind of node up
    // from here on.
    editor_.contentShown(*this, "rural");
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float fs = editor_.unitFactors[kConmgl];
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
    // Without a rural node there is no type to remember and nothing to fill; the panel is open
    // with what it held before.
    if (!rural) return;
    const RememberType remember(*this, type);
    // A constant function (3) or a constant from another line (0) shows as the constant type.
    QRadioButton* shownType = type == 1 ? logFunctionRadio : type == 2 ? mixingFunctionRadio : constantRadio;
    // The button may be hidden: the constructor hides the mixing radio and openForInflow the
    // constant one.
    shownType->show();
    shownType->setChecked(true);
    showFactors("rural", functionType());
    if (type == 1) {
        // The curve is drawn in display units: F1 is read back from its box, where the offset is
        // already included, and F2 needs no conversion.
        float shownF3 = f3 * fs;
        // A missing cap becomes ten million, in effect no cap. This also keeps drawCurve from
        // putting its own 10000 in place.
        if (shownF3 < 1e-5f) shownF3 = 10000000.0f;
        drawCurve(1, hm::strToFloat(editText(factor1Edit)), f2, shownF3, 10000, true);
    } else if (type == 2) {
        drawCurve(2, f1, f2, f3, 10000, true);
    } else {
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
    const int type = TextToIntRounded(fields[0], 0);
    const RememberType remember(*this, type);
    // Index 0 is the type and 1 to 3 are the factors, hence four numbers.
    std::vector<float> f = listNumbers(lines.at(nf::urban::salinity), 4);
    // listNumbers fills missing factors with 0, which for types 1 and 2 would pass for real
    // values. The line of a constant may be shorter, and its F3 then reads 0.
    if ((type == 1 || type == 2) && fields.size() < 4)
        throw ApplyRefused("The node file's " + hm::LineName(nf::urban::salinity) + " holds too few salinity factors");
    const float f1 = f[1], f2 = f[2], f3 = f[3];
    QRadioButton* shownType = type == 1 ? logFunctionRadio : type == 2 ? mixingFunctionRadio : constantRadio;
    // openForInflow hides this radio, so it has to be shown again here.
    if (shownType == constantRadio) constantRadio->show();
    shownType->setChecked(true);
    showFactors("urban", functionType());
    if (type == 1)
        drawCurve(1, f1, f2, static_cast<double>(f3 * fs), f3 * fs < 1e-6f ? 10000 : f3 * fs, false);
    else if (type == 2)
        drawCurve(2, f1 * fs, f2 * fs, f3 * fr, 10000, false);
    else
        drawCurve(3, 0, 0, static_cast<double>(f3 * fs), 10000, false);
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
    // Optional because only a text inflow has a type to remember. Once set, it is recorded when
    // this function returns, after the radio has been ticked. A stored type 3 appears as type 1
    // and stays 3 on apply unless type 2 is picked.
    std::optional<RememberType> remember;
    if (lines.at(nf::head::keyword) == "textinflow") {
        const int type = TextToIntRounded(lines.at(nf::inflow::salinityMethod), 0);
        remember.emplace(*this, type);
        const float l29 = TextToFloatChecked(lines.at(nf::inflow::salinityA), 0.0f);
        const float l30 = TextToFloatChecked(lines.at(nf::inflow::salinityB), 0.0f);
        const float l31 = TextToFloatChecked(lines.at(nf::inflow::salinityC), 0.0f);
        // Types other than 1 and 2 are offered as type 1, so the page always stores.
        drawn = type == 2 ? 2 : 1;
        (drawn == 2 ? mixingFunctionRadio : logFunctionRadio)->setChecked(true);
        // For type 2 all three factors are scaled, the first two as salinities and the third as a
        // flow. For type 1 only the cap is scaled.
        if (drawn == 2) c1 = l29 * fs, c2 = l30 * fs, c3 = l31 * fr;
        else c1 = l29, c2 = l30, c3 = l31 * fs;
    }
    // An inflow stores only types 1 and 2, so the constant is not offered.
    constantRadio->hide();
    editor_.openPanel(*this);
    if (remember) showFactors("inflow", drawn);
    // Replaces a missing cap before drawCurve sees it, for the same reason as there.
    if (drawn == 1 && c3 < 1e-5) c3 = 1000;
    // With no radio ticked the curve of type 1 is drawn.
    drawCurve(drawn == 0 ? 1 : drawn, c1, c2, c3, 1000, drawn == 1);
}

// Fills the boxes only: it does not open the panel, tick a radio or draw the curve. `model` sets
// the decimals, while the unit conversion asks typeWritten.
void SalinityPage::openForTown(const std::array<const QLineEdit*, 3>& townFactors, int model) {
    QLineEdit* const boxes[] = {factor1Edit, factor2Edit, factor3Edit};
    editor_.contentShown(*this, "town");
    showFactors("town", model);
    const std::string& line = editor_.nodeFileLines.at(nf::town::perviousElementLine);
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        // A factor the line lacks reads 0, as the line is rebuilt; what was typed on the town
        // page shows as typed.
        if (!FieldTextOf(line, *factorField("town", i))) boxes[i]->setText("0");
        else if (editor_.boxRetyped(townFactors[i])) boxes[i]->setText(townFactors[i]->text());
    }
    // Comes after the last setText, so the editor is told once the boxes hold their final texts.
    editor_.panelRefilled(*this);
}

// Draws from the boxes as they stand, already in display units, and writes nothing to the node.
// Text that is not a number counts as 0, and for type 1 an F3 below 1e-5 is drawn with a cap of
// 10000.
void SalinityPage::redraw() {
    const double f1 = TextToFloatChecked(editText(factor1Edit), 0.0f);
    const double f2 = TextToFloatChecked(editText(factor2Edit), 0.0f);
    const double f3 = TextToFloatChecked(editText(factor3Edit), 0.0f);
    drawCurve(functionType(), f1, f2, f3, 10000, false);
}

// Dispatches on the keyword in the node's own lines, not on the opener that was used. These
// keywords differ from the kind names used elsewhere on the page: "urban_ro" is "urban",
// "textinflow" is "inflow" and "total_urban" is "town".
void SalinityPage::applySalinity() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        const int type = functionType();
        if (kind == "rural") applyRural(draft, type);
        else if (kind == "urban_ro") applyUrban(draft, type);
        else if (kind == "textinflow") applyInflow(draft, type);
        else if (kind == "total_urban") applyTown(draft);
        else throw ApplyRefused("This page is for rural, urban runoff, inflow and town nodes - nothing was written");
    });
}

void SalinityPage::writeFunctionType(ApplyDraft& draft, const std::string& kind, int type) const {
    const std::string written = std::to_string(storedType(type));
    // The type's field of an urban runoff node's or a town's line, every other byte kept; a
    // town's line too short to hold the model is made whole first.
    if (kind == "urban" || kind == "town") {
        const bool town = kind == "town";
        const nf::NodeLine& layout = town ? nf::town::perviousElementValues : nf::urban::salinity;
        const BoxField typeField{BoxFile::Node, layout.index, town ? 4u : 0u, {}, &layout};
        const std::string line = draft.get(layout.index);
        const std::optional<std::string> stored = FieldTextOf(line, typeField);
        // A town's model is the town page's choice, written as it is.
        const int value = town ? type : storedType(type);
        // An equal value leaves the line untouched, so its text is not reformatted. Unreadable
        // text counts as -1, which is no type ever written here, and is therefore replaced.
        if (stored && TextToIntRounded(*stored, -1) == value) return;
        const std::string text = std::to_string(value);
        // A field that exists is replaced in place. Otherwise a town's line is rebuilt with the
        // model in field 4, and an urban line, whose type is its first field, becomes the type
        // alone.
        draft.set(layout.index, stored ? WithBoxField(line, typeField, text)
                                : town ? RebuildPerviousLine(line, {{4, text}})
                                       : text);
        return;
    }
    // These two kinds keep the type on a line of its own, so the whole line is replaced.
    const std::size_t line = kind == "rural" ? nf::rural::salinityMethod.index : nf::inflow::salinityMethod.index;
    if (TextToIntRounded(draft.get(line), -1) != storedType(type)) draft.set(line, written);
}

// With no radio ticked neither the type nor the factors are written, but the groundwater box still
// goes through writeDeclaredBoxes. If commit returns false the page stays open with its entries.
void SalinityPage::applyRural(ApplyDraft& draft, int type) {
    if (type >= 1 && type <= 3) writeFunctionType(draft, "rural", type);
    editor_.writeDeclaredBoxes(*this, draft);
    if (!editor_.commit(draft)) return;
    hide();
    editor_.ruralPage->move(0, editor_.metrics.PanelTop);
    editor_.ruralPage->show();
    editor_.goHome();
}

void SalinityPage::applyUrban(ApplyDraft& draft, int type) {
    // The type goes first, because the factors are fields of the same line and are then written
    // into the line as it stands afterwards.
    if (type >= 1 && type <= 3) writeFunctionType(draft, "urban", type);
    editor_.writeDeclaredBoxes(*this, draft);
    if (!editor_.commit(draft)) return;
    hide();
    editor_.openPanel(*editor_.urbanRunoffPage);
}

void SalinityPage::applyInflow(ApplyDraft& draft, int type) {
    // The constant radio can be ticked even while hidden, so type 3 is ruled out here too,
    // matching the condition in declareBoxesFor.
    if (type == 1 || type == 2) writeFunctionType(draft, "inflow", type);
    editor_.writeDeclaredBoxes(*this, draft);
    if (!editor_.commit(draft)) return;
    hide();
    editor_.goHome();
}

void SalinityPage::applyTown(ApplyDraft& draft) {
    const int model = typeWritten();
    // Copied before anything is written, so the town page gets the texts exactly as they stood
    // when the apply began.
    const std::array<std::string, 3> shown{editText(factor1Edit), editText(factor2Edit), editText(factor3Edit)};
    // A town's line too short for the model is rebuilt here, before the factors are written to
    // fields 5 to 7 of it.
    if (model >= 1 && model <= 3) writeFunctionType(draft, "town", model);
    editor_.writeDeclaredBoxes(*this, draft);
    if (!editor_.commit(draft)) return;
    // Runs only after a successful commit, so the town page does not show factors that were not
    // saved.
    if (model >= 1 && model <= 3 && townFactorsShown) townFactorsShown(shown);
    hide();
    if (showTownPage) showTownPage();
    else editor_.fixWindowSize(350, 545);
}

// Closes without writing anything.
void SalinityPage::closePage() {
    hide();
    if (closeTarget == 2 && showTownPage)
        showTownPage();
    else editor_.goHome();
    // The way back to the town page holds for one closing only; the town page has to set 2 again
    // each time it opens this page.
    closeTarget = 1;
}

}  // namespace hm::fe
