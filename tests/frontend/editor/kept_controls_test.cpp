// The controls a page keeps per content (a town's element, a power page's source or panel
// set, a shade entry), swept over every page of every node file: each one changed on the
// content on show, another content then shown, one apply writes its line and nothing else;
// changed and changed back, the apply writes nothing. A kept control no apply path writes
// fails here, whatever its kind (a box, a tick, a radio).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/shown_controls.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

// A control kept per content, by its object name and the content it showed when changed.
struct KeptControl {
    QWidget* control;
    std::string content;
};

class FrontendKeptControls : public NoOpPageDriver, public ::testing::WithParamInterface<FileCases> {
protected:
    // The controls of the case's page that the pages keep per content and the user can
    // reach (on any of its tabs): a box, a tick or a radio (not the radio that chooses the
    // content itself).
    std::vector<KeptControl> keptControls() {
        std::vector<KeptControl> out;
        for (QWidget* w : nodeEditor->pageHost()->findChildren<QWidget*>()) {
            const std::string content = nodeEditor->contentShownBy(w);
            if (content.empty() || nodeEditor->choosesContent(w) || inGrid(w)) continue;
            auto* b = qobject_cast<QAbstractButton*>(w);
            const bool choice = b && b->isCheckable() && !(qobject_cast<QRadioButton*>(w) && b->isChecked());
            if ((!choice && !typedField(w)) || !turnToTab(w)) continue;
            out.push_back({w, content});
        }
        return out;
    }
    static bool inGrid(const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const hm::StringGrid*>(p)) return true;
        return false;
    }
    // Shows a content other than the one on show, as the user does: another element of the
    // town's drawing, another source's tab. False where the page shows no other.
    bool showAnotherContent() {
        hm::fe::TownPage* town = nodeEditor->townPage;
        if (town && town->isVisible()) {
            for (int e = 0; e < hm::fe::kTownElementCount; ++e) {
                const hm::fe::TownGroup g = hm::fe::townGroup(e);
                if (e == town->pickedElement || !town->elements[static_cast<std::size_t>(e)].Shown ||
                    g == hm::fe::TownGroup::Industry || g == hm::fe::TownGroup::Exit)
                    continue;
                return press("pick" + std::to_string(e));
            }
            return false;
        }
        hm::fe::PowerPage* power = nodeEditor->powerPage;
        if (power && power->isVisible() && power->sourceTabs->isVisible()) {
            QTabWidget* tabs = power->sourceTabs;
            for (int t = 0; t < tabs->count(); ++t) {
                if (t == tabs->currentIndex() || !tabs->isTabVisible(t) || !tabs->isTabEnabled(t)) continue;
                emit tabs->tabBar()->tabBarClicked(t);
                return true;
            }
        }
        return false;
    }
    // Gives the control another state: a box another number (the attempt-th), a tick
    // flipped, a radio ticked. False where there is none.
    static bool changeControl(QWidget* w, int attempt) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const std::optional<QStringList> other = hm::fe::otherState(w, {e->text()}, attempt);
            if (!other) return false;
            e->setText(other->front());
            return true;
        }
        if (attempt > 0) return false;
        qobject_cast<QAbstractButton*>(w)->click();
        return true;
    }
    // Puts the control back as it showed: the box's text, the tick, the radio that was ticked.
    static void changeBack(QWidget* w, const QString& text, QAbstractButton* ticked) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
        else if (ticked) ticked->click();
        else qobject_cast<QAbstractButton*>(w)->click();
    }
    // The radio of the control's choice that is ticked; nothing for any other control.
    static QAbstractButton* tickedRadioBeside(QWidget* w) {
        if (!qobject_cast<QRadioButton*>(w)) return nullptr;
        for (QRadioButton* r : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (r->isChecked() && r->autoExclusive()) return r;
        return nullptr;
    }
    // The changes the apply made, file by file and line by line.
    std::vector<std::string> changesSince(const std::map<std::string, std::string>& before) {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : projectFiles(project_)) {
            const auto was = before.find(name);
            if (was != before.end() && was->second == bytes) continue;
            const std::vector<std::string> a = was == before.end() ? std::vector<std::string>{} : linesOfText(was->second);
            for (const std::string& change : lineChanges(a, linesOfText(bytes))) out.push_back(name + " " + change);
        }
        return out;
    }
    // Sweeps the case's page: every kept control, changed (and changed back when `back`),
    // another content shown, one apply; `judge` takes what the apply wrote.
    void sweep(const NoOpCase& c, bool back,
               const std::function<void(const KeptControl&, const std::vector<std::string>&)>& judge);
};

