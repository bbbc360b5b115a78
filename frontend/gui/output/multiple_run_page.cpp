/*
 * Builds the multiple run page and drives the runs from it. Most settings live in the controls,
 * where runMany reads them; the month mask is kept beside its grid, which showMonths redraws and
 * toggleMonth updates. runMany starts the engine once per run, adds each summary to the totals
 * and, when tracking is on, sends the run's hourly events to an EventsFile. After the last run it
 * writes the averages over asummary.csv and hands the grid to the output state. Tracking is
 * switched on by choosing a file in pickHourlyFile, so that step comes before the runs.
 */
#include "frontend/gui/output/multiple_run_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/user_file_guard.h"
#include "frontend/gui/main/letter_row.h"
#include "frontend/gui/output/multiple_run.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/run_control.h"
#include "frontend/gui/output/result_sets.h"
#include "frontend/gui/output/run_settings.h"
#include "frontend/gui/output/single_run.h"
#include "frontend/gui/output/text_table.h"
#include "frontend/gui/user_file_dialog.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"
#include "platform/qt/process.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

// The parent owns the widget from here on, so nothing in this code deletes it.
template <typename W>
W* named(QWidget* parent, const char* name, const QRect& geometry, W* w) {
    w->setParent(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, const QRect& g, bool checked) {
    auto* b = named(parent, name, g, new QCheckBox(caption));
    b->setChecked(checked);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const char* text, const QRect& g) {
    return named(parent, name, g, new QLineEdit(text));
}

constexpr const char* kNoHourlyCaption = "Currently no accumulation of hourly data";

}  // namespace

