/*
 * Routes the operations of a run (set-up, stepping, water transfer, supply, daily and period
 * totals) to the code for a node's kind. Callers know a node only by its number; kindOf turns that
 * into a kind code and indexOf into a position in that kind's own table, and the record found
 * there goes to the kind's own function. RunContext carries the shared state: the node tables,
 * stations, current day, supply links and the outflow passed between releasing and receiving
 * nodes. Nodes must be created before the other functions can find them. A kind without a case in
 * a switch falls to its default, which outside CreateNode does nothing or returns an empty or zero
 * result, so a new kind needs checking against each switch.
 */
#include "engine/driver/node_kinds.h"

#include <algorithm>
#include <stdexcept>

#include "engine/driver/node_setup.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// Converts without a range check. A negative number would become a huge index, so callers must
// pass a value already known to be 0 or above.
std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// Node numbers start at 1 and index KindCode directly, so the array needs FeatureCount + 1
// entries. A number outside 1..FeatureCount gives -1 instead of a read past the array. This
// matters because link values can be passed in as they stand: in a run of 20 nodes, a link of 9999
// gives -1.
std::int32_t kindOf(const RunContext& ctx, std::int32_t node) {
    if (node < 1 || node > ctx.FeatureCount) return -1;
    return ctx.Features.KindCode[at(node)];
}

// Gives the zero-based position of the node within the table of its own kind, not among all nodes.
// Unlike kindOf it does not check the range, so it is to be used only after kindOf has accepted
// the number.
std::int32_t indexOf(const RunContext& ctx, std::int32_t node) { return ctx.Features.KindIndex[at(node)]; }

// This accessor and those below trust the caller to have checked the kind. A position means
// something only in the node's own table: asking for the catchment of a store node would return an
// unrelated catchment or read past the end. The switches keep the rule by calling each accessor
// only under its own case.
CatchmentNode& catchment(RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Catchments[at(indexOf(ctx, node))];
}
// The const overload serves the query functions, which take a const RunContext and so cannot
// change a record by accident. Both overloads find the record in the same way and must stay in
// step.
const CatchmentNode& catchment(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Catchments[at(indexOf(ctx, node))];
}

JunctionNode& junction(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Junctions[at(indexOf(ctx, node))]; }
const JunctionNode& junction(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Junctions[at(indexOf(ctx, node))];
}

DiversionNode& diversion(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Diversions[at(indexOf(ctx, node))]; }
const DiversionNode& diversion(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Diversions[at(indexOf(ctx, node))];
}

AquiferNode& aquifer(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Aquifers[at(indexOf(ctx, node))]; }
const AquiferNode& aquifer(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Aquifers[at(indexOf(ctx, node))];
}

StorageNode& store(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Stores[at(indexOf(ctx, node))]; }
const StorageNode& store(const RunContext& ctx, std::int32_t node) { return ctx.Nodes.Stores[at(indexOf(ctx, node))]; }

IndustryNode& industry(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Industries[at(indexOf(ctx, node))]; }
const IndustryNode& industry(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Industries[at(indexOf(ctx, node))];
}

WetlandNode& wetland(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Wetlands[at(indexOf(ctx, node))]; }
const WetlandNode& wetland(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Wetlands[at(indexOf(ctx, node))];
}

// Looks in the Treatments table; the accessor's name differs from the table's, but the position
// rule is the same as for the others.
TreatmentNode& plant(RunContext& ctx, std::int32_t node) { return ctx.Nodes.Treatments[at(indexOf(ctx, node))]; }
const TreatmentNode& plant(const RunContext& ctx, std::int32_t node) {
    return ctx.Nodes.Treatments[at(indexOf(ctx, node))];
}

// Adds a record to its kind's table, refusing one more than the table holds.
template <typename T>
T& addRecord(std::vector<T>& table, std::size_t limit, const char* kindName) {
    // Tested before the table grows, so a refused record leaves the table as it was. With a limit
    // of 100, a table of 99 accepts one more at index 99, and the next call throws.
    if (table.size() >= limit)
        throw std::runtime_error(formatPrintf("Too many %s nodes - maximum of %zu", kindName, limit));
    // Growing a vector can move its records, so a reference or pointer obtained earlier from the
    // same table may no longer be valid after this line.
    table.emplace_back();
    // The reference is good until the table next grows, which is long enough for CreateNode to set
    // up and read this one record.
    return table.back();
}

}  // namespace

