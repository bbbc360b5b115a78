// The output window's run control: the Run menu, the Run Information panel's "update",
// the Quality Code page, "RUN" and the tables and chart a run fills.

#include "frontend/gui/output/run_control.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/output/calibration_pages.h"
#include "frontend/gui/output/multiple_run_page.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_widgets.h"
#include "frontend/gui/output/result_archive_panel.h"
#include "frontend/gui/output/run_settings.h"
#include "frontend/gui/output/runoff_set_bar.h"
#include "frontend/gui/output/single_run.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"

namespace hm::fe {

RunControl::RunControl(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    buildMenus(menus);
    buildRunInformation(central);
    buildCalibrationPages(central);

    // The closed panels: the runoff parameter set bar and the archive.
    Prfrofac = new RunoffSetBar(project_, &central);
    Prfrofac->place(central.window()->width(), central.window()->height());
    Panelload = new ArchivePanel(project_, &central);
    Panelload->setGeometry(8, 620, 332, 180);

    hm::connectGuarded(setup1, &QAction::triggered, this, [this] { setup1Click(); });
    hm::connectGuarded(RUN2, &QAction::triggered, this, [this] { RUN2Click(); });
    hm::connectGuarded(Setbadqualitycodes1, &QAction::triggered, this, [this] { Setbadqualitycodes1Click(); });
    hm::connectGuarded(RunType1, &QAction::triggered, this, [this] { RunType1Click(); });
    hm::connectGuarded(RFROinput1, &QAction::triggered, this, [this] {
        Prfrofac->show();
        Prfrofac->raise();
    });
    hm::connectGuarded(summarisehourly1, &QAction::triggered, this, [this] { summarisehourly1Click(); });
    hm::connectGuarded(BBruninfo, &QPushButton::clicked, this, [this] { BBruninfoClick(); });
    hm::connectGuarded(BitBtn10, &QPushButton::clicked, this, [this] { Pruninfo->hide(); });
    hm::connectGuarded(BBgoodcode, &QPushButton::clicked, this, [this] { BBgoodcodeClick(); });
    hm::connectGuarded(BBqcclose, &QPushButton::clicked, this, [this] { PCcalibration->hide(); });
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

void RunControl::buildMenus(const OutputMenus& menus) {
    setup1 = outputAction(menus.run, "setup1", "Run Information");
    setup1->setShortcut(QKeySequence(Qt::Key_F2));
    RUN2 = outputAction(menus.run, "RUN2", "RUN");
    RUN2->setShortcut(QKeySequence(Qt::Key_F9));
    menus.run->addSeparator();
    Setbadqualitycodes1 = outputAction(menus.run, "Setbadqualitycodes1", "Set bad quality codes");
    RunType1 = outputAction(menus.run, "RunType1", "Alternate Running Methods");
    RunType1->setVisible(false);
    RFROinput1 = outputAction(menus.additional, "RFROinput1", "RFRO input");
    RFROinput1->setEnabled(false);
    summarisehourly1 = outputAction(menus.additional, "summarisehourly1", "Summarise hourly");
    summarisehourly1->setEnabled(false);
    summarisehourly1->setVisible(false);
    LoadPreviousRun1 = menus.previousRun->menuAction();
    LoadPreviousRun1->setObjectName("LoadPreviousRun1");
    outputAction(menus.previousRun, "CurrentProject1", "Current Project");
    outputAction(menus.previousRun, "ArchivedProject1", "Archived Project");
    LoadPreviousRun1->setVisible(false);
}

void RunControl::buildRunInformation(QWidget& central) {
    Pruninfo = new QFrame(&central);
    Pruninfo->setObjectName("Pruninfo");
    Pruninfo->setGeometry(8, 8, 420, 120);
    Estartmth = outputEdit(Pruninfo, "Estartmth", QRect(8, 8, 40, 20));
    Estartyr = outputEdit(Pruninfo, "Estartyr", QRect(52, 8, 50, 20));
    Esummarymth = outputEdit(Pruninfo, "Esummarymth", QRect(8, 32, 40, 20));
    Esummaryyr = outputEdit(Pruninfo, "Esummaryyr", QRect(52, 32, 50, 20));
    Erunperiod = outputEdit(Pruninfo, "Erunperiod", QRect(8, 56, 50, 20));
    Ereclength = outputEdit(Pruninfo, "Ereclength", QRect(62, 56, 50, 20));
    auto* presetGroup = new QButtonGroup(Pruninfo);
    for (int n = 0; n < 5; ++n) {
        auto* b = new QRadioButton(QString::number(n + 1), Pruninfo);
        b->setObjectName(QString("RBpreset%1").arg(n + 1));
        b->setGeometry(130 + 34 * n, 8, 32, 18);
        widenToText(b);
        presetGroup->addButton(b);
        RBpreset[static_cast<std::size_t>(n)] = b;
    }
    RBpreset[0]->setChecked(true);
    for (int n = 0; n < 5; ++n)
        hm::connectGuarded(RBpreset[static_cast<std::size_t>(n)], &QRadioButton::clicked, this,
                           [this, n] { RBpresetClick(n + 1); });
    for (int n = 0; n < 5; ++n)
        Egoodc[static_cast<std::size_t>(n)] =
            outputEdit(Pruninfo, ("Egoodc" + std::to_string(n + 1)).c_str(), QRect(130 + 44 * n, 56, 40, 20));
    // The statistics read the assessment year and the record length as typed.
    hm::connectGuarded(Esummaryyr, &QLineEdit::textChanged, this, [this](const QString& text) { state_.summaryYearText = text; });
    hm::connectGuarded(Ereclength, &QLineEdit::textChanged, this, [this](const QString& text) { state_.recordYearsText = text; });

    Pruninfo->setAutoFillBackground(true);
    Pruninfo->setStyleSheet("QFrame#Pruninfo { background: #ffffe1; }");
    BBruninfo = outputButton(Pruninfo, "BBruninfo", "update", QRect(8, 82, 70, 24));
    BitBtn10 = outputButton(Pruninfo, "BitBtn10", "X", QRect(396, 2, 20, 20));
    layOutRunInformation();
    Pruninfo->hide();
}

void RunControl::buildCalibrationPages(QWidget& central) {
    PCcalibration = new QTabWidget(&central);
    PCcalibration->setObjectName("PCcalibration");
    PCcalibration->setGeometry(24, 0, 505, 289);
    TSquality = new QWidget();
    TSquality->setObjectName("TSquality");
    TScalib = new QWidget();
    TScalib->setObjectName("TScalib");
    TSautocalib = new QWidget();
    TSautocalib->setObjectName("TSautocalib");
    TSmultiple = new QWidget();
    TSmultiple->setObjectName("TSmultiple");
    PCcalibration->addTab(TSquality, "Quality Code");
    PCcalibration->addTab(TScalib, "Set Calibration ");
    PCcalibration->addTab(TSautocalib, "Auto Calibration");
    PCcalibration->addTab(TSmultiple, "Multiple Run");
    auto* title = outputLabel(TSquality, "Definition of Calibration Data Quality Code", QRect(8, 8, 400, 16), "Label95");
    title->setStyleSheet("color: blue; font-weight: bold;");
    outputLabel(TSquality, "Adopt the following as Bad code in calibration file", QRect(8, 27, 400, 16), "Label96");
    for (int k = 0; k < 5; ++k) {
        QLineEdit* e = Egoodc[static_cast<std::size_t>(k)];
        e->setParent(TSquality);
        e->setGeometry(16 + 72 * k, 48, 57, 24);
        e->show();
    }
    BBgoodcode = outputButton(TSquality, "BBgoodcode", "Accept", QRect(400, 226, 75, 24));
    BBqcclose = outputButton(TSquality, "BBqcclose", "X", QRect(480, 0, 18, 18));
    Pcalhide = new QWidget(TScalib);
    Pcalhide->setObjectName("Pcalhide");
    Pcalhide->setGeometry(2, 22, 478, 83);
    Pcalhide->setAutoFillBackground(true);
    Pcalhide->setStyleSheet("background: white;");
    multipleRun = new MultipleRunPage(*this, state_, *TSmultiple);
    calibration = new CalibrationPages(*this, project_, *TScalib, *TSautocalib);
    PCcalibration->hide();
}

void RunControl::projectOpened() {
    const hm::TextLines& settings = project_.settings();
    const RunPeriodTexts period = runPeriodTexts(settings.at(hm::projectmeta::kRunPeriodLine));
    Estartmth->setText(qs(period.startMonth));
    Estartyr->setText(qs(period.startYear));
    Esummarymth->setText(qs(period.summaryMonth));
    Esummaryyr->setText(qs(period.summaryYear));
    Erunperiod->setText(qs(period.years));
    Ereclength->setText(qs(period.years));

    const std::array<std::string, 5> codes = QualityCodeFieldsAsOpened(settings.at(hm::projectmeta::kQualityCodesLine));
    for (std::size_t n = 0; n < codes.size(); ++n) Egoodc[n]->setText(qs(codes[n]));

    // The output list that line 15 names is marked; the file is left as it is.
    const int list = project_.outputList();
    if (list >= 1 && list <= 5) RBpreset[static_cast<std::size_t>(list - 1)]->setChecked(true);
}

void RunControl::RBpresetClick(int n) {
    if (project_.settingsPath().empty()) return;
    project_.setSettingsLines(15, {std::to_string(n)});
}

void RunControl::summarisehourly1Click() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "tallyout");
}

