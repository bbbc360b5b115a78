// The energy source lines as the node editor reads them: the source table, the item tags,
// the reading of a line, a panel set's inverter sharing and the shade text reader.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/gui/editor/range_list.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace {

using namespace hm::fe;

// Each test gets a fresh fixture object, so the recorded messages start empty and one test's texts
// cannot reach the next.
class FrontendPowerTags : public ::testing::Test {
protected:
    // Must be declared before the scoped sink, which is built from it; members are destroyed in
    // reverse order, so the recorder outlives the scope that uses it.
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped{messages};
};

TEST_F(FrontendPowerTags, SourceTableIsComplete) {
    std::set<int> codes, tabs, bits, orders;
    std::set<std::string> lines;
    // Taken by reference because the lookups below are compared by address; a copy would fail
    // those checks.
    for (const EnergySource& s : kEnergySources) {
        codes.insert(s.code);
        tabs.insert(s.tabIndex);
        bits.insert(s.bitmask);
        orders.insert(s.supplyOrderCode);
        // The mask is derived from the order code: code 1 gives bit 1, code 4 gives 8 and code 9
        // gives 256.
        EXPECT_EQ(1 << (s.supplyOrderCode - 1), s.bitmask) << s.box;
        // Also rules out duplicate keys: two entries sharing a tab or code could not both be the
        // one the lookup returns.
        EXPECT_EQ(energySourceByTab(s.tabIndex), &s);
        EXPECT_EQ(energySourceByCode(s.code), &s);
        EXPECT_NE(supplyOrderName(s.supplyOrderCode), nullptr) << s.box;
        EXPECT_EQ(std::string("BBhelp") + std::to_string(s.helpTopic), s.helpButton);
        EXPECT_EQ(s.powerCostLine >= 0, true) << s.box;
    }
    // Sets drop repeats, so the count alone would not show a doubled entry; together with the
    // address checks above it fixes the table at nine sources.
    EXPECT_EQ(codes.size(), 9u);
    EXPECT_EQ(tabs, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(bits.size(), 9u);
    EXPECT_EQ(orders, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Keys outside the table give null, so a caller has to test the pointer before using it.
    EXPECT_EQ(energySourceByCode(12), nullptr);
    EXPECT_EQ(energySourceByCode(kSalePriceCode), nullptr);
    EXPECT_EQ(energySourceByTab(9), nullptr);
    // Order names run from 1 to 15, beyond the nine the table uses; 0 and 16 are the first values
    // outside on either side.
    EXPECT_EQ(std::string(supplyOrderName(10)), "Heat Solar");
    EXPECT_EQ(std::string(supplyOrderName(15)), "Nuclear");
    EXPECT_EQ(supplyOrderName(0), nullptr);
    EXPECT_EQ(supplyOrderName(16), nullptr);
}

TEST_F(FrontendPowerTags, LinesByCodeAndMode) {
    struct Case { int code; int mode; int line; int cost; };
    const Case cases[] = {
        {0, kPowerNodePage, 19, 23}, {3, kPowerNodePage, 22, 23}, {6, kPowerNodePage, 24, 25},
        {4, kPowerNodePage, 26, 27}, {7, kPowerNodePage, 28, 29}, {5, kPowerNodePage, 30, 31},
        {9, kPowerNodePage, 32, 33}, {8, kPowerNodePage, 34, 35}, {10, kPowerNodePage, 36, 37},
        {11, kPowerNodePage, -1, 38}, {0, kDomesticPage, 61, 65}, {2, kDomesticPage, 63, 65},
        {6, kDomesticPage, 66, 67}, {4, kDomesticPage, -1, -1}, {12, kPowerNodePage, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sourceLine(c.code, c.mode), c.line) << c.code << " " << c.mode;
        EXPECT_EQ(sourceCostLine(c.code, c.mode), c.cost) << c.code << " " << c.mode;
    }
}

TEST_F(FrontendPowerTags, TagIndex) {
    // Index 64 is the answer for a tag not found. Case is ignored, but the length must be exactly
    // two: a single letter or an added blank already fails.
    struct Case { const char* tag; std::size_t index; };
    const Case cases[] = {{"ii", 0},  {"II", 0},  {"Ii", 0},  {"Ed", 63}, {"ed", 63}, {"on", 49},
                          {"fn", 50}, {"is", 58}, {"sa", 19}, {"i", 64},  {"", 64},   {"ii ", 64},
                          {" i", 64}, {"zz", 64}, {"*f", 64}};
    for (const Case& c : cases) EXPECT_EQ(PowerTagIndex(c.tag), c.index) << c.tag;
    for (std::size_t i = 0; i < kPowerTagCount; ++i)
        if (i != 27) {
            EXPECT_EQ(PowerTagIndex(PowerTags[i]), i) << PowerTags[i];
        }
    EXPECT_EQ(std::string(PowerTags[27]), "");
}

TEST_F(FrontendPowerTags, ReadsLinesOfEveryDelimiterAndCase) {
    // The delimiters are interchangeable, the closing one may be missing, and blanks inside an
    // item do not alter its number.
    for (const char* line : {"on01,ti3,ap95.5:", "ON01,TI3,AP95.5:", "on01;ti3/ap95.5:", "on01,ti3,ap95.5",
                             "on01/ti3/ap95.5/", "on01,ti 3,ap95.5 :"}) {
        const auto v = ReadEnergyLine(line);
        // Stops the test here on failure, since the next lines dereference the result.
        ASSERT_TRUE(v) << line;
        EXPECT_EQ((*v)[kTagON], 1.0) << line;
        EXPECT_EQ((*v)[kTagTI], 3.0) << line;
        EXPECT_EQ((*v)[kTagAP], 95.5) << line;
        EXPECT_TRUE(v->included()) << line;
        // The name a line gets when it has no fn item.
        EXPECT_EQ(v->fileName, "none");
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(FrontendPowerTags, ReadsEmptyTextAndRepeatedItems) {
    // One slot is checked per line, along with how many null messages the reading gives. In the
    // last case, 32-bit floats near 123456789 lie 8 apart, so the nearest one is 123456792.
    // Unlisted tags share a slot, so yy2 replaces xx1 there.
    struct Case {
        const char* line;
        std::size_t slot;
        double want;
        int nullMessages;
    };
    const Case cases[] = {
        {"on01,,ti3:", kTagTI, 3.0, 1},       // empty item between two delimiters
        {"on01,ti,ap2:", kTagTI, 0.0, 1},      // tag without value
        {"on01,t,ti5:", kTagTI, 5.0, 1},       // item of one character
        {"on01,ti1.2.3:", kTagTI, 0.0, 0},     // two points: no number, silently 0
        {"on01,ti1a:", kTagTI, 0.0, 0},        // a letter
        {"on01, ti12 :", kTagTI, 12.0, 0},     // blanks around an item: read as the engine reads it
        {"on01,ti3,ti4:", kTagTI, 4.0, 0},     // the last of two wins
        {"ii5,em7.25:", kTagEM, 7.25, 0},
        {"on01,ti-:", kTagTI, 0.0, 0},         // a lone sign
        {"on06,xx1,yy2:", kUnlistedTag, 2.0, 0},
        {"on01,ti123456789:", kTagTI, 123456792.0, 0},  // 32-bit float
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count below belongs to this line alone.
        messages.texts.clear();
        const auto v = ReadEnergyLine(c.line);
        ASSERT_TRUE(v) << c.line;
        EXPECT_EQ((*v)[c.slot], c.want) << c.line;
        EXPECT_EQ(messages.texts.size(), static_cast<std::size_t>(c.nullMessages)) << c.line;
        for (const auto& t : messages.texts) {
            EXPECT_EQ(t, "Null found in list");
        }
        // An empty item must not be matched to the empty tag in slot 27, which would store a value
        // there.
        EXPECT_EQ((*v)[27], 0.0);
    }
    // Texts of at most four characters give no result at all, which differs from a line that is
    // read but not included.
    for (const char* shortLine : {"none", "on01", "0", "", "on0"}) EXPECT_FALSE(ReadEnergyLine(shortLine)) << shortLine;
    // Being included takes more than a non-zero on value: 0.5 is still out while 0.6 is in. A line
    // with no on item is out too.
    EXPECT_FALSE(ReadEnergyLine("on00,ti3:")->included());
    EXPECT_FALSE(ReadEnergyLine("on0.5,ti3:")->included());
    EXPECT_TRUE(ReadEnergyLine("on0.6,ti3:")->included());
    EXPECT_FALSE(ReadEnergyLine("ti3,ap4:")->included());
}

TEST_F(FrontendPowerTags, ReadsShadeTextsAndFileNames) {
    // The items sa to sd fill shade slots 0 to 3 in that order, in either case, and the blank
    // before the file name is dropped.
    const auto v = ReadEnergyLine("on01,sa1-30-45-20-5,sb,sc 0 ,SD0,fn pow_northwind.txt:");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->shade[0], "1-30-45-20-5");
    EXPECT_EQ(v->shade[1], "");
    EXPECT_EQ(v->shade[2], "0");  // a value is read without its end blanks
    EXPECT_EQ(v->shade[3], "0");
    EXPECT_EQ(v->fileName, "pow_northwind.txt");
    EXPECT_TRUE(messages.texts.empty()) << "text items never give the null message";
    // A drive letter splits at its colon: the rest is an unlisted item.
    const auto d = ReadEnergyLine("on01,fnC:\\curves\\a.txt:");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->fileName, "C");
    // What follows the colon begins with a backslash and a letter, which is no listed tag, and its
    // remainder is no number, so the slot reads 0.
    EXPECT_EQ(d->numbers[kUnlistedTag], 0.0);
}

TEST_F(FrontendPowerTags, PanelSetTag) {
    // The fraction is cut off, not rounded: 2.9 gives 2. Without an is item the result is 4, and
    // so it is for a line starting with 0 or one containing none, even where an is item follows.
    struct Case { const char* line; int tag; };
    const Case cases[] = {
        {"on01,sw1.00,is2:", 2}, {"on01,is2.9:", 2}, {"on01,is4:", 4}, {"on01,IS1,is3:", 3},
        {"none", 4},             {"0", 4},           {"0n01,is2:", 4}, {"on01,fnnone,is1:", 4},
        {"on01,sw1.00:", 4},     {"", 4},            {"on01,is 1 :", 1}, {"on01,is0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadPanelSetTag(c.line), c.tag) << c.line;
    // Stricter than ReadEnergyLine, which reads such values as 0: here an is item without a
    // readable number throws.
    for (const char* bad : {"on01,is:", "on01,isx:", "on01,is1.2.3:"})
        EXPECT_THROW(ReadPanelSetTag(bad), hm::ConversionError) << bad;
}

TEST_F(FrontendPowerTags, HourWindowsAndDelimiters) {
    // A window is packed as from times 100 plus to, so 2206 is 22 to 6 and 600 is 6 to 0.
    struct Case { double packed; int from; int to; };
    const Case cases[] = {{2206, 22, 6}, {600, 6, 0}, {0, 0, 0}, {2400, 24, 0}, {617, 6, 17}};
    // The from and to hour boxes each show and write their part of the window's item.
    hm::fe::BoxDeclaration from;
    // The from part counts in hundreds: 2206 holds 22 of them.
    from.partOfField(100.0);
    hm::fe::BoxDeclaration to;
    // The to part counts in ones below 100, which leaves 6 of 2206.
    to.partOfField(1.0, 100.0);
    for (const Case& c : cases) {
        EXPECT_EQ(from.partOf(c.packed), c.from) << c.packed;
        EXPECT_EQ(to.partOf(c.packed), c.to) << c.packed;
        // Built up from zero in two steps: 22 gives 2200, then 6 gives 2206.
        EXPECT_EQ(to.withPart(from.withPart(0.0, c.from), c.to), c.packed) << c.packed;
        // Writing one part must keep the other: 9 put into 2206 gives 906.
        EXPECT_EQ(from.withPart(c.packed, 9), 900 + c.to) << c.packed;
    }
    // A text with one of these characters would be cut into two items when its line is read back;
    // hyphens, blanks and backslashes do not split.
    for (const char* t : {"a,b", "C:\\x", "a;b", "a/b"}) EXPECT_TRUE(HasItemDelimiter(t)) << t;
    for (const char* t : {"", "1-30-45-20-5", "curve file.txt", "C\\x"}) EXPECT_FALSE(HasItemDelimiter(t)) << t;
}

TEST_F(FrontendPowerTags, RangeList) {
    struct Case { const char* text; RangeValues want; };
    const Case cases[] = {
        {"1-30-45-20-5", {1, 30, 45, 20, 5}},
        {"1-30-45-20-5-99-7", {1, 30, 45, 20, 5}},  // later fields ignored
        {"0", {0, 0, 0, 0, 0}},                     // missing fields are 0
        {"1-30", {1, 30, 0, 0, 0}},
        {"1;2:3", {1, 2, 3, 0, 0}},
        {"1-2-3/", {1, 2, 0, 0, 0}},                // ends in "/": its last field is lost
        {"1-2-3,", {1, 2, 0, 0, 0}},
        {"1-x-3", {1, 0, 3, 0, 0}},                 // a letter reads 0
        {"1- 4 -3", {1, 4, 3, 0, 0}},               // blanks around a number are trimmed
        {"1- -3", {1, 0, 3, 0, 0}},                 // a blank field reads 0
        {"1-4 5-3", {1, 0, 3, 0, 0}},               // so does a blank inside a number
        {"+7-8", {7, 8, 0, 0, 0}},
        {"1-2/3-4", {1, 0, 4, 0, 0}},               // "/" is no separator: "2/3" reads 0
    };
    for (const Case& c : cases) {
        RangeValues v;
        // Filled with 99 so that a field the parser left untouched would show up instead of
        // passing as 0.
        v.fill(99);
        ParseRangeList(c.text, v);
        EXPECT_EQ(v, c.want) << c.text;
    }
    // An empty field, a decimal point or a comma between digits throws, unlike a letter or a blank
    // field, which reads 0.
    for (const char* bad : {"", "1--3", "1-2.5-3", "1-2,3"}) {
        RangeValues v;
        v.fill(99);
        EXPECT_THROW(ParseRangeList(bad, v), hm::ConversionError) << bad;
        // After a throw the output holds zeros, not the fields read so far: the leading 1 of 1--3
        // is not kept.
        EXPECT_EQ(v, (RangeValues{0, 0, 0, 0, 0})) << bad;
    }
}

}  // namespace
