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

class FrontendMending : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The panel that shows the case's apply button.
    QWidget* applyPanel(const NoOpCase& c) {
        QWidget* page = visibleButton(c.presses.back());
        while (page && page->parentWidget() && page->parentWidget() != nodeEditor->pageHost())
            page = page->parentWidget();
        return page;
    }
    // The first number field of the panel the user types, in the order the page lays out its
    // controls, leaving out those whose edit changes more than itself.
    static QLineEdit* firstNumberField(QWidget* page) {
        for (QWidget* w : page->findChildren<QWidget*>())
            if (QLineEdit* e = typedField(w);
                e && e->isVisible() && e->isEnabled() && isNumber(e->text()) && !notAlone().contains(e->objectName()))
                return e;
        return nullptr;
    }
    static QLineEdit* shownField(QWidget* page, const QString& name) {
        for (QLineEdit* e : page->findChildren<QLineEdit*>(name))
            if (e->isVisible() && e->isEnabled()) return e;
        return nullptr;
    }
};

// A word stored where the page's first typed number stands, mended by typing a number there.
TEST_P(FrontendMending, AWordMendedWritesThatFieldOnly) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::string shipped = bytes(c.file);
    const std::vector<std::string> before = lines(c.file);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    QWidget* page = applyPanel(c);
    ASSERT_TRUE(page);
    QLineEdit* field = firstNumberField(page);
    if (!field) GTEST_SKIP() << "the page shows no number field the user types";
    const QString name = field->objectName();
    const QString typed = editedNumber(field->text());
    // The field of the file the edit writes, and the file it makes of the file as shipped.
    field->setText(typed);
    ASSERT_TRUE(press(c.presses.back()));
    ASSERT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    const std::vector<std::string> edited = lines(c.file);
    std::optional<std::size_t> line;
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < std::min(before.size(), edited.size()); ++i) {
        if (before[i] == edited[i]) continue;
        if (line) GTEST_SKIP() << name.toStdString() << " writes more than one line";
        line = i;
        at = onlyChangedField(before[i], edited[i]);
    }
    if (!line || !at) GTEST_SKIP() << name.toStdString() << " writes no single field";
    SCOPED_TRACE(name.toStdString() + " writes line " + std::to_string(*line) + " field " + std::to_string(*at));

    // The same file with the word in that field, opened, mended and applied.
    const std::string stored = withLine(shipped, *line, withField(before[*line], *at, kWord));
    writeFile(project_ / c.file, stored);
    const std::vector<std::string> storedLines = lines(c.file);
    ASSERT_TRUE(openPage(c));
    messages_.texts.clear();  // the page may say, as it opens, that the field holds no number
    page = applyPanel(c);
    ASSERT_TRUE(page);
    field = shownField(page, name);
    ASSERT_TRUE(field) << "the page no longer shows " << name.toStdString();
    field->setText(typed);
    ASSERT_TRUE(press(c.presses.back()));
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_EQ(bytes(c.file), withLine(stored, *line, edited[*line]))
        << joined(lineChanges(storedLines, lines(c.file)));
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
         "2000000.0", ""},
        {"storeFullRaisedTooLittle", "rs_main.txt", minimumAbove, {"TBvolume"}, "E8", "3200000", "BBsac", 0, "", "E9"},
        {"storeStartBesideIt", "rs_main.txt", minimumAbove, {"TBvolume"}, "Einitvol", "1000000", "BBsac", start,
         "1000000.00", ""},
        // A store starting fuller than its full volume.
        {"storeStartLowered", "rs_main.txt", {{start, "3500000"}}, {"TBvolume"}, "Einitvol", "1000000", "BBsac", start,
         "1000000.00", ""},
        // A town's tank starting fuller than its size.
        {"tankStartLowered", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Esttank", "1", "BBtownapply",
         tank, "4,2,0.5,1,1,0,500,5,1.00:", ""},
        {"tankSizeBesideIt", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Ehtank", "2.5", "BBtownapply",
         tank, "4,2.50,0.5,1,1,0,500,5,3:", ""},
        {"tankStartStillAbove", "twn2_town.txt", tankStartAbove, {"TBlayout", "pick4"}, "Esttank", "2.8",
         "BBtownapply", 0, "", "Ehtank"},
        // A capital cost without its life.
        {"capitalLifeGiven", "tp_works.txt", costWithoutLife, {"TBcost"}, "Ecaplife", "30", "BBcostapply", costs,
         "sp1.2;op0.3;ii5;cc200000;mn2000;wd400;wp0.5;cl30.0:", ""},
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
