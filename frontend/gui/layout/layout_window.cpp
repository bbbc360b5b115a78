/*
 * Builds the project layout window and connects its panels with the project. The constructor makes
 * the panels, then the LayoutEditor and the PresetPanel that work on them, and finally fits
 * everything to the screen. The editor reaches the project and the other windows through a port of
 * callbacks, and choices made in the controls are copied into the project as they change. In the
 * other direction, the project's signals refresh the editor, the default file fields and the
 * chosen output list. Closing passes through the editor and the node editor, either of which can
 * keep the window open.
 */
#include "frontend/gui/layout/layout_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include <filesystem>

#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/window_links.h"
#include "frontend/gui/layout/preset_panel.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/gui/output/result_sets.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/screen_fit.h"
#include "frontend/core/qt_text.h"
#include "platform/core/project_files.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

// Pure arithmetic on the screen size, with no widget touched. For 1920 by 1080 at 96 dots per inch
// the window is 1915 by 1040, the canvas panel 1665 by 895, and the options bar starts at 5 + 895
// + 5 = 905.
LayoutGeometry layoutGeometry(int screenWidth, int screenHeight, int dotsPerInch) {
    // Trims by dots per inch; any other value (96 and 192 too) takes the last row.
    int widthTrim = 5, heightTrim = 40, canvasTrim = 145, pageTop = 42, icon = 16;
    switch (dotsPerInch) {
        case 168: widthTrim = 8; heightTrim = 70; canvasTrim = 190; pageTop = 57; icon = 20; break;
        case 144: widthTrim = 7; heightTrim = 60; canvasTrim = 175; pageTop = 52; icon = 20; break;
        case 120: widthTrim = 6; heightTrim = 50; canvasTrim = 160; pageTop = 47; icon = 20; break;
        default: break;
    }
    LayoutGeometry g{};
    g.width = screenWidth - widthTrim;
    g.height = screenHeight - heightTrim;
    g.paintWidth = g.width - 170;
    g.paintHeight = g.height - 110;
    g.editorPageTop = pageTop;
    g.iconHalfSize = icon;
    // The palette is 200 wide and the preset display 236, so both end 7 pixels before the window's
    // right edge. The canvas panel ends at width - 245, just left of the wider one.
    g.panelNodesLeft = g.width - 207;
    g.panelDisplayLeft = g.width - 243;
    // A screen 800 wide gives a window of 795, which hides the navigation buttons and takes the
    // smaller panels; one 1024 wide gives 1019 and shows them.
    g.navigationShown = g.width >= 821;
    g.panelOptionsWidth = g.navigationShown ? 780 : 620;
    g.panelNodesHeight = g.navigationShown ? 600 : 512;
    g.panel1Width = g.width - 250;
    g.panel1Height = g.height - canvasTrim;
    g.panelOptionsTop = 5 + g.panel1Height + 5;
    return g;
}

namespace {

// The parent widget owns the frame. The object name is what style sheets and findChild go by.
QFrame* panel(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

}  // namespace

// The order of the steps matters. The panels come first, then the option controls, because the
// editor is handed pointers to both. mirrorChoicesIntoProject reads the editor's lock box, and
// placeForScreen also sets up the editor's buttons, so both follow the editor.
LayoutWindow::LayoutWindow(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("SpaceForm");
    setWindowTitle("DI2022 Project Layout");
    // Sky blue, as the window library names it.
    setStyleSheet("#SpaceForm { background: rgb(166, 202, 240); }");
    // The client panel scrolls where the screen has less room than the window's design.
    auto* central = new QWidget;
    central->setObjectName("SpaceClient");
    setScrolledClient(*this, central, "SpaceScroll");

    canvasPanel = panel(central, "Panel1");
    canvas = new QWidget(canvasPanel);
    canvas->setObjectName("PaintBox1");
    canvas->setAutoFillBackground(true);
    canvas->setStyleSheet("background: white;");
    palettePanel = panel(central, "Panelnodes");
    presetDisplayPanel = panel(central, "PanelDisplay");
    // It covers the same right-hand strip as the node palette, so it starts hidden.
    presetDisplayPanel->hide();
    optionsPanel = panel(central, "PanelOptions");

    buildOptionsControls();

    LayoutHostControls host{canvasPanel, canvas, palettePanel, optionsPanel, componentsRadio, showAllLinksCheck,
                            defaultRainEdit, defaultEvapEdit};
    editor = new LayoutEditor(*this, host, displaySettings, projectPort());
    presetPanel = new PresetPanel(*this, project_);
    mirrorChoicesIntoProject();
    if (auto* saveRun = findChild<QPushButton*>("BBsaverun"))
        hm::connectGuarded(saveRun, &QPushButton::clicked, this, [this] { saveRunAsSetC(); });
    // The three signals must have the same type to stand in one list. Qt runs slots in the order
    // they were connected, so on opened this refresh comes before projectOpened, which is
    // connected further down.
    for (auto signal : {&Project::nodesChanged, &Project::supplyLinksChanged, &Project::opened})
        connect(&project_, signal, this, [this] { editor->refreshFromProject(); });

    // Used when there is no primary screen.
    int w = 800, h = 600, dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        w = s->size().width();
        h = s->size().height();
        // Rounded rather than cut off, because layoutGeometry matches exact values: 143.7 has to
        // become 144 to get that row.
        dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    }
    // Resets displaySettings, so it must run before projectOpened puts the project's backgrounds
    // there.
    placeForScreen(w, h, dpi);
    keepOnScreen(this);

    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
    connect(&project_, &Project::settingsChanged, this, [this](int first, int count) {
        if (first <= 4 && first + count > 3) showDefaultFiles();
    });
}

