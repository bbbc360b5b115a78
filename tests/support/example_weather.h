#pragma once
// The example project's daily weather records, read once, for the tables that run the
// rainfall-runoff models directly on real rain and evaporation. HM_EXAMPLES names the
// examples folder.

#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "support/catchment_node_run.h"

namespace hmtest {

// The example's daily records ("d,m,y,rain,evap"), in their order.
inline const std::vector<WeatherDay>& exampleWeather() {
    static const std::vector<WeatherDay> days = readDailyWeather(std::string(HM_EXAMPLES) + "/data/example/example.rai");
    return days;
}

}  // namespace hmtest
