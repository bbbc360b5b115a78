/*
 * Keeps the rules of a town node's element diagram: it reads and writes the layout lines, decides
 * which drains and supplies may be linked, and works out where arrows and icons are drawn. An
 * element's index fixes its group, and the link rules are tests on that index. A supply is
 * recorded at both ends, in one of the tank's four slots and in the demand's first slot, and
 * applyTownSupply changes the two together. The apply functions return nothing on success and a
 * message when they refuse. Drawing and hit testing share drawingCoordinate, so a click lands
 * where the element is seen.
 */
#include "frontend/gui/editor/town_elements.h"

#include <cmath>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

constexpr const char* kNoDrainHere = "No drain allowed to this type node";
constexpr const char* kTankToTank4 = "A tank can only pass water to tank 4";
constexpr const char* kNoDrainFromExit = "No internal drain allowed from this node";

// A link outside 0 to 17 counts as none, which also keeps a stray number from a layout line from
// being used as an array index in townGeometry.
bool names(int link) { return link >= 0 && link <= 17; }

}  // namespace

// The tests depend on their ascending order, each relying on the lower ranges being gone. There is
// no range check: a negative index gives RoofPave and anything above 13 gives Exit.
TownGroup townGroup(int element) {
    if (element <= 3) return TownGroup::RoofPave;
    if (element <= 7) return TownGroup::Tank;
    if (element <= 11) return TownGroup::Use;
    if (element == 12) return TownGroup::Industry;
    if (element == 13) return TownGroup::Pervious;
    return TownGroup::Exit;
}

// Wider than TownGroup::Use, since it takes in the industrial element 12 as well.
bool isTownDemand(int element) { return element >= 8 && element <= 12; }

const std::array<const char*, kTownElementCount>& townListNames() {
    static const std::array<const char*, kTownElementCount> n{
        "roof 1", "roof 2", "pave 1", "pave 2", "tank 1", "tank 2", "tank 3", "tank 4", "drink",
        "wash", "toilet", "garden", "industrial", "pervious", "storm exit", "quality exit", "grey exit", "sewer exit"};
    return n;
}

const std::array<const char*, kTownElementCount>& townDrawLabels() { return hm::nodefile::town::elementLabels; }

TownElements initialTownElements() {
    TownElements e;
    // Every element gets its index, even those not placed below, which otherwise keep their
    // defaults.
    for (int i = 0; i < kTownElementCount; ++i) e[static_cast<std::size_t>(i)].Index = i;
    auto place = [&e](int i, int x, int y, int supply) {
        TownElement& t = e[static_cast<std::size_t>(i)];
        t.Shown = true;
        t.X = x;
        t.Y = y;
        // A negative supply leaves the slot at its default, as for the sewer exit.
        if (supply >= 0) t.SupplyLinks[0] = supply;
    };
    place(0, 188, 36, 4);
    place(4, 108, 67, 9);
    place(9, 199, 88, 17);
    place(17, 300, 88, -1);
    return e;
}

// Fields are index, shown, x, y, drain and four supply slots; whatever the line lacks keeps the
// default set here. "4;1;108;67:" gives element 4, shown at 108, 67, with no links. Fields after
// the ninth are ignored.
TownElement readLayoutLine(std::string_view line) {
    std::array<int, 9> f{0, 0, 0, 0, kNoLink, kNoLink, kNoLink, kNoLink, kNoLink};
    const std::vector<std::string> fields = SplitFields(line);
    for (std::size_t k = 0; k < f.size() && k < fields.size(); ++k) {
        const std::string& text = fields[k];
        bool numeric = true;
        for (char c : text)
            if (std::string_view("1234567890.+-").find(c) == std::string_view::npos) numeric = false;
        // The last field of a line ending in a separator is empty and not a value.
        if (text.empty() && k + 1 == fields.size() && k > 0) break;
        // Text with any character outside the numeric set reads 0, not the field's default.
        f[k] = numeric ? hm::strToInt(text) : 0;
    }
    TownElement e;
    e.Index = f[0];
    e.Shown = f[1] == 1;
    e.X = f[2];
    e.Y = f[3];
    e.DrainTo = f[4];
    for (std::size_t s = 0; s < 4; ++s) e.SupplyLinks[s] = f[5 + s];
    return e;
}

// The first field is the position passed in, not e.Index, so a line is numbered by where the
// caller puts it.
std::string writeLayoutLine(int position, const TownElement& e) {
    return hm::formatPrintf("%i;%i;%i;%i;%i;%i;%i;%i;%i:", position, e.Shown ? 1 : 0, e.X, e.Y, e.DrainTo,
                            e.SupplyLinks[0], e.SupplyLinks[1], e.SupplyLinks[2], e.SupplyLinks[3]);
}

