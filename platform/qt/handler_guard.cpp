#include "platform/qt/handler_guard.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/messages.h"

namespace hm {

namespace {

// Handlers run on the window thread only.
std::vector<HandlerWatcher*>& watchers() {
    static std::vector<HandlerWatcher*> list;
    return list;
}
int handlerDepth = 0;

// Each watcher registered when the call starts and still registered when its turn comes.
void tell(void (HandlerWatcher::*what)()) {
    const std::vector<HandlerWatcher*> now = watchers();
    for (HandlerWatcher* w : now)
        if (std::find(watchers().begin(), watchers().end(), w) != watchers().end()) (w->*what)();
}

// Tells the watchers of the outermost handler's start, and of its end when it goes.
class HandlerRun {
public:
    HandlerRun() {
        if (handlerDepth++ == 0)
            tell(&HandlerWatcher::handlerStarting);
    }
    ~HandlerRun() {
        if (--handlerDepth == 0)
            tell(&HandlerWatcher::handlerEnded);
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

}  // namespace

bool handlerRunning() { return handlerDepth > 0; }

HandlerWatcher::HandlerWatcher() { watchers().push_back(this); }

HandlerWatcher::~HandlerWatcher() { std::erase(watchers(), this); }

bool runGuarded(const std::function<void()>& handler) {
    const HandlerRun run;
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
