// The result value table: formats, ratio thresholds, the junction's rows and the rule
// that no node kind is built without its rows.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/kinds/aquifer_kind.h"
#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/industry_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/kind_results.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/power_kind.h"
#include "engine/kinds/records_of_each_kind.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "engine/kinds/treatment_kind.h"
#include "engine/kinds/wetland_kind.h"
#include "engine/models/storage.h"
#include "engine/results/output_items.h"
#include "engine/results/result_values.h"
#include "engine/run/node_setup.h"
#include "platform/core/numbers.h"

using namespace hm::engine;

namespace {

// A context with junction nodes 1..n.
RunContext junctions(std::int32_t n) {
    RunContext ctx;
    ctx.FeatureCount = n;
    for (std::int32_t i = 0; i < n; ++i) {
        // Node numbers start at 1 while the records of a kind start at 0, so node i + 1 points at
        // record i. Kind, index and record belong together: JunctionRows shows that a node whose
        // index has no record behind it gives no cell at all.
        ctx.Features.Kind[static_cast<std::size_t>(i + 1)] = JunctionKindStore::kKind;
        ctx.Features.KindIndex[static_cast<std::size_t>(i + 1)] = i;
        JunctionRecords(ctx).emplace_back();
    }
    return ctx;
}

std::string text(const std::optional<ValueCell>& c, std::size_t line) {
    return c ? RenderValue(c->Lines[line]) : "<none>";
}

}  // namespace

// Walks the whole table of kinds rather than a list kept here, so a kind added to the table is
// checked without a change to this test. A kind counts as built once its row has a Create
// function; from then on it must also have its result functions.
TEST(ResultValues, EveryKindTheEngineBuildsHasItsRows) {
    int built = 0;
    for (const NodeKindRow* row : NodeKindRows()) {
        // A kind whose model is not built yet has no reader in its row.
        if (!row->Create) continue;
        ++built;
        SCOPED_TRACE(std::string(row->Name));
        const KindResults* rows = ResultsOfKind(row->Kind);
        // The addresses are compared, not the contents: the lookup by kind has to lead back to the
        // Results held in this very row. It is an ASSERT because the next two lines read through
        // the pointer, and a null one would fail here first.
        ASSERT_EQ(rows, &row->Results) << "a node kind the engine builds has no result cells";
        EXPECT_NE(rows->Hourly, nullptr);
        EXPECT_NE(rows->ClearStepValues, nullptr);
    }
    // Without this count the test would pass on a table where each row is skipped, as no
    // expectation in the loop would have run.
    EXPECT_GE(built, 1);
}

// Item 39's unit follows what the node observes and, for a flow or a volume, its kind (a
// store's volume also its subtype).
TEST(ResultValues, ObservedDataUnitsOfEachKind) {
    struct Case {
        NodeKind kind;
        std::int32_t observedKind, unit;
    };
    // The same observed kind gives different units by node kind: an observed volume is unit 3 for
    // a store or a junction, 2 for a wetland, 4 for an aquifer and 1 for a town. An observed flow
    // is 11 for the catchment, junction and store but 20 for the power kind. Observing nothing
    // still gives a unit, 4, while the codes 0 and 8 give kUnknownUnit.
    const Case cases[] = {
        {PowerKindStore::kKind, kObservedFlow, 20},      {CatchmentKindStore::kKind, kObservedFlow, 11},
        {JunctionKindStore::kKind, kObservedFlow, 11},   {StorageKindStore::kKind, kObservedFlow, 11},
        {StorageKindStore::kKind, kObservedVolume, 3},     {WetlandKindStore::kKind, kObservedVolume, 2},
        {AquiferKindStore::kKind, kObservedVolume, 4},   {TownKindStore::kKind, kObservedVolume, 1},
        {JunctionKindStore::kKind, kObservedVolume, 3},  {PowerKindStore::kKind, kObservedVolume, 3},
        {JunctionKindStore::kKind, kObservedDepth, 14},  {StorageKindStore::kKind, kObservedSalinity, 10},
        {CatchmentKindStore::kKind, kObservedNothing, 4}, {JunctionKindStore::kKind, kObservedEnergy, 20},
        {IndustryKindStore::kKind, kObservedStoredEnergy, 20}, {JunctionKindStore::kKind, 0, kUnknownUnit},
        {StorageKindStore::kKind, 8, kUnknownUnit},
    };
    // One context serves all the cases: it holds a record of each kind, and node 1 is turned into
    // one kind after another by rewriting its entry in Features.Kind.
    const std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind();
    std::vector<StorageNode>& stores = StorageRecords(*ctx);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NodeKindRowOf(c.kind)->Name << " observing " << c.observedKind);
        ctx->Features.Kind[1] = c.kind;
        // The observed kind is written through the links of the kind's own row, so the loop needs
        // no branch for each record type. Kind[1] is set just before, so that SeriesObservedUnit
        // then reads the same record this line wrote. A value left by an earlier case of the same
        // kind is overwritten here.
        NodeKindRowOf(c.kind)->Links.Of(*ctx, 1).observedKind = c.observedKind;
        EXPECT_EQ(SeriesObservedUnit(*ctx, 1), c.unit);
    }
    // A tank's volume is in the unit of tanks, whatever else it observes in the store's.
    ctx->Features.Kind[1] = StorageKindStore::kKind;
    // The loop left node 1 as some other kind and the store's record with the observed code 8, so
    // the kind is put back first and the observed kind is set anew for each check. With this
    // subtype a volume is unit 2, where the table above expects 3 for the store as first built;
    // its salinity stays at unit 10.
    stores[0].StorageType = kStorageTank;
    stores[0].observedKind = kObservedVolume;
    EXPECT_EQ(SeriesObservedUnit(*ctx, 1), 2);
    stores[0].observedKind = kObservedSalinity;
    EXPECT_EQ(SeriesObservedUnit(*ctx, 1), 10);
    // A node outside the project has no unit of its own.
    EXPECT_EQ(SeriesObservedUnit(*ctx, 2), kUnknownUnit);
}

TEST(ResultValues, EveryFormat) {
    struct Case {
        Fmt format;
        double value;
        const char* expected;
    };
    // Halves that are exact in binary go to the even digit: 12.5 gives "12", 13.5 gives "14" and
    // -2.25 gives "-2.2". The formats ending in c leave out the blank after the comma. W6 pads to
    // six places but does not cut, so 1234567 keeps its seven digits, and None gives an empty text
    // whatever the value.
    const Case cases[] = {
        {Fmt::F0, 12.5, "12, "},        {Fmt::F0, 13.5, "14, "},     {Fmt::F1, 0.0, "0.0, "},
        {Fmt::F1, -2.25, "-2.2, "},     {Fmt::F2, 12.346, "12.35, "}, {Fmt::F3, 0.0, "0.000, "},
        {Fmt::F4, 1.23456, "1.2346, "}, {Fmt::F0c, 199.6, "200,"},   {Fmt::F1c, 7.04, "7.0,"},
        {Fmt::F2c, 12.346, "12.35,"},   {Fmt::F3c, 0.5, "0.500,"},   {Fmt::W6, 42.0, "    42, "},
        {Fmt::W6, 1234567.0, "1234567, "}, {Fmt::F02, 3.14159, "3.14, "}, {Fmt::None, 5.0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.format, c.value), c.expected) << c.expected;
}

// Checks both sides of each ratio's threshold. Above it the quotient is written in the ratio's
// format; at or below it a fixed zero is written, whose number of decimals can differ from line to
// line and from the ratio's own format.
TEST(ResultValues, RatiosAtTheirThresholds) {
    PeriodTotal rain;
    rain.Day = 2.0f;
    rain.Month = 4.0f;
    rain.Year = 8.0f;
    CalibrationTotals obs;
    obs.ObservedDay = 0.5f;
    obs.MonthObserved = 1.0f;
    obs.YearObserved = 2.0f;
    struct Case {
        const char* name;
        ValueCell cell;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Rain depth is the total over the area, 2 / 0.0002 = 10000. Runoff and observed depth carry a
    // factor of 1000: 2 * 1000 / 1000 = 2.000 and 0.5 * 1000 / 100 = 5.0. An area that is not a
    // number fails the "above the threshold" comparison, as any ordering comparison with NaN is
    // false, and so ends in the zero. Turning that comparison round would let NaN reach the result
    // line.
    const Case cases[] = {
        {"rain depth, area at the threshold", CatchmentRainDepth(rain, 0.0001f), "0.0, ", "0.0, ", "0.0, "},
        {"rain depth, area above it", CatchmentRainDepth(rain, 0.0002f), "10000.0, ", "20000.0, ", "40000.0, "},
        {"rain depth, area not a number", CatchmentRainDepth(rain, std::nanf("")), "0.0, ", "0.0, ", "0.0, "},
        {"runoff depth, area 0", CatchmentRunoffDepth(rain, 0.0f), "0.0, ", "0.000, ", "0.000, "},
        {"runoff depth, area 0.00005", CatchmentRunoffDepth(rain, 0.00005f), "40000000.000, ", "0.000, ",
         "0.000, "},
        {"runoff depth, area 1000", CatchmentRunoffDepth(rain, 1000.0f), "2.000, ", "4.000, ", "8.000, "},
        {"observed depth, area 0", ObservedDepth(obs, 0.0f), "0.0, ", "0.0, ", "0.0, "},
        {"observed depth, area 100", ObservedDepth(obs, 100.0f), "5.0, ", "10.0, ", "20.0, "},
        {"kinds without an area: rain", NoAreaRainDepth(), "0.0, ", "0.0, ", "0.0, "},
        {"kinds without an area: runoff", NoAreaRunoffDepth(), "0.0, ", "0.000, ", "0.000, "},
        {"fixed text 0.00 of a cost per kL", Ratios({1, 1, 1}, {0.00001f, 0, 0.00002f}, {0.00001, 0.00001, 0.00001},
                                                    {Fmt::F3, Fmt::F3, Fmt::F3}, {Fmt::F2, Fmt::F1, Fmt::F2}),
         "0.00, ", "0.0, ", "50000.000, "},
    };
    // The runoff case with area 0.00005 shows that the daily line has a lower threshold than the
    // other two: the day is divided while the month and year write zero. Its round 40000000.000
    // also depends on float arithmetic. The float 0.00005f lies a shade below 0.00005, so the same
    // quotient in double would print about 40000001.010. The 50000.000 of the last case rests on
    // float in the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenderValue(c.cell.Lines[kDailyLine]), c.daily);
        EXPECT_EQ(RenderValue(c.cell.Lines[kMonthlyLine]), c.monthly);
        EXPECT_EQ(RenderValue(c.cell.Lines[kAnnualLine]), c.annual);
    }
}

