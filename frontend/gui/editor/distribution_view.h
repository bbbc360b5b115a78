#pragma once
// The water-use distribution view: the twelve monthly values of one set of the project's
// usedistribution.txt as bars, for a town use, an industry or a store to pick the set it
// follows (1 to 10, or 0 for the kind's constant distribution).
//
// How a page uses it: fill a DistributionCaller and call open() with the set number text
// the page holds, for example from the demand page's "Distribution" button:
//     DistributionCaller c;
//     c.page = this;                  // hidden while the view shows, shown again after
//     c.returnPage = kReturnDemand;   // where the set editor returns ("modify distribution")
//     c.kind = 0;                     // 0 monthly water use, 1 daily water use by month
//     c.writeLines = [](ApplyDraft& d, int set) { ... d.set(21, ...); };
//     c.accepted = [this](const std::string& set) { industryDistributionEdit->setText(...); };
//     editor.distributionView->open(c, editText(industryDistributionEdit));
// "Accept" hands the number back by the node's type code (line 7): a town (1) gets it in
// `accepted` only (the town page's apply stores it); an industry (6) or a store (102, 103,
// 105, 107, 153) has `writeLines` build its lines in a draft, which is saved atomically,
// then gets `accepted`; without `writeLines` an industry's line 21 takes the number. Any
// other type code leaves the view as it is. "X" shows the caller's page again; "modify
// distribution" opens the set editor on the shown kind and set. Set numbers other than the
// whole numbers 0 to 10 are refused with "Non-numeric or Out of Range entered - Possible
// Error!!" and the view shows set 0.

#include <QStringList>

#include <array>
#include <functional>
#include <string>

#include "frontend/gui/editor/editor_page.h"
#include "platform/core/text_lines.h"

namespace hm {
class Chart;
}

namespace hm::fe {

// Return pages of the distribution set editor.
enum DistributionReturn : int { kReturnNone = 0, kReturnTown = 1, kReturnCost = 2, kReturnDemand = 3 };

struct DistributionCaller {
    QWidget* page = nullptr;  // the page the view came from
    int returnPage = kReturnNone;
    int kind = 0;             // 0 or 1
    // On a missing usedistribution.txt: show the caller's page again (the town page does).
    bool closeWhenFileMissing = false;
    // "Accept" for an industry or a store: the caller's lines for the chosen set.
    std::function<void(ApplyDraft&, int set)> writeLines;
    // After "Accept" went through: the set as a whole number text.
    std::function<void(const std::string& set)> accepted;
};

// The month names under the view's bars, in month order: "Jan", "Feb", ... "Dec".
QStringList monthNames();

// A store's internal use line (line 31) with its first three fields replaced by the use
// fraction, the set and the spill flag ("1" or "0"), joined by ","; further fields kept.
std::string storeInternalUseLine(std::string_view oldLine, const std::string& fraction, int set, bool spill);

class DistributionView : public EditorPage {
    Q_OBJECT
public:
    explicit DistributionView(EditorContext& editor);

    // Shows the view over the caller's page on the set `setText` of the caller's kind.
    void open(const DistributionCaller& caller, const std::string& setText);

    void showSet();    // checks and charts the number in setNumberEdit
    void acceptSet();  // "Accept"
    void closeView();  // "X"
    void modifySet();  // "modify distribution"

    // The values charted last and the kind of the view.
    const std::array<float, 12>& shownValues() const { return shown_; }
    int kind() const { return caller_.kind; }
    const DistributionCaller& caller() const { return caller_; }

    QLabel* titleLabel = nullptr;
    QLineEdit* setNumberEdit = nullptr;
    QPushButton* modifyButton = nullptr;
    hm::Chart* monthChart = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void returnToCaller();
    std::string distributionPath() const;

    DistributionCaller caller_;
    std::array<float, 12> shown_{};
};

}  // namespace hm::fe
