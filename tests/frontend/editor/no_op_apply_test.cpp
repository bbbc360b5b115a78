// Every page of every example node, and of a node made from each node template, opened and
// applied without an edit leaves the node file byte for byte as it was, and the apply says
// nothing. Every line an apply writes is one the node-file layout names for the node's kind.
// With the first number of the page the user can change edited (typed into a field or a
// grid cell, stepped in a spin box, or chosen), the apply changes that field's text alone:
// the other fields of its line, the line's separators and terminator and every other line
// keep their bytes, and a second apply of the page as it then stands changes nothing. A page
// that shows no number to change by itself takes the edit the user makes there (an observed
// data file chosen, an entry of the supply order moved, a source included with its costs);
// a move swaps two adjacent entries of its line and nothing else (a move and the move back
// write nothing), and the fields a page sets with an edit by design change with it, each line
// keeping its other fields and separators.
// No apply writes any file of the project, catch.txt and usedistribution.txt included, and
// none, with an edit or without, writes a file again with the bytes it held (its time stands):
// the build with the controls as shown that an edited apply makes writes nothing.
// Every field the user types that writes a field the layout bounds refuses a value beyond
// that bound under its own caption, writing nothing, and takes a value at the bound.
//
// The pages include the town page with each element picked, every 12-month panel and the
// runoff model page. Both tables run on the example as it stands and on the example with its
// values stretched: decimals past those the pages show, both separators on a line.
//
// A typed value stays typed through a detour before its page's apply (a sub-page opened and
// closed, a 12-month panel applied, a view accepted, a salinity apply, a sale-price apply):
// the apply writes it, and the detour changes what it changes alone.
//
// Typing left on a page when another node opens (a click in the layout window) is asked
// about once, naming the node's file and the box: Yes writes what the page's own apply
// writes, No writes nothing, Cancel writes nothing and leaves the page and its typing, which
// the page's apply then writes. A radio, check box or combo of the page changed is typing
// left alike, named with its page; changed back it is none, and a page opened and left
// untouched asks nothing.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <tuple>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/field_merge.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/result_items.h"
#include "platform/core/observed_data.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/runoff_parameters.h"
#include "platform/core/text_fields.h"
#include "tests/frontend/editor/editor_fixture.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

using namespace hm::fe;


class FrontendNoOpApply : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {};

TEST_P(FrontendNoOpApply, ChangesNoValue) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::vector<std::string> before = lines(c.file);
    const std::string beforeBytes = bytes(c.file);
    const std::map<std::string, std::string> files = projectFiles(project_);
    const auto times = projectFileTimes(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    ASSERT_TRUE(press(c.presses.back())) << c.presses.back() << " is not shown";
    EXPECT_EQ(rewrittenFiles(files, times, project_), "");
    std::ostringstream said;
    for (const std::string& m : messages_.texts) said << "[" << m << "] ";
    EXPECT_TRUE(messages_.texts.empty()) << said.str();
    const std::vector<std::string> after = lines(c.file);
    EXPECT_EQ(bytes(c.file), beforeBytes) << joined(lineChanges(before, after));
    EXPECT_EQ(changedFiles(files, projectFiles(project_)), "");

    namespace nf = hm::nodefile;
    ASSERT_GT(after.size(), nf::head::keyword.index);
    const std::string& keyword = after[nf::head::keyword];
    // A kind no program models (the operation node) has only the head lines every node file has.
    const nf::KindLayout* layout = nf::LayoutForKeyword(keyword);
    const std::span<const nf::NodeLine> named = layout ? layout->lines : std::span<const nf::NodeLine>(nf::head::kShared);
    for (std::size_t written : nodeEditor->lastWrittenLines) {
        bool found = false;
        for (const nf::NodeLine& line : named) found = found || (written >= line.index && written <= line.last());
        EXPECT_TRUE(found) << "line " << written << " is not named in the layout of " << keyword;
    }
}

// True when `now` holds the entries of `was` with two adjacent ones trading places; every
// separator stands.
bool adjacentSwapped(const CutLine& was, const CutLine& now) {
    if (now.separators != was.separators) return false;
    std::vector<std::size_t> moved;
    for (std::size_t k = 0; k < was.fields.size(); ++k)
        if (was.fields[k] != now.fields[k]) moved.push_back(k);
    return moved.size() == 2 && moved[1] == moved[0] + 1 && was.fields[moved[0]] == now.fields[moved[1]] &&
           was.fields[moved[1]] == now.fields[moved[0]];
}

// One thing on a page the user can change, and the change as the user makes it: the text of
// one field, or a move, by which two adjacent entries of its line trade places; and, where the
// page lets the user take the change back (a move and the move back), the taking back.
struct PageEdit {
    std::string name;
    std::function<void()> make;
    bool moves = false;
    std::function<void()> undo{};
};


// A number the control shows and the user can change: a field's text, a spin box's value
// (stepped as its arrows step it), a grid's first cell open to typing (written through the
// grid's model, as its cell editor does).
std::optional<PageEdit> shownNumber(QWidget* w) {
    const std::string name = w->objectName().toStdString();
    if (QLineEdit* e = typedField(w); e && isNumber(e->text()))
        return PageEdit{name, [e] { e->setText(editedNumber(e->text())); }};
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return PageEdit{name, [s] {
                            const QString was = s->text();
                            s->stepUp();
                            if (s->text() == was) s->stepDown();  // at its top
                        }};
    auto* grid = qobject_cast<QAbstractItemView*>(w);
    if (!grid || !grid->model() || grid->editTriggers() == QAbstractItemView::NoEditTriggers) return std::nullopt;
    QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QPersistentModelIndex cell(model->index(r, c));
            const QString text = cell.data().toString();
            if (model->flags(cell) & Qt::ItemIsEditable && isNumber(text))
                return PageEdit{name + " cell " + std::to_string(c) + "," + std::to_string(r),
                                [model, cell, text] { model->setData(cell, editedNumber(text), Qt::EditRole); }};
        }
    return std::nullopt;
}

