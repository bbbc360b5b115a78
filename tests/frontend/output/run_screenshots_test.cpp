// Pictures of the run control: the output window after a run, its panels and pages, and
// the layout window's output options with a node's offer. Runs only when
// HM_SCREENSHOT_DIR names the folder for the pictures (scripts/screenshots).

#include <QAction>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdlib>

#include "tests/support/build_paths.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/output/calibration_pages.h"
#include "frontend/gui/output/result_archive_panel.h"
#include "frontend/gui/output/runoff_set_bar.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;

// Drives one copy of the shipped example through a single session and saves a picture at each
// stage. The real engine runs once, near the start, and the later output window pictures are taken
// in that same session, so the order of the steps matters: a panel left open would still be there
// in the next picture. The checks cover only that each picture is saved, not what it shows.
class FrontendScreenshotsRunControl : public ProjectTest {
protected:
    void shoot(QWidget* w, const std::string& name) {
        const fs::path file = out_ / (name + ".png");
        EXPECT_TRUE(saveWindowPicture(w, file)) << file;
    }
    fs::path out_;
};

TEST_F(FrontendScreenshotsRunControl, OutputWindowPagesAndOutputOptions) {
    const char* dir = std::getenv("HM_SCREENSHOT_DIR");
    // An empty value counts as unset, since it would leave no folder to create or save into.
    if (!dir || !*dir) GTEST_SKIP() << "HM_SCREENSHOT_DIR is not set";
    out_ = dir;
    fs::create_directories(out_);
    // The run writes its results into the project folder, so it works on a copy and leaves the
    // shipped example as it was.
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", data_ / "example", fs::copy_options::recursive);
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    start();
    openExisting("example");

    // The trigger returns only once the engine has ended and its results are loaded, so the
    // picture needs no wait.
    outputWindow->runControl->runAction->trigger();
    shoot(outputWindow, "output_after_run");
    outputWindow->summaries->waterSummaryAction->trigger();
    shoot(outputWindow, "output_water_summary");
    outputWindow->runControl->runInformationAction->trigger();
    shoot(outputWindow, "output_run_information");
    outputWindow->runControl->runInfoPanel->hide();
    outputWindow->runControl->qualityCodesAction->trigger();
    shoot(outputWindow, "output_quality_codes");
    // Quality codes and run methods share this tab widget, each action showing its own tabs, so it
    // is closed before the other opens it.
    outputWindow->runControl->calibrationTabs->hide();
    outputWindow->runControl->runMethodsAction->trigger();
    shoot(outputWindow, "output_multiple_run");
    outputWindow->runControl->calibrationTabs->setCurrentWidget(outputWindow->runControl->calibrationTab);
    outputWindow->runControl->calibration->loadParameterList();
    shoot(outputWindow, "output_set_calibration");
    outputWindow->runControl->calibrationTabs->setCurrentWidget(outputWindow->runControl->autoCalibrationTab);
    shoot(outputWindow, "output_auto_calibration");
    outputWindow->runControl->calibrationTabs->hide();
    outputWindow->runControl->runoffSetBar->show();
    // Fills the bar's boxes from the project's catch.txt, so the picture shows a set's values.
    outputWindow->runControl->runoffSetBar->getSet();
    outputWindow->runControl->archivePanel->show();
    shoot(outputWindow, "output_set_bar_and_archive");
    outputWindow->hide();

    layoutWindow->show();
    QTest::mouseClick(layoutWindow->editor->outputOptionsRadio, Qt::LeftButton);
    layoutWindow->editor->listOutputItems(1, 120, 120);
    shoot(layoutWindow, "layout_output_options");
}

}  // namespace
}  // namespace hmtest
