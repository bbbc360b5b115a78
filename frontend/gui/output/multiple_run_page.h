#pragma once
// The output window's "Multiple Run" page: how many engine runs, how their daily, monthly
// and annual results are kept, the hourly event gathering (file, top events or annual
// series, event gap, value column, months), and "Start Multiple Run", which runs the
// engine that many times, totals the runs' summaries in sumry.csv and shows their
// averages. The page is reached only from the hidden "Alternate Running Methods".

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace hm {
class StringGrid;
}

namespace hm::fe {

class OutputState;
class RunControl;
class Project;

class MultipleRunPage : public QObject {
    Q_OBJECT
public:
    MultipleRunPage(RunControl& runControl, OutputState& state, QWidget& page);

    QLineEdit* runCountEdit = nullptr;
    QProgressBar* runProgressBar = nullptr;
    QCheckBox* amalgamateCheck = nullptr;
    QCheckBox* individualFilesCheck = nullptr;
    QCheckBox* trackHourlyCheck = nullptr;
    QPushButton* hourlyFileButton = nullptr;
    QLineEdit* hourlyFileEdit = nullptr;
    QCheckBox* topEventsCheck = nullptr;
    QLineEdit* topEventsEdit = nullptr;
    QLineEdit* eventGapEdit = nullptr;
    std::array<QLineEdit*, 3> valueFieldEdits{};   // Evary1 to Evary3
    std::array<QCheckBox*, 3> valueFieldChecks{};  // CBvary1 to CBvary3
    hm::StringGrid* monthsGrid = nullptr;
    int monthsMask = 4095;  // the month mask: bit m - 1 for month m
    QCheckBox* annualSeriesCheck = nullptr;
    QPushButton* startRunsButton = nullptr;
    QPushButton* closeRunsButton = nullptr;

    // Chooses the hourly event file, starting in the project folder; nothing when the
    // choice is cancelled. Tests replace it.
    std::function<std::optional<std::string>(const std::string& folder)> chooseHourlyFile;

    // The hourly gathering switched off, as opening the page control leaves it.
    void resetHourly();
    // Shows the month mask in the grid; run whenever the page comes up.
    void showMonths();
    void toggleMonth(int column);
    void pickHourlyFile();
    void topEventsChanged();
    void runMany();

private:
    RunControl& runControl_;
    OutputState& state_;
    Project& project_;
    QWidget& page_;
};

}  // namespace hm::fe
