#include "engine/run/station_setup.h"

#include "engine/kinds/node_kinds.h"
#include "engine/run/input_files.h"
#include "engine/run/run.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_file.h"

namespace hm::engine {
namespace {

std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

std::string subFolder(const std::string& folder, const char* name) { return joinPath(folder, name).string(); }

// A grid cell's entry: rain only, read through the grid's data lines.
ClimateStation GridCellEntry(const std::string& name, std::int32_t steps, float rainDivisor) {
    ClimateStation c;
    c.Name = name;
    c.IsGridCell = true;
    c.HasHeadLine = true;
    c.ColumnCount = 1;
    c.FileSteps = steps;
    c.RainDivisor = rainDivisor;
    c.Tmax = 0.0f;
    c.Tmin = 0.0f;
    return c;
}

void SetUpGrid(RunContext& ctx) {
    StationTables& t = ctx.Stations;
    ctx.GridSteps = 1;
    ctx.GridColumnStation.clear();
    if (t.GridCellCount < 1) return;
    auto path = FindSeriesFile(ctx, SeriesKind::Grid, "regionalrain.csv");
    if (!path || !ctx.Files.Grid.open(*path)) {
        const std::string text =
            "Cant open regionalrain.csv: " + OpenFailureReason(path, joinPath(ctx.ProjectFolder, "regionalrain.csv"));
        throw RunFailure(text, text);
    }
    std::string head;
    ctx.Files.Grid.readLine(head);
    GridHead g = ParseGridHead(head);
    if (!g.Valid) {
        const char* text = "lead *grid not shown on top line of regionalrain";
        throw RunFailure(text, text);
    }
    ctx.GridSteps = g.Steps;
    // The nodes' cells are entries 1 to GridCellCount in the order the nodes named them;
    // each column of the grid feeds the entry of the same cell name.
    for (std::int32_t k = 1; k <= t.GridCellCount; ++k) {
        const std::string& name = t.GridCellNames[at(k)];
        bool found = false;
        for (const std::string& cell : g.Cells) found = found || cell == name;
        if (!found) {
            std::string text = "Grid cell " + name + " not found in regionalrain.csv";
            throw RunFailure(text, text);
        }
        t.Climate.push_back(GridCellEntry(name, g.Steps, g.RainDivisor));
        ctx.Files.Setup.printf("Grid rainfall station %i %s\n", k, name.c_str());
    }
    for (const std::string& cell : g.Cells) {
        std::int32_t entry = 0;
        for (std::int32_t k = 1; k <= t.GridCellCount && entry == 0; ++k)
            if (t.GridCellNames[at(k)] == cell) entry = k;
        ctx.GridColumnStation.push_back(entry);
    }
}

[[noreturn]] void refuseHead(const std::string& text) { throw RunFailure(text, text); }

// A station file's head judged for every node that names it, before anything is written:
// each node finds the columns it needs (a catchment the rain, a demand series its water
// demand), each column it reads is headed by a unit of the quantity it reads it as, and no two
// nodes read one column as two quantities. The unknown unit of a column no node judges is
// named as before, its values taken as they stand.
void JudgeStationHead(const RunContext& ctx, std::int32_t i, const ClimateStation& st, const std::string& fileName) {
    const std::size_t rainLine = hm::nodefile::head::rainFile.index;
    std::array<ColumnQuantity, kStationColumns> readAs{};
    std::array<const StationNamer*, kStationColumns> readBy{};
    const std::string headLine = FileLine(fileName, 0) + " (" + st.HeadLine + ")";
    for (const StationNamer& namer : ctx.Stations.ClimateStationAllNamers[at(i)]) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, namer.Node);
        if (!row || !row->StationColumns) continue;
        const StationColumnsRead reads = row->StationColumns(ctx, namer.Node, namer.Keyword);
        const std::string lead = FileLine(namer.File, rainLine) + " names " + fileName + ", whose " + LineName(0) + " (" +
                                 st.HeadLine + ")";
        std::string oneOfColumns;
        std::string_view oneOfWhat;
        bool holdsOne = false, asksOne = false;
        for (std::size_t q = 0; q < kStationColumns; ++q) {
            if (reads.needed[q] && !StationHasColumn(st, q))
                refuseHead(lead + " names no " + std::string(StationColumnKeyword(q)) + " column: " +
                           std::string(reads.what[q]));
            if (!reads.oneOf[q]) continue;
            asksOne = true;
            if (oneOfWhat.empty()) oneOfWhat = reads.what[q];
            oneOfColumns += std::string(oneOfColumns.empty() ? "" : " or ") + std::string(StationColumnKeyword(q));
            holdsOne = holdsOne || StationHasColumn(st, q);
        }
        if (asksOne && !holdsOne) refuseHead(lead + " names no " + oneOfColumns + " column: " + std::string(oneOfWhat));
        for (std::size_t q = 0; q < kStationColumns; ++q) {
            const ColumnQuantity quantity = reads.quantity[q];
            if (quantity == ColumnQuantity::None || !StationHasColumn(st, q)) continue;
            const std::string& word = st.ColumnUnitWords[q];
            if (!st.ColumnUnitKnown[q] || !UnitMeasures(st.ColumnUnits[q], quantity))
                refuseHead(lead + " gives the " + std::string(StationColumnKeyword(q)) + " column the unit " + word +
                           ", which is no unit of " + std::string(QuantityName(quantity)) + " (" +
                           std::string(QuantityUnitWords(quantity)) + "): " + std::string(reads.what[q]));
            if (readBy[q] && readAs[q] != quantity)
                refuseHead(headLine + ": " + FileLine(readBy[q]->File, rainLine) + " reads its " +
                           std::string(StationColumnKeyword(q)) + " column as " + std::string(QuantityName(readAs[q])) +
                           " and " + FileLine(namer.File, rainLine) + " as " + std::string(QuantityName(quantity)) +
                           " - one column cannot be both: give each its own file");
            if (!readBy[q]) {
                readAs[q] = quantity;
                readBy[q] = &namer;
            }
        }
    }
    for (std::size_t q = 0; q < kStationColumns; ++q)
        if (StationHasColumn(st, q) && !st.ColumnUnitKnown[q] && !readBy[q])
            showMessage("Unknown unit " + st.ColumnUnitWords[q] + " in the head of rainfall file " + st.Name +
                        " - values taken as they stand");
}

