#include "engine/run/calibration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_failures.h"
#include "engine/models/step_clock.h"
#include "engine/results/result_lines.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/result_items.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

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

// The quality code of a record: the whole number nearest its field (150.9999 is 151, -9 is -9).
std::int32_t qualityOf(const ObservedRecord& rec) {
    return WholePart(std::round(static_cast<double>(rec.Quality)));
}

// A record whose quality code is no number, or of a good quality code whose value is no
// number of 0 or more: a missing observation.
bool missingValue(const RunContext& ctx, const ObservedRecord& rec) {
    return rec.CodeNoNumber || (rec.NoValue && !badCode(ctx, qualityOf(rec)));
}

// What the observed kind compares ("flow"), as the value messages name it.
std::string quantityOf(std::int32_t kind) {
    const std::string_view name = hm::nodefile::head::ObservedKindName(kind);
    return name.empty() ? std::string("observed value") : std::string(name);
}

// The bound an observed value of the kind is checked against, in base units: its quantity's.
Measure measureOf(std::int32_t kind) {
    using Q = hm::nodefile::head::ObservedQuantity;
    const hm::nodefile::head::ObservedKind* k = hm::nodefile::head::ObservedKindOf(kind);
    switch (k ? k->quantity : Q::None) {
        case Q::Flow: return Measure::Flow;
        case Q::Volume: return Measure::Volume;
        case Q::Depth: return Measure::Depth;
        case Q::Salinity: return Measure::Salinity;
        case Q::Energy: return Measure::Energy;
        case Q::None: break;
    }
    return Measure::AnyValue;
}

// A value of a good quality code beyond the bound of its quantity ends the run, naming the
// file's line, the record's date and the value as written with its unit.
void RefuseValueBeyondBound(const RunContext& ctx, const ObservedRecord& rec, const std::string& line) {
    if (rec.NoValue || badCode(ctx, qualityOf(rec))) return;
    const double value = static_cast<double>(rec.Value) / static_cast<double>(ctx.Observed.Factor);
    const Measure bound = measureOf(ctx.Calibration.ObservedDataKind);
    if (std::fabs(value) <= BoundOf(bound).Largest) return;
    const std::vector<std::string> fields = SplitRecordFields(line);
    const std::string written =
        (rec.ValueField < fields.size() ? fields[rec.ValueField] : std::string()) + " " + ctx.Observed.UnitWord;
    const SeriesFile& file = ctx.Files.Observed;
    const std::string text = *BeyondBoundAsWritten(
        value, bound,
        file.lineName() + formatPrintf(" (%i-%i-%i)", WholePart(static_cast<double>(rec.DayValue)), rec.Month, rec.Year),
        written);
    throw RunFailure(text, text);
}

// The observed file's head, judged as the calibration page judges it, and the node's observed
// kind of line 18 against it and against the node's kind: a file the run cannot compare ends
// the run before anything is written, naming the node file's lines 13 and 18 and the file's
// line 1.
void RefuseObservedHead(const RunContext& ctx, const std::string& head) {
    const CalibrationSeries& cal = ctx.Calibration;
    const std::string headLine = FileLine(std::filesystem::path(cal.Path).filename().string(), 0);
    std::optional<std::string> refusal = ObservedHeadRefusal(head, headLine);
    const std::size_t node = static_cast<std::size_t>(cal.Node);
    const nodefile::KindLayout* layout = nodefile::LayoutForKeyword(TrimBlanks(ctx.Features.Word[node]));
    if (!refusal && layout) refusal = ObservedKindRefusal(*layout, head, cal.ObservedDataKind, headLine);
    if (!refusal) {
        if (const std::optional<std::string> assumed = ObservedHeadAssumedText(head, headLine)) showMessage(*assumed);
        // A kind the node takes without comparing it (a junction's flow) runs with a modelled
        // column of 0, and the run says so once, in the words the calibration page uses.
        if (layout && layout->compared.takesUncompared(cal.ObservedDataKind))
            showMessage(FileLine(ctx.Features.FileName[node], nodefile::head::dataFileFlags) + ": " +
                        std::string(layout->compared.uncomparedRun));
        return;
    }
    const std::string text = FileLine(ctx.Features.FileName[node], nodefile::head::calibrationFile) + " names " +
                             cal.Named + " and " + LineName(nodefile::head::dataFileFlags) + " observed kind " +
                             std::to_string(cal.ObservedDataKind) + ": " + *refusal + " - the run is refused, nothing written";
    throw RunFailure(text, text);
}

