#pragma once
// A program folder laid out in a temporary folder, the front end (project and five
// windows) made from it, or the project and one window alone, and a message recorder:
// what each window test starts from.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/app/front_end.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/text_fit.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/window_links.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

namespace hmtest {

// The other windows as a window alone sees them: what it asks of them is recorded.
class RecordedLinks final : public hm::fe::WindowLinks {
public:
    hm::fe::TextFitter& textFitter() override { return fitter; }
    void showLayoutWindow(bool toFront) override { asked.push_back(toFront ? "layout to front" : "layout"); }
    void showModelComponents() override { asked.push_back("model components"); }
    void openNode(std::int32_t n, const QRect&) override { asked.push_back("open node " + std::to_string(n)); }
    void hideNodeEditor() override { asked.push_back("hide node editor"); }
    bool nodeEditorShown() override { return false; }
    bool nodeEditorSettled() override { return true; }
    bool settleNodeEditor() override {
        asked.push_back("settle node editor");
        return true;
    }
    bool closeNodeEditor() override {
        asked.push_back("close node editor");
        return true;
    }
    void showOutputWindow() override { asked.push_back("output"); }
    void showDefaultStationFiles(const std::string& rain, const std::string& evap) override {
        asked.push_back("default files " + rain + " " + evap);
    }
    void showHelpTopic(const hm::fe::HelpTopicRequest& request) override {
        asked.push_back("help " + request.fileName.toStdString() + " " + request.marker.toStdString());
    }

    hm::fe::TextFitter fitter;
    std::vector<std::string> asked;
};

// Saves a picture of `window` as the program shows it: shown, and fitted to its texts and
// laid out as the windows are once the event that changed them has been handled.
inline bool saveWindowPicture(QWidget* window, const std::filesystem::path& file) {
    window->show();
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return window->grab().save(QString::fromStdString(file.string()), "PNG");
}

class FrontEndTest : public ::testing::Test {
protected:
    // Lays out program/ (with program_init.txt and the help files), data/ and rain/, and
    // starts the front end from `startFolder` (the program folder unless a test says else).
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        program_ = dir_.path() / "program";
        data_ = dir_.path() / "data";
        rain_ = dir_.path() / "rain";
        std::filesystem::create_directories(program_);
        std::filesystem::create_directories(data_);
        std::filesystem::create_directories(rain_);
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "program" / "helpfiles",
                              program_ / "helpfiles", std::filesystem::copy_options::recursive);
        writeLines(program_ / "program_init.txt",
                   {program_.string(), data_.string(), rain_.string(), "example"});
    }

    void start(const std::filesystem::path& startFolder) {
        std::filesystem::current_path(startFolder);
        frontEnd_ = std::make_unique<hm::fe::FrontEnd>();
        projectModel = &frontEnd_->project();
        mainWindow = &frontEnd_->mainWindow();
        layoutWindow = &frontEnd_->layoutWindow();
        helpWindow = &frontEnd_->helpWindow();
        nodeEditor = &frontEnd_->nodeEditor();
        outputWindow = &frontEnd_->outputWindow();
        // As the program entry does: the main window is shown, the others wait.
        mainWindow->show();
    }
    void start() { start(program_); }

    // The project model and the node editor alone, over recorded links: what a page test
    // needs, at a fraction of the whole front end's making.
    void startEditorOnly() {
        startProjectOnly();
        ownEditor_ = std::make_unique<hm::fe::NodeEditor>(*projectModel, *links_);
        nodeEditor = ownEditor_.get();
    }
    // The project model and the output window alone, over recorded links, fitted to their
    // texts as the front end fits them.
    void startOutputOnly() {
        startProjectOnly();
        ownOutput_ = std::make_unique<hm::fe::OutputWindow>(*projectModel, *links_);
        outputWindow = ownOutput_.get();
        links_->fitter.manage(outputWindow, {}, {}, false);
    }
    // The project model and the layout window alone, over recorded links.
    void startLayoutOnly() {
        startProjectOnly();
        ownLayout_ = std::make_unique<hm::fe::LayoutWindow>(*projectModel, *links_);
        layoutWindow = ownLayout_.get();
        links_->fitter.manage(layoutWindow, {}, {}, false);
    }
    // The project model and the main window alone, over recorded links: the main window
    // reads program_init.txt from `startFolder` and is shown.
    void startMainOnly(const std::filesystem::path& startFolder) {
        std::filesystem::current_path(startFolder);
        links_ = std::make_unique<RecordedLinks>();
        ownProject_ = std::make_unique<hm::fe::Project>();
        projectModel = ownProject_.get();
        ownMain_ = std::make_unique<hm::fe::MainWindow>(*projectModel, *links_);
        mainWindow = ownMain_.get();
        links_->fitter.manage(mainWindow);
        mainWindow->show();
    }
    void startMainOnly() { startMainOnly(program_); }

    // Ends the front end, as closing the program does.
    void stop() {
        frontEnd_.reset();
        ownOutput_.reset();
        ownEditor_.reset();
        ownLayout_.reset();
        ownMain_.reset();
        ownProject_.reset();
        links_.reset();
        projectModel = nullptr;
        mainWindow = nullptr;
        layoutWindow = nullptr;
        helpWindow = nullptr;
        nodeEditor = nullptr;
        outputWindow = nullptr;
    }

    void TearDown() override {
        stop();
        std::filesystem::current_path(saved_);
    }

    std::vector<std::string> programInitLines() const {
        std::vector<std::string> out;
        std::string text = readFile(program_ / "program_init.txt");
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    TempDir dir_;
    std::filesystem::path program_, data_, rain_;
    hm::RecordingMessageSink messages_;
    hm::ScopedMessageSink scoped_{messages_};
    std::unique_ptr<hm::fe::FrontEnd> frontEnd_;
    // Made by the start...Only functions instead of the front end.
    std::unique_ptr<RecordedLinks> links_;
    std::unique_ptr<hm::fe::Project> ownProject_;
    std::unique_ptr<hm::fe::NodeEditor> ownEditor_;
    std::unique_ptr<hm::fe::OutputWindow> ownOutput_;
    std::unique_ptr<hm::fe::LayoutWindow> ownLayout_;
    std::unique_ptr<hm::fe::MainWindow> ownMain_;
    hm::fe::Project* projectModel = nullptr;
    hm::fe::MainWindow* mainWindow = nullptr;
    hm::fe::LayoutWindow* layoutWindow = nullptr;
    hm::fe::HelpWindow* helpWindow = nullptr;
    hm::fe::NodeEditor* nodeEditor = nullptr;
    hm::fe::OutputWindow* outputWindow = nullptr;

    // The project model over recorded links, with program_init.txt read as the main
    // window reads it.
    void startProjectOnly() {
        std::filesystem::current_path(program_);
        links_ = std::make_unique<RecordedLinks>();
        ownProject_ = std::make_unique<hm::fe::Project>();
        projectModel = ownProject_.get();
        ASSERT_TRUE(projectModel->loadProgramInit());
    }

private:
    std::filesystem::path saved_;
};

}  // namespace hmtest
