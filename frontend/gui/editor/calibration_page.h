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

    void open();  // opens the page on the open node
    void chooseNewFile();     // "New Calibration File"
    void applyCalibration();  // "Apply Changes"
    void closePage();         // "X"

    // The file chooser ("Flow Files (*.flo)", opening in the project folder); an empty
    // answer is a cancel. Tests replace it.
    std::function<QString()> chooseFile;

    int dataFileFlags = 0;  // line 17's flags between opening and apply
    QLineEdit* calibrationFileEdit = nullptr;
    QLineEdit* unitsEdit = nullptr;
    QRadioButton* waterRadio = nullptr;
    QRadioButton* powerRadio = nullptr;
    QRadioButton* salinityRadio = nullptr;
    QRadioButton* depthRadio = nullptr;
    // The reading of a water or power file, one of two: flow passing or volume in storage
    // (power used/generated or battery storage); a salinity or depth file shows the first alone.
    QRadioButton* assumedReadingRadio = nullptr;
    QRadioButton* alternateReadingRadio = nullptr;
    QLabel* ambiguousLabel = nullptr;
    QPushButton* newFileButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* helpButton = nullptr;

private:
    // The class of the file named by `path`'s first line; shows the unit word.
    ObservedUnitClass classifyFile(const std::string& path);
    void showClass(ObservedUnitClass cls, int storedKind);
    // The reading choice takes a tick while the file named is there to read.
    void enableReadings();
    // Says so when the open node's calibration is set while no series of the run's list holds
    // its observed data: the run compares nothing.
    void sayWhenNoSeriesHoldsIt() const;
    int shownKind_ = 0;  // the kind of reading on the open node's line 17
};

}  // namespace hm::fe
