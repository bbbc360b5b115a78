#pragma once
// The Qt half of the message interface: a modal message box.

#include "platform/core/messages.h"

namespace hm {

// Shows each message in a modal box captioned with the application's title, in front of the
// window that raised it: its parent is the modal window in front, else the active window,
// else the window holding the focus; while a window that stays on top is shown, the box
// stays on top too.
class QtMessageSink : public MessageSink {
public:
    MessageAnswer show(std::string_view text, MessageButtons buttons) override;
};

}  // namespace hm
