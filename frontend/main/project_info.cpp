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

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frontend/layout/layout_window.h"
#include "frontend/main/form_controls.h"
#include "frontend/main/globals.h"
#include "frontend/main/main_window.h"
#include "frontend/main/project_open.h"
#include "frontend/main/qt_text.h"
#include "frontend/output/output_window.h"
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
    // The parent owns the filter, so giving it the watched list as parent keeps it alive exactly
    // as long as that list. The handler is held by value and may run many times.
    MouseUpFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    // The handler runs before the watched widget sees the release. The event is then passed to the
    // base class, which does not consume it, so the list still does its own mouse handling. The
    // list makes its selection on the press, so the handler already finds the new current item.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) hm::runGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// Creates the four panels hidden; the click handlers below show them. The name edit and the
// project list start at the same place, (8, 30), in Pgetproject, and startProjectChoice shows or
// hides the list over the edit according to the tag.
void TForm1::buildProjectPanels(QWidget* central) {
    Pgetproject = makePanel(central, "Pgetproject", QRect(0, 0, 233, 90));
    Pgetproject->hide();
    Lproject = makeLabel(Pgetproject, "Lproject", "Name of Existing Project", QRect(8, 6, 200, 18));
    Project = makeEdit(Pgetproject, "Project", "", QRect(8, 30, 185, 21));
    LBprojectselect = new QListWidget(Pgetproject);
    LBprojectselect->setObjectName("LBprojectselect");
    LBprojectselect->setGeometry(8, 30, 217, 145);
    LBprojectselect->hide();
    Bgetproject = makeButton(Pgetproject, "Bgetproject", "Accept", QRect(8, 64, 75, 22));
    BBprojecthelp = makeButton(Pgetproject, "BBprojecthelp", "?", QRect(200, 4, 25, 22));
    // An item view receives its mouse events on its viewport, so a filter on the list widget
    // itself would miss the releases over the items.
    LBprojectselect->viewport()->installEventFilter(
        new MouseUpFilter(LBprojectselect, [this] { LBprojectselectMouseUp(); }));
    hm::connectGuarded(Bgetproject, &QPushButton::clicked, this, [this] { BgetprojectClick(); });
    hm::connectGuarded(BBprojecthelp, &QPushButton::clicked, this, [this] { BBprojecthelpClick(); });

    Pselected = makePanel(central, "Pselected", QRect(560, 440, 270, 60));
    PselectedCaption = makeLabel(Pselected, "PselectedCaption", "Waiting", QRect(8, 6, 254, 20));
    makeLabel(Pselected, "Lclicklayout", "Click  ^^  To Layout", QRect(8, 32, 254, 20));
    Pselected->hide();

    Ppbd = makePanel(central, "Ppbd", QRect(240, 0, 257, 225));
    Ppbd->hide();
    makeLabel(Ppbd, "Lpbdhead", "Project Information", QRect(8, 6, 180, 18));
    PIhide = makeButton(Ppbd, "PIhide", "X", QRect(230, 4, 22, 20));
    makeLabel(Ppbd, "Lpbdname", "Name of Project", QRect(8, 30, 240, 16));
    Epbdname = makeEdit(Ppbd, "Epbdname", "Hollowmere", QRect(8, 46, 240, 21));
    Epbd1 = makeEdit(Ppbd, "Epbd1", "Line 1", QRect(8, 72, 240, 21));
    Epbd2 = makeEdit(Ppbd, "Epbd2", "Line 2", QRect(8, 98, 240, 21));
    makeLabel(Ppbd, "Lpbdrf", "Set rainfall gauge", QRect(8, 126, 110, 16));
    Epbdrf = makeEdit(Ppbd, "Epbdrf", "adel.rai", QRect(120, 124, 128, 21));
    makeLabel(Ppbd, "Lpbdevp", "Set Evaporation", QRect(8, 152, 110, 16));
    Epbdevp = makeEdit(Ppbd, "Epbdevp", "adel.evp", QRect(120, 150, 128, 21));
    Bpbdaccept = makeButton(Ppbd, "Bpbdaccept", "Accept Changes", QRect(8, 190, 110, 25));
    hm::connectGuarded(Bpbdaccept, &QPushButton::clicked, this, [this] { BpbdacceptClick(); });
    hm::connectGuarded(PIhide, &QPushButton::clicked, this, [this] { PIhideClick(); });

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

void TForm1::NewProject1Click() { startProjectChoice(0); }

void TForm1::ExistingProject1Click() { startProjectChoice(1); }

// Prepares the project panel for typing a name (tag 0) or choosing from the list (tag 1), and
// withdraws the entries that need an open project. The tag is kept in PgetprojectTag because both
// choices share one Accept button.
void TForm1::startProjectChoice(int tag) {
    const bool existing = tag == 1;
    Lproject->setText(existing ? "Select project" : "Input new project name");
    // The button must clear the list when it is shown: the list ends at 30 + 145 = 175, so the
    // button goes to 183 and ends at 205, inside the panel height of 210. Without the list, 64 +
    // 22 = 86 fits in 90.
    Bgetproject->move(Bgetproject->x(), existing ? 183 : 64);
    Pgetproject->setGeometry(0, 0, Pgetproject->width(), existing ? 210 : 90);
    PgetprojectTag = tag;
    Pgetproject->show();
    Pgetproject->raise();
    // The top is ten more than the height just given to the project panel: 220 against 210, or 100
    // against 90.
    Ptimestep->move(Ptimestep->x(), existing ? 220 : 100);
    LBprojectselect->clear();
    LBprojectselect->setVisible(existing);
    if (!existing) Project->setFocus();

    // Done before program_init.txt is read, so that a failed read also leaves the layout entry and
    // the project menu disabled.
    Pselected->hide();
    TPL1->setText("Waiting");
    TPL1->setEnabled(false);
    PD1->setEnabled(false);
    // Reading the file again takes its folders afresh before DataFolder is listed. If that fails,
    // the list stays empty, as it was cleared above.
    if (!readProgramInit(false)) return;
    if (!existing) return;

    // The data folder's visible sub-folders, in alphabetical order without regard to
    // case, leaving out the folders that are not projects.
    QDir dataDir(qs(hm::toSlashes(DataFolder)));
    const QFileInfoList folders =
        dataDir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : folders) {
        const std::string name = bytes(f.fileName());
        if (f.isHidden() || hm::fe::isReservedFolderName(name)) continue;
        LBprojectselect->addItem(f.fileName());
    }
}

