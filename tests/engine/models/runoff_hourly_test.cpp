// Every rainfall-runoff model of both readers (a catchment node as the engine runs it, and a
// town's pervious area) in ten years of the example's weather, given as one record a day (one
// call a day on the day's rain and evaporation) and as 24 equal hourly records (24 calls a day,
// each on the hour's share; a catchment's SDI runs its daily form at one record a day and its
// sub-daily form at several):
// with each parameter at each end of its bound in the model's parameter table, the others at
// a test set's values, the hourly run hands on (runoff and base flow) what the daily run hands
// on, within 5 % or the allowance a model's own working gives it below; and no soil store
// ends the ten years above 100 mm where the daily run's ends below 10 mm. The rows outside
// 5 % are listed by model and reader. Realistic low, middle and high sets of every model do the
// same at 2, 13 and 24 calls a day; every allowance outside 5 % names its cause here and has its
// line in docs/node-files.md; and no canopy or interception store takes more than its capacity
// of a day's rain at hourly records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/models/catchment.h"
#include "engine/models/runoff_other_models.h"
#include "engine/models/town.h"
#include "platform/core/hourly_allowances.h"
#include "platform/core/numbers.h"
#include "platform/core/runoff_parameters.h"
#include "support/catchment_node_run.h"
#include "support/example_weather.h"

namespace {

using namespace hm::engine;
namespace rp = hm::runoff;

constexpr std::int32_t kNoSecond = hmtest::kNoSecondNode;
constexpr std::int32_t kSecond = 7;
constexpr float kArea = hmtest::kCatchmentNodeArea;
constexpr int kYears = 10;
constexpr std::int32_t kHourly = 24;

using hmtest::exampleWeather;
using hmtest::WeatherDay;

// The test set of each model of a reader (the hourly table's, which its parameter-end rows
// were measured on), or nullptr.
const std::vector<float>* testSetOf(std::int32_t model, rp::Reader reader) {
    static const std::map<std::pair<rp::Reader, std::int32_t>, std::vector<float>> sets = [] {
        std::map<std::pair<rp::Reader, std::int32_t>, std::vector<float>> m;
        for (const rp::HourlyTestSet& t : rp::HourlyTestSets()) m[{t.reader, t.model}] = {t.values.begin(), t.values.end()};
        return m;
    }();
    auto set = sets.find({reader, model});
    if (set == sets.end() && reader == rp::Reader::Town) set = sets.find({rp::Reader::Catchment, model});
    return set == sets.end() ? nullptr : &set->second;
}

// What a model's catchment did over the run.
struct Outcome {
    double handedOn = 0.0;             // runoff and base flow, mm
    float soilStore = 0.0f;            // the soil store reported at the end, mm
    std::vector<double> monthBaseflow;  // the second year's base flow to the second node by month, kL
};

const RunoffModel& modelOf(std::int32_t code) {
    for (const RunoffModel& m : RunoffModels())
        if (m.Code == code) return m;
    ADD_FAILURE() << "no model " << code;
    return RunoffModels().front();
}

// A catchment node on the model `code` in its form `form` with `params` for kYears of the
// example's weather as `calls` equal records a day, as the engine runs it (with the SM vs RO
// table in the table form): at one record a day SDI runs its daily form, at several its
// sub-daily form.
Outcome runYears(std::int32_t code, const std::vector<float>& params, rp::Form form, std::int32_t calls,
                 std::int32_t second = kNoSecond) {
    CatchmentNode node = hmtest::hourlyTestCatchment(code, params, form == rp::Form::Table, second);
    const hmtest::CatchmentNodeWater water =
        hmtest::runCatchmentNode(node, exampleWeather(), static_cast<std::size_t>(kYears) * 365, calls);
    return {water.handedOn, water.soilStore, water.monthBaseflow};
}

// The town's pervious model `code` on `params` for kYears of the example's weather, `calls`
// calls a day.
Outcome runTownYears(std::int32_t code, const std::vector<float>& params, std::int32_t calls) {
    TownNode node;
    node.perviousModelType = code;
    for (std::size_t i = 0; i < params.size() && i < node.perviousModelParams.size(); ++i)
        node.perviousModelParams[i] = params[i];
    node.panFactor = 1.0f;
    node.stepsPerDay = calls;
    const std::vector<WeatherDay>& days = exampleWeather();
    Outcome out;
    const float share = 1.0f / static_cast<float>(calls);
    for (std::size_t d = 0; d < static_cast<std::size_t>(kYears) * 365 && !days.empty(); ++d) {
        const WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k)
            out.handedOn += PerviousRunoff(node, k, day.rain * share, day.evap * share, calls);
    }
    // SDI's soil store is a deficit: what it holds is its largest dryness less it.
    out.soilStore = code == 6 ? std::max(params[0], 0.0f) - node.perviousStores[2] : node.perviousStores[2];
    return out;
}

