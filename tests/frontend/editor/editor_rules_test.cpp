// The node editor's plain rules: metrics, factors, model table, catch.txt rows, line 60,
// the salinity curve, unit words and the help topics.

#include <gtest/gtest.h>

#include <QString>

#include "frontend/gui/editor/calibration_units.h"
#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/editor/runoff_models.h"
#include "frontend/gui/editor/salinity_function.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using namespace hm::fe;

TEST(FrontendEditorRules, MetricsByDensity) {
    struct Case { int dpi; EditorMetrics want; };
    // Sizes scale with dpi / 96 and drop the fraction: at 120 dpi the scale is 1.25, so 81 becomes
    // 101 (from 101.25) and 290 becomes 362 (from 362.5). The sixth size stops at 20. Densities of
    // 110 and 192 get the unscaled set.
    const Case cases[] = {
        {96, {16, 81, 290, 200, 42, 16, 1.0f}},   {110, {16, 81, 290, 200, 42, 16, 1.0f}},
        {120, {20, 101, 362, 250, 50, 20, 1.25f}}, {144, {24, 121, 435, 300, 57, 20, 1.5f}},
        {168, {28, 141, 507, 350, 63, 20, 1.75f}}, {192, {16, 81, 290, 200, 42, 16, 1.0f}},
    };
    for (const auto& c : cases) EXPECT_EQ(editorMetrics(c.dpi), c.want) << c.dpi;
}

TEST(FrontendEditorRules, UnitFactorsReading) {
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    std::array<std::string, kUnitFactorCount> texts;
    // Filled with 1 so that only the entries set below test anything unusual.
    texts.fill("1");
    texts[kConml] = "0.001:";
    texts[kConda] = "1e-3";
    texts[kConkl] = "0";
    texts[kConm2] = "-2";
    texts[kConha] = "abc";
    texts[kConrain] = "";
    texts[kConmgl] = "";
    texts[kConflow] = "2.5";
    // Starts as zeros, so a 1 read back was written by the call and not left over.
    UnitFactorArray f{};
    readUnitFactors(texts, f);
    EXPECT_FLOAT_EQ(f[kConml], 0.001f);
    EXPECT_FLOAT_EQ(f[kConda], 0.001f);  // exponent form is its number
    // A zero, negative or non-numeric factor becomes 1 without a message. An empty one becomes 1
    // too but is reported, hence exactly two messages below.
    EXPECT_EQ(f[kConkl], 1.0f);
    EXPECT_EQ(f[kConm2], 1.0f);
    EXPECT_EQ(f[kConha], 1.0f);
    EXPECT_EQ(f[kConrain], 1.0f);
    EXPECT_EQ(f[kConflow], 2.5f);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Null found in list", "Null found in list"}));
    // A point between blanks has no digit, so it throws instead of falling back to 1.
    texts[kConlen] = " . ";
    EXPECT_THROW(readUnitFactors(texts, f), hm::ConversionError);
}

