#pragma once
// Every message box of both programs goes through this one interface. With a display the
// Qt layer installs a sink that shows a modal box; without one, texts go to standard error
// and never block; tests install a recorder with scripted answers.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer show(std::string_view text, MessageButtons buttons) = 0;
};

// Writes each text to standard error and answers Ok, or Yes where Ok is not offered.
class StderrMessageSink : public MessageSink {
public:
    MessageAnswer show(std::string_view text, MessageButtons buttons) override;
};

// Keeps every text shown; answers from a queue of scripted answers, then with the
// default answer of the buttons (Ok or Yes).
class RecordingMessageSink : public MessageSink {
public:
    MessageAnswer show(std::string_view text, MessageButtons buttons) override;
    std::vector<std::string> texts;
    std::deque<MessageAnswer> answers;
};

// The sink in use; the standard-error sink until another is installed.
MessageSink& messageSink();
void setMessageSink(MessageSink* sink);  // nullptr restores the standard-error sink

// Shows a message through the sink in use and returns the user's answer.
MessageAnswer showMessage(std::string_view text, MessageButtons buttons = MessageButtons::Ok);

// Installs a sink for the life of the object and puts the previous one back afterwards.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink& sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* previous_;
};

}  // namespace hm
