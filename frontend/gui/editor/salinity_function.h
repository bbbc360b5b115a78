#pragma once
// The salinity-flow function of a catchment's runoff: its three types, the conversion of the
// first factor of type 1 between display and stored units, and the curve of 50 points the
// runoff salinity page draws, with its salinity axis bounds.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

struct SalinityPoint {
    double flow;
    double salinity;
};

// The 50 flows of the curve: 0.001 ... 0.2, then 0.25 to 10 in steps of 0.25.
const std::array<double, 50>& salinityCurveFlows();

// Salinity of a function type (1, 2, or anything else for the constant F3) at a flow.
double salinityAt(int type, double f1, double f2, double f3, double flow);

// The curve's points; points whose salinity is not a finite number are dropped.
std::vector<SalinityPoint> salinityCurve(int type, double f1, double f2, double f3);

// Salinity axis bounds for a curve: [minimum, maximum], always ordered and finite.
struct SalinityAxis {
    double minimum;
    double maximum;
};
// `raiseMinimum` lifts the minimum to L for types 1 and 2, as the openers of rural and
// inflow nodes do; Redraw leaves it at 0.
SalinityAxis salinityAxis(int type, double f1, double f2, double f3, bool raiseMinimum);

// Type 1's F1 is shown in the display units' log scale: shown F1 = stored F1 + this offset,
// F2 log10(1 / rainFactor) + log10(salinityFactor) (F2 is the same in every unit).
double salinityF1Offset(double f2, double rainFactor, double salinityFactor);

}  // namespace hm::fe
