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

constexpr int kRowTop = 24;
constexpr int kRowPitch = 21;

}  // namespace

namespace hm::fe {

void MainWindow::buildUnitsPanel(QWidget* central) {
    Panelconver = new QFrame(central);
    Panelconver->setObjectName("Panelconver");
    Panelconver->setFrameShape(QFrame::Panel);
    Panelconver->setFrameShadow(QFrame::Raised);
    Panelconver->setAutoFillBackground(true);
    Panelconver->setGeometry(240, 0, 273, 440);
    Panelconver->hide();

    // Under the inner panel and out of the user's sight: the heading, the short names and
    // the factor texts that the other windows read.
    auto* heading = new QLabel("Conversion       Display Units", Panelconver);
    heading->setObjectName("Lconverhead");
    heading->setGeometry(96, 4, 170, 16);

    Panel5 = new QFrame(Panelconver);
    Panel5->setObjectName("Panel5");
    Panel5->setAutoFillBackground(true);
    Panel5->setGeometry(92, 2, 179, 436);

    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const hm::fe::UnitQuantity& uq = unitQuantities()[static_cast<std::size_t>(q)];
        const int y = kRowTop + q * kRowPitch;
        auto* label = new QLabel(qs(uq.caption), Panelconver);
        label->setObjectName(qs(uq.label));
        // The captions end where the inner panel begins.
        label->setGeometry(1, y + 2, 91, 16);
        auto* shortEdit = new QLineEdit(qs(uq.initial.shortName), Panelconver);
        shortEdit->setObjectName(qs(uq.shortEdit));
        shortEdit->setGeometry(156, y, 60, 19);
        auto* factorEdit = new QLineEdit(qs(uq.initial.factor), Panelconver);
        factorEdit->setObjectName(qs(uq.factorEdit));
        factorEdit->setGeometry(96, y, 56, 19);
        if (q == hm::fe::kCurrency || q == hm::fe::kCostPerVolume) factorEdit->hide();
        auto* longEdit = new QLineEdit(qs(uq.initial.longName), Panel5);
        longEdit->setObjectName(qs(uq.longEdit));
        longEdit->setGeometry(2, y - 2, 128, 19);
        auto* step = new QPushButton(">>", Panel5);
        step->setObjectName(qs(uq.button));
        step->setGeometry(134, y - 2, 30, 19);
        hm::connectGuarded(step, &QPushButton::clicked, this, [this, q] { stepUnit(q); });
        UnitLabels[static_cast<std::size_t>(q)] = label;
        UnitShortNames[static_cast<std::size_t>(q)] = shortEdit;
        UnitFactorTexts[static_cast<std::size_t>(q)] = factorEdit;
        UnitLongNames[static_cast<std::size_t>(q)] = longEdit;
        UnitButtons[static_cast<std::size_t>(q)] = step;
    }
    Panel5->raise();

    auto* scale = new QGroupBox("Scale", Panel5);
    scale->setObjectName("GBscale");
    scale->setGeometry(4, 380, 175, 48);
    Button5 = new QPushButton("Small", scale);
    Button5->setObjectName("Button5");
    Button5->setGeometry(6, 18, 52, 22);
    Button6 = new QPushButton("Medium", scale);
    Button6->setObjectName("Button6");
    Button6->setGeometry(61, 18, 52, 22);
    Button9 = new QPushButton("Large", scale);
    Button9->setObjectName("Button9");
    Button9->setGeometry(116, 18, 52, 22);
    Bconverclose = new QPushButton("X", Panel5);
    Bconverclose->setObjectName("Bconverclose");
    Bconverclose->setGeometry(158, 1, 20, 19);
    Bacceptunits = new QPushButton("Accept", Panel5);
    Bacceptunits->setObjectName("Bacceptunits");
    Bacceptunits->setGeometry(4, 1, 70, 20);

    hm::connectGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    hm::connectGuarded(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    hm::connectGuarded(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    hm::connectGuarded(Bconverclose, &QPushButton::clicked, this, [this] { BconvercloseClick(); });
    hm::connectGuarded(Bacceptunits, &QPushButton::clicked, this, [this] { BacceptunitsClick(); });
    connect(&project_, &hm::fe::Project::unitTextsChanged, this, [this](int q) { showUnitTexts(q); });
}

void MainWindow::ChangeUnits1Click() {
    if (Panelconver->isVisible()) {
        Panelconver->hide();
        return;
    }
    hideMiddlePanels();
    Panelconver->setGeometry(240, 0, 273, 440);
    Panelconver->show();
    Panelconver->raise();
}

void MainWindow::BconvercloseClick() { Panelconver->hide(); }

void MainWindow::showUnitTexts(int quantity) {
    const auto q = static_cast<std::size_t>(quantity);
    const UnitTexts& texts = project_.unitTexts()[q];
    UnitLongNames[q]->setText(qs(texts.longName));
    UnitShortNames[q]->setText(qs(texts.shortName));
    UnitFactorTexts[q]->setText(qs(texts.factor));
}

void MainWindow::stepUnit(int quantity) {
    const auto q = static_cast<std::size_t>(quantity);
    const std::vector<UnitTexts>& steps = unitQuantities()[q].steps;
    StepResult r = stepUnitIndex(project_.unitIndexes()[q], static_cast<int>(steps.size()));
    project_.setUnitIndex(quantity, r.index);
    if (r.writeTexts) project_.setUnitTexts(quantity, steps[static_cast<std::size_t>(r.index)]);
}

void MainWindow::applyPreset(UnitPreset preset) {
    for (int q = 0; q < kPresetQuantityCount; ++q) {
        project_.setUnitIndex(q, presetIndex(preset, q));
        project_.setUnitTexts(q, presetTexts(preset, q));
    }
}

void MainWindow::Button5Click() { applyPreset(UnitPreset::Small); }
void MainWindow::Button6Click() { applyPreset(UnitPreset::Medium); }
void MainWindow::Button9Click() { applyPreset(UnitPreset::Large); }

void MainWindow::BacceptunitsClick() { project_.saveUnitChoices(); }

}  // namespace hm::fe
