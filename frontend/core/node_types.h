#pragma once
// The front end's table of node types: one row per type code (node file line 7) holding
// everything the windows ask about a node's type: its keyword and kind word (lines 5 and
// 6 of its template), its icon, its link classes, the result series it offers and the node
// file template a new node is made from (the lines its node file holds are its kind's
// layout's, nodeFileLinesNeeded). Code outside
// this file names a type by its constant (kTypeDam), never by its number, and asks the row
// rather than testing codes. Plain C++, no Qt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/kind_words.h"

namespace hm::fe {

// Type codes, as node file line 7 holds them. 0 (or no number) is no type. A new type takes
// a code that no row and no older type (kOlderTypes in node_types.cpp) holds: from 101 to 199
// when its nodes hold water as stores do (every store source takes one; opening a project sets
// the node record's storage flag from it, isStorageType), below 100 or from 200 up otherwise.
// scripts/check-type-codes reads the codes from the constants here, so a new type's constant
// is all it needs.
inline constexpr std::int32_t kNoType = 0;
inline constexpr std::int32_t kTypeTown = 1;
inline constexpr std::int32_t kTypeFullUrban = 2;  // full urban subdivision, drawn and linked as a town
inline constexpr std::int32_t kTypeDemandFile = 5;
inline constexpr std::int32_t kTypeIndustry = 6;
inline constexpr std::int32_t kTypeRuralCatchment = 7;
inline constexpr std::int32_t kTypeFlowFile = 8;
inline constexpr std::int32_t kTypeUrbanRunoff = 13;
inline constexpr std::int32_t kTypeConfluence = 30;
inline constexpr std::int32_t kTypeSplitter = 31;
inline constexpr std::int32_t kTypeTank = 102;
inline constexpr std::int32_t kTypeAquifer = 103;
inline constexpr std::int32_t kTypeDam = 105;
inline constexpr std::int32_t kTypeExternal = 106;
inline constexpr std::int32_t kTypeWetland = 107;
inline constexpr std::int32_t kTypeOffstream = 153;
inline constexpr std::int32_t kTypeRouting = 154;
inline constexpr std::int32_t kTypeDiversion = 155;
inline constexpr std::int32_t kTypeTreatment = 203;
inline constexpr std::int32_t kTypeOperation = 401;
inline constexpr std::int32_t kTypePower = 500;

// The group of result series of the tanks, dams and off-stream stores; every other group
// is named by the code of the type that owns it.
inline constexpr int kStoreOutputGroup = 100;

// What lines 10 and 11 of a new node file receive.
enum class CreationFiles {
    RainAndEvaporation,  // the default rain and evaporation files
    RainOnly,            // the default rain file and "none"
    None,                // "none" in both
};

// The link lines a type keeps: line 15 (power source), 18 (stormwater), 19 (second outlet)
// and 20 and 21 (grey and black sewers).
struct LinkLines {
    bool power = false, storm = false, drain = false, sewers = false;
};

// How the layout picture draws a node's drainage outlets.
enum class PictureDrainage {
    StormOnly,         // the stormwater outlet alone
    StormAndDivert,    // stormwater, and the second outlet dotted
    TownOutlets,       // all four outlets of a town
};

// The node page's tab of input files.
enum class NodeFileTab {
    None,      // neither tab
    Rain,      // "Rain and Energy file": rain and evaporation files, rainfall factor
    DataFile,  // "Data File": a series file and its value multiplier
};

// What the node editor shows for a node of the type: the toolbar buttons (object names, up
// to the first empty one) and the node page's tab, rainfall factor and zone.
struct ToolBar {
    std::array<std::string_view, 7> buttons{};
    NodeFileTab tab = NodeFileTab::None;
    bool rainFactor = false;  // Erfact filled from line 16 and shown
    bool zone = false;        // Ezone filled from line 9 and shown
};

// When opening a node compares its keyword (line 5) with the type's to give it the type's
// tool bar: before the stores' kind word "dam" (line 6) is tested, so that the keyword wins
// over that kind word; after it, so that the kind word wins; or not at all (a store, found
// by that kind word, and a type with no tool bar).
enum class BarKeyword { Untested, BeforeStores, AfterStores };

// The button of the layout window's palette that places a node of the type. The palette
// shows its buttons by `place`, smallest first, under the caption of their group; a group's
// buttons stand together.
struct PaletteButton {
    std::string_view group;  // the group's caption
    std::string_view name;   // the button's object name; empty: the type has no button
    std::string_view tip;    // its tool tip
    int place = 0;
    // The storage flag the layout's record of a placed node holds until the project is
    // opened again (opening sets it from the type code).
    std::int32_t storageFlag = 0;
    bool enabled = true;
};

struct NodeType {
    std::int32_t code;
    std::string_view name;      // what it is, for messages and test traces
    std::string_view keyword;   // line 5 of its template: the model the engine builds
    std::string_view kindWord;  // line 6 of its template

    // The icon (picture number of the layout's image lists) a node of the type is drawn
    // with. `iconOnLine8`: the storage and junction pages choose the icon and write it on
    // line 8, so opening a project takes it from there. `inPicture`: the layout picture
    // draws the icon (power, operation and off-stream nodes get a label only).
    std::int32_t icon;
    bool iconOnLine8;
    bool inPicture;

    LinkLines links;
    // The caption of the drainage panel's second-outlet row; empty where the type has none.
    std::string_view secondOutlet;
    PictureDrainage pictureDrainage;
    bool drains;          // may be the end of a drainage link, and its start
    bool takesPower;      // may receive a power connection from a power node

    // Result series: the group of the offered list (0: none), the group that names a preset
    // entry (0: general names), and the layout help topic of the output panel's "?".
    int outputGroup;
    int presetGroup;
    int outputHelpTopic;

    // Line 33 holds the variable diversion options (stores that divert).
    bool diversionOptions;
    // The node editor: its toolbar as the type's template opens, when the keyword is tested
    // to choose it, and the object name of the page its "Layout" button opens (a page that
    // frontend/gui/editor/main_pages makes; empty for none).
    ToolBar toolBar;
    BarKeyword barKeyword;
    std::string_view mainPage;

    // The prefix of a new node's file name; empty for a type that cannot be placed.
    std::string_view prefix;  // such as "dam_"
    CreationFiles files;
    // The palette button that places it; none for a type that cannot be placed, or that is
    // placed from another type's button.
    PaletteButton palette;
    // The caption of the drainage panel's first row where the type's first outlet (line 19) is
    // other than its stream ("Bypass" for a treatment plant); empty: "Stormwater".
    std::string_view firstOutlet = {};

    // The node file template a new node is made from, in the data folder's "files" folder:
    // its keyword's (platform/core/kind_words.h), which the engine names too; empty for a type
    // that cannot be placed.
    constexpr std::string_view templateName() const { return hm::KindWordTemplate(keyword); }
};

// Every row, in type-code order.
std::span<const NodeType> nodeTypes();

// The rows that have a palette button, in the palette's order.
std::vector<const NodeType*> paletteTypes();

// The row of a type code; nothing for a code that is no type.
const NodeType* nodeType(std::int32_t code);

// The first row whose keyword is `keyword` (compared exactly, as the engine does); nothing
// for a keyword of no row.
const NodeType* nodeTypeForKeyword(std::string_view keyword);

// A store type: the codes 101 to 199 (the node record's storage flag).
bool isStorageType(std::int32_t code);

// Whether a drainage link may end at a node of this type code (true for a code that is no
// type).
bool nodeTypeDrains(std::int32_t code);

// The kind word a node of this type code is judged by as an end of a supply link: its row's
// keyword; for a code of an older project, the keyword of the type that replaced it, or a
// tank's for a code from 100 to 155 (these supplied as stores did); nothing for any other code.
std::string_view supplyKindWord(std::int32_t code);
// Whether a node of this type code may be the source of a supply link (the kind-word table's
// `supplies` of its supplyKindWord).
bool typeSupplies(std::int32_t code);

// The help topic of the layout output panel's "?" for the group of result series listed
// last (a row's outputGroup); the power topic for 0 and any other number.
int outputGroupHelpTopic(int group);

// The icon the layout picture draws for a node of this type code; nothing for no icon.
// Older type codes of projects made before some types were merged draw as the type that
// replaced them.
std::optional<std::int32_t> pictureIcon(std::int32_t code);

// The icon of a node of this type as opening a project sets it; `line8` is read only for
// the types whose icon the pages choose. 0 for a code that is no type.
template <typename Line8>
std::int32_t openedIcon(std::int32_t code, Line8&& line8) {
    const NodeType* t = nodeType(code);
    if (!t) return 0;
    return t->iconOnLine8 ? static_cast<std::int32_t>(line8()) : t->icon;
}

}  // namespace hm::fe
