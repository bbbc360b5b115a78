#pragma once
// The sun's position for a place, day and hour, the clear-sky intensity, and the output of
// a panel set from them: used by the power node's panel sets and by the town's rooftop
// panels. Directions are vectors of three floats (x east, y north, z up), angles 32-bit.

#include <array>
#include <cstdint>

#include "engine/input/stations.h"
#include "engine/models/step_clock.h"

namespace hm::engine {

using SunVector3 = std::array<float, 3>;

struct SolarState {
    bool up = false;           // the sun is above the horizon at the hour
    float solarTime = 0.0f;    // hours
    float declination = 0.0f;  // radians
    float hourAngle = 0.0f;
    float elevation = 0.0f;         // radians
    float elevationDegrees = 0.0f;
    float azimuth = 0.0f;           // radians, clockwise from north, 0..2pi
    float azimuthDegrees = 0.0f;    // (-180, 180]
    float airMass = 0.0f;
    float intensity = 0.0f;  // clear-sky kW/m2
    SunVector3 sunVector{};  // direction of the rays, length 1000
};

// The sun at clock hour `hour` (0-23) of day `dayOfYear` at
// `latitude` radians. withEquationOfTime adds the equation of time to the hour (the power
// node's panels; the town's panels take the hour as it is). In polar day the sun never
// sets and in polar night never rises: the sunset hour angle is clamped to 0..pi.
SolarState SunAt(float latitude, std::int32_t dayOfYear, std::int32_t hour, bool withEquationOfTime);

// The panel's horizontal edge (kind 1) or up-slope edge (kind 0), length 1000.
SunVector3 PanelVector(std::int32_t kind, float azimuthDegrees, float tiltDegrees);

// The outward normal of a panel (length 1000), by the closed form for every facing.
SunVector3 PanelNormalFrom(float azimuthDegrees, float tiltDegrees);

// The cosine of the angle between the sun's rays and the panel normal.
float IncidenceCosine(const SunVector3& sun, const SunVector3& normal);

// The shade factor of up to four sectors at the sun's position: the first sector whose arc
// exceeds 0.1 and whose span holds the azimuth gives its transmission when the sun stands
// below its elevation, else 1; no sector gives 1.
float ShadeFactor(const std::array<float, 4>& shadeAzimuth, const std::array<float, 4>& shadeArc,
                  const std::array<float, 4>& shadeElevation, const std::array<float, 4>& shadeTransmission,
                  float sunAzimuthDegrees, float sunElevationDegrees);

// The station's cloud factor at clock hour `hour`: from its sub-daily cloud column the data
// step that holds the hour, else its day value; 1 without a cloud column.
float CloudAtHour(const ClimateStation& station, const StepClock& clock, std::int32_t hour);

// A day's value of acos with its argument clamped to [-1, 1].
float ClampedAcos(float x);

}  // namespace hm::engine
