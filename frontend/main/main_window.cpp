/*
 * Builds the fixed-size main window and runs its folder settings, menus and help requests. The
 * constructor makes the panels first, then readProgramInit fills the folder labels and members
 * from program_init.txt and makes the program folder current. To change a folder, a Change button
 * records in PanelDirTag which one is meant, the tree's current entry supplies the path, and
 * BchangedirClick stores it in ProgramInitList and saves the list. Panels lie over one another on
 * the central area and are shown, hidden or raised as needed. The layout and help windows are
 * reached through their global pointers.
 */
#include "frontend/main/main_window.h"

#include <QAction>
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

#include "frontend/main/form_controls.h"
#include "frontend/main/globals.h"
#include "frontend/main/help_topics.h"
#include "frontend/main/help_window.h"
#include "frontend/main/qt_text.h"
#include "frontend/layout/layout_window.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/fonts.h"
#include "platform/qt/handler_guard.h"

using hm::fe::bytes;
using hm::fe::makeButton;
using hm::fe::makeLabel;
using hm::fe::makePanel;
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
        // The silver copy lies 6 pixels right of and below the teal one, and must be drawn first
        // so that the teal letters cover it.
        p.setPen(QColor(192, 192, 192));
        p.drawText(QPoint(36, 110), title);
        p.setPen(QColor(0, 128, 128));
        p.drawText(QPoint(30, 104), title);
    }
};

}  // namespace

TForm1::TForm1() {
    setObjectName("Form1");
    setWindowTitle("Hollowmere-E   Version 2025-06  (Jly 2025)");
    // White, with the designed 11-pixel "MS Sans Serif" (through its substitute) for
    // every control.
    setStyleSheet("TForm1 { background: white; } "
                  "QWidget { font-family: \"MS Sans Serif\"; font-size: 11px; }");

    // Widgets are created with a parent, which deletes them, so the members that point to them own
    // nothing.
    auto* central = new TitleArea(this);
    central->setObjectName("ClientArea");
    central->setFixedSize(849, 550);
    setCentralWidget(central);

    // The bar fills the bottom of the client area: top 510 plus height 40 is the 550 fixed above.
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

    // The window takes the size its layout asks for, here driven by the fixed central area, and
    // the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow buildFolderPanel, whose labels it fills and whose Change buttons it enables. The
    // result is not needed: after a failure the user has seen a message and the window opens with
    // those buttons still disabled.
    readProgramInit(true);

    // The help button stands higher on screens of more dots per inch.
    int dpi = 96;
    // Adding 0.5 rounds to the nearest whole number, so 143.7 becomes 144 and matches a case in
    // mainHelpTop. Without a screen the 96 stands and the button keeps its top of 450.
    if (QScreen* s = screen()) dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    BBmainhelp->move(BBmainhelp->x(), mainHelpTop(dpi));
}

// Each listed step of 24 dots per inch lifts the button by 15 pixels. Only exact matches count:
// 192, for example, falls back to 450.
int TForm1::mainHelpTop(int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return 435;
        case 144: return 420;
        case 168: return 405;
        default: return 450;
    }
}

bool TForm1::readProgramInit(bool atStartUp) {
    // Taken before the current folder changes, so the messages name the place where the file was
    // really sought.
    const std::filesystem::path start = std::filesystem::absolute("program_init.txt");
    if (!ProgramInitList.load("program_init.txt")) {
        hm::showMessage("Cant open - " + start.string());
        return false;
    }
    if (ProgramInitList.size() < 3) {
        hm::showMessage("program_init.txt needs the program, data and rain-data folders - " +
                        start.string());
        return false;
    }
    Lprogloc->setText(qs(ProgramInitList.at(0)));
    ProgramFolder = bytes(Lprogloc->text());
    std::error_code ec;
    // With an error code a missing folder is reported by the message below instead of an
    // exception. From here on, relative paths start at the program folder.
    std::filesystem::current_path(hm::toSlashes(ProgramFolder), ec);
    if (ec) {
        hm::showMessage("Cant open - " + ProgramFolder);
        return false;
    }
    // Folder changes are saved to this path inside the program folder, which need not be the file
    // just read if the program was started elsewhere.
    ProgramInitPath = hm::joinPath(ProgramFolder, "program_init.txt").string();
    LaunchFolder = bytes(Lprogloc->text());
    Ldataloc->setText(qs(ProgramInitList.at(1)));
    Lrainloc->setText(qs(ProgramInitList.at(2)));
    DataFolder = ProgramInitList.at(1);
    RainFolder = ProgramInitList.at(2);
    // A later reading leaves this label alone, so it keeps what it showed before.
    if (atStartUp) Lprojdir->setText("File Folder - " + Ldataloc->text());
    ProgramInitLoaded = true;
    BBchangeprojectdir->setEnabled(true);
    BBchangerainfolder->setEnabled(true);
    return true;
}

