// The declarations of the editor's boxes (box_declarations.h), taken as they stand: every box
// a user types into is declared, every declaration has its box; a value typed into every
// declared number box of a page at once is written whole, in the stored unit, and nothing
// else in the project changes (on the example as it is, with nine-digit values, and with more
// digits stored than the pages show, the value shown typed anew); a word in a declared field
// met on opening is named by the box's caption and the file's line.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/core/field_merge.h"
#include "frontend/core/number_text.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/core/field_judge.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/chart.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

namespace nf = hm::nodefile;

// The panel under the editor's page host that holds `w`.
const QWidget* panelUnder(const QWidget* w, const QWidget* host) {
    while (w && w->parentWidget() && w->parentWidget() != host) w = w->parentWidget();
    return w && w->parentWidget() == host ? w : nullptr;
}

// A declared number box typed by a test, and the value its field is to hold.
struct TypedBox {
    const hm::fe::BoxDeclaration* d;
    hm::fe::BoxField where;
    double stored;  // the typed value in the stored unit (its part or piece of the field)
};

// What a test types into a declared number box showing `content`: nothing leaves it as shown.
using TextFor = std::function<std::optional<std::string>(const hm::fe::BoxDeclaration&, const std::string& content)>;

class FrontendBoxDeclarations : public NoOpPageDriver {
protected:
    // The declarations of the boxes on the page the case's apply lies on.
    std::vector<const hm::fe::BoxDeclaration*> declaredOn(const NoOpCase& c) {
        QWidget* page = pageOf(c.presses.back());
        return page ? nodeEditor->boxDeclarations().on(*page) : std::vector<const hm::fe::BoxDeclaration*>{};
    }
    // Types into every declared number box of the case's page that the user can reach (on
    // any of its tabs, its field written by the page's choices as they stand) the text
    // `textFor` gives, and applies once: nothing is said, each typed field holds the typed
    // value in the stored unit written whole (the stored text where it holds that value
    // already), and no other byte of the project changes.
    void expectTypedWrittenWhole(const NoOpCase& c, const TextFor& textFor);
};

// The declaration tests of the pages of each node file, one test a file: a process starts
// Qt and the editor once for all of a file's pages.
class FrontendDeclaredPages : public FrontendBoxDeclarations, public ::testing::WithParamInterface<FileCases> {
protected:
    // Runs `judge` on each page of the file that shows declared boxes: the project as first
    // placed, the node file put in place (its values stretched and a few set with more
    // digits than shown, where `stretched`) and the page opened.
    void forEachDeclaredPage(bool stretched, const std::function<void(const NoOpCase&)>& judge);
};

// What a typed number box takes for the test: a value of nine significant digits within the
// bound, in the box's display unit (a whole number for a whole-number box).
std::optional<double> nineDigitValue(const hm::fe::BoxDeclaration& d, const std::string& content) {
    const std::optional<hm::fe::BoxField> where = d.fieldFor(content);
    if (!where) return std::nullopt;
    const nf::QuantityBound b = d.bound(*where);
    for (double stored : d.whole ? std::vector<double>{123456789.0, 1234.0, 12.0, 1.0}
                                 : std::vector<double>{1.23456789, 0.123456789, 12.3456789}) {
        const double typed = std::stod(hm::formatPrintf("%.9g", stored * d.unitFactor()));
        const double back = typed / d.unitFactor();
        if (back >= b.lowest && std::fabs(back) <= b.largest && (!d.whole || back == std::trunc(back))) return typed;
    }
    return std::nullopt;
}

// The file a declared field of a case's page lies in: the node file or a project file.
std::string fileOf(const NoOpCase& c, const hm::fe::BoxField& where) {
    switch (where.file) {
        case hm::fe::BoxFile::Node: return c.file;
        case hm::fe::BoxFile::Catch: return "catch.txt";
        case hm::fe::BoxFile::Source: return "source.txt";
        case hm::fe::BoxFile::UseDistribution: return "usedistribution.txt";
    }
    return c.file;
}

// The text of field `where` of a file's lines; nothing where it has none.
std::optional<std::string> storedField(const std::vector<std::string>& lines, const hm::fe::BoxField& where) {
    if (where.line >= lines.size()) return std::nullopt;
    return hm::fe::FieldTextOf(lines[where.line], where);
}

