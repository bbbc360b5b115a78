// The output window's run control: the Run menu, the Run Information panel's "update",
// the Quality Code page, "RUN" and the tables and chart a run fills.

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/calibration_pages.h"
#include "frontend/gui/output/multiple_run_page.h"
#include "frontend/gui/output/output_window.h"
#include "frontend/gui/output/result_archive_panel.h"
#include "frontend/gui/output/result_table.h"
#include "frontend/gui/output/runoff_set_bar.h"
#include "frontend/gui/output/run_settings.h"
#include "frontend/gui/output/single_run.h"
#include "frontend/gui/output/text_table.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// The parent owns the button. The object name is what findChild and style sheet selectors match.
// The geometry is in the parent's coordinates and holds only while no layout manages the button.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

// The name is set only when it has a first character, so a caption that needs no lookup can leave
// it out. It must not be null, because it is dereferenced for that test.
QLabel* label(QWidget* parent, const char* caption, const QRect& geometry, const char* name = "") {
    auto* l = new QLabel(caption, parent);
    if (*name) l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QAction* action(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

}  // namespace

// Needs the Pruninfo frame under central, and the period edits, RBpreset and Egoodc widgets, to
// exist already: the frame is looked up by name and used at once, and the others are only arranged
// here. The calibration tab pages are made before the MultipleRunPage and CalibrationPages objects
// that receive them by reference.
void OutputWindow::buildRunControl(QWidget* central) {
    // Menus.
    QMenu* run = menuBar()->addMenu("Run");
    setup1 = action(run, "setup1", "Run Information");
    setup1->setShortcut(QKeySequence(Qt::Key_F2));
    RUN2 = action(run, "RUN2", "RUN");
    RUN2->setShortcut(QKeySequence(Qt::Key_F9));
    run->addSeparator();
    Setbadqualitycodes1 = action(run, "Setbadqualitycodes1", "Set bad quality codes");
    RunType1 = action(run, "RunType1", "Alternate Running Methods");
    // Only hidden: its handler is still connected below, so making the action visible is enough to
    // open RunType1Click's pages.
    RunType1->setVisible(false);
    QMenu* results = menuBar()->addMenu("Results");
    Hourly1 = action(results, "Hourly1", "Hourly");
    Daily1 = action(results, "Daily1", "Daily");
    Monthly1 = action(results, "Monthly1", "Monthly");
    Annual1 = action(results, "Annual1", "Annual");
    QMenu* summary = menuBar()->addMenu("Summary");
    WaterSupplySummary1 = action(summary, "WaterSupplySummary1", "Water Supply Summary");
    powercost1 = action(summary, "powercost1", "Provider cost assessment");
    QMenu* additional = menuBar()->addMenu("Additional");
    additional->setObjectName("Additional1");
    RFROinput1 = action(additional, "RFROinput1", "RFRO input");
    RFROinput1->setEnabled(false);
    summarisehourly1 = action(additional, "summarisehourly1", "Summarise hourly");
    summarisehourly1->setEnabled(false);
    summarisehourly1->setVisible(false);
    // Created apart from the menu bar, unlike the other menus, so that insertMenu below can put it
    // in front of "Run" instead of at the end. It is hidden through its menuAction, which stands
    // for the whole menu.
    QMenu* previous = new QMenu("Load  Previous Run", this);
    LoadPreviousRun1 = previous->menuAction();
    LoadPreviousRun1->setObjectName("LoadPreviousRun1");
    action(previous, "CurrentProject1", "Current Project");
    action(previous, "ArchivedProject1", "Archived Project");
    LoadPreviousRun1->setVisible(false);
    menuBar()->insertMenu(run->menuAction(), previous);

    // Run Information: the preset buttons, the run period with its captions, "update" and "X".
    Pruninfo = central->findChild<QFrame*>("Pruninfo");
    Pruninfo->setAutoFillBackground(true);
    // The #Pruninfo selector keeps the colour on the frame itself; a bare background rule would
    // also be inherited by the edits and buttons inside it.
    Pruninfo->setStyleSheet("QFrame#Pruninfo { background: #ffffe1; }");
    // Both buttons must exist before layOutRunInformation, which adds them to its grid. From then
    // on the grid decides their places and the rectangles given here no longer count.
    BBruninfo = button(Pruninfo, "BBruninfo", "update", QRect(8, 82, 70, 24));
    BitBtn10 = button(Pruninfo, "BitBtn10", "X", QRect(396, 2, 20, 20));
    layOutRunInformation();
    Pruninfo->hide();

    // The calibration page control: Quality Code, Set Calibration, Auto Calibration,
    // Multiple Run.
    PCcalibration = new QTabWidget(central);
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
    // The pages were made without a parent; addTab hands them to the tab widget, which owns them
    // from here on.
    PCcalibration->addTab(TSquality, "Quality Code");
    PCcalibration->addTab(TScalib, "Set Calibration ");
    PCcalibration->addTab(TSautocalib, "Auto Calibration");
    PCcalibration->addTab(TSmultiple, "Multiple Run");
    auto* title = label(TSquality, "Definition of Calibration Data Quality Code", QRect(8, 8, 400, 16), "Label95");
    title->setStyleSheet("color: blue; font-weight: bold;");
    label(TSquality, "Adopt the following as Bad code in calibration file", QRect(8, 27, 400, 16), "Label96");
    // The five edits stand 72 pixels apart and are 57 wide, so they start at x = 16, 88, 160, 232
    // and 304 with a gap of 15 between them.
    for (int k = 0; k < 5; ++k) {
        QLineEdit* e = Egoodc[static_cast<std::size_t>(k)];
        e->setParent(TSquality);
        e->setGeometry(16 + 72 * k, 48, 57, 24);
        // setParent hides a widget, so without this call the edits would stay invisible on their
        // new page.
        e->show();
    }
    BBgoodcode = button(TSquality, "BBgoodcode", "Accept", QRect(400, 226, 75, 24));
    BBqcclose = button(TSquality, "BBqcclose", "X", QRect(480, 0, 18, 18));
    Pcalhide = new QWidget(TScalib);
    Pcalhide->setObjectName("Pcalhide");
    // Covers x 2 to 479 and y 22 to 104 of the Set Calibration page. Both calibration menu
    // handlers show it again whenever they open the control.
    Pcalhide->setGeometry(2, 22, 478, 83);
    Pcalhide->setAutoFillBackground(true);
    Pcalhide->setStyleSheet("background: white;");
    multipleRun = new MultipleRunPage(*this, project_, *TSmultiple);
    calibration = new CalibrationPages(*this, project_, *TScalib, *TSautocalib);
    PCcalibration->hide();

    // The result tables, charts and summaries a run fills: buildResultViews.

    // The closed panels: the runoff parameter set bar and the archive.
    Prfrofac = new RunoffSetBar(project_, central);
    Prfrofac->place(this->width(), this->height());
    Panelload = new ArchivePanel(project_, central);
    Panelload->setGeometry(8, 620, 332, 180);

    hm::connectGuarded(setup1, &QAction::triggered, this, [this] { setup1Click(); });
    hm::connectGuarded(RUN2, &QAction::triggered, this, [this] { RUN2Click(); });
    hm::connectGuarded(Setbadqualitycodes1, &QAction::triggered, this, [this] { Setbadqualitycodes1Click(); });
    hm::connectGuarded(RunType1, &QAction::triggered, this, [this] { RunType1Click(); });
    // The bar shares its parent with the other panels, so it is raised as well as shown; otherwise
    // a sibling higher in the stack could cover it.
    hm::connectGuarded(RFROinput1, &QAction::triggered, this, [this] {
        Prfrofac->show();
        Prfrofac->raise();
    });
    hm::connectGuarded(summarisehourly1, &QAction::triggered, this, [this] { summarisehourly1Click(); });
    hm::connectGuarded(BBruninfo, &QPushButton::clicked, this, [this] { BBruninfoClick(); });
    hm::connectGuarded(BitBtn10, &QPushButton::clicked, this, [this] { Pruninfo->hide(); });
    hm::connectGuarded(BBgoodcode, &QPushButton::clicked, this, [this] { BBgoodcodeClick(); });
    hm::connectGuarded(BBqcclose, &QPushButton::clicked, this, [this] { PCcalibration->hide(); });
}

// The program folder is asked for at each click, so a changed folder applies without rebuilding
// the window. Nothing is read back into the window afterwards.
void OutputWindow::BBcomparerunsClick() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "runcompare");
}

