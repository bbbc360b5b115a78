#pragma once
// Rainfall-runoff models of the catchment, second family: SDI (daily and sub-daily),
// V-arid, HMfile, Sacramento, HMln and the urban surface runoff. Each takes the step's rain
// (and evaporation) in millimetres, works on the catchment's record and returns the step's
// runoff depth in millimetres.
//
// Besides its own state below, each model uses the record's shared stores where it keeps a
// soil store or a groundwater store: the soil store (32-bit) and the groundwater store
// (64-bit) start from the node file's initial values. SDI uses both; V-arid the groundwater
// store; HMfile and HMln the soil store, and the groundwater store as their first
// groundwater store; HMfile keeps its antecedent rain index in the record's antecedent
// index (result item 44). Sacramento and the urban surface runoff keep all their stores
// here.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/models/runoff_rules.h"

namespace hm::engine {

struct CatchmentNode;

// Each model's own state, kept in the catchment record between steps.

// SDI. The soil store (a deficit in the daily form) and the groundwater store are the
// record's; only the sub-daily form's antecedent rain index is kept here. Nothing reads it
// back: it is kept as the model keeps it.
struct SdiState {
    float antecedentRain = 0.0f;  // Ai, mm
};

// V-arid: one store per area fraction, a whole-catchment store and the previous step's
// rain. The groundwater store is the record's.
struct VarneState {
    std::array<float, 3> fractionStore{};  // D1, D2, D3, mm
    float wholeStore = 0.0f;               // W, mm; reported as the soil store
    float previousRain = 0.0f;             // Rp, mm: the previous day's rain
    float dayRain = 0.0f;                  // the day's rain so far, mm
    std::array<float, 3> dayExcess{};      // each fraction's rain beyond its loss so far this day, mm
    float dayRunoff = 0.0f;                // the three fractions' runoff so far this day, mm
};

// HMfile: the interception store and the second groundwater store. The soil store, the
// first groundwater store and the antecedent rain index are the record's.
struct HmFileState {
    float interceptionStore = 0.0f;  // I, mm
    double groundStore2 = 0.0;       // G2, mm
    float caughtToday = 0.0f;        // of the day's rain the interception store took so far, mm
    ContributingDay contributing;    // the day's wetness and contributing excess so far
};

// Sacramento's six stores, all starting empty.
struct SacramentoState {
    float uztwc = 0.0f;   // upper zone tension water, mm
    float uzfwc = 0.0f;   // upper zone free water, mm
    float lztwc = 0.0f;   // lower zone tension water, mm
    float adimc = 0.0f;   // additional impervious area store, mm
    double lzfpc = 0.0;   // lower zone primary free water, mm
    double lzfsc = 0.0;   // lower zone supplementary free water, mm
};

// HMln: the interception store and the second groundwater store; the soil store and the
// first groundwater store are the record's.
struct HmLnState {
    float interceptionStore = 0.0f;  // I, mm
    double groundStore2 = 0.0;       // G2, mm
    float caughtToday = 0.0f;        // of the day's rain the interception store took so far, mm
    ContributingDay contributing;    // the day's wetness and contributing excess so far
};

// The urban surfaces' initial-loss stores: what the day's rain has filled of each initial
// loss; every day starts them empty.
struct UrbanSurfaceState {
    float roofStore = 0.0f;     // mm
    double pavedStore = 0.0;    // mm
    double perviousStore = 0.0; // mm
};

// SDI in runs of one step per day: a soil moisture deficit model with a saturated fraction,
// interflow and an exponentially drained groundwater store.
float SdiRunoff(CatchmentNode& node, float rain, float evap);
// The models below but SDI's daily form take their rates, limits and store shares per day
// and act on them per day: `callsPerDay` is how often the model runs in a day
// (ModelCallsPerDay), each call taking its share of the day on the call's own rain and
// evaporation.
//
// SDI in runs of several steps per day, at sub-step subStep of the day; sets the step's
// quick flow itself.
float SdiRunoffSubDaily(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
// V-arid: three area fractions with hyperbolic-tangent losses over a groundwater store. Its
// losses, preferred path and discharge are a day's: at sub-step subStep of the day's calls
// each acts on the day's water so far.
float VarneRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
// HMfile: interception, soil and two groundwater stores, their discharge and interception
// shares a day's; the contributing fraction from a normal distribution or the SM vs RO
// table. Its interception store takes at most its capacity of a day's rain in all, whatever
// the calls (subStep 0 starts the day). Sets the step's quick flow itself.
float HmFileRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
// Sacramento soil moisture accounting; sets the step's quick flow itself. Model total 1
// grows by every evaporation and the channel loss, as depths over the whole catchment, so
// that rain = runoff + base flow + total 1 + the change in the stores (the pervious area's
// five, the additional impervious area's one, each weighted by its share).
// Called once a day it passes the day in increments; called more often, one increment a call.
float SacramentoRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay);
// What Sacramento's stores hold as a depth over the whole catchment: the pervious area's five
// and the additional impervious area's one, each by its share.
double SacramentoStores(const CatchmentNode& node);
// HMln: as HMfile with a wetness index that counts the groundwater; its discharge and
// interception shares are a day's, and its interception store takes at most its capacity
// of a day's rain in all (subStep 0 starts the day). Sets the step's quick flow itself.
float HmLnRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
// Where the urban surfaces' values stand in the catchment's parameter line: for the roofs,
// the paved and the pervious surfaces in turn, the initial loss (mm), the runoff fraction
// and a retention factor that the model switches off.
enum UrbanSurfaceParameter : std::size_t {
    kRoofInitialLoss = 0,
    kRoofRunoffFraction = 1,
    kRoofRetention = 2,
    kPavedInitialLoss = 3,
    kPavedRunoffFraction = 4,
    kPavedRetention = 5,
    kPerviousInitialLoss = 6,
    kPerviousRunoffFraction = 7,
    kPerviousRetention = 8,
};

// Roof, paved and pervious surfaces, each with an initial loss a day and a runoff fraction;
// at sub-step subStep of the day.
float UrbanSurfaceRunoff(CatchmentNode& node, std::int32_t subStep, float rain);

}  // namespace hm::engine
