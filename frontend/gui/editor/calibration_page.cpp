#include "frontend/gui/editor/calibration_page.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <memory>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/calibration_units.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/file_limits.h"
#include "platform/core/observed_data.h"
#include "platform/core/paths.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// The page's caption, which its refusals name.
constexpr const char* kCaption = "Calibration File";
// The observed files the file chooser offers, the ones the page reads first.
constexpr const char* kFileFilters[]{"Observed Files (*.csv *.flo)", "All Files (*)"};

// The head line of an observed file: its first line, read no further than the longest line of
// a project file (an observed file may hold decades of records); empty for an empty file or a
// first line beyond that length. None for a file that cannot be opened.
std::optional<std::string> headLineOf(const std::filesystem::path& path) {
    hm::LineReader in;
    if (!in.open(path)) return std::nullopt;
    std::string first;
    bool tooLong = false;
    if (!in.readLine(first, hm::kLongestLine, tooLong) || tooLong) first.clear();
    return first;
}

// Why the page writes nothing, under its caption and naming the open node's file.
std::string refusalText(const std::string& nodeFile, const std::string& why) {
    return "\"" + std::string(kCaption) + "\" of " + nodeFile + ": " + why + " - nothing was changed";
}

// A refusal of the apply.
[[noreturn]] void refuse(const std::string& nodeFile, const std::string& why) {
    throw ApplyRefused(refusalText(nodeFile, why));
}

// An observed file the run could not compare refuses the apply: one it cannot open, and one
// whose head the run refuses (no head line, a unit the unit table does not hold, a step of no
// step or a monthly one: the run compares day by day). `named` is the file as line 13 names
// it. Gives the head line.
std::string refuseObservedHead(const std::filesystem::path& found, const std::string& named, const std::string& nodeFile) {
    const std::optional<std::string> head = headLineOf(found);
    if (!head) refuse(nodeFile, named + " cannot be opened: " + hm::OpenFailureReason(found));
    if (const std::optional<std::string> refusal = hm::ObservedHeadRefusal(*head, hm::FileLine(named, 0)))
        refuse(nodeFile, *refusal);
    return *head;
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
    // A path typed or pasted is classed as soon as it names a file the run would find.
    connect(calibrationFileEdit, &QLineEdit::textEdited, this, [this] { showTypedFile(); });
    connect(calibrationFileEdit, &QLineEdit::textChanged, this, [this] { enableReadings(); });
    applyButton = pageApply(button("BBcalaccept", "Apply Changes", QRect(8, 220, 120, 28), [this] { applyCalibration(); }));
    chooseFile = [this] {
        const std::unique_ptr<QFileDialog> dialog = fileDialog();
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return QString();
        return dialog->selectedFiles().front();
    };
}

std::unique_ptr<QFileDialog> CalibrationPage::fileDialog() {
    auto dialog = std::make_unique<QFileDialog>(this, "Calibration File", qs(editor_.projectFolder()));
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const char* filter : kFileFilters) filters << filter;
    dialog->setNameFilters(filters);
    return dialog;
}

std::string CalibrationPage::nodeFileName() const {
    return std::filesystem::path(editor_.nodeFilePath).filename().string();
}

std::string CalibrationPage::notFoundText(const std::string& named) const {
    std::string text = named + " is not found (" +
                       hm::ObservedPlacesText(editor_.projectFolder(),
                                              std::filesystem::path(editor_.project().folders().program), named) +
                       ")";
    // A bare name is looked for from the program folder, as the run looks for it: one that
    // stands in the project folder is found by its full path.
    std::error_code ec;
    if (!hm::NamesObservedFolder(named) &&
        std::filesystem::is_regular_file(std::filesystem::path(editor_.projectFolder()) / hm::toSlashes(named), ec))
        text += " - it is in the project folder: type its full path, or choose it with New Calibration File";
    return text;
}

