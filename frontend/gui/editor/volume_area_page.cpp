/*
 * Shows, plots and edits how a node's surface area follows from its volume, by a power function, a
 * polynomial or a FEVA table. open() works out the node's kind, declares the boxes for it, reads
 * the method, fills the boxes and draws the curve. The member method (0 power, 1 polynomial, 2
 * table) steers both unit conversion and plotting, so it must be set before the boxes are filled.
 * The polynomial has no radio button and is shown with neither ticked. applyVolumeArea() gathers
 * the changes in a draft, runs the refusals on it and commits last.
 */
#include "frontend/gui/editor/volume_area_page.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <optional>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/feva_table.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/instream.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/core/volume_area.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

// Gives the number by which a stored factor is multiplied for display, i counting from 0. With
// area = F1 * V^F2, showing V times v and the area times a needs F1 times a / v^F2: for v = 4, F2
// = 0.5 and a = 10 that is 10 / 2 = 5. Exponents have no unit and keep 1, the break volume F6
// scales as a volume, and a tank's base F3 is not converted.
double PowerFunctionFactor(std::size_t i, double exponent2, double exponent5, double v, double a, bool tank) {
    switch (i) {
        case 0: return a / std::pow(v, exponent2);
        case 2: return tank ? 1.0 : a;
        case 3: return a / std::pow(v, exponent5);
        case 5: return v;
        default: return 1.0;
    }
}

// Coefficient i stands before V^i, so it scales by a / v^i: with v = 10 and a = 100, the square
// term's factor is 100 / 100 = 1. The polynomial has five coefficients, so the sixth box is left
// unscaled.
double PolynomialFactor(std::size_t i, double v, double a) {
    return i < 5 ? a / std::pow(v, static_cast<double>(i)) : 1.0;
}

namespace {

// Both exponents are 1 and the rest 0, which gives an area of 0 at any volume. The line below
// repeats these six after method 0, so the two must be changed together.
const char* kDesignFactors[] = {"0", "1", "0", "0", "1", "0"};
// A store's or wetland's method and factors line as the design gives it.
const std::vector<std::string> kDesignFactorLine{"0", "0", "1", "0", "0", "1", "0"};

// The lines of an instream node's six volume-area factors.
constexpr std::array<std::size_t, 6> kInstreamFactorLines{
    nf::instream::areaFactors,     nf::instream::areaFactors + 1,     nf::instream::areaFactors + 2,
    nf::instream::moreAreaFactors, nf::instream::moreAreaFactors + 1, nf::instream::moreAreaFactors + 2};

// A line's number; 0 for an empty line or a word (the word is named by its box).
double numberOr0(const std::string& text) { return ReadNumberText(hm::TrimBlanks(text)).value_or(0.0); }

// The method code of a text (0 for a word).
int methodOf(const std::string& text) {
    // The limit keeps the rounded value within an int; larger numbers, and NaN, for which the
    // comparison fails, count as 0. "1.6" rounds to 2.
    const double v = numberOr0(text);
    return std::fabs(v) < 1e9 ? static_cast<int>(std::lround(v)) : 0;
}

// The method and factors line of a FEVA table: "2", then the stored line from its first
// separator on.
std::string fevaVolumeAreaLine(const std::string& old) {
    // Only the leading method is replaced, so the factors outlast a switch to the table: "0;0.5;1"
    // becomes "2;0.5;1". A line with no separator becomes just "2".
    const std::size_t sep = old.find_first_of(hm::kFieldSeparators);
    return sep == std::string::npos ? std::string("2") : "2" + old.substr(sep);
}

}  // namespace

