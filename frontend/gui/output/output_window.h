#pragma once
// The output window's frame: run control, result tables and charts are added by their own
// parts. It is as large as the screen allows, and it has the output help loader.

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/gui/output/elec_summary.h"
#include "frontend/gui/output/power_summary.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"

class QAction;
class QCheckBox;
class QFrame;
class QSpinBox;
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
enum class AxisSide;
class StringGrid;
}

namespace hm::fe {

// FormatFieldValue and the other readers of result lines: frontend/gui/output/output_text.h

class ArchivePanel;
class CalibrationPages;
class MultipleRunPage;
class ResultTableModel;
class RunoffSetBar;
class Project;
class WindowLinks;

class OutputWindow : public QMainWindow {
    Q_OBJECT
public:
    OutputWindow(Project& project, WindowLinks& links);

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
    // The pages of the page control's other tabs (frontend/gui/output/multiple_run_page.h and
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

    // Results of the last run: the water summary, the result table with its column head,
    // the monthly chart and its paging.
    hm::StringGrid* SGtotsum = nullptr;
    hm::StringGrid* StringGrid1 = nullptr;
    hm::StringGrid* StringGrid6 = nullptr;
    hm::StringGrid* StringGrid2 = nullptr;
    hm::Chart* Chart3 = nullptr;
    hm::Chart* Chart2 = nullptr;
    QLineEdit* Edatapoints = nullptr;
    QLabel* Label4 = nullptr;  // the hourly file's column count line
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
    void layOutRunInformation();
    void clearResults();
    void RUN2Click();
    void BBruninfoClick();
    void Setbadqualitycodes1Click();
    void RunType1Click();
    void BBgoodcodeClick();
    void TBmonthlyChange(int position);
    // Charts the chosen columns of the result table from the chart window's first row.
    void PlotSelectedTraces();

    // --- result tables, charts, statistics and summaries (result_*.cpp) ----------------
    // Shows a loaded result table in the grids and charts its first page; `timestep` is 1
    // daily or hourly, 2 monthly, 3 annual, `pageLimit` the most rows a chart page takes.
    // No table (a failed load) clears both grids and the chart.
    void ShowResultTable(std::optional<ResultTable> table, int timestep, int pageLimit);
    // The menu loaders: a missing or headless file is reported and clears the grids.
    void Hourly1Click();
    void Daily1Click();
    void Monthly1Click();
    void Annual1Click();
    // The window's places for a screen of the given size and dots per inch.
    void ApplyLayout(int screenWidth, int screenHeight, int dotsPerInch);

    // Menus.
    QAction* Annual3 = nullptr;       // File > Save Results to file > Annual (.csv)
    QAction* Monthly3 = nullptr;      // ... Monthly (.csv)
    QAction* Dailycsv1 = nullptr;     // ... Daily (.csv)
    QAction* calibration2 = nullptr;  // File > Create selected hm files > daily - selected column (.flo)
    QAction* powereff = nullptr;      // Summary > Power Node Operation
    QAction* GraphView1 = nullptr;    // Graph > Adjust Graph Layout
    QAction* RFROCurve1 = nullptr;    // Additional > RFRO Curve
    QAction* morecolumns1 = nullptr;  // spreadsheet > decrease column width
    QAction* lesscolumns1 = nullptr;  // spreadsheet > increase column width
    // The save dialogs; tests replace them with a function that gives the chosen path
    // (empty: cancelled).
    std::function<std::string(const std::string& filter, const std::string& folder)> chooseSavePath;

