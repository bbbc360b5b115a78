/*
 * Gives the output window its frame and its size, and opens output help topics in the shared help
 * window.
 */
#include "frontend/output/output_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "frontend/main/globals.h"
#include "frontend/main/help_topics.h"
#include "frontend/main/help_window.h"
#include "frontend/main/main_window.h"
#include "platform/core/paths.h"

Trunprogram::Trunprogram() {
    setObjectName("runprogram");
    setWindowTitle("DI2022 Output Information");
    auto* central = new QWidget(this);
    central->setObjectName("RunClient");
    setCentralWidget(central);
    // Without a primary screen these values stand and give a window of 790 by 560.
    int w = 800, h = 600, dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        w = s->size().width();
        h = s->size().height();
        // Adding 0.5 rounds to the nearest whole number, so 119.6 matches the case 120 in
        // windowSize instead of falling to the default.
        dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    }
    resize(windowSize(w, h, dpi));
}

// Only exact matches get their own margins: 1920 by 1080 gives 1905 by 1020 at 144, but 1910 by
// 1040 at 96.
QSize Trunprogram::windowSize(int screenWidth, int screenHeight, int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return {screenWidth - 12, screenHeight - 50};
        case 144: return {screenWidth - 15, screenHeight - 60};
        case 168: return {screenWidth - 17, screenHeight - 70};
        default: return {screenWidth - 10, screenHeight - 40};
    }
}

void Trunprogram::ShowOutputHelp(int topic) {
    // HelpForm must be set by now; a null Form1 only leaves the folder empty.
    THelpForm& help = *HelpForm;
    if (help.isVisible()) help.hide();
    std::string folder = Form1 ? Form1->ProgramFolder : std::string();
    std::filesystem::path file = hm::joinPath(folder, "helpfiles/runithelp.rtf");
    help.show();
    hm::fe::showHelpTopic(help, file, "runithelp.rtf", hm::fe::outputHelpMarker(topic));
}
