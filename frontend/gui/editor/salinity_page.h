#pragma once
// The runoff salinity page: the salinity-flow function of a rural, urban runoff, inflow or
// town node's runoff, its three factors in display units, the groundwater salinity and the
// curve.

#include <array>
#include <functional>
#include <string>

#include "frontend/gui/editor/editor_page.h"

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace hm::fe {

class SalinityPage : public EditorPage {
    Q_OBJECT
public:
    explicit SalinityPage(EditorContext& editor);

    void openForRural();   // from the rural catchment page
    void openForUrban();   // from the urban runoff page
    void openForInflow();  // from the inflow page
    // From the town page, with its model and its three factor boxes: the pervious line's
    // factors shown, what was typed on the town page handed over as typed.
    void openForTown(const std::array<const QLineEdit*, 3>& townFactors, int model);
    // Declares the factor and groundwater boxes for the kind of node shown ("rural",
    // "urban", "inflow" or "town") and its function type: the decimals each box shows.
    void declareBoxesFor(const std::string& kind, int type);
    void redraw();
    void applySalinity();  // "Apply Changes"
    void closePage();

    // The town page's link: its chosen salinity model (1-3, 0 none) and where it shows the
    // factors once applied. Unset, the page's own function type stands for the model.
    std::function<int()> townModel;
    std::function<void(const std::array<std::string, 3>&)> townFactorsShown;
    std::function<void()> showTownPage;
    int closeTarget = 1;  // 2: "X" goes back to the town page (which sets it), else home

    // The ticked function type, 0 when none.
    int functionType() const;
    // Draws the curve of a type with the factors; `smallF3` replaces an F3 below 1e-5 for
    // type 1, and `raiseMinimum` lifts the axis minimum as the openers do.
    void drawCurve(int type, double f1, double f2, double f3, double smallF3, bool raiseMinimum);

    QRadioButton* logFunctionRadio = nullptr;
    QRadioButton* mixingFunctionRadio = nullptr;
    QRadioButton* constantRadio = nullptr;
    QLineEdit* factor1Edit = nullptr;
    QLineEdit* factor2Edit = nullptr;
    QLineEdit* factor3Edit = nullptr;
    QLineEdit* groundwaterSalinityEdit = nullptr;
    QLabel* salinityUnitLabel = nullptr;
    QLabel* flowUnitLabel = nullptr;
    QChartView* chartView = nullptr;
    QLineSeries* curve = nullptr;
    QPushButton* redrawButton = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void showFor(QWidget* caller);
    // The apply of each kind of node: its lines from the factors, the save, and the page shown next.
    void applyRural(ApplyDraft& draft, int type);
    void applyUrban(ApplyDraft& draft, int type);
    void applyInflow(ApplyDraft& draft, int type);
    void applyTown(ApplyDraft& draft);
    // Declares the boxes for a kind of node and type, and fills them from the node's lines.
    void showFactors(const std::string& kind, int type);
    // The function type the apply writes: the town's model for a town, else the one ticked.
    int typeWritten() const;
    // Display units per stored unit of factor `i` (0-2) for the type written.
    double factorShown(std::size_t i) const;
    // Type 1's F1 is shown on the log scale of the display units: stored F1 plus this
    // offset, which takes F2 as typed (as stored while the page fills).
    double firstFactorOffset() const;
    double slopeNow() const;
    // Writes the function type where the choice differs from the line's.
    void writeFunctionType(ApplyDraft& draft, const std::string& kind, int type) const;
    bool filling_ = false;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    // The function type of the open node's line and the choice the page showed for it: a
    // type the page shows as another (0 as the constant) is written back as it was while
    // the choice is left as shown.
    int storedType(int type) const;
    class RememberType {
    public:
        RememberType(SalinityPage& page, int lineType);
        ~RememberType();
        RememberType(const RememberType&) = delete;
        RememberType& operator=(const RememberType&) = delete;

    private:
        SalinityPage& page_;
        int lineType_;
    };
    int shownLineType_ = -1;
    int shownAsType_ = 0;
};

}  // namespace hm::fe
