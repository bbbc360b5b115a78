#pragma once
// The layout window: where the node network is laid out. This frame holds its geometry,
// fitted to the screen when it is made, its display settings and its main panels; the
// canvas, the palette and their commands are filled in by the layout's own parts.

#include <QMainWindow>

#include <array>
#include <string>

class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace hm::fe {
class LayoutEditor;
struct LayoutProjectPort;
class PresetPanel;

// Background pictures, icon size and hit radius of the layout.
struct LayoutDisplaySettings {
    std::string background1File = "none";
    int background1OffsetX = 0;
    int background1OffsetY = 0;
    float background1Scale = 0.0f;
    std::string background2File = "none";
    int background2OffsetX = 0;
    int background2OffsetY = 0;
    float background2Scale = 0.0f;
    int currentBackground = 0;
    int iconHalfSize = 16;
    int hitRadius = 18;
};

// The window's geometry for a screen of the given size and dots per inch.
struct LayoutGeometry {
    int width;   // W
    int height;  // H
    int paintWidth;
    int paintHeight;
    int editorPageTop;
    int iconHalfSize;
    int panel1Width;
    int panel1Height;
    int panelOptionsTop;
    int panelOptionsWidth;
    int panelNodesLeft;
    int panelNodesHeight;
    int panelDisplayLeft;
    bool navigationShown;  // "Return to Opening Page" and "Go To Output Page"
};
LayoutGeometry layoutGeometry(int screenWidth, int screenHeight, int dotsPerInch);

class Project;
class WindowLinks;
struct DeleteBoxRequest;

class LayoutWindow : public QMainWindow {
    Q_OBJECT
public:
    LayoutWindow(Project& project, WindowLinks& links);
    ~LayoutWindow() override;

    LayoutDisplaySettings displaySettings;
    int editorPageTop = 42;
    int paintExtentWidth = 625;
    int paintExtentHeight = 400;
    bool gridShown = false;
    int addKindStorageFlag = 0;
    int viewOriginX = 5000;
    int viewOriginY = 5000;

    QFrame* canvasPanel = nullptr;      // the canvas panel
    QWidget* canvas = nullptr;  // the canvas
    QFrame* palettePanel = nullptr;  // the node palette
    QFrame* presetDisplayPanel = nullptr;
    QFrame* optionsPanel = nullptr;

    // Set from the project: the mode buttons, the default rain and evaporation files that
    // new nodes receive (projectmeta.txt lines 3 and 4), and the output-preset mark
    // (pressing a preset with the mouse loads its list; checking one from the program only
    // moves the mark).
    QRadioButton* componentsRadio = nullptr;  // "Model Components"
    QCheckBox* showAllLinksCheck = nullptr;        // "show drain and supply"
    QLineEdit* defaultRainEdit = nullptr;
    QLineEdit* defaultEvapEdit = nullptr;
    std::array<QRadioButton*, 5> presetRadios{};  // RBselect1 to RBselect5

    // Places the window and its panels for a screen; run once as the window is made.
    void placeForScreen(int screenWidth, int screenHeight, int dotsPerInch);

    // "Model Components" selected and "show drain and supply" unticked, as every press of
    // the main window's Accept leaves them (their handlers do not run).
    void showModelComponents();

    // The canvas, palette, panels and commands of the layout (frontend/gui/layout/layout_editor.h).
    LayoutEditor* editor = nullptr;
    // The output options panel and its preset (frontend/gui/layout/preset_panel.h).
    PresetPanel* presetPanel = nullptr;
    // "save run as Set C": the result files copied to cdaily.csv ... in the project folder.
    void saveRunAsSetC();
    // Reads the project's supply links afresh (a missing source.txt is made holding "0").
    void refreshSupplyLinks();
    // The delete and renumber box for the node the node editor hands over, and its
    // hiding when the node editor closes.
    void showDeleteBox(const hm::fe::DeleteBoxRequest& request);
    void hideDeleteBox();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The options bar's own controls: the mode choice, the default station files and the
    // output preset buttons.
    void buildOptionsControls();
    // What the layout's editing asks of the project and the other windows.
    LayoutProjectPort projectPort();
    // The node editor and the output window read the lock, the default rain file and
    // "auto save last run as Set B" from the project: kept there as they change.
    void mirrorChoicesIntoProject();
    void projectOpened();
    void showDefaultFiles();
    // Marks the output list that line 15 of the open project names.
    void showOutputList();

    Project& project_;
    WindowLinks& links_;
};

}  // namespace hm::fe
