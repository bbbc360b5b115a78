#pragma once
// The node editor's help topics: a topic number names a marker in one of two help files of
// the program folder's helpfiles folder, inputhelp.rtf below 500 and rfromodelhelp.rtf from
// 500 on.

#include <optional>
#include <string>

namespace hm::fe {

struct EditorHelpTopic {
    std::string file;    // file name inside helpfiles
    std::string marker;  // "<>" and the topic's name
};

// `divertChecked` picks topic 51's marker (the diversion page's diversionRadio).
std::optional<EditorHelpTopic> editorHelpTopic(int topic, bool divertChecked = false);

// The topic of the runoff model page's "?" for the first ticked model box (1-10), or 0.
int runoffModelHelpTopic(int firstTickedBox);

}  // namespace hm::fe