// Builds the chart, the method choice and its two tabs, then declares the boxes once so that they
// have a declaration before the first open().
VolumeAreaPage::VolumeAreaPage(EditorContext& editor) : EditorPage(editor, "PanelVolarea", 289, 425) {
    titleLabel = label("Lvvar", "Volume to Area relationship", QRect(16, 8, 220, 18));
    closeButton = button("BitBtn29", "X", QRect(264, 4, 22, 22), [this] { closePage(); });
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    curve = new QLineSeries;
    curve->setObjectName("Series1");
    curve->setColor(Qt::red);
    chart->addSeries(curve);
    bottomAxis = new QValueAxis;
    bottomAxis->setLabelFormat("%.1f");
    leftAxis = new QValueAxis;
    leftAxis->setLabelFormat("%.2f");
    chart->addAxis(bottomAxis, Qt::AlignBottom);
    chart->addAxis(leftAxis, Qt::AlignLeft);
    // A series can be attached only to axes of the chart it belongs to, so this follows
    // addSeries() and addAxis(). The chart owns the series and axes, and the view owns the chart.
    curve->attachAxis(bottomAxis);
    curve->attachAxis(leftAxis);
    chartView = new QChartView(chart, this);
    chartView->setObjectName("Chart1");
    chartView->setGeometry(6, 26, 273, 185);
    label("Lvxr", "X range", QRect(90, 222, 50, 18));
    xRangeEdit = edit("Explot", "Explot", QRect(144, 220, 57, 20));
    replotButton = button("BBreplotva", "Replot", QRect(207, 218, 73, 24), [this] { replot(); });
    label("Label173", "Calculate the volume area relationship  based on", QRect(13, 250, 128, 34))->setWordWrap(true);
    powerFunctionRadio = radio("RBvolarea0", "Power Function ", QRect(144, 250, 110, 17));
    fevaRadio = radio("RBfevava", " FEVA file", QRect(144, 269, 100, 17));
    powerFunctionRadio->setChecked(true);
    button("BBvolareahelp", "?", QRect(256, 269, 22, 22), [this] { editor_.ShowHelpTopic(72); });
    methodTabs = new QTabWidget(this);
    methodTabs->setObjectName("PCvolarea");
    methodTabs->setGeometry(10, 290, 273, 108);
    factorsTab = tabOn(methodTabs, "TSvolarea", "Vol-Area Factors");
    fevaTab = tabOn(methodTabs, "TSfeva", "Feva File");
    // The boxes run down in two columns of three: i = 4 is "Factor5" in column 1, row 1, with its
    // edit at x = 192 and y = 28.
    for (int i = 0; i < 6; ++i) {
        const int col = i / 3, row = i % 3;
        const std::string n = std::to_string(i + 1);
        labelOn(factorsTab, ("Lfact" + n).c_str(), qs("Factor" + n), QRect(2 + col * 138, 6 + row * 26, 48, 18));
        factorEdits[static_cast<std::size_t>(i)] =
            editOn(factorsTab, ("MEFac" + n).c_str(), kDesignFactors[i], QRect(52 + col * 140, 2 + row * 26, 73, 22));
    }
    for (QLineEdit* e : factorEdits) editor_.keyCheck().watch(e, kNumberField);
    labelOn(fevaTab, "Label45", "Uses the FEVA file to provide a tabular relationship between flow volume and area",
            QRect(3, 2, 246, 28))
        ->setWordWrap(true);
    auto* newFeva = new QPushButton("New FEVA file", fevaTab);
    newFeva->setObjectName("Binfeva");
    newFeva->setGeometry(80, 30, 105, 20);
    connectGuarded(newFeva, &QPushButton::clicked, this, [this] { pickNewFevaFile(); });
    fevaFileEdit = editOn(fevaTab, "Eevafile", "none", QRect(6, 52, 255, 24));
    applyButton = pageApply(button("BBvac", "Apply Changes", QRect(180, 400, 104, 22), [this] { applyVolumeArea(); }));
    connectGuarded(powerFunctionRadio, &QRadioButton::clicked, this, [this] { usePowerFunction(); });
    connectGuarded(fevaRadio, &QRadioButton::clicked, this, [this] { useFevaTable(); });
    // Kept as a replaceable function that returns a path; a cancelled dialog returns an empty one,
    // which pickNewFevaFile() takes as no choice.
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
    // The chart's range is the page's own: it shows and writes no field.
    editor_.declareBox(nodeBox(xRangeEdit, "X range", nf::head::typeCode)
                           .shownWhen([] { return false; })
                           .writtenWhen([] { return false; }));
    // Store is only the starting kind, as open() declares the boxes again for the node it shows.
    declareBoxesFor(AreaKind::Store);
}

