#include "frontend/gui/editor/town_set_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <optional>

#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_sets.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

TownSetPanel::TownSetPanel(NodeEditor& editor, TownPage& town)
    : EditorPage(editor, "Panelsetsave", 217, 177), town_(town) {
    setFrameShadow(QFrame::Sunken);
    setStyleSheet("#Panelsetsave { background: #FFFFE0; }");
    BBshowss = button("BBshowss", "Save or load a set", QRect(0, 0, 100, 17), [this] { BBshowssClick(); });
    Bhidess = button("Bhidess", "X", QRect(196, 4, 15, 15), [this] { BhidessClick(); });
    BBsavethistype = button("BBsavethistype", "Save set", QRect(4, 8, 61, 17), [this] { BBsavethistypeClick(); });
    BBloadanother = button("BBloadanother", "Load set", QRect(4, 28, 61, 17), [this] { BBloadanotherClick(); });
    // The name row after the buttons as wide as their captions: "twn2_" and the name's edit.
    const int buttons = std::max({61, BBsavethistype->sizeHint().width(), BBloadanother->sizeHint().width()});
    for (QPushButton* b : {BBsavethistype, BBloadanother}) b->resize(buttons, b->height());
    Lnodetype = label("Lnodetype", "twn2_", QRect(std::max(68, 4 + buttons + 3), 28, 31, 14));
    Lnodetype->resize(std::max(31, Lnodetype->sizeHint().width()), 14);
    const int nameX = std::max(100, Lnodetype->x() + Lnodetype->width() + 1);
    Efiledat = edit("Efiledat", "base", QRect(nameX, 24, std::min(100, 213 - nameX), 22));
    Efiledat->setMaxLength(32);
    auto* avail = label("Label71", "Available sets", QRect(24, 64, 90, 28));
    avail->setWordWrap(true);
    LBsets = new QListWidget(this);
    LBsets->setObjectName("LBsets");
    LBsets->setGeometry(120, 48, 90, 59);
    connectGuarded(LBsets, &QListWidget::itemClicked, this, [this] { LBsetsMouseUp(); });
    Pconfirm = new QFrame(this);
    Pconfirm->setObjectName("Pconfirm");
    Pconfirm->setGeometry(13, 113, 190, 58);
    Pconfirm->setFrameShape(QFrame::Panel);
    Lconfirm = new QLabel(Pconfirm);
    Lconfirm->setObjectName("Lconfirm");
    Lconfirm->setGeometry(8, 4, 176, 28);
    Lconfirm->setWordWrap(true);
    Lnofile = new QLabel("No file exists with this name", Pconfirm);
    Lnofile->setObjectName("Lnofile");
    Lnofile->setGeometry(8, 4, 176, 28);
    Lnofile->setWordWrap(true);
    Bhdeny = new QPushButton("No", Pconfirm);
    Bhdeny->setObjectName("Bhdeny");
    Bhdeny->setGeometry(16, 34, 49, 19);
    connectGuarded(Bhdeny, &QPushButton::clicked, this, [this] { BhdenyClick(); });
    Bhok = new QPushButton("OK", Pconfirm);
    Bhok->setObjectName("Bhok");
    Bhok->setGeometry(88, 34, 49, 19);
    connectGuarded(Bhok, &QPushButton::clicked, this, [this] { BhokClick(); });
    Pconfirm->hide();
}

void TownSetPanel::unfold() {
    resize(217, 177);
    BBshowss->hide();
    for (QWidget* w : unfoldedControls()) w->show();
}

std::vector<QWidget*> TownSetPanel::unfoldedControls() const {
    // The confirmation strip keeps its own state: it shows when a step asks.
    return {Bhidess, BBsavethistype, BBloadanother, Lnodetype, Efiledat, findChild<QLabel*>("Label71"), LBsets};
}

std::filesystem::path TownSetPanel::setsFolder() const {
    return std::filesystem::path(editor_.project().folders().program) / "files";
}

