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
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// A field read as TextToIntWarn reads it; nothing for a field that is no number.
std::optional<int> readCode(std::string_view field) {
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
    const int count = fields.empty() ? 0 : readCode(fields[0]).value_or(0);
    for (std::size_t i = 1; i < fields.size() && i <= static_cast<std::size_t>(kMaxPresetEntries); ++i) {
        out.codes.push_back(fields[i]);
        const std::optional<int> code = readCode(fields[i]);
        if (!code) {
            out.texts.push_back(fields[i]);
            continue;
        }
        const int node = *code / 100;
        const int item = *code - 100 * node;
        const int group = PresetGroupOfKind(kindOf ? kindOf(node) : 0);
        out.texts.push_back(
            PresetEntryText(node, item, group, group == kIndustryItemGroup ? kAddedEntryGap : kListedEntryGap));
    }
    out.cursor = std::min(count, kMaxPresetEntries);
    return out;
}

void AcceptOfferedItems(PresetRows& rows, int node, int group, const std::vector<std::pair<int, bool>>& offered) {
    if (node >= 9998) return;
    for (const auto& [item, ticked] : offered) {
        const int code = node * 100 + item;
        auto reads = [code](const std::string& row) { return readCode(row) == code; };
        if (ticked) {
            if (std::any_of(rows.codes.begin(), rows.codes.end(), reads)) continue;
            if (rows.codes.size() >= static_cast<std::size_t>(kMaxPresetEntries)) {
                showMessage("Only 30 specified output are allowed!. No update made");
                continue;
            }
            const int count = static_cast<int>(rows.texts.size());
            const int at = rows.cursor < count ? std::max(rows.cursor + 1, 0) : count;
            rows.codes.insert(rows.codes.begin() + at, std::to_string(code));
            rows.texts.insert(rows.texts.begin() + at, PresetEntryText(node, item, group, kAddedEntryGap));
            rows.cursor = at;
        } else {
            for (std::size_t i = 0; i < rows.codes.size();) {
                if (reads(rows.codes[i])) {
                    rows.codes.erase(rows.codes.begin() + static_cast<std::ptrdiff_t>(i));
                    rows.texts.erase(rows.texts.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
        }
    }
}

bool MovePresetRow(PresetRows& rows, int& moveCursor, bool up) {
    const int n = static_cast<int>(rows.codes.size());
    const int c = moveCursor;
    if (c < 0 || c >= n) return false;
    const int other = up ? c - 1 : c + 1;
    if (other >= 0 && other < n) {
        std::swap(rows.codes[static_cast<std::size_t>(c)], rows.codes[static_cast<std::size_t>(other)]);
        std::swap(rows.texts[static_cast<std::size_t>(c)], rows.texts[static_cast<std::size_t>(other)]);
        moveCursor = other;
    }
    return true;
}

PresetPanel::PresetPanel(LayoutWindow& window, Project& project)
    : QObject(&window), window_(window), project_(project) {
    QFrame* panel = window.PanelDisplay;
    panel->setAutoFillBackground(true);
    Lpdisplay1 = new QLabel("Output Options", panel);
    Lpdisplay1->setObjectName("Lpdisplay1");
    Lpdisplay1->setGeometry(6, 4, 160, 18);
    Lpdisplay1->setStyleSheet("font-weight: bold;");
    Button1 = new QPushButton("X", panel);
    Button1->setObjectName("Button1");
    Button1->setGeometry(212, 2, 20, 20);
    Lpdisplay2 = new QLabel("Selection Preset", panel);
    Lpdisplay2->setObjectName("Lpdisplay2");
    Lpdisplay2->setToolTip("Up to 5 presets defining data to be output can be set by user. ");
    Lpdisplay2->setGeometry(6, 24, 160, 16);
    // The preset buttons live on this panel.
    if (QWidget* group = window.RBselect[0]->parentWidget()) {
        group->setParent(panel);
        group->setGeometry(4, 40, 190, 36);
        group->show();
    }
    BBpdclear = new QPushButton("Clear Preset", panel);
    BBpdclear->setObjectName("BBpdclear");
    BBpdclear->setToolTip("Clears the values in the preset currently selected");
    BBpdclear->setGeometry(6, 80, 100, 22);
    BBmoveup = new QPushButton(panel);
    BBmoveup->setObjectName("BBmoveup");
    BBmoveup->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowUp));
    BBmoveup->setGeometry(150, 80, 26, 22);
    BBmovedown = new QPushButton(panel);
    BBmovedown->setObjectName("BBmovedown");
    BBmovedown->setIcon(panel->style()->standardIcon(QStyle::SP_ArrowDown));
    BBmovedown->setGeometry(180, 80, 26, 22);
    BBpdnext = new QPushButton("accept/next component", panel);
    BBpdnext->setObjectName("BBpdnext");
    BBpdnext->setGeometry(6, 370, 170, 24);
    BBpdnext->hide();
    LBopview = new QListWidget(panel);
    LBopview->setObjectName("LBopview");
    LBopview->setGeometry(4, 106, 178, 288);
    LBopdesc = new QListWidget(panel);
    LBopdesc->setObjectName("LBopdesc");
    LBopdesc->setToolTip(
        "Guide to current selection - last 2 numbers define the info required the preceeding numbers the node their "
        "from");
    LBopdesc->setGeometry(184, 106, 48, 288);
    watched_ = LBopview->viewport();
    watched_->installEventFilter(this);

    LayoutEditor* editor = window.editor;
    hm::connectGuarded(editor->RBoutputop, &QRadioButton::clicked, this, [this] { RBoutputopClick(); });
    // The other views close the panel.
    auto closePanel = [this, editor] {
        window_.PanelDisplay->hide();
        editor->Poutselect->hide();
    };
    hm::connectGuarded(editor->RBcomponents, &QRadioButton::pressed, this, closePanel);
    for (QRadioButton* view : {editor->RBdrainpath, editor->RBsupplypath, editor->RBenergypath})
        hm::connectGuarded(view, &QRadioButton::clicked, this, closePanel);
    hm::connectGuarded(editor->CBshowall, &QCheckBox::clicked, this, [this, editor] {
        if (editor->CBshowall->isChecked()) window_.PanelDisplay->hide();
    });
    hm::connectGuarded(Button1, &QPushButton::clicked, this, [closePanel, editor] {
        closePanel();
        editor->RBcomponents->setChecked(true);
        editor->RBcomponentsMouseDown();
    });
    for (std::size_t n = 0; n < window.RBselect.size(); ++n) {
        QRadioButton* b = window.RBselect[n];
        hm::connectGuarded(b, &QRadioButton::pressed, this, [editor] { editor->Poutselect->hide(); });
        hm::connectGuarded(b, &QRadioButton::toggled, this, [this, b, n] {
            if (b->isChecked()) listPreset(static_cast<int>(n) + 1);
        });
    }
    hm::connectGuarded(BBpdclear, &QPushButton::clicked, this, [this] { BBpdclearClick(); });
    hm::connectGuarded(BBmoveup, &QPushButton::clicked, this, [this] { BBmoveupClick(); });
    hm::connectGuarded(BBmovedown, &QPushButton::clicked, this, [this] { BBmovedownClick(); });
    // A renumbering or another writer of the presets: the rows follow the stored line.
    connect(&project_, &Project::settingsChanged, this, [this](int first, int count) {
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
    if (watched_) watched_->removeEventFilter(this);
    watched_ = nullptr;
}

bool PresetPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched_ && watched == watched_.data() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = LBopview->indexAt(press->position().toPoint()).row();
        hm::runGuarded([this, row] { LBopviewMouseDown(row); });
    }
    return QObject::eventFilter(watched, event);
}

int PresetPanel::checkedPreset() const {
    for (std::size_t n = 0; n < window_.RBselect.size(); ++n)
        if (window_.RBselect[n]->isChecked()) return static_cast<int>(n) + 1;
    return 0;
}

PresetRows PresetPanel::rows() const {
    PresetRows r;
    for (int i = 0; i < LBopdesc->count(); ++i) r.codes.push_back(bytes(LBopdesc->item(i)->text()));
    for (int i = 0; i < LBopview->count(); ++i) r.texts.push_back(bytes(LBopview->item(i)->text()));
    r.cursor = LBopviewTag;
    return r;
}

void PresetPanel::show(const PresetRows& r) {
    LBopdesc->clear();
    LBopview->clear();
    for (const std::string& c : r.codes) LBopdesc->addItem(qs(c));
    for (const std::string& t : r.texts) LBopview->addItem(qs(t));
    LBopviewTag = r.cursor;
}

bool PresetPanel::writePreset(const PresetRows& r) {
    const int preset = checkedPreset();
    if (preset == 0) return true;
    writing_ = true;
    const bool saved =
        project_.setSettingsLines(static_cast<std::size_t>(kFirstPresetLine + preset - 1), {PresetLineFromRows(r.codes)});
    writing_ = false;
    return saved;
}

void PresetPanel::listPreset(int preset) {
    const std::size_t line = static_cast<std::size_t>(kFirstPresetLine + preset - 1);
    const hm::TextLines& settings = project_.settings();
    if (line >= settings.size()) {
        show(PresetRows{});
        return;
    }
    const NodeTableEntries& table = project_.nodeTable();
    const int nodes = project_.nodeCount();
    show(ListPresetRows(settings.at(line), [&table, nodes](int node) {
        if (node < 1 || node > nodes || static_cast<std::size_t>(node) >= table.size()) return 0;
        const LayoutNode* entry = table[static_cast<std::size_t>(node)].get();
        return entry ? static_cast<int>(entry->Kind) : 0;
    }));
}

void PresetPanel::RBoutputopClick() {
    LBopdesc->clear();
    LBopview->clear();
    window_.PanelDisplay->show();
    window_.PanelDisplay->raise();
    const int preset = checkedPreset();
    if (preset > 0) listPreset(preset);
}

void PresetPanel::BBpdclearClick() {
    const int preset = checkedPreset();
    if (preset == 0 || !project_.isOpen()) return;
    LBopdesc->clear();
    window_.editor->CLBoutput->clear();
    writing_ = true;
    const bool saved =
        project_.setSettingsLines(static_cast<std::size_t>(kFirstPresetLine + preset - 1), {std::string(kDefaultPresetLine)});
    writing_ = false;
    if (saved) listPreset(preset);
}

void PresetPanel::LBopviewMouseDown(int pressedRow) {
    if (pressedRow >= 0)
        LBopviewTag = pressedRow;
    else if (LBopview->count() > 0 && LBopview->currentRow() >= 0 && LBopview->currentItem()->isSelected())
        LBopviewTag = LBopview->currentRow();
    moveCursor = LBopviewTag;
}

void PresetPanel::moveRow(bool up) {
    if (!project_.isOpen()) return;
    PresetRows r = rows();
    int cursor = moveCursor;
    if (!MovePresetRow(r, cursor, up)) return;
    const int keepInsertion = LBopviewTag;
    show(r);
    LBopviewTag = keepInsertion;
    writePreset(r);
    moveCursor = cursor;
}

void PresetPanel::BBmoveupClick() { moveRow(true); }
void PresetPanel::BBmovedownClick() { moveRow(false); }

void PresetPanel::acceptOutputOptions(int node, int group, const std::vector<std::pair<int, bool>>& offered) {
    if (!project_.isOpen()) return;
    PresetRows r = rows();
    AcceptOfferedItems(r, node, group, offered);
    show(r);
    writePreset(r);
}

}  // namespace hm::fe