// Points the same six factor boxes and the file box at the lines of the given kind. An in-stream
// node has one line per factor, while the others share one line on which field 0 is the method, so
// box i is field i + 1 there.
void VolumeAreaPage::declareBoxesFor(AreaKind kind) {
    kind_ = kind;
    const bool instream = kind == AreaKind::Instream;
    const nf::NodeLine& line = kind == AreaKind::Wetland ? nf::wetland::volumeArea : nf::store::volumeArea;
    for (std::size_t i = 0; i < factorEdits.size(); ++i) {
        const std::string caption = "Factor" + std::to_string(i + 1);
        // An in-stream node keeps each factor on a line of its own.
        BoxDeclaration d = instream ? nodeBox(factorEdits[i], caption, i < 3 ? nf::instream::areaFactors
                                                                               : nf::instream::moreAreaFactors)
                                          .inRow(kInstreamFactorLines[i])
                                    : nodeBox(factorEdits[i], caption, line, i + 1).widenedBy([](const BoxField&, const std::string& l) {
                                          // A short line shows the design's factors it lacks.
                                          return LineWithFields(l, kDesignFactorLine);
                                      });
        // The unit factor is asked for through a callback because it changes with the method and
        // the exponents. The two write conditions exclude each other: factors are written unless
        // the FEVA choice is ticked, the file name only when it is.
        editor_.declareBox(std::move(d)
                               .inFactor([this, i] { return shownPerStored(i); })
                               .shownWith(4)
                               .writtenWhen([this] { return !fevaRadio->isChecked(); }));
    }
    // In-stream nodes keep the table's name on a line of their own; the other kinds use the head
    // line.
    const nf::NodeLine& feva = instream ? nf::instream::fevaFile : nf::head::fevaFile;
    editor_.declareBox(nodeBox(fevaFileEdit, "FEVA file", feva).text().writtenWhen([this] { return fevaRadio->isChecked(); }));
}

// Gives factor i in the present state: the number the user retyped, otherwise the stored one, with
// 0 for a missing line, a missing field or a word. shownPerStored() needs it because the exponents
// decide how Factor1 and Factor4 convert.
double VolumeAreaPage::factorNow(std::size_t i) const {
    // While open() fills the boxes they may still hold the previous node's text, so typed values
    // are passed over then.
    if (!filling_ && editor_.boxRetyped(factorEdits[i]))
        if (const std::optional<double> typed = ReadNumberText(hm::TrimBlanks(editText(factorEdits[i])))) return *typed;
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (kind_ == AreaKind::Instream)
        return kInstreamFactorLines[i] < lines.size() ? numberOr0(lines.lines()[kInstreamFactorLines[i]]) : 0.0;
    const nf::NodeLine& line = kind_ == AreaKind::Wetland ? nf::wetland::volumeArea : nf::store::volumeArea;
    if (line.index >= lines.size()) return 0.0;
    const std::optional<std::string> text = FieldTextOf(lines.lines()[line.index], {BoxFile::Node, line.index, i + 1, {}, &line});
    return text ? numberOr0(*text) : 0.0;
}

// Picks the conversion for box i from the node's kind and method. Tanks and wetlands take one
// volume unit, stores and reaches another, while the area unit is common to them.
double VolumeAreaPage::shownPerStored(std::size_t i) const {
    const bool tank = kind_ == AreaKind::Tank;
    const double v = DecimalFactor(editor_.unitFactors[tank || kind_ == AreaKind::Wetland ? kConkl : kConml]);
    const double a = DecimalFactor(editor_.unitFactors[kConda]);
    // A store's polynomial converts as one; a wetland's and a reach's are kept as typed.
    if (method == 1) return kind_ == AreaKind::Store || tank ? PolynomialFactor(i, v, a) : 1.0;
    // Indexes 1 and 4 are Factor2 and Factor5, the exponents of the two power terms. Retyping one
    // therefore also changes how the Factor1 or Factor4 text converts to its stored value.
    return PowerFunctionFactor(i, factorNow(1), factorNow(4), v, a, tank);
}

