/*
 * Computes a surface area from a volume by a one- or two-piece power function, lists the areas at
 * the points where the function can be smallest or largest, and words the message for an area
 * below zero.
 */
#include "platform/core/volume_area.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace hm {

float PowerFunctionArea(const AreaPowerFunction& f, float volume) {
    // The break itself belongs to the first piece, so pow(0, exponent2) is not taken there; with
    // exponent2 at 0 it would add coefficient2.
    if (f.breakVolume < 0.0001f || volume <= f.breakVolume) return f.coefficient * std::pow(volume, f.exponent) + f.base;
    return f.base + f.coefficient * std::pow(f.breakVolume, f.exponent) +
           f.coefficient2 * std::pow(volume - f.breakVolume, f.exponent2);
}

std::vector<AreaJudged> PowerFunctionAreasJudged(const AreaPowerFunction& f, float capacity) {
    std::vector<AreaJudged> judged{{0.0f, f.base, ", at 0 kL"}};
    if (f.breakVolume >= 0.0001f && f.breakVolume < capacity)
        judged.push_back({f.breakVolume, PowerFunctionArea(f, f.breakVolume),
                          formatPrintf(", at the break volume of %g kL", static_cast<double>(f.breakVolume))});
    judged.push_back(
        {capacity, PowerFunctionArea(f, capacity), formatPrintf(", at the capacity of %g kL", static_cast<double>(capacity))});
    return judged;
}

std::string AreaBelowZeroText(std::string_view where, std::string_view areaText) {
    return std::string(where) + ": surface area " + std::string(areaText) + " is below 0 - no surface is smaller than none";
}

}  // namespace hm