std::optional<std::filesystem::path> CalibrationPage::findObservedFile(const std::string& named) const {
    // The run's own lookup of line 13, from the project folder and the program folder.
    return hm::FindObservedFile(editor_.projectFolder(), std::filesystem::path(editor_.project().folders().program),
                                named);
}

// An observed data file names its unit on its head line.
ObservedUnitClass CalibrationPage::classifyFile(const std::filesystem::path& path) {
    const hm::ObservedHeadWords head = hm::ReadObservedHead(headLineOf(path).value_or(std::string()));
    unitsEdit->setText(head.isHeadLine ? qs(head.unit) : QString());
    if (!head.isHeadLine) return ObservedUnitClass::None;
    const std::optional<hm::ObservedUnit> unit = hm::ObservedUnitOf(head.unit);
    return unit ? unit->cls : ObservedUnitClass::None;
}

void CalibrationPage::enableReadings() {
    // Without an observed file the apply keeps the node's kind of reading: the choice takes
    // no tick.
    const bool observed = findObservedFile(editText(calibrationFileEdit)).has_value();
    assumedReadingRadio->setEnabled(observed);
    alternateReadingRadio->setEnabled(observed);
}

void CalibrationPage::showTypedFile() {
    const std::optional<std::filesystem::path> found = findObservedFile(editText(calibrationFileEdit));
    const ObservedUnitClass cls = found ? classifyFile(*found) : ObservedUnitClass::None;
    if (!found) unitsEdit->clear();
    // A file typed in place of another is read as a new one: its first reading is ticked.
    showClass(cls, 0);
}

void CalibrationPage::showClass(ObservedUnitClass cls, std::optional<int> storedKind) {
    // A file of no class names no kind of reading: none shows, not the last node's.
    tickChoice({{waterRadio, 1}, {powerRadio, 2}, {salinityRadio, 3}, {depthRadio, 4}}, 0);
    ambiguousLabel->hide();
    tickChoice({{assumedReadingRadio, 1}, {alternateReadingRadio, 2}}, 0);
    alternateReadingRadio->show();
    enableReadings();
    setReadingTexts(cls);
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
        case ObservedUnitClass::WaterFlow: waterRadio->setChecked(true); break;
        case ObservedUnitClass::Energy: powerRadio->setChecked(true); break;
        case ObservedUnitClass::Salinity: salinityRadio->setChecked(true); break;
        case ObservedUnitClass::Depth: depthRadio->setChecked(true); break;
        case ObservedUnitClass::None: return;
    }
    // A calibration stored with no observed kind ticks no reading: the user chooses one.
    if (!storedKind) return;
    const bool second = (cls == ObservedUnitClass::WaterVolume || cls == ObservedUnitClass::WaterFlow)
                            ? *storedKind == 2
                            : cls == ObservedUnitClass::Energy && *storedKind == 7;
    (second ? alternateReadingRadio : assumedReadingRadio)->setChecked(true);
}

void CalibrationPage::setReadingTexts(ObservedUnitClass cls) {
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
            ambiguousLabel->setText(
                "The units provided can be either flow or storage - please ensure correct box is checked");
            ambiguousLabel->show();
            [[fallthrough]];
        case ObservedUnitClass::WaterFlow:
            assumedReadingRadio->setText("flow passing");
            alternateReadingRadio->setText("volume in storage");
            break;
        case ObservedUnitClass::Energy:
            ambiguousLabel->setText(
                "The units provided can be either generation or storage - please ensure correct box is checked");
            ambiguousLabel->show();
            assumedReadingRadio->setText("power used/generated");
            alternateReadingRadio->setText("battery storage");
            break;
        case ObservedUnitClass::Salinity:
            assumedReadingRadio->setText("salinity");
            alternateReadingRadio->hide();
            break;
        case ObservedUnitClass::Depth:
            assumedReadingRadio->setText("water depth");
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
    // A stored name not found (a project from another machine) shows as stored, and is named:
    // the node keeps it until the user types another.
    if (!NamesNoFile(file)) {
        if (const std::optional<std::filesystem::path> found = findObservedFile(file))
            cls = classifyFile(*found);
        else
            hm::showMessage(refusalText(nodeFileName(), notFoundText(file)));
    }
    auto [flags, kind] = flagsAndKind(lines.at(nf::head::dataFileFlags));
    dataFileFlags = flags;
    shownKind_ = kind;
    // A stored kind that calibrates nothing ticks no reading, the calibration flag set or not:
    // the page shows what is stored and says what the run says of it.
    const bool withoutKind = !hm::ObservedKindCalibrates(kind);
    showClass(cls, withoutKind ? std::nullopt : std::optional<int>(kind));
    if (withoutKind && cls != ObservedUnitClass::None) sayWhenTheRunFindsNoKind();
}

