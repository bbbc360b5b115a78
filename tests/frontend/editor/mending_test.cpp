// A node file the page would refuse as it stands is mended one field at a time: the field
// typed changes, every other field and line keeps its bytes.
//
// - On every page of every example node and node template, the first number field the user
//   types (found by walking the page's fields, as the edited-apply table finds its first
//   number) is stored as a word; the page opens, the user types a number there and applies:
//   the file is the stored one with that field written as typed, as the same edit of the
//   file as shipped writes it.
// - Where a page holds two fields in order (a minimum to a maximum, a start to a size) or
//   asks one field for another (a capital cost for its life), the file is stored breaking
//   the rule and one field is typed: typed so that the rule holds, or beside the fields the
//   rule holds (which the user did not change, so the page does not judge them), that field
//   alone changes; typed into the rule while it still fails, the page says so once, naming
//   the field still wrong by its caption, and writes nothing.
// - An apply whose build asks a question fails when that build runs once more with the
//   controls as shown, naming the question, and writes no file.

#include <QFrame>
#include <QLineEdit>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gui/editor/editor_page.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/qt/handler_guard.h"
#include "tests/frontend/editor/editor_fixture.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

using namespace hm::fe;
namespace nf = hm::nodefile;

// Text that is no number, as a user's editor leaves it in a number field.
constexpr const char* kWord = "abc";

// A line with the number of field `field` (counted between ",", ";" and ":") replaced by
// `text`; an item's tag (the letters leading it on a cost or energy line) stands.
std::string withField(const std::string& line, std::size_t field, const std::string& text) {
    CutLine cut = cutLine(line);
    if (field < cut.fields.size()) {
        std::string& f = cut.fields[field];
        std::size_t tag = 0;
        while (tag < f.size() && std::isalpha(static_cast<unsigned char>(f[tag]))) ++tag;
        f = f.substr(0, tag) + text;
    }
    std::string out = cut.fields.front();
    for (std::size_t k = 0; k < cut.separators.size(); ++k) out += cut.separators[k] + cut.fields[k + 1];
    return out;
}

// The field of a line that differs between two texts of it, when they differ in one field
// alone with every separator standing.
std::optional<std::size_t> onlyChangedField(const std::string& before, const std::string& after) {
    const CutLine was = cutLine(before);
    const CutLine now = cutLine(after);
    if (was.separators != now.separators) return std::nullopt;
    std::optional<std::size_t> changed;
    for (std::size_t k = 0; k < was.fields.size(); ++k) {
        if (was.fields[k] == now.fields[k]) continue;
        if (changed) return std::nullopt;
        changed = k;
    }
    return changed;
}

// A field of the page typed on the file as shipped: the number typed, the line and field of
// the file it writes, and that line as written.
struct TypedSpot {
    QString name;
    QString typed;
    std::size_t line;
    std::size_t field;
    std::string written;
};

class FrontendMending : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The panel that shows the case's apply button.
    QWidget* applyPanel(const NoOpCase& c) { return pageOf(c.presses.back()); }
    // The first `count` number fields of the panel the user types, in the order the page lays
    // out its controls, leaving out those whose edit changes more than itself.
    static std::vector<QLineEdit*> numberFields(QWidget* page, std::size_t count) {
        std::vector<QLineEdit*> out;
        for (QWidget* w : page->findChildren<QWidget*>())
            if (QLineEdit* e = typedField(w); e && out.size() < count && e->isVisible() && e->isEnabled() &&
                                              isNumber(e->text()) && !notAlone().contains(e->objectName()))
                out.push_back(e);
        return out;
    }
    QLineEdit* shownField(const NoOpCase& c, const QString& name) {
        QWidget* page = applyPanel(c);
        for (QLineEdit* e : page ? page->findChildren<QLineEdit*>(name) : QList<QLineEdit*>())
            if (e->isVisible() && e->isEnabled()) return e;
        return nullptr;
    }
    // The first `count` number fields of the case's page, each typed on the file as shipped
    // and applied, that write one field of one line; the file is put back after each.
    std::vector<TypedSpot> typedSpots(const NoOpCase& c, std::size_t count) {
        const std::string shipped = bytes(c.file);
        const std::vector<std::string> before = lines(c.file);
        std::vector<QString> names;
        if (!openPage(c) || !applyPanel(c)) return {};
        for (QLineEdit* e : numberFields(applyPanel(c), count)) names.push_back(e->objectName());
        std::vector<TypedSpot> out;
        for (const QString& name : names) {
            writeFile(project_ / c.file, shipped);
            QLineEdit* field = openPage(c) ? shownField(c, name) : nullptr;
            if (!field) continue;
            const QString typed = editedNumber(field->text());
            field->setText(typed);
            press(c.presses.back());
            const std::vector<std::string> edited = lines(c.file);
            std::vector<std::size_t> changed;
            for (std::size_t i = 0; i < std::min(before.size(), edited.size()); ++i)
                if (before[i] != edited[i]) changed.push_back(i);
            const std::optional<std::size_t> at =
                changed.size() == 1 ? onlyChangedField(before[changed[0]], edited[changed[0]]) : std::nullopt;
            if (messages_.texts.empty() && at) out.push_back({name, typed, changed[0], *at, edited[changed[0]]});
            messages_.texts.clear();
        }
        writeFile(project_ / c.file, shipped);
        return out;
    }
    // The file as shipped with a word in place of the number `spot` writes.
    std::string withWordAt(const std::string& shipped, const TypedSpot& spot) {
        return withLine(shipped, spot.line, withField(linesOfText(shipped).at(spot.line), spot.field, kWord));
    }
    // Puts `stored` in place, opens the case's page (what it says as it opens, that a field
    // holds no number, set aside), types `typed` into field `name` and applies.
    void typeAndApply(const NoOpCase& c, const std::string& stored, const QString& name, const QString& typed) {
        writeFile(project_ / c.file, stored);
        ASSERT_TRUE(openPage(c));
        messages_.texts.clear();
        QLineEdit* field = shownField(c, name);
        ASSERT_TRUE(field) << "the page no longer shows " << name.toStdString();
        field->setText(typed);
        ASSERT_TRUE(press(c.presses.back()));
    }
};

