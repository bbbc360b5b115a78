/*
 * Shows one set of usedistribution.txt as a grid of periods and values beside a bar chart, and
 * writes the changed cells back. The constructor declares the value column once; openSet then
 * loads the file, marks the grid with a content key such as "5 4" for kind 5, set 4, and has the
 * declared cells filled from the set's line. That key is the shared state: factor, decimals, typed
 * sum and applySet read the kind or set from it, so a save goes to the set that was shown. Apply
 * and "X" both end in returnToPage.
 */
#include "frontend/gui/editor/distribution_editor.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project.h"
#include "frontend/core/project_open.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

constexpr const char* kSetZero = "Option 0 is always constant \n It cannot be modified";
// Used by openSet for a kind or set it cannot show, and by applySet when the grid holds no
// readable key.
constexpr const char* kRangeMessage = "Non-numeric or Out of Range entered - Possible Error!!";

// The set the grid shows, as its content key names it: "<kind> <set>".
struct ShownSet {
    int kind = 0;
    // openSet lets in only 1 to kDistributionSetCount; setOfKey does not check this range itself.
    int set = 0;
};

// setOfKey must be able to read back what this writes, so the two change together: one blank
// between the numbers and nothing after the second.
std::string keyOf(int kind, int set) { return std::to_string(kind) + " " + std::to_string(set); }

// Reads a key strictly: "5 4" gives kind 5 and set 4, while an empty key, "5", "5 4x" or a kind
// outside the table gives nullopt. Callers take nullopt as no set being shown.
std::optional<ShownSet> setOfKey(std::string_view key) {
    ShownSet s;
    const char* end = key.data() + key.size();
    const auto [kindEnd, kindError] = std::from_chars(key.data(), end, s.kind);
    // The test for the end comes before the look at *kindEnd, because a string_view need not have
    // a readable character after its last one.
    if (kindError != std::errc() || kindEnd == end || *kindEnd != ' ') return std::nullopt;
    const auto [setEnd, setError] = std::from_chars(kindEnd + 1, end, s.set);
    if (setError != std::errc() || setEnd != end || !distributionKind(s.kind)) return std::nullopt;
    return s;
}

// What a value of a kind is shown and typed in per stored unit: percent for a share.
double shownFactor(const DistributionKind& k) { return k.percentage ? 100.0 : 1.0; }

}  // namespace

