// The sweep behind the hourly table's record (docs/node-files.md): for every rainfall-runoff
// model of both readers (a catchment and a town's pervious area), 30 parameter sets drawn
// within the bounds of the model's parameter table, each run over ten years of the example's
// weather as one record a day and as 24 equal records a day; the ratio is the water handed on
// (runoff and base flow) at 24 records over that at one. Stores, rates and factors are drawn
// log-uniform (from 0.1 mm, 0.1 mm a day and 0.01 to their bound), shares uniform from 0 to 1,
// exponents and signed values uniform within their bounds, codes 0 or 1; the seed is 20261216
// and the generator std::mt19937_64 (its output, unlike the standard distributions', is the
// same in every library). SDI in a catchment runs its sub-daily form at both counts, as a
// catchment does at several records a day.
//
//   hourly_sweep [example.rai]
//
// prints, for each model and reader, the smallest and the largest ratio, the water handed on
// (hourly on daily, over the ten years) and the set of the largest, how many sets hand on their
// daily water within 5 % (or within 1 mm) and how many hand on none at one record a day (no
// ratio). The urban surfaces (model 99) are areas per house, not swept.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/models/catchment.h"
#include "engine/models/runoff_other_models.h"
#include "engine/models/town.h"
#include "platform/core/numbers.h"
#include "platform/core/runoff_parameters.h"

namespace {

using namespace hm::engine;
namespace rp = hm::runoff;

constexpr std::uint64_t kSeed = 20261216;
constexpr int kSetsPerModel = 30;
constexpr int kYears = 10;
constexpr std::int32_t kHourly = 24;
constexpr float kArea = 1.0e6f;  // 100 ha: 1 mm is 1000 kL

struct WeatherDay {
    float rain = 0.0f, evap = 0.0f;  // mm
};

// The station's daily records ("d,m,y,rain,evap"), in their order.
std::vector<WeatherDay> readWeather(const std::string& path) {
    std::vector<WeatherDay> days;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the head
    while (std::getline(in, line)) {
        std::vector<std::string> fields{""};
        for (char c : line) {
            if (c == ',') fields.emplace_back();
            else if (c != '\r') fields.back() += c;
        }
        if (fields.size() < 5) continue;
        const std::optional<double> rain = hm::tryStrToFloat(fields[3]), evap = hm::tryStrToFloat(fields[4]);
        if (rain && evap) days.push_back({static_cast<float>(*rain), static_cast<float>(*evap)});
    }
    return days;
}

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
        case rp::Kind::Rate: return static_cast<float>(logUniform(rng, std::max(low, 0.1), high));
        case rp::Kind::Factor: return static_cast<float>(logUniform(rng, std::max(low, 0.01), high));
        case rp::Kind::Share: return static_cast<float>(low + unit(rng) * (high - low));
        case rp::Kind::Code: return unit(rng) < 0.5 ? 0.0f : 1.0f;
        case rp::Kind::Exponent:
        case rp::Kind::Signed:
        case rp::Kind::Area: return static_cast<float>(low + unit(rng) * (high - low));
        case rp::Kind::Unused: return 0.0f;
    }
    return 0.0f;
}

const RunoffModel* modelOf(std::int32_t code) {
    for (const RunoffModel& m : RunoffModels())
        if (m.Code == code) return &m;
    return nullptr;
}

