// The main window's "Accept" of the project panel: a project is opened, or created first
// when its folder does not exist; and the panels' state once a project is open.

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
#include <filesystem>
#include <system_error>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/window_links.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"

using hm::fe::bytes;
using hm::fe::qs;

namespace hm::fe {

void MainWindow::acceptProject() {
    links_.showModelComponents();
    if (!project_.programInitLoaded()) {
        hm::showMessage("No data folder - program_init.txt was not read");
        return;
    }
    std::string name;
    std::string folder;
    if (projectPanelMode == 0) {
        name = bytes(projectNameEdit->text());
        std::replace(name.begin(), name.end(), ' ', '_');
        projectNameEdit->setText(qs(name));
        folder = hm::joinPath(project_.folders().data, name).string();
    } else {
        // The existing-project mode opens the project that is current in the list, however
        // it became current (mouse or arrow keys).
        QListWidgetItem* item = projectList->currentItem();
        if (!item || !item->isSelected()) {
            hm::showMessage("Select a project from the list first");
            return;
        }
        name = bytes(item->text());
        projectNameEdit->setText(item->text());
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
        projectPanelLabel->setText("New project created");
        if (!project_.create(name)) {
            projectPanelLabel->setText("Project not created");
            showProjectAfterRefusal();
        }
        return;
    }
    if (!project_.open(name, folder)) showProjectAfterRefusal();
}

void MainWindow::showProjectAfterRefusal() {
    // A project refused leaves the open one open: the page shows and offers it again, its
    // row of the list the current one (no row with none open), so Accept opens what it shows.
    project_.dropChoice();
    if (projectPanelMode != 0) {
        projectList->clearSelection();
        const QList<QListWidgetItem*> open =
            project_.isOpen() ? projectList->findItems(qs(project_.name()), Qt::MatchExactly) : QList<QListWidgetItem*>{};
        projectList->setCurrentItem(open.isEmpty() ? nullptr : open.front());
    }
    if (!project_.isOpen()) return;
    if (projectPanelMode != 0) projectNameEdit->setText(qs(project_.name()));
    showOpenProject();
}

void MainWindow::showOpenProject() {
    projectSelectedLabel->setText(qs("Project selected - " + project_.name()));
    projectSelectedPanel->show();
    setupMenu->setEnabled(true);
    toLayoutAction->setEnabled(true);
    toLayoutAction->setText("&To Project Layout");
    toLayoutButton->setEnabled(true);
}

void MainWindow::projectOpened() {
    showOpenProject();
    projectPanel->hide();
    timeStepPanel->hide();

    // Time step: the boxes show line 8; the opening kept the sub-steps 1 and 24 as 24.
    const hm::TextLines& settings = project_.settings();
    const std::int32_t steps = TextToIntWarnFlag(settings.at(hm::projectmeta::kStepsPerDayLine));
    dailyModelsCheck->setChecked(steps != 24);
    hourlyModelsCheck->setChecked(steps == 24);
    if (settings.at(hm::projectmeta::kSubStepsLine) == "24") hourlyStepsRadio->setChecked(true);
    // Hourly output: the boxes show line 11. Opening writes nothing, so the year edit's
    // change handler, which saves line 11, does not run here.
    const QSignalBlocker quiet(hourlyOutputYearEdit);
    const std::string hourly = settings.at(hm::projectmeta::kHourlyOutputLine);
    if (TextToIntWarnFlag(hourly) < 1) {
        hourlyOutputCheck->setChecked(false);
        hourlyOutputYearEdit->setText("0");
    } else {
        hourlyOutputCheck->setChecked(true);
        hourlyOutputYearEdit->setText(qs(hourly));
    }
}

}  // namespace hm::fe