// Loads the clicked project's projectmeta.txt into LBmeta and shows it for editing. The commands
// for an open project are disabled first, so every early return leaves them disabled.
void TForm1::LBprojectselectMouseUp() {
    TPL1->setEnabled(false);
    TPL1->setText("Waiting");
    PD1->setEnabled(false);
    Pselected->hide();
    Bproject->setEnabled(false);
    Ptimestep->hide();
    QListWidgetItem* item = LBprojectselect->currentItem();
    // A release can also come with an empty list or with no item selected; the project paths and
    // LBmeta then keep their earlier values.
    if (LBprojectselect->count() == 0 || !item || !item->isSelected()) return;

    Project->setText(item->text());
    ProjectFolder = hm::joinPath(DataFolder, bytes(item->text())).string();
    ProjectMetaPath = hm::joinPath(ProjectFolder, "projectmeta.txt").string();
    LBmeta.clear();
    if (!LBmeta.load(ProjectMetaPath)) {
        hm::showMessage("Cant open - " + ProjectMetaPath);
        return;
    }
    if (LBmeta.size() < 5) {
        hm::showMessage("projectmeta.txt has " + std::to_string(LBmeta.size()) +
                        " lines, 5 are needed - " + ProjectMetaPath);
        return;
    }
    Epbdname->setText(qs(LBmeta.at(0)));
    Epbd1->setText(qs(LBmeta.at(1)));
    Epbd2->setText(qs(LBmeta.at(2)));
    Epbdrf->setText(qs(LBmeta.at(3)));
    Epbdevp->setText(qs(LBmeta.at(4)));

    if (LBmeta.size() >= 20) {
        std::string_view selector = LBmeta.at(15);
        if (!selector.empty() && hm::IsFieldSeparator(selector.back())) selector.remove_suffix(1);
        std::int32_t n = hm::strToInt(selector);  // a refused text is reported by the guard
        if (n < 1 || n > 5) n = 1;
        const auto i = static_cast<std::size_t>(n - 1);
        // The output window's button saves line 15 when it becomes checked; the layout's
        // mark only moves.
        if (runprogram) runprogram->RBpreset[i]->setChecked(true);
        if (SpaceForm) SpaceForm->RBselect[i]->setChecked(true);
    }

    Ppbd->setGeometry(240, 0, 257, 225);
    Ppbd->show();
    Ppbd->raise();
    Panelconver->hide();
    Paneldataloc->hide();
    Pabout->hide();
}

