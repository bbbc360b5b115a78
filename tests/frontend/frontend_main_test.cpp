// Entry of the front-end tests: one QApplication for every test, messages recorded
// by the tests that expect them and never shown in a box.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/qt/fonts.h"

namespace {

// The tests drive the widgets on the offscreen platform, also when CTest lists them at
// build time without the test environment, on one screen of 1920x1080 (a common desktop,
// where the platform's own screen is 800x600). The screen's density stays the platform's,
// so that QT_FONT_DPI and QT_SCALE_FACTOR act on it as on a real screen. The description
// is left in place for the programs the tests start, which inherit the setting.
void useTestScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / "hm_test_screen_1920x1080.json";
    if (!fs::exists(file)) {
        const fs::path part = file.string() + "." + std::to_string(getpid());
        std::ofstream(part) << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1920, "height": 1080}]})"
                            << '\n';
        std::error_code ignored;
        fs::rename(part, file, ignored);
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file.string()));
}

}  // namespace

int main(int argc, char** argv) {
    useTestScreen();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program does
    QApplication::setApplicationName("hollowmere-e");
    hm::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
