/*
 * Checks that a recording sink, while its scope lasts, keeps each message's text in order and
 * supplies the answers.
 */
#include <gtest/gtest.h>

#include "platform/core/messages.h"

TEST(Messages, RecorderKeepsTextsAndGivesScriptedAnswers) {
    hm::RecordingMessageSink rec;
    rec.answers.push_back(hm::MessageAnswer::No);
    {
        hm::ScopedMessageSink scoped(rec);
        EXPECT_EQ(hm::showMessage("Delete?", hm::MessageButtons::YesNo), hm::MessageAnswer::No);
        // The one scripted answer is used up, so this question gets Yes.
        EXPECT_EQ(hm::showMessage("Again?", hm::MessageButtons::YesNo), hm::MessageAnswer::Yes);
        EXPECT_EQ(hm::showMessage("Done"), hm::MessageAnswer::Ok);
    }
    EXPECT_EQ(rec.texts, (std::vector<std::string>{"Delete?", "Again?", "Done"}));
    // Once the scope ends the recorder is no longer used.
    EXPECT_NE(&hm::messageSink(), &rec);
}