void OutputWindow::summarisehourly1Click() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "tallyout");
}

// Answers from the project's stored setting, not from a check box. RUN2Click copies the answer
// into the run's input before the run starts.
bool OutputWindow::saveSetBTicked() const {
    return project_.saveLastRunAsSetB();
}

// Arranges the panel in five columns: caption, month, slash, year, and a last one that takes the
// spare width. Call it once only: a widget holds a single layout, and a second call would also
// create every caption again.
void OutputWindow::layOutRunInformation() {
    auto caption = [this](const char* name, const char* text) {
        auto* l = new QLabel(text, Pruninfo);
        l->setObjectName(name);
        return l;
    };
    // Edits wide enough for a month, a year and a number of years with the frame.
    const QFontMetrics fm(Estartyr->font());
    // Width of the widest expected text plus 16 pixels. All six edits are measured with the font
    // of Estartyr, so they are assumed to share it.
    auto fit = [&fm](QLineEdit* e, const char* widest) {
        e->setFixedWidth(fm.horizontalAdvance(QString(widest)) + 16);
    };
    for (QLineEdit* e : {Estartmth, Esummarymth}) fit(e, "00");
    for (QLineEdit* e : {Estartyr, Esummaryyr}) fit(e, "0000");
    for (QLineEdit* e : {Erunperiod, Ereclength}) fit(e, "000");
    // Never below 20 by 20, but growing with the font: a font height of 18 gives a button 24 high,
    // a height of 12 stays at 20.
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
    // The number of years spans the month and slash columns, so that "years" falls in the year
    // column of the row above.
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
    // The hint is taken after the last row is in, so it covers the whole grid. With a hint of 180
    // by 230 the panel becomes 209 by 230. setup1Click later only moves the panel, so this size
    // stays.
    const QSize hint = Pruninfo->sizeHint();
    Pruninfo->setGeometry(32, 0, std::max(209, hint.width()), std::max(209, hint.height()));
    grid->activate();  // the controls take their places now, shown or not
}

