// The sun's position, the clear-sky intensity and the panel geometry shared by the power
// node's panel sets and the town's rooftop panels.

#include "engine/models/solar.h"

#include <cmath>

namespace hm::engine {
namespace {

// The float constants are the nearest 32-bit values to the exact ones. The two double constants
// below drive the declination: an amplitude of about 23.45 degrees in radians, and 2 pi / 365.
constexpr float kTwoPi = 6.2831854820251465f;
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kPiOver12 = 0.2617993950843811f;
constexpr double kDeclinationAmplitude = 0.40927970642223954;
constexpr double kTwoPiOverYear = 0.017214206187692406;

float radians(float degrees) { return degrees * 3.1415926f / 180.0f; }

}  // namespace

// The first test is written negated so that NaN takes it too and gives pi; with `x <= -1.0f` a NaN
// would pass through to the result.
float ClampedAcos(float x) {
    if (!(x > -1.0f)) return std::acos(-1.0f);
    if (x > 1.0f) return 0.0f;
    return std::acos(x);
}

float CloudAtHour(const ClimateStation& station, const StepClock& clock, std::int32_t hour) {
    if (!station.HasCloud) return 1.0f;
    if (station.FileSteps <= 1) return station.CloudDay;
    // With 4 data steps, hour 13 gives 13 x 4 / 24 = 2, the third slot.
    const std::int32_t dataSteps = clock.DataSteps > 0 ? clock.DataSteps : clock.SubSteps;
    return station.CloudSteps[SlotOfHour(hour, dataSteps)];
}

SolarState SunAt(float latitude, std::int32_t dayOfYear, std::int32_t hour, bool withEquationOfTime) {
    SolarState s;
    const float d = static_cast<float>(dayOfYear);
    const float h = static_cast<float>(hour);
    float t = h;
    if (withEquationOfTime) {
        // b is the angle of the year counted from day 81, and e comes out in minutes. On day 81 b
        // is 0 and e is -7.53, so hour 12 becomes about 11.87.
        const float b = (d - 81.0f) * kTwoPi / 365.0f;
        const float e = static_cast<float>(9.87 * std::sin(2.0 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b));
        t = e / 60.0f + h;
    }
    s.solarTime = t;
    const float delta = static_cast<float>(kDeclinationAmplitude * std::sin(kTwoPiOverYear * (d - 81.0)));
    s.declination = delta;
    // Polar day and night: the sunset hour angle is clamped, so the sun stays up (pi) or
    // down (0) all day.
    const float ws = ClampedAcos(-std::tan(latitude) * std::tan(delta));
    // The sun turns 15 degrees an hour, so a sunset hour angle of 90 degrees gives sunrise at 6
    // and sunset at 18.
    const float sunrise = 12.0f - ws * kDegreesPerRadian / 15.0f;
    const float sunset = 12.0f + ws * kDegreesPerRadian / 15.0f;
    // In polar night sunrise and sunset are both 12, so the time tests alone would let noon
    // through; the test on ws stops it. The early return leaves intensity, angles and sunVector at
    // zero and up false.
    if (t < sunrise || t > sunset || ws <= 0.0f) return s;
    const float w = (t - 12.0f) * kPiOver12;
    s.hourAngle = w;
    const float sinAlpha = std::sin(delta) * std::sin(latitude) + std::cos(delta) * std::cos(latitude) * std::cos(w);
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float alpha = std::asin(std::fmax(-1.0f, std::fmin(1.0f, sinAlpha)));
    s.elevation = alpha;
    s.elevationDegrees = alpha * kDegreesPerRadian;
    float a = 0.0f;
    if (!(t >= 11.9999f && t <= 12.0001f)) {
        const float cosAlpha = std::cos(alpha);
        const float num = std::sin(delta) * std::cos(latitude) - std::cos(delta) * std::sin(latitude) * std::cos(w);
        a = cosAlpha > 0.0f ? ClampedAcos(num / cosAlpha) : 0.0f;
        // acos covers the eastern half of the sky only, so an afternoon azimuth is mirrored: 1.0
        // becomes about 5.28.
        if (t > 12.0001f) a = kTwoPi - a;
    }
    s.azimuth = a;
    s.azimuthDegrees = a * kDegreesPerRadian;
    if (s.azimuthDegrees > 180.0f) s.azimuthDegrees -= 360.0f;
    const float z = kHalfPi - alpha;
    // The Kasten and Young air mass; below the horizon it has no meaning.
    const double zDeg = static_cast<double>(z) * kDegreesPerRadian;
    // alpha above 0 keeps the zenith angle under 90 degrees, so the base of the fractional power
    // stays positive.
    if (alpha > 0.0f && zDeg < 96.07995) {
        s.airMass = static_cast<float>(1.0 / (std::cos(static_cast<double>(z)) +
                                              0.50572 * std::pow(96.07995 - zDeg, -1.6364)));
        // An overhead sun has an air mass near 1, which gives about 1.353 x 0.7 = 0.95.
        s.intensity = static_cast<float>(1.353 * std::pow(0.7, std::pow(static_cast<double>(s.airMass), 0.678)));
    }
    s.sunVector = {-1000.0f * std::cos(alpha) * std::sin(a), -1000.0f * std::cos(alpha) * std::cos(a),
                   -1000.0f * std::sin(alpha)};
    s.up = s.intensity > 0.0f;
    return s;
}

// Kind 1 lies flat and ignores the tilt. In the other case a tilt of 30 gives a horizontal run of
// 866 and a rise of 500.
SunVector3 PanelVector(std::int32_t kind, float azimuthDegrees, float tiltDegrees) {
    const float a = radians(azimuthDegrees);
    const float t = radians(tiltDegrees);
    if (kind == 1) {
        if (azimuthDegrees <= 180.0f) return {-1000.0f * std::cos(a), 1000.0f * std::sin(a), 0.0f};
        return {1000.0f * std::cos(a), -1000.0f * std::sin(a), 0.0f};
    }
    const float h = 1000.0f * std::cos(t);
    return {-h * std::sin(a), -h * std::cos(a), 1000.0f * std::sin(t)};
}

// A flat panel gives (0, 0, -1000), the direction of an overhead sun's rays, so a sun in front of
// the panel has a positive cosine.
SunVector3 PanelNormalFrom(float azimuthDegrees, float tiltDegrees) {
    const float a = radians(azimuthDegrees);
    const float t = radians(tiltDegrees);
    return {-1000.0f * std::sin(a) * std::sin(t), 1000.0f * std::cos(a) * std::sin(t), -1000.0f * std::cos(t)};
}

float IncidenceCosine(const SunVector3& s, const SunVector3& n) {
    const float ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const float ls = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    // A SolarState with the sun down holds a zero sunVector; this returns 0 for it instead of
    // dividing by zero.
    if (!(ln > 0.0f) || !(ls > 0.0f)) return 0.0f;
    // The normal's middle component is stored negated (see PanelNormalFrom).
    return (s[0] * n[0] - s[1] * n[1] + s[2] * n[2]) / (ln * ls);
}

float ShadeFactor(const std::array<float, 4>& shadeAzimuth, const std::array<float, 4>& shadeArc,
                  const std::array<float, 4>& shadeElevation, const std::array<float, 4>& shadeTransmission,
                  float sunAzimuthDegrees, float sunElevationDegrees) {
    for (std::size_t j = 0; j < 4; ++j) {
        if (!(shadeArc[j] > 0.1f)) continue;
        // A sector reaches back from its azimuth by its arc, both ends excluded: azimuth 40 with
        // arc 30 covers 10 to 40. The first match settles the answer, even where a later sector
        // overlaps it.
        if (shadeAzimuth[j] - shadeArc[j] < sunAzimuthDegrees && sunAzimuthDegrees < shadeAzimuth[j])
            return sunElevationDegrees < shadeElevation[j] ? shadeTransmission[j] : 1.0f;
    }
    return 1.0f;
}

}  // namespace hm::engine
