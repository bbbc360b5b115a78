#pragma once
// The kinds of node a project is built from. The values are the kind codes that the
// node-set-up trace, the supply links and the result-unit rules use.

#include <array>
#include <cstdint>

namespace hm::engine {

enum class NodeKind : std::int32_t {
    Store = 0,
    Aquifer = 1,
    Wetland = 2,
    Catchment = 3,
    Industry = 5,
    Treatment = 6,
    Diversion = 7,
    Junction = 9,
    Town = 10,
    Power = 13,
};

// Largest kind code, for tables indexed by kind.
inline constexpr std::int32_t kMaxNodeKindCode = 15;

// Codes below the highest in use that no kind takes: they stay unused (the water summary
// gives a node of such a code no row). A new kind takes the code above the highest in use.
inline constexpr std::array<std::int32_t, 4> kUnusedKindCodes{4, 8, 11, 12};

inline constexpr std::int32_t KindCode(NodeKind kind) { return static_cast<std::int32_t>(kind); }

// The quantity a node's observed-data file holds: the second number of the node file's
// line 17, which the calibration compares with the node's modelled value.
enum ObservedKind : std::int32_t {
    kObservedFlow = 1,
    kObservedVolume = 2,
    kObservedDepth = 3,
    kObservedSalinity = 4,
    kObservedNothing = 5,
    kObservedEnergy = 6,
    kObservedStoredEnergy = 7,
};

// Flows and energies are amounts: a calibration series sums their records over the day,
// month and year. Every other observed kind is a state, sampled.
inline constexpr bool IsSummedObservedKind(std::int32_t kind) {
    return kind == kObservedFlow || kind == kObservedEnergy;
}

}  // namespace hm::engine
