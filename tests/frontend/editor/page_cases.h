#pragma once
// The pages of every example node and of a node made from each node template, each as the
// buttons a person presses to reach its apply, derived from the node-kind page table; and the
// driver that opens a node and presses them.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/node_types.h"
#include "frontend/gui/editor/town_elements.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_fields.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {

// One page of one node: the file (in the example, or a node template copied in), and the
// buttons pressed in order from the node page: toolbar buttons and page buttons (and
// boxes) by name; the last press is the apply.
struct NoOpCase {
    std::string file;
    int number = 40;  // the node's number in the example; a template node is none of them
    bool fromTemplate = false;
    std::vector<std::string> presses;
    std::string problem;  // a page no case knows how to apply, named for the failure
    bool stretched = false;  // the node file's values stretched first (stretchValues)
};

inline std::string caseName(const NoOpCase& c) {
    std::string name = c.file.substr(0, c.file.find('.'));
    for (const std::string& p : c.presses) name += "_" + p;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// The pages a node offers, each as its presses after opening the node: its node page, then
// for each toolbar button its type's row shows (node_kind_pages), the presses of that button's
// page. A page a new type's tool bar brings that no entry here knows becomes a case that fails
// naming the type and the button.
using Pages = std::vector<std::vector<std::string>>;

// The power page's boxes, each of which shows its energy source.
inline const std::vector<const char*>& sourceBoxes() {
    static const std::vector<const char*> boxes{"CBpvsolar", "CBbattery", "CBwind",   "CBhydro",  "CBhydrogen",
                                                "CBdiesel",  "CBnatgas",  "CBpotenergy", "CBnetwork"};
    return boxes;
}

// Each energy source shown by its box, then "Save page showing"; the solar panel set with
// its shade panel open as well.
inline Pages powerSources(const char* tool, const std::vector<const char*>& boxes) {
    Pages p;
    for (const char* box : boxes) p.push_back({tool, box, "BBpupdate"});
    p.push_back({tool, "CBpvsolar", "BBshadeinput", "BBpupdate"});
    return p;
}

// The pages behind one toolbar button of a node of type `t`; nothing for a button no entry
// knows.
inline std::optional<Pages> buttonPages(std::string_view button, const hm::fe::NodeType& t) {
    if (button == "TBlayout") {
        // By the object name of the main page the type's row names.
        static const std::map<std::string_view, Pages> mainPages{
            {"Panelcatch",
             {{"TBlayout", "Bcatchapply"}, {"TBlayout", "BBtorfromodel", "BBsaveruralpar"}, {"TBlayout", "BBsalmodel", "BitBtn28"}}},
            {"Panelurbro", {{"TBlayout", "BBurosave"}, {"TBlayout", "BBsalmodcoeff", "BitBtn28"}}},
            {"Panelflowin", {{"TBlayout", "BBaac"}, {"TBlayout", "BitBtn26", "BitBtn28"}}},
            {"Panelhouse", {{"TBlayout", "BBtownapply"}}}};
        auto it = mainPages.find(t.mainPage);
        if (it == mainPages.end()) return std::nullopt;
        Pages p = it->second;
        // The town page with each element picked in its drawing.
        if (t.mainPage == "Panelhouse")
            for (int e = 0; e < hm::fe::kTownElementCount; ++e)
                p.push_back({"TBlayout", "pick" + std::to_string(e), "BBtownapply"});
        return p;
    }
    // The storage and demand pages, and each 12-month panel their buttons open.
    if (button == "TBvolume" && t.code != hm::fe::kTypeAquifer)
        return Pages{{"TBvolume", "BBsac"}, {"TBvolume", "BBpan", "BBpanfacsave"}, {"TBvolume", "BitBtn6", "BBpanfacsave"}};
    if (button == "TBdemand")
        return Pages{{"TBdemand", "BBdemapply"},
                     {"TBdemand", "BBdml", "BBpanfacsave"},
                     {"TBdemand", "BBfillrate", "BBpanfacsave"},
                     {"TBdemand", "BBstress", "BBpanfacsave"}};
    if (button == "TBelec" && t.code == hm::fe::kTypePower) {
        Pages p{{"TBelec", "BBaddsupplyprice", "BBspsave"}, {"TBelec", "BBeorder", "BBeord"}};
        const Pages sources = powerSources("TBelec", sourceBoxes());
        p.insert(p.end(), sources.begin(), sources.end());
        return p;
    }
    if (button == "TBhousesolar") return powerSources("TBhousesolar", {"CBpvsolar", "CBbattery"});
    // The junctions' surcharge page applies with its own button where it shows one.
    if (button == "TBsurcharge" && t.outputGroup == hm::fe::kTypeConfluence)
        return Pages{{"TBsurcharge", "BBldm|BBrac"}};
    if (button == "TBvolarea" && t.code == hm::fe::kTypeAquifer) return Pages{{"TBvolarea", "BBaqusave"}};
    static const std::pair<std::string_view, std::string_view> applies[] = {
        {"TBvolume", "BBsac"},       {"TBvolarea", "BBvac"},         {"TBdemand", "BBdemapply"},
        {"TBdivert", "BBacceptdiv"}, {"TBsurcharge", "BBrac"},       {"TBcost", "BBcostapply"},
        {"TBcalibrate", "BBcalaccept"}, {"TBtreat", "BBtreatsave"},  {"TBelec", "BBcostapply"}};
    for (const auto& [tool, apply] : applies)
        if (tool == button) return Pages{{std::string(tool), std::string(apply)}};
    return std::nullopt;
}

inline void PrintTo(const NoOpCase& c, std::ostream* out) { *out << caseName(c); }

inline std::vector<std::string> fileLinesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The cases of one node file: its node page and the pages of the tool bar it opens with.
inline void addCasesOf(std::vector<NoOpCase>& cases, const std::filesystem::path& path, int number, bool fromTemplate) {
    const std::string file = path.filename().string();
    const std::vector<std::string> lines = fileLinesOf(path);
    hm::TextLines opened;
    for (const std::string& l : lines) opened.add(l);
    cases.push_back({file, number, fromTemplate, {"BBacceptnodeinfo"}, ""});
    namespace nf = hm::nodefile;
    const hm::fe::NodeType* t = nullptr;
    if (lines.size() > nf::head::typeCode.index) {
        try {
            t = hm::fe::nodeType(std::stoi(lines[nf::head::typeCode]));
        } catch (const std::exception&) {
            t = nullptr;
        }
    }
    for (const std::string& button : hm::fe::nodeKindView(opened).buttons) {
        const std::optional<Pages> pages = t ? buttonPages(button, *t) : std::nullopt;
        if (!pages) {
            cases.push_back({file, number, fromTemplate, {button},
                             (t ? std::string(t->name) : "no type") + " shows " + button +
                                 ", whose page no case here applies"});
            continue;
        }
        for (const auto& presses : *pages) cases.push_back({file, number, fromTemplate, presses, ""});
    }
}

inline std::vector<NoOpCase> noOpCases() {
    std::vector<NoOpCase> cases;
    // The example's nodes by their numbers in features.txt.
    const std::filesystem::path example = std::filesystem::path(HM_EXAMPLES) / "data" / "example";
    const std::vector<std::string> features = fileLinesOf(example / "features.txt");
    const std::size_t count = features.empty() ? 0 : static_cast<std::size_t>(std::stoi(features.front()));
    for (std::size_t n = 1; n <= count && n < features.size(); ++n)
        addCasesOf(cases, example / features[n], static_cast<int>(n), false);
    // A node made from each template the type table places from.
    std::set<std::string_view> templates;
    for (const hm::fe::NodeType& t : hm::fe::nodeTypes())
        if (!t.templateName().empty() && templates.insert(t.templateName()).second)
            addCasesOf(cases, std::filesystem::path(HM_EXAMPLES) / "data" / "files" / t.templateName(), 40, true);
    return cases;
}

// The lines that differ, one text per line.
// The page cases of one node file: the tests that walk every page run one test a file, so that
// the files run in parallel.
struct FileCases {
    std::string file;
    std::vector<NoOpCase> cases;
};

inline void PrintTo(const FileCases& f, std::ostream* out) { *out << f.file; }

// The page cases of every node file, one entry a file; `openedOnly` leaves out the cases of a
// file whose opening is refused (their `problem`).
inline std::vector<FileCases> casesByFile(bool openedOnly = false) {
    std::vector<FileCases> out;
    for (const NoOpCase& c : noOpCases()) {
        if (openedOnly && !c.problem.empty()) continue;
        if (out.empty() || out.back().file != c.file) out.push_back({c.file, {}});
        out.back().cases.push_back(c);
    }
    return out;
}

// A test name of a file's cases: the file name with every other character than a letter or a
// digit as '_'.
inline std::string fileCasesName(const ::testing::TestParamInfo<FileCases>& param) {
    std::string name = param.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

inline std::vector<std::string> lineChanges(const std::vector<std::string>& before,
                                            const std::vector<std::string>& after) {
    std::vector<std::string> out;
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < before.size() ? before[i] : std::string("<none>");
        const std::string b = i < after.size() ? after[i] : std::string("<none>");
        if (a != b) out.push_back("line " + std::to_string(i) + ": '" + a + "' -> '" + b + "'");
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& texts) {
    std::ostringstream out;
    for (const std::string& t : texts) out << t << "\n";
    return out.str();
}

// A number field's text stretched: a fraction takes four more decimals, just below its value
// (just above below 0), a whole number written with decimals takes four more zeros, so that
// every page shows fewer decimals than stored and no value crosses a whole number or a bound.
// Whole numbers without a point (codes, counts) and texts stay.
inline std::string stretchedNumber(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || point + 1 >= text.size()) return text;
    const std::size_t start = text[0] == '-' ? 1 : 0;
    if (point == start) return text;
    for (std::size_t i = start; i < text.size(); ++i)
        if (i != point && !std::isdigit(static_cast<unsigned char>(text[i]))) return text;
    const std::string digits = text.substr(point + 1);
    if (digits.find_first_not_of('0') == std::string::npos) return text + "0000";
    // The last decimal lowered by one, then 9999: 0.5 becomes 0.49999.
    std::string out = text;
    std::size_t k = out.size() - 1;
    while (out[k] == '0') out[k--] = '9';
    --out[k];
    return out + "9999";
}

// The node file with its values stretched: each number field as stretchedNumber gives it, and
// on a line of three or more fields with one separator between them, the last of them the
// other separator (`,` for `;`).
inline void stretchValues(const std::filesystem::path& file) {
    std::vector<std::string> lines = fileLinesOf(file);
    namespace nf = hm::nodefile;
    for (std::size_t i = nf::head::positionX; i < lines.size(); ++i) {
        std::string& line = lines[i];
        std::string out, field;
        std::vector<std::size_t> inner;  // the places of the separators between fields
        for (std::size_t k = 0; k <= line.size(); ++k) {
            const bool end = k == line.size();
            if (!end && line[k] != ',' && line[k] != ';' && line[k] != ':') {
                field += line[k];
                continue;
            }
            out += stretchedNumber(field);
            field.clear();
            if (end) break;
            if (k + 1 < line.size() && line.find_first_not_of(",;:", k + 1) != std::string::npos) inner.push_back(out.size());
            out += line[k];
        }
        if (inner.size() >= 2) {
            bool one = true;
            for (std::size_t at : inner) one = one && out[at] == out[inner.front()] && out[at] != ':';
            if (one) out[inner.back()] = out[inner.back()] == ',' ? ';' : ',';
        }
        line = out;
    }
    writeLines(file, lines);
}

// A file's bytes as last read, with what tells whether it was written since: its inode, size
// and change time (which every write moves and nothing sets back).
struct FileReading {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{};
    std::string bytes;
};

// Every file of the project by its path, with its bytes. The walks read the project after
// every step; a file read before is taken from that reading while its inode, size and change
// time stand, so a step reads back only the files it wrote. A file changed within the two
// seconds before it was read is read again every time: the file system's clock ticks coarsely,
// and a second write within one tick could leave its change time and size as they were.
inline std::map<std::string, std::string> projectFiles(const std::filesystem::path& folder) {
    static std::filesystem::path readFolder;
    static std::map<std::string, FileReading> readings;
    if (folder != readFolder) {
        readings.clear();
        readFolder = folder;
    }
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        struct stat now{};
        if (::stat(path.c_str(), &now) != 0) {
            out[entry.path().lexically_relative(folder).string()] = readFile(entry.path());
            continue;
        }
        const auto it = readings.find(path);
        const bool same = it != readings.end() && it->second.device == now.st_dev && it->second.inode == now.st_ino &&
                          it->second.size == now.st_size && it->second.changed.tv_sec == now.st_ctim.tv_sec &&
                          it->second.changed.tv_nsec == now.st_ctim.tv_nsec;
        std::string& bytes = out[entry.path().lexically_relative(folder).string()];
        if (same) {
            bytes = it->second.bytes;
            continue;
        }
        bytes = readFile(entry.path());
        timespec clock{};
        ::clock_gettime(CLOCK_REALTIME, &clock);
        if (clock.tv_sec - now.st_ctim.tv_sec >= 2)
            readings.insert_or_assign(path, FileReading{now.st_dev, now.st_ino, now.st_size, now.st_ctim, bytes});
        else
            readings.erase(path);
    }
    return out;
}

