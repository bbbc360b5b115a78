#include "frontend/gui/main/project_info_panel.h"

#include <QLineEdit>
#include <QPushButton>

#include <map>

#include "frontend/core/evaporation_file.h"
#include "frontend/core/leaving_question.h"
#include "frontend/gui/main/form_controls.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/project_files.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

ProjectInfoPanel::ProjectInfoPanel(QWidget* parent, Project& project) : QFrame(parent), project_(project) {
    setObjectName("Ppbd");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(240, 0, 257, 225);
    hide();
    makeLabel(this, "Lpbdhead", "Project Information", QRect(8, 6, 180, 18));
    closeButton = makeButton(this, "PIhide", "X", QRect(230, 4, 22, 20));
    makeLabel(this, "Lpbdname", "Name of Project", QRect(8, 30, 240, 16));
    nameEdit = makeEdit(this, "Epbdname", "Hollowmere", QRect(8, 46, 240, 21));
    description1Edit = makeEdit(this, "Epbd1", "Line 1", QRect(8, 72, 240, 21));
    description2Edit = makeEdit(this, "Epbd2", "Line 2", QRect(8, 98, 240, 21));
    makeLabel(this, "Lpbdrf", "Set rainfall gauge", QRect(8, 126, 110, 16));
    rainFileEdit = makeEdit(this, "Epbdrf", "adel.rai", QRect(120, 124, 128, 21));
    makeLabel(this, "Lpbdevp", "Set Evaporation", QRect(8, 152, 110, 16));
    evapFileEdit = makeEdit(this, "Epbdevp", "adel.evp", QRect(120, 150, 128, 21));
    acceptButton = makeButton(this, "Bpbdaccept", "Accept Changes", QRect(8, 190, 110, 25));
    hm::connectGuarded(acceptButton, &QPushButton::clicked, this, [this] { acceptChanges(); });
    hm::connectGuarded(closeButton, &QPushButton::clicked, this, [this] { hidePanel(); });
    hm::connectGuarded(&project_, &Project::opened, this,
                       [this] { showProject(project_.folder(), project_.settings()); });
    // With no project chosen (a choice refused on opening) the panel shows the open project.
    hm::connectGuarded(&project_, &Project::chosen, this, [this] {
        if (project_.chosenFolder().empty()) showProject(project_.folder(), project_.settings());
        else showProject(project_.chosenFolder(), project_.chosenSettings());
    });
}

// The rectangle repeats the constructor's, so the two must be changed together. Raising matters
// because sibling widgets may overlap the panel.
void ProjectInfoPanel::showInFront() {
    setGeometry(240, 0, 257, 225);
    show();
    raise();
}

// The position in this array is the line number: it indexes the settings, the recorded texts and
// the captions, and becomes the key of a changed line. Reordering it would save a text under
// another line.
std::array<QLineEdit*, 5> ProjectInfoPanel::edits() const {
    return {nameEdit, description1Edit, description2Edit, rainFileEdit, evapFileEdit};
}

// Overwrites the edits without asking, so typing has to be settled before a project is opened or
// chosen.
void ProjectInfoPanel::showProject(const std::string& folder, const hm::TextLines& settings) {
    shownFolder_ = folder;
    const std::array<QLineEdit*, 5> shown = edits();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Settings with fewer than five lines give empty texts, which also clears what an earlier
        // project left in the edit.
        shownTexts_[i] = i < settings.size() ? qs(settings.at(i)) : QString();
        shown[i]->setText(shownTexts_[i]);
    }
}

void ProjectInfoPanel::showDefaultStationFiles(const std::string& rain, const std::string& evap) {
    // While the panel shows a project chosen in the list, the open project's stations are
    // not that project's: they would be written into it.
    if (!project_.isOpen() || !sameProjectFolder(shownFolder_, project_.folder())) return;
    // The recorded texts are deliberately not renewed here: a name that differs from the recorded
    // one counts as changed, so accepting saves it and leaving asks about it.
    rainFileEdit->setText(qs(rain));
    evapFileEdit->setText(qs(evap));
}

bool ProjectInfoPanel::acceptChanges() {
    if (shownFolder_.empty()) {
        hm::showMessage("No project is open - the project information is not saved");
        return false;
    }
    const std::array<QLineEdit*, 5> shown = edits();
    // Keyed by line number: with just the second description altered, the map holds the single key
    // 2. Both file checks below look in this map, so an unchanged file name is not checked again.
    std::map<std::size_t, std::string> changed;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->text() != shownTexts_[i]) changed[i] = bytes(shown[i]->text());
    // A rain file typed that the run would not find is refused, as the calibration page
    // refuses an observed file it does not find; nothing is saved.
    if (const auto rain = changed.find(hm::projectmeta::kDefaultRainFileLine); rain != changed.end())
        if (const std::optional<std::string> refused = RainFileNotFound(shownFolder_, project_.folders().rain, rain->second)) {
            hm::showMessage(*refused);
            return false;
        }
    // A station file typed as the evaporation file is refused, and nothing is saved.
    if (const auto evap = changed.find(hm::projectmeta::kDefaultEvapFileLine); evap != changed.end())
        if (const std::optional<std::string> refused =
                StationFileAsEvaporation(shownFolder_, project_.folders().rain, evap->second)) {
            hm::showMessage(*refused);
            return false;
        }
    // On failure the recorded texts stay as they were, so the typing still counts as changed and
    // can be accepted again.
    if (!project_.setInformationLines(shownFolder_, changed)) return false;
    // Without this, the next leaving would ask about lines already saved.
    for (const auto& [line, text] : changed) shownTexts_[line] = shown[line]->text();
    hide();
    return true;
}

bool ProjectInfoPanel::settleTyping() {
    // Each edit's caption, as the form shows it.
    static const char* const captions[] = {"Name of Project", "Description line 1", "Description line 2",
                                           "Set rainfall gauge", "Set Evaporation"};
    const std::array<QLineEdit*, 5> shown = edits();
    LeftOnFile left{"projectmeta.txt", {}, {}};
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->text() != shownTexts_[i]) left.boxes.emplace_back(captions[i]);
    // With no project shown there is nowhere to save to, so leaving goes ahead without a question
    // and the typed text stays in the edits.
    if (left.boxes.empty() || shownFolder_.empty()) return true;
    const hm::MessageAnswer answer =
        hm::showMessage(TypingLeftQuestion({left}, "on Project Information"), hm::MessageButtons::YesNoCancel);
    if (answer == hm::MessageAnswer::Yes) {
        // A successful accept has already hidden the panel; after a refusal it is brought back to
        // the front with the typing intact.
        if (acceptChanges()) return true;
        showInFront();
        return false;
    }
    if (answer == hm::MessageAnswer::No) {
        // This also drops file names filled in by showDefaultStationFiles, since they were not
        // recorded.
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->setText(shownTexts_[i]);
        return true;
    }
    showInFront();
    return false;
}

void ProjectInfoPanel::hidePanel() {
    if (settleTyping()) hide();
}

}  // namespace hm::fe
