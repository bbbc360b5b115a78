#pragma once
// The power page ("Power Generation"): on a power node its energy sources (four solar panel
// sets, battery, wind, pumped hydro, hydrogen, diesel, natural gas, potential energy and the
// grid network), on a town the household solar panels and battery of one dwelling (the
// domestic page). One source is shown at a time: its tab with its settings and the cost
// panel with its cost items and "included in system". "Save page showing" writes that
// source's lines (power_page_save.cpp), checking every edit first: a refused save changes
// nothing.
//
// Lines and tags: power_tags.h. The page reads the node's lines when it opens and when a
// source is chosen (power_page_show.cpp); it holds nothing between openings.
//
// Sub-panels. The four sub-panels lie in one place over the cost panel: `Peorder` (supply
// order), `Psaleprice` (sale or reference price), `Pshade` (PV shading) and `Pgridsupply`
// (grid recharge and battery timing). The page makes the four frames, hidden, with the
// controls that showing and saving a source fill and read (named below); the panels'
// own classes add their other controls and handlers to these frames and connect the hooks:
//   openSupplyOrder   run by a click on `BBeorder` ("supply order")
//   openSalePrice     run by a click on `BBaddsupplyprice`
//   openShade         run by a click on `BBshadeinput` ("shading input", solar tab)
//   openGridTiming    run by a click on `BBcheapnrg` ("utilise cheap energy", battery tab)
//   shadeChanged      run when a solar panel set's shade texts were shown (repaint the dial)
// A hook left empty makes its button show or hide the bare frame.

#include <QFrame>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/power_sub_panels.h"
#include "frontend/gui/editor/power_tags.h"

#include <initializer_list>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace hm::fe {

class PowerPage : public EditorPage {
    Q_OBJECT
public:
    explicit PowerPage(EditorContext& editor);

    // --- opening (power_page_show.cpp) ----------------------------------------------------
    // The energy button on a power node (kind word "power").
    void openPowerNode();
    // The house-solar button on a town.
    void openHouseSolar();
    // Panel set 1-4 shown.
    void showPanelSet(int set);
    // A share button: refuses sharing the inverter of a set that shares one itself.
    void shareInverter(QRadioButton* share);
    // The town page's persons per dwelling changed: both dwelling displays copy the town's dwelling count.
    void showDwellings(const QString& dwellings);

    // --- choosing the source shown -------------------------------------------------------
    void sourceBoxClicked(const EnergySource& source);
    void tabClicked(int tabIndex);
    void closePage();

    // Fills the controls of one source from one line (the settings form, or the cost form
    // when `costLine`) and ticks its box as the line includes it; returns the source's
    // included flag for codes 0-10. A line without items shows the 0 each item means and
    // leaves the source out (a cost line without items shows no costs).
    bool showEnergySourceLine(const std::string& line, int code, bool costLine);

    // --- saving (power_page_save.cpp) ----------------------------------------------------
    void saveSourceShown();

    // --- state -----------------------------------------------------------------------------
    int mode = kPowerNodePage;     // Ppower.Tag: 1 power node, 2 domestic page
    int sourceShown = 0;           // CBoperational.Tag: the energy source code shown
    std::array<int, 4> panelShare{};  // RBpanel1-4 Tag: set whose inverter each set shares, 4 own
    std::array<int, 3> shareTags{};   // RBshare1-3 Tag: the set each names
    int shadeEntry = 0;            // Pshade.Tag: the shade entry edited, 1-4
    int powerHelpTopic = 30;       // BBpowerhelp.Tag
    int salePriceHelpTopic = 49;   // BBhelp49.Tag
    int costHelpTag = 0;           // BBhelp55.Tag as the power page leaves it

