// Results within reach: the largest value a cell writes once the day is rolled into its
// month and year, the items the look judges, and the node-file fields a message names as
// sizing a node's water.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/models/use_distribution.h"
#include "engine/results/output_items.h"
#include "engine/results/result_reach.h"
#include "platform/core/field_captions.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/runoff_parameters.h"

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

// The fields named are those of the file whose fields hold an area, a volume, a rate,
// dwellings, persons, an amount per dwelling, a store's depth or a factor, by the layout of the
// file's keyword, each with its line counted from 1, the caption its page gives it and its
// value, the largest part first (the share of its domain's orders of magnitude it brings): a 0
// and a factor of 1 size nothing.
TEST(ResultReach, TheFieldsThatSizeANodesWater) {
    namespace nf = hm::nodefile;
    auto file = [](const std::string& keyword, std::size_t lines, const std::map<std::size_t, std::string>& set) {
        hm::TextLines t;
        for (std::size_t i = 0; i < lines; ++i) t.add(i == nf::head::keyword ? keyword : "0");
        for (const auto& [line, text] : set) t.at(line) = text;
        return t;
    };
    using Fields = std::vector<std::string>;
    struct Case {
        const char* what;
        hm::TextLines lines;
        Fields named;
    };
    const Case cases[] = {
        {"a catchment's area, its rain factor at 1 left out",
         file("rural", 37, {{nf::head::rainFactor, "1.0"}, {nf::rural::areaHa, "250"}}),
         Fields{"n.txt line 21 Area of Catchment 250 ha"}},
        {"a rain factor not 1", file("rural", 37, {{nf::head::rainFactor, "2.5"}, {nf::rural::areaHa, "1e9"}}),
         Fields{"n.txt line 21 Area of Catchment 1e+09 ha", "n.txt line 17 rainfall factor 2.5"}},
        {"a store's volumes and the rate of a list, field by field",
         file("reservoir", 50, {{nf::store::fullVolume, "3000000"}, {nf::store::divertRate, "500,1,1,2"}}),
         Fields{"n.txt line 23 Maximum volume 3e+06 kL", "n.txt line 36 Max Diversion Rate 500 kL a day",
                "n.txt line 36 Monthly Diversion factor Mar 2"}},
        {"a town's amounts per dwelling: a start volume below 0 and a salinity's factors left out",
         file("total_urban", 69,
              {{nf::town::tankElementLines.index, "4,2,0.5,1,1,0,500,5,-1:"},
               {nf::town::perviousElementLine, "13,1000,0,2,1,2,0.5,500,3:"}}),
         Fields{"n.txt line 61 Commercial/Municipal pervious area 1000", "n.txt line 52 Tank size 2",
                "n.txt line 52 Filling rate 1"}},
        {"a line only the pages read", file("wetland", 50, {{nf::wetland::mixingVolume, "0.5"}}), Fields{}},
        {"no such kind", file("no such kind", 37, {{nf::head::rainFactor, "3"}}), Fields{}},
        {"a file too short for its keyword", file("rural", 5, {}), Fields{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hm::engine::SizingFieldsOf(c.lines, "n.txt"), c.named);
    }
}

// The look names every field that sizes the flow, the largest part first: a starting soil or
// groundwater store, and a month of a monthly pattern, beyond any ordinary size comes before the
// area it lies over; an initial loss holds water back and is never named.
TEST(ResultReach, TheLargestPartIsNamedFirst) {
    namespace nf = hm::nodefile;
    auto file = [](const std::string& keyword, std::size_t lines, const std::map<std::size_t, std::string>& set) {
        hm::TextLines t;
        for (std::size_t i = 0; i < lines; ++i) t.add(i == nf::head::keyword ? keyword : "0");
        for (const auto& [line, text] : set) t.at(line) = text;
        return t;
    };
    struct Case {
        const char* what;
        hm::TextLines lines;
        std::vector<std::string> first;  // what the named fields start with, in order
        bool whole = false;              // no other field is named
    };
    const Case cases[] = {
        {"the starting soil store",
         file("rural", 37, {{nf::rural::areaHa, "250"}, {nf::rural::soilStore, "1e12"}}),
         {"n.txt line 34 ", "n.txt line 21 Area of Catchment 250 ha"}},
        {"the starting groundwater store",
         file("rural", 37, {{nf::rural::areaHa, "250"}, {nf::rural::groundStore, "1e12"}}),
         {"n.txt line 35 ", "n.txt line 21 Area of Catchment 250 ha"}},
        {"a month of the crop pattern",
         file("indust", 43,
              {{nf::industry::annualDemand, "3650"},
               {nf::industry::cropFactors, "0.8,0.8,0.6,0.3,1e12,0,0,0,0,0.3,0.6,0.8:"}}),
         {"n.txt line 25 ", "n.txt line 23 "}},
        {"a town roof's initial loss is no size",
         file("total_urban", 69, {{nf::town::surfaceElementLines.index, "0,200,1,2,0.9,0.5,10,1:"}}),
         {"n.txt line 48 "}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> named = hm::engine::SizingFieldsOf(c.lines, "n.txt");
        if (named.size() < c.first.size()) {
            ADD_FAILURE() << "too few fields named: " << ::testing::PrintToString(named);
            continue;
        }
        if (c.whole) {
            EXPECT_EQ(named.size(), c.first.size()) << ::testing::PrintToString(named);
        }
        for (std::size_t k = 0; k < c.first.size(); ++k)
            EXPECT_EQ(named[k].rfind(c.first[k], 0), 0u) << ::testing::PrintToString(named);
    }
}

// The look judges exactly the items whose unit is water (a volume or a flow over the period),
// a depth of water, money or energy, under every kind; an item of any other unit (a salinity,
// a quality code, an area, a length, tonnes of CO2) is never looked at, nor the observed series
// nor an item the table states is an index (the antecedent index, headed with the depth unit).
TEST(ResultReach, TheLookJudgesWaterMoneyAndEnergyItems) {
    // The unit codes of the result files that are water, depth, money and energy.
    const std::set<std::int32_t> judgedUnits{1, 2, 3, 4, 5, 7, 11, 12, 13, 15, 16, 17, 20, 22, 23, 24};
    std::size_t judged = 0;
    std::size_t other = 0;
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows())
        for (const hm::resultitems::ResultItem& item : hm::resultitems::ResultItems()) {
            const std::optional<hm::engine::ItemHead> head = hm::engine::LookUpItemHead(item.code, KindCode(row->Kind));
            const bool observed = item.code >= hm::item::maxObserved && item.code <= hm::item::observedData;
            const bool index = item.value == hm::resultitems::ItemValue::Index;
            const bool expected = head && !observed && !index && judgedUnits.count(head->Unit) == 1;
            EXPECT_EQ(hm::engine::ReachLooksAt(item.code, row->Kind), expected)
                << row->Name << " item " << item.code << " unit " << (head ? head->Unit : -1);
            (expected ? judged : other) += 1;
        }
    EXPECT_GT(judged, 0u);
    EXPECT_GT(other, 0u);
}

// Every field a message can name as sizing a node's water has the caption its page gives it:
// each field of every kind's layout the look can name, each factor of every catchment model's
// catch.txt parameters, and each month of the water-use sets the look reads; and every row
// is one of those, so no caption stands for a field no message names.
// A seepage parameter is named as the storage page names it for the method its line stores;
// the method is read from the line's first field, a word or no method naming by place.
TEST(ResultReach, ASeepageParameterIsNamedByItsLinesMethod) {
    namespace cap = hm::captions;
    namespace nf = hm::nodefile;
    struct Case {
        const char* line;
        int method;
        const char* second;
    };
    for (const Case& c : {Case{"1;5000;0.5;0.1;0", 1, "seep reduce"}, Case{"2,5000,0.5,2,1:", 2, "depth factor"},
                          Case{" 3 ;1;2;3;4", 3, "depth factor"}, Case{"0;1;2;3;4", 0, "Seep B"},
                          Case{"abc;1;2", 0, "Seep B"}, Case{"", 0, "Seep B"}}) {
        EXPECT_EQ(cap::SeepageMethodOf(c.line), c.method) << c.line;
        for (const char* keyword : {"reservoir", "wetland"}) {
            const std::size_t line = std::string_view(keyword) == "reservoir" ? nf::store::seepageLine.index
                                                                            : nf::wetland::seepageLine.index;
            EXPECT_EQ(cap::CaptionOfNodeField(keyword, line, 2, c.line).value_or(""), c.second) << keyword << c.line;
        }
    }
}

TEST(ResultReach, EveryFieldTheLookNamesHasItsCaption) {
    namespace nf = hm::nodefile;
    namespace cap = hm::captions;
    std::set<std::tuple<const nf::KindLayout*, std::size_t, std::size_t>> named;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts()) {
        if (!layout.engineModel) continue;
        for (const hm::engine::SizingField& f : hm::engine::SizingFieldsOfLayout(layout)) {
            named.insert({&layout, f.line, f.field});
            for (const std::string_view keyword : layout.keywords)
                EXPECT_TRUE(cap::CaptionOfNodeField(keyword, f.line, f.field))
                    << keyword << " line " << f.line << " field " << f.field << " (" << f.name << ") has no caption";
        }
    }
    EXPECT_FALSE(named.empty());
    for (const cap::NodeFieldCaption& row : cap::NodeFieldCaptions()) {
        const nf::KindLayout* layout = nf::LayoutForKeyword(row.keyword);
        EXPECT_TRUE(named.contains({layout, row.line, row.field}))
            << row.keyword << " line " << row.line << " field " << row.field << " \"" << row.caption
            << "\" is no field the look names";
    }
    std::set<std::pair<std::int32_t, std::size_t>> factors;
    for (const hm::runoff::ModelTable& table : hm::runoff::ModelTables()) {
        if (table.reader != hm::runoff::Reader::Catchment) continue;
        for (std::size_t k = 0; k < hm::runoff::kParameterCount; ++k) {
            if (hm::runoff::ReadBound(table.model, table.reader, k).kind != hm::runoff::Kind::Factor) continue;
            factors.insert({table.model, k});
            EXPECT_TRUE(cap::CaptionOfCatchParameter(table.model, k))
                << "catch.txt model " << table.model << " parameter " << k + 1 << " has no caption";
        }
    }
    for (const cap::CatchParameterCaption& row : cap::CatchParameterCaptions())
        EXPECT_TRUE(factors.contains({row.model, row.parameter}))
            << "model " << row.model << " parameter " << row.parameter + 1 << " is no factor the look names";
    for (const std::size_t firstLine : {hm::engine::kMonthlyUseLines, hm::engine::kDayFactorUseLines})
        for (std::size_t month = 0; month < 12; ++month)
            EXPECT_TRUE(cap::CaptionOfUseDistributionMonth(firstLine, month)) << firstLine << " " << month;
}

}  // namespace
