// Opening a node from the layout: the node file is loaded before anything changes.

#include "frontend/editor/node_editor.h"

#include "frontend/layout/layout_editor.h"
#include "frontend/layout/layout_window.h"
#include "frontend/main/front_end.h"
#include "frontend/main/project.h"
#include "frontend/main/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

namespace hm::fe {

void NodeEditor::openNode(std::int32_t n) {
    // Node numbers start at 1 and index the table directly. A number outside the project or the
    // table is ignored silently, as is an empty slot below.
    if (n < 1 || n > project_.nodeCount() || n >= kNodeTableSize) return;
    const LayoutNode* node = project_.nodeTable()[static_cast<std::size_t>(n)].get();
    if (!node) return;
    // If the file cannot be located, the plain joined path stands in, so the load fails with a
    // path to show in the message.
    const std::filesystem::path path =
        hm::locateIn(project_.folder(), node->FileName).value_or(hm::joinPath(project_.folder(), node->FileName));
    // Loading into a local keeps the node already open intact when the load or the length check
    // fails.
    hm::TextLines lines;
    if (!lines.load(path)) {
        hm::showMessage("Cant open - " + path.string());
        return;
    }
    // The node page reads up to line 16.
    if (lines.size() < 17) {
        hm::showMessage(node->FileName + " has " + std::to_string(lines.size()) + " lines, 17 are needed - " +
                        path.string());
        return;
    }
    // Both checks have passed, so number, lines and path now change together.
    nodeNumber = n;
    nodeFileLines = std::move(lines);
    nodeFilePath = path.string();
    setWindowTitle(qs(node->FileName));
    resize(kHomeWidth + kWidthMargin, kHomeHeight + kHeightMargin);
    show();
}

void NodeEditor::BBdeleteClick() {
    LayoutEditor* layout = front_.layoutWindow().editor;
    if (!layout) return;
    if (layout->layoutLocked()) {
        hide();
        hm::showMessage("Can't Delete Node as Layout is Locked");
        return;
    }
    // The window returns to its home size, 306 by 281, before its position is handed to the box.
    resize(kHomeWidth + kWidthMargin, kHomeHeight + kHeightMargin);
    layout->showDeleteBox(nodeNumber, false, x(), y());
    hide();
}

void NodeEditor::BBnewnoClick() {
    LayoutEditor* layout = front_.layoutWindow().editor;
    // Unlike deletion, a locked layout gives no message here, and the editor stays visible after
    // the box opens.
    if (!layout || layout->layoutLocked()) return;
    resize(kHomeWidth + kWidthMargin, kHomeHeight + kHeightMargin);
    layout->showDeleteBox(nodeNumber, true, x(), y());
}

}  // namespace hm::fe
