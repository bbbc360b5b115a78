/*
 * Builds the main window and runs its folder choice, menus, help and shutdown. The constructor
 * lays the panels on one client area of fixed size, adds the menus, connects the signals and then
 * reads program_init.txt, because that read touches buttons and menus that must already exist. A
 * folder change runs from a Change button through the chooser, which remembers which folder is
 * meant, to the Accept button, which hands the picked path to the project; the labels are refilled
 * when the project signals a change. Leaving for the layout, swapping the middle panels and
 * closing the window first ask the project information panel to settle its typing, and a refusal
 * stops the action.
 */
#include "frontend/gui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/window_links.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/gui/main/screen_fit.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/fonts.h"
#include "platform/qt/handler_guard.h"

using hm::fe::bytes;
using hm::fe::makeButton;
using hm::fe::makeLabel;
using hm::fe::makePanel;
using hm::fe::widenToText;
using hm::fe::qs;

namespace {

// The white client area with the program's title drawn twice in large italic letters,
// silver behind and teal in front.
class TitleArea : public QWidget {
public:
    explicit TitleArea(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setFont(hm::designFont("Times New Roman", 72, true, true));
        const QString title = QStringLiteral("Hollowmere  e ");
        // The silver copy is drawn first, 6 pixels further right and down than the teal one
        // (36,110 against 30,104), so the teal covers it and leaves a shadow. In the other order
        // the silver would lie over the title.
        p.setPen(QColor(192, 192, 192));
        p.drawText(QPoint(36, 110), title);
        p.setPen(QColor(0, 128, 128));
        p.drawText(QPoint(30, 104), title);
    }
};

}  // namespace

namespace hm::fe {

// The order of the steps matters. The handlers use projectInfoPanel, made by buildProjectPanels,
// without a null check, so the panels are built before anything can be clicked. The menus come
// before the window is sized and before program_init.txt is read.
MainWindow::MainWindow(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("Form1");
    setWindowTitle("Hollowmere-E   Version 2025-06  (Jly 2025)");
    // White, with the designed 11-pixel "MS Sans Serif" (through its substitute) for
    // every control.
    setStyleSheet("#Form1 { background: white; } "
                  "QWidget { font-family: \"MS Sans Serif\"; font-size: 11px; }");

    // The client area scrolls where the screen has less room than its texts need.
    auto* central = new TitleArea(nullptr);
    central->setObjectName("ClientArea");
    // The bottom bar starts at 510 and is 40 high, so it ends exactly at the 550 given here; a
    // change to one needs the other changed too.
    central->setFixedSize(849, 550);
    setScrolledClient(*this, central, "ClientScroll");

    bottomBar = makePanel(central, "Pimage", QRect(0, 510, 849, 40));
    bottomFolderLabel = makeLabel(bottomBar, "Lprojdir", "File Folder -", QRect(8, 10, 520, 20));
    toLayoutButton = makeButton(bottomBar, "Bproject", "To Project Layout", QRect(560, 8, 130, 25));
    toLayoutButton->setEnabled(false);
    endButton = makeButton(bottomBar, "BBhmclose", "End Hollowmere", QRect(704, 8, 130, 25));
    endButton->setToolTip("Finish");
    helpButton = makeButton(central, "BBmainhelp", "? Need some help ? ", QRect(20, 450, 160, 25));

    // The time-step panel is loaded with a project but not offered to the user.
    timeStepPanel = makePanel(central, "Ptimestep", QRect(0, 220, 300, 150));
    timeStepPanel->hide();
    buildTimeStepPanel();

    buildFolderPanel(central);
    buildProjectPanels(central);
    buildUnitsPanel(central);
    buildMenus();

    hm::connectGuarded(toLayoutButton, &QPushButton::clicked, this, [this] { showLayout(); });
    hm::connectGuarded(endButton, &QPushButton::clicked, this, [this] { endProgram(); });
    hm::connectGuarded(helpButton, &QPushButton::clicked, this, [this] { showOptionsHelp(1); });

    // A fixed border: the window holds its client area and menu bar (text fitting sizes it
    // anew, up to the screen's free area).
    setFixedSize(central->width(), central->height() + menuBar()->sizeHint().height());

    // Both project signals are connected before the first read below, so that whatever it raises
    // already finds its handler.
    connect(&project_, &Project::foldersChanged, this, [this] { showFolders(); });
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
    readProgramInit(true);

    // The help button stands higher on screens of more dots per inch.
    int dpi = 96;
    // Adding 0.5 before the cut to a whole number rounds to the nearest, so 143.9 becomes 144.
    // mainHelpTop compares exact values, and a plain cut to 143 would miss its case.
    if (QScreen* s = screen()) dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    helpButton->move(helpButton->x(), mainHelpTop(dpi));
}

// From 120 up to 168 dots per inch the top rises by 15 pixels for each 24 more dots. Only the
// exact values listed count: 96, and one in between such as 132, gets 450, the top the button is
// built with.
int MainWindow::mainHelpTop(int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return 435;
        case 144: return 420;
        case 168: return 405;
        default: return 450;
    }
}

