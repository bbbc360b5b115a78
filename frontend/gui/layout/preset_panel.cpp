/*
 * Lists the checked output preset as rows and lets the user add, remove, reorder or clear them.
 * The free functions work on a PresetRows value alone; PresetPanel fills one from its two list
 * widgets, passes it through them and shows the result. The lists are the only store of the rows,
 * so an edit starts from them, while a listing starts from the project's settings line. Both ways
 * of writing that line raise writing_ meanwhile, so that the panel does not answer its own change.
 * Presses in the text list set the two cursors that inserting and moving rely on.
 */
#include "frontend/gui/layout/preset_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "frontend/gui/layout/layout_editor.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/core/output_catalogue.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/paths.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/result_items.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// A field read as TextToIntWarn reads it; nothing for a field that is no number.
std::optional<int> readCode(std::string_view field) {
    // The exception becomes an empty result, so one unreadable field does not stop a whole preset
    // from being listed or searched.
    try {
        return TextToIntWarn(field);
    } catch (const hm::ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

PresetRows ListPresetRows(std::string_view line, const std::function<int(int node)>& kindOf) {
    PresetRows out;
    const std::vector<std::string> fields = OutputPresetFields(line);
    // The count field only places the cursor. The rows come from the fields that are really there,
    // so a wrong count neither hides nor invents one.
    const int count = fields.empty() ? 0 : readCode(fields[0]).value_or(0);
    for (std::size_t i = 1; i < fields.size() && i <= static_cast<std::size_t>(kMaxPresetEntries); ++i) {
        out.codes.push_back(fields[i]);
        const std::optional<int> code = readCode(fields[i]);
        if (!code) {
            // An unreadable field is kept as its own text, which holds codes and texts at the same
            // length and lets the row be written back.
            out.texts.push_back(fields[i]);
            continue;
        }
        // The last two digits are the item and the rest is the node: 1203 gives node 12, item 3.
        const int node = *code / 100;
        const int item = *code - 100 * node;
        const int group = PresetGroupOfKind(kindOf ? kindOf(node) : 0);
        out.texts.push_back(
            PresetEntryText(node, item, group, group == kIndustryItemGroup ? kAddedEntryGap : kListedEntryGap));
    }
    out.cursor = std::min(count, kMaxPresetEntries);
    return out;
}

// Edits a copy and assigns it back at the very end, so a return on the way leaves the caller's
// rows and cursor untouched.
void AcceptOfferedItems(PresetRows& rows, int node, int group, const std::vector<std::pair<int, bool>>& offered) {
    if (node >= 9998) return;
    PresetRows out = rows;
    auto reads = [node](int item) {
        // Rows are compared as numbers, not as text, and a row that is no number matches no item.
        return [code = node * 100 + item](const std::string& row) { return readCode(row) == code; };
    };
    // The unticked items go first, so that an item swapped for another at the cap fits.
    for (const auto& [item, ticked] : offered) {
        if (ticked) continue;
        for (std::size_t i = 0; i < out.codes.size();) {
            // The index stays put after an erase because the next row slides into its place; a
            // code listed twice is thus removed twice.
            if (reads(item)(out.codes[i])) {
                out.codes.erase(out.codes.begin() + static_cast<std::ptrdiff_t>(i));
                out.texts.erase(out.texts.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    for (const auto& [item, ticked] : offered) {
        // An item already listed keeps its place and is not added again.
        if (!ticked || std::any_of(out.codes.begin(), out.codes.end(), reads(item))) continue;
        // With 29 rows and two new items, the first makes 30 and the second is refused; the first
        // is then dropped too, along with the removals above.
        if (out.codes.size() >= static_cast<std::size_t>(kMaxPresetEntries)) {
            // Beyond the cap the offer changes nothing, as the message says.
            showMessage("Only 30 specified output are allowed!. No update made");
            return;
        }
        const int count = static_cast<int>(out.texts.size());
        // With four rows and the cursor at 1, the entry goes in at index 2 and the cursor becomes
        // 2, so the next item follows it in offer order. A cursor at or past the last row appends,
        // and a negative one inserts at the front.
        const int at = out.cursor < count ? std::max(out.cursor + 1, 0) : count;
        out.codes.insert(out.codes.begin() + at, std::to_string(node * 100 + item));
        out.texts.insert(out.texts.begin() + at, PresetEntryText(node, item, group, kAddedEntryGap));
        out.cursor = at;
    }
    rows = std::move(out);
}

bool MovePresetRow(PresetRows& rows, int& moveCursor, bool up) {
    const int n = static_cast<int>(rows.codes.size());
    const int c = moveCursor;
    if (c < 0 || c >= n) return false;
    // Moving row 2 up swaps it with row 1 and leaves the cursor at 1. Codes and texts are swapped
    // alike, since a row is matched across the two lists by index alone.
    const int other = up ? c - 1 : c + 1;
    if (other < 0 || other >= n) return false;
    std::swap(rows.codes[static_cast<std::size_t>(c)], rows.codes[static_cast<std::size_t>(other)]);
    std::swap(rows.texts[static_cast<std::size_t>(c)], rows.texts[static_cast<std::size_t>(other)]);
    moveCursor = other;
    return true;
}

// The window's display panel, preset buttons and editor must exist before this runs, as all three
// are used here without a check. The controls are children of the display panel, while this object
// is a child of the window.
PresetPanel::PresetPanel(LayoutWindow& window, Project& project)
    : QObject(&window), window_(window), project_(project) {
    QFrame* panel = window.presetDisplayPanel;
    panel->setAutoFillBackground(true);
    titleLabel = new QLabel("Output Options", panel);
    titleLabel->setObjectName("Lpdisplay1");
    titleLabel->setGeometry(6, 4, 160, 18);
    titleLabel->setStyleSheet("font-weight: bold;");
    closeButton = new QPushButton("X", panel);
    closeButton->setObjectName("Button1");
    closeButton->setGeometry(212, 2, 20, 20);
    presetLabel = new QLabel("Selection Preset", panel);
    presetLabel->setObjectName("Lpdisplay2");
    presetLabel->setToolTip("Up to 5 presets defining data to be output can be set by user. ");
    presetLabel->setGeometry(6, 24, 160, 16);
    // The preset buttons live on this panel.
    if (QWidget* group = window.presetRadios[0]->parentWidget()) {
        // Qt hides a widget when its parent changes, so the group has to be placed and shown
        // again.
        group->setParent(panel);
        group->setGeometry(4, 40, 190, 36);
        group->show();
    }
    clearButton = new QPushButton("Clear Preset", panel);
    clearButton->setObjectName("BBpdclear");
    clearButton->setToolTip("Clears the values in the preset currently selected");
    clearButton->setGeometry(6, 80, 100, 22);
    moveUpButton = new QPushButton(panel);
    moveUpButton->setObjectName("BBmoveup");
    moveUpButton->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowUp));
    moveUpButton->setGeometry(150, 80, 26, 22);
    moveDownButton = new QPushButton(panel);
    moveDownButton->setObjectName("BBmovedown");
    moveDownButton->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowDown));
    moveDownButton->setGeometry(180, 80, 26, 22);
    nextButton = new QPushButton("accept/next component", panel);
    nextButton->setObjectName("BBpdnext");
    nextButton->setGeometry(6, 370, 170, 24);
    nextButton->hide();
    entryTextList = new QListWidget(panel);
    entryTextList->setObjectName("LBopview");
    entryTextList->setGeometry(4, 106, 178, 288);
    entryCodeList = new QListWidget(panel);
    entryCodeList->setObjectName("LBopdesc");
    entryCodeList->setToolTip(
        "Guide to current selection - last 2 numbers define the info required the preceeding numbers the node their "
        "from");
    entryCodeList->setGeometry(184, 106, 48, 288);
    // Mouse presses in an item view arrive at its viewport, so the filter sits there and not on
    // the list itself.
    watched_ = entryTextList->viewport();
    watched_->installEventFilter(this);

    LayoutEditor* editor = window.editor;
    hm::connectGuarded(editor->outputOptionsRadio, &QRadioButton::clicked, this, [this] { showPresetPanel(); });
    // The other views close the panel.
    auto closePanel = [this, editor] {
        window_.presetDisplayPanel->hide();
        editor->settleOutputItems();
    };
    hm::connectGuarded(editor->componentsRadio, &QRadioButton::pressed, this, closePanel);
    for (QRadioButton* view : {editor->drainagePathsRadio, editor->waterSupplyRadio, editor->energyLinksRadio})
        hm::connectGuarded(view, &QRadioButton::clicked, this, closePanel);
    hm::connectGuarded(editor->showAllLinksCheck, &QCheckBox::clicked, this, [this, editor] {
        if (editor->showAllLinksCheck->isChecked()) window_.presetDisplayPanel->hide();
    });
    hm::connectGuarded(closeButton, &QPushButton::clicked, this, [closePanel, editor] {
        closePanel();
        // Checking the button from code emits neither pressed nor clicked, so the component view
        // has to be asked for explicitly.
        editor->componentsRadio->setChecked(true);
        editor->showComponents();
    });
    for (std::size_t n = 0; n < window.presetRadios.size(); ++n) {
        QRadioButton* b = window.presetRadios[n];
        // The press comes before the check mark moves, so the offered items are settled while the
        // previous preset is still the checked one. The new preset is listed only once its button
        // is toggled on; the button losing its mark also emits toggled, hence the test.
        hm::connectGuarded(b, &QRadioButton::pressed, this, [editor] { editor->settleOutputItems(); });
        hm::connectGuarded(b, &QRadioButton::toggled, this, [this, b, n] {
            if (b->isChecked()) listPreset(static_cast<int>(n) + 1);
        });
    }
    hm::connectGuarded(clearButton, &QPushButton::clicked, this, [this] { clearPreset(); });
    hm::connectGuarded(moveUpButton, &QPushButton::clicked, this, [this] { moveUp(); });
    hm::connectGuarded(moveDownButton, &QPushButton::clicked, this, [this] { moveDown(); });
    // A renumbering or another writer of the presets: the rows follow the stored line.
    connect(&project_, &Project::settingsChanged, this, [this](int first, int count) {
        // The change covers first to first + count - 1, and a span that ends before the preset
        // lines or starts after them is ignored. Answering the panel's own write would relist the
        // rows and set the insertion cursor back to the stored count.
        if (writing_ || first + count <= kFirstPresetLine || first >= kFirstPresetLine + kPresetCount) return;
        const int preset = checkedPreset();
        if (preset > 0) hm::runGuarded([this, preset] { listPreset(preset); });
    });
    connect(&project_, &Project::opened, this, [this] {
        const int preset = checkedPreset();
        if (preset > 0) hm::runGuarded([this, preset] { listPreset(preset); });
    });
}

void PresetPanel::stopWatching() {
    // Clearing the pointer as well makes eventFilter ignore any press that still arrives, and
    // makes a second call harmless.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = nullptr;
}

bool PresetPanel::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the list handles the press, so pickRow still sees the earlier
    // selection. The event is passed on, and the list then selects the row as usual.
    if (watched_ && watched == watched_.data() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = entryTextList->indexAt(press->position().toPoint()).row();
        hm::runGuarded([this, row] { pickRow(row); });
    }
    return QObject::eventFilter(watched, event);
}

int PresetPanel::checkedPreset() const {
    for (std::size_t n = 0; n < window_.presetRadios.size(); ++n)
        if (window_.presetRadios[n]->isChecked()) return static_cast<int>(n) + 1;
    return 0;
}

// Rebuilds the value from the widgets at each call, so it reflects what is listed at that moment,
// with the insertion cursor alongside.
PresetRows PresetPanel::rows() const {
    PresetRows r;
    for (int i = 0; i < entryCodeList->count(); ++i) r.codes.push_back(bytes(entryCodeList->item(i)->text()));
    for (int i = 0; i < entryTextList->count(); ++i) r.texts.push_back(bytes(entryTextList->item(i)->text()));
    r.cursor = insertCursor;
    return r;
}

// Takes the insertion cursor from the rows but leaves moveCursor alone; moveRow sets that one
// itself.
void PresetPanel::show(const PresetRows& r) {
    entryCodeList->clear();
    entryTextList->clear();
    for (const std::string& c : r.codes) entryCodeList->addItem(qs(c));
    for (const std::string& t : r.texts) entryTextList->addItem(qs(t));
    insertCursor = r.cursor;
}

bool PresetPanel::writePreset(const PresetRows& r) {
    const int preset = checkedPreset();
    // With no preset checked there is no line to write, and that counts as success.
    if (preset == 0) return true;
    const std::size_t line = static_cast<std::size_t>(kFirstPresetLine + preset - 1);
    const hm::TextLines& settings = project_.settings();
    // The line being replaced is handed over with the new codes; it is empty when the settings end
    // before this preset's line.
    const std::string replaced = line < settings.size() ? settings.at(line) : std::string();
    writing_ = true;
    const bool saved = project_.setSettingsLines(line, {PresetLineFromRows(r.codes, replaced)});
    writing_ = false;
    return saved;
}

void PresetPanel::listPreset(int preset) {
    const std::size_t line = static_cast<std::size_t>(kFirstPresetLine + preset - 1);
    const hm::TextLines& settings = project_.settings();
    // A project file too short to hold this preset shows as an empty list with the cursor at 0.
    if (line >= settings.size()) {
        show(PresetRows{});
        return;
    }
    const NodeTableEntries& table = project_.nodeTable();
    const int nodes = project_.nodeCount();
    show(ListPresetRows(settings.at(line), [&table, nodes](int node) {
        // The table is indexed by node number from 1. A number outside the project, or one whose
        // entry is null, gives kind 0.
        if (node < 1 || node > nodes || static_cast<std::size_t>(node) >= table.size()) return 0;
        const LayoutNode* entry = table[static_cast<std::size_t>(node)].get();
        return entry ? static_cast<int>(entry->Kind) : 0;
    }));
}

void PresetPanel::showPresetPanel() {
    // Emptied first, so that the panel opens without rows when no preset is checked.
    entryCodeList->clear();
    entryTextList->clear();
    window_.presetDisplayPanel->show();
    window_.presetDisplayPanel->raise();
    const int preset = checkedPreset();
    if (preset > 0) listPreset(preset);
}

void PresetPanel::clearPreset() {
    const int preset = checkedPreset();
    if (preset == 0 || !project_.isOpen()) return;
    entryCodeList->clear();
    window_.editor->outputItemsList->clear();
    writing_ = true;
    const bool saved =
        project_.setSettingsLines(static_cast<std::size_t>(kFirstPresetLine + preset - 1), {std::string(kDefaultPresetLine)});
    writing_ = false;
    // writing_ kept the settingsChanged handler from relisting, so the stored line is listed here.
    if (saved) listPreset(preset);
}

void PresetPanel::pickRow(int pressedRow) {
    // A press below the last row gives -1 and falls back to the row still selected. With no such
    // row the insertion cursor stays, and the move cursor takes its value; after listing three
    // entries with a count of 3 that is 3, which names no row, so the arrows do nothing.
    if (pressedRow >= 0)
        insertCursor = pressedRow;
    else if (entryTextList->count() > 0 && entryTextList->currentRow() >= 0 && entryTextList->currentItem()->isSelected())
        insertCursor = entryTextList->currentRow();
    moveCursor = insertCursor;
}

// Only moveCursor follows the row, so repeated presses carry the same entry along while the
// insertion point keeps its index.
void PresetPanel::moveRow(bool up) {
    if (!project_.isOpen()) return;
    PresetRows r = rows();
    int cursor = moveCursor;
    if (!MovePresetRow(r, cursor, up)) return;
    const int keepInsertion = insertCursor;
    show(r);
    insertCursor = keepInsertion;
    writePreset(r);
    moveCursor = cursor;
}

void PresetPanel::moveUp() { moveRow(true); }
void PresetPanel::moveDown() { moveRow(false); }

void PresetPanel::acceptOutputOptions(int node, int group, const std::vector<std::pair<int, bool>>& offered) {
    if (!project_.isOpen()) return;
    PresetRows r = rows();
    // A run compares one node: a node's observed data ticked while another node's comes first
    // on the list is refused, nothing written.
    const bool observedTicked = std::any_of(offered.begin(), offered.end(), [](const std::pair<int, bool>& o) {
        return o.first == hm::item::observedData && o.second;
    });
    // This check comes before any row is touched. It looks at the rows as listed, so entries this
    // same offer would remove still count.
    if (observedTicked) {
        std::vector<hm::SeriesEntry> entries;
        // Codes are split into node and item as in the listing; rows that are no number are left
        // out of the comparison.
        for (const std::string& c : r.codes)
            if (const std::optional<int> code = readCode(c)) entries.push_back({*code / 100, *code % 100});
        // With no preset checked, the first preset's line stands in.
        const std::size_t line = static_cast<std::size_t>(kFirstPresetLine + std::max(checkedPreset(), 1) - 1);
        const std::filesystem::path folder(hm::toSlashes(project_.folder()));
        const std::filesystem::path program(hm::toSlashes(project_.folders().program));
        if (const std::optional<std::string> refusal = hm::SecondCalibrationRefusal(
                entries, node, project_.features(), line, [&](std::int32_t n) {
                    return hm::NodeObservedFileFound(project_.features(), n, folder, program);
                })) {
            showMessage(*refusal + ". Nothing was changed");
            return;
        }
    }
    // Kept for comparison: an offer refused at the cap returns the same codes, so it is not
    // written either.
    const std::vector<std::string> listed = r.codes;
    AcceptOfferedItems(r, node, group, offered);
    show(r);
    // The items accepted as they were listed: the preset line is not written.
    if (r.codes != listed) writePreset(r);
}

}  // namespace hm::fe
