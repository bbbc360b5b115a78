// The catchment's phases: the daily roll-up, the step (rain and evaporation in, the
// rainfall-runoff model or inflow type, routing, salinity), the release to the downstream
// and second nodes, and the receive of upstream water.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "engine/models/catchment.h"
#include "engine/models/float_range.h"
#include "engine/models/step_clock.h"

namespace hm::engine {
namespace {

// Smallest quick flow mixed, routed salinity computed, base flow held for the day.
constexpr float kSmallFlow = 0.00001f;
// Smallest quick flow that carries a quality, smallest base flow handed on.
constexpr float kTinyFlow = 0.000001f;
// Smallest runoff volume routed, smallest text inflow that carries its salinity.
constexpr float kSmallVolume = 0.0001f;
// The two quick-flow constants kept beside the quick flow.
// The power law's cap when its c is below 1.
constexpr float kDefaultSalinityCap = 60000.0f;
// Least salinity of methods 3 and above.
constexpr float kSalinityFloor = 10.0f;
constexpr float kSecondsPerDay = 86400.0f;

// February has 28 days in every year.

constexpr std::int32_t kInflowConstantSalinity = 100;
constexpr std::int32_t kInflowSeriesSalinity = 101;
constexpr std::int32_t kInflowFlowSalinity = 103;
constexpr std::int32_t kInflowConstant = 104;

bool isInflowType(std::int32_t type) {
    return type == kInflowConstantSalinity || type == kInflowSeriesSalinity || type == kInflowFlowSalinity ||
           type == kInflowConstant;
}

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// The evaporation station's share of its month's total, for days of `parts` steps.
float monthlyEvaporation(const CatchmentNode& node, const EvapStation& evap, std::int32_t month,
                         std::int32_t parts) {
    if (month < 1 || month > 12) return 0.0f;
    const float days = kDaysOfMonth[at(month - 1)];
    return node.evapMultiplier * evap.MonthlyEvap[at(month - 1)] / (days * static_cast<float>(parts));
}

// Flow-salinity relation of the node's salinity method for a flow q (mm a day over the
// area, or the inflow's depth). forInflow: the inflow type 103, whose other methods give
// c but at least 10.
[[gnu::noinline]] float relationSalinity(CatchmentNode& node, float q, bool forInflow) {
    const float a = node.salinityA, b = node.salinityB, c = node.salinityC;
    switch (node.salinityMethod) {
        case 2: {
            const float c1 = c > 0.0f ? c : 1.0f;
            const float d = q + c1;
            return d > 0.0f ? (a * c1 + b * q) / d : 0.0f;
        }
        case 1: {
            float p = 0.0f;
            if (q > kSmallFlow)
                p = NarrowToFloat(std::pow(10.0, static_cast<double>(a) +
                                               static_cast<double>(b) * std::log10(static_cast<double>(q))));
            const float s = std::min(p, c);
            // A cap below 1 serves this first use and is then replaced for later ones.
            if (c < 1.0f) node.salinityC = kDefaultSalinityCap;
            return s;
        }
        default:
            if (!forInflow && node.salinityMethod <= 0) return node.constantSalinity;
            return std::max(c, kSalinityFloor);
    }
}

// The same, with the constant salinity of a runoff (method 0 and below, the usual one)
// taken without the call.
float runoffSalinity(CatchmentNode& node, float q, bool forInflow) {
    if (!forInflow && node.salinityMethod <= 0) return node.constantSalinity;
    return relationSalinity(node, q, forInflow);
}

// The call of each model: the node, the sub-step k of the day, the call's rain R and
// evaporation E (mm), and the model's calls a day (ModelCallsPerDay): once a day on the day's
// rain and evaporation, or at every sub-step on the step's.
// Each model's stores: the soil store S, the groundwater store G and its own (AWBM's surface
// stores by their area shares, as its soil store reports them; the daily SDI's soil its field
// capacity less its deficit; the urban surfaces' initial losses hold no water that runs off).
constexpr RunoffModel kRunoffModels[] = {
    {1, "HM-1", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return Hm1Runoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.hm1.canopyStore) + n.hm1.interceptionStore + n.soilStore + n.groundStore +
                n.hm1.routingStore;
     }},
    {2, "SimHyd", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return SimhydRunoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.simhyd.interceptionStore) + n.soilStore + n.groundStore;
     }},
    {3, "AWBM", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return AwbmRunoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.awbm.canopyStore) + n.soilStoreReport + n.awbm.routingStore + n.groundStore;
     }},
    {4, "Hydlog", [](CatchmentNode& n, std::int32_t, float R, float E, std::int32_t c) { return HydlogRunoff(n, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.hydlog.interceptionStore) + n.hydlog.depressionStore + n.soilStore + n.groundStore;
     }},
    {5, "SFB", [](CatchmentNode& n, std::int32_t, float R, float E, std::int32_t c) { return SfbRunoff(n, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) { return static_cast<double>(n.sfb.surfaceStore) + n.groundStore; }},
    {6, "SDI",
     [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) {
         return c > 1 ? SdiRunoffSubDaily(n, k, R, E, c) : SdiRunoff(n, R, E);
     },
     [](const CatchmentNode& n, std::int32_t c) {
         return static_cast<double>(c > 1 ? n.soilStore : n.parameters[0] - n.soilStore) + n.groundStore;
     }},
    {7, "V-arid", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return VarneRunoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) { return static_cast<double>(n.varne.wholeStore) + n.groundStore; }},
    {8, "HMfile", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return HmFileRunoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.hmfile.interceptionStore) + n.soilStore + n.groundStore + n.hmfile.groundStore2;
     }},
    {9, "Sacramento",
     [](CatchmentNode& n, std::int32_t, float R, float E, std::int32_t c) { return SacramentoRunoff(n, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) { return SacramentoStores(n); }},
    {10, "HMln", [](CatchmentNode& n, std::int32_t k, float R, float E, std::int32_t c) { return HmLnRunoff(n, k, R, E, c); },
     [](const CatchmentNode& n, std::int32_t) {
         return static_cast<double>(n.hmln.interceptionStore) + n.soilStore + n.groundStore + n.hmln.groundStore2;
     }},
    {99, "urban surfaces",
     [](CatchmentNode& n, std::int32_t k, float R, float, std::int32_t) { return UrbanSurfaceRunoff(n, k, R); },
     [](const CatchmentNode&, std::int32_t) { return 0.0; }},
};

