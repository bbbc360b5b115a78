#pragma once
// The output window's frame: run control, result tables and charts are added by their own
// parts. It is as large as the screen allows, and it has the output help loader.

#include <QMainWindow>

#include <array>
#include <string>
#include <string_view>

#include "frontend/output/elec_summary.h"
#include "frontend/output/output_text.h"
#include "frontend/output/unit_factors.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace hm {
class Chart;
class StringGrid;
}

namespace hm::fe {

// FormatFieldValue and the other readers of result lines: frontend/output/output_text.h

class ArchivePanel;
class CalibrationPages;
class FrontEnd;
class MultipleRunPage;
class ResultTableModel;
class RunoffSetBar;
class Project;

class OutputWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OutputWindow(FrontEnd& front);

    // The window's size for a screen of the given size and dots per inch.
    static QSize windowSize(int screenWidth, int screenHeight, int dotsPerInch);

    // Shows a topic of runithelp.rtf in the help window; the help window is hidden first
    // and shown again, so it comes to the front.
    void ShowOutputHelp(int topic);

    // Rainfall-runoff curve panel: the month mask (projectmeta.txt line 6) and the month grid.
    QLineEdit* Ewinterdef = nullptr;
    int monthMask = 0;
    QTableWidget* SGrfseason = nullptr;  // row 0: cell 0 "all months", cells 1-12 the months
    // Run information panel.
    QLineEdit* Estartmth = nullptr;
    QLineEdit* Estartyr = nullptr;
    QLineEdit* Esummarymth = nullptr;
    QLineEdit* Esummaryyr = nullptr;
    QLineEdit* Erunperiod = nullptr;
    QLineEdit* Ereclength = nullptr;
    // Quality-code page.
    std::array<QLineEdit*, 5> Egoodc{};  // Egoodc1 to Egoodc5
    // Output list selector: a click on a button writes its number into line 15 of the
    // project's projectmeta.txt and saves it.
    std::array<QRadioButton*, 5> RBpreset{};  // RBpreset1 to RBpreset5
    void RBpresetClick(int n);

    // The grid's cell, column first then row, as the grid addresses it.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // --- run control (run_control_window.cpp) ----------------------------------------
    // Menu "Run": "Run Information" (F2), "RUN" (F9), "Set bad quality codes", and the
    // hidden "Alternate Running Methods".
    QAction* setup1 = nullptr;
    QAction* RUN2 = nullptr;
    QAction* Setbadqualitycodes1 = nullptr;
    QAction* RunType1 = nullptr;
    // Menu "Summary" and the result tables' menu entries that a run enables.
    QAction* WaterSupplySummary1 = nullptr;
    QAction* powercost1 = nullptr;
    QAction* Hourly1 = nullptr;
    QAction* Daily1 = nullptr;
    QAction* Monthly1 = nullptr;
    QAction* Annual1 = nullptr;

    QFrame* Pruninfo = nullptr;
    QPushButton* BBruninfo = nullptr;  // "update"
    QPushButton* BitBtn10 = nullptr;   // "X"

    // The calibration page control and its pages.
    QTabWidget* PCcalibration = nullptr;
    QWidget* TSquality = nullptr;
    QWidget* TScalib = nullptr;
    QWidget* TSautocalib = nullptr;
    QWidget* TSmultiple = nullptr;
    QWidget* Pcalhide = nullptr;
    QPushButton* BBgoodcode = nullptr;  // "Accept"
    QPushButton* BBqcclose = nullptr;   // "X"
    // The pages of the page control's other tabs (frontend/output/multiple_run_page.h and
    // calibration_pages.h).
    MultipleRunPage* multipleRun = nullptr;
    CalibrationPages* calibration = nullptr;

    // Closed to the user: the runoff parameter set bar (its menu entry "RFRO input" is
    // disabled), the archive panel (nothing shows it), "Run compare program" (disabled)
    // and "Summarise hourly" (hidden and disabled).
    RunoffSetBar* Prfrofac = nullptr;
    ArchivePanel* Panelload = nullptr;
    QAction* RFROinput1 = nullptr;
    QAction* summarisehourly1 = nullptr;
    QAction* LoadPreviousRun1 = nullptr;
    QPushButton* BBcompareruns = nullptr;
    void BBcomparerunsClick();
    void summarisehourly1Click();
    // "To Project Layout": closes the window.
    QPushButton* BBrtos = nullptr;

    // Results of the last run: the water summary, the result table with its column head,
    // the monthly chart and its paging.
    hm::StringGrid* SGtotsum = nullptr;
    hm::StringGrid* StringGrid1 = nullptr;
    hm::StringGrid* StringGrid6 = nullptr;
    hm::StringGrid* StringGrid2 = nullptr;
    hm::Chart* Chart3 = nullptr;
    hm::Chart* Chart2 = nullptr;
    QLineEdit* Edatapoints = nullptr;
    QLineEdit* Egraphlen = nullptr;
    QLineEdit* Ecompnode = nullptr;
    QSlider* TBmonthly = nullptr;
    QSlider* TBannual = nullptr;
    QFrame* Pelecsummary = nullptr;
    QLabel* Lthresunit = nullptr;
    std::array<QLineEdit*, 5> Etrace{};  // Etrace1 to Etrace5: result columns charted
    std::array<QLabel*, 5> Ltrace{};
    // The display units copied at the start of the last run, its electricity summary page
    // and which result table is loaded (1 daily, 2 monthly, 3 annual).
    OutputUnitFactors unitFactors;
    ElecSummaryPage elecSummary;
    int loadedTimestep = 0;
    int chartWindowStart = 0;  // first result row of the chart page

    // The handlers.
    void setup1Click();
    void RUN2Click();
    void BBruninfoClick();
    void Setbadqualitycodes1Click();
    void RunType1Click();
    void BBgoodcodeClick();
    void TBmonthlyChange(int position);
    // Charts the chosen columns of the result table from the chart window's first row.
    void PlotSelectedTraces();

private:
    void buildRunControl(QWidget* central);
    // Whether the layout window's "auto save last run as Set B" is ticked.
    bool saveSetBTicked() const;
    ResultTableModel* resultModel_ = nullptr;

    // The run period, month mask and quality codes of an opened project.
    void projectOpened();
    void projectChosen();

    FrontEnd& front_;
    Project& project_;
};

}  // namespace hm::fe
