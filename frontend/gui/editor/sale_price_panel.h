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
// An hour edit takes what is typed: an hour beyond 0-23 is refused by its caption at the
// apply, as the grid network tab's four hour edits are.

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
