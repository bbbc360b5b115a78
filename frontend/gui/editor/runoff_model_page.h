#pragma once
// The runoff model page: one rainfall-runoff parameter set of catch.txt with its model,
// parameter names, units and values in display units; the model boxes put up a model with
// its defaults; "Apply Changes" writes the set and the node's set number and initial stores.

#include <array>
#include <functional>

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class RunoffModelPage : public EditorPage {
    Q_OBJECT
public:
    explicit RunoffModelPage(EditorContext& editor);

    // The page's neutral state: no box ticked, names and units blank, every factor 1.
    void ShowRunoffModelChoice();
    // Shows the set whose number Erfroset holds; returns the set number.
    int ShowRunoffParameterSet();
    // Marks the rain-depth parameters of the stored set's model (only when that model's box
    // is the ticked one); returns the set number.
    int LoadCatchmentSet();
    void ErfrosetChange();
    // A model box clicked: the model's names, units, count and defaults.
    void chooseModel(int box);
    void BBsaveruralparClick();
    void BBtorfromodelClick();
    void BrofactcloseClick();
    void BBmodrfrohelpClick();

    // The town page opens this page for its pervious area and is shown again on close
    // (Brofactclose's tag 2); it sets this.
    std::function<void()> showTownPage;

    // Factor of each shown parameter (element 0 unused): 1 or the rain factor.
    std::array<float, 16> ParameterFactors{};

    QLineEdit* Erfroset = nullptr;
    QLineEdit* Edit21 = nullptr;
    std::array<QLabel*, 15> Lrfrod{};
    std::array<QLabel*, 15> Lrfro{};
    std::array<QLineEdit*, 15> Erfro{};
    std::array<QCheckBox*, 15> CBrfro{};
    QLineEdit* Esstore = nullptr;
    QLineEdit* Egstore = nullptr;
    QLabel* Lstoreunits = nullptr;
    QLabel* LWarning = nullptr;
    QPushButton* BBwarning = nullptr;
    QFrame* Prfrofile = nullptr;
    QLineEdit* Erfrofile = nullptr;
    QPushButton* BBsaveruralpar = nullptr;
    QPushButton* Brofactclose = nullptr;
    int BrofactcloseTag = 0;
    QPushButton* BBmodrfrohelp = nullptr;

private:
    int tickedBox() const;  // the highest ticked box, 0 when none
};

}  // namespace hm::fe
