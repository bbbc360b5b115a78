#pragma once
// The inflow page of a flow-file node: where its water and salinity come from (five
// sources), the quality code, the catchment area, a constant flow with its salinity and the
// inflowing salinity of the flow-only source.

#include <array>

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class InflowPage : public EditorPage {
    Q_OBJECT
public:
    explicit InflowPage(EditorContext& editor);

    void open();  // the "Layout" button for type code 8
    void sourceClick(QCheckBox* box);
    void BBaacClick();
    void BitBtn18Click();

    QLineEdit* Etqcode = nullptr;
    QLineEdit* Ecatarea = nullptr;
    QLabel* Lcatarea = nullptr;
    QCheckBox* CBflow = nullptr;        // 100
    QLineEdit* Einsal = nullptr;
    QLabel* Linsal = nullptr;
    QCheckBox* CBfilin = nullptr;       // 101
    QCheckBox* CBflowsalrain = nullptr; // 102
    QCheckBox* CBusm = nullptr;         // 103
    QPushButton* BitBtn26 = nullptr;
    QCheckBox* CBconst = nullptr;       // 104
    QLineEdit* Etflow = nullptr;
    QLabel* Ltflow = nullptr;
    QLineEdit* Etsal = nullptr;
    QLabel* Ltsal = nullptr;
    QPushButton* BBaac = nullptr;
    QPushButton* BitBtn18 = nullptr;

private:
    std::array<QCheckBox*, 5> sources() const { return {CBflow, CBfilin, CBflowsalrain, CBusm, CBconst}; }
    int shownSource_ = -1;  // the source box of the node's line 20, -1 for none
};

}  // namespace hm::fe
