// The main window's "Accept" of the project panel: a project is opened, or created first
// when its folder does not exist, and set into every window.

#include "frontend/main/project_open.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "frontend/editor/node_editor.h"
#include "frontend/layout/layout_window.h"
#include "frontend/main/globals.h"
#include "frontend/main/main_window.h"
#include "frontend/main/node_table.h"
#include "frontend/main/number_text.h"
#include "frontend/main/project_new.h"
#include "frontend/main/qt_text.h"
#include "frontend/output/output_window.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"

using hm::fe::bytes;
using hm::fe::qs;

namespace hm::fe {

namespace {

constexpr const char* kReservedFolderNames[] = {"files", "helpfiles", "buttons", "new", "raindata", "null",
                                                "analysis", "flowdata", "subdivs", "calibrate", "images"};

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string piece(std::string_view line, std::size_t from, std::size_t count) {
    if (from >= line.size()) return {};
    return std::string(line.substr(from, count));
}

// A decimal number by the number text rule: one trailing separator dropped; text that is
// no number gives 0.
float decimalOrZero(std::string_view text) {
    std::string_view t = hm::TrimBlanks(text);
    if (!t.empty() && hm::IsFieldSeparator(t.back())) t.remove_suffix(1);
    if (t.empty()) {
        hm::showMessage("Null found in list");
        return 0.0f;
    }
    return static_cast<float>(hm::tryStrToFloat(t).value_or(0.0));
}

}  // namespace

bool isReservedFolderName(std::string_view name) {
    const std::string n = lowered(name);
    return std::any_of(std::begin(kReservedFolderNames), std::end(kReservedFolderNames),
                       [&n](const char* r) { return n == r; });
}

RunPeriodTexts runPeriodTexts(std::string_view line7) {
    RunPeriodTexts t;
    t.startMonth = piece(line7, 0, 2);
    t.startYear = piece(line7, 2, 4);
    t.summaryMonth = piece(line7, 6, 2);
    t.summaryYear = piece(line7, 8, 4);
    const std::string years = piece(line7, 12, 3);
    t.years = std::to_string(hm::TrimBlanks(years).empty() ? 0 : TextToIntWarnFlag(years));
    return t;
}

std::array<bool, 13> monthGridRow(int mask) {
    std::array<bool, 13> row{};
    row[0] = true;
    if (mask > 0) {
        row[0] = false;
        for (int m = 1; m <= 12; ++m) row[static_cast<std::size_t>(m)] = (mask >> (m - 1)) & 1;
    }
    return row;
}

BackgroundSetting readBackground(const hm::TextLines& imagedata, const std::string& projectFolder,
                                 const std::string& programFolder) {
    BackgroundSetting b;
    const std::string& picture = imagedata.at(0);
    std::error_code ec;
    std::optional<std::filesystem::path> found = locateIn(programFolder, picture);
    b.file = found && std::filesystem::is_regular_file(*found, ec) ? picture : projectFolder + picture;
    b.offsetX = TextToIntWarnFlag(imagedata.at(6));
    b.offsetY = TextToIntWarnFlag(imagedata.at(7));
    b.scale = decimalOrZero(imagedata.at(8));
    return b;
}

std::optional<std::string> loadProjectFiles(const std::string& projectFolder, ProjectFiles& files) {
    struct Wanted {
        const char* name;
        hm::TextLines* lines;
        std::size_t minLines;
    };
    // projectmeta.txt is read up to line 14 here; the imagedata files up to line 8.
    const Wanted wanted[] = {{"projectmeta.txt", &files.meta, 15},
                             {"features.txt", &files.features, 1},
                             {"imagedata.txt", &files.image1, 9},
                             {"imagedata2.txt", &files.image2, 9}};
    for (const Wanted& w : wanted) {
        std::filesystem::path path = locateIn(projectFolder, w.name).value_or(joinPath(projectFolder, w.name));
        if (!w.lines->load(path)) return "Cant open - " + path.string();
        if (w.lines->size() < w.minLines)
            return std::string(w.name) + " has " + std::to_string(w.lines->size()) + " lines, " +
                   std::to_string(w.minLines) + " are needed - " + path.string();
    }
    // The node list is checked before the windows change, so that a project the table
    // cannot hold is refused whole.
    const std::int32_t count = TextToIntWarnFlag(files.features.at(0));
    if (count >= kNodeTableSize)
        return "Too many nodes in features.txt (" + std::to_string(count) + ") - at most " +
               std::to_string(kNodeTableSize - 1) + " can be opened";
    for (std::int32_t k = 1; k <= count; ++k) {
        if (static_cast<std::size_t>(k) >= files.features.size())
            return "features.txt names " + std::to_string(count) + " nodes but lists " +
                   std::to_string(files.features.size() - 1);
        const std::string& name = files.features.at(static_cast<std::size_t>(k));
        if (!plainFileName(name)) return "Node file name not allowed in features.txt - " + name;
    }
    return std::nullopt;
}

}  // namespace hm::fe

