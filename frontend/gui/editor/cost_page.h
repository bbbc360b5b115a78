#pragma once
// The cost page ("Operation Cost"): node cost line 23 of a node, on three tabs.
//
// Two openers fill it from the line:
// - openInfrastructure (the "Cost" button of stores, aquifers, wetlands and treatment plants)
//   shows the "Infrastructure" tab: interest, sale price and its variation set, capital,
//   replacement and maintenance costs, operation cost, the node's own electricity and its
//   variation sets, and the energy per volume;
// - openEnergyDemand (the "Power" button of towns and industries, by the kind word "town" or
//   "industry" on line 6) shows the "energy demand" tab, and for a town "Heating-Cooling":
//   the base electricity demand with up to two daily distributions and their days per
//   week, heating, cooling and vehicle charging or hot water demand and their sets; for an
//   industry the energy per volume; a text demand node (keyword "textdemand") reads its
//   daily demand from its file.
// Each number box is declared as the item of its tag on line 23 (declareCostBoxes): it shows
// the item read in double at the box's decimals, 0 for an item the line lacks. "Apply
// Changes" (applyCostLine) writes each box the user changed whole (StoredNumberText), all or
// nothing: a word, an empty box, a fraction in a set or day box or a value beyond its bound
// refuses the apply by the box's caption, and a refused apply changes neither the editor's
// lines nor the file. An item typed that the line lacks is added after its last item; every
// other byte of the line is kept, and an apply with no edit writes nothing. A line without
// costs (one starting with "n", "o" or "0", as the engine reads it) holds no item: the items
// typed into it make the whole line.
// "X" (closeCostPage) closes without saving.
//
// Sale price ("sp") and operation cost ("op") are stored per kL and shown in the project's
// cost-per-volume unit (shown = stored / Conpervol); their labels name that unit. Set
// numbers are whole numbers from 0 to 10 and the days per week of the two distributions
// 0 to 7 with their sum 7: every typed character stays, the apply refuses what is beyond.
// The fourteen "view/modify" and "update" buttons open the distribution set editor on their
// set (the four electricity buttons on the distribution last pressed into), which returns
// to this page.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frontend/gui/editor/editor_page.h"
#include "frontend/core/node_types.h"

class QCheckBox;
class QFrame;
class QTabWidget;

namespace hm::fe {

class CostPage : public EditorPage {
    Q_OBJECT
public:
    explicit CostPage(EditorContext& editor);

    // Type codes of the page (Pcost's Tag), set by the openers.
    enum TypeCode : int {
        kTown = kTypeTown, kTextDemand = kTypeDemandFile, kIndustry = kTypeIndustry, kAquifer = kTypeAquifer,
        kStore = kTypeDam, kWetland = kTypeWetland, kTreatment = kTypeTreatment
    };

    // The "Cost" button: the infrastructure tab over the open node.
    void openInfrastructure();
    // The energy branch of the "Power" button, on a node whose kind word is "town" or
    // "industry": the energy demand tab (and the heating-cooling tab of a town).
    void openEnergyDemand();
    void applyCostLine();
    void refuseImpossibleCosts() const;
    void closeCostPage();
    void showCostHelp();

    // A node opened in the editor: the electricity buttons take the first distribution again.
    void nodeOpened();

    // The fourteen openers of the distribution set editor.
    void openSalePriceSet();
    void openInfrastructureMonthlySet();
    void openInfrastructureDailySet();
    void openElectricityMonthlySet();
    void openElectricitySummerSet();
    void openElectricityWinterSet();
    void openElectricityShoulderSet();
    void openVehicleMonthlySet();
    void openVehicleDailySet();
    void openHeatingMonthlySet();
    void openHeatingWinterSet();
    void openHeatingRemainderSet();
    void openCoolingMonthlySet();
    void openCoolingDailySet();

    int typeCode = 0;  // Pcost's Tag
    int helpTag = 0;   // BBhelp55's Tag: 1 topic 58, 2 59, 3 57, 4 68, other 55
    // The electricity buttons' distribution (their Tag): 0 first, 1 second.
    std::array<int, 4> electricityDistributions{};  // BBupdateelecmth, -sum, -win, -hr

    // The page.
    QLabel* interestLabel = nullptr;
    QLineEdit* costInterestEdit = nullptr;
    QLabel* interestUnitLabel = nullptr;
    QPushButton* costHelpButton = nullptr;
    QPushButton* costCloseButton = nullptr;
    QLabel* salePriceCurrencyLabel = nullptr;
    QLineEdit* salePriceEdit = nullptr;
    QLabel* salePriceUnitLabel = nullptr;
    QLineEdit* salePriceSetEdit = nullptr;
    QPushButton* salePriceSetButton = nullptr;
    QFrame* demandHeaderPanel = nullptr;
    QLabel* demandHeadingLabel = nullptr;
    QLabel* costPerDwellingLabel = nullptr;
    QLabel* costDwellingsLabel = nullptr;
    QLineEdit* costDwellingsEdit = nullptr;
    QTabWidget* costTabs = nullptr;
    QWidget* infrastructureTab = nullptr;
    QWidget* energyTab = nullptr;
    QWidget* heatingTab = nullptr;
    QPushButton* costApplyButton = nullptr;

