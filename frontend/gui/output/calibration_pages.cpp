#include "frontend/gui/output/calibration_pages.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <filesystem>

#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/run_control.h"
#include "frontend/gui/output/run_settings.h"
#include "frontend/gui/output/single_run.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

template <typename W>
W* named(QWidget* parent, const char* name, const QRect& geometry, W* w) {
    w->setParent(parent);
    if (*name) w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

QSpinBox* stepper(QWidget* parent, const char* name, int maximum, const QRect& g) {
    auto* s = named(parent, name, g, new QSpinBox());
    s->setRange(1, maximum);
    s->setValue(1);
    return s;
}

}  // namespace

CalibrationPages::CalibrationPages(RunControl& runControl, Project& project, QWidget& calibPage, QWidget& autoPage)
    : QObject(&runControl), runControl_(runControl), project_(project) {
    QWidget* c = &calibPage;
    BBcalibparam = named(c, "BBcalibparam", QRect(4, 0, 176, 20), new QPushButton("Choose parameters to Vary"));
    auto* lists = new QButtonGroup(c);
    for (int n = 0; n < 4; ++n) {
        auto* b = named(c, ("RBdef" + std::to_string(n + 1)).c_str(), QRect(184 + 56 * n, 2, 56, 18),
                        new QRadioButton(QString("Set%1").arg(n + 1)));
        lists->addButton(b);
        RBdef[static_cast<std::size_t>(n)] = b;
    }
    RBdef[0]->setChecked(true);
    BitBtn7 = named(c, "BitBtn7", QRect(408, 0, 70, 20), new QPushButton("Clear All"));
    BitBtn7->setToolTip("Clears the list for the set selected");
    BBscclose = named(c, "BBscclose", QRect(480, 0, 18, 18), new QPushButton("X"));

    named(c, "", QRect(8, 24, 70, 16), new QLabel("Choose Set"));
    Eindex = stepper(c, "Eindex", kCalibrationSets, QRect(8, 42, 60, 22));
    named(c, "", QRect(80, 24, 130, 16), new QLabel("Choose Parameter"));
    Eparam = stepper(c, "Eparam", kCalibrationParameters, QRect(80, 42, 60, 22));
    Ldescribe = named(c, "Ldescribe", QRect(150, 44, 180, 18), new QLabel("none"));
    Lmodel = named(c, "Lmodel", QRect(336, 44, 140, 18), new QLabel("model"));
    named(c, "", QRect(8, 66, 50, 16), new QLabel("Value"));
    Ecurrentval = named(c, "Ecurrentval", QRect(8, 82, 80, 20), new QLineEdit("0"));
    named(c, "", QRect(96, 66, 150, 16), new QLabel("Min value of parameter"));
    Eminval = named(c, "Eminval", QRect(96, 82, 80, 20), new QLineEdit("0"));
    named(c, "", QRect(250, 66, 150, 16), new QLabel("Max value of parameter"));
    Emaxval = named(c, "Emaxval", QRect(250, 82, 80, 20), new QLineEdit("1"));
    BBaddtolist = named(c, "BBaddtolist", QRect(404, 80, 90, 22), new QPushButton("Add to List"));

    SGcaldata = named(c, "SGcaldata", QRect(4, 108, 490, 120), new hm::StringGrid());
    SGcaldata->setColCount(6);
    SGcaldata->setRowCount(kCalibrationListRows);
    SGcaldata->setFixedCols(1);
    const int widths[] = {150, 40, 40, 65, 65, 65};
    for (int k = 0; k < 6; ++k) SGcaldata->setColWidth(k, widths[k]);
    BBsavecal = named(c, "BBsavecal", QRect(330, 232, 160, 22), new QPushButton("Save Calibration default"));
    // The white cover lies over the chooser band until a list is loaded.
    if (runControl_.Pcalhide) runControl_.Pcalhide->raise();

    QWidget* a = &autoPage;
    auto* title = named(a, "Label102", QRect(8, 8, 460, 18),
                        new QLabel("Calibration Routines providing functions for automatic calibration"));
    title->setStyleSheet("color: blue;");
    auto* programs = new QButtonGroup(a);
    RBgenetic = named(a, "RBgenetic", QRect(16, 36, 200, 18), new QRadioButton("Genetic Algorithm"));
    RBtabsearch = named(a, "RBtabsearch", QRect(16, 58, 200, 18), new QRadioButton("Tabular Search"));
    RBnlfit = named(a, "RBnlfit", QRect(16, 80, 200, 18), new QRadioButton("NLFit"));
    RBfilecal = named(a, "RBfilecal", QRect(16, 102, 220, 18), new QRadioButton("Run file calibration routine"));
    for (QRadioButton* b : {RBgenetic, RBtabsearch, RBnlfit, RBfilecal}) programs->addButton(b);
    RBgenetic->setChecked(true);
    RBnlfit->hide();
    RBfilecal->hide();
    Bcalibration = named(a, "Bcalibration", QRect(16, 130, 160, 24), new QPushButton("Commence Calibration"));
    BBacclose = named(a, "BBacclose", QRect(480, 0, 18, 18), new QPushButton("X"));

    hm::connectGuarded(Eindex, &QSpinBox::valueChanged, this, [this] { EindexChange(); });
    hm::connectGuarded(Eparam, &QSpinBox::valueChanged, this, [this] { EindexChange(); });
    hm::connectGuarded(BBaddtolist, &QPushButton::clicked, this, [this] { BBaddtolistClick(); });
    hm::connectGuarded(BBcalibparam, &QPushButton::clicked, this, [this] { BBcalibparamClick(); });
    hm::connectGuarded(BBsavecal, &QPushButton::clicked, this, [this] { BBsavecalClick(); });
    hm::connectGuarded(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    hm::connectGuarded(Bcalibration, &QPushButton::clicked, this, [this] { BcalibrationClick(); });
    for (QPushButton* close : {BBscclose, BBacclose})
        hm::connectGuarded(close, &QPushButton::clicked, this, [this] { runControl_.PCcalibration->hide(); });
}

int CalibrationPages::selectedList() const {
    for (std::size_t n = 0; n < RBdef.size(); ++n)
        if (RBdef[n]->isChecked()) return static_cast<int>(n) + 1;
    return 1;
}

void CalibrationPages::EindexChange() {
    const ParameterChoice c = ChooseParameter(catchSets, Eindex->value(), Eparam->value());
    if (c.description) Ldescribe->setText(qs(*c.description));
    if (c.model) Lmodel->setText(qs(*c.model));
    Ecurrentval->setText(qs(c.current));
    Emaxval->setText(qs(c.maximum));
    Eminval->setText(qs(c.minimum));
}

void CalibrationPages::BBaddtolistClick() {
    const int set = Eindex->value(), parameter = Eparam->value();
    if (set < 1 || set > kCalibrationSets || parameter < 1 || parameter > kCalibrationParameters) return;
    if (SGcaldataTag >= kCalibrationListRows) {
        showMessage("The list holds " + std::to_string(kCalibrationListRows) + " parameters - nothing added");
        return;
    }
    const int r = SGcaldataTag;
    SGcaldata->setCell(0, r, Ldescribe->text());
    SGcaldata->setCell(1, r, QString::number(set));
    SGcaldata->setCell(2, r, QString::number(parameter));
    SGcaldata->setCell(3, r, Ecurrentval->text());
    SGcaldata->setCell(4, r, Eminval->text());
    SGcaldata->setCell(5, r, Emaxval->text());
    SGcaldataTag = r + 1;
}

std::vector<CalibrationEntry> CalibrationPages::entries() const {
    std::vector<CalibrationEntry> out;
    for (int r = 0; r < SGcaldataTag; ++r)
        out.push_back({SGcaldata->cellText(0, r), SGcaldata->cellText(1, r), SGcaldata->cellText(2, r),
                       SGcaldata->cellText(3, r), SGcaldata->cellText(4, r), SGcaldata->cellText(5, r)});
    return out;
}

void CalibrationPages::BitBtn7Click() {
    for (int r = 0; r < SGcaldataTag; ++r)
        for (int k = 0; k < SGcaldata->colCount(); ++k) SGcaldata->setCell(k, r, " ");
    SGcaldataTag = 0;
}

void CalibrationPages::BBcalibparamClick() {
    if (!project_.isOpen()) return;
    if (runControl_.Pcalhide) runControl_.Pcalhide->hide();
    BitBtn7Click();
    const std::filesystem::path folder(hm::toSlashes(project_.folder()));
    hm::TextLines list;
    if (list.load(folder / CalibrationListName(selectedList()))) {
        const std::vector<CalibrationEntry> read = ReadCalibrationList(list);
        for (std::size_t r = 0; r < read.size(); ++r) {
            const CalibrationEntry& e = read[r];
            const int row = static_cast<int>(r);
            const std::string* cells[] = {&e.description, &e.set, &e.parameter, &e.current, &e.minimum, &e.maximum};
            for (int k = 0; k < 6; ++k) SGcaldata->setCellText(k, row, *cells[k]);
        }
        SGcaldataTag = static_cast<int>(read.size());
    }
    hm::TextLines catchLines;
    if (!catchLines.load(folder / "catch.txt")) {
        showMessage("Cant open - " + (folder / "catch.txt").string());
        return;
    }
    LoadCatchSetTable(catchLines, catchSets);
}

void CalibrationPages::BBsavecalClick() {
    if (!project_.isOpen()) return;
    std::string problem;
    const std::optional<hm::TextLines> lines = CalibrationListLines(entries(), problem);
    if (!lines) {
        showMessage(problem);
        return;
    }
    const std::filesystem::path path =
        std::filesystem::path(hm::toSlashes(project_.folder())) / CalibrationListName(selectedList());
    if (!lines->save(path)) {
        showMessage("Cant save - " + path.string());
        return;
    }
    if (runControl_.Pcalhide) runControl_.Pcalhide->show();
}

void CalibrationPages::BcalibrationClick() {
    if (!project_.isOpen()) return;
    const std::filesystem::path program(hm::toSlashes(project_.folders().program));
    auto markCalibration = [this] { return project_.setSettingsLines(kRunModeLine, {"1"}); };
    if (RBfilecal->isChecked()) {
        if (!markCalibration()) return;
        hm::startProgram(program, "salttune", hm::StartMode::Overlay);
        return;
    }
    const char* calibrator = RBnlfit->isChecked()        ? "hmcalib"
                             : RBgenetic->isChecked()   ? "evolsearch"
                             : RBtabsearch->isChecked() ? "tuneplan"
                                                        : nullptr;
    if (!calibrator) return;
    if (!markCalibration()) return;
    const std::filesystem::path setup = program / "calibsetup.txt";
    if (!CalibrationSetupLines(project_.folders().program, project_.name(), selectedList()).save(setup)) {
        showMessage("Cant save - " + setup.string());
        return;
    }
    const hm::ProgramExit exit = hm::runProgram(program, kEngineProgram);
    if (!exit.started) return;
    if (!exit.succeeded()) {
        showMessage(exit.normalExit ? "The run failed - the engine ended with code " + std::to_string(exit.exitCode) +
                                          "; the calibration was not started"
                                    : std::string("The run failed - the engine ended abnormally; the calibration "
                                                  "was not started"));
        return;
    }
    hm::startProgram(program, calibrator, hm::StartMode::Overlay);
}

}  // namespace hm::fe
