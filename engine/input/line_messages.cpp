/*
 * Gathers a line's messages by kind and shows them together. Live LineMessages objects form a
 * per-thread stack linked through outer_, so they must end in the reverse order of their creation.
 */
#include "engine/input/line_messages.h"

#include <utility>

#include "platform/core/line_names.h"
#include "platform/core/messages.h"

namespace hm::engine {
namespace {

thread_local LineMessages* innermost = nullptr;

}  // namespace

LineMessages::LineMessages(std::string fileName, std::size_t line)
    : fileName_(std::move(fileName)), line_(line), outer_(innermost) {
    innermost = this;
}

LineMessages::~LineMessages() {
    // Unlinked before showing, so that a message given meanwhile does not land in the object being
    // destroyed.
    innermost = outer_;
    try {
        show();
    } catch (...) {
        // A message sink that fails while a reading unwinds must not end the program.
    }
}

void LineMessages::show() {
    std::vector<Gathered> gathered;
    // Emptied first, so a later show, or the destructor's, repeats nothing.
    gathered.swap(gathered_);
    const std::string lead = hm::FileLine(fileName_, line_) + ": ";
    for (const Gathered& g : gathered) {
        std::string text = lead + g.Text;
        if (g.More > 0) text += " (and " + std::to_string(g.More) + " more on this line)";
        hm::showMessage(text);
    }
}

void LineMessage(std::string_view kind, std::string text) {
    if (!innermost) {
        hm::showMessage(text);
        return;
    }
    for (LineMessages::Gathered& g : innermost->gathered_)
        if (g.Kind == kind) {
            // Only the count grows; this text is dropped. Three of a kind show the first and "and
            // 2 more".
            ++g.More;
            return;
        }
    innermost->gathered_.push_back({std::string(kind), std::move(text), 0});
}

void ShowLineMessagesNow() {
    if (innermost) innermost->show();
}

bool GatheringLineMessages() { return innermost != nullptr; }

}  // namespace hm::engine
