/*
 * Links a node's kind to its row of functions and turns the drainage sequence into a list of turns
 * that each sub-step can run. BuildPhaseNodeLists finds the row of every node number and then
 * calls BuildRoute, which reads those rows to choose how a node's turn is run. The turns pass
 * water on through the one shared ctx.Outflow: a release fills it and the receives read it before
 * the next turn overwrites it. The rest makes the kinds' stores, judges rows and link ends, and
 * keeps two project files that many nodes share, so that they are read once a run.
 */
#include "engine/kinds/node_kinds.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/kind_words.h"
#include "platform/core/paths.h"

namespace hm::engine {

namespace {

// The rows by kind code, for the lookups of every phase.
struct RowsByCode {
    // A code without a row stays nullptr here, and NodeKindRowOf hands that on as "no row".
    std::array<const NodeKindRow*, kMaxNodeKindCode + 1> Row{};
    RowsByCode() {
        for (const NodeKindRow* r : NodeKindRows()) {
            const std::int32_t code = KindCode(r->Kind);
            if (code >= 0 && code <= kMaxNodeKindCode) Row[static_cast<std::size_t>(code)] = r;
        }
    }
};

// Built at the first call and kept until the program ends; the language makes sure that concurrent
// first calls build it once.
const RowsByCode& rowsByCode() {
    static const RowsByCode rows;
    return rows;
}

}  // namespace

// The slots are filled row by row, so a throw leaves the stores of the earlier rows in place. In
// the constructor of RunContext that throw means no context is made at all.
void MakeKindStores(std::span<const NodeKindRow* const> rows, KindStoreSlots& slots) {
    for (const NodeKindRow* r : rows) {
        if (!r->MakeStore) continue;
        const std::int32_t code = KindCode(r->Kind);
        const std::string name(r->Name);
        if (code < 0 || code > kMaxNodeKindCode)
            throw std::logic_error("the " + name + " kind's code " + std::to_string(code) + " is outside the table");
        std::unique_ptr<KindStore>& slot = slots[static_cast<std::size_t>(code)];
        // A slot is also taken when the function runs a second time on the same slots, so they
        // must come in empty.
        if (slot) throw std::logic_error("the " + name + " kind takes the store slot of another kind");
        std::unique_ptr<KindStore> store = r->MakeStore();
        // Checked before the move, so a store under the wrong kind does not reach the slots, where
        // it would be found by the code of the row's kind.
        if (!store || store->Kind != r->Kind || !store->Type)
            throw std::logic_error("the " + name + " kind's row makes the store of another kind");
        slot = std::move(store);
    }
}

RunContext::RunContext() { MakeKindStores(NodeKindRows(), KindStores); }
RunContext::~RunContext() = default;

const NodeKindRow* NodeKindRowOf(NodeKind kind) {
    const std::int32_t code = KindCode(kind);
    if (code < 0 || code > kMaxNodeKindCode) return nullptr;
    return rowsByCode().Row[static_cast<std::size_t>(code)];
}

const NodeKindRow* NodeKindRowOfNode(const RunContext& ctx, std::int32_t node) {
    // Node numbers start at 1 and index the feature arrays directly, so entry 0 belongs to no
    // node. The second upper bound keeps the index inside the arrays when FeatureCount is larger
    // than they are.
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return nullptr;
    return NodeKindRowOf(ctx.Features.Kind[static_cast<std::size_t>(node)]);
}

const NodeKindRow* NodeKindRowForKeyword(std::string_view keyword) {
    for (const NodeKindRow* r : NodeKindRows())
        for (std::string_view k : r->Keywords)
            if (!k.empty() && k == keyword) return r;
    return nullptr;
}

bool KindTakesWater(const NodeKindRow& row) { return row.Receive != nullptr; }

bool NodeTakesWater(const RunContext& ctx, std::int32_t node) {
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    return row && KindTakesWater(*row);
}

std::string NodeAsLinkEnd(const RunContext& ctx, std::int32_t node) {
    const std::string number = "node " + std::to_string(node);
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return number + " is not in the project";
    // The stem drops the folder and the last extension: "nodes/ops_a.txt" is named "ops_a".
    const std::string named =
        number + " (" + std::filesystem::path(ctx.Features.FileName[static_cast<std::size_t>(node)]).stem().string() + ")";
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    if (!row) return named + " is of a kind only the node pages open";
    const std::string_view kind = row->Name;
    // front() may not be called on an empty view, so emptiness is tested first. Only lower-case
    // letters count as vowels, which fits rows whose names are written in lower case.
    const bool vowel = !kind.empty() && std::string_view("aeiou").find(kind.front()) != std::string_view::npos;
    return named + (vowel ? " is an " : " is a ") + std::string(kind) + " node";
}

// The view points into the feature table or into the row's keywords, not at a copy. It must not be
// kept past a change of the node's word.
std::string_view NodeKindWord(const RunContext& ctx, std::int32_t node) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return {};
    const std::string& word = ctx.Features.Word[static_cast<std::size_t>(node)];
    if (!word.empty()) return word;
    // A node placed without its file's word (a test's record) is judged by its row's first.
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    return row ? row->Keywords[0] : std::string_view();
}

