#pragma once
// One map from old to new node numbers, made for an insertion, a deletion or a change of
// number, and applied alike to every place the project stores a node number: link lines,
// power sources, hydro items and lines of power nodes, supply links and output presets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hm::fe {

class NodeNumberMap {
public:
    // A node inserted at p (1 to count): p and later move up one.
    static NodeNumberMap insertion(std::int32_t count, std::int32_t p);
    // Node k (1 to count) removed: later nodes move down one.
    static NodeNumberMap deletion(std::int32_t count, std::int32_t k);
    // Node o takes number n (both 1 to count); the nodes between move one place toward o.
    static NodeNumberMap move(std::int32_t count, std::int32_t o, std::int32_t n);

    std::int32_t oldCount() const { return static_cast<std::int32_t>(to_.size()) - 1; }
    bool isDeletion() const { return deletion_; }
    bool inRange(std::int32_t v) const { return v >= 1 && v <= oldCount(); }
    // The new number of old node v; 0 when v was removed. A number that names no node of
    // the old numbering is not mapped: `v` itself comes back.
    std::int32_t map(std::int32_t v) const { return inRange(v) ? to_[static_cast<std::size_t>(v)] : v; }
    bool removed(std::int32_t v) const { return inRange(v) && map(v) == 0; }
    // The old number of new node j.
    std::int32_t oldOf(std::int32_t j) const;

    // A drainage outlet: a removed node gives 9999; after a deletion any number that named
    // no node gives 9999 too.
    std::int32_t outlet(std::int32_t v) const;
    // A power source: a removed node gives 9999, numbers of no node stay.
    std::int32_t powerSource(std::int32_t v) const;
    // A hydro head or tail of a power node: a removed node gives 0.
    std::int32_t hydroNode(std::int32_t v) const;

private:
    std::vector<std::int32_t> to_;  // index 0 unused
    bool deletion_ = false;
};

// The energy source line of a power node's hydro source ("on01,hw3,tw5,...:") with its
// "hw" and "tw" items renumbered; an item naming a removed node gets 0 and the line's "on"
// item becomes "on00". Nothing when no item changes.
std::optional<std::string> renumberHydroLine(const std::string& line, const NodeNumberMap& map);

// An output preset line ("count,code,code,...", code = node * 100 + item) renumbered:
// codes of removed nodes are dropped, an emptied list becomes "1,101:". A line whose codes
// change is rewritten (fields 1 to 30, no final separator); nothing comes back when no code
// changes, so that line keeps its bytes.
std::optional<std::string> renumberPresetLine(const std::string& line, const NodeNumberMap& map);

}  // namespace hm::fe
