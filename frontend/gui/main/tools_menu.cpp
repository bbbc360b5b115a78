// The main window's Tools menu: the converter of older projects and the comparison of
// runs, sibling programs of the program folder, each waited for until it ends.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <system_error>

#include "frontend/gui/main/main_window.h"
#include "frontend/core/project.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"

namespace hm::fe {

namespace {

constexpr const char* kConversionProgram = "hmconvert";
constexpr const char* kComparisonProgram = "runcompare";

}  // namespace

void MainWindow::buildToolsMenu() {
    toolsMenu = menuBar()->addMenu("Tools");
    toolsMenu->setObjectName("Tools1");
    conversionAction = toolsMenu->addAction("HM200 to DI2022 conversion");
    conversionAction->setObjectName("Conversion");
    hm::connectGuarded(conversionAction, &QAction::triggered, this, [this] { runConversion(); });
    comparisonAction = toolsMenu->addAction("Comparison of data runs");
    comparisonAction->setObjectName("Comparison");
    hm::connectGuarded(comparisonAction, &QAction::triggered, this, [this] { runComparison(); });
    // The programs may be added or removed while the front end runs: looked at anew each
    // time the menu opens.
    connect(toolsMenu, &QMenu::aboutToShow, this, [this] { updateToolsMenu(); });
    updateToolsMenu();
}

void MainWindow::updateToolsMenu() {
    const std::string& folder = project_.folders().launch;
    auto present = [&folder](const char* program) {
        return !folder.empty() && !hm::programPath(hm::toSlashes(folder), program).empty();
    };
    conversionAction->setEnabled(present(kConversionProgram));
    comparisonAction->setEnabled(present(kComparisonProgram));
}

void MainWindow::runConversion() { runSibling(kConversionProgram); }

void MainWindow::runComparison() { runSibling(kComparisonProgram); }

void MainWindow::runSibling(const char* program) {
    // Without program_init.txt the program folder is not known: nothing is started from
    // whatever folder happens to be current.
    if (project_.folders().launch.empty()) {
        hm::showMessage(std::string("Cant start - ") + program + " (the program folder is not known)");
        return;
    }
    // The sibling starts in the program folder, which stays current afterwards.
    std::error_code ec;
    std::filesystem::current_path(hm::toSlashes(project_.folders().launch), ec);
    // The program is started by its absolute path in the program folder and waited for;
    // a missing one is reported by the start.
    hm::startProgram(hm::toSlashes(project_.folders().launch), program, hm::StartMode::Wait);
}

}  // namespace hm::fe