// The panel and the calibration control occupy the same corner, so the control is hidden first.
// The edits are not reloaded here; they show what they last held.
void OutputWindow::setup1Click() {
    PCcalibration->hide();
    Pruninfo->move(32, 0);
    Pruninfo->show();
    Pruninfo->raise();
}

// UpdateRunPeriod throws on a year out of range before anything is changed here, so the edits and
// the saved settings both keep their old values.
void OutputWindow::BBruninfoClick() {
    RunPeriod p = UpdateRunPeriod({bytes(Estartmth->text()), bytes(Estartyr->text()), bytes(Erunperiod->text()),
                                   bytes(Esummarymth->text()), bytes(Esummaryyr->text()), bytes(Ereclength->text())});
    // Shows the values as corrected. If both years are allowed, a start of 13/1990 and an
    // assessment from 3/1985 over 10 years come back as 12/1990 for both, and p.line is
    // "121990121990010".
    Estartmth->setText(QString::number(p.startMonth));
    Estartyr->setText(QString::number(p.startYear));
    Esummarymth->setText(QString::number(p.assessMonth));
    Esummaryyr->setText(QString::number(p.assessYear));
    // Preset 1 stands when no button is checked; the third button gives 3.
    int preset = 1;
    for (int n = 0; n < 5; ++n)
        if (RBpreset[static_cast<std::size_t>(n)]->isChecked()) preset = n + 1;
    // Lines 7 to 15 in one save, the lines between as they are.
    const hm::TextLines& settings = project_.settings();
    std::vector<std::string> lines;
    for (std::size_t l = hm::projectmeta::kRunPeriodLine; l <= hm::projectmeta::kOutputPresetLine; ++l)
        lines.push_back(settings.at(l));
    // The first entry is the run period line and the last the output preset line. The copied range
    // and the line number given to setSettingsLines must start at the same line, or the block is
    // written shifted.
    lines.front() = p.line;
    lines.back() = std::to_string(preset);
    project_.setSettingsLines(kRunPeriodLine, lines);
}

// Toggles the control. If it is already open, even with the pages of RunType1Click, this call
// closes it, and a second call is needed to see the quality code page.
void OutputWindow::Setbadqualitycodes1Click() {
    PCcalibration->setGeometry(24, 0, 505, 289);
    const std::array<std::string, 5> codes = QualityCodeFields(project_.settings().at(kQualityCodesLine));
    // Refilled from the saved line on every call, closing ones included, so codes typed but not
    // accepted are dropped.
    for (std::size_t k = 0; k < codes.size(); ++k) Egoodc[k]->setText(qs(codes[k]));
    multipleRun->resetHourly();
    // isHidden tells whether the control itself was hidden, whatever the state of its parents;
    // isVisible would also be false while the window is not on screen.
    if (!PCcalibration->isHidden()) {
        PCcalibration->hide();
        return;
    }
    PCcalibration->show();
    PCcalibration->raise();
    Pcalhide->show();
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSquality), true);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSmultiple), false);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TScalib), false);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSautocalib), false);
    // Chosen last, because hiding the current tab makes the tab widget pick another one itself.
    PCcalibration->setCurrentWidget(TSquality);
}

