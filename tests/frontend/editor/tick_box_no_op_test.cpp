// Every tick box the user can reach on every page of every example node and of a node made
// from each node template, ticked and cleared as a person does it, leaves every box as shown,
// and the page's apply then writes nothing: no file of the project changes a byte or its
// time, and the apply says nothing. On the example and templates as they stand, and with
// their values carrying more digits than the pages show.
//
// "Ticked and cleared" by the kind of box:
// - a box on its own is clicked twice;
// - a box of a pick-one group not picked is picked, then the box picked before is picked
//   back; a picked one that a click leaves picked has another of its group picked, then is
//   picked back; where the group showed none picked, a check box is cleared by its second
//   click, and a radio button, whose pick cannot be taken back, is left out, named;
// - a box that shows another panel of the page (an energy source, a panel set) is ticked and
//   cleared, then the panel shown before is shown again with the buttons that showed it.
// A box on a tab the page does not show is reached as the user reaches it: its tab clicked.
// The boxes are those of the page of the apply button: every checkable button shown, or on a
// tab of the page the user can turn to; a box that is disabled or lies on a panel the page
// hides is left out, named with its reason when the page has no other box.
//
// The distribution view's Accept with no change there, after a number was typed and applied
// on another page of the node (its node page, or the demand page the view comes from), writes
// nothing more, on the example as it stands and with its values carrying more digits than the
// pages show.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

// The files whose time differs from `before`, or that are new.
std::string retimedFiles(const std::map<std::string, std::filesystem::file_time_type>& before,
                         const std::map<std::string, std::filesystem::file_time_type>& after) {
    std::string out;
    for (const auto& [name, time] : after)
        if (auto it = before.find(name); it == before.end() || it->second != time) out += name + " ";
    return out;
}

