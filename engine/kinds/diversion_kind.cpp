// The diversion's row of the node kind table, with its result cells, column heads and water
// summary row.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/node_kinds.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/diversion.h"

namespace hm::engine {
namespace {

DiversionNode& diversion(RunContext& ctx, std::int32_t node) { return NodeRecord(DiversionRecords(ctx), ctx, node); }
const DiversionNode& diversion(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(DiversionRecords(ctx), ctx, node);
}

std::int32_t create(RunContext& ctx, const std::string&, const std::string& fileName, const TextLines& lines,
                    std::int32_t node) {
    const std::int32_t index = AddNodeRecord(DiversionRecords(ctx), kDiversionKindRow, node);
    DiversionNode& d = DiversionRecords(ctx).back();
    InitDiversionNode(d);
    ReadDiversionNode(d, lines, fileName, index, ctx.Settings.StepsPerDay, ctx.Stations);
    return index;
}

// A diversion compares only a flow: the day's water passed on downstream.
float calibrationValue(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) {
    return observedKind == kObservedFlow ? diversion(ctx, node).passedOn.Day : 0.0f;
}

void keepWarmUpVolume(RunContext& ctx, std::int32_t node, const StepClock&) {
    DiversionNode& d = diversion(ctx, node);
    d.warmUpVolume = DiversionWarmUpVolume(d);
}

// A diversion's own step only starts the network values the routing gathers afresh: all
// its work is in its release.
void ownStep(RunContext& ctx, std::span<const std::int32_t> records, const StepClock&) {
    ForEachRecord(DiversionRecords(ctx), records, [&](DiversionNode& d) {
        d.contributingArea = 0.0f;
        d.contributingRain = 0.0f;
    });
}

// ---- Result cells, hourly values and water summary row ----

// The area drained to the diversion: what its first release of the day handed on, the one
// divisor of the daily, monthly and annual depths.
float diversionArea(const DiversionNode& d) { return d.areaOfDay; }

std::optional<ValueCell> resultCell(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const DiversionNode* d = ResultRecord<DiversionKindStore>(ctx, index);
    if (!d) return std::nullopt;
    switch (item) {
        case item::drainOut: return Totals(d->passedOn, Fmt::F1c, Fmt::F1, Fmt::F0);
        case item::drainOutSalinity: return Totals(d->passedOnSalinity, Fmt::F0c, Fmt::F0, Fmt::F0);
        case item::drainOutQuality: return Totals(d->passedOnQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedVolume: return Totals(d->diverted, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::divertedSalinity: return Totals(d->divertedSalinity, Fmt::F0, Fmt::F1, Fmt::F1);
        case item::divertedQuality: return Totals(d->divertedQuality, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::volumeHeld: return Held(d->sumpContent, Fmt::F1c, Fmt::F0, Fmt::F0);
        case item::catchmentRainDepth: return CatchmentRainDepth(d->contributingRainTotal, diversionArea(*d));
        case item::catchmentRunoffDepth: return CatchmentRunoffDepth(d->passedOn, diversionArea(*d));
        case item::drainTo: return Totals(d->inflow, Fmt::F1, Fmt::F1, Fmt::F1);
        case item::trueDrainOut: return Totals(d->trueOutflow, Fmt::F1, Fmt::F1, Fmt::F0);
        case item::observedRunoffDepth: return ObservedDepth(ctx.CalibrationValues, diversionArea(*d));
        default: return std::nullopt;
    }
}

std::optional<LineValue> hourlyValue(const RunContext& ctx, std::int32_t index, std::int32_t item) {
    const DiversionNode* d = ResultRecord<DiversionKindStore>(ctx, index);
    if (!d) return std::nullopt;
    const float area = diversionArea(*d);
    switch (item) {
        case item::drainOut: return LineValue{Fmt::F1c, d->passedOn.Step};
        case item::drainOutSalinity: return LineValue{Fmt::F0c, d->passedOnSalinity.Day};
        case item::drainOutQuality: return LineValue{Fmt::F1, d->passedOnQuality.Day};
        case item::divertedVolume: return LineValue{Fmt::F1c, d->diverted.Step};
        case item::divertedSalinity: return LineValue{Fmt::F0, d->divertedSalinity.Day};
        case item::divertedQuality: return LineValue{Fmt::F1, d->divertedQuality.Day};
        case item::volumeHeld: return LineValue{Fmt::F1c, d->sumpContent};
        case item::catchmentRainDepth: return LineValue{Fmt::F1, d->contributingRainTotal.Day, true, area, 0.0001, Fmt::F1};
        case item::catchmentRunoffDepth: return LineValue{Fmt::F3, 1000.0f * d->passedOn.Day, true, area, 0.0, Fmt::F1};
        case item::drainTo: return LineValue{Fmt::F1c, d->lastInflow};
        default: return std::nullopt;
    }
}

void clearStepValues(RunContext& ctx, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= DiversionRecords(ctx).size()) return;
    DiversionNode& d = DiversionRecords(ctx)[static_cast<std::size_t>(index)];
    d.passedOn.Step = 0.0f;
    d.diverted.Step = 0.0f;
    d.lastInflow = 0.0f;
}

std::optional<SummaryRowHead> summaryRow(const RunContext& ctx, std::int32_t index, SummaryRow& r) {
    const DiversionNode* d = ResultRecord<DiversionKindStore>(ctx, index);
    if (!d) return std::nullopt;
    r.perYear(Col::nodeInflow, RunTotal(d->inflow));
    r.perYear(Col::drainExtract, RunTotal(d->diverted));
    r.fileText(Col::lossReuse, "---,");
    r.perYear(Col::storeChange, static_cast<double>(d->assessedVolume) - static_cast<double>(d->warmUpVolume));
    r.perYear(Col::nodeOutflow, RunTotal(d->passedOn));
    r.perYear(Col::divertSewer, RunTotal(d->diverted));
    r.catchment(static_cast<double>(diversionArea(*d)), RunTotal(d->contributingRainTotal), RunTotal(d->passedOn),
                kNetworkSummaryRule);
    return SummaryRowHead{"DiversionWeir", "-DiversionWeir,"};
}

// The column heads of the diversion's series where they differ from the items' common heads, or
// where an item has none.
constexpr KindItemHead kItemHeads[] = {
    {item::volumeHeld, {"Store", 3}},  // no name of its own: that of the first kind with the column
};

// A diversion names a station file but none of its models reads a column of it.
StationColumnsRead stationColumns(const RunContext&, std::int32_t, std::string_view) { return {}; }

}  // namespace

const NodeKindRow kDiversionKindRow{
    .Kind = DiversionKindStore::kKind,
    .Name = "diversion",
    .Keywords = {"diversion"},
    .TableLimit = kDiversionTableSize,
    .Roles = kRoleTakesRain | kRoleCalibrated,
    .MakeStore = MakeKindStore<DiversionKindStore>,
    .Create = create,
    .Links = RecordLinks<DiversionKindStore>,
    .StationColumns = stationColumns,
    // The pass-on to the downstream node, the diverted water to the second destination.
    .Downstream = RecordDownstream<DiversionKindStore, Outlet<&DiversionNode::drainTo, hm::nodefile::head::drainTo>,
                                   Outlet<&DiversionNode::divertTo, hm::nodefile::diversion::divertTo>>,
    .CalibrationValue = calibrationValue,
    .RollUpDay = RecordDayPhase<DiversionKindStore, RollUpDiversionDay>,
    .RollPeriodTotals = RecordPeriodPhaseKeepingHeld<DiversionKindStore, RollDiversionPeriodTotals, DiversionWarmUpVolume,
                                                     &DiversionNode::assessedVolume>,
    .KeepWarmUpVolume = keepWarmUpVolume,
    .OwnStep = ownStep,
    .Release = RecordReleasePhase<DiversionKindStore, ReleaseDiversionOutflow>,
    .Receive = RecordReceivePhase<DiversionKindStore, ReceiveDiversionInflow>,
    .Results = {.Cell = resultCell,
                .Hourly = hourlyValue,
                .ClearStepValues = clearStepValues,
                .ObservedDataKind = RecordObservedKind<DiversionKindStore>,
                .Summary = summaryRow,
                .ItemHeads = kItemHeads},
};

}  // namespace hm::engine
