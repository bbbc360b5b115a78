// The main window's project panel (choosing a new or an existing project), the project
// information panel (projectmeta.txt lines 0 to 4), the About panel and the menu-bar entry
// that brings the layout window forward.

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/window_links.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/project_info_panel.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/qt/fonts.h"
#include "platform/qt/handler_guard.h"

using hm::fe::bytes;
using hm::fe::makeButton;
using hm::fe::makeEdit;
using hm::fe::makeLabel;
using hm::fe::makePanel;
using hm::fe::qs;

namespace {

// Runs a handler when any mouse button is released over the watched widget.
class MouseUpFilter : public QObject {
public:
    MouseUpFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) hm::runGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

// Selects an edit's whole text each time it takes the focus. The selection is made once
// the focus event is handled, so that the mouse press that gave the focus does not undo it.
class SelectOnFocusFilter : public QObject {
public:
    explicit SelectOnFocusFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, edit_, [e = edit_] { e->selectAll(); });
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
};

}  // namespace

namespace hm::fe {

void MainWindow::buildProjectPanels(QWidget* central) {
    projectPanel = makePanel(central, "Pgetproject", QRect(0, 0, 233, 90));
    projectPanel->hide();
    projectPanelLabel = makeLabel(projectPanel, "Lproject", "Name of Existing Project", QRect(8, 6, 200, 18));
    projectNameEdit = makeEdit(projectPanel, "Project", "", QRect(8, 30, 185, 21));
    projectNameEdit->installEventFilter(new SelectOnFocusFilter(projectNameEdit));
    projectList = new QListWidget(projectPanel);
    projectList->setObjectName("LBprojectselect");
    projectList->setGeometry(8, 30, 217, 145);
    projectList->hide();
    acceptProjectButton = makeButton(projectPanel, "Bgetproject", "Accept", QRect(8, 64, 75, 22));
    projectHelpButton = makeButton(projectPanel, "BBprojecthelp", "?", QRect(200, 4, 25, 22));
    projectList->viewport()->installEventFilter(
        new MouseUpFilter(projectList, [this] { chooseListedProject(); }));
    hm::connectGuarded(acceptProjectButton, &QPushButton::clicked, this, [this] { acceptProject(); });
    hm::connectGuarded(projectHelpButton, &QPushButton::clicked, this, [this] { showProjectHelp(); });

    projectSelectedPanel = makePanel(central, "Pselected", QRect(560, 440, 270, 60));
    projectSelectedLabel = makeLabel(projectSelectedPanel, "PselectedCaption", "Waiting", QRect(8, 6, 254, 20));
    makeLabel(projectSelectedPanel, "Lclicklayout", "Click  ^^  To Layout", QRect(8, 32, 254, 20));
    projectSelectedPanel->hide();

    projectInfoPanel = new ProjectInfoPanel(central, project_);

    aboutPanel = makePanel(central, "Pabout", QRect(240, 0, 330, 170));
    aboutPanel->hide();
    QLabel* title = makeLabel(aboutPanel, "Labouttitle", "Hollowmere-e", QRect(12, 10, 280, 34));
    title->setFont(hm::designFont("Arial Rounded MT Bold", 20, false, true));
    makeLabel(aboutPanel, "Laboutversion", "Version 2025.6 June 2025", QRect(12, 50, 300, 18));
    QLabel* note = makeLabel(aboutPanel, "Laboutnote",
                             "Warning:  This version is not compatible with files from previous versions "
                             "of the model. A conversion routine will be available shortly",
                             QRect(12, 76, 306, 84));
    note->setWordWrap(true);
    aboutCloseButton = makeButton(aboutPanel, "Baboutclose", "X", QRect(304, 4, 22, 20));
    hm::connectGuarded(aboutCloseButton, &QPushButton::clicked, this, [this] { closeAbout(); });
}

void MainWindow::startNewProject() { startProjectChoice(0); }

void MainWindow::startExistingProject() { startProjectChoice(1); }

void MainWindow::startProjectChoice(int tag) {
    // Another project chosen or made would refill Project Information: its typing is settled.
    if (!projectInfoPanel->settleTyping()) return;
    const bool existing = tag == 1;
    projectPanelLabel->setText(existing ? "Select project" : "Input new project name");
    acceptProjectButton->move(acceptProjectButton->x(), existing ? 183 : 64);
    projectPanel->setGeometry(0, 0, projectPanel->width(), existing ? 210 : 90);
    projectPanelMode = tag;
    projectPanel->show();
    projectPanel->raise();
    timeStepPanel->move(timeStepPanel->x(), existing ? 220 : 100);
    projectList->clear();
    projectList->setVisible(existing);
    if (!existing) {
        // The name typed next replaces the one the box still holds.
        projectNameEdit->setFocus();
        projectNameEdit->selectAll();
    }

    projectSelectedPanel->hide();
    toLayoutAction->setText("Waiting");
    toLayoutAction->setEnabled(false);
    setupMenu->setEnabled(false);
    if (!readProgramInit(false)) return;
    if (!existing) return;

    // The data folder's visible sub-folders, in alphabetical order without regard to
    // case, leaving out the folders that are not projects.
    QDir dataDir(qs(hm::toSlashes(project_.folders().data)));
    const QFileInfoList folders =
        dataDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : folders) {
        const std::string name = bytes(f.fileName());
        if (f.isHidden() || hm::fe::isReservedFolderName(name)) continue;
        projectList->addItem(f.fileName());
    }
}

void MainWindow::chooseListedProject() {
    // The typing left on Project Information is the shown project's: settled before another
    // project is shown.
    if (!projectInfoPanel->settleTyping()) return;
    toLayoutAction->setEnabled(false);
    toLayoutAction->setText("Waiting");
    setupMenu->setEnabled(false);
    projectSelectedPanel->hide();
    toLayoutButton->setEnabled(false);
    timeStepPanel->hide();
    QListWidgetItem* item = projectList->currentItem();
    if (projectList->count() == 0 || !item || !item->isSelected()) return;

    const std::string name = bytes(item->text());
    projectNameEdit->setText(item->text());
    if (!project_.choose(name, hm::joinPath(project_.folders().data, name).string())) return;
    hideMiddlePanels();
    projectInfoPanel->showInFront();
}

void MainWindow::showProjectHelp() { showOptionsHelp(31); }

void MainWindow::showProjectInfo() {
    // The panel shown again keeps what is typed on it.
    if (projectInfoPanel->isVisible()) {
        projectInfoPanel->raise();
        return;
    }
    if (!hideMiddlePanels()) return;
    projectInfoPanel->showInFront();
}

void MainWindow::toggleAbout() {
    const bool show = aboutPanel->isHidden();
    if (!hideMiddlePanels()) return;
    aboutPanel->move(240, 0);
    aboutPanel->setVisible(show);
    if (show) aboutPanel->raise();
}

void MainWindow::closeAbout() { aboutPanel->hide(); }

void MainWindow::bringLayoutForward() {
    if (!projectInfoPanel->settleTyping()) return;
    links_.showLayoutWindow(true);
}

}  // namespace hm::fe