void TForm1::BBprojecthelpClick() { ShowOptionsHelp(31); }

// Writes the five edits back to projectmeta.txt. The whole of LBmeta is saved, so the lines from 5
// onwards are kept as loaded.
void TForm1::BpbdacceptClick() {
    if (ProjectMetaPath.empty()) {
        hm::showMessage("No project is open - the project information is not saved");
        return;
    }
    if (LBmeta.size() < 5) {
        hm::showMessage("Cant save project information - projectmeta.txt has " +
                        std::to_string(LBmeta.size()) + " lines - " + ProjectMetaPath);
        return;
    }
    // The order is that of the file's lines and must match the order in which
    // LBprojectselectMouseUp fills the edits.
    const QLineEdit* edits[] = {Epbdname, Epbd1, Epbd2, Epbdrf, Epbdevp};
    for (std::size_t i = 0; i < 5; ++i) LBmeta.at(i) = bytes(edits[i]->text());
    if (!LBmeta.save(ProjectMetaPath)) {
        hm::showMessage("Cant save - " + ProjectMetaPath);
        return;
    }
    // The layout window's default rain and evaporation texts follow only after a successful save.
    // After a failed one they are unchanged and the panel stays open, though LBmeta already holds
    // the new texts.
    if (SpaceForm) {
        SpaceForm->Edefaultrain->setText(qs(LBmeta.at(3)));
        SpaceForm->Edefaultevap->setText(qs(LBmeta.at(4)));
    }
    Ppbd->hide();
}

// Shows the panel without filling it again from LBmeta, so text typed earlier but not accepted is
// still in the edits.
void TForm1::pbd1Click() {
    Ppbd->setGeometry(240, 0, 257, 225);
    Ppbd->show();
    Ppbd->raise();
    Panelconver->hide();
    Paneldataloc->hide();
    Pabout->hide();
}

void TForm1::PIhideClick() { Ppbd->hide(); }

void TForm1::About1Click() {
    Panelconver->hide();
    Paneldataloc->hide();
    Ppbd->hide();
    Pabout->move(240, 0);
    // Works as a toggle: a hidden panel is shown and a shown one is hidden. isHidden tells only
    // whether the panel itself was hidden, whatever the state of its parent.
    Pabout->setVisible(Pabout->isHidden());
    if (!Pabout->isHidden()) Pabout->raise();
}

void TForm1::BaboutcloseClick() { Pabout->hide(); }

// Does nothing until the layout window exists. Showing alone would not bring an already visible
// window forward, hence the raise and the activation.
void TForm1::TPL1Click() {
    if (!SpaceForm) return;
    SpaceForm->show();
    SpaceForm->raise();
    SpaceForm->activateWindow();
}