    // The four sub-panels (power_sub_panels.h), made with the page; buildSubPanels points
    // the controls below at theirs and sets the hooks.
    std::unique_ptr<PowerSubPanels> subPanels;
    // Hooks of the sub-panels (see above).
    std::function<void()> openSupplyOrder;
    std::function<void()> openSalePrice;
    std::function<void()> openShade;
    std::function<void()> openGridTiming;
    std::function<void()> shadeChanged;
    // The cost page's type code (Pcost.Tag) as this page leaves it: 500 on a power node.
    std::function<void(int)> setCostPageTag;
    // The town page's dwellings text and the cost page's copy of it (Eshowdwell2).
    std::function<QString()> dwellingsText;
    std::function<void(const QString&)> setDwellings;

    // --- controls (object names: the names help topics and tests find them by) --------------
    QPushButton* powerHelpButton = nullptr;
    QPushButton* powerCloseButton = nullptr;
    std::array<QCheckBox*, 9> sourceChecks{};  // by row of kEnergySources
    QCheckBox* solarCheck = nullptr;
    QCheckBox* batteryCheck = nullptr;
    QCheckBox* windCheck = nullptr;
    QCheckBox* hydroCheck = nullptr;
    QCheckBox* hydrogenCheck = nullptr;
    QCheckBox* dieselCheck = nullptr;
    QCheckBox* naturalGasCheck = nullptr;
    QCheckBox* potentialEnergyCheck = nullptr;
    QCheckBox* networkCheck = nullptr;
    QPushButton* salePriceButton = nullptr;
    QPushButton* supplyOrderButton = nullptr;
    QPushButton* saveSourceButton = nullptr;

    // Cost panel.
    QFrame* costPanel = nullptr;
    QLabel* costHeadingLabel = nullptr;
    QCheckBox* includedCheck = nullptr;
    QLineEdit* interestRateEdit = nullptr;
    QLineEdit* capitalCostEdit = nullptr;
    QLineEdit* capitalLifeEdit = nullptr;
    QLineEdit* replaceCostEdit = nullptr;
    QLineEdit* replaceLifeEdit = nullptr;
    QLineEdit* maintenanceEdit = nullptr;
    QLineEdit* embodiedEnergyEdit = nullptr;
    QLabel* totalCostLabel = nullptr;
    QLabel* perDwellingLabel = nullptr;
    QLabel* dwellingsLabel = nullptr;
    QLineEdit* dwellingsEdit = nullptr;