// The files whose bytes differ or that one side lacks.
inline std::string changedFiles(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : after)
        if (auto it = before.find(name); it == before.end() || it->second != bytes) out += name + " ";
    for (const auto& [name, bytes] : before)
        if (!after.contains(name)) out += name + " (gone) ";
    return out;
}

// Drives the node editor to a case's page as a person does.
class NoOpPageDriver : public EditorTest {
protected:
    // Puts the case's node file in place: a template copied in, the values stretched.
    void placeFile(const NoOpCase& c) {
        if (c.fromTemplate)
            std::filesystem::copy_file(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / c.file,
                                       project_ / c.file, std::filesystem::copy_options::overwrite_existing);
        if (c.stretched) stretchValues(project_ / c.file);
    }
    // Opens the case's node and presses all but its last button. False when the node's page
    // shows one of them not at all (a button its kind hides).
    bool openPage(const NoOpCase& c) {
        open(c.file, c.number);
        for (std::size_t i = 0; i + 1 < c.presses.size(); ++i)
            if (!press(c.presses[i])) return false;
        return true;
    }
    // Presses a toolbar button, a button of the page (on any of its tabs) or, for "pick<n>",
    // element n of the town drawing. False when the page does not show it.
    bool press(const std::string& name) {
        if (name.rfind("pick", 0) == 0) {
            hm::fe::TownPage* town = nodeEditor->townPage;
            const auto e = static_cast<std::size_t>(std::stoi(name.substr(4)));
            if (!town || !town->isVisible() || e >= town->elements.size()) return false;
            const QPoint at(town->elements[e].X, town->elements[e].Y);
            QTest::mousePress(town->drawing, Qt::LeftButton, {}, at);
            QTest::mouseRelease(town->drawing, Qt::LeftButton, {}, at);
            return true;
        }
        const bool tool = name.rfind("TB", 0) == 0;
        if (tool && !nodeEditor->toolButtonShown(name)) return false;
        QAbstractButton* b = tool ? nodeEditor->toolButton(name) : pageButton(name);
        if (!b) return false;
        b->click();
        return true;
    }
    // The enabled button of a name shown, or one on a tab of the page shown that the user
    // can turn to.
    QAbstractButton* pageButton(const std::string& name) {
        if (QAbstractButton* b = visibleButton(name)) return b->isEnabled() ? b : nullptr;
        for (QAbstractButton* b : nodeEditor->findChildren<QAbstractButton*>(QString::fromStdString(name))) {
            QWidget* w = b;
            bool shown = b->isEnabled();
            for (; w->parentWidget() && w->parentWidget() != nodeEditor->pageHost(); w = w->parentWidget())
                if (w->isHidden()) {
                    auto* tabs = qobject_cast<QStackedWidget*>(w->parentWidget())
                                     ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())
                                     : nullptr;
                    shown = shown && tabs && tabs->isVisibleTo(w->window()) && tabs->isTabVisible(tabs->indexOf(w)) &&
                            tabs->isTabEnabled(tabs->indexOf(w));
                }
            if (shown && w->isVisible()) return b;
        }
        return nullptr;
    }
    // The panel under the editor's page host that holds the shown button `name`.
    QWidget* pageOf(const std::string& name) {
        QWidget* page = visibleButton(name);
        while (page && page->parentWidget() && page->parentWidget() != nodeEditor->pageHost())
            page = page->parentWidget();
        return page;
    }
    // The shown button of a name, or of the first of "A|B" that is shown.
    QAbstractButton* visibleButton(const std::string& names) {
        std::stringstream cut(names);
        for (std::string name; std::getline(cut, name, '|');)
            for (QAbstractButton* b : nodeEditor->findChildren<QAbstractButton*>(QString::fromStdString(name)))
                if (b->isVisible()) return b;
        return nullptr;
    }
};