class FrontendTickBoxNoOp : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // Why the user cannot reach the box on `page`: empty where it is shown or lies on a tab
    // of the page the user can turn to (turned to here).
    static std::string unreachable(QAbstractButton* box, QWidget* page, bool turn) {
        if (!box->isEnabled()) return "disabled";
        std::vector<std::pair<QTabWidget*, QWidget*>> turns;
        for (QWidget* w = box; w && w != page; w = w->parentWidget()) {
            if (!w->isHidden()) continue;
            auto* tabs = qobject_cast<QStackedWidget*>(w->parentWidget())
                             ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())
                             : nullptr;
            const int tab = tabs ? tabs->indexOf(w) : -1;
            if (tab < 0 || !tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab))
                return "on " + w->objectName().toStdString() + ", which the page hides";
            turns.emplace_back(tabs, w);
        }
        // Turned as the user turns a tab: a click on its tab.
        if (turn)
            for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
                QTabBar* bar = it->first->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(it->first->indexOf(it->second)).center());
            }
        return box->isVisibleTo(page) || !turns.empty() ? std::string() : "hidden";
    }
    // The tick of every box of `page` the user can reach.
    static std::map<QAbstractButton*, bool> ticks(QWidget* page) {
        std::map<QAbstractButton*, bool> out;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
            if (b->isCheckable() && unreachable(b, page, false).empty()) out[b] = b->isChecked();
        return out;
    }
    // The boxes of `shown` whose tick differs now, by name.
    static std::string changedTicks(const std::map<QAbstractButton*, bool>& shown) {
        std::string out;
        for (const auto& [b, ticked] : shown)
            if (b->isChecked() != ticked) out += b->objectName().toStdString() + (ticked ? " cleared " : " ticked ");
        return out;
    }
    // The boxes of the case's page the user can reach; the others with their reasons.
    std::vector<QPointer<QAbstractButton>> reachableBoxes(const NoOpCase& c, std::string& leftOut) {
        std::vector<QPointer<QAbstractButton>> out;
        QWidget* page = pageOf(c.presses.back());
        if (!page) return out;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (!b->isCheckable()) continue;
            const std::string why = unreachable(b, page, false);
            if (why.empty()) out.emplace_back(b);
            else leftOut += b->objectName().toStdString() + " (" + why + ") ";
        }
        return out;
    }
    // The other boxes of the group of `box` the user can reach: the checkable buttons of its
    // parent.
    static std::vector<QAbstractButton*> groupOf(QAbstractButton* box, QWidget* page) {
        std::vector<QAbstractButton*> out;
        for (QAbstractButton* b : box->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (b != box && b->isCheckable() && unreachable(b, page, false).empty()) out.push_back(b);
        return out;
    }
    // The tab each tab widget of the page shows.
    static std::vector<int> tabsShown(QWidget* page) {
        std::vector<int> out;
        for (const QTabWidget* t : page->findChildren<QTabWidget*>())
            out.push_back(t->isVisibleTo(page) ? t->currentIndex() : -1);
        return out;
    }
    // The boxes among the case's presses: each shows the panel the case applies.
    std::vector<QAbstractButton*> caseBoxes(const NoOpCase& c) {
        std::vector<QAbstractButton*> out;
        for (std::size_t i = 1; i + 1 < c.presses.size(); ++i)
            if (QAbstractButton* b = visibleButton(c.presses[i]); b && b->isCheckable()) out.push_back(b);
        return out;
    }
    // Ticks and clears `box` as the user does (see the head of this file). Returns why the
    // user cannot, where a pick cannot be taken back.
    // `panel` holds the tabs shown before the box's tab was turned to.
    std::string tickAndClear(const NoOpCase& c, QAbstractButton* box, QWidget* page, const std::vector<int>& panel) {
        const std::map<QAbstractButton*, bool> shown = ticks(page);
        const std::vector<int> tabs = tabsShown(page);
        const std::vector<QAbstractButton*> group = groupOf(box, page);
        const std::vector<QAbstractButton*> showers = caseBoxes(c);
        const bool shower = std::find(showers.begin(), showers.end(), box) != showers.end();
        const bool was = box->isChecked();
        box->click();
        // A box whose click showed another panel is clicked again as it is.
        if (box->isChecked() != was || shower || tabsShown(page) != tabs) {
            box->click();
            if (box->isChecked() != was) {
                // One of a pick-one group: the box picked before is picked back.
                QAbstractButton* before = nullptr;
                for (QAbstractButton* b : group)
                    if (shown.contains(b) && shown.at(b)) before = b;
                // A check box stands cleared again after its second click where its group
                // showed none; a radio button's pick cannot be taken back.
                if (!before && qobject_cast<QRadioButton*>(box))
                    return "a radio button of a group with none picked: a pick cannot be taken back";
                if (before) before->click();
            }
        } else {
            // A picked box a click leaves picked: another of its group picked, then this one
            // (the only pick the page offers stays picked).
            for (QAbstractButton* other : group) {
                if (other->isChecked()) continue;
                other->click();
                if (!box->isChecked()) {
                    box->click();
                    break;
                }
                if (shown.contains(other) && other->isChecked() != shown.at(other)) other->click();
            }
        }
        // Where another panel shows: the panel of the case shown again by the box of the case
        // that showed it; else the panel shown before the ticks by the box of the group (this
        // one first) that shows it.
        if (tabsShown(page) != panel)
            for (QAbstractButton* b : showers)
                if (b != box) b->click();
        std::vector<QAbstractButton*> others{box};
        others.insert(others.end(), group.begin(), group.end());
        for (std::size_t i = 0; showers.empty() && i < others.size() && tabsShown(page) != tabs; ++i)
            others[i]->click();
        // The panel the case's presses showed, shown again where the ticks hid it.
        if (!visibleButton(c.presses.back()))
            for (std::size_t i = 1; i + 1 < c.presses.size(); ++i) press(c.presses[i]);
        return {};
    }
};

TEST_P(FrontendTickBoxNoOp, TickedAndClearedWritesNothing) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::map<std::string, std::string> files = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    std::string leftOut;
    const std::vector<QPointer<QAbstractButton>> boxes = reachableBoxes(c, leftOut);
    int tried = 0;
    if (boxes.empty()) GTEST_SKIP() << "no box the user can reach: " << leftOut;
    for (const QPointer<QAbstractButton>& box : boxes) {
        ASSERT_TRUE(box);
        // The project as placed, each box from the page as opened.
        for (const auto& [name, bytes] : files)
            if (readFile(project_ / name) != bytes) writeFile(project_ / name, bytes);
        const auto times = projectFileTimes(project_);
        messages_.texts.clear();
        ASSERT_TRUE(openPage(c));
        QWidget* page = pageOf(c.presses.back());
        ASSERT_TRUE(page);
        const std::map<QAbstractButton*, bool> shown = ticks(page);
        SCOPED_TRACE(box->objectName().toStdString() + (box->isChecked() ? " (ticked)" : " (clear)"));
        const std::vector<int> panel = tabsShown(page);
        ASSERT_EQ(unreachable(box, page, true), "");
        if (const std::string cannot = tickAndClear(c, box, page, panel); !cannot.empty()) {
            leftOut += box->objectName().toStdString() + " (" + cannot + ") ";
            continue;
        }
        ++tried;
        EXPECT_EQ(changedTicks(shown), "") << "the boxes stand otherwise than shown";
        std::string edited = "controls the editor counts as changed: ";
        for (const QWidget* w : nodeEditor->editedControls()) edited += w->objectName().toStdString() + " ";
        ASSERT_TRUE(visibleButton(c.presses.back())) << c.presses.back() << " is not shown after the ticks";
        ASSERT_TRUE(press(c.presses.back()));
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        EXPECT_EQ(changedFiles(files, projectFiles(project_)), "") << edited;
        EXPECT_EQ(retimedFiles(times, projectFileTimes(project_)), "") << edited;
    }
    if (!leftOut.empty()) RecordProperty("left out", leftOut);
    if (tried == 0) GTEST_SKIP() << "no box the user can tick and clear: " << leftOut;
}