using rp::End;
constexpr auto kC = rp::Reader::Catchment;
constexpr auto kT = rp::Reader::Town;
constexpr double kAny = std::numeric_limits<double>::infinity();

// One row: a model's test set with one parameter at one end of its bound.
struct Row {
    rp::Reader reader;
    std::int32_t model;
    rp::Form form;
    std::size_t parameter;  // 1 to 15
    End end;
    std::vector<float> params;
    std::string name;
};

// The models of both readers, by their code.
std::vector<std::pair<rp::Reader, std::int32_t>> everyModel() {
    std::vector<std::pair<rp::Reader, std::int32_t>> models;
    for (const RunoffModel& m : RunoffModels()) models.emplace_back(kC, m.Code);
    for (const PerviousModel& m : PerviousModels()) models.emplace_back(kT, m.Code);
    return models;
}

std::vector<Row> parameterEndRows() {
    std::vector<Row> rows;
    for (const auto& [reader, code] : everyModel()) {
        const std::vector<float>* set = testSetOf(code, reader);
        if (!set) {
            ADD_FAILURE() << "model " << code << " has no test set";
            continue;
        }
        const std::span<const rp::Form> forms = rp::FormsOf(code, reader);
        EXPECT_FALSE(forms.empty()) << "model " << code << " has no parameter table";
        for (const rp::Form form : forms) {
            const rp::ModelTable* table = rp::FindModelTable(code, reader, form);
            std::vector<float> base = *set;
            base.resize(rp::kParameterCount, 0.0f);
            if (form == rp::Form::Table) base[2] = 0.05f;  // the table's weight of the call's rain
            for (std::size_t i = 0; i < rp::kParameterCount; ++i) {
                const rp::Parameter& p = table->parameters[i];
                if (!p.used()) continue;
                for (const End end : {End::Low, End::High}) {
                    Row row{reader, code, form, i + 1, end, base, ""};
                    row.params[i] = end == End::Low ? p.low : p.high;
                    row.name = std::string(table->caption) + " " + std::string(rp::ReaderName(reader)) + " " +
                               std::string(rp::FormName(form)) + " P" +
                               std::to_string(i + 1) + " " + std::string(p.name) + " " +
                               hm::formatPrintf("%g", static_cast<double>(row.params[i]));
                    rows.push_back(row);
                }
            }
        }
    }
    return rows;
}

}  // namespace

