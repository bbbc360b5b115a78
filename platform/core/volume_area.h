#pragma once
// A store's or wetland's volume-area power function, as both programs read it from the node's
// volume-area line, and the surface areas by which both judge it: the run as it builds the
// node's table, the volume-area page as it applies the line.

#include <string>
#include <string_view>
#include <vector>

namespace hm {

// The six factors of the power function, in the order the line holds them after its method:
// the surface area is coefficient * V^exponent + base up to the break volume and, above it,
// the area there plus coefficient2 * (V - break)^exponent2; a break volume below 0.0001 kL is
// none.
struct AreaPowerFunction {
    float coefficient = 0.0f;
    float exponent = 0.0f;
    float base = 0.0f;
    float coefficient2 = 0.0f;
    float exponent2 = 0.0f;
    float breakVolume = 0.0f;
};

// The surface area of the power function at `volume` kL, m².
float PowerFunctionArea(const AreaPowerFunction& f, float volume);

// The areas of the function judged up to the capacity: at 0 kL (its base), at a break volume
// below the capacity and at the capacity; each piece of the function is monotonic, so every
// area between them lies between these. `place` reads ", at 0 kL", ", at the break volume of
// 500 kL", ", at the capacity of 50000 kL".
struct AreaJudged {
    float volume;
    float area;
    std::string place;
};
std::vector<AreaJudged> PowerFunctionAreasJudged(const AreaPowerFunction& f, float capacity);

// "<where>: surface area <area> is below 0 - no surface is smaller than none".
std::string AreaBelowZeroText(std::string_view where, std::string_view areaText);

}  // namespace hm
