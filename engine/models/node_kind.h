#pragma once
// The kind of a node: its kind code, which the node-set-up trace, the supply links and the
// result-unit rules use.

#include <array>
#include <cstdint>

#include "platform/core/node_layout.h"

namespace hm::engine {

// A kind code. Each kind names its own in its store (engine/kinds/<kind>_kind.h:
// <Kind>KindStore::kKind) and its row takes it from there, so no list here names the kinds and
// a new kind takes its code in its own files.
enum class NodeKind : std::int32_t {};

// Largest kind code, for tables indexed by kind.
inline constexpr std::int32_t kMaxNodeKindCode = 15;

// Codes below the highest in use that no kind takes: they stay unused (the water summary
// gives a node of such a code no row). A new kind takes the code above the highest in use.
inline constexpr std::array<std::int32_t, 4> kUnusedKindCodes{4, 8, 11, 12};

// The code of a number whose file holds a kind only the front end's pages open: it keeps its
// number and makes no node. No kind row has it (and it is never 0, the store's code), so every
// loop over node numbers passes it over.
inline constexpr NodeKind kNoNodeKind = static_cast<NodeKind>(-1);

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
    const hm::nodefile::head::ObservedKind* k = hm::nodefile::head::ObservedKindOf(kind);
    return k && k->combine == hm::nodefile::head::ObservedCombine::Summed;
}

}  // namespace hm::engine