// The day's records as the day loop uses them: a daily record's value, quality and peak.
void UseDailyRecord(RunContext& ctx, const ObservedRecord& rec) {
    ObservedState& o = ctx.Observed;
    CalibrationTotals& c = ctx.CalibrationValues;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    // A missing observation adds nothing to the day's values.
    const bool missing = missingValue(ctx, rec);
    const float v = missing ? 0.0f : rec.Value / o.Factor;
    c.ObservedDay = v;
    o.Steps[0] = v;
    c.ObservedGood = -1.0f;
    // The day's peak rate of a flow or energy, per second, as sub-daily series give it.
    c.ObservedPeak = summedKind(kind) ? v / 86400.0f : v;
    ctx.Day.BadQualityDay = true;
    if (!badCode(ctx, o.Quality) && !missing) {
        c.ObservedGood = v;
        ctx.Day.BadQualityDay = false;
    }
    if (ctx.Settings.StepsPerDay >= 2) {
        const std::int32_t n = comparisonSteps(ctx);
        for (std::int32_t k = 0; k < n; ++k)
            o.Steps[at(k)] = ctx.Day.BadQualityDay ? -1.0f : (summedKind(kind) ? v / static_cast<float>(n) : v);
    }
}

// A day whose observation is missing, by a bad quality code, a value that is no number of 0
// or more or a missing record of a sub-daily day, is missing in every result.
void SettleObservedDay(RunContext& ctx) {
    CalibrationTotals& c = ctx.CalibrationValues;
    c.DayGood = !ctx.Day.BadQualityDay;
    if (c.DayGood) return;
    c.ObservedDay = c.ObservedPeak = c.ObservedGood = kMissingObservation;
}

// The day's sub-daily values before its first record.
void BeginSubDailyRecords(RunContext& ctx) {
    ObservedState& o = ctx.Observed;
    CalibrationTotals& c = ctx.CalibrationValues;
    c.ObservedDay = 0.0f;
    c.ObservedGood = 0.0f;
    ctx.Day.BadQualityDay = false;
    for (std::int32_t k = 0; k < comparisonSteps(ctx); ++k) o.Steps[at(k)] = -1.0f;
}

// Record r of a sub-daily day into the day's values; `anyGood` tells whether a record of
// good quality came before it.
void UseSubDailyRecord(RunContext& ctx, const ObservedRecord& rec, std::int32_t r, bool& anyGood) {
    ObservedState& o = ctx.Observed;
    CalibrationTotals& c = ctx.CalibrationValues;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    const std::int32_t m = o.Timestep;
    const std::int32_t n = comparisonSteps(ctx);
    const float seconds = (86400.0f / static_cast<float>(m)) * o.Factor;
    if (badCode(ctx, o.Quality) || missingValue(ctx, rec)) {
        ctx.Day.BadQualityDay = true;
        return;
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
        for (std::int32_t k = slot; k < slot + cover && k < n; ++k) o.Steps[at(k)] = std::max(o.Steps[at(k)], u);
    }
    anyGood = true;
}

void TraceFirstRecord(RunContext& ctx) {
    const DayState& d = ctx.Day;
    OutFile& trace = ctx.Files.Setup;
    trace.write("Calibration file- First record\n");
    if (ctx.Observed.Timestep == 1)
        trace.printf("timestep=%i day=%i month=%i year=%i\n", 1, d.RecordDay, d.RecordMonth, d.RecordYear);
    else
        trace.printf("timestep=%i day=%0.3f hour=%i minute=%i month=%i year=%i\n", ctx.Observed.Timestep,
                     static_cast<double>(ctx.Observed.LastDayValue), ctx.ObservedStart.Hour, ctx.ObservedStart.Minute,
                     d.RecordMonth, d.RecordYear);
}

}  // namespace

void SetUpCalibration(RunContext& ctx) {
    ctx.Observed = ObservedState{};
    ctx.CalibrationFileProblem.clear();
    if (!ctx.Calibration.Active) return;
    const std::int32_t kind = ctx.Calibration.ObservedDataKind;
    SeriesFile& obs = ctx.Files.Observed;
    std::string head;
    if (!obs.open(ctx.Calibration.Path)) {
        RemoveCalibration(ctx, "Cant read calibration file " + ctx.Calibration.Path);
        return;
    }
    // An empty file has no head line.
    if (!obs.readLine(head)) head.clear();
    RefuseObservedHead(ctx, head);
    const ObservedHead h = ParseObservedHead(head, kind);
    ctx.Observed.HeadLine = true;
    ctx.Observed.Timestep = h.Timestep;
    ctx.Observed.Factor = h.Factor;
    ctx.Observed.UnitWord = ReadObservedHead(head).unit;
    ctx.CalibrationValues = CalibrationTotals{};
    ctx.CalibrationValues.Read = true;

    // A series of a kind that compares nothing is read for its results alone.
    if (!ctx.Calibration.Compares()) return;
    OutFile& out = ctx.Files.Calibrate;
    if (!out.open(joinPath(ctx.ProjectFolder, kCalibrationFileName))) {
        const std::string text = CannotBeWritten(ctx.ProjectFolder, kCalibrationFileName);
        showMessage(text);
        ctx.CalibrationFileProblem = text;
    }
    out.printf("%i\n", ctx.Calibration.Node);
    out.printf("%s\n", ObservedKindLine(kind));
    if (!h.UnitLine.empty()) out.printf("%s\n", h.UnitLine.c_str());
}