// --- the lines and fields an apply changes, and the fields the user types ---

// The fields of a line and what stands between them: a field is a run of characters other
// than ",", ";" and ":".
struct CutLine {
    std::vector<std::string> fields;
    std::string separators;
};

inline CutLine cutLine(const std::string& line) {
    CutLine out;
    for (const hm::LineField& field : hm::FieldsOfLine(line, hm::TrailingSeparator::StartsAField, ",;:")) {
        out.fields.emplace_back(field.text);
        if (field.end() < line.size()) out.separators += line[field.end()];
    }
    return out;
}

// The file's bytes with the text of line `index` replaced, its line end kept.
inline std::string withLine(const std::string& bytes, std::size_t index, const std::string& text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) start = bytes.find('\n', start) + 1;
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    if (end > start && bytes[end - 1] == '\r') --end;
    return bytes.substr(0, start) + text + bytes.substr(end);
}

// A number the field can take in place of its text: half of it (0 becomes 1), a whole
// number for a whole number (a small one goes up by 1, so that a set or code stays valid).
// An empty field takes 1.
inline QString editedNumber(const QString& text) {
    const double v = QLocale::c().toDouble(text);
    double edited = v == 0.0 ? 1.0 : v / 2.0;
    if (!text.contains('.') && v != 0.0) edited = std::abs(v) < 10.0 ? v + 1.0 : std::round(v / 2.0);
    return QString::number(edited, 'g', 10);
}