// Fills one junction with a different number in each field, so that a row reading the wrong field
// or the wrong period shows up as a wrong text. The cases then fix value, decimals and trailing
// blank of each line together.
TEST(ResultValues, JunctionRows) {
    RunContext ctx = junctions(2);
    // Node 2 is tested through record 1, and record 0 stays at its defaults. A lookup that mixed
    // up node number and record index would therefore print zeros or find nothing. The reference
    // is taken after junctions() has added both records, since adding another could move them.
    JunctionNode& j = JunctionRecords(ctx)[1];
    // The second, third and fourth values of these lists are the day, the month and the year, as
    // the expected texts of item 2 show: 12.34 is the daily 12.3, 123.45 the monthly 123.4 and
    // 1234.5 the annual 1234. The tests of the other kinds fill their totals in the same order.
    j.outflow = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    j.outflowSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    j.outflowQuality = {0.0f, 1.25f, 2.0f, 3.0f, 0.0f};
    // A held value, not a sum: the same 55.55 goes to all three lines and just the decimals
    // differ, "55.5" daily and monthly and "56" annually. The float nearest 55.55 lies slightly
    // below it, which is why one decimal gives 55.5 and not 55.6.
    j.reportedStore = 55.55f;
    j.loss = {0.0f, 0.04f, 0.45f, 4.44f, 0.0f};
    j.inflow = {0.0f, 20.0f, 200.0f, 2000.0f, 0.0f};
    j.trueOutflow = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    j.contributingRainTotal = {0.0f, 5000.0f, 50000.0f, 500000.0f, 0.0f};
    j.lastContributingArea = 1000.0f;
    // The three ground stores are added up for item 46: 1 + 2 + 0.25 = 3.25, an exact half at one
    // decimal, which is written as 3.2 in all three lines.
    j.groundStore1 = 1.0f;
    j.groundStore2 = 2.0f;
    j.groundStore3 = 0.25f;
    // Three values for the day, then three for the month, then three for the year. The first of
    // each group is the observed amount of item 39 (0.5, 10, 100), the second goes to item 37
    // (0.75, 7.5, 70) and the third to item 38 (-1, 9.25, 90.5).
    ctx.CalibrationValues = {0.5f, 0.75f, -1.0f, 10.0f, 7.5f, 9.25f, 100.0f, 70.0f, 90.5f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // The depths follow from the area of 1000: item 22 is rain over area, 5000 / 1000 = 5.0, and
    // item 23 is the outflow times 1000 over the area, 12.34 * 1000 / 1000 = 12.340. Item 36 is
    // the observed amount treated like item 23, 0.5 * 1000 / 1000 = 0.5. A negative day, as in
    // item 35, is written with its sign.
    const Case cases[] = {
        {2, "12.3,", "123.4, ", "1234, "},      {3, "200,", "250, ", "300, "},
        {4, "1.2, ", "2.0, ", "3.0, "},         {12, "55.5,", "55.5, ", "56, "},
        {19, "0.0,", "0.4, ", "4.4, "},         {22, "5.0, ", "50.0, ", "500.0, "},
        {23, "12.340, ", "123.450, ", "1234.500, "}, {24, "20.0,", "200.0, ", "2000.0, "},
        {35, "-1.0, ", "100.0, ", "1000, "},    {36, "0.5, ", "10.0, ", "100.0, "},
        {37, "0.750, ", "7.5000, ", "70.0000, "}, {38, "-1.000, ", "9.2500, ", "90.5000, "},
        {39, "0.500, ", "10.0000, ", "100.0000, "}, {46, "3.2, ", "3.2, ", "3.2, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 2, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    // Items the junction writes no value for, and codes outside the table.
    for (std::int32_t item : {0, 1, 5, 11, 13, 14, 15, 21, 27, 30, 40, 44, 57, 65, 70, 86, 98, 99})
        EXPECT_FALSE(SeriesCell(ctx, 2, item).has_value()) << "item " << item;
    // Node numbers outside the project, and a node missing from its kind's table.
    EXPECT_FALSE(SeriesCell(ctx, 0, 2).has_value());
    EXPECT_FALSE(SeriesCell(ctx, 3, 2).has_value());
    // The junction table holds two records, so index 7 lies past its end. Both lookups have to
    // answer with an empty optional here rather than read beyond the table.
    ctx.Features.KindIndex[2] = 7;
    EXPECT_FALSE(SeriesCell(ctx, 2, 2).has_value());
    EXPECT_FALSE(SeriesHourlyValue(ctx, 2, 2).has_value());
}

// An hourly line mixes two sources. Flows such as items 2 and 24 come from the latest step, while
// salinity, quality, loss and the depths come from the running totals of the day. The clearing at
// the end has to touch the first group and leave the second.
TEST(ResultValues, JunctionHourlyValuesAndTheirClearing) {
    RunContext ctx = junctions(1);
    JunctionNode& j = JunctionRecords(ctx)[0];
    // The step's outflow of 4.25 and the day's outflow of 8.0 are kept apart on purpose of the
    // check: item 2 must show the 4.25, while the depth of item 23 must come from the 8.0.
    j.stepOutflow = 4.25f;
    j.lastInflow = 3.0f;
    j.outflow.Day = 8.0f;
    j.outflowSalinity.Day = 120.4f;
    j.outflowQuality.Day = 2.0f;
    j.reportedStore = 9.96f;
    j.loss.Day = 0.5f;
    j.contributingRainTotal.Day = 300.0f;
    j.lastContributingArea = 200.0f;
    ctx.CalibrationValues.ObservedDay = 1.5f;
    struct Case {
        std::int32_t item;
        const char* expected;
    };
    // Item 23 is 8.0 * 1000 / 200 = 40.000; taken from the step's 4.25 it would be 21.250. Item 22
    // is 300 / 200 = 1.5. Several items written in the daily, monthly and annual lines, such as 35
    // and 46, have no hourly value at all and come back empty.
    const Case withArea[] = {{2, "4.2,"},  {3, "120,"},     {4, "2.0, "},   {12, "10.0,"},  {19, "0.5,"},
                             {22, "1.5, "}, {23, "40.000, "}, {24, "3.0,"}, {39, "1.500,"}, {1, "<none>"},
                             {35, "<none>"}, {46, "<none>"}, {97, "<none>"}};
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 1, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    for (const Case& c : withArea) EXPECT_EQ(hourly(c.item), c.expected) << "item " << c.item;
    // Without a drained area items 22 and 23 write 0 with one decimal.
    j.lastContributingArea = 0.0f;
    EXPECT_EQ(hourly(22), "0.0, ");
    EXPECT_EQ(hourly(23), "0.0, ");
    // Items 2 and 24 fall to zero, as their sources are step values. An item read from the day's
    // totals has to survive, since the day goes on after the step.
    ClearSeriesStepValues(ctx, 1);
    EXPECT_EQ(hourly(2), "0.0,");
    EXPECT_EQ(hourly(24), "0.0,");
    EXPECT_EQ(hourly(3), "120,");  // day values stay
}

// The formats here belong to the item alone: no context or node is passed. They tell how a zero
// looks in each line, and one item can have three different looks; item 15 writes "0.0", "0.00"
// and "0". Item 57 pads its monthly and annual zero to six places, five blanks and the digit.
TEST(ResultValues, PlaceholderFormatsAreTheItemsOwn) {
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Each row gives the text of a zero in the daily, monthly and annual format, in the order of
    // the three elements that ItemPlaceholderFormats returns.
    const Case cases[] = {
        {1, "0.00,", "0.0, ", "0.0, "},   {11, "0.0, ", "0.0, ", "0.0, "}, {15, "0.0, ", "0.00, ", "0, "},
        {57, "0, ", "     0, ", "     0, "}, {61, "0.00, ", "0.00, ", "0.0, "}, {80, "0.000, ", "0.000, ", "0.000, "},
        {97, "0.00, ", "0.0, ", "0, "},
    };
    for (const Case& c : cases) {
        auto f = ItemPlaceholderFormats(c.item);
        EXPECT_EQ(FormatNumber(f[0], 0.0), c.daily) << c.item;
        EXPECT_EQ(FormatNumber(f[1], 0.0), c.monthly) << c.item;
        EXPECT_EQ(FormatNumber(f[2], 0.0), c.annual) << c.item;
    }
}

// Checks the rows of a diversion twice, once with the day still apart from its month and year and
// once after the day's roll-up, because the depths of the monthly and annual lines depend on the
// area being still there at that later moment.
TEST(ResultValues, DiversionRows) {
    RunContext ctx;
    ctx.FeatureCount = 2;
    ctx.Features.Kind[1] = JunctionKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    JunctionRecords(ctx).emplace_back();
    ctx.Features.Kind[2] = DiversionKindStore::kKind;
    // Nodes 1 and 2 both have index 0, each into the table of its own kind. The index means
    // nothing without the kind, so a lookup that ignored the kind would read the junction's empty
    // record.
    ctx.Features.KindIndex[2] = 0;
    DiversionNode& d = DiversionRecords(ctx).emplace_back();
    d.passedOn = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    d.passedOnSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    d.passedOnQuality = {0.0f, 1.25f, 2.0f, 3.0f, 0.0f};
    d.diverted = {0.0f, 5.4f, 55.4f, 555.4f, 0.0f};
    // Values chosen at exact halves: 120.5 with no decimals gives 120, and 130.25 and 140.75 with
    // one decimal give 130.2 and 140.8, each going to the even digit.
    d.divertedSalinity = {0.0f, 120.5f, 130.25f, 140.75f, 0.0f};
    d.divertedQuality = {0.0f, 1.5f, 2.5f, 3.5f, 0.0f};
    d.sumpContent = 44.44f;
    d.inflow = {0.0f, 20.0f, 200.0f, 2000.0f, 0.0f};
    d.trueOutflow = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    d.contributingRainTotal = {0.0f, 5000.0f, 50000.0f, 500000.0f, 0.0f};
    // One area serves all three lines and three items: the rain depth of item 22, the outflow
    // depth of item 23 and the observed depth of item 36. There is no separate area for the month
    // or the year.
    d.areaOfDay = 1000.0f;
    ctx.CalibrationValues = {0.5f, 0.75f, -1.0f, 10.0f, 7.5f, 9.25f, 100.0f, 70.0f, 90.5f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    const Case cases[] = {
        {2, "12.3,", "123.4, ", "1234, "},       {3, "200,", "250, ", "300, "},
        {4, "1.2, ", "2.0, ", "3.0, "},          {5, "5.4, ", "55.4, ", "555.4, "},
        {6, "120, ", "130.2, ", "140.8, "},      {7, "1.5, ", "2.5, ", "3.5, "},
        {12, "44.4,", "44, ", "44, "},           {22, "5.0, ", "50.0, ", "500.0, "},
        {23, "12.340, ", "123.450, ", "1234.500, "}, {24, "20.0, ", "200.0, ", "2000.0, "},
        {35, "-1.0, ", "100.0, ", "1000, "},     {36, "0.5, ", "10.0, ", "100.0, "},
        {39, "0.500, ", "10.0000, ", "100.0000, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 2, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    // Items a diversion writes no value for.
    for (std::int32_t item : {1, 8, 13, 15, 19, 21, 25, 46, 70, 75})
        EXPECT_FALSE(SeriesCell(ctx, 2, item).has_value()) << "item " << item;
    // The monthly and annual lines are written after the day's roll-up, which keeps the area:
    // their depths are the month's and the year's volumes over the area of the daily line, the
    // sum of the days' depths.
    RollUpDiversionDay(d);
    struct Rolled {
        std::int32_t item;
        std::size_t line;
        const char* expected;
    };
    // The roll-up adds the day to the month and the year. Rain becomes 50000 + 5000 = 55000 and
    // 500000 + 5000 = 505000, over 1000 that is 55.0 and 505.0. The outflow becomes 123.45 + 12.34
    // = 135.79 and 1234.5 + 12.34 = 1246.84. Item 36 stays at 10.0, because its observed amounts
    // live in the context and not in the diversion's record.
    const Rolled rolled[] = {
        {22, kMonthlyLine, "55.0, "},     {22, kAnnualLine, "505.0, "}, {23, kMonthlyLine, "135.790, "},
        {23, kAnnualLine, "1246.840, "}, {36, kMonthlyLine, "10.0, "},
    };
    for (const Rolled& r : rolled)
        EXPECT_EQ(text(SeriesCell(ctx, 2, r.item), r.line), r.expected) << "item " << r.item << " line " << r.line;
    // With no area handed on, the depths are 0.
    d.areaOfDay = 0.0f;
    // The zeros keep the decimals of their own line and item: one decimal for the rain depth of
    // item 22, three for the monthly outflow depth of item 23.
    EXPECT_EQ(text(SeriesCell(ctx, 2, 22), kMonthlyLine), "0.0, ");
    EXPECT_EQ(text(SeriesCell(ctx, 2, 23), kMonthlyLine), "0.000, ");
    EXPECT_EQ(text(SeriesCell(ctx, 2, 36), kDailyLine), "0.0, ");
}

// Both outgoing flows, items 2 and 5, come from the Step value of their totals, while their
// salinities and quality codes come from the Day value. Item 24 comes from a separate field,
// lastInflow, and all three flows have to be cleared together.
TEST(ResultValues, DiversionHourlyValuesAndTheirClearing) {
    RunContext ctx;
    ctx.FeatureCount = 1;
    ctx.Features.Kind[1] = DiversionKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    DiversionNode& d = DiversionRecords(ctx).emplace_back();
    d.passedOn.Step = 4.25f;
    d.passedOn.Day = 8.0f;
    d.diverted.Step = 2.5f;
    d.passedOnSalinity.Day = 120.4f;
    d.passedOnQuality.Day = 2.0f;
    d.divertedSalinity.Day = 99.6f;
    d.divertedQuality.Day = 1.0f;
    d.sumpContent = 9.96f;
    d.lastInflow = 3.0f;
    d.contributingRainTotal.Day = 300.0f;
    d.areaOfDay = 200.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 1, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    struct Case {
        std::int32_t item;
        const char* expected;
    };
    // Item 23 uses the day's 8.0 and not the step's 4.25: 8.0 * 1000 / 200 = 40.000. Item 22 is
    // 300 / 200 = 1.5. Rounding can carry into a new digit, as 9.96 to "10.0" and 99.6 to "100".
    const Case cases[] = {{2, "4.2,"},   {3, "120,"},       {4, "2.0, "},   {5, "2.5,"},  {6, "100, "},
                          {7, "1.0, "},  {12, "10.0,"},     {22, "1.5, "},  {23, "40.000, "},
                          {24, "3.0,"},  {1, "<none>"},     {35, "<none>"}, {19, "<none>"}};
    for (const Case& c : cases) EXPECT_EQ(hourly(c.item), c.expected) << "item " << c.item;
    d.areaOfDay = 0.0f;
    EXPECT_EQ(hourly(22), "0.0, ");
    EXPECT_EQ(hourly(23), "0.0, ");
    ClearSeriesStepValues(ctx, 1);
    EXPECT_EQ(hourly(2), "0.0,");
    EXPECT_EQ(hourly(5), "0.0,");
    EXPECT_EQ(hourly(24), "0.0,");
    EXPECT_EQ(hourly(3), "120,");  // day values stay
}

TEST(ResultValues, AquiferRows) {
    RunContext ctx;
    ctx.FeatureCount = 1;
    ctx.Features.Kind[1] = AquiferKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    AquiferNode& a = AquiferRecords(ctx).emplace_back();
    a.release = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    a.releaseSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    a.recharge = {0.0f, 5.4f, 55.4f, 555.4f, 0.0f};
    a.rechargeSalinity = {0.0f, 120.5f, 130.25f, 140.75f, 0.0f};
    a.volume = 4444.44f;
    a.salinity = 321.4f;
    // The year is left at 0 while its cost, revenue and CO2 are not, so that the annual line of
    // items 27, 28 and 80 has to fall back to its fixed text instead of dividing by zero. The
    // energy used further down has a year of 0 for the same check on item 74.
    a.supplyGiven = {0.0f, 20.0f, 200.0f, 0.0f, 0.0f};
    a.supplyGivenSalinity = {0.0f, 410.6f, 420.0f, 430.0f, 0.0f};
    a.supplyReceived = {0.0f, 7.25f, 70.0f, 700.4f, 0.0f};
    a.loss = {0.0f, 1.25f, 12.5f, 125.6f, 0.0f};
    a.inflowTotal = {0.0f, 30.0f, 300.0f, 3000.0f, 0.0f};
    a.cost = {0.0f, 10.0f, 100.4f, 1000.6f, 0.0f};
    a.revenue = {0.0f, 5.0f, 50.0f, 500.0f, 0.0f};
    a.unflaggedRelease = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    a.energyUsed = {0.0f, 4.0f, 40.0f, 0.0f, 0.0f};
    a.energyCost = {0.0f, 1.0f, 10.0f, 100.0f, 0.0f};
    a.co2 = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    // Each parcel here is a volume followed by a salinity. Item 57 starts at the second parcel, so
    // the first one, 10 at 100, appears in none of the expected texts below.
    a.parcels = {{10.0f, 100.0f}, {20.0f, 200.4f}, {300.0f, 300.0f}};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // The ratios work out as cost over supply, 10 / 20 = 0.500 and 100.4 / 200 = 0.502; revenue
    // over supply, 5 / 20 = 0.250; energy cost over energy, 1 / 4 = 0.25; and CO2 over supply,
    // 2000 / 20 = 100.000. Item 71 is the CO2 divided by 1000, so 2000 is written as 2.000.
    const Case cases[] = {
        {1, "0.00,", "0.0, ", "0.0, "},          {2, "12.3,", "123.4, ", "1234, "},
        {3, "200,", "250, ", "300, "},           {5, "5.4, ", "55.4, ", "555.4, "},
        {6, "120, ", "130.2, ", "140.8, "},      {12, "4444.4,", "4444.4, ", "4444, "},
        {13, "321,", "321, ", "321, "},          {15, "20.0, ", "200.00, ", "0, "},
        {16, "411, ", "420, ", "430, "},         {17, "7.2, ", "70.0, ", "700, "},
        {19, "1.2, ", "12.5, ", "126, "},        {22, "0.0, ", "0.0, ", "0.0, "},
        {23, "0.0, ", "0.000, ", "0.000, "},     {24, "30.0, ", "300.0, ", "3000.0, "},
        {25, "10.0, ", "100, ", "1001, "},       {26, "5.0, ", "50, ", "500, "},
        // Per kilolitre given; the year gave nothing, so "0.00, " stands in.
        {27, "0.500, ", "0.502, ", "0.00, "},    {28, "0.250, ", "0.250, ", "0.00, "},
        {35, "-1.0, ", "100.0, ", "1000, "},     {36, "0.0, ", "0.0, ", "0.0, "},
        // Parcels 2 and 3: the salinity daily, the volume monthly and annually; no parcel 4.
        {57, "200, ", "    20, ", "    20, "},   {58, "300, ", "   300, ", "   300, "},
        {59, "0, ", "     0, ", "     0, "},     {70, "4.0, ", "40.0, ", "0, "},
        {71, "2.000, ", "20.000, ", "200.000, "}, {74, "0.25, ", "0.25, ", "0.0, "},
        {75, "1.00, ", "10, ", "100, "},          {80, "100.000, ", "100.000, ", "0.00, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 1, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    for (std::int32_t item : {4, 7, 8, 20, 21, 29, 44, 46, 60, 72, 76, 77})
        EXPECT_FALSE(SeriesCell(ctx, 1, item).has_value()) << "item " << item;
}

TEST(ResultValues, AquiferHourlyValuesAndTheirClearing) {
    RunContext ctx;
    ctx.FeatureCount = 1;
    ctx.Features.Kind[1] = AquiferKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    AquiferNode& a = AquiferRecords(ctx).emplace_back();
    a.release.Step = 4.25f;
    a.stepReleaseSalinity = 120.4f;  // the latest sub-step's release salinity
    a.recharge.Step = 2.5f;
    a.supplyGiven.Step = 1.5f;
    // The supply has both a step and a day value because two items read it differently: item 15
    // writes the step's 1.5, and item 27 divides the day's cost by the day's supply, 4 / 8 =
    // 0.500. Setting the day to 0 later switches item 27 to its fixed text although the step still
    // holds 1.5.
    a.supplyGiven.Day = 8.0f;
    a.supplyReceived.Step = 6.0f;
    a.cost.Day = 4.0f;
    a.volume = 99.96f;
    a.lastInflow = 3.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 1, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    struct Case {
        std::int32_t item;
        const char* expected;
    };
    const Case cases[] = {{1, "0.00,"},  {2, "4.2,"},    {3, "120,"},  {5, "2.5,"},    {12, "100.0,"},
                          {15, "1.5,"},  {17, "6.0,"},   {22, "0.0, "}, {23, "0.0, "}, {24, "3.0,"},
                          {27, "0.500, "}, {4, "<none>"}, {35, "<none>"}, {57, "<none>"}};
    for (const Case& c : cases) EXPECT_EQ(hourly(c.item), c.expected) << "item " << c.item;
    a.supplyGiven.Day = 0.0f;
    EXPECT_EQ(hourly(27), "0.00, ");
    // The five items checked next are flows of the step and fall to zero. The release salinity of
    // item 3 is kept by the clearing even though it is held in a step field of its own.
    ClearSeriesStepValues(ctx, 1);
    for (std::int32_t item : {2, 5, 15, 17, 24}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(3), "120,");  // day values stay
}

TEST(ResultValues, WetlandRows) {
    RunContext ctx;
    ctx.FeatureCount = 1;
    ctx.Features.Kind[1] = WetlandKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    WetlandNode& w = WetlandRecords(ctx).emplace_back();
    w.rainDepth = {0.0f, 12.346f, 40.04f, 400.06f, 0.0f};
    w.outflow = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    w.outflowSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    w.outflowQuality = {0.0f, 2.0f, 2.5f, 3.0f, 0.0f};
    // The first value of a parcel is its volume and the third its quality code. The first parcel
    // is the newest water, so item 7 writes its code 4 in all three lines. Item 57 starts at this
    // first parcel and writes a volume in the daily line too, unlike the aquifer, where it starts
    // at the second and writes a salinity by day.
    w.parcels = {{50.0f, 10.0f, 4.0f, 0, 0, 0}, {60.4f, 20.0f, 2.0f, 0, 0, 0}};
    w.volume = 110.44f;
    w.storedSalinity = 321.4f;
    w.supplyOut = {0.0f, 20.0f, 200.0f, 0.0f, 0.0f};
    w.supplyOutSalinity = {0.0f, 410.6f, 420.0f, 430.0f, 0.0f};
    w.supplyIn = {0.0f, 7.25f, 70.0f, 700.4f, 0.0f};
    w.supplyInSalinity = {0.0f, 50.4f, 60.6f, 70.0f, 0.0f};
    w.evaporationLoss = {0.0f, 1.25f, 12.5f, 125.6f, 0.0f};
    w.seepage = {0.0f, 0.5f, 5.0f, 50.0f, 0.0f};
    w.upstreamRain = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    w.upstreamArea = 1000.0f;
    w.inflow = {0.0f, 30.0f, 300.0f, 3000.0f, 0.0f};
    w.costOfWater = {0.0f, 10.0f, 100.4f, 1000.6f, 0.0f};
    w.supplyIncome = {0.0f, 5.0f, 50.0f, 500.0f, 0.0f};
    w.calibrationOutflow = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    w.energyUsed = {0.0f, 4.0f, 40.0f, 0.0f, 0.0f};
    w.energyCost = {0.0f, 1.0f, 10.0f, 100.0f, 0.0f};
    w.co2Produced = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // With the upstream area of 1000, item 22 is 2000 / 1000 = 2.0 and item 23 is 12.34 * 1000 /
    // 1000 = 12.340. Items 25 and 77 show the same cost with different decimals: the month's 100.4
    // is "100" in one and "100.40" in the other, so their formats must not be merged. Items 26 and
    // 76 pair up in the same way for the income.
    const Case cases[] = {
        {1, "12.35,", "40.0, ", "400.1, "},      {2, "12.3,", "123.4, ", "1234, "},
        // The wetland writes its outflow salinity without a blank in every line.
        {3, "200,", "250,", "300,"},             {4, "2.0, ", "2.5, ", "3.0, "},
        // Held: the quality code of the newest water.
        {7, "4.0, ", "4.0, ", "4.0, "},          {12, "110.4,", "110.4, ", "110, "},
        {13, "321,", "321, ", "321, "},          {15, "20.0, ", "200.00, ", "0, "},
        {16, "411, ", "420, ", "430, "},         {17, "7.2, ", "70.0, ", "700, "},
        {18, "50, ", "61, ", "70, "},            {19, "1.2, ", "12.5, ", "125.6, "},
        {20, "0.5, ", "5.0, ", "50.0, "},        {22, "2.0, ", "20.0, ", "200.0, "},
        {23, "12.340, ", "123.450, ", "1234.500, "}, {24, "30.0, ", "300.0, ", "3000.0, "},
        {25, "10.0, ", "100, ", "1001, "},       {26, "5.0, ", "50, ", "500, "},
        // Per kilolitre given; the year gave nothing, so "0.00, " stands in.
        {27, "0.500, ", "0.502, ", "0.00, "},    {28, "0.250, ", "0.250, ", "0.00, "},
        {35, "-1.0, ", "100.0, ", "1000, "},
        // The two parcels' volumes and an empty third.
        {57, "50, ", "    50, ", "    50, "},    {58, "60, ", "    60, ", "    60, "},
        {59, "0, ", "     0, ", "     0, "},     {70, "4.0, ", "40.0, ", "0, "},
        {71, "2.000, ", "20.000, ", "200.000, "}, {74, "0.25, ", "0.25, ", "0.0, "},
        {75, "1.00, ", "10, ", "100, "},          {76, "5, ", "50, ", "500, "},
        {77, "10, ", "100.40, ", "1000.60, "},    {80, "100.000, ", "100.000, ", "0.00, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 1, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    for (std::int32_t item : {5, 6, 8, 9, 10, 21, 29, 44, 46, 60, 72, 73, 78})
        EXPECT_FALSE(SeriesCell(ctx, 1, item).has_value()) << "item " << item;
    // Without an area upstream the depths write their zeros.
    w.upstreamArea = 0.0f;
    EXPECT_EQ(text(SeriesCell(ctx, 1, 22), kDailyLine), "0.0, ");
    EXPECT_EQ(text(SeriesCell(ctx, 1, 23), kMonthlyLine), "0.000, ");
}

// The wetland keeps its step values in separate hour fields next to the totals. The test gives
// hour and day different numbers so that a row reading the wrong one is seen.
TEST(ResultValues, WetlandHourlyValuesAndTheirClearing) {
    RunContext ctx;
    ctx.FeatureCount = 1;
    ctx.Features.Kind[1] = WetlandKindStore::kKind;
    ctx.Features.KindIndex[1] = 0;
    WetlandNode& w = WetlandRecords(ctx).emplace_back();
    w.hourRain = 1.234f;
    w.hourOutflow = 4.25f;
    w.outflowSalinity.Day = 120.4f;
    w.hourWithdrawal = 1.5f;
    w.supplyOut.Day = 8.0f;
    w.hourSupplyIn = 6.0f;
    w.hourInflow = 3.0f;
    w.costOfWater.Day = 4.0f;
    w.volume = 99.96f;
    w.upstreamArea = 100.0f;
    w.upstreamRain.Day = 250.0f;
    w.outflow.Day = 0.5f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 1, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    struct Case {
        std::int32_t item;
        const char* expected;
    };
    // Item 2 is the hour's outflow, 4.25, but item 23 is the day's outflow as a depth, 0.5 * 1000
    // / 100 = 5.000. Item 22 is 250 / 100 = 2.5, and item 27 is the day's cost over the day's
    // supply, 4 / 8 = 0.500, not over the hour's 1.5.
    const Case cases[] = {{1, "1.23,"},   {2, "4.2,"},     {3, "120,"},     {12, "100.0,"}, {15, "1.5,"},
                          {17, "6.0,"},   {22, "2.5, "},   {23, "5.000, "}, {24, "3.0,"},   {27, "0.500, "},
                          {5, "<none>"},  {35, "<none>"},  {57, "<none>"}};
    for (const Case& c : cases) EXPECT_EQ(hourly(c.item), c.expected) << "item " << c.item;
    w.supplyOut.Day = 0.0f;
    EXPECT_EQ(hourly(27), "0.00, ");
    // The four items checked next read hour fields and fall to zero; the supply of the day, set to
    // 0 above, plays no part in that.
    ClearSeriesStepValues(ctx, 1);
    for (std::int32_t item : {2, 15, 17, 24}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(3), "120,");  // day values stay
}

namespace {

// A project with one store as node 3.
StorageNode& oneStore(RunContext& ctx) {
    // The store is node 3 but record 0, so number and index cannot be mistaken for each other
    // without a test failing. Nodes 1 and 2 are counted in the project but are given no kind here.
    // The returned reference points into the context's vector of stores, so adding another store
    // could leave it dangling.
    ctx.FeatureCount = 3;
    ctx.Features.Kind[3] = StorageKindStore::kKind;
    ctx.Features.KindIndex[3] = 0;
    return StorageRecords(ctx).emplace_back();
}

}  // namespace

// Besides the values themselves, this test covers a held value whose annual line has a source of
// its own, and ratios whose numerator or denominator is zero in just one of the periods.
TEST(ResultValues, StoreRows) {
    RunContext ctx;
    StorageNode& s = oneStore(ctx);
    s.rainDepth = {0.0f, 12.346f, 40.04f, 400.06f, 0.0f};
    s.outflow = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    s.outflowSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    s.outflowQuality = {0.0f, 1.25f, 2.0f, 3.0f, 0.0f};
    s.inflowKept = {0.0f, 5.4f, 55.4f, 555.4f, 0.0f};
    s.inflowKeptSalinity = {0.0f, 120.5f, 130.25f, 140.75f, 0.0f};
    s.rainGain = {0.0f, 3.0f, 30.0f, 300.4f, 0.0f};
    s.volume = 1000.0f;
    // The annual line of item 12 writes this average, 999.3 as "999", while the daily and monthly
    // lines write the volume held, 1000.0. The two numbers are close but differ after rounding, so
    // a mix-up would show.
    s.averageVolume = 999.3f;
    s.salinity = 150.4f;
    s.supplyOut = {0.0f, 10.0f, 100.0f, 1000.0f, 0.0f};
    s.supplyOutSalinity = {0.0f, 110.0f, 120.0f, 130.0f, 0.0f};
    s.supplyIn = {0.0f, 4.0f, 40.0f, 400.0f, 0.0f};
    s.supplyInSalinity = {0.0f, 90.0f, 91.0f, 92.0f, 0.0f};
    s.losses = {0.0f, 1.5f, 15.5f, 155.5f, 0.0f};
    s.seepage = {0.0f, 0.5f, 5.5f, 55.5f, 0.0f};
    s.evapDepth = {0.0f, 4.5f, 120.4f, 1300.6f, 0.0f};
    s.contributingRain = {0.0f, 5000.0f, 50000.0f, 500000.0f, 0.0f};
    s.contributingArea = 1000.0f;
    s.inflow = {0.0f, 20.0f, 200.0f, 2000.0f, 0.0f};
    s.costOfWater = {0.0f, 5.0f, 50.0f, 500.0f, 0.0f};
    // The month recovered nothing although 100 was supplied, so item 28 is a true ratio of zero,
    // "0.000" with the three decimals of the ratio format. The fixed text for "nothing supplied"
    // has two decimals, which is how the two zeros can be told apart.
    s.recoveredCost = {0.0f, 20.0f, 0.0f, 2000.0f, 0.0f};
    s.calibrationOutflow = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    // Here it is the denominator that is zero for the month: no energy was used but 20 was paid,
    // so item 74 falls back to "0.0". The day and the year divide normally, 2 / 8 and 200 / 800,
    // both 0.25.
    s.energyUsed = {0.0f, 8.0f, 0.0f, 800.0f, 0.0f};
    s.energyCost = {0.0f, 2.0f, 20.0f, 200.0f, 0.0f};
    s.co2Produced = {0.0f, 1500.0f, 15000.0f, 150000.0f, 0.0f};
    ctx.CalibrationValues = {0.5f, 0.75f, -1.0f, 10.0f, 7.5f, 9.25f, 100.0f, 70.0f, 90.5f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Item 27 is cost over supply, 5 / 10 = 0.500, and item 80 is CO2 over supply, 1500 / 10 =
    // 150.000. Item 36 is the observed 0.5 * 1000 / 1000 = 0.5 with the contributing area. The
    // annual line of item 5 ends without a blank, unlike its daily and monthly lines.
    const Case cases[] = {
        {1, "12.35,", "40.0, ", "400.1, "},       {2, "12.3,", "123.4, ", "1234, "},
        {3, "200,", "250, ", "300, "},            {4, "1.2, ", "2.0, ", "3.0, "},
        {5, "5.4, ", "55.4, ", "555.4,"},         {6, "120, ", "130.2, ", "140.8, "},
        {8, "3.0, ", "30.0, ", "300, "},          {12, "1000.0,", "1000.0, ", "999, "},
        {13, "150,", "150, ", "150, "},           {15, "10.0,", "100.00, ", "1000, "},
        {16, "110, ", "120, ", "130, "},          {17, "4.0, ", "40.0, ", "400, "},
        {18, "90, ", "91, ", "92, "},             {19, "1.5, ", "15.5, ", "155.5, "},
        {20, "0.5, ", "5.5, ", "55.5, "},         {21, "4.5, ", "120, ", "1301, "},
        {22, "5.0, ", "50.0, ", "500.0, "},       {23, "12.340, ", "123.450, ", "1234.500, "},
        {24, "20.0, ", "200.0, ", "2000.0, "},    {25, "5.0, ", "50, ", "500, "},
        {26, "20.0, ", "0, ", "2000, "},          {27, "0.500, ", "0.500, ", "0.500, "},
        {28, "2.000, ", "0.000, ", "2.000, "},    {35, "-1.0, ", "100.0, ", "1000, "},
        {36, "0.5, ", "10.0, ", "100.0, "},       {70, "8.0, ", "0.0, ", "800, "},
        {71, "1.500, ", "15.000, ", "150.000, "}, {74, "0.25, ", "0.0, ", "0.25, "},
        {75, "2.00, ", "20, ", "200, "},          {80, "150.000, ", "150.000, ", "150.000, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 3, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    for (std::int32_t item : {7, 9, 10, 29, 46, 57, 72})
        EXPECT_FALSE(SeriesCell(ctx, 3, item).has_value()) << "item " << item;
    // A store that supplied nothing writes the fixed text for its costs per kilolitre.
    s.supplyOut = PeriodTotal{};
    // The month's cost of 50 is still there; the empty supply alone is enough to bring in the
    // fixed text.
    EXPECT_EQ(text(SeriesCell(ctx, 3, 27), kMonthlyLine), "0.00, ");
    // No contributing area: the depths write their zeros.
    s.contributingArea = 0.0f;
    EXPECT_EQ(text(SeriesCell(ctx, 3, 23), kDailyLine), "0.0, ");
    EXPECT_EQ(text(SeriesCell(ctx, 3, 23), kMonthlyLine), "0.000, ");
}

// A store keeps step fields for its salinities as well as its flows, so items 3, 16 and 18 show
// the latest step and not, as for most kinds tested here, the average of the day.
TEST(ResultValues, StoreHourlyValuesAndTheirClearing) {
    RunContext ctx;
    StorageNode& s = oneStore(ctx);
    s.stationStepRain = 1.234f;
    s.stepOutflow = 4.25f;
    s.stepOutflowSalinity = 120.4f;
    s.stepInflowKept = 2.5f;
    s.volume = 99.96f;
    s.stepSupplyOut = 3.0f;
    s.stepSupplyOutSalinity = 80.0f;
    s.stepSupplyIn = 6.0f;
    s.stepSupplyInSalinity = 70.0f;
    s.lastInflow = 7.0f;
    s.outflow.Day = 8.0f;
    s.contributingArea = 200.0f;
    s.costOfWater.Day = 5.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 3, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    // Item 27 is "0.00" although the step supplied 3.0 and the day cost 5.0: the ratio looks at
    // the day's supply, which was left at its default. Item 23 again uses the day's outflow, 8.0 *
    // 1000 / 200 = 40.000.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "1.23,"},  {2, "4.2,"},     {3, "120,"},       {5, "2.5,"},     {12, "100.0,"},
        {15, "3.0,"},  {16, "80, "},    {17, "6.0,"},      {18, "70, "},    {23, "40.000, "},
        {24, "7.0,"},  {27, "0.00, "},  {11, "<none>"},    {75, "<none>"},
    };
    for (const auto& [item, expected] : cases) EXPECT_EQ(hourly(item), expected) << "item " << item;
    // Five flows of the step fall to zero. The volume held is the state of the store from one step
    // to the next, so clearing it would lose water.
    ClearSeriesStepValues(ctx, 3);
    for (std::int32_t item : {2, 5, 15, 17, 24}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(12), "100.0,");  // the volume held is no sub-step value
}

namespace {

// A project with one industry as node 2.
IndustryNode& oneIndustry(RunContext& ctx) {
    // The node is number 2 with record 0, so a lookup that used the node number as an index would
    // miss the record. Node 1 has no kind set.
    ctx.FeatureCount = 2;
    ctx.Features.Kind[2] = IndustryKindStore::kKind;
    ctx.Features.KindIndex[2] = 0;
    return IndustryRecords(ctx).emplace_back();
}

}  // namespace

// Covers a kind that takes in water and passes on none as supply: its cost ratio divides by the
// supply it took, and item 28 is a difference and can be negative.
TEST(ResultValues, IndustryRows) {
    RunContext ctx;
    IndustryNode& n = oneIndustry(ctx);
    n.rain = {0.0f, 12.346f, 40.04f, 400.06f, 0.0f};
    n.drainOut = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    n.drainOutSalinity = {0.0f, 199.6f, 250.4f, 300.4f, 0.0f};
    n.effluent = {0.0f, 6.3f, 62.6f, 625.4f, 0.0f};
    n.effluentSalinity = {0.0f, 150.4f, 160.6f, 170.0f, 0.0f};
    // The year's supply is 0 while its water cost is 400, so item 27 must write its fixed text in
    // the annual line, here with one decimal where the store writes two. Item 28 has no such guard
    // and gives 0 - 1000 = -1000.0.
    n.supplyDay = {0.0f, 8.0f, 80.0f, 0.0f, 0.0f};
    n.supplyDaySalinity = {0.0f, 50.4f, 60.6f, 70.0f, 0.0f};
    n.received = {0.0f, 3.0f, 30.0f, 300.0f, 0.0f};
    n.waterCost = {0.0f, 4.0f, 40.0f, 400.0f, 0.0f};
    n.demand = {0.0f, 10.0f, 100.0f, 1000.0f, 0.0f};
    n.comparisonDrain = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    n.energy = {0.0f, 4.0f, 40.0f, 0.0f, 0.0f};
    n.co2 = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    n.refCo2 = {0.0f, 1500.0f, 15000.0f, 150000.0f, 0.0f};
    n.energyCost = {0.0f, 1.0f, 10.0f, 100.0f, 0.0f};
    n.refEnergyCost = {0.0f, 2.0f, 20.0f, 200.0f, 0.0f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Item 27 is 4 / 8 = 0.500 and item 28 is 8 - 10 = -2.00 for the day and 80 - 100 = -20.0 for
    // the month. Items 71 and 86 show the same CO2 over 1000, and items 72 and 87 the same
    // reference CO2 over 1000. Item 74 is energy cost over energy, 1 / 4 = 0.25, with a year that
    // used no energy.
    const Case cases[] = {
        {1, "12.35,", "40.0, ", "400.1, "},      {2, "12.3,", "123.4, ", "1234, "},
        {3, "200,", "250, ", "300, "},           {8, "6.3, ", "63, ", "625, "},
        {10, "150, ", "161, ", "170, "},         {17, "8.0, ", "80.0, ", "0, "},
        {18, "50, ", "61, ", "70, "},            {22, "0.0, ", "0.0, ", "0.0, "},
        {23, "0.0, ", "0.000, ", "0.000, "},     {24, "3.0, ", "30, ", "300, "},
        {25, "4.0, ", "40, ", "400, "},
        // Per kilolitre received; the year received nothing, so "0.0, " stands in.
        {27, "0.500, ", "0.500, ", "0.0, "},
        // Supply received less demand, with no test.
        {28, "-2.00, ", "-20.0, ", "-1000.0, "}, {29, "10.0, ", "100.0, ", "1000, "},
        {35, "-1.0, ", "100.0, ", "1000, "},     {36, "0.0, ", "0.0, ", "0.0, "},
        {70, "4.0, ", "40.0, ", "0, "},          {71, "2.000, ", "20.000, ", "200.000, "},
        {72, "1.50, ", "15.0, ", "150.0, "},     {74, "0.25, ", "0.25, ", "0.0, "},
        {75, "1.00, ", "10, ", "100, "},         {76, "0.50, ", "0.50, ", "0.00, "},
        {77, "2.00, ", "20.0, ", "200, "},       {78, "0.00, ", "0.0, ", "0, "},
        {79, "0.0, ", "0.0, ", "0, "},           {83, "0.0, ", "0.0, ", "0, "},
        {86, "2.000, ", "20.000, ", "200.000, "}, {87, "1.50, ", "15.0, ", "150.0, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 2, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    for (std::int32_t item : {4, 5, 12, 15, 19, 26, 44, 57, 98})
        EXPECT_FALSE(SeriesCell(ctx, 2, item).has_value()) << "item " << item;
}

TEST(ResultValues, IndustryHourlyValuesAndTheirClearing) {
    RunContext ctx;
    IndustryNode& n = oneIndustry(ctx);
    n.stationStepRain = 1.234f;
    n.hourDrainOut = 4.3f;
    n.drainOutSalinity.Day = 120.4f;
    n.supplyRunning = 6.0f;
    n.hourReceived = 3.0f;
    n.supplyDay.Day = 8.0f;
    n.waterCost.Day = 4.0f;
    n.demand.Day = 48.0f;
    n.energy.Day = 5.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 2, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    // Item 29 spreads the day's demand over 24 hours, 48 / 24 = 2.0, but item 28 works with the
    // whole day on both sides, 8 - 48 = -40.00. Item 17 shows the running 6.0 rather than the
    // day's 8.0, while item 70 shows the full energy of the day, 5.0.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "1.23,"},   {2, "4.3,"},    {3, "120,"},     {17, "6.0,"},     {22, "0.0, "}, {23, "0.0, "},
        {24, "3.0,"},   {27, "0.500, "}, {28, "-40.00, "}, {29, "2.0, "}, {70, "5.0,"},  {35, "<none>"},
        {12, "<none>"}};
    for (const auto& [item, expected] : cases) EXPECT_EQ(hourly(item), expected) << "item " << item;
    // With no supply in the day the ratio falls back to its fixed text, although the cost of 4.0
    // is still set.
    n.supplyDay.Day = 0.0f;
    EXPECT_EQ(hourly(27), "0.0, ");
    ClearSeriesStepValues(ctx, 2);
    for (std::int32_t item : {2, 17, 24}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(3), "120,");  // day values stay
}

namespace {

// A project with one treatment plant as node 2.
TreatmentNode& onePlant(RunContext& ctx) {
    // Same layout as the industry's helper: node 2 is record 0 of its kind, and node 1 has no
    // kind.
    ctx.FeatureCount = 2;
    ctx.Features.Kind[2] = TreatmentKindStore::kKind;
    ctx.Features.KindIndex[2] = 0;
    return TreatmentRecords(ctx).emplace_back();
}

}  // namespace

// Covers a kind whose rows are partly constant: the plant has no field behind items 5, 6, 22, 23
// and 36, yet it writes them as zeros in set formats. Item 1, by contrast, has no row, and the
// difference between a zero and no value is part of what is checked.
TEST(ResultValues, TreatmentRows) {
    RunContext ctx;
    TreatmentNode& t = onePlant(ctx);
    t.drainOut = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    t.drainOutSalinity = {0.0f, 199.6f, 250.4f, 300.5f, 0.0f};
    // Quality, volume and salinity of the stored water are held values: each goes unchanged to all
    // three lines, with no sum over the month or year behind it.
    t.storedQuality = 2.5f;
    t.storedVolume = 110.44f;
    t.storedSalinity = 321.4f;
    t.supplyOut = {0.0f, 20.0f, 200.0f, 0.0f, 0.0f};
    t.supplyOutSalinity = {0.0f, 410.6f, 420.0f, 430.0f, 0.0f};
    t.intakeDay = {0.0f, 7.25f, 70.0f, 700.4f, 0.0f};
    t.intakeDaySalinity = {0.0f, 50.4f, 60.6f, 70.0f, 0.0f};
    t.received = {0.0f, 30.0f, 300.0f, 3000.0f, 0.0f};
    t.waterCost = {0.0f, 10.0f, 100.4f, 1000.6f, 0.0f};
    t.revenue = {0.0f, 5.0f, 50.0f, 500.0f, 0.0f};
    t.comparisonDrain = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    t.energy = {0.0f, 4.0f, 40.0f, 0.0f, 0.0f};
    t.energyCost = {0.0f, 1.0f, 10.0f, 100.0f, 0.0f};
    t.co2 = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Intake and inflow are separate rows: item 17 is the intake, 7.25 written as 7.2, and item 24
    // the water received, 30.0. Item 80 is CO2 over supply, 2000 / 20 = 100.000, and its annual
    // line falls back like those of items 27 and 28, since the year's supply is 0.
    const Case cases[] = {
        {2, "12.3,", "123.4, ", "1234, "},       {3, "200,", "250, ", "300, "},
        // Held: the quality code of the product water.
        {4, "2.5, ", "2.5, ", "2.5, "},
        // The plant diverts nothing.
        {5, "0.0, ", "0.0, ", "0.0, "},          {6, "0, ", "0.0, ", "0.0, "},
        {12, "110.4,", "110.4, ", "110, "},      {13, "321,", "321, ", "321, "},
        {15, "20.0, ", "200.00, ", "0, "},       {16, "411, ", "420, ", "430, "},
        {17, "7.2, ", "70.0, ", "700, "},        {18, "50, ", "61, ", "70, "},
        // No area drains to a plant.
        {22, "0.0, ", "0.0, ", "0.0, "},         {23, "0.0, ", "0.000, ", "0.000, "},
        {24, "30.0, ", "300.0, ", "3000.0, "},   {25, "10.0, ", "100, ", "1001, "},
        {26, "5.0, ", "50, ", "500, "},
        // Per kilolitre supplied; the year supplied nothing, so "0.00, " stands in.
        {27, "0.500, ", "0.502, ", "0.00, "},    {28, "0.250, ", "0.250, ", "0.00, "},
        {35, "-1.0, ", "100.0, ", "1000, "},     {36, "0.0, ", "0.0, ", "0.0, "},
        {70, "4.0, ", "40.0, ", "0, "},          {71, "2.000, ", "20.000, ", "200.000, "},
        {74, "0.25, ", "0.25, ", "0.0, "},       {75, "1.00, ", "10, ", "100, "},
        {80, "100.000, ", "100.000, ", "0.00, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 2, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    // Item 1 of a plant writes nothing at all.
    for (std::int32_t item : {1, 7, 8, 19, 20, 21, 29, 44, 57, 76, 77})
        EXPECT_FALSE(SeriesCell(ctx, 2, item).has_value()) << "item " << item;
}

TEST(ResultValues, TreatmentHourlyValuesAndTheirClearing) {
    RunContext ctx;
    TreatmentNode& t = onePlant(ctx);
    t.hourOutflow = 4.25f;
    t.drainOutSalinity.Day = 120.4f;
    t.storedQuality = 2.5f;
    t.storedVolume = 99.96f;
    t.hourSupplyOut = 1.5f;
    t.intakeStep = 6.0f;
    t.lastInflow = 3.0f;
    t.waterCost.Day = 4.0f;
    t.supplyOut.Day = 8.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 2, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    struct Case {
        std::int32_t item;
        const char* expected;
    };
    // Item 4 takes the quality of the stored water, and item 3 the day's average salinity. Item 27
    // divides the day's cost by the day's supply, 4 / 8 = 0.500, and ignores the hour's supply of
    // 1.5.
    const Case cases[] = {{2, "4.2,"},   {3, "120,"},   {4, "2.5, "},    {5, "0.0,"},     {12, "100.0,"},
                          {15, "1.5,"},  {17, "6.0,"},  {22, "0.0, "},   {24, "3.0,"},    {27, "0.500, "},
                          {1, "<none>"}, {35, "<none>"}, {57, "<none>"}};
    for (const Case& c : cases) EXPECT_EQ(hourly(c.item), c.expected) << "item " << c.item;
    t.supplyOut.Day = 0.0f;
    EXPECT_EQ(hourly(27), "0.00, ");
    // The outflow, supply, intake and inflow of the step are cleared. The stored volume has to
    // stay, as the next step starts from it.
    ClearSeriesStepValues(ctx, 2);
    for (std::int32_t item : {2, 15, 17, 24}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(3), "120,");  // day values stay
    EXPECT_EQ(hourly(12), "100.0,");
}

namespace {

// A project with one town as node 2.
TownNode& oneTown(RunContext& ctx) {
    // Same layout again, node 2 as record 0. The town's record also holds an array of elements
    // (tanks, garden, toilet), which the town tests fill one by one.
    ctx.FeatureCount = 2;
    ctx.Features.Kind[2] = TownKindStore::kKind;
    ctx.Features.KindIndex[2] = 0;
    return TownRecords(ctx).emplace_back();
}

}  // namespace

// The town's rows draw on three sources: totals of the whole town, single elements such as a tank
// or the garden, and energy figures combined from several totals. The numbers are chosen so that
// the combinations can be told apart.
TEST(ResultValues, TownRows) {
    RunContext ctx;
    TownNode& n = oneTown(ctx);
    n.rain = {0.0f, 12.346f, 40.04f, 400.06f, 0.0f};
    n.drainOut = {0.0f, 12.34f, 123.45f, 1234.5f, 0.0f};
    n.drainOutSalinity = {0.0f, 199.6f, 250.4f, 300.4f, 0.0f};
    n.blackDrain = {0.0f, 5.0f, 50.4f, 500.0f, 0.0f};
    n.blackDrainSalinity = {0.0f, 400.4f, 410.0f, 420.0f, 0.0f};
    n.runoff = {0.0f, 20.0f, 200.0f, 2000.0f, 0.0f};
    n.internalSupply = {0.0f, 1.5f, 15.0f, 150.0f, 0.0f};
    // The month's supply is 0 between a day and a year that have some, so item 27 has to judge
    // each line by its own period: 4 / 8 = 0.500, the fixed "0.0", then 400 / 800 = 0.500.
    n.supplyTo = {0.0f, 8.0f, 0.0f, 800.0f, 0.0f};
    n.roofDrain = {0.0f, 2.0f, 20.0f, 200.0f, 0.0f};
    n.greyDrain = {0.0f, 3.0f, 30.0f, 300.0f, 0.0f};
    n.inflowReceived = {0.0f, 4.0f, 40.0f, 400.0f, 0.0f};
    n.waterCost = {0.0f, 4.0f, 40.0f, 400.0f, 0.0f};
    n.totalDemand = {0.0f, 9.5f, 95.0f, 950.0f, 0.0f};
    n.externalDemand = {0.0f, 8.0f, 80.0f, 800.0f, 0.0f};
    n.trueDrain = {0.0f, -1.0f, 100.0f, 1000.4f, 0.0f};
    // Just the first and the fourth tank hold water. Item 12 adds the tanks up, 10 + 2.5 = 12.5,
    // while items 57 and 60 show these two alone. The second tank is given a supply and no volume,
    // which item 62 picks up.
    n.elements[kTank1].heldVolume = 10.0f;
    n.elements[kTank1 + 3].heldVolume = 2.5f;
    n.elements[kTank1 + 1].internalSupplied = {0.0f, 1.25f, 12.5f, 125.0f, 0.0f};
    n.elements[kGarden].externalSupplied = {0.0f, 7.0f, 70.0f, 700.0f, 0.0f};
    n.elements[kToilet].internalSupplied = {0.0f, 0.5f, 5.0f, 50.0f, 0.0f};
    n.tankSalinity = 175.4f;
    n.energyDemand = {0.0f, 10.0f, 100.0f, 1000.0f, 0.0f};
    // Energy drawn is 0 for the day and 60 of 100 for the month. That leaves 10 - 0 = 10 and 100 -
    // 60 = 40 not drawn, the denominators of item 80: 1 / 10 = 0.10 and 10 / 40 = 0.250. Item 79
    // divides by the energy drawn, so the day falls back to "0.00" and the month gives 30 / 60 =
    // 0.50.
    n.energyTo = {0.0f, 0.0f, 60.0f, 600.0f, 0.0f};
    n.energyCost = {0.0f, 3.0f, 30.0f, 300.0f, 0.0f};
    n.intnEnergyCost = {0.0f, 1.0f, 10.0f, 100.0f, 0.0f};
    n.pvExportValue = {0.0f, 0.5f, 5.0f, 50.0f, 0.0f};
    n.purchaseCo2 = {0.0f, 2000.0f, 20000.0f, 200000.0f, 0.0f};
    struct Case {
        std::int32_t item;
        const char* daily;
        const char* monthly;
        const char* annual;
    };
    // Item 78 is 3 + 1 - 0.5 = 3.50 for the day, and item 81 is that over the demand, 3.5 / 10 =
    // 0.35. Item 84 is the energy cost less the export value, 3 - 0.5 = 2.5. For item 85 the month
    // shows which denominator is used: 25 / 100 = 0.250 over the energy used, where the 40 not
    // drawn would give 0.625.
    const Case cases[] = {
        {1, "12.35,", "40.0, ", "400.1, "},   {2, "12.3,", "123.4, ", "1234, "},
        {3, "200,", "250, ", "300, "},        {5, "5.0, ", "50, ", "500, "},
        {6, "400, ", "410, ", "420, "},       {8, "20.0, ", "200.0, ", "2000, "},
        // The four tanks together, then the tanks one by one.
        {12, "12.5,", "12.50, ", "12.5, "},   {13, "175,", "175, ", "175, "},
        {15, "1.5, ", "15.00, ", "150, "},    {17, "8.0, ", "0.0, ", "800, "},
        {20, "2.0, ", "20, ", "200, "},       {21, "3.0, ", "30, ", "300, "},
        {22, "5.0, ", "50, ", "500, "},       {23, "0.0, ", "0.000, ", "0.000, "},
        {24, "4.0, ", "40, ", "400, "},       {25, "4.0, ", "40, ", "400, "},
        // Per kilolitre received; the month received nothing.
        {27, "0.500, ", "0.0, ", "0.500, "},  {28, "9.5, ", "95.0, ", "950.0, "},
        {29, "8.0, ", "80.0, ", "800.0, "},   {35, "-1.0, ", "100.0, ", "1000, "},
        {36, "0.0, ", "0.0, ", "0.0, "},      {50, "7.00, ", "70.00, ", "700.00, "},
        {54, "0.50, ", "5.00, ", "50.00, "},  {57, "10.00, ", "10.00, ", "10.00, "},
        {60, "2.50, ", "2.50, ", "2.50, "},   {62, "1.25, ", "12.50, ", "125.0, "},
        {69, "10.0, ", "100.0, ", "1000, "},  {75, "3.00, ", "30, ", "300, "},
        // Energy cost + internal value - export value.
        {78, "3.50, ", "35.0, ", "350.0, "},
        // Energy cost per kWh drawn: the day drew none.
        {79, "0.00, ", "0.50, ", "0.50, "},
        // Internal value per kWh not drawn.
        {80, "0.10, ", "0.250, ", "0.250, "},
        {81, "0.35, ", "0.350, ", "0.350, "},  {84, "2.5, ", "25.0, ", "250.0, "},
        // Net value per kWh: not drawn (daily), used (monthly and annual).
        {85, "0.250, ", "0.250, ", "0.250, "}, {86, "2.000, ", "20.000, ", "200.000, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        auto cell = SeriesCell(ctx, 2, c.item);
        EXPECT_EQ(text(cell, kDailyLine), c.daily);
        EXPECT_EQ(text(cell, kMonthlyLine), c.monthly);
        EXPECT_EQ(text(cell, kAnnualLine), c.annual);
    }
    for (std::int32_t item : {9, 10, 11, 14, 19, 26, 44, 65, 88, 98})
        EXPECT_FALSE(SeriesCell(ctx, 2, item).has_value()) << "item " << item;
}

// The town mixes step and day values differently from the other kinds, so neither its hourly rows
// nor its clearing can be taken over from them.
TEST(ResultValues, TownHourlyValuesAndTheirClearing) {
    RunContext ctx;
    TownNode& n = oneTown(ctx);
    n.stationStepRain = 1.234f;
    n.drainOutHourly = 4.3f;
    n.drainToStep = 3.0f;
    n.stepEnergyOut = 2.0f;
    n.purchaseStep = 1.5f;
    n.pvTotalStep = 0.25f;
    n.externalDemand.Day = 48.0f;
    n.supplyTo.Day = 8.0f;
    n.waterCost.Day = 4.0f;
    n.elements[kTank1].heldVolume = 7.0f;
    auto hourly = [&](std::int32_t item) {
        auto v = SeriesHourlyValue(ctx, 2, item);
        return v ? RenderValue(*v) : std::string("<none>");
    };
    // Item 17 is the supply of the day so far, 8.0, where other kinds write the step's. Item 29 is
    // the day's outside demand over 24 hours, 48 / 24 = 2.0. Items 69, 70 and 74 are the energy
    // values of the step.
    const std::pair<std::int32_t, const char*> cases[] = {
        {1, "1.23,"},  {2, "4.3,"},      {12, "7.0,"},  {17, "8.0,"}, {23, "0.0, "}, {24, "3.0,"},
        {27, "0.500, "}, {29, "2.0, "},  {69, "2.0,"},  {70, "1.5,"}, {74, "0.25,"}, {5, "<none>"},
        {35, "<none>"}, {75, "<none>"}};
    for (const auto& [item, expected] : cases) EXPECT_EQ(hourly(item), expected) << "item " << item;
    // The inflow and two energy values of the step are cleared. Item 2 is not among them, unlike
    // for the industry, because the town's hourly drainage field runs on through the day.
    ClearSeriesStepValues(ctx, 2);
    for (std::int32_t item : {24, 69, 70}) EXPECT_EQ(hourly(item), "0.0,") << "item " << item;
    EXPECT_EQ(hourly(2), "4.3,");  // the running drainage of the day stays
}

// Every result format gives the text its printf format gives, over values of every size and
// sign, halfway cases, the largest doubles and the non-finite ones.
TEST(ResultValues, FormatsWriteWhatPrintfWrites) {
    struct Case {
        Fmt format;
        const char* printfFormat;
    };
    // The formats ending in c have the same precision and drop the blank. In "%0.02f" the
    // precision 02 reads as 2, so F02 gives the same text as F2.
    const Case cases[] = {{Fmt::F0, "%0.0f, "},  {Fmt::F1, "%0.1f, "},  {Fmt::F2, "%0.2f, "}, {Fmt::F3, "%0.3f, "},
                          {Fmt::F4, "%0.4f, "},  {Fmt::F0c, "%0.0f,"},  {Fmt::F1c, "%0.1f,"}, {Fmt::F2c, "%0.2f,"},
                          {Fmt::F3c, "%0.3f,"},  {Fmt::W6, "%6.0f, "},  {Fmt::F02, "%0.02f, "}};
    // The list starts with cases that are easy to get wrong: the sign of -0.0, exact halves, the
    // smallest denormal and the non-finite values. The largest double needs 309 digits before the
    // point in fixed notation, so a formatter with a short buffer would fail on it.
    std::vector<double> values{0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.0625, 1e-7, 123456.785, 999999.5,
                               1e15, 1e300, -1e300, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // The seed is fixed, so a failure comes back on the next run with the same library.
    std::mt19937 gen(11);
    for (int i = 0; i < 2000; ++i) {
        // The divisor runs from 1 to 1000, which spreads the numbers over several orders of
        // magnitude instead of leaving most of them near a million.
        const float f = std::uniform_real_distribution<float>(-1e6f, 1e6f)(gen) / static_cast<float>(1 + gen() % 1000);
        values.push_back(static_cast<double>(f));
    }
    // Floats of every size from their bit patterns, and floats next to the halfway points of
    // each precision (k + 0.5, k + 0.05, ...), of both signs.
    for (int i = 0; i < 4000; ++i) {
        // The mask clears the sign bit, so the sign is set afterwards: odd rounds push the
        // negative value. It also limits the exponent, which keeps the numbers within a size a
        // result could have.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()) & 0x5fffffffu);  // below ~1e19
        if (std::isfinite(f)) values.push_back(static_cast<double>((i % 2) ? -f : f));
    }
    for (double half : {0.5, 0.05, 0.005, 0.0005, 0.00005})
        for (int k = 0; k < 400; ++k) {
            // Builds n + half a unit of the last written digit. With half = 0.5 and k = 1 this is
            // 37 * 1.0 + 0.5 = 37.5; with half = 0.05 and k = 2 it is 74 * 0.1 + 0.05 = 7.45. The
            // factor 37 varies the digits before the half, so that both even and odd ones occur.
            const float f = static_cast<float>(k * 37 % 100000) * static_cast<float>(half * 2.0) + static_cast<float>(half);
            // Takes the value, its nearest float neighbours on either side and its negative. At
            // 37.5 the exact half goes to the even 38, while the neighbour just below must give
            // 37, so an error of a single float step in the rounding shows up.
            for (float g : {f, std::nextafter(f, 0.0f), std::nextafter(f, 1e30f), -f})
                values.push_back(static_cast<double>(g));
        }
    // Around 14,000 values go through each of the formats. ASSERT ends the test at the first
    // difference, since one wrong rounding rule would otherwise report thousands of failures.
    for (const Case& c : cases)
        for (double v : values)
            ASSERT_EQ(FormatNumber(c.format, v), hm::formatPrintf(c.printfFormat, v)) << c.printfFormat << " " << v;
}

// A cost or income total whose day, month or year reaches 1e13 $ ends the run, naming the
// node, the total and the line at fault: the capital line when its items make at least half of
// the day's total, else the price line; one just below passes.
TEST(ResultValues, ACostOfAYearBeyondReachEndsTheRunByTheLineAtFault) {
    struct Case {
        const char* name;
        float day, month, year;
        double capitalPerDay;  // of capital line 25
        const char* line;      // nullptr: not refused
    };
    const char* prices = "the prices of tp_works.txt line 24";
    const char* capital = "the capital items of tp_works.txt line 26";
    // Month and year are judged with the day added: 9.8e12 + 1e11 = 9.9e12 passes and 9.8e12 +
    // 3e11 = 1.01e13 does not. Income is negative and judged by its size, -9e12 - 2e12 = -1.1e13.
    // Capital of 1.5e11 in a day of 3e11 is just half and takes the blame; 1.4e11 does not. In the
    // last case capital makes up the whole day, but 9.928e12 is within reach, so nothing is
    // refused.
    const Case cases[] = {
        {"year just below", 1.0e11f, 1.0e12f, 9.8e12f, 0.0, nullptr},
        {"year reached with the day", 3.0e11f, 1.0e12f, 9.8e12f, 0.0, prices},
        {"a day beyond", 2.0e13f, 0.0f, 0.0f, 0.0, prices},
        {"month reached", 1.0e12f, 9.5e12f, 9.5e12f, 0.0, prices},
        {"income of a year", -2.0e12f, -1.0e12f, -9.0e12f, 0.0, prices},
        {"capital items half of the day", 3.0e11f, 1.0e12f, 9.8e12f, 1.5e11, capital},
        {"capital items below half of the day", 3.0e11f, 1.0e12f, 9.8e12f, 1.4e11, prices},
        {"capital items all of the day", 2.8e10f, 1.0e12f, 9.98e12f, 2.8e10, capital},
        {"capital items and a year below", 2.8e10f, 1.0e12f, 9.9e12f, 2.8e10, nullptr},
    };
    const auto ctx = std::make_unique<hm::engine::RunContext>();
    // Node 3 gets a file name and nothing else, neither a kind nor a record: the total is handed
    // over directly, and the name is needed for the message.
    ctx->Features.FileName[3] = "tp_works.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hm::engine::PeriodTotal total;
        total.Day = c.day;
        total.Month = c.month;
        total.Year = c.year;
        // The entry points at the local total, which has to outlive the call. A case without
        // capital items passes 0 as both the capital line and the amount, so the price line is the
        // one left to name.
        const hm::engine::PricedTotal priced[] = {{&total, "sale income", 23, c.capitalPerDay > 0.0 ? 25u : 0u, c.capitalPerDay}};
        try {
            hm::engine::RefuseYearCostBeyondReach(*ctx, 3, priced);
            // Reached when nothing was thrown, which is right just for the cases without an
            // expected line. A missing refusal fails here instead of passing unnoticed.
            EXPECT_EQ(c.line, nullptr);
        } catch (const hm::engine::RunFailure& e) {
            // ASSERT and not EXPECT, because the next statement builds a string from this pointer,
            // and doing so from nullptr is undefined. An unexpected refusal therefore ends the
            // test here.
            ASSERT_NE(c.line, nullptr);
            EXPECT_EQ(std::string(e.what()), "Node 3: its sale income of a year passes 1e+13 $ - " + std::string(c.line) +
                                                 " are beyond what a year's results can hold");
        }
    }
}
