/*
 * Turns one line of catch.txt into fifteen captioned edits and back, scaling rain and length
 * parameters to display units on the way. getSet reads the file, has ShowRunoffSet look up the
 * model's row and scale the values, and keeps the model code and factors in the bar. saveSet hands
 * those kept members and the edits to RunoffSetLine, which divides the scaling out again, so a Get
 * Set has to come before a Save. Both commands read the file afresh; no lines are held between
 * them.
 */
#include "frontend/gui/output/runoff_set_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// One model's layout. The positions in rain and length count from 1, as the values do in a set
// line, where field 0 is the model code.
struct RunoffModelRow {
    int code;
    // Decides how many edits are enabled and may be smaller than the number of captions: model 13
    // has 3 values but 15 captions, the blank ones wiping labels an earlier model filled.
    int count;
    std::vector<int> rain;    // positions scaled by the rain-depth factor
    std::vector<int> length;  // positions scaled by the length factor
    // Holds at most kRunoffSetValues entries, because ShowRunoffSet uses their index in an array
    // of that size without a check.
    std::vector<const char*> captions;
};

// Searches by code, since a code need not match its row's place: 13 is the eleventh row. The
// pointer leads into a static table and stays valid after the return.
const RunoffModelRow* runoffModel(int code) {
    static const RunoffModelRow rows[] = {
        {1, 12, {1, 2, 3, 10}, {}, {"MSM", "IS", "CD", "GWD", "SMD", "PF", "FGL", "SWM", "GWR", "CL", "KS", "KS2"}},
        {2, 7, {1, 2}, {}, {"SMS", "IS", "COEFF", "SQ", "K", "SUB", "CRAK"}},
        {3, 15, {1, 2, 3, 12}, {}, {"C1", "C2", "C3", "A1", "A2", "PF", "KS", "BFI", "K", "KS2", "A3", "MI", "II", "MIR", "CL"}},
        {4, 10, {1, 2, 10}, {}, {"SMS", "IS", "SQ", "ZDAY", "COEFF", "SUB", "ADS", "CPDAY", "CRAK", "ARGD"}},
        {5, 7, {1, 2}, {}, {"S", "F", "B", "NDC", "DPF", "E", "ME"}},
        {6, 9, {1, 2}, {}, {"SMAX", "ATHRU", "BTHRU", "WET", "WETS", "AEP", "CEP", "KI", "KG"}},
        {7, 15, {1, 3, 6}, {7, 8, 10}, {"MSM", "T", "CD", "PF", "FC1", "IS", "DD", "ED", "EP", "AFAC", "AEL", "GWR", "KGW", "KGWL", "PORE"}},
        {8, 13, {1, 2, 3, 8}, {}, {"MSM", "IS", "CD", "GWD", "SMD", "PF", "FGL", "SMI", "GWR", "CL", "Fo", "Fc", "K"}},
        {9, 15, {1, 2, 3, 5, 8, 9, 11, 12}, {}, {"LZTWM", "UZFWM", "UZK", "REXP", "UZTWM", "PFREE", "ZPERC", "LZFPM", "LZSK", "PCTIM", "LZFSM", "LZPK", "ADIMP", "RSERV", "POWER"}},
        {10, 15, {1, 2, 3, 11, 13}, {}, {"MSM", "IS", "CD", "GWD", "SMD", "PF", "FGL", "SWM", "GWR", "CL", "IL", "OF", "WF", "L/N", "TSM"}},
        {13, 3, {1}, {}, {"IL", "OF", "WF", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
    };
    for (const RunoffModelRow& r : rows)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

RunoffSetView ShowRunoffSet(std::string_view setLine, float rainFactor, float lengthFactor) {
    std::vector<std::string> fields = SplitFields(setLine);
    RunoffSetView v;
    // A line without fields hands TextToInt an empty text, which raises hm::ConversionError
    // instead of passing as model 0.
    v.model = TextToInt(fields.empty() ? std::string_view() : std::string_view(fields[0]));
    std::array<float, kRunoffSetValues> values{};
    // Values missing from a short line stay 0 and show as 0.000. Fields after the fifteenth value
    // are not shown; RunoffSetLine copies them from the old line.
    for (std::size_t k = 1; k <= kRunoffSetValues && k < fields.size(); ++k) values[k - 1] = TextToFloatPlain(fields[k]);
    v.factors.fill(1.0f);
    const RunoffModelRow* row = runoffModel(v.model);
    if (row) {
        for (int p : row->rain) v.factors[static_cast<std::size_t>(p - 1)] = rainFactor;
        for (int p : row->length) v.factors[static_cast<std::size_t>(p - 1)] = lengthFactor;
        for (std::size_t k = 0; k < row->captions.size(); ++k) v.captions[k] = row->captions[k];
        // Model 13 counts 3 values and gets 6 open edits; model 2 counts 7 and gets 7.
        v.enabled = std::max(row->count, 6);
    }
    for (std::size_t k = 0; k < kRunoffSetValues; ++k)
        v.texts[k] = hm::formatPrintf("%0.3f", static_cast<double>(values[k] * v.factors[k]));
    return v;
}

std::optional<std::string> RunoffSetLine(std::string_view oldLine, int model,
                                         const std::array<std::string, kRunoffSetValues>& edits,
                                         const std::array<float, kRunoffSetValues>& factors, std::string& problem) {
    for (float f : factors) {
        // The negated test refuses NaN along with 0 and negative factors. It also stops a Save
        // made before the first Get Set, when the factors are still 0.
        if (!(f > 0.0f)) {
            problem = "Get the set first: a display factor is 0 - nothing saved";
            return std::nullopt;
        }
    }
    std::string line = std::to_string(model);
    for (std::size_t k = 0; k < kRunoffSetValues; ++k) {
        // With a rain factor of 2, a stored 50 is shown as 100.000 and comes back here as 50.000.
        const double value = static_cast<double>(TextToFloatPlain(edits[k])) / static_cast<double>(factors[k]);
        line += hm::formatPrintf(",%0.3f", value);
    }
    const std::vector<std::string> old = SplitFields(oldLine);
    // The model code is field 0 and the values are fields 1 to 15, so the tail starts at 16; an
    // old line of 16 fields or fewer adds nothing.
    for (std::size_t k = kRunoffSetValues + 1; k < old.size(); ++k) line += "," + old[k];
    return line + ":";
}

RunoffSetBar::RunoffSetBar(Project& project, QWidget* parent) : QFrame(parent), project_(project) {
    setObjectName("Prfrofac");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setStyleSheet("QFrame#Prfrofac { background: #ffffe1; }");
    auto* head = new QLabel("RF/RO set", this);
    head->setObjectName("Label114");
    head->setGeometry(4, 2, 60, 16);
    setEdit = new QLineEdit("1", this);
    setEdit->setObjectName("roset");
    setEdit->setGeometry(4, 20, 30, 20);
    getSetButton = new QPushButton("Get Set", this);
    getSetButton->setObjectName("Brfroget");
    getSetButton->setGeometry(38, 18, 52, 22);
    saveSetButton = new QPushButton("Save", this);
    saveSetButton->setObjectName("Brfrosave");
    saveSetButton->setGeometry(92, 18, 40, 22);
    closeSetButton = new QPushButton("X", this);
    closeSetButton->setObjectName("Bmodsetclose");
    closeSetButton->setGeometry(134, 2, 16, 16);
    // The texts are placeholders until getSet fills them. Labels and edits get their geometry only
    // from place(), so it has to run before the bar is of use on screen.
    for (std::size_t k = 0; k < kRunoffSetValues; ++k) {
        const QString n = QString::number(k + 1);
        valueLabels[k] = new QLabel("Lro" + n, this);
        valueLabels[k]->setObjectName("Lro" + n);
        valueEdits[k] = new QLineEdit("ro" + n, this);
        valueEdits[k]->setObjectName("ro" + n);
    }
    hide();
    hm::connectGuarded(getSetButton, &QPushButton::clicked, this, [this] { getSet(); });
    hm::connectGuarded(saveSetButton, &QPushButton::clicked, this, [this] { saveSet(); });
    hm::connectGuarded(closeSetButton, &QPushButton::clicked, this, [this] { hide(); });
}

// The value edits start at x 155 and share what is left: a window 913 wide gives a bar of 905 and
// edits of 50, and 155 + 15 * 50 ends exactly at 905.
void RunoffSetBar::place(int windowWidth, int windowHeight) {
    int width = windowWidth - 8;
    int edit = (windowWidth - 163) / 15;
    // From this width on the bar stops growing; fifteen edits of 70 end at 1205, inside its 1213.
    if (windowWidth >= 1228) {
        width = 1213;
        edit = 70;
    }
    // Takes hold in windows narrower than 463, where the row, ending at 455, runs past the bar's
    // right edge.
    edit = std::max(edit, 20);
    setGeometry(2, windowHeight - 90, width, 44);
    for (std::size_t k = 0; k < kRunoffSetValues; ++k) {
        const int left = 155 + static_cast<int>(k) * edit;
        valueLabels[k]->setGeometry(left, 2, edit, 16);
        valueEdits[k]->setGeometry(left, 20, edit, 20);
    }
}

void RunoffSetBar::getSet() {
    const UnitTextsTable& units = project_.unitTexts();
    const float length = TextToFloatPlain(units[kLengthElev].factor);
    const float rain = TextToFloatPlain(units[kRainRunoff].factor);
    // Opens all edits before the checks, so a refused set number or file leaves all fifteen
    // enabled with their old texts.
    for (QLineEdit* e : valueEdits) e->setEnabled(true);
    const int n = TextToInt(bytes(setEdit->text()));
    const std::filesystem::path path = std::filesystem::path(hm::toSlashes(project_.folder())) / "catch.txt";
    hm::TextLines lines;
    if (auto refused = loadProjectFile(lines, path, "catch.txt")) {
        showMessage(*refused);
        return;
    }
    if (n < 0 || static_cast<std::size_t>(n) >= lines.size()) {
        showMessage("catch.txt holds no set " + std::to_string(n));
        return;
    }
    // May raise hm::ConversionError. The kept model code and factors change only after it returns,
    // so they still match the texts on show if it does.
    const RunoffSetView v = ShowRunoffSet(lines.at(static_cast<std::size_t>(n)), rain, length);
    setModelType = v.model;
    RunoffSetFactors = v.factors;
    for (std::size_t k = 0; k < kRunoffSetValues; ++k) {
        if (v.captions[k]) valueLabels[k]->setText(qs(*v.captions[k]));
        valueEdits[k]->setText(qs(v.texts[k]));
        valueEdits[k]->setEnabled(static_cast<int>(k) < v.enabled);
    }
}

void RunoffSetBar::saveSet() {
    const int n = TextToInt(bytes(setEdit->text()));
    const std::filesystem::path path = std::filesystem::path(hm::toSlashes(project_.folder())) / "catch.txt";
    hm::TextLines lines;
    if (auto refused = loadProjectFile(lines, path, "catch.txt")) {
        showMessage(*refused);
        return;
    }
    if (n < 1 || static_cast<std::size_t>(n) >= lines.size()) {
        showMessage("catch.txt holds no set " + std::to_string(n) + " - nothing saved");
        return;
    }
    std::array<std::string, kRunoffSetValues> edits;
    for (std::size_t k = 0; k < kRunoffSetValues; ++k) edits[k] = bytes(valueEdits[k]->text());
    std::string problem;
    // Built before the disk is touched: a zero factor or an unreadable edit ends the save with
    // both catch.txt and the earlier backup as they were.
    const std::optional<std::string> line =
        RunoffSetLine(lines.at(static_cast<std::size_t>(n)), setModelType, edits, RunoffSetFactors, problem);
    if (!line) {
        showMessage(problem);
        return;
    }
    const std::filesystem::path backup = std::filesystem::path(path).replace_extension(".bak");
    std::error_code ec;
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
    // Without a fresh backup the set is not written, so catch.txt is replaced only once its former
    // content is in catch.bak.
    if (ec) {
        showMessage("Cant save - " + backup.string());
        return;
    }
    lines.at(static_cast<std::size_t>(n)) = *line;
    if (!lines.save(path)) showMessage("Cant save - " + path.string());
}

}  // namespace hm::fe
