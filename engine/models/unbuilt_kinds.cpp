// The rows of the kinds whose models are not built yet: a node file may name them, and set-up
// then reports that the kind is not available. Each moves to its own <kind>_kind.cpp, with
// its phases filled, when its model is built.

#include "engine/driver/node_kinds.h"

namespace hm::engine {

const NodeKindRow kPowerKindRow{
    .Kind = NodeKind::Power,
    .Name = "power",
    .Keywords = {"power"},
    .TableLimit = 0,
    .Roles = kRoleNone,
};

}  // namespace hm::engine
