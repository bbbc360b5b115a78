#pragma once
// Everything one engine run works on: the settings, the project's folders, the node and
// station tables, the sequences, the day's calendar, the status line and the open files.
// The phases of a run take it by reference, so a test can build one and run it in-process.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/node_layout.h"
#include "engine/input/station_files.h"
#include "engine/input/stations.h"
#include "engine/kinds/settings.h"
#include "engine/models/catch_sets.h"
#include "engine/models/node_kind.h"
#include "engine/models/outflow.h"
#include "engine/models/step_clock.h"
#include "engine/models/supply_link.h"
#include "platform/core/observed_data.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

struct RunContext;
struct NodeLinks;

inline constexpr int kMaxNodeNumbers = 800;  // node numbers 1..799

inline constexpr const char* kStatusWaiting = "Program waiting";
inline constexpr const char* kStatusCompleted = "Program completed correctly";
inline constexpr const char* kStatusNonFinite =
    "Program completed with results that were not finite numbers, written as 0";

enum class StatusColour { TealOnWhite, WhiteOnRed };

// Per node number: the node's kind and its index within its kind's table, and the two
// node orders by position (entry 0 is the first node of the order).
struct FeatureTable {
    std::array<NodeKind, kMaxNodeNumbers> Kind{};
    std::array<std::int32_t, kMaxNodeNumbers> KindIndex{};
    std::array<std::int32_t, kMaxNodeNumbers> DrainageSequence{};
    std::array<std::int32_t, kMaxNodeNumbers> SupplySequence{};
    // The features.txt line each node was read from (its node file's name); the summaries
    // label the node with it.
    std::array<std::string, kMaxNodeNumbers> FileName{};
    // The kind word of each node's file (line 5): the word a supply link's ends are judged by,
    // and the summary rows' kind of a number that makes no node (kNoNodeKind).
    std::array<std::string, kMaxNodeNumbers> Word{};
};

struct NodeKindRow;

// A node and its kind's row.
struct NodeWithRow {
    std::int32_t Node = 0;
    const NodeKindRow* Row = nullptr;
};

// Records of one kind (indices in its table) and the kind's row.
struct KindRecords {
    const NodeKindRow* Row = nullptr;
    std::vector<std::int32_t> Records;
};

// A node's release and receive (its kind row's), or none where the node has no kind.
struct RoutingPhases {
    void (*Release)(RunContext& ctx, std::int32_t node, const StepClock& clock) = nullptr;
    void (*Receive)(RunContext& ctx, std::int32_t node, const StepClock& clock, std::int32_t slot) = nullptr;
};

// One node's turn in the routing, in drainage order. Where the node's kind releases along
// its fixed downstream links and names its records directly (NodeKindRow::ReleaseRecord),
// the turn holds that release and the receive of each linked node that takes water, each
// with the number it is called with (a record index for the record forms, else the node
// number); otherwise the node's own release, after which the outflow record's destinations
// are looked up as it names them. Run carries the turn out (BuildRoute chooses it).
// With the record forms the turn also holds each record it reaches (Record), found once
// when the route is made, so that a direct turn (NodeKindRow::DirectTurns) calls the
// models on them without looking the kinds' tables up at every sub-step. The route is made
// again whenever the node tables are set up, so those records stay where the route found them.
struct RouteCall {
    void (*Receive)(RunContext& ctx, std::int32_t id, const StepClock& clock, std::int32_t slot) = nullptr;
    std::int32_t Id = 0;
    std::int32_t Slot = 0;
    NodeLinks* Record = nullptr;
};
struct RouteStep {
    void (*Run)(RunContext& ctx, const RouteStep& step, const StepClock& clock) = nullptr;
    void (*Release)(RunContext& ctx, std::int32_t id, const StepClock& clock) = nullptr;
    std::int32_t Id = 0;
    NodeLinks* Record = nullptr;
    // False: the destinations are read from the outflow record after the release.
    bool FixedDestinations = false;
    std::int32_t DestinationCount = 0;
    std::array<RouteCall, 4> Destinations{};
};

// Each node's kind row by node number, and for the phases run over every node the nodes
// whose kind has the phase, in node-number order, so that those passes visit no other node.
// Built from the feature table when a phase first runs after the node count changed
// (BuildPhaseNodeLists in node_kinds.h).
struct PhaseNodeLists {
    // The FeatureCount the lists were built for; -1 before they are built.
    std::int32_t BuiltFor = -1;
    std::vector<const NodeKindRow*> RowOfNode;
    // The routing's phases by node number, beside RowOfNode: the routing runs them for
    // every node at every sub-step.
    std::vector<RoutingPhases> RoutingOfNode;
    // The routing's turns in drainage order (BuildRoute in node_kinds.h), made again with
    // the lists and whenever the drainage sequence is built.
    std::vector<RouteStep> Route;
    std::vector<NodeWithRow> RollUpDay, RollPeriodTotals, KeepWarmUpVolume, DayEnd;
    // The own step runs kind by kind, over each kind's records in node-number order.
    std::vector<KindRecords> OwnStep;
    // Nodes whose kind starts a sub-step's supply or works out its step energy.
    std::vector<NodeWithRow> SupplyStepStart;
    // The nodes that adding own areas (catchments, towns) drain into, as sets of node
    // numbers (bit words) by node number; filled by BuildRoute only when some node receives
    // an area along more than one path (a join), and empty otherwise.
    struct AreaPaths {
        std::size_t Words = 0;
        std::vector<std::uint64_t> Upstream;   // Words per node: the areas a node's release carries
        std::vector<std::uint64_t> Received;   // Words per node: the areas a join has received this sub-step
        std::vector<std::uint8_t> Join;        // by node: receives an area along more than one path
        std::vector<std::array<float, 2>> Own; // by node: own area and sub-step rain volume
    } Areas;
};

