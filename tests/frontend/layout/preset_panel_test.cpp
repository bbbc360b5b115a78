// The layout window's output options: listing a preset, the accept step, the moves, and
// the panel driven as a person drives it on a project of a town (node 1) and a dam (2).

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

#include "frontend/gui/layout/layout_editor.h"
#include "frontend/core/output_catalogue.h"
#include "frontend/gui/layout/preset_panel.h"
#include "platform/core/line_names.h"
#include "platform/core/observed_data.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// Nodes 1 to 9: 3 a dam, 4 a town, 7 a dam, 6 an industry, the others rural catchments.
int kindOf(int node) {
    switch (node) {
        case 3:
        case 7: return 105;
        case 4: return 1;
        case 6: return 6;
        default: return node >= 1 && node <= 9 ? 7 : 0;
    }
}

TEST(FrontendPresetRows, ListedTextsAndCursor) {
    struct Case {
        const char* line;
        int cursor;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"2,428,320", 2, {"node 4  Total Water Demand", "node 3  Seepage volume"}},
        {"5,101,102:", 5, {"node 1  Node rainfall", "node 1  Drainage out"}},
        {"40,628,629,345", 30, {"node 6  Demand notmet", "node 6  Demand", "node 3  Seepage depth"}},
        {"1,4201", 1, {"node 42  Node rainfall"}},  // no node 42: general names
        {"0", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PresetRows r = ListPresetRows(c.line, kindOf);
        EXPECT_EQ(r.texts, c.texts);
        EXPECT_EQ(r.cursor, c.cursor);
    }
    std::string many = "35";
    for (int i = 0; i < 35; ++i) many += ",101";
    EXPECT_EQ(ListPresetRows(many, kindOf).codes.size(), 30u);
}

