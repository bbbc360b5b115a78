/*
 * Owns the five windows and publishes each through a global plain pointer, which owns nothing,
 * starts null and returns to null with the destructor.
 */
#include "frontend/main/windows.h"

#include "frontend/editor/node_editor.h"
#include "frontend/layout/layout_window.h"
#include "frontend/main/help_window.h"
#include "frontend/main/main_window.h"
#include "frontend/output/output_window.h"

TForm1* Form1 = nullptr;
TSpaceForm* SpaceForm = nullptr;
THelpForm* HelpForm = nullptr;
TInfoform* Infoform = nullptr;
Trunprogram* runprogram = nullptr;

namespace hm::fe {

FrontEndWindows::FrontEndWindows() {
    form1_ = std::make_unique<TForm1>();
    // Set before the next window is made, so later constructors can reach this one.
    Form1 = form1_.get();
    space_ = std::make_unique<TSpaceForm>();
    SpaceForm = space_.get();
    help_ = std::make_unique<THelpForm>();
    HelpForm = help_.get();
    info_ = std::make_unique<TInfoform>();
    Infoform = info_.get();
    run_ = std::make_unique<Trunprogram>();
    runprogram = run_.get();
}

FrontEndWindows::~FrontEndWindows() {
    // Cleared before the window goes, so code run by its destruction finds null, not a
    // half-destroyed object.
    runprogram = nullptr;
    run_.reset();
    Infoform = nullptr;
    info_.reset();
    HelpForm = nullptr;
    help_.reset();
    SpaceForm = nullptr;
    space_.reset();
    Form1 = nullptr;
    form1_.reset();
}

}  // namespace hm::fe
