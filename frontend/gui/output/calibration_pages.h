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
    QPushButton* BBcalibparam = nullptr;         // "Choose parameters to Vary"
    std::array<QRadioButton*, 4> RBdef{};        // "Set1" to "Set4"
    QPushButton* BitBtn7 = nullptr;              // "Clear All"
    QPushButton* BBscclose = nullptr;            // "X"
    QSpinBox* Eindex = nullptr;                  // set 1 to 20
    QSpinBox* Eparam = nullptr;                  // parameter 1 to 15
    QLabel* Ldescribe = nullptr;
    QLabel* Lmodel = nullptr;
    QLineEdit* Ecurrentval = nullptr;
    QLineEdit* Eminval = nullptr;
    QLineEdit* Emaxval = nullptr;
    QPushButton* BBaddtolist = nullptr;          // "Add to List"
    hm::StringGrid* SGcaldata = nullptr;         // the list: 6 columns, 15 rows
    int SGcaldataTag = 0;                        // entries in the list
    QPushButton* BBsavecal = nullptr;            // "Save Calibration default"
    CatchSetTable catchSets;

    // "Auto Calibration".
    QRadioButton* RBgenetic = nullptr;
    QRadioButton* RBtabsearch = nullptr;
    QRadioButton* RBnlfit = nullptr;    // hidden
    QRadioButton* RBfilecal = nullptr;  // hidden
    QPushButton* Bcalibration = nullptr;  // "Commence Calibration"
    QPushButton* BBacclose = nullptr;     // "X"

    void EindexChange();
    void BBaddtolistClick();
    void BBcalibparamClick();
    void BBsavecalClick();
    void BitBtn7Click();
    void BcalibrationClick();

    // The list's entries as the grid shows them.
    std::vector<CalibrationEntry> entries() const;
    int selectedList() const;  // 1 to 4

private:
    RunControl& runControl_;
    Project& project_;
};

}  // namespace hm::fe
