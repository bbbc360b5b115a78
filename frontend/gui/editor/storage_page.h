#pragma once
// The storage set-up page: volume limits, initial state, icon and seepage model of a
// reservoir, off-stream store, tank, external store, aquifer bore or wetland, in display
// units.

#include "frontend/gui/editor/editor_page.h"

class QSpinBox;
class QTabWidget;

namespace hm::fe {

// The kinds of node the page serves: each shows and writes its own lines in its boxes.
enum class StorageKind { Store, Tank, External, Aquifer, Wetland };

class StoragePage : public EditorPage {
    Q_OBJECT
public:
    explicit StoragePage(EditorContext& editor);

    void open();               // the toolbar's volume button
    void applyStorage();       // "Apply Changes"
    void refuseImpossibleStorage(const std::string& kind) const;
    void closePage();          // "X"
    void showSeepageMethod();  // the seepage rows of the method typed

    QTabWidget* storageTabs = nullptr;
    QWidget* volumeTab = nullptr;
    QWidget* seepageTab = nullptr;
    QWidget* supplyTab = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* maxVolumeLabel = nullptr;
    QLineEdit* maxVolumeEdit = nullptr;
    QLabel* maxVolumeUnitLabel = nullptr;
    QLabel* minVolumeLabel = nullptr;
    QLineEdit* minVolumeEdit = nullptr;
    QLabel* minVolumeUnitLabel = nullptr;
    QLabel* salinityLabel = nullptr;
    QLineEdit* salinityEdit = nullptr;
    QLabel* salinityUnitLabel = nullptr;
    QLabel* salinityPerDayLabel = nullptr;
    QPushButton* panFactorsButton = nullptr;
    QLabel* markerCellLabel = nullptr;
    QLineEdit* markerCellEdit = nullptr;
    QLabel* markerCellUnitLabel = nullptr;
    QLabel* markerCellPerDayLabel = nullptr;
    QWidget* storeIconPanel = nullptr;
    QRadioButton* damIconRadio = nullptr;
    QRadioButton* wasteIconRadio = nullptr;
    QRadioButton* tankIconRadio = nullptr;
    QWidget* sourceIconPanel = nullptr;
    QRadioButton* sourceIconRadio = nullptr;
    QRadioButton* source2IconRadio = nullptr;
    QWidget* initialConditionsPanel = nullptr;
    QLineEdit* initialVolumeEdit = nullptr;
    QLabel* initialVolumeUnitLabel = nullptr;
    QLineEdit* initialSalinityEdit = nullptr;
    QLabel* initialSalinityUnitLabel = nullptr;
    QLineEdit* initialQualityEdit = nullptr;
    QLineEdit* seepageMethodEdit = nullptr;
    QSpinBox* seepageMethodSpin = nullptr;
    QLabel* seepageTitleLabel = nullptr;
    QLabel* seepFactor1Label = nullptr;
    QLabel* seepFactor2Label = nullptr;
    QLabel* seepFactor3Label = nullptr;
    QLabel* seepFactor4Label = nullptr;
    QLineEdit* seepFactor1Edit = nullptr;
    QLineEdit* seepFactor2Edit = nullptr;
    QLineEdit* seepFactor3Edit = nullptr;
    QLineEdit* seepFactor4Edit = nullptr;
    QLabel* seepFactor1UnitLabel = nullptr;
    QLabel* seepFactor4UnitLabel = nullptr;
    QPushButton* supplyLimitButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* helpButton = nullptr;

private:
    // The opener's parts: the rows every kind shows, then each kind's own.
    void showCommonRows();
    void showExternal(const hm::TextLines& lines);
    void showStore(const hm::TextLines& lines, const std::array<float, 15>& seep);
    void showAquifer();
    void showWetland(const std::vector<std::string>& wetFields);
    // Lays out and fills the seepage rows for a method from stored fields f1..f4 (row 2
    // with `row2Decimals`); the rows' values come from the stored line, never from edits.
    void showSeepageRows(int method, const std::array<float, 15>& f, int row2Decimals);
    // Declares what each box shows and writes on a node of `kind` whose stored seepage
    // method is `method` (the seepage captions follow it); a box the kind does not show
    // writes nothing.
    void declareBoxesFor(StorageKind kind, int method);
    void declareSeepageBoxes(StorageKind kind, int method);
    // The seepage method typed, 0 where it is no method.
    int typedSeepageMethod() const;
    float seepVolumeFactor() const;
    int seepVolumeUnit() const;
    void setMethodText(const std::string& text);
    bool filling_ = false;
    StorageKind kind_ = StorageKind::Store;  // the kind of the node on show
};

}  // namespace hm::fe
