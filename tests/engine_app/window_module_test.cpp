// The engine's window module as the program loads it: opened with dlopen, its entry gives the
// table of calls, and the calls make, place and end the status window. No QApplication exists
// before the module's Open makes one, as in the program. With the application made, the
// engine library runs the example in-process under a comma-decimal locale.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "tests/support/build_paths.h"
#include "engine/app/status_window_module.h"
#include "engine/kinds/settings.h"
#include "engine/run/run.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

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

namespace {

namespace fs = std::filesystem;

// Lays out a run folder whose program_init.txt names a fresh copy of the example.
fs::path layOutExampleRun(const fs::path& run) {
    fs::remove_all(run);
    fs::create_directories(run / "data");
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", run / "data" / "example", fs::copy_options::recursive);
    hmtest::writeLines(run / "program_init.txt",
                       {run.string(), (run / "data").string(), (run / "data").string(), "example"});
    return run / "data" / "example";
}

}  // namespace

// Under a comma-decimal locale, with the application the module makes as the program does with a
// display, the engine runs the example in-process and writes every file byte for byte as the
// program does in the C locale.
TEST(EngineWindowModule, RunsTheExampleUnderACommaLocaleAsInTheCLocale) {
    hmtest::TempDir dir;
    const fs::path run = dir / "run";
    fs::path project = layOutExampleRun(run);
    const hmtest::ProcessResult reference =
        hmtest::runProgram(HM_ENGINE_PATH, run, {"QT_QPA_PLATFORM=offscreen", "LC_ALL=C"}, 120);
    ASSERT_EQ(reference.exitCode, 0) << reference.out << reference.err;
    const auto expected = hmtest::folderFiles(project);
    project = layOutExampleRun(run);

    ASSERT_TRUE(hmtest::useCommaLocale()) << hmtest::kCommaLocale << " is not available (scripts/setup installs it)";
    ASSERT_EQ(hmtest::decimalMark(), ",");
    struct Restore {
        ~Restore() { hmtest::useCLocale(); }
    } restore;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    void* handle = dlopen(HM_WINDOW_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto entry = reinterpret_cast<hm::engine::StatusWindowEntry>(dlsym(handle, hm::engine::kStatusWindowEntry));
    ASSERT_NE(entry, nullptr);
    const hm::engine::StatusWindowModule* module = entry();
    int argc = 1;
    char name[] = "hmmain2h";
    char* argv[] = {name, nullptr};
    hm::engine::StatusWindowSession* session = module->Open(&argc, argv);
    ASSERT_NE(session, nullptr);
    // The application took the user's locale from the environment; the module put the
    // numeric part back to C.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), hmtest::kCommaLocale);
    EXPECT_EQ(hmtest::decimalMark(), ".");
    // The run's own conversions do not lean on that: it runs with the comma in force.
    ASSERT_NE(std::setlocale(LC_NUMERIC, hmtest::kCommaLocale), nullptr);
    ASSERT_EQ(hmtest::decimalMark(), ",");

    hm::RecordingMessageSink messages;
    {
        hm::ScopedMessageSink scoped(messages);
        hm::engine::RunContext ctx;
        ctx.CurrentFolder = run;
        hm::engine::ReadRunSettings(ctx);
        module->Place(session, ctx.Settings.RunMode);
        const hm::engine::RunEnd end = hm::engine::RunProject(ctx);
        EXPECT_EQ(hm::engine::ExitCodeFor(ctx, end), 0) << ctx.StatusText;
        EXPECT_EQ(ctx.StatusText + "\n", reference.out);
    }
    module->Close(session);
    EXPECT_EQ(messages.texts, std::vector<std::string>{});

    const auto written = hmtest::folderFiles(project);
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].first, expected[i].first);
        EXPECT_TRUE(written[i].second == expected[i].second) << written[i].first << " differs from the C locale's";
    }
}
