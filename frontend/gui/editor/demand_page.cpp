/*
 * Builds the demand page of the node editor and moves its values between the controls and the text
 * lines of the open node. The node's type code picks one of four kinds, and the kind decides which
 * tabs show and which line and field a box stands for. Opening sets the kind's own controls and
 * default texts first and then lets the declared boxes fill in what the lines hold. Applying works
 * on a draft copy in the matching order, kind-specific lines first and declared boxes second, and
 * the draft reaches the node through a commit at the end.
 */
#include "frontend/gui/editor/demand_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// A value of at least 0, of any size a project holds.
constexpr nf::QuantityBound kNotBelowZero{0.0, 1.0e15, ""};
// A multiplier of the demand file's values.
constexpr nf::QuantityBound kMultiplier{0.0, 1000.0, ""};
// The quality codes an aquifer takes.
constexpr nf::QuantityBound kAquiferQualityCodes{0.0, 20.0, ""};

// The kinds of node the page serves, by the node's type.
enum class DemandKind { None, Store, Industry, File, Aquifer };

// Maps the type code line to the kind that the boxes and the apply work by. open() tests the same
// type codes on its own, so a node type added here has to be added there too, or the page would
// not open for it.
DemandKind demandKindOf(const hm::TextLines& lines) {
    // A node file too short to hold the type code gives None, and the lookup below stays in range.
    if (lines.size() <= nf::head::typeCode.index) return DemandKind::None;
    const std::string& code = lines.at(nf::head::typeCode);
    const int type = code.empty() ? 0 : TextToIntRounded(code, 0);
    if (type == kTypeDemandFile) return DemandKind::File;
    if (type == kTypeIndustry) return DemandKind::Industry;
    if (type == kTypeAquifer) return DemandKind::Aquifer;
    // Tank, dam, wetland and offstream storage share one line layout here, so one kind serves the
    // four of them.
    if (type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream) return DemandKind::Store;
    return DemandKind::None;
}

// The field a box shows and writes on each kind of node that shows it.
struct KindField {
    DemandKind kind;
    // Held as a pointer and read long after the declaration has run, so it must point at a layout
    // constant that outlives the page, not at a temporary.
    const nf::NodeLine* line;
    // Counted from 0 within the line, so a line with a single value uses the default.
    std::size_t field = 0;
    std::optional<nf::QuantityBound> bound = std::nullopt;  // beyond the line's own, on this kind
};

// Returns a lookup that is run again whenever the box's place is asked for, instead of fixing the
// place when the box is declared. One box can so serve several node kinds: the supply sequence
// resolves to the store's line for a dam and to the aquifer's line for an aquifer.
std::function<std::optional<BoxField>(const std::string&)> fieldByKind(const EditorContext& editor,
                                                                       std::vector<KindField> fields) {
    // The list is moved into the function and owned by it, while the editor is held by reference
    // and must outlive the declared box.
    return [&editor, fields = std::move(fields)](const std::string&) -> std::optional<BoxField> {
        // The kind is read from the node lines as they stand at the call, so the lookup follows
        // the editor from node to node.
        const DemandKind kind = demandKindOf(editor.nodeFileLines);
        for (const KindField& f : fields)
            if (f.kind == kind) return BoxField{BoxFile::Node, f.line->index, f.field, {}, f.line, f.bound};
        // No entry for this kind means the box has no field on the node. The box for internal use,
        // for example, has an entry for stores and none for aquifers.
        return std::nullopt;
    };
}

// The place of the end of a list line's fields (before its terminator and blanks).
std::size_t endOfFields(const std::string& line) {
    // Trailing colons, semicolons and blanks count as the tail. For "0.25,3 :" the result is 6,
    // just past the 3. A line made of nothing but such characters gives 0, so its whole text is
    // tail.
    const std::size_t last = line.find_last_not_of(":; ");
    return last == std::string::npos ? 0 : last + 1;
}

// `line` with list field `k` holding `text`; the fields missing before it are added as 0.
std::string withListField(const std::string& line, std::size_t k, const std::string& text) {
    // Splitting the line into body and tail lets new fields go in before the terminator. With
    // "0.25,3:", k = 3 and text "1", the body "0.25,3" has two fields, one "0" is added for field
    // 2, and the result is "0.25,3,0,1:".
    const std::size_t end = endOfFields(line);
    const std::string body = line.substr(0, end);
    // An empty body is counted as no fields without asking the splitter, so the padding starts
    // from field 0.
    std::size_t count = body.empty() ? 0 : SplitFields(body).size();
    // A field that is already there is replaced in place, and the rest of this function deals with
    // growing the line.
    if (k < count) return WithBoxField(line, {BoxFile::Node, 0, k, {}, nullptr}, text);
    std::string grown = body;
    // The comma is left out while the text is still empty, so a line holding just ":" grows to
    // "0,0,1:" for k = 2 and text "1", without a leading comma.
    for (; count < k; ++count) grown += (grown.empty() ? "" : ",") + std::string("0");
    return grown + (grown.empty() ? "" : ",") + text + line.substr(end);
}

