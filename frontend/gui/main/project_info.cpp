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
    Pgetproject = makePanel(central, "Pgetproject", QRect(0, 0, 233, 90));
    Pgetproject->hide();
    Lproject = makeLabel(Pgetproject, "Lproject", "Name of Existing Project", QRect(8, 6, 200, 18));
    ProjectEdit = makeEdit(Pgetproject, "Project", "", QRect(8, 30, 185, 21));
    ProjectEdit->installEventFilter(new SelectOnFocusFilter(ProjectEdit));
    LBprojectselect = new QListWidget(Pgetproject);
    LBprojectselect->setObjectName("LBprojectselect");
    LBprojectselect->setGeometry(8, 30, 217, 145);
    LBprojectselect->hide();
    Bgetproject = makeButton(Pgetproject, "Bgetproject", "Accept", QRect(8, 64, 75, 22));
    BBprojecthelp = makeButton(Pgetproject, "BBprojecthelp", "?", QRect(200, 4, 25, 22));
    LBprojectselect->viewport()->installEventFilter(
        new MouseUpFilter(LBprojectselect, [this] { LBprojectselectMouseUp(); }));
    hm::connectGuarded(Bgetproject, &QPushButton::clicked, this, [this] { BgetprojectClick(); });
    hm::connectGuarded(BBprojecthelp, &QPushButton::clicked, this, [this] { BBprojecthelpClick(); });

    Pselected = makePanel(central, "Pselected", QRect(560, 440, 270, 60));
    PselectedCaption = makeLabel(Pselected, "PselectedCaption", "Waiting", QRect(8, 6, 254, 20));
    makeLabel(Pselected, "Lclicklayout", "Click  ^^  To Layout", QRect(8, 32, 254, 20));
    Pselected->hide();

    Ppbd = new ProjectInfoPanel(central, project_);
    hm::connectGuarded(&project_, &Project::chosen, this, [this] { Ppbd->showSettings(); });

    Pabout = makePanel(central, "Pabout", QRect(240, 0, 330, 170));
    Pabout->hide();
    QLabel* title = makeLabel(Pabout, "Labouttitle", "Hollowmere-e", QRect(12, 10, 280, 34));
    title->setFont(hm::designFont("Arial Rounded MT Bold", 20, false, true));
    makeLabel(Pabout, "Laboutversion", "Version 2025.6 June 2025", QRect(12, 50, 300, 18));
    QLabel* note = makeLabel(Pabout, "Laboutnote",
                             "Warning:  This version is not compatible with files from previous versions "
                             "of the model. A conversion routine will be available shortly",
                             QRect(12, 76, 306, 84));
    note->setWordWrap(true);
    Baboutclose = makeButton(Pabout, "Baboutclose", "X", QRect(304, 4, 22, 20));
    hm::connectGuarded(Baboutclose, &QPushButton::clicked, this, [this] { BaboutcloseClick(); });
}

void MainWindow::NewProject1Click() { startProjectChoice(0); }

void MainWindow::ExistingProject1Click() { startProjectChoice(1); }

void MainWindow::startProjectChoice(int tag) {
    const bool existing = tag == 1;
    Lproject->setText(existing ? "Select project" : "Input new project name");
    Bgetproject->move(Bgetproject->x(), existing ? 183 : 64);
    Pgetproject->setGeometry(0, 0, Pgetproject->width(), existing ? 210 : 90);
    projectPanelMode = tag;
    Pgetproject->show();
    Pgetproject->raise();
    Ptimestep->move(Ptimestep->x(), existing ? 220 : 100);
    LBprojectselect->clear();
    LBprojectselect->setVisible(existing);
    if (!existing) {
        // The name typed next replaces the one the box still holds.
        ProjectEdit->setFocus();
        ProjectEdit->selectAll();
    }

    Pselected->hide();
    TPL1->setText("Waiting");
    TPL1->setEnabled(false);
    PD1->setEnabled(false);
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
        LBprojectselect->addItem(f.fileName());
    }
}

void MainWindow::LBprojectselectMouseUp() {
    TPL1->setEnabled(false);
    TPL1->setText("Waiting");
    PD1->setEnabled(false);
    Pselected->hide();
    Bproject->setEnabled(false);
    Ptimestep->hide();
    QListWidgetItem* item = LBprojectselect->currentItem();
    if (LBprojectselect->count() == 0 || !item || !item->isSelected()) return;

    const std::string name = bytes(item->text());
    ProjectEdit->setText(item->text());
    if (!project_.choose(name, hm::joinPath(project_.folders().data, name).string())) return;
    hideMiddlePanels();
    Ppbd->showInFront();
}

void MainWindow::BBprojecthelpClick() { ShowOptionsHelp(31); }

void MainWindow::pbd1Click() {
    hideMiddlePanels();
    Ppbd->showInFront();
}

void MainWindow::About1Click() {
    const bool show = Pabout->isHidden();
    hideMiddlePanels();
    Pabout->move(240, 0);
    Pabout->setVisible(show);
    if (show) Pabout->raise();
}

void MainWindow::BaboutcloseClick() { Pabout->hide(); }

void MainWindow::TPL1Click() {
    links_.showLayoutWindow(true);
}

}  // namespace hm::fe