    // The trace panel.
    QFrame* Pinputposn = nullptr;
    QLineEdit* Extitle = nullptr;
    QLabel* Lxtitle = nullptr;
    std::array<QPushButton*, 5> Ltaxis{};  // Lt1axis to Lt5axis: "  L" or "  R"
    std::array<bool, 5> traceOnRight{};
    QPushButton* BitBtn12n = nullptr;    // "Plot selected variables"
    QPushButton* BBplotxy = nullptr;     // "Plot XY graph"
    QPushButton* Bstats = nullptr;       // "Central tendency and variability"
    QPushButton* Bdailyststs = nullptr;  // "Frequency Estimates"
    QPushButton* BBrtos = nullptr;       // "To Project Layout"
    // The chart's bar and arrows.
    QFrame* Pchart3axis = nullptr;
    QCheckBox* CBautoyleft = nullptr;
    QCheckBox* CBlog = nullptr;
    QCheckBox* CBautoyr = nullptr;
    QCheckBox* CBlog2 = nullptr;
    QPushButton* BBcht3redraw = nullptr;
    std::array<QPushButton*, 4> arrows{};  // Gupper, Glower, Gupper2, Glower2
    std::array<int, 4> arrowHome{};
    int pendingLimit = 0;  // 1 left maximum, 2 left minimum, 3 right maximum, 4 right minimum
    int ActiveChart = 0;   // 3 the time-series chart, 4 the XY and statistics chart
    // The axis panel; the limits recorded with the arrows are kept beside the edits.
    QFrame* Panelgraf = nullptr;
    QCheckBox *CBautox = nullptr, *CBlinx = nullptr, *CBlogx = nullptr;
    QCheckBox *CBautoy1 = nullptr, *CBliny1 = nullptr, *CBlogy1 = nullptr;
    QCheckBox *CBautoy2 = nullptr, *CBliny2 = nullptr, *CBlogy2 = nullptr;
    QLineEdit *Eymaximum = nullptr, *Eyminimum = nullptr, *Eyinc = nullptr;
    QLineEdit *Exmaximum = nullptr, *Exminimum = nullptr, *Exinc = nullptr;
    std::array<int, 4> recordedLimits{};  // left max, left min, right max, right min
    QLabel *Lrhsmax = nullptr, *Lrhsmin = nullptr, *Lrhsinc = nullptr;
    std::array<QCheckBox*, 4> sizeBoxes{};  // CBxylarge, CBxylong, CBxymedium, CBxysmall
    QPushButton* BitBtn1 = nullptr;  // "Apply"
    QPushButton* Bchart2close = nullptr;
    QFrame* Pchart4 = nullptr;
    hm::Chart* Chart4 = nullptr;
    // The statistics pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TSdailystats = nullptr;
    QLabel *Ltimestep = nullptr, *Label3 = nullptr, *Lunitcal = nullptr, *Lunitact = nullptr;
    QLineEdit *Edit18 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr,
              *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit35 = nullptr,
              *Ersquare = nullptr, *Ecoeeff = nullptr, *Ecvcomp = nullptr, *Etvol = nullptr;
    QRadioButton *RB1 = nullptr, *RB2 = nullptr;
    QCheckBox* CBReset2 = nullptr;
    QLineEdit *Eduration = nullptr, *Espellflo = nullptr, *Edaybreak = nullptr;
    std::array<QCheckBox*, 9> CB{};  // CB1 to CB9
    QLineEdit *EAvespellm = nullptr, *EAvespella = nullptr, *EDaymod = nullptr, *EDayact = nullptr;
    QLabel *Lthresunit1a = nullptr, *Lthresunit2 = nullptr;
    QTableWidget* SGseason2 = nullptr;
    QPushButton* BitBtn5 = nullptr;  // "Calculate Requested Statistic"
    bool aboveThreshold = true;
    // The RF/RO panel (the month grid and mask above belong to it).
    QFrame* Panelrfro = nullptr;
    QCheckBox* CBtypecurves = nullptr;
    QLineEdit *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr, *Edit17 = nullptr;
    QSpinBox* UpDown7 = nullptr;
    hm::StringGrid* StringGrid5 = nullptr;
    QPushButton* Button1 = nullptr;  // "Accept"
    // The baseflow panel: closed to the user (its menu entry is hidden and disabled) and its
    // "Calculate baseflow" does nothing.
    QAction* StatisticalParameters2 = nullptr;  // Additional > Calculate Baseflow
    QFrame* PanelStat = nullptr;
    QLineEdit *ELandH = nullptr, *EYears = nullptr, *Edit38 = nullptr, *EBFImod = nullptr, *EBFIact = nullptr;
    QCheckBox *CBbaseselect = nullptr, *CBbasecalib = nullptr;
    QPushButton* Blynehollick = nullptr;
    void StatisticalParameters2Click();
    // The summary panel.
    QLabel *Lpowerviewed = nullptr, *Ldaterange = nullptr;
    QTabWidget* PCelecsummary = nullptr;
    QWidget *TSpowercost = nullptr, *TSpowernode = nullptr, *TSelecsummary = nullptr;
    hm::StringGrid* SGpowercost = nullptr;
    QLineEdit *Epages = nullptr, *Epages2 = nullptr, *Ecompnode2 = nullptr;
    int elecPages = 0, powerPages = 0;
    QSpinBox *UDpages = nullptr, *UDpages2 = nullptr;
    QPushButton* BBhelp31 = nullptr;  // "?" of the provider cost page: the power summary topic
    std::array<QLineEdit*, 13> elecEdits{};   // Esumpowused ... Enorenewkl
    std::array<QLineEdit*, 16> powerEdits{};  // Enrgsought ... Ecostexclude
    std::array<QLabel*, 11> Lnrg{};
    PowerSummaryPage powerSummary;