// `line` without its list fields from `k` on.
std::string withoutFieldsFrom(const std::string& line, std::size_t k) {
    // Cutting before field 4 turns "0.25,3,0,1,900:" into "0.25,3,0,1:". The tail after the last
    // field is put back, so the line keeps its terminator, and fields beyond k go as well.
    const std::size_t end = endOfFields(line);
    const std::vector<hm::LineField> fields = hm::FieldsOfLine(std::string_view(line).substr(0, end));
    // Field k starts after the separator that ends field k - 1, which is cut with it.
    if (k == 0 || k >= fields.size()) return line;
    // The fields were split from the start of the line, so the end of field k - 1 serves directly
    // as a position in the full line. The guard above makes sure that field k - 1 exists.
    return line.substr(0, fields[k - 1].end()) + line.substr(end);
}

// Field i of a list line, "0" when missing or empty.
std::string listField(const std::string& line, std::size_t i) {
    // Giving "0" for an absent field lets the spill flags of a short line read as off, with no
    // separate test at the callers.
    const std::vector<std::string> f = SplitFields(line);
    return i < f.size() && !f[i].empty() ? f[i] : std::string("0");
}

// Blanks around a field are removed so that a field holding only blanks becomes empty and meets
// the callers' tests for a missing value.
std::vector<std::string> trimmedFields(const std::string& line) {
    std::vector<std::string> f = SplitFields(line);
    for (std::string& s : f) s = std::string(hm::TrimBlanks(s));
    return f;
}

}  // namespace

DemandPage::DemandPage(EditorContext& editor) : EditorPage(editor, "Paneldem", 289, 313) {
    label("Ldds", "Demand Setup", QRect(21, 8, 150, 18));
    button("BBhelp53", "?", QRect(232, 4, 22, 22), [this] {
        // The topic follows the kind of node shown last: showIndustry sets tag 1, showFileDemand
        // sets 2 and showStorageUse sets 3, which falls to the last topic here.
        editor_.ShowHelpTopic(helpTopicTag == 1 ? 70 : helpTopicTag == 2 ? 69 : 53);
    });
    closeButton = button("BitBtn20", "X", QRect(262, 4, 22, 22), [this] { closePage(); });
    demandTabs = new QTabWidget(this);
    demandTabs->setObjectName("PageControl9");
    demandTabs->setGeometry(4, 28, 281, 251);
    storageTab = tabOn(demandTabs, "Tabdemand", "Storage");
    industryTab = tabOn(demandTabs, "TabIndustry", "Industry");
    fileInputTab = tabOn(demandTabs, "Tabfiledem", "File Input");
    dischargeTab = tabOn(demandTabs, "Tableaving", "Discharge");
    label("Ldss", "Supply sequence", QRect(16, 285, 100, 18));
    supplySequenceEdit = edit("Esequence", "0", QRect(120, 282, 33, 24));
    applyButton = pageApply(button("BBdemapply", "Apply Changes", QRect(182, 284, 104, 24), [this] { applyDemand(); }));

    buildStorageTab();
    buildIndustryTab();
    buildFileInputTab();
    buildDischargeTab();
    declareBoxes();
}

// Ties the edit boxes to node lines, with their units, limits and decimals. It must run after the
// tabs are built, because the declarations take the pointers that the build methods assign.
void DemandPage::declareBoxes() {
    using K = DemandKind;
    namespace st = nf::store;
    namespace in = nf::industry;
    namespace aq = nf::aquifer;
    // Shortens the declarations below: each passes a list of kinds, and the box then finds its
    // line by the kind of the open node.
    const auto on = [this](std::vector<KindField> fields) { return fieldByKind(editor_, std::move(fields)); };
    const auto declare = [this](QLineEdit* box, const char* caption, const nf::NodeLine& line) {
        return nodeBox(box, caption, line);
    };
    // The supply sequence sits outside the tabs and serves every kind the page opens for. File and
    // industry nodes share the industry layout's line.
    editor_.declareBox(declare(supplySequenceEdit, "Supply sequence", st::supplyOrder)
                           .wholeNumber()
                           .within(kNotBelowZero)
                           .forContent(on({{K::Store, &st::supplyOrder},
                                           {K::Industry, &in::supplyOrder},
                                           {K::File, &in::supplyOrder},
                                           {K::Aquifer, &aq::supplyOrder}})));
    // The storage tab.
    editor_.declareBox(declare(storeMaxSalinityEdit, "Maximum accepted salinity", st::maxSupplySalinity)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .within(kNotBelowZero)
                           .forContent(on({{K::Store, &st::maxSupplySalinity}, {K::Aquifer, &aq::maxSupplySalinity}})));
    // The extra limit on the aquifer entry holds codes to 0 to 20 on that kind, while a store
    // keeps just the general limit of the box.
    editor_.declareBox(declare(storeMaxQualityEdit, "Maximum Qcode", st::maxSupplyQuality)
                           .wholeNumber()
                           .within(kNotBelowZero)
                           .forContent(on({{K::Store, &st::maxSupplyQuality},
                                           {K::Aquifer, &aq::maxSupplyQuality, 0, kAquiferQualityCodes}})));
    // An aquifer shows its yearly extraction as a fraction of its capacity and its set from
    // 1: the apply works its line out (writeAquiferExtraction).
    editor_.declareBox(declare(internalUseEdit, "Internal annual use as a fraction of store", st::scheduledRelease)
                           .within(kNotBelowZero)
                           .forContent(on({{K::Store, &st::scheduledRelease, 0}})));
    // Field 1 of the same line that holds the internal use in field 0 and the spill salinity in
    // field 4. Three boxes write into this one line, so each must replace its own field and leave
    // the others.
    editor_.declareBox(declare(useSetEdit, "Demand distribution", st::scheduledRelease)
                           .wholeNumber()
                           .within({0.0, static_cast<double>(kDistributionSetCount), ""})
                           .forContent(on({{K::Store, &st::scheduledRelease, 1}})));
    // An empty spill salinity writes none.
    editor_.declareBox(declare(spillSalinityEdit, "Spill downstream if salinity >", st::scheduledRelease)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .within(kNotBelowZero)
                           .writtenWhen([this] { return !spillSalinityEdit->text().trimmed().isEmpty(); })
                           .forContent(on({{K::Store, &st::scheduledRelease, 4}})));
    declareIndustryBoxes();
}