// Qt does not let the ticked button of an exclusive group be unticked directly, so exclusivity is
// lifted for a moment. Without it a polynomial node would open with the previous node's choice
// still ticked.
void VolumeAreaPage::clearChoices() {
    for (QRadioButton* r : {powerFunctionRadio, fevaRadio}) r->setAutoExclusive(false);
    powerFunctionRadio->setChecked(false);
    fevaRadio->setChecked(false);
    for (QRadioButton* r : {powerFunctionRadio, fevaRadio}) r->setAutoExclusive(true);
}

// The limits may come in either order: a curve whose area falls from 5 to 2 gives an axis from 2
// to 5, and a flat one at 3 gives 3 to 4.
void VolumeAreaPage::setAxes(double xMin, double xMax, double yMin, double yMax) {
    // An axis never gets a maximum below its minimum; a flat range is widened a little.
    if (!(xMax >= xMin)) std::swap(xMin, xMax);
    if (!(yMax >= yMin)) std::swap(yMin, yMax);
    if (xMax == xMin) xMax = xMin + 1;
    if (yMax == yMin) yMax = yMin + 1;
    bottomAxis->setRange(xMin, xMax);
    leftAxis->setRange(yMin, yMax);
}

// Checks that the lines it will read are present before the panel is opened, so a node file too
// short for them leaves the page closed. Kinds with no volume-area relation are left alone as
// well.
void VolumeAreaPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string kind = lines.at(nf::head::keyword);
    const bool dam = lines.at(nf::head::kindWord) == "dam";
    // A bore has no relation to show here and is handed to the aquifer page where an opener has
    // been set.
    if (!dam && kind == "ASR_bore") {
        if (openAquiferPage) openAquiferPage();
        return;
    }
    const bool wetland = !dam && kind == "wetland";
    const bool instream = !dam && !wetland && kind == "instream";
    if ((dam || wetland) && !pageLinesPresent(editor_, nf::store::volumeArea)) return;
    if (instream && !pageLinesPresent(editor_, nf::instream::fevaFile)) return;
    if (!dam && !wetland && !instream) return;
    editor_.openPanel(*this);
    titleLabel->setText("Volume to Area relationship");
    chartView->chart()->axes(Qt::Horizontal).first()->setTitleText(qs("Dam Volume  " + editor_.unitName(kDams)));
    chartView->chart()->axes(Qt::Vertical).first()->setTitleText(
        qs("Dam Surface Area  " + editor_.unitName(kStoreArea)));
    // Both ticks are removed first because the relation readers below tick a button only for
    // methods 0 and 2.
    clearChoices();
    methodTabs->setCurrentWidget(factorsTab);
    declareBoxesFor(dam ? (kind == "tank" ? AreaKind::Tank : AreaKind::Store) : wetland ? AreaKind::Wetland : AreaKind::Instream);
    showDesignFactors();
    // Sets method and the radio buttons and returns the node's volume in display units for the X
    // range. It comes before the boxes are shown, as their conversion depends on method.
    const double xmax = dam ? showStoreRelation(kind == "tank") : wetland ? showWetlandRelation() : showInstreamRelation();
    // While this flag is set, factorNow() takes the exponents from the node's lines and not from
    // the boxes being filled.
    filling_ = true;
    editor_.showDeclaredBoxes(*this);
    filling_ = false;
    setEditText(xRangeEdit, hm::formatPrintf("%0.2f", static_cast<double>(static_cast<float>(xmax))));
    // Taken after the filling, so that an apply compares with what the user was shown. The X range
    // is left out: changing it alone is no change to the node.
    shownFactors_.remember(
        {factorEdits[0], factorEdits[1], factorEdits[2], factorEdits[3], factorEdits[4], factorEdits[5], fevaFileEdit});
    // -1 stands for neither button, as with a polynomial; the method is kept beside it because the
    // choice alone cannot name it.
    shownChoice_ = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
    shownMethod_ = method;
    plotVolumeArea();
}

void VolumeAreaPage::showDesignFactors() {
    for (std::size_t i = 0; i < 6; ++i) factorEdits[i]->setText(kDesignFactors[i]);
}

// Ticking by code sends no clicked signal, so the method and the tab are set here too.
void VolumeAreaPage::showFevaChoice() {
    fevaRadio->setChecked(true);
    method = 2;
    methodTabs->setCurrentWidget(fevaTab);
}

// Reads a store's or tank's method and returns its full volume in display units. A tank has its
// own volume unit and axis titles, with the area in m^2.
double VolumeAreaPage::showStoreRelation(bool tank) {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[tank ? kConkl : kConml];
    if (tank) {
        bottomAxis->setTitleText(qs("Tank Volume  " + editor_.unitName(kTankWetland)));
        leftAxis->setTitleText("Tank Surface Area m^2");
    }
    method = methodOf(SplitFields(lines.at(nf::store::volumeArea)).front());
    if (method == 2) showFevaChoice();
    else if (method == 0) powerFunctionRadio->setChecked(true);
    return numberOr0(lines.at(nf::store::fullVolume)) * cv;
}

// Reads the wetland's method from the first field of its factors line and takes the capacity as
// the plot's range.
double VolumeAreaPage::showWetlandRelation() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[kConkl];
    bottomAxis->setTitleText(qs(editor_.unitName(kTankWetland)));
    leftAxis->setTitleText(qs("Wetland Surface Area " + editor_.unitName(kStoreArea)));
    method = methodOf(SplitFields(lines.at(nf::wetland::volumeArea)).front());
    if (method == 0) powerFunctionRadio->setChecked(true);
    else if (method == 2) showFevaChoice();
    return numberOr0(lines.at(nf::wetland::capacity)) * cv;
}

// A reach holds its method on a line of its own, so the whole line is read instead of a first
// field.
double VolumeAreaPage::showInstreamRelation() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[kConml];
    leftAxis->setTitleText(qs("Stream Surface Area  " + editor_.unitName(kStoreArea)));
    method = methodOf(lines.at(nf::instream::volumeAreaMethod));
    if (method == 2) showFevaChoice();
    else if (method == 0) powerFunctionRadio->setChecked(true);
    return numberOr0(lines.at(nf::instream::volume)) * cv;
}

