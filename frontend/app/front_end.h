#pragma once
// The front end as a whole: the open project and the five windows, made in a fixed order
// and kept for the program's life. Windows are made with the project and with this object
// as their WindowLinks: what one window asks of another goes through here, and the
// signals one window gives another are connected here.

#include <memory>

#include "frontend/gui/window_links.h"

namespace hm::fe {

class Project;
class MainWindow;
class LayoutWindow;
class HelpWindow;
class NodeEditor;
class OutputWindow;
class TextFitter;

class FrontEnd final : public WindowLinks {
public:
    // Makes the project model, then the main window (which reads program_init.txt from
    // the current folder), the layout window, the help window, the node editor and the
    // output window.
    FrontEnd();
    // Destroys the windows in the reverse order, then the project.
    ~FrontEnd() override;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    Project& project() { return *project_; }
    MainWindow& mainWindow() { return *main_; }
    LayoutWindow& layoutWindow() { return *layout_; }
    HelpWindow& helpWindow() { return *help_; }
    NodeEditor& nodeEditor() { return *editor_; }
    OutputWindow& outputWindow() { return *output_; }
    // Refits the windows' controls to their texts (see text_fit.h).
    TextFitter& textFitter() override { return *fitter_; }

    // --- WindowLinks ---------------------------------------------------------------------
    void showLayoutWindow(bool toFront) override;
    void showModelComponents() override;
    void openNode(std::int32_t n, const QRect& icon) override;
    void hideNodeEditor() override;
    bool nodeEditorShown() override;
    bool nodeEditorSettled() override;
    bool settleNodeEditor() override;
    bool closeNodeEditor() override;
    void showOutputWindow() override;
    void showDefaultStationFiles(const std::string& rain, const std::string& evap) override;
    void showHelpTopic(const HelpTopicRequest& request) override;

private:
    std::unique_ptr<TextFitter> fitter_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<LayoutWindow> layout_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<NodeEditor> editor_;
    std::unique_ptr<OutputWindow> output_;
};

}  // namespace hm::fe
