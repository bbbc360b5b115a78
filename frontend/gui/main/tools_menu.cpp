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
    Tools1 = menuBar()->addMenu("Tools");
    Tools1->setObjectName("Tools1");
    Conversion = Tools1->addAction("HM200 to DI2022 conversion");
    Conversion->setObjectName("Conversion");
    hm::connectGuarded(Conversion, &QAction::triggered, this, [this] { ConversionClick(); });
    Comparison = Tools1->addAction("Comparison of data runs");
    Comparison->setObjectName("Comparison");
    hm::connectGuarded(Comparison, &QAction::triggered, this, [this] { ComparisonClick(); });
    // The programs may be added or removed while the front end runs: looked at anew each
    // time the menu opens.
    connect(Tools1, &QMenu::aboutToShow, this, [this] { updateToolsMenu(); });
    updateToolsMenu();
}

void MainWindow::updateToolsMenu() {
    const std::string& folder = project_.folders().launch;
    auto present = [&folder](const char* program) {
        return !folder.empty() && !hm::programPath(hm::toSlashes(folder), program).empty();
    };
    Conversion->setEnabled(present(kConversionProgram));
    Comparison->setEnabled(present(kComparisonProgram));
}

void MainWindow::ConversionClick() { sibling(kConversionProgram); }

void MainWindow::ComparisonClick() { sibling(kComparisonProgram); }

void MainWindow::sibling(const char* program) {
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