DistributionEditor::DistributionEditor(EditorContext& editor) : EditorPage(editor, "Pdistupdate", 348, 401) {
    setFrameShadow(QFrame::Sunken);
    setStyleSheet("#Pdistupdate { background: white; }");
    auto* title = label("Label315", "Updating Distributions", QRect(10, 6, 220, 20));
    title->setStyleSheet("color: teal; font-weight: bold;");
    helpButton = button("BBdistribhelp", "?", QRect(270, 6, 22, 22), [this] { editor_.ShowHelpTopic(61); });
    helpButton->setStyleSheet("color: fuchsia; font-weight: bold;");
    closeButton = button("Bdistclose", "X", QRect(318, 6, 22, 22), [this] { closeEditor(); });

    editorTabs = new QTabWidget(this);
    editorTabs->setObjectName("PageControl11");
    editorTabs->setGeometry(4, 30, 340, 342);
    updateTab = new QWidget;
    updateTab->setObjectName("TSupdate");
    fileViewTab = new QWidget;
    fileViewTab->setObjectName("TSfileview");
    editorTabs->addTab(updateTab, "update");
    editorTabs->addTab(fileViewTab, "fileview");

    // Puts a widget on a tab and hands back the same pointer in its own type, so it can go
    // straight into a member. The tab becomes its Qt parent and deletes it.
    auto onTab = [](QWidget* parent, auto* w, const char* name, const QRect& at) {
        w->setParent(parent);
        w->setObjectName(name);
        w->setGeometry(at);
        return w;
    };
    // The texts given to this label, the unit label and the explanation are only placeholders;
    // openSet replaces them from the kind's table row.
    kindTitleLabel = onTab(updateTab, new QLabel("Lupdateinfo"), "Lupdateinfo", QRect(6, 4, 320, 16));
    onTab(updateTab, new QLabel("set"), "Label284", QRect(6, 26, 24, 16));
    kindEdit = onTab(updateTab, new QLineEdit("0"), "Esetpos", QRect(32, 22, 30, 22));
    kindEdit->setEnabled(false);
    kindEdit->setReadOnly(true);  // the kind shown, set by the page that opens the editor
    onTab(updateTab, new QLabel("update"), "Label327", QRect(70, 26, 44, 16));
    // Like kindEdit, this box only displays. openSet works from its two arguments and reads
    // neither box, so the calling page has to fill them with the same numbers.
    setNumberEdit = onTab(updateTab, new QLineEdit("1"), "Emodify", QRect(116, 22, 30, 22));
    setNumberEdit->setEnabled(false);
    setNumberEdit->setReadOnly(true);
    unitLabel = onTab(updateTab, new QLabel("Input as percentage"), "Lshowunit", QRect(154, 26, 180, 16));
    unitLabel->setStyleSheet("color: teal;");
    valueChart = onTab(updateTab, new hm::Chart, "Chart6", QRect(4, 48, 186, 210));
    valueChart->setLegendVisible(false);
    // This first series is the one showSum and showTypedSum fill as index 0.
    valueChart->addSeries(hm::SeriesKind::HorizontalBar, "HorizBarSeries1", QColor(Qt::red));
    valueTable = onTab(updateTab, new hm::StringGrid, "SGdist", QRect(194, 48, 138, 210));
    valueTable->setColCount(2);
    valueTable->setRowCount(12);
    // Column 0 holds the period names and there is no heading row, so row i is period i and also
    // value i of the set's line.
    valueTable->setFixedCols(1);
    valueTable->setFixedRows(0);
    valueTable->setDefaultColWidth(60);
    valueTable->setDefaultRowHeight(18);
    // Column 1 takes typed values (percentages or factors), checked key by key as the page's
    // number edits are. Each cell shows and writes its period's value of the set shown: the
    // field of its row in the set's line, in the kind's unit and decimals, never below 0.
    valueTable->setCellsEditable(true);
    editor_.keyCheck().watchCellEditors(valueTable, kPlainAmountField);
    CellColumnDeclaration values = cellColumn(valueTable, 1, BoxFile::UseDistribution);
    values.cells
        .forContent([](const std::string& content) -> std::optional<BoxField> {
            // The line to read and write comes from the grid's content key, so one declaration
            // serves every kind and set. Without a readable key the cells belong to no field.
            const std::optional<ShownSet> s = setOfKey(content);
            if (!s) return std::nullopt;
            return BoxField{BoxFile::UseDistribution, distributionLine(s->kind, s->set), 0, {}, nullptr};
        })
        .inFactor([this] {
            // Asked through the kind shown, since the same grid serves both units: a stored share
            // of 0.0849 stands in its cell as 8.49, a factor of 1.1 as 1.1.
            const DistributionKind* k = kindShown();
            return k ? shownFactor(*k) : 1.0;
        })
        .shownWith([this] {
            const DistributionKind* k = kindShown();
            return k ? k->shownDecimals : -1;
        })
        .within(hm::nodefile::BoundOf(hm::nodefile::Quantity::SetValue))
        .widenedBy([this](const BoxField&, const std::string& line) {
            // A line may hold fewer values than its kind has periods. Padding it first gives the
            // later cells a field to be written into.
            const std::optional<ShownSet> s = setOfKey(editor_.contentShownBy(valueTable));
            return s ? widenedDistributionLine(s->kind, line) : line;
        });
    editor_.declareCellColumn(std::move(values));
    sumLabel = onTab(updateTab, new QLabel("Sum of inputs"), "Linputsum", QRect(150, 262, 90, 16));
    sumEdit = onTab(updateTab, new QLineEdit("0"), "Einputsum", QRect(244, 258, 70, 22));
    sumEdit->setReadOnly(true);  // the opening's sum: shown, never typed
    explanationLabel = onTab(updateTab, new QLabel("Values are the % of the total daily demand  (they must add to 100) "),
                       "Ludexplain", QRect(4, 284, 328, 28));
    explanationLabel->setWordWrap(true);
    explanationLabel->setAutoFillBackground(true);
    colourExplanation(false);
    fileLinesList = onTab(fileViewTab, new QListWidget, "LBdistupdate", QRect(4, 4, 326, 296));

    applyButton = pageApply(button("BBsavedist", "Apply Changes", QRect(230, 374, 110, 24), [this] { applySet(); }));
    QFont bold = applyButton->font();
    bold.setBold(true);
    applyButton->setFont(bold);
    // The grid would otherwise still hold values and a key from the project that was open before.
    connectGuarded(&editor_.project(), &Project::opened, this, [this] { reset(); });
    // A typed cell moves the sum and the chart at once, as the values now stand.
    connectGuarded(valueTable->textModel(), &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex& from, const QModelIndex& to, const QList<int>&) {
                       // Only changes that touch column 1 count, so filling in period names does
                       // not recalculate. The visibility test keeps reset, which hides the page
                       // first, from summing cells that are being emptied.
                       if (from.column() <= 1 && to.column() >= 1 && isVisible()) showTypedSum();
                   });
}

