#pragma once
// The short warning sound of the numeric fields.

namespace hm {

// Sounds the desktop's bell; a desktop without one stays silent.
void beep();

}  // namespace hm
