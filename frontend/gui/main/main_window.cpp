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
        p.setPen(QColor(192, 192, 192));
        p.drawText(QPoint(36, 110), title);
        p.setPen(QColor(0, 128, 128));
        p.drawText(QPoint(30, 104), title);
    }
};

}  // namespace

namespace hm::fe {

MainWindow::MainWindow(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("Form1");
    setWindowTitle("Hollowmere-E   Version 2025-06  (Jly 2025)");
    // White, with the designed 11-pixel "MS Sans Serif" (through its substitute) for
    // every control.
    setStyleSheet("#Form1 { background: white; } "
                  "QWidget { font-family: \"MS Sans Serif\"; font-size: 11px; }");

    auto* central = new TitleArea(this);
    central->setObjectName("ClientArea");
    central->setFixedSize(849, 550);
    setCentralWidget(central);

    Pimage = makePanel(central, "Pimage", QRect(0, 510, 849, 40));
    Lprojdir = makeLabel(Pimage, "Lprojdir", "File Folder -", QRect(8, 10, 520, 20));
    Bproject = makeButton(Pimage, "Bproject", "To Project Layout", QRect(560, 8, 130, 25));
    Bproject->setEnabled(false);
    BBhmclose = makeButton(Pimage, "BBhmclose", "End Hollowmere", QRect(704, 8, 130, 25));
    BBhmclose->setToolTip("Finish");
    BBmainhelp = makeButton(central, "BBmainhelp", "? Need some help ? ", QRect(20, 450, 160, 25));

    // The time-step panel is loaded with a project but not offered to the user.
    Ptimestep = makePanel(central, "Ptimestep", QRect(0, 220, 300, 150));
    Ptimestep->hide();
    buildTimeStepPanel();

    buildFolderPanel(central);
    buildProjectPanels(central);
    buildUnitsPanel(central);
    buildMenus();

    hm::connectGuarded(Bproject, &QPushButton::clicked, this, [this] { BprojectClick(); });
    hm::connectGuarded(BBhmclose, &QPushButton::clicked, this, [this] { BBhmcloseClick(); });
    hm::connectGuarded(BBmainhelp, &QPushButton::clicked, this, [this] { ShowOptionsHelp(1); });

    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(&project_, &Project::foldersChanged, this, [this] { showFolders(); });
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
    readProgramInit(true);

    // The help button stands higher on screens of more dots per inch.
    int dpi = 96;
    if (QScreen* s = screen()) dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    BBmainhelp->move(BBmainhelp->x(), mainHelpTop(dpi));
}

int MainWindow::mainHelpTop(int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return 435;
        case 144: return 420;
        case 168: return 405;
        default: return 450;
    }
}

bool MainWindow::readProgramInit(bool atStartUp) {
    if (!project_.loadProgramInit()) return false;
    if (atStartUp) Lprojdir->setText(qs("File Folder - " + project_.folders().data));
    BBchangeprojectdir->setEnabled(true);
    BBchangerainfolder->setEnabled(true);
    updateToolsMenu();
    return true;
}

void MainWindow::showFolders() {
    const ProgramFolders& f = project_.folders();
    Lprogloc->setText(qs(f.program));
    Ldataloc->setText(qs(f.data));
    Lrainloc->setText(qs(f.rain));
}

