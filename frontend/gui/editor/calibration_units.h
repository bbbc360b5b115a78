#pragma once
// The observed-data files of calibration: the unit word in the third field of their first
// line, and the class of quantity it names.

#include <optional>
#include <string>
#include <string_view>

namespace hm::fe {

enum class ObservedUnitClass { None, WaterVolume, WaterFlow, Energy, Power, Depth, Salinity };

// Whole words, compared without regard to letter case.
ObservedUnitClass classifyObservedUnit(std::string_view word);

// The third field of a header line cut at ",", ";" and ":" ("/" stays inside a word, so
// "Ml/d" is one word); no value for a line of fewer fields. Fields are not trimmed.
std::optional<std::string> observedUnitWord(std::string_view firstLine);

// The series kind of line 17 that a class gives: `assumed` is the first reading (flow
// passing, power used/generated); none for a class that names no kind.
int observedSeriesKind(ObservedUnitClass cls, bool assumed);

}  // namespace hm::fe
