#pragma once
// The 12-month value panel: one line of the open node file holding twelve monthly values,
// January first, in two uses preceded by a base value per day in supply-flow units. Five
// buttons of the storage and demand pages open it, each for its own line ("use"):
//
//   use  opener            line  values            opened from (and returned to)
//   0    openPanFactors    24    12 pan factors    storage page, "Volume" tab
//   1    openFillLevels    28    12 fill levels    demand page, "Storage" tab
//   2    openCropFactors   24    12 crop factors   demand page, "Industry" tab
//   5    openSupplyTo      25    base + 12         demand page, "Storage" tab
//   6    openSupplyFrom    26    base + 12         storage page, "Supply" tab
//   7    openSupplyFrom    26    12 (line 5 is "external")
//
// How a page uses it: call the opener with the page the button sits on, for example
//     editor.monthlyValuePanel->openFillLevels(*this);
// The panel hides that page, reads its line and shows itself in the page's place.
// "Apply Changes" writes each value typed into its field of the line, whole (the base
// through the supply factor), every other byte kept, and saves the node file atomically,
// then shows the page again; "X" shows it again without writing. A line of one value
// stands for every month at 1 and is widened to its months once one is typed. An apply
// with a month box emptied, a word, or a fill level beyond 0..1 is refused by the box's
// month and changes nothing. currentUse is the use of the last opening.

#include <array>
#include <string>

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

// The uses of the panel (its currentUse).
enum MonthlyUse : int {
    kPanFactorUse = 0,
    kFillLevelUse = 1,
    kCropFactorUse = 2,
    kSupplyToUse = 5,
    kSupplyFromUse = 6,
    kExternalSupplyUse = 7,
};

// The node line a use edits; -1 for a value that is no use.
int monthlyUseLine(int use);
// Whether the use's line starts with a base value.
bool monthlyUseHasBase(int use);

class MonthlyValuePanel : public EditorPage {
    Q_OBJECT
public:
    explicit MonthlyValuePanel(EditorContext& editor);

    // The openers; `from` is the page the button sits on.
    void openPanFactors(QWidget& from);
    void openFillLevels(QWidget& from);
    void openCropFactors(QWidget& from);
    void openSupplyTo(QWidget& from);
    void openSupplyFrom(QWidget& from);

    void applyMonths();      // "Apply Changes"
    void closePanel();       // "X"
    void copyAllToMonths();  // "All" into every month

    int currentUse = 0;  // the use
    // The page the panel returns to (the last opener's page).
    QWidget* returnPage() const { return from_; }

    QLabel* titleLabel = nullptr;
    QLabel* baseCaptionLabel = nullptr;
    QLineEdit* baseEdit = nullptr;
    QLabel* baseUnitLabel = nullptr;
    QLabel* perDayLabel = nullptr;
    QLabel* baseNoteLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QLineEdit* allMonthsEdit = nullptr;
    std::array<QLineEdit*, 12> monthEdits{};  // Epan1 .. Epan12
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Declares the base and month boxes: the field each shows for each use.
    void declareBoxes();
    // Opens the panel for `use` over `from`; false where the node file lacks its line.
    bool openUse(int use, QWidget& from);
    // Sets the use, its captions and which of the base row shows.
    void setUse(int use);
    // Hides `from`, shows the panel in the page place and sizes the window to it.
    void showOver(QWidget& from);
    // Shows the page the panel came from again.
    void returnToPage();

    QWidget* from_ = nullptr;
};

}  // namespace hm::fe