// Whether `w` lies in a grid: a cell's editor, the cell's column declares it.
bool inGrid(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const hm::StringGrid*>(p)) return true;
    return false;
}

TEST_F(FrontendBoxDeclarations, EveryBoxIsDeclaredAndEveryDeclarationHasItsBox) {
    const QWidget* host = nodeEditor->pageHost();
    std::map<std::string, std::vector<std::string>> undeclared;  // by page
    std::set<std::string> pagesWithBoxes;
    for (QLineEdit* e : host->findChildren<QLineEdit*>()) {
        if (!typedField(e) || inGrid(e)) continue;
        const QWidget* page = panelUnder(e, host);
        const std::string name = page ? page->objectName().toStdString() : "<no page>";
        pagesWithBoxes.insert(name);
        if (!nodeEditor->boxDeclarations().of(e)) undeclared[name].push_back(e->objectName().toStdString());
    }
    // Every column of a grid the user types into (outside its fixed columns) is declared.
    for (const hm::StringGrid* grid : host->findChildren<hm::StringGrid*>()) {
        if (!grid->cellsEditable()) continue;
        const QWidget* page = panelUnder(grid, host);
        const std::string name = page ? page->objectName().toStdString() : "<no page>";
        for (int column = grid->fixedCols(); column < grid->colCount(); ++column)
            if (!nodeEditor->boxDeclarations().columnOf(grid, column))
                undeclared[name].push_back(grid->objectName().toStdString() + " column " + std::to_string(column));
    }
    for (const auto& [page, boxes] : undeclared)
        ADD_FAILURE() << page << " has boxes with no declaration: " << testing::PrintToString(boxes);
    EXPECT_FALSE(pagesWithBoxes.empty());
    std::set<const QWidget*> boxes;
    for (const hm::fe::BoxDeclaration& d : nodeEditor->boxDeclarations().all()) {
        ASSERT_TRUE(d.box) << "a declaration of \"" << d.caption << "\" whose box is gone";
        EXPECT_TRUE(host->isAncestorOf(d.box)) << d.caption << " is declared for a box on no page";
        EXPECT_TRUE(boxes.insert(d.box.data()).second) << d.caption;
        EXPECT_FALSE(d.caption.empty()) << d.box->objectName().toStdString();
    }
    for (const hm::fe::CellColumnDeclaration& c : nodeEditor->boxDeclarations().allColumns()) {
        ASSERT_TRUE(c.grid) << "a declaration of a column whose grid is gone";
        const std::string name = c.grid->objectName().toStdString() + " column " + std::to_string(c.column);
        EXPECT_TRUE(host->isAncestorOf(c.grid)) << name << " is declared for a grid on no page";
        EXPECT_TRUE(c.grid->cellsEditable()) << name << " is declared for cells no one types into";
        EXPECT_TRUE(c.column >= c.grid->fixedCols() && c.column < c.grid->colCount()) << name;
        EXPECT_EQ(nodeEditor->boxDeclarations().columnOf(c.grid, c.column), &c) << name << " declared twice";
    }
}

// The field texts of a file of the project by its lines; nothing where the project lacks it.
std::vector<std::string> projectLines(const std::map<std::string, std::string>& files, const std::string& name) {
    const auto at = files.find(name);
    return at == files.end() ? std::vector<std::string>{} : linesOfText(at->second);
}

// Whether a line holds a tagged item (an item led by two letters).
bool holdsItems(const std::string& line) {
    for (const std::string& f : cutLine(line).fields) {
        const std::string_view item = hm::TrimBlanks(f);
        if (item.size() >= 2 && std::isalpha(static_cast<unsigned char>(item[0])) &&
            std::isalpha(static_cast<unsigned char>(item[1])))
            return true;
    }
    return false;
}

// A line's fields and separators, each sorted: the line's content whatever its order.
std::pair<std::vector<std::string>, std::string> sortedFields(const std::string& line) {
    CutLine cut = cutLine(line);
    std::sort(cut.fields.begin(), cut.fields.end());
    std::sort(cut.separators.begin(), cut.separators.end());
    return {cut.fields, cut.separators};
}