// The water a catchment of model `code` hands on over the years at `calls` calls a day, mm.
double catchmentHandsOn(std::int32_t code, rp::Form form, const std::array<float, 15>& params, std::int32_t calls,
                        const std::vector<WeatherDay>& days) {
    CatchmentNode node;
    node.parameters = params;
    node.RunoffModelType = code;
    node.area = kArea;
    node.secondNode = 9999;
    node.evapMultiplier = 1.0f;
    node.saltFactor = 30.0f;
    node.stepsPerDay = calls;
    if (form == rp::Form::Table) {
        node.smroInUse = 1;
        node.smro.rowCount = 3;
        node.smro.soilMoisture[0] = 10.0f;
        node.smro.soilMoisture[1] = 60.0f;
        node.smro.soilMoisture[2] = 200.0f;
        node.smro.runoffCoefficient[1] = 0.3f;
        node.smro.runoffCoefficient[2] = 0.9f;
    }
    const RunoffModel* model = modelOf(code);
    const bool sdiSubDaily = code == 6 && form == rp::Form::SubDaily;
    const float share = 1.0f / static_cast<float>(calls);
    double handedOn = 0.0;
    for (std::size_t d = 0; d < static_cast<std::size_t>(kYears) * 365; ++d) {
        const WeatherDay& day = days[d % days.size()];
        for (std::int32_t k = 0; k < calls; ++k) {
            node.baseflowVolume = 0.0f;  // the release clears it each step
            const float rain = day.rain * share, evap = day.evap * share;
            handedOn += sdiSubDaily ? SdiRunoffSubDaily(node, k, rain, evap, calls) : model->Run(node, k, rain, evap, calls);
            handedOn += static_cast<double>(node.baseflowVolume) * 1000.0 / kArea;
        }
    }
    return handedOn;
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

// The sweep of one model's table: 30 sets, each at one record a day and at 24.
void sweep(const rp::ModelTable& table, std::mt19937_64& rng, const std::vector<WeatherDay>& days) {
    double smallest = INFINITY, largest = -INFINITY;
    std::string largestSet;
    double largestDaily = 0.0, largestHourly = 0.0;
    int within = 0, noWater = 0;
    for (int s = 0; s < kSetsPerModel; ++s) {
        std::array<float, 15> params{};
        for (std::size_t i = 0; i < rp::kParameterCount; ++i) params[i] = draw(rng, table.parameters[i]);
        const bool town = table.reader == rp::Reader::Town;
        const auto run = [&](std::int32_t calls) {
            return town ? perviousHandsOn(table.model, params, calls, days)
                        : catchmentHandsOn(table.model, table.form, params, calls, days);
        };
        const double daily = run(1), hourly = run(kHourly);
        if (!(daily > 0.0)) {
            ++noWater;
            continue;
        }
        const double ratio = hourly / daily;
        if (std::fabs(ratio - 1.0) <= 0.05 || std::fabs(hourly - daily) <= 1.0) ++within;
        smallest = std::min(smallest, ratio);
        if (ratio > largest) {
            largest = ratio;
            largestSet = setText(table, params);
            largestDaily = daily;
            largestHourly = hourly;
        }
    }
    std::cout << table.caption << " (" << rp::ReaderName(table.reader) << ")"
              << (rp::FormName(table.form).empty() ? "" : ", " + std::string(rp::FormName(table.form))) << ": "
              << hm::formatPrintf("%.3f to %.3f", smallest, largest) << ", " << within << " of " << kSetsPerModel
              << " within 5 %" << (noWater ? ", " + std::to_string(noWater) + " handing on no daily water" : "")
              << "; largest " << hm::formatPrintf("%.1f mm on %.1f mm", largestHourly, largestDaily) << " at "
              << largestSet << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : std::string(HM_EXAMPLES) + "/data/example/example.rai";
    const std::vector<WeatherDay> days = readWeather(path);
    if (days.empty()) {
        std::cerr << "hourly_sweep: no daily records in " << path << "\n";
        return 1;
    }
    std::mt19937_64 rng(kSeed);
    for (const rp::ModelTable& table : rp::ModelTables()) {
        // A catchment's SDI runs its sub-daily form at several records a day; its daily form
        // runs at one record only.
        if (table.reader == rp::Reader::Catchment && table.model == 6 && table.form == rp::Form::Daily) continue;
        // The urban surfaces are areas per house, no store of a day's water.
        if (table.model == rp::kUrbanSurfacesModel) continue;
        sweep(table, rng, days);
    }
    return 0;
}
