/*
 * Decides whether a change to the town's elements must be refused, and words the refusal. One
 * check scans the other elements for links to a tank that is to go out of use; the other follows
 * drains from tank to tank to see whether a new one would lead back to its start. Both only read
 * the records, and an empty result means the change may go ahead.
 */
#include "frontend/gui/editor/town_use_rules.h"

#include <algorithm>
#include <vector>

namespace hm::fe {
namespace {

// Any number outside 4 to 7 is no tank, so a drain that leads elsewhere also ends the walk in
// townTankLoopRefusal.
bool isTank(int element) { return element >= 4 && element <= 7; }

std::string label(int element) { return townDrawLabels()[static_cast<std::size_t>(element)]; }

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<int>& elements) {
    std::string text;
    for (std::size_t k = 0; k < elements.size(); ++k)
        text += (k == 0 ? "" : k + 1 == elements.size() ? " and " : ", ") + label(elements[k]);
    return text;
}

}  // namespace

std::optional<std::string> townOutOfUseRefusal(const TownElements& elements, int element) {
    if (!isTank(element)) return std::nullopt;
    std::vector<int> draining;
    std::vector<int> drawing;
    for (int j = 0; j < kTownElementCount; ++j) {
        const TownElement& e = elements[static_cast<std::size_t>(j)];
        if (j == element || !e.Shown) continue;
        if (e.DrainTo == element) draining.push_back(j);
        const auto& linksOfElement = elements[static_cast<std::size_t>(element)].SupplyLinks;
        const bool supplied = std::find(linksOfElement.begin(), linksOfElement.end(), j) != linksOfElement.end();
        // A supply link counts from either end: the demand's first link names the tank, or the
        // tank's own list names the demand.
        if (isTownDemand(j) && (e.SupplyLinks[0] == element || supplied)) drawing.push_back(j);
    }
    if (draining.empty() && drawing.empty()) return std::nullopt;
    std::string why;
    if (!draining.empty()) why = listed(draining) + (draining.size() == 1 ? " drains" : " drain") + " into it";
    if (!drawing.empty())
        why += (why.empty() ? "" : " and ") + listed(drawing) + (drawing.size() == 1 ? " draws" : " draw") + " on it";
    return label(element) + " cannot be taken out of use while " + why + " - move those links first";
}

std::optional<std::string> townTankLoopRefusal(const TownElements& elements, int source, int target) {
    if (!isTank(source) || !isTank(target) || source == target) return std::nullopt;
    // A drain drawn again to its own target takes the link away.
    if (elements[static_cast<std::size_t>(source)].DrainTo == target) return std::nullopt;
    std::vector<int> round{source, target};
    // With 5 draining to 6 and 6 to 4, a drain from 4 to 5 gives the round 4, 5, 6, 4 and is
    // refused. A full loop of four tanks has five entries, so the size limit still finds it, while
    // it stops the walk in a loop that never meets the source, such as 5 to 6 to 5.
    for (int t = elements[static_cast<std::size_t>(target)].DrainTo; isTank(t) && round.size() <= 5;
         t = elements[static_cast<std::size_t>(t)].DrainTo) {
        round.push_back(t);
        if (t != source) continue;
        std::string tanks;
        for (std::size_t k = 0; k < round.size(); ++k) tanks += (k == 0 ? "" : " to ") + label(round[k]);
        return "No drain allowed from " + label(source) + " to " + label(target) +
               " - it would close a loop among the tanks (" + tanks + ")";
    }
    return std::nullopt;
}

}  // namespace hm::fe