// Runs the node's rainfall-runoff model, `calls` times a day; returns false for inflow types
// and unknown types.
bool runModel(CatchmentNode& node, std::int32_t k, float R, float E, std::int32_t calls) {
    for (const RunoffModel& model : kRunoffModels)
        if (model.Code == node.RunoffModelType) {
            node.runoffDepth = model.Run(node, k, R, E, calls);
            return true;
        }
    return false;
}

// The parts of a day that the flow H of one sub-step stands for, for the flow-salinity
// relation (mm a day over the area): routed, H is the outflow of the sub-step's own time (its
// routing calls' outflow handed over to its time, RoutingHandOverOfStep), one of `steps`
// parts of the day; unrouted, it is the runoff of one step, `steps` steps making a day.
[[gnu::always_inline]] inline float dayParts(std::int32_t steps) { return static_cast<float>(std::max(steps, 1)); }

// The runoff `inflow` through the node's routing in sub-step k of `steps`: the power laws
// and the table make the routing calls of the hours the sub-step covers and hand on the
// outflow of its time; unrouted runoff leaves in equal shares over the `stepsLeft` sub-steps
// of the day still to come (1: whole).
[[gnu::always_inline]] inline float routeRunoff(CatchmentNode& node, float inflow, std::int32_t k, std::int32_t steps,
                                               std::int32_t stepsLeft = 1) {
    // At 24 sub-steps every sub-step is one whole hour's call.
    const bool hour = steps == kHoursPerDay;
    switch (node.routingMethod) {
        case kCatchmentImplicitRouting:
            if (hour)
                return RouteImplicitStorageHour(inflow, node.routing, node.lag, node.routingP1, node.routingP2,
                                                node.routingP3);
            return RouteImplicitStorage(inflow, node.routing, node.lag, node.routingP1, node.routingP2, node.routingP3,
                                        RoutingCallsOfStep(k, steps), RoutingHandOverOfStep(k, steps));
        case kCatchmentExplicitRouting:
            if (hour)
                return RouteExplicitStorageHour(inflow, node.routing, node.lag, node.routingP1, node.routingP2,
                                                node.routingP3);
            return RouteExplicitStorage(inflow, node.routing, node.lag, node.routingP1, node.routingP2, node.routingP3,
                                        RoutingCallsOfStep(k, steps), RoutingHandOverOfStep(k, steps));
        case kCatchmentTableRouting:
            return RouteTableStorage(inflow, node.routing, node.lag, node.feva.rowCount, node.feva.releaseFlow,
                                     node.feva.volume, RoutingCallsOfStep(k, steps), RoutingHandOverOfStep(k, steps));
        default: return RouteLagOnly(inflow, node.routing, node.lag, stepsLeft);
    }
}

