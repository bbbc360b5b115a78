#pragma once
// The result series the user selected in projectmeta.txt, and the one series compared
// with observed data.

#include <cstdint>
#include <string>

#include "engine/kinds/run_context.h"

namespace hm::engine {

// The series line is read as the front end reads it (platform/core/observed_data.h).
using hm::ParseOutputSeriesLine;

// Picks the list line by PresetSelector, reads it, accepts the first item-39 series whose
// node has an observed-data file as the calibration series (with the messages for the
// others), drops series of nodes that are not in the project (with a message) and removes
// every entry whose item is 0. Series listed beyond the 30 a run holds are named in a
// message and the run goes on with 30.
void SelectOutputSeries(RunContext& ctx);

}  // namespace hm::engine