// The cases of every page, on the example and the templates as they stand or with their
// values stretched (more decimals than the pages show, both separators on a line).
std::vector<NoOpCase> tickBoxCases(bool stretched) {
    std::vector<NoOpCase> out;
    for (NoOpCase c : noOpCases())
        if (c.problem.empty()) {
            c.stretched = stretched;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendTickBoxNoOp, ::testing::ValuesIn(tickBoxCases(false)),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

INSTANTIATE_TEST_SUITE_P(StretchedValues, FrontendTickBoxNoOp, ::testing::ValuesIn(tickBoxCases(true)),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

// A number typed and applied on one page of a node, then the demand page's distribution view
// opened and accepted with no change there.
struct ViewAcceptCase {
    NoOpCase edited;  // the page of the number typed
    NoOpCase demand;  // the node's demand page
};

void PrintTo(const ViewAcceptCase& c, std::ostream* out) { *out << caseName(c.edited); }

// For every node with a demand page, on the example and the templates as they stand and
// with their values stretched: the number typed on the node page, and on the demand page.
std::vector<ViewAcceptCase> viewAcceptCases() {
    std::vector<ViewAcceptCase> out;
    const std::vector<std::string> demandPage{"TBdemand", "BBdemapply"};
    for (const NoOpCase& c : noOpCases()) {
        if (!c.problem.empty() || c.presses != demandPage) continue;
        for (const bool stretched : {false, true}) {
            NoOpCase demand = c;
            demand.stretched = stretched;
            NoOpCase node = demand;
            node.presses = {"BBacceptnodeinfo"};
            out.push_back({node, demand});
            out.push_back({demand, demand});
        }
    }
    return out;
}

class FrontendViewAcceptNoOp : public NoOpPageDriver, public ::testing::WithParamInterface<ViewAcceptCase> {
protected:
    // The first number on the page of the apply button that the user can type over.
    QLineEdit* firstNumberField(const std::string& apply) {
        QWidget* page = pageOf(apply);
        if (!page) return nullptr;
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()) &&
                hm::fe::ReadNumberText(e->text().toStdString()))
                return e;
        return nullptr;
    }
    // The demand page's button of the distribution view, pressed.
    bool openView() {
        if (!press("TBdemand")) return false;
        for (const char* view : {"BBdamdist", "BBdistribution"})
            if (visibleButton(view) && press(view)) return true;
        return false;
    }
};

TEST_P(FrontendViewAcceptNoOp, AcceptWritesNothingMore) {
    const ViewAcceptCase& c = GetParam();
    placeFile(c.demand);
    open(c.demand.file, c.demand.number);
    if (!openView()) GTEST_SKIP() << "the demand page shows no distribution view";
    ASSERT_TRUE(openPage(c.edited));
    QLineEdit* field = firstNumberField(c.edited.presses.back());
    ASSERT_TRUE(field) << "the page shows no number to type over";
    const std::string before = bytes(c.edited.file);
    const double value = *hm::fe::ReadNumberText(field->text().toStdString());
    field->setText(QString::number(value == 0.0 ? 1.0 : value / 2.0, 'g', 10));
    ASSERT_TRUE(press(c.edited.presses.back()));
    ASSERT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    ASSERT_NE(bytes(c.edited.file), before) << field->objectName().toStdString() << " typed, nothing written";

    const std::map<std::string, std::string> files = projectFiles(project_);
    const auto times = projectFileTimes(project_);
    ASSERT_TRUE(openView());
    ASSERT_TRUE(press("BBdistsave"));
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_EQ(changedFiles(files, projectFiles(project_)), "");
    EXPECT_EQ(retimedFiles(times, projectFileTimes(project_)), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDemandPage, FrontendViewAcceptNoOp, ::testing::ValuesIn(viewAcceptCases()),
                         [](const ::testing::TestParamInfo<ViewAcceptCase>& param) {
                             const ViewAcceptCase& c = param.param;
                             return caseName(c.edited) + (c.edited.stretched ? "_stretched" : "") + "_thenView";
                         });

}  // namespace
}  // namespace hmtest
