// The main window's display units: the units panel with its stepping buttons, presets and
// Accept, and the applying of a project's unit choice.

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "frontend/gui/main/main_window.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/qt/handler_guard.h"

using hm::fe::qs;
using hm::fe::unitQuantities;

namespace {

// Row q starts at kRowTop + q * kRowPitch: row 0 at 24, row 3 at 24 + 3 * 21 = 87. The Scale box
// begins at 380 in the inner panel, so row 16 is the last that fits above it: its edit ends at 360
// - 2 + 19 = 377.
constexpr int kRowTop = 24;
constexpr int kRowPitch = 21;

}  // namespace

namespace hm::fe {

// Lays the panel out in two layers: captions, short names and factors on unitsPanel itself, and
// above them unitChoicePanel with the controls the user works with.
void MainWindow::buildUnitsPanel(QWidget* central) {
    unitsPanel = new QFrame(central);
    unitsPanel->setObjectName("Panelconver");
    unitsPanel->setFrameShape(QFrame::Panel);
    unitsPanel->setFrameShadow(QFrame::Raised);
    unitsPanel->setAutoFillBackground(true);
    unitsPanel->setGeometry(240, 0, 273, 440);
    unitsPanel->hide();

    // Under the inner panel and out of the user's sight: the heading, the short names and
    // the factor texts that the other windows read.
    auto* heading = new QLabel("Conversion       Display Units", unitsPanel);
    heading->setObjectName("Lconverhead");
    heading->setGeometry(96, 4, 170, 16);

    unitChoicePanel = new QFrame(unitsPanel);
    unitChoicePanel->setObjectName("Panel5");
    // A plain child widget lets its parent show through; the filled background is what conceals
    // the edits beneath.
    unitChoicePanel->setAutoFillBackground(true);
    unitChoicePanel->setGeometry(92, 2, 179, 436);

    // q is at once the row, the index into unitQuantities() and the index into the five widget
    // arrays, so showUnitTexts and stepUnit need only this one number.
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const hm::fe::UnitQuantity& uq = unitQuantities()[static_cast<std::size_t>(q)];
        const int y = kRowTop + q * kRowPitch;
        auto* label = new QLabel(qs(uq.caption), unitsPanel);
        label->setObjectName(qs(uq.label));
        // The captions end where the inner panel begins.
        label->setGeometry(1, y + 2, 91, 16);
        auto* shortEdit = new QLineEdit(qs(uq.initial.shortName), unitsPanel);
        shortEdit->setObjectName(qs(uq.shortEdit));
        shortEdit->setGeometry(156, y, 60, 19);
        auto* factorEdit = new QLineEdit(qs(uq.initial.factor), unitsPanel);
        factorEdit->setObjectName(qs(uq.factorEdit));
        factorEdit->setGeometry(96, y, 56, 19);
        // An explicit hide outlasts the showing of the panel. The edit still exists, so
        // showUnitTexts can write these two factors like the others.
        if (q == hm::fe::kCurrency || q == hm::fe::kCostPerVolume) factorEdit->hide();
        auto* longEdit = new QLineEdit(qs(uq.initial.longName), unitChoicePanel);
        longEdit->setObjectName(qs(uq.longEdit));
        longEdit->setGeometry(2, y - 2, 128, 19);
        auto* step = new QPushButton(">>", unitChoicePanel);
        step->setObjectName(qs(uq.button));
        step->setGeometry(134, y - 2, 30, 19);
        hm::connectGuarded(step, &QPushButton::clicked, this, [this, q] { stepUnit(q); });
        unitLabels[static_cast<std::size_t>(q)] = label;
        unitShortNameEdits[static_cast<std::size_t>(q)] = shortEdit;
        unitFactorEdits[static_cast<std::size_t>(q)] = factorEdit;
        unitLongNameEdits[static_cast<std::size_t>(q)] = longEdit;
        unitStepButtons[static_cast<std::size_t>(q)] = step;
    }
    // Widgets made later lie above their earlier siblings, so without this the edits created in
    // the loop would cover the inner panel.
    unitChoicePanel->raise();