// A word stored where the page's first typed number stands, mended by typing a number there:
// the file is the stored one with that field as the same typing writes it on the file as
// shipped.
TEST_P(FrontendMending, AWordMendedWritesThatFieldOnly) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::string shipped = bytes(c.file);
    const std::vector<TypedSpot> spots = typedSpots(c, 1);
    if (spots.empty()) GTEST_SKIP() << "the page shows no number field the user types that writes one field alone";
    const TypedSpot& spot = spots.front();
    SCOPED_TRACE(spot.name.toStdString() + " writes line " + std::to_string(spot.line) + " field " +
                 std::to_string(spot.field));
    const std::string stored = withWordAt(shipped, spot);
    typeAndApply(c, stored, spot.name, spot.typed);
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_EQ(bytes(c.file), withLine(stored, spot.line, spot.written))
        << joined(lineChanges(linesOfText(stored), lines(c.file)));
}

// A word stored where the page's first typed number stands, and its second number typed:
// that field alone changes, the word standing; or the page refuses, naming the field that
// holds the word by its caption, and writes nothing.
TEST_P(FrontendMending, AWordBesideTheFieldTypedStandsOrIsNamed) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::string shipped = bytes(c.file);
    const std::vector<TypedSpot> spots = typedSpots(c, 2);
    if (spots.size() < 2) GTEST_SKIP() << "the page shows no two number fields that each write one field alone";
    const TypedSpot& word = spots[0];
    const TypedSpot& typed = spots[1];
    if (word.line == typed.line && word.field == typed.field) GTEST_SKIP() << "both fields write the same field";
    SCOPED_TRACE("a word where " + word.name.toStdString() + " writes, " + typed.name.toStdString() + " typed");
    const std::string stored = withWordAt(shipped, word);
    typeAndApply(c, stored, typed.name, typed.typed);
    if (messages_.texts.empty()) {
        const std::string line =
            typed.line == word.line ? withField(typed.written, word.field, kWord) : typed.written;
        EXPECT_EQ(bytes(c.file), withLine(stored, typed.line, line))
            << joined(lineChanges(linesOfText(stored), lines(c.file)));
        return;
    }
    ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
    QLineEdit* holding = shownField(c, word.name);
    ASSERT_TRUE(holding);
    // By its caption: in quotes, or a month of a 12-month panel as its list of months names it.
    EXPECT_NE(messages_.texts[0].find(fieldName(holding)), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes(c.file), stored);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendMending, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

