// The rules and readings of opening a project, and the main window's "Accept" of the
// project panel: a project is opened, or created first when its folder does not exist.

#include "frontend/main/project_open.h"

#include "frontend/layout/layout_geometry.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "frontend/layout/layout_window.h"
#include "frontend/main/front_end.h"
#include "frontend/main/main_window.h"
#include "frontend/main/project.h"
#include "frontend/main/node_table.h"
#include "frontend/main/number_text.h"
#include "frontend/main/qt_text.h"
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
    auto isFile = [](const std::optional<std::filesystem::path>& p) {
        std::error_code ec;
        return p && std::filesystem::is_regular_file(*p, ec);
    };
    // The picture as stored (from the program folder, the current one), else in the project
    // folder by the stored name or by its file name alone; a picture found nowhere is named
    // in the project folder, where choosing the background reports it missing.
    const std::string fileName = std::filesystem::path(hm::toSlashes(picture)).filename().string();
    if (isFile(locateIn(programFolder, picture))) {
        b.file = picture;
    } else if (auto inProject = locateIn(projectFolder, picture); isFile(inProject)) {
        b.file = inProject->string();
    } else if (auto byName = locateIn(projectFolder, fileName); !fileName.empty() && isFile(byName)) {
        b.file = byName->string();
    } else {
        b.file = hm::joinPath(projectFolder, picture).string();
    }
    b.offsetX = TextToIntWarnFlag(imagedata.at(6));
    b.offsetY = TextToIntWarnFlag(imagedata.at(7));
    // The drawing divides by the scale: a stored value outside 0.1 to 5 is held within it,
    // as the background's update does.
    b.scale = clampBackgroundScale(decimalOrZero(imagedata.at(8)));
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

namespace hm::fe {

void MainWindow::BgetprojectClick() {
    front_.layoutWindow().showModelComponents();
    if (!project_.programInitLoaded()) {
        hm::showMessage("No data folder - program_init.txt was not read");
        return;
    }
    std::string name;
    std::string folder;
    if (projectPanelMode == 0) {
        name = bytes(ProjectEdit->text());
        std::replace(name.begin(), name.end(), ' ', '_');
        ProjectEdit->setText(qs(name));
        folder = hm::joinPath(project_.folders().data, name).string();
    } else {
        // The existing-project mode opens the project that is current in the list, however
        // it became current (mouse or arrow keys).
        QListWidgetItem* item = LBprojectselect->currentItem();
        if (!item || !item->isSelected()) {
            hm::showMessage("Select a project from the list first");
            return;
        }
        name = bytes(item->text());
        ProjectEdit->setText(item->text());
        folder = hm::joinPath(project_.folders().data, name).string();
    }
    std::error_code ec;
    const bool existed = std::filesystem::is_directory(hm::toSlashes(folder), ec);
    // A name is a single folder of the data folder: one with a folder part would lead
    // elsewhere.
    if (isReservedFolderName(name) || !plainFileName(name)) {
        hm::showMessage("This project name is not allowed!  Try another");
        return;
    }
    if (existed && projectPanelMode == 0) {
        hm::showMessage("This project name already taken!  Try another");
        return;
    }
    if (!existed) {
        Lproject->setText("New project created");
        if (!project_.create(name)) Lproject->setText("Project not created");
        return;
    }
    project_.open(name, folder);
}

void MainWindow::projectOpened() {
    PselectedCaption->setText(qs("Project selected - " + project_.name()));
    Pselected->show();
    Pgetproject->hide();
    Ptimestep->hide();
    PD1->setEnabled(true);
    TPL1->setEnabled(true);
    TPL1->setText("&To Project Layout");
    Bproject->setEnabled(true);

    // Time step: the boxes show line 8; the opening kept the sub-steps 1 and 24 as 24.
    const hm::TextLines& settings = project_.settings();
    const std::int32_t steps = TextToIntWarnFlag(settings.at(8));
    CBdurationday->setChecked(steps != 24);
    CBduration1hr->setChecked(steps == 24);
    if (settings.at(9) == "24") RBdur1h->setChecked(true);
    // Hourly output: the boxes show line 11. Opening writes nothing, so the year edit's
    // change handler, which saves line 11, does not run here.
    const QSignalBlocker quiet(Ehourdate);
    const std::string hourly = settings.at(11);
    if (TextToIntWarnFlag(hourly) < 1) {
        CBhourout->setChecked(false);
        Ehourdate->setText("0");
    } else {
        CBhourout->setChecked(true);
        Ehourdate->setText(qs(hourly));
    }
}

}  // namespace hm::fe
