#pragma once
// One whole engine run, phase by phase, and the ways it can end.

#include <stdexcept>
#include <string>

#include "engine/driver/run_context.h"

namespace hm::engine {

// Ends the process at once after its message was shown (a missing features.txt, a missing
// rainfall station file, a refused time step word). The run catches it at the top, closes
// every open file so that nothing written is lost, and the program exits with code 3.
class AbnormalTermination : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure that stops the run part-way (a missing node file, a strict conversion that
// fails): its message is shown and the status line says what failed.
class RunFailure : public std::runtime_error {
public:
    RunFailure(const std::string& message, std::string status)
        : std::runtime_error(message), status_(std::move(status)) {}
    const std::string& status() const { return status_; }

private:
    std::string status_;
};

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
