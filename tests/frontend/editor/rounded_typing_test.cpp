// Every number field the user types on every page of every example node and of a node made
// from each node template, on the example with its values carrying more digits than the
// pages show: a value typed that the page writes as it writes the value it shows (0.91 over a
// stored 0.9123 written at two decimals, 0 over a stored 0.0004 shown as 0.000, 0.5 over a
// stored 0.49999 shown as 0.500) is written as typed, at no fewer decimals than the page
// writes, and nothing else in the project changes: the field's line keeps its other fields and
// separators, every other line and every other file keep their bytes.
//
// The field a control writes, the decimals the page writes it at and its display factor are
// found by typing numbers there and applying. A field no two numbers typed change alone and in
// proportion (one that writes no line, a choice that rewrites others with it), and a whole
// number shown as written that takes no other form, are skipped, with the reason.

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/field_merge.h"
#include "frontend/core/number_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

namespace nf = hm::nodefile;
using ProjectBytes = std::map<std::string, std::string>;

// A field of a file of the project: line `line`, field `field` counted between the
// separators.
struct ProjectField {
    std::string file;
    std::size_t line = 0;
    std::size_t field = 0;
    friend auto operator<=>(const ProjectField&, const ProjectField&) = default;
};

std::string nameOf(const ProjectField& f) {
    return f.file + " line " + std::to_string(f.line) + " field " + std::to_string(f.field);
}

// The fields whose text differs between two states of the project, with a line or a file
// only one side holds as its field 0 and a line whose separators differ as all its fields.
std::vector<ProjectField> changedFields(const ProjectBytes& before, const ProjectBytes& after) {
    std::vector<ProjectField> out;
    for (const auto& [file, bytes] : after) {
        const auto was = before.find(file);
        if (was == before.end()) {
            out.push_back({file, 0, 0});
            continue;
        }
        if (was->second == bytes) continue;
        const std::vector<std::string> a = linesOfText(was->second);
        const std::vector<std::string> b = linesOfText(bytes);
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (i >= a.size() || i >= b.size()) {
                out.push_back({file, i, 0});
                continue;
            }
            if (a[i] == b[i]) continue;
            const CutLine x = cutLine(a[i]);
            const CutLine y = cutLine(b[i]);
            if (x.separators != y.separators) {
                // One item added before the terminator: that item; else the line written anew
                // (a bare mark made the page's whole line): each of its fields.
                const std::size_t last = x.fields.size() - 1;
                if (y.fields.size() == x.fields.size() + 1 && last > 0 &&
                    std::equal(x.fields.begin(), x.fields.begin() + static_cast<std::ptrdiff_t>(last), y.fields.begin()) &&
                    y.separators.substr(0, last - 1) == x.separators.substr(0, last - 1)) {
                    out.push_back({file, i, last});
                    continue;
                }
                for (std::size_t k = 0; k < std::max(x.fields.size(), y.fields.size()); ++k) out.push_back({file, i, k});
                continue;
            }
            for (std::size_t k = 0; k < x.fields.size(); ++k)
                if (x.fields[k] != y.fields[k]) out.push_back({file, i, k});
        }
    }
    for (const auto& [file, bytes] : before)
        if (!after.contains(file)) out.push_back({file, 0, 0});
    return out;
}

// The text of a field in the project's files; empty where it has none.
std::string fieldText(const ProjectBytes& files, const ProjectField& f) {
    const auto at = files.find(f.file);
    if (at == files.end()) return {};
    const std::vector<std::string> lines = linesOfText(at->second);
    if (f.line >= lines.size()) return {};
    const CutLine cut = cutLine(lines[f.line]);
    return f.field < cut.fields.size() ? cut.fields[f.field] : std::string();
}

// A field's text cut into its tag (the letters it starts with, as in `op0.35`) and number.
struct TaggedNumber {
    std::string tag;
    std::string text;
    std::optional<double> value;
    int decimals = 0;  // written after the point; 0 for a text in exponent form
};

