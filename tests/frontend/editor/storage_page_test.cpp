// The storage set-up page on every store kind: what it shows, what it writes, and that an
// apply without an edit leaves the node file as it was.

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/store_lines.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// The splitter takes ';' or ',' and returns the number of fields it counted. A closing separator
// adds no field, so "1;+2;-.5;" counts 3. A field with stray characters reads as 0, as "2 " with
// its space and "5x" do, while a good neighbour such as the final 3 is still read.
TEST(StoreLines, SplitIntegerFieldsTable) {
    struct Case {
        const char* line;
        int count;
        std::vector<float> values;
    };
    const Case cases[] = {
        {"2;1;1;1;1", 5, {2, 1, 1, 1, 1}},
        {"1;+2;-.5;", 3, {1, 2, -0.5f}},
        {"1;2 ;", 2, {1, 0}},
        {"5x;a.5;3", 3, {0, 0, 3}},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", 20,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The array starts filled with -9, a value that no case expects, so the slot after the
        // last field shows whether the call wrote past the fields it found.
        std::array<float, 15> v;
        v.fill(-9);
        EXPECT_EQ(SplitIntegerFields(c.line, v), c.count);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_FLOAT_EQ(v[i], c.values[i]);
        }
        // The 20-field line returns 20 but fills just the 15 slots of the array, so it has no slot
        // left over to look at.
        if (c.values.size() < 15) {
            EXPECT_FLOAT_EQ(v[c.values.size()], -9);
        }
    }
    std::array<float, 15> v{};
    // A lone sign, a lone point or an empty field between separators throws, unlike "5x" above,
    // which reads as 0. A caller has to expect both outcomes for text that is not a number.
    for (const char* bad : {"", "1;;2;", "-;1;", "1;.;"}) {
        EXPECT_THROW(SplitIntegerFields(bad, v), hm::ConversionError) << bad;
    }
}

// Results carry four significant digits without trailing zeros behind the point. 3.14159 becomes
// 3.142, and 12345, halfway between 12340 and 12350, comes out as 12340.
TEST(StoreLines, PlainSignificantNeverWritesAnExponent) {
    const std::pair<double, const char*> cases[] = {
        {30000, "30000"}, {0.00001234, "0.00001234"}, {0.5, "0.5"}, {12345, "12340"}, {2, "2"},
        {-0.000123456, "-0.0001235"}, {0, "0"}, {1.0e7, "10000000"}, {3.14159, "3.142"}};
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(PlainSignificant(v), text) << v;
    }
}

// Drives one storage page over the store files that the base fixture writes. A test sets its unit
// factors first, then calls openStorage, edits the boxes and calls apply, and afterwards reads the
// file, the page or messages_.
class FrontendStoragePage : public StoreEditorTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the flag is already set when the base
    // set-up runs.
    FrontendStoragePage() { pagesAlone_ = true; }
    void SetUp() override {
        StoreEditorTest::SetUp();
        // Made after the base set-up, through the context's storagePage member. This class keeps
        // the pointer and does not delete it.
        page_ = makePage(&EditorContext::storagePage);
    }
    StoragePage* page() { return page_; }
    // As the "Storage" button opens it.
    void openStorage(const std::string& file) {
        open(file);
        // Tests change factors with setFactor before they come here, so the refresh has to precede
        // the page's open, which converts the stored values for display.
        context->RefreshUnitFactors();
        page()->open();
    }
    void apply() { click(page()->applyButton); }

    StoragePage* page_ = nullptr;
};

// The page shows a stored "2000.0" as "2000.00", so writing the boxes back unasked would alter the
// file even with factors of 1. Comparing bytes catches a number that was merely reformatted as
// well as one that changed.
TEST_F(FrontendStoragePage, ApplyWithoutAnEditKeepsEveryKindByteForByte) {
    unitFactorsOne();
    for (const char* file : {"st_res.txt", "st_tank.txt", "st_off.txt", "st_ext.txt", "st_wet.txt", "st_aq.txt"}) {
        SCOPED_TRACE(file);
        const std::string before = bytes(file);
        openStorage(file);
        // Without this stop, a page that failed to open would pass the byte comparison, since
        // nothing would have been written.
        ASSERT_TRUE(page()->isVisible());
        apply();
        expectNoMessages();
        EXPECT_FALSE(page()->isVisible());
        EXPECT_EQ(bytes(file), before);
    }
}

