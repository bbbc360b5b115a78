#pragma once
// The output window's frame: run control, result tables and charts are added by their own
// parts. It is as large as the screen allows, and it has the output help loader.

#include <QMainWindow>

#include <array>
#include <string>
#include <string_view>

#include "frontend/output/output_text.h"

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace hm::fe {

// FormatFieldValue and the other readers of result lines: frontend/output/output_text.h


class FrontEnd;
class Project;

class OutputWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OutputWindow(FrontEnd& front);

    // The window's size for a screen of the given size and dots per inch.
    static QSize windowSize(int screenWidth, int screenHeight, int dotsPerInch);

    // Shows a topic of runithelp.rtf in the help window; the help window is hidden first
    // and shown again, so it comes to the front.
    void ShowOutputHelp(int topic);

    // Rainfall-runoff curve panel: the month mask (projectmeta.txt line 6) and the month grid.
    QLineEdit* Ewinterdef = nullptr;
    int monthMask = 0;
    QTableWidget* SGrfseason = nullptr;  // row 0: cell 0 "all months", cells 1-12 the months
    // Run information panel.
    QLineEdit* Estartmth = nullptr;
    QLineEdit* Estartyr = nullptr;
    QLineEdit* Esummarymth = nullptr;
    QLineEdit* Esummaryyr = nullptr;
    QLineEdit* Erunperiod = nullptr;
    QLineEdit* Ereclength = nullptr;
    // Quality-code page.
    std::array<QLineEdit*, 5> Egoodc{};  // Egoodc1 to Egoodc5
    // Output list selector: a button that becomes checked writes its number into line 15
    // of the project's projectmeta.txt and saves it.
    std::array<QRadioButton*, 5> RBpreset{};  // RBpreset1 to RBpreset5
    void RBpresetClick(int n);

    // The grid's cell, column first then row, as the grid addresses it.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

private:
    // The run period, month mask and quality codes of an opened project.
    void projectOpened();
    void projectChosen();

    FrontEnd& front_;
    Project& project_;
};

}  // namespace hm::fe
