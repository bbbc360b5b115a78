/*
 * Shows one twelve-value set of usedistribution.txt as bars and hands the chosen set number back
 * to the page that asked for it. open() stores the caller record, which the other methods read for
 * kind, return page and callbacks, and then puts the set text in the box. A change of that text
 * runs showSet(), which loads the file anew and charts the set's line. acceptSet() branches on the
 * node's type code: a town gets the number through its callback alone, while an industry or a
 * store has it committed to the node's lines first. closeView() and a completed accept both end in
 * returnToCaller(), whereas modifySet() passes the caller's page on to the set editor.
 */
#include "frontend/gui/editor/distribution_view.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/chart.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kMissingFile = "usedistribution.txt cant be found - Constant proportion substituted";

// The box declaration and acceptSet() share this test, so a type added here changes both where the
// set is read and how Accept writes it.
bool isStoreType(int type) {
    return type == kTypeTank || type == kTypeAquifer || type == kTypeDam || type == kTypeWetland ||
           type == kTypeOffstream;
}

}  // namespace

// The fields are rejoined with commas and the closing separator is not put back: "0.4,3,0,7," with
// fraction "0.5", set 2 and spill true becomes "0.5,2,1,7".
std::string storeInternalUseLine(std::string_view oldLine, const std::string& fraction, int set, bool spill) {
    std::vector<std::string> fields = SplitFields(oldLine);
    // The split gives an empty last field for the separator that ends the line.
    if (hm::EndsAtSeparator(oldLine) && !fields.empty() && fields.back().empty())
        fields.pop_back();
    // Pads a short line so that the three assignments below stay inside the vector; a longer line
    // is not cut, which keeps its further fields.
    if (fields.size() < 3) fields.resize(3);
    fields[0] = fraction;
    fields[1] = std::to_string(set);
    fields[2] = spill ? "1" : "0";
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ",";
        line += fields[i];
    }
    return line;
}

// The textChanged handler is connected last, so the "0" the box is built with charts nothing; the
// first bars come from open().
DistributionView::DistributionView(EditorContext& editor) : EditorPage(editor, "PanelDist", 289, 273) {
    setFrameShadow(QFrame::Sunken);
    setStyleSheet("#PanelDist { background: white; }");
    titleLabel = label("Ldistribution", "Water Use Distribution", QRect(20, 8, 230, 20));
    titleLabel->setStyleSheet("color: teal; font-weight: bold;");
    label("Label89", "Distribution", QRect(20, 40, 72, 14));
    setNumberEdit = edit("EDist", "0", QRect(96, 32, 33, 24));
    QFont bold = setNumberEdit->font();
    bold.setBold(true);
    setNumberEdit->setFont(bold);
    editor_.keyCheck().watch(setNumberEdit, kCountField);
    // The set the node's line names: an industry's set line, a store's internal-use line. The
    // box shows the set its caller passes (typed there or not), and Accept writes it.
    editor_.declareBox(nodeBox(setNumberEdit, "Distribution", nf::industry::shareSet)
                           .wholeNumber()
                           .within({0.0, static_cast<double>(kDistributionSetCount), ""})
                           .forContent([this](const std::string&) -> std::optional<BoxField> {
                               // Looked up whenever the field is asked for, because one view
                               // serves nodes of different types in turn.
                               const hm::TextLines& lines = editor_.nodeFileLines;
                               if (lines.size() <= nf::head::typeCode.index) return std::nullopt;
                               const std::optional<std::int32_t> type = hm::tryStrToInt(lines.at(nf::head::typeCode));
                               // An empty optional compares unequal to kTypeIndustry, so a type
                               // code that is no number falls through both tests and gives no
                               // field.
                               if (type == kTypeIndustry)
                                   return BoxField{BoxFile::Node, nf::industry::shareSet, 0, {}, &nf::industry::shareSet};
                               // Index 1 is the second field of the line, the place where
                               // storeInternalUseLine() puts the set.
                               if (type && isStoreType(*type))
                                   return BoxField{BoxFile::Node, nf::store::scheduledRelease, 1, {},
                                                   &nf::store::scheduledRelease};
                               return std::nullopt;
                           }));
    modifyButton = button("BBuddist", "modify distribution", QRect(160, 34, 120, 22), [this] { modifySet(); });
    monthChart = new hm::Chart(this);
    monthChart->setObjectName("Chart2");
    monthChart->setGeometry(16, 64, 257, 177);
    monthChart->setTitle(" Distribution");
    monthChart->setLegendVisible(false);
    monthChart->addSeries(hm::SeriesKind::Bar, "Series2", QColor(Qt::red));
    hm::AxisSettings bottom;
    bottom.title = "Month";
    monthChart->setAxis(hm::AxisSide::Bottom, bottom);
    hm::AxisSettings left;
    left.title = "Monthly Variation";
    monthChart->setAxis(hm::AxisSide::Left, left);
    acceptButton = pageApply(button("BBdistsave", "Accept", QRect(168, 245, 100, 22), [this] { acceptSet(); }));
    closeButton = button("BitBtn15", "X", QRect(262, 6, 22, 22), [this] { closeView(); });
    // Qt clears the modified flag on setText(), so text set by code goes to showSet() even when it
    // is no set number; only typed text can be left standing.
    connect(setNumberEdit, &QLineEdit::textChanged, this, [this] {
        // Typed text that is no set number (the box emptied before a new digit, "9.") stays
        // as typed and the view keeps its set; a set number typed shows its set.
        if (setNumberEdit->isModified() && !setNumberOf(editText(setNumberEdit))) return;
        showSet();
    });
}

