// No water from nothing: every rainfall-runoff model, as each reader and form takes it, with
// every parameter of its table at the lowest and the highest value its bound lets through,
// one value beyond each (which the bound holds; the model takes neither it nor -9999 unheld
// as a source of water), each store at 1 mm and each signed parameter at both signs, the
// other parameters at a test set's values; with evaporation and without; one and 24 calls a
// day over a year of the example's rain and evaporation. The water a model hands on (its
// runoff, its base flow and what each call reports it evaporated and lost) is never more
// than the rain on its area and what its stores held at the start; no store ends a call
// below 0 and no loss it counts or reports is below 0. And nothing leaves without a word: at each end of every bound and on
// the test set, without evaporation, ten years of rain are what the model handed on, what
// its calls reported evaporated and lost, and what its stores gained, call by call.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/models/catch_sets.h"
#include "engine/models/catchment.h"
#include "engine/models/town.h"
#include "platform/core/messages.h"
#include "platform/core/runoff_parameters.h"
#include "support/example_weather.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;
using hm::runoff::Form;
using hm::runoff::Kind;
using hm::runoff::ModelTable;
using hm::runoff::Parameter;
using hm::runoff::Reader;
using Line = std::array<float, 15>;

constexpr float kArea = 1.0e6f;  // 100 ha: 1 mm is 1000 kL
constexpr float kSoilAtStart = 10.0f;
constexpr double kGroundAtStart = 20.0;
constexpr double kSecondGroundAtStart = 5.0;

// The years of the balance runs; two in the sanitizer tree, which runs the same code again
// to find memory faults (support/test_support.h).
constexpr int kBalanceYears = hmtest::kSanitizedBuild ? 2 : 10;

// The example's daily rain and evaporation, mm.
using hmtest::exampleWeather;
using hmtest::WeatherDay;

// A test set of each model, reader and form: values a catchment or a town could have.
Line testSet(const ModelTable& t) {
    const bool town = t.reader == Reader::Town;
    switch (t.model) {
        case 1: return {50, 2, 20, 0.1f, 0.05f, 0.8f, 0.1f, 0.9f, 0.3f, 0.1f, 0.5f, 1};
        case 2: return {100, 2, 100, 2, 0.2f, 0.3f, 0.2f, 5};
        case 3:
            return {10, 50, 100, 0.2f, 0.3f, 1, town ? 0.0f : 0.5f, 0.3f, 0.9f, 1, 0.5f, 5, 0.2f, 0.5f, 0.1f};
        case 4: return {100, 2, 0, 1.5f, 50, 0.5f, 0.5f, 0.05f, 0.5f, 5};
        case 5: return {50, 5, 0.5f, 0.2f, 0.1f, 1, 3};
        case 6:
            if (t.form == Form::SubDaily) return {50, 5, 2, 5, 10, 1, 10, 0.95f, 0.2f, 0.05f, 1, 1, 0};
            return {100, 1, 0.9f, 0.5f, 0.01f, 1, 0.5f, 0.05f, 0.1f};
        case 7: return {20, 30, 40, 5, 10, 20, 0.3f, 0.3f, 0.4f, 1, 0, 0, 0.3f, 0.1f, 0};
        case 8:
            return {50, 2, t.form == Form::Table ? 0.5f : 20.0f, 0.5f, 0.9f, 0.1f, 0.05f, 0.8f, 0.5f, 0.3f, 0.1f, 0.1f};
        case 9:
            if (town) return {40, 30, 40, 2, 100, 100, 50, 0.3f, 0.02f, 0.1f, 0.2f, 0, 1};
            return {100, 30, 0.3f, 2, 40, 0.2f, 40, 100, 0.1f, 0.02f, 50, 0.02f, 0.05f, 0.3f, 1};
        case 10:
            if (town) return {50, 2, 20, 0.2f, 0.05f, 0.8f, 0.1f, 0.5f, 0.3f, 0.1f, 5, 0.2f, 0.5f, 0, 1};
            return {50, 2, 20, 0.5f, 0.01f, 0.1f, 0.05f, 0.8f, 0.5f, 0.3f, 0.1f, 0.1f};
        case 99: return {1, 0.9f, 0, 2, 0.8f, 0, 5, 0.3f, 0};
        default: return {};
    }
}