// Builds two panels: the list of the three folders, and below it the chooser opened by either
// Change button. Both start hidden, and the Change buttons stay disabled until readProgramInit has
// succeeded.
void TForm1::buildFolderPanel(QWidget* central) {
    Paneldataloc = makePanel(central, "Paneldataloc", QRect(150, 40, 660, 120));
    Paneldataloc->hide();
    makeLabel(Paneldataloc, "Lproghead", "Program Folder", QRect(8, 8, 110, 20));
    Lprogloc = makeLabel(Paneldataloc, "Lprogloc", "none", QRect(120, 8, 400, 20));
    makeLabel(Paneldataloc, "Lprogfixed", "(cannot be changed)", QRect(530, 8, 100, 20));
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

    // The top of 228 clears the folder panel at its open height, which ends at 40 + 185 = 225.
    PanelDir = makePanel(central, "PanelDir", QRect(150, 228, 660, 278));
    PanelDir->hide();
    makeLabel(PanelDir, "LDirhead", "Select the Folder where data is located", QRect(8, 6, 400, 20));
    makeLabel(PanelDir, "LDirhint", "double click on C: to open sub-folders", QRect(8, 26, 400, 18));
    DriveComboBox1 = new QComboBox(PanelDir);
    DriveComboBox1->setObjectName("DriveComboBox1");
    DriveComboBox1->setGeometry(8, 48, 300, 24);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) DriveComboBox1->addItem(volume.rootPath());
    // Makes sure "/" is in the list, so the search on the next line finds an entry to select.
    if (DriveComboBox1->findText("/") < 0) DriveComboBox1->insertItem(0, "/");
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findText("/"));

    DirectoryModel = new QFileSystemModel(this);
    // Only folders are listed, hidden ones included, without the "." and ".." entries.
    DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The model reads nothing from the disk until it has a root path.
    DirectoryModel->setRootPath("/");
    DirectoryListBox2 = new QTreeView(PanelDir);
    DirectoryListBox2->setObjectName("DirectoryListBox2");
    DirectoryListBox2->setModel(DirectoryModel);
    // Column 0 holds the folder names; the size, type and date columns after it are not wanted
    // here.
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
    // The selection model exists only once setModel has run, so this connection must come after
    // it. It follows the current entry, so moving with the keys updates the label as well as
    // clicking.
    hm::connectGuarded(DirectoryListBox2->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this] { DirectoryListBox2MouseDown(); });
    // Connected after the first entry is selected above, so filling the list does not trigger it.
    // It moves the tree's visible root to the chosen volume, while the model itself stays rooted
    // at "/".
    hm::connectGuarded(DriveComboBox1, &QComboBox::currentTextChanged, this, [this] {
        DirectoryListBox2->setRootIndex(DirectoryModel->index(DriveComboBox1->currentText()));
    });
}

void TForm1::buildMenus() {
    Files1 = menuBar()->addMenu("&Files");
    Files1->setObjectName("Files1");
    NewProject1 = Files1->addAction("New Project");
    NewProject1->setObjectName("NewProject1");
    hm::connectGuarded(NewProject1, &QAction::triggered, this, [this] { NewProject1Click(); });
    ExistingProject1 = Files1->addAction("Existing Project");
    ExistingProject1->setObjectName("ExistingProject1");
    hm::connectGuarded(ExistingProject1, &QAction::triggered, this, [this] { ExistingProject1Click(); });
    ManageFileFolders1 = Files1->addAction("Manage File Folders");
    // The object name differs from the member's name; a lookup by name must use "changeloc".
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
    // The whole menu starts disabled, like the project button and the TPL1 entry, because no
    // project is open yet.
    PD1->setEnabled(false);

    TPL1 = menuBar()->addAction("Waiting");
    TPL1->setObjectName("TPL1");
    TPL1->setCheckable(true);
    TPL1->setChecked(true);
    // F9 does nothing while the action is disabled. When it does fire, Qt has already flipped the
    // check mark before TPL1Click runs.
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
    // The topic number is all that tells these entries apart when clicked; ShowOptionsHelp turns
    // it into a marker in the help file.
    for (const Item& item : items) {
        QAction* a = Whatthe1->addAction(item.caption);
        a->setObjectName(item.name);
        if (item.topic == 0) continue;  // an item without caption or action
        // Copied so that the lambda can hold it by value: the items array is gone by the time the
        // user clicks.
        int topic = item.topic;
        hm::connectGuarded(a, &QAction::triggered, this, [this, topic] { ShowOptionsHelp(topic); });
    }
}

