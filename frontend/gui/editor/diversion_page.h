#pragma once
// The variable diversion page: how a store or a diversion weir takes water from its
// stream (rate, fraction and baseflow with monthly factors, limits, diversion months,
// pumping sump, on- or off-stream).

#include <array>

#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/store_lines.h"

class QTableWidget;
class QTabWidget;

namespace hm::fe {

class DiversionPage : public EditorPage {
    Q_OBJECT
public:
    explicit DiversionPage(EditorContext& editor);

    void TBdivertClick();          // opener
    void BBacceptdivClick();       // "Apply Changes"
    void BitBtn40Click();          // "X"
    void SGtakeClick(int column);  // a click on the month grid

    MonthCells monthCells() const;

    QRadioButton* RBonstream = nullptr;
    QRadioButton* RBoffstream = nullptr;
    QRadioButton* RBdivert = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QLineEdit* Edivrate = nullptr;
    QLabel* Labcondivrate = nullptr;
    std::array<QLineEdit*, 12> rateMonths{};      // Edjan .. Eddec
    QLineEdit* Efracdiv = nullptr;
    std::array<QLineEdit*, 12> fractionMonths{};  // Efjan .. Efdec
    QLineEdit* Ebase = nullptr;
    QLabel* Labconbase = nullptr;
    std::array<QLineEdit*, 12> baseMonths{};      // Ejan .. Edec
    QCheckBox* CBforcerelease = nullptr;
    QLineEdit* Esallimit = nullptr;
    QLineEdit* Eqclimit = nullptr;
    QTableWidget* SGtake = nullptr;
    QLineEdit* Esump = nullptr;
    QLabel* Lsumpu = nullptr;
    QCheckBox* CBdivlimit = nullptr;
    QPushButton* BBacceptdiv = nullptr;
    QPushButton* BitBtn40 = nullptr;

private:
    void setCell(int column, const std::string& text);
    int shownOptions_ = 0;  // the options word of the open node's line 33
};

}  // namespace hm::fe
