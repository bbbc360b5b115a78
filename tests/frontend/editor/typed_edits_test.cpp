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
// - a value typed and not applied, the node then left (another node clicked in the layout
//   window, the editor closed, a run started, the output page gone to), is asked about once:
//   applied as the page's apply writes it (a refused apply keeps the user on the node),
//   dropped, or kept on the page shown with the user staying on the node, the output window
//   unopened and the editor with the keyboard focus;
// - a change made by mouse on a control whose state does not tell it (a month of the
//   diversion page clicked, a town element dragged or linked), the node then left, is asked
//   about alike, named with its page;
// - the set editor's Apply and the town's "add drain" ticked and cleared write nothing;
// - an apply replayed with the controls as shown asks nothing: a question fails the apply;
// - what No dropped stays dropped: every declared control of every page (one node of each
//   type), every control asked about and the set editor's cells (each opened as the user
//   opens it), changed, the node left with No, then another node left: asked once, then
//   never, and no byte of the project written; a set editor's cell typed is named under
//   usedistribution.txt, and neither another node nor another project (New Project,
//   Existing Project) asks about it again.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/run_control.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/core/display_units.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/shown_controls.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/editor/page_cases.h"
#include "tests/frontend/editor/panel_openers.h"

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

// Where the user goes from the reservoir's storage page with its maximum volume typed and
// not applied, and the answer given when asked (none: not asked).
enum class Away { OtherPage, OtherNode, EditorClosed, RunStarted, ToOutputPage, ToOutputKey };
struct AwayCase {
    std::string name;
    Away away;
    std::optional<hm::MessageAnswer> answer;
    std::string typed = "3456789";  // a text no apply takes keeps the user on the node
};

void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

std::string said(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += t + "\n";
    return out;
}

std::vector<AwayCase> awayCases() {
    std::vector<AwayCase> out{{"anotherPage", Away::OtherPage, std::nullopt}};
    const std::pair<const char*, Away> ways[] = {{"anotherNode", Away::OtherNode},
                                                 {"editorClosed", Away::EditorClosed},
                                                 {"runStarted", Away::RunStarted},
                                                 {"toOutputPage", Away::ToOutputPage}};
    const std::pair<const char*, hm::MessageAnswer> answers[] = {
        {"Applied", hm::MessageAnswer::Yes}, {"Dropped", hm::MessageAnswer::No}, {"Stayed", hm::MessageAnswer::Cancel}};
    for (const auto& [way, away] : ways) {
        for (const auto& [said, answer] : answers) out.push_back({std::string(way) + said, away, answer});
        out.push_back({std::string(way) + "AppliedButRefused", away, hm::MessageAnswer::Yes, "3,456"});
    }
    // "To_Output" (F9) goes the way "Go To Output Page" goes.
    out.push_back({"toOutputKeyStayed", Away::ToOutputKey, hm::MessageAnswer::Cancel});
    return out;
}

// The whole front end, the node left by a click in the layout window.
class NodeLeftDriver : public TypedEditDriver {
protected:
    NodeLeftDriver() { wholeFrontEnd_ = true; }
    // A click on the node of `file` in the layout window's components view, the window
    // active as the user's click makes it.
    void clickNode(const std::string& file) {
        layoutWindow->show();
        layoutWindow->activateWindow();
        QApplication::processEvents();
        hm::fe::LayoutEditor* ed = layoutWindow->editor;
        const LayoutNode& node = *projectModel->nodeTable()[static_cast<std::size_t>(listedNumber(file))];
        const LayoutPoint at = ed->view.toScreen(node.WorldX, node.WorldY);
        QTest::mousePress(ed->canvas, Qt::LeftButton, {}, QPoint(at.x, at.y));
        QTest::mouseRelease(ed->canvas, Qt::LeftButton, {}, QPoint(at.x, at.y));
    }
    // Whether the node editor has the keyboard focus once the events are through.
    bool editorHasTheFocus() {
        QApplication::processEvents();
        return QApplication::activeWindow() == nodeEditor;
    }
};