// Declares the boxes of the industry, file input and discharge tabs. The three helpers differ in
// the kinds they accept: industry nodes, both kinds that have a discharge tab, or file nodes. A
// box thus has no place on a node whose tab is not shown.
void DemandPage::declareIndustryBoxes() {
    using K = DemandKind;
    namespace in = nf::industry;
    const auto industry = [this](QLineEdit* box, const char* caption, const nf::NodeLine& line, std::size_t field = 0) {
        // The lookup keeps the address of the line passed in, so callers must hand over a layout
        // constant and not a temporary.
        return nodeBox(box, caption, line, field).forContent(fieldByKind(editor_, {{K::Industry, &line, field}}));
    };
    const auto demanding = [this](QLineEdit* box, const char* caption, const nf::NodeLine& line, std::size_t field = 0) {
        // Industry and file nodes keep their drainage values in the same lines, so both entries
        // name the same line and field.
        return nodeBox(box, caption, line, field)
            .forContent(fieldByKind(editor_, {{K::Industry, &line, field}, {K::File, &line, field}}));
    };
    const auto file = [this](QLineEdit* box, const char* caption, const nf::NodeLine& line) {
        return nodeBox(box, caption, line).forContent(fieldByKind(editor_, {{K::File, &line}}));
    };
    editor_.declareBox(industry(annualDemandEdit, "Annual Demand", in::annualDemand).inUnit(editor_, kConsupply).shownWith(2));
    editor_.declareBox(industry(industryDistributionEdit, "Distribution", in::shareSet)
                           .wholeNumber()
                           .within({0.0, static_cast<double>(kDistributionSetCount), ""})
                           .shownWith(0));
    editor_.declareBox(industry(cropAreaEdit, "Crop area", in::irrigatedArea).inUnit(editor_, kConha).shownWith(1));
    editor_.declareBox(
        industry(soilCapacityEdit, "Soil Capacity", in::soilCapacity).inUnit(editor_, kConrain).shownWith(0).within(kNotBelowZero));
    editor_.declareBox(industry(etFactorEdit, "ET factor", in::soilEvapFactor).shownWith(2).within(kNotBelowZero));
    editor_.declareBox(
        industry(industrySalinityEdit, "Salinity demanded", in::maxSupplySalinity).inUnit(editor_, kConmgl).shownWith(1));
    editor_.declareBox(industry(industryQualityEdit, "Quality code demanded", in::maxSupplyQuality).wholeNumber());
    // The demand file's name and multiplier are the node's data file, as the node page shows them.
    editor_.declareBox(file(demandFileEdit, "Input File Name", nf::head::rainFile).text([](const std::string& typed) {
        return SpacesToUnderscores(std::string(hm::TrimBlanks(typed)));
    }));
    editor_.declareBox(file(demandMultiplierEdit, "Value multiplier", nf::head::rainFactor).shownWith(3).within(kMultiplier));
    editor_.declareBox(
        file(fileMaxSalinityEdit, "Maximum accepted salinity", in::maxSupplySalinity).inUnit(editor_, kConmgl).shownWith(1));
    editor_.declareBox(file(fileMaxQualityEdit, "Maximum Qcode", in::maxSupplyQuality).wholeNumber());
    // The discharge tab.
    editor_.declareBox(demanding(drainageFractionEdit, "Fraction of demand to drainage", in::returnFraction).shownWith(3));
    // Multipliers are fields 1 and 2 of the effluent line. Field 0 is the salinity function, which
    // has radio buttons instead of a box and is written by applyDemand.
    editor_.declareBox(demanding(salinityMultiplier1Edit, "Salinity multiplier 1", in::effluent, 1).shownWith(2));
    editor_.declareBox(demanding(salinityMultiplier2Edit, "Salinity multiplier 2", in::effluent, 2).shownWith(2));
    editor_.declareBox(
        demanding(drainageQualityEdit, "Quality code of drainage water", in::effluentQuality).wholeNumber().shownWith(0).within(kNotBelowZero));
}