// Needs optionsPanel, which becomes the parent of these controls, and fills the members that the
// editor's host structure and projectPort read.
void LayoutWindow::buildOptionsControls() {
    componentsRadio = new QRadioButton("Model Components", optionsPanel);
    componentsRadio->setObjectName("RBcomponents");
    componentsRadio->setGeometry(8, 6, 130, 18);
    widenToText(componentsRadio);
    componentsRadio->setChecked(true);
    showAllLinksCheck = new QCheckBox("show drain and supply", optionsPanel);
    showAllLinksCheck->setObjectName("CBshowall");
    showAllLinksCheck->setGeometry(8, 28, 150, 18);
    widenToText(showAllLinksCheck);
    defaultRainEdit = new QLineEdit(optionsPanel);
    defaultRainEdit->setObjectName("Edefaultrain");
    defaultRainEdit->setGeometry(170, 6, 120, 20);
    defaultRainEdit->setToolTip("This rainfall fill will be used when new node created");
    defaultEvapEdit = new QLineEdit(optionsPanel);
    defaultEvapEdit->setObjectName("Edefaultevap");
    defaultEvapEdit->setGeometry(170, 30, 120, 20);
    defaultEvapEdit->setToolTip("This evaporation file will be used when new node created");
    auto* presets = new QGroupBox(optionsPanel);
    presets->setObjectName("GBselect");
    presets->setGeometry(300, 4, 180, 40);
    auto* presetGroup = new QButtonGroup(presets);
    for (int n = 0; n < 5; ++n) {
        auto* b = new QRadioButton(QString::number(n + 1), presets);
        b->setObjectName(QString("RBselect%1").arg(n + 1));
        b->setGeometry(6 + 34 * n, 12, 32, 18);
        widenToText(b);
        presetGroup->addButton(b);
        // Index n holds the button for preset n + 1; selectedPreset and showOutputList rely on
        // this offset.
        presetRadios[static_cast<std::size_t>(n)] = b;
    }
    presetRadios[0]->setChecked(true);
}

