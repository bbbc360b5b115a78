// The node editor's number texts at their edges: empty and blank text, lone signs and
// points, separators, and values at and past their limits.

#include <gtest/gtest.h>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using namespace hm::fe;

constexpr const char* kNonNumeric = "Non-numeric entered - Possible Error!!";

class FrontendEditorNumbers : public ::testing::Test {
protected:
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped{messages};
};

TEST_F(FrontendEditorNumbers, TextToFloatChecked) {
    struct Case { const char* text; float fallback; float want; int messageCount; };
    const Case cases[] = {
        {"", 3.0f, 0.0f, 1},  {"12.5;", 9.0f, 12.5f, 0}, {"12.5;;", 9.0f, 9.0f, 0},
        {"3,5", 9.0f, 9.0f, 0}, {"1.2.3", 9.0f, 9.0f, 0}, {"1e3", 9.0f, 1000.0f, 0},
        {"-0.5", 9.0f, -0.5f, 0}, {" 7 ", 0.0f, 7.0f, 0},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_EQ(TextToFloatChecked(c.text, c.fallback), c.want) << c.text;
        ASSERT_EQ(messages.texts.size(), static_cast<std::size_t>(c.messageCount)) << c.text;
        if (c.messageCount) {
            EXPECT_EQ(messages.texts[0], "Null found in list");
        }
    }
    for (const char* noDigit : {"   ", "-", ".", "+."})
        EXPECT_THROW(TextToFloatChecked(noDigit, 0.0f), hm::ConversionError) << noDigit;
    EXPECT_THROW(TextToFloatChecked(std::string(60, '9'), 0.0f), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, TextToIntRounded) {
    struct Case { const char* text; int want; };
    const Case cases[] = {{"7:", 7}, {"2.95", 3}, {"2.89", 2}, {"2.5", 2}, {"-2.5", -2},
                          {"abc", 42}, {" 12 ", 12}};
    for (const auto& c : cases) EXPECT_EQ(TextToIntRounded(c.text, 42), c.want) << c.text;
    for (const char* bad : {"", "  ", "-", "99999999999", ";"})
        EXPECT_THROW(TextToIntRounded(bad, 0), hm::ConversionError) << bad;
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(FrontendEditorNumbers, FormatDecimals) {
    struct Case { const char* text; int decimals; const char* want; bool message; };
    const Case cases[] = {
        {"1234567.891", 3, "1234567.875", false}, {"0.1", 2, "0.10", false},
        {"1.5", 9, "1.50000", false}, {"1.5", -1, "1.50000", false}, {" 1", 1, "0", true},
        {"7.5", 0, "7", false}, {"2.99995", 0, "3", false}, {"2.9998", 0, "2", false},
        {"-2.5", 0, "-2", false}, {"12.34", 1, "12.3", false}, {"abc", 4, "0", true},
        // A negative whole number stays itself; the tolerance lies on the value's own side.
        {"-1", 0, "-1", false}, {"-2.99995", 0, "-3", false}, {"-2.9998", 0, "-2", false},
    };
    for (const auto& c : cases) {
        messages.texts.clear();
        EXPECT_EQ(FormatDecimals(c.text, c.decimals), c.want) << c.text;
        EXPECT_EQ(messages.texts.size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(messages.texts[0], kNonNumeric);
        }
    }
    EXPECT_THROW(FormatDecimals("", 1), hm::ConversionError);
    EXPECT_THROW(FormatDecimals("-", 1), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, OtherFormatters) {
    double out = -1;
    EXPECT_EQ(FormatDecimalsTrimmed("12.7", 0, out), "12");
    EXPECT_DOUBLE_EQ(out, 12.0001);
    EXPECT_EQ(FormatDecimalsTrimmed("2100000000", 0, out), "");
    EXPECT_DOUBLE_EQ(out, 12.0001);
    EXPECT_EQ(FormatDecimalsTrimmed(" 1.25", 2, out), "1.25");
    EXPECT_DOUBLE_EQ(out, 1.25);

    EXPECT_EQ(FormatDecimalsClamped("1.5", 3, 1.0f, 0.0f), "1.000");
    EXPECT_EQ(FormatDecimalsClamped("-0.2", 3, 1.0f, 0.0f), "0.000");
    EXPECT_EQ(FormatDecimalsClamped("0.25", 3, 1.0f, 0.0f), "0.250");
    EXPECT_EQ(FormatDecimalsClamped("0.25", 0, 1.0f, 0.0f), "0.25000");

    EXPECT_EQ(FormatIntegerInRange("25", 0, 20), "20");
    EXPECT_EQ(FormatIntegerInRange(" 12 ", 0, 20), "12");
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(FormatIntegerInRange("7.0", 0, 20), "0");
    EXPECT_EQ(FormatIntegerInRange("-3", 0, 20), "0");
    EXPECT_EQ(messages.texts.size(), 2u);

    messages.texts.clear();
    EXPECT_EQ(FormatForDisplay("1000", 3, 0.001f), "1.000");
    EXPECT_EQ(FormatForDisplay(" 123.456 ", 1, 1.0f), "123.5");
    EXPECT_EQ(FormatForDisplay("250", 0, 1.0f), "250");
    EXPECT_EQ(FormatForStore("1.5", 1, 0.01f), "150.0");
    EXPECT_EQ(FormatForStore("250", 1, 100.0f), "2.5");
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(FormatForStore("12", 1, 0.0f), "0");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], kNonNumeric);
    EXPECT_THROW(FormatForStore("  ", 1, 1.0f), hm::ConversionError);

    EXPECT_EQ(SpacesToUnderscores("  my rain file "), "my_rain_file");
    EXPECT_EQ(SpacesToUnderscores(" a b "), "a_b");
    EXPECT_EQ(UnderscoreLeadingBlanks("my rain file.txt", 15), "my_rain_file.txt");
    EXPECT_EQ(UnderscoreLeadingBlanks("abcdefghijklmno p", 15), "abcdefghijklmno p");
}

TEST_F(FrontendEditorNumbers, RangeChecks) {
    EXPECT_TRUE(CheckNumberInRange("10", 0, 10, 0));
    EXPECT_TRUE(CheckNumberInRange("3.5", 0, 10, 0));
    EXPECT_TRUE(CheckNumberInRange("12.5", 0, 10, 0));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(CheckNumberInRange("11", 0, 10, 0));
    EXPECT_FALSE(CheckNumberInRange("-1", 0, 10, 0));
    EXPECT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], "Non-numeric or Out of Range entered - Possible Error!!");
    EXPECT_THROW(CheckNumberInRange("", 0, 10, 0), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, SplitParameterLine) {
    ParameterValues v{};
    EXPECT_EQ(SplitParameterLine("3,0.5,12:", v), "none");
    EXPECT_EQ(v[0], 3.0f);
    EXPECT_EQ(v[1], 0.5f);
    EXPECT_EQ(v[2], 12.0f);
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_EQ(SplitParameterLine("Default,0.2,150;", v), "Default");
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[2], 150.0f);
    ParameterValues w{};
    EXPECT_EQ(SplitParameterLine("5,6", v), SplitParameterLine("5,6:", w));
    EXPECT_EQ(v, w);
    SplitParameterLine("7/12/2000", v);
    EXPECT_EQ(v[2], 2000.0f);
    EXPECT_EQ(SplitParameterLine("5, 6:", v), " 6");
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_EQ(SplitParameterLine("1e3:", v), "1e3");
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += (i == 27 ? std::string("name") : std::to_string(i)) + ",";
    EXPECT_EQ(SplitParameterLine(thirty, v), "name");
    EXPECT_EQ(v[23], 23.0f);
    EXPECT_THROW(SplitParameterLine("1,,2:", v), hm::ConversionError);
    EXPECT_THROW(SplitParameterLine("", v), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, RoundNumberText) {
    struct Case { const char* text; int decimals; float fallback; const char* want; };
    const Case cases[] = {{"  12 ", 3, 0, "12"}, {"-", 2, 0, "-"}, {"2.5", 0, 0, "2."},
                          {"0.999", 2, 0, "0.99"}, {"-0.25", 3, 0, "-0.249"},
                          {"+1.5", 1, 0, "1.5"}, {"12.3456", 2, 0, "12.34"}, {"", 2, 0, ""},
                          {"0.7", 2, 0, "0.70"}};
    for (const auto& c : cases) EXPECT_EQ(RoundNumberText(c.text, c.decimals, c.fallback), c.want) << c.text;
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(RoundNumberText("1.2.3", 2, 1.0f), "1");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Non-numeric - Possible Error!!");
    EXPECT_THROW(RoundNumberText(".", 2, 0), hm::ConversionError);
    EXPECT_EQ(GeneralNumberText(0.00001), "0.00001");
    EXPECT_EQ(GeneralNumberText(-0.142000004649162), "-0.142000004649162");
}

}  // namespace
