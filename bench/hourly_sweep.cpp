// The sweep behind the hourly table's record (docs/node-files.md): for every rainfall-runoff
// model of both readers (a catchment and a town's pervious area), 30 parameter sets drawn
// within the bounds of the model's parameter table, each run over ten years of the example's
// weather as one record a day and as 24 equal records a day; the ratio is the water handed on
// (runoff and base flow) at 24 records over that at one. Stores, rates and factors are drawn
// log-uniform (from a millionth of their bound's high end to it), shares uniform from 0 to 1,
// exponents and signed values uniform within their bounds, codes 0 or 1; the seed is 20261216
// and the generator std::mt19937_64 (its output, unlike the standard distributions', is the
// same in every library). A catchment runs as a node as the engine runs it
// (tests/support/catchment_node_run.h): SDI's daily form at one record a day, its sub-daily
// form at several; the urban surfaces (model 99) on a node of 0.3 roof, 0.2 paved and 0.5
// pervious surface.
//
//   hourly_sweep [example.rai]
//
// prints, for each model and reader, the smallest and the largest ratio, the water handed on
// (hourly on daily, over the ten years) and the set of the largest, how many sets hand on their
// daily water within 5 % (or within 1 mm) and how many hand on none at one record a day (no
// ratio); and under it what takes the largest set's ratio towards 1: its ratio with no
// evaporation, and the three parameters that, each alone at the low end of its bound, bring it
// nearest 1 (the cause the docs record).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/models/catchment.h"
#include "engine/models/runoff_other_models.h"
#include "engine/models/town.h"
#include "platform/core/numbers.h"
#include "platform/core/runoff_parameters.h"
#include "support/catchment_node_run.h"

