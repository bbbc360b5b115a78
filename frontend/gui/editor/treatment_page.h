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

    void TBtreatClick();       // opener
    void BBtreatsaveClick();   // "Apply Changes"
    void BBtreatcloseClick();  // "X"

    QTabWidget* PageControl7 = nullptr;
    QWidget* Tablimit = nullptr;
    QWidget* Tabtreat = nullptr;
    QWidget* Tabwet = nullptr;
    QLabel* Lspt = nullptr;
    QLineEdit* Espt = nullptr;
    QLineEdit* Eqsource = nullptr;
    QLineEdit* Emaxsal = nullptr;
    QLabel* Lusalred = nullptr;
    QCheckBox* CBonstream = nullptr;
    QCheckBox* CBpassdown = nullptr;
    QLineEdit* Efracretain = nullptr;
    QWidget* Pplant = nullptr;  // capacity, desalination and efficiencies of a plant
    QLineEdit* EPlant = nullptr;
    QLabel* Label156 = nullptr;
    QLabel* Lqsource2 = nullptr;
    QLineEdit* Eqsource2 = nullptr;
    QLabel* Lqdemand = nullptr;
    QLineEdit* Eqdemand = nullptr;
    QLineEdit* Eefficiency2 = nullptr;
    QCheckBox* CBdesal = nullptr;
    QLineEdit* Esaltup = nullptr;
    QLineEdit* ESaltdown = nullptr;
    QLabel* Lusalred2 = nullptr;
    QLineEdit* Eefficiency = nullptr;
    QLineEdit* Equalred = nullptr;
    QLabel* Leqcmin = nullptr;
    QLineEdit* Eqcmin = nullptr;
    QLineEdit* Emix = nullptr;
    QPushButton* BBtreatsave = nullptr;
    QPushButton* BBtreatclose = nullptr;
};

}  // namespace hm::fe