    // The handlers of the result views.
    void StringGrid1Click(int row);
    void TBannualChange(int position);
    void BitBtn12nClick();
    void BBplotxyClick();
    void LtaxisClick(int trace);
    void ArrowClick(int arrow);
    void Chart3MouseDown(const QPoint& point, Qt::MouseButton button);
    void BBcht3redrawClick();
    void BitBtn1Click();
    void BstatsClick();
    void BdailystatsClick();
    void BitBtn5Click();
    void SGseason2Click(int column);
    void SGrfseasonClick(int column);
    void Button1Click();
    void Edit17Change();
    void water1Click();
    void powercost1Click();
    void powereffClick();
    void LoadElecSummaryPage(int page);
    // Shows elecSummary (the page a run or the page selector loaded) on the panel.
    void ShowElecSummary();
    void UDpagesClick();
    void UDpages2Click();
    void LoadPowerSummaryPage(int page);
    void ExportCsv(const char* fileName, bool withFileMark);
    void calibration2Click();

protected:
    // The window coming to the front closes the node editor.
    void changeEvent(QEvent* event) override;

private:
    void buildRunControl(QWidget* central);
    void buildResultViews(QWidget* central);
    void buildAxisPanel(QWidget* central);
    void buildStatisticsPages(QWidget* central);
    void buildRfroPanel(QWidget* central);
    void buildBaseflowPanel(QWidget* central);
    void buildSummaryPanel(QWidget* central);
    void loadResultMenu(const char* fileName, int timestep, int pageLimit, int maxRows, QLabel* countLabel = nullptr);
    void plotXy();
    void runSpells(int product);
    // A cell of the results grid read as a number: an empty cell shows "Null found in list"
    // once per plot or statistic (`nullShown`) and reads 0, other text that is no number 0.
    float cellNumber(int column, int row, bool& nullShown) const;
    void refreshRightAxisControls();
    void sendArrowsHome(bool left, bool right);
    void setTimeAxis(hm::AxisSide side, bool automatic, double low, double high, bool keepLog = true);
    void setChartLog(hm::Chart* chart, hm::AxisSide side, bool logarithmic);
    int traceColumn(int trace) const;
    std::string resultPath(const char* fileName) const;
    std::array<int, 3> screenMetrics_{800, 600, 96};
    // Whether the layout window's "auto save last run as Set B" is ticked (kept in the project).
    bool saveSetBTicked() const;
    ResultTableModel* resultModel_ = nullptr;

    // The run period, month mask, quality codes and output list of an opened project.
    void projectOpened();

    Project& project_;
    WindowLinks& links_;
};

}  // namespace hm::fe