// Run at start-up and again each time a project choice begins; the false returned on failure makes
// startProjectChoice stop before it lists folders. A failed read leaves buttons, label and Tools
// menu as they were.
bool MainWindow::readProgramInit(bool atStartUp) {
    if (!project_.loadProgramInit()) return false;
    // Later reads pass false and leave the bottom bar's text alone.
    if (atStartUp) bottomFolderLabel->setText(qs("File Folder - " + project_.folders().data));
    changeProjectFolderButton->setEnabled(true);
    changeRainFolderButton->setEnabled(true);
    updateToolsMenu();
    return true;
}

// Runs on the project's foldersChanged signal and replaces the captions the labels were built
// with. The texts are taken afresh from the project, so the panel shows what the project holds and
// not what was clicked.
void MainWindow::showFolders() {
    const ProgramFolders& f = project_.folders();
    programFolderLabel->setText(qs(f.program));
    projectFolderLabel->setText(qs(f.data));
    rainFolderLabel->setText(qs(f.rain));
}

// Builds the folder panel and the chooser below it, both hidden. The signals are connected last,
// when the widgets their handlers use exist.
void MainWindow::buildFolderPanel(QWidget* central) {
    folderPanel = makePanel(central, "Paneldataloc", QRect(150, 40, 660, 120));
    folderPanel->hide();
    makeLabel(folderPanel, "Lproghead", "Program Folder", QRect(8, 8, 110, 20));
    programFolderLabel = makeLabel(folderPanel, "Lprogloc", "none", QRect(120, 8, 390, 20));
    // Between the folder and the close button, as wide as its text needs.
    widenToText(makeLabel(folderPanel, "Lprogfixed", "(cannot be changed)", QRect(512, 8, 100, 20)));
    makeLabel(folderPanel, "Ldatahead", "Project Folder", QRect(8, 40, 110, 20));
    projectFolderLabel = makeLabel(folderPanel, "Ldataloc", "none", QRect(120, 40, 400, 20));
    changeProjectFolderButton = makeButton(folderPanel, "BBchangeprojectdir", "Change", QRect(530, 38, 70, 24));
    makeLabel(folderPanel, "Lrainhead", "Rain Data Folder", QRect(8, 72, 110, 20));
    rainFolderLabel = makeLabel(folderPanel, "Lrainloc", "as for program file", QRect(120, 72, 400, 20));
    changeRainFolderButton = makeButton(folderPanel, "BBchangerainfolder", "Change", QRect(530, 70, 70, 24));
    folderPanelCloseButton = makeButton(folderPanel, "Bdatalocclose", "X", QRect(632, 4, 22, 20));
    // Seen while the chooser is open: the folder picked in it.
    pickedFolderLabel = makeLabel(folderPanel, "Ldatachange", "", QRect(8, 130, 640, 40));
    pickedFolderLabel->setWordWrap(true);
    // Both stay disabled until readProgramInit succeeds.
    changeProjectFolderButton->setEnabled(false);
    changeRainFolderButton->setEnabled(false);

    // The folder panel starts at 40 and grows to 185, so it ends at 225 and just clears this top
    // of 228. The chooser itself ends at 506, above the bottom bar at 510.
    folderChooserPanel = makePanel(central, "PanelDir", QRect(150, 228, 660, 278));
    folderChooserPanel->hide();
    makeLabel(folderChooserPanel, "LDirhead", "Select the Folder where data is located", QRect(8, 6, 400, 20));
    makeLabel(folderChooserPanel, "LDirhint", "double click on C: to open sub-folders", QRect(8, 26, 400, 18));
    driveBox = new QComboBox(folderChooserPanel);
    driveBox->setObjectName("DriveComboBox1");
    driveBox->setGeometry(8, 48, 300, 24);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) driveBox->addItem(volume.rootPath());
    // With "/" sure to be in the box, the search on the next line finds an entry and cannot return
    // -1, which would leave nothing selected.
    if (driveBox->findText("/") < 0) driveBox->insertItem(0, "/");
    driveBox->setCurrentIndex(driveBox->findText("/"));

    folderModel = new QFileSystemModel(this);
    // Folders only, hidden ones included, without the "." and ".." entries.
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folderModel->setRootPath("/");
    folderTree = new QTreeView(folderChooserPanel);
    folderTree->setObjectName("DirectoryListBox2");
    folderTree->setModel(folderModel);
    // Column 0 holds the name and stays; the model's other columns are hidden.
    for (int c = 1; c < folderModel->columnCount(); ++c) folderTree->hideColumn(c);
    folderTree->header()->hide();
    folderTree->setRootIndex(folderModel->index("/"));
    folderTree->setGeometry(8, 78, 540, 192);
    acceptFolderButton = makeButton(folderChooserPanel, "Bchangedir", "Accept Change", QRect(556, 200, 96, 28));
    folderChooserCloseButton = makeButton(folderChooserPanel, "Bpaneldirclose", "X", QRect(632, 4, 22, 20));

    hm::connectGuarded(folderPanelCloseButton, &QPushButton::clicked, this, [this] { closeFolderPanel(); });
    hm::connectGuarded(changeProjectFolderButton, &QPushButton::clicked, this, [this] { chooseProjectFolder(); });
    hm::connectGuarded(changeRainFolderButton, &QPushButton::clicked, this, [this] { chooseRainFolder(); });
    hm::connectGuarded(folderChooserCloseButton, &QPushButton::clicked, this, [this] { closeFolderChooser(); });
    hm::connectGuarded(acceptFolderButton, &QPushButton::clicked, this, [this] { acceptPickedFolder(); });
    // The selection model exists only once setModel has run. Giving the tree another model later
    // would replace it, and this connection would no longer follow the tree.
    hm::connectGuarded(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this] { showPickedFolder(); });
    // Connected after the box is filled, so that adding the drives and selecting "/" does not run
    // the handler.
    hm::connectGuarded(driveBox, &QComboBox::currentTextChanged, this, [this] {
        folderTree->setRootIndex(folderModel->index(driveBox->currentText()));
    });
}

