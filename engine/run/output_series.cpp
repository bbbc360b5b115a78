#include "engine/run/output_series.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/kinds/node_kinds.h"
#include "engine/run/input_files.h"
#include "engine/run/run.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/result_items.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// The path is taken as written. A name made on Windows with a drive letter that does not
// exist here is tried by its file name in the project folder; a relative name is taken
// from the program's folder.
std::optional<std::filesystem::path> LocateObservedFile(const RunContext& ctx, const std::string& path) {
    std::optional<std::filesystem::path> found;
    if (isDriveLetterPath(path) || (!path.empty() && (path[0] == '/' || path[0] == '\\')))
        found = locateIn(ctx.ProjectFolder, path);
    else if (!path.empty())
        found = locate(ctx.CurrentFolder / toSlashes(path));
    std::error_code ec;
    if (found && !std::filesystem::is_regular_file(*found, ec)) found.reset();
    // An observed series is read day by day while the result files are written.
    if (found) CheckInputFile(ctx, *found, path);
    return found;
}

// The entries of a series line are cut at these; "/" only closes a line.
constexpr std::string_view kSeriesSeparators = ",;:";

// The most result series a run holds.
constexpr std::size_t kMostSeries = 30;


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

OutputSeriesList ParseOutputSeriesLine(const std::string& line) {
    const std::string_view text = hm::TrimBlanks(line);
    const std::vector<LineField> fields =
        FieldsOfLine(text, TrailingSeparator::AnySeparatorClosesTheLine, kSeriesSeparators);
    OutputSeriesList list;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::string f(fields[field].trimmed());
        if (field == 0) {
            list.Count = strToInt(f);
        } else {
            SeriesEntry e;
            if (!f.empty()) {
                std::int32_t v = strToInt(f);
                e.Node = v / 100;
                e.Item = v % 100;
            }
            (field <= kMostSeries ? list.Entries : list.Beyond).push_back(e);
        }
    }
    // Entries beyond the count are not used; of those it reaches, a run holds 30.
    const std::size_t reached = list.Count > 0 ? static_cast<std::size_t>(list.Count) : 0;
    list.Beyond.resize(std::min(list.Beyond.size(), reached > kMostSeries ? reached - kMostSeries : 0));
    if (list.Count > static_cast<std::int32_t>(kMostSeries)) list.Count = static_cast<std::int32_t>(kMostSeries);
    std::size_t used = list.Count > 0 ? static_cast<std::size_t>(list.Count) : 0;
    // Missing entries the count reaches read as empty.
    list.Entries.resize(used);
    return list;
}

void SelectOutputSeries(RunContext& ctx) {
    std::int32_t selector = ctx.Settings.PresetSelector;
    std::size_t lineNumber = (selector >= 1 && selector <= 5) ? static_cast<std::size_t>(15 + selector) : 16;
    OutputSeriesList list;
    try {
        list = ParseOutputSeriesLine(ctx.ProjectMetaLines.at(lineNumber));
    } catch (const std::exception& e) {
        const std::string text = "Error in " + FileLine("projectmeta.txt", lineNumber) + ": " + e.what();
        throw RunFailure(text, text);
    }
    ctx.Calibration = CalibrationSeries{};
    if (!list.Beyond.empty()) showMessage(SeriesBeyondMessage(list.Beyond, lineNumber));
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
            showMessage("Too many calibration files - calibration removed");
            e = SeriesEntry{};
            continue;
        }
        const NodeKindRow* row = NodeKindRowOfNode(ctx, e.Node);
        const ObservedData obs = row && row->Links.OfConst ? ObservedOfNode(ctx, *row, e.Node) : ObservedData{};
        std::optional<std::filesystem::path> found;
        if (obs.HasPath) found = LocateObservedFile(ctx, obs.Path);
        if (!found) {
            showMessage("Cant open calibration file - calibration removed");
            e = SeriesEntry{};
            continue;
        }
        // Its observed kind may be one the node gives no value for: said of this node alone,
        // as no other node's observed data is compared.
        if (const std::string& without = ctx.Features.ObservedWithoutValue[static_cast<std::size_t>(e.Node)];
            !without.empty())
            showMessage(without);
        ctx.Calibration.Active = true;
        ctx.Calibration.Node = e.Node;
        ctx.Calibration.ObservedDataKind = obs.Kind;
        ctx.Calibration.Path = found->string();
    }
    std::erase_if(list.Entries, [](const SeriesEntry& e) { return e.Item == 0; });
    list.Count = static_cast<std::int32_t>(list.Entries.size());
    ctx.OutputSeries = list;
}

}  // namespace hm::engine