// Appends a record to the table of the given kind, initialises it, fills it from the node's file
// and returns its zero-based position, the sort of number indexOf looks up. The record is added
// before the file is read, so an exception from a reader leaves it in the table. The kind code
// chooses the table; the keyword only chooses between readers for catchments and stores, and words
// the error for an unavailable kind.
std::int32_t CreateNode(RunContext& ctx, const std::string& keyword, std::int32_t kind,
                        const std::string& fileName, std::int32_t nodeNumber) {
    // A reference to the run's setting, not a copy. If a reader takes this argument by reference
    // and writes to it, StepsPerDay changes for the whole run and for the nodes created
    // afterwards.
    std::int32_t& steps = ctx.Settings.StepsPerDay;
    switch (kind) {
        case kCatchment: {
            // The size is taken before the record is added, because it then equals the new
            // record's index: with 3 catchments at 0, 1 and 2, count is 3 and the new one lands at
            // 3. Taken after addRecord it would be one too high. The other cases rely on the same
            // order.
            auto count = static_cast<std::int32_t>(ctx.Nodes.Catchments.size());
            CatchmentNode& c = addRecord(ctx.Nodes.Catchments, static_cast<std::size_t>(kCatchmentTableSize),
                                         "catchment");
            // Initialisation comes before the reader in each case, so that the reader works on a
            // prepared record and what it stores is not reset afterwards.
            InitCatchmentNode(c);
            // Two keywords have a reader of their own; any other keyword that arrives with the
            // catchment kind is read as a rural catchment, with no error here for an unknown word.
            if (keyword == "urban_ro")
                ReadUrbanCatchment(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            else if (keyword == "textinflow")
                ReadTextInflow(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            else
                ReadRuralCatchment(c, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        case kStore: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Stores.size());
            // Stores have a larger limit than the kinds held to 100: positions 0 to 399 can be
            // filled, and the 401st store throws.
            StorageNode& st = addRecord(ctx.Nodes.Stores, 400, "storage");
            InitStorageNode(st);
            // An external store is read without the node number and the stations, which only the
            // ordinary store reader receives. Both share one table and one record type, so later
            // calls treat them alike.
            if (keyword == "external")
                ReadExternalStore(st, ctx.ProjectFolder, fileName, count, steps);
            else
                ReadStorageNode(st, ctx.ProjectFolder, fileName, nodeNumber, count, steps, ctx.Stations);
            return count;
        }
        case kJunction: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Junctions.size());
            JunctionNode& j = addRecord(ctx.Nodes.Junctions, 100, "routing");
            InitJunctionNode(j);
            ReadJunctionNode(j, ctx.ProjectFolder, fileName, nodeNumber, count, steps, ctx.Stations);
            return count;
        }
        case kDiversion: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Diversions.size());
            DiversionNode& d = addRecord(ctx.Nodes.Diversions, 100, "diversion");
            InitDiversionNode(d);
            ReadDiversionNode(d, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        case kAquifer: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Aquifers.size());
            AquiferNode& a = addRecord(ctx.Nodes.Aquifers, 100, "aquifer");
            InitAquiferNode(a);
            ReadAquiferNode(a, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        case kWetland: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Wetlands.size());
            WetlandNode& w = addRecord(ctx.Nodes.Wetlands, 100, "wetland");
            InitWetlandNode(w);
            ReadWetlandNode(w, ctx.ProjectFolder, fileName, nodeNumber, count, steps, ctx.Stations);
            return count;
        }
        case kIndustry: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Industries.size());
            IndustryNode& in = addRecord(ctx.Nodes.Industries, kIndustryTableSize, "industry");
            InitIndustryNode(in);
            ReadIndustryNode(in, ctx.ProjectFolder, fileName, count, steps, ctx.Stations);
            return count;
        }
        case kTreatment: {
            auto count = static_cast<std::int32_t>(ctx.Nodes.Treatments.size());
            TreatmentNode& t = addRecord(ctx.Nodes.Treatments, kTreatmentTableSize, "treatment");
            InitTreatmentNode(t);
            ReadTreatmentNode(t, ctx.ProjectFolder, fileName, count, steps);
            return count;
        }
        default:
            // Stops the set-up instead of returning a position, since there is no table that such
            // a position could refer to.
            throw std::runtime_error("Node kind " + keyword + " is not available yet (" + fileName + ")");
    }
}

