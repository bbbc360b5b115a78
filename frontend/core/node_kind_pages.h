#pragma once
// Which toolbar buttons and which tab of the node page a node shows when it is opened in
// the node editor: the tool bar of a type's row (frontend/core/node_types), picked by the
// node file's keyword and kind word: first the keywords of the rows tested before the
// stores' kind word "dam", then that kind word, then the keywords tested after it (each
// row's barKeyword).

#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/node_types.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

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
