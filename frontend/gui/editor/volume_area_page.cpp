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

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/feva_table.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/instream.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

std::array<double, 6> PowerFunctionShown(std::array<double, 6> f, double v, double a, bool tank) {
    if (f[1] < 0.00001) f[1] = 1;
    if (f[4] < 0.00001) f[4] = 1;
    f[0] = f[0] * a / std::pow(v, f[1]);
    if (!tank) f[2] = f[2] * a;
    f[3] = f[3] * a / std::pow(v, f[4]);
    f[5] = f[5] * v;
    return f;
}

std::array<double, 6> PowerFunctionStored(std::array<double, 6> f, double v, double a, bool tank) {
    f[0] = f[0] * std::pow(v, f[1]) / a;
    if (!tank) f[2] = f[2] / a;
    f[3] = f[3] * std::pow(v, f[4]) / a;
    f[5] = f[5] / v;
    return f;
}

std::array<double, 6> PolynomialStored(std::array<double, 6> f, double v, double a) {
    for (int i = 0; i < 5; ++i) f[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i)] * std::pow(v, i) / a;
    return f;
}

namespace {

const char* kDesignFactors[] = {"0", "1", "0", "0", "1", "0"};

// The lines of an instream node's six volume-area factors.
constexpr std::array<std::size_t, 6> kInstreamFactorLines{
    nf::instream::areaFactors,     nf::instream::areaFactors + 1,     nf::instream::areaFactors + 2,
    nf::instream::moreAreaFactors, nf::instream::moreAreaFactors + 1, nf::instream::moreAreaFactors + 2};

std::string lineOr0(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos ? std::string("0") : line;
}

// The method and factors line of a FEVA table: "2", then the stored line from its first
// separator on.
std::string fevaVolumeAreaLine(const std::string& old) {
    const std::size_t sep = old.find_first_of(",;:/");
    return sep == std::string::npos ? std::string("2") : "2" + old.substr(sep);
}

}  // namespace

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
    applyButton = button("BBvac", "Apply Changes", QRect(180, 400, 104, 22), [this] { applyVolumeArea(); });
    connectGuarded(powerFunctionRadio, &QRadioButton::clicked, this, [this] { usePowerFunction(); });
    connectGuarded(fevaRadio, &QRadioButton::clicked, this, [this] { useFevaTable(); });
    chooseFevaFile = [this] {
        return bytes(QFileDialog::getOpenFileName(this, QString(), qs(editor_.projectFolder())));
    };
}

void VolumeAreaPage::clearChoices() {
    for (QRadioButton* r : {powerFunctionRadio, fevaRadio}) r->setAutoExclusive(false);
    powerFunctionRadio->setChecked(false);
    fevaRadio->setChecked(false);
    for (QRadioButton* r : {powerFunctionRadio, fevaRadio}) r->setAutoExclusive(true);
}

void VolumeAreaPage::setAxes(double xMin, double xMax, double yMin, double yMax) {
    // An axis never gets a maximum below its minimum; a flat range is widened a little.
    if (!(xMax >= xMin)) std::swap(xMin, xMax);
    if (!(yMax >= yMin)) std::swap(yMin, yMax);
    if (xMax == xMin) xMax = xMin + 1;
    if (yMax == yMin) yMax = yMin + 1;
    bottomAxis->setRange(xMin, xMax);
    leftAxis->setRange(yMin, yMax);
}

void VolumeAreaPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string kind = lines.at(nf::head::keyword);
    const bool dam = lines.at(nf::head::kindWord) == "dam";
    if (!dam && kind == "ASR_bore") {
        if (openAquiferPage) openAquiferPage();
        return;
    }
    const bool wetland = !dam && kind == "wetland";
    const bool instream = !dam && !wetland && kind == "instream";
    if ((dam || wetland) && !pageLinesPresent(editor_, nf::store::volumeArea)) return;
    if (instream && !pageLinesPresent(editor_, nf::instream::fevaFile)) return;
    ParameterValues v{};
    if (dam) SplitParameterLine(lines.at(nf::store::volumeArea), v);
    editor_.openPanel(*this);
    titleLabel->setText("Volume to Area relationship");
    chartView->chart()->axes(Qt::Horizontal).first()->setTitleText(qs("Dam Volume  " + editor_.unitName(kDams)));
    chartView->chart()->axes(Qt::Vertical).first()->setTitleText(
        qs("Dam Surface Area  " + editor_.unitName(kStoreArea)));
    clearChoices();
    methodTabs->setCurrentWidget(factorsTab);
    storedFactors_ = {};
    double xmax = 0;
    if (dam) xmax = showStoreRelation(v, kind == "tank");
    else if (wetland) xmax = showWetlandRelation();
    else if (instream) xmax = showInstreamRelation();
    else return;
    setEditText(xRangeEdit, hm::formatPrintf("%0.2f", static_cast<double>(static_cast<float>(xmax))));
    shownFactors_.remember(
        {factorEdits[0], factorEdits[1], factorEdits[2], factorEdits[3], factorEdits[4], factorEdits[5], fevaFileEdit});
    shownChoice_ = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
    shownMethod_ = method;
    for (std::size_t i = 0; i < 6; ++i) shownFactorTexts_[i] = factorEdits[i]->text();
    plotVolumeArea();
}

void VolumeAreaPage::useStoredExponents(std::array<float, 6>& f) const {
    if (shownChoice_ != 0 || editor_.nodeFileLines.size() <= nf::head::keyword) return;
    const std::string& kind = editor_.nodeFileLines.at(nf::head::keyword);
    const double cv = editor_.unitFactors[kind == "tank" || kind == "wetland" ? kConkl : kConml];
    // Coefficient and exponent of the function's two parts.
    for (const auto& [c, e] : {std::pair<std::size_t, std::size_t>{0, 1}, std::pair<std::size_t, std::size_t>{3, 4}}) {
        const double stored = storedFactors_[e];
        if (!(stored < 0.00001) || !factorKept(e, 0)) continue;
        f[e] = static_cast<float>(stored);
        // The coefficient shown was converted with the exponent 1: the one the engine holds,
        // in the units shown, is that times the volume factor to the power 1 - exponent.
        if (factorKept(c, 0)) f[c] = static_cast<float>(static_cast<double>(f[c]) * std::pow(cv, 1.0 - stored));
    }
}

void VolumeAreaPage::showFactors(const std::array<double, 6>& shown) {
    for (std::size_t i = 0; i < 6; ++i)
        setEditText(factorEdits[i], hm::formatPrintf("%0.4f", static_cast<double>(static_cast<float>(shown[i]))));
}

void VolumeAreaPage::showDesignFactors() {
    for (std::size_t i = 0; i < 6; ++i) factorEdits[i]->setText(kDesignFactors[i]);
}

void VolumeAreaPage::showFevaChoice(const std::string& file) {
    fevaRadio->setChecked(true);
    method = 2;
    methodTabs->setCurrentWidget(fevaTab);
    setEditText(fevaFileEdit, file);
    showDesignFactors();
}

double VolumeAreaPage::showStoreRelation(const ParameterValues& v, bool tank) {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[tank ? kConkl : kConml];
    if (tank) {
        bottomAxis->setTitleText(qs("Tank Volume  " + editor_.unitName(kTankWetland)));
        leftAxis->setTitleText("Tank Surface Area m^2");
    }
    method = static_cast<int>(static_cast<double>(v[0]) + 0.0001);
    std::array<double, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = v[i + 1];
    storedFactors_ = f;
    if (method == 2) {
        showFevaChoice(lines.at(nf::head::fevaFile));
    } else if (method == 0) {
        powerFunctionRadio->setChecked(true);
        showFactors(PowerFunctionShown(f, cv, editor_.unitFactors[kConda], tank));
    } else if (method == 1) {
        showFactors(f);
    } else {
        showDesignFactors();
    }
    return TextToFloatChecked(lineOr0(lines.at(nf::store::fullVolume)), 0.0f) * cv;
}