TEST(FrontendEditorRules, ModelTableKeepsItsViews) {
    // Codes run from 1 to 14; outside them the lookup returns null, which callers must check
    // before using a row.
    ASSERT_EQ(runoffModel(0), nullptr);
    ASSERT_EQ(runoffModel(15), nullptr);
    // Code 11 has a row but no stored view, so a row that exists still does not promise one.
    EXPECT_FALSE(runoffModel(11)->stored);
    EXPECT_TRUE(runoffModel(11)->loadMarks.empty());
    for (int code = 1; code <= 10; ++code) {
        const auto* row = runoffModel(code);
        // Codes 1 to 10 need both views; the ASSERT stops before the lines below dereference a
        // missing one.
        ASSERT_TRUE(row && row->stored && row->choice) << code;
        EXPECT_EQ(row->choice->box, code);
        // Names and count must agree, because a page that walks `count` entries would otherwise
        // run past the names.
        EXPECT_EQ(row->stored->names.size(), static_cast<std::size_t>(row->stored->count)) << code;
        EXPECT_EQ(row->choice->names.size(), static_cast<std::size_t>(row->choice->count)) << code;
    }
    // Codes 12, 13 and 14 share the boxes of models 6, 8 and 7, so box and code differ here.
    EXPECT_EQ(runoffModel(12)->stored->box, 6);
    EXPECT_EQ(runoffModel(13)->stored->box, 8);
    EXPECT_EQ(runoffModel(14)->stored->box, 7);
    EXPECT_EQ(runoffModel(14)->stored->count, 14);
    EXPECT_EQ(runoffModel(14)->loadMarks, std::vector<int>{1});
    EXPECT_EQ(runoffModel(1)->choice->rainMarks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(runoffModel(1)->stored->rainMarks, (std::vector<int>{1, 2, 3, 10}));
    EXPECT_EQ(runoffModel(2)->choice->rainUnitLabels, (std::vector<int>{1, 2, 8}));
    EXPECT_EQ(runoffModel(6)->stored->names[0], "smax");
    EXPECT_EQ(runoffModel(6)->choice->names[0], "Soil Field Capacity SMAX");
    EXPECT_EQ(runoffModel(8)->choice->names, runoffModel(13)->stored->names);
    // A default may be a null pointer, so it must be tested before being read as text.
    EXPECT_EQ(runoffModel(4)->defaults[0], nullptr);
    EXPECT_STREQ(runoffModel(6)->defaults[7], "0.00002");
    EXPECT_STREQ(runoffModel(7)->defaults[9], "1.0");
    EXPECT_EQ(runoffParameterDecimals(1, 5), 5);
    // Model 6 has a default of 0.00002, which would show as zero at three or four decimals.
    EXPECT_EQ(runoffParameterDecimals(6, 8), 5);
    EXPECT_EQ(runoffParameterDecimals(3, 13), 4);
    EXPECT_EQ(runoffParameterDecimals(2, 5), 3);
}

TEST(FrontendEditorRules, CatchRowShapesReadAlike) {
    // A rural set in fixed decimals with its text, and the same set as the output window's bar writes it.
    const std::string modelRow = "1,150.000000,15.000000,25.000000,0.003000,0.000000,0.700000,0.050000,0.900000,"
                                 "0.200000,0.030000,0.000000,0.000000,0.000000,0.000000,0.000000,none:";
    const std::string barRow = "1,150.000,15.000,25.000,0.003,0.000,0.700,0.050,0.900,0.200,0.030,"
                               "0.000,0.000,0.000,0.000,0.000:";
    // The first row has a code, fifteen values and a word; the second lacks the word and has fewer
    // decimals. Both must give the same values and the same text.
    CatchSetRow a = ReadCatchSetRow(modelRow);
    CatchSetRow b = ReadCatchSetRow(barRow);
    EXPECT_EQ(a.code, 1);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.text, b.text);
    std::array<std::string, 14> u{"300.00", "0.50", "1.00", "0.90", "0.00", "500.00", "0.80",
                                  "1.00", "0.90", "0.00", "200.00", "5.00", "0.10", "0.00"};
    const std::string urban = FormatUrbanSetRow(u);
    // `rfind` with position 0 returns 0 only if the row starts with this text, so it works as a
    // prefix test.
    EXPECT_EQ(urban.rfind("99,300.00,0.50,", 0), 0u);
    EXPECT_EQ(urban.substr(urban.size() - 10), ",0.00,none");
    CatchSetRow c = ReadCatchSetRow(urban);
    EXPECT_EQ(c.code, 99);
    // The first of the fourteen texts lands in slot 1 and the last in slot 14.
    EXPECT_EQ(c.values[1], 300.0f);
    EXPECT_EQ(c.values[14], 0.0f);
    EXPECT_EQ(c.text, "none");
    // Codes follow the same near-whole rule as TextToIntRounded: 2.9 counts as 3, 2.85 drops to 2,
    // and -0.5 becomes 0.
    EXPECT_EQ(ReadCatchSetRow("2.9,1:").code, 3);
    EXPECT_EQ(ReadCatchSetRow("2.85,1:").code, 2);
    EXPECT_EQ(ReadCatchSetRow("-0.5,1:").code, 0);
    EXPECT_EQ(ReadCatchSetRow(" 5 ,1:").code, 5);
    EXPECT_EQ(RunoffFileText(""), std::optional<std::string>("none"));
    EXPECT_EQ(RunoffFileText("rfro_local.txt"), std::optional<std::string>("rfro_local.txt"));
    // These names hold a separator, a path or a line break, which would split the catch.txt row or
    // point outside a plain file name, so no text is returned.
    for (const char* bad : {"a,b", "a;b", "../x:y", "sub/x", "a\nb"}) EXPECT_FALSE(RunoffFileText(bad)) << bad;
}

