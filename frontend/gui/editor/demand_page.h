#pragma once
// The demand page: what a node asks for as demand and what water it accepts: a store's or
// an aquifer's internal use, an industry's demand and discharge, a file demand's series.

#include <array>
#include <vector>

#include "frontend/gui/editor/editor_page.h"

class QSpinBox;
class QTabWidget;

namespace hm::fe {

class DemandPage : public EditorPage {
    Q_OBJECT
public:
    explicit DemandPage(EditorContext& editor);

    void open();                      // the toolbar's demand button
    void applyDemand();               // "Apply Changes"
    void closePage();                 // "X"
    void showIndustryDistribution();  // "Distribution" on the industry tab
    void showStoreDistribution();     // "Demand distribution" on the storage tab
    void showCropFactors();           // "factor" on the industry tab

    // The water-use distribution panel on a set number, and the 12-month value panel on
    // the crop usage factors of line 24; the panels hand back to this page when closed.
    std::function<void(const std::string& set)> openDistribution;
    // The same view for a store's or an aquifer's internal use (line 31).
    std::function<void(const std::string& set)> openStoreDistribution;
    std::function<void()> openCropFactors;

    int helpTopicTag = 3;  // 1 industry, 2 file demand, 3 storage

    QTabWidget* demandTabs = nullptr;
    QWidget* storageTab = nullptr;
    QWidget* industryTab = nullptr;
    QWidget* fileInputTab = nullptr;
    QWidget* dischargeTab = nullptr;
    QLineEdit* supplySequenceEdit = nullptr;
    QPushButton* fillLevelsButton = nullptr;
    QPushButton* fillRateButton = nullptr;
    QLineEdit* storeMaxSalinityEdit = nullptr;
    QLabel* storeSalinityUnitLabel = nullptr;
    QLineEdit* storeMaxQualityEdit = nullptr;
    QLabel* internalUseLabel = nullptr;
    QLineEdit* internalUseEdit = nullptr;
    QLineEdit* useSetEdit = nullptr;
    QSpinBox* useSetSpin = nullptr;
    QCheckBox* spillInsteadCheck = nullptr;
    QCheckBox* spillIfSaltyCheck = nullptr;
    QLineEdit* spillSalinityEdit = nullptr;
    QLabel* spillSalinityUnitLabel = nullptr;
    QRadioButton* constantDemandRadio = nullptr;
    QRadioButton* varyingDemandRadio = nullptr;
    QRadioButton* constantAndVaryingRadio = nullptr;
    QLineEdit* annualDemandEdit = nullptr;
    QLabel* annualDemandUnitLabel = nullptr;
    QLineEdit* industryDistributionEdit = nullptr;
    QPushButton* industryDistributionButton = nullptr;
    QPushButton* storeDistributionButton = nullptr;
    QPushButton* cropFactorsButton = nullptr;
    QLineEdit* cropAreaEdit = nullptr;
    QLabel* cropAreaUnitLabel = nullptr;
    QLineEdit* soilCapacityEdit = nullptr;
    QLabel* soilCapacityUnitLabel = nullptr;
    QLineEdit* etFactorEdit = nullptr;
    QLineEdit* industrySalinityEdit = nullptr;
    QLineEdit* industryQualityEdit = nullptr;
    QLineEdit* demandFileEdit = nullptr;
    QLineEdit* demandMultiplierEdit = nullptr;
    QLineEdit* fileMaxSalinityEdit = nullptr;
    QLabel* fileSalinityUnitLabel = nullptr;
    QLineEdit* fileMaxQualityEdit = nullptr;
    QLineEdit* drainageFractionEdit = nullptr;
    QRadioButton* salinityFunction1Radio = nullptr;
    QRadioButton* salinityFunction2Radio = nullptr;
    QRadioButton* salinityFunction3Radio = nullptr;
    QLineEdit* salinityMultiplier1Edit = nullptr;
    QLineEdit* salinityMultiplier2Edit = nullptr;
    QLineEdit* drainageQualityEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    // The constructor's parts: one builder per tab.
    void buildStorageTab();
    void buildIndustryTab();
    void buildFileInputTab();
    void buildDischargeTab();
    // The opener's parts: the tabs a node kind shows, and each kind's fields.
    void showTabs(bool storage, bool industry, bool fileInput, bool discharge);
    void showFileDemand(const hm::TextLines& lines);
    void showIndustry(const hm::TextLines& lines);
    void showStorageUse(const hm::TextLines& lines, bool store);
    void showStoreRelease(const hm::TextLines& lines);
    void showAquiferExtraction(const hm::TextLines& lines);
    // The store's spill choices, its spill salinity and unit: an aquifer's line holds none.
    std::vector<QWidget*> spillControls() const;
    void fillSalinityFunction(const std::string& line);
    // Declares each box: the field it shows and writes on each kind of node, its caption,
    // unit and bound.
    void declareBoxes();
    void declareIndustryBoxes();
    // The apply's own parts: a store's spill choices, an aquifer's extraction line.
    void writeStoreRelease(ApplyDraft& draft) const;
    void writeAquiferExtraction(ApplyDraft& draft) const;
    std::string aquiferShownFraction_;  // internalUseEdit as the opener showed it
    std::int32_t aquiferStoredKl_ = 0;  // field 0 of the aquifer's line 31
    int shownSalinityFunction_ = 0;  // the function code of the open node's line 30
};

}  // namespace hm::fe