double VolumeAreaPage::showWetlandRelation() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[kConkl];
    bottomAxis->setTitleText(qs(editor_.unitName(kTankWetland)));
    leftAxis->setTitleText(qs("Wetland Surface Area " + editor_.unitName(kStoreArea)));
    const std::vector<std::string> fields = SplitFields(lines.at(nf::wetland::volumeArea));
    method = TextToIntRounded(lineOr0(fields[0]), 0);
    std::array<double, 6> f{0, 1, 0, 0, 1, 0};
    for (std::size_t i = 1; i <= 6 && i < fields.size(); ++i) f[i - 1] = TextToFloatChecked(fields[i], 0.0f);
    storedFactors_ = f;
    if (method == 0) {
        powerFunctionRadio->setChecked(true);
        showFactors(PowerFunctionShown(f, cv, editor_.unitFactors[kConda], false));
    } else if (method == 2) {
        showFevaChoice(lines.at(nf::head::fevaFile));
    } else {
        showDesignFactors();
    }
    return TextToFloatChecked(lineOr0(lines.at(nf::wetland::capacity)), 0.0f) * cv;
}

double VolumeAreaPage::showInstreamRelation() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const double cv = editor_.unitFactors[kConml];
    leftAxis->setTitleText(qs("Stream Surface Area  " + editor_.unitName(kStoreArea)));
    std::array<double, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = TextToFloatChecked(lineOr0(lines.at(kInstreamFactorLines[i])), 0.0f);
    storedFactors_ = f;
    method = TextToIntRounded(lineOr0(lines.at(nf::instream::volumeAreaMethod)), 0);
    if (method == 2) {
        showFevaChoice(lines.at(nf::instream::fevaFile));
    } else if (method == 0) {
        powerFunctionRadio->setChecked(true);
        for (std::size_t i : {std::size_t{1}, std::size_t{4}}) {
            if (f[i] < 0.00001) f[i] = 1;
            if (f[i] > 3.0) f[i] = 3.0;
        }
        showFactors(PowerFunctionShown(f, cv, editor_.unitFactors[kConda], false));
    } else {
        showDesignFactors();
    }
    return TextToFloatChecked(lineOr0(lines.at(nf::instream::volume)), 0.0f) * cv;
}

void VolumeAreaPage::plotVolumeArea() {
    if (method == 2) {
        plotFevaTable();
        return;
    }
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = TextToFloatChecked(editText(factorEdits[i]), 0.0f);
    if (method == 0) useStoredExponents(f);
    const float xmax = TextToFloatChecked(editText(xRangeEdit), 0.0f);
    const bool tank =
        editor_.nodeFileLines.size() > nf::head::keyword && editor_.nodeFileLines.at(nf::head::keyword) == "tank";
    curve->clear();
    float y = 0;
    double first = 0, last = 0;
    for (int i = 0; i <= 20; ++i) {
        const float x = static_cast<float>(hm::strToFloat(
            hm::formatPrintf("%0.1f", static_cast<double>(static_cast<float>(i) * (xmax / 20.0f)))));
        const double xd = x;
        if (method == 1) {
            y = static_cast<float>(f[0] + f[1] * xd + f[2] * xd * xd + f[3] * xd * xd * xd + f[4] * xd * xd * xd * xd);
        } else if (method == 0) {
            const double c = tank ? f[2] / 10000.0 : f[2];
            if (f[5] < 0.0001f || x <= f[5])
                y = static_cast<float>(f[0] * std::pow(xd, f[1]) + c);
            else
                y = static_cast<float>(f[0] * std::pow(static_cast<double>(f[5]), f[1]) + c +
                                       f[3] * std::pow(xd - f[5], f[4]));
        }
        double area = tank ? static_cast<double>(y) * 10000.0 : y;
        if (!std::isfinite(area)) area = 0;
        curve->append(xd, area);
        if (i == 0) first = area;
        last = area;
    }
    setAxes(0, std::max(0.0, static_cast<double>(xmax)), first, last);
}