void MainWindow::buildFolderPanel(QWidget* central) {
    Paneldataloc = makePanel(central, "Paneldataloc", QRect(150, 40, 660, 120));
    Paneldataloc->hide();
    makeLabel(Paneldataloc, "Lproghead", "Program Folder", QRect(8, 8, 110, 20));
    Lprogloc = makeLabel(Paneldataloc, "Lprogloc", "none", QRect(120, 8, 390, 20));
    // Between the folder and the close button, as wide as its text needs.
    widenToText(makeLabel(Paneldataloc, "Lprogfixed", "(cannot be changed)", QRect(512, 8, 100, 20)));
    makeLabel(Paneldataloc, "Ldatahead", "Project Folder", QRect(8, 40, 110, 20));
    Ldataloc = makeLabel(Paneldataloc, "Ldataloc", "none", QRect(120, 40, 400, 20));
    BBchangeprojectdir = makeButton(Paneldataloc, "BBchangeprojectdir", "Change", QRect(530, 38, 70, 24));
    makeLabel(Paneldataloc, "Lrainhead", "Rain Data Folder", QRect(8, 72, 110, 20));
    Lrainloc = makeLabel(Paneldataloc, "Lrainloc", "as for program file", QRect(120, 72, 400, 20));
    BBchangerainfolder = makeButton(Paneldataloc, "BBchangerainfolder", "Change", QRect(530, 70, 70, 24));
    Bdatalocclose = makeButton(Paneldataloc, "Bdatalocclose", "X", QRect(632, 4, 22, 20));
    // Seen while the chooser is open: the folder picked in it.
    Ldatachange = makeLabel(Paneldataloc, "Ldatachange", "", QRect(8, 130, 640, 40));
    Ldatachange->setWordWrap(true);
    BBchangeprojectdir->setEnabled(false);
    BBchangerainfolder->setEnabled(false);

    PanelDir = makePanel(central, "PanelDir", QRect(150, 228, 660, 278));
    PanelDir->hide();
    makeLabel(PanelDir, "LDirhead", "Select the Folder where data is located", QRect(8, 6, 400, 20));
    makeLabel(PanelDir, "LDirhint", "double click on C: to open sub-folders", QRect(8, 26, 400, 18));
    DriveComboBox1 = new QComboBox(PanelDir);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DriveComboBox1->setGeometry(8, 48, 300, 24);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) DriveComboBox1->addItem(volume.rootPath());
    if (DriveComboBox1->findText("/") < 0) DriveComboBox1->insertItem(0, "/");
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findText("/"));

    DirectoryModel = new QFileSystemModel(this);
    DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    DirectoryModel->setRootPath("/");
    DirectoryListBox2 = new QTreeView(PanelDir);
    DirectoryListBox2->setObjectName("DirectoryListBox2");
    DirectoryListBox2->setModel(DirectoryModel);
    for (int c = 1; c < DirectoryModel->columnCount(); ++c) DirectoryListBox2->hideColumn(c);
    DirectoryListBox2->header()->hide();
    DirectoryListBox2->setRootIndex(DirectoryModel->index("/"));
    DirectoryListBox2->setGeometry(8, 78, 540, 192);
    Bchangedir = makeButton(PanelDir, "Bchangedir", "Accept Change", QRect(556, 200, 96, 28));
    Bpaneldirclose = makeButton(PanelDir, "Bpaneldirclose", "X", QRect(632, 4, 22, 20));

    hm::connectGuarded(Bdatalocclose, &QPushButton::clicked, this, [this] { BdataloccloseClick(); });
    hm::connectGuarded(BBchangeprojectdir, &QPushButton::clicked, this, [this] { BBchangeprojectdirClick(); });
    hm::connectGuarded(BBchangerainfolder, &QPushButton::clicked, this, [this] { BBchangerainfolderClick(); });
    hm::connectGuarded(Bpaneldirclose, &QPushButton::clicked, this, [this] { BpaneldircloseClick(); });
    hm::connectGuarded(Bchangedir, &QPushButton::clicked, this, [this] { BchangedirClick(); });
    hm::connectGuarded(DirectoryListBox2->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this] { DirectoryListBox2MouseDown(); });
    hm::connectGuarded(DriveComboBox1, &QComboBox::currentTextChanged, this, [this] {
        DirectoryListBox2->setRootIndex(DirectoryModel->index(DriveComboBox1->currentText()));
    });
}

void MainWindow::buildMenus() {
    Files1 = menuBar()->addMenu("&Files");
    Files1->setObjectName("Files1");
    NewProject1 = Files1->addAction("New Project");
    NewProject1->setObjectName("NewProject1");
    hm::connectGuarded(NewProject1, &QAction::triggered, this, [this] { NewProject1Click(); });
    ExistingProject1 = Files1->addAction("Existing Project");
    ExistingProject1->setObjectName("ExistingProject1");
    hm::connectGuarded(ExistingProject1, &QAction::triggered, this, [this] { ExistingProject1Click(); });
    ManageFileFolders1 = Files1->addAction("Manage File Folders");
    ManageFileFolders1->setObjectName("changeloc");
    hm::connectGuarded(ManageFileFolders1, &QAction::triggered, this, [this] { changelocClick(); });

    PD1 = menuBar()->addMenu("&Program setup");
    PD1->setObjectName("PD1");
    pbd1 = PD1->addAction("Project Information");
    pbd1->setObjectName("pbd1");
    hm::connectGuarded(pbd1, &QAction::triggered, this, [this] { pbd1Click(); });
    ChangeUnits1 = PD1->addAction("Change Units");
    ChangeUnits1->setObjectName("ChangeUnits1");
    hm::connectGuarded(ChangeUnits1, &QAction::triggered, this, [this] { ChangeUnits1Click(); });
    Adjusttimestep1 = PD1->addAction("Adjust Timestep");
    Adjusttimestep1->setObjectName("Adjusttimestep1");
    Adjusttimestep1->setVisible(false);
    PD1->setEnabled(false);

    TPL1 = menuBar()->addAction("Waiting");
    TPL1->setObjectName("TPL1");
    TPL1->setCheckable(true);
    TPL1->setChecked(true);
    TPL1->setShortcut(QKeySequence(Qt::Key_F9));
    TPL1->setEnabled(false);
    hm::connectGuarded(TPL1, &QAction::triggered, this, [this] { TPL1Click(); });

    buildToolsMenu();
    About1 = menuBar()->addAction("About");
    About1->setObjectName("About1");
    hm::connectGuarded(About1, &QAction::triggered, this, [this] { About1Click(); });

    Whatthe1 = menuBar()->addMenu("Help Topics");
    Whatthe1->setObjectName("Whatthe1");
    struct Item {
        const char* name;
        const char* caption;
        int topic;
    };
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
        QAction* a = Whatthe1->addAction(item.caption);
        a->setObjectName(item.name);
        if (item.topic == 0) continue;  // an item without caption or action
        int topic = item.topic;
        hm::connectGuarded(a, &QAction::triggered, this, [this, topic] { ShowOptionsHelp(topic); });
    }
}

