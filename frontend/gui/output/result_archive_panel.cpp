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

ArchivePanel::ArchivePanel(Project& project, QWidget* parent) : QFrame(parent), project_(project) {
    setObjectName("Panelload");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setStyleSheet("QFrame#Panelload { background: #ffffe1; }");
    Larchivehead = new QLabel("Data Files Currently Loaded", this);
    Larchivehead->setObjectName("Larchivehead");
    Larchivehead->setStyleSheet("color: red; font-weight: bold;");
    Larchivehead->setGeometry(6, 4, 220, 16);
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName("DirectoryListBox1");
    DirectoryListBox1->setModel(folders_);
    for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setGeometry(6, 24, 200, 130);
    Larchivedir = new QLabel("/", this);
    Larchivedir->setObjectName("Larchivedir");
    Larchivedir->setStyleSheet("font-weight: bold;");
    Larchivedir->setGeometry(6, 158, 300, 16);
    Larchivename = new QLabel("Identify a name for archive  6 characters maximum", this);
    Larchivename->setObjectName("Larchivename");
    Larchivename->setWordWrap(true);
    Larchivename->setGeometry(214, 24, 110, 48);
    MEleader = new QLineEdit("Run1", this);
    MEleader->setObjectName("MEleader");
    MEleader->setMaxLength(6);
    MEleader->setGeometry(214, 76, 80, 20);
    Bsaveoutputs = new QPushButton("Save Outputs", this);
    Bsaveoutputs->setObjectName("Bsaveoutputs");
    Bsaveoutputs->setGeometry(210, 104, 118, 24);
    Bloadarchive = new QPushButton("Load archive files", this);
    Bloadarchive->setObjectName("Bloadarchive");
    Bloadarchive->setGeometry(210, 104, 118, 24);
    Button11 = new QPushButton("X", this);
    Button11->setObjectName("Button11");
    Button11->setGeometry(310, 2, 18, 18);
    hide();

    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Larchivedir->setText(qs(archiveFolder())); });
    hm::connectGuarded(Bsaveoutputs, &QPushButton::clicked, this, [this] { BsaveoutputsClick(); });
    hm::connectGuarded(Button11, &QPushButton::clicked, this, [this] { hide(); });
}

std::string ArchivePanel::archiveFolder() const {
    const QModelIndex at = DirectoryListBox1->currentIndex();
    return at.isValid() ? bytes(folders_->filePath(at)) : bytes(Larchivedir->text());
}

void ArchivePanel::setArchiveFolder(const std::string& folder) {
    const QModelIndex at = folders_->index(qs(folder));
    if (at.isValid()) DirectoryListBox1->setCurrentIndex(at);
    Larchivedir->setText(qs(folder));
}

void ArchivePanel::BsaveoutputsClick() {
    if (!project_.isOpen()) return;
    ArchiveResults(std::filesystem::path(hm::toSlashes(project_.folder())),
                   std::filesystem::path(hm::toSlashes(archiveFolder())), bytes(MEleader->text()));
}

}  // namespace hm::fe