namespace {

using namespace hm::engine;
namespace rp = hm::runoff;

constexpr std::uint64_t kSeed = 20261216;
constexpr int kSetsPerModel = 30;
constexpr int kYears = 10;
constexpr std::int32_t kHourly = 24;
// The low end of a log-uniform draw as a share of its bound's high end: the page takes any
// value down to 0, which a log-uniform draw cannot reach; six decades reach 0.01 mm for a store
// or a rate and 0.0001 for a factor.
constexpr double kLogLowShare = 1.0e-6;

using hmtest::WeatherDay;

// A number from 0 to 1 (below 1) from the generator's 53 high bits.
double unit(std::mt19937_64& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

double logUniform(std::mt19937_64& rng, double low, double high) {
    return std::exp(std::log(low) + unit(rng) * (std::log(high) - std::log(low)));
}

// One value of parameter p, as the recipe above draws it.
float draw(std::mt19937_64& rng, const rp::Parameter& p) {
    const double low = p.low, high = p.high;
    switch (p.kind) {
        case rp::Kind::Store:
        case rp::Kind::Rate:
        case rp::Kind::Factor: return static_cast<float>(logUniform(rng, std::max(low, high * kLogLowShare), high));
        case rp::Kind::Share: return static_cast<float>(low + unit(rng) * (high - low));
        case rp::Kind::Code: return unit(rng) < 0.5 ? 0.0f : 1.0f;
        case rp::Kind::Exponent:
        case rp::Kind::Signed:
        case rp::Kind::Area: return static_cast<float>(low + unit(rng) * (high - low));
        case rp::Kind::Unused: return 0.0f;
    }
    return 0.0f;
}

// The water a catchment node of model `code` hands on over the years at `calls` records a day,
// mm, as the engine runs it (at one record a day SDI's daily form, at several its sub-daily).
double catchmentHandsOn(std::int32_t code, rp::Form form, const std::array<float, 15>& params, std::int32_t calls,
                        const std::vector<WeatherDay>& days) {
    CatchmentNode node = hmtest::hourlyTestCatchment(code, params, form == rp::Form::Table);
    return hmtest::runCatchmentNode(node, days, static_cast<std::size_t>(kYears) * 365, calls).handedOn;
}

// The water a town's pervious area of model `code` hands on over the years, mm.
double perviousHandsOn(std::int32_t code, const std::array<float, 15>& params, std::int32_t calls,
                       const std::vector<WeatherDay>& days) {
    TownNode node;
    node.perviousModelType = code;
    std::copy(params.begin(), params.end(), node.perviousModelParams.begin());
    node.panFactor = 1.0f;
    node.stepsPerDay = calls;
    const float share = 1.0f / static_cast<float>(calls);
    double handedOn = 0.0;
    for (std::size_t d = 0; d < static_cast<std::size_t>(kYears) * 365; ++d) {
        const WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k) handedOn += PerviousRunoff(node, k, day.rain * share, day.evap * share, calls);
    }
    return handedOn;
}

std::string setText(const rp::ModelTable& table, const std::array<float, 15>& params) {
    std::string text;
    for (std::size_t i = 0; i < rp::kParameterCount; ++i)
        if (table.parameters[i].used())
            text += (text.empty() ? "" : " ") + std::string(table.parameters[i].name) + " " +
                    hm::formatPrintf("%.4g", static_cast<double>(params[i]));
    return text;
}

// The ratio of `params` of the model of `table`: the water handed on at 24 records a day over
// that at one (0 where the one record hands on none).
double ratioOf(const rp::ModelTable& table, const std::array<float, 15>& params, const std::vector<WeatherDay>& days,
               double* hourlyOut = nullptr, double* dailyOut = nullptr) {
    const bool town = table.reader == rp::Reader::Town;
    const auto run = [&](std::int32_t calls) {
        return town ? perviousHandsOn(table.model, params, calls, days)
                    : catchmentHandsOn(table.model, table.form, params, calls, days);
    };
    const double daily = run(1), hourly = run(kHourly);
    if (hourlyOut) *hourlyOut = hourly;
    if (dailyOut) *dailyOut = daily;
    return daily > 0.0 ? hourly / daily : 0.0;
}

// What takes the largest set's ratio towards 1, as found in the set: its ratio with no
// evaporation, and the three parameters that, each alone at the low end of its bound, bring
// the ratio nearest 1.
std::string causeTrace(const rp::ModelTable& table, const std::array<float, 15>& params,
                       const std::vector<WeatherDay>& days) {
    std::vector<WeatherDay> dry = days;
    for (WeatherDay& d : dry) d.evap = 0.0f;
    std::string text = hm::formatPrintf("no evaporation %.3f", ratioOf(table, params, dry));
    std::vector<std::pair<double, std::string>> offs;
    for (std::size_t i = 0; i < rp::kParameterCount; ++i) {
        const rp::Parameter& p = table.parameters[i];
        if (!p.used() || params[i] == p.low) continue;
        std::array<float, 15> off = params;
        off[i] = p.low;
        const double r = ratioOf(table, off, days);
        offs.emplace_back(std::fabs(std::log(std::max(r, 1e-9))),
                          std::string(p.name) + " " + hm::formatPrintf("%g %.3f", static_cast<double>(p.low), r));
    }
    std::sort(offs.begin(), offs.end());
    for (std::size_t i = 0; i < offs.size() && i < 3; ++i) text += "; " + offs[i].second;
    return text;
}

// The sweep of one model's table: 30 sets, each at one record a day and at 24.
void sweep(const rp::ModelTable& table, std::mt19937_64& rng, const std::vector<WeatherDay>& days) {
    double smallest = INFINITY, largest = -INFINITY;
    std::array<float, 15> largestSet{};
    double largestDaily = 0.0, largestHourly = 0.0;
    int within = 0, noWater = 0;
    for (int s = 0; s < kSetsPerModel; ++s) {
        std::array<float, 15> params{};
        for (std::size_t i = 0; i < rp::kParameterCount; ++i) params[i] = draw(rng, table.parameters[i]);
        double hourly = 0.0, daily = 0.0;
        const double ratio = ratioOf(table, params, days, &hourly, &daily);
        if (!(daily > 0.0)) {
            ++noWater;
            continue;
        }
        if (std::fabs(ratio - 1.0) <= 0.05 || std::fabs(hourly - daily) <= 1.0) ++within;
        smallest = std::min(smallest, ratio);
        if (ratio > largest) {
            largest = ratio;
            largestSet = params;
            largestDaily = daily;
            largestHourly = hourly;
        }
    }
    std::cout << table.caption << " (" << rp::ReaderName(table.reader) << ")"
              << (rp::FormName(table.form).empty() ? "" : ", " + std::string(rp::FormName(table.form))) << ": "
              << hm::formatPrintf("%.3f to %.3f", smallest, largest) << ", " << within << " of " << kSetsPerModel
              << " within 5 %" << (noWater ? ", " + std::to_string(noWater) + " handing on no daily water" : "")
              << "; largest " << hm::formatPrintf("%.4g mm on %.4g mm", largestHourly, largestDaily) << " at "
              << setText(table, largestSet) << "\n";
    if (largest > -INFINITY) std::cout << "    towards 1: " << causeTrace(table, largestSet, days) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : std::string(HM_EXAMPLES) + "/data/example/example.rai";
    const std::vector<WeatherDay> days = hmtest::readDailyWeather(path);
    if (days.empty()) {
        std::cerr << "hourly_sweep: no daily records in " << path << "\n";
        return 1;
    }
    std::mt19937_64 rng(kSeed);
    for (const rp::ModelTable& table : rp::ModelTables()) {
        // A catchment's SDI set is drawn within its sub-daily form's table, the form that runs
        // at several records a day (at one record the node runs the same set in its daily form).
        if (table.reader == rp::Reader::Catchment && table.model == 6 && table.form == rp::Form::Daily) continue;
        sweep(table, rng, days);
    }
    return 0;
}
