#pragma once
// The layout window's editing: the canvas (its paint, press and release), the node
// palette and viewing options, the name panel that adds a node, the delete box, the
// supply and drainage panels, the background choice, the display commands, the layout
// picture and the help menu. The window hosts it; it reaches the open project only
// through a LayoutProjectPort, so it holds no copy of paths, nodes or links.

#include <QImage>
#include <QObject>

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
    std::function<NodeTableEntries&()> nodeTable;
    std::function<std::int32_t()> nodeCount;
    std::function<const hm::TextLines&()> features;
    std::function<const hm::TextLines&()> settings;     // projectmeta.txt
    std::function<const hm::TextLines&()> supplyLinks;  // source.txt
    // After an edit wrote its files: the new contents, taken without saving them again.
    std::function<void(const hm::TextLines& features, std::int32_t nodeCount, const hm::TextLines& source,
                       const hm::TextLines& settings)>
        adopt;
    // The default rain and evaporation files as new nodes receive them, written back into
    // the project information panel's edits.
    std::function<void(const std::string& rain, const std::string& evap)> defaultFilesUsed;
    std::function<void(std::int32_t node)> openNode;  // the node editor on a node
    std::function<void()> hideNodeEditor;
    std::function<void()> showOutputWindow;  // modal
    std::function<void()> closeNodeEditor;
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
    bool ComponentsMode = true, DrainLinkMode = false, SupplyLinkMode = false, OutputMode = false,
         EnergyLinkMode = false;
    std::int32_t PickedNode = 0, LinkFromNode = 0;
    bool NodeHit = false, PanArmed = false, MoveArmed = false, AddPending = false;
    int PanStartX = 0, PanStartY = 0;
    std::int32_t AddNodeKind = 0;
    std::int32_t AddKindStorageFlag = 0;
    ViewTransform view;
    bool GridShown = false;
    int GridSpacing = 50;
    bool NodeNamesShown = false;
    int DrainLinkWidth = 1, SupplyLinkWidth = 1, PowerLinkWidth = 1;
    int StatusTag = 0;                     // the Tag of "Status": 1 writes the supply labels
    std::int32_t SelectedSourceLink = kNoNode;  // index of the link the supply panel shows
    std::int32_t EditorNode = 0;           // the node open in the node editor
    int PaintExtentWidth = 625, PaintExtentHeight = 400;
    int ScreenWidth = 1920, ScreenHeight = 1080;
    QImage BackgroundPicture;
    bool backgroundShown() const;

    // --- controls, by their documented names ----------------------------------------
    QWidget* PaintBox1 = nullptr;
    QRadioButton *RBcomponents = nullptr, *RBdrainpath = nullptr, *RBsupplypath = nullptr, *RBoutputop = nullptr,
                 *RBenergypath = nullptr;
    QPushButton *Bstatus = nullptr, *Blinks = nullptr;
    std::array<QRadioButton*, 4> RBim{};
    QCheckBox *CBsetimage = nullptr, *CBshowall = nullptr, *CBhelp = nullptr, *CBlock = nullptr;
    std::vector<QPushButton*> palette;  // the palette buttons, named BitBtn1 ...
    QFrame* Pinput = nullptr;
    QLabel* Linpt1 = nullptr;
    QLineEdit *Edit6 = nullptr, *Eadd = nullptr;
    QPushButton *Bcompname = nullptr, *Bcancel1 = nullptr;
    QFrame* GBdelete = nullptr;
    QLabel *Lgbdel1 = nullptr, *Ldelete2 = nullptr;
    QLineEdit *Edelete = nullptr, *Echange = nullptr;
    QPushButton *BBdeletecomp = nullptr, *BBdeleteno = nullptr;
    int DeleteTag = 1;  // the Tag of "YES doit": 1 delete, 2 change number
    QFrame *Psupplylinks = nullptr, *Pnosource = nullptr;
    QLabel *Lsupplyto = nullptr, *Lsupplyfrom = nullptr, *Lsourceinfo = nullptr;
    QLineEdit *Epriority = nullptr, *Eweight = nullptr;
    QPushButton* Bsupplyto_ = nullptr;  // "Status" of the supply panel
    QPushButton *Baddsupplylink = nullptr, *Bsupplychange = nullptr, *Bcancel2 = nullptr, *Bsourcedoit = nullptr,
                *BBsourcechange = nullptr, *BBsourceremove = nullptr, *Bsourceback = nullptr;
    QFrame* Pdrainline = nullptr;
    std::array<QPushButton*, 4> drainButtons{};  // Bstorm, Bdrain, Bgrey, Bblack
    std::array<QCheckBox*, 4> drainBoxes{};      // CBstorm, CBdrain, CBgrey, CBblack
    QPushButton *Bdrainok = nullptr, *Button8 = nullptr;
    QRadioButton *RBimage1 = nullptr, *RBimage2 = nullptr, *RBimage3 = nullptr;
    QFrame *Panelimage1 = nullptr, *Pupdaterequired = nullptr;
    QLabel* PupdaterequiredText = nullptr;
    QLineEdit *Eimage1 = nullptr, *Eimage1x = nullptr, *Eimage1y = nullptr, *Eimage1s = nullptr;
    QPushButton *BBimage1 = nullptr, *Button7 = nullptr;
    QLineEdit *Egrids = nullptr, *Esearch = nullptr;
    QPushButton *BBsearch = nullptr, *BBr2s = nullptr, *BBg2op = nullptr, *BBhelp20 = nullptr;
    QLabel* Lnodeselected = nullptr;
    int LnodeselectedTag = 0;
    QLineEdit *Edefaultrain = nullptr, *Edefaultevap = nullptr;
    QTabWidget* PCvariation = nullptr;
    QFrame* Poutselect = nullptr;
    QListWidget* CLBoutput = nullptr;     // item names with their ticks
    std::vector<int> LBoutput;            // the item code of each row
    int CLBoutputTag = 0;                 // the kind group listed
    std::int32_t Enode = 0;               // the node listed
    QPushButton *BBacceptopt = nullptr, *BBhelp91 = nullptr;
    QAction *DisplayName = nullptr, *ToggleGrid1 = nullptr, *RedrawLayout1 = nullptr, *PrintLayout = nullptr,
            *Run1 = nullptr, *Datavariation1 = nullptr;
    QMenu* HelpIndex1 = nullptr;

    // --- handlers ---------------------------------------------------------------------
    void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
    void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
    void paletteClick(std::int32_t kind, std::int32_t storageFlag);
    void RBcomponentsMouseDown();
    void RBdrainpathClick();
    void RBsupplypathClick();
    void RBenergypathClick();
    void CBshowallMouseUp();
    void BcompnameClick();
    void Bcancel1Click();
    void BBdeletecompClick();
    void BBdeletenoClick();
    void BsourcedoitClick();
    void BaddsupplylinkClick();
    void BBsourcechangeClick();
    void BsupplychangeClick();
    void BBsourceremoveClick();
    void BsourcebackClick();
    void Bcancel2Click();
    void toggleDrainRow(int row, bool fromButton);
    void BdrainokClick();
    void BstatusClick();
    void BlinksClick();
    void DisplayNameClick();
    void ToggleGrid1Click();
    void RedrawLayout1Click();
    void EgridsChange();
    void BBsearchClick();
    void RBimage1MouseDown();
    // "No Background" chosen by the program: another project is open, whose pictures the
    // user has not chosen yet.
    void dropBackground();
    void chooseBackground(int n);
    void BBimage1Click();
    void Eimage1Click();
    void Datavariation1Click();
    // Lists the output items of node n beside (x, y), ticked where the preset holds them.
    void listOutputItems(std::int32_t n, int x, int y);
    void BBacceptoptClick();
    // Draws the layout picture; with a file name saves it there, else asks for one.
    std::optional<QImage> PrintLayoutClick(const std::string& savePath = {});

    // The node editor's "Delete Node" and "Change Node No": false (and nothing shown)
    // while the layout is locked.
    bool showDeleteBox(std::int32_t node, bool changeNumber, int editorLeft, int editorTop);
    bool layoutLocked() const;

    // The scene the canvas paints now.
    LayoutScene scene() const;
    void repaint();

    // The window was shown (a project's links are read afresh) or a project opened.
    void refreshFromProject();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildPalette(QFrame& panelNodes);
    void buildCanvasPanels(QFrame& panel1);
    void buildOptions(QFrame& panelOptions);
    void buildMenus(QMainWindow& window);
    void setModes(bool components, bool drain, bool supply, bool output, bool energy);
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