// The counterpart of Setbadqualitycodes1Click, with the same refresh and the same closing on a
// second call, but showing the other three pages. A change to the shared steps belongs in both.
void OutputWindow::RunType1Click() {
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
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSquality), false);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSmultiple), true);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TScalib), true);
    PCcalibration->setTabVisible(PCcalibration->indexOf(TSautocalib), true);
    PCcalibration->setCurrentWidget(TSmultiple);
    // Reached only when the control opens; the closing call has returned above.
    multipleRun->TSmultipleShow();
}

// Saves all five codes or none. Codes 1 to 5 give "1,2,3,4,5:". Blanks around a number pass the
// check and are stored as typed.
void OutputWindow::BBgoodcodeClick() {
    std::array<std::string, 5> codes;
    for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = bytes(Egoodc[k]->text());
    std::optional<std::string> line = QualityCodesLine(codes);
    if (!line) {
        showMessage("Bad quality codes must be whole numbers - nothing saved");
        return;
    }
    // The page closes only after a successful save; otherwise it stays open with the typed codes
    // still in it.
    if (project_.setSettingsLines(kQualityCodesLine, {*line})) PCcalibration->hide();
}

// Performs one run from start to finish: resets the window, gathers the input, calls RunSingle,
// then fills the views from its result. The result is used directly after the call, so the handler
// does not return before RunSingle does.
void OutputWindow::RUN2Click() {
    if (!project_.isOpen()) return;
    const hm::TextLines& settings = project_.settings();
    Edatapoints->setText("0");
    Pruninfo->hide();
    Ecompnode->setText("1");
    Daily1->setEnabled(true);
    Monthly1->setEnabled(true);
    Annual1->setEnabled(true);
    // Hourly results can be opened only if the project's hourly output line is not 0; the other
    // three result menus are enabled for every run.
    Hourly1->setEnabled(TextToIntWarnFlag(settings.at(hm::projectmeta::kHourlyOutputLine)) != 0);
    PCcalibration->hide();

    SingleRunInput input;
    input.projectFolder = std::filesystem::path(hm::toSlashes(project_.folder()));
    input.programFolder = std::filesystem::path(hm::toSlashes(project_.folders().program));
    input.saveSetB = saveSetBTicked();
    input.units = project_.unitTexts();
    // Copied as strings, since the callback below rewrites these very settings lines and should
    // not read them through the settings reference while doing so.
    const std::string hourly = settings.at(hm::projectmeta::kHourlyOutputLine), runNumber = settings.at(kRunNumberLine);
    // Writes four consecutive lines in one save. The hourly and run number lines go back unchanged
    // because they lie between the two being set, so this relies on them directly following
    // kRunModeLine in that order. The save's outcome is returned to RunSingle.
    input.saveRunLines = [this, hourly, runNumber] {
        return project_.setSettingsLines(kRunModeLine, {"0", hourly, runNumber, "1"});
    };
    SingleRunResult result = RunSingle(input);
    // Taken over before the completed test, so the unit captions follow this run's factors even
    // when it ended early.
    unitFactors = result.factors;
    for (QLabel* unit : {Lthresunit, Lthresunit1a, Lthresunit2}) unit->setText(qs(unitFactors[kDrainageFlow].name));

    // Nothing of an earlier run stays on show as if this run had made it.
    SGtotsum->setCellModel(nullptr);
    SGtotsum->setRowCount(0);
    elecSummary = ElecSummaryPage{};
    if (!result.completed) {
        // Passing no table, with the same two arguments as a completed run, replaces the earlier
        // monthly result.
        ShowResultTable(std::nullopt, 2, 120);
        return;
    }
    if (result.waterSummary) {
        ShowTable(*SGtotsum, *result.waterSummary);
        SGtotsum->setColWidth(0, 30);
        SGtotsum->setColWidth(1, 100);
    }
    // Without an electricity summary the blank page assigned above stays, and ShowElecSummary then
    // shows that.
    if (result.elecSummary) elecSummary = *result.elecSummary;
    ShowElecSummary();
    // Moves the monthly table out of the result, so this must remain its last use.
    ShowResultTable(std::move(result.monthly), 2, 120);
}

}  // namespace hm::fe
