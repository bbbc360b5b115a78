#include "frontend/gui/editor/calibration_page.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/file_limits.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kMissingFile = "Calibration file does not exist!! \n Please correct";
// The page's caption, which its refusals name.
constexpr const char* kCaption = "Calibration File";

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The head line of an observed file: its first line, read no further than the longest line of
// a project file (an observed file may hold decades of records); empty for an empty file or a
// first line beyond that length. None for a file that cannot be opened.
std::optional<std::string> headLineOf(const std::string& path) {
    hm::LineReader in;
    if (!in.open(std::filesystem::path(path))) return std::nullopt;
    std::string first;
    bool tooLong = false;
    if (!in.readLine(first, hm::kLongestLine, tooLong) || tooLong) first.clear();
    return first;
}

// An observed file the run could not compare refuses the apply: one it cannot open, one
// without a head line, one whose unit the unit table does not hold.
void refuseObservedHead(const std::string& path) {
    const std::optional<std::string> head = headLineOf(path);
    if (!head)
        throw ApplyRefused("\"" + std::string(kCaption) + "\": " + path + " cannot be opened: " +
                           hm::OpenFailureReason(std::filesystem::path(path)) + " - nothing was changed");
    if (const std::optional<std::string> refusal = hm::ObservedHeadRefusal(*head, hm::FileLine(path, 0)))
        throw ApplyRefused("\"" + std::string(kCaption) + "\": " + *refusal + " - nothing was changed");
}

// Line 17's two numbers; a missing second field is kind 0.
std::pair<int, int> flagsAndKind(const std::string& line) {
    std::vector<std::string> fields = SplitFields(line);
    const int flags = TextToIntRounded(fields[0], 0);
    const int kind = fields.size() > 1 ? TextToIntRounded(fields[1], 0) : 0;
    return {flags, kind};
}

}  // namespace

CalibrationPage::CalibrationPage(EditorContext& editor) : EditorPage(editor, "Panelcalib", 289, 260) {
    label("Lcaltitle", "Calibration File", QRect(8, 4, 200, 20));
    helpButton = button("BBcalhelp", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(71); });
    closeButton = button("BitBtn32", "X", QRect(258, 4, 24, 22), [this] { closePage(); });
    calibrationFileEdit = edit("Ecalib", "none", QRect(8, 30, 274, 22));
    editor_.declareBox(nodeBox(calibrationFileEdit, kCaption, nf::head::calibrationFile).text());
    newFileButton = button("BBnewcalib", "New Calibration File", QRect(8, 56, 150, 26), [this] { chooseNewFile(); });
    label("Lcalunits", "units provided", QRect(8, 90, 90, 20));
    unitsEdit = edit("Ecalunits", "", QRect(100, 88, 80, 22));
    // The unit the observed file names: shown, never typed nor written.
    unitsEdit->setEnabled(false);
    unitsEdit->setReadOnly(true);
    auto* kindPanel = new QFrame(this);
    kindPanel->setObjectName("Panel3");
    kindPanel->setGeometry(190, 84, 92, 92);
    // A radio button of a panel, at its place in the panel.
    const auto makeRadio = [](QFrame* panel, const char* name, const char* text, const QRect& place) {
        auto* r = new QRadioButton(text, panel);
        r->setObjectName(name);
        r->setGeometry(place);
        return r;
    };
    // The kind of series the file holds: shown, never chosen.
    waterRadio = makeRadio(kindPanel, "RBcalwater", "water", QRect(4, 2, 84, 20));
    powerRadio = makeRadio(kindPanel, "RBcalpower", "power", QRect(4, 24, 84, 20));
    salinityRadio = makeRadio(kindPanel, "RBcalsalinity", "salinity", QRect(4, 46, 84, 20));
    depthRadio = makeRadio(kindPanel, "RBcaldepth", "depth", QRect(4, 68, 84, 20));
    for (QRadioButton* kind : {waterRadio, powerRadio, salinityRadio, depthRadio}) kind->setEnabled(false);
    // The reading the file holds: one of two (flow passing or volume in storage, power used
    // or battery storage), a choice of its own beside the kind of series.
    auto* readingPanel = new QFrame(this);
    readingPanel->setObjectName("Panelreading");
    readingPanel->setGeometry(8, 114, 176, 46);
    assumedReadingRadio = makeRadio(readingPanel, "CBassumed", "flow passing", QRect(0, 2, 170, 20));
    alternateReadingRadio = makeRadio(readingPanel, "CBalternate", "volume in storage", QRect(0, 24, 170, 20));
    ambiguousLabel = label("Lambiguous", "", QRect(8, 160, 274, 48));
    ambiguousLabel->setWordWrap(true);
    ambiguousLabel->hide();
    connect(calibrationFileEdit, &QLineEdit::textChanged, this, [this] { enableReadings(); });
    applyButton = pageApply(button("BBcalaccept", "Apply Changes", QRect(8, 220, 120, 28), [this] { applyCalibration(); }));
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, "Calibration File", qs(editor_.projectFolder()),
                                            "Flow Files (*.flo)");
    };
}

// An observed data file names its unit on its head line.
ObservedUnitClass CalibrationPage::classifyFile(const std::string& path) {
    const hm::ObservedHeadWords head = hm::ReadObservedHead(headLineOf(path).value_or(std::string()));
    unitsEdit->setText(head.isHeadLine ? qs(head.unit) : QString());
    if (!head.isHeadLine) return ObservedUnitClass::None;
    const std::optional<hm::ObservedUnit> unit = hm::ObservedUnitOf(head.unit);
    return unit ? unit->cls : ObservedUnitClass::None;
}

