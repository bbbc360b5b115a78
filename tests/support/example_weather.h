#pragma once
// The example project's daily weather records, read once, for the tables that run the
// rainfall-runoff models directly on real rain and evaporation. HM_EXAMPLES names the
// examples folder.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/numbers.h"
#include "support/test_support.h"

namespace hmtest {

struct WeatherDay {
    float rain = 0.0f, evap = 0.0f;  // mm
    int month = 1;
};

// The example's daily records ("d,m,y,rain,evap"), in their order.
inline const std::vector<WeatherDay>& exampleWeather() {
    static const std::vector<WeatherDay> days = [] {
        std::vector<WeatherDay> out;
        std::ifstream in(std::string(HM_EXAMPLES) + "/data/example/example.rai");
        std::string line;
        std::getline(in, line);  // the head
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::vector<std::string> f = commaFields(line);
            if (f.size() < 5) continue;
            const std::optional<std::int32_t> month = hm::tryStrToInt(f[1]);
            const std::optional<double> rain = hm::tryStrToFloat(f[3]), evap = hm::tryStrToFloat(f[4]);
            if (month && rain && evap && *month >= 1 && *month <= 12)
                out.push_back({static_cast<float>(*rain), static_cast<float>(*evap), *month});
        }
        return out;
    }();
    return days;
}

}  // namespace hmtest
