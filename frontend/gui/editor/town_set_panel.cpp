/*
 * Runs a strip over the town page that writes the node's lines to a named set file and merges a
 * chosen set back into the node. It is either folded to one button or unfolded with its name box
 * and list. Saving and loading both take the name from the box. Questions and results appear in
 * one confirmation strip, where pendingAction tells the OK button what to do, while file failures
 * go to showMessage. A load passes through a draft and the editor's commit before the town page
 * rereads its lines.
 */
#include "frontend/gui/editor/town_set_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <optional>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_sets.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

TownSetPanel::TownSetPanel(EditorContext& editor, TownPage& town)
    : EditorPage(editor, "Panelsetsave", 217, 177), town_(town) {
    setFrameShadow(QFrame::Sunken);
    setStyleSheet("#Panelsetsave { background: #FFFFE0; }");
    showSetsButton = button("BBshowss", "Save or load a set", QRect(0, 0, 100, 17), [this] { showSets(); });
    foldButton = button("Bhidess", "X", QRect(196, 4, 15, 15), [this] { foldSetPanel(); });
    saveSetButton = button("BBsavethistype", "Save set", QRect(4, 8, 61, 17), [this] { saveSet(); });
    loadSetButton = button("BBloadanother", "Load set", QRect(4, 28, 61, 17), [this] { loadSet(); });
    // The name row after the buttons as wide as their captions: "twn2_" and the name's edit.
    const int buttons = std::max({61, saveSetButton->sizeHint().width(), loadSetButton->sizeHint().width()});
    for (QPushButton* b : {saveSetButton, loadSetButton}) b->resize(buttons, b->height());
    setPrefixLabel = label("Lnodetype", "twn2_", QRect(std::max(68, 4 + buttons + 3), 28, 31, 14));
    setPrefixLabel->resize(std::max(31, setPrefixLabel->sizeHint().width()), 14);
    // The name box starts after the prefix and gives up width to stay left of x = 213. With
    // buttons 61 wide the prefix sits at 68 and the box at 100, 100 wide; with buttons 80 wide and
    // a 31 wide prefix they move to 87 and 119, and the box shrinks to 94.
    const int nameX = std::max(100, setPrefixLabel->x() + setPrefixLabel->width() + 1);
    setNameEdit = edit("Efiledat", "base", QRect(nameX, 24, std::min(100, 213 - nameX), 22));
    setNameEdit->setMaxLength(32);
    // The name writes no field: it names the set file twn2_<name>.txt of the program's files
    // folder that "Save set" writes the node file to and "Load set" reads.
    editor_.declareBox(namingBox(setNameEdit, bytes(setPrefixLabel->text()), "the town set file twn2_<name>.txt"));
    auto* avail = label("Label71", "Available sets", QRect(24, 64, 90, 28));
    avail->setWordWrap(true);
    setList = new QListWidget(this);
    setList->setObjectName("LBsets");
    setList->setGeometry(120, 48, 90, 59);
    connectGuarded(setList, &QListWidget::itemClicked, this, [this] { pickSet(); });
    // A set picked names it in the name box; the list writes nothing of its own.
    editor_.declareProxy(*setList, *setNameEdit);
    confirmPanel = new QFrame(this);
    confirmPanel->setObjectName("Pconfirm");
    confirmPanel->setGeometry(13, 113, 190, 58);
    confirmPanel->setFrameShape(QFrame::Panel);
    confirmLabel = new QLabel(confirmPanel);
    confirmLabel->setObjectName("Lconfirm");
    confirmLabel->setGeometry(8, 4, 176, 28);
    confirmLabel->setWordWrap(true);
    noFileLabel = new QLabel("No file exists with this name", confirmPanel);
    noFileLabel->setObjectName("Lnofile");
    noFileLabel->setGeometry(8, 4, 176, 28);
    noFileLabel->setWordWrap(true);
    denyButton = new QPushButton("No", confirmPanel);
    denyButton->setObjectName("Bhdeny");
    denyButton->setGeometry(16, 34, 49, 19);
    connectGuarded(denyButton, &QPushButton::clicked, this, [this] { denyAction(); });
    okButton = new QPushButton("OK", confirmPanel);
    okButton->setObjectName("Bhok");
    okButton->setGeometry(88, 34, 49, 19);
    connectGuarded(okButton, &QPushButton::clicked, this, [this] { confirmAction(); });
    confirmPanel->hide();
}

void TownSetPanel::unfold() {
    resize(217, 177);
    // The folded button covers the top 17 pixels, where "Save set" starts at y = 8, so it has to
    // go before the other controls show.
    showSetsButton->hide();
    for (QWidget* w : unfoldedControls()) w->show();
}