std::optional<std::string> NoWaterAt(const RunContext& ctx, std::int32_t node) {
    if (NodeTakesWater(ctx, node)) return std::nullopt;
    const bool inProject = node >= 1 && node <= ctx.FeatureCount;
    // The suffix is left off for a number outside the project, whose text already ends in "is not
    // in the project".
    return NodeAsLinkEnd(ctx, node) + (inProject ? ", which takes no water" : "");
}

ObservedData ObservedOfNode(const RunContext& ctx, const NodeKindRow& row, std::int32_t node) {
    const NodeLinks& links = row.Links.OfConst(ctx, node);
    // The observed kind is handed back even without the calibrated role; only the path depends on
    // it. The links are read before the role is looked at, so the row must have OfConst filled in.
    if ((row.Roles & kRoleCalibrated) == 0) return ObservedData{false, std::string(), links.observedKind};
    return ObservedData{true, links.calibrationFile, links.observedKind};
}

void ShiftClimateStation(RunContext& ctx, const NodeKindRow& row, std::int32_t node, std::int32_t gridCellCount) {
    if ((row.Roles & kRoleTakesRain) == 0) return;
    NodeLinks& links = row.Links.Of(ctx, node);
    // With 100 grid cells, station 3 becomes 103, while station 0 stays 0. Nothing marks a link as
    // shifted, so a second call for the same node would raise it again.
    if (links.stationRain && links.climateStation != 0) links.climateStation += gridCellCount;
}

