#pragma once
// The output window's statistics: the XY chart with the rainfall-runoff type curves of the
// RF/RO panel and its month mask, the statistics of two traces with their monthly bars,
// the daily spell statistics, and the closed baseflow panel. They read the loaded result
// table and the chosen columns from OutputState.

#include <QObject>

#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QString;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace hm {
class Chart;
class StringGrid;
}

namespace hm::fe {

class OutputState;
class Project;
struct OutputLayout;
struct OutputMenus;
struct TwoTraceResult;

class ResultStatistics : public QObject {
    Q_OBJECT
public:
    ResultStatistics(OutputState& state, QWidget& central, const OutputMenus& menus);

    // The XY and statistics chart with its close button, and the monthly bars.
    hm::Chart* Chart2 = nullptr;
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
    QLabel *Lthresunit = nullptr, *Lthresunit1a = nullptr, *Lthresunit2 = nullptr;
    QTableWidget* SGseason2 = nullptr;
    QPushButton* BitBtn5 = nullptr;  // "Calculate Requested Statistic"
    bool aboveThreshold = true;
    // The RF/RO panel: the type curves' presets and the month mask (projectmeta.txt line 6)
    // with its month grid.
    QAction* RFROCurve1 = nullptr;  // Additional > RFRO Curve
    QFrame* Panelrfro = nullptr;
    QCheckBox* CBtypecurves = nullptr;
    QLineEdit *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr, *Edit17 = nullptr;
    QSpinBox* UpDown7 = nullptr;
    hm::StringGrid* StringGrid5 = nullptr;
    QPushButton* Button1 = nullptr;  // "Accept"
    QLineEdit* Ewinterdef = nullptr;
    int monthMask = 0;
    QTableWidget* SGrfseason = nullptr;  // row 0: cell 0 "all months", cells 1-12 the months
    // The baseflow panel: closed to the user (its menu entry is hidden and disabled) and its
    // "Calculate baseflow" does nothing.
    QAction* StatisticalParameters2 = nullptr;  // Additional > Calculate Baseflow
    QFrame* PanelStat = nullptr;
    QLineEdit *ELandH = nullptr, *EYears = nullptr, *Edit38 = nullptr, *EBFImod = nullptr, *EBFIact = nullptr;
    QCheckBox *CBbaseselect = nullptr, *CBbasecalib = nullptr;
    QPushButton* Blynehollick = nullptr;

    // The month grid's cell, column first then row, as the grid addresses it.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    void BBplotxyClick();
    void BstatsClick();
    void BdailystatsClick();
    void BitBtn5Click();
    void SGseason2Click(int column);
    void SGrfseasonClick(int column);
    void Button1Click();
    void Edit17Change();
    void StatisticalParameters2Click();
    // Takes the places of a window layout.
    void place(const OutputLayout& layout);

private:
    void buildCharts(QWidget& central);
    void buildStatisticsPages(QWidget& central);
    void buildPeriodPage(QWidget& page);
    void buildDailyPage(QWidget& page);
    void connectDailyPage();
    void buildRfroPanel(QWidget& central);
    void buildBaseflowPanel(QWidget& central);
    void observeOtherParts();
    void plotXy();
    void runSpells(int product);
    void showTwoTraceTexts(const TwoTraceResult& result);
    // The monthly means of the two traces as bars (monthly tables only; an annual table
    // clears them and hides the bars).
    void showMonthlyBars(const TwoTraceResult& result, bool monthly, bool second, const QString& leftTitle);
    void placeXyChart(int box);
    // A cell of the results grid read as a number: an empty cell shows "Null found in list"
    // once per plot or statistic (`nullShown`) and reads 0, other text that is no number 0.
    float cellNumber(int column, int row, bool& nullShown) const;
    // The month mask of an opened project.
    void projectOpened();

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