// A field that shows no value, into which the user types one.
std::optional<PageEdit> emptyField(QWidget* w) {
    QLineEdit* e = typedField(w);
    if (!e || !e->text().trimmed().isEmpty()) return std::nullopt;
    return PageEdit{e->objectName().toStdString(), [e] { e->setText(editedNumber(e->text())); }};
}

// A choice the page writes as a code: a box to tick or clear, a choice not yet taken.
std::optional<PageEdit> choice(QWidget* w) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || !b->isCheckable() || (b->isChecked() && b->autoExclusive())) return std::nullopt;
    return PageEdit{b->objectName().toStdString(), [b] { b->click(); }};
}

// A field an edit of a page sets with the field edited, by design; where `bit` is not 0, the
// field's number gains that bit.
struct SetWith {
    std::size_t line;
    std::size_t field;
    int bit = 0;
    const char* whole = nullptr;  // the line as the edit writes it whole, where it changes
};

// A page's report of what its apply saved (a source put on the supply order, what the run does
// with observed data a node's kind takes but compares nowhere): no refusal.
bool savedReport(const std::string& message) {
    if (message.find(" put on the supply order at ") != std::string::npos) return true;
    const auto layouts = hm::nodefile::NodeFileLayouts();
    return std::any_of(layouts.begin(), layouts.end(), [&message](const hm::nodefile::KindLayout& layout) {
        return !layout.compared.uncomparedRun.empty() && message.ends_with(layout.compared.uncomparedRun);
    });
}

// What else an edit of a page sets, by design, by the ending of the case's name.
const std::map<std::string, std::vector<SetWith>>& setWithEdit() {
    namespace nf = hm::nodefile;
    static const std::map<std::string, std::vector<SetWith>> cases{
        // An observed data file turns the node's calibration on and names the kind of
        // reading the page shows for it.
        {"TBcalibrate_BBcalaccept", {{nf::head::dataFileFlags, 0, 4}, {nf::head::dataFileFlags, 1}}},
        // An energy source included is on in its own line, its bit is in the sources line, and
        // its code goes on the supply order where the line lacks it (the example's 4,9:).
        {"CBpotenergy_BBpupdate",
         {{nf::power::potential, 0},
          {nf::power::sourcesBitmask, 0, energySourceByCode(kSourcePotential)->bitmask},
          {nf::power::supplyOrder, 0, 0, "4,8,9:"}}}};
    return cases;
}

// A line's bare mark of no items (a template's 0 in place of a source's items, a cost line's
// n), which an edit makes the page's whole line.
bool bareMark(const std::string& line) { return line == "0" || line == "n"; }

// True when `now` is `was` with only the fields `set` names for `line` changed, each bit
// field holding its bit; every separator stands.
bool onlyFieldsSet(const CutLine& was, const CutLine& now, std::size_t line, const std::vector<SetWith>& set) {
    if (now.separators != was.separators) return false;
    for (std::size_t k = 0; k < was.fields.size(); ++k) {
        const auto named = std::find_if(set.begin(), set.end(),
                                        [&](const SetWith& s) { return s.line == line && s.field == k; });
        if (named == set.end()) {
            if (was.fields[k] != now.fields[k]) return false;
        } else if (named->bit != 0) {
            const int before = std::stoi(was.fields[k]);
            if (now.fields[k] != std::to_string(before | named->bit)) return false;
        }
    }
    return true;
}

// Pages whose first number does not yet change alone: its edit changes a second field, or
// the page refuses an apply of the node as it stands. Listed so that each shows as skipped
// until it does.
const std::map<std::string, std::string>& notYetFieldByField() {
    static const std::map<std::string, std::string> cases{};
    return cases;
}

// Pages that show nothing the user can change, with the reason, shown as skipped.
const std::map<std::string, std::string>& nothingToEdit() {
    static const std::map<std::string, std::string> cases{};
    return cases;
}

// The edits of pages that show no number to change by itself, each the edit the user makes
// there, on the page that shows the apply button.
using DesignedEdit = std::function<std::optional<PageEdit>(QWidget* page, EditorContext& editor,
                                                            const std::filesystem::path& project)>;

// A file of observed data of the first kind the node's kind compares, or else takes uncompared
// (flows, or a power node's energy), chosen with "New Calibration File", the node's observed series in place of the last
// of the run's list (the example's list is full): a calibration the run takes.
std::optional<PageEdit> chooseObservedFile(QWidget* page, EditorContext& editor, const std::filesystem::path& project) {
    auto* choose = page->findChild<QAbstractButton*>("BBnewcalib");
    if (!choose || !editor.calibrationPage) return std::nullopt;
    const hm::nodefile::KindLayout* layout =
        hm::nodefile::LayoutForKeyword(hm::TrimBlanks(editor.nodeFileLines.at(hm::nodefile::head::keyword)));
    const std::span<const int> compared = !layout                         ? std::span<const int>()
                                          : !layout->compared.kinds.empty() ? layout->compared.kinds
                                                                            : layout->compared.uncompared;
    std::string head = "*Gauge;daily;ML/D;";
    if (!compared.empty() && compared.front() == 6) head = "*Meter;daily;kWh;";
    else if (layout && !layout->compared.node.empty() && (compared.empty() || compared.front() != 1))
        return std::nullopt;
    const std::filesystem::path observed = project / "gauge.flo";
    return PageEdit{"BBnewcalib", [choose, &editor, observed, head] {
                        const std::size_t line = hm::RunSeriesLine(editor.project().outputList());
                        const std::string listed = editor.project().settings().at(line);
                        const std::string code = std::to_string(editor.nodeNumber * 100 + hm::item::observedData);
                        ASSERT_TRUE(editor.project().setSettingsLines(
                            line, {listed.substr(0, listed.find_last_of(',') + 1) + code + ":"}));
                        writeLines(observed, {head, "1,1,1990,5,1"});
                        editor.calibrationPage->chooseFile = [observed] {
                            return QString::fromStdString(observed.string());
                        };
                        choose->click();
                    }};
}

