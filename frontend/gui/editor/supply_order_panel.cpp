#include "frontend/gui/editor/supply_order_panel.h"

#include <QApplication>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/core/field_merge.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// The line holds codes 1-15; only its first 15 fields are read.
constexpr std::size_t kSupplyOrderFieldsRead = 15;

// Design values of the panel's place on the power page.
constexpr int kDesignTop = 140;
constexpr int kDesignHeight = 275;
constexpr int kLeft = 97;

}  // namespace

std::vector<int> ReadSupplyOrderLine(std::string_view line) {
    std::vector<int> codes;
    std::string_view trimmed = hm::TrimBlanks(line);
    if (trimmed.empty() || trimmed == ":") return codes;
    std::vector<std::string> fields = SplitFields(line);
    // Every code is kept in its place, one that names no source (0, above 15) too: the panel
    // writes the line back with them.
    for (std::size_t k = 0; k < fields.size() && k < kSupplyOrderFieldsRead; ++k)
        codes.push_back(TextToIntRounded(fields[k], 0));
    return codes;
}

std::string SupplyOrderLineText(const std::vector<int>& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(codes[i]);
    }
    return text + ":";
}

std::vector<int> WithSupplyCodesAdded(std::vector<int> codes, const std::vector<int>& added) {
    const auto& order = nodefile::power::kSupplyOrderTemplate;
    const auto place = [&order](int code) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), code) - order.begin());
    };
    for (const int code : added) {
        const std::size_t at = place(code);
        if (at == order.size() || std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
        const auto later = std::find_if(codes.begin(), codes.end(), [&](int c) {
            const std::size_t p = place(c);
            return p < order.size() && p > at;
        });
        codes.insert(later, code);
    }
    return codes;
}

std::optional<std::string> SupplyOrderLineWithCodes(std::string_view line, const std::vector<int>& included,
                                                    std::vector<int>& added) {
    added.clear();
    std::vector<std::string> fields;
    const std::string_view trimmed = hm::TrimBlanks(line);
    if (!trimmed.empty() && trimmed != ":") fields = SplitFields(line);
    std::vector<int> codes;
    for (const std::string& f : fields) codes.push_back(TextToIntRounded(f, 0));
    const std::vector<int> with = WithSupplyCodesAdded(codes, included);
    if (with.size() == codes.size()) return std::nullopt;
    // The codes only gain entries, in place: every field as read keeps its text and its turn.
    std::vector<int> shown;
    std::string text;
    std::size_t next = 0;
    for (const int code : with) {
        if (!text.empty()) text += ",";
        if (next < codes.size() && code == codes[next]) {
            text += hm::TrimBlanks(fields[next]);
            ++next;
        } else {
            text += std::to_string(code);
            added.push_back(code);
        }
    }
    return text + ":";
}

std::vector<int> IncludedSupplyCodes(const hm::TextLines& lines) {
    const auto& order = nodefile::power::kSupplyOrderTemplate;
    std::vector<int> codes;
    for (const EnergySource& s : kEnergySources)
        if (std::find(order.begin(), order.end(), s.supplyOrderCode) != order.end() &&
            SourceIncludedInLines(lines, s.code, kPowerNodePage))
            codes.push_back(s.supplyOrderCode);
    return codes;
}

int MoveSupplyOrderEntry(std::vector<int>& codes, int row, int delta) {
    const int n = static_cast<int>(codes.size());
    const auto named = [&codes](int r) { return supplyOrderName(codes[static_cast<std::size_t>(r)]) != nullptr; };
    if (row < 0 || row >= n || !named(row)) return -1;
    // A code that names no source keeps its place: the entry moves past it to the next source.
    int to = row + delta;
    while (to >= 0 && to < n && !named(to)) to += delta;
    if (to < 0 || to >= n) return -1;
    std::swap(codes[static_cast<std::size_t>(row)], codes[static_cast<std::size_t>(to)]);
    return to;
}

std::string SupplyOrderEntryText(int code) {
    if (const char* name = supplyOrderName(code)) return name;
    // The list's column is narrow: the code stands beside it, the whole text is its tip.
    return "not a source";
}

std::string SupplyOrderEntryTip(int code) {
    if (const char* name = supplyOrderName(code)) return name;
    return "code " + std::to_string(code) + " (not a source of this node) - kept";
}