void CalibrationPage::chooseNewFile() {
    const QString chosen = chooseFile ? chooseFile() : QString();
    if (chosen.isEmpty()) return;
    calibrationFileEdit->setText(chosen);
    dataFileFlags = flagsAndKind(editor_.nodeFileLines.at(nf::head::dataFileFlags)).first;
    // The stored kind is not consulted: the first reading is ticked.
    showTypedFile();
}

ObservedUnitClass CalibrationPage::shownSeries() const {
    if (waterRadio->isChecked()) return ObservedUnitClass::WaterFlow;
    if (powerRadio->isChecked()) return ObservedUnitClass::Energy;
    if (salinityRadio->isChecked()) return ObservedUnitClass::Salinity;
    if (depthRadio->isChecked()) return ObservedUnitClass::Depth;
    return ObservedUnitClass::None;
}

int CalibrationPage::kindOfControls() const {
    const ObservedUnitClass cls = shownSeries();
    if (cls == ObservedUnitClass::None || (!assumedReadingRadio->isChecked() && !alternateReadingRadio->isChecked()))
        return shownKind_;
    return observedSeriesKind(cls, assumedReadingRadio->isChecked());
}

int CalibrationPage::observedKindToWrite(const std::filesystem::path& found, const std::string& named) {
    // Built again with the controls as the page showed them, the kind is theirs, unjudged.
    if (editor_.replaying()) return kindOfControls();
    const std::string nodeFile = nodeFileName();
    const std::string head = refuseObservedHead(found, named, nodeFile);
    // The file is classed again: one whose class is not the one shown (changed since, or set
    // by no typing) is shown, and asks for its reading anew.
    const ObservedUnitClass cls = classifyFile(found);
    const ObservedUnitClass series = cls == ObservedUnitClass::WaterVolume ? ObservedUnitClass::WaterFlow : cls;
    if (series != shownSeries()) showClass(cls, std::nullopt);
    if (!assumedReadingRadio->isChecked() && !alternateReadingRadio->isChecked())
        refuse(nodeFile, "choose what the file measures");
    const int kind = observedSeriesKind(cls, assumedReadingRadio->isChecked());
    const nf::KindLayout* layout =
        nf::LayoutForKeyword(hm::TrimBlanks(editor_.nodeFileLines.at(nf::head::keyword)));
    if (layout)
        if (const std::optional<std::string> refusal = hm::ObservedKindRefusal(*layout, head, kind, hm::FileLine(named, 0)))
            refuse(nodeFile, *refusal);
    return kind;
}

