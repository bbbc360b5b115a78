// Calibration set-up and the runoff parameter set bar without their windows: parameter
// names, default ranges, the list files, and a set line shown and written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/gui/output/calibration_setup.h"
#include "frontend/gui/output/runoff_set_bar.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

namespace hmtest {
namespace {

using namespace hm::fe;

hm::TextLines catchFile(const std::vector<std::string>& sets, int count = 20) {
    hm::TextLines l({std::to_string(count)});
    for (int s = 0; s < count; ++s)
        l.add(static_cast<std::size_t>(s) < sets.size() ? sets[static_cast<std::size_t>(s)]
                                                        : "1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,x.txt:");
    return l;
}

TEST(FrontendCalibrationSetup, NamesLabelsAndDefaultRanges) {
    CatchSetTable t;
    LoadCatchSetTable(catchFile({"2,0.8,0,0,0,0,0,0,0,0.8:", "7,-2,1:", "99,1,2,3,4,5:"}), t);
    struct Case {
        int set, parameter;
        const char* description;  // nullptr: the caption stays
        const char* model;        // nullptr: the label stays
        const char* current, *minimum, *maximum;
    };
    const Case cases[] = {
        {1, 9, "none", "model - simhyd", "0.80000", "0.40000", "1.20000"},
        {1, 1, "SoilMoisture_SMS", "model - simhyd", "0.80000", "0.40000", "1.20000"},
        {2, 1, "MedianSoilMoisture_MSM", nullptr, "-2.00000", "-3.00000", "-1.00000"},
        {3, 5, "none", nullptr, "5.00000", "2.50000", "7.50000"},
        {3, 13, "Road_OF", nullptr, "0.00000", "0.00000", "0.00000"},
        {21, 1, "none", nullptr, "0.00000", "0.00000", "0.00000"},
        {4, 16, "none", nullptr, "0.00000", "0.00000", "0.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + "/" + std::to_string(c.parameter));
        const ParameterChoice p = ChooseParameter(t, c.set, c.parameter);
        EXPECT_EQ(p.description.value_or("(stays)"), c.description ? c.description : "(stays)");
        EXPECT_EQ(p.model.value_or("(stays)"), c.model ? c.model : "(stays)");
        EXPECT_EQ(p.current, c.current);
        EXPECT_EQ(p.minimum, c.minimum);
        EXPECT_EQ(p.maximum, c.maximum);
    }
    EXPECT_EQ(ParameterName(10, 13), "LogNormal-Normal(1,0)");
    EXPECT_EQ(ParameterName(8, 7), "BaseInfiltration_COEFF");
    EXPECT_FALSE(ParameterName(0, 0).has_value());

    // Fifteen sets give sets 1 to 15 with ten values; other counts read nothing.
    CatchSetTable fifteen = t;
    LoadCatchSetTable(catchFile({"3,1,2,3,4,5,6,7,8,9,10,11,12:"}, 15), fifteen);
    EXPECT_EQ(fifteen.model[0], 3);
    EXPECT_EQ(fifteen.values[0][9], 10.0f);
    EXPECT_EQ(fifteen.values[0][10], 0.0f);  // value 11 not read
    EXPECT_EQ(fifteen.model[15], t.model[15]);
    CatchSetTable other = t;
    LoadCatchSetTable(catchFile({}, 7), other);
    EXPECT_EQ(other.model, t.model);
    EXPECT_THROW(LoadCatchSetTable(catchFile({"2,1..2:"}), other), hm::ConversionError);
    EXPECT_EQ(other.model, t.model);
}

TEST(FrontendCalibrationSetup, ListFilesRoundTrip) {
    std::vector<CalibrationEntry> entries = {
        {"MSM_SoilMoisture", "3", "1", "0.3", "0.15", "150"},
        {"LogNormal-Normal(1,0)", "20", "14", "1", "-0.5", "1.5"},
    };
    std::string problem;
    std::optional<hm::TextLines> lines = CalibrationListLines(entries, problem);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->lines(), (std::vector<std::string>{"2", " MSM_SoilMoisture 3 1  0.15000 150.00000",
                                                        " LogNormal-Normal(1,0) 20 14 -0.50000  1.50000"}));
    const std::vector<CalibrationEntry> back = ReadCalibrationList(*lines);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].description, "MSM_SoilMoisture");
    EXPECT_EQ(back[0].set, "3");
    EXPECT_EQ(back[0].current, " ");
    EXPECT_EQ(back[0].minimum, "0.15000");
    EXPECT_EQ(back[1].maximum, "1.50000");
    // Saving what was loaded writes the same lines.
    EXPECT_EQ(CalibrationListLines(back, problem)->lines(), lines->lines());

