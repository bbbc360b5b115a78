#pragma once
// The layout window's editing: the canvas (its paint, press and release), the node
// palette and viewing options, the name panel that adds a node, the delete box, the
// supply and drainage panels, the background choice, the display commands, the layout
// picture and the help menu. The window hosts it; it reaches the open project only
// through a LayoutProjectPort, so it holds no copy of paths, nodes or links.

#include <QImage>
#include <QObject>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/layout_geometry.h"
#include "frontend/gui/layout/layout_painter.h"
#include "frontend/core/network_edit.h"
#include "frontend/core/supply_links.h"
#include "frontend/core/node_types.h"

class QAction;
class QCheckBox;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace hm::fe {

struct LayoutDisplaySettings;

// What the layout needs of the open project and of the other windows.
struct LayoutProjectPort {
    std::function<bool()> isOpen;
    std::function<std::string()> projectFolder;
    std::function<std::string()> dataFolder;
    std::function<std::string()> programFolder;
    std::function<std::string()> rainFolder;  // the rain-data folder
    std::function<NodeTableEntries&()> nodeTable;
    std::function<std::int32_t()> nodeCount;
    std::function<const hm::TextLines&()> features;
    std::function<const hm::TextLines&()> settings;     // projectmeta.txt
    std::function<const hm::TextLines&()> supplyLinks;  // source.txt
    // The files the project's opening refused to read, and source.txt's refusal if it is one.
    std::function<const RefusedFiles&()> refusedFiles;
    std::function<std::optional<std::string>()> supplyLinksRefusal;
    // After an edit wrote its files: the new contents, taken without saving them again.
    std::function<void(const hm::TextLines& features, std::int32_t nodeCount, const hm::TextLines& source,
                       const hm::TextLines& settings)>
        adopt;
    // The default rain and evaporation files as new nodes receive them, written back into
    // the project information panel's edits.
    std::function<void(const std::string& rain, const std::string& evap)> defaultFilesUsed;
    // The node editor on a node, beside the node's icon (its rectangle on the screen).
    std::function<void(std::int32_t node, const QRect& icon)> openNode;
    std::function<void()> hideNodeEditor;
    std::function<void()> showOutputWindow;  // modal
    // Closes the node editor; false where the user stays on its node.
    std::function<bool()> closeNodeEditor;
    // Settles the typing left on the node editor's node; false where the user stays on it.
    std::function<bool()> settleNodeEditor;
    std::function<void(int topic)> showHelp;  // a topic of spatialhelp.rtf
    // The output preset being edited (1 to 5), and the output options' accept step, given
    // the node, the kind group and each listed item code with its tick.
    std::function<int()> selectedPreset;
    std::function<void(std::int32_t node, int group, const std::vector<std::pair<int, bool>>& rows)>
        acceptOutputOptions;
};

// The window's own panels and the controls it made before the editing is added.
struct LayoutHostControls {
    QFrame* panel1 = nullptr;  // the canvas panel
    QWidget* paintBox = nullptr;
    QFrame* panelNodes = nullptr;
    QFrame* panelOptions = nullptr;
    QRadioButton* components = nullptr;  // "Model Components"
    QCheckBox* showAll = nullptr;        // "show drain and supply"
    QLineEdit* defaultRain = nullptr;
    QLineEdit* defaultEvap = nullptr;
};

// The layout help topics by code.
std::optional<std::string> layoutHelpMarker(int topic);

class LayoutEditor : public QObject {
    Q_OBJECT
public:
    // The window's panels: the canvas panel with its paint box, the palette on the right,
    // the options bar below, and its display settings.
    LayoutEditor(QMainWindow& window, const LayoutHostControls& host, LayoutDisplaySettings& display,
                 LayoutProjectPort port);

    // --- state the handlers share ---------------------------------------------------
    bool componentsMode = true, drainLinkMode = false, supplyLinkMode = false, outputMode = false,
         energyLinkMode = false;
    std::int32_t pickedNode = 0, linkFromNode = 0;
    bool nodeHit = false, panArmed = false, moveArmed = false, addPending = false;
    int panStartX = 0, panStartY = 0;
    std::int32_t addNodeKind = 0;
    std::int32_t addKindStorageFlag = 0;
    ViewTransform view;
    bool gridShown = false;
    int gridSpacing = 50;
    bool nodeNamesShown = false;
    int drainLinkWidth = 1, supplyLinkWidth = 1, powerLinkWidth = 1;
    int supplyLabelsShown = 0;                     // the Tag of "Status": 1 writes the supply labels
    std::int32_t selectedSourceLink = kNoNode;  // index of the link the supply panel shows
    std::int32_t editorNode = 0;           // the node open in the node editor
    int paintExtentWidth = 625, paintExtentHeight = 400;
    int screenWidth = 1920, screenHeight = 1080;
    QImage backgroundPicture;
    bool backgroundShown() const;