SupplyOrderPanel::SupplyOrderPanel(EditorContext& editor, QWidget* powerPage)
    : SubPanelFrame(editor, powerPage, "Peorder", QRect(25, kDesignTop, 177, 273)) {

    codeList = new QListWidget(this);
    codeList->setObjectName("LBepos");
    codeList->setGeometry(8, 16, 33, 225);
    codeList->setSelectionMode(QAbstractItemView::NoSelection);
    codeList->setFocusPolicy(Qt::NoFocus);
    nameList = new QListWidget(this);
    nameList->setObjectName("LBeorder");
    nameList->setGeometry(40, 16, 73, 225);
    nameList->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QListWidget* list : {codeList, nameList}) {
        list->setStyleSheet("QListWidget::item { height: 14px; }");
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    moveUpButton = button("BBmoveup", QString(), QRect(119, 48, 49, 33), [this] { moveUp(); });
    moveUpButton->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowUp));
    moveUpButton->setToolTip("Move the chosen source up the order");
    moveDownButton = button("BBmovedown", QString(), QRect(119, 87, 49, 33), [this] { moveDown(); });
    moveDownButton->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    moveDownButton->setToolTip("Move the chosen source down the order");
    closeButton = button("Button3", "X", QRect(152, 8, 20, 20), [this] { closeOrder(); });
    applyButton = pageApply(button("BBeord", "Apply Change", QRect(88, 248, 83, 17), [this] { applyOrder(); }));
    applyButton->resize(std::max(83, applyButton->sizeHint().width()), 17);
    applyButton->move(width() - 6 - applyButton->width(), 248);

    // The row chosen in the name list (by mouse or keyboard) is the one the buttons move.
    connectGuarded(nameList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) remembered_ = row;
    });
    // The order moved or added to and not applied is a choice leaving the node asks about.
    editor_.declareAsked(*this, [this] {
        if (openedOn_ != editor_.nodeOpenings || codes_ == shownCodes_) return std::vector<std::string>{};
        return std::vector<std::string>{"supply order"};
    });
}

void SupplyOrderPanel::openOrder() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (kSupplyOrderLine >= lines.size()) {
        hm::showMessage("The node file has no " + hm::LineName(kSupplyOrderLine) + " - the supply order cannot be shown");
        hide();
        return;
    }
    std::vector<int> codes;
    try {
        codes = ReadSupplyOrderLine(lines.lines()[kSupplyOrderLine]);
    } catch (const hm::ConversionError& e) {
        hm::showMessage(std::string(e.what()) + " - the supply order, " + hm::LineName(kSupplyOrderLine) +
                        ", cannot be read");
        hide();
        return;
    }
    shownCodes_ = codes;
    codes_ = WithSupplyCodesAdded(std::move(codes), IncludedSupplyCodes(lines));
    openedOn_ = editor_.nodeOpenings;
    showEntries();
    showAt(kLeft, kDesignTop, kDesignHeight);
}

void SupplyOrderPanel::showEntries() {
    const int keep = remembered_;
    codeList->clear();
    nameList->clear();
    for (int code : codes_) {
        codeList->addItem(QString::number(code));
        nameList->addItem(QString::fromStdString(SupplyOrderEntryText(code)));
        if (!supplyOrderName(code))
            nameList->item(nameList->count() - 1)->setToolTip(QString::fromStdString(SupplyOrderEntryTip(code)));
        if (!added(code)) continue;
        // An added entry: its code marked "+", its name in italics.
        codeList->item(codeList->count() - 1)->setText("+" + QString::number(code));
        QListWidgetItem* name = nameList->item(nameList->count() - 1);
        QFont italic = name->font();
        italic.setItalic(true);
        name->setFont(italic);
        for (QListWidget* list : {codeList, nameList})
            list->item(list->count() - 1)->setToolTip("Included on the page and added here: Apply Change writes it");
    }
    remembered_ = keep;
    if (remembered_ >= 0 && remembered_ < nameList->count()) nameList->setCurrentRow(remembered_);
}

void SupplyOrderPanel::move(int delta) {
    const int to = MoveSupplyOrderEntry(codes_, remembered_, delta);
    if (to < 0) return;
    remembered_ = to;
    showEntries();
}

bool SupplyOrderPanel::added(int code) const {
    return std::find(shownCodes_.begin(), shownCodes_.end(), code) == shownCodes_.end();
}

void SupplyOrderPanel::moveUp() { move(-1); }

void SupplyOrderPanel::moveDown() { move(+1); }

void SupplyOrderPanel::applyOrder() {
    // The order left as the line gave it, nothing added: the line stays as it is.
    if (codes_ == shownCodes_) {
        hide();
        return;
    }
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        // Moved entries trade places within the line as stored: its separators and terminator
        // stand, as do the texts of the entries that did not move. A line added to, or holding
        // a field that is no entry, is written as the panel shows it.
        const std::string& stored = editor_.nodeFileLines.at(kSupplyOrderLine);
        const std::string built = SupplyOrderLineText(codes_);
        draft.setWhole(kSupplyOrderLine,
                       codes_.size() == shownCodes_.size() && SplitFields(stored, ",;:").size() == shownCodes_.size()
                           ? MergeEditedFields(stored, SupplyOrderLineText(shownCodes_), built)
                           : built);
        if (!editor_.commit(draft)) return;
        shownCodes_ = codes_;
        hide();
    });
}

void SupplyOrderPanel::closeOrder() {
    codes_ = shownCodes_;
    hide();
}

}  // namespace hm::fe