    // Tabs.
    QTabWidget* sourceTabs = nullptr;
    std::array<QWidget*, 9> tabs{};  // by tab index
    // Solar panels.
    std::array<QRadioButton*, 4> panelSetRadios{};
    std::array<QRadioButton*, 4> shareRadios{};  // RBshare0 ("own"), RBshare1-3
    QLineEdit* solarRadiationEdit = nullptr;
    QLineEdit* panelAreaEdit = nullptr;
    QLineEdit* inverterEdit = nullptr;
    QLineEdit* panelEfficiencyEdit = nullptr;
    QLineEdit* panelFacingEdit = nullptr;
    QLineEdit* panelTiltEdit = nullptr;
    QLineEdit* horizontalTrackingEdit = nullptr;
    QLineEdit* verticalTrackingEdit = nullptr;
    QLineEdit* latitudeEdit = nullptr;
    QLineEdit* longitudeEdit = nullptr;
    QPushButton* shadingButton = nullptr;
    // Battery.
    QLineEdit* batterySizeEdit = nullptr;
    QLineEdit* rechargeEfficiencyEdit = nullptr;
    QLineEdit* batteryLossEdit = nullptr;
    QLineEdit* rechargeRateEdit = nullptr;
    QLineEdit* dischargeRateEdit = nullptr;
    QLineEdit* dischargeEfficiencyEdit = nullptr;
    QLineEdit* lowerLimitEdit = nullptr;
    QLineEdit* batteryPriorityEdit = nullptr;
    QPushButton* cheapEnergyButton = nullptr;
    // Wind.
    QLineEdit* turbineCountEdit = nullptr;
    QLineEdit* windPowerEdit = nullptr;
    QLineEdit* sweptAreaEdit = nullptr;
    QLineEdit* windEfficiencyEdit = nullptr;
    QLineEdit* cutoutSpeedEdit = nullptr;
    QLineEdit* optimumTipSpeedEdit = nullptr;
    QLineEdit* maximumTipSpeedEdit = nullptr;
    QCheckBox* powerCurveCheck = nullptr;
    QLineEdit* powerCurveFileEdit = nullptr;
    // Pumped hydro.
    QLineEdit* hydroSourceNodeEdit = nullptr;
    QLineEdit* tailwaterNodeEdit = nullptr;
    QLineEdit* generatorSizeEdit = nullptr;
    QLineEdit* generatorEfficiencyEdit = nullptr;
    QLineEdit* pumpSizeEdit = nullptr;
    QLineEdit* minimumRateEdit = nullptr;
    QLineEdit* pumpEfficiencyEdit = nullptr;
    QLineEdit* storageHeadEdit = nullptr;
    QLineEdit* specificGravityEdit = nullptr;
    QLineEdit* hazenWilliamsEdit = nullptr;
    QLineEdit* pipeDiameterEdit = nullptr;
    QLineEdit* pipeLengthEdit = nullptr;
    QCheckBox* hydroFileCheck = nullptr;
    QLineEdit* hydroFileEdit = nullptr;
    // Hydrogen, diesel, natural gas.
    QLineEdit* electrolyserSizeEdit = nullptr;
    QLineEdit* hydrogenStorageEdit = nullptr;
    QLineEdit* electrolyserEfficiencyEdit = nullptr;
    QLineEdit* fuelCellSizeEdit = nullptr;
    QLineEdit* fuelCellEfficiencyEdit = nullptr;
    QLineEdit* fuelEnergyEdit = nullptr;
    QLineEdit* dieselGeneratorEdit = nullptr;
    QLineEdit* dieselEfficiencyEdit = nullptr;
    QLineEdit* dieselEnergyEdit = nullptr;
    QLineEdit* dieselCo2Edit = nullptr;
    QLineEdit* dieselCostEdit = nullptr;
    QLineEdit* gasGeneratorEdit = nullptr;
    QLineEdit* gasEfficiencyEdit = nullptr;
    QLineEdit* gasEnergyEdit = nullptr;
    QLineEdit* gasCo2Edit = nullptr;
    QLineEdit* gasCostEdit = nullptr;
    // Grid network.
    QLineEdit* gridPeakPriceEdit = nullptr;
    QLineEdit* gridShoulderPriceEdit = nullptr;
    QLineEdit* gridOffPeakPriceEdit = nullptr;
    QLineEdit* gridTransmissionEdit = nullptr;
    QLineEdit* exportTariffEdit = nullptr;
    QLineEdit* gridCo2Edit = nullptr;
    QLineEdit* offPeakFromEdit = nullptr;
    QLineEdit* offPeakToEdit = nullptr;
    QLineEdit* shoulderFromEdit = nullptr;
    QLineEdit* shoulderToEdit = nullptr;

