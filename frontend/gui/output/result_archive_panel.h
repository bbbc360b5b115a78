#pragma once
// The output window's archive panel: "Save Outputs" copies the run's five result files
// into a chosen folder, each name led by a short text typed on the panel. No command of
// the window shows the panel; its commands work once it is shown.

#include <QFrame>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace hm::fe {

class Project;

class ArchivePanel : public QFrame {
    Q_OBJECT
public:
    ArchivePanel(Project& project, QWidget* parent);

    QLabel* headLabel = nullptr;    // "Data Files Currently Loaded"
    QTreeView* folderTree = nullptr;
    QLabel* folderLabel = nullptr;     // the chosen folder
    QLabel* nameLabel = nullptr;
    QLineEdit* leaderEdit = nullptr;     // at most 6 characters, "Run1"
    QPushButton* saveOutputsButton = nullptr;
    QPushButton* loadArchiveButton = nullptr;  // in front of "Save Outputs"; does nothing
    QPushButton* closeButton = nullptr;      // "X"

    // The folder the copies go to.
    std::string archiveFolder() const;
    void setArchiveFolder(const std::string& folder);
    void saveOutputs();

private:
    Project& project_;
    QFileSystemModel* folders_ = nullptr;
};

}  // namespace hm::fe