// This object is a child of the run control and goes with it, while the widgets belong to the page
// widget. All controls are made before the first connection, so no handler meets one that does not
// exist yet.
MultipleRunPage::MultipleRunPage(RunControl& runControl, OutputState& state, QWidget& page)
    : QObject(&runControl), runControl_(runControl), state_(state), project_(state.project()), page_(page) {
    QWidget* p = &page;
    auto* head = named(p, "Label97", QRect(8, 8, 200, 18), new QLabel("Multiple Run Attempted over"));
    head->setStyleSheet("font-weight: bold;");
    runCountEdit = lineEdit(p, "Enumruns", "2", QRect(212, 6, 40, 20));
    named(p, "Label98", QRect(256, 8, 30, 18), new QLabel("runs"));
    runProgressBar = named(p, "ProgressBar1", QRect(290, 8, 170, 16), new QProgressBar());
    runProgressBar->setValue(0);
    runProgressBar->setTextVisible(false);
    closeRunsButton = named(p, "Bmrclose", QRect(480, 0, 18, 18), new QPushButton("X"));

    named(p, "GBdaily", QRect(8, 32, 240, 16), new QLabel("For Daily, Monthly and Annual data"));
    amalgamateCheck = checkBox(p, "CBamalgam", "Amalgamate in 1 file", QRect(16, 50, 230, 18), true);
    individualFilesCheck = checkBox(p, "CBindiv", "Place in individual numbered files", QRect(16, 68, 230, 18), false);

    named(p, "GBhourly", QRect(256, 32, 240, 16), new QLabel("For Hourly data"));
    trackHourlyCheck = checkBox(p, "CBtrackhr", "Amalgamate hourly data during multiple runs into a single file",
                         QRect(8, 90, 490, 20), false);
    trackHourlyCheck->setToolTip("Check this box only if you wish to amalgamate hourly data");
    // The user cannot tick this box: pickHourlyFile ticks it when a file is chosen and resetHourly
    // unticks it.
    trackHourlyCheck->setEnabled(false);
    trackHourlyCheck->setAutoFillBackground(true);
    trackHourlyCheck->setStyleSheet("background: rgb(230, 230, 230);");
    hourlyFileButton = named(p, "Bhourlyoutput", QRect(256, 50, 70, 22), new QPushButton("File name"));
    hourlyFileEdit = lineEdit(p, "Ehourlyoutput", "", QRect(330, 50, 166, 22));
    hourlyFileEdit->setEnabled(false);

    topEventsCheck = checkBox(p, "CBtop3", "Accumulate the top ", QRect(8, 114, 160, 18), true);
    topEventsEdit = lineEdit(p, "Etop3", "3", QRect(170, 112, 30, 20));
    topEventsEdit->setToolTip("Only the highest values of the full period of record will be amalgamated. ");
    named(p, "Label99", QRect(210, 114, 212, 18), new QLabel("Gap between events (time steps)"));
    eventGapEdit = lineEdit(p, "Eeventgap", "84", QRect(424, 112, 40, 20));
    for (std::size_t k = 0; k < 3; ++k) {
        // Three pairs of name and box, 160 apart, at 8, 168 and 328. The first box starts ticked,
        // so a value field is chosen from the outset.
        const int left = 8 + 160 * static_cast<int>(k);
        const std::string n = std::to_string(k + 1);
        valueFieldEdits[k] = lineEdit(p, ("Evary" + n).c_str(), ("Evary" + n).c_str(), QRect(left, 140, 100, 20));
        valueFieldChecks[k] = checkBox(p, ("CBvary" + n).c_str(), "use", QRect(left + 104, 140, 50, 18), k == 0);
    }
    named(p, "Label100", QRect(8, 166, 200, 18), new QLabel("Only accumulate data in months"));
    monthsGrid = named(p, "SGmonth", QRect(210, 182, 13 * 16 + 4, 22), new hm::StringGrid());
    monthsGrid->setToolTip("Choose month or sequence of months to analyse data (a 1 signifies on)");
    monthsGrid->setColCount(13);
    monthsGrid->setRowCount(1);
    monthsGrid->setDefaultColWidth(16);
    monthsGrid->setDefaultRowHeight(18);
    // The first cell as wide as the "All" over it; the grid grows by what it took.
    const int allWidth = std::max(16, monthsGrid->fontMetrics().horizontalAdvance("All") + 6);
    monthsGrid->setColWidth(0, allWidth);
    monthsGrid->resize(allWidth + 12 * 16 + 4, 22);
    // "All" and each month's initial over its own cell.
    auto* initials = new LetterRow(p, "Label101", QString("All J F M A M J J A S O N D").split(' '), monthsGrid);
    // Takes the grid's final width, so it has to follow the resize above.
    initials->setGeometry(210, 166, monthsGrid->width(), 14);
    annualSeriesCheck = checkBox(p, "CBannualseries", "Accumulate for the annual series", QRect(8, 212, 240, 18), false);
    startRunsButton = named(p, "Bmultiple", QRect(330, 226, 150, 24), new QPushButton("Start Multiple Run"));
    startRunsButton->setToolTip("Provides the ability to run multiple runs of generated rain or stream flow data.");

    chooseHourlyFile = [this](const std::string& folder) -> std::optional<std::string> {
        std::string file = ChooseUserFile(page_.window(), "Create Excel File", qs(folder), "Comma Delimited(*.csv)");
        // An empty name becomes nullopt, which pickHourlyFile takes as no choice: the path and the
        // tracking stay as they were.
        if (file.empty()) return std::nullopt;
        return file;
    };

    // The month grid shows the mask each time the page comes up.
    hm::connectGuarded(runControl_.calibrationTabs, &QTabWidget::currentChanged, this, [this] {
        // The signal comes with each change of tab, so the handler checks that this page is the
        // one now showing.
        if (runControl_.calibrationTabs->currentWidget() == &page_) showMonths();
    });
    connect(monthsGrid, &hm::StringGrid::cellClicked, this,
            [this](int column, int) { hm::runGuarded([this, column] { toggleMonth(column); }); });
    hm::connectGuarded(hourlyFileButton, &QPushButton::clicked, this, [this] { pickHourlyFile(); });
    // textEdited answers typing only, so the setText in topEventsChanged does not call the handler
    // again.
    hm::connectGuarded(topEventsEdit, &QLineEdit::textEdited, this, [this] { topEventsChanged(); });
    hm::connectGuarded(startRunsButton, &QPushButton::clicked, this, [this] { runMany(); });
    hm::connectGuarded(closeRunsButton, &QPushButton::clicked, this, [this] { runControl_.calibrationTabs->hide(); });
    // One box of each group stays checked; the two accumulation modes are never both on.
    for (std::size_t k = 0; k < 3; ++k)
        hm::connectGuarded(valueFieldChecks[k], &QCheckBox::clicked, this, [this, k] {
            // Sets all three boxes, the clicked one included, so a click on the ticked box cannot
            // leave none ticked. setChecked does not emit clicked, so these handlers do not set
            // each other off.
            for (std::size_t j = 0; j < 3; ++j) valueFieldChecks[j]->setChecked(j == k);
        });
    hm::connectGuarded(amalgamateCheck, &QCheckBox::clicked, this, [this] {
        amalgamateCheck->setChecked(true);
        individualFilesCheck->setChecked(false);
    });
    hm::connectGuarded(individualFilesCheck, &QCheckBox::clicked, this, [this] {
        individualFilesCheck->setChecked(true);
        amalgamateCheck->setChecked(false);
    });
    hm::connectGuarded(topEventsCheck, &QCheckBox::clicked, this, [this] {
        // Unlike the groups above, both of these boxes may be off; runMany then gathers with
        // Mode::None.
        if (topEventsCheck->isChecked()) annualSeriesCheck->setChecked(false);
    });
    hm::connectGuarded(annualSeriesCheck, &QCheckBox::clicked, this, [this] {
        if (annualSeriesCheck->isChecked()) topEventsCheck->setChecked(false);
    });
}