// Copies the link fields of a node's record into a common form, so that code such as the drainage
// ordering need not know the kinds. Count is the number of link slots the kind has, not the number
// of real links: a catchment reports 2 even if its second value means no link. Values are not
// filtered, so the caller must test them. An unknown node gives a default DownstreamLinks.
DownstreamLinks DownstreamLinksOf(const RunContext& ctx, std::int32_t node) {
    DownstreamLinks l;
    switch (kindOf(ctx, node)) {
        case kCatchment:
            l.Count = 2;
            l.Node[0] = catchment(ctx, node).drainTo;
            l.Node[1] = catchment(ctx, node).secondNode;
            break;
        case kJunction:
            l.Count = 1;
            l.Node[0] = junction(ctx, node).drainTo;
            break;
        case kStore:
            l.Count = 1;
            l.Node[0] = store(ctx, node).downstreamNode;
            break;
        case kDiversion:
            l.Count = 2;
            l.Node[0] = diversion(ctx, node).drainTo;
            l.Node[1] = diversion(ctx, node).divertTo;
            break;
        case kAquifer:
            l.Count = 1;
            l.Node[0] = aquifer(ctx, node).drainTo;
            break;
        case kWetland:
            l.Count = 1;
            l.Node[0] = wetland(ctx, node).drainTo;
            break;
        case kIndustry:
            l.Count = 1;
            l.Node[0] = industry(ctx, node).downstreamNode;
            break;
        case kTreatment:
            l.Count = 2;
            // A treatment plant's two slots hold its bypass and overflow targets, in that order.
            // Both count as downstream links, so either one can hold back the node it points to in
            // the drainage sequence.
            l.Node[0] = plant(ctx, node).bypassNode;
            l.Node[1] = plant(ctx, node).overflowNode;
            break;
        default:
            break;
    }
    return l;
}

// Collects where a node's observed series is and what it measures. HasPath says that the kind has
// a field for such a file, not that the field is filled, so an empty Path with HasPath true is
// possible and has to be handled by the caller.
ObservedData ObservedDataOf(const RunContext& ctx, std::int32_t node) {
    ObservedData o;
    switch (kindOf(ctx, node)) {
        case kCatchment:
            o.HasPath = true;
            o.Path = catchment(ctx, node).calibrationFile;
            o.Kind = catchment(ctx, node).ObservedDataKind;
            break;
        case kStore:
            o.HasPath = true;
            o.Path = store(ctx, node).observedFile;
            o.Kind = store(ctx, node).observedKind;
            break;
        case kJunction:
            o.HasPath = true;
            o.Path = junction(ctx, node).calibrationFile;
            o.Kind = junction(ctx, node).ObservedDataKind;
            break;
        case kDiversion:
            o.HasPath = true;
            o.Path = diversion(ctx, node).calibrationFile;
            o.Kind = diversion(ctx, node).ObservedDataKind;
            break;
        case kAquifer:
            o.HasPath = true;
            o.Path = aquifer(ctx, node).calibrationFile;
            o.Kind = aquifer(ctx, node).ObservedDataKind;
            break;
        case kWetland:
            o.HasPath = true;
            o.Path = wetland(ctx, node).calibrationFile;
            o.Kind = wetland(ctx, node).observedKind;
            break;
        case kIndustry:
            o.HasPath = true;
            o.Path = industry(ctx, node).calibrationFile;
            o.Kind = industry(ctx, node).ObservedDataKind;
            break;
        // A treatment plant has no observed-data file: a calibration series on it is removed.
        case kTreatment: o.Kind = plant(ctx, node).observedKind; break;
        default:
            break;
    }
    return o;
}

// Hands the record to its kind's own day roll-up. The eight kinds that CreateNode can build are
// all covered, so only a node number out of range or an unavailable kind reaches the default.
void RollUpNodeDay(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kCatchment: RollUpCatchmentDay(catchment(ctx, node)); break;
        case kJunction: RollUpJunctionDay(junction(ctx, node)); break;
        case kDiversion: RollUpDiversionDay(diversion(ctx, node)); break;
        case kStore: RollUpStorageDay(store(ctx, node)); break;
        case kAquifer: RollUpAquiferDay(aquifer(ctx, node)); break;
        case kWetland: RollUpWetlandDay(wetland(ctx, node)); break;
        case kIndustry: RollUpIndustryDay(industry(ctx, node)); break;
        case kTreatment: RollUpTreatmentDay(plant(ctx, node)); break;
        default: break;
    }
}

