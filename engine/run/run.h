#pragma once
// One whole engine run, phase by phase, and the ways it can end.

#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/run/day_loop.h"

namespace hm::engine {

enum class RunEnd {
    Common,    // the run reached its common end; StatusText says how it went
    Abnormal,  // abnormal termination: exit code 3
};

// Runs the phases of one run on a context whose settings were read by ReadRunSettings, the
// days' records read from the project's series files.
RunEnd RunProject(RunContext& ctx);
// The same, the days' records read by `inputs` once the series files are aligned on the
// run's first day (SeriesDayInputs reads them from the files).
RunEnd RunProject(RunContext& ctx, DayInputs& inputs);

// The program's exit code: 3 after abnormal termination, 0 when the status says the run
// completed correctly, 1 for any other status.
int ExitCodeFor(const RunContext& ctx, RunEnd end);

}  // namespace hm::engine