// The file box gets a prompt in place of a path, so tracking has to go off with it: runMany takes
// the box's text as a path whenever tracking is ticked.
void MultipleRunPage::resetHourly() {
    for (QLineEdit* e : valueFieldEdits) e->setText(" ");
    trackHourlyCheck->setText(kNoHourlyCaption);
    trackHourlyCheck->setChecked(false);
    hourlyFileEdit->setText("Click filename to accumulate data");
}

void MultipleRunPage::showMonths() {
    const std::array<bool, 13> cells = MonthCells(monthsMask);
    for (int c = 0; c < 13; ++c) monthsGrid->setCellText(c, 0, cells[static_cast<std::size_t>(c)] ? "1" : "0");
}

// The cells are read back from the grid, so the grid must already show monthsMask when a click
// arrives; showMonths sees to that as the page comes up.
void MultipleRunPage::toggleMonth(int column) {
    std::array<bool, 13> cells{};
    for (int c = 0; c < 13; ++c) cells[static_cast<std::size_t>(c)] = monthsGrid->cellText(c, 0) == "1";
    std::array<bool, 13> after{};
    // runMany uses this mask and not the cells, so the two are updated together.
    monthsMask = MonthMaskAfterClick(cells, column, after);
    for (int c = 0; c < 13; ++c) monthsGrid->setCellText(c, 0, after[static_cast<std::size_t>(c)] ? "1" : "0");
}

void MultipleRunPage::pickHourlyFile() {
    const std::filesystem::path folder(hm::toSlashes(project_.folder()));
    if (chooseHourlyFile) {
        if (std::optional<std::string> file = chooseHourlyFile(folder.string())) {
            hourlyFileEdit->setText(qs(*file));
            trackHourlyCheck->setChecked(true);
            trackHourlyCheck->setText("Hourly data to be amalgamated during multiple runs");
        }
    }
    hm::TextLines hourly;
    // Reached after a cancelled choice too, so the button also serves to load the column names. A
    // missing file costs only those names: a path chosen above stays and tracking stays on.
    if (!hourly.load(folder / "ahourly.csv")) {
        showMessage("hourly output file not found");
        return;
    }
    if (hourly.empty()) return;
    constexpr std::size_t kColumnNamesLine = 0;
    const auto names = HourlyColumnNames(hourly.at(kColumnNamesLine));
    // A column that the line lacks leaves its box as it was.
    for (std::size_t k = 0; k < 3; ++k)
        if (names[k]) valueFieldEdits[k]->setText(qs(*names[k]));
}