// A node file stored breaking a rule the page holds two of its fields to, one field typed,
// and what the apply then does: writes line `line` as `written`, every other line as
// stored; or, where `refusedNaming` is set, says so once naming the control of that object
// name by its caption and writes nothing.
struct OrderCase {
    std::string name;
    std::string file;
    std::vector<std::pair<std::size_t, std::string>> stored;
    std::vector<std::string> presses;  // toolbar and page buttons, "pick<n>" a town element
    std::string field;                 // the object name of the field typed
    std::string typed;
    std::string apply;
    std::size_t line = 0;
    std::string written;
    std::string refusedNaming;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

std::vector<OrderCase> orderCases() {
    const std::size_t minimum = nf::store::minimumVolume.index;
    const std::size_t start = nf::store::startVolume.index;
    const std::size_t tank = nf::town::tankElementLines.index;
    const std::size_t costs = nf::costs::costLine.index;
    const std::vector<std::pair<std::size_t, std::string>> minimumAbove{{minimum, "3500000"}};
    const std::vector<std::pair<std::size_t, std::string>> tankStartAbove{{tank, "4,2,0.5,1,1,0,500,5,3:"}};
    const std::vector<std::pair<std::size_t, std::string>> costWithoutLife{
        {costs, "sp1.2;op0.3;ii5;cc200000;mn2000;wd400;wp0.5:"}};
    return {
        // A store's minimum volume above its full volume.
        {"storeMinimumLowered", "rs_main.txt", minimumAbove, {"TBvolume"}, "E9", "2000000", "BBsac", minimum,
         "2000000", ""},
        {"storeFullRaisedTooLittle", "rs_main.txt", minimumAbove, {"TBvolume"}, "E8", "3200000", "BBsac", 0, "", "E9"},
        {"storeStartBesideIt", "rs_main.txt", minimumAbove, {"TBvolume"}, "Einitvol", "1000000", "BBsac", start,
         "1000000", ""},
        // A store starting fuller than its full volume.
        {"storeStartLowered", "rs_main.txt", {{start, "3500000"}}, {"TBvolume"}, "Einitvol", "1000000", "BBsac", start,
         "1000000", ""},
        // A town's tank starting fuller than its size.
        {"tankStartLowered", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Esttank", "1", "BBtownapply",
         tank, "4,2,0.5,1,1,0,500,5,1:", ""},
        {"tankSizeBesideIt", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Ehtank", "2.5", "BBtownapply",
         tank, "4,2.5,0.5,1,1,0,500,5,3:", ""},
        {"tankStartStillAbove", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Esttank", "2.8",
         "BBtownapply", 0, "", "Ehtank"},
        // A capital cost without its life.
        {"capitalLifeGiven", "tp_works.txt", costWithoutLife, {"TBcost"}, "Ecaplife", "30", "BBcostapply", costs,
         "sp1.2;op0.3;ii5;cc200000;mn2000;wd400;wp0.5;cl30:", ""},
        {"interestBesideIt", "tp_works.txt", costWithoutLife, {"TBcost"}, "Eci", "6", "BBcostapply", 0, "",
         "Ecaplife"},
    };
}

class FrontendMendingOrder : public NoOpPageDriver, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FrontendMendingOrder, MendsOneFieldOrNamesTheFieldStillWrong) {
    const OrderCase& c = GetParam();
    std::vector<std::string> stored = lines(c.file);
    for (const auto& [line, text] : c.stored) stored.at(line) = text;
    writeLines(project_ / c.file, stored);
    const std::string storedBytes = bytes(c.file);
    open(c.file);
    for (const std::string& p : c.presses) ASSERT_TRUE(press(p)) << p;
    messages_.texts.clear();
    QLineEdit* field = nullptr;
    for (QLineEdit* e : nodeEditor->findChildren<QLineEdit*>(QString::fromStdString(c.field)))
        if (e->isVisible()) field = e;
    ASSERT_TRUE(field) << c.field << " is not shown";
    field->setText(QString::fromStdString(c.typed));
    ASSERT_TRUE(press(c.apply));
    if (c.refusedNaming.empty()) {
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        std::vector<std::string> expected = stored;
        expected.at(c.line) = c.written;
        EXPECT_EQ(lines(c.file), expected) << joined(lineChanges(stored, lines(c.file)));
        return;
    }
    const QWidget* named = nodeEditor->findChild<QWidget*>(QString::fromStdString(c.refusedNaming));
    ASSERT_TRUE(named);
    ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
    EXPECT_NE(messages_.texts[0].find("\"" + fieldName(named) + "\""), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(bytes(c.file), storedBytes) << joined(lineChanges(stored, lines(c.file)));
}

INSTANTIATE_TEST_SUITE_P(Rules, FrontendMendingOrder, ::testing::ValuesIn(orderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

class FrontendReplayAsksNothing : public EditorTest {
protected:
    FrontendReplayAsksNothing() { pagesAlone_ = true; }
};

// An apply whose build asks a question: the user's answer lets the apply go on, but the
// build once more with the controls as shown (which finds the fields the edit writes) may
// not answer it itself: the apply fails naming the question, and no file is written, its
// time included.
TEST_F(FrontendReplayAsksNothing, AQuestionFailsTheApply) {
    open("rs_main.txt");
    const auto time = std::filesystem::last_write_time(project_ / "rs_main.txt");
    const std::string stored = bytes("rs_main.txt");
    QFrame panel(&pageContext_->host);
    auto* minimum = new QLineEdit("2500000", &panel);
    // Opened and applied by the user's presses, as a button's handler does.
    hm::runGuarded([&] { pageContext_->openPanel(panel); });
    minimum->setText("2000000");
    messages_.answers.push_back(hm::MessageAnswer::Yes);
    bool applied = true;
    hm::runGuarded([&] {
        applied = pageContext_->runApply(panel, [&] {
            if (hm::showMessage("Write the minimum?", hm::MessageButtons::YesNo) != hm::MessageAnswer::Yes) return;
            hm::fe::ApplyDraft draft(pageContext_->nodeFileLines);
            draft.set(nf::store::minimumVolume, minimum->text().toStdString());
            pageContext_->commit(draft);
        });
    });
    EXPECT_FALSE(applied);
    ASSERT_EQ(messages_.texts.size(), 2u) << joined(messages_.texts);
    EXPECT_EQ(messages_.texts[1],
              "The apply asked \"Write the minimum?\" when built again as the page showed it - nothing was changed");
    EXPECT_EQ(bytes("rs_main.txt"), stored);
    EXPECT_EQ(std::filesystem::last_write_time(project_ / "rs_main.txt"), time);
}

}  // namespace
}  // namespace hmtest