// Gathers all problems instead of stopping at the first, so that one run shows everything a new
// row still lacks.
std::vector<std::string> NodeKindRowProblems(const NodeKindRow& row) {
    std::vector<std::string> problems;
    auto need = [&](bool present, const char* what) {
        if (!present) problems.push_back(std::string(row.Name) + ": " + what);
    };
    need(!row.Name.empty(), "no name");
    need(!row.Keywords[0].empty(), "no keyword");
    // Set-up tells a word of no kind from one it skips by the table both programs share.
    for (std::string_view k : row.Keywords) {
        const KindWord* known = k.empty() ? nullptr : FindKindWord(k);
        need(k.empty() || (known && known->use == KindWordUse::EngineModel),
             "a keyword that is no engine model's word of the kind-word table (platform/core/kind_words.h)");
        // The windows and source.txt's reading judge a supply link by the table's answers.
        if (!known) continue;
        // Tested for each keyword of the row, so all the words of one row must agree with its
        // role: a supplying and a non-supplying word cannot share a row.
        need(known->supplies == ((row.Roles & kRoleSupplies) != 0),
             "a supplying role that differs from its keyword's `supplies` in the kind-word table");
        need(known->receives == (row.Receive != nullptr),
             "a receive that differs from its keyword's `receives` in the kind-word table");
        // This holds in one direction only: a row may have a draw although its keyword is not
        // marked as drawing supply.
        need(!known->drawsSupply || row.DrawSupply != nullptr,
             "a keyword that draws supply in the kind-word table (`drawsSupply`) on a row without a supply draw");
    }
    if (!row.Create) {
        // A kind whose model is not built yet: only its keywords, so that set-up can say so.
        need(row.Roles == kRoleNone, "roles declared without a model");
        // Stops here because the checks below would report every phase that such a row rightly
        // leaves empty.
        return problems;
    }
    // With a limit of 0, AddNodeRecord would refuse even the first node of the kind.
    need(row.TableLimit > 0, "no table limit");
    need(row.MakeStore != nullptr, "no store maker (.MakeStore = MakeKindStore<...KindStore>)");
    // Every built kind takes part in the drainage network and in the periods of the run.
    need(row.Links.Of != nullptr && row.Links.OfConst != nullptr && row.Links.AddDefault != nullptr, "no links");
    need(row.Downstream != nullptr, "no downstream links");
    need(row.RollUpDay != nullptr, "no day roll-up");
    need(row.RollPeriodTotals != nullptr, "no month change");
    need(row.Release != nullptr, "no release");
    // A kind that takes no water leaves its receive empty; its records take none either.
    need(row.Receive != nullptr || row.ReceiveRecord == nullptr, "a receive by record without the receive");
    const bool supplied = (row.Roles & kRoleSupplied) != 0;
    need(supplied == (row.RequestSupply != nullptr), "supply request and supplied role disagree");
    need(supplied == (row.DrawSupply != nullptr), "supply draw and supplied role disagree");
    const bool supplies = (row.Roles & kRoleSupplies) != 0;
    need(supplies == (row.OfferSupply != nullptr), "supply offer and supplying role disagree");
    need(supplies == (row.DebitSupply != nullptr), "supply debit and supplying role disagree");
    const bool powered = (row.Roles & kRolePowered) != 0;
    // A powered kind may do without StepEnergy; only the reverse is a problem.
    need(powered || row.StepEnergy == nullptr, "step energy without the powered role");
    const bool user = row.EnergyUser.Charge != nullptr || row.EnergyUser.Book != nullptr;
    need(powered == user, "energy user phases and powered role disagree");
    // One of the two phases is enough to make `user` true, so a half-filled pair passes the check
    // above and is caught here.
    if (user) need(row.EnergyUser.Charge && row.EnergyUser.Book, "energy user phases incomplete");
    need((row.ReleaseRecord == nullptr && row.ReceiveRecord == nullptr) || row.RecordCount != nullptr,
         "record release or receive without the record count");
    const bool calibrated = (row.Roles & kRoleCalibrated) != 0;
    need(calibrated == (row.CalibrationValue != nullptr), "calibration value and calibrated role disagree");
    // The head of every station file a node names is judged for what the node reads of it.
    const bool takesRain = (row.Roles & kRoleTakesRain) != 0;
    need(takesRain == (row.StationColumns != nullptr), "station columns read and the rain-taking role disagree");
    // Every built kind writes its series' values and a row of the water summary.
    const KindResults& results = row.Results;
    need(results.Cell != nullptr, "no result cells");
    need(results.Hourly != nullptr, "no hourly result values");
    need(results.ClearStepValues != nullptr, "no clearing of its sub-step result values");
    need(results.ObservedDataKind != nullptr, "no observed-data kind for the results");
    need(results.Summary != nullptr, "no water summary row");
    return problems;
}

