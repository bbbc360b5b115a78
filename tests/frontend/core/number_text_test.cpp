// The front end's whole-number readers.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/core/number_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using hm::fe::TextToIntWarn;
using hm::fe::TextToIntWarnFlag;

// Compared character for character with the text a reader sends, so a change to its wording or
// punctuation in the readers must be made here too.
constexpr const char* kWarning = "Non-numeric entered - Possible Error!!";

// How a call may end: a number with no message, a message followed by a result of 0, or a thrown
// ConversionError with no message.
enum class Outcome { Value, Warned, Raises };

// One input with the result expected of each reader. The two numbers differ where 32-bit and wider
// precision part, as for "0.9" (0 against 1), and they are not looked at in a Raises row.
struct Case {
    std::string text;
    Outcome outcome;
    int single;  // TextToIntWarn
    int flag;    // TextToIntWarnFlag
};

// Both readers run on every row. A fraction of .9 or more carries to the next whole number away
// from zero and a smaller one is cut: "7.99" gives 8, "7.89" gives 7 and "-2.95" gives -3.
TEST(FrontendNumberText, TableOfCases) {
    const Case cases[] = {
        {"  42 ", Outcome::Value, 42, 42},
        {"42,", Outcome::Value, 42, 42},
        {"42/", Outcome::Value, 42, 42},
        {"\t42;\r", Outcome::Value, 42, 42},
        {"+7", Outcome::Value, 7, 7},
        {"7.99", Outcome::Value, 8, 8},
        {"7.89", Outcome::Value, 7, 7},
        {"12.0", Outcome::Value, 12, 12},
        {"0.95", Outcome::Value, 1, 1},
        {"0.85", Outcome::Value, 0, 0},
        {"2.99", Outcome::Value, 3, 3},
        {"2.9", Outcome::Value, 3, 3},
        {"2.85", Outcome::Value, 2, 2},
        // The 32-bit float of TextToIntWarn falls just short of .9.
        {"0.9", Outcome::Value, 0, 1},
        {"1.9", Outcome::Value, 1, 2},
        {"8.9", Outcome::Value, 8, 9},
        {"10.9", Outcome::Value, 10, 11},
        {"16777217", Outcome::Value, 16777216, 16777217},
        // Negative numbers mirror the positive rule.
        {"-3", Outcome::Value, -3, -3},
        {"-30", Outcome::Value, -30, -30},
        {"-0.5", Outcome::Value, 0, 0},
        {"-2.95", Outcome::Value, -3, -3},
        {"-120,", Outcome::Value, -120, -120},
        // A character that cannot belong to a number: the message, then 0.
        {"42;:", Outcome::Warned, 0, 0},
        {"42 ,", Outcome::Warned, 0, 0},
        {"4 2", Outcome::Warned, 0, 0},
        {"1e3", Outcome::Warned, 0, 0},
        {"0x10", Outcome::Warned, 0, 0},
        {"1,5", Outcome::Warned, 0, 0},
        {"\xb5" "5", Outcome::Warned, 0, 0},
        // Only number characters, yet no number: the conversion error.
        {"", Outcome::Raises, 0, 0},
        {"   ", Outcome::Raises, 0, 0},
        {",", Outcome::Raises, 0, 0},
        {"1.2.3", Outcome::Raises, 0, 0},
        {"-", Outcome::Raises, 0, 0},
        {"4-", Outcome::Raises, 0, 0},
        {"1+2", Outcome::Raises, 0, 0},
        {".", Outcome::Raises, 0, 0},
        // Beyond the 32-bit range: an error, not a wrapped number.
        {"99999999999", Outcome::Raises, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // A new sink for each row keeps the message counts below from including an earlier row's.
        // It is declared before the scope object that refers to it, so it is destroyed after it.
        hm::RecordingMessageSink sink;
        hm::ScopedMessageSink scoped(sink);
        // Each reader must throw by itself, and the empty sink shows that neither sent the warning
        // first. The row ends here because there is no result to compare.
        if (c.outcome == Outcome::Raises) {
            EXPECT_THROW(TextToIntWarn(c.text), hm::ConversionError);
            EXPECT_THROW(TextToIntWarnFlag(c.text), hm::ConversionError);
            EXPECT_TRUE(sink.texts.empty());
            continue;
        }
        // A 32-bit float holds 24 significant bits, so 16777217 (2^24 + 1) comes back from this
        // reader as 16777216, while the other keeps it exact.
        EXPECT_EQ(TextToIntWarn(c.text), c.single);
        EXPECT_EQ(TextToIntWarnFlag(c.text), c.flag);
        // Both readers have run by now, so a warned row holds two messages. The count is asserted
        // before the first text is indexed; a wrong count ends the whole test, later rows
        // included.
        if (c.outcome == Outcome::Warned) {
            // One message per call.
            ASSERT_EQ(sink.texts.size(), 2u);
            EXPECT_EQ(sink.texts[0], kWarning);
        } else {
            EXPECT_TRUE(sink.texts.empty());
        }
    }
}

}  // namespace

namespace {

// A number field's text: blanks around it, a sign, digits with one point at most and an
// exponent; anything else is no number.
TEST(FrontendNumberText, NumberFieldText) {
    // An empty value marks text that is no number; `plain` is then left unread.
    struct Row {
        const char* text;
        std::optional<double> value;
        const char* plain;
    };
    // The plain text has no exponent, no plus sign and no bare point: "1.5e+2" becomes "150" and
    // "5." becomes "5". Refused as well are "1e999", which is beyond a double's range, and the
    // words "inf" and "nan", which the C library's own conversion would take.
    const Row rows[] = {
        {"1e7", 1e7, "10000000"},
        {" 3000000", 3000000.0, "3000000"},
        {"3000000 ", 3000000.0, "3000000"},
        {"+2.5", 2.5, "2.5"},
        {"-2.5E-3", -0.0025, "-0.0025"},
        {"1.5e+2", 150.0, "150"},
        {".5", 0.5, "0.5"},
        {"5.", 5.0, "5"},
        {"0", 0.0, "0"},
        {"", std::nullopt, ""},
        {"   ", std::nullopt, ""},
        {"-", std::nullopt, ""},
        {".", std::nullopt, ""},
        {"2,500,000", std::nullopt, ""},
        {"1.2.3", std::nullopt, ""},
        {"1e", std::nullopt, ""},
        {"e5", std::nullopt, ""},
        {"1e5.5", std::nullopt, ""},
        {"abc", std::nullopt, ""},
        {"12abc", std::nullopt, ""},
        {"--1", std::nullopt, ""},
        {"1 000", std::nullopt, ""},
        {"1e999", std::nullopt, ""},
        {"0x10", std::nullopt, ""},
        {"inf", std::nullopt, ""},
        {"nan", std::nullopt, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("'") + r.text + "'");
        const std::optional<double> v = hm::fe::ReadNumberText(r.text);
        // Asserted, because the comparison further down dereferences both optionals.
        ASSERT_EQ(v.has_value(), r.value.has_value());
        // The two functions must agree on what is no number: text refused by one may not get a
        // plain form from the other.
        if (!v) {
            EXPECT_FALSE(hm::fe::PlainNumberText(r.text).has_value());
            continue;
        }
        EXPECT_DOUBLE_EQ(*v, *r.value);
        // No row expects "?", so a missing plain text shows up as a mismatch instead of an
        // exception.
        EXPECT_EQ(hm::fe::PlainNumberText(r.text).value_or("?"), r.plain);
    }
}

}  // namespace
