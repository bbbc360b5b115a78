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
#include "frontend/gui/editor/power_sub_panels.h"
#include "frontend/gui/editor/power_tags.h"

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
    explicit PowerPage(NodeEditor& editor);

    // --- opening (power_page_show.cpp) ----------------------------------------------------
    // The energy button on a power node (kind word "power").
    void openPowerNode();
    // The house-solar button on a town.
    void TBhousesolarClick();
    // Panel set 1-4 shown.
    void showPanelSet(int set);
    // A share button: refuses sharing the inverter of a set that shares one itself.
    void RBshareClick(QRadioButton* share);
    // The town page's persons per dwelling changed: both dwelling displays copy Edwell.
    void EppdChange(const QString& dwellings);

    // --- choosing the source shown -------------------------------------------------------
    void sourceBoxClicked(const EnergySource& source);
    void tabClicked(int tabIndex);
    void BppowercloseClick();

    // Fills the controls of one source from one line (the settings form, or the cost form
    // when `costLine`); returns the source's included flag for codes 0-10.
    bool ShowEnergySourceLine(const std::string& line, int code, bool costLine);

    // --- saving (power_page_save.cpp) ----------------------------------------------------
    void BBpupdateClick();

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

    // --- controls (object names as documented) ---------------------------------------------
    QPushButton* BBpowerhelp = nullptr;
    QPushButton* Bppowerclose = nullptr;
    std::array<QCheckBox*, 9> sourceBoxes{};  // by row of kEnergySources
    QCheckBox* CBpvsolar = nullptr;
    QCheckBox* CBbattery = nullptr;
    QCheckBox* CBwind = nullptr;
    QCheckBox* CBhydro = nullptr;
    QCheckBox* CBhydrogen = nullptr;
    QCheckBox* CBdiesel = nullptr;
    QCheckBox* CBnatgas = nullptr;
    QCheckBox* CBpotenergy = nullptr;
    QCheckBox* CBnetwork = nullptr;
    QPushButton* BBaddsupplyprice = nullptr;
    QPushButton* BBeorder = nullptr;
    QPushButton* BBpupdate = nullptr;

    // Cost panel.
    QFrame* Ppowcosts = nullptr;
    QLabel* Lpowheader = nullptr;
    QCheckBox* CBoperational = nullptr;
    QLineEdit* Epowinterest = nullptr;
    QLineEdit* Epowcap = nullptr;
    QLineEdit* Epowcaplife = nullptr;
    QLineEdit* Epowrep = nullptr;
    QLineEdit* Epowreplife = nullptr;
    QLineEdit* Epowmaint = nullptr;
    QLineEdit* Epowemb = nullptr;
    QLabel* Lpowercost = nullptr;
    QLabel* Lperdwell = nullptr;
    QLabel* Lshowdwell = nullptr;
    QLineEdit* Eshowdwell = nullptr;

    // Tabs.
    QTabWidget* PCpower = nullptr;
    std::array<QWidget*, 9> tabs{};  // by tab index
    // Solar panels.
    std::array<QRadioButton*, 4> RBpanel{};
    std::array<QRadioButton*, 4> RBshare{};  // RBshare0 ("own"), RBshare1-3
    QLineEdit* Esunpower = nullptr;
    QLineEdit* Epanarea = nullptr;
    QLineEdit* Einverter = nullptr;
    QLineEdit* Epaneleff = nullptr;
    QLineEdit* Epanface = nullptr;
    QLineEdit* Epantilt = nullptr;
    QLineEdit* Ehtrack = nullptr;
    QLineEdit* Evtrack = nullptr;
    QLineEdit* Elatitude = nullptr;
    QLineEdit* Elongitude = nullptr;
    QPushButton* BBshadeinput = nullptr;
    // Battery.
    QLineEdit* Ebatsize = nullptr;
    QLineEdit* Ebatreceff = nullptr;
    QLineEdit* Ebatloss = nullptr;
    QLineEdit* Ebatrecharge = nullptr;
    QLineEdit* Ebatdischarge = nullptr;
    QLineEdit* Ebatdiseff = nullptr;
    QLineEdit* Ebatlowlim = nullptr;
    QLineEdit* Ebatprior = nullptr;
    QPushButton* BBcheapnrg = nullptr;
    // Wind.
    QLineEdit* Ewndturbine = nullptr;
    QLineEdit* Ewndpower = nullptr;
    QLineEdit* Ewndarea = nullptr;
    QLineEdit* Ewndeff = nullptr;
    QLineEdit* Ewndcutout = nullptr;
    QLineEdit* Ewndotsr = nullptr;
    QLineEdit* Ewndmtsr = nullptr;
    QCheckBox* CBwndpowcve = nullptr;
    QLineEdit* Ewndpowername = nullptr;
    // Pumped hydro.
    QLineEdit* Ehehead = nullptr;
    QLineEdit* Ehetail = nullptr;
    QLineEdit* Ehesize = nullptr;
    QLineEdit* Ehegeneff = nullptr;
    QLineEdit* Ehepumpsize = nullptr;
    QLineEdit* Eheminpow = nullptr;
    QLineEdit* Eherecheff = nullptr;
    QLineEdit* Ehepothead = nullptr;
    QLineEdit* Ehesg = nullptr;
    QLineEdit* Ehehwconst = nullptr;
    QLineEdit* Ehepipediam = nullptr;
    QLineEdit* Ehepipelen = nullptr;
    QCheckBox* CBheusedata = nullptr;
    QLineEdit* Eheeffname = nullptr;
    // Hydrogen, diesel, natural gas.
    QLineEdit* Ehysize = nullptr;
    QLineEdit* Ehystore = nullptr;
    QLineEdit* Ehyeff = nullptr;
    QLineEdit* Ehycell = nullptr;
    QLineEdit* Ehycelleff = nullptr;
    QLineEdit* Ehyfuel = nullptr;
    QLineEdit* Edsgensize = nullptr;
    QLineEdit* Edsgeneff = nullptr;
    QLineEdit* Edsenergy = nullptr;
    QLineEdit* Edsco2 = nullptr;
    QLineEdit* Edscost = nullptr;
    QLineEdit* Enggensize = nullptr;
    QLineEdit* Enggeneff = nullptr;
    QLineEdit* Engenergy = nullptr;
    QLineEdit* Engco2 = nullptr;
    QLineEdit* Engcost = nullptr;
    // Grid network.
    QLineEdit* Enetpeak = nullptr;
    QLineEdit* Enetshould = nullptr;
    QLineEdit* Enetoffpeak = nullptr;
    QLineEdit* Enettran = nullptr;
    QLineEdit* Enetxport = nullptr;
    QLineEdit* Enetco2 = nullptr;
    QLineEdit* Eopfrom = nullptr;
    QLineEdit* Eopto = nullptr;
    QLineEdit* Espfrom = nullptr;
    QLineEdit* Espto = nullptr;

    // Sub-panel frames and the controls of theirs that the page fills and saves.
    QFrame* Peorder = nullptr;
    QFrame* Psaleprice = nullptr;
    QLabel* Lsaleprice = nullptr;
    QPushButton* BBhelp49 = nullptr;
    QLineEdit* Esppeak = nullptr;
    QLineEdit* Espshoulder = nullptr;
    QLineEdit* Espoffpeak = nullptr;
    QLineEdit* Espshoulder2 = nullptr;
    QLineEdit* Esptransmission = nullptr;
    QLineEdit* Esolarebate = nullptr;
    QLineEdit* Esopfrom = nullptr;
    QLineEdit* Esopto = nullptr;
    QLineEdit* Esspfrom = nullptr;
    QLineEdit* Esspto = nullptr;
    QLineEdit* Esspfrom2 = nullptr;
    QLineEdit* Esspto2 = nullptr;
    QFrame* Pshade = nullptr;
    std::array<QLineEdit*, 4> Epanshade{};  // Epanshade1-4, hidden under the dial
    std::array<QRadioButton*, 4> RBshade{};
    QLineEdit* Estartshade = nullptr;
    QLineEdit* Eshadearc = nullptr;
    QLineEdit* Esunblock = nullptr;
    QLineEdit* Eshadereduce = nullptr;
    QFrame* Pgridsupply = nullptr;
    QLineEdit* Egridinput = nullptr;
    QLineEdit* Egridrate = nullptr;
    QLineEdit* Egridtime = nullptr;
    QLineEdit* Enobattery = nullptr;
    QLineEdit* Egridmth = nullptr;
    QLineEdit* Enobatmth = nullptr;
    QFrame* Ptiming = nullptr;
    QLabel* Lgridwarn = nullptr;

    // The box of a source row.
    QCheckBox* box(const EnergySource& s) const;
    // Places a sub-panel as it is shown: left 25, top and height the design values times
    // the screen scale, truncated.
    void placeSubPanel(QFrame* panel, int designTop, int designHeight);

private:
    void buildTop();
    void buildCostPanel();
    void buildTabs();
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
    const std::string& line(std::size_t i) const;
    // Whether the node file holds every line the page reads and writes in this mode.
    bool linesPresent(int pageMode);
    bool tabChangeByCode_ = false;
    // The page as it was shown for the source: every edit's text and every box's tick.
    // "Save page showing" with nothing changed since writes nothing.
    void rememberShown();
    bool unchangedSinceShown() const;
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

}  // namespace hm::fe