namespace {

// The day just read, compared or not: a day not compared by a bad code notes the code.
void countComparedDay(RunContext& ctx) {
    ObservedState& o = ctx.Observed;
    ++o.DaysRead;
    if (ctx.CalibrationValues.DayGood) {
        ++o.DaysCompared;
        return;
    }
    const bool byCode = badCode(ctx, o.Quality);
    o.UncomparedByCode = o.UncomparedByCode && byCode;
    if (o.DaysRead - o.DaysCompared == 1)
        o.UncomparedCode = o.Quality;
    else if (o.Quality != o.UncomparedCode)
        o.OneUncomparedCode = false;
}

// A count with its thousands set apart: "2,191".
std::string groupedCount(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return (n < 0 ? "-" : "") + digits;
}

}  // namespace

bool CalibrationReadsDays(const RunContext& ctx) { return ctx.Calibration.Active && ctx.Observed.HeadLine; }

DayRead ReadObservedRecords(RunContext& ctx, std::optional<Date> expected, std::int32_t first, bool use,
                            std::string& fault) {
    ObservedState& o = ctx.Observed;
    const std::int32_t m = o.Timestep;
    DayState& d = ctx.Day;
    if (use && m != 1) BeginSubDailyRecords(ctx);
    bool anyGood = false;
    std::string line;
    for (std::int32_t r = first; r < m; ++r) {
        if (!ctx.Files.Observed.readLine(line)) return DayRead::Ended;
        const ObservedRecord rec = ParseObservedRecord(line, m);
        const RecordDate date{rec.Day, rec.Hour, rec.Month, rec.Year, rec.WholeDate};
        if (!JudgeRecord(ctx, kObservedSequenceProblem, ctx.Files.Observed, line, date, expected, r, m, fault))
            return DayRead::Fault;
        RefuseValueBeyondBound(ctx, rec, line);
        if (!use) continue;
        d.RecordDay = date.Day;
        d.RecordMonth = date.Month;
        d.RecordYear = date.Year;
        o.Quality = qualityOf(rec);
        if (rec.CodeNoNumber)
            NoteHeldValue(o.CodeNoNumber, ctx.Files.Observed, rec.DayValue, rec.Month, rec.Year,
                          "quality code " + *rec.CodeNoNumber);
        else if (missingValue(ctx, rec))
            NoteHeldValue(o.Missing, ctx.Files.Observed, rec.DayValue, rec.Month, rec.Year,
                          quantityOf(ctx.Calibration.ObservedDataKind) + " " + *rec.NoValue);
        o.LastDayValue = rec.DayValue;
        if (m == 1)
            UseDailyRecord(ctx, rec);
        else
            UseSubDailyRecord(ctx, rec, r, anyGood);
    }
    if (!use) return DayRead::Read;
    SettleObservedDay(ctx);
    countComparedDay(ctx);
    if (d.DayIndex == 1) TraceFirstRecord(ctx);
    return DayRead::Read;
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

void ReportMissingObservations(const RunContext& ctx) {
    const ObservedState& o = ctx.Observed;
    if (const std::optional<std::string> text = HeldValuesText(o.CodeNoNumber, "taken as missing", "number"))
        showMessage(*text);
    if (const std::optional<std::string> text = HeldValuesText(o.Missing, "taken as missing")) showMessage(*text);
    // A calibration that compares no day says so once.
    if (!CalibrationReadsDays(ctx) || o.DaysRead == 0 || o.DaysCompared > 0) return;
    const std::string file = ctx.Files.Observed.path().filename().string();
    const std::string days = groupedCount(o.DaysRead) + (o.DaysRead == 1 ? " day" : " days");
    if (o.UncomparedByCode && o.OneUncomparedCode)
        showMessage(file + ": " + (o.DaysRead == 1 ? "its " : "all ") + days + " carry quality code " +
                    std::to_string(o.UncomparedCode) + ", a bad code of " +
                    FileLine("projectmeta.txt", projectmeta::kQualityCodesLine) + " - no day is compared");
    else
        showMessage(file + ": none of its " + days + " has a good quality code and a value - no day is compared");
}

void ReportCalibrationFile(RunContext& ctx) {
    if (ctx.CalibrationFileProblem.empty() || ctx.StatusText != kStatusCompleted) return;
    ctx.StatusText = ctx.CalibrationFileProblem;
    ctx.Colour = StatusColour::WhiteOnRed;
}

}  // namespace hm::engine
