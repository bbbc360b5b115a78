#pragma once
// The output window's summaries: the water supply summary grid, and the summary panel with
// the provider cost assessment of each town node and the operation of each power node.

#include <QObject>
#include <QRect>
#include <QSize>

#include <array>
#include <vector>

#include "frontend/gui/output/elec_summary.h"
#include "frontend/gui/output/power_summary.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace hm {
class StringGrid;
}

namespace hm::fe {

class OutputState;
struct OutputLayout;
struct OutputMenus;
struct SingleRunResult;
class TextTable;

// What the water supply summary says while it holds no summary: before any run of the
// project, and after a run that wrote no summary file.
inline constexpr const char* kNoRunSummaryNote = "No run yet: a run's water supply summary shows here";
inline constexpr const char* kNoSummaryFileNote = "The last run wrote no asummary_new.csv: no water supply summary";

class ResultSummaries : public QObject {
    Q_OBJECT
public:
    ResultSummaries(OutputState& state, QWidget& central, const OutputMenus& menus);

    // Menu "Summary".
    QAction* waterSummaryAction = nullptr;
    QAction* providerCostAction = nullptr;
    QAction* powerNodeAction = nullptr;  // Summary > Power Node Operation
    // The water supply summary of the last run.
    hm::StringGrid* waterSummaryGrid = nullptr;
    QLabel* waterSummaryNote = nullptr;  // why the grid is empty; hidden while it shows a summary
    // The summary panel.
    QFrame* summaryPanel = nullptr;
    QLabel *viewedLabel = nullptr, *dateRangeLabel = nullptr;
    QTabWidget* summaryTabs = nullptr;
    QWidget *providerCostTab = nullptr, *powerNodeTab = nullptr, *monthlyTab = nullptr;
    hm::StringGrid* monthlyGrid = nullptr;
    QLineEdit *costPagesEdit = nullptr, *powerPagesEdit = nullptr, *costPageEdit = nullptr, *powerPageEdit = nullptr;
    int elecPages = 0, powerPages = 0;
    QSpinBox *costPageSpin = nullptr, *powerPageSpin = nullptr;
    QPushButton* costHelpButton = nullptr;  // "?" of the provider cost page: the power summary topic
    std::array<QLineEdit*, 13> costEdits{};   // Esumpowused ... Enorenewkl
    std::array<QLineEdit*, 16> powerEdits{};  // Enrgsought ... Ecostexclude
    std::array<QLabel*, 11> energyUnitLabels{};
    // A row of a summary page: a caption, its figure and the figure's unit, and on some rows
    // a second figure (a cost per kWh) with its unit.
    struct FigureRow {
        QLabel* caption = nullptr;
        QLineEdit* figure = nullptr;
        QLabel* unit = nullptr;
        QLineEdit* second = nullptr;
        QLabel* secondUnit = nullptr;
    };
    std::vector<FigureRow> costRows, powerRows;
    // The electricity summary page a run or the page selector loaded, and the power page.
    ElecSummaryPage elecSummary;
    PowerSummaryPage powerSummary;

    void showWaterSummary();
    void showProviderCost();
    void showPowerNodes();
    void loadCostPage(int page);
    // Shows elecSummary on the panel.
    void showCostPage();
    void turnCostPage();
    void turnPowerPage();
    void loadPowerPage(int page);
    // Takes the places of a window layout.
    void place(const OutputLayout& layout);

private:
    // Lays the panel out for the font in use and its texts: the pages' rows, the top bar and
    // the monthly grid, then the panel's size and place inside the window, clear of the
    // chart's control bar (above it where the panel fits there, else below it).
    void arrangePanel();
    QSize arrangeCostPage();
    QSize arrangePowerPage();
    QSize arrangeMonthlyGrid(int widest);
    void buildWaterSummary(QWidget& central);
    // Shows `why` over the water supply summary while it holds none.
    void showWaterSummaryNote(const char* why);
    void buildSummaryPanel(QWidget& central);
    void buildPowerCostPage();
    void buildPowerNodePage();
    void observeOtherParts();
    void runEnded(const SingleRunResult& result);
    void fillWaterSummary(const TextTable& table);
    void clearResults();

    OutputState& state_;
    QLabel *panelTitle_ = nullptr, *costPagesLabel_ = nullptr, *costPageLabel_ = nullptr, *powerPagesLabel_ = nullptr,
           *powerPageLabel_ = nullptr, *failureNote_ = nullptr;
    std::array<QLabel*, 2> costNotes_{};
    QFrame* topBar_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QRect chartBar_;    // the chart's control bar, which the panel keeps clear of
    QSize window_;      // the output window's size
};

}  // namespace hm::fe