// One row: a table, the parameter set as a reader hands it to the model, and what the row
// sets.
struct Row {
    const ModelTable* table;
    Line set;
    std::string what;
    bool boundEnd = false;  // the test set, or a parameter at an end of its bound
};

std::string tableName(const ModelTable& t) {
    std::string name = std::string(t.caption) + " " + std::string(hm::runoff::ReaderName(t.reader));
    if (t.form != Form::Only) name += " " + std::string(hm::runoff::FormName(t.form));
    return name;
}

// A value beyond a bound: below its low end, above its high end.
float belowBound(const Parameter& p) { return p.low - std::max(1.0f, std::fabs(p.low)); }
float aboveBound(const Parameter& p) { return p.high + std::max(1.0f, std::fabs(p.high)); }

// What the catch.txt reader makes of `value` as parameter `index` of the set `base`: held
// within the bound with one message naming the parameter. A catchment reads the line before
// it knows which of a model's two forms runs: a value beyond one form's bound but within the
// other's is held by neither, and the form holds it within its own bound.
float heldByReader(const ModelTable& t, const Line& base, std::size_t index, float value) {
    Line set = base;
    set[index] = value;
    hm::RecordingMessageSink sink;
    {
        const hm::ScopedMessageSink scoped(sink);
        HoldCatchSetParameters(t.model, t.reader, set, 1);
    }
    const std::string where = tableName(t) + " P" + std::to_string(index + 1) + " " + std::to_string(value);
    if (!hm::runoff::ReadBound(t.model, t.reader, index).within(value)) {
        EXPECT_EQ(sink.texts.size(), 1u) << where;
        if (!sink.texts.empty()) {
            EXPECT_NE(sink.texts.front().find("parameter " + std::to_string(index + 1) + " ("), std::string::npos)
                << where << ": " << sink.texts.front();
        }
    } else {
        EXPECT_TRUE(sink.texts.empty()) << where;
    }
    const float held = t.parameters[index].held(set[index]);
    EXPECT_TRUE(t.parameters[index].within(held)) << where << " held at " << held;
    return held;
}

// The rows of one table: each used parameter at both ends of its bound, beyond each end (the
// bound holds it: the model takes the held value), and a signed parameter at both signs near
// 0; every other parameter at the test set's value.
std::vector<Row> rowsOf(const ModelTable& t) {
    std::vector<Row> rows;
    const Line base = testSet(t);
    rows.push_back({&t, base, "test set", true});
    for (std::size_t i = 0; i < t.parameters.size(); ++i) {
        const Parameter& p = t.parameters[i];
        if (!p.used()) continue;
        const std::string name = "P" + std::to_string(i + 1) + " " + std::string(p.name);
        std::vector<std::pair<float, std::string>> values{{p.low, "lowest"}, {p.high, "highest"}};
        for (const float beyond : {belowBound(p), aboveBound(p)}) {
            // A value beyond the bound is no value the model takes: the reader holds it.
            EXPECT_FALSE(p.within(beyond)) << tableName(t) << " " << name << " " << beyond;
            const float held = heldByReader(t, base, i, beyond);
            values.emplace_back(held, "held from " + std::to_string(beyond));
            // Nor does the model make water of the value as it stands, unheld.
            values.emplace_back(beyond, "as it stands");
        }
        // The usual mark of a missing value.
        values.emplace_back(-9999.0f, "as it stands");
        // A small store fills and empties within a call: what leaves it side by side must
        // still fit what it holds.
        if (p.kind == Kind::Store) values.emplace_back(1.0f, "a small store");
        if (p.kind == Kind::Signed) {
            values.emplace_back(-1.0f, "below 0");
            values.emplace_back(1.0f, "above 0");
        }
        for (std::size_t v = 0; v < values.size(); ++v) {
            Line set = base;
            set[i] = values[v].first;
            rows.push_back({&t, set, name + " " + values[v].second + " " + std::to_string(values[v].first), v < 2});
        }
    }
    return rows;
}