// With these factors one step in the last shown decimal stands for many stored units, so the
// values are compared as numbers within an allowance and not as text.
TEST_F(FrontendStoragePage, StartUpFactorsReadBackWithinTheShownDecimals) {
    unitFactorsStartUp();
    struct Row {
        const char* file;
        std::vector<int> lines;
    };
    // The numbers are indexes from 0 into the file's lines. The external store's file ends at
    // index 28, so its row cannot list 45 and 46 as the reservoir's does.
    const Row rows[] = {{"st_res.txt", {20, 22, 45, 46}}, {"st_tank.txt", {20, 22, 45, 46}},
                        {"st_ext.txt", {22, 27}}, {"st_wet.txt", {20, 22, 45, 46}},
                        {"st_aq.txt", {20, 21, 22, 35, 36}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const std::vector<std::string> before = lines(r.file);
        openStorage(r.file);
        apply();
        expectNoMessages();
        const std::vector<std::string> after = lines(r.file);
        for (int l : r.lines) {
            const double b = std::stod(before[static_cast<std::size_t>(l)]);
            const double a = std::stod(after[static_cast<std::size_t>(l)]);
            // The allowance is the larger of one part in a million and 0.011 / 0.001 = 11 stored
            // units. For the reservoir's 3000000.0 that is max(3, 11) = 11; the relative part
            // takes over above 11000000.
            EXPECT_NEAR(a, b, std::max(1e-6 * std::fabs(b), 0.011 / 0.001)) << "line " << l;
        }
        if (before.size() > 30) {
            EXPECT_EQ(after[30], before[30]);
        }
    }
}

TEST_F(FrontendStoragePage, OpenerShowsEachKindInDisplayUnits) {
    unitFactorsOne();
    setFactor(kDams, "0.001");
    openStorage("st_res.txt");
    EXPECT_EQ(page()->maxVolumeEdit->text(), "3000.00");
    EXPECT_EQ(page()->maxVolumeUnitLabel->text().toStdString(), context->unitName(kDams));
    EXPECT_TRUE(page()->damIconRadio->isChecked());
    EXPECT_EQ(page()->seepageMethodEdit->text(), "2");
    // The first two factors show the same text by different routes. The stored line is
    // 2;500.000;0.500;1.200;0.300; and under method 2 the first factor is scaled by the dam
    // factor, 500.000 * 0.001 = 0.500, while the second is shown as stored.
    EXPECT_EQ(page()->seepFactor1Edit->text(), "0.500");
    EXPECT_EQ(page()->seepFactor2Edit->text(), "0.500");
    EXPECT_EQ(page()->seepFactor4UnitLabel->text(), "metres");
    EXPECT_FALSE(page()->seepFactor4Edit->isHidden());
    EXPECT_EQ(page()->seepFactor4Label->text(), "seepage above depth");
    // The method box typed key by key shows what was typed, with no message on the way.
    for (const char* typed : {"9.5", "-0.25", "1e-3"}) {
        page()->seepageMethodEdit->clear();
        QTest::keyClicks(page()->seepageMethodEdit, typed);
        EXPECT_EQ(page()->seepageMethodEdit->text().toStdString(), typed);
    }
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry.
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    openStorage("st_tank.txt");
    // The stored 2000.0 is not made smaller, so a tank's volume does not go through the dam factor
    // as a reservoir's does.
    EXPECT_EQ(page()->maxVolumeEdit->text(), "2000.00");
    EXPECT_TRUE(page()->tankIconRadio->isChecked());
    EXPECT_EQ(page()->seepFactor2Label->text(), "seep reduce");
    EXPECT_TRUE(page()->seepFactor4Edit->isHidden());

    openStorage("st_off.txt");
    EXPECT_TRUE(page()->wasteIconRadio->isChecked());
    EXPECT_EQ(page()->seepFactor1Label->text(), "seep depth");
    // Method 3 shows its first factor with one decimal; the wetland below, with method 1, shows
    // the same stored 2.000 with three.
    EXPECT_EQ(page()->seepFactor1Edit->text(), "2.0");

    openStorage("st_ext.txt");
    EXPECT_TRUE(page()->source2IconRadio->isChecked());
    EXPECT_FALSE(page()->storageTabs->isTabVisible(page()->storageTabs->indexOf(page()->seepageTab)));
    EXPECT_TRUE(page()->initialConditionsPanel->isHidden());
    EXPECT_EQ(page()->minVolumeEdit->text(), "2");
    EXPECT_EQ(page()->minVolumeLabel->text(), "Quality of water");

    openStorage("st_aq.txt");
    EXPECT_EQ(page()->salinityEdit->text(), "0.00000");
    EXPECT_EQ(page()->markerCellLabel->text(), "Marker Cell volume");
    EXPECT_EQ(page()->markerCellEdit->text(), "5000.0");

    openStorage("st_wet.txt");
    EXPECT_EQ(page()->seepageMethodEdit->text(), "1");
    EXPECT_EQ(page()->seepFactor1Edit->text(), "2.000");
    EXPECT_EQ(page()->initialQualityEdit->text(), "1");  // line 49
    EXPECT_EQ(page()->initialSalinityEdit->text(), "300");  // line 46
    expectNoMessages();
}

// Changing the method fills the factor rows again from the stored line and drops what was typed in
// them: the 0.0123 typed below gives way to the stored 2.5 when the method goes to 1.
TEST_F(FrontendStoragePage, SeepageMethodChangesShowTheStoredLine) {
    unitFactorsOne();
    setFactor(kRainRunoff, "1000");
    writeLines(project_ / "st_res.txt", reservoirLines({{30, "3;0.002;2.5;1.2;0;"}}));
    openStorage("st_res.txt");
    // Under method 3 the first factor goes through the rain factor: 0.002 * 1000 = 2.0.
    EXPECT_EQ(page()->seepFactor1Edit->text(), "2.0");
    EXPECT_EQ(page()->seepFactor2Edit->text(), "2.500");
    EXPECT_EQ(page()->seepFactor3Edit->text(), "1.200");
    EXPECT_EQ(page()->seepFactor1UnitLabel->text().toStdString(), context->unitName(kRainRunoff));
    type(page()->seepFactor2Edit, "0.0123");
    page()->seepageMethodSpin->setValue(1);
    EXPECT_EQ(page()->seepageMethodEdit->text(), "1");
    EXPECT_EQ(page()->seepFactor1Label->text(), "base seep");
    // The same stored field is scaled by method: through the rain factor under 3, through the dam
    // factor under 2, and under 1 it shows as stored, here 0.002.
    EXPECT_EQ(page()->seepFactor1Edit->text(), "0.002");
    EXPECT_EQ(page()->seepFactor2Edit->text(), "2.500");
    // Typing a method outside 1 to 3 changes the title and hides the row at once; the refusal
    // comes with the apply.
    type(page()->seepageMethodEdit, "7");
    EXPECT_EQ(page()->seepageTitleLabel->text(), "No Seepage loss used");
    EXPECT_TRUE(page()->seepFactor1Edit->isHidden());
    // A method beyond 3 is refused by its box; nothing is written.
    const std::string seepage = lines("st_res.txt")[30];
    apply();
    EXPECT_EQ(lines("st_res.txt")[30], seepage);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Seepage Model method\""), std::string::npos) << messages_.texts[0];
    messages_.texts.clear();
    type(page()->seepageMethodEdit, "0");
    apply();
    // The rows shown again for the method typed are the stored factors: only the method is
    // written.
    EXPECT_EQ(lines("st_res.txt")[30], "0;0.002;2.5;1.2;0;");
}

