#include "frontend/gui/editor/calibration_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kMissingFile = "Calibration file does not exist!! \n Please correct";

// "none" in any case, or no name at all.
bool isNone(std::string_view text) {
    if (hm::TrimBlanks(text).empty()) return true;
    if (text.size() != 4) return false;
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "none";
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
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
    BBcalhelp = button("BBcalhelp", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(71); });
    BitBtn32 = button("BitBtn32", "X", QRect(258, 4, 24, 22), [this] { BitBtn32Click(); });
    Ecalib = edit("Ecalib", "none", QRect(8, 30, 274, 22));
    BBnewcalib = button("BBnewcalib", "New Calibration File", QRect(8, 56, 150, 26), [this] { BBnewcalibClick(); });
    label("Lcalunits", "units provided", QRect(8, 90, 90, 20));
    Ecalunits = edit("Ecalunits", "", QRect(100, 88, 80, 22));
    Ecalunits->setEnabled(false);
    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(190, 84, 92, 92);
    auto makeRadio = [Panel3](const char* name, const char* text, int y) {
        auto* r = new QRadioButton(text, Panel3);
        r->setObjectName(name);
        r->setGeometry(4, y, 84, 20);
        r->setEnabled(false);
        return r;
    };
    RBcalwater = makeRadio("RBcalwater", "water", 2);
    RBcalpower = makeRadio("RBcalpower", "power", 24);
    RBcalsalinity = makeRadio("RBcalsalinity", "salinity", 46);
    RBcaldepth = makeRadio("RBcaldepth", "depth", 68);
    CBassumed = checkBox("CBassumed", "flow passing", QRect(8, 116, 170, 20));
    CBalternate = checkBox("CBalternate", "volume in storage", QRect(8, 138, 170, 20));
    Lambiguous = label("Lambiguous", "", QRect(8, 160, 274, 48));
    Lambiguous->setWordWrap(true);
    Lambiguous->hide();
    BBcalaccept = button("BBcalaccept", "Apply Changes", QRect(8, 220, 120, 28), [this] { BBcalacceptClick(); });
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, "Calibration File", qs(editor_.projectFolder()),
                                            "Flow Files (*.flo)");
    };
}

// An observed data file names its unit on its first line.
constexpr std::size_t kObservedUnitLine = 0;

ObservedUnitClass CalibrationPage::classifyFile(const std::string& path) {
    hm::TextLines lines;
    if (!lines.load(path) || lines.empty()) return ObservedUnitClass::None;
    std::optional<std::string> word = observedUnitWord(lines.lines()[kObservedUnitLine]);
    if (!word) return ObservedUnitClass::None;
    Ecalunits->setText(qs(*word));
    return classifyObservedUnit(*word);
}

void CalibrationPage::showClass(ObservedUnitClass cls, int storedKind) {
    Lambiguous->hide();
    CBalternate->setChecked(false);
    CBassumed->setChecked(false);
    CBalternate->show();
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
            Lambiguous->setText("The units provided can be either flow or storage - please ensure correct box is checked");
            Lambiguous->show();
            [[fallthrough]];
        case ObservedUnitClass::WaterFlow:
            CBassumed->setText("flow passing");
            CBalternate->setText("volume in storage");
            RBcalwater->setChecked(true);
            (storedKind == 2 ? CBalternate : CBassumed)->setChecked(true);
            break;
        case ObservedUnitClass::Energy:
        case ObservedUnitClass::Power:
            Lambiguous->setText(
                "The units provided can be either generation or storage - please ensure correct box is checked");
            Lambiguous->show();
            CBassumed->setText("power used/generated");
            CBalternate->setText("battery storage");
            RBcalpower->setChecked(true);
            (storedKind == 7 ? CBalternate : CBassumed)->setChecked(true);
            break;
        case ObservedUnitClass::Salinity:
            CBassumed->setText("salinity");
            CBassumed->setChecked(true);
            RBcalsalinity->setChecked(true);
            CBalternate->hide();
            break;
        case ObservedUnitClass::Depth:
            CBassumed->setText("water depth");
            CBassumed->setChecked(true);
            RBcaldepth->setChecked(true);
            CBalternate->hide();
            break;
        case ObservedUnitClass::None: break;
    }
}

void CalibrationPage::TBcalibrateClick() {
    editor_.openPanel(*this);
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string file = lines.at(nf::head::calibrationFile);
    Ecalib->setText(qs(file));
    ObservedUnitClass cls = ObservedUnitClass::None;
    if (!isNone(file)) {
        if (fileExists(file)) {
            cls = classifyFile(file);
        } else {
            hm::showMessage(kMissingFile);
            Ecalib->setText("none");
        }
    }
    auto [flags, kind] = flagsAndKind(lines.at(nf::head::dataFileFlags));
    PanelcalibTag = flags;
    shownKind_ = kind;
    if (editText(Ecalib) == "none" && (flags & 4)) PanelcalibTag = flags - 4;
    showClass(cls, kind);
}

void CalibrationPage::BBnewcalibClick() {
    const QString chosen = chooseFile ? chooseFile() : QString();
    if (chosen.isEmpty()) return;
    Ecalib->setText(chosen);
    const std::string path = editText(Ecalib);
    ObservedUnitClass cls = fileExists(path) ? classifyFile(path) : ObservedUnitClass::None;
    PanelcalibTag = flagsAndKind(editor_.nodeFileLines.at(nf::head::dataFileFlags)).first;
    // The stored kind is not consulted: the first reading is ticked.
    showClass(cls, 0);
}

void CalibrationPage::BBcalacceptClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        std::string file = editText(Ecalib);
        int flags = PanelcalibTag & ~4;
        // Without an observed file the node keeps the kind of reading it had.
        int kind = shownKind_;
        if (!isNone(file)) {
            if (fileExists(file)) {
                flags = PanelcalibTag | 4;
                kind = 0;
                if (RBcalwater->isChecked()) kind = CBassumed->isChecked() ? 1 : 2;
                else if (RBcalpower->isChecked()) kind = CBassumed->isChecked() ? 6 : 7;
                else if (RBcalsalinity->isChecked()) kind = 4;
                else if (RBcaldepth->isChecked()) kind = 3;
            } else {
                hm::showMessage(kMissingFile);
                // The path goes too, so that the observed data file and the data-file flags agree that there is none.
                file = "none";
                draft.setEdit(Ecalib, file);
            }
        }
        draft.set(nf::head::calibrationFile, file);
        draft.set(nf::head::dataFileFlags, hm::formatPrintf("%i;%i;", flags, kind));
        if (!editor_.commit(draft)) return;
        editor_.goHome();
        hide();
    });
}

void CalibrationPage::BitBtn32Click() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe
