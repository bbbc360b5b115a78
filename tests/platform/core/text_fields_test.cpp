/*
 * Checks how a line of text is cut into fields at separator characters, and what a separator at
 * the very end of the line means. A table of lines with written-out answers comes first and also
 * checks each field's position in its line. A small reference splitter is then run against the
 * real one over every short line of a chosen alphabet, which covers combinations the table leaves
 * out. The remaining tests cover the trimming of fields and the helpers that recognise and remove
 * one closing separator.
 */
#include "platform/core/text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using hm::TrailingSeparator;

// Keeps only the texts and their number; the offsets are dropped, so a wrong position does not
// show in comparisons made through this.
std::vector<std::string> textsOf(const std::vector<hm::LineField>& fields) {
    std::vector<std::string> out;
    for (const hm::LineField& field : fields) out.emplace_back(field.text);
    return out;
}

struct SplitCase {
    const char* name;
    std::string_view line;
    TrailingSeparator trailing;
    // A set of characters, each of which cuts on its own, not a sequence to be matched.
    std::string_view separators;
    std::vector<std::string> fields;
};

constexpr TrailingSeparator kAfter = TrailingSeparator::StartsAField;
// Only a character of the cutting set closes the line here: "kl,ml/" cut at ",;:" keeps "ml/" as
// its last field.
constexpr TrailingSeparator kCloses = TrailingSeparator::ClosesTheLine;
// Here any of the four separators closes the line, even one that does not cut it. The text after
// the last cut is then no field: "1-5," cut at "-;:" gives just "1", because the comma closes the
// line and "5," was never ended by a cut.
constexpr TrailingSeparator kAny = TrailingSeparator::AnySeparatorClosesTheLine;
constexpr std::string_view kFour = hm::kFieldSeparators;

const std::vector<SplitCase> kSplitCases = {
    {"each of the four separators cuts", "1,2;3:4/5", kAfter, kFour, {"1", "2", "3", "4", "5"}},
    {"empty fields between separators count", "1,,3", kAfter, kFour, {"1", "", "3"}},
    {"a leading separator starts with an empty field", ",2", kAfter, kFour, {"", "2"}},
    {"a trailing separator leaves an empty last field", "1,2,", kAfter, kFour, {"1", "2", ""}},
    {"a trailing separator closes the line", "1,2,", kCloses, kFour, {"1", "2"}},
    {"a line not closed reads as closed", "1,2", kCloses, kFour, {"1", "2"}},
    {"two trailing separators close one empty field", "1,,", kCloses, kFour, {"1", ""}},
    {"an empty line is one empty field", "", kAfter, kFour, {""}},
    {"an empty closed line is one empty field", "", kCloses, kFour, {""}},
    {"a lone separator closes one empty field", ":", kCloses, kFour, {""}},
    {"blanks around numbers are kept in the text", " 0.8 , 5 ", kAfter, kFour, {" 0.8 ", " 5 "}},
    {"a carriage return stays in the last field", "1,2\r", kCloses, kFour, {"1", "2\r"}},
    {"a carriage return after the separator is a field", "1,2,\r", kCloses, kFour, {"1", "2", "\r"}},
    {"fewer separators keep the others in a field", "ml/d,kl", kCloses, ",;:", {"ml/d", "kl"}},
    {"a slash ends no line cut at fewer", "kl,ml/", kCloses, ",;:", {"kl", "ml/"}},
    {"any separator closes a line cut at fewer", "1-5,", kAny, "-;:", {"1"}},
    {"a line cut at fewer and not closed", "1-5", kAny, "-;:", {"1", "5"}},
    {"a line cut at fewer closed by its own", "1-5:", kAny, "-;:", {"1", "5"}},
    {"a slash closes a series line", "2,105,106/", kAny, ",;:", {"2", "105"}},
};

TEST(LineFieldSplit, FieldsOfEachLine) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        const std::vector<hm::LineField> fields = hm::FieldsOfLine(c.line, c.trailing, c.separators);
        EXPECT_EQ(textsOf(fields), c.fields);
        // Each field stands in the line where it says, ended by a separator or the line's end.
        for (const hm::LineField& field : fields) {
            // In "1,,3" the fields stand at offsets 0, 2 and 3. An empty field after a trailing
            // separator has the line's length as its offset, which substr still accepts; a larger
            // one would throw.
            EXPECT_EQ(c.line.substr(field.offset, field.text.size()), field.text);
            // The length is tested first because a string_view must not be indexed at its own
            // size.
            EXPECT_TRUE(field.end() == c.line.size() ||
                        c.separators.find(c.line[field.end()]) != std::string_view::npos);
        }
    }
}

