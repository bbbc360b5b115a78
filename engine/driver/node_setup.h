#pragma once
// features.txt and the creation of every node through its kind's reader.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/driver/run_context.h"

namespace hm::engine {

// The kind codes of the node tables.
enum KindCodes : std::int32_t {
    kStore = 0,
    kAquifer = 1,
    kWetland = 2,
    kCatchment = 3,
    kIndustry = 5,
    kTreatment = 6,
    kDiversion = 7,
    kJunction = 9,
    kTown = 10,
    kPower = 13,
};

// The kind code of a node file's kind keyword (line 5, the whole line, exact case), or
// nothing when the keyword is none of the eighteen known ones.
std::optional<std::int32_t> KindCodeForKeyword(const std::string& keyword);

// Reads features.txt and builds every node. Ends the process (AbnormalTermination) when
// features.txt is missing; throws RunFailure when a node file is missing or cannot be read.
void SetUpNodes(RunContext& ctx);

}  // namespace hm::engine
