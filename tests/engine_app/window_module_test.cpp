// The engine's window module as the program loads it: opened with dlopen, its entry gives the
// table of calls, and the calls make, place and end the status window. No QApplication exists
// before the module's Open makes one, as in the program.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QWidget>

#include "engine/app/status_window_module.h"

namespace {

QWidget* statusForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form1") return w;
    return nullptr;
}

}  // namespace

TEST(EngineWindowModule, LoadsAndDrivesTheStatusWindow) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    void* handle = dlopen(HM_WINDOW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto entry = reinterpret_cast<hm::engine::StatusWindowEntry>(dlsym(handle, hm::engine::kStatusWindowEntry));
    ASSERT_NE(entry, nullptr);
    const hm::engine::StatusWindowModule* module = entry();
    ASSERT_NE(module, nullptr);
    for (const void* call : {reinterpret_cast<const void*>(module->Open), reinterpret_cast<const void*>(module->MessageBoxes),
                             reinterpret_cast<const void*>(module->Place), reinterpret_cast<const void*>(module->ShowStatus),
                             reinterpret_cast<const void*>(module->Close)})
        EXPECT_NE(call, nullptr);

    int argc = 1;
    char name[] = "hmmain2h";
    char* argv[] = {name, nullptr};
    ASSERT_EQ(QApplication::instance(), nullptr);
    hm::engine::StatusWindowSession* session = module->Open(&argc, argv);
    ASSERT_NE(session, nullptr);
    EXPECT_NE(QApplication::instance(), nullptr);
    EXPECT_NE(module->MessageBoxes(session), nullptr);
    QWidget* form = statusForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(482, 168));
    module->Place(session, 1);  // a multiple run's window is a small square in the corner
    EXPECT_EQ(form->size(), QSize(20, 20));
    module->Close(session);
    EXPECT_EQ(QApplication::instance(), nullptr);
}

// The program itself needs no Qt library: a run without a display loads none.
TEST(EngineWindowModule, ProgramNeedsNoQtLibrary) {
    std::string command = std::string("readelf -d '") + HM_ENGINE_PATH + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> chunk{};
    for (size_t n; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) out.append(chunk.data(), n);
    ASSERT_EQ(pclose(pipe), 0) << "readelf could not read the program";
    EXPECT_NE(out.find("NEEDED"), std::string::npos);
    EXPECT_EQ(out.find("libQt"), std::string::npos) << out;
}