// The lists are put together in a local and moved into the context at the end. PhaseNodesOf
// rebuilds them only when the node count differs, so a change of a node's kind, links or place in
// the sequence at the same count needs a direct call.
void BuildPhaseNodeLists(RunContext& ctx) {
    PhaseNodeLists lists;
    // Entry 0 is unused, so the highest number the arrays can hold is kMaxNodeNumbers - 1.
    const std::int32_t n = std::clamp(ctx.FeatureCount, 0, kMaxNodeNumbers - 1);
    lists.RowOfNode.assign(static_cast<std::size_t>(n) + 1, nullptr);
    lists.RoutingOfNode.assign(static_cast<std::size_t>(n) + 1, RoutingPhases{});
    for (std::int32_t node = 1; node <= n; ++node) {
        const NodeKindRow* row = NodeKindRowOf(ctx.Features.Kind[static_cast<std::size_t>(node)]);
        lists.RowOfNode[static_cast<std::size_t>(node)] = row;
        if (!row) continue;
        lists.RoutingOfNode[static_cast<std::size_t>(node)] = RoutingPhases{row->Release, row->Receive};
        const NodeWithRow entry{node, row};
        if (row->RollUpDay) lists.RollUpDay.push_back(entry);
        if (row->RollPeriodTotals) lists.RollPeriodTotals.push_back(entry);
        if (row->KeepWarmUpVolume) lists.KeepWarmUpVolume.push_back(entry);
        if (row->DayEnd) lists.DayEnd.push_back(entry);
        if (row->OwnStep) {
            // Groups the nodes by kind, in the order in which the kinds first appear. Nodes 1, 2
            // and 3 of kinds A, B and A give A with the records of 1 and 3, then B with the record
            // of 2. The records stay in node-number order because the loop runs upwards.
            auto kind = std::find_if(lists.OwnStep.begin(), lists.OwnStep.end(),
                                     [row](const KindRecords& k) { return k.Row == row; });
            if (kind == lists.OwnStep.end()) kind = lists.OwnStep.insert(lists.OwnStep.end(), KindRecords{row, {}});
            kind->Records.push_back(ctx.Features.KindIndex[static_cast<std::size_t>(node)]);
        }
        // One list serves both phases, so an entry may have just one of the two functions.
        if (row->StartSupplyStep || row->StepEnergy) lists.SupplyStepStart.push_back(entry);
    }
    // The count is stored as it stands and not as clamped to n. PhaseNodesOf compares it with
    // FeatureCount, and a clamped value would make it rebuild the lists at each call.
    lists.BuiltFor = ctx.FeatureCount;
    ctx.PhaseNodes = std::move(lists);
    // Must follow the move, as the route is built from the rows in ctx.PhaseNodes.
    BuildRoute(ctx);
}

// A turn by node number: the release, then each destination the outflow record names, by
// node number, where the node has a receive.
void RunTurnByNode(RunContext& ctx, const RouteStep& step, const StepClock& clock) {
    step.Release(ctx, step.Id, clock);
    const std::vector<RoutingPhases>& routing = ctx.PhaseNodes.RoutingOfNode;
    const auto last = static_cast<std::int32_t>(routing.size()) - 1;
    const OutflowRecord& out = ctx.Outflow;
    // The outflow record has four slots, so a larger count is cut to 4; a count of 0 or less hands
    // nothing on.
    const std::int32_t count = out.Count < 4 ? out.Count : 4;
    for (std::int32_t d = 0; d < count; ++d) {
        const std::int32_t dest = out.Destination[static_cast<std::size_t>(d)];
        if (dest < 1 || dest > last) continue;
        if (const auto receive = routing[static_cast<std::size_t>(dest)].Receive) receive(ctx, dest, clock, d);
    }
}

