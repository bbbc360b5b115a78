#pragma once
// Per day is per day. A rainfall-runoff model's rates, limits and store shares are given per
// day; how often the model runs in a day is decided here, once, and each parameter is worked
// out per call once (when the calls a day are first known), never at every call.
//
// With daily records a model runs once a day on the day's rain and evaporation, whatever the
// sub-steps (its day's outflow is then shared over them); with several records a day it runs
// at every sub-step on the step's rain and evaporation.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/core/runoff_parameters.h"

namespace hm::engine {

// The calls a day of a model fed by `recordsPerDay` records a day in a run of `subSteps`
// sub-steps.
inline std::int32_t ModelCallsPerDay(std::int32_t recordsPerDay, std::int32_t subSteps) {
    return recordsPerDay > 1 ? std::max(subSteps, 1) : 1;
}

// Whether the call `call` (from 0) of a model called `calls` times a day is the day's first,
// where its day's amounts start afresh: called once a day, every call is.
inline bool DayStarts(std::int32_t call, std::int32_t calls) { return call == 0 || calls <= 1; }

// What a parameter given per day becomes per call; each model's forms are those of its
// parameter table (platform/core/runoff_parameters.h).
using hm::DayForm;

// One parameter per call. Once a day it is the parameter itself, whatever its value; over
// several calls a share is taken within 0..1 first, so that the calls keep a real share.
inline float PerCall(float perDay, DayForm form, std::int32_t calls) {
    if (calls <= 1 || form == DayForm::Same) return perDay;
    const double n = static_cast<double>(calls);
    switch (form) {
        case DayForm::Rate: return static_cast<float>(static_cast<double>(perDay) / n);
        case DayForm::KeptShare:
            return static_cast<float>(std::pow(std::clamp(static_cast<double>(perDay), 0.0, 1.0), 1.0 / n));
        case DayForm::LostShare:
            return static_cast<float>(1.0 - std::pow(1.0 - std::clamp(static_cast<double>(perDay), 0.0, 1.0), 1.0 / n));
        case DayForm::Same: break;
    }
    return perDay;
}

// A model's parameter line per call, each parameter by its form.
template <std::size_t Count>
std::array<float, Count> PerCallParameters(const std::array<float, Count>& perDay,
                                           const std::array<DayForm, Count>& forms, std::int32_t calls) {
    std::array<float, Count> out{};
    for (std::size_t i = 0; i < Count; ++i) out[i] = PerCall(perDay[i], forms[i], calls);
    return out;
}

// PerCallParameters with the forms of a model's parameter table, as the converter a
// parameter cache takes (the table is looked up at each conversion, which the cache makes
// only when the calls a day or the parameters change).
template <std::int32_t Model, hm::runoff::Reader ByReader, hm::runoff::Form InForm = hm::runoff::Form::Only>
std::array<float, hm::runoff::kParameterCount> PerCallByTable(
    const std::array<float, hm::runoff::kParameterCount>& perDay, std::int32_t calls) {
    return PerCallParameters(perDay, hm::runoff::DayFormsOf(Model, ByReader, InForm), calls);
}

// A model's parameters as its calls take them, worked out again only when the calls a day or
// the parameters change (in a run: once, at the first call). `convert` works a parameter
// line out per call, mostly as PerCallParameters with the model's forms; it gives every
// share the model bounds itself within the same bounds, so that once a day the line is the
// parameters themselves.
template <std::size_t Count>
struct CallParameters {
    using Line = std::array<float, Count>;
    using Convert = Line (*)(const Line& perDay, std::int32_t calls);

    Line values{};
    Line perDay{};           // the parameters the values were worked out from
    std::int32_t calls = 0;  // the calls a day they are for; 0: not worked out yet
    Convert convertedBy = nullptr;

    const Line& For(const Line& parameters, Convert convert, std::int32_t callsPerDay) {
        // Called once a day a model takes its parameters as they are (each model holds its
        // shares within their bounds itself).
        if (callsPerDay <= 1) return parameters;
        if (callsPerDay != calls || convert != convertedBy || parameters != perDay) {
            values = convert(parameters, callsPerDay);
            perDay = parameters;
            calls = callsPerDay;
            convertedBy = convert;
        }
        return values;
    }
};

}  // namespace hm::engine
