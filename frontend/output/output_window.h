#pragma once
// The output window's frame: run control, result tables and charts are added by their own
// parts. It is as large as the screen allows, and it has the output help loader.

#include <QMainWindow>

class Trunprogram : public QMainWindow {
    Q_OBJECT
public:
    Trunprogram();

    // The window's size for a screen of the given size and dots per inch.
    static QSize windowSize(int screenWidth, int screenHeight, int dotsPerInch);

    // Shows a topic of runithelp.rtf in the help window; the help window is hidden first
    // and shown again, so it comes to the front.
    void ShowOutputHelp(int topic);
};
