/*
 * Holds one constant table with a row per node type, and answers questions about a type by
 * searching it. Most lookups take a type code and scan the rows in order, so the first match wins;
 * a code without a row gives a null pointer or the fallback that the function states. A second
 * small table redirects codes of older projects to a current row, and it is consulted for supply
 * and for the layout picture but not by the plain lookup by code. Nothing here changes at run
 * time, so the functions need no order of calls, and the row pointers they hand out stay valid
 * until the program ends.
 */
#include "frontend/core/node_types.h"

#include <algorithm>
#include <array>

#include "platform/core/kind_words.h"

namespace hm::fe {

namespace {

using enum BarKeyword;
using enum PictureDrainage;
// These short names keep a row on few lines; NoFiles stands for CreationFiles::None, so it is not
// confused with Tab::None in the same row.
constexpr CreationFiles RainAndEvaporation = CreationFiles::RainAndEvaporation;
constexpr CreationFiles RainOnly = CreationFiles::RainOnly;
constexpr CreationFiles NoFiles = CreationFiles::None;

constexpr LinkLines kTownLinks{true, true, true, true};
constexpr LinkLines kDivertLinks{true, true, true, false};
constexpr LinkLines kPlainLinks{true, true, false, false};
constexpr LinkLines kOperationLinks{false, true, false, false};  // line 15 holds its operation file
constexpr LinkLines kNoLinks{};

// Help topics of the layout's output panel.
constexpr int kHelpPower = 90, kHelpStorage = 91, kHelpCatchment = 92, kHelpExternal = 93, kHelpTreatment = 94,
              kHelpAquifer = 95, kHelpWetland = 96, kHelpTextCatchment = 97, kHelpUrban = 98, kHelpIndustry = 99,
              kHelpTextDemand = 100, kHelpCity = 101, kHelpEnvironmental = 102, kHelpDiversion = 103;

using Tab = NodeFileTab;
// The button names must be spelled as in toolbarButtonNames, and empty slots of the button array
// are skipped when the view is made.
constexpr ToolBar kCatchmentBar{{"TBlayout", "TBcalibrate", "TBsurcharge"}, Tab::Rain, true, true};
constexpr ToolBar kJunctionBar{{"TBsurcharge", "TBcalibrate"}, Tab::Rain, true, false};
// nodeKindView takes the dam row's bar for a node file whose kind word is "dam", unless its type
// code is the external source. The tank and off-stream rows name this bar too, but giving one of
// them a different bar would not change what such a node's page shows.
constexpr ToolBar kStoreBar{{"TBvolume", "TBcost", "TBdemand", "TBvolarea", "TBdivert", "TBcalibrate", "TBsurcharge"},
                            Tab::Rain, true, true};

// The palette's groups, in its order.
constexpr std::string_view kDemandNodes = "Demand Nodes", kCatchmentNodes = "Catchment  Nodes",
                           kStorageNodes = "Storage Nodes", kTreatmentNodes = "Treatment Nodes",
                           kTransferNodes = "Transfer Nodes";

// Groups of result series: most types offer a list of their own, named by their code.
constexpr int kGroupTown = kTypeTown, kGroupJunction = kTypeConfluence, kGroupStore = kStoreOutputGroup;

// code, name, keyword, kind word,
// icon, icon on line 8, in picture,
// links, second outlet, picture drainage, drains, takes power,
// output group, preset group, output help topic,
// diversion options,
// tool bar, when its keyword is tested,
// main page, prefix, creation files,
// palette button: group, object name, tip, place, storage flag, enabled
constexpr NodeType kTypes[] = {
    {kTypeTown, "town", "total_urban", "town",
     1, false, true,
     kTownLinks, "Roof Runoff", TownOutlets, true, true,
     kGroupTown, kGroupTown, kHelpCity,
     false,
     {{"TBlayout", "TBelec", "TBhousesolar"}, Tab::Rain, true, true}, BeforeStores,
     "Panelhouse", "twn2_", RainAndEvaporation,
     {kDemandNodes, "BitBtn3", "House/Town Node - to identify local water and power supply and demand ", 10, 0, true}},
    // Made by older versions; no template places one.
    {kTypeFullUrban, "full urban subdivision", "", "",
     0, false, true,
     kTownLinks, "Roof Runoff", TownOutlets, true, true,
     kGroupTown, kGroupTown, kHelpCity,
     false,
     {}, Untested,
     "", "", NoFiles, {}},
    {kTypeDemandFile, "demand from file", "textdemand", "industry",
     3, false, true,
     kPlainLinks, "", StormOnly, true, true,
     kTypeDemandFile, 0, kHelpTextDemand,
     false,
     {{"TBdemand", "TBelec"}, Tab::DataFile, true, true}, BeforeStores,
     "", "fop_", NoFiles,
     {kDemandNodes, "BitBtn2", "Water demand Node - to read demand from a file provided by user", 30, 0, true}},
    {kTypeIndustry, "industry", "indust", "industry",
     2, false, true,
     kPlainLinks, "", StormOnly, true, true,
     kTypeIndustry, kTypeIndustry, kHelpIndustry,
     false,
     {{"TBdemand", "TBcalibrate", "TBelec"}, Tab::Rain, true, true}, AfterStores,
     "", "ind_", RainAndEvaporation,
     {kDemandNodes, "BitBtn4", "Industrial or Irrigation Node to identify local water and power demand ", 20, 0, true}},
    {kTypeRuralCatchment, "rural catchment", "rural", "catchment",
     4, false, true,
     kDivertLinks, "GW divert", StormAndDivert, true, false,
     kTypeRuralCatchment, 0, kHelpCatchment,
     false,
     kCatchmentBar, BeforeStores,
     "Panelcatch", "cat_", RainAndEvaporation,
     {kCatchmentNodes, "BitBtn20", "Rural Catchment Node - converts rainfall to flow in rural catchments", 40, 0, true}},
    {kTypeFlowFile, "flow file", "textinflow", "catchment",
     6, false, true,
     kPlainLinks, "", StormOnly, true, false,
     kTypeFlowFile, 0, kHelpTextCatchment,
     false,
     {{"TBlayout"}, Tab::DataFile, true, true}, BeforeStores,
     "Panelflowin", "txt_", NoFiles,
     {kCatchmentNodes, "BitBtn10", "Flow File Node - to read streamflow from a file provided by user", 60, 0, true}},
    {kTypeUrbanRunoff, "urban runoff", "urban_ro", "catchment",
     5, false, true,
     kPlainLinks, "", StormOnly, true, false,
     kTypeUrbanRunoff, 0, kHelpUrban,
     false,
     kCatchmentBar, BeforeStores,
     "Panelurbro", "urb_", RainAndEvaporation,
     {kCatchmentNodes, "BitBtn22", "Urban Catchment Node -  converts rainfall to flow in urban catchments", 50, 0, true}},
    {kTypeConfluence, "confluence", "confluence", "environment",
     17, true, true,
     kPlainLinks, "", StormOnly, true, false,
     kGroupJunction, 0, kHelpEnvironmental,
     false,
     kJunctionBar, BeforeStores,
     "", "env_", NoFiles,
     {kTransferNodes, "BitBtn15", "Stream Path Node - allows stream path definition and includes water loss and routing ", 160, 0, true}},
    {kTypeSplitter, "splitter", "splitter", "environment",
     18, true, true,
     kPlainLinks, "", StormOnly, true, false,
     kGroupJunction, 0, kHelpEnvironmental,
     false,
     kJunctionBar, BeforeStores,
     "", "env_", NoFiles,
     {kTransferNodes, "BitBtn19", "Groundwater Attenuation Node - allowing the splitting and delay of drainage water inflow", 170, 0, true}},
    {kTypeTank, "tank", "tank", "dam",
     9, true, true,
     kPlainLinks, "", StormOnly, true, true,
     kGroupStore, kGroupStore, kHelpStorage,
     true,
     kStoreBar, Untested,
     "", "tan_", NoFiles,
     {kStorageNodes, "BitBtn7", "Covered Tank Node - As for dam but specialist water storage", 80, 1, true}},
    {kTypeAquifer, "aquifer", "ASR_bore", "aquifer",
     8, false, true,
     kPlainLinks, "", StormOnly, true, true,
     kTypeAquifer, 0, kHelpAquifer,
     false,
     {{"TBvolume", "TBdemand", "TBvolarea", "TBtreat", "TBcost", "TBcalibrate"}, Tab::Rain, false, true}, AfterStores,
     "", "asr_", NoFiles,
     {kStorageNodes, "BitBtn6", "Bore or Aquifer Node - to capture, store, treat and supply water", 90, 1, false}},
    {kTypeDam, "dam", "reservoir", "dam",
     7, true, true,
     kPlainLinks, "", StormOnly, true, true,
     kGroupStore, kGroupStore, kHelpStorage,
     true,
     kStoreBar, Untested,
     "", "dam_", RainAndEvaporation,
     {kStorageNodes, "BitBtn1", "Reservoir or Dam  Node - to capture, store and supply water", 70, 1, true}},
    {kTypeExternal, "external source", "external", "dam",
     11, true, true,
     kPlainLinks, "", StormOnly, true, true,
     kTypeExternal, 0, kHelpExternal,
     false,
     {{"TBvolume", "TBcost"}, Tab::Rain, true, true}, Untested,
     "", "ext_", NoFiles,
     {kStorageNodes, "BitBtn21", "River or External water source Node - Supplying an unlimited resource    ", 110, 1, true}},
    {kTypeWetland, "wetland", "wetland", "wetland",
     14, false, true,
     kPlainLinks, "", StormOnly, true, true,
     kTypeWetland, 0, kHelpWetland,
     false,
     {{"TBvolume", "TBdemand", "TBvolarea", "TBtreat", "TBcalibrate", "TBcost"}, Tab::Rain, true, true}, AfterStores,
     "", "wet_", RainAndEvaporation,
     {kTreatmentNodes, "BitBtn12", "WetlandStorage Node - to capture, store, provide treatment and supply water", 130, 0, true}},
    // Placed from the dam's template; the diversion page makes a dam an off-stream store.
    {kTypeOffstream, "off-stream store", "offstream", "dam",
     7, true, false,
     kPlainLinks, "", StormOnly, true, true,
     kGroupStore, kGroupStore, kHelpStorage,
     true,
     kStoreBar, Untested,
     "", "dam_", RainAndEvaporation, {}},
    {kTypeRouting, "routing", "controller", "none",
     12, false, true,
     kPlainLinks, "", StormOnly, true, false,
     0, 0, kHelpPower,
     false,
     {}, Untested,
     "", "str_", RainAndEvaporation, {}},
    {kTypeDiversion, "diversion", "diversion", "weir",
     16, false, true,
     kDivertLinks, "Diversion", StormAndDivert, true, false,
     kTypeDiversion, 0, kHelpDiversion,
     false,
     {{"TBdivert", "TBcalibrate"}, Tab::None, false, false}, AfterStores,
     "", "div_", RainAndEvaporation,
     {kTransferNodes, "BitBtn9", "Flow Diversion Node - to split a stream flow allowing diversion to storage", 150, 0, true}},
    {kTypeTreatment, "treatment plant", "treatment", "treat",
     21, false, true,
     kDivertLinks, "TreatedWater", StormOnly, true, true,
     kTypeTreatment, 0, kHelpTreatment,
     false,
     {{"TBtreat", "TBcost"}, Tab::None, false, true}, AfterStores,
     "", "stw_", NoFiles,
     {kTreatmentNodes, "BitBtn11", "Sewage Treatment Node - to modify water quality with defined cost and power demand", 120, 0, true},
     "Bypass"},
    {kTypeOperation, "operation", "operation", "operation",
     15, false, false,
     kOperationLinks, "", StormOnly, false, false,
     0, 0, kHelpPower,
     false,
     {}, Untested,
     "", "ops_", RainOnly,
     {kTreatmentNodes, "BitBtn14", "Operation Node - Allows timeseries defined rules to be enacted", 140, 1, false}},
    {kTypePower, "power", "power", "power",
     20, false, false,
     kNoLinks, "", StormOnly, false, false,
     kTypePower, kTypePower, kHelpPower,
     false,
     {{"TBelec", "TBcalibrate"}, Tab::Rain, false, false}, AfterStores,
     "", "elc_", RainOnly,
     {kStorageNodes, "BitBtn13", "Power generation Node - supplies a power source", 100, 0, true}},
};

// Every type's keyword is a word of the kind-word table both programs share (or none): the
// engine's set-up builds, skips or refuses a node by that table.
static_assert([] {
    // Runs while compiling, so a new row with a keyword missing from the shared table stops the
    // build. An empty keyword passes, as in the full urban row. At run time a node file with an
    // unknown word is named as a problem and its node gets no type.
    for (const NodeType& t : kTypes)
        if (!t.keyword.empty() && !hm::IsKindWord(t.keyword)) return false;
    return true;
}());

// Type codes of older projects and the type whose icon the layout picture draws for them.
struct OlderType {
    std::int32_t code;
    // Must be the code of a row in kTypes, since the icon is read from there. supplyKindWord uses
    // it too, so it also decides whether the older type counts as a supply.
    std::int32_t drawnAs;
};
// The loops over this table don't stop at a match, so a drawnAs equal to the code of a later entry
// would be redirected a second time.
constexpr std::array<OlderType, 4> kOlderTypes{{
    {9, kTypeConfluence},
    {12, kTypeDemandFile},
    {99, kTypeSplitter},
    {104, kTypeTank},
}};

// Both ends are included. This range differs from the store-source range below: 100 is a store
// source but not a storage type, and 160 is a storage type but not a store source.
constexpr std::int32_t kFirstStorageType = 101, kLastStorageType = 199;
// Codes that no row holds but that a project of an older version may: those from 100 to
// 155 supply as stores did, judged as a tank is.
constexpr std::int32_t kFirstStoreSource = 100, kLastStoreSource = 155;
// Equals the tank row's keyword, so the check above also covers this word as long as that row
// keeps it.
constexpr std::string_view kOlderStoreWord = "tank";

}  // namespace

// Callers see the rows in table order, which matters where two rows could match, because a search
// from the front takes the earlier one.
std::span<const NodeType> nodeTypes() { return kTypes; }

// The pointers refer to the table itself, so the caller must not free them.
std::vector<const NodeType*> paletteTypes() {
    std::vector<const NodeType*> rows;
    // A row without a palette button has an empty object name and is left out, as for full urban,
    // off-stream store and routing. Rows whose button is disabled, such as the aquifer, stay in
    // the list.
    for (const NodeType& t : kTypes)
        if (!t.palette.name.empty()) rows.push_back(&t);
    // Sorts by the place number and not by table order: industry (20) comes before demand from
    // file (30), although its row stands after it. Rows with equal places would keep their table
    // order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const NodeType* a, const NodeType* b) { return a->palette.place < b->palette.place; });
    return rows;
}

// Returns null for a code that has no row, so callers must test the result. nodeKindView does not
// test it for the dam and the external source, so those two rows must stay in the table.
const NodeType* nodeType(std::int32_t code) {
    for (const NodeType& t : kTypes)
        if (t.code == code) return &t;
    return nullptr;
}

// The comparison is exact, including case: "ASR_bore" finds the aquifer and "asr_bore" finds
// nothing.
const NodeType* nodeTypeForKeyword(std::string_view keyword) {
    // Without this test an empty keyword would match the full urban row, whose own keyword is
    // empty.
    if (keyword.empty()) return nullptr;
    for (const NodeType& t : kTypes)
        if (t.keyword == keyword) return &t;
    return nullptr;
}

// Goes by the number alone, so a code in the range counts as storage even when no row holds it.
bool isStorageType(std::int32_t code) { return code >= kFirstStorageType && code <= kLastStorageType; }

// A code without a row counts as draining; the operation and power rows are the ones that say no.
bool nodeTypeDrains(std::int32_t code) {
    const NodeType* t = nodeType(code);
    return !t || t->drains;
}

// Three steps in this order: an older code is redirected, then a row's keyword is taken, then a
// code without a row is judged by range. With no row for them, 120 gives "tank" and 156 gives an
// empty word. The view refers to constant text and doesn't expire.
std::string_view supplyKindWord(std::int32_t code) {
    for (const OlderType& o : kOlderTypes)
        if (o.code == code) code = o.drawnAs;
    // A row decides even when its keyword is empty, so full urban returns an empty word and never
    // reaches the range test.
    if (const NodeType* t = nodeType(code)) return t->keyword;
    return code >= kFirstStoreSource && code <= kLastStoreSource ? kOlderStoreWord : std::string_view();
}

// The answer comes from the shared kind-word table, so a row has no supply flag of its own to keep
// in step with it.
bool typeSupplies(std::int32_t code) { return hm::KindWordSupplies(supplyKindWord(code)); }

// Types in one group share a topic and the first row found gives it, so rows of a group must
// agree: tank, dam and off-stream store all hold 91.
int outputGroupHelpTopic(int group) {
    // Group 0 means no result series; the routing and operation rows hold it, so it is not
    // searched for.
    if (group != 0)
        for (const NodeType& t : kTypes)
            if (t.outputGroup == group) return t.outputHelpTopic;
    return kHelpPower;
}

std::optional<std::int32_t> pictureIcon(std::int32_t code) {
    for (const OlderType& o : kOlderTypes)
        if (o.code == code) code = o.drawnAs;
    const NodeType* t = nodeType(code);
    if (!t || !t->inPicture) return std::nullopt;
    return t->icon;
}

}  // namespace hm::fe