// The rule the readers held before the one split: a line not ended by one of the closing
// separators gets ":" appended (":" is among every set of cuts), each cut then ends a field,
// and the text after the last cut is no field.
std::vector<std::string> closedWithColon(std::string line, std::string_view cuts, std::string_view closing) {
    // The empty line also gets the colon, which is why it reads as one empty field and not as
    // none. The empty test must stand before back().
    if (line.empty() || closing.find(line.back()) == std::string_view::npos) line += ':';
    std::vector<std::string> out;
    std::string field;
    for (char c : line) {
        if (cuts.find(c) == std::string_view::npos) {
            field += c;
            continue;
        }
        out.push_back(field);
        field.clear();
    }
    // Whatever is still in field is dropped here. This happens only when the line ended in a
    // closing character that is not a cut, as the slash in "2,105,106/" cut at ",;:".
    return out;
}

// Every line of up to five characters from blanks, digits and all separators: the closing
// readings equal the closed-with-":" rule, and the open reading is the closed one plus the
// empty field a trailing separator leaves.
TEST(LineFieldSplit, EveryShortLineReadsAsClosedWithAColon) {
    const std::string alphabet = " 1,;:/-\r";
    // The closing set has to match the reading: the cuts themselves for kCloses, all four
    // separators for kAny.
    const struct {
        TrailingSeparator trailing;
        std::string_view cuts;
        std::string_view closing;
    } readings[] = {{kCloses, kFour, kFour}, {kCloses, ",;:", ",;:"}, {kAny, "-;:", kFour}, {kAny, ",;:", kFour}};
    std::vector<std::string> lines = {""};
    // Each round extends the lines of the previous length, which stand from "from" up to "to".
    // Eight characters give 1 + 8 + 64 + 512 + 4096 + 32768 = 37449 lines. Indices are used
    // because push_back may move the vector's storage.
    for (std::size_t length = 1, from = 0; length <= 5; ++length) {
        const std::size_t to = lines.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet) lines.push_back(lines[i] + c);
        from = to;
    }
    for (const std::string& line : lines) {
        SCOPED_TRACE("line \"" + line + "\"");
        for (const auto& r : readings)
            ASSERT_EQ(textsOf(hm::FieldsOfLine(line, r.trailing, r.cuts)), closedWithColon(line, r.cuts, r.closing));
        std::vector<std::string> open = textsOf(hm::FieldsOfLine(line));
        // "1," reads open as "1" and "", closed as "1"; taking off the one empty field must make
        // the two readings equal.
        if (hm::EndsAtSeparator(line)) {
            ASSERT_EQ(open.back(), "");
            open.pop_back();
        }
        ASSERT_EQ(open, textsOf(hm::FieldsOfLine(line, kCloses)));
    }
}

// Blanks, tabs and carriage returns go from both ends, while a blank inside the text stays, as in
// "model 5". A field of blanks alone becomes empty but still counts.
TEST(LineFieldSplit, ANumberFieldIsReadTrimmed) {
    const struct {
        std::string_view line;
        std::vector<std::string> trimmed;
    } cases[] = {
        {" 0.8, 5 ;\t7\r", {"0.8", "5", "7"}},
        {"  ,1", {"", "1"}},
        {"model 5 , x", {"model 5", "x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> trimmed;
        for (const hm::LineField& field : hm::FieldsOfLine(c.line)) trimmed.emplace_back(field.trimmed());
        EXPECT_EQ(trimmed, c.trimmed) << c.line;
    }
}

TEST(LineFieldSplit, AClosingSeparatorIsOneCharacterAtTheEnd) {
    const struct {
        std::string_view text;
        bool closed;
        std::string_view without;
    } cases[] = {
        {"5,", true, "5"}, {"5;", true, "5"}, {"5:", true, "5"}, {"5/", true, "5"},
        {"5::", true, "5:"}, {"5", false, "5"}, {"", false, ""}, {"5, ", false, "5, "},
        {",", true, ""},   {"5-", false, "5-"},
    };
    // Just one separator is taken off, so "5::" leaves "5:". A blank after the comma means the
    // line is not closed, and the text comes back whole.
    for (const auto& c : cases) {
        EXPECT_EQ(hm::EndsAtSeparator(c.text), c.closed) << c.text;
        EXPECT_EQ(hm::WithoutClosingSeparator(c.text), c.without) << c.text;
    }
    EXPECT_FALSE(hm::EndsAtSeparator("ml/", ",;:"));
}

}  // namespace
