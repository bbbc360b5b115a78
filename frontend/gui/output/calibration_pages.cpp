/*
 * Builds the widgets of the two calibration pages and carries out their buttons. Loading a list
 * puts the project's catch.txt into `catchSets` and a saved list into the grid; the spin boxes
 * then look parameters up in `catchSets`, and adding copies the looked-up texts into the next free
 * grid row. The grid itself is the only store of the list, with `listedParameters` saying how many
 * of its rows count, so that number must change together with the rows. Starting a calibration
 * passes its choices on through files, then runs the engine and the chosen program in turn.
 */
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
#include "frontend/core/project_open.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// Returns `w` with its own type, so a widget can be created, placed and stored in its typed field
// in one expression. The parent takes ownership; an empty `name` leaves the object name unset, as
// for the plain captions.
template <typename W>
W* named(QWidget* parent, const char* name, const QRect& geometry, W* w) {
    w->setParent(parent);
    if (*name) w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

// Counts from 1, because the page numbers sets and parameters from 1; ChooseParameter takes off
// the 1 when it indexes the table.
QSpinBox* stepper(QWidget* parent, const char* name, int maximum, const QRect& g) {
    auto* s = named(parent, name, g, new QSpinBox());
    s->setRange(1, maximum);
    s->setValue(1);
    return s;
}

}  // namespace

// This object is a child of `runControl` and goes when that goes, while the widgets are owned by
// their pages.
CalibrationPages::CalibrationPages(RunControl& runControl, Project& project, QWidget& calibPage, QWidget& autoPage)
    : QObject(&runControl), runControl_(runControl), project_(project) {
    QWidget* c = &calibPage;
    chooseParametersButton = named(c, "BBcalibparam", QRect(4, 0, 176, 20), new QPushButton("Choose parameters to Vary"));
    auto* lists = new QButtonGroup(c);
    for (int n = 0; n < 4; ++n) {
        // Four buttons of 56 pixels fill the gap up to "Clear All": the last starts at 184 + 56 *
        // 3 = 352 and ends at 408. The temporary name string lives until the whole statement is
        // done, so its c_str() stays valid inside the call.
        auto* b = named(c, ("RBdef" + std::to_string(n + 1)).c_str(), QRect(184 + 56 * n, 2, 56, 18),
                        new QRadioButton(QString("Set%1").arg(n + 1)));
        lists->addButton(b);
        listRadios[static_cast<std::size_t>(n)] = b;
    }
    listRadios[0]->setChecked(true);
    clearListButton = named(c, "BitBtn7", QRect(408, 0, 70, 20), new QPushButton("Clear All"));
    clearListButton->setToolTip("Clears the list for the set selected");
    closeCalibrationButton = named(c, "BBscclose", QRect(480, 0, 18, 18), new QPushButton("X"));

    named(c, "", QRect(8, 24, 70, 16), new QLabel("Choose Set"));
    setSpin = stepper(c, "Eindex", kCalibrationSets, QRect(8, 42, 60, 22));
    named(c, "", QRect(80, 24, 130, 16), new QLabel("Choose Parameter"));
    parameterSpin = stepper(c, "Eparam", kCalibrationParameters, QRect(80, 42, 60, 22));
    parameterLabel = named(c, "Ldescribe", QRect(150, 44, 180, 18), new QLabel("none"));
    modelLabel = named(c, "Lmodel", QRect(336, 44, 140, 18), new QLabel("model"));
    named(c, "", QRect(8, 66, 50, 16), new QLabel("Value"));
    currentValueEdit = named(c, "Ecurrentval", QRect(8, 82, 80, 20), new QLineEdit("0"));
    named(c, "", QRect(96, 66, 150, 16), new QLabel("Min value of parameter"));
    minValueEdit = named(c, "Eminval", QRect(96, 82, 80, 20), new QLineEdit("0"));
    named(c, "", QRect(250, 66, 150, 16), new QLabel("Max value of parameter"));
    maxValueEdit = named(c, "Emaxval", QRect(250, 82, 80, 20), new QLineEdit("1"));
    addToListButton = named(c, "BBaddtolist", QRect(404, 80, 90, 22), new QPushButton("Add to List"));

    // Entries start in row 0. The column widths add up to 425 of the grid's 490 pixels.
    parameterGrid = named(c, "SGcaldata", QRect(4, 108, 490, 120), new hm::StringGrid());
    parameterGrid->setColCount(6);
    parameterGrid->setRowCount(kCalibrationListRows);
    parameterGrid->setFixedCols(1);
    const int widths[] = {150, 40, 40, 65, 65, 65};
    for (int k = 0; k < 6; ++k) parameterGrid->setColWidth(k, widths[k]);
    saveListButton = named(c, "BBsavecal", QRect(330, 232, 160, 22), new QPushButton("Save Calibration default"));
    // The white cover lies over the chooser band until a list is loaded.
    if (runControl_.calibrationCover) runControl_.calibrationCover->raise();

    QWidget* a = &autoPage;
    auto* title = named(a, "Label102", QRect(8, 8, 460, 18),
                        new QLabel("Calibration Routines providing functions for automatic calibration"));
    title->setStyleSheet("color: blue;");
    auto* programs = new QButtonGroup(a);
    geneticButton = named(a, "RBgenetic", QRect(16, 36, 200, 18), new QRadioButton("Genetic Algorithm"));
    tableSearchButton = named(a, "RBtabsearch", QRect(16, 58, 200, 18), new QRadioButton("Tabular Search"));
    nonlinearFitButton = named(a, "RBnlfit", QRect(16, 80, 200, 18), new QRadioButton("NLFit"));
    fileCalibrationButton = named(a, "RBfilecal", QRect(16, 102, 220, 18), new QRadioButton("Run file calibration routine"));
    for (QRadioButton* b : {geneticButton, tableSearchButton, nonlinearFitButton, fileCalibrationButton}) programs->addButton(b);
    geneticButton->setChecked(true);
    // These two are hidden but still created, because calibrate() asks the buttons for their state
    // through the pointers.
    nonlinearFitButton->hide();
    fileCalibrationButton->hide();
    calibrateButton = named(a, "Bcalibration", QRect(16, 130, 160, 24), new QPushButton("Commence Calibration"));
    closeAutoButton = named(a, "BBacclose", QRect(480, 0, 18, 18), new QPushButton("X"));

    // Connected after the starting values are set, so building the page does not trigger a lookup.
    hm::connectGuarded(setSpin, &QSpinBox::valueChanged, this, [this] { showParameter(); });
    hm::connectGuarded(parameterSpin, &QSpinBox::valueChanged, this, [this] { showParameter(); });
    hm::connectGuarded(addToListButton, &QPushButton::clicked, this, [this] { addToList(); });
    hm::connectGuarded(chooseParametersButton, &QPushButton::clicked, this, [this] { loadParameterList(); });
    hm::connectGuarded(saveListButton, &QPushButton::clicked, this, [this] { saveParameterList(); });
    hm::connectGuarded(clearListButton, &QPushButton::clicked, this, [this] { clearList(); });
    hm::connectGuarded(calibrateButton, &QPushButton::clicked, this, [this] { calibrate(); });
    for (QPushButton* close : {closeCalibrationButton, closeAutoButton})
        hm::connectGuarded(close, &QPushButton::clicked, this, [this] { runControl_.calibrationTabs->hide(); });
}