void VolumeAreaPage::plotFevaTable() {
    curve->clear();
    const std::string name = editText(fevaFileEdit);
    std::filesystem::path file = name;
    if (!name.empty() && file.is_relative()) file = std::filesystem::path(editor_.projectFolder()) / name;
    const FevaDrawing table = LoadFevaDrawing(file);
    if (!table.found) return;
    bottomAxis->setTitleText(qs("Volume  " + table.volumeUnit));
    leftAxis->setTitleText(qs("Surface Area  " + table.areaUnit));
    if (table.rows.empty()) {
        setEditText(xRangeEdit, "0.00");
        return;
    }
    float vmin = 1e11f, vmax = 0, amin = 1e11f, amax = 0;
    for (const FevaPoint& p : table.rows) {
        vmin = std::min(vmin, p.volume);
        vmax = std::max(vmax, p.volume);
        amin = std::min(amin, p.area);
        amax = std::max(amax, p.area);
    }
    const double wholeMax = std::round(static_cast<double>(vmax));
    const double wholeMin = std::round(static_cast<double>(vmin));
    setAxes(wholeMin, wholeMax, amin, amax);
    setEditText(xRangeEdit, hm::formatPrintf("%0.2f", wholeMax));
    for (const FevaPoint& p : table.rows) curve->append(p.volume, p.area);
}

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

void VolumeAreaPage::pickNewFevaFile() {
    const std::string chosen = chooseFevaFile ? chooseFevaFile() : std::string();
    if (chosen.empty()) return;
    setEditText(fevaFileEdit, chosen);
    if (fevaFileChosen) fevaFileChosen(chosen);
    fevaRadio->setChecked(true);
    plotFevaTable();
}

void VolumeAreaPage::replot() { plotVolumeArea(); }

bool VolumeAreaPage::factorKept(std::size_t i, int choice) const {
    return choice == shownChoice_ && factorEdits[i]->text() == shownFactorTexts_[i];
}

std::array<double, 6> VolumeAreaPage::factorsToStore(const std::array<bool, 6>& kept, double cv, bool tank,
                                                     bool polynomial) const {
    std::array<double, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = fieldNumber(factorEdits[i]);
    const double ca = editor_.unitFactors[kConda];
    if (method == 1) return polynomial ? PolynomialStored(f, cv, ca) : f;
    if (method != 0) return f;
    for (std::size_t i : {std::size_t{1}, std::size_t{4}})
        if (kept[i]) f[i] = storedFactors_[i];
    return PowerFunctionStored(f, cv, ca, tank);
}

std::string VolumeAreaPage::factorsLine(const std::string& stored, int choice, double cv, bool tank,
                                        bool polynomial) {
    // A factor left as shown under the function shown keeps its stored text: the page
    // shows some converted or in place of 0 (an exponent of 0 shows as 1).
    const std::vector<std::string> old = SplitFields(stored);
    std::array<bool, 6> kept{};
    for (std::size_t i = 0; i < 6; ++i) kept[i] = old.size() >= 7 && factorKept(i, choice);
    const std::array<double, 6> f = factorsToStore(kept, cv, tank, polynomial);
    std::string line = std::to_string(method) + ";";
    for (std::size_t i = 0; i < 6; ++i) line += (kept[i] ? old[i + 1] : PlainSignificant(f[i])) + ";";
    return line;
}

