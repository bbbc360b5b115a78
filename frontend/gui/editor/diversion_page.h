#pragma once
// The variable diversion page: how a store or a diversion weir takes water from its
// stream (rate, fraction and baseflow with monthly factors, limits, diversion months,
// pumping sump, on- or off-stream).

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/store_lines.h"

class QTableWidget;
class QTabWidget;

namespace hm::fe {

class DiversionPage : public EditorPage {
    Q_OBJECT
public:
    explicit DiversionPage(EditorContext& editor);

    void open();                   // opener
    void applyDiversion();         // "Apply Changes"
    void closePage();              // "X"
    void toggleMonth(int column);  // a click on the month grid

    MonthCells monthCells() const;

    QRadioButton* onStreamRadio = nullptr;
    QRadioButton* offStreamRadio = nullptr;
    QRadioButton* diversionRadio = nullptr;
    QTabWidget* diversionTabs = nullptr;
    QLineEdit* maxRateEdit = nullptr;
    QLabel* rateUnitLabel = nullptr;
    std::array<QLineEdit*, 12> rateMonths{};      // Edjan .. Eddec
    QLineEdit* fractionEdit = nullptr;
    std::array<QLineEdit*, 12> fractionMonths{};  // Efjan .. Efdec
    QLineEdit* baseflowEdit = nullptr;
    QLabel* baseflowUnitLabel = nullptr;
    std::array<QLineEdit*, 12> baseMonths{};      // Ejan .. Edec
    QCheckBox* forceReleaseCheck = nullptr;
    QLineEdit* salinityLimitEdit = nullptr;
    QLineEdit* qualityLimitEdit = nullptr;
    QTableWidget* monthTable = nullptr;
    QLineEdit* sumpSizeEdit = nullptr;
    QLabel* sumpUnitLabel = nullptr;
    QCheckBox* downstreamLimitCheck = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void setCell(int column, const std::string& text);
    void declareBoxes();
    // Whether the node open is a store (its salinity and quality limits lie on lines of their own).
    bool storeOpen() const;
    // The field `field` of `storeLine` where a store is open, of `weirLine` otherwise.
    std::function<std::optional<BoxField>(const std::string&)> fieldByKind(const hm::nodefile::NodeLine& storeLine,
                                                                           const hm::nodefile::NodeLine& weirLine,
                                                                           std::size_t field) const;
    int shownOptions_ = 0;  // the options word of the open node's line 33
};

}  // namespace hm::fe
