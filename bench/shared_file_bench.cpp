// The project tables every node shares (source.txt, usedistribution.txt, catch.txt), each
// grown to a sparse 1 GiB file in a copy of the example project, read where the front end
// reads them: the project's opening, a town's distribution view, the runoff model page.
// Reports for each how long the reading took until the file was named, the bytes the process read (its own
// read counter) and the longest wait of a 100 ms timer while it ran.
//
//   build/bench/shared_file_bench

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/app/front_end.h"
#include "frontend/core/project.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/core/feature_list.h"
#include "platform/core/messages.h"
#include "platform/core/text_lines.h"

namespace fs = std::filesystem;

namespace {

std::uintmax_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uintmax_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// The node number of a file: its place in features.txt.
int nodeNumber(const fs::path& project, const std::string& file) {
    hm::TextLines features;
    if (!features.load(project / "features.txt")) return 0;
    const hm::FeatureList list = hm::ReadFeatureList(features);
    const auto at = std::find(list.Files.begin(), list.Files.end(), file);
    return at == list.Files.end() ? 0 : static_cast<int>(at - list.Files.begin());
}

struct Outcome {
    double namedAfter = -1.0;  // seconds, or -1 when never named
    std::uintmax_t read = 0;
    double longestWait = 0.0;  // seconds between two timer ticks
};

Outcome measure(QApplication& app, const fs::path& root, const char* file, bool grown,
                const std::function<void(hm::fe::FrontEnd&, const fs::path&)>& reach) {
    const fs::path project = root / "data" / "Shared";
    fs::remove_all(project);
    fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", project, fs::copy_options::recursive);
    if (grown && ::truncate((project / file).c_str(), static_cast<off_t>(1) << 30) != 0) std::exit(1);

    hm::RecordingMessageSink messages;
    const hm::ScopedMessageSink scoped(messages);
    hm::fe::FrontEnd frontEnd;
    Outcome out;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(100);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    qint64 asked = 0;  // when the reading that names the file began
    auto named = [&] {
        if (out.namedAfter >= 0) return;
        for (const std::string& m : messages.texts)
            if (m.find(file) != std::string::npos)
                out.namedAfter = static_cast<double>(clock.elapsed() - asked) / 1000.0;
    };
    const std::uintmax_t before = bytesRead();
    clock.start();
    ticks.start();
    QTimer::singleShot(0, [&] {
        frontEnd.project().open("Shared", project.string());
        named();
    });
    QTimer::singleShot(300, [&] {
        if (out.namedAfter < 0) asked = clock.elapsed();
        reach(frontEnd, project);
        named();
    });
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    ticks.stop();
    out.read = bytesRead() - before;
    out.longestWait = static_cast<double>(std::max(longest, clock.elapsed() - lastTick)) / 1000.0;
    app.processEvents();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const fs::path root = fs::temp_directory_path() / ("hm-bench-shared-" + std::to_string(::getpid()));
    fs::create_directories(root / "program");
    fs::create_directories(root / "data");
    fs::create_directories(root / "rain");
    fs::copy(fs::path(HM_EXAMPLES) / "program" / "helpfiles", root / "program" / "helpfiles",
             fs::copy_options::recursive);
    {
        std::ofstream init(root / "program" / "program_init.txt", std::ios::binary);
        init << (root / "program").string() << "\r\n"
             << (root / "data").string() << "\r\n"
             << (root / "rain").string() << "\r\nShared\r\n";
    }
    fs::current_path(root / "program");

    auto openNode = [](hm::fe::FrontEnd& f, const fs::path& project, const char* file, const char* tool) {
        f.nodeEditor().openNode(nodeNumber(project, file), QRect());
        f.nodeEditor().toolButton(tool)->click();
    };
    struct Case {
        const char* file;
        std::function<void(hm::fe::FrontEnd&, const fs::path&)> reach;
    };
    const std::vector<Case> cases{
        {"source.txt", [](hm::fe::FrontEnd&, const fs::path&) {}},
        {"usedistribution.txt",
         [&](hm::fe::FrontEnd& f, const fs::path& project) {
             openNode(f, project, "twn2_town.txt", "TBlayout");
             hm::fe::TownPage* town = f.nodeEditor().townPage;
             town->drawingPressed(town->elements[11].X, town->elements[11].Y);
             town->demandDistributionButton->click();
         }},
        {"catch.txt",
         [&](hm::fe::FrontEnd& f, const fs::path& project) {
             openNode(f, project, "ct_rural.txt", "TBlayout");
             f.nodeEditor().ruralPage->runoffModelButton->click();
         }},
    };
    // The longest wait is also measured with the file as shipped: the opening of the project
    // and of the node take their own time, whatever the file's size.
    std::printf("%-22s %12s %14s %16s %18s\n", "1 GiB file", "named (s)", "read (MiB)", "longest wait (s)",
                "as shipped (s)");
    for (const Case& c : cases) {
        const Outcome o = measure(app, root, c.file, true, c.reach);
        const Outcome shipped = measure(app, root, c.file, false, c.reach);
        std::printf("%-22s %12.3f %14.2f %16.3f %18.3f\n", c.file, o.namedAfter,
                    static_cast<double>(o.read) / (1 << 20), o.longestWait, shipped.longestWait);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
