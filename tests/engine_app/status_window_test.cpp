// The engine's status window, offscreen: its designed look and its run-mode placement.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "engine/app/status_window.h"

TEST(EngineStatusWindow, DesignedLook) {
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), "Hollowmere-e  Version 24.08");
    EXPECT_EQ(form.size(), QSize(482, 168));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(206, 255, 255));
    EXPECT_EQ(form.Message->geometry(), QRect(8, 80, 465, 25));
    EXPECT_EQ(form.Message->text(), "Message");
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(344, 120, 129, 25));
}

TEST(EngineStatusWindow, StatusColoursAndRunModes) {
    TForm1 form;
    form.setStatus("Program completed correctly", hm::engine::StatusColour::TealOnWhite);
    EXPECT_EQ(form.Message->text(), "Program completed correctly");
    EXPECT_TRUE(form.Message->styleSheet().contains("rgb(0,128,128)"));
    form.setStatus("Daily output file in use by another program", hm::engine::StatusColour::WhiteOnRed);
    EXPECT_TRUE(form.Message->styleSheet().contains("background: red"));

    for (int mode : {1, 2}) {
        TForm1 small;
        small.placeFor(mode);
        EXPECT_EQ(small.size(), QSize(20, 20));
        EXPECT_EQ(small.pos(), QPoint(0, 0));
    }
    TForm1 single;
    single.placeFor(3);  // any other mode is a single run's window
    EXPECT_EQ(single.size(), QSize(482, 168));
}

TEST(EngineStatusWindow, CloseButtonClosesTheWindow) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(form.isVisible());
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
