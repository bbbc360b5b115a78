// The Qt layer: starting programs of the program folder and the handler guard.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <stdexcept>

#include "platform/core/messages.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

// Runs the Qt platform layer against a message sink that records texts instead of showing them.
// One group of tests starts small shell scripts from a temporary folder and checks the result, the
// name lookup and the refusals. The last test throws inside button handlers and checks that a
// message comes out and later handlers still run. writeScript sets the execute permission, so a
// script written with writeFile alone is one that cannot be started.
std::filesystem::path writeScript(const std::filesystem::path& path, const std::string& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(FrontendStartProgram, WaitReturnsOnlyWhenTheChildHasEnded) {
    TempDir dir;
    // The child writes its file after its own pause; waiting means the file is complete
    // when startProgram returns. A non-zero exit code is not looked at.
    writeScript(dir / "child", "sleep 0.2; echo done > \"$(dirname \"$0\")/out.txt\"; exit 3");
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped(sink);
    EXPECT_TRUE(hm::startProgram(dir.path(), "child", hm::StartMode::Wait));
    EXPECT_EQ(readFile(dir / "out.txt"), "done\n");
    EXPECT_TRUE(sink.texts.empty());
}

TEST(FrontendStartProgram, FindsWindowsNamesHere) {
    TempDir dir;
    writeScript(dir / "runcompare", "exit 0");
    EXPECT_EQ(hm::programPath(dir.path(), "RunCompare.exe"), dir / "runcompare");
    EXPECT_EQ(hm::programPath(dir.path(), "runcompare"), dir / "runcompare");
}

TEST(FrontendStartProgram, ProgramsThatCannotStartAreReported) {
    TempDir dir;
    writeFile(dir / "notexec", "#!/bin/sh\nexit 0\n");  // no execute permission
    std::filesystem::create_directories(dir / "sub");
    writeScript(dir / "sub" / "inner", "exit 0");
    // "sub/inner" exists and may be executed, so its refusal shows that a name leading into
    // another folder is not accepted. "sub" is a folder, not a program.
    for (const char* name : {"missing", "notexec", "sub/inner", "../child", "", "sub"}) {
        SCOPED_TRACE(name);
        // A new sink for each name, so the count of one below belongs to this name alone.
        hm::RecordingMessageSink sink;
        hm::ScopedMessageSink scoped(sink);
        EXPECT_FALSE(hm::startProgram(dir.path(), name, hm::StartMode::Wait));
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_EQ(sink.texts[0].rfind("Cant start - ", 0), 0u);
    }
}

TEST(FrontendHandlerGuard, ReportsTheExceptionAndGoesOn) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped(sink);
    QPushButton button("b");
    int after = 0;
    hm::connectGuarded(&button, &QPushButton::clicked, &button,
                       [] { throw std::runtime_error("'x' is not a valid integer value"); });
    hm::connectGuarded(&button, &QPushButton::clicked, &button, [&after] { ++after; });
    button.click();
    // The second click proves that the throwing handler stays connected: two clicks give two
    // messages and after is 2.
    button.click();
    EXPECT_EQ(after, 2);
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[0], "'x' is not a valid integer value");
    // An int is not a std::exception and has no what(), yet it must be caught, reported as the
    // third message and turned into false.
    EXPECT_FALSE(hm::runGuarded([] { throw 42; }));
    EXPECT_EQ(sink.texts.size(), 3u);
}

}  // namespace
}  // namespace hmtest
