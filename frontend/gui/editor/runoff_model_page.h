#pragma once
// The runoff model page: one rainfall-runoff parameter set of catch.txt with its model,
// parameter names, units and values in display units; the model boxes put up a model with
// its defaults, the set's own model picked back after another the set as stored; "Apply
// Changes" writes the set and the node's set number and initial stores.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "frontend/gui/editor/box_declarations.h"

#include "frontend/gui/editor/editor_page.h"
#include "platform/core/text_lines.h"
#include "platform/core/runoff_parameters.h"

namespace hm::fe {

class RunoffModelPage : public EditorPage {
    Q_OBJECT
public:
    explicit RunoffModelPage(EditorContext& editor);

    // The page's neutral state: no box ticked, names and units blank, every factor 1.
    void resetModelChoice();
    // Shows the set whose number setNumberEdit holds; returns the set number.
    int showParameterSet();
    // The page's parameter factors with the rain-depth parameters of the stored set's model
    // marked (only when that model's box is the ticked one).
    std::array<float, 16> storedRainFactors() const;
    void showChosenSet();  // the set number edited: the page shows that set
    // Opened from the town page for its pervious area's set (fields 3, 9 and 10 of its line),
    // showing the set the town page's box holds.
    void openForTown(const QString& setOnTownPage);
    // A model box clicked: the model's names, units, count and defaults; the box of the
    // stored set's model, picked back after another, shows the set as stored.
    void chooseModel(int box);
    void applyRunoffModel();  // "Apply Changes"
    void open();              // "RFRO model parameters" on the rural page
    void closePage();         // "X": back to the rural page, or the town page
    void showModelHelp();     // "?": the help topic of the ticked model

    // The town page opens this page for its pervious area and is shown again on close
    // (closeTarget 2); it sets this.
    std::function<void()> showTownPage;

    // Factor of each shown parameter (element 0 unused): 1 or the rain factor.
    std::array<float, 16> parameterFactors{};

    QLineEdit* setNumberEdit = nullptr;
    QLineEdit* parameterCountEdit = nullptr;
    std::array<QLabel*, 15> parameterNameLabels{};
    std::array<QLabel*, 15> parameterUnitLabels{};
    std::array<QLineEdit*, 15> parameterEdits{};
    std::array<QCheckBox*, 15> modelChecks{};
    QLabel* soilStoreLabel = nullptr;  // "Soil Store", or SDI's "Soil Deficit"
    QLineEdit* soilStoreEdit = nullptr;
    QLineEdit* groundStoreEdit = nullptr;
    QLabel* storeUnitLabel = nullptr;
    QLabel* modelChangedLabel = nullptr;
    QPushButton* modelChangedHelpButton = nullptr;
    QFrame* runoffFilePanel = nullptr;
    QLineEdit* runoffFileEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;
    int closeTarget = 0;  // 2: closing shows the town page again
    QPushButton* helpButton = nullptr;

private:
    void declareBoxes();
    int tickedBox() const;  // the highest ticked box, 0 when none
    bool forTown() const;   // the open node is a town: the set and stores are its pervious area's
    // The catch.txt row the set box names; nothing for text that names no set.
    std::optional<std::size_t> shownSetRow() const;
    // The model an apply writes: the one picked, or the shown set's own.
    int modelWritten() const;
    // The field parameter `index` (from 0) of the shown set writes, bounded by the parameter
    // table for the model written (a default the model's pick put up is the page's own).
    std::optional<BoxField> parameterField(std::size_t index) const;
    // Fills the parameter and file boxes from the shown set's row of `catchLines`.
    void showSetBoxes(const hm::TextLines& catchLines);
    int shownCode_ = 0;  // the model code of the set on show
    // Refuses the apply where a parameter the user changed (`values` in the file's units)
    // lies outside the bound the parameter table gives it for model `model` in `reader` (the
    // open node's), and in the other reader too where a node of it names set `set`: named by
    // its caption, with the bound in the units the page shows.
    void refuseOutsideParameterTable(int model, int set, hm::runoff::Reader reader,
                                     const std::array<float, 15>& values) const;
};

}  // namespace hm::fe
