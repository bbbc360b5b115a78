#pragma once
// Help topics: a help file holds many topics, each opened by "<>" and its name and running
// to the next "<>". A window's loader maps its topic numbers to markers and shows the
// topic in the help window.

#include <QString>

#include <filesystem>
#include <optional>

namespace hm::fe {

class HelpWindow;

// Where a topic lies in the text of a help document: from the first character of its
// marker up to the character before the next "<>", or to the end of the text. The marker
// is matched with case, anywhere (not as a whole word); the first occurrence wins.
struct TopicSpan {
    int start;
    int end;
};
std::optional<TopicSpan> findTopic(const QString& text, const QString& marker);

// Marker of a topic number of the main window's and the output window's loaders; empty
// for a number that is not in the table.
QString optionsHelpMarker(int topic);
QString outputHelpMarker(int topic);

// Loads the help file into the help window's hidden editor and shows the marker's topic
// in its visible one, with the topic's own "<>" selected at the top. The topic is moved
// through the documents directly, so the user's clipboard keeps what it held.
// A missing file leaves the single line "Required Help File <fileName> missing from
// folder"; a marker the file lacks (or an empty marker) shows "topic not found".
void showHelpTopic(HelpWindow& help, const std::filesystem::path& file, const QString& fileName,
                   const QString& marker);

}  // namespace hm::fe
