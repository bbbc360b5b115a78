#include "platform/qt/handler_guard.h"

#include <exception>
#include <string>

#include "platform/core/messages.h"

namespace hm {

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        showMessage(e.what());
    } catch (...) {
        // A thrown value that carries no text of its own: a short fixed text says at least
        // that something failed.
        showMessage("Unexpected error");
    }
    return false;
}

}  // namespace hm
