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

    void open();  // the "Layout" button of a flow-file node
    void chooseSource(QCheckBox* box);
    void applyInflow();
    void closePage();

    QLineEdit* qualityCodeEdit = nullptr;
    QLineEdit* catchmentAreaEdit = nullptr;
    QLabel* areaUnitLabel = nullptr;
    QCheckBox* flowOnlyCheck = nullptr;  // 100
    QLineEdit* inflowSalinityEdit = nullptr;
    QLabel* inflowSalinityUnitLabel = nullptr;
    QCheckBox* flowAndSalinityCheck = nullptr;   // 101
    QCheckBox* flowSalinityRainCheck = nullptr;  // 102
    QCheckBox* salinityModelCheck = nullptr;     // 103
    QPushButton* salinityModelButton = nullptr;
    QCheckBox* constantInflowCheck = nullptr;  // 104
    QLineEdit* constantFlowEdit = nullptr;
    QLabel* constantFlowUnitLabel = nullptr;
    QLineEdit* constantSalinityEdit = nullptr;
    QLabel* constantSalinityUnitLabel = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    std::array<QCheckBox*, 5> sources() const {
        return {flowOnlyCheck, flowAndSalinityCheck, flowSalinityRainCheck, salinityModelCheck, constantInflowCheck};
    }
    int shownSource_ = -1;  // the source box of the node's line 20, -1 for none
};

class MainPageOpeners;
// Makes the inflow page as the main page of its types (main_pages.h).
void makeInflowMainPage(EditorContext& editor, MainPageOpeners& openers);

}  // namespace hm::fe