// The depth the flow-salinity relation of a text inflow takes for its flow V: the flow over
// a hundredth of its area in hectares.
float inflowDepth(const CatchmentNode& node, float V) {
    const float hectares = node.area / 10000.0f;
    return hectares > 0.0f ? V / (hectares * 100.0f) : 0.0f;
}

// Inflow types in a run of one step a day, at the day's first sub-step: the day's flow V.
void startDayInflow(CatchmentNode& node, const ClimateStation& climate, float V) {
    switch (node.RunoffModelType) {
        case kInflowConstantSalinity:
            node.runoffVolume = V;
            node.inflowSalinity = V > kSmallVolume ? node.constantSalinity : 0.0f;
            node.totalOutflow.Day += V;
            break;
        case kInflowSeriesSalinity:
            node.runoffVolume = V;
            node.inflowSalinity = climate.CloudSteps[0];
            node.totalOutflow.Day += V;
            break;
        case kInflowFlowSalinity:
            node.runoffVolume = V;
            node.runoffDepth = inflowDepth(node, V);
            node.inflowSalinity = runoffSalinity(node, node.runoffDepth, true);
            node.totalOutflow.Day += V;
            break;
        case kInflowConstant:
            node.runoffVolume = node.constantInflow;
            node.inflowSalinity = node.constantInflow > kSmallVolume ? node.baseflowSalinity : 0.0f;
            node.totalOutflow.Day += node.constantInflow;
            break;
        default: break;
    }
}

// The salinity a series inflow reads from its station's cloud column for the sub-step: a
// concentration, never shared over the day. A daily station gives its day's value (its
// slots hold shares of it); a station of several records a day the mean of the records in
// the hours the sub-step covers.
float seriesSalinity(const ClimateStation& climate, std::int32_t dataSteps, const StepClock& clock) {
    if (climate.FileSteps <= 1) return climate.CloudDay;
    const std::int32_t n = std::clamp(dataSteps > 0 ? dataSteps : clock.SubSteps, 1, kHoursPerDay);
    const StepHours h = HoursOfStep(clock);
    float sum = 0.0f;
    for (std::int32_t i = 0; i < h.Count; ++i) sum += climate.CloudSteps[SlotOfHour(h.First + i, n)];
    return h.Count > 0 ? sum / static_cast<float>(h.Count) : 0.0f;
}