    EXPECT_EQ(CalibrationListLines({}, problem)->lines(), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(ReadCalibrationList(hm::TextLines({"0"})).empty());
    // The count says 5, two lines are present; a count past 15 reads at most 15.
    EXPECT_EQ(ReadCalibrationList(hm::TextLines({"5", " a 1 1 0 1", " b 1 2 0 1"})).size(), 2u);
    hm::TextLines many({"40"});
    for (int i = 0; i < 40; ++i) many.add(" a 1 1 0 1");
    EXPECT_EQ(ReadCalibrationList(many).size(), 15u);

    // Every cell is checked before anything is written.
    const std::vector<CalibrationEntry> bad[] = {
        {{"a", "0", "1", "", "0", "1"}},  {{"a", "1", "16", "", "0", "1"}}, {{"a", "1", "1", "", "", "1"}},
        {{"a", "x", "1", "", "0", "1"}},  {{"a", "1", "1", "", "0", "1x"}}, {{"", "1", "1", "", "0", "1"}},
    };
    for (const auto& b : bad) {
        problem.clear();
        EXPECT_FALSE(CalibrationListLines(b, problem));
        EXPECT_EQ(problem, "Entry 1 of the list is not complete - nothing saved");
    }
    EXPECT_EQ(CalibrationSetupLines("/p", "Lake", 3).lines(), (std::vector<std::string>{"/p", "Lake", "caldef3.txt"}));
}

TEST(FrontendRunoffSetBar, ShownInDisplayUnitsAndWrittenBack) {
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    const RunoffSetView v = ShowRunoffSet("2,100,50,0.25,1,2,3,4,5,6,7,8,9,10,11,12", 0.0394f, 1.0f);
    EXPECT_EQ(v.model, 2);
    EXPECT_EQ(v.texts[0], "3.940");
    EXPECT_EQ(v.texts[1], "1.970");
    EXPECT_EQ(v.texts[2], "0.250");
    EXPECT_EQ(v.enabled, 7);
    EXPECT_EQ(v.captions[6], "CRAK");
    EXPECT_FALSE(v.captions[7].has_value());

    // Model 7 scales by rain and length; the file name after value 15 is skipped.
    const RunoffSetView seven = ShowRunoffSet("7,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,rfro_local.txt:", 2.0f, 3.0f);
    EXPECT_EQ(seven.texts[0], "2.000");
    EXPECT_EQ(seven.texts[6], "3.000");
    EXPECT_EQ(seven.texts[1], "1.000");
    EXPECT_EQ(seven.enabled, 15);
    // Code 13 blanks labels 4 to 15; at least six edits stay enabled.
    const RunoffSetView thirteen = ShowRunoffSet("13,1,2,3", 1.0f, 1.0f);
    EXPECT_EQ(thirteen.captions[3], " ");
    EXPECT_EQ(thirteen.enabled, 6);
    // An unknown code: unscaled, everything enabled, no captions.
    const RunoffSetView urban = ShowRunoffSet("99,5", 7.0f, 7.0f);
    EXPECT_EQ(urban.texts[0], "5.000");
    EXPECT_FALSE(urban.captions[0].has_value());
    // Two separators side by side: one message, 0 shown.
    EXPECT_EQ(ShowRunoffSet("1,,2", 1.0f, 1.0f).texts[0], "0.000");
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Null found in list"}));

    // 101.5 shows 3.999 and is written back 101.497; the file name after value 15 stays.
    const std::string old = "8,101.5,1,1,1,1,1,1,1,1,1,1,1,1,1,1,rfro_8.txt:";
    const RunoffSetView eight = ShowRunoffSet(old, 0.0394f, 1.0f);
    EXPECT_EQ(eight.texts[0], "3.999");
    std::string problem;
    const std::optional<std::string> line = RunoffSetLine(old, eight.model, eight.texts, eight.factors, problem);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 10), "8,101.497,");
    EXPECT_EQ(line->substr(line->size() - 12), ",rfro_8.txt:");
    // Factors of 0 (no "Get Set" yet) refuse.
    EXPECT_FALSE(RunoffSetLine(old, 0, eight.texts, {}, problem));
}

}  // namespace
}  // namespace hmtest
