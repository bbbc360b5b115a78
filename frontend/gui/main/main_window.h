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
    QFrame* Pimage = nullptr;
    QLabel* Lprojdir = nullptr;
    QPushButton* Bproject = nullptr;
    QPushButton* BBhmclose = nullptr;
    QPushButton* BBmainhelp = nullptr;
    QFrame* Paneldataloc = nullptr;
    QLabel* Lprogloc = nullptr;
    QLabel* Ldataloc = nullptr;
    QLabel* Lrainloc = nullptr;
    QLabel* Ldatachange = nullptr;
    QPushButton* BBchangeprojectdir = nullptr;
    QPushButton* BBchangerainfolder = nullptr;
    QPushButton* Bdatalocclose = nullptr;
    QFrame* PanelDir = nullptr;
    // Which folder the chooser changes: 1 the data folder, 2 the rain-data folder.
    int folderChooserTarget = 0;
    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox2 = nullptr;
    QFileSystemModel* DirectoryModel = nullptr;
    QPushButton* Bchangedir = nullptr;
    QPushButton* Bpaneldirclose = nullptr;

    // Time-step panel: loaded with a project, not offered to the user.
    QFrame* Ptimestep = nullptr;
    QCheckBox* CBdurationday = nullptr;
    QCheckBox* CBduration1hr = nullptr;
    QRadioButton* RBdur1h = nullptr;
    QRadioButton* RBdurday = nullptr;
    QCheckBox* CBhourout = nullptr;
    QLineEdit* Ehourdate = nullptr;

    // Project panel: mode 0 a new project's name is typed, 1 an existing one is chosen.
    QFrame* Pgetproject = nullptr;
    int projectPanelMode = 0;
    QLabel* Lproject = nullptr;
    QLineEdit* ProjectEdit = nullptr;  // the edit "Project": the project name
    QListWidget* LBprojectselect = nullptr;
    QPushButton* Bgetproject = nullptr;
    QPushButton* BBprojecthelp = nullptr;
    // The notice shown once a project is open.
    QFrame* Pselected = nullptr;
    QLabel* PselectedCaption = nullptr;

    // Project information panel: projectmeta.txt lines 0 to 4.
    ProjectInfoPanel* Ppbd = nullptr;
    QFrame* Pabout = nullptr;
    QPushButton* Baboutclose = nullptr;

    // Menus.
    QMenu* Files1 = nullptr;
    QAction* NewProject1 = nullptr;
    QAction* ExistingProject1 = nullptr;
    QAction* ManageFileFolders1 = nullptr;
    QMenu* PD1 = nullptr;
    QAction* pbd1 = nullptr;
    QAction* ChangeUnits1 = nullptr;
    QAction* Adjusttimestep1 = nullptr;  // never visible
    QAction* TPL1 = nullptr;  // "Waiting" until a project is open
    QMenu* Tools1 = nullptr;
    QAction* Conversion = nullptr;
    QAction* Comparison = nullptr;
    QAction* About1 = nullptr;
    QMenu* Whatthe1 = nullptr;

    // Units panel: one row per quantity, in the order of hm::fe::unitQuantities().
    QFrame* Panelconver = nullptr;
    QFrame* Panel5 = nullptr;
    QPushButton* Button5 = nullptr;  // "Small"
    QPushButton* Button6 = nullptr;  // "Medium"
    QPushButton* Button9 = nullptr;  // "Large"
    QPushButton* Bconverclose = nullptr;
    QPushButton* Bacceptunits = nullptr;
    std::array<QLabel*, hm::fe::kUnitQuantityCount> UnitLabels{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> UnitLongNames{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> UnitShortNames{};
    std::array<QLineEdit*, hm::fe::kUnitQuantityCount> UnitFactorTexts{};
    std::array<QPushButton*, hm::fe::kUnitQuantityCount> UnitButtons{};

    // The help button's top for the screen's dots per inch.
    static int mainHelpTop(int dotsPerInch);

    // Handlers.
    void BprojectClick();
    void BBhmcloseClick();
    void changelocClick();
    void BdataloccloseClick();
    void BBchangeprojectdirClick();
    void BBchangerainfolderClick();
    void BpaneldircloseClick();
    void DirectoryListBox2MouseDown();
    void BchangedirClick();
    void ChangeUnits1Click();
    void BconvercloseClick();
    void stepUnit(int quantity);  // the ">>" buttons
    void Button5Click();
    void Button6Click();
    void Button9Click();
    void BacceptunitsClick();

    // Projects.
    void NewProject1Click();
    void ExistingProject1Click();
    void LBprojectselectMouseUp();
    void BgetprojectClick();
    void BBprojecthelpClick();
    void pbd1Click();
    void About1Click();
    void BaboutcloseClick();
    void TPL1Click();
    void EhourdateChange();
    // Tools menu.
    void ConversionClick();
    void ComparisonClick();
    // Each entry enabled only while its program is in the program folder.
    void updateToolsMenu();

    // Shows a topic of optionshelp.rtf in the help window.
    void ShowOptionsHelp(int topic);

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
    // Hides every panel that stands in the window's middle, before one of them is shown.
    void hideMiddlePanels();
    void startProjectChoice(int tag);
    void sibling(const char* program);
    void openFolderChooser(int tag);
    // Shows the project's texts of a quantity in its row.
    void showUnitTexts(int quantity);
    void applyPreset(hm::fe::UnitPreset preset);
    std::string directoryListFolder() const;
};

}  // namespace hm::fe
