/*
 * The Qt variable is tested first, so an offscreen request wins over a set display; an empty
 * display variable counts as unset.
 */
#include "platform/core/display.h"

#include <cstdlib>
#include <string_view>

namespace hm {

bool hasDisplay() {
    if (const char* qpa = std::getenv("QT_QPA_PLATFORM")) {
        std::string_view p(qpa);
        if (p.starts_with("offscreen") || p.starts_with("minimal")) return false;
    }
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace hm