TaggedNumber taggedNumber(const std::string& field) {
    TaggedNumber out;
    std::size_t n = 0;
    while (n < field.size() && std::isalpha(static_cast<unsigned char>(field[n]))) ++n;
    out.tag = field.substr(0, n);
    out.text = field.substr(n);
    out.value = hm::fe::ReadNumberText(out.text);
    const std::size_t point = out.text.find('.');
    if (point != std::string::npos && out.text.find_first_of("eE") == std::string::npos)
        out.decimals = static_cast<int>(out.text.size() - point - 1);
    return out;
}

// How a control writes its field: the field, the decimals the page writes it at, and the
// factor from the number typed to the number written.
struct FieldWriting {
    ProjectField field;
    int decimals = 0;
    double factor = 1.0;
};

// The values set after the node's values are stretched: stored values with more digits than
// the pages show, each as a user met it.
struct StoredDigits {
    std::string file;
    std::size_t line;
    std::size_t field;
    std::string text;
};

const std::vector<StoredDigits>& storedDigits() {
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
    return values;
}

void setStoredDigits(const std::filesystem::path& project, const std::string& file) {
    std::vector<std::string> l = fileLinesOf(project / file);
    bool set = false;
    for (const StoredDigits& d : storedDigits()) {
        if (d.file != file || d.line >= l.size()) continue;
        l[d.line] = hm::fe::WithFieldText(l[d.line], d.field, [&d](std::string_view) { return d.text; });
        set = true;
    }
    if (set) writeLines(project / file, l);
}

// The shortest number text, in the unit the field shows, that the page writes at `decimals`
// through `factor` as it writes `written`.
std::string typedFor(double written, int decimals, double factor) {
    const std::string target = hm::formatPrintf("%.*f", decimals, written);
    for (int k = 0; k <= 17; ++k) {
        const std::string text = hm::formatPrintf("%.*f", k, written / factor);
        const std::optional<double> v = hm::fe::ReadNumberText(text);
        if (v && hm::formatPrintf("%.*f", decimals, *v * factor) == target) return text;
    }
    return hm::formatPrintf("%.17g", written / factor);
}

// True when `text` reads back as `value` within the precision the factor allows (a display
// factor is a 32-bit number).
bool readsBackAs(const std::optional<double>& read, double value, double factor) {
    if (!read) return false;
    const double precision = factor == 1.0 ? 1e-12 : 1e-7;
    return std::fabs(*read - value) <= precision * std::max(std::fabs(value), 1e-300);
}

// Shows the tab of the page that holds `e` where it lies on one the user can turn to; true
// when `e` is then shown.
bool turnTo(QLineEdit* e) {
    for (QWidget* w = e; w->parentWidget(); w = w->parentWidget()) {
        auto* tabs = qobject_cast<QStackedWidget*>(w->parentWidget())
                         ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())
                         : nullptr;
        const int tab = tabs ? tabs->indexOf(w) : -1;
        if (tab >= 0 && tabs->isTabVisible(tab) && tabs->isTabEnabled(tab)) tabs->setCurrentIndex(tab);
    }
    return e->isVisible();
}

