#pragma once
// A guard around event handlers: an exception that leaves a handler is reported in a
// message box and the program goes on instead of ending: one failed action must not close
// the windows and lose the engineer's unsaved work.

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace hm {

// Told when the outermost guarded handler starts and when it has ended (a handler run
// from inside another is part of it). A watcher registers itself for its lifetime.
class HandlerWatcher {
public:
    HandlerWatcher();
    virtual ~HandlerWatcher();
    HandlerWatcher(const HandlerWatcher&) = delete;
    HandlerWatcher& operator=(const HandlerWatcher&) = delete;
    virtual void handlerStarting() = 0;
    virtual void handlerEnded() = 0;
};

// True while a guarded handler runs.
bool handlerRunning();

// Runs the handler; an exception it throws is shown through hm::showMessage (its text, or
// a fixed text for a thrown value that is no std::exception). Returns false when one was
// caught.
bool runGuarded(const std::function<void()>& handler);

// Connects a signal to a handler that runs under runGuarded. A handler that takes the
// signal's arguments gets them; one that takes none is called without.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [h = std::move(handler)](auto&&... args) {
        if constexpr (sizeof...(args) > 0 && std::is_invocable_v<const Handler&, decltype(args)...>)
            runGuarded([&] { h(args...); });
        else
            runGuarded(h);
    });
}

}  // namespace hm