void TownSetPanel::showFolded() {
    // Folded to its button, as wide as the button's caption. The strip's other controls are
    // hidden, not only cut off by its size: the window's fitter grows a panel to hold every
    // control it shows.
    for (QWidget* w : unfoldedControls()) w->hide();
    setGeometry(120, editor_.metrics.PanelTop, std::max(100, BBshowss->width()), 17);
    BBshowss->show();
    BBshowss->raise();
    show();
    raise();
}

void TownSetPanel::BBshowssClick() {
    unfold();
    LBsets->clear();
    for (const std::string& name : listTownSets(setsFolder())) LBsets->addItem(qs(name));
    Efiledat->setText("base");
}

void TownSetPanel::BhidessClick() { showFolded(); }

void TownSetPanel::LBsetsMouseUp() {
    if (QListWidgetItem* item = LBsets->currentItem(); item && item->isSelected()) Efiledat->setText(item->text());
}

void TownSetPanel::confirm(int tag, const QString& text, bool offerNo) {
    BhokTag = tag;
    Lconfirm->setText(text);
    Lconfirm->show();
    Lnofile->hide();
    Bhdeny->setVisible(offerNo);
    Bhok->show();
    Pconfirm->show();
    Pconfirm->raise();
}

void TownSetPanel::BBsavethistypeClick() {
    const std::string name = editText(Efiledat);
    if (reservedTownSetName(name)) {
        confirm(0, "Reserved name _base cannot be used", false);
        return;
    }
    const std::optional<std::filesystem::path> path = townSetPath(editor_.project().folders().program, name);
    if (!path) {
        confirm(0, "A set name is 1 to 32 letters, digits, _ or -", false);
        return;
    }
    if (std::filesystem::exists(*path)) {
        confirmedPath_ = *path;
        confirm(1, "File already exists.  Overwrite ?", true);
        return;
    }
    if (!editor_.nodeFileLines.save(*path)) {
        hm::showMessage("Cant save - " + path->string());
        return;
    }
    confirm(2, "File Saved", false);
}

void TownSetPanel::BBloadanotherClick() {
    const std::string name = editText(Efiledat);
    const std::optional<std::filesystem::path> path = townSetPath(editor_.project().folders().program, name);
    if (!path) {
        confirm(0, "A set name is 1 to 32 letters, digits, _ or -", false);
        return;
    }
    if (!std::filesystem::is_regular_file(*path)) {
        BhokTag = 4;
        Lconfirm->hide();
        Lnofile->show();
        Bhdeny->hide();
        Bhok->show();
        Pconfirm->show();
        Pconfirm->raise();
        return;
    }
    hm::TextLines set;
    if (!set.load(*path)) {
        hm::showMessage("Cant open - " + path->string());
        return;
    }
    if (set.size() < kTownNodeFileLines) {
        hm::showMessage(path->string() + " has " + std::to_string(set.size()) + " lines, " +
                        std::to_string(kTownNodeFileLines) + " are needed - nothing was loaded");
        return;
    }
    const std::optional<hm::TextLines> merged = mergeTownSet(editor_.nodeFileLines, set);
    if (!merged) {
        hm::showMessage("A town set and a town node hold at least 27 lines - nothing was loaded");
        return;
    }
    ApplyDraft draft(*merged);
    if (!editor_.commit(draft)) return;
    town_.reload();
    unfold();
    confirm(3, "File Loaded", false);
}

void TownSetPanel::BhokClick() {
    switch (BhokTag) {
        case 1:
            if (!confirmedPath_.empty() && !editor_.nodeFileLines.save(confirmedPath_)) {
                hm::showMessage("Cant save - " + confirmedPath_.string());
                return;
            }
            Pconfirm->hide();
            break;
        case 2:
        case 3:
            Pconfirm->hide();
            editor_.goHome();
            town_.hide();
            hide();
            BBshowss->show();
            break;
        default: Pconfirm->hide(); break;
    }
}

void TownSetPanel::BhdenyClick() { Pconfirm->hide(); }

}  // namespace hm::fe
