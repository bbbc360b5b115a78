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
    CBdurationday = new QCheckBox("Run daily models", Ptimestep);
    CBdurationday->setObjectName("CBdurationday");
    CBdurationday->setGeometry(8, 8, 160, 18);
    CBdurationday->setChecked(true);
    CBduration1hr = new QCheckBox("Run 1 hour models", Ptimestep);
    CBduration1hr->setObjectName("CBduration1hr");
    CBduration1hr->setGeometry(8, 30, 160, 18);
    // The node editor's routing page reads the choice from the project.
    project_.setHourlyModels(CBduration1hr->isChecked());
    connect(CBduration1hr, &QCheckBox::toggled, &project_, &Project::setHourlyModels);

    auto* steps = new QButtonGroup(Ptimestep);
    RBdur1h = new QRadioButton(" 24 steps per day - recommended", Ptimestep);
    RBdur1h->setObjectName("RBdur1h");
    RBdur1h->setGeometry(8, 60, 220, 18);
    RBdur1h->setChecked(true);
    RBdurday = new QRadioButton("1 step each day", Ptimestep);
    RBdurday->setObjectName("RBdurday");
    RBdurday->setGeometry(8, 82, 220, 18);
    RBdurday->setEnabled(false);
    steps->addButton(RBdur1h);
    steps->addButton(RBdurday);

    CBhourout = new QCheckBox(Ptimestep);
    CBhourout->setObjectName("CBhourout");
    CBhourout->setGeometry(8, 116, 18, 18);
    hm::fe::makeLabel(Ptimestep, "Lhourout", "provide hourly output for year ", QRect(28, 116, 170, 18));
    Ehourdate = hm::fe::makeEdit(Ptimestep, "Ehourdate", "2022", QRect(200, 114, 60, 21));
    // textChanged also fires when the program sets the text, as opening a project does.
    hm::connectGuarded(Ehourdate, &QLineEdit::textChanged, this, [this] { EhourdateChange(); });
}

void MainWindow::EhourdateChange() {
    // Before a project is open there is no projectmeta.txt to write.
    if (project_.settingsPath().empty()) return;
    project_.setSettingsLines(11, {CBhourout->isChecked() ? bytes(Ehourdate->text()) : std::string("0")});
}

}  // namespace hm::fe
