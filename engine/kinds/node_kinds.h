#pragma once
// The table of node kinds: one row per kind, holding everything the driver needs to build
// a node of that kind and to run it through the phases of the day and the sub-step. The
// driver looks a node's row up by its kind and calls the row's functions; it never asks
// which kind a node is. Each row is defined in its kind file (engine/kinds/<kind>_kind.cpp),
// with what the kind writes into the result files (Results); the build lists the rows of the
// kind files itself (engine/CMakeLists.txt), no source names every kind.
// docs/adding-a-node-kind.md tells how a new kind adds its row.
//
// Every phase function takes the run, the node's number (1..FeatureCount) and the clock of
// the sub-step, in that order; a few take one or two values more. A row leaves a phase
// empty (nullptr) when its kind has nothing to do in it; NodeKindRowProblems() says which
// phases a row must fill for the roles it declares.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/input/station_files.h"
#include "engine/kinds/kind_results.h"
#include "engine/kinds/kind_store.h"
#include "engine/kinds/run_context.h"
#include "engine/models/node_kind.h"
#include "engine/models/node_links.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"

namespace hm::engine {

// The node's downstream links in record order (up to four; kNoNode where there is none), each
// with the node-file line that names it.
struct DownstreamLinks {
    std::int32_t Count = 0;
    std::array<std::int32_t, 4> Node{};
    std::array<std::size_t, 4> Line{};
};

// The observed-data file path and observed kind of a node; no path for kinds without one.
struct ObservedData {
    bool HasPath = false;
    std::string Path;
    std::int32_t Kind = 0;
};

// A node's links (NodeLinks, the part every kind's record shares), found by its node
// number; RecordLinks<Table> makes it for a kind's table. AddDefault puts a record with its
// default values at the end of the kind's table and gives its links: the tests' one record
// of each kind is made through it, so a new kind's table enters them with its row.
struct LinkAccess {
    NodeLinks& (*Of)(RunContext& ctx, std::int32_t node) = nullptr;
    const NodeLinks& (*OfConst)(const RunContext& ctx, std::int32_t node) = nullptr;
    NodeLinks& (*AddDefault)(RunContext& ctx) = nullptr;
};

// What the driver's energy charging hands a user in the sharing pass: the power node's CO2
// per kWh of the sub-step's generation and its embodied CO2 per kWh.
struct EnergyShares {
    float co2PerKwh = 0.0f;
    float embodiedPerKwh = 0.0f;
};

struct PowerNode;

// kRolePowered: what the driver's energy charging does with a node of the kind. A node is an
// energy user when its power link names node 1 to 9997.
// Its power link is NodeLinks::powerNode. The kind file fills both, with the help of
// energy_users.h.
struct EnergyUserPhases {
    // Charging pass: the node's energy of the sub-step goes to the power node's charged
    // demand (or, fed in, to its credit); reference costs and CO2 at the grid's tariff.
    void (*Charge)(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& power) = nullptr;
    // Sharing pass, after the power node's step: the node's energy booked at the power node's
    // sale price and CO2 per kWh, the charges added to the power node's user energy cost, and
    // the node's step energy cleared.
    void (*Book)(RunContext& ctx, std::int32_t node, const StepClock& clock, PowerNode& power,
                 const EnergyShares& shares) = nullptr;
};

// What a kind's records take part in beyond the drainage network, as bits of
// NodeKindRow::Roles. Each role asks for its own phases (see NodeKindRowProblems).
enum NodeRole : std::uint32_t {
    kRoleNone = 0,
    // Takes rain from a climate station: its station index is shifted past the grid cells
    // when it reads a station file (NodeLinks::stationRain).
    kRoleTakesRain = 1u << 0,
    // Is supplied along supply links: request and draw (its link count and supply order are
    // in NodeLinks).
    kRoleSupplied = 1u << 1,
    // Supplies other nodes: offer and debit, and clears what it gave in the sub-step.
    kRoleSupplies = 1u << 2,
    // May be linked to a power node: its energy of the sub-step is charged to the power node
    // (EnergyUser); StepEnergy, where the kind has it, works out its own energy first.
    kRolePowered = 1u << 3,
    // Has an observed-data file (NodeLinks::calibrationFile) that the calibration compares
    // with a modelled value.
    kRoleCalibrated = 1u << 4,
    // Generates and sells energy: the power link of a kRolePowered node must name a node of
    // this kind (its record is a PowerNode).
    kRolePowerSource = 1u << 5,
    // Can hold the upper or lower water of a power node's pumped hydro (its record is a
    // StorageNode).
    kRoleHydroStore = 1u << 6,
};

struct NodeKindRow;

// A turn of the routing (RouteStep::Run) in which a node of the kind sends all its water by
// its release by record into slot 0 of one node of kind `Into`, received by record, with
// both models called directly on the records the turn holds (RouteStep::Record and its
// destination's RouteCall::Record): the usual turns of a drainage network.
struct DirectTurn {
    const NodeKindRow* Into = nullptr;
    void (*Run)(RunContext& ctx, const RouteStep& step, const StepClock& clock) = nullptr;
};

struct NodeKindRow {
    NodeKind Kind;
    // The kind as messages name it ("Too many storage nodes - maximum of 400").
    std::string_view Name;
    // The node-file keywords (line 5, whole line, exact case) that make a node of the kind;
    // unused entries are empty.
    std::array<std::string_view, 4> Keywords;
    // The most nodes of the kind one project may hold.
    std::size_t TableLimit;
    // NodeRole bits.
    std::uint32_t Roles = kRoleNone;