// Inflow types in a run of several steps a day: the step's flow V, undivided; a constant
// inflow's day in N equal shares.
void stepInflow(CatchmentNode& node, const ClimateStation& climate, const StepClock& clock, float V) {
    const std::int32_t N = std::max(clock.SubSteps, 1);
    switch (node.RunoffModelType) {
        case kInflowConstantSalinity:
            node.quickFlow = V;
            node.quickFlowSalinity = node.constantSalinity;
            node.totalOutflow.Day += V;
            break;
        case kInflowSeriesSalinity:
            node.quickFlow = V;
            node.quickFlowSalinity = seriesSalinity(climate, node.stepsPerDay, clock);
            node.totalOutflow.Day += V;
            break;
        case kInflowFlowSalinity:
            node.quickFlow = V;
            node.runoffDepth = inflowDepth(node, V);
            node.quickFlowSalinity = runoffSalinity(node, node.runoffDepth, true);
            node.totalOutflow.Day += V;
            break;
        case kInflowConstant: {
            // A flow per day, in equal shares over the day's sub-steps.
            const float share = node.constantInflow / static_cast<float>(std::max(N, 1));
            node.quickFlow = share;
            node.quickFlowSalinity = node.constantInflow > kSmallVolume ? node.baseflowSalinity : 0.0f;
            node.totalOutflow.Day += share;
            break;
        }
        default: break;
    }
}

// A model's runoff in a run of one step a day, at every sub-step: routed, with the day's
// base flow handed on in equal shares.
void routeDayRunoff(CatchmentNode& node, std::int32_t k, std::int32_t N, float R, bool monthIncluded) {
    const float D = node.runoffDepth;
    if (k == 0) {
        node.runoffDepthTotal.Day += D;
        if (monthIncluded) node.ownRain = R * node.area;
    }
    const float V = D * node.area / 1000.0f;
    node.runoffVolume = V;
    // The whole day's runoff enters the routing at the first sub-step.
    const float inflow = (k == 0 && V > kSmallVolume) ? V : 0.0f;
    // Unrouted, the day's runoff leaves in equal shares over the day's sub-steps, as a
    // once-a-day model's day's outflow does.
    const float H = routeRunoff(node, inflow, k, N, N - k);
    if (k == 0) node.baseflowDayVolume = node.baseflowVolume > kSmallFlow ? node.baseflowVolume : 0.0f;

    // Unrouted, H is one of the day's N equal shares.
    const float q = node.area > 0.0f ? H * dayParts(N) * 1000.0f / node.area : 0.0f;
    const float s = q > kSmallFlow ? runoffSalinity(node, q, false) : 0.0f;
    const float sb = node.baseflowSalinity;
    const float b0 = node.baseflowVolume;
    node.totalFlow = H + b0;
    node.totalFlowSalinity = (H + b0 > 0.0f) ? (s * H + b0 * sb) / (H + b0) : 0.0f;

    const float share = node.baseflowDayVolume / static_cast<float>(N);
    const float X = node.totalOutflow.Day;
    const float mixed = H + X + share;
    // With nothing out so far and nothing now, the day's salinity stays as it is.
    if (mixed > 0.0f)
        node.totalOutflowSalinity.Day = (s * H + X * node.totalOutflowSalinity.Day + sb * share) / mixed;
    node.totalOutflow.Day += H + share;
    node.routingKept.Day += inflow - H;
    node.baseflowOut.Day += share;

    node.quickFlow = H;
    node.baseflowVolume = share;
    node.quickFlowSalinity = s;
    node.baseflowSalinityStep = sb;
}

// Models that set their own quick flow in a run of several steps a day: SDI, HMfile,
// Sacramento and HMln. The others leave their step's runoff to the routing.
bool setsOwnQuickFlow(std::int32_t type) { return type == 6 || type == 8 || type == 9 || type == 10; }

// The step's water in the runoff made (result item 8), in a run of several steps a day:
// `made`, what the model made into quick flow in this step (its own quick flow, or what
// entered the routing), and the base flow it handed on. The salinities mix what leaves.
void countStepRunoff(CatchmentNode& node, float made) {
    const float quick = node.quickFlow;
    const float base = node.baseflowVolume;
    const float s = node.quickFlowSalinity;
    const float X = node.totalOutflow.Day;
    const float mixed = quick + base + X;
    if (mixed > 0.0f)
        node.totalOutflowSalinity.Day =
            (s * quick + node.baseflowSalinityStep * base + X * node.totalOutflowSalinity.Day) / mixed;
    node.totalOutflow.Day += made + base;
    node.baseflowOut.Day += base;
    node.totalFlow = made + base;
    node.totalFlowSalinity = quick + base > 0.0f ? (s * quick + node.baseflowSalinityStep * base) / (quick + base) : 0.0f;
}

