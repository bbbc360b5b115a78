/*
 * Builds a panel with fixed places for its controls, from which an open project's results are
 * copied to a folder picked in a tree. The tree's current entry decides the folder; the label
 * repeats it and stands in for it while the tree has no current entry. Folder and leading text are
 * read only when the save button is clicked, then handed to ArchiveResults with the project's own
 * folder and file guard.
 */
#include "frontend/gui/output/result_archive_panel.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <filesystem>

#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/result_sets.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

// The controls and the folder model have the panel as parent, so Qt deletes them with it. The
// project is held by reference and must outlive the panel.
ArchivePanel::ArchivePanel(Project& project, QWidget* parent) : QFrame(parent), project_(project) {
    setObjectName("Panelload");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    // The selector names the object, so it must match setObjectName above or the background is not
    // applied.
    setStyleSheet("QFrame#Panelload { background: #ffffe1; }");
    headLabel = new QLabel("Data Files Currently Loaded", this);
    headLabel->setObjectName("Larchivehead");
    headLabel->setStyleSheet("color: red; font-weight: bold;");
    headLabel->setGeometry(6, 4, 220, 16);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    folderTree = new QTreeView(this);
    folderTree->setObjectName("DirectoryListBox1");
    folderTree->setModel(folders_);
    // Column 0 holds the folder names; the file details in the columns after it are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) folderTree->hideColumn(c);
    folderTree->header()->hide();
    folderTree->setGeometry(6, 24, 200, 130);
    folderLabel = new QLabel("/", this);
    folderLabel->setObjectName("Larchivedir");
    folderLabel->setStyleSheet("font-weight: bold;");
    folderLabel->setGeometry(6, 158, 300, 16);
    nameLabel = new QLabel("Identify a name for archive  6 characters maximum", this);
    nameLabel->setObjectName("Larchivename");
    nameLabel->setWordWrap(true);
    nameLabel->setGeometry(214, 24, 110, 48);
    leaderEdit = new QLineEdit("Run1", this);
    leaderEdit->setObjectName("MEleader");
    leaderEdit->setMaxLength(6);
    leaderEdit->setGeometry(214, 76, 80, 20);
    saveOutputsButton = new QPushButton("Save Outputs", this);
    saveOutputsButton->setObjectName("Bsaveoutputs");
    saveOutputsButton->setGeometry(210, 104, 118, 24);
    loadArchiveButton = new QPushButton("Load archive files", this);
    loadArchiveButton->setObjectName("Bloadarchive");
    loadArchiveButton->setGeometry(210, 104, 118, 24);
    closeButton = new QPushButton("X", this);
    closeButton->setObjectName("Button11");
    closeButton->setGeometry(310, 2, 18, 18);
    // An explicitly hidden child stays hidden when its parent window is shown.
    hide();

    // The selection model belongs to the model set above, so this connection has to follow
    // setModel. The signal comes after the current entry has moved, so archiveFolder already
    // returns the new folder.
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { folderLabel->setText(qs(archiveFolder())); });
    hm::connectGuarded(saveOutputsButton, &QPushButton::clicked, this, [this] { saveOutputs(); });
    hm::connectGuarded(closeButton, &QPushButton::clicked, this, [this] { hide(); });
}

std::string ArchivePanel::archiveFolder() const {
    const QModelIndex at = folderTree->currentIndex();
    return at.isValid() ? bytes(folders_->filePath(at)) : bytes(folderLabel->text());
}

void ArchivePanel::setArchiveFolder(const std::string& folder) {
    const QModelIndex at = folders_->index(qs(folder));
    if (at.isValid()) folderTree->setCurrentIndex(at);
    // Set after the tree, whose change signal also writes the label, so the label ends with the
    // text the caller gave.
    folderLabel->setText(qs(folder));
}

void ArchivePanel::saveOutputs() {
    if (!project_.isOpen()) return;
    ArchiveResults(std::filesystem::path(hm::toSlashes(project_.folder())),
                   std::filesystem::path(hm::toSlashes(archiveFolder())), bytes(leaderEdit->text()),
                   project_.fileGuard());
}

}  // namespace hm::fe