    // --- controls (object names: the names help topics and tests find them by) ------
    QWidget* canvas = nullptr;
    QRadioButton* componentsRadio = nullptr;
    QRadioButton* drainagePathsRadio = nullptr;
    QRadioButton* waterSupplyRadio = nullptr;
    QRadioButton* outputOptionsRadio = nullptr;
    QRadioButton* energyLinksRadio = nullptr;
    QPushButton* statusButton = nullptr;
    QPushButton* linkWidthButton = nullptr;
    std::array<QRadioButton*, 4> imageSetRadios{};
    QCheckBox* transparentIconsCheck = nullptr;
    QCheckBox* showAllLinksCheck = nullptr;
    QCheckBox* showHelpCheck = nullptr;
    QCheckBox* lockCheck = nullptr;
    std::vector<QPushButton*> palette;  // the palette buttons, named BitBtn1 ...
    QFrame* addNodePanel = nullptr;
    QLabel* addNodeLabel = nullptr;
    QLineEdit* nodeNameEdit = nullptr;
    QLineEdit* addPositionEdit = nullptr;
    QPushButton* addNodeButton = nullptr;
    QPushButton* addNodeCancelButton = nullptr;
    QFrame* deleteBox = nullptr;
    QLabel* deleteBoxTitle = nullptr;
    QLabel* changeToLabel = nullptr;
    QLabel* deletionWarningLabel = nullptr;  // shown for a delete only
    QLineEdit* deleteNodeEdit = nullptr;
    QLineEdit* newNumberEdit = nullptr;
    QPushButton* deleteYesButton = nullptr;
    QPushButton* deleteNoButton = nullptr;
    int deleteBoxMode = 1;  // the Tag of "YES doit": 1 delete, 2 change number
    QFrame* supplyPanel = nullptr;
    QFrame* sourceCoverPanel = nullptr;
    QLabel* supplyToLabel = nullptr;
    QLabel* supplyFromLabel = nullptr;
    QLabel* sourceInfoLabel = nullptr;
    // Over the canvas in the water supply view: why source.txt was not read (its links are
    // not shown and cannot be edited).
    QLabel* supplyRefusalLabel = nullptr;
    QLineEdit* priorityEdit = nullptr;
    QLineEdit* weightEdit = nullptr;
    QPushButton* supplyStatusButton = nullptr;  // "Status" of the supply panel
    QPushButton* addSourceButton = nullptr;
    QPushButton* adoptChangesButton = nullptr;
    QPushButton* supplyCloseButton = nullptr;
    QPushButton* addLinkButton = nullptr;
    QPushButton* changeLinkButton = nullptr;
    QPushButton* removeLinkButton = nullptr;
    QPushButton* sourceCoverCloseButton = nullptr;
    QFrame* drainagePanel = nullptr;
    std::array<QPushButton*, 4> drainButtons{};  // Bstorm, Bdrain, Bgrey, Bblack
    std::array<QCheckBox*, 4> drainBoxes{};      // CBstorm, CBdrain, CBgrey, CBblack
    QPushButton* drainageAcceptButton = nullptr;
    QPushButton* drainageCloseButton = nullptr;
    QRadioButton* noBackgroundRadio = nullptr;
    QRadioButton* background1Radio = nullptr;
    QRadioButton* background2Radio = nullptr;
    QFrame* backgroundPanel = nullptr;
    QFrame* updateRequiredPanel = nullptr;
    QLabel* updateRequiredLabel = nullptr;
    QLineEdit* backgroundFileEdit = nullptr;
    QLineEdit* backgroundXEdit = nullptr;
    QLineEdit* backgroundYEdit = nullptr;
    QLineEdit* backgroundScaleEdit = nullptr;
    QPushButton* backgroundUpdateButton = nullptr;
    QPushButton* backgroundCloseButton = nullptr;
    QLineEdit* gridSpacingEdit = nullptr;
    QLineEdit* searchNodeEdit = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* returnButton = nullptr;
    QPushButton* toOutputButton = nullptr;
    QPushButton* optionsHelpButton = nullptr;
    QLabel* nodeSelectedLabel = nullptr;
    int nodeSelectedNumber = 0;
    QLineEdit* defaultRainEdit = nullptr;
    QLineEdit* defaultEvapEdit = nullptr;
    QTabWidget* dataVariationPages = nullptr;
    QFrame* outputItemsPanel = nullptr;
    QListWidget* outputItemsList = nullptr;     // item names with their ticks
    std::vector<int> outputItemCodes;            // the item code of each row
    std::vector<bool> outputItemsShownTicks;     // each row's tick as the popup showed it
    int outputItemsGroup = 0;                 // the kind group listed
    std::int32_t outputItemsNode = 0;               // the node listed
    QPushButton* acceptOutputButton = nullptr;
    QPushButton* outputHelpButton = nullptr;
    QAction* namesAction = nullptr;
    QAction* gridAction = nullptr;
    QAction* recentreAction = nullptr;
    QAction* printAction = nullptr;
    QAction* toOutputAction = nullptr;
    QAction* dataVariationAction = nullptr;
    QMenu* helpTopicsMenu = nullptr;

