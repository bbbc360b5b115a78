#include "tests/support/build_paths.h"
#include "fuzz_project.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <unistd.h>

#include "engine/kinds/settings.h"
#include "engine/run/run.h"
#include "platform/core/messages.h"
#include "tests/support/result_scan.h"

namespace hmfuzz {
namespace {

namespace fs = std::filesystem;

// Keeps the messages of a run out of the fuzzer's output.
class QuietSink : public hm::MessageSink {
public:
    hm::MessageAnswer show(std::string_view, hm::MessageButtons) override { return hm::MessageAnswer::Ok; }
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The example project with its run cut to one year and its station file to the days the
// run needs, so each input runs in a few milliseconds.
struct BaseProject {
    fs::path top;
    fs::path project;

    BaseProject() {
        top = fs::temp_directory_path() / ("hmfuzz-" + std::to_string(::getpid()));
        project = top / "data" / "example";
        fs::remove_all(top);
        fs::create_directories(project);
        for (const auto& entry : fs::directory_iterator(HM_EXAMPLE_PROJECT))
            fs::copy_file(entry.path(), project / entry.path().filename());
        // Run from January 1990, assessed from January 1990, one year.
        std::string meta = readAll(project / "projectmeta.txt");
        const std::string from = "011990011991005";
        if (auto at = meta.find(from); at != std::string::npos) meta.replace(at, from.size(), "011990011990001");
        writeAll(project / "projectmeta.txt", meta);
        std::string rain = readAll(project / "example.rai");
        std::size_t pos = 0;
        for (int line = 0; line < 400 && pos != std::string::npos; ++line) pos = rain.find('\n', pos + 1);
        if (pos != std::string::npos) rain.resize(pos + 1);
        writeAll(project / "example.rai", rain);
        const std::string init = top.string() + "\r\n" + (top / "data").string() + "\r\n" +
                                 (top / "data").string() + "\r\nexample\r\n";
        writeAll(top / "program_init.txt", init);
        for (const auto& entry : fs::directory_iterator(project)) saved.emplace_back(entry.path().filename(), readAll(entry.path()));
    }
    ~BaseProject() {
        std::error_code ec;
        fs::remove_all(top, ec);
    }

    // Puts every input back as it was and removes what the last run wrote.
    void restore() {
        for (const auto& entry : fs::directory_iterator(project)) {
            bool input = false;
            for (const auto& s : saved) input = input || s.first == entry.path().filename();
            if (!input) fs::remove_all(entry.path());
        }
        for (const auto& s : saved) writeAll(project / s.first, s.second);
    }

    std::vector<std::pair<fs::path, std::string>> saved;
};

// A field of a result line that printf made of a value that is not finite ("nan", "-nan",
// "inf", "-inf", in any letter case).
bool holdsNonFinite(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(",\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string field;
        for (std::size_t i = start; i < end; ++i)
            if (text[i] != ' ') field += static_cast<char>(text[i] | 0x20);
        if (!field.empty() && (field[0] == '-' || field[0] == '+')) field.erase(0, 1);
        if (field.starts_with("nan") || field.starts_with("inf")) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

void RunWithFile(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
    RunWithFile(fileName, data, size, {});
}

void RunWithFile(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                 const std::vector<LineEdit>& edits) {
    static BaseProject base;
    static QuietSink quiet;
    hm::ScopedMessageSink scoped(quiet);
    base.restore();
    for (const LineEdit& e : edits) {
        std::string text = readAll(base.project / e.File);
        std::size_t start = 0;
        for (std::size_t i = 0; i < e.Line && start != std::string::npos; ++i) {
            start = text.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) continue;
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        text.replace(start, end - start, e.Text);
        writeAll(base.project / e.File, text);
    }
    writeAll(base.project / fileName, std::string_view(reinterpret_cast<const char*>(data), size));

    hm::engine::RunContext ctx;
    ctx.CurrentFolder = base.top;
    hm::engine::ReadRunSettings(ctx);
    hm::engine::RunProject(ctx);

    // Every result and summary file: no number that is not finite, and none of 1e13 or more
    // (the mark of an input bound the readers missed).
    for (const auto& entry : fs::directory_iterator(base.project)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        const std::string result = entry.path().filename().string();
        if (holdsNonFinite(readAll(entry.path()))) {
            std::fprintf(stderr, "%s holds a number that is not finite\n", result.c_str());
            std::abort();
        }
    }
    if (const std::vector<std::string> found = hmtest::missedBoundLines(base.project); !found.empty()) {
        std::fprintf(stderr, "a result of 1e13 or more, an input bound missed: %s\n", found.front().c_str());
        std::abort();
    }
}

}  // namespace hmfuzz
