#pragma once
// Which toolbar buttons and which tab of the node page each node kind shows when a node
// is opened in the node editor, and which page the "Layout" button opens by type code.
// One table: adding a kind's buttons or a main page is a row here.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace hm::fe {

// The node page's tab of input files.
enum class NodeFileTab {
    None,      // neither tab
    Rain,      // "Rain and Energy file": rain and evaporation files, rainfall factor
    DataFile,  // "Data File": a series file and its value multiplier
};

struct NodeKindView {
    std::vector<std::string> buttons;  // object names of the toolbar buttons shown
    NodeFileTab tab = NodeFileTab::None;
    bool rainFactor = false;           // Erfact filled from line 16 and shown
    bool zone = false;                 // Ezone filled from line 9 and shown
};

// The view of an open node, from line 5 (kind keyword), line 6 (kind word) and line 7
// (type code) of its lines, compared exactly.
NodeKindView nodeKindView(const hm::TextLines& lines);

// The thirteen toolbar buttons, in toolbar order.
const std::vector<std::string>& toolbarButtonNames();

}  // namespace hm::fe
