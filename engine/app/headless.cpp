/*
 * Carries one RunContext through reading the settings, running the project and choosing the exit
 * code, printing the status text only for a Common end.
 */
#include "engine/app/headless.h"

#include <cstdio>
#include <filesystem>

#include "engine/kinds/settings.h"
#include "engine/run/run.h"

namespace hm::engine {

int RunHeadless() {
    RunContext ctx;
    ctx.CurrentFolder = std::filesystem::current_path();
    ReadRunSettings(ctx);
    RunEnd end = RunProject(ctx);
    if (end == RunEnd::Common) std::printf("%s\n", ctx.StatusText.c_str());
    std::fflush(stdout);
    return ExitCodeFor(ctx, end);
}

}  // namespace hm::engine