void RunControl::layOutRunInformation() {
    auto caption = [this](const char* name, const char* text) {
        auto* l = new QLabel(text, Pruninfo);
        l->setObjectName(name);
        return l;
    };
    // Edits wide enough for a month, a year and a number of years with the frame.
    const QFontMetrics fm(Estartyr->font());
    auto fit = [&fm](QLineEdit* e, const char* widest) {
        e->setFixedWidth(fm.horizontalAdvance(QString(widest)) + 16);
    };
    for (QLineEdit* e : {Estartmth, Esummarymth}) fit(e, "00");
    for (QLineEdit* e : {Estartyr, Esummaryyr}) fit(e, "0000");
    for (QLineEdit* e : {Erunperiod, Ereclength}) fit(e, "000");
    BitBtn10->setFixedSize(std::max(20, fm.horizontalAdvance("X") + 10), std::max(20, fm.height() + 6));

    auto* grid = new QGridLayout(Pruninfo);
    grid->setContentsMargins(8, 4, 4, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(caption("Lselectpreset", "Selection Preset"), 0, 0, 1, 4);
    grid->addWidget(BitBtn10, 0, 4, Qt::AlignRight | Qt::AlignTop);
    auto* presets = new QHBoxLayout;
    presets->setSpacing(6);
    for (QRadioButton* b : RBpreset) presets->addWidget(b);
    presets->addStretch();
    grid->addLayout(presets, 1, 0, 1, 5);
    grid->addWidget(caption("Lstartrun", "Start run at"), 2, 0);
    grid->addWidget(Estartmth, 2, 1);
    grid->addWidget(caption("Lstartslash", "/"), 2, 2);
    grid->addWidget(Estartyr, 2, 3);
    grid->addWidget(caption("Lrunover", "over"), 3, 0, Qt::AlignRight);
    grid->addWidget(Erunperiod, 3, 1, 1, 2);
    grid->addWidget(caption("Lrunyears", "years"), 3, 3);
    grid->addWidget(caption("Lassessfrom", "Assess Data from"), 4, 0);
    grid->addWidget(Esummarymth, 4, 1);
    grid->addWidget(caption("Lassessslash", "/"), 4, 2);
    grid->addWidget(Esummaryyr, 4, 3);
    grid->addWidget(caption("Lassessover", "over"), 5, 0, Qt::AlignRight);
    grid->addWidget(Ereclength, 5, 1, 1, 2);
    grid->addWidget(caption("Lassessyears", "years"), 5, 3);
    grid->addWidget(BBruninfo, 6, 0, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    const QSize hint = Pruninfo->sizeHint();
    Pruninfo->setGeometry(32, 0, std::max(209, hint.width()), std::max(209, hint.height()));
    grid->activate();  // the controls take their places now, shown or not
}

void RunControl::setup1Click() {
    PCcalibration->hide();
    Pruninfo->move(32, 0);
    Pruninfo->show();
    Pruninfo->raise();
}

void RunControl::BBruninfoClick() {
    RunPeriod p = UpdateRunPeriod({bytes(Estartmth->text()), bytes(Estartyr->text()), bytes(Erunperiod->text()),
                                   bytes(Esummarymth->text()), bytes(Esummaryyr->text()), bytes(Ereclength->text())});
    Estartmth->setText(QString::number(p.startMonth));
    Estartyr->setText(QString::number(p.startYear));
    Esummarymth->setText(QString::number(p.assessMonth));
    Esummaryyr->setText(QString::number(p.assessYear));
    int preset = 1;
    for (int n = 0; n < 5; ++n)
        if (RBpreset[static_cast<std::size_t>(n)]->isChecked()) preset = n + 1;
    // Lines 7 to 15 in one save, the lines between as they are.
    const hm::TextLines& settings = project_.settings();
    std::vector<std::string> lines;
    for (std::size_t l = hm::projectmeta::kRunPeriodLine; l <= hm::projectmeta::kOutputPresetLine; ++l)
        lines.push_back(settings.at(l));
    lines.front() = p.line;
    lines.back() = std::to_string(preset);
    project_.setSettingsLines(kRunPeriodLine, lines);
}

void RunControl::toggleCalibrationPages(bool qualityCodes) {
    PCcalibration->setGeometry(24, 0, 505, 289);
    const std::array<std::string, 5> codes = QualityCodeFields(project_.settings().at(kQualityCodesLine));
    for (std::size_t k = 0; k < codes.size(); ++k) Egoodc[k]->setText(qs(codes[k]));
    multipleRun->resetHourly();
    if (!PCcalibration->isHidden()) {
        PCcalibration->hide();
        return;
    }
    PCcalibration->show();
    PCcalibration->raise();
    Pcalhide->show();
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSquality), qualityCodes);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSmultiple), !qualityCodes);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TScalib), !qualityCodes);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSautocalib), !qualityCodes);
    PCcalibration->setCurrentWidget(qualityCodes ? TSquality : TSmultiple);
}

