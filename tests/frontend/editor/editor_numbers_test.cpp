// The node editor's number texts at their edges: empty and blank text, lone signs and
// points, separators, and values at and past their limits.

#include <gtest/gtest.h>

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using namespace hm::fe;

constexpr const char* kNonNumeric = "Non-numeric entered - Possible Error!!";

// The sink starts each test empty, because googletest builds a new fixture object for each test. A
// test with several cases must therefore clear it itself or count the messages so far.
class FrontendEditorNumbers : public ::testing::Test {
protected:
    hm::RecordingMessageSink messages;
    // Declared after `messages`, so it is built after the recorder it refers to and destroyed
    // before it. Swapping the two members would bind it to an unbuilt object.
    hm::ScopedMessageSink scoped{messages};
};

// Three outcomes are kept apart: empty text gives 0 with a message and ignores the fallback,
// malformed text such as "3,5" gives the fallback silently, and text without a digit throws. One
// closing semicolon is accepted, two make the text malformed.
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
        // An ASSERT, so a wrong count ends the test before `texts[0]` is read from an empty list.
        ASSERT_EQ(messages.texts.size(), static_cast<std::size_t>(c.messageCount)) << c.text;
        if (c.messageCount) {
            EXPECT_EQ(messages.texts[0], "Null found in list");
        }
    }
    // A sign or point alone throws, while "1.2.3", which has digits, falls back.
    for (const char* noDigit : {"   ", "-", ".", "+."})
        EXPECT_THROW(TextToFloatChecked(noDigit, 0.0f), hm::ConversionError) << noDigit;
    // Sixty nines is about 1e60, past the float maximum of about 3.4e38, so it must throw rather
    // than become infinity.
    EXPECT_THROW(TextToFloatChecked(std::string(60, '9'), 0.0f), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, TextToIntRounded) {
    struct Case { const char* text; int want; };
    const Case cases[] = {{"7:", 7}, {"2.95", 3}, {"2.89", 2}, {"2.5", 2}, {"-2.5", -2},
                          {"abc", 42}, {" 12 ", 12}};
    for (const auto& c : cases) EXPECT_EQ(TextToIntRounded(c.text, 42), c.want) << c.text;
    // Empty text throws here, where TextToFloatChecked reports it and returns 0. The eleven nines
    // do not fit a 32-bit int, and none of these texts gets the fallback.
    for (const char* bad : {"", "  ", "-", "99999999999", ";"})
        EXPECT_THROW(TextToIntRounded(bad, 0), hm::ConversionError) << bad;
    EXPECT_TRUE(messages.texts.empty());
}

// The one store function: the typed value in the stored unit, whole, in plain decimals.
TEST_F(FrontendEditorNumbers, StoredNumberTextWritesTheTypedValueWhole) {
    struct Case {
        double typed;
        double factor;
        const char* stored;
    };
    // Stored is typed divided by factor: 125100 / 10000 = 12.51 and 2.5e-7 / 0.001 = 0.00025. A
    // factor of 0 leaves the value as typed, and negative zero loses its sign. Fifteen significant
    // digits are kept, so 1234567890123456.7 ends in 460.
    const Case cases[] = {
        {125100, 10000, "12.51"},       {250, 10000, "0.025"},         {0.1254, 1, "0.1254"},
        {123456789, 1, "123456789"},    {123456.789012345, 1, "123456.789012345"},
        {-0.25, 1, "-0.25"},            {0.000002, 1, "0.000002"},     {2.5e-7, 0.001, "0.00025"},
        {-0.0, 1, "0"},                 {12, 0, "12"},                 {1e14, 1, "100000000000000"},
        // Plain digits up to the bound of any value, 1e15: an exponent reads as another value.
        {1e15, 1, "1000000000000000"},  {-1e15, 1, "-1000000000000000"},
        {1234567890123456.7, 1, "1234567890123460"}, {999999999999999.9, 1, "1000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredNumberText(c.typed, c.factor), c.stored) << c.typed << " / " << c.factor;
}

TEST_F(FrontendEditorNumbers, OtherFormatters) {
    EXPECT_EQ(FormatIntegerInRange("25", 0, 20), "20");
    EXPECT_EQ(FormatIntegerInRange(" 12 ", 0, 20), "12");
    // Checked before the next two calls: bringing 25 down to the limit 20 is silent, while "7.0"
    // and "-3" become "0" and leave two messages between them.
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(FormatIntegerInRange("7.0", 0, 20), "0");
    EXPECT_EQ(FormatIntegerInRange("-3", 0, 20), "0");
    EXPECT_EQ(messages.texts.size(), 2u);

    // Outer blanks are trimmed and only the inner ones become underscores.
    EXPECT_EQ(SpacesToUnderscores("  my rain file "), "my_rain_file");
    EXPECT_EQ(SpacesToUnderscores(" a b "), "a_b");
    EXPECT_EQ(UnderscoreLeadingBlanks("my rain file.txt", 15), "my_rain_file.txt");
    // The fifteen letters fill positions 0 to 14, so the blank at position 15 lies past the limit
    // and stays.
    EXPECT_EQ(UnderscoreLeadingBlanks("abcdefghijklmno p", 15), "abcdefghijklmno p");
}

TEST_F(FrontendEditorNumbers, RangeChecks) {
    // The upper limit itself is in range.
    EXPECT_TRUE(CheckNumberInRange("10", 0, 10, 0));
    EXPECT_TRUE(CheckNumberInRange("3.5", 0, 10, 0));
    EXPECT_TRUE(CheckNumberInRange("12.5", 0, 10, 0));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_FALSE(CheckNumberInRange("11", 0, 10, 0));
    EXPECT_FALSE(CheckNumberInRange("-1", 0, 10, 0));
    EXPECT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], "Non-numeric or Out of Range entered - Possible Error!!");
    // Empty text is no plain refusal: it throws instead of returning false.
    EXPECT_THROW(CheckNumberInRange("", 0, 10, 0), hm::ConversionError);
}