// A project file that several kinds of node read at set-up: its lines once read, and
// whether it was looked for (a file that is not there stays unread, and each reader then
// reports it as it would alone).
struct SharedProjectFile {
    bool LookedFor = false;
    std::optional<TextLines> Lines;
};
struct SharedProjectFiles {
    SharedProjectFile CatchSets;        // catch.txt
    SharedProjectFile UseDistribution;  // usedistribution.txt
    // catch.txt's sets as read and held, each line once whichever nodes name it.
    std::optional<CatchSetReader> CatchSetsHeld;
    // How many times either was read from disk: once each at most in a run.
    std::int32_t Reads = 0;
};

// A kind's records in one run, with whatever else the kind keeps for the run: each kind
// defines its own store in its header (engine/kinds/<kind>_kind.h) and reaches it through
// KindStoreOf (kind_store.h). The run context holds the stores by kind code and never sees
// the kinds' records, so a change to one kind's model compiles only that kind's files.
struct KindStore {
    KindStore() = default;
    KindStore(const KindStore&) = delete;
    KindStore& operator=(const KindStore&) = delete;
    virtual ~KindStore() = default;
    // The kind and the type of the store, set by its maker (MakeKindStore in kind_store.h):
    // the run context checks them when it puts the store in its kind's slot.
    NodeKind Kind{-1};
    const std::type_info* Type = nullptr;
};
using KindStoreSlots = std::array<std::unique_ptr<KindStore>, kMaxNodeKindCode + 1>;

// The result series the user selected, read as the front end reads them
// (platform/core/observed_data.h).
using hm::OutputSeriesList;
using hm::SeriesEntry;

struct CalibrationSeries {
    bool Active = false;
    std::int32_t Node = 0;
    std::int32_t ObservedDataKind = 0;
    std::string Path;   // the observed file as found
    std::string Named;  // the observed file as line 13 names it
    // The run compares the series with the node in acalibrate.csv: its observed kind names
    // what it compares (0 and 5 compare nothing; the series is still read for its results).
    bool Compares() const { return Active && !nodefile::head::ObservedKindName(ObservedDataKind).empty(); }
};


// The calibration series' observed values of the day and their month and year values.
// A day whose observation is missing writes kMissingObservation in each of them, and a month
// or year holds its good days only (kMissingObservation where it has none).
inline constexpr float kMissingObservation = -1.0f;
struct CalibrationTotals {
    float ObservedDay = 0.0f, ObservedPeak = 0.0f, ObservedGood = 0.0f;
    float MonthObserved = 0.0f, MonthPeak = 0.0f, MonthGood = 0.0f;
    float YearObserved = 0.0f, YearPeak = 0.0f, YearGood = 0.0f;
    // The run reads an observed series: the month and year write what its good days hold.
    bool Read = false;
    bool DayGood = true;
    std::int32_t MonthGoodDays = 0, YearGoodDays = 0;
};

// The simulated date and the calendar values the node models and writers read.
struct DayState {
    std::int32_t DayIndex = 0;
    std::int32_t RecordDay = 1;
    std::int32_t RecordMonth = 1;
    std::int32_t RecordYear = 1991;
    std::int32_t ExpectedDay = 999;
    std::int32_t ExpectedMonth = 1;
    // The year of the expected date, set before the day's records are read.
    std::int32_t ExpectedYear = 0;
    std::int32_t PreviousMonth = 0;
    std::int32_t PreviousYear = 0;
    std::int32_t CurrentAssessmentYear = 0;
    std::int32_t DayOfYear = 0;
    std::int32_t Weekday = 0;
    // Whether the month mask of the run includes the current month.
    bool MonthIncluded = false;
    bool YearEnd = false;
    bool SequenceFailed = false;
    bool BadQualityDay = false;
    // An input ended where a run may end: any input after the last assessed day, the observed
    // series of a calibration anywhere. The day it has no record for closes the period before
    // it, and the run ends there without a fault.
    bool InputsEndWithoutFault = false;
};