// Creates the tab that stores and aquifers share. Captions, unit labels and visibility set here
// are a starting state, since showStorageUse and the methods it calls adjust them for the node
// being opened.
void DemandPage::buildStorageTab() {
    QWidget* tab = storageTab;
    labelOn(tab, "Ldsl", "Attempt to fill store to level", QRect(4, 8, 130, 18));
    fillLevelsButton = new QPushButton("Set monthly fill levels", tab);
    fillLevelsButton->setObjectName("BBdml");
    fillLevelsButton->setGeometry(136, 4, 136, 22);
    labelOn(tab, "Label3", "Maximum inflow per day", QRect(4, 44, 120, 18));
    fillRateButton = new QPushButton("Set filling rate", tab);
    fillRateButton->setObjectName("BBfillrate");
    fillRateButton->setGeometry(125, 40, 148, 22);
    labelOn(tab, "Ldas", "Maximum accepted salinity", QRect(4, 74, 168, 18));
    storeMaxSalinityEdit = editOn(tab, "Eaccsal", "2000", QRect(174, 70, 56, 22));
    storeSalinityUnitLabel = labelOn(tab, "Labcon14", "LC14", QRect(232, 74, 40, 18));
    labelOn(tab, "Ldqc", "Maximum Qcode", QRect(4, 98, 168, 18));
    storeMaxQualityEdit = editOn(tab, "Eaccqcode", "5", QRect(174, 94, 40, 22));
    internalUseLabel = labelOn(tab, "Ldiau", "Internal annual use as a fraction of store", QRect(4, 124, 230, 18));
    internalUseEdit = editOn(tab, "ESd", "0", QRect(234, 120, 40, 22));
    storeDistributionButton = new QPushButton("Demand distribution", tab);
    storeDistributionButton->setObjectName("BBdamdist");
    storeDistributionButton->setGeometry(4, 146, 128, 22);
    connectGuarded(storeDistributionButton, &QPushButton::clicked, this, [this] { showStoreDistribution(); });
    useSetEdit = editOn(tab, "EId", "0", QRect(136, 146, 36, 22));
    useSetSpin = new QSpinBox(tab);
    useSetSpin->setObjectName("UpDown1");
    useSetSpin->setRange(0, 9);
    useSetSpin->setGeometry(172, 146, 18, 22);
    // A step of the arrows rewrites the text of the box, and the box is what the apply reads. The
    // spin box holds no value of its own that reaches the node.
    connectGuarded(useSetSpin, &QSpinBox::valueChanged, this,
                   [this] { useSetEdit->setText(QString::number(useSetSpin->value())); });
    editor_.declareProxy(*useSetSpin, *useSetEdit);
    // The arrows step from the set the field shows, whether filled or typed.
    connect(useSetEdit, &QLineEdit::textChanged, this, [this] {
        // Without the blocker the two controls would drive each other. Clearing the box moves the
        // spin box to 0, and its signal would then put "0" back while the user is still typing; a
        // typed 12 would likewise be replaced by 9.
        const QSignalBlocker quiet(useSetSpin);
        // Text that is no whole number counts as 0, and larger numbers stop at 9, the end of the
        // arrows' range. The text itself is left as typed.
        useSetSpin->setValue(std::clamp(hm::tryStrToInt(bytes(useSetEdit->text())).value_or(0), 0, 9));
    });
    spillInsteadCheck = checkOn(tab, "CBusedivert", "Spill downstream instead of use", QRect(4, 174, 260, 20));
    // Hidden until a store is opened: showStoreRelease shows it along with the other spill
    // controls.
    spillInsteadCheck->hide();
    spillIfSaltyCheck = checkOn(tab, "CBdivertsal", "Spill downstream if salinity >", QRect(4, 198, 176, 20));
    spillSalinityEdit = editOn(tab, "Esalspill", "1000", QRect(180, 196, 50, 22));
    spillSalinityUnitLabel = labelOn(tab, "Labcon15", "LC15", QRect(232, 200, 40, 18));
}

