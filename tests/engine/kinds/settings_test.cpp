/*
 * Writes small settings files into a temporary folder, reads them with ReadRunSettings and
 * compares the run context and the messages with what is expected. The fixture holds a valid set
 * of project lines; a test replaces or cuts lines first and then calls run(), which writes both
 * files and reads them. Results come back through the context's Settings, SettingsFailed and
 * StatusText, and through a recording sink that catches the messages.
 */
#include <gtest/gtest.h>

#include "engine/kinds/run_context.h"
#include "engine/kinds/settings.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

using namespace hm::engine;

namespace {

// A project folder with a program_init.txt pointing at it and a projectmeta.txt made of
// the default lines with some lines replaced.
struct SettingsFixture {
    hmtest::TempDir dir;
    hm::RecordingMessageSink messages;
    // Declared after messages because members are built in order and destroyed in reverse: the
    // sink exists before this takes it and outlives it.
    hm::ScopedMessageSink scoped{messages};
    RunContext ctx;

    // The index is the file's line number counted from 0, so meta[7] is the period and meta[14]
    // the quality codes. Inserting an entry would shift the indexes the tests use.
    std::vector<std::string> meta{"P", "", "", "", "", "0000000000000000000000000000000000",
                                  "0", "011990071995020", "1", "1", "0", "0", "1", "1",
                                  "1,2,3,4,5:", "1", "1,101:", "1,101:", "1,101:", "1,101:",
                                  "1,101:"};

    void run() {
        hmtest::writeLines(dir / "program_init.txt",
                           {dir.path().string(), dir.path().string(), dir.path().string() + "/rain", "proj"});
        hmtest::writeLines(dir / "proj" / "projectmeta.txt", meta);
        // Must be set before the read, since program_init.txt is looked for in this folder.
        ctx.CurrentFolder = dir.path();
        ReadRunSettings(ctx);
    }
};

}  // namespace

TEST(Settings, RunPeriodAndFolders) {
    SettingsFixture f;
    f.run();
    const RunSettings& s = f.ctx.Settings;
    EXPECT_FALSE(f.ctx.SettingsFailed);
    EXPECT_EQ(f.ctx.ProjectFolder, (f.dir / "proj").string());
    EXPECT_EQ(f.ctx.RainFolder, f.dir.path().string() + "/rain");
    EXPECT_EQ(s.RunDate, (Date{1, 1, 1990}));
    EXPECT_EQ(s.AssessmentMonth, 7);
    EXPECT_EQ(s.AssessmentYear, 1995);
    EXPECT_EQ(s.EndYear, 2015);
    EXPECT_EQ(s.RunStartDayNumber, DateToDayNumber(1, 1, 1990));
    EXPECT_EQ(s.AssessmentStartDayNumber, DateToDayNumber(1, 7, 1995));
    EXPECT_EQ(s.EndDayNumber, DateToDayNumber(1, 7, 2015));
    EXPECT_EQ(s.RunDayLimit, DateToDayNumber(1, 7, 2015) - DateToDayNumber(1, 1, 1990) + 5);
    EXPECT_TRUE(f.messages.texts.empty());
}

TEST(Settings, TimeStepClampsAndHourlyYear) {
    struct Case {
        const char* line8;
        const char* line9;
        const char* line11;
        std::int32_t steps;
        std::int32_t subSteps;
        bool hourlyOn;
    };
    const Case cases[] = {
        {"0", "1", "0", 1, 1, false},     {"25", "1", "1", 1, 1, false},
        {"24", "1", "2022", 24, 24, true}, {"24", "0", "0", 24, 24, false},
        {"1", "0", "0", 1, 1, false},     {"1", "24", "0", 1, 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line8) + "/" + c.line9);
        SettingsFixture f;
        f.meta[8] = c.line8;
        f.meta[9] = c.line9;
        f.meta[11] = c.line11;
        f.run();
        EXPECT_FALSE(f.ctx.SettingsFailed);
        EXPECT_EQ(f.ctx.Settings.StepsPerDay, c.steps);
        EXPECT_EQ(f.ctx.Settings.SubSteps, c.subSteps);
        EXPECT_EQ(f.ctx.Settings.HourlyOn, c.hourlyOn);
    }
}

TEST(Settings, BadQualityCodesAndPresetSelector) {
    struct Case {
        const char* line14;
        std::array<std::int32_t, 5> codes;
    };
    // Codes may be split by commas, semicolons, slashes or spaces, and the closing colon may be
    // absent. Unfilled places stay 0, and a sixth or later code is dropped.
    const Case cases[] = {
        {"1,2,3,4,5:", {1, 2, 3, 4, 5}},
        {"7;8", {7, 8, 0, 0, 0}},
        {"1,2,3,4,5,6,7:", {1, 2, 3, 4, 5}},
        {"  9 / 10 :", {9, 10, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line14);
        SettingsFixture f;
        f.meta[14] = c.line14;
        // Differs from the default 1, so the check shows the line was really read.
        f.meta[15] = "3";
        f.run();
        EXPECT_FALSE(f.ctx.SettingsFailed);
        EXPECT_EQ(f.ctx.Settings.BadQualityCodes, c.codes);
        EXPECT_EQ(f.ctx.Settings.PresetSelector, 3);
    }
}

TEST(Settings, FailuresStopTheRunWithAMessage) {
    struct Case {
        std::size_t line;
        const char* text;  // nullptr: the file ends before this line
    };
    // Unlike 0 or 25, a step count of 1.5 or -3 stops the run, as do trailing text, an empty code
    // and a period that is short or holds a letter.
    const Case cases[] = {
        {10, "single"},  {8, "1.5"},   {7, "0119900719"},  {7, "01199007199502x"},
        {14, "1,,3:"},   {14, ""},     {8, "-3"},          {9, "48"},
        {15, nullptr},   {6, "0 x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": " + (c.text ? c.text : "(missing)"));
        SettingsFixture f;
        if (c.text)
            f.meta[c.line] = c.text;
        else
            f.meta.resize(c.line);
        f.run();
        EXPECT_TRUE(f.ctx.SettingsFailed);
        // One bad line gives exactly one message, not a series.
        EXPECT_EQ(f.messages.texts.size(), 1u);
        EXPECT_NE(f.ctx.StatusText.find("Cannot read the project settings"), std::string::npos);
    }
}

TEST(Settings, MissingFiles) {
    {
        SCOPED_TRACE("no program_init.txt");
        hmtest::TempDir dir;
        hm::RecordingMessageSink messages;
        hm::ScopedMessageSink scoped(messages);
        RunContext ctx;
        ctx.CurrentFolder = dir.path();
        ReadRunSettings(ctx);
        EXPECT_TRUE(ctx.ProjectFolder.empty());
        EXPECT_FALSE(ctx.SettingsFailed);  // the run goes on and ends at features.txt
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("program_init.txt"), std::string::npos);
    }
    {
        SCOPED_TRACE("no projectmeta.txt");
        SettingsFixture f;
        // Written by hand because run() would also create projectmeta.txt; the folder named here
        // holds none.
        hmtest::writeLines(f.dir / "program_init.txt",
                           {f.dir.path().string(), f.dir.path().string(), "", "noproject"});
        f.ctx.CurrentFolder = f.dir.path();
        ReadRunSettings(f.ctx);
        EXPECT_TRUE(f.ctx.SettingsFailed);
        ASSERT_EQ(f.messages.texts.size(), 1u);
        EXPECT_NE(f.messages.texts[0].find("projectmeta.txt"), std::string::npos);
    }
}
