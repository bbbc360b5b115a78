#pragma once
// The output window's menus, made by the window in the order the menu bar shows them; each
// part adds its own commands.

class QMenu;

namespace hm::fe {

struct OutputMenus {
    QMenu* file = nullptr;
    QMenu* previousRun = nullptr;  // "Load  Previous Run" (hidden)
    QMenu* run = nullptr;
    QMenu* results = nullptr;
    QMenu* summary = nullptr;
    QMenu* additional = nullptr;
    QMenu* graph = nullptr;
    QMenu* spreadsheet = nullptr;
};

}  // namespace hm::fe
