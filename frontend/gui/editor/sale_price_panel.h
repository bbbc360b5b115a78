#pragma once
// The sale and reference price panel of the power page: one line of the open node file,
// line 15 of a power node (the prices at which it sells its energy) or line 68 of a town
// (the reference price of its electricity), with six prices and three hour windows:
//
//   tp peak or single price   to off-peak price    ts shoulder price   et shoulder 2 price
//   tm transmission ($/day)   xt solar rebate      of, sh, ed hour windows (from*100 + to)
//
// The power page's opener fills the edits from the line; "Apply Changes" checks every
// value first, then writes the line and saves the node file at once, and hides the panel.
//
// The hour check keeps an hour edit to 0-23; the grid network tab's four hour edits use the
// same check (attachHourCheck).

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/gui/editor/sub_panel_frame.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hm::fe {

// The line the panel writes in a page mode (the power page's Tag: 1 a power node's page,
// 2 a town's domestic page), or -1 for any other value.
int SalePriceLine(int pageMode);

// What the page shows for the panel in a mode.
struct SalePriceCaptions {
    const char* heading;       // Lsaleprice
    const char* openButton;    // the power page's BBaddsupplyprice
    int helpTopic;             // BBhelp49's Tag
};
SalePriceCaptions SalePriceCaptionsFor(int pageMode);

// The hour check: the text an hour edit is set to ("23" for a whole number of 24 or more,
// "0" for one below 0), or nothing when the text stands: a whole number 0-23, and any text
// that is no whole number (an empty text, "9." on the way to "9.5"), which stays as typed
// for the apply to refuse by the box's name.
std::optional<std::string> HourCheckReplacement(std::string_view text);
// Runs the hour check on every change of the edit's text (typed or set from code).
void attachHourCheck(QLineEdit* edit);
// Names the from and to hour boxes of a window for the apply's messages ("shoulder price
// from hour"): one caption heads the column of every window's hours.
void nameHourBoxes(QLineEdit* from, QLineEdit* to, const std::string& window);

class SalePricePanel : public SubPanelFrame {
    Q_OBJECT
public:
    SalePricePanel(EditorContext& editor, QWidget* powerPage);

    // The power page's mode: the heading and help topic of the mode, the line written.
    void setPageMode(int mode);
    int pageMode() const { return mode_; }
    // Places the panel for the screen's density and shows it (the page's price button,
    // after the other sub-panels are hidden).
    void showPlaced();
    // "Apply Changes".
    void applySalePrice();
    // Fills the prices and hours from the page mode's line (the power page's opener).
    void showPrices();

    QLabel* salePriceLabel = nullptr;
    QLineEdit* salePeakEdit = nullptr;
    QLineEdit* saleOffPeakEdit = nullptr;
    QLineEdit* saleOffPeakFromEdit = nullptr;
    QLineEdit* saleOffPeakToEdit = nullptr;
    QLineEdit* saleShoulderEdit = nullptr;
    QLineEdit* saleShoulderFromEdit = nullptr;
    QLineEdit* saleShoulderToEdit = nullptr;
    QLineEdit* saleShoulder2Edit = nullptr;
    QLineEdit* saleShoulder2FromEdit = nullptr;
    QLineEdit* saleShoulder2ToEdit = nullptr;
    QLineEdit* saleTransmissionEdit = nullptr;
    QLineEdit* solarRebateEdit = nullptr;
    QPushButton* salePriceHelpButton = nullptr;
    QPushButton* applySalePriceButton = nullptr;
    int helpTopic = 49;  // BBhelp49's Tag

private:
    // Declares a box of the item tagged `tag` of the page mode's line (kept until the
    // constructor hands the declarations to the editor).
    BoxDeclaration& declareItem(QLineEdit* box, const std::string& caption, const char* tag);

    std::vector<BoxDeclaration> declared_;
    int mode_ = kPowerNodePage;
    ShownTexts shown_;  // the prices and hours as the panel opened
};

}  // namespace hm::fe
