// Leaving a node with typing not applied: the question, and the applies it presses.

#include <QAbstractButton>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/gui/editor/editor_context.h"
#include "platform/core/messages.h"

namespace hm::fe {

namespace {

// "A", "B" and "C", each in quotes.
std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += "\"" + names[i] + "\"";
    }
    return out;
}

// "<file>: "A" and "B" are typed and not applied - Yes applies them, No drops them, Cancel
// stays on the node"; a choice changed "is changed", both "<typed> and <changed>, not applied".
std::string typingLeftQuestion(const std::string& file, const std::vector<std::string>& boxes,
                               const std::vector<std::string>& choices) {
    const auto part = [](const std::vector<std::string>& names, const char* done) {
        return names.empty() ? std::string() : quotedList(names) + (names.size() == 1 ? " is " : " are ") + done;
    };
    const std::string typed = part(boxes, "typed"), changed = part(choices, "changed");
    const std::string left = typed.empty() ? changed + " and not applied"
                             : changed.empty() ? typed + " and not applied"
                                               : typed + " and " + changed + ", not applied";
    const bool one = boxes.size() + choices.size() == 1;
    return file + ": " + left + " - Yes applies " + (one ? "it" : "them") + ", No drops " + (one ? "it" : "them") +
           ", Cancel stays on the node";
}

}  // namespace

void EditorContext::declareApply(QWidget& page, QAbstractButton& apply) { applies_.emplace_back(&page, &apply); }

bool EditorContext::applyTypingLeft(const TypingLeft& typing) {
    if (!typing.page || !typing.apply) return false;
    lastApplyPage_ = nullptr;
    lastApplyWent_ = false;
    // Pressed as the user presses it: a page hidden behind another applies what it holds.
    typing.apply->click();
    return lastApplyPage_ == typing.page && lastApplyWent_;
}

bool EditorContext::leaveNode() {
    const std::vector<TypingLeft> left = typingNotApplied();
    if (left.empty()) {
        nodeLeft_ = true;
        return true;
    }
    std::vector<std::string> boxes, choices;
    for (const TypingLeft& t : left) {
        boxes.insert(boxes.end(), t.boxes.begin(), t.boxes.end());
        choices.insert(choices.end(), t.choices.begin(), t.choices.end());
    }
    const std::string file = std::filesystem::path(nodeFilePath).filename().string();
    const hm::MessageAnswer answer =
        hm::showMessage(typingLeftQuestion(file, boxes, choices), hm::MessageButtons::YesNoCancel);
    if (answer == hm::MessageAnswer::No) {
        nodeLeft_ = true;
        return true;
    }
    if (answer == hm::MessageAnswer::Yes) {
        for (const TypingLeft& t : left) {
            if (applyTypingLeft(t)) continue;
            // Refused (the apply has said why): the user stays on the node, on that page.
            showWindow();
            if (t.page && !t.page->isVisible()) {
                // The page in front, within the panel that holds it where it lies in one.
                QWidget* panel = t.page;
                while (panel->parentWidget() && panel->parentWidget() != pageHost()) panel = panel->parentWidget();
                HideAllPanels();
                for (QWidget* w = t.page; w; w = w == panel ? nullptr : w->parentWidget()) w->show();
                panel->raise();
                sizeToPanel(*panel);
            }
            return false;
        }
        nodeLeft_ = true;
        return true;
    }
    showWindow();
    return false;
}

}  // namespace hm::fe