    // Sub-panel frames and the controls of theirs that the page fills and saves.
    QFrame* supplyOrderPanel = nullptr;
    QFrame* salePricePanel = nullptr;
    QLabel* salePriceLabel = nullptr;
    QPushButton* salePriceHelpButton = nullptr;
    QLineEdit* salePeakEdit = nullptr;
    QLineEdit* saleShoulderEdit = nullptr;
    QLineEdit* saleOffPeakEdit = nullptr;
    QLineEdit* saleShoulder2Edit = nullptr;
    QLineEdit* saleTransmissionEdit = nullptr;
    QLineEdit* solarRebateEdit = nullptr;
    QLineEdit* saleOffPeakFromEdit = nullptr;
    QLineEdit* saleOffPeakToEdit = nullptr;
    QLineEdit* saleShoulderFromEdit = nullptr;
    QLineEdit* saleShoulderToEdit = nullptr;
    QLineEdit* saleShoulder2FromEdit = nullptr;
    QLineEdit* saleShoulder2ToEdit = nullptr;
    QFrame* shadePanel = nullptr;
    std::array<QLineEdit*, 4> panelShadeEdits{};  // Epanshade1-4, hidden under the dial
    std::array<QRadioButton*, 4> shadeEntryRadios{};
    QLineEdit* shadeStartEdit = nullptr;
    QLineEdit* shadeArcEdit = nullptr;
    QLineEdit* sunAngleEdit = nullptr;
    QLineEdit* shadeReductionEdit = nullptr;
    QFrame* gridTimingPanel = nullptr;
    QLineEdit* storeFractionEdit = nullptr;
    QLineEdit* maxRechargeEdit = nullptr;
    QLineEdit* rechargeHoursEdit = nullptr;
    QLineEdit* avoidanceHoursEdit = nullptr;
    QLineEdit* rechargeMonthsEdit = nullptr;
    QLineEdit* avoidanceMonthsEdit = nullptr;
    QFrame* timingCover = nullptr;
    QLabel* saveWarningLabel = nullptr;