void FrontendBoxDeclarations::expectTypedWrittenWhole(const NoOpCase& c, const TextFor& textFor) {
    SCOPED_TRACE(caseName(c));
    ASSERT_TRUE(openPage(c));
    const std::map<std::string, std::string> first = projectFiles(project_);
    std::vector<TypedBox> typed;
    for (const hm::fe::BoxDeclaration* d : declaredOn(c)) {
        if (d->isText || !d->names.empty() || (d->shows && !d->shows()) || (d->writes && !d->writes())) continue;
        if (!turnToTab(d->box)) continue;
        const std::string content = nodeEditor->contentShownBy(d->box);
        const std::optional<hm::fe::BoxField> where = d->fieldFor(content);
        std::optional<std::string> text = where ? textFor(*d, content) : std::nullopt;
        if (!text) continue;
        // A box of a whole-number field (the Time Delay, a supply sequence) refuses a fraction
        // and a number outside its domain, as the run's judge does: it is typed a value of its
        // domain (its last code, or the fraction's whole part held within its range).
        if (const hm::nodefile::FieldBound* b =
                where->layout ? hm::nodefile::FieldBoundOf(*where->layout, where->field, where->tag) : nullptr;
            b && hm::nodefile::HoldsWholeNumber(*b))
            if (const std::optional<double> v = hm::fe::ReadNumberText(*text))
                text = b->domain == hm::nodefile::Domain::Code
                           ? std::to_string(b->codes.back())
                           : hm::formatPrintf("%.0f", std::clamp(std::trunc(*v), b->from, b->to));
        d->box->setText(QString::fromStdString(*text));
        const double value = hm::fe::ReadNumberText(*text).value_or(0.0);
        typed.push_back({d, *where, (value - d->unitOffset()) / d->unitFactor()});
    }
    messages_.texts.clear();
    ASSERT_TRUE(press(c.presses.back()));
    // A page's report of what it saved (the hydro's pipeline head loss) is no refusal.
    std::erase_if(messages_.texts, [](const std::string& m) { return m.starts_with("Pipeline Headloss"); });
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    const std::map<std::string, std::string> after = projectFiles(project_);
    // Each line a typed box writes, as it is to read: the line before with the typed fields
    // as written (a short line widened first).
    std::map<std::pair<std::string, std::size_t>, std::string> expectedLines;
    for (const TypedBox& t : typed) {
        const std::string file = fileOf(c, t.where);
        const std::vector<std::string> was = projectLines(first, file);
        const std::optional<std::string> stored = storedField(was, t.where);
        const std::optional<std::string> text = storedField(projectLines(after, file), t.where);
        // An item a line lacks reads as 0: a 0 typed for it leaves it out.
        if (!text && !stored && !t.where.tag.empty() && t.stored == 0.0) continue;
        ASSERT_TRUE(text) << t.d->caption;
        // A box of a piece of its field's text finds its number there, a box of a part of
        // its field (an hour of a window) its part.
        const std::string own = t.d->ownText(*text);
        const std::optional<double> value = hm::fe::ReadNumberText(own);
        ASSERT_TRUE(value) << t.d->caption << ": " << *text;
        EXPECT_NEAR(t.d->partOf(*value), t.stored, std::fabs(t.stored) * 1e-14) << t.d->caption << ": " << *text;
        const std::optional<double> storedValue = stored ? hm::fe::ReadNumberText(t.d->ownText(*stored)) : std::nullopt;
        if (storedValue == value) {
            EXPECT_EQ(*text, *stored) << t.d->caption << " keeps the stored text";
        } else {
            EXPECT_EQ(own, hm::formatPrintf("%.15g", *value)) << t.d->caption << " written with more than 15 digits";
        }
        const std::string before = t.where.line < was.size() ? was[t.where.line] : std::string();
        auto [line, added] = expectedLines.try_emplace({file, t.where.line}, t.d->lineRead(t.where, before));
        line->second = hm::fe::WithBoxField(line->second, t.where, *text);
    }
    for (const auto& [name, bytes] : after) {
        const auto was = first.find(name);
        if (was != first.end() && was->second == bytes) continue;
        ASSERT_NE(was, first.end()) << name << " made by the apply";
        const std::vector<std::string> a = linesOfText(was->second), b = linesOfText(bytes);
        EXPECT_EQ(a.size(), b.size()) << name;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const auto expected = expectedLines.find({name, i});
            if (expected == expectedLines.end()) {
                EXPECT_EQ(b[i], a[i]) << name << " line " << i << " holds no typed field";
                continue;
            }
            // A page that builds a line of items itself writes a line that held none whole,
            // and the items typed that a line lacked in its own order.
            if (!holdsItems(a[i])) continue;
            if (b[i] != expected->second) {
                EXPECT_EQ(sortedFields(b[i]), sortedFields(expected->second)) << name << " line " << i;
            }
        }
    }
}

