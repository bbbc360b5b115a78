// Entry of the front-end tests: one QApplication for every test, messages recorded
// by the tests that expect them and never shown in a box.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    // The tests drive the widgets on the offscreen platform, also when CTest lists them
    // at build time without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program does
    QApplication::setApplicationName("hollowmere-e");
    hm::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