// A model that sets no quick flow of its own, in a run of several steps a day: the step's
// runoff is routed as a day's runoff is in a run of one step a day (it enters the routing,
// or passes the lag line of a node without routing, when above the smallest volume routed),
// and what leaves is the step's quick flow. The runoff made counts what entered, so that
// what the node hands on over a run is its runoff made less what its routing gained.
void routeStepRunoff(CatchmentNode& node, const StepClock& clock) {
    const std::int32_t steps = std::max(clock.SubSteps, 1);
    const float V = node.runoffDepth * node.area / 1000.0f;
    node.runoffVolume = V;
    const float inflow = V > kSmallVolume ? V : 0.0f;
    const float H = routeRunoff(node, inflow, clock.SubStep, steps);
    const float q = node.area > 0.0f ? H * dayParts(steps) * 1000.0f / node.area : 0.0f;
    node.quickFlow = H;
    node.quickFlowSalinity = q > kSmallFlow ? runoffSalinity(node, q, false) : 0.0f;
    countStepRunoff(node, inflow);
}

void settleQuality(CatchmentNode& node) {
    node.quality = node.quickFlow > kTinyFlow ? node.qualityCode : 0.0f;
}

// Mixing of a period's mean with the day's, weighted by the period's and the day's amount.
float mixed(float periodAmount, float periodValue, float dayAmount, float dayValue) {
    return (periodAmount * periodValue + dayAmount * dayValue) / (periodAmount + dayAmount);
}

// The day's amount into the month and year.
void addDayToPeriods(PeriodTotal& t) {
    t.AddToPeriods(t.Day);
}

// The day and its last sub-step start afresh.
void clearDay(PeriodTotal& t) {
    t.Day = 0.0f;
    t.Step = 0.0f;
}

// One step a day, at the day's first sub-step: the day's rain and evaporation, then the
// model (or a text inflow's day). Out of line, so that the day's other sub-steps run a
// small function.
[[gnu::noinline]] void startDay(CatchmentNode& node, const StepClock& clock, const ClimateStation& climate,
                                const EvapStation& evap, bool inflowType) {
    const std::int32_t n = climate.FileSteps;
    const std::int32_t month = clock.Month;
    float R = 0.0f;
    float E = 0.0f;
    const std::int32_t records = std::min(n, kHoursPerDay);
    if (n == 1) {
        R = node.rainMultiplier * climate.RainDay;
        E = climate.HasEvap ? node.evapMultiplier * climate.EvapSteps[0] : monthlyEvaporation(node, evap, month, 1);
    } else if (n >= 2) {
        float sum = 0.0f;
        for (std::int32_t r = 0; r < records; ++r) sum += climate.RainSteps[at(r)];
        R = node.rainMultiplier * sum;
        if (climate.HasEvap) {
            for (std::int32_t r = 0; r < records; ++r) E += node.evapMultiplier * climate.EvapSteps[at(r)];
        } else {
            E = monthlyEvaporation(node, evap, month, 1);
        }
    }
    // A text inflow's station holds its flow where a rain station holds rain: the
    // inflow has no rain of its own.
    if (!inflowType) node.rain.Day += R;
    node.evaporation.Day += E;
    node.stepRain = R;
    node.stepEvaporation = E;
    if (inflowType)
        startDayInflow(node, climate, R);
    else
        runModel(node, clock.SubStep, R, E, ModelCallsPerDay(node.stepsPerDay, std::max(clock.SubSteps, 1)));
}

