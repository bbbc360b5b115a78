#pragma once
// The two ways a run stops before its common end, thrown by whatever part of the run meets
// the cause and caught at the top of the run.

#include <stdexcept>
#include <string>
#include <utility>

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

}  // namespace hm::engine