// The cast drops the fraction: 67 at a scale of 1.25 is 83.75 and becomes 83.
int drawingCoordinate(int stored, float dpiScale) {
    return static_cast<int>(static_cast<float>(stored) * dpiScale);
}

// Where elements overlap the lowest index wins, because the search stops at the first hit. A point
// exactly at HitRadius is a miss, and so is any hidden element.
int FindTownElementAt(const TownElements& elements, const EditorMetrics& m, int x, int y) {
    for (int i = 0; i < kTownElementCount; ++i) {
        const TownElement& e = elements[static_cast<std::size_t>(i)];
        if (!e.Shown) continue;
        const double dx = x - drawingCoordinate(e.X, m.DpiScale);
        const double dy = y - drawingCoordinate(e.Y, m.DpiScale);
        if (std::sqrt(dx * dx + dy * dy) < m.HitRadius) return i;
    }
    return kNoLink;
}

// The order of tests carries the rules. Exits accept every source that is not itself an exit, so
// the garden (11) may drain to 14 but is refused everywhere else. Element 7 accepts all remaining
// sources, while 4 to 6 refuse one another: 4 to 7 is allowed, 4 to 5 is not, and 7 to 5 is.
std::optional<std::string> townDrainRefusal(int source, int target) {
    if (source == target) return kNoDrainHere;
    if (townGroup(source) == TownGroup::Exit) return kNoDrainFromExit;
    if (townGroup(target) == TownGroup::Exit) return std::nullopt;
    if (source == 11) return kNoDrainHere;
    if (target == 7) return std::nullopt;
    if (target >= 4 && target <= 6) {
        if (source >= 4 && source <= 6) return kTankToTank4;
        return std::nullopt;
    }
    return kNoDrainHere;
}

// The first two tests leave only the tanks 4 to 7 as sources. Tank 5 may supply 12, but not 13,
// which is no demand.
std::optional<std::string> townSupplyRefusal(int source, int target) {
    if (source >= 8) return "Supply cant be made from a demand node";
    if (source <= 3) return "No direct supply allowed from a catchment";
    if (!isTownDemand(target)) return "Supply only allowed to a demand node";
    return std::nullopt;
}

// Three labels A, B and C give "A, B or C", and a single one stands alone because the first-item
// test comes before the last-item test. An exit as source gives an empty text.
std::string townDrainTargets(const TownElements& elements, int source) {
    std::vector<const char*> allowed;
    for (int target = 0; target < kTownElementCount; ++target) {
        // A tank out of use takes no water, so it is no target to offer.
        const bool tankOutOfUse =
            townGroup(target) == TownGroup::Tank && !elements[static_cast<std::size_t>(target)].Shown;
        if (target != source && !tankOutOfUse && !townDrainRefusal(source, target))
            allowed.push_back(townDrawLabels()[static_cast<std::size_t>(target)]);
    }
    std::string text;
    for (std::size_t i = 0; i < allowed.size(); ++i)
        text += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + std::string(allowed[i]);
    return text;
}

std::optional<std::string> applyTownDrain(TownElements& elements, int source, int target) {
    TownElement& s = elements[static_cast<std::size_t>(source)];
    // A press and release on the element itself removes its drain.
    if (source == target) {
        // Handled before the refusal check, which would turn down a link from an element to
        // itself.
        s.DrainTo = kNoLink;
        return std::nullopt;
    }
    // A refused link changes nothing: the element keeps the drain it had.
    if (auto refusal = townDrainRefusal(source, target)) {
        const std::string targets = townDrainTargets(elements, source);
        if (targets.empty()) return refusal;
        return *refusal + " - " + townDrawLabels()[static_cast<std::size_t>(source)] + " may drain to " + targets;
    }
    // Linking to the present target again removes the drain; another target replaces it.
    s.DrainTo = s.DrainTo == target ? kNoLink : target;
    return std::nullopt;
}

// Acts as a toggle with three outcomes: an existing link between the two is removed, a demand
// without a supplier is linked, and a demand supplied from elsewhere only loses that supplier.
std::optional<std::string> applyTownSupply(TownElements& elements, int tank, int demand) {
    if (auto refusal = townSupplyRefusal(tank, demand)) return refusal;
    TownElement& t = elements[static_cast<std::size_t>(tank)];
    TownElement& d = elements[static_cast<std::size_t>(demand)];
    for (int& slot : t.SupplyLinks)
        if (slot == demand) {
            slot = kNoLink;
            d.SupplyLinks[0] = kNoLink;
            return std::nullopt;
        }
    if (!names(d.SupplyLinks[0])) {
        // The first slot above 20 is taken as free. When all four are in use the message is
        // returned with neither element changed.
        for (int& slot : t.SupplyLinks)
            if (slot > 20) {
                slot = demand;
                d.SupplyLinks[0] = tank;
                return std::nullopt;
            }
        return "No free supply slot on this tank";
    }
    // The new link is not made in this call. If tank 5 supplies demand 9 and tank 4 is applied to
    // it, tank 5's slot and the demand's are cleared, and a second call is needed to link tank 4.
    // The break leaves only the slot loop, so the other tanks are searched too.
    for (int other = 4; other <= 7; ++other)
        for (int& slot : elements[static_cast<std::size_t>(other)].SupplyLinks)
            if (slot == demand) {
                slot = kNoLink;
                break;
            }
    d.SupplyLinks[0] = kNoLink;
    return std::nullopt;
}

