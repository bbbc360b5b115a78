#pragma once
// features.txt and the creation of every node through its kind's reader.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/kinds/run_context.h"

namespace hm::engine {

// The kind of node a node file's kind keyword (line 5, the whole line, exact case) names,
// or nothing when the keyword names none of the kinds.
std::optional<NodeKind> NodeKindForKeyword(const std::string& keyword);

// Reads features.txt and builds every node. Ends the process (AbnormalTermination) when
// features.txt is missing; throws RunFailure when a node file is missing or cannot be read.
void SetUpNodes(RunContext& ctx);

}  // namespace hm::engine
