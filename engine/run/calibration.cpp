#include "engine/run/calibration.h"

#include <algorithm>
#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/models/step_clock.h"
#include "engine/results/result_lines.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/result_items.h"
#include "platform/core/paths.h"

namespace hm::engine {
namespace {

// The calibration node's modelled value of the day for its observed kind; 0 where its kind
// gives none.
float modelledValue(const RunContext& ctx) {
    const std::int32_t node = ctx.Calibration.Node;
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    if (!row || !row->CalibrationValue) return 0.0f;
    return row->CalibrationValue(ctx, node, ctx.Calibration.ObservedDataKind);
}

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// Flows and energies add up over a day; the other kinds are sampled.
bool summedKind(std::int32_t kind) { return IsSummedObservedKind(kind); }

// The comparison's sub-steps per day: 24 or 12 when the run has that many steps, else 1.
std::int32_t comparisonSteps(const RunContext& ctx) {
    const std::int32_t s = ctx.Settings.StepsPerDay;
    return (s == kHoursPerDay || s == 12) ? s : 1;
}

// A calibration the run cannot compare is removed, named by the node's line 13 that names
// its observed file.
void RemoveCalibration(RunContext& ctx, const std::string& text) {
    const std::string& nodeFile = ctx.Features.FileName[static_cast<std::size_t>(ctx.Calibration.Node)];
    showMessage(FileLine(nodeFile, hm::nodefile::head::calibrationFile) + ": " + text + " - calibration removed");
    ctx.Calibration.Active = false;
}

bool badCode(const RunContext& ctx, std::int32_t code) {
    const auto& codes = ctx.Settings.BadQualityCodes;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void CheckObservedDay(RunContext& ctx, bool first) {
    DayState& d = ctx.Day;
    if (first && d.ExpectedDay >= 900) {
        d.ExpectedDay = d.RecordDay;
        d.ExpectedMonth = d.RecordMonth;
        d.ExpectedYear = d.RecordYear;
        return;
    }
    if (ctx.Observed.LastWholeDate && d.RecordDay == d.ExpectedDay) return;
    // A date fault names the observed file, the record's line and its date as written.
    ctx.StatusText = formatPrintf("Calibration sequence problem in %s: the record's date %s %s (%i-%i-%i expected)",
                                  ctx.Files.Observed.lineName().c_str(), ctx.Observed.LastDate.c_str(),
                                  ctx.Observed.LastWholeDate ? "is not the day that follows the record before"
                                                             : "is no date: its day, month and year must be whole "
                                                               "numbers",
                                  d.ExpectedDay, d.ExpectedMonth, d.ExpectedYear);
    ctx.Colour = StatusColour::WhiteOnRed;
    showMessage(ctx.StatusText);
    d.SequenceFailed = true;
}

// Reads and parses the next record; false at the end of the file.
bool NextRecord(RunContext& ctx, std::int32_t timestep, ObservedRecord& rec) {
    std::string line;
    if (!ctx.Files.Observed.readLine(line)) return false;
    rec = ParseObservedRecord(line, timestep);
    DayState& d = ctx.Day;
    d.RecordDay = WholePart(static_cast<double>(rec.DayValue));
    d.RecordMonth = rec.Month;
    d.RecordYear = rec.Year;
    ctx.Observed.Quality = WholePart(static_cast<double>(rec.Quality + 0.001f));
    ctx.Observed.LastDayValue = rec.DayValue;
    ctx.Observed.LastDate = RecordDateText(line, timestep);
    ctx.Observed.LastWholeDate = rec.WholeDate;
    return true;
}

bool ReadDailyRecord(RunContext& ctx) {
    ObservedState& o = ctx.Observed;
    CalibrationTotals& c = ctx.CalibrationValues;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    ObservedRecord rec;
    if (!NextRecord(ctx, 1, rec)) return false;
    CheckObservedDay(ctx, true);
    const float v = rec.Value / o.Factor;
    c.ObservedDay = v;
    o.Steps[0] = v;
    c.ObservedGood = -1.0f;
    // The day's peak rate of a flow or energy, per second, as sub-daily series give it.
    c.ObservedPeak = summedKind(kind) ? v / 86400.0f : v;
    ctx.Day.BadQualityDay = true;
    if (!badCode(ctx, o.Quality)) {
        c.ObservedGood = v;
        ctx.Day.BadQualityDay = false;
    }
    if (ctx.Settings.StepsPerDay >= 2) {
        const std::int32_t n = comparisonSteps(ctx);
        for (std::int32_t k = 0; k < n; ++k)
            o.Steps[at(k)] = ctx.Day.BadQualityDay ? -1.0f : (summedKind(kind) ? v / static_cast<float>(n) : v);
    }
    return true;
}

bool ReadSubDailyRecords(RunContext& ctx) {
    ObservedState& o = ctx.Observed;
    CalibrationTotals& c = ctx.CalibrationValues;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    const std::int32_t m = o.Timestep;
    const std::int32_t n = comparisonSteps(ctx);
    c.ObservedDay = 0.0f;
    c.ObservedGood = 0.0f;
    ctx.Day.BadQualityDay = false;
    for (std::int32_t k = 0; k < n; ++k) o.Steps[at(k)] = -1.0f;
    const float seconds = (86400.0f / static_cast<float>(m)) * o.Factor;
    bool anyGood = false;
    for (std::int32_t r = 0; r < m; ++r) {
        ObservedRecord rec;
        if (!NextRecord(ctx, m, rec)) return false;
        CheckObservedDay(ctx, r == 0);
        if (badCode(ctx, o.Quality)) {
            ctx.Day.BadQualityDay = true;
            continue;
        }
        const float u = rec.Value / o.Factor;
        const float q = rec.Value / seconds;
        const std::int32_t slot = r * n / m;
        // Sub-steps the record covers: one when the file is as fine as the run, else n / m.
        const std::int32_t cover = m >= n ? 1 : n / m;
        if (summedKind(kind)) {
            c.ObservedDay += u;
            c.ObservedGood += u;
            c.ObservedPeak = (!anyGood || q > c.ObservedPeak) ? q : c.ObservedPeak;
            if (m >= n) {
                float& s = o.Steps[at(slot)];
                s = s == -1.0f ? u : s + u;
            } else {
                for (std::int32_t k = slot; k < slot + cover && k < n; ++k)
                    o.Steps[at(k)] = rec.Value / (o.Factor * static_cast<float>(cover));
            }
        } else {
            c.ObservedDay = (!anyGood || u > c.ObservedDay) ? u : c.ObservedDay;
            c.ObservedPeak = c.ObservedGood = c.ObservedDay;
            for (std::int32_t k = slot; k < slot + cover && k < n; ++k)
                o.Steps[at(k)] = std::max(o.Steps[at(k)], u);
        }
        anyGood = true;
    }
    if (ctx.Day.BadQualityDay) c.ObservedGood = -1.0f;
    return true;
}

}  // namespace

void SetUpCalibration(RunContext& ctx) {
    ctx.Observed = ObservedState{};
    ctx.CalibrationFileProblem.clear();
    if (!ctx.Calibration.Active) return;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    SeriesFile& obs = ctx.Files.Observed;
    std::string head;
    if (!obs.open(ctx.Calibration.Path) || !obs.readLine(head)) {
        RemoveCalibration(ctx, "Cant read calibration file " + ctx.Calibration.Path);
        return;
    }
    ObservedHead h = ParseObservedHead(head, kind);
    if (!h.IsHeadLine) {
        RemoveCalibration(ctx, "No head line in calibration file " + ctx.Calibration.Path);
        return;
    }
    if (!h.TimestepKnown) showMessage("Unknown timestep provided in header - default daily assumed");
    if (h.Timestep == 0) {
        RemoveCalibration(ctx, MonthlyObservedText(FileLine(ctx.Calibration.Path, 0)));
        return;
    }
    ctx.Observed.HeadLine = true;
    ctx.Observed.Timestep = h.Timestep;
    ctx.Observed.Factor = h.Factor;

    OutFile& out = ctx.Files.Calibrate;
    if (!out.open(joinPath(ctx.ProjectFolder, kCalibrationFileName))) {
        const std::string text = CannotBeWritten(ctx.ProjectFolder, kCalibrationFileName);
        showMessage(text);
        ctx.CalibrationFileProblem = text;
    }
    out.printf("%i\n", ctx.Calibration.Node);
    out.printf("%s\n", ObservedKindLine(kind));
    if (!h.UnitKnown)
        showMessage("Unknown unit provided in calibration header - default kl/day assumed");
    else if (!h.UnitLine.empty())
        out.printf("%s\n", h.UnitLine.c_str());
}

bool CalibrationReadsDays(const RunContext& ctx) { return ctx.Calibration.Active && ctx.Observed.HeadLine; }

bool ReadObservedDay(RunContext& ctx) {
    if (!CalibrationReadsDays(ctx)) return true;
    const bool read = ctx.Observed.Timestep == 1 ? ReadDailyRecord(ctx) : ReadSubDailyRecords(ctx);
    if (!read) return false;
    if (ctx.Day.DayIndex == 1) {
        const DayState& d = ctx.Day;
        OutFile& trace = ctx.Files.Setup;
        trace.write("Calibration file- First record\n");
        if (ctx.Observed.Timestep == 1)
            trace.printf("timestep=%i day=%i month=%i year=%i\n", 1, d.RecordDay, d.RecordMonth, d.RecordYear);
        else
            trace.printf("timestep=%i day=%0.3f hour=%i minute=%i month=%i year=%i\n", ctx.Observed.Timestep,
                         static_cast<double>(ctx.Observed.LastDayValue), ctx.ObservedStart.Hour,
                         ctx.ObservedStart.Minute, d.RecordMonth, d.RecordYear);
    }
    return true;
}

void WriteCalibrationLines(RunContext& ctx) {
    OutFile& out = ctx.Files.Calibrate;
    if (!ctx.Calibration.Active || !out.isOpen()) return;
    const DayState& d = ctx.Day;
    const std::int32_t q = ctx.Observed.Quality;
    const std::int32_t s = ctx.Settings.StepsPerDay;
    if (s == kHoursPerDay || s == 12) {
        // Stores and catchments keep their sub-step outflows (stores also their volumes);
        // where the node keeps no value for a sub-step the line repeats the day's previous
        // modelled value, starting at 0.
        const NodeKindRow* row = NodeKindRowOfNode(ctx, ctx.Calibration.Node);
        double modelled = 0.0;
        for (std::int32_t k = 0; k < s; ++k) {
            if (row && row->SubStepCalibrationValue)
                if (const std::optional<float> v =
                        row->SubStepCalibrationValue(ctx, ctx.Calibration.Node, ctx.Calibration.ObservedDataKind, k))
                    modelled = FiniteForWriting(ctx, ctx.Calibration.Node, item::observedData, static_cast<double>(*v));
            if (d.BadQualityDay)
                out.printf("%i:%i,%i,%i,%0.3f,-1,%i\n", d.RecordDay, k, d.RecordMonth, d.RecordYear, modelled, q);
            else
                out.printf("%i:%i,%i,%i,%0.3f,%0.3f,%i\n", d.RecordDay, k, d.RecordMonth, d.RecordYear, modelled,
                           FiniteForWriting(ctx, ctx.Calibration.Node, item::observedData,
                                            static_cast<double>(ctx.Observed.Steps[at(k)])), q);
        }
        return;
    }
    const double modelled = FiniteForWriting(ctx, ctx.Calibration.Node, item::observedData, static_cast<double>(modelledValue(ctx)));
    if (d.BadQualityDay)
        out.printf("%i,%i,%i,%0.3f,-1,%i\n", d.RecordDay, d.RecordMonth, d.RecordYear, modelled, q);
    else
        out.printf("%i,%i,%i,%0.3f,%0.3f,%i\n", d.RecordDay, d.RecordMonth, d.RecordYear, modelled,
                   FiniteForWriting(ctx, ctx.Calibration.Node, item::observedData, static_cast<double>(ctx.CalibrationValues.ObservedDay)),
                   q);
}

void ReportCalibrationFile(RunContext& ctx) {
    if (ctx.CalibrationFileProblem.empty() || ctx.StatusText != kStatusCompleted) return;
    ctx.StatusText = ctx.CalibrationFileProblem;
    ctx.Colour = StatusColour::WhiteOnRed;
}

}  // namespace hm::engine