// The tip sits at the middle for position 0, at the second end for 1 and two thirds along
// otherwise; `barbs` holds x, y of one barb, then of the other. From (0,0) to (90,0) with half
// angle 15, position 2 and length 15, the tip is (60,0) and the barbs are (45,3) and (45,-3).
void townArrowHead(int x1, int y1, int x2, int y2, float halfAngle, int position, float length, int& tipX,
                   int& tipY, std::array<int, 4>& barbs) {
    double tx, ty;
    if (position == 0) {
        tx = (x1 + x2) / 2.0;
        ty = (y1 + y2) / 2.0;
    } else if (position == 1) {
        tx = x2;
        ty = y2;
    } else {
        tx = x1 + 2.0 * (x2 - x1) / 3.0;
        ty = y1 + 2.0 * (y2 - y1) / 3.0;
    }
    const float half = halfAngle / 90.0f * 1.5708f;
    // The direction from the tip back toward the first end, in screen terms (y down).
    float back;
    // Level and upright lines are taken first; the upright case would divide by zero in the slope.
    if (y1 == y2) back = 0.0f;
    else if (x1 == x2) back = 1.5708f;
    else back = std::atan(static_cast<float>(-(y2 - y1)) / static_cast<float>(x2 - x1));
    // Turn it toward the first end.
    const double dirX = std::cos(back), dirY = -std::sin(back);
    // atan cannot tell a direction from its opposite, so a negative dot product with the vector to
    // the first end means the angle points the wrong way and needs half a turn.
    if (dirX * (x1 - tx) + dirY * (y1 - ty) < 0) back += 3.1416f;
    for (int side = 0; side < 2; ++side) {
        float a = back + (side == 0 ? half : -half);
        if (a > 6.2832f) a -= 6.2832f;
        if (a < 0.0f) a += 6.2832f;
        barbs[static_cast<std::size_t>(side * 2)] = static_cast<int>(tx + length * std::cos(a));
        barbs[static_cast<std::size_t>(side * 2 + 1)] = static_cast<int>(ty - length * std::sin(a));
    }
    tipX = static_cast<int>(tx);
    tipY = static_cast<int>(ty);
}

TownGeometry townGeometry(const TownElements& elements, const EditorMetrics& m) {
    TownGeometry g;
    auto at = [&](int i, int& x, int& y) {
        const TownElement& e = elements[static_cast<std::size_t>(i)];
        x = drawingCoordinate(e.X, m.DpiScale);
        y = drawingCoordinate(e.Y, m.DpiScale);
    };
    auto add = [&](int from, int to, bool supply) {
        TownLinkSegment s{};
        at(from, s.x1, s.y1);
        at(to, s.x2, s.y2);
        s.supply = supply;
        townArrowHead(s.x1, s.y1, s.x2, s.y2, 15.0f, 2, 15.0f, s.tipX, s.tipY, s.barbs);
        g.links.push_back(s);
    };
    // Supplies are drawn from the tanks alone, because the demand's first slot records the same
    // link and would draw it twice.
    for (int tank = 4; tank <= 7; ++tank) {
        const TownElement& t = elements[static_cast<std::size_t>(tank)];
        if (!t.Shown) continue;
        for (int target : t.SupplyLinks)
            if (names(target)) add(tank, target, true);
    }
    for (int i = 0; i < kTownElementCount; ++i) {
        const TownElement& e = elements[static_cast<std::size_t>(i)];
        if (e.Shown && names(e.DrainTo)) add(i, e.DrainTo, false);
    }
    for (int i = 0; i < kTownElementCount; ++i) {
        if (!elements[static_cast<std::size_t>(i)].Shown) continue;
        int x, y;
        at(i, x, y);
        // The icon's square has a side of twice HitRadius around the element's point, so it
        // encloses the circle FindTownElementAt tests.
        g.icons.push_back({i, x - m.HitRadius, y - m.HitRadius, 2 * m.HitRadius, x - 16, y - 27});
    }
    return g;
}

}  // namespace hm::fe
