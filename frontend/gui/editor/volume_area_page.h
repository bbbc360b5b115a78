#pragma once
// The volume-area page: how a store's surface area follows from its volume (a power
// function with a breakpoint, a polynomial, or a FEVA table), drawn on a chart; for a
// diversion node the flow-to-elevation relation is shown the same way.

#include <array>
#include <functional>
#include <string>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "platform/core/node_layout.h"

class QChartView;
class QLineSeries;
class QTabWidget;
class QValueAxis;

namespace hm::fe {

class VolumeAreaPage : public EditorPage {
    Q_OBJECT
public:
    explicit VolumeAreaPage(EditorContext& editor);

    // The "Volume/Area" button: this page, or the aquifer page for an aquifer node
    // (`openAquiferPage`).
    void open();
    void applyVolumeArea();   // "Apply Changes"
    void replot();            // "Replot"
    void closePage();         // "X"
    void usePowerFunction();  // "Power Function "
    void useFevaTable();      // " FEVA file"
    void pickNewFevaFile();   // "New FEVA file"
    void plotVolumeArea();
    void plotFevaTable();

    std::function<void()> openAquiferPage;
    std::function<std::string()> chooseFevaFile;
    std::function<void(const std::string&)> fevaFileChosen;  // the routing page's FEVA box

    int method = 0;  // 0 power function, 1 polynomial, 2 FEVA table

    QLabel* titleLabel = nullptr;
    QChartView* chartView = nullptr;
    QLineSeries* curve = nullptr;
    QValueAxis* bottomAxis = nullptr;
    QValueAxis* leftAxis = nullptr;
    QLineEdit* xRangeEdit = nullptr;
    QRadioButton* powerFunctionRadio = nullptr;
    QRadioButton* fevaRadio = nullptr;
    QTabWidget* methodTabs = nullptr;
    QWidget* factorsTab = nullptr;
    QWidget* fevaTab = nullptr;
    std::array<QLineEdit*, 6> factorEdits{};
    QLineEdit* fevaFileEdit = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* replotButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void setAxes(double xMin, double xMax, double yMin, double yMax);
    void clearChoices();
    // Boxes whose field the node lacks show the design factors, never another node's.
    void showDesignFactors();
    // Ticks the FEVA table.
    void showFevaChoice();
    // Tick the choice of the node's relation and give the chart's volume range.
    double showStoreRelation(bool tank);
    double showWetlandRelation();
    double showInstreamRelation();
    // The apply's FEVA line, flag and method of each kind of node (the factors are the
    // declared boxes').
    void applyStoreRelation(ApplyDraft& draft, int choice);
    void applyWetlandRelation(ApplyDraft& draft, int choice);
    void applyInstreamRelation(ApplyDraft& draft, int choice);
    // Refuses the apply when a line the choice `choice` wrote holds what the run refuses.
    void refuseRelationOutsideDomain(const ApplyDraft& draft, int choice) const;
    // Refuses a power function whose surface area up to the capacity (its line
    // `capacityLine`) is below 0, as the run refuses it, naming the line and the volume.
    void refuseAreaBelowZero(const ApplyDraft& draft, const hm::nodefile::NodeLine& factorLine,
                             const hm::nodefile::NodeLine& capacityLine) const;

    // The kinds of node the page serves; each keeps its factors in its own lines.
    enum class AreaKind { Store, Tank, Wetland, Instream };
    // Declares the six factor boxes and the FEVA file box for a node of `kind`.
    void declareBoxesFor(AreaKind kind);
    // How many shown units one stored unit of factor i is under the relation on show: the
    // coefficients of the power function convert by the area factor over the volume factor
    // to the power of their exponent (the exponent typed, else the one stored), the
    // polynomial's by the area factor over the volume factor to the power of their degree.
    double shownPerStored(std::size_t i) const;
    // Factor i's number now: as typed where retyped (after the page is filled), else as stored.
    double factorNow(std::size_t i) const;
    AreaKind kind_ = AreaKind::Store;
    bool filling_ = false;
    ShownTexts shownFactors_;  // the factors and FEVA file as the open node showed them
    int shownChoice_ = -1;     // 2 FEVA table, 0 the function, -1 neither
    int shownMethod_ = 0;      // the method as shown
};

// The shown units per stored unit of each factor of the power function F1 V^F2 (+ F3)
// (+ F4 (V - F6)^F5): F1 x A / V^F2, F2, F3 x A (a tank's F3 unchanged), F4 x A / V^F5, F5,
// F6 x V, with the exponents F2 (`exponent2`) and F5 (`exponent5`) as they stand.
double PowerFunctionFactor(std::size_t i, double exponent2, double exponent5, double volumeFactor,
                           double areaFactor, bool tank);
// Of the polynomial F1 + F2 V + ... + F5 V^4: Fi x A / V^(i-1); F6 unchanged.
double PolynomialFactor(std::size_t i, double volumeFactor, double areaFactor);

}  // namespace hm::fe