void MainWindow::BprojectClick() { links_.showLayoutWindow(false); }

void MainWindow::BBhmcloseClick() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever else is shown. The node editor
    // closes first, so that its own close handling runs while the other windows are there.
    if (links_.nodeEditorShown() && !links_.closeNodeEditor()) {
        event->ignore();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void MainWindow::hideMiddlePanels() {
    Panelconver->hide();
    Ppbd->hide();
    Pabout->hide();
    Paneldataloc->hide();
    PanelDir->hide();
}

void MainWindow::changelocClick() {
    hideMiddlePanels();
    Ptimestep->hide();
    Paneldataloc->show();
    Paneldataloc->raise();
}

void MainWindow::BdataloccloseClick() {
    // The chooser belongs to the folder panel and goes with it.
    PanelDir->hide();
    Paneldataloc->resize(Paneldataloc->width(), 120);
    Paneldataloc->hide();
}

void MainWindow::BBchangeprojectdirClick() { openFolderChooser(1); }

void MainWindow::BBchangerainfolderClick() { openFolderChooser(2); }

void MainWindow::openFolderChooser(int tag) {
    Paneldataloc->resize(Paneldataloc->width(), 185);
    folderChooserTarget = tag;
    // The list opens on the current folder, as a directory list does.
    QModelIndex here = DirectoryModel->index(QDir::currentPath());
    if (here.isValid()) {
        DirectoryListBox2->setCurrentIndex(here);
        DirectoryListBox2->scrollTo(here);
    }
    PanelDir->show();
    PanelDir->raise();
}

void MainWindow::BpaneldircloseClick() {
    PanelDir->hide();
    Paneldataloc->resize(Paneldataloc->width(), 120);
}

std::string MainWindow::directoryListFolder() const {
    QModelIndex current = DirectoryListBox2->currentIndex();
    QString path = current.isValid() ? DirectoryModel->filePath(current)
                                     : DirectoryModel->filePath(DirectoryListBox2->rootIndex());
    return bytes(path);
}

void MainWindow::DirectoryListBox2MouseDown() { Ldatachange->setText(qs(directoryListFolder())); }

void MainWindow::BchangedirClick() {
    // Without program_init.txt there is no program folder to save it into.
    if (!project_.programInitLoaded()) return;
    std::string folder = directoryListFolder();
    if (folder.empty()) return;
    if (folderChooserTarget == 1) {
        if (!project_.setDataFolder(folder)) return;
    } else if (folderChooserTarget == 2) {
        if (!project_.setRainFolder(folder)) return;
    } else {
        return;
    }
    PanelDir->hide();
    Paneldataloc->resize(Paneldataloc->width(), 120);
}

void MainWindow::ShowOptionsHelp(int topic) {
    // The program folder is made current again.
    const std::string& program = project_.folders().program;
    if (project_.programInitLoaded()) {
        std::error_code ec;
        std::filesystem::current_path(hm::toSlashes(program), ec);
    }
    std::filesystem::path file = hm::joinPath(program, "helpfiles/optionshelp.rtf");
    links_.showHelpTopic({file, "optionshelp.rtf", optionsHelpMarker(topic)});
}

}  // namespace hm::fe