// The unnamed integer is accepted but not used, so its value has no effect on the totals. The two
// flags are passed on unchanged, which leaves it to each kind's function to decide what to close
// or reset.
void RollNodePeriodTotals(RunContext& ctx, std::int32_t node, bool annualDue, std::int32_t, bool warmUpOver) {
    switch (kindOf(ctx, node)) {
        case kCatchment: RollCatchmentPeriodTotals(catchment(ctx, node), annualDue, warmUpOver); break;
        case kJunction: RollJunctionPeriodTotals(junction(ctx, node), annualDue, warmUpOver); break;
        case kDiversion: RollDiversionPeriodTotals(diversion(ctx, node), annualDue, warmUpOver); break;
        case kStore: RollStoragePeriodTotals(store(ctx, node), annualDue, warmUpOver); break;
        case kAquifer: RollAquiferPeriodTotals(aquifer(ctx, node), annualDue, warmUpOver); break;
        case kWetland: RollWetlandPeriodTotals(wetland(ctx, node), annualDue, warmUpOver); break;
        case kIndustry: RollIndustryPeriodTotals(industry(ctx, node), annualDue, warmUpOver); break;
        case kTreatment: RollTreatmentPeriodTotals(plant(ctx, node), annualDue, warmUpOver); break;
        default: break;
    }
}

// Stores the water held at the moment of the call as the starting volume, so the time of the call
// fixes what later amounts can be compared with. A further call replaces the earlier value.
// Industries have no case and are left untouched.
void SetNodeWarmUpVolume(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            c.warmUpVolume = CatchmentWarmUpVolume(c);
            break;
        }
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            // A junction keeps this volume in initialGroundStore, so whatever that field held
            // before is overwritten here.
            j.initialGroundStore = JunctionWarmUpVolume(j);
            break;
        }
        case kDiversion: {
            DiversionNode& d = diversion(ctx, node);
            d.warmUpVolume = DiversionWarmUpVolume(d);
            break;
        }
        case kStore: {
            StorageNode& st = store(ctx, node);
            st.warmUpVolume = StorageWarmUpVolume(st);
            break;
        }
        case kAquifer: {
            AquiferNode& a = aquifer(ctx, node);
            // An aquifer has no separate warm-up field either: initialVolume is replaced by the
            // volume worked out now.
            a.initialVolume = AquiferWarmUpVolume(a);
            break;
        }
        case kWetland: {
            WetlandNode& w = wetland(ctx, node);
            w.warmUpVolume = WetlandWarmUpVolume(w);
            break;
        }
        case kTreatment: {
            TreatmentNode& t = plant(ctx, node);
            // The plant's stored volume is a plain field, so it is copied directly and no kind
            // function is called.
            t.storedAtStart = t.storedVolume;
            break;
        }
        default: break;
    }
}

// Advances a node's own processes by sub-step s; moving water between nodes is left to ReleaseNode
// and ReceiveNode. Diversions have no case, so stepping one changes nothing and its water is
// handled only by those two. Stations are looked up by the index in the record, so
// ShiftClimateStationIndex must already have been applied where grid cells come before the station
// files.
void StepNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            StepCatchmentNode(c, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(c.climateStation),
                              ctx.Stations.EvapAt(c.evapStation), ctx.Settings.SubSteps, ctx.Day.MonthFlag);
            break;
        }
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            StepJunctionNode(j, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(j.climateStation),
                             ctx.Stations.EvapAt(j.evapStation));
            break;
        }
        case kStore: {
            StorageNode& st = store(ctx, node);
            StepStorageNode(st, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(st.rainStation),
                            ctx.Stations.EvapAt(st.evapStation));
            break;
        }
        case kAquifer: StepAquiferNode(aquifer(ctx, node), ctx.Day.RecordMonth, s); break;
        case kWetland: {
            WetlandNode& w = wetland(ctx, node);
            StepWetlandNode(w, s, ctx.Day.RecordMonth, ctx.Stations.ClimateAt(w.rainStation),
                            ctx.Stations.EvapAt(w.evapStation), ctx.Settings.SubSteps);
            break;
        }
        case kIndustry: {
            IndustryNode& in = industry(ctx, node);
            StepIndustryNode(in, s, ctx.Stations.ClimateAt(in.climateStation));
            break;
        }
        case kTreatment: StepTreatmentNode(plant(ctx, node), s); break;
        default: break;
    }
}

