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

// Build order matters: buildRunInformation makes the five bad code edits that
// buildCalibrationPages then moves to its own page, and the connections come last because they
// need the actions and buttons the builders create. The state object is the QObject parent, so it
// deletes this control along with its other children.
RunControl::RunControl(OutputState& state, QWidget& central, const OutputMenus& menus)
    : QObject(&state), state_(state), project_(state.project()) {
    buildMenus(menus);
    buildRunInformation(central);
    buildCalibrationPages(central);

    // The closed panels: the runoff parameter set bar and the archive.
    runoffSetBar = new RunoffSetBar(project_, &central);
    // The bar is placed from the window's size at construction; nothing in this class places it
    // again when the window is resized.
    runoffSetBar->place(central.window()->width(), central.window()->height());
    archivePanel = new ArchivePanel(project_, &central);
    archivePanel->setGeometry(8, 620, 332, 180);

    hm::connectGuarded(runInformationAction, &QAction::triggered, this, [this] { showRunInformation(); });
    hm::connectGuarded(runAction, &QAction::triggered, this, [this] { runOnce(); });
    hm::connectGuarded(qualityCodesAction, &QAction::triggered, this, [this] { toggleQualityCodes(); });
    hm::connectGuarded(runMethodsAction, &QAction::triggered, this, [this] { toggleRunMethods(); });
    hm::connectGuarded(runoffSetsAction, &QAction::triggered, this, [this] {
        runoffSetBar->show();
        runoffSetBar->raise();
    });
    hm::connectGuarded(summariseHourlyAction, &QAction::triggered, this, [this] { summariseHourly(); });
    hm::connectGuarded(updateRunInfoButton, &QPushButton::clicked, this, [this] { updateRunInformation(); });
    hm::connectGuarded(closeRunInfoButton, &QPushButton::clicked, this, [this] { runInfoPanel->hide(); });
    hm::connectGuarded(acceptCodesButton, &QPushButton::clicked, this, [this] { acceptQualityCodes(); });
    hm::connectGuarded(closeCodesButton, &QPushButton::clicked, this, [this] { calibrationTabs->hide(); });
    // Opening a project is what fills the Run Information boxes; until that signal comes they stay
    // empty and the first output list is marked.
    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

// Makes the actions only. The constructor connects them afterwards, including those left hidden or
// disabled here, so showing or enabling one of them later is enough to make it work.
void RunControl::buildMenus(const OutputMenus& menus) {
    runInformationAction = outputAction(menus.run, "setup1", "Run Information");
    runInformationAction->setShortcut(QKeySequence(Qt::Key_F2));
    runAction = outputAction(menus.run, "RUN2", "RUN");
    runAction->setShortcut(QKeySequence(Qt::Key_F9));
    menus.run->addSeparator();
    qualityCodesAction = outputAction(menus.run, "Setbadqualitycodes1", "Set bad quality codes");
    runMethodsAction = outputAction(menus.run, "RunType1", "Alternate Running Methods");
    runMethodsAction->setVisible(false);
    runoffSetsAction = outputAction(menus.additional, "RFROinput1", "RFRO input");
    runoffSetsAction->setEnabled(false);
    summariseHourlyAction = outputAction(menus.additional, "summarisehourly1", "Summarise hourly");
    summariseHourlyAction->setEnabled(false);
    summariseHourlyAction->setVisible(false);
    // A submenu is shown or hidden through its own menu action, so hiding this one takes both
    // entries below it out of the Run menu.
    previousRunAction = menus.previousRun->menuAction();
    previousRunAction->setObjectName("LoadPreviousRun1");
    outputAction(menus.previousRun, "CurrentProject1", "Current Project");
    outputAction(menus.previousRun, "ArchivedProject1", "Archived Project");
    previousRunAction->setVisible(false);
}

// The rectangles given to the month, year and preset controls are provisional:
// layOutRunInformation puts those controls in a grid that takes over their places. The bad code
// edits are created here too, but end up on the Quality Code page.
void RunControl::buildRunInformation(QWidget& central) {
    runInfoPanel = new QFrame(&central);
    runInfoPanel->setObjectName("Pruninfo");
    runInfoPanel->setGeometry(8, 8, 420, 120);
    startMonthEdit = outputEdit(runInfoPanel, "Estartmth", QRect(8, 8, 40, 20));
    startYearEdit = outputEdit(runInfoPanel, "Estartyr", QRect(52, 8, 50, 20));
    assessMonthEdit = outputEdit(runInfoPanel, "Esummarymth", QRect(8, 32, 40, 20));
    assessYearEdit = outputEdit(runInfoPanel, "Esummaryyr", QRect(52, 32, 50, 20));
    runYearsEdit = outputEdit(runInfoPanel, "Erunperiod", QRect(8, 56, 50, 20));
    // The run lasts as long as its assessment: the box shows the assessed years and takes no typing.
    runYearsEdit->setReadOnly(true);
    recordYearsEdit = outputEdit(runInfoPanel, "Ereclength", QRect(62, 56, 50, 20));
    auto* presetGroup = new QButtonGroup(runInfoPanel);
    // Buttons are indexed from 0 but named, labelled and saved from 1: index 2 is "RBpreset3",
    // shows "3" and stands at x = 130 + 34 * 2 = 198 until the grid moves it.
    for (int n = 0; n < 5; ++n) {
        auto* b = new QRadioButton(QString::number(n + 1), runInfoPanel);
        b->setObjectName(QString("RBpreset%1").arg(n + 1));
        b->setGeometry(130 + 34 * n, 8, 32, 18);
        widenToText(b);
        presetGroup->addButton(b);
        outputListButtons[static_cast<std::size_t>(n)] = b;
    }
    // setChecked does not emit clicked, so marking a button here or in projectOpened never writes
    // to the project; only a click reaches chooseOutputList.
    outputListButtons[0]->setChecked(true);
    for (int n = 0; n < 5; ++n)
        hm::connectGuarded(outputListButtons[static_cast<std::size_t>(n)], &QRadioButton::clicked, this,
                           [this, n] { chooseOutputList(n + 1); });
    for (int n = 0; n < 5; ++n)
        badCodeEdits[static_cast<std::size_t>(n)] =
            outputEdit(runInfoPanel, ("Egoodc" + std::to_string(n + 1)).c_str(), QRect(130 + 44 * n, 56, 40, 20));
    // The statistics read the assessment year and the record length as typed.
    hm::connectGuarded(assessYearEdit, &QLineEdit::textChanged, this, [this](const QString& text) { state_.summaryYearText = text; });
    // textChanged also fires when setText changes the text, so opening a project or pressing
    // "update" keeps the state's copies in step as well as typing does.
    hm::connectGuarded(recordYearsEdit, &QLineEdit::textChanged, this, [this](const QString& text) { state_.recordYearsText = text; });

    runInfoPanel->setAutoFillBackground(true);
    runInfoPanel->setStyleSheet("QFrame#Pruninfo { background: #ffffe1; }");
    updateRunInfoButton = outputButton(runInfoPanel, "BBruninfo", "update", QRect(8, 82, 70, 24));
    closeRunInfoButton = outputButton(runInfoPanel, "BitBtn10", "X", QRect(396, 2, 20, 20));
    // Must follow the creation of both buttons, because the grid places them along with the edits.
    layOutRunInformation();
    runInfoPanel->hide();
}

// Needs the edits from buildRunInformation. The four pages are made without a parent because
// addTab hands them to the tab widget, which then owns them.
void RunControl::buildCalibrationPages(QWidget& central) {
    calibrationTabs = new QTabWidget(&central);
    calibrationTabs->setObjectName("PCcalibration");
    calibrationTabs->setGeometry(24, 0, 505, 289);
    qualityCodeTab = new QWidget();
    qualityCodeTab->setObjectName("TSquality");
    calibrationTab = new QWidget();
    calibrationTab->setObjectName("TScalib");
    autoCalibrationTab = new QWidget();
    autoCalibrationTab->setObjectName("TSautocalib");
    multipleRunTab = new QWidget();
    multipleRunTab->setObjectName("TSmultiple");
    calibrationTabs->addTab(qualityCodeTab, "Quality Code");
    calibrationTabs->addTab(calibrationTab, "Set Calibration ");
    calibrationTabs->addTab(autoCalibrationTab, "Auto Calibration");
    calibrationTabs->addTab(multipleRunTab, "Multiple Run");
    auto* title = outputLabel(qualityCodeTab, "Definition of Calibration Data Quality Code", QRect(8, 8, 400, 16), "Label95");
    title->setStyleSheet("color: blue; font-weight: bold;");
    outputLabel(qualityCodeTab, "Adopt the following as Bad code in calibration file", QRect(8, 27, 400, 16), "Label96");
    // setParent hides a widget even if it was showing, so each edit needs its own show() to appear
    // with the page. The geometry is set after the move because it is relative to the new parent:
    // the edits start at x = 16, 88, 160, 232 and 304.
    for (int k = 0; k < 5; ++k) {
        QLineEdit* e = badCodeEdits[static_cast<std::size_t>(k)];
        e->setParent(qualityCodeTab);
        e->setGeometry(16 + 72 * k, 48, 57, 24);
        e->show();
    }
    acceptCodesButton = outputButton(qualityCodeTab, "BBgoodcode", "Accept", QRect(400, 226, 75, 24));
    closeCodesButton = outputButton(qualityCodeTab, "BBqcclose", "X", QRect(480, 0, 18, 18));
    calibrationCover = new QWidget(calibrationTab);
    calibrationCover->setObjectName("Pcalhide");
    calibrationCover->setGeometry(2, 22, 478, 83);
    calibrationCover->setAutoFillBackground(true);
    calibrationCover->setStyleSheet("background: white;");
    // Both page objects receive this control while its constructor is still running. At this point
    // the runoff set bar, the archive panel and the signal connections do not exist yet, so their
    // constructors must not rely on them.
    multipleRun = new MultipleRunPage(*this, state_, *multipleRunTab);
    calibration = new CalibrationPages(*this, project_, *calibrationTab, *autoCalibrationTab);
    // Without an explicit hide the tabs would appear together with the window, and the first menu
    // choice would close them instead of opening them.
    calibrationTabs->hide();
}

// Copies the saved settings into the boxes and writes nothing back. The saved period holds one
// number of years, which goes into both the run length and the record length box.
void RunControl::projectOpened() {
    const hm::TextLines& settings = project_.settings();
    const RunPeriodTexts period = runPeriodTexts(settings.at(hm::projectmeta::kRunPeriodLine));
    startMonthEdit->setText(qs(period.startMonth));
    startYearEdit->setText(qs(period.startYear));
    assessMonthEdit->setText(qs(period.summaryMonth));
    assessYearEdit->setText(qs(period.summaryYear));
    runYearsEdit->setText(qs(period.years));
    recordYearsEdit->setText(qs(period.years));

    const std::array<std::string, 5> codes = QualityCodeFieldsAsOpened(settings.at(hm::projectmeta::kQualityCodesLine));
    for (std::size_t n = 0; n < codes.size(); ++n) badCodeEdits[n]->setText(qs(codes[n]));

    // The output list that line 15 names is marked; the file is left as it is.
    const int list = project_.outputList();
    // List 3 marks index 2. A number outside 1 to 5 would index past the array, so it is skipped
    // and the button marked before stays marked.
    if (list >= 1 && list <= 5) outputListButtons[static_cast<std::size_t>(list - 1)]->setChecked(true);
}

// Saves the choice at once, without waiting for "update". With no settings file there is nowhere
// to write, so the click only marks the button. n counts from 1.
void RunControl::chooseOutputList(int n) {
    if (project_.settingsPath().empty()) return;
    project_.setSettingsLines(15, {std::to_string(n)});
}

void RunControl::summariseHourly() {
    hm::runProgram(std::filesystem::path(hm::toSlashes(project_.folders().program)), "tallyout");
}

// Replaces the provisional places with a five-column grid, so that captions and edits follow the
// font's size. It runs once, as a widget can hold only one layout.
void RunControl::layOutRunInformation() {
    auto caption = [this](const char* name, const char* text) {
        auto* l = new QLabel(text, runInfoPanel);
        l->setObjectName(name);
        return l;
    };
    // Edits wide enough for a month, a year and a number of years with the frame.
    const QFontMetrics fm(startYearEdit->font());
    // The 16 pixels leave room for the frame and margins around the digits: if "0000" measures 28
    // pixels, a year box becomes 44 wide. A fixed width also keeps the grid from stretching the
    // box.
    auto fit = [&fm](QLineEdit* e, const char* widest) {
        e->setFixedWidth(fm.horizontalAdvance(QString(widest)) + 16);
    };
    for (QLineEdit* e : {startMonthEdit, assessMonthEdit}) fit(e, "00");
    for (QLineEdit* e : {startYearEdit, assessYearEdit}) fit(e, "0000");
    for (QLineEdit* e : {runYearsEdit, recordYearsEdit}) fit(e, "000");
    closeRunInfoButton->setFixedSize(std::max(20, fm.horizontalAdvance("X") + 10), std::max(20, fm.height() + 6));

    auto* grid = new QGridLayout(runInfoPanel);
    grid->setContentsMargins(8, 4, 4, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(caption("Lselectpreset", "Selection Preset"), 0, 0, 1, 4);
    grid->addWidget(closeRunInfoButton, 0, 4, Qt::AlignRight | Qt::AlignTop);
    auto* presets = new QHBoxLayout;
    presets->setSpacing(6);
    for (QRadioButton* b : outputListButtons) presets->addWidget(b);
    presets->addStretch();
    grid->addLayout(presets, 1, 0, 1, 5);
    grid->addWidget(caption("Lstartrun", "Start run at"), 2, 0);
    grid->addWidget(startMonthEdit, 2, 1);
    grid->addWidget(caption("Lstartslash", "/"), 2, 2);
    grid->addWidget(startYearEdit, 2, 3);
    grid->addWidget(caption("Lrunover", "over"), 3, 0, Qt::AlignRight);
    grid->addWidget(runYearsEdit, 3, 1, 1, 2);
    grid->addWidget(caption("Lrunyears", "years"), 3, 3);
    grid->addWidget(caption("Lassessfrom", "Assess Data from"), 4, 0);
    grid->addWidget(assessMonthEdit, 4, 1);
    grid->addWidget(caption("Lassessslash", "/"), 4, 2);
    grid->addWidget(assessYearEdit, 4, 3);
    grid->addWidget(caption("Lassessover", "over"), 5, 0, Qt::AlignRight);
    grid->addWidget(recordYearsEdit, 5, 1, 1, 2);
    grid->addWidget(caption("Lassessyears", "years"), 5, 3);
    grid->addWidget(updateRunInfoButton, 6, 0, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    // The hint is asked for only when the grid is full, since it is computed from the contents.
    // The panel is never made smaller than 209 each way: a hint of 240 by 180 gives 240 by 209.
    const QSize hint = runInfoPanel->sizeHint();
    runInfoPanel->setGeometry(32, 0, std::max(209, hint.width()), std::max(209, hint.height()));
    grid->activate();  // the controls take their places now, shown or not
}

// The calibration pages occupy the same corner, so they are closed first. The boxes are not
// refilled, so values typed earlier but not saved are still there.
void RunControl::showRunInformation() {
    calibrationTabs->hide();
    runInfoPanel->move(32, 0);
    runInfoPanel->show();
    runInfoPanel->raise();
}

// UpdateRunPeriod takes the texts in a fixed order: start month, start year, run years, then
// assessment month, year and years. Its resulting numbers go back into the boxes before the save,
// so the user sees what is being written, even if the save then fails.
void RunControl::updateRunInformation() {
    RunPeriod p = UpdateRunPeriod({bytes(startMonthEdit->text()), bytes(startYearEdit->text()), bytes(runYearsEdit->text()),
                                   bytes(assessMonthEdit->text()), bytes(assessYearEdit->text()), bytes(recordYearsEdit->text())});
    startMonthEdit->setText(QString::number(p.startMonth));
    startYearEdit->setText(QString::number(p.startYear));
    assessMonthEdit->setText(QString::number(p.assessMonth));
    assessYearEdit->setText(QString::number(p.assessYear));
    recordYearsEdit->setText(QString::number(p.years));
    runYearsEdit->setText(QString::number(p.years));
    // Falls back to list 1 if no button is marked; with index 2 checked the loop gives 3.
    int preset = 1;
    for (int n = 0; n < 5; ++n)
        if (outputListButtons[static_cast<std::size_t>(n)]->isChecked()) preset = n + 1;
    // Lines 7 to 15 in one save, the lines between as they are.
    const hm::TextLines& settings = project_.settings();
    std::vector<std::string> lines;
    for (std::size_t l = hm::projectmeta::kRunPeriodLine; l <= hm::projectmeta::kOutputPresetLine; ++l)
        lines.push_back(settings.at(l));
    lines.front() = p.line;
    lines.back() = std::to_string(preset);
    // The note about a moved period is shown only once the new period is really saved.
    if (!project_.setSettingsLines(kRunPeriodLine, lines)) return;
    if (p.moved) showMessage(*p.moved);
}

// Call this after the pages are shown and at their starting place. The bar is looked up among the
// direct children of the same parent, so both geometries share one coordinate system and can be
// compared. Without a bar, or with a hidden one, the pages stay put.
void RunControl::keepClearOfChartBar() {
    // Above the chart's control bar where the pages fit there, else below it: the bar stays
    // in reach while they are shown.
    const QWidget* bar =
        calibrationTabs->parentWidget()->findChild<QWidget*>("Pchart3axis", Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible() || !calibrationTabs->geometry().intersects(bar->geometry())) return;
    // The pages fit above when two pixels remain free: at 289 high, the bar must start at y = 291
    // or lower down. Otherwise, a bar at y = 250 and 40 high has its bottom at 289, and the pages
    // go to y = 292.
    if (calibrationTabs->height() <= bar->y() - 2) calibrationTabs->move(calibrationTabs->x(), 0);
    else calibrationTabs->move(calibrationTabs->x(), bar->geometry().bottom() + 3);
}

// One tab widget serves two menu entries. If it is open, either entry closes it, whichever pages
// it was showing. The code boxes are reloaded from the saved line on closing as well as opening,
// so codes typed without Accept are dropped.
void RunControl::toggleCalibrationPages(bool qualityCodes) {
    calibrationTabs->setGeometry(24, 0, 505, 289);
    const std::array<std::string, 5> codes = QualityCodeFields(project_.settings().at(kQualityCodesLine));
    for (std::size_t k = 0; k < codes.size(); ++k) badCodeEdits[k]->setText(qs(codes[k]));
    multipleRun->resetHourly();
    // isHidden looks at the widget's own flag, whereas isVisible would also be false while the
    // window itself is not shown.
    if (!calibrationTabs->isHidden()) {
        calibrationTabs->hide();
        return;
    }
    calibrationTabs->show();
    calibrationTabs->raise();
    keepClearOfChartBar();
    calibrationCover->show();
    calibrationTabs->setTabVisible(calibrationTabs->indexOf(qualityCodeTab), qualityCodes);
    calibrationTabs->setTabVisible(calibrationTabs->indexOf(multipleRunTab), !qualityCodes);
    calibrationTabs->setTabVisible(calibrationTabs->indexOf(calibrationTab), !qualityCodes);
    calibrationTabs->setTabVisible(calibrationTabs->indexOf(autoCalibrationTab), !qualityCodes);
    // Chosen last, because hiding the current tab makes the tab widget move to another one by
    // itself.
    calibrationTabs->setCurrentWidget(qualityCodes ? qualityCodeTab : multipleRunTab);
}

void RunControl::toggleQualityCodes() { toggleCalibrationPages(true); }

// The state is read before the toggle, which flips it. The months are shown only when this call
// opened the pages, not when it closed them.
void RunControl::toggleRunMethods() {
    const bool wasHidden = calibrationTabs->isHidden();
    toggleCalibrationPages(false);
    if (wasHidden) multipleRun->showMonths();
}

// The pages close only after a successful save. If a code is refused or the save fails, they stay
// open with the typed text, ready to be corrected.
void RunControl::acceptQualityCodes() {
    std::array<std::string, 5> codes;
    for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = bytes(badCodeEdits[k]->text());
    std::optional<std::string> line = QualityCodesLine(codes);
    if (!line) {
        showMessage("Bad quality codes must be whole numbers - nothing saved");
        return;
    }
    if (project_.setSettingsLines(kQualityCodesLine, {*line})) calibrationTabs->hide();
}

// Passes on the shared state's answer; runOnce treats false as a refusal and does not start.
bool RunControl::leaveNodeEditor() { return state_.leaveNodeEditor(); }

// Both conditions are checked before anything changes, so a refused run leaves the panels as they
// were. After that the order is fixed: announce the start, run, store the results' factors,
// announce the end, then set the title and show the message.
void RunControl::runOnce() {
    if (!project_.isOpen() || !state_.leaveNodeEditor()) return;
    const hm::TextLines& settings = project_.settings();
    runInfoPanel->hide();
    state_.runStarting(TextToIntWarnFlag(settings.at(hm::projectmeta::kHourlyOutputLine)) != 0);
    calibrationTabs->hide();

    SingleRunInput input;
    input.projectFolder = std::filesystem::path(hm::toSlashes(project_.folder()));
    input.programFolder = std::filesystem::path(hm::toSlashes(project_.folders().program));
    input.saveSetB = project_.saveLastRunAsSetB();
    input.units = project_.unitTexts();
    // These are copies, not references into the settings, so the callback writes back the values
    // read before the run even if the settings change meanwhile. With hourly "1" and run number
    // "4" it saves four successive lines: "0", "1", "4", "1". Its return value tells whether the
    // save succeeded.
    const std::string hourly = settings.at(hm::projectmeta::kHourlyOutputLine), runNumber = settings.at(kRunNumberLine);
    input.saveRunLines = [this, hourly, runNumber] {
        return project_.setSettingsLines(kRunModeLine, {"0", hourly, runNumber, "1"});
    };
    const SingleRunResult result = RunSingle(input);
    // The factors stay those of the results on show when the run wrote no result file.
    if (result.completed) {
        // Stored before runEnded is called, so that anything it does with the new results finds
        // the matching factors and file list in the shared state.
        state_.unitFactors = result.factors;
        state_.unwrittenFiles = std::set<std::string>(result.unwritten.begin(), result.unwritten.end());
    }
    // Called for failed runs too, to balance runStarting. The title is set afterwards, because it
    // depends on whether the state has results loaded at that moment.
    state_.runEnded(result);
    // A run that kept its files with an error shows them as its own, with no note.
    markResultsOfLastCompletedRun(!result.completed);
    // The run's box stands over what the run left on show, not over an earlier run's results.
    if (!result.box.empty()) showMessage(result.box);
}

// The note is first removed and then added only if needed, so repeated failures never stack it and
// a completed run clears it. With "Results" as the title, two failed runs in a row both give
// "Results" followed by a single note, provided a table or summary is loaded.
void RunControl::markResultsOfLastCompletedRun(bool failed) {
    // Until a run writes its result files, the window's title says that what the result windows show is from the last completed run,
    // when they show any.
    QWidget* window = runInfoPanel->window();
    const QString note = QString(" - ") + kLastCompletedRunNote;
    QString title = window->windowTitle();
    if (title.endsWith(note)) title.chop(note.size());
    if (failed && (state_.tableLoaded || state_.summaryLoaded)) title += note;
    window->setWindowTitle(title);
}

}  // namespace hm::fe
