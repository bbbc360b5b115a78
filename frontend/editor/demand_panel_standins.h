#pragma once
// Stand-ins for the 12-month value panel and the water-use distribution panel, as far as
// the demand page's "factor" and "Distribution" buttons set them up: the controls those
// buttons fill and a close button back to the demand page. The panels themselves (their
// charts, applies and set editor) belong to the town and distribution pages; when they
// exist, the demand page's openDistribution and openCropFactors are pointed at them and
// this file goes.

#include <array>

#include "frontend/editor/editor_page.h"

namespace hm::fe {

class DemandPage;

class MonthValuesStandIn : public EditorPage {
    Q_OBJECT
public:
    MonthValuesStandIn(NodeEditor& editor, DemandPage& demand);
    // The crop usage factors of line 24 (use 2).
    void openCropFactors();

    int use = 0;  // which node line the panel edits; 2: an industry's crop usage factors
    QLabel* Lpanfac = nullptr;
    QLabel* Lfillunit = nullptr;
    QLabel* Lmaxsupply = nullptr;
    QLabel* Lmaxsupply2 = nullptr;
    QLabel* Lumaxsupply = nullptr;
    QLabel* Lperday3 = nullptr;
    QLineEdit* Emaxsupply = nullptr;
    QLineEdit* Epanall = nullptr;
    std::array<QLineEdit*, 12> Epan{};

private:
    DemandPage& demand_;
};

class DistributionStandIn : public EditorPage {
    Q_OBJECT
public:
    DistributionStandIn(NodeEditor& editor, DemandPage& demand);
    void openSet(const std::string& set);

    QLineEdit* EDist = nullptr;
    QLineEdit* Esetpos = nullptr;
    QLineEdit* Emodify = nullptr;
    int BBsavedistTag = 0;  // 3: the set editor returns to the demand page

private:
    DemandPage& demand_;
};

// Makes both stand-ins and points the demand page's buttons at them.
void attachDemandPanelStandIns(NodeEditor& editor, DemandPage& demand);

}  // namespace hm::fe
