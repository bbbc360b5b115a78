#pragma once
// The main window: start-up, the program's folders from program_init.txt, the folder
// panel, the project panel (listing, opening and creating projects), the node table, the
// project information, the time-step panel, the display-units panel, the Tools menu and
// the main window's help topics.

#include <QMainWindow>

#include <array>
#include <string>

#include "frontend/core/display_units.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace hm::fe {

class Project;
class ProjectInfoPanel;
class WindowLinks;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads program_init.txt from the current folder into the project's folders and makes
    // the program folder current. A missing or short program_init.txt is reported and
    // leaves the folder changes and the project commands disabled, so that nothing is
    // written outside the program folder.
    MainWindow(Project& project, WindowLinks& links);

    // Bottom bar and folder panel.
    QFrame* bottomBar = nullptr;
    QLabel* bottomFolderLabel = nullptr;
    QPushButton* toLayoutButton = nullptr;
    QPushButton* endButton = nullptr;
    QPushButton* helpButton = nullptr;
    QFrame* folderPanel = nullptr;
    QLabel* programFolderLabel = nullptr;
    QLabel* projectFolderLabel = nullptr;
    QLabel* rainFolderLabel = nullptr;
    QLabel* pickedFolderLabel = nullptr;
    QPushButton* changeProjectFolderButton = nullptr;
    QPushButton* changeRainFolderButton = nullptr;
    QPushButton* folderPanelCloseButton = nullptr;
    QFrame* folderChooserPanel = nullptr;
    // Which folder the chooser changes: 1 the data folder, 2 the rain-data folder.
    int folderChooserTarget = 0;
    QComboBox* driveBox = nullptr;
    QTreeView* folderTree = nullptr;
    QFileSystemModel* folderModel = nullptr;
    QPushButton* acceptFolderButton = nullptr;
    QPushButton* folderChooserCloseButton = nullptr;

    // Time-step panel: loaded with a project, not offered to the user.
    QFrame* timeStepPanel = nullptr;
    QCheckBox* dailyModelsCheck = nullptr;
    QCheckBox* hourlyModelsCheck = nullptr;
    QRadioButton* hourlyStepsRadio = nullptr;
    QRadioButton* dailyStepRadio = nullptr;
    QCheckBox* hourlyOutputCheck = nullptr;
    QLineEdit* hourlyOutputYearEdit = nullptr;

    // Project panel: mode 0 a new project's name is typed, 1 an existing one is chosen.
    QFrame* projectPanel = nullptr;
    int projectPanelMode = 0;
    QLabel* projectPanelLabel = nullptr;
    QLineEdit* projectNameEdit = nullptr;  // the edit "Project": the project name
    QListWidget* projectList = nullptr;
    QPushButton* acceptProjectButton = nullptr;
    QPushButton* projectHelpButton = nullptr;
    // The notice shown once a project is open.
    QFrame* projectSelectedPanel = nullptr;
    QLabel* projectSelectedLabel = nullptr;

    // Project information panel: projectmeta.txt lines 0 to 4.
    ProjectInfoPanel* projectInfoPanel = nullptr;
    QFrame* aboutPanel = nullptr;
    QPushButton* aboutCloseButton = nullptr;

    // Menus.
    QMenu* filesMenu = nullptr;
    QAction* newProjectAction = nullptr;
    QAction* existingProjectAction = nullptr;
    QAction* manageFoldersAction = nullptr;
    QMenu* setupMenu = nullptr;
    QAction* projectInfoAction = nullptr;
    QAction* changeUnitsAction = nullptr;
    QAction* adjustTimeStepAction = nullptr;  // never visible
    QAction* toLayoutAction = nullptr;  // "Waiting" until a project is open
    QMenu* toolsMenu = nullptr;
    QAction* conversionAction = nullptr;
    QAction* comparisonAction = nullptr;
    QAction* aboutAction = nullptr;
    QMenu* helpTopicsMenu = nullptr;

    // Units panel: one row per quantity, in the order of hm::fe::unitQuantities().
    QFrame* unitsPanel = nullptr;
    QFrame* unitChoicePanel = nullptr;
    QPushButton* smallUnitsButton = nullptr;  // "Small"
    QPushButton* mediumUnitsButton = nullptr;  // "Medium"
    QPushButton* largeUnitsButton = nullptr;  // "Large"
    QPushButton* unitsCloseButton = nullptr;
    QPushButton* acceptUnitsButton = nullptr;
    std::array<QLabel*, hm::fe::kUnitQuantityCount> unitLabels{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> unitLongNameEdits{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> unitShortNameEdits{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> unitFactorEdits{};
    std::array<QPushButton*, hm::fe::kUnitQuantityCount> unitStepButtons{};

    // The help button's top for the screen's dots per inch.
    static int mainHelpTop(int dotsPerInch);

    // Handlers.
    void showLayout();
    void endProgram();
    void showFolderPanel();
    void closeFolderPanel();
    void chooseProjectFolder();
    void chooseRainFolder();
    void closeFolderChooser();
    void showPickedFolder();
    void acceptPickedFolder();
    void toggleUnitsPanel();
    void closeUnitsPanel();
    void stepUnit(int quantity);  // the ">>" buttons
    void applySmallUnits();
    void applyMediumUnits();
    void applyLargeUnits();
    void saveUnits();

    // Projects.
    void startNewProject();
    void startExistingProject();
    void chooseListedProject();
    void acceptProject();
    void showProjectHelp();
    void showProjectInfo();
    void toggleAbout();
    void closeAbout();
    void bringLayoutForward();
    void saveHourlyOutputYear();
    // Tools menu.
    void runConversion();
    void runComparison();
    // Each entry enabled only while its program is in the program folder.
    void updateToolsMenu();

    // Shows a topic of optionshelp.rtf in the help window.
    void showOptionsHelp(int topic);

protected:
    // Ends the program: the node editor closes first, then every other window.
    void closeEvent(QCloseEvent* event) override;

private:
    Project& project_;
    WindowLinks& links_;

    void buildFolderPanel(QWidget* central);
    void buildUnitsPanel(QWidget* central);
    void buildMenus();
    void buildProjectPanels(QWidget* central);
    void buildTimeStepPanel();
    void buildToolsMenu();
    // Reads program_init.txt by its relative name into the project's folders; at
    // start-up the bottom bar shows the data folder too. False when it could not be read
    // (reported).
    bool readProgramInit(bool atStartUp);
    // The project's folders shown in the folder panel.
    void showFolders();
    // The main window's part of an opened project: panels, menus and the time step.
    void projectOpened();
    // The open project offered on the page: its name, "To Project Layout" and the set-up
    // menu enabled (after it opened, and after another project was refused).
    void showOpenProject();
    // After a project was refused on opening or creating: the project information panel
    // and the page show the open project again (the name typed for a new one stays).
    void showProjectAfterRefusal();
    // Hides every panel that stands in the window's middle, before one of them is shown.
    // Hides the panels of the window's middle; false (nothing hidden) where Project Information
    // holds typing not applied and the user stays on it.
    bool hideMiddlePanels();
    void startProjectChoice(int tag);
    void runSibling(const char* program);
    void openFolderChooser(int tag);
    // Shows the project's texts of a quantity in its row.
    void showUnitTexts(int quantity);
    void applyPreset(hm::fe::UnitPreset preset);
    std::string directoryListFolder() const;
};

}  // namespace hm::fe
