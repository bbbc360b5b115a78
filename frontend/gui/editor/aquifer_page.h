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
    void BBaqusaveClick();   // "Apply Changes"
    void BitBtn34Click();    // "X"
    void rechargeClick(QCheckBox* box);  // the three recharge boxes act as one choice

    QLineEdit* EditAMM = nullptr;
    QLineEdit* EditDR = nullptr;
    QLineEdit* EditNR = nullptr;
    QLabel* Labcon10 = nullptr;
    QLineEdit* EditNRS = nullptr;
    QLabel* Labcon11 = nullptr;
    QLineEdit* Editqual2 = nullptr;
    QCheckBox* CBrechmethodoff = nullptr;
    QCheckBox* CBrechmethod = nullptr;
    QCheckBox* CBrechmethod2 = nullptr;
    QLineEdit* EditMCR = nullptr;
    QLabel* Labcon12 = nullptr;
    QLineEdit* EditSCR = nullptr;
    QLineEdit* EditSRR = nullptr;
    QLineEdit* EditDP = nullptr;
    QPushButton* BBaqusave = nullptr;
    QPushButton* BitBtn34 = nullptr;
};

}  // namespace hm::fe
