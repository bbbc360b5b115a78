#pragma once
// The engine program's run without a display: no Qt object is made. The status line goes to
// standard output, messages to standard error, and the exit code tells how the run ended.

namespace hm::engine {

// Reads program_init.txt in the current folder, runs the project and returns the exit code.
int RunHeadless();

}  // namespace hm::engine