    // The box of a source row.
    QCheckBox* box(const EnergySource& s) const;
    // The cost panel's seven edits: interest, capital cost and life, replacement cost and
    // life, maintenance, embodied energy.
    std::array<QLineEdit*, 7> costEdits() const;
    // Places a sub-panel as it is shown: left 25, top and height the design values times
    // the screen scale, truncated.
    void placeSubPanel(QFrame* panel, int designTop, int designHeight);

private:
    // Declares every number box of the page and its sub-panels' battery items
    // (power_page_boxes.cpp).
    void declareBoxes();
    void declareShadeBoxes();
    // Declares the choices kept per source: included in system, the wind's power curve and
    // the hydro's flow file ticks, a panel set's inverter.
    void declareChoices();
    // Whether the source `code` was left included or not while another was shown; nothing
    // where its tick was not changed so.
    std::optional<bool> includedOverOthers(int code) const;
    // Whether the source `code` (a panel set for the solar codes) stands included, where the
    // user changed its "included in system" (on show, where it stands `includedShown`, or
    // while another was shown); nothing where it stands as read.
    std::optional<bool> inclusionChanged(int code, bool includedShown) const;
    // Whether the source's line reads included (the network: whether its line reads at all).
    bool includedAsRead(int code) const;
    // The sources bitmask line as an apply writes it: the bit of each source whose inclusion
    // the user changed follows it (the panels' while any panel set stands included), every
    // other bit stays as the line holds it; nothing where no inclusion changed.
    std::optional<std::string> sourcesBitmask(bool includedShown) const;
    // Writes the sources bitmask and the supply order lines as a save with the source shown
    // standing included or not (`includedShown`) leaves them; `addedToOrder` takes the supply
    // codes put on the order, except in the build with the controls as shown.
    void writeInclusionLines(ApplyDraft& draft, bool includedShown, std::vector<int>& addedToOrder) const;
    // The supply order line with the code of each source the user included put in at its
    // place (WithSupplyCodesAdded); nothing where none is missing from it, or the line cannot
    // be read. `added` takes the codes put in.
    std::optional<std::string> supplyOrderWithIncluded(bool includedShown, std::vector<int>& added) const;
    // What messages call the source or panel set a content key names.
    std::string sourceName(const std::string& content) const;
    // A box of the item tagged `tag` of source `code`'s line (its cost line where `costLine`;
    // code -1: the cost line of the source shown), shown at `decimals`, times `factor`.
    void declareItem(QLineEdit* box, int code, const char* tag, int decimals, bool costLine = false,
                     double factor = 1.0);
    // A box of a whole number item (a count, a node, a mask), or of a part of one (an hour of
    // a window packed as from x 100 + to).
    void declareWholeItem(QLineEdit* box, int code, const char* tag, hm::nodefile::QuantityBound bound,
                          double partScale = 0.0, double partSpan = 0.0);
    // The field of the item a box of source `code` writes for the content `content` shows.
    std::optional<BoxField> itemField(const std::string& content, int code, const std::string& tag,
                                      bool costLine) const;
    void buildTop();
    void buildCostPanel();
    void buildTabs();
    void buildSolarTab();
    void buildBatteryTab();
    void buildWindTab();
    void buildHydroTab();
    // Hydrogen, diesel, natural gas and the potential energy note.
    void buildFuelTabs();
    void buildNetworkTab();
    void buildSubPanels();
    // The page's first state on opening.
    void hideSourceView();
    void showSourceView();
    // Captions of the sale price pair and BBeorder by mode.
    void setSalePriceCaptions(bool byMode);
    void setShareButtons(int set);
    // Selects a share button by the set it names (sharing value s); none for other values.
    void selectShare(int shareValue, int setShown);
    void readPanelSetTags();
    void showShadeEntry1(const std::string& shadeText);
    // The source tabs (and the shade panel's entries) show the source or panel set `key`.
    void showSourceContent(const std::string& key);
    // The parts of showEnergySourceLine: one source's values into its controls.
    void showCostValues(const EnergyLineValues& v);
    void showSolarValues(const EnergyLineValues& v, int code, bool included);
    void showWindValues(const EnergyLineValues& v);
    void showHydroValues(const EnergyLineValues& v);
    void showBatteryValues(const EnergyLineValues& v);
    void showFuelValues(const EnergyLineValues& v, int code);  // hydrogen, diesel, natural gas
    void showNetworkValues(const EnergyLineValues& v);
    void showSalePriceValues();
    // Fills declared boxes from their fields (each from the content its part shows).
    void fillDeclared(std::initializer_list<QLineEdit*> boxes);
    bool linesRead_ = true;  // false while a node whose lines the page does not read is shown
    const std::string& line(std::size_t i) const;
    // Whether the node file holds every line the page reads and writes in this mode.
    bool linesPresent(int pageMode);
    bool tabChangeByCode_ = false;
    // The page as it was shown for the source: every edit's text and every box's tick.
    // "Save page showing" with nothing changed since writes nothing.
    void rememberShown();
    bool unchangedSinceShown() const;
    // Whether a choice of the source shown (a share, a file, a shade entry; its inclusion too
    // where `inclusion`) was changed.
    bool sourceChoicesChanged(bool inclusion) const;
    std::vector<std::pair<QWidget*, QString>> shownState_;
    // The shade text last reported unreadable within one handler (reported once).
    std::optional<std::string> badShade_;
};

// The pipeline head loss of a pumped hydro source, Hazen-Williams; nullopt when the head,
// the constant or the diameter is 0 or below.
struct HydroHeadLoss {
    float generating = 0;  // m
    float recharging = 0;  // m
    float percent = 0;     // loss of the larger flow, percent of the head
};
std::optional<HydroHeadLoss> PipelineHeadLoss(float generatorKw, float pumpKlPerHour, float head, float hwConstant,
                                              float diameterMm, float length);

// Ties the power page of `editor` to its cost and town pages (all three made): the cost
// page's type code and help topic as the power page leaves them, the dwellings the domestic
// page writes into the town and cost pages, and the town page's persons per dwelling
// showing the dwellings again.
void linkPowerPage(EditorContext& editor);

// The "Power" button: hides the pages, then opens the energy demand of a town or an industry
// on the cost page, or the power page on a power node, by the open node's kind word; any
// other kind opens nothing.
void openEnergyPage(EditorContext& editor);

}  // namespace hm::fe