// The supply order's first entry moved down, as the user moves it (the entry clicked, then
// the button); moved up again, it is taken back. A move not applied is asked about on leaving
// the node ("supply order" on page Power).
std::optional<PageEdit> moveFirstSource(QWidget* page, EditorContext&, const std::filesystem::path&) {
    auto* names = page->findChild<QListWidget*>("LBeorder");
    auto* down = page->findChild<QAbstractButton*>("BBmovedown");
    auto* up = page->findChild<QAbstractButton*>("BBmoveup");
    if (!names || !down || !up || names->count() < 2) return std::nullopt;
    return PageEdit{"BBmovedown",
                    [names, down] {
                        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                                          names->visualItemRect(names->item(0)).center());
                        ASSERT_EQ(names->currentRow(), 0);
                        QTest::mouseClick(down, Qt::LeftButton);
                    },
                    true, [up] { QTest::mouseClick(up, Qt::LeftButton); }};
}

// The source shown included, with its costs typed: a source without costs shows every cost
// field empty, and a cost typed asks for all of them, each a number.
std::optional<PageEdit> includeWithCosts(QWidget* page, EditorContext&, const std::filesystem::path&) {
    auto* included = page->findChild<QAbstractButton*>("CBoperational");
    if (!included || included->isChecked()) return std::nullopt;
    static const std::pair<const char*, const char*> costs[] = {
        {"Epowinterest", "5"},  {"Epowcap", "120000"},  {"Epowcaplife", "20"}, {"Epowrep", "60000"},
        {"Epowreplife", "10"}, {"Epowmaint", "800"}, {"Epowemb", "35"}};
    std::vector<std::pair<QLineEdit*, QString>> typed;
    for (const auto& [name, text] : costs) {
        auto* e = page->findChild<QLineEdit*>(name);
        if (!e) return std::nullopt;
        typed.emplace_back(e, text);
    }
    return PageEdit{"CBoperational", [included, typed] {
                        included->click();
                        for (const auto& [e, text] : typed) e->setText(text);
                    }};
}

const std::map<std::string, DesignedEdit>& designedEdits() {
    static const std::map<std::string, DesignedEdit> cases{{"TBcalibrate_BBcalaccept", chooseObservedFile},
                                                           {"BBeorder_BBeord", moveFirstSource},
                                                           {"CBpotenergy_BBpupdate", includeWithCosts}};
    return cases;
}

// The entry of `list` whose key the case's name ends with, or none.
template <typename Value>
const Value* listedFor(const std::map<std::string, Value>& list, const std::string& name) {
    for (const auto& [ending, value] : list)
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return &value;
    return nullptr;
}

// As NoOpPageDriver, making the edit a person makes on a page.
class PageEditDriver : public NoOpPageDriver {
protected:
    // The edit the user makes on the page of the apply button: the page's own where it
    // shows no number to change by itself; else its first number the user can change, in
    // the order the page lays out its controls: a number shown; else a choice; else a field
    // showing none.
    std::optional<PageEdit> pageEdit(const std::string& apply, const std::string& caseName) {
        QWidget* page = visibleButton(apply);
        while (page && page->parentWidget() && page->parentWidget() != nodeEditor->pageHost())
            page = page->parentWidget();
        if (!page) return std::nullopt;
        if (const DesignedEdit* designed = listedFor(designedEdits(), caseName))
            return (*designed)(page, *nodeEditor, project_);
        for (auto find : {shownNumber, choice, emptyField})
            for (QWidget* w : page->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && !notAlone().contains(w->objectName()))
                    if (std::optional<PageEdit> edit = find(w)) return edit;
        return std::nullopt;
    }
};

class FrontendEditedApply : public PageEditDriver, public ::testing::WithParamInterface<NoOpCase> {};

TEST_P(FrontendEditedApply, ChangesOnlyTheEditedField) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    for (const auto* list : {&notYetFieldByField(), &nothingToEdit()})
        if (const std::string* reason = listedFor(*list, caseName(c))) GTEST_SKIP() << *reason;
    placeFile(c);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    const std::vector<std::string> before = lines(c.file);
    const std::string beforeBytes = bytes(c.file);
    const std::map<std::string, std::string> files = projectFiles(project_);
    const auto times = projectFileTimes(project_);
    std::optional<PageEdit> edit = pageEdit(c.presses.back(), caseName(c));
    ASSERT_TRUE(edit) << "the page shows no number the user can change";
    if (edit->undo) {
        // The edit made and taken back, then applied, writes nothing; the page is opened again.
        edit->make();
        edit->undo();
        press(c.presses.back());
        EXPECT_EQ(bytes(c.file), beforeBytes) << edit->name << " and back\n" << joined(lineChanges(before, lines(c.file)));
        EXPECT_EQ(rewrittenFiles(files, times, project_), "") << edit->name << " and back";
        ASSERT_TRUE(openPage(c));
        edit = pageEdit(c.presses.back(), caseName(c));
        ASSERT_TRUE(edit);
    }
    const std::string& name = edit->name;
    edit->make();
    press(c.presses.back());
    // The apply, built once more with the controls as shown to find what the edit writes,
    // writes no file in that build: none is written again with the bytes it held.
    EXPECT_EQ(rewrittenFiles(files, times, project_), "") << name;
    std::erase_if(messages_.texts, savedReport);
    EXPECT_TRUE(messages_.texts.empty()) << name << ": " << joined(messages_.texts);

    // The edited line, and the fields the page sets with it by design: each changed line
    // is one of them or the edited line, whose text the whole file takes.
    static const std::vector<SetWith> nothingElse;
    const std::vector<SetWith>* setWith = listedFor(setWithEdit(), caseName(c));
    if (!setWith) setWith = &nothingElse;
    const std::vector<std::string> after = lines(c.file);
    ASSERT_EQ(after.size(), before.size()) << name << "\n" << joined(lineChanges(before, after));
    std::vector<std::size_t> edited;
    std::string expected = beforeBytes;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        expected = withLine(expected, i, after[i]);
        const auto set = std::find_if(setWith->begin(), setWith->end(), [i](const SetWith& s) { return s.line == i; });
        if (set == setWith->end()) {
            edited.push_back(i);
            continue;
        }
        if (set->whole) {
            EXPECT_EQ(after[i], set->whole) << name << ": line " << i;
            continue;
        }
        EXPECT_TRUE(bareMark(before[i]) || onlyFieldsSet(cutLine(before[i]), cutLine(after[i]), i, *setWith))
            << name << ": line " << i << " sets more than its named fields\n" << joined(lineChanges(before, after));
    }
    for (const SetWith& s : *setWith) {
        if (s.bit != 0) {
            EXPECT_TRUE(std::stoi(cutLine(after[s.line]).fields[s.field]) & s.bit) << name << ": line " << s.line;
        }
    }
    ASSERT_EQ(edited.size(), 1u) << name << "\n" << joined(lineChanges(before, after));
    const std::size_t line = edited.front();
    QWidget* panel = visibleButton(c.presses.back());
    while (panel && panel->parentWidget() && panel->parentWidget() != nodeEditor->pageHost()) panel = panel->parentWidget();
    const std::string panelName = panel ? panel->objectName().toStdString() : std::string();
    if (BuiltFromChoice(before[hm::nodefile::head::keyword], line, panelName)) {
        // A line built from a choice in a list is written as built.
    } else if (edit->moves) {
        EXPECT_TRUE(adjacentSwapped(cutLine(before[line]), cutLine(after[line])))
            << name << "\n" << joined(lineChanges(before, after));
    } else if (!bareMark(before[line])) {
        EXPECT_TRUE(oneFieldChanged(cutLine(before[line]), cutLine(after[line])))
            << name << "\n" << joined(lineChanges(before, after));
    }
    EXPECT_EQ(bytes(c.file), expected) << name;

    // Applied again as it now stands, the page changes nothing.
    if (visibleButton(c.presses.back()) == nullptr) return;
    const std::string once = bytes(c.file);
    press(c.presses.back());
    EXPECT_EQ(bytes(c.file), once) << name << "\n" << joined(lineChanges(after, lines(c.file)));
}

