#pragma once
// The rural catchment page: the catchment's area and the quality code of the water that
// leaves it, with the buttons to its runoff model and runoff salinity pages.

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class RuralPage : public EditorPage {
    Q_OBJECT
public:
    explicit RuralPage(EditorContext& editor);

    // Opens the page on the open node (the "Layout" button for type code 7).
    void open();
    void applyCatchment();  // "Apply Changes"
    void closePage();       // "X"

    QLabel* areaUnitLabel = nullptr;
    QLineEdit* areaEdit = nullptr;
    QLineEdit* qualityCodeEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* runoffModelButton = nullptr;
    QPushButton* salinityModelButton = nullptr;
    QPushButton* helpButton = nullptr;
};

}  // namespace hm::fe
