#pragma once
// The catchment: one node model behind three node-file keywords. A "rural" catchment turns
// its rain into runoff through the rainfall-runoff model its catch.txt parameter set
// chooses, routes the runoff and hands base flow to a second node; an "urban_ro" catchment
// is made of houses whose roofs, paved and pervious surfaces run off; a "textinflow" node
// releases a flow read from a series file (or a constant one) with a salinity. All three
// share this record and the phase functions; only their readers differ.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/stations.h"
#include "engine/models/catch_sets.h"
#include "engine/models/feva.h"
#include "engine/models/outflow.h"
#include "engine/models/per_day.h"
#include "engine/models/period.h"
#include "engine/models/routing.h"
#include "engine/models/runoff_other_models.h"
#include "engine/models/runoff_rules.h"
#include "engine/models/runoff_soil_models.h"
#include "engine/models/smro.h"
#include "engine/models/step_clock.h"
#include "engine/models/node_links.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::size_t kCatchmentTableSize = 400;

// Output subtypes of the three keywords.
inline constexpr std::int32_t kRuralCatchment = 7;
inline constexpr std::int32_t kUrbanCatchment = 8;
inline constexpr std::int32_t kTextInflow = 9;

// Routing methods of a catchment: 0 hands the runoff on unrouted after the lag line, the
// others route it through the routing store. The reader turns every other number into 0.
inline constexpr std::int32_t kCatchmentNoRouting = 0;
inline constexpr std::int32_t kCatchmentImplicitRouting = 1;
inline constexpr std::int32_t kCatchmentExplicitRouting = 6;
inline constexpr std::int32_t kCatchmentTableRouting = 8;

struct CatchmentNode : NodeLinks {
    // Identity, links and inputs.
    std::int32_t formatYear = 0;
    std::int32_t OutputSubtype = 0;  // 7 rural, 8 urban runoff, 9 text inflow
    std::int32_t tablePosition = 0;  // position in the catchment table, from 0
    std::int32_t iconCode = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float elevation = 0.0f;
    std::int32_t secondNode = 0;  // receives the base flow; 9000 or more is none
    std::int32_t zone = 0;
    std::int32_t stepsPerDay = 0;  // the run's steps per day of the climate records
    std::string rainFile;             // for a text inflow: its flow series
    float rainMultiplier = 0.0f;
    std::string evapFile;
    float evapMultiplier = 0.0f;
    std::int32_t calibrationCode = 0;
    float constantInflow = 0.0f;  // text inflow option 104, kilolitres a day or step
    float qualityCode = 0.0f;
    std::int32_t salinityMethod = 0;  // 0 constant, 1 power law, 2 mixing, other: floor at c
    float constantSalinity = 0.0f;
    float salinityA = 0.0f;
    float salinityB = 0.0f;
    float salinityC = 0.0f;
    float baseflowSalinity = 0.0f;
    float saltFactor = 0.0f;  // used by the models when they hand base flow on
    float area = 0.0f;        // square metres
    // Urban runoff surfaces, square metres: connected paved, pervious, connected roof.
    float pavedArea = 0.0f;
    float perviousArea = 0.0f;
    float roofArea = 0.0f;

    // Working values of the step.
    float runoffDepth = 0.0f;          // the model's result for its step, mm
    float baseflowVolume = 0.0f;       // kilolitres for the second node; cleared by the release
    float inflowSalinity = 0.0f;       // salinity of an inflow type's flow
    float runoffVolume = 0.0f;         // runoff or inflow volume of the day or step, kilolitres
    float baseflowDayVolume = 0.0f;    // the day's base flow, held through the sub-steps
    float quickFlow = 0.0f;            // kilolitres leaving downstream in this sub-step
    float quickFlowSalinity = 0.0f;
    float quality = 0.0f;
    float baseflowSalinityStep = 0.0f;

    // Routing of the runoff (node-file line 32) and its table.
    std::int32_t routingMethod = kCatchmentNoRouting;
    float routingP1 = 0.0f;
    float routingP2 = 0.0f;
    float routingP3 = 0.0f;
    std::int32_t lag = 0;  // delay in routing calls, at most 24: hours for the power laws and the table, else sub-steps
    RoutingState routing;  // routing store and lag line
    FevaTable feva;        // at most 20 rows; release flow in kilolitres per hour