void RunControl::Setbadqualitycodes1Click() { toggleCalibrationPages(true); }

void RunControl::RunType1Click() {
    const bool wasHidden = PCcalibration->isHidden();
    toggleCalibrationPages(false);
    if (wasHidden) multipleRun->TSmultipleShow();
}

void RunControl::BBgoodcodeClick() {
    std::array<std::string, 5> codes;
    for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = bytes(Egoodc[k]->text());
    std::optional<std::string> line = QualityCodesLine(codes);
    if (!line) {
        showMessage("Bad quality codes must be whole numbers - nothing saved");
        return;
    }
    if (project_.setSettingsLines(kQualityCodesLine, {*line})) PCcalibration->hide();
}

void RunControl::RUN2Click() {
    if (!project_.isOpen()) return;
    const hm::TextLines& settings = project_.settings();
    Pruninfo->hide();
    state_.runStarting(TextToIntWarnFlag(settings.at(hm::projectmeta::kHourlyOutputLine)) != 0);
    PCcalibration->hide();

    SingleRunInput input;
    input.projectFolder = std::filesystem::path(hm::toSlashes(project_.folder()));
    input.programFolder = std::filesystem::path(hm::toSlashes(project_.folders().program));
    input.saveSetB = project_.saveLastRunAsSetB();
    input.units = project_.unitTexts();
    const std::string hourly = settings.at(hm::projectmeta::kHourlyOutputLine), runNumber = settings.at(kRunNumberLine);
    input.saveRunLines = [this, hourly, runNumber] {
        return project_.setSettingsLines(kRunModeLine, {"0", hourly, runNumber, "1"});
    };
    const SingleRunResult result = RunSingle(input);
    state_.unitFactors = result.factors;
    state_.runEnded(result);
}

}  // namespace hm::fe
