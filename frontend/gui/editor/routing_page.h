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
    void open();
    void applyRouting();  // "Apply Changes"
    void closePage();     // "X"
    void pickFevaFile();
    void disableFactors();
    void enableFunctionFactors();

    std::function<void()> openLossPage;
    // The FEVA file dialog; tests replace it. Returns the empty text when cancelled.
    std::function<std::string()> chooseFevaFile;

    QLabel* rf1Label = nullptr;
    QLabel* rf2Label = nullptr;
    QLabel* rf3Label = nullptr;
    QLineEdit* rf1Edit = nullptr;
    QLineEdit* rf2Edit = nullptr;
    QLineEdit* rf3Edit = nullptr;
    QLineEdit* delayEdit = nullptr;
    QLabel* delayUnitLabel = nullptr;
    QRadioButton* noRoutingRadio = nullptr;
    QRadioButton* storeFunctionRadio = nullptr;
    QRadioButton* outflowFunctionRadio = nullptr;
    QRadioButton* fevaRoutingRadio = nullptr;
    QWidget* fevaPanel = nullptr;
    QPushButton* fevaFileButton = nullptr;
    QLabel* fevaNoteLabel = nullptr;
    QLineEdit* fevaFileEdit = nullptr;
    QLabel* flowUnitLabel = nullptr;
    QLabel* timeStepLabel = nullptr;
    QLabel* elevationUnitLabel = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void declareBoxes();
    float storedRf2() const;
    // What the apply's messages call the choice of routing method `method`.
    std::string methodCaption(int method) const;  // RF2 of the open node's routing line (0 where it has none)
    int storedMethod_ = -1;   // the method of the open node's routing line
    float shownDelay_ = 0.0f;  // the delay of the open node's routing line
    bool delayStored_ = false;  // that line holds a delay field
};

// The factor through which method 1 shows RF1: Conflow x (1 / Conflow) ^ RF2, in single
// precision.
float RoutingRf1Factor(float conflow, float rf2);

}  // namespace hm::fe
