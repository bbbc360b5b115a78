#pragma once
// The main window: start-up, the program's folders from program_init.txt, the folder
// panel, the project panel (listing, opening and creating projects), the node table, the
// project information, the time-step panel, the display-units panel, the Tools menu and
// the main window's help topics.

#include <QMainWindow>

#include <array>
#include <string>

#include "frontend/main/display_units.h"
#include "frontend/main/node_table.h"
#include "platform/core/text_lines.h"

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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Reads program_init.txt from the current folder, takes its folders and makes the
    // program folder current. A missing or short program_init.txt is reported and leaves
    // the project commands disabled.
    TForm1();

    // program_init.txt as last loaded or changed; every save writes it whole to
    // ProgramInitPath.
    hm::TextLines ProgramInitList;
    // False when program_init.txt could not be read at start-up (or its program folder
    // could not be made current): the folder panel's changes and the project commands stay
    // disabled, so that nothing is written outside the program folder.
    bool ProgramInitLoaded = false;

    std::string ProgramFolder;
    std::string LaunchFolder;
    std::string ProgramInitPath;
    std::string DataFolder;
    std::string RainFolder;
    std::string ProjectName;
    std::string ProjectFolder;
    std::string ProjectMetaPath;
    std::string FeaturesPath;

    // projectmeta.txt and features.txt of the open project.
    hm::TextLines LBmeta;
    hm::TextLines LBfeatures;
    // The open project's nodes; entry 0 is the template of the node being added.
    hm::fe::NodeTableEntries NodeTable;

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
    int PanelDirTag = 0;  // 1 the data folder, 2 the rain-data folder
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

    // Project panel: Tag 0 a new project's name is typed, 1 an existing one is chosen.
    QFrame* Pgetproject = nullptr;
    int PgetprojectTag = 0;
    QLabel* Lproject = nullptr;
    QLineEdit* Project = nullptr;
    QListWidget* LBprojectselect = nullptr;
    QPushButton* Bgetproject = nullptr;
    QPushButton* BBprojecthelp = nullptr;
    // The notice shown once a project is open.
    QFrame* Pselected = nullptr;
    QLabel* PselectedCaption = nullptr;

    // Project information panel: projectmeta.txt lines 0 to 4.
    QFrame* Ppbd = nullptr;
    QLineEdit* Epbdname = nullptr;
    QLineEdit* Epbd1 = nullptr;
    QLineEdit* Epbd2 = nullptr;
    QLineEdit* Epbdrf = nullptr;
    QLineEdit* Epbdevp = nullptr;
    QPushButton* Bpbdaccept = nullptr;
    QPushButton* PIhide = nullptr;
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
    // The chosen unit index of each quantity (the Tag of its label).
    hm::fe::UnitIndexes UnitIndex{};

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
    void BpbdacceptClick();
    void pbd1Click();
    void PIhideClick();
    void About1Click();
    void BaboutcloseClick();
    void TPL1Click();
    void EhourdateChange();
    // Tools menu.
    void ConversionClick();
    void ComparisonClick();

    // Reads line 5 of LBmeta into the indexes and applies them.
    void LoadUnitChoices();
    // Sets the texts and the node editor's factor of every quantity whose index is valid.
    void ApplyUnits();

    // Shows a topic of optionshelp.rtf in the help window.
    void ShowOptionsHelp(int topic);

private:
    void buildFolderPanel(QWidget* central);
    void buildUnitsPanel(QWidget* central);
    void buildMenus();
    void buildProjectPanels(QWidget* central);
    void buildTimeStepPanel();
    void buildToolsMenu();
    // Reads program_init.txt by its relative name into ProgramInitList and takes its
    // folders; at start-up the bottom bar shows the data folder too. False when it could
    // not be read (reported).
    bool readProgramInit(bool atStartUp);
    // Opening steps after the name was accepted; see project_open.cpp.
    void openAcceptedProject(const std::string& name, const std::string& folder, bool folderExisted);
    void startProjectChoice(int tag);
    void sibling(const char* program);
    void openFolderChooser(int tag);
    void setUnitTexts(int quantity, const hm::fe::UnitTexts& texts);
    void applyPreset(hm::fe::UnitPreset preset);
    std::string directoryListFolder() const;
};