// Creates the industry controls. The annual demand, crop area and soil capacity unit captions are
// starting texts that showIndustry replaces with the units in use, and the ticked radio gives way
// to the node's stored demand model.
void DemandPage::buildIndustryTab() {
    QWidget* tab = industryTab;
    constantDemandRadio = radioOn(tab, "RBdem0", "Constant Annual", QRect(8, 2, 140, 20));
    constantDemandRadio->setChecked(true);
    labelOn(tab, "Ldem", "Annual Demand", QRect(8, 28, 90, 18));
    annualDemandEdit = editOn(tab, "Edem", "Edem", QRect(100, 24, 70, 22));
    annualDemandUnitLabel = labelOn(tab, "Ldemunit", "kL", QRect(172, 28, 30, 18));
    labelOn(tab, "Label146", "/year", QRect(202, 28, 36, 18));
    industryDistributionButton = new QPushButton("Distribution", tab);
    industryDistributionButton->setObjectName("BBdistribution");
    industryDistributionButton->setGeometry(150, 50, 90, 22);
    connectGuarded(industryDistributionButton, &QPushButton::clicked, this, [this] { showIndustryDistribution(); });
    industryDistributionEdit = editOn(tab, "Einddist", "0", QRect(244, 50, 30, 22));
    varyingDemandRadio = radioOn(tab, "RBdem2", "Varying Annual", QRect(8, 52, 130, 20));
    labelOn(tab, "Lstress", "Crop use =", QRect(4, 92, 64, 18));
    cropFactorsButton = new QPushButton("factor", tab);
    cropFactorsButton->setObjectName("BBstress");
    cropFactorsButton->setGeometry(68, 88, 50, 22);
    connectGuarded(cropFactorsButton, &QPushButton::clicked, this, [this] { showCropFactors(); });
    labelOn(tab, "Label150", "x evap x", QRect(120, 92, 50, 18));
    labelOn(tab, "Lcroparea", "Crop area", QRect(175, 74, 60, 14));
    cropAreaEdit = editOn(tab, "Ecroparea", "Ecroparea", QRect(172, 88, 60, 22));
    cropAreaUnitLabel = labelOn(tab, "Lcropunit", "ha", QRect(236, 92, 36, 18));
    labelOn(tab, "Lsoil", "Soil Capacity", QRect(4, 120, 78, 18));
    soilCapacityEdit = editOn(tab, "Esoil", "Esoil", QRect(84, 116, 50, 22));
    soilCapacityUnitLabel = labelOn(tab, "Lsoilunit", "mm", QRect(136, 120, 28, 18));
    labelOn(tab, "Lerate", "ET factor", QRect(164, 120, 54, 18));
    etFactorEdit = editOn(tab, "Eerate", "1.0", QRect(219, 116, 50, 22));
    constantAndVaryingRadio = radioOn(tab, "RBdem3", "Constant + Variable Annual", QRect(8, 146, 200, 20));
    labelOn(tab, "Label196", "Salinity demanded", QRect(4, 176, 130, 18));
    industrySalinityEdit = editOn(tab, "Esalaccept", "1000", QRect(136, 172, 60, 22));
    labelOn(tab, "Label197", "mg/l", QRect(200, 176, 40, 18));
    labelOn(tab, "Label198", "Quality code demanded", QRect(4, 202, 144, 18));
    industryQualityEdit = editOn(tab, "Eqaccept", "5", QRect(150, 198, 40, 22));
}

void DemandPage::buildFileInputTab() {
    QWidget* tab = fileInputTab;
    labelOn(tab, "Ldcd", "This component  draws its demand from a  file ", QRect(4, 4, 260, 18));
    labelOn(tab, "Label161", "Input File Name", QRect(4, 30, 96, 18));
    demandFileEdit = editOn(tab, "Edemandfile", "Edemandfile", QRect(102, 26, 170, 22));
    labelOn(tab, "Label60", "Value multiplier", QRect(4, 60, 110, 18));
    demandMultiplierEdit = editOn(tab, "Edemandfrac", "1.0", QRect(120, 56, 60, 22));
    labelOn(tab, "Label164", "Maximum accepted salinity", QRect(4, 92, 158, 18));
    fileMaxSalinityEdit = editOn(tab, "Etextsal", "10000", QRect(165, 88, 60, 22));
    fileSalinityUnitLabel = labelOn(tab, "LC15", "LC15", QRect(228, 92, 40, 18));
    labelOn(tab, "Label165", "Maximum Qcode", QRect(4, 122, 140, 18));
    fileMaxQualityEdit = editOn(tab, "Etextqcode", "5", QRect(155, 118, 40, 22));
}

// Creates the tab shown for industry and file nodes. The function radios have this tab to
// themselves, apart from the demand model radios, so that Qt's exclusive choice among sibling
// radio buttons keeps the two groups independent.
void DemandPage::buildDischargeTab() {
    QWidget* tab = dischargeTab;
    labelOn(tab, "Label28", "Set Outflow Fraction", QRect(4, 4, 200, 18));
    labelOn(tab, "Label80",
            "A fraction of the water supplied as demand can then be released  at the next timestep as drainage",
            QRect(4, 20, 265, 32))
        ->setWordWrap(true);
    labelOn(tab, "Label29", "Fraction of demand to drainage", QRect(4, 60, 200, 18));
    drainageFractionEdit = editOn(tab, "Etextdrain", "0.0", QRect(210, 56, 56, 22));
    labelOn(tab, "Label39", "Set Outflow Quality", QRect(4, 84, 200, 18));
    labelOn(tab, "Label35", "Salinity calculation function", QRect(4, 106, 160, 18));
    salinityFunction1Radio = radioOn(tab, "RBf1", " 1", QRect(168, 104, 36, 20));
    salinityFunction2Radio = radioOn(tab, "RBf2", " 2", QRect(205, 104, 36, 20));
    salinityFunction3Radio = radioOn(tab, "RBf3", " 3", QRect(240, 104, 36, 20));
    salinityFunction1Radio->setChecked(true);
    labelOn(tab, "Label44", "Salinity multiplier 1", QRect(4, 132, 130, 18));
    salinityMultiplier1Edit = editOn(tab, "Esalmult1", "300", QRect(136, 128, 60, 22));
    labelOn(tab, "Label163", "Salinity multiplier 2", QRect(4, 160, 130, 18));
    salinityMultiplier2Edit = editOn(tab, "Esalmult2", "1.5", QRect(136, 156, 60, 22));
    labelOn(tab, "Label166", "Quality code of drainage water", QRect(4, 188, 190, 18));
    drainageQualityEdit = editOn(tab, "Eqleaving", "10", QRect(195, 184, 40, 22));
}

