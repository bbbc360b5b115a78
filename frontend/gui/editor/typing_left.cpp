// Leaving a node with typing not applied: the question, and the applies it presses.

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/core/leaving_question.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/shown_controls.h"
#include "platform/core/messages.h"

namespace hm::fe {

void EditorContext::declareApply(QWidget& page, QAbstractButton& apply) { applies_.emplace_back(&page, &apply); }

bool EditorContext::applyTypingLeft(const TypingLeft& typing) {
    if (!typing.page || !typing.apply) return false;
    lastApplyPage_ = nullptr;
    lastApplyWent_ = false;
    // Pressed as the user presses it: a page hidden behind another applies what it holds.
    typing.apply->click();
    return lastApplyPage_ == typing.page && lastApplyWent_;
}

void EditorContext::dropTypingLeft() {
    if (shownControls_)
        if (const std::optional<ShownControls::States> shown = shownControls_->shown()) shownControls_->setStates(*shown);
    if (distributionEditor) distributionEditor->reset();
}

bool EditorContext::leaveNode() {
    const std::vector<TypingLeft> left = typingNotApplied();
    if (left.empty()) {
        nodeLeft_ = true;
        return true;
    }
    // By file, the node's own first.
    std::vector<LeftOnFile> files{{boxFileName(BoxFile::Node), {}, {}}};
    const auto fileOf = [&files](const std::string& name) -> LeftOnFile& {
        const auto at = std::find_if(files.begin(), files.end(), [&name](const LeftOnFile& f) { return f.file == name; });
        return at != files.end() ? *at : files.emplace_back(LeftOnFile{name, {}, {}});
    };
    for (const TypingLeft& t : left) {
        for (const LeftControl& c : t.boxes) fileOf(c.file).boxes.push_back(c.name);
        for (const LeftControl& c : t.choices) fileOf(c.file).choices.push_back(c.name);
    }
    const hm::MessageAnswer answer =
        hm::showMessage(TypingLeftQuestion(files, "on the node"), hm::MessageButtons::YesNoCancel);
    if (answer == hm::MessageAnswer::No) {
        dropTypingLeft();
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
