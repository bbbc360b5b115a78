#pragma once
// The distribution set editor: one set of one kind of usedistribution.txt as a grid of
// period names and values beside a bar chart, written back into the file by "Apply Changes".
// Apart from the copy a new project receives it is the only writer of the file.
//
// How a page opens it: put the kind into kindEdit and the set into setNumberEdit, name the
// page to return to, then open:
//     auto& ed = *editor.distributionEditor;
//     ed.setReturn(kReturnCost, this);       // shown again after Apply or "X"
//     ed.energyUseVariant = 1;               // kinds 5 and 6: 1 heating, 2 cooling, 3 EV/HWS
//     ed.kindEdit->setText("5");
//     ed.setNumberEdit->setText("4");
//     ed.openSet(5, 4);
// The distribution view's "modify distribution" and the cost page's buttons do this. A set
// other than 1 to 10, or a kind other than 0 to 6, does not open (set 0 with "Option 0 is
// always constant \n It cannot be modified"). Percentage kinds (0, 1, 2, 5) are shown and
// typed as percentages and stored as fractions; factor kinds (3, 4, 6) as they are. The
// value cells are a declared column of boxes (box_declarations.h), each the field of its
// period in the set's line: a word there shows in its cell and is named by the period and
// the line. "Apply Changes" writes the cells the user changed, each value whole, into the
// set's line alone and saves the file atomically; a file without the line is refused. The page lies over the cost page without hiding it; it hides the
// other pages it comes from.

#include <string>
#include <vector>

#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/editor_page.h"
#include "platform/core/text_lines.h"

class QListWidget;
class QTabWidget;

namespace hm {
class Chart;
class StringGrid;
}  // namespace hm

namespace hm::fe {

struct DistributionKind;

class DistributionEditor : public EditorPage {
    Q_OBJECT
public:
    explicit DistributionEditor(EditorContext& editor);

    void openSet(int kind, int set);
    void applySet();     // "Apply Changes"
    void closeEditor();  // "X"
    // Hidden, its value cells emptied and what the fill gave them forgotten: the editor is
    // one for every node and project, so it is reset when another node or project opens
    // and when the typing left on a node is dropped.
    void reset();

    // The page "Apply Changes" and "X" return to, by its number (1 town, 2 cost, 3 demand,
    // other none) and its panel.
    void setReturn(int returnPage, QWidget* page);
    int returnTo = kReturnNone;
    int energyUseVariant = 0;  // energy use variant of kinds 5 and 6

    // The sum shown at opening (undivided) and whether it lay within 99.95 to 100.05.
    double openingSum() const { return sum_; }
    bool sumInRange() const { return sum_ >= 99.95 && sum_ <= 100.05; }

    QLabel* kindTitleLabel = nullptr;
    QLineEdit* kindEdit = nullptr;
    QLineEdit* setNumberEdit = nullptr;
    QLabel* unitLabel = nullptr;
    hm::Chart* valueChart = nullptr;
    hm::StringGrid* valueTable = nullptr;
    QLabel* sumLabel = nullptr;
    QLineEdit* sumEdit = nullptr;
    QLabel* explanationLabel = nullptr;
    QTabWidget* editorTabs = nullptr;
    QWidget* updateTab = nullptr;
    QWidget* fileViewTab = nullptr;
    QListWidget* fileLinesList = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* helpButton = nullptr;

private:
    // The kind of the set shown; nullptr before a set is shown.
    const DistributionKind* kindShown() const;
    // The sum box, its colour and the chart from the values of `line`, a set's line of kind
    // `k` widened to its periods (`mean`: the box shows the twelve months' mean).
    void showSum(const DistributionKind& k, bool mean, const std::string& line);
    // The sum box, its colour and the chart from the cells as they now stand, a typed cell's
    // value among them.
    void showTypedSum();
    void returnToPage();
    void colourExplanation(bool inRange);

    QWidget* returnWidget_ = nullptr;
    double sum_ = 0.0;
    bool mean_ = false;  // the box shows the twelve months' mean (a table of factors)
};

}  // namespace hm::fe