void FrontendKeptControls::sweep(const NoOpCase& c, bool back,
                                 const std::function<void(const KeptControl&, const std::vector<std::string>&)>& judge) {
    const std::map<std::string, std::string> first = projectFiles(project_);
    placeFile(c);
    if (!openPage(c)) return;
    const std::size_t count = keptControls().size();
    for (std::size_t k = 0; k < count; ++k) {
        for (int attempt = 0;; ++attempt) {
            for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
            placeFile(c);
            ASSERT_TRUE(openPage(c));
            const std::vector<KeptControl> kept = keptControls();
            ASSERT_EQ(kept.size(), count) << caseName(c);
            const KeptControl& control = kept[k];
            SCOPED_TRACE(caseName(c) + " " + control.control->objectName().toStdString() + " on " + control.content);
            const auto* edit = qobject_cast<QLineEdit*>(control.control);
            const QString text = edit ? edit->text() : QString();
            ASSERT_TRUE(turnToTab(control.control));
            QAbstractButton* ticked = tickedRadioBeside(control.control);
            if (!changeControl(control.control, attempt)) {
                ADD_FAILURE() << "no state of the control the apply takes";
                break;
            }
            if (back) changeBack(control.control, text, ticked);
            if (!showAnotherContent()) return;  // a page of one content
            const std::map<std::string, std::string> before = projectFiles(project_);
            messages_.texts.clear();
            ASSERT_TRUE(press(c.presses.back()));
            // A page's report of what it saved (the hydro's pipeline head loss) is no refusal.
            std::erase_if(messages_.texts, [](const std::string& m) { return m.starts_with("Pipeline Headloss"); });
            // A value the field cannot hold is refused: another is tried.
            if (!messages_.texts.empty() && edit && !back) continue;
            EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
            judge(control, changesSince(before));
            break;
        }
    }
}

// Every page of every node file: a kept control changed on the content on show, another
// content shown, one apply: one line changed, the control's. A power node's source included
// or left out writes its bit of the node's source bitmask line too (the network, whose line
// holds no inclusion item, that bit alone).
TEST_P(FrontendKeptControls, EachKeptControlChangedIsWrittenForItsContent) {
    for (const NoOpCase& c : GetParam().cases) {
        sweep(c, false, [this](const KeptControl& k, const std::vector<std::string>& changes) {
            const hm::fe::PowerPage& power = *nodeEditor->powerPage;
            const bool bitmask = k.control == power.includedCheck && power.mode == hm::fe::kPowerNodePage;
            std::vector<std::string> own = changes;
            if (bitmask) {
                const std::string line = "line " + std::to_string(hm::fe::kBitmaskLine) + ":";
                EXPECT_EQ(std::erase_if(own, [&line](const std::string& change) { return change.find(line) != std::string::npos; }), 1u)
                    << joined(changes);
            }
            const bool network = bitmask && k.content == std::to_string(power.mode) + ":" +
                                                             std::to_string(hm::fe::kSourceNetwork);
            EXPECT_EQ(own.size(), network ? 0u : 1u)
                << (changes.empty() ? "no apply path writes the control\n" : "") << joined(changes);
        });
    }
}

// The same sweep with each control changed and changed back: nothing is written.
TEST_P(FrontendKeptControls, EachKeptControlChangedBackWritesNothing) {
    for (const NoOpCase& c : GetParam().cases) {
        sweep(c, true, [](const KeptControl&, const std::vector<std::string>& changes) {
            EXPECT_TRUE(changes.empty()) << joined(changes);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendKeptControls, ::testing::ValuesIn(casesByFile(true)),
                         fileCasesName);

}  // namespace
}  // namespace hmtest
