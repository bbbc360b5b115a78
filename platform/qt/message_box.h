#pragma once
// The Qt half of the message interface: a modal message box.

#include "platform/core/messages.h"

namespace hm {

// Shows each message in a modal box captioned with the application's title.
class QtMessageSink : public MessageSink {
public:
    MessageAnswer show(std::string_view text, MessageButtons buttons) override;
};

}  // namespace hm
