#pragma once
// The output window's calibration set-up: the "Set Calibration " page (the parameters to
// vary, chosen from catch.txt's parameter sets, and the four lists caldef1.txt to
// caldef4.txt) and the "Auto Calibration" page, whose "Commence Calibration" writes
// calibsetup.txt, runs the engine once in calibration mode and hands over to the chosen
// calibration program. Both pages are reached only from the hidden "Alternate Running
// Methods".

#include <QObject>

#include <array>
#include <vector>

#include "frontend/gui/output/calibration_setup.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace hm {
class StringGrid;
}

namespace hm::fe {

class RunControl;
class Project;

class CalibrationPages : public QObject {
    Q_OBJECT
public:
    CalibrationPages(RunControl& runControl, Project& project, QWidget& calibPage, QWidget& autoPage);

    // "Set Calibration ".
    QPushButton* chooseParametersButton = nullptr;         // "Choose parameters to Vary"
    std::array<QRadioButton*, 4> listRadios{};  // "Set1" to "Set4"
    QPushButton* clearListButton = nullptr;              // "Clear All"
    QPushButton* closeCalibrationButton = nullptr;            // "X"
    QSpinBox* setSpin = nullptr;                  // set 1 to 20
    QSpinBox* parameterSpin = nullptr;                  // parameter 1 to 15
    QLabel* parameterLabel = nullptr;
    QLabel* modelLabel = nullptr;
    QLineEdit* currentValueEdit = nullptr;
    QLineEdit* minValueEdit = nullptr;
    QLineEdit* maxValueEdit = nullptr;
    QPushButton* addToListButton = nullptr;          // "Add to List"
    hm::StringGrid* parameterGrid = nullptr;         // the list: 6 columns, 15 rows
    int listedParameters = 0;                        // entries in the list
    QPushButton* saveListButton = nullptr;            // "Save Calibration default"
    CatchSetTable catchSets;

    // "Auto Calibration".
    QRadioButton* geneticButton = nullptr;
    QRadioButton* tableSearchButton = nullptr;
    QRadioButton* nonlinearFitButton = nullptr;    // hidden
    QRadioButton* fileCalibrationButton = nullptr;  // hidden
    QPushButton* calibrateButton = nullptr;  // "Commence Calibration"
    QPushButton* closeAutoButton = nullptr;     // "X"

    void showParameter();
    void addToList();
    void loadParameterList();
    void saveParameterList();
    void clearList();
    void calibrate();

    // The list's entries as the grid shows them.
    std::vector<CalibrationEntry> entries() const;
    int selectedList() const;  // 1 to 4

private:
    RunControl& runControl_;
    Project& project_;
};

}  // namespace hm::fe