class TypedAwayFromTheNode : public NodeLeftDriver, public ::testing::WithParamInterface<AwayCase> {
protected:
    // Goes the case's way; whether the way was taken (a close or a run the user stayed from
    // is not).
    void goAway(Away away) {
        switch (away) {
            case Away::OtherPage: ASSERT_TRUE(press("TBdemand")); ASSERT_TRUE(press("TBvolume")); break;
            case Away::OtherNode: clickNode("tp_works.txt"); break;
            case Away::EditorClosed: nodeEditor->close(); break;
            case Away::RunStarted: outputWindow->runControl->runAction->trigger(); break;
            case Away::ToOutputPage: layoutWindow->editor->toOutputButton->click(); break;
            case Away::ToOutputKey: layoutWindow->editor->toOutputAction->trigger(); break;
        }
    }
};

TEST_P(TypedAwayFromTheNode, TypingIsAppliedDroppedOrKeptAsAnswered) {
    const AwayCase& c = GetParam();
    const std::filesystem::path ran = dir_.path() / "ran";
    writeFile(program_ / "hmmain2h", "#!/bin/sh\ntouch '" + ran.string() + "'\n");
    std::filesystem::permissions(program_ / "hmmain2h", std::filesystem::perms::owner_all);
    const std::vector<std::string> before = lines("rs_main.txt");
    open("rs_main.txt");
    ASSERT_TRUE(press("TBvolume"));
    QLineEdit* maximum = fieldShowing(3000000.0);
    ASSERT_NE(maximum, nullptr);
    const std::string caption = nodeEditor->boxDeclarations().of(maximum)->shownCaption();
    maximum->setText(QString::fromStdString(c.typed));
    messages_.texts.clear();
    if (c.answer) messages_.answers = {*c.answer};
    goAway(c.away);

    const bool refused = c.typed != "3456789";
    const bool applied = c.answer == hm::MessageAnswer::Yes && !refused;
    const bool stays = !c.answer || c.answer == hm::MessageAnswer::Cancel || refused;
    // Asked once where the node is left, naming its file and the box; a refused apply says
    // why under the box's caption.
    const std::size_t asked = static_cast<std::size_t>(std::count_if(
        messages_.texts.begin(), messages_.texts.end(),
        [](const std::string& t) { return t.find("typed and not applied") != std::string::npos; }));
    EXPECT_EQ(asked, c.answer ? 1u : 0u) << said(messages_.texts);
    if (c.answer) {
        ASSERT_FALSE(messages_.texts.empty());
        EXPECT_EQ(messages_.texts[0], "rs_main.txt: \"" + caption +
                                          "\" is typed and not applied - Yes applies it, No drops it, Cancel stays "
                                          "on the node");
    }
    if (refused) {
        ASSERT_EQ(messages_.texts.size(), 2u) << said(messages_.texts);
        EXPECT_EQ(messages_.texts[1], "\"" + caption + "\" must be a number, not '3,456' - nothing was changed");
    }
    std::vector<std::string> expected = before;
    if (applied) expected[kFull] = c.typed;
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
    // A run starts only once the node is left.
    if (c.away == Away::RunStarted) {
        EXPECT_EQ(std::filesystem::exists(ran), !stays);
    }
    // The output window opens only once the node is left.
    const bool toOutput = c.away == Away::ToOutputPage || c.away == Away::ToOutputKey;
    if (toOutput) {
        EXPECT_EQ(outputWindow->isVisible(), !stays);
    }
    if (!stays) {
        if (toOutput) {
            // The node settled, the output window once active closes the editor, asking nothing.
            const std::size_t saidBefore = messages_.texts.size();
            outputWindow->activateWindow();
            QApplication::processEvents();
            EXPECT_EQ(messages_.texts.size(), saidBefore) << said(messages_.texts);
            outputWindow->hide();
        }
        if (c.away == Away::OtherNode) {
            EXPECT_EQ(nodeEditor->windowTitle().toStdString(), "tp_works.txt");
        } else {
            EXPECT_FALSE(nodeEditor->isVisible());
        }
        // Dropped: the node opened again shows its stored value.
        open("rs_main.txt");
        ASSERT_TRUE(press("TBvolume"));
        EXPECT_NE(fieldShowing(applied ? 3456789.0 : 3000000.0), nullptr);
        return;
    }
    // Stayed: the node's page on show with the text typed, which its apply then takes, no
    // window modal over it; once asked, the editor has the keyboard focus.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(nodeEditor->isVisible());
    if (c.answer) {
        EXPECT_TRUE(editorHasTheFocus());
    }
    EXPECT_EQ(nodeEditor->windowTitle().toStdString(), "rs_main.txt");
    EXPECT_TRUE(maximum->isVisible());
    EXPECT_EQ(maximum->text().toStdString(), c.typed);
    if (toOutput) {
        // The output window made active over the typing asks nothing and leaves the editor.
        const std::size_t saidBefore = messages_.texts.size();
        outputWindow->show();
        outputWindow->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(messages_.texts.size(), saidBefore) << said(messages_.texts);
        EXPECT_TRUE(nodeEditor->isVisible());
        outputWindow->hide();
    }
    if (refused) return;
    messages_.texts.clear();
    ASSERT_TRUE(press("BBsac"));
    EXPECT_TRUE(messages_.texts.empty()) << said(messages_.texts);
    expected[kFull] = c.typed;
    EXPECT_EQ(lines("rs_main.txt"), expected) << changes(before, lines("rs_main.txt"));
}

