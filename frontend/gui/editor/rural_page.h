#pragma once
// The rural catchment page: the catchment's area and the quality code of the water that
// leaves it, with the buttons to its runoff model and runoff salinity pages.

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class RuralPage : public EditorPage {
    Q_OBJECT
public:
    explicit RuralPage(EditorContext& editor);

    // Opens the page on the open node (the "Layout" button of a rural catchment).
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

class MainPageOpeners;
// Makes the rural catchment page as the main page of its types (main_pages.h).
void makeRuralMainPage(EditorContext& editor, MainPageOpeners& openers);

}  // namespace hm::fe