// A turn along fixed downstream links: the release, then the receive of each link.
void RunTurnByRecord(RunContext& ctx, const RouteStep& step, const StepClock& clock) {
    step.Release(ctx, step.Id, clock);
    for (std::int32_t d = 0; d < step.DestinationCount; ++d) {
        const RouteCall& to = step.Destinations[static_cast<std::size_t>(d)];
        // Passes the link's own slot and not d, since BuildRoute leaves out links that lead
        // nowhere. The bounds and the presence of a receive were settled there too, so nothing is
        // tested here.
        to.Receive(ctx, to.Id, clock, to.Slot);
    }
}

// Sets of areas are rows of bits, one bit per node number. Suppose area 5 splits to nodes 6 and 7,
// which add no area themselves and both drain to node 8. The turn of 6 hands node 8 the share of 5
// and marks it received; the turn of 7 then finds nothing new and hands over an area and rain of
// 0. The water itself still arrives in full by both paths.
void RunTurnCountingAreasOnce(RunContext& ctx, const RouteStep& step, const StepClock& clock) {
    PhaseNodeLists::AreaPaths& areas = ctx.PhaseNodes.Areas;
    const std::int32_t node = step.Id;
    const NodeKindRow* row = ctx.PhaseNodes.RowOfNode[static_cast<std::size_t>(node)];
    // Stored before the release, while the sub-step's values still stand. Joins further down read
    // it in later turns, so an area's turn must come before those of the nodes below it. The row
    // is not null, because BuildRoute gives this turn only to nodes whose row has a release.
    if (row->OwnNetworkShare) areas.Own[static_cast<std::size_t>(node)] = row->OwnNetworkShare(ctx, node);
    step.Release(ctx, node, clock);
    const std::vector<RoutingPhases>& routing = ctx.PhaseNodes.RoutingOfNode;
    const auto last = static_cast<std::int32_t>(routing.size()) - 1;
    OutflowRecord& out = ctx.Outflow;
    const std::int32_t count = out.Count < 4 ? out.Count : 4;
    const std::uint64_t* carried = &areas.Upstream[static_cast<std::size_t>(node) * areas.Words];
    for (std::int32_t d = 0; d < count; ++d) {
        const std::int32_t dest = out.Destination[static_cast<std::size_t>(d)];
        if (dest < 1 || dest > last) continue;
        const auto receive = routing[static_cast<std::size_t>(dest)].Receive;
        if (!receive) continue;
        if (!areas.Join[static_cast<std::size_t>(dest)]) {
            receive(ctx, dest, clock, d);
            continue;
        }
        // The join takes the own shares of the areas it has not received yet, in node order.
        std::uint64_t* received = &areas.Received[static_cast<std::size_t>(dest) * areas.Words];
        float area = 0.0f;
        float rain = 0.0f;
        for (std::size_t w = 0; w < areas.Words; ++w) {
            // Keeps the areas that this node carries and the join has not had yet: carried 0110
            // and received 0010 leave 0100.
            std::uint64_t fresh = carried[w] & ~received[w];
            received[w] |= carried[w];
            // Each pass takes the lowest set bit and then clears it with fresh & (fresh - 1). Bit
            // 3 of word 1 stands for node 1 * 64 + 3 = 67.
            for (; fresh != 0; fresh &= fresh - 1) {
                const std::size_t from = w * 64 + static_cast<std::size_t>(std::countr_zero(fresh));
                area += areas.Own[from][0];
                rain += areas.Own[from][1];
            }
        }
        // Entries 2 and 3 are replaced for this one receiver and put back afterwards, so that the
        // node's other destinations still read the totals its release wrote.
        const std::array<float, 4> kept = out.NetworkTotal;
        out.NetworkTotal[2] = area;
        out.NetworkTotal[3] = rain;
        receive(ctx, dest, clock, d);
        out.NetworkTotal = kept;
    }
}