// The result files and traces the run writes. At the end of a run whose phases ended every
// one is flushed and renamed over its target; after a run that ended early the result files'
// temporaries are removed (the targets stay as they were) and the trace is kept.
struct RunFileTable {
    OutFile Monthly;
    OutFile Annual;
    OutFile Summary;
    OutFile Daily;
    OutFile Hourly;
    OutFile Calibrate;
    OutFile Setup;
    // Input series open for reading: the regional rainfall grid, the climate station files
    // (entry i for station file i; entry 0 unused) and the calibration's observed series.
    SeriesFile Grid;
    std::array<SeriesFile, kStationEntries> StationFiles;
    SeriesFile Observed;

    // Closes every open file; returns what stops each file whose writing failed, as
    // CannotBeWritten names it (with the system's reason where known), joined by "; ";
    // an empty text when all went well.
    std::string CloseAll();
    // Removes the result files' temporaries, leaving their targets as they were. The trace is
    // kept once the result files opened (it tells what the run read); a run refused before
    // them removes it too, so that the folder stays as the last completed run left it.
    void DiscardResults();
    // Whether the run's result files were opened (the run reached its day loop).
    bool ResultsOpened = false;
};

struct RunContext {
    // Makes every kind's store, empty, from the table of kinds (MakeKindStores in
    // node_kinds.h).
    RunContext();
    RunContext(RunContext&&) = default;
    RunContext& operator=(RunContext&&) = default;
    ~RunContext();

    // The folder the program started in; program_init.txt is read from here.
    std::filesystem::path CurrentFolder;

    std::string ProjectFolder;
    std::string RainFolder;
    TextLines ProjectMetaLines;
    RunSettings Settings;
    // Set when projectmeta.txt could not be read: the run ends before simulating.
    bool SettingsFailed = false;

    StationTables Stations;

    FeatureTable Features;
    std::int32_t FeatureCount = 0;
    PhaseNodeLists PhaseNodes;
    // Each kind's store by kind code, made with the context (KindStoreOf in kind_store.h
    // reaches it): what a kind holds lives here and in no global, so two runs in one
    // process stay apart.
    KindStoreSlots KindStores;
    // catch.txt and usedistribution.txt, each read once per run and shared by every node
    // that reads it (SharedProjectFile in node_kinds.h).
    SharedProjectFiles SharedFiles;

    OutputSeriesList OutputSeries;
    CalibrationSeries Calibration;
    CalibrationTotals CalibrationValues;

    std::vector<SupplyLink> SupplyLinks;
    std::int32_t SuppliedCount = 0;
    std::array<std::int32_t, kMaxNodeNumbers> SupplySequenceKeys{};
    // The nodes whose energy the driver charges to a power node, in node-number order.
    std::vector<std::int32_t> EnergyUsers;

    OutflowRecord Outflow;
    DayState Day;

    // Set only by a test: the volumes that stores, aquifers and wetlands hold take their
    // changes by plain 32-bit addition, without the rounding carry (HeldCarry), so the test
    // can show what the carry keeps.
    bool PlainHeldSums = false;

    std::string StatusText;
    StatusColour Colour = StatusColour::TealOnWhite;
    float YearCount = 0.0f;
    bool WarmUpOver = false;

    RunFileTable Files;

    // Input series layout and alignment: the grid's records per day, the ClimateStation
    // entry that each field of a grid data line feeds (0 for none), where each input starts
    // (grid, station file i at entry i, observed series) and the run's first day number.
    std::int32_t GridSteps = 1;
    std::vector<std::int32_t> GridColumnStation;
    InputStart GridStart;
    std::array<InputStart, kStationEntries> StationStart{};
    InputStart ObservedStart;
    std::int32_t StartDayNumber = 0;
    // The last day the run reads, as the set-up read the inputs ahead of the day loop: the day
    // loop ends after it without reading on. Until the set-up has read them, no day.
    std::int32_t LastReadDayNumber = std::numeric_limits<std::int32_t>::max();
    // The calibration series' head and day values.
    ObservedState Observed;
    // Set when acalibrate.csv could not be created: the run's closing status.
    std::string CalibrationFileProblem;
    // The day's check of results beyond reach (engine/results/result_reach.h): the nodes in
    // the order it visits them and, beside each, the items the node's kind writes a value
    // for; gathered at its first day of a run.
    struct ReachCheck {
        bool Built = false;
        std::vector<std::int32_t> Nodes;
        std::vector<std::vector<std::int16_t>> Items;
    } Reach;
    // The node and item pairs whose value was not finite and was written as 0; each is
    // reported once.
    std::vector<std::pair<std::int32_t, std::int32_t>> NonFiniteReported;
    // Records that a value of the node and item was no finite number; true the first time.
    bool NoteNonFinite(std::int32_t node, std::int32_t item) {
        const std::pair<std::int32_t, std::int32_t> key{node, item};
        if (std::find(NonFiniteReported.begin(), NonFiniteReported.end(), key) != NonFiniteReported.end())
            return false;
        NonFiniteReported.push_back(key);
        return true;
    }
};

}  // namespace hm::engine