// A store opened with a method outside 1 to 3 keeps its four value boxes visible and loses the
// labels checked here, whereas typing such a method on an open page hides the first box.
TEST_F(FrontendStoragePage, AStoreWithoutSeepageShowsItsFourValues) {
    unitFactorsOne();
    setFactor(kRainRunoff, "1000");
    struct Case {
        const char* line30;
        const char* shownFirst;  // at 1 decimal, through the rain factor
        const char* shownSecond;
    };
    // 0.00213 * 1000 = 2.13 shows as 2.1; taken back from the box it would be stored as 0.0021 and
    // lose its last digit.
    const Case cases[] = {
        {"0;0.00213;0.5;1.25;0.3;", "2.1", "0.500"},
        {"5,0.002,2.5,1.2,0:", "2.0", "2.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line30);
        writeLines(project_ / "st_res.txt", reservoirLines({{30, c.line30}}));
        // Opened as its button opens it, inside a handler.
        hm::runGuarded([&] { openStorage("st_res.txt"); });
        EXPECT_EQ(page()->seepageTitleLabel->text(), "No Seepage loss used");
        for (QLineEdit* e : {page()->seepFactor1Edit, page()->seepFactor2Edit, page()->seepFactor3Edit,
                             page()->seepFactor4Edit})
            EXPECT_FALSE(e->isHidden()) << e->objectName().toStdString();
        for (QLabel* l : {page()->seepFactor1Label, page()->seepFactor4Label, page()->seepFactor1UnitLabel})
            EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
        EXPECT_EQ(page()->seepFactor1Edit->text().toStdString(), c.shownFirst);
        EXPECT_EQ(page()->seepFactor2Edit->text().toStdString(), c.shownSecond);

        // Applied as shown, the file keeps its bytes: the first value is not written back
        // from its 1-decimal display.
        const std::string before = bytes("st_res.txt");
        // The second case holds method 5, which the box refuses once it is typed. Left as it was
        // opened, it raises no message.
        apply();
        expectNoMessages();
        EXPECT_EQ(bytes("st_res.txt"), before);
    }
}

TEST_F(FrontendStoragePage, AppliesWriteTheirLinesAndIcons) {
    unitFactorsOne();
    setFactor(kDams, "0.001");
    struct Case {
        const char* file;
        std::function<void(StoragePage*)> edit;
        // Maps a line index, counted from 0, to the exact text expected after the apply; lines not
        // listed are not compared.
        std::map<int, std::string> expected;
        int icon;  // -1: the node table is not checked
    };
    const Case cases[] = {
        {"st_tank.txt", [](StoragePage* p) { type(p->maxVolumeEdit, "1500"); }, {{22, "1500"}}, 9},
        // The minimum goes down with the maximum: a minimum above it is refused.
        {"st_res.txt", [](StoragePage* p) { type(p->maxVolumeEdit, "1.5"); type(p->minVolumeEdit, "1"); },
         {{22, "1500"}, {20, "1000"}}, -1},
        {"st_res.txt", [](StoragePage* p) { click(p->wasteIconRadio); }, {{8, "23"}}, 23},
        {"st_res.txt", [](StoragePage* p) { type(p->seepageMethodEdit, "2"); type(p->seepFactor1Edit, "0.5"); },
         {{30, "2;500.000;0.500;1.200;0.300;"}}, -1},
        // A fraction of a method is refused by its box: nothing is written.
        {"st_res.txt", [](StoragePage* p) { type(p->seepageMethodEdit, "2.5"); },
         {{30, "2;500.000;0.500;1.200;0.300;"}}, -1},
        {"st_aq.txt", [](StoragePage* p) { type(p->salinityEdit, "0.5"); }, {{30, "0.5"}}, -1},
        {"st_ext.txt", [](StoragePage* p) { click(p->sourceIconRadio); type(p->maxVolumeEdit, "2"); },
         {{8, "11"}, {22, "2000"}, {20, "0"}}, 11},
        // A method beyond 3 and a fraction of a quality code are refused by their boxes.
        {"st_wet.txt", [](StoragePage* p) { type(p->seepageMethodEdit, "9"); },
         {{30, "1;2.000;0.500;0.100;0.000;"}}, -1},
        {"st_wet.txt", [](StoragePage* p) { type(p->initialQualityEdit, "4.6"); type(p->initialSalinityEdit, "250"); },
         {{49, "1"}, {46, "300"}}, -1},
        {"st_wet.txt", [](StoragePage* p) { type(p->initialQualityEdit, "4"); type(p->initialSalinityEdit, "250"); },
         {{49, "4"}, {46, "250"}, {47, "2"}, {48, "8"}}, -1},
        // Only the typed field of the seepage line changes; a short line gains its fields.
        {"st_res.txt", [](StoragePage* p) { type(p->seepFactor3Edit, "1.23456789"); },
         {{30, "2;500.000;0.500;1.23456789;0.300;"}}, -1},
        {"st_wet.txt", [](StoragePage* p) { type(p->seepageMethodEdit, "3"); },
         {{30, "3;2.000;0.500;0.100;0.000;"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The reservoir file is restored for each row, but the other files keep what earlier rows
        // wrote. The order of the wetland rows therefore matters: the refused 4.6 row expects 1
        // and 300 and has to run before the row that stores 4 and 250.
        writeLines(project_ / "st_res.txt", reservoirLines());
        openStorage(c.file);
        c.edit(page());
        apply();
        const std::vector<std::string> after = lines(c.file);
        for (const auto& [l, text] : c.expected) {
            EXPECT_EQ(after[static_cast<std::size_t>(l)], text) << "line " << l;
        }
        if (c.icon >= 0) {
            // The three rows that give an icon use different files, yet each looks it up in entry
            // 4 of the node table.
            EXPECT_EQ(projectModel->nodeTable()[4]->IconIndex, c.icon);
        }
        // Messages are dropped without a check, so a refused row shows only through its unchanged
        // lines.
        messages_.texts.clear();
    }
}

TEST_F(FrontendStoragePage, TypingKeepsSignsWhereTheFieldMayBeNegativeAndNeverOpensABox) {
    openStorage("st_res.txt");
    // Every key reaches the field: one the field's kind cannot hold beeps and shows why.
    struct Case { QLineEdit* edit; const char* keys; const char* kept; const char* tip; };
    // A null tip marks a box that must take its keys without a refusal. Both seepage boxes accept
    // a minus sign, while the maximum volume box reports one and still keeps it in its text.
    const Case cases[] = {
        {page()->seepFactor1Edit, "-1000", "-1000", nullptr},
        {page()->seepFactor4Edit, "-0.5e-3", "-0.5e-3", nullptr},
        {page()->initialQualityEdit, "4k", "4k", "Non-numeric input!!"},
        {page()->maxVolumeEdit, "-1000", "-1000", "Non-numeric input!!"},
        {page()->initialSalinityEdit, "25,5", "25,5", "Non-numeric input!!"},
        {page()->minVolumeEdit, "1.2.5", "1.2.5", "Too many decimal points!!"},
    };
    std::string lastTip;
    QObject::connect(&context->keyCheck(), &NumericKeyCheck::refused, page(),
                     [&lastTip](QLineEdit*, const QString& why) { lastTip = why.toStdString(); });
    for (const Case& c : cases) {
        c.edit->clear();
        // Accepted keys do not reset the tip, so the one raised by the second point of "1.2.5" is
        // still there after the 5. It has to be emptied before the next case.
        lastTip.clear();
        QTest::keyClicks(c.edit, c.keys);
        EXPECT_EQ(c.edit->text().toStdString(), c.kept) << c.keys;
        EXPECT_EQ(lastTip, c.tip ? c.tip : "") << c.keys;
        EXPECT_TRUE(messages_.texts.empty()) << c.keys << ": " << messages_.texts.front();
    }
}

TEST_F(FrontendStoragePage, FaultsChangeNothing) {
    unitFactorsOne();
    // A conversion error in the apply leaves the lines and the file as they were.
    openStorage("st_res.txt");
    const std::string before = bytes("st_res.txt");
    // A copy, so that a change the apply makes to the context's own lines shows up in the
    // comparison below.
    const hm::TextLines held = context->nodeFileLines;
    type(page()->maxVolumeEdit, "9");
    // A lone minus is not a number. The maximum typed before it must not reach the file or the
    // held lines on its own.
    type(page()->initialVolumeEdit, "-");
    apply();
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(bytes("st_res.txt"), before);
    EXPECT_EQ(context->nodeFileLines.lines(), held.lines());
    EXPECT_TRUE(page()->isVisible());
    messages_.texts.clear();

    // A non-number in a seepage parameter refuses the apply, naming the field.
    openStorage("st_res.txt");
    const std::string seepLine = lines("st_res.txt")[30];
    type(page()->seepFactor3Edit, "abc");
    apply();
    EXPECT_EQ(lines("st_res.txt")[30], seepLine);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("abc"), std::string::npos) << messages_.texts[0];
    messages_.texts.clear();

    // Node A, then node B with a short seepage line: B shows 0, never A's values.
    writeLines(project_ / "st_wet.txt", wetlandLines({{30, "1;"}}));
    openStorage("st_res.txt");
    openStorage("st_wet.txt");
    EXPECT_EQ(page()->seepFactor2Edit->text(), "0");
    apply();
    EXPECT_EQ(lines("st_wet.txt")[30], "1;");
    openStorage("st_wet.txt");
    type(page()->seepFactor3Edit, "0.25");
    apply();
    // An edit to the third factor fills the short line out to the method and four factors, with 0
    // for those it lacked.
    EXPECT_EQ(lines("st_wet.txt")[30], "1;0;0;0.25;0;");
    messages_.texts.clear();

    // A node file too short for the page: one message, the page stays shut.
    std::vector<std::string> shortLines = reservoirLines();
    shortLines.resize(40);
    writeLines(project_ / "st_short.txt", shortLines);
    openStorage("st_short.txt");
    EXPECT_FALSE(page()->isVisible());
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("line 50"), std::string::npos) << messages_.texts[0];
}

}  // namespace
}  // namespace hmtest