void CalibrationPage::applyCalibration() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string file = editText(calibrationFileEdit);
        int flags = dataFileFlags & ~4;
        // Without an observed file the node keeps the kind of reading it had.
        int kind = shownKind_;
        if (!NamesNoFile(file)) {
            if (const std::optional<std::filesystem::path> found = findObservedFile(file)) {
                kind = observedKindToWrite(*found, file);
                flags = dataFileFlags | 4;
            } else if (editor_.replaying()) {
                // The stored name, shown as it stands, keeps the flags the node has.
                flags = dataFileFlags;
            } else {
                refuse(nodeFileName(), notFoundText(file));
            }
        }
        // A run compares one node: a calibration set while another node holds the project's is
        // refused, nothing written.
        if ((flags & 4) != 0 && hm::ObservedKindCalibrates(kind))
            if (const std::optional<std::string> held = calibrationHeldElsewhere()) refuse(nodeFileName(), *held);
        editor_.writeDeclaredBoxes(*this, draft);
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flags, kind));
        refuseWrittenOutsideDomain(draft, editor_.nodeFileLines.at(nf::head::dataFileFlags), nf::head::dataFileFlags,
                                   kCaption);
        const bool wasSet = !NamesNoFile(std::string(hm::TrimBlanks(editor_.nodeFileLines.at(nf::head::calibrationFile))));
        if (!editor_.commit(draft)) return;
        if ((flags & 4) != 0 && hm::ObservedKindCalibrates(kind)) {
            sayWhenComparedNowhere(kind);
            sayWhenNoSeriesHoldsIt();
        }
        // A calibration turned off while the run's list still holds the node's observed data:
        // each run would say its calibration is removed; where to take it off is said once.
        if (wasSet && NamesNoFile(file) && runSeriesHoldObserved().value_or(false))
            hm::showMessage(hm::FileLine(nodeFileName(), nf::head::calibrationFile) +
                            " names no observed file now, but the run's result series still hold the node's "
                            "observed data, and each run will say its calibration is removed: take it off in the "
                            "layout window's Output Options (the node, \"Observed data\")");
        editor_.goHome();
        hide();
    });
}

void CalibrationPage::sayWhenComparedNowhere(int kind) const {
    const nf::KindLayout* layout =
        nf::LayoutForKeyword(hm::TrimBlanks(editor_.nodeFileLines.at(nf::head::keyword)));
    if (layout && layout->compared.takesUncompared(kind))
        hm::showMessage(hm::FileLine(nodeFileName(), nf::head::dataFileFlags) + ": " +
                        std::string(layout->compared.uncomparedRun));
}

std::optional<bool> CalibrationPage::runSeriesHoldObserved() const {
    const hm::TextLines& meta = editor_.project().settings();
    const std::size_t line = hm::RunSeriesLine(editor_.project().outputList());
    if (line >= meta.size()) return std::nullopt;
    try {
        return hm::HoldsObservedSeries(hm::ParseOutputSeriesLine(meta.at(line)), editor_.nodeNumber);
    } catch (const hm::ConversionError&) {
        return std::nullopt;  // a series line that is no list: the run names it
    }
}

std::optional<std::string> CalibrationPage::calibrationHeldElsewhere() const {
    const hm::TextLines& meta = editor_.project().settings();
    const std::size_t line = hm::RunSeriesLine(editor_.project().outputList());
    if (line >= meta.size()) return std::nullopt;
    std::vector<hm::SeriesEntry> entries;
    try {
        entries = hm::ParseOutputSeriesLine(meta.at(line)).Entries;
    } catch (const hm::ConversionError&) {
        return std::nullopt;  // a series line that is no list: the run names it
    }
    const hm::TextLines& features = editor_.project().features();
    const std::filesystem::path folder(editor_.projectFolder());
    const std::filesystem::path program(editor_.project().folders().program);
    return hm::SecondCalibrationRefusal(entries, editor_.nodeNumber, features, line, [&](std::int32_t n) {
        // This node's own file is the one the page sets now.
        return n == editor_.nodeNumber || hm::NodeObservedFileFound(features, n, folder, program);
    });
}

void CalibrationPage::sayWhenNoSeriesHoldsIt() const {
    if (runSeriesHoldObserved().value_or(true)) return;
    hm::showMessage(hm::CalibrationWithoutSeriesText(nodeFileName()));
}

void CalibrationPage::sayWhenTheRunFindsNoKind() const {
    if (!runSeriesHoldObserved().value_or(false)) return;
    hm::showMessage(hm::CalibrationWithoutKindText(nodeFileName()));
}

void CalibrationPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
