// The window module's calls (see status_window_module.h): the application, the status
// window and the Qt message boxes.

#include "engine/app/status_window_module.h"

#include <clocale>
#include <memory>

#include <QApplication>

#include "engine/app/status_window.h"
#include "platform/qt/message_box.h"

namespace hm::engine {

struct StatusWindowSession {
    StatusWindowSession(int* argc, char** argv) : App(*argc, argv) {
        // Qt has set the C library's locale from the environment; the run reads and writes
        // numbers with the point whatever the user's locale, so the numeric part goes back to C.
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setApplicationName("hmmain");
        Form = std::make_unique<EngineStatusWindow>();
    }
    QApplication App;
    hm::QtMessageSink Boxes;
    std::unique_ptr<EngineStatusWindow> Form;
};

namespace {

StatusWindowSession* open(int* argc, char** argv) { return std::make_unique<StatusWindowSession>(argc, argv).release(); }

hm::MessageSink* messageBoxes(StatusWindowSession* session) { return &session->Boxes; }

void place(StatusWindowSession* session, std::int32_t runMode) { session->Form->placeFor(runMode); }

void showStatus(StatusWindowSession* session, const char* text, std::size_t size, StatusColour colour) {
    session->Form->setStatus(std::string(text, size), colour);
    session->Form->show();
    QApplication::exec();
}

void close(StatusWindowSession* session) {
    // Ownership came back from the program: the window goes before the application.
    std::unique_ptr<StatusWindowSession> owned(session);
    owned->Form.reset();
}

constexpr StatusWindowModule kModule{open, messageBoxes, place, showStatus, close};

}  // namespace
}  // namespace hm::engine

extern "C" __attribute__((visibility("default"))) const hm::engine::StatusWindowModule* hm_status_window_module() {
    return &hm::engine::kModule;
}