// Sets the values gathered from upstream back to zero so that a new round does not add to the last
// one. Which fields are cleared depends on the kind: stores and aquifers lose their step inflow,
// the others only area or rain. Called after water has been delivered to a store or aquifer, it
// would wipe out that delivery.
void ClearNodeNetwork(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kCatchment: catchment(ctx, node).contributingArea = 0.0f; break;
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            j.contributingArea = 0.0f;
            j.contributingRain = 0.0f;
            break;
        }
        case kDiversion: {
            DiversionNode& d = diversion(ctx, node);
            d.contributingArea = 0.0f;
            d.contributingRain = 0.0f;
            break;
        }
        case kStore: {
            StorageNode& st = store(ctx, node);
            // Volume, salinity and quality are cleared together, so that no salinity or quality is
            // left behind describing water that is no longer counted.
            st.stepInflow = 0.0f;
            st.stepInflowSalinity = 0.0f;
            st.stepInflowQuality = 0.0f;
            break;
        }
        case kAquifer: {
            AquiferNode& a = aquifer(ctx, node);
            a.inflow = 0.0f;
            a.inflowSalinity = 0.0f;
            a.inflowQuality = 0.0f;
            break;
        }
        case kWetland: {
            // Only the network values: drainage gathered, or water a supply draw spilled,
            // waits in the sub-step inflow for the wetland's own release.
            WetlandNode& w = wetland(ctx, node);
            w.stepUpstreamArea = 0.0f;
            w.stepUpstreamRain = 0.0f;
            break;
        }
        case kIndustry: {
            IndustryNode& in = industry(ctx, node);
            in.carriedArea = 0.0f;
            in.carriedRain = 0.0f;
            break;
        }
        case kTreatment: {
            TreatmentNode& t = plant(ctx, node);
            t.carriedArea = 0.0f;
            t.carriedRain = 0.0f;
            break;
        }
        default: break;
    }
}