void CalibrationPage::enableReadings() {
    // Without an observed file the apply keeps the node's kind of reading: the choice takes
    // no tick.
    const bool observed = fileExists(editText(calibrationFileEdit));
    assumedReadingRadio->setEnabled(observed);
    alternateReadingRadio->setEnabled(observed);
}

void CalibrationPage::showClass(ObservedUnitClass cls, int storedKind) {
    // A file of no class names no kind of reading: none shows, not the last node's.
    tickChoice({{waterRadio, 1}, {powerRadio, 2}, {salinityRadio, 3}, {depthRadio, 4}}, 0);
    ambiguousLabel->hide();
    tickChoice({{assumedReadingRadio, 1}, {alternateReadingRadio, 2}}, 0);
    alternateReadingRadio->show();
    enableReadings();
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
            ambiguousLabel->setText(
                "The units provided can be either flow or storage - please ensure correct box is checked");
            ambiguousLabel->show();
            [[fallthrough]];
        case ObservedUnitClass::WaterFlow:
            assumedReadingRadio->setText("flow passing");
            alternateReadingRadio->setText("volume in storage");
            waterRadio->setChecked(true);
            (storedKind == 2 ? alternateReadingRadio : assumedReadingRadio)->setChecked(true);
            break;
        case ObservedUnitClass::Energy:
            ambiguousLabel->setText(
                "The units provided can be either generation or storage - please ensure correct box is checked");
            ambiguousLabel->show();
            assumedReadingRadio->setText("power used/generated");
            alternateReadingRadio->setText("battery storage");
            powerRadio->setChecked(true);
            (storedKind == 7 ? alternateReadingRadio : assumedReadingRadio)->setChecked(true);
            break;
        case ObservedUnitClass::Salinity:
            assumedReadingRadio->setText("salinity");
            assumedReadingRadio->setChecked(true);
            salinityRadio->setChecked(true);
            alternateReadingRadio->hide();
            break;
        case ObservedUnitClass::Depth:
            assumedReadingRadio->setText("water depth");
            assumedReadingRadio->setChecked(true);
            depthRadio->setChecked(true);
            alternateReadingRadio->hide();
            break;
        case ObservedUnitClass::None: break;
    }
}

void CalibrationPage::open() {
    editor_.openPanel(*this);
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string file = lines.at(nf::head::calibrationFile);
    editor_.showDeclaredBoxes(*this);
    ObservedUnitClass cls = ObservedUnitClass::None;
    if (!NamesNoFile(file)) {
        if (fileExists(file)) {
            cls = classifyFile(file);
        } else {
            hm::showMessage(kMissingFile);
            calibrationFileEdit->setText("none");
        }
    }
    auto [flags, kind] = flagsAndKind(lines.at(nf::head::dataFileFlags));
    dataFileFlags = flags;
    shownKind_ = kind;
    if (editText(calibrationFileEdit) == "none" && (flags & 4)) dataFileFlags = flags - 4;
    showClass(cls, kind);
}

void CalibrationPage::chooseNewFile() {
    const QString chosen = chooseFile ? chooseFile() : QString();
    if (chosen.isEmpty()) return;
    calibrationFileEdit->setText(chosen);
    const std::string path = editText(calibrationFileEdit);
    ObservedUnitClass cls = fileExists(path) ? classifyFile(path) : ObservedUnitClass::None;
    dataFileFlags = flagsAndKind(editor_.nodeFileLines.at(nf::head::dataFileFlags)).first;
    // The stored kind is not consulted: the first reading is ticked.
    showClass(cls, 0);
}

void CalibrationPage::applyCalibration() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string file = editText(calibrationFileEdit);
        int flags = dataFileFlags & ~4;
        // Without an observed file the node keeps the kind of reading it had.
        int kind = shownKind_;
        if (!NamesNoFile(file)) {
            if (fileExists(file)) {
                refuseObservedHead(file);
                flags = dataFileFlags | 4;
                kind = 0;
                if (waterRadio->isChecked()) kind = assumedReadingRadio->isChecked() ? 1 : 2;
                else if (powerRadio->isChecked()) kind = assumedReadingRadio->isChecked() ? 6 : 7;
                else if (salinityRadio->isChecked()) kind = 4;
                else if (depthRadio->isChecked()) kind = 3;
            } else {
                hm::showMessage(kMissingFile);
                // The path goes too, so that the observed data file and the data-file flags agree that there is none.
                calibrationFileEdit->setText("none");
            }
        }
        editor_.writeDeclaredBoxes(*this, draft);
        // A file found missing on opening shows "none": it goes with its flag.
        if (NamesNoFile(editText(calibrationFileEdit)) && !NamesNoFile(draft.get(nf::head::calibrationFile)))
            draft.set(nf::head::calibrationFile, "none");
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flags, kind));
        refuseWrittenOutsideDomain(draft, editor_.nodeFileLines.at(nf::head::dataFileFlags), nf::head::dataFileFlags,
                                   kCaption);
        if (!editor_.commit(draft)) return;
        if ((flags & 4) != 0 && hm::ObservedKindCalibrates(kind)) sayWhenNoSeriesHoldsIt();
        editor_.goHome();
        hide();
    });
}

void CalibrationPage::sayWhenNoSeriesHoldsIt() const {
    const hm::TextLines& meta = editor_.project().settings();
    const std::size_t line = hm::RunSeriesLine(editor_.project().outputList());
    if (line >= meta.size()) return;
    try {
        if (hm::HoldsObservedSeries(hm::ParseOutputSeriesLine(meta.at(line)), editor_.nodeNumber)) return;
    } catch (const hm::ConversionError&) {
        return;  // a series line that is no list: the run names it
    }
    hm::showMessage(hm::CalibrationWithoutSeriesText(std::filesystem::path(editor_.nodeFilePath).filename().string()));
}

void CalibrationPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
