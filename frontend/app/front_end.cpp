#include "frontend/app/front_end.h"

#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/main/help_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/text_fit.h"
#include "frontend/gui/output/output_window.h"

namespace hm::fe {

FrontEnd::FrontEnd() {
    fitter_ = std::make_unique<TextFitter>();
    project_ = std::make_unique<Project>();
    main_ = std::make_unique<MainWindow>(*this);
    layout_ = std::make_unique<LayoutWindow>(*this);
    help_ = std::make_unique<HelpWindow>();
    editor_ = std::make_unique<NodeEditor>(*this);
    output_ = std::make_unique<OutputWindow>(*this);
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
    fitter_.reset();
}

}  // namespace hm::fe
