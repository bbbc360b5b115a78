// Tests of the lenient number and list readers of node files and of the count reader.

#include "engine/models/readers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

namespace {

using hm::engine::kHoursPerDay;
using hm::engine::MonthlyValues;
using hm::engine::MonthlyValuesTimesLead;
using hm::engine::ListField;
using hm::engine::NumberFiles;
using hm::engine::ParseCount;
using hm::engine::ParseFloatList;
using hm::engine::ParseInteger;
using hm::engine::ParseIntegerList;
using hm::engine::ParseMonthlyList;
using hm::engine::ParseNumber;
using hm::engine::ParseNumberList;
using hm::engine::ParseRangeList;

const std::string kNullMessage = "Null found in list";
const std::string kNonNumericMessage = "Non-numeric entered - Possible Error!!";

// What the caller's arrays hold before a read; an entry still holding it was not written.
constexpr float kKeep = -7.25f;
constexpr std::int32_t kKeepInt = -99;

// The array sits between two guard values and on the heap, so a write past either end
// changes a guard (and, beyond the guards, is caught by the address sanitizer).
template <typename T, std::size_t N>
struct Guarded {
    static constexpr T kGuard = static_cast<T>(31);
    T front = kGuard;
    std::array<T, N> values{};
    T back = kGuard;
};
static_assert(sizeof(Guarded<float, 15>) == 17 * sizeof(float));
static_assert(sizeof(Guarded<std::int32_t, 5>) == 7 * sizeof(std::int32_t));

template <typename T, std::size_t N>
std::unique_ptr<Guarded<T, N>> filledWith(T keep) {
    auto g = std::make_unique<Guarded<T, N>>();
    g->values.fill(keep);
    return g;
}

// The first head.size() entries must equal head; every later one must still hold keep.
template <typename T, std::size_t N>
void expectEntries(const Guarded<T, N>& g, const std::vector<T>& head, T keep) {
    ASSERT_LE(head.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        T expected = i < head.size() ? head[i] : keep;
        EXPECT_EQ(g.values[i], expected) << "entry " << i;
    }
    EXPECT_EQ(g.front, (Guarded<T, N>::kGuard)) << "written before the array";
    EXPECT_EQ(g.back, (Guarded<T, N>::kGuard)) << "written past the array";
}

// "first,first+1,...,last" joined by commas, without a closing separator.
std::string numbersFrom(int first, int last) {
    std::string line;
    for (int v = first; v <= last; ++v) {
        if (!line.empty()) line += ",";
        line += std::to_string(v);
    }
    return line;
}

std::vector<float> floatsFrom(int first, int last) {
    std::vector<float> out;
    for (int v = first; v <= last; ++v) out.push_back(static_cast<float>(v));
    return out;
}

// Every test records the message boxes shown.
class ReaderTest : public ::testing::Test {
protected:
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
};

// ---------------------------------------------------------------------------------------
// Single values

struct NumberCase {
    std::string text;
    float expected;
    std::vector<std::string> messages;
};

using ParseNumberTest = ReaderTest;

TEST_F(ParseNumberTest, ReadsLenientlyAndGivesZeroForNonNumbers) {
    const std::vector<NumberCase> cases = {
        {"12", 12.0f, {}},
        {"12,", 12.0f, {}},
        {"12,,", 0.0f, {}},  // only one trailing separator goes
        {"  -3.5;", -3.5f, {}},
        {"+.5", 0.5f, {}},
        {"5.", 5.0f, {}},
        {"2.7", 2.7f, {}},
        {"\t 7 \r\n", 7.0f, {}},
        {"8/", 8.0f, {}},
        {"9:", 9.0f, {}},
        // Exponent form is read as its number; "nan", "inf" and words are no number.
        {"1e5", 100000.0f, {}},
        {" -2.5E-1;", -0.25f, {}},
        {"3e6", 3.0e6f, {}},
        {"nan", 0.0f, {}},
        {"inf", 0.0f, {}},
        {"1e", 0.0f, {}},
        {"e5", 0.0f, {}},
        {"0x10", 0.0f, {}},
        {"1.2.3", 0.0f, {}},
        {"3-", 0.0f, {}},
        {"--3", 0.0f, {}},
        {"4 5", 0.0f, {}},
        {"1,5", 0.0f, {}},
        // Blanks go before the separator, so a blank ahead of it stays inside the text.
        {"12 ,", 0.0f, {}},
        // Code 160 lies above 32 and is no blank.
        {"\xA0"
         "12",
         0.0f,
         {}},
        {"", 0.0f, {kNullMessage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        sink.texts.clear();
        EXPECT_EQ(ParseNumber(c.text), c.expected);
        EXPECT_EQ(sink.texts, c.messages);
    }
}

// Text of numeric characters only that is still no number: nothing left after trimming,
// a lone sign or point, or a value no float can hold. Only the truly empty text shows the
// message; these fail silently in conversion.
TEST_F(ParseNumberTest, RaisesConversionErrorOnNumericLookingNonNumbers) {
    const std::vector<std::string> texts = {
        " ", "\t\t", ",", "  ;  ", "+", "-", ".", "-.", "+,", "1" + std::string(50, '0')};
    for (const auto& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        sink.texts.clear();
        EXPECT_THROW(ParseNumber(text), hm::ConversionError);
        EXPECT_TRUE(sink.texts.empty());
    }
}

struct IntegerCase {
    std::string text;
    std::int32_t expected;
};

using ParseIntegerTest = ReaderTest;

TEST_F(ParseIntegerTest, RoundsDecimalsByAddingATenthAndTruncating) {
    const std::vector<IntegerCase> cases = {
        {"2.95", 3},
        {"2.85", 2},
        {"-2.5", -2},
        {"1.9", 2},  // the tenth added absorbs the representation error
        {"2.7", 2},
        {"-0.95", 0},
        {"-3.95", -3},
        {"7;", 7},
        {"007", 7},
        {" 42 ", 42},
        {"abc", 0},
        {"1e5", 100000},
        {"2.5e0", 2},
        {"nan", 0},
        {"4 5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ParseInteger(c.text), c.expected);
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(ParseIntegerTest, RaisesConversionErrorWithoutMessage) {
    // The empty text is no exception here: it reaches the conversion and fails there.
    const std::vector<std::string> texts = {"", " ", ",", "+", "-.", "2147483648",
                                            "-2147483649", "99999999999.5"};
    for (const auto& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        EXPECT_THROW(ParseInteger(text), hm::ConversionError);
    }
    EXPECT_TRUE(sink.texts.empty());
}

struct CountCase {
    std::string text;
    std::int32_t expected;
    std::vector<std::string> messages;
};

using ParseCountTest = ReaderTest;

TEST_F(ParseCountTest, ReadsTheNodeCount) {
    const std::vector<CountCase> cases = {
        {"12,", 12, {}},
        {"11.95", 12, {}},
        {"-3", -2, {}},  // -3 + 0.1 truncated toward zero
        {" 12 \r", 12, {}},
        {"7.", 7, {}},
        {"0", 0, {}},
        {"12a", 0, {kNonNumericMessage}},
        {"1e5", 0, {kNonNumericMessage}},
        {"12 ,", 0, {kNonNumericMessage}},  // the blank stays inside once the comma is gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        sink.texts.clear();
        EXPECT_EQ(ParseCount(c.text), c.expected);
        EXPECT_EQ(sink.texts, c.messages);
    }
}

TEST_F(ParseCountTest, RaisesConversionErrorOnNumericLookingNonNumbers) {
    const std::vector<std::string> texts = {"", "   ", ",", "+", "1-2", "1.2.3", "-."};
    for (const auto& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        EXPECT_THROW(ParseCount(text), hm::ConversionError);
    }
    EXPECT_TRUE(sink.texts.empty());
}

// ---------------------------------------------------------------------------------------
// Labelled lists

struct LabelledCase {
    std::string what;
    std::string line;
    float leadIn;
    float leadOut;
    std::vector<float> head;  // the entries from 0 on; later ones keep kKeep
    std::string label;
};

template <std::size_t N, typename Reader>
void runLabelledCases(const std::vector<LabelledCase>& cases, Reader reader) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what + ": line \"" + c.line + "\"");
        auto g = filledWith<float, N>(kKeep);
        float lead = c.leadIn;
        EXPECT_EQ(reader(c.line, g->values, lead), c.label);
        EXPECT_EQ(lead, c.leadOut);
        expectEntries(*g, c.head, kKeep);
    }
}

using ParseNumberListTest = ReaderTest;

TEST_F(ParseNumberListTest, StoresValuesLeadAndLabel) {
    const std::vector<LabelledCase> cases = {
        {"plain mode, label first", "Pan factors,1,2,3:", 0.0f, 0.0f, {0, 1, 2, 3}, "Pan factors"},
        {"lead mode", "5,1,2,3:", 1.0f, 5.0f, {1, 2, 3}, ""},
        {"a lead value of exactly 0.5 is plain mode", "5,1,2:", 0.5f, 0.5f, {5, 1, 2}, ""},
        {"a lead value just above 0.5 is lead mode", "5,1,2:", 0.51f, 5.0f, {1, 2}, ""},
        {"the mode is fixed on entry, not by the lead value read", "0.25,7,8", 1.0f, 0.25f,
         {7, 8}, ""},
        {"lead mode, label ahead of the numbers keeps the lead value", "Evap,4,5:", 1.0f, 1.0f,
         {4, 5}, "Evap"},
        // The label clears entry 1 (its own field index), which field 2 then fills; entry 0
        // is never reached.
        {"lead mode, label after the lead value", "5,abc,2,3:", 1.0f, 5.0f, {kKeep, 2, 3}, "abc"},
        {"a later label replaces an earlier one", "a,1,b,2:", 0.0f, 0.0f, {0, 1, 0, 2}, "b"},
        {"blanks around a field's number are trimmed", "1, 2,3:", 0.0f, 0.0f, {1, 2, 3}, ""},
        {"a blank inside a field makes it a label", "1,2 5,3:", 0.0f, 0.0f, {1, 0, 3}, "2 5"},
        {"a line without a final separator is closed", "1,2,3", 0.0f, 0.0f, {1, 2, 3}, ""},
        {"all four separators split", "1;2/3:4,5", 0.0f, 0.0f, {1, 2, 3, 4, 5}, ""},
        // Closed by its own "/": no empty field is added after it.
        {"a line ending in a slash is already closed", "1,2/", 0.0f, 0.0f, {1, 2}, ""},
        {"signs and points", "-1.5,+2,.25,3.", 0.0f, 0.0f, {-1.5f, 2, 0.25f, 3}, ""},
        {"an exponent is read as its number", "1e5,2", 0.0f, 0.0f, {100000, 2}, ""},
        {"a lead in exponent form", "5e0,1E1,2:", 1.0f, 5.0f, {10, 2}, ""},
        {"nan is a word", "nan,2", 0.0f, 0.0f, {0, 2}, "nan"},
        {"plain mode stores 15 of 16 numbers", numbersFrom(1, 16), 0.0f, 0.0f, floatsFrom(1, 15),
         ""},
        {"lead mode stores the lead and 15 of 16 more", numbersFrom(101, 117), 1.0f, 101.0f,
         floatsFrom(102, 116), ""},
        {"a label beyond the array is still the label", numbersFrom(1, 15) + ",late:", 0.0f, 0.0f,
         floatsFrom(1, 15), "late"},
        {"fields beyond the array are not converted", numbersFrom(1, 15) + ",,1-2:", 0.0f, 0.0f,
         floatsFrom(1, 15), ""},
    };
    runLabelledCases<15>(cases, [](const std::string& line, std::array<float, 15>& v, float& lead) {
        return ParseNumberList(line, v, lead);
    });
    EXPECT_TRUE(sink.texts.empty());
}

using ParseMonthlyListTest = ReaderTest;

TEST_F(ParseMonthlyListTest, StoresTwelveMonthsLeadAndLabel) {
    const std::vector<LabelledCase> cases = {
        {"plain mode, label first", "Rain,1,2:", 0.0f, 0.0f, {0, 1, 2}, "Rain"},
        {"plain mode stores 12 of 13 numbers", numbersFrom(1, 13), 0.0f, 0.0f, floatsFrom(1, 12),
         ""},
        {"lead mode stores the lead and 12 of 13 more", numbersFrom(101, 114), 1.0f, 101.0f,
         floatsFrom(102, 113), ""},
        // Field 11 is a label: it clears entry 11, not entry 10, which no field reaches.
        {"lead mode, label at the last entry's index", numbersFrom(0, 10) + ",x:", 1.0f, 0.0f,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kKeep, 0}, "x"},
        // Field 12 is a label past the array: nothing is cleared.
        {"lead mode, label past the array", numbersFrom(0, 11) + ",x:", 1.0f, 0.0f,
         floatsFrom(1, 11), "x"},
    };
    runLabelledCases<12>(cases, [](const std::string& line, std::array<float, 12>& v, float& lead) {
        return ParseMonthlyList(line, v, lead);
    });
    EXPECT_TRUE(sink.texts.empty());
}

// ---------------------------------------------------------------------------------------
// Plain lists

using ParseFloatListTest = ReaderTest;

TEST_F(ParseFloatListTest, StoresUpToTwentyFourValues) {
    struct Case {
        std::string line;
        std::vector<float> head;
    };
    const std::vector<Case> cases = {
        {numbersFrom(1, 30), floatsFrom(1, 24)},
        {"2.5;-0.5", {2.5f, -0.5f}},
        {"1,x,3:", {1, 0, 3}},
        {"1, 2", {1, 2}},  // blanks around a number are trimmed
        {"1,2 5", {1, 0}},
        {"1e5/4", {100000, 4}},
        {"inf/4", {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        auto g = filledWith<float, 24>(kKeep);
        ParseFloatList(c.line, g->values);
        expectEntries(*g, c.head, kKeep);
    }
}

using ParseIntegerListTest = ReaderTest;

TEST_F(ParseIntegerListTest, StoresUpToTwelveWholeNumbers) {
    struct Case {
        std::string line;
        std::vector<std::int32_t> head;
    };
    const std::vector<Case> cases = {
        {"1,2,3:", {1, 2, 3}},
        {"-7;+8/007", {-7, 8, 7}},
        {"x,4", {0, 4}},
        {"1.5x,4", {0, 4}},  // non-numeric before any conversion is tried
        {"1, 2", {1, 2}},  // blanks around a number are trimmed
        {"1,2 5", {1, 0}},
        {numbersFrom(1, 13), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"2147483647,-2147483648", {2147483647, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        auto g = filledWith<std::int32_t, 12>(kKeepInt);
        ParseIntegerList(c.line, g->values);
        expectEntries(*g, c.head, kKeepInt);
    }
}

// One table of refused lines for every converting list reader: each field passes the
// character test but is no number. (An empty field is no such field: it holds no number, as
// a word does not, and is read as a word is.)
TEST_F(ReaderTest, ListReadersRaiseConversionErrorOnNumericLookingNonNumbers) {
    const std::vector<std::string> lines = {
        "1-2", "1.2.3", "+-1", "-", ".", "-.",
    };
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> readers = {
        {"ParseNumberList",
         [](const std::string& line) {
             std::array<float, 15> v{};
             float lead = 0.0f;
             ParseNumberList(line, v, lead);
         }},
        {"ParseMonthlyList",
         [](const std::string& line) {
             std::array<float, 12> v{};
             float lead = 1.0f;
             ParseMonthlyList(line, v, lead);
         }},
        {"ParseFloatList",
         [](const std::string& line) {
             std::array<float, 24> v{};
             ParseFloatList(line, v);
         }},
        {"ParseIntegerList",
         [](const std::string& line) {
             std::array<std::int32_t, 12> v{};
             ParseIntegerList(line, v);
         }},
    };
    for (const auto& [name, read] : readers) {
        for (const auto& line : lines) {
            SCOPED_TRACE(name + ": line \"" + line + "\"");
            EXPECT_THROW(read(line), hm::ConversionError);
        }
    }
    EXPECT_TRUE(sink.texts.empty());
}

// Conversions that only one kind of list refuses.
TEST_F(ReaderTest, ListReadersRefuseValuesTheirTypeCannotHold) {
    std::array<std::int32_t, 12> ints{};
    for (const std::string line : {"1.5", "3,2.0", "2147483648", "-2147483649"}) {
        SCOPED_TRACE("integer line \"" + line + "\"");
        EXPECT_THROW(ParseIntegerList(line, ints), hm::ConversionError);
    }
    std::array<float, 24> floats{};
    const std::string huge = "1" + std::string(50, '0');
    EXPECT_THROW(ParseFloatList(huge, floats), hm::ConversionError);
}

// ---------------------------------------------------------------------------------------
// Single fields

using ListFieldTest = ReaderTest;

TEST_F(ListFieldTest, GivesTheFieldTrimmedOrZero) {
    struct Case {
        std::string line;
        std::int32_t n;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a,b,,d:", 1, "b"},
        {"a,b,,d:", 2, "0"},  // an empty field
        {"a,b,,d:", 3, "d"},
        {"a,b,,d:", 7, "0"},  // no such field
        {" a ,b:", 0, "a"},
        {"a,b", 1, "b"},  // closed by the reader
        {"x/y;z", 2, "z"},
        {"1, 2", 1, "2"},
        {"1,  ,3", 1, "0"},  // a field of blanks is empty
        {"1-2,3", 0, "1-2"},  // nothing is converted, so nothing is refused
        {"a,b/", 2, "0"},     // closed by its own "/": no third field
        {"", 0, "0"},
        {":", 0, "0"},
        {"a,b:", -1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\", n = " + std::to_string(c.n));
        EXPECT_EQ(ListField(c.line, c.n), c.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Ranges

using ParseRangeListTest = ReaderTest;

TEST_F(ParseRangeListTest, SplitsOnDashSemicolonAndColon) {
    struct Case {
        std::string line;
        std::vector<std::int32_t> head;
    };
    const std::vector<Case> cases = {
        {"6-18:", {6, 18}},
        {"8;12;16;20;22;23", {8, 12, 16, 20, 22}},
        {"6-18", {6, 18}},  // closed by the reader
        {"+6-18:", {6, 18}},
        {"a-7:", {0, 7}},
        {"6/18:", {0}},  // "/" neither splits nor counts as numeric here
        {"6 - 18:", {6, 18}},  // blanks around a number are trimmed
        {"6 1-18:", {0, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        auto g = filledWith<std::int32_t, 5>(kKeepInt);
        ParseRangeList(c.line, g->values);
        expectEntries(*g, c.head, kKeepInt);
    }
}

// A line ending in "," or "/" counts as closed, but neither character splits a range, so
// its last field is never read.
TEST_F(ParseRangeListTest, LineEndingInCommaOrSlashLeavesItsLastFieldUnread) {
    for (const std::string line : {"6-18,", "6-18/"}) {
        SCOPED_TRACE("line \"" + line + "\"");
        auto g = filledWith<std::int32_t, 5>(kKeepInt);
        ParseRangeList(line, g->values);
        expectEntries(*g, {6}, kKeepInt);
    }
}

TEST_F(ParseRangeListTest, RaisesConversionErrorOnNumericLookingNonNumbers) {
    const std::vector<std::string> lines = {
        "6,18:",  // "," is numeric but does not split: one field
        "1.5:",
        "2147483648",
    };
    for (const auto& line : lines) {
        SCOPED_TRACE("line \"" + line + "\"");
        std::array<std::int32_t, 5> v{};
        EXPECT_THROW(ParseRangeList(line, v), hm::ConversionError);
    }
    // An empty field holds no number and is read as 0, as a word is: the dash of "-6" splits
    // off an empty first field.
    for (const auto& [line, expected] : std::vector<std::pair<std::string, std::array<std::int32_t, 5>>>{
             {"", {0, 9, 9, 9, 9}}, {"-6:", {0, 6, 9, 9, 9}}, {"7;;8", {7, 0, 8, 9, 9}}}) {
        SCOPED_TRACE("line \"" + line + "\"");
        std::array<std::int32_t, 5> v{9, 9, 9, 9, 9};
        ParseRangeList(line, v);
        EXPECT_EQ(v, expected);
    }
}

}  // namespace

// While a scope names the files being read, a field of theirs that holds no number is held at
// 0 with one message naming the file, the line and the field: once however often it is read,
// one message for the first of a line and one count of the others, none for the name that
// ends a line of a file of named lines, and none for text that is not in the files.
TEST_F(ReaderTest, FieldsThatAreNoNumberAreNamedByFileLineAndField) {
    const hm::TextLines node({"1,x,nan,4e0:", "inf", "1,2,a name:", "7"});
    const hm::TextLines sets({"1,2,a name:"});
    {
        const NumberFiles scope({{"a.txt", &node, false}, {"catch.txt", &sets, true}});
        std::array<float, 24> v{};
        ParseFloatList(node.at(0), v);
        ParseFloatList(node.at(0), v);
        EXPECT_EQ(v[1], 0.0f);
        EXPECT_EQ(v[3], 4.0f);
        EXPECT_EQ(ParseNumber(node.at(1)), 0.0f);
        EXPECT_EQ(ParseInteger(ListField(node.at(3), 0)), 7);
        std::array<float, 15> q{};
        float lead = 1.0f;
        EXPECT_EQ(ParseNumberList(sets.at(0), q, lead), "a name");
        EXPECT_EQ(ParseNumberList(node.at(2), q, lead), "a name");
        EXPECT_EQ(ParseNumber(std::string("nan")), 0.0f);  // a copy: no place to name
    }
    const std::vector<std::string> expected{"a.txt line 1, item 2 of the line: 'x' is no number - it is held at 0",
                                            "a.txt line 2, item 1 of the line: 'inf' is no number - it is held at 0",
                                            "a.txt line 3, item 3 of the line: 'a name' is no number - it is held at 0",
                                            "a.txt line 1: 1 more item is no number - held at 0"};
    EXPECT_EQ(sink.texts, expected);
}

// An empty field is read as a word is: held at 0, with the word's message naming its own file,
// line and field once, by the list readers.
TEST_F(ReaderTest, AnEmptyFieldIsHeldAtZeroAsAWordIs) {
    const hm::TextLines node({"", ":", "1,,3", "1,2,:"});
    {
        const NumberFiles scope({{"a.txt", &node, false}});
        for (std::size_t i = 0; i < node.size(); ++i) {
            std::array<float, 24> f{};
            f.fill(9.0f);
            ParseFloatList(node.at(i), f);
            std::array<std::int32_t, 12> n{};
            n.fill(9);
            ParseIntegerList(node.at(i), n);
            const std::size_t empty = i == 2 ? 1 : i == 3 ? 2 : 0;
            EXPECT_EQ(f[empty], 0.0f) << i;
            EXPECT_EQ(n[empty], 0) << i;
        }
    }
    const std::vector<std::string> expected{"a.txt line 1, item 1 of the line: '' is no number - it is held at 0",
                                            "a.txt line 2, item 1 of the line: '' is no number - it is held at 0",
                                            "a.txt line 3, item 2 of the line: '' is no number - it is held at 0",
                                            "a.txt line 4, item 3 of the line: '' is no number - it is held at 0"};
    EXPECT_EQ(sink.texts, expected);
}

// Only a field a list takes is named, with the value the list holds in its place: a monthly
// line's empty thirteenth field, a catch.txt set's empty field past its model and 15 values and
// the fields past 24 hours are no one's; a word in a lead is held at the lead the reader gave.
TEST_F(ReaderTest, OnlyAFieldTheListTakesIsNamedWithTheValueItHolds) {
    const std::string twelve = "1,2,3,4,5,6,7,8,9,10,11,12";
    const std::string sixteen = "2," + twelve + ",13,14,15";
    std::string hours;
    for (int h = 0; h < 24; ++h) hours += "1,";
    struct Case {
        const char* what;
        std::string line;
        bool named;  // the file's lines end in a name (catch.txt)
        std::function<void(std::string_view)> read;
        std::vector<std::string> messages;
    };
    const auto monthly = [](std::string_view l) { (void)MonthlyValues(l); };
    const auto timesLead = [](std::string_view l) {
        float lead = 0.0f;
        (void)MonthlyValuesTimesLead(l, lead);
    };
    const auto catchSet = [](std::string_view l) {
        std::array<float, 15> v{};
        float lead = 1.0f;
        (void)ParseNumberList(l, v, lead);
    };
    const auto hourly = [](std::string_view l) {
        std::array<float, kHoursPerDay> v{};
        ParseFloatList(l, v);
    };
    const Case cases[] = {
        {"a monthly line closed by ',:'", twelve + ",:", false, monthly, {}},
        {"a monthly line with a word past 12", twelve + ",x,y:", false, monthly, {}},
        {"a monthly line's empty month", "1,,3:", false, monthly,
         {"a.txt line 1, item 2 of the line: '' is no number - it is held at 0"}},
        {"a catch.txt set past its 16 values", sixteen + ",,rural:", true, catchSet, {}},
        {"a catch.txt set's empty value", "2,1,,3,rural:", true, catchSet,
         {"a.txt line 1, item 3 of the line: '' is no number - it is held at 0"}},
        {"a lead that is a word", "x," + twelve + ":", false, timesLead,
         {"a.txt line 1, item 1 of the line: 'x' is no number - it is held at 1"}},
        {"an hourly line past 24 hours", hours + ",x:", false, hourly, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.texts.clear();
        const hm::TextLines file({c.line});
        {
            const NumberFiles scope({{"a.txt", &file, c.named}});
            c.read(file.at(0));
        }
        EXPECT_EQ(sink.texts, c.messages);
    }
}

// A list field whose conversion fails names the file and the line it stands in.
TEST_F(ReaderTest, AConversionErrorOfAScopedFileCarriesItsFileAndLine) {
    const hm::TextLines sets({"1,2:", "1,2.3.4,3:"});
    const NumberFiles scope({{"catch.txt", &sets, true}});
    std::array<float, 15> q{};
    float lead = 1.0f;
    try {
        ParseNumberList(sets.at(1), q, lead);
        ADD_FAILURE() << "no error";
    } catch (const hm::engine::LineConversionError& e) {
        EXPECT_EQ(e.file(), "catch.txt");
        EXPECT_EQ(e.line(), 1u);
        EXPECT_STREQ(e.what(), "catch.txt line 2: '2.3.4' is not a valid floating point value");
    }
}
