// Entry of the front-end tests: one QApplication for every test, messages recorded
// by the tests that expect them and never shown in a box.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("hollowmere-e");
    hm::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