// The order of the calls here is the order of the entries in the menu bar. The Tools menu has to
// be built before readProgramInit, which updates it.
void MainWindow::buildMenus() {
    filesMenu = menuBar()->addMenu("&Files");
    filesMenu->setObjectName("Files1");
    newProjectAction = filesMenu->addAction("New Project");
    newProjectAction->setObjectName("NewProject1");
    hm::connectGuarded(newProjectAction, &QAction::triggered, this, [this] { startNewProject(); });
    existingProjectAction = filesMenu->addAction("Existing Project");
    existingProjectAction->setObjectName("ExistingProject1");
    hm::connectGuarded(existingProjectAction, &QAction::triggered, this, [this] { startExistingProject(); });
    manageFoldersAction = filesMenu->addAction("Manage File Folders");
    manageFoldersAction->setObjectName("changeloc");
    hm::connectGuarded(manageFoldersAction, &QAction::triggered, this, [this] { showFolderPanel(); });

    setupMenu = menuBar()->addMenu("&Program setup");
    setupMenu->setObjectName("PD1");
    projectInfoAction = setupMenu->addAction("Project Information");
    projectInfoAction->setObjectName("pbd1");
    hm::connectGuarded(projectInfoAction, &QAction::triggered, this, [this] { showProjectInfo(); });
    changeUnitsAction = setupMenu->addAction("Change Units");
    changeUnitsAction->setObjectName("ChangeUnits1");
    hm::connectGuarded(changeUnitsAction, &QAction::triggered, this, [this] { toggleUnitsPanel(); });
    adjustTimeStepAction = setupMenu->addAction("Adjust Timestep");
    adjustTimeStepAction->setObjectName("Adjusttimestep1");
    adjustTimeStepAction->setVisible(false);
    // Disabled again whenever the user starts to choose a project or picks one from the list.
    setupMenu->setEnabled(false);

    // An action placed straight in the bar, without a menu under it, so a click or F9 triggers it
    // at once. While it is disabled neither has an effect.
    toLayoutAction = menuBar()->addAction("Waiting");
    toLayoutAction->setObjectName("TPL1");
    toLayoutAction->setCheckable(true);
    toLayoutAction->setChecked(true);
    toLayoutAction->setShortcut(QKeySequence(Qt::Key_F9));
    toLayoutAction->setEnabled(false);
    hm::connectGuarded(toLayoutAction, &QAction::triggered, this, [this] { bringLayoutForward(); });

    buildToolsMenu();
    aboutAction = menuBar()->addAction("About");
    aboutAction->setObjectName("About1");
    hm::connectGuarded(aboutAction, &QAction::triggered, this, [this] { toggleAbout(); });

    helpTopicsMenu = menuBar()->addMenu("Help Topics");
    helpTopicsMenu->setObjectName("Whatthe1");
    struct Item {
        const char* name;
        const char* caption;
        int topic;
    };
    // Listed in menu order. The number is the topic given to showOptionsHelp, not a position:
    // "Getting Started" stands third but is topic 2.
    const Item items[] = {
        {"Compatibility1", "Compatibility", 5},
        {"WhatHollowmereDoes1", "What Hollowmere Does", 6},
        {"GettingStarted1", "Getting Started", 2},
        {"ChangingUnits1", "Changing Units", 3},
        {"FileNamingConvention1", "File Naming Convention", 7},
        {"TimeseriesFile", "Time series file format", 4},
        {"N4", "", 0},
        {"selfsustain", "Self sustainable house", 20},
        {"Providers", "Compare energy providers", 21},
    };
    for (const Item& item : items) {
        QAction* a = helpTopicsMenu->addAction(item.caption);
        a->setObjectName(item.name);
        if (item.topic == 0) continue;  // an item without caption or action
        // The handler keeps its own copy of the number, because the array is local and gone by the
        // time an entry is clicked.
        int topic = item.topic;
        hm::connectGuarded(a, &QAction::triggered, this, [this, topic] { showOptionsHelp(topic); });
    }
}