    // Stores reported and kept.
    float groundStoreReport = 0.0f;  // result item 46
    float soilStoreReport = 0.0f;    // result item 45
    float storeSum = 0.0f;
    float yearEndStoreSum = 0.0f;
    float initialStore1 = 0.0f;  // read by the water summary; stay 0
    float initialStore2 = 0.0f;

    // Period totals (Day, Month, Year, Run; the Step member is not used).
    PeriodTotal rain;                  // rain depth, mm
    PeriodTotal quickFlowOut;          // quick flow released, kilolitres; Step: this sub-step's
    // The quick flow released at each sub-step of the day (the calibration's sub-step
    // comparison); cleared by the day roll-up.
    std::array<float, kHoursPerDay> subStepOutflows{};
    PeriodTotal quickFlowOutSalinity;  // its salinity; Step: the last sub-step's
    PeriodTotal quickFlowOutQuality;   // no run
    PeriodTotal baseflowOut;           // base flow handed on; the Day slot holds the run so far
    // Runoff made (result item 8): routed quick flow plus base flow, and inflow types; in
    // runs of several steps a day the runoff as it enters the routing, plus base flow.
    PeriodTotal totalOutflow;
    // In runs of one step a day, the runoff that entered the routing less what the routing
    // released: with totalOutflow, the runoff made as it enters the routing.
    PeriodTotal routingKept;
    PeriodTotal runoffDepthTotal;      // mm
    PeriodTotal totalOutflowSalinity;
    PeriodTotal modelTotal1;  // the models add to it
    PeriodTotal modelTotal2;  // stays 0
    PeriodTotal evaporation;  // mm; no run
    PeriodTotal rainVolume;   // rain depth times area of this node and those upstream

    // Network accumulators of the sub-step.
    float upstreamRain = 0.0f;       // rain volumes received in this sub-step
    float contributingArea = 0.0f;   // square metres draining through the node
    float ownRain = 0.0f;            // this step's rain times the area, in selected months
    float firstStepContributingArea = 0.0f;  // kept at the day's first sub-step

    PeriodTotal inflowReceived;

    float antecedentIndex = 0.0f;  // models 8 and 10, result item 44

    // Model stores: the soil store (32-bit) and the groundwater store (64-bit) of the node
    // file, and each model's own state.
    float soilStore = 0.0f;
    double groundStore = 0.0;
    Hm1State hm1;
    SimhydState simhyd;
    AwbmState awbm;
    HydlogState hydlog;
    SfbState sfb;
    SdiState sdi;
    VarneState varne;
    HmFileState hmfile;
    SacramentoState sacramento;
    HmLnState hmln;
    UrbanSurfaceState urbanSurface;
    // What the model's last call evaporated and lost (runoff_rules.h).
    RunoffCallReport runoffReport;

    // Per-step values.
    float totalFlow = 0.0f;  // quick flow plus the model's base flow, and its salinity
    float totalFlowSalinity = 0.0f;
    float stepRunoffDepth = 0.0f;  // runoff depth kept for runs of several steps a day
    float stationStepRain = 0.0f;  // the station's rain of this sub-step, before the factor
    float stepRain = 0.0f;         // the step's rain and evaporation, mm
    float stepEvaporation = 0.0f;
    float dayExtra = 0.0f;  // a day value the result writers fill and read
    float warmUpVolume = 0.0f;  // water in the routing store and lag line when the warm-up ended
    float assessedVolume = 0.0f;  // the same water held when the last assessed year closed

    PeriodTotal peakFlow;         // largest quick flow of the period, cubic metres a second
    PeriodTotal calibrationFlow;  // Day -1 on a flagged day; not cleared by the roll-up

    // Model parameters.
    std::int32_t parameterSet = 0;     // catch.txt line
    std::int32_t RunoffModelType = 0;  // 1-10, 99 models; 100-104 inflow types
    std::array<float, 15> parameters{};  // the parameter line's 15 values; each model names its own
    // The parameter line as the model takes it at each of its calls a day (per_day.h).
    CallParameters<15> callParameters;
    std::int32_t smroInUse = 0;        // 1: the table gives the models' runoff coefficient
    SmroTable smro;
};

