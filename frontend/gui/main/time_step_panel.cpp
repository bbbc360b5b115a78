// The main window's time-step panel: daily or hourly models (projectmeta.txt lines 8 and
// 9) and the year of hourly output (line 11). Opening a project sets its controls; the
// year edit's change handler writes line 11 and saves projectmeta.txt.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/main/main_window.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

void MainWindow::buildTimeStepPanel() {
    dailyModelsCheck = new QCheckBox("Run daily models", timeStepPanel);
    dailyModelsCheck->setObjectName("CBdurationday");
    dailyModelsCheck->setGeometry(8, 8, 160, 18);
    dailyModelsCheck->setChecked(true);
    hourlyModelsCheck = new QCheckBox("Run 1 hour models", timeStepPanel);
    hourlyModelsCheck->setObjectName("CBduration1hr");
    hourlyModelsCheck->setGeometry(8, 30, 160, 18);
    // The node editor's routing page reads the choice from the project.
    project_.setHourlyModels(hourlyModelsCheck->isChecked());
    connect(hourlyModelsCheck, &QCheckBox::toggled, &project_, &Project::setHourlyModels);

    auto* steps = new QButtonGroup(timeStepPanel);
    hourlyStepsRadio = new QRadioButton(" 24 steps per day - recommended", timeStepPanel);
    hourlyStepsRadio->setObjectName("RBdur1h");
    hourlyStepsRadio->setGeometry(8, 60, 220, 18);
    hourlyStepsRadio->setChecked(true);
    dailyStepRadio = new QRadioButton("1 step each day", timeStepPanel);
    dailyStepRadio->setObjectName("RBdurday");
    dailyStepRadio->setGeometry(8, 82, 220, 18);
    dailyStepRadio->setEnabled(false);
    steps->addButton(hourlyStepsRadio);
    steps->addButton(dailyStepRadio);

    hourlyOutputCheck = new QCheckBox(timeStepPanel);
    hourlyOutputCheck->setObjectName("CBhourout");
    hourlyOutputCheck->setGeometry(8, 116, 18, 18);
    hm::fe::makeLabel(timeStepPanel, "Lhourout", "provide hourly output for year ", QRect(28, 116, 170, 18));
    hourlyOutputYearEdit = hm::fe::makeEdit(timeStepPanel, "Ehourdate", "2022", QRect(200, 114, 60, 21));
    // textChanged also fires when the program sets the text, as opening a project does.
    hm::connectGuarded(hourlyOutputYearEdit, &QLineEdit::textChanged, this, [this] { saveHourlyOutputYear(); });
}

void MainWindow::saveHourlyOutputYear() {
    // Before a project is open there is no projectmeta.txt to write.
    if (project_.settingsPath().empty()) return;
    project_.setSettingsLines(11,
                              {hourlyOutputCheck->isChecked() ? bytes(hourlyOutputYearEdit->text()) : std::string("0")});
}

}  // namespace hm::fe
