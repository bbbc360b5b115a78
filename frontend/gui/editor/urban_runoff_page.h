#pragma once
// The urban runoff page: number of houses, the outflow's quality code, and the roof,
// impervious and other surfaces per house, either the node's own ("Local") or one of the
// five catchment characteristic sets of catch.txt (rows 16-20).

#include <array>
#include <cstddef>
#include <optional>

#include "platform/core/node_layout.h"
#include "platform/core/text_lines.h"

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class UrbanRunoffPage : public EditorPage {
    Q_OBJECT
public:
    explicit UrbanRunoffPage(EditorContext& editor);

    void open();  // the "Layout" button of an urban runoff node
    // Shows "Local" (n 0: the node's own surfaces) or characteristic set n (1-5, a row of
    // catch.txt) in the surface edits.
    void chooseSet(int n);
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
    // A surface box: its caption, the node-file field it shows under "Local" (a set shows
    // the same value at its place in the set's row), its display unit (-1 none), the
    // decimals it shows and the bound of its value (none: any number).
    struct SurfaceValue {
        QLineEdit* UrbanRunoffPage::*edit;
        const char* caption;
        const hm::nodefile::NodeLine* line;
        std::size_t field;
        int factor;
        int shownDecimals;
        std::optional<hm::nodefile::Quantity> holds;
    };
    // In the order of a set's row.
    static const std::array<SurfaceValue, 14>& surfaceValues();
    static std::size_t setRow(int set);  // the catch.txt row of set 1-5
    void declareBoxes();
    // 0 for "Local", the set ticked, or nothing where none is.
    std::optional<int> chosenSet() const;
    // catch.txt's lines where a set is chosen (empty otherwise).
    hm::TextLines chosenSetLines() const;
    void fillSurfaces();
};

class MainPageOpeners;
// Makes the urban runoff page as the main page of its types (main_pages.h).
void makeUrbanRunoffMainPage(EditorContext& editor, MainPageOpeners& openers);

}  // namespace hm::fe