// Every declared number box of each declared page, typed at once with a value of nine
// significant digits within its bound, one apply: each field holds the typed value in the
// stored unit to 15 significant digits, and nothing else in the project changes.
TEST_P(FrontendDeclaredPages, EveryBoxIsWrittenWhole) {
    forEachDeclaredPage(false, [this](const NoOpCase& c) {
        expectTypedWrittenWhole(c, [](const hm::fe::BoxDeclaration& d, const std::string& content) {
            const std::optional<double> value = nineDigitValue(d, content);
            return value ? std::optional<std::string>(hm::formatPrintf("%.9g", *value)) : std::nullopt;
        });
    });
}

// The text of a number in another form: a zero more after its point (before its exponent),
// or a point and a zero where it has none.
std::string inAnotherForm(const std::string& text) {
    const std::size_t exponent = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponent);
    const std::string more = mantissa.find('.') == std::string::npos ? mantissa + ".0" : mantissa + "0";
    return exponent == std::string::npos ? more : more + text.substr(exponent);
}

// A whole number's text in another form: a zero before its digits (a set or code box takes
// a whole number only as digits).
std::string withLeadingZero(const std::string& text) {
    const std::size_t digits = text.find_first_of("0123456789");
    return digits == std::string::npos ? text : text.substr(0, digits) + "0" + text.substr(digits);
}

// The values of a few fields as users met them, with more digits than their pages show.
struct StoredDigits {
    std::string file;
    std::size_t line;
    std::size_t field;
    std::string text;
};

void setStoredDigits(const std::filesystem::path& project, const std::string& file) {
    static const std::vector<StoredDigits> values{
        // A roof's ongoing fraction, and the garden's demand.
        {"twn2_town.txt", nf::town::elementLines.index, 4, "0.9123"},
        {"twn2_town.txt", nf::town::elementLines.index + 11, 2, "36.525"},
        // A seepage method whose second factor shows as 0.000.
        {"rs_main.txt", nf::store::seepageLine.index, 0, "1"},
        {"rs_main.txt", nf::store::seepageLine.index, 1, "0.05"},
        {"rs_main.txt", nf::store::seepageLine.index, 2, "0.0004"},
        // The cost of operation.
        {"tp_works.txt", nf::costs::costLine.index, 1, "op0.3456"}};
    std::vector<std::string> l = fileLinesOf(project / file);
    bool set = false;
    for (const StoredDigits& d : values) {
        if (d.file != file || d.line >= l.size()) continue;
        l[d.line] = hm::fe::WithFieldText(l[d.line], d.field, [&d](std::string_view) { return d.text; });
        set = true;
    }
    if (set) writeLines(project / file, l);
}

void FrontendDeclaredPages::forEachDeclaredPage(bool stretched, const std::function<void(const NoOpCase&)>& judge) {
    const std::map<std::string, std::string> first = projectFiles(project_);
    for (NoOpCase c : GetParam().cases) {
        if (!c.problem.empty()) continue;
        for (const auto& [name, bytes] : first) writeFile(project_ / name, bytes);
        c.stretched = stretched;
        placeFile(c);
        if (stretched) setStoredDigits(project_, c.file);
        if (openPage(c) && !declaredOn(c).empty()) judge(c);
    }
}