void TForm1::BgetprojectClick() {
    if (SpaceForm) {
        SpaceForm->RBcomponents->setChecked(true);
        SpaceForm->CBshowall->setChecked(false);
    }
    std::string name = bytes(Project->text());
    std::string folder;
    if (!ProgramInitLoaded) {
        hm::showMessage("No data folder - program_init.txt was not read");
        return;
    }
    if (PgetprojectTag == 0) {
        std::replace(name.begin(), name.end(), ' ', '_');
        Project->setText(qs(name));
        folder = hm::joinPath(DataFolder, name).string();
    } else {
        // The existing-project mode opens only a project chosen in the list.
        if (LBprojectselect->selectedItems().isEmpty() || ProjectFolder.empty()) {
            hm::showMessage("Select a project from the list first");
            return;
        }
        folder = ProjectFolder;
    }
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(hm::toSlashes(folder), ec);
    // A name is a single folder of the data folder: one with a folder part would lead
    // elsewhere.
    if (hm::fe::isReservedFolderName(name) || !hm::fe::plainFileName(name)) {
        hm::showMessage("This project name is not allowed!  Try another");
        return;
    }
    if (existed && PgetprojectTag == 0) {
        hm::showMessage("This project name already taken!  Try another");
        return;
    }
    if (!existed) {
        Lproject->setText("New project created");
        try {
            hm::fe::CreateProjectFiles(folder, DataFolder);
        } catch (const hm::FileError& e) {
            Lproject->setText("Project not created");
            hm::showMessage(e.what());
            return;
        }
    }
    openAcceptedProject(name, folder, existed);
}