// Draws the relation from the texts in the boxes, in display units, so typed factors can be seen
// before they are applied. Method 2 goes to the table instead; the others are sampled at 21 points
// from 0 to the X range.
void VolumeAreaPage::plotVolumeArea() {
    if (method == 2) {
        plotFevaTable();
        return;
    }
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = TextToFloatChecked(editText(factorEdits[i]), 0.0f);
    const float xmax = TextToFloatChecked(editText(xRangeEdit), 0.0f);
    const bool tank =
        editor_.nodeFileLines.size() > nf::head::keyword && editor_.nodeFileLines.at(nf::head::keyword) == "tank";
    curve->clear();
    float y = 0;
    double first = 0, last = 0;
    for (int i = 0; i <= 20; ++i) {
        // Each volume is rounded to one decimal before its area is computed, so the point lies on
        // the curve: a range of 1.5 has steps of 0.075, and the second point is taken at 0.1.
        const float x = static_cast<float>(hm::strToFloat(
            hm::formatPrintf("%0.1f", static_cast<double>(static_cast<float>(i) * (xmax / 20.0f)))));
        const double xd = x;
        if (method == 1) {
            y = static_cast<float>(f[0] + f[1] * xd + f[2] * xd * xd + f[3] * xd * xd * xd + f[4] * xd * xd * xd * xd);
        } else if (method == 0) {
            // A tank's area is multiplied by 10000 below to give m^2, but its base is already
            // typed in m^2. Dividing it here cancels that: a Factor3 of 5 is drawn as 5.
            const double c = tank ? f[2] / 10000.0 : f[2];
            // A break volume below 0.0001 means one power term throughout. Otherwise the second
            // term starts from the area at the break: with factors 2, 1, 0, 3, 1 and 10, a volume
            // of 12 gives 20 + 3 * 2 = 26.
            if (f[5] < 0.0001f || x <= f[5])
                y = static_cast<float>(f[0] * std::pow(xd, f[1]) + c);
            else
                y = static_cast<float>(f[0] * std::pow(static_cast<double>(f[5]), f[1]) + c +
                                       f[3] * std::pow(xd - f[5], f[4]));
        }
        double area = tank ? static_cast<double>(y) * 10000.0 : y;
        // A negative exponent at volume 0 gives infinity, which would spoil the axis limits, so
        // such a point is drawn at 0.
        if (!std::isfinite(area)) area = 0;
        curve->append(xd, area);
        if (i == 0) first = area;
        last = area;
    }
    // The vertical axis runs between the areas at the two ends of the range. A negative range
    // counts as 0, which setAxes() widens to 0 to 1.
    setAxes(0, std::max(0.0, static_cast<double>(xmax)), first, last);
}

// Draws the table's own points with the units the file names. The old curve is cleared first, so a
// table that is not found leaves an empty plot with the axes as they were.
void VolumeAreaPage::plotFevaTable() {
    curve->clear();
    const std::string name = editText(fevaFileEdit);
    // Found where the engine finds it: a name without its folder in the project folder, then
    // in the run folder.
    const std::optional<std::filesystem::path> file = hm::locateTableFile(editor_.projectFolder(), name);
    const FevaDrawing table = LoadFevaDrawing(file.value_or(std::filesystem::path()));
    if (!table.found) return;
    bottomAxis->setTitleText(qs("Volume  " + table.volumeUnit));
    leftAxis->setTitleText(qs("Surface Area  " + table.areaUnit));
    if (table.rows.empty()) {
        setEditText(xRangeEdit, "0.00");
        return;
    }
    // The minima start very high so that the first row replaces them; the maxima start at 0 and so
    // never end below it.
    float vmin = 1e11f, vmax = 0, amin = 1e11f, amax = 0;
    for (const FevaPoint& p : table.rows) {
        vmin = std::min(vmin, p.volume);
        vmax = std::max(vmax, p.volume);
        amin = std::min(amin, p.area);
        amax = std::max(amax, p.area);
    }
    // The volume axis ends on whole numbers: volumes from 0.4 to 12.6 give an axis from 0 to 13
    // and an X range of "13.00".
    const double wholeMax = std::round(static_cast<double>(vmax));
    const double wholeMin = std::round(static_cast<double>(vmin));
    setAxes(wholeMin, wholeMax, amin, amax);
    setEditText(xRangeEdit, hm::formatPrintf("%0.2f", wholeMax));
    for (const FevaPoint& p : table.rows) curve->append(p.volume, p.area);
}

// Runs on the user's click and replaces a polynomial too: method becomes 0, and the ticked choice
// then differs from the -1 that was shown.
void VolumeAreaPage::usePowerFunction() {
    method = 0;
    methodTabs->setCurrentWidget(factorsTab);
    plotVolumeArea();
}

void VolumeAreaPage::useFevaTable() {
    methodTabs->setCurrentWidget(fevaTab);
    method = 2;
    plotFevaTable();
}

// A cancelled dialog changes nothing. Otherwise the path goes into the box, the listener is told
// where one is set, and the table is drawn at once.
void VolumeAreaPage::pickNewFevaFile() {
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (chosen.empty()) return;
    setEditText(fevaFileEdit, chosen);
    if (fevaFileChosen) fevaFileChosen(chosen);
    fevaRadio->setChecked(true);
    plotFevaTable();
}