// Typing that cannot be settled keeps the user here. Passes false to showLayoutWindow, where
// bringLayoutForward passes true.
void MainWindow::showLayout() {
    if (!projectInfoPanel->settleTyping()) return;
    links_.showLayoutWindow(false);
}

// Goes through close(), so the button meets the same checks in closeEvent as the window's own
// close control and can be refused in the same way.
void MainWindow::endProgram() { close(); }

// Either refusal cancels the closing. The typing is asked about first, and if it is not settled
// the node editor is not asked to close at all.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever else is shown. The node editor
    // closes first (shown or hidden: it settles the typing left on its node), so that its own
    // close handling runs while the other windows are there.
    if (!projectInfoPanel->settleTyping() || !links_.closeNodeEditor()) {
        // A close event counts as accepted unless it is ignored, so returning without this would
        // still close the window.
        event->ignore();
        return;
    }
    // close() rather than hide(), so that each window's own close handling runs. This window is
    // left out because it is already closing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

// The typing is settled before the first panel is hidden, so a refusal leaves the screen
// unchanged. Callers must stop on false, or their panel would be shown along with those still
// standing.
bool MainWindow::hideMiddlePanels() {
    if (!projectInfoPanel->settleTyping()) return false;
    unitsPanel->hide();
    projectInfoPanel->hide();
    aboutPanel->hide();
    folderPanel->hide();
    folderChooserPanel->hide();
    return true;
}

