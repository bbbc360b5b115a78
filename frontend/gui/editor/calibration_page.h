#pragma once
// The calibration page: a node's file of observed data (line 12), the kind of series it
// holds, classified by the unit word of its first line, and the calibration flag (line 17).

#include <functional>

#include <QString>

#include "frontend/gui/editor/calibration_units.h"
#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class CalibrationPage : public EditorPage {
    Q_OBJECT
public:
    explicit CalibrationPage(EditorContext& editor);

    void TBcalibrateClick();  // opens the page on the open node
    void BBnewcalibClick();
    void BBcalacceptClick();
    void BitBtn32Click();

    // The file chooser ("Flow Files (*.flo)", opening in the project folder); an empty
    // answer is a cancel. Tests replace it.
    std::function<QString()> chooseFile;

    int PanelcalibTag = 0;  // line 17's flags between opening and apply
    QLineEdit* Ecalib = nullptr;
    QLineEdit* Ecalunits = nullptr;
    QRadioButton* RBcalwater = nullptr;
    QRadioButton* RBcalpower = nullptr;
    QRadioButton* RBcalsalinity = nullptr;
    QRadioButton* RBcaldepth = nullptr;
    QCheckBox* CBassumed = nullptr;
    QCheckBox* CBalternate = nullptr;
    QLabel* Lambiguous = nullptr;
    QPushButton* BBnewcalib = nullptr;
    QPushButton* BBcalaccept = nullptr;
    QPushButton* BitBtn32 = nullptr;
    QPushButton* BBcalhelp = nullptr;

private:
    // The class of the file named by `path`'s first line; shows the unit word.
    ObservedUnitClass classifyFile(const std::string& path);
    void showClass(ObservedUnitClass cls, int storedKind);
    int shownKind_ = 0;  // the kind of reading on the open node's line 17
};

}  // namespace hm::fe
