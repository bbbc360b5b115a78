// Loads a generated daily result file of 20 years and 200 series into the results grid
// (in display units) and pages the time-series chart through it, as the output window does.
// Reports the seconds of each stage and the peak memory.
//
//   build/bench/result_table_bench

#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/gui/output/result_table.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"
#include "platform/qt/chart.h"
#include "platform/qt/string_grid.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeries = 200;
constexpr int kYears = 20;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Ends the program with status 1 if the file cannot be opened. The fixed seed gives the same
// values on each run, and the month lengths used here add up to 364 lines a year, 7280 in all.
fs::path writeDailyFile() {
    const fs::path file = fs::temp_directory_path() / "hm-bench-adaily.csv";
    hm::OutFile out;
    if (!out.open(file)) std::exit(1);
    // The count takes in the day column, so 200 series are announced as 201.
    out.printf("HollowmereOutput\nDailyOutput\n%i\nday", kSeries + 1);
    for (int s = 0; s < kSeries; ++s) out.printf(",%i_Flow", s + 1);
    out.write("\nunits");
    for (int s = 0; s < kSeries; ++s) out.printf(",%02i", s % 2 ? 11 : 3);
    out.write("\n");
    unsigned seed = 12345;
    for (int year = 1990; year < 1990 + kYears; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= (month == 2 ? 28 : 30) + (month % 2); ++day) {
                out.printf("%i-%i-%4i,", day, month, year);
                for (int s = 0; s < kSeries; ++s) {
                    // Unsigned arithmetic wraps instead of overflowing, so the sequence is well
                    // defined; the remainder below 100000, divided by 10, gives values from 0.0 to
                    // 9999.9.
                    seed = seed * 1103515245u + 12345u;
                    out.printf("%0.3f,", static_cast<double>(seed % 100000) / 10.0);
                }
                out.write("\n");
            }
    out.close();
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when it is made; the 0 keeps a
    // platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const fs::path file = writeDailyFile();

    std::array<hm::fe::UnitTexts, hm::fe::kUnitQuantityCount> units;
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const hm::fe::UnitQuantity& uq = hm::fe::unitQuantities()[static_cast<std::size_t>(q)];
        // Takes the last unit listed for the quantity, or its initial one when the list is empty.
        units[static_cast<std::size_t>(q)] = uq.units.empty() ? uq.initial : uq.units.back();
    }

    auto start = std::chrono::steady_clock::now();
    hm::TextLines lines;
    if (!lines.load(file)) return 1;
    hm::fe::ResultTable table = hm::fe::ReadResultFile(lines, units);
    // Taken now because the table is moved into the model below.
    const int rows = table.rowCount();
    lines.clear();
    hm::StringGrid grid;
    hm::StringGrid head;
    hm::fe::ResultTableModel model;
    hm::fe::ShowResultHead(head, table);
    model.setTable(std::move(table));
    grid.setCellModel(&model);
    grid.resize(1600, 400);
    grid.show();
    // Handles the pending show and paint events inside the timed stage, so the load figure takes
    // in the grid's first drawing.
    app.processEvents();
    const double load = seconds(start);

    hm::Chart chart;
    for (int k = 0; k < 5; ++k) chart.addSeries(hm::SeriesKind::Line);
    chart.resize(1600, 450);
    chart.show();
    start = std::chrono::steady_clock::now();
    constexpr int kPage = 2000;
    int pages = 0;
    // Pages overlap by half: 7280 rows give starts at 0, 1000 and so on to 5000, six pages. A page
    // that would run past the last row is not drawn, so fewer than 2000 rows give none.
    for (int first = 0; first + kPage <= rows; first += kPage / 2, ++pages) {
        for (int k = 0; k < 5; ++k) {
            // The points come from the grid's cell text, so fetching and parsing each text counts
            // in the paging time.
            std::vector<QPointF> points;
            points.reserve(kPage);
            for (int i = 0; i < kPage; ++i)
                points.emplace_back(i, static_cast<double>(hm::fe::TextToFloatPlain(grid.cellText(2 + 40 * k, first + i))));
            chart.setPoints(k, points);
        }
        app.processEvents();
    }
    const double paging = seconds(start);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("daily file: %i rows x %i series\n", rows, kSeries);
    std::printf("load into the grid: %.3f s\n", load);
    std::printf("chart pages of %i points x 5 traces: %i in %.3f s (%.4f s a page)\n", kPage, pages, paging,
                pages ? paging / pages : 0.0);
    // Linux gives ru_maxrss in KiB, hence the division; it is the peak of the whole process, the
    // writing of the input file included.
    std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    fs::remove(file);
    return 0;
}