// Passes the node's record and ctx.Outflow to the kind's release function. ctx.Outflow is one
// object shared by the whole run, not one per node, so the order of calls decides whose water a
// receiver sees: the receivers of a node belong after its release and before the release of
// another node.
void ReleaseNode(RunContext& ctx, std::int32_t node, std::int32_t s) {
    switch (kindOf(ctx, node)) {
        case kStore:
            ReleaseStorageOutflow(store(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.RecordMonth, ctx.Day.BadQualityDay,
                                  ctx.Outflow);
            break;
        case kCatchment:
            ReleaseCatchmentOutflow(catchment(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay,
                                    ctx.Outflow);
            break;
        case kJunction:
            ReleaseJunctionOutflow(junction(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        case kDiversion:
            ReleaseDiversionOutflow(diversion(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.RecordMonth,
                                    ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        case kAquifer: ReleaseAquiferOutflow(aquifer(ctx, node), s, ctx.Day.BadQualityDay, ctx.Outflow); break;
        case kWetland:
            ReleaseWetlandOutflow(wetland(ctx, node), s, ctx.Settings.SubSteps, ctx.Day.BadQualityDay, ctx.Outflow);
            break;
        case kIndustry: ReleaseIndustryOutflow(industry(ctx, node), s, ctx.Day.BadQualityDay, ctx.Outflow); break;
        case kTreatment: ReleaseTreatmentOutflow(plant(ctx, node), s, ctx.Day.BadQualityDay, ctx.Outflow); break;
        default: break;
    }
}

// Lets a node take water from ctx.Outflow, with slot passed on unchanged to the kind's function. A
// link that leads nowhere needs no test here: kindOf gives -1 for a number such as 9999 in a small
// run, and the default then leaves both the nodes and the outflow alone.
void ReceiveNode(RunContext& ctx, std::int32_t node, std::int32_t s, std::int32_t slot) {
    switch (kindOf(ctx, node)) {
        case kCatchment:
            ReceiveCatchmentInflow(catchment(ctx, node), s, ctx.Settings.SubSteps, slot, ctx.Outflow);
            break;
        case kJunction: ReceiveJunctionInflow(junction(ctx, node), s, slot, ctx.Outflow); break;
        case kDiversion: ReceiveDiversionInflow(diversion(ctx, node), s, slot, ctx.Outflow); break;
        case kStore: ReceiveStorageInflow(store(ctx, node), s, slot, ctx.Outflow); break;
        case kAquifer: ReceiveAquiferInflow(aquifer(ctx, node), s, slot, ctx.Outflow); break;
        case kWetland: ReceiveWetlandInflow(wetland(ctx, node), s, slot, ctx.Outflow); break;
        case kIndustry: ReceiveIndustryInflow(industry(ctx, node), s, slot, ctx.Outflow); break;
        case kTreatment: ReceiveTreatmentInflow(plant(ctx, node), s, slot, ctx.Outflow); break;
        default: break;
    }
}

// Moves a station index past the grid cells, which come first in the shared numbering. With 500
// cells, station 3 becomes 503. The shift is added to the stored index, so it must be applied once
// per node: a second call would give 1003. Evaporation station indexes are not shifted. Aquifers
// and treatment plants have no case, and StepNode gives them no station.
void ShiftClimateStationIndex(RunContext& ctx, std::int32_t node, std::int32_t gridCellCount) {
    switch (kindOf(ctx, node)) {
        case kCatchment: {
            CatchmentNode& c = catchment(ctx, node);
            // A catchment's rain may come from a grid cell, whose index is already right, so only
            // station rainfall is shifted. An index of 0 stays 0; adding the cell count would turn
            // it into the number of the last grid cell.
            if (c.stationRainfall && c.climateStation != 0) c.climateStation += gridCellCount;
            break;
        }
        case kJunction: {
            JunctionNode& j = junction(ctx, node);
            if (j.stationRainfall && j.climateStation != 0) j.climateStation += gridCellCount;
            break;
        }
        case kDiversion: {
            // A diversion's rain file is always a station file, never a grid cell.
            DiversionNode& d = diversion(ctx, node);
            if (d.climateStation != 0) d.climateStation += gridCellCount;
            break;
        }
        case kStore: {
            // A store's rain file is always a station file, never a grid cell.
            StorageNode& st = store(ctx, node);
            if (st.rainStation != 0) st.rainStation += gridCellCount;
            break;
        }
        case kWetland: {
            // A wetland's rain file is always a station file, never a grid cell.
            WetlandNode& w = wetland(ctx, node);
            if (w.stationRain && w.rainStation != 0) w.rainStation += gridCellCount;
            break;
        }
        case kIndustry: {
            // An industry's rain file is always a station file, never a grid cell.
            IndustryNode& in = industry(ctx, node);
            if (in.climateStation != 0) in.climateStation += gridCellCount;
            break;
        }
        default: break;
    }
}

// Picks the modelled figure to set beside an observed one. The codes used are 1 for flow, 2 for
// volume held, 4 for salinity and 6 for energy. A code that the kind does not support gives 0,
// which the caller cannot tell from a true zero. Volumes and a store's salinity are read as they
// stand at the call, while the Day members belong to the day's totals, so the time of the call
// matters.
float CalibrationModelValue(const RunContext& ctx, std::int32_t node, std::int32_t observedDataKind) {
    switch (kindOf(ctx, node)) {
        // A catchment compares only a flow: the day's quick flow released downstream.
        case kCatchment: return observedDataKind == 1 ? catchment(ctx, node).quickFlowOut.Day : 0.0f;
        // A diversion compares only a flow: the day's water passed on downstream.
        case kDiversion: return observedDataKind == 1 ? diversion(ctx, node).passedOn.Day : 0.0f;
        // A store compares its outflow, its volume held or its stored salinity.
        case kStore: {
            const StorageNode& st = store(ctx, node);
            switch (observedDataKind) {
                case 1: return st.outflow.Day;
                case 2: return st.volume;
                case 4: return st.salinity;
                default: return 0.0f;
            }
        }
        // An aquifer compares its release (flow), its volume held or the salinity of the
        // water it gave.
        case kAquifer: {
            const AquiferNode& a = aquifer(ctx, node);
            switch (observedDataKind) {
                case 1: return a.release.Day;
                case 2: return a.volume;
                case 4: return a.supplyGivenSalinity.Day;
                default: return 0.0f;
            }
        }
        // A wetland compares its release (flow), its volume held or, for salinity, the
        // initial salinity of its node file, which no step changes.
        case kWetland: {
            const WetlandNode& w = wetland(ctx, node);
            switch (observedDataKind) {
                case 1: return w.outflow.Day;
                case 2: return w.volume;
                case 4: return w.initialSalinity;
                default: return 0.0f;
            }
        }
        // An industry compares its effluent released (flow) or the energy it drew.
        case kIndustry: {
            const IndustryNode& in = industry(ctx, node);
            switch (observedDataKind) {
                case 1: return in.drainOut.Day;
                case 6: return in.energy.Day;
                default: return 0.0f;
            }
        }
        // Routing junctions keep observed data but give no modelled value to compare.
        default: return 0.0f;
    }
}

// Resets the amounts counted within one sub-step. It has to run before supplies of the new
// sub-step are drawn, because a later call would erase what had already been counted. Kinds
// without a case, treatment plants among them, keep their values.
void ClearNodeSuppliedThisStep(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kStore: store(ctx, node).suppliedThisStep = 0.0f; break;
        case kAquifer: aquifer(ctx, node).extractionThisStep = 0.0f; break;
        case kWetland: wetland(ctx, node).suppliedToday = 0.0f; break;
        // No power node takes the industry's energy yet: it starts every sub-step at 0.
        case kIndustry: industry(ctx, node).stepEnergy = 0.0f; break;
        default: break;
    }
}

// Works out pumping or process energy only for records whose power flag is set; for the rest the
// energy fields are not touched here. Industries have no case, as their step energy is handled
// apart from this function.
void SetNodeStepEnergy(RunContext& ctx, std::int32_t node, std::int32_t subStep) {
    switch (kindOf(ctx, node)) {
        case kStore: {
            StorageNode& st = store(ctx, node);
            if (st.hasPowerLink) SetStorageStepEnergy(st, ctx.Settings.SubSteps, ctx.Day.RecordMonth, subStep);
            break;
        }
        case kAquifer: {
            AquiferNode& a = aquifer(ctx, node);
            if (a.powered) SetAquiferStepEnergy(a, ctx.Settings.SubSteps, ctx.Day.RecordMonth, subStep);
            break;
        }
        case kWetland: {
            WetlandNode& w = wetland(ctx, node);
            if (w.hasPowerNode) SetWetlandStepEnergy(w, ctx.Settings.SubSteps, ctx.Day.RecordMonth, subStep);
            break;
        }
        case kTreatment: {
            TreatmentNode& t = plant(ctx, node);
            // The argument order differs from the three calls above: the sub-step number comes
            // first, then the number of sub-steps and the month. As these are plain numbers, the
            // compiler is unlikely to catch a swap.
            if (t.hasPowerNode) TreatmentStepEnergy(t, subStep, ctx.Settings.SubSteps, ctx.Day.RecordMonth);
            break;
        }
        default: break;
    }
}

// Has each kind that can ask for water work out its request. Most need only the sub-step count and
// month, but an industry also needs the day's rain and evaporation, which are looked up here
// because its function receives no station list.
void RequestNodeSupply(RunContext& ctx, std::int32_t node, std::int32_t subStep) {
    switch (kindOf(ctx, node)) {
        case kStore: RequestStorageSupply(store(ctx, node), ctx.Settings.SubSteps, ctx.Day.RecordMonth); break;
        case kAquifer: RequestAquiferSupply(aquifer(ctx, node), ctx.Settings.SubSteps, ctx.Day.RecordMonth); break;
        case kWetland: RequestWetlandSupply(wetland(ctx, node), ctx.Settings.SubSteps, ctx.Day.RecordMonth); break;
        case kIndustry: {
            IndustryNode& in = industry(ctx, node);
            const ClimateStation& station = ctx.Stations.ClimateAt(in.climateStation);
            // Keeps the table index m - 1 within 0..11: a month of 0 is read as 1 and one of 13 as
            // 12. Only the evaporation lookup uses the limited value; RequestIndustrySupply still
            // gets RecordMonth as it is.
            const std::int32_t m = std::clamp(ctx.Day.RecordMonth, 1, 12);
            // A daily figure from the climate station is preferred. Without one, the evaporation
            // station's monthly total is spread evenly over the month: a total of 155 and 31 days
            // give 5 a day.
            const float evaporation = station.HasEvap
                                          ? station.EvapDay
                                          : ctx.Stations.EvapAt(in.evapStation).MonthlyEvap[at(m - 1)] /
                                                kIndustryDaysOfMonth[at(m - 1)];
            RequestIndustrySupply(in, subStep, ctx.Settings.SubSteps, ctx.Day.RecordMonth, station, station.RainDay,
                                  evaporation);
            break;
        }
        case kTreatment: RequestTreatmentSupply(plant(ctx, node), ctx.Settings.SubSteps); break;
        default: break;
    }
}

// Brings the offers of the four source kinds into one form, so that a buyer can compare them
// without knowing the kind. Supplies is set to true for these kinds whatever the amount, so
// Available must be checked as well. Nothing is taken by this function; the water leaves through
// DebitSource.
SourceOffer OfferFromSource(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kStore: {
            const StorageOffer so = OfferFromStorage(store(ctx, node), ctx.Day.RecordMonth);
            // The offer is filled by position, so changing the order of the members of SourceOffer
            // would put values in the wrong fields here and in the treatment case.
            return SourceOffer{true, so.available, so.salinity, so.quality, so.price};
        }
        case kAquifer: {
            AquiferNode& a = aquifer(ctx, node);
            SourceOffer o;
            o.Supplies = true;
            o.Available = AquiferAvailable(a);
            o.Salinity = OfferedAquiferSalinity(a);
            o.Quality = a.waterQualityCode;
            // The base price is scaled by the factor for the month, with the month limited to
            // 1..12 to stay inside the table. A price of 2 and a factor of 1.5 give 3.
            o.Price = a.salePrice * a.salePriceFactors[at(std::clamp(ctx.Day.RecordMonth, 1, 12) - 1)];
            return o;
        }
        case kWetland: {
            const WetlandOffer w = OfferWetlandSupply(wetland(ctx, node), ctx.Settings.SubSteps, ctx.Day.RecordMonth);
            SourceOffer o;
            o.Supplies = true;
            o.Available = w.available;
            o.Salinity = w.salinity;
            o.Quality = w.quality;
            o.Price = w.price;
            return o;
        }
        case kTreatment: {
            const TreatmentOffer t = OfferTreatmentSupply(plant(ctx, node), ctx.Day.RecordMonth);
            return SourceOffer{true, t.available, t.salinity, t.quality, t.price};
        }
        // Industries end here too: they can draw water but do not offer any.
        default: return SourceOffer{};
    }
}

// The draw functions see one record and not the whole context, so they are also given the run's
// supply links and the node's own number to match against them.
void DrawNodeSupply(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kStore: DrawStorageSupply(store(ctx, node), ctx.SupplyLinks, node); break;
        case kAquifer: DrawAquiferSupply(aquifer(ctx, node), ctx.SupplyLinks, node); break;
        case kWetland: DrawWetlandSupply(wetland(ctx, node), ctx.SupplyLinks, node); break;
        case kIndustry: DrawIndustrySupply(industry(ctx, node), ctx.SupplyLinks, node); break;
        case kTreatment: DrawTreatmentSupply(plant(ctx, node), ctx.SupplyLinks, node); break;
        default: break;
    }
}

// Takes an agreed amount out of a source, and covers the same four kinds as OfferFromSource. The
// amount is not compared with the offer here, so the caller must keep within it. A debit on
// another kind is dropped without an error. The salinity argument reaches only stores and
// treatment plants.
void DebitSource(RunContext& ctx, std::int32_t node, float amount, float salinity) {
    switch (kindOf(ctx, node)) {
        case kStore: DebitStorage(store(ctx, node), amount, salinity, ctx.Day.RecordMonth); break;
        // The aquifer gives its newest water, whatever salinity it offered.
        case kAquifer: DebitAquiferSource(aquifer(ctx, node), amount, ctx.Day.RecordMonth); break;
        // The wetland gives its oldest water, whose salinity it offered.
        case kWetland: DebitWetlandSource(wetland(ctx, node), amount, ctx.Day.RecordMonth); break;
        case kTreatment: DebitTreatmentSource(plant(ctx, node), amount, salinity, ctx.Day.RecordMonth); break;
        default: break;
    }
}

// Only aquifers and wetlands have something to bring up to date at the end of a day. The wetland
// uses ctx.Day.RecordMonth as it is at the call, so the call belongs before the date moves on.
void RefreshNodeAtDayEnd(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kAquifer: RefreshAquiferAtDayEnd(aquifer(ctx, node)); break;
        case kWetland:
            RefreshWetlandOfferedSalinity(wetland(ctx, node), ctx.Settings.SubSteps, ctx.Day.RecordMonth);
            break;
        default: break;
    }
}

// Returns a pointer into the node's record so that the caller can change the count in place.
// Catchments, junctions, diversions and unknown nodes give nullptr, which must be tested for. The
// pointer should not be kept while nodes are still being created, since a growing table can move
// its records.
std::int32_t* SuppliedLinkCountOf(RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kStore: return &store(ctx, node).suppliedLinkCount;
        case kAquifer: return &aquifer(ctx, node).sourceCount;
        case kWetland: return &wetland(ctx, node).sourceCount;
        case kIndustry: return &industry(ctx, node).suppliedLinkCount;
        case kTreatment: return &plant(ctx, node).supplyLinkCount;
        default: return nullptr;
    }
}

// Gives the node's place in the order of supply. The 0 returned for kinds that take no part looks
// the same as a 0 stored in a record, so it cannot serve to tell the kinds apart.
std::int32_t SupplySequenceNumberOf(const RunContext& ctx, std::int32_t node) {
    switch (kindOf(ctx, node)) {
        case kStore: return store(ctx, node).supplyOrder;
        case kAquifer: return aquifer(ctx, node).supplyOrder;
        case kWetland: return wetland(ctx, node).supplySequence;
        case kIndustry: return industry(ctx, node).supplyOrder;
        case kTreatment: return plant(ctx, node).supplyOrder;
        default: return 0;
    }
}

}  // namespace hm::engine
