#pragma once
// The node editor: the window in which one node's data are edited, page by page. It is the
// pages' editor context (editor_context.h: the open node, the unit factors, applies, the
// page convention) with a window: the toolbar, the raw line view, the window's size by
// the page shown, and every page made and attached to its button.
//
// Opening a node (what the layout window calls): openNode(path, number) loads the file,
// shows the node page with the fields its kind fills and the toolbar buttons its kind
// offers (table in node_kind_pages.h), and shows the window at its home size.
//
// Pages: see editor_page.h for how a page is added. Toolbar buttons run the opener set
// with setToolOpener; the "Layout" button reads the type code (line 7) and runs the opener
// set with setLayoutOpener for that code.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/window_links.h"
#include "platform/core/text_lines.h"

class QAction;
class QListWidget;
class QToolBar;
class QToolButton;
class QWidget;

class QScrollArea;

namespace hm::fe {

class Project;
class WindowLinks;

class NodeEditor : public QMainWindow, public EditorContext {
    Q_OBJECT
public:
    NodeEditor(Project& project, WindowLinks& links);
    ~NodeEditor() override;

    // --- opening a node ------------------------------------------------------------------
    // Loads the node file whole, remembers its path and number, fills the node page and
    // shows the toolbar buttons of its kind, then shows the window at its home size with
    // the node page. A file that cannot be read is reported and changes nothing.
    bool openNode(const std::filesystem::path& nodeFile, int number);
    // Opens node n (1 to the node count) of the open project by its file in the node
    // table, beside the node's icon (its rectangle on the screen; an empty one leaves the
    // window where it is). The layout calls it on a click on a node in "Model Components".
    // For a double-click's time after, a press over the icon reaches nothing in the window:
    // the click that opened it never presses one of its buttons. Typing left on the node
    // open is settled first (leaveNode): where the user stays, nothing opens.
    void openNode(std::int32_t n, const QRect& icon);
    // The node page's "Delete Node" and "Change Node No" (see NodePage).
    void askDeleteNode();
    void askRenumberNode();

    // Hands the node to the layout's delete or renumber box (deleteBoxRequested) with the
    // window's frame, which the box is placed clear of; a delete hides the window.
    void handToLayoutBox(DeleteBoxRequest::Mode mode) override;

    // Hides every registered page panel and the raw line view; the node page stays.
    void HideAllPanels() override;

    // --- the window size ---------------------------------------------------------------
    void sizeToPanel(const QWidget& panel) override;
    void goHome() override;
    void fixWindowSize(int width, int height) override;
    void hideWindow() override;
    void showWindow() override;
    // Sizes the window to the larger of its design size (set by sizeToPanel or goHome) and
    // what the tool bar and the pages shown need.
    void fitToContent();

    // --- pages and toolbar -------------------------------------------------------------
    QToolButton* toolButton(const std::string& name) const;
    // Whether the kind of the open node offers the button.
    bool toolButtonShown(const std::string& name) const;
    void setToolOpener(const std::string& buttonName, std::function<void()> opener);
    // The "Layout" button: the main page its type row names, by the node's type code.
    void openKindPage();
    // The openers of the main pages, by the pages' object names.
    const MainPageOpeners& mainPages() const { return mainPages_; }
    // The raw view of the node file's lines (read-only).
    void showNodeFileLines();

    QToolBar* pageToolBar = nullptr;
    QListWidget* nodeLinesList = nullptr;  // the raw view; hidden unless asked for

signals:
    // The node page's "Delete Node" and "Change Node No" hand the node to the layout
    // window's delete and renumber box.
    void deleteBoxRequested(const hm::fe::DeleteBoxRequest& request);
    // The node file was saved by an apply.
    void nodeFileSaved();
    // The window was closed: the layout window hides its delete box. A close that finds
    // typing left on the node settles it first (leaveNode); where the user stays, the window
    // stays open and close() gives false.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The toolbar with a button per page; the buttons run the openers set for them.
    void makeToolBar();
    // Makes the node, calibration and cost pages, the shared panels and the types' main
    // pages, and their openers.
    void addCatchmentAndSharedPages();
    // The pages shown are fitted to their texts, and the window to the pages.
    void manageTextFitting();
    // Makes the storage, routing, demand, diversion and treatment pages and their openers.
    void addStoragePages();
    // Makes the power page and its openers.
    void addPowerPages();
    void unitChoicesLoaded();
    void nodeFileWritten() override;

    // The icon the window was last opened beside, and since when.
    QRect openedBeside_;
    QElapsedTimer openedAt_;
    QSize designSize_;
    QWidget* host_ = nullptr;
    // Holds the pages' host: a content taller or wider than the screen scrolls.
    QScrollArea* scroller_ = nullptr;
    std::map<std::string, QToolButton*> buttons_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, std::function<void()>> toolOpeners_;
    MainPageOpeners mainPages_;
};

}  // namespace hm::fe