// The return value is the line's word, or "none" where it has none, and the numbers go to the
// array by position. The word's own slot reads 0, as `v[0]` does after "Default".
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
    // The closing colon is optional. `v` still holds 150 in slot 2 from the call before while `w`
    // is fresh, so their equality also shows that a call leaves no old values behind.
    EXPECT_EQ(SplitParameterLine("5,6", v), SplitParameterLine("5,6:", w));
    EXPECT_EQ(v, w);
    // Slashes separate fields too, so a date splits into three numbers.
    SplitParameterLine("7/12/2000", v);
    EXPECT_EQ(v[2], 2000.0f);
    // Blanks around a number are trimmed, as the engine reads the field; a word is kept as
    // written, and a blank field is a word.
    EXPECT_EQ(SplitParameterLine("5, 6 :", v), "none");
    EXPECT_EQ(v[1], 6.0f);
    EXPECT_EQ(SplitParameterLine(" 5,\t0.8\r, none:", v), " none");
    EXPECT_EQ(v[0], 5.0f);
    EXPECT_EQ(v[1], 0.8f);
    // The blank field keeps its place: its slot is 0 and the 6 after it still lands in slot 2.
    EXPECT_EQ(SplitParameterLine("5, ,6:", v), " ");
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_EQ(v[2], 6.0f);
    // Exponent form counts as a word here, though TextToFloatChecked reads the same text as 1000.
    EXPECT_EQ(SplitParameterLine("1e3:", v), "1e3");
    std::string thirty;
    // Builds "0,1,...,26,name,28,29,", so the word stands far along a long line and must still be
    // found.
    for (int i = 0; i < 30; ++i) thirty += (i == 27 ? std::string("name") : std::to_string(i)) + ",";
    EXPECT_EQ(SplitParameterLine(thirty, v), "name");
    EXPECT_EQ(v[23], 23.0f);
    // A field with nothing between its commas throws, unlike the blank one above.
    EXPECT_THROW(SplitParameterLine("1,,2:", v), hm::ConversionError);
    EXPECT_THROW(SplitParameterLine("", v), hm::ConversionError);
}

TEST_F(FrontendEditorNumbers, RoundNumberText) {
    struct Case { const char* text; int decimals; float fallback; const char* want; };
    // Digits are cut, not rounded: 0.999 to two decimals is 0.99. Short fractions are padded
    // (0.70), whole numbers get no decimals, zero decimals keep the point, and a leading plus is
    // dropped. Empty text and a lone minus come back unchanged.
    const Case cases[] = {{"  12 ", 3, 0, "12"}, {"-", 2, 0, "-"}, {"2.5", 0, 0, "2."},
                          {"0.999", 2, 0, "0.99"}, {"-0.25", 3, 0, "-0.249"},
                          {"+1.5", 1, 0, "1.5"}, {"12.3456", 2, 0, "12.34"}, {"", 2, 0, ""},
                          {"0.7", 2, 0, "0.70"}};
    for (const auto& c : cases) EXPECT_EQ(RoundNumberText(c.text, c.decimals, c.fallback), c.want) << c.text;
    EXPECT_TRUE(messages.texts.empty());
    // Malformed text is reported and the fallback, 1.0, is written in its place.
    EXPECT_EQ(RoundNumberText("1.2.3", 2, 1.0f), "1");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Non-numeric - Possible Error!!");
    EXPECT_THROW(RoundNumberText(".", 2, 0), hm::ConversionError);
    // Small values must come out in plain decimals, without an exponent.
    EXPECT_EQ(GeneralNumberText(0.00001), "0.00001");
    EXPECT_EQ(GeneralNumberText(-0.142000004649162), "-0.142000004649162");
}

}  // namespace