void VolumeAreaPage::replot() { plotVolumeArea(); }

// Brings a store's method line and data-file flag into line with the choice. For the power
// function only the flag is left to do, as applyVolumeArea() has already set the method; a choice
// of -1 leaves both alone.
void VolumeAreaPage::applyStoreRelation(ApplyDraft& draft, int choice) {
    // The data-file flag (bit 8: the relation comes from the FEVA table) and the
    // calibration kind, read strictly before anything is written.
    const std::vector<std::string> flags = SplitFields(draft.get(nf::head::dataFileFlags));
    std::int32_t flag = hm::strToInt(flags[0]);
    const std::int32_t second = flags.size() > 1 ? hm::strToInt(flags[1]) : 0;
    if (choice == 2) {
        draft.set(nf::store::volumeArea, fevaVolumeAreaLine(draft.get(nf::store::volumeArea)));
        // Added only where the bit is clear: 5 becomes 13, but adding 8 to 13 would give 21, in
        // which the bit is off again.
        if (!(flag & 8)) flag += 8;
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flag, second));
    } else if (choice == 0 && (flag & 8)) {
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flag - 8, second));
    }
}

// A wetland has no flag to keep in step, and its power function method is set by
// applyVolumeArea(), so only the table needs work here.
void VolumeAreaPage::applyWetlandRelation(ApplyDraft& draft, int choice) {
    if (choice == 2) draft.set(nf::wetland::volumeArea, fevaVolumeAreaLine(draft.get(nf::wetland::volumeArea)));
}

// With neither button ticked the method line stays as stored, so a polynomial reach keeps its
// code.
void VolumeAreaPage::applyInstreamRelation(ApplyDraft& draft, int choice) {
    if (choice == 0 || choice == 2) draft.set(nf::instream::volumeAreaMethod, std::to_string(method));
}

// Must run after the relation lines are in the draft, since it compares them with the node's
// present lines. A refusal names the radio button's caption, trimmed of the blanks that pad it.
void VolumeAreaPage::refuseRelationOutsideDomain(const ApplyDraft& draft, int choice) const {
    // The lines the choice writes (the method, the FEVA flag), judged as the run reads them.
    const QRadioButton* chosen = choice == 2 ? fevaRadio : powerFunctionRadio;
    const std::string caption(hm::TrimBlanks(bytes(chosen->text())));
    const std::string kind = draft.get(nf::head::keyword);
    std::vector<const nf::NodeLine*> written;
    if (draft.get(nf::head::kindWord) == "dam") written = {&nf::store::volumeArea, &nf::head::dataFileFlags};
    else if (kind == "wetland") written = {&nf::wetland::volumeArea};
    else if (kind == "instream") written = {&nf::instream::volumeAreaMethod};
    for (const nf::NodeLine* line : written)
        refuseWrittenOutsideDomain(draft, editor_.nodeFileLines.at(*line), *line, caption);
}

// Rebuilds the power function from the draft's stored values, not from the displayed ones, and
// refuses the apply when a judged area up to the capacity is negative. At volume 0 the message
// names Factor3, elsewhere all six factors.
void VolumeAreaPage::refuseAreaBelowZero(const ApplyDraft& draft, const nf::NodeLine& factorLine,
                                         const nf::NodeLine& capacityLine) const {
    const std::vector<std::string> fields = SplitFields(draft.get(factorLine));
    // Field 0 is the method, so Factor1 to Factor6 are fields 1 to 6; a missing field or a word
    // counts as 0.
    const auto factor = [&fields](std::size_t i) {
        return i < fields.size() ? static_cast<float>(ReadNumberText(fields[i]).value_or(0.0)) : 0.0f;
    };
    const hm::AreaPowerFunction f{factor(1), factor(2), factor(3), factor(4), factor(5), factor(6)};
    const float capacity = static_cast<float>(ReadNumberText(draft.get(capacityLine)).value_or(0.0));
    const std::string file = std::filesystem::path(editor_.nodeFilePath).filename().string();
    // The area at 0 kL is the base (Factor3); another is the whole function's.
    for (const hm::AreaJudged& at : hm::PowerFunctionAreasJudged(f, capacity))
        if (at.area < 0.0f)
            throw ApplyRefused(std::string(at.volume == 0.0f ? "\"Factor3\": " : "\"Factor1\" to \"Factor6\": ") +
                               hm::AreaBelowZeroText(hm::FileLine(file, factorLine) + at.place,
                                                     hm::formatPrintf("%g", static_cast<double>(at.area))) +
                               " - nothing was changed");
}