TEST(FrontendPresetRows, AcceptAddsAfterTheCursorAndRemovesUnticked) {
    hm::RecordingMessageSink messages;
    hm::ScopedMessageSink scoped(messages);
    PresetRows r = ListPresetRows("5,101,102,103,104,105", kindOf);
    r.cursor = 2;
    AcceptOfferedItems(r, 7, kStoreItemGroup, {{1, false}, {12, true}, {13, true}});
    EXPECT_EQ(PresetLineFromRows(r.codes), "7,101,102,103,712,713,104,105");
    EXPECT_EQ(r.cursor, 4);
    EXPECT_EQ(r.texts[3], "node 7   Volume held");  // added with three blanks
    // Already listed: nothing moves; unticked: every row of that code goes.
    AcceptOfferedItems(r, 7, kStoreItemGroup, {{12, true}, {13, false}});
    EXPECT_EQ(PresetLineFromRows(r.codes), "6,101,102,103,712,104,105");
    // A cursor at or past the end appends; no node picked changes nothing.
    r.cursor = 99;
    AcceptOfferedItems(r, 2, 7, {{8, true}});
    EXPECT_EQ(r.codes.back(), "208");
    AcceptOfferedItems(r, 9998, 7, {{8, false}});
    EXPECT_EQ(r.codes.back(), "208");
    EXPECT_TRUE(messages.texts.empty());

    // 29 entries and three new ticks: beyond the cap the step changes nothing, said once.
    std::string line = "29";
    for (int i = 1; i <= 29; ++i) line += "," + std::to_string(100 + i);
    PresetRows full = ListPresetRows(line, kindOf);
    AcceptOfferedItems(full, 2, 7, {{1, true}, {2, true}, {3, true}});
    EXPECT_EQ(full.codes, ListPresetRows(line, kindOf).codes);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Only 30 specified output are allowed!. No update made"}));
    // At the cap, an item unticked makes room for one ticked before it in the offer.
    AcceptOfferedItems(full, 2, 7, {{1, true}});
    ASSERT_EQ(full.codes.size(), 30u);
    AcceptOfferedItems(full, 1, 7, {{30, true}, {1, false}});
    EXPECT_EQ(full.codes.size(), 30u);
    EXPECT_EQ(std::count(full.codes.begin(), full.codes.end(), "101"), 0);
    EXPECT_EQ(std::count(full.codes.begin(), full.codes.end(), "130"), 1);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(FrontendPresetRows, MovesFollowTheEntry) {
    PresetRows r = ListPresetRows("5,101,102,103,104,105", kindOf);
    int cursor = 2;
    EXPECT_TRUE(MovePresetRow(r, cursor, true));
    EXPECT_TRUE(MovePresetRow(r, cursor, true));
    EXPECT_EQ(PresetLineFromRows(r.codes), "5,103,101,102,104,105");
    EXPECT_EQ(cursor, 0);
    // The first row up and the last row down: nothing moves, nothing to write.
    EXPECT_FALSE(MovePresetRow(r, cursor, true));
    EXPECT_EQ(cursor, 0);
    cursor = 4;
    EXPECT_FALSE(MovePresetRow(r, cursor, false));
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(PresetLineFromRows(r.codes), "5,103,101,102,104,105");
    // A cursor naming no row does nothing.
    for (int bad : {5, -1}) {
        cursor = bad;
        EXPECT_FALSE(MovePresetRow(r, cursor, false));
        EXPECT_EQ(cursor, bad);
    }
    PresetRows empty;
    cursor = 0;
    EXPECT_FALSE(MovePresetRow(empty, cursor, false));
}

class FrontendPresetPanel : public ProjectTest {
protected:
    std::filesystem::path openProject() {
        std::filesystem::path project = addProject("frontend/open_project", "P");
        startLayoutOnly();
        openExisting("P");
        layoutWindow->show();
        panel = layoutWindow->presetPanel;
        editor = layoutWindow->editor;
        return project;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (int i = 0; i < panel->entryTextList->count(); ++i) out.push_back(panel->entryTextList->item(i)->text().toStdString());
        return out;
    }
    PresetPanel* panel = nullptr;
    LayoutEditor* editor = nullptr;
};

// A tick changed on Output Options' popup and not accepted is asked about on the ways out (a
// press on the map, another view, the window closed by "Return to Opening Page"), as the node
// editor asks: Yes accepts it, No drops it (the stored ticks shown again), Cancel stays.
TEST_F(FrontendPresetPanel, ATickLeftOnOutputOptionsIsAskedAbout) {
    std::filesystem::path project = openProject();
    QTest::mouseClick(editor->outputOptionsRadio, Qt::LeftButton);
    const std::string stored = linesOf(project / "projectmeta.txt").at(16);
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"a press on the map", [&] { QTest::mouseClick(editor->canvas, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"another view", [&] { QTest::mouseClick(editor->drainagePathsRadio, Qt::LeftButton); }},
        {"Return to Opening Page", [&] { QTest::mouseClick(editor->returnButton, Qt::LeftButton); }},
    };
    for (const Way& w : ways)
        for (const hm::MessageAnswer answer : {hm::MessageAnswer::Cancel, hm::MessageAnswer::No, hm::MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(w.name) + ", answered " + std::to_string(static_cast<int>(answer)));
            ASSERT_TRUE(projectModel->setSettingsLines(16, {stored}));
            layoutWindow->show();
            QTest::mouseClick(editor->outputOptionsRadio, Qt::LeftButton);
            QTest::mouseClick(layoutWindow->presetRadios[0], Qt::LeftButton);
            editor->listOutputItems(2, 50, 50);
            ASSERT_FALSE(editor->outputItemsPanel->isHidden());
            int row = -1;
            for (int i = 0; i < editor->outputItemsList->count() && row < 0; ++i)
                if (editor->outputItemCodes[static_cast<std::size_t>(i)] == 12) row = i;
            ASSERT_GE(row, 0);
            editor->outputItemsList->item(row)->setCheckState(Qt::Checked);
            const std::string caption = editor->outputItemsList->item(row)->text().toStdString();
            messages_.texts.clear();
            messages_.answers = {answer};
            w.leave();
            EXPECT_EQ(messages_.texts, std::vector<std::string>{"projectmeta.txt: \"" + caption +
                                                                "\" is changed and not applied - Yes applies it, No "
                                                                "drops it, Cancel stays on Output Options"});
            const std::string line = linesOf(project / "projectmeta.txt").at(16);
            EXPECT_EQ(line.find("212") != std::string::npos, answer == hm::MessageAnswer::Yes) << line;
            EXPECT_EQ(editor->outputItemsPanel->isHidden(), answer != hm::MessageAnswer::Cancel);
            if (answer == hm::MessageAnswer::No) {
                EXPECT_EQ(editor->outputItemsList->item(row)->checkState(), Qt::Unchecked);
            }
            if (answer == hm::MessageAnswer::Cancel) {
                editor->outputItemsList->item(row)->setCheckState(Qt::Unchecked);
                editor->settleOutputItems();
            }
        }
}

TEST_F(FrontendPresetPanel, OptionsModeListsAcceptsMovesAndClears) {
    std::filesystem::path project = openProject();
    QTest::mouseClick(editor->outputOptionsRadio, Qt::LeftButton);
    EXPECT_FALSE(layoutWindow->presetDisplayPanel->isHidden());
    EXPECT_TRUE(editor->outputMode);
    EXPECT_EQ(shown(), (std::vector<std::string>{"node 1  Node rainfall"}));
    EXPECT_EQ(panel->insertCursor, 1);

    // Preset 2 chosen: its line is listed; the dam's offer accepted with two ticks.
    QTest::mouseClick(layoutWindow->presetRadios[1], Qt::LeftButton);
    editor->listOutputItems(2, 50, 50);
    ASSERT_FALSE(editor->outputItemsPanel->isHidden());
    for (int i = 0; i < editor->outputItemsList->count(); ++i) {
        const int code = editor->outputItemCodes[static_cast<std::size_t>(i)];
        if (code == 12 || code == 13) editor->outputItemsList->item(i)->setCheckState(Qt::Checked);
    }
    QTest::mouseClick(editor->acceptOutputButton, Qt::LeftButton);
    EXPECT_TRUE(editor->outputItemsPanel->isHidden());
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(17), "3,101,212,213:");
    EXPECT_EQ(shown(), (std::vector<std::string>{"node 1  Node rainfall", "node 2   Volume held",
                                                 "node 2   Salinity of storage"}));

    // A press on the last row, then move up twice: it leads; the line follows.
    const QRect last = panel->entryTextList->visualItemRect(panel->entryTextList->item(2));
    QTest::mouseClick(panel->entryTextList->viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(panel->moveCursor, 2);
    QTest::mouseClick(panel->moveUpButton, Qt::LeftButton);
    QTest::mouseClick(panel->moveUpButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(17), "3,213,101,212:");
    EXPECT_EQ(panel->moveCursor, 0);
    EXPECT_EQ(panel->insertCursor, 2);

    // Back to preset 1 and then to 2: the rows are the stored line's, relisted.
    QTest::mouseClick(layoutWindow->presetRadios[0], Qt::LeftButton);
    EXPECT_EQ(shown().size(), 1u);
    QTest::mouseClick(layoutWindow->presetRadios[1], Qt::LeftButton);
    EXPECT_EQ(shown().front(), "node 2  Salinity of storage");

    QTest::mouseClick(panel->clearButton, Qt::LeftButton);
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(17), "1,101:");
    EXPECT_EQ(shown(), (std::vector<std::string>{"node 1  Node rainfall"}));

    // An action with no edit writes nothing; one that changes the line keeps its end mark.
    struct Action {
        const char* what;
        std::function<void()> act;
        const char* line;  // nullptr: the file is not written
        const char* said = nullptr;  // the message the action ends with
    };
    auto acceptAsListed = [this](int node) {
        editor->listOutputItems(node, 50, 50);
        QTest::mouseClick(editor->acceptOutputButton, Qt::LeftButton);
    };
    // The dam's offer accepted with its items ticked or unticked as `ticks` says (the others
    // as listed).
    auto acceptDam = [this](const std::map<int, bool>& ticks) {
        editor->listOutputItems(2, 50, 50);
        for (int i = 0; i < editor->outputItemsList->count(); ++i)
            if (auto t = ticks.find(editor->outputItemCodes[static_cast<std::size_t>(i)]); t != ticks.end())
                editor->outputItemsList->item(i)->setCheckState(t->second ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(editor->acceptOutputButton, Qt::LeftButton);
    };
    // Preset 2 at the cap of 30: the dam's volume held and 29 other series.
    std::string full = "30,212";
    for (int i = 1; i <= 29; ++i) full += "," + std::to_string(100 + i);
    const std::string swapped = "30" + full.substr(6) + ",213:";
    // Node 1's page shows no calibration, but its observed-data series comes first: the
    // refusal says where to take it off.
    const std::string secondCalibration =
        "twn2_home's series 139 is still on " +
        hm::FileLine("projectmeta.txt", static_cast<std::size_t>(kFirstPresetLine + 1)) +
        " - take \"Observed data\" off twn2_home in Output Options. Nothing was changed";
    full += ":";
    const Action actions[] = {
        {"move up with no row picked", [this] { QTest::mouseClick(panel->moveUpButton, Qt::LeftButton); }, nullptr},
        {"move down on the one row",
         [this] {
             panel->moveCursor = 0;
             QTest::mouseClick(panel->moveDownButton, Qt::LeftButton);
         },
         nullptr},
        {"accept a town's options unchanged", [&] { acceptAsListed(1); }, nullptr},
        {"accept a dam's options unchanged", [&] { acceptAsListed(2); }, nullptr},
        {"accept an added option",
         [this] {
             editor->listOutputItems(2, 50, 50);
             for (int i = 0; i < editor->outputItemsList->count(); ++i)
                 if (editor->outputItemCodes[static_cast<std::size_t>(i)] == 12)
                     editor->outputItemsList->item(i)->setCheckState(Qt::Checked);
             QTest::mouseClick(editor->acceptOutputButton, Qt::LeftButton);
         },
         "2,101,212:"},
        {"move the added row up",
         [this] {
             panel->moveCursor = 1;
             QTest::mouseClick(panel->moveUpButton, Qt::LeftButton);
         },
         "2,212,101:"},
        {"a preset at the cap",
         [&] { ASSERT_TRUE(projectModel->setSettingsLines(static_cast<std::size_t>(kFirstPresetLine + 1), {full})); },
         full.c_str()},
        {"a swap at the cap", [&] { acceptDam({{12, false}, {13, true}}); }, swapped.c_str()},
        {"an addition beyond the cap", [&] { acceptDam({{12, true}}); }, nullptr,
         "Only 30 specified output are allowed!. No update made"},
        // A run compares one node: the dam's observed data ticked while node 1's comes first.
        {"node 1's observed data listed first",
         [&] {
             ASSERT_TRUE(projectModel->setSettingsLines(static_cast<std::size_t>(kFirstPresetLine + 1), {"2,139,101:"}));
         },
         "2,139,101:"},
        {"the dam's observed data ticked", [&] { acceptDam({{39, true}}); }, nullptr, secondCalibration.c_str()},
    };
    panel->moveCursor = 0;  // as a panel shows it with no row picked
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        const std::string meta = readFile(project / "projectmeta.txt");
        const auto written = std::filesystem::last_write_time(project / "projectmeta.txt");
        a.act();
        if (!a.line) {
            EXPECT_EQ(readFile(project / "projectmeta.txt"), meta);
            EXPECT_EQ(std::filesystem::last_write_time(project / "projectmeta.txt"), written);
        } else {
            EXPECT_EQ(linesOf(project / "projectmeta.txt").at(17), a.line);
        }
        if (a.said) {
            ASSERT_FALSE(messages_.texts.empty());
            EXPECT_EQ(messages_.texts.back(), a.said);
        }
    }

    // Another view closes the panel.
    QTest::mouseClick(editor->drainagePathsRadio, Qt::LeftButton);
    EXPECT_TRUE(layoutWindow->presetDisplayPanel->isHidden());
    // Its "X" goes back to the components view, and the radio buttons say so.
    QTest::mouseClick(editor->outputOptionsRadio, Qt::LeftButton);
    ASSERT_FALSE(layoutWindow->presetDisplayPanel->isHidden());
    QTest::mouseClick(panel->closeButton, Qt::LeftButton);
    EXPECT_TRUE(layoutWindow->presetDisplayPanel->isHidden());
    EXPECT_TRUE(editor->componentsRadio->isChecked());
    EXPECT_FALSE(editor->outputOptionsRadio->isChecked());
    EXPECT_TRUE(editor->componentsMode);
    EXPECT_FALSE(editor->outputMode);
    // The layout's presets never write line 15.
    EXPECT_EQ(linesOf(project / "projectmeta.txt").at(15), "3");
}

}  // namespace
}  // namespace hmtest