// The fallback of 1 keeps the result usable as a list number even if no button is checked.
int CalibrationPages::selectedList() const {
    for (std::size_t n = 0; n < listRadios.size(); ++n)
        if (listRadios[n]->isChecked()) return static_cast<int>(n) + 1;
    return 1;
}

// Overwrites all three value fields, so bounds typed by hand are lost as soon as either spin box
// changes. The new values come from `catchSets`, which holds zeros until a catch.txt has been
// read.
void CalibrationPages::showParameter() {
    const ParameterChoice c = ChooseParameter(catchSets, setSpin->value(), parameterSpin->value());
    if (c.description) parameterLabel->setText(qs(*c.description));
    if (c.model) modelLabel->setText(qs(*c.model));
    currentValueEdit->setText(qs(c.current));
    maxValueEdit->setText(qs(c.maximum));
    minValueEdit->setText(qs(c.minimum));
}

// Copies the fields as text without checking that they are numbers; that check waits until the
// list is saved. The same set and parameter can be added twice.
void CalibrationPages::addToList() {
    const int set = setSpin->value(), parameter = parameterSpin->value();
    if (set < 1 || set > kCalibrationSets || parameter < 1 || parameter > kCalibrationParameters) return;
    // The limit equals the grid's row count, so the row used below exists.
    if (listedParameters >= kCalibrationListRows) {
        showMessage("The list holds " + std::to_string(kCalibrationListRows) + " parameters - nothing added");
        return;
    }
    // The count doubles as the index of the next free row: with 3 entries in rows 0 to 2, the new
    // one goes to row 3 and the count becomes 4. The column order here must match entries() and
    // loadParameterList().
    const int r = listedParameters;
    parameterGrid->setCell(0, r, parameterLabel->text());
    parameterGrid->setCell(1, r, QString::number(set));
    parameterGrid->setCell(2, r, QString::number(parameter));
    parameterGrid->setCell(3, r, currentValueEdit->text());
    parameterGrid->setCell(4, r, minValueEdit->text());
    parameterGrid->setCell(5, r, maxValueEdit->text());
    listedParameters = r + 1;
}