// The order matters: hiding first silences the sum handler, and closing an open cell editor before
// the column is cleared keeps its text from landing in an emptied cell.
void DistributionEditor::reset() {
    hide();
    valueTable->reset();  // a cell's editor still open closes without writing its text
    valueTable->clearColumnText(1, valueTable->fixedRows());
    editor_.forgetDeclaredCells(*this);
}

// The page is kept as a plain pointer and not owned, so it must still exist when the editor
// closes. The setting stays in force until the next call.
void DistributionEditor::setReturn(int returnPage, QWidget* page) {
    returnTo = returnPage;
    returnWidget_ = page;
}

// Goes by the grid's key and not by kindEdit, whose text a page may already have changed for the
// next opening.
const DistributionKind* DistributionEditor::kindShown() const {
    const std::optional<ShownSet> s = setOfKey(editor_.contentShownBy(valueTable));
    return s ? distributionKind(s->kind) : nullptr;
}

// Green for a sum in range, pink otherwise. The label paints this colour only because the
// constructor turned on its background filling.
void DistributionEditor::colourExplanation(bool inRange) {
    QPalette p = explanationLabel->palette();
    p.setColor(QPalette::Window, inRange ? QColor(204, 254, 203) : QColor(255, 183, 183));
    explanationLabel->setPalette(p);
}

// Every refusal comes before the page is moved or shown, so a failed opening leaves the editor as
// it was. Set 0 is tested first and gets its own message whatever the kind.
void DistributionEditor::openSet(int kind, int set) {
    const DistributionKind* k = distributionKind(kind);
    if (set == 0) {
        hm::showMessage(kSetZero);
        return;
    }
    if (!k || set < 1 || set > kDistributionSetCount) {
        hm::showMessage(kRangeMessage);
        return;
    }
    const std::filesystem::path path = std::filesystem::path(editor_.projectFolder()) / "usedistribution.txt";
    hm::TextLines file;
    // No file: the editor does not open; a file far too large is named.
    if (auto refused = loadProjectFile(file, path, "usedistribution.txt")) {
        if (!refused->starts_with("Cant open - ")) hm::showMessage(*refused);
        return;
    }
    // The file may be shorter than the layout expects, so the row is checked here before
    // file.at(row) is used below.
    const std::size_t row = distributionLine(kind, set);
    if (row >= file.size()) {
        hm::showMessage("usedistribution.txt has no " + hm::LineName(row) + " - set " + std::to_string(set) +
                        " of kind " + std::to_string(kind) + " cannot be shown");
        return;
    }
    move(0, editor_.metrics.PanelTop);
    raise();
    show();
    editor_.sizeToPanel(*this);
    // An earlier opening of a kind with a hidden sum may have hidden these two; they come back
    // here and are hidden again below if this kind needs it.
    sumLabel->show();
    sumEdit->show();
    const std::vector<std::string>& names = distributionPeriodNames(kind);
    const int n = k->count;
    valueTable->setRowCount(n);
    for (int i = 0; i < n; ++i) valueTable->setCellText(0, i, names[static_cast<std::size_t>(i)]);
    valueTable->setCurrentIndex(valueTable->model()->index(0, 1));  // typing starts in the first value
    // Turns the variant 1 to 3 into an index 0 to 2, and anything else into 0. For kind 5, variant
    // 2 gives index 1, "Setting hourly cooling demands"; kinds 0 to 4 hold the same text three
    // times, so there it makes no difference.
    const std::size_t variant = static_cast<std::size_t>(energyUseVariant >= 1 && energyUseVariant <= 3 ? energyUseVariant - 1 : 0);
    kindTitleLabel->setText(k->titles[variant]);
    explanationLabel->setText(k->explanations[variant]);
    unitLabel->setText(k->unitText);
    if (k->sum == DistributionSum::Hidden) {
        sumLabel->hide();
        sumEdit->hide();
    }
    fileLinesList->clear();
    for (const auto& line : file.lines()) fileLinesList->addItem(qs(line));

    // The cells show the set's values (a word as it stands, named once the set is shown);
    // the sum and the chart take a word as 0.
    editor_.contentShown(*valueTable, keyOf(kind, set));
    // The key has to be set before this fill, because the column's line, factor and decimals are
    // all looked up through it.
    editor_.openNamingWords([&] {
        BoxFileLines files;
        // Points at a local of openSet, so it is good only while openSet runs.
        files.useDistribution = &file;
        editor_.showDeclaredBoxes(*this, files);
        // Each period's name and value whole ("9 - 10 AM" is wider than the usual column).
        valueTable->fitColumnsToText();
        // Kinds 3 and 4 are tables of monthly factors, for which a mean says more than a sum. The
        // line is widened as a copy, so opening a short line does not change the file's text.
        showSum(*k, kind == 3 || kind == 4, widenedDistributionLine(kind, file.at(row)));
    });
}

