#pragma once
// The output window's run control: the Run menu, the Run Information panel, the calibration
// page control (Quality Code, Set Calibration, Auto Calibration, Multiple Run) and "RUN",
// with the closed runoff parameter set bar and archive panel. A run's results reach the
// other parts through OutputState::runEnded.

#include <QObject>

#include <array>

class QAction;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace hm::fe {

class ArchivePanel;
class CalibrationPages;
class MultipleRunPage;
class OutputState;
class Project;
class RunoffSetBar;
struct OutputMenus;

// What the output window's title adds after a run that failed.
inline constexpr const char* kLastCompletedRunNote = "the results shown are from the last completed run";

class RunControl : public QObject {
    Q_OBJECT
public:
    RunControl(OutputState& state, QWidget& central, const OutputMenus& menus);

    // Menu "Run": "Run Information" (F2), "RUN" (F9), "Set bad quality codes", and the
    // hidden "Alternate Running Methods".
    QAction* runInformationAction = nullptr;
    QAction* runAction = nullptr;
    QAction* qualityCodesAction = nullptr;
    QAction* runMethodsAction = nullptr;
    // Closed to the user: "RFRO input" (disabled), "Summarise hourly" (hidden and disabled)
    // and the previous run loader (hidden).
    QAction* runoffSetsAction = nullptr;
    QAction* summariseHourlyAction = nullptr;
    QAction* previousRunAction = nullptr;

    // Run information panel: the run period, the output list selector, "update" and "X".
    QFrame* runInfoPanel = nullptr;
    QLineEdit* startMonthEdit = nullptr;
    QLineEdit* startYearEdit = nullptr;
    QLineEdit* assessMonthEdit = nullptr;
    QLineEdit* assessYearEdit = nullptr;
    QLineEdit* runYearsEdit = nullptr;
    QLineEdit* recordYearsEdit = nullptr;
    // A click on an output list button writes its number into line 15 of the project's
    // projectmeta.txt and saves it.
    std::array<QRadioButton*, 5> outputListButtons{};  // RBpreset1 to RBpreset5
    QPushButton* updateRunInfoButton = nullptr;  // "update"
    QPushButton* closeRunInfoButton = nullptr;   // "X"

    // The calibration page control and its pages.
    QTabWidget* calibrationTabs = nullptr;
    QWidget* qualityCodeTab = nullptr;
    QWidget* calibrationTab = nullptr;
    QWidget* autoCalibrationTab = nullptr;
    QWidget* multipleRunTab = nullptr;
    QWidget* calibrationCover = nullptr;
    std::array<QLineEdit*, 5> badCodeEdits{};  // Egoodc1 to Egoodc5
    QPushButton* acceptCodesButton = nullptr;   // "Accept"
    QPushButton* closeCodesButton = nullptr;    // "X"
    MultipleRunPage* multipleRun = nullptr;
    CalibrationPages* calibration = nullptr;

    // Closed to the user: the runoff parameter set bar and the archive panel.
    RunoffSetBar* runoffSetBar = nullptr;
    ArchivePanel* archivePanel = nullptr;

    void chooseOutputList(int n);
    void showRunInformation();
    void updateRunInformation();
    void toggleQualityCodes();
    void toggleRunMethods();
    void acceptQualityCodes();
    void runOnce();
    // The node editor closed before a run (OutputState::leaveNodeEditor).
    bool leaveNodeEditor();
    void summariseHourly();

private:
    void buildMenus(const OutputMenus& menus);
    void buildRunInformation(QWidget& central);
    void layOutRunInformation();
    void buildCalibrationPages(QWidget& central);
    // Shows the calibration page control with the quality code page alone, or with the
    // other three; a second call hides it.
    void toggleCalibrationPages(bool qualityCodes);
    // Moves the calibration pages off the chart's control bar where they would cover it.
    void keepClearOfChartBar();
    // The run period, quality codes and output list of an opened project.
    void projectOpened();
    // Adds to the output window's title, after a run that ended early, that the results on
    // show are the last completed run's; takes it away after a run that wrote its files
    // (completed, or kept them with an error).
    void markResultsOfLastCompletedRun(bool failed);

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