    // "Infrastructure".
    std::array<QLabel*, 5> currencyLabels{};  // Ldollar1 to Ldollar5
    QLineEdit* infrastructureCapitalEdit = nullptr;
    QLineEdit* infrastructureLifeEdit = nullptr;
    QLineEdit* replacement1CostEdit = nullptr;
    QLineEdit* replacement1LifeEdit = nullptr;
    QLineEdit* replacement2CostEdit = nullptr;
    QLineEdit* replacement2LifeEdit = nullptr;
    QLineEdit* yearlyMaintenanceEdit = nullptr;
    QLineEdit* operationCostEdit = nullptr;
    QLabel* operationUnitLabel = nullptr;
    QLineEdit* ownElectricityEdit = nullptr;
    QLineEdit* infrastructureMonthlySetEdit = nullptr;
    QLineEdit* infrastructureDailySetEdit = nullptr;
    QLineEdit* energyPerVolumeEdit = nullptr;
    QLabel* energyPerVolumeUnitLabel = nullptr;

    // "energy demand".
    QLabel* baseDemandLabel = nullptr;
    QLineEdit* baseDemandEdit = nullptr;
    QLabel* baseDemandUnitLabel = nullptr;
    QLabel* daysPerWeekLabel = nullptr;
    QLineEdit* days1Edit = nullptr;
    QLineEdit* days2Edit = nullptr;
    QLabel* monthlyVariationLabel = nullptr;
    QLineEdit* monthlySet1Edit = nullptr;
    QLineEdit* monthlySet2Edit = nullptr;
    QLineEdit* summerSet1Edit = nullptr;
    QLineEdit* summerSet2Edit = nullptr;
    QLineEdit* winterSet1Edit = nullptr;
    QLineEdit* winterSet2Edit = nullptr;
    QLineEdit* shoulderSet1Edit = nullptr;
    QLineEdit* shoulderSet2Edit = nullptr;
    QPushButton* monthlySetButton = nullptr;
    QLabel* vehicleHeadingLabel = nullptr;
    QLabel* vehicleDemandLabel = nullptr;
    QLineEdit* vehicleDemandEdit = nullptr;
    QLabel* vehicleUnitLabel = nullptr;
    QLabel* vehicleMonthlyLabel = nullptr;
    QLineEdit* vehicleMonthlySetEdit = nullptr;
    QPushButton* vehicleMonthlySetButton = nullptr;
    QLabel* vehicleDailyLabel = nullptr;
    QLineEdit* vehicleDailySetEdit = nullptr;
    QPushButton* vehicleDailySetButton = nullptr;
    QFrame* industryEnergyPanel = nullptr;
    QLineEdit* industryEnergyPerVolumeEdit = nullptr;

    // "Heating-Cooling".
    QLineEdit* heatingDemandEdit = nullptr;
    QLineEdit* heatingMonthlySetEdit = nullptr;
    QLineEdit* heatingWinterSetEdit = nullptr;
    QLineEdit* heatingRemainderSetEdit = nullptr;
    QCheckBox* heatingTemperatureCheck = nullptr;
    QLineEdit* coolingDemandEdit = nullptr;
    QLineEdit* coolingMonthlySetEdit = nullptr;
    QLineEdit* coolingDailySetEdit = nullptr;
    QCheckBox* coolingTemperatureCheck = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrangement { Infrastructure, Industry, TextDemand, Town };

    void buildInfrastructureTab();
    void buildEnergyTab();
    void buildHeatingTab();
    void connectChecks();
    // Declares every number box as the item of its tag on the cost line.
    void declareCostBoxes();
    // Shows the tabs of the arrangement; the first distribution's column for a town.
    void arrange(Arrangement arrangement);
    // Fills the boxes from the declarations and the temperature checks from "tv".
    void readCostLine();
    // The temperature checks' "tv" item written into `line` where they changed it.
    std::string withTemperatureItem(const std::string& line) const;
    static void refuseDaysBeyondWeek(const QLineEdit* days);
    void setUnitLabels();
    // Opens the set editor on `kind` with the set in `setEdit`; `variant` is the energy use
    // of kinds 5 and 6 (0 none); `zeroMessage` the refusal of set 0.
    void openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage);
    // The days per week: the typed edit drives the other, both within 0 to 7.
    void daysTyped(QLineEdit* typed, QLineEdit* other);
    QLineEdit* numberOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                        NumberKind kind = kAmountField);
    QPushButton* buttonOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                          std::function<void()> onClick);

    Arrangement arrangement_ = Arrangement::Infrastructure;
    int storedTemperature_ = -1;  // the line's "tv" as opened; -1: the line has none
};

}  // namespace hm::fe
