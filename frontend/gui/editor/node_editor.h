#pragma once
// The node editor: the window in which one node's data are edited, page by page. This is
// its frame: the open node file's path and lines, the display-unit factors, the layout
// numbers by screen density, the toolbar, the hiding of every page and the page
// convention (open a page: hide all, size the window to the page, place and show it;
// apply: build every new line in a draft, save the whole file atomically, go home).
//
// Opening a node (what the layout window calls): openNode(path, number) loads the file,
// shows the node page with the fields its kind fills and the toolbar buttons its kind
// offers (table in node_kind_pages.h), and shows the window at its home size.
//
// Pages: see editor_page.h for how a page is added. Toolbar buttons run the opener set
// with setToolOpener; the "Layout" button reads the type code (line 7) and runs the opener
// set with setLayoutOpener for that code.

#include <QMainWindow>
#include <QSize>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/window_links.h"
#include "platform/core/text_lines.h"

class QAction;
class QListWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace hm::fe {

class ApplyDraft;
class CalibrationPage;
class CostPage;
class DistributionEditor;
class DistributionView;
class InflowPage;
class MonthlyValuePanel;
class NodePage;
class NumericKeyCheck;
class PowerPage;
class Project;
class RuralPage;
class RunoffModelPage;
class SalinityPage;
class TownPage;
class StoragePage;
class DemandPage;
class VolumeAreaPage;
class AquiferPage;
class LossModifierPage;
class RoutingPage;
class DiversionPage;
class TreatmentPage;
class UrbanRunoffPage;
class WindowLinks;

class NodeEditor : public QMainWindow {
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
    // table. The layout calls it on a press on a node in "Model Components".
    void openNode(std::int32_t n);
    // The node page's "Delete Node" and "Change Node No" (see NodePage).
    void BBdeleteClick();
    void BBnewnoClick();

    // --- shared members ----------------------------------------------------------------
    // Display factor of each quantity, by slot (see UnitFactorSlot).
    UnitFactorArray unitFactors{};
    std::string nodeFilePath;      // the open node file
    hm::TextLines nodeFileLines;   // its lines, line N of the file at N
    std::vector<std::size_t> lastWrittenLines;  // the lines the last saved apply set
    int nodeNumber = 0;            // the number of the open node
    EditorMetrics metrics;         // set once from the screen's density

    // Reads the factors again from the project's display units (a message per empty
    // factor text; a factor below 1e-10 becomes 1).
    void RefreshUnitFactors();
    // Hides every registered page panel and the raw line view; the node page stays.
    void HideAllPanels();

    // --- the page convention -----------------------------------------------------------
    // Hides all pages, sizes the window to the panel plus the margins, places the panel at
    // left 0 and the panel top and shows it.
    void openPanel(QWidget& panel);
    // Sizes the window to a panel plus the margins without hiding anything.
    void sizeToPanel(const QWidget& panel);
    // The window's home size: home width and height plus the margins.
    void goHome();
    // Sizes the window to the larger of its design size (set by sizeToPanel or goHome) and
    // what the tool bar and the pages shown need.
    void fitToContent();
    // Gives the open node's record in the project's node table a new layout icon.
    void setOpenNodeIcon(std::int32_t icon);
    // Saves the draft's lines to the node file (temporary file, rename, CRLF); on success
    // they become the editor's lines and the draft's edit texts are shown. A failed save
    // is reported ("Cant save - <path>") and changes nothing.
    bool commit(const ApplyDraft& draft);
    // As commit, also writing catch.txt: both files are written to temporary files first,
    // then renamed, the node file last.
    bool commitWithCatch(const ApplyDraft& draft, const hm::TextLines& catchLines);
    // Runs an apply: ApplyRefused and conversion errors from `build` show one message and
    // change nothing. Returns true when the apply went through.
    bool runApply(const std::function<void()>& build);

    // --- the project, units and help ---------------------------------------------------
    Project& project();
    // The short unit name shown for a display quantity (the main window's U... edit), by
    // the quantity's row in unitQuantities().
    std::string unitName(int quantityRow) const;
    std::string projectFolder() const;
    std::filesystem::path catchPath() const;
    // Shows a topic of the editor's help files in the help window.
    void ShowHelpTopic(int topic);

    // --- the layout window's choices (kept in the project) --------------------------------
    bool layoutLocked() const;
    std::string defaultRainFile() const;

    // --- pages and toolbar -------------------------------------------------------------
    QWidget* pageHost() const { return host_; }
    NumericKeyCheck& keyCheck() { return *keyCheck_; }
    // A page panel that HideAllPanels hides.
    void addPage(QWidget* panel);
    QToolButton* toolButton(const std::string& name) const;
    // Whether the kind of the open node offers the button.
    bool toolButtonShown(const std::string& name) const;
    void setToolOpener(const std::string& buttonName, std::function<void()> opener);
    void setLayoutOpener(int typeCode, std::function<void()> opener);
    // The "Layout" button: the node's main page by its type code.
    void TBlayoutClick();
    // The raw view of the node file's lines (read-only).
    void TBfileClick();

    QToolBar* ToolBar1 = nullptr;
    QListWidget* LBnodedata = nullptr;  // the raw view; hidden unless asked for
    NodePage* Pbase = nullptr;
    RuralPage* Panelcatch = nullptr;
    RunoffModelPage* Panelrofact = nullptr;
    SalinityPage* PanelSal = nullptr;
    CalibrationPage* Panelcalib = nullptr;
    UrbanRunoffPage* Panelurbro = nullptr;
    InflowPage* Panelflowin = nullptr;
    // Shared panels: the 12-month values, the water-use distribution view and the set
    // editor (see their headers for how a page opens them), and the cost page's set buttons.
    MonthlyValuePanel* Panelpanfac = nullptr;
    DistributionView* PanelDist = nullptr;
    DistributionEditor* Pdistupdate = nullptr;
    CostPage* Pcost = nullptr;
    TownPage* Panelhouse = nullptr;  // the town page, with its set strip
    // Storage, volume-area, aquifer, demand, routing, diversion and treatment pages.
    StoragePage* Panelstore = nullptr;
    TreatmentPage* PanelTreat = nullptr;
    DiversionPage* Panelvar = nullptr;
    RoutingPage* Panelrout = nullptr;
    LossModifierPage* Panelldm = nullptr;
    VolumeAreaPage* PanelVolarea = nullptr;
    AquiferPage* PanelAq = nullptr;
    DemandPage* Paneldem = nullptr;
    PowerPage* Ppower = nullptr;  // the power page and the domestic page of a town

signals:
    // The node page's "Delete Node" and "Change Node No" hand the node to the layout
    // window's delete and renumber box.
    void deleteBoxRequested(const hm::fe::DeleteBoxRequest& request);
    // The node file was saved by an apply.
    void nodeFileSaved();
    // The window was closed by the user: the layout window hides its delete box.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the storage, routing, demand, diversion and treatment pages and their openers.
    void addStoragePages();
    // Makes the power page and its openers.
    void addPowerPages();
    void unitChoicesLoaded();
    bool saveFiles(const std::vector<std::pair<std::filesystem::path, const hm::TextLines*>>& files);

    Project& project_;
    WindowLinks& links_;
    QSize designSize_;
    QWidget* host_ = nullptr;
    NumericKeyCheck* keyCheck_ = nullptr;
    std::vector<QWidget*> pages_;
    std::map<std::string, QToolButton*> buttons_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, std::function<void()>> toolOpeners_;
    std::map<int, std::function<void()>> layoutOpeners_;
};

}  // namespace hm::fe