    // --- Set-up ---
    // Makes the kind's store, empty, when a run context is made: MakeKindStore<<Kind>KindStore>.
    std::unique_ptr<KindStore> (*MakeStore)() = nullptr;
    // Reads the lines set-up loaded from the node file fileName into a new record of the
    // kind's table (AddNodeRecord) and returns its index there; the node file is not opened
    // again. Throws hm::FileError or hm::ConversionError for a bad node file. nullptr for a
    // kind whose model is not built yet.
    std::int32_t (*Create)(RunContext& ctx, const std::string& keyword, const std::string& fileName,
                           const TextLines& lines, std::int32_t node) = nullptr;
    // The node's links: RecordLinks<<Kind>KindStore>.
    LinkAccess Links;
    // What the node of the kind word `keyword` reads from the columns of the station file its
    // rain line names, for the judge of the file's head: every column any of its models reads,
    // by the node's own settings. nullptr only for a kind that names no station file.
    StationColumnsRead (*StationColumns)(const RunContext& ctx, std::int32_t node, std::string_view keyword) = nullptr;
    // The downstream links in record order: RecordDownstream<<Kind>KindStore, the
    // record's link fields...>.
    DownstreamLinks (*Downstream)(const RunContext& ctx, std::int32_t node) = nullptr;
    // kRoleCalibrated: the day's modelled value compared with the observed kind.
    float (*CalibrationValue)(const RunContext& ctx, std::int32_t node, std::int32_t observedKind) = nullptr;
    // kRoleCalibrated, in runs of 12 or 24 sub-steps: the modelled value of sub-step k of
    // the day for the observed kind; nothing where the kind keeps no such series (the
    // comparison line then repeats the day's previous one). nullptr: none for any kind.
    std::optional<float> (*SubStepCalibrationValue)(const RunContext& ctx, std::int32_t node,
                                                    std::int32_t observedKind, std::int32_t subStep) = nullptr;

    // --- Once a day ---
    // Day roll-up, before the day's first sub-step: day totals into month and year totals.
    void (*RollUpDay)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // Month change: month totals cleared; at the close of an accounting year (annualDue)
    // the year totals go into the run totals once the warm-up is over.
    void (*RollPeriodTotals)(RunContext& ctx, std::int32_t node, const StepClock& clock, bool annualDue,
                             bool warmUpOver) = nullptr;
    // End of the warm-up: the node keeps the water it holds as its starting volume.
    void (*KeepWarmUpVolume)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // Day end, after the last sub-step.
    void (*DayEnd)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;