// What one run of a row found: the water in and handed on, and the first fault.
struct Outcome {
    double rain = 0.0;
    double heldAtStart = 0.0;
    double handedOn = 0.0;
    std::string fault;
    // From the end of the first call on, by the calls' reports: the rain, and what was handed
    // on, evaporated and lost with what the stores gained.
    double balanceRain = 0.0;
    double balanceOut = 0.0;
    double largestStores = 0.0;
    std::size_t calls = 0;
};

void noteFault(Outcome& o, const std::string& what, std::size_t call) {
    if (o.fault.empty()) o.fault = what + " at call " + std::to_string(call);
}

// One call's runoff `handed` (mm, base flow included), report and the stores after it into
// the outcome.
void countCall(Outcome& o, std::size_t call, float rain, double handed, const RunoffCallReport& report,
               double stores) {
    // A report worked out of a store's float values may round below 0 by the store's step.
    const auto rounding = static_cast<float>(1e-4 + 1e-6 * std::fabs(stores));
    if (!(report.evaporated >= -rounding) || !(report.lost >= -rounding))
        noteFault(o, "a reported loss below 0 (" + std::to_string(report.evaporated) + ", " +
                         std::to_string(report.lost) + ")", call);
    o.handedOn += handed + static_cast<double>(report.evaporated) + static_cast<double>(report.lost);
    o.largestStores = std::max(o.largestStores, std::fabs(stores));
    o.calls = call + 1;
    if (call == 0) {
        o.balanceOut = -stores;
        return;
    }
    o.balanceRain += rain;
    o.balanceOut += handed + static_cast<double>(report.evaporated) + static_cast<double>(report.lost);
}



// ---- The catchment's models ----

// The catchment's model of a table, as its step calls it.
const RunoffModel& catchmentModel(const ModelTable& t) {
    for (const RunoffModel& m : RunoffModels())
        if (m.Code == t.model) return m;
    ADD_FAILURE() << "no catchment model " << t.model;
    return RunoffModels().front();
}

// The town's model of a table.
const PerviousModel& perviousModel(const ModelTable& t) {
    for (const PerviousModel& m : PerviousModels())
        if (m.Code == t.model) return m;
    ADD_FAILURE() << "no town model " << t.model;
    return PerviousModels().front();
}

// Every store a catchment's model keeps; the daily SDI's soil store is a deficit and is
// judged apart.
std::vector<double> catchmentStores(const CatchmentNode& n, bool soilIsDeficit) {
    std::vector<double> s{n.groundStore,
                          n.hm1.canopyStore,
                          n.hm1.interceptionStore,
                          n.hm1.routingStore,
                          n.simhyd.interceptionStore,
                          n.awbm.canopyStore,
                          n.awbm.store1,
                          n.awbm.store2,
                          n.awbm.store3,
                          n.awbm.routingStore,
                          n.hydlog.interceptionStore,
                          n.hydlog.depressionStore,
                          n.sfb.surfaceStore,
                          n.varne.wholeStore,
                          n.hmfile.interceptionStore,
                          n.hmfile.groundStore2,
                          n.sacramento.uztwc,
                          n.sacramento.uzfwc,
                          n.sacramento.lztwc,
                          n.sacramento.adimc,
                          n.sacramento.lzfpc,
                          n.sacramento.lzfsc,
                          n.hmln.interceptionStore,
                          n.hmln.groundStore2,
                          n.urbanSurface.roofStore,
                          n.urbanSurface.pavedStore,
                          n.urbanSurface.perviousStore};
    for (const float d : n.varne.fractionStore) s.push_back(d);
    if (!soilIsDeficit) s.push_back(n.soilStore);
    return s;
}