namespace {

// The first turn of a sub-step where some node is a join: no join has received any area yet.
void clearJoinReceipts(RunContext& ctx, const RouteStep&, const StepClock&) {
    std::fill(ctx.PhaseNodes.Areas.Received.begin(), ctx.PhaseNodes.Areas.Received.end(), std::uint64_t{0});
}

// Whether a node's record lies in its kind's table (its links can then be read).
bool recordInTable(const RunContext& ctx, const NodeKindRow& row, std::int32_t node) {
    // A kind without a count cannot be checked here and is taken as present. For the others the
    // check matters because NodeRecord reads with at(), which throws for an index outside the
    // table, and a negative index becomes a huge one in the cast.
    if (!row.RecordCount) return true;
    const std::int32_t record = ctx.Features.KindIndex[static_cast<std::size_t>(node)];
    return record >= 0 && static_cast<std::size_t>(record) < row.RecordCount(ctx);
}

// Works out, in drainage order along the downstream links, which adding own areas each
// node's release carries and which nodes receive an area along more than one path. Leaves
// the sets empty when no node does, so that the routing runs as it stands.
void findAreaPaths(RunContext& ctx, std::int32_t last) {
    PhaseNodeLists& lists = ctx.PhaseNodes;
    PhaseNodeLists::AreaPaths& a = lists.Areas;
    // Drops the result of an earlier build. An empty Join is the sign of a network without joins,
    // which BuildRoute goes by.
    a = {};
    const auto nodes = static_cast<std::size_t>(last) + 1;
    // Rounds up to whole words: 64 entries need 1 word, 65 need 2.
    const std::size_t words = (nodes + 63) / 64;
    std::vector<std::uint64_t> upstream(nodes * words, 0);
    std::vector<std::uint8_t> join(nodes, 0);
    std::vector<std::uint8_t> placed(nodes, 0);
    bool anyJoin = false;
    // Sequence positions count from 0, so all kMaxNodeNumbers of them may be read, one more than
    // the highest node number.
    const std::int32_t n = std::clamp(ctx.FeatureCount, 0, kMaxNodeNumbers);
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t node = ctx.Features.DrainageSequence[static_cast<std::size_t>(p)];
        if (node < 1 || node > last) continue;
        const auto u = static_cast<std::size_t>(node);
        placed[u] = 1;
        const NodeKindRow* row = lists.RowOfNode[u];
        if (!row || !row->Release || !row->Downstream || !recordInTable(ctx, *row, node)) continue;
        // The node's own bit is set before its links are followed, so that its area travels on
        // with those from above.
        if (row->OwnNetworkShare) upstream[u * words + u / 64] |= std::uint64_t{1} << (u % 64);
        const DownstreamLinks links = row->Downstream(ctx, node);
        for (std::int32_t slot = 0; slot < std::clamp(links.Count, 0, 4); ++slot) {
            const std::int32_t dest = links.Node[static_cast<std::size_t>(slot)];
            if (dest < 1 || dest > last) continue;
            const auto v = static_cast<std::size_t>(dest);
            // A link back up the sequence reaches a node that has already handed on.
            if (placed[v] || !lists.RowOfNode[v] || !lists.RowOfNode[v]->Receive) continue;
            for (std::size_t w = 0; w < words; ++w) {
                // The overlap must be tested before the sets are merged, or each carried area
                // would seem to have arrived before. An area that comes in by a second path is
                // already in the set and makes the node a join; two links from one node to the
                // same destination do so as well.
                if (upstream[v * words + w] & upstream[u * words + w]) join[v] = 1;
                upstream[v * words + w] |= upstream[u * words + w];
            }
            anyJoin = anyJoin || join[v];
        }
    }
    if (!anyJoin) return;
    a.Words = words;
    a.Upstream = std::move(upstream);
    a.Join = std::move(join);
    a.Received.assign(nodes * words, 0);
    a.Own.assign(nodes, {0.0f, 0.0f});
}