// On every declared page of the example with more digits stored than the pages show (0.9123
// shown as 0.91, 0.0004 as 0.000, 0.49999 as 0.500): the value each box shows, typed anew in
// another form (0.910), is written as typed, not kept as stored, and nothing else changes.
TEST_P(FrontendDeclaredPages, ShownValueTypedAnewIsWrittenAsTyped) {
    forEachDeclaredPage(true, [this](const NoOpCase& c) {
        expectTypedWrittenWhole(c, [](const hm::fe::BoxDeclaration& d, const std::string&) -> std::optional<std::string> {
            const std::string shown = d.box->text().toStdString();
            if (!hm::fe::ReadNumberText(shown)) return std::nullopt;
            return d.whole ? withLeadingZero(shown) : inAnotherForm(shown);
        });
    });
}

// Typed key by key into every declared number box a user can reach on each declared page, a
// value beyond any bound and a fraction stay as typed: no box replaces or drops a character
// (the apply refuses such a value by the box's caption).
TEST_P(FrontendDeclaredPages, EveryBoxKeepsEveryTypedCharacter) {
    forEachDeclaredPage(false, [this](const NoOpCase& c) {
        for (const hm::fe::BoxDeclaration* d : declaredOn(c)) {
            if (d->isText || !d->names.empty() || (d->shows && !d->shows()) || !turnToTab(d->box)) continue;
            for (const char* typed : {"835", "9.5", "1e99"}) {
                QTest::keyClick(d->box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d->box, typed);
                EXPECT_EQ(d->box->text().toStdString(), typed) << caseName(c) << " \"" << d->caption << "\"";
            }
        }
    });
}

// A word in each declared field's line met on opening: one message, naming the box's caption
// and the file's line, once the page shows this opening's values.
TEST_P(FrontendDeclaredPages, EveryWordIsNamedByItsBox) {
    forEachDeclaredPage(false, [this](const NoOpCase& c) {
        std::vector<const hm::fe::BoxDeclaration*> number;
        for (const hm::fe::BoxDeclaration* d : declaredOn(c))
            // A box of an element shows a field while its element is on show.
            if (!d->isText && (!d->shows || d->shows()) && d->fieldFor(nodeEditor->contentShownBy(d->box)) &&
                (!d->fieldForContent || nodeEditor->contentShownBy(d->box).empty() || d->box->isVisible()))
                number.push_back(d);
        for (const hm::fe::BoxDeclaration* d : number) {
            SCOPED_TRACE(caseName(c) + " " + d->caption);
            const std::optional<hm::fe::BoxField> where = d->fieldFor(nodeEditor->contentShownBy(d->box));
            ASSERT_TRUE(where);
            const std::string file = fileOf(c, *where);
            const std::vector<std::string> stored = lines(file);
            ASSERT_TRUE(where->line < stored.size());
            std::vector<std::string> worded = stored;
            worded[where->line] = hm::fe::WithBoxField(stored[where->line], *where, "abc");
            writeLines(project_ / file, worded);
            messages_.texts.clear();
            ASSERT_TRUE(openPage(c));
            // A box of a page of elements names the element beside its caption.
            const std::string content = nodeEditor->contentShownBy(d->box);
            const std::string name = d->contentName && !content.empty()
                                         ? d->captionOf(content) + "\" of \"" + d->contentName(content)
                                         : d->captionOf(content);
            const std::string expected = "\"" + name + "\" holds 'abc' (" + file + " line " +
                                         std::to_string(where->line + 1) + "): Non-numeric entered - Possible Error!!";
            EXPECT_EQ(std::count(messages_.texts.begin(), messages_.texts.end(), expected), 1)
                << expected << "\n" << joined(messages_.texts);
            writeLines(project_ / file, stored);
        }
    });
}

// The typed values of the measured losses, each written whole in the stored unit.
struct WholeCase {
    const char* page;      // the tool-bar button of the page
    const char* box;       // the box's object name
    const char* typed;
    std::size_t line;
    std::size_t field;
    const char* written;
};

