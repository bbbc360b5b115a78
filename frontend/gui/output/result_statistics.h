#pragma once
// The output window's statistics: the XY chart with the rainfall-runoff type curves of the
// RF/RO panel and its month mask, the statistics of two traces with their monthly bars,
// the daily spell statistics, and the closed baseflow panel. They read the loaded result
// table and the chosen columns from OutputState.

#include <QObject>

#include <initializer_list>

#include <array>
#include <string>
#include <vector>

#include "frontend/gui/output/trace_statistics.h"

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
    hm::Chart* xyChart = nullptr;
    QPushButton* closeXyButton = nullptr;
    QFrame* monthlyBarsPanel = nullptr;
    hm::Chart* monthlyBarsChart = nullptr;
    QPushButton* closeMonthlyBarsButton = nullptr;
    // The statistics pages.
    QTabWidget* statisticsTabs = nullptr;
    QWidget* periodTab = nullptr;
    QWidget* dailyTab = nullptr;
    QLabel *timestepLabel = nullptr, *periodNoteLabel = nullptr, *firstUnitLabel = nullptr, *secondUnitLabel = nullptr;
    QLineEdit *samplesEdit = nullptr, *firstMeanEdit = nullptr, *firstDeviationEdit = nullptr, *secondMeanEdit = nullptr, *secondDeviationEdit = nullptr,
              *standardErrorEdit = nullptr, *firstVariationEdit = nullptr, *secondVariationEdit = nullptr, *firstSkewEdit = nullptr, *secondSkewEdit = nullptr,
              *rSquaredEdit = nullptr, *correlationEdit = nullptr, *efficiencyEdit = nullptr, *variationOfCvEdit = nullptr, *volumeDifferenceEdit = nullptr;
    QRadioButton *aboveButton = nullptr, *belowButton = nullptr;
    QCheckBox* resetAtYearEndCheck = nullptr;
    QLineEdit *minDurationEdit = nullptr, *thresholdEdit = nullptr, *breakDaysEdit = nullptr;
    std::array<QCheckBox*, 9> spellChecks{};  // CB1 to CB9
    QLineEdit *firstSpellsEdit = nullptr, *secondSpellsEdit = nullptr, *firstDaysEdit = nullptr, *secondDaysEdit = nullptr;
    QLabel *firstThresholdUnitLabel = nullptr, *thresholdUnitLabel = nullptr, *secondThresholdUnitLabel = nullptr;
    QTableWidget* spellMonthsGrid = nullptr;
    QPushButton* calculateSpellsButton = nullptr;  // "Calculate Requested Statistic"
    bool aboveThreshold = true;
    // The RF/RO panel: the type curves' presets and the month mask (projectmeta.txt line 6)
    // with its month grid.
    QAction* rfroCurveAction = nullptr;  // Additional > RFRO Curve
    QFrame* rfroPanel = nullptr;
    QCheckBox* typeCurvesCheck = nullptr;
    QLineEdit *f1Edit = nullptr, *f2Edit = nullptr, *presetNameEdit = nullptr, *presetIndexEdit = nullptr;
    QSpinBox* presetSpin = nullptr;
    hm::StringGrid* presetGrid = nullptr;
    QPushButton* acceptMonthsButton = nullptr;  // "Accept"
    QLineEdit* monthMaskEdit = nullptr;
    int monthMask = 0;
    QTableWidget* monthGrid = nullptr;  // row 0: cell 0 "all months", cells 1-12 the months
    // The baseflow panel: closed to the user (its menu entry is hidden and disabled) and its
    // "Calculate baseflow" does nothing.
    QAction* baseflowAction = nullptr;  // Additional > Calculate Baseflow
    QFrame* baseflowPanel = nullptr;
    QLineEdit *alphaEdit = nullptr, *baseflowYearsEdit = nullptr, *baseflowStartEdit = nullptr, *modelledIndexEdit = nullptr, *actualIndexEdit = nullptr;
    QCheckBox *selectedVariablesCheck = nullptr, *calibrationVariablesCheck = nullptr;
    QPushButton* calculateBaseflowButton = nullptr;

    // The month grid's cell, column first then row, as the grid addresses it.
    QString monthCell(int column, int row) const;
    void setMonthCell(int column, int row, const QString& text);

    void plotXyIfChosen();
    // The period rows paired on good days where the observed trace holds missing days
    // (PairPeriodsOnGoodDays); the note that says how many were so taken, empty where none.
    std::string pairOnGoodDays(std::vector<TraceRow>& rows, int t1, int t2, bool monthly) const;
    // A request the page refuses: the chart is emptied of the last request's curves and axis
    // titles, then `text` is said.
    void refuseChart(const std::string& text) const;
    void showTwoTraceStatistics();
    void showSpellPage();
    void calculateSpells();
    void toggleSpellMonth(int column);
    void toggleMaskMonth(int column);
    void acceptMonthMask();
    void choosePreset();
    void toggleBaseflowPanel();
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
    double cellNumber(int column, int row, bool& nullShown) const;
    // Whether every chosen column is within the loaded table; the first past its last is named
    // (ColumnPastTheLast) and nothing is read.
    bool columnsInTable(std::initializer_list<int> columns) const;
    // The month mask of an opened project.
    void projectOpened();

    OutputState& state_;
    Project& project_;
};

}  // namespace hm::fe
