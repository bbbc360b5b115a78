#pragma once
// The main window's project information panel: the project's name, two lines of
// description and the default rain and evaporation files (projectmeta.txt lines 0 to 4),
// filled when a project is chosen in the list and saved by "Accept Changes".

#include <QFrame>

#include <string>

class QLineEdit;
class QPushButton;

namespace hm::fe {

class Project;

class ProjectInfoPanel : public QFrame {
    Q_OBJECT
public:
    ProjectInfoPanel(QWidget* parent, Project& project);

    QLineEdit* nameEdit = nullptr;
    QLineEdit* description1Edit = nullptr;
    QLineEdit* description2Edit = nullptr;
    QLineEdit* rainFileEdit = nullptr;
    QLineEdit* evapFileEdit = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* closeButton = nullptr;

    // The panel at its designed place, in front.
    void showInFront();
    // Lines 0 to 4 of the project's settings into the edits.
    void showSettings();
    // The default rain and evaporation file names as a new node took them (blanks turned
    // into "_"); projectmeta.txt is saved only by "Accept Changes".
    void showDefaultStationFiles(const std::string& rain, const std::string& evap);

    void acceptChanges();
    void hidePanel();

private:
    Project& project_;
};

}  // namespace hm::fe
