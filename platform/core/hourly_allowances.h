#pragma once
// What the rainfall-runoff models hand on when fed several records a day, against one record a
// day: ratio = the water handed on (runoff and base flow) over ten years of the example's
// weather as 24 equal records a day, over the same as one record a day. The record is the
// measurement: each row holds for the sets it was measured on and claims nothing beyond them.
// - the test sets: a set of each model that the parameter-end rows start from;
// - the sets: a model's named set at its measured ratio (within kSetTolerance), and the
//   parameters that switch its cause off (the same set with them hands on its daily water
//   within 5 %), or none where no parameter switches the cause off;
// - the parameter ends: a test set with one parameter at an end of its bound (or any of the
//   model's parameters at either end), within a share of the daily water;
// - the sweep: per model, the smallest and largest ratio of 30 drawn sets (bench/hourly_sweep.cpp),
//   as text of the document only.
// The hourly test of the models, the town's end-to-end run and docs/node-files.md all take
// their allowances from here; none is typed anywhere else.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/runoff_parameters.h"

namespace hm::runoff {

// The allowance of a set around its measured ratio.
inline constexpr double kSetTolerance = 0.02;
// What every other set and row holds: within 5 % of the daily water.
inline constexpr double kWithinLow = 0.95;
inline constexpr double kWithinHigh = 1.05;

// The test set of a model of a reader, P1 first: values a catchment may well have. A town's
// pervious area takes the catchment's where it has none of its own.
struct HourlyTestSet {
    Reader reader = Reader::Catchment;
    std::int32_t model = 0;
    std::span<const float> values;
};

// A model's sweep (bench/hourly_sweep.cpp, its recipe there): 30 sets drawn within the bounds
// of the model's table, the smallest and the largest ratio of those that hand on water at one
// record a day, the water of the largest (mm over the ten years, hourly and daily), how many
// hand on their daily water within 5 % and how many none at one record a day, and the cause
// of the largest as the bench found it in that set (its ratio with no evaporation, or with a
// parameter at the low end of its bound).
struct HourlySweep {
    Reader reader = Reader::Catchment;
    std::int32_t model = 0;
    Form form = Form::Only;
    double smallest = 1.0, largest = 1.0;
    double largestHourly = 0.0, largestDaily = 0.0;
    int within = 0, noDailyWater = 0;
    std::string_view cause;
};

// A parameter P`parameter` (1 to 15) at `value`; parameter 0 is no change.
struct SetValue {
    std::size_t parameter = 0;
    float value = 0.0f;
};

// A named set that hands on other than its daily water at several records a day.
struct HourlySet {
    Reader reader = Reader::Catchment;
    std::int32_t model = 0;
    std::string_view name;
    std::array<float, kParameterCount> values{};  // P1 first
    double ratio = 1.0;                           // measured at 24 records a day
    std::string_view cause;
    std::array<SetValue, 2> causeOff{};  // the values that switch the cause off, none if no parameter does
    std::string_view offName;            // what causeOff is, in words ("OF 0"), empty if none

    double low() const { return ratio - kSetTolerance; }
    double high() const { return ratio + kSetTolerance; }
    bool hasCauseOff() const { return causeOff[0].parameter != 0; }
    // The values with the cause switched off.
    std::array<float, kParameterCount> offValues() const;
};

// Which end of its bound a parameter's row takes; Both: either end.
enum class End : std::uint8_t { Both, Low, High };

// A test set with a parameter at an end of its bound; parameter 0 for every parameter of the
// model at either end.
struct ParameterEndAllowance {
    Reader reader = Reader::Catchment;
    std::int32_t model = 0;
    std::size_t parameter = 0;
    End end = End::Both;
    double low = kWithinLow, high = kWithinHigh;  // high infinite: any share
    bool soilMayGrow = false;                     // the soil may keep what the hourly run does not hand on
    std::string_view cause;
};

std::span<const HourlyTestSet> HourlyTestSets();
std::span<const HourlySet> HourlySets();
std::span<const HourlySweep> HourlySweeps();
std::span<const ParameterEndAllowance> ParameterEndAllowances();

// The set named `name` of (reader, model), or nullptr.
const HourlySet* HourlySetOf(Reader reader, std::int32_t model, std::string_view name);

// The allowance of P`parameter` at `end`, else the model's for every parameter, else nullptr
// (within 5 %). Parameter 0 asks for the model's own.
const ParameterEndAllowance* ParameterEndAllowanceOf(Reader reader, std::int32_t model, std::size_t parameter,
                                                     End end);

// The section of docs/node-files.md on several records a day, written from the rows above.
std::string HourlyAllowancesDocument();

}  // namespace hm::runoff
