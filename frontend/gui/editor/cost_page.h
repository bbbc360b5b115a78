#pragma once
// The cost page ("Operation Cost"): node cost line 23 of a node, on three tabs.
//
// Two openers fill it from the line:
// - TBcostClick (the "Cost" button of stores, aquifers, wetlands and treatment plants)
//   shows the "Infrastructure" tab: interest, sale price and its variation set, capital,
//   replacement and maintenance costs, operation cost, the node's own electricity and its
//   variation sets, and the energy per volume;
// - TBelecClick (the "Power" button of towns and industries, by the kind word "town" or
//   "industry" on line 6) shows the "energy demand" tab, and for a town "Heating-Cooling":
//   the base electricity demand with up to two daily distributions and their days per
//   week, heating, cooling and vehicle charging or hot water demand and their sets; for an
//   industry the energy per volume; a text demand node (keyword "textdemand") reads its
//   daily demand from its file.
// Each field shows the item of the open node's line, or stays empty where the line has no
// such item. "Apply Changes" (BBcostapplyClick) rebuilds line 23 from the tabs shown, all
// or nothing: every field is read and checked first (a field that is no number or below 0
// refuses the apply with one message naming it), then the line is replaced and the node
// file saved atomically; a refused apply changes neither the editor's lines nor the file.
// A filled field writes its item in the place the line held it (new items go last), an
// empty one writes none; items the shown tabs do not own are kept. A line without costs
// ("n") stays so while every field is empty. "X" (Button2Click) closes without saving.
//
// Sale price ("sp") and operation cost ("op") are stored per kL and shown in the project's
// cost-per-volume unit (shown = stored / Conpervol); their labels name that unit. A value
// left as it was shown is written back from the stored value, so a round trip keeps it.
// Set number edits keep themselves to 0-10, the days per week of the two distributions
// to 0-7 with their sum 7. The fourteen "view/modify" and "update" buttons open the
// distribution set editor on their set (the four electricity buttons on the distribution
// last pressed into), which returns to this page.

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
    explicit CostPage(NodeEditor& editor);

    // Type codes of the page (Pcost's Tag), set by the openers.
    enum TypeCode : int {
        kTown = kTypeTown, kTextDemand = kTypeDemandFile, kIndustry = kTypeIndustry, kAquifer = kTypeAquifer,
        kStore = kTypeDam, kWetland = kTypeWetland, kTreatment = kTypeTreatment
    };

    // The "Cost" button: the infrastructure tab over the open node.
    void TBcostClick();
    // The energy branch of the "Power" button, on a node whose kind word is "town" or
    // "industry": the energy demand tab (and the heating-cooling tab of a town).
    void TBelecClick();
    void BBcostapplyClick();
    void Button2Click();
    void BBhelp55Click();

    // A node opened in the editor: the electricity buttons take the first distribution again.
    void nodeOpened();

    // The fourteen openers of the distribution set editor.
    void BBsaledistClick();
    void BBinfmthvarClick();
    void BBinfdayvarClick();
    void BBupdateelecmthClick();
    void BBupdateelecsumClick();
    void BBupdateelecwinClick();
    void BBupdateelechrClick();
    void BBevchargemthClick();
    void BBevchargeClick();
    void BBupdatehotmthClick();
    void BBupdateheatClick();
    void BBupdateheat2Click();
    void BBupdatecoolmthClick();
    void BBupdatecoolClick();

    int typeCode = 0;  // Pcost's Tag
    int helpTag = 0;   // BBhelp55's Tag: 1 topic 58, 2 59, 3 57, 4 68, other 55
    // The electricity buttons' distribution (their Tag): 0 first, 1 second.
    std::array<int, 4> electricityTags{};  // BBupdateelecmth, -sum, -win, -hr

    // The page.
    QLabel* Lci = nullptr;
    QLineEdit* Eci = nullptr;
    QLabel* Lci2 = nullptr;
    QPushButton* BBhelp55 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Ldollar17 = nullptr;
    QLineEdit* Ecostkl = nullptr;
    QLabel* Lcvol10 = nullptr;
    QLineEdit* Ecostklset = nullptr;
    QPushButton* BBsaledist = nullptr;
    QFrame* Phidecost = nullptr;
    QLabel* Lophelp = nullptr;
    QLabel* Lperdwell2 = nullptr;
    QLabel* Lshowdwell2 = nullptr;
    QLineEdit* Eshowdwell2 = nullptr;
    QTabWidget* PCcosts = nullptr;
    QWidget* TScosts = nullptr;
    QWidget* TSenergy = nullptr;
    QWidget* TSheating = nullptr;
    QPushButton* BBcostapply = nullptr;

    // "Infrastructure".
    std::array<QLabel*, 5> Ldollar{};  // Ldollar1 to Ldollar5
    QLineEdit* Ecapcost = nullptr;
    QLineEdit* Ecaplife = nullptr;
    QLineEdit* Erep1cost = nullptr;
    QLineEdit* Erep1life = nullptr;
    QLineEdit* Erep2cost = nullptr;
    QLineEdit* Erep2life = nullptr;
    QLineEdit* Emaintain = nullptr;
    QLineEdit* Eopskl = nullptr;
    QLabel* Lcvol1 = nullptr;
    QLineEdit* Eedperday2 = nullptr;
    QLineEdit* Einfmthvar = nullptr;
    QLineEdit* Einfdayvar = nullptr;
    QLineEdit* Eedperkl = nullptr;
    QLabel* Lcvol2 = nullptr;

    // "energy demand".
    QLabel* Lelecdem = nullptr;
    QLineEdit* Eedperday = nullptr;
    QLabel* Lelecdemu = nullptr;
    QLabel* Lnumday = nullptr;
    QLineEdit* Enumday1 = nullptr;
    QLineEdit* Enumday2 = nullptr;
    QLabel* Lmonthdis = nullptr;
    QLineEdit* Eedmthdis = nullptr;
    QLineEdit* Eedmthdis2 = nullptr;
    QLineEdit* Eedsumdis = nullptr;
    QLineEdit* Eedsumdis2 = nullptr;
    QLineEdit* Eedwindis = nullptr;
    QLineEdit* Eedwindis2 = nullptr;
    QLineEdit* Eeddaydis = nullptr;
    QLineEdit* Eeddaydis2 = nullptr;
    QPushButton* BBupdateelecmth = nullptr;
    QLabel* Label49 = nullptr;
    QLabel* Levperday = nullptr;
    QLineEdit* Eevperday = nullptr;
    QLabel* Label203 = nullptr;
    QLabel* Label187 = nullptr;
    QLineEdit* Eupdateevmth = nullptr;
    QPushButton* BBevchargemth = nullptr;
    QLabel* Label189 = nullptr;
    QLineEdit* Eupdateev = nullptr;
    QPushButton* BBevcharge = nullptr;
    QFrame* Pkwkl = nullptr;
    QLineEdit* Ekwkl = nullptr;

    // "Heating-Cooling".
    QLineEdit* Eheatperday = nullptr;
    QLineEdit* Eupdatehotmth = nullptr;
    QLineEdit* Eupdateheat = nullptr;
    QLineEdit* Eupdateheat2 = nullptr;
    QCheckBox* CBtemheat = nullptr;
    QLineEdit* Ecoolperday = nullptr;
    QLineEdit* Eupdatecoolmth = nullptr;
    QLineEdit* Eupdatecool = nullptr;
    QCheckBox* CBtemcool = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrangement { Infrastructure, Industry, TextDemand, Town };

    void buildInfrastructureTab();
    void buildEnergyTab();
    void buildHeatingTab();
    void connectChecks();
    // Shows the tabs of the arrangement; the first distribution's column for a town.
    void arrange(Arrangement arrangement);
    // Fills the edits from line 23 by the arrangement's table.
    void readCostLine(const std::string& line);
    // An item the page writes: its tag and its text ("cc25000").
    struct NewItem {
        std::string tag;
        std::string text;
    };
    // The items of the shown tabs from the fields that hold a value, read and checked;
    // refuses the apply on a field that is no number or below 0.
    std::vector<NewItem> buildItems(ApplyDraft& draft);
    // Every number field of the three tabs and the sale price rows.
    std::vector<QLineEdit*> costEdits() const;
    void setUnitLabels();
    // Opens the set editor on `kind` with the set in `setEdit`; `variant` is the energy use
    // of kinds 5 and 6 (0 none); `zeroMessage` the refusal of set 0.
    void openSet(QLineEdit* setEdit, int kind, int variant, const char* zeroMessage);
    // Keeps a set edit within 0 to 10.
    void bound(QLineEdit* setEdit);
    // The days per week: the typed edit drives the other, both within 0 to 7.
    void daysTyped(QLineEdit* typed, QLineEdit* other);
    QLineEdit* numberOn(QWidget* parent, const char* name, const QString& text, const QRect& at);
    QPushButton* buttonOn(QWidget* parent, const char* name, const QString& text, const QRect& at,
                          std::function<void()> onClick);

    Arrangement arrangement_ = Arrangement::Infrastructure;
    // Sale price and operation cost as last shown: the text and the stored value it came
    // from, written back unchanged when the text is left as it was.
    struct PerVolumeShown {
        QString text;
        double stored = 0.0;
        bool valid = false;
    };
    PerVolumeShown salePriceShown_;
    PerVolumeShown operationShown_;
    bool heldTemperatureItem_ = false;  // the line carries "tv"
};

}  // namespace hm::fe
