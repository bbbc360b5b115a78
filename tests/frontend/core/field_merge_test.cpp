// An edited line keeps the stored text of every field the edit did not change, whatever
// precision the page writes it at, the stored separators and terminator and the stored
// fields past those the page writes; a line it cannot match field by field is taken as
// built. The lines pages build from a choice in a list are written as built.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/core/field_merge.h"

namespace hmtest {
namespace {

struct MergeCase {
    const char* name;
    const char* stored;
    const char* asShown;
    const char* built;
    const char* expected;
    bool fromChoice = false;  // the line's values come from a choice in a list
};

class FieldMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(FieldMerge, KeepsWhatWasNotEdited) {
    const MergeCase& c = GetParam();
    EXPECT_EQ(hm::fe::MergeEditedFields(c.stored, c.asShown, c.built, c.fromChoice), c.expected);
}

const MergeCase kCases[] = {
    // The page writes the line as it was shown: the stored bytes stand.
    {"unedited", "250", "250.0", "250.0", "250"},
    {"uneditedBlank", "", "0", "0", ""},
    // Fields the page writes past the stored ones, written alike: the line stands.
    {"unmatchedFromThePage", "0.05", "0.05,3,0", "0.05,3,0", "0.05"},
    {"unmatchedSameValues", "0", "0.000,0.000:", "0.000,0.000:", "0"},
    {"oneNumber", "250", "250.0", "300.0", "300.0"},
    // One field of a list edited: the others and the separators stay as stored.
    {"listField", "0,1,1:", "0;1.00;1.00;", "0;2.50;1.00;", "0,2.50,1:"},
    {"listFirst", "5000,1,1", "5000.0,1.000,1.000", "4000.0,1.000,1.000", "4000.0,1,1"},
    {"terminatorDropped", "0,0,0,0,0:", "0,0,0,0,0", "0,0,7,0,0", "0,0,7,0,0:"},
    {"terminatorAdded", "1,2", "1,2:", "1,3:", "1,3"},
    {"emptyField", "a,,3:", "a,0,3:", "a,0,4:", "a,,4:"},
    // A text field may change its tag when edited.
    {"textEdited", "1,none:", "1.0,none:", "1.0,rain.txt:", "1,rain.txt:"},
    // Tagged items in the stored order keep their text; in another order they match by tag.
    {"taggedSameOrder", "ii5,cc250000,cl25:", "ii5,cc250000.0,cl25:", "ii5,cc260000.0,cl25:", "ii5,cc260000.0,cl25:"},
    {"taggedOtherOrder", "tp0.30,to0.12,of2207:", "of2207,tp0.300,to0.120:", "of2207,tp0.350,to0.120:",
     "tp0.350,to0.12,of2207:"},
    {"taggedDashes", "on01,sa0-0-0:", "on01,sa0.0-0.0-0.0:", "on00,sa0.0-0.0-0.0:", "on00,sa0-0-0:"},
    // A word in place of an item's number is that item: the number typed there takes its place.
    {"taggedWordMended", "sp1.2;iiabc;cc5:", "sp1.20;ii0.00;cc5.0:", "sp1.20;ii2.50;cc5.0:", "sp1.2;ii2.50;cc5:"},
    // A field written alike as shown and now is no edit, whatever its stored value: a line
    // whose values come from a choice in a list is marked as such and written as built.
    {"valueNotFromControls", "0.10,0,0,0,1000", "0.10,4,0,0,1000.0", "0.10,4,0,0,1000.0", "0.10,0,0,0,1000"},
    {"itemValueNotFromControls", "on00,cc5:", "on01,cc5.0:", "on01,cc5.0:", "on00,cc5:"},
    // A line built from a choice in a list takes each value the choice changed; a value it
    // left keeps its stored text.
    {"setChosenInAList", "0.10,0,0,0,1000", "0.10,4,0,0,1000.0", "0.10,4,0,0,1000.0", "0.10,4,0,0,1000", true},
    {"choiceLeftAlone", "0,0,0,0,0:", "0.00,0,0,0,0", "0.00,0,0,0,0", "0,0,0,0,0:", true},
    {"itemChosen", "on00,cc5:", "on01,cc5.0:", "on01,cc5.0:", "on01,cc5:", true},
    {"blankIsZero", "1,,3", "1.0,0,3.0", "2.0,0,3.0", "2.0,,3"},
    // Untouched fields keep their digits, whatever precision the page shows them at.
    {"roundedIsKept", "0.123456,1", "0.123,1.00", "0.123,2.00", "0.123456,2.00"},
    {"seepageFactor", "1;0.0123456;0.12345;0.5;0:", "1,0.012,0.123,0.500,0", "1,0.012,0.123,0.700,0",
     "1;0.0123456;0.12345;0.700;0:"},
    {"routingDelay", "2,0.12345,3:", "2,0.123,3.00", "2,0.123,4.00", "2,0.12345,4.00:"},
    {"costInterest", "sp1.2345;op0.3456;ii5;cc200000.75:", "sp1.235;op0.35;ii5.00;cc200001:",
     "sp1.235;op0.35;ii6.00;cc200001:", "sp1.2345;op0.3456;ii6.00;cc200000.75:"},
    // A field hidden for the chosen method is written alike as shown and now: it stays.
    {"hiddenField", "1;0.5;Es14;2", "1,0.500,0.000,2", "1,0.700,0.000,2", "1;0.700;Es14;2"},
    // Stored fields past those the page writes stay, with their separators.
    {"trailingFields", "1,2;3,9;8:", "1.0,2.0,3.0", "1.0,2.0,4.0", "1,2;4.0,9;8:"},
    {"trailingFieldsBothSeparators", "5;6,7;extra", "5.00,6.00", "5.00,6.50", "5;6.50,7;extra"},
    // Fields the page writes past the stored ones are added up to the edited one.
    {"fieldAdded", "1,2:", "1.0,2.0:", "1.0,2.0,3.0:", "1,2,3.0:"},
    {"storedShorter", "1,2:", "1.0,2.0,0.0:", "1.0,5.0,0.0:", "1,5.0:"},
    {"editedPastStored", "1;2", "1.0,2.0,0.0,0.0", "1.0,2.0,0.0,4.0", "1;2,0.0,4.0"},
    // A field the edit drops goes, with those after it.
    {"fieldDropped", "1,2,3:", "1.0,2.0,3.0:", "1.0,2.0:", "1,2:"},
    // Items the page writes that the stored line lacks: only an edited one is added.
    {"itemAdded", "on01,cc5:", "cc5.0,on01,mn0:", "cc5.0,on01,mn3:", "on01,cc5,mn3:"},
    {"itemsNotStored", "ii5,cc250000,em300:", "ii5.00,cc250000,rc0,rl0,em300.00:",
     "ii4.00,cc250000,rc0,rl0,em300.00:", "ii4.00,cc250000,em300:"},
    {"offSourceEdited", "on00:", "on00,sw1.00,is4:", "on00,sw0.50,is4:", "on00,sw0.50:"},
    {"itemDropped", "on01,cc5,mn3:", "on01,cc5.0,mn3.0:", "on00,cc5.0:", "on00,cc5:"},
    {"itemNeverWritten", "on01,zz9,cc5:", "cc5.0,on01:", "cc6.0,on01:", "on01,zz9,cc6.0:"},
    // A stored line without tags in place of the page's items: taken as built.
    {"placeholder", "0", "on00,dr1:", "on00,dr2:", "on00,dr2:"},
    {"emptyStored", "", "13;1.0;2.0", "13;1.0;3.0", "13;1.0;3.0"},
    {"bareNumber", "0", "0.0,5.0", "0.0,6.0", "0.0,6.0"},
};

INSTANTIATE_TEST_SUITE_P(Lines, FieldMerge, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MergeCase>& p) { return std::string(p.param.name); });

// Where the fields the edited controls write are known, those take the page's text even
// when it writes them as it wrote the shown value; every other field keeps its stored text;
// a line built from a choice changes only the field the choice sets, and only where its
// value changed.
struct EditedCase {
    const char* name;
    const char* stored;
    const char* asShown;
    const char* built;
    std::vector<std::size_t> edited;
    std::optional<std::size_t> chosen;
    const char* expected;
};

class FieldMergeEdited : public ::testing::TestWithParam<EditedCase> {};

TEST_P(FieldMergeEdited, WritesTheEditedFieldsOnly) {
    const EditedCase& c = GetParam();
    EXPECT_EQ(hm::fe::MergeEditedFields(c.stored, c.asShown, c.built, c.edited, c.chosen), c.expected);
}

const EditedCase kEditedCases[] = {
    // Typed 0.91 over a stored 0.9123 that the page writes at two decimals.
    {"typedAsShownText", "0,200,1,2,0.9123,0.5,10,1:", "0,200,1,2,0.91,0.5,10,1:", "0,200,1,2,0.91,0.5,10,1:", {4},
     std::nullopt, "0,200,1,2,0.91,0.5,10,1:"},
    {"taggedTypedAsShownText", "sp1.2345;op0.3456;ii5:", "sp1.23;op0.35;ii5:", "sp1.23;op0.35;ii5:", {1},
     std::nullopt, "sp1.2345;op0.35;ii5:"},
    // Mending: the build as shown is unknown (the page refused it), the fields edited alone change.
    {"mending", "1;0.0123456;0.12345;0.5;0:", "1;0.012;0.123;0.700;0.000;", "1;0.012;0.123;0.700;0.000;", {3},
     std::nullopt, "1;0.0123456;0.12345;0.700;0:"},
    {"nothingEdited", "3500000", "3500000.0", "3500000.0", {}, std::nullopt, "3500000"},
    // A method chosen writes its parameters as they stand: their stored text stays.
    {"sameValueWritten", "0,0,0,0:", "0,0.000,0.000,0.000:", "1,0.000,0.000,0.000:", {0, 1, 2, 3}, std::nullopt,
     "1,0,0,0:"},
    // A choice's line: only the set's field follows the choice.
    {"choiceSetChanged", "1,0.12345,5:", "1,0.123,6", "1,0.123,6", {}, 2, "1,0.12345,6:"},
    {"choiceSetKept", "1,0.12345,5:", "1.00,0.123,5", "1.00,0.123,5", {}, 2, "1,0.12345,5:"},
    {"choiceAndEdit", "0.5,3,1:", "0.50,3,1", "0.70,4,1", {0}, 1, "0.70,4,1:"},
};

INSTANTIATE_TEST_SUITE_P(Lines, FieldMergeEdited, ::testing::ValuesIn(kEditedCases),
                         [](const ::testing::TestParamInfo<EditedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace hmtest