TEST_F(FrontendBoxDeclarations, MeasuredValuesAreWrittenWhole) {
    setFactor(hm::fe::kRuralArea, "10000");  // the area shown in sqm, stored in ha
    nodeEditor->RefreshUnitFactors();
    const WholeCase cases[] = {
        {"TBlayout", "Ecatcharea", "125100", nf::rural::areaHa, 0, "12.51"},
        {"TBlayout", "Ecatcharea", "250", nf::rural::areaHa, 0, "0.025"},
        {"TBlayout", "Ecatcharea", "2.5e2", nf::rural::areaHa, 0, "0.025"},
        {"TBsurcharge", "Esur2", "0.1254", nf::catchment::routing, 2, "0.1254"},
    };
    const std::string file = "ct_rural.txt";
    const std::vector<std::string> stored = lines(file);
    for (const WholeCase& w : cases) {
        SCOPED_TRACE(std::string(w.box) + " " + w.typed);
        writeLines(project_ / file, stored);
        open(file);
        ASSERT_TRUE(press(w.page));
        auto* box = nodeEditor->findChild<QLineEdit*>(w.box);
        ASSERT_TRUE(box && box->isVisible() && box->isEnabled());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, w.typed);
        EXPECT_EQ(box->text().toStdString(), w.typed);
        messages_.texts.clear();
        ASSERT_TRUE(press(w.page == std::string("TBlayout") ? "Bcatchapply" : "BBrac"));
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        const std::vector<std::string> after = lines(file);
        EXPECT_EQ(cutLine(after[w.line]).fields[w.field], w.written) << after[w.line];
        EXPECT_EQ(lineChanges(stored, after).size(), 1u) << joined(lineChanges(stored, after));
    }
}

// The town's Layout, a page of elements: a value typed on each element, another element
// shown, one apply writes every element's typing; a word typed on one element is refused by
// the element and the box's caption with nothing written.
TEST_F(FrontendBoxDeclarations, EveryElementsTypingIsApplied) {
    const std::string file = "twn2_town.txt";
    open(file);
    ASSERT_TRUE(press("TBlayout"));
    hm::fe::TownPage* town = nodeEditor->townPage;
    const std::vector<std::string> stored = lines(file);
    struct Typed {
        const hm::fe::BoxDeclaration* box;
        hm::fe::BoxField where;
        double value;
    };
    std::vector<Typed> typed;
    int last = -1;
    for (int e = 0; e < hm::fe::kTownElementCount; ++e) {
        if (!press("pick" + std::to_string(e)) || !town->elementTabs->isVisible()) continue;
        const std::string content = nodeEditor->contentShownBy(town->field("Esalin"));
        // The first declared box this element shows.
        for (const hm::fe::BoxDeclaration* d : nodeEditor->boxDeclarations().on(*town->elementTabs)) {
            const std::optional<hm::fe::BoxField> where = d->fieldFor(content);
            if (!where || !d->box->isVisible() || d->isText) continue;
            const std::optional<double> value = nineDigitValue(*d, content);
            if (!value) continue;
            d->box->setText(QString::number(*value, 'g', 9));
            typed.push_back({d, *where, *value / d->unitFactor()});
            last = e;
            break;
        }
    }
    ASSERT_GE(typed.size(), 4u);
    ASSERT_TRUE(press(last == 0 ? "pick1" : "pick0"));
    messages_.texts.clear();
    ASSERT_TRUE(press("BBtownapply"));
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
    const std::vector<std::string> after = lines(file);
    for (const Typed& t : typed) {
        const std::optional<std::string> text = storedField(after, t.where);
        ASSERT_TRUE(text) << t.box->caption;
        EXPECT_NEAR(hm::fe::ReadNumberText(*text).value_or(-1.0), t.value, std::fabs(t.value) * 1e-14)
            << t.box->caption << " line " << t.where.line << ": " << after[t.where.line];
    }

    // A word typed on roof 1, tank 1 shown: refused by the element and caption.
    writeLines(project_ / file, stored);
    open(file);
    ASSERT_TRUE(press("TBlayout"));
    ASSERT_TRUE(press("pick0"));
    town->field("Emodparm2")->setText("150,5");
    ASSERT_TRUE(press("pick4"));
    const std::string before = bytes(file);
    messages_.texts.clear();
    ASSERT_TRUE(press("BBtownapply"));
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("\"Ongoing fraction OF\" of \"roof 1\" must be a number, not '150,5'"),
              std::string::npos)
        << messages_.texts[0];
    EXPECT_EQ(bytes(file), before);
}