inline bool isNumber(const QString& text) {
    bool number = false;
    QLocale::c().toDouble(text, &number);
    return number;
}

// Controls an edit of which changes more than itself: a chart's scale (no line), a largest
// volume halved below the smallest, a hydro head or tail node written twice (in the hydro
// line and in the line the layout window draws the hydro's links from), a parameter the
// junction's loss method does not write, the junction's kind (its type, icon and keyword
// lines), the power page's source boxes (each shows another source), and the 12-month
// panel's "All" box (no line holds it: the months take it when copied).
inline const QStringList& notAlone() {
    static const QStringList names = [] {
        QStringList n{"Explot", "E8", "Ehehead", "Ehetail", "Epar6", "CBgroundwater1", "CBrouting", "Epanall"};
        for (const char* box : sourceBoxes()) n << box;
        return n;
    }();
    return names;
}

// True when `now` is `was` with one field changed, or with one item added before its
// terminator; every other field keeps its text and every separator stands.
inline bool oneFieldChanged(const CutLine& was, const CutLine& now) {
    if (now.separators == was.separators) {
        int changed = 0;
        for (std::size_t k = 0; k < was.fields.size(); ++k) changed += was.fields[k] != now.fields[k] ? 1 : 0;
        return changed == 1;
    }
    if (now.fields.size() != was.fields.size() + 1 || was.fields.size() < 2) return false;
    const std::size_t last = was.fields.size() - 1;  // the empty field after the terminator
    for (std::size_t k = 0; k < last; ++k)
        if (was.fields[k] != now.fields[k]) return false;
    return now.separators.substr(0, last - 1) == was.separators.substr(0, last - 1) &&
           now.separators.back() == was.separators.back();
}

