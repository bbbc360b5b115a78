#pragma once
// The aquifer properties page: mixing, natural recharge and stream recharge parameters of
// an aquifer node.

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class AquiferPage : public EditorPage {
    Q_OBJECT
public:
    explicit AquiferPage(EditorContext& editor);

    void open();             // from the "Volume/Area" button for an aquifer node
    void applyAquifer();     // "Apply Changes"
    void closePage();        // "X"
    void chooseRecharge(QCheckBox* box);  // the three recharge boxes act as one choice

    QLineEdit* cellLayoutEdit = nullptr;
    QLineEdit* diffusionRateEdit = nullptr;
    QLineEdit* naturalRechargeEdit = nullptr;
    QLabel* naturalRechargeUnitLabel = nullptr;
    QLineEdit* rechargeSalinityEdit = nullptr;
    QLabel* salinityUnitLabel = nullptr;
    QLineEdit* rechargeQuality2Edit = nullptr;
    QCheckBox* noRechargeCheck = nullptr;
    QCheckBox* managedRechargeCheck = nullptr;
    QCheckBox* streamRechargeCheck = nullptr;
    QLineEdit* baseRechargeEdit = nullptr;
    QLabel* baseRechargeUnitLabel = nullptr;
    QLineEdit* rechargeFractionEdit = nullptr;
    QLineEdit* wetnessReductionEdit = nullptr;
    QLineEdit* drainingFactorEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
private:
    void declareBoxes();
};

}  // namespace hm::fe
