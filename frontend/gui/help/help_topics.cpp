/*
 * Cuts one topic out of a help document by plain text search and copies it, formatting included,
 * into the visible editor. A loader turns its topic number into a marker, findTopic turns the
 * marker into a pair of character positions, and showHelpTopic uses these as cursor positions in
 * the same document. An unknown number gives an empty marker, which ends as the topic-not-found
 * text.
 */
#include "frontend/gui/help/help_topics.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <map>

#include "frontend/gui/help/help_window.h"
#include "platform/core/paths.h"
#include "platform/qt/rtf_reader.h"

namespace hm::fe {

std::optional<TopicSpan> findTopic(const QString& text, const QString& marker) {
    if (marker.isEmpty()) return std::nullopt;
    qsizetype start = text.indexOf(marker, 0, Qt::CaseSensitive);
    if (start < 0) return std::nullopt;
    // The search starts one character past the marker's start, so its own "<>" is not taken for
    // the end. In "<>A x<>B" the marker "<>A" starts at 0 and the next "<>" is found at 5.
    qsizetype end = text.indexOf(QStringLiteral("<>"), start + 1, Qt::CaseSensitive);
    if (end < 0) end = text.size();
    return TopicSpan{static_cast<int>(start), static_cast<int>(end)};
}

QString optionsHelpMarker(int topic) {
    static const std::map<int, const char*> table{
        {1, "<>Welcome"},        {2, "<>Starting"},          {3, "<>Changing"},
        {4, "<>Time"},           {5, "<>Compatibility"},     {6, "<>What Hollowmere"},
        {7, "<>File Naming"},    {20, "<>Self"},             {21, "<>Provider"},
        {31, "<>Select Project"},
    };
    auto it = table.find(topic);
    return it == table.end() ? QString() : QString::fromLatin1(it->second);
}

QString outputHelpMarker(int topic) {
    return topic == 1 ? QStringLiteral("<>Power Summary") : QString();
}

void showHelpTopic(HelpWindow& help, const std::filesystem::path& file, const QString& fileName,
                   const QString& marker) {
    help.topicView->clear();
    help.helpFileText->clear();
    std::optional<std::filesystem::path> found = hm::locate(file);
    if (!found) {
        help.topicView->setPlainText("Required Help File " + fileName + " missing from folder");
        return;
    }
    QTextDocument* whole = help.helpFileText->document();
    if (!hm::loadRtfFile(*found, *whole)) {
        help.topicView->setPlainText("Required Help File " + fileName + " missing from folder");
        return;
    }
    // A paragraph break counts as one character in the plain text and in the document alike, so
    // the span's offsets fit the cursor.
    std::optional<TopicSpan> span = findTopic(whole->toPlainText(), marker);
    if (!span) {
        help.topicView->setPlainText("topic not found");
        return;
    }
    QTextCursor pick(whole);
    pick.setPosition(span->start);
    pick.setPosition(span->end, QTextCursor::KeepAnchor);
    QTextDocumentFragment topic = pick.selection();
    help.topicView->clear();
    QTextCursor put(help.topicView->document());
    put.insertFragment(topic);
    // Caret to the top with the topic's own "<>" selected, which scrolls to the top.
    QTextCursor top(help.topicView->document());
    top.setPosition(0);
    top.setPosition(2, QTextCursor::KeepAnchor);
    help.topicView->setTextCursor(top);
    help.topicView->ensureCursorVisible();
}

}  // namespace hm::fe