// Several steps a day, at a sub-step of the day: the step's rain and evaporation, the
// model and the routing of its runoff (or a text inflow's step).
[[gnu::noinline]] void stepSeveralRecords(CatchmentNode& node, const StepClock& clock, const ClimateStation& climate,
                                          const EvapStation& evap, bool inflowType) {
    const std::int32_t k = clock.SubStep;
    const std::int32_t month = clock.Month;
    const std::int32_t N = std::max(clock.SubSteps, 1);
    const bool monthIncluded = clock.MonthIncluded;
    const std::int32_t S = node.stepsPerDay;
    // Several steps a day: the daily reading holds every station's day in the run's S
    // records, and each sub-step takes what falls in the hours it covers, so that the N
    // sub-steps of a day take the day's rain and evaporation whole whatever N is.
    const float R = node.rainMultiplier * SlotsOverStep(climate.RainSteps, S, clock);
    const float E = climate.HasEvap ? node.evapMultiplier * SlotsOverStep(climate.EvapSteps, S, clock)
                                    : monthlyEvaporation(node, evap, month, N);
    if (!inflowType) {
        if (monthIncluded) node.ownRain = R * node.area;
        node.rain.Day += R;
    }
    node.evaporation.Day += E;
    node.stepRain = R;
    node.stepEvaporation = E;
    if (inflowType) {
        stepInflow(node, climate, clock, R);
    } else if (runModel(node, k, R, E, ModelCallsPerDay(S, N))) {
        node.stepRunoffDepth = node.runoffDepth;
        node.runoffDepthTotal.Day += node.runoffDepth;
        if (setsOwnQuickFlow(node.RunoffModelType))
            countStepRunoff(node, node.quickFlow);
        else
            routeStepRunoff(node, clock);
    }
}

// The node's own water of the sub-step, in its quick flow and base flow.
[[gnu::noinline]] void stepOwnWater(CatchmentNode& node, const StepClock& clock, const ClimateStation& climate,
                                    const EvapStation& evap) {
    const std::int32_t k = clock.SubStep;
    const std::int32_t N = std::max(clock.SubSteps, 1);
    const bool monthIncluded = clock.MonthIncluded;
    const std::int32_t S = node.stepsPerDay;
    const bool inflowType = isInflowType(node.RunoffModelType);
    // The station's day is held in S slots; a sub-step takes the slots it covers.
    if (k >= 0 && k < kHoursPerDay)
        node.stationStepRain = S <= 1 ? climate.RainSteps[at(k)] : SlotsOverStep(climate.RainSteps, S, clock);
    node.quickFlow = 0.0f;

    if (S <= 1) {
        // One step a day: the day's inputs and the model at the first sub-step only.
        if (k == 0) startDay(node, clock, climate, evap, inflowType);
        if (inflowType) {
            node.quickFlow = node.runoffVolume / static_cast<float>(N);
            node.baseflowVolume = node.baseflowDayVolume / static_cast<float>(N);
            node.quickFlowSalinity = node.inflowSalinity;
        } else {
            routeDayRunoff(node, k, N, node.stepRain, monthIncluded);
        }
    } else if (k >= 0 && k < kHoursPerDay) {
        stepSeveralRecords(node, clock, climate, evap, inflowType);
    } else if (node.RunoffModelType == kInflowConstant && k >= 0) {
        // A constant inflow reads no record: it flows whether or not a station serves it.
        stepInflow(node, climate, clock, 0.0f);
    }
    settleQuality(node);
}

// Inflow that arrived after the node's last release (only in a cycle) waits in the quick
// flow; the step's own water joins it. Out of line: most steps have none waiting.
[[gnu::noinline]] void stepBesideWaitingInflow(CatchmentNode& node, const StepClock& clock,
                                               const ClimateStation& climate, const EvapStation& evap) {
    const float waiting = node.quickFlow;
    const float waitingSalinity = node.quickFlowSalinity;
    const float waitingQuality = node.quality;
    stepOwnWater(node, clock, climate, evap);
    const float own = node.quickFlow;
    node.quickFlowSalinity = (waiting * waitingSalinity + own * node.quickFlowSalinity) / (waiting + own);
    node.quality = (waiting * waitingQuality + own * node.quality) / (waiting + own);
    node.quickFlow = waiting + own;
}

}  // namespace

std::span<const RunoffModel> RunoffModels() { return kRunoffModels; }

