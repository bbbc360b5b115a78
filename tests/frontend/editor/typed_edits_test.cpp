// What the user typed is what an apply writes, and nothing else changes:
// - a value typed that the page writes as it wrote the stored one (0.91 over a stored 0.9123
//   shown at two decimals) is written as typed, on the example with values carrying more
//   digits than the pages show;
// - a file the page would refuse as it stands (a minimum above the maximum) is mended one
//   field at a time: the field typed changes, every other line keeps its bytes;
// - numbers stored in exponent form show as their numbers, are neither judged nor rewritten,
//   and an apply beside them writes only the edited field;
// - a value typed on a page stays typed through a switch to another page of the node and
//   back, and its apply writes it;
// - the set editor's Apply and the town's "add drain" ticked and cleared write nothing;
// - an apply replayed with the controls as shown asks nothing: a question fails the apply.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/core/display_units.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;
namespace nf = hm::nodefile;

// A line of a node file replaced before the node opens.
struct StoredLine {
    std::size_t line;
    std::string text;
};

// A node's page, a field of it found by the stored value it shows, a value typed there, the
// apply; the line the apply must leave, every other line as stored.
struct TypedCase {
    std::string name;
    std::string file;
    std::vector<StoredLine> stored;
    std::vector<std::string> presses;  // toolbar and page buttons, "pick<n>" a town element
    double shownValue;                 // the stored value, found in the field showing it
    std::string typed;
    std::string apply;
    StoredLine expected;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedEditDriver : public EditorTest {
protected:
    void place(const std::string& file, const std::vector<StoredLine>& stored) {
        std::vector<std::string> l = lines(file);
        for (const StoredLine& s : stored) l.at(s.line) = s.text;
        writeLines(project_ / file, l);
    }
    bool press(const std::string& name) {
        if (name.rfind("pick", 0) == 0) {
            TownPage* town = nodeEditor->townPage;
            const auto e = static_cast<std::size_t>(std::stoi(name.substr(4)));
            if (!town || !town->isVisible() || e >= town->elements.size()) return false;
            const QPoint at(town->elements[e].X, town->elements[e].Y);
            QTest::mousePress(town->drawing, Qt::LeftButton, {}, at);
            QTest::mouseRelease(town->drawing, Qt::LeftButton, {}, at);
            return true;
        }
        if (name.rfind("TB", 0) == 0) {
            if (!nodeEditor->toolButtonShown(name)) return false;
            nodeEditor->toolButton(name)->click();
            return true;
        }
        for (QAbstractButton* b : nodeEditor->findChildren<QAbstractButton*>(QString::fromStdString(name)))
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        return false;
    }
    // The shown field whose number lies within its shown decimals of `value`, the nearest.
    QLineEdit* fieldShowing(double value) {
        QLineEdit* nearest = nullptr;
        double off = 0.0;
        for (QLineEdit* e : nodeEditor->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->isReadOnly()) continue;
            const std::string text = e->text().toStdString();
            const std::optional<double> shown = ReadNumberText(text);
            const std::size_t point = text.find('.');
            const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
            if (!shown || std::fabs(*shown - value) > 0.5 * std::pow(10.0, -decimals) + 1e-12) continue;
            if (!nearest || std::fabs(*shown - value) < off) {
                nearest = e;
                off = std::fabs(*shown - value);
            }
        }
        return nearest;
    }
    // The lines that differ, one text per line.
    static std::string changes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        std::string out;
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "<none>";
            const std::string y = i < b.size() ? b[i] : "<none>";
            if (x != y) out += "line " + std::to_string(i) + ": '" + x + "' -> '" + y + "'\n";
        }
        return out;
    }
};

constexpr std::size_t kMinimum = nf::store::minimumVolume.index;
constexpr std::size_t kFull = nf::store::fullVolume.index;

