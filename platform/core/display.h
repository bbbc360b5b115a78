#pragma once
// Whether a window can be shown: decided before any Qt object exists.

namespace hm {

// False when QT_QPA_PLATFORM asks for the offscreen or minimal platform, or when neither
// DISPLAY nor WAYLAND_DISPLAY is set.
bool hasDisplay();

}  // namespace hm