TEST(RunoffHourlyRecords, EveryParameterAtBothEndsHandsOnItsDailyWater) {
    ASSERT_GT(exampleWeather().size(), 2000u);
    const std::vector<Row> rows = parameterEndRows();
    EXPECT_GT(rows.size(), 400u);
    std::map<std::string, std::vector<std::string>> outside;  // by model and reader
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool town = row.reader == kT;
        const Outcome daily = town ? runTownYears(row.model, row.params, 1) : runYears(row.model, row.params, row.form, 1);
        const Outcome hourly =
            town ? runTownYears(row.model, row.params, kHourly) : runYears(row.model, row.params, row.form, kHourly);
        const double ratio = daily.handedOn > 0.0 ? hourly.handedOn / daily.handedOn : 1.0;
        if (std::fabs(hourly.handedOn - daily.handedOn) > 1.0 && std::fabs(ratio - 1.0) > 0.05) {
            outside[std::to_string(row.model) + " " + std::string(rp::ReaderName(row.reader))].push_back(
                row.name + ": " + hm::formatPrintf("%.2f", ratio));
        }
        const rp::ParameterEndAllowance* allowance = rp::ParameterEndAllowanceOf(row.reader, row.model, row.parameter, row.end);
        const double low = allowance ? allowance->low : rp::kWithinLow;
        const double high = allowance ? allowance->high : rp::kWithinHigh;
        const std::string why = allowance ? std::string(allowance->cause) : std::string("within 5 %");
        ASSERT_TRUE(std::isfinite(daily.handedOn) && std::isfinite(hourly.handedOn));
        // A millimetre in ten years counts as the same water.
        if (std::fabs(hourly.handedOn - daily.handedOn) > 1.0) {
            EXPECT_GE(hourly.handedOn, low * daily.handedOn) << "daily " << daily.handedOn << " mm, " << why;
            if (high < kAny) {
                EXPECT_LE(hourly.handedOn, high * daily.handedOn) << "daily " << daily.handedOn << " mm, " << why;
            }
        }
        if (daily.soilStore < 10.0f && !(allowance && allowance->soilMayGrow)) {
            EXPECT_LE(hourly.soilStore, 100.0f) << "daily soil store " << daily.soilStore << " mm";
        }
    }
    // The rows outside 5 %, each within its model's allowance above.
    std::string listing;
    for (const auto& [model, names] : outside) {
        listing += "model " + model + ": " + std::to_string(names.size()) + " rows outside 5 %\n";
        for (const std::string& name : names) listing += "  " + name + "\n";
    }
    RecordProperty("RowsOutsideFivePercent", listing);
    std::cout << listing;
}