// Shows field 0 of the effluent line as a ticked radio and resets the two multipliers. It has to
// run before the declared boxes are filled, because those overwrite the default texts with stored
// values. An empty line or an empty first field counts as function 0.
void DemandPage::fillSalinityFunction(const std::string& line) {
    const std::vector<std::string> f = trimmedFields(line);
    const int function = TextToIntRounded(f.empty() || f[0].empty() ? "0" : f[0], 0);
    // Missing multipliers show the design texts, never another node's (the declared fill
    // gives those the line holds).
    setEditText(salinityMultiplier1Edit, "300.00");
    setEditText(salinityMultiplier2Edit, "1.50");
    // A function the page does not offer (0: none) ticks no choice and is kept.
    shownSalinityFunction_ = function;
    tickChoice({{salinityFunction1Radio, 1}, {salinityFunction2Radio, 2}, {salinityFunction3Radio, 3}}, function);
}

// Shows the page for the open node. The type and the needed lines are checked before the panel is
// switched, so a node of another type or with too few lines leaves the editor's current panel in
// place.
void DemandPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const int type = lines.at(nf::head::typeCode).empty() ? 0 : TextToIntRounded(lines.at(nf::head::typeCode), 0);
    const bool file = type == kTypeDemandFile, industry = type == kTypeIndustry, aquifer = type == kTypeAquifer;
    const bool store = type == kTypeTank || type == kTypeDam || type == kTypeWetland || type == kTypeOffstream;
    if (!file && !industry && !aquifer && !store) return;
    // Stores and aquifers are tested against the store layout, industry and file nodes against the
    // industry layout.
    if (!pageLinesPresent(editor_, store || aquifer ? nf::store::maxSupplyQuality : nf::industry::maxSupplyQuality))
        return;
    editor_.openPanel(*this);
    demandTabs->show();
    // The button state and caption are reset on each opening, because showAquiferExtraction
    // disables the one and renames the other. Otherwise a store opened after an aquifer would keep
    // the aquifer's look.
    fillLevelsButton->setEnabled(true);
    fillRateButton->setText("Set maximum filling rate");
    if (file) showFileDemand(lines);
    else if (industry) showIndustry(lines);
    else showStorageUse(lines, store);
    // Must come last: the methods above put in defaults such as "0" or an empty spill salinity,
    // and the declared boxes then replace them with what the lines hold.
    editor_.showDeclaredBoxes(*this);
}

// The page uses three combinations: storage alone for stores and aquifers, industry with
// discharge, and file input with discharge.
void DemandPage::showTabs(bool storage, bool industry, bool fileInput, bool discharge) {
    setTabShown(demandTabs, storageTab, storage);
    setTabShown(demandTabs, industryTab, industry);
    setTabShown(demandTabs, fileInputTab, fileInput);
    setTabShown(demandTabs, dischargeTab, discharge);
}

// Besides its own tabs this changes the node page, which swaps its rain tab for the data file tab.
// The node page must therefore exist before a file or industry node is opened here.
void DemandPage::showFileDemand(const hm::TextLines& lines) {
    NodePage& base = *editor_.nodePage;
    helpTopicTag = 2;
    showTabs(false, false, true, true);
    // A file node is offered function 1 alone. showIndustry shows the other two again, since the
    // same radio buttons serve both kinds.
    salinityFunction2Radio->hide();
    salinityFunction3Radio->hide();
    salinityFunction1Radio->setChecked(true);
    demandTabs->setCurrentWidget(fileInputTab);
    setTabShown(base.fileTabs, base.rainTab, false);
    setTabShown(base.fileTabs, base.dataFileTab, true);
    base.fileTabs->setCurrentWidget(base.dataFileTab);
    setEditText(base.dataFileEdit, lines.at(nf::head::rainFile));
    fileSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    // Reads the node's effluent line after the radio was set above, so a function stored in the
    // line has the last word over that starting choice.
    fillSalinityFunction(lines.at(nf::industry::effluent));
}

// Undoes what showFileDemand leaves behind, bringing back the function radios and the node page's
// rain tab, so the two kinds can be opened in any order.
void DemandPage::showIndustry(const hm::TextLines& lines) {
    NodePage& base = *editor_.nodePage;
    helpTopicTag = 1;
    showTabs(false, true, false, true);
    demandTabs->setCurrentWidget(industryTab);
    for (QRadioButton* r : {salinityFunction1Radio, salinityFunction2Radio, salinityFunction3Radio}) r->show();
    setTabShown(base.fileTabs, base.rainTab, true);
    setTabShown(base.fileTabs, base.dataFileTab, false);
    base.fileTabs->setCurrentWidget(base.rainTab);
    // An empty model line counts as 0. A number outside 1 to 3 matches none of the radios.
    const int option =
        lines.at(nf::industry::demandModel).empty() ? 0 : TextToIntRounded(lines.at(nf::industry::demandModel), 0);
    tickChoice({{constantDemandRadio, 1}, {varyingDemandRadio, 2}, {constantAndVaryingRadio, 3}}, option);
    annualDemandUnitLabel->setText(qs(editor_.unitName(kSupplyFlow)));
    cropAreaUnitLabel->setText(qs(editor_.unitName(kRuralArea)));
    soilCapacityUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    fillSalinityFunction(lines.at(nf::industry::effluent));
}