class FrontendRoundedTyping : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The project's files put back as first placed, and the case's page opened afresh.
    bool reopen(const NoOpCase& c, const ProjectBytes& first) {
        const ProjectBytes now = projectFiles(project_);
        for (const auto& [name, bytes] : first)
            if (auto at = now.find(name); at == now.end() || at->second != bytes) writeFile(project_ / name, bytes);
        messages_.texts.clear();
        return openPage(c);
    }
    // Types `text` into `e` on the page opened afresh and applies; the project's files after
    // it, or nothing where the apply said something (the message kept in `said`).
    std::optional<ProjectBytes> applyTyped(const NoOpCase& c, const ProjectBytes& first, QLineEdit* e,
                                           const QString& text, std::string* said = nullptr) {
        if (!reopen(c, first) || !turnTo(e)) return std::nullopt;
        e->setText(text);
        press(c.presses.back());
        if (!messages_.texts.empty()) {
            if (said) *said = messages_.texts.front();
            messages_.texts.clear();
            return std::nullopt;
        }
        return projectFiles(project_);
    }
    // How `e` writes its field, found by typing numbers near its value and applying: two
    // that change one field alone, the same field, in one proportion give the field, the
    // factor and the decimals (those of the fewer). Nothing, with the reason in `why`, where
    // no two do; three numbers that change nothing and say nothing end the search.
    std::optional<FieldWriting> writingOf(const NoOpCase& c, const ProjectBytes& first, QLineEdit* e, double shown,
                                          std::string& why) {
        const double near = std::round(shown);
        std::vector<double> probes;
        // Whole numbers first (codes and counts take no others), twice and three times a large
        // value whose step of 1 the page's decimals do not hold.
        for (double n : {near + 1.0, 2.0 * near, near + 2.0, 3.0 * near, near - 1.0, 0.5, 0.25, 1.0, 2.0, 3.0})
            if (n != 0.0 && std::find(probes.begin(), probes.end(), n) == probes.end()) probes.push_back(n);
        std::string said;
        int unchanged = 0;
        bool changedMore = false;
        std::vector<FieldWriting> found;  // what each number typed wrote
        for (double n : probes) {
            std::string refusal;
            const std::optional<ProjectBytes> after = applyTyped(c, first, e, QString::number(n, 'g', 15), &refusal);
            if (!after) {
                said = refusal;
                continue;
            }
            const std::vector<ProjectField> changed = changedFields(first, *after);
            if (changed.empty() && ++unchanged == 3) break;
            if (changed.size() > 1) changedMore = true;
            if (changed.size() != 1) continue;
            const TaggedNumber written = taggedNumber(fieldText(*after, changed.front()));
            if (!written.value || *written.value == 0.0) continue;
            const FieldWriting w{changed.front(), written.decimals, *written.value / n};
            for (const FieldWriting& earlier : found)
                if (earlier.field == w.field && std::fabs(earlier.factor / w.factor - 1.0) < 1e-6)
                    return FieldWriting{w.field, std::min(w.decimals, earlier.decimals), knownFactor(w.factor)};
            found.push_back(w);
        }
        why = changedMore      ? "a number typed there changes more than one field"
              : !found.empty() ? "the numbers typed there are not written in one proportion"
              : unchanged > 0  ? "a number typed there changes no field"
                               : "every number typed there is refused: " + said;
        return std::nullopt;
    }
    // The display factor a ratio of written to typed stands for: 1 or one of the editor's
    // unit factors (or its inverse), where it is within their precision; else the ratio.
    double knownFactor(double ratio) const {
        std::vector<double> known{1.0};
        for (float f : nodeEditor->unitFactors)
            if (f > 0.0f) {
                known.push_back(static_cast<double>(f));
                known.push_back(1.0 / static_cast<double>(f));
            }
        for (double k : known)
            if (std::fabs(ratio / k - 1.0) < 1e-6) return k;
        return ratio;
    }
};

// The numbers the user types on the page of the case's apply, on any of its tabs.
std::vector<QLineEdit*> typedNumbers(QWidget* page) {
    std::vector<QLineEdit*> out;
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (typedField(e) && e->isEnabled() && turnTo(e) && isNumber(e->text())) out.push_back(e);
    return out;
}