TEST(FrontendEditorRules, PerviousLineRewrites) {
    struct Case { const char* old; std::map<int, std::string> owned; const char* want; };
    // `owned` maps a field's position, counted from 0, to its new text; other fields keep their
    // old value. In the first case position 3 changes from 2 to 4, and positions 9 and 10 become
    // 10.000 and 20.000. Missing or empty numbers become 0, a missing word becomes none, and the
    // line is always rewritten to start with 13. Semicolons divide the fields up to position 9,
    // commas the rest.
    const Case cases[] = {
        {"13;0.5;0.6;2;3;0.1;0.2;0.3;0.4;5;6,rf:",
         {{3, "4"}, {9, "10.000"}, {10, "20.000"}},
         "13;0.5;0.6;4;3;0.1;0.2;0.3;0.4;10.000,20.000,rf:"},
        {"13;100;50;2;1;3.06;-0.142;1200;5:", {{4, "2"}, {5, "1.000"}, {6, "2.000"}, {7, "3"}},
         "13;100;50;2;2;1.000;2.000;3;5;0,0,none:"},
        {"", {{1, "7"}}, "13;7;0;0;0;0;0;0;0;0,0,none:"},
        {"12,1,2", {}, "13;1;2;0;0;0;0;0;0;0,0,none:"},
        {"13;;;;;;;;;;;set:", {}, "13;0;0;0;0;0;0;0;0;0,0,set:"},
    };
    for (const auto& c : cases) EXPECT_EQ(RebuildPerviousLine(c.old, c.owned), c.want) << c.old;
}

TEST(FrontendEditorRules, SalinityCurveAndBounds) {
    auto curve = salinityCurve(1, 3.06, -0.142, 1200);
    ASSERT_EQ(curve.size(), 50u);
    EXPECT_DOUBLE_EQ(curve[0].flow, 0.001);
    EXPECT_DOUBLE_EQ(curve[10].flow, 0.25);
    EXPECT_DOUBLE_EQ(curve[49].flow, 10.0);
    // Type 1 gives 10^(3.06 - 0.142 * log10(flow)), capped by the last argument. At flow 0.001
    // that is about 3060, so the cap of 1200 applies; at flow 10 it is 10^2.918, about 828.
    EXPECT_EQ(curve[0].salinity, 1200.0);
    EXPECT_NEAR(curve[49].salinity, 828.0, 1.0);
    SalinityAxis redraw = salinityAxis(1, 3.06, -0.142, 1200, false);
    EXPECT_DOUBLE_EQ(redraw.minimum, 0.0);
    // Redrawn, the axis runs from 0 to 1% above the highest salinity: 1200 * 1.01 = 1212. Opened,
    // it starts 1% below the lowest: 828 * 0.99 is about 819.7.
    EXPECT_NEAR(redraw.maximum, 1212.0, 1e-9);
    SalinityAxis opener = salinityAxis(1, 3.06, -0.142, 1200, true);
    EXPECT_NEAR(opener.minimum, 819.7, 0.1);
    // Opened or redrawn, the axis holds the whole curve over the flows shown (0.01 to 10),
    // whether salinity falls or rises with flow.
    struct Curve { int type; double f1, f2, f3; };
    for (const Curve& c : {Curve{1, 3.06, -0.142, 1200}, Curve{1, 2.0, 0.1, 5000}, Curve{2, 100, 200, 300},
                           Curve{2, 300, 100, 0.5}, Curve{2, 100, 200, 0.5}})
        for (bool raise : {true, false}) {
            const SalinityAxis a = salinityAxis(c.type, c.f1, c.f2, c.f3, raise);
            // Seeded far outside the salinities, so the first point compared replaces both.
            double lowest = 1e300, highest = -1e300;
            for (const SalinityPoint& p : salinityCurve(c.type, c.f1, c.f2, c.f3)) {
                // The curve's first point, at flow 0.001, lies left of the flows shown, so the
                // axis need not hold it.
                if (p.flow < 0.01) continue;
                EXPECT_GE(p.salinity, a.minimum) << c.type << " " << c.f1 << " " << c.f2 << " " << raise << " " << p.flow;
                EXPECT_LE(p.salinity, a.maximum) << c.type << " " << c.f1 << " " << c.f2 << " " << raise << " " << p.flow;
                lowest = std::min(lowest, p.salinity);
                highest = std::max(highest, p.salinity);
            }
            // Opened, the curve fills most of the axis rather than showing as a line at its edge.
            if (raise) {
                EXPECT_GT(highest - lowest, 0.5 * (a.maximum - a.minimum)) << c.type << " " << c.f1;
            }
        }
    SalinityAxis flat = salinityAxis(3, 0, 0, 500, false);
    // A constant salinity gets 10% of headroom, 500 * 1.1 = 550, so the line does not lie on the
    // top edge.
    EXPECT_DOUBLE_EQ(flat.maximum, 550.0);
    for (const auto& pt : salinityCurve(3, 0, 0, 500)) EXPECT_EQ(pt.salinity, 500.0);
    for (const auto& pt : salinityCurve(2, 1000, 300, 0)) EXPECT_EQ(pt.salinity, 300.0);
    // A negative constant must still give an axis whose minimum lies below its maximum.
    SalinityAxis negative = salinityAxis(3, 0, 0, -100, false);
    EXPECT_LT(negative.minimum, negative.maximum);
    SalinityAxis bad = salinityAxis(2, 0, 0, -10, true);  // a pole inside the range
    EXPECT_LT(bad.minimum, bad.maximum);
    EXPECT_TRUE(std::isfinite(bad.maximum));
    EXPECT_LT(salinityCurve(2, 1, 1, -0.25).size(), 50u);  // the pole's point is dropped
    // The offset here is 0.5, which takes 2.5 to 3.0.
    EXPECT_NEAR(2.5 + salinityF1Offset(-0.5, 0.1, 10.0), 3.0, 1e-12);
}

