#pragma once
// The treatment page: limits and operation of a treatment plant, the quality improvement
// and mixing of a wetland, and the quality codes between which an aquifer bore treats.

#include "frontend/gui/editor/editor_page.h"

class QTabWidget;

namespace hm::fe {

class TreatmentPage : public EditorPage {
    Q_OBJECT
public:
    explicit TreatmentPage(EditorContext& editor);

    void open();            // opener
    void applyTreatment();  // "Apply Changes"
    void closePage();       // "X"

    QTabWidget* treatmentTabs = nullptr;
    QWidget* limitsTab = nullptr;
    QWidget* operationTab = nullptr;
    QWidget* wetlandTab = nullptr;
    QLabel* supplySequenceLabel = nullptr;
    QLineEdit* supplySequenceEdit = nullptr;
    QLineEdit* maxIntakeQualityEdit = nullptr;
    QLineEdit* maxIntakeSalinityEdit = nullptr;
    QLabel* intakeSalinityUnitLabel = nullptr;
    QCheckBox* treatsInflowCheck = nullptr;
    QCheckBox* passDownCheck = nullptr;
    QLineEdit* retainedFractionEdit = nullptr;
    QWidget* plantPanel = nullptr;  // capacity, desalination and efficiencies of a plant
    QLineEdit* plantCapacityEdit = nullptr;
    QLabel* capacityUnitLabel = nullptr;
    QLabel* fromQualityLabel = nullptr;
    QLineEdit* fromQualityEdit = nullptr;
    QLabel* toQualityLabel = nullptr;
    QLineEdit* toQualityEdit = nullptr;
    QLineEdit* plantEfficiencyEdit = nullptr;
    QCheckBox* desalinationCheck = nullptr;
    QLineEdit* desalinateFromEdit = nullptr;
    QLineEdit* desalinateToEdit = nullptr;
    QLabel* desalinationUnitLabel = nullptr;
    QLineEdit* desalinationEfficiencyEdit = nullptr;
    QLineEdit* qualityImprovementEdit = nullptr;
    QLabel* minimumQualityLabel = nullptr;
    QLineEdit* minimumQualityEdit = nullptr;
    QLineEdit* mixingEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
private:
    void declareBoxes();
};

}  // namespace hm::fe