Outcome runCatchmentYears(const Row& row, std::int32_t calls, bool evaporating, int years) {
    const ModelTable& t = *row.table;
    const RunoffModel& model = catchmentModel(t);
    CatchmentNode n;
    n.stepsPerDay = calls;
    n.parameters = row.set;
    n.area = kArea;
    n.roofArea = 0.3f * kArea;
    n.pavedArea = 0.2f * kArea;
    n.perviousArea = 0.5f * kArea;
    n.secondNode = 7;
    n.evapMultiplier = 1.0f;
    n.saltFactor = 30.0f;
    // The daily SDI keeps a deficit below field capacity: it starts at field capacity, holding
    // the capacity.
    const bool deficit = t.model == 6 && calls == 1;
    n.soilStore = deficit ? 0.0f : kSoilAtStart;
    n.groundStore = kGroundAtStart;
    n.hmfile.groundStore2 = kSecondGroundAtStart;
    n.hmln.groundStore2 = kSecondGroundAtStart;
    if (t.model == 8 && t.form == Form::Table) {
        n.smroInUse = 1;
        n.smro.rowCount = 3;
        n.smro.soilMoisture = {0, 50, 200};
        n.smro.runoffCoefficient = {0, 0.3f, 0.9f};
    }
    Outcome o;
    o.heldAtStart = static_cast<double>(deficit ? std::max(n.parameters[0], 0.0f) : kSoilAtStart) + kGroundAtStart +
                    kSecondGroundAtStart;
    std::size_t call = 0;
    const float share = 1.0f / static_cast<float>(calls);
    const std::vector<WeatherDay>& days = exampleWeather();
    for (std::size_t d = 0; d < static_cast<std::size_t>(years) * 365; ++d) {
        const WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k, ++call) {
            const float r = day.rain * share;
            const float e = evaporating ? day.evap * share : 0.0f;
            o.rain += r;
            n.baseflowVolume = 0.0f;  // the release clears it each step
            const float lossBefore = n.modelTotal1.Day;
            const float q = model.Run(n, k, r, e, calls);
            if (!(q >= 0.0f) || !std::isfinite(q)) noteFault(o, "runoff " + std::to_string(q), call);
            if (!(n.baseflowVolume >= 0.0f)) noteFault(o, "base flow " + std::to_string(n.baseflowVolume), call);
            if (!(n.modelTotal1.Day >= lossBefore - 1e-4f * std::max(1.0f, lossBefore)))
                noteFault(o, "a counted loss below 0", call);
            countCall(o, call, r, static_cast<double>(q) + static_cast<double>(n.baseflowVolume) * 1000.0 / kArea,
                      n.runoffReport, model.Stores(n, calls));
            for (const double s : catchmentStores(n, deficit))
                if (!(s >= -1e-4)) noteFault(o, "a store at " + std::to_string(s), call);
            if (deficit && !(n.soilStore <= std::max(n.parameters[0], 0.0f) + 1e-3f))
                noteFault(o, "the soil's deficit beyond its field capacity " + std::to_string(n.soilStore), call);
        }
    }
    o.balanceOut += model.Stores(n, calls);
    return o;
}

// ---- The town's pervious area ----

