// Leaving a node with typing not applied: the question, and the applies it presses.

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/shown_controls.h"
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

// The controls left on one file.
struct FileLeft {
    std::string file;
    std::vector<std::string> boxes, choices;
};

// "<file>: "A" and "B" are typed and not applied" for each file, "; " between them, then
// " - Yes applies them, No drops them, Cancel stays on the node"; a choice changed "is
// changed", both on one file "<typed> and <changed>, not applied".
std::string typingLeftQuestion(const std::vector<FileLeft>& files) {
    const auto part = [](const std::vector<std::string>& names, const char* done) {
        return names.empty() ? std::string() : quotedList(names) + (names.size() == 1 ? " is " : " are ") + done;
    };
    std::string out;
    std::size_t count = 0;
    for (const FileLeft& f : files) {
        const std::string typed = part(f.boxes, "typed"), changed = part(f.choices, "changed");
        const std::string left = typed.empty() ? changed + " and not applied"
                                 : changed.empty() ? typed + " and not applied"
                                                   : typed + " and " + changed + ", not applied";
        out += (out.empty() ? "" : "; ") + f.file + ": " + left;
        count += f.boxes.size() + f.choices.size();
    }
    const bool one = count == 1;
    return out + " - Yes applies " + (one ? "it" : "them") + ", No drops " + (one ? "it" : "them") +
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
    std::vector<FileLeft> files{{boxFileName(BoxFile::Node), {}, {}}};
    const auto fileOf = [&files](const std::string& name) -> FileLeft& {
        const auto at = std::find_if(files.begin(), files.end(), [&name](const FileLeft& f) { return f.file == name; });
        return at != files.end() ? *at : files.emplace_back(FileLeft{name, {}, {}});
    };
    for (const TypingLeft& t : left) {
        for (const LeftControl& c : t.boxes) fileOf(c.file).boxes.push_back(c.name);
        for (const LeftControl& c : t.choices) fileOf(c.file).choices.push_back(c.name);
    }
    std::erase_if(files, [](const FileLeft& f) { return f.boxes.empty() && f.choices.empty(); });
    const hm::MessageAnswer answer = hm::showMessage(typingLeftQuestion(files), hm::MessageButtons::YesNoCancel);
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
