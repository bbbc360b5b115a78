// hmmain2h: reads the project named by program_init.txt in the current folder, runs it and
// writes the result files into the project folder. Without a display, or when the front end
// starts it with its switch (platform/core/display.h), it prints its final status line and
// exits; with one it shows its status window, which comes with the message
// boxes from the window module loaded only then (status_window_module.h).

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/headless.h"
#include "engine/app/status_window_module.h"
#include "engine/kinds/settings.h"
#include "engine/run/run.h"
#include "platform/core/display.h"

namespace {

using hm::engine::StatusWindowModule;
using hm::engine::StatusWindowSession;

// The window module beside the program, or nullptr with the reason in `problem`. The module
// stays loaded until the program ends: the GUI libraries it brings are not made to be
// unloaded.
const StatusWindowModule* loadWindowModule(std::string& problem) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        problem = "the program's own folder is not known";
        return nullptr;
    }
    const std::filesystem::path module = self.parent_path() / hm::engine::kStatusWindowModuleFile;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        problem = why ? why : module.string();
        return nullptr;
    }
    auto entry = reinterpret_cast<hm::engine::StatusWindowEntry>(dlsym(handle, hm::engine::kStatusWindowEntry));
    if (!entry) {
        problem = module.string() + " has no " + hm::engine::kStatusWindowEntry;
        return nullptr;
    }
    return entry();
}

int runWithWindow(const StatusWindowModule& module, int& argc, char** argv) {
    std::unique_ptr<StatusWindowSession, void (*)(StatusWindowSession*)> session(module.Open(&argc, argv),
                                                                                 module.Close);
    hm::ScopedMessageSink scoped(*module.MessageBoxes(session.get()));

    hm::engine::RunContext ctx;
    ctx.CurrentFolder = std::filesystem::current_path();
    hm::engine::ReadRunSettings(ctx);
    module.Place(session.get(), ctx.Settings.RunMode);
    hm::engine::RunEnd end = hm::engine::RunProject(ctx);
    int code = hm::engine::ExitCodeFor(ctx, end);
    if (end == hm::engine::RunEnd::Abnormal) return code;
    if (ctx.Settings.RunMode == 1 || ctx.Settings.RunMode == 2) return code;
    module.ShowStatus(session.get(), ctx.StatusText.data(), ctx.StatusText.size(), ctx.Colour);
    return code;
}

// True when the only argument is the switch the front end gives; any other argument is
// not looked at.
bool startedWithoutWindows(int argc, char** argv) {
    return argc == 2 && std::string_view(argv[1]) == hm::kNoWindowsSwitch;
}

}  // namespace

int main(int argc, char** argv) {
    // The decision whether a window can be shown comes before any GUI library is loaded.
    if (!hm::hasDisplay() || startedWithoutWindows(argc, argv)) return hm::engine::RunHeadless();
    std::string problem;
    const StatusWindowModule* module = loadWindowModule(problem);
    if (!module) {
        std::fprintf(stderr, "The status window cannot be shown (%s); the run goes on without it\n",
                     problem.c_str());
        return hm::engine::RunHeadless();
    }
    return runWithWindow(*module, argc, argv);
}