void MultipleRunPage::topEventsChanged() {
    int n = 0;
    try {
        n = TextToInt(bytes(topEventsEdit->text()));
    } catch (const hm::ConversionError&) {
        return;  // left as typed until it is a number; the run reads it again
    }
    // Matches the ten events GatherHourlyEvents keeps at most: typing 12 leaves 10. Zero and
    // negative numbers stay, and the run then keeps no events.
    if (n > 10) n = 10;
    const QString text = QString::number(n);
    // Written back only when it differs, because setText moves the cursor to the end and would
    // disturb typing.
    if (topEventsEdit->text() != text) topEventsEdit->setText(text);
}

namespace {

// The amalgamated hourly events of a multiple run: written to a new file beside the chosen
// file (under a name no file holds) and put in its place when the runs end, with the runs that
// completed, so a first run that fails leaves the chosen file as it was.
class EventsFile {
public:
    explicit EventsFile(const std::filesystem::path& target) : writer_(target) {}
    bool isOpen() const { return writer_.isOpen(); }
    bool write(const std::string& text) { return writer_.write(text); }
    void runCompleted() { ++completed_; }
    // Puts the runs written in the chosen file's place; with none, or after a failed write,
    // leaves it as it was.
    void finish() {
        if (finished_) return;
        // Set before the commit, so a second call does nothing whatever the first one achieved.
        finished_ = true;
        if (completed_ > 0 && writer_.isOpen()) writer_.commit();
    }

private:
    UserFileWriter writer_;
    int completed_ = 0;
    bool finished_ = false;
};

}  // namespace