// Writes the relation through a draft: method, then boxes, then the lines that depend on the
// node's kind. The refusals sit between these steps and all come before the commit, so a refused
// apply commits nothing.
void VolumeAreaPage::applyVolumeArea() {
    // The relation as the node holds it, left as shown: its lines stay as they are.
    const int chosen = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
    // With the same choice and untouched boxes the page just closes, and no draft is built.
    if (chosen == shownChoice_ && shownFactors_.unchanged()) {
        hide();
        editor_.goHome();
        return;
    }
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        // Read again inside the callback, because an apply can be built a second time with the
        // controls put back, and the choice must then follow the controls.
        const int choice = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
        // The relation from a FEVA table needs the table where the run looks for it.
        if (choice == 2)
            refuseFevaTableFoundNowhere(editor_.projectFolder(), editText(fevaFileEdit),
                                        std::string(hm::TrimBlanks(bytes(fevaRadio->text()))));
        // With the choice as shown, the method is the one shown (a method the choice does
        // not name, the polynomial, stays); the page's own method stands after the apply.
        struct KeepMethod {
            // Restores the page's method however the callback ends, be it by return, by a failed
            // commit or by a thrown refusal.
            int& method;
            const int kept;
            ~KeepMethod() { method = kept; }
        } keepMethod{method, method};
        // Without this an untouched choice could be written with another method. A polynomial
        // shown as -1 keeps method 1 here, so its edited coefficients convert as a polynomial's.
        if (choice == shownChoice_) method = shownMethod_;
        const std::string kind = draft.get(nf::head::keyword);
        const bool dam = draft.get(nf::head::kindWord) == "dam";
        // Null for a reach, whose method is not on a factors line; the steps for that shared line
        // are then skipped.
        const nf::NodeLine* factorLine = dam ? &nf::store::volumeArea : kind == "wetland" ? &nf::wetland::volumeArea : nullptr;
        if (factorLine && choice != 2) {
            // The method the choice names.
            const std::string stored = draft.get(*factorLine);
            // The method field is replaced only where its code differs, so an equal one keeps its
            // text and the line is not marked as changed. Going from the table to the power
            // function turns a leading 2 into 0 and leaves the factors.
            std::string line = stored;
            const BoxField methodField{BoxFile::Node, factorLine->index, 0, {}, factorLine};
            if (methodOf(FieldTextOf(line, methodField).value_or("0")) != method)
                line = WithBoxField(line, methodField, std::to_string(method));
            if (line != stored) draft.setWhole(*factorLine, line);
        }
        editor_.writeDeclaredBoxes(*this, draft);
        // The power function's surface areas up to the node's capacity, judged as the run
        // judges them when it builds the node's table: one below 0 is refused.
        if (factorLine && choice == 0) refuseAreaBelowZero(draft, *factorLine, dam ? nf::store::fullVolume : nf::wetland::capacity);
        if (dam) applyStoreRelation(draft, choice);
        else if (kind == "instream") applyInstreamRelation(draft, choice);
        else if (kind == "wetland") applyWetlandRelation(draft, choice);
        refuseRelationOutsideDomain(draft, choice);
        // When the commit returns false the page stays open with the user's entries.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void VolumeAreaPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