// The example with stored values carrying more digits than the pages show.
const std::vector<StoredLine> kTownDigits{{nf::town::elementLines.index, "0,200,1,2,0.9123,0.5,10,1:"}};
// The cost items in exponent form: operation, capital cost, maintenance, daily electricity
// and power demand.
constexpr const char* kCostExponents = "sp1.2;op3e-1;ii5;cc2e5;cl25;mn2e3;wd4e2;wp5e-1:";
const std::vector<StoredLine> kCostDigits{{nf::costs::costLine.index, "sp1.2;op0.3456;ii5;cc200000;cl25;mn2000;wd400;wp0.5:"}};

std::vector<TypedCase> typedCases() {
    const std::size_t roof = nf::town::elementLines.index;
    const std::size_t garden = roof + 11;
    return {
        {"roofOngoingFraction", "twn2_town.txt", kTownDigits, {"TBlayout", "pick0"}, 0.9123, "0.91", "BBtownapply",
         {roof, "0,200,1,2,0.91,0.5,10,1:"}},
        {"gardenDemand", "twn2_town.txt", {}, {"TBlayout", "pick11"}, 36.525, "36.52", "BBtownapply",
         {garden, "11,0,36.52,1,1000,10,1,0,0,1:"}},
        {"costOperation", "tp_works.txt", kCostDigits, {"TBcost"}, 0.3456, "0.351", "BBcostapply",
         {nf::costs::costLine.index, "sp1.2;op0.351;ii5;cc200000;cl25;mn2000;wd400;wp0.5:"}},
        // Exponent form: the maximum shows as its number; a value typed beside it is written
        // alone.
        {"costBesideExponent", "tp_works.txt", {{nf::costs::costLine.index, kCostExponents}}, {"TBcost"}, 1.2, "1.5",
         "BBcostapply", {nf::costs::costLine.index, "sp1.5;op3e-1;ii5;cc2e5;cl25;mn2e3;wd4e2;wp5e-1:"}},
        // More digits than a 32-bit number holds, written as typed.
        {"manyDigits", "rs_main.txt", {}, {"TBvolume"}, 3000000.0, "123456789", "BBsac", {kFull, "123456789"}},
        {"storeBesideExponent", "rs_main.txt", {{kFull, "3e6"}}, {"TBvolume"}, 2500000.0, "2600000", "BBsac",
         {kMinimum, "2600000"}},
    };
}

class TypedEdit : public TypedEditDriver, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedEdit, WritesTheValueTypedAndNothingElse) {
    const TypedCase& c = GetParam();
    place(c.file, c.stored);
    const std::vector<std::string> before = lines(c.file);
    open(c.file);
    for (const std::string& p : c.presses) ASSERT_TRUE(press(p)) << p;
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    QLineEdit* field = fieldShowing(c.shownValue);
    ASSERT_NE(field, nullptr) << "no field shows " << c.shownValue;
    field->setText(QString::fromStdString(c.typed));
    ASSERT_TRUE(press(c.apply));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> expected = before;
    expected.at(c.expected.line) = c.expected.text;
    const std::vector<std::string> after = lines(c.file);
    EXPECT_EQ(after, expected) << changes(before, after);
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedEdit, ::testing::ValuesIn(typedCases()),
                         [](const ::testing::TestParamInfo<TypedCase>& p) { return p.param.name; });

class TypedEditPaths : public TypedEditDriver {};