// The callbacks capture this window, so the port must not be used after the window is gone. They
// ask the project on each call and keep no copy, so the editor sees the current state after
// another project is opened.
LayoutProjectPort LayoutWindow::projectPort() {
    LayoutProjectPort port;
    port.isOpen = [this] { return project_.isOpen(); };
    port.projectFolder = [this] { return project_.folder(); };
    port.dataFolder = [this] { return project_.folders().data; };
    port.programFolder = [this] { return project_.folders().program; };
    port.rainFolder = [this] { return project_.folders().rain; };
    // The written-out reference type matters: without it the lambda would return a copy of the
    // table, and changes made through it would not reach the project. The same form below spares
    // copying the text lines.
    port.nodeTable = [this]() -> NodeTableEntries& { return project_.nodeTable(); };
    port.nodeCount = [this] { return project_.nodeCount(); };
    port.features = [this]() -> const hm::TextLines& { return project_.features(); };
    port.settings = [this]() -> const hm::TextLines& { return project_.settings(); };
    port.supplyLinks = [this]() -> const hm::TextLines& { return project_.supplyLinks(); };
    port.refusedFiles = [this]() -> const RefusedFiles& { return project_.refusedFiles(); };
    port.supplyLinksRefusal = [this] { return project_.supplyLinksRefusal(); };
    port.adopt = [this](const hm::TextLines& features, std::int32_t count, const hm::TextLines& source,
                        const hm::TextLines& settings) { project_.adoptWrittenNetwork(features, count, source, settings); };
    port.defaultFilesUsed = [this](const std::string& rain, const std::string& evap) {
        links_.showDefaultStationFiles(rain, evap);
    };
    port.openNode = [this](std::int32_t n, const QRect& icon) { links_.openNode(n, icon); };
    port.hideNodeEditor = [this] { links_.hideNodeEditor(); };
    port.closeNodeEditor = [this] { return links_.closeNodeEditor(); };
    port.settleNodeEditor = [this] { return links_.settleNodeEditor(); };
    port.showOutputWindow = [this] { links_.showOutputWindow(); };
    port.showHelp = [this](int topic) {
        // A topic without a marker opens no help.
        const std::optional<std::string> marker = layoutHelpMarker(topic);
        if (!marker) return;
        links_.showHelpTopic({hm::joinPath(project_.folders().program, "helpfiles/spatialhelp.rtf"), "spatialhelp.rtf",
                              QString::fromStdString(*marker)});
    };
    port.selectedPreset = [this] {
        // Gives 1 to 5, or 0 if no button is checked.
        for (std::size_t i = 0; i < presetRadios.size(); ++i)
            if (presetRadios[i]->isChecked()) return static_cast<int>(i) + 1;
        return 0;
    };
    port.acceptOutputOptions = [this](std::int32_t node, int group, const std::vector<std::pair<int, bool>>& rows) {
        // The editor is created before the preset panel, hence the test.
        if (presetPanel) presetPanel->acceptOutputOptions(node, group, rows);
    };
    return port;
}

// Each choice is copied once and then connected, because toggled and textChanged report later
// changes only; without the first copy the project would not know the initial state. The check box
// looked up by name is optional and skipped if absent.
void LayoutWindow::mirrorChoicesIntoProject() {
    project_.setLayoutLocked(editor->lockCheck->isChecked());
    connect(editor->lockCheck, &QCheckBox::toggled, &project_, &Project::setLayoutLocked);
    project_.setDefaultRainFile(bytes(defaultRainEdit->text()));
    connect(defaultRainEdit, &QLineEdit::textChanged, &project_,
            [this](const QString& text) { project_.setDefaultRainFile(bytes(text)); });
    if (auto* saveLast = findChild<QCheckBox*>("CBsavelast")) {
        project_.setSaveLastRunAsSetB(saveLast->isChecked());
        connect(saveLast, &QCheckBox::toggled, &project_, &Project::setSaveLastRunAsSetB);
    }
}

void LayoutWindow::saveRunAsSetC() {
    // Without an open project there is no folder whose results could be copied.
    if (!project_.isOpen()) return;
    CopyResultSet(std::filesystem::path(hm::toSlashes(project_.folder())), 'c');
}

void LayoutWindow::showDeleteBox(const DeleteBoxRequest& request) {
    if (editor)
        editor->showDeleteBox(request.nodeNumber, request.mode == DeleteBoxRequest::Mode::ChangeNumber,
                              request.editorFrame, request.screenArea);
}

void LayoutWindow::hideDeleteBox() {
    // The box is tested as well as the editor, so hiding one that does not exist does nothing.
    if (editor && editor->deleteBox) editor->deleteBox->hide();
}

void LayoutWindow::showModelComponents() {
    componentsRadio->setChecked(true);
    showAllLinksCheck->setChecked(false);
}