// Does the part common to stores and aquifers, which share the storage tab, and leaves the release
// line to a method of its own for each, because the two kinds keep different things in it.
void DemandPage::showStorageUse(const hm::TextLines& lines, bool store) {
    const QString salUnit = qs(editor_.unitName(kSalinity));
    helpTopicTag = 3;
    showTabs(true, false, false, false);
    demandTabs->setCurrentWidget(storageTab);
    storeSalinityUnitLabel->setText(salUnit);
    spillSalinityUnitLabel->setText(salUnit);
    if (store) showStoreRelease(lines);
    else showAquiferExtraction(lines);
}

void DemandPage::showStoreRelease(const hm::TextLines& lines) {
    for (QWidget* w : spillControls()) w->show();
    internalUseLabel->setText("Internal annual use as a fraction of store");
    // For a line "0.25,3,0,1,900:" the ticks read here are off for field 2 and on for field 3. The
    // fraction 0.25, the set 3 and the salinity 900 come later, from the declared boxes.
    const std::string& use = lines.at(nf::store::scheduledRelease);
    // Any number other than 0 counts as ticked, and a missing field counts as not ticked.
    spillInsteadCheck->setChecked(TextToIntRounded(listField(use, 2), 0) != 0);
    spillIfSaltyCheck->setChecked(TextToIntRounded(listField(use, 3), 0) != 0);
    // A line without a spill salinity shows none; without a fraction or a set, 0.
    setEditText(spillSalinityEdit, std::string());
    setEditText(internalUseEdit, "0");
    setEditText(useSetEdit, "0");
}

// Fills the two boxes by calculation, since their declarations name no aquifer field. The stored
// kilolitres and the text shown are remembered for writeAquiferExtraction, so this must have run
// for the node before it is applied.
void DemandPage::showAquiferExtraction(const hm::TextLines& lines) {
    // The aquifer's line holds no spill: its page shows none.
    for (QWidget* w : spillControls()) w->hide();
    fillLevelsButton->setEnabled(false);
    fillRateButton->setText("Aquifer Recharge Rate");
    // Line 31 holds the yearly own extraction in kL and the line of its monthly pattern in
    // usedistribution.txt; the page shows the fraction of the capacity and the set number.
    const std::vector<std::string> f = trimmedFields(lines.at(nf::aquifer::scheduledExtraction));
    aquiferStoredKl_ = f.size() > 0 && !f[0].empty() ? TextToIntRounded(f[0], 0) : 0;
    const std::int32_t setLine = f.size() > 1 && !f[1].empty() ? TextToIntRounded(f[1], 0) : 0;
    const double capacity =
        TextToFloatChecked(lines.at(nf::aquifer::capacity).empty() ? "0" : lines.at(nf::aquifer::capacity), 0.0f);
    // Two decimals can lose digits: a fraction of 0.0123 shows as 0.01. The exact text is kept so
    // that the apply can tell an untouched box from an edited one.
    aquiferShownFraction_ = hm::formatPrintf("%0.2f", AquiferFractionShown(aquiferStoredKl_, capacity));
    setEditText(internalUseEdit, aquiferShownFraction_);
    // The file counts pattern lines from 0 and the page counts sets from 1, so a stored 2 shows as
    // 3.
    setEditText(useSetEdit, std::to_string(setLine + 1));
}

// Works on a draft of the node lines, so a refusal part way leaves the node as it was. The page
// closes and the editor goes home after a successful commit; otherwise the page stays open with
// the typed values.
void DemandPage::applyDemand() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const DemandKind kind = demandKindOf(draft.lines());
        if (kind == DemandKind::Store) {
            writeStoreRelease(draft);
        } else if (kind == DemandKind::Industry || kind == DemandKind::File) {
            if (kind == DemandKind::Industry) {
                // Checked before anything of an industry node goes into the draft.
                refuseUnknownDistributionSet(editor_, industryDistributionEdit, 0);
                const int option =
                    tickedChoice({{constantDemandRadio, 1}, {varyingDemandRadio, 2}, {constantAndVaryingRadio, 3}}, 0);
                // With no radio ticked the choice is 0 and the model line is left alone, so a
                // stored model the page does not offer survives an apply.
                if (option != 0) draft.set(nf::industry::demandModel, std::to_string(option));
            }
            // The fallback is the function shown on opening, so having no radio ticked reads as no
            // change.
            const int function =
                tickedChoice({{salinityFunction1Radio, 1}, {salinityFunction2Radio, 2}, {salinityFunction3Radio, 3}},
                             shownSalinityFunction_);
            // Just field 0 is replaced, and the multipliers after it stay. On an empty effluent
            // line the function becomes the first field.
            if (function != shownSalinityFunction_)
                draft.setWhole(nf::industry::effluent,
                               withListField(draft.get(nf::industry::effluent), 0, std::to_string(function)));
        } else if (kind == DemandKind::Aquifer) {
            writeAquiferExtraction(draft);
        }
        // Comes after the kind-specific writes because it fills fields they prepare:
        // writeStoreRelease adds the spill salinity field as "0", and the declared box then puts
        // the typed value into it.
        editor_.writeDeclaredBoxes(*this, draft);
        if (kind == DemandKind::File) {
            // The node page shows the same file and multiplier.
            draft.setEdit(editor_.nodePage->dataFileEdit, draft.get(nf::head::rainFile));
            // Read back from the draft after the declared boxes were written, so the box shows the
            // name as stored, for example with blanks at the ends removed.
            draft.setEdit(demandFileEdit, draft.get(nf::head::rainFile));
            draft.setEdit(editor_.nodePage->multiplierEdit, editText(demandMultiplierEdit));
        }
        // A commit that does not go through leaves the page visible and the user's entries in
        // place.
        if (!editor_.commit(draft)) return;
        hide();
        editor_.goHome();
    });
}

