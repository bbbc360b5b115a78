// Opening a node from the layout: the node's file by its name in the node table.

#include "frontend/gui/editor/node_editor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "frontend/core/project_open.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/screen_fit.h"
#include "platform/core/feature_list.h"
#include "platform/core/kind_words.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/paths.h"

namespace nf = hm::nodefile;

namespace hm::fe {

void NodeEditor::openNode(std::int32_t n, const QRect& icon) {
    if (n < 1 || n > project_.nodeCount() || n >= kNodeTableSize) return;
    const LayoutNode* node = project_.nodeTable()[static_cast<std::size_t>(n)].get();
    if (!node || !leaveNode()) return;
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
        hm::showMessage(tooFewLinesMessage(node->FileName, lines, needed) + " - " + path.string());
        return;
    }
    // A kind word neither program knows opens no page: line 7's type would show it as a kind
    // the run does not make of it.
    if (const std::string& word = lines.at(nf::head::keyword); !hm::IsKindWord(word)) {
        hm::showMessage(hm::FileLine(node->FileName, nf::head::keyword.index) + ": " + hm::UnknownKindWordMessage(word) +
                        " - its page does not open");
        return;
    }
    if (!openNode(path, n) || icon.isEmpty()) return;
    // Beside the node, never under the pointer that opened it.
    constexpr int kGap = 8;
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect frame = frameGeometry();
        move(pos() + (besideRect(frame.size(), icon, screen->availableGeometry(), kGap) - frame.topLeft()));
    }
    openedBeside_ = icon;
    openedAt_.start();
}

bool NodeEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !openedAt_.isValid() ||
        openedAt_.elapsed() >= QApplication::doubleClickInterval())
        return QMainWindow::eventFilter(watched, event);
    // The rest of the click or double-click that opened the window, where it covers the icon.
    return openedBeside_.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
}

void NodeEditor::askDeleteNode() { nodePage->deleteNode(); }

void NodeEditor::askRenumberNode() { nodePage->changeNodeNumber(); }

}  // namespace hm::fe