TEST_P(FrontendRoundedTyping, WrittenAsTypedWhereThePageWritesItAsShown) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    setStoredDigits(project_, c.file);
    const ProjectBytes first = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    QWidget* page = pageOf(c.presses.back());
    ASSERT_TRUE(page);
    const std::vector<QLineEdit*> fields = typedNumbers(page);
    std::vector<std::string> skipped;
    int judged = 0;
    for (QLineEdit* e : fields) {
        const std::string name = e->objectName().toStdString();
        if (!reopen(c, first) || !turnTo(e)) continue;
        const std::string shownText = e->text().toStdString();
        const std::optional<double> shown = hm::fe::ReadNumberText(shownText);
        if (!shown) continue;
        std::string why;
        const std::optional<FieldWriting> w = writingOf(c, first, e, *shown, why);
        if (!w) {
            skipped.push_back(name + ": " + why);
            continue;
        }
        SCOPED_TRACE(name + " shown '" + shownText + "', writing " + nameOf(w->field) + " at " +
                     std::to_string(w->decimals) + " decimals, times " + hm::formatPrintf("%.9g", w->factor));
        // What the page writes for the value it shows, and a value typed that it writes so.
        const double written = *shown * w->factor;
        std::string typed = typedFor(written, w->decimals, w->factor);
        // Shown as written, the value is typed in another form.
        const bool otherForm = typed == shownText;
        if (otherForm) typed += shownText.find('.') == std::string::npos ? ".0" : "0";
        const std::optional<double> typedValue = hm::fe::ReadNumberText(typed);
        ASSERT_TRUE(typedValue) << typed;
        std::string said;
        const std::optional<ProjectBytes> after = applyTyped(c, first, e, QString::fromStdString(typed), &said);
        if (!after && otherForm && w->decimals == 0) {
            skipped.push_back(name + ": takes whole numbers only, shown as written: " + said);
            continue;
        }
        ASSERT_TRUE(after) << "typed '" << typed << "': " << said;
        ++judged;
        // Only the field changes, or nothing where the stored text holds the value typed.
        for (const ProjectField& f : changedFields(first, *after))
            EXPECT_EQ(f, w->field) << "typed '" << typed << "' changes " << nameOf(f) << ": '" << fieldText(first, f)
                                   << "' -> '" << fieldText(*after, f) << "'";
        const TaggedNumber stored = taggedNumber(fieldText(first, w->field));
        const TaggedNumber now = taggedNumber(fieldText(*after, w->field));
        // An item the line does not hold, shown as the page's default and typed as shown,
        // stays out of it.
        if (stored.text.empty() && now.text.empty()) continue;
        const double expected = *typedValue * w->factor;
        if (!stored.text.empty()) {
            EXPECT_EQ(now.tag, stored.tag);
        }
        EXPECT_TRUE(readsBackAs(now.value, expected, w->factor))
            << "typed '" << typed << "', stored '" << stored.text << "', written '" << now.text << "'";
        // Kept as stored, or written as the text typed (a field the page writes as typed).
        if (now.text == stored.text || now.text == typed) continue;
        // Written anew: at no fewer decimals than the page writes, and no more than reading
        // back as typed takes.
        EXPECT_GE(now.decimals, w->decimals) << now.text;
        if (now.decimals > w->decimals) {
            const std::string shorter = now.text.substr(0, now.text.size() - 1);
            EXPECT_FALSE(readsBackAs(hm::fe::ReadNumberText(shorter), expected, w->factor))
                << "'" << now.text << "' holds more decimals than typed '" << typed << "'";
        }
    }
    std::string reasons;
    for (const std::string& s : skipped) reasons += "\n  " + s;
    if (judged == 0) GTEST_SKIP() << "no field the user types there writes a number alone" << reasons;
    if (!skipped.empty()) RecordProperty("skipped", reasons);
}

// The cases of every page, on the node with its values stretched and the values users met
// set.
std::vector<NoOpCase> roundedCases() {
    std::vector<NoOpCase> cases = noOpCases();
    for (NoOpCase& c : cases) c.stretched = true;
    return cases;
}

INSTANTIATE_TEST_SUITE_P(MoreDigitsStored, FrontendRoundedTyping, ::testing::ValuesIn(roundedCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest
