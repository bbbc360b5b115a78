/*
 * Builds the project and the five windows that work on it, and takes them down in reverse order.
 */
#include "frontend/main/front_end.h"

#include "frontend/editor/node_editor.h"
#include "frontend/layout/layout_window.h"
#include "frontend/main/help_window.h"
#include "frontend/main/main_window.h"
#include "frontend/main/project.h"
#include "frontend/output/output_window.h"

namespace hm::fe {

FrontEnd::FrontEnd() {
    project_ = std::make_unique<Project>();
    main_ = std::make_unique<MainWindow>(*this);
    layout_ = std::make_unique<LayoutWindow>(*this);
    help_ = std::make_unique<HelpWindow>();
    editor_ = std::make_unique<NodeEditor>(*this);
    output_ = std::make_unique<OutputWindow>(*this);
}

// The project goes last, so a window that still uses it while closing finds it alive.
FrontEnd::~FrontEnd() {
    output_.reset();
    editor_.reset();
    help_.reset();
    layout_.reset();
    main_.reset();
    project_.reset();
}

}  // namespace hm::fe
