#pragma once
// The supply order panel of a power node: line 39 of the node file, the order in which the
// node's energy sources supply, shown as one list of entries (a code and its name), moved
// up and down, and written back with "Apply Change".
//
// The line is a list of supply order codes 1-15 (codes 1-9 are the sources of the power
// page in the bit order of the sources bitmask, 10-15 kinds the page has no tab for). It is
// read from its first 15 fields; a field that is not a code 1-15 makes no entry, so what
// the panel writes is exactly what it shows. An empty line (or ":" alone) is an empty list
// and is written as ":".
//
// Each source the node's lines include (battery, hydro, hydrogen, diesel, gas, potential
// energy, the grid) whose code the line lacks is shown at its place in the template's order,
// marked as added; "Apply Change" writes it with the rest.
//
// How the power page uses it: the panel is a child of the power page; its "supply order"
// button calls openOrder() after hiding the other sub-panels.

#include "frontend/gui/editor/sub_panel_frame.h"
#include "platform/core/text_lines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;
class QPushButton;

namespace hm::fe {


// The entries of a supply order line (names: supplyOrderName of power_tags.h): the codes of its
// first 15 fields, in line order, those that name no source (0, above 15) among them. Fields end at ",", ";", ":" and "/" (a missing final separator counts as ":");
// each field is read by TextToIntRounded with the default 0. An empty line, blanks only or
// ":" alone is an empty list. An empty field among the first 15 raises hm::ConversionError.
std::vector<int> ReadSupplyOrderLine(std::string_view line);

// The codes joined by "," with ":" after the last; an empty list gives ":".
std::string SupplyOrderLineText(const std::vector<int>& codes);

// Moves the entry in `row` one place up (delta -1) or down (+1), past any code that names no
// source, which keeps its place. Returns the entry's new row, or -1 when nothing moved (a row
// outside the list, a code of no source, or the move would leave it).
int MoveSupplyOrderEntry(std::vector<int>& codes, int row, int delta);

// What the panel's narrow list shows for a code: its source's name, or "not a source" (the
// code stands beside it); and the entry's tip, whole: that the code names no source of the
// node and is kept ("code 16 (not a source of this node) - kept").
std::string SupplyOrderEntryText(int code);
std::string SupplyOrderEntryTip(int code);

// `codes` with each code of `added` that it lacks put in at its place in the template's order
// (nf::power::kSupplyOrderTemplate): before the first code the template puts after it, else
// last. A code the template does not hold is not added.
std::vector<int> WithSupplyCodesAdded(std::vector<int> codes, const std::vector<int>& added);

// The line with each code of `included` that it lacks put in at its place as WithSupplyCodesAdded
// puts it, written as SupplyOrderLineText writes; every field of the line keeps its text and its
// turn, a code no source has (0, above 15) included. `added` gets the codes put in, in line order;
// std::nullopt when none is. An empty field raises hm::ConversionError as ReadSupplyOrderLine's do.
std::optional<std::string> SupplyOrderLineWithCodes(std::string_view line, const std::vector<int>& included,
                                                    std::vector<int>& added);

// The supply codes of the template's order whose sources a power node's lines include.
std::vector<int> IncludedSupplyCodes(const hm::TextLines& lines);

class SupplyOrderPanel : public SubPanelFrame {
    Q_OBJECT
public:
    SupplyOrderPanel(EditorContext& editor, QWidget* powerPage);

    // "supply order": reads line 39, adds the included sources it lacks and shows the panel.
    // A file without line 39 or a line that cannot be read shows one message and leaves the
    // panel hidden.
    void openOrder();
    void moveUp();
    void moveDown();
    // "Apply Change": line 39 from the entries, keeping the separators and terminator it
    // is stored with where its fields are the entries moved; the node file saved whole;
    // then hidden. Nothing added or moved writes nothing.
    void applyOrder();
    // "X": hidden, nothing written; the moves and additions are dropped.
    void closeOrder();

    // The entries as shown, first to last.
    const std::vector<int>& codes() const { return codes_; }
    // Whether the entry of `code` is one the line lacks, shown as added.
    bool added(int code) const;
    // The remembered row: the name list's selected row, which the move buttons move.
    int rememberedRow() const { return remembered_; }

    QListWidget* codeList = nullptr;  // the codes
    QListWidget* nameList = nullptr;  // their names
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QPushButton* closeButton = nullptr;  // "X"
    QPushButton* applyButton = nullptr;  // "Apply Change"

private:
    void showEntries();
    void move(int delta);

    std::vector<int> codes_;
    int remembered_ = 0;
    std::vector<int> shownCodes_;  // the order as line 39 gave it
    int openedOn_ = -1;            // the node opening the line was read on (EditorContext::nodeOpenings)
};

}  // namespace hm::fe
