#pragma once
// The observed-data files of calibration: the class of quantity the unit word of their head
// line names, read from the unit table both programs share (platform/core/observed_data.h).

#include "platform/core/observed_data.h"

namespace hm::fe {

using hm::ObservedUnitClass;

// The series kind of line 17 that a class gives: `assumed` is the first reading (flow
// passing, power used/generated); none for a class that names no kind.
inline int observedSeriesKind(ObservedUnitClass cls, bool assumed) { return hm::ObservedSeriesKind(cls, assumed); }

}  // namespace hm::fe