// Reads only the counted rows. The cells are passed in the order of CalibrationEntry's members, so
// reordering that struct would silently mix up the columns.
std::vector<CalibrationEntry> CalibrationPages::entries() const {
    std::vector<CalibrationEntry> out;
    for (int r = 0; r < listedParameters; ++r)
        out.push_back({parameterGrid->cellText(0, r), parameterGrid->cellText(1, r), parameterGrid->cellText(2, r),
                       parameterGrid->cellText(3, r), parameterGrid->cellText(4, r), parameterGrid->cellText(5, r)});
    return out;
}

// The loop depends on the old count, so the count is reset only after the cells are blanked.
void CalibrationPages::clearList() {
    for (int r = 0; r < listedParameters; ++r)
        for (int k = 0; k < parameterGrid->colCount(); ++k) parameterGrid->setCell(k, r, " ");
    listedParameters = 0;
}

// The list and catch.txt are read independently. A list file that does not load leaves an empty
// grid without a message, and a refused catch.txt leaves the list on show and `catchSets` as it
// was.
void CalibrationPages::loadParameterList() {
    if (!project_.isOpen()) return;
    if (runControl_.calibrationCover) runControl_.calibrationCover->hide();
    // Cleared first, so that a shorter list does not leave rows of the previous one below it.
    clearList();
    const std::filesystem::path folder(hm::toSlashes(project_.folder()));
    hm::TextLines list;
    if (list.load(folder / CalibrationListName(selectedList()))) {
        const std::vector<CalibrationEntry> read = ReadCalibrationList(list);
        // ReadCalibrationList returns at most kCalibrationListRows entries, so each row index fits
        // the grid.
        for (std::size_t r = 0; r < read.size(); ++r) {
            const CalibrationEntry& e = read[r];
            const int row = static_cast<int>(r);
            const std::string* cells[] = {&e.description, &e.set, &e.parameter, &e.current, &e.minimum, &e.maximum};
            for (int k = 0; k < 6; ++k) parameterGrid->setCellText(k, row, *cells[k]);
        }
        listedParameters = static_cast<int>(read.size());
    }
    hm::TextLines catchLines;
    if (auto refused = loadProjectFile(catchLines, folder / "catch.txt", "catch.txt")) {
        showMessage(*refused);
        return;
    }
    LoadCatchSetTable(catchLines, catchSets);
}

// All entries are checked before the file is touched, so one bad entry leaves the saved list as it
// was. The radio button decides the target at this moment: a list loaded under Set1 and saved with
// Set3 chosen goes to caldef3.txt. An empty list is saved as a count of 0.
void CalibrationPages::saveParameterList() {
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
    // The cover returns only after a successful write; after a failure the list stays open for
    // correction.
    if (runControl_.calibrationCover) runControl_.calibrationCover->show();
}

// Each step must succeed before the next one starts: run mode, set-up file, engine run,
// calibration program. A failure ends the method, and steps already done are not undone.
void CalibrationPages::calibrate() {
    if (!project_.isOpen() || !runControl_.leaveNodeEditor()) return;
    const std::filesystem::path program(hm::toSlashes(project_.folders().program));
    // Held back as a lambda so the project's settings change only once a program to start is
    // known. It must run before the engine, which is to work in calibration mode.
    auto markCalibration = [this] { return project_.setSettingsLines(kRunModeLine, {"1"}); };
    // This routine is started directly, without a set-up file or an engine run before it.
    if (fileCalibrationButton->isChecked()) {
        if (!markCalibration()) return;
        hm::startProgram(program, "salttune", hm::StartMode::Overlay);
        return;
    }
    const char* calibrator = nonlinearFitButton->isChecked()        ? "hmcalib"
                             : geneticButton->isChecked()   ? "evolsearch"
                             : tableSearchButton->isChecked() ? "tuneplan"
                                                        : nullptr;
    if (!calibrator) return;
    if (!markCalibration()) return;
    // Written to the program folder, which is also the folder handed to the engine and the
    // calibrator.
    const std::filesystem::path setup = program / "calibsetup.txt";
    if (!CalibrationSetupLines(project_.folders().program, project_.name(), selectedList()).save(setup)) {
        showMessage("Cant save - " + setup.string());
        return;
    }
    const EngineRun run = RunEngine(program);
    if (!run.exit.started) return;
    if (!run.exit.succeeded()) {
        showMessage(EngineRunBoxText(run, EngineEndText(run.exit)) + "; the calibration was not started");
        return;
    }
    // A successful run can still carry a message; it is shown and the calibration goes ahead.
    if (!run.message.empty()) showMessage(run.message);
    hm::startProgram(program, calibrator, hm::StartMode::Overlay);
}

}  // namespace hm::fe
