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

class RunControl : public QObject {
    Q_OBJECT
public:
    RunControl(OutputState& state, QWidget& central, const OutputMenus& menus);

    // Menu "Run": "Run Information" (F2), "RUN" (F9), "Set bad quality codes", and the
    // hidden "Alternate Running Methods".
    QAction* setup1 = nullptr;
    QAction* RUN2 = nullptr;
    QAction* Setbadqualitycodes1 = nullptr;
    QAction* RunType1 = nullptr;
    // Closed to the user: "RFRO input" (disabled), "Summarise hourly" (hidden and disabled)
    // and the previous run loader (hidden).
    QAction* RFROinput1 = nullptr;
    QAction* summarisehourly1 = nullptr;
    QAction* LoadPreviousRun1 = nullptr;

    // Run information panel: the run period, the output list selector, "update" and "X".
    QFrame* Pruninfo = nullptr;
    QLineEdit* Estartmth = nullptr;
    QLineEdit* Estartyr = nullptr;
    QLineEdit* Esummarymth = nullptr;
    QLineEdit* Esummaryyr = nullptr;
    QLineEdit* Erunperiod = nullptr;
    QLineEdit* Ereclength = nullptr;
    // A click on an output list button writes its number into line 15 of the project's
    // projectmeta.txt and saves it.
    std::array<QRadioButton*, 5> RBpreset{};  // RBpreset1 to RBpreset5
    QPushButton* BBruninfo = nullptr;  // "update"
    QPushButton* BitBtn10 = nullptr;   // "X"

    // The calibration page control and its pages.
    QTabWidget* PCcalibration = nullptr;
    QWidget* TSquality = nullptr;
    QWidget* TScalib = nullptr;
    QWidget* TSautocalib = nullptr;
    QWidget* TSmultiple = nullptr;
    QWidget* Pcalhide = nullptr;
    std::array<QLineEdit*, 5> Egoodc{};  // Egoodc1 to Egoodc5
    QPushButton* BBgoodcode = nullptr;   // "Accept"
    QPushButton* BBqcclose = nullptr;    // "X"
    MultipleRunPage* multipleRun = nullptr;
    CalibrationPages* calibration = nullptr;

    // Closed to the user: the runoff parameter set bar and the archive panel.
    RunoffSetBar* Prfrofac = nullptr;
    ArchivePanel* Panelload = nullptr;

    void RBpresetClick(int n);
    void setup1Click();
    void BBruninfoClick();
    void Setbadqualitycodes1Click();
    void RunType1Click();
    void BBgoodcodeClick();
    void RUN2Click();
    void summarisehourly1Click();

private:
    void buildMenus(const OutputMenus& menus);
    void buildRunInformation(QWidget& central);
    void layOutRunInformation();
    void buildCalibrationPages(QWidget& central);
    // Shows the calibration page control with the quality code page alone, or with the
    // other three; a second call hides it.
    void toggleCalibrationPages(bool qualityCodes);
    // The run period, quality codes and output list of an opened project.
    void projectOpened();

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
