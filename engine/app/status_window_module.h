#pragma once
// The engine's window module: the status window and the message boxes live in a shared
// library (libhmmain2h_window.so, beside the engine program) that the program loads only when
// there is a display, so that a run without one loads no GUI library. The program looks up
// kStatusWindowEntry in the module, which gives the table of calls below. The module's code
// uses nothing of the engine library: the program runs the project itself and only asks the
// module to show what it must.

#include <cstddef>
#include <cstdint>

#include "engine/kinds/run_context.h"
#include "platform/core/messages.h"

namespace hm::engine {

// The window session: the application and the status window, made by Open.
struct StatusWindowSession;

struct StatusWindowModule {
    // Makes the application (over the program's argc and argv, which must outlive it) and the
    // status window, not yet shown.
    StatusWindowSession* (*Open)(int* argc, char** argv);
    // The sink that shows every message of the run in a modal box.
    hm::MessageSink* (*MessageBoxes)(StatusWindowSession* session);
    // Sizes and places the window for the run mode.
    void (*Place)(StatusWindowSession* session, std::int32_t runMode);
    // Shows the status line and the window, and returns when the window is closed.
    void (*ShowStatus)(StatusWindowSession* session, const char* text, std::size_t size, StatusColour colour);
    // Ends the window and the application.
    void (*Close)(StatusWindowSession* session);
};

inline constexpr const char* kStatusWindowEntry = "hm_status_window_module";
inline constexpr const char* kStatusWindowModuleFile = "libhmmain2h_window.so";
using StatusWindowEntry = const StatusWindowModule* (*)();

}  // namespace hm::engine
