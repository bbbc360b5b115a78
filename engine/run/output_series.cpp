#include "engine/run/output_series.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/models/node_lines.h"
#include "engine/run/input_files.h"
#include "engine/run/run.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/observed_data.h"
#include "platform/core/result_items.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace hm::engine {
namespace {

// The observed file of line 13 as both programs find it, from the project and program folders.
std::optional<std::filesystem::path> FindObservedFile(const RunContext& ctx, const std::string& path) {
    return hm::FindObservedFile(ctx.ProjectFolder, ctx.CurrentFolder, path);
}

std::optional<std::filesystem::path> LocateObservedFile(const RunContext& ctx, const std::string& path) {
    std::optional<std::filesystem::path> found = FindObservedFile(ctx, path);
    // An observed series is read day by day while the result files are written.
    if (found) CheckInputFile(ctx, *found, path);
    return found;
}

// The calibration series' node whose observed file is not found: its file, line and the name
// as written, where a name without a folder was looked for, and why it cannot be opened.
std::string CannotOpenObservedText(const RunContext& ctx, std::int32_t node, const ObservedData& obs) {
    std::string text = "Cant open calibration file - calibration removed: ";
    if (!obs.HasPath) return text + NodeAsLinkEnd(ctx, node) + ", which keeps no observed data file";
    const std::string& file = ctx.Features.FileName[static_cast<std::size_t>(node)];
    text += FileLine(file, hm::nodefile::head::calibrationFile);
    const std::string_view name = TrimBlanks(obs.Path);
    if (name.empty() || IsKeyword(name, "none")) return text + " names no observed data file: '" + obs.Path + "'";
    // Every place the lookup tried, as the calibration page names them.
    return text + " names " + obs.Path + ", which is not found (" +
           ObservedPlacesText(ctx.ProjectFolder, ctx.CurrentFolder, obs.Path) + ")";
}

// A second calibration series is removed, named by its node's line 13 and the observed file
// it names.
std::string TooManyCalibrationsText(const RunContext& ctx, std::int32_t node, std::size_t seriesLine) {
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    const ObservedData obs = row && row->Links.OfConst ? ObservedOfNode(ctx, *row, node) : ObservedData{};
    // A run compares one node: the first of line 17's observed-data series, named beside the
    // one removed.
    const std::string why = "too many calibration files - calibration removed (a run compares one node: " +
                            ctx.Features.FileName[static_cast<std::size_t>(ctx.Calibration.Node)] +
                            ", whose series comes first on " + FileLine("projectmeta.txt", seriesLine) + ", is compared)";
    if (!obs.HasPath) return NodeAsLinkEnd(ctx, node) + ": " + why;
    return FileLine(ctx.Features.FileName[static_cast<std::size_t>(node)], hm::nodefile::head::calibrationFile) +
           " names " + obs.Path + ": " + why;
}

// A node whose line 13 names an observed file the run finds and whose line 18 gives an
// observed kind, while no series of the run's list holds its observed data, is compared with
// nothing: it is named.
void NameCalibrationsWithoutSeries(const RunContext& ctx, const OutputSeriesList& list) {
    for (std::int32_t n = 1; n <= ctx.FeatureCount && n < kMaxNodeNumbers; ++n) {
        const NodeKindRow* row = NodeKindRowOfNode(ctx, n);
        if (!row || !row->Links.OfConst) continue;
        const ObservedData obs = ObservedOfNode(ctx, *row, n);
        if (!obs.HasPath || !ObservedKindCalibrates(obs.Kind) || HoldsObservedSeries(list, n)) continue;
        if (IsKeyword(TrimBlanks(obs.Path), "none") || !FindObservedFile(ctx, obs.Path)) continue;
        showMessage(CalibrationWithoutSeriesText(ctx.Features.FileName[static_cast<std::size_t>(n)]));
    }
}

std::string SeriesBeyondMessage(const std::vector<SeriesEntry>& beyond, std::size_t line) {
    std::string named;
    for (const SeriesEntry& e : beyond) {
        if (!named.empty()) named += ", ";
        named += e.Node == 0 && e.Item == 0 ? std::string("an empty entry")
                                            : formatPrintf("%i (node %i item %i)", e.Node * 100 + e.Item, e.Node, e.Item);
    }
    return formatPrintf("%s: a run holds at most %zu result series - the %zu listed after them %s not written: %s",
                        FileLine("projectmeta.txt", line).c_str(), kMostSeries, beyond.size(),
                        beyond.size() == 1 ? "is" : "are", named.c_str());
}

}  // namespace

void SelectOutputSeries(RunContext& ctx) {
    const std::size_t lineNumber = RunSeriesLine(ctx.Settings.PresetSelector);
    OutputSeriesList list;
    try {
        list = ParseOutputSeriesLine(ctx.ProjectMetaLines.at(lineNumber));
    } catch (const std::exception& e) {
        const std::string text = "Error in " + FileLine("projectmeta.txt", lineNumber) + ": " + e.what();
        throw RunFailure(text, text);
    }
    ctx.Calibration = CalibrationSeries{};
    if (!list.Beyond.empty()) showMessage(SeriesBeyondMessage(list.Beyond, lineNumber));
    NameCalibrationsWithoutSeries(ctx, list);
    if (list.Count <= 0) {
        ctx.OutputSeries = list;
        return;
    }
    for (SeriesEntry& e : list.Entries) {
        if (e.Item == 0) continue;
        // A number outside the project, or one whose kind makes no node of the run, has no results.
        if (!NodeKindRowOfNode(ctx, e.Node)) {
            showMessage(FileLine("projectmeta.txt", lineNumber) + ": " +
                        formatPrintf("result series %i of ", e.Item) + NodeAsLinkEnd(ctx, e.Node) +
                        " - the series is removed");
            e = SeriesEntry{};
            continue;
        }
        if (e.Item != item::observedData) continue;
        if (ctx.Calibration.Active) {
            showMessage(TooManyCalibrationsText(ctx, e.Node, lineNumber));
            e = SeriesEntry{};
            continue;
        }
        const NodeKindRow* row = NodeKindRowOfNode(ctx, e.Node);
        const ObservedData obs = row && row->Links.OfConst ? ObservedOfNode(ctx, *row, e.Node) : ObservedData{};
        std::optional<std::filesystem::path> found;
        if (obs.HasPath) found = LocateObservedFile(ctx, obs.Path);
        if (!found) {
            showMessage(CannotOpenObservedText(ctx, e.Node, obs));
            e = SeriesEntry{};
            continue;
        }
        if (!ObservedKindCalibrates(obs.Kind))
            showMessage(CalibrationWithoutKindText(ctx.Features.FileName[static_cast<std::size_t>(e.Node)]));
        ctx.Calibration.Active = true;
        ctx.Calibration.Node = e.Node;
        ctx.Calibration.ObservedDataKind = obs.Kind;
        ctx.Calibration.Path = found->string();
        ctx.Calibration.Named = obs.Path;
    }
    std::erase_if(list.Entries, [](const SeriesEntry& e) { return e.Item == 0; });
    list.Count = static_cast<std::int32_t>(list.Entries.size());
    ctx.OutputSeries = list;
}

}  // namespace hm::engine
