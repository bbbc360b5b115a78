// Results within reach: the largest value a cell writes once the day is rolled into its
// month and year, and the node-file lines a message names as sizing a node's water.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/results/result_reach.h"
#include "platform/core/node_layout.h"

namespace {

using hm::engine::Fmt;
using hm::engine::LineValue;
using hm::engine::ValueCell;

// A sum's month and year leave the day out until the next day's roll-up, so the day is added
// to them; a held value and a ratio are taken as they are written (a ratio only above its
// threshold), and a line the cell does not write counts for nothing.
TEST(ResultReach, TheLargestValueACellWrites) {
    hm::engine::PeriodTotal total;
    total.Day = 4.0e12f;
    total.Month = 5.0e12f;
    total.Year = 7.0e12f;
    struct Case {
        const char* what;
        ValueCell cell;
        double largest;
    };
    const Case cases[] = {
        {"a sum: the year with the day", hm::engine::Totals(total, Fmt::F1, Fmt::F1, Fmt::F0), 1.1e13},
        {"a sum the annual line leaves out: the month with the day",
         hm::engine::Totals(total, Fmt::F1, Fmt::F1, Fmt::None), 9.0e12},
        {"a held value", hm::engine::Held(6.0e12f, Fmt::F1, Fmt::F1, Fmt::F1), 6.0e12},
        {"a negative sum", hm::engine::Totals(hm::engine::PeriodTotal{0.0f, -4.0e12f, -5.0e12f, -7.0e12f},
                                              Fmt::F1, Fmt::F1, Fmt::F0),
         1.1e13},
        {"a ratio above its threshold",
         ValueCell{{LineValue{Fmt::F1, 2.0e13f, true, 2.0f, 0.0001}, LineValue{}, LineValue{}}}, 1.0e13},
        {"a ratio at its threshold writes 0",
         ValueCell{{LineValue{Fmt::F1, 2.0e13f, true, 0.0001f, 0.0001}, LineValue{}, LineValue{}}}, 0.0},
        {"lines the cell does not write", ValueCell{{LineValue{Fmt::None, 2.0e13f}, LineValue{}, LineValue{}}}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(hm::engine::LargestOfCell(c.cell), c.largest, c.largest * 1e-6);
    }
}

// The lines named are those of the file whose fields hold an area, a volume, a rate, dwellings,
// persons, an amount per dwelling or a factor, by the layout of the file's keyword.
TEST(ResultReach, TheLinesThatSizeANodesWater) {
    namespace nf = hm::nodefile;
    auto file = [](const std::string& keyword, std::size_t lines) {
        hm::TextLines t;
        for (std::size_t i = 0; i < lines; ++i) t.add(i == nf::head::keyword ? keyword : "0");
        return t;
    };
    EXPECT_EQ(hm::engine::SizeLinesOf(file("rural", 37)), "16, 20");
    EXPECT_EQ(hm::engine::SizeLinesOf(file("rural", 18)), "16");
    EXPECT_EQ(hm::engine::SizeLinesOf(file("no such kind", 37)), "");
    EXPECT_EQ(hm::engine::SizeLinesOf(file("rural", 5)), "");
}

}  // namespace