// The direct turn for a release by `from` into one receive by record of `to`, or nullptr.
auto directTurn(const NodeKindRow& from, const RouteStep& step) -> decltype(RouteStep::Run) {
    // The direct turns send into slot 0, so a single destination reached through a later link does
    // not qualify.
    if (step.DestinationCount != 1 || step.Destinations[0].Slot != 0) return nullptr;
    for (const DirectTurn& turn : from.DirectTurns)
        if (turn.Into && step.Destinations[0].Receive == turn.Into->ReceiveRecord) return turn.Run;
    return nullptr;
}

}  // namespace

// Needs RowOfNode filled, and all records and links in their final place, because the turns keep
// pointers into the kinds' tables.
void BuildRoute(RunContext& ctx) {
    PhaseNodeLists& lists = ctx.PhaseNodes;
    lists.Route.clear();
    const auto last = static_cast<std::int32_t>(lists.RowOfNode.size()) - 1;
    // The record index of a node whose row has the record forms, or -1.
    auto recordOf = [&](const NodeKindRow& row, std::int32_t node) -> std::int32_t {
        if (!row.RecordCount) return -1;
        const std::int32_t record = ctx.Features.KindIndex[static_cast<std::size_t>(node)];
        return record >= 0 && static_cast<std::size_t>(record) < row.RecordCount(ctx) ? record : -1;
    };
    const std::int32_t n = std::clamp(ctx.FeatureCount, 0, kMaxNodeNumbers);
    findAreaPaths(ctx, last);
    const PhaseNodeLists::AreaPaths& areas = lists.Areas;
    // Comes first, so that the receipts are cleared once per run of the route. Otherwise the
    // second sub-step would find all areas received and hand the joins totals of 0. This turn has
    // neither a release nor destinations.
    if (!areas.Join.empty()) lists.Route.push_back(RouteStep{clearJoinReceipts});
    // A node carrying an adding area, or linked to a join, takes the turn that counts each
    // area once at the joins.
    auto countsAreas = [&](const NodeKindRow& row, std::int32_t node) {
        if (areas.Join.empty()) return false;
        // Such a node needs the counting turn even when no join is next to it, since that turn
        // stores the share which a join further down adds up.
        if (row.OwnNetworkShare) return true;
        if (!row.Downstream || !recordInTable(ctx, row, node)) return false;
        const DownstreamLinks links = row.Downstream(ctx, node);
        for (std::int32_t slot = 0; slot < std::clamp(links.Count, 0, 4); ++slot) {
            const std::int32_t dest = links.Node[static_cast<std::size_t>(slot)];
            if (dest >= 1 && dest <= last && areas.Join[static_cast<std::size_t>(dest)]) return true;
        }
        return false;
    };
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t node = ctx.Features.DrainageSequence[static_cast<std::size_t>(p)];
        if (node < 1 || node > last) continue;
        const NodeKindRow* row = lists.RowOfNode[static_cast<std::size_t>(node)];
        if (!row || !row->Release) continue;
        if (countsAreas(*row, node)) {
            // Carries the node number and not a record index, as the area sets and the stored
            // shares are indexed by node.
            lists.Route.push_back(RouteStep{RunTurnCountingAreasOnce, row->Release, node});
            continue;
        }
        RouteStep step;
        step.Run = RunTurnByNode;
        step.Release = row->Release;
        step.Id = node;
        // The record form also needs Downstream, because its destinations are fixed here and not
        // read from the outflow record.
        const std::int32_t record = row->ReleaseRecord && row->Downstream ? recordOf(*row, node) : -1;
        if (record >= 0) {
            step.Run = RunTurnByRecord;
            step.Release = row->ReleaseRecord;
            step.Id = record;
            // A pointer into the kind's table. Adding a record can make the vector move its
            // elements, so the route has to be built again after the table grows.
            step.Record = &row->Links.Of(ctx, node);
            step.FixedDestinations = true;
            const DownstreamLinks links = row->Downstream(ctx, node);
            const std::int32_t count = std::clamp(links.Count, 0, 4);
            for (std::int32_t slot = 0; slot < count; ++slot) {
                const std::int32_t dest = links.Node[static_cast<std::size_t>(slot)];
                if (dest < 1 || dest > last) continue;
                const NodeKindRow* to = lists.RowOfNode[static_cast<std::size_t>(dest)];
                if (!to || !to->Receive) continue;
                // The slot stays the link's position although the destinations are packed
                // together: links to nodes 0 and 7 give one destination, node 7 with slot 1. The
                // call starts out by node number and keeps that form when the destination has no
                // receive by record, so one turn can mix both forms.
                RouteCall call{to->Receive, dest, slot};
                const std::int32_t toRecord = to->ReceiveRecord ? recordOf(*to, dest) : -1;
                if (toRecord >= 0) call = RouteCall{to->ReceiveRecord, toRecord, slot, &to->Links.Of(ctx, dest)};
                step.Destinations[static_cast<std::size_t>(step.DestinationCount++)] = call;
            }
            // Chosen last, as it depends on the finished list of destinations.
            if (const auto direct = directTurn(*row, step)) step.Run = direct;
        }
        lists.Route.push_back(step);
    }
}