INSTANTIATE_TEST_SUITE_P(EveryWayAway, TypedAwayFromTheNode, ::testing::ValuesIn(awayCases()),
                         [](const ::testing::TestParamInfo<AwayCase>& param) { return param.param.name; });

// A change made by the user's own events on a control whose state does not tell it (a cell of
// the diversion months clicked, a town element dragged or linked on the drawing), the node
// then left by a click on another node: asked once, named with its page, and each answer
// does what it says. The row's apply writes `written`, every other line as stored.
struct ChangeLeftCase {
    std::string name;
    std::string file;
    std::vector<std::string> presses;
    std::function<void(hm::fe::NodeEditor&)> change;
    std::string asked;  // as the question names it
    std::string apply;
    StoredLine written;
};

void PrintTo(const ChangeLeftCase& c, std::ostream* out) { *out << c.name; }

// A click on a cell of the diversion page's months (0 "All", 1 January ... 12 December).
void clickMonth(hm::fe::NodeEditor& editor, int column) {
    QTableWidget* table = editor.diversionPage->monthTable;
    editor.diversionPage->diversionTabs->setCurrentWidget(table->parentWidget());
    const QPoint at = table->visualItemRect(table->item(0, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
}

// A press on the town drawing at `from` and its release at `to`.
void dragOnTheDrawing(hm::fe::NodeEditor& editor, QPoint from, QPoint to) {
    QWidget* drawing = editor.townPage->drawing;
    QTest::mousePress(drawing, Qt::LeftButton, {}, from);
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, to);
}

std::vector<ChangeLeftCase> changeLeftCases() {
    const std::size_t pave1 = kTownLayoutLine + 2;
    return {
        // January clicked: "All" out, January in (4095 to 2048), on a weir, a reservoir and a
        // tank.
        {"monthTableCell", "dv_weir.txt", {"TBdivert"}, [](hm::fe::NodeEditor& e) { clickMonth(e, 1); },
         "month table\" on page \"Diversion", "BBacceptdiv", {nf::diversion::monthMask.index, "2048"}},
        {"monthTableCellOfAReservoir", "rs_main.txt", {"TBdivert"}, [](hm::fe::NodeEditor& e) { clickMonth(e, 1); },
         "month table\" on page \"Diversion", "BBacceptdiv", {nf::store::monthMask.index, "2048"}},
        // December of the tank: "All" out, December in (4095 to 1).
        {"monthTableCellOfATank", "tk_town.txt", {"TBdivert"}, [](hm::fe::NodeEditor& e) { clickMonth(e, 12); },
         "month table\" on page \"Diversion", "BBacceptdiv", {nf::store::monthMask.index, "1"}},
        // Pave 1 dragged from (160, 30) to (199, 88) with the layout unlocked.
        {"drawingDrag", "twn2_town.txt", {"TBlayout"},
         [](hm::fe::NodeEditor& e) {
             if (e.townPage->lockLayoutCheck->isChecked()) e.townPage->lockLayoutCheck->click();
             dragOnTheDrawing(e, {160, 30}, {199, 88});
         },
         "drawing\" on page \"Layout", "BBtownapply", {pave1, "2;1;199;88;99;99;99;99;99:"}},
        // A drain drawn from pave 1 to tank 1.
        {"drawingLink", "twn2_town.txt", {"TBlayout"},
         [](hm::fe::NodeEditor& e) {
             if (!e.townPage->addDrainCheck->isChecked()) e.townPage->addDrainCheck->click();
             dragOnTheDrawing(e, {160, 30}, {40, 95});
         },
         "drawing\" on page \"Layout", "BBtownapply", {pave1, "2;1;160;30;4;99;99;99;99:"}},
    };
}

class ChangeLeftBehind : public NodeLeftDriver, public ::testing::WithParamInterface<ChangeLeftCase> {};

TEST_P(ChangeLeftBehind, IsAskedAboutAndDoneAsAnswered) {
    const ChangeLeftCase& c = GetParam();
    const std::string stored = bytes(c.file);
    std::vector<std::string> applied = lines(c.file);
    applied.at(c.written.line) = c.written.text;
    for (const hm::MessageAnswer answer : {hm::MessageAnswer::Yes, hm::MessageAnswer::No, hm::MessageAnswer::Cancel}) {
        SCOPED_TRACE(answer == hm::MessageAnswer::Yes ? "apply" : answer == hm::MessageAnswer::No ? "drop" : "stay");
        writeFile(project_ / c.file, stored);
        open(c.file);
        for (const std::string& p : c.presses) ASSERT_TRUE(press(p)) << p;
        messages_.texts.clear();
        c.change(*nodeEditor);
        ASSERT_TRUE(messages_.texts.empty()) << said(messages_.texts);
        messages_.answers = {answer};
        clickNode("tp_works.txt");
        ASSERT_EQ(messages_.texts.size(), 1u) << said(messages_.texts);
        EXPECT_EQ(messages_.texts[0], c.file + ": \"" + c.asked +
                                          "\" is changed and not applied - Yes applies it, No drops it, Cancel stays on "
                                          "the node");
        if (answer != hm::MessageAnswer::Cancel) {
            if (answer == hm::MessageAnswer::Yes) {
                EXPECT_EQ(lines(c.file), applied) << changes(applied, lines(c.file));
            } else {
                EXPECT_EQ(bytes(c.file), stored);
            }
            EXPECT_EQ(nodeEditor->windowTitle().toStdString(), "tp_works.txt");
            continue;
        }
        // Stayed: nothing written, the editor on the node with the keyboard focus; the page's
        // apply then writes the change.
        EXPECT_EQ(bytes(c.file), stored);
        EXPECT_EQ(nodeEditor->windowTitle().toStdString(), c.file);
        EXPECT_TRUE(editorHasTheFocus());
        messages_.texts.clear();
        ASSERT_TRUE(press(c.apply));
        EXPECT_TRUE(messages_.texts.empty()) << said(messages_.texts);
        EXPECT_EQ(lines(c.file), applied) << changes(applied, lines(c.file));
    }
}

// A box typed and a choice changed on one node: the question names each as what it is.
class TypedAndChangedLeftBehind : public NodeLeftDriver {};

TEST_F(TypedAndChangedLeftBehind, EachIsNamedAsWhatItIs) {
    const std::string stored = bytes("dv_weir.txt");
    open("dv_weir.txt");
    ASSERT_TRUE(press("TBdivert"));
    hm::fe::DiversionPage& page = *nodeEditor->diversionPage;
    page.diversionTabs->setCurrentIndex(0);
    page.maxRateEdit->setText("123");
    clickMonth(*nodeEditor, 1);
    messages_.texts.clear();
    messages_.answers = {hm::MessageAnswer::No};
    clickNode("tp_works.txt");
    ASSERT_EQ(messages_.texts.size(), 1u) << said(messages_.texts);
    EXPECT_EQ(messages_.texts[0], "dv_weir.txt: \"Max Diversion Rate\" is typed and \"month table\" on page \"Diversion\" is "
                                  "changed, not applied - Yes applies them, No drops them, Cancel stays on the node");
    EXPECT_EQ(bytes("dv_weir.txt"), stored);
}

INSTANTIATE_TEST_SUITE_P(UserEvents, ChangeLeftBehind, ::testing::ValuesIn(changeLeftCases()),
                         [](const ::testing::TestParamInfo<ChangeLeftCase>& param) { return param.param.name; });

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

namespace hmtest {
namespace {

// A value typed into a cell of the set editor as the user types it: the cell made current, its
// first key opening its editor, the rest typed there and Enter.
void typeIntoSetCell(hm::fe::NodeEditor& editor, int row, const std::string& text) {
    hm::StringGrid* grid = editor.distributionEditor->valueTable;
    grid->setCurrentIndex(grid->model()->index(row, 1));
    QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
    QLineEdit* cell = nullptr;
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (!e->isHidden()) cell = e;
    ASSERT_NE(cell, nullptr) << "no cell editor opened";
    QTest::keyClicks(cell, QString::fromStdString(text.substr(1)));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(grid->cellText(1, row), text);
}


// The controls the question asks about whose changes their own state does not tell (declared
// to it, or a grid of declared cells), each with a node that shows it, the steps that open it
// as the user opens it, its change and the question then asked. The guard below fails on an
// asked control of the editor no row names.
struct AskedChange {
    std::string name;
    std::string control;  // its object name
    std::string file;
    std::vector<std::string> opener;
    std::function<void(hm::fe::NodeEditor&)> change;
    std::string asked;
};

void PrintTo(const AskedChange& c, std::ostream* out) { *out << c.name; }

std::string leftQuestion(const std::string& parts, bool one) {
    return parts + (one ? " - Yes applies it, No drops it, Cancel stays on the node"
                        : " - Yes applies them, No drops them, Cancel stays on the node");
}

// The question once Feb of the industry's set 1 is typed, opened from its Demand page.
std::string setFromDemandAsked() {
    return leftQuestion("in_works.txt: \"Distribution\" is typed and not applied; usedistribution.txt: \"Feb\" is "
                        "typed and not applied",
                        false);
}

// A row of the question's table: the panel opener of that name, its change and the question.
AskedChange askedChange(const std::string& name, std::function<void(hm::fe::NodeEditor&)> change, std::string asked) {
    const PanelOpener& panel = panelOpener(name);
    return {panel.name, panel.control, panel.file, panel.steps, std::move(change), std::move(asked)};
}

std::vector<AskedChange> askedChanges() {
    return {
        // The set editor from an industry's Demand page and from a plant's Cost page.
        askedChange("setCellFromDemand", [](hm::fe::NodeEditor& e) { typeIntoSetCell(e, 1, "9.00"); },
                    setFromDemandAsked()),
        askedChange("setCellFromCost", [](hm::fe::NodeEditor& e) { typeIntoSetCell(e, 2, "0.700"); },
                    leftQuestion("tp_works.txt: \"monthly variation\" is typed and not applied; usedistribution.txt: "
                                 "\"Mar\" is typed and not applied",
                                 false)),
        askedChange("monthTable", [](hm::fe::NodeEditor& e) { clickMonth(e, 1); },
                    leftQuestion("dv_weir.txt: \"month table\" on page \"Diversion\" is changed and not applied", true)),
        askedChange("townDrawing",
                    [](hm::fe::NodeEditor& e) {
                        if (e.townPage->lockLayoutCheck->isChecked()) e.townPage->lockLayoutCheck->click();
                        dragOnTheDrawing(e, {160, 30}, {199, 88});
                    },
                    leftQuestion("twn2_town.txt: \"drawing\" on page \"Layout\" is changed and not applied", true)),
        askedChange("townComponents",
                    [](hm::fe::NodeEditor& e) {
                        QListWidgetItem* item = e.townPage->componentList->item(0);
                        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                    },
                    ""),
        askedChange("supplyOrder",
                    [](hm::fe::NodeEditor& e) {
                        auto* names = e.findChild<QListWidget*>("LBeorder");
                        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                                          names->visualItemRect(names->item(0)).center());
                        QTest::mouseClick(e.findChild<QAbstractButton*>("BBmovedown"), Qt::LeftButton);
                    },
                    leftQuestion("elc_grid.txt: \"supply order\" on page \"Power\" is changed and not applied", true)),
    };
}

// Leaves the node for node `other` (answering No where asked), then node `next`: asked once
// where `asked`, then never, and no byte of the project written.
class DroppedChangeDriver : public NoOpPageDriver {
protected:
    void leaveWithNo(const std::map<std::string, std::string>& before, bool asked, int other, int next,
                     const std::string& what) {
        messages_.texts.clear();
        messages_.answers = {hm::MessageAnswer::No};
        nodeEditor->openNode(other, QRect());
        EXPECT_EQ(messages_.texts.size(), asked ? 1u : 0u) << what << "\n" << joined(messages_.texts);
        EXPECT_EQ(nodeEditor->nodeNumber, other) << what;
        messages_.texts.clear();
        messages_.answers.clear();
        nodeEditor->openNode(next, QRect());
        EXPECT_TRUE(messages_.texts.empty()) << what << ": what No dropped is asked about again\n"
                                             << joined(messages_.texts);
        EXPECT_EQ(changedFiles(before, projectFiles(project_)), "") << what;
    }
    // Two nodes of the example other than node `number`.
    static std::pair<int, int> otherNodes(int number) {
        std::vector<int> out;
        for (int n = 1; out.size() < 2; ++n)
            if (n != number) out.push_back(n);
        return {out[0], out[1]};
    }
    bool pressOrType(const std::string& step) {
        return takeStep(*nodeEditor, step, [this](const std::string& name) { return press(name); });
    }
};

// Every declared box and every choice of every page of one node of each type, each changed
// once (a box given another number, a tick flipped, a radio ticked, a combo's next entry), the
// node left with No: nothing of it is asked about on the next node, and nothing is written.
class FrontendDroppedChanges : public DroppedChangeDriver, public ::testing::WithParamInterface<FileCases> {};

TEST_P(FrontendDroppedChanges, EveryDeclaredControlChangedAndDroppedStaysDropped) {
    for (const NoOpCase& c : GetParam().cases) {
        SCOPED_TRACE(caseName(c));
        placeFile(c);
        const std::map<std::string, std::string> before = projectFiles(project_);
        if (!openPage(c)) continue;
        QWidget* page = pageOf(c.presses.back());
        if (!page) continue;
        std::size_t typed = 0;
        for (const hm::fe::BoxDeclaration* d : nodeEditor->boxDeclarations().on(*page)) {
            QLineEdit* box = d->box;
            if (!box || !d->names.empty() || box->isReadOnly() || !turnToTab(box)) continue;
            const std::optional<QStringList> other = hm::fe::otherState(box, {box->text()}, 0);
            if (!other) continue;
            box->setText(other->front());
            ++typed;
        }
        for (const QPointer<QWidget>& w : pageChoices(*page, *nodeEditor)) changeChoice(w);
        const bool asked = !nodeEditor->typingNotApplied().empty();
        if (typed > 0) {
            EXPECT_TRUE(asked) << typed << " declared boxes typed and no typing left";
        }
        const auto [other, next] = otherNodes(c.number);
        leaveWithNo(before, asked, other, next, caseName(c));
    }
}

INSTANTIATE_TEST_SUITE_P(OneNodeOfEachType, FrontendDroppedChanges, ::testing::ValuesIn([] {
                             const std::vector<std::string> files = oneFilePerType(noOpCases());
                             std::vector<FileCases> out;
                             for (FileCases& f : casesByFile(true))
                                 if (std::find(files.begin(), files.end(), f.file) != files.end())
                                     out.push_back(std::move(f));
                             return out;
                         }()),
                         fileCasesName);

// Each control the question asks about, opened and changed as the user does, the node left
// with No: asked once as the row says, then never, and nothing written.
class FrontendDroppedAskedChanges : public DroppedChangeDriver, public ::testing::WithParamInterface<AskedChange> {};

TEST_P(FrontendDroppedAskedChanges, ChangedAndDroppedStaysDropped) {
    const AskedChange& c = GetParam();
    const std::map<std::string, std::string> before = projectFiles(project_);
    open(c.file);
    for (const std::string& step : c.opener) ASSERT_TRUE(pressOrType(step)) << step;
    // Every control of the editor the question asks about by what its page holds has a row.
    std::set<std::string> named;
    std::set<std::string> rows;
    for (const AskedChange& row : askedChanges()) {
        named.insert(row.control);
        rows.insert(row.name);
    }
    // Every panel the guard opens is changed here too.
    for (const PanelOpener& panel : panelOpeners())
        EXPECT_TRUE(rows.contains(panel.name)) << panel.name << " is a panel opener no row of askedChanges() changes";
    for (const QWidget* w : nodeEditor->findChildren<const QWidget*>()) {
        if (!nodeEditor->askedAbout(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
            qobject_cast<const QComboBox*>(w) || nodeEditor->askedAbout(w->parentWidget()))
            continue;
        EXPECT_TRUE(named.contains(w->objectName().toStdString()))
            << w->objectName().toStdString() << " is asked about and no row of askedChanges() opens and changes it";
    }
    messages_.texts.clear();
    c.change(*nodeEditor);
    ASSERT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    ASSERT_FALSE(nodeEditor->typingNotApplied().empty()) << c.control << " changed and no change left";
    messages_.answers = {hm::MessageAnswer::No};
    const int number = listedNumber(c.file);
    const auto [other, next] = otherNodes(number);
    nodeEditor->openNode(other, QRect());
    ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
    if (!c.asked.empty()) {
        EXPECT_EQ(messages_.texts[0], c.asked);
    }
    EXPECT_EQ(changedFiles(before, projectFiles(project_)), "");
    // The node left: the next two ask nothing.
    leaveWithNo(before, false, next, number, c.name);
}

INSTANTIATE_TEST_SUITE_P(EveryAskedControl, FrontendDroppedAskedChanges, ::testing::ValuesIn(askedChanges()),
                         [](const ::testing::TestParamInfo<AskedChange>& param) { return param.param.name; });

// The walk of a set editor's cell typed on one node, dropped, then other nodes and projects
// opened through the windows: nothing of it is asked about again, and no project's bytes change.
enum class NextProject { None, New, Existing };
struct SetCellWalk {
    std::string name;
    NextProject next;
};

void PrintTo(const SetCellWalk& c, std::ostream* out) { *out << c.name; }

class SetCellTypingDropped : public NodeLeftDriver, public ::testing::WithParamInterface<SetCellWalk> {};

TEST_P(SetCellTypingDropped, IsNeverAskedAboutAgain) {
    const SetCellWalk& c = GetParam();
    const std::filesystem::path other = data_ / "other";
    std::filesystem::copy(project_, other, std::filesystem::copy_options::recursive);
    const std::map<std::string, std::string> example = projectFiles(project_), copy = projectFiles(other);
    const auto toSet = [this] {
        clickNode("in_works.txt");
        for (const std::string& step : setFromDemand())
            ASSERT_TRUE(takeStep(*nodeEditor, step, [this](const std::string& name) { return press(name); })) << step;
    };
    toSet();
    typeIntoSetCell(*nodeEditor, 1, "9.00");
    messages_.texts.clear();
    messages_.answers = {hm::MessageAnswer::No};
    if (c.next == NextProject::None)
        clickNode("jn_north.txt");
    else
        layoutWindow->editor->returnButton->click();
    ASSERT_EQ(messages_.texts.size(), 1u) << said(messages_.texts);
    EXPECT_EQ(messages_.texts[0], setFromDemandAsked());
    if (c.next == NextProject::New) openNew("fresh");
    if (c.next != NextProject::None) openExisting("other");
    messages_.texts.clear();
    for (const char* file : {"ct_rural.txt", "wt_marsh.txt", "jn_north.txt"}) clickNode(file);
    EXPECT_TRUE(messages_.texts.empty()) << said(messages_.texts);
    EXPECT_EQ(changedFiles(example, projectFiles(project_)), "");
    EXPECT_EQ(changedFiles(copy, projectFiles(other)), "");
    // The set opened again shows what its file holds.
    toSet();
    EXPECT_EQ(nodeEditor->distributionEditor->valueTable->cellText(1, 1), "7.67");
}

INSTANTIATE_TEST_SUITE_P(NodesAndProjects, SetCellTypingDropped,
                         ::testing::Values(SetCellWalk{"anotherNode", NextProject::None},
                                           SetCellWalk{"newThenExistingProject", NextProject::New},
                                           SetCellWalk{"existingProject", NextProject::Existing}),
                         [](const ::testing::TestParamInfo<SetCellWalk>& param) { return param.param.name; });

}  // namespace
}  // namespace hmtest