// The town's stores; SDI's soil store (2) is a deficit and is judged apart.
Outcome runTownYears(const Row& row, std::int32_t calls, bool evaporating, int years) {
    const ModelTable& t = *row.table;
    const PerviousModel& model = perviousModel(t);
    TownNode n;
    n.perviousModelType = t.model;
    n.perviousModelParams = row.set;
    n.panFactor = 1.0f;
    n.stepsPerDay = calls;
    const bool deficit = t.model == 6;
    n.perviousStores = {0, 0, deficit ? 0.0f : kSoilAtStart, 0, 0, static_cast<float>(kGroundAtStart), 0};
    Outcome o;
    o.heldAtStart = static_cast<double>(deficit ? std::max(row.set[0], 0.0f) : kSoilAtStart) + kGroundAtStart;
    std::size_t call = 0;
    const float share = 1.0f / static_cast<float>(calls);
    const std::vector<WeatherDay>& days = exampleWeather();
    for (std::size_t d = 0; d < static_cast<std::size_t>(years) * 365; ++d) {
        const WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k, ++call) {
            const float r = day.rain * share;
            const float e = evaporating ? day.evap * share : 0.0f;
            o.rain += r;
            const float q = PerviousRunoff(n, k, r, e, calls);
            if (!(q >= 0.0f) || !std::isfinite(q)) noteFault(o, "runoff " + std::to_string(q), call);
            countCall(o, call, r, q, n.perviousReport, model.Stores(n));
            for (std::size_t s = 0; s < n.perviousStores.size(); ++s) {
                const float v = n.perviousStores[s];
                if (deficit && s == 2) {
                    if (!(v <= std::max(row.set[0], 0.0f) + 1e-3f))
                        noteFault(o, "the soil's deficit beyond its capacity " + std::to_string(v), call);
                } else if (!(v >= -1e-4f)) {
                    noteFault(o, "store " + std::to_string(s) + " at " + std::to_string(v), call);
                }
            }
        }
    }
    o.balanceOut += model.Stores(n);
    return o;
}

class NoWaterFromNothing : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NoWaterFromNothing, AtEveryParameterEndHandsOnNoMoreThanRainAndStores) {
    const ModelTable& t = hm::runoff::ModelTables()[GetParam()];
    ASSERT_FALSE(exampleWeather().empty());
    for (const Row& row : rowsOf(t)) {
        for (const std::int32_t calls : {1, 24}) {
            // SDI's daily form runs once a day, its sub-daily form more often.
            if (t.form == Form::Daily && calls > 1) continue;
            if (t.form == Form::SubDaily && calls == 1) continue;
            for (const bool evaporating : {false, true}) {
                // The balance years where the balance is judged, else one.
                const int years = !evaporating && row.boundEnd ? kBalanceYears : 1;
                const Outcome o = t.reader == Reader::Town ? runTownYears(row, calls, evaporating, years)
                                                           : runCatchmentYears(row, calls, evaporating, years);
                const std::string where = tableName(t) + ", " + row.what + ", " + std::to_string(calls) +
                                          " calls a day" + (evaporating ? ", evaporation" : "");
                EXPECT_TRUE(o.fault.empty()) << where << ": " << o.fault;
                EXPECT_LE(o.handedOn, (o.rain + o.heldAtStart) * (1.0 + 1e-4))
                    << where << ": rain " << o.rain << ", held at the start " << o.heldAtStart;
                if (years == kBalanceYears) {
                    // Float rounding: of the sums, and of the stores by at most a step of their
                    // float values a call (a rain far below the step of a deep store is lost
                    // to it, never made).
                    const double rounding = 1e-4 * o.balanceRain + static_cast<double>(o.calls) * o.largestStores *
                                                                       std::numeric_limits<float>::epsilon();
                    EXPECT_NEAR(o.balanceRain - o.balanceOut, 0.0, rounding)
                        << where << ": rain " << o.balanceRain << " against what went and stayed " << o.balanceOut;
                }
            }
        }
    }
}

std::string tableTestName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name = tableName(hm::runoff::ModelTables()[info.param]);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryModelReaderAndForm, NoWaterFromNothing,
                         ::testing::Range<std::size_t>(0, hm::runoff::ModelTables().size()), tableTestName);

}  // namespace
