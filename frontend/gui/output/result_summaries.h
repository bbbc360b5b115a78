#pragma once
// The output window's summaries: the water supply summary grid, and the summary panel with
// the provider cost assessment of each town node and the operation of each power node.

#include <QObject>

#include <array>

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

class ResultSummaries : public QObject {
    Q_OBJECT
public:
    ResultSummaries(OutputState& state, QWidget& central, const OutputMenus& menus);

    // Menu "Summary".
    QAction* WaterSupplySummary1 = nullptr;
    QAction* powercost1 = nullptr;
    QAction* powereff = nullptr;  // Summary > Power Node Operation
    // The water supply summary of the last run.
    hm::StringGrid* SGtotsum = nullptr;
    // The summary panel.
    QFrame* Pelecsummary = nullptr;
    QLabel *Lpowerviewed = nullptr, *Ldaterange = nullptr;
    QTabWidget* PCelecsummary = nullptr;
    QWidget *TSpowercost = nullptr, *TSpowernode = nullptr, *TSelecsummary = nullptr;
    hm::StringGrid* SGpowercost = nullptr;
    QLineEdit *Epages = nullptr, *Epages2 = nullptr, *Ecompnode = nullptr, *Ecompnode2 = nullptr;
    int elecPages = 0, powerPages = 0;
    QSpinBox *UDpages = nullptr, *UDpages2 = nullptr;
    QPushButton* BBhelp31 = nullptr;  // "?" of the provider cost page: the power summary topic
    std::array<QLineEdit*, 13> elecEdits{};   // Esumpowused ... Enorenewkl
    std::array<QLineEdit*, 16> powerEdits{};  // Enrgsought ... Ecostexclude
    std::array<QLabel*, 11> Lnrg{};
    // The electricity summary page a run or the page selector loaded, and the power page.
    ElecSummaryPage elecSummary;
    PowerSummaryPage powerSummary;

    void water1Click();
    void powercost1Click();
    void powereffClick();
    void LoadElecSummaryPage(int page);
    // Shows elecSummary on the panel.
    void ShowElecSummary();
    void UDpagesClick();
    void UDpages2Click();
    void LoadPowerSummaryPage(int page);
    // Takes the places of a window layout.
    void place(const OutputLayout& layout);

private:
    void buildWaterSummary(QWidget& central);
    void buildSummaryPanel(QWidget& central);
    void buildPowerCostPage();
    void buildPowerNodePage();
    void observeOtherParts();
    void runEnded(const SingleRunResult& result);
    void showWaterSummary(const TextTable& table);
    void clearResults();

    OutputState& state_;
};

}  // namespace hm::fe