// The set editor's cells, a declared column, opened on a set of every kind.
class FrontendDeclaredCells : public FrontendBoxDeclarations {
protected:
    void SetUp() override {
        FrontendBoxDeclarations::SetUp();
        open("ct_rural.txt");
    }
    hm::fe::DistributionEditor* setEditor() { return nodeEditor->distributionEditor; }
    // Opens set `set` of `kind`: the declarations of the cells it shows, by row.
    std::vector<hm::fe::BoxDeclaration> openCells(int kind, int set) {
        setEditor()->openSet(kind, set);
        std::vector<hm::fe::BoxDeclaration> cells;
        EXPECT_TRUE(setEditor()->isVisible());
        for (const hm::fe::CellColumnDeclaration* c : nodeEditor->boxDeclarations().columnsOn(*setEditor())) {
            const std::string content = nodeEditor->contentShownBy(c->grid);
            for (int row = c->grid->fixedRows(); row < c->grid->rowCount(); ++row)
                if (const std::optional<hm::fe::BoxDeclaration> d = c->cell(row, content)) cells.push_back(*d);
        }
        return cells;
    }
    const hm::fe::CellColumnDeclaration& column() {
        const auto columns = nodeEditor->boxDeclarations().columnsOn(*setEditor());
        EXPECT_EQ(columns.size(), 1u);
        return *columns.front();
    }
    // The row of a cell's declaration: its field.
    static int rowOf(const hm::fe::BoxDeclaration& d) { return static_cast<int>(d.where.field); }
};

// A value of nine significant digits typed into every cell of a set of each kind, one apply:
// every field of the set's line holds the typed value in the stored unit to 15 significant
// digits, and no other line changes.
TEST_F(FrontendDeclaredCells, EveryCellIsWrittenWhole) {
    for (int kind = 0; kind < hm::fe::kDistributionKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::vector<hm::fe::BoxDeclaration> cells = openCells(kind, 2);
        ASSERT_EQ(static_cast<int>(cells.size()), hm::fe::distributionKind(kind)->count);
        std::vector<double> expected;
        for (const hm::fe::BoxDeclaration& d : cells) {
            const std::optional<double> value = nineDigitValue(d, {});
            ASSERT_TRUE(value) << d.caption;
            column().grid->setCellText(column().column, rowOf(d), hm::formatPrintf("%.9g", *value));
            expected.push_back(*value / d.unitFactor());
        }
        const std::vector<std::string> before = lines("usedistribution.txt");
        messages_.texts.clear();
        click(setEditor()->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
        const std::vector<std::string> after = lines("usedistribution.txt");
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::optional<std::string> text = storedField(after, cells[i].where);
            ASSERT_TRUE(text) << cells[i].caption;
            const std::optional<double> value = hm::fe::ReadNumberText(*text);
            ASSERT_TRUE(value) << cells[i].caption << ": " << *text;
            EXPECT_NEAR(*value, expected[i], std::fabs(expected[i]) * 1e-14) << cells[i].caption << ": " << *text;
            EXPECT_EQ(*text, hm::formatPrintf("%.15g", *value)) << cells[i].caption;
        }
        EXPECT_EQ(lineChanges(before, after).size(), 1u) << joined(lineChanges(before, after));
    }
}

// Keeps each message with the text the last cell of a column shows as it comes.
class CellWatchingSink : public hm::MessageSink {
public:
    explicit CellWatchingSink(const hm::fe::CellColumnDeclaration& c) : column_(c) {}
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons) override {
        texts.emplace_back(text);
        lastCells.push_back(column_.grid->cellText(column_.column, column_.grid->rowCount() - 1));
        return hm::MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
    std::vector<std::string> lastCells;

private:
    const hm::fe::CellColumnDeclaration& column_;
};

