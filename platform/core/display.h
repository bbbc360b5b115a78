#pragma once
// Whether a window can be shown: decided before any Qt object exists.

namespace hm {

// False when QT_QPA_PLATFORM asks for the offscreen or minimal platform, or when neither
// DISPLAY nor WAYLAND_DISPLAY is set.
bool hasDisplay();

// The engine's one command-line switch, given by the front end that starts it: the engine
// shows no window and no message box, as without a display (its status line goes to
// standard output, its messages to standard error, which the front end shows), and ends
// with its run.
inline constexpr const char* kNoWindowsSwitch = "--no-windows";

}  // namespace hm