    // --- Each sub-step, every node in node-number order ---
    // Own step of the kind's records `records` (indices in the kind's table, in node-number
    // order): rain, evaporation, losses, the kind's own model; at its end, what a node's
    // receives gather for its release (drainage, network totals) starts afresh. A node's
    // own step touches only its own record, so the kinds may take their turns one after
    // the other.
    void (*OwnStep)(RunContext& ctx, std::span<const std::int32_t> records, const StepClock& clock) = nullptr;
    // --- Each sub-step, in drainage order ---
    // Release: fills ctx.Outflow with what leaves the node and where it goes. The record
    // still holds the previous release: the release sets Count, every Destination and
    // Amount entry, and the concentrations and network totals its receivers read.
    void (*Release)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // Receive: takes slot `slot` of ctx.Outflow, which another node's release filled.
    void (*Receive)(RunContext& ctx, std::int32_t node, const StepClock& clock, std::int32_t slot) = nullptr;
    // The same release and receive by the record's index in the kind's table, for the
    // routing's turns (BuildRoute), which then call them without looking the node up. A kind
    // fills ReleaseRecord only when its release sends along its downstream links alone: link
    // k in slot k, no slot past the links, a link to no node sending nothing. Either may be
    // left empty; the routing then uses Release or Receive.
    void (*ReleaseRecord)(RunContext& ctx, std::int32_t record, const StepClock& clock) = nullptr;
    void (*ReceiveRecord)(RunContext& ctx, std::int32_t record, const StepClock& clock, std::int32_t slot) = nullptr;
    // With either of them: how many records the kind's table holds.
    std::size_t (*RecordCount)(const RunContext& ctx) = nullptr;
    // A kind that adds its own area to the network totals it hands on: that area and the
    // rainfall volume on it in the sub-step, read before the node's release.
    std::array<float, 2> (*OwnNetworkShare)(const RunContext& ctx, std::int32_t node) = nullptr;
    // With ReleaseRecord: the direct turns into the kinds named, which the routing takes
    // where a node's only destination is a node of such a kind.
    std::span<const DirectTurn> DirectTurns{};

    // --- Each sub-step, the supply ---
    // kRoleSupplies: before the sub-step's supply, the water given in the sub-step (and for
    // some kinds the sub-step's own energy) starts at 0.
    void (*StartSupplyStep)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // kRolePowered: the node's own energy of the sub-step (the kind passes over a node
    // without a power link).
    void (*StepEnergy)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // kRoleSupplied: the request of the sub-step, then the draw along the node's links.
    void (*RequestSupply)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    void (*DrawSupply)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    // kRoleSupplies: what the node offers now, and the debit of what was drawn from it
    // (with the salinity it was offered at).
    SourceOffer (*OfferSupply)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    void (*DebitSupply)(RunContext& ctx, std::int32_t node, const StepClock& clock, float amount, float salinity) = nullptr;

    // --- Each sub-step, the energy ---
    // kRolePowered: the charging and sharing of the node's energy; both empty for a kind
    // that draws no energy from a power node.
    EnergyUserPhases EnergyUser{};

