#pragma once
// The energy source lines of a power node and of a town's domestic energy lines, as the
// node editor reads them: the energy sources with their node file lines, tabs, boxes,
// headers, bitmask values and supply order codes (one table), the two-letter item tags
// (one table) and the reading of one line into its values.
//
// Line grammar: items ended by ",", ";", ":" or "/" (all four alike; a missing final
// delimiter reads as if ":" followed). An item is a two-letter tag and its value text
// ("on01", "ti3"). The tags "sa"-"sd" (shade texts) and "fn" (a file name) carry text;
// every other value is a decimal number.
//
// Interface used by the power page and its sub-panels:
//   kEnergySources / energySourceByCode / energySourceByTab   the source table
//   supplyOrderName(code)                                    names of supply order codes 1-15
//   PowerTags / PowerTagIndex                                the tag table and its lookup
//   ReadEnergyLine(line)                                     a line's values and texts
//   ReadPanelSetTag(line)                                    a panel set's inverter sharing
//   HasItemDelimiter(text)                                   text that would split a line

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/energy_tags.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// Energy source codes: 0-3 solar panel sets 1-4, then the other sources; 30 names the sale
// (or reference) price line when it is read.
enum EnergySourceCode : int {
    kSourceSolar = 0,  // panel set 1; sets 2-4 are 1, 2, 3
    kSourceWind = 4,
    kSourceHydro = 5,
    kSourceBattery = 6,
    kSourceHydrogen = 7,
    kSourceDiesel = 8,
    kSourceNatGas = 9,
    kSourcePotential = 10,
    kSourceNetwork = 11,
    kSalePriceCode = 30,
};

// Page modes: the power node page and the domestic page of a town.
enum PowerPageMode : int { kPowerNodePage = 1, kDomesticPage = 2 };

// Node file lines outside the source table.
// An hour of the day, as a price window's from and to hours hold it.
inline constexpr nodefile::QuantityBound kHourOfDayBound{0.0, 23.0, "hour"};
inline constexpr std::size_t kBitmaskLine = nodefile::power::sourcesBitmask;
inline constexpr std::size_t kSalePriceLine = nodefile::power::salePrice;
inline constexpr std::size_t kLocationLine = nodefile::power::location;
inline constexpr std::size_t kSupplyOrderLine = nodefile::power::supplyOrder;
inline constexpr std::size_t kHydroSourceNodeLine = nodefile::power::hydroHeadNode;
inline constexpr std::size_t kHydroTailNodeLine = nodefile::power::hydroTailNode;
inline constexpr std::size_t kTownKindLine = nodefile::head::kindWord;
inline constexpr std::size_t kTownDwellingsLine = nodefile::town::dwellings;
inline constexpr std::size_t kTownLocationLine = nodefile::town::location;
inline constexpr std::size_t kTownReferencePriceLine = nodefile::town::housePriceLine;

// A node-file line as the source table holds it.
constexpr int LineIndex(std::size_t line) { return static_cast<int>(line); }

// One energy source of the power page. Rows are in tab order. The solar panels have four
// sets: their line is `powerLine` (or `domesticLine`) plus the set index 0-3, and the four
// sets share one cost line. A line of -1 is none: the grid network has only its single line
// 38, handed over as a cost line; only the solar panels and the battery are on the
// domestic page.
struct EnergySource {
    int code;                // energy source code (solar: set 1's)
    const char* box;         // check box object name
    const char* boxCaption;
    const char* tab;         // tab page object name
    const char* tabCaption;
    int tabIndex;            // place among the page control's tabs
    int powerLine;           // power node: energy source line
    int powerCostLine;       //   and its cost line
    int domesticLine;        // town: energy source line
    int domesticCostLine;    //   and its cost line
    const char* boxHeader;   // cost panel header when chosen by its box
    const char* tabHeader;   // and when chosen by its tab
    int bitmask;             // value in the sources bitmask (line 9)
    int supplyOrderCode;     // code in the supply order line (line 39)
    const char* helpButton;  // the tab's "?" button
    int helpTopic;
};

inline constexpr std::array<EnergySource, 9> kEnergySources{{
    {kSourceSolar, "CBpvsolar", "PVsolar", "TSsolar", "So", 0,
     LineIndex(nodefile::power::panelSets), LineIndex(nodefile::power::panelCosts),
     LineIndex(nodefile::town::housePanelSetLines), LineIndex(nodefile::town::housePanelCostLine),
     "PVSolar cells", "PVSolar cells", 1, 1, "BBhelp31", 31},
    {kSourceBattery, "CBbattery", "Battery", "TSbattery", "Bt", 1,
     LineIndex(nodefile::power::battery), LineIndex(nodefile::power::batteryCosts),
     LineIndex(nodefile::town::houseBatteryLine), LineIndex(nodefile::town::houseBatteryCostLine),
     "Battery storage", "Battery storage", 8, 4, "BBhelp32", 32},
    {kSourceWind, "CBwind", "Wind", "TSwind", "Wd", 2,
     LineIndex(nodefile::power::wind), LineIndex(nodefile::power::windCosts),
     -1, -1,
     "Wind Generation", "Wind generator", 2, 2, "BBhelp33", 33},
    {kSourceHydro, "CBhydro", "Hydro", "TShydro", "Hy", 3,
     LineIndex(nodefile::power::hydro), LineIndex(nodefile::power::hydroCosts),
     -1, -1,
     "Hydroelectricity", "Hydroelectricity", 4, 3, "BBhelp34", 34},
    {kSourceHydrogen, "CBhydrogen", "Hydrogen", "TShydrogen", "H2", 4,
     LineIndex(nodefile::power::hydrogen), LineIndex(nodefile::power::hydrogenCosts),
     -1, -1,
     "Hydrogen storage", "Hydrogen storage", 16, 5, "BBhelp35", 35},
    {kSourceDiesel, "CBdiesel", "diesel", "TSdiesel", "Ds", 5,
     LineIndex(nodefile::power::diesel), LineIndex(nodefile::power::dieselCosts),
     -1, -1,
     "Diesel generation", "Diesel generation", 32, 6, "BBhelp36", 36},
    {kSourceNatGas, "CBnatgas", "N Gas", "TSnatgas", "Ng", 6,
     LineIndex(nodefile::power::gas), LineIndex(nodefile::power::gasCosts),
     -1, -1,
     "NatGas generation", "NatGas generation", 64, 7, "BBhelp37", 37},
    {kSourcePotential, "CBpotenergy", "PEnergy", "TSpotenergy", "PE", 7,
     LineIndex(nodefile::power::potential), LineIndex(nodefile::power::potentialCosts),
     -1, -1,
     "Potential Energy", "Potential energy", 128, 8, "BBhelp38", 38},
    {kSourceNetwork, "CBnetwork", "Network", "TSnetwork", "Nt", 8,
     -1, LineIndex(nodefile::power::gridCosts),
     -1, -1,
     "Network supply", "Network Supply", 256, 9, "BBhelp39", 39},
}};

// The row of an energy source code (0-3 all give the solar panels); nullptr for any other.
const EnergySource* energySourceByCode(int code);
// The row of a tab index 0-8; nullptr outside.
const EnergySource* energySourceByTab(int tabIndex);

// The energy source line and cost line of a code on a page mode (-1 where there is none);
// for the solar panels the set's own line.
int sourceLine(int code, int mode);
int sourceCostLine(int code, int mode);

// Whether the source `code` (a panel set for codes 0-3) stands included as `lines` hold it:
// its line's "on" item; the network unless its one line leaves the grid out. False where the
// page mode has no line of the source.
bool SourceIncludedInLines(const hm::TextLines& lines, int code, int mode);

// The name shown for a supply order code 1-15 ("PVsolar" ... "Nuclear", the node layout's
// table, which the run's messages take too); codes 1-9 are the sources of the table above,
// 10-15 kinds that the power page has no tab for. nullptr for a number that is no code.
const char* supplyOrderName(int code);

// The item tags in index order (the energy lines' tags both programs share). Index 27 has
// no tag; 64 stands for every other tag.
inline constexpr std::size_t kPowerTagCount = hm::kEnergyItemTagCount;
inline constexpr std::size_t kUnlistedTag = hm::kEnergyItemTagCount;
inline constexpr const std::array<const char*, kPowerTagCount>& PowerTags = hm::kEnergyItemTags;

// The slot index of each tag the page shows.
enum PowerTag : std::size_t {
    kTagII = 0, kTagCC = 3, kTagCL = 4, kTagRC = 5, kTagRL = 6, kTagMN = 7, kTagEM = 8,
    kTagTI = 12, kTagAP = 13, kTagEI = 14, kTagEO = 15, kTagAR = 16, kTagAG = 17, kTagTL = 18,
    kTagSA = 19, kTagSB = 20, kTagSC = 21, kTagSD = 22, kTagDR = 23, kTagRR = 24, kTagHD = 25,
    kTagSG = 26, kTagGG = 28, kTagLI = 29, kTagDS = 30, kTagHW = 32, kTagTW = 33, kTagFE = 34,
    kTagFC = 35, kTagTP = 36, kTagTS = 37, kTagTO = 38, kTagTM = 39, kTagOF = 41, kTagSH = 42,
    kTagXT = 43, kTagHT = 44, kTagVT = 45, kTagGI = 46, kTagGR = 47, kTagGT = 48, kTagON = 49,
    kTagFN = 50, kTagMF = 51, kTagMX = 52, kTagBF = 53, kTagBN = 54, kTagGM = 55, kTagBM = 56,
    kTagSW = 57, kTagIS = 58, kTagHC = 59, kTagPD = 60, kTagPL = 61, kTagET = 62, kTagED = 63,
};

// The index 0-63 of a tag, letters compared without regard to case; 64 for any other
// text (a tag must be exactly two characters to match). Never 27.
std::size_t PowerTagIndex(std::string_view tag);

// What one line holds: a value per tag index (slot 64 takes every unlisted tag's value,
// the last one winning; 65-69 are never filled), the four shade texts and the file name.
struct EnergyLineValues {
    std::array<double, 70> numbers{};  // by tag index
    std::array<bool, 70> present{};    // whether the line held an item of the tag
    std::array<std::string, 4> shade;  // "sa"-"sd", empty when absent
    std::string fileName = "none";     // "fn"
    double operator[](std::size_t tag) const { return numbers[tag]; }
    // The included flag: "on" above 0.5.
    bool included() const { return numbers[kTagON] > 0.5; }
};

// Reads a line; a line of 4 characters or fewer is not read (nullopt). Number values go
// through TextToFloatChecked with the default 0: an empty value shows "Null found in list"
// once and gives 0, text that is no number gives 0 silently; values are 32-bit floats.
// A later item with the same tag replaces an earlier one.
std::optional<EnergyLineValues> ReadEnergyLine(std::string_view line);


// The inverter sharing of a solar panel set line: 0-3 the set whose inverter it shares, 4
// its own. A line that contains "none" or begins with "0" is its own, and so is a line
// without an "is" item. The last "is" item counts, its decimal value truncated toward zero;
// an "is" value that is no decimal number raises hm::ConversionError.
int ReadPanelSetTag(std::string_view line);

// True when the text holds one of the item delimiters ",", ";", ":" or "/": written raw
// into a line ("fn", shade texts) it would split the item.
// Whether a line holds a tagged item (an item led by letters), not only a bare number.
bool HasTaggedItem(std::string_view line);
bool HasItemDelimiter(std::string_view text);

}  // namespace hm::fe
