// The engine's status window, offscreen: its designed look and its run-mode placement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "engine/app/status_window.h"

// The window is never shown here, so whatever is checked has to be in place once the constructor
// returns.
TEST(EngineStatusWindow, DesignedLook) {
    EngineStatusWindow form;
    EXPECT_EQ(form.windowTitle(), "Hollowmere-e  Version 24.08");
    EXPECT_EQ(form.size(), QSize(482, 168));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(206, 255, 255));
    EXPECT_EQ(form.statusLine->geometry(), QRect(8, 80, 465, 25));
    EXPECT_EQ(form.statusLine->text(), "Message");
    EXPECT_EQ(form.closeButton->geometry(), QRect(344, 120, 129, 25));
    // The controls keep their names as object names.
    EXPECT_EQ(form.objectName(), "Form1");
    // findChild matches both type and object name and gives null when nothing fits, so this ties
    // the name to the very widget the member points at.
    EXPECT_EQ(form.findChild<QLineEdit*>("Message"), form.statusLine);
    EXPECT_EQ(form.findChild<QPushButton*>("BitBtn1"), form.closeButton);
}

TEST(EngineStatusWindow, StatusColoursAndRunModes) {
    EngineStatusWindow form;
    form.setStatus("Program completed correctly", hm::engine::StatusColour::TealOnWhite);
    EXPECT_EQ(form.statusLine->text(), "Program completed correctly");
    EXPECT_TRUE(form.statusLine->styleSheet().contains("rgb(0,128,128)"));
    form.setStatus("Daily output file in use by another program", hm::engine::StatusColour::WhiteOnRed);
    EXPECT_TRUE(form.statusLine->styleSheet().contains("background: red"));

    // A new window for each mode keeps the size left by mode 1 from passing the check for mode 2.
    for (int mode : {1, 2}) {
        EngineStatusWindow small;
        small.placeFor(mode);
        EXPECT_EQ(small.size(), QSize(20, 20));
        EXPECT_EQ(small.pos(), QPoint(0, 0));
    }
    EngineStatusWindow single;
    single.placeFor(3);  // any other mode is a single run's window
    EXPECT_EQ(single.size(), QSize(482, 168));
}

TEST(EngineStatusWindow, CloseButtonClosesTheWindow) {
    EngineStatusWindow form;
    form.show();
    // Without this check a window that never appeared would pass the last one.
    ASSERT_TRUE(form.isVisible());
    form.closeButton->click();
    EXPECT_FALSE(form.isVisible());
}

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first; set later, it would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