// The project, the run count, the hourly file and the run settings are dealt with before the
// engine first starts. Inside the loop a failed run, load or save returns at once, which leaves
// the page up and no averages written.
void MultipleRunPage::runMany() {
    if (!project_.isOpen() || !state_.leaveNodeEditor()) return;
    // Text that is no number throws here, before the run settings are changed.
    const int runs = TextToInt(bytes(runCountEdit->text()));
    if (runs < 1) {
        showMessage("The number of runs must be 1 or more - nothing run");
        return;
    }
    const bool tracking = trackHourlyCheck->isChecked();
    const std::string eventFile = bytes(hourlyFileEdit->text());
    // The chosen file goes through the guard of the files a user names: a file a project reads
    // is refused; one that exists is replaced only when the user says so, as an export's is.
    if (tracking && !MayWriteUserFile(project_.fileGuard(), eventFile, "the hourly data of these runs", "No runs nothing")) return;
    const bool amalgamate = amalgamateCheck->isChecked();
    // Read first because the call below writes four values together; the hourly one goes back just
    // as it was.
    const std::string hourlyLine = project_.settings().at(hm::projectmeta::kHourlyOutputLine);
    if (!project_.setSettingsLines(kRunModeLine, {"2", hourlyLine, "1", amalgamate ? "1" : "0"})) return;
    // Loaded before the runs but used after them, for the units and factors of the averages grid.
    state_.unitFactors = LoadUnitFactors(project_.unitTexts());

    const std::filesystem::path folder(hm::toSlashes(project_.folder()));
    const std::filesystem::path program(hm::toSlashes(project_.folders().program));
    const std::filesystem::path summaryPath = folder / "asummary.csv";
    const std::filesystem::path totalsPath = folder / "sumry.csv";
    const std::filesystem::path workPath = folder / "sumry.bak";

    std::optional<EventsFile> events;
    if (tracking) {
        events.emplace(std::filesystem::path(eventFile));
        if (!events->isOpen()) {
            showMessage("cant open - " + eventFile);
            return;
        }
    }

    runProgressBar->setRange(0, runs);
    // totals and carry live outside the loop because they take the sums and the last hourly values
    // from one run to the next.
    hm::TextLines totals;
    HourlyCarry carry;
    for (int r = 1; r <= runs; ++r) {
        // Set as run r begins, so the bar is already full during the last run. repaint draws it at
        // once instead of waiting for the event loop.
        runProgressBar->setValue(r);
        runProgressBar->repaint();
        if (!project_.setSettingsLines(kRunNumberLine, {std::to_string(r)})) return;
        // Taken before the engine starts, since asummary.csv may still hold an earlier result,
        // even the averages written at the end of this method. Without the stamp, a run that wrote
        // no summary would add those old figures to the totals.
        const FileStamp before = StampOf(summaryPath);
        const EngineRun run = RunEngine(program, folder);
        const hm::ProgramExit& exit = run.exit;
        if (!exit.started) return;
        if (!exit.succeeded()) {
            // The exit code is quoted only after a normal exit, as it says nothing useful about a
            // crash.
            const std::string ended = exit.normalExit ? "the engine ended with code " + std::to_string(exit.exitCode)
                                                      : std::string("the engine ended abnormally");
            showMessage("Run " + std::to_string(r) + " failed - " + EngineRunBoxText(run, ended) + "; no averages were written");
            return;
        }
        // A message from a run that succeeded is shown, and the runs go on afterwards.
        if (!run.message.empty()) showMessage(run.message);
        hm::TextLines summary;
        if (!WrittenSince(before, summaryPath) || !summary.load(summaryPath)) {
            showMessage("Cant open - " + summaryPath.string());
            return;
        }
        // Run 1 passes no totals and so starts them. The new lines are built apart and then
        // assigned, so totals can be both the input and the target.
        totals = AccumulateRunSummary(r == 1 ? nullptr : &totals, summary);
        // Both files get the same lines after each run. The next sum is taken from memory, not
        // read back from either.
        if (!totals.save(totalsPath) || !totals.save(workPath)) {
            showMessage("Cant save - " + totalsPath.string());
            return;
        }
        if (tracking) {
            hm::TextLines hourly;
            if (!hourly.load(folder / "ahourly.csv")) {
                showMessage("hourly output file not found");
                return;
            }
            HourlyEventSettings s;
            // The controls are read again for each run. Top-N wins if both boxes are ticked; with
            // neither, run 1 still writes its heading but no events follow.
            s.mode = topEventsCheck->isChecked()          ? HourlyEventSettings::Mode::TopN
                     : annualSeriesCheck->isChecked() ? HourlyEventSettings::Mode::Annual
                                                   : HourlyEventSettings::Mode::None;
            s.count = TextToInt(bytes(topEventsEdit->text()));
            s.gap = TextToInt(bytes(eventGapEdit->text()));
            s.monthMask = monthsMask;
            // Box k stands for field k + 2, as in HourlyColumnNames. With no box ticked the 0
            // leaves the value in carry as it is.
            s.valueField = valueFieldChecks[0]->isChecked() ? 2 : valueFieldChecks[1]->isChecked() ? 3 : valueFieldChecks[2]->isChecked() ? 4 : 0;
            if (!events->write(GatherHourlyEvents(hourly.lines(), s, r, carry))) {
                showMessage("Cant save - " + eventFile);
                return;
            }
            events->runCompleted();
        }
    }

    // Done before the averages, so a failure to save those does not cost the events already
    // gathered.
    if (events) events->finish();
    // A failed run has returned above, so the totals hold exactly the number of runs they are
    // divided by here.
    const RunAverages averages = AverageRunSummaries(totals, runs, state_.unitFactors);
    // Replaces the last run's own summary, which is already part of the totals, with the averages.
    if (!averages.summary.save(summaryPath)) {
        showMessage("Cant save - " + summaryPath.string());
        return;
    }
    // Reached only once the averages are saved; after a failure the page stays open.
    runControl_.calibrationTabs->hide();
    state_.multipleRunAveraged(averages.grid, amalgamate);
}

}  // namespace hm::fe
