#pragma once
// The volume-area page: how a store's surface area follows from its volume (a power
// function with a breakpoint, a polynomial, or a FEVA table), drawn on a chart; for a
// diversion node the flow-to-elevation relation is shown the same way.

#include <array>
#include <functional>
#include <string>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"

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
    void showFactors(const std::array<double, 6>& shown);
    // Boxes the node's method does not fill show the design factors, never another node's.
    void showDesignFactors();
    // Ticks the FEVA table and shows its file.
    void showFevaChoice(const std::string& file);
    // Fill the choice and factors from the node's relation and give the chart's volume range.
    double showStoreRelation(const ParameterValues& v, bool tank);
    double showWetlandRelation();
    double showInstreamRelation();
    // The apply's lines of each kind of node.
    void applyStoreRelation(ApplyDraft& draft, int choice, bool tank);
    void applyWetlandRelation(ApplyDraft& draft, int choice);
    void applyInstreamRelation(ApplyDraft& draft, int choice);
    // A store's or wetland's line of the method and six factors: a factor kept keeps its
    // stored text.
    std::string factorsLine(const std::string& stored, int choice, double volumeFactor, bool tank, bool polynomial);
    // True when factor i stands as the open node showed it, under the function it showed.
    bool factorKept(std::size_t i, int choice) const;
    // A stored exponent below 0.00001 shows as 1, but the engine raises the volume to the
    // exponent stored: while it stands as shown, the chart draws with it (and with its
    // coefficient as the engine holds it, where that stands as shown too).
    void useStoredExponents(std::array<float, 6>& f) const;
    // The typed factors in stored units. The function's exponents are the ones the file
    // holds after the apply: a kept exponent (`kept`) converts with its stored value, which
    // the page may show otherwise (0 shows as 1, an in-stream exponent above 3 as 3).
    std::array<double, 6> factorsToStore(const std::array<bool, 6>& kept, double volumeFactor, bool tank,
                                         bool polynomial) const;
    ShownTexts shownFactors_;  // the factors and FEVA file as the open node showed them
    int shownChoice_ = -1;     // 2 FEVA table, 0 the function, -1 neither
    int shownMethod_ = 0;      // the method as shown
    std::array<QString, 6> shownFactorTexts_;  // each factor's text as the open node showed it
    std::array<double, 6> storedFactors_{};    // each factor's value as the open node held it
};

// The power function between stored and shown units: F1 x A / V^F2, F3 x A (a tank's F3
// unchanged), F4 x A / V^F5, F6 x V; exponents below 0.00001 become 1 when shown.
std::array<double, 6> PowerFunctionShown(std::array<double, 6> f, double volumeFactor, double areaFactor, bool tank);
std::array<double, 6> PowerFunctionStored(std::array<double, 6> f, double volumeFactor, double areaFactor, bool tank);
// The polynomial's stored coefficients from the shown ones: F1/A, F2 V/A ... F5 V^4/A, F6.
std::array<double, 6> PolynomialStored(std::array<double, 6> f, double volumeFactor, double areaFactor);

}  // namespace hm::fe
