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

    QLineEdit* Enumruns = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* CBamalgam = nullptr;
    QCheckBox* CBindiv = nullptr;
    QCheckBox* CBtrackhr = nullptr;
    QPushButton* Bhourlyoutput = nullptr;
    QLineEdit* Ehourlyoutput = nullptr;
    QCheckBox* CBtop3 = nullptr;
    QLineEdit* Etop3 = nullptr;
    QLineEdit* Eeventgap = nullptr;
    std::array<QLineEdit*, 3> Evary{};   // Evary1 to Evary3
    std::array<QCheckBox*, 3> CBvary{};  // CBvary1 to CBvary3
    hm::StringGrid* SGmonth = nullptr;
    int EmonthTag = 4095;  // the month mask: bit m - 1 for month m
    QCheckBox* CBannualseries = nullptr;
    QPushButton* Bmultiple = nullptr;
    QPushButton* Bmrclose = nullptr;

    // Chooses the hourly event file, starting in the project folder; nothing when the
    // choice is cancelled. Tests replace it.
    std::function<std::optional<std::string>(const std::string& folder)> chooseHourlyFile;

    // The hourly gathering switched off, as opening the page control leaves it.
    void resetHourly();
    // Shows the month mask in the grid; run whenever the page comes up.
    void TSmultipleShow();
    void SGmonthClick(int column);
    void BhourlyoutputClick();
    void Etop3Change();
    void BmultipleClick();

private:
    RunControl& runControl_;
    OutputState& state_;
    Project& project_;
    QWidget& page_;
};

}  // namespace hm::fe