// A model call's evaporation and its other losses: counted into model total 1 and into the
// call's report.
inline void CountEvaporated(CatchmentNode& node, float depth) {
    node.modelTotal1.Day += depth;
    node.runoffReport.evaporated += depth;
}
inline void CountLost(CatchmentNode& node, float depth) {
    node.modelTotal1.Day += depth;
    node.runoffReport.lost += depth;
}

// Empties the file names of a newly made record.
void InitCatchmentNode(CatchmentNode& node);

// The three readers: each reads the lines of the node file fileName into the record (rural
// and urban runoff nodes also read the project's catch.txt, found in projectFolder), clears
// the working values, stores and totals, and registers the node's stations. count is the
// node's position in the catchment table; stepsPerDay the run's steps per day. A missing
// line throws hm::FileError, a single-value line that is no number
// hm::ConversionError. catchSets: catch.txt's sets as the run reads them, or nullptr to read
// catch.txt from projectFolder (as the forms without it do).
void ReadRuralCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                        StationTables& stations, CatchSetReader* catchSets);
void ReadRuralCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                        StationTables& stations);
void ReadUrbanCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                        StationTables& stations, CatchSetReader* catchSets);
void ReadUrbanCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                        StationTables& stations);
void ReadTextInflow(CatchmentNode& node, const TextLines& lines, const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                    StationTables& stations);

// The catchment's FEVA reader: up to 20 rows of the first four columns, release flows in
// kilolitres per hour ("kl" and "ml" are hourly amounts here). A file that cannot be found
// throws FevaFileMissing; false for a wrong header (its message shown, the table left as it was).
bool ReadCatchmentFeva(FevaTable& table, const std::string& path, const std::string& projectFolder);

// Whether the node routes by the table of its FEVA file (routing method 8) and has no table:
// line 14 names none, or a file that cannot be found or read. Such a node cannot route its
// runoff, and the run does not go on with it.
bool CatchmentRoutingTableMissing(const CatchmentNode& node);

// Day roll-up, once a day before the first sub-step: the day totals go into the month and year
// totals and are cleared, as are the sub-step values.
void RollUpCatchmentDay(CatchmentNode& node);

// The catchment's share of the month change: month totals cleared; at the close of an
// accounting year the year totals are added to the run totals once the warm-up is over.
void RollCatchmentPeriodTotals(CatchmentNode& node, bool annualDue, bool warmUpOver);

// A rainfall-runoff model of the catchment: its code (the lead number of a catch.txt set, or
// an urban node's model line), its name, and its call: the node, the sub-step of the day, the
// call's rain and evaporation (mm), and the model's calls a day (ModelCallsPerDay). It returns
// the call's runoff depth, mm, and fills the node's runoffReport. And what the model's stores
// hold (mm, over the area the model works on), called `callsPerDay` times a day.
struct RunoffModel {
    std::int32_t Code = 0;
    std::string_view Name;
    float (*Run)(CatchmentNode& node, std::int32_t subStep, float rain, float evap, std::int32_t callsPerDay) = nullptr;
    double (*Stores)(const CatchmentNode& node, std::int32_t callsPerDay) = nullptr;
};

// Every rainfall-runoff model the catchment runs, by code; a code outside it makes no runoff.
std::span<const RunoffModel> RunoffModels();

// Own step: reads the step's rain and evaporation, runs the model or inflow type, routes
// the runoff and sets the salinity and quality of what leaves. Rain of a month the month
// mask leaves out does not count into the network's rainfall.
void StepCatchmentNode(CatchmentNode& node, const StepClock& clock,
                       const ClimateStation& climate, const EvapStation& evap);

// Release: hands the quick flow to the downstream node in slot 0 and the base flow to the
// second node in slot 1, with the network accumulators, and clears the sub-step values.
void ReleaseCatchmentOutflow(CatchmentNode& node, const StepClock& clock, OutflowRecord& record);

// Receive: slot `slot` of the record: upstream water joins the quick flow.
void ReceiveCatchmentInflow(CatchmentNode& node, const StepClock& clock,
                            std::int32_t slot, const OutflowRecord& record);

// The water the routing store and its lag line hold: what the driver keeps when the warm-up
// ends and when an assessed year closes (the water summary's store change).
float CatchmentWarmUpVolume(const CatchmentNode& node);

// Whether a text inflow reads its salinity as a series from its station's cloud column.
bool ReadsSalinitySeries(const CatchmentNode& node);

}  // namespace hm::engine