// Turns every tab that holds `w` to it, as the user does to reach a field; true when the
// field then shows and takes typing.
inline bool turnToTab(QWidget* w) {
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int at = tabs->indexOf(child);
                if (at >= 0 && tabs->isTabEnabled(at) && tabs->isTabVisible(at)) tabs->setCurrentIndex(at);
            }
    return w->isVisible() && w->isEnabled();
}

// The user's own text of a line edit: not the one inside a spin or list box.
inline QLineEdit* typedField(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || e->isReadOnly()) return nullptr;
    const QWidget* parent = e->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent) ? nullptr : e;
}

// Changes a choice as the user does (a click, a combo's next entry picked); whether the
// control then stands otherwise than before. A radio already ticked is not clicked.
inline bool changeChoice(QWidget* w) {
    if (!w || !turnToTab(w)) return false;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->count() < 2) return false;
        const int was = combo->currentIndex();
        const int next = (was + 1) % combo->count();
        combo->setCurrentIndex(next);
        emit combo->activated(next);
        return combo->currentIndex() != was;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || (qobject_cast<QRadioButton*>(b) && b->isChecked())) return false;
    const bool was = b->isChecked();
    b->click();
    return b->isChecked() != was;
}

// The radios, check boxes and combos of `page`: a control that picks the content a part
// shows, or sets how the page works (the town drawing's tools), is none.
inline std::vector<QPointer<QWidget>> pageChoices(QWidget& page, const hm::fe::EditorContext& editor) {
    std::vector<QPointer<QWidget>> out;
    for (QWidget* w : page.findChildren<QWidget*>())
        if ((qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w)) &&
            !editor.choosesContent(w) && !editor.isMode(w))
            out.emplace_back(w);
    return out;
}