// A word in every field of a set's line of each kind met on opening: each cell shows its
// word, named once by the cell's caption (its period) and the line, once every cell shows
// this opening's values; the sum and the chart take the words as 0.
TEST_F(FrontendDeclaredCells, EveryWordIsNamedByItsCell) {
    const std::vector<std::string> stored = lines("usedistribution.txt");
    for (int kind = 0; kind < hm::fe::kDistributionKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const std::vector<hm::fe::BoxDeclaration> cells = openCells(kind, 3);
        ASSERT_FALSE(cells.empty());
        std::vector<std::string> worded = stored;
        for (const hm::fe::BoxDeclaration& d : cells)
            worded[d.where.line] = hm::fe::WithBoxField(worded[d.where.line], d.where, "abc");
        writeLines(project_ / "usedistribution.txt", worded);
        CellWatchingSink sink(column());
        {
            const hm::ScopedMessageSink scoped(sink);
            openCells(kind, 3);
        }
        for (const hm::fe::BoxDeclaration& d : cells) {
            const std::string expected = "\"" + d.caption + "\" holds 'abc' (usedistribution.txt line " +
                                         std::to_string(d.where.line + 1) + "): Non-numeric entered - Possible Error!!";
            EXPECT_EQ(std::count(sink.texts.begin(), sink.texts.end(), expected), 1) << expected << "\n" << joined(sink.texts);
            EXPECT_EQ(column().grid->cellText(column().column, rowOf(d)), "abc") << d.caption;
        }
        EXPECT_EQ(sink.texts.size(), cells.size()) << joined(sink.texts);
        for (const std::string& shown : sink.lastCells) EXPECT_EQ(shown, "abc");
        EXPECT_EQ(setEditor()->openingSum(), 0.0);
        for (double bar : setEditor()->valueChart->bars(0)) EXPECT_EQ(bar, 0.0);
        writeLines(project_ / "usedistribution.txt", stored);
    }
}

// Typed key by key into every declared cell, each character stays: the cell shows the text
// typed (the apply may refuse it by its caption).
TEST_F(FrontendDeclaredCells, EveryCellKeepsEveryTypedCharacter) {
    const std::vector<hm::fe::BoxDeclaration> cells = openCells(0, 1);
    ASSERT_FALSE(cells.empty());
    hm::StringGrid* grid = column().grid;
    auto cellEditor = [grid]() -> QLineEdit* {  // the open one: closed editors are hidden
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (!e->isHidden()) return e;
        return nullptr;
    };
    for (const hm::fe::BoxDeclaration& d : cells)
        for (const char* text : {"9.5", "-0.25", "1e-3"}) {
            const std::string typed = text;
            SCOPED_TRACE(d.caption + " " + typed);
            grid->setCurrentIndex(grid->model()->index(rowOf(d), column().column));
            QTest::keyClick(grid, typed.front());
            QLineEdit* editor = cellEditor();
            ASSERT_TRUE(editor);
            QTest::keyClicks(editor, QString::fromStdString(typed.substr(1)));
            EXPECT_EQ(editor->text().toStdString(), typed);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(grid->cellText(column().column, rowOf(d)), typed);
        }
    EXPECT_TRUE(messages_.texts.empty()) << joined(messages_.texts);
}

// An item or field a line lacks is added after its last one with the line's own separator.
TEST(FrontendBoxFields, AnItemOrFieldIsAddedWithTheLinesOwnSeparator) {
    struct Case {
        const char* line;
        std::size_t field;
        const char* tag;
        const char* written;
    };
    const Case cases[] = {
        {"wp0.5;rc1:", 0, "rl", "wp0.5;rc1;rl12:"},
        {"wp0.5,rc1:", 0, "rl", "wp0.5,rc1,rl12:"},
        {"wp0.5:", 0, "rl", "wp0.5,rl12:"},
        {"1;2;3:", 4, "", "1;2;3;;12:"},
        {"1,2", 2, "", "1,2,12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hm::fe::WithBoxField(c.line, {hm::fe::BoxFile::Node, 0, c.field, c.tag, nullptr}, "12"), c.written)
            << c.line;
}

TEST_F(FrontendBoxDeclarations, AreaShownFromTheFileInDouble) {
    setFactor(hm::fe::kRuralArea, "10000");
    nodeEditor->RefreshUnitFactors();
    std::vector<std::string> stored = lines("ct_rural.txt");
    stored[nf::rural::areaHa] = "1e9";
    writeLines(project_ / "ct_rural.txt", stored);
    open("ct_rural.txt");
    ASSERT_TRUE(press("TBlayout"));
    EXPECT_EQ(nodeEditor->ruralPage->areaEdit->text().toStdString(), "10000000000000.0");
}

INSTANTIATE_TEST_SUITE_P(EveryNodeFile, FrontendDeclaredPages, ::testing::ValuesIn(casesByFile()), fileCasesName);

}  // namespace
}  // namespace hmtest
