#pragma once
// The front end's five windows, created in their fixed order and kept for the program's
// life: the main window first (the node editor reads its unit factors when it is made),
// then the layout window, the help window, the node editor and the output window.

#include <memory>

#include "frontend/main/globals.h"

namespace hm::fe {

class FrontEndWindows {
public:
    // Creates the windows in order and sets the global window objects. The main window
    // reads program_init.txt from the current folder as it is made.
    FrontEndWindows();
    // Destroys them in the reverse order and clears the window objects.
    ~FrontEndWindows();
    FrontEndWindows(const FrontEndWindows&) = delete;
    FrontEndWindows& operator=(const FrontEndWindows&) = delete;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TSpaceForm> space_;
    std::unique_ptr<THelpForm> help_;
    std::unique_ptr<TInfoform> info_;
    std::unique_ptr<Trunprogram> run_;
};

}  // namespace hm::fe