// The unit words themselves are read from the table both programs share (core_tests'
// ObservedData); the page gives each class of unit its series kind.
TEST(FrontendEditorRules, ObservedSeriesKinds) {
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::WaterFlow, true), 1);
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::WaterVolume, false), 2);
    // For energy the flag picks between two kinds, 7 without it and 6 with it, while a unit of no
    // class stays 0 even with the flag set.
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::Energy, false), 7);
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::Energy, true), 6);
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::Salinity, false), 4);
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::Depth, true), 3);
    EXPECT_EQ(observedSeriesKind(ObservedUnitClass::None, true), 0);
}

TEST(FrontendEditorRules, HelpTopicTable) {
    struct Case { int topic; bool divert; const char* file; const char* marker; };
    // Topic 51 appears twice because the divert flag alone changes its marker within the same
    // file.
    const Case cases[] = {{56, false, "inputhelp.rtf", "<>Time Series"},
                          {71, false, "inputhelp.rtf", "<>Calibration"},
                          {51, true, "inputhelp.rtf", "<>Divert Node"},
                          {51, false, "inputhelp.rtf", "<>Variable Diversion"},
                          {500, false, "rfromodelhelp.rtf", "<>Runoff Models"},
                          {507, false, "rfromodelhelp.rtf", "<>Varne"},
                          {516, false, "rfromodelhelp.rtf", "<>Model Change"}};
    for (const auto& c : cases) {
        auto t = editorHelpTopic(c.topic, c.divert);
        // The topic is optional, so its presence is asserted before it is dereferenced.
        ASSERT_TRUE(t) << c.topic;
        EXPECT_EQ(t->file, c.file);
        EXPECT_EQ(t->marker, c.marker);
    }
    EXPECT_FALSE(editorHelpTopic(0));
    EXPECT_FALSE(editorHelpTopic(512));
    // A model's topic is 500 plus its number, so 7 gives 507; 0, no model, gets 510 instead of the
    // general topic 500.
    EXPECT_EQ(runoffModelHelpTopic(7), 507);
    EXPECT_EQ(runoffModelHelpTopic(0), 510);
}

}  // namespace
