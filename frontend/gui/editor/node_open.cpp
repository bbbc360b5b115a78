// Opening a node from the layout: the node's file by its name in the node table.

#include "frontend/gui/editor/node_editor.h"

#include "frontend/core/project_open.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/paths.h"

namespace nf = hm::nodefile;

namespace hm::fe {

void NodeEditor::openNode(std::int32_t n) {
    if (n < 1 || n > project_.nodeCount() || n >= kNodeTableSize) return;
    const LayoutNode* node = project_.nodeTable()[static_cast<std::size_t>(n)].get();
    if (!node) return;
    const std::filesystem::path path =
        hm::locateIn(project_.folder(), node->FileName).value_or(hm::joinPath(project_.folder(), node->FileName));
    hm::TextLines lines;
    if (std::optional<std::string> refused = loadProjectFile(lines, path, node->FileName)) {
        hm::showMessage(*refused);
        return;
    }
    // The node page reads up to the rain factor line.
    constexpr std::size_t needed = nf::head::rainFactor + 1;
    if (lines.size() < needed) {
        hm::showMessage(node->FileName + " has " + std::to_string(lines.size()) + " lines, " + std::to_string(needed) +
                        " are needed - " + path.string());
        return;
    }
    openNode(path, n);
}

void NodeEditor::askDeleteNode() { nodePage->deleteNode(); }

void NodeEditor::askRenumberNode() { nodePage->changeNodeNumber(); }

}  // namespace hm::fe
