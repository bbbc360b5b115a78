#pragma once
// The simulation clock: day by day through the run period, and sub-step by sub-step
// through each day.

#include <cstdint>

#include "engine/kinds/run_context.h"

namespace hm::engine {

// The day's input records: they set the simulated date (RecordDay, RecordMonth,
// RecordYear), the stations' day values and the calibration values of the day.
class DayInputs {
public:
    virtual ~DayInputs() = default;
    // Called once a day. Returns false when an input has ended (the loop stops at once);
    // sets ctx.Day.SequenceFailed when a record is out of step.
    virtual bool ReadDay(RunContext& ctx) = 0;
};

// A project without input series: the date stays as it is.
class NoDayInputs : public DayInputs {
public:
    bool ReadDay(RunContext&) override { return true; }
};

// Runs the day loop over the run period (RunDayLimit days).
void RunDayLoop(RunContext& ctx, DayInputs& inputs);

// One sub-step: node steps, routing in drainage order, supply, energy, hourly line.
void RunSubStep(RunContext& ctx, std::int32_t subStep);

// The calibration values' month-change rules and daily rule.
void AddCalibrationDay(CalibrationTotals& c, std::int32_t observedDataKind);
void RollCalibrationMonth(CalibrationTotals& c, std::int32_t observedDataKind, bool yearEnd);

// True when the month is selected by the month mask (0 selects every month).
bool MonthSelected(std::int32_t monthMask, std::int32_t month);

}  // namespace hm::engine
