/*
 * Sends each message to the sink currentSink points at, or to standard error while it is null. The
 * pointer does not own its sink, so a sink must outlive the time it is installed.
 */
#include "platform/core/messages.h"

#include <cstdio>

namespace hm {
namespace {

MessageAnswer defaultAnswer(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::Yes
               : MessageAnswer::Ok;
}

StderrMessageSink& stderrSink() {
    // Built on first use, so a message shown during static initialisation still finds it.
    static StderrMessageSink sink;
    return sink;
}

MessageSink* currentSink = nullptr;

}  // namespace

MessageAnswer StderrMessageSink::show(std::string_view text, MessageButtons buttons) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    return defaultAnswer(buttons);
}

MessageAnswer RecordingMessageSink::show(std::string_view text, MessageButtons buttons) {
    texts.emplace_back(text);
    // Scripted answers go out in order, whatever buttons are offered.
    if (!answers.empty()) {
        MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return defaultAnswer(buttons);
}

MessageSink& messageSink() { return currentSink ? *currentSink : stderrSink(); }

void setMessageSink(MessageSink* sink) { currentSink = sink; }

MessageAnswer showMessage(std::string_view text, MessageButtons buttons) {
    return messageSink().show(text, buttons);
}

// Saves the raw pointer, null included, so nested scopes must end in reverse order to restore the
// right sink.
ScopedMessageSink::ScopedMessageSink(MessageSink& sink) : previous_(currentSink) {
    currentSink = &sink;
}

ScopedMessageSink::~ScopedMessageSink() { currentSink = previous_; }

}  // namespace hm
