// The RTF reader, the topic search and the help window showing topics.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "tests/support/build_paths.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/gui/help/help_window.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/gui/output/output_window.h"
#include "platform/qt/rtf_reader.h"
#include "tests/frontend/frontend_fixture.h"

namespace hmtest {
namespace {

// One sample carries every construct under test, so each check below reads a different part of the
// same parsed document.
TEST(FrontendRtfReader, TextFormatsAndEscapes) {
    QTextDocument doc;
    ASSERT_TRUE(hm::readRtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
        "{\\colortbl ;\\red0\\green128\\blue128;}\r\n"
        "{\\*\\generator Hidden text;}{\\info{\\title Not shown}}"
        "\\pard\\qc\\b\\cf1 Head\\b0\\cf0\\par\r\n"
        "\\pard\\ql plain {\\i italic} \\f1 mono\\f0  \\'e9\\u8364?\\\\ \\{x\\} a\\tab b\\par\r\n"
        "last}",
        doc));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Head\nplain italic mono \u00e9\u20ac\\ {x} a\tb\nlast"));
    QTextBlock head = doc.firstBlock();
    EXPECT_EQ(head.blockFormat().alignment(), Qt::AlignHCenter);
    QTextCharFormat headFmt = head.begin().fragment().charFormat();
    EXPECT_EQ(headFmt.fontWeight(), QFont::Bold);
    // The colour table opens with a bare ";", which takes entry 0. The 0, 128, 128 colour is
    // therefore entry 1, the one \cf1 selects.
    EXPECT_EQ(headFmt.foreground().color(), QColor(0, 128, 128));
    QTextBlock body = head.next();
    EXPECT_EQ(body.blockFormat().alignment(), Qt::AlignLeft);
    bool sawItalic = false, sawMono = false;
    // A block is split into fragments wherever the character format changes. Both flags start
    // false, so a run that is lost or merged into its neighbour fails the test just as a wrong
    // format does.
    for (auto it = body.begin(); !it.atEnd(); ++it) {
        QTextFragment f = it.fragment();
        if (f.text() == "italic") sawItalic = f.charFormat().fontItalic();
        if (f.text().startsWith("mono"))
            sawMono = f.charFormat().fontFamilies().toStringList().contains("Courier New");
    }
    EXPECT_TRUE(sawItalic);
    EXPECT_TRUE(sawMono);
}

TEST(FrontendRtfReader, RefusesWhatIsNotRtfAndSurvivesBrokenGroups) {
    QTextDocument doc;
    // A topic marker inside the text does not make it RTF: the call returns false and the document
    // stays empty.
    EXPECT_FALSE(hm::readRtf("plain text <>Welcome", doc));
    EXPECT_TRUE(doc.isEmpty());
    // Unbalanced braces and a cut-off escape neither crash nor lose the text before them.
    EXPECT_TRUE(hm::readRtf("{\\rtf1 one}}} two {{\\b three\\'4", doc));
    EXPECT_TRUE(doc.toPlainText().startsWith("one"));
    // "three" comes after two surplus closing braces, inside groups that are never closed, and
    // before an escape with one hex digit in place of two. The reader has to carry on past the
    // braces to reach it.
    EXPECT_TRUE(doc.toPlainText().contains("three"));
    EXPECT_FALSE(hm::loadRtfFile("/no/such/file.rtf", doc));
}

TEST(FrontendHelpTopics, FindTopicSpans) {
    const QString text = "<>Timetable first\n<>Welcome here\n<>time lower\n<>Time series\nlast";
    struct Case {
        const char* marker;
        int start;     // -1: not found
        const char* shown;
    };
    // The offsets follow from the line lengths, newline included: 18 characters for the first
    // heading's line, then 15 and 13, so the headings start at 0, 18, 33 and 46.
    const Case cases[] = {
        // The first heading that begins with the marker wins, even a longer one.
        {"<>Time", 0, "<>Timetable first\n"},
        {"<>Welcome", 18, "<>Welcome here\n"},
        {"<>Time series", 46, "<>Time series\nlast"},  // the last topic runs to the end
        {"<>TIME", -1, ""},                               // case matters
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        auto span = hm::fe::findTopic(text, c.marker);
        if (c.start < 0) {
            EXPECT_FALSE(span);
            continue;
        }
        ASSERT_TRUE(span);
        EXPECT_EQ(span->start, c.start);
        // The end is exclusive and falls where the next "<>" begins. "<>Welcome" spans 18 to 33,
        // which is 15 characters with the newline.
        EXPECT_EQ(text.mid(span->start, span->end - span->start), c.shown);
    }
}

TEST(FrontendHelpTopics, OurHelpFilesHoldEveryMarkerOnce) {
    struct File {
        const char* name;
        // Each help file has its own function from topic number to marker, so the same number can
        // mean different topics in the two files.
        QString (*marker)(int);
        std::vector<int> topics;
    };
    const File files[] = {
        {"optionshelp.rtf", hm::fe::optionsHelpMarker, {1, 2, 3, 4, 5, 6, 7, 20, 21, 31}},
        {"runithelp.rtf", hm::fe::outputHelpMarker, {1}},
    };
    for (const File& f : files) {
        QTextDocument doc;
        ASSERT_TRUE(hm::loadRtfFile(std::filesystem::path(HM_EXAMPLES) / "program/helpfiles" / f.name, doc))
            << f.name;
        const QString text = doc.toPlainText();
        for (int topic : f.topics) {
            QString marker = f.marker(topic);
            // An empty marker is the answer for a number without a topic, as for 8 at the end of
            // this test, so it has to be ruled out before the text is searched.
            ASSERT_FALSE(marker.isEmpty()) << topic;
            // The search takes the first heading that begins with the marker. A second occurrence,
            // even as the start of a longer heading, could make a request show the wrong topic.
            EXPECT_EQ(text.count(marker), 1) << f.name << " " << marker.toStdString();
            auto span = hm::fe::findTopic(text, marker);
            ASSERT_TRUE(span);
            // A topic holds more than its heading.
            EXPECT_GT(span->end - span->start, marker.size() + 40) << marker.toStdString();
        }
    }
    EXPECT_TRUE(hm::fe::optionsHelpMarker(8).isEmpty());
}

class FrontendHelpWindow : public FrontEndTest {};

TEST_F(FrontendHelpWindow, MainWindowTopicIsShownAndTheClipboardKept) {
    start();
    // Put there before the request, so that a topic passed to the view by way of the clipboard
    // would be noticed below.
    QApplication::clipboard()->setText("the user's own text");
    QTest::mouseClick(mainWindow->helpButton, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    QString shown = helpWindow->topicView->toPlainText();
    EXPECT_TRUE(shown.startsWith("<>Welcome")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("<>Starting"));
    // The marker's two characters are left selected in the view; the delete test further down
    // relies on this.
    EXPECT_EQ(helpWindow->topicView->textCursor().selectedText(), "<>");
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's own text");
    // The whole file lies in the hidden editor.
    EXPECT_TRUE(helpWindow->helpFileText->toPlainText().contains("<>Select Project"));

    // Another request replaces the topic and leaves the window in place.
    for (QAction* a : mainWindow->helpTopicsMenu->actions())
        if (a->objectName() == "ChangingUnits1") a->trigger();
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Changing Units"));
    EXPECT_TRUE(helpWindow->isVisible());
}

TEST_F(FrontendHelpWindow, ProgramFolderIsMadeCurrentAgain) {
    start();
    // The current folder belongs to the whole process. Moving it away first shows that the help
    // request itself sets it back to the program folder.
    std::filesystem::current_path(dir_.path());
    mainWindow->showOptionsHelp(31);
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Select Project"));
    // The program folder is made canonical because the current path is reported with symbolic
    // links resolved.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(program_));
}

TEST_F(FrontendHelpWindow, OutputWindowTopicAndMissingFilesAndTopics) {
    start();
    outputWindow->showOutputHelp(1);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Power Summary"));

    // A topic number the table lacks, and a file without the marker.
    mainWindow->showOptionsHelp(99);
    EXPECT_EQ(helpWindow->topicView->toPlainText(), "topic not found");
    // This is valid RTF under the expected name but without the wanted marker. The request after
    // it must see the new content although the same topic was shown before, so the file has to be
    // read again for each request.
    hmtest::writeFile(program_ / "helpfiles/runithelp.rtf", "{\\rtf1 <>Other topic\\par}");
    outputWindow->showOutputHelp(1);
    EXPECT_EQ(helpWindow->topicView->toPlainText(), "topic not found");

    std::filesystem::remove(program_ / "helpfiles/optionshelp.rtf");
    std::filesystem::remove(program_ / "helpfiles/runithelp.rtf");
    // Closed first, so that the visibility check below proves that a request opens the window even
    // when its file is missing.
    helpWindow->close();
    mainWindow->showOptionsHelp(2);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->topicView->toPlainText(), "Required Help File optionshelp.rtf missing from folder");
    // The hidden editor held the options help from the earlier request. It must be emptied, or
    // text of a file that is gone would remain in it.
    EXPECT_TRUE(helpWindow->helpFileText->toPlainText().isEmpty());
    outputWindow->showOutputHelp(1);
    EXPECT_EQ(helpWindow->topicView->toPlainText(), "Required Help File runithelp.rtf missing from folder");
}

TEST_F(FrontendHelpWindow, HiddenCutAndDeleteActOnTheirShortcuts) {
    start();
    mainWindow->showOptionsHelp(1);
    helpWindow->activateWindow();
    // Both actions are kept out of the Edit menu, so the test triggers them directly.
    EXPECT_FALSE(helpWindow->editMenu->actions().contains(helpWindow->cutAction));
    EXPECT_FALSE(helpWindow->editMenu->actions().contains(helpWindow->deleteAction));
    QApplication::clipboard()->setText("kept");
    // The "<>" is selected: Ctrl+D removes it without touching the clipboard.
    helpWindow->deleteAction->trigger();
    EXPECT_FALSE(helpWindow->topicView->toPlainText().startsWith("<>"));
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    // The marker is already deleted here, so the cut takes the rest of the topic and the clipboard
    // text begins with "Welcome", not "<>Welcome".
    helpWindow->selectAllAction->trigger();
    helpWindow->cutAction->trigger();
    EXPECT_TRUE(helpWindow->topicView->toPlainText().isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Welcome"));
    // Closing hides the window; the next request shows it again.
    helpWindow->closeAction->trigger();
    EXPECT_FALSE(helpWindow->isVisible());
    // The view was emptied by the cut and the window hidden by the close action, so this request
    // has to restore both the text and the window.
    mainWindow->showOptionsHelp(5);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_TRUE(helpWindow->topicView->toPlainText().startsWith("<>Compatibility"));
}

}  // namespace
}  // namespace hmtest
