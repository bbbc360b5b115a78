#pragma once
// The front end as a whole: the open project and the five windows, made in a fixed order
// and kept for the program's life. Windows are made with this object and reach the
// project and one another only through it.

#include <memory>

namespace hm::fe {

class Project;
class MainWindow;
class LayoutWindow;
class HelpWindow;
class NodeEditor;
class OutputWindow;
class TextFitter;

class FrontEnd {
public:
    // Makes the project model, then the main window (which reads program_init.txt from
    // the current folder), the layout window, the help window, the node editor and the
    // output window.
    FrontEnd();
    // Destroys the windows in the reverse order, then the project.
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    Project& project() { return *project_; }
    MainWindow& mainWindow() { return *main_; }
    LayoutWindow& layoutWindow() { return *layout_; }
    HelpWindow& helpWindow() { return *help_; }
    NodeEditor& nodeEditor() { return *editor_; }
    OutputWindow& outputWindow() { return *output_; }
    // Refits the windows' controls to their texts (see text_fit.h).
    TextFitter& textFitter() { return *fitter_; }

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