void TForm1::BprojectClick() {
    // The pointer is null while no layout window exists, and the click then does nothing.
    if (SpaceForm) SpaceForm->show();
}

void TForm1::BBhmcloseClick() { close(); }

// The other panels are hidden first because they share the same area; raise then puts this one
// above its siblings.
void TForm1::changelocClick() {
    Panelconver->hide();
    Ppbd->hide();
    Pabout->hide();
    Ptimestep->hide();
    PanelDir->hide();
    Paneldataloc->show();
    Paneldataloc->raise();
}

void TForm1::BdataloccloseClick() { Paneldataloc->hide(); }

void TForm1::BBchangeprojectdirClick() { openFolderChooser(1); }

void TForm1::BBchangerainfolderClick() { openFolderChooser(2); }

// The tag says which folder is being chosen, 1 for the project and 2 for the rain data.
// BchangedirClick reads it later, so it must be set before the chooser is shown.
void TForm1::openFolderChooser(int tag) {
    Paneldataloc->resize(Paneldataloc->width(), 185);
    PanelDirTag = tag;
    // The list opens on the current folder, as a directory list does.
    QModelIndex here = DirectoryModel->index(QDir::currentPath());
    if (here.isValid()) {
        // This also makes the current folder the choice: Accept Change pressed at once takes it.
        // If the entry changes, the connected handler shows its path in Ldatachange.
        DirectoryListBox2->setCurrentIndex(here);
        DirectoryListBox2->scrollTo(here);
    }
    PanelDir->show();
    PanelDir->raise();
}

// Closes without storing anything; the height of 120 covers the Ldatachange label again.
void TForm1::BpaneldircloseClick() {
    PanelDir->hide();
    Paneldataloc->resize(Paneldataloc->width(), 120);
}

// With no current entry the tree's root counts as the choice, such as "/" or the volume picked in
// the drive list.
std::string TForm1::directoryListFolder() const {
    QModelIndex current = DirectoryListBox2->currentIndex();
    QString path = current.isValid() ? DirectoryModel->filePath(current)
                                     : DirectoryModel->filePath(DirectoryListBox2->rootIndex());
    return bytes(path);
}

void TForm1::DirectoryListBox2MouseDown() { Ldatachange->setText(qs(directoryListFolder())); }

void TForm1::BchangedirClick() {
    // Without program_init.txt there is no program folder to save it into.
    if (!ProgramInitLoaded) return;
    std::string folder = directoryListFolder();
    if (folder.empty()) return;
    if (PanelDirTag == 1) {
        ProgramInitList.at(1) = folder;
        DataFolder = folder;
        Ldataloc->setText(qs(folder));
    } else if (PanelDirTag == 2) {
        ProgramInitList.at(2) = folder;
        RainFolder = folder;
        Lrainloc->setText(qs(folder));
    } else {
        return;
    }
    // A failed save is only reported. The new folder is already in use and stays so for this run,
    // and the chooser closes either way.
    if (!ProgramInitList.save(ProgramInitPath)) hm::showMessage("Cant save - " + ProgramInitPath);
    PanelDir->hide();
    Paneldataloc->resize(Paneldataloc->width(), 120);
}

// Shows the help window with one topic of the options help. Both editors are cleared first, so no
// text of an earlier topic remains. HelpForm must already be set.
void TForm1::ShowOptionsHelp(int topic) {
    THelpForm& help = *HelpForm;
    help.show();
    help.Editor->clear();
    help.RichEdit1->clear();
    // The program folder is taken anew from its label and made current again.
    if (ProgramInitLoaded) {
        ProgramFolder = bytes(Lprogloc->text());
        std::error_code ec;
        // A failure is ignored here, since the help file's path below is built from ProgramFolder
        // and not from the current folder.
        std::filesystem::current_path(hm::toSlashes(ProgramFolder), ec);
    }
    // A program folder of "/opt/hm" gives "/opt/hm/helpfiles/optionshelp.rtf".
    std::filesystem::path file = hm::joinPath(ProgramFolder, "helpfiles/optionshelp.rtf");
    hm::fe::showHelpTopic(help, file, "optionshelp.rtf", hm::fe::optionsHelpMarker(topic));
}