// "2nd", "3rd", "11th": a column's place in a record's values, counted from 1.
std::string ordinal(std::size_t n) {
    const std::size_t tens = n % 100, units = n % 10;
    const char* tail = (tens >= 11 && tens <= 13) ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return std::to_string(n) + tail;
}

// A keyword head names what its records hold. The values of the file's first record are
// counted against the columns the keywords name: a word of the head's first field that holds
// no keyword, over records that hold more values than the keywords name, stands over a column
// (a misspelt keyword, or a column no node reads) and the run is refused, since every column
// after it would be read under the wrong keyword; more values without such a word are named
// once and the run goes on. Words beside keywords whose count matches the records' values are
// free text.
void JudgeHeadAgainstRecords(const ClimateStation& st, const std::string& fileName, const std::string& firstRecord) {
    if (!st.KeywordColumns) return;
    const std::size_t values = StationRecordValueCount(firstRecord, st.FileSteps);
    const auto columns = static_cast<std::size_t>(std::max(st.ColumnCount, 0));
    if (values <= columns) return;
    const std::string counts = formatPrintf("%zu value%s", values, values == 1 ? "" : "s");
    const std::string named = formatPrintf("%zu column%s", columns, columns == 1 ? "" : "s");
    if (const std::optional<std::string> word = StationHeadOtherWord(st.HeadLine))
        refuseHead(FileLine(fileName, 0) + ": '" + *word + "' is no column keyword (" + StationKeywordsText() +
                   ") and the records hold " + counts + " where the head names " + named +
                   " - write the keyword of each column in the order of the values");
    const std::string unread =
        values == columns + 1 ? "the " + ordinal(values) + " is"
                              : "the " + ordinal(columns + 1) + " to " + ordinal(values) + " are";
    showMessage(fileName + "'s records hold " + counts + "; its " + LineName(0) + " names " + named + " - " + unread +
                " read by no node");
}

