// hollowmere: the front end. It reads program_init.txt from the folder it is started in,
// shows its main window and runs until the main window closes. Arguments are not read.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include <QApplication>

#include "frontend/app/front_end.h"
#include "frontend/gui/main/main_window.h"
#include "platform/core/display.h"
#include "platform/core/messages.h"
#include "platform/qt/fonts.h"
#include "platform/qt/message_box.h"

namespace {

// Qt's offscreen and minimal platforms need no display; they are asked for by name.
bool windowlessPlatformAsked() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (!qpa) return false;
    std::string_view p(qpa);
    return p.starts_with("offscreen") || p.starts_with("minimal");
}

}  // namespace

int main(int argc, char** argv) {
    // Where messages go is decided before any Qt object exists: a modal box with a
    // display, standard error without one.
    const bool display = hm::hasDisplay();
    if (!display && !windowlessPlatformAsked()) {
        std::fprintf(stderr, "hollowmere: no display (set DISPLAY or WAYLAND_DISPLAY)\n");
        return 1;
    }
    QApplication app(argc, argv);
    // Qt has set the C library's locale from the environment; numbers in files use the
    // point whatever the user's locale, so the numeric part goes back to C.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("hollowmere-e");
    hm::installFontSubstitutions();
    std::unique_ptr<hm::QtMessageSink> boxes;
    if (display) {
        boxes = std::make_unique<hm::QtMessageSink>();
        hm::setMessageSink(boxes.get());
    }
    try {
        hm::fe::FrontEnd frontEnd;
        frontEnd.mainWindow().show();
        app.exec();
    } catch (const std::exception& e) {
        hm::showMessage(e.what());
    } catch (...) {
        hm::showMessage("");
    }
    hm::setMessageSink(nullptr);
    return 0;
}