void VolumeAreaPage::applyStoreRelation(ApplyDraft& draft, int choice, bool tank) {
    // The data-file flag (bit 8: the relation comes from the FEVA table) and the
    // calibration kind, read strictly before anything is written.
    const std::vector<std::string> flags = SplitFields(draft.get(nf::head::dataFileFlags));
    std::int32_t flag = hm::strToInt(flags[0]);
    const std::int32_t second = flags.size() > 1 ? hm::strToInt(flags[1]) : 0;
    if (fevaRadio->isChecked()) {
        const std::string file = editText(fevaFileEdit);
        std::error_code ec;
        std::filesystem::path p = file;
        if (p.is_relative()) p = std::filesystem::path(editor_.projectFolder()) / p;
        if (!std::filesystem::exists(p, ec)) hm::showMessage("FEVA file requested does not exist!! \n Please correct");
        draft.set(nf::head::fevaFile, file);
        draft.set(nf::store::volumeArea, fevaVolumeAreaLine(draft.get(nf::store::volumeArea)));
        if (!(flag & 8)) flag += 8;
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flag, second));
    } else if (powerFunctionRadio->isChecked()) {
        if (flag & 8) draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flag - 8, second));
        const double cv = editor_.unitFactors[tank ? kConkl : kConml];
        draft.set(nf::store::volumeArea, factorsLine(draft.get(nf::store::volumeArea), choice, cv, tank, true));
    }
}

void VolumeAreaPage::applyWetlandRelation(ApplyDraft& draft, int choice) {
    if (fevaRadio->isChecked()) {
        draft.set(nf::head::fevaFile, editText(fevaFileEdit));
        draft.set(nf::wetland::volumeArea, fevaVolumeAreaLine(draft.get(nf::wetland::volumeArea)));
    } else if (powerFunctionRadio->isChecked()) {
        const std::string line =
            factorsLine(draft.get(nf::wetland::volumeArea), choice, editor_.unitFactors[kConkl], false, false);
        draft.set(nf::wetland::volumeArea, line);
    }
}

void VolumeAreaPage::applyInstreamRelation(ApplyDraft& draft, int choice) {
    if (fevaRadio->isChecked()) {
        draft.set(nf::instream::fevaFile, editText(fevaFileEdit));
    } else if (powerFunctionRadio->isChecked()) {
        // Each factor has a line of its own; one left as shown leaves its line as it is.
        std::array<bool, 6> kept{};
        for (std::size_t i = 0; i < 6; ++i) kept[i] = factorKept(i, choice);
        const std::array<double, 6> f = factorsToStore(kept, editor_.unitFactors[kConml], false, false);
        for (std::size_t i = 0; i < 6; ++i)
            if (!kept[i]) draft.set(kInstreamFactorLines[i], PlainSignificant(f[i]));
    } else {
        return;
    }
    draft.set(nf::instream::volumeAreaMethod, std::to_string(method));
}

void VolumeAreaPage::applyVolumeArea() {
    // The relation as the node holds it, left as shown: its lines stay as they are (the
    // factors are shown rounded and converted, and would come back changed).
    const int chosen = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
    if (chosen == shownChoice_ && shownFactors_.unchanged()) {
        hide();
        editor_.goHome();
        return;
    }
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const int choice = fevaRadio->isChecked() ? 2 : powerFunctionRadio->isChecked() ? 0 : -1;
        // With the choice as shown, the method is the one shown (a method the choice does
        // not name, the polynomial, stays); the page's own method stands after the build.
        struct KeepMethod {
            int& method;
            const int kept;
            ~KeepMethod() { method = kept; }
        } keepMethod{method, method};
        if (choice == shownChoice_) method = shownMethod_;
        // Every factor must be a number, whichever lines the apply writes.
        for (QLineEdit* e : factorEdits) fieldNumber(e);
        const std::string kind = draft.get(nf::head::keyword);
        if (draft.get(nf::head::kindWord) == "dam") applyStoreRelation(draft, choice, kind == "tank");
        else if (kind == "instream") applyInstreamRelation(draft, choice);
        else if (kind == "wetland") applyWetlandRelation(draft, choice);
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