// A node that reads its evaporation from the station file, with no evaporation file of its own,
// runs without evaporation when the file has no evap column: said once for the file, naming the
// first such node.
void NameEvaporationNotGiven(const RunContext& ctx, std::int32_t i, const ClimateStation& st, const std::string& fileName) {
    if (StationHasColumn(st, kEvapColumn)) return;
    for (const StationNamer& namer : ctx.Stations.ClimateStationAllNamers[at(i)]) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, namer.Node);
        if (!row || !row->StationColumns || !row->Links.OfConst) continue;
        if (row->StationColumns(ctx, namer.Node, namer.Keyword).quantity[kEvapColumn] == ColumnQuantity::None) continue;
        if (row->Links.OfConst(ctx, namer.Node).evapStation != 0) continue;
        showMessage(namer.File + " takes its evaporation from " + fileName +
                    ", which has no evap column: it runs without evaporation");
        return;
    }
}

void SetUpStationFiles(RunContext& ctx) {
    StationTables& t = ctx.Stations;
    const std::int32_t cells = t.GridCellCount;
    for (std::int32_t i = 1; i <= t.ClimateStationCount; ++i) {
        const std::string& registered = t.ClimateStationNames[at(i)];
        std::string name = ctx.Settings.RunMode == 2 ? MultipleRunName(registered, ctx.Settings.RunNumber)
                                                      : registered;
        auto path = FindSeriesFile(ctx, SeriesKind::ClimateStation, name);
        SeriesFile& file = ctx.Files.StationFiles[at(i)];
        // A station a node names but the project does not hold ends the run naming the node
        // file and its line, as an error of the project rather than of the program.
        if (!path || !file.open(*path)) {
            const std::string text = "Cant open (.rai) " + name + ": " +
                                     OpenFailureReason(path, joinPath(ctx.ProjectFolder, name)) + StationNamedBy(ctx, i);
            throw RunFailure(text, text);
        }
        ctx.Files.Setup.printf("Individual rainfall station %i %s\n", cells + i, registered.c_str());

        ClimateStation st;
        st.Name = registered;
        t.Climate.push_back(st);
        ClimateStation& entry = t.Climate.back();
        std::string head;
        file.readLine(head);
        // A head whose step is neither day nor hour is the project's error, named as a missing
        // station is.
        if (!ParseStationHeader(entry, head)) {
            const std::string text = FileLine(name, 0) + ": timestep must be day or hour" + StationNamedBy(ctx, i);
            throw RunFailure(text, text);
        }
        // A station that only text inflows name holds flows, checked as flows.
        entry.FlowSeries = !t.ClimateStationRainNamed[at(i)];
        if (entry.KeywordColumns) {
            std::string firstRecord;
            if (file.readLine(firstRecord)) JudgeHeadAgainstRecords(entry, name, firstRecord);
            file.rewind();
            file.readLine(head);
        }
        JudgeStationHead(ctx, i, entry, name);
        NameEvaporationNotGiven(ctx, i, entry, name);
        // The station's records are shared over the run's steps of the day, or several
        // records make up one step: the one count must divide the other, or some steps would
        // take parts of records.
        const std::int32_t fileSteps = entry.FileSteps, runSteps = ctx.Settings.StepsPerDay;
        if (fileSteps < 1 || runSteps < 1 || (runSteps % fileSteps != 0 && fileSteps % runSteps != 0)) {
            const std::string text =
                formatPrintf("%s: the station gives %i record%s a day but the project runs with %i "
                             "record%s a day (%s) - the station cannot be used",
                             FileLine(file.path().filename().string(), 0).c_str(), entry.FileSteps,
                             entry.FileSteps == 1 ? "" : "s", ctx.Settings.StepsPerDay,
                             ctx.Settings.StepsPerDay == 1 ? "" : "s",
                             FileLine("projectmeta.txt", projectmeta::kStepsPerDayLine).c_str()) +
                StationNamedBy(ctx, i);
            throw RunFailure(text, text);
        }
        // Without a head, line 0 is the first record and is read again.
        if (!entry.HasHeadLine) file.rewind();
    }
}

}  // namespace