    // --- handlers ---------------------------------------------------------------------
    void canvasPressed(Qt::MouseButton button, int x, int y);
    void canvasReleased(Qt::MouseButton button, int x, int y);
    void startAddingNode(std::int32_t kind, std::int32_t storageFlag);
    void showComponents();
    void showDrainagePaths();
    void showSupplyLinks();
    void showEnergyLinks();
    void applyShowAllLinks();
    void addTypedNode();
    void cancelAddNode();
    void applyDeleteBox();
    void closeDeleteBox();
    void startAddingLink();
    void addSupplyLink();
    void startChangingLink();
    void changeSupplyLink();
    void removeSupplyLink();
    void closeSourceCover();
    void closeSupplyPanel();
    void showDrainTicks(const LayoutNode& from, std::int32_t to);
    void toggleDrainRow(int row, bool fromButton);
    void closeDrainagePanel();
    void toggleSupplyLabels();
    void toggleLinkWidth();
    void toggleNodeNames();
    void toggleGrid();
    void recentre();
    void readGridSpacing();
    void searchNode();
    void chooseNoBackground();
    // "No Background" chosen by the program: another project is open, whose pictures the
    // user has not chosen yet.
    void dropBackground();
    void chooseBackground(int n);
    void saveBackgroundSettings();
    void browseBackgroundFile();
    void toggleDataVariation();
    // "Go To Output Page" and "To_Output": the typing left on the node editor's node is
    // settled first (asked); where the user stays on the node, nothing opens. The output
    // window closes the editor once it is active.
    void goToOutput();
    // Lists the output items of node n beside (x, y), ticked where the preset holds them.
    void listOutputItems(std::int32_t n, int x, int y);
    void acceptOutputItems();
    // Leaving Output Options' popup with a tick changed and not accepted asks the node editor's
    // question: Yes accepts, No drops the changes (the stored ticks shown again), Cancel stays.
    // The popup is hidden unless the user stays. False where the user stays.
    bool settleOutputItems();
    // Draws the layout picture; with a file name saves it there, else asks for one.
    std::optional<QImage> printLayout(const std::string& savePath = {});

    // The node editor's "Delete Node" and "Change Node No": false (and nothing shown)
    // while the layout is locked. The box goes where the editor's frame (a window kept in
    // front) leaves it uncovered, inside the screen area; without a frame it stays where it is.
    bool showDeleteBox(std::int32_t node, bool changeNumber, const QRect& editorFrame = QRect(),
                       const QRect& screenArea = QRect());
    bool layoutLocked() const;

    // The scene the canvas paints now.
    LayoutScene scene() const;
    void repaint();

    // The window was shown (a project's links are read afresh) or a project opened.
    void refreshFromProject();
    // Another project opened: the view at its origin, no node selected, no box open.
    void projectSwitched();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildPalette(QFrame& panelNodes);
    void buildCanvasPanels(QFrame& panel1);
    void buildAddNodePanel(QFrame& panel1);
    void buildDeleteBox(QFrame& panel1, const QFont& bold);
    void buildSupplyPanel(QFrame& panel1, const QFont& bold);
    void buildDrainagePanel(QFrame& panel1);
    void buildOutputItemsPanel(QFrame& panel1);
    void buildDataVariationPages(QFrame& panel1, const QFont& bold);
    void buildOptions(QFrame& panelOptions);
    void buildMenus(QMainWindow& window);
    void setModes(bool components, bool drain, bool supply, bool output, bool energy);
    std::optional<std::string> supplyLinksRefusal() const;
    void showSupplyRefusal();
    void selectNode(std::int32_t n);
    void drainageRelease(std::int32_t t, int x, int y);
    void supplyRelease(int x, int y);
    void powerRelease(std::int32_t t);
    void showSupplyPanel(std::int32_t from, std::int32_t to, int x, int y);
    NetworkRefs refs(hm::TextLines& features, std::int32_t& count, std::vector<SourceLink>& links,
                     hm::TextLines& meta, std::string& folder);
    // Runs an edit on copies of the project's lines and hands them back when it succeeds.
    bool edit(const std::function<EditResult(NetworkRefs)>& action);
    const LayoutNode* nodeAt(std::int32_t n) const;
    std::vector<SourceLink> links() const;
    void loadBackgroundPicture(int n);

    QMainWindow& window_;
    LayoutDisplaySettings& display_;
    LayoutProjectPort port_;
    LayoutIcons icons_;
    // Drawn over the layout until the next change: the marker of a node being placed and
    // the red line of a link being made.
    std::optional<QRect> addMarker_;
    std::optional<std::pair<LayoutPoint, LayoutPoint>> linkLine_;
    int linkLineWidth_ = 2;
    LayoutNode addTemplate_;
    mutable std::vector<SourceLink> sceneLinks_;  // the links the last scene was made of
};

}  // namespace hm::fe
