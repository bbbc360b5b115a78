#pragma once
// What one window asks of the others. A window never sees another window's class or its
// widgets: it changes the Project (which the others observe) or asks through this
// interface, which the application implements over the windows it builds.

#include <QRect>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

namespace hm::fe {

class TextFitter;

// A topic of a help file to show in the help window (see help_topics.h).
struct HelpTopicRequest {
    std::filesystem::path file;  // the help file
    QString fileName;            // its name as the missing-file message gives it
    QString marker;              // the topic's marker
    bool reopen = false;         // a help window already shown is hidden first, so it comes
                                 // to the front again
};

// What the node page asks of the layout window's delete and renumber box.
struct DeleteBoxRequest {
    enum class Mode { Delete = 1, ChangeNumber = 2 };
    Mode mode = Mode::Delete;
    int nodeNumber = 0;  // the node open in the editor
    QRect editorFrame;   // the editor's frame on the screen, which the box must stay clear of
    QRect screenArea;    // the part of the editor's screen that windows may use
};

class WindowLinks {
public:
    virtual ~WindowLinks() = default;

    // Fits the windows' controls to their texts.
    virtual TextFitter& textFitter() = 0;

    // The layout window shown; with `toFront` also raised and made active.
    virtual void showLayoutWindow(bool toFront) = 0;
    // The layout window's "Model Components" page shown.
    virtual void showModelComponents() = 0;

    // The node editor opens node n of the open project beside the node's icon (its
    // rectangle on the screen; an empty one leaves the editor where it is).
    virtual void openNode(std::int32_t n, const QRect& icon) = 0;
    virtual void hideNodeEditor() = 0;
    virtual bool nodeEditorShown() = 0;
    // Whether leaving the node editor's node would ask nothing (no typing or choice left on
    // it unapplied).
    virtual bool nodeEditorSettled() = 0;
    // Settles the typing left on the node editor's node (asked), the editor left open; false
    // when the user stays on the node.
    virtual bool settleNodeEditor() = 0;
    // Closes the node editor, shown or not (its close hides the layout's delete box), which
    // first settles the typing left on its node (asked); false when the user stays on it.
    virtual bool closeNodeEditor() = 0;

    // The output window shown, modal to the application.
    virtual void showOutputWindow() = 0;

    // The main window's project information shows the default rain and evaporation files
    // the layout used.
    virtual void showDefaultStationFiles(const std::string& rain, const std::string& evap) = 0;

    // The help window shown with a topic.
    virtual void showHelpTopic(const HelpTopicRequest& request) = 0;

protected:
    WindowLinks() = default;
    WindowLinks(const WindowLinks&) = default;
    WindowLinks& operator=(const WindowLinks&) = default;
};

}  // namespace hm::fe
