#pragma once
// The urban runoff page: number of houses, the outflow's quality code, and the roof,
// impervious and other surfaces per house, either the node's own ("Local") or one of the
// five catchment characteristic sets of catch.txt (rows 16-20).

#include <array>

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class UrbanRunoffPage : public EditorPage {
    Q_OBJECT
public:
    explicit UrbanRunoffPage(EditorContext& editor);

    void open();  // the "Layout" button of an urban runoff node
    // Loads characteristic set 1-5 (catch.txt row 15 + n) into the surface edits.
    void loadSet(int n);
    // Fills the surface edits from the node's lines 24-29.
    void loadLocal();
    void chooseSet(int n);  // n 0 is "Local"
    void applyUrbanRunoff();  // "Apply Changes"
    void closePage();         // "X"

    QLineEdit* housesEdit = nullptr;
    QLineEdit* qualityOutEdit = nullptr;
    QCheckBox* localCheck = nullptr;
    std::array<QCheckBox*, 5> setChecks{};
    QLabel* areaUnitLabel = nullptr;
    QLabel* lossUnitLabel = nullptr;
    QLineEdit *roofAreaEdit = nullptr, *imperviousAreaEdit = nullptr, *otherAreaEdit = nullptr;
    QLineEdit *roofConnectionEdit = nullptr, *imperviousConnectionEdit = nullptr;
    QLineEdit *roofInitialLossEdit = nullptr, *imperviousInitialLossEdit = nullptr, *otherInitialLossEdit = nullptr;
    QLineEdit *roofOngoingEdit = nullptr, *imperviousOngoingEdit = nullptr, *otherOngoingEdit = nullptr;
    QLineEdit *roofAntecedentEdit = nullptr, *imperviousAntecedentEdit = nullptr, *otherAntecedentEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* salinityModelButton = nullptr;
    QPushButton* helpButton = nullptr;

private:
    // The set row's value order, with the factor slot (-1 none) and decimals shown.
    struct SetValue {
        QLineEdit* UrbanRunoffPage::*edit;
        int factor;
        int shownDecimals;
    };
    static const std::array<SetValue, 14>& setValues();
};

class MainPageOpeners;
// Makes the urban runoff page as the main page of its types (main_pages.h).
void makeUrbanRunoffMainPage(EditorContext& editor, MainPageOpeners& openers);

}  // namespace hm::fe