// Works from the stored text and not from the cells, so the rounding of shown values does not
// enter the sum. Twelve factors of 1.1 add to 13.2 and, with `mean`, the box shows 1.10.
void DistributionEditor::showSum(const DistributionKind& k, bool mean, const std::string& line) {
    double sum = 0.0;
    std::vector<double> bars;
    for (int i = 0; i < k.count; ++i) {
        const BoxField at{BoxFile::UseDistribution, 0, static_cast<std::size_t>(i), {}, nullptr};
        // A missing field counts as 0, just as a word does, so there is one bar for each period.
        const double shownValue = ReadNumberText(FieldTextOf(line, at).value_or("0")).value_or(0.0) * shownFactor(k);
        sum += shownValue;
        bars.push_back(shownValue);
    }
    // Set only here: openingSum and sumInRange keep answering for the values as opened, whatever
    // is typed later.
    sum_ = sum;
    mean_ = mean;
    sumEdit->setText(qs(fixedDecimals(mean ? sum / 12.0 : sum, 2)));
    colourExplanation(sumInRange());
    QStringList labels;
    // Labels are blank but differ in length, one space for the first bar and twelve for the
    // twelfth, so no two are equal.
    for (int i = 0; i < k.count; ++i) labels << QString(i + 1, QChar(' '));
    valueChart->setBars(0, bars, labels);
}

// The cells already stand in the shown unit, so no factor is applied here, unlike in showSum. A
// cell that does not read as a number counts as 0.
void DistributionEditor::showTypedSum() {
    const DistributionKind* k = kindShown();
    if (!k || k->sum == DistributionSum::Hidden) return;
    double sum = 0.0;
    std::vector<double> bars;
    for (int i = 0; i < k->count; ++i) {
        const double v = ReadNumberText(valueTable->cellText(1, i)).value_or(0.0);
        sum += v;
        bars.push_back(v);
    }
    sumEdit->setText(qs(fixedDecimals(mean_ ? sum / 12.0 : sum, 2)));
    // The margin leaves room for values rounded to two decimals: twelve months of 8.33 add to
    // 99.96 and pass, twelve of 8.3 add to 99.6 and do not. It must match sumInRange.
    colourExplanation(sum >= 99.95 && sum <= 100.05);
    QStringList labels;
    for (int i = 0; i < k->count; ++i) labels << QString(i + 1, QChar(' '));
    valueChart->setBars(0, bars, labels);
}

// Each refusal is thrown before the page is left, so returnToPage is reached only when the file
// was saved or had nothing to save.
void DistributionEditor::applySet() {
    editor_.runApply(*this, [this] {
        const std::optional<ShownSet> shown = setOfKey(editor_.contentShownBy(valueTable));
        if (!shown) throw ApplyRefused(kRangeMessage);
        const std::size_t row = distributionLine(shown->kind, shown->set);
        const std::filesystem::path path = std::filesystem::path(editor_.projectFolder()) / "usedistribution.txt";
        // The file as it is now: only the set's line changes, whatever else changed since.
        hm::TextLines current;
        if (auto refused = loadProjectFile(current, path, "usedistribution.txt"))
            throw ApplyRefused(*refused + " - nothing was changed");
        if (row >= current.size())
            throw ApplyRefused("usedistribution.txt has no " + hm::LineName(row) + " - nothing was changed");
        // Only the values whose cells the user changed are written; with none changed, or
        // each as stored, the file is not written.
        hm::TextLines updated = current;
        // The drafts point at the copy; `current` stays untouched so the two can be compared
        // below.
        BoxFileDrafts files;
        files.useDistribution = &updated;
        editor_.writeDeclaredCells(*this, files);
        // The comparison comes first, so equal lines skip the save and the page still closes as
        // after a successful one.
        if (updated.lines() != current.lines() && !updated.save(path))
            throw ApplyRefused("Cant save - " + path.string());
        fileLinesList->clear();
        for (const auto& line : updated.lines()) fileLinesList->addItem(qs(line));
        returnToPage();
    });
}

// Leaves without writing anything; typed values that were not applied never reach the file.
void DistributionEditor::closeEditor() { returnToPage(); }

// Needs both a known page number and a panel: with either missing, the editor goes home instead.
void DistributionEditor::returnToPage() {
    hide();
    if ((returnTo == kReturnTown || returnTo == kReturnCost || returnTo == kReturnDemand) &&
        returnWidget_) {
        editor_.sizeToPanel(*returnWidget_);
        returnWidget_->move(0, editor_.metrics.PanelTop);
        returnWidget_->show();
        return;
    }
    editor_.goHome();
}

}  // namespace hm::fe
