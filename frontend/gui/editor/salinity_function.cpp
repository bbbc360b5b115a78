/*
 * Evaluates a salinity for a flow under one of three functions and samples it into a curve over a
 * fixed flow grid. The axis bounds come from separate closed forms of the same functions at flows
 * 0.001 and 10, so a change to a formula in salinityAt, or to the ends of the grid, has to be made
 * in salinityAxis as well.
 */
#include "frontend/gui/editor/salinity_function.h"

#include <algorithm>
#include <cmath>

#include "platform/core/numbers.h"

namespace hm::fe {

const std::array<double, 50>& salinityCurveFlows() {
    static const std::array<double, 50> flows = [] {
        std::array<double, 50> x{0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.12, 0.15, 0.2};
        for (int i = 10; i < 50; ++i) x[static_cast<std::size_t>(i)] = (i - 9) * 10.0 / 40.0;
        return x;
    }();
    return flows;
}

double salinityAt(int type, double f1, double f2, double f3, double flow) {
    if (type == 1) {
        // For a NaN the comparison below is false, so NaN is returned and salinityCurve drops the
        // point.
        double y = static_cast<float>(std::pow(10.0, f1 + f2 * std::log10(flow)));
        return y > f3 ? f3 : y;
    }
    if (type == 2) return (f1 * f3 + f2 * flow) / (flow + f3);
    return f3;
}

std::vector<SalinityPoint> salinityCurve(int type, double f1, double f2, double f3) {
    std::vector<SalinityPoint> points;
    for (double x : salinityCurveFlows()) {
        double y = salinityAt(type, f1, f2, f3, x);
        if (std::isfinite(y)) points.push_back({x, y});
    }
    return points;
}

SalinityAxis salinityAxis(int type, double f1, double f2, double f3, bool raiseMinimum) {
    double low = 0.0;
    double high = 0.0;
    if (type == 1 || type == 2) {
        double l = 0.0;
        double h = 0.0;
        if (type == 1) {
            // log10(10) is 1 and log10(0.001) is -3, hence f1 + f2 and f1 - 3 f2. With 3.06,
            // -0.142 and 1200 the bounds come to about 820 and 1212, the upper one set by the cap.
            l = std::min(f3, 0.99 * std::pow(10.0, f1 + f2));
            h = std::min(1.01 * std::pow(10.0, f1 - 3.0 * f2), 1.01 * f3);
        } else {
            l = 0.99 * (10.0 * f2 + f3 * f1) / (10.0 + f3);
            h = 1.01 * (0.001 * f2 + f3 * f1) / (f3 + 0.001);
        }
        if (l > h) {
            // Salinity rising with flow: the curve runs from its value at flow 0.001 up to
            // its value at flow 10, and the axis holds it with the same 1 % margins.
            const double atLow = type == 1 ? std::min(f3, std::pow(10.0, f1 - 3.0 * f2))
                                           : (0.001 * f2 + f3 * f1) / (f3 + 0.001);
            const double atHigh = type == 1 ? std::min(f3, std::pow(10.0, f1 + f2)) : (10.0 * f2 + f3 * f1) / (10.0 + f3);
            l = 0.99 * std::min(atLow, atHigh);
            h = 1.01 * std::max(atLow, atHigh);
        }
        if (!(l > 0.0)) l = 0.0;  // also for a value that is not a number
        low = raiseMinimum ? l : 0.0;
        high = h;
    } else {
        high = 1.1 * f3;
    }
    if (!std::isfinite(low)) low = 0.0;
    if (!std::isfinite(high)) high = low + 1.0;
    // The chart needs an ordered, non-empty range.
    if (high < low) std::swap(low, high);
    // A constant of 0 gives 0 to 0, widened here to 0 to 1.
    if (high == low) high = low + 1.0;
    return {low, high};
}

// Both factors must be above 0 for the logarithms. With f2 = -0.142, a rain factor of 0.1 and a
// salinity factor of 1 the offset is -0.142.
double salinityF1Offset(double f2, double rainFactor, double salinityFactor) {
    return f2 * std::log10(1.0 / rainFactor) + std::log10(salinityFactor);
}

}  // namespace hm::fe
