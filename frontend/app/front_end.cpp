/*
 * Owns the project model and the five windows and passes requests between them. The constructor
 * makes them in a fixed order, wires the node editor's signals to the layout window and hands
 * windows to the text fitter. After that a window calls a method here and the target window does
 * the work. These methods dereference their window untested, so the target must already be made.
 */
#include "frontend/app/front_end.h"

#include "frontend/core/project.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/gui/main/text_fit.h"
#include "frontend/gui/output/output_window.h"

namespace hm::fe {

FrontEnd::FrontEnd() {
    // The fitter comes first because textFitter() dereferences it, and the windows made below
    // receive this object while they are being built.
    fitter_ = std::make_unique<TextFitter>();
    project_ = std::make_unique<Project>();
    main_ = std::make_unique<MainWindow>(*project_, *this);
    layout_ = std::make_unique<LayoutWindow>(*project_, *this);
    help_ = std::make_unique<HelpWindow>();
    editor_ = std::make_unique<NodeEditor>(*project_, *this);
    output_ = std::make_unique<OutputWindow>(*project_, *this);

    // The node page's "Delete Node" and "Change Node No" open the layout's delete and
    // renumber box; closing the node editor hides it.
    QObject::connect(editor_.get(), &NodeEditor::deleteBoxRequested, layout_.get(), &LayoutWindow::showDeleteBox);
    QObject::connect(editor_.get(), &NodeEditor::closed, layout_.get(), &LayoutWindow::hideDeleteBox);

    // The node editor hands itself over; the layout and output windows size their panels
    // for the screen's density already.
    fitter_->manage(main_.get());
    fitter_->manage(help_.get());
    fitter_->manage(layout_.get(), {}, {}, false);
    fitter_->manage(output_.get(), {}, {}, false);
}

FrontEnd::~FrontEnd() {
    output_.reset();
    editor_.reset();
    help_.reset();
    layout_.reset();
    main_.reset();
    project_.reset();
    // The fitter goes last, so it outlives the windows handed to it.
    fitter_.reset();
}

void FrontEnd::showLayoutWindow(bool toFront) {
    layout_->show();
    if (!toFront) return;
    layout_->raise();
    layout_->activateWindow();
}

void FrontEnd::showModelComponents() { layout_->showModelComponents(); }

void FrontEnd::openNode(std::int32_t n, const QRect& icon) { editor_->openNode(n, icon); }

void FrontEnd::hideNodeEditor() { editor_->hide(); }

bool FrontEnd::nodeEditorShown() { return editor_->isVisible(); }

bool FrontEnd::nodeEditorSettled() { return editor_->typingNotApplied().empty(); }

bool FrontEnd::settleNodeEditor() { return editor_->leaveNode(); }

bool FrontEnd::closeNodeEditor() { return editor_->close(); }

void FrontEnd::showOutputWindow() {
    // Set before show(), since Qt applies a change of modality only when the window is next shown.
    output_->setWindowModality(Qt::ApplicationModal);
    output_->show();
}

void FrontEnd::showDefaultStationFiles(const std::string& rain, const std::string& evap) {
    main_->projectInfoPanel->showDefaultStationFiles(rain, evap);
}

void FrontEnd::showHelpTopic(const HelpTopicRequest& request) {
    // On a visible window show() does nothing, so a reopening needs the hide first.
    if (request.reopen && help_->isVisible()) help_->hide();
    help_->show();
    // The qualified name is needed: unqualified, it would find this member instead of the free
    // function.
    hm::fe::showHelpTopic(*help_, request.file, request.fileName, request.marker);
}

}  // namespace hm::fe