namespace {

// Realistic sets of every model of both readers: a low, a middle and a high set of each, and
// the stores the day's limits act on at the sizes users give them (HM-1's interception store
// of 0 to 5 mm, the canopies of 1 and 2 mm, SimHyd's sets with its stores and rates a third
// and three times the middle set's). Ten years of the example's weather at 2, 13 and 24 calls
// a day (each call the day's share) hand on the water of one call a day within 5 %, or the
// allowance the row names with its cause.
// A set takes its own row of the allowances, or its model's, if it has one.
struct RealisticSet {
    rp::Reader reader;
    std::int32_t model;
    std::string name;
    std::vector<float> params;
    rp::Form form = rp::Form::Only;
    const rp::HourlySet* row = nullptr;  // the table's row of a set outside 5 %, else none
};

std::vector<RealisticSet> realisticSets() {
    const std::vector<float> hm1Low{50, 1, 30, 0.1f, 1, 1, 0, 1, 0.3f, 0, 0.3f, 0};
    const std::vector<float> hm1Middle{150, 2, 80, 0.05f, 0.3f, 1, 0, 1, 0.5f, 0, 0.5f, 0};
    const std::vector<float> hm1High{300, 3, 150, 0.02f, 0.1f, 0.8f, 0, 2, 0.7f, 0, 0.7f, 0};
    const auto with = [](std::vector<float> set, std::size_t parameter, float value) {
        set.resize(std::max(set.size(), parameter));
        set[parameter - 1] = value;
        return set;
    };
    const std::vector<float> simhydMiddle{150, 1.5f, 200, 1.5f, 0.1f, 0.3f, 0.2f, 5};
    const std::vector<float> simhydLow{45, 0.45f, 60, 1.5f, 0.03f, 0.3f, 0.2f, 1.5f};
    const std::vector<float> simhydHigh{450, 4.5f, 600, 1.5f, 0.3f, 0.3f, 0.2f, 15};
    const std::vector<float> awbmLow{10, 30, 60, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 0, 0, 0, 0, 0, 0};
    const std::vector<float> awbmMiddle{25, 75, 150, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 0, 0, 0, 0, 0, 0};
    const std::vector<float> awbmHigh{50, 150, 300, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 0, 0, 0, 0, 0, 0};
    const std::vector<float> hydlogLow{150, 2, 3, 2, 100, 0.5f, 0.5f, 0.05f, 0.5f, 20};
    const std::vector<float> hydlogHigh{600, 8, 8, 2, 300, 1, 1, 0.2f, 1, 80};
    const std::vector<float> townSdiLow{107, 0.6f, 1, 0.06f, 0, 0.89f, 0.61f, 0.00002f, 0.15f};
    const std::vector<float> townSdiHigh{100, 10, 2, 20, 40, 1, 20, 0.9f, 0.8f};
    const std::vector<float> varneHigh{30, 0, 0, 15, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0};
    const std::vector<float> hmFileLow{20, 1, 5, 0.6f, 0.9f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
    const std::vector<float> hmFileHigh{300, 6, 150, 0.6f, 0.9f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
    const std::vector<float> sacramentoLow{50, 20, 0.3f, 2, 25, 0.2f, 5, 100, 0.1f, 0.02f, 25, 0.01f, 0.1f, 0.3f, 1};
    const std::vector<float> townSacramentoLow{12, 25, 2, 1.5f, 75, 25, 15, 0.15f, 0.02f, 0.01f, 0.3f, 0, 1};
    const std::vector<float> townSacramentoHigh{50, 100, 2, 1.5f, 300, 100, 60, 0.15f, 0.02f, 0.01f, 0.3f, 0, 1};
    const std::vector<float> hmLnLow{20, 1, 5, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
    const std::vector<float> hmLnHigh{300, 6, 150, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
    const std::vector<float> townHmLnMiddle{60, 2, 10, 0.05f, 0.1f, 1, 0.1f, 0.5f, 0.5f, 0.25f, 0, 0, 0, 0, 0};
    const std::vector<float> townHmLnLow{20, 1, 5, 0.05f, 0.1f, 1, 0.1f, 0.5f, 0.5f, 0.25f, 0, 0, 0, 0, 0};
    const std::vector<float> townHmLnHigh{300, 6, 150, 0.05f, 0.1f, 1, 0.1f, 0.5f, 0.5f, 0.25f, 0, 0, 0, 0, 0};
    const std::vector<float> urbanLow{2, 0.5f, 0, 2, 0.5f, 0, 10, 0.2f};
    const std::vector<float> urbanHigh{5, 1, 0, 10, 1, 0, 40, 0.9f};

    std::vector<RealisticSet> sets;
    for (const rp::Reader reader : {kC, kT}) {
        const bool town = reader == kT;
        sets.push_back({reader, 1, "HM-1 low", hm1Low});
        sets.push_back({reader, 1, "HM-1 middle", hm1Middle});
        sets.push_back({reader, 1, "HM-1 high", hm1High});
        sets.push_back({reader, 1, "HM-1 middle, IS 0", with(hm1Middle, 2, 0)});
        sets.push_back({reader, 1, "HM-1 middle, IS 1", with(hm1Middle, 2, 1)});
        sets.push_back({reader, 1, "HM-1 middle, IS 5", with(hm1Middle, 2, 5)});
        sets.push_back({reader, 1, "HM-1 middle, CI 1", with(hm1Middle, 12, 1)});
        sets.push_back({reader, 1, "HM-1 example set", {0.2f, 40, 0.5f, 0.3f, 0.05f, 0.1f, 0.9f, 1, 0, 0, 0, 0}});
        sets.push_back({reader, 2, "SimHyd low", simhydLow});
        sets.push_back({reader, 2, "SimHyd middle", simhydMiddle});
        sets.push_back({reader, 2, "SimHyd high", simhydHigh});
        const std::vector<float> awbmOf = town ? with(awbmMiddle, 7, 0) : awbmMiddle;
        sets.push_back({reader, 3, "AWBM low", town ? with(awbmLow, 7, 0) : awbmLow});
        sets.push_back({reader, 3, "AWBM middle", awbmOf});
        sets.push_back({reader, 3, "AWBM high", town ? with(awbmHigh, 7, 0) : awbmHigh});
        sets.push_back({reader, 3, "AWBM middle, CI 1", with(awbmOf, 10, 1)});
        sets.push_back({reader, 3, "AWBM middle, CI 2", with(awbmOf, 10, 2)});
        sets.push_back({reader, 4, "Hydlog low", hydlogLow});
        sets.push_back({reader, 4, "Hydlog middle", *testSetOf(4, rp::Reader::Catchment)});
        sets.push_back({reader, 4, "Hydlog high", hydlogHigh});
        if (town) {  // the catchment's sub-daily SDI sets are the table's
            sets.push_back({reader, 6, "SDI low", townSdiLow});
            sets.push_back({reader, 6, "SDI middle", *testSetOf(6, reader)});
            sets.push_back({reader, 6, "SDI high", townSdiHigh});
        }
        sets.push_back({reader, 8, "HMfile low", hmFileLow});
        sets.push_back({reader, 8, "HMfile middle", *testSetOf(8, rp::Reader::Catchment)});
        sets.push_back({reader, 8, "HMfile high", hmFileHigh});
        sets.push_back({reader, 9, "Sacramento low", town ? townSacramentoLow : sacramentoLow});
        sets.push_back({reader, 9, "Sacramento middle", *testSetOf(9, reader)});
        if (town) sets.push_back({reader, 9, "Sacramento high", townSacramentoHigh});  // the catchment's is the table's
        sets.push_back({reader, 10, "HMln low", town ? townHmLnLow : hmLnLow});
        sets.push_back({reader, 10, "HMln middle", town ? townHmLnMiddle : *testSetOf(10, rp::Reader::Catchment)});
        sets.push_back({reader, 10, "HMln high", town ? townHmLnHigh : hmLnHigh});
        if (town) {
            sets.push_back({reader, 10, "HMln middle, CI 1", with(townHmLnMiddle, 15, 1)});
            sets.push_back({reader, 10, "HMln middle, CI 2", with(townHmLnMiddle, 15, 2)});
        }
    }
    sets.push_back({kC, 7, "V-arid high", varneHigh});
    sets.push_back({kC, 99, "urban surfaces low", urbanLow});
    sets.push_back({kC, 99, "urban surfaces middle", *testSetOf(99, rp::Reader::Catchment)});
    sets.push_back({kC, 99, "urban surfaces high", urbanHigh});
    // The table's sets outside 5 %, each beside the same set with its cause switched off.
    for (const rp::HourlySet& row : rp::HourlySets()) {
        for (const RealisticSet& s : sets)
            EXPECT_FALSE(s.reader == row.reader && s.model == row.model && s.name == row.name)
                << row.name << " is both the test's and the table's";
        const rp::Form form = row.reader == kC && row.model == 6 ? rp::Form::SubDaily : rp::Form::Only;
        sets.push_back({row.reader, row.model, std::string(row.name), {row.values.begin(), row.values.end()}, form, &row});
        if (row.hasCauseOff()) {
            const std::array<float, rp::kParameterCount> off = row.offValues();
            sets.push_back({row.reader, row.model, std::string(row.name) + " with " + std::string(row.offName),
                            {off.begin(), off.end()}, form});
        }
    }
    return sets;
}

}  // namespace

TEST(RunoffHourlyRecords, RealisticSetsHandOnTheirDailyWaterAtAnyCallsADay) {
    const std::vector<RealisticSet> sets = realisticSets();
    // Every model of both readers has its low, middle and high set.
    for (const auto& [reader, code] : everyModel()) {
        std::size_t count = 0;
        for (const RealisticSet& s : sets) count += s.reader == reader && s.model == code ? 1 : 0;
        EXPECT_GE(count, 3u) << "model " << code << " " << rp::ReaderName(reader) << " has no low, middle and high set";
    }
    // The daily run of each set once, shared by its counts of calls.
    for (const RealisticSet& s : sets) {
        SCOPED_TRACE(std::string(s.name) + " " + std::string(rp::ReaderName(s.reader)));
        const bool town = s.reader == kT;
        const auto run = [&](std::int32_t calls) {
            return town ? runTownYears(s.model, s.params, calls) : runYears(s.model, s.params, s.form, calls);
        };
        const Outcome daily = run(1);
        ASSERT_GT(daily.handedOn, 100.0);
        const rp::HourlySet* row = s.row;
        for (const std::int32_t calls : {2, 13, 24}) {
            const double ratio = run(calls).handedOn / daily.handedOn;
            if (!row) {
                EXPECT_GE(ratio, rp::kWithinLow) << calls << " calls a day, within 5 %";
                EXPECT_LE(ratio, rp::kWithinHigh) << calls << " calls a day, within 5 %";
            } else if (calls == kHourly) {
                EXPECT_NEAR(ratio, row->ratio, rp::kSetTolerance) << calls << " calls a day, " << row->cause;
            } else {
                // Fewer calls a day hand on between the daily water and the hourly records' share.
                EXPECT_GE(ratio, std::min(1.0, row->ratio) - (1.0 - rp::kWithinLow)) << calls << " calls a day, " << row->cause;
                EXPECT_LE(ratio, std::max(1.0, row->ratio) + (rp::kWithinHigh - 1.0)) << calls << " calls a day, " << row->cause;
            }
        }
    }
}

// Sets that held water back with several records a day: HM-1's canopy took its capacity again
// at every call (a 3 mm canopy took 72 mm of a day at 24 calls), HMfile's and HMln's
// interception store of 0.5 mm that keeps nothing drained whole into the soil at every call
// (12 mm of a day), and Sacramento's drainage shares were a day's at every call (its base flow
// drained in weeks). Each hands on about its daily water now: the canopies and the interception
// stores take at most their capacity of a day's rain; Sacramento drains each call's share of
// the day. HM-1's test set with a 3 mm canopy hands on more than its daily water: its soil
// evapotranspiration is each call's, and the calls before the day's throughfall has passed the
// canopy find a dry soil, while the day's drainage and its discharge (P5 0.5, which empties the
// soil once the day's drainage reaches 2 mm) come later in the day.
TEST(RunoffHourlyRecords, StoresThatHeldWaterBackHandOnTheirDailyWater) {
    constexpr const char* kCanopyTestSet = "the test set with a 3 mm canopy";
    struct Case {
        const char* name;
        std::int32_t model;
        std::vector<float> params;
        double low, high;
        bool monthly;  // the base flow of every month compared
    };
    const rp::HourlySet* canopySet = rp::HourlySetOf(kC, 1, kCanopyTestSet);
    ASSERT_NE(canopySet, nullptr) << "the table has no set " << kCanopyTestSet;
    const std::vector<Case> cases{
        {"HM-1 test set, 3 mm canopy", 1, {canopySet->values.begin(), canopySet->values.end()}, canopySet->low(),
         canopySet->high(), false},
        {"HM-1 example set, 3 mm canopy", 1, {0.2f, 40, 0.5f, 0.3f, 0.05f, 0.1f, 0.9f, 1, 0, 0, 0, 3}, 0.95, 1.05,
         false},
        {"HMfile, interception kept 0", 8, {10, 0.5f, 2, 0, 0.5f, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}, 0.95, 1.05, false},
        {"HMln, interception kept 0", 10, {10, 0.5f, 2, 0, 0, 0.01f, 0.01f, 0.1f, 0, 0, 0, 0}, 0.95, 1.05, false},
        {"Sacramento test set", 9, *testSetOf(9, rp::Reader::Catchment), 0.95, 1.05, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome daily = runYears(c.model, c.params, rp::Form::Only, 1, kSecond);
        const Outcome hourly = runYears(c.model, c.params, rp::Form::Only, kHourly, kSecond);
        EXPECT_GT(daily.handedOn, 1000.0);
        EXPECT_GE(hourly.handedOn, c.low * daily.handedOn);
        EXPECT_LE(hourly.handedOn, c.high * daily.handedOn);
        EXPECT_LE(hourly.soilStore, std::max(2.0f * daily.soilStore, 20.0f));
        // Sacramento's base flow runs every month as the daily run's does, a little less: its
        // hourly increments percolate less of the upper zone's water.
        for (std::size_t month = 0; c.monthly && month < 12; ++month) {
            EXPECT_GE(hourly.monthBaseflow[month], 0.7 * daily.monthBaseflow[month]) << "month " << month + 1;
            EXPECT_LE(hourly.monthBaseflow[month], 1.1 * daily.monthBaseflow[month] + 1.0) << "month " << month + 1;
        }
    }
}

// With no evaporation, over one day of 24 equal records (and over a day whose first record has
// no rain), no canopy and no interception store takes more than its capacity of the day's
// rain, however it drains and refills within the day: a canopy's intake is what it dried and
// gained; an interception store's is the throughfall less what it let pass, the sets made so
// that everything it lets pass runs off at once (nothing saturated is kept, no recharge, no
// routing, no soil discharge).
TEST(RunoffHourlyRecords, NoStoreTakesMoreThanItsCapacityOfADaysRain) {
    constexpr float kCanopy = 1.5f;
    constexpr float kInterception = 2.0f;
    struct Case {
        const char* name;
        rp::Reader reader;
        std::int32_t model;
        std::vector<float> params;
        bool canopy, interception;
    };
    const std::vector<Case> cases{
        {"HM-1", kC, 1, {0, kInterception, 0, 0, 0, 1, 0, 0.5f, 0, 0, 0, kCanopy}, true, true},
        {"SimHyd", kC, 2, {100, kInterception, 0, 1.5f, 0, 0.3f, 0.2f, 5}, false, true},
        {"AWBM", kC, 3, {10, 50, 100, 0.2f, 0.3f, 1, 0.5f, 0.4f, 0.9f, kCanopy, 0, 0, 0, 0, 0}, true, false},
        {"HMfile", kC, 8, {0, kInterception, 0, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {"HMln", kC, 10, {0, kInterception, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {"HM-1", kT, 1, {0, kInterception, 0, 0, 0, 1, 0, 0.5f, 0, 0, 0, kCanopy}, true, true},
        {"SimHyd", kT, 2, {100, kInterception, 0, 1.5f, 0, 0.3f, 0.2f, 5}, false, true},
        {"AWBM", kT, 3, {10, 50, 100, 0.2f, 0.3f, 1, 0, 0.4f, 0.9f, kCanopy, 0, 0, 0, 0, 0}, true, false},
        {"HMfile", kT, 8, {0, kInterception, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {"HMln", kT, 10, {0, kInterception, 0, 0, 0, 1, 0, 0.5f, 0, 0, 0, 0, 0, 0, kCanopy}, true, true},
    };
    for (const Case& c : cases) {
        for (const bool dryFirstHour : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(rp::ReaderName(c.reader)) +
                         (dryFirstHour ? ", the first record dry" : ""));
            CatchmentNode node;
            TownNode town;
            for (std::size_t i = 0; i < c.params.size(); ++i) node.parameters[i] = town.perviousModelParams[i] = c.params[i];
            node.RunoffModelType = town.perviousModelType = c.model;
            node.area = kArea;
            node.secondNode = kNoSecond;
            node.evapMultiplier = town.panFactor = 1.0f;
            node.stepsPerDay = town.stepsPerDay = kHourly;
            float& canopy = c.reader == kT ? town.perviousStores[1] : c.model == 1 ? node.hm1.canopyStore : node.awbm.canopyStore;
            // Two days alike: the second starts with what the first left (a store that never
            // drains, as SimHyd's without evaporation, takes nothing on it).
            for (int day = 0; day < 2; ++day) {
                const float canopyAtStart = canopy;
                double rain = 0.0, handedOn = 0.0, dried = 0.0;
                for (std::int32_t k = 0; k < kHourly; ++k) {
                    const float r = dryFirstHour && k == 0 ? 0.0f : 1.0f;
                    rain += r;
                    if (c.reader == kT) {
                        handedOn += PerviousRunoff(town, k, r, 0.0f, kHourly);
                        dried += town.perviousReport.evaporated;
                    } else {
                        handedOn += modelOf(c.model).Run(node, k, r, 0.0f, kHourly);
                        dried += node.runoffReport.evaporated;
                    }
                }
                const double canopyTook = c.canopy ? dried + canopy - canopyAtStart : 0.0;
                if (c.canopy) {
                    EXPECT_LE(canopyTook, kCanopy + 1e-4) << "the canopy, day " << day + 1;
                    if (day == 0) {
                        EXPECT_GE(canopyTook, 0.9 * kCanopy) << "the canopy fills";
                    }
                }
                if (c.interception) {
                    const double took = rain - canopyTook - handedOn;
                    EXPECT_LE(took, kInterception + 1e-4) << "the interception store, day " << day + 1;
                    if (day == 0) {
                        EXPECT_GE(took, 0.5 * kInterception) << "the interception store fills";
                    }
                }
            }
        }
    }
}

