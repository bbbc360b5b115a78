// The controls a page keeps per content (a town's element, a power page's source or panel
// set, a shade entry), swept over every page of every node file: each one changed on the
// content on show, another content then shown, one apply writes its line and nothing else;
// changed and changed back, the apply writes nothing. A kept control no apply path writes
// fails here, whatever its kind (a box, a tick, a radio).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/power_tags.h"
#include "platform/core/grid_inclusion.h"
#include "frontend/gui/editor/shown_controls.h"
#include "frontend/gui/editor/supply_order_panel.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_use_rules.h"
#include "platform/core/node_layout.h"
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
    // A power node's sources bitmask line once source `code` (a panel set for the solar
    // codes) is included or left out against its stored line; nothing where its bit stays.
    // A source's bit follows its inclusion, the panels' while any panel set is included; every
    // other bit stays as stored.
    static std::optional<std::string> expectedBitmask(const std::vector<std::string>& stored, int code) {
        using hm::fe::ReadEnergyLine;
        const auto includedAsStored = [&stored](int source) {
            if (source == hm::fe::kSourceNetwork)
                return hm::GridLineKeepsTheGrid(
                    stored.at(static_cast<std::size_t>(hm::fe::sourceCostLine(source, hm::fe::kPowerNodePage))));
            const auto at = static_cast<std::size_t>(hm::fe::sourceLine(source, hm::fe::kPowerNodePage));
            return ReadEnergyLine(stored.at(at)).value_or(hm::fe::EnergyLineValues{}).included();
        };
        const bool solar = code >= 0 && code <= 3;
        bool included = !includedAsStored(code);
        for (int set = 0; solar && set < 4; ++set) included = included || (set != code && includedAsStored(set));
        const int was = std::stoi(stored.at(hm::fe::kBitmaskLine));
        const int bit = hm::fe::energySourceByCode(code)->bitmask;
        const int now = included ? was | bit : was & ~bit;
        return now == was ? std::nullopt : std::optional<std::string>(std::to_string(now));
    }
    // The supply order line (line 40) an apply that flips source `code` of a power node writes:
    // a source included goes on it at its place where the line lacks it; nothing otherwise.
    static std::optional<std::string> expectedSupplyOrder(const std::vector<std::string>& stored, int code) {
        const hm::TextLines lines(stored);
        const hm::fe::EnergySource* source = hm::fe::energySourceByCode(code);
        if (source->code == hm::fe::kSourceSolar || hm::fe::SourceIncludedInLines(lines, code, hm::fe::kPowerNodePage))
            return std::nullopt;
        const std::vector<int> codes = hm::fe::ReadSupplyOrderLine(stored.at(hm::fe::kSupplyOrderLine));
        const std::vector<int> now = hm::fe::WithSupplyCodesAdded(codes, {source->supplyOrderCode});
        return now == codes ? std::nullopt : std::optional<std::string>(hm::fe::SupplyOrderLineText(now));
    }
    // A page's report of what it saved: the hydro's pipeline head loss, a source put on the
    // supply order.
    static void dropSavedReports(std::vector<std::string>& texts) {
        std::erase_if(texts, [](const std::string& m) {
            return m.starts_with("Pipeline Headloss") || m.find(" put on the supply order at ") != std::string::npos;
        });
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
    // The page's kept controls are listed once: the editor keeps its pages' widgets from one
    // opening to the next, and each step opens the page afresh and takes its control there.
    std::vector<QPointer<QWidget>> listed;
    for (const KeptControl& k : keptControls()) listed.emplace_back(k.control);
    for (const QPointer<QWidget>& listedControl : listed) {
        for (int attempt = 0;; ++attempt) {
            // The files the last step wrote are given back their bytes (a template is copied in afresh).
            for (const auto& [file, bytes] : projectFiles(project_))
                if (const auto was = first.find(file); was != first.end() && was->second != bytes)
                    writeFile(project_ / file, was->second);
            placeFile(c);
            ASSERT_TRUE(openPage(c));
            ASSERT_TRUE(listedControl && nodeEditor->pageHost()->isAncestorOf(listedControl)) << caseName(c);
            // The content is the one the control shows once its own tab is turned to (a panel
            // beside the tabs shows the last tab's).
            ASSERT_TRUE(turnToTab(listedControl));
            const KeptControl control{listedControl, nodeEditor->contentShownBy(listedControl)};
            SCOPED_TRACE(caseName(c) + " " + control.control->objectName().toStdString() + " on " + control.content);
            const auto* edit = qobject_cast<QLineEdit*>(control.control);
            const QString text = edit ? edit->text() : QString();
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
            // A page's report of what it saved is no refusal.
            dropSavedReports(messages_.texts);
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
// or left out writes its bit of the node's source bitmask line too, where the bit changes
// (expectedBitmask; the network's one line takes its "on" item), and a source included its
// code on the supply order where the line lacks it (expectedSupplyOrder).
TEST_P(FrontendKeptControls, EachKeptControlChangedIsWrittenForItsContent) {
    for (const NoOpCase& c : GetParam().cases) {
        // The node file as each apply of the sweep finds it (a template is copied in afresh).
        const std::vector<std::string> stored = fileLinesOf(
            c.fromTemplate ? std::filesystem::path(HM_EXAMPLES) / "data" / "files" / c.file : project_ / c.file);
        sweep(c, false, [this, &c, &stored](const KeptControl& k, const std::vector<std::string>& changes) {
            const hm::fe::PowerPage& power = *nodeEditor->powerPage;
            const bool inclusion = k.control == power.includedCheck && power.mode == hm::fe::kPowerNodePage;
            std::vector<std::string> own = changes;
            const std::string line = c.file + " line " + std::to_string(hm::fe::kBitmaskLine) + ":";
            const std::size_t bitmaskChanges =
                std::erase_if(own, [&line](const std::string& change) { return change.starts_with(line); });
            const int code = inclusion ? std::stoi(k.content.substr(k.content.find(':') + 1)) : -1;
            const std::optional<std::string> bits = inclusion ? expectedBitmask(stored, code) : std::nullopt;
            EXPECT_EQ(bitmaskChanges, bits ? 1u : 0u) << joined(changes);
            if (bits) {
                EXPECT_EQ(fileLinesOf(project_ / c.file).at(hm::fe::kBitmaskLine), *bits) << joined(changes);
            }
            // A source included goes on the supply order where the line lacks it.
            const std::string orderLine = c.file + " line " + std::to_string(hm::fe::kSupplyOrderLine) + ":";
            const std::optional<std::string> order = inclusion ? expectedSupplyOrder(stored, code) : std::nullopt;
            EXPECT_EQ(std::erase_if(own, [&orderLine](const std::string& change) { return change.starts_with(orderLine); }),
                      order ? 1u : 0u)
                << joined(changes);
            if (order) {
                EXPECT_EQ(fileLinesOf(project_ / c.file).at(hm::fe::kSupplyOrderLine), *order) << joined(changes);
            }
            // The network's one line takes its "on" item, a line without items (the template's
            // 0) among them.
            EXPECT_EQ(own.size(), 1u) << (changes.empty() ? "no apply path writes the control\n" : "")
                                      << joined(changes);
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

// A power node's page, every source by its box (each panel set by its pick): every panel set
// looked at first, then the source shown, its "included in system" flipped and saved. Its own
// line and its bit of the sources bitmask change (and the supply order, which a source
// included joins where the line lacks it, said once), every other bit stays as stored: a panel
// set looked at and left is no edit of the panels' bit, which stands while any set is
// included.
TEST_P(FrontendKeptControls, APanelSetLookedAtKeepsItsBit) {
    const std::vector<NoOpCase>& cases = GetParam().cases;
    const auto sources = std::find_if(cases.begin(), cases.end(), [](const NoOpCase& c) {
        return c.presses.size() == 3 && c.presses[0] == "TBelec" && c.presses[1] == "CBpvsolar";
    });
    if (sources == cases.end()) return;
    const NoOpCase& c = *sources;
    const std::map<std::string, std::string> first = projectFiles(project_);
    placeFile(c);
    const std::vector<std::string> stored = fileLinesOf(project_ / c.file);
    hm::fe::PowerPage& power = *nodeEditor->powerPage;
    for (const hm::fe::EnergySource& source : hm::fe::kEnergySources) {
        const int sets = source.code == hm::fe::kSourceSolar ? 4 : 1;
        for (int set = 0; set < sets; ++set) {
            const int code = source.code == hm::fe::kSourceSolar ? set : source.code;
            SCOPED_TRACE(c.file + " " + source.box + " " + std::to_string(code));
            for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
            placeFile(c);
            open(c.file, c.number);
            ASSERT_TRUE(press("TBelec") && press("CBpvsolar"));
            if (power.mode != hm::fe::kPowerNodePage) return;
            for (QRadioButton* r : power.panelSetRadios) r->click();
            ASSERT_TRUE(press(source.box));
            if (source.code == hm::fe::kSourceSolar) power.panelSetRadios[static_cast<std::size_t>(set)]->click();
            power.includedCheck->click();
            const std::map<std::string, std::string> before = projectFiles(project_);
            messages_.texts.clear();
            ASSERT_TRUE(press("BBpupdate"));
            const std::optional<std::string> order = expectedSupplyOrder(stored, code);
            EXPECT_EQ(messages_.texts.size(), order ? 1u : 0u) << joined(messages_.texts);
            dropSavedReports(messages_.texts);
            EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
            const std::vector<std::string> now = fileLinesOf(project_ / c.file);
            EXPECT_EQ(now.at(hm::fe::kSupplyOrderLine), order.value_or(stored.at(hm::fe::kSupplyOrderLine)));
            const std::optional<std::string> bits = expectedBitmask(stored, code);
            EXPECT_EQ(now.at(hm::fe::kBitmaskLine), bits.value_or(stored.at(hm::fe::kBitmaskLine)));
            // The source's own line takes its inclusion (the network's own line is its one line,
            // a line without items, the template's 0, among them).
            std::vector<std::string> others = changesSince(before);
            const bool network = code == hm::fe::kSourceNetwork;
            const auto at = static_cast<std::size_t>(network ? hm::fe::sourceCostLine(code, power.mode)
                                                             : hm::fe::sourceLine(code, power.mode));
            const std::optional<hm::fe::EnergyLineValues> was = hm::fe::ReadEnergyLine(stored.at(at));
            const std::string own = c.file + " line " + std::to_string(at) + ":";
            const std::string bitmask = c.file + " line " + std::to_string(hm::fe::kBitmaskLine) + ":";
            EXPECT_EQ(std::erase_if(others, [&own](const std::string& change) { return change.starts_with(own); }),
                      1u);
            std::erase_if(others, [&bitmask](const std::string& change) { return change.starts_with(bitmask); });
            const std::string orderLine = c.file + " line " + std::to_string(hm::fe::kSupplyOrderLine) + ":";
            std::erase_if(others, [&orderLine](const std::string& change) { return change.starts_with(orderLine); });
            // A line that holds items takes the flipped "on" item alone, every other byte kept;
            // the network's line without items becomes the item alone ("0" unticked is "on00:").
            if (was || network) {
                const bool wasIncluded = network ? hm::GridLineKeepsTheGrid(stored.at(at)) : was->included();
                EXPECT_EQ(now.at(at), hm::fe::WithBoxField(stored.at(at), {hm::fe::BoxFile::Node, at, 0, "on", nullptr},
                                                           wasIncluded ? "00" : "01"));
            }
            // Everything else, the source's cost line too, stays byte for byte.
            EXPECT_TRUE(others.empty()) << joined(others);
        }
    }
}

// A town's component list, every element in turn: its tick flipped; an element brought into
// use then takes a drain from every element in use that may drain into it (tank 1 into tank
// 4); one apply. Only the lines of the elements the user changed are written: an element
// left as it was keeps its layout line byte for byte (an unused tank's `999`).
TEST_P(FrontendKeptControls, AComponentTickedWritesOnlyTheElementsChanged) {
    const std::vector<NoOpCase>& cases = GetParam().cases;
    const auto town = std::find_if(cases.begin(), cases.end(), [](const NoOpCase& c) {
        return c.presses.size() == 2 && c.presses[0] == "TBlayout" && c.presses[1] == "BBtownapply";
    });
    if (town == cases.end()) return;
    const NoOpCase& c = *town;
    const std::map<std::string, std::string> first = projectFiles(project_);
    for (int e = 0; e < hm::fe::kTownElementCount; ++e) {
        SCOPED_TRACE(c.file + " element " + std::to_string(e));
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        placeFile(c);
        open(c.file, c.number);
        ASSERT_TRUE(press("TBlayout"));
        hm::fe::TownPage& page = *nodeEditor->townPage;
        ASSERT_TRUE(page.isVisible());
        page.componentListButton->click();
        QListWidgetItem* item = page.componentList->item(e);
        const bool inUse = item->checkState() == Qt::Checked;
        messages_.texts.clear();
        item->setCheckState(inUse ? Qt::Unchecked : Qt::Checked);
        const bool refused = !messages_.texts.empty();
        // The tick not yet applied is a choice leaving the node asks about (none where refused).
        const std::string entry = hm::fe::townListNames()[static_cast<std::size_t>(e)];
        bool named = false;
        for (const hm::fe::EditorContext::TypingLeft& t : nodeEditor->typingNotApplied())
            for (const std::string& n : t.names()) named = named || n == entry || n.starts_with(entry + "\"");
        EXPECT_EQ(named, !refused) << entry;
        std::vector<int> changed{e};
        if (!inUse) {
            if (!page.addDrainCheck->isChecked()) page.addDrainCheck->click();
            for (int d = 0; d < hm::fe::kTownElementCount; ++d) {
                const hm::fe::TownElement& from = page.elements[static_cast<std::size_t>(d)];
                if (d == e || !from.Shown || from.DrainTo == e || hm::fe::townDrainRefusal(d, e) ||
                    hm::fe::townTankLoopRefusal(page.elements, d, e))
                    continue;
                const hm::fe::TownElement& to = page.elements[static_cast<std::size_t>(e)];
                page.drawingPressed(from.X, from.Y);
                page.drawingReleased(Qt::LeftButton, to.X, to.Y);
                EXPECT_EQ(from.DrainTo, e) << d;
                changed.push_back(d);
            }
        }
        const std::map<std::string, std::string> before = projectFiles(project_);
        page.townApplyButton->click();
        std::vector<std::string> others = changesSince(before);
        for (int k : changed) {
            const std::string line = c.file + " line " + std::to_string(hm::fe::kTownLayoutLine + static_cast<std::size_t>(k)) + ":";
            EXPECT_EQ(std::erase_if(others, [&line](const std::string& change) { return change.starts_with(line); }),
                      refused ? 0u : 1u)
                << k;
        }
        EXPECT_TRUE(others.empty()) << joined(others);
    }
}

// A town's "add drain" tick stays ticked when the node is opened again; it only chooses what
// a press on the drawing does, so an apply after the opening writes nothing.
TEST_P(FrontendKeptControls, AnAddDrainTickKeptOverAnOpeningWritesNothing) {
    const std::vector<NoOpCase>& cases = GetParam().cases;
    const auto town = std::find_if(cases.begin(), cases.end(), [](const NoOpCase& c) {
        return c.presses.size() == 2 && c.presses[0] == "TBlayout" && c.presses[1] == "BBtownapply";
    });
    if (town == cases.end()) return;
    const NoOpCase& c = *town;
    placeFile(c);
    open(c.file, c.number);
    ASSERT_TRUE(press("TBlayout"));
    hm::fe::TownPage& page = *nodeEditor->townPage;
    if (!page.addDrainCheck->isChecked()) page.addDrainCheck->click();
    open(c.file, c.number);
    ASSERT_TRUE(press("TBlayout"));
    EXPECT_TRUE(page.addDrainCheck->isChecked());
    const std::map<std::string, std::string> before = projectFiles(project_);
    messages_.texts.clear();
    page.townApplyButton->click();
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    EXPECT_TRUE(changesSince(before).empty()) << joined(changesSince(before));
}

// The front page of every node file shows the zone box only where the node's layout names
// its line as the zone: a power node's line there is its sources bitmask, which a typed zone
// would overwrite.
TEST_P(FrontendKeptControls, TheZoneBoxShowsOnlyWhereTheLineIsTheZone) {
    const NoOpCase& c = GetParam().cases.front();
    placeFile(c);
    open(c.file, c.number);
    const std::vector<std::string> lines = fileLinesOf(project_ / c.file);
    const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(lines.at(hm::nodefile::head::keyword));
    const hm::nodefile::NodeLine* zone =
        layout ? hm::nodefile::LineAt(*layout, hm::nodefile::head::zone.index) : &hm::nodefile::head::zone;
    const bool isZone = zone && zone->name == hm::nodefile::head::zone.name;
    // Some kinds keep a zone line their front page does not show (a junction).
    if (!isZone) {
        EXPECT_FALSE(nodeEditor->nodePage->zoneEdit->isVisibleTo(nodeEditor->nodePage)) << c.file;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendKeptControls, ::testing::ValuesIn(casesByFile(true)),
                         fileCasesName);

}  // namespace
}  // namespace hmtest