std::vector<QWidget*> TownSetPanel::unfoldedControls() const {
    // The confirmation strip keeps its own state: it shows when a step asks.
    return {foldButton, saveSetButton, loadSetButton, setPrefixLabel, setNameEdit, findChild<QLabel*>("Label71"),
            setList};
}

std::filesystem::path TownSetPanel::setsFolder() const {
    return std::filesystem::path(editor_.project().folders().program) / "files";
}

void TownSetPanel::showFolded() {
    // Folded to its button, as wide as the button's caption. The strip's other controls are
    // hidden, not only cut off by its size: the window's fitter grows a panel to hold every
    // control it shows.
    for (QWidget* w : unfoldedControls()) w->hide();
    setGeometry(120, editor_.metrics.PanelTop, std::max(100, showSetsButton->width()), 17);
    showSetsButton->show();
    showSetsButton->raise();
    show();
    raise();
}

void TownSetPanel::showSets() {
    // The list is cleared and read from the folder at each unfolding, so sets added since the last
    // time appear without duplicates.
    unfold();
    setList->clear();
    for (const std::string& name : listTownSets(setsFolder())) setList->addItem(qs(name));
    setNameEdit->setText("base");
}

void TownSetPanel::foldSetPanel() { showFolded(); }

void TownSetPanel::pickSet() {
    // The list may have no current item, or one that is no longer selected; the typed name then
    // stays.
    if (QListWidgetItem* item = setList->currentItem(); item && item->isSelected()) setNameEdit->setText(item->text());
}

// The tag is what confirmAction switches on: 1 overwrites the file, 2 and 3 leave the town page
// after a save or a load, and any other value just closes the strip.
void TownSetPanel::confirm(int tag, const QString& text, bool offerNo) {
    pendingAction = tag;
    confirmLabel->setText(text);
    confirmLabel->show();
    noFileLabel->hide();
    denyButton->setVisible(offerNo);
    okButton->show();
    confirmPanel->show();
    confirmPanel->raise();
}

void TownSetPanel::saveSet() {
    const std::string name = editText(setNameEdit);
    // The reserved name is tested before the path is built, so it gets its own message instead of
    // the general one about allowed characters.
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
        // The path is kept with the question, so OK overwrites the file that was asked about even
        // if the name box has changed since.
        confirmedPath_ = *path;
        confirm(1, "File already exists.  Overwrite ?", true);
        return;
    }
    // What is written is the editor's held node lines, not the texts standing in the page's boxes.
    if (!editor_.nodeFileLines.save(*path)) {
        hm::showMessage("Cant save - " + path->string());
        return;
    }
    confirm(2, "File Saved", false);
}

void TownSetPanel::loadSet() {
    const std::string name = editText(setNameEdit);
    const std::optional<std::filesystem::path> path = townSetPath(editor_.project().folders().program, name);
    if (!path) {
        confirm(0, "A set name is 1 to 32 letters, digits, _ or -", false);
        return;
    }
    if (!std::filesystem::is_regular_file(*path)) {
        // Tag 4 has no case in confirmAction, so OK only closes the strip. It is filled here by
        // hand because noFileLabel takes the place of confirmLabel, which confirm() would show.
        pendingAction = 4;
        confirmLabel->hide();
        noFileLabel->show();
        denyButton->hide();
        okButton->show();
        confirmPanel->show();
        confirmPanel->raise();
        return;
    }
    hm::TextLines set;
    if (auto refused = loadProjectFile(set, *path, path->filename().string())) {
        hm::showMessage(*refused);
        return;
    }
    // A set that is too short is turned away before the merge, with its line count in the message;
    // the node's lines are still untouched here.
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
    // The merged lines go into a draft, so a refused commit returns before the reload and the
    // "File Loaded" message. The reload must follow the commit, since the page reads the node's
    // own lines.
    ApplyDraft draft(*merged);
    if (!editor_.commit(draft)) return;
    town_.reload();
    unfold();
    confirm(3, "File Loaded", false);
}

void TownSetPanel::confirmAction() {
    switch (pendingAction) {
        case 1:
            if (!confirmedPath_.empty() && !editor_.nodeFileLines.save(confirmedPath_)) {
                hm::showMessage("Cant save - " + confirmedPath_.string());
                // A failed overwrite leaves the strip open with tag 1 still set, so OK tries the
                // same path again and "No" gives up.
                return;
            }
            confirmPanel->hide();
            break;
        case 2:
        case 3:
            confirmPanel->hide();
            editor_.goHome();
            town_.hide();
            hide();
            showSetsButton->show();
            break;
        default: confirmPanel->hide(); break;
    }
}

void TownSetPanel::denyAction() { confirmPanel->hide(); }

}  // namespace hm::fe
