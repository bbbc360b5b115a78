#pragma once
// The calibration page: a node's file of observed data (line 12), found as the run finds it,
// the kind of series it holds, classified by the unit word of its first line whenever the
// file is picked, typed, pasted, stored or applied, and the calibration flag and observed kind
// (line 17), the pair of that class and the reading ticked.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "frontend/gui/editor/calibration_units.h"
#include "frontend/gui/editor/editor_page.h"

class QFileDialog;

namespace hm::fe {

class CalibrationPage : public EditorPage {
    Q_OBJECT
public:
    explicit CalibrationPage(EditorContext& editor);

    void open();  // opens the page on the open node
    void chooseNewFile();     // "New Calibration File"
    void applyCalibration();  // "Apply Changes"
    void closePage();         // "X"

    // The file chooser (fileDialog's); an empty answer is a cancel. Tests replace it.
    std::function<QString()> chooseFile;
    // The dialog the file chooser shows: one existing file, from the project folder, the
    // observed files the page reads (.csv and .flo) offered first, then every file.
    std::unique_ptr<QFileDialog> fileDialog();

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
    std::string nodeFileName() const;  // the open node's file, as messages name it
    // The observed file line 13's text names, found as the run finds it; none where the run
    // would not find one.
    std::optional<std::filesystem::path> findObservedFile(const std::string& named) const;
    // Said of a name the lookup does not find: the name and the places it was looked for.
    std::string notFoundText(const std::string& named) const;
    // The class of the observed file's first line; shows the unit word.
    ObservedUnitClass classifyFile(const std::filesystem::path& path);
    // The file box's text classed as a new file: its class shown with the first reading ticked.
    void showTypedFile();
    // Shows the class with the reading of `storedKind`; none ticks no reading.
    void showClass(ObservedUnitClass cls, std::optional<int> storedKind);
    void setReadingTexts(ObservedUnitClass cls);
    // The reading choice takes a tick while the file named is there to read.
    void enableReadings();
    // The observed kind Apply writes for the file found: the pair of the file's class and the
    // reading ticked. Refuses a file the run could not compare, no reading ticked, and a kind
    // the node's kind has no modelled value for and does not take uncompared.
    int observedKindToWrite(const std::filesystem::path& found, const std::string& named);
    // The kind of series ticked, as the class of its first unit (water as a flow); none.
    ObservedUnitClass shownSeries() const;
    // The kind the kind of series and the reading ticked give; the stored one where either
    // is not ticked.
    int kindOfControls() const;
    // Says what the run does with observed data of a kind the node's kind takes but
    // compares nowhere (a junction's flow).
    void sayWhenComparedNowhere(int kind) const;
    // Why a calibration set here is refused: another node holds the project's, its observed data
    // first on the run's series line; none where no other does.
    std::optional<std::string> calibrationHeldElsewhere() const;
    // Says so when the open node's calibration is set while no series of the run's list holds
    // its observed data: the run compares nothing.
    void sayWhenNoSeriesHoldsIt() const;
    // Says what the run says of a stored kind that calibrates nothing when the run's list holds
    // the open node's observed data.
    void sayWhenTheRunFindsNoKind() const;
    // Whether a series of the run's list holds the open node's observed data; none where the
    // list cannot be read (the run names it).
    std::optional<bool> runSeriesHoldObserved() const;
    int shownKind_ = 0;  // the kind of reading on the open node's line 17
};

}  // namespace hm::fe