// Stored values in exponent form show as their numbers, and an apply without an edit says
// nothing and writes nothing.
TEST_F(TypedEditPaths, ExponentFormShownAsItsNumber) {
    struct Case {
        std::string file;
        StoredLine stored;
        std::vector<std::string> presses;
        double value;
        std::string apply;
    };
    const Case cases[] = {
        {"rs_main.txt", {kFull, "3e6"}, {"TBvolume"}, 3000000.0, "BBsac"},
        {"tp_works.txt", {nf::costs::costLine.index, kCostExponents}, {"TBcost"}, 0.3, "BBcostapply"},
        {"tp_works.txt", {nf::costs::costLine.index, kCostExponents}, {"TBcost"}, 200000.0, "BBcostapply"},
        {"tp_works.txt", {nf::costs::costLine.index, kCostExponents}, {"TBcost"}, 2000.0, "BBcostapply"},
        {"tp_works.txt", {nf::costs::costLine.index, kCostExponents}, {"TBcost"}, 400.0, "BBcostapply"},
        {"tp_works.txt", {nf::costs::costLine.index, kCostExponents}, {"TBcost"}, 0.5, "BBcostapply"},
        // 250 ha, shown in square metres.
        {"ct_rural.txt", {nf::rural::areaHa.index, "2.5e2"}, {"TBlayout"}, 2500000.0, "Bcatchapply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        place(c.file, {c.stored});
        const std::string stored = bytes(c.file);
        open(c.file);
        for (const std::string& p : c.presses) ASSERT_TRUE(press(p)) << p;
        EXPECT_NE(fieldShowing(c.value), nullptr) << "no field shows " << c.value;
        ASSERT_TRUE(press(c.apply));
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        EXPECT_EQ(bytes(c.file), stored);
        messages_.texts.clear();
    }
}

// A volume typed in megalitres is written as the typed value times the unit's factor, in
// double: 3456.789 ML is 3456789 kL, not the float 3456788.8.
TEST_F(TypedEditPaths, ADisplayUnitsValueWrittenAsTyped) {
    setFactor(kDams, "0.001");
    const std::vector<std::string> before = lines("rs_main.txt");
    open("rs_main.txt");
    ASSERT_TRUE(press("TBvolume"));
    QLineEdit* maximum = fieldShowing(3000.0);
    ASSERT_NE(maximum, nullptr);
    maximum->setText("3456.789");
    ASSERT_TRUE(press("BBsac"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> expected = before;
    expected[kFull] = "3456789";
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
}

// Values a field cannot hold are refused under its caption and nothing is written: a
// fraction where the page writes a whole number (a town use's salinity), a minus sign in
// the reservoir's minimum volume, and a distribution set usedistribution.txt does not hold.
TEST_F(TypedEditPaths, ValuesTheFieldCannotHoldAreRefusedByName) {
    struct Case {
        const char* file;
        std::vector<std::string> presses;
        const char* field;
        const char* typed;
        const char* apply;
        const char* says;
    };
    const Case cases[] = {
        {"twn2_town.txt", {"TBlayout", "pick8"}, "Esalin", "12.5", "BBtownapply", "must be a whole number"},
        {"rs_main.txt", {"TBvolume"}, "Minimum volume", "-5", "BBsac", "cannot be below 0"},
        {"twn2_town.txt", {"TBlayout", "pick8"}, "Edistrib", "11", "BBtownapply", "no set of usedistribution.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        const std::string stored = bytes(c.file);
        open(c.file);
        for (const std::string& p : c.presses) ASSERT_TRUE(press(p)) << p;
        // The field by its object name, or by its caption.
        QLineEdit* e = nullptr;
        for (QLineEdit* f : nodeEditor->findChildren<QLineEdit*>()) {
            if (f->objectName() != c.field && fieldName(f) != c.field) continue;
            for (QWidget* w = f; w->parentWidget(); w = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                    tabs && tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
            if (f->isVisible()) e = f;
        }
        ASSERT_NE(e, nullptr);
        e->setText(c.typed);
        messages_.texts.clear();
        ASSERT_TRUE(press(c.apply));
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find("\"" + fieldName(e) + "\""), std::string::npos) << messages_.texts[0];
        EXPECT_NE(messages_.texts[0].find(c.says), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(bytes(c.file), stored);
        EXPECT_EQ(e->text().toStdString(), c.typed);
        messages_.texts.clear();
    }
}

// A seepage factor stored as 0.0004 shows as 0.000 (on the storage page's seepage tab): 0
// typed there is written as typed, the rest of the line as stored.
TEST_F(TypedEditPaths, ZeroTypedOverAFactorShownAsZero) {
    place("rs_main.txt", {{nf::store::seepageLine.index, "1,0.05,0.0004,0.5,0:"}});
    const std::vector<std::string> before = lines("rs_main.txt");
    open("rs_main.txt");
    ASSERT_TRUE(press("TBvolume"));
    auto* factor = nodeEditor->findChild<QLineEdit*>("Es12");
    ASSERT_NE(factor, nullptr);
    for (QWidget* w = factor; w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    ASSERT_TRUE(factor->isVisible());
    EXPECT_EQ(factor->text().toStdString(), "0.000");
    factor->setText("0");
    ASSERT_TRUE(press("BBsac"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> expected = before;
    expected[nf::store::seepageLine.index] = "1,0.05,0,0.5,0:";
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
}

// A file the storage page would refuse as it stands (its minimum above its maximum, a
// seepage line with more digits than shown): typing a new maximum writes that field alone.
TEST_F(TypedEditPaths, MendingOneFieldWritesThatFieldOnly) {
    place("rs_main.txt", {{kMinimum, "3500000"}, {nf::store::seepageLine.index, "1;0.0123456;0.12345;0.5;0:"}});
    const std::vector<std::string> before = lines("rs_main.txt");
    open("rs_main.txt");
    ASSERT_TRUE(press("TBvolume"));
    QLineEdit* maximum = fieldShowing(3000000.0);
    ASSERT_NE(maximum, nullptr);
    maximum->setText("4000000");
    ASSERT_TRUE(press("BBsac"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> expected = before;
    expected[kFull] = "4000000";
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
}

// A value typed, another page of the node shown and this one again: the field shows what was
// typed, and the apply writes it.
TEST_F(TypedEditPaths, TypedValueStaysThroughAPageSwitch) {
    const std::vector<std::string> before = lines("rs_main.txt");
    open("rs_main.txt");
    ASSERT_TRUE(press("TBvolume"));
    QLineEdit* maximum = fieldShowing(3000000.0);
    ASSERT_NE(maximum, nullptr);
    maximum->setText("3456789");
    ASSERT_TRUE(press("TBdemand"));
    ASSERT_TRUE(press("TBvolume"));
    EXPECT_EQ(maximum->text().toStdString(), "3456789");
    ASSERT_TRUE(press("BBsac"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    std::vector<std::string> expected = before;
    expected[kFull] = "3456789";
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
}

// The town's "add drain" ticked and cleared, then the town applied; the set editor opened
// and applied: no file is written (no byte, no file time).
TEST_F(TypedEditPaths, TickedAndClearedWritesNothing) {
    const auto time = std::filesystem::last_write_time(project_ / "twn2_town.txt");
    const std::string stored = bytes("twn2_town.txt");
    open("twn2_town.txt");
    ASSERT_TRUE(press("TBlayout"));
    ASSERT_TRUE(press("CBadddrain"));
    ASSERT_TRUE(press("CBadddrain"));
    ASSERT_TRUE(press("BBtownapply"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(bytes("twn2_town.txt"), stored);
    EXPECT_EQ(std::filesystem::last_write_time(project_ / "twn2_town.txt"), time);
}

TEST_F(TypedEditPaths, SetEditorApplyWithNoEditWritesNothing) {
    const auto time = std::filesystem::last_write_time(project_ / "usedistribution.txt");
    const std::string stored = bytes("usedistribution.txt");
    open("twn2_town.txt");
    ASSERT_TRUE(press("TBlayout"));
    ASSERT_TRUE(press("pick11"));
    ASSERT_TRUE(press("Busedist"));
    ASSERT_TRUE(press("BBuddist"));
    ASSERT_TRUE(press("BBsavedist"));
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    EXPECT_EQ(bytes("usedistribution.txt"), stored);
    EXPECT_EQ(std::filesystem::last_write_time(project_ / "usedistribution.txt"), time);
}

}  // namespace
}  // namespace hmtest