void DemandPage::writeStoreRelease(ApplyDraft& draft) const {
    // The spill choices where they changed; a spill salinity typed where the line holds none
    // gains its field, and an emptied one loses it.
    std::string line = draft.get(nf::store::scheduledRelease);
    // Compares on and off rather than the text, so a stored "2" that stays ticked is not rewritten
    // as "1", and a missing flag left unticked adds no field.
    const auto tick = [&line](std::size_t k, bool on) {
        if ((TextToIntRounded(listField(line, k), 0) != 0) != on) line = withListField(line, k, on ? "1" : "0");
    };
    tick(2, spillInsteadCheck->isChecked());
    tick(3, spillIfSaltyCheck->isChecked());
    // Counted after the ticks, which can lengthen the line to four fields at most. A fifth field
    // therefore means that the node already held a spill salinity.
    const bool spillStored = SplitFields(line.substr(0, endOfFields(line))).size() > 4;
    const bool spillTyped = !spillSalinityEdit->text().trimmed().isEmpty();
    // Ticking the salinity choice on "0.25,3:" gives "0.25,3,0,1:", and a typed salinity then
    // makes it "0.25,3,0,1,0:". The last "0" only holds the place for the declared box.
    if (spillTyped && !spillStored) line = withListField(line, 4, "0");
    if (!spillTyped && spillStored) line = withoutFieldsFrom(line, 4);
    // Skipping an unchanged line keeps its stored text exactly, including its spacing.
    if (line != draft.get(nf::store::scheduledRelease)) draft.setWhole(nf::store::scheduledRelease, line);
}

// Turns the fraction and set number back into the aquifer's line, the reverse of
// showAquiferExtraction. The line is written on each apply of an aquifer, whether or not the boxes
// were changed.
void DemandPage::writeAquiferExtraction(ApplyDraft& draft) const {
    const std::string fraction = editText(internalUseEdit);
    // A set beyond any int is refused as a set out of range.
    const auto set = static_cast<std::int32_t>(std::clamp(editor_.typedValue(useSetEdit), -1.0, 2147483647.0));
    const double capacity =
        TextToFloatChecked(draft.get(nf::aquifer::capacity).empty() ? "0" : draft.get(nf::aquifer::capacity), 0.0f);
    std::string line;
    // The comparison is on text, so "0.010" typed over "0.01" counts as an edit and is worked out
    // from the capacity.
    if (fraction == aquiferShownFraction_) {
        // The fraction left as shown keeps the stored kilolitres exactly.
        line = AquiferExtractionLine(aquiferStoredKl_ > 0 ? 1.0 : 0.0, aquiferStoredKl_, set);
    } else {
        const std::optional<double> typed = ReadNumberText(fraction);
        // An empty box or text that is no number ends here too. The exception leaves the apply
        // before the commit, which is what makes the message's last words true.
        if (!typed || *typed < 0.0)
            throw ApplyRefused("\"" + fieldName(internalUseEdit) + "\" must be a number of at least 0, not '" +
                               fraction + "' - nothing was changed");
        line = AquiferExtractionLine(*typed, capacity, set);
    }
    draft.set(nf::aquifer::scheduledExtraction, line);
}

// One list for both showing and hiding, so a control added to the spill group follows the node
// kind in showStoreRelease and showAquiferExtraction alike.
std::vector<QWidget*> DemandPage::spillControls() const {
    return {spillInsteadCheck, spillIfSaltyCheck, spillSalinityEdit, spillSalinityUnitLabel};
}

// Leaves without building a draft, so typed changes do not reach the node, and the next opening
// fills the boxes from the node lines again.
void DemandPage::closePage() {
    hide();
    editor_.goHome();
}

void DemandPage::showIndustryDistribution() {
    // The callback is tested before the page is hidden. With none set the click does nothing, and
    // the user is not left without a page.
    if (!openDistribution) return;
    hide();
    openDistribution(editText(industryDistributionEdit));
}

void DemandPage::showStoreDistribution() {
    if (!openStoreDistribution) return;
    hide();
    // Hands over the set number as it stands in the box, applied or not, so the distribution opens
    // for what the user sees.
    openStoreDistribution(editText(useSetEdit));
}

void DemandPage::showCropFactors() {
    // The same guard as for the distributions, but nothing from the page is passed on.
    if (!openCropFactors) return;
    hide();
    openCropFactors();
}

}  // namespace hm::fe