void TForm1::openAcceptedProject(const std::string& name, const std::string& folder, bool) {
    // Everything the opening reads is loaded first: a project that cannot be opened leaves
    // the open one as it was.
    hm::fe::ProjectFiles files;
    if (std::optional<std::string> refused = hm::fe::loadProjectFiles(folder, files)) {
        hm::showMessage(*refused);
        return;
    }
    const hm::fe::BackgroundSetting back1 = hm::fe::readBackground(files.image1, folder, ProgramFolder);
    const hm::fe::BackgroundSetting back2 = hm::fe::readBackground(files.image2, folder, ProgramFolder);

    ProjectName = name;
    ProjectFolder = folder;
    const QString caption = qs("Current project name - " + name);
    if (SpaceForm) SpaceForm->setWindowTitle(caption);
    if (runprogram) runprogram->setWindowTitle(caption);
    PselectedCaption->setText(qs("Project selected - " + name));
    Pselected->show();
    Pgetproject->hide();
    Ptimestep->hide();
    PD1->setEnabled(true);
    TPL1->setEnabled(true);
    TPL1->setText("&To Project Layout");
    Bproject->setEnabled(true);

    ProjectMetaPath = hm::joinPath(folder, "projectmeta.txt").string();
    LBmeta = files.meta;
    FeaturesPath = hm::joinPath(folder, "features.txt").string();

    // The engine finds the project through line 3.
    while (ProgramInitList.size() < 4) ProgramInitList.add("");
    ProgramInitList.at(3) = name;
    if (!ProgramInitList.save(ProgramInitPath)) hm::showMessage("Cant save - " + ProgramInitPath);

    if (SpaceForm) {
        hm::fe::LayoutDisplaySettings& d = SpaceForm->LayoutDisplaySettings;
        d.Background1File = back1.file;
        d.Background1OffsetX = back1.offsetX;
        d.Background1OffsetY = back1.offsetY;
        d.Background1Scale = back1.scale;
        d.Background2File = back2.file;
        d.Background2OffsetX = back2.offsetX;
        d.Background2OffsetY = back2.offsetY;
        d.Background2Scale = back2.scale;
        SpaceForm->Edefaultrain->setText(qs(LBmeta.at(3)));
        SpaceForm->Edefaultevap->setText(qs(LBmeta.at(4)));
    }

    // Time step: the boxes show line 8, the sub-steps 1 or 24 become 24.
    const std::int32_t steps = hm::fe::TextToIntWarnFlag(LBmeta.at(8));
    CBdurationday->setChecked(steps != 24);
    CBduration1hr->setChecked(steps == 24);
    const std::int32_t subSteps = hm::fe::TextToIntWarnFlag(LBmeta.at(9));
    if (subSteps == 1 || subSteps == 24) {
        RBdur1h->setChecked(true);
        LBmeta.at(9) = "24";
    }
    // Hourly output: setting the year text saves projectmeta.txt through its change
    // handler when the text changes.
    const std::string hourly = LBmeta.at(11);
    if (hm::fe::TextToIntWarnFlag(hourly) < 1) {
        CBhourout->setChecked(false);
        Ehourdate->setText("0");
    } else {
        CBhourout->setChecked(true);
        Ehourdate->setText(qs(hourly));
    }

    LoadUnitChoices();

    if (runprogram) {
        Trunprogram& run = *runprogram;
        run.EwinterdefTag = hm::fe::TextToIntWarnFlag(LBmeta.at(6));
        run.Ewinterdef->setText(qs(LBmeta.at(6)));
        const std::array<bool, 13> months = hm::fe::monthGridRow(run.EwinterdefTag);
        for (int c = 0; c < 13; ++c) run.setCell(c, 0, months[static_cast<std::size_t>(c)] ? "1" : "0");

        const hm::fe::RunPeriodTexts period = hm::fe::runPeriodTexts(LBmeta.at(7));
        run.Estartmth->setText(qs(period.startMonth));
        run.Estartyr->setText(qs(period.startYear));
        run.Esummarymth->setText(qs(period.summaryMonth));
        run.Esummaryyr->setText(qs(period.summaryYear));
        run.Erunperiod->setText(qs(period.years));
        run.Ereclength->setText(qs(period.years));

        for (int n = 0; n < 5; ++n)
            run.Egoodc[static_cast<std::size_t>(n)]->setText(qs(hm::fe::FormatFieldValue(LBmeta.at(14), n + 1, 0.0f)));
    }

    LBfeatures = files.features;
    if (Infoform) Infoform->ListBox2 = files.features;

    const hm::fe::NodeTableBuild built = hm::fe::BuildNodeTable(
        NodeTable, NodeCount, LBfeatures, hm::fe::NodeTableFolders{ProjectFolder, ProgramFolder, RainFolder});
    switch (built.result) {
        case hm::fe::NodeTableResult::Built: break;
        case hm::fe::NodeTableResult::FormatTooOld:
            hm::showMessage("This dataset is incompatable with current version of hollowmere");
            hm::fe::EndProgramAbnormally();
            break;
        case hm::fe::NodeTableResult::TooManyNodes:
        case hm::fe::NodeTableResult::BadFileName:
            // Checked before the opening began; kept for a features.txt changed meanwhile.
            hm::showMessage("Node list refused - " + built.detail);
            break;
    }
}
