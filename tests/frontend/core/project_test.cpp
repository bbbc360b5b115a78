// The project model without windows: its setters save whole files and signal what changed,
// and a save that fails changes nothing.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <vector>

#include "frontend/core/project.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

namespace hmtest {
namespace {

// Each test runs the project model on its own temporary tree: a program directory holding
// program_init.txt and a data directory holding a copy of the fixture project, "Lakeside". Qt
// signal spies count what the model emits, the recording sink collects its messages, and the files
// are read back from disk to compare with memory. SetUp must have loaded the program's init file
// before a test opens a project by name and path.
class FrontendProjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        program_ = dir_ / "program";
        data_ = dir_ / "data";
        std::filesystem::create_directories(program_);
        copyFixture("frontend/open_project", data_ / "Lakeside");
        writeLines(program_ / "program_init.txt", {program_.string(), data_.string(), data_.string(), "none"});
        // loadProgramInit is given no path, so the init file is written and its directory made
        // current before the call.
        std::filesystem::current_path(program_);
        ASSERT_TRUE(project_.loadProgramInit());
    }
    // The working directory belongs to the whole process, so it is put back for later tests. gtest
    // calls this even when the assertion in SetUp fails.
    void TearDown() override { std::filesystem::current_path(saved_); }

    // Members are destroyed in reverse order, so the directory outlives the project, and the sink
    // outlives the scope that refers to it.
    TempDir dir_;
    std::filesystem::path program_, data_;
    hm::RecordingMessageSink messages_;
    hm::ScopedMessageSink scoped_{messages_};
    hm::fe::Project project_;

private:
    std::filesystem::path saved_;
};

TEST_F(FrontendProjectModel, OpeningSignalsOnceAndSettersSaveWholeFiles) {
    QSignalSpy opened(&project_, &hm::fe::Project::opened);
    QSignalSpy settings(&project_, &hm::fe::Project::settingsChanged);
    QSignalSpy features(&project_, &hm::fe::Project::featuresChanged);
    QSignalSpy links(&project_, &hm::fe::Project::supplyLinksChanged);
    const std::filesystem::path lake = data_ / "Lakeside";
    ASSERT_TRUE(project_.open("Lakeside", lake.string()));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(project_.nodeCount(), 2);
    EXPECT_EQ(project_.settings().at(9), "24");  // kept in memory until a save

    ASSERT_TRUE(project_.setSettingsLines(3, {"north.rai", "north.evp"}));
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(0).toInt(), 3);
    EXPECT_EQ(settings.at(0).at(1).toInt(), 2);
    hm::TextLines saved;
    ASSERT_TRUE(saved.load(lake / "projectmeta.txt"));
    EXPECT_EQ(saved.lines(), project_.settings().lines());
    EXPECT_EQ(saved.at(3), "north.rai");

    hm::TextLines list({"1", "dam_lake.txt"});
    ASSERT_TRUE(project_.setFeatures(list));
    EXPECT_EQ(features.count(), 1);
    // Every saved line ends in CR LF, the last one included.
    EXPECT_EQ(readFile(lake / "features.txt"), "1\r\ndam_lake.txt\r\n");
    ASSERT_TRUE(project_.setSupplyLinks(hm::TextLines({"1", "2,1,1,1.00:"})));
    EXPECT_EQ(links.count(), 1);
    EXPECT_EQ(readFile(lake / "source.txt"), "1\r\n2,1,1,1.00:\r\n");

    // A line the file does not have, or a save that fails: reported, nothing changes.
    EXPECT_FALSE(project_.setSettingsLines(40, {"x"}));
    // With its directory gone the file cannot be written, whatever rights the tests run with.
    std::filesystem::remove_all(lake);
    // A copy taken before the failing call; a reference would only compare the lines with
    // themselves.
    const std::vector<std::string> before = project_.settings().lines();
    EXPECT_FALSE(project_.setSettingsLines(0, {"renamed"}));
    EXPECT_EQ(project_.settings().lines(), before);
    EXPECT_EQ(settings.count(), 1);
    ASSERT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(messages_.texts[1].rfind("Cant save - ", 0), 0u);
}

TEST_F(FrontendProjectModel, ARefusedOpeningKeepsTheOpenProject) {
    ASSERT_TRUE(project_.open("Lakeside", (data_ / "Lakeside").string()));
    copyFixture("frontend/open_project", data_ / "Broken");
    std::filesystem::remove(data_ / "Broken" / "dam_lake.txt");
    // Attached after Lakeside has opened, so it counts only the refused opening.
    QSignalSpy opened(&project_, &hm::fe::Project::opened);
    EXPECT_FALSE(project_.open("Broken", (data_ / "Broken").string()));
    EXPECT_EQ(opened.count(), 0);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("Cant open - "), std::string::npos) << messages_.texts[0];
    EXPECT_NE(messages_.texts[0].find("dam_lake.txt"), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(project_.name(), "Lakeside");
    EXPECT_EQ(project_.nodeCount(), 2);
    EXPECT_EQ(project_.nodeTable()[2]->FileName, "dam_lake.txt");
}

// The choices one window shows and others read: each setter signals only a real change,
// and opening a project keeps them (they are the session's).
TEST_F(FrontendProjectModel, WindowChoicesSignalChangesAndOutliveOpening) {
    QSignalSpy changed(&project_, &hm::fe::Project::windowChoicesChanged);
    struct Case {
        const char* what;
        std::function<void()> set;
        int emitted;  // windowChoicesChanged emitted in all, after the step
    };
    // The steps share one project and the counts are running totals, so their order matters: a
    // repeated value leaves the total at 1 or 3, and unlocking counts because an earlier step
    // locked.
    const std::vector<Case> cases = {
        {"hourly on", [&] { project_.setHourlyModels(true); }, 1},
        {"hourly again", [&] { project_.setHourlyModels(true); }, 1},
        {"locked on", [&] { project_.setLayoutLocked(true); }, 2},
        {"rain file", [&] { project_.setDefaultRainFile("north.rai"); }, 3},
        {"same rain file", [&] { project_.setDefaultRainFile("north.rai"); }, 3},
        {"set B on", [&] { project_.setSaveLastRunAsSetB(true); }, 4},
        {"locked off", [&] { project_.setLayoutLocked(false); }, 5},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(changed.count(), c.emitted) << c.what;
    }
    ASSERT_TRUE(project_.open("Lakeside", (data_ / "Lakeside").string()));
    EXPECT_TRUE(project_.hourlyModels());
    EXPECT_FALSE(project_.layoutLocked());
    EXPECT_EQ(project_.defaultRainFile(), "north.rai");
    EXPECT_TRUE(project_.saveLastRunAsSetB());
    // Still the total of the last step: opening the project emitted no further change.
    EXPECT_EQ(changed.count(), 5);
}

}  // namespace
}  // namespace hmtest