void StepCatchmentNode(CatchmentNode& node, const StepClock& clock,
                       const ClimateStation& climate, const EvapStation& evap) {
    if (node.quickFlow > 0.0f)
        stepBesideWaitingInflow(node, clock, climate, evap);
    else
        stepOwnWater(node, clock, climate, evap);
}

void ReleaseCatchmentOutflow(CatchmentNode& node, const StepClock& clock, OutflowRecord& record) {
    const std::int32_t k = clock.SubStep;
    const std::int32_t N = clock.SubSteps;
    const bool badQualityDay = clock.BadQualityDay;
    const float Q = node.quickFlow;
    node.rainVolume.Day += node.ownRain;
    node.contributingArea += node.area;

    if (Q > kSmallFlow) {
        const float T = node.quickFlowOut.Day;
        node.quickFlowOutSalinity.Day = mixed(T, node.quickFlowOutSalinity.Day, Q, node.quickFlowSalinity);
        node.quickFlowOutQuality.Day = mixed(T, node.quickFlowOutQuality.Day, Q, node.quality);
        node.quickFlowOut.Day += Q;
    }
    if (k >= 0 && k < kHoursPerDay) node.subStepOutflows[static_cast<std::size_t>(k)] = Q > kSmallFlow ? Q : 0.0f;
    node.quickFlowOut.Step += Q;
    node.quickFlowOutSalinity.Step = node.quickFlowSalinity;

    node.peakFlow.Day = std::max(node.peakFlow.Day, Q * static_cast<float>(N) / kSecondsPerDay);

    if (badQualityDay || node.calibrationFlow.Day < 0.0f) {
        node.calibrationFlow.Day = -1.0f;
    } else {
        node.calibrationFlow.Day += Q;  // into the month and year once, at the day's roll-up
    }

    // Every entry of the record is written once: quick flow to the downstream node, base
    // flow to the second node where there is one, nothing in the other slots.
    const bool quick = Q > 0.0f;
    const bool second = !IsNoNode(node.secondNode);
    const bool base = second && node.baseflowVolume > kTinyFlow;
    record.Count = second ? 2 : 1;
    record.Destination = {node.drainTo, second ? node.secondNode : kNoNode, kNoNode, kNoNode};
    record.Amount = {quick ? Q : 0.0f, base ? node.baseflowVolume : 0.0f, 0.0f, 0.0f};
    record.Salinity = {quick ? node.quickFlowSalinity : 0.0f, base ? node.baseflowSalinityStep : 0.0f, 0.0f, 0.0f};
    record.Quality = {quick ? node.quality : 0.0f, base ? node.quality : 0.0f, 0.0f, 0.0f};
    record.NetworkTotal = {0.0f, 0.0f, node.contributingArea, node.upstreamRain + node.ownRain};
    if (k == 0) node.firstStepContributingArea = node.contributingArea;

    node.quickFlow = node.quickFlowSalinity = 0.0f;
    node.quality = 0.0f;
    node.baseflowVolume = node.baseflowSalinityStep = 0.0f;
    node.contributingArea = node.upstreamRain = node.ownRain = 0.0f;
}

void ReceiveCatchmentInflow(CatchmentNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record) {
    // The network totals stand at fixed positions: every destination adds them.
    const GatheredTotals totals{node.contributingArea, node.upstreamRain, &node.rainVolume.Day, true};
    ReceiveAndMix(record, slot, clock.SubStep, kSmallFlow, ReceiveMix::Always,
                  {node.quickFlow, node.quickFlowSalinity, node.quality},
                  &totals, [&](float a, float, float) { node.inflowReceived.Day += a; });
}