namespace {

std::string namedBy(const StationNamer& namer, std::size_t line) {
    if (namer.Node < 1) return {};
    return formatPrintf(" (named by node %i, %s)", namer.Node, FileLine(namer.File, line).c_str());
}

}  // namespace

std::string StationNamedBy(const RunContext& ctx, std::int32_t i) {
    if (i < 1 || i >= kStationEntries) return {};
    return namedBy(ctx.Stations.ClimateStationNamers[at(i)], hm::nodefile::head::rainFile.index);
}

std::string EvapStationNamedBy(const RunContext& ctx, std::int32_t i) {
    if (i < 1 || i >= kStationEntries) return {};
    return namedBy(ctx.Stations.EvapStationNamers[at(i)], hm::nodefile::head::evapFile.index);
}

void ReportHeldStationValues(const RunContext& ctx) {
    const StationTables& t = ctx.Stations;
    for (std::int32_t i = 1; i <= t.ClimateStationCount; ++i) {
        const std::size_t entry = at(t.GridCellCount + i);
        if (entry >= t.Climate.size()) break;
        if (auto text = HeldValuesMessage(t.Climate[entry])) showMessage(*text + StationNamedBy(ctx, i));
    }
}

std::vector<std::string> SeriesSearchFolders(const RunContext& ctx, SeriesKind kind) {
    std::vector<std::string> folders;
    if (!ctx.ProjectFolder.empty()) {
        folders.push_back(ctx.ProjectFolder);
        folders.push_back(subFolder(ctx.ProjectFolder, "raindata"));
    }
    if (!ctx.RainFolder.empty()) {
        if (kind == SeriesKind::ClimateStation) folders.push_back(subFolder(ctx.RainFolder, "datafiles"));
        if (kind != SeriesKind::Grid) folders.push_back(subFolder(ctx.RainFolder, "raindata"));
    }
    return folders;
}

std::optional<std::filesystem::path> FindSeriesFile(const RunContext& ctx, SeriesKind kind, const std::string& name) {
    for (const std::string& folder : SeriesSearchFolders(ctx, kind)) {
        auto found = locateIn(folder, name);
        std::error_code ec;
        if (found && std::filesystem::is_regular_file(*found, ec)) {
            CheckInputFile(ctx, *found, name);
            return found;
        }
    }
    return std::nullopt;
}

std::string MultipleRunName(const std::string& name, std::int32_t runNumber) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find('.', fileStart);
    if (dot == std::string::npos) return name;
    return name.substr(0, dot) + formatPrintf("%i", runNumber) + name.substr(dot);
}

void SetUpEvapStations(RunContext& ctx) {
    StationTables& t = ctx.Stations;
    t.Evap.resize(1);
    if (t.EvapStationCount < 1) return;
    if (t.EvapStationCount > kStationEntries - 1) {
        const char* text = "Too many evaporation stations - maximum of 34";
        throw RunFailure(text, text);
    }
    for (std::int32_t i = 1; i <= t.EvapStationCount; ++i) {
        const std::string& name = t.EvapStationNames[at(i)];
        auto path = FindSeriesFile(ctx, SeriesKind::Evaporation, name);
        if (!path) {
            std::string text = "Cant open (evp) " + name + ": " +
                               OpenFailureReason(path, joinPath(ctx.ProjectFolder, name)) + EvapStationNamedBy(ctx, i);
            throw RunFailure(text, text);
        }
        EvapStation e;
        e.Name = name;
        LoadEvapStation(*path, e, EvapStationNamedBy(ctx, i));
        t.Evap.push_back(e);
    }
}

void SetUpClimateStations(RunContext& ctx) {
    StationTables& t = ctx.Stations;
    t.Climate.resize(1);
    if (t.GridCellCount + t.ClimateStationCount > kStationEntries - 1) {
        const char* text = "Too many rainfall stations and grid cells - maximum of 34";
        throw RunFailure(text, text);
    }
    SetUpGrid(ctx);
    if (t.GridCellCount >= 1)
        for (std::int32_t node = 1; node <= ctx.FeatureCount; ++node) {
            const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
            if (row && row->Links.Of) ShiftClimateStation(ctx, *row, node, t.GridCellCount);
        }
    SetUpStationFiles(ctx);
}

}  // namespace hm::engine
