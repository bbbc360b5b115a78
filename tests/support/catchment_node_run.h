#pragma once
// A rural catchment node of one rainfall-runoff model, run over daily weather records as the
// engine runs it: each day as `records` equal records (the day's rain and evaporation in equal
// shares), at as many sub-steps a day, through the node's own phases (the day's roll-up, its
// step, its release). At one record a day the node runs each model's once-a-day call (SDI its
// daily form), at several each model's call of a record (SDI its sub-daily form); what the
// node hands on is what its releases give the downstream and the second node. The hourly
// test of the models and the hourly sweep (bench/hourly_sweep.cpp) both build their
// catchments here. Only engine and standard headers: the bench includes it without the
// tests' support library.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "engine/models/catchment.h"
#include "engine/models/outflow.h"
#include "engine/models/step_clock.h"
#include "platform/core/numbers.h"

namespace hmtest {

struct WeatherDay {
    float rain = 0.0f, evap = 0.0f;  // mm
    int month = 1;
};

// A station's daily records ("d,m,y,rain,evap" after a head line), in their order; lines that
// hold no such record are passed over.
inline std::vector<WeatherDay> readDailyWeather(const std::string& path) {
    std::vector<WeatherDay> days;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the head
    while (std::getline(in, line)) {
        std::vector<std::string> fields{""};
        for (const char c : line) {
            if (c == ',')
                fields.emplace_back();
            else if (c != '\r')
                fields.back() += c;
        }
        if (fields.size() < 5) continue;
        const std::optional<std::int32_t> month = hm::tryStrToInt(fields[1]);
        const std::optional<double> rain = hm::tryStrToFloat(fields[3]), evap = hm::tryStrToFloat(fields[4]);
        if (month && rain && evap && *month >= 1 && *month <= 12)
            days.push_back({static_cast<float>(*rain), static_cast<float>(*evap), *month});
    }
    return days;
}

inline constexpr float kCatchmentNodeArea = 1.0e6f;  // 100 ha: 1 mm is 1000 kL
inline constexpr std::int32_t kNoSecondNode = 9999;

// A catchment node of `kCatchmentNodeArea` on model `code` with `params` (P1 first), its base
// flow to `second` (kNoSecondNode: with its runoff), unrouted, its rain and evaporation as the
// station gives them; with `smroTable` the SM vs RO table (soil moisture 10, 60, 200 mm at
// coefficients 0, 0.3, 0.9) gives the runoff coefficient. The roof, paved and pervious
// surfaces (0.3, 0.2, 0.5 of the area) serve the urban surfaces model.
inline hm::engine::CatchmentNode hourlyTestCatchment(std::int32_t code, std::span<const float> params, bool smroTable,
                                                     std::int32_t second = kNoSecondNode) {
    hm::engine::CatchmentNode node;
    std::copy_n(params.begin(), std::min(params.size(), node.parameters.size()), node.parameters.begin());
    node.RunoffModelType = code;
    node.OutputSubtype = hm::engine::kRuralCatchment;
    node.drainTo = 1;
    node.area = kCatchmentNodeArea;
    node.roofArea = 0.3f * kCatchmentNodeArea;
    node.pavedArea = 0.2f * kCatchmentNodeArea;
    node.perviousArea = 0.5f * kCatchmentNodeArea;
    node.secondNode = second;
    node.rainMultiplier = 1.0f;
    node.evapMultiplier = 1.0f;
    node.saltFactor = 30.0f;
    if (smroTable) {
        node.smroInUse = 1;
        node.smro.rowCount = 3;
        node.smro.soilMoisture[0] = 10.0f;
        node.smro.soilMoisture[1] = 60.0f;
        node.smro.soilMoisture[2] = 200.0f;
        node.smro.runoffCoefficient[1] = 0.3f;
        node.smro.runoffCoefficient[2] = 0.9f;
    }
    return node;
}

// What a catchment node handed on over a run.
struct CatchmentNodeWater {
    double handedOn = 0.0;              // quick flow and base flow released, mm over the area
    float soilStore = 0.0f;             // the soil store reported at the end, mm
    std::vector<double> monthBaseflow;  // the second year's base flow to the second node by month, kL
};

// Runs `node` over the first `dayCount` days of `days` (over again from the first where they
// run out), each day as `records` equal records at as many sub-steps.
inline CatchmentNodeWater runCatchmentNode(hm::engine::CatchmentNode& node, std::span<const WeatherDay> days,
                                           std::size_t dayCount, std::int32_t records) {
    using namespace hm::engine;
    node.stepsPerDay = records;
    CatchmentNodeWater out;
    out.monthBaseflow.assign(12, 0.0);
    if (days.empty() || records < 1 || records > kHoursPerDay) return out;
    ClimateStation station;
    station.FileSteps = records;
    station.HasRain = station.HasEvap = true;
    const EvapStation evap;
    const float share = 1.0f / static_cast<float>(records);
    double released = 0.0;  // kL
    for (std::size_t d = 0; d < dayCount; ++d) {
        const WeatherDay& day = days[d % days.size()];
        station.RainDay = day.rain;
        station.EvapDay = day.evap;
        for (std::int32_t r = 0; r < records; ++r) {
            station.RainSteps[static_cast<std::size_t>(r)] = records == 1 ? day.rain : day.rain * share;
            station.EvapSteps[static_cast<std::size_t>(r)] = records == 1 ? day.evap : day.evap * share;
        }
        RollUpCatchmentDay(node);
        for (std::int32_t k = 0; k < records; ++k) {
            const StepClock clock{.SubStep = k, .SubSteps = records, .Month = day.month, .MonthIncluded = true,
                                  .BadQualityDay = false, .DataSteps = records};
            StepCatchmentNode(node, clock, station, evap);
            OutflowRecord record;
            ReleaseCatchmentOutflow(node, clock, record);
            released += static_cast<double>(record.Amount[0]) + static_cast<double>(record.Amount[1]);
            if (d >= 365 && d < 730) out.monthBaseflow[static_cast<std::size_t>(day.month - 1)] += record.Amount[1];
        }
    }
    out.handedOn = released * 1000.0 / static_cast<double>(node.area);
    out.soilStore = node.soilStoreReport;
    return out;
}

}  // namespace hmtest