void RollUpCatchmentDay(CatchmentNode& node) {
    node.subStepOutflows.fill(0.0f);
    const float day = node.quickFlowOut.Day;
    if (day > kSmallFlow) {
        node.quickFlowOutSalinity.Month =
            mixed(node.quickFlowOut.Month, node.quickFlowOutSalinity.Month, day, node.quickFlowOutSalinity.Day);
        node.quickFlowOutQuality.Month =
            mixed(node.quickFlowOut.Month, node.quickFlowOutQuality.Month, day, node.quickFlowOutQuality.Day);
        AddToHeld(node.quickFlowOut.Month, node.quickFlowOut.MonthCarry, day);
        node.quickFlowOutSalinity.Year =
            mixed(node.quickFlowOut.Year, node.quickFlowOutSalinity.Year, day, node.quickFlowOutSalinity.Day);
        node.quickFlowOutQuality.Year =
            mixed(node.quickFlowOut.Year, node.quickFlowOutQuality.Year, day, node.quickFlowOutQuality.Day);
        AddToHeld(node.quickFlowOut.Year, node.quickFlowOut.YearCarry, day);
    }
    // The day's base flow goes into the month and year once; the day then starts afresh,
    // so no base flow is counted twice.
    if (node.baseflowOut.Day > 0.0f) node.baseflowOut.RollDay();
    node.baseflowOut.Day = 0.0f;

    addDayToPeriods(node.inflowReceived);
    addDayToPeriods(node.evaporation);
    addDayToPeriods(node.runoffDepthTotal);
    const float total = node.totalOutflow.Day;
    if (total > kSmallFlow) {
        node.totalOutflowSalinity.Month =
            mixed(node.totalOutflow.Month, node.totalOutflowSalinity.Month, total, node.totalOutflowSalinity.Day);
        node.totalOutflowSalinity.Year =
            mixed(node.totalOutflow.Year, node.totalOutflowSalinity.Year, total, node.totalOutflowSalinity.Day);
    }
    node.totalOutflow.AddToPeriods(total);
    addDayToPeriods(node.routingKept);
    addDayToPeriods(node.modelTotal1);
    addDayToPeriods(node.modelTotal2);
    addDayToPeriods(node.rainVolume);
    node.peakFlow.Month = std::max(node.peakFlow.Month, node.peakFlow.Day);
    node.peakFlow.Year = std::max(node.peakFlow.Year, node.peakFlow.Day);
    node.rain.AddToPeriods(node.rain.Day);

    // Written out rather than looped over a list of the totals: this runs for every
    // catchment every day.
    clearDay(node.inflowReceived);
    clearDay(node.quickFlowOut);
    clearDay(node.quickFlowOutSalinity);
    clearDay(node.quickFlowOutQuality);
    clearDay(node.totalOutflow);
    clearDay(node.totalOutflowSalinity);
    clearDay(node.routingKept);
    clearDay(node.runoffDepthTotal);
    clearDay(node.peakFlow);
    node.calibrationFlow.RollDayUnlessMissing();
    clearDay(node.rain);
    clearDay(node.evaporation);
    clearDay(node.modelTotal1);
    clearDay(node.modelTotal2);
    clearDay(node.rainVolume);
    node.dayExtra = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(node.quickFlow > 0.0f)) node.quickFlow = node.quickFlowSalinity = node.quality = 0.0f;
    node.baseflowVolume = node.baseflowSalinityStep = 0.0f;
}

void RollCatchmentPeriodTotals(CatchmentNode& node, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* t : {&node.rain, &node.quickFlowOut, &node.quickFlowOutSalinity, &node.baseflowOut,
                           &node.totalOutflow, &node.routingKept, &node.runoffDepthTotal, &node.totalOutflowSalinity,
                           &node.modelTotal1, &node.modelTotal2, &node.rainVolume, &node.inflowReceived})
        t->RollMonth(annualDue, warmUpOver);
    for (PeriodTotal* t : {&node.evaporation, &node.calibrationFlow, &node.peakFlow}) t->RollMonthNoRun(annualDue);
}

float CatchmentWarmUpVolume(const CatchmentNode& node) {
    float held = node.routing.routingStore + node.routing.handOver;
    for (float slot : node.routing.lagSlots) held += slot;
    return held;
}

bool ReadsSalinitySeries(const CatchmentNode& node) { return node.RunoffModelType == kInflowSeriesSalinity; }

}  // namespace hm::engine