// Runs each time a project is opened. The background values are copied before the editor is told
// of the switch, so that displaySettings already describes the new project by then.
void LayoutWindow::projectOpened() {
    setWindowTitle(qs("Current project name - " + project_.name()));
    const BackgroundSetting& back1 = project_.background(1);
    const BackgroundSetting& back2 = project_.background(2);
    displaySettings.background1File = back1.file;
    displaySettings.background1OffsetX = back1.offsetX;
    displaySettings.background1OffsetY = back1.offsetY;
    displaySettings.background1Scale = back1.scale;
    displaySettings.background2File = back2.file;
    displaySettings.background2OffsetX = back2.offsetX;
    displaySettings.background2OffsetY = back2.offsetY;
    displaySettings.background2Scale = back2.scale;
    if (editor) {
        editor->dropBackground();
        editor->projectSwitched();
    }
    showDefaultFiles();
    showOutputList();
}

void LayoutWindow::showDefaultFiles() {
    const hm::TextLines& settings = project_.settings();
    // With fewer than 5 lines the fields keep their previous text.
    if (settings.size() < 5) return;
    // Also sends the text back to the project through the connection made in
    // mirrorChoicesIntoProject. This cannot go round endlessly, since setText emits no textChanged
    // when the text is the same.
    defaultRainEdit->setText(qs(settings.at(hm::projectmeta::kDefaultRainFileLine)));
    defaultEvapEdit->setText(qs(settings.at(hm::projectmeta::kDefaultEvapFileLine)));
}

void LayoutWindow::showOutputList() {
    const int list = project_.outputList();
    // Lists count from 1 and the buttons from 0, so list 3 checks index 2. A number outside 1 to 5
    // leaves the choice as it was.
    if (list >= 1 && list <= 5) presetRadios[static_cast<std::size_t>(list - 1)]->setChecked(true);
}

// Puts the display state back to its defaults, including the background files and offsets, before
// applying the geometry. Calling it with a project open drops those values until projectOpened
// fills them in again.
void LayoutWindow::placeForScreen(int screenWidth, int screenHeight, int dotsPerInch) {
    gridShown = false;
    displaySettings = LayoutDisplaySettings{};
    hm::fe::LayoutGeometry g = hm::fe::layoutGeometry(screenWidth, screenHeight, dotsPerInch);
    displaySettings.iconHalfSize = g.iconHalfSize;
    editorPageTop = g.editorPageTop;
    // A fixed border: the window keeps the size fitted to the screen.
    setFixedSize(g.width, g.height);
    // Together with the width trim this keeps the window on the screen: 4 + 1915 is 1919 on a
    // screen 1920 wide.
    move(4, 0);
    paintExtentWidth = g.paintWidth;
    paintExtentHeight = g.paintHeight;
    canvasPanel->setGeometry(5, 5, g.panel1Width, g.panel1Height);
    canvas->setGeometry(0, 0, g.panel1Width, g.panel1Height);
    palettePanel->setGeometry(g.panelNodesLeft, 5, 200, g.panelNodesHeight);
    presetDisplayPanel->setGeometry(g.panelDisplayLeft, 5, 236, 400);
    optionsPanel->setGeometry(5, g.panelOptionsTop, g.panelOptionsWidth, 90);
    addKindStorageFlag = 0;
    if (editor) {
        // The way back and on shows only where the options bar has room for it.
        editor->returnButton->setVisible(g.navigationShown);
        editor->toOutputButton->setVisible(g.navigationShown);
        // The editor holds its own copy of the extents, so both must be set together.
        editor->paintExtentWidth = paintExtentWidth;
        editor->paintExtentHeight = paintExtentHeight;
        editor->addKindStorageFlag = 0;
    }
}

void LayoutWindow::refreshSupplyLinks() {
    // A project without source.txt gets one holding "0"; a source.txt the opening did not
    // read (or that holds no line) is left as it is.
    if (project_.isOpen() && project_.supplyLinks().empty() && !hm::locateIn(project_.folder(), "source.txt"))
        project_.setSupplyLinks(hm::TextLines({"0"}));
    // Runs even when no project is open or the links were left alone.
    if (editor) editor->refreshFromProject();
}

void LayoutWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the links are refreshed only when the program itself shows the window.
    if (!event->spontaneous()) refreshSupplyLinks();
}

LayoutWindow::~LayoutWindow() {
    // The panels' widgets go with the window; the preset panel stops watching them first.
    if (presetPanel) presetPanel->stopWatching();
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
    // The layout stays where the user stays on the node open in the editor.
    // So does it where the user stays on Output Options' popup with a tick not accepted.
    if (!editor->settleOutputItems() || !links_.closeNodeEditor()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace hm::fe