// The cases of every page with the node's values stretched first.
std::vector<NoOpCase> stretchedCases() {
    std::vector<NoOpCase> cases = noOpCases();
    for (NoOpCase& c : cases) c.stretched = true;
    return cases;
}

// The detours between an edit and its page's apply, by the ending of the case's name: each the
// buttons pressed in order, "type<name>" the number of field <name> edited on the way.
using Detours = std::vector<std::vector<std::string>>;
const std::map<std::string, Detours>& detours() {
    static const std::map<std::string, Detours> cases{
        // A sub-page opened and closed; a salinity apply.
        {"TBlayout_Bcatchapply", {{"BBtorfromodel", "Brofactclose"}, {"BBsalmodel", "BitBtn28"}}},
        {"TBlayout_BBurosave", {{"BBsalmodcoeff", "BitBtn28"}}},
        // A 12-month panel applied.
        {"TBvolume_BBsac", {{"BBpan", "BBpanfacsave"}, {"BitBtn6", "BBpanfacsave"}}},
        // 12-month panels applied; a distribution view accepted without change.
        {"TBdemand_BBdemapply",
         {{"BBdml", "BBpanfacsave"},
          {"BBfillrate", "BBpanfacsave"},
          {"BBstress", "BBpanfacsave"},
          {"BBdamdist", "BBdistsave"},
          {"BBdistribution", "BBdistsave"}}},
        // The town page with an element picked: its view, salinity and pervious-model pages.
        {"_BBtownapply", {{"Busedist", "BBdistsave"}, {"BBsalupdt", "BitBtn28"}, {"Bpervmodel", "Brofactclose"}}},
        // A sale-price apply with a price edited.
        {"CBnetwork_BBpupdate", {{"BBaddsupplyprice", "typeEsppeak", "BBspsave"}}}};
    return cases;
}

struct DetourCase {
    NoOpCase page;
    std::vector<std::string> detour;
};

void PrintTo(const DetourCase& c, std::ostream* out) { *out << caseName(c.page); }

std::vector<DetourCase> detourCases() {
    std::vector<DetourCase> out;
    for (const NoOpCase& c : noOpCases())
        if (const Detours* ways = c.problem.empty() ? listedFor(detours(), caseName(c)) : nullptr)
            for (const std::vector<std::string>& way : *ways) out.push_back({c, way});
    return out;
}

class FrontendDetourApply : public PageEditDriver, public ::testing::WithParamInterface<DetourCase> {
protected:
    using Files = std::map<std::string, std::string>;
    // One run from the node as first placed: the page opened, the edit made where `edit`,
    // the detour taken where `detour`, then the page's apply. The project's files after it.
    std::optional<Files> run(const DetourCase& c, const Files& first, bool edit, bool detour) {
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        if (!openPage(c.page)) return std::nullopt;
        if (edit) {
            std::optional<PageEdit> e = pageEdit(c.page.presses.back(), caseName(c.page));
            if (!e) return std::nullopt;
            e->make();
        }
        if (detour)
            for (const std::string& step : c.detour) {
                if (step.rfind("type", 0) == 0) {
                    auto* field = nodeEditor->findChild<QLineEdit*>(QString::fromStdString(step.substr(4)));
                    if (!field) return std::nullopt;
                    field->setText(editedNumber(field->text()));
                } else if (!press(step)) {
                    return std::nullopt;
                }
            }
        if (!press(c.page.presses.back())) return std::nullopt;
        std::erase_if(messages_.texts, savedReport);
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        messages_.texts.clear();
        return projectFiles(project_);
    }
};

TEST_P(FrontendDetourApply, WritesWhatWasTyped) {
    const DetourCase& c = GetParam();
    placeFile(c.page);
    const Files first = projectFiles(project_);
    // Whether the node's page offers the detour at all.
    if (!openPage(c.page)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c.page);
    if (!press(c.detour.front())) GTEST_SKIP() << "the node's page shows no " << c.detour.front();
    messages_.texts.clear();
    const std::optional<Files> edited = run(c, first, true, false);
    ASSERT_TRUE(edited) << "the page shows no number the user can change";
    const std::optional<Files> detoured = run(c, first, false, true);
    ASSERT_TRUE(detoured) << "the detour cannot be taken";
    const std::optional<Files> both = run(c, first, true, true);
    ASSERT_TRUE(both);
    ASSERT_NE(changedFiles(first, *edited), "") << "the edit alone writes nothing";
    // Each line holds what the edit wrote where it wrote one, else what the detour wrote.
    for (const auto& [name, bytes] : *both) {
        const std::vector<std::string> was = linesOfText(first.count(name) ? first.at(name) : std::string());
        const std::vector<std::string> e = linesOfText(edited->count(name) ? edited->at(name) : std::string());
        const std::vector<std::string> d = linesOfText(detoured->count(name) ? detoured->at(name) : std::string());
        const std::vector<std::string> now = linesOfText(bytes);
        ASSERT_EQ(now.size(), was.size()) << name;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const std::string expected = i < e.size() && e[i] != was[i] ? e[i] : i < d.size() ? d[i] : was[i];
            EXPECT_EQ(now[i], expected) << name << " line " << i << " (before: '" << was[i] << "')";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendEditedApply, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendNoOpApply, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

INSTANTIATE_TEST_SUITE_P(StretchedValues, FrontendEditedApply, ::testing::ValuesIn(stretchedCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

INSTANTIATE_TEST_SUITE_P(StretchedValues, FrontendNoOpApply, ::testing::ValuesIn(stretchedCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendDetourApply, ::testing::ValuesIn(detourCases()),
                         [](const ::testing::TestParamInfo<DetourCase>& param) {
                             std::string name = caseName(param.param.page) + "_via";
                             for (const std::string& step : param.param.detour) name += "_" + step;
                             return name;
                         });

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

class FrontendBoundedFields : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The project's files put back as first placed, and the case's page opened afresh with
    // `box` turned to; false where the page or the box does not show.
    bool reopen(const NoOpCase& c, const std::map<std::string, std::string>& first, QLineEdit* box) {
        const std::map<std::string, std::string> now = projectFiles(project_);
        for (const auto& [name, bytes] : first)
            if (auto at = now.find(name); at == now.end() || at->second != bytes) writeFile(project_ / name, bytes);
        messages_.texts.clear();
        return openPage(c) && turnToTab(box);
    }
    // `stored`, a value in the file's unit, typed into the declared box in its display unit,
    // and the case's apply pressed.
    void typeAndApply(const NoOpCase& c, const hm::fe::BoxDeclaration& d, double stored) {
        const double shown = stored * d.unitFactor() + d.unitOffset();
        d.box->setText(QString::fromStdString(hm::formatPrintf(std::fabs(shown) >= 1e15 ? "%.0f" : "%.15g", shown)));
        // What the page says of the value as it is typed (no set of that number to show) is
        // not the apply's word.
        messages_.texts.clear();
        press(c.presses.back());
    }
    // The apply refused with one message naming the box by its caption, the project keeping
    // its bytes; or, where the page holds the field to a range of its own (an efficiency to
    // 100 %), the field written within `bound` without a word.
    void expectRefusedOrHeld(const NoOpCase& c, const hm::fe::BoxDeclaration& d, const hm::fe::BoxField& where,
                             const std::map<std::string, std::string>& first) {
        if (messages_.texts.empty()) {
            const std::optional<std::string> text = hm::fe::FieldTextOf(lines(c.file).at(where.line), where);
            // An item the line lacks reads as 0.
            const std::optional<double> value = text                 ? ReadNumberText(d.ownText(*text))
                                                : where.tag.empty() ? std::nullopt
                                                                     : std::optional<double>(0.0);
            ASSERT_TRUE(value) << "nothing said, nothing written";
            const hm::nodefile::QuantityBound bound = d.bound(where);
            EXPECT_LE(std::fabs(d.partOf(*value)), bound.largest);
            EXPECT_GE(d.partOf(*value), bound.lowest);
            return;
        }
        ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
        // The caption the box shows for the content on show (a garden's "Annual Demand").
        const std::string caption = d.captionOf(nodeEditor->contentShownBy(d.box));
        EXPECT_NE(messages_.texts[0].find("\"" + caption + "\""), std::string::npos) << messages_.texts[0];
        EXPECT_EQ(changedFiles(first, projectFiles(project_)), "");
    }
};

// Every declared number box of a page that a user can type, on whichever tab of it, whose
// field has a bound (its node-file layout line's, or one of its own): a value ten times
// beyond the bound, in the box's display unit, and a value below a lowest of 0 are each
// refused with one message naming the box by its caption, the project keeping its bytes; the
// bound itself is refused by no bound. A node-file field a declared box writes is bounded by
// a line of the node-file layout, or by a bound of its own.
TEST_P(FrontendBoundedFields, ValuesBeyondTheBoundAreRefusedUnderTheFieldsCaption) {
    namespace nf = hm::nodefile;
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::map<std::string, std::string> first = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    QWidget* page = pageOf(c.presses.back());
    ASSERT_TRUE(page);
    int judged = 0;
    // The page is opened afresh only after an apply wrote: a refused apply leaves the project
    // and the page as they were, the box given back the text it showed.
    bool wrote = true;
    for (const hm::fe::BoxDeclaration* d : nodeEditor->boxDeclarations().on(*page)) {
        if (d->isText || !d->names.empty()) continue;
        if (wrote && !reopen(c, first, d->box)) continue;
        wrote = false;
        if (!turnToTab(d->box) || (d->shows && !d->shows()) || (d->writes && !d->writes())) continue;
        const std::optional<hm::fe::BoxField> where = d->fieldFor(nodeEditor->contentShownBy(d->box));
        if (!where) continue;
        SCOPED_TRACE(d->shownCaption());
        if (where->file == hm::fe::BoxFile::Node) {
            EXPECT_TRUE((where->layout && where->layout->kind != nf::FieldKind::Text) || d->ownBound || where->kindBound)
                << "writes " << c.file << " line " << where->line << ", which no bound judges";
        }
        const nf::QuantityBound bound = d->bound(*where);
        if (bound.largest >= nf::kAnyValueBound.largest) continue;
        const QString shown = d->box->text();
        // Each value typed, then the box given back its text: true while nothing was written.
        const auto refusedOrHeld = [&](double stored) {
            typeAndApply(c, *d, stored);
            expectRefusedOrHeld(c, *d, *where, first);
            wrote = changedFiles(first, projectFiles(project_)) != "";
            d->box->setText(shown);
            return !wrote;
        };
        ++judged;
        if (!refusedOrHeld(10.0 * bound.largest)) continue;
        // Below a lowest of 0 by more than a whole number.
        if (bound.lowest == 0.0 && !refusedOrHeld(-10.0)) continue;
        // At the bound the bound refuses nothing (another rule of the page, a start above the
        // size, may still refuse it by its own words).
        typeAndApply(c, *d, bound.largest);
        for (const std::string& said : messages_.texts)
            EXPECT_EQ(said.find("beyond the largest"), std::string::npos) << "at its bound: " << said;
        wrote = changedFiles(first, projectFiles(project_)) != "";
        d->box->setText(shown);
    }
    if (judged == 0) GTEST_SKIP() << "the page shows no declared box of a bounded field";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendBoundedFields, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

// A value typed on a page stays typed on every way within the node before the page's apply
// (pathCases): the page's own tool-bar button pressed again, every other page of the node
// opened and this one again, on a town another element picked and this one again; on a town
// element a field of the element is typed besides the town's own. The apply writes what the
// edit alone writes where it writes, and what the way alone writes elsewhere.
class FrontendPathApply : public PageEditDriver, public ::testing::WithParamInterface<PathCase> {
protected:
    using PathFiles = std::map<std::string, std::string>;
    // A press on the way; "pickOther" picks an element of the town other than the one picked
    // that shows fields. A press the node does not show ends its leg.
    bool pressOnWay(const std::string& name) {
        if (name != "pickOther") return press(name);
        TownPage* town = nodeEditor->townPage;
        if (!town || !town->isVisible()) return false;
        for (int e = 0; e < kTownElementCount; ++e) {
            const TownGroup g = townGroup(e);
            if (e != town->pickedElement && town->elements[static_cast<std::size_t>(e)].Shown &&
                (g == TownGroup::RoofPave || g == TownGroup::Tank || g == TownGroup::Use || g == TownGroup::Pervious))
                return press("pick" + std::to_string(e));
        }
        return false;
    }
    // The edits of the case: the page's first number; on a town element also the first
    // number of the element's tabs.
    std::vector<PageEdit> pathEdits(const PathCase& c) {
        std::vector<PageEdit> out;
        std::optional<PageEdit> first = pageEdit(c.page.presses.back(), caseName(c.page));
        if (!first) return out;
        out.push_back(*first);
        if (!c.townElement || !nodeEditor->townPage) return out;
        for (QWidget* w : nodeEditor->townPage->elementTabs->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && !notAlone().contains(w->objectName()) &&
                w->objectName().toStdString() != first->name)
                if (std::optional<PageEdit> e = shownNumber(w)) {
                    out.push_back(*e);
                    break;
                }
        return out;
    }
    // One run from the node as first placed: the page opened, the edits made where `edit`,
    // the way taken where `way`, then the page's apply. The project's files after it.
    std::optional<PathFiles> run(const PathCase& c, const PathFiles& first, bool edit, bool way) {
        for (const auto& [name, bytes] : projectFiles(project_))
            if (!first.contains(name)) std::filesystem::remove(project_ / name);
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        if (!openPage(c.page)) return std::nullopt;
        if (edit) {
            const std::vector<PageEdit> edits = pathEdits(c);
            if (edits.empty()) return std::nullopt;
            for (const PageEdit& e : edits) e.make();
        }
        if (way)
            for (const std::vector<std::string>& leg : c.legs)
                for (const std::string& step : leg)
                    if (!pressOnWay(step)) break;
        if (!press(c.page.presses.back())) return std::nullopt;
        std::erase_if(messages_.texts, savedReport);
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        messages_.texts.clear();
        return projectFiles(project_);
    }
};

TEST_P(FrontendPathApply, KeepsWhatWasTyped) {
    const PathCase& c = GetParam();
    for (const auto* list : {&notYetFieldByField(), &nothingToEdit()})
        if (const std::string* reason = listedFor(*list, caseName(c.page))) GTEST_SKIP() << *reason;
    placeFile(c.page);
    const PathFiles first = projectFiles(project_);
    if (!openPage(c.page)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c.page);
    messages_.texts.clear();
    const std::optional<PathFiles> edited = run(c, first, true, false);
    ASSERT_TRUE(edited) << "the page shows no number the user can change";
    if (caseName(c.page).ends_with("BBeorder_BBeord"))
        GTEST_SKIP() << "a move of the supply order is no typing: its panel shows the file's order again";
    ASSERT_NE(changedFiles(first, *edited), "") << "the edit alone writes nothing";
    const std::optional<PathFiles> away = run(c, first, false, true);
    ASSERT_TRUE(away) << "the page's apply is not shown after the way";
    const std::optional<PathFiles> both = run(c, first, true, true);
    ASSERT_TRUE(both);
    for (const auto& [name, bytes] : *both) {
        // A file the edit makes (an observed file chosen) is the edit's.
        if (!first.contains(name)) {
            EXPECT_EQ(bytes, edited->count(name) ? edited->at(name) : std::string()) << name;
            continue;
        }
        const std::vector<std::string> was = linesOfText(first.count(name) ? first.at(name) : std::string());
        const std::vector<std::string> e = linesOfText(edited->count(name) ? edited->at(name) : std::string());
        const std::vector<std::string> d = linesOfText(away->count(name) ? away->at(name) : std::string());
        const std::vector<std::string> now = linesOfText(bytes);
        ASSERT_EQ(now.size(), was.size()) << name;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const std::string expected = i < e.size() && e[i] != was[i] ? e[i] : i < d.size() ? d[i] : was[i];
            EXPECT_EQ(now[i], expected) << name << " line " << i << " (before: '" << was[i] << "')";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, FrontendPathApply, ::testing::ValuesIn(pathCases()),
                         [](const ::testing::TestParamInfo<PathCase>& param) {
                             return caseName(param.param.page) + "_" + param.param.way;
                         });

}  // namespace
}  // namespace hmtest

namespace hmtest {
namespace {

class FrontendTypingLeft : public PageEditDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    using Files = std::map<std::string, std::string>;
    // The project's files put back as they were first.
    void putBack(const Files& first) {
        for (const auto& [name, bytes] : projectFiles(project_))
            if (!first.contains(name)) std::filesystem::remove(project_ / name);
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
    }
    // The case's page opened and its edit made: the boxes and choices holding typing (each
    // with the file it writes), and whether the edit typed into a declared box.
    struct Typed {
        std::vector<EditorContext::LeftControl> boxes;
        bool intoDeclaredBox = false;
    };
    Typed typeOnPage(const NoOpCase& c) {
        Typed typed;
        if (!openPage(c)) return typed;
        const std::optional<PageEdit> edit = pageEdit(c.presses.back(), caseName(c));
        if (!edit) return typed;
        edit->make();
        for (QLineEdit* e : nodeEditor->findChildren<QLineEdit*>(QString::fromStdString(edit->name)))
            typed.intoDeclaredBox = typed.intoDeclaredBox || (e->isVisible() && nodeEditor->boxDeclarations().of(e));
        for (const EditorContext::TypingLeft& t : nodeEditor->typingNotApplied())
            for (const auto* list : {&t.boxes, &t.choices}) typed.boxes.insert(typed.boxes.end(), list->begin(), list->end());
        return typed;
    }
    std::vector<QPointer<QWidget>> choicesOnPage(const NoOpCase& c);
    std::string choiceCaption(const QWidget* w) const;
    static bool namesChoice(const std::vector<std::string>& names, const std::string& caption);
    std::vector<std::string> typingLeftNames() const;
};

TEST_P(FrontendTypingLeft, AnotherNodeOpenedAsksAndDoesWhatTheAnswerSays) {
    const NoOpCase& c = GetParam();
    for (const auto* list : {&notYetFieldByField(), &nothingToEdit()})
        if (const std::string* reason = listedFor(*list, caseName(c))) GTEST_SKIP() << *reason;
    placeFile(c);
    const Files first = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    const Typed once = typeOnPage(c);
    // Typing into a declared box is typing some declared apply of the page writes.
    if (once.intoDeclaredBox) {
        ASSERT_FALSE(once.boxes.empty()) << "no declared apply writes the page's typing";
    }
    if (once.boxes.empty()) GTEST_SKIP() << "the page's edit is no typing into a box";
    messages_.texts.clear();
    ASSERT_TRUE(press(c.presses.back()));
    // What the apply itself says of what it saved (a source put on the supply order).
    const std::vector<std::string> applySaid = messages_.texts;
    const Files applied = projectFiles(project_);
    const int other = c.number == 1 ? 2 : 1;
    for (const hm::MessageAnswer answer : {hm::MessageAnswer::Yes, hm::MessageAnswer::No, hm::MessageAnswer::Cancel}) {
        SCOPED_TRACE(answer == hm::MessageAnswer::Yes ? "apply" : answer == hm::MessageAnswer::No ? "drop" : "stay");
        putBack(first);
        const Typed typed = typeOnPage(c);
        ASSERT_FALSE(typed.boxes.empty());
        // The files as the node is left (a file the edit itself makes, an observed file
        // chosen, among them).
        const Files left = projectFiles(project_);
        ASSERT_NE(applied, left) << "the page's apply writes nothing";
        messages_.texts.clear();
        messages_.answers = {answer};
        nodeEditor->openNode(other, QRect());
        // Asked once, naming the node's file and each box typed into, and nothing else said
        // but what the apply says where it is applied.
        const bool applies = answer == hm::MessageAnswer::Yes;
        ASSERT_EQ(messages_.texts.size(), 1u + (applies ? applySaid.size() : 0u)) << joined(messages_.texts);
        EXPECT_EQ(std::vector<std::string>(messages_.texts.begin() + 1, messages_.texts.end()),
                  applies ? applySaid : std::vector<std::string>{});
        // Each named under the file it writes, the node's own file first.
        const std::string& question = messages_.texts[0];
        const bool ownFile = std::any_of(typed.boxes.begin(), typed.boxes.end(),
                                         [&c](const EditorContext::LeftControl& b) { return b.file == c.file; });
        if (ownFile) {
            EXPECT_EQ(question.rfind(c.file + ": ", 0), 0u) << question;
        }
        for (const EditorContext::LeftControl& box : typed.boxes) {
            const std::size_t under = question.rfind(box.file + ": ", question.find("\"" + box.name + "\""));
            EXPECT_NE(question.find("\"" + box.name + "\""), std::string::npos) << question;
            EXPECT_TRUE(under != std::string::npos &&
                        question.find("; ", under) > question.find("\"" + box.name + "\"", under))
                << box.name << " is not named under " << box.file << ": " << question;
        }
        if (answer != hm::MessageAnswer::Cancel) {
            EXPECT_EQ(projectFiles(project_), answer == hm::MessageAnswer::Yes ? applied : left);
            EXPECT_EQ(nodeEditor->nodeNumber, other);
            continue;
        }
        // Stayed: nothing written, the page on show with its typing, which its apply writes.
        EXPECT_EQ(projectFiles(project_), left);
        EXPECT_EQ(std::filesystem::path(nodeEditor->nodeFilePath).filename().string(), c.file);
        ASSERT_NE(visibleButton(c.presses.back()), nullptr) << "the page is no longer shown";
        ASSERT_TRUE(press(c.presses.back()));
        EXPECT_EQ(projectFiles(project_), applied);
    }
}

// The choices of the case's page (pageChoices): every choice the page-writers table takes
// through the set-up, the choices pages declare, and those that table names as writing nothing.
std::vector<QPointer<QWidget>> FrontendTypingLeft::choicesOnPage(const NoOpCase& c) {
    QWidget* page = pageOf(c.presses.back());
    return page ? pageChoices(*page, *nodeEditor) : std::vector<QPointer<QWidget>>{};
}

// What the question names a choice by: its declared caption, else its text.
std::string FrontendTypingLeft::choiceCaption(const QWidget* w) const {
    if (const hm::fe::ChoiceDeclaration* declared = nodeEditor->boxDeclarations().choiceOf(w)) return declared->caption;
    return hm::fe::choiceCaption(w);
}

// Whether the question or the typing left names the choice `caption` (with its page).
bool FrontendTypingLeft::namesChoice(const std::vector<std::string>& names, const std::string& caption) {
    return std::any_of(names.begin(), names.end(), [&caption](const std::string& n) {
        return n == caption || n.starts_with(caption + "\" on page \"");
    });
}

std::vector<std::string> FrontendTypingLeft::typingLeftNames() const {
    std::vector<std::string> names;
    for (const EditorContext::TypingLeft& t : nodeEditor->typingNotApplied())
        for (const std::string& name : t.names()) names.push_back(name);
    return names;
}

// Whether `c` is the first case of its page: the first in the table with its node's type and
// its presses (the same page of another node of the type shows the same choices).
bool firstCaseOfItsPage(const NoOpCase& c) {
    static const std::vector<NoOpCase> all = noOpCases();
    const auto typeOf = [](const NoOpCase& k) {
        const std::filesystem::path folder = std::filesystem::path(HM_EXAMPLES) / "data" / (k.fromTemplate ? "files" : "example");
        const std::vector<std::string> lines = fileLinesOf(folder / k.file);
        return lines.size() > hm::nodefile::head::typeCode.index ? lines[hm::nodefile::head::typeCode] : std::string();
    };
    const std::string type = typeOf(c);
    for (const NoOpCase& k : all)
        if (k.presses == c.presses && typeOf(k) == type) return k.file == c.file;
    return true;
}

TEST_P(FrontendTypingLeft, ChangedChoiceAsksAndDoesWhatTheAnswerSays) {
    const NoOpCase& c = GetParam();
    if (!c.problem.empty()) GTEST_SKIP() << c.problem;
    placeFile(c);
    const Files first = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    // Opened and left untouched: leaving the node asks nothing.
    const int other = c.number == 1 ? 2 : 1;
    messages_.texts.clear();
    nodeEditor->openNode(other, QRect());
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    if (!firstCaseOfItsPage(c)) return;  // its choices are those of the first node of its type
    ASSERT_TRUE(openPage(c));
    const std::vector<QPointer<QWidget>> choices = choicesOnPage(c);
    if (choices.empty()) GTEST_SKIP() << "the page shows no choice";
    // Each choice changed is typing left, named; changed back, it is none.
    for (const QPointer<QWidget>& w : choices) {
        if (!visibleButton(c.presses.back()) && !openPage(c)) break;
        QRadioButton* ticked = nullptr;
        if (auto* radio = qobject_cast<QRadioButton*>(w.data()))
            for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (r->isChecked() && r->autoExclusive()) ticked = r;
        const std::string caption = choiceCaption(w);
        if (!changeChoice(w)) continue;
        SCOPED_TRACE(w->objectName().toStdString() + " \"" + caption + "\"");
        EXPECT_TRUE(namesChoice(typingLeftNames(), caption)) << joined(typingLeftNames());
        if (qobject_cast<QRadioButton*>(w.data()) ? ticked && changeChoice(ticked) : changeChoice(w)) {
            EXPECT_FALSE(namesChoice(typingLeftNames(), caption)) << joined(typingLeftNames());
        }
    }
    // A radio and a check box whose apply writes: leaving asks, and each answer does what it says.
    for (const bool radio : {true, false}) {
        std::optional<std::pair<std::size_t, Files>> chosen;
        for (std::size_t k = 0, tried = 0; k < choices.size() && tried < 3 && !chosen; ++k) {
            if (!choices[k] || (qobject_cast<QRadioButton*>(choices[k].data()) != nullptr) != radio) continue;
            if (!qobject_cast<QAbstractButton*>(choices[k].data())) continue;
            putBack(first);
            if (!openPage(c) || !changeChoice(choices[k])) continue;
            ++tried;
            messages_.texts.clear();
            if (!press(c.presses.back()) || !messages_.texts.empty() || projectFiles(project_) == first) continue;
            chosen.emplace(k, projectFiles(project_));
        }
        if (!chosen) continue;
        QWidget* w = choices[chosen->first];
        const std::string caption = choiceCaption(w);
        for (const hm::MessageAnswer answer : {hm::MessageAnswer::Yes, hm::MessageAnswer::No, hm::MessageAnswer::Cancel}) {
            SCOPED_TRACE(w->objectName().toStdString() + ": " +
                         (answer == hm::MessageAnswer::Yes ? "apply" : answer == hm::MessageAnswer::No ? "drop" : "stay"));
            putBack(first);
            ASSERT_TRUE(openPage(c));
            ASSERT_TRUE(changeChoice(w));
            const bool state = qobject_cast<QAbstractButton*>(w)->isChecked();
            messages_.texts.clear();
            messages_.answers = {answer};
            nodeEditor->openNode(other, QRect());
            ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
            EXPECT_EQ(messages_.texts[0].rfind(c.file + ": ", 0), 0u) << messages_.texts[0];
            EXPECT_NE(messages_.texts[0].find("\"" + caption + "\""), std::string::npos) << messages_.texts[0];
            if (answer != hm::MessageAnswer::Cancel) {
                EXPECT_EQ(changedFiles(answer == hm::MessageAnswer::Yes ? chosen->second : first, projectFiles(project_)), "");
                EXPECT_EQ(nodeEditor->nodeNumber, other);
                continue;
            }
            // Stayed: nothing written, the choice as changed, which the page's apply writes.
            EXPECT_EQ(changedFiles(first, projectFiles(project_)), "");
            EXPECT_EQ(std::filesystem::path(nodeEditor->nodeFilePath).filename().string(), c.file);
            EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->isChecked(), state);
            ASSERT_TRUE(press(c.presses.back()));
            EXPECT_EQ(changedFiles(chosen->second, projectFiles(project_)), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendTypingLeft, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest
