#pragma once
// Rainfall-runoff models of the rural catchment, first family: HM-1, SimHyd, AWBM, Hydlog
// and SFB. Each takes the step's rain and evaporation in millimetres, works on the
// catchment's record (its parameter line, area, stores) and returns the step's runoff
// depth in millimetres; each sets the record's base-flow volume for the second node.
//
// HM-1, SimHyd and Hydlog use the record's soil store (32-bit) and all five use its
// groundwater store (64-bit), whose start values come from the node file; the other stores
// are each model's own, below, and start empty. No model returns or stores a NaN, and none
// leaves a store below 0 (Hydlog's soil store included).

#include <array>
#include <cstdint>

#include "engine/models/runoff_rules.h"

namespace hm::engine {

struct CatchmentNode;

// Each model's own state, kept in the catchment record between steps. Depths in mm.
struct Hm1State {
    float canopyStore = 0.0f;        // C: at most the canopy capacity; dries it over the day's calls
    float canopyCaughtToday = 0.0f;  // of the day's rain the canopy took so far
    float interceptionStore = 0.0f;  // I
    float caughtToday = 0.0f;        // of the day's rain the interception store took so far
    DrainageDay drainage;            // the day's interception drainage and soil discharge so far
    double routingStore = 0.0;       // T: linear store of the surface runoff
};

struct SimhydState {
    float interceptionStore = 0.0f;  // I
    float caughtToday = 0.0f;        // of the day's rain it took so far
};

struct AwbmState {
    float canopyStore = 0.0f;       // C
    float canopyCaughtToday = 0.0f;  // of the day's rain the canopy took so far
    float store1 = 0.0f;            // S1, S2, S3: the three surface stores
    float store2 = 0.0f;
    float store3 = 0.0f;
    float initialLossStore = 0.0f;  // Li: used in runs of two or more sub-steps a day
    double routingStore = 0.0;      // T
};

struct HydlogState {
    float interceptionStore = 0.0f;  // I: never emptied once filled
    float depressionStore = 0.0f;    // Dp
};

struct SfbState {
    float surfaceStore = 0.0f;  // Ss: its lower part (the non-draining share of its capacity) does not drain
};

// The AWBM stores' shares of the area from A1, A2 and A3 (A3 below 0.0001: the rest of the
// area): each within 0 and what the shares before it left, so that they never cover more
// than the whole area. The town's AWBM takes them too.
std::array<float, 3> AwbmAreaShares(float a1, float a2, float a3);

// HM-1's shares are per call (per step); its interception drainage and soil discharge are a
// day's. The other four take their rates, limits and store shares per day and act on them per
// day: `callsPerDay` is how often the model runs in a day (ModelCallsPerDay), each call taking
// its share of the day. HM-1, SimHyd and AWBM take `subStep`, the call of the day (0 starts
// it): their interception stores and canopies take at most their capacity of a day's rain.
float Hm1Runoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
float SimhydRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
float AwbmRunoff(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay);
float HydlogRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay);
float SfbRunoff(CatchmentNode& node, float rain, float evap, std::int32_t callsPerDay);

}  // namespace hm::engine