    // --- Results ---
    // What the kind writes into the result files and the water summary (kind_results.h).
    KindResults Results{};
};

// Every kind a node file can name, one row each, in the order of their kind files' names.
// No keyword belongs to two rows, so the order a keyword is looked up in makes no difference.
std::span<const NodeKindRow* const> NodeKindRows();
// Puts each row's store into the slot of the row's kind. Throws std::logic_error naming the
// kind where a row's maker makes a store of another kind or two rows take one slot.
void MakeKindStores(std::span<const NodeKindRow* const> rows, KindStoreSlots& slots);
// The row of a kind, or nullptr.
const NodeKindRow* NodeKindRowOf(NodeKind kind);
// The row of a node number (1..FeatureCount), or nullptr outside the project.
const NodeKindRow* NodeKindRowOfNode(const RunContext& ctx, std::int32_t node);
// The kind a node-file keyword names, or nullptr when it names none.
const NodeKindRow* NodeKindRowForKeyword(std::string_view keyword);

// Whether a kind takes water handed to it along a drainage or supply link: its row declares a
// receive phase. A kind that takes none (a power node) leaves Receive empty.
bool KindTakesWater(const NodeKindRow& row);
// Whether node number `node` takes water: a node of the project whose kind takes water. A
// number outside 1..FeatureCount, or one whose kind has no row (a kind only the front end's
// pages open), takes none.
bool NodeTakesWater(const RunContext& ctx, std::int32_t node);
// What node number `node` is, as a message about a link to it names it: "node 13 (elc_grid)
// is a power node", "node 14 (ops_a) is of a kind only the node pages open", "node 50 is not
// in the project". The node's name is its node file's name without the extension.
std::string NodeAsLinkEnd(const RunContext& ctx, std::int32_t node);
// The kind word a node number is judged by in the kind-word table (platform/core/kind_words.h):
// the word of its file (line 5; its row's first keyword for a node placed without one), or
// nothing outside the project.
std::string_view NodeKindWord(const RunContext& ctx, std::int32_t node);
// Why a link that hands water to node `node` is passed over, as NodeAsLinkEnd names it, with
// ", which takes no water" for a number of the project; nothing where the node takes water.
std::optional<std::string> NoWaterAt(const RunContext& ctx, std::int32_t node);

// The observed-data file of a node of the row's kind and what it observes: a path only
// for a kRoleCalibrated kind.
ObservedData ObservedOfNode(const RunContext& ctx, const NodeKindRow& row, std::int32_t node);
// kRoleTakesRain: a node that reads its rain from a station file has its climate station
// raised by the grid cell count, as station files follow the grid cells.
void ShiftClimateStation(RunContext& ctx, const NodeKindRow& row, std::int32_t node, std::int32_t gridCellCount);

// What is missing or out of place in a row for the roles it declares; empty when the row
// is complete. A kind whose model is not built yet (no Create) may leave every phase empty.
std::vector<std::string> NodeKindRowProblems(const NodeKindRow& row);

// The clock of sub-step `subStep` of the current day.
StepClock ClockOf(const RunContext& ctx, std::int32_t subStep);

// Builds ctx.PhaseNodes from the feature table when it was built for another node count.
// SetUpNodes builds it; a phase run on a context whose nodes were set by hand builds it on
// first use.
void BuildPhaseNodeLists(RunContext& ctx);
// Makes ctx.PhaseNodes.Route from the drainage sequence: one turn for each position whose
// node has a release, in the sequence's order.
void BuildRoute(RunContext& ctx);
// The ways a turn is run (RouteStep::Run): by node number, with the destinations the
// outflow record names; by record along fixed links; and a kind's direct turns
// (NodeKindRow::DirectTurns).
void RunTurnByNode(RunContext& ctx, const RouteStep& step, const StepClock& clock);
void RunTurnByRecord(RunContext& ctx, const RouteStep& step, const StepClock& clock);
// Where drainage from one area reaches a node along two or more paths (a split that rejoins),
// that node counts each area's network totals once: a turn by node number that hands such a
// node only the shares of the areas it has not yet received in the sub-step.
void RunTurnCountingAreasOnce(RunContext& ctx, const RouteStep& step, const StepClock& clock);
inline const PhaseNodeLists& PhaseNodesOf(RunContext& ctx) {
    if (ctx.PhaseNodes.BuiltFor != ctx.FeatureCount) BuildPhaseNodeLists(ctx);
    return ctx.PhaseNodes;
}

// The list of the nodes that have `phase`, or nullptr for a phase without a list.
template <typename Phase>
const std::vector<NodeWithRow>* NodesWithPhase(const PhaseNodeLists& lists, Phase NodeKindRow::*phase) {
    using DayPhase = decltype(NodeKindRow::RollUpDay);
    if constexpr (std::is_same_v<Phase, DayPhase>) {
        if (phase == &NodeKindRow::RollUpDay) return &lists.RollUpDay;
        if (phase == &NodeKindRow::DayEnd) return &lists.DayEnd;
        if (phase == &NodeKindRow::KeepWarmUpVolume) return &lists.KeepWarmUpVolume;
    } else if constexpr (std::is_same_v<Phase, decltype(NodeKindRow::RollPeriodTotals)>) {
        if (phase == &NodeKindRow::RollPeriodTotals) return &lists.RollPeriodTotals;
    }
    return nullptr;
}

// Runs one phase of one node, when the node's kind has that phase.
template <typename Phase, typename... Extra>
void RunNodePhase(RunContext& ctx, Phase NodeKindRow::*phase, std::int32_t node, const StepClock& clock,
                  Extra... extra) {
    const PhaseNodeLists& lists = PhaseNodesOf(ctx);
    if (node < 1 || static_cast<std::size_t>(node) >= lists.RowOfNode.size()) return;
    const NodeKindRow* row = lists.RowOfNode[static_cast<std::size_t>(node)];
    if (row && row->*phase) (row->*phase)(ctx, node, clock, extra...);
}

// Runs one phase of every node in node-number order, passing over kinds without it.
template <typename Phase, typename... Extra>
void RunPhaseForEachNode(RunContext& ctx, Phase NodeKindRow::*phase, const StepClock& clock, Extra... extra) {
    const PhaseNodeLists& lists = PhaseNodesOf(ctx);
    if (const std::vector<NodeWithRow>* nodes = NodesWithPhase(lists, phase)) {
        for (const NodeWithRow& n : *nodes) (n.Row->*phase)(ctx, n.Node, clock, extra...);
        return;
    }
    for (std::int32_t node = 1; node <= ctx.FeatureCount; ++node) RunNodePhase(ctx, phase, node, clock, extra...);
}

// Helpers for the rows.
// catch.txt and usedistribution.txt of the project, read at their first use in the run and
// shared by every node that reads them; nullptr when the project folder does not hold the
// file (the node's reader then reports it).
const TextLines* SharedCatchSets(RunContext& ctx);
const TextLines* SharedUseDistribution(RunContext& ctx);
// catch.txt's sets as the run reads and holds them (each line once), or nullptr as above.
CatchSetReader* SharedCatchSetReader(RunContext& ctx);
// Keeps the lines of `name` that set-up has read already, when it is one of the two.
void KeepSharedProjectFile(RunContext& ctx, std::string_view name, const TextLines& lines);

// Adds a record of node `node` (its features.txt line) to its kind's table, refusing one
// more than the row's limit; returns the new record's index.
template <typename Record>
std::int32_t AddNodeRecord(std::vector<Record>& table, const NodeKindRow& row, std::int32_t node) {
    if (table.size() >= row.TableLimit)
        throw std::runtime_error("Too many " + std::string(row.Name) + " nodes - maximum of " +
                                 std::to_string(row.TableLimit));
    table.emplace_back().nodeNumber = node;
    return static_cast<std::int32_t>(table.size() - 1);
}

// Runs `step` on each record of `table` that `records` names (indices, in their order); an
// index outside the table is passed over.
template <typename Record, typename Step>
void ForEachRecord(std::vector<Record>& table, std::span<const std::int32_t> records, Step step) {
    const std::size_t size = table.size();
    for (const std::int32_t i : records)
        if (static_cast<std::size_t>(i) < size) step(table[static_cast<std::size_t>(i)]);
}

// The record of node number `node` in its kind's table.
template <typename Record>
Record& NodeRecord(std::vector<Record>& table, const RunContext& ctx, std::int32_t node) {
    return table.at(static_cast<std::size_t>(ctx.Features.KindIndex[static_cast<std::size_t>(node)]));
}
template <typename Record>
const Record& NodeRecord(const std::vector<Record>& table, const RunContext& ctx, std::int32_t node) {
    return table.at(static_cast<std::size_t>(ctx.Features.KindIndex[static_cast<std::size_t>(node)]));
}

// Calls `use` with the record of node number `node` in the kind's store `Table` and returns
// what it returns.
template <typename Table, typename Use>
decltype(auto) WithNodeRecord(RunContext& ctx, std::int32_t node, Use use) {
    return use(NodeRecord(RecordsOf<Table>(ctx), ctx, node));
}
// The same with the record of index `record` in the kind's table.
template <typename Table, typename Use>
decltype(auto) WithRecordAt(RunContext& ctx, std::int32_t record, Use use) {
    return use(RecordsOf<Table>(ctx)[static_cast<std::size_t>(record)]);
}

// The links of node number `node` in the kind's table `Table`.
template <typename Table>
NodeLinks& RecordLinksOf(RunContext& ctx, std::int32_t node) {
    return NodeRecord(RecordsOf<Table>(ctx), ctx, node);
}
template <typename Table>
const NodeLinks& RecordLinksOfConst(const RunContext& ctx, std::int32_t node) {
    return NodeRecord(RecordsOf<Table>(ctx), ctx, node);
}
template <typename Table>
NodeLinks& AddDefaultRecord(RunContext& ctx) {
    return RecordsOf<Table>(ctx).emplace_back();
}
template <typename Table>
inline constexpr LinkAccess RecordLinks{RecordLinksOf<Table>, RecordLinksOfConst<Table>, AddDefaultRecord<Table>};

// A downstream link of a kind's record: the record's field and the node-file line it is read
// from.
template <auto Field, std::size_t Line>
struct Outlet {
    static constexpr auto field = Field;
    static constexpr std::size_t line = Line;
};

// The downstream links of a record: the outlets `Links...` of the kind's record, in order
// (at most four; none for a kind outside the drainage).
template <typename Table, typename... Links>
DownstreamLinks RecordDownstream(const RunContext& ctx, std::int32_t node) {
    static_assert(sizeof...(Links) <= 4, "at most four downstream links");
    DownstreamLinks links;
    links.Count = static_cast<std::int32_t>(sizeof...(Links));
    if constexpr (sizeof...(Links) > 0) {
        const auto& record = NodeRecord(RecordsOf<Table>(ctx), ctx, node);
        std::size_t k = 0;
        ((links.Node[k] = record.*(Links::field), links.Line[k] = Links::line, ++k), ...);
    }
    return links;
}

// Phase functions for the rows that hand the node's record straight to a model function of
// the common form: `Table` is the kind's store (kind_store.h), `Model` the model function.
// Day roll-up: Model(record).
template <typename Table, auto Model>
void RecordDayPhase(RunContext& ctx, std::int32_t node, const StepClock&) {
    WithNodeRecord<Table>(ctx, node, [](auto& record) { Model(record); });
}
// Month change: Model(record, annualDue, warmUpOver).
template <typename Table, auto Model>
void RecordPeriodPhase(RunContext& ctx, std::int32_t node, const StepClock&, bool annualDue, bool warmUpOver) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) { Model(record, annualDue, warmUpOver); });
}
// The same, keeping at the close of each assessed year the water the node holds
// (Held(record)) in record.*Kept: the water summary's store change then runs over the
// assessed years, as its run totals do, and not to the run's last day.
template <typename Table, auto Model, auto Held, auto Kept>
void RecordPeriodPhaseKeepingHeld(RunContext& ctx, std::int32_t node, const StepClock&, bool annualDue,
                                  bool warmUpOver) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) {
        Model(record, annualDue, warmUpOver);
        if (annualDue && warmUpOver) record.*Kept = Held(record);
    });
}
// A phase that needs only the clock: Model(record, clock).
template <typename Table, auto Model>
void RecordClockPhase(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) { Model(record, clock); });
}
// Release: Model(record, clock, outflow record).
template <typename Table, auto Model>
void RecordReleasePhase(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) { Model(record, clock, ctx.Outflow); });
}
// Receive: Model(record, clock, slot, outflow record).
template <typename Table, auto Model>
void RecordReceivePhase(RunContext& ctx, std::int32_t node, const StepClock& clock, std::int32_t slot) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) { Model(record, clock, slot, ctx.Outflow); });
}
// The release and receive by record index (ReleaseRecord, ReceiveRecord): the index is
// checked against the table when the routing's turns are made.
template <typename Table, auto Model>
void RecordIndexReleasePhase(RunContext& ctx, std::int32_t record, const StepClock& clock) {
    WithRecordAt<Table>(ctx, record, [&](auto& r) { Model(r, clock, ctx.Outflow); });
}
template <typename Table, auto Model>
void RecordIndexReceivePhase(RunContext& ctx, std::int32_t record, const StepClock& clock, std::int32_t slot) {
    WithRecordAt<Table>(ctx, record, [&](auto& r) { Model(r, clock, slot, ctx.Outflow); });
}
// The size of the table that holds a kind's records, for the check of record indices.
template <typename Table>
std::size_t RecordTableSize(const RunContext& ctx) {
    return RecordsOf<Table>(ctx).size();
}
// Supply draw: Model(record, supply links, node number).
template <typename Table, auto Model>
void RecordDrawPhase(RunContext& ctx, std::int32_t node, const StepClock&) {
    WithNodeRecord<Table>(ctx, node, [&](auto& record) { Model(record, ctx.SupplyLinks, node); });
}
// Supply offer: Model(record, clock).
template <typename Table, auto Model>
SourceOffer RecordOfferPhase(RunContext& ctx, std::int32_t node, const StepClock& clock) {
    return WithNodeRecord<Table>(ctx, node, [&](auto& record) { return Model(record, clock); });
}

}  // namespace hm::engine
