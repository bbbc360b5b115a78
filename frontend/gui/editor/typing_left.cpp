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

// "<file>: "A" and "B" are typed and not applied - Yes applies them, No drops them, Cancel
// stays on the node".
std::string typingLeftQuestion(const std::string& file, const std::vector<std::string>& boxes) {
    std::string named;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0) named += i + 1 == boxes.size() ? " and " : ", ";
        named += "\"" + boxes[i] + "\"";
    }
    const bool one = boxes.size() == 1;
    return file + ": " + named + (one ? " is" : " are") + " typed and not applied - Yes applies " +
           (one ? "it" : "them") + ", No drops " + (one ? "it" : "them") + ", Cancel stays on the node";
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
    std::vector<std::string> boxes;
    for (const TypingLeft& t : left) boxes.insert(boxes.end(), t.boxes.begin(), t.boxes.end());
    const std::string file = std::filesystem::path(nodeFilePath).filename().string();
    const hm::MessageAnswer answer = hm::showMessage(typingLeftQuestion(file, boxes), hm::MessageButtons::YesNoCancel);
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