// Lines of a file's bytes as the test reads them.
inline std::vector<std::string> linesOfText(const std::string& bytes) {
    std::vector<std::string> out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Every file of the project by its path, with the time it was last written.
inline std::map<std::string, std::filesystem::file_time_type> projectFileTimes(const std::filesystem::path& folder) {
    std::map<std::string, std::filesystem::file_time_type> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out[entry.path().lexically_relative(folder).string()] = entry.last_write_time();
    return out;
}

// The files of `after` whose bytes are those of `before` (by path) but whose time changed:
// written again with the bytes they held.
inline std::string rewrittenFiles(const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::filesystem::file_time_type>& timesBefore,
                           const std::filesystem::path& folder) {
    std::string out;
    for (const auto& [name, time] : projectFileTimes(folder)) {
        const auto was = timesBefore.find(name);
        const auto bytesWere = before.find(name);
        if (was != timesBefore.end() && bytesWere != before.end() && was->second != time &&
            readFile(folder / name) == bytesWere->second)
            out += name + " ";
    }
    return out;
}

}  // namespace hmtest

namespace hmtest {

// --- the ways within a node from a page, with a value typed on it, back to its apply ---

// A way taken after a value is typed on a page and before the page's apply: legs pressed in
// turn, each the presses that reach a page (its apply left unpressed); a leg whose button the
// node does not show ends there. "pickOther" picks another element of the town drawing that
// shows fields. On a town element an element's field is typed besides the page's first number.
struct PathCase {
    NoOpCase page;
    std::string way;
    std::vector<std::vector<std::string>> legs;
    bool townElement = false;
};

inline void PrintTo(const PathCase& c, std::ostream* out) { *out << caseName(c.page) << "_" << c.way; }

// The node files of one node of each type among `all`'s: the example's, then a template's
// for a type the example lacks.
inline std::vector<std::string> oneFilePerType(const std::vector<NoOpCase>& all) {
    std::set<int> types;
    std::vector<std::string> files;
    for (const NoOpCase& c : all) {
        if (!files.empty() && files.back() == c.file) continue;
        const std::filesystem::path path = c.fromTemplate
                                               ? std::filesystem::path(HM_EXAMPLES) / "data" / "files" / c.file
                                               : std::filesystem::path(HM_EXAMPLES) / "data" / "example" / c.file;
        const std::vector<std::string> lines = fileLinesOf(path);
        int type = -1;
        if (lines.size() > hm::nodefile::head::typeCode.index) type = std::atoi(lines[hm::nodefile::head::typeCode].c_str());
        if (types.insert(type).second) files.push_back(c.file);
    }
    return files;
}

// The ways of every page of one node of each type (oneFilePerType): the page's own tool-bar
// button (and the presses below it) again; every other page of the node opened in turn, then
// this one again; on a town element, another element picked and this one again. The node
// page, which the other pages cover and none of them leaves, has no way back but its own.
inline std::vector<PathCase> pathCases() {
    const std::vector<NoOpCase> all = noOpCases();
    const std::vector<std::string> files = oneFilePerType(all);
    auto before = [](const NoOpCase& c) { return std::vector<std::string>(c.presses.begin(), c.presses.end() - 1); };
    std::vector<PathCase> out;
    for (const std::string& file : files) {
        std::vector<const NoOpCase*> pages;
        for (const NoOpCase& c : all)
            if (c.file == file && c.problem.empty()) pages.push_back(&c);
        for (const NoOpCase* c : pages) {
            const std::vector<std::string> to = before(*c);
            if (to.empty()) continue;
            const bool element = std::any_of(to.begin(), to.end(), [](const std::string& p) { return p.rfind("pick", 0) == 0; });
            out.push_back({*c, "ownButton", {to}, element});
            std::vector<std::vector<std::string>> legs;
            for (const NoOpCase* other : pages)
                if (other != c && other->presses.size() > 1) legs.push_back(before(*other));
            legs.push_back(to);
            if (legs.size() > 1) out.push_back({*c, "everyOtherPage", legs, element});
            if (element) out.push_back({*c, "otherElement", {{"pickOther"}, {to.back()}}, true});
        }
    }
    return out;
}

}  // namespace hmtest
