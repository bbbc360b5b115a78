#pragma once
// A town node's 18 layout elements (roofs, pavements, rainwater tanks, household uses, the
// industry, the pervious area and four exits) as plain records: their lines in the node
// file, the pick of the element under a point of the drawing, the rules for drain and
// supply links, and the drawing's geometry. The town page (town_page.h) shows and edits
// them; nothing here needs a window.
//
// Link values: 0 to 17 name an element, anything above 17 means no link; 99 is written for
// "no link". A tank's supply slot is free when above 20; a demand element's first supply
// slot names its one tank.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_metrics.h"
#include "platform/core/node_layouts/town.h"

namespace hm::fe {

inline constexpr int kTownElementCount = 18;
inline constexpr int kNoLink = 99;
inline constexpr std::size_t kTownLayoutLine = nodefile::town::layoutLines;    // element i's layout line, plus i
inline constexpr std::size_t kTownElementLine = nodefile::town::elementLines;  // element i's data line, plus i

struct TownElement {
    int Index = 0;
    bool Shown = false;
    int X = 50;
    int Y = 50;
    std::array<int, 4> SupplyLinks{999, 999, 999, 999};
    int DrainTo = 999;
    bool operator==(const TownElement&) const = default;
};

using TownElements = std::array<TownElement, kTownElementCount>;

enum class TownGroup { RoofPave, Tank, Use, Industry, Pervious, Exit };

TownGroup townGroup(int element);
bool isTownDemand(int element);  // 8 to 12
// "roof 1" ... "sewer exit": the component list's texts.
const std::array<const char*, kTownElementCount>& townListNames();
// "roof 1" ... "black sew": the labels drawn above the icons.
const std::array<const char*, kTownElementCount>& townDrawLabels();

// The records as the editor starts: every element hidden at (50, 50) with links 999, but
// roof 1, tank 1, wash and black sewer.
TownElements initialTownElements();

// A layout line read into a fresh record: fields at ",", ";", ":" and "/"; field 0 index,
// 1 shown (only "1"), 2 and 3 x and y, 4 drain, 5-8 supply slots. Missing fields give 99
// for links and 0 otherwise; a field with a character outside "1234567890.+-" reads 0; a
// field of those characters that is not a whole number raises hm::ConversionError.
TownElement readLayoutLine(std::string_view line);
// "%i;%i;%i;%i;%i;%i;%i;%i;%i:" of the position, shown, x, y, drain and the four slots.
std::string writeLayoutLine(int position, const TownElement& e);

// The drawing position of an element: its coordinates times DpiScale, cut toward zero.
int drawingCoordinate(int stored, float dpiScale);
// The first shown element whose drawing position lies closer than the hit radius, or 99.
int FindTownElementAt(const TownElements& elements, const EditorMetrics& m, int x, int y);

// The drain rules: nothing when the link from `source` to `target` is allowed, else the
// refusal's message.
std::optional<std::string> townDrainRefusal(int source, int target);
// The supply rules, likewise.
std::optional<std::string> townSupplyRefusal(int source, int target);

// What `source` may drain to by the drawing's names ("tank 1, tank 2 or storm"), tanks out of
// use left out; empty for an element that drains to nothing.
std::string townDrainTargets(const TownElements& elements, int source);
// Applies a drain edit: an allowed link to the current target is removed, another replaces
// the old one; a press and release on the source itself removes its drain. A refused link
// changes nothing: the message names what the source may drain to. Returns the refusal
// message, if any.
std::optional<std::string> applyTownDrain(TownElements& elements, int source, int target);
// Applies a supply edit from tank `tank` to demand element `demand`: an existing link is
// removed on both sides; an unsupplied element is linked to the first free slot (a tank with
// no free slot refuses with "No free supply slot on this tank" and nothing changes); an
// element supplied by another tank loses that link. Returns the refusal message, if any.
std::optional<std::string> applyTownSupply(TownElements& elements, int tank, int demand);

// What the drawing draws, in drawing pixels.
struct TownLinkSegment {
    int x1, y1, x2, y2;
    bool supply;                       // blue supply link, else red drain link
    std::array<int, 4> barbs;          // the two barb ends: x, y, x, y
    int tipX, tipY;                    // the arrow head's tip
};
struct TownIconPlace {
    int element;
    int left, top, size;               // the icon's square
    int labelX, labelY;                // top-left corner of the label
};
struct TownGeometry {
    std::vector<TownLinkSegment> links;  // supply links first, then drains
    std::vector<TownIconPlace> icons;
};
TownGeometry townGeometry(const TownElements& elements, const EditorMetrics& m);

// The arrow head of a link from (x1, y1) to (x2, y2): the tip by `position` (0 middle,
// 1 second end, other two thirds along) and the two barb ends at `halfAngle` degrees from
// the line back toward the first end, `length` long.
void townArrowHead(int x1, int y1, int x2, int y2, float halfAngle, int position, float length,
                   int& tipX, int& tipY, std::array<int, 4>& barbs);

}  // namespace hm::fe