void MainWindow::showFolderPanel() {
    if (!hideMiddlePanels()) return;
    // hideMiddlePanels does not cover this panel. It reaches to x 300, while the folder panels
    // start at x 150, so it could overlap them.
    timeStepPanel->hide();
    folderPanel->show();
    folderPanel->raise();
}

void MainWindow::closeFolderPanel() {
    // The chooser belongs to the folder panel and goes with it.
    folderChooserPanel->hide();
    // Back to the height it was built with, so the next opening does not show the line for the
    // picked folder.
    folderPanel->resize(folderPanel->width(), 120);
    folderPanel->hide();
}

void MainWindow::chooseProjectFolder() { openFolderChooser(1); }

void MainWindow::chooseRainFolder() { openFolderChooser(2); }

// Opens the one chooser shared by both folders. The tag, 1 for data or 2 for rain, is kept for
// acceptPickedFolder; nothing is changed in the project until then.
void MainWindow::openFolderChooser(int tag) {
    folderPanel->resize(folderPanel->width(), 185);
    folderChooserTarget = tag;
    // The list opens on the current folder, as a directory list does.
    QModelIndex here = folderModel->index(QDir::currentPath());
    if (here.isValid()) {
        // A change of the current entry also runs showPickedFolder, so the label follows the tree
        // without a call here.
        folderTree->setCurrentIndex(here);
        folderTree->scrollTo(here);
    }
    folderChooserPanel->show();
    folderChooserPanel->raise();
}

// Leaves the project's folders as they are and keeps the folder panel open.
void MainWindow::closeFolderChooser() {
    folderChooserPanel->hide();
    folderPanel->resize(folderPanel->width(), 120);
}

// Gives the tree's current folder or, when none is current, the folder the tree is rooted at, such
// as "/" at first. The label and Accept both use it, so the path shown is the path handed over.
std::string MainWindow::directoryListFolder() const {
    QModelIndex current = folderTree->currentIndex();
    QString path = current.isValid() ? folderModel->filePath(current)
                                     : folderModel->filePath(folderTree->rootIndex());
    return bytes(path);
}

void MainWindow::showPickedFolder() { pickedFolderLabel->setText(qs(directoryListFolder())); }

// Each early return comes before the chooser is hidden, so after a refused folder it stays open
// for another pick. The folder labels are not written here; showFolders does that on the project's
// signal.
void MainWindow::acceptPickedFolder() {
    // Without program_init.txt there is no program folder to save it into.
    if (!project_.programInitLoaded()) return;
    std::string folder = directoryListFolder();
    if (folder.empty()) return;
    if (folderChooserTarget == 1) {
        if (!project_.setDataFolder(folder)) return;
    } else if (folderChooserTarget == 2) {
        if (!project_.setRainFolder(folder)) return;
    } else {
        // Reached with the target still at 0, the value it has before the chooser is first opened.
        return;
    }
    folderChooserPanel->hide();
    folderPanel->resize(folderPanel->width(), 120);
}

// Builds the help file's path from the program folder and turns the topic number into the marker
// that is passed along with it.
void MainWindow::showOptionsHelp(int topic) {
    // The program folder is made current again.
    const std::string& program = project_.folders().program;
    // program_init.txt is read by its relative name, so the current folder matters to later reads.
    // Without a loaded file the program folder is not known to be set, and the current folder is
    // left alone.
    if (project_.programInitLoaded()) {
        std::error_code ec;
        // With the error code given, a folder that cannot be entered does not throw, and the help
        // is still asked for.
        std::filesystem::current_path(hm::toSlashes(program), ec);
    }
    std::filesystem::path file = hm::joinPath(program, "helpfiles/optionshelp.rtf");
    links_.showHelpTopic({file, "optionshelp.rtf", optionsHelpMarker(topic)});
}

}  // namespace hm::fe
