#pragma once
// One whole engine run, phase by phase, and the ways it can end.

#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"

namespace hm::engine {

enum class RunEnd {
    Common,    // the run reached its common end; StatusText says how it went
    Abnormal,  // abnormal termination: exit code 3
};

// Runs the phases of one run on a context whose settings were read by ReadRunSettings.
RunEnd RunProject(RunContext& ctx);

// The program's exit code: 3 after abnormal termination, 0 when the status says the run
// completed correctly, 1 for any other status.
int ExitCodeFor(const RunContext& ctx, RunEnd end);

}  // namespace hm::engine
