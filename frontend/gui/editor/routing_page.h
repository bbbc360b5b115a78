#pragma once
// The stream routing page: how a store or catchment delays and attenuates the water it
// passes on (method, three routing factors, delay) and the FEVA table it may route by.

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class RoutingPage : public EditorPage {
    Q_OBJECT
public:
    explicit RoutingPage(EditorContext& editor);

    // The toolbar's routing button: this page, or the loss and discharge modifier page for
    // kind word "environment" (`openLossPage`).
    void TBsurchargeClick();
    void BBracClick();     // "Apply Changes"
    void BitBtn36Click();  // "X"
    void Bfevafile2Click();
    void RBnosurClick();
    void RBsur1Click();

    std::function<void()> openLossPage;
    // The FEVA file dialog; tests replace it. Returns the empty text when cancelled.
    std::function<std::string()> chooseFevaFile;

    QLabel* Lsur1 = nullptr;
    QLabel* Lsur2 = nullptr;
    QLabel* Lsur3 = nullptr;
    QLineEdit* Esur1 = nullptr;
    QLineEdit* Esur2 = nullptr;
    QLineEdit* Esur3 = nullptr;
    QLineEdit* Etimeconc = nullptr;
    QLabel* Ltimedelay = nullptr;
    QRadioButton* RBnosur = nullptr;
    QRadioButton* RBsur1 = nullptr;
    QRadioButton* RBsur6 = nullptr;
    QRadioButton* RBsur8 = nullptr;
    QWidget* Pfevain = nullptr;
    QPushButton* Bfevafile2 = nullptr;
    QLabel* Lfevanote = nullptr;
    QLineEdit* Efevafile2 = nullptr;
    QLabel* Labconsur2 = nullptr;
    QLabel* Lrt = nullptr;
    QLabel* Labconsur3 = nullptr;
    QPushButton* BBrac = nullptr;
    QPushButton* BitBtn36 = nullptr;
private:
    float shownDelay_ = 0.0f;  // the delay of the open node's routing line
};

// The factor through which method 1 shows RF1: Conflow x (1 / Conflow) ^ RF2, in single
// precision.
float RoutingRf1Factor(float conflow, float rf2);

}  // namespace hm::fe