    auto* scale = new QGroupBox("Scale", unitChoicePanel);
    scale->setObjectName("GBscale");
    scale->setGeometry(4, 380, 175, 48);
    smallUnitsButton = new QPushButton("Small", scale);
    smallUnitsButton->setObjectName("Button5");
    smallUnitsButton->setGeometry(6, 18, 52, 22);
    mediumUnitsButton = new QPushButton("Medium", scale);
    mediumUnitsButton->setObjectName("Button6");
    mediumUnitsButton->setGeometry(61, 18, 52, 22);
    largeUnitsButton = new QPushButton("Large", scale);
    largeUnitsButton->setObjectName("Button9");
    largeUnitsButton->setGeometry(116, 18, 52, 22);
    unitsCloseButton = new QPushButton("X", unitChoicePanel);
    unitsCloseButton->setObjectName("Bconverclose");
    unitsCloseButton->setGeometry(158, 1, 20, 19);
    acceptUnitsButton = new QPushButton("Accept", unitChoicePanel);
    acceptUnitsButton->setObjectName("Bacceptunits");
    acceptUnitsButton->setGeometry(4, 1, 70, 20);

    hm::connectGuarded(smallUnitsButton, &QPushButton::clicked, this, [this] { applySmallUnits(); });
    hm::connectGuarded(mediumUnitsButton, &QPushButton::clicked, this, [this] { applyMediumUnits(); });
    hm::connectGuarded(largeUnitsButton, &QPushButton::clicked, this, [this] { applyLargeUnits(); });
    hm::connectGuarded(unitsCloseButton, &QPushButton::clicked, this, [this] { closeUnitsPanel(); });
    hm::connectGuarded(acceptUnitsButton, &QPushButton::clicked, this, [this] { saveUnits(); });
    // The way back from the project to the edits: stepUnit and applyPreset write only to project_,
    // and new texts reach the screen through this signal.
    connect(&project_, &hm::fe::Project::unitTextsChanged, this, [this](int q) { showUnitTexts(q); });
}

// Hides the panel when it is visible; otherwise opens it only if hideMiddlePanels returns true, at
// its built place and size and on top of its siblings.
void MainWindow::toggleUnitsPanel() {
    if (unitsPanel->isVisible()) {
        unitsPanel->hide();
        return;
    }
    if (!hideMiddlePanels()) return;
    unitsPanel->setGeometry(240, 0, 273, 440);
    unitsPanel->show();
    unitsPanel->raise();
}

void MainWindow::closeUnitsPanel() { unitsPanel->hide(); }

// Expects a quantity from 0 to kUnitQuantityCount - 1, since it indexes the widget arrays
// directly.
void MainWindow::showUnitTexts(int quantity) {
    const auto q = static_cast<std::size_t>(quantity);
    const UnitTexts& texts = project_.unitTexts()[q];
    unitLongNameEdits[q]->setText(qs(texts.longName));
    unitShortNameEdits[q]->setText(qs(texts.shortName));
    unitFactorEdits[q]->setText(qs(texts.factor));
}

// Handles one press of a >> button. stepUnitIndex works out the new index from the present one and
// the number of steps, and also says whether the texts should follow.
void MainWindow::stepUnit(int quantity) {
    const auto q = static_cast<std::size_t>(quantity);
    const std::vector<UnitTexts>& steps = unitQuantities()[q].steps;
    StepResult r = stepUnitIndex(project_.unitIndexes()[q], static_cast<int>(steps.size()));
    project_.setUnitIndex(quantity, r.index);
    // The index is stored in either case, and before the texts, so whatever reacts to new texts
    // can already read it. Without writeTexts the old texts stay.
    if (r.writeTexts) project_.setUnitTexts(quantity, steps[static_cast<std::size_t>(r.index)]);
}

// Sets the quantities below kPresetQuantityCount; any from there on keep their present unit. The
// index is written along with the texts so that the next >> continues from the preset.
void MainWindow::applyPreset(UnitPreset preset) {
    for (int q = 0; q < kPresetQuantityCount; ++q) {
        project_.setUnitIndex(q, presetIndex(preset, q));
        project_.setUnitTexts(q, presetTexts(preset, q));
    }
}

void MainWindow::applySmallUnits() { applyPreset(UnitPreset::Small); }
void MainWindow::applyMediumUnits() { applyPreset(UnitPreset::Medium); }
void MainWindow::applyLargeUnits() { applyPreset(UnitPreset::Large); }

// Saves what project_ holds; text typed into the edits is not gathered here.
void MainWindow::saveUnits() { project_.saveUnitChoices(); }

}  // namespace hm::fe