namespace {

const TextLines* sharedFile(RunContext& ctx, SharedProjectFile& file, const char* name) {
    if (!file.LookedFor) {
        // Set before the search, so a file that is absent or fails to load is not looked for
        // again; later callers get nullptr at once.
        file.LookedFor = true;
        if (const auto path = locateIn(ctx.ProjectFolder, name)) {
            TextLines lines;
            // Counts the attempt, whether or not the load succeeds.
            ctx.SharedFiles.Reads += 1;
            if (lines.load(*path)) file.Lines = std::move(lines);
        }
    }
    // Points at the lines held in the context, so the pointer must not outlive it.
    return file.Lines ? &*file.Lines : nullptr;
}

}  // namespace

const TextLines* SharedCatchSets(RunContext& ctx) {
    return sharedFile(ctx, ctx.SharedFiles.CatchSets, "catch.txt");
}
CatchSetReader* SharedCatchSetReader(RunContext& ctx) {
    const TextLines* lines = SharedCatchSets(ctx);
    if (!lines) return nullptr;
    // Made once and then shared, so all callers work on the same reader and on what it already
    // holds.
    if (!ctx.SharedFiles.CatchSetsHeld) ctx.SharedFiles.CatchSetsHeld.emplace(*lines);
    return &*ctx.SharedFiles.CatchSetsHeld;
}
const TextLines* SharedUseDistribution(RunContext& ctx) {
    return sharedFile(ctx, ctx.SharedFiles.UseDistribution, "usedistribution.txt");
}

void KeepSharedProjectFile(RunContext& ctx, std::string_view name, const TextLines& lines) {
    SharedProjectFile* file = name == "catch.txt"             ? &ctx.SharedFiles.CatchSets
                              : name == "usedistribution.txt" ? &ctx.SharedFiles.UseDistribution
                                                              : nullptr;
    // The first outcome stands: once the file has been looked for, even in vain, lines offered
    // later are ignored. Names must match exactly.
    if (!file || file->LookedFor) return;
    // Marks the file as looked for, so that sharedFile hands out these lines without opening it.
    file->LookedFor = true;
    file->Lines = lines;
    ctx.SharedFiles.Reads += 1;
}

// Copies the day's values, so a clock must be made after ctx.Day is set and does not follow a
// later change of day.
StepClock ClockOf(const RunContext& ctx, std::int32_t subStep) {
    StepClock c;
    c.SubStep = subStep;
    c.SubSteps = ctx.Settings.SubSteps;
    c.DataSteps = ctx.Settings.StepsPerDay;
    c.Month = ctx.Day.RecordMonth;
    c.MonthIncluded = ctx.Day.MonthIncluded;
    c.BadQualityDay = ctx.Day.BadQualityDay;
    return c;
}

}  // namespace hm::engine
