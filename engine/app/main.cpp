// hmmain2h: reads the project named by program_init.txt in the current folder, runs it and
// writes the result files into the project folder. Without a display it prints its final
// status line and exits; with one it shows its status window.

#include <filesystem>

#include <QApplication>

#include "engine/app/headless.h"
#include "engine/app/status_window.h"
#include "engine/driver/run.h"
#include "engine/driver/settings.h"
#include "platform/core/display.h"
#include "platform/qt/message_box.h"

namespace {

int runWithWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("hmmain");
    hm::QtMessageSink sink;
    hm::ScopedMessageSink scoped(sink);

    hm::engine::RunContext ctx;
    ctx.CurrentFolder = std::filesystem::current_path();
    EngineStatusWindow form;
    hm::engine::ReadRunSettings(ctx);
    form.placeFor(ctx.Settings.RunMode);
    hm::engine::RunEnd end = hm::engine::RunProject(ctx);
    int code = hm::engine::ExitCodeFor(ctx, end);
    if (end == hm::engine::RunEnd::Abnormal) return code;
    if (ctx.Settings.RunMode == 1 || ctx.Settings.RunMode == 2) return code;
    form.setStatus(ctx.StatusText, ctx.Colour);
    form.show();
    app.exec();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Arguments are not looked at; the decision whether a window can be shown comes before
    // any Qt object exists.
    if (!hm::hasDisplay()) return hm::engine::RunHeadless();
    return runWithWindow(argc, argv);
}
