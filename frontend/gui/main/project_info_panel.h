#pragma once
// The main window's project information panel: the project's name, two lines of
// description and the default rain and evaporation files (projectmeta.txt lines 0 to 4).
// It shows one project, the one its "Accept Changes" writes: refilled from the open project
// each time one is opened or created, and from the chosen project when one is chosen in the
// list. "Accept Changes" writes only the lines whose text was changed in the panel; leaving
// with a line typed and not accepted is asked about.

#include <QFrame>
#include <QString>

#include <array>
#include <string>

#include "platform/core/text_lines.h"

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
    // The default rain and evaporation file names as a new node of the open project took
    // them (blanks turned into "_"), shown only while the panel shows the open project;
    // projectmeta.txt is saved only by "Accept Changes".
    void showDefaultStationFiles(const std::string& rain, const std::string& evap);
    // The folder of the project the panel shows; empty before any is shown.
    const std::string& shownFolder() const { return shownFolder_; }

    // Writes the lines changed; false (said why) where nothing could be saved.
    bool acceptChanges();
    void hidePanel();
    // Leaving the panel (another panel, a project picked, To Project Layout, the window
    // closed) with typing not applied asks the node editor's question: Yes applies it (a
    // refusal keeps the user here), No drops it and the panel shows the stored lines again,
    // Cancel stays. False where the user stays.
    bool settleTyping();

private:
    // Lines 0 to 4 of the project in `folder` into the edits, kept as the texts shown.
    void showProject(const std::string& folder, const hm::TextLines& settings);
    std::array<QLineEdit*, 5> edits() const;

    Project& project_;
    std::string shownFolder_;
    std::array<QString, 5> shownTexts_;
};

}  // namespace hm::fe
