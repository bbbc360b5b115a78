#pragma once
// The rules a rural catchment's rainfall-runoff models and a town's pervious-area models both
// apply, each written once: the canopy store, an interception store's day of rain, the
// saturated fraction of the normal table, the sub-daily initial loss, outflows held to what
// their store holds, a share of a store drawn in a call, Sacramento's percolation demand, the
// creek loss met from the groundwater's discharge, and what a model call reports besides its
// runoff.

#include <algorithm>
#include <cstdint>

namespace hm::engine {

// What one call of a rainfall-runoff model did besides its runoff, depths in mm over the
// model's area: what it evaporated (a canopy's or an interception store's drying included)
// and what it lost by its other named losses (creek loss, a share of the recharge lost, a
// groundwater depletion, a channel loss, ...). With what the model's stores hold (each
// model's row gives it) rain = handed on + evaporated + lost + the stores' gain, call by call.
struct RunoffCallReport {
    float evaporated = 0.0f;
    float lost = 0.0f;
};

// The creek takes its loss from the groundwater's discharge first: what is left of the loss
// stays in `creekLoss` for the runoff and what is left of the discharge in `discharge`; the
// result is what the creek took of the discharge, which the model counts as lost (SDI and
// HMln in model total 1 too, HM-1 and HMfile in the call's report alone). Each value stays in
// the width its model works it out in (the subtractions round there).
template <typename Loss, typename Discharge>
float TakeCreekLossFromDischarge(Loss& creekLoss, Discharge& discharge) {
    if (static_cast<double>(creekLoss) >= static_cast<double>(discharge)) {
        const float taken = static_cast<float>(discharge);
        creekLoss -= static_cast<Loss>(discharge);
        discharge = 0;
        return taken;
    }
    const float taken = static_cast<float>(creekLoss);
    discharge -= static_cast<Discharge>(creekLoss);
    creekLoss = 0;
    return taken;
}

// The saturated (contributing) share of an area whose store capacities are spread normally
// about `median` with standard deviation `spread`, at the wetness `wetness`: the upper tail of
// the normal distribution in steps of 0.1 standard deviations, 0 beyond 3.1 of them. A spread
// of 0 or less is a single capacity: the share is 0 below it, 0.5 at it and 1 above it.
float NormalSaturatedFraction(float wetness, float median, float spread);

// A canopy of `capacity` (0 or less: none) that takes the rain first (as FillDayStore, so at
// most its capacity of a day's rain, however much it dries within the day) and then dries
// `drying` a call (its capacity a day, shared over the day's calls). Returns the rain it lets
// through; `dried` is what it evaporated in the call.
float ThroughCanopy(float& store, float& caughtToday, bool dayStarts, float rain, float capacity, float drying,
                    float& dried);

// The most an interception store of `capacity` that holds `held` may hold after a call: it
// takes at most its capacity of a day's rain in all, however often it drains within the day,
// so besides its room it may take only what the day's catch so far (`caughtToday`) left of
// its capacity. Called once a day (nothing caught yet) it is the capacity itself.
inline float InterceptionLimit(float held, float capacity, float caughtToday) {
    return std::min(capacity, held + std::max(capacity - caughtToday, 0.0f));
}

// What a call's rain added to an interception store that held `before` and holds `after`
// counts against the day's catch.
inline void CountCatch(float& caughtToday, float before, float after) { caughtToday += std::max(after - before, 0.0f); }

// HM-1's interception drainage and soil discharge, worked per day at any number of calls a
// day. Once a day the store drains the larger of the day's potential evapotranspiration and
// I - I^exponent (never more than it holds) into the soil, and the soil discharges a factor
// times that drainage times what the soil holds. At several calls a day each call drains and
// discharges what that daily rule gives for the day's amounts so far (the store as it would
// hold with nothing drained yet, the day's potential so far, the soil as it would hold with
// nothing discharged yet), less what the day's earlier calls took; so a call once a day is the
// daily rule itself, and the calls of a day together drain and discharge about a day's.
struct DrainageDay {
    float potential = 0.0f;   // the day's potential evapotranspiration so far, mm
    float drained = 0.0f;     // what the interception store drained so far, mm
    float discharged = 0.0f;  // what the soil discharged so far, mm
};

// The most HM-1's interception store that holds `held` may hold after a call's fill: the day's
// limit (InterceptionLimit), and the room the daily rule leaves it, its capacity less what it
// would hold with nothing drained yet today: the day's drainage frees no room for the same
// day's rain, as the daily call drains after it fills. At the day's first call it is the day's
// limit alone.
float DayFillLimit(const DrainageDay& day, bool dayStarts, float held, float capacity, float caughtToday);

// An interception or canopy store's day of rain, the one rule of every such store of both
// readers: at the day's first call (`dayStarts`) its count of the day's catch (`caughtToday`)
// starts afresh; the store (of `capacity`, 0 or less: none) then fills with `rain` up to the
// day's limit (InterceptionLimit; for HM-1's store, whose day's drainage `drainage` is given,
// DayFillLimit), counts what it took against the day's catch and spills the rest, which it
// returns. Called once a day it fills to its capacity.
float FillDayStore(float& store, float& caughtToday, bool dayStarts, float rain, float capacity,
                   const DrainageDay* drainage = nullptr);

// The call's drainage of an interception store that holds `store` (none when it holds
// nothing), with the call's potential evapotranspiration `potential`; the day's first call
// (`dayStarts`) starts the day's potential and drainage afresh.
float DayInterceptionDrainage(DrainageDay& day, bool dayStarts, float store, float potential, float exponent);

// The call's discharge of a soil that holds `soil` (after the call's drainage and
// evapotranspiration), never more than it holds: `dailyRule(drained, held)` is the daily
// discharge of a drainage `drained` from a soil holding `held`, each reader multiplying in
// its own order. The day's first call (`dayStarts`) starts the day's discharge afresh; the
// drainage it reads is the day's so far, so the call's DayInterceptionDrainage comes first.
template <typename DailyRule>
float DaySoilDischarge(DrainageDay& day, bool dayStarts, float soil, DailyRule dailyRule) {
    if (dayStarts) day.discharged = 0.0f;
    const float wanted = dailyRule(day.drained, soil + day.discharged) - day.discharged;
    const float discharge = std::clamp(wanted, 0.0f, soil);
    day.discharged += discharge;
    return discharge;
}

// A day's contributing excess. A model that splits its excess between what contributes (runs
// off or recharges) and what its soil takes, by the fraction of its area saturated at a wetness
// that counts the rain, works the split per day at any number of calls a day: every call of the
// day reads the fraction at the day's first call's wetness grown by the day's rain since, and
// the day's excess so far contributes that fraction of itself, so that the day's last call
// leaves the split one call of the day's rain gives.
struct ContributingDay {
    float wetness = 0.0f;      // the wetness the day's fraction is read at, mm
    float excess = 0.0f;       // the day's excess so far, mm
    float contributed = 0.0f;  // what of it has contributed so far, mm
};

// The wetness a call reads its contributing fraction at: at a day's first call (`dayStarts`)
// the call's own `callWetness` (it starts the day); at a later call the day's wetness grown by
// `weightedRain`, the call's rain weighted as the model weighs it in its wetness.
float DayWetness(ContributingDay& day, bool dayStarts, float callWetness, float weightedRain);

// The share of a call's `excess` that contributes at the day's fraction `fraction` (read at
// DayWetness); the soil takes the rest (1 - the share of it). At a day's first call the share
// is `fraction`; at a later call the day's excess so far contributes `fraction` of itself less
// what the day's earlier calls contributed: a fraction risen since takes its share of the
// earlier excess back from the soil (a share above 1, never more than the soil holds, `soil`),
// a fraction fallen takes nothing back. A call of no excess contributes nothing.
float DayContributingShare(ContributingDay& day, bool dayStarts, float fraction, float excess, float soil);

// The initial loss of a model called `calls` times a day (once a day it does nothing): a
// store of capacity `capacity` that the throughfall fills, keeping the share `carried` of
// what it holds to the next call; once it is full the share `ongoing` of the rain beyond it
// runs off at once. Returns that direct runoff and takes it out of `throughfall`.
float SubDailyInitialLoss(float& store, float& throughfall, float capacity, float ongoing, float carried,
                          std::int32_t calls);

// The share `share` of what `store` holds, drawn in a call: never below 0 and never more
// than the store holds.
template <typename T>
T ShareOfStore(T store, T share) {
    return std::clamp(share * store, T(0), std::max(store, T(0)));
}

// Flows that leave one store side by side never take more than it holds (`held`): beyond it
// each is scaled to its share of what is there.
template <typename T, typename... More>
void HoldToStore(T held, T& first, More&... more) {
    const T leaving = (first + ... + more);
    if (!(leaving > held)) return;
    const T scale = held / leaving;
    first *= scale;
    ((more *= scale), ...);
}

// Sacramento's percolation demand on the upper free water in a share `fraction` of a call:
// the lower free stores' drainage at their capacities (`primaryCapacity` draining
// `primaryDrainage` a call, `supplementaryCapacity` draining `supplementaryDrainage`), times
// the upper free store's wetness (`upperFree` of `upperFreeCapacity`), raised by
// `increase` × deficit^`exponent` while the lower zone's deficit ratio is 0.0001 or more (an
// exponent below 0.01 counts as 0).
double SacramentoPercolationDemand(double fraction, double upperFree, double upperFreeCapacity,
                                   double primaryCapacity, double primaryDrainage, double supplementaryCapacity,
                                   double supplementaryDrainage, double deficitRatio, double increase,
                                   double exponent);

}  // namespace hm::engine