QStringList monthNames() {
    // Three letters a month: the chart stands them upright under the bars where they do not
    // fit across them.
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

std::string DistributionView::distributionPath() const {
    return (std::filesystem::path(editor_.projectFolder()) / "usedistribution.txt").string();
}

void DistributionView::open(const DistributionCaller& caller, const std::string& setText) {
    // Must be stored before the box text changes, since the handler charts with caller_.kind.
    caller_ = caller;
    if (caller_.page) caller_.page->hide();
    titleLabel->setText("Water Use Distribution");
    move(0, editor_.metrics.PanelTop);
    raise();
    show();
    // The key joins return page and kind, so the demand page on kind 1 gives "3:1"; the set number
    // is not part of it.
    editor_.contentShown(*this, std::to_string(caller.returnPage) + ":" + std::to_string(caller.kind));
    editor_.panelRefilled(*this);  // what the view reads from the file is what it showed
    editor_.sizeToPanel(*this);
    if (!std::filesystem::is_regular_file(distributionPath())) {
        hm::showMessage(kMissingFile);
        if (caller_.closeWhenFileMissing) returnToCaller();
        return;
    }
    editor_.distributionEditor->kindEdit->setText(QString::number(caller_.kind));
    // setText() emits textChanged only when the text differs. With the same number already in the
    // box, the bars would stay those of the previous kind, so showSet() is called directly.
    if (setNumberEdit->text() == qs(setText)) showSet();
    else setNumberEdit->setText(qs(setText));
}

// shown_ and the bars change together, and only after the number, the file and the line have all
// been accepted; every early return leaves the previous chart in place.
void DistributionView::showSet() {
    const std::optional<int> set = checkSetNumber(editText(setNumberEdit));
    // Refused text always differs from "0", so the setText() below does emit the signal, and as
    // "0" is a set number the second run does not come back here.
    if (!set) {
        setNumberEdit->setText("0");  // runs this handler again on the constant distribution
        return;
    }
    hm::TextLines file;
    if (auto refused = loadProjectFile(file, distributionPath(), "usedistribution.txt")) {
        // A file that is there but far too large is named; one that cannot be read at all
        // is taken as missing.
        hm::showMessage(refused->starts_with("Cant open - ") ? std::string(kMissingFile) : *refused);
        return;
    }
    // Keeps the set editor's number in step with the view's, but only once the number is valid and
    // the file has loaded.
    editor_.distributionEditor->setNumberEdit->setText(setNumberEdit->text());
    std::array<float, 12> values{};
    // Set 0 is computed instead of read from a line, though the file still has to load first.
    if (*set == 0) {
        values = constantDistribution(caller_.kind);
    } else {
        // The row counts from zero: kind 1, set 3 gives 10 + 3 - 1 = 12, so the file needs at
        // least 13 lines for it.
        const std::size_t row = distributionLine(caller_.kind, *set);
        if (row >= file.size()) {
            hm::showMessage("usedistribution.txt has no " + hm::LineName(row));
            return;
        }
        try {
            // The reader returns exactly 12 values for a line of any length, so the copy cannot
            // run past the array; a line of 10 values charts 0 for Nov and Dec.
            const std::vector<float> read = readDistributionValues(file.at(row), 12);
            std::copy(read.begin(), read.end(), values.begin());
        } catch (const hm::ConversionError& e) {
            hm::showMessage(e.what());
            return;
        }
    }
    shown_ = values;
    std::vector<double> bars(values.begin(), values.end());
    monthChart->setBars(0, bars, monthNames());
}

// Undoes the hiding done by open(): the editor is sized to the caller's page before that page is
// shown, and a view opened without a page goes home instead.
void DistributionView::returnToCaller() {
    hide();
    if (!caller_.page) {
        editor_.goHome();
        return;
    }
    editor_.sizeToPanel(*caller_.page);
    caller_.page->move(0, editor_.metrics.PanelTop);
    caller_.page->show();
}

void DistributionView::acceptSet() {
    // A node file that ends before the type code line is read as empty text, so it meets the same
    // refusal as a code that is no number.
    const std::optional<std::int32_t> type =
        hm::tryStrToInt(editor_.nodeFileLines.size() > nf::head::typeCode ? editor_.nodeFileLines.at(nf::head::typeCode)
                                                                          : std::string());
    if (!type) {
        hm::showMessage("The node's type code is not a whole number - nothing was changed");
        return;
    }
    const std::optional<int> set = checkSetNumber(editText(setNumberEdit));
    if (!set) {
        setNumberEdit->setText("0");
        return;
    }
    const std::string number = std::to_string(*set);
    // A town returns before a draft is made, so its node lines are untouched here.
    if (*type == kTypeTown) {
        if (caller_.accepted) caller_.accepted(number);
        returnToCaller();
        return;
    }
    if (*type != kTypeIndustry && !isStoreType(*type)) return;
    editor_.runApply(*this, [&] {
        ApplyDraft draft(editor_.nodeFileLines);
        // Asks the box's own declaration where the set lives, so reading and writing use the same
        // line and field.
        const std::optional<BoxField> where = editor_.boxDeclarations().of(setNumberEdit)->fieldFor({});
        const std::string stored = where ? draft.get(where->line) : std::string();
        const std::string storedSet = where ? FieldTextOf(stored, *where).value_or("") : std::string();
        // Three routes in order: the caller's own lines, then a change of just the set's field
        // where one is stored, and last a newly written value where the field is empty or absent.
        if (caller_.writeLines) {
            caller_.writeLines(draft, *set);
        } else if (!storedSet.empty()) {
            // The set's field takes the number; every other byte of its line stays.
            if (ReadNumberText(storedSet) != static_cast<double>(*set))
                draft.setWhole(where->line, WithBoxField(stored, *where, number));
        } else if (*type == kTypeIndustry) {
            draft.set(nf::industry::shareSet, number);
        } else {
            // Without the page's fields, a store keeps its stored fraction and spill flag.
            const std::vector<std::string> old = SplitFields(draft.get(nf::store::scheduledRelease));
            // A store line holding only "0.4" has no set field and ends here: with set 5 it
            // becomes "0.4,5,0".
            draft.set(nf::store::scheduledRelease,
                      storeInternalUseLine(draft.get(nf::store::scheduledRelease), old.empty() ? "0" : old[0], *set,
                                           old.size() > 2 && old[2] == "1"));
        }
        // The callback runs only after a successful commit, so the caller's page never takes a
        // number that was not saved; a refused commit leaves the view open.
        if (!editor_.commit(draft)) return;
        if (caller_.accepted) caller_.accepted(number);
        returnToCaller();
    });
}

void DistributionView::closeView() { returnToCaller(); }

// An invalid number has already been reported by checkSetNumber() when this returns, and the view
// stays open.
void DistributionView::modifySet() {
    DistributionEditor& ed = *editor_.distributionEditor;
    ed.setNumberEdit->setText(setNumberEdit->text());
    const std::optional<int> set = checkSetNumber(editText(setNumberEdit));
    if (!set) return;
    if (*set == 0) {  // refused by the set editor; the view stays
        ed.openSet(caller_.kind, 0);
        return;
    }
    hide();
    // The return target is the page this view came from, not the view itself, which stays hidden.
    ed.setReturn(caller_.returnPage, caller_.page);
    ed.kindEdit->setText(QString::number(caller_.kind));
    ed.openSet(caller_.kind, *set);
}

}  // namespace hm::fe
