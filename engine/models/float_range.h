#pragma once
// A wide intermediate stored as a float, and a float raised to a power through it. A value
// beyond the float range becomes an infinity (which the callers then refuse or hold) instead
// of an undefined conversion.

#include <cmath>
#include <limits>

namespace hm::engine {

inline float NarrowToFloat(double value) {
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    if (value > kLargest) return std::numeric_limits<float>::infinity();
    if (value < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// base to the power exponent, worked out wide. x to the power 1 is x exactly (the usual
// exponent of the routing laws and of the evaporating area): no pow call.
inline float FloatPower(float base, float exponent) {
    if (exponent == 1.0f) return base;
    return NarrowToFloat(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace hm::engine
